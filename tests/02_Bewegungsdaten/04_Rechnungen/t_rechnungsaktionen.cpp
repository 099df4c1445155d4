// The invoice page's actions beyond editing on the demo company: cancelling with its dialog and
// the payment removal, the undo, deleting with the gap warning, recording a payment or setting
// an invoice open, and the dunning switches. The page writes in its own transaction, so every
// test works on copies of demo invoices that it commits and removes again.
#include "ModalSteps.h"
#include "OwnTransactionRead.h"
#include "RechnungsFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFO_RechnungStornierenAnzeigen01.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_Rechnungen01.h"
#include "02_Bewegungsdaten/10_Zahlungen/ZahlungsDienste.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungenBuchen.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungenLoeschen.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFO_ZahlungenZuVorgangVerwalten01.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFO_ZahlungsZuordnungsOptionen01.h"
#include "documents/editors/PaymentEditorHooks.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "ui/grids/uUN_Tabellenfilter.h"

#include <QAction>
#include <QApplication>
#include <QProgressBar>
#include <QScopeGuard>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using ferolt::invoices::TFR_Rechnungen01;
using ferolt::ui::ButtonNo;
using ferolt::ui::ButtonYes;

namespace {

// A test usually commits its copies first, then opens the page with seite(), selects rows with
// auswaehlen() and drives the page's methods or actions. kopf() and zeilen() afterwards read what
// was stored. The copies have to exist before the page loads, or auswaehlen() finds no row for
// them.
class Aktionen : public RechnungsTest
{
protected:
    void SetUp() override
    {
        RechnungsTest::SetUp();
        // gridAktionsDienste() is shared beyond this fixture, so the check found here is kept and
        // put back in TearDown. The replacement captures this and must not outlive the test
        // object.
        rechte = gridAktionsDienste().rechtErteilt;
        // A right counts as granted unless its name is in verweigert. The list is read at each
        // call, so a test can refuse a right, check the message and clear the list again while the
        // same page stays open.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
        TTabellenfilter *f = glTabellenfilter();
        f->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(uaRechnungen);
        // The call above loads the invoice list's filter criteria, and this line lifts their date
        // limit. Without it the rows shown could depend on the day of the run, for example the
        // copy dated 2016-02-10.
        f->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzDatumsOption = tfzdoUneingeschraenkt;
        ferolt::payments::ZahlungsDiensteRegistrieren();
    }
    void TearDown() override
    {
        // The page goes first, while the hooks, payment services and rights check it works with
        // are still in place.
        ferolt::invoices::RechnungenListeFreigeben();
        // Tests put lambdas here that capture their local variables by reference. Emptying the
        // hooks keeps a later test from calling into variables that no longer exist.
        ferolt::documents::paymentEditorHooks().ZahlungenZuVorgangVerwalten = {};
        ferolt::documents::paymentEditorHooks().MahnungNeu = {};
        ferolt::payments::ZahlungsDiensteEntfernen();
        gridAktionsDienste().rechtErteilt = rechte;
        // The base class ends the test before the copies are deleted. The statements below are
        // committed one by one through jetzt(), and for a copy the test itself deleted they simply
        // match no row.
        RechnungsTest::TearDown();
        for (int id : kopien) {
            // Payments are found through their lines, so they have to be deleted before the lines.
            // In the other order the subselect would come back empty and the payments would stay
            // in the demo company.
            jetzt(QStringLiteral("delete from MOV_PAYMENTS where ID in (select PAYMENTID from MOV_PAYMENT_POSITIONS where INVOICEID = %1)")
                      .arg(id));
            jetzt(QStringLiteral("delete from MOV_PAYMENT_POSITIONS where INVOICEID = %1").arg(id));
            jetzt(QStringLiteral("delete from MOV_PROCESS_INFO_INVOICES where INSTANCE_ID = %1").arg(id));
            jetzt(QStringLiteral("delete from MOV_INVOICES where ID = %1").arg(id));
        }
    }
    // A committed copy of a demo invoice under a new number with the head values given.
    int kopie(const QString &von, const QString &nummer, const QString &setzen = {})
    {
        // setzen is a piece of an SQL update list such as "LOCKED = 0, CANCELLED = -1". Fields not
        // named there keep the values of the invoice copied from, so a copy of RE-40003 starts
        // with payment state 20 and one of RE-40001 with 30.
        const int id = festeKopie(QStringLiteral("MOV_INVOICES"), QStringLiteral("INVOICENO"), von, nummer, setzen,
                                  QStringLiteral("MOV_PROCESS_INFO_INVOICES"));
        // Noted at once, so TearDown removes the copy even when a later ASSERT leaves the test
        // early.
        kopien << id;
        return id;
    }
    // A committed payment of the amount with one line on the invoice; its ID.
    int zahlung(int rechnung, double betrag)
    {
        // The ID is drawn before the inserts because both the payment and its line need it.
        const int id = gelesen(QStringLiteral("select gen_id(MOV_PAYMENTS_PRIMARYKEY, 1) from RDB$DATABASE")).toInt();
        // min(ID) without a group by yields exactly one row, so one payment is inserted, booked on
        // the account with the lowest ID. The same %2 fills the local and the foreign amount,
        // which agree because the exchange rate is 1.
        jetzt(QStringLiteral("insert into MOV_PAYMENTS (ID, LOCATION, USERID, PAYMENT_TYPE, CATEGORY, BANKING_ACCOUNTID, AMOUNT_LC, "
                             "AMOUNT_FC, CURRENCY, EXCHANGERATE, PAYMENT_DATE, PAYMENT_TEXT, ASSIGNEMENT_STATE, UNASSIGNED_AMOUNT, "
                             "DELETE_FROM_INSTANCE) select %1, 1000, -102, 1, 1, min(ID), %2, %2, 1, 1, CURRENT_TIMESTAMP, 'Test', 30, 0, -1 "
                             "from BAS_BANKINGACCOUNTS")
                  .arg(id)
                  .arg(betrag));
        // The single line carries the whole amount, matching the UNASSIGNED_AMOUNT of 0 above. It
        // has AMOUNT_TYPE 7, the type that the settlement test below also finds on a payment in
        // full.
        jetzt(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, LOCATION, PAYMENTID, PAYCONDITION, USERID, PAYMENT_DATE, INVOICEID, "
                             "CREDITID, CONTACTID, AMOUNT, AMOUNT_TYPE, ACCOUNTNO, VATCODE, VATPERC, BALANCE_CLEARED) values "
                             "(gen_id(MOV_PAYMENT_POS_PRIMARYKEY, 1), 1000, %1, 1, -102, CURRENT_TIMESTAMP, %2, 0, 1, %3, 7, 0, -1, 0, 0)")
                  .arg(id)
                  .arg(rechnung)
                  .arg(betrag));
        return id;
    }
    // Counts lines, not payments: one settlement with cash discount gives 2, the payment itself
    // and the discount.
    int zeilen(int rechnung) { return gelesen(QStringLiteral("select count(*) from MOV_PAYMENT_POSITIONS where INVOICEID = %1").arg(rechnung)).toInt(); }
    QString kopf(int rechnung)
    {
        // A new transaction for each call, so that it sees what the page has committed in the
        // meantime.
        db::FbTransaction t(&firma->dm->IB_ConnectionMain);
        t.start();
        db::FbQuery q(&firma->dm->IB_ConnectionMain, &t);
        // Packs the head into one comparable string. "-1/1/10/Falsche Menge" is a cancelled
        // invoice with invoice state 1, payment state 10 and that reason, while "0/0/20/-" is one
        // not cancelled, in payment state 20 and without a reason.
        q.sql() << QStringLiteral("select CANCELLED, INVOICE_STATE, PAYMENT_STATE, coalesce(CANCELLATION_CAUSE, '-') from MOV_INVOICES "
                                  "where ID = %1")
                       .arg(rechnung);
        q.open();
        // A deleted invoice gives "weg" instead of an error, which the deletion tests rely on. The
        // reason is filled in last, so a percent sign in it cannot be taken for a placeholder.
        const QString s = q.eof() ? QStringLiteral("weg")
                                  : QStringLiteral("%1/%2/%3/%4")
                                        .arg(q.fieldByIndex(0).asInteger())
                                        .arg(q.fieldByIndex(1).asInteger())
                                        .arg(q.fieldByIndex(2).asInteger())
                                        .arg(q.fieldByIndex(3).asString());
        q.close();
        t.commit();
        return s;
    }
    TFR_Rechnungen01 *seite()
    {
        // The page is built into panel and released in TearDown through
        // RechnungenListeFreigeben(). Tests only borrow the pointer and must not delete it.
        ferolt::invoices::RechnungenListeAnzeigen(nullptr, &panel, -1);
        return ferolt::invoices::RechnungenFrame();
    }
    // Selects the invoices (the first focused).
    void auswaehlen(TFR_Rechnungen01 *f, const QList<int> &ids)
    {
        grid::GridView *v = f->view();
        v->clearSelection();
        bool erste = true;
        for (int r = 0; r < v->rowCount(); ++r) {
            // Rows are matched by ID, because the order of the grid is up to the page and need not
            // follow the order of the list passed in.
            const int id = v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt();
            if (!ids.contains(id))
                continue;
            // The focus goes to the first match in grid order, which may differ from the first ID
            // in ids.
            if (erste)
                v->setFocusedRowIndex(r);
            v->selectRow(r, true);
            erste = false;
        }
        // Fails when an ID is not listed, for instance because the page was opened before the copy
        // was made. An ASSERT in a helper leaves just the helper, so the test itself runs on.
        ASSERT_EQ(f->selectedIds().size(), ids.size());
        // The selection was made by code, so the actions are brought up to date here. Tests read
        // isEnabled() straight after this call.
        f->ActionsDeAktivieren();
    }
    void stornoDialog(testsupport::ModalSteps &s, const QString &grund, bool speichern = true)
    {
        // The step runs later, when the modal dialog is open and stornoDialog() has long returned.
        // That is why the reason and the flag are captured by value, and why the step has to be
        // added before Stornieren() is called.
        s.add([grund, speichern](QDialog *d) {
            auto *f = qobject_cast<ferolt::invoices::TFO_RechnungStornierenAnzeigen01 *>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->windowTitle(), "Rechnung stornieren");
            EXPECT_FALSE(f->ButtonSpeichern->isEnabled()) << "only a ticked box saves";
            f->cxCheckBoxStorniert->setChecked(true);
            EXPECT_TRUE(f->ButtonSpeichern->isEnabled());
            f->cxMemoStornierungsGrund->setPlainText(grund);
            (speichern ? f->ButtonSpeichern : f->ButtonAbbrechen)->click();
        });
    }
    QStringList texte() const
    {
        // Holds the messages since the start of the test or the last dialoge->clear(), oldest
        // first. Tests that look at first() or at the number of messages depend on that clear().
        QStringList t;
        for (const auto &r : dialoge->requests())
            t << r.text;
        return t;
    }

    QWidget panel;
    QStringList verweigert;
    QList<int> kopien;
    std::function<bool(const QString &)> rechte;
};

