// The purchase-order list page on the demo company: the delivery filter, cancelling with the
// receipts taken back (stock follows), its undo, setting an order open and the neutral VAT
// captions with suppliers abroad. The page writes in its own transaction and commits; each test
// has a fresh demo company.
#include "02_Bewegungsdaten/07_Bestellungen/uFO_BestellungStornierenAnzeigen01.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFR_BestellungNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFR_Bestellungen01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "DemoCompany.h"
#include "EinkaufsFixture.h"
#include "ModalSteps.h"
#include "documents/processing/uFO_VorgangEntsperrenAnzeigen01.h"
#include "documents/processing/uFO_WarenbuchungNeuBearbeitenDM.h"
#include "documents/processing/uFO_WarenbuchungenZuVorgangVerwalten01.h"
#include "documents/processing/uFR_Warenbuchungen01.h"
#include "documents/processing/uFR_WarenbuchungenZuVorgangVerwalten01.h"
#include "documents/processing/uUN_Warenbuchungen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "ui/grids/uUN_Tabellenfilter.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using ferolt::purchaseorders::TFR_Bestellungen01;

namespace {

// The fixture drives the list page as a user would and then checks the database. seite() opens the
// list inside panel and returns its frame, auswaehlen() marks orders by ID, and the test calls the
// frame's methods or triggers its actions. Because the page commits its own work, gelesen() and
// bestand() read in separate transactions and so report what was stored rather than what the page
// displays. Message boxes are answered from firma.dialoge and modal windows by ModalSteps; both
// must be queued before the call that opens them.
class Bestellliste : public ::testing::Test
{
protected:
    // The company has to exist before session data can be loaded from it, and both are asserted so
    // that a failed setup keeps the test body from running. The rights check is shared by the
    // whole process: the previous function is kept in rechte, and its replacement grants whatever
    // is not listed in verweigert at the moment of the question.
    void SetUp() override
    {
        ASSERT_TRUE(firma.created());
        ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
        rechte = gridAktionsDienste().rechtErteilt;
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
        TTabellenfilter *f = glTabellenfilter();
        // This call fetches the period criteria of the purchase-order list, and the next line
        // lifts the limit on them. The orders then show whatever their dates are, which the exact
        // lists of numbers in the tests depend on.
        f->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(uaBestellungen);
        f->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzDatumsOption = tfzdoUneingeschraenkt;
    }
    void TearDown() override
    {
        // The list is released while the session data and the replaced rights function still
        // exist. That function captures this fixture, so the old one has to be back in place
        // before the fixture is destroyed.
        ferolt::purchaseorders::BestellungenListeFreigeben();
        gridAktionsDienste().rechtErteilt = rechte;
        ferolt::lookups::releaseSessionData(*Global());
    }
    QVariant gelesen(const QString &select) { return wertInEigenerTransaktion(&firma.dm->IB_ConnectionMain, select); }
    // The stock is worked out in a transaction started here, after the page has committed, so it
    // includes the bookings the page has just written or deleted. A transaction opened before the
    // action could still show the older stock.
    double bestand(int produkt)
    {
        db::FbTransaction t(&firma.dm->IB_ConnectionMain);
        t.start();
        const double b = ferolt::processing::ErmittleLagerbestand(&t, produkt, 1, 0, -1, 0);
        t.commit();
        return b;
    }
    // A status of -1 shows the list without a delivery filter, -2 is the filter for orders still
    // to be delivered. The frame belongs to the list, not to the caller, and the tests check it
    // for null before using it.
    TFR_Bestellungen01 *seite(int status = -1)
    {
        ferolt::purchaseorders::BestellungenListeAnzeigen(nullptr, &panel, status);
        return ferolt::purchaseorders::BestellungenFrame();
    }
    // The numbers are read from the rows the grid shows, so a filter takes effect here. Sorting
    // makes the comparison independent of the grid's own row order.
    static QStringList nummern(TFR_Bestellungen01 *f)
    {
        grid::GridView *v = f->view();
        QStringList n;
        for (int r = 0; r < v->rowCount(); ++r)
            n << v->value(r, v->columnByFieldName(QStringLiteral("PURCHASE_ORDERNO"))).toString();
        n.sort();
        return n;
    }
    // Replaces the selection with the rows of the given IDs. The first match also gets the focus,
    // set before the row is selected, and the true in selectRow adds to the selection so that
    // several orders can be marked. The size check catches an ID the list doesn't show. The final
    // call brings the actions' enabled state in line with the new selection, which the tests read
    // straight afterwards.
    static void auswaehlen(TFR_Bestellungen01 *f, const QList<int> &ids)
    {
        grid::GridView *v = f->view();
        v->clearSelection();
        bool erste = true;
        for (int r = 0; r < v->rowCount(); ++r) {
            if (!ids.contains(v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt()))
                continue;
            if (erste)
                v->setFocusedRowIndex(r);
            v->selectRow(r, true);
            erste = false;
        }
        ASSERT_EQ(f->selectedIds().size(), ids.size());
        f->ActionsDeAktivieren();
    }
    // Packs four head columns into one string so a test can compare the whole outcome at once.
    // "0/0/20/" is an order not cancelled, partly delivered and without a reason; "-1/1/10/..." is
    // a cancelled one with its reason. The coalesce is needed because joining a null in SQL would
    // make the whole string null.
    QString kopf(int id)
    {
        return gelesen(QStringLiteral("select CANCELLED || '/' || PURCHASE_ORDER_STATE || '/' || PURCHASE_ORDER_DELIVERYSTATE || '/' || "
                                      "coalesce(CANCELLATION_CAUSE, '') from MOV_PURCHASE_ORDERS where ID = %1")
                           .arg(id))
            .toString();
    }
    // Stock records are tied to the order's positions, not to its head, so they are counted
    // through the positions' IDs.
    int buchungen(int id)
    {
        return gelesen(QStringLiteral("select count(*) from MOV_STOCK_RECORDS where PURCHASEORDERPOSID in "
                                      "(select ID from MOV_PURCHASE_ORDERS_POSITIONS where PURCHASE_ORDERID = %1)").arg(id)).toInt();
    }

