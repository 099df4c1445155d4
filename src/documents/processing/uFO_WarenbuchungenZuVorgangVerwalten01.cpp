/*
 * Books goods receipts for one purchase order, either in a dialog around the receipts frame or
 * directly from the options dialog. The dialog path works in the caller's transaction under a
 * savepoint, or in the data module's own transaction when the caller passes none, and the window's
 * result decides whether the work is kept or undone. The direct path needs the caller's
 * transaction: it collects the entries through WarenbuchungsOptionenAnzeigen, hands them to
 * WarenbuchungenSchreiben and, once there is something to write, ends that transaction itself by
 * commit or rollback.
 */
#include "uFO_WarenbuchungenZuVorgangVerwalten01.h"

#include "uFO_WarenbuchungNeuBearbeitenDM.h"
#include "uFO_WarenbuchungsOptionen01.h"

#include "ModalFormSeam.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/SaveCancelRow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ferolt::processing {

namespace {
const QString Savepoint = QStringLiteral("WarenbuchungenZuVorgang");
} // namespace

WarenbuchungenVerwaltenFenster &warenbuchungenVerwaltenFenster()
{
    static WarenbuchungenVerwaltenFenster f;
    return f;
}

TFO_WarenbuchungenZuVorgangVerwaltenDM::TFO_WarenbuchungenZuVorgangVerwaltenDM(db::FbTransaction *Transaktion)
    : pub_ZuVerwendendeTransaktion(Transaktion)
{
    db::TransactionOptions o;
    o.isolation = db::Isolation::Snapshot;
    // A read-only caller makes the module read-only too; with a null pointer both flags stay
    // false. The own transaction is created in either case, but WarenbuchungenZuVorgangVerwalten
    // starts it only when the caller passes none.
    o.readOnly = Transaktion && Transaktion->options().readOnly;
    SchreibschutzAktiv = o.readOnly;
    IB_TransactionWarenbuchung = std::make_unique<db::FbTransaction>(&hauptdatenModul().IB_ConnectionMain, o);
}

TFO_WarenbuchungenZuVorgangVerwaltenDM::~TFO_WarenbuchungenZuVorgangVerwaltenDM()
{
    // Covers exits that reach neither commit nor rollback, such as an exception out of the window.
    if (IB_TransactionWarenbuchung->isActive())
        IB_TransactionWarenbuchung->rollback();
}

db::FbTransaction *TFO_WarenbuchungenZuVorgangVerwaltenDM::transaktion() const
{
    return pub_ZuVerwendendeTransaktion ? pub_ZuVerwendendeTransaktion : IB_TransactionWarenbuchung.get();
}

TFO_WarenbuchungenZuVorgangVerwalten01::TFO_WarenbuchungenZuVorgangVerwalten01(TFO_WarenbuchungenZuVorgangVerwaltenDM &dm, QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint |
                             Qt::WindowContextHelpButtonHint),
      m_dm(dm)
{
    setObjectName(QStringLiteral("FO_WarenbuchungenZuVorgangVerwalten01"));
    setWindowTitle(QStringLiteral("Warenbuchungen verwalten"));
    setModal(true);
    auto *haupt = new QVBoxLayout(this);
    PanelFrame = new QWidget(this);
    PanelFrame->setObjectName(QStringLiteral("PanelFrame"));
    haupt->addWidget(PanelFrame, 1);
    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    haupt->addLayout(unten);
    const ui::SaveCancelRow leiste = ui::addSaveCancelRow(this, unten, QDialog::Rejected);
    ButtonSpeichern = leiste.saveButton;
    ButtonAbbrechen = leiste.cancelButton;
    resize(860, 560);
}

TFO_WarenbuchungenZuVorgangVerwalten01::~TFO_WarenbuchungenZuVorgangVerwalten01()
{
    // Mode 3: a pending edit is cancelled.
    WarenbuchungenZuVorgangDatenmodulFreigeben(ZeigerAufWarenbuchungsDatenModul, ZeigerAufWarenbuchungsFrame, 3);
}

