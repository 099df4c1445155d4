#include "DatenmodulFixture.h"
#include "HelpPages.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "platform/ui/FormBase.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QLineEdit>
#include <QShortcut>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A window with topic 500: a panel without a topic holding an edit with 120, a disabled edit
// with 130, a hidden edit with 160 and a tool button whose action has 140; a second panel lies
// over part of the first and is raised above it.
struct HilfeFenster
{
    ferolt::ui::FeroltForm form;
    QWidget *panel = new QWidget(&form);
    QLineEdit *edit = new QLineEdit(panel);
    QLineEdit *gesperrt = new QLineEdit(panel);
    QLineEdit *versteckt = new QLineEdit(panel);
    QToolButton *knopf = new QToolButton(panel);
    QAction *aktion = new QAction(QStringLiteral("Neu"), &form);
    QWidget *oben = new QWidget(&form);

    HilfeFenster()
    {
        form.setObjectName(QStringLiteral("FO_HilfeTest01"));
        form.setProperty("HelpContext", 500);
        form.resize(400, 300);
        panel->setGeometry(0, 0, 400, 200);
        edit->setGeometry(10, 10, 100, 20);
        edit->setProperty("HelpContext", 120);
        gesperrt->setGeometry(10, 40, 100, 20);
        gesperrt->setProperty("HelpContext", 130);
        gesperrt->setEnabled(false);
        versteckt->setGeometry(10, 70, 100, 20);
        versteckt->setProperty("HelpContext", 160);
        versteckt->hide();
        knopf->setGeometry(10, 100, 30, 30);
        aktion->setProperty("HelpContext", 140);
        knopf->setDefaultAction(aktion);
        oben->setGeometry(300, 150, 100, 150);
        oben->setProperty("HelpContext", 170);
        oben->raise();
    }
    int kontextBei(QPoint lokal) { return THilfeSystem::ErmittleHelpContext(&form, form.mapToGlobal(lokal)); }
};

class Hilfe : public DatenmodulTest
{
};

} // namespace

TEST(HelpContext, TheDeepestControlWithATopicUnderThePointAnswers)
{
    HilfeFenster f;
    f.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.form));
    const struct
    {
        const char *was;
        QPoint punkt;
        int kontext;
    } faelle[] = {
        {"an edit inside a panel without a topic", {20, 15}, 120},
        {"a disabled edit", {20, 45}, 130},
        {"a hidden edit is not there: the panel, then the window", {20, 75}, 500},
        {"a tool button without a topic: its action's", {20, 110}, 140},
        {"the raised panel over the first", {350, 180}, 170},
        {"the window's own where nothing below has one", {200, 250}, 500},
    };
    for (const auto &fall : faelle)
        EXPECT_EQ(f.kontextBei(fall.punkt), fall.kontext) << fall.was;
    f.knopf->setProperty("HelpContext", 150);
    EXPECT_EQ(f.kontextBei({20, 110}), 150) << "a tool button's own topic comes first";
    EXPECT_EQ(THilfeSystem::ErmittleHelpContext(nullptr, QPoint()), 0);
}

// A window of its own parented to the form (a balloon, a dialog) is no control of the form even
// where its geometry, read in the form's co-ordinates, would cover the point.
TEST(HelpContext, AChildWindowIsNoControlOfTheForm)
{
    HilfeFenster f;
    f.form.move(0, 0);
    f.form.show();
    auto *fenster = new QDialog(&f.form);
    fenster->setProperty("HelpContext", 999);
    fenster->setGeometry(0, 200, 400, 100);
    fenster->show();
    ASSERT_TRUE(fenster->isWindow());
    ASSERT_TRUE(fenster->geometry().contains(QPoint(200, 250)));
    EXPECT_EQ(f.kontextBei({200, 250}), 500);
}

// Every program window gets its F1 from the window hooks the program installs: the page of the
// control under the mouse, else the window's page. A window shown again keeps exactly one key
// (two would be ambiguous and Qt would fire neither), and a program form shown as a page of
// another window adds none.
TEST_F(Hilfe, EveryWindowAnswersF1ThroughTheProgramsHooks)
{
    testsupport::HelpPages hilfe({QStringLiteral("120"), QStringLiteral("FO_HilfeTest01")});
    HilfeFenster f;
    auto *seite = new ferolt::ui::FeroltForm(&f.form);
    seite->setObjectName(QStringLiteral("FO_Seite01"));
    seite->setGeometry(200, 210, 50, 50);
    for (int mal = 0; mal < 2; ++mal) {
        SCOPED_TRACE(mal);
        f.form.show();
        QApplication::setActiveWindow(&f.form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form));
        EXPECT_EQ(f.form.findChildren<QShortcut *>(QStringLiteral("HilfeTaste")).size(), 1);
        EXPECT_TRUE(seite->findChildren<QShortcut *>().isEmpty());
        EXPECT_EQ(hilfe.f1Over(f.edit), QStringLiteral("120"));
        // Topic 500 has no page: the window's own.
        EXPECT_EQ(hilfe.f1Over(f.panel), QStringLiteral("FO_HilfeTest01"));
        f.form.accept();
    }
    EXPECT_EQ(hilfe.opened().size(), 4);

    // The routine a window's help button calls: the same page, and false without one.
    f.form.show();
    QCursor::setPos(f.edit->mapToGlobal(QPoint(5, 5)));
    EXPECT_TRUE(KontextHilfeAnzeigen(&f.form));
    EXPECT_EQ(hilfe.opened().last(), QStringLiteral("120"));
    testsupport::HelpPages ohneSeiten({});
    EXPECT_FALSE(KontextHilfeAnzeigen(&f.form));
    f.form.reject();
}
