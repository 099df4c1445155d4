/*
 * Drives the main window the way a user does (logon, navigation, menu commands, company switch,
 * logoff, closing) and judges it by its widgets, the global objects, the INI file and the recorded
 * dialogs. Each test first prepares what the start reads, such as INI values or database rows,
 * then calls starten(), usually anmelden(), and then triggers actions. Windows that commands would
 * open are replaced by functions in mainWindowHooks(), which count or note their calls. Answers to
 * questions are queued in dialoge before the step that asks, and the requests made are read from
 * it afterwards. Two tests put in a slow rate source, to show that switch and logoff wait for a
 * running background task.
 */
#include "MainWindowFixture.h"
#include "ModalSteps.h"
#include "OwnTransactionRead.h"
#include "TestScreen.h"

#include "00_Hauptprogramm/02_Hauptfenster/MainWindowHooks.h"
#include "00_Hauptprogramm/02_Hauptfenster/NavigationBar.h"
#include "00_Hauptprogramm/02_Hauptfenster/WorkAreas.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_BenutzerNeuBearbeiten01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_HauptFenster01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFR_BenutzerAnmeldung01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/DatabaseAccounts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_EventRegistrierung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_KalenderErinnerungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_ThreadAufgaben.h"

#include "platform/db/FbQuery.h"
#include "platform/ui/PickListWidgets.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QApplication>
#include <QScreen>
#include <QTextEdit>
#include <QTest>
#include <QThread>
#include <atomic>

using ferolt::ui::ButtonNo;

// The window is judged maximised on a screen larger than its designed size.
const testsupport::TestScreen bildschirm{1600, 1000};

namespace {

// Reads the caption from the child label of the current page. With no page, or a page without that
// label, the result is an empty string, so the caller's comparison fails instead of the test
// crashing.
QString seitenTitel(TFO_HauptFenster01 &f)
{
    QWidget *seite = f.AktuelleSeite();
    auto *titel = seite ? seite->findChild<QLabel *>(QStringLiteral("LeereSeiteTitel")) : nullptr;
    return titel ? titel->text() : QString();
}

// Searches all requests recorded so far, not just the last one, and a part of the text is enough.
// A test that has already produced similar messages therefore clears dialoge first, or an old
// request would satisfy the check.
bool fragteNach(const ferolt::ui::ScriptedResponder &d, const QString &teil)
{
    for (const auto &r : d.requests())
        if (r.text.contains(teil))
            return true;
    return false;
}

} // namespace

// The failed attempts come before the successful one on the same window: a refused logon has to
// leave the logon area usable for the next try.
TEST_F(MainWindowTest, StartShowsTheLogonAreaAndTheAdministratorLogsOnWithTheInitialPassword)
{
    starten();
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);
    TFR_BenutzerAnmeldung01 *frame = BenutzerAnmeldungFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->cxImageComboBoxMandanten->currentText(), QStringLiteral("Demodaten"));
    EXPECT_FALSE(fenster->RzPanelNavigation->isVisible());
    // The company of the last logon is logged on already, to list its users.
    EXPECT_GT(frame->AdvSmoothListBoxBenutzerListe->count(), 0);

    // The delivery password is named for the Administrator, whether he still has it or his own.
    TBenutzer *admin = nullptr;
    // The list owns its users and admin is a borrowed pointer into it, valid as long as the list
    // keeps this entry. The user is found by the ID, not by the name.
    for (const auto &b : Global()->glBenutzerListe->blBenutzerListe)
        if (b->bnID == BenutzerIDAdministrator)
            admin = b.get();
    ASSERT_NE(admin, nullptr);
    // Kept so that the real verifier can be put back after the loop; the logon with "Ferolt"
    // further down depends on it.
    const QString gespeichert = admin->bnKennwort;
    // Here the delivery password is the INI's "Start 1"; the Administrator has "Ferolt".
    const QString auslieferung = passwords::makeVerifier(DatabaseAccounts::fromIni(iniDatei()).initialAdministratorPassword);
    // First pass: the user still has the delivery password. Second pass: he has his own again. The
    // hint has to show in both.
    for (const bool eigenes : {false, true}) {
        admin->bnKennwort = eigenes ? gespeichert : auslieferung;
        frame->cxPopupEditBenutzerName->setText(QStringLiteral("Administrator"));
        // Setting a line edit's text from code does not report the end of an edit, so the signal
        // is emitted by hand to make the frame react to the name.
        emit frame->cxPopupEditBenutzerName->editingFinished();
        // isHidden() looks at the label's own state, independent of whether its parents are on the
        // screen.
        EXPECT_FALSE(frame->cxLabelStandardKennwort->isHidden()) << eigenes;
    }
    admin->bnKennwort = gespeichert;

    EXPECT_FALSE(anmelden(QStringLiteral("Administrator"), QStringLiteral("falsch")));
    EXPECT_EQ(dialoge.last().caption, QStringLiteral("Anmeldung fehlgeschlagen..."));
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);
    // The password counts as typed: a trailing blank makes it another one.
    frame->cxPopupEditBenutzerName->setText(QStringLiteral("Administrator"));
    // Key clicks add to what a field holds, so the field is emptied before the password is typed.
    frame->cxTextEditKennwort->clear();
    QTest::keyClicks(frame->cxTextEditKennwort, QStringLiteral("Ferolt "));
    QTest::keyClick(frame->cxTextEditKennwort, Qt::Key_Return);
    EXPECT_EQ(dialoge.last().caption, QStringLiteral("Anmeldung fehlgeschlagen..."));
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);

    // The name is typed in lower case and still finds the user; the label and the INI entry
    // checked below carry the stored spelling "Administrator".
    ASSERT_TRUE(anmelden(QStringLiteral("administrator"), QStringLiteral("Ferolt")));
    EXPECT_EQ(fenster->RzStatusPaneAngemeldeteDatenbank->text(), QStringLiteral("Mandant 0: Demodaten [KOPUDB0]"));
    EXPECT_EQ(fenster->RzLabelBenutzerName->text(), QStringLiteral("Administrator"));
    EXPECT_NE(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);
    // isVisibleTo() asks whether the panel would show if the window did, so the answer concerns
    // the panel and not the state of the window.
    EXPECT_TRUE(fenster->RzPanelNavigation->isVisibleTo(fenster.get()));
    // The name is kept in the INI file as well as in the window, which makes it available to a
    // later start.
    EXPECT_EQ(IniWertLesen(iniDatei(), QStringLiteral("LastLogonSettings"), QStringLiteral("Username")),
              QStringLiteral("Administrator"));
}

