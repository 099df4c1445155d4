/*
 * Drives the currency and the salutation dialog against a test database and checks what ends up in
 * the tables. A test first queues what is to happen in the window, then calls the function that
 * opens it; that call runs the queued steps and returns the row's ID after a save, -2 after a
 * cancel and 0 when a row held elsewhere is not opened. Answers to questions are queued in the
 * same way, ahead of the click or call that raises them. Values are then read back in a separate
 * transaction, so a check sees committed data only. The changed exchange rates are shared state in
 * the lookup lists and have to be empty again after each edit.
 */
#include "ZahlTippen.h"
#include "ProductFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "03_Kleinstammdaten/LookupLists.h"

#include "03_Kleinstammdaten/dialogs/uFO_BriefanredenNeuBearbeiten01.h"
#include "03_Kleinstammdaten/dialogs/uFO_WaehrungNeuBearbeiten01.h"
#include "OwnTransactionRead.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/SprachauswahlToolBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace ferolt::lookupdialogs;

namespace {

// The fixture's euro (1) and dollar (2, rate 1.1, with sales prices), the schema's four letter
// salutations (4 the default).
class CurrencyAndSalutationDialogs : public ProductEditorTest
{
protected:
    // The base class comes first because the statements below need its database. The session is
    // loaded last, when the rows and generators are in place.
    void SetUp() override
    {
        ProductEditorTest::SetUp();
        // The next currency gets 11 and the one after it 12. The tests use both numbers literally
        // in their queries, so another start value breaks them.
        sql("set generator SUP_CURRENCIES_PRIMARYKEY to 10");
        sitzungLaden();
    }
    void TearDown() override
    {
        // The hook is reached through a function and outlives the test object. Left set, it would
        // show a rate date in later tests, and the first one expects that label hidden.
        letzteWechselkursAktualisierung() = {};
        ProductEditorTest::TearDown();
    }
    // Reads in a transaction of its own, so a change still open in another transaction does not
    // show. The mass change test relies on this to tell a committed rate from an uncommitted one.
    QVariant fest(const QString &select) { return wertInEigenerTransaktion(&datenbank.connection(), select); }
    static int geaenderteKurse() { return int(ferolt::lookups::LookupLists::current()->ksdWaehrungen.GeaenderteWechselkurse().size()); }
    void kurs(QDoubleSpinBox *s, const QString &text) { zahlTippen(s, text); }
    // Runs on the mass change's window when it opens.
    void massenaenderung(std::function<void()> step)
    {
        // The step is moved into the queued function because it runs later, after this method has
        // returned. An ASSERT failing inside the step leaves only the step, so the window is still
        // rejected and the test does not hang in it. Every mass change in these tests therefore
        // ends as cancelled.
        fenster.add([step = std::move(step)](QDialog *d) {
            EXPECT_STREQ(d->metaObject()->className(), "ferolt::products::TFO_ProduktdatenMassenaenderung01");
            step();
            d->reject();
        });
    }
};

TEST_F(CurrencyAndSalutationDialogs, ANewCurrencyStartsAtRateOneBehindTheAmountAndItsCodeIsUnique)
{
    // Nothing happens here yet: the steps are queued and run once WaehrungNeuAnlegen below opens
    // the window. Checks of the database have to wait until that call has returned.
    imFenster<TFO_WaehrungNeuBearbeiten01>([&](TFO_WaehrungNeuBearbeiten01 *w) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Währung"));
        EXPECT_DOUBLE_EQ(w->cxDBSpinEditWechselkurs->value(), 1.0);
        EXPECT_EQ(w->cxDBComboBoxWaehrungsFormat->currentText(), QStringLiteral("Währung hinter dem Betrag"));
        EXPECT_FALSE(w->LabelErmitteltAm->isVisibleTo(w)) << "no rate update so far";
        // A rate of 0 cannot be entered.
        kurs(w->cxDBSpinEditWechselkurs, QStringLiteral("0"));
        // Only the lower bound is fixed: whatever the box makes of the typed 0, its value stays
        // above zero.
        EXPECT_GT(w->cxDBSpinEditWechselkurs->value(), 0.0);
        tippen(w->cxDBTextEditName, QStringLiteral("Franken"));
        tippen(w->cxDBTextEditKurzbezeichnung, QStringLiteral("SFr"));
        tippen(w->cxDBTextEditWaehrungsCode, QStringLiteral("CHF"));
        kurs(w->cxDBSpinEditWechselkurs, QStringLiteral("0,95"));
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible());
    });
    // The generator stands at 10, so the first currency saved gets 11. The number is kept because
    // the same row is edited again further down.
    const int chf = WaehrungNeuAnlegen(nullptr);
    EXPECT_EQ(chf, 11);
    EXPECT_DOUBLE_EQ(fest(QStringLiteral("select EXCHANGERATE from SUP_CURRENCIES where ID = 11")).toDouble(), 0.95);
    // 1 is the stored form of the entry shown as behind the amount, and 0 that of the one before
    // it.
    EXPECT_EQ(fest(QStringLiteral("select CURRENCY_FORMAT from SUP_CURRENCIES where ID = 11")).toInt(), 1);

    // The dollar's symbol again is fine; its code again, in other case and blanks, is not.
    QString ballon;
    imFenster<TFO_WaehrungNeuBearbeiten01>([&](TFO_WaehrungNeuBearbeiten01 *w) {
        tippen(w->cxDBTextEditName, QStringLiteral("Kanada-Dollar"));
        tippen(w->cxDBTextEditWaehrungsCode, QStringLiteral("CAD"));
        w->speichernAction()->trigger();
        EXPECT_TRUE(w->isVisible()) << "a symbol is required";
        tippen(w->cxDBTextEditKurzbezeichnung, QStringLiteral("$"));
        // Without its blank and in capitals this is USD, the code the fixture's dollar holds. The
        // symbol typed just before is the dollar's too, so the refusal can only come from the
        // code.
        tippen(w->cxDBTextEditWaehrungsCode, QStringLiteral(" usd"));
        w->speichernAction()->trigger();
        EXPECT_TRUE(w->isVisible());
        // The hint is copied while the window exists and compared after the call, when w can no
        // longer be used.
        ballon = w->balloon().text();
        tippen(w->cxDBTextEditWaehrungsCode, QStringLiteral("CAD"));
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible());
    });
    // Both refused attempts happened in the same window and cost no number: 12 follows directly on
    // 11.
    EXPECT_EQ(WaehrungNeuAnlegen(nullptr), 12);
    EXPECT_EQ(fest(QStringLiteral("select CURRENCY_CODE from SUP_CURRENCIES where ID = 12")).toString(), QStringLiteral("CAD"));
    EXPECT_EQ(ballon, QStringLiteral("Bitte geben Sie den internationalen Code der Währung in dieses Feld ein. \n\nJeden Code darf es nur einmal geben."));

    // A currency changed that no price uses saves without the mass change.
    imFenster<TFO_WaehrungNeuBearbeiten01>([&](TFO_WaehrungNeuBearbeiten01 *w) {
        // Only the currency dialog gets a step here. No step is queued for a mass change, because
        // no price is kept in currency 11.
        kurs(w->cxDBSpinEditWechselkurs, QStringLiteral("0,97"));
        w->speichernAction()->trigger();
    });
    EXPECT_EQ(WaehrungBearbeiten(nullptr, chf), chf);
    EXPECT_EQ(fenster.pending(), 0);
    EXPECT_DOUBLE_EQ(fest(QStringLiteral("select EXCHANGERATE from SUP_CURRENCIES where ID = 11")).toDouble(), 0.97);

    // A rate the database holds empty is saved as 1.
    sql("update SUP_CURRENCIES set EXCHANGERATE = null where ID = 12");
    imFenster<TFO_WaehrungNeuBearbeiten01>([&](TFO_WaehrungNeuBearbeiten01 *w) {
        // The name is changed to give the save something to write; the rate is left alone, so the
        // 1 read below comes from the dialog and not from typing.
        tippen(w->cxDBTextEditName, QStringLiteral("Kanadischer Dollar"));
        w->speichernAction()->trigger();
    });
    EXPECT_EQ(WaehrungBearbeiten(nullptr, 12), 12);
    EXPECT_DOUBLE_EQ(fest(QStringLiteral("select EXCHANGERATE from SUP_CURRENCIES where ID = 12")).toDouble(), 1.0);
}

