/*
 * Checks the deletion of rows while another workstation has some of them locked: free rows go,
 * locked rows stay, and a numeric result tells how it ended. The locks are set through a lock
 * manager on a second attachment before the deletion runs. Expected results are 1 for done, 0 for
 * a question answered with No, 253 when some rows were locked, 254 when the whole selection was,
 * 252 for a database error and 255 without a connection. One test needs no database and checks how
 * locked IDs are added to the SQL condition.
 */
#include "DatenmodulFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Loeschen.h"
#include "OwnTransactionRead.h"

#include "platform/db/FbQuery.h"

namespace {

const QString Hinweis = QStringLiteral("Ein Datensatz ist noch in Bearbeitung und kann deswegen nicht gelöscht werden.");

// Twelve rows in a table of their own; another workstation locks some of them.
class DatensaetzeLoeschenTest : public DatenmodulTest
{
protected:
    void SetUp() override
    {
        DatenmodulTest::SetUp();
        ausfuehren(QStringLiteral("create table T_ROWS (ID integer not null primary key, GRP integer)"));
        // The foreign key lets a test make the database itself refuse a delete.
        ausfuehren(QStringLiteral("create table T_REFS (ID integer not null primary key, ROWID_ integer references T_ROWS (ID))"));
        for (int id = 1; id <= 12; ++id)
            ausfuehren(QStringLiteral("insert into T_ROWS (ID, GRP) values (%1, %2)").arg(id).arg(id <= 6 ? 1 : 2));
        verbindungA = datenbank.attachAnother();
        a = std::make_unique<TBenutzerDatensatzSperrung>(verbindungA.get());
    }
    // The lock manager works on the second connection by plain pointer, so it has to go first;
    // both end before the base class cleans up.
    void TearDown() override
    {
        a.reset();
        verbindungA.reset();
        DatenmodulTest::TearDown();
    }
    // A result of 0 means that the lock was taken. It lasts until the manager goes, so the
    // deletion under test meets it.
    void sperren(std::initializer_list<int> ids)
    {
        for (int id : ids)
            ASSERT_EQ(a->IstDatensatzInBearbeitung(nullptr, id, QStringLiteral("T_ROWS"), false, false), 0);
    }
    QList<int> uebrig()
    {
        db::FbCursor c(&datenbank.connection());
        c.sql() << QStringLiteral("select ID from T_ROWS order by ID");
        c.open();
        QList<int> ids;
        for (; !c.eof(); c.next())
            ids << c.fieldByIndex(0).asInteger();
        return ids;
    }
    int sperrZeilen()
    {
        return int(db::Field::toInt64(firstValue(&datenbank.connection(), nullptr, QStringLiteral("select count(*) from SYS_USER_LOCKINGS")), QString()));
    }
    TLoeschOptionen optionen(bool nachfragen, bool meldungen)
    {
        TLoeschOptionen o;
        LoeschOptionenSetzen(o, true, nachfragen, meldungen, false, false);
        return o;
    }

    std::unique_ptr<db::FbConnection> verbindungA;
    std::unique_ptr<TBenutzerDatensatzSperrung> a;
};

TEST_F(DatensaetzeLoeschenTest, ElevenOfTwelveAreDeletedWhenOneIsLocked)
{
    sperren({4});
    // The condition ends in a semicolon and still has to work with the exclusion of row 4 added
    // behind it.
    EXPECT_EQ(DatensaetzeLoeschen(nullptr, QStringLiteral("T_ROWS"), QStringLiteral("ID > 0;"), optionen(false, true)), 253);
    EXPECT_EQ(uebrig(), QList<int>{4});
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text, Hinweis);
    // The rows it was allowed to delete left no lock and no lock row behind.
    EXPECT_TRUE(dm->BenutzerDatensatzSperrung().SperrTransaktionen().empty());
    // The one row left belongs to the other workstation's lock on row 4.
    EXPECT_EQ(sperrZeilen(), 1);
}

TEST_F(DatensaetzeLoeschenTest, AnEmptyConditionStillTestsEveryRow)
{
    sperren({2, 11});
    EXPECT_EQ(DatensaetzeLoeschen(nullptr, QStringLiteral("T_ROWS"), QString(), optionen(false, false)), 253);
    EXPECT_EQ(uebrig(), (QList<int>{2, 11}));
    EXPECT_TRUE(dialoge->requests().isEmpty());
}

TEST_F(DatensaetzeLoeschenTest, AConditionWithOrKeepsTheLockedRows)
{
    // Unbracketed, "GRP = 1 or GRP = 2 and (ID <> 3)" let the first alternative take row 3 along.
    sperren({3, 8});
    // One locked row lies in each group. Without brackets the exclusions would bind to GRP = 2
    // alone: row 8 would stay, but row 3 would go with GRP = 1.
    EXPECT_EQ(DatensaetzeLoeschen(nullptr, QStringLiteral("T_ROWS"), QStringLiteral("GRP = 1 or GRP = 2"), optionen(false, false)),
              253);
    EXPECT_EQ(uebrig(), (QList<int>{3, 8}));
}

TEST_F(DatensaetzeLoeschenTest, EveryRowLockedDeletesNothingAndAsksNothing)
{
    sperren({7});
    // The question is switched on, but no answer is queued: with nothing left to delete, the one
    // dialog is the notice.
    EXPECT_EQ(DatensaetzeLoeschen(nullptr, QStringLiteral("T_ROWS"), QStringLiteral("ID = 7"), optionen(true, true)), 254);
    EXPECT_EQ(uebrig().size(), 12);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text, Hinweis);
}

