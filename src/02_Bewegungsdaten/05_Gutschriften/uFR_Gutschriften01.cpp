/*
 * Shows the list of credit notes and adds payment, proforma print, unlock and history actions to
 * the shared document list. One page holder, created on first use, stands behind the free
 * functions at the end, which prepare, show, close and release the page. Deleting runs in steps
 * that share members: the question warns of number gaps, the step before each row remembers its
 * number and removes its payments, and the step after it writes the history. The hooks before and
 * after a row therefore have to be called as a pair for the same credit note.
 */
#include "uFR_Gutschriften01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "02_Bewegungsdaten/10_Zahlungen/ZahlungsDienste.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungsEingaenge.h"
#include "documents/editors/DocumentPaymentActions.h"
#include "documents/editors/DocumentDeleteRule.h"
#include "documents/editors/PaymentEditorHooks.h"
#include "documents/model/DocumentServices.h"
#include "documents/processing/uFO_VorgangEntsperrenAnzeigen01.h"
#include "documents/processing/uFO_VorgangsHistorieAnzeigen01.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QMenu>
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungenLoeschen.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_RechnungsAbfragen.h"
#include "documents/processing/uUN_VorgangsHistorie.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"

#include <algorithm>

namespace ferolt::creditnotes {

namespace {

ListPageHolder<TFR_GutschriftenDM, TFR_Gutschriften01> &seite()
{
    // A local static is built on the first call, so nothing of the page exists at program start,
    // and all callers get the same holder.
    static ListPageHolder<TFR_GutschriftenDM, TFR_Gutschriften01> h;
    return h;
}

} // namespace

// The traits of kind 4 must exist, since the result of the lookup is dereferenced at once.
TFR_GutschriftenDM::TFR_GutschriftenDM() : documenteditors::DocumentListData(*documents::VorgangsArtTraits(4)) {}

QList<documenteditors::DocumentListData::ZusatzSpalte> TFR_GutschriftenDM::extraColumns() const
{
    return {{QStringLiteral("PAYMENT_CONDITIONID"), QStringLiteral("Zahlungsbedingung"), ListPageFrame::Offered}};
}

TFR_Gutschriften01::TFR_Gutschriften01(TFR_GutschriftenDM &data, QWidget *parent) : documenteditors::DocumentListFrame(data, parent)
{
    // The invoice page's payment actions, on the credit note.
    m_zahlungen = new documenteditors::DocumentPaymentActions(
        *this, {payments::ZahlungZuVorgangErfassen, payments::ZahlungsPositionenZuVorgangVorhanden, payments::ZahlungenZuVorgangLoeschen},
        {QStringLiteral("Der Zahlungsstatus dieser Gutschrift kann nicht geändert werden, weil die Gutschrift von einem anderen Benutzer "
                        "bearbeitet wird."),
         QStringLiteral("Zu dieser Gutschrift gibt es bereits eine Zahlung. Wollen Sie die Zahlung wirklich löschen?"),
         QStringLiteral("Der Zahlungsstatus dieser Gutschrift kann nicht geändert werden, da eine der Zahlungen von einem anderen "
                        "Benutzer gesperrt ist.")},
        QStringLiteral("auf \"vollständig bezahlt\" setzen"));
    // These members only point to the actions made by m_zahlungen, so callers of the frame reach
    // them without knowing the helper. Enabling them remains the work of its update().
    ActionZahlungsstatusOffen = m_zahlungen->ActionAufOffenSetzen;
    ActionAufVollStaendigBezahltSetzen = m_zahlungen->ActionAufVollStaendigBezahltSetzen;
    ActionZahlungenVerwalten = m_zahlungen->ActionZahlungenVerwalten;
    ActionNeueZahlungErfassen = m_zahlungen->ActionNeueZahlungErfassen;
    ActionGutschriftDruckenProformaDruck = new QAction(QStringLiteral("Auswahl drucken (Proforma-Druck)"), this);
    ActionEntsperren = new QAction(QStringLiteral("Sperrung aufheben..."), this);
    ActionVorgangshistorie = new QAction(QStringLiteral("Vorgangshistorie anzeigen..."), this);
    // The credit notes' list names the place "Stadt".
    if (grid::GridColumn *c = view()->columnByFieldName(QStringLiteral("CITY")))
        c->setCaption(QStringLiteral("Stadt"));
    // Both menus receive the same QAction objects, so one change of the enabled state in
    // ActionsDeAktivieren works in both.
    for (QMenu *m : {furtherFunctionsMenu(), popupMenu()}) {
        // "... verknüpfte Vorgänge bearbeiten", -, the payment entries, -, the output entries,
        // -, unlock and history.
        QAction *druck = ActionDrucken;
        // Everything is inserted before the print action, so the order of the calls is the order
        // in the menu. Moving a line here moves the entry or its separator.
        m->insertAction(druck, ActionBearbeitenMitVerknuepfungen);
        m->insertSeparator(druck);
        m_zahlungen->insertInto(m, druck);
        m->insertSeparator(druck);
        m->insertAction(ActionVorschau, ActionGutschriftDruckenProformaDruck);
        // Looked up only after the insertions above, which have shifted the positions. With the
        // preview at index 7 this is the action at 8. If the preview is the last entry, value()
        // gives null and Qt appends the following entries at the end.
        QAction *nachVorschau = m->actions().value(int(m->actions().indexOf(ActionVorschau)) + 1);
        m->insertSeparator(nachVorschau);
        m->insertAction(nachVorschau, ActionEntsperren);
        m->insertAction(nachVorschau, ActionVorgangshistorie);
    }
    connect(ActionEntsperren, &QAction::triggered, this, &TFR_Gutschriften01::Entsperren);
    connect(ActionVorgangshistorie, &QAction::triggered, this, &TFR_Gutschriften01::VorgangshistorieAnzeigen);
    connect(ActionGutschriftDruckenProformaDruck, &QAction::triggered, this, [this] { Ausgeben(false, 1); });
    // New actions start out enabled, so the state is set once here to match the current selection.
    ActionsDeAktivieren();
}

void TFR_Gutschriften01::ActionsDeAktivieren()
{
    DocumentListFrame::ActionsDeAktivieren();
    // Until the constructor has made its actions, only the base part applies. ActionEntsperren is
    // made after m_zahlungen, so once it is set the helper can be used below.
    if (!ActionEntsperren)
        return;
    // An empty list counts as nothing selected, whatever the selection reports. Unlocking and
    // proforma printing take several rows, the history exactly one: with three rows selected the
    // first two are enabled and the history is not.
    const int ausgewaehlt = recordCount() > 0 ? int(selectedIds().size()) : 0;
    m_zahlungen->update();
    ActionEntsperren->setEnabled(ausgewaehlt > 0);
    ActionGutschriftDruckenProformaDruck->setEnabled(ausgewaehlt > 0);
    ActionVorgangshistorie->setEnabled(ausgewaehlt == 1);
}

void TFR_Gutschriften01::ZahlungsstatusOffenSetzen() { m_zahlungen->AufOffenSetzen(); }

std::uint8_t TFR_Gutschriften01::ZahlungErfassen(bool Vollstaendig, std::int32_t GutschriftsID)
{
    return m_zahlungen->ZahlungErfassen(Vollstaendig, GutschriftsID);
}

void TFR_Gutschriften01::Entsperren()
{
    // The base does the unlocking and picks among these texts: nothing was locked, the one
    // selected credit note is in use, one of several is in use, or several are. %1 in the last one
    // takes the number of credit notes.
    SperrungAufheben({QStringLiteral("Keine der ausgewählten Gutschriften ist gesperrt."),
                      QStringLiteral("Diese Gutschrift kann nicht entsperrt werden, da sie gerade von einem anderen Benutzer bearbeitet "
                                     "wird."),
                      QStringLiteral("Eine Gutschrift konnte nicht entsperrt werden, da sie gerade von einem anderen Benutzer bearbeitet "
                                     "wird."),
                      QStringLiteral("%1 Gutschriften konnten nicht entsperrt werden, da sie gerade von anderen Benutzern bearbeitet "
                                     "werden.")});
}

bool TFR_Gutschriften01::deleteConfirmed(const QVector<int> &Ids)
{
    // The lowest selected ID decides, because every later credit note counts from there: for 12, 9
    // and 15 the question is asked from 9 on. Ids must not be empty, as the result of min_element
    // is dereferenced directly.
    const int niedrigste = *std::min_element(Ids.begin(), Ids.end());
    return documenteditors::LoeschFrageMitLueckenWarnung(dm().art(), Ids, documents::AnzahlSpaetererGutschriften(nullptr, niedrigste, {}),
                                                         m_lueckenGewarnt);
}

// Prepares the deletion of one row; false keeps the credit note. The payments go in the
// transaction passed in for the row, so a rollback brings them back as well.
bool TFR_Gutschriften01::beforeRowDelete(db::FbTransaction *Transaktion, int ID)
{
    {
        db::FbQuery q(dm().connection(), Transaktion);
        q.sql() << QStringLiteral("select CREDITNO from MOV_CREDITS where (ID = :ID)");
        q.param(QStringLiteral("ID")).setInteger(ID);
        q.open();
        // The number is read while the row still exists. The message below and the history entry
        // in afterRowDelete both need it, and it holds for this one row only.
        m_nummer = q.eof() ? QString() : q.fieldByIndex(0).asString();
    }
    std::int32_t gesperrt = 0;
    const std::uint8_t r = payments::ZahlungenZuVorgangLoeschen(Transaktion, ID, 4, false, gesperrt, false);
    // A credit note whose payments cannot go stays with them (no payment lines of a vanished one).
    if (r == 254) {
        MeldungDatensatzGesperrt(QStringLiteral("Die Gutschrift %1 kann nicht gelöscht werden, da eine ihrer Zahlungen von einem "
                                                "anderen Benutzer gesperrt ist.")
                                     .arg(m_nummer),
                                 QStringLiteral("MOV_PAYMENTS"), gesperrt, false);
        return false;
    }
    // Any other result than 0 also keeps the credit note, but without a message from here.
    return r == 0;
}

void TFR_Gutschriften01::afterRowDelete(db::FbTransaction *Transaktion, int ID)
{
    // The row is gone by now, so the number comes from m_nummer. The gap flag is the one that was
    // passed to the question in deleteConfirmed.
    documenteditors::LoeschHistorieSchreiben(Transaktion, 4, ID, m_nummer, m_lueckenGewarnt);
}

void GutschriftenListeVorbereiten() { seite().prepare(); }

QWidget *GutschriftenListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter)
{
    return documenteditors::documentListAnzeigen(seite(), Transaktion, Panel, StatusFilter);
}

void GutschriftenListeSchliessen() { seite().close(); }

void GutschriftenListeFreigeben() { seite().release(); }

TFR_Gutschriften01 *GutschriftenFrame() { return seite().frame(); }

TFR_GutschriftenDM *GutschriftenDaten() { return seite().data(); }

} // namespace ferolt::creditnotes
