/*
 * Exercises the calendar page, its list view, exports, iCalendar exchange, entry dialog and
 * reminder window against a demo database, with dialogs, rights, clock and editors replaced by
 * test doubles. The fixture installs these replacements in process-wide hooks and takes them out
 * again after each test; a test then inserts rows through the data module, opens the page and
 * triggers its actions. Results are read back three ways: from the page's widgets, by counting
 * rows on the page's own connection, and over a second connection, which sees committed data only.
 * Answers to dialogs must be queued before the action that asks for them. Anything that shapes a
 * page at its start, such as the day taken as today, must be set before the page is built.
 */
#include "DemoCompany.h"
#include "HelpPages.h"
#include "TestFiles.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/uUN_KalenderEinstellungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_KalenderErinnerungen.h"
#include "evaluations/calendar/uFO_KalenderEintragNeuBearbeiten01.h"
#include "evaluations/calendar/uFR_Kalender01.h"
#include "evaluations/calendar/uUN_KalenderErinnerungsFenster.h"
#include "evaluations/calendar/uUN_KalenderTexte.h"
#include "platform/scheduler/output/SchedulerReminderWindow.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/scheduler/RecurrencePattern.h"
#include "platform/scheduler/SchedulerReminders.h"
#include "platform/scheduler/SchedulerEditors.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "platform/scheduler/views/SchedulerDateNavigator.h"
#include "platform/scheduler/views/SchedulerView.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QPushButton>
#include <QTreeWidget>
#include <QTest>
#include <QMenu>
#include <gtest/gtest.h>

using namespace ferolt::calendar;
using scheduler::EventType;
using scheduler::Occurrence;
using scheduler::SchedulerEvent;

namespace {

QDateTime um(const QDate &tag, int stunde, int minute = 0) { return QDateTime(tag, QTime(stunde, minute)); }

// The demo company's calendar page, the Administrator logged on; the demo's rows lie around today.
struct KalenderSeite : ::testing::Test
{
    // Declared before the data module, so it is destroyed after it: the module works on this
    // object's connection.
    testsupport::DemoCompany firma;
    // Takes the form settings, the exports and the iCalendar files. Settings therefore survive
    // from one page to the next inside a test but do not reach the next test.
    testsupport::TempFolder ablage;
    // Looked up again at each rights query, so a test can grant or withdraw a right while a page
    // is open. The right for the iCalendar exchange is not in the set; tests that need it insert
    // it.
    QSet<QString> rechte{"xKalender_Neu", "xKalender_Bearbeiten", "xKalender_Loeschen", "xKalender_FremdeTermineNeu",
                         "xKalender_FremdeTermineAnzeigen", "xKalender_FremdeTermineBearbeiten", "xKalender_FremdeTermineLoeschen"};
    // The rights hook that was installed before the test, put back in TearDown because the
    // replacement refers to this fixture object.
    std::function<bool(const QString &)> alteRechte;
    std::unique_ptr<TFR_KalenderDM> dm;
    // The day the page takes as today. Tests that need a fixed weekday or year overwrite it before
    // they call seite().
    QDate heute = QDate::currentDate();

    void SetUp() override
    {
        ASSERT_TRUE(firma.created());
        // -102 is the user ID of the logged-on Administrator; termin() uses the same number as its
        // default owner.
        currentuser::setSource([] { return -102; });
        alteRechte = gridAktionsDienste().rechtErteilt;
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return rechte.contains(r); };
        // Stores under the temporary folder and for the same user ID, so that view and grid layout
        // written by one page are found by the next one.
        setFormStorageLocation({ablage.path() + "/", -102});
        // Fills the process-wide editor registration. Tests that want to record calls overwrite
        // single entries of it afterwards.
        KalenderEditorKlassenRegistrieren();
        dm = std::make_unique<TFR_KalenderDM>(&firma.dm->IB_ConnectionMain);
    }
    void TearDown() override
    {
        // The module goes first, while the demo company and its connection still exist.
        dm.reset();
        // Also drops editors that tests registered as lambdas; those hold references to local
        // variables of a test body that has already ended.
        scheduler::editorClasses() = {};
        currentuser::setSource({});
        gridAktionsDienste().rechtErteilt = alteRechte;
    }
    // Builds and shows a page. The clock gets a copy of the day, so changing heute later does not
    // affect a page that is already open.
    std::unique_ptr<TFR_Kalender01> seite(const QDate &tag = {})
    {
        const QDate h = heute;
        auto s = std::make_unique<TFR_Kalender01>(*dm, tag, nullptr, [h] { return h; });
        s->resize(1100, 700);
        // An empty function in place of opening the exported file, so that no outside program
        // starts during a test.
        s->DateiOeffnen = [](const QString &) {};
        // The export adds a folder for the format and the file name to this path, as in
        // Export/0/TXT/Terminexport-14.05.2016.txt.
        s->ExportOrdner = [this] { return ablage.path() + "/Export/0/"; };
        s->show();
        return s;
    }
    // A separate connection to the same database, standing for another workstation. It does not
    // see what the page has written until that is committed, which is how tests prove a commit.
    std::unique_ptr<db::FbConnection> zweite()
    {
        auto c = std::make_unique<db::FbConnection>();
        c->attach(firma.dm->IB_ConnectionMain.params());
        return c;
    }
    // The condition is appended to the SQL as it stands, so callers write complete SQL, quotes
    // included. "1 = 1" counts the whole table.
    int zahl(db::FbConnection &c, const QString &where)
    {
        db::FbQuery q(&c);
        q.sql() << "select count(*) from MOV_CALENDAR_ENTRIES where " + where;
        q.open();
        const int n = q.fieldByIndex(0).asInteger();
        q.close();
        return n;
    }
    int zahl(const QString &where) { return zahl(firma.dm->IB_ConnectionMain, where); }
    // Inserts a one-hour entry through the storage and returns the row ID that the SQL conditions
    // use. It sets no reminder; tests that need one update the entry afterwards. A non-empty rule
    // turns the entry into a series that begins at the given start.
    int termin(const char *betreff, const QDateTime &start, int benutzer = -102, const QString &regel = {})
    {
        SchedulerEvent e;
        e.resourceId = benutzer;
        e.caption = QString::fromUtf8(betreff);
        e.start = start;
        e.finish = start.addSecs(3600);
        e.custom.insert(QStringLiteral("ITEMKIND"), 0);
        // Opens the data for today before the storage is written to, so a test can call this
        // without having built a page.
        dm->Oeffnen(heute);
        if (!regel.isEmpty()) {
            e.type = EventType::Pattern;
            e.rule = regel;
        }
        return dm->Speicher->insertEvent(e);
    }
    // Runs an iCalendar action of the page as a person does: "Ja" to its question, the file in
    // its file dialog.
    void mitDatei(QAction *aktion, const QString &datei)
    {
        // The two answers are queued in the order the page asks: first the question, then the file
        // dialog. Both must be waiting before the trigger, because the action runs its dialogs
        // before trigger() returns.
        ferolt::ui::DialogAnswer antwort;
        antwort.result = ferolt::ui::ButtonOk;
        antwort.files = {datei};
        firma.dialoge.queue(ferolt::ui::ButtonYes);
        firma.dialoge.queue(antwort);
        aktion->trigger();
    }
    // Finds what an entry shows on one day, from midnight to the next midnight. A series matches
    // through patternId, since its occurrences belong to the series row. With no match it returns
    // an empty occurrence, whose rowId of 0 tests read as "nothing on that day".
    Occurrence vorkommen(int id, const QDate &tag) const
    {
        for (const Occurrence &o : dm->Speicher->occurrences(QDateTime(tag, QTime(0, 0)), QDateTime(tag.addDays(1), QTime(0, 0))))
            if (o.rowId == id || o.patternId == id)
                return o;
        return {};
    }
};

