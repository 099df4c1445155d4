// The document history: the writer, the unlock dialog, the linked-documents dialog and the
// history dialog with its list.

#include "ProcessingFixture.h"

#include "documents/processing/uFO_AuswahlVerknuepfteVorgaengeAnzeigen01.h"
#include "documents/processing/uFO_VorgangEntsperrenAnzeigen01.h"
#include "documents/processing/uFO_VorgangsHistorieAnzeigen01.h"
#include "documents/processing/uFR_VorgangsHistorie01.h"
#include "documents/processing/uUN_VorgangsHistorie.h"
#include "OwnTransactionRead.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_EventRegistrierung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Fehlerprotokoll.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"
#include "01_Stammdaten/01_Kontaktverwaltung/PickerWindowParts.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/BalloonHint.h"
#include "ui/grids/ListTitleBar.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QFile>
#include <QLabel>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>

using namespace ferolt::processing;

namespace {

// Drives the history writer and three dialogs against a Firebird test database, checking both what
// the user sees and what ends up committed. Each test goes through the same path: set up rows,
// call the entry procedure, act on the open dialog through modal(), then compare the returned
// code, the list and the tables. The derived fixtures add their own rows and helpers to the
// signed-in user set up here, whom every test reaches through Global(). Two views of the data are
// kept apart throughout: the caller's transaction trans, and short transactions of their own that
// see committed rows only.
class History : public ProcessingTest
{
protected:
    // The base fixture must be up first, because sql() needs its database. User 7 then exists
    // twice, as a row in BAS_USERS and as the signed-in object, and both carry the same names,
    // which the tests compare with the stored history as literals.
    void SetUp() override
    {
        ProcessingTest::SetUp();
        sql("insert into BAS_USERS (ID, SALUTATION, TITLE, NAME1, NAME2, USERNAME, USERGROUPID, HIDDEN) "
            "values (7, 'Frau', 'Dr.', 'Huber', 'Anna', 'Huber', -2, 0)");
        auto *b = new TBenutzer;
        b->bnID = 7;
        b->bnAnrede = QStringLiteral("Frau");
        b->bnTitel = QStringLiteral("Dr.");
        b->bnNachName = QStringLiteral("Huber");
        b->bnVorname = QStringLiteral("Anna");
        b->bnRechte = std::make_unique<TBenutzerrechte>();
        // Starts from reset rights, so a derived fixture has to grant each right it needs.
        b->bnRechte->RechteZuruecksetzen();
        Global()->glBenutzer = asService(b);
    }
    // Global() is not part of the fixture, so the user is taken out here; otherwise user 7 would
    // still be signed in after the test.
    void TearDown() override
    {
        Global()->glBenutzer.reset();
        ProcessingTest::TearDown();
    }

    // Rows of the history as committed, read outside the test's transaction.
    QList<QVariantMap> eintraege(const QString &bedingung = QStringLiteral("1 = 1"))
    {
        // A new transaction for each call, so it sees whatever has been committed up to now. An
        // entry still pending in trans does not show up, and the rollback and commit tests rest on
        // that.
        db::FbTransaction t(&dm->IB_ConnectionMain);
        t.start();
        db::FbQuery q(&dm->IB_ConnectionMain, &t);
        // The condition goes into the statement as raw SQL; the default "1 = 1" selects the whole
        // table. Ordering by ID lets the tests address rows by position, rows[0] being the entry
        // with the lowest ID.
        q.sql() << QStringLiteral("select * from MOV_INSTANCES_HISTORY where ") + bedingung + QStringLiteral(" order by ID");
        q.open();
        QList<QVariantMap> rows;
        for (; !q.eof(); q.next()) {
            // Only the columns listed here reach the map. A const QVariantMap answers an unknown
            // key with an invalid QVariant, which reads as 0, empty and null, so a test that
            // checks another column must add it here first or it compares with nothing.
            QVariantMap r;
            for (const char *f : {"INSTANCE_TYPE", "INSTANCEID", "INSTANCENO", "ENTRY_TYPE", "ENTRY_CAUSE", "USERID",
                                  "LOCATION", "INSERTUSER", "INSERTDATE", "EDITUSER", "EDITDATE", "USER_SALUTATION", "USER_TITLE", "USER_NAME1",
                                  "USER_NAME2"})
                r.insert(QString::fromLatin1(f), q.field(QString::fromLatin1(f)).value());
            rows << r;
        }
        t.commit();
        return rows;
    }

    // Fills just the fields the tests vary. An omitted cause stays a null string, the case in
    // which the writer has to store no blob at all.
    static TVorgangshistorieEintrag eintrag(int art, int id, const QString &nr, TEintragsTypVorgangsHistorie typ,
                                            const QString &grund = QString())
    {
        TVorgangshistorieEintrag e;
        e.VorgangsArt = ferolt::documents::TVorgangsArt(art);
        e.VorgangsID = id;
        e.VorgangsNummer = nr;
        e.EintragsTyp = typ;
        e.EintragsGrund = grund;
        return e;
    }
};

// Runs the entry procedure; `handeln` acts on the dialog once it is shown. Whatever is still
// open after a few seconds is rejected, so no test waits for ever.
template <class Dialog, class Call>
auto modal(std::function<void(Dialog &)> handeln, Call aufruf)
{
    // Must outlive the queued lambda, which sets it by reference; the call therefore has to run an
    // event loop before it returns, as a modal dialog does.
    bool gesehen = false;
    // The call below blocks until the dialog closes, so the handler is queued beforehand. A zero
    // timer fires on the first turn of the next event loop, which is the dialog's own, and by then
    // the dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        // A modal widget of another type is left alone: the handler does not run, gesehen stays
        // false, and the timer below has to close the window.
        if (!d)
            return;
        gesehen = true;
        handeln(*d);
    });
    QTimer notbremse;
    // Not a single-shot timer: it fires every five seconds and rejects the modal dialog on top
    // each time, so dialogs stacked on each other are closed one after the other.
    notbremse.setInterval(5000);
    QObject::connect(&notbremse, &QTimer::timeout, [] {
        if (auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            w->reject();
    });
    notbremse.start();
    auto r = aufruf();
    // Without this check a call that never showed the expected dialog would pass unnoticed, since
    // none of the expectations inside the handler would have run.
    EXPECT_TRUE(gesehen);
    return r;
}

