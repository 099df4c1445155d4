/*
 * Drives the two small editors, for price lists and for product categories, through their real
 * windows and checks what reaches the database. A test first registers a handler with imFenster
 * and then calls a function such as PreislisteBearbeiten, which returns after the window is done;
 * the handler works the open window in between. Answers to message boxes go into dialoge before
 * the step that asks. The checks on the returned number and on the stored row follow after the
 * call. Some tests attach a second connection that plays another workstation and holds a row.
 */
#include "ProductFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "01_Stammdaten/02_Artikelverwaltung/LookupRowListWindow.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_PreislistenNeuBearbeiten01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_PreislistenNeuBearbeitenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktKategorienNeuBearbeiten01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktKategorienNeuBearbeitenDM.h"
#include "platform/ui/SprachauswahlToolBar.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace ferolt::products;

namespace {

// Adds two categories to what the base fixture provides. The price lists are not made here: the
// tests rely on list 1 being the default and a system list, on list 3 being an ordinary list that
// is not the default, and on list 4 carrying the label Leer.
class SmallEditors : public ProductEditorTest
{
protected:
    void SetUp() override
    {
        ProductEditorTest::SetUp();
        // With the generator at 10 the first list a test creates gets the key 11, clear of the
        // lists 1 to 4 that are already there. The last test of this fixture relies on exactly
        // that number.
        sql("set generator SUP_PRICELISTS_PRIMARYKEY to 10");
        // Flags are stored as -1 for yes and 0 for no, so category 1 is the default and category 2
        // is not.
        sql("insert into SUP_PRODUCT_CATEGORIES (ID, LABEL_L01, DEFAULT_CATEGORY) values (1, 'Ware', -1)");
        sql("insert into SUP_PRODUCT_CATEGORIES (ID, LABEL_L01, DEFAULT_CATEGORY) values (2, 'Montage', 0)");
        sql("set generator SUP_PROD_CAT_PRIMARYKEY to 10");
        // Stays the last step, after the rows and the generators are in place; further preparation
        // belongs above it.
        sitzungLaden();
    }
    // Takes "column|table|condition" in one string and returns the field as text, so a flag is
    // compared with "-1" or "0". For "LABEL|SUP_PRICELISTS|ID = 4" the three sections are LABEL,
    // SUP_PRICELISTS and ID = 4. The condition must not contain a bar itself, because whatever
    // follows it would be cut off.
    QString text(const QString &select)
    {
        return FeldwertLesen(nullptr, select.section(QLatin1Char('|'), 0, 0), select.section(QLatin1Char('|'), 1, 1),
                             select.section(QLatin1Char('|'), 2, 2));
    }
};

TEST_F(SmallEditors, APriceListsTypeIsChosenOnlyWhenNoneIsGivenAndItsNameIsUniqueWithinIt)
{
    // Set inside the handler and checked after the call. Without it the test could pass although
    // no window had opened, as the expectations in the handler would simply not run.
    bool gezeigt = false;
    imFenster<TFO_PreislistenNeuBearbeiten01>([&](TFO_PreislistenNeuBearbeiten01 *f) {
        gezeigt = true;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Preisliste"));
        EXPECT_FALSE(f->cxDBRadioGroupPreistyp->isEnabled());
        EXPECT_TRUE(f->Einkaufspreisliste->isChecked());
        tippen(f->cxDBTextEditPreislisteName, QStringLiteral("Sonderpreise"));
        f->speichernAction()->trigger();
        // Only a sales list is named so.
        EXPECT_FALSE(f->isVisible());
    });
    // The type is given here, so the window shows the purchase list ticked and its radio group
    // locked, and the stored PRICETYPE is 1.
    const int neu = PreislisteNeu(nullptr, pptEinkaufspreise, QString());
    EXPECT_TRUE(gezeigt);
    EXPECT_GT(neu, 4);
    EXPECT_EQ(text(QStringLiteral("PRICETYPE|SUP_PRICELISTS|ID = %1").arg(neu)), QStringLiteral("1"));

    // Second pass, with no type given: the group is open and starts on the sales list. The name
    // Sonderpreise comes from the call further down. Two saves are refused, one among the sales
    // lists and one among the purchase lists, before Messe goes through as a sales list.
    imFenster<TFO_PreislistenNeuBearbeiten01>([&](TFO_PreislistenNeuBearbeiten01 *f) {
        EXPECT_TRUE(f->cxDBRadioGroupPreistyp->isEnabled());
        EXPECT_TRUE(f->Verkaufspreisliste->isChecked());
        EXPECT_EQ(f->cxDBTextEditPreislisteName->text(), QStringLiteral("Sonderpreise"));
        f->speichernAction()->trigger();
        EXPECT_TRUE(f->isVisible()) << "the name is taken among the sales lists";
        f->Einkaufspreisliste->click();
        tippen(f->cxDBTextEditPreislisteName, QStringLiteral("Sonderpreise EK"));
        f->speichernAction()->trigger();
        EXPECT_TRUE(f->isVisible()) << "a second purchase list of that name";
        f->Verkaufspreisliste->click();
        tippen(f->cxDBTextEditPreislisteName, QStringLiteral("Messe"));
        f->speichernAction()->trigger();
        EXPECT_FALSE(f->isVisible());
    });
    // Renames the purchase list from the first pass before the second window opens. The handler
    // above runs inside the next call, and its attempt to save a purchase list named Sonderpreise
    // EK must find this row.
    sql(QStringLiteral("update SUP_PRICELISTS set LABEL = 'Sonderpreise EK' where ID = %1").arg(neu));
    const int messe = PreislisteNeu(nullptr, pptKeineAngabe, QStringLiteral("Sonderpreise"));
    EXPECT_GT(messe, neu);
    EXPECT_EQ(text(QStringLiteral("LABEL|SUP_PRICELISTS|ID = %1").arg(messe)), QStringLiteral("Messe"));
}

TEST_F(SmallEditors, ASecondDefaultListAsksAndCancellingKeepsTheOldOne)
{
    imFenster<TFO_PreislistenNeuBearbeiten01>([&](TFO_PreislistenNeuBearbeiten01 *f) {
        // The click asks its question at once and takes the queued answer, so the answer has to be
        // there first. No leaves the box unticked, Yes ticks it.
        dialoge->queue(ferolt::ui::ButtonNo);
        f->cxDBCheckBoxStandard->click();
        EXPECT_FALSE(f->cxDBCheckBoxStandard->isChecked());
        dialoge->queue(ferolt::ui::ButtonYes);
        f->cxDBCheckBoxStandard->click();
        EXPECT_TRUE(f->cxDBCheckBoxStandard->isChecked());
        f->abbrechenAction()->trigger();
    });
    // The editors answer with a number: the key of the row after a save, -2 when the window ended
    // without saving, -1 when the right is missing and 0 when another user holds the row. The last
    // two come back without a window.
    EXPECT_EQ(PreislisteBearbeiten(nullptr, 3), -2);
    EXPECT_EQ(text(QStringLiteral("DEFAULT_LIST|SUP_PRICELISTS|ID = 1")), QStringLiteral("-1"));
    // The answer Yes alone writes nothing that lasts: after the cancel, list 1 is still the
    // default and list 3 still is not.
    EXPECT_EQ(text(QStringLiteral("DEFAULT_LIST|SUP_PRICELISTS|ID = 3")), QStringLiteral("0"));
}

// No to the default question keeps what was typed in the name field meanwhile and asks in the
// list's own words; the default's own row is ticked again without a question.
TEST_F(SmallEditors, NoToTheDefaultQuestionKeepsTheTypedNameAndTheDefaultItselfIsNotAsked)
{
    QString name;
    imFenster<TFO_PreislistenNeuBearbeiten01>([&](TFO_PreislistenNeuBearbeiten01 *f) {
        // Selecting all first makes the typed keys replace the old label. The name is still
        // unsaved when the question comes, which is the moment at which it could get lost.
        f->cxDBTextEditPreislisteName->selectAll();
        QTest::keyClicks(f->cxDBTextEditPreislisteName, QStringLiteral("Getippt"));
        dialoge->queue(ferolt::ui::ButtonNo);
        f->cxDBCheckBoxStandard->click();
        EXPECT_FALSE(f->cxDBCheckBoxStandard->isChecked());
        name = f->cxDBTextEditPreislisteName->text();
        f->speichernAction()->trigger();
    });
    EXPECT_EQ(PreislisteBearbeiten(nullptr, 3), 3);
    EXPECT_EQ(name, QStringLiteral("Getippt"));
    // Exactly one request: the click asked and the save after it did not ask again. As an ASSERT
    // it also stops the test before first() would be called on an empty list.
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->requests().first().text,
              QStringLiteral("Es gibt bereits eine andere Standardpreisliste.\n\nMöchten Sie diese Preisliste wirklich als neuen Standard setzen?"));
    EXPECT_EQ(text(QStringLiteral("LABEL|SUP_PRICELISTS|ID = 3")), QStringLiteral("Getippt"));
    EXPECT_EQ(text(QStringLiteral("DEFAULT_LIST|SUP_PRICELISTS|ID = 3")), QStringLiteral("0"));

