/*
 * Operates the user and group administration window as a person would and then reads the database
 * to see what was kept. Each dialog is modal and blocks its caller, so a test first queues its
 * actions in ModalSteps, one per dialog in the order of opening, and then opens the window. The
 * opening call returns 1 after saving, 254 after cancelling or closing, and 0 when the user may
 * not enter. Message boxes are answered from the queue in dialoge, which also records their texts,
 * so it is cleared wherever a count has to start at zero. Most rights tests log on as Müller, user
 * 1 of group 5, after giving that group the rights under test.
 */
#include "UserAdminFixture.h"

#include "00_Hauptprogramm/02_Hauptfenster/UserAdminActions.h"
#include "00_Hauptprogramm/02_Hauptfenster/UserAdminSupport.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_BenutzerNeuBearbeiten01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_BenutzerUndGruppenNeuBearbeiten01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_GruppeNeuBearbeiten01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include <functional>

using Fenster = TFO_BenutzerUndGruppenNeuBearbeiten01;
using Editor = TFO_BenutzerNeuBearbeiten01;
using GruppenEditor = TFO_GruppeNeuBearbeiten01;

namespace {

// Fills the editor for a new user and saves it.
ModalSteps::Step neuerBenutzer(const QString &vorname, const QString &nachname, const QString &anmeldeName)
{
    // The names are captured by copy because the step runs later, when the caller's temporary
    // strings no longer exist. A refused save would leave the editor visible, and the failure then
    // prints the balloon's reason.
    return [=](QDialog *d) {
        Editor *e = as<Editor>(d);
        e->cxDBTextEditVorname->setText(vorname);
        e->cxDBTextEditNachname->setText(nachname);
        e->cxDBTextEditBenutzername->setText(anmeldeName);
        e->cxDBTextEditKennwort->setText(QStringLiteral("Neu 1"));
        e->cxTextEditKennwortBestaetigung->setText(QStringLiteral("Neu 1"));
        e->ButtonSpeichern->click();
        EXPECT_FALSE(e->isVisible()) << e->JvBalloonHintInfo->text().toStdString();
    };
}

// Drags the users from their group onto another group row, as the mouse does.
void ziehen(Fenster *w, int vonGruppe, const QList<int> &benutzer, int aufGruppe)
{
    // The user list shows the members of the focused group, so the group has to be focused before
    // its users can be selected.
    w->GruppeFokussieren(vonGruppe);
    w->BenutzerAuswaehlen(benutzer);
    // The drag events take a plain pointer and do not own the data, so it is held here until the
    // drop has been handled.
    std::unique_ptr<QMimeData> mime(w->BenutzerZiehDaten());
    ASSERT_TRUE(mime);
    QTableWidgetItem *zeile = w->cxGridBenutzerGruppen->item(w->gruppenZeile(aufGruppe), 0);
    ASSERT_NE(zeile, nullptr);
    // A row outside the visible part would give a position outside the viewport, where no drop can
    // hit it.
    w->cxGridBenutzerGruppen->scrollToItem(zeile);
    const QPoint mitte = w->cxGridBenutzerGruppen->visualItemRect(zeile).center();
    QWidget *ziel = w->cxGridBenutzerGruppen->viewport();
    // The enter event must come first: QApplication hands the following move and drop to the
    // widget that accepted it. This helper does not look at whether the move was accepted, so a
    // refusal has to come from the window itself.
    QDragEnterEvent betreten(mitte, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ziel, &betreten);
    QDragMoveEvent ueber(mitte, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ziel, &ueber);
    QDropEvent ablegen(QPointF(mitte), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ziel, &ablegen);
}

} // namespace

// Dragging a user changes his rights, because they come from his group. Each case names the rights
// of Müller's group, the user dragged, the two groups and whether the move may happen.
TEST_F(UserAdminTest, DroppingUsersNeedsTheRightsTheMoveGrants)
{
    gruppenMitBerg();
    struct Case
    {
        const char *was;
        QList<int> rechte; // of Müller's group 5
        int benutzer, von, nach;
        bool verschoben;
    };
    // As the case names say, 3100 is viewing, 3102 editing and 3104 the rights management. The
    // last three cases belong together: with 3104 Müller may move Berg into group 9, but not
    // himself, since 9 grants a right he lacks; moving himself to 8, with fewer rights, is
    // allowed.
    const Case faelle[] = {
        {"only viewing, himself into the administrators", {3100}, 1, 5, -2, false},
        {"only viewing, another user", {3100}, 7, 6, 8, false},
        {"editing, himself into the administrators", {3100, 3102}, 1, 5, -2, false},
        {"editing, another user between ordinary groups", {3100, 3102}, 7, 6, 8, true},
        {"editing, another user into the rights management", {3100, 3102}, 7, 6, 9, false},
        {"editing, another user out of the rights management", {3100, 3102}, 7, 9, 8, false},
        {"rights management, himself into a group with a right he lacks", {3100, 3102, 3104}, 1, 5, 9, false},
        {"rights management, another user into the rights management", {3100, 3102, 3104}, 7, 6, 9, true},
        {"rights management, himself into a group with fewer rights", {3100, 3102, 3104}, 1, 5, 8, true},
    };
    for (const Case &c : faelle) {
        SCOPED_TRACE(c.was);
        // An earlier case may have moved either user or left rights behind, so each case starts
        // from a known state. Berg is put into the group he is dragged from, for example 9 in the
        // sixth case, and into 6 where Müller is the one dragged.
        ausfuehren(QStringLiteral("delete from SUP_GRANTED_USERRIGHTS where GROUPID = 5"));
        ausfuehren(QStringLiteral("update BAS_USERS set USERGROUPID = 5 where ID = 1"));
        ausfuehren(QStringLiteral("update BAS_USERS set USERGROUPID = %1 where ID = 7").arg(c.benutzer == 7 ? c.von : 6));
        rechteGeben(5, c.rechte);
        // The logon comes after the rights are granted and is repeated per case, so the session is
        // that of a user with exactly this case's rights.
        anmelden(QStringLiteral("Müller"), QStringLiteral("Geheim"));
        dialoge->clear();
        ModalSteps steps;
        steps.add([&](QDialog *d) {
            Fenster *w = as<Fenster>(d);
            ziehen(w, c.von, {c.benutzer}, c.nach);
            w->ButtonSpeichern->click();
        });
        // Saving returns 1 for a refused drop as well, so the proof lies in the group read
        // afterwards: 8 for the allowed move from 6 to 8, still 6 for the refused move from 6 to
        // 9.
        EXPECT_EQ(BenutzerverwaltungOeffnen(), 1);
        EXPECT_EQ(zahl(QStringLiteral("select USERGROUPID from BAS_USERS where ID = %1").arg(c.benutzer)), c.verschoben ? c.nach : c.von);
        // A refusal is said once, with the standard message.
        EXPECT_EQ(dialoge->requests().size(), c.verschoben ? 0 : 1);
    }
}

