/*
 * Drives the user editor, and briefly the group editor, through their dialogs and checks what
 * reaches the database. A test first queues a lambda in ModalSteps and then calls BenutzerAendern,
 * BenutzerNeuAnlegen or GruppeNeuAnlegen; the lambda runs while that call has its dialog open. The
 * order matters, and a lambda has to close the dialog by saving, cancelling or rejecting before
 * the call returns. In these tests 1 comes back after saving user 1, -2 after leaving without
 * saving and 0 when no editor opened. The phone number rule is tested directly, without a dialog.
 */
#include "UserAdminFixture.h"

#include "00_Hauptprogramm/02_Hauptfenster/UserAdminSupport.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_BenutzerNeuBearbeiten01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_GruppeNeuBearbeiten01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/PickListWidgets.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

using Editor = TFO_BenutzerNeuBearbeiten01;

TEST_F(UserAdminTest, EditorRefusesBadInputAtTheFaultyBoxAndKeepsAnUntouchedPassword)
{
    // A second user has to hold the login name "berg", or the duplicate-name row of the table
    // below would have nothing to collide with.
    ausfuehren(QStringLiteral("insert into BAS_USERS (ID, NAME1, USERNAME, USERGROUPID, HIDDEN) values (7, 'Berg', 'berg', 5, 0)"));
    // The stored value is kept as it stands, so that the comparison after the save shows whether
    // leaving the password boxes empty rewrote it.
    const QString vorher = text(QStringLiteral("select USERPASSWORD from BAS_USERS where ID = 1"));
    ModalSteps steps;
    steps.add([](QDialog *d) {
        Editor *e = as<Editor>(d);
        // Nothing of the stored password is shown.
        EXPECT_TRUE(e->cxDBTextEditKennwort->text().isEmpty());
        EXPECT_TRUE(e->cxTextEditKennwortBestaetigung->text().isEmpty());
        EXPECT_EQ(e->cxDBTextEditNachname->text(), QStringLiteral("Müller"));
        struct Fall
        {
            const char *nachname, *anmeldeName, *kennwort, *bestaetigung, *telefon;
            // Names the box that must be blamed, as a member pointer, because the table is written
            // without reference to a particular editor object; e->*f.feld resolves it.
            QWidget *Editor::*feld;
        };
        // Each row breaks one rule: a surname of blanks, a login name already taken, a
        // confirmation that differs ("abc" against "abd"), a password of blanks, and a letter in
        // the phone number. The login name "Müller" recurs in the rows that must fail at another
        // box, so it has to be accepted for user 1.
        const Fall faelle[] = {
            {"  ", "Müller", "", "", "", reinterpret_cast<QWidget *Editor::*>(&Editor::cxDBTextEditNachname)},
            {"Müller", "berg", "", "", "", reinterpret_cast<QWidget *Editor::*>(&Editor::cxDBTextEditBenutzername)},
            {"Müller", "Müller", "abc", "abd", "", reinterpret_cast<QWidget *Editor::*>(&Editor::cxTextEditKennwortBestaetigung)},
            {"Müller", "Müller", "   ", "   ", "", reinterpret_cast<QWidget *Editor::*>(&Editor::cxDBTextEditKennwort)},
            {"Müller", "Müller", "", "", " 0711 x2 ", reinterpret_cast<QWidget *Editor::*>(&Editor::cxDBTextEditTelefon)},
        };
        // Every row fills all five boxes, so a bad value from the previous row cannot cause the
        // refusal that is being checked.
        for (const Fall &f : faelle) {
            e->cxDBTextEditNachname->setText(QString::fromUtf8(f.nachname));
            e->cxDBTextEditBenutzername->setText(QString::fromUtf8(f.anmeldeName));
            e->cxDBTextEditKennwort->setText(QString::fromUtf8(f.kennwort));
            e->cxTextEditKennwortBestaetigung->setText(QString::fromUtf8(f.bestaetigung));
            e->cxDBTextEditTelefon->setText(QString::fromUtf8(f.telefon));
            // A refused save leaves the dialog open, which is what lets one dialog serve the whole
            // table.
            e->ButtonSpeichern->click();
            EXPECT_TRUE(e->isVisible()) << f.nachname << f.anmeldeName << f.kennwort << f.telefon;
            EXPECT_EQ(e->JvBalloonHintInfo->control(), e->*f.feld) << f.nachname << f.anmeldeName << f.kennwort << f.telefon;
            // The balloon repeats the tooltip of the faulty box, so the wording of a message is
            // not fixed here.
            EXPECT_EQ(e->JvBalloonHintInfo->text(), (e->*f.feld)->toolTip());
        }
        // Blanks around a phone number are dropped; the password boxes stay empty: unchanged.
        e->cxDBTextEditTelefon->setText(QStringLiteral(" +49 711-12 "));
        // Surname and login name still hold "Müller" from the last row, so with a valid phone
        // number nothing is left to stop this save.
        e->cxDBTextEditKennwort->clear();
        e->cxTextEditKennwortBestaetigung->clear();
        e->cxDBMemoAnmerkungen->setPlainText(QStringLiteral("Neu im Team"));
        e->ButtonSpeichern->click();
        EXPECT_FALSE(e->isVisible()) << e->JvBalloonHintInfo->text().toStdString();
    });
    EXPECT_EQ(BenutzerAendern(nullptr, 1), 1);
    // The outer blanks of " +49 711-12 " are gone, while the blank after 49 is part of the number
    // and stays.
    EXPECT_EQ(text(QStringLiteral("select PHONE from BAS_USERS where ID = 1")), QStringLiteral("+49 711-12"));
    EXPECT_EQ(text(QStringLiteral("select NOTES from BAS_USERS where ID = 1")), QStringLiteral("Neu im Team"));
    EXPECT_EQ(text(QStringLiteral("select USERPASSWORD from BAS_USERS where ID = 1")), vorher);

    // A typed password replaces it; a confirmation differing only by surrounding blanks is accepted.
    steps.add([](QDialog *d) {
        Editor *e = as<Editor>(d);
        e->cxDBTextEditKennwort->setText(QStringLiteral("Anders 5"));
        e->cxTextEditKennwortBestaetigung->setText(QStringLiteral(" Anders 5 "));
        e->ButtonSpeichern->click();
        EXPECT_FALSE(e->isVisible());
    });
    EXPECT_EQ(BenutzerAendern(nullptr, 1), 1);
    // The stored value is checked through verify instead of being compared with the typed text, so
    // the test does not depend on how passwords are stored. It is the password without the blanks
    // of the confirmation that has to match.
    EXPECT_TRUE(passwords::verify(QStringLiteral("Anders 5"), text(QStringLiteral("select USERPASSWORD from BAS_USERS where ID = 1"))));
}

