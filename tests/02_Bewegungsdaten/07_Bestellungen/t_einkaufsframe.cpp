// The editing frames of purchase orders and price requests on real widgets over the demo
// company: what the pages show, editing after output, the supplier take-over, the goods-receipt
// page and its update of the positions.
#include "EinkaufsDemo.h"
#include "KopfSeiten.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFR_BestellungNeuBearbeitenFrame01.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFR_BestellungNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFR_PreisanfrageNeuBearbeitenFrame01.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFR_PreisanfrageNeuBearbeitenFrameDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "DemoCompany.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_StandardKontakte.h"
#include "02_Bewegungsdaten/07_Bestellungen/PurchaseOrderParts.h"
#include "documents/editors/DocumentEditorWindow.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/editors/FrameParts.h"
#include "documents/editors/HeadPanels.h"
#include "documents/processing/uFR_WarenbuchungenZuVorgangVerwalten01.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "documents/processing/uUN_Warenbuchungen.h"
#include "OwnTransactionRead.h"
#include "platform/db/FbQuery.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "ModalSteps.h"
#include "AnschriftWaehlen.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "documents/editors/PositionActions.h"
#include "documents/editors/PositionsBereich.h"
#include "documents/editors/PositionsGrid.h"
#include "documents/processing/DocumentRemarks.h"
#include "GesperrtePositionen.h"
#include "platform/db/FbConnection.h"
#include "reporting/richtext/uFO_TextBausteinAuswahlAnzeigen01.h"

#include <QApplication>
#include <functional>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QGroupBox>
#include <QTest>
#include <QToolButton>

#include <QDateEdit>
#include <QMap>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace ferolt::processing;

namespace {

// Test fixture for the frames of purchase orders (kind 7) and price requests (kind 8). Its helpers
// share the members the tests also use directly: the demo company, the transaction trans, the
// widget host and the list registries. Raw SQL and the opened documents run in the same trans, so
// a test can prepare rows without committing them and the document still sees them. The raw
// pointers handed out belong to the last entry of registries.
class EinkaufsFrame : public EinkaufsDemo
{
protected:
    // Runs one statement in trans and leaves it uncommitted. A document has to be opened after the
    // statement to load the changed values, and another connection does not see them; a test that
    // needs that commits through a transaction of its own or through executeImmediate.
    void sql(const QString &s)
    {
        db::FbQuery q(&firma.dm->IB_ConnectionMain, trans.get());
        q.sql() << s;
        q.execute();
    }
    // Reads through trans as well, so it shows what a document has already written there before
    // anything is committed. This is how the tests tell the stored state from what the editor's
    // data sets hold in memory.
    QVariant wert(const QString &select)
    {
        return firstValue(&firma.dm->IB_ConnectionMain, trans.get(), select);
    }
    // The registry entry is added before the document is opened, so registries.back() is the
    // document just asked for, also when opening fails. A result other than 0 from editDocument
    // gives nullptr, as does a first module that is not a positions document.
    PositionDocumentModule *oeffnen(int art, int id)
    {
        registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(art)));
        if (registries.back()->editDocument(trans.get(), id, host.get(), 1, false, false) != 0)
            return nullptr;
        return dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
    }
    // The cast to F yields nullptr when the kind's frame is of another class. One ASSERT_TRUE on
    // the result thus covers a failed opening, a missing module and a wrong frame type together.
    template <class F>
    F *frame(int art, int id)
    {
        PositionDocumentModule *m = oeffnen(art, id);
        return m ? dynamic_cast<F *>(m->Frame()) : nullptr;
    }
    // Makes an empty purchase order: the product list handed over is {}. The configured default
    // supplier takes effect during newDocument, so a test sets skBestellungen.ID before this call
    // and may put the old value back right after it.
    TFR_BestellungNeuBearbeitenFrame01 *neueBestellung()
    {
        registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(7)));
        if (registries.back()->newDocument(trans.get(), {}, host.get()) != 0)
            return nullptr;
        auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
        return m ? dynamic_cast<TFR_BestellungNeuBearbeitenFrame01 *>(m->Frame()) : nullptr;
    }
    // Finds the caption through the form layout of the field's parent. Without a form layout, or
    // with a label that is no QLabel, the result is an empty string, so a misplaced field fails
    // the text comparison instead of crashing the test. The field itself must exist and have a
    // parent.
    static QString beschriftung(QWidget *feld)
    {
        auto *f = qobject_cast<QFormLayout *>(feld->parentWidget()->layout());
        auto *l = f ? qobject_cast<QLabel *>(f->labelForField(feld)) : nullptr;
        return l ? l->text() : QString();
    }
    static void tippen(ferolt::editors::PositionsGrid &g, int zeile, const char *spalte, const QString &text)
    {
        zelleTippen(g, zeile, spalte, text);
    }
    // The desired delivery date of every product row, by product number.
    static QMap<QString, QDate> wunschTermine(db::DataSet &p)
    {
        // Walks the set to its end and leaves the cursor there, so a check of the current row has
        // to come before this call. Rows without a product number, such as the empty row at the
        // end, are left out; a number standing in two rows keeps the later row's date.
        QMap<QString, QDate> m;
        for (p.first(); !p.eof(); p.next())
            if (!p.field(QStringLiteral("PRODUCTNO")).asString().isEmpty())
                m[p.field(QStringLiteral("PRODUCTNO")).asString()] = p.field(QStringLiteral("DESIRED_DELIVERY_DATE")).asDate();
        return m;
    }
    // Steps through the master-data action list with the arrow keys to the action named.
    static void aktionWaehlen(ferolt::documenteditors::PartnerPanel &p, const QString &Aktion)
    {
        QComboBox *liste = p.cxImageComboBoxStammdatenAktionen;
        // Home gives a fixed starting point, whatever was selected before. The loop below presses
        // Down at most count() times, so an action missing from the list ends in the failed
        // comparison rather than in an endless loop. A failed ASSERT leaves just this helper,
        // which is why the callers wrap it in ASSERT_NO_FATAL_FAILURE.
        liste->setFocus();
        QTest::keyClick(liste, Qt::Key_Home);
        for (int i = 0; i < liste->count() && liste->currentText() != Aktion; ++i)
            QTest::keyClick(liste, Qt::Key_Down);
        ASSERT_EQ(liste->currentText(), Aktion);
        ASSERT_TRUE(p.ButtonStammdatenAktionAusfuehren->isEnabled());
    }
    static QStringList seiten(const QTabWidget *t)
    {
        QStringList s;
        for (int i = 0; i < t->count(); ++i)
            s << t->tabText(i);
        return s;
    }

};

// Opens order 2 and compares the partner panel, the head fields and the page captions with the
// demo data. The panel's members are named after customers, yet in a supplier document their texts
// speak of the supplier, which is what the caption checks pin down.
TEST_F(EinkaufsFrame, APurchaseOrderShowsItsSupplierHeadAndTheGoodsReceiptPage)
{
    // Written before the frame is opened, since the head's date field is compared with the value
    // loaded at opening.
    sql("update MOV_PURCHASE_ORDERS set DESIRED_DELIVERY_DATE = '2026-04-01' where ID = 2");
    auto *f = frame<TFR_BestellungNeuBearbeitenFrame01>(7, 2);
    ASSERT_TRUE(f) << "createFrame gives the purchase order's frame";
    EXPECT_EQ(f->Partner()->cxDBTextEditKontaktname->text(), QStringLiteral("Werkzeug Krause e.K."));
    EXPECT_EQ(f->Kopffelder()->DIRegExMaskEditNummer->text(), QStringLiteral("BE-50002"));
    EXPECT_TRUE(f->Partner()->cxRadioButtonStammdatenKunde->isChecked());
    EXPECT_EQ(f->Partner()->cxRadioButtonStammdatenKunde->text(), QStringLiteral("...Lieferant aus den Stammdaten"));
    EXPECT_EQ(f->Partner()->cxTextEditSucheKundennummer->text(), QStringLiteral("L-20003"));
    EXPECT_EQ(f->Partner()->ButtonKundeNeu->text(), QStringLiteral("Neuen Lieferanten anlegen"));
    EXPECT_EQ(beschriftung(f->Kopffelder()->DIRegExMaskEditNummer), QStringLiteral("Bestellungsnummer:"));
    EXPECT_EQ(beschriftung(f->Kopffelder()->cxDBImageComboBoxKategorie), QStringLiteral("Bestellungskategorie:"));
    EXPECT_EQ(beschriftung(f->Kopffelder()->cxDBDateEditLieferdatum), QStringLiteral("Gewünschter Liefertermin:"));
    EXPECT_EQ(f->Kopffelder()->cxDBDateEditLieferdatum->date(), QDate(2026, 4, 1)) << "the desired date of the head";
    EXPECT_EQ(f->Kopffelder()->cxDBImageComboBoxKategorie->currentText(), QStringLiteral("Warenbeschaffung"))
        << "the purchase orders' own categories";
    EXPECT_EQ(seiten(f->AdvOfficePager1()), (QStringList{QStringLiteral("Adresse"), QStringLiteral("Einstellungen"),
                                                       QStringLiteral("Individ. Felder"), QStringLiteral("Textbausteine"),
                                                       QStringLiteral("Anmerkungen"), QStringLiteral("Wareneingänge")}));
    // Must be checked before the page is selected: setCurrentWidget below is what brings the
    // receipts frame into being. A check after it could not tell a frame made on demand from one
    // made at opening.
    EXPECT_FALSE(f->WareneingaengeFrame()) << "made when its page is first shown";
    f->AdvOfficePager1()->setCurrentWidget(f->WareneingaengeSeite());
    ASSERT_TRUE(f->WareneingaengeFrame()) << "the receipts of the stored order";
    EXPECT_TRUE(f->WareneingaengeSeite()->isEnabled());
    EXPECT_TRUE(f->Partner()->RzPanel2->isEnabled());

    // A typed desired date reaches the head.
    f->Kopffelder()->cxDBDateEditLieferdatum->setDate(QDate(2026, 5, 2));
    // No editingFinished is emitted for the date set above, unlike in the date tests further down.
    // The value is read from the head after this call, so the test covers a change that has not
    // been ended by leaving the field.
    f->EditValueChangedEventsEntfernen();
    EXPECT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("DESIRED_DELIVERY_DATE")).asDateTime().date(), QDate(2026, 5, 2));
}

// The clerk and the tax number read as the supplier documents' settings page names them.
TEST_F(EinkaufsFrame, TheSettingsPageNamesTheClerkAndTheTaxNumberInFull)
{
    // Order 1 and price request 2 stand for the two supplier kinds. They have different frame
    // classes, so the loop opens them through the common base DocumentEditingFrameBase.
    const struct
    {
        int art, id;
    } faelle[] = {{7, 1}, {8, 2}};
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.art);
        auto *f = frame<ferolt::documenteditors::DocumentEditingFrameBase>(fall.art, fall.id);
        ASSERT_TRUE(f);
        // Tab 1 is the settings page, as the list of page captions in the first test shows. It is
        // reached by a click on the tab bar, and the index is asserted next so that the captions
        // are read from the page really shown.
        QTest::mouseClick(f->AdvOfficePager1()->tabBar(), Qt::LeftButton, {},
                          f->AdvOfficePager1()->tabBar()->tabRect(1).center());
        ASSERT_EQ(f->AdvOfficePager1()->currentIndex(), 1);
        EXPECT_EQ(beschriftung(f->Kopffelder()->cxDBExtLookupComboBoxSachbearbeiter), QStringLiteral("Sachbearbeiter / -in:"));
        EXPECT_EQ(beschriftung(f->Kopffelder()->cxDBTextEditUStIdNr), QStringLiteral("USt-Ident.Nr.:"));
    }
}

// Covers the date rules by calling the handlers' signals directly. The periods are added to the
// order date: 1 June plus 2 days gives 3 June for P-30005, plus 3 days gives 4 June for P-30002,
// and the head takes the earlier of the two.
TEST_F(EinkaufsFrame, TheOrderDateAndATypedDesiredDateSetThePositionsDesiredDates)
{
    // BE-50003 at Schmid: P-30005 comes in 2 days, P-30002 in 3.
    auto *f = frame<TFR_BestellungNeuBearbeitenFrame01>(7, 3);
    ASSERT_TRUE(f);
    db::DataSet &k = *f->Modul().KopfDaten();
    db::DataSet &p = *f->Modul().PositionsDaten();
    const auto termine = [&p] { return wunschTermine(p); };
    // The cursor is parked on the second row on purpose. An update that simply ended on the first
    // row would otherwise pass the check that the current row comes back.
    p.first();
    p.next();
    const int zeile = p.field(QStringLiteral("ID")).asInteger();

    f->Kopffelder()->cxDBDateEditDatum->setDate(QDate(2026, 6, 1));
    // Setting a date in code does not send editingFinished, which Qt emits when the user leaves or
    // confirms the field. The signal is therefore sent by hand to start the frame's handling of
    // the new order date.
    Q_EMIT f->Kopffelder()->cxDBDateEditDatum->editingFinished();
    // Compared before termine() is called below, because that walk moves the cursor to the end of
    // the set.
    EXPECT_EQ(p.field(QStringLiteral("ID")).asInteger(), zeile) << "the current row comes back";
    EXPECT_FALSE(p.isEditing());
    EXPECT_EQ(termine(), (QMap<QString, QDate>{{QStringLiteral("P-30005"), QDate(2026, 6, 3)}, {QStringLiteral("P-30002"), QDate(2026, 6, 4)}}));
    EXPECT_EQ(k.field(QStringLiteral("DESIRED_DELIVERY_DATE")).asDate(), QDate(2026, 6, 3)) << "the earliest row's date";
    EXPECT_TRUE(f->Modul().DatenWurdenGeaendert);

    // A typed desired date passes to every row as it stands.
    f->Kopffelder()->cxDBDateEditLieferdatum->setDate(QDate(2026, 7, 15));
    // A desired date is taken as it is, without the suppliers' periods: both rows get 15 July, not
    // 17 and 18 July.
    Q_EMIT f->Kopffelder()->cxDBDateEditLieferdatum->editingFinished();
    EXPECT_EQ(termine(), (QMap<QString, QDate>{{QStringLiteral("P-30005"), QDate(2026, 7, 15)}, {QStringLiteral("P-30002"), QDate(2026, 7, 15)}}));
    EXPECT_EQ(k.field(QStringLiteral("DESIRED_DELIVERY_DATE")).asDate(), QDate(2026, 7, 15));

    // The same date again changes nothing; a cleared one clears the rows.
    auto &m = static_cast<TFR_BestellungNeuBearbeitenFrameDM &>(f->Modul());
    Q_EMIT f->Kopffelder()->cxDBDateEditLieferdatum->editingFinished();
    // An invalid QDate stands for a cleared date. The call returns 0 and empties the date in both
    // product rows, which wunschTermine then reads back as QDate().
    EXPECT_EQ(m.pub_GewuenschtenLieferTerminDerPositionenAktualisieren(QDate(), false), 0);
    EXPECT_EQ(termine(), (QMap<QString, QDate>{{QStringLiteral("P-30005"), QDate()}, {QStringLiteral("P-30002"), QDate()}}));
}

