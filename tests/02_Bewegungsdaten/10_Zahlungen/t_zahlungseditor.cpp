/*
 * Drives the payment editor through its own widgets against a test database and checks both what
 * it shows and the rows it leaves for payments, payment lines, invoices and credit notes.
 * ZahlungseingangNeu and ZahlungseingangBearbeiten block while their dialog is open, so a test
 * first queues its steps in a ModalSteps object and then makes the call; the steps run as the
 * dialogs appear, in the order queued. The assignment options open from inside an editor step,
 * which is why their steps stand behind the editor's. Both calls give the payment's ID after
 * saving and -2 after cancelling or when the right is missing. Answers to message boxes must be
 * queued in dialoge before the click that raises the question, and the boxes shown are read back
 * from there.
 */
#include "DemoCompany.h"
#include "ModalSteps.h"
#include "TestFiles.h"
#include "ZahlungsFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFO_ZahlungseingangNeuBearbeiten01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigen01.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFO_ZahlungsZuordnungsOptionen01.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/WinColor.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMap>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include <QToolButton>

using namespace ferolt::payments;
using Editor = TFO_ZahlungseingangNeuBearbeiten01;

// Shared ground for the editor tests: a fixed clock, a switchable set of denied rights and one
// open invoice, ID 50, on which the amounts in the tests are built. The helpers bring input into
// the editor the way its handlers expect it.
class ZahlungsEditor : public ZahlungsTest
{
protected:
    // Invoice 50 (RE-50) is worth 100.00, or 98.00 when paid within 10 days with the 2 % discount.
    // The fixed day, 5 March 2016, lies inside that period, so a payment of 98.00 settles the
    // invoice unless a test moves the clock.
    void SetUp() override
    {
        // The base fixture comes first because the statements below already write to its database.
        ZahlungsTest::SetUp();
        // The lambda looks into verboten at the time of the question, so a test can deny a right
        // at any point, even after the fixture is set up.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verboten.contains(r); };
        uhr(QDate(2016, 3, 5));
        vorgang(3, 50, 100.00, QStringLiteral("RE-50"));
        sql("update MOV_INVOICES set NAME1 = 'Weber', NAME2 = 'Klara', TOTALGROSS_TRADE_REDUCED_LC = 98, "
            "TRADE_DISCOUNT_PERCENTAGE = 2, TRADE_DISCOUNT_DAYS = 10, TRADE_DISCOUNT_AMOUNT_LC = 2, PAYDAYS = 30 where ID = 50");
    }
    // Clock and rights hook live outside the fixture and would outlast it. The rights hook also
    // holds this fixture's pointer, so it has to go before the object does.
    void TearDown() override
    {
        setzeZahlungsUhr({});
        gridAktionsDienste().rechtErteilt = {};
        ZahlungsTest::TearDown();
    }
    // Fixes the editor's time at 10:00 on the given day. The day is captured by value, so the
    // clock stays valid after the caller's variable is gone, and a second call replaces the first.
    static void uhr(const QDate &tag)
    {
        setzeZahlungsUhr([tag] { return QDateTime(tag, QTime(10, 0)); });
    }
    // Reads one value as an integer, used for counts as well as for state columns. A null converts
    // to 0 here, so an expected 0 does not tell a stored zero from an empty column.
    int anzahl(const QString &select) { return wert(select).toInt(); }
    // Enters an amount as if typed and left, without needing the keyboard focus.
    // QLineEdit::setText() resets the modified flag and does not emit editingFinished(), so the
    // flag is set after the text and the signal is sent last.
    static void betrag(Editor *f, const QString &text)
    {
        f->EditBetrag->setText(text);
        f->EditBetrag->setModified(true);
        emit f->EditBetrag->editingFinished();
    }
    // Takes the category's stored value, not its position in the list, and then runs the editor's
    // change handler itself. A failed ASSERT leaves just this helper; the calling step goes on.
    static void kategorie(Editor *f, int k)
    {
        ASSERT_TRUE(f->ComboKategorie->setValue(k));
        f->KategorieGeaendert();
    }
    // The texts offered in the category box, in list order, to compare a whole list at once.
    static QStringList kategorien(Editor *f) { return f->ComboKategorie->items().descriptions(); }
    // A step on the editor (the next modal dialog).
    void schritt(testsupport::ModalSteps &s, std::function<void(Editor *)> f)
    {
        // The function is copied into the queued step, since it runs later, when the modal call
        // has opened the dialog.
        s.add([f](QDialog *d) {
            // The cast fails when another dialog came up than the queue expects; the step then
            // ends before anything touches a wrong object.
            auto *e = qobject_cast<Editor *>(d);
            ASSERT_NE(e, nullptr);
            f(e);
            // A step that did not save, or that an ASSERT ended early, leaves the editor open and
            // the modal call blocked. Cancelling here lets the call return, and it is also why
            // tests without a save expect -2.
            if (e->isVisible())
                e->ButtonAbbrechen->click();
        });
    }

    // Names of the rights to be refused. While it is empty every right asked for is granted.
    QStringList verboten;
};

// Follows one payment through the refusal of a zero amount and the save, then a second one that is
// cancelled after it already touched an invoice, and last the missing right to create payments.
TEST_F(ZahlungsEditor, ANewPaymentOpensEmptyRefusesAZeroAmountAndSavesAnOtherIncome)
{
    // Declared before the modal call and filled in advance; nothing queued here runs until
    // ZahlungseingangNeu opens the editor.
    testsupport::ModalSteps s;
    schritt(s, [this](Editor *f) {
        EXPECT_EQ(f->windowTitle(), "Zahlung neu / bearbeiten");
        EXPECT_TRUE(f->RadioEinnahme->isChecked());
        EXPECT_EQ(f->EditBetrag->wert(), 0.0);
        EXPECT_EQ(f->ComboKategorie->currentText(), "(keine Angabe)");
        EXPECT_EQ(f->Seiten->currentIndex(), 0);
        EXPECT_TRUE(f->LabelErklaerung->text().contains("<B>Kategorie / Art der Zahlung</B>"));
        // Income offers the category values 0, 1, 3 and 5, expenses 0, 2 and 4. The value is
        // therefore not the list index: "Kundenguthaben" stands fourth but has the value 5.
        EXPECT_EQ(kategorien(f), QStringList({"(keine Angabe)", "Zahlung zu Ausgangsrechnung(en)", "Sonstige Einnahme", "Kundenguthaben"}));
        // The account box is limited to the kind of account passed to the call, here the offline
        // account K. The cash book test expects a different single entry.
        EXPECT_EQ(f->ComboKonto->items().descriptions(), QStringList({"Konto K"}));
        f->ButtonSpeichern->click();
        EXPECT_TRUE(f->isVisible()) << "the amount 0 keeps the editor open";
        // A zero amount is answered with a balloon that repeats the field's tooltip, not with a
        // message box.
        EXPECT_EQ(f->Balloon->text(), f->EditBetrag->toolTip());
        betrag(f, "250,00");
        kategorie(f, 3);
        // The page number equals the category value, so 3 brings up page 3.
        EXPECT_EQ(f->Seiten->currentIndex(), 3);
        f->ButtonSpeichern->click();
        EXPECT_FALSE(f->isVisible());
    });
    // Here the editor opens and the step above runs; the call returns after the step has closed
    // the dialog.
    const std::int32_t id = ZahlungseingangNeu(trans.get(), K, bktOfflinekonto);
    ASSERT_GT(id, 0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT_FC from MOV_PAYMENTS where ID = %1").arg(id)).toDouble(), 250.00);
    EXPECT_EQ(anzahl(QStringLiteral("select DELETE_FROM_INSTANCE from MOV_PAYMENTS where ID = %1").arg(id)), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select BANKING_ACCOUNTID from MOV_PAYMENTS where ID = %1").arg(id)), int(K));
    EXPECT_EQ(anzahl(QStringLiteral("select PAYMENT_TYPE from MOV_PAYMENTS where ID = %1").arg(id)), 1);
    // The save wrote a line over the whole 250.00, so nothing is left to assign and the state is
    // 30, fully assigned.
    EXPECT_EQ(anzahl(QStringLiteral("select ASSIGNEMENT_STATE from MOV_PAYMENTS where ID = %1").arg(id)), 30);
    EXPECT_EQ(anzahl(QStringLiteral("select CATEGORY from MOV_PAYMENTS where ID = %1").arg(id)), 3);
    // No payment text was typed, so the name of the category has been stored in its place.
    EXPECT_EQ(wert(QStringLiteral("select PAYMENT_TEXT from MOV_PAYMENTS where ID = %1").arg(id)).toString(), "Sonstige Einnahme");
    // For category 3 the editor writes the line itself: one line of type 0 over the full amount,
    // without any document chosen.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MOV_PAYMENT_POSITIONS where PAYMENTID = %1 and AMOUNT_TYPE = 0 "
                                    "and AMOUNT = 250").arg(id)),
              1);

    // Cancelled after an assignment: no header, no line, the invoice as it was.
    schritt(s, [this](Editor *f) {
        betrag(f, "40,00");
        kategorie(f, 1);
        // The assignment acts on the focused row, so the row is set before the button is clicked.
        f->ListeVorgaenge->activeView()->setFocusedRowIndex(0);
        f->ButtonZuordnungDurchfuehren->click();
        // The invoice is updated at once, while the editor is still open: 40.00 of 100.00 makes it
        // partly paid, state 20. Cancelling has to take this back as well.
        EXPECT_EQ(anzahl("select PAYMENT_STATE from MOV_INVOICES where ID = 50"), 20);
        f->ButtonAbbrechen->click();
    });
    // Queued behind the editor's step because this dialog opens inside the click on
    // ButtonZuordnungDurchfuehren. It accepts the amounts as offered.
    s.add([](QDialog *d) { static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d)->ButtonSpeichern->click(); });
    // Taken after the first payment was saved, so the comparison below shows whether the cancelled
    // one left a header behind.
    const int kopfe = anzahl("select count(*) from MOV_PAYMENTS");
    EXPECT_EQ(ZahlungseingangNeu(trans.get(), K, bktOfflinekonto), -2);
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENTS"), kopfe);
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where INVOICEID = 50"), 0);
    // State 10, open: the 20 seen inside the step did not outlive the cancel.
    EXPECT_EQ(anzahl("select PAYMENT_STATE from MOV_INVOICES where ID = 50"), 10);

    verboten << "xZahlungen_Neu";
    dialoge->clear();
    // No step is queued for this call, so the refusal has to come before an editor opens.
    EXPECT_EQ(ZahlungseingangNeu(trans.get(), K, bktOfflinekonto), -2);
    EXPECT_EQ(dialoge->last().caption, "Fehlende Rechte...");
}

// Tab in the payment text goes on to the next field, as in every other field of the editor; the
// text is stored as typed, without a tab in it.
TEST_F(ZahlungsEditor, TabLeavesThePaymentTextAndNoTabIsStoredWithIt)
{
    // Goes through real mouse and key events, because the behaviour of the Tab key cannot be seen
    // by setting the text directly.
    testsupport::ModalSteps s;
    schritt(s, [](Editor *f) {
        betrag(f, "80,00");
        kategorie(f, 3);
        // A page's parent is the internal stack of a QTabWidget, and the stack's parent is the tab
        // widget itself, hence two steps up.
        auto *tabs = qobject_cast<QTabWidget *>(f->MemoText->parentWidget()->parentWidget());
        ASSERT_NE(tabs, nullptr);
        // The text sits on the second tab and has to be the visible page before it can take clicks
        // and keys.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        ASSERT_EQ(tabs->currentWidget(), f->MemoText);
        // In a QPlainTextEdit the viewport receives the mouse, so the click goes there to place
        // the cursor.
        QTest::mouseClick(f->MemoText->viewport(), Qt::LeftButton);
        QTest::keyClicks(f->MemoText, QStringLiteral("Miete Januar"));
        // Whether the field really gets the focus depends on the test window being active. The
        // state is noted, and the focus check is made only if there was a focus to lose; the text
        // check runs in either case.
        const bool hatteFokus = f->MemoText->hasFocus();
        // A QPlainTextEdit inserts a tab character by default, so this key would change the text
        // if the editor left that setting alone.
        QTest::keyClick(f->MemoText, Qt::Key_Tab);
        EXPECT_EQ(f->MemoText->toPlainText(), QStringLiteral("Miete Januar"));
        if (hatteFokus)
            EXPECT_FALSE(f->MemoText->hasFocus());
        f->ButtonSpeichern->click();
        EXPECT_FALSE(f->isVisible());
    });
    const std::int32_t id = ZahlungseingangNeu(trans.get(), K, bktOfflinekonto);
    ASSERT_GT(id, 0);
    EXPECT_EQ(wert(QStringLiteral("select PAYMENT_TEXT from MOV_PAYMENTS where ID = %1").arg(id)).toString(), QStringLiteral("Miete Januar"));
}

