// The positions grid of the quote and order editors: typing, the product pick, the type rules
// and the description language, on real widgets over a real company database.
#include "PositionenFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AdvGlassButtonFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_RichEditPopup01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "documents/model/uUN_RechenFunktionen.h"
#include "platform/format/NumberFormat.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridPopupEdit.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridWidgets.h"
#include "02_Bewegungsdaten/03_Lieferscheine/uFR_LieferscheinNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_RechnungNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/05_Gutschriften/uFR_GutschriftNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFR_BestellungNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFR_PreisanfrageNeuBearbeitenFrameDM.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QPointer>
#include <QWheelEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

namespace {

using ferolt::ui::ButtonOk;

// Adds to the base fixture two priced products and the registration of further kinds. The tests
// open an editor with neu or bearbeiten, type through e.grid, then compare two views: gespeichert
// for the stored field and zelle or displayText for what the grid holds or shows.
class PositionsGridTest : public Positionen
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, as the two prices are added on top of it. P gets 10 net and
        // 11.90 gross, Q 20 net and 23.80 gross; the sums expected below rest on the 10 of P.
        Positionen::SetUp();
        preis(2, P, 1, 10, 11.9);
        preis(2, Q, 1, 20, 23.8);
    }
    // Every kind with positions has its editing registered, beside the quotes and orders.
    static void alleArtenRegistrieren()
    {
        // Kinds 0 and 1 need none of these calls. A test that opens another kind with neu
        // registers it beforehand, either here or, as the wheel test does, by calling just the
        // functions it needs.
        RechnungsBearbeitungRegistrieren();
        LieferscheinBearbeitungRegistrieren();
        GutschriftsBearbeitungRegistrieren();
        BestellungsBearbeitungRegistrieren();
        PreisanfrageBearbeitungRegistrieren();
    }
    // Gives the stored description of a row as plain text, without its rich-text format. The slot
    // is padded to two digits, so 1 reads PRODUCT_DESCRIPTION_L01 and 10 reads
    // PRODUCT_DESCRIPTION_L10.
    QString text(int k, int id, int slot = 1)
    {
        QString t;
        // The field name is a temporary byte array whose constData pointer is valid until the end
        // of this full expression. Keep building the name and the call to gespeichert in one
        // statement.
        ferolt::richtext::readPlainText(gespeichert(k, id, QStringLiteral("PRODUCT_DESCRIPTION_L%1").arg(slot, 2, 10, QLatin1Char('0')).toLatin1().constData())
                                            .toByteArray(),
                                        t);
        return t;
    }
};