// The same rules as in the test before, this time driven by the keyboard. It covers what direct
// signals leave out: the focus change that ends the edit, and the desired date field following the
// new value of the head.
TEST_F(EinkaufsFrame, ATypedOrderDateMovesTheDesiredDatesByTheSuppliersPeriods)
{
    // BE-50003 at Schmid: P-30005 comes in 2 days, P-30002 in 3; the date typed as a person does.
    auto *f = frame<TFR_BestellungNeuBearbeitenFrame01>(7, 3);
    ASSERT_TRUE(f);
    host->show();
    host->activateWindow();
    // The window has to be active before a field can take the focus. Without it Tab would not make
    // the date field lose focus, and the typed date would not be handed on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    db::DataSet &k = *f->Modul().KopfDaten();
    db::DataSet &p = *f->Modul().PositionsDaten();
    const auto termine = [&p] { return wunschTermine(p); };
    QDateEdit *datum = f->Kopffelder()->cxDBDateEditDatum;
    datum->setFocus();
    datum->selectAll();
    // selectAll above makes the typed text replace the old date. The format is the German one, day
    // before month, so 01.06.2026 is 1 June and not 6 January.
    QTest::keyClicks(datum, QStringLiteral("01.06.2026"));
    // Leaving the field with Tab is what ends the edit; the events are then processed so that the
    // updates it starts have run before the data is read.
    QTest::keyClick(datum, Qt::Key_Tab);
    QCoreApplication::processEvents();
    // An ASSERT, not an EXPECT: if the typed date has not reached the head, the derived dates
    // below would fail for a reason that has nothing to do with the periods.
    ASSERT_EQ(k.field(QStringLiteral("PURCHASE_ORDER_DATE")).asDate(), QDate(2026, 6, 1));
    EXPECT_EQ(termine(), (QMap<QString, QDate>{{QStringLiteral("P-30005"), QDate(2026, 6, 3)}, {QStringLiteral("P-30002"), QDate(2026, 6, 4)}}));
    EXPECT_EQ(k.field(QStringLiteral("DESIRED_DELIVERY_DATE")).asDate(), QDate(2026, 6, 3));
    EXPECT_EQ(f->Kopffelder()->cxDBDateEditLieferdatum->date(), QDate(2026, 6, 3)) << "the field shows the head's new date";

    // A desired date typed passes to every row.
    QDateEdit *liefer = f->Kopffelder()->cxDBDateEditLieferdatum;
    liefer->setFocus();
    liefer->selectAll();
    QTest::keyClicks(liefer, QStringLiteral("15.07.2026"));
    QTest::keyClick(liefer, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(termine(), (QMap<QString, QDate>{{QStringLiteral("P-30005"), QDate(2026, 7, 15)}, {QStringLiteral("P-30002"), QDate(2026, 7, 15)}}));
}

// The range that numbered PA-60002, and whether its numbers carry the date.
struct PreisanfrageRegel
{
    // The label under which the rule is looked up in SUP_NUMERATION_RULES, limited there to
    // ASSIGNED_TO = 12. The flag after it picks the expected outcome: dates moved by the periods,
    // or dates left as they were.
    const char *regel;
    bool mitDatum;
};

// Adds the parameter to the fixture without losing its helpers, so the body below runs once for
// each of the two rules given at the instantiation.
class EinkaufsFrameRegel : public EinkaufsFrame, public ::testing::WithParamInterface<PreisanfrageRegel>
{
};

// Whether a typed request date moves the positions depends on the numbering rule behind the
// request. With a date in the number the rows follow the suppliers' periods; without one the rows,
// the head's desired date and the number stay. A desired date typed by hand reaches the rows in
// both cases.
TEST_P(EinkaufsFrameRegel, ATypedPriceRequestDateMovesTheDesiredDatesByTheSuppliersPeriodsWhereItsNumberCarriesTheDate)
{
    const PreisanfrageRegel &c = GetParam();
    // PA-60002 at Krause: P-30003 comes in 7 days, P-30004 in 3 (the free alternative has none).
    sql(QStringLiteral("update BAS_PRODUCT_PURCHASE_CONDITIONS set DELIVERY_PERIOD = 3 where (PRODUCTID = 4) and (CONTACTID = 8)"));
    // Reads the dates from the table, whereas termine further down reads them from the open
    // document. Comparing both shows first that the editor moved the dates and then that the save
    // wrote them.
    const auto gespeichert = [this] {
        QMap<QString, QDate> m;
        db::FbQuery q(&firma.dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("select PRODUCTNO, DESIRED_DELIVERY_DATE from MOV_PRICE_INQUIRIES_POSITIONS "
                                  "where (PRICEINQUIRYID = 2) and (PRODUCTNO is not null)");
        for (q.open(); !q.eof(); q.next())
            m[q.fieldByIndex(0).asString()] = q.fieldByIndex(1).asDate();
        return m;
    };
    // Hides the fixture's function of the same name inside this test: here a whole date field is
    // typed into and left with Tab, there a grid cell is filled.
    const auto tippen = [](QDateEdit *e, const QString &text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
        QCoreApplication::processEvents();
    };
    const QVariant regel = wert(QStringLiteral("select first 1 ID from SUP_NUMERATION_RULES where (ASSIGNED_TO = 12) and (RULE_LABEL = '%1')")
                                    .arg(QLatin1String(c.regel)));
    // A rule label missing from the demo data stops the test here. Otherwise toInt() would turn
    // the empty value into 0 and the request would be tied to no rule at all.
    ASSERT_TRUE(regel.isValid() && !regel.isNull());
    // Ties the request to the chosen rule before the frame is opened, so the document is loaded
    // with it.
    sql(QStringLiteral("update MOV_PRICE_INQUIRIES_NUMERATIONS set NUMERATION_RULEID = %1 where PRICE_INQUIRYID = 2").arg(regel.toInt()));
    // The dates before the change are taken from the database before the editor opens. They are
    // the expected result for the rule without a date, both in the open document and after saving.
    const QMap<QString, QDate> vorher = gespeichert();
    const QDate kopfVorher = wert(QStringLiteral("select DESIRED_DELIVERY_DATE from MOV_PRICE_INQUIRIES where ID = 2")).toDate();
    auto *f = frame<TFR_PreisanfrageNeuBearbeitenFrame01>(8, 2);
    ASSERT_TRUE(f);
    host->show();
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    // The rows have no date column: their dates as the positions hold them, the head's earliest
    // in its field "Gewünschter Liefertermin:".
    db::DataSet &p = *f->Modul().PositionsDaten();
    const auto termine = [&p] {
        QMap<QString, QDate> m;
        for (p.first(); !p.eof(); p.next())
            if (!p.field(QStringLiteral("PRODUCTNO")).asString().isEmpty())
                m[p.field(QStringLiteral("PRODUCTNO")).asString()] = p.field(QStringLiteral("DESIRED_DELIVERY_DATE")).asDate();
        return m;
    };
    QDateEdit *liefer = f->Kopffelder()->cxDBDateEditLieferdatum;
    // Kept to show that the number does not change when it carries no date. With a date in the
    // number the test makes no statement about the new number.
    const QString nummer = f->Kopffelder()->DIRegExMaskEditNummer->text();

    tippen(f->Kopffelder()->cxDBDateEditDatum, QStringLiteral("01.06.2026"));
    // 1 June plus 7 days is 8 June for P-30003, plus 3 days is 4 June for P-30004. The head gets 4
    // June, the earlier one.
    const QMap<QString, QDate> nachFristen{{QStringLiteral("P-30003"), QDate(2026, 6, 8)}, {QStringLiteral("P-30004"), QDate(2026, 6, 4)}};
    EXPECT_EQ(termine(), c.mitDatum ? nachFristen : vorher);
    // Compares two truth values: the field must show 4 June when the number carries the date, and
    // must show something else when it does not.
    EXPECT_EQ(liefer->date() == QDate(2026, 6, 4), c.mitDatum);
    EXPECT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("DESIRED_DELIVERY_DATE")).asDate(), c.mitDatum ? QDate(2026, 6, 4) : kopfVorher);
    if (!c.mitDatum)
        EXPECT_EQ(f->Kopffelder()->DIRegExMaskEditNummer->text(), nummer) << "a number without a date stays";
    ASSERT_EQ(f->Modul().Speichern(false), 0);
    // Read from the table after the save, so it confirms that the rule without a date leaves the
    // stored rows untouched too, not just those in memory.
    EXPECT_EQ(gespeichert(), c.mitDatum ? nachFristen : vorher);

    // A desired date typed passes to every row, whatever the number.
    tippen(liefer, QStringLiteral("15.07.2026"));
    const QMap<QString, QDate> getippt{{QStringLiteral("P-30003"), QDate(2026, 7, 15)}, {QStringLiteral("P-30004"), QDate(2026, 7, 15)}};
    EXPECT_EQ(termine(), getippt);
    ASSERT_EQ(f->Modul().Speichern(false), 0);
    EXPECT_EQ(gespeichert(), getippt);
    // The request date itself is stored under both rules; the numbering decides about the dates
    // derived from it, not about the date typed.
    EXPECT_EQ(wert(QStringLiteral("select PRICEINQUIRY_DATE from MOV_PRICE_INQUIRIES where ID = 2")).toDate(), QDate(2026, 6, 1));
}

// The last argument names the two runs. The rule labels cannot serve as names because they contain
// spaces, and a test name may hold letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Regeln, EinkaufsFrameRegel,
                         ::testing::Values(PreisanfrageRegel{"Fortlaufend Jahr", true}, PreisanfrageRegel{"Preisanfragenummern", false}),
                         [](const auto &i) { return i.param.mitDatum ? std::string("MitDatum") : std::string("OhneDatum"); });

// Calls the handler a kind registers for a failed save directly with a result code, instead of
// provoking the failure. This checks the choice of message by code and supplier name alone.
TEST_F(EinkaufsFrame, EveryWindowTellsWhyASupplierDocumentWasNotSaved)
{
    // Has to run before hostedKindRules is asked for the handler; the ASSERT on melden below
    // checks that the kind has one.
    ferolt::purchaseorders::registerPurchaseOrderParts();
    struct Fall
    {
        int art, id;
        const char *name1;
        int code;
        const char *anfang; // empty: nothing shown
    };
    // Code -3 has two meanings, told apart by the supplier name: with a name the positions are all
    // empty, without one the supplier is missing, and two blanks count as no name. Code -4 reports
    // the missing supplier even when a name is present. Code -5 shows no message.
    const Fall faelle[] = {
        {7, 2, "Werkzeug Krause e.K.", -3, "Diese Bestellung enthält nur leere Positionen. Damit eine Bestellung abgespeichert"},
        {7, 2, "  ", -3, "Für diese Bestellung wurde kein Lieferant angegeben."},
        {7, 2, "Werkzeug Krause e.K.", -4, "Für diese Bestellung wurde kein Lieferant angegeben."},
        {7, 2, "Werkzeug Krause e.K.", -5, ""},
        {8, 2, "x", -3, "Diese Preisanfrage enthält nur leere Positionen. Damit eine Preisanfrage abgespeichert"},
        {8, 2, "", -4, "Für diese Preisanfrage wurde kein Lieferant angegeben."},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.art << " " << f.code << " '" << f.name1 << "'");
        PositionDocumentModule *m = oeffnen(f.art, f.id);
        ASSERT_TRUE(m);
        // The head has to be put into editing before a field is written. The name is set in memory
        // for the handler to read and is not saved.
        m->KopfDaten()->edit();
        m->KopfDaten()->field(QStringLiteral("NAME1")).setString(QString::fromUtf8(f.name1));
        const auto &melden = ferolt::documenteditors::hostedKindRules(f.art).SpeichernFehlgeschlagen;
        ASSERT_TRUE(melden);
        firma.dialoge.clear();
        melden(*m, std::int8_t(f.code));
        if (!*f.anfang) {
            EXPECT_TRUE(firma.dialoge.requests().isEmpty());
        } else {
            ASSERT_EQ(firma.dialoge.requests().size(), 1);
            EXPECT_TRUE(firma.dialoge.requests().first().text.startsWith(QString::fromUtf8(f.anfang)))
                << firma.dialoge.requests().first().text.toStdString();
        }
        // The modules of this case are released before the next one opens the same order or
        // request again with another name.
        registries.back()->AlleDatenModuleFreigeben();
    }
}

// LOCKED = -1 marks an order that has been put out. The order leaves the normal state but is not
// write-protected as a whole, and this difference is what keeps the goods receipts usable while
// address, head fields and positions are closed.
TEST_F(EinkaufsFrame, AnOutputOrderIsNotEditedByHandButItsGoodsCanStillBeReceived)
{
    sql("update MOV_PURCHASE_ORDERS set LOCKED = -1 where ID = 1");
    auto *f = frame<TFR_BestellungNeuBearbeitenFrame01>(7, 1);
    ASSERT_TRUE(f);
    // Two separate conditions are checked: the state that comes from the order itself, and the
    // general write protection, which is off here. The read-only test further down has the second
    // one on.
    EXPECT_NE(f->Modul().VorgangsStatus, ferolt::documents::vsNormal);
    EXPECT_FALSE(f->Modul().SchreibschutzAktiv);
    EXPECT_FALSE(f->Partner()->RzPanel2->isEnabled());
    // The tab can be opened while the panel on it is disabled. The person may look at the settings
    // but not change them.
    EXPECT_TRUE(f->AdvOfficePager1()->isTabEnabled(1)) << "Einstellungen stays readable";
    EXPECT_FALSE(f->Kopffelder()->isEnabled()) << "its controls are not edited";
    // The page is looked up by its widget, so the check does not depend on its position among the
    // tabs.
    const int wareneingang = f->AdvOfficePager1()->indexOf(f->WareneingaengeSeite());
    EXPECT_TRUE(f->AdvOfficePager1()->isTabEnabled(wareneingang));
    EXPECT_TRUE(f->WareneingaengeSeite()->isEnabled());
    auto *bereich = f->findChild<ferolt::editors::PositionsBereich *>();
    ASSERT_TRUE(bereich);
    erwarteGesperrtePositionen(*bereich, QStringLiteral("Diese Bestellung ist seit ihrer Ausgabe gesperrt; ihre Positionen können "
                                                        "nicht mehr geändert werden."));
}

// On an order that may not be edited the four moves are greyed with every other row action.
TEST_F(EinkaufsFrame, TheRowMovesAreDisabledOnAnOrderThatMayNotBeEdited)
{
    // The three states are set on three different orders, so the flags written for one case do not
    // reach the next. The first case is the counter-check: the same actions must be enabled on an
    // open order.
    const struct
    {
        const char *fall, *setzen;
        int id;
    } faelle[] = {
        {"open", "LOCKED = 0, CANCELLED = 0", 1},
        {"cancelled", "LOCKED = 0, CANCELLED = -1", 2},
        {"output", "LOCKED = -1, CANCELLED = 0", 3},
    };
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.fall);
        sql(QStringLiteral("update MOV_PURCHASE_ORDERS set %1 where ID = %2").arg(QLatin1String(c.setzen)).arg(c.id));
        auto *f = frame<TFR_BestellungNeuBearbeitenFrame01>(7, c.id);
        ASSERT_TRUE(f);
        auto *bereich = f->findChild<ferolt::editors::PositionsBereich *>();
        ASSERT_TRUE(bereich);
        ferolt::editors::PositionsGrid &g = bereich->grid();
        // The click below needs a row to hit; an order without positions would make the rest of
        // the case meaningless.
        ASSERT_GE(g.view()->rowCount(), 1);
        // The first row clicked as a person does.
        f->show();
        QCoreApplication::processEvents();
        auto *zellen = g.gridControl()->body();
        // The header may show the columns in another order than the model holds them.
        // logicalIndex(0) turns the leftmost visible column into its model column, so the click
        // goes to a cell at the left edge.
        const QModelIndex erste = zellen->model()->index(0, zellen->header()->logicalIndex(0));
        QTest::mouseClick(zellen->viewport(), Qt::LeftButton, {}, zellen->visualRect(erste).center());
        // The selection is confirmed before the actions are read. A greyed action is then not just
        // the result of no row being selected.
        ASSERT_EQ(g.view()->selectedRowCount(), 1);
        const bool offen = QLatin1String(c.fall) == QLatin1String("open");
        // On the open order the first row is selected, and moving it up or to the top is still
        // expected to be enabled. The actions depend on whether the order may be edited, not on
        // where the row stands.
        for (const char *a : {"ActionPositionAufwaerts", "ActionPositionAlsErste", "ActionPositionAbwaerts", "ActionPositionAlsLetzte",
                              "ActionAuswahlLoeschen", "ActionLeerePositionEinfuegen"})
            EXPECT_EQ(bereich->aktionen().action(QLatin1String(a))->isEnabled(), offen) << a;
    }
}

// The row to type into below an order's positions says so across its cells; an order that cannot
// take positions (cancelled, output) shows its stored rows only, none to type into.
TEST_F(EinkaufsFrame, TheNewPositionRowInvitesTypingAndAnOrderThatCannotTakePositionsHasNone)
{
    // The flag neueZeile drives three expectations at once: one more row than stored, the type
    // shown in that extra row, and the text of the new-item row.
    const struct
    {
        const char *fall, *setzen;
        int id;
        bool neueZeile;
    } faelle[] = {
        {"open", "LOCKED = 0, CANCELLED = 0", 2, true},
        {"cancelled", "LOCKED = 0, CANCELLED = -1", 3, false},
        {"output", "LOCKED = -1, CANCELLED = 0", 1, false},
    };
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.fall);
        sql(QStringLiteral("update MOV_PURCHASE_ORDERS set %1 where ID = %2").arg(QLatin1String(c.setzen)).arg(c.id));
        // Counted in the table before the frame opens, so the expected number of rows does not
        // come from the grid under test.
        const int gespeichert = wert(QStringLiteral("select count(*) from MOV_PURCHASE_ORDERS_POSITIONS where PURCHASE_ORDERID = %1").arg(c.id)).toInt();
        ASSERT_GT(gespeichert, 0);
        auto *f = frame<TFR_BestellungNeuBearbeitenFrame01>(7, c.id);
        ASSERT_TRUE(f);
        f->show();
        QCoreApplication::processEvents();
        auto *bereich = f->findChild<ferolt::editors::PositionsBereich *>();
        ASSERT_TRUE(bereich);
        grid::GridView *v = bereich->grid().view();
        // With three stored positions, for example, an open order shows four rows and a cancelled
        // or output one three.
        ASSERT_EQ(v->rowCount(), gespeichert + (c.neueZeile ? 1 : 0));
        // Goes through the stored rows only. The extra row of an open order has index gespeichert
        // and is checked on its own below.
        for (int i = 0; i < gespeichert; ++i)
            EXPECT_FALSE(v->displayText(i, v->columnByName(QStringLiteral("POSTYPE"))).isEmpty()) << i;
        // The empty row shows what it holds; the invitation stands in the new-item row above.
        if (c.neueZeile)
            EXPECT_EQ(v->displayText(gespeichert, v->columnByName(QStringLiteral("POSTYPE"))), QStringLiteral("normale Position"));
        EXPECT_EQ(v->newItemRowText, c.neueZeile ? QStringLiteral("Klicken Sie hier um einen neue Position anzulegen") : QString());
    }
}