TEST_F(UserAdminTest, TheBuiltInAdministratorKeepsOnlyPasswordPictureAndNotesEditable)
{
    ModalSteps steps;
    steps.add([](QDialog *d) {
        Editor *e = as<Editor>(d);
        // These boxes are disabled outright, unlike in the read-only editor of the lock test,
        // where the surname box is checked with isReadOnly. The tooltip tells which box failed.
        for (QWidget *w : std::initializer_list<QWidget *>{e->cxDBTextEditNachname, e->cxDBTextEditVorname, e->cxDBTextEditBenutzername,
                                                           e->cxDBLookupComboBoxBenutzerGruppe, e->cxDBTextEditTelefon,
                                                           e->ButtonUnterschriftLaden, e->cxDBImageComboBoxAnrede})
            EXPECT_FALSE(w->isEnabled()) << w->toolTip().toStdString();
        for (QWidget *w : std::initializer_list<QWidget *>{e->cxDBTextEditKennwort, e->cxTextEditKennwortBestaetigung,
                                                           e->cxDBMemoAnmerkungen, e->ButtonBildLaden})
            EXPECT_TRUE(w->isEnabled());
        e->ButtonAbbrechen->click();
    });
    EXPECT_EQ(BenutzerAendern(nullptr, BenutzerIDAdministrator), -2);
}

