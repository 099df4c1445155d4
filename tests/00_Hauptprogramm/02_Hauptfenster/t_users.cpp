/*
 * Checks the user list, the logon and the loading of group rights against a company database that
 * the fixture builds again for each of its tests. The fixture writes its rows straight into the
 * database of slot 3, then connects to that slot and only then loads the list, because the list
 * shows the rows found at the time of loading. A logon looks the name up in that loaded list,
 * copies the match into a TBenutzer and notes the name and slot in the INI file of the
 * installation folder. The last test needs no database and works on a bare TBenutzer.
 */
#include "CompanyInstallation.h"

#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"

#include <gtest/gtest.h>

using testsupport::CompanyInstallation;

namespace {

// Slot 3 logged on, with the Administrator's password "Start 123", an ordinary user "Müller"
// ("Geheim") in group 5 holding two rights, and a hidden user.
class Users : public ::testing::Test
{
protected:
    Users() : inst({{0, QStringLiteral("Demodaten")}, {3, QStringLiteral("Firma Drei")}})
    {
        // Returns a complete SQL literal, quotes included, so the %1 in the statements below must
        // stand without quotes of its own.
        const auto verifier = [](const char *pw) {
            return QStringLiteral("'") + passwords::makeVerifier(QLatin1String(pw)) + QLatin1Char('\'');
        };
        // The Administrator's row is already in a new installation, so it is updated by its ID; an
        // insert is needed only for the two users below.
        inst.ownerExecute(3, QStringLiteral("update BAS_USERS set USERPASSWORD = %1 where ID = -102").arg(verifier("Start 123")));
        inst.ownerExecute(3, QStringLiteral("insert into SUP_USER_GROUPS (ID, LABEL) values (5, 'Vertrieb')"));
        inst.ownerExecute(3, QStringLiteral("insert into BAS_USERS (ID, NAME1, NAME2, USERNAME, USERPASSWORD, USERGROUPID, HIDDEN) "
                                            "values (1, 'Müller', 'Jürgen', 'Müller', %1, 5, 0)").arg(verifier("Geheim")));
        inst.ownerExecute(3, QStringLiteral("insert into BAS_USERS (ID, NAME1, USERNAME, USERPASSWORD, USERGROUPID, HIDDEN) "
                                            "values (2, 'Schatten', 'schatten', %1, 5, -1)").arg(verifier("x")));
        for (int right : {1000, 1607})
            inst.ownerExecute(3, QStringLiteral("insert into SUP_GRANTED_USERRIGHTS (ID, GROUPID, RIGHTID) "
                                                "values (next value for SUP_GRANT_USERRIGH_PRIMARYKEY, 5, %1)").arg(right));
        // A fatal ASSERT cannot be used in a constructor, so a failed connection is recorded here
        // and the test body still runs.
        EXPECT_TRUE(inst.global().glDatenbanken->Anmelden(3));
        liste.BenutzerListeAktualisieren();
    }

    // Logs on from the fixture's list for slot 3 and puts the user into the shared member
    // angemeldet, where the test reads the result afterwards.
    std::uint8_t anmelden(const QString &name, const QString &kennwort)
    {
        return liste.BenutzerAnmelden(name, kennwort, angemeldet, inst.folder(), 3);
    }

    // Declared first, so the installation is constructed before the list and the user and
    // destroyed after them.
    CompanyInstallation inst;
    TBenutzerListe liste;
    TBenutzer angemeldet;
};

} // namespace