// A rate typed with a decimal point is read as every typed number of the program is: the German
// reading took any point for a thousands mark, "0.95" for 95.
TEST_F(CurrencyAndSalutationDialogs, ARateTypedWithADecimalPointIsReadAsEveryNumberOfTheProgram)
{
    // One case: the text as typed and the number the column must hold after saving.
    struct Fall
    {
        const char *getippt;
        double gespeichert;
    };
    // A lone point is a decimal point whatever follows it: "1.0850" has four digits after it and
    // gives 1.085. Only beside a comma does the point group thousands, so "1.234,5" gives 1234.5.
    // Each value differs from the one before and from the stored 1.1, so every turn is a real
    // change of rate; keep that when adding cases.
    const Fall faelle[] = {{"0.95", 0.95}, {"1.25", 1.25}, {"1.0850", 1.085}, {"1,5", 1.5}, {"1.234,5", 1234.5}};
    for (const Fall &f : faelle) {
        imFenster<TFO_WaehrungNeuBearbeiten01>([&](TFO_WaehrungNeuBearbeiten01 *w) {
            kurs(w->cxDBSpinEditWechselkurs, QString::fromLatin1(f.getippt));
            w->speichernAction()->trigger();
            EXPECT_FALSE(w->isVisible()) << f.getippt;
        });
        // Currency 2 has prices, so saving a new rate opens a second window. Its step is queued
        // after the dialog's, in the order in which the windows appear, and has nothing to check
        // here.
        massenaenderung([] {});
        EXPECT_EQ(WaehrungBearbeiten(nullptr, 2), 2) << f.getippt;
        EXPECT_DOUBLE_EQ(fest(QStringLiteral("select EXCHANGERATE from SUP_CURRENCIES where ID = 2")).toDouble(), f.gespeichert)
            << f.getippt;
    }
}

