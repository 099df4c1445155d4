#pragma once

// A version-1 company database made from tests/maintenance/upgrade/data/version1.sql (default
// character set ISO8859_1) beside a company database of db/schema logged on as in the program,
// and the upgrade data module connected to both.

#include "UpdateFixture.h"

#include "maintenance/upgrade/uFO_DatenbankUpgradeDM.h"

#include "TestFiles.h"

#include "platform/db/FbScript.h"

#include <tuple>

class UpgradeFixture : public UpdateFixture
{
protected:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        quelleErstellen();
        anmelden();
        dm = std::make_unique<TFO_DatenbankUpgradeDM>();
        dm->FortschrittMelden = [this](const QString &k, int i, int n) { fortschritt.emplace_back(k, i, n); };
        dm->QuelleVerbinden(quelle());
    }
    void TearDown() override
    {
        dm.reset();
        UpdateFixture::TearDown();
    }
    QString quelle() const { return quellOrdner.file(QStringLiteral("KOPUDB0.fdb")); }
    db::ConnectionParams quellParameter() const
    {
        db::ConnectionParams p = testsupport::embeddedParams(quelle());
        p.user = Global()->glDatenbanken->dbZugang.programUser;
        return p;
    }
    void quelleErstellen()
    {
        db::FbConnection c;
        db::ConnectionParams p = quellParameter();
        p.charset = QStringLiteral("ISO8859_1");
        p.forcedWrites = false;
        c.createDatabase(p);
        c.detach();
        c.attach(quellParameter());
        const QString datei = testsupport::sourceDir() + QStringLiteral("/tests/maintenance/upgrade/data/version1.sql");
        db::FbScript::run(c, db::SqlScript{datei, QString::fromUtf8(testsupport::readFile(datei))});
        c.detach();
    }
    // A statement on the source, outside the data module.
    void quelleAusfuehren(const QString &sql)
    {
        const bool verbunden = dm->IB_ConnectionQuellinstallation->isConnected();
        dm->QuelleTrennen();
        db::FbConnection c;
        c.attach(quellParameter());
        c.executeImmediate(sql);
        c.detach();
        if (verbunden)
            dm->QuelleVerbinden(quelle());
    }
    // The run as the upgrade window does it: committed on 0, else undone.
    std::uint8_t lauf()
    {
        const std::uint8_t r = dm->pub_DatenUebernahmeDurchfuehren();
        if (r == 0)
            dm->IB_TransactionDatenbankUpgrade->commit();
        else if (dm->IB_TransactionDatenbankUpgrade->isActive())
            dm->IB_TransactionDatenbankUpgrade->rollback();
        return r;
    }
    std::vector<TFremdschluessel> schluessel()
    {
        db::FbConnection c;
        c.attach(testsupport::embeddedParams(inst.databaseFile()));
        std::vector<TFremdschluessel> s;
        {
            db::FbTransaction t(&c);
            s = FremdschluesselLesen(t);
            t.commit();
        }
        c.detach();
        return s;
    }
    qint64 aktiveTrigger()
    {
        return inst.count(QStringLiteral("RDB$TRIGGERS"), QStringLiteral("where RDB$FLAGS = 1 and coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                                                                          "and coalesce(RDB$TRIGGER_INACTIVE, 0) = 0"));
    }
    bool meldungEnthaelt(const QString &text) const
    {
        for (const QString &m : meldungen())
            if (m.contains(text))
                return true;
        return false;
    }

    testsupport::TempFolder quellOrdner;
    std::unique_ptr<TFO_DatenbankUpgradeDM> dm;
    std::vector<std::tuple<QString, int, int>> fortschritt;
};
