// The editing frames of invoices and delivery notes on real widgets: what a stored invoice
// shows, the payments page (a fake frame in the hook), the edit state by the invoice's status,
// the payment state the page reports, the invoice-limit warning, net prices for an exempt
// customer, and a delivery note that output leaves editable.
#include "KopfSeiten.h"
#include "RechnungsFixture.h"
#include "GesperrtePositionen.h"
#include <QDialog>
#include <QAction>
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "platform/ui/grid/GridControl.h"
#include "ModalSteps.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_AnschriftenAuswahlAnzeigen.h"
#include "documents/editors/PickListController.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "documents/model/DocumentServices.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_StandardKontakte.h"

#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "02_Bewegungsdaten/03_Lieferscheine/uFR_LieferscheinNeuBearbeitenFrame01.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_RechnungNeuBearbeitenFrame01.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFR_ZahlungenZuVorgangVerwalten01.h"
#include "documents/editors/FrameParts.h"
#include "documents/editors/HeadPanels.h"
#include "documents/editors/PaymentEditorHooks.h"
#include "documents/editors/PositionsBereich.h"
#include "documents/editors/PositionsGrid.h"
#include "documents/editors/PositionActions.h"
#include "documents/model/uUN_RechnungsAbfragen.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"
#include "platform/db/DataSet.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/PositionDragDrop.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDateEdit>
#include <QToolTip>
#include <QTabBar>
#include <QTest>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <algorithm>
#include <QVBoxLayout>

using namespace ferolt::processing;
using ferolt::documents::paymentEditorHooks;

namespace {

// What the editor hands the payments page, and what it gets back.
struct FakeZahlungen
{
    // Not owned here. The hook makes the widget as a child of the payments page and the release
    // hook deletes it, so the pointer is only good while the invoice is open. Null means that the
    // editor has not asked for a payments frame yet, which several tests check directly.
    QWidget *frame = nullptr;
    // The read-only flag the editor passed when it asked for the frame. It says something only
    // once frame is set, because its default is false as well.
    bool schreibschutz = false;
    int vorgangsID = 0;
    // The callback the editor hands over for reporting a payment state. Tests call it with a code
    // such as 20 to play a page on which a payment was booked, and only while the invoice that
    // supplied it is open.
    std::function<void(std::uint8_t)> status;
    // Counts the releases instead of just noting one, so that a frame released twice would show as
    // 2.
    int freigegeben = 0;
};

// Fixture with one shown host window, into which at most one invoice and one delivery note are
// embedded at a time. The payment hooks are global to the program, so the fixture keeps a copy and
// puts it back after each test; a test may therefore replace them freely.
class Rechnungsframe : public RechnungsTest
{
protected:
    void SetUp() override
    {
        RechnungsTest::SetUp();
        // Copied before a test can install its own hooks, so that TearDown restores what was there
        // after the base class had set up.
        gesichert = paymentEditorHooks();
        host = std::make_unique<QWidget>();
        // A layout constructed with a widget installs itself on that widget and belongs to it,
        // which is why no pointer is kept.
        new QVBoxLayout(host.get());
        host->resize(1200, 800);
        // A child widget counts as visible only when its window is shown. Without this, the
        // isVisible checks and the simulated mouse clicks on tabs and lists would not tell
        // anything about the frames.
        host->show();
    }
    // The order matters. The documents go first, since their frames sit in the host and closing an
    // invoice still calls the release hook the test installed. Only then may the host go and the
    // saved hooks come back, and the base class comes last.
    void TearDown() override
    {
        lieferschein.reset();
        rechnung.reset();
        host.reset();
        paymentEditorHooks() = gesichert;
        RechnungsTest::TearDown();
    }
    // Call this before opening an invoice: one opened without the hooks has no payments page at
    // all. The fake records what the editor passes in the member named fake, and shows an empty
    // widget where the payments would stand.
    void fakeZahlungen()
    {
        auto &h = paymentEditorHooks();
        // The lambda holds this, so the hook must not outlive the fixture; TearDown sees to that
        // by putting the saved hooks back.
        h.ZahlungenZuVorgangFrameErzeugen = [this](db::FbTransaction *, QWidget *seite, std::int32_t id, TVorgangsArt art, bool ro,
                                                   std::function<void(std::uint8_t)> status) -> QWidget * {
            // Document kind 3 is the invoice. The expectation sits in the hook, so it is checked
            // in each test that makes the page.
            EXPECT_EQ(art, 3);
            auto *w = new QWidget(seite);
            // The page's layout is used without a null check, so the editor has to hand over a
            // page that already has one.
            seite->layout()->addWidget(w);
            fake.frame = w;
            fake.schreibschutz = ro;
            fake.vorgangsID = id;
            fake.status = std::move(status);
            return w;
        };
        // Does nothing, since no test looks at a refresh, but a request for one still finds
        // something to call.
        h.ZahlungenZuVorgangFrameAktualisieren = [](QWidget *) {};
        // Releasing means deleting: the widget takes itself out of its parent when it is
        // destroyed, so the page does not delete it a second time.
        h.ZahlungenZuVorgangFrameFreigeben = [this](QWidget *w, bool) {
            ++fake.freigegeben;
            delete w;
        };
    }
    // The payments page itself, as the program installs it.
    void echteZahlungen()
    {
        // As with the fake, this has to run before the invoice is opened. Nothing is recorded in
        // fake here; a test reaches the real page through findChild on the payments tab.
        auto &h = paymentEditorHooks();
        h.ZahlungenZuVorgangFrameErzeugen = ferolt::payments::ZahlungsSeiteFuerEditorErzeugen;
        h.ZahlungenZuVorgangFrameAktualisieren = ferolt::payments::ZahlungsSeiteFuerEditorAktualisieren;
        h.ZahlungenZuVorgangFrameFreigeben = [](QWidget *w, bool) { delete w; };
    }
    // The tab titles by index. Disabled tabs are included, so the result tells order and
    // completeness but not whether a page can be reached.
    static QStringList seiten(const QTabWidget &t)
    {
        QStringList s;
        for (int i = 0; i < t.count(); ++i)
            s << t.tabText(i);
        return s;
    }
    // The captions of a settings column, top to bottom, as far as they show.
    static QStringList spalte(QWidget *panel)
    {
        QStringList s;
        // A null panel, as findChild gives for an unknown object name, leads to an empty list. The
        // comparison in the test then fails with a readable difference instead of a crash.
        auto *f = panel ? qobject_cast<QFormLayout *>(panel->layout()) : nullptr;
        for (int r = 0; f && r < f->rowCount(); ++r)
            if (QLayoutItem *l = f->itemAt(r, QFormLayout::LabelRole); l && f->isRowVisible(r))
                if (auto *label = qobject_cast<QLabel *>(l->widget()))
                    s << label->text();
        return s;
    }
    // The payments tab clicked as a person does; its frame is made when the page is first shown.
    static void zahlungenZeigen(TFR_RechnungNeuBearbeitenFrame01 *f)
    {
        // The click goes to the tab bar rather than through setCurrentWidget, because a disabled
        // tab ignores a click while setCurrentWidget would switch regardless. The expectation
        // after it therefore also proves that the tab was enabled.
        QTabBar *reiter = f->AdvOfficePager1()->tabBar();
        QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(f->AdvOfficePager1()->indexOf(f->SeiteZahlungen)).center());
        EXPECT_EQ(f->AdvOfficePager1()->currentWidget(), f->SeiteZahlungen);
    }
    // Opens a stored invoice for editing inside the host and returns its frame, or null when the
    // frame is of another type or missing, so callers assert on it. The frame belongs to the
    // invoice: the pointer ends with the next call or with rechnung.reset(). The optional auswahl
    // is passed on to bearbeiten; the read-only test uses it to decide how an invoice locked
    // elsewhere is opened.
    TFR_RechnungNeuBearbeitenFrame01 *rechnungOeffnen(const QString &nummer, int *auswahl = nullptr)
    {
        // Closes the previous invoice before the next object is built. Assigning the new one alone
        // would construct it first and leave two invoices alive for a moment.
        rechnung.reset();
        rechnung = std::make_unique<Rechnung>();
        BearbeitenOptionen o = bearbeiten(rechnungsID(nummer), auswahl);
        o.EingebettetIn = host.get();
        EXPECT_EQ(rechnung->Bearbeiten(o), 0);
        return dynamic_cast<TFR_RechnungNeuBearbeitenFrame01 *>(rechnung->Frame());
    }
    // The counterpart for delivery notes, with the same lifetime rule for the returned frame. It
    // does not close an earlier note first, so a test that opens a second one resets lieferschein
    // itself, as the drag test does in each pass.
    TFR_LieferscheinNeuBearbeitenFrame01 *lieferscheinOeffnen(const QString &nummer)
    {
        lieferschein = std::make_unique<Lieferschein>();
        BearbeitenOptionen o = bearbeiten(lieferscheinID(nummer));
        o.EingebettetIn = host.get();
        EXPECT_EQ(lieferschein->Bearbeiten(o), 0);
        return dynamic_cast<TFR_LieferscheinNeuBearbeitenFrame01 *>(lieferschein->Frame());
    }
    static bool hatSeite(QTabWidget *t, const QString &titel)
    {
        for (int i = 0; i < t->count(); ++i)
            if (t->tabText(i) == titel)
                return true;
        return false;
    }
    // Finds the caption belonging to a field. The settings are spread over several form layouts,
    // so each one under the panel is asked; labelForField gives null in a layout that does not
    // hold the field. An empty string means that no layout has a text label for it.
    static QString beschriftung(QWidget *panel, QWidget *feld)
    {
        for (QFormLayout *f : panel->findChildren<QFormLayout *>())
            if (auto *l = qobject_cast<QLabel *>(f->labelForField(feld)))
                return l->text();
        return {};
    }

    // The hooks as they were before the test, held by value so that later assignments to the
    // global do not reach the copy.
    ferolt::documents::PaymentEditorHooks gesichert;
    // Declared before the two documents, so even plain member destruction, which runs in reverse
    // order, would drop the documents before the window their frames sit in.
    std::unique_ptr<QWidget> host;
    std::unique_ptr<Rechnung> rechnung;
    std::unique_ptr<Lieferschein> lieferschein;
    FakeZahlungen fake;
};