void TFO_WarenbuchungenZuVorgangVerwalten01::FrameAufbauen()
{
    // A window can be shown more than once, and a second frame would overwrite the two pointers
    // the destructor needs to release the first.
    if (ZeigerAufWarenbuchungsFrame)
        return;
    WarenbuchungenZuVorgangFrameErzeugen(ZeigerAufWarenbuchungsDatenModul, ZeigerAufWarenbuchungsFrame, m_dm.transaktion(), true, spAlle,
                                         false, false, 7, m_dm.pub_ZuVerwendendeVorgangsID, PanelFrame);
}

void TFO_WarenbuchungenZuVorgangVerwalten01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    FrameAufbauen();
}

std::uint8_t WarenbuchungenZuVorgangVerwalten(db::FbTransaction *Transaktion, std::int32_t VorgangsID, documents::TVorgangsArt VorgangsArt,
                                              bool AufrufAusDerVorgangsmaske)
{
    if (VorgangsArt != 7)
        return 255;
    HourglassCursor sanduhr;
    TFO_WarenbuchungenZuVorgangVerwaltenDM dm(Transaktion);
    dm.pub_ZuVerwendendeVorgangsArt = VorgangsArt;
    dm.pub_ZuVerwendendeVorgangsID = VorgangsID;
    dm.pub_AufrufAusDerVorgangsmaske = AufrufAusDerVorgangsmaske;
    if (!Transaktion)
        dm.IB_TransactionWarenbuchung->start();
    // Unless keep() is reached, the scope undoes what was done since the savepoint, so a cancelled
    // window leaves the caller's earlier changes standing.
    db::SavepointScope savepoint(Transaktion, Savepoint);
    const int modal = FormularModalZeigen<TFO_WarenbuchungenZuVorgangVerwalten01>(dm, warenbuchungenVerwaltenFenster(), sanduhr);
    if (modal != QDialog::Accepted) {
        if (!Transaktion)
            dm.IB_TransactionWarenbuchung->rollback();
        return 254;
    }
    // Only an own transaction is committed here; in the caller's transaction the entries stay
    // pending until the caller commits.
    if (!Transaktion)
        dm.IB_TransactionWarenbuchung->commit();
    savepoint.keep();
    return 0;
}

std::uint8_t WareneingangZurBestellungErfassen(db::FbTransaction *Transaktion, std::int32_t BestellungsID, bool VollstaendigeLieferung)
{
    if (!Transaktion)
        return 254;
    if (!RechtErteilt("xWarenbuchungen_Neu")) {
        MeldungFehlendeRechte();
        return 254;
    }
    TWarenbuchungen buchungen;
    documents::TPositionsLieferdatenListe lieferdaten;
    TLieferStatus status = tlsOffen;
    if (WarenbuchungsOptionenAnzeigen(Transaktion, BestellungsID, buchungen, spAlle, lieferdaten, status, VollstaendigeLieferung) != 0)
        return 255;
    // Accepting the dialog without a quantity above 0 gives an empty list. That counts as
    // cancelled, and the transaction is neither committed nor rolled back.
    if (buchungen.isEmpty())
        return 255;
    try {
        // Whatever the caller already had pending in this transaction shares the outcome. The
        // rollback comes before the message, so the transaction is not held open while the box
        // waits for the user.
        if (WarenbuchungenSchreiben(Transaktion, buchungen, true, lieferdaten, status) != 0) {
            Transaktion->rollback();
            MeldungFehler(QStringLiteral("Die Wareneingänge konnten nicht gespeichert werden."));
            return 254;
        }
        // Inside the try block, so that a failing commit is reported like a failing write.
        Transaktion->commit();
    } catch (const std::exception &e) {
        // The exception can also arrive after the transaction has ended, hence the test before
        // rolling back.
        if (Transaktion->isActive())
            Transaktion->rollback();
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Beim Speichern der Wareneingänge ist ein Fehler aufgetreten!"),
                                          QString::fromUtf8(e.what()));
        return 254;
    }
    return 0;
}

} // namespace ferolt::processing
