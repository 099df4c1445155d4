// The invoice and delivery-note windows on the demo company: copies, save messages, the stock of
// delivery notes before the preview and the output lock.

#include "RechnungsFixture.h"

#include "02_Bewegungsdaten/03_Lieferscheine/uFO_LieferscheinNeuBearbeiten01.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFO_RechnungNeuBearbeiten01.h"
#include "02_Bewegungsdaten/10_Zahlungen/ZahlungsDienste.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungenBuchen.h"
#include "documents/editors/DocumentEditingFrameBase.h"
#include "documents/editors/DocumentEditorPages.h"
#include "documents/editors/FrameParts.h"
#include "documents/editors/HeadPanels.h"
#include "platform/ui/BalloonHint.h"
#include "reporting/documents/uFR_VorgangsVorschauAnzeigen01.h"
#include "reporting/uFO_ReportingDM.h"
#include "reporting/documents/uFR_VorgangsVorschauAnzeigenDM.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DialogSeam.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "ui/grids/uUN_Tabellenfilter.h"
#include "02_Bewegungsdaten/03_Lieferscheine/uFR_Lieferscheine01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"
#include "documents/processing/ConversionOptionsEntry.h"
#include "documents/processing/uFO_TeilSammelVorgangOptionen01.h"
#include "documents/processing/uFO_TeilSammelVorgangOptionenDM.h"
#include "ui/grids/GridColumnSetup.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "documents/editors/PositionsGrid.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridWidgets.h"
#include "ModalSteps.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <QAction>
#include <QDate>
#include <QDialog>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

using ferolt::invoices::TFO_RechnungNeuBearbeiten01;

namespace {

// Fixture for the window tests. It answers every grid right question with yes, so a disabled
// button or action comes from the state of the document and not from a missing right. The previous
// answer is kept and put back, because the services object outlives the single test.
class Rechnungsfenster : public RechnungsTest
{
protected:
    void SetUp() override
    {
        RechnungsTest::SetUp();
        // Saved before the override below. Taken afterwards, TearDown would restore the
        // yes-to-everything function and leak it into later tests.
        rechte = gridAktionsDienste().rechtErteilt;
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
        ferolt::invoices::RechnungEintraegeInstallieren();
    }
    void TearDown() override
    {
        gridAktionsDienste().rechtErteilt = rechte;
        RechnungsTest::TearDown();
    }
    // Reads one header field of an open document. Without a module or header data the result is an
    // invalid QVariant, which converts to 0 and to an empty string. A comparison with 0 therefore
    // proves something only once the module is known to exist.
    QVariant kopf(ferolt::processing::DocumentEditingModule *m, const char *feld)
    {
        return m && m->KopfDaten() ? m->KopfDaten()->field(QLatin1String(feld)).value() : QVariant();
    }
    std::function<bool(const QString &)> rechte;
};

// Opens a stored invoice, copies it inside the same window and compares the copy's header with
// what a fresh document must have. The copy is looked at in its tab and is not saved here.
TEST_F(Rechnungsfenster, ACopiedInvoiceIsNewUnlockedUncancelledAndNotesItsSource)
{
    const int quelle = rechnungsID(QStringLiteral("RE-40003"));
    ASSERT_GT(quelle, 0);
    TFO_RechnungNeuBearbeiten01 w(trans.get());
    // The 3 is the document type that goes with invoice IDs throughout these tests; delivery notes
    // use 2.
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, quelle));
    QStringList liste;
    for (QAction *a : w.KopierListeFuellen()->actions())
        liste << a->text();
    EXPECT_EQ(liste, QStringList{QStringLiteral("RE RE-40003: Müller Haustechnik GmbH")});
    // Emptied right before the copy, so the search further down sees no entry that opening the
    // source wrote.
    eintraege.clear();
    // Index 0 picks the single entry the copy list was just shown to have. The result is a tab
    // index, negative if no copy was made.
    const int tab = w.VorhandenenVorgangKopieren(0);
    ASSERT_GE(tab, 0);
    ferolt::processing::DocumentEditingModule *kopie = w.modulVonTab(tab);
    ASSERT_NE(kopie, nullptr);
    EXPECT_NE(kopf(kopie, "INVOICENO").toString(), QStringLiteral("RE-40003"));
    EXPECT_EQ(kopf(kopie, "INVOICE_DATE").toDate(), QDate::currentDate());
    // toInt() turns a null field into 0 as well, so these fields may be either cleared or set to 0
    // in the copy.
    for (const char *feld : {"LOCKED", "CANCELLED", "IGNORE_INVOICE_LIMIT", "INVOICE_STATE", "LASTPRINTTEMPLATEID", "LASTPRINTLAYOUTID"})
        EXPECT_EQ(kopf(kopie, feld).toInt(), 0) << feld;
    EXPECT_TRUE(kopf(kopie, "CANCELLATION_CAUSE").isNull());
    EXPECT_TRUE(kopie->NeuAnlage);
    EXPECT_EQ(kopie->VorgangsStatus, ferolt::documents::vsNormal);
    bool kopieVon = false;
    // The entry has to carry the ID of the copy, not of the source, while its reason names the
    // source's number. If several copy entries were written, the last one decides.
    for (const auto &e : eintraege)
        if (e.EintragsTyp == etvhKopieVon)
            kopieVon = e.VorgangsID == kopie->KopfDaten()->field(QStringLiteral("ID")).asInteger() &&
                       e.EintragsGrund == QStringLiteral("Rechnung Nr. RE-40003");
    EXPECT_TRUE(kopieVon);
    w.AlleAbbrechen();
}

