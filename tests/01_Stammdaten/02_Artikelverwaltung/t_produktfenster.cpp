/*
 * Drives the real product window and the price take-over window with key presses, clicks and
 * triggered actions. A test hands over a step first and then calls ProduktNeu, ProduktBearbeiten
 * or PreiseVonProduktUebernehmen; the step runs while that call has its window open. The return
 * value tells a saved product (its id) from one left unsaved (-2), and the stored rows are read
 * afterwards. Several tests keep a row locked through a second connection to see what a waiting
 * save does. Answers to questions are queued in dialoge before the action that asks them, and
 * global hooks set by a test must not outlive it.
 */
#include "NeueEintraegeDialoge.h"
#include "ProductFixture.h"
#include "TextFit.h"
#include "TestScreen.h"
#include "ToolbarReach.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_PreiseVonProduktUebernehmen01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktKategorienNeuBearbeiten01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeiten01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeitenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preise.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preiskalkulation.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_ProduktKontaktZuordnungen.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_IndividuelleFelder.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "platform/db/FbQuery.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/PickListWidgets.h"
#include "reporting/richtext/DocumentTextVariablesService.h"
#include "reporting/richtext/TextvariablenKonvertierung.h"
#include "reporting/richtext/uFO_RichViewControllerDM.h"
#include "ui/grids/PreisRaster.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>


// Defined at namespace scope, so it exists before a test opens a window and lasts until the
// program ends.
const testsupport::TestScreen screen{1280, 1024};
using namespace ferolt::products;
using Fenster = TFO_ProduktNeuBearbeiten01;

namespace {

// Fixture with the real window installed as the editor. The session is loaded in SetUp, so rows
// that a test changes with sql() are picked up when the window opens and not at login.
class Produktfenster : public ProductTest
{
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        sql("set generator BAS_PROD_PRIMARYKEY to 100");
        sitzungLaden();
        installProductEditorWindow();
    }
    void TearDown() override
    {
        // Rights hook and window hook are global. Tests that refuse or grant rights rely on this
        // line to undo it, so it has to run even for tests that never touched a right.
        gridAktionsDienste().rechtErteilt = {};
        produktEditorFenster() = {};
        ProductTest::TearDown();
    }
    // Registers the step; the window itself comes with the next ProduktNeu or ProduktBearbeiten.
    // An ASSERT that fails inside a step leaves that lambda alone, and the test body goes on,
    // which is why results are checked again after the call.
    void imFenster(std::function<void(Fenster *)> step) { imEditorFenster<Fenster>(std::move(step)); }
    int anzahl(const QString &bedingung)
    {
        // Counts rows of the price table whatever the condition says, unlike the helper of the
        // same name in the editor's tests, which takes the table as an argument.
        return FeldwertLesenAlsInteger(nullptr, "count(*)", QStringLiteral("BAS_PRODUCTS_PRICES"), bedingung);
    }
    // P as bought and sold: its price tabs take clicks.
    void gehandelt() { sql("update BAS_PRODUCTS set IS_SALEPRODUCT = -1, IS_PURCHASEPRODUCT = -1 where ID = 1"); }
    // The sample products have no description, which saving needs.
    static void beschreiben(Fenster *w)
    {
        w->DBRichViewEditProduktBeschreibung->setPlainText("Beschreibung");
    }
    // The sales price 1 (10,00 net) calculated: 10,00 net and 4,00 profit in the base currency.
    void berechnet() { sql("insert into BAS_PRODUCT_PRICE_CALCULATIONS (ID, PRICEID, PRODUCTID, TEMPLATEID, PRICEKIND, PARTS, FORMULA, "
                           "CALCULATEDPRICE, CALCULATEDPROFIT, EXCHANGERATE) values (900, 1, 1, 0, 1, '', 'NPREIS_1*2', 10, 4, 1)"); }
    // The cell opened as a person opens it, the entry typed or picked by Up and Down, then Return.
    static void zelleTippen(ferolt::ui::TPreisRaster *g, int zeile, const char *feld, const QString &text, const QVariant &wahl = {})
    {
        g->setFocus();
        g->setCurrentCell(zeile, g->spalteZuFeld(QLatin1String(feld)));
        // F2 is "Zeile einfügen" here: the cell opens as a double click opens it.
        g->editItem(g->currentItem());
        // The combo box is looked for first because findChild searches the whole subtree: a line
        // edit inside an editable combo box would otherwise pass for the editor of the cell.
        QWidget *editor = g->viewport()->findChild<QComboBox *>();
        if (!editor)
            editor = g->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr) << feld;
        if (auto *e = qobject_cast<QLineEdit *>(editor)) {
            // Typing replaces the old entry because the text is selected first. Without that, "5"
            // typed into a cell showing "10" would be added to it.
            e->selectAll();
            QTest::keyClicks(e, text);
        }
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            const int ziel = box->findData(wahl);
            ASSERT_GE(ziel, 0) << feld;
            // Moves by single keys until the wanted entry is current: from index 0 to index 2 that
            // is Down twice. The target was checked to exist just before, since an entry that is
            // missing could never be reached.
            while (box->currentIndex() != ziel)
                QTest::keyClick(box, box->currentIndex() < ziel ? Qt::Key_Down : Qt::Key_Up);
        }
        // Return hands the entry to the grid. The events are processed straight away so that
        // whatever follows from it has happened before the caller looks at the row.
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        // The closed editor goes now: the next cell must not find it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static int zeileMitMenge(Fenster *w, double menge)
    {
        // Returns the first row in display order whose quantity matches exactly, or -1 if there is
        // none. Where several contacts or currencies share a tier, the order of the grid decides,
        // so the callers check for -1 and often the currency as well.
        for (int r = 0; r < w->cxGridPreise->rowCount(); ++r)
            if (w->cxGridPreise->wert(r, "QUANTITY").toDouble() == menge)
                return r;
        return -1;
    }
};

TEST_F(Produktfenster, ANewProductWithDescriptionNumberAndPricesIsThereWhenReopened)
{
    // The id is kept from inside the window, where the product is not saved yet, and compared with
    // what ProduktNeu returns: the row that was filled in and the row that was stored must be one
    // and the same.
    int neu = 0;
    imFenster([&](Fenster *w) {
        ASSERT_TRUE(w);
        EXPECT_FALSE(w->ButtonDatenblattDrucken->isVisibleTo(w));
        // The built-in range: the number is typed.
        w->DIRegExMaskEditProduktNummer->setText("NEU-1");
        // setText moves no focus, so the handler for leaving the number field is called by hand.
        w->ProduktNummerVerlassen();
        w->DBRichViewEditProduktBeschreibung->setPlainText("Schraube M6 verzinkt");
        // As long as nobody has typed into it, the brief description follows the description. The
        // End key alone counts as typing, after which "Schraube M8" no longer replaces "Schraube
        // M6 verzinkt".
        EXPECT_EQ(w->cxDBTextEditKurzbezeichnung->text(), QString("Schraube M6 verzinkt"));
        // A key typed into the brief description ends the filling.
        QTest::keyClick(w->cxDBTextEditKurzbezeichnung, Qt::Key_End);
        w->DBRichViewEditProduktBeschreibung->setPlainText("Schraube M8");
        EXPECT_EQ(w->cxDBTextEditKurzbezeichnung->text(), QString("Schraube M6 verzinkt"));
        w->DM().IBOQueryProdukt->field("PRODUCTTYPE").setInteger(1);
        // Opening the sales page of a product without prices creates a default row: quantity 1 for
        // contact -1, meaning every customer.
        w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetVerkaufspreise);
        ASSERT_EQ(w->cxGridPreise->rowCount(), 1);
        EXPECT_EQ(w->cxGridPreise->wert(0, "QUANTITY").toDouble(), 1.0);
        EXPECT_EQ(w->cxGridPreise->wert(0, "CONTACTID").toInt(), -1);
        ASSERT_TRUE(w->cxGridPreise->zelleSetzen(0, "PRICE_NET", "100"));
        // The exact gross depends on the VAT rate of the new product; it is enough here that it
        // was computed from the net price.
        EXPECT_GT(w->cxGridPreise->wert(0, "PRICE_GROSS").toDouble(), 100.0);
        neu = w->DM().ProduktID();
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible());
    });
    const int id = ProduktNeu(nullptr);
    ASSERT_GT(id, 0);
    EXPECT_EQ(id, neu);
    // The second opening reads the product back from the database. It closes without saving, hence
    // -2 below.
    imFenster([&](Fenster *w) {
        db::FbQuery &p = *w->DM().IBOQueryProdukt;
        EXPECT_EQ(p.field("PRODUCTNO").asString(), QString("NEU-1"));
        EXPECT_EQ(p.field("BRIEF_DESCRIPTION_L01").asString(), QString("Schraube M6 verzinkt"));
        EXPECT_EQ(w->DBRichViewEditProduktBeschreibung->toPlainText(), QString("Schraube M8"));
        EXPECT_TRUE(w->ButtonDatenblattDrucken->isVisibleTo(w));
        w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetVerkaufspreise);
        ASSERT_EQ(w->cxGridPreise->rowCount(), 1);
        EXPECT_EQ(w->cxGridPreise->wert(0, "PRICE_NET").toDouble(), 100.0);
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, id, true, true), -2);
}

// "Speichern" without a number is refused with the balloon at "Produktnummer:"; the first key
// typed into the field takes the balloon away.
TEST_F(Produktfenster, AKeyTypedIntoAFieldHidesTheBalloonOfARefusedSave)
{
    // Both flags start with the value that would fail the test, so a step that ends early cannot
    // pass unnoticed.
    bool gezeigt = false, nachTaste = true;
    imFenster([&](Fenster *w) {
        ASSERT_TRUE(w);
        QTest::keyClicks(w->DBRichViewEditProduktBeschreibung, QStringLiteral("Eichenbrett"));
        // Picking a product type leaves the number as the missing field, so the balloon belongs to
        // that one.
        w->cxDBImageComboBoxProdukttyp->setFocus();
        QTest::keyClick(w->cxDBImageComboBoxProdukttyp, Qt::Key_Down);
        QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
        gezeigt = w->isVisible() && w->BalloonHintFehler->isShowing();
        // The key goes straight to the number field, the one the balloon points at.
        QTest::keyClick(w->DIRegExMaskEditProduktNummer, Qt::Key_N);
        nachTaste = w->BalloonHintFehler->isShowing();
        QTest::mouseClick(w->ButtonAbbrechen, Qt::LeftButton);
    });
    EXPECT_EQ(ProduktNeu(nullptr), -2);
    EXPECT_TRUE(gezeigt);
    EXPECT_FALSE(nachTaste);
}

// Another workstation holds the product's row or a price row: Escape and "Nein" while "Speichern"
// waits for it close the window, and nothing is saved when the holder lets go.
TEST_F(Produktfenster, EscapeAndNoWhileSpeichernWaitsForAHeldRowSaveNothing)
{
    struct Fall
    {
        // name appears in the trace of a failure; halten is the statement the other workstation
        // runs, with %1 for the product's id.
        const char *name;
        const char *halten;
    };
    // Setting a column to itself changes no value but still writes the row. Until the holder's
    // transaction ends, another transaction cannot update that row, which is all these cases need.
    const Fall faelle[] = {
        {"product row", "update BAS_PRODUCTS set NOTES = NOTES where ID = %1"},
        {"price row", "update BAS_PRODUCTS_PRICES set DISCOUNT = DISCOUNT where PRODUCTID = %1 and PRICELISTID = 1 and QUANTITY = 10"},
    };
    const QString kurz = FeldwertLesen(nullptr, "BRIEF_DESCRIPTION_L01", "BAS_PRODUCTS", QString("ID = %1").arg(P));
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Connection before transaction: destruction runs in reverse, so the transaction is gone
        // before the connection it uses.
        auto zweite = datenbank.attachAnother();
        db::FbTransaction halter(zweite.get());
        imFenster([&](Fenster *w) {
            beschreiben(w);
            w->cxDBTextEditKurzbezeichnung->setFocus();
            w->cxDBTextEditKurzbezeichnung->selectAll();
            QTest::keyClicks(w->cxDBTextEditKurzbezeichnung, "Gehalten");
            w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetVerkaufspreise);
            const int zeile = zeileMitMenge(w, 10);
            ASSERT_GE(zeile, 0);
            {
                // The row is locked from inside the step, once the window is open. The short scope
                // ends the query while the transaction goes on holding the row.
                db::FbQuery q(zweite.get(), &halter);
                q.sql() << QString(f.halten).arg(P);
                q.execute();
            }
            // A price typed into the held row waits, then stays in the row unsaved.
            if (QLatin1String(f.name) == QLatin1String("price row"))
                w->cxGridPreise->zelleSetzen(zeile, "PRICE_NET", "12");
            // "Speichern" does not return until its wait is over, so Escape can come only from a
            // timer that fires during that wait. The timers are set before the save is triggered,
            // and the order matters: the answer "Nein" is given at 250 ms, the row becomes free at
            // 450 ms, and by then the save must have given up.
            QTimer::singleShot(250, w, [&, w] {
                dialoge->queue(ferolt::ui::ButtonNo);
                QTest::keyClick(w, Qt::Key_Escape);
            });
            QTimer::singleShot(450, w, [&] { halter.rollback(); });
            w->speichernAction()->trigger();
            EXPECT_FALSE(w->isVisible());
        });
        // Nothing may be stored, although the row was free again before the window had finished:
        // the old brief description and the old price of 9 for tier 10 are still there.
        EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), -2);
        EXPECT_EQ(FeldwertLesen(nullptr, "BRIEF_DESCRIPTION_L01", "BAS_PRODUCTS", QString("ID = %1").arg(P)), kurz);
        EXPECT_EQ(anzahl(QString("PRODUCTID = %1 and PRICELISTID = 1 and QUANTITY = 10 and PRICE_NET = 9").arg(P)), 1);
    }
}

// Another workstation holds the product's row while "Speichern" waits for it: "Ja" to the question
// of Escape leaves the answer to the waiting save (no second wait, no second message), "Abbrechen"
// keeps the window open for it, and either way the window closes saved when the holder lets go;
// a holder who does not let go in time ends the save with the message and the window open with
// what was typed, which the next "Speichern" saves.
TEST_F(Produktfenster, WhatSpeichernDoesWhileItWaitsForAHeldProductRow)
{
    struct Fall
    {
        const char *name;
        std::optional<ferolt::ui::DialogButton> antwort; // to Escape's question; none: no Escape, no letting go
    };
    // The first two cases let the holder go while the save waits. The third has no answer, so no
    // timer is set and the save runs into its time limit.
    const Fall faelle[] = {{"Ja", ferolt::ui::ButtonYes}, {"Abbrechen", ferolt::ui::ButtonCancel}, {"time-out", std::nullopt}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        auto zweite = datenbank.attachAnother();
        db::FbTransaction halter(zweite.get());
        // The text differs from case to case, because each case saves the product; a leftover from
        // the previous round could not pass for a successful save.
        const QString kurz = QString("Gespeichert %1").arg(f.name);
        imFenster([&](Fenster *w) {
            beschreiben(w);
            w->cxDBTextEditKurzbezeichnung->setFocus();
            w->cxDBTextEditKurzbezeichnung->selectAll();
            QTest::keyClicks(w->cxDBTextEditKurzbezeichnung, kurz);
            {
                db::FbQuery q(zweite.get(), &halter);
                q.sql() << QString("update BAS_PRODUCTS set NOTES = NOTES where ID = %1").arg(P);
                q.execute();
            }
            dialoge->clear();
            bool offenWaehrendDesWartens = false;
            if (f.antwort) {
                // Escape is pressed in the middle of the wait. Right afterwards the window must
                // still be visible, whichever answer was given, as it is the waiting save that
                // decides when it closes.
                QTimer::singleShot(250, w, [&, w] {
                    dialoge->queue(*f.antwort);
                    QTest::keyClick(w, Qt::Key_Escape);
                    offenWaehrendDesWartens = w->isVisible();
                });
                QTimer::singleShot(450, w, [&] { halter.rollback(); });
            }
            w->speichernAction()->trigger();
            // The cases with an answer end here with a saved and closed window. What follows
            // belongs to the time-out alone.
            if (f.antwort) {
                EXPECT_TRUE(offenWaehrendDesWartens);
                // The question only: the waiting save answered for the row.
                ASSERT_EQ(dialoge->requests().size(), 1);
                EXPECT_FALSE(dialoge->last().text.contains("Wartezeit")) << dialoge->last().text.toStdString();
                EXPECT_FALSE(w->isVisible());
                return;
            }
            // One message carries both the failed save and its reason, the exceeded waiting time.
            // The typed text has to survive it, because the save is repeated once the holder has
            // let go.
            ASSERT_EQ(dialoge->requests().size(), 1);
            EXPECT_TRUE(dialoge->last().text.contains("Fehler beim Speichern des Produkts aufgetreten.")) << dialoge->last().text.toStdString();
            EXPECT_TRUE(dialoge->last().text.contains("Wartezeit beim Posten überschritten.")) << dialoge->last().text.toStdString();
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(w->cxDBTextEditKurzbezeichnung->text(), kurz);
            halter.rollback();
            w->speichernAction()->trigger();
            EXPECT_FALSE(w->isVisible());
        });
        EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), P);
        EXPECT_EQ(FeldwertLesen(nullptr, "BRIEF_DESCRIPTION_L01", "BAS_PRODUCTS", QString("ID = %1").arg(P)), kurz);
    }
}

