/*
 * Drives the dialogs that set a password through their own widgets and then checks what reached
 * the user table, the ini file or the message list. Each dialog call blocks until its window
 * closes, so a test first queues a step in ModalSteps, then makes the call, and the step works on
 * the open window. The call's return value tells how it ended, for the own password 1 after
 * saving, -2 after cancelling and 0 when it did not open. Most tests that save then log on with
 * the new password. The record lock functions and the key file are settings outside the test
 * object, so tests set what they need before a dialog opens.
 */
#include "UserAdminFixture.h"

#include "00_Hauptprogramm/02_Hauptfenster/UserAdminActions.h"
#include "00_Hauptprogramm/02_Hauptfenster/UserAdminSupport.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_BenutzerNeuBearbeiten01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_KennwortNeuBearbeiten01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_PasswortZurueckSetzen01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CipherKeyFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"

#include <QFile>
#include "platform/ui/BalloonHint.h"
#include "platform/ui/WinColor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"

#include <QApplication>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>

using KennwortFenster = TFO_KennwortNeuBearbeiten01;

// A failed logon check shows its result as a number: as a raw byte it broke the UTF-8 of the
// test output, which stopped the tools that read it.
TEST(BenutzerAnmeldung, TheResultCodesPrintAsNumbers)
{
    // The expected texts fix the values as well as the form. The codes 250 to 255 are bytes that
    // cannot occur in UTF-8, so one of them printed as a character would make the line invalid.
    const std::pair<std::string, const char *> faelle[] = {
        {::testing::PrintToString(baAngemeldet), "0"},
        {::testing::PrintToString(baUnbekannterName), "250"},
        {::testing::PrintToString(baFalschesKennwort), "251"},
        {::testing::PrintToString(baNameUndKennwortFehlen), "252"},
        {::testing::PrintToString(baNameFehlt), "253"},
        {::testing::PrintToString(baKennwortFehlt), "254"},
        {::testing::PrintToString(baKeinBenutzer), "255"}};
    // gedruckt is a std::string, so this compares contents and not addresses. EXPECT lets the loop
    // go on, so one run reports each code that differs.
    for (const auto &[gedruckt, erwartet] : faelle)
        EXPECT_EQ(gedruckt, erwartet);
}

