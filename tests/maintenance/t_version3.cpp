// The step 3.0.0.1 on databases made from the schema and taken back to 2.0.2.8 by the
// migration's vorher.sql: the catalogue afterwards, the data it sets, the old links turned into
// chains, and the ways it stops.
#include "UpdateFixture.h"
#include "ContactBalancesAnew.h"
#include "ProcessFiguresAnew.h"
#include "RevenueFiguresAnew.h"
#include "RowsAsText.h"
#include "Textvariablenkatalog.h"

#include "maintenance/updates/uFR_UpdatesVersion2DM.h"
#include "maintenance/updates/uFR_UpdatesVersion3DM.h"
#include "maintenance/updates/uUN_VorgangskettenVersion3.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/BankCodeDirectory.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyCreation.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "configuration/ConfigurationService.h"
#include "platform/db/FbScript.h"
#include "platform/richtext/RichTextFormat.h"

#include <QScopeGuard>
#include <QDir>
#include <QLabel>
#include <QTimer>
#include <QFile>
#include <QRegularExpression>
#include <optional>
#include <tuple>
#include <utility>
#include <gtest/gtest.h>

namespace {

// The catalogue of a database as sorted lines: columns with type, nullability, default and
// domain; indexes with their columns; keys with their rules; generators; the sources of
// procedures, triggers and views. Column order and system-made names are left out.
QStringList katalog(const QString &datei)
{
    static const char *abfragen[] = {
        "select trim(rf.RDB$RELATION_NAME) || '.' || trim(rf.RDB$FIELD_NAME) || ' ' || f.RDB$FIELD_TYPE || '/' || "
        "coalesce(f.RDB$FIELD_SUB_TYPE, 0) || '/' || coalesce(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH) || '/' || "
        "coalesce(f.RDB$FIELD_PRECISION, 0) || '/' || coalesce(f.RDB$FIELD_SCALE, 0) || ' n' || coalesce(rf.RDB$NULL_FLAG, "
        "f.RDB$NULL_FLAG, 0) || ' d[' || coalesce(cast(substring(rf.RDB$DEFAULT_SOURCE from 1 for 200) as varchar(200)), '') "
        "|| '] ' || iif(rf.RDB$FIELD_SOURCE starting with 'RDB$', '', trim(rf.RDB$FIELD_SOURCE)) from RDB$RELATION_FIELDS rf "
        "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE join RDB$RELATIONS r on r.RDB$RELATION_NAME = "
        "rf.RDB$RELATION_NAME where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0",
        "select 'IX ' || trim(i.RDB$INDEX_NAME) || ' ' || trim(i.RDB$RELATION_NAME) || ' u' || coalesce(i.RDB$UNIQUE_FLAG, 0) "
        "|| ' t' || coalesce(i.RDB$INDEX_TYPE, 0) || ' i' || coalesce(i.RDB$INDEX_INACTIVE, 0) || ' (' || coalesce((select "
        "list(trim(s.RDB$FIELD_NAME), ',') from (select s2.RDB$FIELD_NAME from RDB$INDEX_SEGMENTS s2 where s2.RDB$INDEX_NAME = "
        "i.RDB$INDEX_NAME order by s2.RDB$FIELD_POSITION) s), '') || ') ' || coalesce(cast(substring(i.RDB$EXPRESSION_SOURCE "
        "from 1 for 200) as varchar(200)), '') from RDB$INDICES i where coalesce(i.RDB$SYSTEM_FLAG, 0) = 0",
        "select 'KEY ' || trim(c.RDB$CONSTRAINT_NAME) || ' ' || trim(c.RDB$CONSTRAINT_TYPE) || ' ' || trim(c.RDB$RELATION_NAME) "
        "|| ' ' || coalesce(trim(c.RDB$INDEX_NAME), '') || ' ' || coalesce(trim(r.RDB$UPDATE_RULE), '') || ' ' || "
        "coalesce(trim(r.RDB$DELETE_RULE), '') from RDB$RELATION_CONSTRAINTS c left join RDB$REF_CONSTRAINTS r on "
        "r.RDB$CONSTRAINT_NAME = c.RDB$CONSTRAINT_NAME where c.RDB$CONSTRAINT_TYPE <> 'NOT NULL' and c.RDB$RELATION_NAME not "
        "starting with 'RDB$' and c.RDB$RELATION_NAME not starting with 'MON$' and c.RDB$RELATION_NAME not starting with 'SEC$'",
        "select 'GEN ' || trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0",
        "select 'PROC ' || trim(RDB$PROCEDURE_NAME) || ' ' || hash(RDB$PROCEDURE_SOURCE) from RDB$PROCEDURES where "
        "coalesce(RDB$SYSTEM_FLAG, 0) = 0",
        "select 'TRG ' || trim(RDB$TRIGGER_NAME) || ' ' || coalesce(trim(RDB$RELATION_NAME), '') || ' ' || RDB$TRIGGER_TYPE || "
        "' ' || RDB$TRIGGER_SEQUENCE || ' ' || coalesce(RDB$TRIGGER_INACTIVE, 0) || ' ' || hash(RDB$TRIGGER_SOURCE) from "
        "RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0",
        "select 'VIEW ' || trim(RDB$RELATION_NAME) || ' ' || hash(RDB$VIEW_SOURCE) from RDB$RELATIONS where RDB$VIEW_BLR is not "
        "null and coalesce(RDB$SYSTEM_FLAG, 0) = 0",
    };
    db::FbConnection c;
    c.attach(testsupport::embeddedParams(datei));
    QStringList zeilen;
    {
        db::FbTransaction t(&c);
        for (const char *a : abfragen) {
            db::FbQuery q(&c, &t);
            q.sql() << QString::fromLatin1(a);
            for (q.open(); !q.eof(); q.next())
                zeilen << q.fieldByIndex(0).asString();
        }
        t.commit();
    }
    c.detach();
    zeilen.sort();
    return zeilen;
}

QString migrationsSkript(const char *name, const char *schritt = "3.0.0.1")
{
    QFile f(QStringLiteral(":/db/migrations/%1/").arg(QLatin1String(schritt)) + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class Version3Test : public UpdateFixture
{
protected:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        UpdateModuleRegistrieren();
    }
    void TearDown() override
    {
        updateSchrittKoerper().clear();
        version3Konvertierungen() = {};
        UpdateFixture::TearDown();
    }
    // As the owner: the shape of 3.0.2.7.
    void auf3027()
    {
        const QString skript = migrationsSkript("vorher.sql", "3.0.2.8");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 3.0.2.6.
    void auf3026()
    {
        auf3027();
        const QString skript = migrationsSkript("vorher.sql", "3.0.2.7");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 3.0.2.5.
    void auf3025()
    {
        auf3026();
        const QString skript = migrationsSkript("vorher.sql", "3.0.2.6");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 3.0.2.4.
    void auf3024()
    {
        auf3025();
        const QString skript = migrationsSkript("vorher.sql", "3.0.2.5");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 3.0.2.3.
    void auf3023()
    {
        auf3024();
        const QString skript = migrationsSkript("vorher.sql", "3.0.2.4");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 3.0.2.2.
    void auf3022()
    {
        auf3023();
        const QString skript = migrationsSkript("vorher.sql", "3.0.2.3");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 3.0.2.1.
    void auf3021()
    {
        auf3022();
        const QString skript = migrationsSkript("vorher.sql", "3.0.2.2");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 3.0.2.0.
    void auf3020()
    {
        auf3021();
        const QString skript = migrationsSkript("vorher.sql", "3.0.2.1");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 3.0.1.9.
    void auf3019()
    {
        auf3020();
        const QString skript = migrationsSkript("vorher.sql", "3.0.2.0");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 3.0.1.8.
    void auf3018()
    {
        auf3019();
        const QString skript = migrationsSkript("vorher.sql", "3.0.1.9");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 3.0.1.7.
    void auf3017()
    {
        auf3018();
        const QString skript = migrationsSkript("vorher.sql", "3.0.1.8");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 3.0.1.6.
    void auf3016()
    {
        auf3017();
        const QString skript = migrationsSkript("vorher.sql", "3.0.1.7");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 3.0.1.5.
    void auf3015()
    {
        auf3016();
        const QString skript = migrationsSkript("vorher.sql", "3.0.1.6");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 3.0.1.4.
    void auf3014()
    {
        auf3015();
        const QString skript = migrationsSkript("vorher.sql", "3.0.1.5");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 3.0.1.3.
    void auf3013()
    {
        auf3014();
        const QString skript = migrationsSkript("vorher.sql", "3.0.1.4");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 3.0.1.2.
    void auf3012()
    {
        auf3013();
        const QString skript = migrationsSkript("vorher.sql", "3.0.1.3");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 3.0.1.1.
    void auf3011()
    {
        auf3012();
        const QString skript = migrationsSkript("vorher.sql", "3.0.1.2");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 3.0.0.9, by the ways back of 3.0.2.2 to 3.0.1.0.
    void auf3009()
    {
        for (const char *von : {"3.0.2.2", "3.0.2.1", "3.0.2.0", "3.0.1.9", "3.0.1.8", "3.0.1.7", "3.0.1.6", "3.0.1.5", "3.0.1.4", "3.0.1.3", "3.0.1.2", "3.0.1.1", "3.0.1.0"}) {
            const QString skript = migrationsSkript("vorher.sql", von);
            ASSERT_FALSE(skript.isEmpty()) << von;
            altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
        }
    }
    // As the owner: the shape of 3.0.0.8.
    void auf3008()
    {
        auf3009();
        const QString skript = migrationsSkript("vorher.sql", "3.0.0.9");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 3.0.0.7.
    void auf3007()
    {
        auf3008();
        const QString skript = migrationsSkript("vorher.sql", "3.0.0.8");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 3.0.0.6.
    void auf3006()
    {
        auf3007();
        const QString skript = migrationsSkript("vorher.sql", "3.0.0.7");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 3.0.0.5.
    void auf3005()
    {
        auf3006();
        const QString skript = migrationsSkript("vorher.sql", "3.0.0.6");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 3.0.0.4.
    void auf3004()
    {
        auf3005();
        const QString skript = migrationsSkript("vorher.sql", "3.0.0.5");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 3.0.0.3.
    void auf3003()
    {
        auf3004();
        const QString skript = migrationsSkript("vorher.sql", "3.0.0.4");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 3.0.0.2.
    void auf3002()
    {
        auf3003();
        const QString skript = migrationsSkript("vorher.sql", "3.0.0.3");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 3.0.0.1.
    void auf3001()
    {
        auf3002();
        const QString skript = migrationsSkript("vorher.sql", "3.0.0.2");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    // As the owner: the shape of 2.0.2.8.
    void auf2028()
    {
        auf3001();
        const QString skript = migrationsSkript("vorher.sql");
        ASSERT_FALSE(skript.isEmpty());
        altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("vorher.sql"), skript});
    }
    void sql(const QString &s) { inst.execute(s); }
    // Offer n (position 10 + n, 10 pieces) and order n (position 20 + n, 4 of them) in chain n; with
    // `spaeter` in one transaction that defers the process information to its commit, as a save does.
    void angebotUndAuftrag(int n, bool spaeter)
    {
        const QStringList s = {
            QStringLiteral("insert into MOV_OFFERS (ID, OFFERNO) values (%1, 'A-%1')"),
            QStringLiteral("insert into MOV_ORDERS (ID, ORDERNO) values (%1, 'B-%1')"),
            QStringLiteral("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, "
                           "STARTING_INSTANCE_TYPE) values (%1, 1%1, %1, 0)"),
            QStringLiteral("insert into MOV_OFFERS_POSITIONS (ID, OFFERID, OFFERNO, POSTYPE, AMOUNT, INPUTAMOUNT, INSTANCECHAIN_ID) "
                           "values (1%1, %1, 'A-%1', 0, 10, 10, %1)"),
            QStringLiteral("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, ORDERNO, POSTYPE, INPUTAMOUNT, AMOUNT, "
                           "INSTANCECHAIN_ID) values (2%1, %1, 'B-%1', 0, 4, 4, %1)"),
            QStringLiteral("insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, "
                           "SOURCE_INSTANCE_POSID, TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID, TARGET_INSTANCE_POSID, "
                           "PROCESSED_INPUTAMOUNT, PROCESSED_AMOUNT) values (%1, %1, 0, %1, 1%1, 1, %1, 2%1, 4, 4)")};
        if (!spaeter) {
            for (const QString &z : s)
                sql(z.arg(n));
            return;
        }
        QString block = QStringLiteral("execute block as declare r integer; begin "
                                       "r = rdb$set_context('USER_TRANSACTION', 'PROCESS_INFO_LATER', '1'); ");
        for (const QString &z : s)
            block += z.arg(n) + QStringLiteral("; ");
        sql(block + QStringLiteral("end"));
    }
    // What the order position has of its offer: processed/processable, as text.
    std::string auftragsposition(int id)
    {
        return wert(QStringLiteral("select PROCESSED_AMOUNT_OFFERS || '/' || PROCESSABLE_AMOUNT_OFFERS from "
                                   "MOV_PROCESS_INFO_ORDERS_POS where POSITION_ID = %1")
                        .arg(id))
            .toString()
            .toStdString();
    }
    QVariant wert(const QString &s) { return inst.value(s); }
    // The rows of a select as lines, on a connection of their own.
    QStringList zeilen(const QString &select)
    {
        db::FbConnection c;
        c.attach(testsupport::embeddedParams(inst.databaseFile()));
        QStringList z;
        {
            db::FbTransaction t(&c);
            t.start();
            z = zeilenAlsText(c, t, select);
            t.commit();
        }
        c.detach();
        return z;
    }
    // A rich-text description written as the editors store it.
    void beschreibung(const char *tabelle, int id, int sprache, const QString &text)
    {
        db::FbConnection c;
        c.attach(testsupport::embeddedParams(inst.databaseFile()));
        {
            db::FbTransaction t(&c);
            db::FbQuery q(&c, &t);
            q.sql() << QStringLiteral("update %1 set PRODUCT_DESCRIPTION_L%2 = :D where ID = :ID")
                           .arg(QLatin1String(tabelle))
                           .arg(sprache, 2, 10, QLatin1Char('0'));
            q.prepare();
            q.param(QStringLiteral("D")).setValue(ferolt::richtext::fromPlainText(text));
            q.param(QStringLiteral("ID")).setInteger(id);
            q.execute();
            t.commit();
        }
        c.detach();
    }
    int kette(const char *tabelle, int id)
    {
        return wert(QStringLiteral("select INSTANCECHAIN_ID from %1 where ID = %2").arg(QLatin1String(tabelle)).arg(id)).toInt();
    }
    // The chain rows as "source kind:position>target kind:position amount/amount".
    QStringList kettenZeilen()
    {
        QStringList z;
        db::FbConnection c;
        c.attach(testsupport::embeddedParams(inst.databaseFile()));
        {
            db::FbTransaction t(&c);
            db::FbQuery q(&c, &t);
            q.sql() << QStringLiteral("select SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_POSID, TARGET_INSTANCE_TYPE, "
                                      "TARGET_INSTANCE_POSID, PROCESSED_INPUTAMOUNT, PROCESSED_AMOUNT from "
                                      "MOV_INSTANCECHAINS_POSITIONS where ID > 0 order by SOURCE_INSTANCE_POSID, TARGET_INSTANCE_POSID");
            for (q.open(); !q.eof(); q.next())
                z << QStringLiteral("%1:%2>%3:%4 %5/%6")
                         .arg(q.fieldByIndex(0).asInteger())
                         .arg(q.fieldByIndex(1).asInteger())
                         .arg(q.fieldByIndex(2).asInteger())
                         .arg(q.fieldByIndex(3).asInteger())
                         .arg(q.fieldByIndex(4).asDouble())
                         .arg(q.fieldByIndex(5).asDouble());
            t.commit();
        }
        c.detach();
        return z;
    }
    // Documents and positions in the shape of 2.0.2.8: the links are the old columns.
    void belege()
    {
        for (const char *s : {
                 "insert into BAS_PRODUCTS (ID, PRODUCTNO) values (1, 'P1')",
                 "insert into BAS_PRODUCTS (ID, PRODUCTNO) values (2, 'P2')",
                 "insert into MOV_OFFERS (ID, OFFERNO) values (1, 'A-1')",
                 "insert into MOV_OFFERS (ID, OFFERNO) values (2, 'A-2')",
                 "insert into MOV_ORDERS (ID, ORDERNO) values (1, 'B-1')",
                 "insert into MOV_ORDERS (ID, ORDERNO) values (2, 'B-2')",
                 "insert into MOV_DELIVERIES (ID, DELIVERYNO) values (1, 'L-1')",
                 "insert into MOV_INVOICES (ID, INVOICENO) values (1, 'R-1')",
                 "insert into MOV_PRICE_INQUIRIES (ID, PRICEINQUIRYNO) values (1, 'P-1')",
                 "insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO) values (1, 'E-1')",
                 // offer 10 -> order 4 -> delivery 4 -> invoice 4
                 "insert into MOV_OFFERS_POSITIONS (ID, OFFERID, OFFERNO, POSTYPE, PRODUCTID, PRODUCTNO, INPUTAMOUNT, AMOUNT, "
                 "PRICENET_REDUCED_LC) values (11, 1, 'A-1', 0, 1, 'P1', 10, 10, 5)",
                 "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, ORDERNO, POSTYPE, PRODUCTID, PRODUCTNO, INPUTAMOUNT, AMOUNT, "
                 "OFFERPOSID, OFFERNO) values (21, 1, 'B-1', 0, 1, 'P1', 4, 4, 11, 'A-1')",
                 "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, DELIVERYNO, POSTYPE, PRODUCTID, PRODUCTNO, INPUTAMOUNT, "
                 "AMOUNT, ORDERPOSID, ORDERNO, OFFERPOSID, OFFERNO) values (31, 1, 'L-1', 0, 1, 'P1', 4, 4, 21, 'B-1', 11, 'A-1')",
                 "insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, INVOICENO, POSTYPE, PRODUCTID, PRODUCTNO, INPUTAMOUNT, "
                 "AMOUNT, DELIVERYPOSID, DELIVERYNO) values (41, 1, 'R-1', 0, 1, 'P1', 4, 4, 31, 'L-1')",
                 "insert into MOV_STOCK_RECORDS (ID, INSTANCE_TYPE, INSTANCE_ID, DELIVERYPOSID, PRODUCTID, AMOUNT) values "
                 "(1, 2, 1, 31, 1, -4)",
                 // offer 10 -> orders 4 and 6
                 "insert into MOV_OFFERS_POSITIONS (ID, OFFERID, OFFERNO, POSTYPE, PRODUCTID, PRODUCTNO, INPUTAMOUNT, AMOUNT) "
                 "values (12, 2, 'A-2', 0, 1, 'P1', 10, 10)",
                 "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, ORDERNO, POSTYPE, PRODUCTID, PRODUCTNO, INPUTAMOUNT, AMOUNT, "
                 "OFFERPOSID, OFFERNO) values (22, 2, 'B-2', 0, 1, 'P1', 4, 4, 12, 'A-2')",
                 "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, ORDERNO, POSTYPE, PRODUCTID, PRODUCTNO, INPUTAMOUNT, AMOUNT, "
                 "OFFERPOSID, OFFERNO) values (23, 2, 'B-2', 0, 1, 'P1', 6, 6, 12, 'A-2')",
                 // a free text passed on, a position without links
                 "insert into MOV_OFFERS_POSITIONS (ID, OFFERID, OFFERNO, POSTYPE) values (13, 1, 'A-1', 2)",
                 "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, ORDERNO, POSTYPE, OFFERPOSID, OFFERNO, AMOUNT) values "
                 "(24, 1, 'B-1', 2, 13, 'A-1', 3)",
                 "insert into MOV_OFFERS_POSITIONS (ID, OFFERID, OFFERNO, POSTYPE, PRODUCTID, PRODUCTNO, AMOUNT) values "
                 "(14, 1, 'A-1', 0, 2, 'P2', 1)",
                 // price inquiry -> purchase order
                 "insert into MOV_PRICE_INQUIRIES_POSITIONS (ID, PRICEINQUIRYID, PRICEINQUIRYNO, POSTYPE, PRODUCTID, PRODUCTNO, "
                 "INPUTAMOUNT, AMOUNT) values (81, 1, 'P-1', 0, 1, 'P1', 2, 2)",
                 "insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, PURCHASE_ORDERNO, POSTYPE, PRODUCTID, "
                 "PRODUCTNO, INPUTAMOUNT, AMOUNT, PRICEINQUIRYPOSID, PRICEINQUIRYNO) values (71, 1, 'E-1', 0, 1, 'P1', 2, 2, 81, 'P-1')",
             })
            sql(QString::fromUtf8(s));
        beschreibung("MOV_OFFERS_POSITIONS", 13, 1, QStringLiteral("Montage"));
        beschreibung("MOV_ORDERS_POSITIONS", 24, 1, QStringLiteral("Montage"));
    }
};

TEST_F(Version3Test, TheWayBackTo2028GivesTheOldLinksAndTheUpdateGivesTheCatalogueOfANewDatabase)
{
    // A chain row offer -> order, in the shape of 3.0.0.1.
    for (const char *s : {"insert into BAS_PRODUCTS (ID, PRODUCTNO) values (1, 'P1')",
                          "insert into MOV_OFFERS (ID, OFFERNO) values (1, 'A-1')",
                          "insert into MOV_ORDERS (ID, ORDERNO) values (1, 'B-1')",
                          "insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, "
                          "STARTING_INSTANCE_TYPE) values (1, 11, 1, 0)",
                          "insert into MOV_OFFERS_POSITIONS (ID, OFFERID, OFFERNO, POSTYPE, PRODUCTID, AMOUNT, INSTANCECHAIN_ID) "
                          "values (11, 1, 'A-1', 0, 1, 10, 1)",
                          "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, ORDERNO, POSTYPE, PRODUCTID, INPUTAMOUNT, AMOUNT, "
                          "INSTANCECHAIN_ID) values (21, 1, 'B-1', 0, 1, 4, 4, 1)",
                          "insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, "
                          "SOURCE_INSTANCE_POSID, TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID, TARGET_INSTANCE_POSID, "
                          "PROCESSED_INPUTAMOUNT, PROCESSED_AMOUNT) values (1, 1, 0, 1, 11, 1, 1, 21, 4, 4)"})
        sql(QString::fromUtf8(s));
    auf2028();
    EXPECT_EQ(version(), QStringLiteral("2.0.2.8"));
    EXPECT_EQ(wert(QStringLiteral("select OFFERPOSID || ' ' || OFFERNO from MOV_ORDERS_POSITIONS where ID = 21")).toString(),
              QStringLiteral("11 A-1"));
    EXPECT_EQ(inst.count(QStringLiteral("RDB$RELATIONS"), QStringLiteral("where RDB$RELATION_NAME starting with 'MOV_INSTANCECHAINS'")), 0);
    const QList<std::pair<const char *, const char *>> zurueck = {
        {"MOV_ORDERS", "ORDER_DELIVERYSTATE"},        {"MOV_ORDERS_POSITIONS", "OPEN_AMOUNT"},
        {"MOV_ORDERS_POSITIONS", "DELIVERY_COMPLETE"}, {"MOV_DELIVERIES", "ORDER_CATEGORY"},
        {"MOV_DELIVERIES_POSITIONS", "ACCOUNTED_AMOUNT"}, {"MOV_INVOICES_POSITIONS", "DELIVERYPOSID"},
        {"MOV_PURCHASE_ORDERS_POSITIONS", "PRICEINQUIRYPOSID"}, {"MOV_CREDITS_POSITIONS", "INVOICEPOSID"},
        {"MOV_LETTERS", "DURATION_STATE2"},           {"SUP_LETTER_STATES", "MEANING_L10"},
        {"BAS_PRODUCTS_PRICES", "CONTACT_PRODUCTNO"}};
    for (const auto &[tabelle, spalte] : zurueck)
        EXPECT_EQ(inst.count(QStringLiteral("RDB$RELATION_FIELDS"), QStringLiteral("where RDB$RELATION_NAME = '%1' and "
                                                                                  "RDB$FIELD_NAME = '%2'")
                                                                       .arg(QLatin1String(tabelle), QLatin1String(spalte))),
                  1)
            << tabelle << "." << spalte;
    const QStringList alt = katalog(inst.databaseFile());
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    ASSERT_NE(alt, soll);

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    const QStringList ist = katalog(inst.databaseFile());
    QStringList fehlt, zuviel;
    for (const QString &z : soll)
        if (!ist.contains(z))
            fehlt << z;
    for (const QString &z : ist)
        if (!soll.contains(z))
            zuviel << z;
    EXPECT_TRUE(fehlt.isEmpty()) << fehlt.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(zuviel.isEmpty()) << zuviel.join(QLatin1Char('\n')).toStdString();
    // The round trip keeps the link.
    EXPECT_EQ(kettenZeilen(), QStringList{QStringLiteral("0:11>1:21 4/4")});
    EXPECT_EQ(kette("MOV_OFFERS_POSITIONS", 11), kette("MOV_ORDERS_POSITIONS", 21));
}

// A company at 3.0.0.1 kept the chain logic of the program that brought it there: a later member
// of a chain kept the amount its starting position had when the member was last written. The
// next step brings the logic of the schema and works the figures out again.
TEST_F(Version3Test, FromThreeZeroZeroOneTheNextStepBringsTheChainLogicAndMendsStoredFigures)
{
    angebotUndAuftrag(1, false);
    const auto imAuftrag = [&] { return auftragsposition(21); };
    ASSERT_EQ(imAuftrag(), "10.00000000000000/0.000000000000000");
    auf3001();
    ASSERT_EQ(version(), QStringLiteral("3.0.0.1"));
    sql(QStringLiteral("update MOV_OFFERS_POSITIONS set AMOUNT = 12, INPUTAMOUNT = 12 where ID = 11"));
    ASSERT_EQ(imAuftrag(), "10.00000000000000/0.000000000000000") << "the old logic";
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    ASSERT_NE(katalog(inst.databaseFile()), soll);

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(imAuftrag(), "12.00000000000000/0.000000000000000") << "the stored figure mended";
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    sql(QStringLiteral("update MOV_OFFERS_POSITIONS set AMOUNT = 3, INPUTAMOUNT = 3 where ID = 11"));
    EXPECT_EQ(imAuftrag(), "3.000000000000000/1.000000000000000") << "the logic of the schema";
}

// The document lists' sort indexes of a catalogue.
QStringList sortierIndexe(const QStringList &katalog)
{
    QStringList s;
    for (const QString &z : katalog)
        if (QRegularExpression(QStringLiteral("^IX IX_MOV_\\w+_(NAME1|ZIPCODE|CITY|GROSS)(_DESC)? ")).match(z).hasMatch())
            s << z;
    return s;
}

// The invoices' indexes of the start page's counts in a catalogue.
QStringList zaehlIndexe(const QStringList &katalog)
{
    QStringList s;
    for (const QString &z : katalog)
        if (QRegularExpression(QStringLiteral("^IX IX_MOV_INVOICES_(PAYMENT_STATE|LOCKED) ")).match(z).hasMatch())
            s << z;
    return s;
}

// The turnover kept per month in a catalogue: its table's columns and index, its procedures and triggers.
QStringList monatsumsatzTeile(const QStringList &katalog)
{
    QStringList s;
    for (const QString &z : katalog)
        if (QRegularExpression(QStringLiteral("^(MOV_REVENUE_MONTHS\\.|IX IX_MOV_REVENUE_MONTHS |PROC SP_REVENUE_(MONTH|DOCUMENT)|TRG \\w+_REVENUE(_DEL)? )"))
                .match(z)
                .hasMatch())
            s << z;
    return s;
}

// The process information's position procedure and the positions' update triggers, whose bodies
// 3.0.0.7 writes anew (the way back gives their earlier bodies).
bool positionslogik3007(const QString &zeile)
{
    static const QRegularExpression muster(QStringLiteral("^(PROC SP_PROCESS_INFO_POSITION |TRG MOV_(OFF|ORD|DEL|INV|CRED|PURCH_ORD|PRICE_INQUIR)_POS_AFTER_UPD )"));
    return muster.match(zeile).hasMatch();
}

// The figures kept per document that 3.0.0.8 brings, with their table, key, triggers and recount,
// the summaries, the chain's members and the deferred work that read them, and the indexes per
// state it drops (the way back gives the earlier bodies and the indexes again).
bool prozesszaehler3008(const QString &zeile)
{
    static const QRegularExpression muster(
        QStringLiteral("^(MOV_PROCESS_INFO_COUNTS\\.|(IX|KEY) PK_MOV_PROCESS_INFO_COUNTS |TRG MOV_PROCINFO_[A-Z]+POS_COUNT |"
                       "PROC SP_PROCESS_SUMMARY_|PROC SP_INSTANCECHAIN_MEMBERS |PROC SP_PROCESS_INFO_(RECOUNT|LATER_RUN) |IX MOV_PROCINFO_[A-Z]+POS_ST_(ORD|DEL|INV|CRED|PORD|PRINQ) )"));
    return muster.match(zeile).hasMatch();
}

// The bodies 3.0.0.9 brings as the schema has them (its way back gives the earlier ones).
bool nachtraege3009(const QString &zeile)
{
    static const QRegularExpression muster(QStringLiteral("^(PROC SP_PROCESS_INFO_FIGURES |VIEW VIE_CONTACT_ACCOUNTSTATE )"));
    return muster.match(zeile).hasMatch();
}

// The balances kept per contact that 3.0.1.0 brings: their table, index, procedures and triggers.
bool kontostaende3010(const QString &zeile)
{
    static const QRegularExpression muster(
        QStringLiteral("^(MOV_CONTACT_BALANCES\\.|IX IX_MOV_CONTACT_BALANCES |PROC SP_CONTACT_BALANCE|TRG MOV_\\w+_BALANCE(_BEFORE)? )"));
    return muster.match(zeile).hasMatch();
}

// The runs of the number rules 3.0.1.1 brings: their table, its index and the numbers tables' triggers.
bool nummernlaeufe3011(const QString &zeile)
{
    static const QRegularExpression muster(QStringLiteral("^(SUP_NUMERATION_RUNS\\.|IX IX_SUP_NUMERATION_RUNS |TRG \\w+_NUM_RUNS )"));
    return muster.match(zeile).hasMatch();
}

// The turnover kept per month and contact / product 3.0.1.2 brings, and the process information's
// position procedures it writes anew (the way back gives their earlier bodies).
bool umsatzfiguren3012(const QString &zeile)
{
    static const QRegularExpression muster(QStringLiteral(
        "^(MOV_REVENUE_(CONTACTS|PRODUCTS)\\.|IX IX_MOV_REVENUE_(CONTACTS|PRODUCTS) |PROC SP_REVENUE_FIGURE|TRG MOV_\\w+_REV_FIGURES(_DEL)? |"
        "PROC SP_PROCESS_INFO_(OFFERS|ORDERS|DELIVERIES|INVOICES|CREDITS|PORDERS|PRINQUIR)_POS )"));
    return muster.match(zeile).hasMatch();
}

// The payments' balance procedure and the credit notes' payment-state index 3.0.1.5 brings.
bool zahlungssalden3015(const QString &zeile)
{
    static const QRegularExpression muster(QStringLiteral("^(PROC PAYMENTS_WITH_BALANCE|IX IX_MOV_CREDITS_PAYMENT_STATE )"));
    return muster.match(zeile).hasMatch();
}

// The payments' sums kept per account 3.0.1.6 brings: their table, index, procedure and trigger.
bool zahlungssummen3016(const QString &zeile)
{
    static const QRegularExpression muster(
        QStringLiteral("^(MOV_PAYMENT_ACCOUNT_SUMS\\.|IX IX_MOV_PAYMENT_ACCOUNT_SUMS |PROC SP_PAYMENT_ACCOUNT_SUMS_COMPACT|TRG MOV_PAYMENTS_ACCOUNT_SUMS )"));
    return muster.match(zeile).hasMatch();
}

// What 3.0.1.7 brings: the dunning letters' open amounts (procedure, payment lines' trigger) and a
// contact's documents and payment lines by date.
bool mahnbetraege3017(const QString &zeile)
{
    static const QRegularExpression muster(QStringLiteral("^(PROC SP_DUNNINGS_OPEN_AMOUNT|TRG MOV_PAYM_POS_DUNNINGS |IX IX_MOV_[A-Z_]+_CONTACT_C?L?DATE )"));
    return muster.match(zeile).hasMatch();
}

// What 3.0.1.8 changes: the gross-profit view (its text and the types of its columns) and the
// month and year views on it. An older database has them in another form.
bool rohertrag3018(const QString &zeile)
{
    static const QRegularExpression muster(QStringLiteral("^(VIEW VIE_GROSSPROFIT(_MONTHS|_YEARS)? |VIE_GROSSPROFIT(_MONTHS|_YEARS)?\\.)"));
    return muster.match(zeile).hasMatch();
}

// What 3.0.2.1 changes: the letterheads' heights without a default, the documents' numbers
// descending and the invoices' street and payment state indexes of the list pages, the rights'
// events and the expected stock of an inventory.
bool nach3020(const QString &zeile)
{
    static const QRegularExpression muster(QStringLiteral(
        "^(BAS_REPORTING_LAYOUTS\\.TEMPLATE_(TITLE|HEADER|FOOTER|GROUPHEADER|GROUPFOOTER)_HEIGHT |IX IX_MOV_\\w+_NO_DESC |"
        "IX IX_MOV_INVOICES_(STREET|STREET_DESC|PAY_STATE_DESC) |PROC SP_ESTIMATED_AMOUNT_IN_STOCK |"
        "TRG (SUP_GRANTED_USERRIGHTS_EVENT|BAS_USERS_RIGHTS_EVENT) )"));
    return muster.match(zeile).hasMatch();
}

// What the steps after 3.0.0.3 add (nach3004: after 3.0.0.4), in catalogue order.
QStringList indexeNach3003(const QStringList &katalog, bool nach3004 = false)
{
    const QStringList sortier = nach3004 ? QStringList() : sortierIndexe(katalog), zaehl = zaehlIndexe(katalog),
                      monat = monatsumsatzTeile(katalog);
    QStringList s;
    for (const QString &z : katalog)
        if (sortier.contains(z) || zaehl.contains(z) || monat.contains(z) || positionslogik3007(z) || prozesszaehler3008(z) || nachtraege3009(z)
            || kontostaende3010(z) || nummernlaeufe3011(z) || umsatzfiguren3012(z) || zahlungssalden3015(z)
            || zahlungssummen3016(z) || mahnbetraege3017(z))
            s << z;
    return s;
}

// A company at 3.0.0.6 has invoices and credit notes but no turnover kept per month. The next
// step brings the table with its triggers and fills it from the documents: each month and product
// what the turnover view gives, each position rounded to the cent, a cancelled invoice and one of
// another kind left out; a document written afterwards counts at once.
TEST_F(Version3Test, FromThreeZeroZeroSixTheNextStepKeepsTheTurnoverOfEachMonthFromTheDocumentsItHas)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    ASSERT_EQ(monatsumsatzTeile(soll).size(), 4 + 1 + 3 + 6);
    auf3006();
    ASSERT_EQ(version(), QStringLiteral("3.0.0.6"));
    EXPECT_EQ(monatsumsatzTeile(katalog(inst.databaseFile())), QStringList()) << "the way back takes the table and its logic";
    for (const char *s : {
             "insert into BAS_PRODUCTS (ID, PRODUCTNO) values (1, 'P1')",
             "insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, INVOICE_STATE) values (1, 'RE-1', '2016-03-31 18:00', 0)",
             "insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSID, PRODUCTID, TOTALNET_REDUCED_LC) values (11, 1, 1, 1, 10.005)",
             "insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSID, PRODUCTID, TOTALNET_REDUCED_LC) values (12, 1, 2, 1, 2.004)",
             "insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSID, PRODUCTID, TOTALNET_REDUCED_LC) values (13, 1, 3, null, 7)",
             "insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, INVOICE_STATE) values (2, 'RE-2', '2016-04-01', 0)",
             "insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSID, PRODUCTID, TOTALNET_REDUCED_LC) values (21, 2, 1, 1, 100)",
             "insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, INVOICE_STATE, CANCELLED) values (3, 'RE-3', '2016-04-02', 1, -1)",
             "insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSID, PRODUCTID, TOTALNET_REDUCED_LC) values (31, 3, 1, 1, 500)",
             "insert into MOV_CREDITS (ID, CREDITNO, CREDIT_DATE) values (1, 'GU-1', '2016-04-15')",
             "insert into MOV_CREDITS_POSITIONS (ID, CREDITID, POSID, PRODUCTID, TOTALNET_REDUCED_LC) values (11, 1, 1, 1, 20.125)",
         })
        sql(QLatin1String(s));
    auto gehalten = [&] {
        QStringList z;
        db::FbConnection c;
        c.attach(testsupport::embeddedParams(inst.databaseFile()));
        db::FbTransaction t(&c);
        t.start();
        db::FbQuery q(&c, &t);
        q.sql() << QStringLiteral("select extract(year from MONTH_START) || '-' || extract(month from MONTH_START) || ' ' || "
                                  "coalesce(PRODUCTID, 0) || ': ' || sum(REVENUE) || ' / ' || sum(POSITIONS) from MOV_REVENUE_MONTHS "
                                  "group by MONTH_START, PRODUCTID having sum(POSITIONS) <> 0 order by MONTH_START, PRODUCTID");
        for (q.open(); !q.eof(); q.next())
            z << q.fieldByIndex(0).asString();
        return z;
    };

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_EQ(gehalten(), (QStringList{"2016-3 0: 7.00 / 1", "2016-3 1: 12.01 / 2", "2016-4 1: 79.87 / 2"}));
    sql(QStringLiteral("update MOV_INVOICES set INVOICE_DATE = '2016-05-02' where ID = 1"));
    EXPECT_EQ(gehalten(), (QStringList{"2016-4 1: 79.87 / 2", "2016-5 0: 7.00 / 1", "2016-5 1: 12.01 / 2"}));
}

// A company at 3.0.0.7 has offers and orders whose positions' rows stand at different states but
// keeps no figures per document. The next step counts them from the rows that stand and gives the
// catalogue of a new database; a change afterwards moves the figures and the heads as the rows say.
// A company at 3.0.0.8 counts a line without a purchase price whole as gross profit in the process
// information; the next step brings the schema's bodies (nothing for such a line) and the
// document heads' wider name columns, and ends with the catalogue of a new database.
TEST_F(Version3Test, FromThreeZeroZeroEightTheNextStepBringsTheWiderNamesAndTheOneRuleOfGrossProfit)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    auf3008();
    ASSERT_EQ(version(), QStringLiteral("3.0.0.8"));
    const QString marge = QStringLiteral("select MARGIN from SP_PROCESS_INFO_FIGURES(0, 1, 10, 11.9, %1, 0, 0, 0, 0, 0, 1)");
    EXPECT_DOUBLE_EQ(wert(marge.arg(0)).toDouble(), 10) << "the earlier rule";
    EXPECT_EQ(wert(QStringLiteral("select count(*) from RB_FIELD where TABLE_NAME = 'BAS_COMPANY_ADDRESSES' and FIELD_NAME = "
                                  "'FAX_FORMATTED'")).toInt(),
              0);
    EXPECT_NE(katalog(inst.databaseFile()), soll);

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_DOUBLE_EQ(wert(marge.arg(0)).toDouble(), 0) << "no purchase price: no gross profit";
    EXPECT_DOUBLE_EQ(wert(marge.arg(4)).toDouble(), 6);
    EXPECT_EQ(wert(QStringLiteral("select FIELD_ALIAS from RB_FIELD where TABLE_NAME = 'BAS_COMPANY_ADDRESSES' and "
                                  "FIELD_NAME = 'FAX_FORMATTED'")).toString(),
              QStringLiteral("Fax formatiert"));
    // A head takes the name its contact holds.
    const QString lang = QString(150, QLatin1Char('N'));
    sql(QStringLiteral("insert into MOV_LETTERS (ID, NAME1, STREET) values (1, '%1', '%1')").arg(lang));
    EXPECT_EQ(wert(QStringLiteral("select NAME1 from MOV_LETTERS where ID = 1")).toString(), lang);
}

// A company at 3.0.0.9 has no runs of its numbers; the next step keeps the start of each rule's
// last run without a gap from the numbers it holds (a number without its record breaks a run), and
// its triggers follow the numbers given afterwards.
TEST_F(Version3Test, FromThreeZeroZeroNineTheNextStepKeepsWhereTheNumbersOfEachRuleRunWithoutAGap)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    auf3009();
    ASSERT_EQ(version(), QStringLiteral("3.0.0.9"));
    EXPECT_NE(katalog(inst.databaseFile()), soll);
    sql(QStringLiteral("insert into SUP_NUMERATION_RULES (ID, RULE_LABEL) values (901, 'Lauf')"));
    sql(QStringLiteral("insert into SUP_NUMERATION_RULES (ID, RULE_LABEL) values (902, 'Ohne')"));
    struct Zeile
    {
        int regel, vorgang; // vorgang 0: a number without its record
        qint64 wert;
    };
    const Zeile zeilen[] = {{901, 1, 1}, {901, 2, 2}, {901, 3, 4}, {901, 4, 5}, {901, 5, 6},
                            {902, 6, 3}, {902, 7, 4}, {902, 0, 5}};
    int id = 0;
    for (const Zeile &z : zeilen) {
        if (z.vorgang > 0)
            sql(QStringLiteral("update or insert into MOV_DUNNINGS (ID) values (%1) matching (ID)").arg(z.vorgang));
        sql(QStringLiteral("insert into MOV_DUNNINGS_NUMERATIONS (ID, DUNNINGID, NUMERATION_RULEID, PART1_VALUE) values (%1, %2, %3, %4)")
                .arg(++id)
                .arg(z.vorgang > 0 ? QString::number(z.vorgang) : QStringLiteral("null"))
                .arg(z.regel)
                .arg(z.wert));
    }

    // A company at 3.0.0.9 names the computed amounts as it was made.
    sql(QStringLiteral("update RB_FIELD set FIELD_ALIAS = 'Anzahlung in Basiswährung' where TABLE_NAME = 'MOV_INVOICES' and FIELD_NAME = 'DEPOSIT_LC'"));
    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_EQ(wert(QStringLiteral("select FIELD_ALIAS from RB_FIELD where TABLE_NAME = 'MOV_INVOICES' and FIELD_NAME = 'DEPOSIT_LC'")).toString(),
              QStringLiteral("Rechnung: Geleistete Anzahlungen in Basiswährung"));
    const QString start = QStringLiteral("select max(RUN_FROM) from SUP_NUMERATION_RUNS where NUMERATION_RULEID = %1");
    EXPECT_EQ(wert(start.arg(901)).toLongLong(), 4);
    EXPECT_EQ(wert(start.arg(902)).toLongLong(), 6);
    // A number above a gap, given after the step, starts a run of its own.
    sql(QStringLiteral("insert into MOV_DUNNINGS_NUMERATIONS (ID, DUNNINGID, NUMERATION_RULEID, PART1_VALUE) values (20, 5, 901, 9)"));
    EXPECT_EQ(wert(start.arg(901)).toLongLong(), 9);
}

// A company at 3.0.0.9 has invoices, a cancelled one, a credit note, a dunning letter and payment
// lines with an exchange difference and a transfer, but keeps no balance per contact. The next step
// brings the table with its triggers and fills it with what the account's view sums per contact;
// a payment written afterwards counts at once.
TEST_F(Version3Test, FromThreeZeroZeroNineTheNextStepKeepsTheContactBalancesOfTheAccountItHas)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    ASSERT_EQ(std::count_if(soll.begin(), soll.end(), kontostaende3010), 5 + 1 + 9 + 7);
    auf3009();
    ASSERT_EQ(version(), QStringLiteral("3.0.0.9"));
    {
        const QStringList ist = katalog(inst.databaseFile());
        EXPECT_EQ(std::count_if(ist.begin(), ist.end(), kontostaende3010), 0) << "the way back takes the table and its logic";
    }
    for (const char *s : {
             "insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1) values (1, 1, 'K-1', 'Erster')",
             "insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1) values (2, 1, 'K-2', 'Zweiter')",
             "insert into MOV_INVOICES (ID, INVOICENO, CONTACTID, TOTALGROSS_REDUCED_LC, CANCELLED) values (1, 'RE-1', 1, 100.005, 0)",
             "insert into MOV_INVOICES (ID, INVOICENO, CONTACTID, TOTALGROSS_REDUCED_LC, CANCELLED) values (2, 'RE-2', 2, 50, -1)",
             "insert into MOV_INVOICES (ID, INVOICENO, CONTACTID, TOTALGROSS_REDUCED_LC, CANCELLED) values (3, 'RE-3', null, 7, 0)",
             "insert into MOV_CREDITS (ID, CREDITNO, CONTACTID, TOTALGROSS_REDUCED_LC) values (1, 'GU-1', 1, 20)",
             "insert into MOV_DUNNINGS (ID, DUNNINGNO, CONTACTID, DUNNING_FEE_LC, DEFAULT_INTEREST_AMOUNT_LC) values (1, 'MA-1', 2, 5, 1.005)",
             "insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, AMOUNT, AMOUNT_TYPE) values (1, 1, 60, 0)",
             "insert into MOV_PAYMENT_POSITIONS (ID, CLEARED_BALANCE_ID, AMOUNT, AMOUNT_TYPE) values (2, 1, 1.25, 10)",
             "insert into MOV_PAYMENT_POSITIONS (ID, CREDITID, AMOUNT, AMOUNT_TYPE) values (3, 1, 20, 0)",
             "insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, CONTACTID, AMOUNT, AMOUNT_TYPE) values (4, 1, 1, 9, 8)"})
        sql(QLatin1String(s));

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_EQ(zeilen(testsupport::gehalteneKontostaende()), zeilen(testsupport::neuGezaehlteKontostaende()));
    EXPECT_EQ(zeilen(testsupport::gehalteneKontostaende()).size(), 4);
    sql(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, AMOUNT, AMOUNT_TYPE) values (5, 1, 40, 0)"));
    EXPECT_EQ(zeilen(testsupport::gehalteneKontostaende()), zeilen(testsupport::neuGezaehlteKontostaende()));
}

// A company at 3.0.1.1 keeps no turnover per month and contact / product; the next step fills it
// from the invoices and credit notes it holds, as the turnover view sums them, and its triggers
// follow the documents written afterwards.
TEST_F(Version3Test, FromThreeZeroOneOneTheNextStepKeepsTheTurnoverPerMonthContactAndProductOfItsDocuments)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    ASSERT_EQ(std::count_if(soll.begin(), soll.end(), umsatzfiguren3012), 8 + 1 + 7 + 1 + 3 + 6 + 7);
    auf3011();
    ASSERT_EQ(version(), QStringLiteral("3.0.1.1"));
    {
        const QStringList ist = katalog(inst.databaseFile());
        EXPECT_EQ(std::count_if(ist.begin(), ist.end(), [&](const QString &z) { return umsatzfiguren3012(z) && !soll.contains(z); }), 7)
            << "the way back takes the tables and their logic and gives the procedures their earlier bodies";
        EXPECT_EQ(std::count_if(ist.begin(), ist.end(), [&](const QString &z) { return umsatzfiguren3012(z) && soll.contains(z); }), 0);
    }
    for (const char *s : {
             "insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1) values (1, 1, 'K-1', 'Erster')",
             "insert into BAS_PRODUCTS (ID, PRODUCTNO, BRIEF_DESCRIPTION_L01) values (1, 'P-1', 'Eins')",
             "insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, INVOICE_STATE, CONTACTID, NAME1) values (1, 'RE-1', '2016-03-04', 0, 1, 'Erster')",
             "insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, INVOICE_STATE, CONTACTID, NAME1) values (2, 'RE-2', '2016-03-30', 1, 1, 'Erster')",
             "insert into MOV_INVOICES (ID, INVOICENO, INVOICE_STATE, NAME1, NAME2) values (3, 'RE-3', 0, 'Frei', 'Ohne Datum')",
             "insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSTYPE, PRODUCTID, PRODUCTNO, AMOUNT, TOTALNET_REDUCED_LC) values (1, 1, 0, 1, 'P-1', 2, 10.005)",
             "insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSTYPE, PRODUCTID, PRODUCTNO, AMOUNT, TOTALNET_REDUCED_LC) values (2, 1, 2, null, null, 0, 10.01)",
             "insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSTYPE, PRODUCTID, PRODUCTNO, AMOUNT, TOTALNET_REDUCED_LC) values (3, 2, 0, 1, 'P-1', 1, 99)",
             "insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSTYPE, PRODUCTID, PRODUCTNO, AMOUNT, TOTALNET_REDUCED_LC) values (4, 3, 0, 1, 'P-1', 3, 7.5)",
             "insert into MOV_CREDITS (ID, CREDITNO, CREDIT_DATE, CONTACTID, NAME1) values (1, 'GU-1', '2016-04-02', 1, 'Erster')",
             "insert into MOV_CREDITS_POSITIONS (ID, CREDITID, POSTYPE, PRODUCTID, PRODUCTNO, AMOUNT, TOTALNET_REDUCED_LC) values (1, 1, 0, 1, 'P-1', 1, 5.004)"})
        sql(QLatin1String(s));

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_EQ(zeilen(testsupport::gehalteneUmsatzKontakte()), zeilen(testsupport::neuGezaehlteUmsatzKontakte()));
    EXPECT_EQ(zeilen(testsupport::gehalteneUmsatzKontakte()),
              (QStringList{"2016-03-01 1 Erster - 0: 10.01 / 0", "2016-03-01 1 Erster - 1: 10.01 / 1", "2016-04-01 1 Erster - 1: -5.00 / 0",
                           "ohne null Frei Ohne Datum 1: 7.50 / 1"}));
    EXPECT_EQ(zeilen(testsupport::gehalteneUmsatzProdukte()), zeilen(testsupport::neuGezaehlteUmsatzProdukte()));
    sql(QStringLiteral("update MOV_INVOICES set INVOICE_STATE = 0 where ID = 2"));
    EXPECT_EQ(zeilen(testsupport::gehalteneUmsatzKontakte()), zeilen(testsupport::neuGezaehlteUmsatzKontakte()));
    EXPECT_EQ(zeilen(testsupport::gehalteneUmsatzKontakte()).value(1), QStringLiteral("2016-03-01 1 Erster - 1: 109.01 / 2"));
    EXPECT_EQ(zeilen(testsupport::gehalteneUmsatzProdukte()), zeilen(testsupport::neuGezaehlteUmsatzProdukte()));
}

// A company at 3.0.1.1 keeps its contact balances in that step's form: no count of the rows behind
// them and no reading of one contact's rows by his keys (the three procedures are missing, the
// counts zero). The next step makes them anew in today's form and fills them from the account's
// view; a legal form stored as the set-up list's placeholder becomes none.
TEST_F(Version3Test, FromThreeZeroOneOneTheNextStepMakesTheContactBalancesAnewAndDropsTheLegalFormPlaceholder)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    auf3011();
    ASSERT_EQ(version(), QStringLiteral("3.0.1.1"));
    for (const char *s : {
             "insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1) values (1, 1, 'K-1', 'Erster')",
             "insert into MOV_INVOICES (ID, INVOICENO, CONTACTID, TOTALGROSS_REDUCED_LC, CANCELLED) values (1, 'RE-1', 1, 100, 0)",
             "insert into MOV_INVOICES (ID, INVOICENO, CONTACTID, TOTALGROSS_REDUCED_LC, CANCELLED) values (2, 'RE-2', 1, 40, 0)",
             "insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, AMOUNT, AMOUNT_TYPE) values (1, 1, 60, 0)",
             "drop procedure SP_CONTACT_BALANCE_ALL_ROWS", "drop procedure SP_CONTACT_BALANCE_ROWS", "drop procedure SP_CONTACT_BALANCE_KEYS",
             "update MOV_CONTACT_BALANCES set ENTRIES = 0",
             "update or insert into BAS_COMPANY (ID, NAME1, LEGAL_FORM) values (1, 'Probefirma', '(bitte auswählen)') matching (ID)"})
        sql(QString::fromUtf8(s));
    ASSERT_NE(katalog(inst.databaseFile()), soll);

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll) << "the balances' table, triggers and procedures as a new company has them";
    EXPECT_EQ(zeilen(testsupport::gehalteneKontostaende()), zeilen(testsupport::neuGezaehlteKontostaende()));
    EXPECT_EQ(wert(QStringLiteral("select sum(ENTRIES) from MOV_CONTACT_BALANCES")).toInt(),
              wert(QStringLiteral("select count(*) from VIE_CONTACT_ACCOUNTSTATE")).toInt());
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SP_CONTACT_BALANCE_ROWS(1)")).toInt(),
              wert(QStringLiteral("select count(*) from VIE_CONTACT_ACCOUNTSTATE where CONTACTID = 1")).toInt());
    EXPECT_EQ(wert(QStringLiteral("select LEGAL_FORM from BAS_COMPANY where ID = 1")).toString(), QString());
    EXPECT_EQ(wert(QStringLiteral("select NAME1 from BAS_COMPANY where ID = 1")).toString(), QStringLiteral("Probefirma"));
}

// A company at 3.0.1.2 holds its positions' second product number in 100 characters, as the
// program of that version made the column; its rows stay where they stand. The next step widens
// every kind's column to the product's 255, keeps the rows, and ends with a new company's catalogue.
TEST_F(Version3Test, FromThreeZeroOneTwoTheNextStepTakesTheProductsSecondNumberWholeIntoEveryPosition)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    auf3012();
    ASSERT_EQ(version(), QStringLiteral("3.0.1.2"));
    const char *tabellen[] = {"MOV_OFFERS_POSITIONS", "MOV_ORDERS_POSITIONS", "MOV_DELIVERIES_POSITIONS", "MOV_INVOICES_POSITIONS",
                              "MOV_CREDITS_POSITIONS", "MOV_PURCHASE_ORDERS_POSITIONS", "MOV_PRICE_INQUIRIES_POSITIONS"};
    const auto breite = [this](const char *tabelle) {
        return wert(QStringLiteral("select f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS rf join RDB$FIELDS f on "
                                   "f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = '%1' and "
                                   "rf.RDB$FIELD_NAME = 'PRODUCTNO_EXTERNAL'")
                        .arg(QLatin1String(tabelle)))
            .toInt();
    };
    int id = 0;
    for (const char *t : tabellen) {
        // The column as 3.0.1.2 made it: Firebird narrows none in place, so it is made anew.
        const QString tabelle = QLatin1String(t);
        for (const QString &s : {QStringLiteral("alter table %1 add PNR2_ALT varchar(100)"), QStringLiteral("alter table %1 drop PRODUCTNO_EXTERNAL"),
                                 QStringLiteral("alter table %1 alter PNR2_ALT to PRODUCTNO_EXTERNAL")})
            sql(s.arg(tabelle));
        ASSERT_EQ(breite(t), 100) << t;
        sql(QStringLiteral("insert into %1 (ID, PRODUCTNO_EXTERNAL) values (%2, 'N2-%2')").arg(tabelle).arg(++id));
    }
    ASSERT_NE(katalog(inst.databaseFile()), soll);

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    id = 0;
    const QString lang = QString(255, QLatin1Char('Z'));
    for (const char *t : tabellen) {
        const QString tabelle = QLatin1String(t);
        EXPECT_EQ(breite(t), 255) << t;
        ++id;
        EXPECT_EQ(wert(QStringLiteral("select PRODUCTNO_EXTERNAL from %1 where ID = %2").arg(tabelle).arg(id)).toString(),
                  QStringLiteral("N2-%1").arg(id))
            << t;
        sql(QStringLiteral("update %1 set PRODUCTNO_EXTERNAL = '%2' where ID = %3").arg(tabelle, lang).arg(id));
        EXPECT_EQ(wert(QStringLiteral("select PRODUCTNO_EXTERNAL from %1 where ID = %2").arg(tabelle).arg(id)).toString(), lang) << t;
    }
}

// From 3.0.1.4 the next step brings the procedure the payments page reads an account's payments and
// balances through, and the credit notes' payment-state index: each payment's balance is the sum of
// the account's amounts up to it in date order, and the open credit notes stay the same rows.
TEST_F(Version3Test, FromThreeZeroOneFourTheNextStepBringsThePaymentBalancesAndTheCreditNotesIndex)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    auf3014();
    ASSERT_EQ(version(), QStringLiteral("3.0.1.4"));
    ASSERT_NE(katalog(inst.databaseFile()), soll);
    for (const char *s : {"insert into BAS_BANKINGACCOUNTS (ID, LABEL) values (7, 'Bank')",
                          "insert into BAS_BANKINGACCOUNTS (ID, LABEL) values (8, 'Kasse')",
                          "insert into MOV_PAYMENTS (ID, BANKING_ACCOUNTID, PAYMENT_TYPE, PAYMENT_DATE, AMOUNT_LC) "
                          "values (901, 7, 1, '2026-12-30', 100)",
                          "insert into MOV_PAYMENTS (ID, BANKING_ACCOUNTID, PAYMENT_TYPE, PAYMENT_DATE, AMOUNT_LC) "
                          "values (902, 7, 2, '2026-12-28', 30)",
                          "insert into MOV_PAYMENTS (ID, BANKING_ACCOUNTID, PAYMENT_TYPE, PAYMENT_DATE, AMOUNT_LC) "
                          "values (903, 8, 1, '2026-12-29', 55)",
                          "insert into MOV_CREDITS (ID, CREDITNO, PAYMENT_STATE) values (1, 'GU-1', 10)",
                          "insert into MOV_CREDITS (ID, CREDITNO, PAYMENT_STATE) values (2, 'GU-2', 30)"})
        sql(QLatin1String(s));
    const auto offen = [this] { return wert(QStringLiteral("select list(ID, ',') from (select ID from UNPAID_CREDITS order by ID)")).toString(); };
    const QString gutschriften = offen();

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_EQ(wert(QStringLiteral("select list(ID || ':' || cast(SALDO as integer), ',') from PAYMENTS_WITH_BALANCE(7, null, null, 0)")).toString(),
              QStringLiteral("902:-30,901:70"));
    EXPECT_EQ(wert(QStringLiteral("select list(ID || ':' || cast(SALDO as integer), ',') from PAYMENTS_WITH_BALANCE(7, '2026-12-29', '2026-12-31', 500)")).toString(),
              QStringLiteral("901:600"));
    EXPECT_EQ(offen(), gutschriften);
    EXPECT_EQ(gutschriften, QStringLiteral("1"));
}

// From 3.0.1.6 the next step lets a dunning letter's open amount follow its invoice's payments,
// worked out once for the letters there, and works out again the chains in which one position
// passed parts on to two documents: there the second order counted its sibling's delivery.
TEST_F(Version3Test, FromThreeZeroOneSixTheNextStepKeepsWhatALetterStillAsksAndEachPartsOwnFigures)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    auf3016();
    ASSERT_EQ(version(), QStringLiteral("3.0.1.6"));
    ASSERT_NE(katalog(inst.databaseFile()), soll);
    for (const char *s : {"insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1) values (5001, 1, 'K-5001', 'Berg')",
                          "insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, CONTACTID, NAME1, TOTALGROSS_REDUCED_LC, CANCELLED) "
                          "values (801, 'RE-801', '2026-11-01', 5001, 'Berg', 119, 0)",
                          "insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, INVOICEID, CONTACTID, TOTALGROSS_LC, "
                          "TOTALGROSS_DEPOSIT_REDUCED_LC, TOTALGROSS_FC, TOTALGROSS_DEPOSIT_REDUCED_FC) "
                          "values (811, 'MA-811', '2026-12-15', 801, 5001, 124, 124, 124, 124)",
                          "insert into MOV_PAYMENTS (ID, PAYMENT_TYPE, PAYMENT_DATE, AMOUNT_LC) values (901, 1, '2026-12-20', 50)",
                          "insert into MOV_PAYMENT_POSITIONS (ID, PAYMENTID, INVOICEID, AMOUNT) values (951, 901, 801, 50)",
                          // An offer of 10, 4 and 6 of it ordered, the first order delivered.
                          "insert into MOV_OFFERS (ID, OFFERNO, OFFER_STATE) values (1, 'A-1', 0)",
                          "insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) "
                          "values (1, 11, 1, 0)",
                          "insert into MOV_OFFERS_POSITIONS (ID, OFFERID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) values (11, 1, 1, 0, 10, 10)",
                          "insert into MOV_ORDERS (ID, ORDERNO, ORDER_STATE) values (1, 'B-1', 0)",
                          "insert into MOV_ORDERS (ID, ORDERNO, ORDER_STATE) values (2, 'B-2', 0)",
                          "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) values (21, 1, 1, 0, 4, 4)",
                          "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) values (22, 2, 1, 0, 6, 6)",
                          "insert into MOV_DELIVERIES (ID, DELIVERYNO) values (3, 'L-3')",
                          "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) values (31, 3, 1, 0, 4, 4)",
                          "insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, SOURCE_INSTANCE_POSID, "
                          "TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID, TARGET_INSTANCE_POSID, PROCESSED_INPUTAMOUNT, PROCESSED_AMOUNT) values (1, 1, 0, 1, 11, 1, 1, 21, 4, 4)",
                          "insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, SOURCE_INSTANCE_POSID, "
                          "TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID, TARGET_INSTANCE_POSID, PROCESSED_INPUTAMOUNT, PROCESSED_AMOUNT) values (2, 1, 0, 1, 11, 1, 2, 22, 6, 6)",
                          "insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, SOURCE_INSTANCE_POSID, "
                          "TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID, TARGET_INSTANCE_POSID, PROCESSED_INPUTAMOUNT, PROCESSED_AMOUNT) values (3, 1, 1, 1, 21, 2, 3, 31, 4, 4)",
                          // What 3.0.1.6 left: the second order counted the first one's delivery.
                          "update MOV_PROCESS_INFO_ORDERS_POS set PROCESSABLE_AMOUNT_DELIVERIES = 2, PROCESS_STATE_DELIVERIES = 4 where POSITION_ID = 22"})
        sql(QLatin1String(s));
    const auto offen = [this] {
        return wert(QStringLiteral("select cast(TOTALGROSS_DEPOSIT_REDUCED_LC as numeric(18,2)) || '/' || cast(TOTALGROSS_DEPOSIT_REDUCED_FC as numeric(18,2)) "
                           "from MOV_DUNNINGS where ID = 811")).toString();
    };
    // 3.0.1.6 had no trigger for it: the letter still asks the day's amount.
    ASSERT_EQ(offen(), QStringLiteral("124.00/124.00"));

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_EQ(offen(), QStringLiteral("74.00/74.00"));
    EXPECT_EQ(wert(QStringLiteral("select cast(PROCESSABLE_AMOUNT_DELIVERIES as numeric(18,2)) || '/' || PROCESS_STATE_DELIVERIES from MOV_PROCESS_INFO_ORDERS_POS "
                                  "where POSITION_ID = 22")).toString(),
              QStringLiteral("6.00/3"));
    // A payment line booked afterwards moves the letter by the trigger the step brought.
    sql(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENTID, INVOICEID, AMOUNT) values (952, 901, 801, 24)"));
    EXPECT_EQ(offen(), QStringLiteral("50.00/50.00"));
}

// A company at 3.0.1.8 kept a free customer's payment lines under no contact, so his paid invoice
// stood as owed, and may have had no default country. The next step brings the account's view and
// balances that put the lines beside his documents, counts the balances anew and makes the firm's
// country the default.
TEST_F(Version3Test, FromThreeZeroOneEightTheNextStepPutsAFreeCustomersPaymentsInHisAccount)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    for (const char *s : {"insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, CONTACTID, NAME1, TOTALGROSS_REDUCED_LC, CANCELLED, PAYMENT_STATE) "
                          "values (1, 'RE-1', '2016-06-01', 0, 'Laufkunde Kranz', 59.5, 0, 30)",
                          "insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, CONTACTID, AMOUNT, AMOUNT_TYPE, PAYMENT_DATE) "
                          "values (1, 1, 0, 20, 6, '2016-06-02')",
                          "insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, CONTACTID, AMOUNT, AMOUNT_TYPE, PAYMENT_DATE) "
                          "values (2, 1, null, 39.5, 7, '2016-06-03')"})
        sql(QLatin1String(s));
    auf3018();
    ASSERT_EQ(version(), QStringLiteral("3.0.1.8"));
    ASSERT_NE(katalog(inst.databaseFile()), soll);
    sql(QStringLiteral("update or insert into BAS_COMPANY (ID, COUNTRY) values (1, 'DE') matching (ID)"));
    sql(QStringLiteral("update SUP_COUNTRIES set DEFAULT_COUNTRY = 0"));
    const auto stand = [this] {
        return wert(QStringLiteral("select cast(sum(AMOUNT) as numeric(18,2)) || '/' || count(*) from VIE_CONTACT_ACCOUNTSTATE where NAME1 = 'Laufkunde Kranz'"))
            .toString();
    };
    EXPECT_EQ(stand(), QStringLiteral("-59.50/1")) << "3.0.1.8 showed the invoice alone, as owed";

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_EQ(stand(), QStringLiteral("0.00/3"));
    EXPECT_EQ(zeilen(testsupport::gehalteneKontostaende()), zeilen(testsupport::neuGezaehlteKontostaende()));
    EXPECT_EQ(wert(QStringLiteral("select list(ALPHA_2) from SUP_COUNTRIES where DEFAULT_COUNTRY = -1")).toString(), QStringLiteral("DE"));
    // A payment line written afterwards counts at once.
    sql(QStringLiteral("delete from MOV_PAYMENT_POSITIONS where ID = 2"));
    EXPECT_EQ(stand(), QStringLiteral("-39.50/2"));
    EXPECT_EQ(zeilen(testsupport::gehalteneKontostaende()), zeilen(testsupport::neuGezaehlteKontostaende()));
}

// A company at 3.0.1.8 counted only a position's own branch: an invoice made from an order beside
// its delivery notes still had the order's 25 open to deliver. The next step brings the figures that
// count what the order passed on along the other branch and works the chain out again.
TEST_F(Version3Test, FromThreeZeroOneEightTheNextStepLeavesNothingToDeliverOfAnInvoiceBesideItsDeliveryNote)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    auf3018();
    ASSERT_EQ(version(), QStringLiteral("3.0.1.8"));
    for (const char *s : {"insert into MOV_ORDERS (ID, ORDERNO) values (1, 'AU-1')",
                          "insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) "
                          "values (1, 21, 1, 1)",
                          "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) values (21, 1, 1, 0, 25, 25)",
                          "insert into MOV_DELIVERIES (ID, DELIVERYNO) values (3, 'LS-3')",
                          "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) "
                          "values (31, 3, 1, 0, 25, 25)",
                          "insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, SOURCE_INSTANCE_POSID, "
                          "TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID, TARGET_INSTANCE_POSID, PROCESSED_INPUTAMOUNT, PROCESSED_AMOUNT) values (1, 1, 1, 1, 21, 2, 3, 31, 25, 25)",
                          "insert into MOV_INVOICES (ID, INVOICENO) values (4, 'RE-4')",
                          "insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) values (41, 4, 1, 0, 25, 25)",
                          "insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, SOURCE_INSTANCE_POSID, "
                          "TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID, TARGET_INSTANCE_POSID, PROCESSED_INPUTAMOUNT, PROCESSED_AMOUNT) values (2, 1, 1, 1, 21, 3, 4, 41, 25, 25)"})
        sql(QLatin1String(s));
    const auto zuLiefern = [this] {
        return wert(QStringLiteral("select PROCESSABLE_AMOUNT_DELIVERIES from MOV_PROCESS_INFO_INVOICES_POS where POSITION_ID = 41")).toDouble();
    };
    ASSERT_DOUBLE_EQ(zuLiefern(), 25) << "3.0.1.8 offered the delivered 25 again";

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_DOUBLE_EQ(zuLiefern(), 0);
}

// A company at 3.0.1.9 measured a free-text line of quantity 0 against its 0: a quote never
// converted read "teilweise" (4) in every kind. The next step brings the figures that count such a
// line as one and works its lines out again. The text line's own row shows it: the head no longer
// counts text lines beside lines that carry something, and reads "offen" before and after.
TEST_F(Version3Test, FromThreeZeroOneNineTheNextStepLeavesAQuoteWithATextLineOfNoughtOpen)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    auf3019();
    ASSERT_EQ(version(), QStringLiteral("3.0.1.9"));
    ASSERT_NE(katalog(inst.databaseFile()), soll);
    sql(QStringLiteral("insert into MOV_OFFERS (ID, OFFERNO) values (1, 'AN-1')"));
    // A product line and a text line, each beginning its own chain as the editor makes them.
    for (const auto &[pos, typ, menge] : {std::tuple{11, 0, 2}, std::tuple{12, 2, 0}}) {
        sql(QStringLiteral("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) "
                           "values (%1, %1, 1, 0)")
                .arg(pos));
        sql(QStringLiteral("insert into MOV_OFFERS_POSITIONS (ID, OFFERID, POSID, POSTYPE, AMOUNT, INPUTAMOUNT, INSTANCECHAIN_ID) "
                           "values (%1, 1, %1, %2, %3, %3, %1)")
                .arg(pos)
                .arg(typ)
                .arg(menge));
    }
    const auto zuRechnen = [this] {
        return wert(QStringLiteral("select PROCESS_STATE_INVOICES from MOV_PROCESS_INFO_OFFERS_POS where POSITION_ID = 12")).toInt();
    };
    const auto kopf = [this] {
        return wert(QStringLiteral("select PROCESS_STATE_INVOICES from MOV_PROCESS_INFO_OFFERS where INSTANCE_ID = 1")).toInt();
    };
    ASSERT_EQ(zuRechnen(), 2) << "3.0.1.9 read the text line as invoiced";

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_EQ(zuRechnen(), 3);
    EXPECT_EQ(kopf(), 3);
}

// A company at 3.0.2.0 gave every new letterhead 0 mm heights nobody typed, which the print takes as
// a head of no height, and kept the bank accounts of contacts deleted before. The next step makes
// those heights none and removes those accounts, but keeps one a payment names; it brings the
// account statement of the payments page.
TEST_F(Version3Test, FromThreeZeroTwoZeroTheNextStepClearsUntypedLetterheadHeightsAndDeletedContactsAccountsAndBringsTheStatement)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    auf3020();
    ASSERT_EQ(version(), QStringLiteral("3.0.2.0"));
    ASSERT_NE(katalog(inst.databaseFile()), soll);
    for (const char *s : {"insert into BAS_REPORTING_LAYOUTS (ID) values (901)",
                          "insert into BAS_REPORTING_LAYOUTS (ID, TEMPLATE_HEADER_HEIGHT) values (902, 25)",
                          "insert into BAS_BANKINGACCOUNTS (ID, LABEL, KIND, CONTACTID) values (7, 'Weg', 2, 4711)",
                          "insert into BAS_BANKINGACCOUNTS (ID, LABEL, KIND, CONTACTID) values (8, 'Gezahlt', 2, 4712)",
                          "insert into BAS_BANKINGACCOUNTS (ID, LABEL, KIND, CONTACTID) values (9, 'Firma', 1, 0)",
                          "insert into MOV_PAYMENTS (ID, BANKING_ACCOUNTID, PAYMENT_TYPE, PAYMENT_DATE, AMOUNT_LC) values (1, 8, 1, '2016-03-01', 1)",
                          // A company made with the shipped lists, its generators below its rows.
                          "insert into BAS_REPORTING_LISTS (ID, KIND, STATISTIC_TYPE, STATISTIC_SUBTYPE, IS_SYSTEM, LIST_NAME, LIST_GROUPID) "
                          "values (30, 11, 5, 0, -1, 'Produktdatenblatt', 30)"})
        sql(QLatin1String(s));
    const auto hoehen = [this](int id) {
        return wert(QStringLiteral("select cast(coalesce(TEMPLATE_TITLE_HEIGHT, -1) as integer) || '/' || cast(coalesce(TEMPLATE_HEADER_HEIGHT, -1) as integer) || '/' || "
                                   "cast(coalesce(TEMPLATE_FOOTER_HEIGHT, -1) as integer) || '/' || cast(coalesce(TEMPLATE_GROUPHEADER_HEIGHT, -1) as integer) || '/' || "
                                   "cast(coalesce(TEMPLATE_GROUPFOOTER_HEIGHT, -1) as integer) from BAS_REPORTING_LAYOUTS where ID = %1")
                        .arg(id))
            .toString();
    };
    ASSERT_EQ(hoehen(901), QStringLiteral("0/0/0/0/0")) << "3.0.2.0 stored 0 mm unasked";

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_EQ(hoehen(901), QStringLiteral("-1/-1/-1/-1/-1"));
    EXPECT_EQ(hoehen(902), QStringLiteral("-1/25/-1/-1/-1")) << "a typed height stays";
    sql(QStringLiteral("insert into BAS_REPORTING_LAYOUTS (ID) values (903)"));
    EXPECT_EQ(hoehen(903), QStringLiteral("-1/-1/-1/-1/-1"));
    EXPECT_EQ(wert(QStringLiteral("select list(ID, ',') from (select ID from BAS_BANKINGACCOUNTS where ID in (7, 8, 9) order by ID)")).toString(),
              QStringLiteral("8,9"));
    // The payments page's account statement is there to print, under a key above the company's lists.
    EXPECT_EQ(wert(QStringLiteral("select ID || ' ' || LIST_GROUPID || ' ' || LIST_NAME || ' ' || FILENAME from BAS_REPORTING_LISTS "
                                  "where IS_SYSTEM = -1 and STATISTIC_TYPE = 15 and STATISTIC_SUBTYPE = 4"))
                  .toString(),
              QStringLiteral("31 31 Kontoauszug Kontoauszug_31_31_1_1.fkrf"));
}

// A company at 3.0.2.2 labelled the conversion's documents "vom 4.1.2027" and the rounding kind against
// its values, and had no reason for a service under the reverse charge; the next step brings the
// labels' views, the setting's label and the reason once, and empties the import's staging tables.
TEST_F(Version3Test, FromThreeZeroTwoTwoTheNextStepDatesTheConversionsLabelsAndAddsTheReverseCharge)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    auf3022();
    ASSERT_EQ(version(), QStringLiteral("3.0.2.2"));
    ASSERT_NE(katalog(inst.databaseFile()), soll) << "the labels' views of 3.0.2.2";
    sql(QStringLiteral("update or insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE) values (510, "
                       "'Rundungsart (0=Vorgang, 1=Pos. N/B, 2=Pos. Preisart)', '0') matching (ID)"));
    sql(QStringLiteral("delete from SUP_VAT_EXEMPTION_REASONS where LABEL_L01 starting with 'Steuerschuldnerschaft'"));
    // A staged row an earlier import committed, with its IBAN.
    sql(QStringLiteral("insert into SYS_IMPORT_CONTACTS (ID, CONTACTNO, BANKING_IBAN) values (1, 'K-1', 'DE02120300000000202051')"));

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_EQ(wert(QStringLiteral("select SETTING_LABEL from SYS_SETTINGS_GLOBAL where ID = 510")).toString(),
              QStringLiteral("Rundungsart (0=Pos. Preisart, 1=Pos. N/B, 2=Vorgang)"));
    EXPECT_EQ(wert(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = 510")).toString(), QStringLiteral("0"))
        << "the value stays: only its label was the wrong way round";
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_VAT_EXEMPTION_REASONS where LABEL_L01 = "
                                  "'Steuerschuldnerschaft des Leistungsempfängers'")).toInt(),
              1);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SYS_IMPORT_CONTACTS")).toInt(), 0) << "no staged IBAN left";
}

// A company at 3.0.2.3 sorted its lists by indexes without the key, so rows of equal values came in
// any order from one reading to the next, and an appointment kept the number of a contact deleted
// since; the next step brings the indexes of a new database and drops the dead link, the entry stays.
// A company at 3.0.2.4 printed the shipped credit-note text block's closing sentence on settling
// the amount beside the default payment condition's same sentence; the next step leaves the
// greeting alone where the block is as shipped, and a closing text the firm wrote stays.
TEST_F(Version3Test, FromThreeZeroTwoFourTheNextStepLeavesTheCreditNotesClosingTextToItsPaymentCondition)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    const auto schluss = [this](const char *spalte) {
        return QString::fromUtf8(
            wert(QStringLiteral("select %1 from SUP_TEXT_TEMPLATES where ID = 6").arg(QLatin1String(spalte))).toByteArray());
    };
    // The block as a new company gets it from the shipped rows.
    QFile grunddaten(QStringLiteral(":/db/base/120_text_templates.sql"));
    ASSERT_TRUE(grunddaten.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch zeile =
        QRegularExpression(QStringLiteral("INSERT INTO SUP_TEXT_TEMPLATES [^\\n]*\\n  VALUES \\(6, [^\\n]*\\);")).match(QString::fromUtf8(grunddaten.readAll()));
    ASSERT_TRUE(zeile.hasMatch());
    sql(zeile.captured(0).chopped(1));
    auf3024();
    ASSERT_EQ(version(), QStringLiteral("3.0.2.4"));
    ASSERT_TRUE(schluss("LEADOUT_TEXT_L01").contains(QStringLiteral("Der Betrag wird mit Ihrer nächsten Rechnung verrechnet."))) ;
    ASSERT_TRUE(schluss("LEADOUT_TEXT_L02").contains(QStringLiteral("set off against your next invoice")));
    sql(QStringLiteral("update SUP_TEXT_TEMPLATES set LEADOUT_TEXT_L02 = 'Our own words' where ID = 6"));

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_FALSE(schluss("LEADOUT_TEXT_L01").contains(QStringLiteral("verrechnet")));
    EXPECT_TRUE(schluss("LEADOUT_TEXT_L01").contains(QStringLiteral("Mit freundlichen Grüßen")));
    EXPECT_EQ(schluss("LEADOUT_TEXT_L02"), QStringLiteral("Our own words"));
}

// A company at 3.0.2.5 had no places unless it came from the demo, so its postcode search found
// nothing, and its order intake was summed from every order position on each look; the next step
// brings the shipped places and the order intake kept per month and contact, summed from the orders
// the company has, and the schema of a new database.
TEST_F(Version3Test, FromThreeZeroTwoFiveTheNextStepBringsThePlacesAndTheKeptOrderIntake)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    auf3025();
    ASSERT_EQ(version(), QStringLiteral("3.0.2.5"));
    ASSERT_EQ(wert(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'MOV_ORDER_INFLOW_CONTACTS'")).toInt(), 0);
    sql(QStringLiteral("delete from SYS_POSTALCODES"));
    for (const char *s : {"insert into MOV_ORDERS (ID, ORDER_DATE, CONTACTID, NAME1, ORDER_STATE) values (801, '2026-11-05', 7, 'Lindner', 0)",
                          "insert into MOV_ORDERS (ID, ORDER_DATE, CONTACTID, NAME1, ORDER_STATE) values (802, '2026-11-20', 7, 'Lindner', 0)",
                          "insert into MOV_ORDERS (ID, ORDER_DATE, CONTACTID, NAME1, ORDER_STATE) values (803, '2026-12-01', 8, 'Huber', 5)",
                          "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, POSTYPE, TOTALNET_REDUCED_LC) values (811, 801, 0, 100.004)",
                          "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, POSTYPE, TOTALNET_REDUCED_LC) values (812, 801, 0, 20.5)",
                          "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, POSTYPE, TOTALNET_REDUCED_LC) values (813, 802, 0, 7)",
                          "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, POSTYPE, TOTALNET_REDUCED_LC) values (814, 803, 0, 999)"})
        sql(QString::fromLatin1(s));

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_EQ(wert(QStringLiteral("select CITY from SYS_POSTALCODES where COUNTRY = 'DE' and ZIPCODE = '80331'")).toString(),
              QStringLiteral("München"));
    // The kept figures: November's of the one contact, the cancelled order not at all, as the view sums them.
    EXPECT_EQ(wert(QStringLiteral("select cast(sum(INFLOW) as numeric(18,2)) || '/' || sum(ORDERS) || '/' || sum(POSITIONS) "
                                  "from MOV_ORDER_INFLOW_CONTACTS where CONTACTID = 7 and MONTH_START = '2026-11-01'")).toString(),
              QStringLiteral("127.50/2/3"));
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_ORDER_INFLOW_CONTACTS where CONTACTID = 8")).toInt(), 0);
    // A further order position counts at once, through the triggers the step brought.
    sql(QStringLiteral("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, POSTYPE, TOTALNET_REDUCED_LC) values (815, 802, 0, 2.5)"));
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select sum(INFLOW) from MOV_ORDER_INFLOW_CONTACTS where CONTACTID = 7")).toDouble(), 130.0);
}

// A company at 3.0.2.6 read its customer account's rows without a key of their own (an invoice and
// a payment line may share an ID); the next step brings the key the page sorts equal values by.
// At 3.0.2.7 a text line counted in a document's state as a line with nothing passed on: an offer
// taken whole into an order read "teilweise" once a text line was added. The next step counts it
// anew from the lines that have something to pass on.
TEST_F(Version3Test, FromThreeZeroTwoSevenTheNextStepLeavesTextLinesOutOfTheStates)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    auf3027();
    ASSERT_EQ(version(), QStringLiteral("3.0.2.7"));
    for (const QString &z : {QStringLiteral("insert into MOV_OFFERS (ID, OFFERNO) values (951, 'A-951')"),
                             QStringLiteral("insert into MOV_ORDERS (ID, ORDERNO) values (951, 'B-951')"),
                             QStringLiteral("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, "
                                            "STARTING_INSTANCE_TYPE) values (951, 1951, 951, 0)"),
                             QStringLiteral("insert into MOV_OFFERS_POSITIONS (ID, OFFERID, OFFERNO, POSTYPE, AMOUNT, INPUTAMOUNT, "
                                            "INSTANCECHAIN_ID) values (1951, 951, 'A-951', 0, 10, 10, 951)"),
                             QStringLiteral("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, ORDERNO, POSTYPE, INPUTAMOUNT, AMOUNT, "
                                            "INSTANCECHAIN_ID) values (2951, 951, 'B-951', 0, 10, 10, 951)"),
                             QStringLiteral("insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, "
                                            "SOURCE_INSTANCE_ID, SOURCE_INSTANCE_POSID, TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID, "
                                            "TARGET_INSTANCE_POSID, PROCESSED_INPUTAMOUNT, PROCESSED_AMOUNT) "
                                            "values (951, 951, 0, 951, 1951, 1, 951, 2951, 10, 10)"),
                             QStringLiteral("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, "
                                            "STARTING_INSTANCE_TYPE) values (952, 1952, 951, 0)"),
                             QStringLiteral("insert into MOV_OFFERS_POSITIONS (ID, OFFERID, OFFERNO, POSTYPE, INSTANCECHAIN_ID) "
                                            "values (1952, 951, 'A-951', 2, 952)")})
        sql(z);
    const QString angebot = QStringLiteral("select PROCESS_STATE_ORDERS from MOV_PROCESS_INFO_OFFERS where INSTANCE_ID = 951");
    ASSERT_EQ(wert(angebot).toInt(), 4) << "the text line counted as nothing passed on";

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_EQ(wert(angebot).toInt(), 2);
    EXPECT_EQ(zeilen(testsupport::gehalteneProzessZahlen()), zeilen(testsupport::neuGezaehlteProzessZahlen()));
}

TEST_F(Version3Test, FromThreeZeroTwoSixTheNextStepGivesTheAccountRowsAKey)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    auf3026();
    ASSERT_EQ(version(), QStringLiteral("3.0.2.6"));
    const QString schluessel = QStringLiteral("select count(*) from RDB$PROCEDURE_PARAMETERS where RDB$PARAMETER_NAME = 'ROW_KEY' "
                                              "and RDB$PROCEDURE_NAME in ('SP_CONTACT_BALANCE_ROWS', 'SP_CONTACT_BALANCE_ALL_ROWS')");
    ASSERT_EQ(wert(schluessel).toInt(), 0);

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_EQ(wert(schluessel).toInt(), 2);
}

TEST_F(Version3Test, FromThreeZeroTwoThreeTheNextStepSortsByTheKeyAndKeepsTheEntryOfADeletedContact)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    auf3023();
    ASSERT_EQ(version(), QStringLiteral("3.0.2.3"));
    ASSERT_NE(katalog(inst.databaseFile()), soll) << "the sort indexes of 3.0.2.3";
    sql(QStringLiteral("insert into MOV_CALENDAR_ENTRIES (ID, CAPTION, CONTACTID, CONTACTTYPE) values (7001, 'Aufmaß', 424242, 1)"));

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_EQ(wert(QStringLiteral("select CAPTION || '/' || CONTACTID from MOV_CALENDAR_ENTRIES where ID = 7001")).toString(),
              QStringLiteral("Aufmaß/0"));
    EXPECT_EQ(wert(QStringLiteral("select count(*) from RDB$INDEX_SEGMENTS where RDB$INDEX_NAME = 'IX_MOV_INVOICES_NAME1' "
                                  "and RDB$FIELD_NAME = 'ID' and RDB$FIELD_POSITION = 1")).toInt(),
              1);
}

// A company at 3.0.2.1 kept the bank accounts deleted on a contact's bank page, only marked, with
// their IBAN; the next step removes them unless a payment or a mandate names one, and renames the
// dictionary's amount without VAT of rate 0 where it still reads as a tax amount.
TEST_F(Version3Test, FromThreeZeroTwoOneTheNextStepRemovesMarkedBankAccountsAndRenamesTheAmountWithoutVat)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    auf3021();
    ASSERT_EQ(version(), QStringLiteral("3.0.2.1"));
    for (const char *s : {"insert into BAS_BANKINGACCOUNTS (ID, LABEL, KIND, CONTACTID, DELETED, BANKING_IBAN) values (7, 'Weg', 2, 1, -1, 'DE02120300000000202051')",
                          "insert into BAS_BANKINGACCOUNTS (ID, LABEL, KIND, CONTACTID, DELETED) values (8, 'Gezahlt', 2, 1, -1)",
                          "insert into BAS_BANKINGACCOUNTS (ID, LABEL, KIND, CONTACTID, DELETED) values (9, 'Mandat', 2, 1, -1)",
                          "insert into BAS_BANKINGACCOUNTS (ID, LABEL, KIND, CONTACTID, DELETED) values (10, 'Steht', 2, 1, 0)",
                          "insert into BAS_BANKINGACCOUNTS (ID, LABEL, KIND, CONTACTID, DELETED) values (11, 'Firma', 1, 0, -1)",
                          "insert into MOV_PAYMENTS (ID, BANKING_ACCOUNTID, PAYMENT_TYPE, PAYMENT_DATE, AMOUNT_LC) values (1, 8, 1, '2016-03-01', 1)",
                          "insert into BAS_CONTACT_BANKING_MANDATES (ID, MANDATE_REFERENCE, BANKING_ACCOUNTID) values (1, 'M-1', 9)",
                          "update RB_FIELD set FIELD_ALIAS = 'Steuerbetrag MwSt-Satz 0 in Basiswährung' where FIELD_NAME = 'VAT0_AMOUNT_NET_LC'",
                          "update RB_FIELD set FIELD_ALIAS = 'Eigener Name' where FIELD_NAME = 'VAT0_AMOUNT_NET_FC' and TABLE_NAME = 'MOV_INVOICES'"})
        sql(QString::fromUtf8(s));

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_EQ(wert(QStringLiteral("select list(ID, ',') from (select ID from BAS_BANKINGACCOUNTS where ID between 7 and 11 order by ID)")).toString(),
              QStringLiteral("8,9,10,11"));
    EXPECT_EQ(wert(QStringLiteral("select count(*) from RB_FIELD where FIELD_NAME = 'VAT0_AMOUNT_NET_LC' and FIELD_ALIAS <> "
                                  "'Steuerfreier Betrag MwSt-Satz 0 in Basiswährung'"))
                  .toInt(),
              0);
    EXPECT_EQ(wert(QStringLiteral("select FIELD_ALIAS from RB_FIELD where FIELD_NAME = 'VAT0_AMOUNT_NET_FC' and TABLE_NAME = 'MOV_INVOICES'")).toString(),
              QStringLiteral("Eigener Name")) << "a name the firm gave stays";
}

// A company at 3.0.1.8 kept the payments' sums without knowing which payments are off the cent. The
// next step brings the count of those (OFF_CENT) with its trigger and counts the payments there once,
// so the payments page takes the balance before a period from the kept sums only where they are exact.
TEST_F(Version3Test, FromThreeZeroOneEightTheNextStepCountsThePaymentsOffTheCent)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    auf3018();
    ASSERT_EQ(version(), QStringLiteral("3.0.1.8"));
    ASSERT_NE(katalog(inst.databaseFile()), soll);
    for (const char *s : {"insert into BAS_BANKINGACCOUNTS (ID, LABEL) values (7, 'Bank')",
                          "insert into MOV_PAYMENTS (ID, BANKING_ACCOUNTID, PAYMENT_TYPE, PAYMENT_DATE, AMOUNT_LC) values (1, 7, 1, '2016-03-01', 12.5)",
                          "insert into MOV_PAYMENTS (ID, BANKING_ACCOUNTID, PAYMENT_TYPE, PAYMENT_DATE, AMOUNT_LC) values (2, 7, 1, '2016-03-02', 1.00166)",
                          "insert into MOV_PAYMENTS (ID, BANKING_ACCOUNTID, PAYMENT_TYPE, PAYMENT_DATE, AMOUNT_LC) values (3, 7, 2, '2016-03-03', 12.3449)"})
        sql(QLatin1String(s));
    const auto gehalten = [this] {
        return wert(QStringLiteral("select list(PAYMENT_TYPE || ':' || ENTRIES || '/' || OFF_CENT, ',') from (select PAYMENT_TYPE, "
                                   "sum(ENTRIES) ENTRIES, sum(OFF_CENT) OFF_CENT from MOV_PAYMENT_ACCOUNT_SUMS where BANKING_ACCOUNTID = 7 "
                                   "group by PAYMENT_TYPE order by PAYMENT_TYPE)"))
            .toString();
    };

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_EQ(gehalten(), QStringLiteral("1:2/1,2:1/1"));
    // A payment written afterwards counts at once.
    sql(QStringLiteral("update MOV_PAYMENTS set AMOUNT_LC = 1.5 where ID = 2"));
    EXPECT_EQ(gehalten(), QStringLiteral("1:2/0,2:1/1"));
}

// A company at 3.0.1.7 took a credit note's share of the gross profit off the invoice's own date.
// The next step brings the view that takes it off on the credit note's date, as the turnover does.
TEST_F(Version3Test, FromThreeZeroOneSevenTheNextStepTakesACreditNotesGrossProfitOffOnItsOwnDate)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    auf3017();
    ASSERT_EQ(version(), QStringLiteral("3.0.1.7"));
    ASSERT_NE(katalog(inst.databaseFile()), soll);
    // An invoice of two pieces at 15 profit each in November, one of them credited in December.
    for (const char *s : {"insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, INVOICE_STATE) values (1, 'RE-1', '2026-11-02', 0)",
                          "insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) "
                          "values (1, 11, 1, 3)",
                          "insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT, PRICENET_REDUCED_LC, "
                          "TOTALNET_REDUCED_LC, PURCHASEPRICE_LC) values (11, 1, 1, 0, 2, 2, 25, 50, 10)",
                          "insert into MOV_CREDITS (ID, CREDITNO, CREDIT_DATE) values (1, 'GU-1', '2026-12-03')",
                          "insert into MOV_CREDITS_POSITIONS (ID, CREDITID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT, PRICENET_REDUCED_LC, "
                          "TOTALNET_REDUCED_LC, PURCHASEPRICE_LC) values (41, 1, 1, 0, 1, 1, 25, 25, 10)",
                          "insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, SOURCE_INSTANCE_POSID, "
                          "TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID, TARGET_INSTANCE_POSID, PROCESSED_INPUTAMOUNT, PROCESSED_AMOUNT) values (1, 1, 3, 1, 11, 4, 1, 41, 1, 1)"})
        sql(QLatin1String(s));
    const auto monate = [this] {
        return wert(QStringLiteral("select list(M, ' ') from (select extract(month from INVOICE_DATE) || ':' || "
                                   "cast(sum(POSITION_TOTALGROSS_PROFIT_LC) as numeric(18,2)) as M from VIE_GROSSPROFIT "
                                   "group by extract(month from INVOICE_DATE) order by 1)")).toString();
    };
    EXPECT_EQ(monate(), QStringLiteral("11:15.00")) << "3.0.1.7 took the credited piece off November";

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_EQ(monate(), QStringLiteral("11:30.00 12:-15.00"));
}

// From 3.0.1.5 the next step brings the payments' sums kept per account, filled from the payments
// there, Switzerland's VAT rates, and the contact balances with only an invoice's last dunning
// letter counting its interest.
TEST_F(Version3Test, FromThreeZeroOneFiveTheNextStepKeepsThePaymentSumsTheSwissRatesAndTheLastLettersInterest)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    auf3015();
    ASSERT_EQ(version(), QStringLiteral("3.0.1.5"));
    ASSERT_NE(katalog(inst.databaseFile()), soll);
    // The shape of 3.0.1.5 as it shipped: without Switzerland's rates, the account counting every
    // letter's interest.
    sql(QStringLiteral("delete from SUP_VATCODES where COUNTRYID = '3'"));
    for (const char *s : {"insert into BAS_BANKINGACCOUNTS (ID, LABEL) values (7, 'Bank')",
                          "insert into MOV_PAYMENTS (ID, BANKING_ACCOUNTID, PAYMENT_TYPE, PAYMENT_DATE, AMOUNT_LC, UNASSIGNED_AMOUNT) "
                          "values (901, 7, 1, '2026-12-30', 100, 40)",
                          "insert into MOV_PAYMENTS (ID, BANKING_ACCOUNTID, PAYMENT_TYPE, PAYMENT_DATE, AMOUNT_LC, UNASSIGNED_AMOUNT) "
                          "values (902, 7, 1, '2026-12-31', 25.5, 0)",
                          "insert into MOV_PAYMENTS (ID, BANKING_ACCOUNTID, PAYMENT_TYPE, PAYMENT_DATE, AMOUNT_LC, UNASSIGNED_AMOUNT) "
                          "values (903, 7, 2, '2026-12-28', 30, 0)",
                          "insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1) values (5001, 1, 'K-5001', 'Berg')",
                          "insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, CONTACTID, NAME1, TOTALGROSS_REDUCED_LC, CANCELLED) "
                          "values (801, 'RE-801', '2026-11-01', 5001, 'Berg', 790, 0)",
                          "insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, INVOICEID, CONTACTID, DUNNING_FEE_LC, DEFAULT_INTEREST_AMOUNT_LC) "
                          "values (811, 'MA-811', '2026-12-15', 801, 5001, 5, 3.5)",
                          "insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, INVOICEID, CONTACTID, DUNNING_FEE_LC, DEFAULT_INTEREST_AMOUNT_LC) "
                          "values (812, 'MA-812', '2027-01-03', 801, 5001, 10, 6.43)"})
        sql(QLatin1String(s));
    const auto gehalten = [this] {
        return wert(QStringLiteral("select sum(AMOUNT) from MOV_CONTACT_BALANCES where CONTACTID = 5001")).toDouble();
    };
    // What 3.0.1.5's trigger kept beside: the first letter's interest too.
    sql(QStringLiteral("insert into MOV_CONTACT_BALANCES (KIND, CONTACTID, AMOUNT, PAID, ENTRIES) values (0, 5001, -3.5, 0, 0)"));
    ASSERT_NEAR(gehalten(), -790 - 5 - 3.5 - 10 - 6.43, 0.005);

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_EQ(wert(QStringLiteral("select list(PAYMENT_TYPE || ':' || cast(AMOUNT as numeric(18,2)) || '/' || cast(UNASSIGNED as numeric(18,2)) "
                                  "|| '/' || ENTRIES, ',') from (select PAYMENT_TYPE, sum(AMOUNT) AMOUNT, sum(UNASSIGNED) UNASSIGNED, "
                                  "sum(ENTRIES) ENTRIES from MOV_PAYMENT_ACCOUNT_SUMS where BANKING_ACCOUNTID = 7 group by 1 order by 1)"))
                  .toString(),
              QStringLiteral("1:125.50/40.00/2,2:30.00/0.00/1"));
    EXPECT_EQ(wert(QStringLiteral("select VAT1_PERCENT || '/' || VAT2_PERCENT || '/' || VAT3_PERCENT from SUP_VATCODES where COUNTRYID = '3'"))
                  .toString(),
              QStringLiteral("8.10/2.60/3.80"));
    EXPECT_NEAR(gehalten(), -790 - 5 - 10 - 6.43, 0.005);
    EXPECT_NEAR(wert(QStringLiteral("select sum(AMOUNT) from VIE_CONTACT_ACCOUNTSTATE where CONTACTID = 5001")).toDouble(), gehalten(), 0.005);
    // A payment booked afterwards counts in by the trigger the step brought.
    sql(QStringLiteral("insert into MOV_PAYMENTS (ID, BANKING_ACCOUNTID, PAYMENT_TYPE, PAYMENT_DATE, AMOUNT_LC, UNASSIGNED_AMOUNT) "
                       "values (904, 7, 2, '2027-01-02', 4.5, 0)"));
    EXPECT_EQ(wert(QStringLiteral("select sum(AMOUNT) from MOV_PAYMENT_ACCOUNT_SUMS where BANKING_ACCOUNTID = 7 and PAYMENT_TYPE = 2")).toDouble(), 34.5);
}

// From 3.0.1.3 the next step takes a payment's voucher number as wide as the document number it
// copies and its payee as wide as the document's two name lines it joins: a row written before
// keeps its values, and a number of 100 and a payee of 301 characters are stored whole.
TEST_F(Version3Test, FromThreeZeroOneThreeTheNextStepKeepsAPaymentsWholeVoucherNumberAndPayee)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    auf3013();
    ASSERT_EQ(version(), QStringLiteral("3.0.1.3"));
    const auto breite = [this](const char *spalte) {
        return wert(QStringLiteral("select f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS rf join RDB$FIELDS f on "
                                   "f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = 'MOV_PAYMENTS' and "
                                   "rf.RDB$FIELD_NAME = '%1'")
                        .arg(QLatin1String(spalte)))
            .toInt();
    };
    // The columns as 3.0.1.3 made them: Firebird narrows none in place, so each is made anew.
    for (const auto &[spalte, alt] : {std::pair{"DOCUMENTNO", 50}, std::pair{"RECIPIENT_CONTRACTEE", 150}}) {
        for (const QString &s : {QStringLiteral("alter table MOV_PAYMENTS add SPALTE_ALT varchar(%1)").arg(alt),
                                 QStringLiteral("alter table MOV_PAYMENTS drop %1").arg(QLatin1String(spalte)),
                                 QStringLiteral("alter table MOV_PAYMENTS alter SPALTE_ALT to %1").arg(QLatin1String(spalte))})
            sql(s);
        ASSERT_EQ(breite(spalte), alt) << spalte;
    }
    sql(QStringLiteral("insert into MOV_PAYMENTS (ID, DOCUMENTNO, RECIPIENT_CONTRACTEE) values (900, 'RE-40001', 'Anna Muster')"));
    ASSERT_NE(katalog(inst.databaseFile()), soll);

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_EQ(breite("DOCUMENTNO"), 100);
    EXPECT_EQ(breite("RECIPIENT_CONTRACTEE"), 301);
    EXPECT_EQ(wert(QStringLiteral("select DOCUMENTNO || '/' || RECIPIENT_CONTRACTEE from MOV_PAYMENTS where ID = 900")).toString(),
              QStringLiteral("RE-40001/Anna Muster"));
    const QString nummer = QStringLiteral("RE-") + QString(97, QLatin1Char('7'));
    const QString empfaenger = QString(150, QLatin1Char('V')) + QLatin1Char(' ') + QString(150, QLatin1Char('N'));
    sql(QStringLiteral("update MOV_PAYMENTS set DOCUMENTNO = '%1', RECIPIENT_CONTRACTEE = '%2' where ID = 900").arg(nummer, empfaenger));
    EXPECT_EQ(wert(QStringLiteral("select DOCUMENTNO from MOV_PAYMENTS where ID = 900")).toString(), nummer);
    EXPECT_EQ(wert(QStringLiteral("select RECIPIENT_CONTRACTEE from MOV_PAYMENTS where ID = 900")).toString(), empfaenger);
}

// From 3.0.1.3 the next step gives the open items' procedure the text a new company has, which
// reads the unpaid invoices through their payment state's index: the rows stay the same.
TEST_F(Version3Test, FromThreeZeroOneThreeTheNextStepRenewsTheOpenItemsProcedure)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    auf3013();
    const auto offen = [this] { return wert(QStringLiteral("select list(ID, ',') from (select ID from UNPAID_INVOICES order by ID)")).toString(); };
    // One open and one paid invoice, each with its process information.
    for (const char *s : {"insert into MOV_INVOICES (ID, INVOICENO, PAYMENT_STATE) values (1, 'RE-1', 10)",
                          "insert into MOV_INVOICES (ID, INVOICENO, PAYMENT_STATE) values (2, 'RE-2', 30)",
                          "update or insert into MOV_PROCESS_INFO_INVOICES (INSTANCE_ID) values (1) matching (INSTANCE_ID)",
                          "update or insert into MOV_PROCESS_INFO_INVOICES (INSTANCE_ID) values (2) matching (INSTANCE_ID)"})
        sql(QLatin1String(s));
    const QString zeilen = offen();
    ASSERT_EQ(zeilen, QStringLiteral("1"));
    // The procedure as 3.0.1.3 has it: every process-information head joined first.
    QString alt = migrationsSkript("OffenePosten.sql", "3.0.1.4");
    const QString neuerWeg = QStringLiteral(
        "LEFT JOIN MOV_PROCESS_INFO_INVOICES PH ON (PH.INSTANCE_ID = I.ID)\n"
        "      WHERE (I.ID > 0) AND ((I.PAYMENT_STATE < 30) OR (I.PAYMENT_STATE > 30)) AND (PH.INSTANCE_ID IS NOT NULL)");
    ASSERT_TRUE(alt.contains(neuerWeg));
    alt.replace(neuerWeg, QStringLiteral("INNER JOIN MOV_PROCESS_INFO_INVOICES PH ON (PH.INSTANCE_ID = I.ID)\n"
                                         "      WHERE (I.ID > 0) AND (I.PAYMENT_STATE <> 30)"));
    altversion::skriptAusfuehren(inst.databaseFile(), {QStringLiteral("alt.sql"), alt});
    ASSERT_NE(katalog(inst.databaseFile()), soll);
    ASSERT_EQ(offen(), zeilen);

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_EQ(offen(), zeilen);
}

