#include "LocalTimeZone.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/TimeEdit.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/SprachauswahlToolBar.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace ferolt::ui;

namespace {

// One row with a text in two language slots, a flag, a choice and a date.
class FieldBindingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *f : {"LABEL_L01", "LABEL_L02", "CODE"})
            tabelle.addFieldDef(QLatin1String(f), db::FieldType::String, 50);
        for (const char *f : {"FLAG", "GENDER", "COUNT"})
            tabelle.addFieldDef(QLatin1String(f), db::FieldType::Integer);
        tabelle.addFieldDef(QStringLiteral("BIRTHDAY"), db::FieldType::Date);
        tabelle.open();
        tabelle.append();
        tabelle.field(QStringLiteral("LABEL_L01")).setString(QStringLiteral("Kunde"));
        tabelle.field(QStringLiteral("LABEL_L02")).setString(QStringLiteral("Customer"));
        tabelle.field(QStringLiteral("FLAG")).setInteger(0);
        tabelle.field(QStringLiteral("GENDER")).setInteger(2);
        tabelle.field(QStringLiteral("CODE")).setString(QStringLiteral("AT"));
        tabelle.post();
        auto *l = new QVBoxLayout(&fenster);
        for (QWidget *w : std::initializer_list<QWidget *>{&text, &andere, &flag, &box, &datum, &anzahl})
            l->addWidget(w);
        box.addItem(QStringLiteral("(keine Angabe)"));
        box.addItem(QStringLiteral("Deutschland"), QStringLiteral("DE"));
        box.addItem(QStringLiteral("Österreich"), QStringLiteral("AT"));
        for (int i = 0; i < 3; ++i) {
            radio[i] = new QRadioButton(QString::number(i), &fenster);
            l->addWidget(radio[i]);
            gruppe.addButton(radio[i], i);
        }
        fenster.show();
    }
    QString wert(const char *f) { return tabelle.field(QLatin1String(f)).asString(); }

    memtable::MemTable tabelle{QStringLiteral("T")};
    QWidget fenster;
    QLineEdit text, andere;
    QCheckBox flag;
    QComboBox box;
    QDateEdit datum;
    QSpinBox anzahl;
    QRadioButton *radio[3] = {};
    QButtonGroup gruppe;
};

TEST_F(FieldBindingTest, EditsWriteWhenLeftListsAtOnceAndARebindShowsTheOtherSlot)
{
    FieldBinding b(&tabelle);
    QStringList geaendert;
    QObject::connect(&b, &FieldBinding::changed, [&](const QString &f) { geaendert << f; });
    b.bindLineEdit(&text, QStringLiteral("LABEL_L01"));
    b.bindCheckBox(&flag, QStringLiteral("FLAG"));
    b.bindComboBox(&box, QStringLiteral("CODE"));
    b.bindRadioGroup(&gruppe, QStringLiteral("GENDER"));
    b.bindDateEdit(&datum, QStringLiteral("BIRTHDAY"));
    EXPECT_EQ(text.text(), QStringLiteral("Kunde"));
    EXPECT_FALSE(flag.isChecked());
    EXPECT_EQ(box.currentIndex(), 2);
    EXPECT_TRUE(radio[2]->isChecked());
    EXPECT_EQ(datum.calendarWidget()->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);

    // Typing writes nothing until the field is left.
    text.setText(QStringLiteral("Lieferant"));
    emit text.textEdited(text.text());
    EXPECT_EQ(wert("LABEL_L01"), QStringLiteral("Kunde"));
    QFocusEvent weg(QEvent::FocusOut);
    QApplication::sendEvent(&text, &weg);
    EXPECT_EQ(wert("LABEL_L01"), QStringLiteral("Lieferant"));
    EXPECT_TRUE(tabelle.isEditing());

    flag.click();
    EXPECT_EQ(tabelle.field(QStringLiteral("FLAG")).asInteger(), -1);
    box.setCurrentIndex(1);
    emit box.activated(1);
    EXPECT_EQ(wert("CODE"), QStringLiteral("DE"));
    box.setCurrentIndex(0);
    emit box.activated(0);
    EXPECT_TRUE(tabelle.field(QStringLiteral("CODE")).isNull());
    radio[1]->click();
    EXPECT_EQ(tabelle.field(QStringLiteral("GENDER")).asInteger(), 1);
    EXPECT_EQ(geaendert, QStringList({"LABEL_L01", "FLAG", "CODE", "CODE", "GENDER"}));

    // The language slot: the text edit now edits LABEL_L02.
    EXPECT_TRUE(b.rebind(&text, QStringLiteral("LABEL_L02")));
    EXPECT_EQ(text.text(), QStringLiteral("Customer"));
    EXPECT_EQ(b.fieldOf(&text), QStringLiteral("LABEL_L02"));
    text.setText(QStringLiteral("Supplier"));
    emit text.textEdited(text.text());
    b.commitPending();
    EXPECT_EQ(wert("LABEL_L02"), QStringLiteral("Supplier"));
    EXPECT_EQ(wert("LABEL_L01"), QStringLiteral("Lieferant"));

    // A value the program sets shows at once; a cancel shows the stored row again.
    tabelle.field(QStringLiteral("FLAG")).setInteger(0);
    EXPECT_FALSE(flag.isChecked());
    tabelle.cancel();
    EXPECT_EQ(text.text(), QStringLiteral("Customer"));
    EXPECT_EQ(box.currentIndex(), 2);
}

