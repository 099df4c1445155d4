// Documents typed into their editors as a person types them, on the demo company: the partner's
// number and Tab, product numbers and Tab in the grid, quantities with a decimal comma, a text
// row, a line and a document discount; what is saved, and what the conversions carry on.

#include "GetipptFixture.h"

namespace {

// Drives the document editors with keys and clicks and checks the outcome in the stored rows, the
// grid and the recorded dialogs. neu and neuFuer open a frame, zelleTippen fills one cell and
// tippen a whole document; the processing objects are kept in registries, the newest at the back.
// SQL goes through the test's transaction and so sees what the editors have not committed. Tests
// that open several documents release the modules of one before they open the next. The aliases of
// Getippt give other tests their own suite names, so that they run once and not for each kind.
TEST_P(Getippt, ADocumentTypedFromAnEmptyEditorSavesWhatItsRowsAddUpTo)
{
    // Starts at 0, so the check below also fails if tippen stops before it has an ID to hand back.
    int id = 0;
    tippen(GetParam(), id);
    EXPECT_GT(id, 0);
}

using GetippteEingaben = Getippt;

// Types one text after another into the same quantity cell. The comma is the decimal sign, and a
// point before exactly three digits groups thousands: "1.000" is 1000 and "1.000,50" is 1000.5,
// while "2.5" and "2.50" are 2.5. Letters, a second stray point or the order "1,000.50" are
// refused.
TEST_F(GetippteEingaben, ATypedQuantityIsReadAsWrittenOrRefused)
{
    DocumentEditingFrameBase *f = neu(0);
    ASSERT_NE(f, nullptr);
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    const int id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
    // Reads one column of the position from the database. The product stands in one row of this
    // quote, so the first row found is the right one.
    const auto gespeichert = [&](const char *spalte) {
        return wert(QStringLiteral("select %1 from MOV_OFFERS_POSITIONS where OFFERID = %2 and PRODUCTNO = 'P-30001'").arg(QLatin1String(spalte)).arg(id));
    };

    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
    // The row is stored as soon as the product is entered, with one piece, so there is a quantity
    // for the cases to change.
    ASSERT_DOUBLE_EQ(gespeichert("AMOUNT").toDouble(), 1.0);
    ASSERT_GE(g->view()->rowCount(), 2);
    struct Fall
    {
        const char *eingabe;
        double menge;   // what is stored afterwards
        bool abgelehnt; // refused with the message
    };
    // The order of the cases matters, because a refused text must leave the quantity of the case
    // before it. "2x5" leaves the 2.5 typed before, "2o0,00" the 12, and both "1.2.3" and
    // "1,000.50" the 1000.5. A case put in between changes what the refused ones after it expect.
    for (const Fall &c : {Fall{"2,5", 2.5, false}, Fall{"2.5", 2.5, false}, Fall{"2x5", 2.5, true}, Fall{"12", 12, false},
                          Fall{"2o0,00", 12, true}, Fall{"-3", 3, false}, Fall{"1.000", 1000, false},
                          Fall{"1.000,50", 1000.5, false}, Fall{"1.2.3", 1000.5, true}, Fall{"1,000.50", 1000.5, true},
                          Fall{"2.50", 2.5, false}}) {
        SCOPED_TRACE(c.eingabe);
        // Compared afterwards as a difference: a refusal adds exactly one dialog, an accepted
        // number none.
        const int n = int(firma->dialoge.requests().size());
        zelleTippen(*g, 0, "AMOUNT", QString::fromLatin1(c.eingabe), Qt::Key_Return);
        EXPECT_DOUBLE_EQ(gespeichert("AMOUNT").toDouble(), c.menge);
        EXPECT_EQ(int(firma->dialoge.requests().size()), n + (c.abgelehnt ? 1 : 0));
        if (c.abgelehnt)
            EXPECT_EQ(firma->dialoge.last().text, QStringLiteral("\"%1\" ist keine gültige Zahl.").arg(QLatin1String(c.eingabe)));
    }
}

// The README's road through the positions page, key by key as a person types it: a click into
// "Produkt-Nr." of the first row, the number, Tab, the amount, Return. The keys go to whatever
// has the focus, so the amount lands where the Tab put the focus.
TEST_F(GetippteEingaben, TheAmountTypedAfterTheProductNumbersTabGoesIntoMengeAndTheTotalsFollow)
{
    struct Fall
    {
        const char *getippt;
        double menge;
    };
    // Each key to the widget that has the focus when it is pressed.
    const auto gedrueckt = [](const QString &text) {
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), char(c.unicode()));
    };
    for (const Fall &fall : {Fall{"5", 5.0}, Fall{"2,5", 2.5}, Fall{"1.5", 1.5}}) {
        SCOPED_TRACE(fall.getippt);
        // A fresh quote for each case, so that row 0 is empty again when the typing starts.
        DocumentEditingFrameBase *f = neuFuer(0, "K-10001");
        ASSERT_NE(f, nullptr);
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        grid::GridBody *body = g->gridControl()->body();
        grid::GridColumn *produkt = g->view()->columnByName(QStringLiteral("PRODUCTID"));
        grid::GridColumn *menge = g->view()->columnByName(QStringLiteral("AMOUNT"));
        const QModelIndex zelle = body->model()->index(0, produkt->sourceColumn());
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        // Lets pending layout work run before the cell's rectangle is read; a click at an outdated
        // place would hit another cell.
        QCoreApplication::processEvents();
        body->scrollTo(zelle);
        const QPoint mitte = body->visualRect(zelle).center();
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, mitte);
        QCoreApplication::processEvents();
        // Stops here if the click missed, since the keys below would otherwise go to some other
        // widget and the later failures would mislead.
        ASSERT_EQ(body->currentIndex().column(), produkt->sourceColumn()) << "the click is in Produkt-Nr.";
        gedrueckt(QStringLiteral("P-30001"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(body->currentIndex().column(), menge->sourceColumn()) << "the Tab after the product number goes to Menge";
        ASSERT_NE(g->gridControl()->cellEditor(), nullptr) << "Menge takes the keys at once";
        gedrueckt(QString::fromLatin1(fall.getippt));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();

        // The ID is read from the open head data, as the quote is new and its number is not known
        // beforehand.
        const int id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
        const QString zeile = QStringLiteral("from MOV_OFFERS_POSITIONS where OFFERID = %1 and PRODUCTNO = 'P-30001'").arg(id);
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT ") + zeile).toDouble(), fall.menge);
        // The price is read from the stored row, not written into the test, so a changed demo
        // price does not break the case.
        const double preis = wert(QStringLiteral("select PRICENET_LC ") + zeile).toDouble();
        EXPECT_GT(preis, 0);
        // The tolerance lies just above half a cent, the most that rounding a total to cents can
        // move it: 1.5 pieces at 3.33 make 4.995, which is 0.005 away from 5.00.
        EXPECT_NEAR(wert(QStringLiteral("select TOTALNET_LC ") + zeile).toDouble(), fall.menge * preis, 0.006);
        // The database was checked above; this looks at the grid, which could still show an older
        // value.
        EXPECT_DOUBLE_EQ(g->view()->value(0, menge).toDouble(), fall.menge) << "the row shows what was typed";
        fusszeilePruefen(f, 0, fall.getippt);
        // Releases this quote's modules before the next pass opens another one in the same host.
        registries.back()->AlleDatenModuleFreigeben();
    }
}

