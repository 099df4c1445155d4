#pragma once

// The editor window of the letters and its data module with the two entries of the kind.

#include "documents/editors/DocumentEditorSession.h"
#include "documents/editors/DocumentEditorWindow.h"

namespace ferolt::letters {

class TFO_BriefNeuBearbeiten01 : public documenteditors::DocumentEditorWindow
{
    Q_OBJECT
public:
    explicit TFO_BriefNeuBearbeiten01(db::FbTransaction *Transaktion, QWidget *parent = nullptr);

protected:
    // -3: no recipient or no content, told apart by NAME1; a failed post (-4) has said its own.
    void saveFailed(documents::TVorgangsArt Art, processing::DocumentEditingModule &Modul, std::int8_t Fehler) override;
    void copyStamp(processing::DocumentEditingModule &Kopie, const QString &QuellNummer) override;
};

class TFO_BriefNeuBearbeitenDM : public documenteditors::DocumentEditorSession
{
public:
    TFO_BriefNeuBearbeitenDM();

protected:
    std::unique_ptr<documenteditors::DocumentEditorWindow> fensterErzeugen(db::FbTransaction *Transaktion) override;
};

// The kind's entries (installed into documentEditorEntries() by registerLetterParts).
int BriefNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte);
int BriefBearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                    const documents::TErstellteVorgangsListe &WeitereVorgaenge = {});
void BriefEintraegeInstallieren();

} // namespace ferolt::letters
