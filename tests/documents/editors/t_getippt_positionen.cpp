// The positions grid of a typed document: a row's type chosen, a row pasted, the variables of a
// position's description replaced on saving.

#include "GetipptFixture.h"

namespace {

using GetippteArten = Getippt;

// Row 1, the row the grid appends itself, is the one changed; row 0 with its product is the
// control. The two halves build on each other: the keyboard takes row 1 from ptNormal to
// ptFreierText, the menu then has to tick that type and take the row back to ptNormal.
TEST_F(GetippteArten, ThePositionTypeIsChosenByKeyboardAndFromTheContextMenu)
{
    DocumentEditingFrameBase *f = neu(0);
    ASSERT_NE(f, nullptr);
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    // Filling row 0 is what brings row 1 into being, and the checks and steps below index row 1,
    // hence the assertion on at least two rows.
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
    ASSERT_GE(g->view()->rowCount(), 2);
    grid::GridColumn *typ = g->view()->columnByName(QStringLiteral("POSTYPE"));
    const auto typVon = [&](int zeile) { return g->view()->value(zeile, typ).toInt(); };
    ASSERT_EQ(typVon(1), int(ptNormal));
    grid::GridColumn *posId = g->view()->columnByName(QStringLiteral("POSID"));
    EXPECT_EQ(g->view()->value(0, posId).toInt(), 1);
    EXPECT_EQ(g->view()->value(1, posId).toInt(), 2) << "the appended row is numbered after the first, not like it";

    // By keyboard: the cell's list opened in the empty row, Down to "freier Text", Return.
    ASSERT_TRUE(g->gridControl()->editCell(1, typ));
    auto *liste = qobject_cast<QComboBox *>(g->gridControl()->cellEditor());
    ASSERT_NE(liste, nullptr);
    liste->setFocus();
    // Entries are told by their data, not by their text or place, so the order of the list may
    // change as long as free text lies below the starting entry: Down does not wrap round. The
    // count bounds the key presses, so a list without that type ends in a failed expectation and
    // not in an endless loop.
    for (int i = 0; i < liste->count() && liste->currentData().toInt() != int(ptFreierText); ++i) {
        QTest::keyClick(liste, Qt::Key_Down);
    }
    QTest::keyClick(liste, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(typVon(1), int(ptFreierText));

    // From the context menu: back to the normal position.
    g->fokusSetzen(1);
    QMenu *menue = g->gridControl()->popupMenu();
    ASSERT_NE(menue, nullptr);
    // The menu is never popped up, as that would need a person to close it. Emitting the signal
    // runs what is connected to it, as a real opening would; the focus has to be on row 1 before,
    // since the tick and the change are expected for that row.
    emit menue->aboutToShow();
    QMenu *arten = nullptr;
    // The menu test passes over plain actions that have the same text, so arten is either a real
    // submenu or null.
    for (QAction *a : menue->actions())
        if (a->menu() && a->text() == QStringLiteral("Pos.-Art"))
            arten = a->menu();
    ASSERT_NE(arten, nullptr);
    EXPECT_TRUE(arten->isEnabled());
    QAction *normal = nullptr;
    for (QAction *a : arten->actions()) {
        if (a->data().toInt() == int(ptFreierText))
            EXPECT_TRUE(a->isChecked()) << "the row's own type is ticked";
        if (a->data().toInt() == int(ptNormal))
            normal = a;
    }
    ASSERT_NE(normal, nullptr);
    // Triggering works without the menu being visible, but does nothing on a disabled action,
    // which is why the submenu's state is checked first.
    normal->trigger();
    EXPECT_EQ(typVon(1), int(ptNormal));
    EXPECT_EQ(typVon(0), int(ptNormal)) << "the product row keeps its type";
}

} // namespace

namespace {

using GetippteAblage = Getippt;

// A row copied and pasted into the empty last row the person went to, by a mouse click or by
// the Down key: the copy is written into that row.
TEST_F(GetippteAblage, APasteGoesIntoTheEmptyRowThePersonWentTo)
{
    // The cells take product numbers while the positions table holds product IDs, so both IDs are
    // looked up here for the comparison at the end.
    const int erster = wert(QStringLiteral("select ID from BAS_PRODUCTS where PRODUCTNO = 'P-30001'")).toInt();
    const int zweiter = wert(QStringLiteral("select ID from BAS_PRODUCTS where PRODUCTNO = 'P-30004'")).toInt();
    // Each round makes a document of its own, so the second one starts again with two filled rows
    // and not with the row pasted in the first.
    for (const bool taste : {false, true}) {
        SCOPED_TRACE(taste ? "Down key" : "click");
        DocumentEditingFrameBase *f = neuFuer(0, "K-10001");
        ASSERT_NE(f, nullptr);
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
        // The quantity 3 marks the row to be copied, as the other row gets 2. The last count looks
        // for it to see that the quantity came along with the product.
        zelleTippen(*g, 0, "AMOUNT", QStringLiteral("3"), Qt::Key_Return);
        zelleTippen(*g, 1, "PRODUCTID", QStringLiteral("P-30004"));
        zelleTippen(*g, 1, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);
        ASSERT_EQ(g->view()->rowCount(), 3) << "two rows and the empty one";
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        grid::GridBody *body = g->gridControl()->body();
        const int spalte = g->view()->columnByName(QStringLiteral("PRODUCTID"))->sourceColumn();
        const auto klicken = [&](int zeile) {
            const QModelIndex zelle = body->model()->index(zeile, spalte);
            // Scrolling comes first: the rectangle of a cell outside the viewport has its centre
            // outside too, and the click would miss the row.
            body->scrollTo(zelle);
            QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(zelle).center());
            QCoreApplication::processEvents();
        };
        auto *kopieren = f->findChild<QAction *>(QStringLiteral("ActionPositionKopieren"));
        auto *einfuegen = f->findChild<QAction *>(QStringLiteral("ActionPositionEinfuegen"));
        ASSERT_TRUE(kopieren && einfuegen);
        klicken(0);
        kopieren->trigger();
        QCoreApplication::processEvents();
        // Both ways end on row 2, the empty one: the click directly, the key by one step down from
        // row 1. The key is sent to the body itself, not to whatever widget has the focus.
        if (taste) {
            klicken(1);
            QTest::keyClick(body, Qt::Key_Down);
            QCoreApplication::processEvents();
        } else {
            klicken(2);
        }
        // A disabled action ignores its trigger, so without this check a refused paste would show
        // up only as a missing row further down.
        ASSERT_TRUE(einfuegen->isEnabled());
        einfuegen->trigger();
        QCoreApplication::processEvents();
        const int id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
        // The stored rows in their order.
        QList<int> produkte;
        {
            db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
            q.sql() << QStringLiteral("select coalesce(PRODUCTID, 0) from MOV_OFFERS_POSITIONS where OFFERID = %1 order by POSID").arg(id);
            for (q.open(); !q.eof(); q.next())
                produkte << q.fieldByIndex(0).asInteger();
        }
        // Rows without a product read as 0 through the coalesce, and those at the end are dropped:
        // first, second, first, 0 becomes first, second, first. A 0 between filled rows stays, so
        // a paste that left a gap would still fail.
        while (!produkte.isEmpty() && produkte.last() == 0)
            produkte.removeLast();
        EXPECT_EQ(produkte, (QList<int>{erster, zweiter, erster})) << "the copy is in the row gone to, below the last filled one";
        EXPECT_EQ(g->view()->rowCount(), 4) << "and a new empty row follows";
        // Two rows are the original and its copy.
        EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_OFFERS_POSITIONS where OFFERID = %1 and PRODUCTID = %2 and AMOUNT = 3").arg(id).arg(erster)).toInt(), 2);
    }
}

} // namespace

