#pragma once

// The demo company opened once for the binary, with its session data, the shipped templates in
// a templates folder of the test's own and rights that each test grants. Test pages stand in for
// the pages later libraries register; the print page is registered as the program does it.

#include "DemoCompany.h"
#include "ModalSteps.h"

#include "configuration/dialog/ConfigurationPage.h"
#include "configuration/dialog/KonfigurationsSeiten.h"

#include <QSet>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <ostream>

class QLineEdit;
namespace ferolt::ui {
class ImageComboBox;
}

namespace ferolt::configurationdialog {
class TFO_KonfigurationAnzeigen01;
}

// A page with two inputs, one with a hint; its check reports the fields a test names, and its
// creation runs what a test asks of it (open a query, write a row).
class TestSeite : public ferolt::configurationdialog::ConfigurationPage
{
public:
    TestSeite(ferolt::configurationdialog::TFO_KonfigurationAnzeigenDM &dm, QWidget *parent);
    void Pruefen(QString &LetzterFehler) override;

    QLineEdit *mitHinweis;
    QLineEdit *ohneHinweis;
    static QStringList fehlerFelder;
    static std::function<void(TestSeite &)> beimErzeugen;
};

class KonfigurationsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static QString text(const QString &select, db::FbTransaction *t = nullptr);
    static void sql(const QString &statement, db::FbTransaction *t = nullptr);
    // The setting row's value.
    static QString einstellung(int id) { return text(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = %1").arg(id)); }
    // The test's templates folder in the live configuration (a save reloads the company's).
    static void vorlagenOrdnerSetzen();
    // Registers the test page on a link for the test.
    void testSeite(int link);
    // The dialog on the screen, for the step that runs while it is open.
    static ferolt::configurationdialog::TFO_KonfigurationAnzeigen01 *dialog(QDialog *d);

    static testsupport::DemoCompany *firma;
    static std::unique_ptr<testsupport::TempFolder> vorlagen;
    QSet<QString> rechte;
    QList<int> registriert;
    std::unique_ptr<testsupport::ModalSteps> schritte;
    int rechnungStandard = 0;  // the shipped invoice template
    int rechnungKopie = 0;     // a second German invoice template
};

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// Chooses an entry of a combo box as the user does it: focus in the box, then the keys.
void waehlenMitTastatur(QWidget *fenster, ferolt::ui::ImageComboBox *auswahl, const QVariant &wert);

extern const QString LokalesRecht;
extern const QString GlobalesRecht;