// The program's date field makes its calendar when the popup is first opened, with ISO week
// numbers, whether bound or not.
TEST_F(FieldBindingTest, TheProgramsDateFieldMakesItsCalendarWhenOpenedWithIsoWeekNumbers)
{
    for (const bool gebunden : {false, true}) {
        SCOPED_TRACE(gebunden ? "bound" : "not bound");
        QWidget fenster;
        auto *d = new ferolt::ui::DateEdit(&fenster);
        d->resize(120, 24);
        FieldBinding b(&tabelle);
        if (gebunden)
            b.bindDateEdit(d, QStringLiteral("BIRTHDAY"));
        EXPECT_EQ(d->findChild<QCalendarWidget *>(), nullptr) << "not made with the field";
        fenster.show();
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(d->width() - 5, d->height() / 2));
        QCalendarWidget *k = d->findChild<QCalendarWidget *>();
        ASSERT_TRUE(k);
        EXPECT_TRUE(k->isVisible());
        EXPECT_EQ(k->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
        if (QWidget *p = QApplication::activePopupWidget())
            p->close();
    }
    ferolt::ui::DateEdit gefragt;
    EXPECT_EQ(gefragt.preparedCalendar()->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
}

// Decimals show with the decimal comma and are read back from it; text that is no number is
// refused with a message and the stored value stays.
TEST(FieldBindingDecimals, ShownWithTheCommaReadBackAndBadTextKeepsTheValue)
{
    memtable::MemTable t{QStringLiteral("W")};
    t.addFieldDef(QStringLiteral("WEIGHT_NET"), db::FieldType::Double);
    t.open();
    t.append();
    t.field(QStringLiteral("WEIGHT_NET")).setDouble(0.05);
    t.post();
    QLineEdit edit;
    FieldBinding b(&t);
    b.bindLineEdit(&edit, QStringLiteral("WEIGHT_NET"));
    EXPECT_EQ(edit.text(), QStringLiteral("0,05"));

    struct Fall
    {
        const char *eingabe;
        double gespeichert;
        int meldungen;
    };
    for (const Fall &f : {Fall{"1,25", 1.25, 0}, Fall{"3.5", 3.5, 0}, Fall{"1.234,5", 1234.5, 0}, Fall{"viel", 1234.5, 1}}) {
        SCOPED_TRACE(f.eingabe);
        int meldungen = 0;
        const DialogResponder alt = setDialogResponder([&](const DialogRequest &) {
            ++meldungen;
            DialogAnswer a;
            a.result = ButtonOk;
            return a;
        });
        edit.setText(QString::fromUtf8(f.eingabe));
        emit edit.textEdited(edit.text());
        b.commitPending();
        setDialogResponder(alt);
        EXPECT_DOUBLE_EQ(t.field(QStringLiteral("WEIGHT_NET")).asDouble(), f.gespeichert);
        EXPECT_EQ(meldungen, f.meldungen);
    }
    // After refused text the edit shows the stored value again.
    EXPECT_EQ(edit.text(), QStringLiteral("1234,5"));
    edit.clear();
    emit edit.textEdited(QString());
    b.commitPending();
    EXPECT_TRUE(t.field(QStringLiteral("WEIGHT_NET")).isNull());
}

TEST_F(FieldBindingTest, ReadOnlyWritesNothing)
{
    FieldBinding b(&tabelle);
    b.bindCheckBox(&flag, QStringLiteral("FLAG"));
    b.bindSpinEdit(&anzahl, QStringLiteral("COUNT"));
    b.setReadOnly(true);
    flag.click();
    anzahl.setValue(5);
    b.commitPending();
    EXPECT_EQ(tabelle.field(QStringLiteral("FLAG")).asInteger(), 0);
    EXPECT_FALSE(tabelle.isEditing());
    b.setReadOnly(false);
    anzahl.setValue(6);
    b.commitPending();
    EXPECT_EQ(tabelle.field(QStringLiteral("COUNT")).asInteger(), 6);
}

TEST(SprachauswahlToolBarTest, EightExclusiveButtonsGermanPressedAndTheHandlerGetsTheLanguage)
{
    QToolBar bar;
    QObject owner;
    QList<int> gerufen;
    TSprachauswahlToolBar sprachen(&bar, [&](QAbstractButton *b, int s) {
        EXPECT_NE(b, nullptr);
        gerufen << s;
    }, &owner);
    EXPECT_EQ(TSprachauswahlToolBar::SprachName(1), QStringLiteral("Deutsch"));
    EXPECT_EQ(TSprachauswahlToolBar::SprachName(8), QStringLiteral("Italienisch"));
    EXPECT_TRUE(sprachen.Button(1)->isChecked());
    EXPECT_TRUE(gerufen.isEmpty()) << "no call at the start";
    EXPECT_FALSE(sprachen.Button(1)->icon().isNull());
    sprachen.Button(2)->click();
    EXPECT_TRUE(sprachen.Button(2)->isChecked());
    EXPECT_FALSE(sprachen.Button(1)->isChecked());
    sprachen.Button(2)->click(); // already pressed: no call
    sprachen.SpracheAktivieren(3);
    EXPECT_TRUE(sprachen.Button(3)->isChecked());
    EXPECT_EQ(sprachen.Button(3)->toolTip(), QStringLiteral("Französisch"));
    EXPECT_FALSE(sprachen.Button(2)->isChecked());
    // "All languages" and numbers beyond the eight buttons change nothing.
    sprachen.SpracheAktivieren(0);
    sprachen.SpracheAktivieren(9);
    EXPECT_TRUE(sprachen.Button(3)->isChecked());
    EXPECT_EQ(sprachen.AktiveSprache(), 3);
    sprachen.SpracheAktivieren(1);
    EXPECT_EQ(gerufen, QList<int>({2, 3, 1}));
    EXPECT_EQ(sprachen.Button(9), nullptr);
}

} // namespace

