/*
 * Checks how TKonfigurationBenutzer offers the users of a company chosen by number, against an
 * installation with the companies 0 and 3. Choosing the number only selects the company;
 * BenutzerAktualisieren reads the list, and the lookups, the password check and the combo box then
 * work from what was read. A company that is not logged on is read without touching the main
 * connection, the logged-on one through it, if need be inside a caller's transaction. The last
 * test also covers the program's own global user list.
 */
#include "CompanyInstallation.h"

#include "00_Hauptprogramm/02_Hauptfenster/UserAdminSupport.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer_Konfiguration.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "platform/core/FeroltException.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbTransaction.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>

using testsupport::CompanyInstallation;

namespace {

void addUser(CompanyInstallation &inst, int slot, int id, const QString &name, const QString &login, bool hidden,
             const QString &password = QString())
{
    // An empty password is stored as empty text, not as the verifier of an empty password. The
    // values are pasted between SQL quotes, so names and logins passed here must not contain an
    // apostrophe.
    const QString verifier = password.isEmpty() ? QString() : passwords::makeVerifier(password);
    inst.ownerExecute(slot, QStringLiteral("insert into BAS_USERS (ID, NAME1, USERNAME, USERPASSWORD, USERGROUPID, HIDDEN) "
                                           "values (%1, '%2', '%3', '%4', -3, %5)")
                                .arg(id)
                                .arg(name, login, verifier)
                                .arg(hidden ? -1 : 0));
}

struct CompanyUsers : ::testing::Test
{
    CompanyUsers() : inst({{0, QStringLiteral("Demodaten")}, {3, QStringLiteral("Firma Drei")}})
    {
        // Two users share the last name Meier so that only the login tells them apart; the second
        // has no password, the third is hidden.
        addUser(inst, 3, 1, QStringLiteral("Meier"), QStringLiteral("hmeier"), false, QStringLiteral("geheim"));
        addUser(inst, 3, 2, QStringLiteral("Meier"), QStringLiteral("kmeier"), false);
        addUser(inst, 3, 3, QStringLiteral("Versteckt"), QStringLiteral("hidden"), true);
    }
    CompanyInstallation inst;
};

} // namespace

TEST_F(CompanyUsers, ReadsTheVisibleUsersOfAnotherCompany)
{
    TKonfigurationBenutzer b;
    EXPECT_EQ(b.DatenbankNummer(), -1);
    b.setDatenbankNummer(3);
    ASSERT_EQ(b.DatenbankNummer(), 3);
    ASSERT_EQ(b.BenutzerAktualisieren(), 0);
    // The object closes its own connection after reading, and the main connection was not opened
    // for it.
    EXPECT_FALSE(b.Verbindung().isConnected());
    EXPECT_FALSE(inst.mainConnection().isConnected());
    QStringList kuerzel;
    for (const TBenutzerEintrag &e : b.Liste())
        kuerzel << e.Benutzerkuerzel;
    // Sorted because the order of the list is not what is tested here.
    kuerzel.sort();
    // The built-in Administrator and the visible users; never the system user, the super user or
    // hidden users.
    EXPECT_EQ(kuerzel, QStringList({QStringLiteral("Administrator"), QStringLiteral("hmeier"), QStringLiteral("kmeier")}));
    EXPECT_EQ(b.Anzahl(), 3);

    // Two users of one last name differ in the bracket; lookups ignore letter case.
    EXPECT_EQ(b.BenutzerNameZuAnmeldeName(QStringLiteral("HMEIER")), QStringLiteral("Meier (hmeier)"));
    EXPECT_EQ(b.BenutzerNameZuAnmeldeName(QStringLiteral("kmeier")), QStringLiteral("Meier (kmeier)"));
    EXPECT_EQ(b.AnmeldeNameZuBenutzerName(QStringLiteral("meier (KMEIER)")), QStringLiteral("kmeier"));
    EXPECT_EQ(b.AnmeldeNameZuBenutzerName(QStringLiteral("Niemand (x)")), QString());
    EXPECT_EQ(b.BenutzerNameZuAnmeldeName(QStringLiteral("hidden")), QString());

    // A password is checked, never handed out.
    EXPECT_TRUE(b.KennwortPruefen(QStringLiteral("HMeier"), QStringLiteral("geheim")));
    EXPECT_FALSE(b.KennwortPruefen(QStringLiteral("hmeier"), QStringLiteral("falsch")));
    // A user without a stored password is refused even when the password given is empty too.
    EXPECT_FALSE(b.KennwortPruefen(QStringLiteral("kmeier"), QString()));
    EXPECT_FALSE(b.KennwortPruefen(QStringLiteral("niemand"), QStringLiteral("geheim")));

    QComboBox box;
    box.addItem(QStringLiteral("alt"));
    // Filling replaces what the box held: the old entry is gone and the three users remain. A null
    // box gives 253.
    EXPECT_EQ(b.BenutzerComboBoxFuellen(&box), 0);
    EXPECT_EQ(box.count(), 3);
    EXPECT_EQ(box.findText(QStringLiteral("alt")), -1);
    EXPECT_EQ(b.BenutzerComboBoxFuellen(nullptr), 253);
}