// A new order takes the default country, and the default supplier's remark as its supplier comment.
TEST_F(EinkaufsFrame, ANewOrderTakesTheDefaultCountryAndTheSuppliersRemark)
{
    // sk is a reference into the global configuration, so a changed ID is seen by other tests as
    // well until it is put back.
    ferolt::configuration::TStandardKontakte &sk = *Global()->glKonfiguration->StandardKontakte();
    const int vorher = sk.skBestellungen.ID;
    sql("update BAS_CONTACTS set NOTES = 'Anlieferung nur vormittags' where ID = 6");
    // The remarks' window shows its text here instead of modally.
    QString gezeigt;
    auto &fenster = ferolt::processing::DocumentRemarks::textfensterSeam();
    // A copy of the function, not a second reference: fenster refers to the replaceable function
    // itself, and the assignment below overwrites it.
    const auto fensterVorher = fenster;
    fenster = [&gezeigt](const QString &t) { gezeigt += t; };
    // 0 stands for no default supplier and 6 for the one whose note was changed above. The default
    // country is expected in both passes, a supplier comment in the second alone.
    for (const int lieferant : {0, 6}) {
        SCOPED_TRACE(lieferant);
        sk.skBestellungen.ID = lieferant;
        TFR_BestellungNeuBearbeitenFrame01 *f = neueBestellung();
        // Put back immediately after the order is made, before the ASSERT, so that a failure does
        // not leave the changed default supplier behind.
        sk.skBestellungen.ID = vorher;
        ASSERT_TRUE(f);
        db::DataSet &k = *f->Modul().KopfDaten();
        EXPECT_EQ(k.field(QStringLiteral("COUNTRY")).asString(), QStringLiteral("DE"));
        EXPECT_NE(f->Partner()->cxDBImageComboBoxLand->currentText(), QStringLiteral("(Land auswählen)"));
        ferolt::processing::DocumentRemarks &r = f->Modul().Anmerkungen();
        EXPECT_EQ(r.Anzahl(), lieferant ? 1 : 0);
    }
    fenster = fensterVorher;
    // Checked after both passes, since the replaced function collects its texts across them in one
    // string.
    EXPECT_TRUE(gezeigt.contains(QStringLiteral("Anlieferung nur vormittags"))) << gezeigt.toStdString();
}

// Follows a new order through two suppliers and back to a free one. The first brings a discount of
// 3, the second a discount of 5 and a VAT exemption, which also forces net prices. At the end the
// link to the supplier goes while the name stays.
TEST_F(EinkaufsFrame, TheSupplierIsTakenOverByNumberWithItsTermsAndExemption)
{
    ferolt::configuration::TStandardKontakte &sk = *Global()->glKonfiguration->StandardKontakte();
    const int vorher = sk.skBestellungen.ID;
    // No default supplier, so the order starts without one and the take-over of the first supplier
    // really is the first. The old value is put back as soon as the order exists.
    sk.skBestellungen.ID = 0;
    sql("update BAS_CONTACTS set DISCOUNT = 3 where ID = 6");
    sql("update BAS_CONTACTS set DISCOUNT = 5, VATEXEMPTIONID = 2 where ID = 7");
    TFR_BestellungNeuBearbeitenFrame01 *f = neueBestellung();
    sk.skBestellungen.ID = vorher;
    ASSERT_TRUE(f);
    db::DataSet &k = *f->Modul().KopfDaten();
    // For a stored order selecting this page makes the receipts frame, as the first test shows. A
    // new order must not get one; the address page is then selected again for the supplier search.
    f->AdvOfficePager1()->setCurrentWidget(f->WareneingaengeSeite());
    EXPECT_FALSE(f->WareneingaengeFrame()) << "a new order has no receipts yet, also when its page is shown";
    f->AdvOfficePager1()->setCurrentIndex(0);

    // What the head must hold after a take-over. befreiung is the exemption's ID with 0 for none,
    // and preisart is the price kind, where 1 means net and 0 gross.
    struct Fall
    {
        const char *nummer;
        int kontakt;
        const char *name;
        double rabatt;
        int befreiung, preisart;
    };
    // The first supplier's discount is taken unasked; without messages a second one's as well.
    const Fall faelle[] = {{"L-20001", 6, "Elektro Großhandel Schmid GmbH", 3, 0, k.field(QStringLiteral("PRICEKIND")).asInteger()},
                           {"L-20002", 7, "Papier & Co. OHG", 5, 2, 1}};
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.nummer);
        f->Partner()->cxTextEditSucheKundennummer->setText(QString::fromUtf8(c.nummer));
        // Called with false, the take-over asks no questions, so the second supplier's discount of
        // 5 replaces the 3 without an answer being queued.
        f->pub_LieferantenAuswaehlenAktualisieren(false);
        EXPECT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), c.kontakt);
        EXPECT_EQ(k.field(QStringLiteral("NAME1")).asString(), QString::fromUtf8(c.name));
        EXPECT_EQ(f->Partner()->cxDBTextEditKontaktname->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(k.field(QStringLiteral("TOTALDISCOUNT_PERCENTAGE")).asDouble(), c.rabatt);
        EXPECT_EQ(k.field(QStringLiteral("VATEXEMPTIONID")).asInteger(), c.befreiung);
        EXPECT_EQ(k.field(QStringLiteral("PRICEKIND")).asInteger(), c.preisart);
        // The frame's own statement must agree with the head: it is exempt exactly when an
        // exemption ID above 0 was taken over.
        EXPECT_EQ(f->LieferantUmsatzsteuerBefreit(), c.befreiung > 0);
    }
    EXPECT_EQ(k.field(QStringLiteral("CREDITORNO")).asString(), QString()) << "Papier & Co. has no creditor number";
    EXPECT_EQ(f->Preisleiste()->cxImageComboBoxBruttoNettoPreise->value().toInt(), 1) << "an exempt supplier: netto";

    // Gross for the exempt supplier asks; No keeps net.
    firma.dialoge.clear();
    firma.dialoge.queue(ferolt::ui::ButtonNo);
    // Setting the box in code changes the display alone; PreisArtUebernehmen below carries the
    // choice over to the head and asks the question. After No both the head and the box must be
    // back at 1, or the display and the stored price kind would differ.
    f->Preisleiste()->cxImageComboBoxBruttoNettoPreise->setValue(0);
    f->PreisArtUebernehmen();
    ASSERT_EQ(firma.dialoge.requests().size(), 1u);
    EXPECT_TRUE(firma.dialoge.last().text.startsWith(QStringLiteral("Bei Bestellungen bei diesem Lieferanten gilt für Sie")));
    EXPECT_EQ(k.field(QStringLiteral("PRICEKIND")).asInteger(), 1);
    EXPECT_EQ(f->Preisleiste()->cxImageComboBoxBruttoNettoPreise->value().toInt(), 1);

    // Back to a free supplier: name and address stay, the link goes.
    f->Partner()->cxRadioButtonFreierKunde->click();
    // CONTACTID 0 means a free supplier. The name checked next stays in the document, so the
    // address can be used further without the link to the master data.
    EXPECT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), 0);
    EXPECT_EQ(k.field(QStringLiteral("NAME1")).asString(), QStringLiteral("Papier & Co. OHG"));
}

// Hands delivery data to the frame as the goods-receipt page does and checks what lands in the
// rows and in the head. The first update completes position 4, the second reopens it, so the
// fields must be changed in both directions.
TEST_F(EinkaufsFrame, TheReceiptsUpdateWritesTheDeliveryDataIntoThePositions)
{
    auto *f = frame<TFR_BestellungNeuBearbeitenFrame01>(7, 2);
    ASSERT_TRUE(f);
    db::DataSet &p = *f->Modul().PositionsDaten();
    // Position 4 has to belong to order 2. The ordered amount is read from it, so the test does
    // not depend on the demo's figure.
    ASSERT_TRUE(p.locate(QStringLiteral("ID"), 4));
    const double menge = p.field(QStringLiteral("AMOUNT")).asDouble();
    ferolt::documents::TPositionsLieferdaten d;
    d.PositionsID = 4;
    d.Lieferdatum = QDateTime(QDate(2026, 3, 9), QTime(12, 0));
    d.Liefermenge_Eingegeben = menge;
    d.Liefermenge_Errechnet = menge;
    d.IstKomplettGeliefert = true;
    // For an ordered amount of 10 this would say 15 still to come; the row is then expected to
    // hold 10.
    d.NochZuLiefern = menge + 5; // never above the ordered amount
    ferolt::documents::TPositionsLieferdaten fremd;
    fremd.PositionsID = 99999; // no row of the order: skipped
    fremd.NochZuLiefern = 1;
    // Reset by hand so that a true value afterwards can only come from the update.
    f->Modul().DatenWurdenGeaendert = false;
    p.first();
    // Remembered to show that the update, which visits other rows, returns to the row the user was
    // on.
    const int zeileVorher = p.field(QStringLiteral("ID")).asInteger();
    // The first argument decides the state written to the head: 30 for fully delivered here, 20
    // for partly delivered in the second call. The foreign entry must be skipped without stopping
    // the update.
    f->LieferdatenInPositionenEintragen(tlsVollstaendigGeliefert, {d, fremd});
    EXPECT_EQ(p.field(QStringLiteral("ID")).asInteger(), zeileVorher) << "the current row comes back";
    EXPECT_FALSE(p.isEditing()) << "every updated row is posted";
    EXPECT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).asInteger(), 30);
    // The cursor is back on the first row after the update, so position 4 has to be located again
    // before its fields are read.
    ASSERT_TRUE(p.locate(QStringLiteral("ID"), 4));
    EXPECT_EQ(p.field(QStringLiteral("DELIVERY_AMOUNT")).asDouble(), menge);
    EXPECT_EQ(p.field(QStringLiteral("DELIVERY_INPUTAMOUNT")).asDouble(), menge);
    EXPECT_EQ(p.field(QStringLiteral("OPEN_AMOUNT")).asDouble(), menge);
    // Yes is stored as -1 in this column and no as 0; a comparison with 1 would fail.
    EXPECT_EQ(p.field(QStringLiteral("DELIVERY_COMPLETE")).asInteger(), -1);
    EXPECT_EQ(p.field(QStringLiteral("DELIVERY_DATE")).asDateTime().date(), QDate(2026, 3, 9));
    EXPECT_TRUE(f->Modul().DatenWurdenGeaendert);
    EXPECT_TRUE(f->gridEreignisseAktiv()) << "the grid's handlers are on again";

    // Not complete: the delivery date goes, the open rest stays.
    d.IstKomplettGeliefert = false;
    d.NochZuLiefern = 2;
    // The same data with the complete flag off: the delivery date set by the first call must be
    // emptied, not kept, and the open amount of 2 is taken as it is because it lies below the
    // ordered amount.
    f->LieferdatenInPositionenEintragen(tlsTeilweiseGeliefert, {d});
    ASSERT_TRUE(p.locate(QStringLiteral("ID"), 4));
    EXPECT_TRUE(p.field(QStringLiteral("DELIVERY_DATE")).isNull());
    EXPECT_EQ(p.field(QStringLiteral("DELIVERY_COMPLETE")).asInteger(), 0);
    EXPECT_EQ(p.field(QStringLiteral("OPEN_AMOUNT")).asDouble(), 2.0);
    EXPECT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).asInteger(), 20);
}

// Counterpart of the first test for price requests. State and category are compared with labels
// read from the database for the request's own values, which ties the boxes to the price requests'
// lists and not to those of another kind.
TEST_F(EinkaufsFrame, APriceRequestShowsItsSupplierStateAndAlternatives)
{
    auto *f = frame<TFR_PreisanfrageNeuBearbeitenFrame01>(8, 2);
    ASSERT_TRUE(f) << "createFrame gives the price request's frame";
    EXPECT_EQ(f->Partner()->cxDBTextEditKontaktname->text(), QStringLiteral("Werkzeug Krause e.K."));
    EXPECT_EQ(f->Kopffelder()->DIRegExMaskEditNummer->text(), QStringLiteral("PA-60002"));
    EXPECT_EQ(f->Partner()->cxRadioButtonFreierKunde->text(), QStringLiteral("...freier Lieferant"));
    EXPECT_EQ(beschriftung(f->Kopffelder()->DIRegExMaskEditNummer), QStringLiteral("Preisanfragenummer:"));
    EXPECT_EQ(beschriftung(f->Kopffelder()->cxDBImageComboBoxStatus), QStringLiteral("Preisanfragestatus:"));
    EXPECT_EQ(beschriftung(f->Kopffelder()->cxDBDateEditLieferdatum), QStringLiteral("Gewünschter Liefertermin:"));
    // The price requests' own state and category lists, on the head's values.
    EXPECT_EQ(f->Kopffelder()->cxDBImageComboBoxStatus->currentText(),
              wert("select s.LABEL_L01 from SUP_PRICE_INQUIRY_STATES s join MOV_PRICE_INQUIRIES h on h.PRICEINQUIRY_STATE = s.ID "
                   "where h.ID = 2").toString());
    EXPECT_EQ(f->Kopffelder()->cxDBImageComboBoxKategorie->currentText(),
              wert("select c.LABEL_L01 from SUP_PRICE_INQUIRY_CATEGORIES c join MOV_PRICE_INQUIRIES h on h.PRICEINQUIRY_CATEGORY = c.ID "
                   "where h.ID = 2").toString());
    // Protects the state comparison above: an empty box would equal the empty string of a query
    // without a result.
    EXPECT_FALSE(f->Kopffelder()->cxDBImageComboBoxStatus->currentText().isEmpty());
    // One page fewer than the purchase order, which has the goods receipts as its sixth.
    EXPECT_EQ(f->AdvOfficePager1()->count(), 5) << "no extra page";
    EXPECT_TRUE(f->Partner()->RzPanel2->isEnabled());
}