// Declared ahead of its definition further down, since the cases of the next test already use it.
void waehlen(ferolt::ui::ImageComboBox *box, int wert);

// A price typed into a row another workstation holds does not post: what the person does next
// on the page leaves it in the grid as typed and changes no other price, and "Speichern" stores it
// once the holder lets go.
TEST_F(Produktfenster, APriceInAHeldRowStaysThroughWhatFollowsUntilItIsSaved)
{
    // einkauf chooses the page and the held row; tun is what the person does next while the typed
    // price cannot be posted.
    struct Fall
    {
        const char *name;
        bool einkauf;
        std::function<void(Fenster *)> tun;
    };
    // Six ways to go on working, each of which might reload the grid or touch other prices:
    // another list, deleting, sorting, editing a second row, a new VAT rate and removing the
    // supplier. None may lose the typed 12.
    const Fall faelle[] = {
        {"another list", false,
         [](Fenster *w) {
             // setValue on the list box does not run the page's handler, so it is called by hand.
             // The box goes back to list 1, since leaving the list would drop the row that still
             // waits.
             w->cxImageComboBoxPreislistenVerkauf->setValue(3);
             w->PreislisteGewaehlt();
             EXPECT_EQ(w->cxImageComboBoxPreislistenVerkauf->value().toInt(), 1);
         }},
        {"Auswahl löschen", false,
         [](Fenster *w) {
             // The row chosen for deletion is that of quantity 0, not the held one of quantity 10.
             // It must stay as well: the deletion does not begin while a typed row is unposted.
             w->cxGridPreise->selectRow(zeileMitMenge(w, 0));
             w->ActionPreisZeilenLoeschen->trigger();
         }},
        {"header click", false,
         [](Fenster *w) { emit w->cxGridPreise->horizontalHeader()->sectionClicked(w->cxGridPreise->spalteZuFeld("PRICE_NET")); }},
        {"another row", false, [](Fenster *w) { EXPECT_FALSE(w->cxGridPreise->zelleSetzen(zeileMitMenge(w, 0), "DISCOUNT", "5")); }},
        {"another MwSt. Satz", false,
         [&](Fenster *w) {
             // One message, of the row that did not post; no price is touched.
             const qsizetype meldungen = dialoge->requests().size();
             // Choosing a rate would recompute the gross of the sales prices. As one row cannot be
             // posted, the product keeps code 1 and exactly one more message appears.
             waehlen(w->cxDBImageComboBoxMehrwertSteuerSatz, 2);
             EXPECT_EQ(dialoge->requests().size(), meldungen + 1);
             EXPECT_EQ(w->DM().IBOQueryProdukt->field("VATCODE").asInteger(), 1);
         }},
        {"Löschen... of the supplier", true,
         [](Fenster *w) {
             // The current cell decides which assignment is deleted; the assignment and its prices
             // have to stay.
             w->cxGridZuordnungen->setCurrentCell(0, 0);
             w->ActionProduktKontaktZuordnungLoeschen->trigger();
             EXPECT_EQ(w->cxGridZuordnungen->rowCount(), 1);
         }},
    };
    const auto alle = [&] { return anzahl(QString("PRODUCTID = %1").arg(P)); };
    const int vorher = alle();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // On the purchase page the held row is P_ALL_0, on the sales page the tier 10 of list 1.
        const int id = f.einkauf ? P_ALL_0 : int(*wert("select ID from BAS_PRODUCTS_PRICES where PRODUCTID = 1 and PRICELISTID = 1 and QUANTITY = 10"));
        const double netto = *wert(QString("select PRICE_NET from BAS_PRODUCTS_PRICES where ID = %1").arg(id));
        auto zweite = datenbank.attachAnother();
        db::FbTransaction halter(zweite.get());
        imFenster([&](Fenster *w) {
            beschreiben(w);
            w->RzPageControlProduktDaten->setCurrentWidget(f.einkauf ? w->TabSheetEinkaufspreise : w->TabSheetVerkaufspreise);
            ferolt::ui::TPreisRaster *g = w->cxGridPreise;
            const int zeilen = g->rowCount();
            // zeileZuID reports whether the row is there and also makes it the current one, which
            // the next line uses.
            ASSERT_TRUE(g->zeileZuID(id));
            const int zeile = g->currentRow();
            {
                db::FbQuery q(zweite.get(), &halter);
                q.sql() << QString("update BAS_PRODUCTS_PRICES set DISCOUNT = DISCOUNT where ID = %1").arg(id);
                q.execute();
            }
            dialoge->clear();
            g->zelleSetzen(zeile, "PRICE_NET", "12");
            // A purchase price tries once more for the calculations that use it.
            ASSERT_EQ(dialoge->requests().size(), f.einkauf ? 2 : 1);
            EXPECT_TRUE(dialoge->last().text.contains("Wartezeit beim Posten überschritten.")) << dialoge->last().text.toStdString();
            // A "Ja" lies ready in case the action asks its own question, so a price that survives
            // was not merely saved by a refusal.
            dialoge->queue(ferolt::ui::ButtonYes);
            f.tun(w);
            // Three things are compared with the state before the action: the number of rows, the
            // presence of the held row and the typed value in it.
            EXPECT_EQ(g->rowCount(), zeilen);
            ASSERT_TRUE(g->zeileZuID(id));
            EXPECT_EQ(g->wert(g->currentRow(), "PRICE_NET").toDouble(), 12.0);
            halter.rollback();
            w->speichernAction()->trigger();
            EXPECT_FALSE(w->isVisible());
        });
        EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), P);
        EXPECT_EQ(anzahl(QString("ID = %1 and PRICE_NET = 12").arg(id)), 1);
        EXPECT_EQ(alle(), vorher);
        // A discount of 5 would come from the case that edits a second row. That edit was refused
        // and must not turn up in the database after all.
        EXPECT_EQ(anzahl(QString("PRODUCTID = %1 and DISCOUNT = 5").arg(P)), 0);
        EXPECT_EQ(*wert(QString("select VATCODE from BAS_PRODUCTS where ID = %1").arg(P)), 1);
        // The cases share one database, so the price goes back to its former value and the next
        // case can again tell its own 12 from a stored one.
        sql(QString("update BAS_PRODUCTS_PRICES set PRICE_NET = %1 where ID = %2").arg(netto).arg(id));
    }
}

void reiterKlicken(Fenster *w, QWidget *seite)
{
    // A real click on the middle of the tab. In contrast to setCurrentWidget it has no effect on a
    // disabled tab, so a product must be both bought and sold, see gehandelt(), before its price
    // tabs are clicked.
    QTabBar *leiste = w->RzPageControlProduktDaten->tabBar();
    QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(w->RzPageControlProduktDaten->indexOf(seite)).center());
}

// A price typed into a row another workstation holds keeps its page when the person clicks the
// other price tab: that page would show these rows under its own columns and state. Once the
// holder lets go the other page opens with its own rows.
TEST_F(Produktfenster, AHeldPriceKeepsItsPageWhenTheOtherPriceTabIsClicked)
{
    // Both flags are needed because the test changes between the two price pages by mouse.
    gehandelt();
    struct Fall
    {
        // meldung is the message expected at the click, spalte the heading of the net price
        // column; the two pages word both differently.
        const char *name;
        bool verkauf;
        const char *meldung, *spalte;
    };
    const Fall faelle[] = {
        {"sales price", true, "Fehler beim Speichern der Verkaufspreise aufgetreten.", "VK-Preis netto"},
        {"purchase price", false, "Fehler beim Speichern der Einkaufspreise aufgetreten.", "EK-Preis netto"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // id is the row that is typed into and held, andere a row of the opposite page. With the
        // pair the test can tell whose rows the one shared grid shows.
        const int id = f.verkauf ? int(*wert("select ID from BAS_PRODUCTS_PRICES where PRODUCTID = 1 and PRICELISTID = 1 and QUANTITY = 10"))
                                 : P_ALL_0;
        const int andere = f.verkauf ? P_ALL_0 : int(*wert("select ID from BAS_PRODUCTS_PRICES where PRODUCTID = 1 and PRICELISTID = 1 and QUANTITY = 10"));
        auto zweite = datenbank.attachAnother();
        db::FbTransaction halter(zweite.get());
        imFenster([&](Fenster *w) {
            beschreiben(w);
            QWidget *seite = f.verkauf ? w->TabSheetVerkaufspreise : w->TabSheetEinkaufspreise;
            QWidget *andereSeite = f.verkauf ? w->TabSheetEinkaufspreise : w->TabSheetVerkaufspreise;
            reiterKlicken(w, seite);
            ferolt::ui::TPreisRaster *g = w->cxGridPreise;
            const int zeilen = g->rowCount();
            ASSERT_TRUE(g->zeileZuID(id));
            {
                db::FbQuery q(zweite.get(), &halter);
                q.sql() << QString("update BAS_PRODUCTS_PRICES set DISCOUNT = DISCOUNT where ID = %1").arg(id);
                q.execute();
            }
            g->zelleSetzen(g->currentRow(), "PRICE_NET", "12");
            // The typed price has already produced its own message. Clearing here leaves the one
            // caused by the click on the tab.
            dialoge->clear();
            reiterKlicken(w, andereSeite);
            ASSERT_EQ(dialoge->requests().size(), 1);
            EXPECT_TRUE(dialoge->last().text.contains(f.meldung)) << dialoge->last().text.toStdString();
            EXPECT_EQ(w->RzPageControlProduktDaten->currentWidget(), seite);
            // Both pages use the same grid, so more than the current tab has to stay put: the
            // page's state, the label of the quantity step and the column heading must still be
            // those of the page with the waiting price.
            EXPECT_EQ(w->aufVerkaufsseite(), f.verkauf);
            EXPECT_EQ(w->LabelStaffelung->isVisibleTo(w), f.verkauf);
            EXPECT_EQ(g->model()->headerData(g->spalteZuFeld("PRICE_NET"), Qt::Horizontal).toString(), QString(f.spalte));
            EXPECT_EQ(g->rowCount(), zeilen);
            ASSERT_TRUE(g->zeileZuID(id));
            EXPECT_EQ(g->wert(g->currentRow(), "PRICE_NET").toDouble(), 12.0);
            halter.rollback();
            // The same click works once the row is free: the typed price is posted first, then the
            // grid is filled with the other page's rows, and the held row is no longer among them.
            reiterKlicken(w, andereSeite);
            EXPECT_EQ(w->RzPageControlProduktDaten->currentWidget(), andereSeite);
            EXPECT_EQ(w->aufVerkaufsseite(), !f.verkauf);
            EXPECT_TRUE(g->zeileZuID(andere));
            EXPECT_FALSE(g->zeileZuID(id));
            w->speichernAction()->trigger();
            EXPECT_FALSE(w->isVisible());
        });
        EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), P);
        // The price typed on the page that was left is stored by the save on the other one.
        EXPECT_EQ(anzahl(QString("ID = %1 and PRICE_NET = 12").arg(id)), 1);
    }
}

// "Datenblatt drucken..." prints what is typed: while a typed row cannot post because another
// workstation holds it, no sheet of the stored data is printed and the message says why; once the
// holder lets go the sheet shows what was typed.
TEST_F(Produktfenster, DatenblattDruckenPrintsWhatIsTypedOrNothingWhileARowIsHeld)
{
    gehandelt();
    struct Fall
    {
        const char *name;
        const char *halten;
        const char *meldung;
    };
    // Each case names the message of the part that fails: the product's own row or its prices.
    const Fall faelle[] = {
        {"product row", "update BAS_PRODUCTS set NOTES = NOTES where ID = %1", "Fehler beim Speichern der Produktdaten aufgetreten."},
        {"price row", "update BAS_PRODUCTS_PRICES set DISCOUNT = DISCOUNT where PRODUCTID = %1 and PRICELISTID = 1 and QUANTITY = 10",
         "Fehler beim Speichern der Preise aufgetreten."},
    };
    QStringList gedruckt;
    // Takes the place of the print preview. It reads through the transaction it is given, which is
    // the editor's, and so sees rows that are posted but not yet committed.
    outputHooks().ListenVorschauAnzeigen = [&](db::FbTransaction *t, db::DataSet *, db::DataSet *, memtable::MemTable *,
                                               TAuswertungsDatenArt art, TAuswertungsArt, const TReferenzIDs &ids) {
        EXPECT_EQ(art, adaStammdatenProdukte);
        EXPECT_EQ(ids, (TReferenzIDs{P}));
        // What the sheet reads: the short description and the price of tier 10 as stored for it.
        gedruckt << FeldwertLesen(t, "BRIEF_DESCRIPTION_L01", "BAS_PRODUCTS", QString("ID = %1").arg(P)) + QLatin1Char('/')
                        + QString::number(FeldwertLesenAlsInteger(t, "PRICE_NET", "BAS_PRODUCTS_PRICES",
                                                                  QString("PRODUCTID = %1 and PRICELISTID = 1 and QUANTITY = 10").arg(P)));
        return 1;
    };
    // The hook refers to gedruckt, a local of this test. The guard empties it on each way out,
    // including a failed ASSERT.
    const auto ende = qScopeGuard([] { outputHooks().ListenVorschauAnzeigen = {}; });
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        gedruckt.clear();
        auto zweite = datenbank.attachAnother();
        db::FbTransaction halter(zweite.get());
        imFenster([&](Fenster *w) {
            ASSERT_TRUE(w->ButtonDatenblattDrucken->isVisibleTo(w));
            beschreiben(w);
            reiterKlicken(w, w->TabSheetVerkaufspreise);
            const int zeile = zeileMitMenge(w, 10);
            ASSERT_GE(zeile, 0);
            {
                db::FbQuery q(zweite.get(), &halter);
                q.sql() << QString(f.halten).arg(P);
                q.execute();
            }
            w->cxGridPreise->zelleSetzen(zeile, "PRICE_NET", "12");
            // The brief description stands on another page, so the tab is changed between the two
            // entries. Both are made before printing, since the sheet has to show the two
            // together.
            reiterKlicken(w, w->TabSheetBasisdaten);
            w->cxDBTextEditKurzbezeichnung->setFocus();
            w->cxDBTextEditKurzbezeichnung->selectAll();
            QTest::keyClicks(w->cxDBTextEditKurzbezeichnung, "Getippt");
            dialoge->clear();
            QTest::mouseClick(w->ButtonDatenblattDrucken, Qt::LeftButton);
            // An empty list means that the preview was not called at all, so no outdated sheet was
            // printed.
            EXPECT_TRUE(gedruckt.isEmpty()) << gedruckt.join(' ').toStdString();
            ASSERT_FALSE(dialoge->requests().isEmpty());
            EXPECT_TRUE(dialoge->last().text.contains(f.meldung)) << dialoge->last().text.toStdString();
            halter.rollback();
            QTest::mouseClick(w->ButtonDatenblattDrucken, Qt::LeftButton);
            // The sheet now shows both entries, "Getippt" and the price 12, although neither has
            // been saved.
            EXPECT_EQ(gedruckt, QStringList{"Getippt/12"});
            // The window goes on editing what it printed; leaving it without saving keeps nothing.
            EXPECT_TRUE(w->DM().IBOQueryProdukt->isEditing());
            dialoge->queue(ferolt::ui::ButtonNo);
            w->abbrechenAction()->trigger();
            EXPECT_FALSE(w->isVisible());
        });
        // Printing posts the entries inside the editor's transaction. Leaving without saving takes
        // them back, so the second case starts from the stored product again.
        EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), -2);
    }
}

