/*
 * Drives the editors for price calculations through their real windows and checks both what the
 * windows show and what reaches the database. A test first registers a callback for the window it
 * expects and then calls the function that opens it; the callback operates the window while that
 * call is waiting and must close it, by saving or cancelling, before the call returns. Answers to
 * message boxes are queued in dialoge and callbacks for nested pick windows in fenster, in both
 * cases before the step that needs them. The shared fixture supplies one purchase price and two
 * templates, and the tests add further rows for their own case. Two other parts check the
 * calculation log window and, without any window, the text functions for parts and formulas.
 */
#include "ProductFixture.h"

#include "app/ProgramStart.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "01_Stammdaten/02_Artikelverwaltung/CalculationParts.h"
#include "01_Stammdaten/02_Artikelverwaltung/LookupRowListWindow.h"
#include "01_Stammdaten/02_Artikelverwaltung/CalculationPartsGrids.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_KalkulationsvorlagenNeuBearbeiten01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_KalkulationsvorlagenNeuBearbeitenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_PreisAuswahlAnzeigen01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_PreiskalkulationsLogAnzeigenDM.h"
#include "ui/grids/ListTitleBar.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFR_PreiskalkulationsLogDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProdukteAuswahlAnzeigen01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_VerkaufspreisKalkulationNeuBearbeiten01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_VerkaufspreisKalkulationNeuBearbeitenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preiskalkulation.h"
#include "platform/db/FbQuery.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTranslator>
#include <QTest>

using namespace ferolt::products;

namespace {

// The rows made in SetUp are small on purpose of comparison: product Q costs 20.00 net in
// purchase, so an expected amount can be worked out by hand from the formula in the test. The
// helpers below read results back from three places: the database, the error marks of an editor
// and the messages shown so far.
class CalculationEditors : public ProductEditorTest
{
protected:
    // Template 3 "Basis" with the base product Q's purchase row as its one component.
    void basisVorlageAnlegen()
    {
        // Both lines carry the same purchase price ID, one for the net and one for the gross
        // amount, joined by CR and LF built in SQL. %1 takes Q_EK, so SetUp must have run. ID 3
        // lies below the generator's start, and the default flag is 0 so that template 1 stays the
        // one default.
        sql(QStringLiteral("insert into SUP_CALCULATION_TEMPLATES (ID, LABEL_L01, CALCTYPE, PRICEKIND, PARTS, FORMULA, DEFAULT_CALCULATION) "
                           "values (3, 'Basis', 2, 1, '1|NPREIS_BP|%1' || ascii_char(13) || ascii_char(10) || '1|BPREIS_BP|%1', "
                           "'NPREIS_BP', 0)")
                .arg(Q_EK)
                .toUtf8()
                .constData());
    }
    // The base fixture comes first, since the inserts need its database. The session is loaded
    // last, when the rows are in place; tests that afterwards switch off the default template or
    // add a currency load it again.
    void SetUp() override
    {
        ProductEditorTest::SetUp();
        // Connects the editors to the global hooks that TearDown empties again.
        KalkulationsEditorenInstallieren();
        // Q has exactly one purchase price in the default purchase list 2.
        Q_EK = preis(1, Q, 2, S2, 1, 0, 20.00, 23.80);
        sql("update BAS_PRODUCTS set IS_PURCHASEPRODUCT = -1 where ID = 2");
        // Template 1 is the default for sales prices (CALCTYPE 2); a set flag is stored as -1. Its
        // two parts lines end in a bare bar: a template names the component, and the price it
        // refers to is found only for a concrete product.
        sql("insert into SUP_CALCULATION_TEMPLATES (ID, LABEL_L01, CALCTYPE, PRICEKIND, PARTS, FORMULA, DEFAULT_CALCULATION) "
            "values (1, 'Aufschlag', 2, 1, '0|NPREIS_AP|' || ascii_char(13) || ascii_char(10) || '0|BPREIS_AP|', 'NPREIS_AP * 2', -1)");
        // Belongs to the other kind, CALCTYPE 1. It occupies the label "Einkauf" there and must
        // not show up where sales templates are listed.
        sql("insert into SUP_CALCULATION_TEMPLATES (ID, LABEL_L01, CALCTYPE, PRICEKIND, DEFAULT_CALCULATION) "
            "values (2, 'Einkauf', 1, 1, 0)");
        // New templates get IDs above 10 and cannot collide with the fixed IDs 1 to 3; a test can
        // also tell a new template by its ID being greater than 10.
        sql("set generator SUP_CALC_TEMPLATES_PRIMARYKEY to 10");
        sitzungLaden();
    }
    // The hooks and the lock functions are global and would outlive this fixture, so they are
    // emptied before the base class takes down what they may work on. The lock functions are reset
    // here even though only one test replaces them.
    void TearDown() override
    {
        verkaufspreisKalkulationEditor() = {};
        kalkulationsLogFenster() = {};
        editors::setRecordLockFunctions({}, {});
        ProductEditorTest::TearDown();
    }
    // The focus is moved in and out around the change because setPlainText alone causes no focus
    // event, so anything tied to leaving the memo would not run.
    static void formel(QPlainTextEdit *m, const QString &text)
    {
        m->setFocus();
        m->setPlainText(text);
        m->clearFocus();
    }
    // Counterpart of wert for columns whose content is compared as text, such as PARTS and
    // FORMULA.
    QString text(const QString &spalte, const QString &tabelle, const QString &bedingung)
    {
        return FeldwertLesen(nullptr, spalte, tabelle, bedingung);
    }
    // The name must match exactly and includes the table, for example
    // "SUP_CALCULATION_TEMPLATES.FORMULA". The list is read as it stands at the moment, so the
    // answer can change with each attempt to save.
    static bool fehlerFeld(LookupRowWindow *f, const char *feld)
    {
        for (const TSteuerElementFehlerEintrag &e : f->module().SteuerElementZuordnung().FehlerEintraege())
            if (e.FeldName == QLatin1String(feld))
                return true;
        return false;
    }
    // Searches the messages recorded since the test began or since the last dialoge->clear(). A
    // hit tells that a message came up at some point, not when, and the instruction line of a
    // message is not searched.
    bool gefragt(const char *teil) const
    {
        for (const auto &r : dialoge->requests())
            if (r.text.contains(QString::fromUtf8(teil)))
                return true;
        return false;
    }
    // A sales price of P in the currency, net 0 so a recalculation shows.
    int vkPreis(int waehrung) { return preis(2, P, 4, -1, waehrung, 0, 0.0, 0.0); }

