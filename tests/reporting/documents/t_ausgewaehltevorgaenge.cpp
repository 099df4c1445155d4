/*
 * Runs lists of selected documents through AusgewaehlteVorgaengeAusgeben and checks what went out.
 * A test builds its entries with eintrag and passes them to ausgeben, whose callback adds a row to
 * sperren for each document reported as put out. The test then compares those rows with the PDF
 * files in the output folder and with the dialogs shown. The hook nachAusgabe runs inside that
 * callback, so a test can cancel the run or remove a file between two entries. Rows and files pile
 * up over several runs within a test, so a test either clears them or counts the total.
 */
#include "SystemvorlagenFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_AusgabeEinstellungen.h"
#include "reporting/documents/uFR_VorgangsdruckVorgangDM.h"
#include "reporting/documents/uUN_AusgewaehlteVorgaengeAusgeben.h"
#include "reporting/documents/uUN_ExportAusgabeVorgang.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "platform/report/PrintDevice.h"
#include "platform/ui/DialogSeam.h"
#include "reporting/uUN_Reportvorlage.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

using namespace ferolt::reporting;

// One call of the output callback. The field order differs from the callback's parameters, which
// pass briefpapier before vorlage; both are plain integers, so a mix-up would compile without
// complaint.
struct Sperre
{
    int art, id, vorlage;
    bool ausgegeben, proforma;
    int briefpapier;
};

class AusgewaehlteVorgaenge : public MitSystemvorlagen
{
protected:
    // The replaced pro-forma question and the setting live outside the fixture object and would
    // carry over into the next test of the same process. TearDown also runs after a failed ASSERT,
    // so the reset does not depend on a test reaching its end.
    void TearDown() override
    {
        proformaOptionenErsatz() = {};
        Global()->glKonfiguration->ProformaRechnungsdruck()->prdAktiviert = false;
        MitSystemvorlagen::TearDown();
    }
    // An entry counts as not yet put out unless told otherwise, and that is the state in which an
    // invoice can become a pro-forma one.
    static TVorschauVorgaenge eintrag(TVorgangsArt art, int id, bool ausgegeben = false)
    {
        TVorschauVorgaenge e;
        e.Art = art;
        e.ID = id;
        e.Ausgegeben = ausgegeben;
        return e;
    }
    // Returns the run's own result: 0 when the run took place, even if entries were skipped or it
    // was cancelled on the way, and 255 when nothing was put out. With proforma 2 the run asks how
    // to print unprinted invoices, with 1 it prints them pro forma.
    int ausgeben(TVorschauVorgangsListe l, int proforma = 0, TExportAusgabeArt art = eaaPDF_Voreinstellung)
    {
        return AusgewaehlteVorgaengeAusgeben(trans.get(), l, art, proforma,
                                             [this](TVorgangsArt art, std::int32_t id, std::int32_t briefpapier, std::int32_t vorlage,
                                                    bool ausgegeben, bool pf) {
                                                 // The values are put into the order of Sperre here:
                                                 // vorlage moves forward and briefpapier goes last.
                                                 sperren.push_back({art, id, vorlage, ausgegeben, pf, briefpapier});
                                                 // The hook is called after the row is stored, so the
                                                 // entry that triggers it is already in sperren.
                                                 if (nachAusgabe)
                                                     nachAusgabe();
                                             });
    }
    // Empty unless a test sets it; it then runs once for each document reported, while the run is
    // still going on.
    std::function<void()> nachAusgabe;
    // Sorted by name, and empty when the folder does not exist. It lists what is in the folder
    // now, including files from earlier runs of the same test.
    QStringList pdfs() const
    {
        return QDir(ausgabeOrdner.path() + QStringLiteral("/Export/PDF")).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }
    // Text of the first file, in name order, whose name contains the given part. Without a match
    // it is empty, so a check that some text is missing also passes when the file is missing; such
    // a check needs a file count beside it.
    QString pdfVon(const QString &teil) const
    {
        for (const QString &f : pdfs())
            if (f.contains(teil))
                return pdfText(ausgabeOrdner.path() + QStringLiteral("/Export/PDF/") + f);
        return QString();
    }
    std::vector<Sperre> sperren;
};