// A typo in the amount is said at the field when it is left, the field marked; the mark goes once
// the text is an amount again, and the corrected amount saves.
TEST_F(ZahlungsEditor, ATextThatIsNoNumberIsRefusedAtTheFieldAndTheMarkGoesWhenRight)
{
    // The count of headers is taken first so that the end of the test can show exactly one new
    // payment, none from the refused input.
    const int kopfe = anzahl("select count(*) from MOV_PAYMENTS");
    testsupport::ModalSteps s;
    schritt(s, [&](Editor *f) {
        kategorie(f, 3);
        // The colour before any error is the reference; comparing with it avoids tying the test to
        // a certain marking colour.
        const QColor normal = ferolt::ui::controlColor(f->EditBetrag);
        f->EditBetrag->setFocus();
        // Selects the shown amount so that the typed text replaces it.
        QTest::keyClick(f->EditBetrag, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f->EditBetrag, QStringLiteral("2o0,00"));
        dialoge->clear();
        // Sent by hand, so the field's check runs without moving the focus and the correction can
        // be typed on directly.
        emit f->EditBetrag->editingFinished();
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_EQ(dialoge->last().text.toStdString(), "\"2o0,00\" ist keine gültige Zahl.");
        EXPECT_EQ(f->EditBetrag->text().toStdString(), "2o0,00") << "kept for correcting";
        EXPECT_NE(ferolt::ui::controlColor(f->EditBetrag), normal);
        // Still wrong: the mark stays.
        QTest::keyClick(f->EditBetrag, Qt::Key_Backspace);
        // After the Backspace the field holds "2o0,0", which is still no number because of the
        // letter.
        EXPECT_NE(ferolt::ui::controlColor(f->EditBetrag), normal);
        QTest::keyClick(f->EditBetrag, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f->EditBetrag, QStringLiteral("200,00"));
        // The mark is gone as soon as the text reads as an amount, before the field is left.
        EXPECT_EQ(ferolt::ui::controlColor(f->EditBetrag), normal);
        dialoge->clear();
        emit f->EditBetrag->editingFinished();
        // Leaving the field with a right amount raises no message; the list was cleared just
        // before, so an old one cannot be mistaken for it.
        EXPECT_TRUE(dialoge->requests().isEmpty());
        f->ButtonSpeichern->click();
        EXPECT_FALSE(f->isVisible());
    });
    const std::int32_t id = ZahlungseingangNeu(trans.get(), K, bktOfflinekonto);
    ASSERT_GT(id, 0);
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENTS"), kopfe + 1);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT_FC from MOV_PAYMENTS where ID = %1").arg(id)).toDouble(), 200.00);
}

// Tries amounts just above and far beyond the limit of 1,000,000,000,000, then an empty field, the
// limit itself and a value with three decimal places, all in one open editor. The refused ones
// must leave no row behind.
TEST_F(ZahlungsEditor, AmountsTheColumnCannotHoldAreRefusedAndExtraPlacesRoundVisibly)
{
    // The text expected for input that cannot be stored. It differs from the balloon of an empty
    // or zero amount, and the test relies on that difference.
    const QString unvollstaendig = QStringLiteral("Die Eingaben im Feld 'Zahlungsbetrag' sind unvollständig oder fehlerhaft.\r\n\r\n"
                                                  "Bitte überprüfen Sie Ihre Eingaben.");
    const int kopfe = anzahl("select count(*) from MOV_PAYMENTS");
    testsupport::ModalSteps s;
    schritt(s, [&](Editor *f) {
        kategorie(f, 3);
        // Two values far too large, one in exponent form, two that pass the limit by a single cent
        // in either direction, and one that is no number at all. All five must take the same path.
        for (const char *zuViel : {"999999999999999", "1e308", "1000000000000,01", "-1000000000000,01", "12,5x"}) {
            SCOPED_TRACE(zuViel);
            f->EditBetrag->clear();
            QTest::keyClicks(f->EditBetrag, QString::fromLatin1(zuViel));
            // Typing alone does not finish the input; this signal lets the field judge the text
            // before the save button does.
            emit f->EditBetrag->editingFinished();
            // As typed, not cut to fit, and no amount to compute with.
            EXPECT_EQ(f->EditBetrag->text(), QString::fromLatin1(zuViel));
            // A refused text counts as 0.0, so sums built on wert() do not work with a part of the
            // digits.
            EXPECT_EQ(f->EditBetrag->wert(), 0.0);
            // Leaving the field may have raised its own message. Clearing here makes the count
            // below cover the save alone.
            dialoge->clear();
            f->ButtonSpeichern->click();
            EXPECT_TRUE(f->isVisible());
            ASSERT_EQ(dialoge->requests().size(), 1);
            EXPECT_EQ(dialoge->last().text, unvollstaendig);
            // Checked in every round, since a later successful save would hide a row written by an
            // earlier one.
            EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENTS"), kopfe);
        }
        // An empty amount is the zero rule's (its hint), not an input fault.
        f->EditBetrag->clear();
        emit f->EditBetrag->editingFinished();
        dialoge->clear();
        f->ButtonSpeichern->click();
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(dialoge->requests().isEmpty());
        EXPECT_EQ(f->Balloon->text(), f->EditBetrag->toolTip());
        // The currency sign and spaces are no fault.
        QTest::keyClicks(f->EditBetrag, QStringLiteral("1 234,56 "));
        // insert() works at the cursor, which stands at the end after typing, so the field reads
        // "1 234,56 €" before it is finished.
        f->EditBetrag->insert(QStringLiteral("€")); // no key of the test keyboard
        emit f->EditBetrag->editingFinished();
        // Blank and sign are dropped from the text. Sending the signal does not move the focus, so
        // the bare typing form appears here and not the form with the sign shown after Tab.
        EXPECT_EQ(f->EditBetrag->text(), QStringLiteral("1234,56"));
        // The field's own limit and a rounding the user sees before saving.
        f->EditBetrag->clear();
        QTest::keyClicks(f->EditBetrag, QStringLiteral("1000000000000"));
        emit f->EditBetrag->editingFinished();
        // The limit itself is allowed; the refused value above was larger by 0.01.
        EXPECT_EQ(f->EditBetrag->text(), QStringLiteral("1000000000000,00"));
        f->EditBetrag->clear();
        QTest::keyClicks(f->EditBetrag, QStringLiteral("12,346"));
        emit f->EditBetrag->editingFinished();
        // Three places round to two, 12,346 to 12,35, and the rounded text is in the field before
        // the save.
        EXPECT_EQ(f->EditBetrag->text(), QStringLiteral("12,35"));
        dialoge->clear();
        f->ButtonSpeichern->click();
        EXPECT_FALSE(f->isVisible());
    });
    const std::int32_t id = ZahlungseingangNeu(trans.get(), K, bktOfflinekonto);
    ASSERT_GT(id, 0);
    // The rounded 12.35 is stored, the same value the field showed, and not the 12.346 that was
    // typed.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT_FC from MOV_PAYMENTS where ID = %1").arg(id)).toDouble(), 12.35);
}

// A payment booked from a USD invoice keeps its currency and rate (AMOUNT_FC = AMOUNT_LC x rate);
// saved in the editor its foreign amount follows the amount in own currency at that rate.
TEST_F(ZahlungsEditor, APaymentAtAForeignDocumentsRateKeepsItsForeignAmountWhenSaved)
{
    // One row of expectations per stored payment. The amounts belong together by fc = lc x kurs.
    struct Fall
    {
        const char *getippt; // the amount typed, or nothing (only the document number typed)
        const char *kurs;    // the rate kept, "null" for a row that has none
        // Expected amounts in own and in foreign currency after the save.
        double lc, fc;
    };
    // The cases compute 80.00 x 1.25 = 100.00, 96.00 x 1.25 = 120.00 and 90.00 x 0.8 = 72.00.
    // Without a rate the foreign amount equals the own one, 90.00.
    for (const Fall &fall : {Fall{nullptr, "1.25", 80.00, 100.00}, Fall{"96,00", "1.25", 96.00, 120.00},
                             Fall{"90,00", "0.8", 90.00, 72.00}, Fall{"90,00", "null", 90.00, 90.00}}) {
        SCOPED_TRACE(std::string(fall.getippt ? fall.getippt : "-") + " " + fall.kurs);
        const int id = zahlung(8, 80.00);
        // AMOUNT_FC starts at 100 in all four cases. In the last three that is not the expected
        // result, so a save that left the column alone would show.
        sql(QStringLiteral("update MOV_PAYMENTS set CATEGORY = 1, CURRENCY = 2, EXCHANGERATE = %1, AMOUNT_FC = 100 where ID = 8")
                .arg(QLatin1String(fall.kurs)));
        // Kept as a QVariant and not as a double, so that a null rate can be told from a rate of 0
        // when it is compared after the save.
        const QVariant kurs = wert("select EXCHANGERATE from MOV_PAYMENTS where ID = 8");
        testsupport::ModalSteps s;
        schritt(s, [&](Editor *f) {
            // With no amount given the field stays untouched, and the case shows that a save for
            // another reason does not disturb the amounts.
            if (fall.getippt)
                betrag(f, QString::fromUtf8(fall.getippt));
            // The document number is changed in all cases, so there is something to save even
            // where the amount stays the same.
            f->EditBeleg->setFocus();
            f->EditBeleg->selectAll();
            QTest::keyClicks(f->EditBeleg, QStringLiteral("K-7"));
            QTest::keyClick(f->EditBeleg, Qt::Key_Tab);
            f->ButtonSpeichern->click();
            EXPECT_FALSE(f->isVisible());
        });
        EXPECT_EQ(ZahlungseingangBearbeiten(trans.get(), id), id);
        EXPECT_DOUBLE_EQ(wert("select AMOUNT_LC from MOV_PAYMENTS where ID = 8").toDouble(), fall.lc);
        EXPECT_DOUBLE_EQ(wert("select AMOUNT_FC from MOV_PAYMENTS where ID = 8").toDouble(), fall.fc);
        EXPECT_EQ(wert("select CURRENCY from MOV_PAYMENTS where ID = 8").toInt(), 2) << "the US dollar";
        // The editor may use the rate but must not rewrite it, nor fill it in where it was null.
        EXPECT_EQ(wert("select EXCHANGERATE from MOV_PAYMENTS where ID = 8"), kurs);
        EXPECT_EQ(wert("select DOCUMENTNO from MOV_PAYMENTS where ID = 8").toString().toStdString(), "K-7");
        // Each round creates the payment under ID 8 again, so the row has to go first.
        sql("delete from MOV_PAYMENTS where ID = 8");
    }
}

// Tests the data module without its dialog: which line types count toward the sum, what remains
// and which state follows. The second part covers how a customer's name and number are put
// together as a reference.
TEST_F(ZahlungsEditor, SumsRestAndStateInCents)
{
    // In the second case only the 80.00 of type 7 counts, not the 5.00 of type 1, so 20.00 remain
    // and the state is 20. In the third, types 6 and 0 count, 30.00 + 70.00 = 100.00, while types
    // 3 and 4 do not. The fourth adds 10.10, 20.20 and 30.30, which have no exact binary form, and
    // must still give 60.60.
    const struct
    {
        double betrag;
        // Line type and amount of each payment line.
        QList<QPair<int, double>> zeilen;
        // What the counted lines add up to, and what is left of the payment.
        double summe, rest;
        // 10 with nothing assigned, 20 with a part, 30 with the whole amount.
        int zustand;
    } faelle[] = {
        {100.00, {}, 0.00, 100.00, 10},
        {100.00, {{7, 80.00}, {1, 5.00}}, 80.00, 20.00, 20},
        {100.00, {{6, 30.00}, {3, 2.00}, {4, 1.00}, {0, 70.00}}, 100.00, 0.00, 30},
        {60.60, {{6, 10.10}, {6, 20.20}, {6, 30.30}}, 60.60, 0.00, 30},
    };
    // Raised before use, so the payments get the IDs 101 to 104 and their lines do not mix.
    int id = 100;
    for (const auto &f : faelle) {
        zahlung(++id, f.betrag);
        for (const auto &z : f.zeilen)
            position(id, z.first, z.second, 50);
        TFO_ZahlungseingangNeuBearbeitenDM modul(trans.get());
        ASSERT_TRUE(modul.Oeffnen(id));
        // The sums are fetched by this call after opening; the three values checked below are read
        // from the module's members afterwards.
        modul.pub_RelevanteBetraegeDerZahlungErmitteln();
        // Compares exactly instead of with a tolerance, since the point is that the module
        // computes in whole cents.
        EXPECT_EQ(modul.pub_SummeDerZahlungspositionen, f.summe) << f.betrag;
        EXPECT_EQ(modul.pub_NichtZugeordneterBetragDerZahlung, f.rest) << f.betrag;
        EXPECT_EQ(modul.Kopf.Zustand, f.zustand) << f.betrag;
    }
    TKunde k;
    k.Initialisieren();
    // The blanks around the first name are deliberate: the result must hold a single blank between
    // the names.
    k.GemeinsameKontaktdaten.Vorname = QStringLiteral(" Klara ");
    k.GemeinsameKontaktdaten.NachnameFirmenname = QStringLiteral("Weber");
    k.GemeinsameKontaktdaten.Nummer_intern = QStringLiteral("K-10002");
    // The flag adds the customer number behind the name, as the text for a customer credit uses
    // it.
    EXPECT_EQ(TFO_ZahlungseingangNeuBearbeitenDM::pub_ReferenzBezeichnungAusKundenrecordZusammensetzen(k, true), "Klara Weber, Nr.: K-10002");
    EXPECT_EQ(TFO_ZahlungseingangNeuBearbeitenDM::pub_ReferenzBezeichnungAusKundenrecordZusammensetzen(k, false), "Klara Weber");
    k.GemeinsameKontaktdaten.Vorname.clear();
    // Without a first name the result starts with the last name and carries no leading blank.
    EXPECT_EQ(TFO_ZahlungseingangNeuBearbeitenDM::pub_ReferenzBezeichnungAusKundenrecordZusammensetzen(k, false), "Weber");
}