// Two documents are open, a stored invoice and a new empty one. Saving all must fail at the empty
// one, bring its tab to the front and explain why.
TEST_F(Rechnungsfenster, SpeichernShowsTheTabAndTheMessageOfTheInvoicesCode)
{
    TFO_RechnungNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, rechnungsID(QStringLiteral("RE-40004"))));
    ASSERT_TRUE(w.VorgangNeuOeffnen());
    // The good invoice is put in front on purpose: opening the new one may already have selected
    // its tab, and then the switch checked below would prove nothing. dokumentTab turns the
    // position of a document into its tab index.
    w.tabs()->setCurrentIndex(w.dokumentTab(0));
    dialoge->clear();
    EXPECT_FALSE(w.AlleSpeichern());
    EXPECT_EQ(w.tabs()->currentIndex(), w.dokumentTab(1)) << "the new, empty invoice";
    // Must stop the test when nothing was asked, because last() may not be called on an empty
    // list.
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_EQ(dialoge->requests().last().text,
              QStringLiteral("Diese Rechnung enthält nur leere Positionen. Damit eine Rechnung abgespeichert werden kann, muss mindestens "
                             "eine Position gefüllt sein."));
    w.AlleAbbrechen();
}

// The missing field lies on another page than the one in front, so the failed save has to change
// the page as well as show the hint.
TEST_F(Rechnungsfenster, ASaveWithoutPaymentConditionShowsTheFieldAndSaysWhy)
{
    const int id = rechnungsID(QStringLiteral("RE-40004"));
    // Written before the window opens, so the window reads the row without a condition. LOCKED = 0
    // makes it an invoice that can still be edited and saved.
    sql(QStringLiteral("update MOV_INVOICES set PAYMENT_CONDITIONID = 0, LOCKED = 0 where ID = %1").arg(id));
    TFO_RechnungNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, id));
    w.show();
    auto *f = w.findChild<ferolt::documenteditors::DocumentEditingFrameBase *>();
    ASSERT_NE(f, nullptr);
    // Moves away from the page with the payment condition. Otherwise the page check at the end
    // would hold without any jump.
    f->AdvOfficePager1()->setCurrentWidget(f->Partner());
    dialoge->clear();
    EXPECT_FALSE(w.AlleSpeichern());
    // The hint is looked up by its object name below the frame, so renaming the object or giving
    // it another parent breaks this lookup.
    auto *hinweis = f->findChild<ferolt::ui::BalloonHint *>(QStringLiteral("JvBalloonHintInfo"));
    ASSERT_NE(hinweis, nullptr);
    EXPECT_TRUE(hinweis->isShowing());
    EXPECT_EQ(hinweis->control(), f->Kopffelder()->cxDBImageComboBoxStdZahlungskondition);
    EXPECT_EQ(hinweis->text(), QStringLiteral("Bitte wählen Sie eine Zahlungskondition aus."));
    EXPECT_EQ(f->AdvOfficePager1()->currentWidget(), f->Kopffelder()) << "the field's page in front";
    w.AlleAbbrechen();
}

// Entering the preview is refused for the same reason as a save. The test runs twice with the same
// invoice, once with conditions to choose from and once with an emptied list, where the hint must
// also say where conditions are created.
TEST_F(Rechnungsfenster, APreviewWithoutPaymentConditionGoesBackToTheFieldAndSaysWhy)
{
    const int id = rechnungsID(QStringLiteral("RE-40004"));
    sql(QStringLiteral("update MOV_INVOICES set PAYMENT_CONDITIONID = 0, LOCKED = 0 where ID = %1").arg(id));
    // Fills the shared page hooks, which is what gives the window its preview page. They stay
    // filled beyond the window, so the end of the test sets them back to empty ones.
    ferolt::documenteditors::VorschauSeiteInstallieren();
    struct Fall
    {
        const char *was;
        bool leereListe;
        QString text;
    };
    const QString waehlen = QStringLiteral("Bitte wählen Sie eine Zahlungskondition aus.");
    for (const Fall &c : {Fall{"conditions to choose from", false, waehlen},
                          Fall{"none made yet", true,
                               waehlen + QStringLiteral(" Es ist noch keine angelegt: Sie legen sie unter \"Kleinstammdaten\" → "
                                                        "\"Zahlungsbedingungen\" an.")}}) {
        // Names the case in failure messages, since both cases run through the same lines.
        SCOPED_TRACE(c.was);
        // A new window for each case: the entries removed from the list in the second case belong
        // to that window's combo box.
        TFO_RechnungNeuBearbeiten01 w(trans.get());
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, id));
        w.show();
        auto *f = w.findChild<ferolt::documenteditors::DocumentEditingFrameBase *>();
        ASSERT_NE(f, nullptr);
        // A company without conditions, as a new one was: the list holds only its choice prompt.
        if (c.leereListe) {
            auto *liste = f->Kopffelder()->cxDBImageComboBoxStdZahlungskondition;
            // Runs backwards because removeItem moves the later entries up. Going forwards,
            // removing entry 1 would put entry 2 in its place and the loop would skip it. Entries
            // with data 0 or less, such as the prompt, stay.
            for (int i = liste->count() - 1; i >= 0; --i)
                if (liste->itemData(i).toInt() > 0)
                    liste->removeItem(i);
        }
        f->AdvOfficePager1()->setCurrentWidget(f->Partner());
        w.tabs()->setCurrentWidget(w.vorschauSeite());
        // Runs the event loop for 50 ms, so that whatever the tab change has queued is carried out
        // before the tab and the hint are checked.
        QTest::qWait(50);
        EXPECT_EQ(w.tabs()->currentIndex(), w.dokumentTab(0)) << "back on the invoice";
        auto *hinweis = f->findChild<ferolt::ui::BalloonHint *>(QStringLiteral("JvBalloonHintInfo"));
        ASSERT_NE(hinweis, nullptr);
        EXPECT_TRUE(hinweis->isShowing());
        EXPECT_EQ(hinweis->control(), f->Kopffelder()->cxDBImageComboBoxStdZahlungskondition);
        EXPECT_EQ(hinweis->text(), c.text);
        EXPECT_EQ(f->AdvOfficePager1()->currentWidget(), f->Kopffelder());
        w.AlleAbbrechen();
    }
    // Default hooks again, so that windows of later tests do not get the preview page from here.
    ferolt::documenteditors::documentEditorPageHooks() = ferolt::documenteditors::DocumentEditorPageHooks();
}