TEST_F(Aktionen, CancellingMarksTheInvoiceAndRemovesItsPaymentsInOneStep)
{
    const int a = kopie("RE-40003", "RE-91001", "LOCKED = 0, LASTPRINTTEMPLATEID = 0");
    zahlung(a, 200);
    TFR_Rechnungen01 *f = seite();
    ASSERT_NE(f, nullptr);
    auswaehlen(f, {a});
    EXPECT_TRUE(f->ActionStornieren->isEnabled());
    EXPECT_FALSE(f->ActionStornierungAufheben->isEnabled());

    // "Abbrechen" in the dialog changes nothing.
    dialoge->queue(ButtonYes);
    {
        // Two prompts follow each other: the queued Yes answers the warning that payments will be
        // deleted, then this step works the cancellation dialog. Both answers must be ready before
        // Stornieren() starts.
        testsupport::ModalSteps s;
        stornoDialog(s, "egal", false);
        f->Stornieren();
    }
    // Nothing has moved: not cancelled, payment state still 20 as in RE-40003, no reason stored,
    // and the payment line is there.
    EXPECT_EQ(kopf(a), "0/0/20/-");
    EXPECT_EQ(zeilen(a), 1);

    dialoge->queue(ButtonYes);
    {
        testsupport::ModalSteps s;
        stornoDialog(s, "Falsche Menge");
        f->Stornieren();
    }
    // Cancelled with its reason, and the payment state falls from 20 to 10 because the payment
    // behind it is gone.
    EXPECT_EQ(kopf(a), "-1/1/10/Falsche Menge");
    EXPECT_EQ(zeilen(a), 0);
    // 3 is the document kind of an invoice. One entry after two runs also shows that the run ended
    // with "Abbrechen" recorded none.
    EXPECT_EQ(historie(3, a), QList<int>{etvhStornierung});
    EXPECT_EQ(eintraege.last().EintragsGrund, "Falsche Menge");
    EXPECT_TRUE(dialoge->requests().first().text.startsWith("Beim Stornieren einer Rechnung werden bereits erfasste Zahlungen gelöscht."));
    // Cancelled: no more cancelling, but the undo.
    auswaehlen(f, {a});
    EXPECT_FALSE(f->ActionStornieren->isEnabled());
    EXPECT_TRUE(f->ActionStornierungAufheben->isEnabled());
    EXPECT_FALSE(f->ActionNeueZahlungErfassen->isEnabled());
}

