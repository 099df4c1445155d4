/*
 * Tests the search for records that a master row and its detail rows refer to by foreign key and
 * that another workstation has locked. The fixture builds a small schema and opens a second
 * connection whose lock object plays the other workstation, while the search runs in the data
 * module under test. A test first lets that object take locks, then searches or asks for the
 * display, and compares the reported references or the return code. The last test needs no
 * database and feeds hand-made key lists to the static helpers.
 */
#include "DatenmodulFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung_FremdSchluessel.h"
#include "OwnTransactionRead.h"

#include "platform/db/FbQuery.h"

namespace {

// A master row and its detail rows referring to records another workstation locks.
class FremdSchluesselTest : public DatenmodulTest
{
protected:
    void SetUp() override
    {
        DatenmodulTest::SetUp();
        // Referenced tables come first, since each foreign key needs its target table to exist.
        for (const char *sql : {
                 "create table T_REF (ID integer not null primary key, NAME varchar(20))",
                 "create table T_OTHER (ID integer not null primary key)",
                 "create table T_MASTER (ID integer not null primary key, REF_A integer references T_REF (ID), "
                 "OTHER_ID integer references T_OTHER (ID))",
                 "create table T_DETAIL (ID integer not null primary key, MASTERID integer references T_MASTER (ID), "
                 "REF_ID integer references T_REF (ID))",
             })
            ausfuehren(QString::fromLatin1(sql));
        for (int id = 1; id <= 9; ++id)
            ausfuehren(QStringLiteral("insert into T_REF (ID) values (%1)").arg(id));
        ausfuehren(QStringLiteral("insert into T_OTHER (ID) values (1)"));
        // Master 100 and its detail row 1 both refer to T_REF 7, so one locked record is reachable
        // by two paths and must still be listed once.
        ausfuehren(QStringLiteral("insert into T_MASTER (ID, REF_A, OTHER_ID) values (100, 7, 1)"));
        // Master 101 has only null references and no detail rows, so there is nothing to look up
        // for it.
        ausfuehren(QStringLiteral("insert into T_MASTER (ID, REF_A, OTHER_ID) values (101, null, null)"));
        ausfuehren(QStringLiteral("insert into T_DETAIL (ID, MASTERID, REF_ID) values (1, 100, 7)"));
        ausfuehren(QStringLiteral("insert into T_DETAIL (ID, MASTERID, REF_ID) values (2, 100, 8)"));
        ausfuehren(QStringLiteral("insert into T_DETAIL (ID, MASTERID, REF_ID) values (3, 100, 9)"));
        // The locks must be held over a separate attachment; taken by the data module itself they
        // would not be another user's.
        verbindungA = datenbank.attachAnother();
        a = std::make_unique<TBenutzerDatensatzSperrung>(verbindungA.get());
        // Case, surrounding blanks and repeats are varied on purpose: each table must end up
        // registered once, in capitals, and the first key field given for T_DETAIL stays.
        suche.TabelleHinzufuegen(QStringLiteral("t_master"), QString(), taMaster);
        suche.TabelleHinzufuegen(QStringLiteral("T_MASTER"), QString(), taMaster);
        suche.TabelleHinzufuegen(QStringLiteral(" t_detail "), QStringLiteral("masterid"), taDetail);
        suche.TabelleHinzufuegen(QStringLiteral("T_DETAIL"), QStringLiteral("OTHER"), taDetail);
    }
    void TearDown() override
    {
        // The display callback captures locals of a test by reference, so it must not outlive that
        // test. The lock object goes before the connection it was given, and both go before the
        // base fixture is torn down.
        fremdschluesselsperren::setAnzeige({});
        a.reset();
        verbindungA.reset();
        DatenmodulTest::TearDown();
    }
    int sperrZeilen()
    {
        return int(db::Field::toInt64(firstValue(&datenbank.connection(), nullptr, QStringLiteral("select count(*) from SYS_USER_LOCKINGS")), QString()));
    }

