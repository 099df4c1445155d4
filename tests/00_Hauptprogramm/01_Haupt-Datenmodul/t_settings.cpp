/*
 * Checks that settings in a test company's database can be read and written through free functions
 * on the shared connection, through variants on a connection of their own, and through a row
 * writer that also fills audit columns. The fixture logs in to company 3 and makes 7 the current
 * user, so user columns can be compared with a known number. Direct queries on the main connection
 * cross-check what was stored. The row writer needs a fixed order of calls: prepare it for a
 * table, begin with the key values, write columns, end the write, then hand the writer back.
 */
#include "CompanyInstallation.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenSchreiber.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Einstellungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <gtest/gtest.h>

#include <QFuture>
#include <QtConcurrent>

using testsupport::CompanyInstallation;

namespace {

class Settings : public ::testing::Test
{
protected:
    // The installation member is built before this body runs, so the login finds company 3 already
    // set up. A failed login is recorded with EXPECT because googletest's ASSERT macros cannot be
    // used in a constructor.
    Settings() : inst({{3, QStringLiteral("Firma Drei")}})
    {
        currentuser::setSource([] { return 7; });
        EXPECT_TRUE(inst.global().glDatenbanken->Anmelden(3));
    }
    // The user source is set through a free function and would outlive the fixture, so it is reset
    // here, while the installation still exists.
    ~Settings() override { currentuser::setSource(nullptr); }

    // Reads one column by a query of its own, so a check does not depend on the setting functions
    // under test. A missing row gives an invalid QVariant, whose toInt() is 0 and so matches
    // neither 7 nor -100.
    QVariant spalte(const QString &tabelle, int id, const QString &spalte)
    {
        db::FbQuery q(&inst.mainConnection(), &inst.mainTransaction());
        // SQL parameters can stand for values but not for identifiers, so the column and table
        // names are put into the text and just the ID is bound.
        q.sql() << QStringLiteral("select %1 from %2 where ID = :ID").arg(spalte, tabelle);
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        return q.eof() ? QVariant() : q.field(spalte).value();
    }

    CompanyInstallation inst;
};

} // namespace

TEST_F(Settings, ReadWriteAndTestOneValue)
{
    // Starts with a value that differs from the expected one, so a read that leaves the variable
    // alone is noticed.
    QString wert = QStringLiteral("alt");
    EinstellungsWertLesen(nullptr, -10, true, wert);
    EXPECT_EQ(wert, QStringLiteral("3.0.2.8"));
    EinstellungsWertLesen(nullptr, 4711, true, wert);
    EXPECT_TRUE(wert.isEmpty());
    // The last argument selects where to look: with true the row is found and, as the column check
    // below shows, lies in SYS_SETTINGS_GLOBAL. The same ID with false finds nothing.
    EXPECT_TRUE(EinstellungVorhanden(nullptr, -8, true));
    EXPECT_FALSE(EinstellungVorhanden(nullptr, -8, false));

    EXPECT_TRUE(EinstellungsWertSchreiben(nullptr, -8, true, QStringLiteral("-1")));
    EinstellungsWertLesen(nullptr, -8, true, wert);
    EXPECT_EQ(wert, QStringLiteral("-1"));
    // The write stamps the current user 7 as editor, while the inserting user of the existing row
    // stays at -100.
    EXPECT_EQ(spalte(QStringLiteral("SYS_SETTINGS_GLOBAL"), -8, QStringLiteral("EDITUSER")).toInt(), 7);
    EXPECT_EQ(spalte(QStringLiteral("SYS_SETTINGS_GLOBAL"), -8, QStringLiteral("INSERTUSER")).toInt(), -100);

    // A missing row is not created, and the write says so.
    EXPECT_FALSE(EinstellungsWertSchreiben(nullptr, 4711, true, QStringLiteral("x")));
    EXPECT_FALSE(EinstellungVorhanden(nullptr, 4711, true));

    // Without a connected company nothing is read or written.
    inst.global().glDatenbanken->Abmelden();
    // The variable still holds "-1" from the read above, so an empty result proves that the read
    // clears it even without a company.
    EinstellungsWertLesen(nullptr, -10, true, wert);
    EXPECT_TRUE(wert.isEmpty());
    EXPECT_FALSE(EinstellungsWertSchreiben(nullptr, -8, true, QStringLiteral("0")));
    EinstellungsWertLesenEigeneVerbindung(-10, true, wert);
    EXPECT_TRUE(wert.isEmpty());
}