// A delivery note whose stock booking is missing is opened as a linked document beside an invoice.
// Once the preview has been entered, the booking must exist exactly once.
TEST_F(Rechnungsfenster, AnOpenDeliveryNoteBooksItsStockBeforeThePreview)
{
    const int ls = lieferscheinID(QStringLiteral("LS-20002"));
    ASSERT_GT(ls, 0);
    // The demo's delivery note has booked its stock: taken back, it is one whose booking is due.
    const QString gebucht = QStringLiteral("INSTANCE_TYPE = 2 and INSTANCE_ID = %1").arg(ls);
    sql(QStringLiteral("delete from MOV_STOCK_RECORDS where ") + gebucht);
    ASSERT_EQ(anzahl(QStringLiteral("MOV_STOCK_RECORDS"), gebucht), 0);
    // Counts the whole table, after the delete. If the note had one record among ten, this is 9,
    // and the check after the preview needs more than 9.
    const int vorher = anzahl(QStringLiteral("MOV_STOCK_RECORDS"), QStringLiteral("1 = 1"));
    TFO_RechnungNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, rechnungsID(QStringLiteral("RE-40004"))));
    ferolt::documents::TErstellterVorgang v;
    // The linked document is named by type and ID: 2 for a delivery note, together with the ID
    // looked up above.
    v.VorgangsArt = 2;
    v.VorgangsID = ls;
    ASSERT_EQ(w.VerknuepftenVorgangOeffnen({v}), 1);
    w.tabs()->setCurrentWidget(w.vorschauSeite());
    EXPECT_GT(anzahl(QStringLiteral("MOV_STOCK_RECORDS"), QStringLiteral("1 = 1")), vorher);
    // One record and not merely some: a booking made twice, for example on opening and again for
    // the preview, would show here.
    EXPECT_EQ(anzahl(QStringLiteral("MOV_STOCK_RECORDS"), gebucht), 1);
    w.AlleAbbrechen();
}

// Takes one window through three outputs: a complete invoice, which gets locked and saved; one
// without a name; and one with a name but empty positions. The last two note the print template
// and stay unlocked.
TEST_F(Rechnungsfenster, AnOutputLocksTheInvoiceTakesItsEditingAndActionsAndANamelessOneStaysFree)
{
    const int id = rechnungsID(QStringLiteral("RE-40004"));
    // Not output yet.
    sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0, IGNORE_INVOICE_LIMIT = -1 where ID = %1").arg(id));
    TFO_RechnungNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, id));
    ferolt::processing::DocumentEditingModule *m = w.modulVonTab(w.dokumentTab(0));
    ASSERT_NE(m, nullptr);
    // The starting point has to be unlocked, or the check for -1 after the output would hold
    // without the call doing anything.
    ASSERT_EQ(kopf(m, "LOCKED").toInt(), 0);
    // The 4 arrives in LASTPRINTLAYOUTID and the 5 in LASTPRINTTEMPLATEID. Two different values
    // are used so that swapped arguments would be noticed.
    w.VorgangNachAusgabeSperren(3, id, 4, 5, true, false);
    EXPECT_EQ(kopf(m, "LOCKED").toInt(), -1);
    EXPECT_EQ(kopf(m, "LASTPRINTTEMPLATEID").toInt(), 5);
    EXPECT_EQ(kopf(m, "LASTPRINTLAYOUTID").toInt(), 4);
    // The update at the start stored -1 here. As the customer's limit is not exceeded, the
    // expected value is 0, so the output must really have rewritten the field and not left it
    // alone.
    EXPECT_EQ(kopf(m, "IGNORE_INVOICE_LIMIT").toInt(), m->IstRechnungsLimitUeberschritten() ? -1 : 0);
    EXPECT_FALSE(m->IstRechnungsLimitUeberschritten()) << "the customer's limit is not reached";
    EXPECT_EQ(m->VorgangsStatus, ferolt::documents::vsGesperrt);
    // The checks above read the window's data set; this one asks the database, so the lock must
    // have been written and not just set in memory.
    EXPECT_EQ(wert(QStringLiteral("select LOCKED from MOV_INVOICES where ID = %1").arg(id)).toInt(), -1) << "saved";
    // The lock takes away the collective invoice, which would add positions, but not the
    // conversion button checked next.
    EXPECT_FALSE(w.ButtonSammelvorgang->isEnabled());
    EXPECT_TRUE(w.ButtonUmwandeln->isEnabled()) << "a locked invoice is still credited";

    ASSERT_TRUE(w.VorgangNeuOeffnen());
    ferolt::processing::DocumentEditingModule *neu = w.modulVonTab(w.dokumentTab(1));
    // The header has to be in edit mode before the name can be set. The name is then emptied, so
    // the invoice counts as nameless whatever a new document is filled with.
    neu->KopfDaten()->edit();
    neu->KopfDaten()->field(QStringLiteral("NAME1")).setValue(QString());
    const int neuID = kopf(neu, "ID").toInt();
    // For the nameless invoice the output still stores template 5 although it leaves LOCKED at 0:
    // noting the template does not depend on the lock.
    w.VorgangNachAusgabeSperren(3, neuID, 4, 5, true, false);
    EXPECT_EQ(kopf(neu, "LOCKED").toInt(), 0);
    EXPECT_EQ(kopf(neu, "LASTPRINTTEMPLATEID").toInt(), 5);
    // A name but only empty positions: not locked either.
    neu->KopfDaten()->field(QStringLiteral("NAME1")).setValue(QStringLiteral("Kunde"));
    // Template 6 instead of 5 this time. With 5 again, the value left by the call before would
    // pass as the result of this one.
    w.VorgangNachAusgabeSperren(3, neuID, 4, 6, true, false);
    EXPECT_EQ(kopf(neu, "LOCKED").toInt(), 0);
    EXPECT_EQ(kopf(neu, "LASTPRINTTEMPLATEID").toInt(), 6);
    w.AlleAbbrechen();
}

