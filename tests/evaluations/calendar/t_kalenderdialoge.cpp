/*
 * Drives the calendar's entry dialog and its series dialog through their real widgets, then reads
 * the saved rows back with separate SQL. A fixture supplies the database, the storage over a live
 * query, and a logged-on user and set of rights that a test can change at run time. A typical test
 * builds an event, opens the entry dialog on it, works the fields and saves, then takes the
 * entry's id from the dialog to check columns or occurrences. The series dialog runs modally, so
 * its steps must be queued on a timer before the key or click that opens it. Message boxes are
 * answered from a script, which must be in place before the action that asks.
 */
#include "DemoCompany.h"
#include "HelpPages.h"
#include "LocalTimeZone.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "evaluations/calendar/uFO_KalenderEintragNeuBearbeiten01.h"
#include "evaluations/calendar/uFO_KalenderSerieNeuBearbeiten01.h"
#include "OwnTransactionRead.h"
#include "platform/db/FbQuery.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTextEdit>
#include <QTimeEdit>
#include <gtest/gtest.h>

using namespace ferolt::calendar;
using scheduler::SchedulerEvent;

namespace {

// Builds a local time, so its meaning depends on the time zone in force when it is called. A text
// that does not fit the pattern gives an invalid QDateTime, not an error.
QDateTime at(const char *text) { return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy HH:mm")); }

// The demo company's calendar rows through a live query, the Administrator logged on.
struct KalenderFixture : ::testing::Test
{
    // Declared first because the query below takes the address of its connection; members are
    // destroyed in reverse order, so the connection outlives both the query and the storage.
    testsupport::DemoCompany firma;
    db::FbQuery query{&firma.dm->IB_ConnectionMain};
    // Holds a pointer to the query, so it must stay declared after it. It is made in SetUp once
    // the query has its SQL.
    std::unique_ptr<scheduler::SchedulerStorage> storage;
    // The hook set in SetUp looks in this set at each question, so a test grants or withdraws a
    // right by changing it, also between two dialogs.
    QSet<QString> rechte{"xKalender_Neu", "xKalender_Bearbeiten", "xKalender_FremdeTermineNeu"};
    // The logged-on user: -102 is the Administrator, 1 is Lager. It is read through the hook at
    // each call, so assigning it switches users in the middle of a test.
    int benutzer = -102;

    void SetUp() override
    {
        ASSERT_TRUE(firma.created());
        // Both hooks capture this fixture by pointer, which is why TearDown has to take them out
        // again before the fixture is destroyed.
        currentuser::setSource([this] { return benutzer; });
        alteRechte = gridAktionsDienste().rechtErteilt;
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return rechte.contains(r); };
        query.sql() << QStringLiteral("select * from MOV_CALENDAR_ENTRIES");
        // Live, because the storage writes entries through this same query and does not only read
        // them.
        query.setLive(true);
        storage = std::make_unique<scheduler::SchedulerStorage>(&query);
        query.open();
    }
    void TearDown() override
    {
        // Runs even when a test ended at a failed ASSERT, so the next test does not inherit a hook
        // into a destroyed fixture.
        currentuser::setSource({});
        gridAktionsDienste().rechtErteilt = alteRechte;
    }
    // The program-wide rights check as it was before the test, put back in TearDown.
    std::function<bool(const QString &)> alteRechte;

    // The dialog works on the fixture's storage by reference, so the returned pointer must not
    // outlive the fixture. It is shown with show() and not exec(), so the test goes on while it is
    // open.
    std::unique_ptr<TFO_KalenderEintragNeuBearbeiten01> dialog(const SchedulerEvent &e)
    {
        auto d = std::make_unique<TFO_KalenderEintragNeuBearbeiten01>(*storage, e);
        // A fixed clock makes the stored EDITDATE predictable: an edit in any test is stamped
        // 14.05.2016 12:00.
        d->Jetzt = [] { return at("14.05.2016 12:00"); };
        d->show();
        // Focus and key handling depend on the active window, and a second dialog opened in the
        // same test would otherwise compete with the first.
        QApplication::setActiveWindow(d.get());
        return d;
    }
    // An event with only its times set. It has no id and no calendar yet, which the dialog treats
    // as a new entry for the logged-on user.
    static SchedulerEvent neu(const char *start, const char *ende)
    {
        SchedulerEvent e;
        e.start = at(start);
        e.finish = at(ende);
        return e;
    }
    int zeilen()
    {
        // Counts in the database and not in the storage, so an entry held only in memory does not
        // pass as saved.
        return int(db::Field::toInt64(firstValue(&firma.dm->IB_ConnectionMain, nullptr, QStringLiteral("select count(*) from MOV_CALENDAR_ENTRIES")), QString()));
    }
    QVariant wert(int id, const QString &feld)
    {
        db::FbQuery q(&firma.dm->IB_ConnectionMain);
        // A column name cannot be a parameter, so it is joined into the text; the id is bound. A
        // new query for each call reads the stored row, whatever the storage still holds in
        // memory.
        q.sql() << "select " + feld + " from MOV_CALENDAR_ENTRIES where ID = :ID";
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        return q.fieldByIndex(0).value();
    }
};

} // namespace