// Reads the demo invoice as it is stored and installs no payment hooks, which makes the missing
// payments page at the end part of the test. The two captions checked show that the shared head
// panel has taken on the invoice's wording.
TEST_F(Rechnungsframe, AStoredInvoiceShowsItsHeadPositionsTotalsAndDeliveryAddress)
{
    auto *f = rechnungOeffnen(QStringLiteral("RE-40003"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Partner()->cxDBTextEditKontaktname->text(), QStringLiteral("Müller Haustechnik GmbH"));
    EXPECT_EQ(f->Kopffelder()->DIRegExMaskEditNummer->text(), QStringLiteral("RE-40003"));
    EXPECT_EQ(beschriftung(f->Kopffelder(), f->Kopffelder()->cxDBDateEditLieferdatum), QStringLiteral("Liefer- / Leistungsdatum:"));
    // The demo data is dated relative to the day of the run, so a fixed date here would hold for
    // one day only.
    EXPECT_EQ(f->Kopffelder()->cxDBDateEditLieferdatum->date(), QDate::currentDate().addDays(-2));
    EXPECT_EQ(beschriftung(f->Kopffelder(), f->Kopffelder()->DIRegExMaskEditNummer), QStringLiteral("Rechnungsnummer:"));
    auto *bereich = f->positionsArea()->findChild<ferolt::editors::PositionsBereich *>();
    ASSERT_TRUE(bereich);
    EXPECT_GE(rechnung->PositionsDaten()->recordCount(), 1);
    // Only the figure is searched for, in German notation with a decimal comma, so that whatever
    // else the label shows around it does not matter.
    EXPECT_TRUE(f->Zusammenfassung()->Bruttobetrag->text().contains(QStringLiteral("460,53")));
    EXPECT_EQ(f->Kopffelder()->cxDBImageComboBoxKategorie->value().toInt(), 1);
    EXPECT_GT(f->Kopffelder()->cxDBImageComboBoxKategorie->count(), 1);
    EXPECT_FALSE(f->Kopffelder()->cxDBImageComboBoxStatus->isVisible());
    // The one delivery address of its positions (Müller's second address).
    ASSERT_TRUE(f->cxTextEditLieferanschrift);
    EXPECT_FALSE(f->cxTextEditLieferanschrift->text().isEmpty());
    // This placeholder is what the line shows when the positions do not agree on one address; the
    // test after this one goes through those cases.
    EXPECT_NE(f->cxTextEditLieferanschrift->text(), QStringLiteral("(unbekannt / nicht eindeutig)"));
    // Its parts apart by "; ", postcode and place together; the line is the field's hint too.
    EXPECT_EQ(f->cxTextEditLieferanschrift->text(), QStringLiteral("Müller Haustechnik GmbH Lager; Am Hafen 3; 14467 Potsdam; DE"));
    EXPECT_EQ(f->cxTextEditLieferanschrift->toolTip(), f->cxTextEditLieferanschrift->text());
    // Without the payments library there is no payments page.
    EXPECT_FALSE(hatSeite(f->AdvOfficePager1(), QStringLiteral("Zahlungen")));
    EXPECT_FALSE(f->SeiteZahlungen);
}

// The rule under test: only positions with a product and a quantity count. If all of those name
// the same address, the invoice has it; if one of them has none, the invoice has none, its ID is 0
// and the line shows the placeholder. Each case changes the rows by SQL, opens the invoice anew
// and compares both the ID and the line.
TEST_F(Rechnungsframe, TheDeliveryAddressIsTheOneOfEveryFilledPositionOrNone)
{
    const int id = rechnungsID(QStringLiteral("RE-40003"));
    // A query tail with the invoice's ID already filled in. It ends inside the where clause, so
    // the callers put a select list in front and may add further conditions with "and".
    const QString von = QStringLiteral("from MOV_INVOICES_POSITIONS where INVOICEID = %1").arg(id);
    // max skips nulls, so this finds an address as soon as one position has one. If none had, the
    // null would turn into 0 and the assertion below would stop the test.
    const int a = wert(QStringLiteral("select max(DELIVERY_ADDRESSID) ") + von).toInt();
    const int erste = wert(QStringLiteral("select min(ID) ") + von + QStringLiteral(" and PRODUCTID > 0")).toInt();
    ASSERT_GT(a, 0);
    // A second filled position of the same product.
    sql(QStringLiteral("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, INVOICENO, POSID, POSNO, POSTYPE, PRODUCTID, PRODUCTNO, AMOUNT, "
                       "INPUTAMOUNT, POSNO_USER_EDITED) select 99001, INVOICEID, INVOICENO, 99, '99', POSTYPE, PRODUCTID, PRODUCTNO, 2, 2, 0 "
                       "from MOV_INVOICES_POSITIONS where ID = %1").arg(erste));
    // Exactly two filled positions are needed: one that the cases alter and one that keeps its
    // product and quantity. With a single one, the cases where the altered row stops counting
    // would leave nothing to take the address from.
    ASSERT_EQ(wert(QStringLiteral("select count(*) ") + von + QStringLiteral(" and PRODUCTID > 0")).toInt(), 2);
    const QString alle = QStringLiteral("update MOV_INVOICES_POSITIONS set DELIVERY_ADDRESSID = %1 where INVOICEID = %2").arg(a).arg(id);
    // Takes the SET part as text and applies it to the one altered row: eine("AMOUNT = 0") becomes
    // "update MOV_INVOICES_POSITIONS set AMOUNT = 0 where ID = ..." with the ID in erste.
    const auto eine = [&](const QString &set) { return QStringLiteral("update MOV_INVOICES_POSITIONS set %1 where ID = %2").arg(set).arg(erste); };
    // The line shows the address, or "unknown" when the positions do not name one address for all.
    enum Zeile { Anschrift, Unbekannt };
    // erwartet is the address ID the invoice should settle on, 0 for none; zeile tells which kind
    // of text goes with it.
    struct Fall
    {
        const char *was;
        QStringList sql;
        int erwartet;
        Zeile zeile;
    };
    // In the second case one filled position has address a and the other null, so the result is 0.
    // In the third the null one also has AMOUNT 0 and drops out; the remaining position names a,
    // so the result is a. In the fifth it is the other way round: the row naming a is the one that
    // does not count, which leaves 0.
    const Fall faelle[] = {
        {"one address in every position", {alle}, a, Anschrift},
        {"a position without address", {alle, eine(QStringLiteral("DELIVERY_ADDRESSID = null"))}, 0, Unbekannt},
        {"that position with no quantity does not count", {alle, eine(QStringLiteral("DELIVERY_ADDRESSID = null, AMOUNT = 0"))}, a, Anschrift},
        {"nor without a product", {alle, eine(QStringLiteral("DELIVERY_ADDRESSID = null, PRODUCTID = null"))}, a, Anschrift},
        {"only an unfilled position names one", {QStringLiteral("update MOV_INVOICES_POSITIONS set DELIVERY_ADDRESSID = null where INVOICEID = %1").arg(id),
                                                  eine(QStringLiteral("DELIVERY_ADDRESSID = %1, AMOUNT = 0").arg(a))}, 0, Unbekannt},
        {"no address at all", {QStringLiteral("update MOV_INVOICES_POSITIONS set DELIVERY_ADDRESSID = null where INVOICEID = %1").arg(id)}, 0, Unbekannt},
    };
    const QString unbekannt = QStringLiteral("(unbekannt / nicht eindeutig)");
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // The statements run in the order listed. The one for all positions comes before the one
        // for the single row, otherwise it would overwrite the exception.
        for (const QString &s : f.sql)
            sql(s);
        TFR_RechnungNeuBearbeitenFrame01 *fr = rechnungOeffnen(QStringLiteral("RE-40003"));
        ASSERT_TRUE(fr);
        EXPECT_EQ(rechnung->pub_LieferAnschriftID, f.erwartet);
        const QString zeile = fr->cxTextEditLieferanschrift->text();
        EXPECT_EQ(zeile == unbekannt, f.zeile == Unbekannt) << qPrintable(zeile);
        EXPECT_FALSE(zeile.isEmpty());
        if (f.zeile != Anschrift) {
            // A position in edit still shows what is stored.
            db::DataSet &p = *rechnung->PositionsDaten();
            p.first();
            // Puts the current row into edit and changes its address without posting. The line
            // must keep the text derived from the stored rows, and cancel then drops the change so
            // that the check after it starts clean of it.
            p.edit();
            p.field(QStringLiteral("DELIVERY_ADDRESSID")).setInteger(0);
            fr->LieferanschriftAnzeigen();
            EXPECT_EQ(fr->cxTextEditLieferanschrift->text(), zeile);
            p.cancel();
        }
        // Asked again on the first row: the same answer, and the row stays current.
        db::DataSet &p = *rechnung->PositionsDaten();
        p.first();
        // Finding the answer means looking at the whole set of positions. Comparing the row's ID
        // before and after shows that the data set's cursor, which the grid shares, is not left
        // somewhere else.
        const int hier = p.field(QStringLiteral("ID")).asInteger();
        EXPECT_EQ(rechnung->pub_ZuVerwendendeLieferanschriftErmitteln(), f.erwartet);
        EXPECT_EQ(p.field(QStringLiteral("ID")).asInteger(), hier);
    }
}

// Follows one payments frame from creation to release. No tab is clicked: the frame is there right
// after opening, which the next test ties to invoices that can no longer be edited. Closing the
// invoice must release it exactly once.
TEST_F(Rechnungsframe, ThePaymentsPageHostsThePaymentsFrameAndReleasesIt)
{
    fakeZahlungen();
    auto *f = rechnungOeffnen(QStringLiteral("RE-40003"));
    ASSERT_TRUE(f);
    ASSERT_TRUE(hatSeite(f->AdvOfficePager1(), QStringLiteral("Zahlungen")));
    ASSERT_TRUE(fake.frame);
    EXPECT_EQ(fake.frame->parentWidget(), f->SeiteZahlungen);
    EXPECT_EQ(fake.vorgangsID, rechnungsID(QStringLiteral("RE-40003")));
    EXPECT_FALSE(fake.schreibschutz);
    rechnung.reset();
    EXPECT_EQ(fake.freigegeben, 1);
}