// Follows one quote through three rows: a product row, a text row and the empty row after it. The
// row ids are read once each row exists, so that the stored fields can be checked apart from the
// grid.
TEST_F(PositionsGridTest, TypingAnAmountAndPickingAProductFillsTheRowAndAppendsTheNext)
{
    Editor &e = neu(0);
    db::DataSet &k = *e.grid.modul().KopfDaten();
    k.edit();
    // The head's 5 percent is set before any row is filled, because the appended row is expected
    // to start with it as its own line discount.
    k.field(QStringLiteral("TOTALDISCOUNT_PERCENTAGE")).setDouble(5);
    k.post();
    ASSERT_EQ(zeilen(e), 1) << "a new quote shows one empty row";

    // The amount is typed before the product on purpose: the pick has to fill in number, VAT code
    // and price while leaving the 3 alone.
    ASSERT_TRUE(e.grid.eingeben(0, QStringLiteral("AMOUNT"), QStringLiteral("3")));
    EXPECT_EQ(zeilen(e), 1) << "no product yet: the row is still empty";
    // The pick goes to the focused row and returns 0 when the product was taken, -1 when it was
    // refused, as in the read-only case at the end.
    ASSERT_EQ(e.grid.ProduktUebernehmen(P), 0);
    const int erste = id(e, 0);
    EXPECT_EQ(gespeichert(0, erste, "PRODUCTNO").toString(), QStringLiteral("P-1"));
    EXPECT_EQ(gespeichert(0, erste, "AMOUNT").toDouble(), 3.0);
    EXPECT_EQ(gespeichert(0, erste, "VATCODE").toInt(), 1);
    EXPECT_NEAR(gespeichert(0, erste, "PRICENET_LC").toDouble(), 10.0, 1e-9);
    // 3 pieces at 10 net give 30. This total is taken before any discount; the reduced fields
    // carry the discounted values.
    EXPECT_NEAR(gespeichert(0, erste, "TOTALNET_LC").toDouble(), 30.0, 1e-9);
    ASSERT_EQ(zeilen(e), 2) << "the filled row appends the next";
    const int zweite = id(e, 1);
    EXPECT_EQ(gespeichert(0, zweite, "AMOUNT").toDouble(), 1.0);
    EXPECT_EQ(gespeichert(0, zweite, "DISCOUNT_PERCENTAGE").toDouble(), 5.0);
    EXPECT_EQ(zelle(e, 0, "PRODUCTID").toString(), QStringLiteral("P-1")) << "the grid shows the number";

    // A text row filled appends a row without amount or discount.
    e.grid.fokusSetzen(1);
    // Changing the type alone does not add a row. The row count goes to 3 after the description is
    // typed, since the text is what fills a text row.
    ASSERT_TRUE(e.grid.eingeben(1, QStringLiteral("POSTYPE"), int(ptFreierText)));
    EXPECT_FALSE(e.grid.zelleBearbeitbar(1, QStringLiteral("AMOUNT")));
    EXPECT_FALSE(e.grid.zelleBearbeitbar(1, QStringLiteral("PRICENET_LC")));
    EXPECT_TRUE(e.grid.zelleBearbeitbar(1, QStringLiteral("PRODUCT_DESCRIPTION_L01")));
    ASSERT_TRUE(e.grid.eingeben(1, QStringLiteral("PRODUCT_DESCRIPTION_L01"), QStringLiteral("Lieferung frei Haus")));
    EXPECT_EQ(text(0, zweite), QStringLiteral("Lieferung frei Haus"));
    ASSERT_EQ(zeilen(e), 3);
    const int dritte = id(e, 2);
    EXPECT_TRUE(gespeichert(0, dritte, "AMOUNT").isNull());
    EXPECT_TRUE(gespeichert(0, dritte, "DISCOUNT_PERCENTAGE").isNull());
    EXPECT_FALSE(e.grid.eingeben(1, QStringLiteral("AMOUNT"), QStringLiteral("4"))) << "a text row has no amount";

    // Read-only: nothing is typed any more.
    e.grid.setReadOnly(true);
    EXPECT_FALSE(e.grid.eingeben(0, QStringLiteral("AMOUNT"), QStringLiteral("7")));
    EXPECT_EQ(e.grid.ProduktUebernehmen(Q), -1);
    EXPECT_EQ(gespeichert(0, erste, "AMOUNT").toDouble(), 3.0);
}