    // ID of Q's purchase price row, known only after SetUp. Tests put it into the expected PARTS
    // text, as in "1|NPREIS_BP|" followed by this number.
    int Q_EK = 0;
};

// Walks one editor window through three attempts to save: label and formula both refused, then
// only the label, then accepted. The stored row is compared after the window has closed.
TEST_F(CalculationEditors, ATemplatesLabelIsUniqueWithinItsKindAndItsFormulaMayNameOnlyChosenParts)
{
    // The expectations inside the callback count for nothing if it never runs, so the flag proves
    // after the call that the window did open.
    bool gezeigt = false;
    imFenster<TFO_KalkulationsvorlagenNeuBearbeiten01>([&](TFO_KalkulationsvorlagenNeuBearbeiten01 *f) {
        gezeigt = true;
        ASSERT_NE(f, nullptr);
        // A child widget reports itself invisible as long as its window is not shown. The second
        // half lets that case pass, so only a panel hidden inside a visible window fails.
        EXPECT_TRUE(f->PanelPreisart->isVisible() || !f->isVisible());
        EXPECT_EQ(f->LabelPreisartFrage->text(),
                  QStringLiteral("Verkaufspreis welcher Preisart soll bei Verwendung dieser Kalkulationsvorlage errechnet werden?"));
        EXPECT_TRUE(f->RadioNetto->isChecked());
        // Component 2 is never offered.
        EXPECT_EQ(f->Bestandteile->offeredView()->rowCount(), 5);
        tippen(f->cxDBTextEditKalkulationsvorlageBezeichnung, QStringLiteral("Aufschlag"));
        // The argument is the component's own number, not its row: with component 2 left out,
        // number 4 stands in row 3. The stored lines beginning with "4|" confirm it. One tick adds
        // two chosen rows, net and gross.
        ASSERT_TRUE(f->Bestandteile->tick(4, true));
        EXPECT_EQ(f->Bestandteile->chosenView()->rowCount(), 2);
        formel(f->cxDBMemoFormel, QStringLiteral("NPREIS_AP * 2"));
        // NPREIS_AP belongs to component 0, which is not ticked, so the plausibility check reports
        // it as unknown. The answer is queued first because the message waits for it inside
        // trigger().
        dialoge->queue(ferolt::ui::ButtonOk);
        f->ActionPlausibilitaetPruefen->trigger();
        EXPECT_TRUE(gefragt("Unbekannter Name: NPREIS_AP"));
        f->speichernAction()->trigger();
        EXPECT_TRUE(f->isVisible()) << "the label is taken among sales templates, the formula names a part not chosen";
        // Both fields are marked by the same attempt, so the check does not stop at the first
        // error.
        EXPECT_TRUE(fehlerFeld(f, "SUP_CALCULATION_TEMPLATES.LABEL_L01"));
        EXPECT_TRUE(fehlerFeld(f, "SUP_CALCULATION_TEMPLATES.FORMULA"));
        // Names a part of the ticked component and uses a decimal comma. The formula is accepted
        // and later found in the database exactly as typed, comma included.
        formel(f->cxDBMemoFormel, QStringLiteral("NPREIS_MIN * 1,5"));
        f->speichernAction()->trigger();
        EXPECT_TRUE(f->isVisible());
        // The errors are determined anew with each save: the formula's mark has gone, while the
        // label, still "Aufschlag" like template 1, keeps its own.
        EXPECT_TRUE(fehlerFeld(f, "SUP_CALCULATION_TEMPLATES.LABEL_L01"));
        EXPECT_FALSE(fehlerFeld(f, "SUP_CALCULATION_TEMPLATES.FORMULA"));
        // This label is taken by template 2, which is of the purchase kind, so it is free among
        // the sales templates.
        tippen(f->cxDBTextEditKalkulationsvorlageBezeichnung, QStringLiteral("Einkauf"));
        f->speichernAction()->trigger();
        EXPECT_FALSE(f->isVisible()) << "the same label in another kind is accepted";
    });
    const int neu = KalkulationsvorlageNeu(nullptr, klktVerkaufspreiskalkulation);
    EXPECT_TRUE(gezeigt);
    EXPECT_GT(neu, 10);
    // The net line precedes the gross line, CR and LF stand between them with none at the end, and
    // the reference after the second bar is empty because this component needs no chosen price.
    EXPECT_EQ(text("PARTS", "SUP_CALCULATION_TEMPLATES", QStringLiteral("ID = %1").arg(neu)),
              QStringLiteral("4|NPREIS_MIN|\r\n4|BPREIS_MIN|"));
    EXPECT_EQ(text("FORMULA", "SUP_CALCULATION_TEMPLATES", QStringLiteral("ID = %1").arg(neu)), QStringLiteral("NPREIS_MIN * 1,5"));
    EXPECT_EQ(text("CALCTYPE", "SUP_CALCULATION_TEMPLATES", QStringLiteral("ID = %1").arg(neu)), QStringLiteral("2"));
}

// Template 1 from SetUp is already the default of this kind, which is why ticking the box leads to
// a question at all.
TEST_F(CalculationEditors, TickingTheDefaultAsksAndYesLeavesExactlyOneDefault)
{
    imFenster<TFO_KalkulationsvorlagenNeuBearbeiten01>([&](TFO_KalkulationsvorlagenNeuBearbeiten01 *f) {
        tippen(f->cxDBTextEditKalkulationsvorlageBezeichnung, QStringLiteral("Neu"));
        f->Bestandteile->tick(3, true);
        formel(f->cxDBMemoFormel, QStringLiteral("NGEWICHT * 3"));
        // No takes the tick back at once. The second click therefore starts from an unticked box
        // and asks again, which needs an answer of its own.
        dialoge->queue(ferolt::ui::ButtonNo);
        f->cxDBCheckBoxStandard->click();
        EXPECT_FALSE(f->cxDBCheckBoxStandard->isChecked());
        dialoge->queue(ferolt::ui::ButtonYes);
        f->cxDBCheckBoxStandard->click();
        EXPECT_TRUE(f->cxDBCheckBoxStandard->isChecked());
        f->speichernAction()->trigger();
        EXPECT_FALSE(f->isVisible());
    });
    const int neu = KalkulationsvorlageNeu(nullptr, klktVerkaufspreiskalkulation);
    ASSERT_GT(neu, 0);
    EXPECT_TRUE(gefragt("Es gibt bereits eine andere Standard-Kalkulationsvorlage."));
    // The count shows that the old default gave up its flag; the next check shows that the
    // remaining one is the new template and not template 1.
    EXPECT_EQ(wert("select count(*) from SUP_CALCULATION_TEMPLATES where CALCTYPE = 2 and DEFAULT_CALCULATION = -1"), 1.0);
    EXPECT_EQ(wert(QStringLiteral("select DEFAULT_CALCULATION from SUP_CALCULATION_TEMPLATES where ID = %1").arg(neu)), -1.0);
}

// The old default open in another user's template editor would be saved as the default again:
// Yes names its holder, the new template takes the tick back and the old one stays the default.
TEST_F(CalculationEditors, TheDefaultHeldInAnotherUsersEditorIsNotTakenAndItsHolderIsNamed)
{
    // The second connection plays the other user. It and the lock object are declared outside the
    // callback so that both last through the editor call; being declared later, sperre is
    // destroyed before the connection it uses.
    std::unique_ptr<db::FbConnection> andere = datenbank.attachAnother();
    TBenutzerDatensatzSperrung sperre(andere.get());
    // The call does not merely ask: with 0 it reports the record as free and takes it for this
    // connection. Without that, the editor below would find nobody holding template 1.
    ASSERT_EQ(sperre.IstDatensatzInBearbeitung(nullptr, 1, QStringLiteral("SUP_CALCULATION_TEMPLATES"), false, false), 0);
    imFenster<TFO_KalkulationsvorlagenNeuBearbeiten01>([&](TFO_KalkulationsvorlagenNeuBearbeiten01 *f) {
        tippen(f->cxDBTextEditKalkulationsvorlageBezeichnung, QStringLiteral("Neu"));
        f->Bestandteile->tick(3, true);
        formel(f->cxDBMemoFormel, QStringLiteral("NGEWICHT * 3"));
        dialoge->queue(ferolt::ui::ButtonYes);
        f->cxDBCheckBoxStandard->click();
        // Yes was answered, yet the box is unticked again, because the old default could not be
        // changed. The new template can still be saved, only without the flag.
        EXPECT_FALSE(f->cxDBCheckBoxStandard->isChecked());
        f->speichernAction()->trigger();
        EXPECT_FALSE(f->isVisible());
    });
    const int neu = KalkulationsvorlageNeu(nullptr, klktVerkaufspreiskalkulation);
    ASSERT_GT(neu, 0);
    // Heading and holder's name must belong to the same message, and the heading is in the
    // instruction, which gefragt does not look at; hence the loop over both fields.
    bool benannt = false;
    for (const auto &r : dialoge->requests())
        benannt = benannt || (r.instruction == QStringLiteral("Dieser Datensatz wird derzeit von einem anderen Benutzer bearbeitet.")
                              && r.text.startsWith(QStringLiteral("Benutzer: ")));
    EXPECT_TRUE(benannt);
    EXPECT_EQ(wert("select DEFAULT_CALCULATION from SUP_CALCULATION_TEMPLATES where ID = 1"), -1.0);
    EXPECT_EQ(wert(QStringLiteral("select DEFAULT_CALCULATION from SUP_CALCULATION_TEMPLATES where ID = %1").arg(neu)), 0.0);
}

// Covers the round trip of a template with a base product: two nested picks, the stored text, and
// the same text read back into a second editor that is then cancelled.
TEST_F(CalculationEditors, TheBaseProductsPurchaseRowIsTheOnlyStoredReferenceAndEditingReadsItBack)
{
    imFenster<TFO_KalkulationsvorlagenNeuBearbeiten01>([&](TFO_KalkulationsvorlagenNeuBearbeiten01 *f) {
        tippen(f->cxDBTextEditKalkulationsvorlageBezeichnung, QStringLiteral("Basis"));
        // Component 1 asks for the base product, then for one of its purchase prices.
        fenster.add([](QDialog *d) {
            auto *g = qobject_cast<TFO_ProdukteAuswahlAnzeigen01 *>(d);
            ASSERT_NE(g, nullptr);
            grid::GridView *v = g->AktuellerView();
            // The row is looked up by product number so that the order of the list and other
            // products in it do not matter. Focus and selection are both set before the choice is
            // taken over.
            for (int r = 0; r < v->rowCount(); ++r)
                if (v->value(r, v->columnByFieldName(QStringLiteral("PRODUCTNO"))).toString() == QLatin1String("Q-1")) {
                    v->setFocusedRowIndex(r);
                    v->selectRow(r, false);
                }
            g->uebernehmenAction()->trigger();
        });
        fenster.add([](QDialog *d) {
            // Takes the window's preset row without selecting one, which is enough here as Q has a
            // single purchase price. This callback is registered second because the price is asked
            // for after the product.
            auto *g = qobject_cast<TFO_PreisAuswahlAnzeigen01 *>(d);
            ASSERT_NE(g, nullptr);
            g->uebernehmenAction()->trigger();
        });
        // Component 1 is ticked before component 0 on purpose: PARTS keeps the order of ticking,
        // so the lines with 1 come before those with 0 in the stored text.
        ASSERT_TRUE(f->Bestandteile->tick(1, true));
        ASSERT_TRUE(f->Bestandteile->tick(0, true));
        grid::GridView *v = f->Bestandteile->chosenView();
        ASSERT_EQ(v->rowCount(), 4);
        EXPECT_EQ(v->displayText(0, v->columnByFieldName(QStringLiteral("xVALUE"))), QStringLiteral("Nr. Q-1; EK-Preis netto: E 20,00"));
        f->Bestandteile->chosenView()->setFocusedRowIndex(0);
        // A double click on a chosen row writes its name into the formula. Row 0 is the net price
        // of the base product, so NPREIS_BP goes in.
        f->Bestandteile->onChosenDoubleClick(0);
        // insertPlainText writes at the cursor, so the cursor is moved behind the name first.
        f->cxDBMemoFormel->moveCursor(QTextCursor::End);
        f->cxDBMemoFormel->insertPlainText(QStringLiteral("+ NPREIS_AP"));
        f->cxDBMemoFormel->clearFocus();
        f->speichernAction()->trigger();
        EXPECT_FALSE(f->isVisible());
    });
    const int neu = KalkulationsvorlageNeu(nullptr, klktVerkaufspreiskalkulation);
    ASSERT_GT(neu, 0);
    // Both lines of the base product carry the price ID, while those of component 0 end after the
    // bar: which product they are about is not known until the template is used.
    EXPECT_EQ(text("PARTS", "SUP_CALCULATION_TEMPLATES", QStringLiteral("ID = %1").arg(neu)),
              QStringLiteral("1|NPREIS_BP|%1\r\n1|BPREIS_BP|%1\r\n0|NPREIS_AP|\r\n0|BPREIS_AP|").arg(Q_EK));
    EXPECT_EQ(text("FORMULA", "SUP_CALCULATION_TEMPLATES", QStringLiteral("ID = %1").arg(neu)), QStringLiteral("NPREIS_BP + NPREIS_AP"));

    // Editing shows the stored choice; unticking removes the names and keeps the operators.
    imFenster<TFO_KalkulationsvorlagenNeuBearbeiten01>([&](TFO_KalkulationsvorlagenNeuBearbeiten01 *f) {
        grid::GridView *v = f->Bestandteile->chosenView();
        ASSERT_EQ(v->rowCount(), 4);
        // Row 1 is the gross line of the same reference, so it shows 23,80 where row 0 shows
        // 20,00. The amount is read from the price row; the template holds just its ID.
        EXPECT_EQ(v->displayText(1, v->columnByFieldName(QStringLiteral("xVALUE"))), QStringLiteral("Nr. Q-1; EK-Preis brutto: E 23,80"));
        grid::GridView *o = f->Bestandteile->offeredView();
        // Row 1 of the offered grid is component 1, as the gap at number 2 only shifts the rows
        // after it. A ticked box has the value -1.
        EXPECT_EQ(o->value(1, o->columnByFieldName(QStringLiteral("SELECTED"))).toInt(), -1);
        ASSERT_TRUE(f->Bestandteile->tick(1, false));
        // Only NPREIS_BP disappears; the blank and the plus behind it stay, so "NPREIS_BP +
        // NPREIS_AP" becomes " + NPREIS_AP".
        EXPECT_EQ(f->cxDBMemoFormel->toPlainText(), QStringLiteral(" + NPREIS_AP"));
        ASSERT_TRUE(f->Bestandteile->tick(0, false));
        // When the last component goes, the memo ends up entirely empty: the leftover operator
        // does not remain either.
        EXPECT_EQ(f->cxDBMemoFormel->toPlainText(), QString());
        f->abbrechenAction()->trigger();
    });
    // -2 is the result of a cancelled editor. A saved one gives the positive ID, and a missing
    // right gives -1.
    EXPECT_EQ(KalkulationsvorlageBearbeiten(nullptr, neu), -2);
}

// A template's base product is a purchase price: without the right to see prices the stored one
// shows its product but no price, and choosing one gets the missing-rights message before any
// pick would list purchase prices.
TEST_F(CalculationEditors, WithoutThePriceRightTheBasePriceIsNeitherShownNorChosen)
{
    basisVorlageAnlegen();
    // The round with the right is the control: it proves that the price would be shown and could
    // be chosen, so that the dashes and the refusal in the second round come from the missing
    // right alone.
    for (const bool recht : {true, false}) {
        SCOPED_TRACE(recht);
        verweigert.clear();
        if (!recht)
            verweigert << QStringLiteral("xProdukte_PreiseEinsehen");
        // Messages of the first round would otherwise be found by gefragt in the second.
        dialoge->clear();
        QStringList gezeigt;
        // Starts as true so that the round without the right fails if the callback never runs.
        bool wiederGewaehlt = true;
        imFenster<TFO_KalkulationsvorlagenNeuBearbeiten01>([&](TFO_KalkulationsvorlagenNeuBearbeiten01 *f) {
            grid::GridView *v = f->Bestandteile->chosenView();
            for (int r = 0; r < v->rowCount(); ++r)
                gezeigt << v->displayText(r, v->columnByFieldName(QStringLiteral("xVALUE")));
            ASSERT_TRUE(f->Bestandteile->tick(1, false));
            // Template 3 has only component 1, so there is nothing to remove here, and unticking
            // still reports success.
            ASSERT_TRUE(f->Bestandteile->tick(0, false));
            // The pick windows are expected only with the right. Without it tick must return
            // before either opens, so no callback is registered for them.
            if (recht) {
                fenster.add([](QDialog *d) {
                    auto *g = qobject_cast<TFO_ProdukteAuswahlAnzeigen01 *>(d);
                    ASSERT_NE(g, nullptr);
                    grid::GridView *w = g->AktuellerView();
                    for (int r = 0; r < w->rowCount(); ++r)
                        if (w->value(r, w->columnByFieldName(QStringLiteral("PRODUCTNO"))).toString() == QLatin1String("Q-1")) {
                            w->setFocusedRowIndex(r);
                            w->selectRow(r, false);
                        }
                    g->uebernehmenAction()->trigger();
                });
                fenster.add([](QDialog *d) {
                    auto *g = qobject_cast<TFO_PreisAuswahlAnzeigen01 *>(d);
                    ASSERT_NE(g, nullptr);
                    g->uebernehmenAction()->trigger();
                });
            }
            wiederGewaehlt = f->Bestandteile->tick(1, true);
            f->abbrechenAction()->trigger();
        });
        EXPECT_EQ(KalkulationsvorlageBearbeiten(nullptr, 3), -2);
        // Must be an ASSERT: the next two lines index the list, which would be out of range if the
        // window showed fewer rows.
        ASSERT_GE(gezeigt.size(), 2);
        EXPECT_EQ(gezeigt[0], recht ? QStringLiteral("Nr. Q-1; EK-Preis netto: E 20,00") : QStringLiteral("Nr. Q-1; EK-Preis netto: ---"));
        EXPECT_EQ(gezeigt[1], recht ? QStringLiteral("Nr. Q-1; EK-Preis brutto: E 23,80") : QStringLiteral("Nr. Q-1; EK-Preis brutto: ---"));
        // tick passes on the refusal as false, which is how the caller learns that the component
        // was not added.
        EXPECT_EQ(wiederGewaehlt, recht);
        EXPECT_EQ(gefragt("Recht"), !recht);
    }
    verweigert.clear();
}

// The same editor serves both kinds; the kind handed to KalkulationsvorlageNeu decides about the
// offered components and the wording.
TEST_F(CalculationEditors, APurchaseTemplateOffersNoPartsAndSpeaksOfPurchasePrices)
{
    imFenster<TFO_KalkulationsvorlagenNeuBearbeiten01>([&](TFO_KalkulationsvorlagenNeuBearbeiten01 *f) {
        EXPECT_EQ(f->Bestandteile->offeredView()->rowCount(), 0);
        EXPECT_EQ(f->LabelPreisartFrage->text(),
                  QStringLiteral("Einkaufspreis welcher Preisart soll bei Verwendung dieser Kalkulationsvorlage errechnet werden?"));
        EXPECT_EQ(f->RadioBrutto->text(), QStringLiteral("Bruttoeinkaufspreis"));
        EXPECT_EQ(f->RadioNetto->text(), QStringLiteral("Nettoeinkaufspreis"));
        tippen(f->cxDBTextEditKalkulationsvorlageBezeichnung, QStringLiteral("Fest"));
        // A decimal point is accepted just like the comma in "NPREIS_MIN * 1,5", and it too is
        // stored unchanged.
        formel(f->cxDBMemoFormel, QStringLiteral("10 * 1.5"));
        f->speichernAction()->trigger();
        EXPECT_FALSE(f->isVisible()) << "a formula of numbers is all a kind without parts can hold";
    });
    const int neu = KalkulationsvorlageNeu(nullptr, klktEinkaufspreiskalkulation);
    ASSERT_GT(neu, 0);
    EXPECT_EQ(text("FORMULA", "SUP_CALCULATION_TEMPLATES", QStringLiteral("ID = %1").arg(neu)), QStringLiteral("10 * 1.5"));

    // With both rights denied the calls return -1. No callback is registered because no window may
    // open.
    verweigert << QStringLiteral("xKleintammdaten_Neu") << QStringLiteral("xKleintammdaten_Bearbeiten");
    EXPECT_EQ(KalkulationsvorlageNeu(nullptr, klktEinkaufspreiskalkulation), -1);
    EXPECT_EQ(KalkulationsvorlageBearbeiten(nullptr, neu), -1);
}

// Contrasts two products in the same editor: for Q the single purchase price is taken silently,
// for P a pick has to decide, and its cancellation must leave no trace of the component.
TEST_F(CalculationEditors, ThePurchasePriceOfAProductWithOneRowIsTakenWithoutAPickAndSeveralRowsAsk)
{
    // Q: one purchase price in the default list; the template is turned off first.
    sql("update SUP_CALCULATION_TEMPLATES set DEFAULT_CALCULATION = 0");
    sitzungLaden();
    const int vkQ = preis(2, Q, 1, -1, 1, 0, 30.0, 35.7);
    imFenster<TFO_VerkaufspreisKalkulationNeuBearbeiten01>([&](TFO_VerkaufspreisKalkulationNeuBearbeiten01 *f) {
        // 0 stands for a calculation without a template. It is preset here because no template is
        // the default any more.
        EXPECT_EQ(f->cxDBImageComboBoxKalkulationsvorlagen->value().toInt(), 0);
        // The group's caption as it is drawn and read aloud: one ampersand, no mnemonic.
        QStringList gruppen;
        for (QGroupBox *g : f->findChildren<QGroupBox *>())
            gruppen << QAccessible::queryAccessibleInterface(g)->text(QAccessible::Name);
        EXPECT_TRUE(gruppen.contains(QStringLiteral("Formelbestandteile & Optionen"))) << gruppen.join(QLatin1Char('|')).toStdString();
        // The number of waiting callbacks is compared before and after the tick; a pick window
        // would have used one up.
        const int vorher = fenster.pending();
        ASSERT_TRUE(f->Bestandteile->tick(0, true));
        EXPECT_EQ(fenster.pending(), vorher);
        grid::GridView *v = f->Bestandteile->chosenView();
        EXPECT_EQ(v->displayText(0, v->columnByFieldName(QStringLiteral("DISPLAY_VALUE"))), QStringLiteral("Nr. Q-1; EK-Preis netto: E 20,00"));
        f->abbrechenAction()->trigger();
    });
    EXPECT_EQ(VerkaufspreisKalkulationNeu(nullptr, vkQ), -2);
    EXPECT_EQ(wert("select count(*) from BAS_PRODUCT_PRICE_CALCULATIONS"), 0.0) << "cancelling takes the posted row back";

    // P has three purchase rows in that list: the pick opens, and cancelling it leaves the box unticked.
    const int vkP = vkPreis(1);
    imFenster<TFO_VerkaufspreisKalkulationNeuBearbeiten01>([&](TFO_VerkaufspreisKalkulationNeuBearbeiten01 *f) {
        fenster.add([](QDialog *d) {
            ASSERT_NE(qobject_cast<TFO_PreisAuswahlAnzeigen01 *>(d), nullptr);
            qobject_cast<TFO_PreisAuswahlAnzeigen01 *>(d)->abbrechenAction()->trigger();
        });
        // Three signs must agree after the cancelled pick: tick returns false, the box shows 0
        // again, and no row has been added to the chosen ones.
        EXPECT_FALSE(f->Bestandteile->tick(0, true));
        grid::GridView *o = f->Bestandteile->offeredView();
        EXPECT_EQ(o->value(0, o->columnByFieldName(QStringLiteral("SELECTED"))).toInt(), 0);
        EXPECT_EQ(f->Bestandteile->chosenView()->rowCount(), 0);
        f->abbrechenAction()->trigger();
    });
    EXPECT_EQ(VerkaufspreisKalkulationNeu(nullptr, vkP), -2);
}

TEST_F(CalculationEditors, ANegativeProfitIsRedWarnsAndAsksAndTheSavedRowHoldsItWhileThePriceRowWaits)
{
    sql("update SUP_CALCULATION_TEMPLATES set DEFAULT_CALCULATION = 0");
    sitzungLaden();
    const int vkQ = preis(2, Q, 1, -1, 1, 0, 30.0, 35.7);
    imFenster<TFO_VerkaufspreisKalkulationNeuBearbeiten01>([&](TFO_VerkaufspreisKalkulationNeuBearbeiten01 *f) {
        // Chooses the net price as the one to calculate, so the result compares directly with the
        // net purchase price.
        f->RadioNetto->click();
        ASSERT_TRUE(f->Bestandteile->tick(0, true));
        formel(f->cxDBMemoFormel, QStringLiteral("NPREIS_AP * 0.5"));
        f->ActionKalkulationDurchfuehren->trigger();
        EXPECT_EQ(f->LabelVKPreisWert->text(), QStringLiteral("E 10,00"));
        EXPECT_TRUE(f->LabelRohertrag->styleSheet().contains(QStringLiteral("red")));
        EXPECT_TRUE(f->LabelRohertragWert->styleSheet().contains(QStringLiteral("red")));
        EXPECT_TRUE(f->balloon().isShowing());
        // Each save asks anew and uses one queued answer: No leaves the window open with nothing
        // lost, Yes saves and closes it.
        dialoge->queue(ferolt::ui::ButtonNo);
        f->speichernAction()->trigger();
        EXPECT_TRUE(f->isVisible());
        dialoge->queue(ferolt::ui::ButtonYes);
        f->speichernAction()->trigger();
        EXPECT_FALSE(f->isVisible());
    });
    const int id = VerkaufspreisKalkulationNeu(nullptr, vkQ);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(gefragt("Möchten Sie die Kalkulation trotzdem Speichern?"));
    const QString bed = QStringLiteral(" from BAS_PRODUCT_PRICE_CALCULATIONS where ID = %1").arg(id);
    EXPECT_EQ(wert(QStringLiteral("select CALCULATEDPRICE") + bed), 10.0);
    EXPECT_EQ(wert(QStringLiteral("select CALCULATEDPROFIT") + bed), -10.0);
    EXPECT_EQ(wert(QStringLiteral("select EXCHANGERATE") + bed), 1.0);
    EXPECT_EQ(wert(QStringLiteral("select PRICEID") + bed), double(vkQ));
    // Unlike in a template, the lines of component 0 carry a reference here: the product is known,
    // so the ID of the purchase price used is stored with the calculation.
    EXPECT_EQ(text("PARTS", "BAS_PRODUCT_PRICE_CALCULATIONS", QStringLiteral("ID = %1").arg(id)),
              QStringLiteral("0|NPREIS_AP|%1\r\n0|BPREIS_AP|%1").arg(Q_EK));
    // Saving writes only to the calculation table. The price row keeps its 30.00 until
    // KalkulierteVKPreiseNeuBerechnen takes the result over, as the dollar test further down does.
    EXPECT_EQ(wert(QStringLiteral("select PRICE_NET from BAS_PRODUCTS_PRICES where ID = %1").arg(vkQ)), 30.0);
}

TEST_F(CalculationEditors, ADeletedReferenceOpensEmptyAndSavingShowsTheCompletenessHint)
{
    const int vk = vkPreis(1);
    // Both lines refer to price 999, for which the test creates no row, as if the price had been
    // deleted after the calculation was saved.
    sql(QStringLiteral("insert into BAS_PRODUCT_PRICE_CALCULATIONS (ID, PRICEID, PRODUCTID, TEMPLATEID, PRICEKIND, PARTS, FORMULA, "
                       "CALCULATEDPRICE, EXCHANGERATE) values (1, %1, %2, 0, 1, '0|NPREIS_AP|999' || ascii_char(13) || ascii_char(10) || "
                       "'0|BPREIS_AP|999', 'NPREIS_AP * 2', 12, 1)")
            .arg(vk)
            .arg(int(P)));
    imFenster<TFO_VerkaufspreisKalkulationNeuBearbeiten01>([&](TFO_VerkaufspreisKalkulationNeuBearbeiten01 *f) {
        grid::GridView *v = f->Bestandteile->chosenView();
        // The rows themselves stay, built from the stored lines; only their value is empty. The
        // user can thus see which component lacks its price.
        ASSERT_EQ(v->rowCount(), 2);
        EXPECT_EQ(v->displayText(0, v->columnByFieldName(QStringLiteral("DISPLAY_VALUE"))), QString());
        // An incomplete reference blocks saving and the window remains open, so the test has to
        // cancel it.
        f->speichernAction()->trigger();
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(gefragt("Die Angaben zu den ausgewählten Bestandteilen sind unvollständig."));
        f->abbrechenAction()->trigger();
    });
    // The argument is the ID of the calculation, here 1, whereas VerkaufspreisKalkulationNeu takes
    // the ID of the price row.
    EXPECT_EQ(VerkaufspreisKalkulationBearbeiten(nullptr, 1), -2);
}

// Two windows one after the other: a new calculation that starts with the default template and is
// detached from it, and an existing one opened while its record counts as locked.
TEST_F(CalculationEditors, IndividualWithYesKeepsPartsAndFormulaAndUnlocksAndReadOnlyOffersNoNewTemplate)
{
    const int vk = vkPreis(1);
    imFenster<TFO_VerkaufspreisKalkulationNeuBearbeiten01>([&](TFO_VerkaufspreisKalkulationNeuBearbeiten01 *f) {
        // The default template is taken over and locks the controls.
        EXPECT_EQ(f->cxDBImageComboBoxKalkulationsvorlagen->value().toInt(), 1);
        EXPECT_FALSE(f->Bestandteile->tickable());
        EXPECT_TRUE(f->cxDBMemoFormel->isReadOnly());
        EXPECT_EQ(f->cxDBMemoFormel->toPlainText(), QStringLiteral("NPREIS_AP * 2"));
        // The value -1 in the box is the entry for creating a template. It is offered here and has
        // to be absent in the read-only window below.
        EXPECT_GE(f->cxDBImageComboBoxKalkulationsvorlagen->items().indexOfValue(-1), 0);
        // The answer must be waiting before VorlageGewaehlt runs, since that step asks whether to
        // keep the settings. Value 0 means without a template.
        dialoge->queue(ferolt::ui::ButtonYes);
        f->cxDBImageComboBoxKalkulationsvorlagen->setValue(0);
        f->VorlageGewaehlt();
        EXPECT_TRUE(gefragt("Möchten Sie die Einstellungen der momentan ausgewählten Kalkulation beibehalten?"));
        EXPECT_TRUE(f->Bestandteile->tickable());
        EXPECT_FALSE(f->cxDBMemoFormel->isReadOnly());
        EXPECT_EQ(f->cxDBMemoFormel->toPlainText(), QStringLiteral("NPREIS_AP * 2"));
        EXPECT_EQ(f->Bestandteile->chosenView()->rowCount(), 2);
        // Parts and formula were kept, but the link to template 1 is cut in the record itself, so
        // the calculation is on its own from now on.
        EXPECT_EQ(f->module().row().field(QStringLiteral("TEMPLATEID")).asInteger(), 0);
        f->abbrechenAction()->trigger();
    });
    // P's several purchase prices give no value without a pick; cancelling the editor is enough.
    EXPECT_EQ(VerkaufspreisKalkulationNeu(nullptr, vk), -2);

    sql(QStringLiteral("insert into BAS_PRODUCT_PRICE_CALCULATIONS (ID, PRICEID, PRODUCTID, TEMPLATEID, PRICEKIND, PARTS, FORMULA, "
                       "CALCULATEDPRICE, EXCHANGERATE) values (1, %1, %2, 0, 1, '3|NGEWICHT|' || ascii_char(13) || ascii_char(10) || "
                       "'3|BGEWICHT|', 'NGEWICHT * 2', 3, 1)")
            .arg(vk)
            .arg(int(P)));
    // The replaced lock function answers 1 instead of the 0 of a free record, which makes the
    // editor open for reading only. It stays in force until TearDown resets it.
    editors::setRecordLockFunctions([](db::FbTransaction *, const QString &, int, bool, bool) { return 1; },
                                    [](const QString &, int) { return true; });
    imFenster<TFO_VerkaufspreisKalkulationNeuBearbeiten01>([&](TFO_VerkaufspreisKalkulationNeuBearbeiten01 *f) {
        // The two -1 mean different things: the argument is the value of the entry for a new
        // template, the result says that no entry has this value.
        EXPECT_EQ(f->cxDBImageComboBoxKalkulationsvorlagen->items().indexOfValue(-1), -1);
        EXPECT_FALSE(f->speichernAction()->isEnabled());
        EXPECT_FALSE(f->Bestandteile->tickable());
        f->abbrechenAction()->trigger();
    });
    EXPECT_EQ(VerkaufspreisKalkulationBearbeiten(nullptr, 1), -2);
}

// Follows an amount from the formula to the price row of a sales price in dollars: 20.00 * 1.5 =
// 30.00 in euros, times the rate 1.1 gives 33.00 dollars.
TEST_F(CalculationEditors, TakingANetCalculationOnADollarRowSetsThePriceRowAtTheRate)
{
    sql("update SUP_CALCULATION_TEMPLATES set DEFAULT_CALCULATION = 0");
    sitzungLaden();
    const int vkUsd = preis(2, Q, 1, -1, 2, 0, 1.0, 1.19);
    imFenster<TFO_VerkaufspreisKalkulationNeuBearbeiten01>([&](TFO_VerkaufspreisKalkulationNeuBearbeiten01 *f) {
        f->RadioNetto->click();
        ASSERT_TRUE(f->Bestandteile->tick(0, true));
        formel(f->cxDBMemoFormel, QStringLiteral("NPREIS_AP * 1.5"));
        // Calculates and shows the result without saving; 0 means success.
        EXPECT_EQ(f->KalkulationDurchfuehrenUndAnzeigen(false, false), 0);
        EXPECT_EQ(f->LabelVKPreisWert->text(), QStringLiteral("E 30,00 = $ 33,00"));
        f->speichernAction()->trigger();
        EXPECT_FALSE(f->isVisible());
    });
    TVKPreisKalkulationen k(nullptr);
    // Opens the editor for the price row, and the callback above runs inside this call. There is
    // no calculation for the row yet, so a new one is made and returned with its ID.
    const TVKPreisKalkulation c = k.KalkulationZuPreisIDBearbeiten(vkUsd);
    ASSERT_GT(c.ID, 0);
    // The rate is stored with the calculation, so its foreign amounts can still be worked out
    // after the currency's rate has changed.
    EXPECT_EQ(wert(QStringLiteral("select EXCHANGERATE from BAS_PRODUCT_PRICE_CALCULATIONS where ID = %1").arg(c.ID)), 1.1);
    // Only this step writes to the price row. Net price and profit are both put in the row's
    // currency: 30.00 * 1.1 = 33.00 and (30.00 - 20.00) * 1.1 = 11.00.
    ASSERT_EQ(k.KalkulierteVKPreiseNeuBerechnen(vkUsd, 0, false), 0);
    // Compared with a tolerance because 1.1 has no exact binary form. A missing value becomes 0
    // and fails.
    EXPECT_NEAR(wert(QStringLiteral("select PRICE_NET from BAS_PRODUCTS_PRICES where ID = %1").arg(vkUsd)).value_or(0), 33.0, 1e-9);
    EXPECT_NEAR(wert(QStringLiteral("select PROFIT from BAS_PRODUCTS_PRICES where ID = %1").arg(vkUsd)).value_or(0), 11.0, 1e-9);
}

// A calculation made while its row was in euros (rate 1), the row now in dollars: the former
// amounts are those in euros, the current ones also at the dollar rate.
TEST_F(CalculationEditors, TheFormerAmountsOfARowCalculatedInEurosAndNowInDollarsStayInEuros)
{
    sql("update SUP_CALCULATION_TEMPLATES set DEFAULT_CALCULATION = 0");
    sitzungLaden();
    const int vkUsd = preis(2, Q, 1, -1, 2, 0, 30.0, 35.70);
    // Stores price 30 and profit 10 at rate 1, although the price row is in currency 2. This is
    // the state after a change of the row's currency.
    sql(QStringLiteral("insert into BAS_PRODUCT_PRICE_CALCULATIONS (ID, PRICEID, PRODUCTID, TEMPLATEID, PRICEKIND, PARTS, FORMULA, "
                       "CALCULATEDPRICE, CALCULATEDPROFIT, EXCHANGERATE) values (900, %1, %2, 0, 1, "
                       "'0|NPREIS_AP|' || ascii_char(13) || ascii_char(10) || '0|BPREIS_AP|', 'NPREIS_AP * 1.5', 30, 10, 1)")
            .arg(vkUsd)
            .arg(Q)
            .toUtf8()
            .constData());
    imFenster<TFO_VerkaufspreisKalkulationNeuBearbeiten01>([&](TFO_VerkaufspreisKalkulationNeuBearbeiten01 *f) {
        // The second argument turns on the comparison of the stored result with the newly
        // calculated one.
        EXPECT_EQ(f->KalkulationDurchfuehrenUndAnzeigen(false, true), 0);
        // The former amount uses the stored rate, 30 * 1 = 30, and so stays in euros; the current
        // one uses the row's rate, 30 * 1.1 = 33. Using today's rate for both would show a dollar
        // price that was never calculated.
        EXPECT_EQ(f->LabelVKPreisWert->text(), QStringLiteral("bisher: E 30,00 (= E 30,00);  aktuell: E 30,00 (= $ 33,00)"));
        EXPECT_EQ(f->LabelRohertragWert->text(), QStringLiteral("bisher: E 10,00 (= E 10,00);  aktuell: E 10,00 (= $ 11,00)"));
        // Without comparing, the amounts alone.
        EXPECT_EQ(f->KalkulationDurchfuehrenUndAnzeigen(false, false), 0);
        EXPECT_EQ(f->LabelVKPreisWert->text(), QStringLiteral("E 30,00 = $ 33,00"));
        f->abbrechenAction()->trigger();
    });
    TVKPreisKalkulationen k(nullptr);
    // Opens the existing calculation 900 of this price row; the callback above runs here and
    // cancels.
    k.KalkulationZuPreisIDBearbeiten(vkUsd);
}

// Only the rate of the former calculation is stored: the former foreign amount is shown in the
// currency that holds that rate (the row moved from dollars to francs), in the row's currency when
// no other one holds it (the dollar's rate changed since), and without a sign when several do.
TEST_F(CalculationEditors, TheFormerForeignAmountIsShownInTheCurrencyOfItsRate)
{
    sql("update SUP_CALCULATION_TEMPLATES set DEFAULT_CALCULATION = 0");
    // The franc's rate of 0.9 differs from the dollar's 1.1, so a rate of 1.1 points to exactly
    // one currency until the last case adds another.
    sql("insert into SUP_CURRENCIES (ID, CURRENCYNAME, CURRENCY_CODE, CURRENCY, EXCHANGERATE, DEFAULT_CURRENCY) "
        "values (3, 'Franken', 'CHF', 'F', 0.9, 0)");
    // waehrung is the currency of the price row now, kursAlt the rate stored with the former
    // calculation. zweiterDollar is the list of values for one more currency, or null when none is
    // added.
    struct Fall
    {
        int waehrung;
        double kursAlt;
        const char *zweiterDollar;
        const char *erwartet;
    };
    // Traced from a price of 30: in the first case 1.1 is the dollar's rate alone, giving $ 33,00,
    // and now 30 * 0.9 = F 27,00. In the second no currency has 1.2, so the row's own dollar sign
    // goes with 36,00. In the third two currencies have 1.1 and the sign is dropped. That case
    // must stay last, because its extra currency remains in the table and would make the first one
    // ambiguous.
    const Fall faelle[] = {
        {3, 1.1, nullptr, "bisher: E 30,00 (= $ 33,00);  aktuell: E 30,00 (= F 27,00)"},
        {2, 1.2, nullptr, "bisher: E 30,00 (= $ 36,00);  aktuell: E 30,00 (= $ 33,00)"},
        {3, 1.1, "4, 'Kanada-Dollar', 'CAD', 'C', 1.1, 0", "bisher: E 30,00 (= 33,00);  aktuell: E 30,00 (= F 27,00)"},
    };
    int id = 900;
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.erwartet);
        if (fall.zweiterDollar)
            sql(QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCYNAME, CURRENCY_CODE, CURRENCY, EXCHANGERATE, DEFAULT_CURRENCY) "
                               "values (%1)").arg(QString::fromUtf8(fall.zweiterDollar)).toUtf8().constData());
        // Has to follow the insert so that the session knows the added currency.
        sitzungLaden();
        // Each case gets a price row and a calculation ID of its own, so the calculation opened is
        // the one of this case and not one left by an earlier case.
        const int vk = preis(2, Q, 1, -1, fall.waehrung, 0, 30.0, 35.70);
        // QString::arg writes the rate with a decimal point whatever the locale is, as SQL needs
        // it.
        sql(QStringLiteral("insert into BAS_PRODUCT_PRICE_CALCULATIONS (ID, PRICEID, PRODUCTID, TEMPLATEID, PRICEKIND, PARTS, FORMULA, "
                           "CALCULATEDPRICE, CALCULATEDPROFIT, EXCHANGERATE) values (%1, %2, %3, 0, 1, "
                           "'0|NPREIS_AP|' || ascii_char(13) || ascii_char(10) || '0|BPREIS_AP|', 'NPREIS_AP * 1.5', 30, 10, %4)")
                .arg(++id).arg(vk).arg(Q).arg(fall.kursAlt)
                .toUtf8()
                .constData());
        imFenster<TFO_VerkaufspreisKalkulationNeuBearbeiten01>([&](TFO_VerkaufspreisKalkulationNeuBearbeiten01 *f) {
            EXPECT_EQ(f->KalkulationDurchfuehrenUndAnzeigen(false, true), 0);
            EXPECT_EQ(f->LabelVKPreisWert->text(), QString::fromUtf8(fall.erwartet));
            f->abbrechenAction()->trigger();
        });
        TVKPreisKalkulationen k(nullptr);
        k.KalkulationZuPreisIDBearbeiten(vk);
    }
}

