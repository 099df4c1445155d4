/*
 * Runs the document lists of seven kinds (offers, orders, credit notes, delivery notes, invoices,
 * purchase orders, price inquiries) against a test database and checks what a user sees and what
 * ends up in the tables. A table of kinds supplies names, columns and entry functions, and
 * GoogleTest runs the shared tests once per row. SetUp inserts three documents, zeigen() opens the
 * list in a panel, waehlen() picks rows, and an action is triggered whose effect is read back from
 * the grid, the recorded dialogs or the database. Printing, the editors and the conversion dialog
 * are replaced by hooks, which are process-wide and have to be put back after use. Derived suites
 * for credit notes, for offers and orders, and for invoices reuse the fixture with only their own
 * rows.
 */
#include "EditorsFixture.h"

#include "ConversionOptionsAnswer.h"
#include "ZellenEingabe.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "02_Bewegungsdaten/01_Angebote/uFR_Angebote01.h"
#include "02_Bewegungsdaten/02_Auftraege/uFR_Auftraege01.h"
#include "02_Bewegungsdaten/05_Gutschriften/uFR_Gutschriften01.h"
#include "02_Bewegungsdaten/03_Lieferscheine/uFR_Lieferscheine01.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_Rechnungen01.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFR_Bestellungen01.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFR_Preisanfragen01.h"
#include "documents/model/DocumentEditorEntries.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridWidgets.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_Tabellenfilter.h"

#include <QAction>
#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

using namespace ferolt::documenteditors;

