// The document actions of the list page: new, edit, delete, convert, print and preview.

#include "DocumentListFrame.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "DocumentEditorWindow.h"
#include "PaymentEditorHooks.h"
#include "documents/model/DocumentEditorEntries.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/processing/uFO_VorgangEntsperrenAnzeigen01.h"
#include "documents/processing/uFO_VorgangsHistorieAnzeigen01.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace ferolt::documenteditors {

namespace {

// Asks a right of a kind other than the page's own, which Umwandeln needs for the kind it has just
// made. A kind without traits or an application without a rights service gives false, so a missing
// answer counts as a refusal.
bool rechtDerArt(documents::TVorgangsArt art, const char *aktion)
{
    const documents::DocumentKindTraits *t = documents::VorgangsArtTraits(art);
    const GridAktionsDienste &d = gridAktionsDienste();
    return t && d.rechtErteilt && d.rechtErteilt(t->Recht(aktion));
}

// The record locks a print run took; released when the run ends on every path.
struct GedruckteSperren
{
    QString tabelle;
    QVector<int> ids;
    // Must not be copied, because each copy would release the same ids again. The data module is
    // looked up at the moment of release; if it is already gone, nothing is released here.
    ~GedruckteSperren()
    {
        if (TFO_HauptdatenModulDM *h = TFO_HauptdatenModulDM::instance())
            for (int id : std::as_const(ids))
                h->LoescheSperrDatensatz(tabelle, id);
    }
};

} // namespace

// The page is disabled while the editor runs and enabled again on both the normal and the throwing
// path. The lists are refilled whatever the editor returned.
void DocumentListFrame::Neu()
{
    if (!recht("Neu")) {
        MeldungFehlendeRechte();
        return;
    }
    const documents::TVorgangsArt art = m_dm.art().VorgangsArt;
    FrameAktivieren(false);
    int id = documents::EditorAbgebrochen;
    try {
        id = documents::VorgangNeu(art, nullptr, nullptr, nullptr);
    } catch (...) {
        FrameAktivieren(true);
        throw;
    }
    FrameAktivieren(true);
    // A category or condition made inside the editor gets its name in the list's columns.
    ComboboxenFuellen();
    // Only a result above 0 is the id of a new document, which the refresh receives as the current
    // record. An aborted editor leaves the rows as they were loaded.
    if (id > 0)
        FrameAktualisieren(1, id);
    FokusAufDasGridSetzen();
}

// Hands the whole selection to one editor call, so several documents open together.
// MitVerknuepfungen is only passed on; the rest runs the same for both menu actions.
void DocumentListFrame::Bearbeiten(bool MitVerknuepfungen)
{
    if (!recht("Bearbeiten")) {
        MeldungFehlendeRechte();
        return;
    }
    const QVector<int> ids = selectedIds();
    if (ids.isEmpty())
        return;
    documents::TEditorVorgangsListe liste;
    // Ids of 0 or below are dropped: a selection of 0, 17 and 23 opens 17 and 23, and a selection
    // of 0 alone opens nothing.
    for (int id : ids)
        if (id > 0)
            liste << documents::TBestellItem{id, false};
    if (liste.isEmpty())
        return;
    // Read before the modal editor runs, so the refresh returns to the row the user started from
    // whatever the grid does meanwhile.
    const int fokus = focusedId();
    FrameAktivieren(false);
    int r = documents::EditorAbgebrochen;
    try {
        r = documents::VorgangBearbeiten(m_dm.art().VorgangsArt, nullptr, liste, MitVerknuepfungen);
    } catch (...) {
        FrameAktivieren(true);
        throw;
    }
    FrameAktivieren(true);
    // The lookup names are refilled on every result, the rows are reloaded only after EditorOk.
    ComboboxenFuellen();
    if (r == documents::EditorOk)
        FrameAktualisieren(2, fokus);
    FokusAufDasGridSetzen();
}

