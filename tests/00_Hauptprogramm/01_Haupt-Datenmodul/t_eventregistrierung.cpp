/*
 * Tests TEventRegistrierung on a fresh database: its list of event names tied to queries and
 * views, switching it on and off, and the refresh that follows an event. The fixture holds an open
 * query on MOV_LETTERS; one test writes to that table from a second attachment and waits for the
 * event, while the others pass names in directly and look at the list or at the view's counter.
 */
#include "FreshDatabase.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_EventRegistrierung.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// A view without a window: the test sets the number of group columns and reads how often a rebuild
// was asked for.
struct Ansicht : GroupedTableView
{
    int gruppen = 0;
    int neuAufgebaut = 0;
    int groupingColumnCount() const override { return gruppen; }
    void rebuildItems() override { ++neuAufgebaut; }
};

class EventRegistrierungTest : public ::testing::Test
{
protected:
    EventRegistrierungTest() : registrierung(&datenbank.connection())
    {
        // The schema posts MOV_LETTERS whenever a letter is written.
        briefe.sql() << "select ID from MOV_LETTERS";
        briefe.open();
    }
    static void ausfuehren(db::FbConnection &c, const QString &text)
    {
        // The statement gets a transaction of its own and is committed here, because the server
        // delivers a posted event only on commit.
        db::FbTransaction t(&c);
        db::FbQuery q(&c, &t);
        q.setParamCheck(false);
        q.sql() << text;
        q.execute();
        t.commit();
    }

    // Declared before the queries and registrierung, which take its connection when they are
    // built; destroyed after them for the same reason.
    testsupport::FreshDatabase datenbank;
    db::FbQuery briefe{&datenbank.connection()};
    db::FbQuery andere{&datenbank.connection()};
    TEventRegistrierung registrierung;
};

} // namespace

TEST_F(EventRegistrierungTest, EntriesAreTrimmedCapitalisedAndUnique)
{
    EXPECT_EQ(registrierung.EventHinzufuegen("  mov_payments ", &briefe), 0);
    EXPECT_EQ(registrierung.erEventListe()[0].Name, QStringLiteral("MOV_PAYMENTS"));
    EXPECT_EQ(registrierung.EventHinzufuegen("MOV_PAYMENTS", &briefe), -1);
    // Name and query together make an entry unique, so the same name with another query is added
    // at index 1.
    EXPECT_EQ(registrierung.EventHinzufuegen("MOV_PAYMENTS", &andere), 1);
    EXPECT_EQ(registrierung.EventHinzufuegen("  ", &briefe), -1);
    EXPECT_EQ(registrierung.EventHinzufuegen("X", nullptr), -1);
    Ansicht v;
    // A view can join only an entry that exists: MOV_OFFERS has none and gives -1.
    EXPECT_EQ(registrierung.DBTableViewHinzufuegen(&v, "MOV_OFFERS", &briefe), -1);
    EXPECT_EQ(registrierung.DBTableViewHinzufuegen(&v, "mov_payments", &andere), 1);
    EXPECT_FALSE(registrierung.EventLoeschen("MOV_OFFERS", &briefe));
    EXPECT_TRUE(registrierung.EventLoeschen("MOV_PAYMENTS", &briefe));
    // With index 0 deleted, the remaining entry moves up from 1 to 0.
    EXPECT_EQ(registrierung.IndexZuEvent(TEventEintrag::Aufbauen("MOV_PAYMENTS", &andere)), 0);
}

TEST_F(EventRegistrierungTest, OnlyTheLastEntryIsRegistered)
{
    registrierung.EventHinzufuegen("A_TABLE", &briefe);
    EXPECT_TRUE(registrierung.Aktivieren(true));
    registrierung.EventHinzufuegen("B_TABLE", &andere);
    EXPECT_TRUE(registrierung.Aktiv());
    EXPECT_EQ(registrierung.RegistrierteNamen(), QStringList{"B_TABLE"});
    // Deleting the registered entry falls back to the one left and keeps the registration active.
    registrierung.EventLoeschen("B_TABLE", &andere);
    EXPECT_TRUE(registrierung.Aktiv());
    EXPECT_EQ(registrierung.RegistrierteNamen(), QStringList{"A_TABLE"});
    EXPECT_FALSE(registrierung.Deaktivieren());
    EXPECT_FALSE(registrierung.Aktiv());
}

TEST_F(EventRegistrierungTest, InsertOnAnotherAttachmentRefreshesTheQuery)
{
    Ansicht v;
    v.gruppen = 1;
    ASSERT_EQ(registrierung.EventHinzufuegen("MOV_LETTERS", &briefe), 0);
    registrierung.DBTableViewHinzufuegen(&v, "MOV_LETTERS", &briefe);
    ASSERT_TRUE(registrierung.Aktivieren(true));
    EXPECT_EQ(briefe.recordCount(), 0);

    auto zweite = datenbank.attachAnother();
    ausfuehren(*zweite, "insert into MOV_LETTERS (ID) values (1)");
    QElapsedTimer uhr;
    uhr.start();
    // The event arrives through the event loop, so the wait has to keep processing events; it
    // gives up after 5 seconds.
    while (briefe.recordCount() == 0 && uhr.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(briefe.recordCount(), 1);
    EXPECT_GE(v.neuAufgebaut, 1) << "a grouped view rebuilds its grouping";
}

TEST_F(EventRegistrierungTest, AlertsForUnknownOrClosedQueriesDoNothing)
{
    Ansicht v;
    registrierung.EventHinzufuegen("MOV_LETTERS", &briefe);
    registrierung.DBTableViewHinzufuegen(&v, "MOV_LETTERS", &briefe);
    registrierung.EventAlarmVerarbeiten("OTHER");
    registrierung.EventAlarmVerarbeiten(" mov_letters ");
    // OTHER has no entry, and gruppen is still 0 for the second call.
    EXPECT_EQ(v.neuAufgebaut, 0) << "an ungrouped view only has its query refreshed";
    briefe.close();
    registrierung.EventAlarmVerarbeiten("MOV_LETTERS");
    // An alert must not reopen a query that was closed.
    EXPECT_FALSE(briefe.isOpen());
}