// A second logon as Administrator: the logon area after his logoff names him and the delivery
// password again, though he has his own by now. Before, the hint was gone after the first logon.
TEST_F(MainWindowTest, TheDeliveryPasswordIsNamedAgainForTheAdministratorAfterHisLogoff)
{
    starten();
    TFR_BenutzerAnmeldung01 *frame = BenutzerAnmeldungFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    fenster->Aktion(QStringLiteral("ActionBenutzerAbmeldung"))->trigger();
    ASSERT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);
    // The frame is asked for again instead of using the pointer from before the logon: outside the
    // logon area there may be no such frame, as the automatic logon test shows with its null
    // result.
    frame = BenutzerAnmeldungFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->cxPopupEditBenutzerName->text(), QStringLiteral("Administrator"));
    EXPECT_FALSE(frame->cxLabelStandardKennwort->isHidden());
    EXPECT_EQ(frame->cxLabelStandardKennwort->text(),
              QStringLiteral("(Das Standardkennwort bei Auslieferung lautet: ") +
                  DatabaseAccounts::fromIni(iniDatei()).initialAdministratorPassword + QLatin1Char(')'));
    // Another user's name hides it.
    frame->cxPopupEditBenutzerName->setFocus();
    // Ctrl+A selects the name already offered, so that "Lager" replaces it. Without it the keys
    // would be added to "Administrator".
    QTest::keyClick(frame->cxPopupEditBenutzerName, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(frame->cxPopupEditBenutzerName, QStringLiteral("Lager"));
    frame->cxTextEditKennwort->setFocus();
    // With the signal emitted here, the result does not hang on whether the focus change has
    // already reported the end of the edit.
    emit frame->cxPopupEditBenutzerName->editingFinished();
    EXPECT_TRUE(frame->cxLabelStandardKennwort->isHidden());
}

TEST_F(MainWindowTest, TheInitialAdministratorPasswordMustBeReplacedBeforeTheMainWindowOpens)
{
    // Written before starten(), so that the start and both logons below find the changed setting.
    IniWertSchreiben(iniDatei(), QStringLiteral("System Configuration"), QStringLiteral("AdministratorStartKennwort"), QString());
    int gefragt = 0;
    QString neu;
    // Takes the place of the window for changing one's own password. While neu is empty it behaves
    // like a cancelled window and changes nothing; once neu is filled it gives the user a new
    // verifier. It refers to the test's locals, so the test steers it between the two logons.
    mainWindowHooks().EigenesKennwortAendern = [&](int id) {
        EXPECT_EQ(id, BenutzerIDAdministrator);
        ++gefragt;
        // Changes the user object in memory; the hook itself writes nothing to the database.
        if (!neu.isEmpty())
            Global()->glBenutzer->bnKennwort = passwords::makeVerifier(neu);
    };
    starten();
    // Cancelled: the initial password does not stay in use.
    dialoge.clear();
    // The password is right and the logon is refused all the same, because the hook left the
    // verifier as it was.
    EXPECT_FALSE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    // One call of the hook shows that the logon got past the password check and failed at the
    // demand for a new one.
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);
    EXPECT_FALSE(fenster->RzPanelNavigation->isVisibleTo(fenster.get()));
    EXPECT_TRUE(fragteNach(dialoge, QStringLiteral("Bitte vergeben Sie jetzt ein eigenes Kennwort.")));
    EXPECT_TRUE(fragteNach(dialoge, QStringLiteral("Ohne ein eigenes Kennwort ist die Anmeldung als Administrator nicht möglich.")));

    // From here the hook stores a new password, so the same logon as before now succeeds. The old
    // password can be typed once more because the cancelled attempt changed nothing.
    neu = QStringLiteral("Eigenes 1");
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    EXPECT_EQ(gefragt, 2);
    EXPECT_NE(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);
    EXPECT_TRUE(fenster->RzPanelNavigation->isVisibleTo(fenster.get()));
}

TEST_F(MainWindowTest, EveryWorkAreaIsReachedAndShowsItsCaption)
{
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    // The loop takes its areas from the program's own table, so an area added there is tested
    // without a change here. Its title, group, position and action must then agree with what the
    // window shows.
    for (const Arbeitsbereich &b : Arbeitsbereiche()) {
        // The logon area stands for having no user logged on; the logoff tests cover the way back
        // to it.
        if (b.Index == iabBenutzerAnmeldung)
            continue;
        // The second argument is the status filter for the page; -1 asks for none.
        fenster->AnsichtsbereichWechseln(b.Index, -1, false, 0, 0);
        EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, b.Index);
        EXPECT_EQ(seitenTitel(*fenster), b.Titel) << b.Index;
        // A negative group marks an area that has no link in the navigation bar, so there is
        // nothing to compare for it.
        if (b.Gruppe >= 0) {
            EXPECT_EQ(fenster->dxNavBarHauptNavigation->activeGroupIndex(), b.Gruppe) << b.Index;
            // A link without its page's action is disabled and cannot be selected.
            QAction *a = *b.Aktion ? fenster->Aktion(QLatin1String(b.Aktion)) : nullptr;
            // The expected selection is the link's position if its action exists and is enabled,
            // otherwise -1. An area at position 2 with a disabled action, for example, must leave
            // its group without a selected link.
            EXPECT_EQ(fenster->dxNavBarHauptNavigation->selectedLink(b.Gruppe), a && a->isEnabled() ? b.Position : -1) << b.Index;
        }
    }
    // Exactly one page at a time in the content panel.
    EXPECT_EQ(fenster->PanelContainer->findChildren<QWidget *>(QStringLiteral("LeereSeite"), Qt::FindDirectChildrenOnly).size(), 1);
}