TEST_F(CurrencyAndSalutationDialogs, ANewRateOfACurrencyWithPricesRunsTheMassChangeInTheDialogsTransaction)
{
    // Counts the mass changes opened over the whole test. It goes to 2 and must stay there through
    // the cancelled and the refused edit at the end.
    int oeffnungen = 0;
    imFenster<TFO_WaehrungNeuBearbeiten01>([&](TFO_WaehrungNeuBearbeiten01 *w) {
        kurs(w->cxDBSpinEditWechselkurs, QStringLiteral("1,2"));
        w->speichernAction()->trigger();
    });
    massenaenderung([&] {
        ++oeffnungen;
        // The list can be examined only while the mass change is open, as it is emptied by the
        // time the dialog function returns. Its single entry carries the old rate 1.1 next to the
        // new 1.2.
        const auto liste = ferolt::lookups::LookupLists::current()->ksdWaehrungen.GeaenderteWechselkurse();
        ASSERT_EQ(liste.size(), 1);
        const TGeaenderterWechselkurs &g = liste.first();
        EXPECT_EQ(g.gwkWaehrungsID, 2);
        EXPECT_EQ(g.gwkWaehrungsSymbol, QStringLiteral("$"));
        EXPECT_EQ(g.gwkWaehrungsBezeichnung, QStringLiteral("Dollar"));
        EXPECT_EQ(g.gwkWaehrungsCode, QStringLiteral("USD"));
        EXPECT_DOUBLE_EQ(g.gwkWechselKursAlt, 1.1);
        EXPECT_DOUBLE_EQ(g.gwkWechselKursNeu, 1.2);
    });
    EXPECT_EQ(WaehrungBearbeiten(nullptr, 2), 2);
    EXPECT_EQ(oeffnungen, 1);
    EXPECT_DOUBLE_EQ(fest(QStringLiteral("select EXCHANGERATE from SUP_CURRENCIES where ID = 2")).toDouble(), 1.2)
        << "the mass change's cancel keeps the new rate";
    EXPECT_EQ(geaenderteKurse(), 0);

    // In a caller's transaction the dialog commits nothing; the caller's rollback brings 1.2 back.
    db::FbTransaction aufrufer(&dm->IB_ConnectionMain);
    // The transaction is started before it is handed over, and it stays the caller's to end: the
    // dialog works in it but leaves it open.
    aufrufer.start();
    imFenster<TFO_WaehrungNeuBearbeiten01>([&](TFO_WaehrungNeuBearbeiten01 *w) {
        kurs(w->cxDBSpinEditWechselkurs, QStringLiteral("1,3"));
        w->speichernAction()->trigger();
    });
    massenaenderung([&] { ++oeffnungen; });
    EXPECT_EQ(WaehrungBearbeiten(&aufrufer, 2), 2);
    EXPECT_EQ(oeffnungen, 2);
    // The two equal reads prove different things. Before the rollback, 1.2 shows that the dialog
    // did not commit its 1.3; after it, 1.2 shows that the 1.3 belonged to the caller's
    // transaction and went with it.
    EXPECT_DOUBLE_EQ(fest(QStringLiteral("select EXCHANGERATE from SUP_CURRENCIES where ID = 2")).toDouble(), 1.2);
    aufrufer.rollback();
    EXPECT_DOUBLE_EQ(fest(QStringLiteral("select EXCHANGERATE from SUP_CURRENCIES where ID = 2")).toDouble(), 1.2);

    // A cancelled dialog and one not opened leave the list empty too.
    imFenster<TFO_WaehrungNeuBearbeiten01>([&](TFO_WaehrungNeuBearbeiten01 *w) {
        kurs(w->cxDBSpinEditWechselkurs, QStringLiteral("1,4"));
        w->abbrechenAction()->trigger();
    });
    // -2 reports the cancel. The typed 1,4 never gets as far as a mass change, so no step is
    // queued for one.
    EXPECT_EQ(WaehrungBearbeiten(nullptr, 2), -2);
    EXPECT_EQ(geaenderteKurse(), 0);
    EXPECT_EQ(oeffnungen, 2);

    auto zweite = datenbank.attachAnother();
    TBenutzerDatensatzSperrung andere(zweite.get());
    // A second connection marks currency 2 as being edited; the 0 confirms that nobody held the
    // row before. Both objects stay alive to the end of the test, so the row is still held when
    // the edit below is tried.
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 2, QStringLiteral("SUP_CURRENCIES"), false, false), 0);
    // An entry is planted first, since the list is already empty here. Without it the final check
    // would pass even if a refused opening left the list untouched.
    ferolt::lookups::LookupLists::current()->ksdWaehrungen.GeaendertenWechselkursHinzufuegen(TGeaenderterWechselkurs{});
    dialoge->queue(101); // "Nicht öffnen"
    // 0 stands for a row that was not opened, unlike the -2 of a window that was opened and
    // cancelled.
    EXPECT_EQ(WaehrungBearbeiten(nullptr, 2), 0);
    EXPECT_EQ(geaenderteKurse(), 0);
}

