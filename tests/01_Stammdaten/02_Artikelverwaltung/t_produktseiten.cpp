/*
 * Tests the pages that list what suppliers delivered and what customers bought, from the bottom
 * up. First come the rewriting of group captions and the numeric codes that the two database views
 * give to states and categories, checked against the lookup entries that turn them into text. Then
 * the pages themselves are opened in a panel over a small fixed set of purchase orders, a price
 * request and an invoice. Their grouping, sums, sort order, row actions, rights and printing are
 * checked through the grid view and the actions. Output, document editors and rights are reached
 * through global hooks, which a test fills before it opens a page and TearDown empties again.
 */
#include "ProductFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "01_Stammdaten/02_Artikelverwaltung/ProductPositionPages.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "OwnTransactionRead.h"
#include "platform/ui/grid/GridColumn.h"

using namespace ferolt::products;

namespace {

// A raw caption has the form "column : value". The cases expect the column part to go and the
// label in the value to become a word: the given one for a contact, "Produkt" for a product
// whatever word is passed. "_WITH_NO" turns into "Nr.".
TEST(ProduktPositionsSeiten, GroupTextsReadAsWords)
{
    struct Fall
    {
        const char *text;
        const char *wort;
        const char *erwartet;
    };
    // The cases cover the edges as well: labels in lower case, a semicolon inside a name, and
    // doubled brackets that become single ones, so "(Lampe ((hell)))" reads "(Lampe (hell))".
    // Without a number both blanks before the bracket stay. An empty value and a blank text both
    // give "(keine Angabe)".
    const Fall faelle[] = {
        {"CONTACT_LABEL : CONTACT_LABEL_WITH_NO L-20003 (Werkzeug Krause e.K.)", "Lieferant",
         "Lieferant Nr. L-20003 (Werkzeug Krause e.K.)"},
        {"contact_label : contact_label_with_no K-1 (Weber; Klara)", "Kunde", "Kunde Nr. K-1 (Weber; Klara)"},
        {"CONTACT_LABEL : CONTACT_LABEL  (Laufkunde)", "Kunde", "Kunde  (Laufkunde)"},
        {"POSITION_PRODUCT_LABEL : POSITION_PRODUCT_LABEL_WITH_NO P-1 (Lampe ((hell)))", "Lieferant", "Produkt Nr. P-1 (Lampe (hell))"},
        {"POSITION_PRODUCT_LABEL : POSITION_PRODUCT_LABEL  (Fracht)", "Kunde", "Produkt  (Fracht)"},
        {"CONTACT_LABEL : ", "Kunde", "(keine Angabe)"},
        {"  ", "Lieferant", "(keine Angabe)"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(GruppenTextUmschreiben(QString::fromUtf8(f.text), QString::fromUtf8(f.wort)), QString::fromUtf8(f.erwartet)) << f.text;
}

// Reads the views directly, without a page, and looks up the codes found there in the entry lists
// the pages use. A view and its list have to agree on the numbers, or a cell would show the wrong
// text or none.
class ProduktPositionsCodes : public ProductTest
{
protected:
    // The column may be an expression, which lets a test scale a price before it is read as a
    // whole number.
    int code(const char *spalte, const char *sicht, const char *bedingung)
    {
        return FeldwertLesenAlsInteger(nullptr, QString::fromLatin1(spalte), QString::fromLatin1(sicht), QString::fromLatin1(bedingung));
    }
    static QString text(const QVector<grid::ImageComboItem> &items, int wert)
    {
        for (const grid::ImageComboItem &i : items)
            if (i.value.toInt() == wert)
                return i.description;
        // A visible marker instead of an empty string, because code 0 has an entry whose text
        // really is empty.
        return QStringLiteral("<fehlt>");
    }
};

TEST_F(ProduktPositionsCodes, StatesAndCategoriesCarryTheirKindsCodes)
{
    sql("insert into SUP_PRICE_INQUIRY_STATES (ID, LABEL_L01, DURATION) values (2, 'Angefragt', 0)");
    sql("insert into SUP_CREDIT_CATEGORIES (ID, LABEL_L01) values (2, 'Kulanz')");
    // One document of each kind follows, so a condition on INSTANCE_TYPE picks a single row: 8 is
    // the price request, 7 the purchase order, 3 the invoice and 4 the credit.
    sql("insert into MOV_PRICE_INQUIRIES (ID, PRICEINQUIRYNO, CONTACTID, NAME1, PRICEINQUIRY_STATE, PRICEINQUIRY_CATEGORY, PRICEKIND) "
        "values (1, 'PA-1', 21, 'S1', 2, 0, 1)");
    sql("insert into MOV_PRICE_INQUIRIES_POSITIONS (ID, PRICEINQUIRYID, PRODUCTID, PRODUCTNO, PRODUCT_BRIEF_DESCRIPTION_L01, AMOUNT, "
        "PRICENET_REDUCED_LC, TOTALNET_REDUCED_LC, PRICEGROSS_REDUCED_LC) values (1, 1, 1, '1', 'P', 2, 5, 10, 5.95)");
    // Cancelled, without a contact from the master data (CONTACTID 0) and with PRICEKIND 0. The
    // checks on type 7 below rest on these three values.
    sql("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, CONTACTID, NAME1, CANCELLED, PURCHASE_ORDER_DELIVERYSTATE, PRICEKIND) "
        "values (1, 'BE-1', 0, 'Freier Lieferant', -1, 20, 0)");
    sql("insert into MOV_PURCHASE_ORDERS_POSITIONS (ID, PURCHASE_ORDERID, PRODUCTID, PRODUCT_BRIEF_DESCRIPTION_L01, AMOUNT, "
        "PRICENET_REDUCED_LC, PRICEGROSS_REDUCED_LC) values (1, 1, 0, 'Fracht', 1, 10, 11.9)");
    sql("insert into MOV_INVOICES (ID, INVOICENO, CONTACTID, NAME1, CANCELLED, INVOICE_CATEGORY, PAYMENT_STATE, PRICEKIND) "
        "values (1, 'RE-1', 11, 'K1', -1, 0, 20, 1)");
    sql("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, PRODUCTID, AMOUNT) values (1, 1, 1, 1)");
    sql("insert into MOV_CREDITS (ID, CREDITNO, CONTACTID, NAME1, CREDIT_CATEGORY, PAYMENT_STATE, PRICEKIND) values (1, 'GU-1', 11, 'K1', 2, 0, 1)");
    sql("insert into MOV_CREDITS_POSITIONS (ID, CREDITID, PRODUCTID, AMOUNT) values (1, 1, 1, 1)");
    // Has to follow the inserts: the lookup lists taken below must already know "Angefragt" and
    // "Kulanz".
    sitzungLaden();
    const ferolt::lookups::LookupLists &listen = *ferolt::lookups::LookupLists::current();
    // The flag picks the side: false gives the entries for supplier documents, true those for
    // customer documents.
    const QVector<grid::ImageComboItem> lieferStatus = StatusEintraege(listen, false);
    const QVector<grid::ImageComboItem> kundenStatus = StatusEintraege(listen, true);

    // The price request is stored with state 2 and the view gives 102, which is 100 for the kind
    // plus the state. Code 100 is therefore a price request without a state, and the kind's short
    // form is appended to the text in both cases.
    EXPECT_EQ(code("INSTANCE_STATE", "VIE_ORDERED_DELIVERED_PRODUCTS", "INSTANCE_TYPE = 8"), 102);
    EXPECT_EQ(text(lieferStatus, 102), "Angefragt (PA)");
    EXPECT_EQ(text(lieferStatus, 100), "(keine Angabe) (PA)");
    EXPECT_EQ(text(lieferStatus, 0), "");
    // Being cancelled takes the place of a state here: CANCELLED is -1 and the code is 201,
    // whatever the delivery state of 20, which has its own column.
    EXPECT_EQ(code("INSTANCE_STATE", "VIE_ORDERED_DELIVERED_PRODUCTS", "INSTANCE_TYPE = 7"), 201);
    EXPECT_EQ(text(lieferStatus, 201), "storniert (BE)");
    EXPECT_EQ(code("INSTANCE_CATEGORY", "VIE_ORDERED_DELIVERED_PRODUCTS", "INSTANCE_TYPE = 7"), 2000);
    EXPECT_EQ(code("INSTANCE_DELIVERYSTATE", "VIE_ORDERED_DELIVERED_PRODUCTS", "INSTANCE_TYPE = 7"), 20);
    // Gross documents show gross prices, net documents net ones.
    EXPECT_EQ(code("POSITION_PRICE_REDUCED_LC * 100", "VIE_ORDERED_DELIVERED_PRODUCTS", "INSTANCE_TYPE = 7"), 1190);
    // The price request has PRICEKIND 1 and gives its net total of 10. The purchase order has
    // PRICEKIND 0, so its gross price of 11.9 was read above, times 100 to keep the cents in a
    // whole number: 1190.
    EXPECT_EQ(code("POSITION_TOTAL_REDUCED_LC", "VIE_ORDERED_DELIVERED_PRODUCTS", "INSTANCE_TYPE = 8"), 10);
    // A supplier and a product outside the master data carry the labels without number.
    EXPECT_EQ(FeldwertLesen(nullptr, "CONTACT_LABEL", "VIE_ORDERED_DELIVERED_PRODUCTS", "INSTANCE_TYPE = 7"),
              "CONTACT_LABEL  (Freier Lieferant)");
    EXPECT_EQ(FeldwertLesen(nullptr, "POSITION_PRODUCT_LABEL", "VIE_ORDERED_DELIVERED_PRODUCTS", "INSTANCE_TYPE = 7"),
              "POSITION_PRODUCT_LABEL  (Fracht)");

    EXPECT_EQ(code("INSTANCE_STATE", "VIE_BOUGHT_SOLD_PRODUCTS", "INSTANCE_TYPE = 3"), 401);
    EXPECT_EQ(text(kundenStatus, 401), "storniert (RE)");
    EXPECT_EQ(code("INSTANCE_PAYMENT_STATE", "VIE_BOUGHT_SOLD_PRODUCTS", "INSTANCE_TYPE = 3"), 20);
    // Category 2 of a credit becomes 20002, so it cannot be mistaken for category 2 of another
    // kind; the purchase order's category 0 gave 2000 above.
    EXPECT_EQ(code("INSTANCE_CATEGORY", "VIE_BOUGHT_SOLD_PRODUCTS", "INSTANCE_TYPE = 4"), 20002);
    EXPECT_EQ(text(KategorieEintraege(listen, true), 20002), "Kulanz (GU)");
    // The credit was inserted without a cancel mark and carries 0, the code with the empty text.
    EXPECT_EQ(code("INSTANCE_STATE", "VIE_BOUGHT_SOLD_PRODUCTS", "INSTANCE_TYPE = 4"), 0);
}

} // namespace

// ---- the pages

#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFR_GekaufteProdukteDerKundenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFR_GelieferteProdukteDerLieferantenDM.h"
#include "documents/model/DocumentEditorEntries.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/ServerQuery.h"
#include "ui/grids/GridColumnSetup.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// Base of the page tests: a panel that hosts the frames, a set of refused rights, and documents
// whose quantities and totals the tests count on. Changing a row in SetUp changes the expected
// titles, footers and row orders below.
class ProduktSeiten : public ProductTest
{
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        panel.setLayout(new QVBoxLayout);
        // The function looks into verweigert at the time it is asked, so a test can refuse a right
        // by adding its name before it opens the page. It captures the fixture, which is why
        // TearDown has to clear it.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
        // Two purchase orders of S1 and S2, a price request of S1 in state 2, a sale to K1.
        sql("insert into SUP_PRICE_INQUIRY_STATES (ID, LABEL_L01, DURATION) values (2, 'Angefragt', 0)");
        sql("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, CONTACTID, NAME1, PRICEKIND, LOCKED) values (1, 'BE-1', 21, 'S1', 1, 0)");
        sql("insert into MOV_PURCHASE_ORDERS (ID, PURCHASE_ORDERNO, CONTACTID, NAME1, PRICEKIND, LOCKED) values (2, 'BE-2', 22, 'S2', 1, 0)");
        sql("insert into MOV_PRICE_INQUIRIES (ID, PRICEINQUIRYNO, CONTACTID, NAME1, PRICEINQUIRY_STATE, PRICEKIND) values (1, 'PA-1', 21, 'S1', 2, 1)");
        // The supplier side adds up to four rows and a quantity of 2 + 3 + 5 + 1 = 11. Order 1 has
        // the products P and Q, order 2 has P.
        position("MOV_PURCHASE_ORDERS_POSITIONS", "PURCHASE_ORDERID", 1, 1, P, 2, 10);
        position("MOV_PURCHASE_ORDERS_POSITIONS", "PURCHASE_ORDERID", 2, 1, Q, 3, 6);
        position("MOV_PURCHASE_ORDERS_POSITIONS", "PURCHASE_ORDERID", 3, 2, P, 5, 25);
        // Position ID 1 exists in the purchase orders as well, on purpose: an ID alone does not
        // name a row. Product 0 makes it a free product.
        position("MOV_PRICE_INQUIRIES_POSITIONS", "PRICEINQUIRYID", 1, 1, 0, 1, 4);
        sql("insert into MOV_INVOICES (ID, INVOICENO, CONTACTID, NAME1, PRICEKIND, PAYMENT_STATE, LOCKED) values (1, 'RE-1', 11, 'K1', 1, 30, 0)");
        // Quantity 4 and total 32 give a unit price of 8. It is the one row of the customers'
        // page.
        position("MOV_INVOICES_POSITIONS", "INVOICEID", 1, 1, P, 4, 32);
        sitzungLaden();
    }
    void TearDown() override
    {
        // The pages are freed before the hooks and rights they use are reset. The hooks must not
        // outlive a test, because their functions refer to its local variables.
        GelieferteProdukteDerLieferantenFreigeben();
        GekaufteProdukteDerKundenFreigeben();
        outputHooks() = OutputHooks();
        ferolt::documents::documentEditorEntries() = ferolt::documents::DocumentEditorEntries();
        gridAktionsDienste().rechtErteilt = {};
        ProductTest::TearDown();
    }
    void position(const char *tabelle, const char *kopf, int id, int kopfId, int produkt, double menge, double gesamt)
    {
        // The position ID also serves as POSNO, since %3 stands twice and both places are filled
        // at once. The unit price is total divided by quantity, so the quantity must not be 0. A
        // product above 0 gets its ID as number and "Produkt <ID>" as text; 0 gives a NULL number
        // and "Fracht".
        sql(QStringLiteral("insert into %1 (ID, %2, POSNO, PRODUCTID, PRODUCTNO, PRODUCT_BRIEF_DESCRIPTION_L01, AMOUNT, "
                           "PRICENET_REDUCED_LC, TOTALNET_REDUCED_LC) values (%3, %4, '%3', %5, %6, %7, %8, %9, %10)")
                .arg(QLatin1String(tabelle), QLatin1String(kopf)).arg(id).arg(kopfId).arg(produkt)
                .arg(produkt > 0 ? QStringLiteral("'%1'").arg(produkt) : QStringLiteral("NULL"))
                .arg(produkt > 0 ? QStringLiteral("'Produkt %1'").arg(produkt) : QStringLiteral("'Fracht'"))
                .arg(menge).arg(gesamt / menge).arg(gesamt));
    }
    TFR_GelieferteProdukteDerLieferanten01 *lieferanten(TDatenArt art, int id, bool kontaktErlaubt = true,
                                                        db::FbTransaction *t = nullptr)
    {
        // The page shown before is closed first, so each call starts with a new one. Frame and
        // view pointers from an earlier call must not be used afterwards.
        GelieferteProdukteDerLieferantenSchliessen();
        GelieferteProdukteDerLieferantenAnzeigen(t, &panel, art, id, kontaktErlaubt, false);
        return GelieferteProdukteDerLieferantenFrame();
    }
    // Finds the first data row with this value, passing over group rows, which share the same row
    // numbering. The type is needed where IDs of different document kinds coincide: POSITION_ID 1
    // is found for type 7 and for type 8. Gives -1 if there is no such row.
    static int datenZeile(grid::GridView *v, const char *feld, const QVariant &wert, int typ = -1)
    {
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->rowKind(r) == grid::RowKind::Data && v->value(r, v->columnByFieldName(QLatin1String(feld))) == wert
                && (typ < 0 || v->value(r, v->columnByFieldName(QStringLiteral("INSTANCE_TYPE"))).toInt() == typ))
                return r;
        return -1;
    }
    static QStringList knoepfe(QWidget *w)
    {
        QStringList r;
        for (QPushButton *b : w->findChildren<QPushButton *>())
            r << b->text();
        return r;
    }
    // Focus and selection are set together, with the old selection dropped first, so the actions
    // see exactly one row.
    static void fokus(grid::GridView *v, int r)
    {
        v->clearSelection();
        v->setFocusedRowIndex(r);
        v->selectRow(r, false);
    }
    // Counts the lock rows of all workstations, not just those of this connection.
    int sperrZeilen() { return zahl("select count(*) from SYS_USER_LOCKINGS"); }
    // -1 stands for "no value", which keeps a select that found no row apart from a count of 0.
    int zahl(const QString &select)
    {
        const auto v = firstRowValue(&datenbank.connection(), nullptr, select);
        return v ? int(db::Field::toInt64(*v, QString())) : -1;
    }
    QWidget panel;
    QStringList verweigert;
};

