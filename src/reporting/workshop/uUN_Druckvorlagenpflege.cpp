// The entries of the template dialogs: rights, record lock, savepoint or own transaction, the
// copy of a system template or of a template in use, and after OK the row posted, the replaced
// template retired, the transaction committed and only then the file put in place.

#include "uFO_DruckvorlagenNeuBearbeiten01.h"
#include "uFO_DruckvorlagenNeuBearbeitenDM.h"
#include "uFO_VorlagenBeispieldaten.h"

#include "reporting/lists/Entwicklermodus.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/uUN_Reportvorlagen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_DruckUndExportOptionen.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QFile>
#include <functional>
#include <stdexcept>

namespace ferolt::workshop {

namespace {

using ferolt::configuration::TDruckUndExportOptionen;

// Shown only when a system template is about to be copied. A template copied because it is in use
// gets no such notice.
const QString Systemvorlagenhinweis = QStringLiteral(
    "Bei dieser Vorlage handelt es sich um eine Systemvorlage.\r\nSystemvorlagen können nicht direkt bearbeitet werden. "
    "Sie werden im Hintergrund kopiert, so dass Sie an einer Kopie arbeiten und bei Bedarf immer auf die Originalvorlage "
    "zurückgreifen können.");

// Null when there is no global object or no configuration yet, so callers test the result before
// using it.
TDruckUndExportOptionen *optionen()
{
    TGlobal *g = Global();
    return g && g->glKonfiguration ? g->glKonfiguration->DruckUndExportOptionen() : nullptr;
}

// The right's name is put together from the table's prefix, an underscore and the action: prefix
// "X" with "Neu" asks for "X_Neu". A refusal is reported here, so callers just return -2.
bool rechtPruefen(const TVorlagenTabelle &tab, const char *aktion)
{
    if (RechtErteilt(tab.rechtPraefix + QLatin1Char('_') + QString::fromLatin1(aktion)))
        return true;
    MeldungFehlendeRechte();
    return false;
}

// The hourglass has to end before exec, which blocks until the user closes the dialog; otherwise
// the wait cursor would stay over it. The window is gone when this returns, while dm with its open
// row lives on for abschliessen.
int dialogZeigen(TDruckvorlagenNeuBearbeitenDM &dm, HourglassCursor &sanduhr)
{
    TFO_DruckvorlagenNeuBearbeiten01 fenster(dm);
    sanduhr.ende();
    return fenster.exec();
}

// After OK: the row posted, nachOk's database steps, the commit of an own transaction, then the
// file. Any failure takes everything back and gives -2; the result is the row's ID.
int abschliessen(TDruckvorlagenNeuBearbeitenDM &dm, int ergebnis, db::SavepointScope &sicherung, bool kopieEntfernen,
                 const std::function<void(std::int32_t id)> &nachOk)
{
    // OK without an open row has nothing to save and is handled like a cancel.
    if (ergebnis == QDialog::Accepted && dm.zeileOffen()) {
        const std::int32_t id = dm.zeilenID();
        // False skips nachOk and the commit and leads to the take-back below.
        bool ok = dm.ZeilePosten();
        try {
            // Runs between posting and commit: its queries see the new row, and an exception from
            // it is caught below, so the row and the follow-up steps are taken back together.
            if (ok && nachOk)
                nachOk(id);
            if (ok && !dm.aufruferTransaktion())
                dm.transaktion()->commit();
        } catch (const std::exception &e) {
            ok = false;
            MeldungFehler(QStringLiteral("Beim Speichern der Vorlage ist ein Fehler aufgetreten!\r\n\r\n%1").arg(QString::fromUtf8(e.what())));
        }
        if (ok) {
            bool dateiDa = true;
            // In the caller's transaction nothing is committed here. The file exchange is handed
            // that transaction, and keeping the savepoint leaves the changes for the caller to
            // commit or roll back.
            if (dm.aufruferTransaktion()) {
                dateiDa = dm.Dateitausch.abschliessenMitRuecknahme(dm.aufruferTransaktion());
                sicherung.keep();
            } else {
                dateiDa = dm.Dateitausch.abschliessen();
            }
            // The row is already committed or kept at this point, so a failed file step is only
            // reported and the ID is still returned.
            if (!dateiDa)
                MeldungFehler(QStringLiteral("Beim Speichern der Vorlage ist ein Fehler aufgetreten!"));
            DruckUndExportOptionenNeuLaden(dm.aufruferTransaktion());
            return id;
        }
    }
    // Reached by a cancel, a failed post and an exception alike. The pending file exchange is
    // dropped first, then the row is closed, then the database goes back: to the savepoint in the
    // caller's transaction, or by rollback in the dialog's own.
    dm.Dateitausch.verwerfen();
    // An error while taking back is swallowed so that the copied file is still removed and the
    // options are still read again.
    try {
        if (dm.zeile().isEditing())
            dm.zeile().cancel();
        dm.zeile().close();
        if (dm.aufruferTransaktion())
            sicherung.undo();
        else if (dm.transaktion()->isActive())
            dm.transaktion()->rollback();
    } catch (const std::exception &) {
    }
    // A copy made for this dialog goes with its row; a template's own or an imported file stays.
    if (kopieEntfernen && !dm.UrspruenglicherReportname.isEmpty()) {
        const QString datei = DruckvorlagenDateinameMitPfadBilden(dm.UrspruenglicherReportname, dm.pub_ZuVerwendendeReportArt);
        if (!datei.isEmpty())
            QFile::remove(datei);
    }
    DruckUndExportOptionenNeuLaden(dm.aufruferTransaktion());
    return -2;
}

// A new letterhead that is the only active one of its language becomes that language's default.
void ersteBriefpapierDerSpracheAlsStandard(TDruckvorlagenNeuBearbeitenDM &dm, std::int32_t id)
{
    TDruckUndExportOptionen *o = optionen();
    if (!o || dm.pub_ZuVerwendendeReportArt != repaBriefpapierDruckvorlagen)
        return;
    // The row is posted but still open here, so this is the language the user saved, not the one
    // the dialog started with.
    const int sprache = dm.zeile().field(QStringLiteral("LANGUAGE")).asInteger();
    // Only active rows of the letterhead's own kind count: a deleted or archived one of the
    // language would keep the new one from ever becoming the default.
    db::FbQuery q(dm.zeile().connection(), dm.transaktion());
    // A row with null in DELETED or ARCHIV is not counted, because in SQL null <> -1 is not true.
    q.sql() << QStringLiteral("select count(ID) as ANZAHL from BAS_REPORTING_LAYOUTS where (KIND = :KIND) and (LANGUAGE = :SPRACHE) "
                              "and (DELETED <> -1) and (ARCHIV <> -1)");
    q.param(QStringLiteral("KIND")).setInteger(repaBriefpapierDruckvorlagen);
    q.param(QStringLiteral("SPRACHE")).setInteger(sprache);
    q.open();
    // The query runs in the transaction that posted the row, so the letterhead counts itself: 1
    // means it is alone, 2 that the language already has another one, 0 that the row itself is
    // deleted or archived.
    if (q.field(QStringLiteral("ANZAHL")).asInteger() != 1)
        return;
    // Writes the same ID for each of the nine values 0 to 8, through the transaction that
    // abschliessen has yet to commit.
    for (int art = 0; art <= 8; ++art)
        o->SetzeStandardBriefpapierIDInDatenbank(dm.transaktion(), IntZuSprache(sprache), std::uint8_t(art), id);
}

// Creates a template through the dialog. Returns the new row's ID, or -2 when the right is
// missing, the user cancels or saving fails.
int neuAusfuehren(const TVorlagenTabelle &tab, db::FbTransaction *Transaktion, TDokumentHerkunft Herkunft, TReportArt Art,
                  std::int32_t BasisID, std::int32_t VorgangsID, TAuswertungsDatenArt DatenArt = adaKeineAngabe,
                  TAuswertungsArt AuswertungsArt = aaKeineAngabe)
{
    if (!rechtPruefen(tab, "Neu"))
        return -2;
    HourglassCursor sanduhr;
    TDruckvorlagenNeuBearbeitenDM dm(tab, Transaktion, Art);
    // The scope gets the caller's transaction, which is null when the dialog works in its own.
    // abschliessen calls keep or undo only in the first case; in the second it commits or rolls
    // back.
    db::SavepointScope sicherung(dm.aufruferTransaktion(), tab.sicherungspunktNeu);
    dm.pub_ZuVerwendendeReportHerkunft = Herkunft;
    dm.pub_AusgewaehlteVorgangsID = VorgangsID;
    dm.pub_ZuVerwendendeAuswertungsDatenArt = DatenArt;
    dm.pub_ZuVerwendendeAuswertungsArt = AuswertungsArt;
    // The order of the conditions matters: MemTableFuellen runs for each dkhNeuErstellung, even
    // without a BasisID, and is not called for other origins. The base is preset only if it
    // returned 0 and the ID is positive.
    if (Herkunft == dkhNeuErstellung && dm.MemTableFuellen() == 0 && BasisID > 0)
        dm.pub_BasisReportID = BasisID;
    // Reset last, so that what the preparation set does not count as a change by the user.
    dm.DatenWurdenGeaendert = false;
    const int r = dialogZeigen(dm, sanduhr);
    return abschliessen(dm, r, sicherung, Herkunft != dkhImport, [&](std::int32_t id) {
        if (tab.kategorie == vkBriefpapierDruckvorlagen)
            ersteBriefpapierDerSpracheAlsStandard(dm, id);
    });
}

// Edits a template in place or, if it is a system template or in use, through a copy that then
// takes its place. Returns the ID of the saved row, which is the copy's if one was made, 0 if the
// record lock was not obtained, and -2 for a missing right, a cancel or a failure.
int bearbeitenAusfuehren(const TVorlagenTabelle &tab, db::FbTransaction *Transaktion, std::int32_t ID, std::int32_t VorgangsID,
                         TReportArt Art, bool SystemVorlage)
{
    if (!rechtPruefen(tab, "Bearbeiten"))
        return -2;
    HourglassCursor sanduhr;
    TDruckvorlagenNeuBearbeitenDM dm(tab, Transaktion, Art);
    // Declared after dm, so it is destroyed before dm, whose own transaction the lock may have
    // been taken in.
    db::RecordLockScope sperre;
    // A read-only transaction cannot write, so no lock is tried and the template opens
    // write-protected.
    if (Transaktion && Transaktion->options().readOnly) {
        dm.SchreibschutzAktiv = true;
    } else {
        switch (editors::lockForEditor(dm.aufruferTransaktion() ? dm.aufruferTransaktion() : dm.transaktion(), tab.tabelle, ID, true,
                                       sperre, editors::Unanswered::Refuses)) {
        case editors::EditorLock::Held: break;
        case editors::EditorLock::ReadOnly: dm.SchreibschutzAktiv = true; break;
        // Leaves before the savepoint and the dialog; 0 lets the caller tell this from the -2 of a
        // cancel.
        default: return 0;
        }
    }
    db::SavepointScope sicherung(dm.aufruferTransaktion(), tab.sicherungspunktBearbeiten);
    dm.pub_AusgewaehlteVorgangsID = VorgangsID;
    const bool briefpapier = tab.kategorie == vkBriefpapierDruckvorlagen;
    // A list template is edited in place, a system one too: lists are a developer's work.
    const bool liste = tab.kategorie == vkListenDruckvorlagen;
    bool kopiert = false;
    // In developer mode a system template is not copied for being one, but the check for use below
    // still applies to it: if in use, it is copied and the original archived. Under write
    // protection both flags stay false and the template itself is opened.
    const bool systemKopie = !liste && SystemVorlage && !dm.SchreibschutzAktiv && !Entwicklermodus();
    const bool inVerwendung = !liste && !systemKopie && !dm.SchreibschutzAktiv
                              && (briefpapier ? BriefpapierDruckvorlageWirdVerwendet(dm.transaktion(), ID)
                                              : VorgangsDruckvorlageWirdVerwendet(dm.transaktion(), ID));
    if (systemKopie)
        MeldungHinweis(Systemvorlagenhinweis);
    if (systemKopie || inVerwendung) {
        // Anything but 0 is a failure. Afterwards dm's row is the copy, so the steps below and
        // abschliessen work on the copy's ID while ID still names the original.
        if (dm.pub_VorlageDuplizieren(ID, true) != 0) {
            MeldungFehler(QStringLiteral("Die ausgewählte Vorlage konnte nicht kopiert werden!"));
            return -2;
        }
        kopiert = true;
        if (systemKopie) {
            // The system template stays beside its copy: one name for both would leave the
            // preview's choice two identical entries.
            db::Field &name = dm.zeile().field(tab.nameSpalte);
            if (!dm.zeile().isEditing())
                dm.zeile().edit();
            // "Rechnung" becomes "Rechnung (Kopie)"; the dialog then opens with that name.
            name.setString(name.asString() + QStringLiteral(" (Kopie)"));
        }
    } else if (!dm.DatensatzOeffnen(ID, true)) {
        // Spelled right (the old text read "diesen Datesatz").
        MeldungFehler(QStringLiteral("Für diesen Datensatz konnte keine Druckvorlage gefunden werden!\n\rDie Bearbeitung ist nicht möglich!"));
        return -2;
    }
    dm.DatenWurdenGeaendert = false;
    const int r = dialogZeigen(dm, sanduhr);
    // kopiert also decides about the file on a cancel: a copy's file is deleted, that of a
    // template edited in place stays.
    return abschliessen(dm, r, sicherung, kopiert, [&](std::int32_t neueID) {
        // A letterhead edited in place may now be the only one of its (new) language.
        if (!kopiert && briefpapier)
            ersteBriefpapierDerSpracheAlsStandard(dm, neueID);
        if (!kopiert)
            return;
        // Our own lock would make the original look held elsewhere.
        sperre.release();
        TReportvorlagen vorlagen;
        if (systemKopie) {
            // The system template stays; its copy takes its place as default and in the documents.
            if (briefpapier)
                vorlagen.StandardBriefpapierDurckvorlageAktualisieren(dm.transaktion(), ID, neueID);
            else
                vorlagen.StandardVorgangsDurckvorlageUndVerwendungInVorgaengenAktualisieren(dm.transaktion(), ID, neueID,
                                                                                            VorgangsArtDerReportArt(Art), false);
            return;
        }
        // A template in use is archived rather than overwritten, with neueID passed as its
        // replacement.
        const std::uint8_t e = briefpapier
                                   ? vorlagen.BriefpapierDruckvorlageLoeschenArchivieren(dm.transaktion(), ID, dvaArchivieren, Art, false,
                                                                                         true, false, neueID)
                                   : vorlagen.VorgangsDruckvorlageLoeschenArchivieren(dm.transaktion(), ID, dvaArchivieren, Art, false,
                                                                                      true, false, neueID);
        // Only 1 counts as success. The exception ends in the catch of abschliessen, which reports
        // it and takes the copy back, so no second active template is left beside the original.
        if (e != 1)
            throw std::runtime_error("Die ursprüngliche Vorlage konnte nicht ersetzt werden.");
    });
}

} // namespace

// Does nothing without a configuration. Errors are swallowed because this runs after the outcome
// is settled: a failed reload must not turn a saved template into a failure.
void DruckUndExportOptionenNeuLaden(db::FbTransaction *Transaktion)
{
    if (TDruckUndExportOptionen *o = optionen()) {
        try {
            o->DruckUndExportOptionenAusDatenbankHolen(Transaktion);
        } catch (const std::exception &) {
        }
    }
}

int VorgangsDruckvorlageNeu(db::FbTransaction *Transaktion, TDokumentHerkunft Herkunft, TReportArt ReportArt, std::int32_t BasisID,
                            std::int32_t VorgangsID)
{
    return neuAusfuehren(VorgangsDruckvorlagenTabelle(), Transaktion, Herkunft, ReportArt, BasisID, VorgangsID);
}

int VorgangsDruckvorlageBearbeiten(db::FbTransaction *Transaktion, std::int32_t VorlagenID, std::int32_t VorgangsID,
                                   TReportArt ReportArt, bool SystemVorlage)
{
    return bearbeitenAusfuehren(VorgangsDruckvorlagenTabelle(), Transaktion, VorlagenID, VorgangsID, ReportArt, SystemVorlage);
}

// Letterheads have one fixed kind and no document to preview, hence the VorgangsID of 0.
int BriefpapierDruckvorlageNeu(db::FbTransaction *Transaktion, TDokumentHerkunft Herkunft, std::int32_t BasisID)
{
    return neuAusfuehren(BriefpapierTabelle(), Transaktion, Herkunft, repaBriefpapierDruckvorlagen, BasisID, 0);
}

int BriefpapierDruckvorlageBearbeiten(db::FbTransaction *Transaktion, std::int32_t VorlagenID, bool SystemVorlage)
{
    return bearbeitenAusfuehren(BriefpapierTabelle(), Transaktion, VorlagenID, 0, repaBriefpapierDruckvorlagen, SystemVorlage);
}

int ListenDruckvorlageNeu(db::FbTransaction *Transaktion, TDokumentHerkunft Herkunft, TReportArt ReportArt, std::int32_t BasisID,
                          TAuswertungsDatenArt AuswertungsDatenArt, TAuswertungsArt AuswertungsArt)
{
    return neuAusfuehren(ListenDruckvorlagenTabelle(), Transaktion, Herkunft, ReportArt, BasisID, 0, AuswertungsDatenArt,
                         AuswertungsArt);
}

// SystemVorlage has no effect for a table of category vkListenDruckvorlagen: neither reason for a
// copy applies there, so the row itself is opened.
int ListenDruckvorlageBearbeiten(db::FbTransaction *Transaktion, std::int32_t VorlagenID, TReportArt ReportArt, bool SystemVorlage)
{
    return bearbeitenAusfuehren(ListenDruckvorlagenTabelle(), Transaktion, VorlagenID, 0, ReportArt, SystemVorlage);
}

} // namespace ferolt::workshop