// The process information's position procedures of 3.0.1.2 write a position's row by its key
// where those of 3.0.1.1 wrote it by a MERGE: on the demo's chains, worked out from no rows, once
// more over the rows they wrote and after a changed quantity, every column of every row and the
// figures kept per document are the same.
TEST_F(Version3Test, TheProcessInformationWrittenByItsKeyIsWhatTheMergeWrote)
{
    {
        db::FbConnection c;
        c.attach(testsupport::embeddedParams(inst.databaseFile()));
        db::FbScript::run(c, baseRowsScripts());
        db::FbScript::run(c, demoScripts());
        c.detach();
    }
    // Offers beside the demo's chains, one worked out when its save ends.
    angebotUndAuftrag(901, false);
    angebotUndAuftrag(902, true);
    const QString position = QStringLiteral("(select min(ID) from MOV_ORDERS_POSITIONS where INSTANCECHAIN_ID is not null)");
    const auto durchgerechnet = [&](bool mehr) {
        for (const char *k : {"OFFERS", "ORDERS", "DELIVERIES", "INVOICES", "CREDITS", "PORDERS", "PRINQUIR"})
            sql(QStringLiteral("delete from MOV_PROCESS_INFO_%1_POS").arg(QLatin1String(k)));
        for (int i = 0; i < 2; ++i)
            sql(QStringLiteral("execute block as declare i integer; begin for select ID from MOV_INSTANCECHAINS "
                               "where ID > 0 into :i do execute procedure SP_PROCESS_INFO_INSTANCECHAINID :i; end"));
        sql(QStringLiteral("update MOV_ORDERS_POSITIONS set AMOUNT = AMOUNT %1 1, INPUTAMOUNT = INPUTAMOUNT %1 1 where ID = %2")
                .arg(mehr ? QStringLiteral("+") : QStringLiteral("-"), position));
        QStringList z;
        for (const char *k : {"OFFERS", "ORDERS", "DELIVERIES", "INVOICES", "CREDITS", "PORDERS", "PRINQUIR"})
            z << QLatin1String(k) << zeilen(QStringLiteral("select * from MOV_PROCESS_INFO_%1_POS order by POSITION_ID, INSTANCE_ID").arg(QLatin1String(k)));
        z << zeilen(testsupport::gehalteneProzessZahlen()) << zeilen(testsupport::prozessKoepfe());
        return z;
    };
    auf3011();
    ASSERT_EQ(version(), QStringLiteral("3.0.1.1"));
    const QStringList merge = durchgerechnet(true);
    ASSERT_GT(merge.size(), 30);
    sql(QStringLiteral("update MOV_ORDERS_POSITIONS set AMOUNT = AMOUNT - 1, INPUTAMOUNT = INPUTAMOUNT - 1 where ID = %1").arg(position));
    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(durchgerechnet(true), merge);
}

