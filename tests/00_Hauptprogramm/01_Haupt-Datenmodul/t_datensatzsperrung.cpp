/*
 * Checks record locks between two workstations that share one database: A is a lock manager on its
 * own attachment, B the main data module. A lock consists of a committed row in SYS_USER_LOCKINGS,
 * which tells others who holds the record, and an open transaction of the holder, which makes it
 * count. A row without such a transaction is a leftover and may be taken over. A request answers 0
 * when the lock was taken; other values mean that this request took none. User and computer data
 * come from sources shared by both managers, so tests switch them between requests.
 */
#include "DatenmodulFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "OwnTransactionRead.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

namespace {

using ferolt::ui::DialogRequest;

// The main data module is workstation B; A is a lock manager on a second attachment.
class DatensatzSperrungTest : public DatenmodulTest
{
protected:
    void SetUp() override
    {
        DatenmodulTest::SetUp();
        // The computer's data is global: it names A here, and a test that needs B's own name
        // changes it later.
        rechner(QStringLiteral("PC-A"), QStringLiteral("10.0.0.1"));
        // Reads the member at the time of the call, so the source follows a later change of
        // benutzerID.
        currentuser::setSource([this] { return benutzerID; });
        // Reads vorname on each call as well, which lets a test change the user between two locks.
        datensatzsperre::setBenutzerDatenQuelle([this](int id, TSperrBenutzerDaten &d) {
            d.BenutzerID = id;
            d.Vorname = vorname;
            d.Nachname = QStringLiteral("Huber");
            d.Telefon = QStringLiteral("0711 1");
            return true;
        });
        verbindungA = datenbank.attachAnother();
        a = std::make_unique<TBenutzerDatensatzSperrung>(verbindungA.get());
    }
    // A's manager goes before the connection it works on. The sources are cleared because two of
    // them capture this fixture and would outlive it.
    void TearDown() override
    {
        a.reset();
        verbindungA.reset();
        datensatzsperre::setBenutzerDatenQuelle({});
        currentuser::setSource({});
        datensatzsperre::setRechnerDatenQuelle({});
        DatenmodulTest::TearDown();
    }
    void rechner(const QString &name, const QString &adresse)
    {
        // Captured by value, because the strings passed in may be gone when the source is asked.
        datensatzsperre::setRechnerDatenQuelle([name, adresse](QString &n, QString &ad) {
            n = name;
            ad = adresse;
        });
    }
    TBenutzerDatensatzSperrung &b() { return dm->BenutzerDatensatzSperrung(); }
    int zeilen(const QString &bedingung = QStringLiteral("1 = 1"))
    {
        return int(db::Field::toInt64(firstValue(&datenbank.connection(), nullptr, QStringLiteral("select count(*) from SYS_USER_LOCKINGS where ") + bedingung), QString()));
    }
    // Looks for the record ID without the table name, so a test using it needs a different ID for
    // each record. A missing row gives an empty text.
    QString spalte(const QString &feld, int recordID)
    {
        const auto v = firstRowValue(&datenbank.connection(), nullptr, QStringLiteral("select %1 from SYS_USER_LOCKINGS where RECORDID = %2").arg(feld).arg(recordID));
        return v ? db::Field::toString(*v) : QString();
    }

    // On an attachment made after this and marked by halterScheitertAuf, the holder of the lock on
    // record 9 (a snapshot) may not commit without its row; a read-committed transaction may.
    void halterDarfNichtCommitten()
    {
        ausfuehren(QStringLiteral("create exception E_HALTER 'Halter'"));
        // Runs at a commit, but raises its exception only if three things meet: the session is
        // marked, the transaction is a snapshot, and it sees no lock row for record 9. A holder
        // that has deleted its row meets them and cannot commit; a read-committed transaction
        // deleting the same row can.
        ausfuehren(QStringLiteral("create trigger T_HALTER on transaction commit as begin "
                                  "if (rdb$get_context('USER_SESSION', 'HALTER') = '1' and rdb$get_context('SYSTEM', 'ISOLATION_LEVEL') = "
                                  "'SNAPSHOT' and not exists (select 1 from SYS_USER_LOCKINGS where RECORDID = 9)) then exception E_HALTER; end"));
    }
    // Sets a variable of the session, not of the transaction, so the mark outlasts the commit at
    // the end. Both callers take the lock first and mark the connection after it.
    static void halterScheitertAuf(db::FbConnection &verbindung)
    {
        db::FbTransaction t(&verbindung);
        db::FbCursor k(&verbindung, &t);
        k.sql() << QStringLiteral("select rdb$set_context('USER_SESSION', 'HALTER', '1') from RDB$DATABASE");
        k.open();
        k.close();
        t.commit();
    }