// The description cell drops down the rich-text pop-up: what is written there in bold is stored
// as rich text with its format on "Übernehmen"; "Abbrechen" leaves the stored text as it was.
TEST_F(PositionsGridTest, TheDescriptionPopUpStoresRichTextOnlyWhenTakenOver)
{
    Editor &e = neu(0);
    ASSERT_EQ(e.grid.ProduktUebernehmen(P), 0);
    // The id is taken after the pick and used for every later look at the stored text, so the
    // checks do not depend on the grid's focus.
    const int erste = id(e, 0);
    e.grid.show();
    grid::GridColumn *beschreibung = e.grid.view()->columnByName(QStringLiteral("PRODUCT_DESCRIPTION_L01"));
    ASSERT_NE(beschreibung, nullptr);
    ASSERT_EQ(beschreibung->editorKind(), grid::EditorKind::Popup);
    // Opens the cell's editor, drops its pop-up down and waits up to three seconds for it to be
    // visible. Each step that fails gives nullptr, so the caller asserts the result before
    // touching the pop-up. It is used twice, as the cell editor is gone after the pop-up closes.
    const auto aufklappen = [&]() -> TFO_RichEditPopup01 * {
        if (!e.grid.gridControl()->editCell(0, beschreibung))
            return nullptr;
        auto *edit = qobject_cast<grid::PopupEdit *>(e.grid.gridControl()->cellEditor());
        if (!edit)
            return nullptr;
        edit->dropDown();
        auto *popup = e.grid.findChild<TFO_RichEditPopup01 *>();
        return popup && QTest::qWaitFor([popup] { return popup->isVisible(); }, 3000) ? popup : nullptr;
    };
    // Waits until the grid has no cell editor left. The stored field is read after that, because
    // the editor may still be closing when the mouse click returns.
    const auto zu = [&] { return QTest::qWaitFor([&] { return e.grid.gridControl()->cellEditor() == nullptr; }, 3000); };

    TFO_RichEditPopup01 *popup = aufklappen();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->feldName(), QStringLiteral("PRODUCT_DESCRIPTION_L01"));
    QTextEdit *text = popup->DBRichViewEditProduktBeschreibung;
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("Montage inklusive"));
    // A cursor of its own on the same document, so the selection in the edit widget stays
    // untouched. It spans from the start to the next word, that is "Montage " with its blank, and
    // merging changes the weight there and nothing else; "inklusive" stays normal.
    QTextCursor c(text->document());
    c.movePosition(QTextCursor::Start);
    c.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    QTextCharFormat fett;
    fett.setFontWeight(QFont::Bold);
    c.mergeCharFormat(fett);
    QTest::mouseClick(popup->ButtonUebernehmen, Qt::LeftButton);
    ASSERT_TRUE(zu());
    // These bytes serve twice: they are parsed to check text and format, and they are the
    // reference that the abandoned second edit is compared with.
    const QByteArray gespeichertText = gespeichert(0, erste, "PRODUCT_DESCRIPTION_L01").toByteArray();
    QTextDocument doc;
    ASSERT_TRUE(ferolt::richtext::fromBytes(gespeichertText, doc));
    EXPECT_EQ(doc.toPlainText().trimmed(), QStringLiteral("Montage inklusive"));
    QTextCursor erstes(&doc);
    // The character format of a cursor is that of the character before it. One step on it reports
    // the bold M, and at the end of the document it reports the last letter of "inklusive", which
    // is not bold.
    erstes.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(erstes.charFormat().fontWeight(), QFont::Bold) << "the format is kept";
    QTextCursor letztes(&doc);
    letztes.movePosition(QTextCursor::End);
    EXPECT_NE(letztes.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(beschreibung->editor().onGetDisplayText(zelle(e, 0, "PRODUCT_DESCRIPTION_L01")), QStringLiteral("Montage inklusive"))
        << "the grid shows its plain text";

    popup = aufklappen();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->DBRichViewEditProduktBeschreibung->toPlainText().contains(QStringLiteral("Montage inklusive")));
    popup->DBRichViewEditProduktBeschreibung->selectAll();
    QTest::keyClicks(popup->DBRichViewEditProduktBeschreibung, QStringLiteral("verworfen"));
    QTest::mouseClick(popup->ButtonAbbrechen, Qt::LeftButton);
    ASSERT_TRUE(zu());
    // Compares the raw bytes, so a change in format alone would also be noticed, not just a change
    // in the words.
    EXPECT_EQ(gespeichert(0, erste, "PRODUCT_DESCRIPTION_L01").toByteArray(), gespeichertText);
    // Cancelling must also leave the position data set out of edit mode, otherwise the next step
    // would start with a half-open change.
    EXPECT_FALSE(e.grid.modul().PositionsDaten()->isEditing());
}