TEST_F(AusgewaehlteVorgaenge, AskedOnceTheInvoicePrintsProFormaAndTheOthersNormally)
{
    int gefragt = 0;
    // The comma expression counts the question and then answers 1, which stands for pro forma.
    proformaOptionenErsatz() = [&] { return ++gefragt, 1; };
    ASSERT_EQ(ausgeben({eintrag(0, 1), eintrag(3, 2), eintrag(1, 1)}, 2), 0);
    EXPECT_EQ(gefragt, 1);
    ASSERT_EQ(sperren.size(), 3u);
    EXPECT_TRUE(sperren[0].ausgegeben);
    // A pro-forma print does not count as output: the invoice reports false where the quote before
    // it reports true.
    EXPECT_FALSE(sperren[1].ausgegeben);
    EXPECT_TRUE(sperren[1].proforma);
    EXPECT_FALSE(sperren[2].proforma);
    // This count also gives the last check its weight, since pdfVon would return an empty text for
    // a quote that was never written.
    EXPECT_EQ(pdfs().size(), 3) << pdfs().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(pdfVon(QStringLiteral("Rechnung")).contains(QStringLiteral("Proformarechnung")));
    EXPECT_FALSE(pdfVon(QStringLiteral("Angebot")).contains(QStringLiteral("Proformarechnung")));
}

TEST_F(AusgewaehlteVorgaenge, AnOutputInvoiceIsNeverProFormaAndCancelOrEmptyPrintNothing)
{
    int gefragt = 0;
    proformaOptionenErsatz() = [&] { return ++gefragt, 1; };
    ASSERT_EQ(ausgeben({eintrag(3, 2, true)}, 2), 0);
    EXPECT_EQ(gefragt, 0);
    ASSERT_EQ(sperren.size(), 1u);
    EXPECT_FALSE(sperren[0].proforma);
    // Even with pro forma requested outright, without a question, an invoice already put out
    // prints as a normal one.
    ASSERT_EQ(ausgeben({eintrag(3, 2, true)}, 1), 0);
    EXPECT_FALSE(sperren[1].proforma);

    // The answer 0 cancels the whole run.
    proformaOptionenErsatz() = [] { return 0; };
    EXPECT_EQ(ausgeben({eintrag(3, 2)}, 2), 255);
    EXPECT_EQ(ausgeben({}, 2), 255);
    // Still the two rows of the first two runs: neither the cancelled run nor the empty list added
    // one.
    EXPECT_EQ(sperren.size(), 2u);
}

TEST_F(AusgewaehlteVorgaenge, AKindWithoutTheRightIsSkippedWithOneMessage)
{
    verweigert = QStringLiteral("xRechnungen_Ausgabe");
    firma->dialoge.clear();
    // The invoice stands in the list twice, so a message for each refused entry would give two
    // instead of one. The order between them shows that the run goes on after a skipped kind.
    ASSERT_EQ(ausgeben({eintrag(0, 1), eintrag(3, 2), eintrag(1, 1), eintrag(3, 2)}), 0);
    ASSERT_EQ(sperren.size(), 2u);
    EXPECT_EQ(sperren[0].art, 0);
    EXPECT_EQ(sperren[1].art, 1);
    int meldungen = 0;
    for (const auto &r : firma->dialoge.requests())
        meldungen += r.text.contains(QStringLiteral("nötigen Rechte")) ? 1 : 0;
    EXPECT_EQ(meldungen, 1);
}

TEST_F(AusgewaehlteVorgaenge, EachKindPrintsWithItsOwnTemplateAndADamagedOneIsSkipped)
{
    ASSERT_EQ(ausgeben({eintrag(3, 2), eintrag(1, 1)}), 0);
    ASSERT_EQ(sperren.size(), 2u);
    EXPECT_EQ(sperren[0].vorlage, systemID(3));
    EXPECT_EQ(sperren[1].vorlage, systemID(1));
    EXPECT_TRUE(pdfVon(QStringLiteral("Auftrag")).contains(QStringLiteral("Auftrag"))) << pdfs().join(QLatin1Char(',')).toStdString();

    // The template is damaged before the second run starts. The quote behind the invoice must
    // still go out, and the run still returns 0.
    vorlageBeschaedigen(3);
    sperren.clear();
    firma->dialoge.clear();
    ASSERT_EQ(ausgeben({eintrag(3, 2), eintrag(0, 1)}), 0);
    ASSERT_EQ(sperren.size(), 1u);
    EXPECT_EQ(sperren[0].art, 0);
}