// Writes the visibility into the name, as in "Administrator+" or "Lager-", so that one comparison
// covers names, order and ticks.
QStringList namenSichtbar(const scheduler::SchedulerView &v)
{
    QStringList n;
    for (const scheduler::SchedulerResource &r : v.resources())
        n << r.name + (r.visible ? "+" : "-");
    return n;
}

} // namespace

TEST_F(KalenderSeite, ResourcesFollowTheRightAndTheTickedUsers)
{
    // Withdrawn before the page is built, because the list of users is filled at its start. The
    // block ends the first page before the right comes back for the second.
    rechte.remove("xKalender_FremdeTermineAnzeigen");
    {
        auto s = seite();
        EXPECT_EQ(namenSichtbar(*s->Planer), QStringList{"Administrator+"});
        EXPECT_EQ(s->BenutzerListe->count(), 1);
    }
    rechte.insert("xKalender_FremdeTermineAnzeigen");
    auto s = seite();
    EXPECT_EQ(namenSichtbar(*s->Planer), (QStringList{"Administrator+", "Lager-"})) << "only his own ticked";
    // In the day view each ticked user has a column of his own, so the number of columns follows
    // the ticks: one, two with "Lager", and one again when the Administrator is unticked.
    s->AnsichtWechseln(TFR_Kalender01::Tag);
    EXPECT_EQ(s->Planer->columns().size(), 1u);
    s->BenutzerListe->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(s->Planer->columns().size(), 2u);
    s->BenutzerListe->item(0)->setCheckState(Qt::Unchecked);
    ASSERT_EQ(s->Planer->columns().size(), 1u);
    EXPECT_EQ(s->Planer->columns().front().resourceId, 1) << "unticking hides the Administrator's column";
    // The demo rows of both users are in the scheduler.
    QStringList betreffe;
    // The Administrator is unticked at this point and his rows are still expected, so the ticks
    // choose the columns and do not remove occurrences from this list.
    for (const Occurrence &o : s->Planer->visibleOccurrences())
        betreffe << o.event.caption;
    EXPECT_TRUE(betreffe.contains("Wareneingang Schmid"));
    EXPECT_TRUE(betreffe.contains("Kundentermin Müller Haustechnik"));
    // The daily meeting falls on working days, so it is not demanded when the test runs on a
    // Saturday or Sunday.
    EXPECT_TRUE(betreffe.contains("Tagesbesprechung") || heute.dayOfWeek() > 5);
}

TEST_F(KalenderSeite, DeletingGoesByEntryAndLeavesTheHeldOne)
{
    const QDate tag = heute.addDays(3);
    const int a = termin("Erster", um(tag, 10)), b = termin("Zweiter", um(tag, 11)), c = termin("Dritter", um(tag, 12));
    auto s = seite(tag);
    auto andere = zweite();
    // The second workstation holds the second entry.
    db::FbTransaction halten(andere.get());
    // An update that changes nothing still locks the row until its transaction ends. It has to
    // start before the page deletes, and it stays uncommitted so that the page's delete of this
    // row runs into the lock.
    halten.start();
    {
        db::FbQuery q(andere.get(), &halten);
        q.sql() << QStringLiteral("update MOV_CALENDAR_ENTRIES set CAPTION = CAPTION where ID = %1").arg(b);
        q.execute();
    }
    s->Planer->selectOccurrences({vorkommen(a, tag), vorkommen(b, tag), vorkommen(c, tag)});
    // One "Ja" covers the three selected entries; the question is not asked for each of them.
    firma.dialoge.queue(ferolt::ui::ButtonYes);
    s->ActionLoeschen->trigger();
    // Releases the row before the counts. The entry found below is thus there because the delete
    // failed, not because the other transaction wrote it.
    halten.rollback();
    EXPECT_EQ(zahl(QStringLiteral("ID in (%1, %2, %3)").arg(a).arg(b).arg(c)), 1);
    EXPECT_EQ(zahl(QStringLiteral("ID = %1").arg(b)), 1) << "the held entry stays";
    // Asked over the second connection, so a delete that was still uncommitted would count 2 here.
    // arg() replaces the lowest marker left, so %1 takes the first ID and %3 the third.
    EXPECT_EQ(zahl(*andere, QStringLiteral("ID in (%1, %3)").arg(a).arg(c)), 0) << "committed for the others";

    // A weekly series: one occurrence alone, then the whole series with its exceptions.
    scheduler::RecurrencePattern woechentlich;
    // Bit 0 is Monday and dayOfWeek() counts from 1, hence the shift by one less. A Wednesday
    // gives 1 << 2 = 4. With the weekday of the start day, the first occurrence falls on the start
    // day itself.
    woechentlich.weekDays = 1 << (tag.dayOfWeek() - 1);
    const int serie = termin("Serie", um(tag, 15), -102, woechentlich.toRule());
    s->Planer->selectOccurrences({vorkommen(serie, tag.addDays(7))});
    firma.dialoge.queue(ferolt::ui::ButtonYes);
    // A series needs two answers: the general "Ja" and then the choice between one date and the
    // whole series, offered as custom buttons.
    firma.dialoge.queue(ferolt::ui::FirstCustomButton); // "Nur diesen Termin"
    s->ActionLoeschen->trigger();
    // Compares the first 40 characters, enough to recognise the series question while the rest of
    // its wording stays free. That it is the last dialog shows that it came after the general one.
    EXPECT_EQ(firma.dialoge.last().text.left(40), QStringLiteral("Der ausgewählte Termin gehört zu einer T"));
    // Deleting one date leaves the series row alone and adds a child row of type 2, which takes
    // that day out.
    EXPECT_EQ(zahl(QStringLiteral("PARENTID = %1 and EVENTTYPE = 2").arg(serie)), 1);
    EXPECT_EQ(vorkommen(serie, tag.addDays(7)).rowId, 0) << "that day is gone";
    EXPECT_NE(vorkommen(serie, tag.addDays(14)).rowId, 0) << "the other days stay";
    s->Planer->selectOccurrences({vorkommen(serie, tag.addDays(14))});
    firma.dialoge.queue(ferolt::ui::ButtonYes);
    firma.dialoge.queue(ferolt::ui::FirstCustomButton + 1); // "Ganze Serie"
    s->ActionLoeschen->trigger();
    // The child row has to go with the series; left behind, it would point to a parent that no
    // longer exists.
    EXPECT_EQ(zahl(QStringLiteral("ID = %1 or PARENTID = %1").arg(serie)), 0);
}

TEST_F(KalenderSeite, WithoutTheRightNothingIsDeleted)
{
    rechte.remove("xKalender_Loeschen");
    const QDate tag = heute.addDays(2);
    const int a = termin("Bleibt", um(tag, 10));
    auto s = seite(tag);
    s->Planer->selectOccurrences({vorkommen(a, tag)});
    // Forgets earlier requests, so that the message checked below must come from this delete.
    firma.dialoge.clear();
    s->ActionLoeschen->trigger();
    ASSERT_FALSE(firma.dialoge.requests().isEmpty());
    // Either word is accepted, since the test is about a refusal being shown and not about its
    // exact wording.
    EXPECT_TRUE(firma.dialoge.last().text.contains(QStringLiteral("Berechtigung")) ||
                firma.dialoge.last().text.contains(QStringLiteral("Rechte")))
        << firma.dialoge.last().text.toStdString();
    EXPECT_EQ(zahl(QStringLiteral("ID = %1").arg(a)), 1);
}