namespace {

using GetippteTextvariablen = Getippt;

// A product whose description holds a text variable: saving the document stores the row's
// value in the position, for every kind with positions, as the program installs the variables.
TEST_F(GetippteTextvariablen, SavingReplacesTheVariablesOfThePositionDescriptionsOfEveryKind)
{
    const auto vorher = ferolt::documents::setDocumentTextVariables(std::make_shared<ferolt::reporting::DocumentTextVariablesService>());
    // A shared_ptr calls its deleter even when it holds null, so the previous service comes back
    // on each way out of the test, also when a failed ASSERT returns early. Otherwise later tests
    // in the same process would run with the service set here.
    const std::shared_ptr<void> zurueck(nullptr, [vorher](void *) { ferolt::documents::setDocumentTextVariables(vorher); });
    QTextDocument d;
    QTextCursor c(&d);
    c.insertText(QStringLiteral("Charge "));
    // The text in braces is what a reader sees; the code PRODUCT_INDIVIDUAL01 travels in the
    // character format.
    c.insertText(QStringLiteral("{Produkt: Individuelles Feld 1}"),
                 ferolt::reporting::TTextvariablenKonvertierung::FeldFormat(c.charFormat(), QStringLiteral("PRODUCT_INDIVIDUAL01"), 1));
    // Text inserted at the cursor takes the format of the text before it. Without this reset "
    // Stück" would carry the variable's format as well.
    c.setCharFormat(QTextCharFormat());
    c.insertText(QStringLiteral(" Stück"));
    {
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("update BAS_PRODUCTS set DESCRIPTION_L01 = :T, INDIVIDUAL01 = 'A-77' where PRODUCTNO = 'P-30001'");
        q.param(QStringLiteral("T")).setBytes(ferolt::richtext::toBytes(d));
        q.execute();
    }
    // The first entry spells out std::pair so that the type of the list can be deduced; the bare
    // braces after it follow that type. Kinds 7 and 8 take an L number as partner, the others a K
    // number.
    for (const auto &[art, partner] : {std::pair{0, "K-10001"}, {1, "K-10001"}, {2, "K-10001"}, {3, "K-10001"}, {4, "K-10001"},
                                       {7, "L-20001"}, {8, "L-20001"}}) {
        SCOPED_TRACE(art);
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(art);
        DocumentEditingFrameBase *f = neuFuer(art, partner);
        ASSERT_NE(f, nullptr);
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
        zelleTippen(*g, 0, "AMOUNT", QStringLiteral("12"), Qt::Key_Return);
        std::int8_t code = 0;
        // Saving is the step that replaces the variables, so the stored description is read after
        // it. The code is cast because an int8_t would be printed as a character.
        ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
        const int id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
        // Table and ID column differ by kind and come from its traits. The first arg call fills %1
        // and %2 together, the second the remaining %3.
        const QByteArray gespeichert = wert(QStringLiteral("select PRODUCT_DESCRIPTION_L01 from %1 where %2 = %3 and PRODUCTNO = 'P-30001'")
                                                .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname)
                                                .arg(id))
                                           .toByteArray();
        const QString text = ferolt::richtext::toPlainText(gespeichert);
        EXPECT_EQ(text.trimmed(), QStringLiteral("Charge A-77 Stück"));
        EXPECT_FALSE(text.contains(QLatin1Char('{'))) << text.toStdString();
    }
}

} // namespace

