/*
 * Runs the chain of update steps on a test company with step bodies supplied by the tests. The
 * bodies stand in a shared table keyed by version number; a test sets the database's version,
 * enters its bodies, and lets the module run every step after that version. Each result is judged
 * by the return code, the version stored afterwards and the recorded calls. In these tests 0 means
 * the chain went through, 253 that a step's opening commit failed, 254 that a body raised, and 255
 * that a step has no body.
 */
#include "UpdateFixture.h"

#include "maintenance/updates/uFR_UpdatesVersion2DM.h"

#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"

#include "platform/core/FeroltException.h"
#include "platform/db/FbError.h"
#include "platform/db/FbScript.h"

#include <gtest/gtest.h>

namespace {

// Opens the rights reload for a test.
struct Version2 : TFR_UpdatesVersion2DM
{
    using TFR_UpdatesVersion2DM::NachDenSchritten;
};

// Keeps a logged-on company with a user of group 5 and records which bodies ran and what progress
// they reported. Bodies are entered before modul() is run.
class UpdateSchritteTest : public UpdateFixture
{
protected:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        inst.execute(QStringLiteral("insert into SUP_USER_GROUPS (ID, LABEL) values (5, 'Vertrieb')"));
        inst.execute(QStringLiteral("insert into BAS_REPORTING_PRINTTEMPLATES (ID, KIND, IS_SYSTEM, FILENAME, "
                                    "PROGRAM_VERSION) values (900, 6, -1, 'Rechnung.rtm', '2.0.0.1')"));
        auto *b = new TBenutzer;
        b->bnGruppenID = 5;
        Global()->glBenutzer = asService(b);
        anmelden();
    }
    void TearDown() override
    {
        // The table of bodies outlives the single test. A body left in it would run in the next
        // one, and the bodies made here hold a pointer to this fixture.
        updateSchrittKoerper().clear();
        Global()->glBenutzer = asService<TBenutzer>(nullptr);
        UpdateFixture::TearDown();
    }
    // Row -10 of the global settings holds the database's version, from which the module finds its
    // first step. The change goes over the program's own connection, so the company must be logged
    // on.
    void setzen(const char *version)
    {
        dbs().dbAktiveDatenbank->dbIB_Connection->executeImmediate(
            QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '%1' where ID = -10").arg(QLatin1String(version)));
    }
    // Bodies for these steps that record their call and their three marks.
    void aufzeichnen(const QStringList &versionen)
    {
        // A test that wants a special body for one step assigns it after this call, since this
        // would overwrite it.
        for (const QString &v : versionen)
            updateSchrittKoerper()[v] = [this](TUpdateSchrittKontext &k) {
                gelaufen << k.Schritt().Nummer;
                for (int i = 1; i <= 3; ++i)
                    k.Fortschritt(i);
                return std::uint8_t(0);
            };
    }
    std::unique_ptr<TUpdateSchrittModul> modul()
    {
        auto m = std::make_unique<TFR_UpdatesVersion2DM>();
        m->Vorbereiten(nullptr);
        m->OnUpdateProgress = [this](TUpdateSchrittModul *, const QString &v, int a, int g) {
            marken << QStringLiteral("%1 %2/%3").arg(v).arg(a).arg(g);
        };
        return m;
    }
    bool rechtDa() const
    {
        return Global()->glBenutzer->bnRechte->xSonstiges_DatenreorganisationDurchfuehren.RechtErteilt;
    }

    QStringList gelaufen;
    QStringList marken;
};

QStringList ab(const QStringList &alle, const QString &von)
{
    return alle.mid(alle.indexOf(von));
}

const QStringList Ab2012 = {"2.0.1.2", "2.0.1.3", "2.0.1.4", "2.0.2.5", "2.0.2.6", "2.0.2.7", "2.0.2.8"};

} // namespace

