/*
 * Shows the purchase orders as a list page and runs the actions that change them: cancelling and
 * its undo, delivery state, goods receipts and deleting. The data class supplies filter and extra
 * columns; the frame builds the menus, switches actions by the selected rows and reloads the list
 * after a change. Actions on a single order pass through gesperrtAusfuehren, which starts the
 * writing transaction, takes the record lock and hands both to the action, so the action has to
 * commit itself or lose its work. The free functions at the end reach page and data through one
 * shared holder.
 */
#include "uFR_Bestellungen01.h"
#include "uFO_BestellungStornierenAnzeigen01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_RechnungsAbfragen.h"
#include "documents/processing/uFO_WarenbuchungenZuVorgangVerwalten01.h"
#include "documents/processing/uUN_Warenbuchungen.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>

#include <algorithm>
#include <functional>

namespace ferolt::purchaseorders {

namespace {

const QString Tabelle = QStringLiteral("MOV_PURCHASE_ORDERS");
const QString Gehalten = QStringLiteral("Der Lieferstatus dieser Bestellung kann nicht geändert werden, weil die Bestellung von einem "
                                        "anderen Benutzer bearbeitet wird.");
const QString StatusFehler = QStringLiteral("Beim Ändern des Lieferstatus ist ein Fehler aufgetreten.");

// Built on the first call and kept until the program ends; as the entries at the end all ask here,
// they act on the same page and data module.
ListPageHolder<TFR_BestellungenDM, TFR_Bestellungen01> &seite()
{
    static ListPageHolder<TFR_BestellungenDM, TFR_Bestellungen01> h;
    return h;
}

bool darf(const char *r)
{
    // With no rights callback installed the answer is no, so an action is refused rather than let
    // through.
    const GridAktionsDienste &d = gridAktionsDienste();
    return d.rechtErteilt && d.rechtErteilt(QString::fromLatin1(r));
}

TFO_HauptdatenModulDM *hdm() { return TFO_HauptdatenModulDM::instance(); }

// The order locked for this user without messages; the lock goes with the scope. False when
// another user holds it.
bool bestellungSperren(db::FbTransaction *t, std::int32_t id, db::RecordLockScope &sperre)
{
    // A missing main data module also gives false, so the caller reports the order as held. Just
    // the result 0 counts as a lock obtained.
    if (!hdm() || hdm()->DatenSatzInBearbeitung(t, Tabelle, id, false, false) != 0)
        return false;
    // The module is looked up again on release because it may be gone by then, and the ID is
    // captured by value so that the handler does not depend on this call's parameters.
    sperre.hold([id] {
        if (hdm())
            hdm()->LoescheSperrDatensatz(Tabelle, id);
    });
    return true;
}

// Whatever an action left open in the writing transaction is rolled back.
struct Abschluss
{
    db::FbTransaction *t;
    ~Abschluss()
    {
        // The test lets an action that has committed or rolled back pass untouched; early returns
        // and exceptions are what reach the rollback.
        if (t->isActive())
            t->rollback();
    }
};

// A delivery action on one order: the order locked in the page's writing transaction (held: the
// message, nothing done); the lock goes and what stays open is rolled back on every path.
void gesperrtAusfuehren(TFR_Bestellungen01 &page, std::int32_t id, const std::function<void(db::FbTransaction *)> &aktion)
{
    db::FbTransaction *t = page.dm().IB_TransactionVorgangsUmwandlung();
    if (!t->isActive())
        t->start();
    // Declared before the lock on purpose or not, the order counts: locals are destroyed in
    // reverse, so the lock is released first and the rollback follows.
    Abschluss abschluss{t};
    db::RecordLockScope sperre;
    if (!bestellungSperren(t, id, sperre)) {
        MeldungHinweis(Gehalten);
        return;
    }
    // The action runs before this function returns, so the callers' lambdas may capture their
    // locals by reference.
    aktion(t);
}

// A modal step with the page deactivated meanwhile (also when it throws).
std::uint8_t modal(TFR_Bestellungen01 &page, const std::function<std::uint8_t()> &schritt)
{
    page.FrameAktivieren(false);
    struct Wieder
    {
        // The guard is created after the page has been switched off; its destructor switches it on
        // again once the step's result is fixed, before the caller evaluates it.
        TFR_Bestellungen01 &p;
        ~Wieder() { p.FrameAktivieren(true); }
    } wieder{page};
    return schritt();
}

} // namespace

// 7 is the document kind of the purchase orders, the same number the goods receipt calls below
// receive. The lookup result is dereferenced at once, so this kind must be known to the traits.
TFR_BestellungenDM::TFR_BestellungenDM() : documenteditors::DocumentListData(*documents::VorgangsArtTraits(7)) {}

QString TFR_BestellungenDM::StatusBedingung() const
{
    // The test on CANCELLED is needed beside the delivery state, since a cancelled order can still
    // stand at 10. A filter other than -2 and -4 gives an empty condition, which means no
    // restriction.
    if (pub_StatusFilter == -2)
        return QStringLiteral("(PURCHASE_ORDER_DELIVERYSTATE=10) and (CANCELLED=0)");
    if (pub_StatusFilter == -4)
        return QStringLiteral("LOCKED=0");
    return {};
}

QList<QPair<QString, int>> TFR_BestellungenDM::StatusFilterWerte() const
{
    // The same filters as in StatusBedingung, as field and value pairs instead of SQL. Both
    // methods must be changed together: -2 gives state 10 with CANCELLED 0 in either form.
    if (pub_StatusFilter == -2)
        return {{QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE"), 10}, {QStringLiteral("CANCELLED"), 0}};
    if (pub_StatusFilter == -4)
        return {{QStringLiteral("LOCKED"), 0}};
    return {};
}

QList<documenteditors::DocumentListData::ZusatzSpalte> TFR_BestellungenDM::extraColumns() const
{
    const auto s = [](const char *t) { return QString::fromUtf8(t); };
    // CANCELLED is not offered to the user as a column but has to be listed, because
    // ActionsDeAktivieren reads it from the focused row. The captions hold umlauts, hence the
    // UTF-8 conversion.
    return {{s("PURCHASE_ORDER_DELIVERYSTATE"), s("Lieferstatus"), ListPageFrame::Shown},
            {s("CANCELLED"), s("Storniert"), ListPageFrame::NotOffered},
            {s("CANCELLATION_CAUSE"), s("Stornohinweis"), ListPageFrame::Offered},
            {s("CREDITORNO"), s("Kreditor-Nr."), ListPageFrame::Offered},
            {s("DESIRED_DELIVERY_DATE"), s("Gewünschter Liefertermin"), ListPageFrame::Offered},
            {s("DELIVERY_DATE"), s("Lieferdatum"), ListPageFrame::Offered}};
}

bool TFR_BestellungenDM::vatCaptionsNeutral() const { return contacts::AuslaendischeLieferantenVorhanden(transaction()); }

TFR_Bestellungen01::TFR_Bestellungen01(TFR_BestellungenDM &data, QWidget *parent) : documenteditors::DocumentListFrame(data, parent)
{
    // The page is the parent of these actions, so Qt deletes them together with it.
    const auto neu = [this](const char *text) { return new QAction(QString::fromUtf8(text), this); };
    // "Stornieren" takes the family's F4 and place; deleting moves into "Weitere Funktionen".
    ActionLoeschen->setShortcut(QKeySequence());
    ActionLoeschen->setVisible(false);
    // F4 must have been taken from the delete action first: Qt treats a key shared by two active
    // actions as ambiguous and triggers neither of them.
    ActionStornieren = addBottomAction(QStringLiteral("Stornieren"), QKeySequence(Qt::Key_F4));
    ActionStornierungAufheben = neu("Stornierung rückgängig machen");
    ActionBestellungLoeschen = neu("Bestellung löschen");
    ActionAufVollStaendigGeliefertSetzen = neu("auf \"vollständig geliefert\" setzen...");
    ActionAufOffenSetzen = neu("auf \"offen\" setzen");
    ActionWarenbuchungenVerwalten = neu("Warenbuchungen verwalten...");
    ActionNeueWarenbuchungErfassen = neu("Neue Warenbuchung erfassen...");
    ActionSperrungAufheben = neu("Sperrung aufheben...");
    // Both menus get the same action objects, so enabling or disabling an action once takes effect
    // in both places.
    for (QMenu *m : {furtherFunctionsMenu(), popupMenu()}) {
        const bool popup = m == popupMenu();
        // The anchor is fetched before anything is inserted, as the positions shift afterwards. In
        // a shorter menu value() gives null, and Qt then appends instead of inserting.
        QAction *nach = m->actions().value(popup ? 3 : 0);
        // In a popup with the entries A B C D the result is A, Stornieren, B, C, undo, separator,
        // D. In the other menu cancelling and its undo stand together at the top.
        m->insertAction(popup ? m->actions().value(1) : nach, ActionStornieren);
        m->insertAction(nach, ActionStornierungAufheben);
        m->insertSeparator(nach);
        QAction *druck = ActionDrucken;
        // Each menu owns a submenu of its own, while the two actions inside are shared. Inserting
        // one after another before the print action keeps the order in which the calls stand here.
        auto *status = new QMenu(QStringLiteral("Lieferstatus ändern"), m);
        status->addAction(ActionAufVollStaendigGeliefertSetzen);
        status->addAction(ActionAufOffenSetzen);
        m->insertMenu(druck, status);
        m->insertAction(druck, ActionWarenbuchungenVerwalten);
        m->insertAction(druck, ActionNeueWarenbuchungErfassen);
        m->insertSeparator(druck);
        m->addSeparator();
        m->addAction(ActionSperrungAufheben);
        // Deleting is offered under the further functions only, not in the popup.
        if (!popup) {
            m->addSeparator();
            m->addAction(ActionBestellungLoeschen);
        }
    }
    connect(ActionStornieren, &QAction::triggered, this, &TFR_Bestellungen01::Stornieren);
    connect(ActionStornierungAufheben, &QAction::triggered, this, &TFR_Bestellungen01::StornierungAufheben);
    connect(ActionBestellungLoeschen, &QAction::triggered, this, &TFR_Bestellungen01::Loeschen);
    // Both ways of recording a receipt share one method; the flag alone tells them apart.
    connect(ActionAufVollStaendigGeliefertSetzen, &QAction::triggered, this, [this] { WarenbuchungErfassen(true); });
    connect(ActionNeueWarenbuchungErfassen, &QAction::triggered, this, [this] { WarenbuchungErfassen(false); });
    connect(ActionAufOffenSetzen, &QAction::triggered, this, &TFR_Bestellungen01::AufOffenSetzen);
    connect(ActionWarenbuchungenVerwalten, &QAction::triggered, this, &TFR_Bestellungen01::WarenbuchungenVerwalten);
    connect(ActionSperrungAufheben, &QAction::triggered, this, [this] {
        SperrungAufheben({QStringLiteral("Keine der ausgewählten Bestellungen ist gesperrt."),
                    QStringLiteral("Diese Bestellung kann nicht entsperrt werden, da sie gerade von einem anderen Benutzer bearbeitet wird."),
                    QStringLiteral("Eine Bestellung konnte nicht entsperrt werden, da sie gerade von einem anderen Benutzer bearbeitet wird."),
                    QStringLiteral("%1 Bestellungen konnten nicht entsperrt werden, da sie gerade von anderen Benutzern bearbeitet werden.")});
        // Unlocking changes LOCKED, on which the delete action depends, so the states are worked
        // out again even though the selection is the same.
        stornoAktionenAktualisieren();
    });
    ActionsDeAktivieren();
}

void TFR_Bestellungen01::ActionsDeAktivieren()
{
    DocumentListFrame::ActionsDeAktivieren();
    // The constructor creates the actions one by one; a call arriving before this one exists must
    // end here, or null pointers would be used below.
    if (!ActionNeueWarenbuchungErfassen)
        return;
    const int ausgewaehlt = recordCount() > 0 ? int(selectedIds().size()) : 0;
    // These values come from the focused row alone. They can speak for the selection only when it
    // holds one row, which is why the actions using them demand exactly one.
    const int lieferung = focusedValue(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).toInt();
    const bool storniert = focusedValue(QStringLiteral("CANCELLED")).toInt() == -1;
    const double brutto = focusedValue(QStringLiteral("TOTALGROSS_REDUCED_LC")).toDouble();
    ActionAufVollStaendigGeliefertSetzen->setEnabled(ausgewaehlt == 1 && lieferung != 30 && !storniert);
    // An order whose gross total is 0 cannot be set back to open: with state 30 and a total of
    // 119.00 the action is on, with state 30 and a total of 0 it is off.
    ActionAufOffenSetzen->setEnabled(ausgewaehlt == 1 && lieferung != 10 && brutto != 0);
    ActionWarenbuchungenVerwalten->setEnabled(ausgewaehlt == 1 && !storniert);
    ActionSperrungAufheben->setEnabled(ausgewaehlt >= 1);
    ActionNeueWarenbuchungErfassen->setEnabled(ausgewaehlt == 1 && !storniert);
    // A cancelled order is not converted.
    ActionUmwandlungsDialogAnzeigen->setEnabled(ausgewaehlt == 1 && !storniert);
    stornoAktionenAktualisieren();
}

void TFR_Bestellungen01::stornoAktionenAktualisieren()
{
    // Cancelling and its undo start off and need one fitting row; deleting starts on and is lost
    // through one unfitting row. With an order in state 0 and a locked one in state 1 selected,
    // the first two are on and deleting is off.
    bool stornierbar = false, aufhebbar = false, loeschbar = recordCount() > 0;
    if (recordCount() > 0) {
        // The two lists belong together by position, one entry per selected row.
        const QVariantList status = selectedValues(QStringLiteral("PURCHASE_ORDER_STATE")),
                           gesperrt = selectedValues(QStringLiteral("LOCKED"));
        for (int i = 0; i < status.size(); ++i) {
            const int s = status[i].toInt();
            stornierbar = stornierbar || s == 0;
            aufhebbar = aufhebbar || s == 1;
            // One output order among the selection keeps the whole delete off.
            if ((s == 0 || s == 1) && gesperrt.value(i).toInt() == -1)
                loeschbar = false;
        }
    }
    ActionStornieren->setEnabled(stornierbar);
    ActionStornierungAufheben->setEnabled(aufhebbar);
    ActionBestellungLoeschen->setEnabled(loeschbar);
}

void TFR_Bestellungen01::nachAenderung(int Aktualisierungsart, int ID, int oben, int fokus)
{
    FrameAktualisieren(Aktualisierungsart, ID);
    // Kind 3 names no single order, so the old scroll position and focus are put back by hand. For
    // kind 1 the ID is passed on, and oben and fokus are ignored.
    if (Aktualisierungsart == 3) {
        view()->setTopRowIndex(oben);
        // The list may have become shorter: a focus of 9 with 8 rows left becomes 7, and an empty
        // list gives -1.
        view()->setFocusedRowIndex(std::min(fokus, view()->rowCount() - 1));
    }
    FokusAufDasGridSetzen();
    stornoAktionenAktualisieren();
}

QVector<int> TFR_Bestellungen01::deletableIds(const QVector<int> &Ids)
{
    // The loop runs over the selection and not over Ids, because the LOCKED values match the
    // selection by position. With 5 and 8 selected and LOCKED -1 and 0, asking for both returns 8
    // alone.
    const QVector<int> alle = selectedIds();
    const QVariantList gesperrt = selectedValues(QStringLiteral("LOCKED"));
    QVector<int> ids;
    for (int i = 0; i < alle.size(); ++i)
        if (Ids.contains(alle[i]) && gesperrt.value(i).toInt() != -1)
            ids << alle[i];
    return ids;
}

bool TFR_Bestellungen01::deleteConfirmed(const QVector<int> &Ids)
{
    // No and cancel both end as false; the caller cannot tell them apart.
    if (Ids.size() == 1)
        return FrageJaNein(QStringLiteral("Möchten Sie die ausgewählte Bestellung wirklich löschen?")) == ferolt::ui::ButtonYes;
    return FrageJaNeinAbbrechen(QStringLiteral("Möchten Sie die ausgewählten Bestellungen wirklich löschen?")) == ferolt::ui::ButtonYes;
}

void TFR_Bestellungen01::Stornieren()
{
    if (!darf("xBestellungen_Stornieren")) {
        MeldungFehlendeRechte();
        return;
    }
    // Taken before the run, while the rows still stand as the user sees them.
    const int oben = view()->topRowIndex(), fokus = view()->focusedRowIndex();
    documenteditors::DocumentCancellationRun lauf;
    lauf.traits = &BestellungStornierenMerkmale();
    lauf.makeDialog = [](bool s, const QString &g) { return std::make_unique<TFO_BestellungStornierenAnzeigen01>(s, g, QApplication::activeWindow()); };
    lauf.numberField = QStringLiteral("PURCHASE_ORDERNO");
    lauf.question = QStringLiteral("Beim Stornieren von Bestellungen werden bereits erfasste Wareneingänge gelöscht. Möchten Sie die "
                                   "Stornierung wirklich fortsetzen?");
    lauf.heldMessage = QStringLiteral("Diese Bestellung kann nicht storniert werden, da sie derzeit von einem anderen Benutzer bearbeitet wird.");
    lauf.oneConflict = QStringLiteral("Eine Bestellung konnte aufgrund von einem Sperrkonflikt nicht storniert werden.");
    lauf.manyConflicts = QStringLiteral("%1 Bestellungen konnten aufgrund von Sperrkonflikten nicht storniert werden.");
    lauf.oneStepLock = QStringLiteral("Eine Bestellung konnte aufgrund von einer Sperrung des dazugehörigen Wareneingangs nicht storniert werden.");
    lauf.manyStepLocks = QStringLiteral("%1 Bestellungen konnten aufgrund von Sperrungen der dazugehörigen Wareneingänge nicht storniert werden.");
    lauf.stepError = StatusFehler;
    lauf.stepSavepoint = QStringLiteral("BestellungStornoWareneingaenge");
    // Cancelling and taking the receipts back go in one transaction: a cancelled order never
    // keeps stock it booked, and one whose receipt is held is not cancelled.
    lauf.afterCancelled = [](db::FbTransaction *t, std::int32_t id) { return processing::WareneingangZuruecksetzen(t, id, 7, true, {}); };
    // The run works from the settings above; the list is reloaded only when it returns true.
    if (documenteditors::documentCancellationRun(*this, lauf))
        nachAenderung(3, 0, oben, fokus);
}

void TFR_Bestellungen01::StornierungAufheben()
{
    if (!darf("xBestellungen_Bearbeiten")) {
        MeldungFehlendeRechte();
        return;
    }
    const QVector<int> ids = selectedIds();
    const QVariantList status = selectedValues(QStringLiteral("PURCHASE_ORDER_STATE"));
    db::FbTransaction *t = dm().IB_TransactionVorgangsUmwandlung();
    // Covers an exception in the middle of the loop: the orders already reset are then rolled back
    // with the rest.
    Abschluss abschluss{t};
    int sperrKonflikte = 0;
    for (int i = 0; i < ids.size(); ++i) {
        const std::int32_t id = ids[i];
        // Rows in another state are passed over without a message, so a mixed selection is
        // allowed.
        if (id <= 0 || status.value(i).toInt() != 1)
            continue;
        // Started only once a cancelled order turns up; a selection without one writes nothing.
        if (!t->isActive())
            t->start();
        // A linked order that blocks the undo is reported at once, and the loop goes on with the
        // next one.
        if (!documents::BestellungsStornierungAufhebenMoeglich(t, id)) {
            MeldungHinweis(QStringLiteral("Die Stornierung der Bestellung kann nicht rückgängig gemacht werden, da die Bestellung mit "
                                          "Vorgängen verknüpft ist, zu denen wieder eine Bestellung erstellt wurde."));
            continue;
        }
        db::RecordLockScope sperre;
        if (!bestellungSperren(t, id, sperre)) {
            // Conflicts are counted and reported once after the loop, so three held orders give
            // one message with the number 3.
            ++sperrKonflikte;
            continue;
        }
        db::FbQuery u(t->connection(), t);
        // The three fields must change together: state 0 makes the order cancellable again, and
        // CANCELLED 0 lets it back into filter -2. Goods receipts deleted by the cancelling are
        // not restored.
        u.sql() << QStringLiteral("update MOV_PURCHASE_ORDERS set CANCELLED = 0, CANCELLATION_CAUSE = null, PURCHASE_ORDER_STATE = 0 "
                                  "where (ID = :ID)");
        u.param(QStringLiteral("ID")).setInteger(id);
        u.execute();
    }
    // One commit covers all orders reset in the loop.
    if (t->isActive())
        t->commit();
    // The arguments are evaluated before the call, so the position is still the one from before
    // the reload.
    nachAenderung(3, 0, view()->topRowIndex(), view()->focusedRowIndex());
    if (sperrKonflikte == 1)
        MeldungHinweis(QStringLiteral("Die Stornierung einer Bestellung konnte aufgrund von einem Sperrkonflikt nicht rückgängig gemacht werden."));
    else if (sperrKonflikte > 1)
        MeldungHinweis(QStringLiteral("Die Stornierung von %1 Bestellungen konnte aufgrund von Sperrkonflikten nicht rückgängig gemacht werden.")
                           .arg(sperrKonflikte));
}

void TFR_Bestellungen01::WarenbuchungErfassen(bool Vollstaendig)
{
    if (!darf("xBestellungen_Bearbeiten") || !darf("xWarenbuchungen_Neu")) {
        MeldungFehlendeRechte();
        return;
    }
    const std::int32_t id = focusedId();
    if (id <= 0)
        return;
    // Needed although the menu is switched by state: recording a new receipt stays enabled at
    // state 30, and this message tells the user why it is refused.
    if (focusedValue(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).toInt() == 30) {
        MeldungHinweis(QStringLiteral("Der Lieferstatus des Vorgangs ist \"vollständig geliefert\".\n\r\n\r"
                                      "Aus diesem Grund können keine Wareneingänge zu diesem Vorgang erfasst werden."));
        return;
    }
    // The page is active again by the time the result is compared, so the refresh of this one
    // order works on an enabled page. A result other than 0 leaves the list as it is.
    gesperrtAusfuehren(*this, id, [&](db::FbTransaction *t) {
        // Commits on success and rolls back on a failure (with its message).
        if (modal(*this, [&] { return processing::WareneingangZurBestellungErfassen(t, id, Vollstaendig); }) == 0)
            nachAenderung(1, id, 0, 0);
    });
}

void TFR_Bestellungen01::AufOffenSetzen()
{
    if (!darf("xBestellungen_Bearbeiten")) {
        MeldungFehlendeRechte();
        return;
    }
    const std::int32_t id = focusedId();
    if (id <= 0)
        return;
    gesperrtAusfuehren(*this, id, [&](db::FbTransaction *t) {
        std::uint8_t r = 0;
        // Existing bookings decide the way. With them, a further right and a confirmation are
        // required and the receipts are taken back; without them, setting the delivery state is
        // enough.
        if (processing::WarenbuchungenZuVorgangVorhanden(t, 7, id)) {
            if (!darf("xWarenbuchungen_Loeschen")) {
                MeldungFehlendeRechte();
                return;
            }
            if (FrageJaNein(QStringLiteral("Zu dieser Bestellung gibt es bereits Warenbuchungen. Wollen Sie die Warenbuchungen wirklich "
                                           "löschen?"))
                != ferolt::ui::ButtonYes)
                return;
            r = processing::WareneingangZuruecksetzen(t, id, 7, true, {});
            // 253 ends the action without an error message; the open transaction is rolled back by
            // the guard in gesperrtAusfuehren.
            if (r == 253)
                return;
        } else {
            r = processing::BestellungsLieferstatusSetzen(t, id, processing::tlsOffen);
        }
        if (r != 0) {
            // Rolled back before the message, so that the transaction does not stay open while the
            // user reads it.
            t->rollback();
            MeldungFehler(StatusFehler);
            return;
        }
        // The commit must precede the refresh, or a list reading in another transaction would
        // still show the old state.
        t->commit();
        nachAenderung(1, id, 0, 0);
    });
}

void TFR_Bestellungen01::WarenbuchungenVerwalten()
{
    if (!darf("xBestellungen_Bearbeiten")) {
        MeldungFehlendeRechte();
        return;
    }
    const std::int32_t id = focusedId();
    if (id <= 0)
        return;
    gesperrtAusfuehren(*this, id, [&](db::FbTransaction *t) {
        // The dialog may have ended the transaction already, hence the second test. After a result
        // other than 0, whatever is open falls to the rollback of the guard.
        if (modal(*this, [&] { return processing::WarenbuchungenZuVorgangVerwalten(t, id, 7, false); }) == 0 && t->isActive())
            t->commit();
    });
}

void BestellungenListeVorbereiten() { seite().prepare(); }

QWidget *BestellungenListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter)
{
    // A StatusFilter of -2 or -4 matches the conditions built in StatusBedingung; -1 restricts
    // nothing.
    return documenteditors::documentListAnzeigen(seite(), Transaktion, Panel, StatusFilter);
}

void BestellungenListeSchliessen() { seite().close(); }

void BestellungenListeFreigeben() { seite().release(); }

TFR_Bestellungen01 *BestellungenFrame() { return seite().frame(); }

TFR_BestellungenDM *BestellungenDaten() { return seite().data(); }

} // namespace ferolt::purchaseorders
