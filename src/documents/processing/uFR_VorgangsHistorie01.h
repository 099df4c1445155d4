#pragma once

// The list of history entries, one frame and one data module per process: the entries of one
// document type (or of all), optionally narrowed to one document, refreshed when another
// workstation writes an entry.

#include "platform/ui/FormBase.h"

#include <cstdint>
#include <functional>
#include <memory>

class QWidget;
namespace db { class FbQuery; class FbTransaction; }
namespace grid { class DatasetModel; class GridControl; class GridView; }
class ListTitleBar;
class TGridActionsBereitstellen;

namespace ferolt::processing {

class TFR_VorgangsHistorieDM
{
public:
    TFR_VorgangsHistorieDM();
    ~TFR_VorgangsHistorieDM();

    // Does nothing: the list is not one of the main window's work areas.
    void HauptAnsichtsbereichGridActionsAktualisieren(grid::GridControl *AktuellesGrid, const QString &ExportDateiName);

    std::unique_ptr<db::FbTransaction> IB_TransactionVorgangsHistorie;
    std::unique_ptr<db::FbQuery> IBOQueryVorgangsHistorie;
    std::unique_ptr<grid::DatasetModel> Modell;
    std::function<void()> HauptAnsichtsbereichGridActionsBereitstellen;
    // The statement of the list: the type's entries (255 all), of one document while ID > 0.
    void AbfrageAufbauen();
    std::uint8_t VorgangsArt = 255;
    std::int32_t FilterVorgangsID = 0;
};

class TFR_VorgangsHistorie01 : public ui::FeroltFrame
{
    Q_OBJECT
public:
    explicit TFR_VorgangsHistorie01(TFR_VorgangsHistorieDM &dm, QWidget *parent = nullptr);
    ~TFR_VorgangsHistorie01() override;

    void FrameAktivieren(bool Aktiv);
    void FrameAktualisieren(int Aktualsierungsart, int AktuelleDatensatzID);
    void FokusAufDasGridSetzen();
    void TitelAktualisieren();

    ListTitleBar *RzPanelOben = nullptr;
    grid::GridControl *cxGridVorgangsHistorie = nullptr;
    grid::GridView *cxGridVorgangsHistorieDBTableView = nullptr;

private:
    void filterZeileUmschalten();
    void filterZuruecksetzen();
    void nachAenderung();
    TFR_VorgangsHistorieDM &m_dm;
    std::unique_ptr<TGridActionsBereitstellen> m_gridActions;
};

void VorgangsHistorieListeVorbereiten();
void VorgangsHistorieListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Parent, std::uint8_t VorgangsArt,
                                   std::function<void()> GridActionsEreignis, std::int32_t VorgangsID);
void VorgangsHistorieListeAktualisieren();
void VorgangsHistorieFilterAufheben();
void VorgangsHistorieListeSchliessen();
void VorgangsHistorieListeFreigeben();
// The frame while it exists (tests and the dialog look at it).
TFR_VorgangsHistorie01 *VorgangsHistorieFrame();
TFR_VorgangsHistorieDM *VorgangsHistorieDM();

} // namespace ferolt::processing
