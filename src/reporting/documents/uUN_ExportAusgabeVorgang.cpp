/*
 * Takes one report to its destination: printer, fax driver, e-mail, or a PDF, XLS, RTF, HTML or
 * text file that is opened afterwards. ExportAusgabeDurchfuehren is the way in: it checks rights
 * and payment data, stores the document's identity in members, dispatches by kind of output and,
 * for a stored invoice or credit note that went out, writes the history. The output methods read
 * those members for copies, PDF title and mail address, so they rely on that call having set them.
 * The outcome of a print comes back through the device's signals into flags, not through a return
 * value. Dialogs, device, mail and file opening can be replaced through exportAusgabeDienste().
 */
#include "uUN_ExportAusgabeVorgang.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_AusgabeEinstellungen.h"
#include "configuration/uUN_FaxDruckerTreiber.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_RechnungsAbfragen.h"
#include "documents/processing/uUN_VorgangsHistorie.h"
#include "documents/processing/uUN_VorgangsVerarbeitung_Abfragen.h"
#include "ui/grids/GridPrint.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "platform/workbook/XLSCells.h"
#include "platform/workbook/XLSNumberFormats.h"
#include "platform/workbook/XLSWorkbook.h"

#include "platform/report/Band.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/PageExport.h"
#include "platform/report/PrintDevice.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportWalk.h"
#include "platform/report/TextComponents.h"

#include "platform/os/PrivateFiles.h"
#include "platform/ui/DialogSeam.h"

#include <QBuffer>
#include <algorithm>
#include <QDesktopServices>
#include <QDir>
#include <QRegularExpression>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

namespace {

// Null as long as there is no global object or no configuration; callers test it and fall back to
// a default.
TKonfiguration *konfiguration()
{
    TGlobal *g = Global();
    return g ? g->glKonfiguration.get() : nullptr;
}

QString programmVersion()
{
    const TGlobal *g = Global();
    return g && g->glFrontend ? g->glFrontend->ftVersion : QString();
}

QString ersteller() { return QStringLiteral("Ferolt Warenwirtschaft Version %1").arg(programmVersion()); }

QString autor()
{
    QString vorname, nachname;
    if (gridAktionsDienste().benutzer)
        gridAktionsDienste().benutzer(vorname, nachname);
    return QStringLiteral("Benutzer: %1").arg(nachname);
}

// A service that is set replaces the system's answer. The function oeffnen follows the same
// pattern, so a replacement normally sets both, or the check and the opening ask different
// systems.
bool programmVorhanden(const QString &datei)
{
    const auto &f = exportAusgabeDienste().ProgrammFuerDateiVorhanden;
    return f ? f(datei) : IstProgrammFuerDateiVorhanden(datei);
}

void oeffnen(const QString &datei)
{
    const auto &f = exportAusgabeDienste().DateiOeffnen;
    if (f)
        f(datei);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(datei));
}

// Without a program for it the file and its folder are named, as everywhere a file is opened.
void oeffnenOderSagenWo(const QString &datei)
{
    if (programmVorhanden(datei))
        oeffnen(datei);
    else
        KeinProgrammFuerDateiMelden(datei);
}

// The job is input and output at once: its printer, copies and name preset the dialog, and the
// choice is written back. A cancelled dialog leaves the job as it was.
bool qtDruckDialog(report::PrintJob &job)
{
    QPrinter drucker;
    if (!job.printerName.isEmpty())
        drucker.setPrinterName(job.printerName);
    drucker.setCopyCount(job.copies);
    drucker.setDocName(job.documentName);
    QPrintDialog dialog(&drucker);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog's file printer has no printer name; the print goes into the file chosen there.
    const bool inDatei = drucker.outputFormat() == QPrinter::PdfFormat && !drucker.outputFileName().isEmpty();
    // For a print into a file the printer name is cleared, for a printer the file name, so that
    // nothing from an earlier choice stays in the job.
    job.printerName = inDatei ? QString() : drucker.printerName();
    job.outputFileName = inDatei ? drucker.outputFileName() : QString();
    job.copies = drucker.copyCount();
    return true;
}

void exportFehler(const QString &datei, const std::exception &e)
{
    MeldungAnwendungsfehlerMitDetails(QStringLiteral("Beim Erstellen der Exportdatei \"%1\" ist ein Fehler aufgetreten!").arg(datei),
                                      QString::fromUtf8(e.what()));
}

// The archive copy names itself: the export before it may have worked.
void archivFehler(const QString &datei, const std::exception &e)
{
    MeldungAnwendungsfehlerMitDetails(QStringLiteral("Beim Erstellen der Archivdatei \"%1\" ist ein Fehler aufgetreten!").arg(datei),
                                      QString::fromUtf8(e.what()));
}