// The lock is followed from opening to closing: five refused attempts and the good one happen
// under the same lock.
TEST_F(UserAdminTest, AWrongOldPasswordGivesTheBalloonAndTheNewOneWorksAtLogon)
{
    // The dialog works on whoever is logged on, so the logon comes first. This user is the row
    // with ID 1 that the lock check and the queries below rely on.
    anmelden(QStringLiteral("Müller"), QStringLiteral("Geheim"));
    int sperren = 0, freigaben = 0;
    // The first function answers the request for the record lock, the second its release. The
    // answer 0 lets the dialog open; further down the answer 1 keeps it shut. Both capture the
    // counters by reference, so they are replaced before this test ends.
    editors::setRecordLockFunctions([&](db::FbTransaction *, const QString &t, int id, bool, bool schreibschutz) {
        EXPECT_EQ(t, QStringLiteral("BAS_USERS"));
        EXPECT_EQ(id, 1);
        EXPECT_FALSE(schreibschutz);
        ++sperren;
        return 0;
    }, [&](const QString &, int) { ++freigaben; return true; });
    ModalSteps steps;
    // Has to be queued before the opening call, which comes back only once the dialog is closed.
    steps.add([](QDialog *d) {
        KennwortFenster *k = as<KennwortFenster>(d);
        EXPECT_EQ(k->cxTextEditName->text(), QStringLiteral("Jürgen Müller"));
        EXPECT_EQ(k->cxTextEditAnmeldeName->text(), QStringLiteral("Müller"));
        // The hint on the delivery password belongs to the Administrator; isVisibleTo asks whether
        // the label would show together with its window.
        EXPECT_FALSE(k->RzLabelHinweisAuslieferungskennwort->isVisibleTo(k));
        // The pointer to member names the box expected to be refused without needing the window
        // yet; k->*f.feld resolves it once the dialog is open.
        struct Fall { const char *alt, *neu, *bestaetigung; QLineEdit *KennwortFenster::*feld; };
        // Each row has one reason to be refused: a wrong old password, an empty one, a new one of
        // blanks only although both entries match, a differing confirmation and an empty
        // confirmation.
        const Fall faelle[] = {
            {"Falsch", "Neu 12", "Neu 12", &KennwortFenster::cxTextEditBisherigesKennwort},
            {"", "Neu 12", "Neu 12", &KennwortFenster::cxTextEditBisherigesKennwort},
            {"Geheim", "   ", "   ", &KennwortFenster::cxTextEditNeuesKennwort},
            {"Geheim", "Neu 12", "Neu 13", &KennwortFenster::cxTextEditKennwortBestaetigung},
            {"Geheim", "Neu 12", "", &KennwortFenster::cxTextEditKennwortBestaetigung},
        };
        for (const Fall &f : faelle) {
            k->cxTextEditBisherigesKennwort->setText(QString::fromUtf8(f.alt));
            k->cxTextEditNeuesKennwort->setText(QString::fromUtf8(f.neu));
            k->cxTextEditKennwortBestaetigung->setText(QString::fromUtf8(f.bestaetigung));
            k->ButtonSpeichern->click();
            // A refusal must leave the window open, also because the next row goes on in the same
            // window.
            EXPECT_TRUE(k->isVisible()) << f.alt << "/" << f.neu << "/" << f.bestaetigung;
            EXPECT_TRUE(k->JvBalloonHintInfo->isShowing());
            EXPECT_EQ(k->JvBalloonHintInfo->control(), k->*f.feld);
            // The balloon takes its words from the tooltip of the refused box, so changing the
            // tooltip changes the message too.
            EXPECT_EQ(k->JvBalloonHintInfo->text(), (k->*f.feld)->toolTip());
        }
        // The box for the new password is not set here: it still holds "Neu 12" from the last row,
        // so only the old password and the confirmation are filled in.
        k->cxTextEditBisherigesKennwort->setText(QStringLiteral("Geheim"));
        k->cxTextEditKennwortBestaetigung->setText(QStringLiteral("Neu 12"));
        k->ButtonSpeichern->click();
        EXPECT_FALSE(k->isVisible());
    });
    EXPECT_EQ(KennwortAendernOeffnen(), 1);
    // One lock and one release for six clicks on save: a refused attempt neither gives the lock
    // back nor asks for it again.
    EXPECT_EQ(sperren, 1);
    EXPECT_EQ(freigaben, 1);

    TBenutzer b;
    const QString ordner = programmOrdner.path() + QStringLiteral("/");
    // The new password logs on and the old one no longer does, which shows that the change
    // replaced the stored value and did not merely close the window.
    EXPECT_EQ(liste.BenutzerAnmelden(QStringLiteral("Müller"), QStringLiteral("Neu 12"), b, ordner, 0), baAngemeldet);
    EXPECT_EQ(liste.BenutzerAnmelden(QStringLiteral("Müller"), QStringLiteral("Geheim"), b, ordner, 0), baFalschesKennwort);
    // The column must not hold the password in readable form.
    EXPECT_FALSE(text(QStringLiteral("select USERPASSWORD from BAS_USERS where ID = 1")).contains(QLatin1String("Neu 12")));
    // The user changed the own row, so the editor recorded there is that same ID 1.
    EXPECT_EQ(zahl(QStringLiteral("select EDITUSER from BAS_USERS where ID = 1")), 1);

    // Cancelling writes nothing; a record edited elsewhere does not open.
    steps.add([](QDialog *d) { as<KennwortFenster>(d)->ButtonAbbrechen->click(); });
    // The cancelled dialog reports -2, which callers can tell from the 0 of a window that did not
    // open.
    EXPECT_EQ(KennwortAendernOeffnen(), -2);
    // No step is queued for this call, because with the lock refused there is no window for a step
    // to work on.
    editors::setRecordLockFunctions([](db::FbTransaction *, const QString &, int, bool, bool) { return 1; }, {});
    EXPECT_EQ(KennwortAendernOeffnen(), 0);
    EXPECT_EQ(steps.pending(), 0);
}