    int benutzerID = 7;
    QString vorname = QStringLiteral("Anna");
    std::unique_ptr<db::FbConnection> verbindungA;
    std::unique_ptr<TBenutzerDatensatzSperrung> a;
};

TEST_F(DatensatzSperrungTest, SecondWorkstationSeesTheHolderAndChoosesHowToOpen)
{
    ASSERT_EQ(a->IstDatensatzInBearbeitung(nullptr, 5, QStringLiteral("BAS_CONTACTS"), true, true), 0);
    EXPECT_TRUE(a->HaeltSperre(5, QStringLiteral("bas_contacts")));
    EXPECT_EQ(spalte(QStringLiteral("USERNAME"), 5), QStringLiteral("Anna Huber"));
    EXPECT_EQ(spalte(QStringLiteral("USERID"), 5), QStringLiteral("7"));
    EXPECT_EQ(spalte(QStringLiteral("PHONE"), 5), QStringLiteral("0711 1"));

    // A's row is already written and keeps PC-A, as the dialog text below shows; requests from
    // here on come from PC-B.
    rechner(QStringLiteral("PC-B"), QStringLiteral("10.0.0.2"));
    // Answers and what they lead to: 1 opens the record read-only, 2 does not open it, and -1
    // stands for a dialog closed without a button.
    struct Fall
    {
        bool meldungen;
        bool schreibschutz;
        int antwort;
        int ergebnis;
    };
    const Fall faelle[] = {
        {true, true, 100, 1},   // "Schreibgeschützt öffnen"
        {true, true, 101, 2},   // "Nicht öffnen"
        {true, true, 2, -1},    // closed without a button
        {true, false, 100, 1},  // only "OK"
        {false, true, 0, 1},    // no dialog
    };
    for (const Fall &f : faelle) {
        dialoge->clear();
        if (f.meldungen)
            dialoge->queue(f.antwort);
        // Blanks and mixed case in the table name have to lead to A's lock all the same.
        EXPECT_EQ(dm->DatenSatzInBearbeitung(nullptr, QStringLiteral(" Bas_Contacts "), 5, f.meldungen, f.schreibschutz),
                  f.ergebnis);
        ASSERT_EQ(dialoge->requests().size(), f.meldungen ? 1 : 0);
        if (f.meldungen) {
            const DialogRequest &r = dialoge->last();
            EXPECT_EQ(r.instruction, QStringLiteral("Dieser Datensatz wird derzeit von einem anderen Benutzer bearbeitet."));
            EXPECT_EQ(r.text, QStringLiteral("Benutzer: Anna Huber\r\nRechner: PC-A\r\nIP-Adresse: 10.0.0.1"));
            EXPECT_EQ(r.customButtons.size(), f.schreibschutz ? 2 : 1);
        }
        EXPECT_FALSE(b().HaeltSperre(5, QStringLiteral("BAS_CONTACTS")));
    }
    EXPECT_TRUE(b().SperrTransaktionen().empty());
    EXPECT_EQ(zeilen(), 1);

    // A's lock ends with its transaction: B gets the record and its own name in the row.
    a.reset();
    vorname = QStringLiteral("Bernd");
    EXPECT_EQ(dm->DatenSatzInBearbeitung(nullptr, QStringLiteral("BAS_CONTACTS"), 5, true, true), 0);
    EXPECT_EQ(spalte(QStringLiteral("USERNAME"), 5), QStringLiteral("Bernd Huber"));
    EXPECT_EQ(spalte(QStringLiteral("COMPUTER_NAME"), 5), QStringLiteral("PC-B"));
    EXPECT_EQ(spalte(QStringLiteral("TABLENAME"), 5), QStringLiteral("BAS_CONTACTS"));
    EXPECT_EQ(zeilen(), 1);
    EXPECT_TRUE(dm->LoescheSperrDatensatz(QStringLiteral("BAS_CONTACTS"), 5));
    EXPECT_EQ(zeilen(), 0);
    EXPECT_TRUE(b().SperrTransaktionen().empty());
}

TEST_F(DatensatzSperrungTest, ReleaseByTheHolderFreesTheRecordAtOnce)
{
    ASSERT_EQ(a->IstDatensatzInBearbeitung(nullptr, 9, QStringLiteral("MOV_OFFERS"), false, false), 0);
    EXPECT_EQ(dm->DatenSatzInBearbeitung(nullptr, QStringLiteral("MOV_OFFERS"), 9, false, false), 1);
    EXPECT_TRUE(a->LoescheSperrDatensatz(9, QStringLiteral("mov_offers")));
    EXPECT_FALSE(a->LoescheSperrDatensatz(9, QStringLiteral("MOV_OFFERS")));
    EXPECT_EQ(dm->DatenSatzInBearbeitung(nullptr, QStringLiteral("MOV_OFFERS"), 9, false, false), 0);
}

// The order matters: trigger first, then the attachment, then the lock, and the mark last. The
// release first fails to commit in the holder's transaction, then deletes the row in a transaction
// of its own, and still counts as a success.
TEST_F(DatensatzSperrungTest, AReleaseWhoseHolderCannotCommitDeletesTheRowOnItsOwn)
{
    halterDarfNichtCommitten();
    // An attachment made after the trigger knows it.
    std::unique_ptr<db::FbConnection> verbindung = datenbank.attachAnother();
    TBenutzerDatensatzSperrung c(verbindung.get());
    ASSERT_EQ(c.IstDatensatzInBearbeitung(nullptr, 9, QStringLiteral("MOV_OFFERS"), false, false), 0);
    halterScheitertAuf(*verbindung);
    EXPECT_TRUE(c.LoescheSperrDatensatz(9, QStringLiteral("MOV_OFFERS")));
    EXPECT_EQ(zeilen(), 0);
    EXPECT_TRUE(c.SperrTransaktionen().empty());
    // Proves that the holder's transaction has let go as well, which the row count alone does not
    // show.
    EXPECT_EQ(dm->DatenSatzInBearbeitung(nullptr, QStringLiteral("MOV_OFFERS"), 9, false, false), 0) << "the record is free";
    EXPECT_TRUE(dm->LoescheSperrDatensatz(QStringLiteral("MOV_OFFERS"), 9));
}

// A release whose commit waits for the disk beside the caller's work ends as a release ends:
// at the scope's end, or first thing when this manager is asked again; a holder that cannot
// commit lets go and the row is deleted on its own, as without the scope.
TEST_F(DatensatzSperrungTest, AReleaseBesideTheCallersWorkEndsBeforeTheManagerIsUsedAgain)
{
    halterDarfNichtCommitten();
    struct Fall
    {
        const char *name;
        bool halterScheitert;
        bool wiederGefragt; // the manager is asked again inside the scope
        bool verbindungWeg = false; // the attachment is ended while its commit may still run
    };
    const Fall faelle[] = {{"the holder commits", false, false},
                           {"the holder commits, asked again", false, true},
                           {"the holder cannot commit", true, false},
                           {"the holder cannot commit, asked again", true, true},
                           {"the connection is lost", false, false, true}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // An attachment made after the trigger knows it.
        std::unique_ptr<db::FbConnection> verbindung = datenbank.attachAnother();
        TBenutzerDatensatzSperrung c(verbindung.get());
        ASSERT_EQ(c.IstDatensatzInBearbeitung(nullptr, 9, QStringLiteral("MOV_OFFERS"), false, false), 0);
        if (f.halterScheitert)
            halterScheitertAuf(*verbindung);
        {
            // While this object lives, a release may return before its commit has finished. Its
            // end closes the inner block, so the checks behind the block see the finished state.
            TBenutzerDatensatzSperrung::FreigabeNebenher nebenher(c);
            // Read before the release, since the attachment may be busy with the commit
            // afterwards. Deleting its row in MON$ATTACHMENTS makes Firebird end the attachment.
            qint64 attachment = 0;
            if (f.verbindungWeg) {
                db::FbCursor k(verbindung.get());
                k.sql() << QStringLiteral("select current_connection from RDB$DATABASE");
                k.open();
                attachment = k.fieldByIndex(0).asInt64();
            }
            // Gives true in all five cases, also where the commit fails or the connection goes.
            EXPECT_TRUE(c.LoescheSperrDatensatz(9, QStringLiteral("mov_offers")));
            // Either the commit or the end of the attachment comes first: both let go of the lock.
            if (f.verbindungWeg)
                ausfuehren(QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = %1").arg(attachment));
            if (f.wiederGefragt) {
                // The pending release has to end first. Otherwise the manager would meet its own
                // old lock and answer 1, as it does for a record it still holds.
                EXPECT_EQ(c.IstDatensatzInBearbeitung(nullptr, 9, QStringLiteral("MOV_OFFERS"), false, false), 0)
                    << "the release has ended: the record is this program's anew";
                EXPECT_EQ(c.SperrTransaktionen().size(), 1u);
                EXPECT_EQ(zeilen(), 1);
                EXPECT_TRUE(c.LoescheSperrDatensatz(9, QStringLiteral("MOV_OFFERS")));
            }
        }
        EXPECT_FALSE(c.HaeltSperre(9, QStringLiteral("MOV_OFFERS")));
        EXPECT_TRUE(c.SperrTransaktionen().empty());
        // With the connection lost, either the commit or the end of the attachment may have won,
        // so the row may or may not be there and is not counted.
        if (f.verbindungWeg)
            EXPECT_FALSE(verbindung->isAlive()) << "the attachment has ended";
        else
            EXPECT_EQ(zeilen(), 0) << "the lock row is gone";
        // For the lost connection this also shows that a row possibly left behind does not block
        // B.
        EXPECT_EQ(dm->DatenSatzInBearbeitung(nullptr, QStringLiteral("MOV_OFFERS"), 9, false, false), 0) << "the other workstation takes it";
        EXPECT_TRUE(dm->LoescheSperrDatensatz(QStringLiteral("MOV_OFFERS"), 9));
        EXPECT_FALSE(c.LoescheSperrDatensatz(9, QStringLiteral("MOV_OFFERS"))) << "nothing is left to release";
    }
}

TEST_F(DatensatzSperrungTest, ALeftoverRowIsTakenOverUnlessTheRecordItselfIsHeld)
{
    ausfuehren(QStringLiteral("insert into SYS_USER_LOCKINGS (ID, TABLENAME, RECORDID, USERNAME, LOCATION) "
                              "values (40, 'SUP_CURRENCIES', 1, 'Alt', 3)"));
    ausfuehren(QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCY_CODE) values (1, 'EUR')"));
    // Another workstation has the record's own row in an uncommitted change.
    db::FbTransaction fremd(verbindungA.get());
    fremd.start();
    // Changes no value, but an update locks the row until the transaction ends.
    verbindungA->executeImmediate(QStringLiteral("update SUP_CURRENCIES set ID = ID where ID = 1"), &fremd);
    // The lock row is free, so this refusal comes from the record's own row in SUP_CURRENCIES: the
    // request tests both.
    EXPECT_EQ(dm->DatenSatzInBearbeitung(nullptr, QStringLiteral("SUP_CURRENCIES"), 1, false, false), 1);
    fremd.rollback();

    EXPECT_EQ(dm->DatenSatzInBearbeitung(nullptr, QStringLiteral("SUP_CURRENCIES"), 1, false, false), 0);
    // The leftover is updated in place: its ID 40 and LOCATION 3 stay, the user is replaced.
    EXPECT_EQ(spalte(QStringLiteral("ID"), 1), QStringLiteral("40"));
    EXPECT_EQ(spalte(QStringLiteral("USERNAME"), 1), QStringLiteral("Anna Huber"));
    EXPECT_EQ(spalte(QStringLiteral("LOCATION"), 1), QStringLiteral("3"));
}

TEST_F(DatensatzSperrungTest, ASecondTestOfTheSameProgramKeepsTheFirstLock)
{
    ASSERT_EQ(dm->DatenSatzInBearbeitung(nullptr, QStringLiteral("BAS_PRODUCTS"), 3, false, false), 0);
    dialoge->queue(100);
    // The program's own lock counts like a foreign one, down to the dialog with the holder's name;
    // asking twice therefore does not give two locks, and one release is enough.
    EXPECT_EQ(dm->DatenSatzInBearbeitung(nullptr, QStringLiteral("BAS_PRODUCTS"), 3, true, true), 1);
    EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Benutzer: Anna Huber")));
    EXPECT_TRUE(b().HaeltSperre(3, QStringLiteral("BAS_PRODUCTS")));
    EXPECT_EQ(a->IstDatensatzInBearbeitung(nullptr, 3, QStringLiteral("BAS_PRODUCTS"), false, false), 1);
    EXPECT_TRUE(dm->LoescheSperrDatensatz(QStringLiteral("BAS_PRODUCTS"), 3));
    EXPECT_EQ(a->IstDatensatzInBearbeitung(nullptr, 3, QStringLiteral("BAS_PRODUCTS"), false, false), 0);
}

TEST_F(DatensatzSperrungTest, LockIndexesFollowTheTransactionList)
{
    // Entries start as 11, 12, 13 with Index 0, 1, 2. Removing 11 moves 12 to 0 and 13 to 1, and
    // Index has to follow the position in the list.
    for (int id : {11, 12, 13})
        ASSERT_EQ(dm->DatenSatzInBearbeitung(nullptr, QStringLiteral("BAS_CONTACTS"), id, false, false), 0);
    EXPECT_TRUE(dm->LoescheSperrDatensatz(QStringLiteral("BAS_CONTACTS"), 11));
    const TListeSperrTransaktionen &liste = b().SperrTransaktionen();
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].DatensatzID, 12);
    EXPECT_EQ(liste[0].Index, 0);
    EXPECT_EQ(liste[1].DatensatzID, 13);
    EXPECT_EQ(liste[1].Index, 1);
    EXPECT_TRUE(liste[1].Handle.startsWith(QStringLiteral("0x")) || !liste[1].Handle.isEmpty());
    // 13 is still held after the removal before it.
    EXPECT_EQ(a->IstDatensatzInBearbeitung(nullptr, 13, QStringLiteral("BAS_CONTACTS"), false, false), 1);
    // The later one released: the earlier stays held, the later is free.
    EXPECT_TRUE(dm->LoescheSperrDatensatz(QStringLiteral("BAS_CONTACTS"), 13));
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].DatensatzID, 12);
    EXPECT_EQ(liste[0].Index, 0);
    EXPECT_EQ(a->IstDatensatzInBearbeitung(nullptr, 12, QStringLiteral("BAS_CONTACTS"), false, false), 1);
    EXPECT_EQ(a->IstDatensatzInBearbeitung(nullptr, 13, QStringLiteral("BAS_CONTACTS"), false, false), 0);
    EXPECT_TRUE(a->LoescheSperrDatensatz(13, QStringLiteral("BAS_CONTACTS")));
}

