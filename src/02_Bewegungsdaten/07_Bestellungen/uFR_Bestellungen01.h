#pragma once

// The list page of the purchase orders (work area iabBestellungen): the document list base on the
// kind's data, with cancelling and its undo, the delivery state and the goods receipts of one
// order. Each action tests its rights when it runs, locks the order it changes (released on
// every path) and ends its transaction itself.

#include "documents/editors/DocumentListFrame.h"

namespace db { class FbTransaction; }

namespace ferolt::purchaseorders {

class TFR_BestellungenDM : public documenteditors::DocumentListData
{
public:
    TFR_BestellungenDM();
    // -2 the orders still to be delivered (cancelled ones keep state 10 and are left out), -4 not output.
    QString StatusBedingung() const override;
    QList<QPair<QString, int>> StatusFilterWerte() const override;
    QList<ZusatzSpalte> extraColumns() const override;
    bool vatCaptionsNeutral() const override;
};

class TFR_Bestellungen01 : public documenteditors::DocumentListFrame
{
    Q_OBJECT
public:
    TFR_Bestellungen01(TFR_BestellungenDM &data, QWidget *parent);

    QAction *ActionStornieren = nullptr;
    QAction *ActionStornierungAufheben = nullptr;
    QAction *ActionBestellungLoeschen = nullptr;
    QAction *ActionAufVollStaendigGeliefertSetzen = nullptr;
    QAction *ActionAufOffenSetzen = nullptr;
    QAction *ActionWarenbuchungenVerwalten = nullptr;
    QAction *ActionNeueWarenbuchungErfassen = nullptr;
    QAction *ActionSperrungAufheben = nullptr;

    void Stornieren();
    void StornierungAufheben();
    // "Neue Warenbuchung erfassen..." (false) and "auf "vollständig geliefert" setzen..." (true).
    void WarenbuchungErfassen(bool Vollstaendig);
    void AufOffenSetzen();
    void WarenbuchungenVerwalten();
    void ActionsDeAktivieren() override;

protected:
    // Output orders are left out of a delete without a message.
    QVector<int> deletableIds(const QVector<int> &Ids) override;
    // The question names the order or orders; several may also be cancelled.
    bool deleteConfirmed(const QVector<int> &Ids) override;

private:
    void stornoAktionenAktualisieren();
    void nachAenderung(int Aktualisierungsart, int ID, int oben, int fokus);
};

// The work area's entries: the data module made, the page shown into the panel with the
// status filter of the company overview (-1 none), closed, and the data module freed.
void BestellungenListeVorbereiten();
QWidget *BestellungenListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter);
void BestellungenListeSchliessen();
void BestellungenListeFreigeben();
// The page while it is shown (else none) and its data module while it exists.
TFR_Bestellungen01 *BestellungenFrame();
TFR_BestellungenDM *BestellungenDaten();

} // namespace ferolt::purchaseorders