// "Bearbeiten..." of an assignment: with nothing held the supplier's prices follow the currency the
// dialog saves. While a price typed here waits for a row another workstation holds, the dialog does
// not open, since the prices could not follow what it saves; and when a price of the supplier is
// held elsewhere, what the dialog saved goes back with the message, so the assignment and its
// prices keep one currency.
TEST_F(Produktfenster, AnAssignmentIsNotChangedWithoutItsPricesWhileAPriceRowIsHeld)
{
    gehandelt();
    int geoeffnet = 0;
    // Plays the assignment dialog: it counts its openings, writes currency 2 as the dialog would,
    // and returns the id to report a save. The write goes through the editor's own transaction, so
    // the editor can take it back together with the prices.
    produktKontaktZuordnungEditor().Bearbeiten = [&](db::FbTransaction *t, std::int32_t id, bool) {
        ++geoeffnet;
        // As the dialog saves a new currency of the supplier.
        db::FbQuery q(t->connection(), t);
        q.sql() << QString("update BAS_PRODUCT_PURCHASE_CONDITIONS set CURRENCY = 2 where ID = %1").arg(id);
        q.execute();
        return id;
    };
    const auto ende = qScopeGuard([] { produktKontaktZuordnungEditor() = {}; });
    struct Fall
    {
        const char *name;
        // halten locks the supplier's price elsewhere, getippt also types into it. dialoge is the
        // expected number of openings and waehrung the currency that assignment and price must
        // share at the end.
        bool halten, getippt;
        int dialoge, waehrung;
    };
    // Without a lock the dialog opens once and both rows change to 2. With a typed price waiting
    // it stays shut. With the price merely held it opens, but its change is undone and both rows
    // stay at 1.
    const Fall faelle[] = {
        {"nothing held", false, false, 1, 2},
        {"a price typed into a held row", true, true, 0, 1},
        {"a price of the supplier held elsewhere", true, false, 1, 1},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        geoeffnet = 0;
        // Assignment and price are put back to currency 1 and 5 net, because the first case really
        // saves currency 2.
        sql("update BAS_PRODUCT_PURCHASE_CONDITIONS set CURRENCY = 1 where ID = 1");
        sql(QString("update BAS_PRODUCTS_PRICES set PRICE_NET = 5, CURRENCY = 1 where ID = %1").arg(P_S1_0));
        auto zweite = datenbank.attachAnother();
        db::FbTransaction halter(zweite.get());
        imFenster([&](Fenster *w) {
            beschreiben(w);
            reiterKlicken(w, w->TabSheetEinkaufspreise);
            ferolt::ui::TPreisRaster *g = w->cxGridPreise;
            ASSERT_EQ(w->cxGridZuordnungen->rowCount(), 1);
            if (f.halten) {
                db::FbQuery q(zweite.get(), &halter);
                q.sql() << QString("update BAS_PRODUCTS_PRICES set DISCOUNT = DISCOUNT where ID = %1").arg(P_S1_0);
                q.execute();
            }
            if (f.getippt) {
                ASSERT_TRUE(g->zeileZuID(P_S1_0));
                g->zelleSetzen(g->currentRow(), "PRICE_NET", "4.8");
            }
            dialoge->clear();
            w->cxGridZuordnungen->setCurrentCell(0, 0);
            QPushButton *bearbeiten = nullptr;
            // The button has no name to reach it by here, so it is found by its caption, and only
            // within the group box of the assignments.
            for (QPushButton *b : w->GroupBoxZuordnungen->findChildren<QPushButton *>())
                if (b->text() == QLatin1String("Bearbeiten..."))
                    bearbeiten = b;
            ASSERT_TRUE(bearbeiten);
            QTest::mouseClick(bearbeiten, Qt::LeftButton);
            EXPECT_EQ(geoeffnet, f.dialoge);
            if (f.halten) {
                ASSERT_FALSE(dialoge->requests().isEmpty());
                EXPECT_TRUE(dialoge->last().text.contains("aufgetreten.")) << dialoge->last().text.toStdString();
            }
            // Read through the editor's transaction: nothing is committed yet, and a dialog's
            // change that had been kept would show here.
            EXPECT_EQ(FeldwertLesenAlsInteger(w->DM().ZuVerwendendeTransaktion, "CURRENCY", "BAS_PRODUCT_PURCHASE_CONDITIONS", "ID = 1"),
                      f.waehrung);
            // The grid shows the rows as they stand now.
            ASSERT_TRUE(g->zeileZuID(P_S1_0));
            EXPECT_EQ(g->wert(g->currentRow(), "CURRENCY").toInt(), f.waehrung);
            if (f.getippt)
                EXPECT_EQ(g->wert(g->currentRow(), "PRICE_NET").toDouble(), 4.8);
            halter.rollback();
            w->speichernAction()->trigger();
            EXPECT_FALSE(w->isVisible());
        });
        EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), P);
        EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "CURRENCY", "BAS_PRODUCT_PURCHASE_CONDITIONS", "ID = 1"), f.waehrung);
        EXPECT_EQ(anzahl(QString("ID = %1 and CURRENCY = %2").arg(P_S1_0).arg(f.waehrung)), 1);
        // The typed price of 4.8 is stored once the row is free; in the cases without typing the
        // price stays at 5.
        EXPECT_EQ(anzahl(QString("ID = %1 and PRICE_NET = %2").arg(P_S1_0).arg(f.getippt ? "4.8" : "5")), 1);
    }
}

// A tier that exists twice for the same contact holds the cursor in its row until the quantity is
// changed. The same grid also pulls discounts back into the range from 0 to 100.
TEST_F(Produktfenster, ADuplicateTierBlocksTheCursorKeysAndDiscountsStayWithinBounds)
{
    imFenster([&](Fenster *w) {
        w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetVerkaufspreise);
        ferolt::ui::TPreisRaster *g = w->cxGridPreise;
        EXPECT_GE(w->cxImageComboBoxPreislistenVerkauf->items().indexOfValue(-1), 0) << "a new list can be made";
        const int zwanzig = zeileMitMenge(w, 20);
        ASSERT_GE(zwanzig, 0);
        g->setCurrentCell(zwanzig, g->spalteZuFeld("QUANTITY"));
        // The tier 20 is in dollars; in euros its tier 10 is the euro tier 10 again.
        ASSERT_EQ(g->wert(zwanzig, "CURRENCY").toInt(), 2);
        g->zelleSetzen(zwanzig, "CURRENCY", 1);
        g->zelleSetzen(zwanzig, "QUANTITY", "10");
        EXPECT_TRUE(w->TempFehlerhafteMenge());
        EXPECT_EQ(g->balloon()->header(), QString("Doppelte Eingabe"));
        EXPECT_TRUE(g->balloon()->text().startsWith("Für diesen Kunden existiert bereits ein Preis mit gleicher Menge."));
        // With the duplicate in place none of these keys may move the cursor, neither to another
        // row nor to another column; otherwise the row could be left with a quantity that cannot
        // be stored.
        for (Qt::Key k : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_Tab, Qt::Key_Return}) {
            const int spalte = g->currentColumn();
            QTest::keyClick(g, k);
            EXPECT_EQ(g->currentRow(), zwanzig) << k;
            EXPECT_EQ(g->currentColumn(), spalte) << k;
        }
        // A quantity of its own ends the block.
        g->zelleSetzen(zwanzig, "QUANTITY", "30");
        EXPECT_FALSE(w->TempFehlerhafteMenge());

        // A value out of range is corrected, not refused: 150 becomes 100 and -3 becomes 0.
        g->zelleSetzen(zwanzig, "DISCOUNT", "150");
        EXPECT_EQ(g->wert(zwanzig, "DISCOUNT").toDouble(), 100.0);
        g->zelleSetzen(zwanzig, "DISCOUNT", "-3");
        EXPECT_EQ(g->wert(zwanzig, "DISCOUNT").toDouble(), 0.0);
    });
    ProduktBearbeiten(nullptr, P, true, true);
}

TEST_F(Produktfenster, DownOnACompleteLastRowAppendsTheNextTier)
{
    imFenster([&](Fenster *w) {
        w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetVerkaufspreise);
        ferolt::ui::TPreisRaster *g = w->cxGridPreise;
        const int vorher = g->rowCount();
        // The cursor has to stand in the last row, since Down elsewhere just moves on.
        g->setCurrentCell(vorher - 1, 1);
        QTest::keyClick(g, Qt::Key_Down);
        ASSERT_EQ(g->rowCount(), vorher + 1);
        double hoechste = 0;
        // Rows for single customers are skipped: the next tier follows from the highest quantity
        // of the prices for everyone. If that is 20, the new row must be at 21.
        for (int r = 0; r < vorher; ++r)
            if (g->wert(r, "CONTACTID").toInt() == -1)
                hoechste = std::max(hoechste, g->wert(r, "QUANTITY").toDouble());
        bool gefunden = false;
        // The whole grid is searched, so the test does not depend on the place where the new row
        // appears.
        for (int r = 0; r < g->rowCount(); ++r)
            gefunden = gefunden || g->wert(r, "QUANTITY").toDouble() == hoechste + 1;
        EXPECT_TRUE(gefunden);
    });
    ProduktBearbeiten(nullptr, P, true, true);
}

// Looking at the sales page is enough to create a default row in the grid. Saving must not turn
// that look into a stored price of 0,00.
TEST_F(Produktfenster, AnUntouchedDefaultRowGoesOnSaving)
{
    imFenster([&](Fenster *w) {
        w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetVerkaufspreise);
        EXPECT_EQ(w->cxGridPreise->rowCount(), 1);
        beschreiben(w);
        w->speichernAction()->trigger();
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, Q, true, true), Q);
    EXPECT_EQ(anzahl(QString("PRODUCTID = %1").arg(Q)), 0);
}

// The default row of a product with "Staffelung" 2 starts at the quantity 2. Saved untouched it
// goes as the row of quantity 1 does: kept, its 0,00 would be the price of 2 pieces and more.
TEST_F(Produktfenster, AnUntouchedDefaultRowGoesOnSavingAlsoAtTheTierOfTheScale)
{
    for (const int staffelung : {1, 2}) {
        SCOPED_TRACE(staffelung);
        // The product starts without prices in each round, so that opening the page creates the
        // default row anew.
        sql(QString("delete from BAS_PRODUCTS_PRICES where PRODUCTID = %1").arg(Q));
        sql(QString("update BAS_PRODUCTS set QUANTITY_SCALE = %1 where ID = %2").arg(staffelung).arg(Q));
        imFenster([&](Fenster *w) {
            w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetVerkaufspreise);
            ASSERT_EQ(w->cxGridPreise->rowCount(), 1);
            EXPECT_EQ(w->cxGridPreise->wert(0, "QUANTITY").toDouble(), double(staffelung));
            beschreiben(w);
            w->speichernAction()->trigger();
        });
        EXPECT_EQ(ProduktBearbeiten(nullptr, Q, true, true), Q);
        EXPECT_EQ(anzahl(QString("PRODUCTID = %1").arg(Q)), 0);
    }
}

// A firm counting to three places types its first sales price as a person does: F2, the net
// price, Return. One row, from one piece, its quantity shown with the firm's three places.
TEST_F(Produktfenster, FTwoOnTheUntouchedDefaultRowTypesIntoItAndTheTierShowsTheFirmsPlaces)
{
    // The settings object belongs to the global configuration and outlives the test. The former
    // number of places is therefore kept and restored by the guard, and FormateAktualisieren has
    // to follow both changes, as the display formats are derived from the number.
    TGrundEinstellungen *g = Global()->glKonfiguration->GrundEinstellungen();
    const int vorher = g->NachkommaStellenMengen;
    const auto zurueck = qScopeGuard([&] {
        g->NachkommaStellenMengen = vorher;
        g->FormateAktualisieren();
    });
    g->NachkommaStellenMengen = 3;
    g->FormateAktualisieren();
    imFenster([&](Fenster *w) {
        w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetVerkaufspreise);
        ferolt::ui::TPreisRaster *preise = w->cxGridPreise;
        ASSERT_EQ(preise->rowCount(), 1);
        // The text is the quantity one with three decimals after a German comma, not one thousand.
        EXPECT_EQ(preise->item(0, preise->spalteZuFeld("QUANTITY"))->text(), QStringLiteral("1,000"));
        preise->setFocus();
        // Keys go to the widget that has the focus, as on a real keyboard. During typing that is
        // the editor of the cell; sending them to the grid would go past it.
        const auto taste = [&](int k) { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : preise, Qt::Key(k)); };
        taste(Qt::Key_F2);
        EXPECT_EQ(preise->rowCount(), 1) << "the empty default row takes the price";
        // Right is pressed until the net price is reached, so the test does not depend on how many
        // columns lie between.
        while (preise->currentColumn() < preise->spalteZuFeld("PRICE_NET"))
            taste(Qt::Key_Right);
        // The first digit opens the editor of the cell, which then has the focus; for this reason
        // the target is looked up again for each character.
        for (const QChar c : QStringLiteral("12,50"))
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        taste(Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_EQ(preise->rowCount(), 1);
        EXPECT_EQ(preise->wert(0, "QUANTITY").toDouble(), 1.0);
        EXPECT_EQ(preise->wert(0, "PRICE_NET").toDouble(), 12.5);
        EXPECT_EQ(preise->item(0, preise->spalteZuFeld("QUANTITY"))->text(), QStringLiteral("1,000"));
        // Another F2 now asks for the next tier.
        taste(Qt::Key_F2);
        // Now that the first row holds a price, F2 adds a row. It is the next tier, 2, and nobody
        // fills it in, so saving drops it again.
        ASSERT_EQ(preise->rowCount(), 2);
        EXPECT_EQ(preise->item(1, preise->spalteZuFeld("QUANTITY"))->text(), QStringLiteral("2,000"));
        beschreiben(w);
        w->speichernAction()->trigger();
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, Q, true, true), Q);
    EXPECT_EQ(anzahl(QString("PRODUCTID = %1").arg(Q)), 1) << "the untouched second tier goes on saving";
    EXPECT_EQ(anzahl(QString("PRODUCTID = %1 and QUANTITY = 1 and PRICE_NET = 12.5").arg(Q)), 1);
}

TEST_F(Produktfenster, DeletingPurchasePricesAsksAndRemovesThem)
{
    imFenster([&](Fenster *w) {
        w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetEinkaufspreise);
        ferolt::ui::TPreisRaster *g = w->cxGridPreise;
        // Finds the general purchase price and makes its row current; the selection in the next
        // line builds on that.
        ASSERT_TRUE(g->zeileZuID(P_ALL_0));
        g->selectRow(g->currentRow());
        dialoge->queue(ferolt::ui::ButtonYes);
        w->ActionPreisZeilenLoeschen->trigger();
        // No calculation uses this price, so the short question is asked. The test with a
        // calculation below expects the long one.
        EXPECT_EQ(dialoge->last().text, ferolt::ui::PreiseLoeschenFrage(false));
        // The row leaves the grid at once but is gone for good only with the save, which the count
        // after the window confirms.
        EXPECT_FALSE(g->zeileZuID(P_ALL_0));
        beschreiben(w);
        w->speichernAction()->trigger();
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), P);
    EXPECT_EQ(anzahl(QString("ID = %1").arg(P_ALL_0)), 0);
}

TEST_F(Produktfenster, TheLongQuestionNamesTheCalculations)
{
    const QString lang = ferolt::ui::PreiseLoeschenFrage(true);
    // The beginning and the end are compared, so the text between them may change. Line breaks in
    // this message are CR LF pairs.
    EXPECT_TRUE(lang.startsWith("Mindestens einer der zu löschenden EK-Preise wird in Kalkulationen der VK-Preise verwendet!\r\n\r\n"));
    EXPECT_TRUE(lang.endsWith("\r\n\r\nMöchten Sie die ausgewählten Preise wirklich löschen?"));
    // A valuation share that is negative or missing becomes 100, while 40 is within bounds and
    // stays.
    EXPECT_EQ(ferolt::ui::BewertungsAnteilBegrenzen(-3), 100.0);
    EXPECT_EQ(ferolt::ui::BewertungsAnteilBegrenzen(QVariant()), 100.0);
    EXPECT_EQ(ferolt::ui::BewertungsAnteilBegrenzen(40), 40.0);
    // An emptied discount cell stays empty; it is not turned into 0.
    EXPECT_TRUE(ferolt::ui::RabattBegrenzen(QString()).isNull());
}