// Runs one invoice through its four states and checks two separate things: head, customer,
// positions and texts can be edited in the normal state only, while payments stay possible unless
// the invoice is cancelled.
TEST_F(Rechnungsframe, TheInvoiceStatusDecidesWhatCanBeEditedAndPaymentsStayOpenAfterOutput)
{
    fakeZahlungen();
    const int id = rechnungsID(QStringLiteral("RE-40003"));
    // Firebird's "update or insert" is used because the invoice may have no process row yet; the
    // loop below relies on one, since it only updates.
    sql(QStringLiteral("update or insert into MOV_PROCESS_INFO_INVOICES (INSTANCE_ID, PROCESS_STATE_CREDITS) values (%1, 3) "
                       "matching (INSTANCE_ID)")
            .arg(id));
    // setzen is pasted into the SET clause as it stands. gutschrift goes to another table, so a
    // state is made up of both.
    struct Fall
    {
        const char *name;
        const char *setzen;
        int gutschrift; // PROCESS_STATE_CREDITS: 2 fully credited
        ferolt::documents::TVorgangsStatus status;
        bool bearbeitbar;
    };
    // Flags are stored as -1 for true. The last row has both flags at 0, exactly as the first, and
    // differs only in the credit state 2 instead of 3, so the credited status must come from that
    // value alone.
    const Fall faelle[] = {
        {"normal", "LOCKED = 0, CANCELLED = 0", 3, ferolt::documents::vsNormal, true},
        {"locked", "LOCKED = -1, CANCELLED = 0", 3, ferolt::documents::vsGesperrt, false},
        {"cancelled", "LOCKED = 0, CANCELLED = -1", 3, ferolt::documents::vsStorniert, false},
        {"credited", "LOCKED = 0, CANCELLED = 0", 2, ferolt::documents::vsGutgeschrieben, false},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.name);
        sql(QStringLiteral("update MOV_INVOICES set %1 where ID = %2").arg(QLatin1String(c.setzen)).arg(id));
        sql(QStringLiteral("update MOV_PROCESS_INFO_INVOICES set PROCESS_STATE_CREDITS = %1 where INSTANCE_ID = %2").arg(c.gutschrift).arg(id));
        // The old invoice has to be closed before the record is cleared. Closing it calls the
        // release hook, which writes into fake, and the check further down for a frame made at
        // opening needs a record that starts with a null frame.
        rechnung.reset();
        fake = FakeZahlungen{};
        auto *f = rechnungOeffnen(QStringLiteral("RE-40003"));
        ASSERT_TRUE(f);
        // The derived status is checked first: the expectations after it speak about what follows
        // from that status.
        EXPECT_EQ(rechnung->VorgangsStatus, c.status);
        EXPECT_EQ(f->Kopffelder()->isEnabled(), c.bearbeitbar);
        EXPECT_EQ(f->Partner()->isEnabled(), c.bearbeitbar);
        // Pages stay readable whatever the status; only their controls follow it.
        EXPECT_TRUE(f->AdvOfficePager1()->isTabEnabled(kopfSeitenTab(*f, QStringLiteral("Individ. Felder"))));
        EXPECT_EQ(f->Kopffelder()->cxDBImageComboBoxUmsatzsteuerbefreiung->isEnabled(), c.bearbeitbar);
        auto *bereich = f->positionsArea()->findChild<ferolt::editors::PositionsBereich *>();
        ASSERT_TRUE(bereich);
        // The grid is set read-only rather than disabled, so the rows stay readable.
        EXPECT_EQ(bereich->grid().readOnly(), !c.bearbeitbar);
        // Typed into the locked invoice's grid: no cell opens, and the grid says why.
        if (c.status == ferolt::documents::vsGesperrt) {
            erwarteGesperrtePositionen(*bereich, QStringLiteral("Diese Rechnung ist seit ihrer Ausgabe gesperrt; ihre Positionen können "
                                                                "nicht mehr geändert werden."));
        } else {
            EXPECT_TRUE(bereich->grid().gridControl()->body()->toolTip().isEmpty());
        }
        // The payments page stays open whatever the status (a cancelled invoice's read-only). What is left to do on an invoice no longer
        // edited is taking its payments: it opens on that page, made at once; an editable one
        // makes the page when it is first shown.
        ASSERT_TRUE(f->SeiteZahlungen);
        EXPECT_TRUE(f->SeiteZahlungen->isEnabled());
        EXPECT_TRUE(f->AdvOfficePager1()->isTabEnabled(f->AdvOfficePager1()->indexOf(f->SeiteZahlungen)));
        // Both sides are compared as booleans, so the line checks both directions: an invoice no
        // longer editable must open on the payments page, and an editable one must not.
        EXPECT_EQ(f->AdvOfficePager1()->currentWidget() == f->SeiteZahlungen, !c.bearbeitbar);
        EXPECT_EQ(fake.frame != nullptr, !c.bearbeitbar);
        zahlungenZeigen(f);
        ASSERT_TRUE(fake.frame);
        EXPECT_EQ(fake.frame->parentWidget(), f->SeiteZahlungen);
        // Locked and credited invoices cannot be edited either, yet their payments page is handed
        // over writable. Only the cancelled one gets the read-only flag.
        EXPECT_EQ(fake.schreibschutz, c.status == ferolt::documents::vsStorniert) << "nothing is booked on a cancelled invoice";
        // The pages clicked later are made as the state found them: a click on a disabled tab
        // shows nothing.
        kopfSeiteZeigen(*f, QStringLiteral("Textbausteine"));
        ASSERT_TRUE(f->Texte());
        // On the texts page the state reaches the single controls: the selection link is disabled,
        // whereas the editors become read-only, which leaves their text selectable.
        EXPECT_EQ(f->Texte()->RzURLLabelSchlusstextAuswahl->isEnabled(), c.bearbeitbar);
        EXPECT_EQ(f->Texte()->Editoren[0]->isReadOnly(), !c.bearbeitbar);
        kopfSeiteZeigen(*f, QStringLiteral("Individ. Felder"));
        EXPECT_EQ(f->AdvOfficePager1()->currentWidget(), f->IndividuelleFelder());
        if (f->IndividuelleFelder())
            EXPECT_EQ(f->IndividuelleFelder()->isEnabled(), c.bearbeitbar);
    }
}

// A cancelled invoice shows its payments but takes none: "Schlusszahlung erfassen..." is disabled
// and a click on it opens no payment dialog and writes no payment; the same invoice before its
// cancellation takes one.
TEST_F(Rechnungsframe, ACancelledInvoiceTakesNoPaymentOnItsPaymentsPage)
{
    // The real payments page is used here, because the test is about its buttons. The same invoice
    // is tried uncancelled and then cancelled, and the dialogs that open are counted.
    echteZahlungen();
    const auto rechte = gridAktionsDienste().rechtErteilt;
    // Every right is granted for this test, so a disabled button can only come from the invoice's
    // status and not from missing rights.
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    // A scope guard: a shared_ptr built from nullptr with a deleter still runs that deleter when
    // it goes. The rights function is thus restored even when a failed ASSERT leaves the test
    // early.
    const std::shared_ptr<void> rechteZurueck(nullptr, [rechte](void *) { gridAktionsDienste().rechtErteilt = rechte; });
    const int id = rechnungsID(QStringLiteral("RE-40003"));
    const QString zahlungen = QStringLiteral("select count(*) from MOV_PAYMENT_POSITIONS where INVOICEID = %1").arg(id);
    const int vorher = wert(zahlungen).toInt();
    sql(QStringLiteral("update or insert into MOV_PROCESS_INFO_INVOICES (INSTANCE_ID, PROCESS_STATE_CREDITS) values (%1, 3) "
                       "matching (INSTANCE_ID)")
            .arg(id));
    // The uncancelled pass comes first on purpose. It proves that the click does open the dialog,
    // which is what gives the zero in the cancelled pass its meaning.
    for (const bool storniert : {false, true}) {
        SCOPED_TRACE(storniert);
        sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0, CANCELLED = %1 where ID = %2").arg(storniert ? -1 : 0).arg(id));
        auto *f = rechnungOeffnen(QStringLiteral("RE-40003"));
        ASSERT_TRUE(f);
        ASSERT_EQ(rechnung->VorgangsStatus, storniert ? ferolt::documents::vsStorniert : ferolt::documents::vsNormal);
        zahlungenZeigen(f);
        auto *seite = f->SeiteZahlungen->findChild<ferolt::payments::TFR_ZahlungenZuVorgangVerwalten01 *>();
        ASSERT_TRUE(seite);
        QPushButton *schluss = seite->ButtonSchlusszahlung;
        ASSERT_TRUE(schluss);
        EXPECT_EQ(schluss->text(), QStringLiteral("Schlusszahlung erfassen..."));
        EXPECT_EQ(schluss->isEnabled(), !storniert);
        EXPECT_EQ(seite->ButtonAnzahlung->isEnabled(), !storniert);
        int dialogeGesehen = 0;
        dialoge->clear();
        {
            testsupport::ModalSteps schritte;
            // Registered before the click, since a click that opens a modal dialog does not return
            // until the dialog is closed. Rejecting it books nothing, so the number of payment
            // rows must be unchanged in both passes.
            schritte.add([&](QDialog *d) {
                ++dialogeGesehen;
                d->reject();
            });
            QTest::mouseClick(schluss, Qt::LeftButton);
            QCoreApplication::processEvents();
            // Proving that nothing opens needs some time: a dialog opened with a delay would
            // otherwise appear after the count has been checked.
            if (storniert)
                QTest::qWait(200);
        }
        EXPECT_TRUE(dialoge->requests().isEmpty()) << "no message instead of the dialog";
        EXPECT_EQ(dialogeGesehen, storniert ? 0 : 1) << "the payment dialog opens only for an invoice not cancelled";
        EXPECT_EQ(wert(zahlungen).toInt(), vorher);
        // Closes the invoice before the next pass changes its row, and in the last pass while the
        // rights function of this test is still installed.
        rechnung.reset();
    }
}

// A cancelled invoice opens with its pages readable: the address, the settings and the
// individual fields show, clicked as a person does, with their controls disabled.
TEST_F(Rechnungsframe, ACancelledInvoiceOpensWithItsPagesReadable)
{
    // With the hooks installed the invoice has its payments page and opens on it, so each page
    // below has to be brought up by its own click.
    fakeZahlungen();
    const int id = rechnungsID(QStringLiteral("RE-40003"));
    sql(QStringLiteral("update MOV_INVOICES set CANCELLED = -1 where ID = %1").arg(id));
    auto *f = rechnungOeffnen(QStringLiteral("RE-40003"));
    ASSERT_TRUE(f);
    ASSERT_EQ(rechnung->VorgangsStatus, ferolt::documents::vsStorniert);
    kopfSeiteZeigen(*f, QStringLiteral("Adresse"));
    EXPECT_EQ(f->AdvOfficePager1()->currentWidget(), f->Partner());
    EXPECT_EQ(f->Partner()->cxDBTextEditKontaktname->text(), QStringLiteral("Müller Haustechnik GmbH"));
    // A Qt widget also reports itself disabled when one of its parents is. These checks therefore
    // hold whether the editor disables the single control or the whole panel.
    EXPECT_FALSE(f->Partner()->cxDBTextEditKontaktname->isEnabled());
    EXPECT_FALSE(f->Partner()->cxRadioButtonFreierKunde->isEnabled());
    kopfSeiteZeigen(*f, QStringLiteral("Einstellungen"));
    EXPECT_EQ(f->AdvOfficePager1()->currentWidget(), f->Kopffelder());
    EXPECT_EQ(f->Kopffelder()->DIRegExMaskEditNummer->text(), QStringLiteral("RE-40003"));
    EXPECT_FALSE(f->Kopffelder()->cxDBDateEditDatum->isEnabled());
    EXPECT_FALSE(f->Kopffelder()->cxDBImageComboBoxStdZahlungskondition->isEnabled());
    kopfSeiteZeigen(*f, QStringLiteral("Individ. Felder"));
    ASSERT_TRUE(f->IndividuelleFelder());
    EXPECT_EQ(f->AdvOfficePager1()->currentWidget(), f->IndividuelleFelder());
    EXPECT_FALSE(f->IndividuelleFelder()->isEnabled());
}

