// The first-run set-up on the demo company, reset to a new company's state (setting -8 "0").

#include "ZahlTippen.h"
#include "MainWindowFixture.h"
#include "UserAdminFixture.h"
#include "VersandBenutzer.h"

#include "00_Hauptprogramm/02_Hauptfenster/Einrichtung/uFO_EinrichtungsDialogAnzeigen01.h"
#include "00_Hauptprogramm/02_Hauptfenster/MainWindowHooks.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_BenutzerNeuBearbeiten01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_BenutzerUndGruppenNeuBearbeiten01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_GruppeNeuBearbeiten01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_HauptFenster01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFR_BenutzerAnmeldung01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/ProgramDatabaseAccount.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/PickListWidgets.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>

using Assistent = TFO_EinrichtungsDialogAnzeigen01;
using namespace einrichtung;

namespace {

// Puts the demo company back to the state before its set-up. The constructor changes the database
// before the main window starts, so the logon meets a company whose setting -8 is "0". A test that
// needs other data changes it again before angemeldetStarten or starten.
class EinrichtungTest : public MainWindowTest
{
protected:
    EinrichtungTest()
    {
        // A company whose first-run set-up is still to come: no firm data yet.
        demoAusfuehren(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '0' where ID = -8"));
        demoAusfuehren(QStringLiteral("delete from BAS_COMPANY"));
        demoAusfuehren(QStringLiteral("delete from SYS_SETTINGS_GLOBAL where CATEGORY = 'Mahnwesen'"));
        demoAusfuehren(QStringLiteral("delete from MOV_PAYMENT_POSITIONS"));
        demoAusfuehren(QStringLiteral("delete from MOV_PAYMENTS"));
        // The bank account test inserts its two accounts with KIND = 1 and expects exactly two
        // rows in the grid; accounts left from the demo data would spoil that count.
        demoAusfuehren(QStringLiteral("delete from BAS_BANKINGACCOUNTS where KIND = 1"));
        // The registered services are shared by the whole program and outlive a test. They are
        // emptied here and again in the destructor, so that a service such as WaehrungNeuAnlegen
        // from one test does not offer its entry in the dialog of the next.
        einrichtungsDienste() = EinrichtungsDienste();
    }
    ~EinrichtungTest() override { einrichtungsDienste() = EinrichtungsDienste(); }

    // Starts the program and logs on with the demo password. If the hook for the set-up shows the
    // real dialog, it opens within this call, so the steps for it must be queued before.
    void angemeldetStarten()
    {
        starten();
        ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
        leerlauf();
    }

    // Parameters for a second attachment to company 0, with which a test plays another workstation
    // or another user. The account is the one the INI file leads to, the same as the program's.
    db::ConnectionParams params() const
    {
        db::ConnectionParams p;
        p.database = ordner.path() + QStringLiteral("/Database/KOPUDB0.fdb");
        p.user = programDatabaseAccount(iniDatei()).user;
        return p;
    }
    // The first column of the first row, read on a fresh attachment (what is committed).
    QString wert(const QString &sql) const { return datenbankWert(0, sql); }
    QString einstellung(int id) const
    {
        return wert(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = %1").arg(id));
    }
    // The whole text of the INI file. Compared before and after a save, it shows that nothing was
    // written at all, which single keys could not show.
    QString iniInhalt() const
    {
        QFile f(iniDatei());
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }

    // What to do in the modal dialogs that are about to open. The call that shows a dialog returns
    // only after it has closed, so the step has to be added first. pending() above 0 afterwards
    // means that an expected dialog did not open.
    ModalSteps schritte;
};

Assistent *assistent(QDialog *d) { return as<Assistent>(d); }

// Values every page accepts.
void gueltigAusfuellen(Assistent *w)
{
    w->cxTextEditFirmenAngabenName->setText(QStringLiteral("Muster GmbH"));
    w->cxTextEditFirmenAngabenStrasse->setText(QStringLiteral("Hauptstraße 1"));
    w->cxImageComboBoxFirmenAngabenLand->setValue(QStringLiteral("DE"));
    w->cxButtonEditFirmenAngabenPLZ->setText(QStringLiteral("10115"));
    w->cxButtonEditFirmenAngabenOrt->setText(QStringLiteral("Berlin"));
    w->cxTextEditTelefon1->setText(QStringLiteral("+49 30 123-45"));
    // These three may stay empty. Clearing them also removes what a faulty case put in, so this
    // function can repair the page as well as fill it.
    for (QLineEdit *e : {w->cxTextEditTelefon2, w->cxTextEditMobil, w->cxTextEditFax})
        e->clear();
    // Choosing the country above may already have proposed a currency, and the dialog may have
    // loaded one. Currency 1 is set only where neither gave a usable ID.
    if (w->cxImageComboBoxStandardWaehrung->value().toInt() <= 0)
        w->cxImageComboBoxStandardWaehrung->setValue(1);
    w->cxSpinEditNachkommastellenPreise->setValue(2);
    w->cxSpinEditNachkommastellenMengen->setValue(2);
    // All four levels get a name, so that a test may switch on whichever it needs without failing
    // the check for a missing name.
    for (int i = 0; i < 4; ++i)
        w->cxTextEditMahnstufeName[size_t(i)]->setText(QStringLiteral("Stufe %1").arg(i + 1));
    for (Assistent::NummernkreisZeile &z : w->Nummernkreise) {
        const bool stamm = z.Art == nkaKunden || z.Art == nkaLieferanten || z.Art == nkaProdukte;
        // The lists also hold entries that are no rule: 0 chooses nothing, -1 makes a new one and
        // -2 is a separator. Customers, suppliers and products additionally take the fixed choices
        // below -99. So -100 is valid for customers but not for invoices, and -2 is valid for
        // neither.
        const auto gueltig = [stamm](int v) { return stamm ? (v > 0 || v < -99) : v > 0; };
        // A range that already has a usable value is left alone, so the default loaded by the
        // dialog survives for the tests that check it.
        if (gueltig(z.Feld->value().toInt()))
            continue;
        for (const ferolt::ui::PickItem &i : z.Feld->items().items())
            if (gueltig(i.value.toInt())) {
                // The first usable entry is taken. If the list has none, the field stays as it
                // was.
                z.Feld->setValue(i.value);
                break;
            }
    }
}

// Goes forward only. The twelve tries are more than the ten pages of the longer mode, so a page
// that refuses to be left ends the loop without hanging the test, and the assertion then tells
// which page it stuck on. A failure returns from this helper and not from the step that called it.
void weiterBis(Assistent *w, int seite)
{
    for (int i = 0; i < 12 && w->aktuelleSeite() != seite; ++i)
        w->ActionWeiter->trigger();
    ASSERT_EQ(w->aktuelleSeite(), seite);
}

// The texts of the bold steps in the current mode, joined by "|". Exactly one is expected: if the
// previous step stayed bold, the result would be like "Anmeldung|Automatische Updates" and match
// no single name.
QString fetteSchritte(Assistent *w)
{
    QStringList fett;
    for (QLabel *l : w->schritte(w->AusfuehrungsTyp))
        if (l->font().bold())
            fett << l->text();
    return fett.join(QLatin1Char('|'));
}

// Index of the first entry that contains the text, or -1. Handed on to setCurrentIndex, a -1
// leaves the box with nothing chosen, so a test that depends on the entry fails later on.
int eintragMit(QComboBox *box, const QString &teil)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).contains(teil))
            return i;
    return -1;
}

// Searches what has been shown since the last dialoge.clear(). A test that must tell a new message
// from an earlier one therefore clears the list first.
bool fragte(const ferolt::ui::ScriptedResponder &d, const QString &teil)
{
    for (const auto &r : d.requests())
        if (r.text.contains(teil))
            return true;
    return false;
}

} // namespace

// The step cancels at once, so the test covers the way from the logon through the hook to the
// dialog and the question that cancelling brings.
TEST_F(EinrichtungTest, LogonOpensTheSetUpOnlyWhileItIsNotDone)
{
    // Connects the main window with the real dialog. Tests that only need to know whether the
    // set-up would open put a counter in its place.
    mainWindowHooks().EinrichtungsDialogAnzeigen = [] { return int(EinrichtungsDialogAnzeigen(nullptr)); };
    QString titel;
    schritte.add([&](QDialog *d) {
        titel = d->windowTitle();
        assistent(d)->ActionAbbrechen->trigger();
    });
    angemeldetStarten();
    leerlauf();
    EXPECT_EQ(schritte.pending(), 0);
    EXPECT_EQ(titel, QStringLiteral("Einrichtung einer neuen Firma"));
    // Asked whether to show it again; OK is no "Nein", so -8 stays.
    EXPECT_TRUE(fragte(dialoge, QStringLiteral("Soll der Einrichtungsdialog beim nächsten Programmstart wieder angezeigt werden?")));
    EXPECT_EQ(einstellung(-8), QStringLiteral("0"));
}

TEST_F(EinrichtungTest, ADoneSetUpDoesNotOpen)
{
    demoAusfuehren(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '-1' where ID = -8"));
    int geoeffnet = 0;
    // The comma expression counts the call and returns 254, which is also what the real dialog
    // returns when it is cancelled.
    mainWindowHooks().EinrichtungsDialogAnzeigen = [&] { return ++geoeffnet, 254; };
    angemeldetStarten();
    leerlauf();
    EXPECT_EQ(geoeffnet, 0);
}

// The set-up writes the firm's data and the Administrator's password: a user who logs on
// without the global settings' right is told so and works on without it; the right opens it.
TEST_F(EinrichtungTest, TheSetUpOpensOnlyForTheAdministratorOrAHolderOfTheGlobalSettingsRight)
{
    demoAusfuehren(QStringLiteral("insert into SUP_USER_GROUPS (ID, LABEL) values (55, 'Lager')"));
    demoAusfuehren(QStringLiteral("insert into SUP_USER_GROUPS (ID, LABEL) values (56, 'Büro')"));
    // A list right, so that the logon area is left; the second group also edits the global settings.
    for (const auto &[gruppe, recht] : {std::pair{55, 1000}, std::pair{56, 1000}, std::pair{56, 2902}})
        demoAusfuehren(QStringLiteral("insert into SUP_GRANTED_USERRIGHTS (ID, GROUPID, RIGHTID) "
                                      "values (next value for SUP_GRANT_USERRIGH_PRIMARYKEY, %1, %2)").arg(gruppe).arg(recht));
    // The column holds a verifier and not the password itself, so one is made from the password
    // that the test later logs on with.
    demoAusfuehren(QStringLiteral("insert into BAS_USERS (ID, NAME1, USERNAME, USERPASSWORD, USERGROUPID, HIDDEN) "
                                  "values (71, 'Lager', 'lager', '%1', 55, 0)").arg(passwords::makeVerifier(QStringLiteral("Geheim 1"))));
    demoAusfuehren(QStringLiteral("insert into BAS_USERS (ID, NAME1, USERNAME, USERPASSWORD, USERGROUPID, HIDDEN) "
                                  "values (72, 'Büro', 'buero', '%1', 56, 0)").arg(passwords::makeVerifier(QStringLiteral("Geheim 2"))));
    // -102 is the Administrator. His verifier is compared again after the logon, because saving
    // the set-up can change his password.
    const QString kennwortVorher = wert(QStringLiteral("select USERPASSWORD from BAS_USERS where ID = -102"));
    // The counter runs on over both logons: it must still be 0 after "lager" and 1 after "buero".
    int geoeffnet = 0;
    mainWindowHooks().EinrichtungsDialogAnzeigen = [&] { return ++geoeffnet, 254; };
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("lager"), QStringLiteral("Geheim 1")));
    leerlauf();
    EXPECT_EQ(geoeffnet, 0) << "the set-up opened for a user without the right";
    EXPECT_TRUE(fragte(dialoge, QStringLiteral("Sie kann nur vom Administrator oder von einem Benutzer mit dem Recht, die globalen "
                                               "Einstellungen zu bearbeiten, durchgeführt werden.")));
    EXPECT_EQ(einstellung(-8), QStringLiteral("0")) << "the set-up stays due for one who may run it";
    EXPECT_EQ(wert(QStringLiteral("select USERPASSWORD from BAS_USERS where ID = -102")), kennwortVorher);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BAS_COMPANY")), QStringLiteral("0"));
    // Destroying the main window ends the first run; starten() then begins a new one for the
    // second user.
    fenster.reset();

    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("buero"), QStringLiteral("Geheim 2")));
    leerlauf();
    EXPECT_EQ(geoeffnet, 1) << "the holder of the right meets the set-up";
}

