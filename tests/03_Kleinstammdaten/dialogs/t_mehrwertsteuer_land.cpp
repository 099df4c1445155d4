/*
 * Drives the dialogs for VAT sets and countries through real widgets and checks what they leave in
 * a demo database. A test first queues a handler with imFenster, then calls the entry function,
 * which opens the window and runs the handler while the call is still in progress. The handler
 * types, saves or cancels, and the test then compares the function's result with the rows stored.
 * Sets of one country form a chain by year: a new set ends the older one the year before, and a
 * deleted or cancelled one gives that span back. Handlers and questions must therefore be queued
 * before the action that needs them.
 */
#include "DemoDialogFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "03_Kleinstammdaten/dialogs/uFO_LandNeuBearbeiten01.h"
#include "03_Kleinstammdaten/dialogs/uFO_MehrwertSteuerSatzNeuBearbeiten01.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_MehrwertSteuerSaetze.h"
#include "documents/model/uUN_VorgangsGesamtWerte.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SprachauswahlToolBar.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

using namespace ferolt::lookupdialogs;
using MwStFenster = TFO_MehrwertSteuerSatzNeuBearbeiten01;
using LandFenster = TFO_LandNeuBearbeiten01;

namespace {

// Helpers shared by the tests below. They type the way a user does and read the chain back by
// country ID and first year. In the demo data the tests rely on, Germany is country 1 with set 1
// from 2007, and Austria is country 2 with a set from 2016.
class VatAndCountryDialogs : public DemoDialogTest
{
protected:
    // Fills the rate fields from slot 0 on, one per list entry. A shorter list leaves the later
    // slots untouched, and a list longer than the dialog's field array would index past it. Rates
    // are text as a user enters them, with a decimal comma.
    void saetzeTippen(MwStFenster *w, const QStringList &saetze)
    {
        for (int k = 0; k < saetze.size(); ++k)
            tippen(w->cxDBTextEditMwSt[k], saetze.at(k));
    }
    // The year field already holds a value, so its text is selected first and the digits replace
    // it instead of joining it. The closing Tab moves the focus on, which makes the spin box
    // finish its input before rates are typed or the set is saved.
    void jahr(MwStFenster *w, int jahr)
    {
        w->cxDBSpinEditJahr->setFocus();
        w->cxDBSpinEditJahr->selectAll();
        QTest::keyClicks(w->cxDBSpinEditJahr, QString::number(jahr));
        QTest::keyClick(w->cxDBSpinEditJahr, Qt::Key_Tab);
    }
    // A new set of the country through the dialog, from the year with the rates; the entry's result.
    int neuerSatz(const QString &code, int ab, const QStringList &saetze, db::FbTransaction *t = nullptr)
    {
        // The handler captures the parameters by reference. That holds because the entry function
        // below runs it before this method returns. A save that is refused keeps the window
        // visible, and the balloon's text then explains the failure in the test output.
        imFenster<MwStFenster>([&](MwStFenster *w) {
            jahr(w, ab);
            saetzeTippen(w, saetze);
            w->speichernAction()->trigger();
            EXPECT_FALSE(w->isVisible()) << w->balloon().text().toStdString();
        });
        // With no transaction given, the saved set can be read by wert afterwards; with one given,
        // it stays pending there until the caller ends it.
        return MehrwertSteuerSatzNeuAnlegen(t, code);
    }
    // Returns 0 when there is no such set, since an empty value converts to 0. Tests use that 0 as
    // proof that a set was deleted or taken back.
    int idVon(int land, int ab)
    {
        return wert(QStringLiteral("select ID from SUP_VATCODES where COUNTRYID = '%1' and YEAR_FROM = %2").arg(land).arg(ab)).toInt();
    }
    // Last year of the set that starts in the given year. The newest set of a chain runs to 2100;
    // adding one from 2027 makes the set of 2007 end in 2026. A missing set yields 0 here too.
    int bis(int land, int ab)
    {
        return wert(QStringLiteral("select YEAR_UNTIL from SUP_VATCODES where COUNTRYID = '%1' and YEAR_FROM = %2").arg(land).arg(ab)).toInt();
    }
    // Finds a set's row by its ID, so that tests don't depend on the grid's sort order. It returns
    // -1 if the set isn't shown. Look the row up again after the grid has changed, because indexes
    // shift.
    static int zeileVon(grid::GridView *v, int id)
    {
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() == id)
                return r;
        return -1;
    }
};