// A read-only request keeps every page open to read: clicked, each shows its values, and what is
// typed into them is not taken. The settings page carries its captions as written.
TEST_F(EinkaufsFrame, AReadOnlyPriceRequestShowsEveryPageToReadAndTheSettingsCaptions)
{
    // A transaction of its own, started read-only, is what puts the document under write
    // protection. The helper frame() cannot be used because it opens documents in trans.
    db::TransactionOptions o;
    o.readOnly = true;
    db::FbTransaction lesend(&firma.dm->IB_ConnectionMain, o);
    lesend.start();
    registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(8)));
    ASSERT_EQ(registries.back()->editDocument(&lesend, 2, host.get(), 1, false, false), 0);
    auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
    // Both conditions are needed for the rest: without active write protection the typing checks
    // below would test an ordinary editable request.
    ASSERT_TRUE(m && m->SchreibschutzAktiv);
    auto *f = dynamic_cast<TFR_PreisanfrageNeuBearbeitenFrame01 *>(m->Frame());
    ASSERT_TRUE(f);
    // The tabs are clicked by position, so the window needs a size at which they are laid out and
    // visible.
    host->resize(1200, 900);
    host->show();
    QCoreApplication::processEvents();

    QTabBar *reiter = f->AdvOfficePager1()->tabBar();
    // Returns true only if a tab with this beginning exists and the click really made it the
    // current page. A disabled tab or a missing one gives false, which the ASSERTs around the
    // calls report.
    const auto klicken = [&](const QString &titel) {
        for (int i = 0; i < f->AdvOfficePager1()->count(); ++i)
            if (f->AdvOfficePager1()->tabText(i).startsWith(titel)) {
                QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(i).center());
                QCoreApplication::processEvents();
                return f->AdvOfficePager1()->currentIndex() == i;
            }
        return false;
    };

    ASSERT_TRUE(klicken(QStringLiteral("Adresse")));
    QLineEdit *name = f->Partner()->cxDBTextEditKontaktname;
    EXPECT_TRUE(name->isVisible());
    // Enabled and read-only are different things here. A disabled field could not be focused or
    // its text marked; these fields can be read and copied from, but refuse input.
    EXPECT_TRUE(name->isEnabled()) << "readable, not greyed";
    EXPECT_EQ(name->text(), QStringLiteral("Werkzeug Krause e.K."));
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("xyz"));
    EXPECT_EQ(name->text(), QStringLiteral("Werkzeug Krause e.K.")) << "typing is not taken";
    EXPECT_FALSE(f->Partner()->RzPanel2->isEnabled()) << "no other supplier can be chosen";

    ASSERT_TRUE(klicken(QStringLiteral("Einstellungen")));
    ferolt::documenteditors::HeadFieldsPanel &k = *f->Kopffelder();
    EXPECT_TRUE(k.DIRegExMaskEditNummer->isVisible());
    EXPECT_TRUE(k.DIRegExMaskEditNummer->isEnabled());
    EXPECT_EQ(k.DIRegExMaskEditNummer->text(), QStringLiteral("PA-60002"));
    k.DIRegExMaskEditNummer->setFocus();
    // One more digit would make the number PA-600029 if the field took it.
    QTest::keyClicks(k.DIRegExMaskEditNummer, QStringLiteral("9"));
    EXPECT_EQ(k.DIRegExMaskEditNummer->text(), QStringLiteral("PA-60002"));
    const struct
    {
        QWidget *feld;
        const char *text;
    } beschriftungen[] = {
        {k.cxDBDateEditDatum, "Datum:"},
        {k.cxImageComboBoxNummernKreisAuswahl, "Nummernkreis:"},
        {k.DIRegExMaskEditNummer, "Preisanfragenummer:"},
        {k.cxDBExtLookupComboBoxSachbearbeiter, "Sachbearbeiter / -in:"},
        {k.cxDBDateEditLieferdatum, "Gewünschter Liefertermin:"},
        {k.cxDBTextEditUStIdNr, "USt-Ident.Nr.:"},
        {k.cxDBImageComboBoxUmsatzsteuerbefreiung, "Optionen für Umsatzsteuerbefreiung:"},
        {k.cxDBImageComboBoxKategorie, "Preisanfragekategorie:"},
        {k.cxDBImageComboBoxStatus, "Preisanfragestatus:"},
        {k.cxDBImageComboBoxStdZahlungskondition, "Zahlungskondition:"},
        {k.cxDBImageComboBoxStdLieferkondition, "Lieferkondition:"},
        {k.cxDBImageComboBoxBriefanrede, "Briefanrede:"},
    };
    // beschriftung gives an empty text for a field without a label, so a lost caption fails here
    // as well as a wrong one.
    for (const auto &b : beschriftungen)
        EXPECT_EQ(beschriftung(b.feld), QString::fromUtf8(b.text));

    ASSERT_TRUE(klicken(QStringLiteral("Individ. Felder")));
    ASSERT_TRUE(f->IndividuelleFelder());
    EXPECT_TRUE(f->IndividuelleFelder()->isEnabled());
    EXPECT_FALSE(f->IndividuelleFelder()->RzURLLabelIndividuelleFelderVerwalten->isVisible());
    // The entries of Edits may be of different widget types. The line edits are the ones with a
    // read-only property to check; others are passed over.
    for (QWidget *e : f->IndividuelleFelder()->Edits)
        if (auto *l = qobject_cast<QLineEdit *>(e))
            EXPECT_TRUE(l->isReadOnly());

    ASSERT_TRUE(klicken(QStringLiteral("Anmerkungen")));
    ASSERT_TRUE(f->Anmerkungen());
    EXPECT_TRUE(f->Anmerkungen()->isEnabled());
    QPlainTextEdit *notiz = f->Anmerkungen()->cxDBMemoAnmerkungen;
    // The text is compared with itself before typing, so the check holds whatever remark the demo
    // request carries.
    const QString vorher = notiz->toPlainText();
    notiz->setFocus();
    QTest::keyClicks(notiz, QStringLiteral("neu"));
    EXPECT_EQ(notiz->toPlainText(), vorher);
    // None of the typing above may count as a change, or closing the document would treat it as
    // edited.
    EXPECT_FALSE(m->DatenWurdenGeaendert);

    // The modules are released before the transaction ends. lesend is local to this test while
    // registries belongs to the fixture, so without this the document would outlive the
    // transaction it reads through.
    registries.back()->AlleDatenModuleFreigeben();
    lesend.rollback();
}

// A supplier may have a number range of his own. On taking him over the document asks whether to
// switch to it: No keeps the current number, Yes draws a new one. Both kinds go through the same
// steps with their own wording.
TEST_F(EinkaufsFrame, ASuppliersOwnNumberRangeIsOfferedAndRenumbersOnYes)
{
    struct Fall
    {
        int art, nummernArt;
        const char *vorlage, *wort, *erwartet;
    };
    // The inserted rule carries 'KR', '-' and 70001, which together give KR-70001. Both kinds
    // expect the same number because the statement below creates a separate rule for each of them,
    // copied from the kind's standard rule and tied to contact 8.
    const Fall faelle[] = {{7, 11, "Bestellnummern", "Bestellungsnummer", "KR-70001"},
                           {8, 12, "Preisanfragenummern", "Preisanfragenummer", "KR-70001"}};
    ferolt::configuration::TStandardKontakte &sk = *Global()->glKonfiguration->StandardKontakte();
    const int vorherB = sk.skBestellungen.ID, vorherP = sk.skPreisanfragen.ID;
    // Both defaults are switched off, so the new documents start without a supplier and with a
    // number from the standard rule.
    sk.skBestellungen.ID = sk.skPreisanfragen.ID = 0;
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.art);
        // Krause's own rule of the kind.
        sql(QStringLiteral("insert into SUP_NUMERATION_RULES (ID, RULE_LABEL, RULE_TYPE, TEMPLATEID, ASSIGNED_TO, CONTACTID, USERID, "
                           "DEFAULT_RULE, PART1, PART2, SEPERATOR1) select gen_id(SUP_NUMERATION_RULES_PRIMARYKEY, 1), 'Krause', 1, "
                           "TEMPLATEID, ASSIGNED_TO, 8, 0, 0, 70001, 'KR', '-' from SUP_NUMERATION_RULES where RULE_LABEL = '%1'")
                .arg(QLatin1String(c.vorlage)));
        registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(c.art)));
        ASSERT_EQ(registries.back()->newDocument(trans.get(), {}, host.get()), 0);
        auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
        auto *f = m ? dynamic_cast<ferolt::documenteditors::SupplierEditingFrameBase *>(m->Frame()) : nullptr;
        ASSERT_TRUE(f);
        // The number drawn from the standard rule; it is what has to survive the answer No.
        const QString vorher = m->ZuVerwendendeNummer();
        firma.dialoge.clear();
        // No comes first, because after Yes the document already uses the supplier's range. Each
        // pass queues one answer and takes the same supplier over, with messages switched on by
        // true.
        for (auto antwort : {ferolt::ui::ButtonNo, ferolt::ui::ButtonYes}) {
            firma.dialoge.queue(antwort);
            f->Partner()->cxTextEditSucheKundennummer->setText(QStringLiteral("L-20003"));
            f->pub_LieferantenAuswaehlenAktualisieren(true);
            if (antwort == ferolt::ui::ButtonNo) {
                EXPECT_EQ(m->ZuVerwendendeNummer(), vorher) << "No keeps the rule";
                // Clears the supplier so that the second pass takes him over anew and the question
                // is asked again.
                f->FelderLeeren(1);
            }
        }
        // The take-over may show other questions; those about the number range are picked out by
        // their word. Two are expected, one for each answer.
        QStringList fragen;
        for (const auto &r : firma.dialoge.requests())
            if (r.text.contains(QStringLiteral("Nummernkreis")))
                fragen << r.text;
        ASSERT_EQ(fragen.size(), 2);
        EXPECT_EQ(fragen.first(), QStringLiteral("Für diesen Lieferanten ist ein abweichender Nummernkreis hinterlegt. Möchten Sie zu "
                                                 "diesem Nummernkreis wechseln und eine neue %1 ermitteln lassen?")
                                      .arg(QLatin1String(c.wort)));
        EXPECT_EQ(m->ZuVerwendendeNummer(), QLatin1String(c.erwartet));
        EXPECT_EQ(f->Kopffelder()->DIRegExMaskEditNummer->text(), QLatin1String(c.erwartet));
    }
    sk.skBestellungen.ID = vorherB;
    sk.skPreisanfragen.ID = vorherP;
}

TEST_F(EinkaufsFrame, TheIndividualFieldsLinkOpensTheKindsGroup)
{
    // dialoge is a reference to functions shared by the whole program, so the old one is kept and
    // put back after the loop.
    auto &dialoge = ferolt::contacts::lookupEntryDialogs();
    const auto vorher = dialoge.KonfigurationsDialogAnzeigen;
    QList<QPair<int, int>> aufrufe;
    // Stands in for the configuration dialog: it records the page and group asked for and opens
    // nothing.
    dialoge.KonfigurationsDialogAnzeigen = [&](int seite, int gruppe) {
        aufrufe << qMakePair(seite, gruppe);
        return 254;
    };
    for (int art : {7, 8}) {
        auto *f = frame<ferolt::documenteditors::DocumentEditingFrameBase>(art, 2);
        ASSERT_TRUE(f) << art;
        kopfSeiteZeigen(*f, QStringLiteral("Individ. Felder"));
        f->IndividuelleFelderSetzen();
        EXPECT_FALSE(f->IndividuelleFelder()->RzURLLabelIndividuelleFelderVerwalten->isHidden()) << art;
        // The signal is sent directly instead of clicking on the text inside the label, so the
        // test does not depend on where the link is drawn.
        emit f->IndividuelleFelder()->RzURLLabelIndividuelleFelderVerwalten->linkActivated(QStringLiteral("#"));
    }
    dialoge.KonfigurationsDialogAnzeigen = vorher;
    // Both kinds lead to configuration page 7; the group differs and equals the kind, 7 for
    // purchase orders and 8 for price requests.
    EXPECT_EQ(aufrufe, (QList<QPair<int, int>>{{7, 7}, {7, 8}}));
}

// ---------------------------------------------------------------------------------------------
// The positions, prices, currency and texts of a purchase order.

// The configured supplier of new orders for one test.
struct StandardLieferant
{
    // The old ID is stored by the initializer before the body overwrites it. The destructor puts
    // it back at the end of the scope, also when an ASSERT leaves the test early. An object of
    // this type has to exist before the new order is made.
    explicit StandardLieferant(int id) : vorher(sk().skBestellungen.ID) { sk().skBestellungen.ID = id; }
    ~StandardLieferant() { sk().skBestellungen.ID = vorher; }
    // Static so that tests can also reach the price requests' default supplier through it, which
    // this struct does not restore itself.
    static ferolt::configuration::TStandardKontakte &sk() { return *Global()->glKonfiguration->StandardKontakte(); }
    int vorher;
};

// The company's own currency, the euro (the demo company names none).
struct EigeneWaehrung
{
    // Works like StandardLieferant: remembers the old value, sets 1 for the lifetime of the object
    // and restores it afterwards. The tests that compare prices in the own currency with figures
    // create one before the order.
    EigeneWaehrung() : vorher(Global()->glKonfiguration->GrundEinstellungen()->WaehrungsID)
    {
        Global()->glKonfiguration->GrundEinstellungen()->WaehrungsID = 1;
    }
    ~EigeneWaehrung() { Global()->glKonfiguration->GrundEinstellungen()->WaehrungsID = vorher; }
    int vorher;
};

// Passes a null frame on as null, so a test that makes a frame and asks for its positions can
// check the result once, here.
ferolt::editors::PositionsBereich *positionen(ferolt::documenteditors::DocumentEditingFrameBase *f)
{
    return f ? f->positionsArea()->findChild<ferolt::editors::PositionsBereich *>() : nullptr;
}

// Fills the fields the stack test needs and leaves the others at their defaults. VAT code 1 is the
// one the test's own product P-30060 is inserted with.
TAusgewaehltesProdukt stapelProdukt(int id, const char *nummer, double menge)
{
    TAusgewaehltesProdukt a;
    a.ID = id;
    a.Nummer = QLatin1String(nummer);
    a.Menge = menge;
    a.MehrwertSteuerCode = 1;
    return a;
}

// Takes one order through the rules of its grid: the types on offer, the price a product brings,
// the correction of discounts, a price of 0, the amount cell's keys and the cells closed in a text
// row. The steps build on each other, since the filled first row is what appends the second.
TEST_F(EinkaufsFrame, TheOrderGridOffersThreeTypesCorrectsWhatIsTypedAndLocksATextRow)
{
    // Both objects have to be in place before the order is made; they restore the configuration
    // when the test ends.
    StandardLieferant schmid(6);
    EigeneWaehrung euro;
    TFR_BestellungNeuBearbeitenFrame01 *f = neueBestellung();
    ASSERT_TRUE(f);
    ferolt::editors::PositionsBereich *b = positionen(f);
    ASSERT_TRUE(b);
    ferolt::editors::PositionsGrid &g = b->grid();
    db::DataSet &k = *f->Modul().KopfDaten();
    db::DataSet &p = g.positionen();
    QList<int> typen;
    for (const grid::ImageComboItem &i : g.view()->columnByName(QStringLiteral("POSTYPE"))->editor().imageItems)
        typen << i.value.toInt();
    EXPECT_EQ(typen, (QList<int>{0, 1, 2}));
    // The list above lacks type 3, and setting it past the list is refused as well, so the rule
    // does not rest on the editor's choices alone.
    EXPECT_FALSE(g.eingeben(0, QStringLiteral("POSTYPE"), 3)) << "no alternatives in purchase orders";

    // P-30001 at the supplier's purchase price.
    const int lieferant = k.field(QStringLiteral("CONTACTID")).asInteger();
    ASSERT_EQ(lieferant, 6) << "the configured supplier";
    firma.dialoge.clear();
    const int gewaehlt = g.ProduktUebernehmen(1);
    // Messages are reported before the result is asserted. When the take-over fails, its reason
    // then stands in the test's output.
    for (const auto &r : firma.dialoge.requests())
        ADD_FAILURE() << r.text.toStdString();
    ASSERT_EQ(gewaehlt, 0);
    // The view's row 0 is matched to its data row by ID, because the view and the data set keep
    // their own positions.
    const int erste = g.view()->value(0, g.view()->columnByName(QStringLiteral("ID"))).toInt();
    ASSERT_TRUE(p.locate(QStringLiteral("ID"), erste));
    EXPECT_NEAR(p.field(QStringLiteral("PRICENET_LC")).asDouble(), 4.20, 1e-9) << "Schmid's purchase price, not the sale price";

    struct Rabatt
    {
        const char *eingabe;
        double rabatt, reduziert;
    };
    // The discount is held between 0 and 100: 150 becomes 100 and leaves a price of 0, 20 gives
    // 4.20 * 0.8 = 3.36, and -5 becomes 0 and leaves 4.20.
    for (const Rabatt &c : {Rabatt{"150", 100, 0}, Rabatt{"20", 20, 3.36}, Rabatt{"-5", 0, 4.20}}) {
        SCOPED_TRACE(c.eingabe);
        ASSERT_TRUE(g.eingeben(0, QStringLiteral("DISCOUNT_PERCENTAGE"), QString::fromLatin1(c.eingabe)));
        ASSERT_TRUE(p.locate(QStringLiteral("ID"), erste));
        EXPECT_EQ(p.field(QStringLiteral("DISCOUNT_PERCENTAGE")).asDouble(), c.rabatt);
        EXPECT_NEAR(p.field(QStringLiteral("PRICENET_REDUCED_LC")).asDouble(), c.reduziert, 1e-9);
    }
    // A typed own-currency price of 0 stays 0 instead of being looked up.
    const QString preisSpalte = k.field(QStringLiteral("PRICEKIND")).asInteger() == 1 ? QStringLiteral("PRICENET_LC")
                                                                                       : QStringLiteral("PRICEGROSS_LC");
    // The column depends on the price kind, 1 meaning net. A price of 0 could be mistaken for no
    // price; the total of 0 checked below shows that it is taken as typed.
    ASSERT_TRUE(g.eingeben(0, preisSpalte, QStringLiteral("0")));
    ASSERT_TRUE(p.locate(QStringLiteral("ID"), erste));
    EXPECT_EQ(p.field(preisSpalte).asDouble(), 0.0);
    EXPECT_EQ(p.field(QStringLiteral("TOTALNET_LC")).asDouble(), 0.0);

    // "E" in the amount cell does nothing: 1, E, 3 gives 13.
    g.show();
    ASSERT_TRUE(g.gridControl()->editCell(0, g.view()->columnByName(QStringLiteral("AMOUNT"))));
    QWidget *editor = g.gridControl()->cellEditor();
    ASSERT_TRUE(editor);
    // The cell's editor may be the line edit itself or a widget that contains one, so both are
    // tried.
    auto *zeile = qobject_cast<QLineEdit *>(editor) ? qobject_cast<QLineEdit *>(editor) : editor->findChild<QLineEdit *>();
    ASSERT_TRUE(zeile);
    zeile->selectAll();
    for (const char c : {'1', 'E', '3'}) {
        // The key event has key code 0 and carries the character as text. The field has to decide
        // by the text, which is how it can turn the E away although it is part of a number such as
        // 1E3.
        QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(QLatin1Char(c)));
        QApplication::sendEvent(zeile, &druck);
    }
    EXPECT_EQ(zeile->text().trimmed(), QStringLiteral("13"));
    g.hide();

    // A text row: amount, product, unit, VAT, discount and prices are read-only.
    ASSERT_EQ(g.view()->rowCount(), 2) << "the filled row appended an empty one";
    g.fokusSetzen(1);
    // Type 2 is the text row. It is set on the empty second row, so the first row with its product
    // stays as it is.
    ASSERT_TRUE(g.eingeben(1, QStringLiteral("POSTYPE"), 2));
    for (const char *spalte : {"AMOUNT", "PRODUCTID", "ENTITYCODE", "VATCODE", "DISCOUNT_PERCENTAGE", "PRICENET_LC", "PRICENET_FC",
                               "PRICEGROSS_LC", "PRICEGROSS_FC"}) {
        SCOPED_TRACE(spalte);
        EXPECT_FALSE(g.zelleBearbeitbar(1, QLatin1String(spalte)));
    }
    // The counter-check: the description is what a text row is for and must stay editable.
    EXPECT_TRUE(g.zelleBearbeitbar(1, QStringLiteral("PRODUCT_DESCRIPTION_L01")));
}

