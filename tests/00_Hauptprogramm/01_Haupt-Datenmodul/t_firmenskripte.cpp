#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyCreation.h"
#include "FreshDatabase.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbScript.h"
#include "platform/db/FbTransaction.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

// The scripts a company is made from keep their parts apart, as db/README.md says: only the schema
// defines, the sample business stands only in the demo data, and the tables of the base rows get
// no row from the schema.
namespace {

struct Anweisung
{
    QString skript;
    QString text; // without the comment lines before it
};

QList<Anweisung> anweisungen(const QList<db::SqlScript> &skripte)
{
    static const QRegularExpression kommentare(QStringLiteral("^(\\s*--[^\\n]*\\n)+"));
    QList<Anweisung> alle;
    for (const db::SqlScript &s : skripte)
        for (const QString &a : db::FbScript::statements(s.text)) {
            QString text = a + QLatin1Char('\n');
            alle.push_back({s.name, text.remove(kommentare).trimmed()});
        }
    return alle;
}

// The table a statement writes rows into, or none.
QString zieltabelle(const QString &anweisung)
{
    static const QRegularExpression schreibt(QStringLiteral("^(?:insert|update\\s+or\\s+insert|merge)\\s+into\\s+(\\w+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto m = schreibt.match(anweisung);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

QString ort(const Anweisung &a) { return (a.skript + QStringLiteral(": ") + a.text.left(160)); }

TEST(CompanyScripts, OnlyTheSchemaDefinesTheBaseRowsAndTheDemoDataHoldRows)
{
    static const QRegularExpression definition(QStringLiteral("^(create|alter|drop|recreate|declare)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QList<Anweisung> schema = anweisungen(db::schemaScripts());
    ASSERT_TRUE(std::any_of(schema.begin(), schema.end(), [](const Anweisung &a) { return definition.match(a.text).hasMatch(); }));
    for (const auto &[was, skripte] : {std::pair{"base", baseRowsScripts()}, std::pair{"demo", demoScripts()}}) {
        const QList<Anweisung> liste = anweisungen(skripte);
        ASSERT_FALSE(liste.isEmpty()) << was;
        for (const Anweisung &a : liste)
            EXPECT_FALSE(definition.match(a.text).hasMatch()) << was << " " << ort(a).toStdString();
    }
}

// Contacts, products, documents, payments, stock, bank accounts, the firm and its users of the
// schema and the base rows are the placeholder rows keys point to (ID 0 or below); whatever a firm
// does business with comes from the demo data or the firm itself.
TEST(CompanyScripts, TheSampleBusinessStandsOnlyInTheDemoData)
{
    static const QRegularExpression geschaeft(QStringLiteral("^(MOV_|BAS_CONTACT|BAS_PRODUCT|BAS_BANKINGACCOUNTS$|BAS_COMPANY$|"
                                                             "BAS_COMPANY_DOCUMENTS$|BAS_USERS$)"));
    static const QRegularExpression platzhalter(QStringLiteral("^\\w+\\s+into\\s+\\w+\\s*\\(\\s*ID\\s*,[^)]*\\)\\s*values\\s*\\(\\s*(-?\\d+)\\s*,"),
                                                QRegularExpression::CaseInsensitiveOption);
    const auto geschaeftlich = [&](const QList<db::SqlScript> &skripte) {
        int n = 0;
        for (const Anweisung &a : anweisungen(skripte)) {
            const QString t = zieltabelle(a.text);
            if (t.isEmpty() || !geschaeft.match(t).hasMatch())
                continue;
            const auto m = platzhalter.match(a.text);
            if (!m.hasMatch() || m.captured(1).toInt() > 0) {
                ++n;
                ADD_FAILURE() << "a row of the sample business: " << ort(a).toStdString();
            }
        }
        return n;
    };
    EXPECT_EQ(geschaeftlich(db::schemaScripts()), 0);
    EXPECT_EQ(geschaeftlich(baseRowsScripts()), 0);

    QSet<QString> demo;
    for (const Anweisung &a : anweisungen(demoScripts()))
        demo.insert(zieltabelle(a.text));
    for (const char *t : {"BAS_CONTACTS", "BAS_PRODUCTS", "MOV_INVOICES", "MOV_PAYMENTS", "MOV_STOCK_RECORDS"})
        EXPECT_TRUE(demo.contains(QLatin1String(t))) << "the demo data hold " << t;
}

// The lookups a firm keeps for itself (salutations, titles, currencies, VAT rates, units, terms,
// categories, states, text blocks) and the places of the postcode search come from the base rows alone. The program's own rows of the
// tables named here stand in the schema beside the firm's base rows: settings, list, backup and
// number-range templates, the cancelled order state and the exemption reason the update steps find.
TEST(CompanyScripts, TheTablesOfTheBaseRowsGetNoRowFromTheSchema)
{
    static const QSet<QString> geteilt{QStringLiteral("SYS_SETTINGS_GLOBAL"),        QStringLiteral("BAS_REPORTING_LISTS"),
                                       QStringLiteral("SUP_BACKUP_TEMPLATES"),       QStringLiteral("SUP_NUMERATION_TEMPLATES"),
                                       QStringLiteral("SUP_NUMERATION_TEMPLATE_POS"), QStringLiteral("SUP_ORDER_STATES"),
                                       QStringLiteral("SUP_VAT_EXEMPTION_REASONS")};
    QSet<QString> basis;
    for (const Anweisung &a : anweisungen(baseRowsScripts()))
        if (const QString t = zieltabelle(a.text); !t.isEmpty() && !geteilt.contains(t))
            basis.insert(t);
    for (const char *t : {"SUP_SALUTATIONS", "SUP_TITLES", "SUP_CURRENCIES", "SUP_VATCODES", "SUP_PAYMENT_CONDITIONS",
                          "SYS_POSTALCODES"})
        EXPECT_TRUE(basis.contains(QLatin1String(t))) << "the base rows hold " << t;
    for (const Anweisung &a : anweisungen(db::schemaScripts()))
        EXPECT_FALSE(basis.contains(zieltabelle(a.text))) << "a base row in the schema: " << ort(a).toStdString();
}

} // namespace

// Settings rows written with IDs of their own (an upgrade copies them with theirs) may lie past the
// generator by any amount: the users' missing folder rows still get free IDs.
TEST(UsersFolderSetting, TheMissingRowsFindFreeIdsPastRowsTheGeneratorNeverHandedOut)
{
    for (const int vorsprung : {0, 1, 7}) {
        SCOPED_TRACE(vorsprung);
        testsupport::FreshDatabase fresh;
        db::FbConnection &c = fresh.connection();
        db::FbTransaction t(&c);
        qint64 stand = 0;
        {
            db::FbCursor g(&c, &t);
            g.sql() << QStringLiteral("select gen_id(SYS_SETTINGS_LOCAL_PRIMARYKEY, 0) from RDB$DATABASE");
            g.open();
            stand = g.fieldByIndex(0).asInt64();
            g.close();
        }
        db::FbQuery alt(&c, &t);
        alt.sql() << QStringLiteral("insert into SYS_SETTINGS_LOCAL (ID, USERID, SETTING_TYPE, SETTING_VALUE) values (%1, 0, 7, 'alt')")
                         .arg(stand + vorsprung);
        alt.execute();
        ASSERT_NO_THROW(usersFolderSettingAdd(c, t, 59, QStringLiteral("/srv/Daten/FeroltUpdate/")));
        db::FbCursor q(&c, &t);
        q.sql() << QStringLiteral("select count(*) from SYS_SETTINGS_LOCAL where USERID = 0 and SETTING_TYPE = 59 and "
                                  "cast(SETTING_VALUE as varchar(100)) = '/srv/Daten/FeroltUpdate/'");
        q.open();
        EXPECT_EQ(q.fieldByIndex(0).asInteger(), 1);
        q.close();
        t.commit();
    }
}