TEST_F(Produktfenster, AServiceIsASaleProductWhoseBoxesCannotChange)
{
    imFenster([&](Fenster *w) {
        db::FbQuery &p = *w->DM().IBOQueryProdukt;
        // The purchase flag is set first, so that the rule for services has something to clear.
        p.field("IS_PURCHASEPRODUCT").setInteger(-1);
        p.field("PRODUCTTYPE").setInteger(2);
        // The type was written straight into the row, past the list box, so the rules are run by
        // hand.
        w->ProdukttypRegeln();
        EXPECT_FALSE(w->cxDBCheckBoxVerkaufsprodukt->isEnabled());
        EXPECT_FALSE(w->cxDBCheckBoxEinkaufsprodukt->isEnabled());
        EXPECT_FALSE(w->cxDBCheckBoxBestandsgefuehrtesProdukt->isEnabled());
        EXPECT_EQ(p.field("IS_SALEPRODUCT").asInteger(), -1);
        EXPECT_EQ(p.field("IS_PURCHASEPRODUCT").asInteger(), 0);
        // With the purchase flag gone, its price page cannot be opened either.
        EXPECT_FALSE(w->RzPageControlProduktDaten->isTabEnabled(w->RzPageControlProduktDaten->indexOf(w->TabSheetEinkaufspreise)));
    });
    ProduktBearbeiten(nullptr, P, true, true);
}

// A product whose description is only plain text (as an import or the demo writes it) shows that
// text and saves after a change elsewhere: the editor showed no description and refused the save.
TEST_F(Produktfenster, APlainTextDescriptionIsShownAndKeptSoAChangeElsewhereSaves)
{
    // The rich text is null and the plain copy filled, the state that the window has to cope with.
    sql("update BAS_PRODUCTS set DESCRIPTION_L01 = null, PLAIN_DESCRIPTION_L01 = 'Schraubendreher-Set, 6-teilig' where ID = 1");
    bool offen = true;
    imFenster([&](Fenster *w) {
        ASSERT_TRUE(w);
        EXPECT_EQ(w->DBRichViewEditProduktBeschreibung->toPlainText(), QStringLiteral("Schraubendreher-Set, 6-teilig"));
        w->cxDBTextEditNettogewicht->setFocus();
        w->cxDBTextEditNettogewicht->selectAll();
        QTest::keyClicks(w->cxDBTextEditNettogewicht, QStringLiteral("0,5"));
        // Tab leaves the field, and leaving it writes "0,5" into the row as 0.5.
        QTest::keyClick(w->cxDBTextEditNettogewicht, Qt::Key_Tab);
        w->speichernAction()->trigger();
        offen = w->isVisible();
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), P);
    EXPECT_FALSE(offen) << "saved and closed";
    EXPECT_DOUBLE_EQ(FeldwertLesen(nullptr, QStringLiteral("WEIGHT_NET"), QStringLiteral("BAS_PRODUCTS"), QStringLiteral("ID = 1")).toDouble(), 0.5);
    EXPECT_EQ(FeldwertLesen(nullptr, QStringLiteral("PLAIN_DESCRIPTION_L01"), QStringLiteral("BAS_PRODUCTS"), QStringLiteral("ID = 1")),
              QStringLiteral("Schraubendreher-Set, 6-teilig"));
    // Saving fills the rich text from the plain text that was shown, so the next opening finds
    // both.
    EXPECT_FALSE(FeldwertLesen(nullptr, QStringLiteral("DESCRIPTION_L01"), QStringLiteral("BAS_PRODUCTS"), QStringLiteral("ID = 1")).isEmpty());
    // Opened and closed untouched, it asks nothing and stays as it is.
    const int vorher = int(dialoge->requests().size());
    // reject() is the way of the close box, which asks about changes. No question here proves that
    // merely showing the plain text did not mark the product as changed.
    imFenster([&](Fenster *w) { w->reject(); });
    EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), -2);
    EXPECT_EQ(int(dialoge->requests().size()), vorher);
}

// On a 1366x768 screen with a title bar and a task bar the window may be made as small as the
// screen: its pages then scroll, "Speichern" stays on the screen.
TEST_F(Produktfenster, TheWindowGoesDownToASmallScreenAndItsPagesScroll)
{
    QSize kleinste;
    imFenster([&](Fenster *w) {
        // The test's screen holds the first page whole: it opens without scrolling.
        auto *rollen = w->findChild<QScrollArea *>();
        ASSERT_NE(rollen, nullptr);
        EXPECT_FALSE(rollen->verticalScrollBar()->isVisible());
        EXPECT_FALSE(rollen->horizontalScrollBar()->isVisible());
        // The larger of the layout's minimum and the window's own minimum, taken separately for
        // width and height, is the smallest size a person can drag the window to.
        kleinste = w->minimumSizeHint().expandedTo(w->minimumSize());
        w->resize(kleinste);
        QApplication::processEvents();
        QPushButton *speichern = nullptr;
        // Several buttons may bear this caption, hence the check that it is visible within the
        // window.
        for (QPushButton *b : w->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Speichern") && b->isVisibleTo(w))
                speichern = b;
        ASSERT_NE(speichern, nullptr);
        // The button's rectangle is converted to window coordinates first, as its own position
        // counts from its parent.
        EXPECT_TRUE(w->rect().contains(QRect(speichern->mapTo(w, QPoint(0, 0)), speichern->size())));
        w->abbrechenAction()->trigger();
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), -2);
    // Some room is left for what surrounds the window: at most 1366 - 20 = 1346 wide and 768 - 80
    // = 688 high.
    EXPECT_LE(kleinste.width(), 1366 - 20);
    EXPECT_LE(kleinste.height(), 768 - 80) << "title bar and task bar";
}

TEST_F(Produktfenster, AbbrechenClosesWithoutAQuestionTheCloseBoxAsks)
{
    imFenster([&](Fenster *w) {
        // The edit shows the text, the field carries the change. It is the changed row that would
        // give a reason to ask.
        w->cxDBMaskEditKontaktnummerExtern->setText("X");
        w->DM().IBOQueryProdukt->field("PRODUCTNO_EXTERNAL").setString("X");
        const int vorher = int(dialoge->requests().size());
        // The button for cancelling is taken as the answer itself, so the change goes without a
        // question.
        w->abbrechenAction()->trigger();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(dialoge->requests().size(), vorher);
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), -2);
    imFenster([&](Fenster *w) {
        w->DM().IBOQueryProdukt->field("PRODUCTNO_EXTERNAL").setString("Y");
        const int vorher = int(dialoge->requests().size());
        dialoge->queue(ferolt::ui::ButtonCancel);
        // The same change left by way of the close box asks once, and "Abbrechen" as the answer
        // keeps the window open.
        w->reject();
        EXPECT_EQ(dialoge->requests().size(), vorher + 1);
        EXPECT_TRUE(w->isVisible());
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), -2);
}

TEST_F(Produktfenster, ManagingTheFieldsOpensTheProductsGroupAndShowsTheSavedCaptions)
{
    ASSERT_TRUE(Global()->glKonfiguration);
    QList<QPair<int, int>> aufrufe;
    // A reference to the global hook, so the assignment below takes effect for the window and
    // emptying it at the end does too.
    auto &dialog = ferolt::contacts::lookupEntryDialogs().KonfigurationsDialogAnzeigen;
    // The dialog saved the first product field as "Farbe".
    dialog = [&](int seite, int gruppe) {
        aufrufe << qMakePair(seite, gruppe);
        // Does what the configuration dialog would have done by the time it closes: store the
        // caption, then load the field definitions again. The window must show the new caption
        // without being reopened.
        sql("update SYS_INDIVIDUAL_FIELDS set LABEL = 'Farbe', ISACTIVE = -1 where ID = 81");
        Global()->glKonfiguration->IndividuelleFelder()->IndividuelleFelderAusDatenbankHolen(nullptr);
        return 0;
    };
    imFenster([&](Fenster *w) {
        EXPECT_FALSE(w->cxDBTextEditIndividuellesFeld[0]->isEnabled());
        // A click on the link is replaced by its signal.
        emit w->RzURLLabelIndividuelleFelderVerwalten->linkActivated(QStringLiteral("#"));
        EXPECT_EQ(w->RzLabelIndividuellesFeld[0]->text(), QStringLiteral("Farbe:"));
        EXPECT_TRUE(w->cxDBTextEditIndividuellesFeld[0]->isEnabled());
        w->abbrechenAction()->trigger();
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), -2);
    // The hook refers to aufrufe and is emptied before that goes out of scope. The caption is put
    // back in the database and then reloaded, because the loaded definitions belong to the global
    // configuration and would reach later tests.
    dialog = {};
    sql("update SYS_INDIVIDUAL_FIELDS set LABEL = '(nicht aktiviert)', ISACTIVE = 0 where ID = 81");
    Global()->glKonfiguration->IndividuelleFelder()->IndividuelleFelderAusDatenbankHolen(nullptr);
    // The dialog was opened once, on page 6 with group 4.
    EXPECT_EQ(aufrufe, (QList<QPair<int, int>>{{6, 4}}));
}

TEST_F(Produktfenster, TheBuiltInRangeEmptiesTheNumberAndTheCheckFailsOnIt)
{
    imFenster([&](Fenster *w) {
        w->cxImageComboBoxNummernKreisAuswahl->setValue(-104);
        // If the list has no entry -104, the box keeps another value; the step is then skipped,
        // since the rest would test a different range.
        if (w->cxImageComboBoxNummernKreisAuswahl->value().toInt() != -104)
            GTEST_SKIP() << "no built-in range entry";
        // The module's range id is reset before the handler runs, so the handler meets the choice
        // as a change.
        w->DM().ZuVerwendendeNummernKreisID = 0;
        w->NummernKreisGewaehlt();
        EXPECT_TRUE(w->DIRegExMaskEditProduktNummer->text().isEmpty());
        // The built-in range proposes no number, and so the check has to fail on the number until
        // one is typed.
        EXPECT_FALSE(w->EingabenPruefen());
        EXPECT_TRUE(w->DM().SteuerElementZuordnung.contains("BAS_PRODUCTS.PRODUCTNO"));
    });
    ProduktBearbeiten(nullptr, P, true, true);
}

// The incomplete-input message names the field as the window labels it, never TABLE.COLUMN.
TEST_F(Produktfenster, TheIncompleteInputMessageNamesTheFieldByItsCaption)
{
    imFenster([&](Fenster *w) {
        w->DBRichViewEditProduktBeschreibung->setPlainText("Schraube M6");
        w->DM().IBOQueryProdukt->field("PRODUCTTYPE").setInteger(0);
        // With the tool tip emptied, the name shown in the message has to come from the field's
        // label.
        w->cxDBImageComboBoxProdukttyp->setToolTip(QString());
        dialoge->clear();
        EXPECT_FALSE(w->EingabenPruefen());
        // value(0) gives an empty string for an empty list, so a check that found nothing fails
        // here without reading past the end.
        ASSERT_TRUE(w->DM().SteuerElementZuordnung.value(0) == QStringLiteral("BAS_PRODUCTS.PRODUCTTYPE"))
            << w->DM().SteuerElementZuordnung.join(QLatin1Char(' ')).toStdString();
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Die Eingaben im Feld 'Produkttyp' sind unvollständig")))
            << dialoge->last().text.toStdString();
        EXPECT_FALSE(dialoge->last().text.contains(QStringLiteral("BAS_PRODUCTS")));
    });
    ProduktBearbeiten(nullptr, P, true, true);
}

// "Speichern" on an empty new product names every missing field at once, and each field that
// must be filled has its caption marked alike.
TEST_F(Produktfenster, SavingAnEmptyNewProductNamesEveryMissingFieldAndTheirCaptionsAreMarkedAlike)
{
    imFenster([&](Fenster *w) {
        // A label is tied to its field by a form layout, and the window has more than one. Each is
        // asked in turn; nullptr means that the field stands in none of them with a label.
        const auto beschriftung = [w](QWidget *feld) -> QLabel * {
            for (QFormLayout *f : w->findChildren<QFormLayout *>())
                if (auto *l = qobject_cast<QLabel *>(f->labelForField(feld)))
                    return l;
            return nullptr;
        };
        // The casts give the three fields a common type, which the braced list needs.
        for (QWidget *feld : {static_cast<QWidget *>(w->DIRegExMaskEditProduktNummer), static_cast<QWidget *>(w->cxDBTextEditKurzbezeichnung),
                              static_cast<QWidget *>(w->cxDBImageComboBoxProdukttyp)}) {
            QLabel *l = beschriftung(feld);
            ASSERT_NE(l, nullptr);
            EXPECT_TRUE(l->font().bold()) << l->text().toStdString();
        }
        // The number is emptied in the edit and in the module, so that no proposal can fill the
        // gap.
        w->DIRegExMaskEditProduktNummer->clear();
        w->DM().ZuVerwendendeProduktnummer.clear();
        dialoge->clear();
        w->speichernAction()->trigger();
        EXPECT_TRUE(w->isVisible());
        // Four missing fields, one message: the names are joined in the order of the checks, with
        // "und" before the last.
        ASSERT_EQ(dialoge->requests().size(), 1);
        const QString text = dialoge->last().text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Die Eingaben in den Feldern 'Produktnummer', 'Beschreibung', 'Produkttyp' und "
                                                   "'Kurzbezeichnung (z.B. für Listen)' sind unvollständig")))
            << text.toStdString();
        w->abbrechenAction()->trigger();
    });
    ProduktNeu(nullptr);
}

// The quantity step belongs to the sales prices: the purchase page shows neither its field nor its label.
TEST_F(Produktfenster, OnlyTheSalesPageShowsTheQuantityStep)
{
    imFenster([&](Fenster *w) {
        w->show();
        QTabWidget *t = w->RzPageControlProduktDaten;
        // A new product is bought as well once its box is ticked; that opens the purchase page.
        if (!w->cxDBCheckBoxEinkaufsprodukt->isChecked())
            QTest::mouseClick(w->cxDBCheckBoxEinkaufsprodukt, Qt::LeftButton, {}, QPoint(6, w->cxDBCheckBoxEinkaufsprodukt->height() / 2));
        ASSERT_TRUE(t->isTabEnabled(t->indexOf(w->TabSheetEinkaufspreise)));
        // The purchase page comes first and last, so hiding the step is checked on the first
        // opening and again after the sales page has shown it.
        const struct { QWidget *seite; bool staffelung; } faelle[] = {
            {w->TabSheetEinkaufspreise, false}, {w->TabSheetVerkaufspreise, true}, {w->TabSheetEinkaufspreise, false}};
        for (const auto &f : faelle) {
            QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(t->indexOf(f.seite)).center());
            QApplication::processEvents();
            ASSERT_EQ(t->currentWidget(), f.seite);
            // The label is searched inside the page, whereas the field for the step is a single
            // widget that is asked directly.
            const QList<QLabel *> labels = f.seite->findChildren<QLabel *>();
            const bool label = std::any_of(labels.begin(), labels.end(), [](QLabel *l) {
                return l->isVisible() && l->text() == QStringLiteral("Staffelung:");
            });
            EXPECT_EQ(label, f.staffelung) << t->tabText(t->indexOf(f.seite)).toStdString();
            EXPECT_EQ(w->Staffelung->isVisible(), f.staffelung);
        }
        w->abbrechenAction()->trigger();
    });
    ProduktNeu(nullptr);
}

// The price pages read whole: every heading of the price grid fits its column.
TEST_F(Produktfenster, ThePricePagesShowTheirHeadingsWhole)
{
    imFenster([&](Fenster *w) {
        w->show();
        for (QWidget *seite : {w->TabSheetVerkaufspreise, w->TabSheetEinkaufspreise}) {
            w->RzPageControlProduktDaten->setCurrentWidget(seite);
            QApplication::processEvents();
            QStringList fehler;
            // The helper looks at the whole window. The filter keeps the texts that belong to the
            // price headings, so a cut-off text elsewhere does not fail this test.
            for (const QString &f : testsupport::unreadableTexts(w))
                if (f.contains(QStringLiteral("Preis")) || f.contains(QStringLiteral("Menge")) || f.contains(QStringLiteral("Rabatt")))
                    fehler << f;
            EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
        }
        w->abbrechenAction()->trigger();
    });
    ProduktNeu(nullptr);
}

