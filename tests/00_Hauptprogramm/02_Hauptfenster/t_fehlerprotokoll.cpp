// The error protocol of a failed backup, opened with "Hier klicken um sich das Fehlerprotokoll
// anzeigen zu lassen" in the running program: it names the firm as its company data stand and
// "Protokoll an Support Senden" sends it to the maker's support address the deployment names, with
// no password of the installation in it.

#include "MainWindowFixture.h"
#include "ModalSteps.h"
#include "ProgramServices.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/DatabaseAccounts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/ProgramDatabaseAccount.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/WindowRegistration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_Textanzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/02_Hauptfenster/MainWindowHooks.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_HauptFenster01.h"
#include "maintenance/backup/WizardRahmen.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace fehlerprotokoll {

// With or without the support address in the deployment's Ferolt.fip.
class FehlerprotokollVersand : public MainWindowTest, public ::testing::WithParamInterface<bool>
{
protected:
    // Database row, stored password and ini entry are all written before starten(), so the program
    // has them from its start on. An ASSERT that fails in here leaves only SetUp; TearDown still
    // runs and has to cope with a half-built fixture.
    void SetUp() override
    {
        // No where clause, so each row of BAS_COMPANY gets these values. The test looks for them
        // again in the protocol, with ZIPCODE and CITY joined to "Ort: 79098 Freiburg".
        demoAusfuehren(QStringLiteral("update BAS_COMPANY set NAME1 = 'Holzbau Reuter GmbH', STREET = 'Sägewerkstr. 4', "
                                      "ZIPCODE = '79098', CITY = 'Freiburg', COUNTRY = 'DE', PHONE1 = '0761 4711', "
                                      "FAX = '0761 4712', EMAIL = 'buero@holzbau-reuter.example'"));
        ASSERT_TRUE(DatabaseAccounts::storeSysdbaPassword(iniDatei(), sysdba));
        // Only the true run gets an address. In the false run the entry is not written here, which
        // is the case where nothing may be sent.
        if (GetParam())
            ASSERT_TRUE(IniWertSchreiben(ordner.path() + QStringLiteral("/Ferolt.fip"), QStringLiteral("Onlineupdate"),
                                         QStringLiteral("SupportEMail"), QStringLiteral("hilfe@support.example")));
        starten();
        installMasterDataServices();
        dienste = std::make_unique<ProgramServices>();
        mainWindowHooks().OnlineErlaubnisAbfragen = {};
        if (Global() && Global()->glFensterRegistrierung)
            Global()->glFensterRegistrierung->install();
        ASSERT_TRUE(anmeldenTippen(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
        leerlauf();
        // Takes the place of the real mail dispatch. The attachment is read while the call runs,
        // so the later comparison does not depend on the file still being there. The 0 returned
        // counts as success and leads to the hint "erfolgreich versendet".
        TFO_Textanzeige01::setEmailVersand([this](const TextanzeigeEmail &m) {
            gesendet << m;
            anhang = QString::fromUtf8(testsupport::readFile(m.Anhaenge.value(0)));
            return 0;
        });
    }
    void TearDown() override
    {
        // The handler captures this fixture and is set through a static function, so it has to go
        // before the fixture does.
        TFO_Textanzeige01::setEmailVersand({});
        if (fenster && fenster->isVisible()) {
            fenster->close();
            // Runs pending deleteLater() deletions now, while the registration and the services
            // still exist.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // dienste is null if SetUp stopped before creating it; then install() was not reached
        // either and there is nothing to uninstall.
        if (dienste && Global() && Global()->glFensterRegistrierung)
            Global()->glFensterRegistrierung->uninstall();
        dienste.reset();
    }
    // The protocol shown from a backup's result page, sent with the toolbar's button; its text.
    QString protokollSenden()
    {
        QDialog assistent(fenster.get());
        // This raw text holds no company data, so the company lines found later must have been
        // added on the way to the window.
        QPushButton *knopf = WizardRahmen::fehlerProtokollKnopf(&assistent, [] {
            return QStringLiteral("Datenbankfehler Nr. 1/1\ngbak: ERROR:Unable to complete network request to host");
        });
        knopf->setParent(&assistent);
        knopf->show();
        QString text;
        testsupport::ModalSteps schritte;
        // Must be queued before the click below: that click opens the protocol modally and returns
        // only once this step has closed it. The locals captured by reference are therefore still
        // alive.
        schritte.add([&](QDialog *d) {
            auto *w = qobject_cast<TFO_Textanzeige01 *>(d);
            ASSERT_NE(w, nullptr);
            text = w->ProtokollFeld->toPlainText();
            // Clicks the button the toolbar made for the action instead of triggering the action,
            // so the toolbar's own path is tested. The hint is read straight afterwards, before
            // the window closes.
            QTest::mouseClick(w->RzToolbarVerarbeitungsAktionen->widgetForAction(w->Senden), Qt::LeftButton);
            hinweis = w->cxLabelVerarbeitungsHinweis->text();
            w->ActionSchliessen->trigger();
        });
        QTest::mouseClick(knopf, Qt::LeftButton);
        return text;
    }
    const QString sysdba = QStringLiteral("Srv-Geheim-9431");
    std::unique_ptr<ProgramServices> dienste;
    QList<TextanzeigeEmail> gesendet;
    QString anhang, hinweis;
};

TEST_P(FehlerprotokollVersand, DasProtokollNenntDieFirmaUndGehtAnDieSupportadresseDerAuslieferung)
{
    const QString text = protokollSenden();
    const QStringList zeilen = text.split(QLatin1Char('\n'));
    // QStringList::contains compares whole lines, so a value with the wrong label or extra text
    // fails. fromUtf8 is needed for the umlaut.
    for (const char *zeile : {"Kundenname: Holzbau Reuter GmbH", "Strasse: Sägewerkstr. 4", "Ort: 79098 Freiburg", "Land: DE",
                              "Telefon: 0761 4711", "Fax: 0761 4712", "E-Mail: buero@holzbau-reuter.example"})
        EXPECT_TRUE(zeilen.contains(QString::fromUtf8(zeile))) << zeile << "\n" << text.toStdString();
    if (!GetParam()) {
        // Without an address nothing is sent, and the hint says so.
        EXPECT_TRUE(gesendet.isEmpty());
        EXPECT_EQ(hinweis, QStringLiteral("Fehler beim Versenden des Fehlerprotokolls."));
        return;
    }
    ASSERT_EQ(gesendet.size(), 1);
    const TextanzeigeEmail &m = gesendet.first();
    EXPECT_EQ(m.An, QStringLiteral("hilfe@support.example"));
    EXPECT_EQ(m.Von, QStringLiteral("buero@holzbau-reuter.example"));
    EXPECT_EQ(m.Betreff, QStringLiteral("FO_Textanzeige01 Datensicherung Warenwirtschaft - Kunde : Holzbau Reuter GmbH"));
    // Only the beginning is compared, since the text after "am " is not fixed here.
    EXPECT_TRUE(m.Text.startsWith(QStringLiteral("Fehlerhaftes Backup bei Kunde \"Holzbau Reuter GmbH\" am "))) << m.Text.toStdString();
    // What is sent is exactly what the user saw in the window.
    EXPECT_EQ(anhang, text);
    EXPECT_EQ(hinweis, QStringLiteral("Fehlerprotokoll erfolgreich versendet."));
    // Neither the program's database password nor the server administrator's travels with it.
    const QString programm = programDatabaseAccount(iniDatei()).password;
    // Two passwords against subject, body and attachment make six checks. An empty password is let
    // through because contains() is true for an empty string and would fail each of them.
    for (const QString &geheim : {programm, sysdba})
        for (const QString &teil : {m.Betreff, m.Text, anhang})
            EXPECT_TRUE(geheim.isEmpty() || !teil.contains(geheim)) << teil.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Auslieferung, FehlerprotokollVersand, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "MitSupportadresse" : "OhneSupportadresse"; });

} // namespace fehlerprotokoll
