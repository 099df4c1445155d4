#pragma once

// The editor window of the credit notes and its data module with the two entries of the kind.

#include "documents/editors/DocumentEditorSession.h"
#include "documents/editors/DocumentEditorWindow.h"

namespace ferolt::creditnotes {

class TFO_GutschriftNeuBearbeiten01 : public documenteditors::DocumentEditorWindow
{
    Q_OBJECT
public:
    explicit TFO_GutschriftNeuBearbeiten01(db::FbTransaction *Transaktion, QWidget *parent = nullptr);

protected:
    // Quotes, orders, delivery notes, invoices, purchase orders and price requests; never other
    // credit notes, letters or dunning letters.
    bool linkedKind(documents::TVorgangsArt Art) const override;
    bool linkedNeedsEditRight() const override { return true; }
    UmwandlungsTexte umwandlungsTexte() const override;
    // Every open credit note needs its payment condition before the preview.
    bool checkBeforePreviewOrConversion() override { return VorschauPruefungDerArt(4); }
};

class TFO_GutschriftNeuBearbeitenDM : public documenteditors::DocumentEditorSession
{
public:
    TFO_GutschriftNeuBearbeitenDM();

protected:
    std::unique_ptr<documenteditors::DocumentEditorWindow> fensterErzeugen(db::FbTransaction *Transaktion) override;
};

// The kind's entries (installed into documentEditorEntries() by registerCreditNoteParts).
int GutschriftNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte);
int GutschriftBearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                     const documents::TErstellteVorgangsListe &WeitereVorgaenge = {});
void GutschriftEintraegeInstallieren();
// Why a credit note's save stopped, in any editor window: the message, or for -5 the condition
// field focused with the error balloon; -8 and others silent.
void GutschriftSpeichernFehlerMelden(processing::DocumentEditingModule &Modul, std::int8_t Code);

} // namespace ferolt::creditnotes