// Opens a payment whose three lines use it up completely and changes its amount downwards, below
// zero and upwards. The assigned sum is the lower limit for the amount.
TEST_F(ZahlungsEditor, AmountRulesAndTheInputsOfAFullyAssignedPayment)
{
    const int id = zahlung(7, 60.60);
    sql("update MOV_PAYMENTS set CATEGORY = 1 where ID = 7");
    // 10.10 + 20.20 + 30.30 make exactly the 60.60 of the payment, so the editor starts with
    // nothing left.
    for (double b : {10.10, 20.20, 30.30})
        position(id, 6, b, 50);
    testsupport::ModalSteps s;
    schritt(s, [](Editor *f) {
        // The page follows the stored category 1, without any change in the box.
        EXPECT_EQ(f->Seiten->currentIndex(), 1);
        EXPECT_FALSE(f->ListeVorgaenge->isEnabled()) << "nothing left to assign";
        EXPECT_FALSE(f->ButtonZuordnungDurchfuehren->isEnabled());
        EXPECT_EQ(f->LabelNichtZugeordnet->text(), BetragAnzeigen(0.00));
        betrag(f, "50,00");
        // The refused amount is replaced by the former one, and the balloon names the assigned sum
        // as the reason.
        EXPECT_EQ(f->EditBetrag->wert(), 60.60) << "not below the assigned sum";
        EXPECT_TRUE(f->Balloon->text().startsWith("Der Zahlungsbetrag kann nicht auf einen Wert geändert werden,"));
        EXPECT_TRUE(f->Balloon->text().contains("60,60"));
        betrag(f, "-5");
        EXPECT_EQ(f->EditBetrag->wert(), 60.60) << "a negative amount becomes 0, which is below the assigned sum";
        betrag(f, "70,00");
        // With 70.00 there are 9.40 to assign again, so the list and the button come back at once,
        // before any save.
        EXPECT_TRUE(f->ListeVorgaenge->isEnabled());
        EXPECT_TRUE(f->ButtonZuordnungDurchfuehren->isEnabled());
        EXPECT_EQ(f->LabelNichtZugeordnet->text(), BetragAnzeigen(9.40));
        f->ButtonSpeichern->click();
    });
    // Saving gives back the ID passed in, the same payment and no new one.
    EXPECT_EQ(ZahlungseingangBearbeiten(trans.get(), id), id);
    EXPECT_DOUBLE_EQ(wert("select UNASSIGNED_AMOUNT from MOV_PAYMENTS where ID = 7").toDouble(), 9.40);
    // Down from fully to partly assigned, as 9.40 of the 70.00 are open.
    EXPECT_EQ(anzahl("select ASSIGNEMENT_STATE from MOV_PAYMENTS where ID = 7"), 20);

    // A payment without lines: -5 becomes 0 with the amount's own hint.
    schritt(s, [](Editor *f) {
        betrag(f, "-5");
        EXPECT_EQ(f->EditBetrag->wert(), 0.0);
        EXPECT_EQ(f->Balloon->text(), f->EditBetrag->toolTip());
    });
    EXPECT_EQ(ZahlungseingangNeu(trans.get(), K, bktOfflinekonto), -2);
}

// Income and expense have different categories, so a change of kind would leave lines that no
// longer fit. Without lines the switch happens directly; with lines it is a question, tested with
// both answers.
TEST_F(ZahlungsEditor, SwitchingTheKindRebuildsTheCategoriesOrAsksToReset)
{
    testsupport::ModalSteps s;
    schritt(s, [this](Editor *f) {
        f->RadioAusgabe->click();
        EXPECT_TRUE(dialoge->requests().isEmpty()) << "no lines, no question";
        EXPECT_EQ(kategorien(f), QStringList({"(keine Angabe)", "Zahlung zu Gutschrift(en)", "Sonstige Ausgabe"}));
        f->RadioEinnahme->click();
        betrag(f, "30,00");
        kategorie(f, 3);
        // Writes the line for the other income directly instead of waiting for the save, so that
        // the kind is changed with a line present. 0 means success; without the right to assign,
        // the result is another value.
        ASSERT_EQ(f->SonstigePositionEintragen(), 0);
        // The answer has to wait in the queue before the click, because the question is asked and
        // answered inside it.
        dialoge->queue(ferolt::ui::ButtonNo);
        f->RadioAusgabe->click();
        EXPECT_TRUE(dialoge->last().text.startsWith("Zu dieser Zahlung existieren bereits zugeordnete Zahlungspositionen."));
        EXPECT_TRUE(f->RadioEinnahme->isChecked()) << "the kind is taken back";
        // "No" leaves the line standing and not just the radio button.
        EXPECT_EQ(f->ListePositionen->rowCount(), 1);
        dialoge->queue(ferolt::ui::ButtonYes);
        f->RadioAusgabe->click();
        EXPECT_TRUE(f->RadioAusgabe->isChecked());
        // "Yes" removes the line, and the category falls back to 0 because 3 is not offered for an
        // expense.
        EXPECT_EQ(f->ListePositionen->rowCount(), 0);
        EXPECT_EQ(f->ComboKategorie->value().toInt(), 0);
        EXPECT_EQ(kategorien(f).size(), 3);
    });
    // The step begins by checking that no question was asked, so messages from before must be
    // cleared.
    dialoge->clear();
    EXPECT_EQ(ZahlungseingangNeu(trans.get(), K, bktOfflinekonto), -2);
}

// A lock held by a second connection leads to a choice: stay out, which returns 0, or look at the
// payment read-only, which ends in -2. The right to edit is checked separately at the end.
TEST_F(ZahlungsEditor, LocksReadOnlyCashBooksAndTheEditRight)
{
    // An income in the cash book C, so the read-only view can also show that the account box is
    // filled for cash books.
    const int id = zahlung(9, 80, 1, C);
    // The second connection cannot see the new payment until it is committed. The work then goes
    // on in a fresh transaction.
    trans->commit();
    trans->start();
    auto andere = datenbank.attachAnother();
    TBenutzerDatensatzSperrung fremd(andere.get());
    // A result of 0 means that nobody else held the record; the call also takes the lock for the
    // second user, as its release further down shows.
    ASSERT_EQ(fremd.IstDatensatzInBearbeitung(nullptr, id, QStringLiteral("MOV_PAYMENTS"), false, false), 0);
    dialoge->queue(101); // do not open
    // Declining gives 0 and not -2, so a caller can tell "not opened" from "cancelled". No step is
    // queued, as no editor appears.
    EXPECT_EQ(ZahlungseingangBearbeiten(trans.get(), id), 0);

    testsupport::ModalSteps s;
    schritt(s, [](Editor *f) {
        // Covers the input fields as well as the buttons that would write. Enabled must remain
        // just what is needed to leave, ButtonAbbrechen.
        for (QWidget *w : std::initializer_list<QWidget *>{f->RadioEinnahme, f->RadioAusgabe, f->EditBetrag, f->ComboKategorie,
                                                           f->EditBeleg, f->EditDatum, f->ComboKonto, f->ComboSachbearbeiter,
                                                           f->MemoText, f->ListePositionen, f->ButtonSpeichern,
                                                           f->ButtonZuordnungZuruecksetzen, f->ButtonPositionLoeschen})
            EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
        EXPECT_TRUE(f->ButtonAbbrechen->isEnabled());
        EXPECT_EQ(f->ComboKonto->items().descriptions(), QStringList({"Kasse C"})) << "cash books only";
        // click() on a disabled button does nothing, so the editor has to stay open.
        f->ButtonSpeichern->click();
        EXPECT_TRUE(f->isVisible());
    });
    dialoge->queue(100); // read-only
    EXPECT_EQ(ZahlungseingangBearbeiten(trans.get(), id), -2);
    // The release succeeds, which it can only do if the lock was still there after the read-only
    // editor closed.
    EXPECT_TRUE(fremd.LoescheSperrDatensatz(id, QStringLiteral("MOV_PAYMENTS"))) << "the other user's lock stays";

    verboten << "xZahlungen_Bearbeiten";
    dialoge->clear();
    // The lock is gone by now, so the missing right is the reason for this refusal.
    EXPECT_EQ(ZahlungseingangBearbeiten(trans.get(), id), -2);
    EXPECT_EQ(dialoge->last().caption, "Fehlende Rechte...");
}

// The discount must follow the date of the payment and not the day on which it is entered. The
// payment is dated inside the period while the clock already stands after it.
TEST_F(ZahlungsEditor, AssigningWithinTheSkontoPeriodOfThePaymentDate)
{
    testsupport::ModalSteps s;
    schritt(s, [this](Editor *f) {
        // Set while the editor is open: the date field took over 5 March when it opened and keeps
        // it, though the clock now says 20 March.
        uhr(QDate(2016, 3, 20)); // today is after the period; the payment is dated the 5th
        betrag(f, "98,00");
        kategorie(f, 1);
        EXPECT_EQ(f->GruppeVorgaenge->title(), "Alle noch nicht vollständig bezahlte Ausgangsrechnungen");
        ASSERT_EQ(f->ListeVorgaenge->rowCount(), 1);
        EXPECT_EQ(f->ListeVorgaenge->displayText(0, 2), "RE-50");
        f->EditBeleg->setText("B-1");
        // setText() does not emit textEdited(), the signal of a person's typing, so it is sent by
        // hand to make the number count as typed.
        emit f->EditBeleg->textEdited("B-1");
        f->ListeVorgaenge->activeView()->setFocusedRowIndex(0);
        // A double click on a row takes the same way as the assignment button and opens the
        // options dialog too.
        emit f->ListeVorgaenge->rowDoubleClicked(0);
        // 98.00 paid and 2.00 discount become two lines that together cover the invoice's 100.00.
        ASSERT_EQ(f->ListePositionen->rowCount(), 2);
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where INVOICEID = 50 and AMOUNT_TYPE = 7 and AMOUNT = 98"), 1);
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where INVOICEID = 50 and AMOUNT_TYPE = 1 and AMOUNT = 2"), 1);
        // The invoice counts as fully paid although 98.00 came in, because the discount line
        // closes the gap.
        EXPECT_EQ(anzahl("select PAYMENT_STATE from MOV_INVOICES where ID = 50"), 30);
        // Just the 98.00 use up the payment; the discount belongs to the invoice and takes nothing
        // from the money received.
        EXPECT_EQ(f->LabelNichtZugeordnet->text(), BetragAnzeigen(0.00));
        EXPECT_FALSE(f->ListeVorgaenge->isEnabled());
        EXPECT_FALSE(f->ButtonZuordnungDurchfuehren->isEnabled());
        EXPECT_EQ(f->EditBeleg->text(), "B-1") << "kept, it was not empty";
        // Put together from NAME2 and NAME1 of the invoice, in that order.
        EXPECT_EQ(f->EditEmpfaenger->text(), "Klara Weber");
        EXPECT_EQ(f->MemoText->toPlainText(), "Zahlung zu Rechnung RE-50");
        f->ButtonSpeichern->click();
    });
    s.add([](QDialog *d) {
        auto *o = static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d);
        EXPECT_TRUE(o->teile[TFO_ZahlungsZuordnungsOptionen01::tSkonto].haken->isChecked()) << "offered by the payment's date";
        o->ButtonSpeichern->click();
    });
    const std::int32_t id = ZahlungseingangNeu(trans.get(), K, bktOfflinekonto);
    ASSERT_GT(id, 0);
    // An options dialog that did not open would leave its step in the queue and its check unmade;
    // the empty queue rules that out.
    EXPECT_EQ(s.pending(), 0);
    EXPECT_EQ(wert(QStringLiteral("select DOCUMENTNO from MOV_PAYMENTS where ID = %1").arg(id)).toString(), "B-1");
    EXPECT_EQ(anzahl(QStringLiteral("select ASSIGNEMENT_STATE from MOV_PAYMENTS where ID = %1").arg(id)), 30);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select UNASSIGNED_AMOUNT from MOV_PAYMENTS where ID = %1").arg(id)).toDouble(), 0.0);
}