// Counts the opening tags in the newest log file. No log, no file yet and an unreadable file all
// give 0. The file may hold entries from earlier work, so callers compare a count taken before
// with one taken after.
int protokollEintraege()
{
    TFehlerProtokoll *log = TFehlerProtokoll::instance();
    if (!log || log->LetzteDatei().isEmpty())
        return 0;
    QFile f(log->LetzteDatei());
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return int(f.readAll().count("<Exception>"));
}

} // namespace

TEST_F(History, AnEntryOnTheMainTransactionOutlivesTheCallersRollbackOneOnTheCallersGoesWithIt)
{
    // Without a transaction argument the writer commits by itself: the rollback of trans below
    // cannot reach this entry, while the next one, written through trans, disappears with it.
    ASSERT_EQ(VorgangshistorieEintragSchreiben(eintrag(3, 4711, QStringLiteral("R-4711"), etvhBearbeitung)), 0);
    ASSERT_EQ(VorgangshistorieEintragSchreiben(eintrag(3, 4711, QStringLiteral("R-4711"), etvhSpeicherung), trans.get()), 0);
    trans->rollback();
    const auto rows = eintraege();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["ENTRY_TYPE"].toInt(), int(etvhBearbeitung));

    // With the caller's transaction committed the entry stays.
    trans->start();
    ASSERT_EQ(VorgangshistorieEintragSchreiben(eintrag(3, 4711, QStringLiteral("R-4711"), etvhSpeicherung), trans.get()), 0);
    // Now both are committed: the first entry from the start of the test and this one, hence two.
    // The entry rolled back in between does not count.
    trans->commit();
    EXPECT_EQ(eintraege().size(), 2);
}

TEST_F(History, TheRowCarriesTheDocumentTheUserAndTheCauseAsGiven)
{
    // A hundred characters is exactly what the number column holds; one more makes the writer
    // fail, as AFailedEntryAnswers254AndLeavesOneExceptionLogEntry shows.
    const QString hundert(100, QLatin1Char('9'));
    // Mixes a bare line feed with a carriage return and line feed on purpose: the text must come
    // back unchanged, with neither form converted into the other.
    const QString dreiZeilen = QStringLiteral("Kunde hat reklamiert\nPreis falsch\r\nneu drucken");
    // One second of slack before the call, and another after the check below, so that a difference
    // in the precision of the stored stamp does not fail the test.
    const QDateTime vorher = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_EQ(VorgangshistorieEintragSchreiben(eintrag(4, 12, hundert, etvhEntsperrung, dreiZeilen)), 0);
    ASSERT_EQ(VorgangshistorieEintragSchreiben(eintrag(7, 3, QStringLiteral("B-3"), etvhAusgabeDruck)), 0);
    const auto rows = eintraege();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["INSTANCE_TYPE"].toInt(), 4);
    EXPECT_EQ(rows[0]["INSTANCEID"].toInt(), 12);
    EXPECT_EQ(rows[0]["INSTANCENO"].toString(), hundert);
    // The literal 1 instead of etvhEntsperrung pins the stored number. Rows already in a database
    // keep their number, so renumbering the enumeration would give them another meaning.
    EXPECT_EQ(rows[0]["ENTRY_TYPE"].toInt(), 1);
    EXPECT_EQ(rows[0]["ENTRY_CAUSE"].toString(), dreiZeilen);
    EXPECT_EQ(rows[0]["USERID"].toInt(), 7);
    EXPECT_EQ(rows[0]["INSERTUSER"].toInt(), 7);
    EXPECT_EQ(rows[0]["EDITUSER"].toInt(), 7);
    // Needed beside the comparison below, because a null reads as 0 through toInt() and would
    // match an installation ID of 0.
    EXPECT_FALSE(rows[0]["LOCATION"].isNull());
    EXPECT_EQ(rows[0]["LOCATION"].toInt(), companycontext::installationId());
    // The list shows when each entry was made: both stamps are the time of writing.
    for (const char *stempel : {"INSERTDATE", "EDITDATE"}) {
        const QDateTime wann = rows[0][QString::fromLatin1(stempel)].toDateTime();
        EXPECT_TRUE(wann >= vorher && wann <= QDateTime::currentDateTime().addSecs(1)) << stempel << " " << wann.toString().toStdString();
    }
    EXPECT_EQ(rows[0]["USER_SALUTATION"].toString(), QStringLiteral("Frau"));
    EXPECT_EQ(rows[0]["USER_TITLE"].toString(), QStringLiteral("Dr."));
    EXPECT_EQ(rows[0]["USER_NAME1"].toString(), QStringLiteral("Huber"));
    EXPECT_EQ(rows[0]["USER_NAME2"].toString(), QStringLiteral("Anna"));
    EXPECT_TRUE(rows[1]["ENTRY_CAUSE"].toString().isEmpty());
    // No cause is stored as none: an empty blob would take a record on a page of its own, one
    // more page that every opening and save writes and waits for.
    EXPECT_TRUE(rows[1]["ENTRY_CAUSE"].isNull());

    // The name stays with the entry when the user goes.
    sql("delete from BAS_USERS where ID = 7");
    const auto danach = eintraege();
    // toInt() answers 0 for a null as well, so this only says that the entry no longer points at
    // user 7. The name survives because it is stored in the entry itself and not looked up through
    // the ID.
    EXPECT_EQ(danach[0]["USERID"].toInt(), 0);
    EXPECT_EQ(danach[0]["USER_NAME1"].toString(), QStringLiteral("Huber"));
}