TEST_F(UpdateSchritteTest, UnitsAheadOfAVersion)
{
    TFR_UpdatesVersion2DM v2;
    v2.Vorbereiten(nullptr);
    EXPECT_EQ(v2.VersionsListe.size(), 15);
    const QList<std::pair<const char *, int>> v2Faelle = {{"2.0.0.1", 52}, {"2.0.1.2", 18}, {"2.0.2.7", 3}, {"2.0.2.8", 0},
                                                          {"2.0.0.0", 0},  {"3.0.0.1", 0}};
    for (const auto &[version, einheiten] : v2Faelle)
        EXPECT_EQ(v2.HoleGesamtSchritte(QLatin1String(version)), einheiten) << version;
    TFR_UpdatesVersion3DM v3;
    v3.Vorbereiten(nullptr);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("2.0.2.8")), 39);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("2.0.0.1")), 39);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.0.1")), 28);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.0.2")), 26);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.0.3")), 25);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.0.4")), 24);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.0.5")), 23);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.0.6")), 22);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.0.7")), 21);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.0.8")), 20);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.0.9")), 19);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.1.0")), 18);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.1.1")), 17);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.1.2")), 16);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.1.3")), 15);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.1.4")), 14);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.1.5")), 13);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.1.6")), 12);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.1.7")), 11);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.1.8")), 10);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.1.9")), 9);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.2.0")), 8);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.2.1")), 7);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.2.2")), 6);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.2.3")), 5);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.2.4")), 4);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.2.5")), 3);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.2.6")), 2);
    EXPECT_EQ(v3.HoleGesamtSchritte(QStringLiteral("3.0.2.7")), 1);
}

TEST_F(UpdateSchritteTest, TheChainRunsFromTheDatabasesVersionAndReloadsTheRights)
{
    setzen("2.0.1.1");
    aufzeichnen(Ab2012);
    // 2.0.1.2 grants a right to the user's group.
    updateSchrittKoerper()[QStringLiteral("2.0.1.2")] = [this](TUpdateSchrittKontext &k) {
        gelaufen << k.Schritt().Nummer;
        k.Skript({QStringLiteral("IB_Script_2012_1.sql"),
                  QStringLiteral("insert into SUP_GRANTED_USERRIGHTS (ID, GROUPID, RIGHTID) values (90001, 5, 3202);")});
        for (int i = 1; i <= 3; ++i)
            k.Fortschritt(i);
        return std::uint8_t(0);
    };
    // Makes sure that the right is not there beforehand, so that finding it after the run proves
    // the reload.
    EXPECT_FALSE(rechtDa());
    EXPECT_EQ(modul()->UpdatesDurchfuehren(), 0);
    EXPECT_EQ(gelaufen, Ab2012);
    // Seven steps with three marks each give 21. The first and last mark then show that they came
    // in the order of the chain.
    ASSERT_EQ(marken.size(), 21);
    EXPECT_EQ(marken.first(), QStringLiteral("2.0.1.2 1/3"));
    EXPECT_EQ(marken.last(), QStringLiteral("2.0.2.8 3/3"));
    EXPECT_EQ(version(), QStringLiteral("2.0.2.8"));
    EXPECT_EQ(inst.count(QStringLiteral("BAS_REPORTING_PRINTTEMPLATES"),
                         QStringLiteral("where ID = 900 and PROGRAM_VERSION = '2.0.2.8'")),
              1);
    EXPECT_TRUE(rechtDa());

    // Only the steps before 2.0.1.0 grant nothing: the rights stay as they were read.
    Global()->glBenutzer->bnRechte->xSonstiges_DatenreorganisationDurchfuehren.RechtErteilt = false;
    Version2 v2;
    v2.Vorbereiten(nullptr);
    v2.NachDenSchritten({"2.0.0.2", "2.0.0.3", "2.0.0.4", "2.0.0.5", "2.0.0.6"});
    EXPECT_FALSE(rechtDa());
    v2.NachDenSchritten({"2.0.0.6", "2.0.1.0"});
    EXPECT_TRUE(rechtDa());
}