// Wrong discount entries are accepted and corrected rather than refused, so eingeben returns true
// for each case and the stored value is what counts.
TEST_F(PositionsGridTest, DiscountEntriesAreCorrectedAndTheAmountTakesNoExponent)
{
    Editor &e = neu(0);
    ASSERT_EQ(e.grid.ProduktUebernehmen(P), 0);
    const int erste = id(e, 0);
    // One entry, the discount stored for it and the reduced unit price that follows from the 10
    // net of P: 20 percent leaves 10 - 2 = 8.
    struct Fall
    {
        const char *eingabe;
        double rabatt;
        double reduziert;
    };
    // The cases run in turn on the same row, so each has to replace the one before. 150 is held at
    // 100 and the price falls to 0; -5 then becomes 0 and the price is back at 10. The empty entry
    // comes after 20, which shows that it clears the discount instead of keeping the old one.
    for (const Fall &f : {Fall{"abc", 0, 10}, Fall{"150", 100, 0}, Fall{"-5", 0, 10}, Fall{"20", 20, 8}, Fall{"", 0, 10}}) {
        SCOPED_TRACE(f.eingabe);
        ASSERT_TRUE(e.grid.eingeben(0, QStringLiteral("DISCOUNT_PERCENTAGE"), QString::fromLatin1(f.eingabe)));
        EXPECT_EQ(gespeichert(0, erste, "DISCOUNT_PERCENTAGE").toDouble(), f.rabatt);
        EXPECT_NEAR(gespeichert(0, erste, "PRICENET_REDUCED_LC").toDouble(), f.reduziert, 1e-9);
    }

    // Typing 1, e, 3 into the amount cell's own editor gives 13.
    e.grid.show();
    grid::GridColumn *menge = e.grid.view()->columnByName(QStringLiteral("AMOUNT"));
    ASSERT_TRUE(e.grid.gridControl()->editCell(0, menge));
    QWidget *editor = e.grid.gridControl()->cellEditor();
    ASSERT_NE(editor, nullptr);
    // The cell editor may be a line edit itself or a widget that holds one, so both are tried
    // before the test gives up.
    QLineEdit *zeile = qobject_cast<QLineEdit *>(editor);
    if (!zeile)
        zeile = editor->findChild<QLineEdit *>();
    ASSERT_NE(zeile, nullptr);
    // Selects the amount already in the editor so that the first key replaces it; otherwise the
    // digits would be added to the old value.
    zeile->selectAll();
    for (const char c : {'1', 'e', '3'}) {
        // The events carry the text of the key and no key code, and they go straight to the line
        // edit. What is tested is therefore the editor's handling of typed characters: the e is
        // dropped and 1 and 3 remain.
        QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(QLatin1Char(c)));
        QApplication::sendEvent(zeile, &druck);
    }
    EXPECT_EQ(zeile->text().trimmed(), QStringLiteral("13"));
    ASSERT_TRUE(e.grid.eingeben(0, QStringLiteral("AMOUNT"), zeile->text()));
    EXPECT_EQ(gespeichert(0, erste, "AMOUNT").toDouble(), 13.0);
    // The input amount has to follow the amount, so both are compared after the same entry.
    EXPECT_EQ(gespeichert(0, erste, "INPUTAMOUNT").toDouble(), 13.0);
    ASSERT_TRUE(e.grid.eingeben(0, QStringLiteral("AMOUNT"), QStringLiteral("-2")));
    EXPECT_EQ(gespeichert(0, erste, "AMOUNT").toDouble(), 2.0) << "the amount is taken as its absolute value";
}