// The group box in the editor is a second way to move a user, and it must not allow what a drop
// refuses. The cases repeat moves of the drop test and add a new user, who has no earlier group.
TEST_F(UserAdminTest, TheEditorsGroupBoxNeedsTheRightsThatDroppingTheUserNeeds)
{
    gruppenMitBerg();
    struct Case
    {
        const char *was;
        QList<int> rechte; // of Müller's group 5
        int benutzer, von, nach; // benutzer 0: a new user made in group von
        bool gespeichert;
    };
    // The new user has 9 as both start and target, so nothing is moved; creating him there is
    // refused all the same, although the group holds the rights to add and edit.
    const Case faelle[] = {
        {"editing, himself into the administrators", {3100, 3102}, 1, 5, -2, false},
        {"editing, another user into the rights management", {3100, 3102}, 7, 6, 9, false},
        {"editing, a new user in the rights management", {3100, 3101, 3102}, 0, 9, 9, false},
        {"editing, another user between ordinary groups", {3100, 3102}, 7, 6, 8, true},
        {"rights management, another user into the rights management", {3100, 3102, 3104}, 7, 6, 9, true},
        {"rights management, himself into a group with a right he lacks", {3100, 3102, 3104}, 1, 5, 9, false},
    };
    for (const Case &c : faelle) {
        SCOPED_TRACE(c.was);
        ausfuehren(QStringLiteral("delete from SUP_GRANTED_USERRIGHTS where GROUPID = 5"));
        // Starts the count of 'neu' at zero, so that the final count tells what this case alone
        // has saved.
        ausfuehren(QStringLiteral("delete from BAS_USERS where USERNAME = 'neu'"));
        ausfuehren(QStringLiteral("update BAS_USERS set USERGROUPID = 5 where ID = 1"));
        ausfuehren(QStringLiteral("update BAS_USERS set USERGROUPID = 6 where ID = 7"));
        rechteGeben(5, c.rechte);
        anmelden(QStringLiteral("Müller"), QStringLiteral("Geheim"));
        dialoge->clear();
        ModalSteps steps;
        // This step is interrupted by the next one: the click on ButtonBearbeiten or ButtonNeu
        // opens the modal editor and returns when that editor has closed. The window is saved only
        // after that.
        steps.add([&](QDialog *d) {
            Fenster *w = as<Fenster>(d);
            w->GruppeFokussieren(c.von);
            if (c.benutzer) {
                w->BenutzerAuswaehlen({c.benutzer});
                w->ButtonBearbeiten->click();
            } else {
                w->ButtonNeu->click();
            }
            w->ButtonSpeichern->click();
        });
        steps.add([&](QDialog *d) {
            Editor *e = as<Editor>(d);
            if (!c.benutzer) {
                e->cxDBTextEditNachname->setText(QStringLiteral("Neu"));
                e->cxDBTextEditBenutzername->setText(QStringLiteral("neu"));
                e->cxDBTextEditKennwort->setText(QStringLiteral("Neu 1"));
                e->cxTextEditKennwortBestaetigung->setText(QStringLiteral("Neu 1"));
            }
            // The entry is looked up by group ID and not by position, since the order in the box
            // is not this test's concern.
            e->cxDBLookupComboBoxBenutzerGruppe->setCurrentIndex(e->cxDBLookupComboBoxBenutzerGruppe->findData(c.nach));
            e->ButtonSpeichern->click();
            // A refusal keeps the editor open at the group box, with the standard message.
            EXPECT_EQ(e->isVisible(), !c.gespeichert);
            EXPECT_EQ(dialoge->requests().size(), c.gespeichert ? 0 : 1);
            // A refused editor has to be cancelled here, because the window's step cannot go on to
            // its own save while the editor is still open.
            if (e->isVisible())
                e->ButtonAbbrechen->click();
        });
        EXPECT_EQ(BenutzerverwaltungOeffnen(), 1);
        EXPECT_EQ(steps.pending(), 0);
        // An existing user is judged by the group he ends in, a new one by whether his row exists
        // at all.
        if (c.benutzer)
            EXPECT_EQ(zahl(QStringLiteral("select USERGROUPID from BAS_USERS where ID = %1").arg(c.benutzer)), c.gespeichert ? c.nach : c.von);
        else
            EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_USERS where USERNAME = 'neu'")), c.gespeichert ? 1 : 0);
    }
}

// Editing and deleting rights are not enough for a user whose group can manage rights. Both passes
// grant those rights; the second adds 3104, which alone makes the difference.
TEST_F(UserAdminTest, AUserOfTheRightsManagementIsEditedAndDeletedOnlyWithTheRightsManagement)
{
    // Berg (7) in "Verwaltung" (9), which grants the rights management; the Administrator in -2.
    ausfuehren(QStringLiteral("insert into SUP_USER_GROUPS (ID, LABEL) values (9, 'Verwaltung')"));
    ausfuehren(QStringLiteral("insert into BAS_USERS (ID, NAME1, USERNAME, USERGROUPID, HIDDEN) values (7, 'Berg', 'berg', 9, 0)"));
    rechteGeben(9, {3100, 3102, 3104});
    for (const bool verwalten : {false, true}) {
        SCOPED_TRACE(verwalten ? "with the rights management" : "editing and deleting users only");
        ausfuehren(QStringLiteral("delete from SUP_GRANTED_USERRIGHTS where GROUPID = 5"));
        rechteGeben(5, verwalten ? QList<int>{3100, 3101, 3102, 3103, 3104} : QList<int>{3100, 3101, 3102, 3103});
        anmelden(QStringLiteral("Müller"), QStringLiteral("Geheim"));
        dialoge->clear();
        int editoren = 0;
        ModalSteps steps;
        steps.add([&](QDialog *d) {
            Fenster *w = as<Fenster>(d);
            // Two kinds of protected user are tried: Berg, whose group 9 was granted 3104 above,
            // and the Administrator with ID -102 in system group -2.
            for (const auto &[gruppe, benutzer] : {std::pair{9, 7}, std::pair{-2, -102}}) {
                w->GruppeFokussieren(gruppe);
                w->BenutzerAuswaehlen({benutzer});
                // When refused, the click returns at once with a message recorded; when allowed,
                // it blocks until the queued editor step has cancelled the editor.
                w->ButtonBearbeiten->click();
            }
            if (!verwalten) {
                w->GruppeFokussieren(9);
                w->BenutzerAuswaehlen({7});
                w->ButtonLoeschen->click();
                // Each one refused with the standard message, before any question.
                ASSERT_EQ(dialoge->requests().size(), 3);
                for (const auto &r : dialoge->requests())
                    EXPECT_EQ(r.text, dialoge->requests().first().text);
            }
            w->ButtonAbbrechen->click();
        });
        // Editor steps are queued only when editors are expected. In the other pass they would
        // stay unused and steps.pending() would not reach 0.
        if (verwalten)
            for (int i = 0; i < 2; ++i)
                steps.add([&](QDialog *d) {
                    ++editoren;
                    as<Editor>(d)->ButtonAbbrechen->click();
                });
        EXPECT_EQ(BenutzerverwaltungOeffnen(), 254);
        EXPECT_EQ(steps.pending(), 0);
        EXPECT_EQ(editoren, verwalten ? 2 : 0);
        // A deletion would have set HIDDEN to -1, so 0 shows that Berg's row was left alone.
        EXPECT_EQ(zahl(QStringLiteral("select HIDDEN from BAS_USERS where ID = 7")), 0);
    }
}