TEST_F(ProduktSeiten, TheMainWindowsPageGroupsBySupplierThenProductAndSwapsByTab)
{
    // ID 0 means no single supplier, so the page shows the rows of all of them.
    TFR_GelieferteProdukteDerLieferanten01 *f = lieferanten(daLieferanten, 0);
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Gelieferte Produkte der Lieferanten (4 Einträge)"));
    // The panel is never shown, so isVisible would be false for anything in it. isVisibleTo asks
    // whether the control would show together with its frame.
    ASSERT_TRUE(f->RzPageControlDarstellungsart()->isVisibleTo(f));
    ASSERT_EQ(v->groupedColumns().size(), 2);
    EXPECT_EQ(v->groupedColumns()[0]->fieldName(), QStringLiteral("CONTACT_LABEL"));
    EXPECT_EQ(v->groupedColumns()[1]->fieldName(), QStringLiteral("POSITION_PRODUCT_LABEL"));
    EXPECT_TRUE(v->groupCaption(0).startsWith(QStringLiteral("Lieferant Nr. S1 (S1)"))) << v->groupCaption(0).toStdString();
    EXPECT_TRUE(v->footer());
    // The footer adds up the quantities of all four rows: 2 + 3 + 5 + 1.
    EXPECT_TRUE(v->footerTextForColumn(v->columnByFieldName(QStringLiteral("POSITION_AMOUNT"))).startsWith(QStringLiteral("11")));
    EXPECT_TRUE(knoepfe(f).contains(QStringLiteral("Referenz-Vorgang bearbeiten...")));
    // The name ends in _C while suppliers are the outer group and in _P while products are, so the
    // two arrangements have different settings names.
    EXPECT_TRUE(f->EinstellungsName().endsWith(QStringLiteral("_C")));
    // The price request in state 2 shows its state with the kind's code.
    const int pa = datenZeile(v, "INSTANCE_TYPE", 8);
    ASSERT_GE(pa, 0);
    EXPECT_EQ(v->displayText(pa, v->columnByFieldName(QStringLiteral("INSTANCE_STATE"))), QStringLiteral("Angefragt (PA)"));

    f->RzPageControlDarstellungsart()->setCurrentIndex(1);
    EXPECT_EQ(v->groupedColumns()[0]->fieldName(), QStringLiteral("POSITION_PRODUCT_LABEL"));
    EXPECT_TRUE(f->EinstellungsName().endsWith(QStringLiteral("_P")));
    // The object name has to follow the change of tab; otherwise it would still carry the name of
    // the other arrangement.
    EXPECT_EQ(f->objectName(), f->EinstellungsName());
    EXPECT_TRUE(v->groupCaption(0).startsWith(QStringLiteral("Produkt"))) << v->groupCaption(0).toStdString();
}