TEST_F(UserAdminTest, UserLockResultsDecideHowTheEditorOpens)
{
    // sperre is what the replaced lock function returns; the other fields are what must follow:
    // the result of BenutzerAendern, whether a window appeared, whether it was read-only, and how
    // many times the lock was released.
    struct Fall { int sperre; int ergebnis; bool fenster; bool schreibgeschuetzt; int freigaben; };
    const Fall faelle[] = {
        {0, 1, true, false, 1},   // free: ours to edit and to release
        {1, -2, true, true, 0},   // edited elsewhere, read-only chosen
        {-1, -2, true, true, 0},  // no lock to be had: read-only, never editing
        {2, 0, false, false, 0},  // not opened
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.sperre);
        // Counted afresh for each case: a lock that was obtained must be released exactly once,
        // and one that was not obtained must not be released at all.
        int freigaben = 0;
        // Both lock functions are replaced before the editor is opened. The first checks that user
        // 1 of BAS_USERS is asked for and answers with the case's value; the second just counts
        // releases.
        editors::setRecordLockFunctions([&](db::FbTransaction *, const QString &t, int id, bool, bool schreibschutz) {
            EXPECT_EQ(t, QStringLiteral("BAS_USERS"));
            EXPECT_EQ(id, 1);
            EXPECT_TRUE(schreibschutz);
            return f.sperre;
        }, [&](const QString &, int) { ++freigaben; return true; });
        // Stays false if no dialog comes up, as expected for sperre 2, where the queued step never
        // runs.
        bool gesehen = false;
        ModalSteps steps;
        steps.add([&](QDialog *d) {
            gesehen = true;
            Editor *e = as<Editor>(d);
            EXPECT_EQ(e->cxDBTextEditNachname->isReadOnly(), f.schreibgeschuetzt);
            EXPECT_EQ(e->ButtonSpeichern->isEnabled(), !f.schreibgeschuetzt);
            EXPECT_TRUE(e->ButtonAbbrechen->isEnabled());
            // setText also works on a read-only box, so the text changes in each case that opens a
            // window. In the read-only cases it is the disabled save button, whose click does
            // nothing, that keeps the change out of the database.
            e->cxDBTextEditNachname->setText(QStringLiteral("Müller-Lüdenscheidt"));
            e->ButtonSpeichern->click();
            // With sperre 0 the save has already closed the window; with 1 and -1 it is still open
            // and has to be cancelled for BenutzerAendern to return -2.
            if (e->isVisible())
                e->ButtonAbbrechen->click();
        });
        EXPECT_EQ(BenutzerAendern(nullptr, 1), f.ergebnis);
        EXPECT_EQ(gesehen, f.fenster);
        EXPECT_EQ(freigaben, f.freigaben);
        // The first case really saves "Müller-Lüdenscheidt", so the name is put back before the
        // next case.
        ausfuehren(QStringLiteral("update BAS_USERS set NAME1 = 'Müller' where ID = 1"));
    }
}

TEST(UserEditor, PhoneNumbers)
{
    // An empty number is allowed, as is a single digit. Blanks and hyphens may stand between
    // digits, and a plus may lead.
    for (const char *gut : {"", "0711 12345", "+49 711-123", "1"})
        EXPECT_TRUE(TelefonnummerZulaessig(QString::fromUtf8(gut))) << gut;
    // A hyphen may neither begin nor end the number, a plus may not follow digits, and brackets
    // are refused. The last entry is an Arabic-Indic digit: a digit to Unicode, but not one of 0
    // to 9.
    for (const char *schlecht : {"0711 x", "-0711", "0711-", "49+711", "(0711)", "٣"})
        EXPECT_FALSE(TelefonnummerZulaessig(QString::fromUtf8(schlecht))) << schlecht;
}

TEST_F(UserAdminTest, TheEditedUserIsLockedAgainstOtherWorkstationsUntilTheEditorCloses)
{
    auto andere = datenbank.attachAnother();
    // Whether another workstation could take the user's lock row now.
    auto gesperrt = [&] {
        db::TransactionOptions o;
        // Without waiting, a held row raises an error at once. A waiting update would hang the
        // test, because the editor holding the lock is closed by the same step that runs this
        // probe.
        o.wait = false;
        db::FbTransaction t(andere.get(), o);
        db::FbQuery q(andere.get(), &t);
        // Setting ID to itself changes no data but still needs the row's write lock. An update
        // that matches no row raises nothing, so false means either a free row or none at all.
        q.sql() << QStringLiteral("update SYS_USER_LOCKINGS set ID = ID where (TABLENAME = 'BAS_USERS') and (RECORDID = 1)");
        bool konflikt = false;
        try {
            q.execute();
        } catch (const FeroltException &) {
            konflikt = true;
        }
        // Rolled back after success as well as after a conflict, so that the probe does not itself
        // keep the row locked.
        t.rollback();
        return konflikt;
    };
    bool waehrendDesBearbeitens = false;
    ModalSteps steps;
    steps.add([&](QDialog *d) {
        // Probed before the cancel click, while the editor is still open; the second probe after
        // the call shows that closing it gave the lock up.
        waehrendDesBearbeitens = gesperrt();
        as<Editor>(d)->ButtonAbbrechen->click();
    });
    EXPECT_EQ(BenutzerAendern(nullptr, 1), -2);
    EXPECT_TRUE(waehrendDesBearbeitens);
    EXPECT_FALSE(gesperrt());
}

TEST_F(UserAdminTest, AnUntouchedNewUserClosesWithoutAQuestionAndLeavesNoRow)
{
    ModalSteps steps;
    steps.add([](QDialog *d) { d->reject(); });
    int gruppe = 5;
    EXPECT_EQ(BenutzerNeuAnlegen(nullptr, gruppe), -2);
    EXPECT_TRUE(dialoge->requests().isEmpty());
    // User 1 is left out of the count, so any row found would be one left behind by the cancelled
    // editor.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_USERS where ID > 1")), 0);
}