// Follows a new user through both dialogs into the database and on to a logon. The window's step
// is queued before the editor's because the window opens first, and its click on ButtonNeu returns
// once the editor step has saved.
TEST_F(UserAdminTest, NewUserGetsItsKeyAPasswordVerifierAndTheTemplateUsersSettings)
{
    ModalSteps steps;
    steps.add([](QDialog *d) {
        Fenster *w = as<Fenster>(d);
        w->GruppeFokussieren(5);
        w->ButtonNeu->click();
        EXPECT_EQ(w->fokussierteBenutzerID(), 12); // the new user is focused in its group
        w->ButtonSpeichern->click();
    });
    steps.add(neuerBenutzer(QStringLiteral("max"), QStringLiteral("Schmidt"), QStringLiteral("mschmidt")));
    EXPECT_EQ(BenutzerverwaltungAnzeigen(), 1);
    EXPECT_EQ(steps.pending(), 0);

    // The key is made of the capitals of first and last name followed by the ID: "max" and
    // "Schmidt" with ID 12 give "MS12". The lower-case first name shows that the letters are
    // raised.
    EXPECT_EQ(text(QStringLiteral("select USERKEY from BAS_USERS where ID = 12")), QStringLiteral("MS12"));
    EXPECT_EQ(zahl(QStringLiteral("select USERGROUPID from BAS_USERS where ID = 12")), 5);
    EXPECT_EQ(zahl(QStringLiteral("select HIDDEN from BAS_USERS where ID = 12")), 0);
    // The stored value must not contain the typed password, yet the verifier must accept that
    // password against it.
    const QString gespeichert = text(QStringLiteral("select USERPASSWORD from BAS_USERS where ID = 12"));
    EXPECT_FALSE(gespeichert.contains(QLatin1String("Neu 1")));
    EXPECT_TRUE(passwords::verify(QStringLiteral("Neu 1"), gespeichert));
    // One settings row per row of user 0, with its values.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_SETTINGS_LOCAL where USERID = 12")), 2);
    // Counts the pairs that agree in type, label, category and value. Two pairs next to the two
    // rows counted above show that the values were copied too, not just the number of rows.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_SETTINGS_LOCAL a join SYS_SETTINGS_LOCAL b "
                                  "on a.SETTING_TYPE = b.SETTING_TYPE and a.SETTING_LABEL = b.SETTING_LABEL "
                                  "and a.CATEGORY = b.CATEGORY and cast(a.SETTING_VALUE as varchar(100)) = cast(b.SETTING_VALUE as varchar(100)) "
                                  "where a.USERID = 0 and b.USERID = 12")),
              2);
    // The reloaded list lets the new user log on.
    TBenutzer neu;
    // The logon goes through the list object in memory, so it succeeds only if the window's save
    // has also brought that list up to date.
    EXPECT_EQ(liste.BenutzerAnmelden(QStringLiteral("mschmidt"), QStringLiteral("Neu 1"), neu, programmOrdner.path() + "/", 0),
              baAngemeldet);

    // A last name alone gives its capital and the ID.
    steps.add([](QDialog *d) {
        as<Fenster>(d)->GruppeFokussieren(5);
        as<Fenster>(d)->ButtonNeu->click();
        as<Fenster>(d)->ButtonSpeichern->click();
    });
    // With an empty first name the key is built from "otto" and the next ID, 13, which gives
    // "O13".
    steps.add(neuerBenutzer(QString(), QStringLiteral("otto"), QStringLiteral("otto")));
    EXPECT_EQ(BenutzerverwaltungAnzeigen(), 1);
    EXPECT_EQ(text(QStringLiteral("select USERKEY from BAS_USERS where ID = 13")), QStringLiteral("O13"));
}

// Return on a group or a user opens no editor: it pressed "Gruppe hinzufügen", so a person who
// chose a group and pressed Return met an empty new group.
TEST_F(UserAdminTest, ReturnInTheListsOpensNoEditor)
{
    ModalSteps steps;
    steps.add([](QDialog *d) {
        Fenster *w = as<Fenster>(d);
        w->GruppeFokussieren(5);
        // The initializer list names QWidget explicitly because the two grids have different types
        // and no common one would be deduced.
        for (QWidget *liste : std::initializer_list<QWidget *>{w->cxGridBenutzerGruppen, w->cxGridBenutzerListe}) {
            liste->setFocus();
            // A grid may pass the focus on to an inner widget, so the key goes to whichever widget
            // really has it, as a key press would.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : liste, Qt::Key_Return);
            // The window must still be the active modal one after the key; an editor opened by it
            // would have taken that place.
            EXPECT_EQ(QApplication::activeModalWidget(), w);
        }
        w->ButtonAbbrechen->click();
    });
    EXPECT_EQ(BenutzerverwaltungAnzeigen(), 254);
    EXPECT_EQ(steps.pending(), 0);
}

// The editor's save is provisional: it writes within the window's work, and the window decides
// whether that is kept. Cancelling must therefore remove both the user row and the settings copied
// for him.
TEST_F(UserAdminTest, CancellingTheWindowLeavesNoNewRowEvenAfterTheEditorSaved)
{
    ModalSteps steps;
    steps.add([](QDialog *d) {
        Fenster *w = as<Fenster>(d);
        w->GruppeFokussieren(5);
        w->ButtonNeu->click();
        w->ButtonAbbrechen->click(); // "Abbrechen" discards without a question
    });
    steps.add(neuerBenutzer(QStringLiteral("Max"), QStringLiteral("Schmidt"), QStringLiteral("mschmidt")));
    EXPECT_EQ(BenutzerverwaltungAnzeigen(), 254);
    EXPECT_TRUE(dialoge->requests().isEmpty());
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_USERS where USERNAME = 'mschmidt'")), 0);
    // 12 is the ID the new user receives in this fixture, so leftover settings would be found
    // under it.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SYS_SETTINGS_LOCAL where USERID = 12")), 0);

    // The close box after a change asks; "Nein" discards, "Abbrechen" keeps the window open.
    steps.add([this](QDialog *d) {
        Fenster *w = as<Fenster>(d);
        w->GruppeFokussieren(5);
        w->ButtonNeu->click();
        // The answer is queued before reject(), because the question is asked and answered inside
        // that call. The first reject() is stopped by "Abbrechen" and leaves the changes in place,
        // so the second one has to ask again; that makes the two requests counted below.
        dialoge->queue(ferolt::ui::ButtonCancel);
        w->reject();
        EXPECT_TRUE(w->isVisible());
        dialoge->queue(ferolt::ui::ButtonNo);
        w->reject();
        EXPECT_FALSE(w->isVisible());
    });
    steps.add(neuerBenutzer(QStringLiteral("Max"), QStringLiteral("Schmidt"), QStringLiteral("mschmidt")));
    EXPECT_EQ(BenutzerverwaltungAnzeigen(), 254);
    ASSERT_EQ(dialoge->requests().size(), 2);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_USERS where USERNAME = 'mschmidt'")), 0);

    // Unchanged, the close box closes without asking.
    dialoge->clear();
    steps.add([](QDialog *d) { d->reject(); });
    EXPECT_EQ(BenutzerverwaltungAnzeigen(), 254);
    EXPECT_TRUE(dialoge->requests().isEmpty());
}