    // Empties the record of requests, so that the check for no question below covers the category
    // part alone.
    dialoge->clear();
    imFenster<TFO_ProduktKategorienNeuBearbeiten01>([&](TFO_ProduktKategorienNeuBearbeiten01 *f) {
        // Category 1 is the default and opens ticked. The first click takes the tick away and the
        // second sets it again; since no other row is the default, nothing is asked.
        f->cxDBCheckBoxStandard->click();
        f->cxDBCheckBoxStandard->click();
        EXPECT_TRUE(f->cxDBCheckBoxStandard->isChecked());
        f->speichernAction()->trigger();
    });
    EXPECT_EQ(ProduktKategorieBearbeiten(nullptr, 1), 1);
    EXPECT_TRUE(dialoge->requests().isEmpty());
    EXPECT_EQ(text(QStringLiteral("DEFAULT_CATEGORY|SUP_PRODUCT_CATEGORIES|ID = 1")), QStringLiteral("-1"));
}

TEST_F(SmallEditors, TheCloseBoxWithYesAndAnEmptyNameKeepsTheWindowOpen)
{
    bool offen = false;
    imFenster<TFO_PreislistenNeuBearbeiten01>([&](TFO_PreislistenNeuBearbeiten01 *f) {
        EXPECT_FALSE(f->cxDBRadioGroupPreistyp->isEnabled()) << "an existing list keeps its type";
        tippen(f->cxDBTextEditPreislisteName, QString());
        QTest::keyClick(f->cxDBTextEditPreislisteName, Qt::Key_Backspace);
        // Yes to the question of the close box means saving, and the save is refused for the empty
        // name. The window therefore has to stay, or the typed changes would be gone without a
        // word.
        dialoge->queue(ferolt::ui::ButtonYes);
        f->close();
        offen = f->isVisible();
    });
    // The handler ends with the window still open, yet the call comes back with -2 and the old
    // label is untouched.
    EXPECT_EQ(PreislisteBearbeiten(nullptr, 4), -2);
    EXPECT_TRUE(offen);
    EXPECT_EQ(text(QStringLiteral("LABEL|SUP_PRICELISTS|ID = 4")), QStringLiteral("Leer"));
}

