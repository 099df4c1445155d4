#pragma once

// A company database taken down to an older version-2 shape, with the program's step bodies, one
// step alone or the chain, and rows read back as text.

#include "AlteVersionen.h"
#include "UpdateFixture.h"

#include "maintenance/updates/uFR_UpdatesVersion2DM.h"

// The columns of a row as "a|b|...": numbers without trailing zeros, times to the minute, null "-".
inline QString zeile(MaintenanceInstallation &inst, const QString &tabelle, int id, const char *spalten)
{
    db::FbConnection c;
    c.attach(testsupport::embeddedParams(inst.databaseFile()));
    QStringList teile;
    {
        db::FbTransaction t(&c);
        db::FbQuery q(&c, &t);
        q.sql() << QStringLiteral("select %1 from %2 where ID = %3").arg(QLatin1String(spalten), tabelle).arg(id);
        q.open();
        for (int i = 0; !q.eof() && i < q.fieldCount(); ++i) {
            const QVariant v = q.fieldByIndex(i).value();
            if (v.isNull())
                teile << QStringLiteral("-");
            else if (v.typeId() == QMetaType::QDateTime)
                teile << v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
            else if (v.typeId() == QMetaType::Double)
                teile << QString::number(v.toDouble());
            else
                teile << v.toString();
        }
        q.close();
        t.commit();
    }
    c.detach();
    return teile.join(QLatin1Char('|'));
}

// The rows of a select as "a|b|...", every column of every row.
inline QString zeilenText(const QString &datei, const QString &select)
{
    db::FbConnection c;
    c.attach(testsupport::embeddedParams(datei));
    QStringList z;
    {
        db::FbTransaction t(&c);
        db::FbQuery q(&c, &t);
        q.sql() << select;
        for (q.open(); !q.eof(); q.next())
            for (int i = 0; i < q.fieldCount(); ++i)
                z << q.fieldByIndex(i).asString();
        t.commit();
    }
    c.detach();
    return z.join(QLatin1Char('|'));
}

// A database at an older version with rows in the old columns.
class AlteVersionTest : public UpdateFixture
{
protected:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        // The shape is db/schema's until taken down.
        inst.execute(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '3.0.2.8' where ID = -10"));
        UpdatesVersion2KoerperRegistrieren();
    }
    void TearDown() override
    {
        updateSchrittKoerper().clear();
        UpdateFixture::TearDown();
    }
    void auf(const char *version) { altversion::aufVersion(inst.databaseFile(), QLatin1String(version)); }
    void sql(const QStringList &anweisungen)
    {
        for (const QString &a : anweisungen)
            inst.execute(a);
    }
    QVariant wert(const QString &select) { return inst.value(select); }
    QString text(const QString &select) { return inst.value(select).toString(); }
    qint64 zahl(const QString &tabelle, const QString &where = QString()) { return inst.count(tabelle, where); }
    qint64 spaltenVon(const char *tabelle)
    {
        return zahl(QStringLiteral("RDB$RELATION_FIELDS"), QStringLiteral("where RDB$RELATION_NAME = '%1'").arg(QLatin1String(tabelle)));
    }
    // One step alone, through the frame, with the progress marks it reports.
    std::uint8_t schritt(const char *version)
    {
        anmelden();
        TFR_UpdatesVersion2DM m;
        m.Vorbereiten(nullptr);
        m.OnUpdateProgress = [this](TUpdateSchrittModul *, const QString &v, int a, int g) {
            marken << QStringLiteral("%1 %2/%3").arg(v).arg(a).arg(g);
        };
        const std::uint8_t r = m.UpdateAuf(QLatin1String(version));
        dbs().Abmelden();
        return r;
    }
    std::uint8_t kette()
    {
        anmelden();
        TFR_UpdatesVersion2DM m;
        m.Vorbereiten(nullptr);
        m.OnUpdateProgress = [this](TUpdateSchrittModul *, const QString &v, int a, int g) {
            marken << QStringLiteral("%1 %2/%3").arg(v).arg(a).arg(g);
        };
        const std::uint8_t r = m.UpdatesDurchfuehren();
        dbs().Abmelden();
        return r;
    }
    QString reihe(const char *tabelle, int id, const char *spalten) { return zeile(inst, QLatin1String(tabelle), id, spalten); }
    // Through the driver with every step of the program to 3.0.2.8: the catalogue is a new
    // database's, column order aside, and a second logon asks nothing and changes no row.
    void bisVersion3WieNeu()
    {
        UpdateModuleRegistrieren();
        ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(version(), QStringLiteral("3.0.2.8"));
        testsupport::FreshDatabase neu;
        const QStringList u =
            altversion::unterschiede(altversion::katalog(neu.path(), false), altversion::katalog(inst.databaseFile(), false));
        EXPECT_TRUE(u.isEmpty()) << u.join(QLatin1Char('\n')).toStdString();
        antworten.clear();
        const auto vorher = export_();
        // nothing is due: the driver declines at once
        EXPECT_EQ(durchlauf(), 255);
        EXPECT_EQ(dbs().dbAktiveDatenbank->dbVersion, QStringLiteral("3.0.2.8"));
        EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(export_(), vorher);
    }