// Inserts a stack of three products twice, once while another connection holds one of them and
// once with nothing held. The held product is left out and named in a message; the others are
// inserted in the order of the stack.
TEST_F(EinkaufsFrame, AStackFillsTheEmptyRowFirstAndNamesTheProductAnotherUserHolds)
{
    // A product no document refers to yet, stored for both workstations.
    {
        // Inserted and committed in a transaction of its own. In trans the row would stay
        // invisible to the second connection, which has to change it below.
        db::FbTransaction t(&firma.dm->IB_ConnectionMain);
        t.start();
        db::FbQuery q(&firma.dm->IB_ConnectionMain, &t);
        q.sql() << QStringLiteral("insert into BAS_PRODUCTS (ID, PRODUCTNO, BRIEF_DESCRIPTION_L01, VATCODE, PRODUCTTYPE, IS_ACTIVE, "
                                  "IS_PURCHASEPRODUCT, IS_SALEPRODUCT) values (60, 'P-30060', 'Schalter', 1, 1, -1, -1, -1)");
        q.execute();
        t.commit();
    }
    StandardLieferant schmid(6);
    // The amounts 2, 3 and 4 differ, so the list of amounts further down also shows that no
    // product received its neighbour's amount.
    const TProduktStapel stapel{stapelProdukt(1, "P-30001", 2), stapelProdukt(60, "P-30060", 3), stapelProdukt(3, "P-30003", 4)};
    // Held first: once a position refers to it, the other workstation could not change its key.
    for (bool gehalten : {true, false}) {
        SCOPED_TRACE(gehalten);
        TFR_BestellungNeuBearbeitenFrame01 *f = neueBestellung();
        ferolt::editors::PositionsBereich *b = positionen(f);
        ASSERT_TRUE(b);
        ferolt::editors::PositionsGrid &g = b->grid();
        ASSERT_EQ(g.view()->rowCount(), 1);
        // The ID of the one empty row of the new order. Looking it up later shows whether the
        // first product went into this row or into an added one.
        const int leer = g.view()->value(0, g.view()->columnByName(QStringLiteral("ID"))).toInt();
        // The other workstation's uncommitted change of P-30002's row.
        std::unique_ptr<db::FbConnection> zweite;
        std::unique_ptr<db::FbTransaction> halter;
        if (gehalten) {
            zweite = std::make_unique<db::FbConnection>();
            zweite->attach(firma.dm->IB_ConnectionMain.params());
            db::TransactionOptions o;
            // Without waiting, a lock conflict on this connection would be reported at once
            // instead of blocking the test.
            o.wait = false;
            halter = std::make_unique<db::FbTransaction>(zweite.get(), o);
            halter->start();
            db::FbQuery q(zweite.get(), halter.get());
            // The change stays uncommitted, which holds the row. It touches the key, the column a
            // position refers to, so inserting a position with product 60 from the other
            // transaction meets the conflict.
            q.sql() << QStringLiteral("update BAS_PRODUCTS set ID = 6000 where ID = 60");
            q.execute();
        }
        firma.dialoge.clear();
        const QStringList abgelehnt = b->aktionen().ProduktStapelEinfuegen(stapel);
        if (halter)
            halter->rollback();
        EXPECT_EQ(abgelehnt, gehalten ? QStringList{QStringLiteral("P-30060")} : QStringList{});
        if (gehalten) {
            ASSERT_FALSE(firma.dialoge.requests().isEmpty());
            EXPECT_EQ(firma.dialoge.last().text, QStringLiteral("Das Produkt mit der Nummer P-30060 konnte aus dem Stapel nicht eingefügt "
                                                               "werden, weil es gerade durch einen anderen Benutzer bearbeitet wird."));
        }
        QList<int> produkte;
        QList<double> mengen;
        db::DataSet &p = g.positionen();
        for (p.first(); !p.eof(); p.next())
            if (p.field(QStringLiteral("PRODUCTID")).asInteger() > 0) {
                produkte << p.field(QStringLiteral("PRODUCTID")).asInteger();
                mengen << p.field(QStringLiteral("AMOUNT")).asDouble();
            }
        EXPECT_EQ(produkte, gehalten ? (QList<int>{1, 3}) : (QList<int>{1, 60, 3}));
        EXPECT_EQ(mengen, gehalten ? (QList<double>{2, 4}) : (QList<double>{2, 3, 4}));
        // Finds the row that was empty at the start: it must now hold product 1, so no additional
        // row was made for the first product.
        ASSERT_TRUE(p.locate(QStringLiteral("ID"), leer));
        EXPECT_EQ(p.field(QStringLiteral("PRODUCTID")).asInteger(), 1) << "the empty row took the first product";
        // With two products taken the grid has three rows, with three it has four.
        EXPECT_EQ(g.view()->rowCount(), int(produkte.size()) + 1) << "and one empty row at the end";
        EXPECT_NEAR(p.field(QStringLiteral("TOTALNET_LC")).asDouble(), 2 * 4.20, 1e-9);
        // The modules are released before their registry entries are destroyed, so the second pass
        // starts without the first order.
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
        registries.clear();
    }
}

// A document keeps the exchange rate it was saved with. When the currency's rate changes, the box
// shows both rates and the action for taking the new one is enabled; running it recalculates the
// own-currency prices from the document-currency ones.
TEST_F(EinkaufsFrame, AChangedRateIsShownWithTheStoredOneAndTheActionTakesTheNewOne)
{
    // BE-50003 put into US dollars at 1.1 in its editor and saved; the dollar now stands at 1.2.
    {
        auto *vorher = frame<TFR_BestellungNeuBearbeitenFrame01>(7, 3);
        ASSERT_TRUE(vorher);
        auto *w = vorher->Preisleiste()->cxDBImageComboBoxWaehrungen;
        w->setFocus();
        // Typing the first letters selects the currency in the list, as a user would do it. The
        // two ASSERTs below confirm currency 2 and the rate of 1.1 on which the rest is built.
        QTest::keyClicks(w, QStringLiteral("US"));
        QCoreApplication::processEvents();
        ASSERT_EQ(vorher->Modul().KopfDaten()->field(QStringLiteral("CURRENCY")).asInteger(), 2);
        ASSERT_DOUBLE_EQ(vorher->Modul().KopfDaten()->field(QStringLiteral("EXCHANGERATE")).asDouble(), 1.1);
        std::int8_t code = 0;
        // saveAll reports success with -1, unlike Speichern of a module, which returns 0. The code
        // is printed to tell the reason when it fails.
        ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
        // The order is closed completely before it is opened again, so that the second frame loads
        // the stored rate and does not find the first one's data.
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
        registries.clear();
    }
    ASSERT_EQ(wert(QStringLiteral("select CURRENCY from MOV_PURCHASE_ORDERS where ID = 3")).toInt(), 2);
    sql("update SUP_CURRENCIES set EXCHANGERATE = 1.2 where ID = 2");
    // The currencies are held in a shared list that does not notice the update by itself. It is
    // read again through trans because the new rate is not committed.
    ferolt::lookups::LookupLists::current()->ksdWaehrungen.WaehrungsListeAktualisieren(trans.get());
    auto *f = frame<TFR_BestellungNeuBearbeitenFrame01>(7, 3);
    ASSERT_TRUE(f);
    auto *w = f->Preisleiste()->cxDBImageComboBoxWaehrungen;
    QToolButton *aktion = f->Preisleiste()->RzToolButtonWechselkursDesVorgangsAktualisieren;
    EXPECT_EQ(w->value().toInt(), 2);
    // The rate of the document stands before the arrow, the current one after it, both with a
    // decimal comma.
    EXPECT_TRUE(w->currentText().endsWith(QStringLiteral(" (1,1 -> 1,2)"))) << w->currentText().toStdString();
    EXPECT_TRUE(aktion->isEnabled());
    db::DataSet &p = *f->Modul().PositionsDaten();
    // Looks for the first row with a product; a row without one has no price to recalculate.
    p.first();
    while (!p.eof() && p.field(QStringLiteral("PRODUCTID")).asInteger() <= 0)
        p.next();
    ASSERT_FALSE(p.eof());
    const int pos = p.field(QStringLiteral("ID")).asInteger();
    const double fc = p.field(QStringLiteral("PRICENET_FC")).asDouble();

    // Afterwards one rate is left in the box and the action is disabled, as there is no difference
    // any more. A price of 6.60 in dollars, worth 6.00 at 1.1, would be worth 5.50 at 1.2.
    f->WechselkursAktualisieren();
    EXPECT_DOUBLE_EQ(f->Modul().KopfDaten()->field(QStringLiteral("EXCHANGERATE")).asDouble(), 1.2);
    EXPECT_TRUE(w->currentText().endsWith(QStringLiteral(" (1,2)"))) << w->currentText().toStdString();
    EXPECT_FALSE(w->currentText().contains(QStringLiteral("->")));
    EXPECT_FALSE(aktion->isEnabled());
    // The document-currency price stays; its own-currency value follows the new rate.
    ASSERT_TRUE(p.locate(QStringLiteral("ID"), pos));
    EXPECT_NEAR(p.field(QStringLiteral("PRICENET_FC")).asDouble(), fc, 0.005);
    EXPECT_NEAR(p.field(QStringLiteral("PRICENET_LC")).asDouble(), fc / 1.2, 0.005);
    // The shared list outlives this test, so the old rate is written back and the list read once
    // more. Otherwise later tests would find the dollar at 1.2.
    sql("update SUP_CURRENCIES set EXCHANGERATE = 1.1 where ID = 2");
    ferolt::lookups::LookupLists::current()->ksdWaehrungen.WaehrungsListeAktualisieren(trans.get());
}

// Covers the texts page of an order and the way of a text block into its head: which tabs the
// conditions open, what the picker returns, when an existing text is asked about, and that a
// cancelled order offers no picker.
TEST_F(EinkaufsFrame, TheTextsPageFollowsTheConditionsAndThePickerOffersTheOrdersBlocks)
{
    // Sets the starting point for both halves of the test: no payment but a delivery condition for
    // the tabs, and a single filled text, the English opening, for the take-over.
    sql("update MOV_PURCHASE_ORDERS set PAYMENT_CONDITIONID = 0, DELIVERY_CONDITIONID = 1, LEADIN_TEXT_L01 = NULL, "
        "LEADOUT_TEXT_L01 = NULL, LEADIN_TEXT_L02 = 'Old' where ID = 3");
    // The block's KIND is 8 while the picker is called with 7, the order's kind; the two
    // numberings are not the same. The block has its texts in both languages.
    sql("insert into SUP_TEXT_TEMPLATES (ID, LABEL_L01, KIND, LEADIN_TEXT_L01, LEADOUT_TEXT_L01, LEADIN_TEXT_L02, LEADOUT_TEXT_L02) "
        "values (90, 'Bestellung kurz', 8, 'Hallo', 'Tschüss', 'Hello', 'Bye')");
    auto *f = frame<TFR_BestellungNeuBearbeitenFrame01>(7, 3);
    ASSERT_TRUE(f);
    kopfSeiteZeigen(*f, QStringLiteral("Textbausteine"));
    QTabWidget *t = f->Texte()->RzPageControlTextbausteine;
    EXPECT_FALSE(t->isTabEnabled(2)) << "no payment condition";
    EXPECT_TRUE(t->isTabEnabled(3)) << "a delivery condition";
    t->setCurrentIndex(3);
    EXPECT_TRUE(f->Texte()->RzURLLabelSchlusstextAuswahl->isHidden()) << "no block for the condition texts";
    t->setCurrentIndex(0);
    EXPECT_FALSE(f->Texte()->RzURLLabelSchlusstextAuswahl->isHidden());

    // The picker lists the purchase orders' blocks (kind 7) and hands back the ticked languages.
    QString titel;
    // The picker runs modally and would block the test, so its operation is queued before the call
    // and carried out once the dialog is open.
    testsupport::ModalSteps schritte;
    schritte.add([&](QDialog *d) {
        auto *w = static_cast<ferolt::reporting::TFO_TextBausteinAuswahlAnzeigen01 *>(d);
        titel = w->LabelTitel->text();
        grid::GridView &v = *w->AktuellerView;
        // Focuses the row with ID 90 by searching for it, because the list may hold other blocks.
        // The focused row is the one handed back.
        for (int r = 0; r < v.rowCount(); ++r)
            if (v.value(r, v.columnByFieldName(QStringLiteral("ID"))).toInt() == 90)
                v.setFocusedRowIndex(r);
        // The first two boxes correspond to Deutsch and Englisch in the result, which is asserted
        // after the dialog has closed. F10 below confirms the choice.
        w->Sprachen[0]->setChecked(true);
        w->Sprachen[1]->setChecked(true);
        QTest::keyClick(d, Qt::Key_F10);
    });
    TTextbausteinSprachAuswahl sprachen;
    // The right check is replaced for the duration of the call and put back directly after it, so
    // the picker does not depend on the rights of the test's user.
    const auto rechte = gridAktionsDienste().rechtErteilt;
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    EXPECT_EQ(ferolt::reporting::TextBausteinAuswahlAnzeigen(trans.get(), 7, sprachen, 1), 90);
    gridAktionsDienste().rechtErteilt = rechte;
    EXPECT_TRUE(titel.startsWith(QStringLiteral("Textbausteine für Bestellungen"))) << titel.toStdString();
    // No step may be left over: this proves that the dialog really opened and the choice of 90 was
    // made in it.
    EXPECT_EQ(schritte.pending(), 0);
    ASSERT_TRUE(sprachen.Deutsch && sprachen.Englisch);

    // Only English was filled: German and English are taken unasked.
    PositionDocumentModule &m = f->Modul();
    db::DataSet &k = *m.KopfDaten();
    firma.dialoge.clear();
    // 0 means taken. The English 'Old' is overwritten without a question.
    EXPECT_EQ(m.TextbausteinUebernehmen(90, sprachen), 0);
    EXPECT_TRUE(firma.dialoge.requests().isEmpty());
    EXPECT_EQ(k.field(QStringLiteral("LEADIN_TEXT_L01")).asString(), QStringLiteral("Hallo"));
    EXPECT_EQ(k.field(QStringLiteral("LEADIN_TEXT_L02")).asString(), QStringLiteral("Hello"));
    EXPECT_EQ(k.field(QStringLiteral("LEADOUT_TEXT_L02")).asString(), QStringLiteral("Bye"));

    // A filled German closing text: the question first, No changes nothing.
    k.field(QStringLiteral("LEADOUT_TEXT_L01")).setString(QStringLiteral("Eigener Schluss"));
    k.field(QStringLiteral("LEADIN_TEXT_L02")).setString(QStringLiteral("Own"));
    // The answer has to be queued before the call. The result 1 means nothing was taken, and the
    // English opening set to 'Own' shows that No applies to every language, not just to the text
    // that caused the question.
    firma.dialoge.queue(ferolt::ui::ButtonNo);
    EXPECT_EQ(m.TextbausteinUebernehmen(90, sprachen), 1);
    ASSERT_EQ(firma.dialoge.requests().size(), 1u);
    EXPECT_EQ(firma.dialoge.last().text, QStringLiteral("Wenn Sie einen neuen Textbaustein auswählen wird der aktuelle Text "
                                                       "überschrieben. Soll der aktuelle Text überschrieben werden?"));
    EXPECT_EQ(k.field(QStringLiteral("LEADOUT_TEXT_L01")).asString(), QStringLiteral("Eigener Schluss"));
    EXPECT_EQ(k.field(QStringLiteral("LEADIN_TEXT_L02")).asString(), QStringLiteral("Own"));

    // A cancelled order shows no link.
    sql("update MOV_PURCHASE_ORDERS set CANCELLED = -1 where ID = 1");
    auto *s = frame<TFR_BestellungNeuBearbeitenFrame01>(7, 1);
    ASSERT_TRUE(s);
    // Its pages stay readable: the texts page is clicked as a person does.
    kopfSeiteZeigen(*s, QStringLiteral("Textbausteine"));
    ASSERT_TRUE(s->Texte());
    // Tab 0 is the one on which the open order showed the link above, so its absence here comes
    // from the cancellation and not from the tab.
    s->Texte()->RzPageControlTextbausteine->setCurrentIndex(0);
    EXPECT_TRUE(s->Texte()->RzURLLabelSchlusstextAuswahl->isHidden());
}

