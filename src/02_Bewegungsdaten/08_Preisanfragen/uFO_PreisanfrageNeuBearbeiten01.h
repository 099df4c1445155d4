#pragma once

// The editor window of the price requests and its data module with the two entries of the kind.

#include "documents/editors/DocumentEditorSession.h"
#include "documents/editors/DocumentEditorWindow.h"

namespace ferolt::pricerequests {

class TFO_PreisanfrageNeuBearbeiten01 : public documenteditors::DocumentEditorWindow
{
    Q_OBJECT
public:
    explicit TFO_PreisanfrageNeuBearbeiten01(db::FbTransaction *Transaktion, QWidget *parent = nullptr);

protected:
    bool linkedKind(documents::TVorgangsArt Art) const override;
};

class TFO_PreisanfrageNeuBearbeitenDM : public documenteditors::DocumentEditorSession
{
public:
    TFO_PreisanfrageNeuBearbeitenDM();

protected:
    std::unique_ptr<documenteditors::DocumentEditorWindow> fensterErzeugen(db::FbTransaction *Transaktion) override;
};

// The kind's entries (installed into documentEditorEntries() at program start).
int PreisanfrageNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte);
int PreisanfrageBearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                           const documents::TErstellteVorgangsListe &WeitereVorgaenge = {});
void PreisanfrageEintraegeInstallieren();

} // namespace ferolt::pricerequests