TEST_F(Version3Test, FromThreeZeroZeroSevenTheNextStepCountsTheRowsOfEachDocumentPerState)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    ASSERT_EQ(std::count_if(soll.begin(), soll.end(), prozesszaehler3008), 17 + 2 + 7 + 7 + 1 + 2);
    auf3007();
    ASSERT_EQ(version(), QStringLiteral("3.0.0.7"));
    angebotUndAuftrag(1, false);
    angebotUndAuftrag(2, false);
    // The first order takes all of its offer, the second 4 of 10, under the logic of 3.0.0.7.
    sql(QStringLiteral("update MOV_ORDERS_POSITIONS set AMOUNT = 10, INPUTAMOUNT = 10 where ID = 21"));
    const QStringList koepfe = zeilen(testsupport::prozessKoepfe());
    ASSERT_EQ(koepfe.size(), 4);

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_EQ(zeilen(testsupport::gehalteneProzessZahlen()), zeilen(testsupport::neuGezaehlteProzessZahlen()));
    EXPECT_EQ(zeilen(testsupport::gehalteneProzessZahlen()).size(), 4);
    EXPECT_EQ(zeilen(testsupport::prozessKoepfe()), koepfe) << "the heads stay as they were";
    sql(QStringLiteral("update MOV_ORDERS_POSITIONS set AMOUNT = 4, INPUTAMOUNT = 4 where ID = 21"));
    sql(QStringLiteral("delete from MOV_ORDERS_POSITIONS where ID = 22"));
    EXPECT_EQ(zeilen(testsupport::gehalteneProzessZahlen()), zeilen(testsupport::neuGezaehlteProzessZahlen()));
    EXPECT_EQ(zeilen(testsupport::prozessKoepfe()), zeilen(testsupport::neuSummierteProzessKoepfe()));
    EXPECT_EQ(wert(QStringLiteral("select PROCESS_STATE_ORDERS from MOV_PROCESS_INFO_OFFERS where INSTANCE_ID = 1")).toInt(), 4);
    EXPECT_EQ(wert(QStringLiteral("select PROCESS_STATE_ORDERS from MOV_PROCESS_INFO_OFFERS where INSTANCE_ID = 2")).toInt(), 3);
}