TEST_F(Produktfenster, LanguageSlotThreeFillsAnEmptyBriefDescription)
{
    imFenster([&](Fenster *w) {
        w->SpracheGewaehlt(3);
        // The sample product has no brief description in slot 3, so it may be filled from the
        // description; the flag is worked out anew whenever the language changes.
        EXPECT_TRUE(w->DM().KurzBeschreibungKannUeberschriebenWerden);
        w->DBRichViewEditProduktBeschreibung->setPlainText("Vis M6");
        // The text lands in the columns of the chosen slot, in the brief description and in the
        // rich text alike.
        EXPECT_EQ(w->DM().IBOQueryProdukt->field("BRIEF_DESCRIPTION_L03").asString(), QString("Vis M6"));
        EXPECT_FALSE(w->DM().IBOQueryProdukt->field("DESCRIPTION_L03").isNull());
        // Slot 1 keeps its own brief description.
        w->SpracheGewaehlt(1);
        EXPECT_FALSE(w->DM().KurzBeschreibungKannUeberschriebenWerden);
    });
    ProduktBearbeiten(nullptr, P, true, true);
}

TEST_F(Produktfenster, TheLanguageChoiceCanBeReachedAndAnEnglishTextIsSavedBesideTheGermanOne)
{
    int neu = 0;
    imFenster([&](Fenster *w) {
        ASSERT_TRUE(w);
        // The toolbar is laid out while events are processed; before that, the visibility of the
        // language box says nothing.
        QCoreApplication::processEvents();
        auto *sprache = w->cxImageComboBoxTextbausteineSprache;
        ASSERT_TRUE(sprache->isVisible()) << "the language box stands in the description's toolbar, not in its overflow";
        w->DIRegExMaskEditProduktNummer->setText("NEU-2");
        w->ProduktNummerVerlassen();
        w->DM().IBOQueryProdukt->field("PRODUCTTYPE").setInteger(1);
        QTest::keyClicks(w->DBRichViewEditProduktBeschreibung, QStringLiteral("Steckdosenleiste"));
        const int englisch = sprache->findText(QStringLiteral("Englisch"));
        // This also covers a missing entry, because findText then returns -1. English has to lie
        // below the current language for the Down keys to reach it.
        ASSERT_GT(englisch, sprache->currentIndex());
        sprache->setFocus();
        while (sprache->currentIndex() < englisch)
            QTest::keyClick(sprache, Qt::Key_Down);
        w->DBRichViewEditProduktBeschreibung->setFocus();
        QTest::keyClicks(w->DBRichViewEditProduktBeschreibung, QStringLiteral("Power strip"));
        // After the change of language the field shows the brief description of the English slot,
        // filled from what was just typed.
        EXPECT_EQ(w->cxDBTextEditKurzbezeichnung->text(), QStringLiteral("Power strip"));
        neu = w->DM().ProduktID();
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible());
    });
    ASSERT_GT(ProduktNeu(nullptr), 0);
    // Reads one column of the saved product, so both languages can be compared after the window
    // has closed.
    const auto text = [&](const char *spalte) {
        return FeldwertLesen(nullptr, QString::fromLatin1(spalte), QStringLiteral("BAS_PRODUCTS"), QStringLiteral("ID = %1").arg(neu));
    };
    // The German text typed first must have been kept when the language was changed.
    EXPECT_EQ(text("BRIEF_DESCRIPTION_L01"), QStringLiteral("Steckdosenleiste"));
    EXPECT_EQ(text("BRIEF_DESCRIPTION_L02"), QStringLiteral("Power strip"));
    EXPECT_EQ(text("PLAIN_DESCRIPTION_L02"), QStringLiteral("Power strip"));
}

TEST_F(Produktfenster, ALargePictureAsksAndYesStoresItWithItsScaledCopy)
{
    const QString pfad = programmOrdner.path() + "/bild.jpg";
    QImage bild(1200, 900, QImage::Format_RGB32);
    bild.fill(Qt::darkGreen);
    ASSERT_TRUE(bild.save(pfad, "JPG"));
    imFenster([&](Fenster *w) {
        db::FbQuery &p = *w->DM().IBOQueryProdukt;
        // The answer to the file dialog carries the chosen path.
        ferolt::ui::DialogAnswer datei;
        datei.files << pfad;
        // The answers are used in this order: first the file, then the question about its size.
        // After "Nein" the picture field is still empty.
        dialoge->queue(datei);
        dialoge->queue(ferolt::ui::ButtonNo);
        w->BildLaden();
        EXPECT_TRUE(dialoge->last().text.startsWith("Die Abmessungen dieser Grafik sind sehr groß."));
        EXPECT_TRUE(p.field("PICTURE").isNull());
        // Queued answers are used up by the first attempt, so both are given again for the second.
        dialoge->queue(datei);
        dialoge->queue(ferolt::ui::ButtonYes);
        w->BildLaden();
        EXPECT_FALSE(p.field("PICTURE").isNull());
        EXPECT_FALSE(p.field("PICTURE_SCALED").isNull());
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The picture is stored byte for byte as it is on disk; the scaled version goes into a
        // column of its own.
        EXPECT_EQ(p.field("PICTURE").asBytes(), f.readAll());
        beschreiben(w);
        w->speichernAction()->trigger();
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), P);
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "BAS_PRODUCTS", "ID = 1 and PICTURE_SCALED is not null"), 1);
}

// What a cell of the price take-over shows, by the n-th data row and the field.
QString uebernahmeText(TFO_PreiseVonProduktUebernehmen01 *w, int zeile, const char *feld)
{
    // A data row and its place in the view are different numbers, since group headings stand
    // between the rows. ansichtsZeile translates one into the other.
    grid::GridView *v = w->cxGridPreiseDBTableView;
    return v->displayText(w->ansichtsZeile(zeile), v->columnByFieldName(QLatin1String(feld)));
}
bool uebernahmeAngekreuzt(TFO_PreiseVonProduktUebernehmen01 *w, int zeile)
{
    // The tick is an ordinary column of the view, read as a value and not as text.
    grid::GridView *v = w->cxGridPreiseDBTableView;
    return v->value(w->ansichtsZeile(zeile), v->columnByFieldName(QStringLiteral("SELECTED"))).toBool();
}
void uebernahmeZeilenWaehlen(TFO_PreiseVonProduktUebernehmen01 *w, const QList<int> &zeilen)
{
    grid::GridView *v = w->cxGridPreiseDBTableView;
    // The old selection goes first, so just the given rows are marked afterwards.
    v->clearSelection();
    for (int z : zeilen)
        v->selectRow(w->ansichtsZeile(z), true);
}

TEST_F(Produktfenster, CopyingPricesShowsMarkedProductsAndTicksOnePerContactAndQuantity)
{
    // Receives the prices that are taken over; the target price list is set before the window
    // opens.
    TProduktPreise preise;
    preise.setPreisListe(1);
    // The step is registered for the next modal window of this type, which appears in the call
    // further down.
    imModalenFenster<TFO_PreiseVonProduktUebernehmen01>([&](TFO_PreiseVonProduktUebernehmen01 *w) {
        ASSERT_TRUE(w);
        EXPECT_EQ(w->sichtbareZeilen().size(), 0);
        // Taking over is possible only once a row is ticked; it is checked again after the ticks.
        EXPECT_FALSE(w->ActionUebernehmen->isEnabled());
        w->ProduktMarkieren(P, true);
        ASSERT_GT(w->sichtbareZeilen().size(), 0);
        // Two rows of contact -1 and quantity 0 (lists 1 and 3): ticking the second unticks the first.
        QList<int> nullen;
        // Rows are told apart by the text shown, so the quantity is compared as "0,00". K3 has a
        // price of his own, which forms another group.
        for (int r = 0; r < w->sichtbareZeilen().size(); ++r)
            if (uebernahmeText(w, r, "QUANTITY") == QString("0,00") && uebernahmeText(w, r, "CONTACTID") != "K3")
                nullen << r;
        ASSERT_GE(nullen.size(), 2);
        w->Ankreuzen(nullen[0], true);
        w->Ankreuzen(nullen[1], true);
        // Two ticks were set and one remains: per contact and quantity a single price can be
        // taken.
        EXPECT_EQ(w->AnzahlAktiv(), 1);
        EXPECT_TRUE(w->ActionUebernehmen->isEnabled());
        w->ActionUebernehmen->trigger();
    });
    EXPECT_EQ(PreiseVonProduktUebernehmen(nullptr, Q, pptVerkaufspreise, preise), 1);
    // What the window had ticked arrives in the object of the caller.
    EXPECT_EQ(preise.PreisZeilen().size(), 1);
}

// The take-over shows the program's formats, groups by contact and quantity, names
// the marked products when closed, offers the view options and printing, and keeps its size.
TEST_F(Produktfenster, CopyingPricesShowsFormatsGroupsTheProductSummaryMenuAndKeepsItsSize)
{
    // This row brings the discount of 10 that is looked for below as "10,00 %".
    preis(2, Q, 1, K1, 1, 5, 2.5, 2.98, "10");
    TProduktPreise preise;
    preise.setPreisListe(1);
    // A window's size is kept in the user's folder, which a logon sets.
    QTemporaryDir benutzerOrdner;
    setFormStorageLocation({benutzerOrdner.path() + QStringLiteral("/"), 7});
    // The storage place is global. The guard is declared after the temporary folder and so runs
    // before that folder is deleted.
    const auto zuruecksetzen = qScopeGuard([] { setFormStorageLocation({}); });
    QSize gross;
    imModalenFenster<TFO_PreiseVonProduktUebernehmen01>([&](TFO_PreiseVonProduktUebernehmen01 *w) {
        ferolt::ui::CheckComboBox *produkte = w->cxPopupEditProduktAuswahl;
        EXPECT_EQ(produkte->displayText(), QStringLiteral("(Bitte wählen Sie hier die gewünschten Produkte aus)"));
        // The product choice and the grid stand in the group box the person reads as the window's heading.
        auto *gruppe = w->findChild<QGroupBox *>(QStringLiteral("GroupBoxAuswahl"));
        ASSERT_NE(gruppe, nullptr);
        EXPECT_EQ(gruppe->title(), QStringLiteral("Auswahl der Preise"));
        EXPECT_TRUE(gruppe->isAncestorOf(produkte));
        EXPECT_TRUE(gruppe->isAncestorOf(w->findChild<QWidget *>(QStringLiteral("cxGridPreise"))));
        w->ProduktMarkieren(Q, true);
        // A single marked product is named, two or more are summed up in one phrase.
        EXPECT_TRUE(produkte->displayText().startsWith(QStringLiteral("Nr. "))) << produkte->displayText().toStdString();
        w->ProduktMarkieren(P, true);
        EXPECT_EQ(produkte->displayText(), QStringLiteral("(verschiedene Produkte ausgewählt)"));
        int rabatt = -1;
        for (int r = 0; r < w->sichtbareZeilen().size(); ++r)
            if (uebernahmeText(w, r, "DISCOUNT") == QStringLiteral("10,00 %"))
                rabatt = r;
        ASSERT_GE(rabatt, 0) << "the discount in the percent format";
        EXPECT_EQ(uebernahmeText(w, rabatt, "QUANTITY"), QStringLiteral("5,00"));
        // Contact and quantity are the two group levels, every group open.
        grid::GridView *v = w->cxGridPreiseDBTableView;
        ASSERT_EQ(v->groupedColumns().size(), 2);
        EXPECT_EQ(v->groupedColumns().at(0)->fieldName(), QStringLiteral("CONTACTID"));
        EXPECT_EQ(v->groupedColumns().at(1)->fieldName(), QStringLiteral("QUANTITY"));
        EXPECT_EQ(v->rowKind(0), grid::RowKind::Group);
        // The view counts the group headings too and therefore has more rows than there are
        // prices.
        EXPECT_GT(v->rowCount(), w->sichtbareZeilen().size());
        // The menu is filled when it is about to show, so the signal stands in for opening it.
        emit w->PopupMenuPreise->aboutToShow();
        QStringList eintraege;
        for (QAction *a : w->PopupMenuPreise->findChildren<QAction *>())
            eintraege << a->objectName();
        EXPECT_TRUE(eintraege.contains(QStringLiteral("Drucken"))) << eintraege.join(',').toStdString();
        EXPECT_FALSE(eintraege.contains(QStringLiteral("FilterZeile")));
        // A size the test's 800x600 screen holds: a larger one comes back bounded to the screen.
        gross = QSize(700, 480).expandedTo(w->minimumSize());
        w->resize(gross);
        ASSERT_EQ(w->size(), gross);
    });
    // Product 1000 is the target, so P and Q can both be marked as sources.
    EXPECT_EQ(PreiseVonProduktUebernehmen(nullptr, 1000, pptVerkaufspreise, preise), -2);
    // The second opening is a new window; its size can have come only from what the first one
    // stored.
    imModalenFenster<TFO_PreiseVonProduktUebernehmen01>([&](TFO_PreiseVonProduktUebernehmen01 *w) {
        EXPECT_EQ(w->size(), gross) << "the size the user left";
    });
    EXPECT_EQ(PreiseVonProduktUebernehmen(nullptr, 1000, pptVerkaufspreise, preise), -2);
}

TEST_F(Produktfenster, PurchaseCandidatesComeOnlyFromAssignedContacts)
{
    TProduktPreise preise;
    imModalenFenster<TFO_PreiseVonProduktUebernehmen01>([&](TFO_PreiseVonProduktUebernehmen01 *w) {
        w->ProduktMarkieren(P, true);
        // Q has no supplier yet, so none of the purchase prices of P is offered.
        EXPECT_EQ(w->sichtbareZeilen().size(), 0);
    });
    EXPECT_EQ(PreiseVonProduktUebernehmen(nullptr, Q, pptEinkaufspreise, preise), -2);
    // Now P is bought and S1 is assigned to Q, which makes the prices of S1 for P candidates: one
    // for quantity 0 and one for 50.
    sql("update BAS_PRODUCTS set IS_PURCHASEPRODUCT = -1 where ID = 1");
    zuordnung(2, Q, S1, 2, 1, "S1-Q");
    imModalenFenster<TFO_PreiseVonProduktUebernehmen01>([&](TFO_PreiseVonProduktUebernehmen01 *w) {
        w->ProduktMarkieren(P, true);
        EXPECT_EQ(w->sichtbareZeilen().size(), 2);
        // "+ Auswahl aktivieren" over both: quantities 0 and 50 are both ticked.
        uebernahmeZeilenWaehlen(w, {0, 1});
        w->AuswahlAktivieren();
        EXPECT_EQ(w->AnzahlAktiv(), 2);
        // The numpad's "-" and "+" on the list do the same as the links; both rows stay marked.
        QTest::keyClick(w->cxGridPreise, Qt::Key_Minus, Qt::KeypadModifier);
        EXPECT_EQ(w->AnzahlAktiv(), 0);
        QTest::keyClick(w->cxGridPreise, Qt::Key_Plus, Qt::KeypadModifier);
        EXPECT_EQ(w->AnzahlAktiv(), 2);
    });
    // The ticks were set but the take-over was not triggered, so the call ends as cancelled.
    EXPECT_EQ(PreiseVonProduktUebernehmen(nullptr, Q, pptEinkaufspreise, preise), -2);
}

TEST_F(Produktfenster, ReadOnlyAfterALockElsewhereLeavesOnlyAbbrechen)
{
    auto zweite = datenbank.attachAnother();
    // A lock held through another connection looks like a colleague who has the product open.
    TBenutzerDatensatzSperrung andere(zweite.get());
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, P, QStringLiteral("BAS_PRODUCTS"), false, false), 0);
    bool geoeffnet = false;
    imFenster([&](Fenster *w) {
        geoeffnet = true;
        for (QPushButton *b : w->findChildren<QPushButton *>()) {
            if (b->isVisibleTo(w)) {
                // One comparison covers both directions: "Abbrechen" has to be enabled, and each
                // other visible button disabled.
                EXPECT_EQ(b->isEnabled(), b == w->ButtonAbbrechen) << b->text().toStdString();
            }
        }
        w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetVerkaufspreise);
        EXPECT_TRUE(w->cxGridPreise->nurLesen());
        // The entry with the value -1 creates a new list. A negative index means that it is not
        // offered.
        EXPECT_LT(w->cxImageComboBoxPreislistenVerkauf->items().indexOfValue(-1), 0) << "read-only: no new list";
        for (QPushButton *b : w->PreisBereich->findChildren<QPushButton *>())
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        EXPECT_TRUE(w->abbrechenAction()->isEnabled());
        // The save action is checked besides its button, because an action can be reached by a
        // shortcut as well.
        EXPECT_FALSE(w->speichernAction()->isEnabled());
    });
    dialoge->queue(ferolt::ui::FirstCustomButton); // "Schreibgeschützt öffnen"
    EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), -2);
    EXPECT_TRUE(geoeffnet);
}

