#include "ZahlTippen.h"
#include "NeueEintraegeDialoge.h"
#include "ProductFixture.h"
#include "ToolbarReach.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktKontaktZuordnungNeuBearbeiten01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktKontaktZuordnungNeuBearbeitenDM.h"
#include "configuration/Konfiguration.h"
#include "platform/ui/PickListWidgets.h"

#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeitenDM.h"
#include "platform/db/FbQuery.h"
#include "platform/richtext/RichTextFormat.h"
#include "reporting/richtext/uFO_RichViewControllerDM.h"
#include <QTextCursor>
#include <QTextDocument>
#include "platform/db/FbTransaction.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace ferolt::products;

namespace {

class AssignmentEditor : public ProductTest
{
protected:
    void SetUp() override
    {
        ProductTest::SetUp();
        // Supplier 23 belongs to the country "XX", which has no currency. The currency test needs
        // exactly this case.
        kontakt(23, 2, "S3", 0, "XX");
        sitzungLaden();
    }
    void TearDown() override
    {
        ProductTest::TearDown();
    }
    // Has to be called before the function that opens the window, because that function returns
    // only once the window is closed again.
    void imFenster(std::function<void(TFO_ProduktKontaktZuordnungNeuBearbeiten01 *)> step)
    {
        imEditorFenster<TFO_ProduktKontaktZuordnungNeuBearbeiten01>(std::move(step));
    }
    QString spalte(const char *feld, int id)
    {
        return FeldwertLesen(nullptr, QLatin1String(feld), QStringLiteral("BAS_PRODUCT_PURCHASE_CONDITIONS"),
                             QStringLiteral("ID = %1").arg(id));
    }
    // Returns null as long as there is no global object or no configuration, so callers test the
    // result.
    TGrundEinstellungen *grund()
    {
        TGlobal *g = Global();
        return g && g->glKonfiguration ? g->glKonfiguration->GrundEinstellungen() : nullptr;
    }
};

TEST_F(AssignmentEditor, ARecordKeepsEveryDefaultItDoesNotFill)
{
    TProduktKontaktZuordnung nur;
    // Only these three fields are filled. For the others the editor must keep its own defaults and
    // must not write the record's unset values.
    nur.Waehrung = 2;
    nur.Produktnummer = QStringLiteral("S2-Q");
    nur.KontaktTyp = ktLieferanten;
    const int a = ProduktKontaktNeuAusRecord(nullptr, Q, S2, nur);
    // ID 1 is the fixture's assignment of P and S1, so a new row must have a higher one.
    ASSERT_GT(a, 1);
    EXPECT_EQ(spalte("CURRENCY", a), QStringLiteral("2"));
    EXPECT_EQ(spalte("PRODUCTNO", a), QStringLiteral("S2-Q"));
    EXPECT_EQ(spalte("DELIVERY_PERIOD", a), QStringLiteral("0"));
    EXPECT_EQ(spalte("MIN_PURCHASE_VALUE", a).toDouble(), 1.0);
    EXPECT_EQ(spalte("SMALL_QUANTITY_SURCHARGE", a).toDouble(), 0.0);
    EXPECT_EQ(spalte("QUANTITY_SCALE", a), QStringLiteral("1"));
    EXPECT_EQ(spalte("VATCODE", a), QStringLiteral("1")) << "the standard code of Germany";
    EXPECT_EQ(spalte("ENTITYCODE", a), QStringLiteral("0")) << "no default unit";
    EXPECT_EQ(spalte("PRODUCTID", a), QStringLiteral("2"));
    EXPECT_EQ(spalte("CONTACTTYPE", a), QStringLiteral("2"));

    TProduktKontaktZuordnung mehr = nur;
    mehr.Mengenstaffelung = 5;
    mehr.Mindermengenzuschlag = 2.5;
    // P is used here because Q and S2 were paired by the first record.
    const int b = ProduktKontaktNeuAusRecord(nullptr, P, S2, mehr);
    EXPECT_EQ(spalte("QUANTITY_SCALE", b), QStringLiteral("5"));
    EXPECT_EQ(spalte("SMALL_QUANTITY_SURCHARGE", b).toDouble(), 2.5);
}

TEST_F(AssignmentEditor, ASupplierInACountryWithoutCurrencyGetsTheFirmsDefault)
{
    TProduktKontaktZuordnung leer;
    leer.KontaktTyp = ktLieferanten;
    if (TGrundEinstellungen *g = grund()) {
        // With no currency from the country, the configured one is used. The settings object is
        // shared, so the value is put back to 0 for the second half, where the last fallback,
        // currency 1, applies.
        g->WaehrungsID = 2;
        const int a = ProduktKontaktNeuAusRecord(nullptr, Q, 23, leer);
        EXPECT_EQ(spalte("CURRENCY", a), QStringLiteral("2"));
        g->WaehrungsID = 0;
    }
    const int b = ProduktKontaktNeuAusRecord(nullptr, P, 23, leer);
    EXPECT_EQ(spalte("CURRENCY", b), QStringLiteral("1")) << "no configured currency";
}

TEST_F(AssignmentEditor, ACustomerSeesNoVatOrDeliveryTimeAndTheShortTextFollowsUntilTyped)
{
    // Set inside the step and checked after the call. If the window never opened, the expectations
    // in the step would not run and the test would pass without having checked them.
    bool gezeigt = false;
    imFenster([&](TFO_ProduktKontaktZuordnungNeuBearbeiten01 *f) {
        // A failed ASSERT in a lambda leaves only the lambda, not the test, so the lines after the
        // call still run.
        ASSERT_NE(f, nullptr);
        gezeigt = true;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Produkt-Kunde-Zuordnung anlegen / bearbeiten"));
        EXPECT_TRUE(f->LabelMwSt->isHidden());
        EXPECT_TRUE(f->LabelLieferzeit->isHidden());
        EXPECT_EQ(f->LabelMindestmenge->text(), QStringLiteral("Mindestverkaufsmenge:"));
        EXPECT_EQ(f->LabelProduktnummer->text(), QStringLiteral("Produktnummer des Kunden:"));
        // Without the unit dialog no new entry is offered.
        EXPECT_LT(f->cxDBImageComboBoxEinheit->items().indexOfValue(-1), 0);
        // The text is longer than 50 characters, so the short text must be cut, and the saved
        // column has a size of exactly 50.
        const QString lang = QStringLiteral("Eine Schraube aus Edelstahl mit Sechskantkopf und metrischem Gewinde");
        f->DBRichViewEditProduktBeschreibung->setPlainText(lang);
        EXPECT_EQ(f->cxDBTextEditKurzbezeichnung->text(), lang.left(50));
        // The End key changes no character but counts as typing. From here on the short text
        // belongs to the user and must not follow the next change of the description.
        QTest::keyClick(f->cxDBTextEditKurzbezeichnung, Qt::Key_End);
        f->DBRichViewEditProduktBeschreibung->setPlainText(QStringLiteral("Anders"));
        EXPECT_EQ(f->cxDBTextEditKurzbezeichnung->text(), lang.left(50));
        f->speichernAction()->trigger();
    });
    const int id = ProduktKontaktNeu(nullptr, Q, K1, ktKunden, true);
    EXPECT_TRUE(gezeigt);
    ASSERT_GT(id, 1);
    EXPECT_EQ(spalte("BRIEF_DESCRIPTION_L01", id).size(), 50);
    // The VAT field is hidden for customers, yet the column still has to be filled.
    EXPECT_EQ(spalte("VATCODE", id), QStringLiteral("1")) << "still set from the country";
    EXPECT_EQ(spalte("CONTACTTYPE", id), QStringLiteral("1"));
}

TEST_F(AssignmentEditor, TheLanguageChoiceCanBeReachedAndTheEnglishTextIsSaved)
{
    imFenster([&](TFO_ProduktKontaktZuordnungNeuBearbeiten01 *f) {
        ASSERT_NE(f, nullptr);
        // Pending events run first so that the toolbar is laid out before visibility is tested.
        QCoreApplication::processEvents();
        auto *sprache = f->cxImageComboBoxTextbausteineSprache;
        ASSERT_TRUE(sprache->isVisible()) << "the language box stands in the description's toolbar, not in its overflow";
        const int englisch = sprache->findText(QStringLiteral("Englisch"));
        // The loop below only moves downwards, so English has to stand after the current entry or
        // it would never be reached.
        ASSERT_GT(englisch, sprache->currentIndex());
        sprache->setFocus();
        while (sprache->currentIndex() < englisch)
            QTest::keyClick(sprache, Qt::Key_Down);
        f->DBRichViewEditProduktBeschreibung->setFocus();
        // Typed after the language change, the text belongs to English. The short text derived
        // from it therefore lands in the L02 column.
        QTest::keyClicks(f->DBRichViewEditProduktBeschreibung, QStringLiteral("Hex screw"));
        f->speichernAction()->trigger();
    });
    const int id = ProduktKontaktNeu(nullptr, Q, K1, ktKunden, true);
    ASSERT_GT(id, 1);
    EXPECT_EQ(spalte("BRIEF_DESCRIPTION_L02", id), QStringLiteral("Hex screw"));
}

// The minimum value and the surcharge typed with a decimal point are stored as typed: the German
// reading took "12.5" for 125.
TEST_F(AssignmentEditor, TheMinimumAndTheSurchargeTypedWithAPointAreStoredAsTyped)
{
    imFenster([&](TFO_ProduktKontaktZuordnungNeuBearbeiten01 *f) {
        ASSERT_NE(f, nullptr);
        zahlTippen(f->cxDBCalcEditMindestmenge, QStringLiteral("12.5"));
        // This one uses a comma, so both decimal signs are covered by one save: "12.5" must give
        // 12.5 and "3,75" must give 3.75.
        zahlTippen(f->cxDBCalcEditMindermengenzuschlag, QStringLiteral("3,75"));
        f->speichernAction()->trigger();
    });
    const int id = ProduktKontaktNeu(nullptr, Q, 23, ktLieferanten, true);
    ASSERT_GT(id, 1);
    EXPECT_DOUBLE_EQ(spalte("MIN_PURCHASE_VALUE", id).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(spalte("SMALL_QUANTITY_SURCHARGE", id).toDouble(), 3.75);
}

// Chooses the entry with that value, as a choice in the list does.
void ausListeWaehlen(ferolt::ui::ImageComboBox *box, int wert)
{
    const int i = box->items().indexOfValue(wert);
    // A fatal failure here returns only from this helper, which is why the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_GE(i, 0) << wert;
    box->setCurrentIndex(i);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex. Without this
    // line the handlers for the special entries would not run.
    emit box->activated(i);
}

// The unit and VAT lists offer the separator and their new entries: the separator and a cancelled
// dialog put the stored value back, a new unit becomes the assignment's, a new rate set fills the
// VAT list for the supplier's country and leaves its code.
TEST_F(AssignmentEditor, EveryControlOfTheDescriptionToolbarCanBeReachedAtTheOpeningSize)
{
    imFenster([&](TFO_ProduktKontaktZuordnungNeuBearbeiten01 *f) {
        ASSERT_NE(f, nullptr);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // Returns the controls that cannot be reached. They are listed in the message with the
        // window's width, since the width decides what fits into the toolbar.
        const QStringList fehlen = testsupport::unerreichbareControls(f->RichViewEditToolBar);
        EXPECT_TRUE(fehlen.isEmpty()) << f->width() << " wide, unreachable: " << fehlen.join(QStringLiteral(", ")).toStdString();
    });
    // The result does not matter here, only what the window shows.
    ProduktKontaktNeu(nullptr, Q, K1, ktKunden, true);
}

TEST_F(AssignmentEditor, TheUnitAndVatListsOfferTheirNewEntries)
{
    // This default unit is why the new assignment starts with unit 1. Without one the column holds
    // 0.
    sql("insert into SUP_PRODUCT_ENTITIES (ID, LABEL_L01, DEFAULT_ENTITY) values (1, 'Stück', -1)");
    sitzungLaden();
    // Must exist before the window opens, as it answers in place of the two dialogs for new
    // entries. Until a result is set it acts as cancelled.
    NeueEintraegeDialoge neu;
    bool gezeigt = false;
    imFenster([&](TFO_ProduktKontaktZuordnungNeuBearbeiten01 *f) {
        gezeigt = true;
        ferolt::ui::ImageComboBox *einheit = f->cxDBImageComboBoxEinheit;
        ferolt::ui::ImageComboBox *mwst = f->cxDBImageComboBoxMwSt;
        ASSERT_TRUE(mwst->isVisible());
        // Remembered before any choice, so that each later step can be compared with the code
        // first shown.
        const int code = mwst->value().toInt();
        EXPECT_EQ(einheit->value().toInt(), 1);
        for (ferolt::ui::ImageComboBox *box : {einheit, mwst})
            for (int wert : {-2, -1}) {
                ASSERT_NO_FATAL_FAILURE(ausListeWaehlen(box, wert));
                EXPECT_EQ(box->value().toInt(), box == einheit ? 1 : code) << wert;
            }
        // The VAT dialog must be given the supplier's country.
        EXPECT_EQ(neu.land, QStringLiteral("DE"));

        // From now on the unit dialog reports the new unit 40, which has to be selected at once
        // and not only added to the list.
        neu.einheitErgebnis = 40;
        ASSERT_NO_FATAL_FAILURE(ausListeWaehlen(einheit, -1));
        EXPECT_EQ(einheit->value().toInt(), 40);
        EXPECT_EQ(einheit->currentText(), QStringLiteral("Karton"));
        EXPECT_EQ(mwst->value().toInt(), code) << "the refilled VAT list still shows the code";

        neu.mwstErgebnis = 9;
        ASSERT_NO_FATAL_FAILURE(ausListeWaehlen(mwst, -1));
        // The new rate set brings code 3 into the list, which shows that it was refilled, while
        // the selection stays where it was.
        EXPECT_GE(mwst->items().indexOfValue(3), 0);
        EXPECT_EQ(mwst->value().toInt(), code);
        f->speichernAction()->trigger();
    });
    const int id = ProduktKontaktNeu(nullptr, Q, S2, ktLieferanten, false);
    ASSERT_TRUE(gezeigt);
    ASSERT_GT(id, 1);
    EXPECT_EQ(spalte("ENTITYCODE", id), QStringLiteral("40"));
    EXPECT_EQ(spalte("VATCODE", id), QStringLiteral("1"));
}

// Saved, a description holds its text variables' values for the product, not the variables.
TEST_F(AssignmentEditor, SavingReplacesTheDescriptionsTextVariables)
{
    auto &fueller = produktTextvariablenFueller();
    // The hook is shared by the whole program and the lambda below captures locals by reference.
    // It is put back right after the call, before any ASSERT can leave the test.
    const ProduktTextvariablenFueller vorher = fueller;
    int produkt = 0;
    fueller = [&](db::FbTransaction *, std::int32_t id, const TVerfuegbareTextvariablen &, TTextvariablenWerte &werte) {
        produkt = id;
        TTextvariableWert w;
        w.Textvariable.tvCode = QStringLiteral("PRODUCT_PRODUCTNO");
        w.Textvariable.tvBezeichnung = QStringLiteral("Produktnummer");
        // Fills every slot of the value with the same text, so the result does not depend on which
        // one is used.
        w.Wert.fill(QStringLiteral("Q-100"));
        werte.push_back(w);
        return 0;
    };
    imFenster([](TFO_ProduktKontaktZuordnungNeuBearbeiten01 *f) {
        QTextCursor c(f->DBRichViewEditProduktBeschreibung->document());
        c.movePosition(QTextCursor::End);
        c.insertText(QStringLiteral("Ersatz für "));
        // The placeholder is inserted with a field format that carries the code PRODUCT_PRODUCTNO,
        // which marks it as a variable and not just as text in braces.
        c.insertText(QStringLiteral("{Produktnummer}"),
                     ferolt::reporting::TTextvariablenKonvertierung::FeldFormat(c.charFormat(), QStringLiteral("PRODUCT_PRODUCTNO"), 0));
        f->speichernAction()->trigger();
    });
    const int id = ProduktKontaktNeu(nullptr, Q, S2, ktLieferanten, false);
    fueller = vorher;
    ASSERT_GT(id, 1);
    EXPECT_EQ(produkt, int(Q));
    QTextDocument d;
    // The column holds formatted text, so it is loaded into a document first and compared as plain
    // text.
    ASSERT_TRUE(ferolt::richtext::fromBytes(
        FeldwertLesen(nullptr, QStringLiteral("DESCRIPTION_L01"), QStringLiteral("BAS_PRODUCT_PURCHASE_CONDITIONS"), QStringLiteral("ID = %1").arg(id)).toUtf8(), d));
    EXPECT_EQ(d.toPlainText(), QStringLiteral("Ersatz für Q-100"));
}

TEST_F(AssignmentEditor, CancellingANewAssignmentLeavesNoRow)
{
    imFenster([](TFO_ProduktKontaktZuordnungNeuBearbeiten01 *f) { f->abbrechenAction()->trigger(); });
    // Cancelling gives -2, and the count for product 2, which is Q, must then be 0.
    EXPECT_EQ(ProduktKontaktNeu(nullptr, Q, S1, ktLieferanten, false), -2);
    EXPECT_EQ(FeldwertLesen(nullptr, QStringLiteral("count(*)"), QStringLiteral("BAS_PRODUCT_PURCHASE_CONDITIONS"),
                            QStringLiteral("PRODUCTID = 2")),
              QStringLiteral("0"));
}

TEST_F(AssignmentEditor, AnAssignmentHeldElsewhereOpensReadOnly)
{
    // Declared before the lock object, which uses this connection until it is destroyed.
    auto zweite = datenbank.attachAnother();
    TBenutzerDatensatzSperrung andere(zweite.get());
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 1, QStringLiteral("BAS_PRODUCT_PURCHASE_CONDITIONS"), false, false), 0);
    bool lesend = false;
    imFenster([&](TFO_ProduktKontaktZuordnungNeuBearbeiten01 *f) {
        // Read-only means that saving and the number field are both disabled, while the stored
        // values are still shown.
        lesend = !f->speichernAction()->isEnabled() && !f->cxDBMaskEditProduktnummerExtern->isEnabled();
        EXPECT_EQ(f->cxDBMaskEditProduktnummerExtern->text(), QStringLiteral("S1-P"));
        // Triggering a disabled action does nothing in Qt, so no save may come from this.
        f->speichernAction()->trigger();
    });
    dialoge->queue(ferolt::ui::FirstCustomButton); // "Schreibgeschützt öffnen"
    // Opened read-only and closed again, the editor returns -2. If the user declines to open it,
    // as below, the result is 0.
    EXPECT_EQ(ProduktKontaktBearbeiten(nullptr, 1, false), -2);
    EXPECT_TRUE(lesend);
    // Viewing the record must leave the other connection's lock untouched.
    EXPECT_TRUE(andere.HaeltSperre(1, QStringLiteral("BAS_PRODUCT_PURCHASE_CONDITIONS")));
    dialoge->queue(ferolt::ui::FirstCustomButton + 1); // "Nicht öffnen"
    EXPECT_EQ(ProduktKontaktBearbeiten(nullptr, 1, false), 0);
}

} // namespace
