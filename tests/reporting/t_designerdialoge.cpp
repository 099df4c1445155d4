// The program's page-setup dialog and rich-text editor in place of the designer's own.

#include "reporting/uUN_BenutzerdefinierteDesignerDialoge.h"

#include "platform/report/Band.h"
#include "platform/report/Report.h"
#include "platform/report/designer/ReportDesigner.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Ties the registration to a scope, so it is undone even when an ASSERT leaves the test early. The
// tests also unregister by hand before their last part, so the destructor then does it a second
// time.
struct Registered
{
    Registered() { BenutzerdefinierteDesignerDialogeRegistrieren(); }
    ~Registered() { BenutzerdefinierteDesignerDialogeAbmelden(); }
};

// A tab counts only if it is both visible and enabled, so a tab that is hidden or merely greyed
// out is missing from the list.
QStringList shownTabs(const QTabWidget *tabs)
{
    QStringList list;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i) && tabs->isTabEnabled(i))
            list << tabs->tabText(i);
    return list;
}

} // namespace

TEST(DesignerDialoge, PageSetupWithoutLayoutEachTimeTheDesignerOpensIt)
{
    Registered registered;
    report::Report r;
    r.addBand(report::Band::Detail);
    report::designer::ReportDesigner designer(r);
    // Two passes show that the replacement is used again for a new dialog and not just for the
    // first one.
    for (int time = 0; time < 2; ++time) {
        QStringList seen;
        bool variant = false;
        // trigger() doesn't return while the modal dialog is open, so the check is queued
        // beforehand and runs in the dialog's own event loop. The captured locals are still alive
        // then. reject() closes the dialog; without it the test would hang.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no dialog opened";
                return;
            }
            variant = qobject_cast<TBenutzerdefinierterSeiteneinstellungsDialog *>(dialog) != nullptr;
            seen = shownTabs(dialog->findChild<QTabWidget *>());
            dialog->reject();
        });
        designer.action(QStringLiteral("mniPageSetup"))->trigger();
        EXPECT_TRUE(variant) << time;
        EXPECT_EQ(seen, (QStringList{QStringLiteral("Papier"), QStringLiteral("Ränder"), QStringLiteral("Drucker")})) << time;
    }
    // The engine's own dialog keeps all four.
    BenutzerdefinierteDesignerDialogeAbmelden();
    // With the registration gone, the same factory builds the engine's dialog, whose four tabs
    // show that the three above are the result of the replacement.
    std::unique_ptr<report::designer::PageSetupDialog> own(report::designer::createPageSetupDialog(r, nullptr));
    EXPECT_EQ(shownTabs(own->tabs()).size(), 4);
}

TEST(DesignerDialoge, RichTextEditorHidesTheMergePanelOnEveryActivation)
{
    Registered registered;
    std::unique_ptr<report::designer::RichTextEditorDialog> editor(
        report::designer::createRichTextEditor(QByteArray(), false, {QStringLiteral("<<Vorgangskopfdaten.Rechnungsnummer>>")}, nullptr));
    ASSERT_TRUE(dynamic_cast<TBenutzerdefinierterRichTextEditor *>(editor.get()));
    QWidget *merge = editor->findChild<QWidget *>(QStringLiteral("pnlMerge"));
    ASSERT_TRUE(merge);
    // A second top-level window, so that the editor can lose the activation and get it back.
    QWidget other;
    editor->show();
    QApplication::setActiveWindow(editor.get());
    EXPECT_FALSE(merge->isVisible());
    EXPECT_FALSE(merge->isEnabled());

    // Shown again while another window was active: the next activation hides it again.
    merge->setEnabled(true);
    // Showing the panel while the editor is already active doesn't hide it, and neither does
    // switching to the other window. Only the editor's next activation does.
    merge->show();
    other.show();
    QApplication::setActiveWindow(&other);
    EXPECT_TRUE(merge->isVisible());
    QApplication::setActiveWindow(editor.get());
    EXPECT_FALSE(merge->isVisible());
    EXPECT_FALSE(merge->isEnabled());

    // The engine's own editor keeps its panel.
    BenutzerdefinierteDesignerDialogeAbmelden();
    std::unique_ptr<report::designer::RichTextEditorDialog> own(report::designer::createRichTextEditor(QByteArray(), false, {}, nullptr));
    // isVisible() is true only when the parent window is shown too, so the editor must be on
    // screen before the panel is checked.
    own->show();
    QApplication::setActiveWindow(own.get());
    EXPECT_TRUE(own->findChild<QWidget *>(QStringLiteral("pnlMerge"))->isVisible());
}
