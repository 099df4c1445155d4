/*
 * Runs the bank lookup and its modal list window against a fresh company database, from the search
 * terms to the values handed back. Lookups go through suche, which joins the three values into one
 * string for comparison. A call that opens the window returns only once the window is closed, so
 * what happens in it is queued beforehand with imFenster, and each step has to end by taking a row
 * or cancelling. The tests finish by checking that no queued step is left over, which would mean
 * that an expected window did not open.
 */
#include "FreshDatabase.h"
#include "ModalSteps.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "02_Bewegungsdaten/12_Bankdaten/uFO_BankenListeAnzeigen01.h"
#include "02_Bewegungsdaten/12_Bankdaten/uUN_BankDatenRoutinen.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridViewEvents.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

using namespace ferolt::bankdata;

namespace {

// The main data module on a fresh company database with the shipped extract of the bank-code
// list (seven offices: Bundesbank, three Postbank offices in Berlin and Potsdam, Dexia, and two
// of the Volksbank Chemnitz).
class BankDatenTest : public ::testing::Test
{
protected:
    // The responder stands before the data module is built, so that a message box raised from then
    // on gets its OK. installBankDaten has to run before the first lookup, since suche goes
    // through glBankDaten.
    void SetUp() override
    {
        dialoge = std::make_unique<ferolt::ui::ScriptedResponder>(ferolt::ui::ButtonOk);
        installBankDaten();
        dm = std::make_unique<TFO_HauptdatenModulDM>(programmOrdner.path());
        dm->IB_ConnectionMain.attach(datenbank.params());
        // The active database only borrows the addresses of two members of dm, so they are valid
        // until TearDown resets dm.
        TDatenbank &aktiv = *Global()->glDatenbanken->dbAktiveDatenbank;
        aktiv.dbIB_Connection = &dm->IB_ConnectionMain;
        aktiv.dbIB_Transaction = &dm->IB_TransactionMain;
        // Window layouts are stored below the temporary program folder, so the second window of a
        // test can read back what the first one stored.
        const QString formulare = QDir(programmOrdner.path()).filePath(QStringLiteral("FormStorage/"));
        QDir().mkpath(formulare);
        Global()->glPfade->pfSettingsFormStorage = formulare;
    }
    // The module goes while the responder still exists, so a dialog raised during its shutdown
    // would still be answered.
    void TearDown() override
    {
        dm.reset();
        dialoge.reset();
    }
    // Runs step in the next list window.
    void imFenster(std::function<void(TFO_BankenListeAnzeigen01 *)> step)
    {
        // The step is moved into the closure because it runs later, once the window is up. For a
        // different dialog the cast gives null, and the ASSERT leaves only this closure: the step
        // is skipped and the test itself carries on.
        fenster.add([step = std::move(step)](QDialog *d) {
            auto *f = qobject_cast<TFO_BankenListeAnzeigen01 *>(d);
            ASSERT_NE(f, nullptr);
            step(f);
        });
    }
    // Name, code and BIC are copies that the lookup may overwrite; what it leaves in them goes to
    // ergebnis as "name|code|BIC". The tests expect 0 for no match, 1 for a single match taken
    // over, 2 for a row taken from the list and -3 for a cancelled list.
    std::int8_t suche(QString name, QString blz, QString bic, bool erzwingen = false)
    {
        const std::int8_t r = Global()->glBankDaten->BankdatenErmitteln(&dm->IB_TransactionMain, name, blz, bic, erzwingen);
        ergebnis = name + QLatin1Char('|') + blz + QLatin1Char('|') + bic;
        return r;
    }
    // Reads one column as text, row by row in the order of the view and under its current filter,
    // so a comparison checks order and duplicates too.
    static QStringList spalte(TFO_BankenListeAnzeigen01 *f, const char *feld)
    {
        QStringList werte;
        for (int i = 0; i < f->Ansicht()->recordCount(); ++i)
            werte << f->Ansicht()->value(i, f->Ansicht()->columnByFieldName(QLatin1String(feld))).toString();
        return werte;
    }
    // Types as a user does: into the focused field.
    static void tippen(TFO_BankenListeAnzeigen01 *f, QLineEdit *e, const QString &text)
    {
        // The focus has to be set before the text: the window filters on a change only in the
        // field that has the focus, and setText alone would leave the list as it was.
        f->activateWindow();
        e->setFocus();
        e->setText(text);
    }