TEST_F(KalenderFixture, SavingRefusesTheFirstFaultWithItsBalloon)
{
    // Taken before the loop and compared once after it, so a row written by any of the refused
    // saves is noticed.
    const int vorher = zeilen();
    struct Fall
    {
        const char *was;
        const char *betreff;
        QDate startDatum;
        QTime start, ende;
        // The objectName of the widget that must hold the focus after the refusal. Each case has a
        // single fault, so this name tells which check refused.
        const char *feld;
    } faelle[] = {
        {"end before start", "Termin", QDate(2016, 5, 14), QTime(14, 0), QTime(13, 0), "cxTimeEditStart"},
        {"start day after end day", "Termin", QDate(2016, 5, 15), QTime(10, 0), QTime(11, 0), "cxDateEditStart"},
        {"no subject", "", QDate(2016, 5, 14), QTime(10, 0), QTime(11, 0), "cxTextEditBetreff"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        auto d = dialog(neu("14.05.2016 10:00", "14.05.2016 11:00"));
        QApplication::setActiveWindow(d.get());
        d->Betreff->setText(QString::fromUtf8(f.betreff));
        d->StartDatum->setDate(f.startDatum);
        d->EndDatum->setDate(QDate(2016, 5, 14));
        // The start time goes before the end time, because changing the start moves the end. In
        // the first case 14:00 sets the end to 14:30, and only then does 13:00 put it before the
        // start.
        d->StartZeit->setTime(f.start);
        d->EndZeit->setTime(f.ende);
        d->Knoepfe.saveButton->click();
        EXPECT_TRUE(d->isVisible());
        // focusWidget() may be null, so the comparison falls back to an empty name and fails with
        // a readable message instead of crashing.
        EXPECT_EQ(d->focusWidget() ? d->focusWidget()->objectName() : QString(), QString::fromLatin1(f.feld));
        EXPECT_TRUE(d->Hinweis->isShowing());
        d->Knoepfe.cancelButton->click();
    }
    EXPECT_EQ(zeilen(), vorher);
}

// Both dialogs answer F1 through the program's window hooks alone, also when shown a second
// time: without a help context of their own the window's page, else the contents.
TEST_F(KalenderFixture, F1ShowsTheHelpOfTheDialogUnderTheMouse)
{
    // Only these two pages exist here. The series dialog has none under its own name, which is
    // what leads its F1 to the contents.
    testsupport::HelpPages hilfe({QStringLiteral("FO_KalenderEintragNeuBearbeiten01"), QStringLiteral("index")});
    for (int mal = 0; mal < 2; ++mal) {
        SCOPED_TRACE(mal);
        auto d = dialog(neu("14.05.2016 10:00", "14.05.2016 11:00"));
        // F1 is judged by the window under the mouse, so the dialog has to be really active before
        // the key is sent.
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        EXPECT_EQ(hilfe.f1Over(d->Betreff), QStringLiteral("FO_KalenderEintragNeuBearbeiten01"));
        d->Knoepfe.cancelButton->click();
    }
    TFO_KalenderSerieNeuBearbeiten01 serie(neu("14.05.2016 10:00", "14.05.2016 11:00"));
    serie.show();
    QApplication::setActiveWindow(&serie);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&serie));
    EXPECT_EQ(hilfe.f1Over(&serie), QStringLiteral("index"));
    // Two rounds of the entry dialog and one of the series dialog make three. A key handled twice
    // would open a fourth page.
    EXPECT_EQ(hilfe.opened().size(), 3);
}

TEST_F(KalenderFixture, TheEndFollowsTheStartTimeByHalfAnHour)
{
    // Two hours long on purpose: if filling the fields set off the half-hour rule, the end would
    // read 10:30 and not 12:00.
    auto d = dialog(neu("14.05.2016 10:00", "14.05.2016 12:00"));
    EXPECT_EQ(d->EndZeit->time(), QTime(12, 0)) << "loading keeps the stored end";
    // The new end is the start plus 30 minutes, 08:15 to 08:45. The old length of two hours is not
    // carried over, which would have given 10:15.
    d->StartZeit->setTime(QTime(8, 15));
    EXPECT_EQ(d->EndZeit->time(), QTime(8, 45));
}

TEST_F(KalenderFixture, TheCalendarListFollowsTheRightForOthersEntries)
{
    auto namen = [](QComboBox *c) {
        QStringList n;
        for (int i = 0; i < c->count(); ++i)
            n << c->itemText(i);
        return n;
    };
    SchedulerEvent lager = neu("14.05.2016 14:00", "14.05.2016 15:00");
    // Calendars are identified by user id, so resource 1 preselects Lager although the
    // Administrator is logged on.
    lager.resourceId = 1;
    auto d = dialog(lager);
    EXPECT_EQ(namen(d->Kalender), QStringList({"Administrator", "Lager"}));
    EXPECT_EQ(d->Kalender->currentText(), QStringLiteral("Lager"));
    auto n = dialog(neu("14.05.2016 14:00", "14.05.2016 15:00"));
    EXPECT_EQ(n->Kalender->currentText(), QStringLiteral("Administrator")) << "a new entry: the logged-on user";
    // Withdrawn only now, so the two dialogs above were built with the right. The next one may
    // offer just the user's own calendar.
    rechte.remove("xKalender_FremdeTermineNeu");
    auto ohne = dialog(neu("14.05.2016 14:00", "14.05.2016 15:00"));
    EXPECT_EQ(namen(ohne->Kalender), QStringList{"Administrator"});
}

