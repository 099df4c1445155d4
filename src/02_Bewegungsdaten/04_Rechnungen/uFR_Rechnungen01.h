#pragma once

#include <QSet>

// The list page of the invoices (work area iabRechnungen): the document list base on the kind's data.

#include "documents/editors/DocumentListFrame.h"

#include <cstdint>

namespace db { class FbTransaction; }
namespace ferolt::documenteditors { class DocumentPaymentActions; }

namespace ferolt::invoices {

class TFR_RechnungenDM : public documenteditors::DocumentListData
{
public:
    TFR_RechnungenDM();
    // -2 the open invoices (cancelled ones keep PAYMENT_STATE 10 and are left out), -4 not output.
    QString StatusBedingung() const override;
    QList<QPair<QString, int>> StatusFilterWerte() const override;
    QList<ZusatzSpalte> extraColumns() const override;
    // "Auswahl drucken" prints for real; the pro-forma print is an action of its own.
    int proformaMode() const override { return 0; }
};

// The invoices' page adds what changes an invoice beyond editing it: cancelling and its undo,
// deleting with the gap warning, the payments of one invoice, recording a payment or setting it
// paid or open, dunning the selection and switching dunning on or off. Each action tests its
// rights when it runs, locks the invoices it changes (released on every path) and ends its
// transaction itself.
class TFR_Rechnungen01 : public documenteditors::DocumentListFrame
{
    Q_OBJECT
public:
    TFR_Rechnungen01(TFR_RechnungenDM &data, QWidget *parent);

    QAction *ActionStornieren = nullptr;
    QAction *ActionStornierungAufheben = nullptr;
    QAction *ActionRechnungLoeschen = nullptr;
    QAction *ActionZahlungenVerwalten = nullptr;
    QAction *ActionNeueZahlungErfassen = nullptr;
    QAction *ActionAufVollStaendigBezahltSetzen = nullptr;
    QAction *ActionAufOffenSetzen = nullptr;
    QAction *ActionRechnungenAnmahnen = nullptr;
    QAction *ActionRechnungSollGemahntWerden = nullptr;
    QAction *ActionRechnungSollNichtGemahntWerden = nullptr;
    QAction *ActionRechnungenDruckenProformaDruck = nullptr;
    QAction *ActionSperrungAufheben = nullptr;
    QAction *ActionVorgangsHistorieAnzeigen = nullptr;

    void Stornieren();
    void StornierungAufheben();
    void ZahlungenVerwalten();
    // 0 done or refused with a message, 253 the write failed, 254 held by another user, 255
    // cancelled or no right. A RechnungsID > 0 takes the place of the focused invoice; without
    // Festschreiben the caller commits (the undo of a cancellation).
    std::uint8_t ZahlungErfassen(bool Vollstaendig, std::int32_t RechnungsID = 0, bool Festschreiben = true);
    void AufOffenSetzen();
    void RechnungenAnmahnen();
    // 254 nothing to output, else 255 (the letters' output ends its own transaction).
    std::uint8_t MahnungenAusgeben(const QList<std::int32_t> &Mahnungen, TVorgangsDruckOptionen Option);
    void MahnoptionSetzen(bool Mahnen);
    void ActionsDeAktivieren() override;
    void Entsperren();

protected:
    // One selected and the focused invoice not cancelled.
    bool convertEnabled() const override;
    QVector<int> deletableIds(const QVector<int> &Ids) override;
    bool deleteConfirmed(const QVector<int> &Ids) override;
    bool beforeRowDelete(db::FbTransaction *Transaktion, int ID) override;
    void afterRowDelete(db::FbTransaction *Transaktion, int ID) override;
    void afterDeleteRun() override;
    // An invoice kept for its held payment is reported by that lock message.
    bool keptRowReported(int ID) const override { return m_zahlungGehalten.contains(ID); }

private:
    void stornoAktionenAktualisieren();
    documenteditors::DocumentPaymentActions *m_zahlungen = nullptr;
    void nachAenderung(int Aktualisierungsart, int ID, int oben, int fokus);
    bool m_lueckenGewarnt = false;
    QString m_nummer;              // of the invoice being deleted
    int m_zahlungsSperren = 0;     // invoices of this delete run whose payment another user holds
    QSet<int> m_zahlungGehalten;   // their IDs
    std::int32_t m_gesperrteZahlung = 0;
    QString m_gesperrteNummer;
};

// The work area's entries: the data module made, the page shown into the panel with the
// status filter of the company overview (-1 none), closed, and the data module freed.
void RechnungenListeVorbereiten();
QWidget *RechnungenListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter);
void RechnungenListeSchliessen();
void RechnungenListeFreigeben();
// The page while it is shown (else none) and its data module while it exists.
TFR_Rechnungen01 *RechnungenFrame();
TFR_RechnungenDM *RechnungenDaten();

} // namespace ferolt::invoices
