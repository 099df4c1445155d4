// The contact editor's tab "Erstellte Vorgänge" on the demo company: kinds, rights, legends,
// filter rows, and print and preview of a selection with its locks and marks.

#include "DemoCompany.h"

#include "evaluations/contactdocuments/uFR_StatistikKontaktVorgaengeAnzeigen01.h"
#include "evaluations/contactdocuments/uFR_StatistikKontaktVorgaengeAnzeigenDM.h"
#include "OwnTransactionRead.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/CollapsibleSection.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/UnboundTableModel.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>

using namespace ferolt::contactdocuments;
using Seite = TFR_StatistikKontaktVorgaengeAnzeigen01;

namespace {

// Demo contacts: Nordlicht Medien KG (customer 5) and Elektro Großhandel Schmid GmbH (supplier 6).
constexpr int Nordlicht = 5, Schmid = 6;

// Fixture of the tests below. They share one demo company, so what a test writes must be taken
// back in TearDown. Printing, previewing and the question for a right are replaced by lambdas on
// the fixture's fields: a test sets the fields, works the page, and then reads the recorded lists,
// the dialogs and the tables.
class KontaktVorgaenge : public ::testing::Test
{
protected:
    // Runs once for the suite, as the demo company is shared. Session data is loaded only when the
    // company was created; otherwise the assertion in SetUp fails each test before its body runs.
    static void SetUpTestSuite()
    {
        firma = new testsupport::DemoCompany;
        if (firma->created())
            ferolt::lookups::loadSessionData(*Global());
    }
    static void TearDownTestSuite()
    {
        delete firma;
        firma = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(firma && firma->created());
        // The set is read at each question, not copied, so a test can withdraw a right in the
        // middle and the next question gets the new answer. An empty set grants everything.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
        // The copy has to be taken before the two assignments below, since TearDown puts it back.
        ausgaben = outputHooks();
        // Stands in for the real output. It records the list, reports each document as output
        // through the callback, and only then returns the result. The tests find the 3 again in
        // LASTPRINTLAYOUTID and the 7 in LASTPRINTTEMPLATEID. Because the callback comes before
        // the result, a run that returns 255 has still reported its documents.
        outputHooks().AusgewaehlteVorgaengeAusgeben = [this](db::FbTransaction *, TVorschauVorgangsListe &liste, TExportAusgabeArt, int,
                                                             const TVorgangsdruckSperrEvent &nachAusgabe) {
            laeufe << liste;
            for (const TVorschauVorgaenge &v : liste)
                nachAusgabe(v.Art, v.ID, 3, 7, true, proforma);
            return ausgabeErgebnis;
        };
        // Records what would be previewed and opens no window, so a test can count the calls and
        // look into each list.
        outputHooks().VorgangsVorschauAnzeigen = [this](TVorgangsArt, std::int32_t, bool, TVorschauVorgangsListe &liste) {
            vorschauen << liste;
            return 1;
        };
        // The dialog recorder belongs to the shared company and would still hold the messages of
        // the test before.
        firma->dialoge.clear();
    }
    // The page and the second connection go first, so that neither is still at work on the rows
    // when these are reset.
    void TearDown() override
    {
        seite.reset();
        anderswoFreigeben();
        // IDs from 9001 cover both the two extra invoices and the bulk rows 9001 to 9400. The
        // updates have no condition because the tests print documents of the demo company as well,
        // whose marks would otherwise reach the next test.
        for (const char *s : {"delete from MOV_INVOICES where ID >= 9001", "delete from BAS_CONTACTS where ID = 9100",
                              "update MOV_INVOICES set LOCKED = 0, LASTPRINTTEMPLATEID = 0, LASTPRINTLAYOUTID = 0",
                              "update MOV_OFFERS set LOCKED = 0, LASTPRINTTEMPLATEID = 0, LASTPRINTLAYOUTID = 0"})
            sql(QLatin1String(s));
        // The lambdas capture this fixture object, which gtest destroys after each test. Left in
        // place they would point to a dead object.
        outputHooks() = ausgaben;
        gridAktionsDienste().rechtErteilt = {};
    }
    // Runs outside any transaction of the test. The tests count on the change being visible to the
    // page and to wert right afterwards.
    static void sql(const QString &s) { firma->dm->IB_ConnectionMain.executeImmediate(s); }
    // Reads in a fresh transaction of its own. Firebird shows it no uncommitted changes of other
    // transactions, so a mark found here was really committed by the page, and the editor's
    // unsaved change stays invisible.
    static QVariant wert(const QString &select)
    {
        db::FbTransaction t(&firma->dm->IB_ConnectionMain);
        t.start();
        const QVariant v = firstValue(&firma->dm->IB_ConnectionMain, &t, select);
        t.rollback();
        return v;
    }
    // Two more invoices of Nordlicht.
    static void zweiRechnungenMehr()
    {
        // Both places of %1 take the same number: 9001 gives the ID 9001 and the invoice number
        // RE-9001. The literal 5 is the ID of Nordlicht.
        for (int id : {9001, 9002})
            sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICE_DATE, INVOICENO, CONTACTID, NAME1, COUNTRY, INVOICE_STATE, "
                               "PAYMENT_STATE, LOCKED, TOTALNET_LC, TOTALGROSS_REDUCED_LC) values (%1, current_timestamp, 'RE-%1', 5, "
                               "'Nordlicht Medien KG', 'DE', 0, 10, 0, 10, 11.9)")
                    .arg(id));
    }
    // Opens the page for a contact and keeps it in seite. The new page is built before reset
    // deletes the old one, so for a moment both exist. A reference from an earlier call is dead
    // afterwards; helpers such as arten and waehlen work on the latest page.
    Seite &oeffnen(int kontakt, int typ, db::FbTransaction *editor = nullptr)
    {
        seite.reset(static_cast<Seite *>(KontaktVorgaengeSeiteAnzeigen(editor, &wirt, typ, false, kontakt)));
        return *seite;
    }
    // The captions carry the number of documents, as in "Rechnungen (3)", so one comparison checks
    // kinds, order and counts together.
    QStringList arten() const
    {
        QStringList n;
        for (const Seite::Art &a : seite->Arten())
            n << a.Abschnitt->caption();
        return n;
    }
    // Selects the rows of those document IDs in the kind's view.
    void waehlen(int typ, const QSet<int> &ids)
    {
        // A failed ASSERT leaves only this helper, and the test goes on after the call. That is
        // also why the function returns void.
        const Seite::Art *a = seite->ArtZuTyp(typ);
        ASSERT_NE(a, nullptr) << typ;
        grid::GridColumn *id = a->View->columnByFieldName(QStringLiteral("ID"));
        // Runs over the rows of the view, so a row hidden by a filter is not found. An ID without
        // a row is passed over silently. Rows selected earlier stay selected.
        for (int r = 0; r < a->View->rowCount(); ++r)
            if (ids.contains(a->View->value(r, id).toInt()))
                a->View->selectRow(r, true);
    }
    // Looks for a part of the text in the dialogs since the last clear. A test that expects a
    // second message has to clear the list first, or an older one could answer for it.
    bool gemeldet(const QString &text) const
    {
        for (const ferolt::ui::DialogRequest &r : firma->dialoge.requests())
            if (r.text.contains(text))
                return true;
        return false;
    }
    // Plays another workstation: a second connection to the same database takes the lock on the
    // document and keeps it until anderswoFreigeben. The connection is made at the first call and
    // reused. The expected 0 means the lock was obtained, so the call also proves that nobody
    // else, the page included, still holds that document.
    void anderswoBearbeitet(int id, const char *tabelle)
    {
        if (!zweite) {
            zweite = std::make_unique<db::FbConnection>();
            zweite->attach(firma->dm->IB_ConnectionMain.params());
            fremd = std::make_unique<TBenutzerDatensatzSperrung>(zweite.get());
        }
        ASSERT_EQ(fremd->IstDatensatzInBearbeitung(nullptr, id, QLatin1String(tabelle), false, false), 0) << id;
    }
    // The order matters: the lock object works on the second connection and must go before the
    // connection is detached. Does nothing harmful when no document was held, as both pointers are
    // then null.
    void anderswoFreigeben()
    {
        fremd.reset();
        if (zweite)
            zweite->detach();
        zweite.reset();
    }
    // Compares without regard to the order of the list. Equal IDs of different kinds would fall
    // together into one entry.
    static QSet<int> ids(const TVorschauVorgangsListe &l)
    {
        QSet<int> s;
        for (const TVorschauVorgaenge &v : l)
            s << v.ID;
        return s;
    }

    static testsupport::DemoCompany *firma;
    // Names of the rights the user lacks.
    QSet<QString> verweigert;
    OutputHooks ausgaben;
    // One entry for each call of the hook, so the size tells how often the page printed or
    // previewed.
    QList<TVorschauVorgangsListe> laeufe, vorschauen;
    // Handed to the callback at the moment of printing, so it may still be set after the page was
    // opened.
    bool proforma = false;
    int ausgabeErgebnis = 0;
    // Parent of the page. It is declared before seite and so destroyed after it; the other way
    // round the parent would delete its child and the unique_ptr would delete it again.
    QWidget wirt;
    std::unique_ptr<Seite> seite;
    std::unique_ptr<db::FbConnection> zweite;
    std::unique_ptr<TBenutzerDatensatzSperrung> fremd;
};