TEST_F(Settings, OwnConnectionFromAWorkerThread)
{
    {
        // The inner block ends this query before the worker starts. The statement works whether or
        // not row 10000 exists, and in both cases leaves its value null.
        db::FbQuery q(&inst.mainConnection(), &inst.mainTransaction());
        // The schema has the row of the last exchange rates; it starts empty here.
        q.sql() << QStringLiteral("update or insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE) "
                                  "values (10000, 'Wechselkurse', null) matching (ID)");
        q.execute();
    }
    // The lambda captures nothing, so the worker shares no local variable with the test. It
    // returns its findings as strings, and the comparison happens on the main thread.
    auto arbeit = QtConcurrent::run([] {
        QString vorher;
        EinstellungsWertLesenEigeneVerbindung(10000, true, vorher);
        const bool geschrieben = EinstellungsWertSchreibenEigeneVerbindung(10000, true, QStringLiteral("2026-12-15T10:00:00"));
        const bool fehlt = EinstellungsWertSchreibenEigeneVerbindung(4711, true, QStringLiteral("x"));
        QString nachher;
        EinstellungsWertLesenEigeneVerbindung(10000, true, nachher);
        return QStringList{vorher, geschrieben ? QStringLiteral("ja") : QStringLiteral("nein"),
                           fehlt ? QStringLiteral("ja") : QStringLiteral("nein"), nachher};
    });
    // Waits until the worker has finished, so the read on the main connection below cannot
    // overtake its write.
    const QStringList r = arbeit.result();
    // The first entry passes for a null as well as an empty string, since Qt compares the two as
    // equal. The "nein" stands for the refused write to the missing row 4711.
    EXPECT_EQ(r, (QStringList{QString(), QStringLiteral("ja"), QStringLiteral("nein"), QStringLiteral("2026-12-15T10:00:00")}));
    // Committed on its own connection: the main connection sees it.
    QString wert;
    EinstellungsWertLesen(nullptr, 10000, true, wert);
    EXPECT_EQ(wert, QStringLiteral("2026-12-15T10:00:00"));
}