TEST_F(DatensatzSperrungTest, RecordsWithoutKeyAndUnwritableLocks)
{
    // A new record (no ID) or no table: nothing to lock, nothing written.
    EXPECT_EQ(dm->DatenSatzInBearbeitung(nullptr, QStringLiteral("BAS_CONTACTS"), -1, true, true), 0);
    EXPECT_EQ(dm->DatenSatzInBearbeitung(nullptr, QStringLiteral("BAS_CONTACTS"), 0, true, true), 0);
    EXPECT_EQ(dm->DatenSatzInBearbeitung(nullptr, QStringLiteral("  "), 4, true, true), 0);
    EXPECT_EQ(zeilen(), 0);
    EXPECT_TRUE(b().SperrTransaktionen().empty());

    // A lock row that cannot be written (a name longer than the column) is no lock for this user.
    const QString zuLang = QStringLiteral("TABLE_NAME_THAT_IS_FAR_TOO_LONG_FOR_IT");
    // The caller gets 1, as if the record were held: without a written lock it must not edit. No
    // entry and no row stay behind.
    EXPECT_EQ(dm->DatenSatzInBearbeitung(nullptr, zuLang, 4, false, true), 1);
    EXPECT_FALSE(b().HaeltSperre(4, zuLang));
    EXPECT_TRUE(b().SperrTransaktionen().empty());
    EXPECT_EQ(zeilen(), 0);
}