// A row made by "Neue Zeile einfügen" takes a product number, Tab and a quantity as the first row does.
TEST_F(GetippteEingaben, TheAmountTypedInAnInsertedRowIsKeptAsInTheFirstRow)
{
    const auto gedrueckt = [](const QString &text) {
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), char(c.unicode()));
    };
    DocumentEditingFrameBase *f = neuFuer(0, "K-10001");
    ASSERT_NE(f, nullptr);
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    grid::GridBody *body = g->gridControl()->body();
    grid::GridColumn *produkt = g->view()->columnByName(QStringLiteral("PRODUCTID"));
    grid::GridColumn *menge = g->view()->columnByName(QStringLiteral("AMOUNT"));
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    // The assertions in here end the lambda alone. The checks after the call then run on a
    // half-typed row and fail as well, so the first failure is the one to read.
    const auto zeileTippen = [&](int zeile, const QString &nummer, const QString &anzahl) {
        const QModelIndex zelle = body->model()->index(zeile, produkt->sourceColumn());
        body->scrollTo(zelle);
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(zelle).center());
        QCoreApplication::processEvents();
        ASSERT_EQ(body->currentIndex().column(), produkt->sourceColumn());
        gedrueckt(nummer);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_EQ(body->currentIndex().column(), menge->sourceColumn()) << nummer.toStdString();
        ASSERT_NE(g->gridControl()->cellEditor(), nullptr) << "Menge takes the keys at once";
        gedrueckt(anzahl);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    zeileTippen(0, QStringLiteral("P-30001"), QStringLiteral("5"));
    QAction *neueZeile = f->findChild<QAction *>(QStringLiteral("ActionLeerePositionEinfuegen"));
    ASSERT_NE(neueZeile, nullptr);
    QToolButton *knopf = nullptr;
    // The toolbar button has no name used here; it is known by its default action.
    for (QToolButton *b : f->findChildren<QToolButton *>())
        if (b->defaultAction() == neueZeile)
            knopf = b;
    ASSERT_NE(knopf, nullptr);
    QTest::mouseClick(knopf, Qt::LeftButton);
    QCoreApplication::processEvents();
    const int neu = g->fokusZeile();
    ASSERT_GE(neu, 0);
    EXPECT_TRUE(g->view()->value(neu, produkt).isNull()) << "the inserted row is empty";
    // A product other than the first row's, so that the query below finds the inserted row by its
    // product number.
    zeileTippen(neu, QStringLiteral("P-30002"), QStringLiteral("3"));

    const int id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
    const QString zeile = QStringLiteral("from MOV_OFFERS_POSITIONS where OFFERID = %1 and PRODUCTNO = 'P-30002'").arg(id);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT ") + zeile).toDouble(), 3.0);
    EXPECT_GT(wert(QStringLiteral("select TOTALNET_LC ") + zeile).toDouble(), 0.0);
    EXPECT_EQ(g->gridControl()->cellEditor(), nullptr) << "the quantity editor is closed";
    // The row is searched for, not taken from neu, since its place may have changed once it was
    // saved. Either the product number or the quantity 3 identifies it; the first row holds 5 and
    // cannot match.
    int zeileMitP2 = -1;
    for (int r = 0; r < g->view()->rowCount(); ++r)
        if (g->view()->displayText(r, produkt).contains(QStringLiteral("P-30002")) || g->view()->value(r, menge).toDouble() == 3.0)
            zeileMitP2 = r;
    ASSERT_GE(zeileMitP2, 0);
    EXPECT_DOUBLE_EQ(g->view()->value(zeileMitP2, menge).toDouble(), 3.0) << "the row shows what was typed";
    registries.back()->AlleDatenModuleFreigeben();
}