// Reports an output through the data module of the preview instead of calling the window, and
// follows the lock through three places: the window's header, the stored row, and the stored row
// after the window has given up its documents.
TEST_F(Rechnungsfenster, AnOutputFromThePreviewTabLocksThroughTheWindowThatHoldsTheInvoice)
{
    // The preview wrote the lock itself: refused while the window held the row, and the window's
    // next save wrote LOCKED 0 back.
    const int id = rechnungsID(QStringLiteral("RE-40004"));
    sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0 where ID = %1").arg(id));
    ferolt::documenteditors::VorschauSeiteInstallieren();
    TFO_RechnungNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, id));
    w.tabs()->setCurrentWidget(w.vorschauSeite());
    // Fetched after the preview tab has been entered and checked before use, as the lookup can
    // return null.
    ferolt::reporting::TFR_VorgangsVorschauAnzeigenDM *dm = ferolt::reporting::VorgangsVorschauDatenmodul();
    ASSERT_NE(dm, nullptr);
    // The window is handed over as the first argument, so the lock can go through the document it
    // has open. A separate write would compete with the row the window holds.
    dm->VorgangAusgegeben(&w, 3, id, 4, 5, true, false);
    ferolt::processing::DocumentEditingModule *m = w.modulVonTab(w.dokumentTab(0));
    EXPECT_EQ(kopf(m, "LOCKED").toInt(), -1);
    EXPECT_EQ(wert(QStringLiteral("select LOCKED from MOV_INVOICES where ID = %1").arg(id)).toInt(), -1) << "saved by the window";
    w.AlleAbbrechen();
    // The decisive check: abandoning the documents must neither undo the stored lock nor write the
    // older 0 back over it.
    EXPECT_EQ(wert(QStringLiteral("select LOCKED from MOV_INVOICES where ID = %1").arg(id)).toInt(), -1) << "and kept after the window";
    ferolt::documenteditors::documentEditorPageHooks() = ferolt::documenteditors::DocumentEditorPageHooks();
}

} // namespace

namespace {

// Adds two editable invoices, RE-40003 as erste and RE-40004 as zweite, for tests about closing,
// discarding and failing saves with several tabs open.
class RechnungsfensterVerwerfen : public Rechnungsfenster
{
protected:
    // Two invoices the window may edit, as a user has them open side by side.
    void SetUp() override
    {
        Rechnungsfenster::SetUp();
        erste = rechnungsID(QStringLiteral("RE-40003"));
        zweite = rechnungsID(QStringLiteral("RE-40004"));
        // Runs after the base SetUp, which the ID lookups need, and before a window opens.
        // RE-40003 is stored as locked in the demo data, so without this update it could not be
        // edited.
        sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0 where ID in (%1, %2)").arg(erste).arg(zweite));
    }
    // Reads the amount from the database, not from the window's data set, so it shows what a
    // discarded change has left behind.
    QVariant menge(int posId) { return wert(QStringLiteral("select AMOUNT from MOV_INVOICES_POSITIONS where ID = %1").arg(posId)); }
    int erste = 0, zweite = 0;
};

} // namespace

// All tabs of a window share one transaction. A changed position is already in it when its tab is
// closed with No, so saving another tab would store the change too unless the close takes it back.
TEST_F(RechnungsfensterVerwerfen, ATabClosedWithNeinKeepsItsStoredVersionWhenAnotherTabIsSaved)
{
    TFO_RechnungNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, erste));
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, zweite));
    ferolt::processing::DocumentEditingModule *m = w.modulVonTab(w.dokumentTab(0));
    ASSERT_NE(m, nullptr);
    db::DataSet *p = m->PositionsDaten();
    ASSERT_TRUE(p && p->isOpen() && !p->isEmpty());
    p->first();
    const int pos = p->field(QStringLiteral("ID")).asInteger();
    // The stored amount, kept for the comparison at the end. It must differ from 43, or the change
    // made below could not be told from the original value.
    const QVariant vorher = menge(pos);
    ASSERT_NE(vorher.toDouble(), 43.0);
    p->edit();
    p->field(QStringLiteral("INPUTAMOUNT")).setDouble(43);
    p->field(QStringLiteral("AMOUNT")).setDouble(43);
    p->post();
    // The edit goes straight to the data set, past the controls, so the document is marked as
    // changed by hand.
    m->DatenWurdenGeaendert = true;
    // Proves that the new amount is already visible in the database before the tab closes. Without
    // this the final comparison could pass because nothing was ever written.
    ASSERT_EQ(menge(pos).toDouble(), 43.0) << "posted in the window's transaction";
    dialoge->clear();
    // The No has to be queued before the tab is closed, as the question is asked and answered
    // within that call.
    dialoge->queue(ferolt::ui::ButtonNo);
    ASSERT_TRUE(w.TabSchliessen(w.dokumentTab(0)));
    // Saves the remaining tab, RE-40004. This is the moment at which a leftover 43 of the closed
    // invoice would be stored along with it.
    EXPECT_TRUE(w.AlleSpeichern());
    EXPECT_EQ(menge(pos), vorher);
    // RE-40004 came after it: the close notes the possible gap too.
    EXPECT_TRUE(historie(3, erste).contains(etvhTabSchliessung));
    EXPECT_TRUE(historie(3, erste).contains(etvhWarnungNummernkreisLuecken));
    w.AlleAbbrechen();
}