namespace {

// One row describes one document kind for the parameterised tests. The strings are pasted into SQL
// and used to look up grid columns, so they have to match the database names exactly.
struct ListenArt
{
    const char *name;
    // Serves as the key for VorgangsArtTraits() and as the index into the Neu and Bearbeiten
    // entries. It is not the position in listenArten: credit notes have 4 here but stand at index
    // 2.
    int art;
    // prozess names a column of the kind's process information table that stands for another kind.
    // For offers it is PROCESS_STATE_ORDERS, while the state of the offer itself is in
    // PROCESS_STATE_OFFERS.
    const char *tabelle, *nummer, *datum, *prefix, *prozess;
    // The int is the status filter handed on by zeigen(); the transaction may be null, which is
    // how the tests call it.
    QWidget *(*anzeigen)(db::FbTransaction *, QWidget *, int);
    void (*freigeben)();
    DocumentListFrame *(*frame)();
};

// These wrappers give each getter the exact return type that the frame pointer in ListenArt needs.
// C++ converts a pointer to a derived frame on return, but it does not convert a pointer to a
// function that returns one.
DocumentListFrame *angebote() { return ferolt::offers::AngeboteFrame(); }
DocumentListFrame *auftraege() { return ferolt::orders::AuftraegeFrame(); }
DocumentListFrame *gutschriften() { return ferolt::creditnotes::GutschriftenFrame(); }
DocumentListFrame *lieferscheine() { return ferolt::deliverynotes::LieferscheineFrame(); }
DocumentListFrame *rechnungen() { return ferolt::invoices::RechnungenFrame(); }
DocumentListFrame *bestellungen() { return ferolt::purchaseorders::BestellungenFrame(); }
DocumentListFrame *preisanfragen() { return ferolt::pricerequests::PreisanfragenFrame(); }

// The order matters: the suites further down pick rows by index, 2 for credit notes, 0 and 1 for
// offers and orders, 4 for invoices. A row inserted in the middle would silently run those suites
// with the wrong kind, so new kinds belong at the end.
const ListenArt listenArten[] = {
    {"Angebote", 0, "MOV_OFFERS", "OFFERNO", "OFFER_DATE", "AN", "PROCESS_STATE_ORDERS", ferolt::offers::AngeboteListeAnzeigen,
     ferolt::offers::AngeboteListeFreigeben, angebote},
    {"Auftraege", 1, "MOV_ORDERS", "ORDERNO", "ORDER_DATE", "AU", "PROCESS_STATE_OFFERS", ferolt::orders::AuftraegeListeAnzeigen,
     ferolt::orders::AuftraegeListeFreigeben, auftraege},
    {"Gutschriften", 4, "MOV_CREDITS", "CREDITNO", "CREDIT_DATE", "GU", "PROCESS_STATE_INVOICES",
     ferolt::creditnotes::GutschriftenListeAnzeigen, ferolt::creditnotes::GutschriftenListeFreigeben, gutschriften},
    {"Lieferscheine", 2, "MOV_DELIVERIES", "DELIVERYNO", "DELIVERY_DATE", "LS", "PROCESS_STATE_INVOICES",
     ferolt::deliverynotes::LieferscheineListeAnzeigen, ferolt::deliverynotes::LieferscheineListeFreigeben, lieferscheine},
    {"Rechnungen", 3, "MOV_INVOICES", "INVOICENO", "INVOICE_DATE", "RE", "PROCESS_STATE_CREDITS",
     ferolt::invoices::RechnungenListeAnzeigen, ferolt::invoices::RechnungenListeFreigeben, rechnungen},
    {"Bestellungen", 7, "MOV_PURCHASE_ORDERS", "PURCHASE_ORDERNO", "PURCHASE_ORDER_DATE", "BE", "PROCESS_STATE_INVOICES",
     ferolt::purchaseorders::BestellungenListeAnzeigen, ferolt::purchaseorders::BestellungenListeFreigeben, bestellungen},
    {"Preisanfragen", 8, "MOV_PRICE_INQUIRIES", "PRICEINQUIRYNO", "PRICEINQUIRY_DATE", "PA", "PROCESS_STATE_PURCHASEORDERS",
     ferolt::pricerequests::PreisanfragenListeAnzeigen, ferolt::pricerequests::PreisanfragenListeFreigeben, preisanfragen},
};

// Shared fixture: three documents of the current kind, where 1 and 3 are unlocked and belong to
// contact 11, and 2 is locked as output and belongs to contact 12. Many expectations rest on
// exactly this set, such as the count of three in the title or document 2 being the one left out
// by the output filter.
class DocumentList : public EditorsTest, public ::testing::WithParamInterface<ListenArt>
{
protected:
    // The base fixture goes first, because the inserts below already need its database connection.
    // Everything is in place before a test calls zeigen(), so the list finds the documents when it
    // is opened.
    void SetUp() override
    {
        EditorsTest::SetUp();
        // Gives document 2 a contact of its own with a distinct number and name. Tests rely on
        // both: "K-2" has to show up in its row, and "Alpen" typed into the name filter has to
        // match this document alone.
        sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, IS_ACTIVE) values (12, 1, 2, 'K-2', 'Alpenblick Hotel GmbH', -1)");
        vorgang(1, 11, "Kunde", 0, 100);
        vorgang(2, 12, "Alpenblick Hotel GmbH", -1, 200);
        vorgang(3, 11, "Kunde", 0, 50);
        TTabellenfilter *f = glTabellenfilter();
        // The filter object is shared, so its period is set to unrestricted for this kind's
        // overview. Otherwise a period left there by something else could hide documents and upset
        // the counts.
        f->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(traits().UebersichtsArt);
        f->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzDatumsOption = tfzdoUneingeschraenkt;
        // A copy of the hooks is kept because tests overwrite single members with lambdas that
        // capture their local variables by reference. Those lambdas must not outlive the test.
        ausgaben = outputHooks();
    }
    // Runs in reverse order of dependency: the list is released while the hooks and the database
    // are still there, and the base fixture is torn down last.
    void TearDown() override
    {
        GetParam().freigeben();
        outputHooks() = ausgaben;
        // The entry may hold a lambda that captured this fixture, so it is emptied before the
        // fixture goes away. Only Neu is reset here; a test that replaces Bearbeiten has to
        // restore it itself.
        ferolt::documents::documentEditorEntries().Neu[size_t(GetParam().art)] = {};
        // The lock object was built on a raw pointer to the second connection, so it has to be
        // destroyed before that connection.
        fremd.reset();
        fremdeVerbindung.reset();
        EditorsTest::TearDown();
    }
    const ferolt::documents::DocumentKindTraits &traits() const { return *ferolt::documents::VorgangsArtTraits(GetParam().art); }
    // Inserts one document dated today. The number is built from prefix and id, so id 2 becomes
    // "AN-10002" for an offer, the same text nr(2) returns. brutto fills both the gross total and
    // the first VAT amount. The name goes into the statement unescaped and must not contain a
    // single quote.
    void vorgang(int id, int kontakt, const char *name, int locked, double brutto)
    {
        const ListenArt &a = GetParam();
        sql(QStringLiteral("insert into %1 (ID, %2, %3, CONTACTID, NAME1, LOCKED, TOTALGROSS_REDUCED_LC, VAT1_AMOUNT_NET_LC) "
                           "values (%4, '%5-1000%4', current_date, %6, '%7', %8, %9, %9)")
                .arg(QLatin1String(a.tabelle), QLatin1String(a.nummer), QLatin1String(a.datum))
                .arg(id)
                .arg(QLatin1String(a.prefix))
                .arg(kontakt)
                .arg(QString::fromUtf8(name))
                .arg(locked)
                .arg(brutto));
    }
    // Opens the list in the panel without a transaction and returns its frame. The EXPECT only
    // records a missing frame and does not stop the test, which is why callers assert on the
    // result before they use it.
    DocumentListFrame *zeigen(int status = -1)
    {
        GetParam().anzeigen(nullptr, &panel, status);
        DocumentListFrame *f = GetParam().frame();
        EXPECT_NE(f, nullptr);
        return f;
    }
    // Returns the numbers of the rows left after filtering. They are sorted, so expectations can
    // be written in the order 1, 2, 3 whatever order the list shows.
    QStringList nummern(DocumentListFrame *f) const
    {
        QStringList n;
        grid::GridView *v = f->view();
        for (int r = 0; r < v->rowCount(); ++r)
            n << v->value(r, v->columnByFieldName(QLatin1String(GetParam().nummer))).toString();
        n.sort();
        return n;
    }
    // Looks up the row by ID on every call, because row indices shift when the list is filtered,
    // grouped or reloaded. Returns -1 if the document is not shown.
    int zeile(DocumentListFrame *f, int id) const
    {
        grid::GridView *v = f->view();
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() == id)
                return r;
        return -1;
    }
    // Focuses the first document and selects exactly the given ones. ids must not be empty, since
    // its first element is read unconditionally. A failed ASSERT in here leaves only this helper
    // and not the calling test.
    void waehlen(DocumentListFrame *f, std::initializer_list<int> ids)
    {
        grid::GridView *v = f->view();
        v->setFocusedRowIndex(zeile(f, *ids.begin()));
        // Cleared after the focus was moved, so that a selection brought along by the focus change
        // or by an earlier step does not count. Only the rows selected in the loop remain.
        v->clearSelection();
        for (int id : ids) {
            const int r = zeile(f, id);
            ASSERT_GE(r, 0);
            v->selectRow(r, true);
        }
        // Confirms that the frame, whose selection the actions work on, sees the same number of
        // documents as the grid was given.
        ASSERT_EQ(f->selectedIds().size(), int(ids.size()));
    }
    // Another workstation holds the document in an uncommitted change.
    void anderswoBearbeitet(int id)
    {
        // The second connection is attached on first use only and then kept until TearDown. The
        // hold therefore lasts for the rest of the test, and documents held later share the same
        // foreign session.
        if (!fremdeVerbindung) {
            fremdeVerbindung = datenbank.attachAnother();
            fremd = std::make_unique<TBenutzerDatensatzSperrung>(fremdeVerbindung.get());
        }
        // A result of 0 means the foreign session got the document. The check keeps a test from
        // passing or failing for the wrong reason when the hold was never taken.
        ASSERT_EQ(fremd->IstDatensatzInBearbeitung(nullptr, id, QLatin1String(GetParam().tabelle), false, false), 0);
    }
    QString nr(int i) const { return QStringLiteral("%1-1000%2").arg(QLatin1String(GetParam().prefix)).arg(i); }
    // Looks for a part of the text in all recorded dialogs and not just in the last one. Tests
    // with several steps therefore clear the record before the step whose message they want to
    // see.
    bool gemeldet(const QString &text) const
    {
        for (const ferolt::ui::DialogRequest &r : dialoge->requests())
            if (r.text.contains(text))
                return true;
        return false;
    }

    QWidget panel;
    OutputHooks ausgaben;
    // Declared before fremd, so even without TearDown the members are destroyed in the right
    // order: the lock object first, then the connection it points to.
    std::unique_ptr<db::FbConnection> fremdeVerbindung;
    std::unique_ptr<TBenutzerDatensatzSperrung> fremd;
};