// Runs the new-set dialog inside a transaction the test owns. The dialog may undo its own work but
// must neither commit nor roll back what the caller did before, so nothing here may become visible
// outside until the final rollback discards it.
TEST_F(VatAndCountryDialogs, ANewSetInACallersTransactionTakesTheFirstFilledSlotAndItsYearDecidesTheResult)
{
    db::FbTransaction aufrufer(&verbindung());
    aufrufer.start();
    // A marker row written before the dialog opens. It is counted after a save and again after a
    // cancel to show that the caller's earlier work survives both.
    sql(QStringLiteral("insert into SUP_TITLES (ID, LABEL_L01) values (77, 'Mag.')"), &aufrufer);
    bool savepointDa = false;
    imFenster<MwStFenster>([&](MwStFenster *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Mehrwertsteuersätze"));
        EXPECT_FALSE(w->cxDBImageComboBoxLand->isVisibleTo(w)) << "the caller named the country";
        EXPECT_EQ(w->cxDBSpinEditJahr->value(), 2026);
        // The dialog works under its savepoint (nothing posted yet, so going back to it undoes nothing).
        try {
            // Rolling back to a savepoint that doesn't exist is an error, so reaching the next
            // statement proves that the dialog has set it. This has to come before the rates are
            // typed.
            verbindung().executeImmediate(QStringLiteral("ROLLBACK TO SAVEPOINT MehrwertSteuerSatzNeu"), &aufrufer);
            savepointDa = true;
        } catch (const std::exception &) {
        }
        saetzeTippen(w, {QStringLiteral("19"), QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("0")});
        // The default follows the first slot with a rate above zero. With 19, 7, 0, 0 that is slot
        // 1, though nobody touched the combo box.
        EXPECT_EQ(w->cxDBImageComboBoxStandard->currentText(), QStringLiteral("MwSt-Satz 1 (19,0 %)"));
        // The index in this list equals the code that is stored: entry 0 stands for code 0 and
        // entry 2 for rate 2, so four rates make five entries.
        EXPECT_EQ(w->cxDBImageComboBoxStandard->count(), 5);
        EXPECT_EQ(w->cxDBImageComboBoxStandard->itemText(2), QStringLiteral("MwSt-Satz 2 (7,0 %)"));
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible()) << w->balloon().text().toStdString();
    });
    // The year was left at the offered 2026, which gives 1. The same function returns -1 further
    // down for a set from 2027.
    EXPECT_EQ(MehrwertSteuerSatzNeuAnlegen(&aufrufer, QStringLiteral("DE")), 1);
    EXPECT_TRUE(savepointDa);
    EXPECT_THROW(verbindung().executeImmediate(QStringLiteral("RELEASE SAVEPOINT MehrwertSteuerSatzNeu"), &aufrufer), std::exception)
        << "released after the save";
    {
        // These reads must use the caller's transaction, since the new set exists only there. The
        // block ends both queries before the next dialog works in that transaction.
        db::FbQuery q(&verbindung(), &aufrufer);
        q.sql() << QStringLiteral("select STANDARD_VATCODE, VAT1_PERCENT, VAT2_PERCENT, IS_SYSTEM, YEAR_UNTIL, COUNTRYID, "
                                  "(select count(*) from SUP_TITLES where ID = 77) from SUP_VATCODES where YEAR_FROM = 2026");
        q.open();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.fieldByIndex(0).asInteger(), 1);
        EXPECT_DOUBLE_EQ(q.fieldByIndex(1).asDouble(), 19.0);
        EXPECT_DOUBLE_EQ(q.fieldByIndex(2).asDouble(), 7.0);
        EXPECT_EQ(q.fieldByIndex(3).asInteger(), 0);
        // No later German set exists, so the new one gets the open end 2100.
        EXPECT_EQ(q.fieldByIndex(4).asInteger(), 2100);
        EXPECT_EQ(q.fieldByIndex(5).asString(), QStringLiteral("1"));
        // The marker row is still there after the save.
        EXPECT_EQ(q.fieldByIndex(6).asInteger(), 1);
        // The chain ran in the caller's transaction: the demo's set of 2007 now ends in 2025.
        db::FbQuery alt(&verbindung(), &aufrufer);
        alt.sql() << QStringLiteral("select YEAR_UNTIL from SUP_VATCODES where ID = 1");
        alt.open();
        EXPECT_EQ(alt.fieldByIndex(0).asInteger(), 2025);
    }
    // wert reads outside the caller's transaction. A count of 1 here would mean that the dialog
    // had committed on its own.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_VATCODES where YEAR_FROM = 2026")).toInt(), 0) << "not committed";

    // Another year gives -1; a cancel -2 and the caller's rows stay.
    EXPECT_EQ(neuerSatz(QStringLiteral("AT"), 2027, {QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("13"), QStringLiteral("0")},
                        &aufrufer),
              -1);
    // One rate is enough to make the dialog count as changed, so the cancel leads to the question
    // that is answered below.
    imFenster<MwStFenster>([&](MwStFenster *w) {
        saetzeTippen(w, {QStringLiteral("5")});
        w->abbrechenAction()->trigger();
    });
    // The question comes up while the entry function is running, so its answer has to be waiting
    // before the call.
    dialoge().queue(ferolt::ui::ButtonNo); // do not save the changes
    EXPECT_EQ(MehrwertSteuerSatzNeuAnlegen(&aufrufer, QStringLiteral("AT")), -2);
    db::FbQuery q(&verbindung(), &aufrufer);
    q.sql() << QStringLiteral("select (select count(*) from SUP_TITLES where ID = 77), (select count(*) from SUP_VATCODES where IS_SYSTEM = 0) "
                              "from RDB$DATABASE");
    q.open();
    EXPECT_EQ(q.fieldByIndex(0).asInteger(), 1);
    // The two user sets are Germany's of 2026 and Austria's of 2027. The cancelled Austrian one
    // must not add a third.
    EXPECT_EQ(q.fieldByIndex(1).asInteger(), 2);
    q.close();
    aufrufer.rollback();
}