// Prints nothing: notes the job and reports the pages printed.
class Drucker : public report::PrintDevice
{
public:
    // Collects the jobs over several runs, so a test can also show that a later run sent nothing
    // to the device.
    QList<report::PrintJob> jobs;
    void print(const QList<report::ReportPage> &, const report::PrintJob &job) override
    {
        jobs << job;
        // The signal is sent before print returns, so a caller that waits for it has to be
        // connected before it calls print.
        emit finished();
    }
};

TEST_F(AusgewaehlteVorgaenge, TheProgressWindowShowsTheRunAndItsCancelStopsBeforeTheNextEntry)
{
    // The texts are copied out during the run because the window no longer exists once ausgeben
    // has returned.
    QString thema, schritt;
    nachAusgabe = [&] {
        TFO_FortschrittsAnzeige01 *f = FortschrittsAnzeigeFenster();
        // A failed ASSERT in the lambda leaves only the lambda; the run and the test around it go
        // on.
        ASSERT_TRUE(f);
        thema = f->RzLabelThema->text();
        schritt = f->cxLabelAktuellerVorgang->text();
        EXPECT_TRUE(f->cancelVisible());
        // Cancelling during the first entry's callback cannot take back that entry: one row and
        // one PDF remain, and the order and the invoice are not started.
        f->ActionAbbrechen->trigger();
    };
    ASSERT_EQ(ausgeben({eintrag(0, 1), eintrag(1, 1), eintrag(3, 2)}), 0);
    EXPECT_EQ(thema, QStringLiteral("Ausgewählte Vorgänge werden gedruckt..."));
    EXPECT_TRUE(schritt.contains(QStringLiteral("Angebot"))) << schritt.toStdString();
    ASSERT_EQ(sperren.size(), 1u);
    EXPECT_EQ(pdfs().size(), 1);
    // Both global pointers must be empty again after a cancelled run, or a later run would meet a
    // leftover window or data module.
    EXPECT_FALSE(FortschrittsAnzeigeFenster());
    EXPECT_FALSE(VorgangsdruckVorgangDM());
}

TEST_F(AusgewaehlteVorgaenge, ATemplateFileGoneDuringTheRunEndsIt)
{
    // The invoice's file goes after the quote was put out: the run stops there.
    nachAusgabe = [&] {
        nachAusgabe = {};
        ASSERT_TRUE(QFile::remove(vorlagenDatei(3)));
    };
    // Unlike a template damaged before the start, which only skips its own entries, this ends the
    // run: the order after the invoice is not put out either, yet the result is 0.
    ASSERT_EQ(ausgeben({eintrag(0, 1), eintrag(3, 2), eintrag(1, 1)}), 0);
    ASSERT_EQ(sperren.size(), 1u);
    EXPECT_EQ(sperren[0].art, 0);
    sperren.clear();
    // Read anew, the invoice without its file has no template: skipped silently, the order prints.
    EXPECT_EQ(ausgeben({eintrag(3, 2), eintrag(1, 1)}), 0);
    EXPECT_EQ(sperren.size(), 1u);
}

TEST_F(AusgewaehlteVorgaenge, DirectPrintAsksNothingInBetweenAndOtherKindsPutNothingOut)
{
    Drucker drucker;
    exportAusgabeDienste().DruckGeraet = [&] { return &drucker; };
    // Reaching this dialog fails the test at once; the false it returns is only there to satisfy
    // the signature.
    exportAusgabeDienste().DruckDialog = [](report::PrintJob &) {
        ADD_FAILURE() << "no print dialog for a direct print";
        return false;
    };
    ASSERT_EQ(ausgeben({eintrag(0, 1), eintrag(1, 1)}, 0, eaaDirektdruck), 0);
    ASSERT_EQ(drucker.jobs.size(), 2);
    for (const report::PrintJob &j : drucker.jobs)
        EXPECT_FALSE(j.showCancelDialog);
    EXPECT_EQ(sperren.size(), 2u);

    sperren.clear();
    // These output kinds are refused for a selection: the result is 255, with no row and no
    // further job on the device.
    for (TExportAusgabeArt art : {eaaDrucken, eaaExcel, eaaEmail_Voreinstellung})
        EXPECT_EQ(ausgeben({eintrag(0, 1)}, 0, art), 255) << int(art);
    EXPECT_TRUE(sperren.empty());
    EXPECT_EQ(drucker.jobs.size(), 2);
}