// Three windows, each in its own block so that it is gone before the next opens. Discarding the
// latest invoices gives no warning, discarding two that a later one follows gives one, and leaving
// a stored invoice gives none.
TEST_F(RechnungsfensterVerwerfen, DiscardedNewInvoicesWarnOnceOfGapsWhenLaterInvoicesExist)
{
    const QString warnung = QStringLiteral("Achtung: dadurch, dass nach den ausgewählten Rechnungen weitere Rechnungen erstellt wurden, "
                                           "kann es durch diese Aktion zu Lücken in den Rechnungsnummern kommen.");
    // Counts the recorded dialogs with exactly this text; each match adds 1. Other questions asked
    // on the way do not disturb the count.
    const auto gewarnt = [&] {
        int n = 0;
        for (const auto &r : dialoge->requests())
            n += r.text == warnung;
        return n;
    };
    // Two new invoices and nothing after them: the later one is one of the discarded.
    QList<int> neue;
    {
        TFO_RechnungNeuBearbeiten01 w(trans.get());
        ASSERT_TRUE(w.VorgangNeuOeffnen());
        ASSERT_TRUE(w.VorgangNeuOeffnen());
        dialoge->clear();
        w.ButtonAbbrechen->click();
        EXPECT_EQ(gewarnt(), 0);
    }
    // An invoice made after them elsewhere: one warning, a history entry for each.
    {
        TFO_RechnungNeuBearbeiten01 w(trans.get());
        ASSERT_TRUE(w.VorgangNeuOeffnen());
        ASSERT_TRUE(w.VorgangNeuOeffnen());
        // The IDs are noted while the documents are open, because the history is looked up by them
        // after the window has discarded the invoices.
        for (int i : {0, 1})
            neue << kopf(w.modulVonTab(w.dokumentTab(i)), "ID").toInt();
        // A third, locked by its output, stays stored: it leaves no gap.
        ASSERT_TRUE(w.VorgangNeuOeffnen());
        // The lock is set in the header directly, standing for an output. The data set may already
        // be in edit mode, so edit() is called only when it is not.
        db::DataSet *gesperrt = w.modulVonTab(w.dokumentTab(2))->KopfDaten();
        if (!gesperrt->isEditing())
            gesperrt->edit();
        gesperrt->field(QStringLiteral("LOCKED")).setInteger(-1);
        const int gesperrtID = kopf(w.modulVonTab(w.dokumentTab(2)), "ID").toInt();
        // Stands for an invoice made elsewhere. Its ID is one above that of the locked third
        // invoice: if that one were 102, this row gets 103 and so comes after it and also after
        // the two to be discarded.
        sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, CONTACTID, NAME1) "
                           "values (%1, 'RE-49999', current_date, 2, 'Später')").arg(gesperrtID + 1));
        dialoge->clear();
        // Emptied so that the entries examined below are those written by this click.
        eintraege.clear();
        w.ButtonAbbrechen->click();
        // One warning in all, although two invoices are discarded. The history is different: there
        // each of the two gets its own entry, and the locked one gets none.
        EXPECT_EQ(gewarnt(), 1);
        for (int id : neue)
            EXPECT_TRUE(historie(3, id).contains(etvhWarnungNummernkreisLuecken)) << id;
        EXPECT_FALSE(historie(3, gesperrtID).contains(etvhWarnungNummernkreisLuecken));
        for (const auto &e : eintraege)
            if (e.EintragsTyp == etvhWarnungNummernkreisLuecken)
                EXPECT_EQ(e.EintragsGrund, QStringLiteral("Mögliche Lücken im Nummernkreis"));
    }
    // An invoice opened for editing is no new one: no warning.
    {
        TFO_RechnungNeuBearbeiten01 w(trans.get());
        // RE-40003 does have later invoices, among them RE-40004 and the one inserted above. The
        // warning still must not come, because leaving a stored invoice gives no number free.
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, erste));
        dialoge->clear();
        w.ButtonAbbrechen->click();
        EXPECT_EQ(gewarnt(), 0);
    }
}

// The output invoice itself is fine, but its lock is saved together with the other open documents.
// A new empty invoice in the second tab makes that save fail, and the user has to see which tab is
// to blame.
TEST_F(RechnungsfensterVerwerfen, AnOutputWhoseSaveFailsShowsTheTabAndTheMessage)
{
    TFO_RechnungNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, zweite));
    ASSERT_TRUE(w.VorgangNeuOeffnen());
    // Puts the output invoice in front, so that the switch to the empty one can only come from the
    // failed save.
    w.tabs()->setCurrentIndex(w.dokumentTab(0));
    dialoge->clear();
    w.VorgangNachAusgabeSperren(3, zweite, 4, 5, true, false);
    EXPECT_EQ(w.tabs()->currentIndex(), w.dokumentTab(1)) << "the new, empty invoice that could not be saved";
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_EQ(dialoge->requests().last().text,
              QStringLiteral("Diese Rechnung enthält nur leere Positionen. Damit eine Rechnung abgespeichert werden kann, muss mindestens "
                             "eine Position gefüllt sein."));
    // "Speichern" with that invoice still unsaved keeps the window.
    dialoge->clear();
    w.ButtonSpeichern->click();
    // The dialog must not end as accepted, since the empty invoice still cannot be saved.
    EXPECT_NE(w.result(), int(QDialog::Accepted));
    w.AlleAbbrechen();
}