TEST_F(Users, ListHoldsBuiltInAndOrdinaryUsers)
{
    // Five are the two users inserted by the fixture plus three built-in ones.
    ASSERT_EQ(liste.blBenutzerListe.size(), 5u);
    const TBenutzer *m = liste.blHoleBenutzerdatenZuID(1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->bnVorname, QStringLiteral("Jürgen"));
    EXPECT_EQ(m->bnGruppenName, QStringLiteral("Vertrieb"));
    // The loaded user carries the stored verifier, in which the plain password must not appear.
    EXPECT_FALSE(m->bnKennwort.contains(QLatin1String("Geheim")));
    // A hidden user stays in the list and can be found by ID; it is left out only of the count of
    // active users below.
    EXPECT_TRUE(liste.blHoleBenutzerdatenZuID(2)->bnVersteckt);
    EXPECT_EQ(liste.AnzahlAktiverBenutzer(), 2); // Administrator and Müller; the hidden one not
    EXPECT_EQ(liste.HoleIDVonAnmeldeName(QStringLiteral("ADMINISTRATOR")), BenutzerIDAdministrator);
    EXPECT_EQ(liste.HoleIDVonAnmeldeName(QStringLiteral("niemand")), -1);
    EXPECT_EQ(liste.HoleAnmeldeNamenVonID(1), QStringLiteral("Müller"));
    // Case folding covers a to z alone: "MüLLER" becomes "müller" and matches the stored name,
    // while "MÜLLER" keeps its capital Ü, matches nothing and gives an empty string.
    EXPECT_EQ(liste.AnmeldeNameZuBenutzerName(QStringLiteral("MüLLER (MüLLER)")), QStringLiteral("Müller"));
    EXPECT_EQ(liste.AnmeldeNameZuBenutzerName(QStringLiteral("MÜLLER (MÜLLER)")), QString());
}

TEST_F(Users, LogonCodes)
{
    struct Case { const char *name; const char *kennwort; std::uint8_t code; };
    // Name and password are treated differently. The name is trimmed before the search. The
    // password is compared with its spaces, so " Start 123 " is wrong, but one made only of spaces
    // counts as missing. The checks for missing input report both fields together when both are
    // blank.
    const Case cases[] = {
        {"ADMINISTRATOR", "Start 123", baAngemeldet},   // name in another case
        {"  Administrator ", "Start 123", baAngemeldet},   // the name is trimmed
        {"Administrator", " Start 123 ", baFalschesKennwort}, // the password is compared exactly
        {"Administrator", "start 123", baFalschesKennwort},
        {"MÜLLER", "Geheim", baUnbekannterName},         // only a to z fold
        {"mÜller", "Geheim", baUnbekannterName},
        {"MüLLER", "Geheim", baAngemeldet},
        {"niemand", "Geheim", baUnbekannterName},
        {" Administrator ", "", baKennwortFehlt},
        {"Administrator", "   ", baKennwortFehlt},
        {"", "Start 123", baNameFehlt},
        {"  ", "  ", baNameUndKennwortFehlen},
        {"SYSTEM", "irgendwas", baFalschesKennwort},     // built-in users without a password never log on
    };
    // The literals are UTF-8 and must be decoded as such, or the umlauts in the names would turn
    // into two characters each and the cases would fail for the wrong reason.
    for (const Case &c : cases)
        EXPECT_EQ(anmelden(QString::fromUtf8(c.name), QString::fromUtf8(c.kennwort)), c.code) << c.name << "/" << c.kennwort;

    // A list that was never loaded has its own code, distinct from that of an unknown name.
    TBenutzerListe leer;
    EXPECT_EQ(leer.BenutzerAnmelden(QStringLiteral("a"), QStringLiteral("b"), angemeldet, inst.folder(), 3), baKeinBenutzer);
    // Both failures give the same text, so the message does not reveal whether the name exists.
    EXPECT_EQ(BenutzerAnmeldenMeldung(baFalschesKennwort), BenutzerAnmeldenMeldung(baUnbekannterName));
    EXPECT_TRUE(BenutzerAnmeldenMeldung(baAngemeldet).isEmpty());
}