// The fields refused at "Speichern" are marked; the one the person then types into loses its mark
// at once, the others keep theirs until the next "Speichern".
TEST_F(UserAdminTest, TheMarkOfARefusedPasswordFieldGoesWhenThePersonTypesIntoIt)
{
    // Both marks are needed here: the first faulty box gets one colour, further faulty boxes
    // another.
    anmelden(QStringLiteral("Müller"), QStringLiteral("Geheim"));
    editors::setRecordLockFunctions([](db::FbTransaction *, const QString &, int, bool, bool) { return 0; },
                                    [](const QString &, int) { return true; });
    ModalSteps steps;
    steps.add([](QDialog *d) {
        KennwortFenster *k = as<KennwortFenster>(d);
        // Brings the colour of the widget into the form of the constants FehlerFarbeErsterFehler,
        // FehlerFarbeWeitereFehler and NormalFarbe, so that the two can be compared.
        const auto farbe = [](QWidget *w) { return ferolt::ui::toWinColor(ferolt::ui::controlColor(w)); };
        // Nothing has been typed yet, so the old and the new password are both refused, the old
        // one as the first fault.
        QTest::mouseClick(k->ButtonSpeichern, Qt::LeftButton);
        // A failing ASSERT leaves only this lambda, not the test around it; the checks after it
        // make sense only in an open window.
        ASSERT_TRUE(k->isVisible());
        ASSERT_EQ(farbe(k->cxTextEditBisherigesKennwort), FehlerFarbeErsterFehler);
        ASSERT_EQ(farbe(k->cxTextEditNeuesKennwort), FehlerFarbeWeitereFehler);
        // Real key events stand for the person typing. setText would emit textChanged but not
        // textEdited, so it could miss a handler that listens to typing only.
        QTest::keyClicks(k->cxTextEditBisherigesKennwort, QStringLiteral("Geheim"));
        EXPECT_EQ(farbe(k->cxTextEditBisherigesKennwort), NormalFarbe);
        EXPECT_EQ(farbe(k->cxTextEditNeuesKennwort), FehlerFarbeWeitereFehler);
        QTest::keyClicks(k->cxTextEditNeuesKennwort, QStringLiteral("Neu 12"));
        EXPECT_EQ(farbe(k->cxTextEditNeuesKennwort), NormalFarbe);
        // The next refusal marks the field still wrong again.
        QTest::mouseClick(k->ButtonSpeichern, Qt::LeftButton);
        ASSERT_TRUE(k->isVisible());
        // The colour follows the order of the faults and not the box: with the old and new
        // passwords filled, the empty confirmation is now the first fault and gets the first
        // colour.
        EXPECT_EQ(farbe(k->cxTextEditKennwortBestaetigung), FehlerFarbeErsterFehler);
        EXPECT_EQ(farbe(k->cxTextEditNeuesKennwort), NormalFarbe);
        QTest::mouseClick(k->ButtonAbbrechen, Qt::LeftButton);
    });
    EXPECT_EQ(KennwortAendernOeffnen(), -2);
    EXPECT_EQ(steps.pending(), 0);
}

// Passwords are what was typed: an old one with a trailing blank is wrong, a new one keeps its blank.
TEST_F(UserAdminTest, TheOldPasswordIsComparedAndTheNewOneStoredExactlyAsTyped)
{
    anmelden(QStringLiteral("Müller"), QStringLiteral("Geheim"));
    editors::setRecordLockFunctions([](db::FbTransaction *, const QString &, int, bool, bool) { return 0; },
                                    [](const QString &, int) { return true; });
    ModalSteps steps;
    steps.add([](QDialog *d) {
        KennwortFenster *k = as<KennwortFenster>(d);
        // Selecting all and pressing Backspace empties the box first; without it the second row
        // would be typed onto the text of the first.
        const auto tippen = [](QLineEdit *feld, const QString &text) {
            feld->setFocus();
            feld->selectAll();
            QTest::keyClick(feld, Qt::Key_Backspace);
            QTest::keyClicks(feld, text);
        };
        struct Fall { const char *alt, *neu, *bestaetigung; QLineEdit *KennwortFenster::*feld; };
        // In the first row only the blank after the old password is wrong, as the two new entries
        // match. In the second the old one is right and the confirmation lacks the blank: "Neu 12
        // " against "Neu 12".
        const Fall faelle[] = {
            {"Geheim ", "Neu 12 ", "Neu 12 ", &KennwortFenster::cxTextEditBisherigesKennwort},
            {"Geheim", "Neu 12 ", "Neu 12", &KennwortFenster::cxTextEditKennwortBestaetigung},
        };
        for (const Fall &f : faelle) {
            tippen(k->cxTextEditBisherigesKennwort, QString::fromUtf8(f.alt));
            tippen(k->cxTextEditNeuesKennwort, QString::fromUtf8(f.neu));
            tippen(k->cxTextEditKennwortBestaetigung, QString::fromUtf8(f.bestaetigung));
            QTest::mouseClick(k->ButtonSpeichern, Qt::LeftButton);
            EXPECT_TRUE(k->isVisible()) << f.alt << "/" << f.neu << "/" << f.bestaetigung;
            EXPECT_EQ(k->JvBalloonHintInfo->control(), k->*f.feld) << f.alt << "/" << f.neu << "/" << f.bestaetigung;
        }
        // Only the confirmation is typed again; the other two boxes still hold "Geheim" and "Neu
        // 12 " from the second row.
        tippen(k->cxTextEditKennwortBestaetigung, QStringLiteral("Neu 12 "));
        QTest::mouseClick(k->ButtonSpeichern, Qt::LeftButton);
        EXPECT_FALSE(k->isVisible());
    });
    EXPECT_EQ(KennwortAendernOeffnen(), 1);
    EXPECT_EQ(steps.pending(), 0);

    TBenutzer b;
    const QString ordner = programmOrdner.path() + QStringLiteral("/");
    // Together the two logons show that the blank was stored and that the logon does not trim it
    // either: seven characters are accepted, the first six alone are not.
    EXPECT_EQ(liste.BenutzerAnmelden(QStringLiteral("Müller"), QStringLiteral("Neu 12"), b, ordner, 0), baFalschesKennwort);
    EXPECT_EQ(liste.BenutzerAnmelden(QStringLiteral("Müller"), QStringLiteral("Neu 12 "), b, ordner, 0), baAngemeldet);
}