// The dialog as a person meets it from the page's "Stornieren" button: the framed hint with its
// picture on the left, the box ticked with the space bar before "Speichern" can be used, the
// reason typed, and the stored row.
TEST_F(Aktionen, TheCancellationDialogShowsItsHintWithAPictureAndSavesTheTypedReason)
{
    const int a = kopie("RE-40002", "RE-91011", "LOCKED = 0, LASTPRINTTEMPLATEID = 0");
    TFR_Rechnungen01 *f = seite();
    ASSERT_NE(f, nullptr);
    panel.resize(1200, 700);
    // The panel is shown and its events are processed so that the widgets have their real places
    // before the mouse click on the button.
    panel.show();
    QCoreApplication::processEvents();
    auswaehlen(f, {a});
    QPushButton *knopf = nullptr;
    for (QPushButton *b : f->findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("Stornieren"))
            knopf = b;
    ASSERT_NE(knopf, nullptr);
    ASSERT_TRUE(knopf->isEnabled());
    dialoge->queue(ButtonYes);
    {
        testsupport::ModalSteps s;
        s.add([](QDialog *d) {
            auto *dlg = qobject_cast<ferolt::invoices::TFO_RechnungStornierenAnzeigen01 *>(d);
            ASSERT_NE(dlg, nullptr);
            auto *bild = dlg->findChild<QLabel *>(QStringLiteral("HinweisBildStornierung"));
            auto *text = dlg->findChild<QLabel *>(QStringLiteral("HinweisStornierung"));
            ASSERT_NE(bild, nullptr) << "the hint has its picture";
            ASSERT_NE(text, nullptr);
            EXPECT_FALSE(bild->pixmap().isNull());
            EXPECT_TRUE(text->text().contains(QStringLiteral("<b>Stornorechnung</b>")));
            // Both labels are mapped to the dialog, since x() on its own is relative to each
            // label's parent and would not be comparable.
            EXPECT_LT(bild->mapTo(dlg, QPoint(0, 0)).x(), text->mapTo(dlg, QPoint(0, 0)).x()) << "the picture stands left of the text";
            EXPECT_FALSE(dlg->ButtonSpeichern->isEnabled());
            dlg->cxCheckBoxStorniert->setFocus();
            QTest::keyClick(dlg->cxCheckBoxStorniert, Qt::Key_Space);
            EXPECT_TRUE(dlg->cxCheckBoxStorniert->isChecked());
            EXPECT_TRUE(dlg->ButtonSpeichern->isEnabled());
            QTest::keyClicks(dlg->cxMemoStornierungsGrund, QStringLiteral("Doppelt berechnet"));
            QTest::mouseClick(dlg->ButtonSpeichern, Qt::LeftButton);
        });
        QTest::mouseClick(knopf, Qt::LeftButton);
        // The click returns after the dialog has closed. A step still pending would mean that the
        // dialog did not open, and the checks inside the step would have been skipped unnoticed.
        EXPECT_EQ(s.pending(), 0);
    }
    EXPECT_EQ(kopf(a), "-1/1/10/Doppelt berechnet");
}