// A company at 3.0.0.5 has the shipped text variables at their earlier IDs and labels (the VAT
// amount under the net amount's label) and delivery bookings without a source area that 2.0.2.8
// judged by the stock of no area. The next step writes the catalogue anew, keeps the firm's own
// variable, and mends those bookings only.
TEST_F(Version3Test, FromThreeZeroZeroFiveTheNextStepWritesTheTextVariablesAnewAndMendsBookingsWithoutArea)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    auf3005();
    ASSERT_EQ(version(), QStringLiteral("3.0.0.5"));
    EXPECT_EQ(wert(QStringLiteral("select LABEL from SUP_TEXT_VARIABLES where CODE = 'INSTANCE_VAT1_AMOUNT_NET_LC'")).toString(),
              QStringLiteral("Vorgang: Nettobetrag zu MwSt.-Satz 1"));
    for (const char *s : {
             "insert into SUP_TEXT_VARIABLES (ID, KIND, CATEGORY, LABEL, CODE, IS_ACTIVE, IS_SYSTEM) values (263, 4, 2, 'Eigene Angabe', "
             "'EIGENE_ANGABE', -1, 0)",
             "set generator SUP_TEXT_VARIABLES_PRIMARYKEY to 263",
             "insert into BAS_PRODUCTS (ID, PRODUCTNO, KEEP_STOCK_RECORD) values (1, 'P1', -1)",
             "insert into MOV_DELIVERIES (ID, DELIVERYNO) values (1, 'L-1')",
             "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, DELIVERYNO, POSTYPE, PRODUCTID, PRODUCTNO, INPUTAMOUNT, AMOUNT) "
             "values (31, 1, 'L-1', 0, 1, 'P1', 2, 2)",
             "insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, DELIVERYNO, POSTYPE, PRODUCTID, PRODUCTNO, INPUTAMOUNT, AMOUNT) "
             "values (32, 1, 'L-1', 0, 1, 'P1', 1, 1)",
             "insert into MOV_STOCK_RECORDS (ID, INSTANCE_TYPE, PRODUCTID, STORAGE_AREA_ID_SOURCE, AMOUNT, RESULTING_AMOUNT, "
             "STOCK_RELEVANT, EDITDATE) values (1, 7, 1, 1, 15, 15, -1, '2016-03-01 08:00')",
             "insert into MOV_STOCK_RECORDS (ID, INSTANCE_TYPE, INSTANCE_ID, DELIVERYPOSID, PRODUCTID, STORAGE_AREA_ID_SOURCE, AMOUNT, "
             "RESULTING_AMOUNT, STOCK_RELEVANT, EDITDATE) values (2, 2, 1, 31, 1, null, -2, -2, -1, '2016-03-01 09:00')",
             // written by the program since: left as it stands
             "insert into MOV_STOCK_RECORDS (ID, INSTANCE_TYPE, INSTANCE_ID, DELIVERYPOSID, PRODUCTID, STORAGE_AREA_ID_SOURCE, AMOUNT, "
             "RESULTING_AMOUNT, STOCK_RELEVANT, EDITDATE) values (3, 2, 1, 32, 1, 1, -1, 99, -1, '2016-03-02 09:00')",
         })
        sql(QLatin1String(s));

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_TEXT_VARIABLES where (ID > 0) and (IS_SYSTEM = -1)")).toInt(), 262);
    for (const QString &z : TextvariablenKatalogZeilen())
        EXPECT_EQ(wert(QStringLiteral("select ID || '|' || KIND || '|' || CATEGORY || '|' || CODE || '|' || LABEL || '|' || "
                                      "DISPLAY_FORMAT || '|' || MULTILINGUAL_VALUE || '|' || ONE_TIME_USAGE || '|' || IS_ACTIVE "
                                      "from SUP_TEXT_VARIABLES where ID = %1")
                           .arg(z.section(QLatin1Char('|'), 0, 0)))
                      .toString(),
                  z);
    EXPECT_EQ(wert(QStringLiteral("select LABEL || '|' || IS_SYSTEM from SUP_TEXT_VARIABLES where ID = 263")).toString(),
              QStringLiteral("Eigene Angabe|0"));
    EXPECT_EQ(wert(QStringLiteral("select gen_id(SUP_TEXT_VARIABLES_PRIMARYKEY, 0) from RDB$DATABASE")).toInt(), 263);
    // the designer names the template's flags and the linked documents in each of the eight language slots
    const auto alias = [&](const char *tabelle, const char *feld) {
        return wert(QStringLiteral("select FIELD_ALIAS from RB_FIELD where TABLE_NAME = '%1' and FIELD_NAME = '%2'")
                        .arg(QLatin1String(tabelle), QLatin1String(feld)))
            .toString();
    };
    EXPECT_EQ(alias("BAS_REPORTING_PRINTTEMPLATES", "SHOW_RELATED_OFFERS"), QStringLiteral("Verknüpfte Angebote zu Vorgang anzeigen"));
    EXPECT_EQ(alias("BAS_REPORTING_PRINTTEMPLATES", "SHOW_RELATED_PURCH_ORDERS_POS"),
              QStringLiteral("Verknüpfte Bestellungen zu Position anzeigen"));
    EXPECT_EQ(alias("SP_INSTANCECHAINS_POSITIONS_UNF", "RELATED_DELIVERY_DATE"), QStringLiteral("Verknüpfte Lieferscheine: Datumswerte"));
    EXPECT_EQ(alias("SP_INSTANCECHAINS_POSITIONS_UNF", "RELATED_OFFERNO_WITH_DATE_L08"),
              QStringLiteral("Verknüpfte Angebote: Nummern mit Datum in Sprache 8"));
    EXPECT_EQ(alias("PROCESS_DETAILS", "PROCESS_STATE_INVOICES"), QStringLiteral("Umwandlungsstatus (Rechnungen)"));
    EXPECT_EQ(wert(QStringLiteral("select count(*) from RB_FIELD where TABLE_NAME = 'SP_INSTANCECHAINS_POSITIONS_UNF'")).toInt(), 70);
    EXPECT_EQ(wert(QStringLiteral("select RESULTING_AMOUNT from MOV_STOCK_RECORDS where ID = 2")).toDouble(), 13);
    EXPECT_EQ(wert(QStringLiteral("select RESULTING_AMOUNT from MOV_STOCK_RECORDS where ID = 3")).toDouble(), 99);
}