// Follows a new set from the dialog through the configuration's lookup into the invoice totals, to
// show that the document's date picks the rates on both sides of a year change.
TEST_F(VatAndCountryDialogs, ASetFromNextYearEndsTheOlderOneAndDocumentsOfEachYearGetTheirRates)
{
    EXPECT_EQ(neuerSatz(QStringLiteral("DE"), 2027, {QStringLiteral("20,00"), QStringLiteral("8,00"), QStringLiteral("0"), QStringLiteral("0")}), -1);
    EXPECT_EQ(bis(1, 2007), 2026);
    EXPECT_EQ(bis(1, 2027), 2100);
    // The lookup is asked right after the dialog has closed, without a reload by the test, so it
    // has to know the new set already. 2026 falls into the set 2007 to 2026 and 2027 into the new
    // one.
    const auto *saetze = Global()->glKonfiguration->MehrwertSteuerSaetze();
    const auto s2026 = saetze->MehrWertSteuerSaetzeFuerJahrUndLaenderCode(nullptr, 2026, QStringLiteral("DE"));
    const auto s2027 = saetze->MehrWertSteuerSaetzeFuerJahrUndLaenderCode(nullptr, 2027, QStringLiteral("DE"));
    EXPECT_DOUBLE_EQ(s2026.MwStSatz1, 19.0);
    EXPECT_DOUBLE_EQ(s2026.MwStSatz2, 7.0);
    EXPECT_DOUBLE_EQ(s2027.MwStSatz1, 20.0);
    EXPECT_DOUBLE_EQ(s2027.MwStSatz2, 8.0);

    // A net invoice with one position of net 100,00, first with code 1, then with code 2.
    sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, CONTACTID, PRICEKIND, CURRENCY, EXCHANGERATE) values (900, 'RE-T1', 1, 1, 1, 1)"));
    // The stored gross prices stay at 119 for all four cases, while the expected totals are 119,
    // 120, 107 and 108. The totals must therefore come from the net price and the rate of the
    // date, not from the stored gross.
    sql(QStringLiteral("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSID, POSNO, POSTYPE, AMOUNT, INPUTAMOUNT, VATCODE, "
                       "PRICENET_LC, PRICENET_FC, PRICENET_REDUCED_LC, PRICENET_REDUCED_FC, TOTALNET_REDUCED_LC, TOTALNET_REDUCED_FC, "
                       "PRICEGROSS_LC, PRICEGROSS_FC, PRICEGROSS_REDUCED_LC, PRICEGROSS_REDUCED_FC, CANCELLED) "
                       "values (9000, 900, 1, '1', 0, 1, 1, 1, 100, 100, 100, 100, 100, 100, 119, 119, 119, 119, 0)"));
    // Each rate code is tried on the last day of 2026 and the first of 2027. For code 2 and net
    // 100 that means 7 tax and 107 gross, then 8 and 108.
    const struct
    {
        int code;
        QDate datum;
        double steuer, brutto;
    } faelle[] = {{1, QDate(2026, 12, 31), 19.0, 119.0}, {1, QDate(2027, 1, 1), 20.0, 120.0},
                  {2, QDate(2026, 12, 31), 7.0, 107.0}, {2, QDate(2027, 1, 1), 8.0, 108.0}};
    for (const auto &f : faelle) {
        sql(QStringLiteral("update MOV_INVOICES_POSITIONS set VATCODE = %1 where ID = 9000").arg(f.code));
        ferolt::documents::TGesamtWerte g;
        ferolt::documents::ErmittleRechnungsGesamtWerte(nullptr, 900, paNetto, QDateTime(f.datum, QTime(12, 0)), g);
        // Tax is summed separately for each rate slot, so the field to compare depends on the
        // position's code.
        const double steuer = f.code == 1 ? g.MehrwertSteuerBetragMehrwertSteuerSatz1Eigen : g.MehrwertSteuerBetragMehrwertSteuerSatz2Eigen;
        EXPECT_DOUBLE_EQ(steuer, f.steuer) << f.code << " " << f.datum.toString(Qt::ISODate).toStdString();
        // The gross the invoice totals (after discounts) follows the rate of its date.
        EXPECT_DOUBLE_EQ(g.GesamtBetragReduziertBruttoEigen, f.brutto) << f.code << " " << f.datum.toString(Qt::ISODate).toStdString();
    }
}

// Builds the chain 2007 to 2019, 2020 to 2022 and 2023 to 2100, then deletes its last set in the
// country dialog. The set before it has to take over the open end, while the oldest stays as it
// was.
TEST_F(VatAndCountryDialogs, ThreeSetsOfACountryChainAndTheCountrysGridKeepsTheChainOnADelete)
{
    const QStringList saetze{QStringLiteral("16"), QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("0")};
    EXPECT_EQ(neuerSatz(QStringLiteral("DE"), 2020, saetze), -1);
    EXPECT_EQ(neuerSatz(QStringLiteral("DE"), 2023, saetze), -1);
    EXPECT_EQ(bis(1, 2007), 2019);
    EXPECT_EQ(bis(1, 2020), 2022);
    EXPECT_EQ(bis(1, 2023), 2100);

    // A second set of 2023 is refused on the year, with the year's hint.
    QString ballon;
    // The refused save leaves the window open and puts the focus on the year. The balloon's text
    // is copied inside the handler, as the window isn't used once the call has returned.
    imFenster<MwStFenster>([&](MwStFenster *w) {
        jahr(w, 2023);
        saetzeTippen(w, saetze);
        w->speichernAction()->trigger();
        EXPECT_TRUE(w->isVisible());
        ballon = w->balloon().text();
        EXPECT_EQ(w->focusWidget(), w->cxDBSpinEditJahr);
    });
    // A window that ends without a successful save gives -2, the same result as a cancel.
    EXPECT_EQ(MehrwertSteuerSatzNeuAnlegen(nullptr, QStringLiteral("DE")), -2);
    EXPECT_EQ(ballon, QStringLiteral("Geben Sie hier das Jahr ein, ab dem die Mehrwertsteuersätze gültig sind.\n\n"
                                     "Für ein Jahr kann es immer nur einen Eintrag geben."));

    // The ID is read before the country dialog opens, because the handler needs it to find the row
    // of 2023.
    const int s2023 = idVon(1, 2023);
    imFenster<LandFenster>([&](LandFenster *w) {
        grid::GridView *v = w->cxGridMwStDBTableView1;
        // An ASSERT inside a handler leaves only the handler. The entry function below it still
        // goes on and returns its result.
        ASSERT_EQ(v->rowCount(), 3);
        EXPECT_EQ(v->columnByFieldName(QStringLiteral("YEAR_FROM"))->caption(), QStringLiteral("Ab"));
        // The end year is worked out from the chain and isn't shown to the user, who sees just the
        // first year under "Ab".
        EXPECT_FALSE(v->columnByFieldName(QStringLiteral("YEAR_UNTIL"))->visible());
        EXPECT_EQ(v->displayText(zeileVon(v, 1), v->columnByFieldName(QStringLiteral("VAT1_PERCENT"))), QStringLiteral("19,0 %"));
        v->setFocusedRowIndex(zeileVon(v, s2023));
        ASSERT_TRUE(w->ActionMwStLoeschen->isEnabled());
        // Answers the question that the delete action asks before it removes the set.
        dialoge().queue(ferolt::ui::ButtonYes);
        w->ActionMwStLoeschen->trigger();
        // The grid has dropped the row already, before the country itself is saved.
        EXPECT_EQ(v->rowCount(), 2);
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible()) << w->balloon().text().toStdString();
    });
    EXPECT_EQ(LandBearbeiten(nullptr, 1), 1);
    EXPECT_EQ(idVon(1, 2023), 0);
    EXPECT_EQ(bis(1, 2007), 2019);
    // The set of 2020 ended in 2022 because of the one of 2023. With that gone it runs to 2100
    // again.
    EXPECT_EQ(bis(1, 2020), 2100);
}