// A link or entry without its window is disabled and looks it; a hidden action hides its link.
TEST_F(MainWindowTest, LinksAndEntriesWithoutTheirWindowAreDisabled)
{
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    TNavigationBar *nav = fenster->dxNavBarHauptNavigation;
    const auto link = [](int bereich) { return ArbeitsbereichZuIndex(bereich); };
    // The cases cover three states: usable, shown but disabled, and hidden. A hidden link counts
    // as disabled too.
    const struct
    {
        int bereich;
        bool sichtbar, aktiv;
    } faelle[] = {{iabKunden, true, true},
                  {iabInteressenten, true, false},
                  {iabAllgemeineKontakte, true, false},
                  {iabAuswertungenAuftragseingang, false, false}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.bereich);
        const Arbeitsbereich *b = link(f.bereich);
        // Asserted because the next lines read group and position through the pointer.
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(nav->isLinkVisible(b->Gruppe, b->Position), f.sichtbar);
        EXPECT_EQ(nav->isLinkEnabled(b->Gruppe, b->Position), f.aktiv);
    }
    // Entries of windows not built: disabled until their hook is there.
    for (const char *name : {"ActionKonfigurationAnzeigen", "ActionBackupAusfuehren", "ActionFavoritenBearbeitungAnzeigen"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(fenster->Aktion(QLatin1String(name))->isEnabled());
    }
    // The label leads to the same window as the action but does not take over an action's state by
    // itself, so it is checked separately, here and after the hook is set.
    EXPECT_FALSE(fenster->findChild<QLabel *>(QStringLiteral("RzURLLabelFavoritenBearbeiten"))->isEnabled());
    // Greyed, they say why; a greyed link too, a usable one says nothing.
    EXPECT_EQ(fenster->Aktion(QStringLiteral("ActionBackupAusfuehren"))->toolTip(),
              QStringLiteral("Diese Funktion ist in dieser Programmversion nicht enthalten."));
    for (const auto &f : faelle) {
        const Arbeitsbereich *b = link(f.bereich);
        // An enabled link must have an empty tool tip and a disabled one a text, which is why the
        // two flags have to be equal. This holds for the hidden link as well.
        EXPECT_EQ(nav->linkToolTip(b->Gruppe, b->Position).isEmpty(), f.aktiv) << f.bereich;
    }
    mainWindowHooks().FavoritenNeuBearbeiten = [] { return 0; };
    // Setting a hook does not change an entry that is already greyed. This call works the states
    // out again, so it has to come after the hook.
    fenster->AktionenOhneFensterSperren();
    EXPECT_TRUE(fenster->Aktion(QStringLiteral("ActionFavoritenBearbeitungAnzeigen"))->isEnabled());
    EXPECT_TRUE(fenster->findChild<QLabel *>(QStringLiteral("RzURLLabelFavoritenBearbeiten"))->isEnabled());
    // The hooks are reached through a function and do not belong to the window, so the test
    // empties the one it has set.
    mainWindowHooks().FavoritenNeuBearbeiten = {};
}

TEST_F(MainWindowTest, NavigationRefusesAnAreaWithoutTheRight)
{
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    // Opens a permitted area first. The refused switch below then has a known place to stay, and
    // iabProdukte tells a refusal from a switch.
    fenster->Aktion(QStringLiteral("ActionProdukteAnzeigen"))->trigger();
    ASSERT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabProdukte);
    EXPECT_EQ(seitenTitel(*fenster), QStringLiteral("Produkte"));

    // Takes the right from the logged-on user in memory. It has to work without a new logon,
    // because the right is looked at when the switch is asked for.
    Global()->glBenutzer->bnRechte->xAnsprechpartner_Anzeigen.RechtErteilt = false;
    // With the record emptied, the count of one below means the refusal alone.
    dialoge.clear();
    fenster->Aktion(QStringLiteral("ActionAnsprechpartnerAnzeigen"))->trigger();
    ASSERT_EQ(dialoge.requests().size(), 1);
    EXPECT_EQ(dialoge.last().caption, QStringLiteral("Fehlende Rechte..."));
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabProdukte);

    // The hidden "Auftragseingang" is not reachable from the navigation bar.
    EXPECT_FALSE(fenster->Aktion(QStringLiteral("ActionAuftragseingang"))->isEnabled());
    // Reports the click directly, past the disabled state of the link. The area must still stay at
    // Produkte, so greying the link is not the only barrier.
    fenster->dxNavBarHauptNavigation->linkClicked(ngAuswertungen, 3);
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabProdukte);
}

TEST_F(MainWindowTest, LogoffReturnsToTheLogonAreaAndTheLastAreaComesBack)
{
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    // Leaves an area behind that the second logon can be measured by.
    fenster->Aktion(QStringLiteral("ActionRechnungenAnzeigen"))->trigger();
    ASSERT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabRechnungen);

    fenster->Aktion(QStringLiteral("ActionBenutzerAbmeldung"))->trigger();
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);
    EXPECT_EQ(fenster->RzLabelBenutzerName->text(), QStringLiteral("nicht angemeldet"));
    EXPECT_EQ(fenster->RzLabelBenutzerGruppe->text(), QStringLiteral("(keine Angabe)"));
    // The database events stop although the connection stays open: logging off ends the user's
    // session, not the connection to the company.
    EXPECT_FALSE(Global()->glEventRegistrierung->Aktiv());
    // The company stays connected; the name of the last user is offered.
    EXPECT_TRUE(Global()->glDatenbanken->dbAktiveDatenbank->IstVerbunden());
    EXPECT_EQ(BenutzerAnmeldungFrame()->cxPopupEditBenutzerName->text(), QStringLiteral("Administrator"));

    // The same window logs on again without a new start, and the area open before the logoff is
    // shown, not a start area.
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabRechnungen);
}