// By keys alone: Return moves from box to box, Tab reaches "Speichern", Return on it saves.
TEST_F(UserAdminTest, ReturnOnTheFocusedSaveButtonSaves)
{
    anmelden(QStringLiteral("Müller"), QStringLiteral("Geheim"));
    editors::setRecordLockFunctions([](db::FbTransaction *, const QString &, int, bool, bool) { return 0; },
                                    [](const QString &, int) { return true; });
    ModalSteps steps;
    steps.add([](QDialog *d) {
        KennwortFenster *k = as<KennwortFenster>(d);
        // Keys go to whichever widget has the focus, not to a named box, so text lands in the
        // wrong place if Return did not move on. The character travels as the text of the event,
        // so the ü needs no key code of its own.
        const auto tippen = [](const QString &text) {
            for (const QChar c : text)
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        };
        // Sets a known starting point, so this test depends on the Return keys alone and not on
        // where the window puts the focus when it opens.
        k->cxTextEditBisherigesKennwort->setFocus();
        tippen(QStringLiteral("Geheim"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), k->cxTextEditNeuesKennwort);
        tippen(QStringLiteral("Tür 7"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), k->cxTextEditKennwortBestaetigung);
        tippen(QStringLiteral("Tür 7"));
        // Return after the confirmation goes to "Speichern", and the next Return saves.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // An ASSERT, because the next Return is sent to the button and proves something only if
        // the button was reached by keys.
        ASSERT_EQ(QApplication::focusWidget(), k->ButtonSpeichern);
        QTest::keyClick(k->ButtonSpeichern, Qt::Key_Return);
        EXPECT_FALSE(k->isVisible()) << "Return on the focused button left the window open";
        // Were the window still open, the blocking call below could not return, so a failed save
        // is followed by cancelling.
        if (k->isVisible())
            k->ButtonAbbrechen->click();
    });
    EXPECT_EQ(KennwortAendernOeffnen(), 1);
    EXPECT_EQ(steps.pending(), 0);
    TBenutzer b;
    const QString ordner = programmOrdner.path() + QStringLiteral("/");
    // The umlaut also shows that a character outside ASCII survives typing, storing and the
    // comparison at logon.
    EXPECT_EQ(liste.BenutzerAnmelden(QStringLiteral("Müller"), QStringLiteral("Tür 7"), b, ordner, 0), baAngemeldet);
}