testsupport::DemoCompany *KontaktVorgaenge::firma = nullptr;

TEST_F(KontaktVorgaenge, ACustomersKindsInOrderWithCountsLegendAndRights)
{
    zweiRechnungenMehr();
    Seite &s = oeffnen(Nordlicht, ktKunden);
    // One invoice of the demo company and the two inserted ones make three.
    EXPECT_EQ(arten(), QStringList({QStringLiteral("Angebote (1)"), QStringLiteral("Aufträge (1)"), QStringLiteral("Rechnungen (3)"),
                                    QStringLiteral("Gutschriften (1)")}));
    EXPECT_TRUE(s.lblTitel->text().startsWith(QStringLiteral("Erstellte Vorgänge für Nordlicht Medien KG")));
    EXPECT_FALSE(s.pnlLegendeVerkauf->isHidden());
    EXPECT_TRUE(s.pnlLegendeEinkauf->isHidden());
    EXPECT_TRUE(s.RzPanelHinweis->isHidden());
    EXPECT_EQ(s.ArtZuTyp(3)->View->rowCount(), 3);
    EXPECT_TRUE(s.ActionVorgaengeDrucken->isEnabled());

    // The right is withdrawn before the page is opened again. The credit notes then vanish from
    // the kinds, and the hint names them as withheld.
    verweigert << QStringLiteral("xGutschriften_ListeAnzeigen");
    Seite &ohne = oeffnen(Nordlicht, ktKunden);
    EXPECT_EQ(arten().last(), QStringLiteral("Rechnungen (3)"));
    EXPECT_EQ(ohne.ArtZuTyp(4), nullptr);
    EXPECT_FALSE(ohne.RzPanelHinweis->isHidden());
    EXPECT_TRUE(ohne.lblHinweis->text().contains(QStringLiteral("einzusehen:<br>Gutschriften<br>")));
    // The invoices keep the legend.
    EXPECT_FALSE(ohne.pnlLegendeVerkauf->isHidden());
}