TEST_F(MainWindowTest, OlderDatabaseIsOfferedForUpdateAtTheFirstIdleMomentAndNoEndsTheProgram)
{
    demoAusfuehren(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '2.0.0.0' where ID = -10"));
    automatischeAnmeldung();
    // Queued before the start, because the question comes up inside leerlauf() and must find its
    // answer there.
    dialoge.queue(ButtonNo);
    starten();
    // The start merely notes that an update is due and leaves the navigation hidden; the question
    // itself waits for leerlauf(). The empty record checked before that call is what proves the
    // order.
    EXPECT_TRUE(fenster->UpdateErforderlich);
    EXPECT_FALSE(fenster->RzPanelNavigation->isVisible());
    EXPECT_TRUE(dialoge.requests().isEmpty()) << "asked before the window was idle";
    leerlauf();
    EXPECT_TRUE(fragteNach(dialoge, QStringLiteral("Die Datenbank muss von Version 2.0.0.0 auf Version 3.0.2.8 aktualisiert werden.")));
    // After an automatic logon there is no logon area to go back to, so "No" closes the window.
    // The next test shows the other case.
    EXPECT_FALSE(fenster->isVisible());
}

TEST_F(MainWindowTest, OlderDatabaseDeclinedFromTheLogonAreaKeepsTheLogonArea)
{
    demoAusfuehren(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '2.0.0.0' where ID = -10"));
    starten();
    // The question belongs to the logon here, so its answer is queued after the start and before
    // anmelden().
    dialoge.queue(ButtonNo);
    EXPECT_FALSE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    EXPECT_TRUE(fragteNach(dialoge, QStringLiteral("Soll das Update der Datenbank jetzt durchgeführt werden?")));
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);
    // The same "No" as in the test above, but the user came from the logon area and is returned to
    // it with the window still open.
    EXPECT_TRUE(fenster->isVisible());
    // The fields and the F10 shortcut are kept.
    EXPECT_EQ(BenutzerAnmeldungFrame()->cxTextEditKennwort->text(), QStringLiteral("Ferolt"));
    EXPECT_FALSE(BenutzerAnmeldungFrame()->ActionAnmelden->shortcut().isEmpty());
}

TEST_F(MainWindowTest, NewerDatabaseRefusesTheLogon)
{
    demoAusfuehren(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '9.0.0.0' where ID = -10"));
    starten();
    EXPECT_FALSE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    EXPECT_TRUE(fragteNach(dialoge, QStringLiteral("Daher ist keine Anmeldung an dieser Datenbank möglich.")));
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);
}

TEST_F(MainWindowTest, NewerDatabaseAtAutomaticLogonLogsOff)
{
    demoAusfuehren(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '9.0.0.0' where ID = -10"));
    automatischeAnmeldung();
    starten();
    EXPECT_TRUE(fragteNach(dialoge, QStringLiteral("ist höher als die aktuelle Programmversion.")));
    // The automatic logon has no logon area on display, so the refusal has to bring it up;
    // otherwise the user would be left without a way to log on.
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);
}

TEST_F(MainWindowTest, MissingFirstRunSettingOffersTheSetUpOncePerProcess)
{
    // The missing row is what makes the program offer the set-up.
    demoAusfuehren(QStringLiteral("delete from SYS_SETTINGS_GLOBAL where ID = -8"));
    int angeboten = 0;
    // Counts the call and returns 2, the value used for a cancelled window in the user
    // administration check below. The hook does not write the missing row, so the reason for the
    // offer still exists at the second logon.
    mainWindowHooks().EinrichtungsDialogAnzeigen = [&] { return ++angeboten, 2; };
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    leerlauf();
    EXPECT_EQ(angeboten, 1);
    fenster->Aktion(QStringLiteral("ActionBenutzerAbmeldung"))->trigger();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    // Idle time is given after the second logon too. Without it an offer that was still waiting
    // would go unnoticed and the count of 1 would prove little.
    leerlauf();
    EXPECT_EQ(angeboten, 1);
}

TEST_F(MainWindowTest, AutomaticLogonShowsTheStartAreaWithoutTheLogonArea)
{
    automatischeAnmeldung();
    starten();
    EXPECT_NE(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);
    // No logon frame is there at all, so callers of BenutzerAnmeldungFrame() have to expect null.
    EXPECT_EQ(BenutzerAnmeldungFrame(), nullptr);
    EXPECT_EQ(fenster->RzStatusPaneAngemeldeteDatenbank->text(), QStringLiteral("Mandant 0: Demodaten [KOPUDB0]"));
}

TEST_F(MainWindowTest, CompanyMenuListsTheSlotsAndSwitchesTheCompany)
{
    mandantHinzufuegen(3, QStringLiteral("Firma Drei"));
    mandantHinzufuegen(7, QStringLiteral("Kaputt"));
    // Cuts the file of slot 7 down to 100 bytes. It still exists and the company is still listed,
    // but it can no longer be opened as a database.
    QFile::resize(ordner.path() + QStringLiteral("/Database/KOPUDB7.fdb"), 100);
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    // Shortens the pause between connection attempts to 10 ms, so that the switch bound to fail
    // below does not hold up the test.
    Global()->glDatenbanken->dbWiederholungsPauseMs = 10;
    // The entries follow the slots in use, without gaps: slots 0, 3 and 7 become entries 0, 1 and
    // 2. An entry's index is therefore not its company number.
    const auto eintraege = fenster->MenuItemMandantenauswahl->actions();
    ASSERT_EQ(eintraege.size(), 3);
    EXPECT_EQ(eintraege[0]->objectName(), QStringLiteral("Mandant00"));
    EXPECT_EQ(eintraege[1]->objectName(), QStringLiteral("Mandant03"));
    EXPECT_EQ(eintraege[1]->text(), QStringLiteral("Mandant 3 (Firma Drei)"));
    EXPECT_TRUE(eintraege[0]->isChecked());

    eintraege[1]->trigger();
    EXPECT_EQ(Global()->glDatenbanken->dbNummerAktiveDatenbank, 3);
    EXPECT_EQ(fenster->RzStatusPaneAngemeldeteDatenbank->text(), QStringLiteral("Mandant 3: Firma Drei [KOPUDB3]"));
    EXPECT_NE(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);

    // A switch that fails falls back and says so.
    dialoge.clear();
    // The entries are fetched again because the switch above may have rebuilt the menu, and
    // pointers from the earlier list could then be dangling.
    fenster->MenuItemMandantenauswahl->actions()[2]->trigger();
    EXPECT_TRUE(fragteNach(dialoge, QStringLiteral("Die Anmeldung zum Mandanten Kaputt konnte nicht hergestellt werden.")));
    // The fallback goes to company 3, the one active before the attempt, and not to company 0 of
    // the first logon.
    EXPECT_EQ(Global()->glDatenbanken->dbNummerAktiveDatenbank, 3);
    EXPECT_EQ(fenster->RzStatusPaneAngemeldeteDatenbank->text(), QStringLiteral("Mandant 3: Firma Drei [KOPUDB3]"));
    EXPECT_NE(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);
}

TEST_F(MainWindowTest, HelpMenuEntryOpensTheHelpContentsOrSaysTheyAreMissing)
{
    const QString hilfe = ordner.path() + QStringLiteral("/Help/");
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    QStringList geoeffnet;
    // Notes the page instead of opening it. The comma expression adds to the list and then returns
    // true, which reports the page as opened.
    Global()->glHilfeSystem->hsSeiteOeffnen = [&](const QString &seite) { return geoeffnet << seite, true; };
    QAction *hilfeEintrag = fenster->Aktion(QStringLiteral("HelpContents1"));
    ASSERT_EQ(hilfeEintrag->text(), QStringLiteral("Hilfe..."));

    // The first attempt runs before the Help folder is created, so it meets the missing file.
    dialoge.clear();
    hilfeEintrag->trigger();
    EXPECT_TRUE(fragteNach(dialoge, QStringLiteral("Die Hilfedatei konnte nicht gefunden werden.")));
    EXPECT_TRUE(geoeffnet.isEmpty());

    // The contents page, not the page of the window the menu belongs to.
    ASSERT_TRUE(QDir().mkpath(hilfe));
    for (const char *name : {"FO_HauptFenster01.html", "index.html"}) {
        // The file object closes at the end of each pass, so both pages are complete on disk
        // before the entry is triggered.
        QFile seite(hilfe + QLatin1String(name));
        ASSERT_TRUE(seite.open(QIODevice::WriteOnly));
        seite.write("<html></html>");
    }
    dialoge.clear();
    hilfeEintrag->trigger();
    // Comparing the whole list checks the choice and the number at once: one page opened, and it
    // is the contents page although the window's own page exists too.
    EXPECT_EQ(geoeffnet, QStringList{hilfe + QStringLiteral("index.html")});
    EXPECT_TRUE(dialoge.requests().isEmpty());
}

TEST_F(MainWindowTest, MenuCommandsWithTheirRules)
{
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    // Without the manual: the hint and nothing started.
    dialoge.clear();
    fenster->Aktion(QStringLiteral("ActionHandbuch"))->trigger();
    EXPECT_TRUE(fragteNach(dialoge, QStringLiteral("Die Hilfedatei konnte nicht gefunden werden.")));
    // Without the help-desk program: nothing at all.
    dialoge.clear();
    fenster->Aktion(QStringLiteral("ActionHelpDeskAnzeigen"))->trigger();
    EXPECT_TRUE(dialoge.requests().isEmpty());

    int kennwort = 0;
    mainWindowHooks().EigenesKennwortAendern = [&](int) { ++kennwort; };
    fenster->Aktion(QStringLiteral("ActionKennwortAendern"))->trigger();
    EXPECT_EQ(kennwort, 1);
    // Turns the logged-on user into the system user for one call. The count stays at 1, so the
    // command does nothing for him; the ID is put back because the checks that follow work as
    // Administrator.
    Global()->glBenutzer->bnID = BenutzerIDSystem;
    fenster->Aktion(QStringLiteral("ActionKennwortAendern"))->trigger();
    EXPECT_EQ(kennwort, 1);
    Global()->glBenutzer->bnID = BenutzerIDAdministrator;

    // Cancelling the user administration reloads nothing.
    mainWindowHooks().BenutzerverwaltungAnzeigen = [] { return 2; };
    // The withdrawn right serves as a marker. It differs from the stored rights, so a reload would
    // bring it back: after result 2 it is still missing, after result 1 it is granted again.
    Global()->glBenutzer->bnRechte->xKunden_ListeAnzeigen.RechtErteilt = false;
    fenster->Aktion(QStringLiteral("ActionBenutzerVerwaltungAnzeigen"))->trigger();
    EXPECT_FALSE(Global()->glBenutzer->bnRechte->xKunden_ListeAnzeigen.RechtErteilt);
    mainWindowHooks().BenutzerverwaltungAnzeigen = [] { return 1; };
    fenster->Aktion(QStringLiteral("ActionBenutzerVerwaltungAnzeigen"))->trigger();
    EXPECT_TRUE(Global()->glBenutzer->bnRechte->xKunden_ListeAnzeigen.RechtErteilt);

    // The configuration tests the settings rights each time it runs.
    int konfiguration = 0;
    mainWindowHooks().KonfigurationsDialogAnzeigen = [&](int, int) {
        ++konfiguration;
        return 254;
    };
    fenster->AktionenOhneFensterSperren();
    TBenutzerrechte &rechte = *Global()->glBenutzer->bnRechte;
    struct Fall
    {
        bool lokal, global;
        int geoeffnet;
    };
    // Either of the two rights is enough to open the configuration; with neither there is one
    // message and no window. The rights change between passes without a new logon, so a result
    // kept from an earlier run would be noticed.
    for (const Fall f : {Fall{true, false, 1}, Fall{false, true, 1}, Fall{false, false, 0}}) {
        rechte.xEinstellungen_LokaleEinstellungenBearbeiten.RechtErteilt = f.lokal;
        rechte.xEinstellungen_GlobaleEinstellungenBearbeiten.RechtErteilt = f.global;
        dialoge.clear();
        konfiguration = 0;
        fenster->Aktion(QStringLiteral("ActionKonfigurationAnzeigen"))->trigger();
        EXPECT_EQ(konfiguration, f.geoeffnet);
        EXPECT_EQ(dialoge.requests().size(), f.geoeffnet ? 0 : 1);
    }
    mainWindowHooks().KonfigurationsDialogAnzeigen = {};

    // The lookup windows open at their group number.
    int gruppe = -1;
    mainWindowHooks().KleinStammdatenFensterAnzeigen = [&](int g) { gruppe = g; };
    // Reports group 3 as the only one with a window. ActionKSD_Waehrungen belongs to it and works,
    // while ActionKSD_Anreden belongs to another group and has to be greyed.
    mainWindowHooks().KleinStammdatenGruppeVorhanden = [](int g) { return g == 3; };
    fenster->AktionenOhneFensterSperren();
    EXPECT_FALSE(fenster->Aktion(QStringLiteral("ActionKSD_Anreden"))->isEnabled()) << "its window does not exist";
    fenster->Aktion(QStringLiteral("ActionKSD_Waehrungen"))->trigger();
    EXPECT_EQ(gruppe, 3);
    // Every text-block item is spelled as its window is.
    for (const char *a : {"Angebote", "Rechnungen", "Mahnungen"})
        EXPECT_TRUE(fenster->Aktion(QStringLiteral("ActionKSD_Textbausteine_") + QLatin1String(a))->text().startsWith(QStringLiteral("Textbausteine auf ")))
            << a;

    // A manual stock booking from its menu.
    int buchungen = 0;
    mainWindowHooks().WarenbuchungErfassen = [&] { ++buchungen; };
    // The hook was set after the logon, so the entry's state is worked out again before it is
    // triggered. The inventory below needs the same order.
    fenster->AktionenOhneFensterSperren();
    ASSERT_TRUE(fenster->MenuWarenbuchungen->actions().contains(fenster->Aktion(QStringLiteral("ActionWarenbuchungErfassen"))));
    fenster->Aktion(QStringLiteral("ActionWarenbuchungErfassen"))->trigger();
    EXPECT_EQ(buchungen, 1);
    mainWindowHooks().WarenbuchungErfassen = {};
    // And an inventory from the same menu.
    int inventuren = 0;
    mainWindowHooks().InventurErfassen = [&] { ++inventuren; };
    fenster->AktionenOhneFensterSperren();
    ASSERT_TRUE(fenster->MenuWarenbuchungen->actions().contains(fenster->Aktion(QStringLiteral("ActionInventurErfassen"))));
    fenster->Aktion(QStringLiteral("ActionInventurErfassen"))->trigger();
    EXPECT_EQ(inventuren, 1);
    mainWindowHooks().InventurErfassen = {};
}

namespace {

// A rate source that takes its time and notes which company was active when it was done.
class LangsameKurse : public TWechselkursQuelle
{
public:
    // Runs as a background task while the test goes on, which is why the fields are atomic.
    // begonnen is set before the pause, so a test can act in the middle of the fetch; the company
    // number is read after it, so it shows what had changed by then.
    int WechselKurseHolen() override
    {
        begonnen = true;
        QThread::msleep(400);
        nummerAmEnde = Global()->glDatenbanken->dbNummerAktiveDatenbank;
        ++abrufe;
        return 255;
    }
    int ErmittleWechselKursZuWaehrungsCode(const QString &, double &) const override { return 254; }
    // Notes the request and does not shorten the pause. Code that cancels the fetch still has to
    // wait for its end, and that is what the tests look at.
    void Abbrechen() override { abgebrochen = true; }
    // -2 means that no fetch has finished. It differs from the company numbers and from -1, which
    // stands for no active company.
    std::atomic_int nummerAmEnde{-2};
    std::atomic_int abrufe{0};
    std::atomic_bool abgebrochen{false};
    std::atomic_bool begonnen{false};

    // Until the fetch of the start-up task runs.
    void abwarten() const
    {
        // Waits at most 500 times 10 ms, about 5 seconds. It returns in the same way when the
        // fetch has not begun, so the caller has to look at begonnen or at a later result.
        for (int i = 0; i < 500 && !begonnen; ++i)
            QThread::msleep(10);
    }
};

// To be called between starten() and anmelden(): it needs the global objects, and the logon starts
// the task that uses the source.
std::shared_ptr<LangsameKurse> langsameKurseEinsetzen()
{
    // Shared between the test and the task object, so the source stays alive for a running fetch
    // and the test can still read its fields afterwards.
    auto quelle = std::make_shared<LangsameKurse>();
    TThreadAufgaben &t = *Global()->glThreadAufgaben;
    t.KursQuelle = quelle;
    t.UmgebungErmitteln = [] {
        // Starts from the surroundings of the active company and replaces what would make the
        // result depend on the machine: the online setting, the Internet check and today's date.
        TThreadAufgabenUmgebung u = AktiveFirmaUmgebung();
        u.OnlineDiensteNutzen = true;
        u.InternetPruefen = [] { return 0; };
        u.Heute = QDate(2026, 12, 15); // a Tuesday
        return u;
    };
    return quelle;
}

} // namespace

TEST_F(MainWindowTest, CompanySwitchWaitsForTheTaskOfThePreviousLogon)
{
    mandantHinzufuegen(3, QStringLiteral("Firma Drei"));
    starten();
    auto quelle = langsameKurseEinsetzen();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    // The switch must fall into the running fetch. Without this wait it might be over before the
    // task begins, and nothing would have been tested.
    quelle->abwarten();
    ASSERT_TRUE(quelle->begonnen);
    // Entry 1 is company 3. If the switch did not wait, the fetch would wake up with company 3
    // active and note 3 instead of 0.
    fenster->MenuItemMandantenauswahl->actions()[1]->trigger();
    ASSERT_EQ(Global()->glDatenbanken->dbNummerAktiveDatenbank, 3);
    // The task of company 0 ended while company 0 was still the active one.
    EXPECT_EQ(quelle->nummerAmEnde, 0);
    EXPECT_TRUE(quelle->abgebrochen);
    // The count goes up at the end of a fetch, so 1 means that the cancelled fetch still ran to
    // its end.
    EXPECT_EQ(quelle->abrufe, 1);
}

TEST_F(MainWindowTest, LogoffWaitsForTheTaskAndStopsRemindersAndEvents)
{
    starten();
    auto quelle = langsameKurseEinsetzen();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    fenster->Aktion(QStringLiteral("ActionKundenAnzeigen"))->trigger();
    EXPECT_TRUE(Global()->glKalenderErinnerungen->Aktiv());
    quelle->abwarten();
    fenster->Aktion(QStringLiteral("ActionBenutzerAbmeldung"))->trigger();
    // No task may be left once the logoff returns. The finished count of 1 below shows that the
    // task was waited for and not dropped.
    EXPECT_EQ(Global()->glThreadAufgaben->Anzahl(), 0);
    EXPECT_EQ(quelle->abrufe, 1);
    EXPECT_FALSE(Global()->glKalenderErinnerungen->Aktiv());
    EXPECT_FALSE(Global()->glEventRegistrierung->Aktiv());
}

TEST_F(MainWindowTest, CompanyManagementRebuildsTheMenuAndLogsOffWhenTheActiveSlotWasDeactivated)
{
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    // Added after the logon, so the menu does not know the company until the management command
    // has run.
    mandantHinzufuegen(4, QStringLiteral("Firma Vier"));
    // Plays the company management: it reads the company list again over the active connection,
    // reports through the reference that the active slot is still in use, and returns 1.
    mainWindowHooks().MandantenverwaltungAnzeigen = [](bool &deaktiviert) {
        Global()->glDatenbanken->AktualisiereDatenbanken(Global()->glDatenbanken->dbAktiveDatenbank->dbIB_Connection,
                                                         Global()->glDatenbanken->dbAktiveDatenbank->dbIB_Transaction);
        deaktiviert = false;
        return 1;
    };
    fenster->Aktion(QStringLiteral("ActionMandantenVerwaltungAnzeigen"))->trigger();
    EXPECT_EQ(fenster->MenuItemMandantenauswahl->actions().size(), 2);
    EXPECT_NE(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);

    // Sets the reference to true and returns 1: the active slot was deactivated, so the window may
    // not stay logged on to it.
    mainWindowHooks().MandantenverwaltungAnzeigen = [](bool &deaktiviert) { return deaktiviert = true, 1; };
    fenster->Aktion(QStringLiteral("ActionMandantenVerwaltungAnzeigen"))->trigger();
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);
}

