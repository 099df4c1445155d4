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

// A database at an older version with rows in the old columns.
class AlteVersionTest : public UpdateFixture
{
protected:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        // The shape is db/schema's until taken down.
        inst.execute(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '3.0.0.1' where ID = -10"));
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
    // Through the driver with every step of the program to 3.0.0.1: the catalogue is a new
    // database's, column order aside, and a second logon asks nothing and changes no row.
    void bisVersion3WieNeu()
    {
        UpdateModuleRegistrieren();
        ASSERT_EQ(durchlauf(), 0) << meldungen().join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(version(), QStringLiteral("3.0.0.1"));
        testsupport::FreshDatabase neu;
        const QStringList u =
            altversion::unterschiede(altversion::katalog(neu.path(), false), altversion::katalog(inst.databaseFile(), false));
        EXPECT_TRUE(u.isEmpty()) << u.join(QLatin1Char('\n')).toStdString();
        antworten.clear();
        const auto vorher = export_();
        // nothing is due: the driver declines at once
        EXPECT_EQ(durchlauf(), 255);
        EXPECT_EQ(dbs().dbAktiveDatenbank->dbVersion, QStringLiteral("3.0.0.1"));
        EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(export_(), vorher);
    }

    QStringList marken;
};