TEST_P(DocumentList, ListsTheDocumentsWithTheirContactsStatesAndRateCaptions)
{
    // Only document 1 gets process information, here with state 2. Documents 2 and 3 have no row
    // in that table, which is what the check for the state of an unprocessed document further down
    // needs.
    sql(QStringLiteral("insert into %1 (INSTANCE_ID, %2) values (1, 2)").arg(traits().VorgangsProzessInfoTabelle, QLatin1String(GetParam().prozess)));
    DocumentListFrame *f = zeigen();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(nummern(f), (QStringList{nr(1), nr(2), nr(3)}));
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("%1 (3 Einträge)").arg(traits().BezeichnungMehrzahl));
    grid::GridView *v = f->view();
    // The contact number is not stored by vorgang(), which writes just CONTACTID. Finding "K-2"
    // here shows that the list fetched it from the contact.
    EXPECT_EQ(v->value(zeile(f, 2), v->columnByFieldName(QStringLiteral("CONTACTNO"))).toString(), QStringLiteral("K-2"));
    // Purchasing kinds deal with suppliers, the others with customers, so the same field carries a
    // different caption.
    EXPECT_EQ(v->columnByFieldName(QStringLiteral("CONTACTNO"))->caption(),
              traits().Einkauf ? QStringLiteral("Lieferanten-Nr.") : QStringLiteral("Kunden-Nr."));
    grid::GridColumn *status = v->columnByFieldName(QLatin1String(GetParam().prozess));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(v->value(zeile(f, 1), status).toInt(), 2);
    // A document without process information counts as open.
    EXPECT_EQ(v->value(zeile(f, 3), status).toInt(), 3);
    EXPECT_EQ(v->columnByFieldName(QStringLiteral("VAT1_AMOUNT_NET_LC"))->caption(), QStringLiteral("MwSt. 19%"));
    EXPECT_EQ(v->columnByFieldName(QStringLiteral("VAT1_AMOUNT_NET_FC"))->caption(), QStringLiteral("MwSt. 19% (FW)"));
    EXPECT_EQ(v->columnByFieldName(QStringLiteral("VAT2_AMOUNT_NET_LC"))->caption(), QStringLiteral("MwSt. 7%"));
    // Rates without a caption of their own are neither shown nor offered in the column chooser, so
    // both flags have to be off.
    for (const char *feld : {"VAT3_AMOUNT_NET_LC", "VAT3_AMOUNT_NET_FC", "VAT4_AMOUNT_NET_LC"}) {
        EXPECT_FALSE(v->columnByFieldName(QLatin1String(feld))->visible()) << feld;
        EXPECT_FALSE(v->columnByFieldName(QLatin1String(feld))->visibleForCustomization()) << feld;
    }
    EXPECT_TRUE(f->ActionNeu->isEnabled());
    EXPECT_TRUE(f->ActionBearbeiten->isEnabled());
    // Only purchase orders carry a delivery state; its cell editor maps the value to one of three
    // images.
    if (GetParam().art == 7) {
        grid::GridColumn *liefer = v->columnByFieldName(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE"));
        ASSERT_NE(liefer, nullptr);
        EXPECT_EQ(liefer->caption(), QStringLiteral("Lieferstatus"));
        EXPECT_EQ(liefer->editor().imageItems.size(), 3);
    }
}

TEST_P(DocumentList, AFreeTextLineWithAQuantityOfNoughtLeavesAnUnconvertedDocumentOpen)
{
    // A product line, a text line and a page break whose quantity reads 0 (as imported or sample
    // documents carry it): nothing of the document was passed on.
    const ferolt::documents::DocumentKindTraits &a = traits();
    // Each line starts its own chain, as a line entered in the editor does.
    for (const auto &[pos, typ, menge] : {std::tuple{1, 0, "2"}, std::tuple{2, 2, "0"}, std::tuple{3, 5, "0"}}) {
        sql(QStringLiteral("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) "
                           "values (%1, %1, 1, %2)")
                .arg(900 + pos)
                .arg(GetParam().art));
        // The filling order is again that of the numbers: %3 is both the line's ID and its POSID,
        // and %5 sets AMOUNT and INPUTAMOUNT to the same quantity.
        sql(QStringLiteral("insert into %1 (ID, %2, POSID, POSTYPE, AMOUNT, INPUTAMOUNT, INSTANCECHAIN_ID) values (%3, 1, %3, %4, %5, %5, %6)")
                .arg(a.VorgangsPositionsTabelle, a.VorgangsIDFeldname)
                .arg(900 + pos)
                .arg(typ)
                .arg(QLatin1String(menge))
                .arg(900 + pos));
    }
    DocumentListFrame *f = zeigen();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    grid::GridColumn *status = v->columnByFieldName(QLatin1String(GetParam().prozess));
    ASSERT_NE(status, nullptr);
    // Lines with quantity 0 have nothing left to pass on. If they counted as done, the document
    // would look partly converted although the product line with quantity 2 is untouched.
    EXPECT_EQ(v->value(zeile(f, 1), status).toInt(), 3) << "offen, not teilweise";
    // In its own kind every line is there in full.
    static const QHash<int, QString> eigene{{0, QStringLiteral("PROCESS_STATE_OFFERS")},     {1, QStringLiteral("PROCESS_STATE_ORDERS")},
                                            {2, QStringLiteral("PROCESS_STATE_DELIVERIES")}, {3, QStringLiteral("PROCESS_STATE_INVOICES")},
                                            {4, QStringLiteral("PROCESS_STATE_CREDITS")},   {7, QStringLiteral("PROCESS_STATE_PURCHASEORDERS")},
                                            {8, QStringLiteral("PROCESS_STATE_PRICEINQUIRIES")}};
    EXPECT_EQ(wert(QStringLiteral("select %1 from %2 where INSTANCE_ID = 1").arg(eigene.value(GetParam().art), a.VorgangsProzessInfoTabelle))
                  .toInt(),
              2);
}