// The window opens after "Bitte vergeben Sie jetzt ein eigenes Kennwort.": a person types the old
// password straight away; the read-only name boxes took the focus and swallowed it.
TEST_F(UserAdminTest, TheWindowOpensInTheOldPasswordAndTabPassesTheNameBoxesBy)
{
    anmelden(QStringLiteral("Müller"), QStringLiteral("Geheim"));
    editors::setRecordLockFunctions([](db::FbTransaction *, const QString &, int, bool, bool) { return 0; },
                                    [](const QString &, int) { return true; });
    ModalSteps steps;
    steps.add([](QDialog *d) {
        KennwortFenster *k = as<KennwortFenster>(d);
        // Read before the step touches anything, so it is the focus the window chose itself.
        EXPECT_EQ(QApplication::focusWidget(), k->cxTextEditBisherigesKennwort);
        // Repeated so that the Tab checks start from the same box even if the expectation above
        // failed.
        k->cxTextEditBisherigesKennwort->setFocus();
        // The old password is the first stop of the Tab order, so going back wraps round to the
        // last one, the cancel button; Tab from there must return to the start without stopping at
        // a name box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), k->ButtonAbbrechen) << "Shift+Tab went into a read-only name box";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), k->cxTextEditBisherigesKennwort);
        k->ButtonAbbrechen->click();
    });
    EXPECT_EQ(KennwortAendernOeffnen(), -2);
    EXPECT_EQ(steps.pending(), 0);
}

// The window asks for the new password twice and gets no old one in these steps. It reports in a
// label and stays open after a success, so one window can serve several users in turn.
TEST_F(UserAdminTest, ResetNeedsTheRightAndStoresAVerifier)
{
    ModalSteps steps;
    steps.add([](QDialog *d) {
        auto *r = as<TFO_PasswortZurueckSetzen01>(d);
        r->BenutzerFokussieren(1);
        EXPECT_EQ(r->BenutzerID, 1);
        struct Fall { const char *a, *b; const char *meldung; };
        // The second row matches itself and is still refused: equal entries are not enough, the
        // password must not be empty. Only the third row writes.
        const Fall faelle[] = {
            {"Neu", "Neux", "Passworteingabe fehlerhaft."},
            {"", "", "Passworteingabe fehlerhaft."},
            {"Zurück 1", "Zurück 1", "Passwort wurde erfolgreich geändert."},
        };
        for (const Fall &f : faelle) {
            r->cxTextEditPasswort->setText(QString::fromUtf8(f.a));
            r->cxTextEditPasswortWiederholung->setText(QString::fromUtf8(f.b));
            r->ButtonPasswortZuruecksetzen->click();
            EXPECT_EQ(r->cxLabelHinweis->text(), QString::fromUtf8(f.meldung));
        }
        // Another user without closing the window.
        r->BenutzerFokussieren(BenutzerIDAdministrator);
        r->cxTextEditPasswort->setText(QStringLiteral("Admin 2"));
        r->cxTextEditPasswortWiederholung->setText(QStringLiteral("Admin 2"));
        r->ButtonPasswortZuruecksetzen->click();
        EXPECT_EQ(r->cxLabelHinweis->text(), QStringLiteral("Passwort wurde erfolgreich geändert."));
        r->ButtonSchliessen->click();
    });
    EXPECT_EQ(PasswortZuruecksetzenAnzeigen(), 1);
    TBenutzer b;
    const QString ordner = programmOrdner.path() + QStringLiteral("/");
    // Two logons, because two users were reset in one window. Had the second reset still been
    // bound to user 1, that user's password would now be "Admin 2" and this logon would fail.
    EXPECT_EQ(liste.BenutzerAnmelden(QStringLiteral("Müller"), QStringLiteral("Zurück 1"), b, ordner, 0), baAngemeldet);
    EXPECT_EQ(liste.BenutzerAnmelden(QStringLiteral("Administrator"), QStringLiteral("Admin 2"), b, ordner, 0), baAngemeldet);

    // Without the right to edit users the window does not open.
    anmelden(QStringLiteral("Müller"), QStringLiteral("Zurück 1"));
    // Empties the recorded messages, so the count of one below is the refusal alone.
    dialoge->clear();
    EXPECT_EQ(PasswortZuruecksetzenAnzeigen(), 0);
    EXPECT_EQ(dialoge->requests().size(), 1);
}

