/*
 * Runs the payment commands of one document list page from menu entry to commit or rollback.
 * Enabling works from the row shown in the grid, while recording a payment reads state and amount
 * again from the table. Recording and resetting share one path: check rights, join or start the
 * page's writing transaction, lock the document, call the injected booking routine, then commit
 * and refresh, or roll back. Two scope objects cover early returns, one ending the transaction and
 * one releasing the lock. Opening the payments window is handed to the page after the right check.
 */
#include "DocumentPaymentActions.h"

#include "DocumentListFrame.h"
#include "PaymentEditorHooks.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/DocumentServices.h"
#include "documents/model/uUN_RechenFunktionen.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QMenu>

namespace ferolt::documenteditors {

namespace {

const QString StatusFehler = QStringLiteral("Beim Ändern des Zahlungsstatus ist ein Fehler aufgetreten.");
const QString KeineZahlungen = QStringLiteral("Aus diesem Grund können keine Zahlungen zu diesem Vorgang erfasst werden.");

// Whatever an action left open in the page's transaction is rolled back.
struct Abschluss
{
    db::FbTransaction *t;
    // False leaves an open transaction to the caller. The isActive test makes the destructor do
    // nothing after an explicit commit or rollback.
    bool an = true;
    ~Abschluss()
    {
        if (an && t->isActive())
            t->rollback();
    }
};

// The document locked for this user without messages; false when another user holds it.
bool sperren(db::FbTransaction *t, const QString &tabelle, std::int32_t id, db::RecordLockScope &sperre)
{
    // A missing data module counts as not locked, so callers then show the "held" text.
    TFO_HauptdatenModulDM *h = TFO_HauptdatenModulDM::instance();
    if (!h || h->DatenSatzInBearbeitung(t, tabelle, id, false, false) != 0)
        return false;
    // The release runs after this function has returned, so table and ID are captured by value and
    // the data module is looked up again at that moment.
    sperre.hold([tabelle, id] {
        if (TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance())
            dm->LoescheSperrDatensatz(tabelle, id);
    });
    return true;
}

} // namespace

DocumentPaymentActions::DocumentPaymentActions(DocumentListFrame &page, Booking booking, Texts texts, const QString &fullyPaidCaption)
    : QObject(&page), m_page(page), m_booking(std::move(booking)), m_texts(std::move(texts))
{
    // The page is parent of the actions and of this object, so m_page stays valid for as long as
    // they can fire.
    ActionZahlungenVerwalten = new QAction(QStringLiteral("Zahlungen verwalten..."), &page);
    ActionNeueZahlungErfassen = new QAction(QStringLiteral("Neue Zahlung erfassen..."), &page);
    ActionAufVollStaendigBezahltSetzen = new QAction(fullyPaidCaption, &page);
    ActionAufOffenSetzen = new QAction(QStringLiteral("auf \"offen\" setzen"), &page);
    connect(ActionZahlungenVerwalten, &QAction::triggered, this, &DocumentPaymentActions::ZahlungenVerwalten);
    // The lambdas fix Vollstaendig and drop the signal's checked flag; ID stays 0 (the focused
    // document) and Festschreiben stays true.
    connect(ActionNeueZahlungErfassen, &QAction::triggered, this, [this] { ZahlungErfassen(false); });
    connect(ActionAufVollStaendigBezahltSetzen, &QAction::triggered, this, [this] { ZahlungErfassen(true); });
    connect(ActionAufOffenSetzen, &QAction::triggered, this, &DocumentPaymentActions::AufOffenSetzen);
}

void DocumentPaymentActions::insertInto(QMenu *menu, QAction *before)
{
    // Owned by the menu. Each call builds another submenu around the same shared actions, so
    // update() reaches them in whichever menu they appear.
    auto *status = new QMenu(QStringLiteral("Zahlungsstatus ändern"), menu);
    status->addAction(ActionAufVollStaendigBezahltSetzen);
    status->addAction(ActionAufOffenSetzen);
    menu->insertMenu(before, status);
    menu->insertAction(before, ActionZahlungenVerwalten);
    menu->insertAction(before, ActionNeueZahlungErfassen);
}

void DocumentPaymentActions::update(bool Blocked)
{
    // The payments window lives in a library the program registers.
    ActionZahlungenVerwalten->setVisible(bool(documents::paymentEditorHooks().ZahlungenZuVorgangVerwalten));
    // With no records the selection counts as empty. Each action needs exactly one selected row.
    const int ausgewaehlt = m_page.recordCount() > 0 ? int(m_page.selectedIds().size()) : 0;
    const int zahlung = m_page.focusedValue(QStringLiteral("PAYMENT_STATE")).toInt();
    const double brutto = m_page.focusedValue(QStringLiteral("TOTALGROSS_REDUCED_LC")).toDouble();
    // State 30 is fully paid, 10 is open. A row with state 30 and gross 119 can only be set open,
    // not paid again; with state 10 it is the reverse. A gross of zero or less is not tested here
    // for payments; ZahlungErfassen refuses it with a message.
    ActionAufVollStaendigBezahltSetzen->setEnabled(ausgewaehlt == 1 && zahlung != 30 && !Blocked);
    ActionAufOffenSetzen->setEnabled(ausgewaehlt == 1 && zahlung != 10 && brutto != 0);
    ActionZahlungenVerwalten->setEnabled(ausgewaehlt == 1 && !Blocked);
    ActionNeueZahlungErfassen->setEnabled(ausgewaehlt == 1 && !Blocked);
}

bool DocumentPaymentActions::rechte(const char *zahlungsRecht) const
{
    const GridAktionsDienste &d = gridAktionsDienste();
    // Without a registered rights service the answer is no. A null payment right asks for the edit
    // right alone.
    return d.rechtErteilt && d.rechtErteilt(m_page.dm().art().Recht("Bearbeiten")) &&
           (!zahlungsRecht || d.rechtErteilt(QString::fromLatin1(zahlungsRecht)));
}

std::uint8_t DocumentPaymentActions::ZahlungErfassen(bool Vollstaendig, std::int32_t ID, bool Festschreiben)
{
    if (!rechte("xZahlungen_Neu")) {
        MeldungFehlendeRechte();
        return 255;
    }
    const std::int32_t id = ID > 0 ? ID : m_page.focusedId();
    if (id <= 0 || !m_booking.record)
        return 255;
    const documents::DocumentKindTraits &art = m_page.dm().art();
    db::FbTransaction *t = m_page.dm().IB_TransactionVorgangsUmwandlung();
    // A transaction that is already running is joined, so the commit or rollback below also ends
    // whatever was done in it before.
    if (!t->isActive())
        t->start();
    // Without Festschreiben the caller ends the transaction.
    Abschluss abschluss{t, Festschreiben};
    int zustand = 0;
    double brutto = 0;
    {
        // Read from the table because ID may name a document other than the focused row. The block
        // ends the query before the booking starts.
        db::FbQuery q(t->connection(), t);
        q.sql() << QStringLiteral("select PAYMENT_STATE, TOTALGROSS_REDUCED_LC from %1 where (ID = :ID)").arg(art.VorgangsKopfTabelle);
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        if (q.eof())
            return 255;
        zustand = q.fieldByIndex(0).asInteger();
        // The rounded amount serves both the test and the message, so the two cannot disagree.
        brutto = documents::KaufmaennischRunden(-2, q.fieldByIndex(1).asDouble());
    }
    if (zustand == 30) {
        MeldungHinweis(QStringLiteral("Der Zahlungsstatus des Vorgangs ist \"vollständig bezahlt\".") + QStringLiteral("\n\r\n\r") +
                       KeineZahlungen);
        return 0;
    }
    if (brutto <= 0) {
        MeldungHinweis(QStringLiteral("Der Bruttobetrag des Vorgangs beträgt %1.").arg(processing::BetragNachGrundeinstellung(brutto)) +
                       QStringLiteral("\n\r\n\r") + KeineZahlungen);
        return 0;
    }
    // Lives until the function returns, so the lock outlasts the commit or rollback below.
    db::RecordLockScope sperre;
    if (!sperren(t, art.VorgangsKopfTabelle, id, sperre)) {
        MeldungHinweis(m_texts.held);
        return 254;
    }
    m_page.FrameAktivieren(false);
    std::uint8_t r = 255;
    // The page is disabled during booking and must be enabled again even on an exception. The
    // rollback is explicit because the guard is switched off without Festschreiben.
    try {
        r = m_booking.record(t, art.VorgangsArt, id, Vollstaendig);
    } catch (...) {
        if (t->isActive())
            t->rollback();
        m_page.FrameAktivieren(true);
        throw;
    }
    m_page.FrameAktivieren(true);
    if (r == 0) {
        if (Festschreiben) {
            t->commit();
            m_page.FrameAktualisieren(1, id);
        }
        return 0;
    }
    // Applies without Festschreiben too: a failed or cancelled booking also discards the caller's
    // earlier work in this transaction. Cancelling stays silent; any other nonzero code is
    // reported and returned as 253.
    t->rollback();
    if (r == 255)
        return 255;
    MeldungFehler(StatusFehler);
    return 253;
}

void DocumentPaymentActions::AufOffenSetzen()
{
    if (!rechte("xZahlungen_Loeschen")) {
        MeldungFehlendeRechte();
        return;
    }
    const std::int32_t id = m_page.focusedId();
    if (id <= 0)
        return;
    const documents::DocumentKindTraits &art = m_page.dm().art();
    db::FbTransaction *t = m_page.dm().IB_TransactionVorgangsUmwandlung();
    if (!t->isActive())
        t->start();
    Abschluss abschluss{t};
    db::RecordLockScope sperre;
    if (!sperren(t, art.VorgangsKopfTabelle, id, sperre)) {
        MeldungHinweis(m_texts.held);
        return;
    }
    std::uint8_t r = 0;
    // Existing payments must be removed first, and that call is told to write the state itself.
    // Only a document without payments gets state 10 written directly.
    if (m_booking.hasLines && m_booking.hasLines(t, id, art.VorgangsArt)) {
        if (FrageJaNein(m_texts.removeQuestion) != ferolt::ui::ButtonYes)
            return;
        std::int32_t gesperrt = 0;
        // A missing removal routine yields 252, which ends in the general error message below.
        r = m_booking.remove ? m_booking.remove(t, id, art.VorgangsArt, true, gesperrt, true) : 252;
        if (r == 254) {
            // Rolled back before the message, so the transaction does not stay open while the user
            // reads it.
            t->rollback();
            MeldungDatensatzGesperrt(m_texts.paymentHeld, QStringLiteral("MOV_PAYMENTS"), gesperrt, false);
            return;
        }
        // Declined inside the removal: nothing changes, nothing is said.
        if (r == 253)
            return;
    } else {
        r = documents::ZahlungsStatusSchreiben(t, art.VorgangsArt, id, 10, false);
    }
    if (r != 0) {
        t->rollback();
        MeldungFehler(StatusFehler);
        return;
    }
    t->commit();
    m_page.FrameAktualisieren(1, id);
}

void DocumentPaymentActions::ZahlungenVerwalten()
{
    // Tested again although update() hides the action without this hook, since the method is
    // public. The page receives the text for a document held elsewhere.
    if (!documents::paymentEditorHooks().ZahlungenZuVorgangVerwalten)
        return;
    if (!rechte(nullptr)) {
        MeldungFehlendeRechte();
        return;
    }
    m_page.ZahlungenDesVorgangsVerwalten(m_texts.held);
}

} // namespace ferolt::documenteditors