// Plain text functions, tested without the fixture and so without database or windows.
TEST(CalculationParts, LinesAndFormulaNames)
{
    const PartsLine l = parsePartsLine(QStringLiteral("1|NPREIS_BP|1234"));
    EXPECT_EQ(l.id, 1);
    EXPECT_EQ(l.name, QStringLiteral("NPREIS_BP"));
    EXPECT_EQ(l.reference, QStringLiteral("1234"));
    EXPECT_EQ(parsePartsLine(QStringLiteral("4|BPREIS_MIN|")).reference, QString());
    // Empty lines are dropped, and both CR LF and a single LF end a line, so a trailing line break
    // yields no extra entry.
    EXPECT_EQ(partsLines(QStringLiteral("0|A|\r\n\r\n3|B|\n")), (QStringList{QStringLiteral("0|A|"), QStringLiteral("3|B|")}));
    // Each occurrence of a listed name is removed, here NPREIS_AP twice, while blanks, brackets
    // and operators stay. BPREIS_AP does not occur and changes nothing, and NGEWICHT is not listed
    // and remains.
    EXPECT_EQ(formulaWithoutNames(QStringLiteral("(NPREIS_AP + NGEWICHT) * NPREIS_AP"), {QStringLiteral("NPREIS_AP"), QStringLiteral("BPREIS_AP")}),
              QStringLiteral("( + NGEWICHT) * "));
    EXPECT_EQ(formulaWithoutNames(QStringLiteral("npreis_ap * 2"), {QStringLiteral("NPREIS_AP")}), QStringLiteral("npreis_ap * 2"))
        << "names go with regard to case";
}

} // namespace