    // Members are destroyed in reverse order, so the folder and the database outlive the module
    // that works on them.
    testsupport::TempFolder programmOrdner;
    testsupport::FreshDatabase datenbank;
    std::unique_ptr<ferolt::ui::ScriptedResponder> dialoge;
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
    testsupport::ModalSteps fenster;
    QString ergebnis;
};

TEST_F(BankDatenTest, OneMatchIsTakenOverAndNoneLeavesTheValuesAlone)
{
    // Ends the test here if the service is not installed, as suche dereferences it unchecked.
    ASSERT_TRUE(Global()->glBankDaten);
    // The last member is the joined string after the call. Without a match it repeats the input:
    // the code "10A" gives 0 and "|10A|".
    struct Fall
    {
        const char *name, *blz, *bic;
        int ergebnis;
        const char *danach;
    };
    const Fall faelle[] = {
        {"", "10000000", "", 1, "Bundesbank|10000000|MARKDEF1100"},
        {"", "", "MARKDEF1100", 1, "Bundesbank|10000000|MARKDEF1100"},
        {"Dexia", "", "", 1, "Dexia Kommunalbank Deutschland|10019610|DXIADEBBXXX"},
        // The name is found anywhere in the bank name.
        {"Kommunal", "", "", 1, "Dexia Kommunalbank Deutschland|10019610|DXIADEBBXXX"},
        {"", "10A", "", 0, "|10A|"},
        // Typed wildcards and quotes are plain characters.
        {"%", "", "", 0, "%||"},
        {"Post_ank", "", "", 0, "Post_ank||"},
        {"O'Hara", "", "", 0, "O'Hara||"},
        {"x') or (1=1", "", "", 0, "x') or (1=1||"},
        {"", "1') or ('1'='1", "", 0, "|1') or ('1'='1|"},
        // Longer than any column: no match, no error.
        {"", "", "MARKDEF1100XXXXXXXXXX", 0, "||MARKDEF1100XXXXXXXXXX"},
        // Blank criteria do not count; the other values are used untrimmed.
        {"  ", "10000000", "  ", 1, "Bundesbank|10000000|MARKDEF1100"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name + std::string("/") + f.blz + "/" + f.bic);
        // suche has to come first, since it fills the ergebnis that the next line compares.
        EXPECT_EQ(suche(QString::fromUtf8(f.name), QLatin1String(f.blz), QLatin1String(f.bic)), f.ergebnis);
        EXPECT_EQ(ergebnis, QString::fromUtf8(f.danach));
    }
    // Longer than the statement's room for a value (a name with the two "%" around it): no match,
    // no database error, nothing changed.
    for (const auto &[name, blz, bic] : {std::tuple{QString(199, QLatin1Char('x')), QString(), QString()},
                                         std::tuple{QString(), QString(201, QLatin1Char('1')), QString()},
                                         std::tuple{QString(), QString(), QString(201, QLatin1Char('M'))}}) {
        // Each case comes to 201 characters: the name has 199 plus the two signs around it, the
        // code and the BIC have 201 of their own.
        SCOPED_TRACE(name.size() + blz.size() + bic.size());
        EXPECT_EQ(suche(name, blz, bic), 0);
        EXPECT_EQ(ergebnis, name + QLatin1Char('|') + blz + QLatin1Char('|') + bic);
    }
    EXPECT_EQ(fenster.pending(), 0);
    // Every pooled cursor went back.
    for (int i = 1; i <= TFO_HauptdatenModulDM::PoolGroesse; ++i)
        EXPECT_EQ(dm->IB_CursorTEMP(i).tag(), 0) << i;
}

// Each window is prepared before the lookup that opens it. Uebernehmen makes the lookup answer 2
// with the values of the focused row, while Abbrechen and reject both make it answer -3.
TEST_F(BankDatenTest, SeveralMatchesOpenTheListWithTheTermsWhereTakingAndCancellingAnswer)
{
    // A code with branches: the list shows the codes starting with it.
    imFenster([](TFO_BankenListeAnzeigen01 *f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("BLZ-Suche"));
        EXPECT_EQ(f->BLZ()->text(), QStringLiteral("1001"));
        EXPECT_TRUE(f->Bankname()->text().isEmpty());
        EXPECT_TRUE(f->Stadt()->text().isEmpty());
        // Four of the seven rows start with 1001: the three Postbank offices under 10010010 and
        // Dexia under 10019610.
        EXPECT_EQ(spalte(f, "BANKCODE"), QStringList({"10010010", "10010010", "10010010", "10019610"}));
        EXPECT_TRUE(f->Zuruecksetzen()->isEnabled());
        // Three offices share the code, so the row is looked up by its city instead of by a fixed
        // position.
        const int potsdam = int(spalte(f, "CITY").indexOf(QStringLiteral("Potsdam")));
        ASSERT_GE(potsdam, 0);
        f->Ansicht()->setFocusedRowIndex(potsdam);
        f->Uebernehmen()->trigger();
    });
    EXPECT_EQ(suche(QString(), QStringLiteral("1001"), QString()), 2);
    EXPECT_EQ(ergebnis, QStringLiteral("Postbank|10010010|PBNKDEFFXXX"));

