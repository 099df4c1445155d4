/*
 * Drives the real translation window with simulated keys, clicks and actions, and checks what it
 * shows as well as what reaches the tables. fenster builds the window on the module that
 * bearbeiten supplies, runs the test's step and cancels a window that is still open. A step that
 * is meant to save therefore has to close the window itself, by F10, the save action or the close
 * box. Texts are entered through the tippen helpers, so they pass through the same bindings and
 * checks as a user's typing.
 */
#include "UebersetzungsFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "configuration/translation/UebersetzungsTabellen.h"
#include "configuration/translation/uFO_UebersetzungNeuBearbeiten01.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

using namespace ferolt::translation;
using W = TFO_UebersetzungNeuBearbeiten01;

namespace {

// Deletes first, so an empty text also works as input. The closing Tab makes the field lose the
// focus, as it would when a user moves on.
void tippen(QLineEdit *e, const QString &text)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    if (!text.isEmpty())
        QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Tab);
}

// Ends without Tab, because a QTextEdit takes that key as text by default. The focus therefore
// stays in the editor after the call.
void tippen(QTextEdit *e, const QString &text)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    if (!text.isEmpty())
        QTest::keyClicks(e, text);
}

QStringList sichtbareSpalten(grid::GridView *v)
{
    QStringList s;
    for (grid::GridColumn *c : v->columns())
        if (c->visible())
            s << c->fieldName();
    return s;
}

// record counts the model's rows. The view's rows can differ, since a grouped view has caption
// rows of its own.
QString zelle(grid::DatasetModel *m, int record, const QString &feld)
{
    return m->value(record, m->fieldIndex(feld)).toString();
}

QStringList spalteWerte(grid::DatasetModel *m, const QString &feld)
{
    QStringList w;
    for (int r = 0; r < m->rowCount(); ++r)
        w << zelle(m, r, feld);
    return w;
}

} // namespace

// Puts the real window into the scripted step of the base fixture. The module and the window exist
// only while the step runs, so a test must not keep references to them afterwards.
class UebersetzungsFensterTest : public UebersetzungTest
{
protected:
    // Runs the dialog with the real window; whatever the step leaves open is cancelled.
    int fenster(std::function<void(W &, DM &)> schritt, TUebersetzungsOptionen o = {})
    {
        return bearbeiten(
            [schritt](DM &dm) {
                W w(dm);
                w.show();
                // Lets the pending show and focus events take effect before the step sends keys.
                QApplication::processEvents();
                schritt(w, dm);
                // A failed ASSERT leaves the step but not this lambda, so the window is still
                // closed and bearbeiten gets a result.
                if (w.isVisible())
                    w.ActionAbbrechen->trigger();
                return w.result();
            },
            o);
    }
    static void gruppe(W &w, int wert)
    {
        // The ASSERT ends this helper and not the calling step. It tells that the list accepted
        // the value, not that the window changed to the group.
        ASSERT_TRUE(w.cxImageComboBoxKleinstammdatenAuswahl->setValue(wert)) << wert;
    }
};

namespace {

// The hue of a link label's drawn text: "rot" where reddish pixels are drawn, "blau" where bluish
// ones are, "beide" or "keine" otherwise.
QString gezeichneteLinkFarbe(QLabel *l)
{
    const QImage bild = l->grab().toImage();
    int rot = 0, blau = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            // A pixel counts when one channel exceeds both others by more than 50. Maroon (128, 0,
            // 0) counts as red and navy (0, 0, 128) as blue; black, white, grey and pale edge
            // pixels count as neither.
            if (c.red() > c.blue() + 50 && c.red() > c.green() + 50)
                ++rot;
            else if (c.blue() > c.red() + 50 && c.blue() > c.green() + 50)
                ++blau;
        }
    if (rot > 0 && blau > 0)
        return QStringLiteral("beide");
    return rot > 0 ? QStringLiteral("rot") : blau > 0 ? QStringLiteral("blau") : QStringLiteral("keine");
}

} // namespace