// Uses a stored quote instead of a new one, as the search for a main position needs several rows
// above the alternative.
TEST_F(PositionsGridTest, AlternativesFindTheirMainPositionAndOrdersOfferThreeTypes)
{
    kopf(0, 5, QStringLiteral("AN-5"));
    // Three rows with the ids 1 to 3: product P, a text row, product Q. Grid rows count from 0, so
    // row 2 in the grid is id 3 in the table.
    position(0, 5, 1, 1, ptNormal, P, 1);
    position(0, 5, 2, 2, ptFreierText, 0, 0);
    position(0, 5, 3, 3, ptNormal, Q, 1);
    // Gives the text row its content directly in the table; this has to happen before bearbeiten
    // opens the quote.
    sql("update MOV_OFFERS_POSITIONS set PRODUCT_DESCRIPTION_L01 = 'x' where ID = 2");
    Editor &e = bearbeiten(0, 5);
    ASSERT_GE(zeilen(e), 3);
    e.grid.fokusSetzen(2);
    // The search goes upwards from row 2, skips the text row and stops at P. The alternative takes
    // the main position's number with a counter behind it: first alternative to 1, hence "1.1".
    ASSERT_TRUE(e.grid.eingeben(2, QStringLiteral("POSTYPE"), int(ptAlternativ)));
    EXPECT_EQ(gespeichert(0, 3, "POSTYPE").toInt(), int(ptAlternativ));
    EXPECT_EQ(gespeichert(0, 3, "MAIN_POSID").toInt(), 1) << "the text row is passed over";
    EXPECT_EQ(gespeichert(0, 3, "POSNO").toString(), QStringLiteral("1.1"));

    e.grid.fokusSetzen(0);
    // The call returns true although the type ends up as normal again. A true from eingeben does
    // not prove that the typed value was stored, so the field is checked as well.
    ASSERT_TRUE(e.grid.eingeben(0, QStringLiteral("POSTYPE"), int(ptAlternativFrei)));
    EXPECT_EQ(gespeichert(0, 1, "POSTYPE").toInt(), int(ptNormal)) << "an alternative needs a row above it";
    e.grid.fokusSetzen(2);
    // Turning the alternative into a free article drops its link, so MAIN_POSID goes back to 0.
    // The columns follow the type of the focused row: the free number is shown in place of the
    // product pick.
    ASSERT_TRUE(e.grid.eingeben(2, QStringLiteral("POSTYPE"), int(ptFreierArtikel)));
    EXPECT_TRUE(e.grid.view()->columnByName(QStringLiteral("PRODUCTNO_FREE"))->visible());
    EXPECT_FALSE(e.grid.view()->columnByName(QStringLiteral("PRODUCTID"))->visible());
    EXPECT_EQ(gespeichert(0, 3, "MAIN_POSID").toInt(), 0);

    // The order offers normal, free and text rows only.
    Editor &o = neu(1);
    QList<int> typen;
    for (const grid::ImageComboItem &i : o.grid.view()->columnByName(QStringLiteral("POSTYPE"))->editor().imageItems)
        typen << i.value.toInt();
    EXPECT_EQ(typen, (QList<int>{0, 1, 2}));
    // A type missing from the order's list is refused with false, unlike the quote's first row
    // above, where the entry was accepted and then set back.
    EXPECT_FALSE(o.grid.eingeben(0, QStringLiteral("POSTYPE"), int(ptAlternativ)));
    EXPECT_EQ(gespeichert(1, id(o, 0), "POSTYPE").toInt(), int(ptNormal));
}

// Covers the pick of a product whose row is changed in another, still open transaction, once in a
// quote and once in an order.
TEST_F(PositionsGridTest, AProductHeldByAnotherUserIsNotTaken)
{
    sql("insert into BAS_PRODUCTS (ID, PRODUCTNO, BRIEF_DESCRIPTION_L01, VATCODE, PRODUCTTYPE) values (3, 'R-1', 'Produkt R', 1, 1)");
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        Editor &e = neu(k);
        // The other user's uncommitted change of the product row.
        Halter halter(datenbank, QStringLiteral("update BAS_PRODUCTS set ID = 30 where ID = 3"));
        // Empties the recorded dialogs so that the message checked below belongs to this pick and
        // not to the previous pass. The holder lives to the end of the loop body, so the product
        // stays held during all the checks.
        dialoge->clear();
        EXPECT_EQ(e.grid.ProduktUebernehmen(3), -1);
        ASSERT_FALSE(dialoge->requests().isEmpty());
        EXPECT_EQ(dialoge->last().text,
                  QStringLiteral("Das Produkt wird von einem anderen Benutzer bearbeitet und kann derzeit nicht ausgewählt werden."));
        EXPECT_TRUE(e.grid.positionen().isEditing()) << "the row stays in edit";
        EXPECT_EQ(zeilen(e), 1);
        // Ends the edit that the refused pick left open before the next kind is opened.
        e.grid.positionen().cancel();
    }
}