// Cancelling takes the invoice's positions out of the turnover the start page keeps per month, the
// undo brings them back: each time the kept month is what the turnover view counts.
TEST_F(Aktionen, CancellingAndItsUndoMoveTheInvoiceOutOfTheKeptMonthlyTurnoverAndBack)
{
    const int a = kopie("RE-40003", "RE-91031", "LOCKED = 0, LASTPRINTTEMPLATEID = 0, INVOICE_DATE = '2016-02-10'");
    // kopie() takes over the head alone, but turnover is counted from positions. The positions of
    // RE-40003 are therefore added under new IDs, pointing to the copy.
    jetzt(QStringLiteral("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSID, POSNO, POSTYPE, PRODUCTID, AMOUNT, INPUTAMOUNT, "
                         "TOTALNET_REDUCED_LC) select gen_id(MOV_INVOICES_POS_PRIMARYKEY, 1), %1, POSID, POSNO, POSTYPE, PRODUCTID, "
                         "AMOUNT, INPUTAMOUNT, TOTALNET_REDUCED_LC from MOV_INVOICES_POSITIONS where INVOICEID = "
                         "(select ID from MOV_INVOICES where INVOICENO = 'RE-40003')")
              .arg(a));
    zahlung(a, 200);
    auto gehalten = [&] {
        // Revenue and number of positions in one string. Each sum has its own coalesce because
        // joining a null in SQL makes the whole result null, so an empty month reads "0/0".
        return gelesen(QStringLiteral("select coalesce(sum(REVENUE), 0) || '/' || coalesce(sum(POSITIONS), 0) from MOV_REVENUE_MONTHS "
                                      "where MONTH_START = '2016-02-01'"))
            .toString();
    };
    auto ausDerSicht = [&] {
        // Each position is rounded before the sum, which can differ from rounding the sum: two
        // positions of 0.004 give 0.00 this way, but 0.01 when added first. The upper date bound
        // is exclusive, so any time of day on 29 February still counts.
        return gelesen(QStringLiteral("select coalesce(cast(sum((select ROUNDED_VALUE from SP_CORRECT_ROUND(POSITION_TOTALNET_REDUCED_LC, 2))) "
                                      "as numeric(18, 2)), 0) || '/' || count(*) from VIE_REVENUE where (INVOICE_ID > 0) and "
                                      "(INVOICE_DATE >= '2016-02-01') and (INVOICE_DATE < '2016-03-01')"))
            .toString();
    };
    const QString vorher = gehalten();
    EXPECT_EQ(vorher, ausDerSicht());
    // With an empty month the comparisons below would hold without proving anything.
    ASSERT_NE(vorher, QStringLiteral("0/0")) << "the copy's positions count in February";

    TFR_Rechnungen01 *f = seite();
    ASSERT_NE(f, nullptr);
    auswaehlen(f, {a});
    dialoge->queue(ButtonYes);
    {
        testsupport::ModalSteps s;
        stornoDialog(s, "Falsche Menge");
        f->Stornieren();
    }
    ASSERT_EQ(kopf(a), "-1/1/10/Falsche Menge");
    EXPECT_EQ(gehalten(), ausDerSicht());
    // Equality with the view alone would also hold if neither side had changed, so the kept month
    // must differ from its starting value as well.
    EXPECT_NE(gehalten(), vorher);

    auswaehlen(f, {a});
    f->StornierungAufheben();
    // Compares the cancelled flag and the invoice state alone. The payment of 200 was removed by
    // the cancellation, so the payment state is not part of this test.
    ASSERT_EQ(kopf(a).left(4), "0/0/");
    EXPECT_EQ(gehalten(), ausDerSicht());
    EXPECT_EQ(gehalten(), vorher);
}

TEST_F(Aktionen, CancellingPassesOverHeldInvoicesAndTakesBackOneWhosePaymentIsHeld)
{
    const int a = kopie("RE-40003", "RE-91011", "LOCKED = 0"), b = kopie("RE-40003", "RE-91012", "LOCKED = 0");
    // c starts out cancelled, so it can be selected but not cancelled again.
    const int c = kopie("RE-40003", "RE-91013", "LOCKED = 0, INVOICE_STATE = 1, CANCELLED = -1");
    zahlung(a, 100);
    TFR_Rechnungen01 *f = seite();
    ASSERT_NE(f, nullptr);

    // b held alone: the message with the holder, no dialog.
    sperrenAnderswo("MOV_INVOICES", b);
    // Of these two just b could be cancelled, which is why the message speaks of a single invoice.
    // No step is prepared, as no dialog may open.
    auswaehlen(f, {b, c});
    dialoge->queue(ButtonYes);
    f->Stornieren();
    EXPECT_TRUE(texte().last().startsWith("Diese Rechnung kann nicht storniert werden, da sie derzeit von einem anderen Benutzer"));
    EXPECT_EQ(kopf(b), "0/0/20/-");

    // a and b with b held: only a.
    dialoge->clear();
    auswaehlen(f, {a, b});
    dialoge->queue(ButtonYes);
    {
        testsupport::ModalSteps s;
        stornoDialog(s, "Doppelt");
        f->Stornieren();
    }
    EXPECT_EQ(kopf(a), "-1/1/10/Doppelt");
    EXPECT_EQ(kopf(b), "0/0/20/-");
    EXPECT_TRUE(texte().contains("Eine Rechnung konnte aufgrund von einem Sperrkonflikt nicht storniert werden."));
    // The lock on the invoice is dropped, so that the payment lock set next is the one thing that
    // can stop the cancellation of b.
    andere.reset();
    zweite.reset();

    // b's payment held elsewhere: the cancellation is taken back, its history entry stays.
    const int p = zahlung(b, 50);
    sperrenAnderswo("MOV_PAYMENTS", p);
    dialoge->clear();
    // Forgets the entries of the earlier runs, so the history check at the end sees the last
    // attempt alone.
    eintraege.clear();
    f->FrameAktualisieren(3, 0);
    auswaehlen(f, {b});
    dialoge->queue(ButtonYes);
    {
        testsupport::ModalSteps s;
        stornoDialog(s, "Zu spät");
        f->Stornieren();
    }
    EXPECT_EQ(kopf(b), "0/0/20/-");
    EXPECT_EQ(zeilen(b), 1);
    // The fixture records history in a list instead of the database, so taking back the invoice's
    // changes does not remove the entry.
    EXPECT_EQ(historie(3, b), QList<int>{etvhStornierung});
    EXPECT_TRUE(texte().contains("Eine Rechnung konnte aufgrund von einer Sperrung der dazugehörigen Zahlung nicht storniert werden."));
}

