#include "CompanyInstallation.h"
#include "FreshDatabase.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankWartung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"

#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

using Slot = testsupport::CompanyInstallation::Slot;

// A local company "Firma" whose file the program's own user owns, as in the company databases the
// program makes, and a network company "Netz".
class ActiveDatabaseMaintenance : public ::testing::Test
{
protected:
    void SetUp() override
    {
        inst = std::make_unique<testsupport::CompanyInstallation>(
            QList<Slot>{Slot(0, QStringLiteral("Firma")), Slot(1, QStringLiteral("Netz"), true, QStringLiteral("db.example"))});
        const QString datei = inst->databaseFile(0);
        QFile::remove(datei);
        db::ConnectionParams p = testsupport::embeddedParams(datei);
        p.user = liste().dbZugang.programUser;
        db::FbConnection anleger;
        anleger.createDatabase(p);
        anleger.executeImmediate(QStringLiteral("create table SYS_SETTINGS_GLOBAL (ID integer, SETTING_VALUE varchar(100))"));
        anleger.detach();
    }
    TDatenbanken &liste() { return *inst->global().glDatenbanken; }
    db::ConnectionParams programmZugang() { return liste().VerbindungsParameter(*liste().dbHoleDatenbank(0)); }
    // 0 online, 2 single-user shutdown, read on the program's attachment.
    int abschaltModus()
    {
        db::FbTransaction t(&inst->mainConnection());
        db::FbCursor q(&inst->mainConnection(), &t);
        q.sql() << QStringLiteral("select MON$SHUTDOWN_MODE from MON$DATABASE");
        q.open();
        const int modus = q.fieldByIndex(0).asInteger();
        q.close();
        t.commit();
        return modus;
    }
    static bool gfixDa() { return !QStandardPaths::findExecutable(QStringLiteral("gfix")).isEmpty(); }

    std::unique_ptr<testsupport::CompanyInstallation> inst;
};

} // namespace

TEST_F(ActiveDatabaseMaintenance, TheAccessComesFromTheEntryAndTheInstallationsAccounts)
{
    liste().dbZugang.sysdbaPassword = QStringLiteral("aus-der-ini");
    ASSERT_TRUE(liste().Anmelden(0));
    const TDatenbankZugang lokal = AktiveDatenbankZugang();
    EXPECT_TRUE(lokal.Lokal());
    EXPECT_EQ(lokal.GfixZiel(), inst->databaseFile(0));
    EXPECT_EQ(lokal.Benutzer, liste().dbZugang.programUser);
    EXPECT_EQ(lokal.Kennwort, liste().dbZugang.programPassword);
    EXPECT_EQ(lokal.SysdbaKennwort, QStringLiteral("aus-der-ini"));

    TDatenbank &netz = *liste().dbHoleDatenbank(1);
    EXPECT_EQ(DatenbankZugang(liste(), netz).GfixZiel(), QStringLiteral("db.example/6514:") + inst->databaseFile(1));
    netz.dbServer->dbsServerPort = QStringLiteral("3051");
    netz.dbDatenbankPfad.clear();
    // Without the path the server reported, its alias.
    EXPECT_EQ(DatenbankZugang(liste(), netz).GfixZiel(), QStringLiteral("db.example/3051:KOPUDB1"));

    liste().Abmelden();
    EXPECT_TRUE(AktiveDatenbankZugang().Datenbank.isEmpty());
}

TEST_F(ActiveDatabaseMaintenance, AShutdownLeavesTheProgramTheOnlyUserUntilItComesUp)
{
    if (!gfixDa())
        GTEST_SKIP() << "gfix is not installed";
    ASSERT_TRUE(liste().Anmelden(0));
    const TDatenbankZugang zugang = AktiveDatenbankZugang();
    const TDatenbankWartungsSchritte schritte = AktiveDatenbankWartungsSchritte();
    EXPECT_EQ(schritte.AngemeldeteBenutzer(), 1);

    EXPECT_EQ(DatenbankHerunterfahren(zugang, schritte, true), 0);
    EXPECT_EQ(liste().dbNummerAktiveDatenbank, 0) << "logged on again as the owner";
    EXPECT_EQ(abschaltModus(), 2);
    db::FbConnection zweite;
    EXPECT_THROW(zweite.attach(programmZugang()), std::exception) << "single-user mode takes no second attachment";
    EXPECT_EQ(FortschrittsAnzeigeFenster(), nullptr);
    EXPECT_FALSE(QFile::exists(inst->databaseFile(0) + QStringLiteral("Save")));

    EXPECT_EQ(DatenbankHochfahren(zugang, schritte), 0);
    EXPECT_EQ(liste().dbNummerAktiveDatenbank, 0);
    EXPECT_EQ(abschaltModus(), 0);
    zweite.attach(programmZugang());
    EXPECT_TRUE(zweite.isConnected());
    EXPECT_EQ(schritte.AngemeldeteBenutzer(), 2);
}

TEST_F(ActiveDatabaseMaintenance, AnotherUserAttachedIsAskedToLeaveAndCancelChangesNothing)
{
    ASSERT_TRUE(liste().Anmelden(0));
    db::FbConnection andere;
    andere.attach(programmZugang());
    int abgemeldet = 0;
    QObject::connect(&inst->mainConnection(), &db::FbConnection::disconnected, [&] { ++abgemeldet; });
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonCancel);

    EXPECT_EQ(DatenbankHerunterfahren(AktiveDatenbankZugang(), AktiveDatenbankWartungsSchritte(), true), 254);
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_EQ(antworten.last().text, QStringLiteral("Es sind noch 1 Benutzer an der Datenbank angemeldet.\r\n\r\nBevor Sie "
                                                    "fortfahren können, sorgen Sie bitte dafür, dass diese Benutzer sich abmelden."));
    EXPECT_EQ(abgemeldet, 0);
    EXPECT_TRUE(inst->mainConnection().isConnected());
    EXPECT_EQ(abschaltModus(), 0);
}