    std::unique_ptr<db::FbConnection> verbindungA;
    std::unique_ptr<TBenutzerDatensatzSperrung> a;
    TFremdSchluesselSperrungen suche;
};

TEST_F(FremdSchluesselTest, LockedReferencesAreListedOnceAndNothingStaysLocked)
{
    EXPECT_EQ(suche.fssMasterTabellenListe, QStringList{QStringLiteral("T_MASTER")});
    ASSERT_EQ(suche.fssDetailTabellenListe.size(), 1u);
    EXPECT_EQ(suche.fssDetailTabellenListe[0].ReferenzFeldName, QStringLiteral("MASTERID"));

    ASSERT_EQ(a->IstDatensatzInBearbeitung(nullptr, 7, QStringLiteral("T_REF"), false, false), 0);
    ASSERT_EQ(a->IstDatensatzInBearbeitung(nullptr, 8, QStringLiteral("T_REF"), false, false), 0);
    // The detail's key back to the master is never tested, even while the master is held.
    ASSERT_EQ(a->IstDatensatzInBearbeitung(nullptr, 100, QStringLiteral("T_MASTER"), false, false), 0);

    TGesperrteDatensaetze liste;
    // The second round passes -1 and must find the same two records as the search for 100 before
    // it. The list is not emptied in between, so a call that merely appended would give four
    // entries.
    for (int runde = 0; runde < 2; ++runde) {
        suche.ErmittleAlleFremdSchluesselSperrungen(nullptr, runde == 0 ? 100 : -1, liste);
        ASSERT_EQ(liste.size(), 2u) << runde;
        EXPECT_EQ(liste[0], (TGesperrterDatensatz{7, QStringLiteral("T_REF")}));
        EXPECT_EQ(liste[1], (TGesperrterDatensatz{8, QStringLiteral("T_REF")}));
    }
    EXPECT_TRUE(dm->BenutzerDatensatzSperrung().SperrTransaktionen().empty());
    // The three rows are the other workstation's own locks on 7, 8 and 100; the search has left
    // none behind.
    EXPECT_EQ(sperrZeilen(), 3);
    // 9 and T_OTHER 1 were free and are still free for A.
    EXPECT_EQ(a->IstDatensatzInBearbeitung(nullptr, 9, QStringLiteral("T_REF"), false, false), 0);
    EXPECT_EQ(a->IstDatensatzInBearbeitung(nullptr, 1, QStringLiteral("T_OTHER"), false, false), 0);
}

TEST_F(FremdSchluesselTest, TheWindowIsShownOnlyForLockedReferences)
{
    int gezeigt = 0;
    fremdschluesselsperren::setAnzeige([&](db::FbTransaction *, const TGesperrteDatensaetze &l, TFremdSchluesselSperrungen *o,
                                           const QString &t1, const QString &t2) {
        ++gezeigt;
        EXPECT_EQ(o, &suche);
        EXPECT_EQ(l.size(), 1u);
        EXPECT_EQ(t1, QStringLiteral("Das Produkt"));
        EXPECT_EQ(t2, QStringLiteral("es"));
        return 1;
    });
    // Without an earlier search -1 names no record, and neither does 0: both give -2. The code -3
    // means that a record was searched and nothing it refers to is locked.
    EXPECT_EQ(suche.ZeigeAlleFremdSchluesselSperrungenAn(nullptr, -1, QString(), QString()), -2);
    EXPECT_EQ(suche.ZeigeAlleFremdSchluesselSperrungenAn(nullptr, 0, QString(), QString()), -2);
    EXPECT_EQ(suche.ZeigeAlleFremdSchluesselSperrungenAn(nullptr, 100, QString(), QString()), -3);
    EXPECT_EQ(suche.ZeigeAlleFremdSchluesselSperrungenAn(nullptr, 101, QString(), QString()), -3);
    EXPECT_EQ(gezeigt, 0);
    // Only detail row 3 refers to T_REF 9, so the callback gets exactly one entry, and its return
    // value 1 is handed on to the caller.
    ASSERT_EQ(a->IstDatensatzInBearbeitung(nullptr, 9, QStringLiteral("T_REF"), false, false), 0);
    EXPECT_EQ(suche.ZeigeAlleFremdSchluesselSperrungenAn(nullptr, 100, QStringLiteral("Das Produkt"), QStringLiteral("es")), 1);
    EXPECT_EQ(gezeigt, 1);
}

TEST(FremdSchluesselListe, FilterKeepsEachReferenceOnce)
{
    auto s = [](const char *feld, int id) {
        TFremdSchluessel k;
        k.TabellenName = QStringLiteral("T_DETAIL");
        k.FeldName = QString::fromLatin1(feld);
        k.TabellenName_Fremd = QStringLiteral("T_REF");
        k.FeldName_Fremd = QStringLiteral("ID");
        k.ID = id;
        return k;
    };
    // Mode 0 drops C and D for their IDs 0 and -1, and B because it repeats A's reference to
    // record 1; A, MASTERID and E remain. Mode 1 is also given the field to skip and a list with
    // record 2, which removes MASTERID and E and leaves A. Both names match despite differences in
    // case or a trailing blank.
    TFremdSchluesselListe liste{s("A", 1), s("B", 1), s("C", 0), s("D", -1), s("MASTERID", 5), s("E", 2)};
    TFremdSchluesselListe modus0 = liste;
    TFremdSchluesselSperrungen::FremdSchluesselListeFiltern(modus0, QString(), {}, 0);
    EXPECT_EQ(modus0.size(), 3u);
    TFremdSchluesselListe modus1 = liste;
    TFremdSchluesselSperrungen::FremdSchluesselListeFiltern(modus1, QStringLiteral("masterid "),
                                                            {TGesperrterDatensatz{2, QStringLiteral("t_ref")}}, 1);
    ASSERT_EQ(modus1.size(), 1u);
    EXPECT_EQ(modus1[0].FeldName, QStringLiteral("A"));
    TFremdSchluesselListe anders = liste;
    TFremdSchluesselSperrungen::FremdSchluesselListeFiltern(anders, QString(), {}, 2);
    EXPECT_TRUE(anders.empty());
    // A blank field name is skipped without leaving a stray comma, and an empty list gives an
    // empty string, not a bare "select".
    EXPECT_EQ(TFremdSchluesselSperrungen::SelectFeldListeErstellen({s("A", 1), s(" ", 1), s("B", 1)}),
              QStringLiteral("select A,B"));
    EXPECT_EQ(TFremdSchluesselSperrungen::SelectFeldListeErstellen({}), QString());
}

} // namespace