TEST_F(KalenderFixture, TheContactIsAssignedRemovedAndSavedWithItsTypeAndTheLinksKept)
{
    db::FbQuery rechnung(&firma.dm->IB_ConnectionMain);
    // Takes an invoice the demo data really has, so the test needs no fixed id; the ASSERT below
    // stops it when the table is empty.
    rechnung.sql() << QStringLiteral("select min(ID) from MOV_INVOICES");
    rechnung.open();
    const int rechnungID = rechnung.fieldByIndex(0).asInteger();
    ASSERT_GT(rechnungID, 0);
    SchedulerEvent e = neu("14.05.2016 10:00", "14.05.2016 11:00");
    e.caption = QStringLiteral("Rechnung besprechen");
    e.resourceId = -102;
    // Custom values are keyed by column name. This link has no field of its own in the steps
    // below, so saving could lose it unnoticed.
    e.custom.insert(QStringLiteral("INVOICEID"), rechnungID);
    // The insert writes the new id back into e, and the rest of the test finds the row by it.
    storage->insertEvent(e);

    auto d = dialog(*storage->event(e.id));
    EXPECT_TRUE(d->KontaktZuordnen->isVisible());
    EXPECT_FALSE(d->KontaktEntfernen->isVisible());
    // Replaces the contact list: the chosen id goes out through the reference, and the return
    // value says whether anything was chosen.
    d->KontaktWaehlen = [](int &id) {
        id = 2; // K-10002
        return true;
    };
    d->KontaktZuordnen->click();
    EXPECT_EQ(d->Kontakt->text(), QStringLiteral("Klara Weber"));
    EXPECT_FALSE(d->KontaktZuordnen->isVisible());
    EXPECT_TRUE(d->KontaktEntfernen->isVisible());
    d->Knoepfe.saveButton->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(wert(e.id, "CONTACTID").toInt(), 2);
    // Only the id was handed over above, so the dialog has to find the type from the contact
    // itself.
    EXPECT_EQ(wert(e.id, "CONTACTTYPE").toInt(), 1);
    EXPECT_EQ(wert(e.id, "INVOICEID").toInt(), rechnungID);
    // A link that was never set must stay null and not become 0; toInt() could not tell the two
    // apart, hence isNull().
    EXPECT_TRUE(wert(e.id, "OFFERID").isNull());

    ferolt::ui::ScriptedResponder antworten;
    // Queued before the click, because the question is answered while click() is still running.
    antworten.queue(ferolt::ui::ButtonYes);
    auto w = dialog(*storage->event(e.id));
    EXPECT_EQ(w->Kontakt->text(), QStringLiteral("Klara Weber"));
    w->KontaktEntfernen->click();
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_EQ(antworten.last().text, kalendermeldungen::KontaktLoeschen);
    EXPECT_TRUE(w->Kontakt->text().isEmpty());
    EXPECT_TRUE(w->KontaktZuordnen->isVisible());
    w->Knoepfe.saveButton->click();
    // toInt() gives 0 for null too, so this accepts a cleared link in either form.
    EXPECT_EQ(wert(e.id, "CONTACTID").toInt(), 0);
    EXPECT_EQ(wert(e.id, "CONTACTTYPE").toInt(), 0);
    EXPECT_EQ(wert(e.id, "INVOICEID").toInt(), rechnungID);
}

// The calendar still shows an entry whose contact another workstation has just deleted: the
// dialog shows no contact, offers to assign one, and saving does not write the old link back.
TEST_F(KalenderFixture, AContactDeletedWhileItsEntryIsShownIsNeitherShownNorSavedBack)
{
    // Runs past the storage on a query of its own, so the storage is not told of the change, just
    // as with another workstation.
    const auto ausfuehren = [this](const QString &sql) {
        db::FbQuery q(&firma.dm->IB_ConnectionMain);
        q.sql() << sql;
        q.execute();
    };
    ausfuehren(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, IS_ACTIVE) "
                              "values (900, 1, 2, 'K-900', 'Weg GmbH', -1)"));
    SchedulerEvent e = neu("14.05.2016 10:00", "14.05.2016 11:00");
    e.caption = QStringLiteral("Besuch");
    e.resourceId = -102;
    e.custom.insert(QStringLiteral("CONTACTID"), 900);
    e.custom.insert(QStringLiteral("CONTACTTYPE"), 1);
    storage->insertEvent(e);
    // Copied before the contact is deleted, so it still carries CONTACTID 900 when the dialog
    // opens on it.
    const SchedulerEvent gezeigt = *storage->event(e.id);
    ausfuehren(QStringLiteral("delete from BAS_CONTACTS where ID = 900"));

    auto d = dialog(gezeigt);
    EXPECT_TRUE(d->Kontakt->text().isEmpty());
    EXPECT_TRUE(d->KontaktZuordnen->isVisible());
    EXPECT_FALSE(d->KontaktEntfernen->isVisible());
    d->Betreff->setFocus();
    d->Betreff->selectAll();
    QTest::keyClicks(d->Betreff, QStringLiteral("Besuch abgesagt"));
    QTest::mouseClick(d->Knoepfe.saveButton, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(wert(e.id, "CAPTION").toString(), QStringLiteral("Besuch abgesagt"));
    EXPECT_EQ(wert(e.id, "CONTACTID").toInt(), 0);
    EXPECT_EQ(wert(e.id, "CONTACTTYPE").toInt(), 0);

    // One chosen in the dialog and deleted before "Speichern" is not linked either.
    ausfuehren(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, IS_ACTIVE) "
                              "values (901, 1, 2, 'K-901', 'Auch weg KG', -1)"));
    // Rereads the rows before the entry is opened again, so the second half starts from what is
    // now stored.
    query.refresh();
    auto w = dialog(*storage->event(e.id));
    w->KontaktWaehlen = [](int &id) {
        id = 901;
        return true;
    };
    QTest::mouseClick(w->KontaktZuordnen, Qt::LeftButton);
    EXPECT_EQ(w->Kontakt->text(), QStringLiteral("Auch weg KG"));
    // The contact existed when it was chosen, so a check made only on opening or choosing would
    // miss this. Saving has to look once more.
    ausfuehren(QStringLiteral("delete from BAS_CONTACTS where ID = 901"));
    QTest::mouseClick(w->Knoepfe.saveButton, Qt::LeftButton);
    // The missing contact does not hold up the save: the dialog closes and the entry is stored
    // without a link.
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(wert(e.id, "CONTACTID").toInt(), 0);
}

TEST_F(KalenderFixture, EditingAnotherUsersEntryRecordsTheEditor)
{
    // The new entry is made as Lager, so its maker and its calendar are both 1; the Administrator
    // edits it afterwards.
    benutzer = 1;
    auto lager = dialog(neu("14.05.2016 14:00", "14.05.2016 15:00"));
    lager->Betreff->setText(QStringLiteral("Wareneingang"));
    lager->Knoepfe.saveButton->click();
    // The id is given when the entry is saved, so it must be read from the dialog after the click
    // and not from the event passed in.
    const int id = lager->Ereignis().id;
    ASSERT_GT(id, 0);
    EXPECT_EQ(wert(id, "INSERTUSER").toInt(), 1);
    EXPECT_EQ(wert(id, "USERID").toInt(), 1);
    EXPECT_EQ(wert(id, "LOCATION").toInt(), wert(1, "LOCATION").toInt());

    benutzer = -102;
    auto admin = dialog(*storage->event(id));
    admin->Betreff->setText(QStringLiteral("Wareneingang Schmid"));
    admin->Knoepfe.saveButton->click();
    EXPECT_EQ(wert(id, "INSERTUSER").toInt(), 1);
    EXPECT_EQ(wert(id, "EDITUSER").toInt(), -102);
    // Equals the fixed clock set in dialog(), not the time of the test run.
    EXPECT_EQ(wert(id, "EDITDATE").toDateTime(), at("14.05.2016 12:00"));
    EXPECT_EQ(wert(id, "USERID").toInt(), 1) << "the calendar stays Lager's";
}