// Narrows the selection with deletableIds, asks once for what is left, then gives the run to
// ListeDatensaetzeLoeschen. The callbacks in the request lead back to this page's beforeRowDelete,
// keptRowReported and afterRowDelete, so rules for single rows belong there and not in this
// method.
void DocumentListFrame::Loeschen()
{
    if (!recht("Loeschen")) {
        MeldungFehlendeRechte();
        return;
    }
    const QVector<int> ids = deletableIds(selectedIds());
    if (ids.isEmpty() || !deleteConfirmed(ids))
        return;
    db::FbTransaction *t = m_dm.IB_TransactionVorgangsUmwandlung();
    const documents::DocumentKindTraits &a = m_dm.art();
    // Scroll position and focus are taken before the run, because the refresh afterwards reloads
    // the rows.
    const int oben = view()->topRowIndex(), fokus = view()->focusedRowIndex();
    // One document-store state for all rows of this delete: the first answer holds for the rest.
    TDokumenteLoeschenZustand zustand;
    zustand.Zustand = 1;
    ListDeleteRequest anfrage;
    anfrage.transaction = t;
    anfrage.table = a.VorgangsKopfTabelle;
    anfrage.ids = ids;
    anfrage.pluralName = a.BezeichnungMehrzahl;
    anfrage.singularName = a.Bezeichnung;
    const TDokumentArt dokumentArt = a.DokumentArt;
    anfrage.mayDelete = [this, t](int id) { return beforeRowDelete(t, id); };
    anfrage.reportedByPage = [this](int id) { return keptRowReported(id); };
    // zustand is captured by reference so that the answer carries over from row to row. The
    // request must therefore not outlive this method.
    anfrage.afterDelete = [this, t, dokumentArt, &zustand](int id) {
        const std::uint8_t r = DokumenteBeimLoeschenDesDatensatzesBehandeln(t, dokumentArt, id, zustand);
        // Results of 250 and above skip afterRowDelete; 0 to 249 run it. The result goes back
        // unchanged in both cases.
        if (r < 250)
            afterRowDelete(t, id);
        return r;
    };
    const ListDeleteResult r = ListeDatensaetzeLoeschen(anfrage);
    // Runs also when no row was deleted, and before the list is refreshed.
    afterDeleteRun();
    if (r.deleted > 0) {
        FrameAktualisieren(3, 0);
        view()->setTopRowIndex(oben);
        // Keeps the focus inside the shortened list: with row 9 of 10 focused and two rows
        // deleted, rowCount is 8 and the focus goes to row 7. An emptied list gives -1.
        view()->setFocusedRowIndex(std::min(fokus, view()->rowCount() - 1));
    }
    FokusAufDasGridSetzen();
}

bool DocumentListFrame::deleteConfirmed(const QVector<int> &) { return FrageDatenLoeschen() == ferolt::ui::ButtonYes; }

// Meant for failed results only, since 0 would also get the failure text. -2 gives an empty text,
// which Umwandeln takes as "show nothing"; -100 gives the text for locked linked documents, and
// another code such as -1 the general one.
QString DocumentListFrame::conversionFailedText(int Ergebnis) const
{
    const documents::TVorgangsArt art = m_dm.art().VorgangsArt;
    // Every kind says why its conversion failed; only a cancelled one says nothing.
    if (Ergebnis == -2)
        return {};
    const DocumentEditorWindow::UmwandlungsTexte t = DocumentEditorWindow::umwandlungsTexteDerArt(art);
    return Ergebnis == -100 ? t.VerknuepfteGesperrt : t.UmwandlungsFehler;
}