TEST_P(DocumentList, ShowsItsColumnsInTheKindsOrderAndCaptions)
{
    // Expectations for one kind. An empty field switches its check off instead of expecting
    // nothing to be there: with vorn empty, mid(0, 0) yields an empty list and the comparison
    // holds for whatever columns are shown.
    struct Erwartet
    {
        int art;
        QStringList vorn;
        const char *debitor; // empty: not offered
        QStringList nieAngeboten;
        QStringList legende; // the headings of the legend's groups
    };
    // Delivery notes do not use this list, because there "Ort" comes before "PLZ".
    const QStringList verkauf{"Nr.", "Datum", "Kunden-Nr.", "Name", "PLZ", "Ort", "Straße", "Bruttobetrag"};
    const Erwartet tabelle[] = {
        {0, verkauf, "Debitor-Nr.", {}, {"Umwandlungsstatus:"}},
        {1, verkauf, "Debitor-Nr.", {}, {"Umwandlungsstatus:"}},
        {2, {"Nr.", "Datum", "Kunden-Nr.", "Name", "Ort", "PLZ", "Straße", "Bruttobetrag"}, "Debitor-Nr.", {"DELIVERY_CONDITIONID"},
         {"Umwandlungsstatus:"}},
        {3, {}, "Debitor-Nr.", {}, {"Zahlungsstatus / Umwandlungsstatus:", "Rechnungsstatus:"}},
        {4, {}, "Debitoren-Nr.", {}, {"Zahlungsstatus / Umwandlungsstatus:"}},
        {7, {"Lieferstatus", "Bestellstatus", "Nr.", "Datum", "Lieferanten-Nr.", "Name", "PLZ", "Ort", "Straße", "Bruttobetrag"}, "",
         {"DEBITORNO"}, {"Lieferstatus / Umwandlungsstatus:", "Bestellstatus:"}},
    };
    const Erwartet *e = nullptr;
    for (const Erwartet &t : tabelle)
        if (t.art == GetParam().art)
            e = &t;
    // Price inquiries have no row in the table and are skipped here, which keeps e from being
    // dereferenced as null.
    if (!e)
        GTEST_SKIP() << "no expectation for this kind";
    DocumentListFrame *f = zeigen();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    QStringList gezeigt;
    // Columns without a caption are left out, since they could not be named in an expectation.
    // Only the leading ones are compared, so further columns may follow without breaking the test.
    for (grid::GridColumn *c : v->columns())
        if (c->visible() && !c->caption().isEmpty())
            gezeigt << c->caption();
    EXPECT_EQ(gezeigt.mid(0, e->vorn.size()), e->vorn);
    ASSERT_NE(v->columnByFieldName(QStringLiteral("DEBITORNO")), nullptr);
    // Purchase orders have an empty caption here. The column still has to exist, and the
    // nieAngeboten loop below then checks that it is neither visible nor on offer.
    if (*e->debitor) {
        EXPECT_EQ(v->columnByFieldName(QStringLiteral("DEBITORNO"))->caption(), QString::fromUtf8(e->debitor));
        EXPECT_TRUE(v->columnByFieldName(QStringLiteral("DEBITORNO"))->visibleForCustomization());
    }
    // The amounts' captions stand right above their figures.
    for (const char *feld : {"TOTALNET_LC", "TOTALGROSS_REDUCED_LC", "TOTALGROSS_REDUCED_FC"})
        EXPECT_EQ(v->columnByFieldName(QLatin1String(feld))->headerAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight) << feld;
    for (const QString &feld : e->nieAngeboten) {
        grid::GridColumn *c = v->columnByFieldName(feld);
        ASSERT_NE(c, nullptr) << feld.toStdString();
        EXPECT_FALSE(c->visible()) << feld.toStdString();
        EXPECT_FALSE(c->visibleForCustomization()) << feld.toStdString();
    }
    // "Weitere Funktionen" stands at the left end of the bottom bar, the three buttons at its right.
    panel.resize(1200, 700);
    f->resize(1200, 700);
    panel.show();
    // Positions and visibility are only meaningful once the panel is shown and the layout has run,
    // so pending events are handled before anything is measured.
    QCoreApplication::processEvents();
    QToolButton *weitere = nullptr;
    for (QToolButton *b : f->findChildren<QToolButton *>())
        if (b->text() == QStringLiteral("Weitere Funktionen"))
            weitere = b;
    QPushButton *neu = nullptr, *bearbeiten = nullptr;
    for (QPushButton *b : f->findChildren<QPushButton *>()) {
        if (b->text() == QStringLiteral("Neu..."))
            neu = b;
        if (b->text() == QStringLiteral("Bearbeiten..."))
            bearbeiten = b;
    }
    ASSERT_TRUE(weitere && neu && bearbeiten);
    // All positions are mapped into the frame's own coordinates, because the buttons sit in
    // different parent widgets and their plain x() values could not be compared. With a width of
    // 1200 the middle lies at 600.
    const int xWeitere = weitere->mapTo(f, QPoint()).x(), xNeu = neu->mapTo(f, QPoint()).x();
    EXPECT_LT(xWeitere, xNeu);
    EXPECT_LT(xWeitere, f->width() / 2);
    EXPECT_GT(bearbeiten->mapTo(f, QPoint()).x(), f->width() / 2);
    // The title bar offers the period before the filter row, both at its right.
    QToolButton *zeitraum = nullptr, *filterzeile = nullptr;
    for (QToolButton *b : f->findChildren<QToolButton *>()) {
        if (b->text() == QStringLiteral("Zeitraumfilter"))
            zeitraum = b;
        if (b->text() == QStringLiteral("Filterzeile..."))
            filterzeile = b;
    }
    ASSERT_TRUE(zeitraum && filterzeile);
    EXPECT_LT(zeitraum->mapTo(f, QPoint()).x(), filterzeile->mapTo(f, QPoint()).x());
    EXPECT_GT(zeitraum->mapTo(f, QPoint()).x(), f->width() / 2);
    // One legend, under the grid and above the buttons.
    QStringList ueberschriften;
    // Legend headings are recognised by their text: a visible label that contains "status" in
    // lower case and ends with a colon. Comparing the whole list then also catches a heading that
    // appears twice or a second legend.
    for (QLabel *l : f->findChildren<QLabel *>())
        if (l->isVisible() && l->text().endsWith(u':') && l->text().contains(QStringLiteral("status"))) {
            ueberschriften << l->text();
            EXPECT_LT(l->mapTo(f, QPoint()).y(), neu->mapTo(f, QPoint()).y()) << l->text().toStdString();
        }
    EXPECT_EQ(ueberschriften, e->legende);
    panel.hide();
}

TEST_P(DocumentList, TheNotYetOutputFilterLeavesTheOutputDocumentsOutWithTheFilterRowShown)
{
    // The status -4 asks for documents not yet output. SetUp locked only document 2, so 1 and 3
    // remain.
    DocumentListFrame *f = zeigen(-4);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(nummern(f), (QStringList{nr(1), nr(3)}));
    EXPECT_TRUE(f->view()->filterRowVisible());
}

TEST_P(DocumentList, ANewDocumentIsFocusedAfterTheEditorSavedIt)
{
    DocumentListFrame *f = zeigen();
    ASSERT_NE(f, nullptr);
    // Stands in for the editor: it inserts the document while the action is running and returns
    // the new id, as if the user had saved it. The list has to reload afterwards and look for that
    // id, otherwise it would still show three rows.
    ferolt::documents::documentEditorEntries().Neu[size_t(GetParam().art)] =
        [this](db::FbTransaction *t, const TVorgangsKontaktListe *, const TVorgangsProduktListe *) {
            // The list was opened without a transaction, so none may be passed to the editor
            // either.
            EXPECT_EQ(t, nullptr);
            vorgang(4, 11, "Neu", 0, 10);
            return 4;
        };
    f->ActionNeu->trigger();
    EXPECT_EQ(nummern(f).size(), 4);
    EXPECT_EQ(f->focusedId(), 4);
}