// A firm with three places for unit prices: a row's total keeps them, the sums of a group and of
// the page are totals to the cent (they read "32,000" beside the quantities).
TEST_F(ProduktSeiten, TheSumsOfAFirmWithThreePlacesForUnitPricesAreTotalsToTheCent)
{
    sql("update or insert into SYS_SETTINGS_GLOBAL (ID, SETTING_VALUE) values (508, '3') matching (ID)");
    // The number of places is a setting of the session, so the session is loaded again before the
    // page is opened.
    sitzungLaden();
    GekaufteProdukteDerKundenSchliessen();
    GekaufteProdukteDerKundenAnzeigen(nullptr, &panel, daKunden, 0, true, false);
    TFR_GekaufteProdukteDerKunden01 *f = GekaufteProdukteDerKundenFrame();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    grid::GridColumn *gesamt = v->columnByFieldName(QStringLiteral("POSITION_TOTAL_REDUCED_LC"));
    const int r = datenZeile(v, "INSTANCE_TYPE", 3);
    ASSERT_GE(r, 0);
    // The fixture's euro writes its sign "E" before the amount.
    EXPECT_EQ(v->displayText(r, gesamt), QStringLiteral("E 32,000")) << "the row keeps the unit prices' places";
    EXPECT_EQ(v->footerTextForColumn(gesamt), QStringLiteral("E 32,00"));
    ASSERT_GT(v->rowCount(), 0);
    ASSERT_EQ(v->rowKind(0), grid::RowKind::Group);
    EXPECT_TRUE(v->groupCaption(0).contains(QStringLiteral("E 32,00"))) << v->groupCaption(0).toStdString();
    // Needed beside the check above, because "E 32,000" contains "E 32,00" and would pass it.
    EXPECT_FALSE(v->groupCaption(0).contains(QStringLiteral("32,000"))) << v->groupCaption(0).toStdString();
}