// A date or time typed whole over the field, after Ctrl+A or into a freshly entered field, is
// taken as typed; an impossible one is refused with a message and the field keeps its value.
TEST(WholeTypedFields, DatesAndTimesTypedOverTheSelectedTextAreTakenAsTypedOrRefused)
{
    QWidget fenster;
    auto *layout = new QVBoxLayout(&fenster);
    auto *datum = new ferolt::ui::DateEdit(&fenster);
    auto *zeit = new ferolt::ui::TimeEdit(&fenster);
    auto *danach = new QLineEdit(&fenster);
    layout->addWidget(datum);
    layout->addWidget(zeit);
    layout->addWidget(danach);
    fenster.show();
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    QStringList meldungen;
    const DialogResponder alt = setDialogResponder([&](const DialogRequest &r) {
        meldungen << r.text;
        DialogAnswer a;
        a.result = ButtonOk;
        return a;
    });
    struct Fall
    {
        QAbstractSpinBox *feld;
        const char *eingabe;
        bool strgA; // Ctrl+A before typing, else typed into the field just entered
        QString danach; // the field's text afterwards; empty: as before the typing
        const char *meldung;
    };
    ferolt::ui::DateEdit::heute = [] { return QDate(2027, 1, 3); };
    const Fall faelle[] = {
        {datum, "01.10.2026", true, QStringLiteral("01.10.2026"), nullptr},
        {datum, "1.10.26", true, QStringLiteral("01.10.2026"), nullptr},
        {datum, "01.10.2026", false, QStringLiteral("01.10.2026"), nullptr},
        {datum, "31.02.2027", true, QString(), "\"31.02.2027\" ist kein gültiges Datum."},
        // Without its year a date is one of the clock's year (3 January 2027), but the last days
        // of December are the days just past, not the coming December's; August is the coming one.
        {datum, "31.12.", true, QStringLiteral("31.12.2026"), nullptr},
        {datum, "20.12", true, QStringLiteral("20.12.2026"), nullptr},
        {datum, "1.1.", true, QStringLiteral("01.01.2027"), nullptr},
        {datum, "15.3", false, QStringLiteral("15.03.2027"), nullptr},
        {datum, "3.7.", true, QStringLiteral("03.07.2027"), nullptr},
        {datum, "1.8.", true, QStringLiteral("01.08.2027"), nullptr},
        {datum, "3.1.27", true, QStringLiteral("03.01.2027"), nullptr},
        // A two-digit year as the import reads it: 00-29 this century, 30-99 the last.
        {datum, "1.1.29", true, QStringLiteral("01.01.2029"), nullptr},
        {datum, "12.3.45", true, QStringLiteral("12.03.1945"), nullptr},
        {datum, "120345", true, QStringLiteral("12.03.1945"), nullptr},
        {datum, "311226", true, QStringLiteral("31.12.2026"), nullptr},
        {datum, "30.2.", true, QString(), "\"30.2.\" ist kein gültiges Datum."},
        {zeit, "15:00", true, QStringLiteral("15:00"), nullptr},
        {zeit, "7:05", true, QStringLiteral("07:05"), nullptr},
        {zeit, "1500", false, QStringLiteral("15:00"), nullptr},
        {zeit, "25:00", true, QString(), "\"25:00\" ist keine gültige Uhrzeit."},
    };
    // Also in a firm's own time zone: the fields keep UTC, the typed values are local.
    for (const char *zone : {"Etc/UTC", "Europe/Berlin"})
    for (const Fall &f : faelle) {
        const testsupport::LocalTimeZone lokal(zone);
        SCOPED_TRACE(std::string(f.eingabe) + (f.strgA ? " after Ctrl+A" : "") + " in " + zone);
        datum->setDate(QDate(2026, 9, 30));
        zeit->setTime(QTime(9, 30));
        meldungen.clear();
        f.feld->setFocus();
        if (f.strgA) {
            // The cursor placed by a click first: Ctrl+A selects the whole text again.
            QTest::mouseClick(f.feld, Qt::LeftButton, {}, QPoint(5, f.feld->height() / 2));
            QTest::keyClick(f.feld, Qt::Key_A, Qt::ControlModifier);
        }
        const QString vorher = f.feld->text();
        QTest::keyClicks(f.feld, QString::fromLatin1(f.eingabe));
        QTest::keyClick(f.feld, Qt::Key_Tab);
        EXPECT_EQ(f.feld->text().toStdString(), (f.danach.isEmpty() ? vorher : f.danach).toStdString());
        EXPECT_EQ(meldungen, f.meldung ? QStringList{QString::fromUtf8(f.meldung)} : QStringList());
    }
    ferolt::ui::DateEdit::heute = nullptr;
    setDialogResponder(alt);
}