// A company at 3.0.0.4 lacks the invoices' count indexes: the next step adds each that is missing,
// keeps one the company made under the same name, and gives the catalogue of a new database.
TEST_F(Version3Test, FromThreeZeroZeroFourTheNextStepAddsTheInvoicesCountIndexes)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    ASSERT_EQ(zaehlIndexe(soll).size(), 2);
    auf3004();
    ASSERT_EQ(version(), QStringLiteral("3.0.0.4"));
    {
        const QStringList ist = katalog(inst.databaseFile());
        QStringList fehlt;
        for (const QString &z : soll)
            if (!ist.contains(z) && !rohertrag3018(z) && !nach3020(z))
                fehlt << z;
        EXPECT_EQ(fehlt, indexeNach3003(soll, true)) << "the way back takes the two indexes, the later step's turnover table and nothing else";
        for (const QString &z : ist)
            EXPECT_TRUE(soll.contains(z) || positionslogik3007(z) || prozesszaehler3008(z) || nachtraege3009(z) || kontostaende3010(z)
                        || umsatzfiguren3012(z) || rohertrag3018(z) || nach3020(z)) << z.toStdString();
    }
    sql(QStringLiteral("create index IX_MOV_INVOICES_LOCKED on MOV_INVOICES (LOCKED)"));

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
}