// A new quote holds still while a person works in it: the customer's number and Tab load the
// customer, a product number loads a position, and no field, label or button moves under the
// mouse. At the default size and in a window of a 1024x768 screen nothing overlaps or is cut.
TEST_F(GetippteEingaben, TheEditorHoldsStillWhileACustomerAndAPositionLoadAndFitsTheScreen)
{
    DocumentEditingFrameBase *f = neu(0);
    ASSERT_NE(f, nullptr);
    const auto warten = [] { QTest::qWait(100); }; // the layouts settle, level by level
    warten();
    // Checks the current places of the fields against the host's area and names the moment in the
    // trace, as it runs at several stages.
    const auto faelle = [&](const char *wo) {
        SCOPED_TRACE(wo);
        const QStringList fehler = testsupport::overlappingOrCut(testsupport::fieldPlaces(f, host.get()), host->rect());
        EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
    };
    faelle("opened");
    // The places are relative to the host, so a field that moves because its parent moves counts
    // as moved too.
    const QMap<QString, QRect> vorher = testsupport::fieldPlaces(f, host.get());
    // What its fields hold does not widen it: the width it needs is the same when opened again.
    const int breite = f->minimumSizeHint().width();

    QLineEdit *nummer = f->Partner()->cxTextEditSucheKundennummer;
    nummer->setFocus();
    QTest::keyClicks(nummer, QStringLiteral("K-10001"));
    QTest::keyClick(nummer, Qt::Key_Tab);
    warten();
    // Must hold before the places are compared: if no customer had loaded, nothing would have
    // moved and the test would pass for the wrong reason.
    ASSERT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger(), 1);
    QStringList bewegt = testsupport::movedFields(vorher, testsupport::fieldPlaces(f, host.get()));
    EXPECT_TRUE(bewegt.isEmpty()) << "after the customer:\n" << bewegt.join(QLatin1Char('\n')).toStdString();

    // A second starting point with the customer in place, so that a move caused by the position is
    // reported on its own.
    const QMap<QString, QRect> mitKunde = testsupport::fieldPlaces(f, host.get());
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
    warten();
    bewegt = testsupport::movedFields(mitKunde, testsupport::fieldPlaces(f, host.get()));
    EXPECT_TRUE(bewegt.isEmpty()) << "after the position:\n" << bewegt.join(QLatin1Char('\n')).toStdString();
    faelle("with a customer and a position");

    // Leaves 20 pixels of the screen's width and 40 of its height free for what surrounds the
    // window's content.
    host->resize(1004, 728);
    warten();
    // Qt does not let a window with a layout go below the layout's minimum, so getting exactly
    // this size proves that the editor needs no more.
    ASSERT_EQ(host->size(), QSize(1004, 728)) << "the editor fits a window of a 1024x768 screen";
    faelle("in a window of a 1024x768 screen");

    // A quote of the firm opened again, in the same window: its head as whole as a new one's.
    registries.back()->AlleDatenModuleFreigeben();
    const int id = wert(QStringLiteral("select min(ID) from MOV_OFFERS where CONTACTID = 1")).toInt();
    // Without a quote of this customer min gives null, which toInt turns into 0.
    ASSERT_GT(id, 0);
    // The reopened quote gets its own processing object, which becomes the back of registries and
    // is the one the next lines use.
    registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(0)));
    ASSERT_EQ(registries.back()->editDocument(trans.get(), id, host.get(), 1, false, false), 0);
    auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
    ASSERT_NE(m, nullptr);
    // The old f belonged to the modules released above and must not be used any more.
    f = dynamic_cast<DocumentEditingFrameBase *>(m->Frame());
    ASSERT_NE(f, nullptr);
    warten();
    faelle("a quote opened again in a window of a 1024x768 screen");
    // The width was measured on an empty new quote, so equality here shows that filled fields ask
    // for no more room.
    EXPECT_EQ(f->minimumSizeHint().width(), breite);
    // The grid's body may scroll sideways; the other visible scroll areas may not. inherits
    // compares the class name as text, so it must be written with its namespace.
    for (QAbstractScrollArea *a : f->findChildren<QAbstractScrollArea *>())
        if (a->isVisible() && !a->inherits("grid::GridBody"))
            EXPECT_FALSE(a->horizontalScrollBar()->isVisible()) << a->metaObject()->className() << " " << a->objectName().toStdString();
}

