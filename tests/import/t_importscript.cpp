#include "import/ImportScript.h"

#include "FreshDatabase.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_SpeicherTabellen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

class ImportScriptTest : public ::testing::Test
{
protected:
    testsupport::FreshDatabase datenbank;
    void SetUp() override
    {
        datenbank.connection().executeImmediate(
            "create table T_SKRIPT (ID integer not null primary key, NAME varchar(50), N integer check (N <> 7), "
            "TEXT blob sub_type 1)");
    }
    qint64 anzahl(db::FbTransaction &t)
    {
        db::FbCursor q(&datenbank.connection(), &t);
        q.sql() << "select count(*) from T_SKRIPT";
        q.open();
        return q.fieldByIndex(0).asInt64();
    }
    void zwanzig(ImportScript &s)
    {
        for (int i = 1; i <= 20; ++i) {
            TAnweisungsTeile teile;
            teile.WertAnhaengen(QString(), i);
            teile.WertAnhaengen(QString(), i);
            s.Hinzufuegen("insert into T_SKRIPT (ID, N) values (" + teile.Text.mid(2) + ")", teile);
        }
    }
};

} // namespace

TEST_F(ImportScriptTest, AFailingStatementStopsWithCounterTextAndError)
{
    for (const bool mitSavepoint : {false, true}) {
        db::FbTransaction t(&datenbank.connection());
        ImportScript s;
        zwanzig(s);
        QList<int> zaehler;
        int vorher = 0, nachher = 0;
        s.VorAusfuehrung = [&] { ++vorher; };
        s.VorAnweisung = [&](int n) { zaehler << n; };
        s.NachAusfuehrung = [&] { ++nachher; };
        EXPECT_FALSE(s.Ausfuehren(t, mitSavepoint ? QStringLiteral("ZWISCHENSPEICHERN") : QString()));
        EXPECT_EQ(s.FehlerZaehler(), 7);
        EXPECT_EQ(s.FehlerAnweisung(), "insert into T_SKRIPT (ID, N) values (7, 7)");
        EXPECT_TRUE(s.FehlerText().contains("T_SKRIPT", Qt::CaseInsensitive) ||
                    s.FehlerText().contains("check", Qt::CaseInsensitive))
            << s.FehlerText().toStdString();
        EXPECT_EQ(zaehler, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        EXPECT_EQ(vorher, 1);
        EXPECT_EQ(nachher, 1);
        EXPECT_EQ(anzahl(t), mitSavepoint ? 0 : 6);
        t.rollback();
        s.Leeren();
        EXPECT_EQ(s.Anzahl(), 0);
        EXPECT_EQ(s.FehlerZaehler(), 0);
        EXPECT_TRUE(s.FehlerText().isEmpty());
    }
}

TEST_F(ImportScriptTest, ValuesAreBoundNotPasted)
{
    db::FbTransaction t(&datenbank.connection());
    ImportScript s;
    const QString lang(40000, QLatin1Char('x'));
    s.Hinzufuegen("insert into T_SKRIPT (ID, NAME, TEXT) values (:A, :B, :C)",
                  {{"A", 1}, {"B", "O'Neil"}, {"C", lang}});
    s.Hinzufuegen("insert into T_SKRIPT (ID, NAME, TEXT) values (:A, :B, :C)",
                  {{"A", 2}, {"B", "x'); delete from T_SKRIPT; --"}, {"C", QVariant()}});
    ASSERT_TRUE(s.Ausfuehren(t)) << s.FehlerText().toStdString();
    db::FbCursor q(&datenbank.connection(), &t);
    q.sql() << "select NAME, TEXT from T_SKRIPT order by ID";
    q.open();
    EXPECT_EQ(q.fieldByIndex(0).asString(), "O'Neil");
    EXPECT_EQ(q.fieldByIndex(1).asString(), lang);
    q.next();
    EXPECT_EQ(q.fieldByIndex(0).asString(), "x'); delete from T_SKRIPT; --");
    q.close();
    EXPECT_EQ(anzahl(t), 2);
}

TEST_F(ImportScriptTest, RowsOfOneTextMayNameTheirValuesInAnyOrderAndCase)
{
    db::FbTransaction t(&datenbank.connection());
    ImportScript s;
    const QString einfuegen = "insert into T_SKRIPT (ID, NAME, N) values (:A, :B, :C)";
    s.Hinzufuegen(einfuegen, {{"A", 1}, {"B", "eins"}, {"C", 1}});
    s.Hinzufuegen(einfuegen, {{"C", 2}, {"A", 2}, {"B", "zwei"}});
    s.Hinzufuegen("update T_SKRIPT set NAME = :B where ID = :A", {{"b", "geändert"}, {"A", 1}});
    // The same text as another string, after another text.
    s.Hinzufuegen(QString::fromUtf8(einfuegen.toUtf8()), {{"b", "drei"}, {"c", 3}, {"a", 3}});
    s.Hinzufuegen(einfuegen, {{"A", 4}, {"B", "vier"}, {"C", 4}});
    ASSERT_TRUE(s.Ausfuehren(t)) << s.FehlerText().toStdString();
    db::FbCursor q(&datenbank.connection(), &t);
    q.sql() << "select ID || '/' || NAME || '/' || N from T_SKRIPT order by ID";
    q.open();
    QStringList zeilen;
    for (; !q.eof(); q.next())
        zeilen << q.fieldByIndex(0).asString();
    EXPECT_EQ(zeilen, (QStringList{"1/geändert/1", "2/zwei/2", "3/drei/3", "4/vier/4"}));
}

TEST_F(ImportScriptTest, TextForTheLogShowsLiteralsAndHidesAccountNumbers)
{
    ImportScript s;
    s.Hinzufuegen("insert into T (A, B, C, D, E, F) values (:A, :B, :C, :D, :E, ':X ?') -- \"G?\"",
                  {{"A", "O'Neil"}, {"B", 12.5}, {"C", QVariant()}, {"D", "DE89370400440532013000"}, {"E", QDate(2024, 12, 31)}},
                  {"d"});
    EXPECT_EQ(s.AlsText(0),
              "insert into T (A, B, C, D, E, F) values ('O''Neil', 12.5, null, '******************3000', '2024-12-31', ':X ?') -- \"G?\"");
    EXPECT_EQ(WertAlsLiteral(3), "3");
    EXPECT_EQ(WertAlsLiteral(-0.25), "-0.25");
}
