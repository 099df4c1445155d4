#pragma once

// The work area "Inventuren": the inventories of a period with their state and totals, the
// positions of the focused one below them; new, open, delete and the two list prints.

#include "uFR_InventurenDM.h"

class QAction;
class QSplitter;

namespace ferolt::processing {

class TFR_Inventuren01 : public ListPageFrame
{
    Q_OBJECT
public:
    explicit TFR_Inventuren01(TFR_InventurenDM &dm, QWidget *parent = nullptr);
    ~TFR_Inventuren01() override;

    void ActionsDeAktivieren() override;
    void FrameAktivieren(bool Aktiv) override;
    void FrameAktualisieren(int Aktualisierungsart, int AktuelleDatensatzID) override;
    void FilterungStarten(const TZeitraumGrenzen &Grenzen);
    // The inventory of the focused row (of a group row: its first inventory); 0 without one.
    std::int32_t FokussierteInventur() const;

    QAction *ActionNeu = nullptr;
    QAction *ActionBearbeiten = nullptr;
    QAction *ActionLoeschen = nullptr;
    QAction *ActionZaehllisteDrucken = nullptr;
    QAction *ActionBewertungslisteDrucken = nullptr;
    QSplitter *Splitter = nullptr;
    grid::GridControl *cxGridPositionen = nullptr;
    grid::GridView *cxGridPositionenDBTableView = nullptr;

private:
    void neu();
    void bearbeiten();
    void loeschen();
    void listeDrucken(int Auswertungsart);
    void positionenZurFokuszeile();

    TFR_InventurenDM &m_dm;
    mutable bool m_fokusWirdGesetzt = false;
};

void InventurenListeVorbereiten();
void InventurenListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel);
void InventurenListeSchliessen();
void InventurenListeFreigeben();
TFR_Inventuren01 *InventurenFrame();
// The period filter's years of the inventories.
void InventurenJahresbereichRegistrieren();

} // namespace ferolt::processing