// Deleting keeps the row in BAS_USERS: HIDDEN becomes -1 and the group becomes -3, that of the
// unassigned users. The test also covers the refusal for system users and the "Nein" answer.
TEST_F(UserAdminTest, DeletingHidesTheUserAndMovesItToTheUnassignedGroup)
{
    ModalSteps steps;
    steps.add([this](QDialog *d) {
        Fenster *w = as<Fenster>(d);
        // System users cannot be deleted: a balloon, nothing else.
        w->GruppeFokussieren(-2);
        w->BenutzerAuswaehlen({BenutzerIDAdministrator});
        EXPECT_FALSE(w->ActionBenutzerLoeschen->isEnabled());
        // Called directly because the disabled action would not trigger it. The method has to
        // refuse by itself and not rely on the button state.
        w->BenutzerLoeschen();
        EXPECT_TRUE(w->JvBalloonHintInfo->isShowing());
        EXPECT_TRUE(w->JvBalloonHintInfo->text().startsWith(QStringLiteral("Bei diesem Benutzer handelt es sich um einen Systembenutzer.")));
        EXPECT_TRUE(dialoge->requests().isEmpty());

        w->GruppeFokussieren(5);
        w->BenutzerAuswaehlen({1});
        EXPECT_TRUE(w->ActionBenutzerLoeschen->isEnabled());
        EXPECT_TRUE(w->cxRichEditVorschau->toPlainText().contains(QStringLiteral("Benutzername:\tMüller")));
        EXPECT_TRUE(w->cxRichEditVorschau->toPlainText().contains(QStringLiteral("Ist Mitglied von:\tVertrieb")));
        // "Nein" comes first and must leave the one row in the list; the same click answered with
        // "Ja" then empties it. The row count after each click tells the two answers apart.
        dialoge->queue(ferolt::ui::ButtonNo);
        w->ButtonLoeschen->click();
        EXPECT_EQ(w->cxGridBenutzerListeDBTableView->rowCount(), 1);
        dialoge->queue(ferolt::ui::ButtonYes);
        w->ButtonLoeschen->click();
        EXPECT_EQ(dialoge->last().text, QStringLiteral("Möchten Sie den ausgewählten Benutzer wirklich löschen?"));
        EXPECT_EQ(w->cxGridBenutzerListeDBTableView->rowCount(), 0);
        w->ButtonSpeichern->click();
    });
    EXPECT_EQ(BenutzerverwaltungAnzeigen(), 1);
    EXPECT_EQ(zahl(QStringLiteral("select HIDDEN from BAS_USERS where ID = 1")), -1);
    EXPECT_EQ(zahl(QStringLiteral("select USERGROUPID from BAS_USERS where ID = 1")), -3);
}

TEST_F(UserAdminTest, TheLoggedOnUserCannotBeDeleted)
{
    // Müller is placed in the administrators' group before he logs on, so a missing right cannot
    // be the reason why deleting is disabled.
    ausfuehren(QStringLiteral("update BAS_USERS set USERGROUPID = -2 where ID = 1"));
    anmelden(QStringLiteral("Müller"), QStringLiteral("Geheim"));
    ModalSteps steps;
    steps.add([](QDialog *d) {
        Fenster *w = as<Fenster>(d);
        w->GruppeFokussieren(-2);
        w->BenutzerAuswaehlen({1});
        // Confirms that the row is really selected; without a selection a disabled action would
        // prove nothing about the logged-on user.
        EXPECT_EQ(w->fokussierteBenutzerID(), 1);
        EXPECT_FALSE(w->ActionBenutzerLoeschen->isEnabled());
        EXPECT_TRUE(w->ActionBenutzerBearbeiten->isEnabled());
        w->ButtonAbbrechen->click();
    });
    EXPECT_EQ(BenutzerverwaltungAnzeigen(), 254);
}

TEST_F(UserAdminTest, DraggingMovesOnlyRealUsersAndNotOntoTheFocusedGroup)
{
    ausfuehren(QStringLiteral("insert into BAS_USERS (ID, NAME1, USERNAME, USERGROUPID, HIDDEN) values (7, 'Berg', 'berg', -2, 0)"));
    ModalSteps steps;
    steps.add([](QDialog *d) {
        Fenster *w = as<Fenster>(d);
        w->GruppeFokussieren(-2);
        // The system group lists the Administrator, not the program's internal users.
        QList<int> alle;
        QStringList namen;
        grid::GridView *v = w->cxGridBenutzerListeDBTableView;
        for (int i = 0; i < v->rowCount(); ++i) {
            alle << v->value(i, v->columnByFieldName(QStringLiteral("ID"))).toInt();
            namen << v->displayText(i, v->columnByFieldName(QStringLiteral("NAME1")));
        }
        // Compared as sets, because the order of the rows does not matter here.
        EXPECT_EQ(QSet<int>(alle.begin(), alle.end()), (QSet<int>{-102, 7}));
        EXPECT_FALSE(namen.contains(QStringLiteral("(SUPERUSER)")) || namen.contains(QStringLiteral("(SYSTEM)"))) << namen.join(',').toStdString();
        // The Administrator is selected along with Berg on purpose: a mixed selection can be
        // dragged, but the drop moves Berg alone.
        w->BenutzerAuswaehlen(alle);
        std::unique_ptr<QMimeData> mime(w->BenutzerZiehDaten());
        QWidget *ziel = w->cxGridBenutzerGruppen->viewport();
        ASSERT_TRUE(mime);
        // Worked out anew for each event, because scrolling one group into view can shift the
        // position of another.
        auto mitte = [&](int gruppe) {
            w->cxGridBenutzerGruppen->scrollToItem(w->cxGridBenutzerGruppen->item(w->gruppenZeile(gruppe), 0));
            return w->cxGridBenutzerGruppen->visualItemRect(w->cxGridBenutzerGruppen->item(w->gruppenZeile(gruppe), 0)).center();
        };
        QDragEnterEvent betreten(mitte(-2), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ziel, &betreten);
        QDragMoveEvent ueberSich(mitte(-2), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ziel, &ueberSich);
        // The dragged users already belong to the focused group -2, so hovering over it is not
        // accepted, whereas the same data is accepted over group 5.
        EXPECT_FALSE(ueberSich.isAccepted());
        QDragMoveEvent ueberVertrieb(mitte(5), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ziel, &ueberVertrieb);
        EXPECT_TRUE(ueberVertrieb.isAccepted());
        QDropEvent ablegen(QPointF(mitte(5)), Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ziel, &ablegen);
        // After the drop the window focuses the target group. Its list then holds two rows, which
        // would be three had the Administrator come along.
        EXPECT_EQ(w->fokussierteGruppenID(), 5);
        EXPECT_EQ(w->cxGridBenutzerListeDBTableView->rowCount(), 2); // Müller and Berg
        w->ButtonSpeichern->click();
    });
    EXPECT_EQ(BenutzerverwaltungAnzeigen(), 1);
    EXPECT_EQ(zahl(QStringLiteral("select USERGROUPID from BAS_USERS where ID = 7")), 5);
    // The users with negative IDs are all still in group -2, including the internal ones that the
    // list does not show.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_USERS where ID < 0 and USERGROUPID = -2")), 3);
}