// A company at 3.0.0.3 lacks the document lists' sort indexes: the next step adds each that is
// missing, keeps one the company has already, and gives the catalogue of a new database.
TEST_F(Version3Test, FromThreeZeroZeroThreeTheNextStepAddsTheDocumentListsSortIndexes)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    const QStringList sortier = sortierIndexe(soll);
    ASSERT_EQ(sortier.size(), 70);
    auf3003();
    ASSERT_EQ(version(), QStringLiteral("3.0.0.3"));
    {
        const QStringList ist = katalog(inst.databaseFile());
        QStringList fehlt;
        for (const QString &z : soll)
            if (!ist.contains(z) && !rohertrag3018(z) && !nach3020(z))
                fehlt << z;
        EXPECT_EQ(fehlt, indexeNach3003(soll)) << "the way back takes the sort indexes, the later step's count indexes and nothing else";
        for (const QString &z : ist)
            EXPECT_TRUE(soll.contains(z) || positionslogik3007(z) || prozesszaehler3008(z) || nachtraege3009(z) || kontostaende3010(z)
                        || umsatzfiguren3012(z) || rohertrag3018(z) || nach3020(z)) << z.toStdString();
    }
    sql(QStringLiteral("create index IX_MOV_INVOICES_NAME1 on MOV_INVOICES (NAME1)"));

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
}

// A company at 3.0.0.2 still has the position tables' indexes of one column. Its way back gives
// exactly them again; the next step drops them and leaves the commit trigger of the deferred
// process information active, so a save after it still gets its figures.
TEST_F(Version3Test, FromThreeZeroZeroTwoTheNextStepDropsTheSingleColumnIndexesAndDeferredFiguresStillCome)
{
    angebotUndAuftrag(1, false);
    ASSERT_EQ(auftragsposition(21), "10.00000000000000/0.000000000000000");
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    auf3002();
    ASSERT_EQ(version(), QStringLiteral("3.0.0.2"));
    QStringList zuviel, fehlt;
    {
        const QStringList ist = katalog(inst.databaseFile());
        for (const QString &z : ist)
            if (!soll.contains(z) && !positionslogik3007(z) && !prozesszaehler3008(z) && !nachtraege3009(z) && !kontostaende3010(z)
                && !umsatzfiguren3012(z) && !rohertrag3018(z) && !nach3020(z))
                zuviel << z.section(QLatin1Char(' '), 0, 2);
        EXPECT_EQ(std::count_if(ist.begin(), ist.end(), positionslogik3007), 8) << "the earlier bodies of the position logic";
        for (const QString &z : soll)
            if (!ist.contains(z) && !rohertrag3018(z) && !nach3020(z))
                fehlt << z;
    }
    QStringList indexe;
    static const std::pair<const char *, const char *> tabellen[] = {{"OFF", "OFFERS"},   {"ORD", "ORDERS"},   {"DEL", "DELIVERIES"},
                                                                     {"INV", "INVOICES"}, {"CRED", "CREDITS"}, {"PORD", "PORDERS"},
                                                                     {"PRINQ", "PRINQUIR"}};
    for (const auto &[kurz, tabelle] : tabellen)
        for (const char *art : {"INST_ID", "CHAIN_ID", "POSID"})
            indexe << QStringLiteral("IX MOV_PROCINFO_%1POS_%2 MOV_PROCESS_INFO_%3_POS")
                          .arg(QLatin1String(kurz), QLatin1String(art), QLatin1String(tabelle));
    indexe.sort();
    zuviel.sort();
    EXPECT_EQ(zuviel, indexe) << "the way back gives the 21 indexes and nothing else";
    EXPECT_EQ(fehlt, indexeNach3003(soll)) << "the way back takes the later steps' indexes and nothing else";

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(katalog(inst.databaseFile()), soll);
    EXPECT_EQ(wert(QStringLiteral("select coalesce(RDB$TRIGGER_INACTIVE, 0) from RDB$TRIGGERS where "
                                  "RDB$TRIGGER_NAME = 'MOV_PROCESS_INFO_LATER_COMMIT'"))
                  .toInt(),
              0);
    EXPECT_EQ(auftragsposition(21), "10.00000000000000/0.000000000000000");
    angebotUndAuftrag(2, true);
    EXPECT_EQ(auftragsposition(22), "10.00000000000000/0.000000000000000") << "worked out at the commit";
}