// The grid reads the sets again after every saved set, also one of another year (result -1);
// the set is made in the country dialog's transaction, so the country's cancel takes it back.
TEST_F(VatAndCountryDialogs, TheCountrysGridShowsEverySavedSetAndItsCancelTakesThemBack)
{
    // Both start at -1, which is no row count, so a handler that never ran can't pass for an empty
    // grid.
    int vorher = -1, nachher = -1;
    imFenster<LandFenster>([&](LandFenster *w) {
        grid::GridView *v = w->cxGridMwStDBTableView1;
        vorher = v->rowCount();
        // The inner handler is queued from within the outer one, before the action that opens the
        // second dialog on top of the country's.
        imFenster<MwStFenster>([&](MwStFenster *s) {
            EXPECT_FALSE(s->cxDBImageComboBoxLand->isVisibleTo(s)) << "the country's code names it";
            jahr(s, 2027);
            saetzeTippen(s, {QStringLiteral("20"), QStringLiteral("8"), QStringLiteral("0"), QStringLiteral("0")});
            s->speichernAction()->trigger();
        });
        // The trigger returns after the inner dialog has closed, so the row count taken next
        // already includes the new set.
        w->ActionMwStNeu->trigger();
        nachher = v->rowCount();
        dialoge().queue(ferolt::ui::ButtonNo); // do not save
        w->abbrechenAction()->trigger();
    });
    EXPECT_EQ(LandBearbeiten(nullptr, 1), -2);
    EXPECT_EQ(vorher, 1);
    EXPECT_EQ(nachher, 2);
    EXPECT_EQ(idVon(1, 2027), 0);
    // The undo covers the neighbour as well: the set of 2007, which the new one had ended in 2026,
    // is open to 2100 again.
    EXPECT_EQ(bis(1, 2007), 2100);
}

// An empty country code makes the dialog show its country list. Saving without a choice is refused
// with the focus on that list, and after a choice the chain of the chosen country is updated.
TEST_F(VatAndCountryDialogs, WithoutACodeTheUserChoosesTheCountryAndItsChainIsRebuilt)
{
    QStringList eintraege;
    imFenster<MwStFenster>([&](MwStFenster *w) {
        ASSERT_TRUE(w->cxDBImageComboBoxLand->isVisibleTo(w));
        ASSERT_TRUE(w->LabelLand->isVisibleTo(w));
        for (int i = 0; i < w->cxDBImageComboBoxLand->count(); ++i)
            eintraege << w->cxDBImageComboBoxLand->itemText(i);
        saetzeTippen(w, {QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("13"), QStringLiteral("0")});
        w->speichernAction()->trigger();
        EXPECT_TRUE(w->isVisible()) << "no country chosen";
        EXPECT_EQ(w->focusWidget(), w->cxDBImageComboBoxLand);
        const int at = w->cxDBImageComboBoxLand->findText(QStringLiteral("Österreich"));
        ASSERT_GE(at, 0);
        w->cxDBImageComboBoxLand->setCurrentIndex(at);
        // Qt sends activated for a user's choice, not for setCurrentIndex. The test has to emit it
        // so that the dialog sees the same signals as after a click.
        emit w->cxDBImageComboBoxLand->activated(at);
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible()) << w->balloon().text().toStdString();
    });
    EXPECT_EQ(MehrwertSteuerSatzNeuAnlegen(nullptr, QString()), 1);
    ASSERT_EQ(eintraege.size(), 31);
    EXPECT_EQ(eintraege.at(0), QStringLiteral("(Land auswählen)"));
    // The list offers more than countries: a prompt at the top and an entry for creating a new
    // country.
    EXPECT_TRUE(eintraege.contains(QStringLiteral("<neues Land anlegen...>")));
    EXPECT_TRUE(eintraege.contains(QStringLiteral("Deutschland")));
    EXPECT_EQ(wert(QStringLiteral("select COUNTRYID from SUP_VATCODES where YEAR_FROM = 2026")).toString(), QStringLiteral("2"));
    // Austria's set began in 2016, so the new one of 2026 ends it in 2025.
    EXPECT_EQ(bis(2, 2016), 2025) << "Austria's chain follows the new set";
    EXPECT_EQ(bis(2, 2026), 2100);
}