// Changing the language rebinds the inputs to other columns, but first the current record has to
// be valid. The second half empties German texts and expects the change to be refused.
TEST_F(UebersetzungsFensterTest, EnglischRebindsTheProductInputsAndAnEmptyGermanTextKeepsTheLanguage)
{
    fenster([&](W &w, DM &dm) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Übersetzungen für Produkte bearbeiten"));
        W::Seite &s = w.Seiten[0];
        EXPECT_EQ(s.model->rowCount(), 6);
        EXPECT_EQ(dm.query(0).field(QStringLiteral("ID")).asInteger(), 1);
        EXPECT_EQ(w.richTextEditoren().size(), 15);
        // Index 1 is the second language, so the inputs move from the _L01 to the _L02 columns.
        w.SprachAktionen[1]->trigger();
        EXPECT_EQ(dm.pub_AktuelleSprache, 2);
        EXPECT_EQ(s.bindung->fieldOf(w.Kurzbezeichnung), QStringLiteral("BRIEF_DESCRIPTION_L02"));
        QTextDocument englisch;
        // The column holds formatted text as bytes. It is parsed into a document first, so that
        // plain text is compared with plain text.
        ASSERT_TRUE(ferolt::richtext::fromBytes(dm.query(0).field(QStringLiteral("DESCRIPTION_L02")).asBytes(), englisch));
        EXPECT_EQ(w.Produktbeschreibung->toPlainText(), englisch.toPlainText()) << "DESCRIPTION_L02 shown";
        // Keeps the comparison above from passing merely because both texts are empty.
        EXPECT_FALSE(englisch.toPlainText().isEmpty());
        EXPECT_EQ(sichtbareSpalten(s.view), QStringList{QStringLiteral("BRIEF_DESCRIPTION_L01")});
        EXPECT_EQ(w.GroupBoxUebersetzungen->title(), QStringLiteral("Übersetzungen (Englisch)"));
        // What is drawn: the current language's link in maroon, the others in navy.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(gezeichneteLinkFarbe(w.SprachLinks[size_t(i)]), i == 1 ? QStringLiteral("rot") : QStringLiteral("blau")) << i;

        w.SprachAktionen[0]->trigger();
        // Showing a text or its variables is no typing: nothing was changed.
        ASSERT_EQ(dm.pub_AktuelleSprache, 1) << w.BalloonHint->text().toStdString();
        EXPECT_FALSE(dm.DatenWurdenGeaendert);
        // The emptied short text is found when the language action runs: the language stays 1 and
        // the balloon shows the input's own tooltip.
        tippen(w.Kurzbezeichnung, QString());
        w.SprachAktionen[1]->trigger();
        EXPECT_EQ(dm.pub_AktuelleSprache, 1) << "the language stays";
        EXPECT_TRUE(w.BalloonHint->isShowing());
        EXPECT_EQ(w.BalloonHint->text(), w.Kurzbezeichnung->toolTip());
        // The short text was not typed in again, yet the balloon now has to point at the
        // description.
        tippen(w.Produktbeschreibung, QString());
        w.SprachAktionen[1]->trigger();
        EXPECT_EQ(dm.pub_AktuelleSprache, 1);
        EXPECT_EQ(w.BalloonHint->text(), w.Produktbeschreibung->toolTip());
        EXPECT_EQ(w.BalloonHint->control(), w.Produktbeschreibung);
    });
    // The step left the window open, so fenster cancelled it and the emptied texts must not have
    // been stored.
    EXPECT_EQ(gelesen(QStringLiteral("select BRIEF_DESCRIPTION_L01 from BAS_PRODUCTS where ID = 1")).toString(),
              QStringLiteral("LED-Leuchtmittel E27, 9 W"));
}

TEST_F(UebersetzungsFensterTest, AHeldProductIsReadOnlyAndMovingThroughTheProductsAsksNothing)
{
    fenster([&](W &w, DM &) {
        firma.dialoge.clear();
        // Visits the other five products and returns to the first. Moving locks rows on the way,
        // and none of that may bring up a dialog while nobody else holds a row.
        for (int id : {2, 3, 4, 5, 6, 1})
            EXPECT_TRUE(w.Seiten[0].view->locateKey(id));
        EXPECT_TRUE(firma.dialoge.requests().isEmpty());
    });
    TBenutzerDatensatzSperrung andere(&zweite());
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 2, QStringLiteral("BAS_PRODUCTS"), false, false), 0);
    fenster([&](W &w, DM &) {
        firma.dialoge.clear();
        EXPECT_FALSE(w.Kurzbezeichnung->isReadOnly());
        // The result of locateKey is not checked here; what counts is one message and read-only
        // inputs for the held product.
        w.Seiten[0].view->locateKey(2);
        EXPECT_EQ(firma.dialoge.requests().size(), 1) << "the lock message";
        EXPECT_TRUE(w.Kurzbezeichnung->isReadOnly());
        EXPECT_TRUE(w.Produktbeschreibung->isReadOnly());
        // The write protection belongs to the row, so the next free product has to make both
        // inputs editable again.
        w.Seiten[0].view->locateKey(3);
        EXPECT_FALSE(w.Kurzbezeichnung->isReadOnly());
        EXPECT_FALSE(w.Produktbeschreibung->isReadOnly());
    });
}