// The invoice of 01.03. gives 2 % for 10 days: a payment dated the 11th still gets it, the 12th no more.
TEST_F(ZahlungsEditor, TheSkontoPeriodEndsOnItsLastDayByThePaymentDate)
{
    // The payment date for each case and whether the discount is to be offered. 1 March plus 10
    // days is 11 March, the last day that counts.
    const struct
    {
        QDate bezahlt;
        bool skonto;
    } faelle[] = {{QDate(2016, 3, 11), true}, {QDate(2016, 3, 12), false}};
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.bezahlt.toString(Qt::ISODate).toStdString());
        // A new payment is dated by the clock, so moving the clock is enough to set the date being
        // tested.
        uhr(fall.bezahlt);
        // Starts as the opposite of the expected result. If the options dialog never opened, the
        // value would stay wrong and the test would fail.
        bool angeboten = !fall.skonto;
        testsupport::ModalSteps s;
        schritt(s, [this](Editor *f) {
            betrag(f, "98,00");
            kategorie(f, 1);
            f->ListeVorgaenge->activeView()->setFocusedRowIndex(0);
            f->ButtonZuordnungDurchfuehren->click();
        });
        s.add([&angeboten](QDialog *d) {
            auto *o = static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d);
            angeboten = o->teile[TFO_ZahlungsZuordnungsOptionen01::tSkonto].haken->isChecked();
            // The tick was all that was wanted; both dialogs are cancelled, so the invoice is
            // still open for the second case.
            o->ButtonAbbrechen->click();
        });
        EXPECT_EQ(ZahlungseingangNeu(trans.get(), K, bktOfflinekonto), -2);
        EXPECT_EQ(s.pending(), 0);
        EXPECT_EQ(angeboten, fall.skonto);
    }
}

// Assigned again to one of two open invoices: the new lines are that invoice's, with its open amount.
TEST_F(ZahlungsEditor, AssigningAgainKeepsToTheChosenInvoiceOfSeveral)
{
    // A second open invoice, so that an assignment going to the wrong row would be noticed.
    vorgang(3, 51, 80.00, QStringLiteral("RE-51"));
    testsupport::ModalSteps s;
    schritt(s, [this](Editor *f) {
        betrag(f, "150,00");
        kategorie(f, 1);
        ASSERT_EQ(f->ListeVorgaenge->rowCount(), 2);
        // Column 2 of the invoice list shows the document number. Checking it ties row 0 to RE-50
        // before the row is used.
        ASSERT_EQ(f->ListeVorgaenge->displayText(0, 2), "RE-50");
        f->ListeVorgaenge->activeView()->setFocusedRowIndex(0);
        f->ButtonZuordnungDurchfuehren->click();
        // The first options dialog lowers the amount to 30.00, so RE-50 stays in the list and can
        // be chosen again.
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where INVOICEID = 50 and AMOUNT = 30"), 1);
        // The list may have been refreshed by the assignment, so row and focus are established
        // anew.
        ASSERT_EQ(f->ListeVorgaenge->displayText(0, 2), "RE-50");
        f->ListeVorgaenge->activeView()->setFocusedRowIndex(0);
        // Agrees to replace the lines this payment already has for the invoice.
        dialoge->queue(ferolt::ui::ButtonYes);
        f->ButtonZuordnungDurchfuehren->click();
        // One line over the full 100.00 and not a further 70.00 on top of the 30.00. As it settles
        // the invoice, its type is 7.
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where INVOICEID = 50 and AMOUNT_TYPE = 7 and AMOUNT = 100"), 1);
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where INVOICEID = 51"), 0);
        EXPECT_EQ(anzahl("select PAYMENT_STATE from MOV_INVOICES where ID = 50"), 30);
        EXPECT_EQ(anzahl("select PAYMENT_STATE from MOV_INVOICES where ID = 51"), 10);
        // 150.00 less the 100.00 of the new line; the replaced 30.00 no longer count.
        EXPECT_EQ(f->LabelNichtZugeordnet->text(), BetragAnzeigen(50.00));
    });
    double offen = 0;
    s.add([](QDialog *d) {
        auto *o = static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d);
        auto *feld = o->teile[TFO_ZahlungsZuordnungsOptionen01::tRegulaer].betrag;
        // Everything is selected first so that the typed 30,00 replaces the amount on offer.
        feld->selectAll();
        QTest::keyClicks(feld, "30,00");
        emit feld->editingFinished();
        o->ButtonSpeichern->click();
    });
    // Step for the second assignment. It reads the amount offered before accepting, because that
    // value exists just while the dialog is open.
    s.add([&offen](QDialog *d) {
        auto *o = static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d);
        offen = o->teile[TFO_ZahlungsZuordnungsOptionen01::tRegulaer].betrag->wert();
        o->ButtonSpeichern->click();
    });
    EXPECT_EQ(ZahlungseingangNeu(trans.get(), K, bktOfflinekonto), -2);
    EXPECT_EQ(s.pending(), 0);
    EXPECT_DOUBLE_EQ(offen, 100.00) << "RE-50's whole amount once its first line is gone";
}

// Covers the question that a category change raises once lines exist: "No" restores the old
// category, "Yes" clears the lines and keeps the new one. It uses the keyboard on the box, so the
// editor's own change handling is what reacts.
TEST_F(ZahlungsEditor, AConfirmedCategoryChangeOfAnAssignedPaymentIsTheOneKept)
{
    testsupport::ModalSteps s;
    schritt(s, [this](Editor *f) {
        f->show();
        betrag(f, "98,00");
        kategorie(f, 1);
        f->ListeVorgaenge->activeView()->setFocusedRowIndex(0);
        emit f->ListeVorgaenge->rowDoubleClicked(0);
        // 98.00 within the discount period settles the invoice, the starting point for checking
        // that a reset opens it again.
        ASSERT_EQ(anzahl("select PAYMENT_STATE from MOV_INVOICES where ID = 50"), 30);
        ASSERT_GT(f->ListePositionen->rowCount(), 0);

        // "Nein" to the reset: the box goes back to the invoices.
        f->ComboKategorie->setFocus();
        dialoge->clear();
        dialoge->queue(ferolt::ui::ButtonNo);
        // End jumps to the last entry, "Kundenguthaben", and so changes the category with one key
        // and one question.
        QTest::keyClick(f->ComboKategorie, Qt::Key_End);
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_TRUE(dialoge->last().text.startsWith("Zu dieser Zahlung existieren bereits zugeordnete Zahlungspositionen."));
        EXPECT_EQ(f->ComboKategorie->currentText(), "Zahlung zu Ausgangsrechnung(en)");
        // Box and page go back together; a page left on the new category would no longer fit the
        // lines.
        EXPECT_EQ(f->Seiten->currentIndex(), 1);
        EXPECT_EQ(anzahl("select PAYMENT_STATE from MOV_INVOICES where ID = 50"), 30);

        // "Ja": the lines go, the invoice is open again, and the chosen category stays.
        dialoge->clear();
        dialoge->queue(ferolt::ui::ButtonYes);
        QTest::keyClick(f->ComboKategorie, Qt::Key_End);
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_EQ(f->ComboKategorie->currentText(), "Kundenguthaben");
        // The chosen category must survive the reset that it caused, though other resets in these
        // tests end with category 0.
        EXPECT_EQ(f->Seiten->currentIndex(), 5);
        EXPECT_EQ(f->ListePositionen->rowCount(), 0);
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where INVOICEID = 50"), 0);
        EXPECT_EQ(anzahl("select PAYMENT_STATE from MOV_INVOICES where ID = 50"), 10);
        // A further change asks nothing: nothing is assigned any more.
        dialoge->clear();
        QTest::keyClick(f->ComboKategorie, Qt::Key_Home);
        // The first change already removed the lines, so this one has nothing to lose and must not
        // ask.
        EXPECT_TRUE(dialoge->requests().isEmpty());
        EXPECT_EQ(f->ComboKategorie->currentText(), "(keine Angabe)");
        EXPECT_EQ(f->Seiten->currentIndex(), 0);
    });
    s.add([](QDialog *d) { static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d)->ButtonSpeichern->click(); });
    dialoge->clear();
    ZahlungseingangNeu(trans.get(), K, bktOfflinekonto);
    EXPECT_EQ(s.pending(), 0);
}

// Two parts share one payment: first assigning again to the same invoice with each answer, then an
// invoice locked by another user, which stops both assigning and deleting until the lock is gone.
TEST_F(ZahlungsEditor, AssigningAgainAsksAndLocksOfOtherUsersStopIt)
{
    testsupport::ModalSteps s;
    schritt(s, [this](Editor *f) {
        betrag(f, "40,00");
        kategorie(f, 1);
        f->ListeVorgaenge->activeView()->setFocusedRowIndex(0);
        f->ButtonZuordnungDurchfuehren->click();
        // 40.00 of 100.00 is a part payment and gets type 6; a line that settles the invoice gets
        // type 7.
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where INVOICEID = 50 and AMOUNT_TYPE = 6 and AMOUNT = 40"), 1);
        EXPECT_EQ(anzahl("select PAYMENT_STATE from MOV_INVOICES where ID = 50"), 20);
        EXPECT_EQ(f->EditBeleg->text(), "RE-50") << "filled, it was empty";
        // Raising the amount leaves 20.00 unassigned. Without it the list would be disabled and
        // the second assignment impossible.
        betrag(f, "60,00");
        ASSERT_EQ(f->ListeVorgaenge->rowCount(), 1);
        f->ListeVorgaenge->activeView()->setFocusedRowIndex(0);
        dialoge->queue(ferolt::ui::ButtonNo);
        f->ButtonZuordnungDurchfuehren->click();
        EXPECT_TRUE(dialoge->last().text.startsWith("Die aktuelle Zahlung enthält bereits Zahlungspositionen zu dem ausgewählten Vorgang."));
        // "No" leaves the one existing line as it is. The count takes in the whole table, so a
        // line on another document would show as well.
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS"), 1);
        EXPECT_EQ(anzahl("select PAYMENT_STATE from MOV_INVOICES where ID = 50"), 20);
        // "Ja", then the dialog cancelled: the lines are gone and the state says so.
        dialoge->queue(ferolt::ui::ButtonYes);
        // Focus is set again before the click, since the button works on the focused row.
        f->ListeVorgaenge->activeView()->setFocusedRowIndex(0);
        f->ButtonZuordnungDurchfuehren->click();
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS"), 0);
        // The old lines were removed before the options dialog opened, and its cancel does not
        // bring them back; the invoice is therefore open, state 10.
        EXPECT_EQ(anzahl("select PAYMENT_STATE from MOV_INVOICES where ID = 50"), 10);
        EXPECT_EQ(f->ListePositionen->rowCount(), 0);
        EXPECT_EQ(f->LabelNichtZugeordnet->text(), BetragAnzeigen(60.00)) << "the whole amount is unassigned again";
        f->ButtonSpeichern->click();
    });
    s.add([](QDialog *d) { static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d)->ButtonSpeichern->click(); });
    // Belongs to the assignment after "Yes"; the one answered with "No" opens no options dialog
    // and needs no step.
    s.add([](QDialog *d) { static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d)->ButtonAbbrechen->click(); });
    const std::int32_t id = ZahlungseingangNeu(trans.get(), K, bktOfflinekonto);
    ASSERT_GT(id, 0);
    EXPECT_EQ(s.pending(), 0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select UNASSIGNED_AMOUNT from MOV_PAYMENTS where ID = %1").arg(id)).toDouble(), 60.00);
    // A payment without lines can be saved; it is kept as unassigned.
    EXPECT_EQ(anzahl(QStringLiteral("select ASSIGNEMENT_STATE from MOV_PAYMENTS where ID = %1").arg(id)), 10);

    // The invoice held by another user: assigning and deleting the group stop with their texts.
    position(id, 6, 40, 50);
    // The line above was written past the editor, so the invoice's state has to be set to match it
    // by hand.
    sql("update MOV_INVOICES set PAYMENT_STATE = 20 where ID = 50");
    // Line and state must be committed before a second connection can see them.
    trans->commit();
    trans->start();
    auto andere = datenbank.attachAnother();
    TBenutzerDatensatzSperrung fremd(andere.get());
    ASSERT_EQ(fremd.IstDatensatzInBearbeitung(nullptr, 50, QStringLiteral("MOV_INVOICES"), false, false), 0);
    schritt(s, [this](Editor *f) {
        dialoge->clear();
        f->ListePositionen->activeView()->setFocusedRowIndex(0);
        // The lock is noticed before the delete question, so no answer has to be queued here.
        f->ButtonPositionLoeschen->click();
        EXPECT_TRUE(dialoge->last().text.startsWith("Der Vorgang, zu dem die zu löschende Zahlungsposition gehört, ist durch einen "
                                                    "anderen Benutzer gesperrt."));
        EXPECT_EQ(f->ListePositionen->rowCount(), 1);
        ASSERT_EQ(f->ListeVorgaenge->rowCount(), 1);
        f->ListeVorgaenge->activeView()->setFocusedRowIndex(0);
        // The same lock stops the assignment, with a text of its own and without opening the
        // options dialog.
        f->ButtonZuordnungDurchfuehren->click();
        EXPECT_TRUE(dialoge->last().text.startsWith("Der ausgewählte Vorgang, zu dem Sie eine Zahlung erfassen möchten, ist durch "
                                                    "einen anderen Benutzer gesperrt."));
        EXPECT_EQ(f->ListePositionen->rowCount(), 1);
    });
    EXPECT_EQ(ZahlungseingangBearbeiten(trans.get(), id), -2);
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS"), 1);
    // Nothing to release means that the refused actions left no lock of this user on the invoice.
    EXPECT_FALSE(dm->LoescheSperrDatensatz("MOV_INVOICES", 50)) << "no lock of ours is left";
    // Gives up the other user's lock, otherwise the next step would be refused again.
    fremd.LoescheSperrDatensatz(50, QStringLiteral("MOV_INVOICES"));

    // Free again: the line goes with its invoice's words in the payment text, the clerk's own words stay.
    schritt(s, [this](Editor *f) {
        f->MemoText->setPlainText(QStringLiteral("Skonto besprochen Zahlung zu Rechnung RE-50"));
        f->ListePositionen->activeView()->setFocusedRowIndex(0);
        dialoge->queue(ferolt::ui::ButtonYes);
        f->ButtonPositionLoeschen->click();
        EXPECT_EQ(f->ListePositionen->rowCount(), 0);
        // Just the phrase for RE-50 is cut out, along with the blank before it; the words typed in
        // front of it remain.
        EXPECT_EQ(f->MemoText->toPlainText(), "Skonto besprochen");
    });
    EXPECT_EQ(ZahlungseingangBearbeiten(trans.get(), id), -2);
}