    // Declared first and therefore destroyed last: the panel and what it holds go while the
    // company still exists.
    testsupport::DemoCompany firma;
    QWidget panel;
    // Names of the rights to refuse. The replaced check looks here each time it is asked, so a
    // test can withdraw a right after the page is already open.
    QStringList verweigert;
    std::function<bool(const QString &)> rechte;
};

TEST_F(Bestellliste, TheOrdersShowTheirDeliveryStateAndTheOpenOnesAreFiltered)
{
    TFR_Bestellungen01 *f = seite();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(nummern(f), (QStringList{"BE-50001", "BE-50002", "BE-50003"}));
    grid::GridColumn *lieferung = f->view()->columnByFieldName(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE"));
    ASSERT_NE(lieferung, nullptr);
    EXPECT_TRUE(lieferung->visible());
    EXPECT_FALSE(f->view()->columnByFieldName(QStringLiteral("CANCELLED"))->visibleForCustomization());
    EXPECT_TRUE(f->ActionUmwandlungsDialogAnzeigen->isVisible()) << "purchase orders are converted from their page";
    EXPECT_EQ(f->view()->columnByFieldName(QStringLiteral("VAT1_AMOUNT_NET_LC"))->caption(), QStringLiteral("MwSt. 19%"));
    // The list is closed so that the next call builds it anew with the filter and reads the order
    // inserted in between.
    ferolt::purchaseorders::BestellungenListeSchliessen();

    // -2: still to be delivered, a cancelled order (which keeps state 10) left out.
    firma.dm->IB_ConnectionMain.executeImmediate(QStringLiteral(
        "insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, PURCHASE_ORDER_DATE, CONTACTID, NAME1, PURCHASE_ORDER_DELIVERYSTATE, "
        "CANCELLED, PURCHASE_ORDER_STATE, LOCKED) values (50, 'BE-50050', CURRENT_DATE, 6, 'Elektro Großhandel Schmid GmbH', 10, -1, 1, 0)"));
    f = seite(-2);
    ASSERT_NE(f, nullptr);
    // One number is left of four orders: BE-50001 is fully delivered (30), BE-50002 partly (20),
    // and the inserted BE-50050 has state 10 but is cancelled. The filter thus takes orders of
    // which nothing has come yet.
    EXPECT_EQ(nummern(f), (QStringList{"BE-50003"}));
    EXPECT_TRUE(f->view()->filterRowVisible());
}

// The delivery state and the order's own state read as the legend's symbols and words, never
// as their stored codes.
TEST_F(Bestellliste, TheStateColumnsShowTheLegendsSymbolsAndWords)
{
    // The demo orders are not cancelled, so this row supplies the one order state 1 that the check
    // of the words needs.
    firma.dm->IB_ConnectionMain.executeImmediate(QStringLiteral(
        "insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, PURCHASE_ORDER_DATE, CONTACTID, NAME1, PURCHASE_ORDER_DELIVERYSTATE, "
        "CANCELLED, PURCHASE_ORDER_STATE, LOCKED) values (50, 'BE-50050', CURRENT_DATE, 6, 'Elektro Großhandel Schmid GmbH', 20, -1, 1, 0)"));
    TFR_Bestellungen01 *f = seite();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    const QMap<int, QString> lieferung = {{10, "○ offen"}, {20, "◐ teilweise geliefert"}, {30, "● vollständig geliefert"}};
    const QMap<int, QString> status = {{0, ""}, {1, "✕ storniert"}};
    // Collects the words that were really displayed. The loop proves that a shown code has the
    // right words; the closing loop proves that each of the four wordings occurred at all, so a
    // code missing from the data can't pass unnoticed.
    QSet<QString> gesehen;
    for (int r = 0; r < v->rowCount(); ++r) {
        const QString nummer = v->value(r, v->columnByFieldName(QStringLiteral("PURCHASE_ORDERNO"))).toString();
        SCOPED_TRACE(nummer.toStdString());
        for (const auto &[feld, woerter] : {std::pair{"PURCHASE_ORDER_DELIVERYSTATE", lieferung}, std::pair{"PURCHASE_ORDER_STATE", status}}) {
            grid::GridColumn *c = v->columnByFieldName(QLatin1String(feld));
            ASSERT_NE(c, nullptr);
            const int code = v->value(r, c).toInt();
            // A code outside the map stops the test here instead of being compared with the empty
            // text that value() would return for it.
            ASSERT_TRUE(woerter.contains(code)) << feld << " " << code;
            EXPECT_EQ(v->displayText(r, c), woerter.value(code)) << feld;
            gesehen << v->displayText(r, c);
        }
    }
    for (const char *t : {"○ offen", "● vollständig geliefert", "◐ teilweise geliefert", "✕ storniert"})
        EXPECT_TRUE(gesehen.contains(QString::fromUtf8(t))) << t;
}

// The page leads with the delivery and the order state, and one legend under the grid explains
// their signs: "Lieferstatus / Umwandlungsstatus:" (the delivery state shares the conversion
// states' signs) and "Bestellstatus:", as a person reads it left to right.
TEST_F(Bestellliste, TheStatesComeFirstAndOneLegendExplainsTheirSigns)
{
    TFR_Bestellungen01 *f = seite();
    ASSERT_NE(f, nullptr);
    // Widgets inside a hidden window do not count as visible, so the panel has to be shown and its
    // events processed before the labels are filtered by isVisible().
    panel.resize(1400, 800);
    panel.show();
    QApplication::processEvents();
    grid::GridView *v = f->view();
    QStringList gezeigt;
    for (grid::GridColumn *c : v->visibleColumns())
        gezeigt << c->fieldName();
    ASSERT_GE(gezeigt.size(), 4);
    EXPECT_EQ(gezeigt.mid(0, 4), (QStringList{"PURCHASE_ORDER_DELIVERYSTATE", "PURCHASE_ORDER_STATE", "PURCHASE_ORDERNO", "PURCHASE_ORDER_DATE"}));
    EXPECT_EQ(gezeigt.count(QStringLiteral("PURCHASE_ORDER_STATE")), 1) << "one state column";
    QStringList texte;
    for (QLabel *l : f->findChildren<QLabel *>())
        if (l->isVisible())
            texte << l->text();
    for (const char *t : {"Lieferstatus / Umwandlungsstatus:", "○ offen", "◐ teilweise", "● vollständig", "Bestellstatus:", "✕ storniert"})
        EXPECT_EQ(texte.count(QString::fromUtf8(t)), 1) << t << "\n" << texte.join(QLatin1Char('|')).toStdString();
    // The list is searched for a complete label text. The combined caption "Lieferstatus /
    // Umwandlungsstatus:" therefore doesn't match, and the check fails only if a separate second
    // legend is there.
    EXPECT_FALSE(texte.contains(QStringLiteral("Umwandlungsstatus:")));
    panel.hide();
}

// A booking row names its storage area by name and its source document by number: in the
// work area's list (receipts and a delivery note's bookings) and on an order's receipts page.
TEST_F(Bestellliste, StockBookingsNameTheirStorageAreaAndSourceDocument)
{
    const int lieferschein = gelesen(QStringLiteral("select ID from MOV_DELIVERIES where DELIVERYNO = 'LS-20001'")).toInt();
    {
        // The bookings of LS-20001 are written and committed before the list opens, so that the
        // list can read them beside the receipts.
        db::FbTransaction t(&firma.dm->IB_ConnectionMain);
        t.start();
        ASSERT_EQ(ferolt::processing::WarenbuchungenZuLieferscheinSchreiben(&t, lieferschein), 0);
        t.commit();
    }
    ASSERT_GT(gelesen(QStringLiteral("select count(*) from MOV_STOCK_RECORDS where INSTANCE_TYPE = 2")).toInt(), 0);

    // The check of booking rights is a global hook, opened here for the list and emptied again
    // after the list is released.
    ferolt::processing::warenbuchungRechtPruefung() = [](const QString &) { return true; };
    ferolt::processing::WarenbuchungenListeAnzeigen(nullptr, &panel);
    ferolt::processing::TFR_Warenbuchungen01 *f = ferolt::processing::WarenbuchungenFrame();
    ASSERT_NE(f, nullptr);
    f->FilterungStarten(TZeitraumGrenzen{});
    grid::GridView *v = f->view();
    grid::GridColumn *nummer = v->columnByFieldName(QStringLiteral("INSTANCE_NO"));
    ASSERT_NE(nummer, nullptr);
    EXPECT_TRUE(nummer->visible());
    EXPECT_EQ(nummer->caption(), QStringLiteral("Vorgangs-Nr."));
    // Document numbers collected by the kind of their source: 2 for delivery notes, 7 for purchase
    // orders. Rows of other kinds are left out of this map, while the storage area is checked for
    // them too.
    QMap<int, QSet<QString>> nummern;
    for (int r = 0; r < v->rowCount(); ++r) {
        const int art = v->value(r, v->columnByFieldName(QStringLiteral("INSTANCE_TYPE"))).toInt();
        if (art == 2 || art == 7)
            nummern[art] << v->displayText(r, nummer);
        EXPECT_EQ(v->displayText(r, v->columnByFieldName(QStringLiteral("STORAGE_AREA_ID_TARGET"))), QStringLiteral("Hauptlager"));
    }
    ASSERT_GT(v->rowCount(), 0);
    // Both demo delivery notes have booked their stock.
    EXPECT_EQ(nummern.value(2), (QSet<QString>{"LS-20001", "LS-20002"}));
    EXPECT_TRUE(nummern.value(7).contains(QStringLiteral("BE-50001"))) << nummern.value(7).size();
    EXPECT_FALSE(nummern.value(7).contains(QString()));
    ferolt::processing::WarenbuchungenListeFreigeben();
    ferolt::processing::warenbuchungRechtPruefung() = {};

    // The receipts page of BE-50001.
    QStringList orte;
    // Stands in for showing the modal window: it has the window build its frame, copies the area
    // names from the grid and closes with "Abbrechen". It captures orte by reference and is
    // removed again below.
    ferolt::processing::warenbuchungenVerwaltenFenster() = [&](ferolt::processing::TFO_WarenbuchungenZuVorgangVerwalten01 &w) {
        w.FrameAufbauen();
        if (auto *fr = w.ZeigerAufWarenbuchungsFrame) {
            grid::GridView *g = fr->cxGridWarenbuchungenDBTableView;
            for (int r = 0; r < g->rowCount(); ++r)
                orte << g->displayText(r, g->columnByFieldName(QStringLiteral("STORAGE_AREA_ID_TARGET")));
        }
        w.ButtonAbbrechen->click();
        return w.result();
    };
    db::FbTransaction t(&firma.dm->IB_ConnectionMain);
    t.start();
    ferolt::processing::WarenbuchungenZuVorgangVerwalten(&t, 1, 7, false);
    // The window was only read and cancelled, so the transaction is rolled back.
    t.rollback();
    ferolt::processing::warenbuchungenVerwaltenFenster() = {};
    ASSERT_FALSE(orte.isEmpty());
    EXPECT_EQ(orte, QStringList(orte.size(), QStringLiteral("Hauptlager")));
}

TEST_F(Bestellliste, CancellingTakesTheReceiptsBackAndTheUndoOpensTheOrderAgain)
{
    // Order 2 holds one receipt of 6 pieces of product 4. The stock of 25 must fall to 25 - 6 = 19
    // once that receipt is taken back.
    EXPECT_EQ(bestand(4), 25.0);
    EXPECT_GT(buchungen(2), 0);
    TFR_Bestellungen01 *f = seite();
    ASSERT_NE(f, nullptr);
    auswaehlen(f, {2});
    EXPECT_TRUE(f->ActionStornieren->isEnabled());
    EXPECT_FALSE(f->ActionStornierungAufheben->isEnabled());

    // Queues the handling of the cancellation window and is used twice, ending once in "Abbrechen"
    // and once in "Speichern". Both rounds tick the box and enter a reason, so the first one shows
    // that filled-in data alone changes nothing.
    const auto dialog = [](testsupport::ModalSteps &s, bool speichern) {
        s.add([speichern](QDialog *d) {
            auto *b = qobject_cast<ferolt::purchaseorders::TFO_BestellungStornierenAnzeigen01 *>(d);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->windowTitle(), QStringLiteral("Bestellung stornieren"));
            EXPECT_EQ(b->cxCheckBoxStorniert->text(), QStringLiteral("Die Bestellung soll storniert werden."));
            EXPECT_FALSE(b->ButtonSpeichern->isEnabled()) << "only a ticked box saves";
            b->cxCheckBoxStorniert->setChecked(true);
            b->cxMemoStornierungsGrund->setPlainText(QStringLiteral("Lieferant\nhat abgesagt"));
            (speichern ? b->ButtonSpeichern : b->ButtonAbbrechen)->click();
        });
    };
    // "Abbrechen" writes nothing.
    firma.dialoge.queue(ferolt::ui::ButtonYes);
    {
        testsupport::ModalSteps s;
        dialog(s, false);
        f->Stornieren();
    }
    EXPECT_EQ(kopf(2), QStringLiteral("0/0/20/"));
    EXPECT_EQ(bestand(4), 25.0);

    firma.dialoge.queue(ferolt::ui::ButtonYes);
    {
        testsupport::ModalSteps s;
        dialog(s, true);
        f->Stornieren();
    }
    // CANCELLED is -1, the order state 1 and the delivery state back from 20 to 10, because the
    // receipt was deleted with the cancellation.
    EXPECT_EQ(kopf(2), QStringLiteral("-1/1/10/Lieferant\nhat abgesagt")) << "cancelled with its reason, its receipt gone";
    EXPECT_EQ(buchungen(2), 0);
    EXPECT_EQ(bestand(4), 19.0);
    EXPECT_EQ(gelesen(QStringLiteral("select sum(DELIVERY_AMOUNT) from MOV_PURCHASE_ORDERS_POSITIONS where PURCHASE_ORDERID = 2")).toDouble(), 0.0);
    EXPECT_EQ(gelesen(QStringLiteral("select count(*) from SYS_USER_LOCKINGS where TABLENAME = 'MOV_PURCHASE_ORDERS'")).toInt(), 0)
        << "the page's locks are gone";

    auswaehlen(f, {2});
    EXPECT_FALSE(f->ActionStornieren->isEnabled());
    EXPECT_TRUE(f->ActionStornierungAufheben->isEnabled());
    EXPECT_FALSE(f->ActionUmwandlungsDialogAnzeigen->isEnabled()) << "a cancelled order is not converted";
    f->StornierungAufheben();
    // The undo clears the flag, the state and the reason but does not bring the receipts back: the
    // order returns as open (10), not as partly delivered (20) as it was before.
    EXPECT_EQ(kopf(2), QStringLiteral("0/0/10/"));
}

TEST_F(Bestellliste, AFailingFollowUpStepTakesTheCancellationBackAndSaysWhy)
{
    TFR_Bestellungen01 *f = seite();
    ASSERT_NE(f, nullptr);
    struct Fall
    {
        // The code the follow-up step returns. 254 leads to the message about locked receipts with
        // the number of orders filled in, 1 to the general step error.
        std::uint8_t schritt;
        QString meldung;
    };
    const Fall faelle[] = {
        {254, QStringLiteral("2 Bestellungen konnten aufgrund von Sperrungen der dazugehörigen Wareneingänge nicht storniert werden.")},
        {1, QStringLiteral("Beim Ändern des Lieferstatus ist ein Fehler aufgetreten.")},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(int(fall.schritt));
        auswaehlen(f, {2, 3});
        // The run is put together by hand here, instead of calling Stornieren(), so that
        // afterCancelled can be replaced by a step that fails with the chosen code.
        ferolt::documenteditors::DocumentCancellationRun lauf;
        lauf.traits = &ferolt::purchaseorders::BestellungStornierenMerkmale();
        lauf.makeDialog = [](bool s, const QString &g) {
            return std::make_unique<ferolt::purchaseorders::TFO_BestellungStornierenAnzeigen01>(s, g);
        };
        lauf.numberField = QStringLiteral("PURCHASE_ORDERNO");
        lauf.manyStepLocks = QStringLiteral("%1 Bestellungen konnten aufgrund von Sperrungen der dazugehörigen Wareneingänge nicht "
                                            "storniert werden.");
        lauf.stepError = QStringLiteral("Beim Ändern des Lieferstatus ist ein Fehler aufgetreten.");
        lauf.stepSavepoint = QStringLiteral("TestSchritt");
        int schritte = 0;
        lauf.afterCancelled = [&](db::FbTransaction *, std::int32_t) {
            ++schritte;
            return fall.schritt;
        };
        firma.dialoge.clear();
        firma.dialoge.queue(ferolt::ui::ButtonYes);
        {
            testsupport::ModalSteps s;
            s.add([](QDialog *d) {
                auto *b = qobject_cast<ferolt::purchaseorders::TFO_BestellungStornierenAnzeigen01 *>(d);
                ASSERT_NE(b, nullptr);
                b->cxCheckBoxStorniert->setChecked(true);
                b->ButtonSpeichern->click();
            });
            EXPECT_TRUE(ferolt::documenteditors::documentCancellationRun(*f, lauf));
        }
        // Both selected orders reach the step although the first one already failed, which is also
        // why the lock message speaks of 2 orders.
        EXPECT_EQ(schritte, 2);
        EXPECT_EQ(kopf(2), QStringLiteral("0/0/20/")) << "taken back";
        EXPECT_EQ(kopf(3), QStringLiteral("0/0/10/"));
        QStringList texte;
        for (const auto &r : firma.dialoge.requests())
            texte << r.text;
        EXPECT_TRUE(texte.contains(fall.meldung)) << texte.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(gelesen(QStringLiteral("select count(*) from SYS_USER_LOCKINGS where TABLENAME = 'MOV_PURCHASE_ORDERS'")).toInt(), 0);
    }
}

TEST_F(Bestellliste, WithoutTheRightsTheActionsOnlyTellSo)
{
    TFR_Bestellungen01 *f = seite();
    ASSERT_NE(f, nullptr);
    auswaehlen(f, {3});
    verweigert = QStringList{QStringLiteral("xBestellungen_Stornieren"), QStringLiteral("xWarenbuchungen_Neu"),
                             QStringLiteral("xBestellungen_Bearbeiten")};
    firma.dialoge.clear();
    f->Stornieren();
    f->WarenbuchungErfassen(false);
    f->AufOffenSetzen();
    f->StornierungAufheben();
    // Four calls give four messages: a refused method ends after its one message and asks nothing
    // further. The methods are called directly, so the check inside them is tested and not the
    // state of the buttons.
    EXPECT_EQ(firma.dialoge.requests().size(), 4);
    EXPECT_EQ(kopf(3), QStringLiteral("0/0/10/"));
}

TEST_F(Bestellliste, SettingAReceivedOrderOpenAsksAndTakesItsStockBack)
{
    // Order 1 brought in 40 pieces of product 1, hence 116 before and 76 after. Answering No
    // leaves order, bookings and stock alone.
    EXPECT_EQ(bestand(1), 116.0);
    TFR_Bestellungen01 *f = seite();
    ASSERT_NE(f, nullptr);
    auswaehlen(f, {1});
    EXPECT_TRUE(f->ActionAufOffenSetzen->isEnabled());
    EXPECT_FALSE(f->ActionAufVollStaendigGeliefertSetzen->isEnabled()) << "fully delivered";
    firma.dialoge.queue(ferolt::ui::ButtonNo);
    f->AufOffenSetzen();
    EXPECT_EQ(kopf(1), QStringLiteral("0/0/30/"));
    firma.dialoge.queue(ferolt::ui::ButtonYes);
    f->AufOffenSetzen();
    EXPECT_EQ(kopf(1), QStringLiteral("0/0/10/"));
    EXPECT_EQ(buchungen(1), 0);
    EXPECT_EQ(bestand(1), 76.0);
}

TEST_F(Bestellliste, AnOutputOrderIsKeptFromDeletingUntilItIsUnlocked)
{
    // The lock is written before the page opens, since the list has to read LOCKED to disable the
    // deletion.
    firma.dm->IB_ConnectionMain.executeImmediate(QStringLiteral("update MOV_PURCHASE_ORDERS set LOCKED = -1 where ID = 3"));
    TFR_Bestellungen01 *f = seite();
    ASSERT_NE(f, nullptr);
    auswaehlen(f, {2, 3});
    EXPECT_FALSE(f->ActionBestellungLoeschen->isEnabled()) << "one output order among the selection";
    auswaehlen(f, {2});
    firma.dialoge.clear();
    f->ActionSperrungAufheben->trigger();
    ASSERT_EQ(firma.dialoge.requests().size(), 1);
    EXPECT_EQ(firma.dialoge.requests().first().text, QStringLiteral("Keine der ausgewählten Bestellungen ist gesperrt."));

    auswaehlen(f, {3});
    {
        testsupport::ModalSteps s;
        s.add([](QDialog *d) {
            auto *e = qobject_cast<ferolt::processing::TFO_VorgangEntsperrenAnzeigen01 *>(d);
            ASSERT_NE(e, nullptr);
            e->cxCheckBoxEntsperren->setChecked(true);
            e->cxMemoGrund->setPlainText(QStringLiteral("Neu drucken"));
            e->ActionSpeichern->trigger();
        });
        f->ActionSperrungAufheben->trigger();
    }
    EXPECT_EQ(gelesen(QStringLiteral("select LOCKED from MOV_PURCHASE_ORDERS where ID = 3")).toInt(), 0);
    // Selecting again brings the actions up to date with the removed lock; the delete action must
    // now be enabled.
    auswaehlen(f, {3});
    EXPECT_TRUE(f->ActionBestellungLoeschen->isEnabled());
    firma.dialoge.queue(ferolt::ui::ButtonYes);
    f->ActionBestellungLoeschen->trigger();
    EXPECT_EQ(gelesen(QStringLiteral("select count(*) from MOV_PURCHASE_ORDERS where ID = 3")).toInt(), 0);
    EXPECT_EQ(gelesen(QStringLiteral("select count(*) from MOV_PURCHASE_ORDERS_POSITIONS where PURCHASE_ORDERID = 3")).toInt(), 0);
    EXPECT_EQ(nummern(f), (QStringList{"BE-50001", "BE-50002"}));
}

// The delete question names the order or the orders; answered No or Cancel nothing goes.
TEST_F(Bestellliste, TheDeleteQuestionNamesTheSelectedOrderOrOrders)
{
    TFR_Bestellungen01 *f = seite();
    ASSERT_NE(f, nullptr);
    const struct
    {
        std::initializer_list<int> ids;
        int antwort;
        const char *frage;
    } faelle[] = {
        {{2}, ferolt::ui::ButtonNo, "Möchten Sie die ausgewählte Bestellung wirklich löschen?"},
        {{1, 2}, ferolt::ui::ButtonCancel, "Möchten Sie die ausgewählten Bestellungen wirklich löschen?"},
    };
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.frage);
        // One selected order gives the question in the singular, two give it in the plural. No and
        // Cancel are both tried, and both orders must still be stored afterwards.
        auswaehlen(f, c.ids);
        ASSERT_TRUE(f->ActionBestellungLoeschen->isEnabled());
        firma.dialoge.clear();
        firma.dialoge.queue(c.antwort);
        f->ActionBestellungLoeschen->trigger();
        ASSERT_EQ(firma.dialoge.requests().size(), 1);
        EXPECT_EQ(firma.dialoge.requests().first().text, QString::fromUtf8(c.frage));
        EXPECT_EQ(gelesen(QStringLiteral("select count(*) from MOV_PURCHASE_ORDERS where ID in (1, 2)")).toInt(), 2);
    }
}

