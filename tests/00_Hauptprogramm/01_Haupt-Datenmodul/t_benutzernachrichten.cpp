/*
 * Checks the user message list and the calendar reminders against the real classes. The message
 * tests run in memory. The reminder tests need a database: rows are inserted and committed first,
 * then TKalenderErinnerungen gets its user and clock through the callbacks BenutzerID and Jetzt,
 * and Aktivieren opens the query behind it. A fixed clock makes the set of due appointments
 * predictable, while the demo company test takes today's date and therefore computes its
 * expectations from the weekday.
 */
#include "DemoCompany.h"
#include "FreshDatabase.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerNachrichten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_KalenderErinnerungen.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/scheduler/SchedulerReminders.h"
#include "platform/scheduler/SchedulerStorage.h"

#include <gtest/gtest.h>

// The return value is the number of the new message, or -1 when a message of that kind is still
// active. Deleting frees the kind but not the number: the adds give 0, then -1, then 1, and the
// last message is fetched under 1.
TEST(BenutzerNachrichten, OneActiveMessagePerKind)
{
    TBenutzerNachrichten n;
    int angezeigt = 0;
    n.ouNeueBenutzerNachricht = [&](TBenutzerNachrichten *) { ++angezeigt; };
    EXPECT_EQ(n.NachrichtHinzufuegen(bntOnlineUpdate, QDateTime::currentDateTime(), "3.1", 1, true, true), 0);
    EXPECT_EQ(n.NachrichtHinzufuegen(bntOnlineUpdate, QDateTime::currentDateTime(), "3.2", 1, true, true), -1);
    n.LoescheNachrichtenZuNachrichtenTyp(bntOnlineUpdate);
    EXPECT_EQ(n.NachrichtHinzufuegen(bntOnlineUpdate, QDateTime::currentDateTime(), "3.2", 1, false, true), 1);
    // Three adds lead to one callback. The second add was refused, and the third passes false as
    // its fifth argument where the first passed true.
    EXPECT_EQ(angezeigt, 1);
    TBenutzerNachricht m;
    ASSERT_TRUE(n.bnHoleBenutzerNachrichten(1, m));
    EXPECT_TRUE(m.Text.contains("Es steht eine neue Version (3.2) der Ferolt Warenwirtschaft"));
    EXPECT_TRUE(m.Text.contains("href=\"ONLINE_UPDATE\""));
    EXPECT_FALSE(n.bnHoleBenutzerNachrichten(2, m));
}

// The fourth argument decides the order, smallest first: the messages go in as 10, 2, 5 and come
// out as 2, 5, 10. The dates are left invalid on purpose, as they play no part here.
TEST(BenutzerNachrichten, AlertWindowInPriorityOrder)
{
    TBenutzerNachrichten n;
    n.NachrichtHinzufuegen(bntAllgemein, {}, "zehn", 10, false, true);
    n.NachrichtHinzufuegen(bntFremdWaehrungen, {}, "", 2, false, true);
    n.NachrichtHinzufuegen(bntOnlineUpdate, {}, "5.0", 5, false, true);
    // The entry "alt" shows that the list is replaced and not extended. Three messages give size 3
    // and not 4, and the second fill after a deletion gives 2.
    QStringList fenster{"alt"};
    EXPECT_FALSE(n.AdvAlertWindowFuellen(&fenster));
    ASSERT_EQ(fenster.size(), 3);
    EXPECT_TRUE(fenster[0].contains("Währungen aktualisiert..."));
    EXPECT_TRUE(fenster[1].contains("(5.0)"));
    EXPECT_EQ(fenster[2], QStringLiteral("<p align=\"center\"><FONT  size=\"10\" face=\"Calibri\"><B>zehn</B></FONT></p>"));
    n.LoescheNachrichtenZuNachrichtenTyp(bntAllgemein);
    n.AdvAlertWindowFuellen(&fenster);
    EXPECT_EQ(fenster.size(), 2);
}

TEST(KalenderErinnerungen, OnlyDueAppointmentsAndPatternsCome)
{
    testsupport::FreshDatabase datenbank;
    const QDateTime jetzt(QDate(2026, 12, 15), QTime(12, 0));
    {
        db::FbTransaction t(&datenbank.connection());
        db::FbQuery q(&datenbank.connection(), &t);
        // The rows are written and committed in a transaction of their own, which ends with this
        // block, so that the transaction opened afterwards can see them.
        q.sql() << "insert into MOV_CALENDAR_ENTRIES (ID, USERID, S_START, ITEMKIND, EVENTTYPE) "
                   "values (:ID, :USERID, :S_START, :ITEMKIND, :EVENTTYPE)";
        const struct
        {
            int id, user;
            qint64 stundenVonJetzt;
            int art, typ;
        } termine[] = {
            {1, 7, 2, 0, 0},        // due today
            {2, 7, -24 * 30, 0, 0}, // a month ago
            {3, 7, 24 * 30, 0, 0},  // next month
            {4, 7, -24 * 400, 0, 1},// a pattern that started long ago
            {5, 8, 1, 0, 0},        // another user's
            {6, 7, 3, 1, 0},        // not an appointment
        };
        for (const auto &e : termine) {
            q.param("ID") = e.id;
            q.param("USERID") = e.user;
            // Offsets are in hours: row 1 with 2 becomes 12:00 plus 7200 seconds, so 14:00 on the
            // same day. Row 4 lies 400 days back and still has to be found, because its EVENTTYPE
            // is 1.
            q.param("S_START") = jetzt.addSecs(e.stundenVonJetzt * 3600);
            q.param("ITEMKIND") = e.art;
            q.param("EVENTTYPE") = e.typ;
            q.execute();
        }
        t.commit();
    }
    db::FbTransaction haupt(&datenbank.connection());
    // Declared after the database and the transaction, so it is destroyed before both of them.
    TKalenderErinnerungen k(&datenbank.connection());
    k.BenutzerID = [] { return 7; };
    k.Jetzt = [&] { return jetzt; };
    int eingeschaltet = 0;
    // Counts only the calls that switch on. A call with false adds nothing, so the total stays 1
    // when the second Aktivieren leaves the running state alone.
    k.ErinnerungenSchalten = [&](bool an) { eingeschaltet += an ? 1 : 0; };
    k.Aktivieren(&haupt);
    k.Aktivieren(&haupt);
    EXPECT_TRUE(k.Aktiv());
    EXPECT_EQ(eingeschaltet, 1) << "a second activation opens nothing again";
    QList<int> ids;
    // This reference to the query is used again after Deaktivieren and after the next Aktivieren,
    // so the same query object has to live as long as k.
    db::FbQuery &q = *k.keIBOQueryTermine();
    for (q.first(); !q.eof(); q.next())
        ids << q.field("ID").asInteger();
    // Sorted here so that the check does not depend on the order in which the query delivers its
    // rows.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<int>{1, 4}));
    k.Deaktivieren();
    EXPECT_FALSE(k.Aktiv());
    EXPECT_FALSE(q.isOpen());

    // The user is asked for again on activation. User 99 has no rows, which still counts as
    // active, with an open but empty query.
    k.BenutzerID = [] { return 99; };
    k.Aktivieren(&haupt);
    EXPECT_TRUE(k.Aktiv());
    EXPECT_TRUE(q.isOpen());
    EXPECT_TRUE(q.isEmpty());
}

