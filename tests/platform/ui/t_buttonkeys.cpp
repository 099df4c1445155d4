#include "platform/ui/ButtonKeys.h"
#include "platform/ui/FeroltButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// A dialog as the program's windows build them: a field, a check box, a default "Speichern" and
// buttons of every kind the windows use, none of them the default.
struct Fenster
{
    Fenster()
    {
        filter.reset(ferolt::ui::installButtonKeys(*qApp));
        auto *l = new QVBoxLayout(&dialog);
        feld = new QLineEdit(&dialog);
        kasten = new QCheckBox(QStringLiteral("Sammelmahnung erstellen"), &dialog);
        speichern = new ferolt::ui::FeroltButton(QStringLiteral("Speichern"), &dialog);
        speichern->setDefaultButton(true);
        feroltKnopf = new ferolt::ui::FeroltButton(QStringLiteral("Zurück"), &dialog);
        werkzeug = new QToolButton(&dialog);
        werkzeug->setText(QStringLiteral("Weiter"));
        knopf = new QPushButton(QStringLiteral("Abbrechen"), &dialog);
        knopf->setAutoDefault(false);
        for (QWidget *w : std::initializer_list<QWidget *>{feld, kasten, speichern, feroltKnopf, werkzeug, knopf})
            l->addWidget(w);
        for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{speichern, feroltKnopf, werkzeug, knopf})
            QObject::connect(b, &QAbstractButton::clicked, &dialog, [this, b] { gedrueckt << b->text(); });
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    // Taken away with the window: the other tests of the process see the buttons alone.
    std::unique_ptr<QObject> filter;
    QDialog dialog;
    QLineEdit *feld;
    QCheckBox *kasten;
    ferolt::ui::FeroltButton *speichern;
    ferolt::ui::FeroltButton *feroltKnopf;
    QToolButton *werkzeug;
    QPushButton *knopf;
    QStringList gedrueckt;
};

} // namespace

// Return and Enter on the focused button press that button, whatever its kind; in a field Return
// still goes to the window's default button, and a check box is not pressed by it.
TEST(ButtonKeys, ReturnPressesTheFocusedButtonOfEveryKind)
{
    struct Fall
    {
        const char *knopf;
        Qt::Key taste;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"Zurück", Qt::Key_Return, {QStringLiteral("Zurück")}},
        {"Weiter", Qt::Key_Return, {QStringLiteral("Weiter")}},
        {"Abbrechen", Qt::Key_Enter, {QStringLiteral("Abbrechen")}},
        {"Speichern", Qt::Key_Return, {QStringLiteral("Speichern")}},
        {"Feld", Qt::Key_Return, {QStringLiteral("Speichern")}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.knopf);
        Fenster f;
        QWidget *ziel = f.feld;
        for (QAbstractButton *b : f.dialog.findChildren<QAbstractButton *>())
            if (b->text() == QString::fromUtf8(fall.knopf))
                ziel = b;
        ziel->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(ziel->hasFocus());
        QTest::keyClick(ziel, fall.taste, fall.taste == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(f.gedrueckt, fall.erwartet);
    }
    Fenster f;
    f.kasten->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.kasten, Qt::Key_Return);
    EXPECT_FALSE(f.kasten->isChecked());
}