TEST_F(Produktfenster, WithoutTheRightToSeePricesTheGridHoldsNoAmounts)
{
    // One right is refused and the others granted, so the missing amounts are due to this right.
    gridAktionsDienste().rechtErteilt = [](const QString &r) { return r != QLatin1String("xProdukte_PreiseEinsehen"); };
    imFenster([&](Fenster *w) {
        w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetVerkaufspreise);
        ferolt::ui::TPreisRaster *g = w->cxGridPreise;
        ASSERT_GT(g->rowCount(), 0);
        EXPECT_FALSE(w->PreisBereich->isEnabled());
        // The rows are still there, but their net and gross cells have no text, so the amounts are
        // not merely greyed out.
        for (int r = 0; r < g->rowCount(); ++r)
            for (const char *f : {"PRICE_NET", "PRICE_GROSS"})
                EXPECT_TRUE(g->item(r, g->spalteZuFeld(f))->text().isEmpty());
    });
    ProduktBearbeiten(nullptr, P, true, true);
}

TEST_F(Produktfenster, DeletingAPurchasePriceACalculationUsesRemovesTheCalculationFirst)
{
    // PARTS ties the name used in the formula to a purchase price by its id. Through this
    // reference the deletion finds out that a calculation depends on the price.
    sql(QString("insert into BAS_PRODUCT_PRICE_CALCULATIONS (ID, PRICEID, PRODUCTID, TEMPLATEID, PRICEKIND, PARTS, FORMULA, "
                "CALCULATEDPRICE) values (900, 1, 1, 0, 1, 'NPREIS_1|EK|%1', 'NPREIS_1*2', 10)")
            .arg(P_S1_0));
    imFenster([&](Fenster *w) {
        w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetEinkaufspreise);
        ferolt::ui::TPreisRaster *g = w->cxGridPreise;
        ASSERT_TRUE(g->zeileZuID(P_S1_0));
        g->selectRow(g->currentRow());
        dialoge->queue(ferolt::ui::ButtonYes);
        w->ActionPreisZeilenLoeschen->trigger();
        // The same question function, now with true: the text warns that calculations use the
        // price.
        EXPECT_EQ(dialoge->last().text, ferolt::ui::PreiseLoeschenFrage(true));
        EXPECT_FALSE(g->zeileZuID(P_S1_0));
        beschreiben(w);
        w->speichernAction()->trigger();
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), P);
    EXPECT_EQ(anzahl(QString("ID = %1").arg(P_S1_0)), 0);
    // The calculation goes along with the price it was built on, while the sales price it had
    // produced stays as an ordinary price.
    EXPECT_FALSE(wert("select ID from BAS_PRODUCT_PRICE_CALCULATIONS where ID = 900").has_value());
    EXPECT_EQ(anzahl("ID = 1"), 1) << "the calculated sales price stays";
}

// "Währung" of a calculated sales row changed by keys: its calculation opens as "...Neu / bearbeiten"
// opens it and the amount follows the new currency; cancelled, the row keeps its currency and amount.
TEST_F(Produktfenster, AnotherCurrencyOfACalculatedRowOpensItsCalculation)
{
    berechnet();
    // The calculation editor is a global hook, and the one set below refers to variables of the
    // loop; the guard empties it at the end.
    const auto zurueck = qScopeGuard([] { verkaufspreisKalkulationEditor() = {}; });
    struct Fall
    {
        const char *name;
        // ergebnis is what the calculation editor returns: -2 for cancelled, a positive number for
        // saved.
        int ergebnis, waehrung;
        double netto, rohertrag;
    } const faelle[] = {{"cancelled", -2, 1, 10.0, 0.0}, {"calculated", 1, 2, 11.0, 4.4}};
    // In the second case the amounts follow the currency by the same factor of 1.1: 10 net becomes
    // 11.0 and the profit of 4 becomes 4.4. In the first the row keeps currency 1 and 10 net.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        int geoeffnet = 0;
        verkaufspreisKalkulationEditor().Bearbeiten = [&](db::FbTransaction *, std::int32_t id) {
            ++geoeffnet;
            EXPECT_EQ(id, 900);
            return f.ergebnis;
        };
        imFenster([&](Fenster *w) {
            w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetVerkaufspreise);
            ferolt::ui::TPreisRaster *g = w->cxGridPreise;
            ASSERT_TRUE(g->zeileZuID(1));
            const int r = g->currentRow();
            ASSERT_NE(g->wert(r, "IS_CALCULATED").toInt(), 0);
            // Value 2 is picked by keys in the currency cell; the empty text is not used, because
            // the cell has a list.
            zelleTippen(g, r, "CURRENCY", {}, 2);
            EXPECT_EQ(geoeffnet, 1) << "the calculation opened";
            // The row is looked up again by its id, since its place may have changed when the grid
            // was refreshed.
            ASSERT_TRUE(g->zeileZuID(1));
            EXPECT_EQ(g->wert(g->currentRow(), "CURRENCY").toInt(), f.waehrung);
            EXPECT_NEAR(g->wert(g->currentRow(), "PRICE_NET").toDouble(), f.netto, 1e-9);
            if (f.ergebnis > 0)
                EXPECT_NEAR(g->wert(g->currentRow(), "PROFIT").toDouble(), f.rohertrag, 1e-9);
            EXPECT_FALSE(w->DM().IBOQueryBAS_PRODUCTS_PRICES->isEditing()) << "the row is posted";
        });
        ProduktBearbeiten(nullptr, P, true, true);
        // An ASSERT that fails in the step does not end the test. Checking the counter again
        // outside makes sure that the step got as far as the calculation.
        EXPECT_EQ(geoeffnet, 1) << "the window was walked";
        // Currency and amounts go back to their first values, so the second case does not start
        // from the result of the first.
        sql("update BAS_PRODUCTS_PRICES set CURRENCY = 1, PRICE_NET = 10, PRICE_GROSS = 11.9 where ID = 1");
    }
}

// "...Löschen" of a calculation while a discount typed into its row waits for the row another
// workstation holds: the typed row posts first, so nothing is deleted while it cannot; once it
// can, the calculation goes, the row loses its tick and keeps the discount.
TEST_F(Produktfenster, DeletingACalculationPostsTheTypedRowFirst)
{
    berechnet();
    auto zweite = datenbank.attachAnother();
    db::FbTransaction halter(zweite.get());
    // Set at the very end of the step, so an early return from it cannot pass for success.
    bool gelaufen = false;
    imFenster([&](Fenster *w) {
        w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetVerkaufspreise);
        ferolt::ui::TPreisRaster *g = w->cxGridPreise;
        ASSERT_TRUE(g->zeileZuID(1));
        const int r = g->currentRow();
        {
            db::FbQuery q(zweite.get(), &halter);
            q.sql() << "update BAS_PRODUCTS_PRICES set DISCOUNT = DISCOUNT where ID = 1";
            q.execute();
        }
        zelleTippen(g, r, "DISCOUNT", "5");
        // The row is still being edited because the post has failed on the lock. This is the state
        // the deletion must deal with first.
        ASSERT_TRUE(w->DM().IBOQueryBAS_PRODUCTS_PRICES->isEditing()) << "the typed row waits";
        // The action acts on the selected row and is enabled because that row has a calculation.
        g->selectRow(r);
        ASSERT_TRUE(w->ActionVKPreiskalkulationLoeschen->isEnabled());
        dialoge->clear();
        w->ActionVKPreiskalkulationLoeschen->trigger();
        // The one message is about saving the prices. The question whether to delete has not even
        // been asked.
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_TRUE(dialoge->last().text.contains("Fehler beim Speichern der Verkaufspreise aufgetreten.")) << dialoge->last().text.toStdString();
        EXPECT_TRUE(wert("select ID from BAS_PRODUCT_PRICE_CALCULATIONS where ID = 900").has_value()) << "nothing deleted unposted";
        halter.rollback();
        dialoge->clear();
        dialoge->queue(ferolt::ui::ButtonYes);
        // The second attempt posts the discount, then asks, then deletes, so the one message left
        // is the question.
        w->ActionVKPreiskalkulationLoeschen->trigger();
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_EQ(dialoge->last().text, QString("Möchten Sie wirklich die ausgewählte Preiskalkulation löschen?"));
        ASSERT_TRUE(g->zeileZuID(1));
        EXPECT_EQ(g->wert(g->currentRow(), "IS_CALCULATED").toInt(), 0) << "the tick goes with the calculation";
        EXPECT_EQ(g->wert(g->currentRow(), "DISCOUNT").toDouble(), 5.0);
        // With the calculation gone there is nothing left to delete, and the action switches
        // itself off.
        EXPECT_FALSE(w->ActionVKPreiskalkulationLoeschen->isEnabled());
        gelaufen = true;
    });
    ProduktBearbeiten(nullptr, P, true, true);
    EXPECT_TRUE(gelaufen);
}

TEST_F(Produktfenster, DeletingTheLastSupplierAssignmentLeavesADefaultPurchaseRow)
{
    // The price for all suppliers is removed beforehand. Deleting the assignment then takes the
    // last purchase prices, and the page would be empty.
    sql(QString("delete from BAS_PRODUCTS_PRICES where ID = %1").arg(P_ALL_0));
    imFenster([&](Fenster *w) {
        w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetEinkaufspreise);
        ASSERT_EQ(w->cxGridZuordnungen->rowCount(), 1);
        w->cxGridZuordnungen->setCurrentCell(0, 0);
        dialoge->queue(ferolt::ui::ButtonYes);
        w->ActionProduktKontaktZuordnungLoeschen->trigger();
        EXPECT_EQ(w->cxGridZuordnungen->rowCount(), 0);
        // In place of an empty grid there is one default row for every supplier, contact -1, at 0.
        ASSERT_EQ(w->cxGridPreise->rowCount(), 1);
        EXPECT_EQ(w->cxGridPreise->wert(0, "CONTACTID").toInt(), -1);
        EXPECT_EQ(w->cxGridPreise->wert(0, "PRICE_NET").toDouble(), 0.0);
    });
    ProduktBearbeiten(nullptr, P, true, true);
}

TEST_F(Produktfenster, ACustomerWithADollarAssignmentSwitchesTheRowAndLocksItsCurrency)
{
    // K2 gets his own assignment to the product and, with the next statement, currency 2 in it.
    zuordnung(5, P, K2, 1, 1, "K2-P");
    sql("update BAS_PRODUCT_PURCHASE_CONDITIONS set CURRENCY = 2 where ID = 5");
    imFenster([&](Fenster *w) {
        w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetVerkaufspreise);
        ferolt::ui::TPreisRaster *g = w->cxGridPreise;
        w->PreisZeileEinfuegen();
        const int r = g->currentRow();
        ASSERT_GE(r, 0);
        const int waehrung = g->spalteZuFeld("CURRENCY");
        // The currency can be edited as long as the row belongs to no particular customer.
        EXPECT_TRUE(g->item(r, waehrung)->flags() & Qt::ItemIsEditable);
        ASSERT_TRUE(g->zelleSetzen(r, "CONTACTID", K2));
        // Choosing the customer takes over the currency of his assignment, and from then on the
        // cell is locked: a price in another currency would contradict the assignment.
        EXPECT_EQ(g->wert(r, "CURRENCY").toInt(), 2);
        EXPECT_FALSE(g->item(r, waehrung)->flags() & Qt::ItemIsEditable);
        g->zelleSetzen(r, "PRICE_NET", "12");
        beschreiben(w);
        w->speichernAction()->trigger();
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), P);
    EXPECT_EQ(anzahl(QString("PRODUCTID = 1 and CONTACTID = %1 and CURRENCY = 2 and PRICE_NET = 12").arg(K2)), 1);
}

TEST_F(Produktfenster, ActivatingTheSelectionTicksOneRowPerQuantityAndTwoListsAsk)
{
    // Three prices of Q for K1: quantities 1 and 1 in lists 1 and 3, and 5.
    preis(2, Q, 1, K1, 1, 1, 3.0, 3.57);
    preis(2, Q, 3, K1, 1, 1, 2.9, 3.45);
    preis(2, Q, 1, K1, 1, 5, 2.5, 2.98);
    // The same price again on P: shown once, under the product of the higher row.
    preis(2, P, 1, K1, 1, 5, 2.5, 2.98);
    TProduktPreise preise;
    preise.setPreisListe(1);
    imModalenFenster<TFO_PreiseVonProduktUebernehmen01>([&](TFO_PreiseVonProduktUebernehmen01 *w) {
        w->ProduktMarkieren(Q, true);
        // Two of the three rows of Q show. The 2.50 for quantity 5 also exists on P and is listed
        // under P, which is not marked yet.
        ASSERT_EQ(w->sichtbareZeilen().size(), 2);
        w->ProduktMarkieren(P, true);
        QList<int> k1;
        for (int r = 0; r < w->sichtbareZeilen().size(); ++r)
            if (uebernahmeText(w, r, "CONTACTID") == "K1")
                k1 << r;
        // 1, 1, 5 and P's own 5 (8.00): the equal 2.50 of P and Q is one row.
        ASSERT_EQ(k1.size(), 4);
        // The last row is the price of 8.00 that P has for K1 itself. Without it the selection
        // holds quantities 1, 1 and 5.
        k1.removeLast();
        uebernahmeZeilenWaehlen(w, k1);
        w->AuswahlAktivieren();
        // Going down the selection, the first row of quantity 1 is ticked, the second is passed
        // over because its quantity is taken, and 5 is ticked again.
        EXPECT_TRUE(uebernahmeAngekreuzt(w, k1[0]));
        EXPECT_FALSE(uebernahmeAngekreuzt(w, k1[1]));
        EXPECT_TRUE(uebernahmeAngekreuzt(w, k1[2]));
        // The second of the two quantity-1 rows instead of the first: another list.
        w->Ankreuzen(k1[1], true);
        EXPECT_FALSE(uebernahmeAngekreuzt(w, k1[0]));
        w->ActionUebernehmen->trigger();
    });
    // The ticked rows now come from lists 3 and 1, which leads to a question before they go into
    // one list. "Nein" ends the take-over with -1.
    dialoge->queue(ferolt::ui::ButtonNo);
    EXPECT_EQ(PreiseVonProduktUebernehmen(nullptr, 1000, pptVerkaufspreise, preise), -1);
    // The name of the list is read from the database, so the expected text does not depend on the
    // sample's wording.
    const QString liste = FeldwertLesen(nullptr, "LABEL", "SUP_PRICELISTS", "ID = 1");
    EXPECT_TRUE(dialoge->last().text.contains("in die Preisliste \"" + liste + "\" importiert")) << dialoge->last().text.toStdString();
}


// ---- price grid sorting and menu, the base-data lists

QList<double> nettoPreise(Fenster *w)
{
    // The net prices in the order shown, from top to bottom; this makes a change of sorting
    // visible as a plain list.
    QList<double> l;
    for (int r = 0; r < w->cxGridPreise->rowCount(); ++r)
        l << w->cxGridPreise->wert(r, "PRICE_NET").toDouble();
    return l;
}

TEST_F(Produktfenster, AHeaderClickSortsThePricesOnTheServerAndAgainTurnsTheOrder)
{
    imFenster([&](Fenster *w) {
        w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetVerkaufspreise);
        ferolt::ui::TPreisRaster *g = w->cxGridPreise;
        // The starting order goes by quantity: 10.0, 9.0 and 11.0 are the prices of the tiers 0,
        // 10 and 20.
        ASSERT_EQ(nettoPreise(w), (QList<double>{10.0, 9.0, 11.0}));
        emit g->horizontalHeader()->sectionClicked(g->spalteZuFeld("PRICE_NET"));
        EXPECT_EQ(nettoPreise(w), (QList<double>{9.0, 10.0, 11.0}));
        // The order is part of the query, so the database does the sorting and a refreshed grid
        // comes back in the same order.
        EXPECT_TRUE(w->DM().IBOQueryBAS_PRODUCTS_PRICES->sql().text().contains("order by BAS_PRODUCTS_PRICES.PRICE_NET asc"));
        emit g->horizontalHeader()->sectionClicked(g->spalteZuFeld("PRICE_NET"));
        EXPECT_EQ(nettoPreise(w), (QList<double>{11.0, 10.0, 9.0}));
        // The unbound calculation column does not sort.
        EXPECT_FALSE(g->nachSpalteSortieren(g->spalteZuFeld("IS_CALCULATED")));
        // The other list of the page keeps the order.
        w->cxImageComboBoxPreislistenVerkauf->setValue(3);
        w->PreislisteGewaehlt();
        // List 3 arrives sorted downwards as well, which is the direction left by the second
        // click.
        EXPECT_EQ(nettoPreise(w), (QList<double>{8.5, 8.0, 7.5}));
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), -2);
}