// A position typed at once after the customer number's Tab, before anything else ran, is kept
// with the customer: nothing typed while the customer loads is lost.
TEST_F(GetippteEingaben, APositionTypedRightAfterTheCustomersTabIsKept)
{
    DocumentEditingFrameBase *f = neu(0);
    ASSERT_NE(f, nullptr);
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    QLineEdit *nummer = f->Partner()->cxTextEditSucheKundennummer;
    nummer->setFocus();
    // Without the focus the Tab below would not leave the field, and leaving it is what loads the
    // customer.
    ASSERT_TRUE(nummer->hasFocus());
    QTest::keyClicks(nummer, QStringLiteral("K-10001"));
    QTest::keyClick(nummer, Qt::Key_Tab);
    // Follows the Tab directly. A wait or processEvents in between would let the loading finish
    // first and take away the case under test.
    zelleTippen(*grid(f), 0, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger(), 1);
    const int id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
    // Exactly one row: none would mean the position was lost, two that it was stored again when
    // the customer arrived.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_OFFERS_POSITIONS where OFFERID = %1 and PRODUCTNO = 'P-30001'").arg(id)).toInt(), 1);
    EXPECT_FALSE(grid(f)->view()->value(0, grid(f)->view()->columnByName(QStringLiteral("PRODUCTID"))).toString().isEmpty());
}

// The remark of a product typed into a row goes when another product replaces it in that row.
TEST_F(GetippteEingaben, AReplacedProductTakesItsRemarkAlong)
{
    QStringList hinweise;
    // Collects the remark texts in a list in place of a text window, which would wait for a
    // person.
    ferolt::processing::DocumentRemarks::textfensterSeam() = [&hinweise](const QString &t) { hinweise << t; };
    // The pointer serves as a scope guard: its deleter clears the seam on every way out, also
    // after a failed ASSERT. It is declared after hinweise and so is destroyed first, before the
    // list the seam refers to is gone. The address given must not be null, or the deleter would
    // not run.
    const std::unique_ptr<void, void (*)(void *)> seamZurueck(&hinweise, [](void *) { ferolt::processing::DocumentRemarks::textfensterSeam() = {}; });
    firma->dm->IB_ConnectionMain.executeImmediate(QStringLiteral("update BAS_PRODUCTS set NOTES = 'Zerbrechlich' where PRODUCTNO = 'P-30001'"), trans.get());
    // The replacing product must have no remark of its own, since the count at the end is expected
    // to be 0.
    firma->dm->IB_ConnectionMain.executeImmediate(QStringLiteral("update BAS_PRODUCTS set NOTES = null where PRODUCTNO = 'P-30003'"), trans.get());
    const int erster = wert(QStringLiteral("select ID from BAS_PRODUCTS where PRODUCTNO = 'P-30001'")).toInt();
    DocumentEditingFrameBase *f = neu(0);
    ASSERT_NE(f, nullptr);
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    // The cast to a reference throws on a wrong type instead of giving null, so no separate check
    // follows.
    auto &m = dynamic_cast<PositionDocumentModule &>(f->Modul());
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
    // The remark must be there first, otherwise its absence after the exchange would prove
    // nothing.
    ASSERT_TRUE(m.Anmerkungen().SindAnmerkungenZuProduktVorhanden(erster));
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30003"), Qt::Key_Return);
    EXPECT_FALSE(m.Anmerkungen().SindAnmerkungenZuProduktVorhanden(erster)) << "the replaced product's remark is gone";
    EXPECT_EQ(m.Anmerkungen().Anzahl(), 0);
}

using GetippteKette = Getippt;

