/*
 * Sets up and tears down the demo company around a dialog test and gives the tests typed input and
 * database access. SetUp creates the company before loading its session data and then replaces two
 * hooks, the rights check and the VAT dialog's clock. TearDown puts both back and releases the
 * session data while the company still exists.
 */
#include "DemoDialogFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "03_Kleinstammdaten/dialogs/uFO_MehrwertSteuerSatzNeuBearbeiten01.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QDate>
#include <QLineEdit>
#include <QTest>

void DemoDialogTest::SetUp()
{
    firma = std::make_unique<testsupport::DemoCompany>();
    ASSERT_TRUE(firma->created());
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    // The lambda reads verweigert at each call, so a test can refuse a right after SetUp has run.
    gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
    ferolt::lookupdialogs::setzeMehrwertSteuerUhr([] { return QDate(2026, 6, 15); });
}

void DemoDialogTest::TearDown()
{
    ferolt::lookupdialogs::setzeMehrwertSteuerUhr({});
    gridAktionsDienste() = GridAktionsDienste();
    if (Global())
        ferolt::lookups::releaseSessionData(*Global());
    firma.reset();
}

void DemoDialogTest::tippen(QLineEdit *e, const QString &text)
{
    e->setFocus();
    e->selectAll();
    // Empty text sends no character that could replace the selection, so Delete clears it.
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(e, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QTest::keyClick(e, Qt::Key_Tab);
}

db::FbConnection &DemoDialogTest::verbindung() const { return firma->dm->IB_ConnectionMain; }

void DemoDialogTest::sql(const QString &statement, db::FbTransaction *t)
{
    verbindung().executeImmediate(statement, t);
}

QVariant DemoDialogTest::wert(const QString &select) { return wertInEigenerTransaktion(&verbindung(), select); }
