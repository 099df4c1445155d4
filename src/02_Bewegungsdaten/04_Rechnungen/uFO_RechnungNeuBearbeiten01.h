#pragma once

// The editor window of the invoices and its data module with the two entries of the kind.

#include "documents/editors/DocumentEditorSession.h"
#include "documents/editors/DocumentEditorWindow.h"

namespace ferolt::invoices {

class TFO_RechnungNeuBearbeiten01 : public documenteditors::DocumentEditorWindow
{
    Q_OBJECT
public:
    explicit TFO_RechnungNeuBearbeiten01(db::FbTransaction *Transaktion, QWidget *parent = nullptr);

protected:
    // A copy is an unlocked, uncancelled invoice that asks the limit question again.
    void copyStamp(processing::DocumentEditingModule &Kopie, const QString &QuellNummer) override;
    // Quotes, orders, delivery notes, credit notes, purchase orders and price requests.
    bool linkedKind(documents::TVorgangsArt Art) const override;
    // The invoices' own check, then the stock of everything open (delivery notes booked).
    bool checkBeforePreviewOrConversion() override;
    void afterConversionOpened(int QuellID, const documents::TErstellteVorgangsListe &Erstellt) override;
    bool okPathExtra() override;
};

// Why an invoice was not saved, by the module's code (every window that shows invoices).
void RechnungSpeichernFehlerMelden(processing::DocumentEditingModule &Modul, std::int8_t Code);

class TFO_RechnungNeuBearbeitenDM : public documenteditors::DocumentEditorSession
{
public:
    TFO_RechnungNeuBearbeitenDM();

protected:
    std::unique_ptr<documenteditors::DocumentEditorWindow> fensterErzeugen(db::FbTransaction *Transaktion) override;
};

// The kind's entries (installed into documentEditorEntries() by registerInvoiceParts).
int RechnungNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte);
int RechnungBearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                     const documents::TErstellteVorgangsListe &WeitereVorgaenge = {});
void RechnungEintraegeInstallieren();

} // namespace ferolt::invoices