TEST_F(DatensatzSperrungTest, UnknownComputerAndMissingHolder)
{
    rechner(QString(), QStringLiteral("  "));
    ASSERT_EQ(dm->DatenSatzInBearbeitung(nullptr, QStringLiteral("BAS_USERS"), 2, false, false), 0);
    EXPECT_EQ(spalte(QStringLiteral("COMPUTER_NAME"), 2), QStringLiteral("(konnte nicht ermittelt werden)"));
    EXPECT_EQ(spalte(QStringLiteral("COMPUTER_ADDRESS"), 2), QStringLiteral("(konnte nicht ermittelt werden)"));
    // No row exists for record 77, so the text for unknown holders is returned instead of an empty
    // one.
    EXPECT_EQ(b().BenutzerInformationenZuSperreHolen(77, QStringLiteral("BAS_USERS")),
              QStringLiteral("(Benutzerdaten konnten nicht ermittelt werden)"));
}

TEST_F(DatensatzSperrungTest, ProbeDoesNotTakeALock)
{
    // The probe answers yes or no and leaves neither a row nor a transaction, unlike a request,
    // which takes the lock when it can.
    EXPECT_FALSE(b().IstDatensatzGesperrt(6, QStringLiteral("BAS_CONTACTS")));
    EXPECT_EQ(zeilen(), 0);
    ASSERT_EQ(a->IstDatensatzInBearbeitung(nullptr, 6, QStringLiteral("BAS_CONTACTS"), false, false), 0);
    EXPECT_TRUE(b().IstDatensatzGesperrt(6, QStringLiteral("bas_contacts")));
    EXPECT_TRUE(b().SperrTransaktionen().empty());
    a.reset();
    EXPECT_FALSE(b().IstDatensatzGesperrt(6, QStringLiteral("BAS_CONTACTS")));
}