TEST_F(MainWindowTest, DocumentKindSwitchAndAReentrantSwitch)
{
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    // Kind 3 leads to the invoices. Kind 6, and the call without a sender, must leave the area as
    // it is.
    fenster->VorgangsAnsichtWechseln(fenster.get(), 3);
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabRechnungen);
    fenster->VorgangsAnsichtWechseln(fenster.get(), 6);
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabRechnungen);
    fenster->VorgangsAnsichtWechseln(nullptr, 0);
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabRechnungen);

    // A switch asked for while one runs is dropped.
    int gezeigt = 0;
    // Takes the place of the product page and asks for another switch while its own is still
    // running. The page is created with the content panel as its parent, which then owns it.
    mainWindowHooks().Seiten[iabProdukte].anzeigen = [&](QWidget *panel, int, int, int) {
        ++gezeigt;
        // The inner request returns 255 and has no effect; the outer switch to iabProdukte goes on
        // to its end.
        EXPECT_EQ(fenster->AnsichtsbereichWechseln(iabKunden, -1, false, 0, 0), 255);
        return new QLabel(QStringLiteral("Produktliste"), panel);
    };
    fenster->Aktion(QStringLiteral("ActionProdukteAnzeigen"))->trigger();
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabProdukte);
    // The flag has to be cleared again, or later switches would be taken for nested ones and
    // dropped.
    EXPECT_FALSE(fenster->AnsichtsBereichsWechselFindetStatt);
}