// The invoice's pages in their order, "Zahlungen" third, and its settings: date, number range,
// number, clerk and tax on the left; category, conditions, delivery date, letter salutation and
// the delivery address on the right.
TEST_F(Rechnungsframe, TheInvoicePagesComeInTheirOrderAndTheDeliveryDataStandsOnTheRight)
{
    fakeZahlungen();
    auto *f = rechnungOeffnen(QStringLiteral("RE-40003"));
    ASSERT_TRUE(f);
    // Comparing whole lists checks the order and the number of pages together, so an additional
    // page fails the test as well.
    EXPECT_EQ(seiten(*f->AdvOfficePager1()),
              (QStringList{"Adresse", "Einstellungen", "Zahlungen", "Individ. Felder", "Textbausteine", "Anmerkungen"}));
    kopfSeiteZeigen(*f, QStringLiteral("Zahlungen"));
    EXPECT_EQ(f->AdvOfficePager1()->currentWidget(), f->SeiteZahlungen);
    kopfSeiteZeigen(*f, QStringLiteral("Einstellungen"));
    ASSERT_EQ(f->AdvOfficePager1()->currentWidget(), f->Kopffelder());
    // The two columns are found by object name. Rows that are hidden are left out by spalte, so
    // the lists contain the captions as a user sees them.
    EXPECT_EQ(spalte(f->Kopffelder()->findChild<QWidget *>(QStringLiteral("RzPanelSeiteEinstellungenLinks"))),
              (QStringList{"Datum:", "Nummernkreis:", "Rechnungsnummer:", "Sachbearbeiter / -in:",
                           "Optionen für Umsatzsteuerbefreiung:", "USt-Ident.Nr.:"}));
    EXPECT_EQ(spalte(f->Kopffelder()->findChild<QWidget *>(QStringLiteral("RzPanelSeiteEinstellungenRechts"))),
              (QStringList{"Rechnungskategorie:", "Zahlungskondition:", "Lieferkondition:", "Liefer- / Leistungsdatum:", "Briefanrede:",
                           "ggf. abweichende Lieferanschrift:"}));
    // The delivery date beside the conditions takes what a person types.
    QDateEdit *liefer = f->Kopffelder()->cxDBDateEditLieferdatum;
    // isVisibleTo asks whether the field would show once its panel does, which leaves the state of
    // the windows above the panel out of the question.
    EXPECT_TRUE(liefer->isVisibleTo(f->Kopffelder()));
    EXPECT_EQ(liefer->parentWidget()->objectName(), QStringLiteral("RzPanelSeiteEinstellungenRechts"));
    EXPECT_EQ(f->cxTextEditLieferanschrift->parentWidget()->objectName(), QStringLiteral("RzPanelSeiteEinstellungenRechts"));
}

// An invoice that another workstation holds is opened read-only. Unlike a locked or cancelled one,
// it has its payments page and tab disabled too, so the frame is not even made until the page is
// brought up by code.
TEST_F(Rechnungsframe, AnInvoiceOpenedReadOnlyTakesNoPayments)
{
    fakeZahlungen();
    const int id = rechnungsID(QStringLiteral("RE-40003"));
    // The lock has to exist before the invoice is opened, because opening is when the editor finds
    // it and turns to read-only.
    sperrenAnderswo(QStringLiteral("MOV_INVOICES"), id);
    int auswahl = 100; // open read-only
    auto *f = rechnungOeffnen(QStringLiteral("RE-40003"), &auswahl);
    ASSERT_TRUE(f);
    ASSERT_TRUE(rechnung->SchreibschutzAktiv);
    EXPECT_FALSE(f->Kopffelder()->isEnabled());
    ASSERT_TRUE(f->SeiteZahlungen);
    EXPECT_FALSE(f->SeiteZahlungen->isEnabled());
    EXPECT_FALSE(f->AdvOfficePager1()->isTabEnabled(f->AdvOfficePager1()->indexOf(f->SeiteZahlungen)));
    EXPECT_FALSE(fake.frame) << "its tab takes no click, and nothing is made for a page not shown";
    // Brought to front all the same, the page's frame takes no payments either.
    f->AdvOfficePager1()->setCurrentWidget(f->SeiteZahlungen);
    ASSERT_TRUE(fake.frame);
    EXPECT_TRUE(fake.schreibschutz);
    // The other workstation's lock row is committed: it goes with it, not with the rollback.
    rechnung.reset();
    EXPECT_TRUE(andere->LoescheSperrDatensatz(id, QStringLiteral("MOV_INVOICES")));
}

// Plays reports from the payments page and checks two head fields: the state itself is always
// copied, while the ignore flag moves only for a condition that counts as paid.
TEST_F(Rechnungsframe, ThePaymentStateOfThePageIsTakenIntoTheHead)
{
    fakeZahlungen();
    const int id = rechnungsID(QStringLiteral("RE-40003"));
    struct Fall
    {
        int kondition; // 50 counts as paid
        std::uint8_t status;
        int vorher, nachher; // IGNORE_SET_AS_PAYED
    };
    // With condition 50, states 20 and 10 turn the flag from 0 to -1, and state 30 turns it back
    // from -1 to 0. Condition 1 does not count as paid, so state 30 leaves the flag at -1.
    const Fall faelle[] = {{50, 20, 0, -1}, {50, 10, 0, -1}, {50, 30, -1, 0}, {1, 30, -1, -1}};
    for (const Fall &c : faelle) {
        SCOPED_TRACE(testing::Message() << c.kondition << "/" << int(c.status));
        sql(QStringLiteral("update MOV_INVOICES set PAYMENT_CONDITIONID = %1, IGNORE_SET_AS_PAYED = %2 where ID = %3")
                .arg(c.kondition)
                .arg(c.vorher)
                .arg(id));
        ASSERT_TRUE(rechnungOeffnen(QStringLiteral("RE-40003")));
        // The callback arrives together with the payments frame, so this also asserts that the
        // page was made while the invoice opened.
        ASSERT_TRUE(fake.status);
        fake.status(c.status);
        db::DataSet &k = *rechnung->KopfDaten();
        EXPECT_EQ(k.field(QStringLiteral("PAYMENT_STATE")).asInteger(), c.status);
        EXPECT_EQ(k.field(QStringLiteral("IGNORE_SET_AS_PAYED")).asInteger(), c.nachher);
    }
}

// Separates two signals: the red totals follow whether the limit is exceeded at the moment, while
// the balloon appears on the step from under to over the limit, or when it is forced. The steps
// build on each other, since each one starts from the state the one before has left.
TEST_F(Rechnungsframe, TheLimitWarningComesOnceOnCrossingTheLimitAndWhenForced)
{
    fakeZahlungen();
    const int id = rechnungsID(QStringLiteral("RE-40003"));
    sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0, IGNORE_INVOICE_LIMIT = 0, PAYMENT_CONDITIONID = 1 where ID = %1").arg(id));
    // 700.00 open elsewhere under a limit of 1000.00.
    const double offen = ferolt::documents::ErmittleOffenenRechnungsBetragDesKunden(trans.get(), 1, id);
    // The limit is set relative to what the customer owes elsewhere, so this invoice has exactly
    // 300.00 left whatever the demo data adds up to. The 'f' format with two places writes a
    // decimal point, as SQL needs it.
    sql(QStringLiteral("update BAS_CONTACTS set INVOICELIMIT = %1 where ID = 1").arg(offen + 300.00, 0, 'f', 2));
    auto *f = rechnungOeffnen(QStringLiteral("RE-40003"));
    ASSERT_TRUE(f);
    db::DataSet &k = *rechnung->KopfDaten();
    ferolt::ui::BalloonHint &b = *f->Zusammenfassung()->Hinweis;
    // Changes the invoice total as the editor sees it: the value goes into the head field and the
    // totals are refreshed. The data set must be in edit mode before a field is written, and a
    // posted head has left that mode.
    auto gesamt = [&](double v) {
        if (!k.isEditing())
            k.edit();
        k.field(QStringLiteral("TOTALGROSS_REDUCED_LC")).setDouble(v);
        f->GesamtWertLabelsPositionieren();
    };
    auto rot = [&] { return f->Zusammenfassung()->Bruttobetrag->styleSheet().contains(QStringLiteral("red")); };
    // Exactly at the limit is not over it. With 700.00 open and a limit of 1000.00, a total of
    // 300.00 gives 1000.00 and stays quiet, while 300.01 gives 1000.01 and warns.
    gesamt(300.00);
    EXPECT_FALSE(rot());
    EXPECT_FALSE(b.isShowing());
    gesamt(300.01);
    EXPECT_TRUE(rot());
    for (QLabel *l : {f->Zusammenfassung()->Nettobetrag, f->Zusammenfassung()->NettobetragFW, f->Zusammenfassung()->BruttobetragFW})
        EXPECT_TRUE(l->styleSheet().contains(QStringLiteral("red")));
    ASSERT_TRUE(b.isShowing());
    EXPECT_EQ(b.text(), QStringLiteral("Das Limit von %1 für offene Rechnungen zu diesem Kunden wurde überschritten.")
                            .arg(BetragNachGrundeinstellung(offen + 300.00)));
    EXPECT_EQ(b.header(), QStringLiteral("Rechnungslimit überschritten"));
    EXPECT_EQ(b.durationMs(), 10000);
    EXPECT_EQ(b.control(), f->Zusammenfassung()->Bruttobetrag);
    // The total rises further, but the limit was already exceeded before, so the colour stays and
    // no balloon shows.
    gesamt(310.00);
    EXPECT_TRUE(rot());
    EXPECT_FALSE(b.isShowing());
    // true forces the warning, without a new crossing.
    f->RechnungsLimitWarnungAktualisieren(true);
    EXPECT_TRUE(b.isShowing());
    // Back under the limit and over again: a new crossing warns again.
    gesamt(100.00);
    EXPECT_FALSE(rot());
    gesamt(400.00);
    EXPECT_TRUE(b.isShowing());
    // A new payment state reads the limit and the open amounts anew.
    zahlungenZeigen(f);
    ASSERT_TRUE(fake.status);
    // The total still stands at 400.00. With 1000.00 left it is within the limit, with 300.00 left
    // it is over again. The database is changed behind the editor's back, so the colour can only
    // follow if the callback reads the limit anew.
    sql(QStringLiteral("update BAS_CONTACTS set INVOICELIMIT = %1 where ID = 1").arg(offen + 1000.00, 0, 'f', 2));
    fake.status(20);
    EXPECT_FALSE(rot());
    sql(QStringLiteral("update BAS_CONTACTS set INVOICELIMIT = %1 where ID = 1").arg(offen + 300.00, 0, 'f', 2));
    fake.status(20);
    EXPECT_TRUE(rot());
    // Still over the limit: the payment state warns no second time.
    b.hideBalloon();
    fake.status(20);
    EXPECT_TRUE(rot());
    EXPECT_FALSE(b.isShowing());
    // Without a customer there is no limit.
    k.field(QStringLiteral("CONTACTID")).clear();
    fake.status(20);
    EXPECT_FALSE(rot());
    // Gives the head its customer back; otherwise the quiet checks in the loop would pass for lack
    // of a customer.
    k.field(QStringLiteral("CONTACTID")).setInteger(1);
    // Nothing when the limit is to be ignored or the condition counts as paid.
    for (const char *setzen : {"IGNORE_INVOICE_LIMIT", "PAYMENT_CONDITIONID"}) {
        SCOPED_TRACE(setzen);
        const bool ignorieren = qstrcmp(setzen, "IGNORE_INVOICE_LIMIT") == 0;
        // Exactly one of the two reasons holds in each pass: first the ignore flag is -1 with the
        // ordinary condition 1, then the flag is 0 with condition 50. Each reason must silence the
        // warning by itself.
        k.field(QStringLiteral("IGNORE_INVOICE_LIMIT")).setInteger(ignorieren ? -1 : 0);
        k.field(QStringLiteral("PAYMENT_CONDITIONID")).setInteger(ignorieren ? 1 : 50);
        gesamt(500.00);
        EXPECT_FALSE(rot());
        // Forcing does not get past these two reasons: it skips the question of a new crossing,
        // not the question whether there is a limit to watch.
        f->RechnungsLimitWarnungAktualisieren(true);
        EXPECT_FALSE(b.isShowing());
    }
}