TEST_F(UserAdminTest, ReturnInAFieldOpensNoPictureDialog)
{
    ModalSteps steps;
    steps.add([this](QDialog *d) {
        Editor *e = as<Editor>(d);
        // In a Qt dialog, Return can trigger a push button that does not have the focus. A combo
        // box and a line edit are both tried, and neither may open a dialog or close the editor.
        for (QWidget *feld : std::initializer_list<QWidget *>{e->cxDBImageComboBoxAnrede, e->cxDBTextEditNachname}) {
            feld->setFocus();
            QTest::keyClick(feld, Qt::Key_Return);
        }
        EXPECT_TRUE(dialoge->requests().isEmpty());
        EXPECT_TRUE(e->isVisible());
        d->reject();
    });
    int gruppe = 5;
    EXPECT_EQ(BenutzerNeuAnlegen(nullptr, gruppe), -2);
    // Shows that the step really ran; its expectations would otherwise go unchecked without a
    // failure.
    EXPECT_EQ(steps.pending(), 0);
}

// Return in a box of the user and the group editor moves on to the next box, as Tab does; the
// window stays open with what was typed. Before, Return left the focus where it was.
TEST_F(UserAdminTest, ReturnInABoxOfTheEditorsMovesOnToTheNextBox)
{
    auto tippen = [](QWidget *feld, const QString &text) {
        // The focus is set first, since the checks afterwards look at where Return moved it from
        // this box.
        feld->setFocus();
        QTest::keyClicks(feld, text);
        QTest::keyClick(feld, Qt::Key_Return);
    };
    ModalSteps steps;
    steps.add([&](QDialog *d) {
        Editor *e = as<Editor>(d);
        tippen(e->cxDBTextEditVorname, QStringLiteral("Otto"));
        EXPECT_EQ(QApplication::focusWidget(), e->cxDBTextEditNachname);
        tippen(e->cxDBTextEditNachname, QStringLiteral("Krause"));
        EXPECT_EQ(QApplication::focusWidget(), e->cxDBTextEditAbteilung);
        // Starts again at the login name, so the boxes between department and login name are not
        // walked through.
        tippen(e->cxDBTextEditBenutzername, QStringLiteral("okrause"));
        EXPECT_EQ(QApplication::focusWidget(), e->cxDBTextEditKennwort);
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->cxDBTextEditVorname->text(), QStringLiteral("Otto"));
        EXPECT_EQ(e->cxDBTextEditNachname->text(), QStringLiteral("Krause"));
        e->ButtonAbbrechen->click();
    });
    int gruppe = 5;
    EXPECT_EQ(BenutzerNeuAnlegen(nullptr, gruppe), -2);
    steps.add([&](QDialog *d) {
        auto *g = as<TFO_GruppeNeuBearbeiten01>(d);
        tippen(g->cxTextEditGruppenName, QStringLiteral("Lager"));
        EXPECT_EQ(QApplication::focusWidget(), g->cxLookupComboBoxRechteVorlage);
        EXPECT_TRUE(g->isVisible());
        EXPECT_EQ(g->cxTextEditGruppenName->text(), QStringLiteral("Lager"));
        g->ButtonAbbrechen->click();
    });
    EXPECT_EQ(GruppeNeuAnlegen(nullptr), -2);
    EXPECT_EQ(steps.pending(), 0);
    // Covers both editors: cancelling after something was typed must not raise a question either.
    EXPECT_TRUE(dialoge->requests().isEmpty());
}

namespace {

// Opens the list and clicks its entry of that value, as the mouse does.
void eintragKlicken(ferolt::ui::ImageComboBox *liste, const QString &wert)
{
    const int i = liste->items().indexOfValue(wert);
    // A failed ASSERT leaves just this helper, without clicking; the calling test carries on.
    ASSERT_GE(i, 0) << wert.toStdString();
    // The list must be open before the click, because the position of the entry is taken from the
    // view on screen. The click goes to the viewport, which is where an item view receives its
    // mouse events.
    liste->showPopup();
    QAbstractItemView *v = liste->view();
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(i, 0)).center());
}

} // namespace