// Every bound text stops at its column's length as the user types: line edits, memos and the
// typed text of an editable list; what is pasted past it is taken back too.
TEST(FieldBindingLengths, TypingStopsAtTheColumnsLengthInEveryKindOfTextField)
{
    memtable::MemTable t{QStringLiteral("L")};
    t.addFieldDef(QStringLiteral("NAME1"), db::FieldType::String, 10);
    t.addFieldDef(QStringLiteral("NOTE"), db::FieldType::String, 12);
    t.addFieldDef(QStringLiteral("CITY"), db::FieldType::String, 8);
    t.open();
    t.append();
    t.post();
    QWidget fenster;
    auto *layout = new QVBoxLayout(&fenster);
    auto *name = new QLineEdit(&fenster);
    auto *notiz = new QPlainTextEdit(&fenster);
    auto *ort = new QComboBox(&fenster);
    ort->setEditable(true);
    layout->addWidget(name);
    layout->addWidget(notiz);
    layout->addWidget(ort);
    FieldBinding b(&t);
    b.bindLineEdit(name, QStringLiteral("NAME1"));
    b.bindMemo(notiz, QStringLiteral("NOTE"));
    b.bindComboBox(ort, QStringLiteral("CITY"), FieldBinding::ComboMode::ByText);
    // A list that takes no typing is bound by its text all the same.
    QComboBox feste(&fenster);
    feste.addItems({QStringLiteral("A"), QStringLiteral("B")});
    b.bindComboBox(&feste, QStringLiteral("CITY"), FieldBinding::ComboMode::ByText);
    fenster.show();
    QTest::keyClicks(name, QString(15, QLatin1Char('n')));
    QTest::keyClicks(notiz, QStringLiteral("Zeile eins"));
    QTest::keyClick(notiz, Qt::Key_Return);
    QTest::keyClicks(notiz, QStringLiteral("und zwei"));
    QTest::keyClicks(ort->lineEdit(), QStringLiteral("Langenargen"));
    EXPECT_EQ(name->text(), QString(10, QLatin1Char('n')));
    EXPECT_EQ(notiz->toPlainText(), QStringLiteral("Zeile eins\nu"));
    EXPECT_EQ(ort->currentText(), QStringLiteral("Langenar"));
    // Pasted into the middle: the pasted part past the length goes, the rest stays.
    notiz->setPlainText(QStringLiteral("abcdef"));
    QTextCursor c = notiz->textCursor();
    c.setPosition(3);
    notiz->setTextCursor(c);
    notiz->insertPlainText(QStringLiteral("123456789"));
    EXPECT_EQ(notiz->toPlainText(), QStringLiteral("abc123456def"));
    // Pasted at the start of a full memo: the paste goes, the text stays.
    notiz->setPlainText(QStringLiteral("abcdefghijkl"));
    c = notiz->textCursor();
    c.setPosition(0);
    notiz->setTextCursor(c);
    notiz->insertPlainText(QStringLiteral("XYZ"));
    EXPECT_EQ(notiz->toPlainText(), QStringLiteral("abcdefghijkl"));
    notiz->setPlainText(QStringLiteral("abc123456def"));
    b.commitPending();
    EXPECT_EQ(t.field(QStringLiteral("NOTE")).asString(), QStringLiteral("abc123456def"));
    EXPECT_EQ(t.field(QStringLiteral("NAME1")).asString().size(), 10);
}