// The first country of the list (Deutschland, ID 1) chosen by typing its name is a country like any other.
TEST_F(VatAndCountryDialogs, WithoutACodeTheFirstCountryChosenByKeysIsTaken)
{
    imFenster<MwStFenster>([&](MwStFenster *w) {
        saetzeTippen(w, {QStringLiteral("19"), QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("0")});
        // Here the keys alone must make the choice count, since the test emits no activated
        // signal. The prompt shares the list with the countries, so the first real country must
        // not be mistaken for "nothing chosen".
        w->cxDBImageComboBoxLand->setFocus();
        QTest::keyClicks(w->cxDBImageComboBoxLand, QStringLiteral("Deutschland"));
        EXPECT_EQ(w->cxDBImageComboBoxLand->currentText(), QStringLiteral("Deutschland"));
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible()) << w->balloon().text().toStdString();
    });
    EXPECT_EQ(MehrwertSteuerSatzNeuAnlegen(nullptr, QString()), 1);
    EXPECT_EQ(wert(QStringLiteral("select COUNTRYID from SUP_VATCODES where YEAR_FROM = 2026")).toString(), QStringLiteral("1"));
    EXPECT_EQ(bis(1, 2007), 2025) << "Germany's chain follows the new set";
}

// A system set can be edited in its rates but not in its year, and it can't be deleted. In a mixed
// selection the delete removes the user's set and reports the one it had to leave.
TEST_F(VatAndCountryDialogs, TheSystemSetsKeepTheirYearAndStayWhenDeletedWithOthers)
{
    imFenster<MwStFenster>([&](MwStFenster *w) {
        EXPECT_FALSE(w->cxDBSpinEditJahr->isEnabled());
        EXPECT_TRUE(w->cxDBTextEditMwSt[0]->isEnabled());
        EXPECT_FALSE(w->cxDBImageComboBoxLand->isVisibleTo(w));
        // Slot 0 chosen, then a rate changed: the first filled slot is the default again.
        w->cxDBImageComboBoxStandard->setCurrentIndex(0);
        emit w->cxDBImageComboBoxStandard->activated(0);
        // Read from the dialog's data row rather than the widget, to show that the choice has
        // reached the value that will be saved.
        EXPECT_EQ(w->module().row().field(QStringLiteral("STANDARD_VATCODE")).asInteger(), 0);
        // The change is made in the second field, yet the default becomes code 1, because the
        // first slot still holds 19. The text 7,5 is stored as 7.5.
        tippen(w->cxDBTextEditMwSt[1], QStringLiteral("7,5"));
        EXPECT_EQ(w->module().row().field(QStringLiteral("STANDARD_VATCODE")).asInteger(), 1);
        EXPECT_EQ(w->cxDBImageComboBoxStandard->currentText(), QStringLiteral("MwSt-Satz 1 (19,0 %)"));
        w->speichernAction()->trigger();
    });
    EXPECT_EQ(MehrwertSteuerSatzBearbeiten(nullptr, 1), 1);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select VAT2_PERCENT from SUP_VATCODES where ID = 1")).toDouble(), 7.5);
    EXPECT_EQ(wert(QStringLiteral("select YEAR_FROM from SUP_VATCODES where ID = 1")).toInt(), 2007);

    const QStringList saetze{QStringLiteral("20"), QStringLiteral("8"), QStringLiteral("0"), QStringLiteral("0")};
    EXPECT_EQ(neuerSatz(QStringLiteral("DE"), 2027, saetze), -1);
    const int neu = idVon(1, 2027);
    imFenster<LandFenster>([&](LandFenster *w) {
        grid::GridView *v = w->cxGridMwStDBTableView1;
        v->setFocusedRowIndex(zeileVon(v, 1));
        // Deleting is disabled while the system set alone is in focus, but editing it stays
        // possible.
        EXPECT_FALSE(w->ActionMwStLoeschen->isEnabled());
        EXPECT_TRUE(w->ActionMwStBearbeiten->isEnabled());
        v->setFocusedRowIndex(zeileVon(v, neu));
        EXPECT_TRUE(w->ActionMwStLoeschen->isEnabled());
        // Adds the system set to the focused user set. With two rows selected there is no single
        // set to edit, so that action is disabled.
        v->selectRow(zeileVon(v, 1), true);
        EXPECT_EQ(v->selectedRowCount(), 2);
        EXPECT_FALSE(w->ActionMwStBearbeiten->isEnabled());
        dialoge().queue(ferolt::ui::ButtonYes);
        dialoge().clear();
        w->ActionMwStLoeschen->trigger();
        ASSERT_FALSE(dialoge().requests().isEmpty());
        // The first request is the one question asked for the whole selection, the last is the
        // message about the set that stayed. The requests recorded before were cleared for this
        // comparison.
        EXPECT_EQ(dialoge().requests().first().text, QStringLiteral("Möchten Sie die ausgewählten Mehrwertsteuer-Sätze wirklich löschen?"));
        EXPECT_EQ(dialoge().last().text, QStringLiteral("Es konnte ein Mehrwertsteuer-Satz nicht gelöscht werden."));
        EXPECT_EQ(v->rowCount(), 1);
        w->speichernAction()->trigger();
    });
    EXPECT_EQ(LandBearbeiten(nullptr, 1), 1);
    EXPECT_EQ(idVon(1, 2027), 0);
    // Only the set of 2027 went, so the system set of 2007 gets its open end back.
    EXPECT_EQ(bis(1, 2007), 2100);
}