TEST_F(CurrencyAndSalutationDialogs, TheDateOfTheLastRateUpdateIsShownWhenThereWasOne)
{
    // Gives the dialog a time of the last update. The label shows the day only, without the time
    // of day.
    letzteWechselkursAktualisierung() = [] { return QDateTime(QDate(2024, 4, 22), QTime(9, 30)); };
    // A stored format other than 0 (the demo's euro holds 3) reads as behind the amount.
    sql("update SUP_CURRENCIES set CURRENCY_FORMAT = 3 where ID = 1");
    imFenster<TFO_WaehrungNeuBearbeiten01>([&](TFO_WaehrungNeuBearbeiten01 *w) {
        EXPECT_EQ(w->cxDBComboBoxWaehrungsFormat->currentText(), QStringLiteral("Währung hinter dem Betrag"));
        EXPECT_TRUE(w->LabelErmitteltAm->isVisibleTo(w));
        EXPECT_EQ(w->LabelErmitteltAm->text(), QStringLiteral("ermittelt am 22.04.2024"));
    });
    // The step only looks and neither saves nor cancels, yet the call ends with the result of a
    // cancel.
    EXPECT_EQ(WaehrungBearbeiten(nullptr, 1), -2);
    // Format 0 stays before the amount.
    sql("update SUP_CURRENCIES set CURRENCY_FORMAT = 0 where ID = 1");
    imFenster<TFO_WaehrungNeuBearbeiten01>([&](TFO_WaehrungNeuBearbeiten01 *w) {
        EXPECT_EQ(w->cxDBComboBoxWaehrungsFormat->currentText(), QStringLiteral("Währung vor dem Betrag"));
        // The row is checked besides the shown text, so opening the dialog must not turn the
        // stored 0 into another format.
        EXPECT_EQ(w->module().row().field(QStringLiteral("CURRENCY_FORMAT")).asInteger(), 0);
    });
    EXPECT_EQ(WaehrungBearbeiten(nullptr, 1), -2);
}

