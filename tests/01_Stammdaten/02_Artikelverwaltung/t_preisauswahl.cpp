/*
 * Drives the price pick window from the inside and checks what it shows and what it hands back.
 * PreisAuswaehlen opens the window and returns once it is closed, so a test of the window first
 * gives imFenster a step and then makes the call, during which the step runs. Steps check on the
 * spot or pass what they read through captured variables, which the test compares after the call.
 * The rows come from the product fixture's tables, changed by sql() where a test needs other data.
 */
#include "ProductFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "01_Stammdaten/01_Kontaktverwaltung/PickerWindowParts.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_PreisAuswahlAnzeigen01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_PreisAuswahlAnzeigenDM.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "TestFiles.h"
#include "ZellenEingabe.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QProcess>
#include <QTimer>
#include <QScopeGuard>

using namespace ferolt::products;

namespace {

// Gives each test a loaded session. A test that changes a table the session has read, such as the
// currencies, calls sitzungLaden() again before it opens the window.
class PricePick : public ProductTest
{
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        sitzungLaden();
    }
    void TearDown() override
    {
        ProductTest::TearDown();
    }
    // Has to come before PreisAuswaehlen, which blocks while the window is open. A failed ASSERT
    // inside a step leaves the step alone, so the checks after the call still run. A step may end
    // with the window open: the purchase test does so and expects 0 back, as for a cancel.
    void imFenster(std::function<void(TFO_PreisAuswahlAnzeigen01 *)> step) { imModalenFenster<TFO_PreisAuswahlAnzeigen01>(std::move(step)); }
    // Sorted, so that a comparison does not hang on the order in which the view shows its rows.
    static QList<int> ids(grid::GridView *v)
    {
        QList<int> r;
        for (int i = 0; i < v->rowCount(); ++i)
            r << v->value(i, v->columnByFieldName(QStringLiteral("ID"))).toInt();
        std::sort(r.begin(), r.end());
        return r;
    }
};

// List 0 stands for no list given, and the window opens on list 1, the default for sales prices.
// The step focuses the row with ID 2 and accepts it; the call returns that ID and copies the row
// into z, the gross price being 9.00 * 1.19 = 10.71.
TEST_F(PricePick, NoListShowsTheTypesDefaultListAndThePickFillsTheRow)
{
    imFenster([](TFO_PreisAuswahlAnzeigen01 *f) {
        ASSERT_NE(f, nullptr);
        grid::GridView *v = f->AktuellerView();
        // The sales rows of the standard list 1 only.
        EXPECT_EQ(ids(v), (QList<int>{1, 2, 3}));
        EXPECT_EQ(f->cxImageComboBoxPreislisten()->value().toInt(), 1);
        EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Preise für: Produkt P (P-1)"));
        EXPECT_TRUE(v->columnByFieldName(QStringLiteral("PROFIT"))->visible());
        EXPECT_EQ(v->columnByFieldName(QStringLiteral("CONTACTID"))->caption(), QStringLiteral("Preis gilt für Kunde"));
        for (int i = 0; i < v->rowCount(); ++i)
            if (v->value(i, v->columnByFieldName(QStringLiteral("ID"))).toInt() == 2)
                v->setFocusedRowIndex(i);
        f->uebernehmenAction()->trigger();
    });
    TPreisZeile z;
    // Both are set beforehand, so that the checks at the end show that the pick leaves them as
    // they were.
    z.IstAusgewaehlt = true;
    z.MehrwertSteuerCode = 2;
    EXPECT_EQ(PreisAuswaehlen(nullptr, pptVerkaufspreise, P, 0, z), 2);
    EXPECT_EQ(z.PreisID, 2);
    EXPECT_EQ(z.ProduktID, P);
    EXPECT_EQ(z.PreisGueltigFuerKontaktID, -1);
    EXPECT_EQ(z.PreisGehoertZuPreisListenID, 1);
    EXPECT_DOUBLE_EQ(z.PreisGueltigAbMenge, 10);
    EXPECT_DOUBLE_EQ(z.PreisNetto, 9.0);
    EXPECT_DOUBLE_EQ(z.PreisBrutto, 10.71);
    EXPECT_DOUBLE_EQ(z.Rabatt, 0.0) << "a NULL discount gives 0";
    EXPECT_TRUE(z.IstAusgewaehlt);
    EXPECT_EQ(z.MehrwertSteuerCode, 2);
}