// A name typed into the filter row that leaves one document makes it the current one: F3 opens it
// without a click on the row first.
TEST_P(DocumentList, AFilterThatLeavesOneDocumentMakesItCurrentForEditing)
{
    DocumentListFrame *f = zeigen();
    ASSERT_NE(f, nullptr);
    panel.resize(1200, 700);
    panel.show();
    QList<int> geoeffnet;
    // A reference to the shared entry, so the assignment below replaces the real editor for this
    // kind. The lambda only notes which documents it was asked to open.
    auto &bearbeiten = ferolt::documents::documentEditorEntries().Bearbeiten[size_t(GetParam().art)];
    const auto vorher = bearbeiten;
    bearbeiten =
        [&geoeffnet](db::FbTransaction *, const ferolt::documents::TEditorVorgangsListe &l, bool, const ferolt::documents::TErstellteVorgangsListe &) {
            for (const auto &v : l)
                geoeffnet << v.ID;
            return -2;
        };
    // The filter row may already be visible, so the action is triggered only if it is not.
    if (!f->view()->filterRowVisible())
        f->titleBar()->showAction()->trigger();
    QLineEdit *name = f->grid()->body()->filterRow()->editorFor(f->view()->columnByFieldName(QStringLiteral("NAME1")));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Alpen"));
    // Return applies the text. Before that, the rows may still be the unfiltered ones.
    QTest::keyClick(name, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(f->view()->rowCount(), 1);
    // Nothing was clicked: document 2 has to become focused and selected merely by being the only
    // row left. Both are checked, because the action works on the selection while F3 goes to the
    // grid.
    EXPECT_EQ(f->focusedId(), 2);
    EXPECT_EQ(f->selectedIds(), QVector<int>{2});
    EXPECT_TRUE(f->ActionBearbeiten->isEnabled());
    // The key is sent to the grid body and not to the filter field, where the typing left the
    // focus.
    QTest::keyClick(f->grid()->body(), Qt::Key_F3);
    EXPECT_EQ(geoeffnet, QList<int>{2});
    // The lambda refers to the local list geoeffnet, and TearDown does not reset this entry, so
    // the old function is put back before the test ends.
    bearbeiten = vorher;
    panel.hide();
}

// "?" in a filter cell stands for any one character, "%" for any run of them; the title counts
// what is left.
TEST_P(DocumentList, AQuestionMarkInTheNumberFilterStandsForOneCharacter)
{
    DocumentListFrame *f = zeigen();
    ASSERT_NE(f, nullptr);
    panel.show();
    if (!f->view()->filterRowVisible())
        f->titleBar()->showAction()->trigger();
    QLineEdit *nummer = f->grid()->body()->filterRow()->editorFor(f->view()->columnByFieldName(QLatin1String(GetParam().nummer)));
    ASSERT_NE(nummer, nullptr);
    const QString p = QLatin1String(GetParam().prefix);
    const struct
    {
        QString getippt;
        QStringList bleiben;
    } faelle[] = {
        {QStringLiteral("1000?"), {nr(1), nr(2), nr(3)}},
        {QStringLiteral("?-10002"), {nr(2)}},
        {p + QStringLiteral("-1?00?"), {nr(1), nr(2), nr(3)}},
        {QStringLiteral("10??3"), {nr(3)}},
        {QStringLiteral("1%3"), {nr(3)}},
        // The parts around "%" stand one after the other, not on the same characters.
        {QStringLiteral("00%00"), {}},
        {QStringLiteral("1000??"), {}},
        {QStringLiteral("10002"), {nr(2)}},
    };
    for (const auto &fall : faelle) {
        nummer->setFocus();
        // The field still holds the previous pattern. It is emptied first, otherwise the new
        // characters would be added to it and the cases would depend on each other.
        nummer->selectAll();
        QTest::keyClick(nummer, Qt::Key_Delete);
        QTest::keyClicks(nummer, fall.getippt);
        QTest::keyClick(nummer, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(nummern(f), fall.bleiben) << qPrintable(fall.getippt);
        EXPECT_EQ(f->titleBar()->title()->text(),
                  fall.bleiben.size() == 1 ? traits().BezeichnungMehrzahl + QStringLiteral(" (1 Eintrag)")
                                           : QStringLiteral("%1 (%2 Einträge)").arg(traits().BezeichnungMehrzahl).arg(fall.bleiben.size()))
            << qPrintable(fall.getippt);
    }
    panel.hide();
}

// A header dragged to the group box groups the list by it: every group opens with its
// documents, the title counts them all.
TEST_P(DocumentList, AHeaderDraggedToTheGroupBoxShowsEveryGroupOpenAndKeepsTheCurrentDocument)
{
    DocumentListFrame *f = zeigen();
    ASSERT_NE(f, nullptr);
    panel.resize(1000, 600);
    panel.show();
    f->view()->setGroupByBox(true);
    // The group box changes the layout, so events are handled before the drag; it needs the final
    // positions of header and box.
    QCoreApplication::processEvents();
    const int vorher = f->focusedId();
    // The current document is remembered before grouping. It has to be a real one, or the
    // comparison below could hold simply because nothing is current in either case.
    ASSERT_GT(vorher, 0);
    grid::GridColumn *name = f->view()->columnByFieldName(QStringLiteral("NAME1"));
    ASSERT_TRUE(testsupport::aufGruppierfeldZiehen(f->grid(), name));
    ASSERT_EQ(f->view()->groupedColumns(), QList<grid::GridColumn *>{name});
    // "Alpenblick Hotel GmbH" with one document, "Kunde" with two: two group rows and three documents.
    ASSERT_EQ(f->view()->rowCount(), 5);
    int dokumente = 0;
    // Adds 1 for each data row and 0 for each group row, so of the five rows three are counted.
    // The title has to show this number and not the row count.
    for (int r = 0; r < f->view()->rowCount(); ++r)
        dokumente += f->view()->rowKind(r) == grid::RowKind::Data;
    EXPECT_EQ(dokumente, 3);
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("%1 (3 Einträge)").arg(traits().BezeichnungMehrzahl));
    // The document that was current stays current and chosen, so "Bearbeiten..." works on it.
    EXPECT_EQ(f->focusedId(), vorher);
    EXPECT_EQ(f->selectedIds(), QVector<int>{vorher});
    EXPECT_TRUE(f->ActionBearbeiten->isEnabled());
    panel.hide();
}

TEST_P(DocumentList, DeletingSkipsADocumentHeldElsewhereAndReportsIt)
{
    // An output invoice or purchase order is never deleted (the kinds' own tests).
    if (GetParam().art == 3 || GetParam().art == 7)
        sql(QStringLiteral("update %1 set LOCKED = 0 where ID = 2").arg(QLatin1String(GetParam().tabelle)));
    DocumentListFrame *f = zeigen();
    ASSERT_NE(f, nullptr);
    anderswoBearbeitet(3);
    waehlen(f, {2, 3});
    // One "Yes" is queued for the deletion question. The document held elsewhere is reported
    // afterwards and does not stop the other one from being deleted.
    dialoge->queue(ferolt::ui::ButtonYes);
    f->ActionLoeschen->trigger();
    EXPECT_EQ(festerWert(QStringLiteral("select count(*) from %1 where ID = 2").arg(QLatin1String(GetParam().tabelle))).toInt(), 0);
    EXPECT_EQ(festerWert(QStringLiteral("select count(*) from %1 where ID = 3").arg(QLatin1String(GetParam().tabelle))).toInt(), 1);
    EXPECT_TRUE(gemeldet(QStringLiteral("Mindestens einer der ausgewählten Datensätze konnte nicht gelöscht werden!")));
    // The list has to be up to date as well: the deleted document is gone, the skipped one still
    // shown.
    EXPECT_EQ(nummern(f), (QStringList{nr(1), nr(3)}));
}

TEST_P(DocumentList, DeletingWithoutTheRightOnlyTellsSo)
{
    // The right is withdrawn before the list is opened, so it is missing from the start.
    verweigert << traits().Recht("Loeschen");
    DocumentListFrame *f = zeigen();
    ASSERT_NE(f, nullptr);
    waehlen(f, {1});
    dialoge->clear();
    f->ActionLoeschen->trigger();
    // Exactly one dialog means the user is told and not also asked. No answer is queued, and all
    // three documents have to survive.
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(festerWert(QStringLiteral("select count(*) from %1").arg(QLatin1String(GetParam().tabelle))).toInt(), 3);
}

TEST_P(DocumentList, PrintingMarksTheOutputDocumentsAndSkipsHeldOnes)
{
    DocumentListFrame *f = zeigen();
    ASSERT_NE(f, nullptr);
    QList<int> gedruckt;
    // Takes the place of the real output. It calls nach for each document, as a finished print
    // does, with 5 as layout and 6 as template; the two trailing flags say that it was output and
    // that it was not pro forma.
    outputHooks().AusgewaehlteVorgaengeAusgeben = [&](db::FbTransaction *, TVorschauVorgangsListe &l, TExportAusgabeArt, int,
                                                      const TVorgangsdruckSperrEvent &nach) {
        for (const TVorschauVorgaenge &v : l) {
            gedruckt << v.ID;
            nach(v.Art, v.ID, 5, 6, true, false);
        }
        return 0;
    };
    waehlen(f, {1});
    f->ActionDrucken->trigger();
    EXPECT_EQ(gedruckt, QList<int>{1});
    // Joins the three columns into one text, so a single comparison shows that the document was
    // locked and both ids were stored.
    EXPECT_EQ(festerWert(QStringLiteral("select LOCKED || '/' || LASTPRINTLAYOUTID || '/' || LASTPRINTTEMPLATEID from %1 where ID = 1")
                             .arg(QLatin1String(GetParam().tabelle)))
                  .toString(),
              QStringLiteral("-1/5/6"));

    gedruckt.clear();
    anderswoBearbeitet(3);
    waehlen(f, {3});
    dialoge->clear();
    f->ActionDrucken->trigger();
    // The hook must not be reached at all for a held document, so the list has to refuse before
    // the output starts.
    EXPECT_TRUE(gedruckt.isEmpty());
    // The refusal names the kind with its article and pronoun.
    static const std::map<int, const char *> meldung = {
        {0, "Ein Angebot kann nicht gedruckt werden, weil es"},     {1, "Ein Auftrag kann nicht gedruckt werden, weil er"},
        {2, "Ein Lieferschein kann nicht gedruckt werden, weil er"}, {3, "Eine Rechnung kann nicht gedruckt werden, weil sie"},
        {4, "Eine Gutschrift kann nicht gedruckt werden, weil sie"}, {7, "Eine Bestellung kann nicht gedruckt werden, weil sie"},
        {8, "Eine Preisanfrage kann nicht gedruckt werden, weil sie"}};
    EXPECT_TRUE(gemeldet(QString::fromUtf8(meldung.at(GetParam().art)) + QStringLiteral(" von einem anderen Benutzer bearbeitet wird.")))
        << (dialoge->requests().isEmpty() ? std::string() : dialoge->last().text.toStdString());
    EXPECT_EQ(festerWert(QStringLiteral("select LOCKED from %1 where ID = 3").arg(QLatin1String(GetParam().tabelle))).toInt(), 0);
}

TEST_P(DocumentList, AFailedOutputLeavesTheDocumentsUnmarked)
{
    DocumentListFrame *f = zeigen();
    ASSERT_NE(f, nullptr);
    outputHooks().AusgewaehlteVorgaengeAusgeben = [&](db::FbTransaction *, TVorschauVorgangsListe &l, TExportAusgabeArt, int,
                                                      const TVorgangsdruckSperrEvent &nach) {
        // Reports the first document as output before the whole run fails with 255. The list must
        // therefore not let this mark stand when the result signals a failure.
        nach(l.first().Art, l.first().ID, 5, 6, true, false);
        return 255;
    };
    waehlen(f, {1, 3});
    f->ActionDrucken->trigger();
    // The one locked document is number 2, which SetUp had already locked. A count of 2 would mean
    // that the mark from the failed run was kept.
    EXPECT_EQ(festerWert(QStringLiteral("select count(*) from %1 where LOCKED <> 0").arg(QLatin1String(GetParam().tabelle))).toInt(), 1);
}

// The row's name becomes part of the test name, so it has to be unique and consist of letters and
// digits, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Arten, DocumentList, ::testing::ValuesIn(listenArten),
                         [](const ::testing::TestParamInfo<ListenArt> &i) { return std::string(i.param.name); });