TEST_F(CurrencyAndSalutationDialogs, PlaceholdersGoWhereTheCaretIsAndOnlyIntoPersonalSalutations)
{
    // For a contact: no personal salutation, no placeholders.
    imFenster<TFO_BriefanredenNeuBearbeiten01>([&](TFO_BriefanredenNeuBearbeiten01 *w) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Briefanreden"));
        EXPECT_FALSE(w->cxDBCheckBoxPersoenlich->isEnabled());
        EXPECT_FALSE(w->cxDBCheckBoxPersoenlich->isChecked());
        EXPECT_FALSE(w->ButtonNachname->isEnabled());
        EXPECT_FALSE(w->ButtonVorname->isEnabled());
    });
    // The true marks a salutation for a contact. It alone makes the difference to the window
    // below, where false leaves the personal switch usable.
    EXPECT_EQ(BriefanredeNeuAnlegen(nullptr, true, QString()), -2);

    imFenster<TFO_BriefanredenNeuBearbeiten01>([&](TFO_BriefanredenNeuBearbeiten01 *w) {
        EXPECT_TRUE(w->cxDBCheckBoxPersoenlich->isEnabled());
        // Switching on keeps what the label holds.
        tippen(w->cxDBTextEditName, QStringLiteral("Hallo {Vorname}"));
        w->cxDBCheckBoxPersoenlich->click();
        EXPECT_EQ(w->cxDBTextEditName->text(), QStringLiteral("Hallo {Vorname}"));
        ASSERT_TRUE(w->ButtonNachname->isEnabled());
        // Replaces the placeholder text of the check above, so the two button clicks start from a
        // label without placeholders and with the caret at its end.
        tippen(w->cxDBTextEditName, QStringLiteral("Hallo Herr "));
        w->ButtonNachname->click();
        EXPECT_EQ(w->cxDBTextEditName->text(), QStringLiteral("Hallo Herr {Nachname}"));
        EXPECT_EQ(w->cxDBTextEditName->cursorPosition(), w->cxDBTextEditName->text().size());
        w->cxDBTextEditName->setCursorPosition(0);
        w->ButtonVorname->click();
        EXPECT_EQ(w->cxDBTextEditName->text(), QStringLiteral("{Vorname}Hallo Herr {Nachname}"));
        // "{Vorname}" has nine characters, so after going in at 0 the caret stands at 9, right
        // behind it. A second placeholder would follow the first and not split it.
        EXPECT_EQ(w->cxDBTextEditName->cursorPosition(), 9);
        // Button 2 switches the label to the second language slot, LABEL_L02, and button 1 back to
        // German. The English text is then read from the row, because the edit shows the German
        // one again.
        w->SprachauswahlToolBar->Button(2)->click();
        tippen(w->cxDBTextEditName, QStringLiteral("Hello Mr "));
        w->ButtonVorname->click();
        w->SprachauswahlToolBar->Button(1)->click();
        EXPECT_EQ(w->module().row().field(QStringLiteral("LABEL_L02")).asString(), QStringLiteral("Hello Mr {Vorname}"));
        // Written straight into the row and not typed, so the clearing below is also tested on a
        // slot the window has not shown.
        w->module().row().field(QStringLiteral("LABEL_L10")).setString(QStringLiteral("Hi {Vorname}"));
        // Off again: the placeholders leave every slot, the tenth too.
        w->cxDBCheckBoxPersoenlich->click();
        EXPECT_FALSE(w->ButtonNachname->isEnabled());
        // Both placeholders are gone, the one at the start and the one at the end. The blank
        // before the second stays, as only the placeholder itself is cut out.
        EXPECT_EQ(w->cxDBTextEditName->text(), QStringLiteral("Hallo Herr "));
        EXPECT_EQ(w->module().row().field(QStringLiteral("LABEL_L02")).asString(), QStringLiteral("Hello Mr "));
        EXPECT_EQ(w->module().row().field(QStringLiteral("LABEL_L10")).asString(), QStringLiteral("Hi "));
        // Saved off with a placeholder typed in English: stored without it.
        w->SprachauswahlToolBar->Button(2)->click();
        // The switch is already off, so no click can clear this text. Only the save is left to do
        // it, and "Hello {Vorname}" is stored as "Hello " with its blank.
        tippen(w->cxDBTextEditName, QStringLiteral("Hello {Vorname}"));
        w->SprachauswahlToolBar->Button(1)->click();
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible());
    });
    const int id = BriefanredeNeuAnlegen(nullptr, false, QString());
    // The schema's rows end at 4, so a new row lies above. The assertion also stops the test on
    // -2, before the number goes into a query.
    ASSERT_GT(id, 4);
    EXPECT_EQ(fest(QStringLiteral("select LABEL_L02 from SUP_SALUTATORY_ADDRESSES where ID = %1").arg(id)).toString(), QStringLiteral("Hello "));
    EXPECT_EQ(fest(QStringLiteral("select IS_PERSONAL from SUP_SALUTATORY_ADDRESSES where ID = %1").arg(id)).toInt(), 0);
}