// Works in fixed stages: lock the source, convert inside the page's transaction, commit or roll
// back, release the lock, refresh, and only then follow up. The follow-up depends on art and
// erstellt, which the conversion fills.
void DocumentListFrame::Umwandeln()
{
    const documents::TVorgangsArt quelle = m_dm.art().VorgangsArt;
    // ActionsDeAktivieren hides or disables the menu entry by the same two tests. Repeating them
    // here covers a call that does not come through the menu.
    if (!umwandelbar(quelle) || !convertEnabled())
        return;
    if (!recht("Weiterverarbeiten")) {
        MeldungFehlendeRechte();
        return;
    }
    const std::int32_t id = focusedId();
    if (id <= 0)
        return;
    const documents::DocumentKindTraits &a = m_dm.art();
    db::FbTransaction *t = m_dm.IB_TransactionVorgangsUmwandlung();
    if (!t->isActive())
        t->start();
    // Declared outside the try block, so the lock also goes when the conversion throws.
    db::RecordLockScope sperre;
    // The source must be held before anything is converted. Any answer other than Held ends the
    // transaction just started and leaves the document untouched.
    if (editors::lockForEditor(t, a.VorgangsKopfTabelle, id, false, sperre, editors::Unanswered::Refuses) != editors::EditorLock::Held) {
        t->rollback();
        return;
    }
    processing::TVorgangsUmwandlung umwandlung;
    TUmwandlungsArt art = uaNurUmwandeln;
    documents::TErstellteVorgangsListe erstellt;
    int r = -1;
    QString grund;
    FrameAktivieren(false);
    try {
        const auto vva = documents::vvaVorgangUmwandeln;
        r = DocumentEditorWindow::umwandlungAusfuehren([&] {
            // A kind without its own case falls into the price inquiry conversion, so a newly
            // convertible kind needs a case here.
            switch (quelle) {
            case 0: return umwandlung.AngebotUmwandeln(t, vva, id, art, erstellt, {}, true, true);
            case 1: return umwandlung.AuftragUmwandeln(t, vva, id, art, erstellt, {}, true, true);
            case 2: return umwandlung.LieferscheinUmwandeln(t, vva, id, art, erstellt, {}, true, true);
            case 3: return umwandlung.RechnungUmwandeln(t, vva, id, art, erstellt, {}, true, true);
            case 7: return umwandlung.BestellungUmwandeln(t, vva, id, art, erstellt, {}, true, true);
            default: return umwandlung.PreisanfrageUmwandeln(t, vva, id, art, erstellt, {}, true, true);
            }
        }, grund);
        // Beyond quotes and orders a conversion into nothing is a failure, and nothing is committed.
        if (r == 0 && erstellt.isEmpty() && quelle >= 2)
            r = -1;
        // r may just have been changed: a delivery note (2) that reported 0 but made nothing
        // arrives as -1 and is rolled back, while a quote (0) with the same outcome is committed.
        if (r == 0)
            t->commit();
        else
            t->rollback();
    } catch (...) {
        // The exception can also come from the commit or rollback above, so the transaction is
        // asked for its state first.
        if (t->isActive())
            t->rollback();
        FrameAktivieren(true);
        throw;
    }
    // Released after the transaction has ended, so nobody gets the document while its changes are
    // pending, and before the follow-ups below open the same document in an editor.
    sperre.release();
    FrameAktivieren(true);
    // The list is refreshed after a failure too, before the message appears.
    FrameAktualisieren(4, id);
    if (r != 0) {
        if (const QString text = conversionFailedText(r); !text.isEmpty())
            MeldungHinweis(DocumentEditorWindow::mitGrund(text, grund));
        return;
    }
    // A quote or an order may succeed without making a document. Past this line erstellt holds at
    // least one entry, which the calls to first() below rely on.
    if (erstellt.isEmpty() || art == uaNurUmwandeln)
        return;
    if (art == uaUmwandelnUndBearbeiten) {
        // The converted document opens in its own editor, the made ones beside it as tabs.
        if (!recht("Bearbeiten")) {
            MeldungFehlendeRechte();
            return;
        }
        FrameAktivieren(false);
        int e = documents::EditorAbgebrochen;
        try {
            e = documents::VorgangBearbeiten(quelle, nullptr, {documents::TBestellItem{id, false}}, false, erstellt);
        } catch (...) {
            FrameAktivieren(true);
            throw;
        }
        FrameAktivieren(true);
        if (e >= 0)
            FrameAktualisieren(2, id);
        return;
    }
    // The follow-ups use only what this call holds: the switch below may free this page.
    const documents::TVorgangsArt ziel = erstellt.first().VorgangsArt;
    // The list right of the made kind first, its edit right second; either missing says so.
    if (!rechtDerArt(ziel, "ListeAnzeigen")) {
        MeldungFehlendeRechte();
        return;
    }
    // Copied together with ziel, because the queued call runs after this method has returned and
    // must not reach through the page or its data.
    const auto wechsel = m_dm.AnsichtsWechselEvent;
    // Without the edit right the message takes the place of the editor, but the switch to the made
    // kind's list still follows.
    if (!rechtDerArt(ziel, "Bearbeiten"))
        MeldungFehlendeRechte();
    else {
        // The first made document in its kind's editor, the other made ones and the source beside it.
        documents::TErstellteVorgangsListe weitere = erstellt;
        // weitere is a copy, so however it is extended and sorted, erstellt.first() still names
        // the document to open.
        documents::ErstellteVorgangsListeErgaenzenUndSortieren(quelle, id, weitere);
        documents::VorgangBearbeiten(ziel, nullptr, {documents::TBestellItem{erstellt.first().VorgangsID, false}}, false, weitere);
    }
    // Queued, and after the modal editor or message: the switch runs once this action has returned.
    if (wechsel)
        QTimer::singleShot(0, QCoreApplication::instance(), [wechsel, ziel] { wechsel(ziel); });
}