// A company made at 3.0.0.2 before the backup task kept its typed schedule has no TASK_SCHEDULE:
// the next step adds it; one that has it keeps it, as the test above shows.
TEST_F(Version3Test, FromThreeZeroZeroTwoTheNextStepAddsTheBackupTasksScheduleWhereItIsMissing)
{
    testsupport::FreshDatabase neu;
    const QStringList soll = katalog(neu.path());
    const auto spalten = [this] {
        return wert(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'SUP_BACKUP_TASKS' and "
                                   "RDB$FIELD_NAME = 'TASK_SCHEDULE'"))
            .toInt();
    };
    auf3002();
    altversion::skriptAusfuehren(inst.databaseFile(),
                                 {QStringLiteral("ohne.sql"), QStringLiteral("ALTER TABLE SUP_BACKUP_TASKS DROP TASK_SCHEDULE;\nCOMMIT;\n")});
    ASSERT_EQ(version(), QStringLiteral("3.0.0.2"));
    ASSERT_EQ(spalten(), 0);
    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8")) << "the run goes on to the newest version";
    EXPECT_EQ(spalten(), 1);
    EXPECT_EQ(katalog(inst.databaseFile()), soll) << "the column as a new company has it";
}

TEST_F(Version3Test, TheStepSetsTheNewColumnsAndRowsAndRepairsOldData)
{
    auf2028();
    belege();
    for (const char *s : {
             "insert into BAS_CONTACTS (ID, CONTACTTYPE) values (1, 1)",
             "insert into MOV_CREDITS (ID, CREDITNO) values (1, 'G-1')",
             "insert into MOV_CREDITS_POSITIONS (ID, CREDITID, POSTYPE, PRODUCTID, AMOUNT) values (51, 1, 0, 1, 1)",
             "update or insert into SUP_CURRENCIES (ID, EXCHANGERATE) values (2, 1.1) matching (ID)",
             "insert into MOV_PRICE_INQUIRIES_POSITIONS (ID, PRICEINQUIRYID, POSTYPE, PRODUCTID, AMOUNT, CURRENCY) values "
             "(82, 1, 0, 1, 1, 2)",
             "insert into MOV_PRICE_INQUIRIES_POSITIONS (ID, PRICEINQUIRYID, POSTYPE, PRODUCTID, AMOUNT, CURRENCY) values "
             "(83, 1, 0, 1, 1, 0)",
             "insert into MOV_PRICE_INQUIRIES_POSITIONS (ID, PRICEINQUIRYID, POSTYPE, CURRENCY) values (84, 1, 2, 2)",
             "insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID) values (1, 1)",
             "insert into MOV_INVOICES (ID, INVOICENO, INVOICE_STATE) values (2, 'R-2', 2)",
             "insert into SUP_OFFER_STATES (ID, DURATION, DEFAULT_STATE) values (50, 5, -1)",
             "insert into BAS_REPORTING_PRINTTEMPLATES (ID, KIND, IS_SYSTEM, FILENAME) values (901, 5, -1, 'Auftrag.rtm')",
             "insert into SUP_TEXT_VARIABLES (ID, CODE) values (900, 'ALT')",
             "insert into BAS_PRODUCTS_PRICES (ID, PRODUCTID, PRICETYPE, QUANTITY, PRICE_NET, CURRENCY) values (1, 2, 2, 1, 12.5, 1)",
         })
        sql(QString::fromUtf8(s));
    beschreibung("MOV_PRICE_INQUIRIES_POSITIONS", 84, 1, QStringLiteral("Hinweis"));
    QFile bank(QDir(programm.path()).filePath(QStringLiteral("Bankleitzahlen.csv")));
    ASSERT_TRUE(bank.open(QIODevice::WriteOnly));
    bank.write("1;10000000;20100;MARKDEF1100;Bundesbank;BBk Berlin;Berlin;06.03.2016\n"
               "2;10000000;20101;;Bundesbank Filiale;BBk Potsdam;Potsdam;06.03.2016\n");
    bank.close();
    ASSERT_TRUE(Global()->glPfade);
    Global()->glPfade->pfFrontend = programm.path();

    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    struct Fall
    {
        const char *abfrage;
        QString soll;
    };
    const QList<Fall> faelle = {
        {"select CREDITNO from MOV_CREDITS_POSITIONS where ID = 51", QStringLiteral("G-1")},
        {"select EXCHANGERATE from MOV_PRICE_INQUIRIES_POSITIONS where ID = 82", QStringLiteral("1.1")},
        {"select EXCHANGERATE from MOV_PRICE_INQUIRIES_POSITIONS where ID = 83", QStringLiteral("1")},
        {"select EXCHANGERATE from MOV_PRICE_INQUIRIES_POSITIONS where ID = 81", QStringLiteral("1")},
        {"select coalesce(EXCHANGERATE, -5) from MOV_PRICE_INQUIRIES_POSITIONS where ID = 84", QStringLiteral("-5")},
        {"select MIN_QUANTITY_OPTION || '/' || CURRENCY || '/' || cast(EXCHANGERATE as integer) from MOV_OFFERS_POSITIONS where ID = 11",
         QStringLiteral("0/1/1")},
        {"select CONTACTTYPE from BAS_PRODUCT_PURCHASE_CONDITIONS where ID = 1", QStringLiteral("2")},
        {"select IS_ACTIVE from BAS_PRODUCTS where ID = 1", QStringLiteral("-1")},
        {"select IS_ACTIVE from BAS_CONTACTS where ID = 1", QStringLiteral("-1")},
        {"select INVOICE_STATE from MOV_INVOICES where ID = 2", QStringLiteral("0")},
        {"select DEFAULT_STATE from SUP_OFFER_STATES where ID = 50", QStringLiteral("0")},
        {"select SHOW_RELATED_INSTANCES_COMPLETE || SHOW_RELATED_INSTANCES_POSITION from BAS_REPORTING_PRINTTEMPLATES "
         "where ID = 901",
         QStringLiteral("11000001100000")},
        {"select count(*) from SUP_TEXT_VARIABLES", QStringLiteral("263")},
        {"select count(*) from SUP_TEXT_VARIABLES where ID = 900", QStringLiteral("0")},
        {"select min(ID) from MOV_INSTANCECHAINS where ID > 0", QStringLiteral("1")},
        {"select min(ID) from MOV_INSTANCECHAINS_POSITIONS where ID > 0", QStringLiteral("1")},
        {"select DEFAULTSALEPRICE from BAS_PRODUCTS where ID = 2", QStringLiteral("12.5")},
        {"select count(*) from SYS_BANKCODES", QStringLiteral("2")},
        {"select BIC from SYS_BANKCODES where BANKGROUP = 2", QStringLiteral("MARKDEF1100")},
        {"select PROGRAM_VERSION from BAS_REPORTING_PRINTTEMPLATES where ID = 901", QStringLiteral("3.0.0.1")},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(wert(QString::fromUtf8(f.abfrage)).toString(), f.soll) << f.abfrage;
}

// At logon the program holds its settings unread while the update runs: the default prices of
// the product list are worked out with the company's places of a unit price all the same.
TEST_F(Version3Test, TheDefaultPricesKeepTheirCentsBeforeTheSettingsAreRead)
{
    auf2028();
    ferolt::configuration::installConfiguration(*Global());
    const auto ohneEinstellungen = qScopeGuard([] { Global()->glKonfiguration.reset(); });
    ASSERT_FALSE(Global()->glKonfiguration->KonfigurationGeladen());
    for (const char *s : {
             "insert into BAS_PRODUCTS (ID, PRODUCTNO) values (1, 'P1')",
             "insert into BAS_PRODUCTS (ID, PRODUCTNO) values (2, 'P2')",
             "insert into BAS_PRODUCTS_PRICES (ID, PRODUCTID, PRICETYPE, QUANTITY, PRICE_NET, CURRENCY) values (1, 1, 2, 1, 19.9, 1)",
             "insert into BAS_PRODUCTS_PRICES (ID, PRODUCTID, PRICETYPE, QUANTITY, PRICE_NET, CURRENCY) values (2, 1, 1, 1, 9.8, 1)",
             // two sale prices: the cheaper one, marked as one of several
             "insert into BAS_PRODUCTS_PRICES (ID, PRODUCTID, PRICETYPE, QUANTITY, PRICE_NET, CURRENCY) values (3, 2, 2, 1, 6.9, 1)",
             "insert into BAS_PRODUCTS_PRICES (ID, PRODUCTID, PRICETYPE, QUANTITY, PRICE_NET, CURRENCY) values (4, 2, 2, 10, 7.45, 1)",
         })
        sql(QString::fromUtf8(s));
    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select DEFAULTSALEPRICE from BAS_PRODUCTS where ID = 1")).toDouble(), 19.9);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select DEFAULTPURCHASEPRICE from BAS_PRODUCTS where ID = 1")).toDouble(), 9.8);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select DEFAULTSALEPRICE from BAS_PRODUCTS where ID = 2")).toDouble(), -6.9);
}

TEST_F(Version3Test, TheStepReplacesAnOldBankListByTheBundesbanksDirectory)
{
    const QString datei = BundesbankVerzeichnisDatei(QString::fromLatin1(BundesbankVerzeichnisOrdnerStandard));
    ASSERT_FALSE(datei.isEmpty()) << "the package libktoblzcheck1v5 is not installed";
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    int zeilen = 0;
    for (const QByteArray &z : f.readAll().split('\n'))
        zeilen += z.trimmed().isEmpty() ? 0 : 1;
    auf2028();
    // The old list: a bank the directory does not know, the generator behind it.
    sql(QStringLiteral("insert into SYS_BANKCODES (ID, BANKGROUP, BANKCODE, BIC) values (90000, 1, 99999999, 'ALTEDEFFXXX')"));
    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SYS_BANKCODES")).toInt(), zeilen);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SYS_BANKCODES where BANKCODE in (99999999, 12345678)")).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("select max(ID) from SYS_BANKCODES")).toInt(), zeilen);
    EXPECT_EQ(wert(QStringLiteral("select gen_id(SYS_BANKCODES_PRIMARYKEY, 0) from RDB$DATABASE")).toInt(), zeilen);
    EXPECT_EQ(wert(QStringLiteral("select BANKNAME || '/' || BIC from SYS_BANKCODES where ID = 1")).toString(),
              QStringLiteral("Bundesbank/MARKDEF1100"));
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SYS_BANKCODES where BANKGROUP = 2 and BANKCODE = 12030000 and BIC = 'BYLADEM1001'"))
                  .toInt(),
              wert(QStringLiteral("select count(*) from SYS_BANKCODES where BANKGROUP = 2 and BANKCODE = 12030000")).toInt());
}

TEST_F(Version3Test, TheOldLinksBecomeChainsWithTheirProcessInformation)
{
    auf2028();
    belege();
    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();

    const int k = kette("MOV_OFFERS_POSITIONS", 11);
    EXPECT_GT(k, 0);
    EXPECT_EQ(kette("MOV_ORDERS_POSITIONS", 21), k);
    EXPECT_EQ(kette("MOV_DELIVERIES_POSITIONS", 31), k);
    EXPECT_EQ(kette("MOV_INVOICES_POSITIONS", 41), k);
    EXPECT_EQ(wert(QStringLiteral("select INSTANCECHAIN_ID from MOV_STOCK_RECORDS where ID = 1")).toInt(), k);
    EXPECT_EQ(kette("MOV_ORDERS_POSITIONS", 22), kette("MOV_OFFERS_POSITIONS", 12));
    EXPECT_EQ(kette("MOV_ORDERS_POSITIONS", 23), kette("MOV_OFFERS_POSITIONS", 12));
    EXPECT_EQ(kette("MOV_PURCHASE_ORDERS_POSITIONS", 71), kette("MOV_PRICE_INQUIRIES_POSITIONS", 81));
    const int eigene = kette("MOV_OFFERS_POSITIONS", 14);
    EXPECT_GT(eigene, 0);
    EXPECT_NE(eigene, k);
    EXPECT_EQ(kettenZeilen(), (QStringList{QStringLiteral("0:11>1:21 4/4"), QStringLiteral("0:12>1:22 4/4"),
                                           QStringLiteral("0:12>1:23 6/6"), QStringLiteral("0:13>1:24 1/1"),
                                           QStringLiteral("1:21>2:31 4/4"), QStringLiteral("2:31>3:41 4/4"),
                                           QStringLiteral("8:81>7:71 2/2")}));
    struct Fall
    {
        int position;
        double verarbeitbar;
        int status;
    };
    for (const Fall &f : {Fall{11, 6, 4}, Fall{12, 0, 2}}) {
        EXPECT_EQ(wert(QStringLiteral("select PROCESSABLE_AMOUNT_ORDERS from MOV_PROCESS_INFO_OFFERS_POS where POSITION_ID = %1")
                           .arg(f.position))
                      .toDouble(),
                  f.verarbeitbar)
            << f.position;
        EXPECT_EQ(wert(QStringLiteral("select PROCESS_STATE_ORDERS from MOV_PROCESS_INFO_OFFERS_POS where POSITION_ID = %1")
                           .arg(f.position))
                      .toInt(),
                  f.status)
            << f.position;
    }
    EXPECT_EQ(wert(QStringLiteral("select PROCESS_STATE_ORDERS from MOV_PROCESS_INFO_OFFERS where INSTANCE_ID = 1")).toInt(), 4);
    EXPECT_EQ(inst.count(QStringLiteral("VIE_PROCESSABLE_OFF_POSITIONS"), QStringLiteral("where POSITION_ID = 11")), 1);
    // The free texts got their brief text from the description.
    EXPECT_EQ(wert(QStringLiteral("select PRODUCT_BRIEF_DESCRIPTION_L01 from MOV_OFFERS_POSITIONS where ID = 13")).toString(),
              QStringLiteral("Montage"));
}

TEST_F(Version3Test, TheOrderOfTheActionsAndTheMarks)
{
    auf2028();
    QStringList ablauf;
    auto routine = [&ablauf](const char *name) {
        return [&ablauf, name](db::FbTransaction &) {
            ablauf << QString::fromUtf8(name);
            return std::uint8_t(0);
        };
    };
    version3Konvertierungen() = {routine("Prüfen"), routine("Vervollständigen"), routine("je Vorgang"), routine("Ketten"),
                                 routine("Kurzbeschreibungen")};
    anmelden();
    TFR_UpdatesVersion3DM m;
    m.Vorbereiten(nullptr);
    m.OnUpdateProgress = [&ablauf](TUpdateSchrittModul *, const QString &v, int a, int g) {
        ablauf << QStringLiteral("%1 %2/%3").arg(v).arg(a).arg(g);
    };
    EXPECT_EQ(m.HoleGesamtSchritte(QStringLiteral("2.0.2.8")), 39);
    ASSERT_EQ(m.UpdatesDurchfuehren(), 0);
    EXPECT_EQ(ablauf, (QStringList{QStringLiteral("3.0.0.1 1/11"), QStringLiteral("Prüfen"), QStringLiteral("3.0.0.1 2/11"),
                                   QStringLiteral("Vervollständigen"), QStringLiteral("3.0.0.1 3/11"),
                                   QStringLiteral("je Vorgang"), QStringLiteral("3.0.0.1 4/11"), QStringLiteral("3.0.0.1 5/11"),
                                   QStringLiteral("3.0.0.1 6/11"), QStringLiteral("Ketten"), QStringLiteral("Kurzbeschreibungen"),
                                   QStringLiteral("3.0.0.1 7/11"), QStringLiteral("3.0.0.1 8/11"), QStringLiteral("3.0.0.1 9/11"),
                                   QStringLiteral("3.0.0.1 10/11"), QStringLiteral("3.0.0.1 11/11"), QStringLiteral("3.0.0.2 1/2"),
                                   QStringLiteral("3.0.0.2 2/2"), QStringLiteral("3.0.0.3 1/1"),
                                   QStringLiteral("3.0.0.4 1/1"), QStringLiteral("3.0.0.5 1/1"),
                                   QStringLiteral("3.0.0.6 1/1"), QStringLiteral("3.0.0.7 1/1"),
                                   QStringLiteral("3.0.0.8 1/1"), QStringLiteral("3.0.0.9 1/1"),
                                   QStringLiteral("3.0.1.0 1/1"), QStringLiteral("3.0.1.1 1/1"),
                                   QStringLiteral("3.0.1.2 1/1"), QStringLiteral("3.0.1.3 1/1"),
                                   QStringLiteral("3.0.1.4 1/1"), QStringLiteral("3.0.1.5 1/1"), QStringLiteral("3.0.1.6 1/1"),
                                   QStringLiteral("3.0.1.7 1/1"),
                                   QStringLiteral("3.0.1.8 1/1"),
                                   QStringLiteral("3.0.1.9 1/1"),
                                   QStringLiteral("3.0.2.0 1/1"),
                                   QStringLiteral("3.0.2.1 1/1"),
                                   QStringLiteral("3.0.2.2 1/1"), QStringLiteral("3.0.2.3 1/1"), QStringLiteral("3.0.2.4 1/1"), QStringLiteral("3.0.2.5 1/1"),
                                   QStringLiteral("3.0.2.6 1/1"), QStringLiteral("3.0.2.7 1/1"),
                                   QStringLiteral("3.0.2.8 1/1")}));
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
}

// The chain build of 3.0.0.1 runs in the attachment that made the process information: there the
// recount of a document's figures finds the document's rows by their index, not by reading the
// whole position table (its plan is made when it is first compiled and run).
TEST_F(Version3Test, TheChainBuildOfThreeZeroZeroOneRecountsADocumentByItsIndex)
{
    auf2028();
    std::optional<std::pair<qint64, qint64>> gelesen;
    const auto nichts = [](db::FbTransaction &) { return std::uint8_t(0); };
    version3Konvertierungen() = {nichts, nichts, nichts, [&gelesen](db::FbTransaction &t) {
                                     db::FbConnection &c = *t.connection();
                                     for (const char *s : {
                                              "insert into MOV_OFFERS (ID, OFFERNO) values (1, 'A-1')",
                                              "insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) "
                                              "values (1, 1, 1, 0)",
                                              "insert into MOV_OFFERS_POSITIONS (ID, OFFERID, OFFERNO, POSTYPE, AMOUNT, INPUTAMOUNT, INSTANCECHAIN_ID) "
                                              "values (1, 1, 'A-1', 0, 2, 2, 1)",
                                              "insert into MOV_OFFERS_POSITIONS (ID, OFFERID, OFFERNO, POSTYPE, AMOUNT, INPUTAMOUNT, INSTANCECHAIN_ID) "
                                              "values (2, 1, 'A-1', 0, 3, 3, 1)"})
                                         c.executeImmediate(QLatin1String(s), &t);
                                     // A new snapshot of the monitoring tables is read in a transaction of its own.
                                     const auto frisch = [&] {
                                         db::FbTransaction m(&c);
                                         m.start();
                                         db::FbQuery q(&c, &m);
                                         q.sql() << QStringLiteral(
                                             "select R.MON$RECORD_SEQ_READS, R.MON$RECORD_IDX_READS from MON$ATTACHMENTS A join MON$TABLE_STATS T "
                                             "on (T.MON$STAT_ID = A.MON$STAT_ID) join MON$RECORD_STATS R on (R.MON$STAT_ID = T.MON$RECORD_STAT_ID) "
                                             "where (A.MON$ATTACHMENT_ID = current_connection) and (T.MON$TABLE_NAME = 'MOV_PROCESS_INFO_OFFERS_POS')");
                                         q.open();
                                         const auto r = q.eof() ? std::pair<qint64, qint64>{0, 0}
                                                                : std::pair<qint64, qint64>{q.fieldByIndex(0).asInt64(), q.fieldByIndex(1).asInt64()};
                                         q.close();
                                         m.commit();
                                         return r;
                                     };
                                     const auto vorher = frisch();
                                     c.executeImmediate(QStringLiteral("execute procedure SP_PROCESS_INFO_RECOUNT(0, 1)"), &t);
                                     const auto nachher = frisch();
                                     gelesen = std::pair<qint64, qint64>{nachher.first - vorher.first, nachher.second - vorher.second};
                                     // The build stops here: the step puts the database back.
                                     return std::uint8_t(254);
                                 },
                                 nichts};
    anmelden();
    TFR_UpdatesVersion3DM m;
    m.Vorbereiten(nullptr);
    EXPECT_NE(m.UpdatesDurchfuehren(), 0);
    ASSERT_TRUE(gelesen.has_value());
    EXPECT_EQ(gelesen->first, 0) << "rows read one after another";
    EXPECT_EQ(gelesen->second, 2) << "the document's two rows, by the index";
}