TEST_F(KalenderSeite, AnEntrySavedInTheDialogIsCommittedAtOnce)
{
    auto s = seite();
    // The selected time and user are what the new entry starts from; the count below expects the
    // row under this user ID.
    s->Planer->selectTime(um(heute, 16), um(heute, 16, 30), -102);
    // Takes the place of running the dialog modally: it fills in the subject, presses the save
    // button and returns the result that the dialog set itself. The cast to a reference throws if
    // the page hands over a different dialog.
    s->DialogAusfuehren = [](QDialog &d) {
        auto &eintrag = dynamic_cast<TFO_KalenderEintragNeuBearbeiten01 &>(d);
        eintrag.show();
        eintrag.Betreff->setText(QStringLiteral("Neu von der Seite"));
        eintrag.Knoepfe.saveButton->click();
        return eintrag.result();
    };
    s->ActionNeu->trigger();
    auto andere = zweite();
    // Found over another connection, so the save was committed by the time the action returned and
    // did not wait for the page to close.
    EXPECT_EQ(zahl(*andere, QStringLiteral("CAPTION = 'Neu von der Seite' and ITEMKIND = 0 and USERID = -102")), 1);
    bool gezeigt = false;
    // The page was not reopened, so the new entry can only show here if saving also refreshed the
    // scheduler.
    for (const Occurrence &o : s->Planer->visibleOccurrences())
        gezeigt = gezeigt || o.event.caption == QLatin1String("Neu von der Seite");
    EXPECT_TRUE(gezeigt);
}

TEST_F(KalenderSeite, ThePageReopensInItsLastView)
{
    {
        auto s = seite();
        // Each block ends with the page being destroyed; the next page must find the view in the
        // stored form settings. The list is tried first and then the week, so that a fixed start
        // view could not pass both checks.
        s->ListeZeigen();
        EXPECT_GE(s->ListenAnsicht->recordCount(), 3);
    }
    {
        auto s = seite();
        EXPECT_TRUE(s->ListeAktiv());
        s->AnsichtWechseln(TFR_Kalender01::Woche);
    }
    auto s = seite();
    EXPECT_FALSE(s->ListeAktiv());
    EXPECT_EQ(s->Planer->viewMode(), scheduler::ViewMode::Week);
    EXPECT_EQ(s->AktuelleAnsichtsArt(), 2);
}

TEST_F(KalenderSeite, TodayInTheWorkWeekAndNavigatorDrags)
{
    heute = QDate(2016, 5, 15); // a Sunday
    auto s = seite(QDate(2016, 5, 2));
    // The work week holds no Sunday, so going to today cannot show 15 May 2016 and the page has to
    // say so.
    s->AnsichtWechseln(TFR_Kalender01::Arbeitswoche);
    firma.dialoge.clear();
    s->ActionHeute->trigger();
    ASSERT_FALSE(firma.dialoge.requests().isEmpty());
    EXPECT_EQ(firma.dialoge.last().text,
              QStringLiteral("Der aktuelle Tag kann nicht angezeigt werden, weil er nicht in der Arbeitswoche enthalten ist."));
    // 9 May is the Monday of the week that ends on Sunday the 15th; the page started a week
    // earlier, on 2 May.
    EXPECT_EQ(s->Planer->visibleDays().front(), QDate(2016, 5, 9)) << "the view still moves";
    struct Fall
    {
        int tage;
        scheduler::ViewMode ansicht;
    } faelle[] = {{3, scheduler::ViewMode::Day}, {6, scheduler::ViewMode::Week}, {10, scheduler::ViewMode::Month}};
    // The number of chosen days decides the view: 3 give the day view, 6 the week, 10 the month.
    // The last day is counted in, so 3 days from 16 May end on the 18th.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.tage);
        s->NavigatorAuswahl(QDate(2016, 5, 16), QDate(2016, 5, 16).addDays(f.tage - 1), f.tage);
        EXPECT_EQ(s->Planer->viewMode(), f.ansicht);
    }
    s->NavigatorAuswahl(QDate(2016, 5, 16), QDate(2016, 5, 18), 3);
    // Coming from the month view, the day view must show exactly the three chosen days, not one
    // day and not a remainder of the month.
    EXPECT_EQ(s->Planer->visibleDays().size(), 3);
}

// Days chosen in the date navigator are shown, and "Neu..." puts the new entry on the first of them:
// a half hour from the first working hour. It opened on the day selected before, and six days
// chosen from the day view showed the week of the day shown before.
TEST_F(KalenderSeite, DaysChosenInTheNavigatorAreShownAndNewStartsOnTheFirst)
{
    // Set to the month in which the chosen days lie, so that the navigator displays them and
    // dayRect() yields places that can be clicked.
    heute = QDate(2027, 1, 3);
    auto s = seite(heute);
    s->AnsichtWechseln(TFR_Kalender01::Tag);
    QList<SchedulerEvent> geoeffnet;
    // Records the event an editor would open with and returns an empty dialog, which the
    // replacement below rejects. Nothing is saved, so the cases do not influence one another
    // through the database.
    scheduler::editorClasses().eventEditor = [&geoeffnet](scheduler::SchedulerStorage &, const SchedulerEvent &e, QWidget *) {
        geoeffnet << e;
        return std::make_unique<QDialog>();
    };
    s->DialogAusfuehren = [](QDialog &) { return int(QDialog::Rejected); };
    struct Fall
    {
        QDate von, bis;
        scheduler::ViewMode ansicht;
    } faelle[] = {{QDate(2027, 1, 28), QDate(2027, 1, 28), scheduler::ViewMode::Day},
                  {QDate(2027, 1, 18), QDate(2027, 1, 23), scheduler::ViewMode::Week},
                  {QDate(2027, 1, 11), QDate(2027, 1, 20), scheduler::ViewMode::Month}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.von.toString(Qt::ISODate).toStdString());
        // Leaves an older selection behind on purpose; a page that still used it would start the
        // new entry on 3 January at 10:00.
        s->Planer->selectTime(um(heute, 10), um(heute, 10, 30), -102); // a time on the day shown before
        const QPoint a = s->Navigator->dayRect(f.von).center(), b = s->Navigator->dayRect(f.bis).center();
        // Goes through real mouse events instead of calling NavigatorAuswahl, so the navigator's
        // own drag handling is covered too. For a single day both points are the same and the drag
        // becomes a click.
        QTest::mousePress(s->Navigator, Qt::LeftButton, {}, a);
        QTest::mouseMove(s->Navigator, b);
        QTest::mouseRelease(s->Navigator, Qt::LeftButton, {}, b);
        // The cases span 1, 6 and 10 days and so reach the day, week and month view in turn. The
        // loop does not reset the view, so each case starts from the one before.
        ASSERT_EQ(s->Planer->viewMode(), f.ansicht);
        EXPECT_TRUE(s->Planer->visibleDays().contains(f.von) && s->Planer->visibleDays().contains(f.bis)) << "the chosen days are shown";
        geoeffnet.clear();
        s->ActionNeu->trigger();
        ASSERT_EQ(geoeffnet.size(), 1);
        // With 28 January chosen, the entry must run from 08:00 to 08:30 on that day. Comparing
        // ISO text leaves milliseconds out and makes a failure readable.
        EXPECT_EQ(geoeffnet.first().start.toString(Qt::ISODate), um(f.von, 8).toString(Qt::ISODate));
        EXPECT_EQ(geoeffnet.first().finish.toString(Qt::ISODate), um(f.von, 8, 30).toString(Qt::ISODate));
    }
}