// Three group sizes lead to three questions: 6 has three users, 5 has one and 8 has none. Deleting
// a group takes its granted rights with it and sends its users to -3.
TEST_F(UserAdminTest, GroupDeletionAsksByTheNumberOfUsersAndMovesThemToUnassigned)
{
    ausfuehren(QStringLiteral("insert into SUP_USER_GROUPS (ID, LABEL) values (6, 'Lager')"));
    ausfuehren(QStringLiteral("insert into SUP_USER_GROUPS (ID, LABEL) values (8, 'Leer')"));
    for (int id : {20, 21, 22})
        ausfuehren(QStringLiteral("insert into BAS_USERS (ID, NAME1, USERNAME, USERGROUPID, HIDDEN) values (%1, 'L%1', 'l%1', 6, 0)").arg(id));
    // Gives the group a right, so that the empty result after the deletion has something to
    // disprove.
    rechteGeben(6, {1000});
    ModalSteps steps;
    steps.add([this](QDialog *d) {
        Fenster *w = as<Fenster>(d);
        // System groups: a balloon before the right is tested.
        w->GruppeLoeschen(w->gruppenZeile(-3));
        EXPECT_TRUE(w->JvBalloonHintInfo->text().endsWith(QStringLiteral("Aus diesem Grund kann die Gruppe nicht gelöscht werden.")));
        w->GruppeBearbeiten(w->gruppenZeile(-2));
        EXPECT_TRUE(w->JvBalloonHintInfo->text().endsWith(QStringLiteral("Aus diesem Grund kann die Gruppe nicht bearbeitet werden.")));
        EXPECT_TRUE(dialoge->requests().isEmpty());

        dialoge->queue(ferolt::ui::ButtonYes);
        // The row is looked up by group ID at each call because every deletion shifts the rows
        // below it. gruppenZeile() answers -1 once a group has no row.
        w->GruppeLoeschen(w->gruppenZeile(6));
        EXPECT_EQ(dialoge->last().text,
                  QStringLiteral("Dieser Gruppe sind noch 3 Benutzer zugeordnet.Der Benutzer werden in die Gruppe '- nicht zugeordnete Benutzer-' verschoben.\r\n\r\n"
                                 "Wollen Sie die ausgewählte Gruppe wirklich löschen?"));
        // Group 5 is answered with "Nein", so Müller must still be in it at the end, while users
        // 20 to 22 of group 6 have been moved.
        dialoge->queue(ferolt::ui::ButtonNo);
        w->GruppeLoeschen(w->gruppenZeile(5));
        EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Dieser Gruppe ist noch ein Benutzer zugeordnet.")));
        dialoge->queue(ferolt::ui::ButtonYes);
        w->GruppeLoeschen(w->gruppenZeile(8));
        EXPECT_EQ(dialoge->last().text, QStringLiteral("Wollen Sie die ausgewählte Gruppe wirklich löschen?"));
        EXPECT_EQ(w->gruppenZeile(6), -1);
        EXPECT_EQ(w->gruppenZeile(8), -1);
        w->ButtonSpeichern->click();
    });
    EXPECT_EQ(BenutzerverwaltungAnzeigen(), 1);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_USERS where USERGROUPID = -3 and ID between 20 and 22")), 3);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SUP_USER_GROUPS where ID in (6, 8)")), 0);
    EXPECT_TRUE(rechteDerGruppe(6).isEmpty());
    EXPECT_EQ(zahl(QStringLiteral("select USERGROUPID from BAS_USERS where ID = 1")), 5);
}

// "Bearbeiten" and "Löschen" clicked on a system group: the balloon that refuses it stands at the
// clicked cell. Before, it stood below the whole group list, far from the group it meant.
TEST_F(UserAdminTest, TheSystemGroupBalloonStandsAtTheClickedCell)
{
    ModalSteps steps;
    steps.add([](QDialog *d) {
        Fenster *w = as<Fenster>(d);
        struct Fall { int gruppe; int spalte; const char *ende; };
        const Fall faelle[] = {{-2, Fenster::SpalteBearbeiten, "nicht bearbeitet werden."},
                               {-3, Fenster::SpalteLoeschen, "nicht gelöscht werden."}};
        for (const Fall &f : faelle) {
            SCOPED_TRACE(f.ende);
            QTableWidget *gruppen = w->cxGridBenutzerGruppen;
            // The rectangle is in viewport coordinates, which suits the click on the viewport. It
            // is converted to screen coordinates further down, because the balloon's position is
            // compared on the screen.
            const QRect zelle = gruppen->visualRect(gruppen->model()->index(w->gruppenZeile(f.gruppe), f.spalte));
            // A row or column that does not exist or is hidden yields an invalid rectangle, and
            // the click would then miss the cell under test.
            ASSERT_TRUE(zelle.isValid());
            QTest::mouseClick(gruppen->viewport(), Qt::LeftButton, {}, zelle.center());
            ASSERT_TRUE(w->JvBalloonHintInfo->isShowing());
            EXPECT_TRUE(w->JvBalloonHintInfo->text().endsWith(QString::fromUtf8(f.ende))) << qPrintable(w->JvBalloonHintInfo->text());
            const QRect global(gruppen->viewport()->mapToGlobal(zelle.topLeft()), zelle.size());
            EXPECT_TRUE(global.contains(w->JvBalloonHintInfo->pos()))
                << w->JvBalloonHintInfo->pos().x() << "," << w->JvBalloonHintInfo->pos().y() << " not in the cell at "
                << global.x() << "," << global.y();
        }
        w->reject();
    });
    EXPECT_EQ(BenutzerverwaltungAnzeigen(), 254);
    EXPECT_EQ(steps.pending(), 0);
}