TEST_F(Aktionen, TheUndoRestoresTheInvoiceAndAPaidConditionAsksForAPayment)
{
    // RE-40005 is already cancelled in the demo data, so its copies start as "-1/1/10/Doppelt
    // berechnet" and the undo has something to restore.
    const int zero = kopie("RE-40005", "RE-91021", "TOTALGROSS_REDUCED_LC = 0");
    const int normal = kopie("RE-40005", "RE-91022");
    const int bar = kopie("RE-40005", "RE-91023", "PAYMENT_CONDITIONID = 50");
    const int gehalten = kopie("RE-40005", "RE-91024");
    TFR_Rechnungen01 *f = seite();
    ASSERT_NE(f, nullptr);
    // Held elsewhere: counted, left cancelled.
    sperrenAnderswo("MOV_INVOICES", gehalten);
    auswaehlen(f, {gehalten});
    f->StornierungAufheben();
    EXPECT_EQ(kopf(gehalten), "-1/1/10/Doppelt berechnet");
    EXPECT_EQ(texte().last(), "Die Stornierung einer Rechnung konnte aufgrund von einem Sperrkonflikt nicht rückgängig gemacht werden.");
    andere.reset();
    auswaehlen(f, {zero, normal});
    f->StornierungAufheben();
    // The undo works out the payment state anew: with a total of 0 nothing is owed and the state
    // becomes 30, while the normal copy goes to 10. The reason is emptied in both.
    EXPECT_EQ(kopf(zero), "0/0/30/-") << "a zero total is paid";
    EXPECT_EQ(kopf(normal), "0/0/10/-");
    EXPECT_EQ(historie(3, normal), QList<int>{etvhAufhebungDerStornierung});

    // The paid-at-once condition: the message, the payment dialog; "Abbrechen" ends it all.
    dialoge->clear();
    f->FrameAktualisieren(3, 0);
    auswaehlen(f, {bar});
    {
        testsupport::ModalSteps s;
        s.add([](QDialog *d) { static_cast<ferolt::payments::TFO_ZahlungsZuordnungsOptionen01 *>(d)->ButtonAbbrechen->click(); });
        f->StornierungAufheben();
    }
    EXPECT_TRUE(texte().last().startsWith("Bei der Rechnung mit der Nummer RE-91023 ist eine Zahlungsart hinterlegt"))
        << texte().join(" | ").toStdString();
    EXPECT_EQ(kopf(bar), "-1/1/10/Doppelt berechnet");
    // Here the payment dialog was cancelled and no history entry is recorded, unlike a
    // cancellation that is taken back because of a held payment.
    EXPECT_TRUE(historie(3, bar).isEmpty());
    EXPECT_EQ(zeilen(bar), 0);
}

TEST_F(Aktionen, DeletingTakesOnlyFreeInvoicesWithTheGapWarningAndTheirHistory)
{
    // Three copies with rising numbers: the first has successors, the second counts as output
    // because LOCKED is -1, and the third was created last.
    const int older = kopie("RE-40002", "RE-91031", "LOCKED = 0");
    const int output = kopie("RE-40002", "RE-91032", "LOCKED = -1");
    const int newest = kopie("RE-40002", "RE-91033", "LOCKED = 0");
    zahlung(older, 20);
    TFR_Rechnungen01 *f = seite();
    ASSERT_NE(f, nullptr);
    auswaehlen(f, {older, output});
    // One deletable invoice in the selection is enough to enable the action.
    EXPECT_TRUE(f->ActionRechnungLoeschen->isEnabled());
    EXPECT_FALSE(f->ActionLoeschen->isVisible());
    dialoge->queue(ButtonYes);
    f->Loeschen();
    // Two invoices are selected but the question speaks of one, because the output invoice is left
    // out before it is asked. The gap warning appears because RE-91032 and RE-91033 were created
    // after RE-91031.
    EXPECT_EQ(dialoge->requests().first().text,
              "Achtung: dadurch, dass nach der ausgewählten Rechnung weitere Rechnungen erstellt wurden, kann es durch diese Aktion zu "
              "Lücken in den Rechnungsnummern kommen.\r\n\r\nMöchten Sie die ausgewählte Rechnung wirklich löschen?");
    EXPECT_EQ(kopf(older), "weg");
    EXPECT_EQ(zeilen(older), 0);
    EXPECT_NE(kopf(output), "weg") << "output invoices stay";
    // The order counts: the warning about number gaps is recorded before the deletion itself.
    EXPECT_EQ(historie(3, older), (QList<int>{etvhWarnungNummernkreisLuecken, etvhLoeschung}));

    // The newest: no warning.
    dialoge->clear();
    auswaehlen(f, {newest});
    dialoge->queue(ButtonYes);
    f->Loeschen();
    EXPECT_EQ(dialoge->requests().first().text, "Möchten Sie die ausgewählte Rechnung wirklich löschen?");
    EXPECT_EQ(historie(3, newest), QList<int>{etvhLoeschung});
}

// The progress counts the invoices the run deletes: an output one among the selected is left out
// before the run, so the bar ends full at "2 von 2", not short of a count it never reaches.
TEST_F(Aktionen, DeletingCountsItsProgressOverTheInvoicesItDeletes)
{
    const int a = kopie("RE-40002", "RE-91051", "LOCKED = 0");
    const int output = kopie("RE-40002", "RE-91052", "LOCKED = -1");
    const int b = kopie("RE-40002", "RE-91053", "LOCKED = 0");
    QStringList fortschritt;
    // This hook is called while an invoice is being deleted, which makes it a place to look at the
    // progress window in the middle of the run. Returning 0 lets the deletion go on.
    outputHooks().DokumenteBeimLoeschenDesDatensatzesBehandeln = [&](db::FbTransaction *, TDokumentArt, std::int32_t,
                                                                      TDokumenteLoeschenZustand &) -> std::uint8_t {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<TFO_FortschrittsAnzeige01 *>(w); p && p->isVisible())
                fortschritt << QStringLiteral("%1 / %2 / %3")
                                   .arg(p->RzLabelThema->text(), p->cxLabelAktuellerVorgang->text())
                                   .arg(p->AdvSmoothProgressBarFortschritt->maximum());
        return 0;
    };
    // The hook refers to the local fortschritt. The guard empties it on every way out of the test,
    // including an ASSERT that returns early.
    const auto weg = qScopeGuard([] { outputHooks().DokumenteBeimLoeschenDesDatensatzesBehandeln = {}; });
    TFR_Rechnungen01 *f = seite();
    ASSERT_NE(f, nullptr);
    auswaehlen(f, {a, output, b});
    dialoge->queue(ButtonYes);
    f->ActionRechnungLoeschen->trigger();
    EXPECT_EQ(kopf(a), "weg");
    EXPECT_EQ(kopf(b), "weg");
    EXPECT_NE(kopf(output), "weg");
    // Two entries mean that the hook ran once for each deleted invoice and not for the output one.
    // The last number is the maximum of the bar, 2 from the first step on.
    EXPECT_EQ(fortschritt, (QStringList{"Rechnungen löschen / Rechnung 1 von 2 wird gelöscht... / 2",
                                        "Rechnungen löschen / Rechnung 2 von 2 wird gelöscht... / 2"}));
}