// A customer of many documents: each kind's grid holds the rows of the contact's documents view of
// that kind, every value, in the view's order; a kind a right hides holds none.
TEST_F(KontaktVorgaenge, EachKindHoldsTheViewsRowsOfItsKindInTheirOrder)
{
    // The dates repeat after 97 days: rows 1 and 98 both fall on 29 February 2016, so many
    // invoices share a date and their order is not settled by it alone. Every fifth note is null,
    // so the comparison covers null values too.
    sql("execute block as declare i integer = 1; begin while (i <= 400) do begin "
        "insert into MOV_INVOICES (ID, INVOICE_DATE, INVOICENO, CONTACTID, NAME1, COUNTRY, INVOICE_STATE, PAYMENT_STATE, LOCKED, "
        "TOTALNET_LC, TOTALGROSS_REDUCED_LC, NOTES) values (9000 + :i, dateadd(-mod(:i, 97) day to timestamp '01.03.2016 10:00'), "
        "'RE-' || (9000 + :i), 5, 'Nordlicht Medien KG', 'DE', mod(:i, 3), iif(mod(:i, 2) = 0, 10, 30), 0, :i, :i * 1.19, "
        "iif(mod(:i, 5) = 0, null, 'Notiz ' || :i)); i = i + 1; end end");
    for (const bool gutschriftenErlaubt : {true, false}) {
        SCOPED_TRACE(gutschriftenErlaubt);
        verweigert.clear();
        if (!gutschriftenErlaubt)
            verweigert << QStringLiteral("xGutschriften_ListeAnzeigen");
        Seite &s = oeffnen(Nordlicht, ktKunden);
        db::FbTransaction t(&firma->dm->IB_ConnectionMain);
        t.start();
        db::FbCursor q(&firma->dm->IB_ConnectionMain, &t);
        // No order is requested here, so the rows are compared in the sequence in which the view
        // delivers them.
        q.sql().setText(QStringLiteral("select * from VIE_CUSTOMER_INSTANCES where CONTACTID = 5"));
        q.open();
        QMap<int, QVector<QVector<QVariant>>> erwartet;
        for (; !q.eof(); q.next()) {
            QVector<QVariant> z;
            for (int i = 0; i < q.fieldCount(); ++i)
                z << q.fieldByIndex(i).value();
            // Appending keeps the sequence of arrival within each kind, which the comparison by
            // row number below needs.
            erwartet[q.field(QStringLiteral("INSTANCETYPE")).asInteger()] << z;
        }
        t.rollback();
        // 400 inserted rows and the one of the demo company. This also keeps the comparison from
        // passing on an empty result.
        ASSERT_EQ(erwartet.value(3).size(), 401);
        QList<int> gezeigt;
        for (const Seite::Art &a : s.Arten()) {
            gezeigt << a.Typ;
            // Has to be an ASSERT: with a different number of rows the loop below would reach past
            // the end of the expected list.
            ASSERT_EQ(a.Modell->rowCount(), erwartet.value(a.Typ).size()) << a.Typ;
            for (int r = 0; r < a.Modell->rowCount(); ++r)
                ASSERT_EQ(a.Modell->row(r), erwartet.value(a.Typ)[r]) << a.Typ << " row " << r;
        }
        EXPECT_EQ(gezeigt, gutschriftenErlaubt ? QList<int>({0, 1, 3, 4}) : QList<int>({0, 1, 3}));
    }
}