// A click on a group without users empties "Benutzerdetails"; a click back shows its user again.
// Before, the details of the last group's user stayed under the empty list.
TEST_F(UserAdminTest, AGroupWithoutUsersShowsNoUserDetails)
{
    ausfuehren(QStringLiteral("insert into SUP_USER_GROUPS (ID, LABEL) values (6, 'Leer')"));
    ModalSteps steps;
    steps.add([](QDialog *d) {
        Fenster *w = as<Fenster>(d);
        QTableWidget *gruppen = w->cxGridBenutzerGruppen;
        // Clicks with the mouse and does not call GruppeFokussieren(), because the update after a
        // click is what is being tested.
        const auto klicken = [&](int gruppe) {
            const QRect zelle = gruppen->visualRect(gruppen->model()->index(w->gruppenZeile(gruppe), 0));
            QTest::mouseClick(gruppen->viewport(), Qt::LeftButton, {}, zelle.center());
        };
        klicken(5);
        // The details must be filled first, otherwise the empty text after the next click would
        // show nothing.
        ASSERT_TRUE(w->cxRichEditVorschau->toPlainText().contains(QStringLiteral("Müller")));
        klicken(6);
        // The title proves that the click has reached the empty group, so empty details cannot
        // come from a click that missed.
        EXPECT_TRUE(w->cxGroupBoxBenuterListe->title().endsWith(QStringLiteral("Leer")));
        EXPECT_TRUE(w->cxRichEditVorschau->toPlainText().isEmpty()) << qPrintable(w->cxRichEditVorschau->toPlainText());
        klicken(5);
        EXPECT_TRUE(w->cxRichEditVorschau->toPlainText().contains(QStringLiteral("Müller")));
        w->reject();
    });
    EXPECT_EQ(BenutzerverwaltungAnzeigen(), 254);
    EXPECT_EQ(steps.pending(), 0);
}

// Two levels are checked. Without the right to view, the window does not open at all; with that
// right alone it opens, and each attempt to change something is refused.
TEST_F(UserAdminTest, MissingRightsRefuseEveryChange)
{
    anmelden(QStringLiteral("Müller"), QStringLiteral("Geheim"));
    // No step is queued because no dialog may appear: the call answers 0 and leaves a single
    // message.
    EXPECT_EQ(BenutzerverwaltungOeffnen(), 0);
    ASSERT_EQ(dialoge->requests().size(), 1);
    dialoge->clear();
    // Müller's group may see the administration but not change it.
    rechteGeben(5, {3100});
    // Müller logs on again after the grant, so that the session starts with the new right.
    anmelden(QStringLiteral("Müller"), QStringLiteral("Geheim"));
    ModalSteps steps;
    steps.add([this](QDialog *d) {
        Fenster *w = as<Fenster>(d);
        w->GruppeFokussieren(5);
        w->BenutzerAuswaehlen({1});
        // The methods are called directly, so each has to test the right itself whatever the state
        // of its button. Five calls must give five messages with the same text.
        w->BenutzerNeu();
        w->BenutzerBearbeiten();
        w->GruppeHinzufuegen();
        w->GruppeBearbeiten(w->gruppenZeile(5));
        w->GruppeLoeschen(w->gruppenZeile(5));
        ASSERT_EQ(dialoge->requests().size(), 5);
        for (const auto &r : dialoge->requests())
            EXPECT_EQ(r.text, dialoge->requests().first().text);
        w->reject();
    });
    EXPECT_EQ(BenutzerverwaltungOeffnen(), 254);
}

// Adding, editing and deleting a group depend on 3104. The rights for users, 3100 to 3103, are
// present in both passes and must not be enough.
TEST_F(UserAdminTest, GroupsAreMadeChangedAndDeletedOnlyWithTheRightsManagement)
{
    ausfuehren(QStringLiteral("insert into SUP_USER_GROUPS (ID, LABEL) values (6, 'Lager')"));
    for (const bool verwalten : {false, true}) {
        SCOPED_TRACE(verwalten ? "with the rights management" : "editing and deleting users only");
        ausfuehren(QStringLiteral("delete from SUP_GRANTED_USERRIGHTS where GROUPID = 5"));
        rechteGeben(5, verwalten ? QList<int>{3100, 3101, 3102, 3103, 3104} : QList<int>{3100, 3101, 3102, 3103});
        anmelden(QStringLiteral("Müller"), QStringLiteral("Geheim"));
        dialoge->clear();
        int editoren = 0;
        ModalSteps steps;
        steps.add([&](QDialog *d) {
            Fenster *w = as<Fenster>(d);
            // Adding is started with a click on the link and editing through the method. With the
            // right, each of the two blocks until its editor step has cancelled the group editor.
            QTest::mouseClick(w->LinkGruppeHinzufuegen1, Qt::LeftButton);
            w->GruppeBearbeiten(w->gruppenZeile(6));
            if (!verwalten) {
                w->GruppeLoeschen(w->gruppenZeile(6));
                // Each one refused with the standard message; the group stays.
                EXPECT_EQ(dialoge->requests().size(), 3);
                EXPECT_GE(w->gruppenZeile(6), 0);
            }
            w->ButtonAbbrechen->click();
        });
        if (verwalten) {
            // The group editor opens for the new group and for "Lager".
            for (int i = 0; i < 2; ++i)
                steps.add([&](QDialog *d) {
                    ++editoren;
                    as<GruppenEditor>(d)->ButtonAbbrechen->click();
                });
        }
        EXPECT_EQ(BenutzerverwaltungOeffnen(), 254);
        EXPECT_EQ(steps.pending(), 0);
        EXPECT_EQ(editoren, verwalten ? 2 : 0);
        // Holds in both passes: without the right nothing was allowed, and with it the editors and
        // the window were cancelled.
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from SUP_USER_GROUPS where ID = 6")), 1);
    }
}

// When the caller passes its own transaction, saving and cancelling affect only the window's part
// of it. HIDDEN of user 1 is followed through the stages: 0 after cancelling, -1 inside the
// transaction after saving, and -1 for others after the caller's commit.
TEST_F(UserAdminTest, InsideACallersTransactionTheWindowWorksUnderASavepoint)
{
    db::TransactionOptions o;
    o.isolation = db::Isolation::Snapshot;
    db::FbTransaction aussen(&dm->IB_ConnectionMain, o);
    aussen.start();
    // Builds the step for both endings. The inner function copies the flag, because it runs after
    // this one has returned and its parameter is gone.
    auto loeschen = [this](bool speichern) {
        return [this, speichern](QDialog *d) {
            Fenster *w = as<Fenster>(d);
            w->GruppeFokussieren(5);
            w->BenutzerAuswaehlen({1});
            dialoge->queue(ferolt::ui::ButtonYes);
            w->ButtonLoeschen->click();
            (speichern ? w->ButtonSpeichern : w->ButtonAbbrechen)->click();
        };
    };
    // Reads through the given transaction, since a change that is not yet committed can be seen
    // only there.
    auto hiddenIn = [&](db::FbTransaction &t) {
        db::FbQuery q(&dm->IB_ConnectionMain, &t);
        q.sql() << QStringLiteral("select HIDDEN from BAS_USERS where ID = 1");
        q.open();
        return q.field(QStringLiteral("HIDDEN")).asInteger();
    };
    ModalSteps steps;
    steps.add(loeschen(false));
    EXPECT_EQ(BenutzerverwaltungAnzeigen(&aussen), 254);
    EXPECT_EQ(hiddenIn(aussen), 0); // rolled back to the savepoint
    steps.add(loeschen(true));
    // The same outer transaction is used again, which shows that the cancelled run before has not
    // ended it or left it unusable.
    EXPECT_EQ(BenutzerverwaltungAnzeigen(&aussen), 1);
    EXPECT_EQ(hiddenIn(aussen), -1);
    EXPECT_EQ(zahl(QStringLiteral("select HIDDEN from BAS_USERS where ID = 1")), 0); // the caller commits
    aussen.commit();
    EXPECT_EQ(zahl(QStringLiteral("select HIDDEN from BAS_USERS where ID = 1")), -1);
}