// Deleting the group of the first invoice assigned takes back the voucher number and the payer the
// assignment filled from it; what the person typed there stays.
TEST_F(ZahlungsEditor, DeletingTheInvoicesGroupClearsTheVoucherAndPayerItFilled)
{
    // What is typed into the two fields before the assignment, and what must be left in them after
    // the line is deleted.
    struct Fall
    {
        const char *beleg, *empfaenger;
        QString belegDanach, empfaengerDanach;
    };
    // First both fields empty, so that the invoice fills them, then both typed, so that neither
    // the assignment nor the deletion may touch them.
    const Fall faelle[] = {{"", "", "", ""}, {"B-7", "Kasse Nord", "B-7", "Kasse Nord"}};
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.beleg);
        testsupport::ModalSteps s;
        schritt(s, [&](Editor *f) {
            betrag(f, "40,00");
            kategorie(f, 1);
            // keyClicks() with an empty text sends no key, so the field stays untouched in the
            // first case.
            QTest::keyClicks(f->EditBeleg, QString::fromUtf8(fall.beleg));
            QTest::keyClicks(f->EditEmpfaenger, QString::fromUtf8(fall.empfaenger));
            f->ListeVorgaenge->activeView()->setFocusedRowIndex(0);
            f->ButtonZuordnungDurchfuehren->click();
            ASSERT_EQ(f->ListePositionen->rowCount(), 1);
            // The leading character tells whether something was typed; if not, the number must
            // have come from the invoice.
            EXPECT_EQ(f->EditBeleg->text(), *fall.beleg ? QString::fromUtf8(fall.beleg) : QStringLiteral("RE-50"));
            EXPECT_EQ(f->EditEmpfaenger->text(), *fall.empfaenger ? QString::fromUtf8(fall.empfaenger) : QStringLiteral("Klara Weber"));
            f->ListePositionen->activeView()->setFocusedRowIndex(0);
            dialoge->queue(ferolt::ui::ButtonYes);
            f->ButtonPositionLoeschen->click();
            EXPECT_EQ(f->ListePositionen->rowCount(), 0);
            EXPECT_EQ(f->EditBeleg->text(), fall.belegDanach);
            EXPECT_EQ(f->EditEmpfaenger->text(), fall.empfaengerDanach);
            // The payment text was generated in both cases and goes with its line in both.
            EXPECT_EQ(f->MemoText->toPlainText(), "");
            // Saved and not cancelled, to see that the cleared fields also reach the database.
            f->ButtonSpeichern->click();
        });
        s.add([](QDialog *d) { static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d)->ButtonSpeichern->click(); });
        const std::int32_t id = ZahlungseingangNeu(trans.get(), K, bktOfflinekonto);
        ASSERT_GT(id, 0);
        EXPECT_EQ(s.pending(), 0);
        // coalesce() makes an empty column and an empty text the same, as both mean that nothing
        // is entered.
        EXPECT_EQ(wert(QStringLiteral("select coalesce(DOCUMENTNO, '') from MOV_PAYMENTS where ID = %1").arg(id)).toString(), fall.belegDanach);
        EXPECT_EQ(wert(QStringLiteral("select coalesce(RECIPIENT_CONTRACTEE, '') from MOV_PAYMENTS where ID = %1").arg(id)).toString(),
                  fall.empfaengerDanach);
    }
}

// With a second invoice still assigned, the payer stays when that invoice gives the same one and
// goes when it gives another; the first invoice's number goes either way.
TEST_F(ZahlungsEditor, DeletingTheFirstOfTwoInvoicesKeepsThePayerOnlyWhenTheSecondGivesIt)
{
    // The second invoice carries first the same payer and then another one, which decides whether
    // the payer field may keep its content.
    vorgang(3, 51, 80.00, QStringLiteral("RE-51"));
    for (const char *name1 : {"Weber", "Brandt"}) {
        SCOPED_TRACE(name1);
        // Sets the second invoice's payer for this round and puts its state back to open; the next
        // statement does the same for the first invoice.
        sql(QStringLiteral("update MOV_INVOICES set NAME1 = '%1', NAME2 = 'Klara', PAYMENT_STATE = 10 where ID = 51").arg(QLatin1String(name1)));
        sql("update MOV_INVOICES set PAYMENT_STATE = 10 where ID = 50");
        // The payer expected after the deletion: unchanged if RE-51 gives "Klara Weber" as well,
        // otherwise empty.
        const QString danach = QLatin1String(name1) == QLatin1String("Weber") ? QStringLiteral("Klara Weber") : QString();
        testsupport::ModalSteps s;
        schritt(s, [&](Editor *f) {
            betrag(f, "150,00");
            kategorie(f, 1);
            ASSERT_EQ(f->ListeVorgaenge->rowCount(), 2);
            ASSERT_EQ(f->ListeVorgaenge->displayText(0, 2), "RE-50");
            f->ListeVorgaenge->activeView()->setFocusedRowIndex(0);
            f->ButtonZuordnungDurchfuehren->click();
            // RE-50 is partly paid and so still in the list, which leaves RE-51 in the second row.
            ASSERT_EQ(f->ListeVorgaenge->displayText(1, 2), "RE-51");
            f->ListeVorgaenge->activeView()->setFocusedRowIndex(1);
            f->ButtonZuordnungDurchfuehren->click();
            ASSERT_EQ(f->ListePositionen->rowCount(), 2);
            // The first assignment filled the voucher number; the second one finds it filled and
            // leaves it.
            EXPECT_EQ(f->EditBeleg->text(), "RE-50");
            EXPECT_EQ(f->EditEmpfaenger->text(), "Klara Weber");
            f->ListePositionen->activeView()->setFocusedRowIndex(0);
            // Makes sure that the line about to be deleted is the one of the first invoice, from
            // which both fields were filled.
            ASSERT_EQ(f->ListePositionen->displayText(0, 4), "RE-50");
            dialoge->queue(ferolt::ui::ButtonYes);
            f->ButtonPositionLoeschen->click();
            ASSERT_EQ(f->ListePositionen->rowCount(), 1);
            // The remaining RE-51 does not step in as voucher number, even when it gives the same
            // payer.
            EXPECT_EQ(f->EditBeleg->text(), "");
            EXPECT_EQ(f->EditEmpfaenger->text(), danach);
        });
        s.add([](QDialog *d) {
            auto *o = static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d);
            auto *feld = o->teile[TFO_ZahlungsZuordnungsOptionen01::tRegulaer].betrag;
            feld->selectAll();
            // 30.00 of 100.00 keeps RE-50 open and leaves 120.00 of the payment, enough for the
            // whole 80.00 of RE-51.
            QTest::keyClicks(feld, "30,00");
            emit feld->editingFinished();
            o->ButtonSpeichern->click();
        });
        s.add([](QDialog *d) { static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d)->ButtonSpeichern->click(); });
        EXPECT_EQ(ZahlungseingangNeu(trans.get(), K, bktOfflinekonto), -2);
        EXPECT_EQ(s.pending(), 0);
    }
}

// The same for two credit notes of a refund: the payer stays only when the remaining credit note
// gives it as well.
TEST_F(ZahlungsEditor, DeletingTheFirstOfTwoCreditNotesKeepsThePayerOnlyWhenTheSecondGivesIt)
{
    // Two credit notes of 50.00 and 80.00. With 30.00 on the first, both are still listed when the
    // second is assigned.
    vorgang(4, 60, 50.00, QStringLiteral("GU-60"));
    vorgang(4, 61, 80.00, QStringLiteral("GU-61"));
    sql("update MOV_CREDITS set NAME1 = 'Weber', NAME2 = 'Klara' where ID = 60");
    for (const char *name1 : {"Weber", "Brandt"}) {
        SCOPED_TRACE(name1);
        // Changes the second payer and opens both credit notes again, so that the rounds start
        // from the same state.
        sql(QStringLiteral("update MOV_CREDITS set NAME1 = '%1', NAME2 = 'Klara', PAYMENT_STATE = 10 where ID = 61").arg(QLatin1String(name1)));
        sql("update MOV_CREDITS set PAYMENT_STATE = 10 where ID = 60");
        const QString danach = QLatin1String(name1) == QLatin1String("Weber") ? QStringLiteral("Klara Weber") : QString();
        testsupport::ModalSteps s;
        schritt(s, [&](Editor *f) {
            // Category 2 exists just for expenses, so the kind has to be switched before the
            // category is set.
            QTest::mouseClick(f->RadioAusgabe, Qt::LeftButton);
            betrag(f, "150,00");
            kategorie(f, 2);
            ASSERT_EQ(f->ListeVorgaenge->rowCount(), 2);
            // In the list of credit notes the document number stands in column 1, in the list of
            // invoices in column 2.
            ASSERT_EQ(f->ListeVorgaenge->displayText(0, 1), "GU-60");
            f->ListeVorgaenge->activeView()->setFocusedRowIndex(0);
            f->ButtonZuordnungDurchfuehren->click();
            ASSERT_EQ(f->ListeVorgaenge->displayText(1, 1), "GU-61");
            f->ListeVorgaenge->activeView()->setFocusedRowIndex(1);
            f->ButtonZuordnungDurchfuehren->click();
            ASSERT_EQ(f->ListePositionen->rowCount(), 2);
            EXPECT_EQ(f->EditEmpfaenger->text(), "Klara Weber");
            f->ListePositionen->activeView()->setFocusedRowIndex(0);
            dialoge->queue(ferolt::ui::ButtonYes);
            f->ButtonPositionLoeschen->click();
            ASSERT_EQ(f->ListePositionen->rowCount(), 1);
            EXPECT_EQ(f->EditBeleg->text(), "");
            // Same outcome as with invoices, though the remaining payer has to be read from the
            // credit note's row.
            EXPECT_EQ(f->EditEmpfaenger->text(), danach);
        });
        s.add([](QDialog *d) {
            auto *o = static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d);
            auto *feld = o->teile[TFO_ZahlungsZuordnungsOptionen01::tRegulaer].betrag;
            feld->selectAll();
            QTest::keyClicks(feld, "30,00");
            emit feld->editingFinished();
            o->ButtonSpeichern->click();
        });
        s.add([](QDialog *d) { static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d)->ButtonSpeichern->click(); });
        EXPECT_EQ(ZahlungseingangNeu(trans.get(), K, bktOfflinekonto), -2);
        EXPECT_EQ(s.pending(), 0);
    }
}

