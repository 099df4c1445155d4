/*
 * Opens the editor for delivery notes, document kind 2, on top of the shared session and window
 * classes. LieferscheinNeu and LieferscheinBearbeiten go through one static session, whose
 * fensterErzeugen makes the window. The window adds the delivery note's own stock message and the
 * kinds that count as linked.
 */
#include "uFO_LieferscheinNeuBearbeiten01.h"

namespace ferolt::deliverynotes {

namespace {

TFO_LieferscheinNeuBearbeitenDM &sitzung()
{
    // Built on the first call and kept until the program ends, so both entries and the installer
    // work on the same session.
    static TFO_LieferscheinNeuBearbeitenDM s;
    return s;
}

} // namespace

TFO_LieferscheinNeuBearbeiten01::TFO_LieferscheinNeuBearbeiten01(db::FbTransaction *Transaktion, QWidget *parent)
    : documenteditors::DocumentEditorWindow(2, Transaktion, parent)
{
    // The head pages and the grid need their room: 1024 x 740 with a frame, which a 1024 x 768 screen still holds.
    setMinimumSize(1004, 704);
}

namespace {

const QString BestandsMeldungLieferschein = QStringLiteral(
    "Bei mindestens einem bestandsgeführten Produkt in diesem Lieferschein ist kein negativer Bestand erlaubt. "
    "Da dies jedoch bei den aktuellen Angaben das Ergebnis wäre, kann der Lieferschein nicht gespeichert werden.");

} // namespace

bool TFO_LieferscheinNeuBearbeiten01::linkedKind(documents::TVorgangsArt Art) const
{
    // Kind 2 is left out because it is the delivery note itself; 5 and 6 do not count as linked
    // either.
    return Art == 0 || Art == 1 || Art == 3 || Art == 4 || Art == 7 || Art == 8;
}

bool TFO_LieferscheinNeuBearbeiten01::checkBeforePreviewOrConversion() { return BestandPruefen(true, BestandsMeldungLieferschein); }

// The OK path runs a different stock routine than preview and conversion but hands it the same
// message, so a change of wording reaches both.
bool TFO_LieferscheinNeuBearbeiten01::okPathExtra() { return BestandPruefenUndVorschlaegeAnlegen(BestandsMeldungLieferschein); }

TFO_LieferscheinNeuBearbeitenDM::TFO_LieferscheinNeuBearbeitenDM() : documenteditors::DocumentEditorSession(2) {}

std::unique_ptr<documenteditors::DocumentEditorWindow> TFO_LieferscheinNeuBearbeitenDM::fensterErzeugen(db::FbTransaction *Transaktion)
{
    return std::make_unique<TFO_LieferscheinNeuBearbeiten01>(Transaktion);
}

int LieferscheinNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte)
{
    return sitzung().Neu(Transaktion, Kontakte, Produkte);
}

int LieferscheinBearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                     const documents::TErstellteVorgangsListe &WeitereVorgaenge)
{
    return sitzung().Bearbeiten(Transaktion, Vorgaenge, VerknuepfteOeffnen, WeitereVorgaenge);
}

void LieferscheinEintraegeInstallieren() { sitzung().eintraegeInstallieren(); }

} // namespace ferolt::deliverynotes