// The ini file can hold the password for an automatic logon. It has to follow a change only when
// the user set up there is the one whose password changed.
TEST_F(UserAdminTest, TheAutomaticLogonFollowsTheChangeOnlyForItsOwnUser)
{
    // The stored value is encrypted, so the test uses a key file in its own folder; the empty path
    // at the end takes that setting back.
    cipherkeys::setKeyFile(programmOrdner.file(QStringLiteral("keys/Ferolt.key")));
    const QString ordner = programmOrdner.path() + QStringLiteral("/");
    const QString ini = ordner + QStringLiteral("Ferolt.ini");
    // Opening for writing creates the empty file; the temporary QFile closes it again at the end
    // of the statement.
    QFile(ini).open(QIODevice::WriteOnly);
    Global()->glDatenbanken->dbINIOrdner = ordner;
    TAutomatischeAnmeldung &auto_ = *Global()->glAutomatischeAnmeldung;
    auto_.aaAktiv = true;
    auto_.aaDatenbankNummer = 0;
    anmelden(QStringLiteral("Müller"), QStringLiteral("Geheim"));

    struct Fall { const char *anmeldeName; const char *neu; bool geschrieben; };
    // The order of the rows matters. The first changes "Geheim" to "Neu 1" while the automatic
    // logon belongs to the Administrator, so the ini keeps "alt". The second changes "Neu 1" to
    // "Neu 2" for the user set up there, so the ini must follow.
    const Fall faelle[] = {{"Administrator", "Neu 1", false}, {"Müller", "Neu 2", true}};
    for (const Fall &f : faelle) {
        auto_.aaBenutzerName = QString::fromUtf8(f.anmeldeName);
        // Written afresh in each turn as a plain marker, so an untouched entry can be told from a
        // rewritten one.
        IniWertSchreiben(ini, QStringLiteral("LogonSettings"), QStringLiteral("Password"), QStringLiteral("alt"));
        // The old password of a row is what the row before it left behind.
        const QString altes = f.geschrieben ? QStringLiteral("Neu 1") : QStringLiteral("Geheim");
        ModalSteps steps;
        steps.add([&](QDialog *d) {
            KennwortFenster *k = as<KennwortFenster>(d);
            k->cxTextEditBisherigesKennwort->setText(altes);
            k->cxTextEditNeuesKennwort->setText(QString::fromUtf8(f.neu));
            k->cxTextEditKennwortBestaetigung->setText(QString::fromUtf8(f.neu));
            k->ButtonSpeichern->click();
            EXPECT_FALSE(k->isVisible());
        });
        EXPECT_EQ(KennwortAendernOeffnen(), 1);
        const QString gespeichert = IniWertLesen(ini, QStringLiteral("LogonSettings"), QStringLiteral("Password"));
        if (f.geschrieben)
            EXPECT_EQ(TextEntschluesseln(gespeichert), QString::fromUtf8(f.neu));
        else
            EXPECT_EQ(gespeichert, QStringLiteral("alt"));
    }
    cipherkeys::setKeyFile(QString());
}

// The Administrator reads the delivery password of this installation under the boxes.
TEST_F(UserAdminTest, TheAdministratorReadsTheInstallationsDeliveryPassword)
{
    // There is no logon in this test: the dialog then opens for the Administrator, as the check of
    // the logon name shows.
    cipherkeys::setKeyFile(programmOrdner.file(QStringLiteral("keys/Ferolt.key")));
    const QString ini = Global()->glPfade->iniDateiName();
    editors::setRecordLockFunctions([](db::FbTransaction *, const QString &, int, bool, bool) { return 0; },
                                    [](const QString &, int) { return true; });
    struct Fall { const char *eingetragen; const char *gezeigt; };
    // With no entry in the ini file the label shows a built-in text; with an entry it shows that
    // text decrypted.
    const Fall faelle[] = {{"", "(im Auslieferungszustand \"Ferolt\")"},
                           {"Start 123", "(im Auslieferungszustand \"Start 123\")"}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.gezeigt);
        // Truncating removes what the ini held before, so the first row really runs without the
        // entry.
        QFile(ini).open(QIODevice::WriteOnly | QIODevice::Truncate);
        // Tests the first character: for the empty text no entry is written at all, not an empty
        // one.
        if (*f.eingetragen)
            ASSERT_TRUE(IniWertSchreiben(ini, QStringLiteral("System Configuration"), QStringLiteral("AdministratorStartKennwort"),
                                         TextVerschluesseln(QString::fromUtf8(f.eingetragen))));
        ModalSteps steps;
        steps.add([&](QDialog *d) {
            KennwortFenster *k = as<KennwortFenster>(d);
            EXPECT_EQ(k->cxTextEditAnmeldeName->text(), QStringLiteral("Administrator"));
            EXPECT_TRUE(k->RzLabelHinweisAuslieferungskennwort->isVisibleTo(k));
            EXPECT_EQ(k->RzLabelHinweisAuslieferungskennwort->text(), QString::fromUtf8(f.gezeigt));
            QTest::mouseClick(k->ButtonAbbrechen, Qt::LeftButton);
        });
        EXPECT_EQ(KennwortAendernOeffnen(), -2);
        EXPECT_EQ(steps.pending(), 0);
    }
    cipherkeys::setKeyFile(QString());
}