TEST_F(Users, LogonTakesTheUserWithItsRightsAndRemembersIt)
{
    ASSERT_EQ(anmelden(QStringLiteral("müller"), QStringLiteral("Geheim")), baAngemeldet);
    EXPECT_EQ(angemeldet.bnID, 1);
    EXPECT_EQ(angemeldet.bnGruppenName, QStringLiteral("Vertrieb"));
    // Three flags are expected although the group has only two rows of grants, so a flag can be
    // set without a row of its own.
    EXPECT_TRUE(angemeldet.bnRechte->xKunden_ListeAnzeigen.RechtErteilt);
    EXPECT_TRUE(angemeldet.bnRechte->xBriefe_VorschauAnzeigen.RechtErteilt);
    EXPECT_TRUE(angemeldet.bnRechte->xRechnungen_BetraegeEinsehen.RechtErteilt);
    EXPECT_FALSE(angemeldet.bnRechte->xKunden_Neu.RechtErteilt);
    // The INI file receives the spelling stored in the database, not the "müller" that was typed.
    EXPECT_EQ(IniWertLesen(inst.iniFile(), QStringLiteral("LastLogonSettings"), QStringLiteral("Username")), QStringLiteral("Müller"));
    EXPECT_EQ(IniWertLesen(inst.iniFile(), QStringLiteral("LastLogonSettings"), QStringLiteral("DatabaseNo")), QStringLiteral("3"));

    // A right taken from the group is gone after the next load.
    inst.ownerExecute(3, QStringLiteral("delete from SUP_GRANTED_USERRIGHTS where GROUPID = 5 and RIGHTID = 1607"));
    // Loading again must also clear flags: the right was set at logon, and if HoleRechte only
    // added rights, it would survive the deletion.
    angemeldet.bnRechte->HoleRechte(angemeldet.bnGruppenID);
    EXPECT_FALSE(angemeldet.bnRechte->xBriefe_VorschauAnzeigen.RechtErteilt);
    EXPECT_TRUE(angemeldet.bnRechte->xKunden_ListeAnzeigen.RechtErteilt);

    // No INI file: the logon still succeeds.
    TBenutzer anderer;
    EXPECT_EQ(liste.BenutzerAnmelden(QStringLiteral("Administrator"), QStringLiteral("Start 123"), anderer,
                                     inst.folder() + QStringLiteral("fehlt/"), 3),
              baAngemeldet);
}

TEST_F(Users, GroupRights)
{
    TBenutzerrechte leer;
    leer.HoleRechte(-3); // a group without grants keeps only the fixed rights
    int erteilt = 0;
    // Each catalogue entry holds a pointer to a member of TBenutzerrechte, so leer.*e.Feld reads
    // that right's flag in this object.
    for (const auto &e : BenutzerrechteKatalog())
        erteilt += (leer.*e.Feld).RechtErteilt ? 1 : 0;
    EXPECT_EQ(erteilt, 12);

    TBenutzerrechte admin;
    admin.HoleRechte(-2); // the system group holds every right that has a RIGHTID
    erteilt = 0;
    for (const auto &e : BenutzerrechteKatalog())
        erteilt += (admin.*e.Feld).RechtErteilt ? 1 : 0;
    // Depends on the catalogue and on the grants of the system group: one more right granted to
    // that group raises the number.
    EXPECT_EQ(erteilt, 235);
    // The counterexample: a right without a RIGHTID cannot be granted by a row, so even the system
    // group lacks it.
    EXPECT_FALSE(admin.xMarketing_NewsletterVerschicken.RechtErteilt);
}

TEST(User, CopyAndReset)
{
    // A new object is not empty but stands for the superuser; only BenutzerDatenZuruecksetzen
    // turns it into no user.
    TBenutzer frisch;
    EXPECT_EQ(frisch.bnID, BenutzerIDSuperuser);
    EXPECT_EQ(frisch.bnGruppenID, 1);
    EXPECT_EQ(frisch.bnNachName, QStringLiteral("(SUPERUSER)"));
    // A null pointer is answered with code 254 instead of being followed; the reset below does the
    // same and returns 0 on success.
    EXPECT_EQ(frisch.BenutzerUebernehmen(nullptr), 254);
    frisch.bnAnmerkungen = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    EXPECT_EQ(frisch.GetAnmerkungen(), QStringLiteral("a\nb"));
    EXPECT_EQ(TBenutzer::BenutzerDatenZuruecksetzen(&frisch), 0);
    EXPECT_EQ(frisch.bnID, BenutzerIDKeiner);
    EXPECT_EQ(frisch.bnGruppenID, BenutzerIDKeiner);
    EXPECT_TRUE(frisch.bnNachName.isEmpty());
    EXPECT_TRUE(frisch.GetAnmerkungen().isEmpty());
    EXPECT_EQ(TBenutzer::BenutzerDatenZuruecksetzen(nullptr), 254);
}
