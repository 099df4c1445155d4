#include "DatenmodulFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

class FeldwertLesenTest : public DatenmodulTest
{
protected:
    void SetUp() override
    {
        DatenmodulTest::SetUp();
        einstellungAnlegen(1, QStringLiteral("Firma"));
        einstellungAnlegen(2, QString());
        einstellungAnlegen(3, QStringLiteral("42"));
    }
};

TEST_F(FeldwertLesenTest, EmptyTextForAMissingRowAndForANull)
{
    const QString tabelle = QStringLiteral("SYS_SETTINGS_GLOBAL");
    const QString feld = QStringLiteral("SETTING_LABEL");
    EXPECT_EQ(FeldwertLesen(nullptr, feld, tabelle, QStringLiteral("ID = 1")), QStringLiteral("Firma"));
    EXPECT_EQ(FeldwertLesen(nullptr, feld, tabelle, QStringLiteral("ID = 999")), QString());
    EXPECT_EQ(FeldwertLesen(nullptr, feld, tabelle, QStringLiteral("ID = 2")), QString());
    // Only the first column of the first row counts.
    EXPECT_EQ(FeldwertLesen(nullptr, QStringLiteral("ID, SETTING_LABEL"), tabelle, QStringLiteral("ID between 1 and 3 order by ID desc")),
              QStringLiteral("3"));
    // A condition of blanks is sent as it is; the database refuses it and the reader stays empty.
    EXPECT_EQ(FeldwertLesen(nullptr, feld, tabelle, QStringLiteral("  ")), QString());
    EXPECT_EQ(FeldwertLesen(nullptr, feld, QStringLiteral("GIBT_ES_NICHT"), QString()), QString());
}

// The routines' main transaction, read and written through all session long, held the engine's
// oldest snapshot: every row version replaced after its start was kept and read again.
TEST_F(FeldwertLesenTest, TheMainTransactionLeavesTheOldestSnapshotFreeOnceTheProgramIsIdle)
{
    const QString tabelle = QStringLiteral("SYS_SETTINGS_GLOBAL");
    const qint64 gelesen = FeldwertLesen(nullptr, QStringLiteral("current_transaction"), QStringLiteral("RDB$DATABASE"), QString()).toLongLong();
    ASSERT_GT(gelesen, 0);
    ASSERT_TRUE(DatensaetzeAktualisieren(nullptr, tabelle, QStringLiteral("SETTING_LABEL = 'Neue Firma'"), QStringLiteral("ID = 1")));
    // The program idle for a while.
    QElapsedTimer leerlauf;
    leerlauf.start();
    while (leerlauf.elapsed() < 2 * db::IdleEndMs + 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    auto andere = datenbank.attachAnother();
    db::FbCursor c(andere.get());
    c.sql() << QStringLiteral("select MON$OLDEST_SNAPSHOT, (select SETTING_LABEL from SYS_SETTINGS_GLOBAL where ID = 1) from MON$DATABASE");
    c.open();
    EXPECT_GT(c.fieldByIndex(0).asInt64(), gelesen);
    EXPECT_EQ(c.fieldByIndex(1).asString(), QStringLiteral("Neue Firma"));
}

// The same read asked again runs the statement its cursor kept, and gives the row as it is now;
// a pooled cursor lent meanwhile for another text gives that text's value.
TEST_F(FeldwertLesenTest, TheSameReadAgainGivesTheValueAsItIsNow)
{
    const QString tabelle = QStringLiteral("SYS_SETTINGS_GLOBAL");
    const QString feld = QStringLiteral("SETTING_LABEL");
    EXPECT_EQ(FeldwertLesen(nullptr, feld, tabelle, QStringLiteral("ID = 1")), QStringLiteral("Firma"));
    ASSERT_TRUE(DatensaetzeAktualisieren(nullptr, tabelle, QStringLiteral("SETTING_LABEL = 'Neue Firma'"), QStringLiteral("ID = 1")));
    EXPECT_EQ(FeldwertLesen(nullptr, feld, tabelle, QStringLiteral("ID = 1")), QStringLiteral("Neue Firma"));
    EXPECT_EQ(FeldwertLesen(nullptr, feld, tabelle, QStringLiteral("ID = 3")), QStringLiteral("42"));
    {
        // One cursor lent and held: the next read takes another of the pool.
        TempCursor gehalten = TFO_HauptdatenModulDM::instance()->HoleFreienTEMPCursor(nullptr);
        gehalten->sql() << QStringLiteral("select SETTING_LABEL\nfrom SYS_SETTINGS_GLOBAL\nwhere ID = 1");
        gehalten->open();
        EXPECT_EQ(FeldwertLesen(nullptr, feld, tabelle, QStringLiteral("ID = 1")), QStringLiteral("Neue Firma"));
        EXPECT_EQ(gehalten->fieldByIndex(0).asString(), QStringLiteral("Neue Firma"));
    }
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, feld, tabelle, QStringLiteral("ID = 3")), 42);
}