TEST_F(History, AFailedEntryAnswers254AndLeavesOneExceptionLogEntry)
{
    // The difference matters, not the absolute count: exactly one entry may be added for one
    // failed write, so the error must not be logged a second time further up.
    const int vorher = protokollEintraege();
    // One character more than the column holds.
    EXPECT_EQ(VorgangshistorieEintragSchreiben(eintrag(3, 1, QString(101, QLatin1Char('1')), etvhBearbeitung)), 254);
    EXPECT_EQ(protokollEintraege(), vorher + 1);
    EXPECT_TRUE(eintraege().isEmpty());
    // The writer is usable again at once.
    EXPECT_EQ(VorgangshistorieEintragSchreiben(eintrag(3, 1, QStringLiteral("R1"), etvhBearbeitung)), 0);
}

TEST_F(History, EveryEntryTypeHasItsLabel)
{
    EXPECT_EQ(EintragsTypBezeichnung(etvhKeineAngabe), QStringLiteral("(keine Angabe)"));
    EXPECT_EQ(EintragsTypBezeichnung(etvhEntsperrung), QStringLiteral("Entsperrung"));
    EXPECT_EQ(EintragsTypBezeichnung(etvhWarnungNummernkreisLuecken), QStringLiteral("Warnung - Vorgangsnummer"));
    EXPECT_EQ(EintragsTypBezeichnung(etvhSammelVorgangAus), QStringLiteral("Sammel-Vorgang aus"));
    // A number without an entry type gives an empty label and does not throw, so a list can still
    // show a row with an unknown type.
    EXPECT_TRUE(EintragsTypBezeichnung(27).isEmpty());
}

namespace {
class Unlock : public History
{
protected:
    // LOCKED holds -1 for locked and 0 for unlocked; invoices start out locked. The number is put
    // into the statement between apostrophes, so it must not contain one itself.
    void rechnung(int id, const QString &nr, int gesperrt = -1)
    {
        sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, LOCKED) values (%1, '%2', %3)").arg(id).arg(nr).arg(gesperrt));
    }
    // Reads in a transaction of its own and so gives the committed state. In the tests that work
    // in trans it keeps answering -1 until the caller commits, while wert() already sees 0.
    int gesperrt(int id)
    {
        return eintragWert(QStringLiteral("select LOCKED from MOV_INVOICES where ID = %1").arg(id)).toInt();
    }
    QVariant eintragWert(const QString &select)
    {
        return wertInEigenerTransaktion(&dm->IB_ConnectionMain, select);
    }
    // Each pair is an invoice ID and whether somebody is editing that invoice at the moment. Only
    // type, ID and this flag are filled in; type 3 is the invoice.
    static TEntsperrungsListe liste(std::initializer_list<std::pair<int, bool>> eintraege)
    {
        TEntsperrungsListe l;
        for (const auto &[id, inBearbeitung] : eintraege) {
            TEntsperrung e;
            e.VorgangsArt = 3;
            e.VorgangsID = id;
            e.DatensatzGesperrt = inBearbeitung;
            l << e;
        }
        return l;
    }
    // With nullptr the unlocking is committed by the time the call returns; with a transaction the
    // work stays pending in it for the caller to commit or roll back.
    int entsperren(db::FbTransaction *t, const TEntsperrungsListe &l, std::function<void(TFO_VorgangEntsperrenAnzeigen01 &)> h)
    {
        return modal<TFO_VorgangEntsperrenAnzeigen01>(h, [&] { return VorgaengeEntsperren(t, l); });
    }
};
} // namespace

TEST_F(Unlock, OnlyTheDocumentNobodyEditsIsUnlockedWithTheReasonInItsHistory)
{
    rechnung(1, QStringLiteral("R-1"));
    rechnung(2, QStringLiteral("R-2"));
    const QString grund = QStringLiteral("Falsche Anschrift\nKunde angerufen\nneu ausgeben");
    // Invoice 1 counts as being edited, invoice 2 does not. Saving therefore changes LOCKED from
    // -1 to 0 for invoice 2 alone and writes one history row, not two.
    const int r = entsperren(nullptr, liste({{1, true}, {2, false}}), [&](TFO_VorgangEntsperrenAnzeigen01 &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Rechnung entsperren"));
        EXPECT_FALSE(d.cxCheckBoxEntsperren->isChecked());
        EXPECT_FALSE(d.cxMemoGrund->isEnabled());
        d.cxCheckBoxEntsperren->setChecked(true);
        d.cxMemoGrund->setPlainText(grund);
        ASSERT_TRUE(d.ActionSpeichern->isEnabled());
        d.ActionSpeichern->trigger();
    });
    EXPECT_EQ(r, 1);
    EXPECT_EQ(gesperrt(1), -1);
    EXPECT_EQ(gesperrt(2), 0);
    const auto rows = eintraege();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["INSTANCEID"].toInt(), 2);
    EXPECT_EQ(rows[0]["INSTANCE_TYPE"].toInt(), 3);
    // liste() passes no document number, so "R-2" has to be fetched from the invoice by the
    // unlocking itself.
    EXPECT_EQ(rows[0]["INSTANCENO"].toString(), QStringLiteral("R-2"));
    EXPECT_EQ(rows[0]["ENTRY_TYPE"].toInt(), int(etvhEntsperrung));
    EXPECT_EQ(rows[0]["ENTRY_CAUSE"].toString(), grund);
}

