#pragma once

// The list page of the credit notes (work area iabGutschriften): the document list base on the kind's data.

#include "documents/editors/DocumentListFrame.h"

namespace db { class FbTransaction; }
namespace ferolt::documenteditors { class DocumentPaymentActions; }

namespace ferolt::creditnotes {

class TFR_GutschriftenDM : public documenteditors::DocumentListData
{
public:
    TFR_GutschriftenDM();
    QList<ZusatzSpalte> extraColumns() const override;
    // "Auswahl drucken" prints for real; the pro-forma print is an action of its own.
    int proformaMode() const override { return 0; }
};

class TFR_Gutschriften01 : public documenteditors::DocumentListFrame
{
    Q_OBJECT
public:
    TFR_Gutschriften01(TFR_GutschriftenDM &data, QWidget *parent);

    QAction *ActionZahlungsstatusOffen = nullptr;
    QAction *ActionAufVollStaendigBezahltSetzen = nullptr;
    QAction *ActionEntsperren = nullptr;
    QAction *ActionVorgangshistorie = nullptr;
    QAction *ActionZahlungenVerwalten = nullptr;
    QAction *ActionNeueZahlungErfassen = nullptr;
    QAction *ActionGutschriftDruckenProformaDruck = nullptr;

    void ZahlungsstatusOffenSetzen();
    // A refund (or the credit note settled in full) through the assignment dialog; the codes
    // of the invoice page's recording.
    std::uint8_t ZahlungErfassen(bool Vollstaendig, std::int32_t GutschriftsID = 0);
    void Entsperren();
    void ActionsDeAktivieren() override;

protected:
    // Credit notes go with their payment lines, each in its own transaction; a possible gap in
    // the numbers is asked first and written to the history with the deletion.
    bool deleteConfirmed(const QVector<int> &Ids) override;
    bool beforeRowDelete(db::FbTransaction *Transaktion, int ID) override;
    void afterRowDelete(db::FbTransaction *Transaktion, int ID) override;

private:
    documenteditors::DocumentPaymentActions *m_zahlungen = nullptr;
    bool m_lueckenGewarnt = false;
    QString m_nummer; // of the credit note being deleted
};

// The work area's entries: the data module made, the page shown into the panel with the
// status filter of the company overview (-1 none), closed, and the data module freed.
void GutschriftenListeVorbereiten();
QWidget *GutschriftenListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter);
void GutschriftenListeSchliessen();
void GutschriftenListeFreigeben();
// The page while it is shown (else none) and its data module while it exists.
TFR_Gutschriften01 *GutschriftenFrame();
TFR_GutschriftenDM *GutschriftenDaten();

} // namespace ferolt::creditnotes