// Tries the country dialog's refusals one after the other in a single window, correcting the input
// after each, and then checks that at most one country stays the default, also after a cancel.
TEST_F(VatAndCountryDialogs, ACountryNeedsItsNameAndCodesOnceAndOneDefault)
{
    QString ballon;
    int sprache = 0;
    int gefragt = 0;
    imFenster<LandFenster>([&](LandFenster *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Länder"));
        tippen(w->cxDBTextEditName, QStringLiteral("Malta"));
        tippen(w->cxDBTextEditISO2, QStringLiteral("MT"));
        // One edit field serves several languages. Switching rebinds it to the column of the
        // second language, so typing "Malta" again fills COUNTRY_L02 and leaves the first name
        // alone.
        w->SprachauswahlToolBar->SpracheAktivieren(2);
        EXPECT_EQ(w->binding().fieldOf(w->cxDBTextEditName), QStringLiteral("COUNTRY_L02"));
        tippen(w->cxDBTextEditName, QStringLiteral("Malta"));
        w->speichernAction()->trigger();
        EXPECT_TRUE(w->isVisible()) << "no three-letter code";
        ballon = w->balloon().text();
        // The refused save also switches the tool bar back to language 1. The names typed from
        // here on go to the first language again.
        sprache = w->SprachauswahlToolBar->AktiveSprache();
        // Names and two-letter codes of other countries, in other case and with blanks, are taken.
        tippen(w->cxDBTextEditISO3, QStringLiteral("MLT"));
        // Collides with "Deutschland" once case and the trailing blank are ignored. The two-letter
        // code "de" further down collides in the same way.
        tippen(w->cxDBTextEditName, QStringLiteral("deutschland "));
        w->speichernAction()->trigger();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->focusWidget(), w->cxDBTextEditName);
        tippen(w->cxDBTextEditName, QStringLiteral("Malta"));
        tippen(w->cxDBTextEditISO2, QStringLiteral("de"));
        w->speichernAction()->trigger();
        EXPECT_TRUE(w->isVisible());
        tippen(w->cxDBTextEditISO2, QStringLiteral("MT"));
        // Another country is the default: the question, Yes clears it in the dialog's transaction.
        dialoge().clear();
        dialoge().queue(ferolt::ui::ButtonYes);
        w->cxDBCheckBoxStandard->click();
        gefragt = int(dialoge().requests().size());
        // Guards last(), which needs at least one recorded request. The count itself is checked
        // after the dialog has closed.
        if (gefragt > 0)
            EXPECT_TRUE(dialoge().last().text.startsWith(QStringLiteral("Es gibt bereits ein anderes Standardland.")));
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible()) << w->balloon().text().toStdString();
    });
    // Stands below the handler but runs before it, since the window opens with the next call.
    // Without another default country the check box would have nothing to ask about.
    sql(QStringLiteral("update SUP_COUNTRIES set DEFAULT_COUNTRY = -1 where ID = 1"));
    const int malta = LandNeuAnlegen(nullptr);
    // The demo countries' IDs go up to 28, so a larger value is a new row. It also rules out the
    // zero and negative results for a refusal or a cancel.
    EXPECT_GT(malta, 28);
    EXPECT_EQ(ballon, QStringLiteral("Bitte geben Sie den ISO3166-3-Code des Landes in dieses Feld ein. \n\nJeden ISO3166-3-Code darf es nur einmal geben."));
    EXPECT_EQ(sprache, 1) << "the tool bar went back to German";
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(wert(QStringLiteral("select COUNTRY_L02 from SUP_COUNTRIES where ID = %1").arg(malta)).toString(), QStringLiteral("Malta"));
    EXPECT_EQ(wert(QStringLiteral("select ALPHA_3 from SUP_COUNTRIES where ID = %1").arg(malta)).toString(), QStringLiteral("MLT"));
    // list joins the IDs with commas, so a second default country would show up as something like
    // "1,29" and fail the comparison.
    EXPECT_EQ(wert(QStringLiteral("select list(ID) from SUP_COUNTRIES where DEFAULT_COUNTRY = -1")).toString(), QString::number(malta));

    // Yes and then "Abbrechen": the other default comes back.
    imFenster<LandFenster>([&](LandFenster *w) {
        // This time Austria is edited while Malta is the default. Yes clears Malta's flag in the
        // dialog's transaction alone.
        dialoge().queue(ferolt::ui::ButtonYes);
        w->cxDBCheckBoxStandard->click();
        // Read in a transaction of its own, where Malta still has its flag of -1 while the dialog
        // is open.
        EXPECT_EQ(wertInEigenerTransaktion(&verbindung(), QStringLiteral("select DEFAULT_COUNTRY from SUP_COUNTRIES where ID = %1").arg(malta)).toInt(), -1)
            << "not committed yet";
        dialoge().queue(ferolt::ui::ButtonNo);
        w->abbrechenAction()->trigger();
    });
    EXPECT_EQ(LandBearbeiten(nullptr, 2), -2);
    EXPECT_EQ(wert(QStringLiteral("select list(ID) from SUP_COUNTRIES where DEFAULT_COUNTRY = -1")).toString(), QString::number(malta));
}

