/*
 * Gives the bank data tests a demo company that the tests of a suite share, and gives each test
 * its own transaction on it. Suite setup creates the company, then its session data and
 * configuration. SetUp redirects exports and templates to temporary folders, replaces the printing
 * and rights services with stand-alone functions and starts the transaction. The helpers sql and
 * wert run inside that transaction, so they see what an editor has posted but not committed.
 */
#include "BankFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "configuration/ConfigurationService.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "02_Bewegungsdaten/12_Bankdaten/uUN_BankDatenRoutinen.h"
#include "OwnTransactionRead.h"
#include "platform/db/FbQuery.h"
#include "reporting/documents/uUN_ExportAusgabeVorgang.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

testsupport::DemoCompany *BankTest::firma = nullptr;

void BankTest::SetUpTestSuite()
{
    if (firma)
        return;
    ferolt::bankdata::installBankDaten();
    firma = new testsupport::DemoCompany;
    // After a failed creation there is nothing to load; the assertion in SetUp then fails each
    // test before its body runs.
    if (!firma->created())
        return;
    ferolt::lookups::loadSessionData(*Global());
    if (!Global()->glKonfiguration)
        ferolt::configuration::installConfiguration(*Global());
    Global()->glKonfiguration->FirmenAngaben()->FirmenAngabenAusDatenbankHolen(nullptr);
}

void BankTest::TearDownTestSuite()
{
    delete firma;
    firma = nullptr;
}

void BankTest::SetUp()
{
    ASSERT_TRUE(firma && firma->created());
    Global()->glKonfiguration->PfadEinstellungen()->pePfadDateiExportMitMandant = export_.path() + QStringLiteral("/Export/");
    Global()->glKonfiguration->PfadEinstellungen()->pePfadDruckvorlagenMitMandant = vorlagen_.path() + QStringLiteral("/");
    // The function reads verweigert at each call, so a test can withdraw one right midway; while
    // it is empty, every named right is granted. It holds this fixture's address, so TearDown has
    // to clear it.
    gridAktionsDienste().rechtErteilt = [this](const QString &r) { return r != verweigert; };
    ExportAusgabeDienste &d = exportAusgabeDienste();
    d.ProgrammFuerDateiVorhanden = [](const QString &) { return true; };
    d.DateiOeffnen = [](const QString &) {};
    d.DruckDialog = [](report::PrintJob &) { return false; };
    db::TransactionOptions o;
    o.isolation = db::Isolation::Snapshot;
    // Without waiting, a row held by another transaction gives an error at once; a waiting
    // transaction would block a test that holds both in one thread.
    o.wait = false;
    trans = std::make_unique<db::FbTransaction>(&firma->dm->IB_ConnectionMain, o);
    trans->start();
}

void BankTest::TearDown()
{
    // GoogleTest calls TearDown even when SetUp failed, so the transaction can be missing here.
    if (trans && trans->isActive())
        trans->rollback();
    trans.reset();
    exportAusgabeDienste() = {};
    gridAktionsDienste().rechtErteilt = {};
}

void BankTest::sql(const QString &statement) { firma->dm->IB_ConnectionMain.executeImmediate(statement, trans.get()); }

QVariant BankTest::wert(const QString &select)
{
    return firstValue(&firma->dm->IB_ConnectionMain, trans.get(), select);
}