// The start page's status rows: the document lists, the letters too, get the status filter;
// other areas none.
TEST_F(MainWindowTest, StatusFilterReachesTheDocumentListsAndTheLetters)
{
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    int erhalten = 0;
    // Two areas that take the filter and one that does not. The same status 7 goes to all three,
    // so the difference comes from the window and not from the call.
    for (int bereich : {int(iabBriefe), int(iabAngebote), int(iabProdukte)}) {
        mainWindowHooks().Seiten[size_t(bereich)].anzeigen = [&](QWidget *panel, int status, int, int) {
            erhalten = status;
            return new QLabel(QStringLiteral("Liste"), panel);
        };
        mainWindowHooks().Seiten[size_t(bereich)].schliessen = {};
        // 0 is neither 7 nor -1, so a page function that was not called is noticed and does not
        // pass with the value of the pass before.
        erhalten = 0;
        fenster->AnsichtsbereichWechseln(bereich, 7, false, 0, 0);
        EXPECT_EQ(erhalten, bereich == iabProdukte ? -1 : 7) << bereich;
    }
}

TEST_F(MainWindowTest, AutomaticLogonThatCannotConnectShowsTheLogonAreaWithoutASecondAttempt)
{
    automatischeAnmeldung();
    // Points the automatic logon at slot 5, for which this test adds no company.
    IniWertSchreiben(iniDatei(), QStringLiteral("LogonSettings"), QStringLiteral("DatabaseNo"), QStringLiteral("5"));
    starten();
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);
    ASSERT_NE(BenutzerAnmeldungFrame(), nullptr);
    // -1 means that no company is active: the failed attempt did not fall back to another slot.
    EXPECT_EQ(Global()->glDatenbanken->dbNummerAktiveDatenbank, -1);
}