TEST_F(Produktfenster, ThePriceGridMenuPrintsThePricesOfTheProductAndListInLandscape)
{
    // Grants all rights, since an entry for printing may depend on one. TearDown empties the hook
    // again.
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    grid::GridControl *gedruckt = nullptr;
    TGridDruckOptionen optionen;
    int zeilen = 0;
    QString zelle;
    // Stands in for printing. Row count and first cell are copied during the call, so they can be
    // compared with the price grid; of the grid pointer the test later asks merely whether it was
    // set.
    gridAktionsDienste().drucken = [&](grid::GridControl *g, const TGridDruckOptionen &o) {
        gedruckt = g;
        optionen = o;
        zeilen = g->rowCount();
        zelle = g->displayText(0, 0);
    };
    imFenster([&](Fenster *w) {
        w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetVerkaufspreise);
        const QString liste = w->cxImageComboBoxPreislistenVerkauf->currentText();
        // The menu is built without being opened, so no popup has to be closed again.
        QMenu *menue = w->cxGridPreise->kontextMenueAufbauen();
        QMenu *ansicht = menue->findChild<QMenu *>("Ansichtsoptionen");
        ASSERT_TRUE(ansicht);
        // The price grid has no groups, so the entry for removing them must be missing.
        EXPECT_FALSE(ansicht->findChild<QAction *>("GruppierungAufheben"));
        QAction *drucken = ansicht->findChild<QAction *>("Drucken");
        ASSERT_TRUE(drucken);
        ASSERT_TRUE(drucken->isEnabled());
        drucken->trigger();
        // The heading of the printout consists of the product's number and the name of the list
        // shown.
        EXPECT_EQ(optionen.TabellenName, "Preise für Produkt P-1 (" + liste + ")");
        EXPECT_EQ(optionen.SeitenAusrichtung, poLandscape);
        EXPECT_FALSE(optionen.AufSeiteEinpassen);
        EXPECT_FALSE(optionen.SeitenVorschauAnzeigen);
        EXPECT_FALSE(optionen.FilterLeisteAnzeigen);
        EXPECT_TRUE(optionen.DruckOptionenAnzeigen);
        EXPECT_EQ(w->GridActions->gabDatenArt, daProdukte);
        EXPECT_TRUE(w->GridActions->gabDruckOptionen.PDFNachErzeugungAnzeigen);
        // The grid handed to the printing is a copy in another form; its size and first cell must
        // agree with what the page shows.
        EXPECT_EQ(zeilen, w->cxGridPreise->rowCount());
        EXPECT_EQ(zelle, w->cxGridPreise->item(0, 0)->text());
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), -2);
    EXPECT_TRUE(gedruckt);
}

// Chooses an entry of a list as the user does.
void waehlen(ferolt::ui::ImageComboBox *box, int wert)
{
    // Qt emits activated for a choice made by a person and not for setCurrentIndex, hence the
    // signal by hand. The check before it catches a missing entry, whose index would be negative.
    const int i = box->items().indexOfValue(wert);
    ASSERT_GE(i, 0) << wert;
    box->setCurrentIndex(i);
    emit box->activated(i);
}

TEST_F(Produktfenster, TheSeparatorAndTheNewEntryOfUnitAndVatListsCreateSelectOrPutBack)
{
    sql("insert into SUP_PRODUCT_ENTITIES (ID, LABEL_L01, DEFAULT_ENTITY) values (1, 'Stück', -1)");
    sql("update BAS_PRODUCTS set ENTITYCODE = 1 where ID = 1");
    // Provides the dialogs for new units and new rates. While their results are not set they act
    // as cancelled.
    NeueEintraegeDialoge neu;
    imFenster([&](Fenster *w) {
        db::FbQuery &p = *w->DM().IBOQueryProdukt;
        ferolt::ui::ImageComboBox *einheit = w->cxDBImageComboBoxProduktEinheit;
        ferolt::ui::ImageComboBox *mwst = w->cxDBImageComboBoxMehrwertSteuerSatz;
        EXPECT_EQ(mwst->value().toInt(), 1);
        EXPECT_EQ(einheit->value().toInt(), 1);
        // The separator and a cancelled dialog put the stored value back.
        for (ferolt::ui::ImageComboBox *box : {einheit, mwst})
            for (int wert : {-2, -1}) {
                // -2 is the separator and -1 the entry for something new. Neither is a value that
                // may stay in the box, so after both it shows the stored 1 again.
                waehlen(box, wert);
                EXPECT_EQ(box->value().toInt(), 1);
            }
        EXPECT_EQ(p.field("ENTITYCODE").asInteger(), 1);
        EXPECT_EQ(p.field("VATCODE").asInteger(), 1);
        EXPECT_EQ(neu.land, QString("DE"));

        // From here on the dialog for units reports the new id 40; the box must contain that unit,
        // select it and write it to the product.
        neu.einheitErgebnis = 40;
        waehlen(einheit, -1);
        EXPECT_EQ(einheit->value().toInt(), 40);
        EXPECT_EQ(einheit->currentText(), QString("Karton"));
        EXPECT_EQ(p.field("ENTITYCODE").asInteger(), 40);
        // The refilled VAT list still shows the product's rate.
        EXPECT_EQ(mwst->value().toInt(), 1);
        EXPECT_FALSE(mwst->currentText().isEmpty());

        // A new rate set brings its rates into the list; the product keeps its code.
        neu.mwstErgebnis = 9;
        // The dialog returns a set, while the list contains rates. The set brings in rate 3, but
        // choosing one is left to the user.
        waehlen(mwst, -1);
        EXPECT_GE(mwst->items().indexOfValue(3), 0);
        EXPECT_EQ(mwst->value().toInt(), 1);
        EXPECT_EQ(p.field("VATCODE").asInteger(), 1);
        beschreiben(w);
        w->speichernAction()->trigger();
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), P);
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "ENTITYCODE", "BAS_PRODUCTS", "ID = 1"), 40);
}

TEST_F(Produktfenster, WithoutTheirDialogsUnitAndVatOfferNoNewEntryAndAnotherCodeRecomputesGross)
{
    imFenster([&](Fenster *w) {
        // Without the dialogs installed there is no entry -1 for units and rates. Categories still
        // have theirs, because their editor is a window of this program.
        EXPECT_LT(w->cxDBImageComboBoxProduktEinheit->items().indexOfValue(-1), 0);
        EXPECT_LT(w->cxDBImageComboBoxMehrwertSteuerSatz->items().indexOfValue(-1), 0);
        EXPECT_GE(w->cxDBImageComboBoxMehrwertSteuerSatz->items().indexOfValue(-2), 0);
        EXPECT_GE(w->cxDBImageComboBoxProduktKategorie->items().indexOfValue(-1), 0);
        // 7 % instead of 19 %: the gross sales prices follow.
        waehlen(w->cxDBImageComboBoxMehrwertSteuerSatz, 2);
        EXPECT_EQ(w->DM().IBOQueryProdukt->field("VATCODE").asInteger(), 2);
        beschreiben(w);
        w->speichernAction()->trigger();
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), P);
    // Tier 10 costs 9.00 net, which at 7 % gives 9.63.
    EXPECT_NEAR(*wert("select PRICE_GROSS from BAS_PRODUCTS_PRICES where PRODUCTID = 1 and PRICELISTID = 1 and QUANTITY = 10"),
                9.0 * 1.07, 1e-6);
}

// Another workstation holds one sales price: a new VAT rate cannot reach every price, so none
// takes it and the product keeps the code its prices were computed with.
TEST_F(Produktfenster, AnotherVatCodeWhileAPriceIsHeldElsewhereKeepsTheCodeAndEveryPrice)
{
    auto zweite = datenbank.attachAnother();
    db::FbTransaction halter(zweite.get());
    imFenster([&](Fenster *w) {
        // The test needs code 1 as the starting point, or the unchanged code at the end would
        // prove nothing.
        ASSERT_EQ(w->DM().IBOQueryProdukt->field("VATCODE").asInteger(), 1);
        {
            db::FbQuery q(zweite.get(), &halter);
            q.sql() << QString("update BAS_PRODUCTS_PRICES set DISCOUNT = DISCOUNT where PRODUCTID = %1 and PRICELISTID = 1 and QUANTITY = 10").arg(P);
            q.execute();
        }
        dialoge->clear();
        // One locked price is enough to stop the change for all of them: the message comes once,
        // and field and box both return to code 1.
        waehlen(w->cxDBImageComboBoxMehrwertSteuerSatz, 2);
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_TRUE(dialoge->last().text.contains("Wartezeit beim Posten überschritten.")) << dialoge->last().text.toStdString();
        EXPECT_EQ(w->DM().IBOQueryProdukt->field("VATCODE").asInteger(), 1);
        EXPECT_EQ(w->cxDBImageComboBoxMehrwertSteuerSatz->value().toInt(), 1);
        halter.rollback();
        beschreiben(w);
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), P);
    EXPECT_EQ(*wert(QString("select VATCODE from BAS_PRODUCTS where ID = %1").arg(P)), 1);
    // Both prices still carry 19 %: 10.00 net as 11.90 and 9.00 net as 10.71. A change broken off
    // halfway would have left one of them at 7 %.
    EXPECT_NEAR(*wert("select PRICE_GROSS from BAS_PRODUCTS_PRICES where PRODUCTID = 1 and PRICELISTID = 1 and QUANTITY = 0"), 11.90, 1e-6);
    EXPECT_NEAR(*wert("select PRICE_GROSS from BAS_PRODUCTS_PRICES where PRODUCTID = 1 and PRICELISTID = 1 and QUANTITY = 10"), 10.71, 1e-6);
}

TEST_F(Produktfenster, TheNewCategoryEntryOpensTheCategoryEditorAndSelectsTheNewCategory)
{
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    int neu = 0;
    imFenster([&](Fenster *w) {
        ferolt::ui::ImageComboBox *kategorie = w->cxDBImageComboBoxProduktKategorie;
        // Kept as a variant, because a product without a category has a null here and not a 0.
        const QVariant vorher = w->DM().IBOQueryProdukt->field("PRODUCTCATEGORY").value();
        // Cancelled: the category stays as it was.
        imModalenFenster<TFO_ProduktKategorienNeuBearbeiten01>([](TFO_ProduktKategorienNeuBearbeiten01 *f) {
            ASSERT_TRUE(f);
            f->abbrechenAction()->trigger();
        });
        // Choosing the entry opens the category editor and returns when that has closed. The step
        // for the inner window is therefore registered before it.
        waehlen(kategorie, -1);
        EXPECT_EQ(w->DM().IBOQueryProdukt->field("PRODUCTCATEGORY").value(), vorher);
        EXPECT_EQ(kategorie->value().toInt(), vorher.toInt());
        imModalenFenster<TFO_ProduktKategorienNeuBearbeiten01>([](TFO_ProduktKategorienNeuBearbeiten01 *f) {
            ASSERT_TRUE(f);
            f->cxDBTextEditKategorieName->setText("Zubehör");
            // setText does not emit textEdited, which Qt reserves for typing, so the signal is
            // sent by hand for the editor to notice the name.
            emit f->cxDBTextEditKategorieName->textEdited("Zubehör");
            f->speichernAction()->trigger();
        });
        waehlen(kategorie, -1);
        // The new id is known only after the inner editor has saved, so it is read from the
        // product and compared with the database at the end.
        neu = w->DM().IBOQueryProdukt->field("PRODUCTCATEGORY").asInteger();
        EXPECT_GT(neu, 0);
        EXPECT_EQ(kategorie->value().toInt(), neu);
        EXPECT_EQ(kategorie->currentText(), QString("Zubehör"));
        beschreiben(w);
        w->speichernAction()->trigger();
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), P);
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "PRODUCTCATEGORY", "BAS_PRODUCTS", "ID = 1"), neu);
}

TEST_F(Produktfenster, WeightsShowWithTheDecimalCommaAndAreReadBack)
{
    imFenster([&](Fenster *w) {
        EXPECT_EQ(w->cxDBTextEditNettogewicht->text(), QString("1,5"));
        EXPECT_EQ(w->cxDBTextEditBruttogewicht->text(), QString("1,75"));
        w->cxDBTextEditNettogewicht->setFocus();
        w->cxDBTextEditNettogewicht->selectAll();
        QTest::keyClicks(w->cxDBTextEditNettogewicht, "0,05");
        // Moving the focus to the next field is what makes the weight field write its entry.
        w->cxDBTextEditBruttogewicht->setFocus();
        // The comma was understood as a decimal sign: "0,05" is 0.05 and not 5.
        EXPECT_DOUBLE_EQ(w->DM().IBOQueryProdukt->field("WEIGHT_NET").asDouble(), 0.05);
        beschreiben(w);
        w->speichernAction()->trigger();
    });
    EXPECT_EQ(ProduktBearbeiten(nullptr, P, true, true), P);
    EXPECT_DOUBLE_EQ(*wert("select WEIGHT_NET from BAS_PRODUCTS where ID = 1"), 0.05);
}

} // namespace

namespace {

// A tier in euros and the same tier in dollars are two prices (the rows' key holds the currency);
// the same tier twice in dollars is the duplicate, and choosing the other currency ends it.
TEST_F(Produktfenster, TheSameTierInAnotherCurrencyIsNoDuplicateTheSameTierTwiceInOneCurrencyIs)
{
    imFenster([&](Fenster *w) {
        w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetVerkaufspreise);
        ferolt::ui::TPreisRaster *g = w->cxGridPreise;
        const int euro = zeileMitMenge(w, 10);
        ASSERT_GE(euro, 0);
        ASSERT_EQ(g->wert(euro, "CURRENCY").toInt(), 1);
        const int kontakt = g->wert(euro, "CONTACTID").toInt();
        // A new row by Down on the last, in dollars, then the euro row's tier and its price.
        const auto neueZeile = [&](const char *preis, int fuer) {
            // The row count is taken first, so the check after Down can tell a new row from a mere
            // move of the cursor.
            const int vorher = g->rowCount();
            g->setCurrentCell(vorher - 1, g->spalteZuFeld("QUANTITY"));
            QTest::keyClick(g, Qt::Key_Down);
            EXPECT_EQ(g->rowCount(), vorher + 1);
            const int r = g->rowCount() - 1;
            g->setCurrentCell(r, g->spalteZuFeld("QUANTITY"));
            // The order counts: contact and currency are set before the quantity, since whether
            // tier 10 is a duplicate depends on both. The balloon is hidden in between, so one
            // that shows afterwards belongs to the quantity.
            EXPECT_TRUE(g->zelleSetzen(r, "CONTACTID", fuer));
            EXPECT_TRUE(g->zelleSetzen(r, "CURRENCY", 2));
            g->balloon()->hide();
            // A duplicate tier is refused, a tier of its own written.
            const bool geschrieben = g->zelleSetzen(r, "QUANTITY", "10");
            // Exactly one of the two holds: the quantity was written, or the row is marked as
            // faulty.
            EXPECT_NE(geschrieben, w->TempFehlerhafteMenge());
            if (!w->TempFehlerhafteMenge())
                EXPECT_TRUE(g->zelleSetzen(r, "PRICE_NET", preis));
            return r;
        };
        // The price 99 goes in only if the tier was accepted; the lookup after saving relies on
        // it.
        const int dollar = neueZeile("99", kontakt);
        EXPECT_FALSE(w->TempFehlerhafteMenge()) << "a dollar tier beside the euro one";
        EXPECT_FALSE(g->balloon()->isVisible());
        // The same dollar tier for one customer of his own is his price, no duplicate either.
        neueZeile("97", K1);
        EXPECT_FALSE(w->TempFehlerhafteMenge()) << "a customer's own dollar tier";
        const int zweite = neueZeile("98", kontakt);
        EXPECT_TRUE(w->TempFehlerhafteMenge()) << "a second dollar tier 10";
        EXPECT_EQ(g->balloon()->header(), QString("Doppelte Eingabe"));
        EXPECT_TRUE(g->balloon()->text().startsWith("Für diesen Kunden existiert bereits ein Preis mit gleicher Menge."));
        EXPECT_NE(g->wert(zweite, "QUANTITY").toDouble(), 10.0) << "the duplicate is not written";
        // In euros the tier 10 is the euro tier's duplicate; a tier of its own ends it.
        g->balloon()->hide();
        EXPECT_TRUE(g->zelleSetzen(zweite, "CURRENCY", 1));
        EXPECT_FALSE(g->zelleSetzen(zweite, "QUANTITY", "10"));
        EXPECT_TRUE(w->TempFehlerhafteMenge());
        EXPECT_TRUE(g->zelleSetzen(zweite, "QUANTITY", "7"));
        EXPECT_FALSE(w->TempFehlerhafteMenge());
        EXPECT_TRUE(g->zelleSetzen(zweite, "PRICE_NET", "98"));
        // The first dollar row must not have been changed by the corrections made to the second.
        EXPECT_EQ(g->wert(dollar, "CURRENCY").toInt(), 2);
        beschreiben(w);
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible());
    });
    ProduktBearbeiten(nullptr, P, true, true);
    // Four rows are left, each checked by its own price or key: dollars at tier 10 for everyone,
    // euros at tier 10 once, euros at tier 7, and the dollar price of K1.
    EXPECT_EQ(anzahl(QStringLiteral("PRODUCTID = %1 and PRICETYPE = 2 and CURRENCY = 2 and QUANTITY = 10 and PRICE_NET = 99").arg(P)), 1);
    EXPECT_EQ(anzahl(QStringLiteral("PRODUCTID = %1 and PRICETYPE = 2 and CURRENCY = 1 and QUANTITY = 10").arg(P)), 1);
    EXPECT_EQ(anzahl(QStringLiteral("PRODUCTID = %1 and PRICETYPE = 2 and CURRENCY = 1 and QUANTITY = 7 and PRICE_NET = 98").arg(P)), 1);
    EXPECT_EQ(anzahl(QStringLiteral("PRODUCTID = %1 and PRICETYPE = 2 and CURRENCY = 2 and QUANTITY = 10 and CONTACTID = %2 and PRICE_NET = 97").arg(P).arg(K1)), 1);
}