TEST_F(KalenderFixture, AReadOnlyEntryOnlyCancels)
{
    SchedulerEvent e = *storage->event(1);
    // Set only on this copy and not in the table; -1 stands for true, as with IS_ACTIVE in the
    // contact rows.
    e.custom.insert(QStringLiteral("READONLY"), -1);
    auto d = dialog(e);
    EXPECT_TRUE(d->Knoepfe.cancelButton->isEnabled());
    const QList<QWidget *> felder{d->Betreff, d->Ort, d->StartDatum, d->EndZeit, d->Kalender,
                                  d->KontaktEntfernen, d->Notiz, d->Serie, d->Knoepfe.saveButton};
    for (QWidget *w : felder)
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Goes round the disabled button: even an accept called from code must end as a rejection, so
    // no other way of closing can save the entry.
    d->done(QDialog::Accepted);
    EXPECT_EQ(d->result(), QDialog::Rejected);
}

TEST_F(KalenderFixture, TheCloseBoxAsksAfterAChange)
{
    ferolt::ui::ScriptedResponder antworten;
    auto d = dialog(neu("14.05.2016 10:00", "14.05.2016 11:00"));
    d->Betreff->setFocus();
    QTest::keyClicks(d->Betreff, "x");
    // The subject is empty again as at the start, yet the dialog counts as changed. The empty
    // field also makes the later "Ja" run into the missing subject.
    d->Betreff->clear();
    const int vorher = zeilen();
    antworten.queue(ferolt::ui::ButtonCancel);
    d->close();
    EXPECT_TRUE(d->isVisible()) << "Abbrechen keeps the dialog";
    // "Ja" saves as the button does, with the same checks, so a refused save also stops the
    // closing.
    antworten.queue(ferolt::ui::ButtonYes);
    d->close();
    EXPECT_TRUE(d->isVisible()) << "Ja with an empty subject stays";
    EXPECT_TRUE(d->Hinweis->isShowing());
    antworten.queue(ferolt::ui::ButtonNo);
    d->close();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(zeilen(), vorher);
    // One question for each of the three close() calls; the refusal itself shows a balloon and no
    // further message.
    EXPECT_EQ(antworten.requests().size(), 3);

    auto f11 = dialog(neu("14.05.2016 10:00", "14.05.2016 11:00"));
    QTest::keyClicks(f11->Betreff, "y");
    // Drops the three earlier requests, so an empty list below proves that F11 discards the typed
    // text without asking.
    antworten.clear();
    QTest::keyClick(f11.get(), Qt::Key_F11);
    EXPECT_FALSE(f11->isVisible());
    EXPECT_TRUE(antworten.requests().isEmpty());
}

TEST_F(KalenderFixture, TheRightToMakeAnEntryIsNotTheRightToEditOne)
{
    // Replaces the whole set, so the rights to edit and to make entries for others are gone too.
    rechte = {"xKalender_Neu"};
    auto d = dialog(neu("14.05.2016 10:00", "14.05.2016 11:00"));
    d->Betreff->setText(QStringLiteral("Neu ohne Bearbeiten"));
    d->Knoepfe.saveButton->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    ASSERT_GT(d->Ereignis().id, 0);

    ferolt::ui::ScriptedResponder antworten;
    auto b = dialog(*storage->event(d->Ereignis().id));
    EXPECT_FALSE(b->Kalender->isEnabled());
    b->Betreff->setText(QStringLiteral("Geändert"));
    b->Knoepfe.saveButton->click();
    // The refusal is a message and comes on saving, as the subject could still be typed over. The
    // stored caption below shows that nothing was written.
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_EQ(wert(d->Ereignis().id, "CAPTION").toString(), QStringLiteral("Neu ohne Bearbeiten"));
}

TEST_F(KalenderFixture, TheSeriesDialogMakesARecurringEntry)
{
    auto d = dialog(neu("02.05.2016 09:00", "02.05.2016 10:00"));
    d->Betreff->setText(QStringLiteral("Serie"));
    EXPECT_FALSE(d->SerieEntfernen->isEnabled());
    bool gezeigt = false;
    // The click on Serie does not return until the modal dialog closes, so these steps are queued
    // first and run inside that dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto *s = qobject_cast<TFO_KalenderSerieNeuBearbeiten01 *>(QApplication::activeModalWidget());
        // A failed ASSERT in a lambda leaves only the lambda. The flag carries the outcome out,
        // and the test checks it after the click.
        ASSERT_TRUE(s);
        gezeigt = true;
        // Button 1 of the frequency group is weekly. In the group Dauer further down, button 1
        // ends the series after a number of dates.
        s->Haeufigkeit->button(1)->setChecked(true);
        s->WoechentlichIntervall->setValue(2);
        for (int t = 0; t < 7; ++t)
            s->Wochentage[size_t(t)]->setChecked(t == 0 || t == 2 || t == 4);
        s->Dauer->button(1)->setChecked(true);
        s->Anzahl->setValue(5);
        s->Knoepfe.saveButton->click();
    });
    d->Serie->click();
    ASSERT_TRUE(gezeigt);
    EXPECT_TRUE(d->SerieEntfernen->isEnabled());
    d->Knoepfe.saveButton->click();
    const int id = d->Ereignis().id;
    QStringList tage;
    // The window is far wider than the series, so a wrong count or interval would show up as extra
    // dates. Filtering by patternId leaves out the demo company's other entries.
    for (const scheduler::Occurrence &o : storage->occurrences(at("01.05.2016 00:00"), at("01.07.2016 00:00")))
        if (o.patternId == id)
            tage << o.event.start.toString(QStringLiteral("dd.MM. HH:mm"));
    // Monday, Wednesday and Friday of the week of 02.05. give three dates, the week of 09.05. is
    // skipped by the interval of 2, and 16.05. and 18.05. complete the five.
    EXPECT_EQ(tage, QStringList({"02.05. 09:00", "04.05. 09:00", "06.05. 09:00", "16.05. 09:00", "18.05. 09:00"}));

    // "Serie entfernen" makes it single again.
    auto w = dialog(*storage->event(id));
    QTimer::singleShot(0, [&] {
        auto *s = qobject_cast<TFO_KalenderSerieNeuBearbeiten01 *>(QApplication::activeModalWidget());
        ASSERT_TRUE(s);
        // This button also closes the series dialog; otherwise the click on Serie below would not
        // return.
        s->SerieEntfernenKnopf->click();
    });
    w->Serie->click();
    EXPECT_FALSE(w->SerieEntfernen->isEnabled());
    w->Knoepfe.saveButton->click();
    EXPECT_EQ(wert(id, "EVENTTYPE").toInt(), 0);
}

