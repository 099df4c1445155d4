#pragma once

// The work area "Bestellvorschläge": the order proposals of a period, open and processed, and
// the wizard for the products of the selected rows. Refreshed by the table's database event.

#include "ui/grids/ListPage.h"

#include <cstdint>
#include <functional>

struct TZeitraumGrenzen;

namespace ferolt::processing {

class TFR_BestellvorschlaegeDM : public ListPageData
{
public:
    TFR_BestellvorschlaegeDM();
    // The statement for the bounds of the period filter (unrestricted: every proposal).
    void AbfrageAufbauen(bool Eingeschraenkt);

    // -1 all proposals, -2 the open ones.
    std::int16_t pub_StatusFilter = -1;
    std::function<void()> HauptAnsichtsbereichGridActionsBereitstellen;
    bool pub_Eingeschraenkt = false;
};

class TFR_Bestellvorschlaege01 : public ListPageFrame
{
    Q_OBJECT
public:
    explicit TFR_Bestellvorschlaege01(TFR_BestellvorschlaegeDM &dm, QWidget *parent = nullptr);
    ~TFR_Bestellvorschlaege01() override;

    void ActionsDeAktivieren() override;
    void FrameAktivieren(bool Aktiv) override;
    // The period filter's start of filtering.
    void Filtern(const TZeitraumGrenzen &Grenzen);
    // The grid's status filter of the data module (-2: open ones only).
    void ErsteZeileFokussieren();
    void StatusFilterAnwenden();
    void BestellvorschlaegeVerarbeiten();

    QAction *ActionBestellvorschlaegeVerarbeiten = nullptr;
    QToolButton *ButtonZeitraumfilter = nullptr;

protected:
    void beforeOpen() override;

private:
    TFR_BestellvorschlaegeDM &m_dm;
    QWidget *m_host = nullptr;
};

// The work area's entries (iabBestellvorschlaege).
QWidget *BestellvorschlaegeListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter,
                                         std::function<void()> GridActionsEreignis);
void BestellvorschlaegeListeSchliessen();
void BestellvorschlaegeListeFreigeben();
TFR_Bestellvorschlaege01 *BestellvorschlaegeFrame();
// The period filter's years of the order proposals.
void BestellvorschlaegeJahresbereichRegistrieren();

} // namespace ferolt::processing