namespace {

// Builds a log entry from the few values the test varies; the IDs are fixed at 1, as the grid is
// checked by product number. The entries are passed to the log window directly and need no stored
// calculation.
TKalkulationsLogeintrag logeintrag(const char *nummer, int kontakt, TKalkulationslogEintragstyp typ, int waehrung, double alt, double neu)
{
    TKalkulationsLogeintrag e;
    e.KalkulationsID = 1;
    e.ProduktID = 1;
    e.Produktnummer = QString::fromLatin1(nummer);
    e.ProduktBezeichnung = QStringLiteral("Produkt ") + e.Produktnummer;
    e.VKPreisID = 1;
    e.PreislistenID = 1;
    e.KontaktID = kontakt;
    e.Menge = 1;
    e.Waehrung = waehrung;
    e.VKPreisAltEW = alt;
    e.VKPreisNeuEW = neu;
    // The foreign amounts follow from the euro amounts at 1.1 for currency 2 and are equal to them
    // otherwise: 1234.5 becomes 1357.95.
    e.VKPreisAltFW = alt * (waehrung == 2 ? 1.1 : 1.0);
    e.VKPreisNeuFW = neu * (waehrung == 2 ? 1.1 : 1.0);
    e.Eintragstyp = typ;
    return e;
}

TEST_F(CalculationEditors, TheLogGroupsByKindShowsAllContactsAndKeepsTheForeignFormat)
{
    // The entries are handed over in neither group nor number order, so the expected order can
    // only come from the grid. The contacts -1 and 0 are both included because both must read
    // "(alle)".
    const TKalkulationsLogeintraege log{logeintrag("P-2", -1, kletAenderungVorhanden, 2, 1234.5, 1300),
                                        logeintrag("P-1", K1, kletReferenzPreisNichtVorhanden, 1, 10, 10),
                                        logeintrag("P-0", 0, kletAenderungVorhanden, 1, 5, 6)};
    bool gezeigt = false;
    imModalenFenster<QDialog>([&](QDialog *d) {
        gezeigt = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Preiskalkulationslog anzeigen"));
        // The frame is reachable through this function only while the window is open; after
        // closing it gives null, which the end of the test checks.
        TFR_PreiskalkulationsLog01 *f = PreiskalkulationsLogFrame();
        ASSERT_NE(f, nullptr);
        grid::GridView *v = f->cxGridPreiskalkulationsLogDBTableViewPreiskalkulationsLog;
        EXPECT_EQ(f->Titel->title()->text(), QStringLiteral("Preiskalkulationslog (3 Einträge)"));
        // Two groups, both open, the rows by product number.
        ASSERT_EQ(v->rowCount(), 5);
        EXPECT_EQ(v->rowKind(0), grid::RowKind::Group);
        EXPECT_TRUE(v->groupCaption(0).contains(QStringLiteral("Änderungen vorhanden")));
        grid::GridColumn *nr = v->columnByFieldName(QStringLiteral("PRODUCTNO"));
        grid::GridColumn *kontakt = v->columnByFieldName(QStringLiteral("CONTACTNAME"));
        EXPECT_EQ(v->displayText(1, nr), QStringLiteral("P-0"));
        EXPECT_EQ(v->displayText(2, nr), QStringLiteral("P-2"));
        EXPECT_EQ(v->displayText(1, kontakt), QStringLiteral("(alle)"));
        EXPECT_EQ(v->displayText(2, kontakt), QStringLiteral("(alle)"));
        EXPECT_TRUE(v->groupCaption(3).contains(QStringLiteral("Referenzpreis fehlt")));
        EXPECT_TRUE(v->rowExpanded(0));
        EXPECT_TRUE(v->rowExpanded(3));
        EXPECT_EQ(v->displayText(4, kontakt), QStringLiteral("K1; Nr. K1"));

        grid::GridColumn *altEW = v->columnByFieldName(QStringLiteral("SELLPRICE_OLD_LC"));
        grid::GridColumn *altFW = v->columnByFieldName(QStringLiteral("SELLPRICE_OLD_FC"));
        EXPECT_EQ(v->displayText(2, altEW), QStringLiteral("E 1.234,50"));
        const QString fremd = v->displayText(2, altFW);
        EXPECT_TRUE(fremd.contains(QLatin1Char('$'))) << fremd.toStdString();
        // The signal is sent by hand so that the menu updates the state of its actions without
        // being opened.
        f->AdvPopupMenuPreiskalkulationsLog->aboutToShow();
        EXPECT_TRUE(f->ActionAnzeigeFormatSetzen->isChecked());
        // Turning the format off leaves the plain number 1234,5 in the column of the own currency.
        // The foreign column keeps its text, where the sign is what tells one row's currency from
        // another's.
        f->ActionAnzeigeFormatSetzen->trigger();
        EXPECT_EQ(v->displayText(2, altEW), QStringLiteral("1234,5"));
        EXPECT_EQ(v->displayText(2, altFW), fremd);

        // The title counts the entries left by the filter, not the group headings, and changes to
        // the singular for one.
        v->setFilterValue(nr, QStringLiteral("P-1"));
        EXPECT_EQ(f->Titel->title()->text(), QStringLiteral("Preiskalkulationslog (1 Eintrag)"));
        EXPECT_TRUE(f->ActionFilterzeileZuruecksetzen->isEnabled());
        static_cast<TFO_PreiskalkulationsLogAnzeigen01 *>(d)->ActionSchliessen->trigger();
    });
    EXPECT_EQ(PreiskalkulationsLogAnzeigen(nullptr, log), 1);
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(PreiskalkulationsLogFrame(), nullptr);
}

} // namespace