// A document's profit is its sales less its purchase prices: without the right to see prices no
// kind shows or offers the profit columns, nor sums them; the amounts stay.
TEST_F(KontaktVorgaenge, WithoutThePriceRightNoKindShowsOrOffersTheProfit)
{
    // The run with the right is the control. It shows that the captions and the sum exist under
    // these names, so their absence in the second run is due to the right and not to a misspelt
    // name.
    for (const bool recht : {true, false}) {
        SCOPED_TRACE(recht);
        verweigert.clear();
        if (!recht)
            verweigert << QStringLiteral("xProdukte_PreiseEinsehen");
        oeffnen(Nordlicht, ktKunden);
        const Seite::Art *rechnungen = seite->ArtZuTyp(3);
        ASSERT_NE(rechnungen, nullptr);
        QStringList gezeigt, angeboten;
        for (grid::GridColumn *c : rechnungen->View->columns()) {
            if (c->visible())
                gezeigt << c->caption();
            // A hidden column still counts as offered if the user can fetch it back through the
            // customization.
            if (c->visible() || c->visibleForCustomization())
                angeboten << c->caption();
        }
        EXPECT_TRUE(gezeigt.contains(QStringLiteral("Nettobetrag"))) << gezeigt.join(u'|').toStdString();
        EXPECT_EQ(gezeigt.contains(QStringLiteral("Rohertrag")), recht) << gezeigt.join(u'|').toStdString();
        EXPECT_EQ(angeboten.contains(QStringLiteral("Rohertrag (FW)")), recht) << angeboten.join(u'|').toStdString();
        bool summe = false;
        // A summary item may have no column, hence the check before its field name is read.
        for (const grid::GridView::SummaryItem &i : rechnungen->View->footerSummaries)
            summe = summe || (i.column && i.column->fieldName().startsWith(QLatin1String("GROSSPROFIT")));
        EXPECT_EQ(summe, recht);
    }
}

