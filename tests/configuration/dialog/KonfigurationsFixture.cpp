/*
 * Opens one demo company per test suite and puts its settings, templates and rights into a known
 * state before each test. SetUpTestSuite creates the company and loads the session data; SetUp
 * then reloads the configuration from the database, redirects the templates folder and zeroes the
 * print settings. Tests queue steps in schritte, which run while a modal dialog is open, and read
 * or write the database through text and sql. TearDown takes back the page registrations, the
 * settings and the rights callback, because these outlive the single test object.
 */
#include "KonfigurationsFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_DruckUndExportOptionen.h"
#include "configuration/dialog/uFO_KonfigurationAnzeigen01.h"
#include "configuration/dialog/uFO_KonfigurationAnzeigenDM.h"
#include "configuration/dialog/uFR_Konfiguration_G_DruckUndExportOptionen01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "OwnTransactionRead.h"
#include "platform/db/FbQuery.h"
#include "reporting/uUN_Systemvorlagen.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QFile>
#include <QLineEdit>
#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include "platform/ui/PickListWidgets.h"

using namespace ferolt::configurationdialog;

const QString LokalesRecht = QStringLiteral("xEinstellungen_LokaleEinstellungenBearbeiten");
const QString GlobalesRecht = QStringLiteral("xEinstellungen_GlobaleEinstellungenBearbeiten");

// Static because the dialog creates the page itself: a test has no instance in hand beforehand and
// sets these before opening the dialog. SetUp and TearDown empty both, so nothing leaks into the
// next test.
QStringList TestSeite::fehlerFelder;
std::function<void(TestSeite &)> TestSeite::beimErzeugen;

TestSeite::TestSeite(TFO_KonfigurationAnzeigenDM &dm, QWidget *parent) : ConfigurationPage(dm, QStringLiteral("TestSeite"), parent)
{
    auto *kunden = new QWidget;
    auto *l = new QVBoxLayout(kunden);
    mitHinweis = new QLineEdit(kunden);
    mitHinweis->setToolTip(QStringLiteral("Bitte geben Sie den Firmennamen ein."));
    l->addWidget(mitHinweis);
    auto *lieferanten = new QWidget;
    auto *l2 = new QVBoxLayout(lieferanten);
    ohneHinweis = new QLineEdit(lieferanten);
    l2->addWidget(ohneHinweis);
    GruppeHinzufuegen(QStringLiteral("dxNavBarGlobaleGruppe6GroupKunden"), QStringLiteral("Kunden"), kunden, vkfb_G_Firmenangaben);
    GruppeHinzufuegen(QStringLiteral("dxNavBarGlobaleGruppe6GroupLieferanten"), QStringLiteral("Lieferanten"), lieferanten, -1);
    dm.SteuerElementZuordnung->Add(mitHinweis, QStringLiteral("BAS_COMPANY.NAME1"));
    dm.SteuerElementZuordnung->Add(ohneHinweis, QStringLiteral("FirmenAngabenPLZ"));
    // Runs last, so the hook finds both inputs built, grouped and mapped to their fields.
    if (beimErzeugen)
        beimErzeugen(*this);
}

// Each name in fehlerFelder goes to Fehler with the same LetzterFehler; with an empty list the
// string stays untouched and the page reports nothing.
void TestSeite::Pruefen(QString &LetzterFehler)
{
    for (const QString &f : std::as_const(fehlerFelder))
        Fehler(LetzterFehler, f);
}

// Owned by the suite: created in SetUpTestSuite, deleted and set back to null in
// TearDownTestSuite, so a following suite builds its own.
testsupport::DemoCompany *KonfigurationsTest::firma = nullptr;
std::unique_ptr<testsupport::TempFolder> KonfigurationsTest::vorlagen;

void KonfigurationsTest::SetUpTestSuite()
{
    if (firma)
        return;
    firma = new testsupport::DemoCompany;
    // The object stays even if creation failed, without session data or templates folder; the
    // assertion at the start of SetUp then stops the test.
    if (!firma->created())
        return;
    ferolt::lookups::loadSessionData(*Global());
    vorlagen = std::make_unique<testsupport::TempFolder>();
}

void KonfigurationsTest::TearDownTestSuite()
{
    // The session data was loaded on top of the open company, so it is released before the company
    // is deleted.
    if (TGlobal *g = Global())
        ferolt::lookups::releaseSessionData(*g);
    delete firma;
    firma = nullptr;
    vorlagen.reset();
}