// A firm's own path: the Administrator meets the set-up, closes it, and makes in "Benutzerverwaltung..."
// a group that may only see the customers and a user in it; logged off, that user logs on by keyboard
// and gets no set-up, now nor at the program's next start, where the hint says who may run it.
TEST_F(EinrichtungTest, AUserMadeInTheUserAdministrationWithoutTheRightGetsNoSetUp)
{
    int geoeffnet = 0;
    // Counts and also opens the real dialog. The Administrator's visit makes 1, and a wrong
    // opening for the new user would raise it to 2.
    mainWindowHooks().EinrichtungsDialogAnzeigen = [&] {
        ++geoeffnet;
        return int(EinrichtungsDialogAnzeigen(nullptr));
    };
    // One step for one dialog: the Administrator's. No step is queued for a set-up during the
    // later logons.
    schritte.add([](QDialog *d) { assistent(d)->ActionAbbrechen->trigger(); });
    starten();
    ASSERT_TRUE(anmeldenTippen(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    leerlauf();
    ASSERT_EQ(Global()->glBenutzer->bnID, BenutzerIDAdministrator);
    ASSERT_EQ(geoeffnet, 1) << "the Administrator meets the set-up";
    ASSERT_EQ(schritte.pending(), 0);
    const QString kennwortVorher = wert(QStringLiteral("select USERPASSWORD from BAS_USERS where ID = -102"));

    // "Benutzerverwaltung...": a group "Versand" with one right ticked by keyboard and the user in it.
    versandGruppeMitBenutzerSchritte(schritte, QStringLiteral("Jonas"), QStringLiteral("Krämer"), QStringLiteral("jkraemer"),
                                     QStringLiteral("Versand 7"));
    fenster->Aktion(QStringLiteral("ActionBenutzerVerwaltungAnzeigen"))->trigger();
    // The steps work through several dialogs one after the other. The loop handles events until
    // the last step has run, for at most 50 * 100 ms = 5 seconds.
    for (int i = 0; i < 50 && schritte.pending() > 0; ++i)
        QTest::qWait(100);
    ASSERT_EQ(schritte.pending(), 0);
    // The join finds the user only together with his group, so an empty result covers a user not
    // saved, a group not saved and a user placed in another group.
    const QString benutzer = wert(QStringLiteral("select U.ID from BAS_USERS U join SUP_USER_GROUPS G on G.ID = U.USERGROUPID "
                                                 "where U.USERNAME = 'jkraemer' and G.LABEL = 'Versand'"));
    ASSERT_FALSE(benutzer.isEmpty()) << "the user was not saved in the new group";
    const QString gruppenRechte = QStringLiteral("select list(R.RIGHTID) from SUP_GRANTED_USERRIGHTS R join BAS_USERS U on "
                                                 "U.USERGROUPID = R.GROUPID where U.ID = %1").arg(benutzer);
    // list() joins the rights of the group with commas. The exact text "1000" shows that this
    // right was granted and no other.
    EXPECT_EQ(wert(gruppenRechte), QStringLiteral("1000"));

    // Run after both logons of the new user. The counter has to stay at the Administrator's 1, the
    // user must have left the logon area although the set-up is still due, and the firm, setting
    // -8 and the Administrator's password have to be as before.
    const auto nichtsGeschrieben = [&](const char *wann) {
        EXPECT_EQ(geoeffnet, 1) << wann << ": the set-up opened for a user without the right";
        EXPECT_EQ(Global()->glBenutzer->bnID, benutzer.toInt()) << wann;
        EXPECT_NE(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung) << wann;
        EXPECT_EQ(einstellung(-8), QStringLiteral("0")) << wann;
        EXPECT_EQ(wert(QStringLiteral("select count(*) from BAS_COMPANY")), QStringLiteral("0")) << wann;
        EXPECT_EQ(wert(QStringLiteral("select USERPASSWORD from BAS_USERS where ID = -102")), kennwortVorher) << wann;
    };
    const QString hinweis = QStringLiteral("Die Einrichtung dieser Firma wurde noch nicht durchgeführt. Sie kann nur vom Administrator "
                                           "oder von einem Benutzer mit dem Recht, die globalen Einstellungen zu bearbeiten, "
                                           "durchgeführt werden.");

    // Logged off; the new user logs on in the same run.
    fenster->Aktion(QStringLiteral("ActionBenutzerAbmeldung"))->trigger();
    leerlauf();
    ASSERT_TRUE(anmeldenTippen(QStringLiteral("jkraemer"), QStringLiteral("Versand 7")));
    leerlauf();
    nichtsGeschrieben("same run");

    // The program's next start: the set-up is due again, the user is told who may run it.
    fenster.reset();
    // Cleared so that the hint looked for below can come only from this start and not from the
    // logon before it.
    dialoge.clear();
    starten();
    ASSERT_TRUE(anmeldenTippen(QStringLiteral("jkraemer"), QStringLiteral("Versand 7")));
    leerlauf();
    nichtsGeschrieben("next start");
    EXPECT_TRUE(fragte(dialoge, hinweis));
}

// Walks both modes forward page by page and back again, in one dialog, so it also shows that a
// mode can be changed after returning to the welcome page.
TEST_F(EinrichtungTest, TheTwoModesShowTheirPagesAndStepsAndGoingBackNeverChecks)
{
    angemeldetStarten();
    schritte.add([](QDialog *d) {
        Assistent *w = assistent(d);
        // The welcome page has neither steps nor "Weiter"; choosing one of the two modes is what
        // leads on from it.
        EXPECT_EQ(w->aktuelleSeite(), int(Willkommen));
        EXPECT_FALSE(w->RzGroupBoxSchritte->isVisibleTo(w));
        EXPECT_FALSE(w->ActionWeiter->isVisible());
        EXPECT_FALSE(w->ActionSpeichern->isVisible());
        // All pages are filled in advance, so their checks let the walk pass and only the order of
        // the pages is tested.
        gueltigAusfuellen(w);

        // One mode: the action that starts it, its pages in order, and the step text for the page
        // at the same index. The pointer to member lets one loop serve both modes.
        struct Modus { QAction *Assistent::*knopf; QList<int> seiten; QStringList schritte; };
        const Modus modi[] = {
            {&Assistent::ActionSchnellEinrichtungAktivieren,
             {Firmenanschrift, Preise, Benutzer, Anmeldung, Updates, Zusammenfassung},
             {"Anschrift der Firma", "Preise & Währungen", "Benutzer / Sachbearbeiter", "Anmeldung", "Automatische Updates",
              "Zusammenfassung"}},
            {&Assistent::ActionAusfuehrlicheEinrichtungAktivieren,
             {Firmenanschrift, Bankverbindung, Preise, Mahnwesen, NummernkreiseStammdaten, NummernkreiseVorgaenge, Benutzer,
              Anmeldung, Updates, Zusammenfassung},
             {"Anschrift der Firma", "Bankverbindung", "Preise & Währungen", "Mahnwesen", "Nummernkreise Stammdaten",
              "Nummernkreise Vorgänge", "Benutzer / Sachbearbeiter", "Anmeldung", "Automatische Updates", "Zusammenfassung"}},
        };
        for (const Modus &m : modi) {
            (w->*m.knopf)->trigger();
            EXPECT_TRUE(w->RzGroupBoxSchritte->isVisibleTo(w));
            for (int i = 0; i < m.seiten.size(); ++i) {
                EXPECT_EQ(w->aktuelleSeite(), m.seiten[i]) << i;
                EXPECT_EQ(fetteSchritte(w), m.schritte[i]);
                EXPECT_EQ(w->ActionSpeichern->isVisible(), m.seiten[i] == Zusammenfassung);
                EXPECT_EQ(w->ActionWeiter->isVisible(), m.seiten[i] != Zusammenfassung);
                // Triggered on the last page as well. "Weiter" is hidden there and must lead
                // nowhere, which the check after the loop confirms.
                w->ActionWeiter->trigger();
            }
            EXPECT_EQ(w->aktuelleSeite(), int(Zusammenfassung));
            // Back to the welcome page with a faulty name: no check stops it.
            w->cxTextEditFirmenAngabenName->clear();
            for (int i = 0; i < 12 && w->aktuelleSeite() != Willkommen; ++i)
                w->ActionZurueck->trigger();
            EXPECT_EQ(w->aktuelleSeite(), int(Willkommen));
            EXPECT_FALSE(w->RzGroupBoxSchritte->isVisibleTo(w));
            // The second mode begins on the same first page, which would refuse the empty name.
            w->cxTextEditFirmenAngabenName->setText(QStringLiteral("Muster GmbH"));
        }
        w->ActionAbbrechen->trigger();
    });
    // 254 is the result of a cancelled dialog; a saved one returns 0.
    EXPECT_EQ(EinrichtungsDialogAnzeigen(nullptr), 254);
    EXPECT_EQ(schritte.pending(), 0);
}

// On a 1366x768 screen with a title bar and a task bar the set-up may be made as small as the
// screen: its pages then scroll, "Weiter" and "Speichern" stay on it on every page.
TEST_F(EinrichtungTest, TheSetUpGoesDownToASmallScreenAndWeiterStaysOnIt)
{
    angemeldetStarten();
    QSize kleinste;
    schritte.add([&](QDialog *d) {
        Assistent *w = assistent(d);
        gueltigAusfuellen(w);
        w->ActionAusfuehrlicheEinrichtungAktivieren->trigger();
        // The smallest size the dialog allows: what its layout needs, raised to the explicit
        // minimum where that is larger.
        kleinste = w->minimumSizeHint().expandedTo(w->minimumSize());
        // The room taken is at most 1366 - 20 = 1346 by 768 - 80 = 688. A dialog with a larger
        // minimum simply stays larger, which is why the minimum itself is compared after the
        // dialog.
        w->resize(kleinste.boundedTo(QSize(1366 - 20, 768 - 80)));
        for (int i = 0; i < 12; ++i) {
            // The layout follows a new size or page only when events are handled; without this the
            // button's position would be the one from before.
            QApplication::processEvents();
            const QString knopf = w->aktuelleSeite() == Zusammenfassung ? QStringLiteral("Speichern") : QStringLiteral("Weiter");
            QToolButton *b = nullptr;
            // Found by the text the user reads, among the buttons not hidden in the dialog.
            // Position and size are then those of the button on the current page.
            for (QToolButton *p : w->findChildren<QToolButton *>())
                if (p->text() == knopf && p->isVisibleTo(w))
                    b = p;
            ASSERT_NE(b, nullptr) << i;
            // The button's rectangle is converted to the dialog's coordinates and has to lie
            // inside completely, so one cut off at the edge fails too.
            EXPECT_TRUE(w->rect().contains(QRect(b->mapTo(w, QPoint(0, 0)), b->size()))) << "page " << w->aktuelleSeite();
            if (w->aktuelleSeite() == Zusammenfassung)
                break;
            w->ActionWeiter->trigger();
        }
        EXPECT_EQ(w->aktuelleSeite(), int(Zusammenfassung));
        w->ActionAbbrechen->trigger();
    });
    EXPECT_EQ(EinrichtungsDialogAnzeigen(nullptr), 254);
    EXPECT_EQ(schritte.pending(), 0);
    EXPECT_LE(kleinste.width(), 1366 - 20);
    EXPECT_LE(kleinste.height(), 768 - 80) << "title bar and task bar";
}

// Each case puts one fault into an otherwise valid dialog, expects "Weiter" to stay on the page
// with the balloon at the right field, repairs the fault and expects to get on.
TEST_F(EinrichtungTest, EachPageMarksItsFaultyFieldWithItsHint)
{
    angemeldetStarten();
    schritte.add([](QDialog *d) {
        Assistent *w = assistent(d);
        // A fault: the page that must refuse it, how it is made, and the field that the hint has
        // to point at. The last two are functions because the fields exist only once the dialog is
        // open.
        struct Fall
        {
            const char *name;
            int seite;
            std::function<void(Assistent *)> fehler;
            std::function<QWidget *(Assistent *)> feld;
        };
        // The cases also fix the limits: a name of blanks counts as empty, a telephone number may
        // not end in a hyphen as "12-" does, brackets are refused, and 5 decimal places are too
        // many while 2 are accepted.
        const Fall faelle[] = {
            {"Name leer", Firmenanschrift, [](Assistent *a) { a->cxTextEditFirmenAngabenName->setText(QStringLiteral("  ")); },
             [](Assistent *a) { return a->cxTextEditFirmenAngabenName; }},
            {"Ort leer", Firmenanschrift, [](Assistent *a) { a->cxButtonEditFirmenAngabenOrt->clear(); },
             [](Assistent *a) { return a->cxButtonEditFirmenAngabenOrt; }},
            {"kein Land", Firmenanschrift, [](Assistent *a) { a->cxImageComboBoxFirmenAngabenLand->setValue(QVariant()); },
             [](Assistent *a) { return a->cxImageComboBoxFirmenAngabenLand; }},
            {"Telefon 12-", Firmenanschrift, [](Assistent *a) { a->cxTextEditTelefon2->setText(QStringLiteral("12-")); },
             [](Assistent *a) { return a->cxTextEditTelefon2; }},
            {"Fax mit Klammern", Firmenanschrift, [](Assistent *a) { a->cxTextEditFax->setText(QStringLiteral("(030) 12")); },
             [](Assistent *a) { return a->cxTextEditFax; }},
            {"keine Währung", Preise, [](Assistent *a) { a->cxImageComboBoxStandardWaehrung->setValue(0); },
             [](Assistent *a) { return a->cxImageComboBoxStandardWaehrung; }},
            {"5 Nachkommastellen", Preise, [](Assistent *a) { a->cxSpinEditNachkommastellenMengen->setValue(5); },
             [](Assistent *a) { return a->cxSpinEditNachkommastellenMengen; }},
            {"Mahnstufe ohne Namen", Mahnwesen,
             [](Assistent *a) {
                 // Both levels are on. The first keeps its name "Stufe 1", so the hint has to pass
                 // it over and point at the second.
                 a->cxCheckBoxMahnstufeAktiv[0]->setChecked(true);
                 a->cxCheckBoxMahnstufeAktiv[1]->setChecked(true);
                 a->cxTextEditMahnstufeName[1]->clear();
             },
             [](Assistent *a) { return a->cxTextEditMahnstufeName[1]; }},
            {"Zinsen mit Satz 0", Mahnwesen,
             [](Assistent *a) {
                 // The rate for firms is a valid 8, which leaves the 0 for private customers as
                 // the one fault.
                 a->cxCheckBoxVerzugszinsenAktiv->setChecked(true);
                 a->cxCurrencyEditZinssatzPrivat->setValue(0);
                 a->cxCurrencyEditZinssatzFirma->setValue(8);
             },
             [](Assistent *a) { return a->cxCurrencyEditZinssatzPrivat; }},
            {"Rechnungen ohne Nummernkreis", NummernkreiseVorgaenge,
             [](Assistent *a) { a->nummernkreisZeile(nkaRechnungen)->Feld->setValue(0); },
             [](Assistent *a) { return a->nummernkreisZeile(nkaRechnungen)->Feld; }},
            {"Bestätigung abweichend", Benutzer,
             [](Assistent *a) {
                 // The two differ only in the case of the first letter, which must be enough to
                 // refuse them.
                 a->cxTextEditKennwort->setText(QStringLiteral("Neu 2026"));
                 a->cxTextEditKennwortBestaetigung->setText(QStringLiteral("neu 2026"));
             },
             [](Assistent *a) { return a->cxTextEditKennwortBestaetigung; }},
            {"automatisch ohne Kennwort", Anmeldung,
             [](Assistent *a) {
                 // The user is chosen first, so that the missing password is the only fault on the
                 // page.
                 a->cxRadioButtonStandardAnemldungAutomatisch->setChecked(true);
                 a->cxComboBoxStandardBenutzer->setCurrentIndex(eintragMit(a->cxComboBoxStandardBenutzer, QStringLiteral("(Administrator)")));
                 a->cxTextEditStandardKennwort->clear();
             },
             [](Assistent *a) { return a->cxTextEditStandardKennwort; }},
        };
        gueltigAusfuellen(w);
        w->ActionAusfuehrlicheEinrichtungAktivieren->trigger();
        for (const Fall &f : faelle) {
            // Starts from the first page in each pass, since weiterBis cannot go back; the end of
            // the loop returns there.
            weiterBis(w, f.seite);
            f.fehler(w);
            w->ActionWeiter->trigger();
            EXPECT_EQ(w->aktuelleSeite(), f.seite) << f.name;
            EXPECT_TRUE(w->JvBalloonHintInfo->isShowing()) << f.name;
            EXPECT_EQ(w->JvBalloonHintInfo->control(), f.feld(w)) << f.name;
            // The balloon shows the same text as the field's tool tip, so the tool tips are the
            // one place where these hints are worded.
            EXPECT_EQ(w->JvBalloonHintInfo->text(), f.feld(w)->toolTip()) << f.name;
            // Mended, the page lets the user on.
            gueltigAusfuellen(w);
            // gueltigAusfuellen does not touch the interest, the Administrator's password or the
            // kind of logon, so faults made there are taken back here. Left in, they would stop
            // the walk to a later page.
            w->cxCheckBoxVerzugszinsenAktiv->setChecked(false);
            w->cxTextEditKennwort->clear();
            w->cxTextEditKennwortBestaetigung->clear();
            w->cxRadioButtonStandardAnemldungBeiProgrammstart->setChecked(true);
            w->ActionWeiter->trigger();
            EXPECT_NE(w->aktuelleSeite(), f.seite) << f.name;
            // Back to the first page without any check.
            for (int i = 0; i < 12 && w->aktuelleSeite() != Firmenanschrift; ++i)
                w->ActionZurueck->trigger();
        }
        // The telephone fields' hint ends in the allowed characters.
        EXPECT_TRUE(w->cxTextEditTelefon2->toolTip().startsWith(
            QStringLiteral("Geben Sie hier eine weitere Telefonnummer Ihrer Firma ein.\n\r\n\r")));
        w->ActionAbbrechen->trigger();
    });
    EXPECT_EQ(EinrichtungsDialogAnzeigen(nullptr), 254);
    EXPECT_EQ(schritte.pending(), 0);
}

// One run through the detailed mode, followed from the fields through the summary into the
// database, the INI file, the running program and the next start.
TEST_F(EinrichtungTest, TheDetailedSaveWritesEveryPageAndMarksTheSetUpDone)
{
    angemeldetStarten();
    // The IDs are read from the database, so the test does not depend on how the demo data is
    // numbered.
    const QString euro = wert(QStringLiteral("select ID from SUP_CURRENCIES where CURRENCY_CODE = 'EUR'"));
    // In ASSIGNED_TO 8 stands for invoices and 0 for customers; -1 in DEFAULT_RULE marks the rule
    // used by default.
    const QString rechnungsStandard =
        wert(QStringLiteral("select ID from SUP_NUMERATION_RULES where ASSIGNED_TO = 8 and DEFAULT_RULE = -1"));
    QString zusammenfassung;
    schritte.add([&](QDialog *d) {
        Assistent *w = assistent(d);
        // The new company's default rule is offered for invoices; no "new" entry without its dialog.
        EXPECT_EQ(w->nummernkreisZeile(nkaRechnungen)->Feld->value().toString(), rechnungsStandard);
        EXPECT_EQ(w->nummernkreisZeile(nkaRechnungen)->Feld->items().indexOfValue(-1), -1);
        EXPECT_EQ(w->cxImageComboBoxStandardWaehrung->items().indexOfValue(-1), -1);
        EXPECT_EQ(w->cxImageComboBoxFirmenAngabenLand->items().indexOfValue(QStringLiteral("-n-")), -1);
        EXPECT_FALSE(w->ActionBankverbindungNeu->isVisible());
        // The firm has no bank account at this point, and the details then show "Inaktiv".
        EXPECT_EQ(w->LabelStatus->text(), QStringLiteral("Inaktiv"));

        gueltigAusfuellen(w);
        // Nobody chose the legal form or the price format: the first was proposed from the name
        // "Muster GmbH", the second goes with the country DE.
        EXPECT_EQ(w->cxComboBoxFirmenAngabenRechtsform->currentText(), QStringLiteral("GmbH"));
        EXPECT_EQ(w->cxImageComboBoxStandardWaehrung->value().toString(), euro);
        EXPECT_EQ(w->cxImageComboBoxPreisformat->currentText(), QStringLiteral("Hinter dem Betrag"));
        w->cxTextEditTelefon2->setText(QStringLiteral("030 99"));
        w->cxTextEditMobil->setText(QStringLiteral("0171 1234567"));
        w->cxTextEditWebseite->setText(QStringLiteral("www.muster.de"));
        w->cxCheckBoxKleinunternehmerregelung->setChecked(true);
        // Prices get 3 decimal places while quantities keep 2, so settings 508 and 509 would show
        // it if the two were mixed up.
        w->cxSpinEditNachkommastellenPreise->setValue(3);
        w->cxRadioButtonNettopreise->setChecked(true);
        w->cxCheckBoxMahnstufeAktiv[0]->setChecked(true);
        w->cxCheckBoxMahnstufeAktiv[1]->setChecked(true);
        w->cxTextEditMahnstufeName[0]->setText(QStringLiteral("Zahlungserinnerung"));
        w->cxCurrencyEditMahnstufeGebuehr[0]->setValue(2.5);
        w->cxTextEditMahnstufeName[1]->setText(QStringLiteral("1. Mahnung"));
        w->cxCurrencyEditMahnstufeGebuehr[1]->setValue(7.5);
        w->cxCheckBoxVerzugszinsenAktiv->setChecked(true);
        w->cxCurrencyEditZinssatzPrivat->setValue(5);
        w->cxCurrencyEditZinssatzFirma->setValue(9);
        // One of the fixed choices for customers. It is a row of the rules table too, so saving
        // can mark it as the default.
        w->nummernkreisZeile(nkaKunden)->Feld->setValue(-100);
        w->cxTextEditKennwort->setText(QStringLiteral("Neu 2026!"));
        w->cxTextEditKennwortBestaetigung->setText(QStringLiteral("Neu 2026!"));
        // The third choice together with 7 days: both values are looked up below in the
        // Administrator's own settings, under types 25 and 26.
        w->cxRadioButtonOnlineUpdate[2]->setChecked(true);
        w->cxSpinEditOnlineUpdateTage->setValue(7);

        w->ActionAusfuehrlicheEinrichtungAktivieren->trigger();
        weiterBis(w, Anmeldung);
        w->cxRadioButtonStandardAnemldungAutomatisch->setChecked(true);
        EXPECT_EQ(w->cxComboBoxStandardDatenbank->currentIndex(), 0);
        w->cxComboBoxStandardBenutzer->setCurrentIndex(eintragMit(w->cxComboBoxStandardBenutzer, QStringLiteral("(Administrator)")));
        // Coming back from the Administrator page puts the new password in for the automatic logon.
        w->ActionZurueck->trigger();
        w->ActionWeiter->trigger();
        EXPECT_EQ(w->cxTextEditStandardKennwort->text(), QStringLiteral("Neu 2026!"));
        weiterBis(w, Zusammenfassung);
        // Read before "Speichern", because the dialog closes with a successful save.
        zusammenfassung = w->cxMemoZusammenfassung->toPlainText();
        w->ActionSpeichern->trigger();
    });
    EXPECT_EQ(EinrichtungsDialogAnzeigen(nullptr), 0);
    EXPECT_EQ(schritte.pending(), 0);

    // The fee entered as 7.5 appears in German notation with two decimal places, "7,50".
    EXPECT_TRUE(zusammenfassung.contains(QStringLiteral("Mahnstufe 2:\nBezeichnung: \t1. Mahnung\nGebühren: \t7,50")));
    // The password is shown as a row of asterisks that is longer than its nine characters.
    EXPECT_TRUE(zusammenfassung.contains(QStringLiteral("Kennwort:\t\t\t**************")));
    EXPECT_FALSE(zusammenfassung.contains(QStringLiteral("Neu 2026!")));

    // The columns are joined so that one comparison covers them. In SQL a null in any of them
    // makes the whole result null, so a column left out of the save fails the check.
    EXPECT_EQ(wert(QStringLiteral("select NAME1 || '|' || LEGAL_FORM || '|' || COUNTRY || '|' || PHONE2 || '|' || MOBILE || '|' || "
                                  "WEBSITE || '|' || SMALL_BUSINESS_LAW from BAS_COMPANY")),
              QStringLiteral("Muster GmbH|GmbH|DE|030 99|0171 1234567|www.muster.de|-1"));
    EXPECT_EQ(wert(QStringLiteral("select DEFAULT_COUNTRY from SUP_COUNTRIES where ALPHA_2 = 'DE'")), QStringLiteral("-1"));
    EXPECT_EQ(einstellung(503), euro);
    EXPECT_EQ(wert(QStringLiteral("select DEFAULT_CURRENCY from SUP_CURRENCIES where ID = %1").arg(euro)), QStringLiteral("-1"));
    EXPECT_EQ(einstellung(517), QStringLiteral("1"));
    EXPECT_EQ(einstellung(508), QStringLiteral("3"));
    EXPECT_EQ(einstellung(509), QStringLiteral("2"));
    EXPECT_EQ(einstellung(502), QStringLiteral("1"));
    // -1 is on and 0 is off: the first two levels were switched on, the third was not.
    EXPECT_EQ(einstellung(9), QStringLiteral("-1"));
    EXPECT_EQ(einstellung(10), QStringLiteral("-1"));
    EXPECT_EQ(einstellung(11), QStringLiteral("0"));
    EXPECT_EQ(einstellung(13), QStringLiteral("Zahlungserinnerung"));
    // The name "Stufe 3" was in the field, but the third level is off, so its name is stored
    // empty.
    EXPECT_EQ(einstellung(15), QString());
    EXPECT_DOUBLE_EQ(einstellung(6).toDouble(), 7.5);
    EXPECT_EQ(einstellung(17), QStringLiteral("-1"));
    EXPECT_DOUBLE_EQ(einstellung(19).toDouble(), 9.0);
    EXPECT_EQ(wert(QStringLiteral("select DEFAULT_RULE from SUP_NUMERATION_RULES where ID = -100")), QStringLiteral("-1"));
    // Making -100 the default has to take the mark from the rule that had it before; two marked
    // rules for customers would give 2.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_NUMERATION_RULES where ASSIGNED_TO = 0 and DEFAULT_RULE = -1")),
              QStringLiteral("1"));
    // The invoice range was left as offered, so the same rule stays marked.
    EXPECT_EQ(wert(QStringLiteral("select ID from SUP_NUMERATION_RULES where ASSIGNED_TO = 8 and DEFAULT_RULE = -1")),
              rechnungsStandard);
    // The choice for updates is kept per user, here for the Administrator, and not in the global
    // settings.
    EXPECT_EQ(wert(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where USERID = -102 and SETTING_TYPE = 25")),
              QStringLiteral("2"));
    EXPECT_EQ(wert(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where USERID = -102 and SETTING_TYPE = 26")),
              QStringLiteral("7"));
    EXPECT_EQ(einstellung(-8), QStringLiteral("-1"));

    // Only the verifier is stored: the new password logs on, the old one no longer.
    const QString gespeichert = wert(QStringLiteral("select USERPASSWORD from BAS_USERS where ID = -102"));
    EXPECT_FALSE(gespeichert.contains(QLatin1String("Neu 2026")));
    TBenutzerListe liste;
    liste.BenutzerListeAktualisieren();
    TBenutzer b;
    const QString ordnerPfad = ordner.path() + QStringLiteral("/");
    EXPECT_EQ(liste.BenutzerAnmelden(QStringLiteral("Administrator"), QStringLiteral("Neu 2026!"), b, ordnerPfad, 0), baAngemeldet);
    EXPECT_EQ(liste.BenutzerAnmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt"), b, ordnerPfad, 0),
              baFalschesKennwort);

    // The logged-on Administrator and the program's automatic logon follow at once.
    EXPECT_TRUE(passwords::verify(QStringLiteral("Neu 2026!"), Global()->glBenutzer->bnKennwort));
    EXPECT_TRUE(Global()->glAutomatischeAnmeldung->aaAktiv);

    // [LogonSettings], the password enciphered.
    const QString s = QStringLiteral("LogonSettings");
    EXPECT_EQ(IniWertLesen(iniDatei(), s, QStringLiteral("AutoLogin")), QStringLiteral("True"));
    EXPECT_EQ(IniWertLesen(iniDatei(), s, QStringLiteral("DatabaseNo")), QStringLiteral("0"));
    EXPECT_EQ(IniWertLesen(iniDatei(), s, QStringLiteral("Username")), QStringLiteral("Administrator"));
    const QString kennwort = IniWertLesen(iniDatei(), s, QStringLiteral("Password"));
    EXPECT_FALSE(kennwort.contains(QLatin1String("Neu 2026")));
    // The password can be turned back into plain text, unlike the verifier in BAS_USERS, because
    // the automatic logon needs the password itself.
    EXPECT_EQ(TextEntschluesseln(kennwort), QStringLiteral("Neu 2026!"));

    // A fresh start logs on automatically and opens no set-up.
    int geoeffnet = 0;
    // The window is closed and destroyed first, so the next start takes the automatic logon from
    // what was stored.
    fenster->close();
    fenster.reset();
    mainWindowHooks().EinrichtungsDialogAnzeigen = [&] { return ++geoeffnet, 254; };
    starten();
    leerlauf();
    EXPECT_EQ(geoeffnet, 0);
}

// A read-only Ferolt.ini cannot take the automatic logon chosen on "Anmeldung": said on "Speichern",
// or the next start would ask for the logon all the same without a word why.
TEST_F(EinrichtungTest, AnAutomaticLogonThatFerolt_iniCannotTakeIsSaid)
{
    angemeldetStarten();
    const QString datei = iniDatei();
    const auto schreibbar = QFile::permissions(datei);
    ASSERT_TRUE(QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // The guard also runs when an ASSERT leaves the test early, so the file does not stay
    // read-only for the steps that clean up after it.
    const auto zurueck = qScopeGuard([&] { QFile::setPermissions(datei, schreibbar); });
    const QString vorher = iniInhalt();
    schritte.add([&](QDialog *d) {
        Assistent *w = assistent(d);
        gueltigAusfuellen(w);
        w->ActionAusfuehrlicheEinrichtungAktivieren->trigger();
        weiterBis(w, Anmeldung);
        QTest::mouseClick(w->cxRadioButtonStandardAnemldungAutomatisch, Qt::LeftButton);
        ASSERT_TRUE(w->cxRadioButtonStandardAnemldungAutomatisch->isChecked());
        w->cxComboBoxStandardBenutzer->setCurrentIndex(eintragMit(w->cxComboBoxStandardBenutzer, QStringLiteral("(Administrator)")));
        // Emptied first, because typed keys are added to the text already there.
        w->cxTextEditStandardKennwort->clear();
        QTest::keyClicks(w->cxTextEditStandardKennwort, QStringLiteral("Ferolt"));
        weiterBis(w, Zusammenfassung);
        // Cleared directly before saving, so the list compared below holds just what "Speichern"
        // says.
        dialoge.clear();
        w->ActionSpeichern->trigger();
    });
    // The result is 0 although the INI file could not be written: the failed logon settings are
    // reported but do not make the set-up fail.
    EXPECT_EQ(EinrichtungsDialogAnzeigen(nullptr), 0);
    EXPECT_EQ(schritte.pending(), 0);
    QStringList gesagt;
    for (const auto &r : dialoge.requests())
        gesagt << r.text;
    // The whole list is compared, so a second message would fail the test as well as a missing
    // one.
    EXPECT_EQ(gesagt, QStringList{QStringLiteral("Die Anmeldeeinstellungen konnten nicht gespeichert werden (Datei \"%1\"). Bitte prüfen "
                                                 "Sie, ob die Datei schreibgeschützt ist.").arg(datei)});
    EXPECT_EQ(iniInhalt(), vorher);
    // The database part of the set-up is saved all the same.
    EXPECT_EQ(einstellung(-8), QStringLiteral("-1"));
}

// The fast mode leaves out the pages for number ranges and dunning, so what stands in their fields
// must not reach the database.
TEST_F(EinrichtungTest, TheFastSaveLeavesNumberRangesAndDunningAsTheyWere)
{
    angemeldetStarten();
    const QString kunden = wert(QStringLiteral("select ID from SUP_NUMERATION_RULES where ASSIGNED_TO = 0 and DEFAULT_RULE = -1"));
    schritte.add([](QDialog *d) {
        Assistent *w = assistent(d);
        gueltigAusfuellen(w);
        // Changed before the mode is chosen. The values are in the dialog when it is saved, which
        // makes this a test of the saving and not only of the pages shown.
        w->nummernkreisZeile(nkaKunden)->Feld->setValue(-100);
        w->cxCheckBoxMahnstufeAktiv[0]->setChecked(true);
        w->cxTextEditMahnstufeName[0]->setText(QStringLiteral("Nicht gespeichert"));
        w->ActionSchnellEinrichtungAktivieren->trigger();
        weiterBis(w, Zusammenfassung);
        // The fast summary names neither bank accounts, dunning nor number ranges.
        EXPECT_FALSE(w->cxMemoZusammenfassung->toPlainText().contains(QStringLiteral("Nummernkreise")));
        w->ActionSpeichern->trigger();
    });
    EXPECT_EQ(EinrichtungsDialogAnzeigen(nullptr), 0);
    EXPECT_EQ(wert(QStringLiteral("select ID from SUP_NUMERATION_RULES where ASSIGNED_TO = 0 and DEFAULT_RULE = -1")), kunden);
    EXPECT_NE(einstellung(13), QStringLiteral("Nicht gespeichert"));
    EXPECT_EQ(einstellung(-8), QStringLiteral("-1"));
    // A company named in the company management keeps its name there.
    EXPECT_EQ(IniWertLesen(iniDatei(), QStringLiteral("Database 0"), QStringLiteral("DBName")), QStringLiteral("Demodaten"));
    // Logon at every start: AutoLogin off.
    EXPECT_EQ(IniWertLesen(iniDatei(), QStringLiteral("LogonSettings"), QStringLiteral("AutoLogin")), QStringLiteral("False"));
}

TEST_F(EinrichtungTest, ACompanyRowHeldElsewhereSavesNothingAndKeepsTheDialogOpen)
{
    // The firm has a row already while the set-up is still due. The dialog then loads that row and
    // has to update it; a second row would make the count at the end 2.
    demoAusfuehren(QStringLiteral("insert into BAS_COMPANY (ID, NAME1, CITY) values (1, 'Alt', 'Köln')"));
    angemeldetStarten();
    const QString iniVorher = iniInhalt();
    db::FbConnection andere;
    andere.attach(params());
    db::FbTransaction halter(&andere);
    db::FbQuery sperre(&andere, &halter);
    // Setting the column to itself changes no value, but Firebird holds the row for this
    // transaction until it ends. Any other update of it has to wait and fails.
    sperre.sql() << QStringLiteral("update BAS_COMPANY set NAME1 = NAME1 where ID = 1");
    sperre.execute();

    // The demo company names its own currency: the setting must stay as it was.
    const QString waehrungVorher = einstellung(503);
    schritte.add([&](QDialog *d) {
        Assistent *w = assistent(d);
        EXPECT_EQ(w->cxTextEditFirmenAngabenName->text(), QStringLiteral("Alt"));
        gueltigAusfuellen(w);
        // A new password and an automatic logon are entered on purpose: a save that stopped
        // halfway would leave traces in the user table or the INI file.
        w->cxTextEditKennwort->setText(QStringLiteral("Neu 2026!"));
        w->cxTextEditKennwortBestaetigung->setText(QStringLiteral("Neu 2026!"));
        w->cxRadioButtonStandardAnemldungAutomatisch->setChecked(true);
        w->ActionSchnellEinrichtungAktivieren->trigger();
        weiterBis(w, Anmeldung);
        w->cxComboBoxStandardBenutzer->setCurrentIndex(eintragMit(w->cxComboBoxStandardBenutzer, QStringLiteral("(Administrator)")));
        w->cxTextEditStandardKennwort->setText(QStringLiteral("Neu 2026!"));
        weiterBis(w, Zusammenfassung);
        w->ActionSpeichern->trigger();
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(fragte(dialoge, QStringLiteral(
                                        "Fehler beim Speichern der Firmeneinstellungen aufgetreten. [Wartezeit beim Posten überschritten. (-4)]")));
        // Checked inside the step, while the dialog is still open after the refused save. wert
        // reads on a fresh attachment, so it would see anything that had been committed.
        EXPECT_EQ(wert(QStringLiteral("select NAME1 from BAS_COMPANY where ID = 1")), QStringLiteral("Alt"));
        EXPECT_EQ(einstellung(-8), QStringLiteral("0"));
        EXPECT_EQ(einstellung(503), waehrungVorher);
        EXPECT_EQ(iniInhalt(), iniVorher);
        // Once the row is free again the same dialog saves.
        halter.rollback();
        w->ActionSpeichern->trigger();
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(EinrichtungsDialogAnzeigen(nullptr), 0);
    EXPECT_EQ(wert(QStringLiteral("select NAME1 from BAS_COMPANY where ID = 1")), QStringLiteral("Muster GmbH"));
    // Still one row: the second attempt updated the firm and did not add another.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BAS_COMPANY")), QStringLiteral("1"));
    EXPECT_EQ(einstellung(-8), QStringLiteral("-1"));
    EXPECT_EQ(IniWertLesen(iniDatei(), QStringLiteral("LogonSettings"), QStringLiteral("Username")), QStringLiteral("Administrator"));
    andere.detach();
}

// The old default invoice rule open in another user's rule editor would be saved as the default
// again beside the new one: the holder is named once, nothing is saved and the dialog stays; once
// the editor is closed the same "Speichern" makes the chosen rule the only default.
TEST_F(EinrichtungTest, ADefaultRuleHeldInAnotherUsersEditorStaysTheDefaultAndItsHolderIsNamedOnce)
{
    // A second invoice rule, number 900, copied from the default one so that it has the same kind
    // of content. It starts with DEFAULT_RULE 0, so it can be chosen as the new default.
    demoAusfuehren(QStringLiteral(
        "insert into SUP_NUMERATION_RULES (ID, RULE_LABEL, ASSIGNED_TO, CONTACTID, USERID, DEFAULT_RULE, RULE_TYPE, TEMPLATEID, "
        "TEMPLATE, PART1, PART2, PART3, PART4, PART5, SEPERATOR1, SEPERATOR2, SEPERATOR3, SEPERATOR4) "
        "select 900, 'Rechnungen Filiale', ASSIGNED_TO, 0, 0, 0, RULE_TYPE, TEMPLATEID, TEMPLATE, PART1, PART2, PART3, PART4, "
        "PART5, SEPERATOR1, SEPERATOR2, SEPERATOR3, SEPERATOR4 from SUP_NUMERATION_RULES where ASSIGNED_TO = 8 and DEFAULT_RULE = -1"));
    angemeldetStarten();
    const QString standard = QStringLiteral("select ID from SUP_NUMERATION_RULES where ASSIGNED_TO = 8 and DEFAULT_RULE = -1");
    const int alt = wert(standard).toInt();
    ASSERT_GT(alt, 0);
    db::FbConnection zweite;
    zweite.attach(params());
    // A lock made over a connection of its own plays the other user's rule editor. The connection
    // and this object have to live until the lock is given back inside the step.
    TBenutzerDatensatzSperrung andere(&zweite);
    // The call asks and locks in one: 0 means the rule was free, and from here on it is held
    // through the second connection.
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, alt, QStringLiteral("SUP_NUMERATION_RULES"), false, false), 0);

    // Clicks the button that carries the action, as a user would, where the other tests trigger
    // the action directly. The return leaves at the first match, so the failure is reached only
    // when no button has the action.
    const auto klicken = [](Assistent *w, QAction *a) {
        for (QToolButton *b : w->findChildren<QToolButton *>())
            if (b->defaultAction() == a)
                return QTest::mouseClick(b, Qt::LeftButton);
        ADD_FAILURE() << a->text().toStdString();
    };
    QStringList gesagt;
    schritte.add([&](QDialog *d) {
        Assistent *w = assistent(d);
        gueltigAusfuellen(w);
        w->ActionAusfuehrlicheEinrichtungAktivieren->trigger();
        for (int i = 0; i < 12 && w->aktuelleSeite() != NummernkreiseVorgaenge; ++i)
            klicken(w, w->ActionWeiter);
        ASSERT_EQ(w->aktuelleSeite(), NummernkreiseVorgaenge);
        ferolt::ui::ImageComboBox *rechnungen = w->nummernkreisZeile(nkaRechnungen)->Feld;
        // Typed as the rule's name, as the user picks it from the closed list.
        rechnungen->setFocus();
        QTest::keyClicks(rechnungen, QStringLiteral("Rechnungen Filiale"));
        // If the typed text had picked another entry, the rest of the test would prove nothing
        // about rule 900.
        ASSERT_EQ(rechnungen->value().toInt(), 900);
        for (int i = 0; i < 12 && w->aktuelleSeite() != Zusammenfassung; ++i)
            klicken(w, w->ActionWeiter);
        ASSERT_EQ(w->aktuelleSeite(), Zusammenfassung);
        dialoge.clear();
        klicken(w, w->ActionSpeichern);
        // Collected between the two saves, so the count checked after the dialog covers the
        // refused save alone. Of each message the instruction and the first line of the text are
        // kept.
        for (const auto &r : dialoge.requests())
            gesagt << r.instruction + QLatin1Char('|') + r.text.section(QLatin1Char('\n'), 0, 0);
        // list() returns the marked rules together. If both rules were marked, the text would hold
        // two numbers with a comma and not the old one alone.
        EXPECT_EQ(wert(QStringLiteral("select list(ID) from SUP_NUMERATION_RULES where ASSIGNED_TO = 8 and DEFAULT_RULE = -1")),
                  QString::number(alt));
        EXPECT_EQ(einstellung(-8), QStringLiteral("0"));
        ASSERT_TRUE(w->isVisible());
        // The other user closes the editor.
        ASSERT_TRUE(andere.LoescheSperrDatensatz(alt, QStringLiteral("SUP_NUMERATION_RULES")));
        // The second attempt goes through the same open dialog without entering anything again, so
        // the entries must have survived the refused save.
        klicken(w, w->ActionSpeichern);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(EinrichtungsDialogAnzeigen(nullptr), 0);
    EXPECT_EQ(schritte.pending(), 0);
    ASSERT_EQ(gesagt.size(), 1) << gesagt.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(gesagt[0].startsWith(QStringLiteral("Dieser Datensatz wird derzeit von einem anderen Benutzer bearbeitet.|Benutzer: ")))
        << gesagt[0].toStdString();
    EXPECT_EQ(wert(QStringLiteral("select list(ID) from SUP_NUMERATION_RULES where ASSIGNED_TO = 8 and DEFAULT_RULE = -1")),
              QStringLiteral("900"));
    EXPECT_EQ(einstellung(-8), QStringLiteral("-1"));
}

// The rule chosen as the new default is itself open in another user's rule editor: "Speichern"
// names the holder once and says nothing more, nothing is saved and the dialog stays.
TEST_F(EinrichtungTest, AChosenRuleHeldInAnotherUsersEditorIsNamedOnceAndNotSaved)
{
    demoAusfuehren(QStringLiteral(
        "insert into SUP_NUMERATION_RULES (ID, RULE_LABEL, ASSIGNED_TO, CONTACTID, USERID, DEFAULT_RULE, RULE_TYPE, TEMPLATEID, "
        "TEMPLATE, PART1, PART2, PART3, PART4, PART5, SEPERATOR1, SEPERATOR2, SEPERATOR3, SEPERATOR4) "
        "select 900, 'Rechnungen Filiale', ASSIGNED_TO, 0, 0, 0, RULE_TYPE, TEMPLATEID, TEMPLATE, PART1, PART2, PART3, PART4, "
        "PART5, SEPERATOR1, SEPERATOR2, SEPERATOR3, SEPERATOR4 from SUP_NUMERATION_RULES where ASSIGNED_TO = 8 and DEFAULT_RULE = -1"));
    angemeldetStarten();
    // The rule marked as default before the save; it has to be the marked one after the refusal
    // too.
    const int alt = wert(QStringLiteral("select ID from SUP_NUMERATION_RULES where ASSIGNED_TO = 8 and DEFAULT_RULE = -1")).toInt();
    ASSERT_GT(alt, 0);
    db::FbConnection zweite;
    zweite.attach(params());
    TBenutzerDatensatzSperrung andere(&zweite);
    // This time the lock lies on rule 900, the one to be chosen, and the old default is free.
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 900, QStringLiteral("SUP_NUMERATION_RULES"), false, false), 0);

    const auto klicken = [](Assistent *w, QAction *a) {
        for (QToolButton *b : w->findChildren<QToolButton *>())
            if (b->defaultAction() == a)
                return QTest::mouseClick(b, Qt::LeftButton);
        ADD_FAILURE() << a->text().toStdString();
    };
    QStringList gesagt;
    schritte.add([&](QDialog *d) {
        Assistent *w = assistent(d);
        gueltigAusfuellen(w);
        w->ActionAusfuehrlicheEinrichtungAktivieren->trigger();
        for (int i = 0; i < 12 && w->aktuelleSeite() != NummernkreiseVorgaenge; ++i)
            klicken(w, w->ActionWeiter);
        ASSERT_EQ(w->aktuelleSeite(), NummernkreiseVorgaenge);
        ferolt::ui::ImageComboBox *rechnungen = w->nummernkreisZeile(nkaRechnungen)->Feld;
        rechnungen->setFocus();
        QTest::keyClicks(rechnungen, QStringLiteral("Rechnungen Filiale"));
        ASSERT_EQ(rechnungen->value().toInt(), 900);
        for (int i = 0; i < 12 && w->aktuelleSeite() != Zusammenfassung; ++i)
            klicken(w, w->ActionWeiter);
        ASSERT_EQ(w->aktuelleSeite(), Zusammenfassung);
        dialoge.clear();
        klicken(w, w->ActionSpeichern);
        for (const auto &r : dialoge.requests())
            gesagt << r.instruction + QLatin1Char('|') + r.text.section(QLatin1Char('\n'), 0, 0);
        // The old rule was free to lose its mark, yet it must keep it: taking it away without
        // marking 900 would leave invoices with no default.
        EXPECT_EQ(wert(QStringLiteral("select list(ID) from SUP_NUMERATION_RULES where ASSIGNED_TO = 8 and DEFAULT_RULE = -1")),
                  QString::number(alt));
        ASSERT_TRUE(w->isVisible());
        ASSERT_TRUE(andere.LoescheSperrDatensatz(900, QStringLiteral("SUP_NUMERATION_RULES")));
        // With the lock gone the same button saves, and 900 becomes the only marked rule.
        klicken(w, w->ActionSpeichern);
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(EinrichtungsDialogAnzeigen(nullptr), 0);
    EXPECT_EQ(schritte.pending(), 0);
    ASSERT_EQ(gesagt.size(), 1) << gesagt.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(gesagt[0].startsWith(QStringLiteral("Dieser Datensatz wird derzeit von einem anderen Benutzer bearbeitet.|Benutzer: ")))
        << gesagt[0].toStdString();
    EXPECT_EQ(wert(QStringLiteral("select list(ID) from SUP_NUMERATION_RULES where ASSIGNED_TO = 8 and DEFAULT_RULE = -1")),
              QStringLiteral("900"));
}

// A workstation that took a company from its server before its firm was entered lists it by its
// alias: that is proposed as no firm's name, and once the set-up names the firm the lists name it.
TEST_F(EinrichtungTest, ACompanyListedByItsAliasGetsTheFirmsNameOnlyFromTheSetUp)
{
    // The listed name is the same as the alias of the database, and that is how a company without
    // a name of its own looks.
    IniWertSchreiben(iniDatei(), QStringLiteral("Database 0"), QStringLiteral("DBName"), QStringLiteral("KOPUDB0"));
    mainWindowHooks().EinrichtungsDialogAnzeigen = [] { return int(EinrichtungsDialogAnzeigen(nullptr)); };
    // Queued before angemeldetStarten, because the set-up opens during that logon.
    schritte.add([](QDialog *d) {
        Assistent *w = assistent(d);
        EXPECT_EQ(w->cxTextEditFirmenAngabenName->text(), QString());
        gueltigAusfuellen(w);
        w->cxTextEditFirmenAngabenName->clear();
        QTest::keyClicks(w->cxTextEditFirmenAngabenName, QStringLiteral("Mueller Handel GmbH"));
        w->ActionSchnellEinrichtungAktivieren->trigger();
        weiterBis(w, Zusammenfassung);
        w->ActionSpeichern->trigger();
    });
    angemeldetStarten();
    // The firm's name has to arrive in the database, the INI file, the list in memory, the status
    // bar and the company menu, all without a new start.
    EXPECT_EQ(wert(QStringLiteral("select NAME1 from BAS_COMPANY")), QStringLiteral("Mueller Handel GmbH"));
    EXPECT_EQ(IniWertLesen(iniDatei(), QStringLiteral("Database 0"), QStringLiteral("DBName")), QStringLiteral("Mueller Handel GmbH"));
    EXPECT_EQ(Global()->glDatenbanken->dbHoleDatenbank(0)->dbDatenbankName, QStringLiteral("Mueller Handel GmbH"));
    EXPECT_EQ(fenster->RzStatusPaneAngemeldeteDatenbank->text(), QStringLiteral("Mandant 0: Mueller Handel GmbH [KOPUDB0]"));
    ASSERT_FALSE(fenster->MenuItemMandantenauswahl->actions().isEmpty());
    EXPECT_EQ(fenster->MenuItemMandantenauswahl->actions().first()->text(), QStringLiteral("Mandant 0 (Mueller Handel GmbH)"));
}

// Another workstation entered the firm: at the next logon here the list names it too, and a company
// named in the company management keeps its name.
TEST_F(EinrichtungTest, AtTheLogonACompanyListedByItsAliasTakesTheFirmEnteredElsewhere)
{
    // The set-up counts as done, so no dialog opens and any change of the listed name comes from
    // the logon itself.
    demoAusfuehren(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '-1' where ID = -8"));
    demoAusfuehren(QStringLiteral("insert into BAS_COMPANY (ID, NAME1, CITY) values (1, 'Schulz Werkzeuge', 'Hamburg')"));
    // Listed name and the name expected after the logon: the alias KOPUDB0 is replaced by the
    // firm's name, while "Lager Nord" was given by someone and stays.
    for (const auto &[eingetragen, erwartet] : {std::pair{"KOPUDB0", "Schulz Werkzeuge"}, std::pair{"Lager Nord", "Lager Nord"}}) {
        IniWertSchreiben(iniDatei(), QStringLiteral("Database 0"), QStringLiteral("DBName"), QLatin1String(eingetragen));
        angemeldetStarten();
        EXPECT_EQ(IniWertLesen(iniDatei(), QStringLiteral("Database 0"), QStringLiteral("DBName")), QLatin1String(erwartet));
        EXPECT_EQ(fenster->RzStatusPaneAngemeldeteDatenbank->text(), QStringLiteral("Mandant 0: %1 [KOPUDB0]").arg(QLatin1String(erwartet)));
        // The run is ended before the next pass writes the other name into the INI file and starts
        // again.
        fenster->close();
        fenster.reset();
    }
}

// Two workstations logged on to a new company both get its set-up; the second to save is told
// which firm the first one saved and overwrites nothing of it.
TEST_F(EinrichtungTest, ASetUpSavedMeanwhileAtAnotherWorkstationIsNamedAndKept)
{
    angemeldetStarten();
    // Taken after the logon, so that whatever the start itself writes is not mistaken for
    // something from the set-up.
    const QString iniVorher = iniInhalt();
    db::FbConnection andere;
    andere.attach(params());
    schritte.add([&](QDialog *d) {
        Assistent *w = assistent(d);
        gueltigAusfuellen(w);
        w->cxTextEditFirmenAngabenName->clear();
        QTest::keyClicks(w->cxTextEditFirmenAngabenName, QStringLiteral("Mueller Handel GmbH"));
        w->ActionSchnellEinrichtungAktivieren->trigger();
        weiterBis(w, Benutzer);
        QTest::keyClicks(w->cxTextEditKennwort, QStringLiteral("Neu 2027!"));
        QTest::keyClicks(w->cxTextEditKennwortBestaetigung, QStringLiteral("Neu 2027!"));
        weiterBis(w, Zusammenfassung);
        // Meanwhile the other workstation saves its set-up of the same company, the Administrator's
        // password with it.
        db::FbTransaction t(&andere);
        t.start();
        // The last statement keeps the password's value but writes the row, as a real set-up does.
        // "Ferolt" therefore stays valid and can be checked at the end.
        for (const char *sql : {"insert into BAS_COMPANY (ID, NAME1, CITY) values (1, 'Schulz Werkzeuge', 'Hamburg')",
                                "update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '-1' where ID = -8",
                                "update BAS_USERS set USERPASSWORD = USERPASSWORD where ID = -102"}) {
            db::FbQuery q(&andere, &t);
            q.sql() << QString::fromLatin1(sql);
            q.execute();
        }
        // Committed before "Speichern", so the dialog meets a finished set-up. Left open, the rows
        // would be held and the case would be that of a locked row.
        t.commit();
        dialoge.clear();
        w->ActionSpeichern->trigger();
        // Unlike after a held row, the dialog closes here, and its result is the 254 of a
        // cancelled one.
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(EinrichtungsDialogAnzeigen(nullptr), 254);
    ASSERT_EQ(dialoge.requests().size(), 1);
    EXPECT_EQ(dialoge.last().text, QStringLiteral("Die Einrichtung dieser Firma wurde inzwischen an einem anderen Arbeitsplatz "
                                                  "gespeichert (Firma \"Schulz Werkzeuge\"). Ihre Eingaben wurden nicht übernommen, "
                                                  "damit diese Einrichtung nicht überschrieben wird. Sie können die Einstellungen "
                                                  "jederzeit unter \"Einstellungen - Konfiguration\" ändern."));
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BAS_COMPANY")), QStringLiteral("1"));
    // The name entered here was "Mueller Handel GmbH"; finding the other firm shows that the later
    // save did not win.
    EXPECT_EQ(wert(QStringLiteral("select NAME1 from BAS_COMPANY")), QStringLiteral("Schulz Werkzeuge"));
    EXPECT_EQ(einstellung(-8), QStringLiteral("-1"));
    EXPECT_EQ(iniInhalt(), iniVorher);
    // The Administrator's password stays the one of the other workstation's set-up.
    EXPECT_TRUE(passwords::verify(QStringLiteral("Ferolt"),
                                  wert(QStringLiteral("select USERPASSWORD from BAS_USERS where ID = -102"))));
    andere.detach();
}

// Cancels twice with the dialog completely filled in, once for each answer to the question whether
// to show it again.
TEST_F(EinrichtungTest, CancelWritesNothingAndOnlyNoMarksTheSetUpDone)
{
    angemeldetStarten();
    const QString iniVorher = iniInhalt();
    const QString waehrungVorher = einstellung(503);
    // The answer and the value of setting -8 it leads to. "Ja" has to come first: it expects the
    // "0" the test starts with, which "Nein" then turns into -1.
    const std::pair<int, const char *> antworten[] = {{ferolt::ui::ButtonYes, "0"}, {ferolt::ui::ButtonNo, "-1"}};
    for (const auto &[antwort, erwartet] : antworten) {
        schritte.add([](QDialog *d) {
            Assistent *w = assistent(d);
            gueltigAusfuellen(w);
            w->ActionSchnellEinrichtungAktivieren->trigger();
            weiterBis(w, Zusammenfassung);
            w->ActionAbbrechen->trigger();
        });
        // Queued before the dialog is shown, because the question comes while the step is
        // cancelling it.
        dialoge.queue(antwort);
        EXPECT_EQ(EinrichtungsDialogAnzeigen(nullptr), 254);
        EXPECT_EQ(einstellung(-8), QLatin1String(erwartet));
        EXPECT_EQ(wert(QStringLiteral("select count(*) from BAS_COMPANY")), QStringLiteral("0"));
        EXPECT_EQ(einstellung(503), waehrungVorher);
        EXPECT_EQ(iniInhalt(), iniVorher);
    }
}

// Covers what follows from choosing a country, and the entry for a new currency that appears once
// a service for it is registered.
TEST_F(EinrichtungTest, TheCountryProposesPriceFormatAndCurrencyAndRegisteredDialogsAreOffered)
{
    // With a currency of code CHF in the table, Switzerland has something to propose; its ID 7 is
    // expected below.
    demoAusfuehren(QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCYNAME, CURRENCY_CODE, CURRENCY) values (7, 'Franken', 'CHF', 'Fr')"));
    int neueWaehrung = 0;
    // The service gets the dialog's transaction and returns the ID of the new currency, here 8. It
    // has to insert in that transaction and must not commit, or cancelling could not take the
    // currency back.
    einrichtungsDienste().WaehrungNeuAnlegen = [&](db::FbTransaction *t) {
        ++neueWaehrung;
        db::FbQuery q(t->connection(), t);
        q.sql() << QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCYNAME, CURRENCY_CODE, CURRENCY) values (8, 'Pfund', 'GBP', 'L')");
        q.execute();
        return 8;
    };
    angemeldetStarten();
    schritte.add([](QDialog *d) {
        Assistent *w = assistent(d);
        struct Fall { const char *land; const char *format; int waehrung; };
        // Switzerland comes first, so the step to Austria has to change both proposals back: the
        // format from before to behind the amount and the currency from 7 to 1.
        const Fall faelle[] = {{"CH", "Vor dem Betrag", 7}, {"AT", "Hinter dem Betrag", 1}, {"LU", "Hinter dem Betrag", 1}};
        for (const Fall &f : faelle) {
            w->cxImageComboBoxFirmenAngabenLand->setValue(QString::fromLatin1(f.land));
            EXPECT_EQ(w->cxImageComboBoxPreisformat->currentText(), QString::fromUtf8(f.format)) << f.land;
            EXPECT_EQ(w->cxImageComboBoxStandardWaehrung->value().toInt(), f.waehrung) << f.land;
        }
        // "<neue Währung anlegen...>" makes one in the dialog's transaction and chooses it.
        ASSERT_GE(w->cxImageComboBoxStandardWaehrung->items().indexOfValue(-1), 0);
        w->cxImageComboBoxStandardWaehrung->setValue(-1);
        EXPECT_EQ(w->cxImageComboBoxStandardWaehrung->value().toInt(), 8);
        EXPECT_EQ(w->ZuVerwendendeWaehrungsID, 8);
        // The separator brings the chosen one back.
        w->cxImageComboBoxStandardWaehrung->setValue(-2);
        EXPECT_EQ(w->cxImageComboBoxStandardWaehrung->value().toInt(), 8);
        w->ActionAbbrechen->trigger();
    });
    EXPECT_EQ(EinrichtungsDialogAnzeigen(nullptr), 254);
    // Called once: going to the separator and back to 8 must not make another currency.
    EXPECT_EQ(neueWaehrung, 1);
    // Cancelled: the new currency went with the rest.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_CURRENCIES where ID = 8")), QStringLiteral("0"));
}

// Marks both accounts as deleted in the open dialog and then cancels, which has to bring them
// back.
TEST_F(EinrichtungTest, TheFirmsBankAccountsAreListedAndDeletedOnlyWithTheSetUp)
{
    const QString spalten = QStringLiteral("insert into BAS_BANKINGACCOUNTS (ID, LABEL, ACCOUNT_TYPE, KIND, CONTACTID, "
                                           "DEFAULT_ACCOUNT, DELETED, STATE, BANKING_IBAN) values ");
    // The accounts differ in two marks: the first is the default and active, with -1 in both
    // columns, the second has 0 in both.
    demoAusfuehren(spalten + QStringLiteral("(901, 'Hausbank', 1, 1, 0, -1, 0, -1, 'DE89370400440532013000')"));
    demoAusfuehren(spalten + QStringLiteral("(902, 'Zweitkonto', 1, 1, 0, 0, 0, 0, 'DE02120300000000202051')"));
    angemeldetStarten();
    schritte.add([&](QDialog *d) {
        Assistent *w = assistent(d);
        ASSERT_EQ(w->cxGridBankverbindungen->rowCount(), 2);
        // The default account is ticked in the first column. Its row is the current one when the
        // dialog opens, so the details beside the grid are its own.
        EXPECT_EQ(w->cxGridBankverbindungen->item(0, 0)->checkState(), Qt::Checked);
        EXPECT_EQ(w->LabelIBAN->text(), QStringLiteral("DE89370400440532013000"));
        EXPECT_EQ(w->LabelStatus->text(), QStringLiteral("Aktiv"));
        // Moving to the second row has to refresh the details; that account has STATE 0.
        w->cxGridBankverbindungen->setCurrentCell(1, 1);
        EXPECT_EQ(w->LabelStatus->text(), QStringLiteral("Inaktiv"));
        w->cxGridBankverbindungen->selectAll();
        // The answer has to be queued before the action is triggered, as the question is asked
        // within it.
        dialoge.queue(ferolt::ui::ButtonYes);
        w->ActionBankverbindungLoeschen->trigger();
        EXPECT_TRUE(fragte(dialoge, QStringLiteral("Möchten Sie die ausgewählten Konten wirklich löschen?")));
        // The rows leave the grid at once, although the database keeps them until the set-up is
        // saved.
        EXPECT_EQ(w->cxGridBankverbindungen->rowCount(), 0);
        EXPECT_EQ(w->LabelStatus->text(), QStringLiteral("Inaktiv"));
        // With no account left there is nothing to delete, so the action is switched off.
        EXPECT_FALSE(w->ActionBankverbindungLoeschen->isEnabled());
        w->ActionAbbrechen->trigger();
    });
    EXPECT_EQ(EinrichtungsDialogAnzeigen(nullptr), 254);
    EXPECT_EQ(schritte.pending(), 0);
    // Only marked in the set-up's transaction, and that was rolled back.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BAS_BANKINGACCOUNTS where ID in (901, 902) and DELETED = 0")),
              QStringLiteral("2"));
}

// Several small rules of the dialog checked in one visit: the separators of the number ranges,
// their hints, the message about updates and the users of another company.
TEST_F(EinrichtungTest, NumberRangeFallBacksUpdateHintAndAnotherCompanysUsers)
{
    // Registered before the start, so the program knows the second company when it reads its list.
    mandantHinzufuegen(2, QStringLiteral("Firma Zwei"));
    angemeldetStarten();
    schritte.add([&](QDialog *d) {
        Assistent *w = assistent(d);
        // Separator after a chosen rule: customers get the chosen rule back, invoices the choose entry.
        for (TNummernKreisArt art : {nkaKunden, nkaRechnungen}) {
            Assistent::NummernkreisZeile &z = *w->nummernkreisZeile(art);
            // Ends up as the last entry with a number above 0. Which rule it is does not matter,
            // as long as it is a real one.
            QVariant regel;
            for (const ferolt::ui::PickItem &i : z.Feld->items().items())
                if (i.value.toInt() > 0)
                    regel = i.value;
            ASSERT_TRUE(regel.isValid());
            // Chosen by the user (the loaded default is no fall-back).
            z.Feld->setValue(0);
            // The value goes to 0 and then to the rule, so there is a real change even if the rule
            // was the one already shown.
            z.Feld->setValue(regel);
            EXPECT_TRUE(z.Beispiel->text().startsWith(QStringLiteral("(Bsp: "))) << int(art);
            EXPECT_NE(z.Beispiel->text(), QStringLiteral("(Bsp: kein Nummernkreis ausgewählt)"));
            z.Feld->setValue(-2);
            EXPECT_EQ(z.Feld->value(), art == nkaKunden ? regel : QVariant(0)) << int(art);
        }
        // The invoices stand at the choose entry after the separator, and the example beside the
        // field has to follow.
        EXPECT_EQ(w->nummernkreisZeile(nkaRechnungen)->Beispiel->text(), QStringLiteral("(Bsp: kein Nummernkreis ausgewählt)"));

        // The explanation of each number-range page and the hint of its fields, as the user reads them.
        const auto erklaerung = [w](int seite) {
            // Pages are found by their object name, "Seite" and the number. The explanation is the
            // second label lying directly on the page; labels deeper inside are left out. If page
            // or label is missing the text is empty and the comparison fails.
            QWidget *s = w->findChild<QWidget *>(QStringLiteral("Seite%1").arg(seite));
            const QList<QLabel *> l = s ? s->findChildren<QLabel *>(Qt::FindDirectChildrenOnly) : QList<QLabel *>{};
            return l.size() >= 2 ? l.at(1)->text() : QString();
        };
        EXPECT_EQ(erklaerung(NummernkreiseStammdaten),
                  QStringLiteral("Hier können Sie auswählen, welche Nummernkreise als Grundlage für die zu ermittelnden Nummern "
                                 "bei den Stammdaten dienen sollen."));
        EXPECT_EQ(erklaerung(NummernkreiseVorgaenge),
                  QStringLiteral("Hier können Sie auswählen, welche Nummernkreise als Grundlage für die zu ermittelnden Nummern "
                                 "bei den Vorgängen dienen sollen."));
        EXPECT_EQ(w->nummernkreisZeile(nkaKunden)->Feld->toolTip(),
                  QStringLiteral("Wählen Sie hier den Nummernkreis aus, der als Grundlage für alle Kunden dienen soll."));
        EXPECT_EQ(w->nummernkreisZeile(nkaAuftraege)->Feld->toolTip(),
                  QStringLiteral("Wählen Sie hier den Nummernkreis aus, der als Grundlage für alle Aufträge dienen soll."));

        // An installation without online services gets the hint once per dialog.
        w->cxRadioButtonOnlineUpdate[1]->setChecked(true);
        // A second choice follows directly, so that a hint shown for each choice would be counted
        // as 2.
        w->cxRadioButtonOnlineUpdate[3]->setChecked(true);
        int hinweise = 0;
        for (const auto &r : dialoge.requests())
            hinweise += r.text.contains(QStringLiteral("Sie haben sich gegen eine Nutzung der Onlinedienste entschieden.")) ? 1 : 0;
        EXPECT_EQ(hinweise, 1);
        // The number of days can be entered for the choice made last, hint or no hint.
        EXPECT_TRUE(w->cxSpinEditOnlineUpdateTage->isEnabled());

        // The users of another registered company are read from that company.
        w->cxRadioButtonStandardAnemldungAutomatisch->setChecked(true);
        const int zwei = eintragMit(w->cxComboBoxStandardDatenbank, QStringLiteral("Firma Zwei"));
        ASSERT_GE(zwei, 0);
        w->cxComboBoxStandardDatenbank->setCurrentIndex(zwei);
        // Finding the Administrator after the change of company shows that the list was filled
        // from company 2, whose database is not the one logged on to.
        EXPECT_GE(eintragMit(w->cxComboBoxStandardBenutzer, QStringLiteral("(Administrator)")), 0);
        w->ActionAbbrechen->trigger();
    });
    EXPECT_EQ(EinrichtungsDialogAnzeigen(nullptr), 254);
    EXPECT_EQ(schritte.pending(), 0);
}

// With a transaction handed in, the dialog saves into it and leaves its end to the caller; with
// nullptr, as in the other tests, the save is final when the dialog returns.
TEST_F(EinrichtungTest, InTheCallersTransactionTheSaveIsTheCallersToCommit)
{
    angemeldetStarten();
    // It belongs to the main connection, the one the dialog works on, and is already started when
    // it is handed over.
    db::FbTransaction aufrufer(&TFO_HauptdatenModulDM::instance()->IB_ConnectionMain);
    aufrufer.start();
    schritte.add([](QDialog *d) {
        Assistent *w = assistent(d);
        gueltigAusfuellen(w);
        w->ActionSchnellEinrichtungAktivieren->trigger();
        weiterBis(w, Zusammenfassung);
        w->ActionSpeichern->trigger();
    });
    // The result is 0, so the dialog counts itself as saved, yet the fresh attachment behind
    // einstellung still sees the old state until the commit.
    EXPECT_EQ(EinrichtungsDialogAnzeigen(&aufrufer), 0);
    EXPECT_EQ(einstellung(-8), QStringLiteral("0"));
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BAS_COMPANY")), QStringLiteral("0"));
    aufrufer.commit();
    EXPECT_EQ(einstellung(-8), QStringLiteral("-1"));
    EXPECT_EQ(wert(QStringLiteral("select NAME1 from BAS_COMPANY")), QStringLiteral("Muster GmbH"));
}

TEST(EinrichtungRechtsform, IsProposedFromTheNameCaseSensitively)
{
    // Name and proposed form. "GmbH & Co KG" is matched as it is written, so the dotted "Bau GmbH
    // & Co. KG" gives GmbH. "Holz AG & Co. KGaA" gives KGaA and neither AG nor KG. "UG" is
    // proposed with its longer official wording, and "e.V." gives nothing.
    const std::pair<const char *, const char *> faelle[] = {
        {"Bau GmbH & Co. KG", "GmbH"},     {"Bau GmbH & Co KG", "GmbH & Co KG"}, {"Technik Schulz", ""},
        {"Schulz eK", "eK"},               {"Neu UG", "UG (haftungsbeschränkt)"}, {"Holz AG & Co. KGaA", "KGaA"},
        {"Müller KG", "KG"},               {"Verein e.V.", ""},                    {"Acme Ltd.", "Ltd."},
    };
    for (const auto &[name, form] : faelle)
        EXPECT_EQ(Assistent::RechtsformVorschlagen(QString::fromUtf8(name)), QString::fromUtf8(form)) << name;
}

// A legal form never chosen is none: the summary and the stored firm name the firm alone, not with
// the list's initial "(bitte auswählen)", which every letterhead would print after the name.
TEST_F(EinrichtungTest, ALegalFormNeverChosenIsStoredAsNone)
{
    angemeldetStarten();
    QString mitForm, ohneForm;
    schritte.add([&](QDialog *d) {
        Assistent *w = assistent(d);
        gueltigAusfuellen(w);
        // gueltigAusfuellen entered "Muster GmbH", from which a legal form was proposed;
        // "Probefirma" contains none.
        w->cxTextEditFirmenAngabenName->clear();
        w->cxTextEditFirmenAngabenName->setFocus();
        QTest::keyClicks(w->cxTextEditFirmenAngabenName, QStringLiteral("Probefirma"));
        // The list's first real entry, then back to its first entry, as a person leaves it unchosen.
        QComboBox *form = w->cxComboBoxFirmenAngabenRechtsform;
        form->setFocus();
        // Home goes to the list's first entry and Down to the one after it, so the test does not
        // depend on what was chosen before.
        QTest::keyClick(form, Qt::Key_Home);
        QTest::keyClick(form, Qt::Key_Down);
        EXPECT_EQ(form->currentText(), QStringLiteral("AG"));
        w->ActionSchnellEinrichtungAktivieren->trigger();
        weiterBis(w, Zusammenfassung);
        // This summary still names the form. The second one is taken in the same dialog after the
        // choice was undone, so it also shows that the text is built anew.
        mitForm = w->cxMemoZusammenfassung->toPlainText();
        for (int i = 0; i < 12 && w->aktuelleSeite() != Firmenanschrift; ++i)
            w->ActionZurueck->trigger();
        ASSERT_EQ(w->aktuelleSeite(), Firmenanschrift);
        form->setFocus();
        QTest::keyClick(form, Qt::Key_Home);
        EXPECT_EQ(form->currentText(), QStringLiteral("(bitte auswählen)"));
        weiterBis(w, Zusammenfassung);
        ohneForm = w->cxMemoZusammenfassung->toPlainText();
        w->ActionSpeichern->trigger();
    });
    EXPECT_EQ(EinrichtungsDialogAnzeigen(nullptr), 0);
    EXPECT_EQ(schritte.pending(), 0);
    EXPECT_TRUE(mitForm.startsWith(QStringLiteral("Probefirma AG\n"))) << mitForm.toStdString();
    EXPECT_TRUE(ohneForm.startsWith(QStringLiteral("Probefirma\n"))) << ohneForm.toStdString();
    // coalesce makes a null visible and the brackets frame the value. The expected "[Probefirma|]"
    // means an empty text is stored, not null and not the list's first entry.
    EXPECT_EQ(wert(QStringLiteral("select '[' || NAME1 || '|' || coalesce(LEGAL_FORM, '<null>') || ']' from BAS_COMPANY")),
              QStringLiteral("[Probefirma|]"));
}

// Names that already end in their legal form must not get it a second time, as in "Weber
// Haustechnik GmbH GmbH". The last case is a name that consists of the form alone.
TEST_F(EinrichtungTest, TheSummaryNamesALegalFormTheNameEndsWithOnce)
{
    angemeldetStarten();
    // Typed name -> the summary's first line; the legal form is the one proposed from the name.
    const std::pair<const char *, const char *> faelle[] = {
        {"Weber Haustechnik GmbH", "Weber Haustechnik GmbH"},
        {"Bau GmbH & Co KG", "Bau GmbH & Co KG"},
        {"GmbH", "GmbH"},
    };
    QStringList ersteZeilen;
    schritte.add([&](QDialog *d) {
        Assistent *w = assistent(d);
        gueltigAusfuellen(w);
        w->ActionSchnellEinrichtungAktivieren->trigger();
        for (const auto &[name, erwartet] : faelle) {
            // Every name is entered on the first page; the first pass is there already, later ones
            // come back from the summary.
            for (int i = 0; i < 12 && w->aktuelleSeite() != Firmenanschrift; ++i)
                w->ActionZurueck->trigger();
            // Leaving the loop instead of asserting lets the step reach the cancel below, so the
            // modal dialog still closes. The missing line then shows in the count after it.
            if (w->aktuelleSeite() != Firmenanschrift)
                break;
            w->cxTextEditFirmenAngabenName->setFocus();
            // The old name is selected and deleted by keyboard and the new one typed, so the legal
            // form is proposed from typed text as it is for a user.
            w->cxTextEditFirmenAngabenName->selectAll();
            QTest::keyClick(w->cxTextEditFirmenAngabenName, Qt::Key_Delete);
            QTest::keyClicks(w->cxTextEditFirmenAngabenName, QString::fromUtf8(name));
            weiterBis(w, Zusammenfassung);
            // The summary begins with the firm's name and its legal form; the address and the rest
            // follow on later lines and are cut off here.
            ersteZeilen << w->cxMemoZusammenfassung->toPlainText().section(QLatin1Char('\n'), 0, 0);
        }
        w->ActionAbbrechen->trigger();
    });
    // Answers the question that comes with cancelling. It is queued before the dialog opens, since
    // the test gets control back only after it has closed.
    dialoge.queue(ferolt::ui::ButtonYes);
    EXPECT_EQ(EinrichtungsDialogAnzeigen(nullptr), 254);
    ASSERT_EQ(ersteZeilen.size(), int(std::size(faelle)));
    for (size_t i = 0; i < std::size(faelle); ++i)
        EXPECT_EQ(ersteZeilen[int(i)].toStdString(), faelle[i].second) << faelle[i].first;
}

// The dunning page's fees and rates typed as a person types them, in German and English notation,
// are the values stored; a plain German reading took "2.50" for 250.
TEST_F(EinrichtungTest, TheDunningFeesAndRatesTakeTypedNumbersInEitherNotation)
{
    angemeldetStarten();
    schritte.add([&](QDialog *d) {
        Assistent *w = assistent(d);
        gueltigAusfuellen(w);
        w->ActionAusfuehrlicheEinrichtungAktivieren->trigger();
        weiterBis(w, Mahnwesen);
        // The click goes 5 pixels from the left edge at half height, where the box itself is. It
        // toggles, so the two levels must be off before it; for the interest below the state is
        // asked first.
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(w->cxCheckBoxMahnstufeAktiv[size_t(i)], Qt::LeftButton, {},
                              QPoint(5, w->cxCheckBoxMahnstufeAktiv[size_t(i)]->height() / 2));
        if (!w->cxCheckBoxVerzugszinsenAktiv->isChecked())
            QTest::mouseClick(w->cxCheckBoxVerzugszinsenAktiv, Qt::LeftButton, {},
                              QPoint(5, w->cxCheckBoxVerzugszinsenAktiv->height() / 2));
        const auto tippen = [](QDoubleSpinBox *feld, const char *text) { zahlTippen(feld, QString::fromLatin1(text)); };
        // The point is a decimal sign in "2.50" and a group sign in "1.234,5", where the comma
        // follows it. The values have to become 2.5 and 1234.5.
        tippen(w->cxCurrencyEditMahnstufeGebuehr[0], "2.50");
        tippen(w->cxCurrencyEditMahnstufeGebuehr[1], "1.234,5");
        tippen(w->cxCurrencyEditZinssatzPrivat, "4.25");
        // Three decimal places are typed into a field with two: 8,749 is rounded to 8,75, and the
        // rounded value is the one stored.
        tippen(w->cxCurrencyEditZinssatzFirma, "8,749");
        // Shown as ",0.00": German, grouped, to the cent.
        EXPECT_EQ(w->cxCurrencyEditMahnstufeGebuehr[0]->text(), QStringLiteral("2,50"));
        EXPECT_EQ(w->cxCurrencyEditMahnstufeGebuehr[1]->text(), QStringLiteral("1.234,50"));
        EXPECT_EQ(w->cxCurrencyEditZinssatzFirma->text(), QStringLiteral("8,75"));
        weiterBis(w, Zusammenfassung);
        w->ActionSpeichern->trigger();
    });
    EXPECT_EQ(EinrichtungsDialogAnzeigen(nullptr), 0);
    EXPECT_EQ(schritte.pending(), 0);
    EXPECT_EQ(einstellung(9), QStringLiteral("-1"));
    EXPECT_EQ(einstellung(10), QStringLiteral("-1"));
    // Settings 5 and 6 hold the fees of the first two levels, 18 and 19 the rates for private
    // customers and firms. They are compared as numbers, so the form in which the text is stored
    // does not matter.
    EXPECT_DOUBLE_EQ(einstellung(5).toDouble(), 2.5) << einstellung(5).toStdString();
    EXPECT_DOUBLE_EQ(einstellung(6).toDouble(), 1234.5) << einstellung(6).toStdString();
    EXPECT_DOUBLE_EQ(einstellung(18).toDouble(), 4.25) << einstellung(18).toStdString();
    EXPECT_DOUBLE_EQ(einstellung(19).toDouble(), 8.75) << einstellung(19).toStdString();
}