// Follows a customer credit from its first line over a changed amount, a refused and a confirmed
// deletion to the save. The second half draws an offset from the credit and shows that deleting
// the line is refused while a full reset removes both.
TEST_F(ZahlungsEditor, CustomerCreditIsWrittenOnceAndOnlyGoesWithItsOffsets)
{
    testsupport::ModalSteps s;
    TKunde nordlicht;
    nordlicht.Initialisieren();
    nordlicht.GemeinsameKontaktdaten.ID = Kontakt;
    nordlicht.GemeinsameKontaktdaten.NachnameFirmenname = QStringLiteral("Nordlicht Medien KG");
    nordlicht.GemeinsameKontaktdaten.Nummer_intern = QStringLiteral("K-10005");
    // ID of the credit line, handed from the step to the part after the save, where the offset has
    // to refer to it.
    std::int32_t guthabenZeile = 0;
    schritt(s, [&](Editor *f) {
        // Stands in for the customer selection dialog, so no further modal window opens. Returning
        // true means that a customer was chosen.
        f->KundenAuswahl = [&](db::FbTransaction *, TKunde &k) {
            k = nordlicht;
            return true;
        };
        betrag(f, "80,00");
        kategorie(f, 5);
        EXPECT_EQ(f->Seiten->currentIndex(), 5);
        EXPECT_TRUE(f->LabelKundenguthaben->text().contains("\"Zahlung zu Ausgangsrechnung(en)\""));
        // Choosing the customer writes the line at once and fills customer, payment text and payer
        // with it.
        f->ButtonKundeWaehlen->click();
        EXPECT_EQ(f->EditKunde->text(), "Nordlicht Medien KG, Nr.: K-10005");
        EXPECT_EQ(f->MemoText->toPlainText(), "Guthaben des Kunden Nordlicht Medien KG, Nr.: K-10005");
        // The payer takes the bare name, while the customer field and the text carry the number as
        // well.
        EXPECT_EQ(f->EditEmpfaenger->text(), "Nordlicht Medien KG");
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where AMOUNT_TYPE = 5 and AMOUNT = 80 and CONTACTID = 5"), 1);
        EXPECT_FALSE(f->ButtonKundeWaehlen->isEnabled()) << "the whole amount is credit";
        // The 10.00 added are unassigned, which enables the customer button again.
        betrag(f, "90,00");
        dialoge->queue(ferolt::ui::ButtonYes);
        f->ButtonKundeWaehlen->click();
        EXPECT_TRUE(dialoge->last().text.startsWith("Die aktuelle Zahlung enthält bereits eine Zahlungsposition zu diesem Kunden."));
        // "Yes" replaces the credit of 80.00 with one of 90.00; the count below shows that no
        // second line was added.
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where AMOUNT_TYPE = 5 and AMOUNT = 90"), 1);
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS"), 1);
        // The credit line goes only after the delete question.
        f->ListePositionen->activeView()->setFocusedRowIndex(0);
        // A declined question must leave the line in the table.
        dialoge->queue(ferolt::ui::ButtonNo);
        f->ButtonPositionLoeschen->click();
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS"), 1);
        dialoge->queue(ferolt::ui::ButtonYes);
        f->ButtonPositionLoeschen->click();
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS"), 0);
        // With its line gone the whole 90.00 is unassigned, and the customer can be chosen again.
        EXPECT_EQ(f->LabelNichtZugeordnet->text(), BetragAnzeigen(90.00));
        EXPECT_EQ(f->EditKunde->text(), "");
        EXPECT_TRUE(f->ButtonKundeWaehlen->isEnabled());
        f->ButtonKundeWaehlen->click();
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where AMOUNT_TYPE = 5 and AMOUNT = 90"), 1);
        // There is exactly one line in the table at this point, so no condition is needed to find
        // it.
        guthabenZeile = anzahl("select ID from MOV_PAYMENT_POSITIONS");
        f->ButtonSpeichern->click();
    });
    const std::int32_t id = ZahlungseingangNeu(trans.get(), K, bktOfflinekonto);
    ASSERT_GT(id, 0);
    EXPECT_EQ(anzahl(QStringLiteral("select ASSIGNEMENT_STATE from MOV_PAYMENTS where ID = %1").arg(id)), 30)
        << "the whole amount kept as credit";

    // An offset on the invoice drawn from that credit.
    const int verrechnung = zahlung(900, 30, 0, GuthabenverrechnungsKontoID, QDateTime(), -1);
    // Type 8 marks the offset: 30.00 of the credit used on invoice 50.
    position(verrechnung, 8, 30, 50);
    // CLEARED_BALANCE_ID ties the offset to the credit line it was drawn from. This link is what
    // blocks the deletion below.
    sql(QStringLiteral("update MOV_PAYMENT_POSITIONS set CLEARED_BALANCE_ID = %1, CONTACTID = 5 where PAYMENTID = 900").arg(guthabenZeile));
    // The offset was written without the editor, so the invoice's state is brought in line by
    // hand: 30.00 of 100.00, partly paid.
    sql("update MOV_INVOICES set PAYMENT_STATE = 20 where ID = 50");
    schritt(s, [this](Editor *f) {
        EXPECT_EQ(f->EditKunde->text(), "") << "no contact row for the customer in this database";
        f->ListePositionen->activeView()->setFocusedRowIndex(0);
        dialoge->clear();
        // No answer is queued, because the editor refuses with a notice before it asks anything.
        f->ButtonPositionLoeschen->click();
        EXPECT_EQ(dialoge->last().text,
                  "Das Guthaben dieser Position wurde bereits mit Rechnungen verrechnet. Bitte löschen Sie zuerst die Verrechnung.");
        EXPECT_EQ(f->ListePositionen->rowCount(), 1);
        dialoge->queue(ferolt::ui::ButtonYes);
        // Unlike deleting the single line, the reset may go ahead; it takes the offset along, so
        // none is left pointing at a credit that is gone.
        f->ButtonZuordnungZuruecksetzen->click();
        EXPECT_EQ(f->ListePositionen->rowCount(), 0);
        EXPECT_EQ(f->ComboKategorie->value().toInt(), 0);
        EXPECT_EQ(f->Seiten->currentIndex(), 0);
        // The reset also clears the texts that came with the credit.
        EXPECT_EQ(f->MemoText->toPlainText(), "");
        EXPECT_EQ(f->EditEmpfaenger->text(), "");
        EXPECT_EQ(f->LabelNichtZugeordnet->text(), BetragAnzeigen(90.00));
        f->ButtonSpeichern->click();
    });
    EXPECT_EQ(ZahlungseingangBearbeiten(trans.get(), id), id);
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS"), 0) << "the offset went with the credit";
    // Losing the 30.00 of the offset puts the invoice back from partly paid to open.
    EXPECT_EQ(anzahl("select PAYMENT_STATE from MOV_INVOICES where ID = 50"), 10);
    EXPECT_EQ(anzahl(QStringLiteral("select ASSIGNEMENT_STATE from MOV_PAYMENTS where ID = %1").arg(id)), 10);
    EXPECT_EQ(anzahl(QStringLiteral("select CATEGORY from MOV_PAYMENTS where ID = %1").arg(id)), 0);
}

// First an expense without a document, whose one line has to keep up with the amount, then an
// invoice paid in two payments, where the order of deletion matters.
TEST_F(ZahlungsEditor, AnOtherExpenseFollowsTheAmountAndPaidDocumentsGuardTheirLines)
{
    testsupport::ModalSteps s;
    schritt(s, [](Editor *f) {
        f->RadioAusgabe->click();
        betrag(f, "12,50");
        kategorie(f, 4);
        f->ButtonSpeichern->click();
    });
    const std::int32_t id = ZahlungseingangNeu(trans.get(), K, bktOfflinekonto);
    ASSERT_GT(id, 0);
    schritt(s, [](Editor *f) {
        EXPECT_EQ(f->Seiten->currentIndex(), 4);
        // Changes the amount of an already saved payment; its line must go from 12.50 to 15.00
        // with it and not be joined by a second one.
        betrag(f, "15,00");
        f->ButtonSpeichern->click();
    });
    EXPECT_EQ(ZahlungseingangBearbeiten(trans.get(), id), id);
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS"), 1);
    EXPECT_DOUBLE_EQ(wert("select AMOUNT from MOV_PAYMENT_POSITIONS").toDouble(), 15.00);
    schritt(s, [this](Editor *f) {
        f->ListePositionen->activeView()->setFocusedRowIndex(0);
        dialoge->queue(ferolt::ui::ButtonYes);
        f->ButtonPositionLoeschen->click();
        EXPECT_EQ(f->ListePositionen->rowCount(), 0);
        // Without its line the payment is no other expense any more, so category and page return
        // to 0.
        EXPECT_EQ(f->ComboKategorie->value().toInt(), 0);
        EXPECT_EQ(f->Seiten->currentIndex(), 0);
    });
    // The step did not save and so ended in a cancel, hence -2.
    EXPECT_EQ(ZahlungseingangBearbeiten(trans.get(), id), -2);

    // A fully paid invoice: its down payment may not go before the final payment.
    const int a = zahlung(20, 60), b = zahlung(21, 40);
    // Both payments belong to invoice 50: 60.00 as part payment in ID 20 and 40.00 as final
    // payment in ID 21, together the full 100.00.
    sql("update MOV_PAYMENTS set CATEGORY = 1 where ID in (20, 21)");
    position(a, 6, 60, 50);
    position(b, 7, 40, 50);
    // Set by hand, as the two lines were written without the editor that would otherwise keep the
    // state.
    sql("update MOV_INVOICES set PAYMENT_STATE = 30 where ID = 50");
    schritt(s, [this](Editor *f) {
        f->ListePositionen->activeView()->setFocusedRowIndex(0);
        dialoge->clear();
        f->ButtonPositionLoeschen->click();
        // Refused because the invoice is fully paid and this line is not the one that settled it.
        EXPECT_TRUE(dialoge->last().text.startsWith("Der Zahlungsstatus des Vorgangs ist \"vollständig bezahlt\"."));
        EXPECT_EQ(f->ListePositionen->rowCount(), 1);
    });
    EXPECT_EQ(ZahlungseingangBearbeiten(trans.get(), a), -2);
    schritt(s, [this](Editor *f) {
        f->ListePositionen->activeView()->setFocusedRowIndex(0);
        // The final payment may be deleted, after the usual question.
        dialoge->queue(ferolt::ui::ButtonYes);
        f->ButtonPositionLoeschen->click();
        EXPECT_EQ(f->ListePositionen->rowCount(), 0);
        // The 60.00 of the other payment are still there, so the invoice becomes partly paid, 20,
        // and not open.
        EXPECT_EQ(anzahl("select PAYMENT_STATE from MOV_INVOICES where ID = 50"), 20);
        f->ButtonSpeichern->click();
    });
    EXPECT_EQ(ZahlungseingangBearbeiten(trans.get(), b), b);
}

