#include "MainWindowFixture.h"

#include "00_Hauptprogramm/02_Hauptfenster/MainWindowHooks.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_HauptFenster01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFR_BenutzerAnmeldung01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AutoBackupFehler.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "platform/ui/PickListWidgets.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStyleOptionComboBox>
#include <QTest>

namespace {

// The room the company box gives the text of its current entry.
int textRaum(QComboBox *box)
{
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = box->isEditable();
    opt.currentText = box->currentText();
    return box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box).width();
}

} // namespace

// A company made after the logon area was first shown: its whole name fits the box, and choosing it
// switches with the name and password emptied.
TEST_F(MainWindowTest, ACompanyMadeLaterShowsItsWholeNameInTheLogonArea)
{
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    const QString name = QStringLiteral("Weber Haustechnik GmbH");
    mandantHinzufuegen(1, name);
    mainWindowHooks().MandantenverwaltungAnzeigen = [](bool &deaktiviert) {
        TDatenbanken &d = *Global()->glDatenbanken;
        d.AktualisiereDatenbanken(d.dbAktiveDatenbank->dbIB_Connection, d.dbAktiveDatenbank->dbIB_Transaction);
        deaktiviert = false;
        return 1;
    };
    fenster->Aktion(QStringLiteral("ActionMandantenVerwaltungAnzeigen"))->trigger();
    fenster->Aktion(QStringLiteral("ActionBenutzerAbmeldung"))->trigger();
    ASSERT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);
    TFR_BenutzerAnmeldung01 *frame = BenutzerAnmeldungFrame();
    ASSERT_NE(frame, nullptr);
    QComboBox *box = frame->cxImageComboBoxMandanten;
    QApplication::processEvents();

    // Chosen by keys as a person does: the box open, down to the new company, Return.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_EQ(box->currentText(), name);
    EXPECT_EQ(Global()->glDatenbanken->dbNummerAktiveDatenbank, 1);
    QApplication::processEvents();
    EXPECT_GE(textRaum(box), box->fontMetrics().horizontalAdvance(name)) << box->width();
    EXPECT_TRUE(frame->cxPopupEditBenutzerName->text().isEmpty());
    EXPECT_TRUE(frame->cxTextEditKennwort->text().isEmpty());

    // Return in the emptied name field does nothing, as with an empty password.
    const auto vorher = dialoge.requests().size();
    QTest::keyClick(frame->cxPopupEditBenutzerName, Qt::Key_Return);
    EXPECT_EQ(dialoge.requests().size(), vorher);
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);
    ASSERT_TRUE(anmeldenTippen(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    EXPECT_NE(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);
    EXPECT_EQ(fenster->RzStatusPaneAngemeldeteDatenbank->text(), QStringLiteral("Mandant 1: %1 [KOPUDB1]").arg(name));
}

// The company of the last logon is gone from the INI (its slot removed): the logon area offers the
// first company, logged on to it, with the last name, and the typed logon goes through.
TEST_F(MainWindowTest, TheLogonOffersTheFirstCompanyWhenTheLastOnesSlotIsGone)
{
    IniWertSchreiben(iniDatei(), QStringLiteral("LastLogonSettings"), QStringLiteral("DatabaseNo"), QStringLiteral("3"));
    IniWertSchreiben(iniDatei(), QStringLiteral("LastLogonSettings"), QStringLiteral("Username"), QStringLiteral("Administrator"));
    starten();
    TFR_BenutzerAnmeldung01 *frame = BenutzerAnmeldungFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->cxImageComboBoxMandanten->currentText(), QStringLiteral("Demodaten"));
    EXPECT_EQ(Global()->glDatenbanken->dbNummerAktiveDatenbank, 0);
    EXPECT_EQ(frame->cxPopupEditBenutzerName->text(), QStringLiteral("Administrator"));
    ASSERT_TRUE(anmeldenTippen(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    EXPECT_NE(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);
    EXPECT_EQ(fenster->RzStatusPaneAngemeldeteDatenbank->text().left(11), QStringLiteral("Mandant 0: "));
}

// A company whose database file is gone (moved, deleted): whichever way the user comes to it, the
// program says it cannot log on to it, and never works on another company without a word.
class VerschwundenerMandantTest : public MainWindowTest
{
protected:
    const QString hinweis = QStringLiteral("Die Anmeldung zum Mandanten Weg GmbH konnte nicht hergestellt werden.");

    void mandantOhneDatei()
    {
        mandantHinzufuegen(3, QStringLiteral("Weg GmbH"));
        ASSERT_TRUE(QFile::remove(ordner.path() + QStringLiteral("/Database/KOPUDB3.fdb")));
    }
    int hinweise() const
    {
        int n = 0;
        for (const auto &r : dialoge.requests())
            n += r.text.contains(hinweis) ? 1 : 0;
        return n;
    }
};

TEST_F(VerschwundenerMandantTest, ChoosingItInTheLogonAreaSaysSoAndShowsTheCompanyStillOpen)
{
    mandantOhneDatei();
    starten();
    TFR_BenutzerAnmeldung01 *frame = BenutzerAnmeldungFrame();
    ASSERT_NE(frame, nullptr);
    QComboBox *box = frame->cxImageComboBoxMandanten;
    ASSERT_EQ(box->currentText(), QStringLiteral("Demodaten"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(hinweise(), 1);
    EXPECT_EQ(Global()->glDatenbanken->dbNummerAktiveDatenbank, 0);
    EXPECT_EQ(box->currentText(), QStringLiteral("Demodaten"));
}

TEST_F(VerschwundenerMandantTest, LoggingOnToItWhenItWasTheLastOneSaysSoInsteadOfDoingNothing)
{
    mandantOhneDatei();
    IniWertSchreiben(iniDatei(), QStringLiteral("LastLogonSettings"), QStringLiteral("DatabaseNo"), QStringLiteral("3"));
    starten();
    TFR_BenutzerAnmeldung01 *frame = BenutzerAnmeldungFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->cxImageComboBoxMandanten->currentText(), QStringLiteral("Weg GmbH"));
    ASSERT_TRUE(anmeldenTippen(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    EXPECT_EQ(hinweise(), 1);
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);
}

TEST_F(VerschwundenerMandantTest, TheAutomaticLogonToItSaysSoAndShowsTheLogonArea)
{
    mandantOhneDatei();
    automatischeAnmeldung();
    IniWertSchreiben(iniDatei(), QStringLiteral("LogonSettings"), QStringLiteral("DatabaseNo"), QStringLiteral("3"));
    starten();
    EXPECT_EQ(hinweise(), 1);
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);
    // A logon number no company holds is no company that went away: nothing to say about it.
    dialoge.clear();
    fenster.reset();
    IniWertSchreiben(iniDatei(), QStringLiteral("LogonSettings"), QStringLiteral("DatabaseNo"), QStringLiteral("7"));
    starten();
    EXPECT_TRUE(dialoge.requests().isEmpty());
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabBenutzerAnmeldung);
}

// The scheduled backup ran at night with nobody watching and failed: the next logon of a user who
// may back up says so once, with where its log is.
TEST_F(MainWindowTest, AFailedAutomaticBackupIsToldAtTheNextLogonOnce)
{
    starten();
    const QString ordner = Global()->glPfade->pfBenutzerDaten;
    ASSERT_FALSE(ordner.isEmpty());
    const QString text = QStringLiteral("Die automatische Datensicherung vom 03.01.2027, 02:00 Uhr ist fehlgeschlagen: es wurde keine "
                                        "verwendbare Sicherungsdatei angelegt. Einzelheiten stehen im Protokoll \"/srv/Protokoll/x.txt\".");
    ASSERT_TRUE(AutoBackupFehlerMerken(ordner, text));
    dialoge.clear();
    ASSERT_TRUE(anmeldenTippen(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    leerlauf();
    QStringList gezeigt;
    for (const ferolt::ui::DialogRequest &r : dialoge.requests())
        if (r.text.startsWith(text))
            gezeigt << r.text;
    ASSERT_EQ(gezeigt.size(), 1);
    EXPECT_EQ(gezeigt[0], text + QStringLiteral("\n\nBitte prüfen Sie die Einstellungen der automatischen Datensicherung und führen Sie "
                                                "eine Datensicherung durch."));
    // Told once: the next logon is quiet.
    fenster->Aktion(QStringLiteral("ActionBenutzerAbmeldung"))->trigger();
    dialoge.clear();
    ASSERT_TRUE(anmeldenTippen(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    leerlauf();
    for (const ferolt::ui::DialogRequest &r : dialoge.requests())
        EXPECT_FALSE(r.text.contains(QStringLiteral("automatische Datensicherung"))) << r.text.toStdString();
}