TEST_F(KalenderSeite, ExportWritesThisYearsEntriesOnly)
{
    heute = QDate(2016, 5, 14);
    auto s = seite();
    const QString datei = ablage.path() + "/Export/0/TXT/Terminexport-14.05.2016.txt";
    // With no entry in the year the export returns an empty path and writes no file, not even one
    // with just the headings.
    EXPECT_EQ(s->TermineExportieren(1), QString()) << "2016 holds no entry of the demo";
    EXPECT_FALSE(QFile::exists(datei));
    termin("Messe <Müller & Söhne>", um(QDate(2016, 6, 1), 9));
    // Brings the row inserted behind the page's back into the query before the next export.
    dm->IBOQueryKalender->refresh();
    EXPECT_EQ(s->TermineExportieren(1), datei);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList zeilen = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The heading and one entry. The demo's rows lie around the real current date, so a third line
    // would mean that the limit to the year 2016 was lost.
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_TRUE(zeilen[0].startsWith(QStringLiteral("Termin\tBetreff")));
    // The characters < > and & must arrive unchanged, since a text file needs no escaping; tabs
    // separate the columns.
    EXPECT_TRUE(zeilen[1].startsWith(QStringLiteral("Termin 1\tMesse <Müller & Söhne>\t")));
}

// Needs no fixture: the text functions work from the passed event or reminder alone, without
// database or page.
TEST(KalenderTexte, SeriesDescriptionsAndDueTexts)
{
    using namespace scheduler;
    // Wraps a pattern in a series that starts on 14 May 2016, from 09:00 to 10:00. The all-day
    // form runs from midnight to the next midnight, and its description is expected without times.
    auto muster = [](const RecurrencePattern &p, bool ganz = false) {
        SchedulerEvent e;
        e.type = EventType::Pattern;
        e.rule = p.toRule();
        e.start = QDateTime(QDate(2016, 5, 14), ganz ? QTime(0, 0) : QTime(9, 0));
        e.finish = ganz ? e.start.addDays(1) : e.start.addSecs(3600);
        e.allDay = ganz;
        return e;
    };
    RecurrencePattern monMiFr;
    monMiFr.interval = 2;
    // Monday is 1, Wednesday 4 and Friday 16, one bit for each weekday. The frequency is left at
    // its default, which yields the weekly text.
    monMiFr.weekDays = 1 | 4 | 16;
    RecurrencePattern werktags;
    werktags.frequency = Frequency::Daily;
    werktags.everyWeekday = true;
    RecurrencePattern letzterWochentag;
    letzterWochentag.frequency = Frequency::Monthly;
    letzterWochentag.interval = 3;
    // Position -1 means the last one in the month, and Weekday any working day; with the interval
    // of 3 this reads "Den letzten Wochentag von jedem 3 Monat".
    letzterWochentag.position = -1;
    letzterWochentag.kind = DayKind::Weekday;
    RecurrencePattern ersterMontagMai;
    ersterMontagMai.frequency = Frequency::Yearly;
    ersterMontagMai.position = 1;
    ersterMontagMai.kind = DayKind::Monday;
    ersterMontagMai.month = 5;
    RecurrencePattern mai14 = ersterMontagMai;
    // Position 0 switches from "the first Monday" to a fixed day of the month. The kind copied
    // from the other pattern then no longer matters for the text.
    mai14.position = 0;
    mai14.dayOfMonth = 14;
    RecurrencePattern taeglich;
    taeglich.frequency = Frequency::Daily;
    RecurrencePattern bisEnde = taeglich;
    bisEnde.range = RangeKind::Until;
    bisEnde.until = QDate(2016, 5, 31);
    struct Fall
    {
        SchedulerEvent e;
        // False asks for the bare description of the series, true for a full sentence that also
        // names the first day and, if there is one, the last.
        bool satz;
        const char *text;
    } faelle[] = {
        {muster(monMiFr), false, "alle 2 Wochen am Montag, Mittwoch und Freitag von 09:00 bis 10:00"},
        {muster(werktags), false, "jeden Wochentag von 09:00 bis 10:00"},
        {muster(letzterWochentag), false, "Den letzten Wochentag von jedem 3 Monat von 09:00 bis 10:00"},
        {muster(ersterMontagMai), false, "den ersten Montag von Mai von 09:00 bis 10:00"},
        {muster(mai14), false, "jeden Mai 14 von 09:00 bis 10:00"},
        {muster(taeglich, true), false, "jeden Tag"},
        {muster(bisEnde), true, "Dieser Termin steht jeden Tag beginnend am 14.05.2016 bis 31.05.2016 von 09:00 bis 10:00 an."},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(SerienBeschreibung(f.e, f.satz), QString::fromUtf8(f.text));
    SchedulerEvent einzeln;
    // A single event has no series to describe and gives an empty text, even when the full
    // sentence is asked for.
    EXPECT_EQ(SerienBeschreibung(einzeln, true), QString());

    struct Faellig
    {
        DueKind art;
        DueUnit einheit;
        int anzahl;
        const char *text;
    } due[] = {{DueKind::Now, DueUnit::Minute, 0, "Jetzt"},
               {DueKind::Ahead, DueUnit::Minute, 1, "1 Minute"},
               {DueKind::Ahead, DueUnit::Hour, 2, "2 Stunden"},
               {DueKind::Overdue, DueUnit::Minute, 3, "3 Minuten überfällig"},
               {DueKind::Ahead, DueUnit::Day, 2, "2 Tage"},
               {DueKind::Overdue, DueUnit::Week, 2, "2 Wochen überfällig"}};
    // The count is positive for overdue reminders too; the kind alone adds "überfällig". A count
    // of 1 takes the singular, as in "1 Minute" against "3 Minuten".
    for (const Faellig &f : due) {
        DueReminder r;
        r.kind = f.art;
        r.unit = f.einheit;
        r.count = f.anzahl;
        EXPECT_EQ(ErinnerungsZeitText(r), QString::fromUtf8(f.text));
    }
}

TEST_F(KalenderSeite, ICalendarExchangeThroughTheTermineMenu)
{
    rechte.insert("xKalender_OutlookSynchronisation");
    auto s = seite();
    const QString datei = ablage.path() + "/termine.ics";
    mitDatei(s->ActionICalExport, datei);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    EXPECT_TRUE(inhalt.contains("SUMMARY:Kundentermin Müller Haustechnik"));
    // The export writes the UIDs back into the table. Without that, a later import could not
    // recognise the entries and would add them a second time.
    EXPECT_EQ(zahl(QStringLiteral("EVENTTYPE in (0, 1) and (OUTLOOKENTRYID is null or OUTLOOKENTRYID = '')")), 0)
        << "each exported entry keeps its UID";

    // The same file back changes nothing; a broken one is named.
    const int vorher = zahl(QStringLiteral("1 = 1"));
    // Each event of the file is matched by its UID to the row it came from, so the row count stays
    // the same.
    mitDatei(s->ActionICalImport, datei);
    EXPECT_EQ(zahl(QStringLiteral("1 = 1")), vorher);
    const QString kaputt = ablage.path() + "/kaputt.ics";
    QFile k(kaputt);
    ASSERT_TRUE(k.open(QIODevice::WriteOnly));
    // Half of a real export: it begins like a proper calendar but lacks its closing part. The
    // unchanged count afterwards shows that nothing of the readable first half was taken over.
    k.write(inhalt.left(inhalt.size() / 2));
    k.close();
    mitDatei(s->ActionICalImport, kaputt);
    EXPECT_EQ(firma.dialoge.last().text, QStringLiteral("Die Datei '%1' ist keine gültige iCalendar-Datei.").arg(kaputt));
    EXPECT_EQ(zahl(QStringLiteral("1 = 1")), vorher);
}

// A user who may not see or change the entries of others: the exports hold his own entries only
// and give no other row a UID; an iCalendar file naming another user's entry leaves it as it was
// and names it in the summary.
TEST_F(KalenderSeite, WithoutTheRightsTheExchangeLeavesOtherUsersEntriesOut)
{
    rechte.insert("xKalender_OutlookSynchronisation");
    rechte.remove("xKalender_FremdeTermineAnzeigen");
    rechte.remove("xKalender_FremdeTermineBearbeiten");
    termin("Eigener Termin", um(heute, 11));
    // This row belongs to user 1 and has no UID, which makes it the one to reveal an export that
    // hands out UIDs too widely.
    const int fremdOhneUid = termin("Fremder Termin ohne UID", um(heute, 12), 1);
    SchedulerEvent e;
    e.resourceId = 1;
    e.caption = QStringLiteral("Fremder Termin");
    e.start = um(heute, 10);
    e.finish = um(heute, 11);
    e.custom.insert(QStringLiteral("ITEMKIND"), 0);
    // A known UID lets the import file further down name exactly this row, and the EDITUSER of 1
    // shows whether anyone has written to it since.
    e.custom.insert(QStringLiteral("OUTLOOKENTRYID"), QStringLiteral("fremd-uid"));
    e.custom.insert(QStringLiteral("EDITUSER"), 1);
    const int fremd = dm->Speicher->insertEvent(e);
    dm->IBOQueryKalender->refresh();
    auto s = seite();
    // Runs the four file formats; 0 is the spreadsheet, whose content needs the extra decoding
    // below.
    for (int art = 0; art < 4; ++art) {
        SCOPED_TRACE(art);
        const QString datei = s->TermineExportieren(art);
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << datei.toStdString();
        const QByteArray bytes = f.readAll();
        // The spreadsheet holds its texts as UTF-16.
        QString inhalt = QString::fromUtf8(bytes);
        // A text inside the file may begin at an even or an odd byte. UTF-16 read from the wrong
        // one gives garbage, so the content is decoded from both offsets and searched in both
        // readings.
        for (int versatz : {0, 1})
            if (art == 0) {
                const QByteArray b = bytes.mid(versatz);
                inhalt += QString::fromUtf16(reinterpret_cast<const char16_t *>(b.constData()), b.size() / 2);
            }
        // The user's own entry must be found first; this proves that the search can read the
        // format, without which the two negative checks would say nothing.
        EXPECT_TRUE(inhalt.contains(QStringLiteral("Eigener Termin")));
        EXPECT_FALSE(inhalt.contains(QStringLiteral("Fremder Termin")));
        EXPECT_FALSE(inhalt.contains(QStringLiteral("Wareneingang Schmid"))) << "the demo's entry of \"Lager\"";
    }

    const QString datei = ablage.path() + "/termine.ics";
    mitDatei(s->ActionICalExport, datei);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    f.close();
    EXPECT_TRUE(inhalt.contains("SUMMARY:Eigener Termin"));
    EXPECT_FALSE(inhalt.contains("Fremder Termin"));
    EXPECT_FALSE(inhalt.contains("fremd-uid"));
    EXPECT_EQ(zahl(QStringLiteral("ID = %1 and OUTLOOKENTRYID is null").arg(fremdOhneUid)), 1) << "no UID written into another's row";

    // A file that renames the other user's entry and brings a new one of its own.
    QFile ics(datei);
    ASSERT_TRUE(ics.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QString tag = heute.toString(QStringLiteral("yyyyMMdd"));
    // Two events: one with the UID of the other user's row and a new subject, one with an unknown
    // UID. arg() fills each %1 with today's date.
    ics.write(QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//DE\r\n"
                             "BEGIN:VEVENT\r\nUID:fremd-uid\r\nSUMMARY:Umbenannt\r\nDTSTART:%1T100000\r\nDTEND:%1T110000\r\nEND:VEVENT\r\n"
                             "BEGIN:VEVENT\r\nUID:neu-uid\r\nSUMMARY:Neu aus der Datei\r\nDTSTART:%1T140000\r\nDTEND:%1T150000\r\nEND:VEVENT\r\n"
                             "END:VCALENDAR\r\n").arg(tag).toUtf8());
    ics.close();
    mitDatei(s->ActionICalImport, datei);
    // Subject and EDITUSER both have to be untouched, so a write that merely restored the old
    // subject would show as well.
    EXPECT_EQ(zahl(QStringLiteral("ID = %1 and CAPTION = 'Fremder Termin' and EDITUSER = 1").arg(fremd)), 1);
    EXPECT_EQ(zahl(QStringLiteral("CAPTION = 'Umbenannt'")), 0);
    // The refused event does not stop the rest of the file, and the new entry goes to the
    // logged-on user.
    EXPECT_EQ(zahl(QStringLiteral("CAPTION = 'Neu aus der Datei' and USERID = -102")), 1);
    // Named as another user's entry, without the text he may not see.
    EXPECT_EQ(firma.dialoge.last().text, QStringLiteral("Diese Termine der Datei wurden nicht übernommen, weil Sie sie nicht bearbeiten "
                                                         "dürfen:\n\n(ein Termin eines anderen Benutzers)"));
    // Who may see the others' entries is told their texts.
    rechte.insert("xKalender_FremdeTermineAnzeigen");
    // The same file and the same open page: the right is asked at the time of the import, so the
    // message changes at once.
    mitDatei(s->ActionICalImport, datei);
    EXPECT_EQ(firma.dialoge.last().text, QStringLiteral("Diese Termine der Datei wurden nicht übernommen, weil Sie sie nicht bearbeiten "
                                                         "dürfen:\n\nFremder Termin"));
    EXPECT_EQ(zahl(QStringLiteral("ID = %1 and CAPTION = 'Fremder Termin' and EDITUSER = 1").arg(fremd)), 1);
    rechte.remove("xKalender_FremdeTermineAnzeigen");

    // Without the right to edit, not even his own entries change.
    rechte.remove("xKalender_Bearbeiten");
    // The file object is used again after its close(); truncating removes the two events of the
    // first version.
    ASSERT_TRUE(ics.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ics.write(QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//DE\r\n"
                             "BEGIN:VEVENT\r\nUID:neu-uid\r\nSUMMARY:Wieder umbenannt\r\nDTSTART:%1T140000\r\nDTEND:%1T150000\r\nEND:VEVENT\r\n"
                             "END:VCALENDAR\r\n").arg(tag).toUtf8());
    ics.close();
    mitDatei(s->ActionICalImport, datei);
    // The entry imported before keeps its subject and is not doubled. The second count makes sure
    // that the new subject was not added as a separate row either.
    EXPECT_EQ(zahl(QStringLiteral("CAPTION = 'Neu aus der Datei'")), 1);
    EXPECT_EQ(zahl(QStringLiteral("CAPTION = 'Wieder umbenannt'")), 0);
}

TEST_F(KalenderSeite, TheEntryDialogPausesTheRemindersAndShowsLabelColours)
{
    TGlobal global(ablage.path());
    // The global pointer refers to a local object, so it has to be set back to null before the
    // test ends.
    setGlobal(&global);
    TKalenderErinnerungen &k = *global.glKalenderErinnerungen;
    k.BenutzerID = [] { return -102; };
    k.ErinnerungAktiv = [] { return true; };
    k.Aktivieren();
    ASSERT_TRUE(k.Aktiv());
    dm->Oeffnen(heute);
    // The label list is shared by the whole program. It is exchanged just for the dialog's
    // constructor, which fills its combo box from it, and put back directly afterwards.
    const QList<ferolt::configuration::TKalenderLabel> alteLabels = ferolt::configuration::KalenderLabels();
    ferolt::configuration::KalenderLabels() = {{QStringLiteral("Wichtig"), 0x0000ff}};
    {
        SchedulerEvent e;
        e.start = um(heute, 10);
        e.finish = um(heute, 11);
        TFO_KalenderEintragNeuBearbeiten01 d(*dm->Speicher, e);
        ferolt::configuration::KalenderLabels() = alteLabels;
        EXPECT_FALSE(k.Aktiv()) << "no reminder over the open dialog";
        // An entry comes before the labels in the combo box, so the first label is at index 1.
        ASSERT_GT(d.Beschriftung->count(), 1);
        const int farbe = d.Beschriftung->itemData(1).toInt();
        const QImage feld = d.Beschriftung->itemIcon(1).pixmap(14, 14).toImage();
        EXPECT_EQ(farbe, 0x0000ff);
        // The low byte holds red, so 0x0000ff is pure red; read as 0xRRGGBB it would come out
        // blue. The pixel is taken from the middle of the 14 by 14 icon, away from any border.
        EXPECT_EQ(feld.pixelColor(7, 7), QColor(Qt::red)) << "the label's colour swatch (0x00BBGGRR)";
    }
    // The block has destroyed the dialog, and with it the pause must end.
    EXPECT_TRUE(k.Aktiv()) << "on again after the dialog";
    {
        // The reminder window's own editor works on the reminders' storage: they stay on.
        SchedulerEvent e;
        e.start = um(heute, 10);
        e.finish = um(heute, 11);
        TFO_KalenderEintragNeuBearbeiten01 d(k.Speicher(), e);
        // The same dialog class behaves differently here because it was given the reminders' own
        // storage instead of the page's.
        EXPECT_TRUE(k.Aktiv());
    }
    k.Deaktivieren();
    setGlobal(nullptr);
}

// The main window stops the reminders when it shows the calendar; the page has them on again, for
// the logged-on user's own entries, and an entry made on the page is reminded of too.
TEST_F(KalenderSeite, RemindersGoOnWhileTheCalendarShows)
{
    TGlobal global(ablage.path());
    setGlobal(&global);
    TKalenderErinnerungen &k = *global.glKalenderErinnerungen;
    k.BenutzerID = [] { return -102; };
    k.ErinnerungAktiv = [] { return true; };
    // A reminder 15 minutes before 10:00 falls due at 09:45, so at 09:50 it is due while the entry
    // itself is still ahead.
    const QDateTime jetzt = um(heute, 9, 50);
    k.Jetzt = [jetzt] { return jetzt; };
    KalenderErinnerungenEinrichten(k);
    // Works in two steps, because termin() inserts without a reminder: the stored event is copied,
    // given its reminder and written back. Called with the page open, both steps pass through its
    // refresh.
    auto mitErinnerung = [&](const char *betreff, int stunde, int benutzer) {
        const int id = termin(betreff, um(heute, stunde), benutzer);
        SchedulerEvent e = *dm->Speicher->event(id);
        e.reminder = true;
        e.reminderMinutes = 15;
        dm->Speicher->updateEvent(e);
        return id;
    };
    mitErinnerung("Rundgang", 10, -102);
    mitErinnerung("Fremder Termin", 10, 1);
    k.Deaktivieren(); // as the main window does before the page
    // The window's lines of this test's entries (the demo's own may be due as well).
    auto betreffe = [] {
        QStringList b;
        // Without a window the result is an empty text, so a missing window fails the comparison
        // instead of crashing the test.
        if (scheduler::SchedulerReminderWindow *f = KalenderErinnerungsFenster())
            for (const scheduler::DueReminder &r : f->items())
                if (QStringList{"Rundgang", "Fremder Termin", "Anruf"}.contains(r.caption))
                    b << r.caption;
        return b.join(QStringLiteral(", ")).toStdString();
    };
    {
        auto s = seite(heute);
        EXPECT_TRUE(k.Aktiv()) << "the reminders run while the calendar shows";
        // Catches two mistakes at once: the other user's entry being listed, and the own one
        // appearing twice because the reminders were started a second time.
        EXPECT_EQ(betreffe(), "Rundgang") << "the own entry only, once";
        mitErinnerung("Anruf", 10, -102);
        EXPECT_EQ(betreffe(), "Rundgang, Anruf") << "an entry made on the page is reminded of";
    }
    // The order matters: the reminders stop first, then the window is released, and the global
    // pointer is cleared last, while the object behind it still exists.
    k.Deaktivieren();
    KalenderErinnerungenFreigeben();
    setGlobal(nullptr);
}

// A reminder long overdue shows its whole "Fällig in" text: the window is as wide as its lines.
TEST_F(KalenderSeite, AnOverdueReminderIsReadWhole)
{
    TGlobal global(ablage.path());
    setGlobal(&global);
    TKalenderErinnerungen &k = *global.glKalenderErinnerungen;
    k.BenutzerID = [] { return -102; };
    k.ErinnerungAktiv = [] { return true; };
    // 16:45, which is 7 hours and 45 minutes after the entry began; that gives a long "überfällig"
    // text for the width check.
    k.Jetzt = [this] { return um(heute, 16).addSecs(45 * 60); };
    KalenderErinnerungenEinrichten(k);
    SchedulerEvent e = *dm->Speicher->event(termin("Kundentermin Müller Haustechnik GmbH", um(heute, 9), -102));
    e.reminder = true;
    e.reminderMinutes = 15;
    dm->Speicher->updateEvent(e);
    k.Aktivieren();
    scheduler::SchedulerReminderWindow *f = KalenderErinnerungsFenster();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->isVisible());
    // Lets the event loop run for a moment, so that the window has its final layout before widths
    // are measured.
    QTest::qWait(50);
    const QList<QTreeWidgetItem *> z = f->list->findItems(QStringLiteral("Kundentermin Müller Haustechnik GmbH"), Qt::MatchExactly, 0);
    ASSERT_EQ(z.size(), 1);
    EXPECT_TRUE(z.first()->text(2).endsWith(QStringLiteral("überfällig"))) << z.first()->text(2).toStdString();
    int breite = 0;
    for (int c = 0; c < f->list->columnCount(); ++c) {
        // Each column must be at least as wide as its text in the list's font; otherwise the text
        // would be cut off.
        EXPECT_GE(f->list->columnWidth(c), f->list->fontMetrics().horizontalAdvance(z.first()->text(c))) << c;
        breite += f->list->columnWidth(c);
    }
    // The single columns being wide enough does not suffice: their sum must also fit into the
    // visible area, or the last one would reach beyond the edge.
    EXPECT_LE(breite, f->list->viewport()->width()) << "every column within the window, none cut at its edge";
    k.Deaktivieren();
    KalenderErinnerungenFreigeben();
    setGlobal(nullptr);
}