TEST_F(CurrencyAndSalutationDialogs, TheSchemasFourSalutationsAreThereAndTheDefaultMovesOnlyWhenAsked)
{
    // The inner select sorts by ID, so the joined labels come in a fixed order and can be compared
    // as one string.
    EXPECT_EQ(fest(QStringLiteral("select list(LABEL_L01, '|') from (select LABEL_L01 from SUP_SALUTATORY_ADDRESSES order by ID)")).toString(),
              QStringLiteral("Sehr geehrter Herr|Sehr geehrte Frau|Sehr geehrte Familie|Sehr geehrte Damen und Herren"));
    // Flags are stored as -1 for on and 0 for off.
    EXPECT_EQ(fest(QStringLiteral("select ID from SUP_SALUTATORY_ADDRESSES where DEFAULT_SALUT_ADDRESS = -1")).toInt(), 4);
    const QString frage =
        QStringLiteral("Es gibt bereits eine andere Standardbriefanrede.\r\n\r\nMöchten Sie diese Briefanrede wirklich als neuen Standard setzen?");
    bool offen = false;
    imFenster<TFO_BriefanredenNeuBearbeiten01>([&](TFO_BriefanredenNeuBearbeiten01 *w) {
        tippen(w->cxDBTextEditName, QStringLiteral("sehr geehrte frau"));
        w->speichernAction()->trigger();
        // Differs from the schema's second salutation only in case, so the save must leave the
        // window open. The result is noted here and checked after the call.
        offen = w->isVisible();
        tippen(w->cxDBTextEditName, QStringLiteral("Guten Tag"));
        // The answer is queued before the click because the click raises the question and waits
        // for its reply.
        dialoge->queue(ferolt::ui::ButtonYes);
        w->cxDBCheckBoxStandard->click();
        EXPECT_EQ(dialoge->requests().last().text, frage);
        w->speichernAction()->trigger();
    });
    EXPECT_EQ(BriefanredeNeuAnlegen(nullptr, false, QString()), 5);
    EXPECT_TRUE(offen) << "another row's label up to case";
    // A list of just 5 proves both halves of the move: the new row has the flag and row 4 has lost
    // it.
    EXPECT_EQ(fest(QStringLiteral("select list(ID) from SUP_SALUTATORY_ADDRESSES where DEFAULT_SALUT_ADDRESS = -1")).toString(),
              QStringLiteral("5"));
}

