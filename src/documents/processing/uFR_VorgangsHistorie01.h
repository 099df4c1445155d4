#pragma once

// The list of history entries, one frame and one data module per process: the entries of one
// document type (or of all), optionally narrowed to one document, refreshed when another
// workstation writes an entry.

#include "ui/grids/ListPage.h"

#include <cstdint>
#include <functional>

namespace ferolt::processing {

class TFR_VorgangsHistorieDM : public ListPageData
{
public:
    TFR_VorgangsHistorieDM();

    std::function<void()> HauptAnsichtsbereichGridActionsBereitstellen;
    // The statement of the list: the type's entries (255 all), of one document while ID > 0.
    void AbfrageAufbauen();
    std::uint8_t VorgangsArt = 255;
    std::int32_t FilterVorgangsID = 0;
};

class TFR_VorgangsHistorie01 : public ListPageFrame
{
    Q_OBJECT
public:
    explicit TFR_VorgangsHistorie01(TFR_VorgangsHistorieDM &dm, QWidget *parent = nullptr);
    ~TFR_VorgangsHistorie01() override;

    ListTitleBar *RzPanelOben = nullptr;
    grid::GridControl *cxGridVorgangsHistorie = nullptr;
    grid::GridView *cxGridVorgangsHistorieDBTableView = nullptr;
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