// The purchase order's position 1 and the price request's position 1 share their ID: a sort by a
// column of equal values ends with the view's row key, which tells every row apart, so each
// reading of the page gives its rows in one order.
TEST_F(ProduktSeiten, RowsOfEqualValuesComeInTheOrderOfTheViewsRowKey)
{
    TFR_GelieferteProdukteDerLieferanten01 *f = lieferanten(daLieferanten, 0);
    ASSERT_NE(f, nullptr);
    grid::DatasetModel *m = f->data().model();
    // Works on a copy, so the sort order set here does not touch the query of the page.
    grid::ServerQuery q = m->serverQuery();
    EXPECT_EQ(q.sortKeyField, QStringLiteral("ROW_KEY"));
    q.orderingItems = {QStringLiteral("SORTINGFIELD=POSITION_ID asc")};
    q.orderingItemNo = 1;
    // The local name hides the fixture's sql() for the rest of this test.
    const QString sql = q.compose(m->baseSql());
    EXPECT_TRUE(sql.contains(QStringLiteral("VIE_ORDERED_DELIVERED_PRODUCTS.ROW_KEY asc"))) << sql.toStdString();
    db::FbTransaction t(&datenbank.connection());
    t.start();
    db::FbQuery rows(&datenbank.connection(), &t);
    rows.sql() << sql;
    rows.open();
    QStringList gelesen;
    QSet<qint64> schluessel;
    for (; !rows.eof(); rows.next()) {
        // ID and type together name the row, which makes the tie visible: "1/7" is the purchase
        // order's position, "1/8" the price request's.
        gelesen << rows.field(QStringLiteral("POSITION_ID")).asString() + QLatin1Char('/') + rows.field(QStringLiteral("INSTANCE_TYPE")).asString();
        schluessel << rows.field(QStringLiteral("ROW_KEY")).asInt64();
    }
    rows.close();
    t.rollback();
    EXPECT_EQ(gelesen, (QStringList{"1/7", "1/8", "2/7", "3/7"}));
    // A set drops duplicates, so four entries for four rows prove that no two rows share a key.
    EXPECT_EQ(schluessel.size(), 4);
}