// The list given is -5, and the window still shows P's three purchase rows; the call returns 0, as
// nothing is picked.
TEST_F(PricePick, APurchasePickHidesTheProfitAndListsTheSuppliers)
{
    imFenster([](TFO_PreisAuswahlAnzeigen01 *f) {
        grid::GridView *v = f->AktuellerView();
        EXPECT_EQ(ids(v).size(), 3);
        grid::GridColumn *profit = v->columnByFieldName(QStringLiteral("PROFIT"));
        EXPECT_FALSE(profit->visible());
        EXPECT_FALSE(profit->visibleForCustomization());
        grid::GridColumn *kontakt = v->columnByFieldName(QStringLiteral("CONTACTID"));
        EXPECT_EQ(kontakt->caption(), QStringLiteral("Preis gilt für Lieferant"));
        // The lookup has to hold the two suppliers and the entry -1, the contact of a price that
        // holds for every supplier.
        QList<int> kontakte;
        for (const auto &i : kontakt->editor().lookupItems)
            kontakte << i.key.toInt();
        std::sort(kontakte.begin(), kontakte.end());
        EXPECT_EQ(kontakte, (QList<int>{-1, S1, S2}));
        EXPECT_EQ(v->columnByFieldName(QStringLiteral("PRICE_NET"))->caption(), QStringLiteral("EK-Preis netto"));
    });
    TPreisZeile z;
    EXPECT_EQ(PreisAuswaehlen(nullptr, pptEinkaufspreise, P, -5, z), 0);
}

// A sales row's profit beside its price gives away the purchase price: without the right to see
// prices the pick neither shows nor offers it; shown again it reads as dashes, and a header click
// or the group box neither orders nor groups the rows by it.
TEST_F(PricePick, WithoutThePriceRightASalesPickShowsNoProfit)
{
    // Rows 1, 2 and 3 get the profits 12.25, 11.25 and 10.25. The ,25 marks a profit in the shown
    // texts, and as the profit falls while the ID rises, sorting by it changes the order of rows
    // listed by ID.
    sql(QStringLiteral("update BAS_PRODUCTS_PRICES set PROFIT = 13.25 - ID where PRICETYPE = 2"));
    const auto rechte = gridAktionsDienste().rechtErteilt;
    // The function that answers for the rights is shared beyond this test; the guard puts the old
    // one back on each way out, also when an ASSERT returns early.
    const auto zurueck = qScopeGuard([&] { gridAktionsDienste().rechtErteilt = rechte; });
    for (const bool recht : {true, false}) {
        SCOPED_TRACE(recht);
        gridAktionsDienste().rechtErteilt = [recht](const QString &r) { return recht || r != QLatin1String("xProdukte_PreiseEinsehen"); };
        QStringList texte;
        QList<int> vorher, nachher;
        bool gruppiert = false;
        imFenster([&](TFO_PreisAuswahlAnzeigen01 *f) {
            grid::GridView *v = f->AktuellerView();
            grid::GridColumn *profit = v->columnByFieldName(QStringLiteral("PROFIT"));
            EXPECT_EQ(profit->visible(), recht);
            EXPECT_EQ(profit->visibleForCustomization(), recht);
            // Shown by force in both passes, so that the texts, the header click and the drag are
            // tried even where the window has hidden the column.
            profit->setVisible(true);
            QApplication::processEvents();
            const auto zeilen = [v] {
                QList<int> r;
                for (int i = 0; i < v->rowCount(); ++i)
                    r << v->value(i, v->columnByFieldName(QStringLiteral("ID"))).toInt();
                return r;
            };
            for (int i = 0; i < v->rowCount(); ++i)
                texte << v->displayText(i, profit);
            vorher = zeilen();
            testsupport::gridKopfKlicken(f->grid(), profit);
            nachher = zeilen();
            // Dragged last, because grouping would rearrange the rows that the lists above are
            // read from.
            gruppiert = testsupport::aufGruppierfeldZiehen(f->grid(), profit) && v->groupedColumns().contains(profit);
            f->reject();
        });
        TPreisZeile z;
        PreisAuswaehlen(nullptr, pptVerkaufspreise, P, 0, z);
        // Without rows the loop below would check nothing, and with a single row no click could
        // change the order.
        ASSERT_GT(texte.size(), 1);
        for (const QString &t : texte)
            EXPECT_EQ(t.contains(QStringLiteral(",25")), recht) << t.toStdString();
        EXPECT_EQ(texte.count(QStringLiteral("---")), recht ? 0 : texte.size());
        EXPECT_EQ(nachher != vorher, recht) << "a header click on the profit";
        EXPECT_EQ(gruppiert, recht) << "the profit dropped on the group box";
    }
}