// "Serie löschen" in the entry dialog: "Ja" makes the stored entry a single one, "Nein" keeps its series.
TEST_F(KalenderFixture, TheAnswerToRemovingTheSeriesIsWhatIsStored)
{
    struct Fall
    {
        ferolt::ui::DialogButton antwort;
        int eventType; // EVENTTYPE read back: 0 single, 1 series
    };
    // A fresh entry is stored for each answer, so the second case does not depend on what the
    // first one left.
    for (const Fall &fall : {Fall{ferolt::ui::ButtonYes, 0}, Fall{ferolt::ui::ButtonNo, 1}}) {
        SCOPED_TRACE(fall.antwort);
        SchedulerEvent e = neu("09.05.2016 09:00", "09.05.2016 10:00");
        e.type = scheduler::EventType::Pattern;
        // 09.05.2016 is a Monday, so the entry's own day is the first of the four dates.
        e.rule = QStringLiteral("FREQ=WEEKLY;BYDAY=MO;COUNT=4");
        auto d = dialog(e);
        QTest::keyClicks(d->Betreff, QStringLiteral("Wochentermin"));
        QTest::mouseClick(d->Knoepfe.saveButton, Qt::LeftButton);
        const int id = d->Ereignis().id;
        ASSERT_GT(id, 0);
        // Makes sure a series is really stored before the question is asked; without it, the "Ja"
        // case could pass on an entry that was single all along.
        ASSERT_EQ(wert(id, "EVENTTYPE").toInt(), 1);

        auto b = dialog(*storage->event(id));
        ASSERT_TRUE(b->SerieEntfernen->isEnabled());
        ferolt::ui::ScriptedResponder antworten;
        antworten.queue(fall.antwort);
        QTest::mouseClick(b->SerieEntfernen, Qt::LeftButton);
        ASSERT_EQ(antworten.requests().size(), 1);
        EXPECT_EQ(antworten.last().text, kalendermeldungen::SerieLoeschen);
        EXPECT_EQ(b->SerieEntfernen->isEnabled(), fall.eventType == 1);
        // Saved after "Nein" as well: the series must survive a whole save and not just stay on
        // the screen.
        QTest::mouseClick(b->Knoepfe.saveButton, Qt::LeftButton);
        EXPECT_EQ(wert(id, "EVENTTYPE").toInt(), fall.eventType);
    }
}

TEST_F(KalenderFixture, TheChosenCalendarAndContactAreTheSavedEntrys)
{
    SchedulerEvent e = neu("14.05.2016 10:00", "14.05.2016 11:00");
    // Put in by the caller to show that the dialog does not pass it on: it is stored as 0.
    e.custom.insert(QStringLiteral("ITEMKIND"), 1);
    auto d = dialog(e);
    d->Betreff->setText(QStringLiteral("Für Lager"));
    // Looked up by its text, so the test does not depend on the order of the list.
    d->Kalender->setCurrentIndex(d->Kalender->findText(QStringLiteral("Lager")));
    d->KontaktWaehlen = [](int &id) {
        id = 1; // K-10001
        return true;
    };
    d->KontaktZuordnen->click();
    EXPECT_EQ(d->Kontakt->text(), QStringLiteral("Müller Haustechnik GmbH"));
    d->Knoepfe.saveButton->click();
    const int id = d->Ereignis().id;
    ASSERT_GT(id, 0);
    // The calendar is the chosen one, not that of the Administrator who saves.
    EXPECT_EQ(wert(id, "USERID").toInt(), 1);
    EXPECT_EQ(wert(id, "CONTACTID").toInt(), 1);
    EXPECT_EQ(wert(id, "CONTACTTYPE").toInt(), 1);
    EXPECT_EQ(wert(id, "ITEMKIND").toInt(), 0) << "an appointment, never a task";

    // A row without its maker takes the saving user as it.
    db::FbQuery leeren(&firma.dm->IB_ConnectionMain);
    leeren.sql() << QStringLiteral("update MOV_CALENDAR_ENTRIES set INSERTUSER = null where ID = :ID");
    leeren.param(QStringLiteral("ID")).setInteger(id);
    leeren.execute();
    // The update went past the storage, so without the refresh the entry would still be opened
    // with its old maker.
    query.refresh();
    auto w = dialog(*storage->event(id));
    w->Betreff->setText(QStringLiteral("Für Lager, geändert"));
    w->Knoepfe.saveButton->click();
    EXPECT_EQ(wert(id, "INSERTUSER").toInt(), -102);
}

namespace {

// A whole text typed over a field's selected text, as a person does after selecting it.
void ueberschreiben(QAbstractSpinBox *feld, const char *text)
{
    // Takes QAbstractSpinBox, the common base of the date, time and number fields. The text goes
    // in key by key and not through a setter, so the field also has to cope with each half-typed
    // value.
    feld->setFocus();
    feld->selectAll();
    QTest::keyClicks(feld, QString::fromLatin1(text));
}

} // namespace