// Types a quote, converts it step by step and compares the rows of each document made with those
// of the quote. As the comparison goes back to the start, not to the step before, small losses
// cannot add up unseen.
TEST_F(GetippteKette, ATypedQuoteGoesOnToOrderDeliveryNoteInvoiceAndCreditNoteWithEveryPosition)
{
    int angebot = 0;
    tippen({0, "K-10001"}, angebot);
    ASSERT_GT(angebot, 0);
    QList<TVorgangsArt> ziele;
    const ConversionOptionsDialog vorher = setConversionOptionsDialog(alleOffenenPositionenNach(ziele));
    struct Zuruecksetzen
    {
        ConversionOptionsDialog d;
        // Puts the former dialog back also when an ASSERT leaves the test early, as the setting
        // reaches beyond this test.
        ~Zuruecksetzen() { setConversionOptionsDialog(d); }
    } zuruecksetzen{vorher};

    // The rows of a document as the conversions must carry them: product, quantity, price, discount.
    const auto zeilen = [this](int art, int id) {
        // Table and column names come from the kind's traits, so one query serves quotes, orders,
        // delivery notes, invoices and credit notes.
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(art);
        QStringList z;
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        // Takes rows with a product and free text rows and leaves out the others, such as an empty
        // input row. The order by POSID makes the sequence of the positions part of the
        // comparison.
        q.sql() << QStringLiteral("select POSTYPE, coalesce(PRODUCTNO, ''), AMOUNT, PRICENET_LC, DISCOUNT_PERCENTAGE from %1 where %2 = %3 "
                                  "and (PRODUCTID > 0 or POSTYPE = %4) order by POSID")
                       .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname).arg(id).arg(int(ptFreierText));
        q.open();
        for (; !q.eof(); q.next())
            z << QStringLiteral("%1 %2 x %3 à %4 -%5%").arg(q.fieldByIndex(0).asInteger()).arg(q.fieldByIndex(1).asString())
                     .arg(q.fieldByIndex(2).asDouble()).arg(q.fieldByIndex(3).asDouble(), 0, 'f', 2).arg(q.fieldByIndex(4).asDouble());
        return z;
    };
    // The editors let go of the quote before it is read and converted.
    for (auto &r : registries)
        r->AlleDatenModuleFreigeben();
    registries.clear();
    const QStringList quelle = zeilen(0, angebot);
    // tippen enters three rows that the query keeps. Fixing the count here prevents a comparison
    // of empty lists from passing.
    ASSERT_EQ(quelle.size(), 3) << quelle.join(QStringLiteral("; ")).toStdString();

    struct Schritt
    {
        TVorgangsArt von;
        QList<TVorgangsArt> nach;
        const char *status; // the source's conversion column of the first target
    };
    // Maps a kind to the ID of its document. It starts with the quote and grows with each
    // conversion, so a later step finds its source here.
    std::map<int, int> ids{{0, angebot}};
    // The quote becomes an order, the order a delivery note and an invoice together, and the
    // invoice a credit note. The sequence is fixed, because each source after the first is made by
    // an earlier step.
    for (const Schritt &c : {Schritt{0, {1}, "PROCESS_STATE_ORDERS"}, Schritt{1, {2, 3}, "PROCESS_STATE_INVOICES"},
                             Schritt{3, {4}, "PROCESS_STATE_CREDITS"}}) {
        SCOPED_TRACE(int(c.von));
        ziele = c.nach;
        TVorgangsUmwandlung u;
        TUmwandlungsArt art = uaNurUmwandeln;
        ferolt::documents::TErstellteVorgangsListe erstellt;
        // at throws if no earlier step made a document of this kind.
        const int quellID = ids.at(c.von);
        const ferolt::documents::TErstellteVorgangsListe keine;
        const int r = c.von == 0   ? u.AngebotUmwandeln(trans.get(), ferolt::documents::vvaVorgangUmwandeln, quellID, art, erstellt, keine, false, false)
                      : c.von == 1 ? u.AuftragUmwandeln(trans.get(), ferolt::documents::vvaVorgangUmwandeln, quellID, art, erstellt, keine, false, false)
                                   : u.RechnungUmwandeln(trans.get(), ferolt::documents::vvaVorgangUmwandeln, quellID, art, erstellt, keine, false, false);
        ASSERT_EQ(r, 0);
        // One new document for each target asked for, no more and no fewer.
        ASSERT_EQ(erstellt.size(), c.nach.size());
        for (const ferolt::documents::TErstellterVorgang &e : erstellt) {
            SCOPED_TRACE(int(e.VorgangsArt));
            const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(e.VorgangsArt);
            ids[e.VorgangsArt] = e.VorgangsID;
            EXPECT_EQ(zeilen(e.VorgangsArt, e.VorgangsID), quelle) << "every position with its quantity, price and discount: " << zeilen(e.VorgangsArt, e.VorgangsID).join(QStringLiteral("; ")).toStdString();
            // Both counts skip nulls, so their difference is the number of repeats: the values 1,
            // 2, 2 give 3 - 2 = 1, and 0 means no value occurs twice.
            for (const char *spalte : {"POSID", "POSNO"})
                EXPECT_EQ(wert(QStringLiteral("select count(%4) - count(distinct %4) from %1 where %2 = %3").arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname).arg(e.VorgangsID).arg(QLatin1String(spalte))).toInt(), 0)
                    << spalte << ": no number of the first columns twice";
            const QString nummer = wert(QStringLiteral("select %1 from %2 where ID = %3").arg(t.VorgangsNummerFeldname, t.VorgangsKopfTabelle).arg(e.VorgangsID)).toString();
            // The prefix has three characters and the whole number eight, which leaves five for
            // the running part.
            const QString kuerzel = QString::fromLatin1(e.VorgangsArt == 1 ? "AU-" : e.VorgangsArt == 2 ? "LS-" : e.VorgangsArt == 3 ? "RE-" : "GU-");
            EXPECT_TRUE(nummer.startsWith(kuerzel) && nummer.size() == 8) << "numbered from its range: " << nummer.toStdString();
        }
        // The name of the state table is built from the head table without its first four
        // characters: MOV_OFFERS gives MOV_PROCESS_INFO_OFFERS. For the order, the column read is
        // the one for invoices.
        const ferolt::documents::DocumentKindTraits &q = *ferolt::documents::VorgangsArtTraits(c.von);
        EXPECT_EQ(wert(QStringLiteral("select %1 from MOV_PROCESS_INFO_%2 where INSTANCE_ID = %3").arg(QLatin1String(c.status), q.VorgangsKopfTabelle.mid(4)).arg(quellID)).toInt(), 2)
            << "the source's conversion column shows the target as fully made (●)";
    }
}