// A user whose row another workstation edits keeps its password: the reset names who edits it
// instead of writing a password that the other's save overwrites or fails on.
TEST_F(UserAdminTest, AResetOfAUserEditedElsewhereIsRefusedNamingTheHolder)
{
    // A second connection plays the other workstation; its open transaction holds the lock on user
    // 1 until halter is rolled back.
    auto andere = datenbank.attachAnother();
    auto halter = sperreAndererArbeitsplatz(*andere, QStringLiteral("BAS_USERS"), 1);

    // Types both entries and triggers the reset by Return in the second box, without the button.
    const auto zuruecksetzen = [](TFO_PasswortZurueckSetzen01 *r, const QString &pw) {
        r->BenutzerFokussieren(1);
        r->cxTextEditPasswort->setFocus();
        QTest::keyClicks(r->cxTextEditPasswort, pw);
        r->cxTextEditPasswortWiederholung->setFocus();
        QTest::keyClicks(r->cxTextEditPasswortWiederholung, pw);
        QTest::keyClick(r->cxTextEditPasswortWiederholung, Qt::Key_Return);
    };
    ModalSteps steps;
    QString hinweisGesperrt;
    QString hinweisFrei;
    steps.add([&](QDialog *d) {
        auto *r = as<TFO_PasswortZurueckSetzen01>(d);
        dialoge->clear();
        zuruecksetzen(r, QStringLiteral("Neu 7"));
        hinweisGesperrt = r->cxLabelHinweis->text();
        // Once the other editor is closed the same reset goes through.
        halter->rollback();
        // keyClicks adds to what a box holds, so remains of the first attempt would mix with the
        // second password.
        r->cxTextEditPasswort->clear();
        r->cxTextEditPasswortWiederholung->clear();
        zuruecksetzen(r, QStringLiteral("Neu 8"));
        hinweisFrei = r->cxLabelHinweis->text();
        r->ButtonSchliessen->click();
    });
    EXPECT_EQ(PasswortZuruecksetzenAnzeigen(), 1);
    EXPECT_EQ(steps.pending(), 0);

    // Exactly one message for two attempts: the refused one raised it, the successful one reports
    // in the label only.
    ASSERT_EQ(dialoge->requests().size(), 1);
    const QString meldung = dialoge->requests().first().text;
    EXPECT_TRUE(meldung.contains(QStringLiteral("Benutzer: Anna Admin"))) << qPrintable(meldung);
    EXPECT_TRUE(meldung.contains(QStringLiteral("Rechner: PLATZ-B"))) << qPrintable(meldung);
    EXPECT_NE(hinweisGesperrt, QStringLiteral("Passwort wurde erfolgreich geändert."));
    EXPECT_EQ(hinweisFrei, QStringLiteral("Passwort wurde erfolgreich geändert."));

    TBenutzer b;
    const QString ordner = programmOrdner.path() + QStringLiteral("/");
    // "Neu 7" must not work, which shows that the refused attempt wrote nothing before it gave up.
    EXPECT_EQ(liste.BenutzerAnmelden(QStringLiteral("Müller"), QStringLiteral("Neu 7"), b, ordner, 0), baFalschesKennwort);
    EXPECT_EQ(liste.BenutzerAnmelden(QStringLiteral("Müller"), QStringLiteral("Neu 8"), b, ordner, 0), baAngemeldet);

    // The reset holds the row no longer than its write: the other workstation gets it at once.
    db::TransactionOptions o;
    // Without waiting, a row still locked raises an error at once, where a waiting transaction
    // would hang the test.
    o.wait = false;
    db::FbTransaction danach(andere.get(), o);
    // Setting ID to itself changes no data but still needs the row's write lock, so it fails if
    // the reset kept hold of it.
    EXPECT_NO_THROW(andere->executeImmediate(
        QStringLiteral("update SYS_USER_LOCKINGS set ID = ID where (TABLENAME = 'BAS_USERS') and (RECORDID = 1)"), &danach));
    danach.rollback();
}