// Q has no sales row, so the accept action is disabled, and QAction::trigger() does nothing on a
// disabled action. The net price that was in the line before has to stay.
TEST_F(PricePick, AProductWithoutRowsChoosesNothing)
{
    bool aus = false;
    imFenster([&](TFO_PreisAuswahlAnzeigen01 *f) {
        aus = !f->uebernehmenAction()->isEnabled();
        f->uebernehmenAction()->trigger();
    });
    TPreisZeile z;
    z.PreisNetto = 4.2;
    EXPECT_EQ(PreisAuswaehlen(nullptr, pptVerkaufspreise, Q, 1, z), 0);
    EXPECT_TRUE(aus);
    EXPECT_EQ(z.PreisID, -1);
    EXPECT_DOUBLE_EQ(z.PreisNetto, 4.2);
}

// The order is default list, system list, first list of the price type. No sitzungLaden() stands
// between the changes, so the answers have to follow the tables as they are at the call.
TEST_F(PricePick, TheListOfAPriceTypeFallsBackWithinItsType)
{
    EXPECT_EQ(PreislisteZumPreistyp(nullptr, pptVerkaufspreise), 1);
    EXPECT_EQ(PreislisteZumPreistyp(nullptr, pptEinkaufspreise), 2);
    sql("insert into SUP_PRICELISTS (ID, LABEL, PRICETYPE, DEFAULT_LIST, IS_SYSTEM) values (7, 'EK Messe', 1, 0, 0)");
    sql("update SUP_PRICELISTS set DEFAULT_LIST = 0 where ID = 2");
    EXPECT_EQ(PreislisteZumPreistyp(nullptr, pptEinkaufspreise), 2) << "the system list";
    // List 2 loses its system mark and then moves to the sales type, which leaves 7 as the single
    // purchase list.
    sql("update SUP_PRICELISTS set IS_SYSTEM = 0 where ID = 2");
    sql("update SUP_PRICELISTS set PRICETYPE = 2 where ID = 2");
    EXPECT_EQ(PreislisteZumPreistyp(nullptr, pptEinkaufspreise), 7) << "the first list of the type, never list 1";
}