namespace {

// The delivery notes the collective-invoice dialog offers, opened by the invoice window's button
// with the contact and date filters clicked off as a person widens the choice.
QStringList angeboteneLieferscheine(TFO_RechnungNeuBearbeiten01 &w)
{
    // A set, because several positions of one delivery note each carry its number and it should
    // count once.
    QSet<QString> angeboten;
    // Set when the step has run. Without it, a dialog that did not open would look the same as one
    // that offers nothing.
    bool gezeigt = false;
    // The step is prepared before the button is clicked: the dialog is modal, so the click does
    // not return until the dialog has been closed, and the reading has to happen inside it.
    testsupport::ModalSteps steps;
    steps.add([&](QDialog *d) {
        auto *f = qobject_cast<ferolt::processing::TFO_TeilSammelVorgangOptionen01 *>(d);
        ASSERT_NE(f, nullptr);
        gezeigt = true;
        // A click toggles, so a box that is already off is left alone. The click goes 8 pixels
        // from the left edge at half height, onto the box itself and not the middle of the widget.
        for (QCheckBox *c : {f->cxCheckBoxKontakt, f->cxCheckBoxDatum})
            if (c->isChecked())
                QTest::mouseClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(8, c->height() / 2));
        EXPECT_FALSE(f->cxCheckBoxKontakt->isChecked());
        EXPECT_FALSE(f->cxCheckBoxDatum->isChecked());
        grid::GridView *v = f->cxGridPositionenDBTableView;
        grid::GridColumn *label = v->columnByFieldName(QStringLiteral("SOURCE_INSTANCE_LABEL"));
        // Takes the number out of the label, whatever stands around it: a text containing
        // "LS-20002" gives "LS-20002". Rows without such a number are skipped.
        const QRegularExpression nr(QStringLiteral("LS-\\d+"));
        for (int r = 0; r < v->recordCount(); ++r)
            if (const QRegularExpressionMatch m = nr.match(v->recordValue(r, label).toString()); m.hasMatch())
                angeboten << m.captured();
        // Closes the dialog without accepting, so nothing is taken over into the invoice and the
        // waiting click can return.
        f->done(QDialog::Rejected);
    });
    QTest::mouseClick(w.ButtonSammelvorgang, Qt::LeftButton);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns a
    // list.
    EXPECT_TRUE(gezeigt);
    QStringList l(angeboten.cbegin(), angeboten.cend());
    // The set has no fixed order; sorted, the result can be compared directly with a list.
    l.sort();
    return l;
}

} // namespace

// The collective invoice offers exactly the delivery notes the list shows as not fully invoiced:
// not LS-20001, which RE-40003 invoices, but LS-20002; once RE-40003 is cancelled, LS-20001 again.
TEST_F(Rechnungsfenster, TheCollectiveInvoiceOffersTheDeliveryNotesTheListShowsAsNotFullyInvoiced)
{
    // The program's own options dialog, as the program installs it at start.
    struct Dialog
    {
        // Installing returns the dialog that was set before, which the destructor puts back. This
        // holds on an early return from a failed ASSERT as well.
        ferolt::processing::ConversionOptionsDialog vorher =
            ferolt::processing::setConversionOptionsDialog(&ferolt::processing::TeilSammelVorgangOptionenAnzeigen);
        ~Dialog() { ferolt::processing::setConversionOptionsDialog(vorher); }
    } dialog;
    // A user with every right: the delivery notes are offered to whom may process them further.
    struct Nutzer
    {
        // Walks the catalogue of rights. Each entry holds a pointer to a member of
        // TBenutzerrechte, through which the matching right of this user is granted, so rights
        // added to the catalogue are covered too.
        Nutzer()
        {
            auto *b = new TBenutzer;
            b->bnRechte = std::make_unique<TBenutzerrechte>();
            for (const TBenutzerrechtEintrag &e : BenutzerrechteKatalog())
                ((*b->bnRechte).*(e.Feld)).RechtErteilt = true;
            Global()->glBenutzer = asService(b);
        }
        // Runs after the windows further down are gone, since they are declared later and so
        // destroyed first. They have a user for their whole life.
        ~Nutzer() { Global()->glBenutzer = asService<TBenutzer>(nullptr); }
    } nutzer;
    // The criteria for the delivery-note list are loaded first and then opened to an unlimited
    // period. This must come before the list is shown, or the period could hide demo notes and the
    // comparison would rest on an incomplete list.
    TTabellenfilter *filter = glTabellenfilter();
    filter->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(uaLieferscheine);
    filter->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzDatumsOption = tfzdoUneingeschraenkt;
    QWidget panel;
    ferolt::deliverynotes::LieferscheineListeAnzeigen(nullptr, &panel, -1);
    ferolt::documenteditors::DocumentListFrame *liste = ferolt::deliverynotes::LieferscheineFrame();
    ASSERT_NE(liste, nullptr);
    QMap<QString, QString> listenStatus;
    grid::GridView *lv = liste->view();
    // Keeps the displayed text of the state and not its value, because it is compared below with
    // the sign that stands for fully invoiced.
    for (int r = 0; r < lv->rowCount(); ++r)
        listenStatus[lv->value(r, lv->columnByFieldName(QStringLiteral("DELIVERYNO"))).toString()] =
            lv->displayText(r, lv->columnByFieldName(QStringLiteral("PROCESS_STATE_INVOICES")));
    // The map holds copies of the texts, so the list can be released before the invoice window
    // opens and before the panel it sits in is destroyed.
    ferolt::deliverynotes::LieferscheineListeFreigeben();
    ASSERT_EQ(listenStatus.size(), 2);

    QStringList nichtBerechnet;
    // QMap runs in key order, so this list comes out sorted and matches the sorted result of
    // angeboteneLieferscheine.
    for (auto it = listenStatus.cbegin(); it != listenStatus.cend(); ++it)
        if (it.value() != ZustandsZeichenVollstaendig())
            nichtBerechnet << it.key();
    EXPECT_EQ(nichtBerechnet, QStringList{QStringLiteral("LS-20002")}) << "LS-20001 is invoiced by RE-40003";

    const int re = rechnungsID(QStringLiteral("RE-40004"));
    // Unlocked, because a locked invoice has the collective button disabled and the dialog could
    // not be opened.
    sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0 where ID = %1").arg(re));
    {
        TFO_RechnungNeuBearbeiten01 w(trans.get());
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, re));
        w.show();
        ASSERT_TRUE(w.ButtonSammelvorgang->isEnabled());
        EXPECT_EQ(angeboteneLieferscheine(w), nichtBerechnet);
        w.AlleAbbrechen();
    }

    // RE-40003 cancelled as its cancellation stores it: LS-20001 is to be invoiced again.
    const int storniert = rechnungsID(QStringLiteral("RE-40003"));
    // The header and the positions are both marked. The state of LS-20001 is read straight
    // afterwards with no window involved, so it has to follow from these two updates in the
    // database.
    sql(QStringLiteral("update MOV_INVOICES set CANCELLED = -1 where ID = %1").arg(storniert));
    sql(QStringLiteral("update MOV_INVOICES_POSITIONS set CANCELLED = -1 where INVOICEID = %1").arg(storniert));
    EXPECT_EQ(wert(QStringLiteral("select PROCESS_STATE_INVOICES from MOV_PROCESS_INFO_DELIVERIES where INSTANCE_ID = %1")
                       .arg(lieferscheinID(QStringLiteral("LS-20001"))))
                  .toInt(),
              3);
    TFO_RechnungNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, re));
    w.show();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(angeboteneLieferscheine(w), (QStringList{QStringLiteral("LS-20001"), QStringLiteral("LS-20002")}));
    w.AlleAbbrechen();
}