// Collects the selected rows, locks each one and passes the list to AusgabeListeAusgeben. Preview
// and print ask different rights. A negative Proforma means the page's own mode; 0 and above are
// passed on as given.
void DocumentListFrame::Ausgeben(bool Vorschau, int Proforma)
{
    if (!recht(Vorschau ? "VorschauAnzeigen" : "Ausgabe")) {
        MeldungFehlendeRechte();
        return;
    }
    const documents::DocumentKindTraits &a = m_dm.art();
    const QVector<int> ids = selectedIds();
    if (ids.isEmpty())
        return;
    // These lists run parallel to ids: index i must mean the same row in all of them. value(i)
    // returns an empty variant past the end, so a short list yields blank fields instead of an
    // invalid access.
    const QVariantList nummern = selectedValues(a.VorgangsNummerFeldname), daten = selectedValues(a.VorgangsDatumFeldname),
                       namen1 = selectedValues(QStringLiteral("NAME1")), namen2 = selectedValues(QStringLiteral("NAME2")),
                       zusatz = selectedValues(QStringLiteral("NAME3")),
                       vorlagen = selectedValues(QStringLiteral("LASTPRINTTEMPLATEID")),
                       briefpapiere = selectedValues(QStringLiteral("LASTPRINTLAYOUTID")),
                       ausgegeben = selectedValues(QStringLiteral("LOCKED"));
    db::FbTransaction *t = m_dm.IB_TransactionVorgangsUmwandlung();
    if (!t->isActive())
        t->start();
    TFO_HauptdatenModulDM *haupt = TFO_HauptdatenModulDM::instance();
    GedruckteSperren sperren{a.VorgangsKopfTabelle, {}};
    TVorschauVorgangsListe liste;
    int gesperrt = 0;
    for (int i = 0; i < ids.size(); ++i) {
        const int id = ids[i];
        if (id <= 0)
            continue;
        bool schreibgeschuetzt = false;
        if (haupt) {
            // 0 means the record was free and is now locked for this run, so its id goes to the
            // guard. With any other result the lock belongs to someone else and must not be
            // released here.
            if (haupt->DatenSatzInBearbeitung(t, a.VorgangsKopfTabelle, id, false, false) == 0)
                sperren.ids << id;
            else {
                ++gesperrt;
                schreibgeschuetzt = true;
            }
        }
        // A document held elsewhere is previewed read-only but not printed.
        if (!Vorschau && schreibgeschuetzt)
            continue;
        TVorschauVorgaenge v;
        v.ID = id;
        v.Art = a.VorgangsArt;
        v.Bezeichnung = a.Kuerzel;
        v.Nummer = nummern.value(i).toString();
        v.Datum = daten.value(i).toDateTime();
        v.Nachname = namen1.value(i).toString();
        v.Vorname = namen2.value(i).toString();
        v.NamensZusatz = zusatz.value(i).toString();
        v.ZuletztAngezeigteVorlagenID = vorlagen.value(i).toInt();
        v.ZuletztAngezeigteBriefpapierID = briefpapiere.value(i).toInt();
        v.SchreibGeschuetzt = schreibgeschuetzt;
        v.Ausgegeben = ausgegeben.value(i).toInt() != 0;
        liste << v;
    }
    // With three documents selected, three held gives "Alle ...", one held the singular sentence
    // and two held the sentence with the number. A single selected document that is held also gets
    // the singular, because ids.size() is 1. The free ones are still printed afterwards.
    if (!Vorschau && gesperrt > 0) {
        const QString mehrzahl = a.BezeichnungMehrzahl;
        // The article of the kind's name: "Eine Mahnung", "Ein Angebot".
        static const bool weiblich[] = {false, false, false, true, true, true, false, true, true};
        // The bounds match the nine entries of weiblich, kinds 0 to 8; a kind outside them gets
        // "Ein" instead of reading past the table.
        const bool eine = a.VorgangsArt >= 0 && a.VorgangsArt < 9 && weiblich[a.VorgangsArt];
        // And its pronoun: "weil sie" (invoice), "weil er" (order, delivery note), "weil es" (quote; the
        // dunning and letter lists write it too).
        const QString pronomen = a.VorgangsArt == 0 || a.VorgangsArt == 5 || a.VorgangsArt == 6 ? QStringLiteral("es")
                                 : eine                                   ? QStringLiteral("sie")
                                                                          : QStringLiteral("er");
        if (liste.isEmpty() && ids.size() > 1)
            MeldungHinweis(QStringLiteral("Alle %1 können nicht gedruckt werden, weil sie von von anderen Benutzern bearbeitet werden.")
                               .arg(mehrzahl));
        else if (gesperrt == 1)
            MeldungHinweis(QStringLiteral("%1 %2 kann nicht gedruckt werden, weil %3 von einem anderen Benutzer bearbeitet wird.")
                               .arg(eine ? QStringLiteral("Eine") : QStringLiteral("Ein"), a.Bezeichnung, pronomen));
        else
            MeldungHinweis(QStringLiteral("%1 %2 können nicht gedruckt werden, weil sie von anderen Benutzern bearbeitet werden.")
                               .arg(gesperrt)
                               .arg(mehrzahl));
    }
    if (liste.isEmpty()) {
        // The transaction was started above for the lock checks. AusgabeListeAusgeben, which
        // otherwise ends it, is not reached on this path.
        t->rollback();
        return;
    }
    // The locks taken here go with the guard on every path.
    AusgabeListeAusgeben(Vorschau, liste, false, Proforma < 0 ? m_dm.proformaMode() : Proforma);
}