// Credit notes go with their payment lines; a gap in the numbers is asked and written down.
class CreditNoteList : public DocumentList
{
};

TEST_P(CreditNoteList, DeletingTakesThePaymentsAsksForGapsAndWritesTheHistory)
{
    sql("insert into BAS_USERS (ID, NAME1, USERNAME, HIDDEN) values (7, 'Huber', 'huber', 0)"); // the history names the user
    sql("insert into MOV_PAYMENTS (ID, PAYMENT_TYPE, AMOUNT_LC, AMOUNT_FC, PAYMENT_DATE) values (1, 2, 50, 50, current_timestamp)");
    // The payment line belongs to credit note 3, the one deleted first. INVOICEID is 0, so no
    // invoice is involved.
    sql("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENTID, AMOUNT_TYPE, AMOUNT, INVOICEID, CREDITID) values (1, 1, 7, 50, 0, 3)");
    DocumentListFrame *f = zeigen();
    ASSERT_NE(f, nullptr);
    // Counts the history entries of one type for a credit note. It is called with the id of a
    // deleted document too, since the history has to outlast it.
    const auto historie = [&](int id, int typ) {
        return festerWert(QStringLiteral("select count(*) from MOV_INSTANCES_HISTORY where INSTANCE_TYPE = 4 and INSTANCEID = %1 "
                                         "and ENTRY_TYPE = %2").arg(id).arg(typ)).toInt();
    };

    // The newest one: no gap, its payment lines go with it.
    waehlen(f, {3});
    dialoge->clear();
    dialoge->queue(ferolt::ui::ButtonYes);
    f->ActionLoeschen->trigger();
    ASSERT_FALSE(dialoge->requests().isEmpty());
    // 3 has the highest number, so deleting it leaves no hole and the plain question is enough.
    // The checks on the history confirm it: one deletion entry and no gap warning.
    EXPECT_EQ(dialoge->requests().first().text, QStringLiteral("Möchten Sie die ausgewählte Gutschrift wirklich löschen?"));
    EXPECT_EQ(festerWert("select count(*) from MOV_CREDITS where ID = 3").toInt(), 0);
    EXPECT_EQ(festerWert("select count(*) from MOV_PAYMENT_POSITIONS where CREDITID = 3").toInt(), 0);
    EXPECT_EQ(historie(3, etvhLoeschung), 1);
    EXPECT_EQ(historie(3, etvhWarnungNummernkreisLuecken), 0);

    // An older one: the gap question, "No" keeps it; "Yes" deletes it with both entries.
    waehlen(f, {1});
    dialoge->clear();
    dialoge->queue(ferolt::ui::ButtonNo);
    f->ActionLoeschen->trigger();
    ASSERT_FALSE(dialoge->requests().isEmpty());
    // Warning and question come in the same dialog, so a single answer decides. That is why one
    // queued button is enough for each attempt.
    EXPECT_TRUE(dialoge->requests().first().text.startsWith(QStringLiteral("Achtung: dadurch, dass nach der ausgewählten Gutschrift")));
    EXPECT_TRUE(dialoge->requests().first().text.endsWith(QStringLiteral("\r\n\r\nMöchten Sie die ausgewählte Gutschrift wirklich löschen?")));
    EXPECT_EQ(festerWert("select count(*) from MOV_CREDITS where ID = 1").toInt(), 1);
    dialoge->queue(ferolt::ui::ButtonYes);
    // The selection is not made again: after "No" the credit note has to be still chosen, so the
    // second trigger works on the same one.
    f->ActionLoeschen->trigger();
    EXPECT_EQ(festerWert("select count(*) from MOV_CREDITS where ID = 1").toInt(), 0);
    EXPECT_EQ(historie(1, etvhWarnungNummernkreisLuecken), 1);
    EXPECT_EQ(historie(1, etvhLoeschung), 1);
    // A credit note is never converted from its page.
    EXPECT_FALSE(f->ActionUmwandlungsDialogAnzeigen->isVisible());
}

