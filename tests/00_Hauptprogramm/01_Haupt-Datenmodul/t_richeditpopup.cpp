/*
 * Drives the rich text popup editor against a data source held in memory. The editor finds its
 * source and language through the globals RichEditPopupDatenQuelle and RichEditPopupSprache, and
 * showing it binds the matching field. The source's Tag carries the outcome: 2 while the text
 * counts as discarded, 1 once it has been changed or taken over.
 */
#include "00_Hauptprogramm/01_Haupt-Datenmodul/AdvGlassButtonFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_RichEditPopup01.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMap>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct Positions : TRichEditPopupDatenQuelle
{
    QMap<QString, QString> fields;
    // A field that was never set reads as an empty string.
    QString feldText(const QString &name) const override { return fields.value(name); }
    void setFeldText(const QString &name, const QString &text) override { fields[name] = text; }
};

class Popup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The buttons close the editor only inside a popup window; the last test shows them
        // without one.
        host.setWindowFlags(Qt::Popup);
        auto *layout = new QVBoxLayout(&host);
        editor = new TFO_RichEditPopup01(&host);
        layout->addWidget(editor);
        data.fields["PRODUCT_DESCRIPTION_L03"] = "<p>Alt</p>";
        RichEditPopupDatenQuelle = &data;
        RichEditPopupSprache = 3;
        // Shown last, because showing reads the source and the language; 3 selects the field
        // ending in L03.
        host.show();
    }
    // Members are destroyed in reverse order, so data goes before host and the editor inside it;
    // the global must not point to data by then.
    void TearDown() override { RichEditPopupDatenQuelle = nullptr; }

    QWidget host;
    TFO_RichEditPopup01 *editor = nullptr;
    Positions data;
};

} // namespace

TEST_F(Popup, ShowingBindsTheLanguageFieldAndMarksTheTextAsDiscarded)
{
    EXPECT_EQ(editor->feldName(), "PRODUCT_DESCRIPTION_L03");
    EXPECT_EQ(editor->DBRichViewEditProduktBeschreibung->toPlainText(), "Alt");
    EXPECT_EQ(data.Tag, 2);
}

TEST_F(Popup, DiscardedEditLeavesTheTagAtTwo)
{
    int result = 0;
    QObject::connect(editor, &TFO_RichEditPopup01::popupClosed, [&](int r) { result = r; });
    editor->DBRichViewEditProduktBeschreibung->setPlainText("Neu");
    EXPECT_EQ(data.Tag, 1);
    editor->ButtonAbbrechen->click();
    EXPECT_EQ(data.Tag, 2);
    EXPECT_EQ(result, int(QDialog::Rejected));
    EXPECT_FALSE(host.isVisible());
    EXPECT_EQ(data.fields["PRODUCT_DESCRIPTION_L03"], "<p>Alt</p>");
}

TEST_F(Popup, AltEnterTakesTheTextOver)
{
    int result = 0;
    QObject::connect(editor, &TFO_RichEditPopup01::popupClosed, [&](int r) { result = r; });
    editor->DBRichViewEditProduktBeschreibung->setPlainText("Neuer Text");
    QKeyEvent altEnter(QEvent::KeyPress, Qt::Key_Return, Qt::AltModifier);
    // Sent straight to the text field, so the test does not depend on keyboard focus.
    QApplication::sendEvent(editor->DBRichViewEditProduktBeschreibung, &altEnter);
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_EQ(data.Tag, 1);
    EXPECT_TRUE(data.fields["PRODUCT_DESCRIPTION_L03"].contains("Neuer Text"));
    EXPECT_EQ(RichEditPopupSprache, 3);
}

TEST(PopupOutside, ButtonsDoNothingOutsideAPopupWindowAndTheControllerComesAndGoes)
{
    Positions data;
    RichEditPopupDatenQuelle = &data;
    TFO_RichEditPopup01 editor;
    // The fixture sets the language to 3 only after creating its editor, as 1 is expected once a
    // new editor exists.
    EXPECT_EQ(RichEditPopupSprache, 1);
    editor.show();
    EXPECT_EQ(editor.feldName(), "PRODUCT_DESCRIPTION_L01");
    editor.ButtonUebernehmen->click();
    EXPECT_EQ(data.Tag, 2);
    EXPECT_TRUE(editor.isVisible());
    // Without a toolbar factory there is no toolbar.
    editor.pub_RichViewControllerErzeugen();
    EXPECT_FALSE(editor.hatController());
    QTextEdit *gebaut = nullptr;
    richTextToolbarFactory() = [&gebaut](QTextEdit *e, QToolBar *) {
        gebaut = e;
        return new QObject;
    };
    editor.pub_RichViewControllerErzeugen();
    EXPECT_TRUE(editor.hatController());
    EXPECT_EQ(gebaut, editor.DBRichViewEditProduktBeschreibung);
    editor.pub_RichViewControllerFreigeben();
    EXPECT_FALSE(editor.hatController());
    // The factory is global and its lambda refers to the local gebaut, so it must not outlast this
    // test.
    richTextToolbarFactory() = {};
    RichEditPopupDatenQuelle = nullptr;
}