TEST_F(KalenderFixture, ASeriesTypedByKeyboardKeepsItsTimeAndFirstDay)
{
    auto d = dialog(neu("02.05.2016 08:00", "02.05.2016 08:30"));
    d->Betreff->setFocus();
    QTest::keyClicks(d->Betreff, "Teamrunde");
    bool gezeigt = false;
    QTimer::singleShot(0, [&] {
        auto *s = qobject_cast<TFO_KalenderSerieNeuBearbeiten01 *>(QApplication::activeModalWidget());
        ASSERT_TRUE(s);
        gezeigt = true;
        QApplication::setActiveWindow(s);
        ueberschreiben(s->Beginn, "15:00");
        EXPECT_EQ(s->Beginn->time(), QTime(15, 0)) << "15:00 typed over the selected time";
        ueberschreiben(s->Ende, "15:30");
        EXPECT_EQ(s->Ende->time(), QTime(15, 30));
        QTest::keyClick(s->Haeufigkeit->button(1), Qt::Key_Space);
        // The space key toggles, and the dialog has ticked the weekday of the entry's start:
        // 02.05.2016 is a Monday. Switching it off leaves Wednesday alone.
        QTest::keyClick(s->Wochentage[0], Qt::Key_Space); // Monday, the entry's day, off
        QTest::keyClick(s->Wochentage[2], Qt::Key_Space); // Wednesday on
        // A Monday, so the first date of the series has to be found: from 30.05. the next
        // Wednesday is 01.06.2016.
        ueberschreiben(s->SerieBeginn, "30.05.2016");
        // Leaving the field makes the typed date final before the other fields are used.
        QTest::keyClick(s->SerieBeginn, Qt::Key_Tab);
        QTest::keyClick(s->Dauer->button(1), Qt::Key_Space);
        ueberschreiben(s->Anzahl, "10");
        QTest::keyClick(s, Qt::Key_F10);
        // If F10 did nothing, the modal dialog would stay open and the test would hang. The
        // failure is noted and the button closes it.
        if (s->isVisible()) {
            ADD_FAILURE() << "F10 did not save the series";
            s->Knoepfe.saveButton->click();
        }
    });
    d->Serie->setFocus();
    QTest::keyClick(d->Serie, Qt::Key_Space);
    ASSERT_TRUE(gezeigt);
    // The entry itself moves to the first date of its series, so its own fields and the stored
    // S_START agree with the occurrences below.
    EXPECT_EQ(d->StartDatum->date(), QDate(2016, 6, 1)) << "the first Wednesday from the series' first day";
    EXPECT_EQ(d->StartZeit->time(), QTime(15, 0));
    EXPECT_EQ(d->EndZeit->time(), QTime(15, 30));
    QApplication::setActiveWindow(d.get());
    QTest::keyClick(d.get(), Qt::Key_F10);
    EXPECT_FALSE(d->isVisible());
    const int id = d->Ereignis().id;
    ASSERT_GT(id, 0);
    EXPECT_EQ(wert(id, "S_START").toDateTime(), at("01.06.2016 15:00"));
    EXPECT_EQ(wert(id, "FINISH").toDateTime(), at("01.06.2016 15:30"));
    QStringList tage;
    for (const scheduler::Occurrence &o : storage->occurrences(at("01.05.2016 00:00"), at("01.10.2016 00:00")))
        if (o.patternId == id)
            tage << o.event.start.toString(QStringLiteral("dd.MM. HH:mm")) + o.event.finish.toString(QStringLiteral("-HH:mm"));
    // Ten Wednesdays: five in June, four in July and 03.08.; each must carry the typed end as well
    // as the start.
    EXPECT_EQ(tage, QStringList({"01.06. 15:00-15:30", "08.06. 15:00-15:30", "15.06. 15:00-15:30", "22.06. 15:00-15:30",
                                 "29.06. 15:00-15:30", "06.07. 15:00-15:30", "13.07. 15:00-15:30", "20.07. 15:00-15:30",
                                 "27.07. 15:00-15:30", "03.08. 15:00-15:30"}));

    // The same typed into the entry's own start field.
    auto w = dialog(neu("02.05.2016 08:00", "02.05.2016 08:30"));
    ueberschreiben(w->StartZeit, "15:00");
    QTest::keyClick(w->StartZeit, Qt::Key_Tab);
    EXPECT_EQ(w->StartZeit->time(), QTime(15, 0));
    EXPECT_EQ(w->EndZeit->time(), QTime(15, 30));
}

