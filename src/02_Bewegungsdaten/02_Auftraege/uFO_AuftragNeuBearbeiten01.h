#pragma once

// The editor window of the orders and its data module with the two entries of the kind.

#include "documents/editors/DocumentEditorSession.h"
#include "documents/editors/DocumentEditorWindow.h"

namespace ferolt::orders {

class TFO_AuftragNeuBearbeiten01 : public documenteditors::DocumentEditorWindow
{
    Q_OBJECT
public:
    explicit TFO_AuftragNeuBearbeiten01(db::FbTransaction *Transaktion, QWidget *parent = nullptr);

    // Every position of the converted order gets the delivery note's address: 0, 254 no note.
    int LieferAdresseInPositionenUebernehmen(int AuftragsID, int LieferscheinID);

protected:
    // The stock of the open orders, delivery notes and invoices before a conversion.
    bool checkBeforePreviewOrConversion() override;
    void afterConversionOpened(int QuellID, const documents::TErstellteVorgangsListe &Erstellt) override;
    // The stock-and-demand check of everything open, then the purchase proposals of its findings.
    bool okPathExtra() override;
};

class TFO_AuftragNeuBearbeitenDM : public documenteditors::DocumentEditorSession
{
public:
    TFO_AuftragNeuBearbeitenDM();

protected:
    std::unique_ptr<documenteditors::DocumentEditorWindow> fensterErzeugen(db::FbTransaction *Transaktion) override;
};

// The kind's entries (installed into documentEditorEntries() by registerOrderParts).
int AuftragNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte);
int AuftragBearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                     const documents::TErstellteVorgangsListe &WeitereVorgaenge = {});
void AuftragEintraegeInstallieren();

} // namespace ferolt::orders
