/*
 * Runs the colour engine the way the program starts it. Through the installed hooks, constructing
 * TFO_HauptdatenModulDM creates the engine in Global()->glFarbEngine and reads the colour file
 * from Settings/Colors and the skin from Settings/Skins. Whatever a test needs on disk must
 * therefore be written before that object is made. The last test goes on to windows, which get
 * their colours through the window registration.
 */
#include "ui/colours/ColourEngineService.h"
#include "ui/colours/uUN_FarbEngine.h"

#include "TestFiles.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CipherKeyFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/ColourEngineHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyCreation.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/WindowRegistration.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/FeroltButton.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/PanelFrame.h"
#include "platform/ui/SharedStyles.h"

#include <QApplication>
#include <QVBoxLayout>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class ColourStart : public ::testing::Test
{
protected:
    // Without the installed skin the start would warn about a missing sheet, and the tests that
    // count dialogs would see one too many.
    void SetUp() override
    {
        cipherkeys::setKeyFile(programm.file(QStringLiteral("keys/Ferolt.key")));
        ferolt::colours::installColourEngine();
        ASSERT_EQ(ferolt::colours::installShippedSkin(skinOrdner()), 0);
    }
    // The hooks and the key file are settings of the whole process, so both are reset or they
    // would reach into later tests.
    void TearDown() override
    {
        colourEngineHooks() = ColourEngineHooks();
        cipherkeys::setKeyFile(QString());
    }
    QString farbOrdner() const { return QDir(programm.path()).absolutePath() + QStringLiteral("/Settings/Colors/"); }
    QString skinOrdner() const { return QDir(programm.path()).absolutePath() + QStringLiteral("/Settings/Skins/"); }

    testsupport::TempFolder programm;
    // Answers dialogs with OK, so no start waits for input, and records them for the checks.
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
};

TEST_F(ColourStart, TheInstallationsColourFileIsReadAtStart)
{
    const DemoInstallation demo = ensureDemoInstallation(programm.path());
    EXPECT_EQ(demo.colourFolder, farbOrdner());
    // As the program does: the file is enciphered with the keys the start-up reads it with.
    cipherkeys::useInstallationKeys(QFileInfo(demo.iniFile).absolutePath() + QLatin1Char('/'));
    ASSERT_EQ(ferolt::colours::installShippedColourFile(demo.colourFolder), 0);

    TFO_HauptdatenModulDM dm(programm.path());
    TFarbEngine *engine = Global()->glFarbEngine.get();
    // Fatal, because the pointer is null when no hooks are installed and the lines below
    // dereference it.
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->Pfad(), farbOrdner());
    EXPECT_EQ(engine->AktivesFarbSchema(), QString::fromLatin1(StartFarbDatei));
    EXPECT_TRUE(engine->FarbeinstellungenVerfuegbar());
    EXPECT_TRUE(engine->FormVonTagHolen(0).has_value());
    EXPECT_TRUE(dialoge.requests().isEmpty());
}

TEST_F(ColourStart, ADamagedColourFileNeverStopsTheStart)
{
    QDir().mkpath(farbOrdner());
    QFile f(farbOrdner() + QString::fromLatin1(StartFarbDatei));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // "rot" is no colour value, so the file is rejected as a whole: even the valid Color of
    // TRzPanel is not kept, and the lookup for Tag 0 below finds nothing.
    f.write("[TForm0]\nClassName=TRzPanel\nColor=clRed\nColorDisabled=rot\n");
    f.close();

    // Declared outside the macro so that the module is still alive when the engine is examined.
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
    ASSERT_NO_THROW(dm = std::make_unique<TFO_HauptdatenModulDM>(programm.path()));
    const TFarbEngine &engine = *Global()->glFarbEngine;
    EXPECT_FALSE(engine.FarbeinstellungenVerfuegbar());
    EXPECT_FALSE(engine.RzPanelVonTagHolen(0).has_value());
    EXPECT_EQ(dialoge.requests().size(), 1);
}

TEST_F(ColourStart, WithoutTheHooksThereIsNoEngine)
{
    // Takes back what SetUp installed, before the module is constructed. A program without hooks
    // starts with a null engine and shows no dialog.
    colourEngineHooks() = ColourEngineHooks();
    TFO_HauptdatenModulDM dm(programm.path());
    EXPECT_EQ(Global()->glFarbEngine.get(), nullptr);
    EXPECT_TRUE(dialoge.requests().isEmpty());
}

// A frame that holds a button, as the windows embed their parts.
class ButtonFrame : public ferolt::ui::FeroltFrame
{
public:
    explicit ButtonFrame(QWidget *parent) : FeroltFrame(parent), button(new ferolt::ui::FeroltButton(QStringLiteral("Neu"), this)) {}
    ferolt::ui::FeroltButton *button;
};

TEST_F(ColourStart, EveryWindowGetsItsColoursWhenItIsCreated)
{
    QDir().mkpath(farbOrdner());
    QFile f(farbOrdner() + QString::fromLatin1(StartFarbDatei));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray text = ferolt::colours::shippedColourFile();
    // replace() does nothing when its text is not found, so this makes sure that the passage
    // exists. The panel colour then goes from white to $000000FF, which is red and cannot be
    // mistaken for the shipped value.
    ASSERT_TRUE(text.contains("ClassName=TRzPanel\nColor=$00FFFFFF"));
    text.replace("ClassName=TRzPanel\nColor=$00FFFFFF", "ClassName=TRzPanel\nColor=$000000FF");
    f.write(text);
    f.close();
    TFO_HauptdatenModulDM dm(programm.path());
    ASSERT_TRUE(Global()->glFarbEngine->FarbeinstellungenVerfuegbar());
    EXPECT_TRUE(Global()->glFarbEngine->UserSkinNutzen());
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("QGroupBox"))) << "the skin";
    EXPECT_TRUE(qApp->styleSheet().contains(QStringLiteral("cxEditStyleControllerDBEdits"))) << "the shared styles";
    EXPECT_EQ(dm.GemeinsameStile().controllers[0].style.color, QColor(255, 255, 255));

    // The program's hooks.
    Global()->glFensterRegistrierung->install();
    ferolt::ui::FeroltForm form;
    form.setWindowTitle(QStringLiteral("Kunde"));
    auto *panel = new ferolt::ui::PanelFrame(ferolt::ui::PanelFrame::Kind::Panel, &form);
    // The button sits in a frame inside a panel inside the form, so the lock has to reach it
    // through several levels.
    auto *frame = new ButtonFrame(panel);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(frame);
    // A window that opens read-only says so in its constructor; creation keeps the mode.
    Global()->LayoutSetzen(&form, true);
    // Showing the form must not undo the read-only call made before it: the marker appears once
    // and the button stays disabled.
    form.show();
    EXPECT_EQ(panel->color(), QColor(255, 0, 0));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Kunde (* schreibgeschützt *)"));
    EXPECT_FALSE(frame->button->isEnabled()) << "a frame inside a read-only window stays read-only";
    form.close();
    // The registration acts on the windows of the whole program, so it is removed before the
    // module goes, and the application's style sheet is emptied after it.
    Global()->glFensterRegistrierung->uninstall();
    qApp->setStyleSheet(QString());
    EXPECT_TRUE(dialoge.requests().isEmpty());
}

} // namespace