TEST_F(Unlock, SaveNeedsTheTickAndAReasonThatIsMoreThanBlanks)
{
    rechnung(1, QStringLiteral("R-1"));
    const int r = entsperren(nullptr, liste({{1, false}}), [&](TFO_VorgangEntsperrenAnzeigen01 &d) {
        EXPECT_FALSE(d.ActionSpeichern->isEnabled());
        d.cxCheckBoxEntsperren->setChecked(true);
        EXPECT_TRUE(d.cxMemoGrund->isEnabled());
        // A line break between blanks is still no reason: the check must cover all white space,
        // not just an empty text.
        d.cxMemoGrund->setPlainText(QStringLiteral("   \n  "));
        EXPECT_FALSE(d.ActionSpeichern->isEnabled());
        d.cxMemoGrund->setPlainText(QStringLiteral("Grund"));
        EXPECT_TRUE(d.ActionSpeichern->isEnabled());
        // The reason "Grund" is still in the field here, so this shows that text alone is not
        // enough: tick and reason are both required, and taking the tick away locks the field
        // again.
        d.cxCheckBoxEntsperren->setChecked(false);
        EXPECT_FALSE(d.ActionSpeichern->isEnabled());
        EXPECT_FALSE(d.cxMemoGrund->isEnabled());
        // A confirmation that slips through without the tick unlocks nothing.
        d.done(QDialog::Accepted);
    });
    // The answer 1 means that the dialog was accepted, not that something was unlocked. A caller
    // that needs to know has to look at the document.
    EXPECT_EQ(r, 1);
    EXPECT_EQ(gesperrt(1), -1);
    EXPECT_TRUE(eintraege().isEmpty());
}

TEST_F(Unlock, CancelReturns2AndWritesNothing)
{
    rechnung(1, QStringLiteral("R-1"));
    const int r = entsperren(nullptr, liste({{1, false}}), [&](TFO_VorgangEntsperrenAnzeigen01 &d) {
        // Tick and reason are filled in completely before the cancel, so nothing but the cancel
        // itself can be what keeps the invoice locked and the history empty.
        d.cxCheckBoxEntsperren->setChecked(true);
        d.cxMemoGrund->setPlainText(QStringLiteral("Grund"));
        d.ActionAbbrechen->trigger();
    });
    EXPECT_EQ(r, 2);
    EXPECT_EQ(gesperrt(1), -1);
    EXPECT_TRUE(eintraege().isEmpty());
}

TEST_F(Unlock, InTheCallersTransactionTheWorkStaysInsideASavepoint)
{
    rechnung(1, QStringLiteral("R-1"));
    rechnung(2, QStringLiteral("R-2"));
    // The caller's own work before the dialog survives a cancel.
    {
        // Written through trans and not committed, so it would be lost if the dialog rolled back
        // the whole transaction instead of only its own part.
        db::FbQuery u(&dm->IB_ConnectionMain, trans.get());
        u.sql() << QStringLiteral("update MOV_INVOICES set INVOICENO = 'R-2a' where ID = 2");
        u.execute();
    }
    const int abbruch = entsperren(trans.get(), liste({{1, false}}), [&](TFO_VorgangEntsperrenAnzeigen01 &d) {
        d.cxCheckBoxEntsperren->setChecked(true);
        d.cxMemoGrund->setPlainText(QStringLiteral("Grund"));
        d.ActionAbbrechen->trigger();
    });
    EXPECT_EQ(abbruch, 2);
    // wert() reads inside trans and so sees the pending change. "R-2a" proves that the cancel
    // undid no more than the dialog's own work.
    EXPECT_EQ(wert(QStringLiteral("select INVOICENO from MOV_INVOICES where ID = 2")).toString(), QStringLiteral("R-2a"));
    EXPECT_EQ(wert(QStringLiteral("select LOCKED from MOV_INVOICES where ID = 1")).toInt(), -1);
    // Released: there is no savepoint of that name left to roll back to.
    EXPECT_ANY_THROW(trans->rollbackToSavepoint(QStringLiteral("VorgangEntsperrenAnzeigen")));

    // The same transaction is used a second time, so the dialog must be able to set its savepoint
    // again under the same name after the cancelled run.
    const int ok = entsperren(trans.get(), liste({{1, false}}), [&](TFO_VorgangEntsperrenAnzeigen01 &d) {
        d.cxCheckBoxEntsperren->setChecked(true);
        d.cxMemoGrund->setPlainText(QStringLiteral("Grund"));
        d.ActionSpeichern->trigger();
    });
    EXPECT_EQ(ok, 1);
    // The same column read two ways: 0 inside trans, where the dialog has written, and still -1
    // from outside. Only the caller's commit below brings both to 0.
    EXPECT_EQ(wert(QStringLiteral("select LOCKED from MOV_INVOICES where ID = 1")).toInt(), 0);
    // Not committed by the dialog: the caller decides.
    EXPECT_EQ(gesperrt(1), -1);
    trans->commit();
    EXPECT_EQ(gesperrt(1), 0);
}

TEST_F(Unlock, ABlankReasonThatSlipsThroughKeepsTheDialogOpenWithTheHint)
{
    rechnung(1, QStringLiteral("R-1"));
    const int r = entsperren(nullptr, liste({{1, false}}), [&](TFO_VorgangEntsperrenAnzeigen01 &d) {
        d.cxCheckBoxEntsperren->setChecked(true);
        d.cxMemoGrund->setPlainText(QStringLiteral("  "));
        // Goes past the disabled save action and straight to done(), which has to check the reason
        // itself and return without closing. The dialog is still running afterwards, so it needs
        // the cancel at the end of the handler.
        d.done(QDialog::Accepted);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.BalloonHint1->isShowing());
        EXPECT_EQ(d.BalloonHint1->text(), QStringLiteral("Bitte geben Sie hier einen Grund ein."));
        EXPECT_EQ(d.BalloonHint1->control(), d.cxMemoGrund);
        // The rejected text stays as typed; the hint points at the field but must not clear it.
        EXPECT_EQ(d.cxMemoGrund->toPlainText(), QStringLiteral("  "));
        d.ActionAbbrechen->trigger();
    });
    EXPECT_EQ(r, 2);
    EXPECT_EQ(gesperrt(1), -1);
}

