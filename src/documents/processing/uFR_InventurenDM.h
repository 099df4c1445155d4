#pragma once

// The data of the inventories page: the inventories of a period with their totals, the positions
// of the focused one, deleting an inventory with its positions, the state after the counting
// list was printed, and the years in which inventories exist.

#include "ui/grids/ListPage.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <memory>

struct TZeitraumGrenzen;
namespace db {
class FbQuery;
class FbTransaction;
} // namespace db

namespace ferolt::processing {

class TFR_InventurenDM : public ListPageData
{
public:
    TFR_InventurenDM();
    ~TFR_InventurenDM() override;

    // The heads' statement for the period (unrestricted: all); the bounds are parameters.
    void AbfrageAufbauen(const TZeitraumGrenzen &Grenzen);
    // Reopens the heads for the period, then the positions of the first one; 0.
    int pub_FilterungStarten(const TZeitraumGrenzen &Grenzen);
    void PositionenOeffnen(std::int32_t InventurID);
    std::int32_t PositionenDerInventur() const { return m_positionenVon; }
    // Deletes the inventory (its positions go with it) on the deleting transaction, unless an
    // editor elsewhere holds it: the delete routine's result, committed on 1, else rolled back.
    std::uint8_t InventurLoeschen(std::int32_t InventurID);
    // After the counting list: state 2, unless an editor holds the inventory. True when set.
    bool ZaehllisteGedruckt(std::int32_t InventurID);

    std::unique_ptr<db::FbTransaction> IB_TransactionLoeschen;
    std::unique_ptr<db::FbQuery> IBOQueryInventurpositionen;
    std::unique_ptr<grid::DatasetModel> PositionenModell;

private:
    std::unique_ptr<TZeitraumGrenzen> m_grenzen;
    std::int32_t m_positionenVon = 0;
};

// The years and the first and last start of the inventories (with an extra condition, a program
// fragment); whole days: the first date at 00:00, the last at 23:59:59.999, 0 when there is none.
// 0, or 254 without a row.
std::uint8_t HoleJahresBereichInventuren(std::int16_t &MinJahr, std::int16_t &MaxJahr, QDateTime &ErstesDatum,
                                         QDateTime &LetztesDatum, const QString &ZusatzBedingung, bool GanzeTage);

} // namespace ferolt::processing