// The same batch of products goes into an invoice and into a delivery note. The invoice must warn
// even though it was over its limit before, and the delivery note must show nothing.
TEST_F(Rechnungsframe, AProductBatchForcesTheLimitWarningOfAnInvoiceOnly)
{
    const int id = rechnungsID(QStringLiteral("RE-40003"));
    sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0, IGNORE_INVOICE_LIMIT = 0, PAYMENT_CONDITIONID = 1 where ID = %1").arg(id));
    const double offen = ferolt::documents::ErmittleOffenenRechnungsBetragDesKunden(trans.get(), 1, id);
    // Leaves 300.00, while this invoice shows a gross total of 460.53, so it is over the limit
    // from the start and adding a product is no new crossing.
    sql(QStringLiteral("update BAS_CONTACTS set INVOICELIMIT = %1 where ID = 1").arg(offen + 300.00, 0, 'f', 2));
    TProduktStapel stapel;
    TAusgewaehltesProdukt p;
    p.ID = 1;
    p.Nummer = QStringLiteral("P-30001");
    p.Menge = 1;
    p.MehrwertSteuerCode = 1;
    stapel << p;
    // Already over the limit when opened: only the batch's forced refresh warns again.
    auto *f = rechnungOeffnen(QStringLiteral("RE-40003"));
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->RechnungsLimitWarnungAktiv);
    ferolt::ui::BalloonHint &b = *f->Zusammenfassung()->Hinweis;
    // Takes away the warning from opening, so that a balloon seen after the batch must come from
    // the batch.
    b.hideBalloon();
    auto *bereich = f->positionsArea()->findChild<ferolt::editors::PositionsBereich *>();
    ASSERT_TRUE(bereich);
    bereich->aktionen().ProduktStapelEinfuegen(stapel);
    EXPECT_TRUE(b.isShowing());
    EXPECT_TRUE(b.text().startsWith(QStringLiteral("Das Limit von ")));
    // A delivery note has no limit: nothing is shown.
    auto *l = lieferscheinOeffnen(QStringLiteral("LS-20002"));
    ASSERT_TRUE(l);
    auto *lb = l->positionsArea()->findChild<ferolt::editors::PositionsBereich *>();
    ASSERT_TRUE(lb);
    lb->aktionen().ProduktStapelEinfuegen(stapel);
    EXPECT_FALSE(l->Zusammenfassung()->Hinweis->isShowing());
}

// Invoice and customer both carry the exemption. Opening then turns a stored gross price kind (0)
// into net (1), and going back to gross needs the user's consent.
TEST_F(Rechnungsframe, AnExemptCustomerGetsNetPricesAndIsAskedBeforeGross)
{
    const int id = rechnungsID(QStringLiteral("RE-40003"));
    sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0, PRICEKIND = 0, VATEXEMPTIONID = 1 where ID = %1").arg(id));
    sql(QStringLiteral("update BAS_CONTACTS set VATEXEMPTIONID = 1 where ID = (select CONTACTID from MOV_INVOICES where ID = %1)").arg(id));
    auto *f = rechnungOeffnen(QStringLiteral("RE-40003"));
    ASSERT_TRUE(f);
    db::DataSet &k = *rechnung->KopfDaten();
    EXPECT_EQ(k.field(QStringLiteral("PRICEKIND")).asInteger(), 1);
    EXPECT_EQ(f->Preisleiste()->cxImageComboBoxBruttoNettoPreise->value().toInt(), 1);
    const QString frage = QStringLiteral("Für diesen Kunden gilt eine Mehrwertsteuerbefreiung. Wollen Sie diese Rechnung wirklich mit "
                                         "Bruttopreisen anlegen?");
    // No comes first. It leaves the price kind at net, so the second round starts from the same
    // state and Yes really has something to change.
    for (int antwort : {int(ferolt::ui::ButtonNo), int(ferolt::ui::ButtonYes)}) {
        SCOPED_TRACE(antwort);
        dialoge->clear();
        dialoge->queue(antwort);
        f->Preisleiste()->cxImageComboBoxBruttoNettoPreise->setValue(0);
        // Setting the box's value does not by itself take the choice over; this call does. After a
        // No, the box has to be set back as well, which is why field and box are compared with the
        // same value.
        f->PreisArtUebernehmen();
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_EQ(dialoge->last().text, frage);
        const int erwartet = antwort == ferolt::ui::ButtonYes ? 0 : 1;
        EXPECT_EQ(k.field(QStringLiteral("PRICEKIND")).asInteger(), erwartet);
        EXPECT_EQ(f->Preisleiste()->cxImageComboBoxBruttoNettoPreise->value().toInt(), erwartet);
    }
}

// RE-40004 is exempt by the reason chosen in the invoice, its Austrian customer given none of his
// own: the invoice keeps its gross prices and switching to them asks nothing about the customer.
TEST_F(Rechnungsframe, AnInvoiceExemptByItsOwnChoiceKeepsItsPriceKindAndAsksNothing)
{
    const int id = rechnungsID(QStringLiteral("RE-40004"));
    sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0, PRICEKIND = 0 where ID = %1").arg(id));
    sql(QStringLiteral("update BAS_CONTACTS set VATEXEMPTIONID = 0 where ID = (select CONTACTID from MOV_INVOICES where ID = %1)").arg(id));
    // These two assertions pin down the precondition in the data: the invoice has an exemption of
    // its own and the customer has none. If the demo data changed, the test would stop here
    // instead of passing for the wrong reason.
    ASSERT_EQ(wert(QStringLiteral("select VATEXEMPTIONID from MOV_INVOICES where ID = %1").arg(id)).toInt(), 3);
    ASSERT_EQ(wert(QStringLiteral("select coalesce(C.VATEXEMPTIONID, 0) from BAS_CONTACTS C join MOV_INVOICES H on H.CONTACTID = C.ID "
                                  "where H.ID = %1")
                       .arg(id))
                  .toInt(),
              0);
    auto *f = rechnungOeffnen(QStringLiteral("RE-40004"));
    ASSERT_TRUE(f);
    db::DataSet &k = *rechnung->KopfDaten();
    EXPECT_EQ(k.field(QStringLiteral("PRICEKIND")).asInteger(), 0);
    EXPECT_EQ(f->Preisleiste()->cxImageComboBoxBruttoNettoPreise->value().toInt(), 0);
    dialoge->clear();
    // Net first, then gross. The invoice starts out with gross prices, so only after the detour is
    // choosing gross a real change that could raise the question.
    for (int art : {1, 0}) {
        f->Preisleiste()->cxImageComboBoxBruttoNettoPreise->setValue(art);
        f->PreisArtUebernehmen();
        EXPECT_EQ(k.field(QStringLiteral("PRICEKIND")).asInteger(), art);
    }
    EXPECT_EQ(dialoge->requests().size(), 0u);
}

// For a delivery note LOCKED only tells that it was output and does not stop editing, in contrast
// to the invoice's locked state tested above.
TEST_F(Rechnungsframe, AnOutputDeliveryNoteStaysEditableAndShowsNoInvoiceFields)
{
    fakeZahlungen();
    auto *f = lieferscheinOeffnen(QStringLiteral("LS-20001"));
    ASSERT_TRUE(f);
    EXPECT_EQ(lieferschein->KopfDaten()->field(QStringLiteral("LOCKED")).asInteger(), -1);
    EXPECT_TRUE(f->Kopffelder()->isEnabled());
    EXPECT_TRUE(f->Partner()->isEnabled());
    auto *bereich = f->positionsArea()->findChild<ferolt::editors::PositionsBereich *>();
    ASSERT_TRUE(bereich);
    EXPECT_FALSE(bereich->grid().readOnly());
    EXPECT_FALSE(hatSeite(f->AdvOfficePager1(), QStringLiteral("Zahlungen")));
    // The hooks are installed in this test, so a missing frame comes from the kind of document and
    // not from missing payment functions.
    EXPECT_FALSE(fake.frame);
    EXPECT_EQ(beschriftung(f->Kopffelder(), f->Kopffelder()->cxDBDateEditDatum), QStringLiteral("Datum:"));
    // The delivery note's head reads as the invoice's, with its own words for number, category and state.
    for (auto [feld, text] : {std::pair<QWidget *, const char *>{f->Kopffelder()->DIRegExMaskEditNummer, "Lieferscheinnummer:"},
                              {f->Kopffelder()->cxDBExtLookupComboBoxSachbearbeiter, "Sachbearbeiter / -in:"},
                              {f->Kopffelder()->cxDBTextEditUStIdNr, "USt-Ident.Nr.:"},
                              {f->Kopffelder()->cxDBImageComboBoxKategorie, "Lieferscheinkategorie:"},
                              {f->Kopffelder()->cxDBImageComboBoxStatus, "Lieferscheinstatus:"}})
        EXPECT_EQ(beschriftung(f->Kopffelder(), feld), QString::fromUtf8(text));
    EXPECT_FALSE(f->Kopffelder()->cxDBDateEditLieferdatum->isVisible());
    // Its own category and state lists, set to the stored values.
    db::DataSet &k = *lieferschein->KopfDaten();
    // Each box is compared with the stored column of the head, and a value above 0 rules out that
    // both merely agree on being empty.
    for (auto [box, spalte] : {std::pair{f->Kopffelder()->cxDBImageComboBoxKategorie, "DELIVERY_CATEGORY"},
                               std::pair{f->Kopffelder()->cxDBImageComboBoxStatus, "DELIVERY_STATE"}}) {
        SCOPED_TRACE(spalte);
        EXPECT_GT(box->count(), 1);
        EXPECT_EQ(box->value().toInt(), k.field(QLatin1String(spalte)).asInteger());
        EXPECT_GT(box->value().toInt(), 0);
    }
}

// Goes through each kind of document that has positions and looks up the constraint name it states
// in Firebird's system tables. A count of 1 means that the constraint exists under that name on
// exactly the positions table of that kind; a renamed constraint gives 0.
TEST_F(Rechnungsframe, EveryKindNamesTheProductForeignKeyItsPositionsReallyHave)
{
    // A held product is told by the constraint in the database's refusal: a wrong name hides it.
    for (const ferolt::documents::DocumentKindTraits *t : ferolt::documents::AlleVorgangsArtTraits()) {
        if (!t->HatPositionen())
            continue;
        SCOPED_TRACE(t->Bezeichnung.toStdString());
        EXPECT_EQ(anzahl(QStringLiteral("RDB$RELATION_CONSTRAINTS"),
                         QStringLiteral("RDB$CONSTRAINT_NAME = '%1' and RDB$RELATION_NAME = '%2'")
                             .arg(t->ProduktSperrConstraint, t->VorgangsPositionsTabelle)),
                  1);
    }
    EXPECT_EQ(ferolt::documents::VorgangsArtTraits(2)->ProduktTypAusschluss, 2);
    EXPECT_EQ(ferolt::documents::VorgangsArtTraits(3)->ProduktTypAusschluss, 0);
}


