#pragma once

// The output of a prepared report: printed with or without the print dialog, faxed through the
// fax printer driver, e-mailed as a PDF, or exported as PDF, XLS, RTF, HTML or text. Invoices
// and credit notes are checked first; after a successful output their history entry is written
// and an invoice gets its archive PDF.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include "platform/report/ReportPage.h"
#include "reporting/email/uUN_EmailVersandTypen.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace db {
class FbTransaction;
}
namespace report {
class PrintDevice;
class Report;
struct PrintJob;
struct ReportPage;
}

// What the output uses of the print dialogs and the e-mail of the later subsystem; the program
// fills them at start, tests put their own in.
struct ExportAusgabeDienste
{
    // Sends the message: 0 sent, anything else a failure the sender has reported itself. Empty:
    // no e-mail program is set up.
    std::function<int(const TEmailNachricht &Nachricht)> EmailSenden;
    // The fax number choice with the contact person's and the address's number: true confirmed,
    // then with the number and the printer driver chosen. Empty: never confirmed.
    std::function<bool(const QString &AnsprechpartnerFax, const QString &AnschriftFax, QString &Faxnummer,
                       QString &Druckertreiber)>
        FaxnummerAuswahlAnzeigen;
    // The print dialog on the job (printer, copies): true when confirmed. Empty: Qt's print dialog.
    std::function<bool(report::PrintJob &Job)> DruckDialog;
    // The device prints go to when the output object has none of its own. Empty: the printers.
    std::function<report::PrintDevice *()> DruckGeraet;
    // Whether the desktop has a program for the file, and opening it. Empty: the desktop's.
    std::function<bool(const QString &Datei)> ProgrammFuerDateiVorhanden;
    std::function<void(const QString &Datei)> DateiOeffnen;
};
ExportAusgabeDienste &exportAusgabeDienste();

class TExportAusgabeVorgang
{
public:
    explicit TExportAusgabeVorgang(report::Report *ZuVerwendenderReport);
    ~TExportAusgabeVorgang();
    TExportAusgabeVorgang(const TExportAusgabeVorgang &) = delete;
    TExportAusgabeVorgang &operator=(const TExportAusgabeVorgang &) = delete;

    // 0 done; 255 not done (print not completed, fax number not chosen, preview); 254 refused
    // (missing right, the invoice or credit-note check) or no file written; 253 the e-mail
    // sender failed; 252 an error while e-mailing. Without a contact pass -10000.
    std::uint8_t ExportAusgabeDurchfuehren(TExportAusgabeArt AusgabeArt, const QString &Dokumentname,
                                           db::FbTransaction *Transaktion, std::uint8_t VorgangsArt,
                                           std::int32_t VorgangsID, std::int32_t KontaktID);

    // The printer device (not owned); none: the system's printers.
    void setDruckGeraet(report::PrintDevice *Geraet);

    bool eavPrintDialogBestaetigt = false;
    bool eavReportKomplettGedruckt = false;
    // The last print could not start (no printer, printer not ready): the next one would not either.
    bool eavDruckNichtMoeglich = false;
    db::FbTransaction *eavTransaktion = nullptr;
    std::uint8_t eavVorgangsArt = 255;
    std::int32_t eavVorgangsID = -10000;
    std::int32_t eavKontaktID = -10000;
    TExportAusgabeArt eavAktuelleExportAusgabeArt = eaaVorschau;
    QString eavFaxdruckerTreiber;
    // Further files attached to the next e-mail (emptied after it).
    QStringList eavAusgewaehlteDokumente;
    bool eavProformaAusgabe = false;
    // The print's cancel window (off for a direct print of a selection).
    bool eavAbbruchDialogAnzeigen = true;

    // The pictures of the pages at the resolution (pixels per inch of their box; 0 leaves them)
    // and in the pixel format of a PDF section of the settings.
    static void BilderAufbereiten(QList<report::ReportPage> &Seiten, int PixelPerInch, int Farbtiefe);

    // The file an export of the name goes to: the export folder's sub-folder, the name made
    // valid ("Neues Export-Dokument" when empty) and the extension.
    static QString ExportDateiname(const QString &Unterordner, const QString &Dokumentname, const QString &Erweiterung);

private:
    std::uint8_t AusgabeDrucken(const QString &Dokumentname, bool MitDialog);
    std::uint8_t AusgabeFaxen(const QString &Dokumentname, bool ImmerAbfragen);
    std::uint8_t FaxnummerErmitteln(bool ImmerAbfragen);
    std::uint8_t EmailVersandPDF(const QString &Dokumentname);
    std::uint8_t ExportPDF(const QString &Dokumentname);
    std::uint8_t ExportSeiten(const QString &Dokumentname, TExportAusgabeArt Art);
    void RechnungsArchivPDF(const QString &Dokumentname);
    enum class PdfZweck { Export, Email, Archiv };
    void PDFSchreiben(QList<report::ReportPage> Seiten, const QString &Datei, PdfZweck Zweck);
    QString pdfTitel() const;
    void NachDemDrucken();
    void DruckAbgebrochen();

    QPointer<report::Report> eavReport;
    QPointer<report::PrintDevice> eavDruckGeraet;
    std::unique_ptr<report::PrintDevice> m_drucker;
};