// "Auswahl drucken" where printing cannot start at all: one German message, not one per document,
// and nothing counts as printed.
TEST_F(AusgewaehlteVorgaenge, ADirectPrintThatCannotStartSaysSoOnceAndStops)
{
    report::PrinterDevice drucker;
    // The folder "fehlt" is never created, so the device has no place to write its file and
    // printing cannot begin.
    drucker.setOutputFileName(ausgabeOrdner.path() + QStringLiteral("/fehlt/Druck.pdf"));
    exportAusgabeDienste().DruckGeraet = [&] { return &drucker; };
    ferolt::ui::ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    // Three entries, so a message for each document would show up as three errors below.
    EXPECT_EQ(ausgeben({eintrag(0, 1), eintrag(1, 1), eintrag(3, 2)}, 0, eaaDirektdruck), 255);
    // The device is a local variable of this test, so the service must not keep handing out its
    // address.
    exportAusgabeDienste().DruckGeraet = {};
    int meldungen = 0;
    for (const ferolt::ui::DialogRequest &d : dialoge.requests())
        if (d.icon == ferolt::ui::DialogIcon::Error) {
            ++meldungen;
            EXPECT_TRUE(d.text.contains(QStringLiteral("konnte nicht angelegt werden"))) << d.text.toStdString();
        }
    EXPECT_EQ(meldungen, 1);
    EXPECT_TRUE(sperren.empty());
}

// A letterhead file that no longer loads: every document still goes out, without it, and the
// message comes once for the run, not once per document. Each document records no letterhead,
// or its next preview and print would take the one it never went out with.
TEST_F(AusgewaehlteVorgaenge, AnUnreadableLetterheadSaysSoOnceAndEveryDocumentGoesOutWithoutIt)
{
    // A run with the intact letterhead comes first. It shows that its ID is normally recorded, so
    // the zeros further down really come from the damaged file.
    ASSERT_EQ(ausgeben({eintrag(0, 1)}), 0);
    ASSERT_EQ(sperren.size(), 1u);
    EXPECT_EQ(sperren[0].briefpapier, systemBriefpapierID());
    sperren.clear();
    // Without this the quote's first PDF would still lie in the folder and blur the count of three
    // below.
    for (const QString &f : pdfs())
        QFile::remove(ausgabeOrdner.path() + QStringLiteral("/Export/PDF/") + f);

    dateiBeschaedigen(DruckvorlagenDateinameMitPfadBilden(
        wert(QStringLiteral("select FILENAME_PAGE1 from BAS_REPORTING_LAYOUTS where ID = %1").arg(systemBriefpapierID())).toString(),
        repaBriefpapierDruckvorlagen));
    ferolt::ui::ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    ASSERT_EQ(ausgeben({eintrag(0, 1), eintrag(1, 1), eintrag(3, 2)}), 0);
    EXPECT_EQ(sperren.size(), 3u);
    for (const Sperre &s : sperren)
        EXPECT_EQ(s.briefpapier, 0) << s.art;
    EXPECT_EQ(pdfs().size(), 3) << pdfs().join(QLatin1Char(',')).toStdString();
    int meldungen = 0;
    for (const ferolt::ui::DialogRequest &d : dialoge.requests())
        meldungen += d.icon == ferolt::ui::DialogIcon::Error ? 1 : 0;
    EXPECT_EQ(meldungen, 1);
}

// A letterhead whose file is removed while a run is under way (in the layout workshop of another
// workstation): the documents after it go out without it, nothing is said, and none of them
// records the letterhead it never went out with.
TEST_F(AusgewaehlteVorgaenge, ALetterheadFileRemovedDuringARunIsRecordedAsNoLetterhead)
{
    const QString datei = DruckvorlagenDateinameMitPfadBilden(
        wert(QStringLiteral("select FILENAME_PAGE1 from BAS_REPORTING_LAYOUTS where ID = %1").arg(systemBriefpapierID())).toString(),
        repaBriefpapierDruckvorlagen);
    // If the path were wrong, removing the file would do nothing and the test would not exercise a
    // missing letterhead.
    ASSERT_TRUE(QFileInfo(datei).isFile());
    // The hook runs after every document; the first call removes the file and the later ones find
    // nothing to remove.
    nachAusgabe = [&] { QFile::remove(datei); };
    ferolt::ui::ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    ASSERT_EQ(ausgeben({eintrag(0, 1), eintrag(1, 1), eintrag(3, 2)}), 0);
    ASSERT_EQ(sperren.size(), 3u);
    EXPECT_EQ(sperren[0].briefpapier, systemBriefpapierID()) << "the first went out with it";
    for (size_t i = 1; i < sperren.size(); ++i)
        EXPECT_EQ(sperren[i].briefpapier, 0) << sperren[i].art;
    EXPECT_EQ(pdfs().size(), 3) << pdfs().join(QLatin1Char(',')).toStdString();
    // A file that is gone stays silent, while one that exists but cannot be read, as in the test
    // before, is reported.
    for (const ferolt::ui::DialogRequest &d : dialoge.requests())
        EXPECT_NE(d.icon, ferolt::ui::DialogIcon::Error) << d.text.toStdString();
}