// Takes back the LOCKED mark that a successful print sets. It collects the marked documents, tries
// to lock each and hands them all to VorgaengeEntsperren; the caller supplies the message texts
// for its kind.
void DocumentListFrame::SperrungAufheben(const EntsperrTexte &Texte)
{
    if (!recht("Entsperren")) {
        MeldungFehlendeRechte();
        return;
    }
    const documents::DocumentKindTraits &a = m_dm.art();
    const QVector<int> ids = selectedIds();
    if (recordCount() == 0 || ids.isEmpty())
        return;
    TFO_HauptdatenModulDM *hdm = TFO_HauptdatenModulDM::instance();
    grid::GridView *v = view();
    const int oben = v->topRowIndex(), fokus = v->focusedRowIndex();
    TEntsperrungsListe liste;
    int anderswo = 0;
    // Refers to liste instead of copying it, so entries added later are covered. It must be
    // declared after liste: locals are destroyed in reverse order, and the destructor still reads
    // the list.
    struct Freigabe
    {
        TEntsperrungsListe &l;
        TFO_HauptdatenModulDM *dm;
        QString tabelle;
        ~Freigabe()
        {
            for (const TEntsperrung &e : std::as_const(l))
                if (e.DatensatzSperreLoeschen && dm)
                    dm->LoescheSperrDatensatz(tabelle, e.VorgangsID);
        }
    } freigabe{liste, hdm, a.VorgangsKopfTabelle};
    for (int id : ids) {
        // The mark is read from the database and not from the grid, so a change made since the
        // list was loaded counts. Documents whose LOCKED is not -1 are skipped without a message.
        db::FbQuery q(m_dm.connection(), nullptr);
        q.sql() << QStringLiteral("select LOCKED from %1 where (ID = :ID)").arg(a.VorgangsKopfTabelle);
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        if (q.eof() || q.fieldByIndex(0).asInteger() != -1)
            continue;
        TEntsperrung e;
        e.VorgangsArt = a.VorgangsArt;
        e.VorgangsID = id;
        // Documents held elsewhere stay in the list, marked as such. The two flags are opposites,
        // because only a lock taken here may be deleted by the guard.
        const bool belegt = !hdm || hdm->DatenSatzInBearbeitung(nullptr, a.VorgangsKopfTabelle, id, false, false) != 0;
        e.DatensatzGesperrt = belegt;
        e.DatensatzSperreLoeschen = !belegt;
        anderswo += belegt ? 1 : 0;
        liste.append(e);
    }
    if (liste.isEmpty()) {
        MeldungHinweis(Texte.keine);
        return;
    }
    // One document that is held elsewhere leaves nothing to do, so its own message ends the
    // action. With several documents the run goes on and the held ones are reported afterwards.
    if (liste.size() == 1 && anderswo == 1) {
        MeldungDatensatzGesperrt(Texte.gehalten, a.VorgangsKopfTabelle, liste.first().VorgangsID, false);
        return;
    }
    // Any result other than 1 leaves without a message or refresh; the guard still gives back the
    // locks.
    if (processing::VorgaengeEntsperren(nullptr, liste) != 1)
        return;
    if (anderswo == 1)
        MeldungHinweis(Texte.einer);
    else if (anderswo > 1)
        MeldungHinweis(QString(Texte.mehrere).arg(anderswo));
    FrameAktualisieren(3, 0);
    v->setTopRowIndex(oben);
    v->setFocusedRowIndex(std::min(fokus, v->rowCount() - 1));
    FokusAufDasGridSetzen();
}