// A user or group whose editor is open at another workstation is not deleted under it: the
// holder is named and the row stays; once that editor is closed the delete goes through.
TEST_F(UserAdminTest, AUserOrGroupEditedElsewhereIsNotDeletedAndTheHolderIsNamed)
{
    ausfuehren(QStringLiteral("insert into SUP_USER_GROUPS (ID, LABEL) values (6, 'Lager')"));
    rechteGeben(6, {1000});
    auto andere = datenbank.attachAnother();
    // The second attachment stands for another workstation. It holds user 1 and group 6 until the
    // two transactions are rolled back in the middle of the step.
    auto benutzerHalter = sperreAndererArbeitsplatz(*andere, QStringLiteral("BAS_USERS"), 1);
    auto gruppenHalter = sperreAndererArbeitsplatz(*andere, QStringLiteral("SUP_USER_GROUPS"), 6);
    QStringList meldungen;
    ModalSteps steps;
    steps.add([&](QDialog *d) {
        Fenster *w = as<Fenster>(d);
        // Runs the same two deletions twice, first against the held rows and then against the
        // released ones. Each run clears the recorded messages and queues a "Ja" before each
        // question.
        const auto loeschen = [&] {
            w->GruppeFokussieren(5);
            w->BenutzerAuswaehlen({1});
            dialoge->clear();
            dialoge->queue(ferolt::ui::ButtonYes);
            w->ButtonLoeschen->click();
            dialoge->queue(ferolt::ui::ButtonYes);
            w->GruppeLoeschen(w->gruppenZeile(6));
        };
        loeschen();
        // Collected before the second run, because loeschen() clears the recorded requests.
        for (const auto &r : dialoge->requests())
            meldungen << r.text;
        EXPECT_NE(w->gruppenZeile(6), -1);
        w->GruppeFokussieren(5);
        EXPECT_EQ(w->cxGridBenutzerListeDBTableView->rowCount(), 1);

        // Rolling back ends the locks without changing the rows, just as closing the other editor
        // would.
        benutzerHalter->rollback();
        gruppenHalter->rollback();
        loeschen();
        EXPECT_EQ(w->gruppenZeile(6), -1);
        w->GruppeFokussieren(5);
        EXPECT_EQ(w->cxGridBenutzerListeDBTableView->rowCount(), 0);
        w->ButtonSpeichern->click();
    });
    EXPECT_EQ(BenutzerverwaltungAnzeigen(), 1);
    EXPECT_EQ(steps.pending(), 0);
    // Each delete asked, and then said who edits the row.
    ASSERT_EQ(meldungen.size(), 4) << qPrintable(meldungen.join(QStringLiteral(" | ")));
    // The order is question, refusal, question, refusal, so the entries at 1 and 3 are those that
    // have to name the holder.
    for (int i : {1, 3}) {
        EXPECT_TRUE(meldungen[i].contains(QStringLiteral("Benutzer: Anna Admin"))) << qPrintable(meldungen[i]);
        EXPECT_TRUE(meldungen[i].contains(QStringLiteral("Rechner: PLATZ-B"))) << qPrintable(meldungen[i]);
    }
    EXPECT_EQ(zahl(QStringLiteral("select HIDDEN from BAS_USERS where ID = 1")), -1);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SUP_USER_GROUPS where ID = 6")), 0);
}

// A user deleted in the window no longer logs on: the deletion kept the row with its password.
// Only hidden, or only left without a group by a group's deletion, a user still logs on.
TEST_F(UserAdminTest, ADeletedUserNoLongerLogsOnWhileAHiddenOrUnassignedOneStillDoes)
{
    // Both extra users take over Müller's stored password, so "Geheim" is valid for all three and
    // a failed logon cannot be put down to the password. Berg is hidden but has a group; Lang is
    // visible but unassigned. A deletion sets both marks, and only the two together bar the logon.
    ausfuehren(QStringLiteral("insert into BAS_USERS (ID, NAME1, USERNAME, USERPASSWORD, USERGROUPID, HIDDEN) "
                              "select 7, 'Berg', 'berg', USERPASSWORD, 5, -1 from BAS_USERS where ID = 1"));
    ausfuehren(QStringLiteral("insert into BAS_USERS (ID, NAME1, USERNAME, USERPASSWORD, USERGROUPID, HIDDEN) "
                              "select 8, 'Lang', 'lang', USERPASSWORD, -3, 0 from BAS_USERS where ID = 1"));
    ModalSteps steps;
    steps.add([this](QDialog *d) {
        Fenster *w = as<Fenster>(d);
        w->GruppeFokussieren(5);
        w->BenutzerAuswaehlen({1});
        dialoge->queue(ferolt::ui::ButtonYes);
        w->ButtonLoeschen->click();
        w->ButtonSpeichern->click();
    });
    EXPECT_EQ(BenutzerverwaltungAnzeigen(), 1);
    TBenutzer b;
    const QString ordner = programmOrdner.path() + QStringLiteral("/");
    // The deleted user is answered like a name that does not exist, even though his row and
    // password are still stored.
    EXPECT_EQ(liste.BenutzerAnmelden(QStringLiteral("Müller"), QStringLiteral("Geheim"), b, ordner, 0), baUnbekannterName);
    EXPECT_EQ(liste.BenutzerAnmelden(QStringLiteral("berg"), QStringLiteral("Geheim"), b, ordner, 0), baAngemeldet);
    EXPECT_EQ(liste.BenutzerAnmelden(QStringLiteral("lang"), QStringLiteral("Geheim"), b, ordner, 0), baAngemeldet);
}