// The old default open in another user's editor would be saved as the default again: Yes names
// its holder and the edited row takes the tick back, for a price list and a product category alike.
TEST_F(SmallEditors, ADefaultHeldInAnotherUsersEditorStaysTheOnlyDefault)
{
    // The lock object works on the second connection, so it is declared after it and is destroyed
    // before it. Both live to the end of the test and hold the locks for that long.
    auto zweite = datenbank.attachAnother();
    TBenutzerDatensatzSperrung andere(zweite.get());
    // A result of 0 means that no one else has the row, and the question itself takes the lock for
    // the asking connection. Both default rows are held this way before an editor opens.
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 1, QStringLiteral("SUP_PRICELISTS"), false, false), 0);
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 1, QStringLiteral("SUP_PRODUCT_CATEGORIES"), false, false), 0);
    // Looks through all requests, because the question about the default is recorded too. Headline
    // and holder must stand in the same request. It clears the record at the end, so the second
    // use sees only what the category editor reported.
    auto gesperrtGemeldet = [&] {
        bool ja = false;
        for (const auto &r : dialoge->requests())
            ja = ja || (r.instruction == QStringLiteral("Dieser Datensatz wird derzeit von einem anderen Benutzer bearbeitet.")
                        && r.text.startsWith(QStringLiteral("Benutzer: ")));
        dialoge->clear();
        return ja;
    };
    imFenster<TFO_PreislistenNeuBearbeiten01>([&](TFO_PreislistenNeuBearbeiten01 *f) {
        dialoge->queue(ferolt::ui::ButtonYes);
        f->cxDBCheckBoxStandard->click();
        EXPECT_FALSE(f->cxDBCheckBoxStandard->isChecked());
        f->speichernAction()->trigger();
    });
    // Row 3 is free, so the editor opens and saves it normally; it is the old default, row 1, that
    // is held. Just the tick is taken back, and the returned key shows that the rest of the save
    // went through.
    EXPECT_EQ(PreislisteBearbeiten(nullptr, 3), 3);
    EXPECT_TRUE(gesperrtGemeldet());
    EXPECT_EQ(text(QStringLiteral("DEFAULT_LIST|SUP_PRICELISTS|ID = 1")), QStringLiteral("-1"));
    EXPECT_EQ(text(QStringLiteral("DEFAULT_LIST|SUP_PRICELISTS|ID = 3")), QStringLiteral("0"));

    imFenster<TFO_ProduktKategorienNeuBearbeiten01>([&](TFO_ProduktKategorienNeuBearbeiten01 *f) {
        dialoge->queue(ferolt::ui::ButtonYes);
        f->cxDBCheckBoxStandard->click();
        EXPECT_FALSE(f->cxDBCheckBoxStandard->isChecked());
        f->speichernAction()->trigger();
    });
    EXPECT_EQ(ProduktKategorieBearbeiten(nullptr, 2), 2);
    EXPECT_TRUE(gesperrtGemeldet());
    EXPECT_EQ(text(QStringLiteral("DEFAULT_CATEGORY|SUP_PRODUCT_CATEGORIES|ID = 1")), QStringLiteral("-1"));
    EXPECT_EQ(text(QStringLiteral("DEFAULT_CATEGORY|SUP_PRODUCT_CATEGORIES|ID = 2")), QStringLiteral("0"));
}