// Products handed to a new document become its positions, priced for the kind; a purchase order
// made with products takes their purchase currency without asking.
TEST_F(EinkaufsFrame, ProductsHandedToANewDocumentBecomeItsPricedPositions)
{
    TNeuesVorgangsProdukt p1;
    p1.ID = 1;
    p1.ProduktNummer = QStringLiteral("P-30001");
    p1.Menge = 2;
    // A copy of the first product with ID, number and amount replaced, so the remaining fields are
    // the same in both.
    TNeuesVorgangsProdukt p3 = p1;
    p3.ID = 3;
    p3.ProduktNummer = QStringLiteral("P-30003");
    p3.Menge = 1;
    const TVorgangsProduktListe liste{p1, p3};
    StandardLieferant schmid(6);
    EigeneWaehrung euro;
    struct Fall
    {
        int art;
        double preis1, preis3;
    };
    // At Schmid's purchase prices (the quote's sale prices are the editors' test).
    for (const Fall &c : {Fall{7, 4.20, 82.50}}) {
        SCOPED_TRACE(c.art);
        firma.dialoge.clear();
        registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(c.art)));
        ASSERT_EQ(registries.back()->newDocument(trans.get(), liste, host.get()), 0);
        auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
        ASSERT_TRUE(m);
        db::DataSet &p = *m->PositionsDaten();
        QList<QPair<int, double>> zeilen;
        QList<double> preise;
        int leer = 0;
        for (p.first(); !p.eof(); p.next()) {
            // A row without a product is counted, not collected. One is expected, the empty row
            // the editor keeps at the end for typing.
            if (p.field(QStringLiteral("PRODUCTID")).asInteger() <= 0) {
                ++leer;
                continue;
            }
            zeilen << qMakePair(p.field(QStringLiteral("PRODUCTID")).asInteger(), p.field(QStringLiteral("AMOUNT")).asDouble());
            preise << p.field(QStringLiteral("PRICENET_LC")).asDouble();
        }
        EXPECT_EQ(zeilen, (QList<QPair<int, double>>{{1, 2.0}, {3, 1.0}}));
        // An ASSERT because the two elements are read by index right below.
        ASSERT_EQ(preise.size(), 2);
        // Two pieces at 4.20 and one at 82.50 give 90.90 for the head's net total, which is
        // compared below with a tolerance of about a cent.
        EXPECT_NEAR(preise[0], c.preis1, 1e-9);
        EXPECT_NEAR(preise[1], c.preis3, 1e-9);
        EXPECT_EQ(leer, 1) << "one empty row at the end";
        // The head's total is rounded by the totals rule.
        EXPECT_NEAR(m->KopfDaten()->field(QStringLiteral("TOTALNET_LC")).asDouble(), 2 * c.preis1 + c.preis3, 0.011);
        EXPECT_EQ(m->KopfDaten()->field(QStringLiteral("CURRENCY")).asInteger(), 0) << "prices in the own currency";
        for (const auto &r : firma.dialoge.requests())
            ADD_FAILURE() << r.text.toStdString();
    }

    // Schmid's price of P-30003 in dollars: the order made with the proposals' answer switches to
    // the dollar unasked; the family's default asks.
    sql("update BAS_PRODUCTS_PRICES set CURRENCY = 2, PRICE_NET = 88.00, PRICE_GROSS = 104.72 where ID = 22");
    // The price is now 88.00 dollars, and 88.00 / 1.1 = 80.00 in the own currency. With the first
    // value the order is switched to the dollar at once; with the second the user is asked and the
    // queued answer keeps the euro.
    for (auto antwort : {ferolt::documents::wbvgVorgangswaehrungUmstellen, ferolt::documents::wbvgKeineAngabe}) {
        SCOPED_TRACE(int(antwort));
        registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(7)));
        firma.dialoge.clear();
        // Queued in both passes. In the first it must stay unused, which the check for an empty
        // list of requests shows.
        firma.dialoge.queue(ferolt::ui::FirstCustomButton + 1); // "Vorgangswährung beibehalten", when asked
        ASSERT_EQ(registries.back()->BestellungNeu(trans.get(), {p3}, host.get(), antwort), 0);
        auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
        ASSERT_TRUE(m);
        db::DataSet &k = *m->KopfDaten();
        if (antwort == ferolt::documents::wbvgVorgangswaehrungUmstellen) {
            EXPECT_TRUE(firma.dialoge.requests().isEmpty());
            EXPECT_EQ(k.field(QStringLiteral("CURRENCY")).asInteger(), 2);
            EXPECT_DOUBLE_EQ(k.field(QStringLiteral("EXCHANGERATE")).asDouble(), 1.1);
            EXPECT_EQ(m->pub_WaehrungsbehandlungVorgaenge, ferolt::documents::wbvgVorgangswaehrungBeibehalten)
                << "switched once; later prices do not switch again";
            // The order now runs in dollars, so the foreign price is the product's own 88.00 and
            // the own-currency price is derived from it.
            db::DataSet &p = *m->PositionsDaten();
            p.first();
            EXPECT_NEAR(p.field(QStringLiteral("PRICENET_FC")).asDouble(), 88.00, 1e-9);
            EXPECT_NEAR(p.field(QStringLiteral("PRICENET_LC")).asDouble(), 80.00, 1e-9);
        } else {
            EXPECT_FALSE(firma.dialoge.requests().isEmpty()) << "the currency question";
            EXPECT_EQ(k.field(QStringLiteral("CURRENCY")).asInteger(), 0);
        }
    }

    // Kept in euros, an order or a price request made with the product keeps its dollar price at
    // the dollar's rate, as a price picked in the editor does (it was converted into 80 euros).
    const int vorher = StandardLieferant::sk().skPreisanfragen.ID;
    // The object schmid covers the default supplier of purchase orders alone. Price requests have
    // their own, which is set here and put back after the loop.
    StandardLieferant::sk().skPreisanfragen.ID = 6;
    for (int art : {7, 8}) {
        SCOPED_TRACE(art);
        registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(art)));
        firma.dialoge.clear();
        firma.dialoge.queue(ferolt::ui::FirstCustomButton + 1); // "Vorgangswährung beibehalten"
        ASSERT_EQ(registries.back()->newDocument(trans.get(), {p3}, host.get()), 0);
        EXPECT_EQ(firma.dialoge.requests().size(), 1) << "asked once";
        auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
        ASSERT_TRUE(m);
        db::DataSet &k = *m->KopfDaten();
        EXPECT_EQ(k.field(QStringLiteral("CURRENCY")).asInteger(), 0);
        const int id = k.field(QStringLiteral("ID")).asInteger();
        std::int8_t code = 0;
        // Saved so that the row and the head can be read from the tables, not from the open
        // document.
        ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
        // Supplies the names of the tables and of the key column, so the same queries serve orders
        // and price requests.
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(art);
        // The three names go in with a single arg call, which replaces them together; the ID
        // follows as the fourth. The row is found by its product, of which the document has just
        // one.
        const auto zeile = [&](const char *spalte) {
            return wert(QStringLiteral("select %1 from %2 where %3 = %4 and PRODUCTID = 3")
                            .arg(QLatin1String(spalte), t.VorgangsPositionsTabelle, t.VorgangsIDFeldname)
                            .arg(id))
                .toDouble();
        };
        EXPECT_NEAR(zeile("PRICENET_FC"), 88.00, 1e-9);
        EXPECT_NEAR(zeile("PRICENET_LC"), 80.00, 1e-9);
        // The row keeps currency 2 and the rate 1.1 although the head stays at 0, the own
        // currency. The head's total is the sum in that currency, 80.00.
        EXPECT_EQ(int(zeile("CURRENCY")), 2);
        EXPECT_DOUBLE_EQ(zeile("EXCHANGERATE"), 1.1);
        EXPECT_NEAR(wert(QStringLiteral("select TOTALNET_LC from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id)).toDouble(), 80.00, 0.005);
    }
    StandardLieferant::sk().skPreisanfragen.ID = vorher;
}

} // namespace

// The head's state a save stores is the one the stored rows give, whether the change typed
// before it moved the state, left it, or touched no column the state reads (the sums are then
// not worked out again); the order's last written row is open with 2 of 5 received, the others
// received in full.
TEST_F(EinkaufsFrame, TheSavedDeliveryStateIsTheRowsOneAfterEveryKindOfChange)
{
    // One kind of change: the state written to the head beforehand, the action in the editor, and
    // the state the saved order must have. States are 20 for partly and 30 for fully delivered; a
    // head that disagrees with its rows is called stale.
    struct Fall
    {
        const char *was;
        int kopfVorher;
        std::function<void(TFR_BestellungNeuBearbeitenFrame01 &, ferolt::editors::PositionsBereich &, int offeneZeile)> aendern;
        int erwartet;
    };
    // Starts from rows of which one is open. The expected state turns to 30 where that row is
    // brought down to the received 2, deleted or received in full, and stays 20 otherwise. The
    // first case has no action: saving alone must correct the head.
    const Fall faelle[] = {
        {"nothing changed: a stale head is put right", 10, {}, 20},
        {"the open row's amount typed down to what was received", 20,
         [&](auto &, auto &b, int letzte) { tippen(b.grid(), letzte, "AMOUNT", QStringLiteral("2")); }, 30},
        {"a received row's amount typed up: still partly", 20,
         [&](auto &, auto &b, int) { tippen(b.grid(), 0, "AMOUNT", QStringLiteral("50")); }, 20},
        {"a discount typed: no column of the state", 20,
         [&](auto &, auto &b, int) { tippen(b.grid(), 0, "DISCOUNT_PERCENTAGE", QStringLiteral("10")); }, 20},
        {"a discount typed on a stale head", 30,
         [&](auto &, auto &b, int) { tippen(b.grid(), 0, "DISCOUNT_PERCENTAGE", QStringLiteral("10")); }, 20},
        {"the open row deleted", 20,
         [&](auto &, auto &b, int letzte) {
             // The row is focused and selected because the action works on the selection. The
             // answer to its confirmation is queued before it is triggered.
             b.grid().fokusSetzen(letzte);
             b.grid().view()->selectRow(letzte, false);
             firma.dialoge.queue(ferolt::ui::ButtonYes);
             b.aktionen().action(QStringLiteral("ActionAuswahlLoeschen"))->trigger();
         },
         30},
        {"the open row received in full", 20,
         [&](auto &f, auto &b, int letzte) {
             db::DataSet &p = b.grid().positionen();
             // Takes the position's ID from the view's row before the table is updated, since both
             // the statement and the delivery data identify the row by it.
             const int id = b.grid().view()->value(letzte, b.grid().view()->columnByName(QStringLiteral("ID"))).toInt();
             // As the receipt writes the row, then hands its data to the editor.
             sql(QStringLiteral("update MOV_PURCHASE_ORDERS_POSITIONS set DELIVERY_AMOUNT = 5, DELIVERY_INPUTAMOUNT = 5, OPEN_AMOUNT = 0, "
                                "DELIVERY_COMPLETE = -1 where ID = %1").arg(id));
             // The same figures as in the statement above, handed to the open editor. Without this
             // step its rows would still say 2 of 5, and saving would be based on the outdated
             // amounts.
             ferolt::documents::TPositionsLieferdaten d;
             d.PositionsID = id;
             d.Lieferdatum = QDateTime::currentDateTime();
             d.Liefermenge_Eingegeben = d.Liefermenge_Errechnet = 5;
             d.IstKomplettGeliefert = true;
             d.NochZuLiefern = 0;
             ASSERT_TRUE(p.isOpen());
             f.LieferdatenInPositionenEintragen(tlsVollstaendigGeliefert, {d});
         },
         30},
    };
    // Each of the seven changes runs twice, the second time followed by a new product row, which
    // makes fourteen runs from the same starting point.
    for (bool vollstaendig : {false, true})
        for (const Fall &c : faelle) {
            SCOPED_TRACE(QStringLiteral("%1%2").arg(QLatin1String(c.was), vollstaendig ? QStringLiteral(", then a product typed in a new row") : QString())
                             .toStdString());
            sql(QStringLiteral("update MOV_PURCHASE_ORDERS_POSITIONS set DELIVERY_AMOUNT = AMOUNT, DELIVERY_INPUTAMOUNT = AMOUNT, "
                               "OPEN_AMOUNT = 0, DELIVERY_COMPLETE = -1 where PURCHASE_ORDERID = 2"));
            // The last row gets 5 ordered, 2 received and 3 open. The statement before has set the
            // order's rows to fully received, so this is the one row that keeps the order at
            // partly delivered.
            sql(QStringLiteral("update MOV_PURCHASE_ORDERS_POSITIONS set AMOUNT = 5, INPUTAMOUNT = 5, DELIVERY_AMOUNT = 2, "
                               "DELIVERY_INPUTAMOUNT = 2, OPEN_AMOUNT = 3, DELIVERY_COMPLETE = 0 where ID = (select max(ID) from "
                               "MOV_PURCHASE_ORDERS_POSITIONS where PURCHASE_ORDERID = 2)"));
            sql(QStringLiteral("update MOV_PURCHASE_ORDERS set PURCHASE_ORDER_DELIVERYSTATE = %1 where ID = 2").arg(c.kopfVorher));
            const int offene = wert(QStringLiteral("select max(ID) from MOV_PURCHASE_ORDERS_POSITIONS where PURCHASE_ORDERID = 2")).toInt();
            auto *f = frame<TFR_BestellungNeuBearbeitenFrame01>(7, 2);
            ASSERT_TRUE(f);
            ferolt::editors::PositionsBereich *b = positionen(f);
            ASSERT_TRUE(b);
            b->grid().show();
            grid::GridView &v = *b->grid().view();
            // -1 means not found. The ASSERT below also excludes row 0, which the cases use as the
            // fully received row.
            int zeile = -1;
            for (int i = 0; i < v.rowCount(); ++i)
                if (v.value(i, v.columnByName(QStringLiteral("ID"))).toInt() == offene)
                    zeile = i;
            ASSERT_GT(zeile, 0) << "the open row is not the first";
            // An empty function stands for the case without a change.
            if (c.aendern)
                c.aendern(*f, *b, zeile);

            int erwartet = c.erwartet;
            if (vollstaendig) {
                // A new open row after the change: the order is open in part again.
                const int neu = b->grid().view()->rowCount() - 1;
                tippen(b->grid(), neu, "PRODUCTID", QStringLiteral("P-30001"));
                tippen(b->grid(), neu, "AMOUNT", QStringLiteral("4"));
                erwartet = 20;
            }
            firma.dialoge.clear();
            EXPECT_EQ(f->Modul().Speichern(false), 0);
            for (const auto &r : firma.dialoge.requests())
                ADD_FAILURE() << r.text.toStdString();
            const int gespeichert = wert(QStringLiteral("select PURCHASE_ORDER_DELIVERYSTATE from MOV_PURCHASE_ORDERS where ID = 2")).toInt();
            // Works out the state from the stored rows independently of the editor. Comparing it
            // with the fixed expectation as well shows whether the save or the calculation is at
            // fault.
            EXPECT_EQ(gespeichert, int(ErmittleBestellungsLieferstatus(trans.get(), 2))) << "the sums of the stored rows";
            EXPECT_EQ(gespeichert, erwartet);
            // The head carries a delivery date exactly when the order is fully delivered, so one
            // comparison covers both its presence at 30 and its absence at 20.
            EXPECT_EQ(!wert(QStringLiteral("select DELIVERY_DATE from MOV_PURCHASE_ORDERS where ID = 2")).isNull(), erwartet == 30);
            b->grid().hide();
            for (auto &r : registries)
                r->AlleDatenModuleFreigeben();
            registries.clear();
            // Undoes the statements and the save of this run, so the next one finds the demo's
            // rows again. The documents are released first because they work in this transaction,
            // and it has to be started anew for the next statements.
            trans->rollback();
            trans->start();
        }
}