TEST_F(DatensatzSperrungTest, AllLockRowsAreDeletedForTheReorganisation)
{
    ASSERT_EQ(dm->DatenSatzInBearbeitung(nullptr, QStringLiteral("BAS_CONTACTS"), 1, false, false), 0);
    ASSERT_TRUE(dm->LoescheSperrDatensatz(QStringLiteral("BAS_CONTACTS"), 1));
    ausfuehren(QStringLiteral("insert into SYS_USER_LOCKINGS (ID, TABLENAME, RECORDID) values (1, 'X', 1)"));
    ausfuehren(QStringLiteral("insert into SYS_USER_LOCKINGS (ID, TABLENAME, RECORDID) values (2, 'X', 2)"));
    // 0 stands for success, not for the number of rows: two are deleted here.
    EXPECT_EQ(AlleSperrDatensaetzeLoeschen(), 0);
    EXPECT_EQ(zeilen(), 0);
}

TEST_F(DatensatzSperrungTest, TheTableKeepsOneNormalisedRowPerRecord)
{
    ausfuehren(QStringLiteral("insert into SYS_USER_LOCKINGS (ID, TABLENAME, RECORDID) values (1, 'BAS_CONTACTS', 1)"));
    // A new ID does not help: table name and record ID together must be unique.
    EXPECT_THROW(ausfuehren(QStringLiteral("insert into SYS_USER_LOCKINGS (ID, TABLENAME, RECORDID) values (2, 'BAS_CONTACTS', 1)")),
                 FeroltException);
    // Neither ID nor record is taken, so it is the lower-case name that is refused. Two spellings
    // could otherwise give one record two rows.
    EXPECT_THROW(ausfuehren(QStringLiteral("insert into SYS_USER_LOCKINGS (ID, TABLENAME, RECORDID) values (3, 'bas_contacts', 2)")),
                 FeroltException);
}