TEST_F(Unlock, AFailureInsideTheCallersTransactionLeavesNoSavepointBehind)
{
    rechnung(1, QStringLiteral("R-1"));
    {
        db::FbQuery u(&dm->IB_ConnectionMain, trans.get());
        u.sql() << QStringLiteral("update MOV_INVOICES set INVOICENO = 'R-1a' where ID = 1");
        u.execute();
    }
    TEntsperrungsListe l = liste({{1, false}});
    l[0].VorgangsArt = 99; // no such document type
    // Called without modal(), because the exception has to come before a dialog is shown. A dialog
    // that did open here would have no handler and no timer to close it.
    EXPECT_ANY_THROW(VorgaengeEntsperren(trans.get(), l));
    // Throws because no savepoint of that name is left in the transaction. One left behind would
    // stay in the caller's transaction after the error.
    EXPECT_ANY_THROW(trans->rollbackToSavepoint(QStringLiteral("VorgangEntsperrenAnzeigen")));
    EXPECT_EQ(wert(QStringLiteral("select INVOICENO from MOV_INVOICES where ID = 1")).toString(), QStringLiteral("R-1a"));
}

namespace {
using ferolt::documents::TErstellteVorgangsListe;
using ferolt::documents::TErstellterVorgang;

// An order (1) made from quote 1 and converted into delivery note 1; a letter hangs on the chain.
class Linked : public History
{
protected:
    // The base has to run first: rechte() dereferences the user that History::SetUp signs in.
    // Types in the chain rows are numbers: 0 quote, 1 order, 2 delivery note, 6 letter.
    void SetUp() override
    {
        History::SetUp();
        sql("insert into MOV_OFFERS (ID, OFFERNO, OFFER_DATE, NAME1, NAME2) values (1, 'A-1', '2026-03-01', 'Kunde', 'Karl')");
        sql("insert into MOV_ORDERS (ID, ORDERNO, ORDER_DATE, NAME1, NAME2, USER_NAME1, USER_NAME2, INSERTDATE) "
            "values (1, 'AU-1', '2026-03-02', 'Kunde', 'Karl', 'Huber', 'Anna', '2026-03-02 10:00:00')");
        sql("insert into MOV_DELIVERIES (ID, DELIVERYNO, DELIVERY_DATE, NAME1) values (1, 'L-1', '2026-03-03', 'Kunde')");
        sql("insert into MOV_LETTERS (ID) values (1)");
        sql("insert into MOV_INSTANCECHAINS (ID) values (1)");
        // The order's position carries the chain ID and so ties order 1 to chain 1. Order 2 in a
        // later test has no such position and therefore no links.
        sql("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, INSTANCECHAIN_ID) values (1, 1, 1)");
        // Each chain row is one step from source to target. Here the order is the target, in the
        // next two rows the source, so the search has to follow links in both directions to find
        // quote, delivery note and letter.
        sql("insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, "
            "TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID) values (1, 1, 0, 1, 1, 1)");
        sql("insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, "
            "TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID) values (2, 1, 1, 1, 2, 1)");
        sql("insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, "
            "TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID) values (3, 1, 1, 1, 6, 1)");
        rechte().xAngebote_Bearbeiten.RechtErteilt = true;
        rechte().xLieferscheine_Bearbeiten.RechtErteilt = true;
    }
    // Hands out the signed-in user's own rights, not a copy, so a test changes them directly. It
    // has to do so before the dialog opens, as the rows carry the right as a column.
    TBenutzerrechte &rechte() { return *Global()->glBenutzer->bnRechte; }

    // Builds the list of documents that are already open, as type and ID. The dialog marks these
    // rows as open and does not hand them back.
    static TErstellteVorgangsListe offen(std::initializer_list<std::pair<int, int>> l)
    {
        TErstellteVorgangsListe r;
        for (const auto &[art, id] : l) {
            TErstellterVorgang v;
            v.VorgangsArt = ferolt::documents::TVorgangsArt(art);
            v.VorgangsID = id;
            r << v;
        }
        return r;
    }
    // The ID comes before the type in this call; with order 1 of type 1 the two look alike, but
    // the call for order 2 further down passes 2, 1. The list goes both ways: open documents in,
    // chosen documents out, and it keeps its contents on a cancel.
    std::uint8_t auswaehlen(TErstellteVorgangsListe &l, std::function<void(TFO_AuswahlVerknuepfteVorgaengeAnzeigen01 &)> h)
    {
        return modal<TFO_AuswahlVerknuepfteVorgaengeAnzeigen01>(h, [&] { return VerknuepfteVorgaengeAuswaehlen(trans.get(), 1, 1, l); });
    }
    // The rows as the grid shows them: type, number, ticked, open, right.
    static QStringList zeilen(TFO_AuswahlVerknuepfteVorgaengeAnzeigen01 &d)
    {
        grid::GridView *v = d.cxGridVerknuepfteVorgaengeDBTableView;
        QStringList r;
        auto wert = [v](int row, const char *feld) {
            return v->value(row, v->columnByFieldName(QString::fromLatin1(feld)));
        };
        // Three flag characters follow the number. "Lieferschein L-1 xor" is ticked, already open
        // and permitted; "Angebot A-1 ---" is none of these. The type is taken as display text
        // because the cell itself holds a number.
        for (int i = 0; i < v->rowCount(); ++i)
            r << QStringLiteral("%1 %2 %3%4%5").arg(v->displayText(i, v->columnByFieldName(QStringLiteral("INSTANCE_TYPE"))),
                                                     wert(i, "INSTANCE_NO").toString(),
                                                     wert(i, "SELECTED").toBool() ? QStringLiteral("x") : QStringLiteral("-"),
                                                     wert(i, "ALREADY_OPEN").toBool() ? QStringLiteral("o") : QStringLiteral("-"),
                                                     wert(i, "USERRIGHT_GRANTED").toBool() ? QStringLiteral("r") : QStringLiteral("-"));
        return r;
    }
    // Ticks the row of a type through the grid's model, as the check box does.
    static bool ankreuzen(TFO_AuswahlVerknuepfteVorgaengeAnzeigen01 &d, const QString &art, bool an)
    {
        grid::GridView *v = d.cxGridVerknuepfteVorgaengeDBTableView;
        QAbstractItemModel *m = v->dataModel();
        // Here the data model is addressed, not the view, so the columns must be the source
        // columns; a position in the view would be wrong as soon as columns are moved or hidden.
        const int spalteArt = v->columnByFieldName(QStringLiteral("INSTANCE_TYPE"))->sourceColumn();
        const int spalteAuswahl = v->columnByFieldName(QStringLiteral("SELECTED"))->sourceColumn();
        for (int r = 0; r < m->rowCount(); ++r) {
            const QVariant typ = m->index(r, spalteArt).data(Qt::EditRole);
            const auto *t = ferolt::documents::VorgangsArtTraits(ferolt::documents::TVorgangsArt(typ.toInt()));
            if (t && t->Bezeichnung == art) {
                const QModelIndex i = m->index(r, spalteAuswahl);
                // setData() does not ask the flags by itself, so they are checked first, as an
                // editor would. False also comes back when no row has this type; the tests
                // therefore compare zeilen() first to show that the row exists.
                if (!(m->flags(i) & Qt::ItemIsEditable))
                    return false;
                return m->setData(i, an, Qt::EditRole);
            }
        }
        return false;
    }
};
} // namespace