// Runs through the ways by which the editor creates or removes payment lines and expects each to
// be refused without the right to assign. The table and the invoice state are checked after every
// one.
TEST_F(ZahlungsEditor, WithoutTheAssignRightNoActionChangesAnything)
{
    const int id = zahlung(30, 100);
    sql("update MOV_PAYMENTS set CATEGORY = 1 where ID = 30");
    position(id, 6, 40, 50);
    sql("update MOV_INVOICES set PAYMENT_STATE = 20 where ID = 50");
    verboten << "xZahlungen_Zuordnen";
    testsupport::ModalSteps s;
    schritt(s, [this](Editor *f) {
        // A choice that would succeed, so it is the missing right that stops the credit and not a
        // missing customer.
        f->KundenAuswahl = [](db::FbTransaction *, TKunde &k) {
            k.GemeinsameKontaktdaten.ID = 5;
            return true;
        };
        // Kept as a list of functions so that the same checks follow each action; the index in the
        // messages tells which one failed.
        const QList<std::function<void()>> aktionen = {
            [f] {
                f->ListeVorgaenge->activeView()->setFocusedRowIndex(0);
                f->ButtonZuordnungDurchfuehren->click();
            },
            [f] { f->ButtonKundeWaehlen->click(); },
            [f] {
                // Sets the customer directly, since choosing one is refused too. That way the
                // method that writes the credit is tested by itself.
                f->priv_KundenDatensatz.GemeinsameKontaktdaten.ID = 5;
                f->GuthabenPositionEintragen();
            },
            [f] {
                f->ListePositionen->activeView()->setFocusedRowIndex(0);
                f->ButtonPositionLoeschen->click();
            },
            [f] { f->ButtonZuordnungZuruecksetzen->click(); },
            [f] { EXPECT_NE(f->SonstigePositionEintragen(), 0); },
        };
        for (int i = 0; i < aktionen.size(); ++i) {
            dialoge->clear();
            // With a "Yes" at hand, an action that asked its question in spite of the missing
            // right would go through and be seen in the checks below.
            dialoge->queue(ferolt::ui::ButtonYes);
            aktionen.at(i)();
            ASSERT_FALSE(dialoge->requests().isEmpty()) << i;
            EXPECT_EQ(dialoge->last().caption, "Fehlende Rechte...") << i;
            // One line, 40.00, from before the editor opened: none added and none removed.
            EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS"), 1) << i;
            EXPECT_EQ(anzahl("select PAYMENT_STATE from MOV_INVOICES where ID = 50"), 20) << i;
        }
        // A change of category that would reset is taken back.
        dialoge->clear();
        kategorie(f, 3);
        // The reset could not be carried out, so the box must return to 1 and not stay on a
        // category that does not fit the line.
        EXPECT_EQ(f->ComboKategorie->value().toInt(), 1);
        EXPECT_EQ(f->ListePositionen->rowCount(), 1);
    });
    EXPECT_EQ(ZahlungseingangBearbeiten(trans.get(), id), -2);
}

// The open invoices show their states as signs, the filter row, and amounts masked without the
// right; the assignment goes to the focused row's invoice whatever the filter and the sort
// order, and both lists come back with the columns they were closed with.
TEST_F(ZahlungsEditor, TheOpenListFiltersSortsAndAssignsTheFocusedInvoice)
{
    // Column settings are kept in files; a temporary folder keeps this test away from other
    // settings and starts without any.
    testsupport::TempFolder ablage;
    const QString formulare = ablage.path() + QStringLiteral("/FormStorage/");
    ASSERT_TRUE(QDir().mkpath(formulare));
    // A global path, so it is emptied again at the end of the test for those that follow.
    Global()->glPfade->pfSettingsFormStorage = formulare;
    // The last argument is the payment state: RE-51 starts as partly paid and must show a
    // different sign from the two others.
    vorgang(3, 51, 30.00, QStringLiteral("RE-51"), 20);
    vorgang(3, 52, 40.00, QStringLiteral("RE-52"));
    // Hides the amounts of invoices, while assigning them stays allowed.
    verboten << QStringLiteral("xRechnungen_BetraegeEinsehen");
    testsupport::ModalSteps s;
    schritt(s, [this](Editor *f) {
        betrag(f, "10,00");
        kategorie(f, 1);
        grid::GridView *v = f->ListeVorgaenge->activeView();
        ASSERT_EQ(v, f->ViewRechnungen);
        EXPECT_TRUE(v->filterRowVisible());
        ASSERT_EQ(v->rowCount(), 3);
        // Looks cells up by field name, so the check does not depend on the order of the columns.
        const auto text = [v](int zeile, const char *feld) { return v->displayText(zeile, v->columnByFieldName(QLatin1String(feld))); };
        // Collected by document number, because the order of the rows is not yet set at this
        // point.
        QMap<QString, QStringList> zeilen;
        for (int z = 0; z < v->rowCount(); ++z)
            zeilen[text(z, "DOCUMENTNO")] = {text(z, "PAYMENT_STATE"), text(z, "PROCESS_STATE_CREDITS"), text(z, "OPEN_AMOUNT_LC")};
        EXPECT_EQ(zeilen.value("RE-50"), (QStringList{"○", "○", "---"}));
        // The half circle stands for partly paid, the empty one for open. The amount is masked
        // with "---" in all three rows.
        EXPECT_EQ(zeilen.value("RE-51"), (QStringList{"◐", "○", "---"}));
        EXPECT_EQ(zeilen.value("RE-52"), (QStringList{"○", "○", "---"}));
        // Newest number first, Weber's invoice filtered away: the first row is RE-52.
        v->sortBy(v->columnByFieldName(QStringLiteral("DOCUMENTNO")), grid::soDescending);
        // RE-50 belongs to Weber and falls out. With the descending order RE-52 stands first, a
        // row that the unsorted, unfiltered list need not have in that place.
        v->setFilterValue(v->columnByFieldName(QStringLiteral("NAME1")), QStringLiteral("Kunde"));
        ASSERT_EQ(v->rowCount(), 2);
        EXPECT_EQ(text(0, "DOCUMENTNO"), "RE-52");
        EXPECT_EQ(text(1, "DOCUMENTNO"), "RE-51");
        v->setFocusedRowIndex(0);
        emit f->ListeVorgaenge->rowDoubleClicked(0);
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where INVOICEID = 52"), 1);
        // Nothing may have gone to another invoice, as would happen if the visible row number were
        // taken as the position in the unfiltered data.
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where INVOICEID <> 52"), 0);
        EXPECT_EQ(f->ListePositionen->activeView(), f->ViewEinnahmen);
        EXPECT_EQ(f->ListePositionen->rowCount(), 1);
        // One column is hidden in each of the two lists; the next opening has to find both hidden.
        v->columnByFieldName(QStringLiteral("DUEDATE"))->setVisible(false);
        f->ViewEinnahmen->columnByFieldName(QStringLiteral("USERNAME"))->setVisible(false);
    });
    s.add([](QDialog *d) { static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d)->ButtonSpeichern->click(); });
    // The editor is cancelled, and the column settings are kept all the same, as the second
    // opening shows.
    EXPECT_EQ(ZahlungseingangNeu(trans.get(), K, bktOfflinekonto), -2);
    EXPECT_EQ(s.pending(), 0);

    schritt(s, [](Editor *f) {
        EXPECT_FALSE(f->ViewRechnungen->columnByFieldName(QStringLiteral("DUEDATE"))->visible());
        EXPECT_FALSE(f->ViewEinnahmen->columnByFieldName(QStringLiteral("USERNAME"))->visible());
        // A column that was not touched stays visible, so the settings do not simply hide
        // everything.
        EXPECT_TRUE(f->ViewEinnahmen->columnByFieldName(QStringLiteral("INVOICENO"))->visible());
    });
    EXPECT_EQ(ZahlungseingangNeu(trans.get(), K, bktOfflinekonto), -2);
    EXPECT_EQ(s.pending(), 0);
    Global()->glPfade->pfSettingsFormStorage.clear();
}

// A refund paid out against an open credit note: the expense's line is the credit note's and settles it.
TEST_F(ZahlungsEditor, AnExpenseAssignedToACreditNoteSettlesIt)
{
    // Type 4 creates a credit note, with the ID 60 used in the queries below; the invoices of the
    // other tests are created with type 3.
    vorgang(4, 60, 50.00, QStringLiteral("GU-60"));
    testsupport::ModalSteps s;
    schritt(s, [this](Editor *f) {
        QTest::mouseClick(f->RadioAusgabe, Qt::LeftButton);
        ASSERT_TRUE(f->RadioAusgabe->isChecked());
        betrag(f, "50,00");
        kategorie(f, 2);
        EXPECT_EQ(f->GruppeVorgaenge->title(), "Alle noch nicht vollständig bezahlte Gutschriften");
        ASSERT_EQ(f->ListeVorgaenge->rowCount(), 1);
        f->ListeVorgaenge->activeView()->setFocusedRowIndex(0);
        f->ButtonZuordnungDurchfuehren->click();
        // The line names the credit note and has 0 as invoice, so it cannot count for both. Type 7
        // because 50.00 covers the whole document.
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where CREDITID = 60 and INVOICEID = 0 and AMOUNT_TYPE = 7 "
                         "and AMOUNT = 50"),
                  1);
        EXPECT_EQ(anzahl("select PAYMENT_STATE from MOV_CREDITS where ID = 60"), 30);
        // Expenses have a line view of their own, with other columns than the one for income.
        EXPECT_EQ(f->ListePositionen->activeView(), f->ViewAusgaben);
        EXPECT_EQ(f->ListePositionen->rowCount(), 1);
        EXPECT_EQ(f->LabelNichtZugeordnet->text(), BetragAnzeigen(0.00));
        EXPECT_EQ(f->MemoText->toPlainText(), "Zahlung zu Gutschrift GU-60");
        // As with invoices, the empty voucher field takes the number of the document.
        EXPECT_EQ(f->EditBeleg->text(), "GU-60");
        f->ButtonSpeichern->click();
    });
    s.add([](QDialog *d) { static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d)->ButtonSpeichern->click(); });
    const std::int32_t id = ZahlungseingangNeu(trans.get(), K, bktOfflinekonto);
    ASSERT_GT(id, 0);
    EXPECT_EQ(s.pending(), 0);
    // 2 is the kind "expense"; a payment left on income is stored with 1.
    EXPECT_EQ(anzahl(QStringLiteral("select PAYMENT_TYPE from MOV_PAYMENTS where ID = %1").arg(id)), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select CATEGORY from MOV_PAYMENTS where ID = %1").arg(id)), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select ASSIGNEMENT_STATE from MOV_PAYMENTS where ID = %1").arg(id)), 30);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select UNASSIGNED_AMOUNT from MOV_PAYMENTS where ID = %1").arg(id)).toDouble(), 0.0);
}

// A refund's lines show their payment condition by name, as the condition list has it.
TEST_F(ZahlungsEditor, AnExpenseLineShowsItsPaymentConditionByName)
{
    sql("insert into SUP_PAYMENT_CONDITIONS (ID, LABEL_L01, SET_AS_PAYED) values (9, 'Barauszahlung', -1)");
    // The names come from a list held in memory, so it has to be read again after the new
    // condition was inserted.
    ferolt::lookups::LookupLists::current()->ksdZahlungskonditionen.ZahlungskonditionenlisteAktualisieren(trans.get());
    vorgang(4, 60, 50.00, QStringLiteral("GU-60"));
    const int id = zahlung(30, 50, 2);
    sql("update MOV_PAYMENTS set CATEGORY = 2 where ID = 30");
    // Invoice 0 and credit note 60: the line belongs to the credit note alone.
    position(id, 7, 50, 0, 60);
    sql("update MOV_PAYMENT_POSITIONS set PAYCONDITION = 9 where PAYMENTID = 30");
    testsupport::ModalSteps s;
    // An ASSERT inside the step ends just the step. The flag is set at its very end and shows that
    // all checks were reached.
    bool gesehen = false;
    schritt(s, [&gesehen](Editor *f) {
        grid::GridView *v = f->ListePositionen->activeView();
        ASSERT_EQ(v, f->ViewAusgaben);
        ASSERT_EQ(v->rowCount(), 1);
        // Found by field name and checked for null, as the column could be missing from this view.
        grid::GridColumn *c = v->columnByFieldName(QStringLiteral("PAYMENT_CONDITION"));
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->caption(), QStringLiteral("Zahlungsbedingung"));
        // The row stores the number 9; what is shown must be the label belonging to it.
        EXPECT_EQ(v->displayText(0, c), QStringLiteral("Barauszahlung"));
        gesehen = true;
    });
    ZahlungseingangBearbeiten(trans.get(), id);
    EXPECT_TRUE(gesehen);
}

// On a 1600×1000 screen (a title bar of 40 pixels left above it) the whole editor shows on every
// page, its "Speichern" and "Abbrechen" whole.
TEST_F(ZahlungsEditor, TheWholeEditorFitsA1600By1000Screen)
{
    // Measures the smallest size that the layout permits on each page, which decides whether the
    // editor fits.
    testsupport::ModalSteps s;
    schritt(s, [](Editor *f) {
        // The categories offered for income, each with its own page. The pages for expenses are
        // not visited.
        for (int k : {0, 1, 3, 5}) {
            kategorie(f, k);
            const QSize mindestens = f->minimumSizeHint();
            EXPECT_LE(mindestens.width(), 1600) << k;
            // 1000 pixels less the 40 for the title bar leave 960.
            EXPECT_LE(mindestens.height(), 960) << k;
            // Taking the editor down to its minimum is the tightest case; buttons that are whole
            // here have room at larger sizes too.
            f->resize(mindestens);
            // Lets the layout settle before the positions of the buttons are read.
            QApplication::processEvents();
            for (QPushButton *b : {f->ButtonSpeichern, f->ButtonAbbrechen}) {
                // A button's position is relative to its parent, so it is mapped to the editor
                // before the two rectangles are compared.
                const QRect r(b->mapTo(f, QPoint(0, 0)), b->size());
                EXPECT_TRUE(f->rect().contains(r)) << k << " " << b->text().toStdString();
            }
        }
    });
    ZahlungseingangNeu(trans.get(), K, bktOfflinekonto);
    EXPECT_EQ(s.pending(), 0);
}