// The demo order's profit is its rows' sales less the products' purchase prices, as typing the
// rows stores it: the page shows that figure, not nothing.
TEST_F(KontaktVorgaenge, TheDemoOrdersRowShowsItsGrossProfit)
{
    Seite &s = oeffnen(Nordlicht, ktKunden);
    const Seite::Art *auftraege = s.ArtZuTyp(1);
    ASSERT_NE(auftraege, nullptr);
    ASSERT_EQ(auftraege->View->rowCount(), 1);
    grid::GridColumn *rohertrag = auftraege->View->columnByFieldName(QStringLiteral("GROSSPROFIT_LC"));
    ASSERT_NE(rohertrag, nullptr);
    // Its rows' sales less the purchase prices of the products: 25 x (7,20 - 4,15).
    EXPECT_EQ(auftraege->View->displayText(0, rohertrag), QStringLiteral("76,25 €"));
}

TEST_F(KontaktVorgaenge, ASuppliersLettersComeFirstAndTheDeliveryLegendFollowsThePurchaseOrders)
{
    Seite &s = oeffnen(Schmid, ktLieferanten);
    EXPECT_EQ(arten(), QStringList({QStringLiteral("Briefe (1)"), QStringLiteral("Bestellungen (2)"), QStringLiteral("Preisanfragen (1)")}));
    EXPECT_FALSE(s.pnlLegendeEinkauf->isHidden());
    EXPECT_TRUE(s.pnlLegendeVerkauf->isHidden());

    // Price requests are still listed without this right, yet the legend goes, since it depends on
    // the purchase orders alone.
    verweigert << QStringLiteral("xBestellungen_ListeAnzeigen");
    Seite &ohne = oeffnen(Schmid, ktLieferanten);
    EXPECT_EQ(arten(), QStringList({QStringLiteral("Briefe (1)"), QStringLiteral("Preisanfragen (1)")}));
    EXPECT_TRUE(ohne.pnlLegendeEinkauf->isHidden());
}

TEST_F(KontaktVorgaenge, NoDocumentsOrNoneAllowedLeaveNothingToPrint)
{
    // A contact without documents differs from one whose documents are withheld: nothing can be
    // printed in either case, but here the hint stays hidden because no right is missing.
    sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, IS_ACTIVE, CONTACTNO, NAME1) values (9100, 1, -1, 'K-9100', 'Leer')"));
    Seite &leer = oeffnen(9100, ktKunden);
    EXPECT_TRUE(arten().isEmpty());
    EXPECT_TRUE(leer.pnlLegendeVerkauf->isHidden());
    EXPECT_TRUE(leer.RzPanelHinweis->isHidden());
    EXPECT_FALSE(leer.ActionVorgaengeDrucken->isEnabled());
    EXPECT_FALSE(leer.ActionVorgaengeInVorschauAnzeigen->isEnabled());

    // These are the four kinds Nordlicht has, so nothing is left to show and the hint has to name
    // them all.
    verweigert = {QStringLiteral("xAngebote_ListeAnzeigen"), QStringLiteral("xAuftraege_ListeAnzeigen"),
                  QStringLiteral("xRechnungen_ListeAnzeigen"), QStringLiteral("xGutschriften_ListeAnzeigen")};
    Seite &keine = oeffnen(Nordlicht, ktKunden);
    EXPECT_TRUE(arten().isEmpty());
    EXPECT_FALSE(keine.ActionVorgaengeDrucken->isEnabled());
    EXPECT_FALSE(keine.btnVorschau->isEnabled());
    EXPECT_TRUE(keine.lblHinweis->text().contains(QStringLiteral("Angebote, Aufträge, Rechnungen, Gutschriften")));
    EXPECT_TRUE(keine.pnlLegendeVerkauf->isHidden());
}