// Both pages show a row's delivery or payment state as its sign, and their legends name each sign.
TEST_F(ProduktSeiten, StatesShowAsSignsThatTheLegendNames)
{
    // Comes before the page is opened, so the page reads the partly delivered state. The invoice
    // of the other case already has payment state 30 from SetUp.
    sql("update MOV_PURCHASE_ORDERS set PURCHASE_ORDER_DELIVERYSTATE = 20 where ID = 1");
    struct Fall
    {
        bool kunden;
        const char *nummer, *spalte;
        QString zeichen;
        QStringList legende;
    };
    // The signs are taken from the same functions the pages offer, so a new sign needs no change
    // here, while a changed wording of the legend does.
    const Fall faelle[] = {
        {false, "BE-1", "INSTANCE_DELIVERYSTATE", ZustandsZeichenTeilweise(),
         {QStringLiteral("Lieferstatus:"), ZustandsZeichenOffen() + QStringLiteral(" offen"),
          ZustandsZeichenTeilweise() + QStringLiteral(" teilweise geliefert"), ZustandsZeichenVollstaendig() + QStringLiteral(" vollständig geliefert")}},
        {true, "RE-1", "INSTANCE_PAYMENT_STATE", ZustandsZeichenVollstaendig(),
         {QStringLiteral("Zahlungsstatus:"), ZustandsZeichenOffen() + QStringLiteral(" offen"),
          ZustandsZeichenTeilweise() + QStringLiteral(" teilweise bezahlt"), ZustandsZeichenVollstaendig() + QStringLiteral(" vollständig bezahlt")}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.nummer);
        QWidget *legende = nullptr;
        grid::GridView *v = nullptr;
        if (fall.kunden) {
            GekaufteProdukteDerKundenAnzeigen(nullptr, &panel, daKunden, 0, true, false);
            TFR_GekaufteProdukteDerKunden01 *f = GekaufteProdukteDerKundenFrame();
            ASSERT_NE(f, nullptr);
            legende = f->Legende();
            v = f->view();
        } else {
            TFR_GelieferteProdukteDerLieferanten01 *f = lieferanten(daLieferanten, 0);
            ASSERT_NE(f, nullptr);
            legende = f->Legende();
            v = f->view();
        }
        ASSERT_NE(legende, nullptr);
        QStringList texte;
        for (QLabel *l : legende->findChildren<QLabel *>())
            texte << l->text();
        // Compares the whole list, so a missing, additional or misplaced label fails too.
        EXPECT_EQ(texte, fall.legende);
        // Order BE-1 has two positions and the first one found is enough, since the delivery state
        // belongs to the order.
        const int r = datenZeile(v, "INSTANCE_NO", QString::fromLatin1(fall.nummer));
        ASSERT_GE(r, 0);
        grid::GridColumn *c = v->columnByFieldName(QLatin1String(fall.spalte));
        EXPECT_EQ(v->displayText(r, c), fall.zeichen);
        // The state column has no header text, so the legend has to explain the signs.
        EXPECT_TRUE(c->caption().isEmpty());
    }
}

