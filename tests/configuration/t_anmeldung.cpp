/*
 * Checks what the program remembers from one session to the next: logon data in the INI file, and
 * view area, online update and proxy values as rows of SYS_SETTINGS_LOCAL. The round-trip tests
 * write with one object and read with a fresh one, so a value can only arrive through the file or
 * the table. In between, the raw text is looked at as well, because the stored form matters for
 * passwords, booleans and enum numbers. The rights test uses no storage and works on a plain set
 * of strings.
 */
#include "SettingsFixture.h"

#include "configuration/Konfiguration.h"
#include "configuration/uUN_AnmeldeEinstellungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenSchreiber.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace ferolt::configuration;
using testsupport::SettingsFixture;

namespace {

// googletest builds a new Logon for each test, so f is set up afresh every time. Both helpers ask
// TStandardDatenbank::IniDatei() for the path and so work on the file that the tested class itself
// uses.
class Logon : public ::testing::Test
{
protected:
    QString ini(const char *key) { return IniWertLesen(TStandardDatenbank::IniDatei(), QStringLiteral("LogonSettings"), QString::fromLatin1(key)); }
    void setIni(const char *key, const QString &v)
    {
        IniWertSchreiben(TStandardDatenbank::IniDatei(), QStringLiteral("LogonSettings"), QString::fromLatin1(key), v);
    }
    SettingsFixture f;
};

TEST_F(Logon, AutomaticLogonRoundTripsThroughTheIniFile)
{
    TStandardDatenbank s;
    s.setAutomatischAnmelden(true);
    s.setMandant(3);
    s.setAnmeldeName(QStringLiteral("Anna"));
    s.setAnmeldeKennwort(QStringLiteral("geheim"));
    EXPECT_EQ(s.AnmeldeDatenInINIDateiSchreiben(), 0);
    EXPECT_EQ(ini("AutoLogin"), QStringLiteral("True"));
    EXPECT_EQ(ini("DatabaseNo"), QStringLiteral("3"));
    EXPECT_FALSE(ini("Password").contains(QStringLiteral("geheim"))); // never in clear
    // The file must also name a database under "Database 0"; the test never sets this entry
    // itself.
    EXPECT_FALSE(IniWertLesen(TStandardDatenbank::IniDatei(), QStringLiteral("Database 0"), QStringLiteral("DBName")).isEmpty());

    TStandardDatenbank r;
    // The reader answers 255 although every value checked below has arrived, while the writer
    // reports success with 0. The two codes can't be tested alike.
    EXPECT_EQ(r.AnmeldeDatenAusINIDateiLesen(), 255);
    EXPECT_TRUE(r.AutomatischAnmelden());
    EXPECT_EQ(r.Mandant(), 3);
    EXPECT_EQ(r.AnmeldeName(), QStringLiteral("Anna"));
    EXPECT_EQ(r.AnmeldeKennwort(), QStringLiteral("geheim"));

    // r still holds the name, password and company 3 in memory. Writing with the switch off must
    // drop them from the file: the number becomes -1, name and password become empty.
    r.setAutomatischAnmelden(false);
    r.AnmeldeDatenInINIDateiSchreiben();
    EXPECT_EQ(ini("AutoLogin"), QStringLiteral("False"));
    EXPECT_EQ(ini("DatabaseNo"), QStringLiteral("-1"));
    EXPECT_TRUE(ini("Username").isEmpty());
    EXPECT_TRUE(ini("Password").isEmpty());
}

TEST_F(Logon, OnlyTrueAndACompanyNumberSwitchItOn)
{
    struct Case { const char *autoLogin; const char *nummer; bool an; };
    // "true" counts in any letter case, but "1" and "yes" do not. An empty number still allows the
    // logon, whereas 10 and -1 switch it off even with "True".
    const Case cases[] = {{"true", "2", true}, {"TRUE", "", true}, {"1", "2", false}, {"yes", "2", false},
                          {"True", "10", false}, {"True", "-1", false}};
    for (const Case &c : cases) {
        setIni("AutoLogin", QString::fromLatin1(c.autoLogin));
        setIni("DatabaseNo", QString::fromLatin1(c.nummer));
        setIni("Username", QStringLiteral("Anna"));
        TStandardDatenbank s;
        s.AnmeldeDatenAusINIDateiLesen();
        EXPECT_EQ(s.AutomatischAnmelden(), c.an) << c.autoLogin << " " << c.nummer;
        // "Anna" is in the file in every round, but the name is only taken over when the automatic
        // logon is on.
        EXPECT_EQ(s.AnmeldeName().isEmpty(), !c.an);
    }
}

TEST_F(Logon, ViewAreaAfterLogonFollowsTheRights)
{
    TAnsichtsBereich a;
    QSet<QString> rechte;
    // Captured by reference, so rights added further down are seen by the same callback.
    auto hat = [&rechte](const QString &r) { return rechte.contains(r); };
    EXPECT_EQ(a.HoleAktuellenAnsichtsBereichIndex(hat), iabBenutzerAnmeldung);
    rechte << QStringLiteral("xLieferscheine_ListeAnzeigen");
    EXPECT_EQ(a.HoleAktuellenAnsichtsBereichIndex(hat), iabLieferscheine);
    a.setIndexAnsichtsBereich(iabMahnungen);
    // The wanted area lacks its right, so the choice falls back to the one area that is allowed.
    EXPECT_EQ(a.HoleAktuellenAnsichtsBereichIndex(hat), iabLieferscheine);
    rechte << QStringLiteral("xMahnungen_ListeAnzeigen") << QStringLiteral("xKunden_ListeAnzeigen");
    EXPECT_EQ(a.HoleAktuellenAnsichtsBereichIndex(hat), iabMahnungen);
    a.setIndexAnsichtsBereich(iabBenutzerAnmeldung);
    // The logon area can be chosen without any right being granted for it.
    EXPECT_EQ(a.HoleAktuellenAnsichtsBereichIndex(hat), iabBenutzerAnmeldung);
    a.setIndexAnsichtsBereich(iabKassenbuch);
    // No right for the cash book: the fallback is now iabKunden and no longer iabLieferscheine. It
    // follows a fixed order of areas, since a QSet keeps no order of granting.
    EXPECT_EQ(a.HoleAktuellenAnsichtsBereichIndex(hat), iabKunden);
}

TEST_F(Logon, LastShownAreaIsKeptForTheNextLogon)
{
    // A row of another user, which saving for user 7 must leave alone.
    f.local(3, 61, QStringLiteral("1"));
    TAnsichtsBereich a;
    EXPECT_EQ(a.ZuletztAngezeigtenBereichSpeichern(nullptr, iabRechnungen), 0); // no row yet: inserted
    // The second save has to update the row of the first one; the count of 1 below would become 2
    // if it inserted again.
    EXPECT_EQ(a.ZuletztAngezeigtenBereichSpeichern(nullptr, iabKalender), 0);
    EXPECT_EQ(f.scalar(QStringLiteral("select count(*) from SYS_SETTINGS_LOCAL where USERID = 7")), 1);
    EXPECT_EQ(f.text(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where USERID = 7")),
              QString::number(int(iabKalender)));
    EXPECT_EQ(f.text(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where USERID = 3")), QStringLiteral("1"));
    TAnsichtsBereich r;
    r.AnsichtsBereichOptionenAusDatenbankHolen(nullptr);
    EXPECT_EQ(r.IndexAnsichtsBereich(), iabKalender);
    // Loading changes the current area only; the default area is a value of its own.
    EXPECT_EQ(r.IndexAnsichtsBereichStandard(), iabUebersischt);
}

TEST_F(Logon, OnlineUpdateProxyAndReminderRows)
{
    TOnlineUpdate o;
    const QDateTime erstellt = o.Lastcheck();
    o.OnlineUpdateEinstellungenAusDatenbankHolen(nullptr);
    EXPECT_EQ(o.Lastcheck(), erstellt); // no row: the creation time stays
    o.ouPruefungsTyp = optAutomatischVersion;
    o.ouLastcheck = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    EXPECT_EQ(o.OnlineUpdateEinstellungenInDatenbankSpeichern(nullptr, nullptr), 0); // its own writer
    TOnlineUpdate r;
    r.OnlineUpdateEinstellungenAusDatenbankHolen(nullptr);
    EXPECT_EQ(r.PruefungsTyp(), optAutomatischVersion);
    EXPECT_EQ(r.Lastcheck(), o.ouLastcheck);
    // The text 'null' is no date. As with a missing row, the time set on construction must survive
    // the load.
    f.inst.ownerExecute(0, QStringLiteral("update SYS_SETTINGS_LOCAL set SETTING_VALUE = 'null' where SETTING_TYPE = 62"));
    TOnlineUpdate n;
    const QDateTime vorher = n.Lastcheck();
    n.OnlineUpdateEinstellungenAusDatenbankHolen(nullptr);
    EXPECT_EQ(n.Lastcheck(), vorher);

    TInternetProxy p;
    p.InternetProxyEinstellungenAusDatenbankHolen(nullptr);
    EXPECT_EQ(p.ipPort, 80);
    p.ipAnmeldeKennwort = QStringLiteral("proxygeheim");
    auto w = TDatenSchreiber::BereiteDatenSchreiberVor(nullptr, QStringLiteral("SYS_SETTINGS_LOCAL"));
    p.InternetProxyEinstellungenInDatenbankSpeichern(nullptr, w.get());
    // Takes over the writer by move, so w must not be used after this. The table is read only once
    // the write has been finished.
    TDatenSchreiber::BeendeDatenSchreibVorgang(std::move(w));
    // The stored text must not show the password, yet q gets it back in full, so the stored form
    // has to be reversible.
    EXPECT_FALSE(f.text(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where SETTING_TYPE = 31")).contains(QStringLiteral("proxygeheim")));
    TInternetProxy q;
    q.InternetProxyEinstellungenAusDatenbankHolen(nullptr);
    EXPECT_EQ(q.ipAnmeldeKennwort, QStringLiteral("proxygeheim"));

    TSMSVersand sms;
    // Unlike the online update settings, these need a writer from the caller and answer 255
    // without one.
    EXPECT_EQ(sms.SMSVersandEinstellungenInDatenbankSpeichern(nullptr, nullptr), 255);
}

} // namespace