// The two history entry types of one kind of output; ExportAusgabeDurchfuehren picks one by
// eavProformaAusgabe.
struct Ausgabeart
{
    TEintragsTypVorgangsHistorie normal;
    TEintragsTypVorgangsHistorie proforma;
};

// The default takes the file exports (PDF, Excel, RTF, HTML, text). A new kind of output is
// recorded as an export unless it gets a case of its own.
Ausgabeart historienTyp(TExportAusgabeArt art)
{
    switch (art) {
    case eaaDrucken:
    case eaaDirektdruck: return {etvhAusgabeDruck, etvhAusgabeProformaDruck};
    case eaaFaxen:
    case eaaDirektfax: return {etvhAusgabeFax, etvhAusgabeProformaFax};
    case eaaEmail_Voreinstellung:
    case eaaEmail_RB_PDF:
    case eaaEmail_Gnostice_PDF: return {etvhAusgabeEmail, etvhAusgabeProformaEmail};
    case eaaVorschau: return {etvhKeineAngabe, etvhKeineAngabe};
    default: return {etvhExport, etvhProformaExport};
    }
}

// A missing pipeline and a missing field both give an empty text, so callers need not know which
// pipelines the template has.
QString feldwert(const report::Report &r, const QString &pipeline, const QString &feld)
{
    const report::DataPipeline *p = r.pipelineByUserName(pipeline);
    return p && p->findField(feld) ? p->value(feld).toString() : QString();
}

// A printed number goes in as a number so that the sheet sums it: an amount ("1.234,56", "1234,56",
// "-39,90", "998,50 €") with its format and currency, a quantity ("2", "1,5") as well. A longer run of
// digits or one with a leading zero is a code (an EAN, a postal code, "0815") and stays text, as every
// other text does.
void zelleSchreiben(xls::TWorkbook &wb, xls::TCell &zelle, const QString &text)
{
    // The groups are sign, whole part, decimals and unit. "1.234,56 €" splits into "1.234", "56"
    // and "€". A unit is accepted only after decimals, so "2 €" stays text. The quotation mark is
    // excluded from the unit because the unit is later put between quotation marks in the cell
    // format.
    static const QRegularExpression zahlText(
        QStringLiteral("^(-?)(\\d{1,3}(?:\\.\\d{3})+|0|[1-9]\\d{0,8})(?:,(\\d{1,6})(?: ([^\\d\\s\"]{1,5}))?)?$"));
    const QRegularExpressionMatch m = zahlText.match(text);
    if (!m.hasMatch()) {
        zelle.SetValue(text);
        return;
    }
    // The amount format, unless the print shows a thousand without its separator.
    const bool gruppiert = m.captured(2).contains(QLatin1Char('.')) || m.captured(2).size() <= 3;
    QString zahl = m.captured(1) + m.captured(2);
    zahl.remove(QLatin1Char('.'));
    if (m.hasCaptured(3))
        zahl += QLatin1Char('.') + m.captured(3);
    zelle.SetValue(zahl.toDouble());
    // The format repeats what was printed, with as many zeros as there were decimals: "1.234,56 €"
    // gives #,##0.00 "€", and "1234,5" gives 0.0 because its thousand stands without a separator.
    QString format = gruppiert ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (m.hasCaptured(3))
        format += QLatin1Char('.') + QString(m.captured(3).size(), QLatin1Char('0'));
    if (m.hasCaptured(4))
        format += QStringLiteral(" \"") + m.captured(4) + QLatin1Char('"');
    // A whole number without a separator shows as it stands in the general format.
    if (m.hasCaptured(3) || m.captured(2).contains(QLatin1Char('.')))
        zelle.SetFormatStringIndex(wb.FormatStrings().AddOrFindFormat(format));
}

// The caller's name made valid for a file; a name of forbidden characters alone is none either.
QString gueltigerName(const QString &Dokumentname)
{
    const QString name = GueltigenDateinamenErzeugen(Dokumentname);
    return name.trimmed().isEmpty() ? QStringLiteral("Neues Export-Dokument") : name;
}

// The export folder's sub-folder and the extension of a file output; false for print and fax.
bool exportOrdnerUndEndung(TExportAusgabeArt Art, QString &Unterordner, QString &Erweiterung)
{
    // An e-mail carries a PDF and therefore shares the PDF folder. When the answer is false, both
    // output parameters keep what they held.
    switch (Art) {
    case eaaEmail_Voreinstellung:
    case eaaEmail_RB_PDF:
    case eaaEmail_Gnostice_PDF:
    case eaaPDF_Voreinstellung:
    case eaaPDF_RB:
    case eaaPDF_Gnostice: Unterordner = QStringLiteral("PDF/"); Erweiterung = QStringLiteral(".pdf"); return true;
    case eaaExcel: Unterordner = QStringLiteral("XLS/"); Erweiterung = QStringLiteral(".xls"); return true;
    case eaaRTF: Unterordner = QStringLiteral("RTF/"); Erweiterung = QStringLiteral(".rtf"); return true;
    case eaaHTML: Unterordner = QStringLiteral("HTML/"); Erweiterung = QStringLiteral(".html"); return true;
    case eaaText: Unterordner = QStringLiteral("TXT/"); Erweiterung = QStringLiteral(".txt"); return true;
    default: return false;
    }
}