// Goes through the groups of one page: each shows its own table's view with the original and the
// current language, and an invalid row blocks both leaving the row and leaving the group.
TEST_F(UebersetzungsFensterTest, TheSmallMasterDataShowTheOriginalAndTheLanguageOfTheirGroup)
{
    fenster([&](W &w, DM &dm) {
        const auto &items = w.cxImageComboBoxKleinstammdatenAuswahl->items();
        QStringList texte;
        for (int i = 0; i < items.count(); ++i)
            texte << items.at(i).description;
        QStringList sortiert = texte;
        // German order whatever the locale the tests run under.
        QCollator deutsch{QLocale(QLocale::German, QLocale::Germany)};
        deutsch.setCaseSensitivity(Qt::CaseInsensitive);
        // The expected order is made from the window's own texts, so the test holds no list of
        // names that would have to follow each new entry.
        std::sort(sortiert.begin(), sortiert.end(), [&deutsch](const QString &a, const QString &b) { return deutsch.compare(a, b) < 0; });
        EXPECT_EQ(texte, sortiert);
        w.RzPageControlUebersetzungenGesamt->setCurrentIndex(4);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Übersetzungen für Kleinstammdaten bearbeiten"));
        EXPECT_EQ(w.cxImageComboBoxKleinstammdatenAuswahl->currentText(), QStringLiteral("Angebotskategorien"));
        const int angebote = uebersetzungsTabellenIndex(uetKleinstammdaten, 7);
        grid::DatasetModel *m = w.kleinstammdatenModel(angebote);
        EXPECT_EQ(w.cxGridKleinstammDaten->activeView(), w.kleinstammdatenView(angebote));
        EXPECT_EQ(spalteWerte(m, QStringLiteral("LABEL_L01")), (QStringList{QStringLiteral("Privatkunden"), QStringLiteral("Gewerbe")}));
        grid::GridView *v = w.kleinstammdatenView(angebote);
        EXPECT_EQ(sichtbareSpalten(v), (QStringList{QStringLiteral("ORIGINAL"), QStringLiteral("LABEL_L01")}));
        // Three cases of one row: the original is there for comparison and cannot be edited, the
        // current language can, and the hidden ninth slot cannot.
        EXPECT_FALSE(m->flags(m->index(0, m->fieldIndex(QStringLiteral("ORIGINAL")))) & Qt::ItemIsEditable);
        EXPECT_TRUE(m->flags(m->index(0, m->fieldIndex(QStringLiteral("LABEL_L01")))) & Qt::ItemIsEditable);
        EXPECT_FALSE(m->flags(m->index(0, m->fieldIndex(QStringLiteral("LABEL_L09")))) & Qt::ItemIsEditable);
        w.SprachAktionen[2]->trigger();
        // The third language replaces the first one in the view instead of being added to it; the
        // original stays.
        EXPECT_EQ(sichtbareSpalten(v), (QStringList{QStringLiteral("ORIGINAL"), QStringLiteral("LABEL_L03")}));
        // Back to the first language, because the column checks below expect the _L01 columns.
        w.SprachAktionen[0]->trigger();

        gruppe(w, 2);
        grid::GridView *laender = w.kleinstammdatenView(uebersetzungsTabellenIndex(uetKleinstammdaten, 2));
        EXPECT_EQ(w.cxGridKleinstammDaten->activeView(), laender);
        EXPECT_EQ(sichtbareSpalten(laender), (QStringList{QStringLiteral("ORIGINAL"), QStringLiteral("COUNTRY_L01")}));
        for (grid::GridColumn *c : laender->columns())
            if (c->fieldName() == QLatin1String("COUNTRY_L02"))
                EXPECT_EQ(c->caption(), QStringLiteral("Englisch"));

        const int kontakte = uebersetzungsTabellenIndex(uetKleinstammdaten, 0);
        gruppe(w, 46);
        // Both groups use the same model, so its rows have to be exchanged: CONTACTTYPE is 2 in
        // both rows for group 46 and 1 in both for group 0.
        EXPECT_EQ(spalteWerte(w.kleinstammdatenModel(kontakte), QStringLiteral("CONTACTTYPE")), (QStringList{"2", "2"}));
        gruppe(w, 0);
        EXPECT_EQ(spalteWerte(w.kleinstammdatenModel(kontakte), QStringLiteral("CONTACTTYPE")), (QStringList{"1", "1"}));
        gruppe(w, 51);
        EXPECT_EQ(w.kleinstammdatenModel(uebersetzungsTabellenIndex(uetKleinstammdaten, 51))->rowCount(), 2);

        // An emptied German label: the balloon at the row, and the focus stays.
        gruppe(w, 7);
        v->locateKey(1);
        // Changes the model directly. The label is not checked until the focus tries to leave the
        // row.
        ASSERT_TRUE(m->setData(m->index(0, m->fieldIndex(QStringLiteral("LABEL_L01"))), QString()));
        v->locateKey(2);
        EXPECT_TRUE(w.BalloonHint->isShowing());
        EXPECT_EQ(w.BalloonHint->text(), QStringLiteral("Das Feld darf nicht leer sein und\n\rdie Bezeichnung darf nur einmal vorkommen."));
        // View and query must both still stand on ID 1. If just one of them had moved, the inputs
        // and the list would show different records.
        EXPECT_EQ(m->keyValue(v->focusedRecordIndex()).toInt(), 1);
        EXPECT_EQ(dm.query(angebote).field(QStringLiteral("ID")).asInteger(), 1);
        // Another group is refused as well.
        gruppe(w, 13);
        // The list took the value 13 and had to return to the old entry, so the refusal shows in
        // its text and not in the result of setValue.
        EXPECT_EQ(w.cxImageComboBoxKleinstammdatenAuswahl->currentText(), QStringLiteral("Angebotskategorien"));
    });
}