TEST_F(Linked, TheOpenDeliveryNoteIsShownTickedAndOnlyTheQuoteIsReturned)
{
    TErstellteVorgangsListe liste = offen({{2, 1}});
    const std::uint8_t r = auswaehlen(liste, [&](TFO_AuswahlVerknuepfteVorgaengeAnzeigen01 &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Vorgänge öffnen"));
        EXPECT_EQ(d.cxLabelQuelle->text(), QStringLiteral("Auftrag Nr. AU-1 vom 02.03.2026 an Karl Kunde erstellt am 02.03.2026 von Anna Huber"));
        // The letter has no row.
        EXPECT_EQ(zeilen(d), (QStringList{QStringLiteral("Angebot A-1 --r"), QStringLiteral("Lieferschein L-1 xor")}));
        // The delivery note is ticked, yet there is nothing to open: a row that is already open
        // does not count towards the selection.
        EXPECT_FALSE(d.ActionOeffnen->isEnabled());
        EXPECT_FALSE(ankreuzen(d, QStringLiteral("Lieferschein"), false));
        EXPECT_TRUE(ankreuzen(d, QStringLiteral("Angebot"), true));
        EXPECT_TRUE(d.ActionOeffnen->isEnabled());
        d.ActionOeffnen->trigger();
    });
    EXPECT_EQ(r, 0);
    // The list went in with the delivery note and comes out with the quote alone: it is replaced,
    // not extended.
    ASSERT_EQ(liste.size(), 1);
    EXPECT_EQ(liste[0].VorgangsArt, 0);
    EXPECT_EQ(liste[0].VorgangsID, 1);
    EXPECT_FALSE(liste[0].Neu);
}