TEST_F(CompanyUsers, TheLoggedOnCompanyIsReadOnTheMainConnection)
{
    TDatenbanken &d = *inst.global().glDatenbanken;
    ASSERT_TRUE(d.Anmelden(3));
    TKonfigurationBenutzer b;
    b.setDatenbankNummer(3);
    ASSERT_EQ(b.BenutzerAktualisieren(), 0);
    EXPECT_EQ(b.Anzahl(), 3);
    // Only the main connection may be open afterwards, and the read must not have closed it.
    EXPECT_FALSE(b.Verbindung().isConnected());
    EXPECT_TRUE(inst.mainConnection().isConnected());
}

TEST_F(CompanyUsers, FailuresLeaveAnEmptyList)
{
    TKonfigurationBenutzer b;
    // A number that is not accepted leaves the selection at -1, meaning no company.
    b.setDatenbankNummer(10);
    EXPECT_EQ(b.DatenbankNummer(), -1);
    b.setDatenbankNummer(-1);
    EXPECT_EQ(b.DatenbankNummer(), -1);

    b.setDatenbankNummer(3);
    ASSERT_EQ(b.BenutzerAktualisieren(), 0);
    // The list stays when the company changes, until it is read again.
    b.setDatenbankNummer(5); // no such file
    EXPECT_EQ(b.Anzahl(), 3);
    // A failed read returns 254 and empties the list, so users of company 3 are not offered for
    // company 5.
    EXPECT_EQ(b.BenutzerAktualisieren(), 254);
    EXPECT_EQ(b.Anzahl(), 0);
    EXPECT_TRUE(b.Liste().empty());
    EXPECT_FALSE(b.Verbindung().isConnected());
    QComboBox box;
    box.addItem(QStringLiteral("alt"));
    // With nothing to offer, the box is left as it was, so its old entry is still there.
    EXPECT_EQ(b.BenutzerComboBoxFuellen(&box), 254);
    EXPECT_EQ(box.count(), 1);

    QFile::remove(inst.iniFile());
    EXPECT_THROW(b.DatenbankSetzen(3), FeroltException);
}

// A dialog that made a user and has not saved yet (the first-run set-up) offers that user: the
// logged-on company is read in the dialog's transaction. The program's own user list takes it on
// a reload without a new logon.
TEST_F(CompanyUsers, AUserMadeInADialogsTransactionIsOfferedAndReloadedBeforeItsSave)
{
    TDatenbanken &d = *inst.global().glDatenbanken;
    ASSERT_TRUE(d.Anmelden(3));
    // The insert stays uncommitted, so user 7 is visible only to reads that are given this
    // transaction: three users plus one make 4 there, and 3 elsewhere.
    db::FbTransaction dialog(&inst.mainConnection());
    dialog.start();
    inst.mainConnection().executeImmediate(
        QStringLiteral("insert into BAS_USERS (ID, NAME1, USERNAME, USERGROUPID, HIDDEN) values (7, 'Neu', 'neu', -3, 0)"), &dialog);

    TKonfigurationBenutzer b;
    b.setDatenbankNummer(3);
    ASSERT_EQ(b.BenutzerAktualisieren(&dialog), 0);
    EXPECT_EQ(b.Anzahl(), 4);
    EXPECT_EQ(b.BenutzerNameZuAnmeldeName(QStringLiteral("neu")), QStringLiteral("Neu (neu)"));
    ASSERT_EQ(b.BenutzerAktualisieren(), 0);
    EXPECT_EQ(b.Anzahl(), 3) << "the main transaction does not see it yet";

    TGlobal &g = inst.global();
    // The list is created only if the program has none yet, and only then removed at the end, so
    // an existing one is left in place.
    const bool eigeneListe = !g.glBenutzerListe;
    if (eigeneListe)
        g.glBenutzerListe = asService(new TBenutzerListe);
    // With the reloader emptied, reloadUserList has to fill the global list itself, reading
    // through the dialog's transaction.
    useradmin::setUserListReloader({});
    useradmin::reloadUserList(&dialog);
    EXPECT_NE(g.glBenutzerListe->blHoleBenutzerdatenZuID(7), nullptr);
    // Rolled back only after the check, since user 7 exists nowhere but in this transaction.
    dialog.rollback();
    if (eigeneListe)
        g.glBenutzerListe.reset();
}
