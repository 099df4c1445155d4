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

protected:
    // Before the preview only (a conversion is not checked) and on OK: the stock-and-demand check
    // of the window's purchase orders; no purchase proposals.
    bool checkBeforePreviewOrConversion() override;
    bool okPathExtra() override;
    // A copy is an open order again: nothing delivered, everything still to come.
    void copyStamp(processing::DocumentEditingModule &Kopie, const QString &QuellNummer) override;
    bool kopierbar(const processing::DocumentEditingModule &Modul) const override;
    bool linkedKind(documents::TVorgangsArt Art) const override;
    // An order made with products takes the currency of their purchase prices without asking.
    documents::TWaehrungsbehandlungVorgaenge produktWaehrungsbehandlung() const override
    {
        return documents::wbvgVorgangswaehrungUmstellen;
    }
};

class TFO_BestellungNeuBearbeitenDM : public documenteditors::DocumentEditorSession
{
public:
    TFO_BestellungNeuBearbeitenDM();

protected:
    std::unique_ptr<documenteditors::DocumentEditorWindow> fensterErzeugen(db::FbTransaction *Transaktion) override;
    // A supplier's order starts with the products bound to no supplier or to that one.
    TVorgangsProduktListe produkteFuerKontakt(const TVorgangsProduktListe &Produkte, qint32 KontaktID) const override;
    void afterOkCommitted(documenteditors::DocumentEditorWindow &Fenster) override;

public:
    // The orders the last run saved, each with its supplier (empty after cancel).
    documents::TGespeicherteBestellungen Gespeichert;
};

// The kind's entries (installed into documentEditorEntries() by registerPurchaseOrderParts).
int BestellungNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte);
int BestellungBearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                     const documents::TErstellteVorgangsListe &WeitereVorgaenge = {});
// The run for new orders whose result lists every saved order with its supplier.
documents::TGespeicherteBestellungen BestellungenNeuMitLieferanten(db::FbTransaction *Transaktion, const TVorgangsKontaktListe &Kontakte,
                                                                  const TVorgangsProduktListe &Produkte);
void BestellungEintraegeInstallieren();

} // namespace ferolt::purchaseorders