TEST_F(DatensaetzeLoeschenTest, QuestionAndFailures)
{
    dialoge->queue(ferolt::ui::ButtonNo);
    EXPECT_EQ(DatensaetzeLoeschen(nullptr, QStringLiteral("T_ROWS"), QStringLiteral("GRP = 1"), optionen(true, false)), 0);
    EXPECT_EQ(uebrig().size(), 12);

    dialoge->queue(ferolt::ui::ButtonYes);
    EXPECT_EQ(DatensaetzeLoeschen(nullptr, QStringLiteral("T_ROWS"), QStringLiteral("GRP = 1"), optionen(true, false)), 1);
    EXPECT_EQ(uebrig().size(), 6);

    // Nothing selected: an empty delete.
    EXPECT_EQ(DatensaetzeLoeschen(nullptr, QStringLiteral("T_ROWS"), QStringLiteral("GRP = 9"), optionen(false, false)), 1);

    // The IDs cannot be selected: nothing is deleted.
    EXPECT_EQ(DatensaetzeLoeschen(nullptr, QStringLiteral("T_ROWS"), QStringLiteral("NO_SUCH_COLUMN = 1"), optionen(false, false)), 252);
    EXPECT_EQ(uebrig().size(), 6);

    // The database refuses the delete (a row still referenced).
    ausfuehren(QStringLiteral("insert into T_REFS (ID, ROWID_) values (1, 8)"));
    // Row 8 is free of locks and its ID can be read; the reference from T_REFS alone stops it. The
    // result 252 is the same as for a failed selection.
    EXPECT_EQ(DatensaetzeLoeschen(nullptr, QStringLiteral("T_ROWS"), QStringLiteral("ID = 8"), optionen(false, true)), 252);
    EXPECT_EQ(uebrig().size(), 6);

    // Without the lock test a locked row goes as well.
    sperren({9});
    TLoeschOptionen ohne;
    LoeschOptionenOhneSperrpruefungSetzen(ohne, true, false);
    EXPECT_FALSE(ohne.MeldungenAnzeigen);
    EXPECT_EQ(DatensaetzeLoeschen(nullptr, QStringLiteral("T_ROWS"), QStringLiteral("ID = 10"), ohne), 1);
    // With the lock test on, row 9 is the whole selection and is held, hence 254 and not 253.
    EXPECT_EQ(DatensaetzeLoeschen(nullptr, QStringLiteral("T_ROWS"), QStringLiteral("ID = 9"), optionen(false, false)), 254);

    dm->IB_ConnectionMain.detach();
    EXPECT_EQ(DatensaetzeLoeschen(nullptr, QStringLiteral("T_ROWS"), QStringLiteral("ID = 11"), optionen(false, false)), 255);
}

TEST(GesperrteDatensaetzeAusschliessen, TenConditionsToALine)
{
    TLoeschDatensatzListe liste;
    // Every row but 5 is marked as locked, which gives 11 exclusions.
    for (int id = 1; id <= 12; ++id)
        liste.push_back(TLoeschDatensatz{id, id != 5});
    EXPECT_EQ(AnzahlGesperrterDatensaetze(liste), 11);
    db::FbQuery q;
    // The exclusions extend a statement, so a query with no text yet is refused.
    EXPECT_FALSE(GesperrteDatensaetzeAusschliessen(liste, &q));
    q.sql() << QStringLiteral("delete from T");
    ASSERT_TRUE(GesperrteDatensaetzeAusschliessen(liste, &q));
    // The delete itself, then ten exclusions (1 to 4 and 6 to 11), then the one for 12: three
    // lines.
    ASSERT_EQ(q.sql().count(), 3);
    EXPECT_TRUE(q.sql().lines().at(1).startsWith(QStringLiteral(" and (ID <> 1) and (ID <> 2) and (ID <> 3)")));
    EXPECT_EQ(q.sql().lines().at(1).count(QStringLiteral(" and (")), 10);
    EXPECT_EQ(q.sql().lines().at(2), QStringLiteral(" and (ID <> 12)"));
    EXPECT_FALSE(GesperrteDatensaetzeAusschliessen({}, &q));
}

TEST_F(DatensaetzeLoeschenTest, SelectedVatCodesSkipTextAndSystemRows)
{
    ausfuehren(QStringLiteral("insert into SUP_VATCODES (ID) values (1)"));
    ausfuehren(QStringLiteral("insert into SUP_VATCODES (ID) values (2)"));
    TAusgewaehlteZeilen auswahl;
    // This list and IstSystem run in parallel: the same index means the same row. Here ID 1 can
    // go, the text is no ID, and ID 2 is marked as a system row by -1.
    auswahl.ErsteSpalte = {QVariant(1), QVariant(QStringLiteral("abc")), QVariant(2)};
    auswahl.HatSystemSpalte = true;
    auswahl.IstSystem = {QVariant(0), QVariant(0), QVariant(-1)};
    dialoge->queue(ferolt::ui::ButtonYes);
    EXPECT_TRUE(MehrwertSteuerSaetzeLoeschen(nullptr, 0, &auswahl));
    ASSERT_EQ(dialoge->requests().size(), 2);
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Es konnte ein Mehrwertsteuer-Satz nicht gelöscht werden."));
    db::FbCursor c(&datenbank.connection());
    c.sql() << QStringLiteral("select count(*) from SUP_VATCODES where ID in (1, 2)");
    c.open();
    EXPECT_EQ(c.fieldByIndex(0).asInteger(), 1);
}

} // namespace