TEST_F(ProduktSeiten, ASuppliersEditorShowsItsRowsAlone)
{
    TVorschauVorgangsListe vorschau;
    // Takes the place of the real preview and copies the list it is handed, for the checks after
    // the double click. It is set before the page is opened, since the preview action stays
    // disabled without a hook.
    outputHooks().VorgangsVorschauAnzeigen = [&](TVorgangsArt, std::int32_t, bool, TVorschauVorgangsListe &l) {
        vorschau = l;
        return 1;
    };
    // Contact 21 is S1: two positions of order BE-1 and the price request make the three entries
    // of the title. The contact may not be edited from here, as its editor is the host.
    TFR_GelieferteProdukteDerLieferanten01 *f = lieferanten(daLieferanten, 21, false);
    grid::GridView *v = f->view();
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Gelieferte Produkte des Lieferanten (3 Einträge)"));
    EXPECT_FALSE(f->RzPageControlDarstellungsart()->isVisibleTo(f));
    EXPECT_FALSE(knoepfe(f).contains(QStringLiteral("Referenz-Vorgang bearbeiten...")));
    EXPECT_FALSE(knoepfe(f).contains(QStringLiteral("Produkt bearbeiten...")));
    EXPECT_FALSE(v->footer());
    for (const char *spalte : {"CONTACT_CONTACTNO", "INSTANCE_CONTACT_NAME1", "CONTACT_CATEGORY"}) {
        EXPECT_FALSE(v->columnByFieldName(QLatin1String(spalte))->visible()) << spalte;
        // Hiding is not enough: the column chooser must not offer the supplier's columns either.
        EXPECT_FALSE(v->columnByFieldName(QLatin1String(spalte))->visibleForCustomization()) << spalte;
    }
    // One supplier group.
    EXPECT_EQ(v->rowKind(0), grid::RowKind::Group);
    int gruppen = 0;
    // Each comparison adds 0 or 1. Level 0 is the supplier; the product groups inside it lie
    // deeper and are not counted.
    for (int r = 0; r < v->rowCount(); ++r)
        gruppen += v->rowKind(r) == grid::RowKind::Group && v->rowLevel(r) == 0;
    EXPECT_EQ(gruppen, 1);
    EXPECT_FALSE(f->ActionKontaktBearbeiten->isEnabled());
    // A double click previews instead of editing.
    const int be = datenZeile(v, "INSTANCE_NO", QStringLiteral("BE-1"));
    fokus(v, be);
    // The grid's signal is sent directly in place of two mouse clicks, so the row must be focused
    // beforehand.
    emit f->grid()->rowDoubleClicked(be);
    ASSERT_EQ(vorschau.size(), 1);
    EXPECT_EQ(vorschau[0].Bezeichnung, QStringLiteral("BE"));
    // No lock is left either, as would be expected if the order had been opened for editing.
    EXPECT_EQ(sperrZeilen(), 0);

    // From a product's editor: the product columns hidden, the product not to be edited.
    f = lieferanten(daProdukte, P, true);
    // The view has to be fetched again, because the helper closed the page it belonged to.
    v = f->view();
    // P stands in BE-1 and BE-2. The position with Q and the free product of the price request
    // drop out, which leaves two.
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Von Lieferanten geliefertes Produkt (2 Einträge)"));
    EXPECT_FALSE(v->columnByFieldName(QStringLiteral("POSITION_PRODUCTNO"))->visibleForCustomization());
    fokus(v, datenZeile(v, "INSTANCE_NO", QStringLiteral("BE-2")));
    EXPECT_FALSE(f->ActionProduktBearbeiten->isEnabled());
    EXPECT_TRUE(f->ActionKontaktBearbeiten->isEnabled());
}