// Works on the real editor window instead of a bare frame, since the window's buttons are what
// Return could press.
TEST_F(GetippteEingaben, ReturnInTheCustomerNumberLooksItUpAndPressesNoButtonOfTheWindow)
{
    int gefragt = 0;
    // Counts the calls and returns at once, so an unwanted conversion shows up as a number and not
    // as a dialog that blocks the test.
    const ConversionOptionsDialog vorher = setConversionOptionsDialog(
        [&gefragt](db::FbTransaction *, std::int32_t, TVorgangsArt, std::int32_t, TVorgangsArt &, TZuErzeugendeVorgaenge &,
                   ferolt::documents::TVorgangsEintraege &, ferolt::documents::TVorgangskettenPositionen &, TUmwandlungsArt &, bool, bool) {
            ++gefragt;
            return std::uint8_t(254);
        });
    struct Zuruecksetzen
    {
        ConversionOptionsDialog d;
        ~Zuruecksetzen() { setConversionOptionsDialog(d); }
    } zuruecksetzen{vorher};

    // Declared after the guard, so the window is destroyed while the counting dialog is still in
    // place.
    ferolt::offers::TFO_AngebotNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangNeuOeffnen());
    w.show();
    auto *f = w.findChild<DocumentEditingFrameBase *>();
    ASSERT_NE(f, nullptr);
    // In a Qt dialog Return in a line edit presses the default button, or an auto-default one, so
    // neither property may be set on these two.
    for (QPushButton *b : {w.ButtonSpeichern, w.ButtonAbbrechen})
        EXPECT_FALSE(b->autoDefault() || b->isDefault()) << b->text().toStdString();
    QLineEdit *nummer = f->Partner()->cxTextEditSucheKundennummer;
    nummer->setFocus();
    QTest::keyClicks(nummer, QStringLiteral("K-10002"));
    QTest::keyClick(nummer, Qt::Key_Return);
    EXPECT_TRUE(w.isVisible()) << "Return saved or closed the window";
    // Shows that Return did its work in the field; without this a key that was simply ignored
    // would pass too.
    EXPECT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger(),
              wert(QStringLiteral("select ID from BAS_CONTACTS where CONTACTNO = 'K-10002'")).toInt());
    EXPECT_EQ(gefragt, 0) << "Return opened the conversion";
    // Return again, now with the customer taken: still nothing pressed.
    QTest::keyClick(nummer, Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(gefragt, 0);
    // Gives up the open document before the window goes out of scope.
    w.AlleAbbrechen();
}