TEST_F(AusgewaehlteVorgaenge, AnUnprintedCreditNoteAsksToo)
{
    int gefragt = 0;
    // The answer 2 stands for a normal print.
    proformaOptionenErsatz() = [&] { return ++gefragt, 2; };
    ausgeben({eintrag(4, 1), eintrag(0, 1)}, 2);
    EXPECT_EQ(gefragt, 1);
    ASSERT_FALSE(sperren.empty());
    // Only the last row is checked: the quote must go out after the credit note, whatever became
    // of that one.
    EXPECT_EQ(sperren.back().art, 0);
}

TEST_F(AusgewaehlteVorgaenge, TheProFormaDialogPreselectsByTheSettingAndAnswers)
{
    Global()->glKonfiguration->ProformaRechnungsdruck()->prdAktiviert = true;
    {
        // Each block builds a new dialog after the setting was changed, because the preselection
        // is checked right after construction.
        TFO_ProformarechnungOptionenAnzeigen01 d;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Proforma-Druck"));
        EXPECT_TRUE(d.OptionJa()->isChecked());
        d.OkAusfuehren();
        EXPECT_EQ(d.Ergebnis(), 1);
    }
    Global()->glKonfiguration->ProformaRechnungsdruck()->prdAktiviert = false;
    // The credit notes' preselection is not asked.
    Global()->glKonfiguration->ProformaGutschriftenDruck()->pgdAktiviert = true;
    {
        TFO_ProformarechnungOptionenAnzeigen01 d;
        EXPECT_TRUE(d.OptionNein()->isChecked());
        // A preselected option is not yet an answer: the result stays 0 until OK is pressed and
        // only then becomes 2.
        EXPECT_EQ(d.Ergebnis(), 0);
        d.OkButton()->click();
        EXPECT_EQ(d.Ergebnis(), 2);
    }
    Global()->glKonfiguration->ProformaGutschriftenDruck()->pgdAktiviert = false;
    // Closed by "Abbrechen" or by the window's close box: 0, though an option is selected.
    {
        TFO_ProformarechnungOptionenAnzeigen01 d;
        d.OptionJa()->setChecked(true);
        d.AbbrechenButton()->click();
        EXPECT_EQ(d.Ergebnis(), 0);
        // The selected option and the result are separate: the option still reads 1 although
        // cancelling left the result at 0.
        EXPECT_EQ(d.AusgewaehlteOption(), 1);
    }
    TFO_ProformarechnungOptionenAnzeigen01 d;
    d.show();
    d.close();
    EXPECT_EQ(d.Ergebnis(), 0);
    EXPECT_EQ(d.AusgewaehlteOption(), 2);
}