namespace {

// Three windows deep in part: the modal list stays open while its actions open the template editor
// twice, first for a new template and then for the existing one.
TEST_F(CalculationEditors, TheTemplateListOfTheKindOpensTheEditorForNewAndExistingTemplates)
{
    // Both start with values that are not expected at the end, so an editor that never opened is
    // noticed.
    int neuGezeigt = 0, bearbeitetTyp = -1;
    imModalenFenster<LookupRowListWindow>([&](LookupRowListWindow *w) {
        ASSERT_NE(w, nullptr);
        // Only the sales-price template of the fixture.
        ASSERT_EQ(w->view()->rowCount(), 1);
        // One callback serves one opening, so each is registered just before the action that opens
        // the editor.
        imFenster<TFO_KalkulationsvorlagenNeuBearbeiten01>([&](TFO_KalkulationsvorlagenNeuBearbeiten01 *f) {
            neuGezeigt = f->Bestandteile->offeredView()->rowCount();
            f->abbrechenAction()->trigger();
        });
        w->neuAction()->trigger();
        imFenster<TFO_KalkulationsvorlagenNeuBearbeiten01>([&](TFO_KalkulationsvorlagenNeuBearbeiten01 *f) {
            bearbeitetTyp = f->module().row().field(QStringLiteral("CALCTYPE")).asInteger();
            EXPECT_EQ(f->cxDBTextEditKalkulationsvorlageBezeichnung->text(), QStringLiteral("Aufschlag"));
            EXPECT_EQ(f->Bestandteile->chosenView()->rowCount(), 2);
            f->abbrechenAction()->trigger();
        });
        // Editing applies to the focused row, which is therefore set first; it is template 1 with
        // the label "Aufschlag".
        w->view()->setFocusedRowIndex(0);
        w->bearbeitenAction()->trigger();
        // Ends the list's modal loop; without it KalkulationsvorlagenAnzeigen would not return.
        w->done(QDialog::Rejected);
    });
    KalkulationsvorlagenAnzeigen(nullptr, klktVerkaufspreiskalkulation);
    EXPECT_EQ(neuGezeigt, 5);
    EXPECT_EQ(bearbeitetTyp, 2);
}

} // namespace

