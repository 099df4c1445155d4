// The invoice page's actions that change invoices beyond editing: cancellation and its undo,
// deletion, payments and dunning.

#include "uFR_Rechnungen01.h"
#include "uFO_RechnungStornierenAnzeigen01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungenLoeschen.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungsEingaenge.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "documents/editors/DocumentDeleteRule.h"
#include "documents/editors/DocumentPaymentActions.h"
#include "documents/editors/PaymentEditorHooks.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/DocumentServices.h"
#include "documents/model/uUN_RechenFunktionen.h"
#include "documents/model/uUN_RechnungsAbfragen.h"
#include "documents/processing/uUN_VorgangsHistorie.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QApplication>
#include <QDateTime>

#include <algorithm>

namespace ferolt::invoices {

namespace {

// The locking, the release and the messages must name the same table, so rechnungSperren takes it
// from here for both halves: a lock set under one name would not be found by a release under
// another.
const QString RechnungsTabelle = QStringLiteral("MOV_INVOICES");
const QString StatusFehler = QStringLiteral("Beim Ändern des Zahlungsstatus ist ein Fehler aufgetreten.");

// Denies by default: when no service for the test has been installed, the answer is false just as
// for a right that is not granted. Callers show MeldungFehlendeRechte and leave before touching
// any data.
bool rechnungsRecht(const char *r)
{
    const GridAktionsDienste &d = gridAktionsDienste();
    return d.rechtErteilt && d.rechtErteilt(QString::fromLatin1(r));
}

TFO_HauptdatenModulDM *hdm() { return TFO_HauptdatenModulDM::instance(); }

// The invoice locked for this user without messages; the lock goes with the scope. False when
// another user holds it.
bool rechnungSperren(db::FbTransaction *t, std::int32_t id, db::RecordLockScope &sperre)
{
    // Without the main data module nothing can be locked, so that counts as held and the caller
    // passes the invoice over. Any result but 0 means that this user did not get the lock.
    if (!hdm() || hdm()->DatenSatzInBearbeitung(t, RechnungsTabelle, id, false, false) != 0)
        return false;
    // The release is registered only after the lock was obtained, so a failed attempt never
    // removes another user's lock record. The ID is captured by value because the function has
    // returned by the time the scope ends, and the module is asked for again because it may be
    // gone by then.
    sperre.hold([id] {
        if (hdm())
            hdm()->LoescheSperrDatensatz(RechnungsTabelle, id);
    });
    return true;
}

// The active state of a transaction for one action: whatever it left open is rolled back.
struct Abschluss
{
    // Must outlive each use of the transaction in the action, so it is declared right after the
    // transaction is fetched. After a commit the transaction is no longer active and the
    // destructor does nothing; after an early return or an exception it discards what was not
    // committed.
    db::FbTransaction *t;
    bool an = true;
    ~Abschluss()
    {
        if (an && t->isActive())
            t->rollback();
    }
};

// Runs one statement that must contain the parameter :ID. It neither starts nor commits: the
// caller needs an active transaction and decides when the change becomes final.
void bindAusfuehren(db::FbTransaction *t, const QString &sql, std::int32_t id)
{
    db::FbQuery q(t->connection(), t);
    q.sql() << sql;
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execute();
}

// Takes no transaction, so the entry is not part of the caller's work and a later rollback there
// would not remove it. Call it only after the commit. Kind 3 is the invoice, as in the payment and
// dunning calls below.
void historie(std::int32_t id, const QString &nummer, TEintragsTypVorgangsHistorie typ)
{
    processing::TVorgangshistorieEintrag e;
    e.VorgangsArt = 3;
    e.VorgangsID = id;
    e.VorgangsNummer = nummer;
    e.EintragsTyp = typ;
    processing::VorgangshistorieEintragSchreiben(e);
}

// With gefunden false the other fields keep their defaults: an empty number, state 0, total 0 and
// condition 0. Test it before deciding anything from the amounts.
struct RechnungsZeile
{
    bool gefunden = false;
    QString nummer;
    int zahlungsStatus = 0;
    double brutto = 0;
    std::int32_t kondition = 0;
};

// Reads inside the given transaction, so it also sees changes made there that are not committed
// yet. The fields are fetched by position, so a change to the select list must be matched in the
// indexes 0 to 3 below.
RechnungsZeile rechnungLesen(db::FbTransaction *t, std::int32_t id)
{
    RechnungsZeile z;
    db::FbQuery q(t->connection(), t);
    q.sql() << QStringLiteral("select INVOICENO, PAYMENT_STATE, TOTALGROSS_REDUCED_LC, PAYMENT_CONDITIONID from MOV_INVOICES "
                              "where (ID = :ID)");
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    if (q.eof())
        return z;
    z.gefunden = true;
    z.nummer = q.fieldByIndex(0).asString();
    z.zahlungsStatus = q.fieldByIndex(1).asInteger();
    z.brutto = q.fieldByIndex(2).asDouble();
    z.kondition = q.fieldByIndex(3).asInteger();
    return z;
}

// False when the lookup lists are not loaded or no condition is chosen (ID 0 or less); the undo of
// a cancellation then asks for no payment.
bool giltAlsBezahlt(std::int32_t kondition)
{
    lookups::LookupLists *l = lookups::LookupLists::current();
    return l && kondition > 0 && l->ksdZahlungskonditionen.KonditionZuID(kondition).zknGiltAlsBezahlt;
}

} // namespace

// Type 3 puts the scroll position and the focus back after the refresh, by row index and not by
// ID. The order matters, as the refresh may change the number of rows: with focus 9 and 8 rows
// left, the focus goes to row 7. In an empty grid it becomes -1, no row.
void TFR_Rechnungen01::nachAenderung(int Aktualisierungsart, int ID, int oben, int fokus)
{
    FrameAktualisieren(Aktualisierungsart, ID);
    if (Aktualisierungsart == 3) {
        view()->setTopRowIndex(oben);
        view()->setFocusedRowIndex(std::min(fokus, view()->rowCount() - 1));
    }
    FokusAufDasGridSetzen();
    stornoAktionenAktualisieren();
}

// Only describes the cancellation; the loop over the selection, the dialog, the locks and the
// messages are run by documentCancellationRun from the values set here. The scroll position and
// focus are taken before it starts, and the page is refreshed only when it returns true.
void TFR_Rechnungen01::Stornieren()
{
    if (!rechnungsRecht("xRechnungen_Stornieren")) {
        MeldungFehlendeRechte();
        return;
    }
    const int oben = view()->topRowIndex(), fokus = view()->focusedRowIndex();
    documenteditors::DocumentCancellationRun lauf;
    lauf.traits = &RechnungStornierenMerkmale();
    lauf.makeDialog = [](bool s, const QString &g) { return std::make_unique<TFO_RechnungStornierenAnzeigen01>(s, g, QApplication::activeWindow()); };
    lauf.numberField = QStringLiteral("INVOICENO");
    lauf.question = QStringLiteral("Beim Stornieren einer Rechnung werden bereits erfasste Zahlungen gelöscht. Möchten Sie die "
                                   "Stornierung wirklich fortsetzen?");
    // An invoice with a credit note is not cancelled.
    lauf.alsoRequired = {{QStringLiteral("PROCESS_STATE_CREDITS"), 3}};
    lauf.heldMessage = QStringLiteral("Diese Rechnung kann nicht storniert werden, da sie derzeit von einem anderen Benutzer bearbeitet wird.");
    lauf.oneConflict = QStringLiteral("Eine Rechnung konnte aufgrund von einem Sperrkonflikt nicht storniert werden.");
    lauf.manyConflicts = QStringLiteral("%1 Rechnungen konnten aufgrund von Sperrkonflikten nicht storniert werden.");
    lauf.oneStepLock = QStringLiteral("Eine Rechnung konnte aufgrund von einer Sperrung der dazugehörigen Zahlung nicht storniert werden.");
    lauf.manyStepLocks = QStringLiteral("%1 Rechnungen konnten aufgrund von Sperrungen der dazugehörigen Zahlungen nicht storniert werden.");
    lauf.stepError = StatusFehler;
    lauf.stepSavepoint = QStringLiteral("RechnungStornierenZahlungen");
    // Cancelling and removing the payments go in one transaction: a cancelled invoice never
    // keeps payments, and one whose payments cannot go is not cancelled.
    lauf.afterCancelled = [](db::FbTransaction *t, std::int32_t id) {
        // The run receives just the result code. The ID of the held payment is dropped, since the
        // texts above report held payments by number of invoices and name none.
        std::int32_t gesperrteZahlung = 0;
        return payments::ZahlungenZuVorgangLoeschen(t, id, 3, true, gesperrteZahlung, false);
    };
    if (documenteditors::documentCancellationRun(*this, lauf))
        nachAenderung(3, 0, oben, fokus);
}

void TFR_Rechnungen01::StornierungAufheben()
{
    if (!rechnungsRecht("xRechnungen_Bearbeiten")) {
        MeldungFehlendeRechte();
        return;
    }
    // IDs and states are read once and paired by index. The grid is therefore refreshed only after
    // the loop, or a state could be matched to the wrong invoice.
    const QVector<int> ids = selectedIds();
    const QVariantList status = selectedValues(QStringLiteral("INVOICE_STATE"));
    db::FbTransaction *t = dm().IB_TransactionVorgangsUmwandlung();
    Abschluss abschluss{t};
    int sperrKonflikte = 0;
    for (int i = 0; i < ids.size(); ++i) {
        const std::int32_t id = ids[i];
        // State 1 is the cancelled invoice, which the update below sets back to 0. Other rows of a
        // mixed selection are passed over silently.
        if (id <= 0 || status.value(i).toInt() != 1)
            continue;
        // Each commit ends the transaction, so the next invoice starts a new one. After a skipped
        // invoice it is still active and is used further.
        if (!t->isActive())
            t->start();
        if (!documents::RechnungsStornierungAufhebenMoeglich(t, id)) {
            MeldungHinweis(QStringLiteral("Die Stornierung der Rechnung kann nicht rückgängig gemacht werden, da die Rechnung mit Vorgängen "
                                          "verknüpft ist, zu denen wieder eine Rechnung erstellt wurde."));
            continue;
        }
        {
            // Held elsewhere: counted and passed over before anything is recorded for it.
            db::RecordLockScope probe;
            if (!rechnungSperren(nullptr, id, probe)) {
                ++sperrKonflikte;
                continue;
            }
        }
        // Read again from the database rather than from the grid, whose values may be stale. A row
        // deleted in the meantime is skipped.
        const RechnungsZeile z = rechnungLesen(t, id);
        if (!z.gefunden)
            continue;
        const double brutto = documents::KaufmaennischRunden(-2, z.brutto);
        // Such a condition means the invoice counts as paid, so a payment must stand behind it
        // again. A total that rounds to 0 needs none: with 119.00 the user is asked for a payment,
        // with 0.00 the code goes straight to the update, which sets PAYMENT_STATE 30.
        if (giltAlsBezahlt(z.kondition) && brutto != 0) {
            MeldungHinweis(QStringLiteral("Bei der Rechnung mit der Nummer %1 ist eine Zahlungsart hinterlegt, die als vollständig bezahlt "
                                          "gilt. Wenn Sie die Stornierung aufheben möchten, dann legen Sie mindestens eine Zahlung für "
                                          "diese Rechnung an.")
                               .arg(z.nummer));
            // The payment is committed with the undo below; any other result ends the whole run.
            if (ZahlungErfassen(true, id, false) != 0)
                return;
        }
        bindAusfuehren(t,
                       brutto != 0 ? QStringLiteral("update MOV_INVOICES set CANCELLED = 0, CANCELLATION_CAUSE = null, INVOICE_STATE = 0 "
                                                    "where (ID = :ID)")
                                   : QStringLiteral("update MOV_INVOICES set CANCELLED = 0, CANCELLATION_CAUSE = null, INVOICE_STATE = 0, "
                                                    "PAYMENT_STATE = 30 where (ID = :ID)"),
                       id);
        // One commit for each invoice: when a later one ends the run, those already done stay
        // done, and only the current one is rolled back by the guard. The history entry follows
        // the commit, so it is written only for an undo that is final.
        t->commit();
        historie(id, z.nummer, etvhAufhebungDerStornierung);
    }
    nachAenderung(3, 0, view()->topRowIndex(), view()->focusedRowIndex());
    if (sperrKonflikte == 1)
        MeldungHinweis(QStringLiteral("Die Stornierung einer Rechnung konnte aufgrund von einem Sperrkonflikt nicht rückgängig gemacht werden."));
    else if (sperrKonflikte > 1)
        MeldungHinweis(QStringLiteral("Die Stornierung von %1 Rechnungen konnte aufgrund von Sperrkonflikten nicht rückgängig gemacht werden.")
                           .arg(sperrKonflikte));
}

// Keeps those of the given IDs that are still selected, not locked (LOCKED is -1 when locked) and
// have credit state 3, the same state that cancelling requires. A missing value reads as 0, which
// is not 3, so an invoice of unknown credit state is not deleted.
QVector<int> TFR_Rechnungen01::deletableIds(const QVector<int> &Ids)
{
    const QVector<int> alle = selectedIds();
    const QVariantList gesperrt = selectedValues(QStringLiteral("LOCKED")),
                       gutschriften = selectedValues(QStringLiteral("PROCESS_STATE_CREDITS"));
    QVector<int> ids;
    for (int i = 0; i < alle.size(); ++i)
        if (Ids.contains(alle[i]) && gesperrt.value(i).toInt() != -1 && gutschriften.value(i).toInt() == 3)
            ids << alle[i];
    return ids;
}

// Clears what the previous run collected, so it has to come before the first row is deleted. Ids
// must not be empty, because the smallest entry is dereferenced. The gap flag set by the question
// is kept for the history entries in afterRowDelete.
bool TFR_Rechnungen01::deleteConfirmed(const QVector<int> &Ids)
{
    m_zahlungsSperren = 0;
    m_zahlungGehalten.clear();
    m_gesperrteZahlung = 0;
    m_gesperrteNummer.clear();
    const int niedrigste = *std::min_element(Ids.begin(), Ids.end());
    return documenteditors::LoeschFrageMitLueckenWarnung(dm().art(), Ids, documents::AnzahlSpaetererRechnungen(nullptr, niedrigste, {}),
                                                         m_lueckenGewarnt);
}

// The number is read first because afterRowDelete needs it when the row is already gone. The
// payments are removed in the same transaction as the invoice, and any result but 0 keeps the
// invoice. Only 254, a payment held by another user, is remembered for the closing message and for
// keptRowReported.
bool TFR_Rechnungen01::beforeRowDelete(db::FbTransaction *Transaktion, int ID)
{
    m_nummer = rechnungLesen(Transaktion, ID).nummer;
    std::int32_t gesperrt = 0;
    const std::uint8_t r = payments::ZahlungenZuVorgangLoeschen(Transaktion, ID, 3, false, gesperrt, false);
    if (r == 254) {
        m_zahlungGehalten.insert(ID);
        ++m_zahlungsSperren;
        // Overwritten by each held invoice, so after two of them only the last is known. That is
        // enough, since afterDeleteRun uses the ID and number only when the count is exactly 1.
        m_gesperrteZahlung = gesperrt;
        m_gesperrteNummer = m_nummer;
    }
    return r == 0;
}

// Uses the number stored by beforeRowDelete for this same row, so the two calls must alternate row
// by row. The entry is written with the delete's own transaction.
void TFR_Rechnungen01::afterRowDelete(db::FbTransaction *Transaktion, int ID)
{
    documenteditors::LoeschHistorieSchreiben(Transaktion, 3, ID, m_nummer, m_lueckenGewarnt);
}

void TFR_Rechnungen01::afterDeleteRun()
{
    if (m_zahlungsSperren == 1)
        MeldungDatensatzGesperrt(QStringLiteral("Eine oder mehrere Zahlungen, mit denen die %1 Nr. %2 bezahlt wurde, sind durch einen "
                                                "anderen Benutzer gesperrt.\n\r\n\rAus diesem Grund kann keine Löschung durchgeführt werden!")
                                     .arg(QStringLiteral("Rechnung"), m_gesperrteNummer),
                                 QStringLiteral("MOV_PAYMENTS"), m_gesperrteZahlung, false);
    else if (m_zahlungsSperren > 1)
        MeldungHinweis(QStringLiteral("In der aktuellen Auswahl sind einige Rechnungen enthalten, deren Zahlungen durch andere Benutzer "
                                      "gesperrt sind.\n\r\n\rAus diesem Grund kann keine Löschung dieser Rechnungen durchgeführt werden!"));
    // Only the count is reset. The set of kept IDs stays filled until the next deleteConfirmed, so
    // keptRowReported can still answer after the run.
    m_zahlungsSperren = 0;
    stornoAktionenAktualisieren();
}

void TFR_Rechnungen01::ZahlungenVerwalten() { m_zahlungen->ZahlungenVerwalten(); }

// The result codes pass through unchanged. StornierungAufheben relies on this: it calls with
// Festschreiben false, continues only on 0 and then commits the payment together with its own
// update.
std::uint8_t TFR_Rechnungen01::ZahlungErfassen(bool Vollstaendig, std::int32_t RechnungsID, bool Festschreiben)
{
    return m_zahlungen->ZahlungErfassen(Vollstaendig, RechnungsID, Festschreiben);
}

void TFR_Rechnungen01::AufOffenSetzen() { m_zahlungen->AufOffenSetzen(); }

// Hands the selected invoices to the installed dunning entry and then outputs the letters it made.
// Without that entry the action does nothing, not even a message about rights.
void TFR_Rechnungen01::RechnungenAnmahnen()
{
    const auto &mahnen = documents::paymentEditorHooks().MahnungNeu;
    if (!mahnen)
        return;
    if (!rechnungsRecht("xMahnungen_Neu")) {
        MeldungFehlendeRechte();
        return;
    }
    documents::TVorgangsEintraege rechnungen;
    for (int id : selectedIds())
        if (id > 0) {
            documents::TVorgangsEintrag e;
            e.VorgangsID = id;
            e.VorgangsArt = 3;
            rechnungen << e;
        }
    if (rechnungen.isEmpty())
        return;
    // Both are filled by the dunning call. The option starts as not printing, so nothing is output
    // unless the call chooses otherwise.
    QList<std::int32_t> erstellt;
    TVorgangsDruckOptionen option = vdoNichtDrucken;
    // The page is inactive while the dunning call runs. It has to be activated again on both ways
    // out, which is why an exception is caught, the page enabled and the exception passed on.
    FrameAktivieren(false);
    int n = -2;
    try {
        n = mahnen(nullptr, rechnungen, erstellt, option);
    } catch (...) {
        FrameAktivieren(true);
        throw;
    }
    FrameAktivieren(true);
    if (n > 0 && option != vdoNichtDrucken)
        MahnungenAusgeben(erstellt, option);
}

std::uint8_t TFR_Rechnungen01::MahnungenAusgeben(const QList<std::int32_t> &Mahnungen, TVorgangsDruckOptionen Option)
{
    if (Mahnungen.isEmpty())
        return 254;
    // Kind 5 is the dunning letter. Its short name comes from the kind's traits, with a fixed one
    // as fallback when there are none.
    const documents::DocumentKindTraits *mahnung = documents::VorgangsArtTraits(5);
    TVorschauVorgangsListe liste;
    db::FbQuery q(dm().connection(), nullptr);
    q.sql() << QStringLiteral("select NAME1, NAME3, DUNNINGNO, NAME2 from MOV_DUNNINGS where (ID = :ID)");
    for (std::int32_t id : Mahnungen) {
        TVorschauVorgaenge v;
        v.Art = 5;
        v.Bezeichnung = mahnung ? mahnung->Kuerzel : QStringLiteral("MA");
        v.SchreibGeschuetzt = false;
        v.Datum = QDateTime::currentDateTime();
        v.ID = id;
        // One query serves all letters: it is closed before the next ID is bound and then opened
        // again.
        q.close();
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        if (!q.eof()) {
            // The indexes follow the select list, where NAME3 stands before the number and NAME2
            // comes last: 1 is the name addition, 2 the number and 3 the first name. A letter that
            // is not found still enters the list, with its ID but without name and number.
            v.Nachname = q.fieldByIndex(0).asString();
            v.NamensZusatz = q.fieldByIndex(1).asString();
            v.Nummer = q.fieldByIndex(2).asString();
            v.Vorname = q.fieldByIndex(3).asString();
        }
        liste << v;
    }
    q.close();
    // The output event marks the letters (MOV_DUNNINGS), never an invoice.
    AusgabeListeAusgeben(Option == vdoSeitenvorschau, liste, false);
    return 255;
}

// Works through the selection with one lock and one commit for each invoice, so a held invoice or
// a cancelled run leaves the others as they were set. Held invoices are counted and reported once
// at the end.
void TFR_Rechnungen01::MahnoptionSetzen(bool Mahnen)
{
    if (!rechnungsRecht("xRechnungen_Bearbeiten")) {
        MeldungFehlendeRechte();
        return;
    }
    const QVector<int> ids = selectedIds();
    const QVariantList zahlung = selectedValues(QStringLiteral("PAYMENT_STATE"));
    const int n = int(ids.size());
    if (n == 0)
        return;
    db::FbTransaction *t = dm().IB_TransactionVorgangsUmwandlung();
    Abschluss abschluss{t};
    const bool fortschritt = n >= 2;
    if (fortschritt)
        FortschrittsAnzeigeStarten(QStringLiteral("Mahnoption für Rechnungen setzen"),
                                   QStringLiteral("Mahnoption %1 von %2 wird gesetzt...").arg(1).arg(n), false, n, true);
    // Ends the progress display on every way out, including an exception. It is declared after the
    // transaction guard and therefore destroyed first, so the display is gone before an open
    // transaction is rolled back.
    struct Ende
    {
        bool an;
        ~Ende()
        {
            if (an)
                FortschrittsAnzeigeBeenden();
        }
    } ende{fortschritt};
    int gehalten = 0;
    for (int i = 0; i < n; ++i) {
        const int status = zahlung.value(i).toInt();
        // Dunning is switched off only for open and partly paid invoices.
        if (ids[i] > 0 && (Mahnen || status == 10 || status == 20)) {
            if (!t->isActive())
                t->start();
            // Lives until the end of this block and thus past the commit or rollback, so no other
            // user can take the invoice between the update and its commit.
            db::RecordLockScope sperre;
            if (!rechnungSperren(t, ids[i], sperre)) {
                ++gehalten;
                t->rollback();
            } else {
                // The column holds the opposite of the parameter: Mahnen true writes 0, false
                // writes -1. Only these two constants are put into the text; the ID is bound as a
                // parameter.
                bindAusfuehren(t, QStringLiteral("update MOV_INVOICES set DUNNING_INACTIVE = %1 where (ID = :ID)").arg(Mahnen ? 0 : -1),
                               ids[i]);
                t->commit();
            }
        }
        if (fortschritt) {
            // The text already names the next invoice while the bar shows the finished ones. With
            // n = 3, the first turn gives 2 of 3 at position 1, and the last is held at 3 of 3 at
            // position 3.
            FortschrittsAnzeigeAktualisieren(QStringLiteral("Mahnoption %1 von %2 wird gesetzt...").arg(std::min(i + 2, n)).arg(n), true,
                                             i + 1);
            // Tested after the commit, so cancelling stops between two invoices and never halfway
            // through one.
            if (FortschrittAbgebrochen)
                break;
        }
    }
    if (gehalten == 1)
        MeldungHinweis(QStringLiteral("Die Mahnoption kann für eine Rechnung nicht gesetzt werden, weil die Rechnung von einem anderen "
                                      "Benutzer bearbeitet wird."));
    else if (gehalten > 1)
        MeldungHinweis(QStringLiteral("Die Mahnoption kann für %1 Rechnungen nicht gesetzt werden, weil die Rechnungen von einem anderen "
                                      "Benutzer bearbeitet werden.")
                           .arg(gehalten));
}

} // namespace ferolt::invoices