TEST_F(ProduktSeiten, RowActionsFollowSelectionRightsAndFreeContacts)
{
    // An entry for type 7 is registered and none for type 8, which decides below whether the edit
    // action is enabled. The function itself is not called in this test; its presence is what
    // counts.
    ferolt::documents::documentEditorEntries().Bearbeiten[7] = [](db::FbTransaction *, const ferolt::documents::TEditorVorgangsListe &,
                                                                  bool, const ferolt::documents::TErstellteVorgangsListe &) { return -2; };
    outputHooks().AusgewaehlteVorgaengeAusgeben = [](db::FbTransaction *, TVorschauVorgangsListe &, TExportAusgabeArt, int,
                                                     const TVorgangsdruckSperrEvent &) { return 255; };
    TFR_GelieferteProdukteDerLieferanten01 *f = lieferanten(daLieferanten, 0);
    grid::GridView *v = f->view();
    // The type keeps POSITION_ID 1 of the purchase order apart from that of the price request.
    const int be1 = datenZeile(v, "POSITION_ID", 1, 7), be2 = datenZeile(v, "POSITION_ID", 3, 7);
    fokus(v, be1);
    EXPECT_EQ(f->ActionReferenzVorgangBearbeiten->text(), QStringLiteral("Bestellung bearbeiten..."));
    EXPECT_EQ(f->ActionReferenzVorgangDrucken->text(), QStringLiteral("Bestellung drucken..."));
    for (QAction *a : {f->ActionReferenzVorgangBearbeiten, f->ActionReferenzVorgangDrucken, f->ActionKontaktBearbeiten,
                       f->ActionProduktBearbeiten, f->ActionEmailSenden})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    // Without a preview hook the preview stays off.
    EXPECT_FALSE(f->ActionReferenzVorgangInVorschauAnzeigen->isEnabled());
    // true adds the row to the selection instead of replacing it. With two rows selected, the
    // actions that need a single document, contact or product go off.
    v->selectRow(be2, true);
    for (QAction *a : {f->ActionReferenzVorgangBearbeiten, f->ActionReferenzVorgangDrucken, f->ActionKontaktBearbeiten,
                       f->ActionProduktBearbeiten, f->ActionEmailSenden})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    EXPECT_TRUE(f->furtherFunctionsAction()->isEnabled());

    // A price request has no editor entry: its edit action waits for it. Its product is free.
    const int pa = datenZeile(v, "INSTANCE_TYPE", 8);
    fokus(v, pa);
    EXPECT_EQ(f->ActionReferenzVorgangBearbeiten->text(), QStringLiteral("Preisanfrage bearbeiten..."));
    EXPECT_FALSE(f->ActionReferenzVorgangBearbeiten->isEnabled());
    // Emptied before the trigger, so the count below covers this action's messages alone.
    dialoge->clear();
    // The action stays available for a free product and explains itself by a message instead of
    // opening an editor.
    f->ActionProduktBearbeiten->trigger();
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Bei diesem Produkt handelt es sich um ein freies Produkt, das nicht in den "
                                                   "Stammdaten gespeichert ist.\n\r\n\rAus diesem Grund ist die Bearbeitung dieses "
                                                   "Produkts nicht möglich."));
    sql("update MOV_PURCHASE_ORDERS set CONTACTID = 0 where ID = 2");
    // The row was changed behind the page's back, so the page has to read it again. Row numbers
    // may shift in doing so, which is why the row is looked up anew.
    f->FrameAktualisieren(2, 0);
    fokus(v, datenZeile(v, "POSITION_ID", 3, 7));
    dialoge->clear();
    f->ActionKontaktBearbeiten->trigger();
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Bei diesem Lieferanten handelt es sich um einen freien Lieferanten")));
}

TEST_F(ProduktSeiten, WithoutTheListRightOnlyTheNoRightsSheetShows)
{
    // Refused before the page is opened, since the right decides what the frame shows.
    verweigert << QStringLiteral("xGekaufteProdukteDerKunden_ListeAnzeigen");
    GekaufteProdukteDerKundenAnzeigen(nullptr, &panel, daKunden, 0, true, false);
    TFR_GekaufteProdukteDerKunden01 *f = GekaufteProdukteDerKundenFrame();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->OhneRecht());
    EXPECT_EQ(f->RechteHinweis()->text(), QStringLiteral("Sie verfügen nicht über die nötigen Rechte,\n\num diese Aktion auszuführen."));
    // The grid must be hidden within the frame, not just covered by the notice, and the actions
    // must be off, because they could otherwise still be triggered without it.
    EXPECT_FALSE(f->grid()->isVisibleTo(f));
    for (QAction *a : f->actions())
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
}