// The preview shows every open invoice without its empty last row, not only the one it was
// entered from: the list of the preview switches between them.
TEST_F(RechnungsfensterVerwerfen, ThePreviewTakesTheEmptyRowOffEveryOpenInvoice)
{
    // A preview an earlier window left behind belongs to that test's company.
    if (ferolt::reporting::VorgangsVorschauFrame())
        ferolt::reporting::VorgangsVorschauFrameFreigeben();
    ReportingDatenmodulFreigeben();
    ferolt::documenteditors::VorschauSeiteInstallieren();
    // Counts the stored positions, empty ones included, so a row added or removed in a tab shows
    // up as soon as it has been written.
    const auto zeilen = [&](int id) { return wert(QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS where INVOICEID = %1").arg(id)).toInt(); };
    const int erstGespeichert = zeilen(erste), zweitGespeichert = zeilen(zweite);
    {
        TFO_RechnungNeuBearbeiten01 w(trans.get());
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, erste));
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, zweite));
        w.show();
        // The second invoice starts with a single position. With the new row there must be 2, and
        // after the preview 1 again.
        ASSERT_EQ(zweitGespeichert, 1);
        // The second invoice gets a new empty row at its end by its tool bar.
        QTabBar *leiste = w.tabs()->tabBar();
        // Clicks the tab bar like a user instead of setting the index, and then lets the events
        // run so that the frame of the second invoice is the active one.
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(w.dokumentTab(1)).center());
        QCoreApplication::processEvents();
        // Frame() does not give a QWidget directly, so the cast can fail and is checked before its
        // children are searched.
        auto *frame = dynamic_cast<QWidget *>(w.modulVonTab(w.dokumentTab(1))->Frame());
        ASSERT_NE(frame, nullptr);
        auto *neueZeile = frame->findChild<QAction *>(QStringLiteral("ActionLeerePositionEinfuegen"));
        ASSERT_NE(neueZeile, nullptr);
        // On the last row the new one goes to the end (on an earlier row it goes before that row).
        auto *positionen = frame->findChild<ferolt::editors::PositionsGrid *>();
        ASSERT_NE(positionen, nullptr);
        auto *body = positionen->gridControl()->body();
        body->setFocus();
        // Moves down by key until the last row has the focus. With one row focused at 0 the loop
        // does not run at all. The check inside ends the test if a key press does not move the
        // focus, which would otherwise loop forever.
        while (positionen->fokusZeile() < positionen->view()->rowCount() - 1) {
            const int vorher = positionen->fokusZeile();
            QTest::keyClick(body, Qt::Key_Down);
            QCoreApplication::processEvents();
            ASSERT_GT(positionen->fokusZeile(), vorher);
        }
        neueZeile->trigger();
        QCoreApplication::processEvents();
        // The new row is already stored at this point, so the count after the preview shows a real
        // removal.
        ASSERT_EQ(zeilen(zweite), zweitGespeichert + 1);
        // The first tab, then the preview tab clicked.
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(w.dokumentTab(0)).center());
        QCoreApplication::processEvents();
        // The preview is entered from the first invoice, so the second one is not the document in
        // front. Its empty row has to go all the same.
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(w.tabs()->indexOf(w.vorschauSeite())).center());
        QCoreApplication::processEvents();
        EXPECT_EQ(zeilen(erste), erstGespeichert);
        EXPECT_EQ(zeilen(zweite), zweitGespeichert) << "the second invoice shows no empty row either";
        w.AlleAbbrechen();
    }
    ferolt::documenteditors::documentEditorPageHooks() = ferolt::documenteditors::DocumentEditorPageHooks();
}