// A user whose editor is open at another workstation is neither dragged onto another group nor
// moved to the unassigned users by his group's deletion: the holder is named, the user and his
// group stay; once that editor is closed both go through.
TEST_F(UserAdminTest, AUserEditedElsewhereIsNotMovedByADragNorByHisGroupsDeletion)
{
    gruppenMitBerg();
    auto andere = datenbank.attachAnother();
    // The lock is on Berg himself, not on his group, so the group's deletion has to look at the
    // users it would move.
    auto halter = sperreAndererArbeitsplatz(*andere, QStringLiteral("BAS_USERS"), 7);
    QStringList meldungen;
    ModalSteps steps;
    steps.add([&](QDialog *d) {
        Fenster *w = as<Fenster>(d);
        // Counting focuses the group as a side effect. That does no harm to the drags, since
        // ziehen() focuses its own source group first.
        const auto benutzerIn = [&](int gruppe) {
            w->GruppeFokussieren(gruppe);
            return w->cxGridBenutzerListeDBTableView->rowCount();
        };
        dialoge->clear();
        // A drag asks no question, so the held user causes one message. The group deletion after
        // it asks first and then refuses, which makes three in all.
        ziehen(w, 6, {7}, 8);
        EXPECT_EQ(benutzerIn(8), 0);
        dialoge->queue(ferolt::ui::ButtonYes);
        w->GruppeLoeschen(w->gruppenZeile(6));
        EXPECT_NE(w->gruppenZeile(6), -1);
        EXPECT_EQ(benutzerIn(6), 1);
        for (const auto &r : dialoge->requests())
            meldungen << r.text;

        // That editor closed: the drag and then the deletion of his new group go through.
        halter->rollback();
        dialoge->clear();
        ziehen(w, 6, {7}, 8);
        EXPECT_EQ(benutzerIn(8), 1);
        dialoge->queue(ferolt::ui::ButtonYes);
        w->GruppeLoeschen(w->gruppenZeile(8));
        EXPECT_EQ(w->gruppenZeile(8), -1);
        // The list was cleared before the second drag, so the single request is the question about
        // deleting group 8; the drag itself went through without a message.
        EXPECT_EQ(dialoge->requests().size(), 1);
        w->ButtonSpeichern->click();
    });
    EXPECT_EQ(BenutzerverwaltungAnzeigen(), 1);
    EXPECT_EQ(steps.pending(), 0);
    // Held: the drag named the holder; the group's deletion asked and then named him.
    ASSERT_EQ(meldungen.size(), 3) << qPrintable(meldungen.join(QStringLiteral(" | ")));
    // Entry 0 is the refused drag and entry 2 the refused deletion; entry 1 is the question
    // between them and names nobody.
    for (int i : {0, 2}) {
        EXPECT_TRUE(meldungen[i].contains(QStringLiteral("Benutzer: Anna Admin"))) << qPrintable(meldungen[i]);
        EXPECT_TRUE(meldungen[i].contains(QStringLiteral("Rechner: PLATZ-B"))) << qPrintable(meldungen[i]);
    }
    // Berg went from 6 to 8 by the drag and from there to -3 when 8 was deleted. Group 6 outlives
    // the test because its deletion was refused and not tried again.
    EXPECT_EQ(zahl(QStringLiteral("select USERGROUPID from BAS_USERS where ID = 7")), -3);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SUP_USER_GROUPS where ID = 6")), 1);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from SUP_USER_GROUPS where ID = 8")), 0);
}

// The refusals for system users and system groups name no field: error icon, no field header.
// Before, they carried "Dieses Feld ist nicht korrekt ausgefüllt!".
TEST_F(UserAdminTest, TheSystemRefusalsCarryNoFieldHeader)
{
    ModalSteps steps;
    steps.add([](QDialog *d) {
        Fenster *w = as<Fenster>(d);
        QTableWidget *gruppen = w->cxGridBenutzerGruppen;
        const auto gruppenKlick = [&](int gruppe, int spalte) {
            const QRect zelle = gruppen->visualRect(gruppen->model()->index(w->gruppenZeile(gruppe), spalte));
            QTest::mouseClick(gruppen->viewport(), Qt::LeftButton, {}, zelle.center());
        };
        // Pairs the start of the expected text with the action that brings up the balloon, so that
        // a method call and two mouse clicks can share the same checks.
        struct Fall { const char *anfang; std::function<void()> ausloesen; };
        const Fall faelle[] = {
            {"Bei diesem Benutzer handelt es sich um einen Systembenutzer.",
             [&] {
                 w->GruppeFokussieren(-2);
                 w->BenutzerAuswaehlen({BenutzerIDAdministrator});
                 w->BenutzerLoeschen();
             }},
            {"Bei dieser Gruppe handelt es sich um eine Systemgruppe.", [&] { gruppenKlick(-2, Fenster::SpalteBearbeiten); }},
            {"Bei dieser Gruppe handelt es sich um eine Systemgruppe.", [&] { gruppenKlick(-3, Fenster::SpalteLoeschen); }},
        };
        for (const Fall &f : faelle) {
            SCOPED_TRACE(f.anfang);
            // Hidden before each case, so a balloon that is showing afterwards must come from this
            // case and not from the one before.
            w->JvBalloonHintInfo->hideBalloon();
            f.ausloesen();
            ASSERT_TRUE(w->JvBalloonHintInfo->isShowing());
            EXPECT_TRUE(w->JvBalloonHintInfo->text().startsWith(QString::fromUtf8(f.anfang)));
            EXPECT_TRUE(w->JvBalloonHintInfo->header().isEmpty()) << qPrintable(w->JvBalloonHintInfo->header());
            EXPECT_EQ(w->JvBalloonHintInfo->icon(), ferolt::ui::BalloonHint::Icon::Error);
            EXPECT_TRUE(w->JvBalloonHintInfo->playSound());
        }
        w->reject();
    });
    EXPECT_EQ(BenutzerverwaltungAnzeigen(), 254);
    EXPECT_EQ(steps.pending(), 0);
}

// A key pressed in the window, in either list, takes the balloon away; the list keeps the key.
TEST_F(UserAdminTest, AKeyClosesTheBalloonAndStillMovesInTheList)
{
    ModalSteps steps;
    steps.add([](QDialog *d) {
        Fenster *w = as<Fenster>(d);
        // For the user list the key goes to the grid's inner body. The casts give both entries the
        // same type, which the loop over a braced list needs.
        for (QWidget *liste : {static_cast<QWidget *>(w->cxGridBenutzerGruppen), static_cast<QWidget *>(w->cxGridBenutzerListe->body())}) {
            SCOPED_TRACE(liste->objectName().toStdString());
            // Set up again for each list, because the key of the previous pass has closed the
            // balloon and may have moved the focused group.
            w->GruppeFokussieren(-2);
            w->BenutzerAuswaehlen({BenutzerIDAdministrator});
            w->BenutzerLoeschen();
            ASSERT_TRUE(w->JvBalloonHintInfo->isShowing());
            // Remembered before the key is pressed, to show that closing the balloon does not
            // swallow it. The comparison applies to the group list, as this is the row that its
            // key moves.
            const int zeile = w->cxGridBenutzerGruppen->currentRow();
            QTest::keyClick(liste, Qt::Key_Down);
            EXPECT_FALSE(w->JvBalloonHintInfo->isShowing());
            if (liste == w->cxGridBenutzerGruppen)
                EXPECT_NE(w->cxGridBenutzerGruppen->currentRow(), zeile) << "the key still moves in the list";
        }
        w->reject();
    });
    EXPECT_EQ(BenutzerverwaltungAnzeigen(), 254);
    EXPECT_EQ(steps.pending(), 0);
}