    // The name keeps the database's case rules.
    EXPECT_EQ(suche(QStringLiteral("Bank"), QStringLiteral("1001"), QStringLiteral("P")), 0);
    // With a small "b" the same terms do match: "bank" is part of "Postbank", which "Bank" is not.
    // Dexia also has the code and a "bank" in its name, but its BIC starts with D, so the three
    // Postbank offices remain and the list opens.
    imFenster([](TFO_BankenListeAnzeigen01 *f) {
        EXPECT_EQ(f->BIC()->text(), QStringLiteral("P"));
        f->Abbrechen()->trigger();
    });
    EXPECT_EQ(suche(QStringLiteral("bank"), QStringLiteral("1001"), QStringLiteral("P")), -3);
    // Name and BIC emptied, the code as it was.
    EXPECT_EQ(ergebnis, QStringLiteral("|1001|"));

    imFenster([](TFO_BankenListeAnzeigen01 *f) {
        EXPECT_EQ(f->Bankname()->text(), QStringLiteral("Postbank"));
        EXPECT_TRUE(f->BLZ()->text().isEmpty());
        EXPECT_EQ(spalte(f, "CITY"), QStringList({"Berlin", "Berlin", "Potsdam"}));
        f->reject();
    });
    EXPECT_EQ(suche(QStringLiteral("Postbank"), QString(), QString()), -3);

    // A name found anywhere filters the list only by names starting with it.
    imFenster([](TFO_BankenListeAnzeigen01 *f) {
        EXPECT_EQ(f->Bankname()->text(), QStringLiteral("bank"));
        // The lookup found "bank" inside names such as Postbank and Bundesbank, but no name begins
        // with it. The list therefore opens empty, and without a row there is nothing to take.
        EXPECT_EQ(f->Ansicht()->recordCount(), 0);
        EXPECT_FALSE(f->Uebernehmen()->isEnabled());
        f->reject();
    });
    EXPECT_EQ(suche(QStringLiteral("bank"), QString(), QString()), -3);

