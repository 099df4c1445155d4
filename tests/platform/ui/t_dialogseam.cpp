/*
 * Checks the dialog seam from both sides: real windows opened by showDialog, scripted answers that
 * replace them, and TaskDialog objects built directly. For the real windows a click is queued
 * first, since showDialog returns only once the dialog has been answered. The last test opens no
 * window and covers the conversion of file filters for Qt.
 */
#include "platform/ui/DialogSeam.h"
#include "platform/ui/TaskDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace ferolt::ui;

namespace {
// Clicks the button with the given caption in the modal window as soon as it is shown.
void clickWhenShown(const QString &caption, bool tickCheckBox = false)
{
    // The zero timer waits for an event loop, here the dialog's own, so the modal window exists
    // when the lambda runs. Caption and flag are captured by copy because this function has
    // returned by then.
    QTimer::singleShot(0, [caption, tickCheckBox] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        if (tickCheckBox)
            if (auto *box = modal->findChild<QCheckBox *>())
                box->setChecked(true);
        for (QPushButton *b : modal->findChildren<QPushButton *>())
            if (b->text() == caption) {
                b->click();
                return;
            }
        ADD_FAILURE() << "no button " << caption.toStdString();
    });
}
} // namespace

TEST(DialogSeam, RealTaskDialogReturnsOwnButtonCodesAndTheCheckBox)
{
    DialogRequest r;
    r.kind = DialogKind::Task;
    r.caption = "Datensatz...";
    r.text = "Inhalt";
    r.customButtons = {"Schreibgeschützt öffnen", "Nicht öffnen"};
    r.checkBoxText = "Auswahl für alle übernehmen";
    clickWhenShown("Nicht öffnen", true);
    const DialogAnswer a = showDialog(r);
    // The second own button, index 1, answers 101; the numbering follows the order of
    // customButtons.
    EXPECT_EQ(a.result, 101);
    EXPECT_TRUE(a.checkBoxChecked);
}

TEST(DialogSeam, RealMessageBoxReturnsTheStandardCodes)
{
    DialogRequest r;
    r.caption = "Frage...";
    r.text = "Wirklich?";
    r.buttons = {ButtonYes, ButtonNo, ButtonCancel};
    // The request is reused, but each round queues a new click because a single-shot timer serves
    // one dialog.
    for (const auto &[caption, code] : QList<QPair<QString, int>>{{"Ja", 6}, {"Nein", 7}, {"Abbrechen", 2}}) {
        clickWhenShown(caption);
        EXPECT_EQ(showDialog(r).result, code);
    }
}

TEST(DialogSeam, ResponderAnswersInOrderAndIsRemovedWithItsScope)
{
    {
        ScriptedResponder outer(ButtonOk);
        {
            ScriptedResponder inner(ButtonNo);
            // Queued answers go first, then the constructor's answer serves as fallback: Yes, then
            // No. The inner responder hides the outer one, which therefore records just the
            // request made after the inner scope.
            inner.queue(ButtonYes);
            DialogRequest r;
            EXPECT_EQ(showDialog(r).result, ButtonYes);
            EXPECT_EQ(showDialog(r).result, ButtonNo);
            EXPECT_EQ(inner.requests().size(), 2);
        }
        EXPECT_EQ(showDialog(DialogRequest()).result, ButtonOk);
        EXPECT_EQ(outer.requests().size(), 1);
    }
    // The call hands back the responder that was set before, so an empty result proves both scopes
    // removed theirs.
    EXPECT_FALSE(setDialogResponder({}));
}

TEST(DialogSeam, TaskDialogLinksReachTheHandlerAndTheDefaultIsTheFirstOwnButton)
{
    QString clicked;
    DialogRequest r;
    r.kind = DialogKind::Task;
    r.text = "Text <a href=\"KundenGuthaben\">Konto</a>";
    r.linksEnabled = true;
    r.onLink = [&](const QString &link) { clicked = link; };
    r.customButtons = {"A", "B"};
    TaskDialog dialog(r);
    QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_TRUE(buttons.at(0)->isDefault());
    for (QLabel *l : dialog.findChildren<QLabel *>())
        if (l->text().contains("href"))
            emit l->linkActivated("KundenGuthaben");
    EXPECT_EQ(clicked, "KundenGuthaben");
    EXPECT_TRUE(dialog.clickButton(101));
    EXPECT_EQ(dialog.resultCode(), 101);
    // 7 is the code of No, a button this dialog lacks, so the click is refused.
    EXPECT_FALSE(dialog.clickButton(7));
}

TEST(DialogSeam, ATaskDialogKeepsTheSizeOfItsTextAndGrowsWithItsDetails)
{
    DialogRequest r;
    r.kind = DialogKind::Task;
    r.caption = "Fehler";
    r.text = "Die Datei konnte nicht gespeichert werden.";
    r.expandControlText = "Details";
    r.expandedText = "Zeile 1\nZeile 2\nZeile 3\nZeile 4";
    r.minimumWidth = 450;
    TaskDialog dialog(r);
    dialog.show();
    QApplication::processEvents();
    // Equal minimum and maximum sizes mean the user can't resize the dialog; after the toggle it
    // must be fixed again at the new height.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_GE(dialog.width(), 450);
    const int closedHeight = dialog.height();

    auto *toggle = dialog.findChild<QToolButton *>();
    ASSERT_NE(toggle, nullptr);
    QTest::mouseClick(toggle, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_GT(dialog.height(), closedHeight);
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_GE(dialog.width(), 450);
}

TEST(DialogSeam, ProgramFiltersBecomeQtNameFilters)
{
    // Semicolons between patterns become spaces, and a pattern already named in the description
    // isn't added twice; "Alle" has none, so "(*.*)" is appended.
    EXPECT_EQ(toQtNameFilter("Bitmap file (*.bmp)|*.bmp|JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg"),
              "Bitmap file (*.bmp);;JPEG (*.jpg *.jpeg)");
    EXPECT_EQ(toQtNameFilter("Alle|*.*"), "Alle (*.*)");
    EXPECT_EQ(toQtNameFilter(""), "");
}