// Removing the payments as the payments library would; the code it answers with.
struct GebuchteZahlungen : ferolt::documents::DocumentPayments
{
    // Answers with the code that the cases below use for a failed removal. Those cases are about
    // removing payments, not about booking them.
    std::uint8_t bookPaidDocument(db::FbTransaction *, const ferolt::documents::TVorgangsZahlungsBuchung &) override { return 252; }
    std::uint8_t deleteDocumentPayments(db::FbTransaction *, std::int32_t id, TVorgangsArt kind, bool writeState, std::int32_t &locked,
                                        bool checkCondition) override
    {
        // Counted before anything else, so a test can tell a removal that was refused from one
        // that was never tried.
        ++geloescht;
        EXPECT_EQ(kind, 3);
        // The editor asks for the removal alone: the payment state is not to be written and the
        // condition not to be checked again, since it is just being changed.
        EXPECT_FALSE(writeState);
        EXPECT_FALSE(checkCondition);
        vorgang = id;
        locked = 806;
        return antwort;
    }
    int geloescht = 0, vorgang = 0;
    // The code to answer with, set by each case: 0 for success, 254 for a payment held by another
    // user and 252 for a failure.
    std::uint8_t antwort = 0;
};

// Changing the payment condition of an invoice that has payments would delete them, so several
// gates stand before it. Each case closes one gate and checks that the old condition is back, how
// often a removal was tried and which message appeared.
TEST_F(Rechnungsframe, AnotherPaymentConditionGuardsTheBookedPayments)
{
    const int id = rechnungsID(QStringLiteral("RE-40003"));
    // One particular payment row, the lowest by ID, is needed because a later case locks it from
    // another workstation and the end of each pass checks the editor's own lock on it.
    const int zeile = wert(QStringLiteral("select first 1 ID from MOV_PAYMENT_POSITIONS where INVOICEID = %1 order by ID").arg(id)).toInt();
    ASSERT_GT(zeile, 0);
    sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0, PAYMENT_CONDITIONID = 1 where ID = %1").arg(id));
    auto zahlungen = std::make_shared<GebuchteZahlungen>();
    // The setter returns the service that was installed before, which is put back at the end of
    // the test.
    auto vorher = ferolt::documents::setDocumentPayments(zahlungen);
    QStringList verweigert;
    auto rechte = gridAktionsDienste().rechtErteilt;
    // Grants each right that is not listed in verweigert. The list is captured by reference, so a
    // case only has to change the list, and the function has to be replaced again before the list
    // goes out of scope.
    gridAktionsDienste().rechtErteilt = [&](const QString &r) { return !verweigert.contains(r); };
    const QString frage = QStringLiteral("Zu dieser Rechnung gibt es bereits eine Zahlung. Wenn Sie diese Zahlungsart auswählen wird die "
                                         "Zahlung gelöscht.\n\r\n\rWollen Sie diese Zahlungsart wirklich auswählen?");
    const QString gesperrt = QStringLiteral("Die Zahlungsart kann nicht geändert werden, da eine der Zahlungen zu dieser Rechnung durch "
                                            "einen anderen Benutzer gesperrt ist.");
    struct Fall
    {
        const char *name;
        int wert;
        int antwort;          // the question's answer, 0: none asked
        std::uint8_t loeschen; // the removal's code
        bool ohneRecht, anderswo;
        int erwartet;         // PAYMENT_CONDITIONID afterwards
        int geloescht;
        QString meldung;      // the last message, empty: the question
    };
    // The two locked cases differ in when the lock is found. A held line is noticed before the
    // question, so nothing is asked and no removal is tried. With code 254 the user has already
    // said Yes and the removal was tried once before it was refused. Both end at condition 1 with
    // the same message.
    const std::vector<Fall> faelle = {
        {"No sets back", 3, ferolt::ui::ButtonNo, 0, false, false, 1, 0, {}},
        {"Yes removes the payments", 3, ferolt::ui::ButtonYes, 0, false, false, 3, 1, {}},
        {"the choose item sets back", 0, 0, 0, false, false, 1, 0, QStringLiteral("-")},
        {"without the right", 3, 0, 0, true, false, 1, 0, QStringLiteral("Fehlende Rechte...")},
        {"a line held elsewhere", 3, 0, 0, false, true, 1, 0, gesperrt},
        {"a payment held elsewhere", 3, ferolt::ui::ButtonYes, 254, false, false, 1, 1, gesperrt},
        {"the removal failed", 3, ferolt::ui::ButtonYes, 252, false, false, 1, 1,
         QStringLiteral("Die gespeicherte Zahlung konnte nicht gelöscht werden. Die Zahlungsart kann nicht geändert werden.")},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.name);
        // A condition taken over is posted at once: each case starts from the stored one.
        rechnung.reset();
        sql(QStringLiteral("update MOV_INVOICES set PAYMENT_CONDITIONID = 1 where ID = %1").arg(id));
        verweigert = c.ohneRecht ? QStringList{QStringLiteral("xZahlungen_Loeschen")} : QStringList{};
        zahlungen->geloescht = 0;
        zahlungen->antwort = c.loeschen;
        if (c.anderswo)
            sperrenAnderswo(QStringLiteral("MOV_PAYMENT_POSITIONS"), zeile);
        auto *f = rechnungOeffnen(QStringLiteral("RE-40003"));
        ASSERT_TRUE(f);
        db::DataSet &k = *rechnung->KopfDaten();
        k.edit();
        // Starts from a state other than 30, so the check below can tell a condition that sets the
        // paid state from one that leaves it alone.
        k.field(QStringLiteral("PAYMENT_STATE")).setInteger(20);
        dialoge->clear();
        // An answer is queued only where a question is expected.
        if (c.antwort)
            dialoge->queue(c.antwort);
        auto *box = f->Kopffelder()->cxDBImageComboBoxStdZahlungskondition;
        ASSERT_TRUE(box->setValue(c.wert));
        // Setting the value only marks the entry; this call does what follows when a user picks
        // it, including the question and the setting back.
        f->Listen()->handle(box);
        EXPECT_EQ(k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger(), c.erwartet);
        EXPECT_EQ(zahlungen->geloescht, c.geloescht);
        // Condition 3 (cash) counts as paid: choosing it sets the paid state at once.
        EXPECT_EQ(k.field(QStringLiteral("PAYMENT_STATE")).asInteger(), c.erwartet == 3 ? 30 : 20);
        if (c.meldung.isEmpty()) {
            ASSERT_FALSE(dialoge->requests().isEmpty());
            EXPECT_EQ(dialoge->last().text, frage);
        } else if (c.meldung == QLatin1String("-")) {
            // "-" stands for no message at all, and an empty text stands for the question itself.
            EXPECT_TRUE(dialoge->requests().isEmpty());
        } else {
            ASSERT_FALSE(dialoge->requests().isEmpty());
            // A message may carry the expected words in its caption, its instruction or its text,
            // so each of these is accepted.
            EXPECT_TRUE(dialoge->last().text == c.meldung || dialoge->last().instruction == c.meldung
                        || dialoge->last().caption == c.meldung || dialoge->last().text.contains(c.meldung))
                << dialoge->last().text.toStdString();
        }
        // Our own lock on the line is gone whatever happened.
        EXPECT_FALSE(TFO_HauptdatenModulDM::instance()->LoescheSperrDatensatz(QStringLiteral("MOV_PAYMENT_POSITIONS"), zeile));
        rechnung.reset();
        andere.reset();
        zweite.reset();
    }
    gridAktionsDienste().rechtErteilt = rechte;
    ferolt::documents::setDocumentPayments(vorher);
}

// The chosen address goes into every position, not only into the current one. Afterwards the
// customer kind is switched to a free customer and back, to see which fields go with it.
TEST_F(Rechnungsframe, TheDeliveryAddressIsChosenForEveryPositionAndAFreeCustomerHasNone)
{
    const int id = rechnungsID(QStringLiteral("RE-40003"));
    sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0 where ID = %1").arg(id));
    auto *f = rechnungOeffnen(QStringLiteral("RE-40003"));
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->ButtonLieferanschriftAuswaehlen);
    db::DataSet &k = *rechnung->KopfDaten();
    const int kontakt = k.field(QStringLiteral("CONTACTID")).asInteger();
    const int haupt = wert(QStringLiteral("select MAIN_ADDRESSID from BAS_CONTACTS where ID = %1").arg(kontakt)).toInt();
    ASSERT_GT(haupt, 0);
    // The dialog's entry is picked by its street, read from the database here, so the test does
    // not depend on the order in which the dialog lists the addresses.
    const QString strasse = wert(QStringLiteral("select STREET from BAS_CONTACT_ADDRESSES where ID = %1").arg(haupt)).toString();
    testsupport::ModalSteps schritte;
    schritte.add([&](QDialog *d) { anschriftMitStrasseNehmen(d, strasse); });
    f->ButtonLieferanschriftAuswaehlen->click();
    EXPECT_EQ(rechnung->pub_LieferAnschriftID, haupt);
    db::DataSet &p = *rechnung->PositionsDaten();
    // Counted so that an empty set of positions, for which the loop would check nothing, does not
    // pass.
    int positionen = 0;
    for (p.first(); !p.eof(); p.next(), ++positionen)
        EXPECT_EQ(p.field(QStringLiteral("DELIVERY_ADDRESSID")).asInteger(), haupt);
    EXPECT_GT(positionen, 0);
    EXPECT_TRUE(f->cxTextEditLieferanschrift->text().contains(strasse)) << f->cxTextEditLieferanschrift->text().toStdString();

    // Set by hand to a value other than 0, so that the 0 after the switch shows that it was
    // cleared.
    f->LimitOffeneRechnungen = 5000;
    f->KundenArtUmschalten(0, false);
    // isHidden looks at the widget's own hidden state, so the answer does not depend on which page
    // is in front.
    EXPECT_TRUE(f->cxTextEditLieferanschrift->isHidden()) << "a free customer has no delivery address";
    EXPECT_TRUE(f->ButtonLieferanschriftAuswaehlen->isHidden());
    EXPECT_DOUBLE_EQ(f->LimitOffeneRechnungen, 0) << "nor a limit";
    f->KundenArtUmschalten(1, false);
    EXPECT_FALSE(f->cxTextEditLieferanschrift->isHidden());
}