// By keys: after the label Tab reaches the personal switch below it, not the default switch.
TEST_F(CurrencyAndSalutationDialogs, TabFromTheLabelReachesThePersonalSwitchBelowIt)
{
    imFenster<TFO_BriefanredenNeuBearbeiten01>([&](TFO_BriefanredenNeuBearbeiten01 *w) {
        // All keys go to whichever widget has the focus, so the test also fails if the window does
        // not start in the label.
        ASSERT_EQ(w->focusWidget(), w->cxDBTextEditName);
        QTest::keyClicks(w->focusWidget(), QStringLiteral("Hallo "));
        QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(w->focusWidget(), w->cxDBCheckBoxPersoenlich);
        QTest::keyClick(w->focusWidget(), Qt::Key_Space);
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible());
    });
    const int id = BriefanredeNeuAnlegen(nullptr, false, QString());
    ASSERT_GT(id, 4);
    // On and off as stored: Space set the personal switch to -1 and left the default at 0. Had Tab
    // stopped at the default switch, the two would be exchanged.
    EXPECT_EQ(fest(QStringLiteral("select IS_PERSONAL || '|' || DEFAULT_SALUT_ADDRESS from SUP_SALUTATORY_ADDRESSES where ID = %1").arg(id)).toString(),
              QStringLiteral("-1|0"));
    EXPECT_EQ(fest(QStringLiteral("select list(ID) from SUP_SALUTATORY_ADDRESSES where DEFAULT_SALUT_ADDRESS = -1")).toString(), QStringLiteral("4"));
}

// A salutation takes what its column holds, 255 characters, typed whole and stored whole.
TEST_F(CurrencyAndSalutationDialogs, ALongSalutationIsTypedAndStoredWhole)
{
    // The phrase has 39 characters; seven times makes 273, cut to 250. With the ten letters added,
    // 260 are typed and the field stops at 255, so exactly "abcde" of the ten gets in.
    const QString lang = QStringLiteral("Sehr geehrte Mitglieder des Vorstands, ").repeated(7).left(250);
    imFenster<TFO_BriefanredenNeuBearbeiten01>([&](TFO_BriefanredenNeuBearbeiten01 *w) {
        tippen(w->cxDBTextEditName, lang + QStringLiteral("abcdefghij"));
        EXPECT_EQ(w->cxDBTextEditName->text().size(), 255);
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible());
    });
    const int id = BriefanredeNeuAnlegen(nullptr, false, QString());
    ASSERT_GT(id, 4);
    EXPECT_EQ(fest(QStringLiteral("select LABEL_L01 from SUP_SALUTATORY_ADDRESSES where ID = %1").arg(id)).toString(),
              lang + QStringLiteral("abcde"));
}

} // namespace