void KonfigurationsTest::SetUp()
{
    ASSERT_TRUE(firma && firma->created());
    // The lambda looks into rechte at the moment of the call, so a test can take a right away
    // while the dialog is already open.
    gridAktionsDienste().rechtErteilt = [this](const QString &r) { return rechte.contains(r); };
    rechte = {LokalesRecht, GlobalesRecht, QStringLiteral("xEinstellungen_OnlineUpdateEinstellungenBearbeiten")};
    // The templates folder of the test; the configuration reloaded after a save keeps it.
    TGlobal *g = Global();
    // The order counts: loading first drops what an earlier test left in memory, then the test's
    // folder is set on the loaded configuration, and the templates are provided after that.
    g->glKonfiguration->HoleAlleEinstellungenAusDatenbank(nullptr, 0);
    vorlagenOrdnerSetzen();
    SystemvorlagenBereitstellen(nullptr);
    // If the template is missing, text returns a placeholder that toInt turns into 0.
    rechnungStandard = text(QStringLiteral("select ID from BAS_REPORTING_PRINTTEMPLATES where TEMPLATE_NAME = 'Rechnung (Standard)'")).toInt();
    // The company is shared by the tests of the suite, so a copy inserted by an earlier test is
    // found here and not inserted again.
    if (text(QStringLiteral("select count(*) from BAS_REPORTING_PRINTTEMPLATES where TEMPLATE_NAME = 'Rechnung (Kopie)'")).toInt() == 0) {
        sql(QStringLiteral("insert into BAS_REPORTING_PRINTTEMPLATES (ID, KIND, FINALIZED, FILENAME, LANGUAGE, TEMPLATE_NAME, "
                           "TEMPLATE_VERSION, TEMPLATE_GROUPID, ARCHIV, IS_SYSTEM, CURRENCY_KIND) select 9001, KIND, -1, FILENAME, 1, "
                           "'Rechnung (Kopie)', 1, 9001, 0, 0, CURRENCY_KIND from BAS_REPORTING_PRINTTEMPLATES where ID = %1")
                .arg(rechnungStandard));
    }
    rechnungKopie = 9001;
    // The shipped templates became the defaults of their kinds: the tests start without any.
    sql(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '0' where ID between 2000 and 2579"));
    // The update above went straight to the database, after the configuration was loaded; without
    // this second read the options in memory would still hold the old defaults.
    g->glKonfiguration->DruckUndExportOptionen()->DruckUndExportOptionenAusDatenbankHolen(nullptr);
    DruckUndExportOptionenSeiteRegistrieren();
    TestSeite::fehlerFelder.clear();
    TestSeite::beimErzeugen = {};
    schritte = std::make_unique<testsupport::ModalSteps>();
}

void KonfigurationsTest::TearDown()
{
    schritte.reset();
    // The list belongs to the test object and holds just the links this test registered; they get
    // an empty factory in place of the page.
    for (int link : std::as_const(registriert))
        KonfigurationsSeiteRegistrieren(link, {});
    TestSeite::fehlerFelder.clear();
    TestSeite::beimErzeugen = {};
    // What a saving test changed goes back to the demo company's values.
    sql(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '0' where ID between 2000 and 2579"));
    // The callback holds a pointer to this test object, which is destroyed after TearDown, so it
    // must not stay installed.
    gridAktionsDienste().rechtErteilt = {};
}

void KonfigurationsTest::vorlagenOrdnerSetzen()
{
    Global()->glKonfiguration->PfadEinstellungen()->pePfadDruckvorlagenMitMandant = vorlagen->path() + QLatin1Char('/');
}

// Gives the first value of the first row as text. A select without a row yields a visible
// placeholder, so a failed comparison shows that the row was missing and not merely empty.
QString KonfigurationsTest::text(const QString &select, db::FbTransaction *t)
{
    const auto v = firstRowValue(&firma->dm->IB_ConnectionMain, t, select);
    return v ? db::Field::toString(*v) : QStringLiteral("<keine Zeile>");
}

void KonfigurationsTest::sql(const QString &statement, db::FbTransaction *t)
{
    firma->dm->IB_ConnectionMain.executeImmediate(statement, t);
}

void KonfigurationsTest::testSeite(int link)
{
    KonfigurationsSeiteRegistrieren(link, [](TFO_KonfigurationAnzeigenDM &dm, QWidget *parent) -> ConfigurationPage * {
        return new TestSeite(dm, parent);
    });
    registriert << link;
}

// The failed expectation does not end the test, and the result is then null, so a caller has to be
// ready for a null pointer.
TFO_KonfigurationAnzeigen01 *KonfigurationsTest::dialog(QDialog *d)
{
    auto *k = qobject_cast<TFO_KonfigurationAnzeigen01 *>(d);
    EXPECT_TRUE(k) << (d ? d->metaObject()->className() : "kein Dialog");
    return k;
}

// Chooses an entry of a combo box as the user does it: focus in the box, then the keys.
void waehlenMitTastatur(QWidget *fenster, ferolt::ui::ImageComboBox *auswahl, const QVariant &wert)
{
    QApplication::setActiveWindow(fenster);
    auswahl->setFocus();
    QApplication::processEvents();
    const int ziel = auswahl->items().indexOfValue(wert);
    // A value without an entry gives a negative index. The assertion leaves just this function;
    // the calling test runs on with the choice unchanged.
    ASSERT_GE(ziel, 0);
    // From another entry, so that the key press is a choice.
    if (auswahl->currentIndex() == ziel)
        auswahl->setCurrentIndex(ziel > 0 ? ziel - 1 : ziel + 1);
    // One of the two loops does the work: for target 2 the box starts at 1 and gets one Down, for
    // target 0 it starts at 1 and gets one Up.
    while (auswahl->currentIndex() < ziel)
        QTest::keyClick(auswahl, Qt::Key_Down);
    while (auswahl->currentIndex() > ziel)
        QTest::keyClick(auswahl, Qt::Key_Up);
}