TEST_F(Version3Test, WithoutTheConversionsOrWithABankCodeTheStepStopsBeforeTheVersion)
{
    auf2028();
    anmelden();
    version3Konvertierungen() = {};
    const auto vorher = export_();
    {
        TFR_UpdatesVersion3DM m;
        m.Vorbereiten(nullptr);
        EXPECT_EQ(m.UpdatesDurchfuehren(), 255);
    }
    EXPECT_EQ(meldungen(),
              QStringList{QStringLiteral("Update-Schritt 3.0.0.1 muss über eine gesonderte Upgrade-Datei stattfinden")});
    EXPECT_EQ(export_(), vorher);

    version3Konvertierungen() = Version3KonvertierungenDesProgramms();
    // a system template whose stamp must stay
    sql(QStringLiteral("insert into BAS_REPORTING_PRINTTEMPLATES (ID, KIND, IS_SYSTEM, FILENAME) values (901, 5, -1, 'Auftrag.rtm')"));
    sql(QStringLiteral("update BAS_REPORTING_PRINTTEMPLATES set PROGRAM_VERSION = '2.0.2.8' where IS_SYSTEM = -1"));
    TFR_UpdatesVersion3DM m;
    m.Vorbereiten(nullptr);
    m.BankdatenUpdate = [](db::FbTransaction &) { return std::uint8_t(7); };
    EXPECT_EQ(m.UpdatesDurchfuehren(), 7);
    EXPECT_EQ(version(), QStringLiteral("2.0.2.8"));
    EXPECT_EQ(inst.count(QStringLiteral("BAS_REPORTING_PRINTTEMPLATES"),
                         QStringLiteral("where IS_SYSTEM = -1 and PROGRAM_VERSION = '3.0.0.1'")),
              0);
}

TEST_F(Version3Test, AnAdaptationCancelledInItsProgressWindowWritesTheVersionWithoutTheStamp)
{
    auf2028();
    sql(QStringLiteral("insert into BAS_REPORTING_PRINTTEMPLATES (ID, KIND, IS_SYSTEM, FILENAME, PROGRAM_VERSION) values "
                       "(901, 5, -1, 'Auftrag.rtm', '2.0.2.8')"));
    sql(QStringLiteral("insert into BAS_REPORTING_PRINTTEMPLATES (ID, KIND, IS_SYSTEM, FILENAME, TEMPLATE_NAME) values "
                       "(902, 3, 0, 'eigen.fkrf', 'Eigenes Angebot')"));
    const auto nichts = [](db::FbTransaction &) { return std::uint8_t(0); };
    version3Konvertierungen() = {nichts, nichts, nichts, nichts, nichts};
    anmelden();
    // "Abbrechen" (F11) as soon as the adaptation's window shows: it ends with 253.
    bool abgebrochen = false;
    QTimer abbrechen;
    abbrechen.setInterval(0);
    QObject::connect(&abbrechen, &QTimer::timeout, [&abgebrochen] {
        TFO_FortschrittsAnzeige01 *f = FortschrittsAnzeigeFenster();
        if (!abgebrochen && f && f->isVisible() && f->RzLabelThema->text() == QStringLiteral("Druckvorlagen anpassen")) {
            abgebrochen = true;
            f->ActionAbbrechen->trigger();
        }
    });
    abbrechen.start();
    TFR_UpdatesVersion3DM m;
    m.Vorbereiten(nullptr);
    EXPECT_EQ(m.UpdatesDurchfuehren(), 0);
    abbrechen.stop();
    EXPECT_TRUE(abgebrochen);
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(wert(QStringLiteral("select PROGRAM_VERSION from BAS_REPORTING_PRINTTEMPLATES where ID = 901")).toString(),
              QStringLiteral("2.0.2.8"));
}

TEST_F(Version3Test, AFailingStatementPutsTheDatabaseBackAndTheNextRunSucceedsOnce)
{
    auf2028();
    // A row that the step's alias rows meet on their key.
    sql(QStringLiteral("insert into SYS_FIELD_ALIASES (TABLE_NAME, FIELD_NAME, LANGUAGE, FIELD_ALIAS) values "
                       "('SYS_IMPORT_PRODUCTS', 'SALECONDITION_PRODUCTNO_01', 1, 'alt')"));
    const auto zeilen = export_();
    const QStringList schema = katalog(inst.databaseFile());
    EXPECT_EQ(durchlauf(), 255);
    EXPECT_EQ(version(), QStringLiteral("2.0.2.8"));
    EXPECT_EQ(export_(), zeilen);
    EXPECT_EQ(katalog(inst.databaseFile()), schema);

    sql(QStringLiteral("delete from SYS_FIELD_ALIASES where FIELD_ALIAS = 'alt'"));
    antworten.clear();
    EXPECT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    antworten.clear();
    anmelden();
    EXPECT_EQ(dbs().dbAktiveDatenbank->dbVersion, QStringLiteral("3.0.2.8"));
}

// The process information of the positions and documents a chain row names, as lines "table id:
// values".
QStringList verarbeitung(const QString &datei)
{
    static const std::pair<const char *, int> arten[] = {{"OFFERS", 0},   {"ORDERS", 1},  {"DELIVERIES", 2}, {"INVOICES", 3},
                                                         {"CREDITS", 4},  {"PORDERS", 7}, {"PRINQUIR", 8}};
    const QString mengen = QStringLiteral(
        "PROCESSABLE_AMOUNT_OFFERS, PROCESSABLE_AMOUNT_ORDERS, PROCESSABLE_AMOUNT_DELIVERIES, PROCESSABLE_AMOUNT_INVOICES, "
        "PROCESSABLE_AMOUNT_CREDITS, PROCESSABLE_AMOUNT_PURCHORDERS, PROCESSABLE_AMOUNT_PRCINQUIRIES, ");
    const QString staende = QStringLiteral("PROCESS_STATE_OFFERS, PROCESS_STATE_ORDERS, PROCESS_STATE_DELIVERIES, "
                                           "PROCESS_STATE_INVOICES, PROCESS_STATE_CREDITS, PROCESS_STATE_PURCHASEORDERS, "
                                           "PROCESS_STATE_PRICEINQUIRIES");
    QStringList zeilen;
    db::FbConnection c;
    c.attach(testsupport::embeddedParams(datei));
    {
        db::FbTransaction t(&c);
        for (const auto &[k, art] : arten)
            for (const bool positionen : {true, false}) {
                const QString tabelle = QStringLiteral("MOV_PROCESS_INFO_%1%2").arg(QLatin1String(k), positionen ? QStringLiteral("_POS") : QString());
                const QString id = positionen ? QStringLiteral("POSITION_ID") : QStringLiteral("INSTANCE_ID");
                const QString spalte = positionen ? QStringLiteral("INSTANCE_POSID") : QStringLiteral("INSTANCE_ID");
                db::FbQuery q(&c, &t);
                q.sql() << QStringLiteral("select %1, %2%3 from %4 I where exists (select 1 from MOV_INSTANCECHAINS_POSITIONS R where "
                                          "(R.SOURCE_INSTANCE_TYPE = %5 and R.SOURCE_%6 = I.%1) or (R.TARGET_INSTANCE_TYPE = %5 and "
                                          "R.TARGET_%6 = I.%1))")
                               .arg(id, positionen ? mengen : QString(), staende, tabelle)
                               .arg(art)
                               .arg(spalte);
                for (q.open(); !q.eof(); q.next()) {
                    QStringList werte;
                    for (int i = 1; i < q.fieldCount(); ++i)
                        werte << (q.fieldByIndex(i).isNull() ? QStringLiteral("-") : QString::number(q.fieldByIndex(i).asDouble()));
                    zeilen << QStringLiteral("%1 %2: %3").arg(tabelle).arg(q.fieldByIndex(0).asInteger()).arg(werte.join(QLatin1Char(' ')));
                }
            }
        t.commit();
    }
    c.detach();
    zeilen.sort();
    return zeilen;
}

TEST_F(Version3Test, TheDemoTakenBackTo2028AndUpdatedAgainHasTheSameChainsAndProcessInformation)
{
    {
        db::FbConnection c;
        c.attach(testsupport::embeddedParams(inst.databaseFile()));
        db::FbScript::run(c, baseRowsScripts());
        db::FbScript::run(c, demoScripts());
        // The demo writes some process information by hand; the chains' own procedures give the figures to keep.
        c.executeImmediate(QStringLiteral("execute block as declare i integer; begin for select ID from MOV_INSTANCECHAINS "
                                          "where ID > 0 into :i do execute procedure SP_PROCESS_INFO_INSTANCECHAINID :i; end"));
        c.detach();
    }
    const QStringList ketten = kettenZeilen();
    const QStringList info = verarbeitung(inst.databaseFile());
    ASSERT_FALSE(ketten.isEmpty());
    ASSERT_FALSE(info.isEmpty());
    auf2028();
    EXPECT_EQ(inst.count(QStringLiteral("RDB$RELATIONS"), QStringLiteral("where RDB$RELATION_NAME = 'MOV_INSTANCECHAINS'")), 0);
    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    EXPECT_EQ(kettenZeilen(), ketten);
    // A position in a chain that no chain row names (the demo's RE-40003) has no old link to
    // come back by: the old shape keeps links, not memberships.
    EXPECT_EQ(verarbeitung(inst.databaseFile()), info);
}

// The conversions called alone on a database at 2.0.2.8, on a transaction of the owner's.
class VerknuepfungenTest : public Version3Test
{
protected:
    void SetUp() override
    {
        Version3Test::SetUp();
        auf2028();
        for (const char *s : {"insert into BAS_PRODUCTS (ID, PRODUCTNO) values (1, 'P1')",
                              "insert into BAS_PRODUCTS (ID, PRODUCTNO) values (2, 'P2')",
                              "insert into BAS_PRODUCTS (ID, PRODUCTNO) values (3, 'P3')",
                              "insert into BAS_PRODUCTS (ID, PRODUCTNO) values (4, 'P4')",
                              "insert into MOV_OFFERS (ID, OFFERNO) values (3, 'A-3')",
                              "insert into MOV_OFFERS (ID, OFFERNO) values (4, 'A-4')",
                              "insert into MOV_ORDERS (ID, ORDERNO) values (5, 'B-5')",
                              "insert into MOV_ORDERS (ID, ORDERNO) values (6, 'B-6')",
                              "insert into MOV_DELIVERIES (ID, DELIVERYNO) values (6, 'L-6')",
                              "insert into MOV_INVOICES (ID, INVOICENO) values (3, 'R-3')"})
            sql(QString::fromUtf8(s));
    }
    template <class F> std::uint8_t aufrufen(F routine)
    {
        db::FbConnection c;
        c.attach(testsupport::embeddedParams(inst.databaseFile()));
        std::uint8_t r = 0;
        {
            db::FbTransaction t(&c);
            r = routine(t);
            t.commit();
        }
        c.detach();
        return r;
    }
    QString link(int invoicePos, const char *spalte)
    {
        return wert(QStringLiteral("select coalesce(%1, -1) from MOV_INVOICES_POSITIONS where ID = %2")
                        .arg(QLatin1String(spalte))
                        .arg(invoicePos))
            .toString();
    }
    void position(const char *tabelle, const char *werte)
    {
        sql(QStringLiteral("insert into %1 %2").arg(QLatin1String(tabelle), QLatin1String(werte)));
    }
};

TEST_F(VerknuepfungenTest, ALinkToAnotherProductMovesToTheOneMatchingPosition)
{
    const char *angebot = "(ID, OFFERID, OFFERNO, POSTYPE, PRODUCTID, PRODUCTNO) values ";
    for (const char *w : {"(15, 3, 'A-3', 0, 1, 'P1')", "(16, 3, 'A-3', 0, 2, 'P2')", "(18, 3, 'A-3', 0, 3, 'P3')",
                          "(19, 3, 'A-3', 0, 3, 'P3')", "(20, 3, 'A-3', 0, 4, 'P4')", "(26, 3, 'A-3', 0, 4, 'P4')"})
        position("MOV_OFFERS_POSITIONS", (QByteArray(angebot) + w).constData());
    const char *rechnung = "(ID, INVOICEID, POSTYPE, PRODUCTID, PRODUCTNO, OFFERNO, OFFERPOSID) values ";
    // one match: moved; two matches and the old target just given away: 0; two matches otherwise: kept
    for (const char *w : {"(42, 3, 0, 2, 'P2', 'A-3', 15)", "(44, 3, 0, 3, 'P3', 'A-3', 16)", "(46, 3, 0, 4, 'P4', 'A-3', 15)"})
        position("MOV_INVOICES_POSITIONS", (QByteArray(rechnung) + w).constData());
    EXPECT_EQ(aufrufen(VerknuepfungenPruefen), 0);
    EXPECT_EQ(link(42, "OFFERPOSID"), QStringLiteral("16"));
    EXPECT_EQ(link(44, "OFFERPOSID"), QStringLiteral("-1"));
    EXPECT_EQ(link(46, "OFFERPOSID"), QStringLiteral("15"));
}

TEST_F(VerknuepfungenTest, HalfLinksAreCompletedUnlessTheSourceIsLargerOrDeliveredInPart)
{
    position("MOV_OFFERS_POSITIONS", "(ID, OFFERID, OFFERNO, POSTYPE, PRODUCTID, AMOUNT) values (61, 4, 'A-4', 0, 1, 5)");
    position("MOV_ORDERS_POSITIONS", "(ID, ORDERID, ORDERNO, POSTYPE, PRODUCTID, AMOUNT, DELIVERY_AMOUNT, DELIVERY_DATE) "
                                     "values (62, 5, 'B-5', 0, 1, 2, 1, '2016-01-04')");
    position("MOV_ORDERS_POSITIONS", "(ID, ORDERID, ORDERNO, POSTYPE, PRODUCTID, AMOUNT) values (64, 6, 'B-6', 0, 1, 1)");
    position("MOV_DELIVERIES_POSITIONS", "(ID, DELIVERYID, DELIVERYNO, POSTYPE, PRODUCTID, AMOUNT, ORDERPOSID, ORDERNO) "
                                         "values (63, 6, 'L-6', 0, 1, 1, 64, 'B-6')");
    // Only the offer's number names it: the invoice position takes that delivery.
    position("MOV_DELIVERIES_POSITIONS", "(ID, DELIVERYID, DELIVERYNO, POSTYPE, PRODUCTID, AMOUNT, OFFERNO) "
                                         "values (65, 6, 'L-6', 0, 2, 1, 'A-4')");
    const char *rechnung = "(ID, INVOICEID, POSTYPE, PRODUCTID, AMOUNT, OFFERNO, OFFERPOSID, ORDERNO, ORDERPOSID, "
                           "DELIVERYNO, DELIVERYPOSID) values ";
    for (const char *w : {"(48, 3, 0, 1, 3, 'A-4', null, null, null, null, null)", "(49, 3, 0, 1, 5, 'A-4', null, null, null, null, null)",
                          "(50, 3, 0, 1, 2, null, null, 'B-5', null, null, null)", "(52, 3, 0, 1, 1, null, null, null, null, 'L-6', 63)",
                          "(53, 3, 0, 2, 1, 'A-4', null, null, null, null, null)"})
        position("MOV_INVOICES_POSITIONS", (QByteArray(rechnung) + w).constData());
    EXPECT_EQ(aufrufen(VerknuepfungenVervollstaendigen), 0);
    struct Fall
    {
        int position;
        const char *spalte;
        const char *soll;
    };
    for (const Fall &f : {Fall{48, "OFFERPOSID", "-1"}, Fall{49, "OFFERPOSID", "61"}, Fall{50, "ORDERPOSID", "-1"},
                          Fall{52, "ORDERPOSID", "64"}, Fall{52, "ORDERNO", "B-6"}, Fall{53, "DELIVERYPOSID", "65"},
                          Fall{53, "DELIVERYNO", "L-6"}})
        EXPECT_EQ(link(f.position, f.spalte), QLatin1String(f.soll)) << f.position << " " << f.spalte;
}

TEST_F(VerknuepfungenTest, TextPositionsGetTheirBriefTextPerLanguage)
{
    position("MOV_OFFERS_POSITIONS", "(ID, OFFERID, OFFERNO, POSTYPE, PRODUCT_BRIEF_DESCRIPTION_L03) values (27, 3, 'A-3', 2, 'bleibt')");
    const QString lang = QStringLiteral("Lieferung frei Haus innerhalb von vierzehn Werktagen nach Eingang");
    beschreibung("MOV_OFFERS_POSITIONS", 27, 1, lang);
    beschreibung("MOV_OFFERS_POSITIONS", 27, 2, QStringLiteral("Artikel {Produkt: Nummer} montiert"));
    // The text variables come from the company's lookups.
    anmelden();
    // The lists go again with the test, so the next one starts from a process without them.
    const auto freigeben = qScopeGuard([] { ferolt::lookups::releaseSessionData(*Global()); });
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    EXPECT_EQ(aufrufen(KurzbeschreibungenTextpositionenSetzen), 0);
    auto kurz = [this](int sprache) {
        return wert(QStringLiteral("select PRODUCT_BRIEF_DESCRIPTION_L%1 from MOV_OFFERS_POSITIONS where ID = 27")
                        .arg(sprache, 2, 10, QLatin1Char('0')))
            .toString();
    };
    EXPECT_EQ(kurz(1), lang.left(50));
    EXPECT_EQ(kurz(2), QStringLiteral("Artikel montiert"));
    EXPECT_EQ(kurz(3), QStringLiteral("bleibt"));
}

TEST_F(VerknuepfungenTest, WithoutPositionsEveryConversionGivesZero)
{
    // Each runs where the step runs it, the chain build after the new columns.
    QList<int> ergebnisse;
    const TVersion3Konvertierungen echt = Version3KonvertierungenDesProgramms();
    auto aufzeichnen = [&ergebnisse](TVersion3Konvertierungen::Routine r) {
        return [&ergebnisse, r](db::FbTransaction &t) {
            const std::uint8_t e = r(t);
            ergebnisse << e;
            return e;
        };
    };
    version3Konvertierungen() = {aufzeichnen(echt.VerknuepfungenPruefen), aufzeichnen(echt.VerknuepfungenVervollstaendigen),
                                 aufzeichnen(echt.VerknuepfungenJeVorgangErgaenzen), aufzeichnen(echt.VorgangskettenErzeugen),
                                 aufzeichnen(echt.KurzbeschreibungenTextpositionenSetzen)};
    EXPECT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ergebnisse, (QList<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(inst.count(QStringLiteral("MOV_INSTANCECHAINS"), QStringLiteral("where ID > 0")), 0);
}

TEST_F(Version3Test, AChainThatCannotBeMadeStopsTheStepBeforeTheLinksAreDroppedAndTheDatabaseComesBack)
{
    auf2028();
    belege();
    const auto zeilen = export_();
    const QStringList schema = katalog(inst.databaseFile());
    // The chain table refuses every row.
    version3Konvertierungen().VorgangskettenErzeugen = [](db::FbTransaction &t) {
        db::FbScript::runOn(t,
                            {QStringLiteral("Test.sql"),
                             QStringLiteral("CREATE EXCEPTION TEST_KEINE_KETTE 'keine Kette';\n"
                                            "SET TERM ^ ;\nCREATE TRIGGER TEST_KEINE_KETTE FOR MOV_INSTANCECHAINS BEFORE INSERT "
                                            "AS BEGIN EXCEPTION TEST_KEINE_KETTE; END^\nSET TERM ; ^\n")},
                            true);
        return VorgangskettenErzeugen(t);
    };
    EXPECT_EQ(durchlauf(), 255);
    EXPECT_TRUE(meldungen().contains(QStringLiteral("Die Vorgangsketten-ID konnte nicht ermittelt werden!")))
        << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(version(), QStringLiteral("2.0.2.8"));
    EXPECT_EQ(export_(), zeilen);
    EXPECT_EQ(katalog(inst.databaseFile()), schema);

    version3Konvertierungen() = Version3KonvertierungenDesProgramms();
    antworten.clear();
    EXPECT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(kette("MOV_INVOICES_POSITIONS", 41), kette("MOV_OFFERS_POSITIONS", 11));
}

} // namespace
