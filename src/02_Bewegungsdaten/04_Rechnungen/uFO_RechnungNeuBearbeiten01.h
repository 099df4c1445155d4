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
};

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