// Covers the path of a print run: lock the document, print it, mark it as printed, release the
// lock. The page is handed the transaction of a host editor and must neither commit nor end it.
TEST_F(ProduktSeiten, PrintingMarksInThePagesTransactionAndSkipsAHeldDocument)
{
    // The host editor's transaction holds an unsaved edit of another document.
    db::TransactionOptions o;
    o.isolation = db::Isolation::Snapshot;
    db::FbTransaction host(&dm->IB_ConnectionMain, o);
    host.start();
    {
        // The block ends the query but leaves the transaction open, so the edit of order 2 stays
        // uncommitted during the whole test.
        db::FbQuery q(&dm->IB_ConnectionMain, &host);
        q.sql() << QStringLiteral("update MOV_PURCHASE_ORDERS set NOTES = 'ungespeichert' where ID = 2");
        q.execute();
    }
    TVorschauVorgangsListe gedruckt;
    int laeufe = 0;
    // Stands in for the output: it counts the runs, keeps the list and reports each document as
    // printed with the layout 4 and the template 9. That report is what makes the page write its
    // mark.
    outputHooks().AusgewaehlteVorgaengeAusgeben = [&](db::FbTransaction *, TVorschauVorgangsListe &l, TExportAusgabeArt art, int proforma,
                                                      const TVorgangsdruckSperrEvent &nachAusgabe) {
        ++laeufe;
        EXPECT_EQ(art, eaaDirektdruck);
        EXPECT_EQ(proforma, 2);
        gedruckt = l;
        for (const TVorschauVorgaenge &v : l)
            nachAusgabe(v.Art, v.ID, 4, 9, true, false);
        return 0;
    };
    TFR_GelieferteProdukteDerLieferanten01 *f = lieferanten(daLieferanten, 21, false, &host);
    grid::GridView *v = f->view();

    // Purchase order 1 is open on another workstation: nothing printed, the single hint.
    std::unique_ptr<db::FbConnection> andere = datenbank.attachAnother();
    {
        // This lock is made over a second connection, so to the page it belongs to somebody else.
        // The result 0 means the record was free and is now held.
        TBenutzerDatensatzSperrung sperre(andere.get());
        ASSERT_EQ(sperre.IstDatensatzInBearbeitung(nullptr, 1, QStringLiteral("MOV_PURCHASE_ORDERS"), false, false), 0);
        fokus(v, datenZeile(v, "POSITION_ID", 1, 7));
        dialoge->clear();
        f->ActionReferenzVorgangDrucken->trigger();
        // The hook must not be reached at all: with the one selected document held, there is
        // nothing left to print.
        EXPECT_EQ(laeufe, 0);
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_EQ(dialoge->last().text, QStringLiteral("Ein Vorgang konnte nicht gedruckt werden, da er im Moment von einem anderen "
                                                       "Benutzer bearbeitet wird und dadurch gesperrt ist."));
        // Only the other workstation's lock stands.
        EXPECT_EQ(sperrZeilen(), 1);
        // Released before the next print, which would otherwise be refused again.
        sperre.LoescheSperrDatensatz(1, QStringLiteral("MOV_PURCHASE_ORDERS"));
    }
    EXPECT_EQ(sperrZeilen(), 0);

    // Now free: printed, marked and committed in the page's own transaction.
    fokus(v, datenZeile(v, "POSITION_ID", 1, 7));
    f->ActionReferenzVorgangDrucken->trigger();
    EXPECT_EQ(laeufe, 1);
    ASSERT_EQ(gedruckt.size(), 1);
    EXPECT_EQ(gedruckt[0].ID, 1);
    EXPECT_EQ(gedruckt[0].Nummer, QStringLiteral("BE-1"));
    // Layout 4 and template 9 give 4 * 100 + 9 = 409, so one number checks both fields. If the
    // order were not marked as LOCKED, the select would find no row and give -1. The value is read
    // outside the host's transaction, so it must have been committed.
    EXPECT_EQ(zahl("select LASTPRINTLAYOUTID * 100 + LASTPRINTTEMPLATEID from MOV_PURCHASE_ORDERS where ID = 1 and LOCKED = -1"), 409);
    // Every lock of the run is released; the host's edit is still only the host's.
    EXPECT_EQ(sperrZeilen(), 0);
    // If printing had committed the host's transaction, it would no longer be active and the count
    // below would be 1 instead of 0.
    EXPECT_TRUE(host.isActive());
    EXPECT_EQ(zahl("select count(*) from MOV_PURCHASE_ORDERS where NOTES = 'ungespeichert'"), 0);
    // The page was given the host's transaction, so it is closed before that transaction ends.
    GelieferteProdukteDerLieferantenSchliessen();
    host.rollback();
}

} // namespace