TEST_F(PricePick, TheExportNamesTheProductSafelyInTheFrontEndFolder)
{
    struct Fall
    {
        QString titel, datei;
    };
    // Characters such as / : * ? and control characters each turn into one underscore; leading
    // dots are dropped, dots further in stay. So ..\..\x becomes _.._x: the first two dots go and
    // each backslash gives an underscore. A long title is cut to 100 characters before .xls is
    // added.
    const Fall faelle[] = {
        {QStringLiteral("Liste Preise zu Produkt a/b:c"), QStringLiteral("Liste Preise zu Produkt a_b_c.xls")},
        {QStringLiteral("..\\..\\x*y?\"<>|"), QStringLiteral("_.._x_y_____.xls")},
        {QStringLiteral("..versteckt\tzeile\n"), QStringLiteral("versteckt_zeile_.xls")},
        {QString(120, QLatin1Char('x')), QString(100, QLatin1Char('x')) + QStringLiteral(".xls")},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(sichererExportDateiname(f.titel), f.datei) << f.titel.toStdString();

    testsupport::TempFolder frontend;
    Global()->glPfade->pfFrontend = frontend.path() + QStringLiteral("/");
    sql("update BAS_PRODUCTS set BRIEF_DESCRIPTION_L01 = 'a/b:c' where ID = 1");
    QString datei;
    imFenster([&](TFO_PreisAuswahlAnzeigen01 *f) { datei = f->excelExportieren(); });
    TPreisZeile z;
    PreisAuswaehlen(nullptr, pptVerkaufspreise, P, 1, z);
    EXPECT_EQ(datei, frontend.path() + QStringLiteral("/Liste Preise zu Produkt a_b_c.xls"));
    ASSERT_TRUE(QFileInfo::exists(datei));
    // Hidden files are listed as well, so that a part file with a leading dot would be counted
    // too.
    EXPECT_EQ(QDir(frontend.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no part file is left";
    // The file is read back by Python's xlrd, independent of the code that wrote it. List 1 holds
    // three prices, so 4 rows leave one for the headings.
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"), QStringLiteral("import sys, xlrd; b = xlrd.open_workbook(sys.argv[1]); print(b.sheet_by_index(0).nrows)"), datei});
    ASSERT_TRUE(py.waitForFinished(30000));
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(), QStringLiteral("4"));
}

} // namespace

// Each row's amounts stand in its own currency's display format: a dollar price beside a euro
// one shows its "$"; a row without currency takes the basic settings' amount format.
TEST_F(PricePick, EachRowsAmountsShowItsOwnCurrency)
{
    sql("update SUP_CURRENCIES set CURRENCY_FORMAT = 3");
    sql("insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICELISTID, CONTACTID, CURRENCY, QUANTITY, PRICE_NET, PRICE_GROSS) "
        "values (90, 2, " + QString::number(P) + ", 1, -1, null, 50, 1234.5, null)");
    // SetUp loaded the session with the former currency formats, so it has to be loaded again
    // after the change.
    sitzungLaden();
    QMap<int, QStringList> gezeigt;
    imFenster([&](TFO_PreisAuswahlAnzeigen01 *f) {
        grid::GridView *v = f->AktuellerView();
        for (int i = 0; i < v->rowCount(); ++i) {
            QStringList zeile;
            for (const char *feld : {"PRICE_NET", "PRICE_GROSS"})
                zeile << v->displayText(i, v->columnByFieldName(QLatin1String(feld)));
            gezeigt[v->value(i, v->columnByFieldName(QStringLiteral("ID"))).toInt()] = zeile;
        }
        f->abbrechenAction()->trigger();
    });
    TPreisZeile z;
    EXPECT_EQ(PreisAuswaehlen(nullptr, pptVerkaufspreise, P, 1, z), 0);
    EXPECT_EQ(gezeigt.value(1), (QStringList{QStringLiteral("10,00 E"), QStringLiteral("11,90 E")}));
    EXPECT_EQ(gezeigt.value(3), (QStringList{QStringLiteral("11,00 $"), QStringLiteral("13,09 $")}));
    const QString basis = QStringLiteral("1.234,50 E");
    EXPECT_EQ(gezeigt.value(90), (QStringList{basis, QString()})) << "no currency: the basic format; no value: empty";
}

// The pop-up offers the shared view options, printing and exports beside the own spreadsheet
// export, never the grouping.
TEST_F(PricePick, ThePopupOffersTheViewOptionsPrintingAndExports)
{
    QStringList eintraege;
    imFenster([&](TFO_PreisAuswahlAnzeigen01 *f) {
        QMenu *m = f->grid()->popupMenu();
        ASSERT_NE(m, nullptr);
        // The signal is sent by hand, so that whatever the menu fills in on opening is there
        // without showing it.
        emit m->aboutToShow();
        // A std::function, because the lambda calls itself for submenus. Entries without text,
        // such as separators, are skipped, and the & that marks a shortcut letter is taken out so
        // that plain captions can be compared.
        std::function<void(QMenu *)> sammeln = [&](QMenu *menu) {
            for (QAction *a : menu->actions()) {
                if (!a->text().isEmpty())
                    eintraege << a->text().remove(QLatin1Char('&'));
                if (a->menu())
                    sammeln(a->menu());
            }
        };
        sammeln(m);
        f->abbrechenAction()->trigger();
    });
    TPreisZeile z;
    PreisAuswaehlen(nullptr, pptVerkaufspreise, P, 1, z);
    for (const char *e : {"Export nach MS-Excel...", "Spaltenauswahl...", "Drucken..."})
        EXPECT_TRUE(eintraege.contains(QString::fromUtf8(e))) << e << " in " << eintraege.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(eintraege.count(QStringLiteral("Export nach MS-Excel...")), 1);
    EXPECT_FALSE(eintraege.contains(QStringLiteral("Gruppierfeld"))) << "the shared entries leave the group box out";
}

// Gives false for a missing entry as well as for an unticked one; the caption has to match in
// full.
bool eintragAngehakt(QMenu *m, const QString &eintrag)
{
    for (QAction *a : m->actions())
        if (a->text() == eintrag)
            return a->isChecked();
    return false;
}

// A person opens the grid's menu and clicks the entry of that caption; a submenu opens on its own click.
void menuKlicken(QMenu *m, const QString &eintrag)
{
    // The menu has to be on the screen before the click; popup() shows it without blocking.
    m->popup(QPoint(0, 0));
    QAction *a = nullptr;
    for (QAction *x : m->actions())
        if (x->text() == eintrag)
            a = x;
    // Returns from this helper only: the caller goes on, though the test counts as failed.
    ASSERT_NE(a, nullptr) << eintrag.toStdString();
    QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
}

// The window's own view options stand above the shared ones, ticked as the view is: "Nur
// vertikal" leaves the vertical lines only, the width entry switches the automatic width off, the
// filtering entry the column filtering.
TEST_F(PricePick, TheWindowsOwnViewOptionsSetTheGridLinesAndTheWidth)
{
    // Several results start on values that the checks at the end refuse, such as Both for the
    // lines and true for the width, so a step that never ran shows up as a failure.
    QStringList oben;
    QStringList linienTexte;
    bool breiteAngehakt = false;
    grid::GridLines linien = grid::GridLines::Both;
    bool breite = true;
    bool vertikalAngehakt = false;
    bool filterAngehakt = false, filterVorher = false, filter = false;
    imFenster([&](TFO_PreisAuswahlAnzeigen01 *f) {
        QMenu *m = f->grid()->popupMenu();
        ASSERT_NE(m, nullptr);
        emit m->aboutToShow();
        QMenu *untermenue = nullptr;
        for (QAction *a : m->actions()) {
            if (!a->isSeparator())
                oben << a->text();
            if (a->menu() && a->text() == QStringLiteral("Trennlinien-Anzeige"))
                untermenue = a->menu();
            if (a->text() == QStringLiteral("Spaltenbreite automatisch anpassen"))
                breiteAngehakt = a->isChecked();
        }
        ASSERT_NE(untermenue, nullptr) << oben.join('|').toStdString();
        for (QAction *a : untermenue->actions())
            linienTexte << a->text();
        m->hide();
        menuKlicken(m, QStringLiteral("Trennlinien-Anzeige"));
        untermenue->popup(QPoint(0, 0));
        // Index 1 is "Nur vertikal"; the check of linienTexte below holds the order of the
        // submenu.
        QAction *vertikal = untermenue->actions().at(1);
        QTest::mouseClick(untermenue, Qt::LeftButton, {}, untermenue->actionGeometry(vertikal).center());
        m->hide();
        menuKlicken(m, QStringLiteral("Spaltenbreite automatisch anpassen"));
        m->hide();
        filterAngehakt = eintragAngehakt(m, QStringLiteral("Filtermöglichkeit für Spalten aktivieren"));
        filterVorher = f->AktuellerView()->columnFiltering();
        menuKlicken(m, QStringLiteral("Filtermöglichkeit für Spalten aktivieren"));
        filter = f->AktuellerView()->columnFiltering();
        linien = f->AktuellerView()->gridLines();
        breite = f->AktuellerView()->columnAutoWidth();
        // Sent once more, so that the tick read next follows the changed view.
        emit m->aboutToShow();
        vertikalAngehakt = vertikal->isChecked();
        f->abbrechenAction()->trigger();
    });
    TPreisZeile z;
    PreisAuswaehlen(nullptr, pptVerkaufspreise, P, 1, z);
    ASSERT_GE(oben.size(), 5);
    EXPECT_EQ(oben.mid(0, 5), (QStringList{"Export nach MS-Excel...", "Gruppierbereich anzeigen", "Spaltenbreite automatisch anpassen",
                                           QString::fromUtf8("Filtermöglichkeit für Spalten aktivieren"), "Trennlinien-Anzeige"}));
    EXPECT_EQ(filterAngehakt, filterVorher) << "the entry is ticked as the view filters";
    EXPECT_NE(filter, filterVorher) << "the click switches the column filtering";
    EXPECT_EQ(linienTexte, (QStringList{"Keine", "Nur vertikal", "Nur horizontal", "Beide"}));
    EXPECT_TRUE(breiteAngehakt) << "the pick shows its columns at automatic width";
    EXPECT_EQ(linien, grid::GridLines::Vertical);
    EXPECT_FALSE(breite);
    EXPECT_TRUE(vertikalAngehakt);
}

// The customer column's filter cell finds a price by the customer's name as the column shows it.
TEST_F(PricePick, TheCustomerFilterFindsByTheShownName)
{
    sql(QStringLiteral("update BAS_CONTACTS set NAME1 = 'Müller Haustechnik' where ID = %1").arg(K1));
    struct Fall
    {
        const char *getippt;
        int zeilen;
    };
    // The beginning of the name is enough and case does not count; ? stands for one character, so
    // M?ller finds Müller. Mx fits no name and empties the view.
    const Fall faelle[] = {{"Mü", 1}, {"M?ller", 1}, {"müller haus", 1}, {"Mx", 0}};
    imFenster([&](TFO_PreisAuswahlAnzeigen01 *f) {
        grid::GridView *v = f->AktuellerView();
        ASSERT_EQ(v->rowCount(), 3);
        grid::GridColumn *kunde = v->columnByFieldName(QStringLiteral("CONTACTID"));
        ASSERT_TRUE(v->filterRowVisible());
        QLineEdit *zelle = f->grid()->body()->filterRow()->editorFor(kunde);
        ASSERT_NE(zelle, nullptr);
        for (const Fall &fall : faelle) {
            QTest::mouseClick(zelle, Qt::LeftButton);
            // Each case starts from an empty cell, or its text would mix with that of the case
            // before.
            zelle->selectAll();
            QTest::keyClick(zelle, Qt::Key_Backspace);
            for (const QChar c : QString::fromUtf8(fall.getippt))
                QTest::sendKeyEvent(QTest::Click, zelle, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::keyClick(zelle, Qt::Key_Return);
            ASSERT_EQ(v->rowCount(), fall.zeilen) << fall.getippt;
            // The cell's value is the contact's ID; displayText turns it into the name that was
            // searched for.
            if (fall.zeilen == 1)
                EXPECT_EQ(kunde->displayText(v->value(0, kunde)), QStringLiteral("Müller Haustechnik")) << fall.getippt;
        }
        f->abbrechenAction()->trigger();
    });
    TPreisZeile z;
    PreisAuswaehlen(nullptr, pptVerkaufspreise, P, 3, z);
}