TEST_P(CreditNoteList, SettingOpenDeletesThePaymentsAfterTheQuestionAndUnlockTellsWhenNothingIsLocked)
{
    sql("insert into BAS_USERS (ID, NAME1, USERNAME, HIDDEN) values (7, 'Huber', 'huber', 0)");
    sql("insert into MOV_PAYMENTS (ID, PAYMENT_TYPE, AMOUNT_LC, AMOUNT_FC, PAYMENT_DATE) values (1, 2, 50, 50, current_timestamp)");
    // Only credit note 1 gets a payment, although 1 and 3 are both set to state 30. This gives one
    // case that has to ask and one that does not.
    sql("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENTID, AMOUNT_TYPE, AMOUNT, INVOICEID, CREDITID) values (1, 1, 7, 50, 0, 1)");
    sql("update MOV_CREDITS set PAYMENT_STATE = 30 where ID in (1, 3)");
    // The payment actions exist only on the credit note frame, not on the common base, hence the
    // cast. A null result also covers a list that was not opened.
    auto *f = dynamic_cast<ferolt::creditnotes::TFR_Gutschriften01 *>(zeigen());
    ASSERT_NE(f, nullptr);

    // With a payment: asked first; "Yes" takes the payment and the credit note is open again.
    waehlen(f, {1});
    dialoge->clear();
    dialoge->queue(ferolt::ui::ButtonYes);
    f->ActionZahlungsstatusOffen->trigger();
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_EQ(dialoge->requests().first().text,
              QStringLiteral("Zu dieser Gutschrift gibt es bereits eine Zahlung. Wollen Sie die Zahlung wirklich löschen?"));
    EXPECT_EQ(festerWert("select count(*) from MOV_PAYMENT_POSITIONS where CREDITID = 1").toInt(), 0);
    // The state goes from 30 back to 10, the value for an open credit note.
    EXPECT_EQ(festerWert("select PAYMENT_STATE from MOV_CREDITS where ID = 1").toInt(), 10);

    // Without one: set open at once, nothing asked.
    waehlen(f, {3});
    dialoge->clear();
    f->ActionZahlungsstatusOffen->trigger();
    EXPECT_TRUE(dialoge->requests().isEmpty());
    EXPECT_EQ(festerWert("select PAYMENT_STATE from MOV_CREDITS where ID = 3").toInt(), 10);

    // Held on another workstation: the hint, nothing changed. (The list shows the state again: an
    // open credit note offers no "offen".)
    sql("update MOV_CREDITS set PAYMENT_STATE = 30 where ID = 3");
    f->FrameAktualisieren(1, 3);
    waehlen(f, {3});
    f->ActionsDeAktivieren();
    // Checked before the document is held elsewhere. This shows that the refusal that follows
    // comes from the other workstation and not from an action that was never available.
    ASSERT_TRUE(f->ActionZahlungsstatusOffen->isEnabled());
    anderswoBearbeitet(3);
    dialoge->clear();
    f->ActionZahlungsstatusOffen->trigger();
    EXPECT_TRUE(gemeldet(QStringLiteral("weil die Gutschrift von einem anderen Benutzer bearbeitet wird")));
    EXPECT_EQ(festerWert("select PAYMENT_STATE from MOV_CREDITS where ID = 3").toInt(), 30);

    // Unlocking credit notes none of which is locked (2 is output).
    waehlen(f, {1, 3});
    dialoge->clear();
    f->ActionEntsperren->trigger();
    EXPECT_TRUE(gemeldet(QStringLiteral("Keine der ausgewählten Gutschriften ist gesperrt.")));
}