// Reads of two texts in turn each find the cursor that holds their statement; a metadata change
// on the connection makes the next read prepare again (the first column moved), and a handler a
// borrower of the same text connected does not fire for the read after it.
TEST_F(FeldwertLesenTest, EachTextFindsItsCursorAgainUntilTheMetadataChanges)
{
    db::FbConnection &c = dm->IB_ConnectionMain;
    c.executeImmediate(QStringLiteral("create table T_LESEN (A varchar(10), B varchar(10))"));
    c.executeImmediate(QStringLiteral("insert into T_LESEN (A, B) values ('a', 'b')"));
    const QString tabelle = QStringLiteral("SYS_SETTINGS_GLOBAL");
    const QString feld = QStringLiteral("SETTING_LABEL");
    const auto halter = [&](const QString &text) {
        QList<int> nummern;
        for (int i = 1; i <= TFO_HauptdatenModulDM::PoolGroesse; ++i)
            if (dm->IB_CursorTEMP(i).sql().text() == text)
                nummern << i;
        return nummern;
    };
    for (int runde = 0; runde < 3; ++runde) {
        EXPECT_EQ(FeldwertLesen(nullptr, QStringLiteral("*"), QStringLiteral("T_LESEN"), QString()), QStringLiteral("a"));
        EXPECT_EQ(FeldwertLesen(nullptr, feld, tabelle, QStringLiteral("ID = 1")), QStringLiteral("Firma"));
        // A text that begins like another is not that one.
        EXPECT_EQ(FeldwertLesen(nullptr, QStringLiteral("*"), QStringLiteral("T_LESEN"), QStringLiteral("A = 'x'")), QString());
        EXPECT_EQ(FeldwertLesen(nullptr, QStringLiteral("*"), QStringLiteral("T_LES"), QString()), QString());
    }
    const QString textA = QStringLiteral("select *\nfrom T_LESEN");
    EXPECT_EQ(halter(textA).size(), 1);
    EXPECT_EQ(halter(QStringLiteral("select SETTING_LABEL\nfrom SYS_SETTINGS_GLOBAL\nwhere ID = 1")).size(), 1);
    EXPECT_NE(halter(textA), halter(QStringLiteral("select SETTING_LABEL\nfrom SYS_SETTINGS_GLOBAL\nwhere ID = 1")));

    c.executeImmediate(QStringLiteral("alter table T_LESEN alter B position 1"));
    EXPECT_EQ(FeldwertLesen(nullptr, QStringLiteral("*"), QStringLiteral("T_LESEN"), QString()), QStringLiteral("b"));

    int geoeffnet = 0;
    {
        TempCursor c1 = dm->HoleFreienTEMPCursor(nullptr, {textA});
        QObject::connect(c1.get(), &db::DataSet::afterOpen, [&] { ++geoeffnet; });
        c1->open();
        EXPECT_EQ(c1->fieldByIndex(0).asString(), QStringLiteral("b"));
    }
    EXPECT_EQ(FeldwertLesen(nullptr, QStringLiteral("*"), QStringLiteral("T_LESEN"), QString()), QStringLiteral("b"));
    EXPECT_EQ(geoeffnet, 1);
    // A plain borrower gets the cursor empty, with parameters read again.
    TempCursor leer = dm->HoleFreienTEMPCursor(nullptr);
    EXPECT_TRUE(leer->sql().isEmpty());
    EXPECT_TRUE(leer->paramCheck());
}

