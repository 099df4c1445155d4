/*
 * Runs the order editor as document kind 1, with the free entries going through one shared session
 * object that creates the window. On top of the family's window it checks stock before a
 * conversion and on the OK path. After a conversion it writes the delivery note's address into the
 * order's positions and reloads them if the order is still open.
 */
#include "uFO_AuftragNeuBearbeiten01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "documents/processing/DocumentEditingModule.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "platform/db/DataSet.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

namespace ferolt::orders {

namespace {

TFO_AuftragNeuBearbeitenDM &sitzung()
{
    // Built on the first call and kept until the program ends, so new, edit and the installed
    // entries work on the same session.
    static TFO_AuftragNeuBearbeitenDM s;
    return s;
}

} // namespace

TFO_AuftragNeuBearbeiten01::TFO_AuftragNeuBearbeiten01(db::FbTransaction *Transaktion, QWidget *parent)
    : documenteditors::DocumentEditorWindow(1, Transaktion, parent)
{
    // The head pages and the grid need their room: 1024 x 740 with a frame, which a 1024 x 768 screen still holds.
    setMinimumSize(1004, 704);
}

namespace {

const QString BestandsMeldungAuftrag = QStringLiteral(
    "Bei mindestens einem bestandsgeführten Produkt in diesem Auftrag ist kein negativer Bestand erlaubt. "
    "Da dies jedoch bei den aktuellen Angaben das Ergebnis wäre, kann der Auftrag nicht gespeichert werden.");

} // namespace

// Checks stock without creating purchase proposals; okPathExtra does both, with the same message.
bool TFO_AuftragNeuBearbeiten01::checkBeforePreviewOrConversion() { return BestandPruefen(true, BestandsMeldungAuftrag); }

bool TFO_AuftragNeuBearbeiten01::okPathExtra() { return BestandPruefenUndVorschlaegeAnlegen(BestandsMeldungAuftrag); }

int TFO_AuftragNeuBearbeiten01::LieferAdresseInPositionenUebernehmen(int AuftragsID, int LieferscheinID)
{
    // The base must be named: the two-argument version in this class hides the inherited one. The
    // leading 1 is the order kind.
    return DocumentEditorWindow::LieferAdresseInPositionenUebernehmen(1, AuftragsID, LieferscheinID);
}

void TFO_AuftragNeuBearbeiten01::afterConversionOpened(int QuellID, const documents::TErstellteVorgangsListe &Erstellt)
{
    // Kind 2 is the delivery note. With created documents (kind 2, ID 15), (kind 3, ID 16) and
    // (kind 2, ID 0), just 15 is passed on.
    for (const documents::TErstellterVorgang &e : Erstellt)
        if (e.VorgangsArt == 2 && e.VorgangsID > 0)
            LieferAdresseInPositionenUebernehmen(QuellID, e.VorgangsID);
    // The reload needs the source order open in an editor with its positions loaded. If a link in
    // this chain is missing, the method ends, and the address calls above have already been made.
    processing::TVorgangsVerarbeitung *r = registryIfAny(1);
    processing::DocumentEditingModule *m = r ? r->moduleOfDocumentId(QuellID) : nullptr;
    db::DataSet *p = m ? m->PositionsDaten() : nullptr;
    if (!p || !p->isOpen())
        return;
    // A row still being edited is posted first, so the reload does not meet a pending edit.
    if (p->isEditing())
        p->post();
    // The grid events are on again on every path.
    struct Ereignisse
    {
        // May be null for a module without a frame; both switches are then skipped.
        processing::DocumentEditingFrame *f;
        // Runs when the method is left, after the refresh or when it throws, so the grid is not
        // left with its events off.
        ~Ereignisse()
        {
            if (f)
                f->GridViewEreignisseWechseln(true);
        }
    } ereignisse{m->Frame()};
    if (ereignisse.f)
        ereignisse.f->GridViewEreignisseWechseln(false);
    // Brings the rows up to date with the addresses written above, while the grid events are off.
    p->refresh();
}

TFO_AuftragNeuBearbeitenDM::TFO_AuftragNeuBearbeitenDM() : documenteditors::DocumentEditorSession(1) {}

std::unique_ptr<documenteditors::DocumentEditorWindow> TFO_AuftragNeuBearbeitenDM::fensterErzeugen(db::FbTransaction *Transaktion)
{
    // No parent is given, so the returned pointer is the owner of the window.
    return std::make_unique<TFO_AuftragNeuBearbeiten01>(Transaktion);
}

int AuftragNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte)
{
    return sitzung().Neu(Transaktion, Kontakte, Produkte);
}

int AuftragBearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                     const documents::TErstellteVorgangsListe &WeitereVorgaenge)
{
    return sitzung().Bearbeiten(Transaktion, Vorgaenge, VerknuepfteOeffnen, WeitereVorgaenge);
}

void AuftragEintraegeInstallieren() { sitzung().eintraegeInstallieren(); }

} // namespace ferolt::orders