void DocumentListFrame::VorgangshistorieAnzeigen()
{
    if (const int id = focusedId(); id > 0)
        processing::VorgangsHistorieAnzeigen(m_dm.art().VorgangsArt, id);
}

// Runs the payment editor for the focused document under its record lock and in the page's
// transaction. Only a result of 0 commits; every other way out is cleaned up by the destructor of
// ende. Without an installed hook the action does nothing.
void DocumentListFrame::ZahlungenDesVorgangsVerwalten(const QString &GehaltenMeldung)
{
    const auto &verwalten = documents::paymentEditorHooks().ZahlungenZuVorgangVerwalten;
    const std::int32_t id = focusedId();
    if (!verwalten || id <= 0)
        return;
    const documents::DocumentKindTraits &a = m_dm.art();
    db::FbTransaction *t = m_dm.IB_TransactionVorgangsUmwandlung();
    if (!t->isActive())
        t->start();
    // Rolls back before deleting the lock, so nobody gets the document while changes are pending.
    // The isActive test keeps a rollback from following a commit.
    struct Ende
    {
        db::FbTransaction *t;
        QString tabelle;
        int id;
        bool gesperrt = false;
        ~Ende()
        {
            if (t->isActive())
                t->rollback();
            if (gesperrt && TFO_HauptdatenModulDM::instance())
                TFO_HauptdatenModulDM::instance()->LoescheSperrDatensatz(tabelle, id);
        }
    } ende{t, a.VorgangsKopfTabelle, id};
    TFO_HauptdatenModulDM *haupt = TFO_HauptdatenModulDM::instance();
    if (!haupt || haupt->DatenSatzInBearbeitung(t, a.VorgangsKopfTabelle, id, false, false) != 0) {
        MeldungHinweis(GehaltenMeldung);
        return;
    }
    // Set only once the lock is ours. On the refused path above the lock belongs to another user
    // and has to stay.
    ende.gesperrt = true;
    FrameAktivieren(false);
    // Declared after ende and therefore destroyed first: the page is enabled again before the
    // transaction and the lock go, also when verwalten throws.
    struct Wieder
    {
        DocumentListFrame *f;
        ~Wieder() { f->FrameAktivieren(true); }
    } wieder{this};
    if (verwalten(t, id, a.VorgangsArt) == 0)
        t->commit();
}