TEST_F(FeldwertLesenTest, IntegerAndDateReaders)
{
    const QString tabelle = QStringLiteral("SYS_SETTINGS_GLOBAL");
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, QStringLiteral("SETTING_LABEL"), tabelle, QStringLiteral("ID = 3")), 42);
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, QStringLiteral("SETTING_LABEL"), tabelle, QStringLiteral("ID = 1")), 0);
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, QStringLiteral("count(*)"), tabelle, QStringLiteral("ID between 1 and 3")), 3);
    const QDateTime jetzt = FeldwertLesenAlsDatum(nullptr, QStringLiteral("cast('2026-05-17 08:30:00' as timestamp)"),
                                                  QStringLiteral("RDB$DATABASE"), QString());
    EXPECT_EQ(jetzt, QDateTime(QDate(2026, 5, 17), QTime(8, 30)));
    EXPECT_FALSE(FeldwertLesenAlsDatum(nullptr, QStringLiteral("EDITDATE"), tabelle, QStringLiteral("ID = 1")).isValid());
}

TEST_F(FeldwertLesenTest, NothingWithoutAConnectedCompany)
{
    Global()->glDatenbanken->dbAktiveDatenbank->dbIB_Connection = nullptr;
    EXPECT_EQ(FeldwertLesen(nullptr, QStringLiteral("SETTING_LABEL"), QStringLiteral("SYS_SETTINGS_GLOBAL"), QStringLiteral("ID = 1")),
              QString());
    EXPECT_FALSE(DatensaetzeAktualisieren(nullptr, QStringLiteral("SYS_SETTINGS_GLOBAL"), QStringLiteral("CATEGORY = 'x'"), QString()));
    EXPECT_FALSE(DatensatzEinfuegen(nullptr, QStringLiteral("SYS_SETTINGS_GLOBAL"), QStringLiteral("ID"), QStringLiteral("77")));
}

TEST_F(FeldwertLesenTest, InsertAndCatalogueTests)
{
    EXPECT_TRUE(DatensatzEinfuegen(nullptr, QStringLiteral(" SYS_SETTINGS_GLOBAL "), QStringLiteral("ID, SETTING_LABEL"),
                                   QStringLiteral("77, 'Neu'")));
    EXPECT_EQ(FeldwertLesen(nullptr, QStringLiteral("SETTING_LABEL"), QStringLiteral("SYS_SETTINGS_GLOBAL"), QStringLiteral("ID = 77")),
              QStringLiteral("Neu"));
    EXPECT_FALSE(DatensatzEinfuegen(nullptr, QStringLiteral("SYS_SETTINGS_GLOBAL"), QStringLiteral("ID"), QStringLiteral("  ")));
    EXPECT_THROW(DatensatzEinfuegen(nullptr, QStringLiteral("SYS_SETTINGS_GLOBAL"), QStringLiteral("ID"), QStringLiteral("77")),
                 FeroltException); // a duplicate key passes to the caller

    EXPECT_TRUE(TabelleVorhanden(QStringLiteral("SYS_SETTINGS_GLOBAL")));
    EXPECT_FALSE(TabelleVorhanden(QStringLiteral("sys_settings_global")));
    EXPECT_TRUE(FeldInTabelleVorhanden(QStringLiteral("SYS_SETTINGS_GLOBAL"), QStringLiteral("SETTING_VALUE")));
    EXPECT_FALSE(FeldInTabelleVorhanden(QStringLiteral("SYS_SETTINGS_GLOBAL"), QStringLiteral(" ")));
    EXPECT_TRUE(ConstraintVorhanden(QStringLiteral("PK_SYS_SETTINGS_GLOBAL")));
    EXPECT_TRUE(GeneratorVorhanden(QStringLiteral("SYS_SETTINGS_GLOBAL_PRIMARYKEY")));
    EXPECT_FALSE(GeneratorVorhanden(QStringLiteral("sys_settings_global_primarykey")));
}

} // namespace