// A window's own typing limit below the column's: a stored text longer than it is shown and kept
// whole (cut, it would be saved cut), a new one stops at the limit.
TEST(FieldBindingLengths, AStoredTextLongerThanTheWindowsLimitIsShownAndKeptWhole)
{
    memtable::MemTable t{QStringLiteral("K")};
    t.addFieldDef(QStringLiteral("OWNER"), db::FieldType::String, 100);
    t.open();
    const QString lang = QStringLiteral("Weber Holzbau GmbH & Co. KG, Niederlassung Nord");
    t.append();
    t.field(QStringLiteral("OWNER")).setString(lang);
    t.post();
    t.append();
    t.field(QStringLiteral("OWNER")).setString(QStringLiteral("Kurz"));
    t.post();
    t.first();
    QWidget fenster;
    auto *inhaber = new QLineEdit(&fenster);
    inhaber->setMaxLength(27);
    FieldBinding b(&t);
    b.bindLineEdit(inhaber, QStringLiteral("OWNER"));
    fenster.show();
    EXPECT_EQ(inhaber->text(), lang);
    // Edited, it keeps the rest of its text; it grows no longer.
    QTest::keyClick(inhaber, Qt::Key_End);
    QTest::keyClick(inhaber, Qt::Key_Backspace);
    QTest::keyClicks(inhaber, QStringLiteral("d!"));
    b.commitPending();
    EXPECT_EQ(t.field(QStringLiteral("OWNER")).asString(), lang.chopped(1) + QLatin1Char('d'));
    // The next row types at the window's limit again.
    t.next();
    b.refresh();
    QTest::keyClick(inhaber, Qt::Key_End);
    QTest::keyClicks(inhaber, QString(40, QLatin1Char('x')));
    EXPECT_EQ(inhaber->text().size(), 27);
}