// Müller Haustechnik has 30,00 € credit; RE-40003 of Müller is output (locked), RE-40005 of Weber is
// cancelled. "Abbrechen" (F11) keeps what their output wrote, but offsets nothing: no credit
// question, and the credit stays though every question would be answered Yes.
TEST_F(Rechnungsfenster, AbbrechenOfALockedAndACancelledInvoiceAsksNoCreditQuestionAndOffsetsNothing)
{
    // Registers the payment services the credit lookup and a possible offset depend on. They are
    // shared beyond this test and are therefore removed again at its end.
    ferolt::payments::ZahlungsDiensteRegistrieren();
    const int kontakt = wert(QStringLiteral("select ID from BAS_CONTACTS where NAME1 = 'Müller Haustechnik GmbH'")).toInt();
    // Asks for the customer's credit anew on each call and formats it with two decimals, so 30
    // becomes "30.00" and no floating-point values are compared.
    const auto guthaben = [&] {
        TPreis g;
        EXPECT_EQ(ferolt::payments::HoleKundenGuthaben(trans.get(), kontakt, g), 1);
        return QString::number(g.Eigenwaehrung, 'f', 2);
    };
    ASSERT_EQ(guthaben(), "30.00");
    const int mueller = rechnungsID(QStringLiteral("RE-40003"));
    // Answers Yes to whatever is asked. If the credit question came up, the credit would really be
    // offset and the amount checked below would change.
    ferolt::ui::ScriptedResponder ja(ferolt::ui::ButtonYes);
    {
        TFO_RechnungNeuBearbeiten01 w(trans.get());
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, mueller));
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, rechnungsID(QStringLiteral("RE-40005"))));
        w.show();
        // The key press needs a window that is on screen, so the test waits for it before sending
        // F11.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QTest::keyClick(&w, Qt::Key_F11);
        EXPECT_TRUE(w.isHidden());
        EXPECT_EQ(w.result(), int(QDialog::Accepted)) << "the output lock stays stored";
    }
    // Other questions are allowed; only the one about offsetting the credit must be missing. It is
    // recognised by its instruction line, not by its text.
    for (const auto &r : ja.requests())
        EXPECT_NE(r.instruction, QStringLiteral("Soll das Kundenguthaben verrechnet werden?")) << r.text.toStdString();
    EXPECT_EQ(guthaben(), "30.00");
    EXPECT_EQ(wert(QStringLiteral("select PAYMENT_STATE from MOV_INVOICES where ID = %1").arg(mueller)).toInt(), 20);
    EXPECT_EQ(wert(QStringLiteral("select LOCKED from MOV_INVOICES where ID = %1").arg(mueller)).toInt(), -1);
    ferolt::payments::ZahlungsDiensteEntfernen();
}

// An output invoice put out again from the preview tab: its saves around the output book
// nothing, so no credit question, and the output notes one automatic save.
TEST_F(Rechnungsfenster, AnOutputInvoicePutOutAgainAsksNoCreditQuestionAndNotesOneSave)
{
    ferolt::payments::ZahlungsDiensteRegistrieren();
    const int mueller = rechnungsID(QStringLiteral("RE-40003"));
    // The invoice must already be output, since the point is a repeated output. This fixture
    // leaves its lock as the demo data has it.
    ASSERT_EQ(wert(QStringLiteral("select LOCKED from MOV_INVOICES where ID = %1").arg(mueller)).toInt(), -1);
    ferolt::documenteditors::VorschauSeiteInstallieren();
    ferolt::ui::ScriptedResponder ja(ferolt::ui::ButtonYes);
    {
        TFO_RechnungNeuBearbeiten01 w(trans.get());
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, mueller));
        w.tabs()->setCurrentWidget(w.vorschauSeite());
        ferolt::reporting::TFR_VorgangsVorschauAnzeigenDM *dm = ferolt::reporting::VorgangsVorschauDatenmodul();
        ASSERT_NE(dm, nullptr);
        // Before the export and after it, as the print frame says.
        dm->VorgangAusgegeben(&w, 3, mueller, 4, 5, false, false);
        // The second report of the same output differs from the first in the sixth argument, false
        // before the export and true after it. Both may save, yet together they must leave one
        // automatic-save entry.
        dm->VorgangAusgegeben(&w, 3, mueller, 4, 5, true, false);
        w.AlleAbbrechen();
    }
    for (const auto &r : ja.requests())
        EXPECT_NE(r.instruction, QStringLiteral("Soll das Kundenguthaben verrechnet werden?")) << r.text.toStdString();
    EXPECT_EQ(wert(QStringLiteral("select PAYMENT_STATE from MOV_INVOICES where ID = %1").arg(mueller)).toInt(), 20);
    EXPECT_EQ(historie(3, mueller).count(int(etvhAutoSpeicherungVorAusgabe)), 1);
    // A normal save entry would mean that the output was recorded as if the user had saved the
    // invoice.
    EXPECT_FALSE(historie(3, mueller).contains(int(etvhSpeicherung)));
    // Both shared registrations are undone, the page hooks and the payment services, so later
    // tests start without them.
    ferolt::documenteditors::documentEditorPageHooks() = ferolt::documenteditors::DocumentEditorPageHooks();
    ferolt::payments::ZahlungsDiensteEntfernen();
}