// The editor as a person meets it: the first column of the offered components is a tick column
// without a field name above it, the window with its buttons fits a 1600x1000 screen and can be
// made as small as a 1024x768 one, and the base product's price shows in the program's locale.
TEST_F(CalculationEditors, TheEditorFitsTheScreenTicksInTheFirstColumnAndShowsTheBasePriceInTheProgramsLocale)
{
    basisVorlageAnlegen();
    // A default-constructed QLocale takes the current default, so this keeps the state of the test
    // run. Together with the list of translators it allows what installProgramLocale changes for
    // the whole process to be undone below.
    const QLocale testLocale;
    const QList<QTranslator *> testUebersetzer = qApp->findChildren<QTranslator *>();
    installProgramLocale(*qApp);
    // The window's values are collected in these variables and judged after the locale has been
    // restored. An ASSERT inside the callback leaves only the callback, so the restoring code is
    // reached in that case as well.
    QString preisText, kopf;
    int hoehe = 0, hinweisHoehe = 0, mindestHoehe = 0, mindestBreite = 0;
    QStringList ausserhalb;
    bool getickt = false;
    QStringList hakenTexte;
    imFenster<TFO_KalkulationsvorlagenNeuBearbeiten01>([&](TFO_KalkulationsvorlagenNeuBearbeiten01 *f) {
        // Lets pending layout and paint events run first; sizes and positions read before that
        // could be provisional.
        QCoreApplication::processEvents();
        grid::GridView *v = f->Bestandteile->chosenView();
        if (v->rowCount() > 0)
            preisText = v->displayText(0, v->columnByFieldName(QStringLiteral("xVALUE")));
        grid::GridBody *body = f->Bestandteile->offeredGrid()->body();
        int erste = -1;
        // i counts positions on the screen and logicalIndex turns them into model columns. The
        // first one not hidden is what a person sees at the far left, even if columns were moved.
        for (int i = 0; i < body->header()->count() && erste < 0; ++i)
            if (!body->header()->isSectionHidden(body->header()->logicalIndex(i)))
                erste = body->header()->logicalIndex(i);
        ASSERT_GE(erste, 0);
        auto *kopfzeile = qobject_cast<grid::GridHeaderView *>(body->header());
        ASSERT_NE(kopfzeile, nullptr);
        // Asks for the heading as drawn at the column's present width, since the check is about
        // what is visible and not about the field name behind it.
        kopf = kopfzeile->shownText(erste, body->header()->sectionSize(erste));
        hoehe = f->frameGeometry().height();
        // The program opens every window at its size hint, within the screen.
        hinweisHoehe = f->sizeHint().height();
        mindestHoehe = f->minimumSizeHint().height();
        mindestBreite = f->minimumSizeHint().width();
        // Collects the buttons whose lower edge, converted to the window's coordinates, lies below
        // the window's height. They would exist but be out of reach.
        for (QPushButton *b : f->findChildren<QPushButton *>())
            if (b->isVisible() && (b->text().contains(QStringLiteral("Speichern")) || b->text().contains(QStringLiteral("Abbrechen")))
                && b->mapTo(f, QPoint(0, b->height())).y() > f->height())
                ausserhalb << b->text();
        // A click into the first column of the component without further questions ticks it.
        const QModelIndex zelle = body->model()->index(4, erste);
        const QRect r = body->visualRect(zelle);
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, r.center());
        QCoreApplication::processEvents();
        // Two rows of the stored base product plus two of the component just clicked make four.
        getickt = f->Bestandteile->chosenView()->rowCount() == 4;
        // Read as text (export, print, grouping) the tick column gives what it shows.
        grid::GridView *angeboten = f->Bestandteile->offeredGrid()->activeView();
        grid::GridColumn *haken = angeboten->columnByFieldName(QStringLiteral("SELECTED"));
        for (int i = 0; i < angeboten->rowCount(); ++i)
            hakenTexte << angeboten->displayText(i, haken);
        f->abbrechenAction()->trigger();
    });
    EXPECT_EQ(KalkulationsvorlageBearbeiten(nullptr, 3), -2);
    // Locale and translators go back to their former state before any check is made, so later
    // tests see the test locale. Deleting inside the loop is possible because findChildren
    // returned a separate list.
    QLocale::setDefault(testLocale);
    for (QTranslator *u : qApp->findChildren<QTranslator *>())
        if (!testUebersetzer.contains(u)) {
            QCoreApplication::removeTranslator(u);
            delete u;
        }
    EXPECT_EQ(preisText, QStringLiteral("Nr. Q-1; EK-Preis netto: E 20,00"));
    EXPECT_EQ(kopf, QString());
    EXPECT_TRUE(getickt);
    // Ticks stand in row 1, the base product from the stored template, and in row 4, the one
    // clicked; unticked rows give empty text rather than 0.
    EXPECT_EQ(hakenTexte, (QStringList{QString(), QStringLiteral("\u2713"), QString(), QString(), QStringLiteral("\u2713")}));
    EXPECT_LE(hoehe, 1000);
    // Room left for the frame and a panel of a 1000 px screen.
    EXPECT_LE(hinweisHoehe, 900);
    EXPECT_LE(mindestHoehe, 768);
    EXPECT_LE(mindestBreite, 1024);
    EXPECT_TRUE(ausserhalb.isEmpty()) << ausserhalb.join(QLatin1Char(' ')).toStdString();
}

