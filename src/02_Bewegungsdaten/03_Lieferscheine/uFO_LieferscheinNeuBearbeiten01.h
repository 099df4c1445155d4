#pragma once

// The editor window of the delivery notes and its data module with the two entries of the kind.

#include "documents/editors/DocumentEditorSession.h"
#include "documents/editors/DocumentEditorWindow.h"

namespace ferolt::deliverynotes {

class TFO_LieferscheinNeuBearbeiten01 : public documenteditors::DocumentEditorWindow
{
    Q_OBJECT
public:
    explicit TFO_LieferscheinNeuBearbeiten01(db::FbTransaction *Transaktion, QWidget *parent = nullptr);

protected:
    // Quotes, orders, invoices, credit notes, purchase orders and price requests.
    bool linkedKind(documents::TVorgangsArt Art) const override;
    // The open delivery notes booked and the stock of everything open checked.
    bool checkBeforePreviewOrConversion() override;
    bool okPathExtra() override;
};

class TFO_LieferscheinNeuBearbeitenDM : public documenteditors::DocumentEditorSession
{
public:
    TFO_LieferscheinNeuBearbeitenDM();

protected:
    std::unique_ptr<documenteditors::DocumentEditorWindow> fensterErzeugen(db::FbTransaction *Transaktion) override;
};

// The kind's entries (installed into documentEditorEntries() by registerDeliveryNoteParts).
int LieferscheinNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte);
int LieferscheinBearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                     const documents::TErstellteVorgangsListe &WeitereVorgaenge = {});
void LieferscheinEintraegeInstallieren();

} // namespace ferolt::deliverynotes
