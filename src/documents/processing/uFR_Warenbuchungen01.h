#pragma once

// The work area "Warenbuchungen": every stock booking of the company in a period, newest first,
// with the way to its source (delivery note, invoice, purchase order, inventory, manual
// correction) and to its product.

#include "uFR_WarenbuchungenDM.h"

class QAction;
class QLabel;

namespace ferolt::processing {

class TFR_Warenbuchungen01 : public ListPageFrame
{
    Q_OBJECT
public:
    explicit TFR_Warenbuchungen01(TFR_WarenbuchungenDM &dm, QWidget *parent = nullptr);
    ~TFR_Warenbuchungen01() override;

    void ActionsDeAktivieren() override;
    void FrameAktivieren(bool Aktiv) override;
    // The period filter's start: the list for the new period.
    void FilterungStarten(const TZeitraumGrenzen &Grenzen);

    QAction *ActionNeu = nullptr;
    QAction *ActionReferenzVorgangBearbeiten = nullptr;
    QAction *ActionProduktBearbeiten = nullptr;
    QAction *ActionLieferscheinBearbeiten = nullptr;
    QAction *ActionRechnungBearbeiten = nullptr;
    QAction *ActionBestellungBearbeiten = nullptr;
    QAction *ActionInventurBearbeiten = nullptr;
    QAction *ActionManuelleKorrekturBearbeiten = nullptr;
    // Shown instead of the list without the right to see it.
    QLabel *LabelKeineRechte = nullptr;
    bool KeineRechte() const { return m_keineRechte; }

private:
    void neu();
    void referenzBearbeiten();
    void referenzOeffnen(Referenzaktion Aktion);
    void produktBearbeiten();
    QAction *referenzAktion(Referenzaktion Aktion) const;

    TFR_WarenbuchungenDM &m_dm;
    bool m_keineRechte = false;
};

// Shows the page in the main window's content panel (with a transaction: the list reads in it).
void WarenbuchungenListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel);
void WarenbuchungenListeSchliessen();
void WarenbuchungenListeFreigeben();
TFR_Warenbuchungen01 *WarenbuchungenFrame();

} // namespace ferolt::processing