// A series made of an entry that runs over midnight keeps its end on the next day.
TEST_F(KalenderFixture, ASeriesOverMidnightKeepsItsEnd)
{
    struct Fall
    {
        // With neuesEnde null the end is left as loaded. A typed end is a time without a day:
        // 23:30 is after 22:00 and falls on the same day, while 02:00 is before 20:00 and falls on
        // the next.
        const char *beginn, *ende, *neuesEnde;
        QStringList erwartet;
    } faelle[] = {
        {"06.05.2016 22:00", "07.05.2016 01:00", nullptr, {"06.05. 22:00-07.05. 01:00", "13.05. 22:00-14.05. 01:00"}},
        {"06.05.2016 22:00", "07.05.2016 01:00", "23:30", {"06.05. 22:00-06.05. 23:30", "13.05. 22:00-13.05. 23:30"}},
        {"06.05.2016 20:00", "06.05.2016 21:00", "02:00", {"06.05. 20:00-07.05. 02:00", "13.05. 20:00-14.05. 02:00"}},
    };
    for (const Fall &f : faelle) {
        auto d = dialog(neu(f.beginn, f.ende));
        QTest::keyClicks(d->Betreff, "Nachtschicht");
        QTimer::singleShot(0, [&] {
            auto *s = qobject_cast<TFO_KalenderSerieNeuBearbeiten01 *>(QApplication::activeModalWidget());
            ASSERT_TRUE(s);
            QApplication::setActiveWindow(s);
            if (f.neuesEnde)
                ueberschreiben(s->Ende, f.neuesEnde);
            // The weekday boxes are left alone: 06.05.2016 is a Friday, so two weekly dates are
            // 06.05. and 13.05.
            QTest::keyClick(s->Haeufigkeit->button(1), Qt::Key_Space);
            QTest::keyClick(s->Dauer->button(1), Qt::Key_Space);
            ueberschreiben(s->Anzahl, "2");
            QTest::keyClick(s, Qt::Key_F10);
        });
        d->Serie->setFocus();
        QTest::keyClick(d->Serie, Qt::Key_Space);
        QApplication::setActiveWindow(d.get());
        QTest::keyClick(d.get(), Qt::Key_F10);
        ASSERT_FALSE(d->isVisible()) << f.beginn << (f.neuesEnde ? f.neuesEnde : "");
        const int id = d->Ereignis().id;
        QStringList tage;
        for (const scheduler::Occurrence &o : storage->occurrences(at("01.05.2016 00:00"), at("01.06.2016 00:00")))
            if (o.patternId == id)
                tage << o.event.start.toString(QStringLiteral("dd.MM. HH:mm-")) + o.event.finish.toString(QStringLiteral("dd.MM. HH:mm"));
        // Joined into one string so that a failure prints both lists in full.
        EXPECT_EQ(tage.join(QStringLiteral(" | ")).toStdString(), f.erwartet.join(QStringLiteral(" | ")).toStdString())
            << f.beginn << (f.neuesEnde ? f.neuesEnde : "");
    }
}

// F3 opens the series dialog and F4 removes the series, as on the buttons; neither picks a contact.
TEST_F(KalenderFixture, F3AndF4AreTheSeriesKeys)
{
    SchedulerEvent e = neu("09.05.2016 09:00", "09.05.2016 10:00");
    e.type = scheduler::EventType::Pattern;
    e.rule = QStringLiteral("FREQ=WEEKLY;BYDAY=MO;COUNT=4");
    auto d = dialog(e);
    // Counts how often the contact list is asked for; the choice returns false, which means none
    // was made.
    int kontaktListen = 0;
    d->KontaktWaehlen = [&](int &) {
        ++kontaktListen;
        return false;
    };
    bool serienDialog = false;
    QTimer::singleShot(0, [&] {
        auto *s = qobject_cast<TFO_KalenderSerieNeuBearbeiten01 *>(QApplication::activeModalWidget());
        // A flag instead of an ASSERT, so the test can go on to F4 even if F3 opened nothing.
        serienDialog = s != nullptr;
        if (s)
            s->Knoepfe.cancelButton->click();
    });
    // Sent to the subject field and not to the dialog, so it also shows that a text field does not
    // swallow the key.
    QTest::keyClick(d->Betreff, Qt::Key_F3);
    EXPECT_TRUE(serienDialog) << "F3 opens the series dialog";
    QApplication::setActiveWindow(d.get());
    ferolt::ui::ScriptedResponder antworten;
    antworten.queue(ferolt::ui::ButtonYes);
    // The series dialog was cancelled, so the series is still there and F4 has something to ask
    // about.
    QTest::keyClick(d->Betreff, Qt::Key_F4);
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_EQ(antworten.last().text, kalendermeldungen::SerieLoeschen);
    EXPECT_FALSE(d->SerieEntfernen->isEnabled()) << "the series is removed";
    EXPECT_EQ(kontaktListen, 0);
}
// Subject and place stop at their columns' 255 characters as they are typed: a longer subject
// made "Speichern" fail without a word, and the entry was not saved.
TEST_F(KalenderFixture, SubjectAndPlaceStopAtTheirColumnsLength)
{
    auto d = dialog(neu("09.05.2016 09:00", "09.05.2016 10:00"));
    const int vorher = zeilen();
    // 45 characters over the limit here and 5 over it for the place; the surplus keys are dropped
    // and the first 255 stay.
    QTest::keyClicks(d->Betreff, QString(300, QLatin1Char('x')));
    QTest::keyClicks(d->Ort, QString(260, QLatin1Char('y')));
    EXPECT_EQ(d->Betreff->text().size(), 255);
    EXPECT_EQ(d->Ort->text().size(), 255);
    QTest::mouseClick(d->Knoepfe.saveButton, Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    // One more row shows that the save went through, which the closed dialog alone would not
    // prove.
    ASSERT_EQ(zeilen(), vorher + 1);
    EXPECT_EQ(wert(d->Ereignis().id, "CAPTION").toString(), QString(255, QLatin1Char('x')));
}

// The night summer time begins the clock skips from 02:00 to 03:00. An entry typed at 02:30 was
// saved without a start and never shown; it now starts at 03:00, the first time the clock shows
// after the gap, and keeps its half hour. An end in the gap is 03:00 likewise.
TEST_F(KalenderFixture, AnEntryTypedAtAnHourTheClockSkipsStartsWhenTheClockGoesOn)
{
    // Set before any time is built, as at() works in local time and the machine's own zone may not
    // skip an hour that night.
    const testsupport::LocalTimeZone berlin("Europe/Berlin");
    struct Fall
    {
        const char *beginn, *ende; // typed; no end: the half hour the start gives it
        const char *gespeichertBeginn, *gespeichertEnde;
    } faelle[] = {
        {"02:30", nullptr, "28.03.2027 03:00", "28.03.2027 03:30"},
        {"02:00", "02:45", "28.03.2027 03:00", "28.03.2027 03:45"},
        {"01:30", "02:30", "28.03.2027 01:30", "28.03.2027 03:00"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.beginn) + "-" + (f.ende ? f.ende : ""));
        // Opened at a time that exists, so the skipped hour comes in only through the typed
        // fields.
        auto d = dialog(neu("28.03.2027 09:00", "28.03.2027 09:30"));
        d->Betreff->setFocus();
        QTest::keyClicks(d->Betreff, "Nachtschicht");
        ueberschreiben(d->StartZeit, f.beginn);
        QTest::keyClick(d->StartZeit, Qt::Key_Tab);
        if (f.ende) {
            // Typed after the start has been left, because the start sets the end to half an hour
            // later and would overwrite it.
            ueberschreiben(d->EndZeit, f.ende);
            QTest::keyClick(d->EndZeit, Qt::Key_Tab);
        }
        QTest::keyClick(d.get(), Qt::Key_F10);
        ASSERT_FALSE(d->isVisible());
        const int id = d->Ereignis().id;
        EXPECT_EQ(wert(id, "S_START").toDateTime(), at(f.gespeichertBeginn));
        EXPECT_EQ(wert(id, "FINISH").toDateTime(), at(f.gespeichertEnde));
        int gezeigt = 0;
        // A single entry is compared by event.id here, not by the patternId used for series.
        for (const scheduler::Occurrence &o : storage->occurrences(at("28.03.2027 00:00"), at("29.03.2027 00:00")))
            gezeigt += o.event.id == id ? 1 : 0;
        EXPECT_EQ(gezeigt, 1) << "the day shows the entry";
    }
}