TEST_F(SmallEditors, ASystemListOnlyChangesItsLabelAndAHeldListDoesNotOpen)
{
    // List 1 is the system list: type and default are locked, while the name can be edited and is
    // saved.
    imFenster<TFO_PreislistenNeuBearbeiten01>([&](TFO_PreislistenNeuBearbeiten01 *f) {
        EXPECT_FALSE(f->cxDBRadioGroupPreistyp->isEnabled());
        EXPECT_FALSE(f->cxDBCheckBoxStandard->isEnabled());
        EXPECT_TRUE(f->cxDBTextEditPreislisteName->isEnabled());
        tippen(f->cxDBTextEditPreislisteName, QStringLiteral("Grundpreise"));
        f->speichernAction()->trigger();
    });
    EXPECT_EQ(PreislisteBearbeiten(nullptr, 1), 1);
    EXPECT_EQ(text(QStringLiteral("LABEL|SUP_PRICELISTS|ID = 1")), QStringLiteral("Grundpreise"));

    auto zweite = datenbank.attachAnother();
    TBenutzerDatensatzSperrung andere(zweite.get());
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 3, QStringLiteral("SUP_PRICELISTS"), false, false), 0);
    bool gezeigt = false;
    // Registered although no window is expected: if one opened, gezeigt would tell.
    imFenster<TFO_PreislistenNeuBearbeiten01>([&](TFO_PreislistenNeuBearbeiten01 *) { gezeigt = true; });
    EXPECT_EQ(PreislisteBearbeiten(nullptr, 3), 0);
    EXPECT_FALSE(gezeigt);
    // The refused attempt must leave the lock with its holder, or a third user could edit the row
    // at the same time.
    EXPECT_TRUE(andere.HaeltSperre(3, QStringLiteral("SUP_PRICELISTS")));
}