TEST_F(Settings, RowWriterFillsTheAuditColumns)
{
    // Preparing a writer for BAS_USERS gives a null pointer, so callers have to check the result.
    // The next call shows that a table name in lower case is accepted.
    EXPECT_EQ(TDatenSchreiber::BereiteDatenSchreiberVor(nullptr, QStringLiteral("BAS_USERS")), nullptr);
    auto w = TDatenSchreiber::BereiteDatenSchreiberVor(nullptr, QStringLiteral("sys_settings_local"));
    ASSERT_NE(w, nullptr);
    // These pairs are the key that picks the row: SETTING_TYPE 58 and USERID 1. They do not
    // replace writing the two columns, which happens below.
    const TDBParameterListe zeile{{QStringLiteral("SETTING_TYPE"), 58}, {QStringLiteral("USERID"), 1}};

    // dsmEdit on a missing row fails; a mismatched call writes nothing.
    EXPECT_FALSE(w->BeginneSchreibVorgang(zeile, dsmEdit));
    ASSERT_TRUE(w->BeginneSchreibVorgang(zeile, dsmInsertOrEdit));
    // One value for two columns is refused as a whole. INSERTUSER is still null afterwards, so a
    // refused call does not stamp the audit columns either.
    EXPECT_FALSE(w->SchreibeString({QStringLiteral("a")}, {QStringLiteral("SETTING_LABEL"), QStringLiteral("SETTING_VALUE")}, dsmInsertOrEdit));
    EXPECT_TRUE(w->Query().field(QStringLiteral("INSERTUSER")).isNull());
    EXPECT_TRUE(w->SchreibeInteger({58, 1}, {QStringLiteral("SETTING_TYPE"), QStringLiteral("USERID")}, dsmInsert));
    EXPECT_TRUE(w->SchreibeString({QStringLiteral("Ordner"), QStringLiteral("/daten/")},
                                  {QStringLiteral("SETTING_LABEL"), QStringLiteral("SETTING_VALUE")}, dsmInsertOrEdit));
    // An unknown column makes this call fail but does not spoil the write in progress: ending it
    // succeeds, and the values written before are found below.
    EXPECT_FALSE(w->SchreibeString({QStringLiteral("x")}, {QStringLiteral("GIBTSNICHT")}, dsmInsert));
    EXPECT_TRUE(w->BeendeSchreibVorgang());
    // Commits but keeps the transaction usable, so the query below and the later edit can go on
    // with it.
    inst.mainTransaction().commitRetaining();

    db::FbQuery q(&inst.mainConnection(), &inst.mainTransaction());
    q.sql() << QStringLiteral("select * from SYS_SETTINGS_LOCAL where SETTING_TYPE = 58 and USERID = 1");
    q.open();
    ASSERT_FALSE(q.eof());
    // Kept to prove later that the second write changed this row and did not add another one.
    const int id = q.field(QStringLiteral("ID")).asInteger();
    EXPECT_GT(id, 0); // from the generator
    EXPECT_EQ(q.field(QStringLiteral("SETTING_VALUE")).asString(), QStringLiteral("/daten/"));
    EXPECT_EQ(q.field(QStringLiteral("INSERTUSER")).asInteger(), 7);
    EXPECT_EQ(q.field(QStringLiteral("EDITUSER")).asInteger(), 7);
    EXPECT_EQ(q.field(QStringLiteral("LOCATION")).asInteger(), 1000);
    const QDateTime eingefuegt = q.field(QStringLiteral("INSERTDATE")).asDateTime();
    q.close();

    // Editing later: INSERT columns stay, EDIT columns move on, LOCATION untouched.
    currentuser::setSource([] { return 8; });
    // The same key now matches an existing row, so insert-or-edit edits it. The user was switched
    // to 8 first, which lets INSERTUSER 7 and EDITUSER 8 be told apart.
    ASSERT_TRUE(w->BeginneSchreibVorgang(zeile, dsmInsertOrEdit));
    EXPECT_TRUE(w->SchreibeString({QStringLiteral("/neu/")}, {QStringLiteral("SETTING_VALUE")}, dsmInsertOrEdit));
    w->BeendeSchreibVorgang();
    // Hands the writer over, so it must not be used after this call. The result is 0 here and 254
    // when there is no writer to finish.
    EXPECT_EQ(TDatenSchreiber::BeendeDatenSchreibVorgang(std::move(w)), 0);
    EXPECT_EQ(TDatenSchreiber::BeendeDatenSchreibVorgang(nullptr), 254);
    // Opening the closed query again runs the same select, which now has to show the edited
    // values.
    q.open();
    EXPECT_EQ(q.field(QStringLiteral("ID")).asInteger(), id);
    EXPECT_EQ(q.field(QStringLiteral("SETTING_VALUE")).asString(), QStringLiteral("/neu/"));
    EXPECT_EQ(q.field(QStringLiteral("INSERTUSER")).asInteger(), 7);
    EXPECT_EQ(q.field(QStringLiteral("EDITUSER")).asInteger(), 8);
    EXPECT_EQ(q.field(QStringLiteral("INSERTDATE")).asDateTime(), eingefuegt);
    q.close();

    // A row made in insert-or-edit mode (as the configuration writes its settings) gets its user
    // columns but no LOCATION.
    auto z = TDatenSchreiber::BereiteDatenSchreiberVor(nullptr, QStringLiteral("SYS_SETTINGS_LOCAL"));
    const TDBParameterListe neu{{QStringLiteral("SETTING_TYPE"), 59}, {QStringLiteral("USERID"), 1}};
    ASSERT_TRUE(z->BeginneSchreibVorgang(neu, dsmInsertOrEdit));
    EXPECT_TRUE(z->SchreibeInteger({59, 1}, {QStringLiteral("SETTING_TYPE"), QStringLiteral("USERID")}, dsmInsertOrEdit));
    EXPECT_TRUE(z->BeendeSchreibVorgang());
    EXPECT_EQ(TDatenSchreiber::BeendeDatenSchreibVorgang(std::move(z)), 0);
    // The query object still holds the select for type 58, and further text would be appended to
    // it.
    q.sql().clear();
    q.sql() << QStringLiteral("select LOCATION, INSERTUSER, EDITUSER, INSERTDATE, EDITDATE from SYS_SETTINGS_LOCAL "
                              "where SETTING_TYPE = 59 and USERID = 1");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_TRUE(q.field(QStringLiteral("LOCATION")).isNull());
    EXPECT_FALSE(q.field(QStringLiteral("INSERTDATE")).isNull());
    EXPECT_FALSE(q.field(QStringLiteral("EDITDATE")).isNull());
    EXPECT_EQ(q.field(QStringLiteral("INSERTUSER")).asInteger(), 8);
    EXPECT_EQ(q.field(QStringLiteral("EDITUSER")).asInteger(), 8);
}