// The reminder window is one of the program's windows: F1 in it opens its page, Return in its
// list dismisses nothing, and the place a person gave it is kept when it hides for want of
// reminders and comes back there.
TEST_F(KalenderSeite, TheReminderWindowAnswersF1AndKeepsItsPlace)
{
    TGlobal global(ablage.path());
    setGlobal(&global);
    // Supplies a page for the window and a general index, so F1 could also end up on the index;
    // the check below accepts the window's own page only.
    testsupport::HelpPages hilfe({QStringLiteral("FO_Erinnerungen"), QStringLiteral("index")});
    TKalenderErinnerungen &k = *global.glKalenderErinnerungen;
    k.BenutzerID = [] { return -102; };
    k.ErinnerungAktiv = [] { return true; };
    k.Jetzt = [this] { return um(heute, 9, 50); };
    KalenderErinnerungenEinrichten(k);
    SchedulerEvent e = *dm->Speicher->event(termin("Rundgang", um(heute, 10)));
    e.reminder = true;
    e.reminderMinutes = 15;
    dm->Speicher->updateEvent(e);
    k.Aktivieren();
    scheduler::SchedulerReminderWindow *f = KalenderErinnerungsFenster();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->isVisible());
    QApplication::setActiveWindow(f);
    // Key presses and F1 depend on the focus, so the test waits until the window really is the
    // active one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    const int zeilen = f->list->topLevelItemCount();
    ASSERT_GT(zeilen, 0);
    EXPECT_EQ(hilfe.f1Over(f->list), QStringLiteral("FO_Erinnerungen"));
    f->list->setFocus();
    // If Return reached a default button of the window, the reminder would be dismissed and the
    // number of lines would drop.
    QTest::keyClick(f->list, Qt::Key_Return);
    EXPECT_EQ(f->list->topLevelItemCount(), zeilen) << "Return in the list pressed a button";

    const QRect platz(120, 90, 520, 300);
    f->setGeometry(platz);
    k.Deaktivieren();
    ASSERT_FALSE(f->isVisible());
    KalenderErinnerungenFreigeben();
    k.Aktivieren();
    // Fetched again, because the pointer from before the release must not be used any more. The
    // place therefore has to come from the stored settings and not from a window that was merely
    // hidden.
    f = KalenderErinnerungsFenster();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->isVisible());
    EXPECT_EQ(f->geometry(), platz) << "a new window of the next start comes back where it was";
    k.Deaktivieren();
    KalenderErinnerungenFreigeben();
    setGlobal(nullptr);
}