TEST_F(Aktionen, DeletingKeepsAnInvoiceWhosePaymentIsHeldAndNamesIt)
{
    const int a = kopie("RE-40002", "RE-91041", "LOCKED = 0"), b = kopie("RE-40002", "RE-91042", "LOCKED = 0");
    // The payment is committed first and its ID is then locked. The invoice b itself stays
    // unlocked, so it is the payment alone that keeps it from being deleted.
    sperrenAnderswo("MOV_PAYMENTS", zahlung(b, 10));
    TFR_Rechnungen01 *f = seite();
    ASSERT_NE(f, nullptr);
    auswaehlen(f, {a, b});
    dialoge->queue(ButtonYes);
    f->Loeschen();
    // Each invoice stands on its own: the lock on b's payment does not undo the deletion of a.
    EXPECT_EQ(kopf(a), "weg");
    EXPECT_NE(kopf(b), "weg");
    EXPECT_EQ(zeilen(b), 1);
    EXPECT_TRUE(historie(3, b).isEmpty());
    bool genannt = false;
    // The message is searched for among all of them, so the test does not depend on how many
    // others come before it.
    for (const QString &t : texte())
        genannt = genannt || t.startsWith("Eine oder mehrere Zahlungen, mit denen die Rechnung Nr. RE-91042 bezahlt wurde");
    EXPECT_TRUE(genannt) << texte().join(" | ").toStdString();
}

// The kept invoice is told by its payment's lock message with the holder, and by nothing else: no
// general box that a selected record could not be deleted.
TEST_F(Aktionen, DeletingAnInvoiceWhosePaymentIsHeldShowsOnlyTheLockMessage)
{
    const int b = kopie("RE-40002", "RE-91043", "LOCKED = 0");
    sperrenAnderswo("MOV_PAYMENTS", zahlung(b, 10));
    TFR_Rechnungen01 *f = seite();
    ASSERT_NE(f, nullptr);
    auswaehlen(f, {b});
    dialoge->queue(ButtonYes);
    f->ActionRechnungLoeschen->trigger();
    EXPECT_NE(kopf(b), "weg");
    const QStringList t = texte();
    // Exactly the question and the lock message. A further general box would make it three.
    ASSERT_EQ(t.size(), 2) << t.join(" | ").toStdString();
    // endsWith() accepts the question with or without the warning about number gaps in front of
    // it.
    EXPECT_TRUE(t[0].endsWith("Möchten Sie die ausgewählte Rechnung wirklich löschen?")) << t[0].toStdString();
    const QString sperre = QStringLiteral("Eine oder mehrere Zahlungen, mit denen die Rechnung Nr. RE-91043 bezahlt wurde, sind durch "
                                          "einen anderen Benutzer gesperrt.\n\r\n\rAus diesem Grund kann keine Löschung durchgeführt werden!"
                                          "\r\n\r\n");
    EXPECT_TRUE(t[1].startsWith(sperre)) << t[1].toStdString();
    // The compared part ends before the holder's name, so a longer text means that something
    // follows it.
    EXPECT_GT(t[1].size(), sperre.size()) << "the holder is named";
}

TEST_F(Aktionen, RecordingAPaymentIsRefusedForPaidOrEmptyInvoicesAndBooksOtherwise)
{
    const int bezahlt = kopie("RE-40001", "RE-91051");
    const int leer = kopie("RE-40002", "RE-91052", "TOTALGROSS_REDUCED_LC = 0");
    const int offen = kopie("RE-40002", "RE-91053");
    TFR_Rechnungen01 *f = seite();
    ASSERT_NE(f, nullptr);
    auswaehlen(f, {bezahlt});
    // A refusal because of the invoice's state returns 0, the same as a successful booking further
    // down, while a missing right returns 255. The message and the payment lines have to be
    // checked as well.
    EXPECT_EQ(f->ZahlungErfassen(false), 0);
    EXPECT_EQ(texte().last(), "Der Zahlungsstatus des Vorgangs ist \"vollständig bezahlt\".\n\r\n\rAus diesem Grund können keine "
                              "Zahlungen zu diesem Vorgang erfasst werden.");
    auswaehlen(f, {leer});
    EXPECT_EQ(f->ZahlungErfassen(false), 0);
    EXPECT_TRUE(texte().last().startsWith("Der Bruttobetrag des Vorgangs beträgt 0,00"));
    EXPECT_EQ(zeilen(leer), 0);

    verweigert << "xZahlungen_Neu";
    auswaehlen(f, {offen});
    EXPECT_EQ(f->ZahlungErfassen(true), 255);
    EXPECT_EQ(dialoge->last().caption, "Fehlende Rechte...");
    verweigert.clear();
    {
        testsupport::ModalSteps s;
        s.add([](QDialog *d) {
            auto *o = static_cast<ferolt::payments::TFO_ZahlungsZuordnungsOptionen01 *>(d);
            // Takes the first entry with a positive value that the box accepts, so the test does
            // not depend on the IDs of the accounts.
            for (const ferolt::ui::PickItem &i : o->ComboHerkunft->items().items())
                if (i.value.toInt() > 0 && o->ComboHerkunft->setValue(i.value))
                    break;
            o->ButtonSpeichern->click();
        });
        EXPECT_EQ(f->ZahlungErfassen(true), 0) << texte().join(" | ").toStdString();
    }
    // Settled in full within its discount period: the discounted total and the cash discount.
    EXPECT_EQ(zeilen(offen), 2);
    // The subselect sorts by type in descending order to give the list a fixed order. 378.44 paid
    // and 7.72 discount make 386.16, and 7.72 is 2 % of that total, rounded.
    EXPECT_EQ(gelesen(QStringLiteral("select list(AMOUNT_TYPE || ':' || cast(AMOUNT as numeric(18,2)), ' ') from (select AMOUNT_TYPE, AMOUNT from "
                                     "MOV_PAYMENT_POSITIONS where INVOICEID = %1 order by AMOUNT_TYPE desc)")
                          .arg(offen))
                  .toString(),
              QStringLiteral("7:378.44 1:7.72"));
    EXPECT_EQ(kopf(offen), "0/0/30/-");
    EXPECT_EQ(f->focusedId(), offen);

    // Set open again: the question, Yes removes the payment and the state is 10.
    f->ActionsDeAktivieren();
    EXPECT_TRUE(f->ActionAufOffenSetzen->isEnabled());
    dialoge->queue(ButtonYes);
    f->AufOffenSetzen();
    EXPECT_EQ(texte().last(), "Zu dieser Rechnung gibt es bereits eine Zahlung. Wollen Sie die Zahlung wirklich löschen?");
    // Both lines are gone, the cash discount together with the payment.
    EXPECT_EQ(zeilen(offen), 0);
    EXPECT_EQ(kopf(offen), "0/0/10/-");
}

