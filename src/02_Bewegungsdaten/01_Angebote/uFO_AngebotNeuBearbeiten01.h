#pragma once

// The editor window of the quotes and its data module with the two entries of the kind.

#include "documents/editors/DocumentEditorSession.h"
#include "documents/editors/DocumentEditorWindow.h"

namespace ferolt::offers {

class TFO_AngebotNeuBearbeiten01 : public documenteditors::DocumentEditorWindow
{
    Q_OBJECT
public:
    explicit TFO_AngebotNeuBearbeiten01(db::FbTransaction *Transaktion, QWidget *parent = nullptr);

protected:
    // A copied quote starts in the default quote state (0 when none is configured).
    void copyStamp(processing::DocumentEditingModule &Kopie, const QString &QuellNummer) override;
};

class TFO_AngebotNeuBearbeitenDM : public documenteditors::DocumentEditorSession
{
public:
    TFO_AngebotNeuBearbeitenDM();

protected:
    std::unique_ptr<documenteditors::DocumentEditorWindow> fensterErzeugen(db::FbTransaction *Transaktion) override;
};

// The kind's entries (installed into documentEditorEntries() by registerOfferParts).
int AngebotNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte);
int AngebotBearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                     const documents::TErstellteVorgangsListe &WeitereVorgaenge = {});
void AngebotEintraegeInstallieren();

} // namespace ferolt::offers