TEST_F(PositionsGridTest, TheGridShowsOneDescriptionLanguage)
{
    Editor &e = neu(0);
    grid::GridView *v = e.grid.view();
    // Lists the description columns that are visible. Comparing the whole list proves both that
    // the wanted language is shown and that no other one is.
    const auto sichtbar = [v] {
        QStringList s;
        for (grid::GridColumn *c : v->columns())
            if (c->visible() && c->name().startsWith(QLatin1String("PRODUCT_DESCRIPTION_")))
                s << c->name();
        return s;
    };
    EXPECT_EQ(sichtbar(), QStringList{QStringLiteral("PRODUCT_DESCRIPTION_L01")});
    e.grid.SpracheSetzen(4);
    EXPECT_EQ(sichtbar(), QStringList{QStringLiteral("PRODUCT_DESCRIPTION_L04")});
    EXPECT_EQ(v->columnByName(QStringLiteral("PRODUCT_DESCRIPTION_L04"))->caption(), QStringLiteral("Beschreibung (Russisch)"));
    // A slot that is not shown leaves the language as it was: after 4, asking for 9 still gives 4
    // and the same column.
    e.grid.SpracheSetzen(9);
    EXPECT_EQ(e.grid.sprache(), 4) << "slots 09 and 10 are never shown";
    EXPECT_EQ(sichtbar(), QStringList{QStringLiteral("PRODUCT_DESCRIPTION_L04")});
}

} // namespace

namespace {

// The fields of the shown columns whose cell of the row can be edited, in the order shown.
QStringList bearbeitbareSpalten(grid::GridBody *b, int zeile)
{
    // Walks the header by visual position and maps each to its logical column, so moved columns
    // come out in the order on screen. The model's header text is the field name, not the caption,
    // which is why the tests can compare it with names such as AMOUNT.
    QStringList l;
    const QHeaderView *h = b->header();
    for (int v = 0; v < h->count(); ++v) {
        const int s = h->logicalIndex(v);
        if (!h->isSectionHidden(s) && (b->model()->index(zeile, s).flags() & Qt::ItemIsEditable))
            l.append(b->model()->headerData(s, Qt::Horizontal).toString());
    }
    return l;
}

// Tab typed into the cell editor that has the focus (the body itself when none is open).
void tab(grid::GridBody *b)
{
    // An open cell editor holds the focus and has to get the key itself. A focus widget outside
    // the grid body is ignored, so the key cannot go to some other widget.
    QWidget *ziel = QApplication::focusWidget();
    QTest::keyClick(ziel && b->isAncestorOf(ziel) ? ziel : static_cast<QWidget *>(b), Qt::Key_Tab);
    // Lets the change of cell and editor finish before the caller reads the current index.
    QApplication::processEvents();
}

} // namespace

// In every kind with positions, Tab from cell to cell of a position reaches each editable cell in
// the order shown and goes on from the last to the first of the next position.
TEST_F(PositionsGridTest, TabGoesThroughTheEditableCellsAndOnToTheNextRowInEveryKind)
{
    alleArtenRegistrieren();
    for (int k : {0, 1, 2, 3, 4, 7, 8}) {
        SCOPED_TRACE(k);
        Editor &e = neu(k);
        // A text row first, so an empty normal row follows it.
        ASSERT_TRUE(e.grid.eingeben(0, QStringLiteral("POSTYPE"), int(ptFreierText)));
        // The text fills row 0 and thereby appends row 1, the row that is walked through below.
        ASSERT_TRUE(e.grid.eingeben(0, QStringLiteral("PRODUCT_DESCRIPTION_L01"), QStringLiteral("Vorbemerkung")));
        ASSERT_EQ(zeilen(e), 2);
        e.grid.show();
        // The window has to be active for the focus to reach the cell editor, which is where tab
        // looks for its target.
        e.grid.activateWindow();
        grid::GridBody *b = e.grid.gridControl()->body();
        // The expected path is read from the model's flags and not written down, because the
        // columns differ between kinds. The checks for AMOUNT, POSID and the reduced total keep an
        // empty or far too wide list from passing.
        const QStringList erwartet = bearbeitbareSpalten(b, 1);
        ASSERT_TRUE(erwartet.contains(QStringLiteral("AMOUNT"))) << erwartet.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(erwartet.contains(QStringLiteral("POSID")));
        EXPECT_FALSE(erwartet.contains(QStringLiteral("TOTALNET_REDUCED_LC")));
        const QStringList vorne = bearbeitbareSpalten(b, 0);
        ASSERT_FALSE(vorne.isEmpty());

        // From the last editable cell of the text row Tab goes to the first of the next row ...
        const auto spalte = [&](const QString &feld) {
            for (int s = 0; s < b->model()->columnCount(); ++s)
                if (b->model()->headerData(s, Qt::Horizontal).toString() == feld)
                    return s;
            return -1;
        };
        QModelIndex start = b->model()->index(0, spalte(vorne.last()));
        b->setCurrentIndex(start);
        b->edit(start);
        QStringList besucht;
        // The first Tab leaves row 0 and lands on the first editable cell of row 1. With five
        // editable cells, five presses visit them all and the sixth goes beyond the last; the loop
        // ends as soon as the current cell is in another row.
        for (int n = 0; n < erwartet.size() + 1 && besucht.size() <= erwartet.size(); ++n) {
            tab(b);
            const QModelIndex i = b->currentIndex();
            if (i.row() != 1)
                break;
            besucht.append(b->model()->headerData(i.column(), Qt::Horizontal).toString());
        }
        // ... and along every editable cell of it in order.
        EXPECT_EQ(besucht.mid(0, erwartet.size()), erwartet);
        // Closes the editor still open at the current cell before the grid is hidden and the next
        // kind is opened.
        b->closePersistentEditor(b->currentIndex());
        e.grid.hide();
    }
}