// Without their numbers two pro-forma invoices of one customer are named alike: printed or
// exported together, each keeps its own archive file and export file.
TEST_F(AusgewaehlteVorgaenge, TwoProFormaInvoicesOfOneCustomerEachKeepTheirOwnFiles)
{
    // Gives invoice 1 the contact and name of invoice 2, so that both pro-forma files would get
    // the same name.
    sql(QStringLiteral("UPDATE MOV_INVOICES SET CONTACTID = (SELECT CONTACTID FROM MOV_INVOICES WHERE ID = 2), NAME1 = (SELECT NAME1 FROM MOV_INVOICES WHERE ID = 2), NAME2 = NULL WHERE ID = 1"));
    Drucker drucker;
    exportAusgabeDienste().DruckGeraet = [&] { return &drucker; };
    for (TExportAusgabeArt art : {eaaDirektdruck, eaaPDF_Voreinstellung}) {
        SCOPED_TRACE(int(art));
        sperren.clear();
        // Clears the files of the previous pass; otherwise its archive files would still occupy
        // the names and the count of two would fail.
        for (const QString &ordner : {QStringLiteral("/Archiv"), QStringLiteral("/Export/PDF")})
            QDir(ausgabeOrdner.path() + ordner).removeRecursively();
        ASSERT_EQ(ausgeben({eintrag(3, 1), eintrag(3, 2)}, 1, art), 0);
        EXPECT_EQ(sperren.size(), 2u);
        QStringList ordner{QStringLiteral("/Archiv/")};
        // A direct print is checked in the archive only, a PDF output in the export folder as
        // well.
        if (art == eaaPDF_Voreinstellung)
            ordner << QStringLiteral("/Export/PDF/");
        for (const QString &o : ordner) {
            const QString pfad = ausgabeOrdner.path() + o;
            const QStringList namen = QDir(pfad).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
            ASSERT_EQ(namen.size(), 2) << o.toStdString() << ": " << namen.join(QLatin1Char(',')).toStdString();
            // The second takes the first one's name with " (2)".
            const QString erster = namen[0].size() < namen[1].size() ? namen[0] : namen[1];
            // Dropping the four characters of ".pdf" from the shorter name gives the base: "A.pdf"
            // must stand beside "A (2).pdf".
            EXPECT_TRUE(namen.contains(erster.chopped(4) + QStringLiteral(" (2).pdf"))) << namen.join(QLatin1Char(',')).toStdString();
            int zweite = 0;
            for (const QString &f : namen) {
                const QString text = pdfText(pfad + f);
                EXPECT_TRUE(text.contains(QStringLiteral("Proformarechnung"))) << f.toStdString();
                // This amount belongs to invoice 2 only. Exactly one hit in two files shows that
                // each invoice has its own file and neither was written twice.
                zweite += text.contains(QStringLiteral("324,50")) ? 1 : 0;
            }
            EXPECT_EQ(zweite, 1) << o.toStdString();
        }
        // Each written once in the history, as the pro-forma kind of its output.
        const auto eintraege = [this](int typ) {
            return wert(QStringLiteral("select count(*) from MOV_INSTANCES_HISTORY where INSTANCE_TYPE = 3 and INSTANCEID in (1, 2) "
                                       "and ENTRY_TYPE = %1").arg(typ)).toInt();
        };
        // Each pass looks for its own entry type, 15 for the direct print and 18 for the PDF, so
        // the first pass's entries do not disturb the second's count.
        EXPECT_EQ(eintraege(art == eaaDirektdruck ? 15 : 18), 2);
        EXPECT_EQ(eintraege(19) + eintraege(22), 0);
    }
    exportAusgabeDienste().DruckGeraet = {};
}

// Run after run: the second pro-forma invoice of the customer, put out on its own later, does not
// write over the first one's archive and export file of the same name.
TEST_F(AusgewaehlteVorgaenge, ProFormaInvoicesOfOneCustomerFromTwoRunsEachKeepTheirOwnFiles)
{
    sql(QStringLiteral("UPDATE MOV_INVOICES SET CONTACTID = (SELECT CONTACTID FROM MOV_INVOICES WHERE ID = 2), NAME1 = (SELECT NAME1 FROM MOV_INVOICES WHERE ID = 2), NAME2 = NULL WHERE ID = 1"));
    ASSERT_EQ(ausgeben({eintrag(3, 1)}, 1), 0);
    ASSERT_EQ(ausgeben({eintrag(3, 2)}, 1), 0);
    for (const QString &o : {QStringLiteral("/Archiv/"), QStringLiteral("/Export/PDF/")}) {
        const QString pfad = ausgabeOrdner.path() + o;
        const QStringList namen = QDir(pfad).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
        // Nothing is cleared between the two runs, so a second run that reused the name would
        // leave one file here instead of two.
        ASSERT_EQ(namen.size(), 2) << o.toStdString() << ": " << namen.join(QLatin1Char(',')).toStdString();
        int zweite = 0;
        for (const QString &f : namen)
            zweite += pdfText(pfad + f).contains(QStringLiteral("324,50")) ? 1 : 0;
        EXPECT_EQ(zweite, 1) << o.toStdString();
    }
    // A real invoice's file of its number is still replaced by its next output.
    ASSERT_EQ(ausgeben({eintrag(3, 2, true)}, 1), 0);
    ASSERT_EQ(ausgeben({eintrag(3, 2, true)}, 1), 0);
    // Two pro-forma files plus one for the real invoice: its second output replaced the first,
    // otherwise there would be four.
    EXPECT_EQ(pdfs().size(), 3) << pdfs().join(QLatin1Char(',')).toStdString();
}

} // namespace