// "Anrede" and "Titel" offer the company's salutations and titles; a click on one writes its
// text, the separator clears the column and the new entry makes one through its dialog, which the
// box then shows.
TEST_F(UserAdminTest, SalutationAndTitleOfferTheListsTheSeparatorAndTheNewEntry)
{
    ausfuehren(QStringLiteral("insert into SUP_SALUTATIONS (ID, LABEL_L01) values (1, 'Herr')"));
    ausfuehren(QStringLiteral("insert into SUP_SALUTATIONS (ID, LABEL_L01) values (2, 'Frau')"));
    ausfuehren(QStringLiteral("insert into SUP_TITLES (ID, LABEL_L01) values (1, 'Dr.')"));
    ferolt::lookups::LookupLists listen{*Global()->glKleinstammdaten};
    // Refreshed after the inserts and before the editor opens, since the editor is expected to
    // offer the new rows.
    listen.ksdAnreden.AnredenlisteAktualisieren(nullptr);
    listen.ksdTitel.TitellisteAktualisieren(nullptr);
    // d refers to the shared set of dialog functions, so replacing a member affects the editor
    // too. vorher is a copy, written back at the end of the test.
    ferolt::contacts::LookupEntryDialogs &d = ferolt::contacts::lookupEntryDialogs();
    const ferolt::contacts::LookupEntryDialogs vorher = d;
    int neueTitel = 0;
    // Takes the place of the title dialog: it adds the row and returns its ID, 9, from which the
    // box must arrive at "Dipl.-Ing.". The empty vorgabe is expected because the separator was
    // clicked just before.
    d.TitelNeuAnlegen = [&](db::FbTransaction *t, const QString &vorgabe) {
        ++neueTitel;
        EXPECT_TRUE(vorgabe.isEmpty());
        // As the title dialog saves: in the editor's transaction.
        t->connection()->executeImmediate(
            QStringLiteral("insert into SUP_TITLES (ID, LABEL_L01) values (9, 'Dipl.-Ing.')"), t);
        return 9;
    };
    ModalSteps steps;
    steps.add([&](QDialog *dlg) {
        Editor *e = as<Editor>(dlg);
        QStringList anreden;
        for (const ferolt::ui::PickItem &i : e->cxDBImageComboBoxAnrede->items().items())
            anreden << i.value.toString();
        // "-t-" is the value of the separator and "-n-" that of the new entry. Further entries in
        // the list would not fail the check.
        for (const char *a : {"Herr", "Frau", "-t-", "-n-"})
            EXPECT_TRUE(anreden.contains(QLatin1String(a))) << a << " in " << anreden.join(QLatin1Char('|')).toStdString();
        eintragKlicken(e->cxDBImageComboBoxAnrede, QStringLiteral("Frau"));
        EXPECT_EQ(e->cxDBImageComboBoxAnrede->currentText(), QStringLiteral("Frau"));
        // The title goes from "Dr." to empty to the newly made one, so the stored title shows that
        // the last choice wins.
        eintragKlicken(e->cxDBImageComboBoxTitel, QStringLiteral("Dr."));
        eintragKlicken(e->cxDBImageComboBoxTitel, QStringLiteral("-t-"));
        eintragKlicken(e->cxDBImageComboBoxTitel, QStringLiteral("-n-"));
        EXPECT_EQ(e->cxDBImageComboBoxTitel->currentText(), QStringLiteral("Dipl.-Ing."));
        e->ButtonSpeichern->click();
        EXPECT_FALSE(e->isVisible()) << e->JvBalloonHintInfo->text().toStdString();
    });
    EXPECT_EQ(BenutzerAendern(nullptr, 1), 1);
    EXPECT_EQ(steps.pending(), 0);
    EXPECT_EQ(neueTitel, 1);
    EXPECT_EQ(text(QStringLiteral("select SALUTATION from BAS_USERS where ID = 1")), QStringLiteral("Frau"));
    EXPECT_EQ(text(QStringLiteral("select TITLE from BAS_USERS where ID = 1")), QStringLiteral("Dipl.-Ing."));

    // The separator empties a stored title.
    steps.add([&](QDialog *dlg) {
        Editor *e = as<Editor>(dlg);
        // The editor has been opened anew, so this title comes from the saved row and not from the
        // earlier clicks.
        EXPECT_EQ(e->cxDBImageComboBoxTitel->currentText(), QStringLiteral("Dipl.-Ing."));
        eintragKlicken(e->cxDBImageComboBoxTitel, QStringLiteral("-t-"));
        e->ButtonSpeichern->click();
    });
    EXPECT_EQ(BenutzerAendern(nullptr, 1), 1);
    // coalesce makes NULL visible as '<null>', which tells a cleared column from one holding an
    // empty string.
    EXPECT_EQ(text(QStringLiteral("select coalesce(TITLE, '<null>') from BAS_USERS where ID = 1")), QStringLiteral("<null>"));
    d = vorher;
}