TEST_F(Bestellliste, SuppliersAbroadGiveTheVatColumnsNeutralCaptions)
{
    // Contact 6 is a supplier of the demo orders. The address changes before the page is built,
    // because the captions are decided from the suppliers' countries when it opens; with suppliers
    // at home the same column reads "MwSt. 19%".
    firma.dm->IB_ConnectionMain.executeImmediate(QStringLiteral(
        "update BAS_CONTACT_ADDRESSES set COUNTRY = 'AT' where ID = (select MAIN_ADDRESSID from BAS_CONTACTS where ID = 6)"));
    TFR_Bestellungen01 *f = seite();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    EXPECT_FALSE(f->dm().pub_MehrwertsteuersaetzeEindeutig);
    EXPECT_EQ(v->columnByFieldName(QStringLiteral("VAT1_AMOUNT_NET_LC"))->caption(), QStringLiteral("MwSt.-Satz 1"));
    EXPECT_EQ(v->columnByFieldName(QStringLiteral("VAT4_AMOUNT_NET_FC"))->caption(), QStringLiteral("MwSt.-Satz 4 (FW)"));
    EXPECT_TRUE(v->columnByFieldName(QStringLiteral("VAT4_AMOUNT_NET_LC"))->visibleForCustomization()) << "no VAT column hidden";
}

} // namespace