TEST_F(UpdateSchritteTest, AStepThatRaisesStopsTheChainAtItsPredecessor)
{
    setzen("2.0.1.1");
    aufzeichnen(Ab2012);
    // The return type has to be written out: the body has no return statement, and the deduced
    // type would be void, which does not give the step its result code.
    updateSchrittKoerper()[QStringLiteral("2.0.1.3")] = [this](TUpdateSchrittKontext &k) -> std::uint8_t {
        gelaufen << k.Schritt().Nummer;
        k.Skript({QStringLiteral("IB_Script_2013_1.sql"),
                  QStringLiteral("insert into SUP_GRANTED_USERRIGHTS (ID, GROUPID, RIGHTID) values (90002, 5, 3202);")});
        // Raised after the script has inserted its row, so there is unfinished work in the
        // transaction that must not reach the database.
        throw FeroltException(QStringLiteral("Testfehler"));
    };
    {
        // The block destroys the module, and its transaction with it, before the rows are counted.
        auto m = modul();
        EXPECT_EQ(m->UpdatesDurchfuehren(), 254);
    }
    EXPECT_EQ(gelaufen, (QStringList{"2.0.1.2", "2.0.1.3"}));
    // The step before the failing one was completed and keeps its version, so a later run would go
    // on with 2.0.1.3.
    EXPECT_EQ(version(), QStringLiteral("2.0.1.2"));
    EXPECT_FALSE(rechtDa());
    // The module's own transaction was not committed after the failure.
    EXPECT_EQ(inst.count(QStringLiteral("SUP_GRANTED_USERRIGHTS"), QStringLiteral("where ID = 90002")), 0);
}