// Drags a product and a service from an invoice into a delivery note, once as a move and once as a
// copy. The delivery note takes only the goods, and the refused service must not get lost in the
// invoice when moving.
TEST_F(Rechnungsframe, AServiceDraggedIntoADeliveryNoteStaysInTheInvoice)
{
    const int re = rechnungsID(QStringLiteral("RE-40003"));
    sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0 where ID = %1").arg(re));
    const int ls = lieferscheinID(QStringLiteral("LS-20002"));
    TProduktStapel stapel;
    for (auto [pid, nummer] : {std::pair{3, "P-30003"}, std::pair{6, "P-30006"}}) {
        TAusgewaehltesProdukt p;
        p.ID = pid;
        p.Nummer = QLatin1String(nummer);
        p.Menge = 2;
        p.MehrwertSteuerCode = 1;
        stapel << p;
    }
    // Filled in two steps: arg replaces the lowest numbered marker still present, so the invoice's
    // ID goes into %1 here, and a later arg(3) or arg(6) puts the product into %2.
    const QString inRechnung = QStringLiteral("INVOICEID = %1 and PRODUCTID = %2").arg(re);
    const QString imLieferschein = QStringLiteral("DELIVERYID = %1 and PRODUCTID = %2").arg(ls);
    for (const bool kopieren : {false, true}) {
        SCOPED_TRACE(kopieren ? "copy" : "move");
        lieferschein.reset();
        auto *f = rechnungOeffnen(QStringLiteral("RE-40003"));
        ASSERT_TRUE(f);
        ferolt::editors::PositionsBereich &a = *f->positionsArea()->findChild<ferolt::editors::PositionsBereich *>();
        const int vorher = anzahl(QStringLiteral("MOV_INVOICES_POSITIONS"), inRechnung.arg(3));
        grid::GridView *v = a.grid().view();
        // The IDs of the rows that had a product beforehand. An empty row is left out
        // deliberately: the batch fills it, and it has to count as a new row when the selection is
        // made.
        QList<int> alt;
        // The rows with a product before the batch (its first product fills the empty last row).
        for (int z = 0; z < v->rowCount(); ++z)
            if (const int id = v->value(z, v->columnByName(QStringLiteral("ID"))).toInt();
                wert(QStringLiteral("select coalesce(PRODUCTID, 0) from MOV_INVOICES_POSITIONS where ID = %1").arg(id)).toInt() > 0)
                alt << id;
        ASSERT_TRUE(a.aktionen().ProduktStapelEinfuegen(stapel).isEmpty());
        auto *l = lieferscheinOeffnen(QStringLiteral("LS-20002"));
        ASSERT_TRUE(l);
        ferolt::editors::PositionsBereich &b = *l->positionsArea()->findChild<ferolt::editors::PositionsBereich *>();
        const int imLsVorher = anzahl(QStringLiteral("MOV_DELIVERIES_POSITIONS"), imLieferschein.arg(3));

        v->clearSelection();
        int dienstleistung = 0;
        for (int z = 0; z < v->rowCount(); ++z) {
            const int id = v->value(z, v->columnByName(QStringLiteral("ID"))).toInt();
            const int pid = wert(QStringLiteral("select PRODUCTID from MOV_INVOICES_POSITIONS where ID = %1").arg(id)).toInt();
            // Selects only what the batch has added, even if the invoice already had positions
            // with these products. The ID of the service's row is kept to check later that this
            // very row has stayed.
            if ((pid == 3 || pid == 6) && !alt.contains(id)) {
                v->selectRow(z, true);
                if (pid == 6)
                    dienstleistung = id;
            }
        }
        ASSERT_EQ(v->selectedRowCount(), 2);
        dialoge->clear();
        ASSERT_TRUE(a.aktionen().dragDrop().beginDrag());
        // Only the row under the mouse carries the drop line.
        EXPECT_TRUE(b.aktionen().dragDrop().dragOver(0));
        EXPECT_EQ(b.aktionen().dragDrop().markerRow(), 0);
        EXPECT_TRUE(b.aktionen().dragDrop().dragOver(1));
        EXPECT_EQ(b.aktionen().dragDrop().markerRow(), 1);
        // With the Ctrl key held the drop copies, without it the drop moves. After the drop the
        // marker is back at -1, which means that no row carries the line.
        b.aktionen().dragDrop().drop(0, kopieren ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_EQ(b.aktionen().dragDrop().markerRow(), -1);
        a.aktionen().dragDrop().endDrag();

        EXPECT_EQ(anzahl(QStringLiteral("MOV_DELIVERIES_POSITIONS"), imLieferschein.arg(3)), imLsVorher + 1) << "the goods arrived";
        EXPECT_EQ(anzahl(QStringLiteral("MOV_DELIVERIES_POSITIONS"), imLieferschein.arg(6)), 0) << "no service in a delivery note";
        EXPECT_EQ(anzahl(QStringLiteral("MOV_INVOICES_POSITIONS"), inRechnung.arg(6) + QStringLiteral(" and ID = %1").arg(dienstleistung)), 1)
            << "the refused service stays in the invoice";
        // vorher was counted before the batch added one row of goods. After a copy that row is
        // still there, which gives vorher + 1; after a move its product is gone, which gives
        // vorher again.
        EXPECT_EQ(anzahl(QStringLiteral("MOV_INVOICES_POSITIONS"), inRechnung.arg(3)), kopieren ? vorher + 1 : vorher)
            << "a move empties the goods row only";
        ASSERT_FALSE(dialoge->requests().isEmpty());
        EXPECT_EQ(dialoge->last().text, QStringLiteral("Ihre Auswahl enthielt eine oder mehrere Dienstleistungen.\n\rDa Dienstleistungen "
                                                       "nicht geliefert werden, werden die in Lieferscheinen nicht berücksichtigt."));
        lieferschein.reset();
        rechnung.reset();
        // Undoes the batch and the drop so that the copy starts from the same data as the move.
        // Both documents are closed before this, and the statement that unlocks the invoice has to
        // be repeated because the rollback took it back too.
        trans->rollback();
        trans->start();
        sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0 where ID = %1").arg(re));
    }
}

} // namespace

// The invoice takes the customer's invoice address and invoice person, whether he is the configured
// default customer of a new invoice or typed by his number in the editor: K-10001 names Frau
// Dr. Schmidt as invoice person beside his main person Herr Berg; a separate invoice address
// brings its own name, street and person.
TEST_F(Rechnungsframe, AnInvoiceTakesTheInvoiceAddressAndPersonOfItsCustomer)
{
    // The customer is looked up by number, so the test does not rely on the ID he has in the demo
    // data.
    const int kunde = wert(QStringLiteral("select ID from BAS_CONTACTS where CONTACTNO = 'K-10001'")).toInt();
    const struct
    {
        const char *fall;
        bool eigeneRechnungsanschrift, standardKunde;
        const char *name1, *strasse, *person;
        int art;
    } faelle[] = {
        {"default customer", false, true, "Müller Haustechnik GmbH", "Friedrichstraße 12", "Schmidt", 2},
        {"typed customer", false, false, "Müller Haustechnik GmbH", "Friedrichstraße 12", "Schmidt", 2},
        {"default customer, own invoice address", true, true, "Müller Buchhaltung", "Postfach 7", "Berg", 2},
        {"typed customer, own invoice address", true, false, "Müller Buchhaltung", "Postfach 7", "Berg", 2},
    };
    // A reference into the program's global configuration, so a change to it reaches all later
    // tests unless the copy below is written back.
    ferolt::configuration::TStandardKontakt &standard = Global()->glKonfiguration->StandardKontakte()->skRechnungen;
    const ferolt::configuration::TStandardKontakt vorher = standard;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        sql(QStringLiteral("update BAS_CONTACTS set INV_ADDRESSID = %1 where ID = %2").arg(f.eigeneRechnungsanschrift ? 900 : 1).arg(kunde));
        // Two of the cases need the separate address, so it is inserted only if it is not there
        // yet; a second insert with ID 900 would collide.
        if (f.eigeneRechnungsanschrift && wert(QStringLiteral("select count(*) from BAS_CONTACT_ADDRESSES where ID = 900")).toInt() == 0)
            sql(QStringLiteral("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, PERSONID, COMPANYNAME1, STREET, COUNTRY, "
                               "ZIPCODE, CITY) values (900, %1, 3, 1, 'Müller Buchhaltung', 'Postfach 7', 'DE', '10115', 'Berlin')")
                    .arg(kunde));
        // With 0 there is no default customer, and the invoice starts empty until the number is
        // typed.
        standard.ID = f.standardKunde ? kunde : 0;
        rechnung.reset();
        rechnung = std::make_unique<Rechnung>();
        NeuOptionen o = neu(true);
        o.EingebettetIn = host.get();
        const std::int8_t ergebnis = rechnung->Neu(o);
        // Written back before the assertion on purpose: a failing ASSERT returns from the test at
        // once and would leave the changed default customer behind.
        standard = vorher;
        ASSERT_EQ(ergebnis, 0);
        auto *frame = dynamic_cast<TFR_RechnungNeuBearbeitenFrame01 *>(rechnung->Frame());
        ASSERT_TRUE(frame);
        if (!f.standardKunde) {
            QLineEdit *nummer = frame->Partner()->cxTextEditSucheKundennummer;
            nummer->setFocus();
            QTest::keyClicks(nummer, QStringLiteral("K-10001"));
            // Return ends the input and makes the editor look up the typed number and take over
            // the customer.
            QTest::keyClick(nummer, Qt::Key_Return);
        }
        db::DataSet &k = *rechnung->KopfDaten();
        EXPECT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), kunde);
        EXPECT_EQ(k.field(QStringLiteral("NAME1")).asString(), QString::fromUtf8(f.name1));
        EXPECT_EQ(k.field(QStringLiteral("STREET")).asString(), QString::fromUtf8(f.strasse));
        EXPECT_EQ(k.field(QStringLiteral("ADDRESSID")).asInteger(), f.eigeneRechnungsanschrift ? 900 : 1);
        EXPECT_EQ(k.field(QStringLiteral("CONTACT_KIND")).asInteger(), f.art);
        EXPECT_EQ(k.field(QStringLiteral("PERSON_NAME1")).asString(), QString::fromUtf8(f.person));
        // The separate address was inserted with person 1, whereas the ordinary address goes with
        // the customer's invoice person, whose ID is 2.
        EXPECT_EQ(k.field(QStringLiteral("PERSONID")).asInteger(), QString::fromUtf8(f.person) == QLatin1String("Schmidt") ? 2 : 1);
    }
}