// The archive file and the export file a document of the name gets from this kind of output.
QStringList zieleDerAusgabe(const QString &Dokumentname, TExportAusgabeArt Art)
{
    // The archive file does not depend on the kind of output, so a print has one target and a file
    // export two. A folder that is not configured contributes none.
    QStringList ziele;
    TKonfiguration *k = konfiguration();
    const QString archiv = k && k->PfadEinstellungen() ? k->PfadEinstellungen()->VorgangsArchivMitMandant() : QString();
    if (!archiv.isEmpty())
        ziele << archiv + gueltigerName(Dokumentname) + QStringLiteral(".pdf");
    QString unterordner, erweiterung;
    if (exportOrdnerUndEndung(Art, unterordner, erweiterung)) {
        const QString datei = TExportAusgabeVorgang::ExportDateiname(unterordner, Dokumentname, erweiterung);
        if (!datei.isEmpty())
            ziele << datei;
    }
    return ziele;
}

// A pro-forma document has no number in its name: the file of an earlier one of the same
// contact stays, the new one is numbered on.
QString freierProformaName(const QString &Dokumentname, TExportAusgabeArt Art)
{
    // A name counts as taken as soon as one of its targets exists, so archive and export file can
    // carry the same number.
    auto belegt = [Art](const QString &name) {
        const QStringList ziele = zieleDerAusgabe(name, Art);
        return std::any_of(ziele.begin(), ziele.end(), [](const QString &d) { return QFileInfo::exists(d); });
    };
    QString name = Dokumentname;
    // Numbering starts at 2 and is appended to the original name each time: with "X" and "X (2)"
    // present the result is "X (3)", not "X (2) (3)".
    for (int n = 2; belegt(name); ++n)
        name = QStringLiteral("%1 (%2)").arg(Dokumentname).arg(n);
    return name;
}

} // namespace

ExportAusgabeDienste &exportAusgabeDienste()
{
    // One set for the whole program, created on the first call and returned by reference so that
    // callers can put their services in.
    static ExportAusgabeDienste d;
    return d;
}

// The configured fax driver is only the starting value; a driver chosen in the fax number dialog
// replaces it for the life of this object.
TExportAusgabeVorgang::TExportAusgabeVorgang(report::Report *ZuVerwendenderReport) : eavReport(ZuVerwendenderReport)
{
    if (TKonfiguration *k = konfiguration(); k && k->FaxDruckerTreiber())
        eavFaxdruckerTreiber = k->FaxDruckerTreiber()->fdtNameDesAusgewaehltenDruckers;
}

TExportAusgabeVorgang::~TExportAusgabeVorgang() = default;

// The device is not owned and must outlive its use here. One set this way takes precedence over
// the service and the normal printer.
void TExportAusgabeVorgang::setDruckGeraet(report::PrintDevice *Geraet) { eavDruckGeraet = Geraet; }

QString TExportAusgabeVorgang::ExportDateiname(const QString &Unterordner, const QString &Dokumentname,
                                               const QString &Erweiterung)
{
    // An empty result means that no export folder is configured, and the writers turn it into an
    // error. The parts are joined without adding a separator, so the configured folder has to end
    // with one, as the sub-folder does.
    TKonfiguration *k = konfiguration();
    const QString ordner = k && k->PfadEinstellungen() ? k->PfadEinstellungen()->DateiExportMitMandant() : QString();
    if (ordner.isEmpty())
        return QString();
    return ordner + Unterordner + gueltigerName(Dokumentname) + Erweiterung;
}