TEST_F(UpdateSchritteTest, AStepWhoseOpeningCommitFailsGives253AndRunsNothing)
{
    // A commit trigger refuses the commit of a transaction that asks for it.
    inst.execute(QStringLiteral("create exception TEST_COMMIT_FEHLER 'Commit verweigert'"));
    // The trigger fires on every commit in this database but refuses just those transactions that
    // carry the mark. The mark lives in the context of one transaction, so the commits of other
    // transactions are not touched.
    inst.execute(QStringLiteral("create trigger TEST_COMMIT_SPERRE on transaction commit as begin "
                                "if (rdb$get_context('USER_TRANSACTION', 'COMMIT_SPERRE') = '1') then exception TEST_COMMIT_FEHLER; end"));
    setzen("2.0.1.1");
    aufzeichnen(Ab2012);
    updateSchrittKoerper()[QStringLiteral("2.0.1.2")] = [this](TUpdateSchrittKontext &k) {
        gelaufen << k.Schritt().Nummer;
        db::FbCursor q(k.Transaktion().connection(), &k.Transaktion());
        q.sql() << QStringLiteral("select rdb$set_context('USER_TRANSACTION', 'COMMIT_SPERRE', '1') from rdb$database");
        q.open();
        return std::uint8_t(0);
    };
    // The module is held here instead of being made by modul(), because its transaction is looked
    // at after the run.
    TFR_UpdatesVersion2DM m;
    m.Vorbereiten(nullptr);
    EXPECT_EQ(m.UpdatesDurchfuehren(), 253);
    EXPECT_EQ(gelaufen, QStringList{"2.0.1.2"});
    db::FbConnection *c = dbs().dbAktiveDatenbank->dbIB_Connection;
    EXPECT_TRUE(c->isConnected());
    if (m.Transaktion().isActive())
        m.Transaktion().rollback();
    EXPECT_EQ(version(), QStringLiteral("2.0.1.1"));
    EXPECT_NO_THROW(c->executeImmediate(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = SETTING_VALUE where ID = -10")))
        << "the connection still works";
}

TEST_F(UpdateSchritteTest, AStepWhoseConnectionWasLostBeforeItsOpeningCommitAttachesAgainAndGives253)
{
    setzen("2.0.1.1");
    aufzeichnen(Ab2012);
    db::FbConnection *c = dbs().dbAktiveDatenbank->dbIB_Connection;
    updateSchrittKoerper()[QStringLiteral("2.0.1.2")] = [this](TUpdateSchrittKontext &k) {
        gelaufen << k.Schritt().Nummer;
        // Another attachment ends this one, as an administrator or a server restart would.
        db::FbCursor q(k.Transaktion().connection(), &k.Transaktion());
        q.sql() << QStringLiteral("select current_connection from rdb$database");
        q.open();
        const qint64 id = q.fieldByIndex(0).asInt64();
        q.close();
        // Closes the step's work first and passes a failure on, so the attachment is cut after
        // that and the loss is met by the next commit, not by this body.
        if (const std::uint8_t r = k.Abschluss(); r != 0)
            return r;
        db::FbConnection andere;
        andere.attach(k.Transaktion().connection()->params());
        // Deleting a row of MON$ATTACHMENTS makes Firebird end that attachment. It takes a second
        // connection with the same login, since the first one is the one to be lost.
        andere.executeImmediate(QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = %1").arg(id));
        andere.detach();
        return std::uint8_t(0);
    };
    TFR_UpdatesVersion2DM m;
    m.Vorbereiten(nullptr);
    // The next step's opening commit meets the lost attachment.
    EXPECT_EQ(m.UpdatesDurchfuehren(), 253);
    EXPECT_EQ(gelaufen, QStringList{"2.0.1.2"});
    // c was fetched before the run, so this also shows that the same connection object was
    // attached again and pointers to it stay usable.
    ASSERT_TRUE(c->isConnected());
    EXPECT_NO_THROW(c->executeImmediate(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = SETTING_VALUE where ID = -10")))
        << "attached again";
    EXPECT_EQ(version(), QStringLiteral("2.0.1.1"));
}

TEST_F(UpdateSchritteTest, AStepWithoutItsBodyRefusesBeforeItRunsAnything)
{
    struct Fall
    {
        const char *version;
        std::uint8_t ergebnis;
        QString meldung;
    };
    const QList<Fall> faelle = {
        {"2.0.0.0", 255, QStringLiteral("Update-Schritt 2.0.0.1 muss über eine gesonderte Upgrade-Datei stattfinden")},
        {"2.0.2.5", 255, QStringLiteral("Update-Schritt 2.0.2.6 muss über eine gesonderte Upgrade-Datei stattfinden")},
        {"2.0.2.8", 0, QString()},
        {"3.0.0.1", 0, QString()},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.version);
        setzen(f.version);
        antworten.clear();
        // Taken after the version was set, so the export before and after differs by nothing but
        // what the run itself might change.
        const auto vorher = export_();
        EXPECT_EQ(modul()->UpdatesDurchfuehren(), f.ergebnis);
        EXPECT_EQ(meldungen(), f.meldung.isEmpty() ? QStringList() : QStringList{f.meldung});
        EXPECT_EQ(export_(), vorher);
    }
}

TEST_F(UpdateSchritteTest, ThroughTheDriverARefusedStepLeavesTheDatabaseAsItWas)
{
    // 2.0.0.1 has no body: a database at 2.0.0.0 comes over by the version-1 upgrade.
    UpdateModuleRegistrieren();
    // The version is written while the company is still logged on; the export and the driver's run
    // follow after the logoff.
    setzen("2.0.0.0");
    dbs().Abmelden();
    const auto vorher = export_();
    EXPECT_EQ(durchlauf(), 255);
    // The order matters: first the refusal, then the notice that the backup is being restored,
    // then that it has been restored.
    EXPECT_EQ(meldungen(), (QStringList{QStringLiteral("Update-Schritt 2.0.0.1 muss über eine gesonderte Upgrade-Datei "
                                                       "stattfinden"),
                                        QStringLiteral("Beim Update der Datenbank ist ein Fehler aufgetreten. Die gesicherte "
                                                       "Version wird nun wiederhergestellt."),
                                        QStringLiteral("Bei Update der Datenbank ist ein Fehler aufgetreten. Die zuvor "
                                                       "gesicherte Datenbank wurde wieder aufgespielt.")}));
    EXPECT_EQ(version(), QStringLiteral("2.0.0.0"));
    EXPECT_EQ(export_(), vorher);
    EXPECT_EQ(FR_UpdatesVersion2DM(), nullptr);
    EXPECT_EQ(FR_UpdatesVersion3DM(), nullptr);
}

TEST_F(UpdateSchritteTest, TheRunnerKeepsBodiesWholeAndNamesTheFailingStatement)
{
    // As the database's owner: the definitions need the owner's rights.
    db::FbConnection c;
    c.attach(testsupport::embeddedParams(inst.databaseFile()));
    db::FbTransaction t(&c);
    // Between the two SET TERM lines a statement ends at ^, so the semicolons inside the procedure
    // do not split it. SET TERM itself is not counted: table 1, procedure 2, COMMIT 3, and the
    // insert into a missing table is number 4.
    const QString skript = QStringLiteral("create table TEST_LAUF (A integer);\n"
                                          "SET TERM ^ ;\n"
                                          "create procedure TEST_PROZ returns (X integer) as\n"
                                          "begin\n  X = 41;\n  X = X + 1;\n  suspend;\nend^\n"
                                          "SET TERM ; ^\n"
                                          "COMMIT;\n"
                                          "insert into TEST_FEHLT values (1);\n");
    try {
        db::FbScript::runOn(t, {QStringLiteral("IB_Script_Test.sql"), skript});
        FAIL() << "no error";
    } catch (const db::FbError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("IB_Script_Test.sql, Anweisung 4: "))) << e.message().toStdString();
    }
    // The COMMIT in the script has already stored the procedure, so this rollback undoes just what
    // came after it. The 42 read below needs both assignments, 41 and then + 1, and so the whole
    // body.
    if (t.isActive())
        t.rollback();
    {
        db::FbQuery q(&c);
        q.sql() << QStringLiteral("select X from TEST_PROZ");
        q.open();
        EXPECT_EQ(q.fieldByIndex(0).asInteger(), 42);
    }
    c.detach();
}

TEST_F(UpdateSchritteTest, AStepDefinesTablesAsTheDatabaseOwnerAndTheProgramsAccountComesBack)
{
    db::FbConnection *c = dbs().dbAktiveDatenbank->dbIB_Connection;
    const QString programm = c->params().user;
    // If the program were logged on as SYSDBA, the change of account during the step could not be
    // seen.
    ASSERT_NE(programm.toUpper(), QStringLiteral("SYSDBA"));
    setzen("2.0.2.7");
    QString imSchritt;
    updateSchrittKoerper()[QStringLiteral("2.0.2.8")] = [&](TUpdateSchrittKontext &k) {
        db::FbQuery q(k.Transaktion().connection(), &k.Transaktion());
        q.sql() << QStringLiteral("select trim(CURRENT_USER) from RDB$DATABASE");
        q.open();
        imSchritt = q.fieldByIndex(0).asString();
        // The cursor is closed before the script, whose COMMIT ends the transaction it was opened
        // on.
        q.close();
        k.Skript({QStringLiteral("IB_Script_Test.sql"), QStringLiteral("create table TEST_EIGENTUEMER (A integer);\nCOMMIT;\n")});
        return std::uint8_t(0);
    };
    EXPECT_EQ(modul()->UpdatesDurchfuehren(), 0);
    EXPECT_EQ(imSchritt, QStringLiteral("SYSDBA"));
    EXPECT_EQ(inst.count(QStringLiteral("RDB$RELATIONS"), QStringLiteral("where RDB$RELATION_NAME = 'TEST_EIGENTUEMER'")), 1);
    EXPECT_EQ(version(), QStringLiteral("2.0.2.8"));
    EXPECT_EQ(c->params().user, programm);

    // The program's own account is refused the definition, so the step needs the owner's.
    setzen("2.0.2.7");
    // Without an owner's name the step stays on the program's account. The create table is then
    // refused and the body raises, hence 254. The name is put back at the end because this setting
    // is global.
    Global()->glDatenbanken->dbZugang.sysdbaUser.clear();
    updateSchrittKoerper()[QStringLiteral("2.0.2.8")] = [](TUpdateSchrittKontext &k) {
        k.Skript({QStringLiteral("IB_Script_Test.sql"), QStringLiteral("create table TEST_PROGRAMM (A integer);\n")});
        return std::uint8_t(0);
    };
    EXPECT_EQ(modul()->UpdatesDurchfuehren(), 254);
    Global()->glDatenbanken->dbZugang.sysdbaUser = QStringLiteral("SYSDBA");
}