// A refresh of the page (an entry saved here or on another workstation) reads the reminders
// again; the open reminder window stays as it is, with the line the person selected, unless its
// reminders changed.
TEST_F(KalenderSeite, AnOpenReminderWindowStaysWhileThePageRefreshes)
{
    TGlobal global(ablage.path());
    setGlobal(&global);
    TKalenderErinnerungen &k = *global.glKalenderErinnerungen;
    k.BenutzerID = [] { return -102; };
    k.ErinnerungAktiv = [] { return true; };
    const QDateTime jetzt = um(heute, 9, 50);
    k.Jetzt = [jetzt] { return jetzt; };
    KalenderErinnerungenEinrichten(k);
    auto mitErinnerung = [&](const char *betreff, int stunde) {
        SchedulerEvent e = *dm->Speicher->event(termin(betreff, um(heute, stunde)));
        e.reminder = true;
        e.reminderMinutes = 15;
        dm->Speicher->updateEvent(e);
    };
    mitErinnerung("Rundgang", 10);
    mitErinnerung("Anruf", 10);
    k.Deaktivieren();
    {
        auto s = seite(heute);
        scheduler::SchedulerReminderWindow *f = KalenderErinnerungsFenster();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->isVisible());
        int verborgen = 0;
        // Counts hide signals. Looking at isVisible() afterwards would miss a window that was
        // hidden and shown again in between.
        QObject::connect(f, &scheduler::SchedulerReminderWindow::hidden, f, [&] { ++verborgen; });
        // Looks a line up by its exact subject in column 0, so "Wareneingang" does not match the
        // demo's "Wareneingang Schmid". The result is null if there is no such line.
        auto zeile = [f](const char *betreff) -> QTreeWidgetItem * {
            const QList<QTreeWidgetItem *> z = f->list->findItems(QString::fromUtf8(betreff), Qt::MatchExactly, 0);
            return z.isEmpty() ? nullptr : z.first();
        };
        QTreeWidgetItem *anruf = zeile("Anruf");
        ASSERT_NE(anruf, nullptr);
        // visualItemRect() is given in coordinates of the viewport, so the click has to go to the
        // viewport and not to the list itself.
        QTest::mouseClick(f->list->viewport(), Qt::LeftButton, {}, f->list->visualItemRect(anruf).center());
        ASSERT_EQ(f->list->currentItem(), anruf);

        termin("Lieferung", um(heute, 14)); // saved without a reminder, the page refreshes
        auto andere = zweite();
        {
            // The change must be committed before the refresh below, or the page's connection
            // could not read it.
            db::FbTransaction t(andere.get());
            t.start();
            db::FbQuery q(andere.get());
            q.setTransaction(&t);
            q.sql() << "update MOV_CALENDAR_ENTRIES set S_LOCATION = 'Lager' where CAPTION = 'Lieferung'";
            q.execute();
            t.commit();
        }
        dm->Oeffnen(heute); // the refresh the other workstation's change brings
        EXPECT_EQ(verborgen, 0) << "the window did not hide and show again";
        EXPECT_TRUE(f->isVisible());
        // Looked up anew after the refresh, since the list may have rebuilt its items. The null
        // check comes first, because two null pointers would make the following comparison pass.
        ASSERT_NE(zeile("Anruf"), nullptr);
        EXPECT_EQ(f->list->currentItem(), zeile("Anruf")) << "the selected line stays selected";
        EXPECT_TRUE(zeile("Anruf")->isSelected());

        // The counterpart to the quiet refreshes: when the set of due reminders does change, the
        // open window has to take the new line in.
        mitErinnerung("Wareneingang", 10);
        EXPECT_NE(zeile("Wareneingang"), nullptr) << "a new reminder is listed";
        EXPECT_TRUE(f->isVisible());
    }
    k.Deaktivieren();
    KalenderErinnerungenFreigeben();
    setGlobal(nullptr);
}