// Typed by keys, F10 in the active window: a confirmation typed wrong is refused with the balloon
// at the confirmation; the next key the person types closes the balloon, and the corrected entry
// saves. Both ways a password is set: the own one in "Kennwort ändern" and a clerk's in the user
// editor. Before, the balloon stayed over the box while the person typed on.
TEST_F(UserAdminTest, AKeyTypedAfterARefusedPasswordClosesTheBalloon)
{
    anmelden(QStringLiteral("Müller"), QStringLiteral("Geheim"));
    // Holds what differs between the two windows, so the same steps run for both. eingaben covers
    // each box but the last; neu is the text for the confirmation.
    struct Fall {
        const char *name;
        std::function<int()> oeffnen;
        std::function<QList<QLineEdit *>(QDialog *)> felder; // the boxes in the order typed, the confirmation last
        QStringList eingaben;
        QString neu;
    };
    const Fall faelle[] = {
        {"Kennwort ändern", [] { return KennwortAendernOeffnen(); },
         [](QDialog *d) {
             auto *k = as<KennwortFenster>(d);
             return QList<QLineEdit *>{k->cxTextEditBisherigesKennwort, k->cxTextEditNeuesKennwort, k->cxTextEditKennwortBestaetigung};
         },
         {QStringLiteral("Geheim"), QStringLiteral("Neu 12")}, QStringLiteral("Neu 12")},
        {"Benutzer anlegen / bearbeiten", [] { return BenutzerAendern(nullptr, 1); },
         [](QDialog *d) {
             auto *e = as<TFO_BenutzerNeuBearbeiten01>(d);
             return QList<QLineEdit *>{e->cxDBTextEditKennwort, e->cxTextEditKennwortBestaetigung};
         },
         {QStringLiteral("Anders 5")}, QStringLiteral("Anders 5")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // A failing ASSERT ends only the lambda, so this flag, set as its last act, proves that
        // the step ran through to the end.
        bool geprueft = false;
        ModalSteps steps;
        steps.add([&](QDialog *d) {
            d->activateWindow();
            // A shortcut such as F10 takes effect only in the active window, so the step waits
            // until the activation has arrived.
            ASSERT_TRUE(QTest::qWaitForWindowActive(d));
            const QList<QLineEdit *> felder = f.felder(d);
            auto *balloon = d->findChild<ferolt::ui::BalloonHint *>();
            ASSERT_NE(balloon, nullptr);
            // Stops before the confirmation: with three boxes it fills 0 and 1, with the two of
            // the user editor only 0.
            for (int i = 0; i + 1 < felder.size(); ++i) {
                felder[i]->setFocus();
                QTest::keyClicks(felder[i], f.eingaben[i]);
            }
            QLineEdit *bestaetigung = felder.last();
            bestaetigung->setFocus();
            // The extra x makes the confirmation the only fault, "Neu 12x" against "Neu 12".
            QTest::keyClicks(bestaetigung, f.neu + QLatin1Char('x'));
            QTest::keyClick(bestaetigung, Qt::Key_F10);
            ASSERT_TRUE(d->isVisible());
            ASSERT_TRUE(balloon->isShowing());
            EXPECT_EQ(balloon->control(), bestaetigung);
            // Sent to the widget with the focus, as a person's key would be. If that is the
            // confirmation, Backspace also removes the x and leaves the right text.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            EXPECT_FALSE(balloon->isShowing()) << "the next key closes the balloon";
            if (QApplication::focusWidget() == bestaetigung)
                EXPECT_EQ(bestaetigung->text(), f.neu) << "the key still reaches the box";
            // Typed anew over the selection, so the second attempt does not depend on where the
            // Backspace went.
            bestaetigung->setFocus();
            bestaetigung->selectAll();
            QTest::keyClicks(bestaetigung, f.neu);
            // Saving may destroy the dialog, after which d must not be used. The QPointer then
            // turns null, and that counts as closed just like a hidden window.
            const QPointer<QDialog> offen(d);
            QTest::keyClick(bestaetigung, Qt::Key_F10);
            EXPECT_TRUE(!offen || !offen->isVisible());
            geprueft = true;
        });
        EXPECT_EQ(f.oeffnen(), 1);
        EXPECT_TRUE(geprueft);
        // Checks the stored value directly instead of logging on. Both rows end in the row with ID
        // 1, so the second must have replaced the password of the first.
        EXPECT_TRUE(passwords::verify(f.neu, text(QStringLiteral("select USERPASSWORD from BAS_USERS where ID = 1"))));
    }
}