TEST_F(Linked, TheHeadingsAreGermanAndTheTickColumnHasNone)
{
    TErstellteVorgangsListe liste;
    const std::uint8_t r = auswaehlen(liste, [&](TFO_AuswahlVerknuepfteVorgaengeAnzeigen01 &d) {
        auto *kopf = d.cxGridVerknuepfteVorgaenge->findChild<grid::GridHeaderView *>();
        // A failed ASSERT leaves only this lambda, not the test. The Escape below is then never
        // sent and the timer in modal() closes the dialog.
        ASSERT_NE(kopf, nullptr);
        QStringList ueberschriften;
        for (grid::GridColumn *c : d.cxGridVerknuepfteVorgaengeDBTableView->visibleColumns())
            ueberschriften << kopf->sectionText(c->sourceColumn());
        EXPECT_EQ(ueberschriften, (QStringList{QString(), QStringLiteral("Vorgangsart"), QStringLiteral("Vorgangs-Nr."),
                                               QStringLiteral("Vorgangsdatum"), QStringLiteral("Kunde / Lieferant"),
                                               QStringLiteral("Benutzerrecht"), QStringLiteral("Bereits offen")}));
        // Escape reaches QDialog's reject() without the cancel action and has to give the same
        // answer as that action, 254.
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(r, 254);
}

TEST_F(Linked, TurningTheSelectionTwiceRestoresItAndNeverTouchesOpenOrForbiddenRows)
{
    // Makes one row of each kind: the quote is forbidden, the delivery note already open, and the
    // invoice added below free to choose. Only the last may react to the selection commands.
    rechte().xAngebote_Bearbeiten.RechtErteilt = false;
    sql("insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, NAME1) values (1, 'R-1', '2026-03-04', 'Kunde')");
    sql("insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, "
        "TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID) values (4, 1, 1, 1, 3, 1)");
    rechte().xRechnungen_Bearbeiten.RechtErteilt = true;
    TErstellteVorgangsListe liste = offen({{2, 1}});
    const TErstellteVorgangsListe vorher = liste;
    const std::uint8_t r = auswaehlen(liste, [&](TFO_AuswahlVerknuepfteVorgaengeAnzeigen01 &d) {
        const QStringList start{QStringLiteral("Angebot A-1 ---"), QStringLiteral("Lieferschein L-1 xor"),
                                QStringLiteral("Rechnung R-1 --r")};
        ASSERT_EQ(zeilen(d), start);
        // Without the right the quote cannot be ticked.
        EXPECT_FALSE(ankreuzen(d, QStringLiteral("Angebot"), true));
        // Inverting changes "--r" to "x-r" on the invoice only. Had the open delivery note been
        // inverted too, its tick would have gone and the second line would read "-or".
        d.ActionAuswahlUmkehren->trigger();
        EXPECT_EQ(zeilen(d), (QStringList{QStringLiteral("Angebot A-1 ---"), QStringLiteral("Lieferschein L-1 xor"),
                                          QStringLiteral("Rechnung R-1 x-r")}));
        EXPECT_TRUE(d.ActionOeffnen->isEnabled());
        d.ActionAuswahlUmkehren->trigger();
        EXPECT_EQ(zeilen(d), start);
        EXPECT_FALSE(d.ActionOeffnen->isEnabled());
        d.ActionAlleAuswaehlen->trigger();
        EXPECT_EQ(zeilen(d)[0], QStringLiteral("Angebot A-1 ---"));
        EXPECT_EQ(zeilen(d)[2], QStringLiteral("Rechnung R-1 x-r"));
        // Deselecting everything gives back the start and not three empty rows: the open delivery
        // note keeps its tick.
        d.ActionAlleAbwaehlen->trigger();
        EXPECT_EQ(zeilen(d), start);
        // The invoice is ticked again before the cancel, so the list checked below would differ if
        // the selection were copied into it in spite of the cancel.
        d.ActionAlleAuswaehlen->trigger();
        d.ActionAbbrechen->trigger();
    });
    EXPECT_EQ(r, 254);
    ASSERT_EQ(liste.size(), vorher.size());
    EXPECT_EQ(liste[0].VorgangsArt, 2);
}

TEST_F(Linked, ADocumentWithoutLinksShowsAnEmptyListWithOnlyCancel)
{
    sql("insert into MOV_ORDERS (ID, ORDERNO, ORDER_DATE) values (2, 'AU-2', '2026-03-05')");
    TErstellteVorgangsListe liste;
    // Calls modal() directly because auswaehlen() is tied to order 1.
    const std::uint8_t r = modal<TFO_AuswahlVerknuepfteVorgaengeAnzeigen01>(
        [&](TFO_AuswahlVerknuepfteVorgaengeAnzeigen01 &d) {
            EXPECT_EQ(d.cxGridVerknuepfteVorgaengeDBTableView->rowCount(), 0);
            for (QAction *a : {d.ActionOeffnen, d.ActionAlleAuswaehlen, d.ActionAlleAbwaehlen, d.ActionAuswahlUmkehren})
                EXPECT_FALSE(a->isEnabled());
            EXPECT_TRUE(d.ActionAbbrechen->isEnabled());
            d.ActionAbbrechen->trigger();
        },
        [&] { return VerknuepfteVorgaengeAuswaehlen(trans.get(), 2, 1, liste); });
    EXPECT_EQ(r, 254);
}

TEST_F(Linked, ThePlainListHoldsEveryLinkedDocumentInTheOrderFound)
{
    TErstellteVorgangsListe liste = offen({{3, 99}});
    // Shows no dialog. The entry 3/99 passed in is gone afterwards, so the list is emptied before
    // it is filled. Unlike the dialog, this list contains the letter, 6/1.
    EXPECT_EQ(VerknuepfteVorgaengeErmitteln(trans.get(), 1, 1, liste), 0);
    QStringList r;
    for (const TErstellterVorgang &v : liste)
        r << QStringLiteral("%1/%2%3").arg(v.VorgangsArt).arg(v.VorgangsID).arg(v.Neu ? QStringLiteral("n") : QString());
    EXPECT_EQ(r, (QStringList{QStringLiteral("0/1"), QStringLiteral("2/1"), QStringLiteral("6/1")}));
}

namespace {
class HistoryList : public History
{
protected:
    // Four entries: three for invoices and one of type 4 that shares the ID 4711. That last one
    // must stay out of every invoice list, so filtering by ID without the type would show up at
    // once.
    void SetUp() override
    {
        History::SetUp();
        sql("insert into MOV_INVOICES (ID, INVOICENO) values (4711, '4711')");
        sql("insert into MOV_INVOICES (ID, INVOICENO) values (12, '12')");
        // The first tuple is written out because it fixes the element type; the braced entries
        // after it are converted to that type.
        for (const auto &[art, id, nr, typ] : {std::tuple{3, 4711, "4711", etvhNeuerstellungMaske}, {3, 12, "12", etvhBearbeitung},
                                               {3, 4711, "4711", etvhAusgabeDruck}, {4, 4711, "G-1", etvhBearbeitung}})
            VorgangshistorieEintragSchreiben(eintrag(art, id, QString::fromLatin1(nr), typ));
    }
    // Rows of the list: document ID, "vorhanden" and entry-type label.
    static QStringList zeilen()
    {
        TFR_VorgangsHistorie01 *f = VorgangsHistorieFrame();
        // The frame exists only while the dialog does. A text in place of the rows makes the
        // comparison fail readably instead of crashing on a null pointer.
        if (!f)
            return {QStringLiteral("kein Frame")};
        grid::GridView *v = f->cxGridVorgangsHistorieDBTableView;
        QStringList r;
        for (int i = 0; i < v->rowCount(); ++i)
            r << QStringLiteral("%1 %2 %3").arg(v->value(i, v->columnByFieldName(QStringLiteral("INSTANCEID"))).toString(),
                                                v->value(i, v->columnByFieldName(QStringLiteral("xINSTANCE_EXISTS"))).toInt() == -1
                                                    ? QStringLiteral("x") : QStringLiteral("-"),
                                                v->displayText(i, v->columnByFieldName(QStringLiteral("ENTRY_TYPE"))));
        return r;
    }
    static QString titel() { return VorgangsHistorieFrame() ? VorgangsHistorieFrame()->RzPanelOben->title()->text() : QString(); }
    // Type before ID here, the other way round from VerknuepfteVorgaengeAuswaehlen. Closing by the
    // dialog's own action answers 1, a rejection 2.
    int zeigen(int art, int id, std::function<void(TFO_VorgangsHistorieAnzeigen01 &)> h)
    {
        return modal<TFO_VorgangsHistorieAnzeigen01>(h, [&] { return VorgangsHistorieAnzeigen(std::uint8_t(art), id); });
    }
};
} // namespace

TEST_F(HistoryList, OneInvoiceFirstThenEveryInvoice)
{
    const int r = zeigen(3, 4711, [&](TFO_VorgangsHistorieAnzeigen01 &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Historie für Rechnung Nr. 4711 anzeigen"));
        EXPECT_TRUE(d.ActionAlleAnzeigen->isEnabled());
        EXPECT_EQ(zeilen(), (QStringList{QStringLiteral("4711 x Neuerstellung (Maske)"), QStringLiteral("4711 x Ausgabe - Druck")}));
        EXPECT_EQ(titel(), QStringLiteral("Vorgangshistorie (2 Einträge)"));
        // Drops the restriction to one ID but stays with the type: invoice 12 joins the list, the
        // type 4 entry does not. There is nothing further to widen, so the action switches itself
        // off.
        d.ActionAlleAnzeigen->trigger();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Historie für alle Rechnungen anzeigen"));
        EXPECT_FALSE(d.ActionAlleAnzeigen->isEnabled());
        EXPECT_EQ(zeilen(), (QStringList{QStringLiteral("4711 x Neuerstellung (Maske)"), QStringLiteral("12 x Bearbeitung"),
                                         QStringLiteral("4711 x Ausgabe - Druck")}));
        EXPECT_EQ(titel(), QStringLiteral("Vorgangshistorie (3 Einträge)"));
        // The title counts what the filter row leaves.
        TFR_VorgangsHistorie01 *f = VorgangsHistorieFrame();
        grid::GridView *v = f->cxGridVorgangsHistorieDBTableView;
        // Leaves one of the three rows, so the title also has to change from the plural "Einträge"
        // to the singular "Eintrag".
        v->setFilterValue(v->columnByFieldName(QStringLiteral("INSTANCEID")), 12);
        EXPECT_EQ(titel(), QStringLiteral("Vorgangshistorie (1 Eintrag)"));
        EXPECT_TRUE(f->RzPanelOben->resetAction()->isEnabled());
        f->RzPanelOben->resetAction()->trigger();
        EXPECT_EQ(titel(), QStringLiteral("Vorgangshistorie (3 Einträge)"));
        EXPECT_FALSE(f->RzPanelOben->resetAction()->isEnabled());
        d.ActionSchliessen->trigger();
    });
    EXPECT_EQ(r, 1);
    // The list goes with the dialog.
    EXPECT_EQ(VorgangsHistorieFrame(), nullptr);
    EXPECT_EQ(VorgangsHistorieDM(), nullptr);
}

TEST_F(HistoryList, OpenedWithIdZeroItListsTheWholeTypeAndADeletedInvoiceIsNoLongerThere)
{
    // Removes the invoice but not its history. Both entries for 4711 stay in the list and only
    // their mark changes from "x" to "-", while invoice 12 keeps its "x".
    sql("delete from MOV_INVOICES where ID = 4711");
    // ID 0 stands for no particular document: the list starts with the whole type, and the action
    // that would widen it is off from the beginning.
    const int r = zeigen(3, 0, [&](TFO_VorgangsHistorieAnzeigen01 &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Historie für alle Rechnungen anzeigen"));
        EXPECT_FALSE(d.ActionAlleAnzeigen->isEnabled());
        EXPECT_EQ(zeilen(), (QStringList{QStringLiteral("4711 - Neuerstellung (Maske)"), QStringLiteral("12 x Bearbeitung"),
                                         QStringLiteral("4711 - Ausgabe - Druck")}));
        d.reject();
    });
    EXPECT_EQ(r, 2);
}

TEST_F(HistoryList, AnEntryOfAnotherWorkstationAppearsThroughTheEvent)
{
    if (!Global()->glEventRegistrierung)
        GTEST_SKIP() << "no event registration in this set-up";
    // Filled inside the handler and compared after the dialog has closed, since zeilen() has no
    // frame to read from by then.
    QStringList danach;
    zeigen(3, 12, [&](TFO_VorgangsHistorieAnzeigen01 &d) {
        EXPECT_EQ(zeilen(), QStringList{QStringLiteral("12 x Bearbeitung")});
        // As the main window does after a list registered its event.
        EXPECT_TRUE(Global()->glEventRegistrierung->Aktivieren(true));
        // The engine's first answer to the registration only sets the base counts: an event
        // posted before it passes unseen.
        QElapsedTimer anmeldung;
        anmeldung.start();
        // The handler runs inside the dialog's event loop and holds it up, so events must be
        // processed by hand. A plain sleep would also keep the answer to the registration from
        // being handled.
        while (anmeldung.elapsed() < 1500)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        // Written on the other connection, as another workstation does.
        sql("insert into MOV_INSTANCES_HISTORY (ID, INSTANCE_TYPE, INSTANCEID, INSTANCENO, ENTRY_TYPE) values (100, 3, 12, '12', 14)");
        QElapsedTimer uhr;
        uhr.start();
        // Ends as soon as the second row is there. If it never comes, the loop gives up and the
        // comparison at the end fails instead of the test hanging.
        while (zeilen().size() < 2 && uhr.elapsed() < 15000) // a loaded machine delivers late
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        danach = zeilen();
        d.accept();
    });
    // Comes before the last comparison, so the registration switched on in the handler is switched
    // off again whatever the list contained.
    Global()->glEventRegistrierung->Deaktivieren();
    EXPECT_EQ(danach, (QStringList{QStringLiteral("12 x Bearbeitung"), QStringLiteral("12 x Speicherung")}));
}