TEST_F(KontaktVorgaenge, PrintingMarksInThePagesOwnTransactionAndLeavesTheEditorsAlone)
{
    zweiRechnungenMehr();
    // The editor's transaction with an unsaved change of the contact.
    db::FbTransaction editor(&firma->dm->IB_ConnectionMain);
    editor.start();
    // Left uncommitted on purpose. If the page printed in this transaction, committing its marks
    // would store the change too, and rolling them back would lose it.
    firma->dm->IB_ConnectionMain.executeImmediate(QStringLiteral("update BAS_CONTACTS set NAME2 = 'ungespeichert' where ID = 5"), &editor);
    Seite &s = oeffnen(Nordlicht, ktKunden, &editor);
    // The ID is looked up by the document number, so the test does not depend on the IDs the demo
    // data were given.
    const int angebot = wert(QStringLiteral("select ID from MOV_OFFERS where OFFERNO = 'AN-10004'")).toInt();
    waehlen(3, {9001, 9002});
    waehlen(0, {angebot});
    s.ActionVorgaengeDrucken->trigger();
    // Invoices and offer go out together in one run, although they were selected in two views.
    ASSERT_EQ(laeufe.size(), 1);
    EXPECT_EQ(ids(laeufe.first()), QSet<int>({9001, 9002, angebot}));
    for (const QString &q : {QStringLiteral("select LOCKED from MOV_INVOICES where ID = 9001"),
                             QStringLiteral("select LOCKED from MOV_INVOICES where ID = 9002"),
                             QStringLiteral("select LOCKED from MOV_OFFERS where ID = %1").arg(angebot)})
        EXPECT_EQ(wert(q).toInt(), -1) << q.toStdString();
    EXPECT_EQ(wert(QStringLiteral("select LASTPRINTTEMPLATEID from MOV_INVOICES where ID = 9001")).toInt(), 7);
    EXPECT_EQ(wert(QStringLiteral("select LASTPRINTLAYOUTID from MOV_OFFERS where ID = %1").arg(angebot)).toInt(), 3);
    // The editor's transaction still holds its change.
    ASSERT_TRUE(editor.isActive());
    // Has to read through the editor's own transaction, as wert would not see the uncommitted
    // name.
    db::FbQuery q(&firma->dm->IB_ConnectionMain, &editor);
    q.sql() << QStringLiteral("select NAME2 from BAS_CONTACTS where ID = 5");
    q.open();
    EXPECT_EQ(q.fieldByIndex(0).value().toString(), QStringLiteral("ungespeichert"));
    q.close();
    // Takes the changed name back, since the contact belongs to the company the other tests use.
    editor.rollback();

    // A pro-forma print keeps the templates but does not lock.
    sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0, LASTPRINTTEMPLATEID = 0 where ID = 9001"));
    Seite &p = oeffnen(Nordlicht, ktKunden);
    proforma = true;
    waehlen(3, {9001});
    p.ActionVorgaengeDrucken->trigger();
    EXPECT_EQ(wert(QStringLiteral("select LOCKED from MOV_INVOICES where ID = 9001")).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("select LASTPRINTTEMPLATEID from MOV_INVOICES where ID = 9001")).toInt(), 7);

    // Nothing output: rolled back, no marks.
    proforma = false;
    // The callback is still called for 9002 before the 255 comes back, so the zeros below show
    // that a reported document keeps no mark when the run as a whole put nothing out.
    ausgabeErgebnis = 255;
    sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0, LASTPRINTTEMPLATEID = 0, LASTPRINTLAYOUTID = 0 where ID = 9002"));
    Seite &n = oeffnen(Nordlicht, ktKunden);
    waehlen(3, {9002});
    n.ActionVorgaengeDrucken->trigger();
    // The third run did reach the output, so the missing marks are not due to a print that never
    // started.
    EXPECT_EQ(laeufe.size(), 3);
    EXPECT_EQ(wert(QStringLiteral("select LOCKED from MOV_INVOICES where ID = 9002")).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("select LASTPRINTLAYOUTID from MOV_INVOICES where ID = 9002")).toInt(), 0);
}