// With ErinnerungAktiv giving false, Aktivieren has to return without opening the query, and Aktiv
// stays false.
TEST(KalenderErinnerungen, SwitchedOffInTheConfiguration)
{
    testsupport::FreshDatabase datenbank;
    TKalenderErinnerungen k(&datenbank.connection());
    k.ErinnerungAktiv = [] { return false; };
    db::FbTransaction t(&datenbank.connection());
    k.Aktivieren(&t);
    EXPECT_FALSE(k.Aktiv());
    EXPECT_FALSE(k.keIBOQueryTermine()->isOpen());
}

TEST(KalenderErinnerungen, TheDemoCompanysAppointmentsAndTheirReminder)
{
    testsupport::DemoCompany firma;
    ASSERT_TRUE(firma.created());
    const QDate heute = QDate::currentDate();
    // Ten minutes before the 09:00 meeting, whatever the time of the test run.
    QDateTime jetzt(heute, QTime(8, 50));
    for (const int benutzer : {-102, 1}) {
        SCOPED_TRACE(benutzer);
        TKalenderErinnerungen k(&firma.dm->IB_ConnectionMain);
        k.BenutzerID = [&] { return benutzer; };
        k.Jetzt = [&] { return jetzt; };
        k.Aktivieren(&firma.dm->IB_TransactionMain);
        QStringList heuteMorgen;
        // The range covers today and tomorrow and ends at midnight after tomorrow, so a start that
        // is not today can be labelled as tomorrow.
        for (const scheduler::Occurrence &o :
             k.Speicher().occurrences(QDateTime(heute, QTime(0, 0)), QDateTime(heute.addDays(2), QTime(0, 0))))
            heuteMorgen << (o.event.start.date() == heute ? "heute " : "morgen ") +
                               o.event.start.toString(QStringLiteral("HH:mm ")) + o.event.caption;
        const auto faellig = k.Faellig();
        if (benutzer == 1) {
            EXPECT_EQ(heuteMorgen, QStringList{"heute 14:00 Wareneingang Schmid"});
            EXPECT_TRUE(faellig.empty());
            continue;
        }
        // Kept in order of start time. On a Friday the daily meeting is added only at the front
        // for today, on a Sunday only at the end for tomorrow, and on a Saturday not at all.
        QStringList erwartet{"heute 09:00 Kundentermin Müller Haustechnik", "morgen 00:00 Inventur vorbereiten"};
        const auto werktag = [](const QDate &d) { return d.dayOfWeek() <= 5; };
        if (werktag(heute))
            erwartet.insert(0, "heute 08:30 Tagesbesprechung");
        if (werktag(heute.addDays(1)))
            erwartet.append("morgen 08:30 Tagesbesprechung");
        EXPECT_EQ(heuteMorgen, erwartet);
        // The customer meeting reminds from 08:45, 15 minutes ahead; the daily meeting has no reminder.
        ASSERT_EQ(faellig.size(), 1u);
        EXPECT_EQ(faellig[0].caption, QStringLiteral("Kundentermin Müller Haustechnik"));
        EXPECT_EQ(faellig[0].kind, scheduler::DueKind::Ahead);
        // The minutes left until the start: from 08:50 to 09:00.
        EXPECT_EQ(faellig[0].count, 10);
        const scheduler::SchedulerEvent *termin = k.Speicher().event(faellig[0].eventId);
        ASSERT_TRUE(termin);
        EXPECT_EQ(termin->custom.value("CONTACTID").toInt(), 1);
        // Two weeks of working days lie behind the daily meeting's first occurrence.
        for (const scheduler::SchedulerEvent &e : k.Speicher().events())
            if (e.type == scheduler::EventType::Pattern) {
                // The range allows for weekends. If today is a Saturday, 14 days back is a
                // Saturday too, and the Monday after it is 12 days back. From a Sunday it is 13.
                EXPECT_GE(e.start.date().daysTo(heute), 12);
                EXPECT_LE(e.start.date().daysTo(heute), 14);
                EXPECT_TRUE(werktag(e.start.date()));
            }
    }
}