namespace {
// Finds a column by its heading, which may also be the empty text; returns null if no column
// carries it.
grid::GridColumn *spalte(grid::GridView *v, const QString &titel)
{
    for (grid::GridColumn *c : v->columns())
        if (c->caption() == titel)
            return c;
    return nullptr;
}
// Returns the first row with this subject, or -1. The grid must have a "Betreff" column. The index
// holds for the current rows only, since ticking users or refreshing can move them.
int zeileMit(grid::GridView *v, const QString &betreff)
{
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->value(r, spalte(v, QStringLiteral("Betreff"))).toString() == betreff)
            return r;
    return -1;
}
} // namespace

TEST_F(KalenderSeite, TheListViewIsTheProgramsGridWithItsLayoutAndTheMainWindowsMenu)
{
    // One call of the hook through which the page tells the main window which grid its view menu
    // belongs to. A null grid means there is none at the moment.
    struct Uebergabe
    {
        grid::GridControl *grid;
        QString name;
        TDatenArt art;
        TUebersichtsArt ua;
    };
    QList<Uebergabe> uebergaben;
    // The replacement writes into a local list, so the old hook is put back at the end of the
    // test.
    const auto alt = gridAktionsDienste().ansichtsMenuAktualisieren;
    gridAktionsDienste().ansichtsMenuAktualisieren = [&](grid::GridControl *g, const QString &n, TDatenArt a, TUebersichtsArt u) {
        uebergaben.push_back({g, n, a, u});
    };
    {
        auto s = seite();
        ASSERT_FALSE(uebergaben.isEmpty());
        EXPECT_EQ(uebergaben.last().grid, nullptr) << "the scheduler shows: no grid for the menu";
        s->ActionListenansicht->trigger();
        ASSERT_TRUE(s->ListeAktiv());
        EXPECT_EQ(uebergaben.last().grid, s->Liste);
        EXPECT_EQ(uebergaben.last().name, QStringLiteral("Termine"));
        EXPECT_EQ(uebergaben.last().art, daKalender);
        EXPECT_EQ(uebergaben.last().ua, uaKalender);
        grid::GridView *v = s->ListenAnsicht;
        // The technical columns are hidden, also from the customisation; the others show.
        for (const char *titel : {"ID", "Typ", "ParentID", "Wiederholender Index", "Quelle", "Task Index", ""}) {
            // Names the heading in a failure message; one of the headings is empty and refers to
            // the column without a caption.
            SCOPED_TRACE(titel);
            grid::GridColumn *c = spalte(v, QString::fromUtf8(titel));
            ASSERT_NE(c, nullptr);
            EXPECT_FALSE(c->visible());
            EXPECT_FALSE(c->visibleForCustomization());
        }
        for (const char *titel : {"Betreff", "Beginn", "Ende", "Ort", "Benutzer", "Serienmuster"})
            EXPECT_TRUE(spalte(v, QString::fromUtf8(titel))->visible()) << titel;
        const int serie = zeileMit(v, QStringLiteral("Tagesbesprechung"));
        ASSERT_GE(serie, 0);
        EXPECT_TRUE(v->displayText(serie, spalte(v, QStringLiteral("Serienmuster"))).startsWith(QStringLiteral("jeden ")))
            << v->displayText(serie, spalte(v, QStringLiteral("Serienmuster"))).toStdString();
        // A negative result is the expected one: the row is missing for as long as its user is not
        // ticked.
        EXPECT_LT(zeileMit(v, QStringLiteral("Wareneingang Schmid")), 0) << "Lager is not ticked";
        s->BenutzerListe->item(1)->setCheckState(Qt::Checked);
        ASSERT_GE(zeileMit(v, QStringLiteral("Wareneingang Schmid")), 0) << "ticked, Lager's entry is listed";
        // Editing and deleting follow the selected rows.
        v->selectRow(serie, false);
        EXPECT_TRUE(s->ActionBearbeiten->isEnabled());
        // The second argument keeps the earlier row selected, so two rows are selected now: too
        // many for editing, but fine for deleting.
        v->selectRow(zeileMit(v, QStringLiteral("Kundentermin Müller Haustechnik")), true);
        EXPECT_FALSE(s->ActionBearbeiten->isEnabled()) << "only with exactly one row";
        EXPECT_TRUE(s->ActionLoeschen->isEnabled());
        // The user's layout: "Ort" hidden, and "ID" made visible.
        spalte(v, QStringLiteral("Ort"))->setVisible(false);
        // Goes against the page's own rule on purpose. The stored layout will contain a visible
        // "ID", and the next page has to apply the rule after it has loaded the layout.
        spalte(v, QStringLiteral("ID"))->setVisible(true);
        s->AnsichtWechseln(TFR_Kalender01::Woche);
        EXPECT_EQ(uebergaben.last().grid, nullptr) << "back in the scheduler the menu loses the grid";
        // Leaves the page in the list view, so that the next one opens there and has to hand over
        // its grid without any action being triggered.
        s->ActionListenansicht->trigger();
    }
    auto s = seite();
    ASSERT_TRUE(s->ListeAktiv());
    EXPECT_EQ(uebergaben.last().grid, s->Liste) << "reopened in the list view it hands the grid over at once";
    EXPECT_FALSE(spalte(s->ListenAnsicht, QStringLiteral("Ort"))->visible()) << "the stored layout came back";
    EXPECT_FALSE(spalte(s->ListenAnsicht, QStringLiteral("ID"))->visible()) << "the rule hides it again";
    gridAktionsDienste().ansichtsMenuAktualisieren = alt;
}