TEST_F(Aktionen, SettingOpenWithoutPaymentsWritesTheStateAndAHeldInvoiceIsRefused)
{
    // The copy takes over payment state 30 from RE-40001 but not its payment lines. It therefore
    // counts as paid with nothing to delete.
    const int a = kopie("RE-40001", "RE-91061");
    TFR_Rechnungen01 *f = seite();
    ASSERT_NE(f, nullptr);
    auswaehlen(f, {a});
    sperrenAnderswo("MOV_INVOICES", a);
    // No answer is queued: the lock is met before any question is asked.
    f->AufOffenSetzen();
    EXPECT_EQ(texte().last(), "Der Zahlungsstatus dieser Rechnung kann nicht geändert werden, weil die Rechnung von einem anderen "
                              "Benutzer bearbeitet wird.");
    EXPECT_EQ(kopf(a), "0/0/30/-");
    andere.reset();
    dialoge->clear();
    f->AufOffenSetzen();
    EXPECT_TRUE(dialoge->requests().isEmpty()) << "no payment lines: no question";
    EXPECT_EQ(kopf(a), "0/0/10/-");
}

TEST_F(Aktionen, TheDunningSwitchesSparePaidInvoicesAndCountHeldOnes)
{
    const int bezahlt = kopie("RE-40001", "RE-91071", "DUNNING_INACTIVE = 0");
    const int offen = kopie("RE-40002", "RE-91072", "DUNNING_INACTIVE = 0");
    const int gehalten = kopie("RE-40002", "RE-91073", "DUNNING_INACTIVE = 0");
    const auto inaktiv = [this](int id) { return gelesen(QStringLiteral("select DUNNING_INACTIVE from MOV_INVOICES where ID = %1").arg(id)).toInt(); };
    TFR_Rechnungen01 *f = seite();
    ASSERT_NE(f, nullptr);
    sperrenAnderswo("MOV_INVOICES", gehalten);
    auswaehlen(f, {bezahlt, offen, gehalten});
    // false switches dunning off, stored as DUNNING_INACTIVE = -1, and true switches it on again,
    // stored as 0.
    f->MahnoptionSetzen(false);
    EXPECT_EQ(inaktiv(bezahlt), 0);
    EXPECT_EQ(inaktiv(offen), -1);
    EXPECT_EQ(inaktiv(gehalten), 0);
    EXPECT_EQ(texte().last(), "Die Mahnoption kann für eine Rechnung nicht gesetzt werden, weil die Rechnung von einem anderen Benutzer "
                              "bearbeitet wird.");
    andere.reset();
    // The paid invoice is set to inactive by hand, because the page has just passed over it. The
    // next call shows that paid invoices are passed over when switching off, but not when
    // switching on.
    jetzt(QStringLiteral("update MOV_INVOICES set DUNNING_INACTIVE = -1 where ID = %1").arg(bezahlt));
    f->MahnoptionSetzen(true);
    EXPECT_EQ(inaktiv(bezahlt), 0);
    EXPECT_EQ(inaktiv(offen), 0);
}

TEST_F(Aktionen, DunningAndPaymentsWindowGoThroughTheirHooks)
{
    const int a = kopie("RE-40002", "RE-91081");
    TFR_Rechnungen01 *f = seite();
    ASSERT_NE(f, nullptr);
    auswaehlen(f, {a});
    EXPECT_FALSE(f->ActionZahlungenVerwalten->isVisible()) << "hidden until registered";
    EXPECT_FALSE(f->ActionRechnungenAnmahnen->isVisible());

    QList<std::int32_t> uebergeben;
    ferolt::documents::paymentEditorHooks().MahnungNeu = [&](db::FbTransaction *, const ferolt::documents::TVorgangsEintraege &r,
                                                             QList<std::int32_t> &, TVorgangsDruckOptionen &) {
        // Handed over as invoices: the letters are numbered apart.
        for (const ferolt::documents::TVorgangsEintrag &e : r)
            if (e.VorgangsArt == 3)
                uebergeben << e.VorgangsID;
        return 0;
    };
    // Counts the calls and also decides the answer: the first call returns 254 for a cancelled
    // window, the next one 0 for a saved one.
    int fenster = 0;
    ferolt::documents::paymentEditorHooks().ZahlungenZuVorgangVerwalten = [&](db::FbTransaction *t, std::int32_t id, TVorgangsArt art) {
        EXPECT_EQ(id, a);
        EXPECT_EQ(art, 3);
        ++fenster;
        // Inside the window's step the invoice is ours.
        t->connection()->executeImmediate(QStringLiteral("update MOV_INVOICES set PAYMENT_STATE = 20 where ID = %1").arg(id), t);
        return std::uint8_t(fenster == 1 ? 254 : 0);
    };
    // The hooks were set after the page had been opened, so the actions have to be updated before
    // they show up.
    f->ActionsDeAktivieren();
    EXPECT_TRUE(f->ActionZahlungenVerwalten->isVisible());
    EXPECT_TRUE(f->ActionRechnungenAnmahnen->isEnabled());
    f->RechnungenAnmahnen();
    EXPECT_EQ(uebergeben, QList<std::int32_t>{a});
    f->ZahlungenVerwalten();
    EXPECT_EQ(kopf(a), "0/0/10/-") << "cancelled in the window: rolled back";
    f->ZahlungenVerwalten();
    EXPECT_EQ(kopf(a), "0/0/20/-") << "saved: committed";

    verweigert << "xRechnungen_Bearbeiten";
    f->ZahlungenVerwalten();
    // Still 2: the missing right stops the call before the hook is reached.
    EXPECT_EQ(fenster, 2);
    EXPECT_EQ(dialoge->last().caption, "Fehlende Rechte...");
    // Assigned, not appended, so the right to edit invoices is granted again and just the dunning
    // right is refused.
    verweigert = QStringList{"xMahnungen_Neu"};
    uebergeben.clear();
    f->RechnungenAnmahnen();
    EXPECT_TRUE(uebergeben.isEmpty());
    EXPECT_EQ(dialoge->last().caption, "Fehlende Rechte...");
}

} // namespace