// Quantities, unit prices and percentages show in the settings' formats, not as raw numbers; the
// reduced total is rounded to the unit-price places first.
TEST_F(PositionsGridTest, AmountsQuantitiesAndPercentagesShowInTheSettingsFormats)
{
    TGrundEinstellungen &ge = *Global()->glKonfiguration->GrundEinstellungen();
    // These settings are shared by the whole program, so the old numbers of places are kept here
    // and put back at the end.
    const int preisStellen = ge.NachkommaStellenEinzelpreis, mengenStellen = ge.NachkommaStellenMengen;
    ge.NachkommaStellenEinzelpreis = 3;
    ge.NachkommaStellenMengen = 2;
    // The display formats are derived from the numbers of places, so they have to be rebuilt after
    // each change, here and again after the old values are restored. The editor is opened after
    // this.
    ge.FormateAktualisieren();
    Editor &e = neu(0);
    ASSERT_TRUE(e.grid.eingeben(0, QStringLiteral("AMOUNT"), QStringLiteral("3")));
    ASSERT_EQ(e.grid.ProduktUebernehmen(P), 0);
    // The unit price is typed in the column that fits the document's mode, net or gross, and the
    // same name is used for reading it back.
    const char *preis = e.grid.nettoModus() ? "PRICENET_LC" : "PRICEGROSS_LC";
    ASSERT_TRUE(e.grid.eingeben(0, QLatin1String(preis), 12.34567));
    ASSERT_TRUE(e.grid.eingeben(0, QStringLiteral("DISCOUNT_PERCENTAGE"), 2.5));
    grid::GridView *v = e.grid.view();
    const auto angezeigt = [v](const char *spalte) { return v->displayText(0, v->columnByName(QLatin1String(spalte))); };
    EXPECT_EQ(angezeigt("AMOUNT"), QStringLiteral("3,00"));
    // The expected text is made with the settings' own format, so the check follows the setting.
    // The next line makes sure that this format does not simply show all five places.
    EXPECT_EQ(angezeigt(preis), ferolt::format::formatFloat(ge.AnzeigeFormatBetraege, 12.34567));
    EXPECT_NE(angezeigt(preis), QStringLiteral("12,34567"));
    EXPECT_EQ(angezeigt("DISCOUNT_PERCENTAGE"), QStringLiteral("2,50")) << "two places, the heading names the percent";
    const double gesamt = zelle(e, 0, "TOTALNET_REDUCED_LC").toDouble();
    // The -3 is the power of ten to round to, so three places, matching the places set above. In
    // net mode 3 times 12.34567 less 2.5 percent is about 36.11108, which rounds to 36.111 before
    // it is formatted.
    EXPECT_EQ(angezeigt("TOTALNET_REDUCED_LC"), ferolt::format::formatFloat(ge.AnzeigeFormatBetraege, ferolt::documents::KaufmaennischRunden(-3, gesamt)));
    ge.NachkommaStellenEinzelpreis = preisStellen;
    ge.NachkommaStellenMengen = mengenStellen;
    ge.FormateAktualisieren();
}