// A yearly series takes no day its month does not have: "Jeden 31 April" became the start day
// alone. The day stops at the month's last, whether the month or the day is chosen first.
TEST_F(KalenderFixture, AYearlySeriesTakesOnlyDaysOfItsMonth)
{
    auto d = dialog(neu("01.01.2027 10:00", "01.01.2027 11:00"));
    QTest::keyClicks(d->Betreff, "Inventur");
    // Kept outside the lambda because the series dialog is out of reach once it has closed.
    int februar = 0;
    QTimer::singleShot(0, [&] {
        auto *s = qobject_cast<TFO_KalenderSerieNeuBearbeiten01 *>(QApplication::activeModalWidget());
        ASSERT_TRUE(s);
        QApplication::setActiveWindow(s);
        QTest::keyClick(s->Haeufigkeit->button(3), Qt::Key_Space);
        s->JaehrlichMonat->setFocus();
        // Typing in the list selects the month by its name.
        QTest::keyClicks(s->JaehrlichMonat, "Februar");
        ueberschreiben(s->JaehrlichTagNummer, "30");
        februar = s->JaehrlichTagNummer->value();
        // 31 in January, then down to April.
        s->JaehrlichMonat->setFocus();
        // One step up from Februar is Januar, where 31 is allowed.
        QTest::keyClick(s->JaehrlichMonat, Qt::Key_Up);
        ueberschreiben(s->JaehrlichTagNummer, "31");
        s->JaehrlichMonat->setFocus();
        // Three steps pass Februar and März before April. The day must not stay at February's 28
        // or 29 on the way: the 30.04. expected below is the typed 31 cut to April's last day
        // only.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(s->JaehrlichMonat, Qt::Key_Down);
        QTest::keyClick(s->Dauer->button(1), Qt::Key_Space);
        ueberschreiben(s->Anzahl, "2");
        QTest::keyClick(s, Qt::Key_F10);
    });
    d->Serie->setFocus();
    QTest::keyClick(d->Serie, Qt::Key_Space);
    // Accepts 28 or 29, since the check is only that February does not take a 30.
    EXPECT_LE(februar, 29) << "no 30 February";
    QApplication::setActiveWindow(d.get());
    QTest::keyClick(d.get(), Qt::Key_F10);
    ASSERT_FALSE(d->isVisible());
    QStringList tage;
    // Three years for a series of two dates, so a third one would be seen. The entry's own 01.01.
    // must not appear, as it does not fit the rule.
    for (const scheduler::Occurrence &o : storage->occurrences(at("01.01.2027 00:00"), at("01.01.2030 00:00")))
        if (o.patternId == d->Ereignis().id)
            tage << o.event.start.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    EXPECT_EQ(tage.join(QStringLiteral(" | ")).toStdString(), "30.04.2027 10:00 | 30.04.2028 10:00");
}

// A save the database refuses says so with its reason and keeps the dialog open; once the entry
// can be saved it is saved once. The refusal said nothing, and the next "Speichern" closed the
// dialog as saved with nothing written.
TEST_F(KalenderFixture, ASaveTheDatabaseRefusesSaysSoAndTheNextSaveWrites)
{
    // Makes the database refuse exactly one caption, so the same dialog can fail first and succeed
    // after a small change.
    firma.dm->IB_ConnectionMain.executeImmediate(
        "alter table MOV_CALENDAR_ENTRIES add constraint CHK_TEST_BETREFF check (CAPTION <> 'Gesperrt')");
    const int vorher = zeilen();
    auto d = dialog(neu("09.05.2016 09:00", "09.05.2016 10:00"));
    // Given as a standing answer and not queued, so a message box does not hold up the test; the
    // number of requests is checked separately.
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    d->Betreff->setFocus();
    QTest::keyClicks(d->Betreff, "Gesperrt");
    QTest::keyClick(d.get(), Qt::Key_F10);
    EXPECT_TRUE(d->isVisible());
    ASSERT_EQ(antworten.requests().size(), 1);
    // The text ends in an open bracket because the database's own message follows, and that part
    // is checked only for the constraint's name.
    EXPECT_TRUE(antworten.last().text.startsWith(QStringLiteral("Fehler beim Speichern der Termine aufgetreten. [")))
        << antworten.last().text.toStdString();
    EXPECT_TRUE(antworten.last().text.contains(QStringLiteral("CHK_TEST_BETREFF"))) << "the database's reason";
    EXPECT_EQ(zeilen(), vorher);

    // Takes off the last letter: "Gesperr" passes the constraint, and the second save runs in the
    // same dialog that was refused before.
    QTest::keyClick(d->Betreff, Qt::Key_Backspace);
    QTest::keyClick(d.get(), Qt::Key_F10);
    EXPECT_FALSE(d->isVisible());
    // Exactly one more row: the refused attempt must neither be written late along with this one
    // nor make the dialog believe it has already saved.
    ASSERT_EQ(zeilen(), vorher + 1);
    EXPECT_EQ(wert(d->Ereignis().id, "CAPTION").toString(), QStringLiteral("Gesperr"));
}