TEST_F(KontaktVorgaenge, DocumentsHeldElsewhereAreLeftOutOfAPrintAndEveryLockIsReleased)
{
    zweiRechnungenMehr();
    const int re40002 = wert(QStringLiteral("select ID from MOV_INVOICES where INVOICENO = 'RE-40002'")).toInt();
    Seite &s = oeffnen(Nordlicht, ktKunden);
    // The lock is taken after the page was opened, so the page can only notice it when printing.
    anderswoBearbeitet(9001, "MOV_INVOICES");
    waehlen(3, {9001, 9002, re40002});
    s.ActionVorgaengeDrucken->trigger();
    ASSERT_EQ(laeufe.size(), 1);
    EXPECT_EQ(ids(laeufe.first()), QSet<int>({9002, re40002}));
    EXPECT_TRUE(gemeldet(QStringLiteral("Ein Vorgang konnte nicht gedruckt werden, da er im Moment von einem anderen Benutzer "
                                        "bearbeitet wird und dadurch gesperrt ist.")));

    // Succeeds only because the first print has released its lock on 9002. The selection is
    // untouched, so the next print meets two held documents, 9001 and 9002, and the message
    // changes to the plural.
    anderswoBearbeitet(9002, "MOV_INVOICES");
    firma->dialoge.clear();
    s.ActionVorgaengeDrucken->trigger();
    EXPECT_TRUE(gemeldet(QStringLiteral("2 Vorgänge konnten nicht gedruckt werden, da sie im Moment von anderen Benutzern bearbeitet "
                                        "werden und dadurch gesperrt sind.")));
    ASSERT_EQ(laeufe.size(), 2);
    // RE-40002 goes out a second time: the LOCKED mark of the first print does not keep a document
    // from being printed again, only a lock held elsewhere does.
    EXPECT_EQ(ids(laeufe.last()), QSet<int>({re40002}));
    // The page's own locks are gone: another workstation takes the printed invoice.
    anderswoBearbeitet(re40002, "MOV_INVOICES");
}

TEST_F(KontaktVorgaenge, APreviewLeavesOutKindsWithoutThePreviewRight)
{
    Seite &s = oeffnen(Schmid, ktLieferanten);
    // Withdrawn after opening, so the letters are listed and can be selected; the right is asked
    // for when the preview starts.
    verweigert << QStringLiteral("xBriefe_VorschauAnzeigen");
    for (const Seite::Art &a : s.Arten())
        for (int r = 0; r < a.View->rowCount(); ++r)
            a.View->selectRow(r, true);
    s.ActionVorgaengeInVorschauAnzeigen->trigger();
    EXPECT_TRUE(gemeldet(QStringLiteral("Sie haben nicht die benötigten Benutzerrechte, um Vorgänge folgender Vorgangsarten einzusehen:\nBriefe")));
    ASSERT_EQ(vorschauen.size(), 1);
    // Selected were one letter, two purchase orders and one price request. Without the letter
    // three remain, and a purchase order moves to the front, which the last two checks rely on.
    EXPECT_EQ(vorschauen.first().size(), 3);
    for (const TVorschauVorgaenge &v : vorschauen.first())
        EXPECT_NE(v.Art, 6);
    EXPECT_EQ(vorschauen.first().first().Bezeichnung, QStringLiteral("BE"));
    // The preview, too, releases its locks.
    anderswoBearbeitet(vorschauen.first().first().ID, "MOV_PURCHASE_ORDERS");
}