// Answers 0 when the output went out, 255 when it did not take place (cancelled, no fax number,
// preview), 254 when it was refused or no file could be made, 253 when the e-mail was not sent and
// 252 when mailing failed with an error. Archive and history follow only on 0.
std::uint8_t TExportAusgabeVorgang::ExportAusgabeDurchfuehren(TExportAusgabeArt AusgabeArt, const QString &Dokumentname,
                                                              db::FbTransaction *Transaktion, std::uint8_t VorgangsArt,
                                                              std::int32_t VorgangsID, std::int32_t KontaktID)
{
    const HourglassCursorUnlessShown warten;
    if (!eavReport)
        return 254;
    namespace docs = ferolt::documents;
    // Applies to a stored document of a known kind; a list or a form without an ID has no such
    // right to ask for. Unknown traits or a missing rights service count as a refusal, not as a
    // permission.
    if (VorgangsID >= 1 && VorgangsArt <= 8) {
        const docs::DocumentKindTraits *t = docs::VorgangsArtTraits(docs::TVorgangsArt(VorgangsArt));
        const auto &erteilt = gridAktionsDienste().rechtErteilt;
        if (!t || !erteilt || !erteilt(t->Recht("Ausgabe"))) {
            MeldungFehlendeRechte();
            return 254;
        }
    }
    // The two queries answer with opposite senses: a non-zero result of the first and a false
    // result of the second both stop the output. They run before anything is printed or written.
    // The credit note below follows the same pattern.
    if (VorgangsID >= 1 && VorgangsArt == 3
        && (docs::HoleRechnungsBetragNachSkonto(Transaktion, VorgangsID, true)
            || !docs::HoleZahlungskonditionZuRechnung(Transaktion, VorgangsID, true)))
        return 254;
    if (VorgangsID >= 1 && VorgangsArt == 4
        && (docs::HoleGutschriftsBetragNachSkonto(Transaktion, VorgangsID, true)
            || !docs::HoleZahlungskonditionZuGutschrift(Transaktion, VorgangsID, true)))
        return 254;
    // Set after the checks and before the dispatch, because the output methods take kind, ID,
    // contact and transaction from here and not as parameters.
    eavTransaktion = Transaktion;
    eavVorgangsArt = VorgangsArt;
    eavVorgangsID = VorgangsID;
    eavKontaktID = KontaktID;
    eavAktuelleExportAusgabeArt = AusgabeArt;
    // Determined once, before the output: afterwards the export file exists and the same question
    // would give the next number. Export and archive copy thus share one name.
    const QString name = eavProformaAusgabe ? freierProformaName(Dokumentname, AusgabeArt) : Dokumentname;

    std::uint8_t ergebnis = 255;
    switch (AusgabeArt) {
    case eaaDrucken: ergebnis = AusgabeDrucken(name, true); break;
    case eaaDirektdruck: ergebnis = AusgabeDrucken(name, false); break;
    case eaaFaxen: ergebnis = AusgabeFaxen(name, true); break;
    case eaaDirektfax: ergebnis = AusgabeFaxen(name, false); break;
    // One PDF writer serves both makers.
    case eaaEmail_Voreinstellung:
    case eaaEmail_RB_PDF:
    case eaaEmail_Gnostice_PDF: ergebnis = EmailVersandPDF(name); break;
    case eaaPDF_Voreinstellung:
    case eaaPDF_RB:
    case eaaPDF_Gnostice: ergebnis = ExportPDF(name); break;
    case eaaExcel:
    case eaaRTF:
    case eaaHTML:
    case eaaText: ergebnis = ExportSeiten(name, AusgabeArt); break;
    case eaaVorschau: return 255;
    }
    // Without a stored document there is nothing to archive and no history to write.
    if (ergebnis != 0 || (VorgangsArt != 3 && VorgangsArt != 4) || VorgangsID < 1)
        return ergebnis;

    // The mail program takes the message without telling whether the user sends it; the history
    // records an e-mail only once the user says it went out.
    if (historienTyp(AusgabeArt).normal == etvhAusgabeEmail
        && FrageJaNein(QStringLiteral("Die E-Mail wurde an Ihr E-Mail-Programm übergeben. Bitte schließen Sie sie dort ab und "
                                      "beantworten Sie danach diese Frage:\n\nWurde die E-Mail versendet?"))
               != ferolt::ui::ButtonYes)
        return 253;

    const Ausgabeart typ = historienTyp(AusgabeArt);
    ferolt::processing::TVorgangshistorieEintrag eintrag;
    eintrag.VorgangsArt = docs::TVorgangsArt(VorgangsArt);
    eintrag.VorgangsID = VorgangsID;
    eintrag.EintragsTyp = eavProformaAusgabe ? typ.proforma : typ.normal;
    // Only an invoice gets an archive copy; a credit note gets just the history entry.
    // RechnungsArchivPDF reports its own failure and returns nothing, so the entry is written even
    // then, since the output itself has already happened.
    if (VorgangsArt == 3) {
        RechnungsArchivPDF(name);
        docs::HoleRechnungsNummerZuID(Transaktion, VorgangsID, eintrag.VorgangsNummer);
    } else {
        docs::HoleGutschriftsNummerZuID(Transaktion, VorgangsID, eintrag.VorgangsNummer);
    }
    ferolt::processing::VorgangshistorieEintragSchreiben(eintrag, Transaktion);
    return ergebnis;
}

// Only eaaDrucken shows the print dialog and has to have it confirmed. The fax kinds print without
// it, even where a number was asked for, so their confirmation flag stays false and must not be
// required.
void TExportAusgabeVorgang::NachDemDrucken()
{
    const TExportAusgabeArt a = eavAktuelleExportAusgabeArt;
    if ((a == eaaDrucken && eavPrintDialogBestaetigt) || a == eaaDirektdruck || a == eaaFaxen || a == eaaDirektfax)
        eavReportKomplettGedruckt = true;
}