// "Länder" sorts like "Lander", between "Kundenkategorien" and "Lieferscheinstatus". By plain
// character codes the "ä" would come after "i" and put it behind "Lieferscheinstatus".
TEST_F(UebersetzungsFensterTest, TheKindsListReadsInGermanOrder)
{
    fenster([&](W &w, DM &) {
        QStringList texte;
        for (int i = 0; i < w.cxImageComboBoxKleinstammdatenAuswahl->count(); ++i)
            texte << w.cxImageComboBoxKleinstammdatenAuswahl->itemText(i);
        const qsizetype laender = texte.indexOf(QStringLiteral("Länder"));
        // indexOf gives -1 for a missing entry, which would satisfy the first comparison below
        // without proving an order.
        ASSERT_GE(laender, 0) << texte.join(QLatin1Char('|')).toStdString();
        EXPECT_LT(laender, texte.indexOf(QStringLiteral("Lieferscheinstatus")));
        EXPECT_GT(laender, texte.indexOf(QStringLiteral("Kundenkategorien")));
    });
}

TEST_F(UebersetzungsFensterTest, ATextBlocksKindChoosesItsInputPage)
{
    fenster([&](W &w, DM &) {
        w.RzPageControlUebersetzungenGesamt->setCurrentIndex(1);
        W::Seite &s = w.Seiten[1];
        QStringList gruppen;
        // Caption rows and data rows share the view's numbering, so the kind of each row is asked
        // before its caption is read.
        for (int r = 0; r < s.view->rowCount(); ++r)
            if (s.view->rowKind(r) == grid::RowKind::Group)
                gruppen << s.view->groupCaption(r);
        EXPECT_TRUE(gruppen.contains(QStringLiteral("für Angebote"))) << gruppen.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(gruppen.contains(QStringLiteral("für Preisanfragen")));
        // The captions must carry the readable names alone, without the name of the column they
        // are grouped by.
        for (const QString &g : std::as_const(gruppen))
            EXPECT_FALSE(g.contains(QStringLiteral("KIND"))) << g.toStdString();
        // Blocks 2 and 10 belong to the first input page, 7 and 8 to the second. Ending with block
        // 10 shows that the page also switches back.
        s.view->locateKey(2);
        EXPECT_EQ(w.TextbausteinSeiten->currentIndex(), 0);
        s.view->locateKey(7);
        EXPECT_EQ(w.TextbausteinSeiten->currentIndex(), 1) << "Mahnungen";
        s.view->locateKey(8);
        EXPECT_EQ(w.TextbausteinSeiten->currentIndex(), 1);
        s.view->locateKey(10);
        EXPECT_EQ(w.TextbausteinSeiten->currentIndex(), 0) << "KIND 8 on the first page";
    });
}