// A product typed into an order row: the supplier's conditions without a number of their own
// order it under the product's number; a product without conditions is wanted on the head's
// desired date. Both as stored.
TEST_F(EinkaufsFrame, ATypedProductTakesTheProductsNumberAndTheHeadsDesiredDateWhereTheSupplierGivesNone)
{
    // BE-50003 at Schmid: his conditions for P-30002 lose their number and period; P-30004 he has none for.
    sql("update BAS_PRODUCT_PURCHASE_CONDITIONS set PRODUCTNO = '', DELIVERY_PERIOD = 0 where ID = 3");
    // Secures the premise for P-30004: if the demo data ever gave Schmid conditions for it, the
    // test would no longer cover a product without any.
    ASSERT_EQ(wert("select count(*) from BAS_PRODUCT_PURCHASE_CONDITIONS where PRODUCTID = 4 and CONTACTID = 6").toInt(), 0);
    auto *f = frame<TFR_BestellungNeuBearbeitenFrame01>(7, 3);
    ASSERT_TRUE(f);
    f->Kopffelder()->cxDBDateEditLieferdatum->setDate(QDate(2026, 7, 15));
    // Sent by hand, as setDate does not do it. The head must have the date before the products are
    // typed, because the new rows take it from there.
    Q_EMIT f->Kopffelder()->cxDBDateEditLieferdatum->editingFinished();
    ferolt::editors::PositionsBereich *b = positionen(f);
    ASSERT_TRUE(b);
    b->grid().show();
    for (const char *nummer : {"P-30002", "P-30004"}) {
        // Worked out anew for each product, as a filled row appends the next empty one.
        const int neu = b->grid().view()->rowCount() - 1;
        tippen(b->grid(), neu, "PRODUCTID", QString::fromLatin1(nummer));
        // The amount of 7 marks the typed rows: the order already has a row for P-30002, and the
        // queries below tell the two apart by the amount.
        tippen(b->grid(), neu, "AMOUNT", QStringLiteral("7"));
    }
    firma.dialoge.clear();
    ASSERT_EQ(f->Modul().Speichern(false), 0);
    for (const auto &r : firma.dialoge.requests())
        ADD_FAILURE() << r.text.toStdString();
    struct Fall
    {
        const char *nummer, *lieferantenNummer;
        QDate termin;
    };
    for (const Fall &c : {Fall{"P-30002", "P-30002", QDate(2026, 7, 15)}, Fall{"P-30004", "P-30004", QDate(2026, 7, 15)}}) {
        SCOPED_TRACE(c.nummer);
        const QString wo = QStringLiteral("from MOV_PURCHASE_ORDERS_POSITIONS where PURCHASE_ORDERID = 3 and PRODUCTNO = '%1' "
                                          "and AMOUNT = 7").arg(QLatin1String(c.nummer));
        // Exactly one match is required, otherwise the single values read next could come from
        // another row.
        ASSERT_EQ(wert(QStringLiteral("select count(*) ") + wo).toInt(), 1);
        EXPECT_EQ(wert(QStringLiteral("select CONTACT_PRODUCTNO ") + wo).toString(), QLatin1String(c.lieferantenNummer));
        EXPECT_EQ(wert(QStringLiteral("select DESIRED_DELIVERY_DATE ") + wo).toDate(), c.termin);
    }
    b->grid().hide();
}

// The stored euro documents of the demo name the firm's currency by its ID: their "Währung:" shows
// what every own-currency document shows, not an empty box, and no foreign amounts beside.
TEST_F(EinkaufsFrame, AStoredEuroDocumentShowsItsCurrencyAsTheOwnOne)
{
    // Checks both kinds with document 2, whose head names a currency by its ID instead of 0. The
    // ASSERT below makes sure that this is the company's default currency.
    for (int art : {8, 7}) {
        SCOPED_TRACE(art);
        ASSERT_EQ(wert(QStringLiteral("select CURRENCY from %1 where ID = 2").arg(art == 8 ? "MOV_PRICE_INQUIRIES" : "MOV_PURCHASE_ORDERS")).toInt(),
                  wert(QStringLiteral("select ID from SUP_CURRENCIES where DEFAULT_CURRENCY = -1")).toInt());
        // The two frames have different classes, so the result is kept as a pointer to their
        // common base, which offers the price bar.
        ferolt::documenteditors::DocumentEditingFrameBase *f = nullptr;
        if (art == 8)
            f = frame<TFR_PreisanfrageNeuBearbeitenFrame01>(8, 2);
        else
            f = frame<TFR_BestellungNeuBearbeitenFrame01>(7, 2);
        ASSERT_TRUE(f);
        f->show();
        QCoreApplication::processEvents();
        ferolt::ui::ImageComboBox *box = f->Preisleiste()->cxDBImageComboBoxWaehrungen;
        QStringList daneben;
        // The caption has no member to ask for, so the texts of the labels next to the box are
        // collected and searched.
        for (QLabel *l : box->parentWidget()->findChildren<QLabel *>())
            daneben << l->text();
        EXPECT_TRUE(daneben.contains(QStringLiteral("Währung:")));
        // The prompt for choosing a foreign currency is what the box shows when the document runs
        // in the own one.
        EXPECT_EQ(box->currentText(), QStringLiteral("(Fremdwährung auswählen)"));
        EXPECT_FALSE(f->Preisleiste()->RzToolButtonWechselkursDesVorgangsAktualisieren->isEnabled());
    }
}

// A price request names its supplier's group as a supplier's, and another supplier with another
// discount is asked about in the request's one question for discount and prices.
TEST_F(EinkaufsFrame, APriceRequestAsksAboutTheOtherSuppliersDiscountAndPricesInOneQuestion)
{
    // Committed: the previous supplier's discount is read outside the document's transaction.
    firma.dm->IB_ConnectionMain.executeImmediate(QStringLiteral("update BAS_CONTACTS set DISCOUNT = 0 where CONTACTNO = 'L-20003'"));
    // 0 for the previous supplier and 7 for the new one: the difference is what raises the
    // question. A equal discount would pass without it.
    firma.dm->IB_ConnectionMain.executeImmediate(QStringLiteral("update BAS_CONTACTS set DISCOUNT = 7 where CONTACTNO = 'L-20001'"));
    auto *f = frame<TFR_PreisanfrageNeuBearbeitenFrame01>(8, 2);
    ASSERT_TRUE(f);
    auto *gruppe = f->Partner()->findChild<QGroupBox *>(QStringLiteral("RzPanelSeiteAdresseLinks"));
    ASSERT_TRUE(gruppe);
    EXPECT_EQ(gruppe->title(), QStringLiteral("Bei diesem Lieferanten handelt es sich um..."));
    ASSERT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger(), 8);
    firma.dialoge.clear();
    // Two answers are queued although one discount question is expected; the second serves a
    // question on another subject. The check below counts the texts that mention the discount.
    firma.dialoge.queue(ferolt::ui::ButtonNo);
    firma.dialoge.queue(ferolt::ui::ButtonNo);
    QLineEdit *nummer = f->Partner()->cxTextEditSucheKundennummer;
    nummer->selectAll();
    QTest::keyClicks(nummer, QStringLiteral("L-20001"));
    QTest::keyClick(nummer, Qt::Key_Return);
    // The supplier is changed in spite of No: the answer concerns his discount and prices, not the
    // change itself.
    ASSERT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger(), 6);
    QStringList rabatt;
    for (const auto &r : firma.dialoge.requests())
        if (r.text.contains(QStringLiteral("Rabatt")))
            rabatt << r.text;
    // Compares the whole list, so a second question about the discount fails as much as a
    // different wording.
    EXPECT_EQ(rabatt, (QStringList{QStringLiteral("Für diesen Lieferanten ist ein abweichender Rabatt hinterlegt. Sollen dieser Rabatt und die "
                                                  "lieferantenspezifischen Preise für die Positionen übernommen werden?")}));
}

// Another address of the price request's supplier, chosen in the action list and run by its
// button, asks about its company name for the price request and takes it on Yes.
TEST_F(EinkaufsFrame, AnotherAddressOfTheSupplierAsksAboutItsCompanyNameForThePriceRequest)
{
    auto *f = frame<TFR_PreisanfrageNeuBearbeitenFrame01>(8, 2);
    ASSERT_TRUE(f);
    db::DataSet &k = *f->Modul().KopfDaten();
    // The address added below has to belong to the request's supplier, so his ID is read from the
    // head.
    const int lieferant = k.field(QStringLiteral("CONTACTID")).asInteger();
    ASSERT_GT(lieferant, 0);
    sql(QStringLiteral("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, STREET, ZIPCODE, CITY, COUNTRY, COMPANYNAME1) "
                       "values (9311, %1, 2, 'Lagerweg 1', '20000', 'Hamburg', 'DE', 'Filiale GmbH')")
            .arg(lieferant));
    ferolt::documenteditors::PartnerPanel &p = *f->Partner();
    QStringList aktionen;
    for (int i = 0; i < p.cxImageComboBoxStammdatenAktionen->count(); ++i)
        aktionen << p.cxImageComboBoxStammdatenAktionen->itemText(i);
    EXPECT_EQ(aktionen, (QStringList{QStringLiteral("Neuen Lieferanten anlegen"), QStringLiteral("Lieferanten bearbeiten"),
                                     QStringLiteral("Adresse auswählen"), QStringLiteral("Adresse zurücksetzen"),
                                     QStringLiteral("Ansprechpartner auswählen"), QStringLiteral("Ansprechpartner zurücksetzen"),
                                     QStringLiteral("Felder leeren")}));
    ASSERT_NO_FATAL_FAILURE(aktionWaehlen(p, QStringLiteral("Adresse auswählen")));
    // The address window opens modally when the button is clicked, so the step that picks the
    // street is prepared before the click.
    testsupport::ModalSteps schritte;
    weitereAnschriftWaehlen(schritte, QStringLiteral("Lagerweg 1"));
    firma.dialoge.clear();
    firma.dialoge.queue(ferolt::ui::ButtonYes);
    firma.dialoge.queue(ferolt::ui::ButtonYes);
    QTest::mouseClick(p.ButtonStammdatenAktionAusfuehren, Qt::LeftButton);
    QStringList fragen;
    for (const auto &r : firma.dialoge.requests())
        if (r.text.contains(QStringLiteral("Firmenname")))
            fragen << r.text;
    // The text names the price request; the test for purchase orders further down expects the same
    // sentence with the order's name.
    EXPECT_EQ(fragen, (QStringList{QStringLiteral("Bei der ausgewählten Adresse ist ein abweichender Firmenname bzw. Namenszusatz hinterlegt. "
                                                  "Wollen Sie diese für die Preisanfrage übernehmen?")}));
    EXPECT_EQ(k.field(QStringLiteral("ADDRESSID")).asInteger(), 9311);
    EXPECT_EQ(k.field(QStringLiteral("NAME1")).asString(), QStringLiteral("Filiale GmbH"));
    // The 2 is the ADDRESS_KIND of the inserted address, carried over into the head together with
    // its ID and company name.
    EXPECT_EQ(k.field(QStringLiteral("CONTACT_KIND")).asInteger(), 2);
    EXPECT_EQ(p.cxDBTextEditStrasse->text(), QStringLiteral("Lagerweg 1"));
}

// A supplier with a VAT exemption taken over by his number sets every position of the price
// request to no VAT; a supplier without one afterwards gives the positions their VAT back.
TEST_F(EinkaufsFrame, ASuppliersVatExemptionReachesThePositionsOfThePriceRequestAndGoesWithHim)
{
    firma.dm->IB_ConnectionMain.executeImmediate(QStringLiteral("update BAS_CONTACTS set DISCOUNT = 0 where CONTACTNO in ('L-20001', 'L-20003')"));
    // The two suppliers differ in the exemption alone, as their discounts were both set to 0
    // above. The change of supplier then does not raise the discount question.
    sql("update BAS_CONTACTS set VATEXEMPTIONID = 1 where CONTACTNO = 'L-20001'");
    sql("update BAS_CONTACTS set VATEXEMPTIONID = null where CONTACTNO = 'L-20003'");
    // Starts with gross prices, so the change to net that the exemption brings can be seen.
    sql("update MOV_PRICE_INQUIRIES set PRICEKIND = 0 where ID = 2");
    auto *f = frame<TFR_PreisanfrageNeuBearbeitenFrame01>(8, 2);
    ASSERT_TRUE(f);
    db::DataSet &k = *f->Modul().KopfDaten();
    db::DataSet &p = *f->Modul().PositionsDaten();
    // Leaves out text rows (type 2) and rows without a product, which have no VAT of their own to
    // compare.
    const auto mwstCodes = [&] {
        QList<int> codes;
        for (p.first(); !p.eof(); p.next())
            if (p.field(QStringLiteral("POSTYPE")).asInteger() != 2 && p.field(QStringLiteral("PRODUCTID")).asInteger() > 0)
                codes << p.field(QStringLiteral("VATCODE")).asInteger();
        return codes;
    };
    // The codes before the change are the expected result at the end. They must not contain 0, the
    // code for no VAT, or the effect of the exemption could not be recognised.
    const QList<int> vorher = mwstCodes();
    ASSERT_FALSE(vorher.isEmpty());
    ASSERT_FALSE(vorher.contains(0)) << "the demo request's products carry VAT";
    const auto lieferantTippen = [&](const char *nummer) {
        QLineEdit *e = f->Partner()->cxTextEditSucheKundennummer;
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(nummer));
        QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    firma.dialoge.clear();
    lieferantTippen("L-20001");
    ASSERT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), 6);
    EXPECT_EQ(k.field(QStringLiteral("VATEXEMPTIONID")).asInteger(), 1);
    // As many zeros as there were codes before: no row is left out and none is lost.
    EXPECT_EQ(mwstCodes(), QList<int>(vorher.size(), 0)) << "an exempt supplier's request carries no VAT";
    // And is asked for net prices, shown as such.
    EXPECT_EQ(k.field(QStringLiteral("PRICEKIND")).asInteger(), 1);
    EXPECT_EQ(f->Preisleiste()->cxImageComboBoxBruttoNettoPreise->value().toInt(), 1);
    auto *grid = f->findChild<ferolt::editors::PositionsGrid *>();
    ASSERT_TRUE(grid);
    // The grid must follow the price kind: the net column is shown and the gross column hidden.
    EXPECT_TRUE(grid->view()->columnByName(QStringLiteral("PRICENET_LC"))->visible());
    EXPECT_FALSE(grid->view()->columnByName(QStringLiteral("PRICEGROSS_LC"))->visible());
    lieferantTippen("L-20003");
    ASSERT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), 8);
    EXPECT_EQ(k.field(QStringLiteral("VATEXEMPTIONID")).asInteger(), 0);
    EXPECT_EQ(mwstCodes(), vorher) << "the VAT comes back with a supplier without exemption";
}