TEST_F(MainWindowTest, AfterARestartTheWindowComesBackAtItsLastSizeAndState)
{
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    // Larger than the designed size, within the screen.
    const QSize gross = QSize(1100, 790).boundedTo(fenster->screen()->availableGeometry().size()).expandedTo(fenster->minimumSize());
    // If the window already had this size, the comparison after the restart would hold without
    // anything having been saved.
    ASSERT_NE(gross, fenster->size());
    fenster->setGeometry(QRect(fenster->screen()->availableGeometry().topLeft(), gross));
    fenster->close();
    // Closing, destroying and starting again stands for a restart of the program, so the size can
    // no longer come from the old window object.
    fenster.reset();
    starten();
    EXPECT_EQ(fenster->size(), gross) << "already the logon page has the size it was closed at";
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    EXPECT_EQ(fenster->size(), gross);
    EXPECT_FALSE(fenster->isMaximized());
    fenster->showMaximized();
    fenster->close();
    fenster.reset();
    starten();
    EXPECT_TRUE(fenster->isMaximized());
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    EXPECT_TRUE(fenster->isMaximized());
    // Drawn whole at full size: the window and the work area it lays out fill the screen.
    QApplication::processEvents();
    // Read after the pending events have run, because maximising and laying out are finished by
    // the event loop.
    const QSize voll = fenster->screen()->availableGeometry().size();
    EXPECT_EQ(fenster->frameGeometry().size(), voll);
    EXPECT_EQ(fenster->centralWidget()->width(), fenster->width()) << "laid out at the normal size";
    // While maximised the window still has to know its normal size from the earlier session;
    // showNormal() below goes back to it.
    EXPECT_EQ(fenster->normalGeometry().size(), gross);
    fenster->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(fenster->size(), gross) << "un-maximised it has its normal size again";
}