    // The system rows the version-2 steps write, and those given, as a new database holds them.
    void zeilenWieNeu(const QStringList &weitere = {})
    {
        testsupport::FreshDatabase neu;
        QStringList abfragen = {
            "select ID, LABEL_L01, LABEL_L02, DURATION, DEFAULT_STATE from SUP_ORDER_STATES order by ID",
        "select gen_id(SUP_ORD_STATES_PRIMARYKEY, 0) from RDB$DATABASE",
        "select count(*) from SYS_SETTINGS_GLOBAL where ID = 1005",
        // the rows of the stock keeping, generated IDs aside
        "select ID, LABEL, CATEGORY, ISACTIVE from SYS_USER_RIGHTS where ID between 4500 and 4803 order by ID",
        "select GROUPID, RIGHTID from SUP_GRANTED_USERRIGHTS where RIGHTID between 4500 and 4803 order by GROUPID, RIGHTID",
        "select ID, SETTING_LABEL, SETTING_VALUE, CATEGORY from SYS_SETTINGS_GLOBAL where ID in (535, 536) order by ID",
        "select ID, KIND, STATISTIC_TYPE, STATISTIC_SUBTYPE, FINALIZED, FILENAME, LANGUAGE, LIST_NAME, LIST_VERSION, "
        "LIST_GROUPID, IS_SYSTEM, ARCHIV, DELETED from BAS_REPORTING_LISTS where ID in (26, 27) order by ID",
        "select gen_id(BAS_REP_LISTS_PRIMARYKEY, 0), gen_id(BAS_REP_LISTS_GROUPID, 0) from RDB$DATABASE",
        "select ID, STORAGE_AREA_NO, LABEL_L01, LABEL_L02, LABEL_L03, ADDRESSID, RESPONSIBLE_USERID, DEFAULT_STORAGE_AREA, "
        "IS_SYSTEM from BAS_STORAGE_AREAS order by ID",
        "select ID, DESCRIPTION, ADDRESS_KIND, STREET from BAS_COMPANY_ADDRESSES order by ID",
        "select ID, PRODUCTID, STORAGE_AREA_ID, SALE_INSTANCE_LEVEL_CHECK, ALLOW_NEGATIVE_STOCK from BAS_PRODUCT_STORAGE_CONDITIONS order by ID",
        "select ID, USERID, INVENTORY_TYPE, INVENTORY_STATE from MOV_INVENTORIES order by ID",
        "select ID, INVENTORYID, COUNTED_BY, RECORDED_BY from MOV_INVENTORIES_POSITIONS order by ID",
        "select ID, RECORD_TYPE, STOCK_RELEVANT from MOV_STOCK_RECORDS order by ID",
        "select R.RULE_LABEL, R.RULE_TYPE, R.DEFAULT_RULE, R.PART1, R.PART2, R.PART3, R.PART4, R.SEPERATOR1, R.SEPERATOR2, "
        "R.SEPERATOR3, T.PART1_LABEL, T.PART2_LABEL, T.PART3_LABEL, T.PART5_LABEL, (select list(P.PART_INDEX || P.PART_VALUE, ',') "
        "from SUP_NUMERATION_TEMPLATE_POS P where P.TEMPLATEID = T.ID) from SUP_NUMERATION_RULES R join SUP_NUMERATION_TEMPLATES T "
        "on T.ID = R.TEMPLATEID where R.ASSIGNED_TO = 13 and R.ID > 0 order by R.RULE_LABEL",
        "select TABLE_NAME, FIELD_NAME, FIELD_ALIAS, DATATYPE, AUTOSEARCH, MANDATORY, SEARCHABLE, SELECTABLE, SORTABLE from RB_FIELD "
        "where TABLE_NAME in ('BAS_COMPANY_ADDRESSES', 'BAS_STORAGE_AREAS', 'BAS_PRODUCT_STORAGE_CONDITIONS', 'MOV_INVENTORIES', "
        "'MOV_INVENTORIES_POSITIONS', 'MOV_STOCK_RECORDS') or (TABLE_NAME = 'BAS_PRODUCTS' and (FIELD_NAME like 'VALUATION%' or "
        "FIELD_NAME like 'DEMAND%' or FIELD_NAME = 'KEEP_STOCK_RECORD')) or (TABLE_NAME = 'SUP_PRICELISTS' and FIELD_NAME = 'IS_SYSTEM') "
        "order by TABLE_NAME, FIELD_NAME",
        "select TABLE_NAME, TABLE_ALIAS from RB_TABLE order by TABLE_NAME"};
        abfragen += weitere;
        for (const QString &s : abfragen)
            EXPECT_EQ(zeilenText(inst.databaseFile(), s).toStdString(), zeilenText(neu.path(), s).toStdString()) << s.toStdString();
    }

    QStringList marken;
};
