/*
 * Sets up both ends of a data transfer for the upgrade tests and runs it. SetUp prepares the
 * target company's file, then fills a new source file from SQL scripts, the target's countries and
 * encrypted passwords, and only then logs on and connects the data module. lauf performs the
 * transfer and ends its transaction; helpers such as schluessel and quelleAusfuehren open
 * connections of their own beside the module's. A test class chooses the target's version through
 * zielAuf2028, which must be set before SetUp runs.
 */
#pragma once

// A version-1 company database made from tests/maintenance/upgrade/data/version1.sql (default
// character set ISO8859_1) beside a company database of db/schema logged on as in the program,
// and the upgrade data module connected to both.

#include "UpdateFixture.h"
#include "AlteVersionen.h"

#include "maintenance/upgrade/uFO_DatenbankUpgradeDM.h"

#include "TestFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CipherKeyFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "platform/db/FbScript.h"

#include <botan/base64.h>
#include <botan/block_cipher.h>
#include <botan/cipher_mode.h>

#include <QDir>
#include <QFileInfo>
#include <tuple>

// A text as version 1 stored it: Blowfish with 8-bit feedback under the second key, Base64.
inline QString version1Verschluesselt(const QByteArray &klar)
{
    const auto keys = cipherkeys::keys();
    auto block = Botan::BlockCipher::create_or_throw("Blowfish");
    block->set_key(keys->second.data(), 5);
    std::vector<uint8_t> iv(block->block_size(), 0);
    // The feedback mode starts from the cipher's own encryption of a zero block, not from the
    // zeros, so the same five key bytes are set twice: once for this block, once for the mode.
    block->encrypt(iv.data());
    auto mode = Botan::Cipher_Mode::create_or_throw("Blowfish/CFB(8)", Botan::ENCRYPTION);
    mode->set_key(keys->second.data(), 5);
    mode->start(iv);
    Botan::secure_vector<uint8_t> b(klar.begin(), klar.end());
    mode->finish(b);
    // 8-bit feedback needs no padding: the six bytes of "geheim" stay six and become eight Base64
    // characters.
    return QString::fromStdString(Botan::base64_encode(b));
}

class UpgradeFixture : public UpdateFixture
{
protected:
    using UpdateFixture::UpdateFixture;
    void SetUp() override
    {
        // The copied links of positions exist only in the shape of 2.0.2.8; a run on a target of
        // 3.0.2.8 takes it there itself (zielAuf2028 false).
        if (zielAuf2028)
            altversion::aufVersion(inst.databaseFile(), QStringLiteral("2.0.2.8"));
        UpdateFixture::SetUp();
        if (!zielAuf2028)
            inst.execute(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '3.0.2.8' where ID = -10"));
        // Reads the countries out of the target, so the target has to be prepared by now; the
        // module can connect to the source only once this has created it.
        quelleErstellen();
        anmelden();
        dm = std::make_unique<TFO_DatenbankUpgradeDM>();
        // The folders of the program the copied settings and files go to.
        for (auto *p : {&zielPfade.pePfadDruckvorlagen, &zielPfade.pePfadDokumente, &zielPfade.pePfadVorgangsArchiv,
                        &zielPfade.pePfadDateiExport})
            *p = zielOrdner.path() + QLatin1Char('/') + QString::number(p - &zielPfade.pePfadDruckvorlagen) + QLatin1Char('/');
        dm->pub_ZielPfade = &zielPfade;
        dm->FortschrittMelden = [this](const QString &k, int i, int n) { fortschritt.emplace_back(k, i, n); };
        dm->QuelleVerbinden(quelle());
    }
    void TearDown() override
    {
        // The module holds a pointer to zielPfade and a callback into this fixture, so it goes
        // before anything else is taken down.
        dm.reset();
        UpdateFixture::TearDown();
    }
    QString quelle() const { return quellOrdner.file(QStringLiteral("KOPUDB0.fdb")); }
    db::ConnectionParams quellParameter() const
    {
        // Whoever creates a Firebird database owns it, so the source belongs to the program user
        // named here.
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
        // The scripts run on a new attachment without the ISO8859_1 that was set for creating the
        // file.
        c.attach(quellParameter());
        for (const char *name : {"version1.sql", "version1_tabellen.sql"}) {
            const QString datei = testsupport::sourceDir() + QStringLiteral("/tests/maintenance/upgrade/data/") + QLatin1String(name);
            db::FbScript::run(c, db::SqlScript{datei, QString::fromUtf8(testsupport::readFile(datei))});
        }
        // The countries as version 1 had them: the program's list.
        db::FbConnection ziel;
        ziel.attach(testsupport::embeddedParams(inst.databaseFile()));
        {
            // Both queries end with this block, before the connection that laender reads from is
            // detached.
            db::FbQuery laender(&ziel);
            laender.sql() << QStringLiteral("select ID, ALPHA_2 from SUP_COUNTRIES where ID > 0");
            db::FbQuery neu(&c);
            neu.sql() << QStringLiteral("insert into SUP_COUNTRIES (ID, LOCATION, INSERTUSER, EDITUSER, ALPHA_2) values (:ID, 1000, -100, -100, :A)");
            for (laender.open(); !laender.eof(); laender.next()) {
                neu.param(QStringLiteral("ID")) = laender.fieldByIndex(0).value();
                neu.param(QStringLiteral("A")) = laender.fieldByIndex(1).value();
                neu.execute();
            }
        }
        ziel.detach();
        db::FbQuery kennwort(&c);
        kennwort.sql() << QStringLiteral("update BAS_USERS set USERPASSWORD = :P where ID = :ID");
        // These are updates: the scripts must already have inserted the three users, as an ID
        // without a row would change nothing and raise no error.
        for (const auto &[id, klar] : {std::pair{-102, "geheim"}, std::pair{5, "anna5"}, std::pair{7, "bernd7"}}) {
            kennwort.param(QStringLiteral("P")) = version1Verschluesselt(klar);
            kennwort.param(QStringLiteral("ID")) = id;
            kennwort.execute();
        }
        c.detach();
    }
    // A statement on the source, outside the data module.
    void quelleAusfuehren(const QString &sql)
    {
        // The module is off the source while the statement runs and is connected again only if it
        // was before, so a test that separated it finds it still separated.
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
        // A separate attachment sees committed work only; keys changed in a transaction of the
        // module that is still open do not show here.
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
        // A null in either flag counts as 0, so a trigger whose inactive flag was never set is
        // counted as active.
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

    // Read in SetUp alone; a change made in a test body comes too late.
    bool zielAuf2028 = true;
    testsupport::TempFolder quellOrdner;
    testsupport::TempFolder zielOrdner;
    TPfadEinstellungen zielPfade;
    std::unique_ptr<TFO_DatenbankUpgradeDM> dm;
    std::vector<std::tuple<QString, int, int>> fortschritt;
};