// A desired delivery date typed into the price request's head passes to every position; a
// cleared one clears them.
TEST_F(EinkaufsFrame, ADesiredDateTypedIntoThePriceRequestReachesEveryPosition)
{
    auto *f = frame<TFR_PreisanfrageNeuBearbeitenFrame01>(8, 2);
    ASSERT_TRUE(f);
    db::DataSet &p = *f->Modul().PositionsDaten();
    // Includes rows without a product number, unlike wunschTermine, because the typed date is
    // meant for the whole request. A list keeps one entry for each row.
    const auto termine = [&p] {
        QList<QDate> d;
        for (p.first(); !p.eof(); p.next())
            d << p.field(QStringLiteral("DESIRED_DELIVERY_DATE")).asDateTime().date();
        return d;
    };
    const int zeilen = int(termine().size());
    ASSERT_GT(zeilen, 0);
    QDateEdit *datum = f->Kopffelder()->cxDBDateEditLieferdatum;
    host->show();
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    // Brings up the page with the date field; a field on a hidden page could not take the focus.
    f->AdvOfficePager1()->setCurrentWidget(f->Kopffelder());
    datum->setFocus();
    QTest::keyClick(datum, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(datum, QStringLiteral("15.07.2026"));
    QTest::keyClick(datum, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("DESIRED_DELIVERY_DATE")).asDateTime().date(), QDate(2026, 7, 15));
    EXPECT_EQ(termine(), QList<QDate>(zeilen, QDate(2026, 7, 15)));
    EXPECT_TRUE(f->Modul().DatenWurdenGeaendert);
    // Emptied by keys, the date leaves the positions too.
    datum->setFocus();
    // Selects and deletes the text by keys, then leaves the field. The empty date must arrive as a
    // null value in the head and as no date in each row, not as the previous 15 July.
    QTest::keyClick(datum, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(datum, Qt::Key_Delete);
    QTest::keyClick(datum, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->Modul().KopfDaten()->field(QStringLiteral("DESIRED_DELIVERY_DATE")).isNull());
    EXPECT_EQ(termine(), QList<QDate>(zeilen, QDate()));
}

// Another address of the purchase order's supplier with a company name of its own asks about
// that name for the purchase order; Yes takes the name, No keeps the head's, the address comes
// either way.
TEST_F(EinkaufsFrame, AnotherAddressOfTheSupplierAsksAboutItsCompanyNameForThePurchaseOrder)
{
    // The two answers are tried on two different orders, so the second case starts from a head
    // that has not been changed by the first.
    const struct
    {
        const char *fall;
        ferolt::ui::DialogButton antwort;
        bool nameUebernommen;
        int bestellung;
    } faelle[] = {
        {"yes", ferolt::ui::ButtonYes, true, 1},
        {"no", ferolt::ui::ButtonNo, false, 2},
    };
    // Counted up after each case; it serves as the address's ID and as part of its street, so the
    // address picked in the window is unmistakable.
    int anschrift = 9411;
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.fall);
        auto *f = frame<TFR_BestellungNeuBearbeitenFrame01>(7, c.bestellung);
        ASSERT_TRUE(f);
        db::DataSet &k = *f->Modul().KopfDaten();
        const int lieferant = k.field(QStringLiteral("CONTACTID")).asInteger();
        ASSERT_GT(lieferant, 0);
        const QString name = k.field(QStringLiteral("NAME1")).asString();
        // If the head already had the branch's name, the comparison after No could not show
        // anything.
        ASSERT_NE(name, QStringLiteral("Filiale GmbH"));
        const QString strasse = QStringLiteral("Lagerweg %1").arg(anschrift);
        sql(QStringLiteral("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, STREET, ZIPCODE, CITY, COUNTRY, COMPANYNAME1) "
                           "values (%1, %2, 2, '%3', '20000', 'Hamburg', 'DE', 'Filiale GmbH')")
                .arg(anschrift)
                .arg(lieferant)
                .arg(strasse));
        ferolt::documenteditors::PartnerPanel &p = *f->Partner();
        ASSERT_NO_FATAL_FAILURE(aktionWaehlen(p, QStringLiteral("Adresse auswählen")));
        testsupport::ModalSteps schritte;
        weitereAnschriftWaehlen(schritte, strasse);
        firma.dialoge.clear();
        firma.dialoge.queue(c.antwort);
        // Stands by for a question other than the one about the company name.
        firma.dialoge.queue(ferolt::ui::ButtonNo);
        QTest::mouseClick(p.ButtonStammdatenAktionAusfuehren, Qt::LeftButton);
        QStringList fragen;
        for (const auto &r : firma.dialoge.requests())
            if (r.text.contains(QStringLiteral("Firmenname")))
                fragen << r.text;
        EXPECT_EQ(fragen, (QStringList{QStringLiteral("Bei der ausgewählten Adresse ist ein abweichender Firmenname bzw. Namenszusatz "
                                                      "hinterlegt. Wollen Sie diese für die Bestellung übernehmen?")}));
        // Holds for Yes and No alike: the answer decides about the name, while the address itself
        // has been chosen already.
        EXPECT_EQ(k.field(QStringLiteral("ADDRESSID")).asInteger(), anschrift);
        EXPECT_EQ(k.field(QStringLiteral("NAME1")).asString(), c.nameUebernommen ? QStringLiteral("Filiale GmbH") : name);
        EXPECT_EQ(p.cxDBTextEditStrasse->text(), strasse);
        ++anschrift;
    }
}

// The supplier's country chosen by keys in the price request's address decides the VAT rates its
// grid offers: Austria's 20 % in place of Germany's 19 %.
TEST_F(EinkaufsFrame, TheCountryChosenForThePriceRequestGivesItsGridThatCountrysVatRates)
{
    auto *f = frame<TFR_PreisanfrageNeuBearbeitenFrame01>(8, 2);
    ASSERT_TRUE(f);
    db::DataSet &k = *f->Modul().KopfDaten();
    ASSERT_EQ(k.field(QStringLiteral("COUNTRY")).asString(), QStringLiteral("DE"));
    auto *grid = f->findChild<ferolt::editors::PositionsGrid *>();
    ASSERT_TRUE(grid);
    // Joins the texts of the VAT column's choices into one string, which is built anew on each
    // call and therefore shows the grid's present offer.
    const auto saetze = [&] {
        QStringList s;
        for (const auto &e : grid->view()->columnByName(QStringLiteral("VATCODE"))->editor().imageItems)
            s << e.description;
        return s.join(QLatin1Char('|'));
    };
    ASSERT_TRUE(saetze().contains(QStringLiteral("19"))) << saetze().toStdString();
    // The address of a free supplier is typed and chosen in the frame.
    QTest::mouseClick(f->Partner()->cxRadioButtonFreierKunde, Qt::LeftButton);
    QComboBox *land = f->Partner()->cxDBImageComboBoxLand;
    // Confirms that the click on the free supplier has opened the address for input; otherwise the
    // choice of a country would have no effect.
    ASSERT_TRUE(land->isEnabled());
    host->show();
    const int zeile = land->findText(QStringLiteral("Österreich"));
    ASSERT_GE(zeile, 0);
    land->showPopup();
    QAbstractItemView *auswahl = land->view();
    // The list of countries may be longer than the popup. Scrolling first brings the row into
    // view, so that the click at its centre hits it.
    auswahl->scrollTo(auswahl->model()->index(zeile, 0));
    QTest::mouseClick(auswahl->viewport(), Qt::LeftButton, {}, auswahl->visualRect(auswahl->model()->index(zeile, 0)).center());
    ASSERT_EQ(land->currentText(), QStringLiteral("Österreich"));
    QCoreApplication::processEvents();
    EXPECT_EQ(k.field(QStringLiteral("COUNTRY")).asString(), QStringLiteral("AT"));
    EXPECT_TRUE(saetze().contains(QStringLiteral("20"))) << saetze().toStdString();
    // The German rate must be gone: the new country's rates replace the old ones and are not added
    // to them.
    EXPECT_FALSE(saetze().contains(QStringLiteral("19"))) << saetze().toStdString();
}

// A supplier with terms of his own: a new order takes his payment and delivery terms with their
// texts, his letter salutation and his language, as the default supplier and as one typed by number.
TEST_F(EinkaufsFrame, TheSuppliersOwnTermsSalutationAndLanguageReachTheNewOrderAsDefaultAndWhenTyped)
{
    ferolt::configuration::TStandardKontakte &sk = *Global()->glKonfiguration->StandardKontakte();
    const int vorher = sk.skBestellungen.ID;
    // Gives the conditions texts in two languages that differ, so the checks below can tell
    // whether the German and the English text each landed in its own column.
    sql("update SUP_PAYMENT_CONDITIONS set TEXT_PURCHASE_ORDERS_L01 = 'Zahlbar in 14 Tagen', TEXT_PURCHASE_ORDERS_L02 = 'Payable 14' where ID = 1");
    sql("update SUP_DELIVERY_CONDITIONS set TEXT_PURCHASE_ORDERS_L01 = 'Frei Haus', TEXT_PURCHASE_ORDERS_L02 = 'Free' where ID = 1");
    sql("update BAS_CONTACTS set DIFFERING_PAYMENT_CONDITIONS = -1, PAYMENT_CONDITIONID_PURCH_ORD = 1, DIFFERING_DELIVERY_CONDITIONS = -1, "
        "DELIVERY_CONDITIONID_PURCH_ORD = 1, TEMPLATE_LANGUAGE = 2, SALUTATORY_ADDRESS = 'Dear Mr Schmid' where ID = 6");
    // 6 makes the supplier the configured default, 0 leaves the order without one so that he is
    // typed by number. Both ways must end in the same head.
    for (const int lieferant : {6, 0}) {
        SCOPED_TRACE(lieferant);
        sk.skBestellungen.ID = lieferant;
        TFR_BestellungNeuBearbeitenFrame01 *f = neueBestellung();
        sk.skBestellungen.ID = vorher;
        ASSERT_TRUE(f);
        db::DataSet &k = *f->Modul().KopfDaten();
        if (!lieferant) {
            f->Partner()->cxRadioButtonStammdatenKunde->click();
            QLineEdit *e = f->Partner()->cxTextEditSucheKundennummer;
            e->setFocus();
            QTest::keyClicks(e, QStringLiteral("L-20001"));
            QTest::keyClick(e, Qt::Key_Return);
        }
        EXPECT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), 6);
        EXPECT_EQ(k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger(), 1);
        EXPECT_EQ(k.field(QStringLiteral("DELIVERY_CONDITIONID")).asInteger(), 1);
        EXPECT_DOUBLE_EQ(k.field(QStringLiteral("TRADE_DISCOUNT_PERCENTAGE")).asDouble(), 2.0);
        // The texts are held as formatted text in bytes. They are reduced to plain text and
        // trimmed, so the comparison does not depend on the formatting.
        EXPECT_EQ(ferolt::richtext::toPlainText(k.field(QStringLiteral("PAYMENT_CONDITION_TEXT_L01")).asBytes()).trimmed(), QStringLiteral("Zahlbar in 14 Tagen"));
        EXPECT_EQ(ferolt::richtext::toPlainText(k.field(QStringLiteral("DELIVERY_CONDITION_TEXT_L02")).asBytes()).trimmed(), QStringLiteral("Free"));
        EXPECT_EQ(k.field(QStringLiteral("SALUTATORY_ADDRESS")).asString(), QStringLiteral("Dear Mr Schmid"));
        EXPECT_EQ(int(f->Modul().ZuVerwendendeSprache), 2);
    }
}

// A category made from the order's list lives in the order's transaction: when the order is
// cancelled, the category is gone, and the next order's list no longer offers it.
TEST_F(EinkaufsFrame, ACategoryMadeInACancelledOrderIsNotOfferedToTheNextOrder)
{
    ferolt::purchaseorders::registerPurchaseOrderParts();
    const auto rechte = gridAktionsDienste().rechtErteilt;
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    // A guard for the end of the test: the pointer is null, but its deleter still runs when the
    // object is destroyed and puts the old right check back, also after a failed ASSERT.
    const std::shared_ptr<void> zurueck(nullptr, [rechte](void *) { gridAktionsDienste().rechtErteilt = rechte; });
    // Opens the list and clicks the entry in it, because selecting by index in code would not
    // count as a choice made by the user. A missing entry is reported by its text.
    const auto klicken = [](QComboBox *liste, const QString &text) {
        const int i = liste->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        liste->showPopup();
        QAbstractItemView *v = liste->view();
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(i, 0)).center());
    };
    TFR_BestellungNeuBearbeitenFrame01 *f = neueBestellung();
    ASSERT_TRUE(f);
    QComboBox *liste = f->Kopffelder()->cxDBImageComboBoxKategorie;
    testsupport::ModalSteps schritte;
    // Queued before the click, since choosing the entry for a new category opens a modal window.
    // The name goes to whichever field has the focus there.
    schritte.add([](QDialog *d) {
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Werkzeuge"));
        QTest::keyClick(d, Qt::Key_F10);
    });
    klicken(liste, QStringLiteral("<neue Kategorie anlegen...>"));
    EXPECT_EQ(schritte.pending(), 0);
    EXPECT_EQ(liste->currentText(), QStringLiteral("Werkzeuge"));

    // The person cancels the order: the window's transaction goes back with the category.
    for (auto &r : registries)
        r->AlleDatenModuleFreigeben();
    // Takes the category back together with the order. The transaction is started again at once
    // because the query and the next order need it.
    trans->rollback();
    trans->start();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SUP_PURCHASE_ORDER_CATEGORIES where LABEL_L01 = 'Werkzeuge'")).toInt(), 0);
    TFR_BestellungNeuBearbeitenFrame01 *g = neueBestellung();
    ASSERT_TRUE(g);
    // findText returns -1 for an entry that is not in the list. The query above proved the table
    // clean; this shows that the next order's list was read anew.
    EXPECT_LT(g->Kopffelder()->cxDBImageComboBoxKategorie->findText(QStringLiteral("Werkzeuge")), 0);
}

// The demo's purchase orders carry what typing them gives: each row typed with its product and
// amount into a new order for its supplier takes the price, discount and total the demo row
// holds, and the stored head the totals that order works out.
TEST_F(EinkaufsFrame, TheDemosPurchaseOrdersCarryTheSuppliersPricesAsTypingTheirRowsTakesThem)
{
    for (const char *nummer : {"BE-50001", "BE-50002", "BE-50003"}) {
        SCOPED_TRACE(nummer);
        const int demo = wert(QStringLiteral("select ID from MOV_PURCHASE_ORDERS where PURCHASE_ORDERNO = '%1'").arg(QLatin1String(nummer))).toInt();
        ASSERT_GT(demo, 0);
        // The supplier is taken from the demo order, so the new order is typed for the same one
        // and gets his prices and discounts.
        const QString lieferant =
            wert(QStringLiteral("select C.CONTACTNO from MOV_PURCHASE_ORDERS H join BAS_CONTACTS C on C.ID = H.CONTACTID where H.ID = %1").arg(demo))
                .toString();
        TFR_BestellungNeuBearbeitenFrame01 *f = neueBestellung();
        ASSERT_TRUE(f);
        QLineEdit *e = f->Partner()->cxTextEditSucheKundennummer;
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, lieferant);
        QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::processEvents();
        db::DataSet &k = *f->Modul().KopfDaten();
        ferolt::editors::PositionsGrid *g = f->findChild<ferolt::editors::PositionsGrid *>();
        ASSERT_TRUE(g);
        db::FbQuery q(&firma.dm->IB_ConnectionMain, trans.get());
        // Sorted by POSID so that the row counter also gives the grid row to type into: the first
        // position goes into row 0, and each filled row makes room for the next.
        q.sql() << QStringLiteral("select PRODUCTNO, AMOUNT, coalesce(DISCOUNT_PERCENTAGE, 0), PRICENET_LC, PRICENET_REDUCED_LC, TOTALNET_REDUCED_LC "
                                  "from MOV_PURCHASE_ORDERS_POSITIONS where PURCHASE_ORDERID = %1 order by POSID")
                       .arg(demo);
        q.open();
        int zeile = 0;
        for (; !q.eof(); q.next(), ++zeile) {
            const QString produkt = q.fieldByIndex(0).asString();
            SCOPED_TRACE(produkt.toStdString());
            tippen(*g, zeile, "PRODUCTID", produkt);
            // Typed the German way, with a decimal comma: an amount of 2.5 is entered as 2,5.
            tippen(*g, zeile, "AMOUNT", QLocale(QLocale::German).toString(q.fieldByIndex(1).asDouble()));
            // Reads the typed row from the table although the order has not been saved explicitly,
            // so the grid must have written it within trans. It is found by product number, which
            // assumes that a demo order has a product in one row only.
            const auto neu = [&](const char *spalte) {
                return wert(QStringLiteral("select %1 from MOV_PURCHASE_ORDERS_POSITIONS where PURCHASE_ORDERID = %2 and PRODUCTNO = '%3'")
                                .arg(QLatin1String(spalte))
                                .arg(k.field(QStringLiteral("ID")).asInteger())
                                .arg(produkt))
                    .toDouble();
            };
            EXPECT_DOUBLE_EQ(neu("coalesce(DISCOUNT_PERCENTAGE, 0)"), q.fieldByIndex(2).asDouble());
            EXPECT_DOUBLE_EQ(neu("PRICENET_LC"), q.fieldByIndex(3).asDouble());
            EXPECT_DOUBLE_EQ(neu("PRICENET_REDUCED_LC"), q.fieldByIndex(4).asDouble());
            EXPECT_DOUBLE_EQ(neu("TOTALNET_REDUCED_LC"), q.fieldByIndex(5).asDouble());
        }
        q.close();
        // Makes sure that rows were compared at all; an order without positions would pass the
        // loop unnoticed.
        ASSERT_GT(zeile, 0);
        // The demo head's stored totals are compared with the totals in the new order's open head,
        // which come from the rows just typed.
        for (const char *spalte : {"TOTALNET_LC", "VAT1_AMOUNT_NET_LC", "VAT1_AMOUNT_GROSS_LC", "TOTALGROSS_LC", "TOTALGROSS_REDUCED_LC",
                                   "TOTALGROSS_REDUCED_FC"})
            EXPECT_DOUBLE_EQ(wert(QStringLiteral("select %1 from MOV_PURCHASE_ORDERS where ID = %2").arg(QLatin1String(spalte)).arg(demo)).toDouble(),
                             k.field(QLatin1String(spalte)).asDouble())
                << spalte;
    }
}