// Serves both as the answer to the device's cancel signal and as the reset before a new output.
void TExportAusgabeVorgang::DruckAbgebrochen()
{
    eavReportKomplettGedruckt = false;
    eavPrintDialogBestaetigt = false;
}

std::uint8_t TExportAusgabeVorgang::AusgabeDrucken(const QString &Dokumentname, bool MitDialog)
{
    // Each print starts unprinted: a cancelled print after a completed one is no success.
    DruckAbgebrochen();
    // Kept apart from the printed flag because a cancelled and a failed print both answer 255;
    // this flag lets the caller tell them apart.
    eavDruckNichtMoeglich = false;
    report::PrintJob job = report::printJobOf(*eavReport);
    job.documentName = Dokumentname;
    job.showCancelDialog = eavAbbruchDialogAnzeigen;
    TKonfiguration *k = konfiguration();
    // A configured 0 still prints one copy, a configured 3 prints three, and a fax is sent once.
    // The kind of output is taken from the member because the parameters do not tell a fax from a
    // direct print.
    job.copies = k && k->AnzahlKopien() && eavAktuelleExportAusgabeArt != eaaFaxen && eavAktuelleExportAusgabeArt != eaaDirektfax
                     ? std::max<int>(1, k->AnzahlKopien()->HoleAnzahlKopienZuVorgangsArt(eavVorgangsArt))
                     : 1;
    if (MitDialog) {
        const auto &dialog = exportAusgabeDienste().DruckDialog;
        eavPrintDialogBestaetigt = dialog ? dialog(job) : qtDruckDialog(job);
        if (!eavPrintDialogBestaetigt) {
            DruckAbgebrochen();
            return 255;
        }
    }
    // Laid out only after the dialog was confirmed, so a cancelled print does not run the report.
    report::ReportRun lauf(*eavReport);
    const QList<report::ReportPage> seiten = lauf.run();
    // The order is the device set by the caller, then the one from the service, then a printer of
    // our own. The device found stays in eavDruckGeraet for later prints; m_drucker only owns the
    // last of the three.
    if (!eavDruckGeraet && exportAusgabeDienste().DruckGeraet)
        eavDruckGeraet = exportAusgabeDienste().DruckGeraet();
    if (!eavDruckGeraet) {
        if (!m_drucker)
            m_drucker = std::make_unique<report::PrinterDevice>();
        eavDruckGeraet = m_drucker.get();
    }
    // Connected before print() because the result is read right after it.
    const auto fertig = QObject::connect(eavDruckGeraet, &report::PrintDevice::finished, [this] { NachDemDrucken(); });
    const auto abbruch = QObject::connect(eavDruckGeraet, &report::PrintDevice::cancelled, [this] { DruckAbgebrochen(); });
    const auto fehler = QObject::connect(eavDruckGeraet, &report::PrintDevice::failed, [this] { eavDruckNichtMoeglich = true; });
    // Disconnects on every way out, an exception included. The device is used again for the next
    // print and may outlive this object; without this, handlers would pile up with each print and
    // could call into a destroyed object.
    struct Trennen
    {
        QMetaObject::Connection a, b, c;
        ~Trennen()
        {
            QObject::disconnect(a);
            QObject::disconnect(b);
            QObject::disconnect(c);
        }
    } trennen{fertig, abbruch, fehler};
    // The device has to emit finished before print() returns; a signal arriving later would no
    // longer change the answer 255.
    eavDruckGeraet->print(seiten, job);
    return eavReportKomplettGedruckt ? 0 : 255;
}