// A currency that would give the row's tier twice is refused before it is posted: the row shows
// the choice with the hint, "Speichern" keeps the window open, and a quantity of its own lets the
// row take the currency; no second euro tier is ever stored.
TEST_F(Produktfenster, ACurrencyThatDoublesATierIsShownButNotStoredUntilTheRowHasATierOfItsOwn)
{
    // Asks the table through the editor's transaction, past the grid, and so tells what is really
    // posted from what the grid merely shows. A row that does not exist gives -1.
    const auto gespeicherteWaehrung = [](Fenster *w, int id) {
        db::FbQuery q(w->DM().IBOQueryProdukt->connection(), w->DM().ZuVerwendendeTransaktion);
        q.sql() << QStringLiteral("select CURRENCY from BAS_PRODUCTS_PRICES where ID = :ID");
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        return q.eof() ? -1 : q.field(QStringLiteral("CURRENCY")).asInteger();
    };
    imFenster([&](Fenster *w) {
        beschreiben(w);
        w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetVerkaufspreise);
        ferolt::ui::TPreisRaster *g = w->cxGridPreise;
        const int euro = zeileMitMenge(w, 10);
        ASSERT_GE(euro, 0);
        ASSERT_EQ(g->wert(euro, "CURRENCY").toInt(), 1);
        const int kontakt = g->wert(euro, "CONTACTID").toInt();
        // A dollar row at the euro row's tier, typed as a person types it.
        g->setFocus();
        g->setCurrentCell(g->rowCount() - 1, g->spalteZuFeld("QUANTITY"));
        QTest::keyClick(g, Qt::Key_Down);
        const int r = g->rowCount() - 1;
        // An ASSERT inside zelleTippen ends just that helper. The macro around the call passes the
        // failure on and stops the step as well.
        ASSERT_NO_FATAL_FAILURE(zelleTippen(g, r, "CONTACTID", {}, kontakt));
        ASSERT_NO_FATAL_FAILURE(zelleTippen(g, r, "CURRENCY", {}, 2));
        ASSERT_NO_FATAL_FAILURE(zelleTippen(g, r, "QUANTITY", "10"));
        ASSERT_NO_FATAL_FAILURE(zelleTippen(g, r, "PRICE_NET", "99"));
        ASSERT_FALSE(g->TempFehlerhafteMenge());
        // The id is kept because the later checks ask the database for this row and not for a
        // place in the grid.
        const int id = g->preisID(r);
        ASSERT_EQ(gespeicherteWaehrung(w, id), 2);

        // Euro for it: the tier 10 would be there twice in euros.
        g->balloon()->hide();
        ASSERT_NO_FATAL_FAILURE(zelleTippen(g, r, "CURRENCY", {}, 1));
        EXPECT_TRUE(g->balloon()->isVisible());
        EXPECT_EQ(g->balloon()->header(), QString("Doppelte Eingabe"));
        EXPECT_TRUE(g->balloon()->text().startsWith("In dieser Währung gibt es bereits einen Preis mit gleicher Menge."))
            << g->balloon()->text().toStdString();
        // Grid and database differ on purpose at this point: the cell shows euros, the table still
        // has dollars, and the query is not in edit state, so no later post can slip the duplicate
        // in.
        EXPECT_TRUE(g->TempFehlerhafteMenge());
        EXPECT_EQ(g->wert(r, "CURRENCY").toInt(), 1) << "the choice stays in view";
        EXPECT_EQ(g->item(r, g->spalteZuFeld("CURRENCY"))->text(), QString("Euro"));
        EXPECT_FALSE(w->DM().IBOQueryBAS_PRODUCTS_PRICES->isEditing()) << "nothing of it waits to be posted";
        EXPECT_EQ(gespeicherteWaehrung(w, id), 2) << "the duplicate tier is not posted";

        // Saving now would store the former currency unasked: the window stays with the hint.
        g->balloon()->hide();
        // The save is refused while the shown currency is held back, and the balloon comes up
        // again although it had been hidden.
        w->speichernAction()->trigger();
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(g->balloon()->isVisible());
        EXPECT_EQ(gespeicherteWaehrung(w, id), 2);

        // A tier of its own: the row takes euros and the tier together.
        ASSERT_NO_FATAL_FAILURE(zelleTippen(g, r, "QUANTITY", "12"));
        EXPECT_FALSE(g->TempFehlerhafteMenge());
        // Quantity 12 makes the row unique in euros, and so the held-back currency is now posted
        // together with it.
        EXPECT_EQ(gespeicherteWaehrung(w, id), 1);
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible());
    });
    ProduktBearbeiten(nullptr, P, true, true);
    EXPECT_EQ(anzahl(QStringLiteral("PRODUCTID = %1 and PRICETYPE = 2 and CURRENCY = 1 and QUANTITY = 10").arg(P)), 1);
    EXPECT_EQ(anzahl(QStringLiteral("PRODUCTID = %1 and PRICETYPE = 2 and CURRENCY = 1 and QUANTITY = 12 and PRICE_NET = 99").arg(P)), 1);
    EXPECT_EQ(anzahl(QStringLiteral("PRODUCTID = %1 and PRICETYPE = 2 and CURRENCY = 2 and PRICE_NET = 99").arg(P)), 0);
}

// The first row holding a refused currency: "Speichern" stays and shows the hint at it.
TEST_F(Produktfenster, SpeichernShowsTheHintOfARefusedCurrencyInTheFirstRow)
{
    imFenster([&](Fenster *w) {
        beschreiben(w);
        w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetVerkaufspreise);
        ferolt::ui::TPreisRaster *g = w->cxGridPreise;
        ASSERT_GT(g->rowCount(), 0);
        ASSERT_EQ(g->wert(0, "CURRENCY").toInt(), 1);
        // The tier of the first row is carried over as text, so the new row matches it whatever
        // the sample's quantity is.
        const QString menge = QString::number(g->wert(0, "QUANTITY").toDouble());
        // A dollar row at the first row's tier and contact.
        g->setFocus();
        g->setCurrentCell(g->rowCount() - 1, g->spalteZuFeld("QUANTITY"));
        QTest::keyClick(g, Qt::Key_Down);
        const int r = g->rowCount() - 1;
        ASSERT_NO_FATAL_FAILURE(zelleTippen(g, r, "CONTACTID", {}, g->wert(0, "CONTACTID")));
        ASSERT_NO_FATAL_FAILURE(zelleTippen(g, r, "CURRENCY", {}, 2));
        ASSERT_NO_FATAL_FAILURE(zelleTippen(g, r, "QUANTITY", menge));
        ASSERT_NO_FATAL_FAILURE(zelleTippen(g, r, "PRICE_NET", "99"));
        ASSERT_FALSE(g->TempFehlerhafteMenge());
        // The first row is the one changed this time: in dollars it would double the row just
        // added below it.
        ASSERT_NO_FATAL_FAILURE(zelleTippen(g, 0, "CURRENCY", {}, 2));
        ASSERT_TRUE(g->WaehrungZurueckgehalten());
        g->balloon()->hide();
        w->speichernAction()->trigger();
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(g->balloon()->isVisible());
        // The cursor is in row 0, where the hint belongs. Index 0 is a valid row and must not be
        // taken for "no row".
        EXPECT_EQ(g->currentRow(), 0);
        w->abbrechenAction()->trigger();
    });
    ProduktBearbeiten(nullptr, P, true, true);
}

// Leaving the row by a click gives the refused currency up: the row shows what it holds.
TEST_F(Produktfenster, ARefusedCurrencyGoesWhenTheRowIsLeft)
{
    imFenster([&](Fenster *w) {
        w->RzPageControlProduktDaten->setCurrentWidget(w->TabSheetVerkaufspreise);
        ferolt::ui::TPreisRaster *g = w->cxGridPreise;
        const int euro = zeileMitMenge(w, 10);
        ASSERT_GE(euro, 0);
        g->setFocus();
        g->setCurrentCell(g->rowCount() - 1, g->spalteZuFeld("QUANTITY"));
        QTest::keyClick(g, Qt::Key_Down);
        const int r = g->rowCount() - 1;
        // The new row gets the same contact as the euro row, since a different one would not clash
        // with it.
        ASSERT_NO_FATAL_FAILURE(zelleTippen(g, r, "CONTACTID", {}, g->wert(euro, "CONTACTID")));
        ASSERT_NO_FATAL_FAILURE(zelleTippen(g, r, "CURRENCY", {}, 2));
        ASSERT_NO_FATAL_FAILURE(zelleTippen(g, r, "QUANTITY", "10"));
        ASSERT_NO_FATAL_FAILURE(zelleTippen(g, r, "CURRENCY", {}, 1));
        ASSERT_TRUE(g->TempFehlerhafteMenge());
        // The click goes to the grid's viewport, as mouse events of a scroll area do, at the
        // middle of a cell in the euro row.
        const QRect andere = g->visualRect(g->model()->index(euro, g->spalteZuFeld("PRICE_NET")));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, andere.center());
        EXPECT_EQ(g->currentRow(), euro);
        // Leaving the row clears the block as well, so the cursor keys work again.
        EXPECT_FALSE(g->TempFehlerhafteMenge());
        EXPECT_EQ(g->wert(r, "CURRENCY").toInt(), 2);
        EXPECT_EQ(g->item(r, g->spalteZuFeld("CURRENCY"))->text(), QString("Dollar"));
        w->abbrechenAction()->trigger();
    });
    ProduktBearbeiten(nullptr, P, true, true);
}

// Saved, the description holds the values of its text variables for the product, in the rich
// text and in its plain copy, which is what a document position takes from the product.
TEST_F(Produktfenster, SavingReplacesTheDescriptionsTextVariablesByTheProductsValues)
{
    auto &fueller = produktTextvariablenFueller();
    // The filler is global; the earlier one is kept and put back by the guard.
    const ProduktTextvariablenFueller vorher = fueller;
    fueller = ferolt::reporting::ProduktTextvariablenWerteLesen;
    const auto zurueck = qScopeGuard([&] { fueller = vorher; });
    // The number is read from the database, so the expected description is built from the product
    // itself.
    const QString nummer = FeldwertLesen(nullptr, QStringLiteral("PRODUCTNO"), QStringLiteral("BAS_PRODUCTS"), QStringLiteral("ID = %1").arg(P));
    ASSERT_FALSE(nummer.isEmpty());
    imFenster([](Fenster *w) {
        w->DBRichViewEditProduktBeschreibung->setFocus();
        QTextCursor c(w->DBRichViewEditProduktBeschreibung->document());
        c.movePosition(QTextCursor::End);
        c.insertText(QStringLiteral("Artikel "));
        // What marks the variable is the format and not the braces: the visible text is a
        // placeholder, and the format names the field whose value replaces it on saving.
        c.insertText(QStringLiteral("{Produkt: Nummer}"),
                     ferolt::reporting::TTextvariablenKonvertierung::FeldFormat(c.charFormat(), QStringLiteral("POSITION_PRODUCTNO"), 0));
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible());
    });
    ProduktBearbeiten(nullptr, P, true, true);
    QTextDocument d;
    // The stored rich text is parsed back into a document, so the comparison covers its words and
    // not its markup.
    ASSERT_TRUE(ferolt::richtext::fromBytes(
        FeldwertLesen(nullptr, QStringLiteral("DESCRIPTION_L01"), QStringLiteral("BAS_PRODUCTS"), QStringLiteral("ID = %1").arg(P)).toUtf8(), d));
    EXPECT_EQ(d.toPlainText().trimmed(), QStringLiteral("Artikel ") + nummer);
    EXPECT_EQ(FeldwertLesen(nullptr, QStringLiteral("PLAIN_DESCRIPTION_L01"), QStringLiteral("BAS_PRODUCTS"), QStringLiteral("ID = %1").arg(P)).trimmed(),
              QStringLiteral("Artikel ") + nummer);
}

} // namespace

// Opening a price row's contact cell and leaving it as it was changes nothing: the row keeps the
// tier the grid shows, on both price pages.
TEST_F(Produktfenster, LeavingTheContactCellUnchangedKeepsTheRowsTier)
{
    // Puts a product's rows of one price type into a single text, contact and quantity for each,
    // in a fixed order. Two such texts are equal exactly when no tier was moved, added or lost.
    // Type 1 are the purchase prices, type 2 the sales prices.
    const auto mengen = [&](int typ) {
        QStringList m;
        const auto d = companycontext::active(nullptr);
        db::FbQuery q(d.connection, d.transaction);
        q.sql() << QStringLiteral("select CONTACTID, QUANTITY from BAS_PRODUCTS_PRICES where PRODUCTID = %1 and PRICETYPE = %2 "
                                  "order by CONTACTID, QUANTITY")
                       .arg(P)
                       .arg(typ);
        for (q.open(); !q.eof(); q.next())
            m << q.field("CONTACTID").asString() + QLatin1Char('/') + q.field("QUANTITY").asString();
        return m.join(QLatin1Char(' '));
    };
    const QString einkaufVorher = mengen(1), verkaufVorher = mengen(2);
    // Without sales prices the comparison at the end would hold for two empty texts.
    ASSERT_FALSE(verkaufVorher.isEmpty());
    imFenster([&](Fenster *w) {
        beschreiben(w);
        for (QWidget *seite : {w->TabSheetVerkaufspreise, w->TabSheetEinkaufspreise}) {
            w->RzPageControlProduktDaten->setCurrentWidget(seite);
            ferolt::ui::TPreisRaster *g = w->cxGridPreise;
            // A page without rows has no contact cell to open, so it is passed over.
            if (g->rowCount() == 0)
                continue;
            // What the contact cell's editor writes back when it is left as it was.
            const QVariant kontakt = g->wert(0, "CONTACTID");
            // The contact's handler may adjust the tier of the row. Writing the same contact again
            // must still be accepted and must leave that tier alone.
            ASSERT_TRUE(g->zelleSetzen(0, "CONTACTID", kontakt));
            EXPECT_EQ(g->wert(0, "CONTACTID"), kontakt);
        }
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible());
    });
    ProduktBearbeiten(nullptr, P, true, true);
    EXPECT_EQ(mengen(2), verkaufVorher);
    EXPECT_EQ(mengen(1), einkaufVorher);
}

TEST_F(Produktfenster, EveryControlOfTheDescriptionToolbarCanBeReachedAtTheOpeningSize)
{
    imFenster([&](Fenster *w) {
        ASSERT_TRUE(w);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        auto *leiste = qobject_cast<QToolBar *>(w->RichViewEditToolBar);
        ASSERT_TRUE(leiste);
        // The helper returns the names of controls that cannot be reached in the toolbar; the
        // message adds the window's width, on which this depends.
        const QStringList fehlen = testsupport::unerreichbareControls(leiste);
        EXPECT_TRUE(fehlen.isEmpty()) << w->width() << " wide, unreachable: " << fehlen.join(QStringLiteral(", ")).toStdString();
    });
    ProduktNeu(nullptr);
}
