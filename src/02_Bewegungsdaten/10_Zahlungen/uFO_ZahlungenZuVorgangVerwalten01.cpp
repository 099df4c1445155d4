/*
 * Runs the payments page in a modal window and makes its edits stay or go as one unit.
 * ZahlungenZuVorgangVerwalten wraps the caller's transaction under a named savepoint, loads the
 * data module, shows the window and ends the wrapper according to the outcome.
 * ZahlungenZuVorgangAusListeVerwalten puts a transaction and a record lock around the same call.
 * Only result 0 means that the changes are kept.
 */
#include "uFO_ZahlungenZuVorgangVerwalten01.h"

#include "ZahlungsTexte.h"
#include "uFO_ZahlungseingangNeuBearbeitenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/SaveCancelRow.h"

#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace ferolt::payments {

namespace {

// Callers of exec do not see this code, because done turns everything except Accepted into
// Rejected.
constexpr int AbbrechenErgebnis = 3;
const QString Sicherungspunkt = QStringLiteral("ZahlungsverwaltungZuVorgang");

TFO_HauptdatenModulDM &hdm() { return *TFO_HauptdatenModulDM::instance(); }

} // namespace

TFO_ZahlungenZuVorgangVerwalten01::TFO_ZahlungenZuVorgangVerwalten01(TFR_ZahlungenZuVorgangVerwaltenDM *DatenModul,
                                                                     QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint)
{
    setObjectName(QStringLiteral("FO_ZahlungenZuVorgangVerwalten01"));
    setWindowTitle(texte::FensterTitel);
    auto *layout = new QVBoxLayout(this);
    Frame = new TFR_ZahlungenZuVorgangVerwalten01(DatenModul, this);
    layout->addWidget(Frame, 1);
    const ferolt::ui::SaveCancelRow row = ferolt::ui::addSaveCancelRow(this, layout, AbbrechenErgebnis);
    ButtonSpeichern = row.saveButton;
    ButtonAbbrechen = row.cancelButton;
    Frame->AktualisierenNachCreate();
    Frame->FensterModusSetzen();
    resize(980, 460);
}

void TFO_ZahlungenZuVorgangVerwalten01::done(int result)
{
    // Nothing in the window marks the data as changed: every way but "Speichern" cancels.
    FeroltForm::done(result == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
}

// In Qt, Escape and the window's close button arrive here; they cancel at once, without a question
// about unsaved edits.
void TFO_ZahlungenZuVorgangVerwalten01::reject() { done(AbbrechenErgebnis); }

std::uint8_t ZahlungenZuVorgangVerwalten(db::FbTransaction *Transaktion, std::int32_t VorgangsID, TVorgangsArt VorgangsArt,
                                         bool AufrufAusDerVorgangsmaske)
{
    if (VorgangsArt != VorgangsArtRechnung && VorgangsArt != VorgangsArtGutschrift)
        return 255;
    if (!ZahlungsRechtPruefen(QStringLiteral("xZahlungen_ListeAnzeigen")))
        return 253;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TZahlungsTransaktion t(Transaktion, Sicherungspunkt);
    const bool schreibschutz = t.get()->options().readOnly;
    // Declared after the wrapper whose transaction it uses, so it is destroyed before it.
    TFR_ZahlungenZuVorgangVerwaltenDM modul(t.get(), VorgangsArt, VorgangsID, AufrufAusDerVorgangsmaske, schreibschutz);
    if (!modul.Laden()) {
        QApplication::restoreOverrideCursor();
        MeldungHinweis(texte::FrameNichtGefunden
                           .arg(VorgangsArt == VorgangsArtRechnung ? texte::FrameKeineRechnung : texte::FrameKeineGutschrift)
                           .arg(VorgangsID));
        t.Beenden(false);
        return 255;
    }
    std::uint8_t ergebnis = 254;
    {
        // The inner block destroys the window before Beenden runs, so the page is gone when the
        // transaction it worked on is settled.
        TFO_ZahlungenZuVorgangVerwalten01 fenster(&modul, QApplication::activeWindow());
        QApplication::restoreOverrideCursor();
        ergebnis = fenster.exec() == QDialog::Accepted ? 0 : 254;
    }
    t.Beenden(ergebnis == 0);
    return ergebnis;
}

std::uint8_t ZahlungenZuVorgangAusListeVerwalten(db::FbConnection *Verbindung, std::int32_t VorgangsID, TVorgangsArt VorgangsArt)
{
    if (VorgangsArt != VorgangsArtRechnung && VorgangsArt != VorgangsArtGutschrift)
        return 255;
    const QString tabelle = VorgangsArt == VorgangsArtRechnung ? QStringLiteral("MOV_INVOICES") : QStringLiteral("MOV_CREDITS");
    db::TransactionOptions o;
    // Without waiting, a conflict with another transaction is reported at once instead of holding
    // up the list.
    o.wait = false;
    db::FbTransaction t(Verbindung ? Verbindung : &hdm().IB_ConnectionMain, o);
    t.start();
    if (hdm().DatenSatzInBearbeitung(&t, tabelle, VorgangsID, false, false) != 0) {
        // The lock is not this call's own here, so only the transaction is ended and
        // LoescheSperrDatensatz is left out.
        t.rollback();
        MeldungDatensatzGesperrt(texte::FensterVorgangGesperrt, tabelle, VorgangsID, false);
        return 252;
    }
    std::uint8_t ergebnis = 254;
    try {
        ergebnis = ZahlungenZuVorgangVerwalten(&t, VorgangsID, VorgangsArt, false);
    } catch (...) {
        // An exception skips the ending below, so the rollback and the release of the lock are
        // done here before it is passed on.
        t.rollback();
        hdm().LoescheSperrDatensatz(tabelle, VorgangsID);
        throw;
    }
    // The transaction ends before the lock is released; the other way round, someone could open
    // the document while it still shows the old payments.
    if (ergebnis == 0)
        t.commit();
    else
        t.rollback();
    hdm().LoescheSperrDatensatz(tabelle, VorgangsID);
    return ergebnis;
}

} // namespace ferolt::payments