// "Neu..." in a country not saved yet makes the set for that country: the countries' list did not
// know it yet and offered only the others.
TEST_F(VatAndCountryDialogs, ANewCountrysFirstSetIsMadeForItBeforeTheCountryIsSaved)
{
    int zeilen = -1;
    // Starts as true so that the test also fails if the inner handler never runs.
    bool listeGezeigt = true;
    imFenster<LandFenster>([&](LandFenster *w) {
        tippen(w->cxDBTextEditName, QStringLiteral("Malta"));
        tippen(w->cxDBTextEditISO2, QStringLiteral("MT"));
        tippen(w->cxDBTextEditISO3, QStringLiteral("MLT"));
        imFenster<MwStFenster>([&](MwStFenster *s) {
            listeGezeigt = s->cxDBImageComboBoxLand->isVisibleTo(s);
            // The year isn't typed, so the set starts in the offered 2026, which is the year
            // checked below.
            saetzeTippen(s, {QStringLiteral("18"), QStringLiteral("7"), QStringLiteral("5"), QStringLiteral("0")});
            s->speichernAction()->trigger();
            // If the save is refused, the inner window is cancelled here so that the country
            // dialog can go on and the checks below report the failure.
            if (s->isVisible())
                s->abbrechenAction()->trigger();
        });
        w->ActionMwStNeu->trigger();
        zeilen = w->cxGridMwStDBTableView1->rowCount();
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible()) << w->balloon().text().toStdString();
    });
    const int malta = LandNeuAnlegen(nullptr);
    ASSERT_GT(malta, 28);
    EXPECT_FALSE(listeGezeigt) << "the new country names the set";
    EXPECT_EQ(zeilen, 1);
    EXPECT_EQ(bis(malta, 2026), 2100);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_VATCODES where COUNTRYID = '%1'").arg(malta)).toInt(), 1);
}

// Cancelling the new country takes its set back with it.
TEST_F(VatAndCountryDialogs, ACancelledNewCountryLeavesNoSet)
{
    imFenster<LandFenster>([&](LandFenster *w) {
        tippen(w->cxDBTextEditName, QStringLiteral("Malta"));
        tippen(w->cxDBTextEditISO2, QStringLiteral("MT"));
        tippen(w->cxDBTextEditISO3, QStringLiteral("MLT"));
        imFenster<MwStFenster>([&](MwStFenster *s) {
            saetzeTippen(s, {QStringLiteral("18"), QStringLiteral("7"), QStringLiteral("5"), QStringLiteral("0")});
            s->speichernAction()->trigger();
            if (s->isVisible())
                s->abbrechenAction()->trigger();
        });
        w->ActionMwStNeu->trigger();
        dialoge().queue(ferolt::ui::ButtonNo); // do not save
        w->abbrechenAction()->trigger();
    });
    EXPECT_EQ(LandNeuAnlegen(nullptr), -2);
    // The cancelled country has no ID to search by, so the check looks for the year the set would
    // have had.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_VATCODES where YEAR_FROM = 2026")).toInt(), 0);
}

// A rate outside 0 to 100 percent (190 typed for 19,0) is refused on its own field; 0 and 100 pass.
TEST_F(VatAndCountryDialogs, ARateBelowZeroOrAboveAHundredPercentIsRefusedOnItsField)
{
    // falsch is the index of the slot whose rate is out of range: 190 in slot 0, -7 in slot 1,
    // 100,5 in slot 3. The other rates of each case are valid, so the focus has to single out the
    // wrong one.
    struct Fall { QStringList saetze; int falsch; };
    const QList<Fall> faelle{{{QStringLiteral("190"), QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("0")}, 0},
                             {{QStringLiteral("19"), QStringLiteral("-7"), QStringLiteral("0"), QStringLiteral("0")}, 1},
                             {{QStringLiteral("19"), QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("100,5")}, 3}};
    for (const Fall &f : faelle) {
        bool offen = false;
        // The pointers are taken while the window is open. Afterwards they are compared as
        // addresses but not followed, because the widgets may be gone by then.
        QWidget *fokus = nullptr, *erwartet = nullptr;
        QString ballon;
        imFenster<MwStFenster>([&](MwStFenster *w) {
            jahr(w, 2031);
            saetzeTippen(w, f.saetze);
            w->speichernAction()->trigger();
            offen = w->isVisible();
            fokus = w->focusWidget();
            erwartet = w->cxDBTextEditMwSt[f.falsch];
            ballon = w->balloon().text();
        });
        EXPECT_EQ(MehrwertSteuerSatzNeuAnlegen(nullptr, QStringLiteral("DE")), -2) << f.saetze.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(offen);
        EXPECT_EQ(fokus, erwartet);
        EXPECT_TRUE(ballon.startsWith(QStringLiteral("Geben Sie den "))) << ballon.toStdString();
    }
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_VATCODES where YEAR_FROM = 2031")).toInt(), 0);
    // The limits themselves pass: 100 in the first slot and 0 in the rest are saved. The result is
    // -1 because the set starts in 2031, not because of an error.
    EXPECT_EQ(neuerSatz(QStringLiteral("DE"), 2031, {QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}), -1);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select VAT1_PERCENT from SUP_VATCODES where YEAR_FROM = 2031")).toDouble(), 100.0);
}