// The amount typed in German or English reads as the totals do once left ("1.234,50 €"), bare again
// when clicked into for typing, and what it shows is what is saved.
TEST_F(ZahlungsEditor, TheTypedAmountReadsAsTheTotalsOnceLeftAndBareWhileTyped)
{
    // The typed text with the form shown after leaving, the form shown on coming back, and the
    // value stored.
    struct Fall
    {
        const char *getippt;
        const char *gezeigt;
        const char *zumTippen;
        double gespeichert;
    };
    // A point counts as decimal sign in "1234.5" but as thousands separator in "1.234,50"; both
    // give 1234.50. "12,346" adds the rounding, and "7" the filled-up decimal places.
    const Fall faelle[] = {
        {"1234,5", "1.234,50 €", "1234,50", 1234.50},
        {"1234.5", "1.234,50 €", "1234,50", 1234.50},
        {"1.234,50", "1.234,50 €", "1234,50", 1234.50},
        {"12,346", "12,35 €", "12,35", 12.35},
        {"7", "7,00 €", "7,00", 7.00},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.getippt);
        testsupport::ModalSteps s;
        schritt(s, [&](Editor *f) {
            kategorie(f, 3);
            // Clicks into the field instead of setting text, because the switch between the two
            // forms hangs on gaining and losing the focus.
            QTest::mouseClick(f->EditBetrag, Qt::LeftButton);
            ASSERT_TRUE(f->EditBetrag->hasFocus());
            f->EditBetrag->selectAll();
            QTest::keyClicks(f->EditBetrag, QString::fromUtf8(fall.getippt));
            // Tab moves the focus on for real, which brings up the form with separators and
            // currency sign.
            QTest::keyClick(f->EditBetrag, Qt::Key_Tab);
            EXPECT_FALSE(f->EditBetrag->hasFocus());
            EXPECT_EQ(f->EditBetrag->text(), QString::fromUtf8(fall.gezeigt));
            QTest::mouseClick(f->EditBetrag, Qt::LeftButton);
            // On return the text is bare but keeps the rounding; the typed "12,346" does not come
            // back.
            EXPECT_EQ(f->EditBetrag->text(), QString::fromUtf8(fall.zumTippen));
            QTest::keyClick(f->EditBetrag, Qt::Key_Tab);
            // Going in and out without a change gives the same text again, so nothing is lost on
            // the way.
            EXPECT_EQ(f->EditBetrag->text(), QString::fromUtf8(fall.gezeigt));
            dialoge->clear();
            f->ButtonSpeichern->click();
            EXPECT_FALSE(f->isVisible());
        });
        const std::int32_t id = ZahlungseingangNeu(trans.get(), K, bktOfflinekonto);
        ASSERT_GT(id, 0);
        // Compares the stored number with the shown one; for "12,346" that is 12.35.
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT_FC from MOV_PAYMENTS where ID = %1").arg(id)).toDouble(), fall.gespeichert);
    }
}

// The editor opens with the amount focused: what a person types at once replaces the amount shown,
// as on entering the field by Tab, and is not appended to it ("0,00100" read as 0,00).
TEST_F(ZahlungsEditor, TheAmountTypedRightAfterOpeningReplacesTheOneShown)
{
    // The existing payment shows 40,00, so the test covers replacing a real amount as well as the
    // 0,00 of a new one.
    zahlung(900, 40.00);
    for (const bool neu : {true, false}) {
        SCOPED_TRACE(neu ? "new" : "existing");
        testsupport::ModalSteps s;
        schritt(s, [&](Editor *f) {
            ASSERT_TRUE(f->EditBetrag->hasFocus());
            // Typed without selecting anything first, unlike in the other tests: the selection
            // must already be there from the opening.
            QTest::keyClicks(f->EditBetrag, "100");
            QTest::keyClick(f->EditBetrag, Qt::Key_Tab);
            EXPECT_EQ(f->EditBetrag->text(), "100,00 €");
            // The rest follows the new 100.00, so the amount was taken over and not just
            // displayed.
            EXPECT_EQ(f->LabelNichtZugeordnet->text(), BetragAnzeigen(100.00));
            dialoge->clear();
            f->ButtonSpeichern->click();
            EXPECT_FALSE(f->isVisible());
        });
        // Both ways of opening run the same step; the existing payment is opened by its ID 900 and
        // has to return it.
        const std::int32_t id = neu ? ZahlungseingangNeu(trans.get(), K, bktOfflinekonto) : ZahlungseingangBearbeiten(trans.get(), 900);
        ASSERT_GT(id, 0);
        // For the existing payment the former 40.00 must be overwritten in the database too.
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT_LC from MOV_PAYMENTS where ID = %1").arg(id)).toDouble(), 100.00);
    }
}

// A filter typed into the open invoices' filter row that hides every row leaves nothing to
// assign: "Zuordnung durchführen..." goes off with the last row, and once the filter is cleared
// a click on it assigns the invoice shown.
TEST_F(ZahlungsEditor, AFilterThatHidesEveryOpenInvoiceSwitchesTheAssignmentOff)
{
    // Works on the filter row with mouse and keys, because the button has to react to the filter
    // as a person sets it.
    testsupport::ModalSteps s;
    schritt(s, [this](Editor *f) {
        betrag(f, "10,00");
        kategorie(f, 1);
        grid::GridView *v = f->ListeVorgaenge->activeView();
        ASSERT_EQ(v, f->ViewRechnungen);
        ASSERT_GT(v->rowCount(), 0);
        // Holds before the filter is set, so the later change can only come from the hidden row.
        ASSERT_TRUE(f->ButtonZuordnungDurchfuehren->isEnabled());
        // The filter row keeps one input per column; this is the one over the payer's name.
        QLineEdit *edit = f->ListeVorgaenge->body()->filterRow()->editorFor(v->columnByFieldName(QStringLiteral("NAME1")));
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, QStringLiteral("Niemand"));
        // Return applies the typed filter.
        QTest::keyClick(edit, Qt::Key_Return);
        // The list may react with a delay, so pending events are handled before the rows are
        // counted.
        QCoreApplication::processEvents();
        ASSERT_EQ(v->rowCount(), 0);
        // Without rows there is nothing focused to assign; an enabled button would have no target.
        EXPECT_FALSE(f->ButtonZuordnungDurchfuehren->isEnabled());
        // The filter emptied, then a click into the list (Return would press the window's button).
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        // Clicking into the list leaves the filter input and applies the emptied filter; the point
        // lies near the upper left corner, in the area of the rows.
        QTest::mouseClick(f->ListeVorgaenge->body()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCoreApplication::processEvents();
        ASSERT_GT(v->rowCount(), 0);
        // The button must come back with the rows and find the invoice without a focus set by the
        // test.
        ASSERT_TRUE(f->ButtonZuordnungDurchfuehren->isEnabled());
        f->ButtonZuordnungDurchfuehren->click();
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where INVOICEID = 50"), 1);
    });
    s.add([](QDialog *d) { static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d)->ButtonSpeichern->click(); });
    EXPECT_EQ(ZahlungseingangNeu(trans.get(), K, bktOfflinekonto), -2);
    EXPECT_EQ(s.pending(), 0);
}

// The credit of one customer deleted and given to another: the payer filled from the first goes
// with its line, so the second customer's credit names the second; a payer typed stays.
TEST(ZahlungsEditorDemo, ACreditGivenToAnotherCustomerTakesThatCustomerAsPayer)
{
    // What is typed as payer, what is there after the first credit is deleted, and what is stored
    // after the second.
    struct Fall
    {
        const char *getippt, *danach, *gespeichert;
    };
    // With nothing typed the payer changes with the customer; with "Kasse Nord" typed it stays the
    // same through both credits.
    const Fall faelle[] = {{"", "", "Klara Weber"}, {"Kasse Nord", "Kasse Nord", "Kasse Nord"}};
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.getippt);
        // Each case gets its own demo company, so the customers and payments of one do not reach
        // the other.
        testsupport::DemoCompany demo;
        ASSERT_TRUE(demo.created());
        // This test has no fixture behind it and has to set the rights hook itself, here granting
        // everything.
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
        // Looked up by its label, as the ID of the demo account is not fixed in the test.
        const int konto = FeldwertLesenAlsInteger(nullptr, "ID", "BAS_BANKINGACCOUNTS", "LABEL = 'Geschäftskonto'");
        // The customer's row clicked in the pick list and taken over.
        const auto kundeWaehlen = [](Editor *f, const QString &nummer) {
            // Set up before the click further down, because the click blocks until the pick list
            // is closed.
            testsupport::whenModal<ferolt::contacts::TFO_KontakteAuswahlAnzeigen01>([nummer] {
                auto *w = qobject_cast<ferolt::contacts::TFO_KontakteAuswahlAnzeigen01 *>(QApplication::activeModalWidget());
                grid::GridView *v = w->AktuellerView();
                // -1 marks a customer not found; the check below then reports the number that was
                // looked for.
                int zeile = -1;
                for (int r = 0; r < v->rowCount(); ++r)
                    if (v->value(r, v->columnByFieldName(QStringLiteral("CONTACTNO"))).toString() == nummer)
                        zeile = r;
                EXPECT_GE(zeile, 0) << nummer.toStdString();
                v->setFocusedRowIndex(zeile);
                w->uebernehmenAction()->trigger();
                // If taking over did not close the list, it is cancelled here, so the click that
                // opened it can return.
                if (w->isVisible())
                    w->abbrechenAction()->trigger();
            });
            f->ButtonKundeWaehlen->click();
        };
        testsupport::ModalSteps s;
        // Adds the step directly, since schritt() belongs to the fixture; the cast check and the
        // closing at the end are repeated for that reason.
        s.add([&](QDialog *d) {
            auto *f = qobject_cast<Editor *>(d);
            ASSERT_NE(f, nullptr);
            f->EditBetrag->setFocus();
            f->EditBetrag->selectAll();
            QTest::keyClicks(f->EditBetrag, "50,00");
            QTest::keyClick(f->EditBetrag, Qt::Key_Tab);
            ASSERT_TRUE(f->ComboKategorie->setValue(5));
            f->KategorieGeaendert();
            QTest::keyClicks(f->EditEmpfaenger, QString::fromUtf8(fall.getippt));
            kundeWaehlen(f, QStringLiteral("K-10001"));
            EXPECT_EQ(f->MemoText->toPlainText(), "Guthaben des Kunden Müller Haustechnik GmbH, Nr.: K-10001");
            // Empty input lets the customer's name in; a typed payer is kept.
            EXPECT_EQ(f->EditEmpfaenger->text(), *fall.getippt ? QString::fromUtf8(fall.getippt) : QStringLiteral("Müller Haustechnik GmbH"));
            f->ListePositionen->activeView()->setFocusedRowIndex(0);
            demo.dialoge.queue(ferolt::ui::ButtonYes);
            f->ButtonPositionLoeschen->click();
            ASSERT_EQ(f->ListePositionen->rowCount(), 0);
            EXPECT_EQ(f->MemoText->toPlainText(), "");
            // The payer filled from the first customer is taken back with the line, which is what
            // makes room for the second one.
            EXPECT_EQ(f->EditEmpfaenger->text(), QString::fromUtf8(fall.danach));
            kundeWaehlen(f, QStringLiteral("K-10002"));
            EXPECT_EQ(f->MemoText->toPlainText(), "Guthaben des Kunden Klara Weber, Nr.: K-10002");
            EXPECT_EQ(f->EditEmpfaenger->text(), QString::fromUtf8(fall.gespeichert));
            f->ButtonSpeichern->click();
            // Keeps the modal call from waiting for ever when the save was refused.
            if (f->isVisible())
                f->ButtonAbbrechen->click();
        });
        const std::int32_t id = ZahlungseingangNeu(nullptr, konto, bktOfflinekonto);
        // Reset before the ASSERT, which could leave the test early and hand the hook on to the
        // next one.
        gridAktionsDienste().rechtErteilt = {};
        ASSERT_GT(id, 0);
        EXPECT_EQ(s.pending(), 0);
        EXPECT_EQ(FeldwertLesen(nullptr, "RECIPIENT_CONTRACTEE", "MOV_PAYMENTS", QStringLiteral("ID = %1").arg(id)),
                  QString::fromUtf8(fall.gespeichert));
        // The credit is booked on contact 2, the customer chosen second, with the whole 50.00; a
        // line left from the first would belong to another contact.
        EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "MOV_PAYMENT_POSITIONS",
                                          QStringLiteral("PAYMENTID = %1 and AMOUNT_TYPE = 5 and AMOUNT = 50 and CONTACTID = 2").arg(id)),
                  1);
    }
}