// Another workstation holds the row: while "Speichern" waits, Escape and "Nein" to the question
// take the change back, and the list stays as it was when the holder lets go.
TEST_F(SmallEditors, EscapeAndNoWhileTheSaveWaitsForAHeldListSavesNothing)
{
    auto zweite = datenbank.attachAnother();
    // An update that is not yet committed keeps the row locked in Firebird until this transaction
    // ends. The inner block closes the query before that happens.
    db::FbTransaction halter(zweite.get());
    {
        db::FbQuery q(zweite.get(), &halter);
        q.sql() << QStringLiteral("update SUP_PRICELISTS set LABEL = 'Gehalten' where ID = 4");
        q.execute();
    }
    imFenster<TFO_PreislistenNeuBearbeiten01>([&](TFO_PreislistenNeuBearbeiten01 *f) {
        tippen(f->cxDBTextEditPreislisteName, QStringLiteral("Messe"));
        // Both timers start before the save is triggered, since trigger() returns only after the
        // save has ended. Escape comes after 250 ms while the row is still held, and the holder
        // lets go after 450 ms.
        QTimer::singleShot(250, f, [&, f] {
            dialoge->queue(ferolt::ui::ButtonNo);
            QTest::keyClick(f, Qt::Key_Escape);
        });
        // A rollback, not a commit: the holder's own label Gehalten disappears, so the final check
        // for Leer would reveal a saved Messe.
        QTimer::singleShot(450, f, [&] { halter.rollback(); });
        f->speichernAction()->trigger();
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_EQ(PreislisteBearbeiten(nullptr, 4), -2);
    EXPECT_EQ(text(QStringLiteral("LABEL|SUP_PRICELISTS|ID = 4")), QStringLiteral("Leer"));
}

TEST_F(SmallEditors, WithoutTheRightsNothingOpens)
{
    // The first right covers making a row and the second editing one. The four calls below need
    // one of them each, which gives -1 four times and one message per call.
    verweigert = {QStringLiteral("xKleintammdaten_Neu"), QStringLiteral("xKleintammdaten_Bearbeiten")};
    bool gezeigt = false;
    imFenster<LookupRowWindow>([&](LookupRowWindow *) { gezeigt = true; });
    EXPECT_EQ(PreislisteNeu(nullptr, 0, QString()), -1);
    EXPECT_EQ(PreislisteBearbeiten(nullptr, 3), -1);
    EXPECT_EQ(ProduktKategorieNeu(nullptr, QString()), -1);
    EXPECT_EQ(ProduktKategorieBearbeiten(nullptr, 1), -1);
    EXPECT_FALSE(gezeigt);
    EXPECT_EQ(dialoge->requests().size(), 4);
}

TEST_F(SmallEditors, ACategoryNeedsItsGermanNameAndEditsTheOtherLanguagesInTheirSlots)
{
    // The blanks handed to the call arrive as an empty name. Three saves follow: refused for want
    // of a German name, refused because category 2 is called Montage already, and accepted.
    imFenster<TFO_ProduktKategorienNeuBearbeiten01>([&](TFO_ProduktKategorienNeuBearbeiten01 *f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Produktkategorien"));
        EXPECT_TRUE(f->cxDBTextEditKategorieName->text().isEmpty()) << "a name of blanks is no name";
        f->SprachauswahlToolBar->Button(2)->click();
        tippen(f->cxDBTextEditKategorieName, QStringLiteral("Service"));
        f->speichernAction()->trigger();
        EXPECT_TRUE(f->isVisible()) << "no German name";
        // The refused save has switched the window back to language 1. The next names therefore
        // land in LABEL_L01, and Service stays in LABEL_L02 as the last check shows.
        EXPECT_EQ(f->SprachauswahlToolBar->AktiveSprache(), 1);
        tippen(f->cxDBTextEditKategorieName, QStringLiteral("Montage"));
        f->speichernAction()->trigger();
        EXPECT_TRUE(f->isVisible()) << "the German name is taken";
        tippen(f->cxDBTextEditKategorieName, QStringLiteral("Dienstleistung"));
        f->speichernAction()->trigger();
        EXPECT_FALSE(f->isVisible());
    });
    const int neu = ProduktKategorieNeu(nullptr, QStringLiteral("   "));
    EXPECT_GT(neu, 2);
    EXPECT_EQ(text(QStringLiteral("LABEL_L01|SUP_PRODUCT_CATEGORIES|ID = %1").arg(neu)), QStringLiteral("Dienstleistung"));
    EXPECT_EQ(text(QStringLiteral("LABEL_L02|SUP_PRODUCT_CATEGORIES|ID = %1").arg(neu)), QStringLiteral("Service"));
}

TEST_F(SmallEditors, ANewDefaultCategoryThatIsCancelledLeavesTheOldOne)
{
    imFenster<TFO_ProduktKategorienNeuBearbeiten01>([&](TFO_ProduktKategorienNeuBearbeiten01 *f) {
        dialoge->queue(ferolt::ui::ButtonYes);
        f->cxDBCheckBoxStandard->click();
        EXPECT_TRUE(f->cxDBCheckBoxStandard->isChecked());
        // Changing the language in between must not write the tick or make it permanent; the
        // cancel afterwards still drops it.
        f->SprachauswahlToolBar->Button(2)->click();
        f->abbrechenAction()->trigger();
    });
    EXPECT_EQ(ProduktKategorieBearbeiten(nullptr, 2), -2);
    EXPECT_EQ(text(QStringLiteral("DEFAULT_CATEGORY|SUP_PRODUCT_CATEGORIES|ID = 1")), QStringLiteral("-1"));
    EXPECT_EQ(text(QStringLiteral("DEFAULT_CATEGORY|SUP_PRODUCT_CATEGORIES|ID = 2")), QStringLiteral("0"));
}

TEST_F(SmallEditors, TheMenusListOpensTheEditorsAndStandsOnTheReturnedRow)
{
    QStringList vorher, nachher;
    int fokussiert = 0;
    // Works the list window itself. The handler for the editor is registered inside it, right
    // before the action that opens the editor, so two windows are nested here.
    fenster.add([&](QDialog *d) {
        auto *l = qobject_cast<LookupRowListWindow *>(d);
        ASSERT_NE(l, nullptr);
        {
            grid::GridView *v = l->view();
            grid::GridColumn *name = v->columnByFieldName(QStringLiteral("LABEL"));
            for (int r = 0; r < v->rowCount(); ++r)
                vorher << v->value(r, name).toString();
            imFenster<TFO_PreislistenNeuBearbeiten01>([](TFO_PreislistenNeuBearbeiten01 *f) {
                tippen(f->cxDBTextEditPreislisteName, QStringLiteral("Messe"));
                f->speichernAction()->trigger();
            });
            l->neuAction()->trigger();
            for (int r = 0; r < v->rowCount(); ++r)
                nachher << v->value(r, name).toString();
            // Reads the key of the row the list stands on after the editor has closed. It must be
            // the new list with key 11, not the row that had the focus before.
            fokussiert = v->value(v->focusedRowIndex(), v->columnByFieldName(QStringLiteral("ID"))).toInt();
            l->reject();
        }
    });
    PreislistenAnzeigen(nullptr);
    EXPECT_TRUE(vorher.contains(QStringLiteral("Sonderpreise")));
    EXPECT_FALSE(vorher.contains(QStringLiteral("Messe")));
    EXPECT_TRUE(nachher.contains(QStringLiteral("Messe")));
    EXPECT_EQ(fokussiert, 11);
}

} // namespace