TEST_F(DatensatzSperrungTest, WhatGoesWithTheLockRowIsCommittedWithItOnlyWhenTheLockIsTaken)
{
    ausfuehren(QStringLiteral("create table T_MIT (RECORDID integer)"));
    ausfuehren(QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCY_CODE) values (2, 'USD')"));
    // A leftover row of an ended workstation: written again, not inserted.
    ausfuehren(QStringLiteral("insert into SYS_USER_LOCKINGS (ID, TABLENAME, RECORDID, USERNAME) values (41, 'SUP_CURRENCIES', 2, 'Alt')"));
    ASSERT_EQ(a->IstDatensatzInBearbeitung(nullptr, 5, QStringLiteral("BAS_CONTACTS"), false, false), 0);
    // Reads over A's attachment, so it sees rows of T_MIT once B has committed them.
    const auto mitgeschrieben = [&](int id) {
        db::FbCursor c(verbindungA.get());
        c.sql() << QStringLiteral("select count(*) from T_MIT where RECORDID = %1").arg(id);
        c.open();
        return c.fieldByIndex(0).asInteger();
    };
    struct Fall
    {
        const char *was;
        QString tabelle;
        int id;
        bool wirft;
        int ergebnis;
        int mit; // rows of T_MIT another workstation sees afterwards
    };
    // The order counts: the fourth case needs the lock the first leaves on record 4, and its one
    // T_MIT row comes from there too.
    const Fall faelle[] = {
        {"a free record: the row is inserted", QStringLiteral("BAS_CONTACTS"), 4, false, 0, 1},
        {"a leftover row taken over", QStringLiteral("SUP_CURRENCIES"), 2, false, 0, 1},
        {"held by another workstation: nothing is written", QStringLiteral("BAS_CONTACTS"), 5, false, 1, 0},
        {"held by this program already", QStringLiteral("BAS_CONTACTS"), 4, false, 1, 1},
        {"what goes with it fails: no lock, no row", QStringLiteral("BAS_PRODUCTS"), 8, true, 1, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        bool imLauf = false;
        // The callback runs in the transaction that writes the lock row, after the record has
        // proved free and before the commit.
        const std::int8_t r = dm->DatenSatzInBearbeitung(nullptr, f.tabelle, f.id, false, false, [&](db::FbTransaction &t) {
            imLauf = true;
            // Not committed yet: the lock row and this go together.
            EXPECT_EQ(mitgeschrieben(f.id), 0);
            db::FbQuery q(t.connection(), &t);
            q.sql() << QStringLiteral("insert into T_MIT (RECORDID) values (%1)").arg(f.id);
            q.execute();
            // An exception here is caught by the request and turned into 1; lock row and insert
            // are undone together.
            if (f.wirft)
                throw FeroltException(QStringLiteral("nicht mitschreiben"));
        });
        EXPECT_EQ(r, f.ergebnis);
        // Runs when the lock could be taken, also in the case where it then throws; a held record
        // does not reach it.
        EXPECT_EQ(imLauf, f.ergebnis == 0 || f.wirft);
        EXPECT_EQ(mitgeschrieben(f.id), f.mit);
        // Record 4 is the exception: refused the second time, but still held from the first case.
        EXPECT_EQ(b().HaeltSperre(f.id, f.tabelle), f.ergebnis == 0 || f.id == 4);
        if (f.ergebnis == 0)
            EXPECT_EQ(a->IstDatensatzInBearbeitung(nullptr, f.id, f.tabelle, false, false), 1) << "held for every other workstation";
    }
    EXPECT_EQ(zeilen(QStringLiteral("RECORDID = 8")), 0);
    EXPECT_EQ(spalte(QStringLiteral("ID"), 2), QStringLiteral("41"));
    EXPECT_EQ(spalte(QStringLiteral("USERNAME"), 2), QStringLiteral("Anna Huber"));
}

} // namespace