INSTANTIATE_TEST_SUITE_P(Gutschriften, CreditNoteList, ::testing::Values(listenArten[2]),
                         [](const ::testing::TestParamInfo<ListenArt> &i) { return std::string(i.param.name); });

// Invoices print for real or pro forma, are converted only while not cancelled, and are unlocked
// from their page.
class SalesList : public DocumentList
{
};

TEST_P(SalesList, AConversionThatFailsFromTheListSaysSo)
{
    // The target of the conversion is refused by the database.
    sql("create exception E_ZIEL_ABGELEHNT 'abgelehnt'");
    sql(QStringLiteral("create trigger T_ZIEL_ABGELEHNT for %1 before insert as begin exception E_ZIEL_ABGELEHNT; end")
            .arg(GetParam().art == 0 ? QStringLiteral("MOV_ORDERS") : QStringLiteral("MOV_INVOICES")));
    // Firebird puts new exceptions and triggers into effect with the commit, so the transaction is
    // ended and started again before the list is opened.
    trans->commit();
    trans->start();
    QList<TVorgangsArt> ziele{TVorgangsArt(GetParam().art == 0 ? 1 : 3)};
    // Replaces the options dialog by an answer that passes all open positions on to the target
    // kind. The previous dialog is returned and put back right after the action, before the check.
    const ferolt::processing::ConversionOptionsDialog vorher = ferolt::processing::setConversionOptionsDialog(alleOffenenPositionenNach(ziele));
    DocumentListFrame *f = zeigen();
    ASSERT_NE(f, nullptr);
    waehlen(f, {1});
    dialoge->clear();
    f->ActionUmwandlungsDialogAnzeigen->trigger();
    ferolt::processing::setConversionOptionsDialog(vorher);
    EXPECT_TRUE(gemeldet(GetParam().art == 0 ? QStringLiteral("Bei der Umwandlung des Angebots ist ein Fehler aufgetreten.")
                                             : QStringLiteral("Bei der Umwandlung des Auftrags ist ein Fehler aufgetreten.")));
}

INSTANTIATE_TEST_SUITE_P(Verkauf, SalesList, ::testing::Values(listenArten[0], listenArten[1]),
                         [](const ::testing::TestParamInfo<ListenArt> &i) { return std::string(i.param.name); });

// Runs with the invoice row alone, whose frame has actions of its own for pro-forma printing and
// for unlocking.
class InvoiceList : public DocumentList
{
};

TEST_P(InvoiceList, ProFormaPrintKeepsTheInvoiceOpenAndNamesNoLock)
{
    auto *f = dynamic_cast<ferolt::invoices::TFR_Rechnungen01 *>(zeigen());
    ASSERT_NE(f, nullptr);
    QList<int> modi;
    outputHooks().AusgewaehlteVorgaengeAusgeben = [&](db::FbTransaction *, TVorschauVorgangsListe &l, TExportAusgabeArt, int proforma,
                                                      const TVorgangsdruckSperrEvent &nach) {
        // Notes the mode of each run, 1 for pro forma and 0 for a real print, so the order of both
        // can be checked at the end.
        modi << proforma;
        // The output routine reports a pro-forma output as not output.
        for (const TVorschauVorgaenge &v : l)
            nach(v.Art, v.ID, 5, 6, proforma != 1, proforma == 1);
        return 0;
    };
    const auto zustand = [&] {
        return festerWert("select LOCKED || '/' || LASTPRINTLAYOUTID || '/' || LASTPRINTTEMPLATEID from MOV_INVOICES where ID = 1").toString();
    };
    waehlen(f, {1});
    f->ActionRechnungenDruckenProformaDruck->trigger();
    // LOCKED stays 0 while 5 and 6 are stored. The same query gives "-1/5/6" after the real print,
    // so the lock is the only difference between the two runs.
    EXPECT_EQ(zustand(), QStringLiteral("0/5/6")) << "the templates only";
    waehlen(f, {1});
    f->ActionDrucken->trigger();
    EXPECT_EQ(zustand(), QStringLiteral("-1/5/6"));
    EXPECT_EQ(modi, (QList<int>{1, 0})) << "\"Auswahl drucken\" is a real print, never asked";
}

TEST_P(InvoiceList, ACancelledOrASecondInvoiceIsNotConvertedAndUnlockTellsWhatStopsIt)
{
    // Cancelled before the list is opened, so the loaded row already carries the mark that rules
    // out a conversion.
    sql("update MOV_INVOICES set CANCELLED = -1 where ID = 3");
    auto *f = dynamic_cast<ferolt::invoices::TFR_Rechnungen01 *>(zeigen());
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->ActionUmwandlungsDialogAnzeigen->isVisible());
    struct Fall
    {
        std::initializer_list<int> ids;
        bool umwandelbar;
    };
    // One valid invoice may be converted, a cancelled one may not, and neither may two at once,
    // although 1 alone would be allowed.
    for (const Fall &c : {Fall{{1}, true}, Fall{{3}, false}, Fall{{1, 2}, false}}) {
        waehlen(f, c.ids);
        // The enabled state is worked out here from the current selection. It is called explicitly
        // so that the check does not depend on when the list would do so by itself.
        f->ActionsDeAktivieren();
        EXPECT_EQ(f->ActionUmwandlungsDialogAnzeigen->isEnabled(), c.umwandelbar) << *c.ids.begin() << "/" << c.ids.size();
    }

    // None of them locked by output: the hint with the credit-note reason.
    waehlen(f, {1, 3});
    dialoge->clear();
    f->ActionSperrungAufheben->trigger();
    EXPECT_TRUE(gemeldet(QStringLiteral("Keine der ausgewählten Rechnungen ist infolge der erfolgten Ausgabe (Ausdruck, PDF-Export, ...) "
                                        "gesperrt.\n\r\n\rIst die Bearbeitung")));
    // The one output invoice held elsewhere: told so, and it stays locked.
    anderswoBearbeitet(2);
    waehlen(f, {2});
    dialoge->clear();
    f->ActionSperrungAufheben->trigger();
    EXPECT_TRUE(gemeldet(QStringLiteral("Diese Rechnung kann nicht entsperrt werden, da sie gerade von einem anderen Benutzer bearbeitet wird.")));
    EXPECT_EQ(festerWert("select LOCKED from MOV_INVOICES where ID = 2").toInt(), -1);
}

INSTANTIATE_TEST_SUITE_P(Rechnungen, InvoiceList, ::testing::Values(listenArten[4]),
                         [](const ::testing::TestParamInfo<ListenArt> &i) { return std::string(i.param.name); });

} // namespace
