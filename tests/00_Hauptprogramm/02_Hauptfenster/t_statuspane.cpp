// The status pane names the connected company: after another one is picked in the logon area's
// list at once, and none when neither the picked nor the previous one could be opened.

#include "MainWindowFixture.h"

#include "00_Hauptprogramm/02_Hauptfenster/uFO_HauptFenster01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFR_BenutzerAnmeldung01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "platform/ui/PickListWidgets.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTest>

TEST_F(MainWindowTest, ThePaneNamesTheCompanyPickedInTheLogonAreaAtOnce)
{
    mandantHinzufuegen(3, QStringLiteral("Firma Drei"));
    mandantHinzufuegen(7, QStringLiteral("Kaputt"));
    QFile::resize(ordner.path() + QStringLiteral("/Database/KOPUDB7.fdb"), 100);
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    Global()->glDatenbanken->dbWiederholungsPauseMs = 10;
    QLabel *pane = fenster->RzStatusPaneAngemeldeteDatenbank;
    ASSERT_EQ(pane->text(), QStringLiteral("Mandant 0: Demodaten [KOPUDB0]"));
    fenster->Aktion(QStringLiteral("ActionBenutzerAbmeldung"))->trigger();
    TFR_BenutzerAnmeldung01 *frame = BenutzerAnmeldungFrame();
    ASSERT_NE(frame, nullptr);
    ferolt::ui::ImageComboBox *liste = frame->cxImageComboBoxMandanten;

    // Down in the list picks the next company, as a person does.
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Down);
    EXPECT_EQ(Global()->glDatenbanken->dbNummerAktiveDatenbank, 3);
    EXPECT_EQ(pane->text(), QStringLiteral("Mandant 3: Firma Drei [KOPUDB3]"));
    EXPECT_EQ(pane->toolTip(), Global()->glDatenbanken->dbAktiveDatenbank->dbDatenbankPfad);

    // The damaged one fails; the switch falls back to the previous company, and the pane says so.
    QTest::keyClick(liste, Qt::Key_Down);
    EXPECT_EQ(Global()->glDatenbanken->dbNummerAktiveDatenbank, 3);
    EXPECT_EQ(pane->text(), QStringLiteral("Mandant 3: Firma Drei [KOPUDB3]"));

    // The previous one gone as well (its file moved away while open): no company is connected,
    // and the pane names none.
    ASSERT_TRUE(QFile::rename(ordner.path() + QStringLiteral("/Database/KOPUDB3.fdb"),
                              ordner.path() + QStringLiteral("/Database/weg.fdb")));
    QTest::keyClick(liste, Qt::Key_Down);
    EXPECT_EQ(Global()->glDatenbanken->dbNummerAktiveDatenbank, -1);
    EXPECT_EQ(pane->text(), QString());
    EXPECT_EQ(pane->toolTip(), QString());
}