// Two ways out with unsaved changes: the cancel key drops them without a question, the close box
// asks and can also save.
TEST_F(UebersetzungsFensterTest, AbbrechenClosesAtOnceAndTheCloseBoxAsks)
{
    const QString lesen = QStringLiteral("select BRIEF_DESCRIPTION_L02 from BAS_PRODUCTS where ID = 1");
    EXPECT_EQ(fenster([&](W &w, DM &) {
                  w.SprachAktionen[1]->trigger();
                  tippen(w.Kurzbezeichnung, QStringLiteral("LED bulb"));
                  // Emptied so that the check below sees just the requests made by F11.
                  firma.dialoge.clear();
                  QTest::keyClick(&w, Qt::Key_F11);
                  EXPECT_FALSE(w.isVisible());
                  EXPECT_TRUE(firma.dialoge.requests().isEmpty());
              }),
              -2);
    EXPECT_TRUE(gelesen(lesen).isNull());
    EXPECT_EQ(fenster([&](W &w, DM &) {
                  // Makes the record changed and invalid at once, which is needed for both
                  // refusals below.
                  tippen(w.Kurzbezeichnung, QString());
                  // Answers are queued before close() because the question is answered while that
                  // call is running. Cancel leaves the window open with the changes in it.
                  firma.dialoge.queue(ferolt::ui::ButtonCancel);
                  w.close();
                  EXPECT_TRUE(w.isVisible());
                  EXPECT_TRUE(firma.dialoge.last().text.startsWith(QStringLiteral("Sie haben Änderungen an den Daten vorgenommen.")));
                  // Yes means save, and saving checks the record first. With the short text still
                  // empty the window has to stay open and show the balloon.
                  firma.dialoge.queue(ferolt::ui::ButtonYes);
                  w.close();
                  EXPECT_TRUE(w.isVisible()) << "the record is invalid";
                  EXPECT_TRUE(w.BalloonHint->isShowing());
                  // With a valid text the same answer saves and closes, which gives the result 1.
                  tippen(w.Kurzbezeichnung, QStringLiteral("LED-Leuchtmittel E27"));
                  firma.dialoge.queue(ferolt::ui::ButtonYes);
                  w.close();
                  EXPECT_FALSE(w.isVisible());
              }),
              1);
    EXPECT_EQ(gelesen(QStringLiteral("select BRIEF_DESCRIPTION_L01 from BAS_PRODUCTS where ID = 1")).toString(),
              QStringLiteral("LED-Leuchtmittel E27"));
}