namespace {

TEST_F(Aktionen, ThePaymentsWindowOpensOnTheFocusedInvoiceAndItsCancelChangesNothing)
{
    // Passes the call on to the real payments window, so this test covers the way from the page to
    // the window and back.
    ferolt::documents::paymentEditorHooks().ZahlungenZuVorgangVerwalten = [](db::FbTransaction *t, std::int32_t id, TVorgangsArt art) {
        return ferolt::payments::ZahlungenZuVorgangVerwalten(t, id, art, false);
    };
    // This is the demo invoice itself, not a copy, because the window is to show its real
    // payments. It must not be added to kopien, or TearDown would delete it, and the test has to
    // end the window with "Abbrechen".
    const int re = rechnungsID(QStringLiteral("RE-40003"));
    TFR_Rechnungen01 *f = seite();
    ASSERT_NE(f, nullptr);
    auswaehlen(f, {re});
    const QString vorher = kopf(re);
    bool gesehen = false;
    {
        testsupport::ModalSteps s;
        s.add([&gesehen](QDialog *d) {
            auto *w = qobject_cast<ferolt::payments::TFO_ZahlungenZuVorgangVerwalten01 *>(d);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->Frame->LabelEinleitung->text().contains("Rechnung Nr. RE-40003"));
            EXPECT_TRUE(w->Frame->LabelGuthabenTitel->text().startsWith("Guthaben von Müller Haustechnik GmbH"));
            // The down payment and the credit offset.
            EXPECT_TRUE(w->Frame->LabelBezahlt->text().contains("250,00")) << w->Frame->LabelBezahlt->text().toStdString();
            gesehen = true;
            w->ButtonAbbrechen->click();
        });
        f->ZahlungenVerwalten();
    }
    // Shows that the step really ran; without the window its checks would be missing without a
    // failure.
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(kopf(re), vorher);
    EXPECT_EQ(zeilen(re), 2);
}

} // namespace

namespace {

// Müller Haustechnik's credit: the advance payment of 80,00 € less the 50,00 € offset against
// RE-40003 is 30,00 €. Cancelling RE-40003 removes every payment line of the invoice, the offset
// among them, so the advance payment is whole again: 80,00 € (kind 5 minus kinds 8 and 9). A
// credit note of an invoice leaves the credit alone: it books no credit line. Worked in the test's
// own transaction with the routine the cancellation runs.
TEST_F(RechnungsTest, TheCustomersCreditAfterTheInvoiceIsCancelledIsTheWholeAdvancePayment)
{
    const int kontakt = wert(QStringLiteral("select ID from BAS_CONTACTS where NAME1 = 'Müller Haustechnik GmbH'")).toInt();
    const int re = rechnungsID(QStringLiteral("RE-40003"));
    ASSERT_GT(kontakt, 0);
    const auto guthaben = [&] {
        TPreis g;
        // The routine returns 1 when it has found a credit. The amount is compared as text with
        // two decimals, which avoids comparing floating point values directly.
        EXPECT_EQ(ferolt::payments::HoleKundenGuthaben(trans.get(), kontakt, g), 1);
        return QString::number(g.Eigenwaehrung, 'f', 2);
    };
    EXPECT_EQ(wert(QStringLiteral("select cast(sum(AMOUNT) as numeric(18,2)) from MOV_PAYMENT_POSITIONS where CONTACTID = %1 and "
                                  "AMOUNT_TYPE = 5").arg(kontakt)).toDouble(), 80.0);
    EXPECT_EQ(guthaben(), "30.00");
    std::int32_t gesperrt = 0;
    // Deletes in the test's own transaction, which is rolled back, so the demo invoice keeps its
    // payments for the other tests. The checks that follow must read in that same transaction to
    // see the deletion.
    ASSERT_EQ(ferolt::payments::ZahlungenZuVorgangLoeschen(trans.get(), re, 3, true, gesperrt, false), 0);
    EXPECT_EQ(anzahl(QStringLiteral("MOV_PAYMENT_POSITIONS"), QStringLiteral("INVOICEID = %1").arg(re)), 0);
    // The offset against RE-40003 was the contact's only line of these kinds, so nothing is left
    // to subtract and the credit is 80 - 0 = 80.00.
    EXPECT_EQ(anzahl(QStringLiteral("MOV_PAYMENT_POSITIONS"), QStringLiteral("AMOUNT_TYPE in (8, 9) and CONTACTID = %1").arg(kontakt)), 0);
    EXPECT_EQ(guthaben(), "80.00");
    // The credit line stays open for the next invoice.
    EXPECT_EQ(anzahl(QStringLiteral("MOV_PAYMENT_POSITIONS"),
                     QStringLiteral("AMOUNT_TYPE = 5 and CONTACTID = %1 and BALANCE_CLEARED = 0").arg(kontakt)),
              1);
}

} // namespace