// The page keeps the filter rows of the sales lists and every list's columns for the next time.
TEST_F(KontaktVorgaenge, TheFilterRowsAndColumnsComeBackWhenThePageIsOpenedAgain)
{
    QTemporaryDir ordner;
    const QString ablage = ordner.path() + QStringLiteral("/FormStorage/");
    QDir().mkpath(ablage);
    // Both places that name the storage folder are global, so both are kept here and put back at
    // the end. In between they point to the temporary folder, which keeps the user's real settings
    // out of the test.
    const FormStorageLocation vorherOrt = formStorageLocation();
    const QString vorherPfad = Global()->glPfade->pfSettingsFormStorage;
    setFormStorageLocation({ablage, 7});
    Global()->glPfade->pfSettingsFormStorage = ablage;
    {
        Seite &s = oeffnen(Nordlicht, ktKunden);
        const Seite::Art *rechnungen = s.ArtZuTyp(3);
        ASSERT_TRUE(rechnungen);
        ASSERT_TRUE(rechnungen->View->filterRowVisible());
        s.ActionFilterzeile->trigger();
        ASSERT_FALSE(rechnungen->View->filterRowVisible());
        grid::GridColumn *notiz = rechnungen->View->columnByFieldName(QStringLiteral("NOTES"));
        ASSERT_TRUE(notiz && notiz->visible());
        notiz->setVisible(false);
    }
    // The old page must be gone before the next one is opened. With oeffnen alone the new page
    // would be built while the old one still lives, and would miss whatever that one stores on its
    // way out.
    seite.reset();
    Seite &s = oeffnen(Nordlicht, ktKunden);
    const Seite::Art *rechnungen = s.ArtZuTyp(3);
    EXPECT_FALSE(rechnungen->View->filterRowVisible());
    EXPECT_FALSE(s.ActionFilterzeile->isChecked());
    EXPECT_FALSE(rechnungen->View->columnByFieldName(QStringLiteral("NOTES"))->visible());
    // Destroyed before the storage location is put back, so that this page cannot write into the
    // real one.
    seite.reset();
    setFormStorageLocation(vorherOrt);
    Global()->glPfade->pfSettingsFormStorage = vorherPfad;
}

TEST_F(KontaktVorgaenge, FilterRowsToggleAndResetAndADoubleClickPreviewsTheWholeSelection)
{
    Seite &s = oeffnen(Schmid, ktLieferanten);
    const Seite::Art *briefe = s.ArtZuTyp(6), *bestellungen = s.ArtZuTyp(7), *anfragen = s.ArtZuTyp(8);
    EXPECT_FALSE(briefe->View->filterRowVisible());
    EXPECT_TRUE(bestellungen->View->filterRowVisible());
    // Narrows two purchase orders to one, so the return to two rows below proves that the filter
    // is gone.
    bestellungen->View->setFilterValue(bestellungen->View->columnByFieldName(QStringLiteral("INSTANCENO")), QStringLiteral("BE-50001"));
    EXPECT_TRUE(s.ActionFilterzeileZuruecksetzen->isEnabled());
    EXPECT_EQ(bestellungen->View->rowCount(), 1);

    // The action turns each view's filter row over instead of setting them alike: the purchase
    // orders lose theirs while the letters, which began without one, get it. Hiding the row also
    // clears its filter, as rows would otherwise be missing with no visible cause. The check mark
    // follows the purchase orders, not the letters.
    s.ActionFilterzeile->trigger();
    EXPECT_FALSE(bestellungen->View->filterRowVisible());
    EXPECT_TRUE(briefe->View->filterRowVisible());
    EXPECT_TRUE(bestellungen->View->filterText().isEmpty());
    EXPECT_EQ(bestellungen->View->rowCount(), 2);
    EXPECT_FALSE(s.ActionFilterzeileZuruecksetzen->isEnabled());
    EXPECT_FALSE(s.ActionFilterzeile->isChecked());
    s.ActionFilterzeile->trigger();
    EXPECT_TRUE(bestellungen->View->filterRowVisible());
    EXPECT_TRUE(anfragen->View->filterRowVisible());
    EXPECT_FALSE(briefe->View->filterRowVisible());
    EXPECT_TRUE(s.ActionFilterzeile->isChecked());

    // The reset went to each first row; a fresh selection over two views.
    for (const Seite::Art &a : s.Arten())
        a.View->clearSelection();
    waehlen(7, {wert(QStringLiteral("select ID from MOV_PURCHASE_ORDERS where PURCHASE_ORDERNO = 'BE-50003'")).toInt()});
    anfragen->View->selectRow(0, true);
    // The signal is sent directly and leaves the selection as it is. The preview holds two
    // documents, the purchase order and the price request, so it takes the selection across the
    // views and not just the row that was clicked.
    emit bestellungen->Grid->rowDoubleClicked(0);
    ASSERT_EQ(vorschauen.size(), 1);
    EXPECT_EQ(vorschauen.first().size(), 2);
}

} // namespace