// The running number of a position shows with two digits in every kind's grid: "01", "02".
TEST_F(PositionsGridTest, TheRunningNumberShowsWithTwoDigitsInEveryKind)
{
    alleArtenRegistrieren();
    for (int k : {0, 1, 2, 3, 4, 7, 8}) {
        SCOPED_TRACE(k);
        Editor &e = neu(k);
        // Filling row 0 appends row 1 and filling row 1 appends row 2, so the second pass finds
        // its row and three rows exist afterwards.
        for (int zeile : {0, 1}) {
            ASSERT_TRUE(e.grid.eingeben(zeile, QStringLiteral("POSTYPE"), int(ptFreierText)));
            ASSERT_TRUE(e.grid.eingeben(zeile, QStringLiteral("PRODUCT_DESCRIPTION_L01"), QStringLiteral("Vorbemerkung")));
        }
        ASSERT_EQ(zeilen(e), 3);
        grid::GridView *v = e.grid.view();
        EXPECT_EQ(v->displayText(0, v->columnByName(QStringLiteral("POSID"))), QStringLiteral("01"));
        EXPECT_EQ(v->displayText(1, v->columnByName(QStringLiteral("POSID"))), QStringLiteral("02"));
    }
}

// A wheel turned over the open list editor of a cell (VAT rate, unit, type) scrolls the grid
// and leaves the chosen item, in every kind with positions.
TEST_F(PositionsGridTest, AWheelOverAClosedListInACellLeavesItsValue)
{
    RechnungsBearbeitungRegistrieren();
    GutschriftsBearbeitungRegistrieren();
    BestellungsBearbeitungRegistrieren();
    for (int k : {0, 3, 4, 7}) {
        SCOPED_TRACE(k);
        Editor &e = neu(k);
        // The picked product gives the row a VAT code and makes it an ordinary product row, whose
        // list cells can be opened.
        ASSERT_EQ(e.grid.ProduktUebernehmen(P), 0);
        e.grid.show();
        e.grid.activateWindow();
        grid::GridBody *b = e.grid.gridControl()->body();
        for (const char *feld : {"VATCODE", "ENTITYCODE"}) {
            SCOPED_TRACE(feld);
            const QVariant vorher = zelle(e, 0, feld);
            int s = -1;
            for (int c = 0; c < b->model()->columnCount(); ++c)
                if (b->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String(feld))
                    s = c;
            ASSERT_GE(s, 0);
            const QModelIndex i = b->model()->index(0, s);
            b->setCurrentIndex(i);
            b->edit(i);
            QApplication::processEvents();
            // A guarded pointer, since an editor that writes its value is closed and deleted. The
            // pointer then turns null and the check in the loop reports it, where a plain pointer
            // would dangle.
            QPointer<QComboBox> liste = b->viewport()->findChild<QComboBox *>();
            ASSERT_TRUE(liste);
            const int gewaehlt = liste->currentIndex();
            // One turn down and two up do not cancel out. A list that reacted would go from item 2
            // to 3, 2 and 1, and the comparison after the loop would show it.
            for (const int dreh : {-120, 120, 120}) {
                QWheelEvent rad(QPointF(5, 5), liste->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, dreh), Qt::NoButton,
                                Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(liste, &rad);
                QApplication::processEvents();
                ASSERT_TRUE(liste) << "the turn wrote another value and closed the cell's editor";
            }
            EXPECT_EQ(liste->currentIndex(), gewaehlt);
            // Return commits the editor with the item left as it was, so the last check covers the
            // value in the cell as well as the item in the list.
            QTest::keyClick(liste, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(zelle(e, 0, feld), vorher);
        }
        e.grid.hide();
    }
}
