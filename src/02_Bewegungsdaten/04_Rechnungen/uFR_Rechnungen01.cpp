/*
 * Builds the invoice list page on top of the general document list. The data class supplies status
 * filters and additional columns; the frame creates the invoice actions, places them in the
 * further functions menu and the popup menu, and connects its own ones to their handlers. Enabling
 * is worked out again in ActionsDeAktivieren, partly from the focused row and partly from the
 * selection. The free functions at the end all reach the page through one shared holder.
 */
#include "uFR_Rechnungen01.h"

#include "02_Bewegungsdaten/10_Zahlungen/ZahlungsDienste.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungenLoeschen.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungsEingaenge.h"
#include "documents/editors/DocumentPaymentActions.h"
#include "documents/editors/PaymentEditorHooks.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"

#include <QAction>
#include <QMenu>

namespace ferolt::invoices {

namespace {

// Function-local static: the holder is built on the first call, so it does not depend on the
// initialisation order of other globals, and each function below works on the same page.
ListPageHolder<TFR_RechnungenDM, TFR_Rechnungen01> &seite()
{
    static ListPageHolder<TFR_RechnungenDM, TFR_Rechnungen01> h;
    return h;
}

} // namespace

// The traits pointer is dereferenced at once, so the traits of kind 3 must be available before the
// data object is built.
TFR_RechnungenDM::TFR_RechnungenDM() : documenteditors::DocumentListData(*documents::VorgangsArtTraits(3)) {}

// The filter as SQL text. Filter -2 keeps rows in payment state 10 that are not cancelled, -4
// keeps unlocked rows, and other values add no condition. Change it together with
// StatusFilterWerte.
QString TFR_RechnungenDM::StatusBedingung() const
{
    if (pub_StatusFilter == -2)
        return QStringLiteral("(PAYMENT_STATE=10) and (CANCELLED=0)");
    if (pub_StatusFilter == -4)
        return QStringLiteral("LOCKED=0");
    return {};
}

// The same filters as field and value pairs. They must match StatusBedingung: -2 gives
// PAYMENT_STATE 10 and CANCELLED 0 there as well as here.
QList<QPair<QString, int>> TFR_RechnungenDM::StatusFilterWerte() const
{
    if (pub_StatusFilter == -2)
        return {{QStringLiteral("PAYMENT_STATE"), 10}, {QStringLiteral("CANCELLED"), 0}};
    if (pub_StatusFilter == -4)
        return {{QStringLiteral("LOCKED"), 0}};
    return {};
}

// Field, caption and visibility of each additional column. PAYMENT_STATE and CANCELLED are also
// read by the frame to enable actions, so they have to stay even where the user is not offered the
// column.
QList<documenteditors::DocumentListData::ZusatzSpalte> TFR_RechnungenDM::extraColumns() const
{
    const auto s = [](const char *t) { return QString::fromUtf8(t); };
    return {{s("PAYMENT_STATE"), s("Zahlungsstatus"), ListPageFrame::Shown},
            {s("CANCELLED"), s("Storniert"), ListPageFrame::NotOffered},
            {s("INVOICE_CATEGORY"), s("Kategorie"), ListPageFrame::Offered},
            {s("PAYMENT_CONDITIONID"), s("Zahlungskondition"), ListPageFrame::Offered},
            {s("DUNNING_INACTIVE"), s("Nicht mahnen"), ListPageFrame::Offered},
            {s("CANCELLATION_CAUSE"), s("Stornohinweis"), ListPageFrame::Offered},
            {s("DELIVERY_DATE"), s("Liefer- / Leistungsdatum"), ListPageFrame::Offered}};
}

TFR_Rechnungen01::TFR_Rechnungen01(TFR_RechnungenDM &data, QWidget *parent) : documenteditors::DocumentListFrame(data, parent)
{
    // The frame is the parent of these actions, so Qt deletes them with it. The captions contain
    // umlauts and are therefore read as UTF-8.
    const auto neu = [this](const char *text) { return new QAction(QString::fromUtf8(text), this); };
    // "Nicht mahnen" is ticked or clear, as "Ausgegeben" is, not -1 or 0.
    if (grid::GridColumn *c = view()->columnByFieldName(QStringLiteral("DUNNING_INACTIVE")))
        c->setEditorKind(grid::EditorKind::CheckBox);
    // "Stornieren" takes the family's F4 and place; deleting moves into "Weitere Funktionen".
    ActionLoeschen->setShortcut(QKeySequence());
    ActionLoeschen->setVisible(false);
    // F4 had to be cleared from ActionLoeschen first, because Qt treats a key shared by two active
    // actions as ambiguous and triggers neither.
    ActionStornieren = addBottomAction(QStringLiteral("Stornieren"), QKeySequence(Qt::Key_F4));
    ActionStornierungAufheben = neu("Stornierung rückgängig machen");
    ActionRechnungLoeschen = neu("Rechnung löschen");
    // The three texts follow a fixed order: invoice in use by another user, payment already
    // present, payment locked by another user.
    m_zahlungen = new documenteditors::DocumentPaymentActions(
        *this, {payments::ZahlungZuVorgangErfassen, payments::ZahlungsPositionenZuVorgangVorhanden, payments::ZahlungenZuVorgangLoeschen},
        {QStringLiteral("Der Zahlungsstatus dieser Rechnung kann nicht geändert werden, weil die Rechnung von einem anderen Benutzer "
                        "bearbeitet wird."),
         QStringLiteral("Zu dieser Rechnung gibt es bereits eine Zahlung. Wollen Sie die Zahlung wirklich löschen?"),
         QStringLiteral("Der Zahlungsstatus der Rechnung kann nicht geändert werden, da eine der Zahlungen zu dieser Rechnung durch "
                        "einen anderen Benutzer gesperrt ist.")},
        QStringLiteral("auf \"vollständig bezahlt\" setzen..."));
    // These four members only point to actions the helper has created; this constructor does not
    // connect them.
    ActionZahlungenVerwalten = m_zahlungen->ActionZahlungenVerwalten;
    ActionNeueZahlungErfassen = m_zahlungen->ActionNeueZahlungErfassen;
    ActionAufVollStaendigBezahltSetzen = m_zahlungen->ActionAufVollStaendigBezahltSetzen;
    ActionAufOffenSetzen = m_zahlungen->ActionAufOffenSetzen;
    ActionRechnungenAnmahnen = neu("Auswahl mahnen");
    ActionRechnungSollGemahntWerden = neu("Mahnungen für Auswahl aktivieren");
    ActionRechnungSollNichtGemahntWerden = neu("Mahnungen für Auswahl deaktivieren");
    ActionRechnungenDruckenProformaDruck = neu("Auswahl drucken (Proforma-Druck)");
    ActionSperrungAufheben = neu("Sperrung aufheben...");
    ActionVorgangsHistorieAnzeigen = neu("Vorgangshistorie anzeigen...");
    // Both menus receive the same QAction objects, so one setEnabled call acts on both.
    for (QMenu *m : {furtherFunctionsMenu(), popupMenu()}) {
        const bool popup = m == popupMenu();
        // Popup: "Bearbeiten...", "Stornieren", -, undo, -, ...; menu: "Stornieren", undo, -, ...
        QAction *nach = m->actions().value(popup ? 3 : 0);
        // The anchor was fetched before this insertion, so the shift in positions does not matter.
        // A popup of A, B, C, D becomes A, Stornieren, B, C, undo, separator, D. With too few
        // entries the anchor is null and Qt appends instead.
        m->insertAction(popup ? m->actions().value(1) : nach, ActionStornieren);
        m->insertAction(nach, ActionStornierungAufheben);
        m->insertSeparator(nach);
        // Everything up to the next separator goes in front of this anchor, so the order of the
        // calls is the order in the menu.
        QAction *druck = ActionDrucken;
        m_zahlungen->insertInto(m, druck);
        m->insertSeparator(druck);
        m->insertAction(druck, ActionRechnungenAnmahnen);
        if (popup) {
            auto *optionen = new QMenu(QStringLiteral("Mahnoptionen"), m);
            optionen->addAction(ActionRechnungSollNichtGemahntWerden);
            optionen->addAction(ActionRechnungSollGemahntWerden);
            m->insertMenu(druck, optionen);
        }
        m->insertSeparator(druck);
        m->insertAction(ActionVorschau, ActionRechnungenDruckenProformaDruck);
        // Looked up only now, because the insertions above have moved the positions. If the
        // preview is the last entry, this is null and the following entries are appended.
        QAction *nachVorschau = m->actions().value(int(m->actions().indexOf(ActionVorschau)) + 1);
        m->insertSeparator(nachVorschau);
        m->insertAction(nachVorschau, ActionSperrungAufheben);
        m->insertAction(nachVorschau, ActionVorgangsHistorieAnzeigen);
        // Deletion is offered in the further functions menu only, at its very end.
        if (!popup) {
            m->addSeparator();
            m->addAction(ActionRechnungLoeschen);
        }
    }
    connect(ActionStornieren, &QAction::triggered, this, &TFR_Rechnungen01::Stornieren);
    connect(ActionStornierungAufheben, &QAction::triggered, this, &TFR_Rechnungen01::StornierungAufheben);
    connect(ActionRechnungLoeschen, &QAction::triggered, this, &TFR_Rechnungen01::Loeschen);
    connect(ActionRechnungenAnmahnen, &QAction::triggered, this, &TFR_Rechnungen01::RechnungenAnmahnen);
    connect(ActionRechnungSollGemahntWerden, &QAction::triggered, this, [this] { MahnoptionSetzen(true); });
    connect(ActionRechnungSollNichtGemahntWerden, &QAction::triggered, this, [this] { MahnoptionSetzen(false); });
    connect(ActionRechnungenDruckenProformaDruck, &QAction::triggered, this, [this] { Ausgeben(false, 1); });
    connect(ActionSperrungAufheben, &QAction::triggered, this, &TFR_Rechnungen01::Entsperren);
    connect(ActionVorgangsHistorieAnzeigen, &QAction::triggered, this, &TFR_Rechnungen01::VorgangshistorieAnzeigen);
    ActionsDeAktivieren();
}

// The base class sets its own actions first, then the invoice rules follow. Until the constructor
// has created the tested action, only the base part runs.
void TFR_Rechnungen01::ActionsDeAktivieren()
{
    DocumentListFrame::ActionsDeAktivieren();
    if (!ActionRechnungSollNichtGemahntWerden)
        return;
    // The payments window and the wizard live in libraries the program registers.
    ActionRechnungenAnmahnen->setVisible(bool(documents::paymentEditorHooks().MahnungNeu));
    const int ausgewaehlt = recordCount() > 0 ? int(selectedIds().size()) : 0;
    // Payment state and cancellation come from the focused row, the count from the selection. With
    // three rows selected and the focused one in state 30, dunning is disabled for all three.
    const int zahlung = focusedValue(QStringLiteral("PAYMENT_STATE")).toInt();
    // The flag stores true as -1, so the test is for exactly that value.
    const bool storniert = focusedValue(QStringLiteral("CANCELLED")).toInt() == -1;
    m_zahlungen->update(storniert);
    ActionRechnungenAnmahnen->setEnabled(ausgewaehlt >= 1 && zahlung != 30 && !storniert);
    ActionRechnungSollGemahntWerden->setEnabled(ausgewaehlt >= 1);
    ActionRechnungSollNichtGemahntWerden->setEnabled(ausgewaehlt >= 1);
    ActionRechnungenDruckenProformaDruck->setEnabled(ausgewaehlt >= 1);
    ActionSperrungAufheben->setEnabled(ausgewaehlt >= 1);
    ActionVorgangsHistorieAnzeigen->setEnabled(ausgewaehlt >= 1);
    stornoAktionenAktualisieren();
}

// Narrows the base rule: a cancelled focused invoice cannot be converted.
bool TFR_Rechnungen01::convertEnabled() const
{
    return DocumentListFrame::convertEnabled() && focusedValue(QStringLiteral("CANCELLED")).toInt() != -1;
}

// The base function picks among these texts, so their order matters: nothing locked, the single
// invoice in use, one of several in use, several in use. The placeholder in the last one stays
// open here for the number.
void TFR_Rechnungen01::Entsperren()
{
    SperrungAufheben({QStringLiteral("Keine der ausgewählten Rechnungen ist infolge der erfolgten Ausgabe (Ausdruck, PDF-Export, ...) "
                                     "gesperrt.\n\r\n\rIst die Bearbeitung einer der ausgewählten Rechnungen dennoch nicht möglich, kann "
                                     "es dadurch bedingt sein, dass eine Gutschrift dazu existiert."),
                      QStringLiteral("Diese Rechnung kann nicht entsperrt werden, da sie gerade von einem anderen Benutzer bearbeitet wird."),
                      QStringLiteral("Eine Rechnung konnte nicht entsperrt werden, da sie gerade von einem anderen Benutzer bearbeitet wird."),
                      QStringLiteral("%1 Rechnungen konnten nicht entsperrt werden, da sie gerade von anderen Benutzern bearbeitet werden.")});
}

// One fitting row in the selection is enough to enable an action, so its handler can also be given
// rows that do not fit. Rows with state 0 and LOCKED -1, and state 1 and LOCKED 0, enable all
// three: the first allows cancelling, the second allows undoing and deleting.
void TFR_Rechnungen01::stornoAktionenAktualisieren()
{
    bool stornierbar = false, aufhebbar = false, loeschbar = false;
    if (recordCount() > 0) {
        // Both lists are read from the same selection and paired by index, so entry i of each must
        // belong to the same row.
        const QVariantList status = selectedValues(QStringLiteral("INVOICE_STATE")), gesperrt = selectedValues(QStringLiteral("LOCKED"));
        for (int i = 0; i < status.size(); ++i) {
            const int s = status[i].toInt();
            stornierbar = stornierbar || s == 0;
            aufhebbar = aufhebbar || s == 1;
            loeschbar = loeschbar || ((s == 0 || s == 1) && gesperrt.value(i).toInt() == 0);
        }
    }
    ActionStornieren->setEnabled(stornierbar);
    ActionStornierungAufheben->setEnabled(aufhebbar);
    ActionRechnungLoeschen->setEnabled(loeschbar);
}

// The holder is visible in this source file only, so other code reaches the page through these
// functions.
void RechnungenListeVorbereiten() { seite().prepare(); }

// The sequence for showing the list is left to the general document list; only the holder is
// specific to invoices.
QWidget *RechnungenListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter)
{
    return documenteditors::documentListAnzeigen(seite(), Transaktion, Panel, StatusFilter);
}

void RechnungenListeSchliessen() { seite().close(); }

void RechnungenListeFreigeben() { seite().release(); }

TFR_Rechnungen01 *RechnungenFrame() { return seite().frame(); }

TFR_RechnungenDM *RechnungenDaten() { return seite().data(); }

} // namespace ferolt::invoices