TEST_F(UebersetzungsFensterTest, SpeichernKeepsAnEnglishPaymentTermText)
{
    // The row is found by its German label, so the test does not depend on its ID.
    const int id = gelesen(QStringLiteral("select ID from SUP_PAYMENT_CONDITIONS where LABEL_L01 = '14 Tage 2 % Skonto, 30 Tage netto'")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(fenster([&](W &w, DM &) {
                  w.RzPageControlUebersetzungenGesamt->setCurrentIndex(3);
                  W::Seite &s = w.Seiten[3];
                  ASSERT_TRUE(s.view->locateKey(id));
                  w.SprachAktionen[1]->trigger();
                  w.ZahlungsbedingungTexte->setCurrentIndex(3);
                  // Entry 3 of the texts belongs to the tab chosen in the line above, the one
                  // bound to the invoice text.
                  QTextEdit *rechnung = s.texte[3].edit;
                  tippen(rechnung, QStringLiteral("Payable within 30 days without deduction."));
                  // The editor still has the focus, since tippen sends no Tab to it. Saving has to
                  // take over the text without the user leaving the field first.
                  QTest::keyClick(&w, Qt::Key_F10);
                  EXPECT_FALSE(w.isVisible());
              }),
              1);
    // Two columns of one row are needed, while gelesen returns a single value, so the query is
    // opened here. The second connection shows that the text was committed.
    db::FbTransaction t(&zweite());
    t.start();
    db::FbQuery q(&zweite(), &t);
    q.sql() << QStringLiteral("select TEXT_INVOICES_L02, TEXT_INVOICES_L01 from SUP_PAYMENT_CONDITIONS where ID = %1").arg(id);
    q.open();
    QTextDocument d;
    ASSERT_TRUE(ferolt::richtext::fromBytes(q.field(QStringLiteral("TEXT_INVOICES_L02")).asBytes(), d));
    EXPECT_EQ(d.toPlainText(), QStringLiteral("Payable within 30 days without deduction."));
    EXPECT_FALSE(q.field(QStringLiteral("TEXT_INVOICES_L01")).isNull()) << "the German text stays";
}

TEST_F(UebersetzungsFensterTest, AListOfManyProductsReadsTheRowsItShowsAndSavesADeepOneAsEver)
{
    // Past the grid-mode border, each with the description of product 1.
    sql(QStringLiteral("execute block as declare p integer = 1000; begin\n"
                       "  while (p < 5100) do begin\n"
                       "    insert into BAS_PRODUCTS (ID, PRODUCTNO, BRIEF_DESCRIPTION_L01, DESCRIPTION_L01)\n"
                       "      select :p, 'M-' || :p, 'Menge ' || :p, DESCRIPTION_L01 from BAS_PRODUCTS where ID = 1;\n"
                       "    p = p + 1; end\n"
                       "end"));
    // The block above adds the IDs 1000 to 5099, which is 4100 products. With the 6 of the demo
    // company there are 4106, and the start record 5000 lies far down among them.
    TUebersetzungsOptionen o;
    o.ueoUebersetzungsTyp = uetProdukte;
    o.ueoID_Produkt = 5000;
    fenster(
        [&](W &w, DM &dm) {
            W::Seite &s = w.Seiten[0];
            EXPECT_TRUE(s.view->gridMode());
            // Fewer rows than the 4106 in the table: the list must not have read everything in
            // order to show the start record.
            EXPECT_LT(s.model->rowCount(), 4106) << "not every product";
            EXPECT_EQ(s.model->fieldNames(), (QStringList{QStringLiteral("ID"), QStringLiteral("BRIEF_DESCRIPTION_L01")}))
                << "no texts behind the list";
            EXPECT_EQ(s.model->keyValue(s.view->focusedRecordIndex()).toInt(), 5000) << "the start record";
            EXPECT_EQ(w.Kurzbezeichnung->text(), QStringLiteral("Menge 5000"));
            tippen(w.Kurzbezeichnung, QStringLiteral("Menge fuenftausend"));
            // Leaving the row posts the text typed before, and moves the query and the inputs to a
            // row far away from the first.
            ASSERT_TRUE(s.view->locateKey(1000));
            EXPECT_EQ(dm.query(0).field(QStringLiteral("ID")).asInteger(), 1000);
            EXPECT_EQ(w.Kurzbezeichnung->text(), QStringLiteral("Menge 1000"));
            // Looked up by ID, because a record's position in a partly read list says nothing
            // about its place in the table.
            const int alt = s.model->locate(QStringLiteral("ID"), 5000);
            EXPECT_EQ(zelle(s.model.get(), alt, QStringLiteral("BRIEF_DESCRIPTION_L01")), QStringLiteral("Menge fuenftausend"))
                << "the list shows the row as posted";
            w.ActionSpeichern->trigger();
        },
        o);
    EXPECT_EQ(gelesen(QStringLiteral("select BRIEF_DESCRIPTION_L01 from BAS_PRODUCTS where ID = 5000")).toString(),
              QStringLiteral("Menge fuenftausend"));
    // The product visited last was not changed, so saving must not have written the other row's
    // text into it.
    EXPECT_EQ(gelesen(QStringLiteral("select BRIEF_DESCRIPTION_L01 from BAS_PRODUCTS where ID = 1000")).toString(),
              QStringLiteral("Menge 1000"));
}