// With the base product's two rows and a second component ticked, the four chosen rows stand in
// their grid above the explanation, which stays readable beneath it.
TEST_F(CalculationEditors, TheFourChosenRowsStandAboveTheExplanation)
{
    // Template 3 brings the first two chosen rows; the click below adds the other two without a
    // pick window.
    basisVorlageAnlegen();
    imFenster<TFO_KalkulationsvorlagenNeuBearbeiten01>([&](TFO_KalkulationsvorlagenNeuBearbeiten01 *f) {
        QCoreApplication::processEvents();
        grid::GridBody *angeboten = f->Bestandteile->offeredGrid()->body();
        int erste = -1;
        for (int i = 0; i < angeboten->header()->count() && erste < 0; ++i)
            if (!angeboten->header()->isSectionHidden(angeboten->header()->logicalIndex(i)))
                erste = angeboten->header()->logicalIndex(i);
        ASSERT_GE(erste, 0);
        // The weights of the product ticked with a click into the first column.
        QTest::mouseClick(angeboten->viewport(), Qt::LeftButton, {}, angeboten->visualRect(angeboten->model()->index(2, erste)).center());
        QCoreApplication::processEvents();
        grid::GridView *v = f->Bestandteile->chosenView();
        ASSERT_EQ(v->rowCount(), 4);
        QLabel *erklaerung = nullptr;
        // The label is found by the beginning of its text, so a change to that wording makes the
        // next ASSERT fail.
        for (QLabel *l : f->findChildren<QLabel *>())
            if (l->text().startsWith(QStringLiteral("Legen Sie nun die Formel")))
                erklaerung = l;
        ASSERT_NE(erklaerung, nullptr);
        grid::GridBody *gewaehlt = f->Bestandteile->chosenGrid()->body();
        // Grid and label have different parents, so both rectangles are converted to the window's
        // coordinates before they are compared.
        const QRect gridFlaeche(gewaehlt->mapTo(f, QPoint(0, 0)), gewaehlt->size());
        const QRect textFlaeche(erklaerung->mapTo(f, QPoint(0, 0)), erklaerung->size());
        EXPECT_FALSE(gridFlaeche.intersects(textFlaeche)) << "grid " << gridFlaeche.top() << "-" << gridFlaeche.bottom() << ", text "
                                                          << textFlaeche.top() << "-" << textFlaeche.bottom();
        // heightForWidth gives the height the wrapped text needs at the label's present width. A
        // smaller label would cut off its last lines even without overlapping the grid.
        EXPECT_GE(textFlaeche.height(), erklaerung->heightForWidth(erklaerung->width())) << "the explanation shows every line";
        // visualRect is relative to the viewport, so the lower edge of the fourth row, index 3, is
        // compared with the viewport's height and not with the window's.
        const QRect vierte = gewaehlt->visualRect(gewaehlt->model()->index(3, 0));
        EXPECT_LE(vierte.bottom(), gewaehlt->viewport()->height()) << "the fourth row shows whole";
        f->abbrechenAction()->trigger();
    });
    EXPECT_EQ(KalkulationsvorlageBearbeiten(nullptr, 3), -2);
}