// Ends with 0 only when the report's fax label holds a number to print. ImmerAbfragen forces the
// dialog even when the label is already filled, which is the difference between "Faxen" and the
// direct fax.
std::uint8_t TExportAusgabeVorgang::FaxnummerErmitteln(bool ImmerAbfragen)
{
    if (eavReport->bands().isEmpty())
        return 255;
    const QString personFax = feldwert(*eavReport, QStringLiteral("Ansprechpartner"), QStringLiteral("FAX"));
    const QString anschriftFax = feldwert(*eavReport, QStringLiteral("Anschrift"), QStringLiteral("FAX"));
    report::Label *faxLabel = nullptr;
    // Type, tag and name must all match, and only the report's own components are searched, not
    // those of sub-reports. The first match is used.
    for (report::Component *c : report::allComponents(*eavReport, report::Depth::OwnReport)) {
        auto *l = qobject_cast<report::Label *>(c);
        if (l && l->tag() == 1 && l->name() == QLatin1String("ppLabelFormatierteFaxnummer")) {
            faxLabel = l;
            break;
        }
    }
    // Without the field the fax driver finds no number; "Faxen" doing nothing at all left the user guessing.
    if (!faxLabel) {
        MeldungHinweis(QStringLiteral("Die Druckvorlage enthält kein Feld für die Faxnummer, das Dokument kann deshalb nicht "
                                      "gefaxt werden.\n\nFügen Sie der Druckvorlage im Designer einen Text mit dem Namen "
                                      "\"ppLabelFormatierteFaxnummer\" und dem Tag 1 hinzu; in ihn druckt das Programm die "
                                      "Faxnummer für den Fax-Druckertreiber."));
        return 255;
    }
    // A label with only blanks counts as empty, so a direct fax asks as well when the template
    // brings no number.
    if (!faxLabel->caption().trimmed().isEmpty() && !ImmerAbfragen)
        return 0;
    const auto &auswahl = exportAusgabeDienste().FaxnummerAuswahlAnzeigen;
    QString nummer, treiber = eavFaxdruckerTreiber;
    // Number and driver are collected in local variables, so a cancelled selection changes neither
    // the label nor the driver. Without the selection service there is no fax in this case.
    if (!auswahl || !auswahl(personFax, anschriftFax, nummer, treiber))
        return 255;
    // The number stays in the report's label, so a further direct fax of the same report object
    // uses it without asking.
    faxLabel->setCaption(nummer);
    eavFaxdruckerTreiber = treiber;
    return 0;
}

std::uint8_t TExportAusgabeVorgang::AusgabeFaxen(const QString &Dokumentname, bool ImmerAbfragen)
{
    // Needed here although AusgabeDrucken resets too: when no number is found, that method is not
    // reached and the flags of an earlier print would remain.
    DruckAbgebrochen();
    if (FaxnummerErmitteln(ImmerAbfragen) != 0)
        return 255;
    // The fax driver serves this output only; a later print goes to the printer chosen before.
    struct DruckerZurueck
    {
        report::Report *r;
        QString name;
        ~DruckerZurueck() { r->setPrinterName(name); }
    } zurueck{eavReport, eavReport->printerName()};
    // The old name is already saved in zurueck at this point. The driver has to be set before
    // AusgabeDrucken, which builds its job from the report.
    eavReport->setPrinterName(eavFaxdruckerTreiber);
    return AusgabeDrucken(Dokumentname, false);
}