TEST_F(KalenderSeite, TheListsDoubleClickAndMenuRunThePagesEditAndDelete)
{
    // The right to edit the entries of others stays, so opening "Lager"'s entry must work while
    // deleting it is refused.
    rechte.remove("xKalender_FremdeTermineLoeschen");
    // The page opens its editors through the registration.
    QStringList geoeffnet;
    // Notes the subject of each opened event and marks read-only ones. The plain "Wareneingang
    // Schmid" expected below thus also shows that the entry opened for editing.
    scheduler::editorClasses().eventEditor = [&geoeffnet](scheduler::SchedulerStorage &, const SchedulerEvent &e, QWidget *) {
        geoeffnet << e.caption + (e.custom.value(QStringLiteral("READONLY")).toInt() ? QStringLiteral(" (nur lesen)") : QString());
        return std::make_unique<QDialog>();
    };
    auto s = seite();
    s->DialogAusfuehren = [](QDialog &) { return int(QDialog::Rejected); };
    s->ListeZeigen();
    s->BenutzerListe->item(1)->setCheckState(Qt::Checked);
    grid::GridView *v = s->ListenAnsicht;
    const int lager = zeileMit(v, QStringLiteral("Wareneingang Schmid"));
    ASSERT_GE(lager, 0);
    v->selectRow(lager, false); // the press before the double click
    // Emits the grid's signal directly. The row is selected beforehand, as the first press of a
    // real double click would do.
    emit s->Liste->rowDoubleClicked(lager);
    EXPECT_EQ(geoeffnet, QStringList{"Wareneingang Schmid"});
    s->ActionNeu->trigger();
    EXPECT_EQ(geoeffnet.size(), 2) << "a new entry opens the registered editor too";

    v->selectRow(lager, false);
    // Stands for opening the menu, which lets the page prepare its items for the selected row
    // without a popup that would block the test.
    emit s->Liste->popupMenu()->aboutToShow();
    QStringList eintraege;
    QAction *loeschen = nullptr, *oeffnen = nullptr;
    for (QAction *a : s->Liste->popupMenu()->actions()) {
        eintraege << a->text();
        // Identified by object name, so that the visible texts can be checked on their own in the
        // loop below.
        if (a->objectName() == QLatin1String("EreignisLoeschen"))
            loeschen = a;
        if (a->objectName() == QLatin1String("EreignisOeffnen"))
            oeffnen = a;
    }
    for (const char *t : {"Neues Ereignis", "Neues ganztägiges Ereignis", "Neues wiederkehrendes Ereignis", "Öffnen", "Löschen", "Ansicht-Optionen"})
        EXPECT_TRUE(eintraege.contains(QString::fromUtf8(t))) << t;
    ASSERT_TRUE(loeschen && oeffnen);
    oeffnen->trigger();
    EXPECT_EQ(geoeffnet.size(), 3) << "once for the row, not once per occurrence";
    // Another user's entry without the right to delete those: the message, and it stays.
    const int vorher = zahl(QStringLiteral("CAPTION = 'Wareneingang Schmid'"));
    firma.dialoge.clear();
    // Should a question come first, it is answered with "Ja"; the entry must then be kept by the
    // missing right and not by a declined question.
    firma.dialoge.queue(ferolt::ui::ButtonYes);
    loeschen->trigger();
    EXPECT_EQ(zahl(QStringLiteral("CAPTION = 'Wareneingang Schmid'")), vorher);
    ASSERT_FALSE(firma.dialoge.requests().isEmpty());
    EXPECT_TRUE(firma.dialoge.last().text.contains(QStringLiteral("Rechte"))) << firma.dialoge.last().text.toStdString();
}

TEST_F(KalenderSeite, TheRegistrationGivesTheCalendarsDialogsAndTexts)
{
    // SetUp has registered the editors already. Emptying the registration first makes sure that
    // what is checked comes from the call on the next line.
    scheduler::editorClasses() = {};
    KalenderEditorKlassenRegistrieren();
    const scheduler::EditorClasses &k = scheduler::editorClasses();
    ASSERT_TRUE(k.eventEditor && k.recurrenceEditor && k.dueText && k.recurrenceDescription);
    dm->Oeffnen(heute);
    SchedulerEvent e;
    e.caption = QStringLiteral("Registriert");
    e.start = um(heute, 9);
    e.finish = um(heute, 10);
    const std::unique_ptr<QDialog> d = k.eventEditor(*dm->Speicher, e, nullptr);
    // The registration returns a plain QDialog; the cast gives null if it is not the calendar's
    // own entry dialog.
    auto *eintrag = qobject_cast<TFO_KalenderEintragNeuBearbeiten01 *>(d.get());
    ASSERT_NE(eintrag, nullptr);
    EXPECT_EQ(eintrag->Betreff->text(), QStringLiteral("Registriert"));
    scheduler::DueReminder r;
    r.kind = scheduler::DueKind::Now;
    EXPECT_EQ(k.dueText(r), QStringLiteral("Jetzt"));
    scheduler::RecurrencePattern taeglich;
    taeglich.frequency = scheduler::Frequency::Daily;
    e.type = EventType::Pattern;
    e.rule = taeglich.toRule();
    // False asks for the short form, so the text comes without the opening words and the start
    // date that the full sentence has.
    EXPECT_EQ(k.recurrenceDescription(e, false), QStringLiteral("jeden Tag von 09:00 bis 10:00"));
}