namespace {

// The user editor's note typed by keys over what it held.
TFO_BenutzerNeuBearbeiten01 *notizTippen(QDialog *d, const QString &notiz)
{
    // Gives null for a dialog of another kind, which the caller asserts on before it types or
    // answers anything.
    auto *e = qobject_cast<TFO_BenutzerNeuBearbeiten01 *>(d);
    if (!e)
        return nullptr;
    e->cxDBMemoAnmerkungen->setFocus();
    // Selected first, so that the keys replace the old note and the saved text can be compared
    // with the typed one as a whole.
    e->cxDBMemoAnmerkungen->selectAll();
    QTest::keyClicks(e->cxDBMemoAnmerkungen, notiz);
    return e;
}

// Reads the note from the database table and not from the user list in memory, so it shows what
// the editor really saved.
QString gespeicherteNotiz()
{
    return db::Field::toString(firstValue(&TFO_HauptdatenModulDM::instance()->IB_ConnectionMain, nullptr, QStringLiteral("select NOTES from BAS_USERS where ID = %1").arg(BenutzerIDAdministrator)));
}

} // namespace

// "Beenden" and the padlock's log-off with an editor open: the editor asks about its unsaved
// changes; "Abbrechen" keeps editor and program, "Ja" saves, "Nein" drops the changes.
TEST_F(MainWindowTest, EndingAndLoggingOffAskTheOpenEditorAboutItsChanges)
{
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    struct Fall
    {
        const char *was;
        const char *aktion;
        QList<int> antworten; // to "Daten geändert...", one per request
        bool gespeichert;
        bool abgemeldet, beendet;
    };
    // The order matters: the second case ends the program, so it has to be the last. Its two
    // answers go to two requests in the same editor, one that keeps it open and one that closes
    // it.
    const Fall faelle[] = {
        {"log-off, Ja", "ActionBenutzerAbmeldung", {ferolt::ui::ButtonYes}, true, true, false},
        {"Beenden, Abbrechen then Nein", "ActionBeenden", {ferolt::ui::ButtonCancel, ferolt::ui::ButtonNo}, false, false, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // The first case ends with a logoff, so the next one has to log on again.
        if (fenster->AktuellerAnsichtsbereichsIndex == iabBenutzerAnmeldung)
            ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
        // Read anew in each pass, because the first case saves its note. For the second case
        // "unchanged" means that text.
        const QString vorher = gespeicherteNotiz();
        const QString notiz = QStringLiteral("Getippt %1").arg(QLatin1String(f.was));
        testsupport::ModalSteps schritte;
        // Added before the editor opens: BenutzerAendern() below returns when the modal editor has
        // closed, so the typing and the answers have to run from inside it.
        schritte.add([&](QDialog *d) {
            TFO_BenutzerNeuBearbeiten01 *e = notizTippen(d, notiz);
            ASSERT_NE(e, nullptr);
            for (int antwort : f.antworten) {
                const int fragen = int(dialoge.requests().size());
                dialoge.queue(antwort);
                fenster->Aktion(QLatin1String(f.aktion))->trigger();
                // One trigger, one more request: an editor that asks twice, or not at all, fails
                // here.
                ASSERT_EQ(int(dialoge.requests().size()), fragen + 1);
                EXPECT_EQ(dialoge.last().caption, QStringLiteral("Daten geändert..."));
                // "Abbrechen" keeps the editor and the program as they are.
                EXPECT_EQ(e->isVisible(), antwort == ferolt::ui::ButtonCancel);
                // Holds for "Nein" on "Beenden" too: the editor closes first, and the window
                // follows after the modal call has returned.
                EXPECT_TRUE(fenster->isVisible());
            }
        });
        BenutzerAendern(nullptr, BenutzerIDAdministrator);
        // A step still pending would mean that the editor did not open and the checks inside the
        // step were not made.
        EXPECT_EQ(schritte.pending(), 0);
        // Gives the event loop time to carry out the logoff or the closing that follows the
        // editor's end.
        QTest::qWait(100);
        EXPECT_EQ(gespeicherteNotiz().toStdString(), (f.gespeichert ? notiz : vorher).toStdString());
        EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex == iabBenutzerAnmeldung, f.abgemeldet);
        // Visible or not, the window object still exists here, so its area can be read after the
        // program's end was asked for.
        EXPECT_EQ(!fenster->isVisible(), f.beendet);
    }
}

// The desktop session ends while an editor is open (the only way to the program's end then, the
// editors being modal): the editor asks; "Abbrechen" keeps it and cancels the session's end, "Ja"
// saves and lets the session end.
TEST_F(MainWindowTest, TheSessionsEndAsksTheOpenEditorAndAbbrechenCancelsIt)
{
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    EXPECT_TRUE(fenster->SitzungsEndeFragen()) << "nothing open, nothing asked";
    const QString notiz = QStringLiteral("Getippt vor dem Abmelden");
    testsupport::ModalSteps schritte;
    schritte.add([&](QDialog *d) {
        TFO_BenutzerNeuBearbeiten01 *e = notizTippen(d, notiz);
        ASSERT_NE(e, nullptr);
        const int fragen = int(dialoge.requests().size());
        dialoge.queue(ferolt::ui::ButtonCancel);
        // False tells the session not to end. The editor stays open with its typed note, so the
        // same step can ask a second time.
        EXPECT_FALSE(fenster->SitzungsEndeFragen());
        ASSERT_EQ(int(dialoge.requests().size()), fragen + 1);
        EXPECT_EQ(dialoge.last().caption, QStringLiteral("Daten geändert..."));
        EXPECT_TRUE(e->isVisible()) << "Abbrechen keeps the editor";
        dialoge.queue(ferolt::ui::ButtonYes);
        // True lets the session end, and by then the editor has closed; the note it saved is read
        // back further down.
        EXPECT_TRUE(fenster->SitzungsEndeFragen());
        EXPECT_FALSE(e->isVisible());
    });
    BenutzerAendern(nullptr, BenutzerIDAdministrator);
    EXPECT_EQ(schritte.pending(), 0);
    QTest::qWait(100);
    EXPECT_EQ(gespeicherteNotiz().toStdString(), notiz.toStdString());
    EXPECT_TRUE(fenster->isVisible()) << "the program itself is ended by the session";
}