// A new delivery note goes to its customer's delivery address and person, whether the customer is
// the configured default one or typed by number; the delivery person stands in for the main one
// where the delivery address is the main address; an order keeps the main data.
TEST_F(GetippteEingaben, ANewDeliveryNoteTakesTheDeliveryAddressAndPersonOfItsCustomer)
{
    const int kunde = wert(QStringLiteral("select ID from BAS_CONTACTS where CONTACTNO = 'K-10001'")).toInt();
    ASSERT_GT(kunde, 0);
    const struct
    {
        const char *fall;
        int art;
        bool standardKunde;
        // The three inputs go to the contact's DEL_ADDRESSID, the PERSONID of address 2 and the
        // contact's DEL_PERSONID. With 2, 2, 1 the address's own person 2 is expected, so it goes
        // before the delivery person. With 1, 1, 2 the delivery address is the main one, and
        // delivery person 2 replaces main person 1.
        int lieferanschrift, personDerAnschrift, lieferperson;
        const char *name1, *strasse, *ort;
        int person;
        const char *personName;
    } faelle[] = {
        {"default customer", 2, true, 2, 1, 1, "Müller Haustechnik GmbH Lager", "Am Hafen 3", "Potsdam", 1, "Berg"},
        {"typed customer", 2, false, 2, 1, 1, "Müller Haustechnik GmbH Lager", "Am Hafen 3", "Potsdam", 1, "Berg"},
        {"typed customer, the address's own person", 2, false, 2, 2, 1, "Müller Haustechnik GmbH Lager", "Am Hafen 3", "Potsdam", 2, "Schmidt"},
        {"default customer, the address's own person", 2, true, 2, 2, 1, "Müller Haustechnik GmbH Lager", "Am Hafen 3", "Potsdam", 2, "Schmidt"},
        {"main address as delivery address, a delivery person", 2, false, 1, 1, 2, "Müller Haustechnik GmbH", "Friedrichstraße 12", "Berlin", 2, "Schmidt"},
        {"an order", 1, false, 2, 2, 2, "Müller Haustechnik GmbH", "Friedrichstraße 12", "Berlin", 1, "Berg"},
        {"an order for the default customer", 1, true, 2, 2, 2, "Müller Haustechnik GmbH", "Friedrichstraße 12", "Berlin", 1, "Berg"},
    };
    ferolt::configuration::TStandardKontakte &standard = *Global()->glKonfiguration->StandardKontakte();
    // A copy, not a reference, because standard is the global configuration itself and is changed
    // in the loop.
    const ferolt::configuration::TStandardKontakte vorher = standard;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        // Both updates run in each pass, so no case depends on what the one before it left in the
        // tables.
        firma->dm->IB_ConnectionMain.executeImmediate(
            QStringLiteral("update BAS_CONTACTS set DEL_ADDRESSID = %1, DEL_PERSONID = %2 where ID = %3").arg(f.lieferanschrift).arg(f.lieferperson).arg(kunde),
            trans.get());
        firma->dm->IB_ConnectionMain.executeImmediate(
            QStringLiteral("update BAS_CONTACT_ADDRESSES set PERSONID = %1 where ID = 2").arg(f.personDerAnschrift), trans.get());
        // Set for delivery notes and orders alike, whichever the case opens. With 0 there is no
        // default customer, and the number has to be typed.
        standard.skLieferscheine.ID = f.standardKunde ? kunde : 0;
        standard.skAuftraege.ID = f.standardKunde ? kunde : 0;
        DocumentEditingFrameBase *rahmen = f.standardKunde ? neu(f.art) : neuFuer(f.art, "K-10001");
        // Restored right after the document is opened, before the ASSERT that could leave the test
        // with a changed global configuration.
        standard = vorher;
        ASSERT_NE(rahmen, nullptr);
        db::DataSet &k = *rahmen->Modul().KopfDaten();
        EXPECT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), kunde);
        // A delivery note takes the address set for the case, an order stays with main address 1
        // although the contact's delivery address is 2.
        EXPECT_EQ(k.field(QStringLiteral("ADDRESSID")).asInteger(), f.art == 2 ? f.lieferanschrift : 1);
        EXPECT_EQ(k.field(QStringLiteral("NAME1")).asString(), QString::fromUtf8(f.name1));
        EXPECT_EQ(k.field(QStringLiteral("STREET")).asString(), QString::fromUtf8(f.strasse));
        EXPECT_EQ(k.field(QStringLiteral("CITY")).asString(), QString::fromUtf8(f.ort));
        // The postcode of address 2 is expected only where a delivery note goes there; the
        // delivery note to address 1 and the orders expect that of the main address.
        EXPECT_EQ(k.field(QStringLiteral("ZIPCODE")).asString(), QString::fromUtf8(f.art == 2 && f.lieferanschrift == 2 ? "14467" : "10117"));
        EXPECT_EQ(k.field(QStringLiteral("PERSONID")).asInteger(), f.person);
        EXPECT_EQ(k.field(QStringLiteral("PERSON_NAME1")).asString(), QString::fromUtf8(f.personName));
        // What the editor shows of the head.
        EXPECT_EQ(rahmen->Partner()->cxTextEditSucheKundennummer->text(), QStringLiteral("K-10001"));
        // The next case changes the same contact and opens its own document, so nothing of this
        // one stays open.
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
        registries.clear();
    }
}

// Multiplies the tests declared with TEST_P for Getippt. Those under the alias names use TEST_F
// and have no parameter, so they must not call GetParam.
INSTANTIATE_TEST_SUITE_P(Arten, Getippt,
                         ::testing::Values(TippArt{0, "K-10001"}, TippArt{1, "K-10001"},
                                           TippArt{2, "K-10001"}, TippArt{3, "K-10001"},
                                           TippArt{4, "K-10001"}, TippArt{7, "L-20001"},
                                           TippArt{8, "L-20001"}),
                         [](const ::testing::TestParamInfo<TippArt> &i) { return std::string("Art") + std::to_string(i.param.art); });

} // namespace

