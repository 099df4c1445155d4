#include "platform/ui/DecimalSpinBox.h"

#include "ForeignLocale.h"

#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

using ferolt::ui::DecimalSpinBox;

namespace {

struct Getippt
{
    const char *text;
    double wert;
};

// A percentage typed over the whole text and Return, under the program's German locale: German
// and English decimals alike, an empty text as 0, a number beyond the range as its bound, and
// keys that make no number refused so that the value stays.
TEST(DecimalSpinBox, ReadsWhatIsTypedAsTheProgramReadsEveryTypedNumber)
{
    DecimalSpinBox box;
    box.setLocale(QLocale(QLocale::German, QLocale::Germany));
    box.setRange(-100, 100);
    box.setDecimals(2);
    box.setSuffix(QStringLiteral(" %"));
    box.show();
    const Getippt faelle[] = {{"12,5", 12.5},   {"12.5", 12.5},   {"2.25", 2.25}, {"7", 7},     {"", 0},      {"-5", -5},
                              {"150", 100},     {"-150", -100},   {"1.000", 100}, {"0,5", 0.5}, {"3x", 3},   {"+4", 4},
                              {"1.000,5", 100}, {"99,999", 100}, {"x5", 5}};
    for (const Getippt &c : faelle) {
        SCOPED_TRACE(c.text);
        box.setValue(42);
        box.setFocus();
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, QString::fromLatin1(c.text));
        QTest::keyClick(&box, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(box.value(), c.wert);
    }
    // A text that is no number ("1.2.3") is not repaired into one (Qt dropped the points: 123): the
    // box keeps the last number the text held while typed.
    box.setValue(42);
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, QStringLiteral("1.2.3"));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(box.value(), 1.2);
}

// An amount behind the currency sign of a firm that writes it first reads as the same amount.
TEST(DecimalSpinBox, ReadsAnAmountBehindItsCurrencySign)
{
    DecimalSpinBox box;
    box.setLocale(QLocale(QLocale::German, QLocale::Germany));
    box.setRange(0, 1e7);
    box.setDecimals(2);
    box.setPrefix(QStringLiteral("CHF "));
    box.show();
    for (const Getippt &c : {Getippt{"2.50", 2.5}, Getippt{"7,5", 7.5}, Getippt{"1.234,5", 1234.5}}) {
        SCOPED_TRACE(c.text);
        box.setValue(42);
        box.setFocus();
        box.selectAll();
        QTest::keyClicks(&box, QString::fromLatin1(c.text));
        QTest::keyClick(&box, Qt::Key_Return);
        EXPECT_DOUBLE_EQ(box.value(), c.wert);
    }
}

} // namespace

// On a machine set up in English the box shows its value as German numbers are written and reads
// "12,90" as twelve ninety: it showed "24.50" beside the "12,90" of every list.
TEST(DecimalSpinBox, ShowsAndReadsGermanNumbersUnderAnEnglishLocale)
{
    ForeignLocale englisch;
    DecimalSpinBox box;
    box.setRange(0, 1e7);
    box.setDecimals(2);
    box.setSuffix(QStringLiteral(" €"));
    box.show();
    box.setValue(24.5);
    EXPECT_EQ(box.text(), QStringLiteral("24,50 €"));
    box.setFocus();
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, QStringLiteral("12,90"));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(box.value(), 12.9);
    EXPECT_EQ(box.text(), QStringLiteral("12,90 €"));
    box.setValue(1234.5);
    EXPECT_EQ(box.text(), QStringLiteral("1234,50 €"));
    box.setGroupSeparatorShown(true);
    box.setValue(1234.5);
    EXPECT_EQ(box.text(), QStringLiteral("1.234,50 €"));
    // What it shows it reads back as the same value.
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(box.value(), 1234.5);
}