// What a person types into a setting comes back as typed: umlauts and the euro sign, a decimal,
// and an empty value, on the shared connection, on a connection of its own and by the row writer.
TEST_F(Settings, ValuesComeBackAsWritten)
{
    {
        db::FbQuery q(&inst.mainConnection(), &inst.mainTransaction());
        q.sql() << QStringLiteral("update or insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE) "
                                  "values (10001, 'Probe', 'alt') matching (ID)");
        q.execute();
    }
    // The dash and the euro sign do not exist in Latin-1, so they expose a wrong character
    // conversion. The comma in "1,5" must not turn into a point. The last value is a null string,
    // which equals an empty one when compared.
    const QStringList werte = {QStringLiteral("Grüße aus Köln – Straße 5 €"), QStringLiteral("1,5"), QString()};
    for (const QString &w : werte) {
        SCOPED_TRACE(w.toStdString());
        // Differs from the three test values, so the first read cannot pass by leaving the
        // variable untouched.
        QString gelesen = QStringLiteral("x");
        ASSERT_TRUE(EinstellungsWertSchreiben(nullptr, 10001, true, w));
        EinstellungsWertLesen(nullptr, 10001, true, gelesen);
        EXPECT_EQ(gelesen, w);
        EinstellungsWertLesenEigeneVerbindung(10001, true, gelesen);
        EXPECT_EQ(gelesen, w);

        // The row already holds the value from the write above. Storing "alt" in between makes
        // sure that the next write has to change something to pass.
        ASSERT_TRUE(EinstellungsWertSchreibenEigeneVerbindung(10001, true, QStringLiteral("alt")));
        ASSERT_TRUE(EinstellungsWertSchreibenEigeneVerbindung(10001, true, w));
        EinstellungsWertLesen(nullptr, 10001, true, gelesen);
        EXPECT_EQ(gelesen, w);

        auto schreiber = TDatenSchreiber::BereiteDatenSchreiberVor(nullptr, QStringLiteral("SYS_SETTINGS_LOCAL"));
        ASSERT_NE(schreiber, nullptr);
        // The key is the same for the three values, so after the first round the writer meets an
        // existing row and edits it.
        ASSERT_TRUE(schreiber->BeginneSchreibVorgang({{QStringLiteral("SETTING_TYPE"), 60}, {QStringLiteral("USERID"), 7}},
                                                     dsmInsertOrEdit));
        EXPECT_TRUE(schreiber->SchreibeInteger({60, 7}, {QStringLiteral("SETTING_TYPE"), QStringLiteral("USERID")}, dsmInsertOrEdit));
        EXPECT_TRUE(schreiber->SchreibeString({w}, {QStringLiteral("SETTING_VALUE")}, dsmInsertOrEdit));
        schreiber->BeendeSchreibVorgang();
        TDatenSchreiber::BeendeDatenSchreibVorgang(std::move(schreiber));
        db::FbQuery q(&inst.mainConnection(), &inst.mainTransaction());
        q.sql() << QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where SETTING_TYPE = 60 and USERID = 7");
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.field(QStringLiteral("SETTING_VALUE")).asString(), w);
    }
}