// A person types the whole country from the name on, moving on with Tab and saving with F10.
TEST_F(VatAndCountryDialogs, TabLeadsFromTheNameThroughPrefixAndCodesAsTheyStand)
{
    QStringList gefolgt;
    imFenster<LandFenster>([&](LandFenster *w) {
        ASSERT_EQ(w->focusWidget(), w->cxDBTextEditName);
        // Each text goes to whichever widget has the focus, in the order name, prefix, two-letter
        // code, three-letter code. A changed tab order puts a text into the wrong column, which
        // the comparison at the end shows.
        for (const QString &text : {QStringLiteral("Malta"), QStringLiteral("+356"), QStringLiteral("MT"), QStringLiteral("MLT")}) {
            QTest::keyClicks(w->focusWidget(), text);
            QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
            gefolgt << w->focusWidget()->metaObject()->className();
        }
        // The focus may lie on the grid itself or on a widget inside it, so both are accepted.
        EXPECT_TRUE(w->focusWidget() == w->cxGridMwSt || w->cxGridMwSt->isAncestorOf(w->focusWidget()))
            << "after the codes comes the rate grid, not " << gefolgt.join(QLatin1Char(' ')).toStdString();
        // The key is sent to the grid, so F10 has to save from there too and not just from the
        // edit fields.
        QTest::keyClick(w->focusWidget(), Qt::Key_F10);
        EXPECT_FALSE(w->isVisible()) << w->balloon().text().toStdString();
    });
    const int malta = LandNeuAnlegen(nullptr);
    ASSERT_GT(malta, 28) << gefolgt.join(QLatin1Char(' ')).toStdString();
    // Joining the columns checks them in one go. In SQL a NULL makes the whole result NULL, so a
    // column that was never filled fails too; the untouched default flag must be stored as 0.
    EXPECT_EQ(wert(QStringLiteral("select COUNTRY_L01 || '|' || PREFIX || '|' || ALPHA_2 || '|' || ALPHA_3 || '|' || DEFAULT_COUNTRY "
                                  "from SUP_COUNTRIES where ID = %1").arg(malta)).toString(),
              QStringLiteral("Malta|+356|MT|MLT|0"));
}

// Covers the ways an entry function ends without an editable window: a row held by another
// connection, a held row opened read-only, and a missing right.
TEST_F(VatAndCountryDialogs, HeldRowsAndMissingRightsOpenNoWindow)
{
    // The hold has to come from a second connection to the same database. The lock object keeps a
    // plain pointer to it and is declared after it, so it is destroyed first.
    auto zweite = std::make_unique<db::FbConnection>();
    zweite->attach(verbindung().params());
    TBenutzerDatensatzSperrung andere(zweite.get());
    // A result of 0 means that nobody else held the row. From here on this connection holds it,
    // which is what the calls below run into.
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 1, QStringLiteral("SUP_COUNTRIES"), false, false), 0);
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 1, QStringLiteral("SUP_VATCODES"), false, false), 0);

    EXPECT_EQ(LandBearbeiten(nullptr, 1), 0);
    // No handler was queued for this call, and none may be left waiting.
    EXPECT_EQ(schritte.pending(), 0);

    dialoge().queue(101); // "Nicht öffnen"
    // Unlike the country, a held VAT set leads to a question. Answer 101 declines, and the call
    // returns 0 without a window.
    EXPECT_EQ(MehrwertSteuerSatzBearbeiten(nullptr, 1), 0);
    bool nurLesen = false;
    imFenster<MwStFenster>([&](MwStFenster *w) {
        // Either a disabled or a read-only field counts as protected against input.
        nurLesen = !w->cxDBTextEditMwSt[0]->isEnabled() || w->cxDBTextEditMwSt[0]->isReadOnly();
        EXPECT_EQ(w->cxDBImageComboBoxStandard->currentText(), QStringLiteral("MwSt-Satz 1 (19,0 %)"));
        w->close();
    });
    dialoge().queue(100); // "Schreibgeschützt öffnen"
    // The window did open this time, but nothing was saved, so the result is -2 and not 0.
    EXPECT_EQ(MehrwertSteuerSatzBearbeiten(nullptr, 1), -2);
    EXPECT_TRUE(nurLesen);

    verweigert << QStringLiteral("xKleintammdaten_Neu");
    dialoge().clear();
    // For a country -1 means that the right is missing. The VAT function uses the same number for
    // a set saved for another year, so the two results must not be treated alike.
    EXPECT_EQ(LandNeuAnlegen(nullptr), -1);
    ASSERT_EQ(dialoge().requests().size(), 1);
    EXPECT_EQ(dialoge().last().caption, QStringLiteral("Fehlende Rechte..."));
    EXPECT_EQ(schritte.pending(), 0);
}

// A VAT set made from the product editor or the import asks no right of its own: a user without
// the lookups' "new" right still makes one there.
TEST_F(VatAndCountryDialogs, ANewVatSetAsksNoRightOfItsOwn)
{
    // Both rights are denied before the dialog is called, so a check of either one would show up
    // as a message.
    verweigert << QStringLiteral("xKleintammdaten_Neu") << QStringLiteral("xKleintammdaten_Bearbeiten");
    dialoge().clear();
    db::FbTransaction aufrufer(&verbindung());
    aufrufer.start();
    EXPECT_EQ(neuerSatz(QStringLiteral("DE"), 2026, {QStringLiteral("19"), QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("0")}, &aufrufer), 1);
    // The queued handler has been used up, which proves that the window really opened.
    EXPECT_EQ(schritte.pending(), 0) << "the dialog opened";
    // Other messages would be acceptable here; the one about missing rights is not.
    for (const auto &r : dialoge().requests())
        EXPECT_NE(r.caption, QStringLiteral("Fehlende Rechte..."));
    aufrufer.rollback();
}

} // namespace