    // Forced: also for no match; a code that is no number gives the list no term.
    imFenster([](TFO_BankenListeAnzeigen01 *f) {
        // "10A" cannot be passed on as a number, so the field stays empty, all seven rows show and
        // there is nothing to reset.
        EXPECT_TRUE(f->BLZ()->text().isEmpty());
        EXPECT_EQ(f->Ansicht()->recordCount(), 7);
        EXPECT_FALSE(f->Zuruecksetzen()->isEnabled());
        f->Ansicht()->setFocusedRowIndex(int(spalte(f, "BIC").indexOf(QStringLiteral("MARKDEF1100"))));
        f->Uebernehmen()->trigger();
    });
    // The last argument forces the window. Without it the same code simply answers 0, as the test
    // above shows.
    EXPECT_EQ(suche(QString(), QStringLiteral("10A"), QString(), true), 2);
    EXPECT_EQ(ergebnis, QStringLiteral("Bundesbank|10000000|MARKDEF1100"));

    // Nothing given: every row matches, so the list opens.
    imFenster([](TFO_BankenListeAnzeigen01 *f) {
        EXPECT_EQ(f->Ansicht()->recordCount(), 7);
        f->reject();
    });
    EXPECT_EQ(suche(QString(), QString(), QString()), -3);
    EXPECT_EQ(fenster.pending(), 0);
}

TEST_F(BankDatenTest, TheListFiltersOnTheFocusedFieldOnlyAndResetEmptiesAll)
{
    imFenster([](TFO_BankenListeAnzeigen01 *f) {
        EXPECT_EQ(f->Ansicht()->recordCount(), 7);
        struct Schritt
        {
            const char *stadt;
            QStringList orte;
        };
        // Each text replaces the one before it. Case does not matter here, and "?" stands for one
        // character, so "B?rlin" finds the four Berlin rows, whereas the lookup itself takes typed
        // wildcards literally.
        for (const Schritt &s : {Schritt{"pots", {"Potsdam"}}, Schritt{"B?rlin", {"Berlin", "Berlin", "Berlin", "Berlin"}},
                                 Schritt{"chemnitz, s", {"Chemnitz, Sachs", "Chemnitz, Sachs"}}, Schritt{"Kiel", {}}}) {
            SCOPED_TRACE(s.stadt);
            tippen(f, f->Stadt(), QString::fromUtf8(s.stadt));
            EXPECT_EQ(spalte(f, "CITY"), s.orte);
            EXPECT_TRUE(f->Zuruecksetzen()->isEnabled());
            EXPECT_TRUE(f->ZuruecksetzenLink()->isEnabled());
            EXPECT_EQ(f->Uebernehmen()->isEnabled(), !s.orte.isEmpty());
        }
        // The code and the BIC start with what is typed; conditions add up.
        tippen(f, f->Stadt(), QStringLiteral("Berlin"));
        // Of the four Berlin rows the code drops the Bundesbank (10000000), which leaves two
        // Postbank offices and Dexia; the BIC then leaves Dexia alone.
        tippen(f, f->BLZ(), QStringLiteral("1001"));
        EXPECT_EQ(f->Ansicht()->recordCount(), 3);
        tippen(f, f->BIC(), QStringLiteral("dxia"));
        EXPECT_EQ(spalte(f, "BANKNAME"), QStringList({"Dexia Kommunalbank Deutschland"}));
        // Text the program writes into a field without focus does not filter.
        f->Bankname()->setText(QStringLiteral("Bundesbank"));
        // Had the text filtered, no row would be left, because the remaining one is Dexia.
        EXPECT_EQ(f->Ansicht()->recordCount(), 1);

        // Reset also has to empty the Bankname field, whose text never took part in the filter.
        f->Zuruecksetzen()->trigger();
        for (QLineEdit *e : {f->Stadt(), f->Bankname(), f->BLZ(), f->BIC()})
            EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
        EXPECT_EQ(f->Ansicht()->recordCount(), 7);
        EXPECT_FALSE(f->Zuruecksetzen()->isEnabled());
        EXPECT_FALSE(f->ZuruecksetzenLink()->isEnabled());
        // Blanks are no condition.
        tippen(f, f->Stadt(), QStringLiteral("   "));
        EXPECT_EQ(f->Ansicht()->recordCount(), 7);
        EXPECT_FALSE(f->Zuruecksetzen()->isEnabled());
        f->reject();
    });
    QString name, bic;
    // A negative start value gives the list no term, hence the seven rows above. The 0 afterwards
    // shows that the call writes the code even when the window is cancelled.
    int blz = -5;
    EXPECT_EQ(BankenListeAnzeigen(nullptr, name, blz, bic), -1);
    EXPECT_EQ(blz, 0);
    EXPECT_EQ(fenster.pending(), 0);
}