namespace {

using GetippteBeschreibung = Getippt;

// A description over two lines shows on one line in its cell, its words still apart.
TEST_F(GetippteBeschreibung, ADescriptionOverTwoLinesShowsOnOneLineWithItsWordsApart)
{
    db::FbQuery u(&firma->dm->IB_ConnectionMain, trans.get());
    u.sql() << QStringLiteral("update BAS_PRODUCTS set DESCRIPTION_L01 = :D where PRODUCTNO = 'P-30002'");
    // One break is a bare line feed, the other a carriage return with line feed; the cell has to
    // show a single blank for either. The product is changed before its number is typed, as the
    // row takes its description from there.
    u.param(QStringLiteral("D")).setValue(ferolt::richtext::fromPlainText(QStringLiteral("Kabeltrommel\n25 m\r\nmit Schutzkontakt")));
    u.execute();
    DocumentEditingFrameBase *f = neu(3);
    ASSERT_NE(f, nullptr);
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30002"));
    EXPECT_EQ(g->view()->displayText(0, g->view()->columnByName(QStringLiteral("PRODUCT_DESCRIPTION_L01"))),
              QStringLiteral("Kabeltrommel 25 m mit Schutzkontakt"));
}

} // namespace

namespace {

using GetippteGutschriftsVariablen = Getippt;

// A credit note typed for a customer: its payment-condition text names the customer's number and
// its product's description the product's number; the print shows the values, not the names.
TEST_F(GetippteGutschriftsVariablen, ThePrintShowsTheCustomersAndTheProductsValuesInPlaceOfTheirVariables)
{
    const auto vorher = ferolt::documents::setDocumentTextVariables(std::make_shared<ferolt::reporting::DocumentTextVariablesService>());
    const std::shared_ptr<void> zurueck(nullptr, [vorher](void *) { ferolt::documents::setDocumentTextVariables(vorher); });
    // Builds a rich text with one variable between fixed words, for example "Artikel {Produkt:
    // Nummer} Ende". The word after the variable shows in the print that the replacement ends
    // where the variable does.
    const auto variable = [](const QString &vorne, const QString &code, const QString &name) {
        QTextDocument d;
        QTextCursor c(&d);
        c.insertText(vorne);
        c.insertText(QStringLiteral("{") + name + QStringLiteral("}"),
                     ferolt::reporting::TTextvariablenKonvertierung::FeldFormat(c.charFormat(), code, 1));
        c.setCharFormat(QTextCharFormat());
        c.insertText(QStringLiteral(" Ende"));
        return ferolt::richtext::toBytes(d);
    };
    {
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("update BAS_PRODUCTS set DESCRIPTION_L01 = :T where PRODUCTNO = 'P-30001'");
        q.param(QStringLiteral("T")).setBytes(variable(QStringLiteral("Artikel "), QStringLiteral("POSITION_PRODUCTNO"), QStringLiteral("Produkt: Nummer")));
        q.execute();
        db::FbQuery z(&firma->dm->IB_ConnectionMain, trans.get());
        // The test picks no payment condition in the document, so the text goes into the one
        // marked as default for credits, before the credit note is made.
        z.sql() << QStringLiteral("update SUP_PAYMENT_CONDITIONS set TEXT_CREDITS_L01 = :T where DEFAULT_FOR_CREDITS = -1");
        z.param(QStringLiteral("T")).setBytes(variable(QStringLiteral("Kunde "), QStringLiteral("CONTACT_CONTACTNO"), QStringLiteral("Kontakt: Nummer")));
        z.execute();
    }
    DocumentEditingFrameBase *f = neuFuer(4, "K-10001");
    ASSERT_NE(f, nullptr);
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
    zelleTippen(*g, 0, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);
    std::int8_t code = 0;
    ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
    const int id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
    testsupport::TempFolder ordner;
    // The print is given the transaction and the document's ID, not the open frame, so the
    // document has to be saved by then.
    const QString text = testsupport::belegDruckText(trans.get(), 4, id, ordner.path());
    EXPECT_TRUE(text.contains(QStringLiteral("Artikel P-30001 Ende"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Kunde K-10001 Ende"))) << text.toStdString();
    // Both variable names end in "Nummer}", so this one check finds either of them left
    // unreplaced.
    EXPECT_FALSE(text.contains(QStringLiteral("Nummer}"))) << text.toStdString();
}

} // namespace