void TExportAusgabeVorgang::BilderAufbereiten(QList<report::ReportPage> &Seiten, int PixelPerInch, int Farbtiefe)
{
    // Without a resolution the pictures stay entirely as they are; the colour depth is not applied
    // either.
    if (PixelPerInch <= 0)
        return;
    const QImage::Format format = ferolt::configuration::TPDFErstellung::pixelFormat(Farbtiefe);
    for (report::ReportPage &seite : Seiten)
        for (report::DrawCommand &c : seite.commands) {
            if (c.kind != report::DrawCommand::Picture)
                continue;
            QImage bild = QImage::fromData(c.bytes);
            // Bytes that cannot be read as an image stay in the command unchanged.
            if (bild.isNull())
                continue;
            // Never larger than the box needs at that resolution (the box's micrometres in inches).
            const QSize ziel(std::max(1, qRound(c.box.width() / 25400.0 * PixelPerInch)),
                             std::max(1, qRound(c.box.height() / 25400.0 * PixelPerInch)));
            // A box of 50800 by 25400 micrometres is 2 by 1 inches, at 150 pixels per inch 300 by
            // 150 pixels. A picture of 1200 by 900 that keeps its aspect shrinks to 200 by 150; a
            // smaller one keeps its pixels, as enlarging would add bytes but no detail.
            if (bild.width() > ziel.width() || bild.height() > ziel.height())
                bild = bild.scaled(ziel, c.keepAspect ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // Comes after the scaling, because smooth scaling mixes new colours and would undo a
            // reduced depth.
            bild = bild.convertToFormat(format);
            QByteArray bytes;
            QBuffer puffer(&bytes);
            puffer.open(QIODevice::WriteOnly);
            // If the image cannot be encoded, the command keeps its original bytes.
            if (bild.save(&puffer, "PNG"))
                c.bytes = bytes;
        }
}

QString TExportAusgabeVorgang::pdfTitel() const
{
    // The document's kind and number ("Rechnung RE-40002"), so that a viewer's title and an index
    // name the document; a list or a form without a kind has none.
    const ferolt::documents::DocumentKindTraits *t =
        eavVorgangsArt <= 8 ? ferolt::documents::VorgangsArtTraits(ferolt::documents::TVorgangsArt(eavVorgangsArt)) : nullptr;
    if (!t || !eavReport)
        return {};
    // A kind without a number field, or a report without the header data, gives the kind alone;
    // trimmed() then removes the trailing space.
    const QString nummer =
        t->VorgangsNummerFeldname.isEmpty() ? QString() : feldwert(*eavReport, QStringLiteral("Vorgangskopfdaten"), t->VorgangsNummerFeldname);
    return (t->Bezeichnung + QLatin1Char(' ') + nummer).trimmed();
}

// Takes the pages by value, so the reduced pictures stay out of the caller's list. Failures found
// here are thrown as ReportError and each caller decides what to tell the user.
void TExportAusgabeVorgang::PDFSchreiben(QList<report::ReportPage> Seiten, const QString &Datei, PdfZweck Zweck)
{
    // The purpose selects one of three configured pairs of resolution and colour depth, so that
    // e-mail, archive and export can differ. Without a configuration the pictures go in unreduced.
    if (TKonfiguration *k = konfiguration(); k && k->PDFErstellung()) {
        const ferolt::configuration::TPDFErstellung &p = *k->PDFErstellung();
        const ferolt::configuration::TAufloesungFarbtiefe &a = Zweck == PdfZweck::Email    ? p.peAF_EmailVersand
                                                               : Zweck == PdfZweck::Archiv ? p.peAF_RechnungsArchiv
                                                                                           : p.peAF_PDFExport;
        BilderAufbereiten(Seiten, a.PixelPerInch, a.IndexFarbtiefe);
    }
    // Checked centrally: ExportDateiname and the archive path report a missing folder only by an
    // empty name.
    if (Datei.isEmpty())
        throw report::ReportError(QStringLiteral("Es ist kein Ordner für den Export eingerichtet."));
    if (!ferolt::os::makePrivateFolder(QFileInfo(Datei).absolutePath()))
        throw report::ReportError(QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(QFileInfo(Datei).absolutePath()));
    report::PdfSettings einstellungen;
    einstellungen.title = pdfTitel();
    einstellungen.creator = ersteller();
    report::writePdf(Seiten, Datei, einstellungen);
    // Works on the finished file and therefore follows writePdf. The author is passed only here;
    // the settings above carry just title and creator.
    if (!PdfDokumentInfoSetzen(Datei, einstellungen.title, QString(), autor(), ersteller()))
        throw report::ReportError(QStringLiteral("Die PDF-Datei \"%1\" kann nicht geschrieben werden.").arg(Datei));
    ferolt::os::makePrivateFile(Datei);
}

std::uint8_t TExportAusgabeVorgang::ExportPDF(const QString &Dokumentname)
{
    const QString datei = ExportDateiname(QStringLiteral("PDF/"), Dokumentname, QStringLiteral(".pdf"));
    // The report runs inside the try as well, so an error in the layout gets the same message as
    // one in writing.
    try {
        report::ReportRun lauf(*eavReport);
        PDFSchreiben(lauf.run(), datei, PdfZweck::Export);
    } catch (const std::exception &e) {
        exportFehler(datei, e);
        return 254;
    }
    // From here on the file exists. A missing viewer leads to a hint naming the folder, and the
    // export still counts as successful.
    if (programmVorhanden(datei))
        oeffnen(datei);
    else
        MeldungHinweis(QStringLiteral("Auf Ihrem System wurde keine Anwendung zur Darstellung von PDF-Dateien gefunden.\n\n"
                                      "Die erstellte Datei finden Sie hier: %1")
                           .arg(QDir::toNativeSeparators(QFileInfo(datei).absolutePath())));
    return 0;
}

void TExportAusgabeVorgang::RechnungsArchivPDF(const QString &Dokumentname)
{
    TKonfiguration *k = konfiguration();
    const QString ordner = k && k->PfadEinstellungen() ? k->PfadEinstellungen()->VorgangsArchivMitMandant() : QString();
    // Without an archive folder the empty name goes on to PDFSchreiben, which throws; the user
    // thus hears that no archive copy was made.
    const QString datei = ordner.isEmpty() ? QString() : ordner + gueltigerName(Dokumentname) + QStringLiteral(".pdf");
    try {
        // The report runs again because the output before it does not hand on its pages.
        report::ReportRun lauf(*eavReport);
        PDFSchreiben(lauf.run(), datei, PdfZweck::Archiv);
    } catch (const std::exception &e) {
        archivFehler(datei, e);
    }
}

std::uint8_t TExportAusgabeVorgang::ExportSeiten(const QString &Dokumentname, TExportAusgabeArt Art)
{
    QString unterordner, erweiterung;
    // The answer can be ignored: the dispatch sends only Excel, RTF, HTML and text here, and each
    // of them has a folder and an extension.
    exportOrdnerUndEndung(Art, unterordner, erweiterung);
    const QString datei = ExportDateiname(unterordner, Dokumentname, erweiterung);
    try {
        // The same two checks as in PDFSchreiben, repeated because these formats are written
        // without it.
        if (datei.isEmpty())
            throw report::ReportError(QStringLiteral("Es ist kein Ordner für den Export eingerichtet."));
        if (!ferolt::os::makePrivateFolder(QFileInfo(datei).absolutePath()))
            throw report::ReportError(QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden.").arg(QFileInfo(datei).absolutePath()));
        report::ReportRun lauf(*eavReport);
        const QList<report::ReportPage> seiten = lauf.run();
        switch (Art) {
        case eaaExcel: {
            // One sheet per page, one row per line of text, one cell per text.
            xls::TXLSFile xls;
            xls::TWorkbook &wb = xls.Workbook();
            for (int i = 0; i < seiten.size(); ++i) {
                const QString blatt = QStringLiteral("Seite %1").arg(i + 1);
                // Sheets the workbook already has are renamed before new ones are added, so no
                // unused sheet stands in front. With one present and three pages, the first is
                // renamed and two are added.
                if (i < wb.Sheets().Count())
                    wb.Sheets().Item(i)->SetName(blatt);
                else
                    wb.Sheets().Add(blatt);
                xls::TSheet *b = wb.Sheets().Item(i);
                const QList<QStringList> zeilen = report::pageLines(seiten[i]);
                // The column is the position of the text within its line, not its place on the
                // page; a line with fewer texts therefore fills fewer columns from the left.
                for (int z = 0; z < zeilen.size(); ++z)
                    for (int s = 0; s < zeilen[z].size(); ++s)
                        zelleSchreiben(wb, *b->Cells().GetCell(z, s), zeilen[z][s]);
            }
            xls.SaveAs(datei);
            break;
        }
        case eaaRTF: report::writeRtf(seiten, datei); break;
        case eaaHTML: report::writeHtml(seiten, datei, Dokumentname); break;
        // Text is the default. A further format needs a case here as well as in
        // exportOrdnerUndEndung, or it would be written as plain text under its own extension.
        default: report::writeText(seiten, datei); break;
        }
        ferolt::os::makePrivateFile(datei);
    } catch (const std::exception &e) {
        exportFehler(datei, e);
        return 254;
    }
    // Outside the try because the file is complete; a missing program only leads to a message and
    // the answer stays 0.
    oeffnenOderSagenWo(datei);
    return 0;
}

std::uint8_t TExportAusgabeVorgang::EmailVersandPDF(const QString &Dokumentname)
{
    const QString datei = ExportDateiname(QStringLiteral("PDF/"), Dokumentname, QStringLiteral(".pdf"));
    // The further files go with this e-mail only; their temporary archive is gone afterwards.
    const QStringList weitere = std::exchange(eavAusgewaehlteDokumente, QStringList());
    // Shows the message and supplies the code 252 in one step, for a missing mail service as well
    // as for an unexpected exception.
    auto fehler = [&](const QString &detail) {
        MeldungAnwendungsfehlerMitDetails(
            QStringLiteral("Beim Versenden der Datei \"%1\" per E-Mail ist ein Fehler aufgetreten!").arg(datei), detail);
        return std::uint8_t(252);
    };
    try {
        // The inner try absorbs only ReportError and leaves the decision to the file check below,
        // which answers 254 without a message. Other exceptions reach the outer handler and become
        // 252.
        try {
            // An older file of the name is never sent in place of one that failed.
            if (!datei.isEmpty())
                QFile::remove(datei);
            report::ReportRun lauf(*eavReport);
            PDFSchreiben(lauf.run(), datei, PdfZweck::Email);
        } catch (const report::ReportError &) {
            // A PDF that was not written is no attachment.
        }
        if (datei.isEmpty() || !QFileInfo(datei).isFile())
            return 254;
        // Asked for only after the PDF was written, so without a mail service the file is still in
        // the export folder.
        const auto &senden = exportAusgabeDienste().EmailSenden;
        if (!senden)
            return fehler(QStringLiteral("Kein E-Mail-Programm eingerichtet."));
        TEmailNachricht nachricht;
        QString adresse;
        // Kind 255 stands for an output without a document; the address then comes from the
        // contact, if one was given. Otherwise it is looked up through the document.
        if (eavVorgangsArt == 255) {
            if (eavKontaktID > 0)
                adresse = ferolt::contacts::HoleEmailAdresseZuKontaktID(eavTransaktion, eavKontaktID);
        } else {
            ferolt::processing::HoleEmailAdresseZuVorgangUndAnschrift(
                eavTransaktion, ferolt::documents::TVorgangsArt(eavVorgangsArt), eavVorgangsID, adresse);
        }
        // Without an address the message goes to the mail service with no recipient instead of
        // being refused.
        if (!adresse.trimmed().isEmpty())
            nachricht.enEmpfaenger << adresse.trimmed();
        nachricht.enAnhaenge << datei << weitere;
        // 0 means only that the message was handed over; whether it was sent is asked in
        // ExportAusgabeDurchfuehren before the history is written.
        return senden(nachricht) == 0 ? 0 : 253;
    } catch (const std::exception &e) {
        return fehler(QString::fromUtf8(e.what()));
    }
}