TEST_F(BankDatenTest, TheWindowOffersOnlyItsFourColumnsAndKeepsTheirWidths)
{
    // A user who keeps the whole layout of the grids.
    glGridViewEreignisse().gridEinstellungen = GridStoredPropertySwitches::allOn();
    // The switches are global, so they are put back by a destructor, which also runs when a failed
    // ASSERT leaves the test early. Later tests in the same process would otherwise store whole
    // layouts too.
    struct Zurueck
    {
        ~Zurueck() { glGridViewEreignisse().gridEinstellungen = GridStoredPropertySwitches(); }
    } zurueck;
    // Written by the first window step and compared in the second, so it has to live outside both.
    int breite = 0;
    imFenster([&](TFO_BankenListeAnzeigen01 *f) {
        QStringList sichtbar;
        for (grid::GridColumn *c : f->Ansicht()->columns())
            if (c->visible() || c->visibleForCustomization())
                sichtbar << c->caption();
        EXPECT_EQ(sichtbar, QStringList({"Stadt", "Bank", "BLZ", "BIC"}));
        EXPECT_FALSE(f->Ansicht()->filterBoxVisible());
        EXPECT_FALSE(f->Ansicht()->editing);
        grid::GridColumn *bank = f->Ansicht()->columnByFieldName(QStringLiteral("BANKNAME"));
        // A width 77 above the present one cannot be mistaken for the default when the next window
        // is checked.
        breite = bank->width() + 77;
        bank->setWidth(breite);
        // The popup: the standard entries, no filter row.
        emit f->popupMenu()->aboutToShow();
        // The entries sit one level down, in the submenus. The "&" marking a shortcut key is
        // removed so that the texts compare as read.
        QStringList eintraege;
        for (QAction *a : f->popupMenu()->actions())
            if (QMenu *m = a->menu())
                for (QAction *b : m->actions())
                    eintraege << b->text().remove(QLatin1Char('&'));
        // Guards the next check, which an empty menu would pass without proving anything.
        EXPECT_FALSE(eintraege.isEmpty());
        EXPECT_FALSE(eintraege.contains(QStringLiteral("Filterzeile")));
        f->reject();
    });
    QString name, bic;
    int blz = 10000000;
    EXPECT_EQ(BankenListeAnzeigen(nullptr, name, blz, bic), -1);

    imFenster([&](TFO_BankenListeAnzeigen01 *f) {
        EXPECT_EQ(f->BLZ()->text(), QStringLiteral("10000000"));
        EXPECT_EQ(f->Ansicht()->columnByFieldName(QStringLiteral("BANKNAME"))->width(), breite);
        EXPECT_EQ(f->Ansicht()->recordCount(), 1);
        f->Uebernehmen()->trigger();
    });
    // Set again, since the cancelled call above may have changed it.
    blz = 10000000;
    // Called directly, the window answers 0 for a taken row and -1 for a cancelled one, unlike the
    // codes of the lookup.
    EXPECT_EQ(BankenListeAnzeigen(nullptr, name, blz, bic), 0);
    EXPECT_EQ(name + QLatin1Char('|') + QString::number(blz) + QLatin1Char('|') + bic, QStringLiteral("Bundesbank|10000000|MARKDEF1100"));
    EXPECT_EQ(fenster.pending(), 0);
}

} // namespace
