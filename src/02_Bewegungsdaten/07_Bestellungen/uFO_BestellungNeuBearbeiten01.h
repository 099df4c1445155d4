#pragma once

// The editor window of the purchase orders and its data module with the two entries of the kind.

#include "documents/editors/DocumentEditorSession.h"
#include "documents/editors/DocumentEditorWindow.h"

namespace ferolt::purchaseorders {

class TFO_BestellungNeuBearbeiten01 : public documenteditors::DocumentEditorWindow
{
    Q_OBJECT
public:
    explicit TFO_BestellungNeuBearbeiten01(db::FbTransaction *Transaktion, QWidget *parent = nullptr);
};

class TFO_BestellungNeuBearbeitenDM : public documenteditors::DocumentEditorSession
{
public:
    TFO_BestellungNeuBearbeitenDM();

protected:
    std::unique_ptr<documenteditors::DocumentEditorWindow> fensterErzeugen(db::FbTransaction *Transaktion) override;
};

// The kind's entries (installed into documentEditorEntries() by registerPurchaseOrderParts).
int BestellungNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte);
int BestellungBearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                     const documents::TErstellteVorgangsListe &WeitereVorgaenge = {});
void BestellungEintraegeInstallieren();

} // namespace ferolt::purchaseorders