namespace {

using EditorFensterGroesse = Getippt;

// Every document editor fits a 1280x800 screen: the window can be made that small, and its
// buttons stay on it.
TEST_F(EditorFensterGroesse, EveryDocumentEditorFitsA1280x800Screen)
{
    // Takes the common base class, so one check serves the seven windows. An ASSERT that fails in
    // here ends this window's check, and the next window is still tried.
    const auto pruefen = [&](ferolt::documenteditors::DocumentEditorWindow &w, const char *art) {
        SCOPED_TRACE(art);
        ASSERT_TRUE(w.VorgangNeuOeffnen({}, false));
        // Either value can keep the window from getting smaller, so the larger one counts for each
        // side: a hint of 900x720 and a minimum of 1004x704 give 1004x720.
        const QSize mindestens = w.minimumSizeHint().expandedTo(w.minimumSize());
        EXPECT_LE(mindestens.width(), 1280);
        // 40 of the 800 pixels are left for the title bar and whatever else the desktop shows.
        EXPECT_LE(mindestens.height(), 760);
        w.resize(1280, 760);
        w.show();
        QCoreApplication::processEvents();
        EXPECT_LE(w.width(), 1280);
        for (QPushButton *b : {w.ButtonSpeichern, w.ButtonAbbrechen}) {
            // The button's own position is relative to its parent widget, so it is mapped to the
            // window before the two rectangles are compared.
            const QRect r(b->mapTo(&w, QPoint(0, 0)), b->size());
            EXPECT_TRUE(w.rect().contains(r)) << b->text().toStdString();
        }
        w.AlleAbbrechen();
    };
    {
        // The block ends the window's life before the next one is made; the windows share the
        // test's transaction.
        ferolt::offers::TFO_AngebotNeuBearbeiten01 w(trans.get());
        pruefen(w, "Angebot");
    }
    {
        ferolt::orders::TFO_AuftragNeuBearbeiten01 w(trans.get());
        pruefen(w, "Auftrag");
    }
    {
        ferolt::deliverynotes::TFO_LieferscheinNeuBearbeiten01 w(trans.get());
        pruefen(w, "Lieferschein");
    }
    {
        ferolt::invoices::TFO_RechnungNeuBearbeiten01 w(trans.get());
        pruefen(w, "Rechnung");
    }
    {
        ferolt::creditnotes::TFO_GutschriftNeuBearbeiten01 w(trans.get());
        pruefen(w, "Gutschrift");
    }
    {
        ferolt::purchaseorders::TFO_BestellungNeuBearbeiten01 w(trans.get());
        pruefen(w, "Bestellung");
    }
    {
        ferolt::pricerequests::TFO_PreisanfrageNeuBearbeiten01 w(trans.get());
        pruefen(w, "Preisanfrage");
    }
}

} // namespace

namespace {
// A person may begin a row in "Menge": the quantity, Tab, the product number, Tab.
TEST_F(GetippteEingaben, AProductNumberTypedAfterTheQuantitysTabFillsTheRow)
{
    const auto gedrueckt = [](const QString &text) {
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), char(c.unicode()));
    };
    DocumentEditingFrameBase *f = neuFuer(0, "K-10001");
    ASSERT_NE(f, nullptr);
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    grid::GridBody *body = g->gridControl()->body();
    grid::GridColumn *produkt = g->view()->columnByName(QStringLiteral("PRODUCTID"));
    grid::GridColumn *menge = g->view()->columnByName(QStringLiteral("AMOUNT"));
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    const QModelIndex zelle = body->model()->index(0, menge->sourceColumn());
    body->scrollTo(zelle);
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(zelle).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(body->currentIndex().column(), menge->sourceColumn());
    // One click must open the editor in "Menge", because the keys that follow go to the widget
    // with the focus.
    ASSERT_NE(g->gridControl()->cellEditor(), nullptr);
    gedrueckt(QStringLiteral("3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(body->currentIndex().column(), produkt->sourceColumn()) << "the Tab after Menge goes to Produkt-Nr.";
    EXPECT_NE(g->gridControl()->cellEditor(), nullptr) << "Produkt-Nr. takes the keys at once";
    gedrueckt(QStringLiteral("P-30002"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    const int id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
    // The product came after the quantity, and a product alone gives one piece. The stored 3 shows
    // that filling in the product keeps a quantity already typed.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT from MOV_OFFERS_POSITIONS where OFFERID = %1 and PRODUCTNO = 'P-30002'").arg(id)).toDouble(), 3.0);

    // Return after a quantity ends the edit there; Shift+Tab goes back to the cell before "Menge".
    ASSERT_GE(g->view()->rowCount(), 2);
    const QModelIndex neu = body->model()->index(1, menge->sourceColumn());
    body->scrollTo(neu);
    QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(neu).center());
    QCoreApplication::processEvents();
    ASSERT_NE(g->gridControl()->cellEditor(), nullptr);
    gedrueckt(QStringLiteral("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(g->gridControl()->cellEditor(), nullptr) << "Return opens no further cell";
    // Opens the same cell again without a click, now with the 2 in it. The 4 typed next must
    // replace that text; the check for 4.0 at the end would fail on 24 or 42.
    ASSERT_TRUE(g->gridControl()->editCell(1, menge));
    gedrueckt(QStringLiteral("4"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    // Columns can stand in another order on screen than in the model, so before and after are
    // judged by the header's visual positions.
    const QHeaderView *kopf = body->header();
    EXPECT_LT(kopf->visualIndex(body->currentIndex().column()), kopf->visualIndex(menge->sourceColumn())) << "Shift+Tab goes back";
    EXPECT_EQ(body->currentIndex().row(), 1);
    EXPECT_NE(g->gridControl()->cellEditor(), nullptr) << "the cell before takes the keys at once";
    // Leaving the cell backwards must store the quantity just as Return and Tab do.
    EXPECT_DOUBLE_EQ(g->view()->value(1, menge).toDouble(), 4.0);
}
} // namespace