// A payment condition made from the invoice's list ("<neu anlegen>") is taken over as a chosen one:
// its due days, cash discount, dunning days and payment text reach the head at once.
TEST_F(Rechnungsframe, APaymentConditionMadeFromTheListBringsItsTermsAndTexts)
{
    auto &dialog = ferolt::contacts::lookupEntryDialogs().ZahlungsBedingungNeuAnlegen;
    // The dialog hook is global, and its replacement refers to local variables of this test, so it
    // has to be put back before they go.
    const auto vorher = dialog;
    int gefragt = 0;
    // Stands for the condition dialog: the row it stores in the document's transaction.
    dialog = [&](db::FbTransaction *t, int, const QString &) {
        ++gefragt;
        // Runs in the transaction passed in, so the document can read the new row although it has
        // not been committed. The returned ID 60 tells the editor which condition to select.
        firma->dm->IB_ConnectionMain.executeImmediate(
            QStringLiteral("insert into SUP_PAYMENT_CONDITIONS (ID, LABEL_L01, PAYDAYS, CASHDISCOUNT_DAYS, CASHDISCOUNT_PERC, "
                           "SET_AS_PAYED, DAYS_DUNNING1, DAYS_DUNNING2, DAYS_DUNNING3, DAYS_DUNNING4, TEXT_INVOICES_L01) values "
                           "(60, 'Neu 45', 45, 10, 3, 0, 50, 60, 70, 80, 'Zahlbar in 45 Tagen, 3 % Skonto in 10 Tagen.')"),
            t);
        return 60;
    };
    rechnung = std::make_unique<Rechnung>();
    NeuOptionen o = neu(true);
    o.EingebettetIn = host.get();
    ASSERT_EQ(rechnung->Neu(o), 0);
    auto *f = dynamic_cast<TFR_RechnungNeuBearbeitenFrame01 *>(rechnung->Frame());
    ASSERT_TRUE(f);
    db::DataSet &k = *rechnung->KopfDaten();
    // Rules out that the default condition already has 45 days, which would make the later check
    // pass without the new condition.
    ASSERT_NE(k.field(QStringLiteral("PAYDAYS")).asInteger(), 45);
    auto *box = f->Kopffelder()->cxDBImageComboBoxStdZahlungskondition;
    // The entry for a new condition is recognised by its data value -1 and not by its text; -1 in
    // neu itself means that it was not found.
    int neu = -1;
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).toInt() == -1)
            neu = i;
    ASSERT_GE(neu, 0) << "the list offers a new entry";
    // The list dropped down and its entry clicked.
    f->show(); // as its editor window shows it
    kopfSeiteZeigen(*f, QStringLiteral("Einstellungen"));
    ASSERT_TRUE(box->isVisible());
    box->showPopup();
    QAbstractItemView *liste = box->view();
    // The click needs the entry's rectangle inside the list's viewport, and that is known only
    // after the list has dropped down.
    const QRect rechteck = liste->visualRect(liste->model()->index(neu, 0));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, rechteck.center());
    QCoreApplication::processEvents();
    // Put back before the checks, so a failing one does not leave the replacement installed.
    dialog = vorher;
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger(), 60);
    // The figures differ from one another (45, 10, 3, 50, 80), so a value that landed in the wrong
    // head field would be noticed.
    EXPECT_EQ(k.field(QStringLiteral("PAYDAYS")).asInteger(), 45);
    EXPECT_EQ(k.field(QStringLiteral("TRADE_DISCOUNT_DAYS")).asInteger(), 10);
    EXPECT_DOUBLE_EQ(k.field(QStringLiteral("TRADE_DISCOUNT_PERCENTAGE")).asDouble(), 3.0);
    EXPECT_EQ(k.field(QStringLiteral("DAYS_DUNNING1")).asInteger(), 50);
    EXPECT_EQ(k.field(QStringLiteral("DAYS_DUNNING4")).asInteger(), 80);
    EXPECT_EQ(k.field(QStringLiteral("PAYMENT_CONDITION_TEXT_L01")).asString(), QStringLiteral("Zahlbar in 45 Tagen, 3 % Skonto in 10 Tagen."));
    EXPECT_EQ(box->value().toInt(), 60);
}

// Another number range chosen for an invoice by keys gives it the range's next number; where later
// invoices exist, the gap warning names both numbers and the history keeps it, as a typed number
// does. The newest invoice (a new one) switches without a warning.
TEST_F(Rechnungsframe, SwitchingAnOlderInvoiceToAnotherNumberRangeWarnsOfGapsAndWritesItsHistory)
{
    // Adds a second number range for invoices with the ID 900, the prefix "SR", the separator "-"
    // and the number 90001. It is not the default, so an invoice gets it only by choice.
    sql(QStringLiteral("insert into SUP_NUMERATION_RULES (ID, RULE_LABEL, RULE_TYPE, TEMPLATEID, ASSIGNED_TO, CONTACTID, USERID, "
                       "DEFAULT_RULE, PART1, PART2, SEPERATOR1) values (900, 'Sonderrechnungen', 1, (select ID from "
                       "SUP_NUMERATION_TEMPLATES where (ASSIGNED_TO = 8) and (PART1_LABEL = 'Kürzel')), 8, 0, 0, 0, 90001, 'SR', '-')"));
    const QString warnung = QStringLiteral("Achtung: dadurch, dass nach der ausgewählten Rechnung weitere Rechnungen erstellt wurden, "
                                           "kann es durch diese Aktion zu Lücken in den Rechnungsnummern kommen.");
    // The two passes differ only in whether later invoices exist. That alone decides about the
    // warning and the history entry, since the switch of the number is the same in both.
    for (const bool aeltere : {true, false}) {
        SCOPED_TRACE(aeltere ? "an older invoice" : "a new invoice");
        TFR_RechnungNeuBearbeitenFrame01 *f = nullptr;
        if (aeltere) {
            // An open invoice from before every demo invoice.
            sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, CONTACTID, NAME1, PAYMENT_CONDITIONID, CANCELLED, "
                               "LOCKED, DUNNING_INACTIVE) values (-5, 'RE-T5', current_timestamp, 2, 'Weber', 1, 0, 0, 0)"));
            f = rechnungOeffnen(QStringLiteral("RE-T5"));
        } else {
            rechnung.reset();
            rechnung = std::make_unique<Rechnung>();
            NeuOptionen o = neu(true);
            o.EingebettetIn = host.get();
            ASSERT_EQ(rechnung->Neu(o), 0);
            f = dynamic_cast<TFR_RechnungNeuBearbeitenFrame01 *>(rechnung->Frame());
        }
        ASSERT_TRUE(f);
        db::DataSet &k = *rechnung->KopfDaten();
        const QString vorher = k.field(QStringLiteral("INVOICENO")).asString();
        f->show();
        kopfSeiteZeigen(*f, QStringLiteral("Einstellungen"));
        // Cleared after opening, so that only what the switch itself writes and asks is counted
        // below.
        eintraege.clear();
        dialoge->clear();
        auto *box = f->Kopffelder()->cxImageComboBoxNummernKreisAuswahl;
        ASSERT_GE(box->findData(900), 0) << "the new range is offered";
        ASSERT_FALSE(rechnung->SchreibschutzAktiv) << "the invoice is open for editing";
        // The list dropped down and the range clicked.
        box->showPopup();
        QAbstractItemView *liste = box->view();
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(liste->model()->index(box->findData(900), 0)).center());
        QCoreApplication::processEvents();
        const QString nachher = k.field(QStringLiteral("INVOICENO")).asString();
        // Only the beginning is compared, which leaves the last digit of the running number open.
        EXPECT_TRUE(nachher.startsWith(QStringLiteral("SR-9000"))) << nachher.toStdString();
        EXPECT_EQ(f->Kopffelder()->DIRegExMaskEditNummer->text(), nachher);
        const QString geaendert = QStringLiteral("Nummer geändert von \"%1\" zu \"%2\"").arg(vorher, nachher);
        int gewarnt = 0;
        // Searches all requests instead of only the last one, so that a warning shown twice would
        // also fail.
        for (const auto &r : dialoge->requests())
            if (r.text.startsWith(warnung)) {
                ++gewarnt;
                EXPECT_TRUE(r.text.endsWith(geaendert)) << r.text.toStdString();
            }
        EXPECT_EQ(gewarnt, aeltere ? 1 : 0);
        int luecken = 0;
        for (const auto &e : eintraege)
            if (e.EintragsTyp == etvhWarnungNummernkreisLuecken) {
                ++luecken;
                // The history entry ends with the same sentence on the old and the new number as
                // the warning, so what the user was told can be found again later.
                EXPECT_EQ(e.EintragsGrund, QStringLiteral("Mögliche Lücken im Nummernkreis; ") + geaendert);
            }
        EXPECT_EQ(luecken, aeltere ? 1 : 0);
        f->hide();
    }
}

// A new invoice for the default customer K-10001 carries the default payment term with its
// invoice text, edits its texts with the formatting toolbar and shows its payments page before it
// was ever saved.
TEST_F(Rechnungsframe, ANewInvoiceHasTheDefaultTermTextAndItsPaymentsPageBeforeTheFirstSave)
{
    // Installed before the invoice is created, so the new invoice has its payments page. The page
    // needs a stored row to refer to, and the last part of the test checks that showing it
    // provides one.
    fakeZahlungen();
    ferolt::configuration::TStandardKontakt &standard = Global()->glKonfiguration->StandardKontakte()->skRechnungen;
    const ferolt::configuration::TStandardKontakt vorher = standard;
    standard.ID = wert(QStringLiteral("select ID from BAS_CONTACTS where CONTACTNO = 'K-10001'")).toInt();
    rechnung = std::make_unique<Rechnung>();
    NeuOptionen o = neu(true);
    o.EingebettetIn = host.get();
    const std::int8_t neuErgebnis = rechnung->Neu(o);
    // As in the other test with a default customer, the configuration is restored before an
    // assertion can end the test.
    standard = vorher;
    ASSERT_EQ(neuErgebnis, 0);
    auto *f = dynamic_cast<TFR_RechnungNeuBearbeitenFrame01 *>(rechnung->Frame());
    ASSERT_TRUE(f);
    db::DataSet &k = *rechnung->KopfDaten();
    EXPECT_EQ(k.field(QStringLiteral("NAME1")).asString(), QStringLiteral("Müller Haustechnik GmbH"));
    EXPECT_EQ(k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger(), 1);

    kopfSeiteZeigen(*f, QStringLiteral("Textbausteine"));
    QTabWidget *tabs = f->Texte()->RzPageControlTextbausteine;
    ASSERT_TRUE(tabs->isTabEnabled(2));
    EXPECT_EQ(f->Texte()->Editoren[2]->toPlainText().trimmed(),
              QStringLiteral("Zahlbar innerhalb von 14 Tagen mit 2 % Skonto, innerhalb von 30 Tagen ohne Abzug."));
    // Each text has its tool bar, whose actions are bound to its editor.
    for (std::size_t i = 0; i < f->Texte()->Werkzeugleisten.size(); ++i) {
        ASSERT_TRUE(f->Texte()->Werkzeugleisten[i]);
        // The tool bar's actions are also registered with the editor itself. Finding the bold
        // action there shows that each text has its own set, bound to its own editor.
        const QList<QAction *> aktionen = f->Texte()->Editoren[i]->actions();
        EXPECT_TRUE(std::any_of(aktionen.begin(), aktionen.end(), [](QAction *a) { return a->objectName() == QLatin1String("rvActionFontBold1"); }))
            << f->Texte()->Werkzeugleisten[i]->objectName().toStdString();
    }

    // The payments page of the unsaved invoice, made when it is first shown: the head is posted
    // and the payments frame names its row.
    ASSERT_TRUE(f->SeiteZahlungen);
    EXPECT_FALSE(fake.frame) << "nothing made for a page not shown";
    if (!k.isEditing())
        k.edit();
    // Leaves a change in the edit buffer that is not in the database yet. After the page has been
    // shown, the head must be out of edit mode and the name readable by SQL, which proves that the
    // row was really posted.
    k.field(QStringLiteral("NAME2")).setString(QStringLiteral("Einkauf"));
    zahlungenZeigen(f);
    ASSERT_TRUE(fake.frame) << "made before the first save";
    EXPECT_EQ(fake.vorgangsID, k.field(QStringLiteral("ID")).asInteger());
    EXPECT_FALSE(k.isEditing());
    EXPECT_EQ(wert(QStringLiteral("select NAME2 from MOV_INVOICES where ID = %1").arg(fake.vorgangsID)).toString(), QStringLiteral("Einkauf"));
}