// Common last step of preview and print. With SperrenFreigeben the locks of the listed documents
// are released here; Ausgeben passes false because its own guard holds them. Once past the check
// for an empty list, every path ends the transaction.
void DocumentListFrame::AusgabeListeAusgeben(bool Vorschau, TVorschauVorgangsListe &Liste, bool SperrenFreigeben, int Proforma)
{
    const documents::DocumentKindTraits &a = m_dm.art();
    db::FbTransaction *t = m_dm.IB_TransactionVorgangsUmwandlung();
    GedruckteSperren sperren{a.VorgangsKopfTabelle, {}};
    // Write-protected entries are left out, since their locks belong to someone else.
    if (SperrenFreigeben)
        for (const TVorschauVorgaenge &v : std::as_const(Liste))
            if (!v.SchreibGeschuetzt)
                sperren.ids << v.ID;
    if (Liste.isEmpty())
        return;
    if (!t->isActive())
        t->start();
    FrameAktivieren(false);
    struct Wieder
    {
        DocumentListFrame *f;
        ~Wieder() { f->FrameAktivieren(true); }
    } wieder{this};
    if (Vorschau) {
        // Ended before the preview opens, so the page's transaction does not stay open for as long
        // as the user looks at it.
        t->rollback();
        if (const auto &vorschau = outputHooks().VorgangsVorschauAnzeigen)
            vorschau(Liste.first().Art, Liste.first().ID, false, Liste);
        FrameAktualisieren(4, 0);
        return;
    }
    const auto &ausgeben = outputHooks().AusgewaehlteVorgaengeAusgeben;
    if (!ausgeben) {
        t->rollback();
        return;
    }
    // The listed documents' own table: a page may print documents of another kind.
    const documents::DocumentKindTraits *gelistet = documents::VorgangsArtTraits(Liste.first().Art);
    const QString tabelle = gelistet ? gelistet->VorgangsKopfTabelle : a.VorgangsKopfTabelle;
    // Called back for a document of the run. The update uses the print's own transaction, so it is
    // committed or dropped together with the run. tabelle and t are captured by value, because
    // ausgeben receives the function as an argument.
    const auto nachAusgabe = [t, tabelle](documents::TVorgangsArt, std::int32_t id, std::int32_t briefpapier, std::int32_t vorlage,
                                          bool erfolgt, bool proforma) {
        if (id <= 0)
            return;
        // Printing locks the document; a pro-forma print keeps only the template it used.
        const bool sperren = erfolgt && !proforma;
        // The table name cannot be a bound parameter, so it goes in by arg. A successful normal
        // print adds "LOCKED = -1"; a pro-forma or failed one writes only layout and template.
        db::FbQuery q(t->connection(), t);
        q.sql() << QStringLiteral("update %1 set LASTPRINTLAYOUTID = :LAYOUT, LASTPRINTTEMPLATEID = :TEMPLATE%2 where ID = :ID")
                       .arg(tabelle, sperren ? QStringLiteral(", LOCKED = -1") : QString());
        q.param(QStringLiteral("LAYOUT")).setValue(briefpapier);
        q.param(QStringLiteral("TEMPLATE")).setValue(vorlage);
        q.param(QStringLiteral("ID")).setValue(id);
        q.execute();
    };
    int ergebnis = 255;
    try {
        ergebnis = ausgeben(t, Liste, eaaDirektdruck, Proforma, nachAusgabe);
    } catch (...) {
        if (t->isActive())
            t->rollback();
        throw;
    }
    // Only 0 commits. After any other result the LOCKED marks and template ids written by
    // nachAusgabe are dropped together.
    if (ergebnis == 0)
        t->commit();
    else if (t->isActive())
        t->rollback();
    FrameAktualisieren(4, 0);
}

} // namespace ferolt::documenteditors
