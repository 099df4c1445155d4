// The output of a prepared invoice report on the demo company: exports, archive PDF and history,
// the checks, print and fax through a recording device, e-mail through a recording sender.

#include "DemoCompany.h"
#include "TestFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "configuration/ConfigurationService.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_AusgabeEinstellungen.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/Band.h"
#include "platform/report/DataComponents.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/GraphicComponents.h"
#include "platform/report/PrintDevice.h"
#include "platform/report/Report.h"
#include "platform/report/TextComponents.h"
#include "platform/ui/DialogSeam.h"
#include "reporting/documents/uUN_ExportAusgabeVorgang.h"
#include "reporting/uUN_ReportingRoutinen.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "platform/workbook/XLSCells.h"
#include "platform/workbook/XLSWorkbook.h"

#include <QBuffer>
#include <QDir>
#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using namespace report;

// This title doubles as the file name of the exports. It has 52 characters and none of those the
// file name routine drops (see the FileNames test), so the expected paths can use it unchanged.
const QString Name = QStringLiteral("Rechnung Nr. RE-40002, Nordlicht Medien KG (K-10005)");

// Runs a command line tool and returns what it wrote to standard output, waiting at most 30
// seconds. If the tool cannot be started the result is empty, so a check with contains() fails
// instead of the test crashing.
QString programm(const QString &werkzeug, const QStringList &argumente)
{
    QProcess p;
    p.start(werkzeug, argumente);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A file that cannot be opened gives the marker text, so a failed comparison tells a missing file
// from an empty one.
QString inhalt(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<fehlt>");
}

// Prints nothing: notes the job and ends as told.
class Aufnahme : public PrintDevice
{
public:
    // Ends the job with the cancelled signal instead of the finished one. It has no effect while
    // the silent mode below is on, because print() tests that first.
    bool abbrechen = false;
    bool still = false; // ends with neither signal (not a printer)
    QList<PrintJob> jobs;
    void print(const QList<ReportPage> &, const PrintJob &job) override
    {
        // The job is noted before the outcome is decided, so cancelled and silent jobs count in
        // the list as well.
        jobs << job;
        if (still)
            return;
        // Exactly one of the two signals goes out, and it is sent before print() returns.
        if (abbrechen)
            emit cancelled();
        else
            emit finished();
    }
};

// Builds a small invoice report over in-memory tables and replaces the services around the output
// (program lookup, dialogs, mail, rights) with functions that record calls and answer from the
// members below. A test changes those members or the report and then calls ausgeben(). googletest
// makes a new fixture object for each test, but the services and the configuration are global, so
// SetUp() has to set them every time.
class ExportAusgabe : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes googletest skip the test body, so no test runs against a
        // company that was not created.
        ASSERT_TRUE(firma.created());
        // The configuration is global and outlives a single test, so it is installed just once.
        // The paths and copies below are set again for each test, because the temporary folders
        // differ.
        if (!Global()->glKonfiguration)
            ferolt::configuration::installConfiguration(*Global());
        TPfadEinstellungen &p = *Global()->glKonfiguration->PfadEinstellungen();
        // Both paths end with a slash because folder and file names are appended to them directly.
        // The Export folder is not created here: the export has to make it, and the test of the
        // refusals relies on its absence.
        p.pePfadDateiExportMitMandant = export_.path() + QStringLiteral("/Export/");
        p.pePfadVorgangsArchivMitMandant = archiv.path() + QStringLiteral("/");
        // Two copies differ from the single one a fax sends, so the print and fax tests can tell
        // whether the setting was applied.
        Global()->glKonfiguration->AnzahlKopien()->akRechnungen = 2;
        // The member is read at the moment of the question, so a test can refuse a right after
        // SetUp(). An empty text refuses none of the named rights.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return r != verweigert; };
        gridAktionsDienste().benutzer = [](QString &vorname, QString &nachname) {
            // With no first name, the author in the PDF is expected to be just "Benutzer:
            // Administrator", without a gap before the name.
            vorname.clear();
            nachname = QStringLiteral("Administrator");
        };
        ExportAusgabeDienste &d = exportAusgabeDienste();
        // No program is the starting point, so an export normally ends with the message that names
        // the file. Tests that want the file opened replace this function.
        d.ProgrammFuerDateiVorhanden = [](const QString &) { return false; };
        d.DateiOeffnen = [this](const QString &datei) { geoeffnet << datei; };
        d.DruckDialog = [this](PrintJob &) { return dialogBestaetigt; };
        d.FaxnummerAuswahlAnzeigen = [this](const QString &person, const QString &anschrift, QString &nummer, QString &treiber) {
            faxFragen << person + QLatin1Char('|') + anschrift;
            // Number and driver are filled in even when the choice is not confirmed, so the return
            // value alone says whether they may be used.
            nummer = QStringLiteral("0431 99 88");
            treiber = QStringLiteral("FaxTreiber");
            return faxBestaetigt;
        };
        d.EmailSenden = [this](const TEmailNachricht &n) {
            // The message is noted before the failure is raised, so a test sees attempts that
            // failed as well as those that succeeded.
            mails << n;
            if (mailWirft)
                throw std::runtime_error("Verbindung abgelehnt");
            return mailErgebnis;
        };
        berichtBauen();
        // The demo company has history entries of its own. The highest ID before the test is kept
        // as a mark, and entries above it count as written by the test. coalesce turns the null of
        // an empty table into 0.
        historieVorher = FeldwertLesenAlsInteger(nullptr, QStringLiteral("coalesce(max(ID), 0)"), QStringLiteral("MOV_INSTANCES_HISTORY"),
                                                 QStringLiteral("1 = 1"));
    }
    void TearDown() override
    {
        // The functions installed in SetUp() hold a pointer to this fixture object, which is
        // destroyed after the test. They must be removed first, or a later call would reach into
        // freed memory.
        exportAusgabeDienste() = {};
        gridAktionsDienste().rechtErteilt = {};
        gridAktionsDienste().benutzer = {};
    }

    void sql(const QString &s) { firma.dm->IB_ConnectionMain.executeImmediate(s); }
    // The entries the test wrote (the demo's own history left out).
    int historie(int typ = -1)
    {
        // Without a type, all entries for the document kinds 3 and 4 are counted; with a type, the
        // entries of that type for any document kind. Each arg() fills its own text, because the
        // member call binds tighter than the plus: type 7 and mark 50 give "ENTRY_TYPE = 7 and ID
        // > 50".
        return FeldwertLesenAlsInteger(nullptr, QStringLiteral("count(*)"), QStringLiteral("MOV_INSTANCES_HISTORY"),
                                       (typ < 0 ? QStringLiteral("INSTANCE_TYPE in (3, 4)") : QStringLiteral("ENTRY_TYPE = %1").arg(typ))
                                           + QStringLiteral(" and ID > %1").arg(historieVorher));
    }
    // Highest history ID before the test; historie() counts above it.
    int historieVorher = 0;
    // The subfolder carries its own slash and the extension its own dot: "PDF/", "x" and ".pdf"
    // give Export/PDF/x.pdf below the temporary folder.
    QString exportDatei(const QString &unter, const QString &name, const QString &ext) const
    {
        return export_.path() + QStringLiteral("/Export/") + unter + name + ext;
    }
    // Plain files only, sorted by name. A folder that does not exist gives an empty list, so a
    // check for "nothing written" also holds when the folder was never made.
    QStringList dateien(const QString &ordner) const { return QDir(ordner).entryList(QDir::Files, QDir::Name); }
    // The defaults mean the invoice with ID 2 (document kind 3); kind 4 is a credit note, kind 0 a
    // quote and 255 no document. The ID -10000 stands for none, here also for the contact in the
    // last argument. The results met in the tests are 0 for done, 252 for an error while mailing,
    // 253 for an e-mail not sent, 254 for refused by a check or a right, and 255 for cancelled or
    // not possible.
    std::uint8_t ausgeben(TExportAusgabeArt art, int vorgangsArt = 3, int id = 2, const QString &name = Name)
    {
        return ausgabe.ExportAusgabeDurchfuehren(art, name, nullptr, std::uint8_t(vorgangsArt), id, -10000);
    }

    // The invoice's number and customer in the title, its positions in the detail band.
    void berichtBauen()
    {
        for (const char *f : {"INVOICENO", "NAME1"})
            kopf.addFieldDef(QString::fromLatin1(f), db::FieldType::String, 100);
        kopf.open();
        positionen.addFieldDef(QStringLiteral("PRODUCT_BRIEF_DESCRIPTION_L01"), db::FieldType::String, 200);
        positionen.open();
        db::FbCursor c(&firma.dm->IB_ConnectionMain);
        // The values come from the stored invoice, so the number printed in the report is the same
        // one the history is expected to hold.
        c.sql() << QStringLiteral("select INVOICENO, NAME1 from MOV_INVOICES where ID = 2");
        c.open();
        kopf.append();
        kopf.field(QStringLiteral("INVOICENO")).setString(c.field(QStringLiteral("INVOICENO")).asString());
        kopf.field(QStringLiteral("NAME1")).setString(c.field(QStringLiteral("NAME1")).asString());
        kopf.post();
        db::FbCursor p(&firma.dm->IB_ConnectionMain);
        // Sorting by position number fixes the order of the detail rows. Rows that a test appends
        // later therefore follow the invoice's own positions.
        p.sql() << QStringLiteral("select PRODUCT_BRIEF_DESCRIPTION_L01 from MOV_INVOICES_POSITIONS where INVOICEID = 2 order by POSNO");
        p.open();
        for (; !p.eof(); p.next()) {
            positionen.append();
            positionen.field(QStringLiteral("PRODUCT_BRIEF_DESCRIPTION_L01"))
                .setString(p.field(QStringLiteral("PRODUCT_BRIEF_DESCRIPTION_L01")).asString());
            positionen.post();
        }
        for (memtable::MemTable *t : {&person, &anschrift}) {
            t->addFieldDef(QStringLiteral("FAX"), db::FieldType::String, 40);
            t->open();
            t->append();
            // Two different numbers show that the person's and the address's number reach the fax
            // question in the right order, as "040 1|040 2".
            t->field(QStringLiteral("FAX")).setString(t == &person ? QStringLiteral("040 1") : QStringLiteral("040 2"));
            t->post();
        }
        for (DataPipeline *p : {&kopfPipe, &posPipe, &personPipe, &anschriftPipe})
            bericht.addPipeline(p);
        Band *titel = bericht.addBand(Band::Title);
        // Measures are thousandths of a millimetre: 30000 is 30 mm, and 25400 would be one inch.
        titel->setHeight(30000);
        for (const char *f : {"INVOICENO", "NAME1"}) {
            auto *t = titel->add<DBText>();
            // Text fields refer to their pipeline by user name, not by pointer, so the name must
            // be that of a pipeline added to the report above.
            t->setDataPipeline(kopfPipe.userName());
            t->setDataField(QString::fromLatin1(f));
            t->setWidth(120000);
            // The invoice number stands at the top and the customer name 8 mm below it. The tests
            // of the spreadsheet and text exports expect the two as first and second row in this
            // order.
            t->setTop(f[0] == 'I' ? 0 : 8000);
        }
        // The output finds the fax number in a label of this name. The pointer is kept so that
        // tests can fill, empty or remove the label; it starts with no number.
        fax = titel->add<Label>(QStringLiteral("ppLabelFormatierteFaxnummer"));
        fax->setTag(1);
        fax->setTop(16000);
        // The report runs through the positions, so the detail band is printed once per position
        // row.
        bericht.setDataPipeline(posPipe.userName());
        Band *detail = bericht.addBand(Band::Detail);
        detail->setHeight(6000);
        auto *t = detail->add<DBText>();
        t->setDataPipeline(posPipe.userName());
        t->setDataField(QStringLiteral("PRODUCT_BRIEF_DESCRIPTION_L01"));
        t->setWidth(150000);
        // The name shows up in the print jobs, and after a fax it must be the report's printer
        // again.
        bericht.setPrinterName(QStringLiteral("Buero"));
        // The recorder stands in for a real printer. It is passed by address and stays a member of
        // the fixture.
        ausgabe.setDruckGeraet(&drucker);
    }

    // The order of the members matters, because they are destroyed from the last to the first. The
    // output goes before the recorder and the report it points to, the report before its
    // pipelines, the pipelines before their tables, and the tables before the memory database. The
    // company comes first and so is destroyed last.
    testsupport::DemoCompany firma;
    testsupport::TempFolder export_, archiv;
    memtable::MemDatabase speicher;
    memtable::MemTable kopf{QStringLiteral("Kopf"), speicher};
    memtable::MemTable positionen{QStringLiteral("Positionen"), speicher};
    memtable::MemTable person{QStringLiteral("Person"), speicher};
    memtable::MemTable anschrift{QStringLiteral("Anschrift"), speicher};
    DataPipeline kopfPipe{QStringLiteral("ppDBPipelineVorgangHauptdaten"), QStringLiteral("Vorgangskopfdaten"), &kopf};
    DataPipeline posPipe{QStringLiteral("ppDBPipelineVorgangspositionen"), QStringLiteral("Vorgangspositionen"), &positionen};
    DataPipeline personPipe{QStringLiteral("ppDBPipelineAnsprechpartner"), QStringLiteral("Ansprechpartner"), &person};
    DataPipeline anschriftPipe{QStringLiteral("ppDBPipelineAnschrift"), QStringLiteral("Anschrift"), &anschrift};
    Report bericht;
    // Points into the title band and does not own the label. It is invalid once a test has removed
    // and deleted the label.
    Label *fax = nullptr;
    Aufnahme drucker;
    // One output object serves every call within a test, so a state left over from an earlier call
    // would show in the next one. Several tests rely on that.
    TExportAusgabeVorgang ausgabe{&bericht};

    // The message that names a file no program opens, and its folder.
    static QString keinProgramm(const QString &datei)
    {
        // Both texts go into one arg() call, which replaces the two places in a single pass. A
        // percent sign with a digit in the file name would thus not be taken for a place to fill.
        const QFileInfo i(datei);
        return QStringLiteral("Auf diesem System ist kein Programm eingerichtet, das die Datei \"%1\" öffnen kann.\n\n"
                              "Sie finden die Datei im Ordner \"%2\".\n\n"
                              "Bitte legen Sie in Ihrer Arbeitsumgebung ein Standardprogramm für diese Art von Dateien fest.")
            .arg(i.fileName(), i.absolutePath());
    }
    // The one right that is refused; empty refuses none.
    QString verweigert;
    QStringList geoeffnet;
    bool dialogBestaetigt = true;
    bool faxBestaetigt = false;
    QStringList faxFragen;
    QList<TEmailNachricht> mails;
    // What the mail service returns: 0 is success, another value ends the output with 253.
    int mailErgebnis = 0;
    bool mailWirft = false;
};

TEST_F(ExportAusgabe, InvoicePdfWithArchiveAndHistoryAndProForma)
{
    ASSERT_EQ(ausgeben(eaaPDF_RB), 0);
    const QString pdf = exportDatei(QStringLiteral("PDF/"), Name, QStringLiteral(".pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
    // The dash makes pdftotext write to standard output, where programm() can read it.
    EXPECT_TRUE(programm(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).contains(QStringLiteral("RE-40002")));
    // The export and the archive copy are the user's alone.
    for (const QString &datei : {pdf, archiv.path() + QLatin1Char('/') + Name + QStringLiteral(".pdf")}) {
        // Access is checked on the file and on its folder, for the export and for the archive copy
        // alike.
        EXPECT_EQ(testsupport::modeText(datei), QStringLiteral("rw-------")) << datei.toStdString();
        EXPECT_EQ(testsupport::modeText(QFileInfo(datei).absolutePath()), QStringLiteral("rwx------")) << datei.toStdString();
    }
    const QString info = programm(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Author:\\s+Benutzer: Administrator")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Ferolt Warenwirtschaft Version"))) << info.toStdString();
    // Comparing the whole list proves that the archive holds the copy under the same name and
    // nothing else beside it.
    EXPECT_EQ(dateien(archiv.path()), QStringList{Name + QStringLiteral(".pdf")});
    EXPECT_TRUE(programm(QStringLiteral("pdftotext"), {archiv.path() + QLatin1Char('/') + Name + QStringLiteral(".pdf"),
                                                      QStringLiteral("-")})
                    .contains(QStringLiteral("Installationskabel")));
    EXPECT_EQ(historie(etvhExport), 1);
    EXPECT_EQ(FeldwertLesen(nullptr, QStringLiteral("INSTANCENO"), QStringLiteral("MOV_INSTANCES_HISTORY"),
                            QStringLiteral("ENTRY_TYPE = 22")),
              QStringLiteral("RE-40002"));
    // Without a program for PDF files the user learns where the file is, in the PDF export's own words.
    EXPECT_EQ(firma.dialoge.last().text.toStdString(),
              QStringLiteral("Auf Ihrem System wurde keine Anwendung zur Darstellung von PDF-Dateien gefunden.\n\n"
                             "Die erstellte Datei finden Sie hier: %1")
                  .arg(QFileInfo(pdf).absolutePath())
                  .toStdString());
    EXPECT_TRUE(geoeffnet.isEmpty());

    // With one the file opens; pro forma: archive PDF again and the pro-forma type.
    exportAusgabeDienste().ProgrammFuerDateiVorhanden = [](const QString &) { return true; };
    // From here on the same output object writes pro forma, which changes the history type and the
    // naming of the file.
    ausgabe.eavProformaAusgabe = true;
    // The first archive copy is removed so that the single file found afterwards must come from
    // the second export.
    QFile::remove(archiv.path() + QLatin1Char('/') + Name + QStringLiteral(".pdf"));
    ASSERT_EQ(ausgeben(eaaPDF_Voreinstellung), 0);
    // A pro-forma file never replaces one of the same name: it is numbered on.
    const QString proformaPdf = QFileInfo(pdf).path() + QLatin1Char('/') + Name + QStringLiteral(" (2).pdf");
    // The list holds just the second file, which also shows that the first export opened nothing.
    EXPECT_EQ(geoeffnet, QStringList{proformaPdf});
    EXPECT_TRUE(QFileInfo::exists(pdf));
    EXPECT_EQ(dateien(archiv.path()).size(), 1);
    EXPECT_EQ(historie(etvhProformaExport), 1);
    // One normal and one pro-forma entry: the second export did not add to the normal type as
    // well.
    EXPECT_EQ(historie(), 2);
}

// The preview opened from a list reads through a read-only transaction of its own: what it puts
// out is still in the document's history.
TEST_F(ExportAusgabe, AnOutputThroughAReadingTransactionIsStillInTheHistory)
{
    db::TransactionOptions o;
    o.isolation = db::Isolation::ReadCommitted;
    // Firebird refuses to write in a read-only transaction, so the entry can only come about if
    // the output writes it through another one.
    o.readOnly = true;
    db::FbTransaction lesend(&firma.dm->IB_ConnectionMain, o);
    lesend.start();
    ASSERT_EQ(ausgabe.ExportAusgabeDurchfuehren(eaaPDF_RB, Name, &lesend, 3, 2, -10000), 0);
    lesend.commit();
    EXPECT_EQ(historie(etvhExport), 1);
    EXPECT_EQ(FeldwertLesen(nullptr, QStringLiteral("INSTANCENO"), QStringLiteral("MOV_INSTANCES_HISTORY"),
                            QStringLiteral("ENTRY_TYPE = %1 and ID > %2").arg(int(etvhExport)).arg(historieVorher)),
              QStringLiteral("RE-40002"));
}

// An archive copy that cannot be written names the archive file, not an export file: the export
// itself was made and stays.
TEST_F(ExportAusgabe, AnArchiveCopyThatFailsNamesTheArchiveFile)
{
    // The archive folder lies below a plain file, so it cannot be made.
    QFile sperre(archiv.path() + QStringLiteral("/Sperre"));
    // Opening for writing creates the empty file. No folder can be made below it, whatever rights
    // the user running the test has.
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    Global()->glKonfiguration->PfadEinstellungen()->pePfadVorgangsArchivMitMandant = sperre.fileName() + QStringLiteral("/Archiv/");
    firma.dialoge.clear();
    // The result is left open here; the test looks at the export file and at the message.
    ausgeben(eaaPDF_RB);
    EXPECT_TRUE(QFileInfo::exists(exportDatei(QStringLiteral("PDF/"), Name, QStringLiteral(".pdf"))));
    // The message, then the reason as its detail.
    const QString erwartet = QStringLiteral("Beim Erstellen der Archivdatei \"%1\" ist ein Fehler aufgetreten!")
                                 .arg(sperre.fileName() + QStringLiteral("/Archiv/") + Name + QStringLiteral(".pdf"));
    QStringList texte;
    // Other messages can appear too, such as the one about the missing PDF program, so the list is
    // searched for the start of the text. The archive message has to come exactly once.
    for (const auto &d : firma.dialoge.requests())
        if (d.text.startsWith(erwartet))
            texte << d.text;
    ASSERT_EQ(texte.size(), 1) << firma.dialoge.last().text.toStdString();
    EXPECT_TRUE(texte[0].contains(QStringLiteral("kann nicht angelegt werden"))) << texte[0].toStdString();
}

TEST_F(ExportAusgabe, CreditNoteGetsItsHistoryButNoArchive)
{
    // A credit note of its own with a known number, so that the history entry can be found by
    // document kind 4 and ID 700.
    sql(QStringLiteral("insert into MOV_CREDITS (ID, CREDITNO, CONTACTID, PAYMENT_CONDITIONID) values (700, 'GU-50001', 5, 1)"));
    ASSERT_EQ(ausgeben(eaaText, 4, 700), 0);
    EXPECT_TRUE(dateien(archiv.path()).isEmpty());
    EXPECT_EQ(FeldwertLesen(nullptr, QStringLiteral("INSTANCENO"), QStringLiteral("MOV_INSTANCES_HISTORY"),
                            QStringLiteral("INSTANCE_TYPE = 4 and INSTANCEID = 700 and ENTRY_TYPE = 22")),
              QStringLiteral("GU-50001"));
    // A quote gets neither.
    ASSERT_EQ(ausgeben(eaaText, 0, 1), 0);
    // This counts over the whole table and not only above the mark, so it also relies on the demo
    // company having no history for quotes.
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, QStringLiteral("count(*)"), QStringLiteral("MOV_INSTANCES_HISTORY"),
                                      QStringLiteral("INSTANCE_TYPE = 0")),
              0);
}

TEST_F(ExportAusgabe, FileNames)
{
    struct Fall
    {
        QString name, erwartet;
    };
    // Characters not allowed in file names are dropped, not replaced: "A/B?C" becomes "ABC". If
    // nothing is left, or the name was empty, the default name is used. Long names are cut to 80
    // characters before the extension is added. "../../geheim" loses its slashes and becomes
    // "....geheim", which is a plain file name and cannot lead out of the export folder.
    const QList<Fall> faelle = {
        {QString(), QStringLiteral("Neues Export-Dokument")},
        {QStringLiteral("A/B?C"), QStringLiteral("ABC")},
        {QStringLiteral("\\/:*?\"<>|"), QStringLiteral("Neues Export-Dokument")},
        {QString(100, QLatin1Char('x')), QString(80, QLatin1Char('x'))},
        {QStringLiteral("../../geheim"), QStringLiteral("....geheim")},
    };
    for (const Fall &f : faelle) {
        EXPECT_EQ(TExportAusgabeVorgang::ExportDateiname(QStringLiteral("PDF/"), f.name, QStringLiteral(".pdf")),
                  exportDatei(QStringLiteral("PDF/"), f.erwartet, QStringLiteral(".pdf")))
            << f.name.toStdString();
    }
    // The same default name through a whole export: no document, no ID and an empty title.
    ASSERT_EQ(ausgeben(eaaHTML, 255, -10000, QString()), 0);
    EXPECT_TRUE(QFileInfo::exists(exportDatei(QStringLiteral("HTML/"), QStringLiteral("Neues Export-Dokument"), QStringLiteral(".html"))));
}

// Without a program for the file every export names the file and its folder, and opens nothing.
TEST_F(ExportAusgabe, WithoutAProgramEveryExportNamesItsFileAndItsFolder)
{
    struct Fall
    {
        TExportAusgabeArt art;
        const char *unter, *endung;
    };
    // PDF is not in the list because its message has a wording of its own, checked in the first
    // test.
    const Fall faelle[] = {{eaaExcel, "XLS/", ".xls"}, {eaaRTF, "RTF/", ".rtf"}, {eaaHTML, "HTML/", ".html"}, {eaaText, "TXT/", ".txt"}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.unter);
        // Without clearing, the message of the previous kind would still be there, and the check
        // below for an empty list would prove nothing.
        firma.dialoge.clear();
        ASSERT_EQ(ausgeben(f.art), 0);
        ASSERT_FALSE(firma.dialoge.requests().isEmpty());
        EXPECT_EQ(firma.dialoge.last().text.toStdString(),
                  keinProgramm(exportDatei(QLatin1String(f.unter), Name, QLatin1String(f.endung))).toStdString());
    }
    EXPECT_TRUE(geoeffnet.isEmpty());
}

// Each printed text of the spreadsheet export as a cell: numbers as numbers in the format that shows
// them as printed, codes and dates as texts.
TEST_F(ExportAusgabe, TheSpreadsheetHoldsPrintedNumbersAsNumbersAndCodesAsTexts)
{
    // Printed text, whether it becomes a number, and if so its value and cell format. An empty
    // format means the cell keeps the general one.
    struct Fall
    {
        const char *text;
        bool zahl;
        double wert;
        const char *format;
    };
    // The format must reproduce the printed look. "1234,56" has no thousands point and needs
    // "0.00", while "1.234,56" needs "#,##0.00". "1.234" is read as 1234, since the point
    // separates thousands. "0815" would lose its leading zero as a number, so it stays text, as do
    // the 13-digit code, the date and the postcode with its town.
    const Fall faelle[] = {{"1234,56", true, 1234.56, "0.00"},
                           {"1.234,56", true, 1234.56, "#,##0.00"},
                           {"-39,90", true, -39.9, "#,##0.00"},
                           {"998,50 €", true, 998.5, "#,##0.00 \"€\""},
                           {"1.234", true, 1234, "#,##0"},
                           {"2", true, 2, ""},
                           {"1,5", true, 1.5, "#,##0.0"},
                           {"0815", false, 0, ""},
                           {"4001234567890", false, 0, ""},
                           {"04.01.2027", false, 0, ""},
                           {"24103 Kiel", false, 0, ""}};
    // Every case becomes one more position row, so it passes through the report and the export
    // like any printed text.
    for (const Fall &f : faelle) {
        positionen.append();
        positionen.field(QStringLiteral("PRODUCT_BRIEF_DESCRIPTION_L01")).setString(QString::fromUtf8(f.text));
        positionen.post();
    }
    ASSERT_EQ(ausgeben(eaaExcel), 0);
    xls::TXLSFile xls;
    xls.OpenFile(exportDatei(QStringLiteral("XLS/"), Name, QStringLiteral(".xls")));
    xls::TSheet *blatt = xls.Workbook().Sheets().Item(0);
    QList<xls::TCell *> zellen;
    // Rows without a cell in the first column are skipped, so the list has the printed texts in
    // order, whatever gaps the export leaves.
    for (int z = 0; z < 200; ++z)
        if (xls::TCell *c = blatt->Cells().FindCell(z, 0))
            zellen << c;
    const int n = int(std::size(faelle));
    // There must be at least as many cells as cases, or the start computed in the next line would
    // be negative.
    ASSERT_GE(zellen.size(), n);
    // The title and the invoice's own positions come first; the cases were appended last and are
    // therefore the last n cells.
    zellen = zellen.mid(zellen.size() - n);
    for (int i = 0; i < n; ++i) {
        const Fall &f = faelle[i];
        SCOPED_TRACE(f.text);
        xls::TCell *c = zellen[i];
        if (!f.zahl) {
            EXPECT_EQ(c->Value().typeId(), QMetaType::QString);
            EXPECT_EQ(c->ValueAsString(), QString::fromUtf8(f.text));
            continue;
        }
        ASSERT_EQ(c->Value().typeId(), QMetaType::Double) << c->ValueAsString().toStdString();
        EXPECT_DOUBLE_EQ(c->Value().toDouble(), f.wert);
        // Index 0 is the general format and has no text to look up, so it is compared as an empty
        // one.
        EXPECT_EQ(c->FormatStringIndex() == 0 ? QString() : xls.Workbook().FormatStrings().GetFormat(c->FormatStringIndex()).FormatString,
                  QString::fromUtf8(f.format));
    }
}

TEST_F(ExportAusgabe, SpreadsheetRtfHtmlAndTextHoldTheInvoice)
{
    // The same three texts are looked for in every format: the two title lines and one position.
    // The first two are also compared by their place.
    const QStringList erwartet = {QStringLiteral("RE-40002"), QStringLiteral("Nordlicht Medien KG"),
                                  QStringLiteral("Installationskabel NYM-J 3x1,5 mm²")};
    ASSERT_EQ(ausgeben(eaaExcel), 0);
    xls::TXLSFile xls;
    xls.OpenFile(exportDatei(QStringLiteral("XLS/"), Name, QStringLiteral(".xls")));
    QStringList zellen;
    xls::TSheet *blatt = xls.Workbook().Sheets().Item(0);
    EXPECT_EQ(blatt->Name(), QStringLiteral("Seite 1"));
    for (int z = 0; z < 10; ++z)
        if (xls::TCell *c = blatt->Cells().FindCell(z, 0))
            zellen << c->ValueAsString();
    EXPECT_EQ(zellen.mid(0, 2), erwartet.mid(0, 2));
    EXPECT_TRUE(zellen.contains(erwartet[2])) << zellen.join(QLatin1Char('|')).toStdString();

    ASSERT_EQ(ausgeben(eaaRTF), 0);
    const QString rtf = inhalt(exportDatei(QStringLiteral("RTF/"), Name, QStringLiteral(".rtf")));
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("RE-40002\\par")));
    // RTF holds characters beyond ASCII as escapes: the superscript two is code point 178,
    // followed by a question mark for readers that do not know the escape.
    EXPECT_TRUE(rtf.contains(QStringLiteral("Installationskabel NYM-J 3x1,5 mm\\u178?\\par"))) << rtf.toStdString();

    ASSERT_EQ(ausgeben(eaaHTML), 0);
    const QString html = inhalt(exportDatei(QStringLiteral("HTML/"), Name, QStringLiteral(".html")));
    // The text must fill the end of its element, from a closing bracket right up to the end tag,
    // so a text with something added before or after it would fail.
    for (const QString &t : erwartet)
        EXPECT_TRUE(html.contains(QStringLiteral(">") + t + QStringLiteral("</div>"))) << t.toStdString();

    ASSERT_EQ(ausgeben(eaaText), 0);
    const QStringList zeilen = inhalt(exportDatei(QStringLiteral("TXT/"), Name, QStringLiteral(".txt"))).split(QLatin1Char('\n'));
    EXPECT_EQ(zeilen.mid(0, 2), erwartet.mid(0, 2));
    EXPECT_TRUE(zeilen.contains(erwartet[2]));
    // Four exports, four entries: each format writes exactly one.
    EXPECT_EQ(historie(etvhExport), 4);
    for (const auto &[unter, endung] : {std::pair{"XLS/", ".xls"}, std::pair{"RTF/", ".rtf"}, std::pair{"HTML/", ".html"}, std::pair{"TXT/", ".txt"}}) {
        const QString datei = exportDatei(QLatin1String(unter), Name, QLatin1String(endung));
        EXPECT_EQ(testsupport::modeText(datei), QStringLiteral("rw-------")) << unter;
        EXPECT_EQ(testsupport::modeText(QFileInfo(datei).absolutePath()), QStringLiteral("rwx------")) << unter;
    }
    // The spreadsheet opened when the desktop has a program for it.
    EXPECT_TRUE(geoeffnet.isEmpty());
}

TEST_F(ExportAusgabe, ChecksAndTheRightRefuseEveryKind)
{
    struct Fall
    {
        QString aenderung, meldung;
    };
    // Each case breaks a single condition of the invoice and names the message for it.
    const QList<Fall> faelle = {
        {QStringLiteral("TOTALGROSS_TRADE_REDUCED_LC = -0.01"),
         QStringLiteral("Der Gesamtbetrag dieser Rechnung ist negativ. Es können keine negativen Rechnungen gespeichert werden.")},
        {QStringLiteral("PAYMENT_CONDITIONID = null"),
         QStringLiteral("Bei dieser Rechnung ist keine Zahlungsbedingung angegeben. Ohne diese Angaben kann keine Ausgabe "
                        "bzw. Speicherung stattfinden.")},
    };
    for (const Fall &f : faelle) {
        sql(QStringLiteral("update MOV_INVOICES set ") + f.aenderung + QStringLiteral(" where ID = 2"));
        // The checks have to stand before every kind of output, so a file, the preview, a print
        // and an e-mail are each tried on the broken invoice.
        for (TExportAusgabeArt art : {eaaPDF_RB, eaaVorschau, eaaDrucken, eaaEmail_RB_PDF}) {
            firma.dialoge.clear();
            EXPECT_EQ(ausgeben(art), 254) << int(art);
            ASSERT_FALSE(firma.dialoge.requests().isEmpty());
            EXPECT_EQ(firma.dialoge.last().text, f.meldung);
        }
        // Both columns get valid values again. Otherwise the next case would already be refused
        // for the reason of the one before.
        sql(QStringLiteral("update MOV_INVOICES set TOTALGROSS_TRADE_REDUCED_LC = 1, PAYMENT_CONDITIONID = 1 where ID = 2"));
    }
    // The invoice is valid again at this point, so the refused right is the only reason left for
    // the result 254.
    verweigert = QStringLiteral("xRechnungen_Ausgabe");
    EXPECT_EQ(ausgeben(eaaPDF_RB), 254);
    EXPECT_TRUE(firma.dialoge.last().text.contains(QStringLiteral("Recht"))) << firma.dialoge.last().text.toStdString();
    EXPECT_TRUE(drucker.jobs.isEmpty());
    EXPECT_TRUE(mails.isEmpty());
    // Refused outputs do not even create the export folder, so the refusal must come before any
    // work on files.
    EXPECT_FALSE(QDir(export_.path() + QStringLiteral("/Export")).exists());
    EXPECT_TRUE(dateien(archiv.path()).isEmpty());
    EXPECT_EQ(historie(), 0);
    // Without a stored document the right is not asked, nothing is archived and no history written.
    EXPECT_EQ(ausgeben(eaaText, 3, -10000), 0);
    EXPECT_TRUE(dateien(archiv.path()).isEmpty());
    EXPECT_EQ(historie(), 0);
    EXPECT_EQ(ausgeben(eaaVorschau, 255, -10000), 255);
}

// The prints run one after another on the same output object, mixing good and failed ones. The
// success of an earlier print must not be taken for that of a later one that was cancelled or
// never ended.
TEST_F(ExportAusgabe, PrintCompletedCancelledAndCancelledAfterACompletedOne)
{
    ASSERT_EQ(ausgeben(eaaDrucken), 0);
    ASSERT_EQ(drucker.jobs.size(), 1);
    // The number of copies comes from the setting for invoices made in SetUp().
    EXPECT_EQ(drucker.jobs[0].copies, 2);
    EXPECT_EQ(drucker.jobs[0].documentName, Name);
    EXPECT_EQ(drucker.jobs[0].printerName, QStringLiteral("Buero"));
    EXPECT_EQ(historie(etvhAusgabeDruck), 1);
    // Cancelled in the dialog after a completed print: not printed, no entry.
    dialogBestaetigt = false;
    EXPECT_EQ(ausgeben(eaaDrucken), 255);
    // Still one job: a cancelled dialog stops the print before the device is reached.
    EXPECT_EQ(drucker.jobs.size(), 1);
    // Cancelled by the printer, with and without the dialog.
    dialogBestaetigt = true;
    // Now the dialog is confirmed and the device itself cancels, so the job is sent but must not
    // count as printed.
    drucker.abbrechen = true;
    EXPECT_EQ(ausgeben(eaaDrucken), 255);
    EXPECT_EQ(ausgeben(eaaDirektdruck), 255);
    drucker.abbrechen = false;
    // A print that never reaches a printer after a completed one is no success either.
    ASSERT_EQ(ausgeben(eaaDrucken), 0);
    // The device now sends neither signal. Silence has to count as failure, even though the print
    // just before was completed.
    drucker.still = true;
    EXPECT_EQ(ausgeben(eaaDrucken), 255);
    EXPECT_EQ(ausgeben(eaaDirektdruck), 255);
    drucker.still = false;
    // Only the two completed prints left an entry; the five failed attempts wrote none.
    EXPECT_EQ(historie(), 2);
    ausgabe.eavProformaAusgabe = true;
    EXPECT_EQ(ausgeben(eaaDirektdruck), 0);
    EXPECT_EQ(historie(etvhAusgabeProformaDruck), 1);
    EXPECT_EQ(historie(), 3);
}

// "Drucken" with Qt's own print dialog, whose file printer the person chooses when no printer is
// set up: the file name is typed there and "Drucken" pressed; the document is printed into that file.
TEST_F(ExportAusgabe, ThePrintDialogsFilePrinterPrintsIntoTheChosenFile)
{
    // With no dialog function set, the output falls back to Qt's own dialog. The empty printer
    // name and the missing device below take the recorder out of the way as well.
    exportAusgabeDienste().DruckDialog = {};
    bericht.setPrinterName(QString());
    ausgabe.setDruckGeraet(nullptr);
    // Answers message boxes during the test so that none waits for a person. Any box that does
    // appear is reported as a failure further down.
    ferolt::ui::ScriptedResponder meldungen(ferolt::ui::ButtonOk);
    const QString datei = export_.path() + QStringLiteral("/Gedruckt.pdf");
    bool gesehen = false;
    // ausgeben() does not return while the dialog is open, so the input has to be arranged
    // beforehand. The timer fires once an event loop runs, which here is the loop of the modal
    // dialog.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        // Without the dialog the flag stays false and the test fails on it below.
        if (!dialog)
            return;
        gesehen = true;
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        auto *knoepfe = dialog->findChild<QDialogButtonBox *>();
        // If the dialog is not laid out as expected it is closed, because an open modal dialog
        // would block the test for good.
        if (!name || !knoepfe || !name->isEnabled())
            return dialog->reject();
        // The dialog may suggest a file name; it is removed first, so that the typed path is not
        // added to it.
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Delete);
        QTest::keyClicks(name, datei);
        QTest::mouseClick(knoepfe->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    EXPECT_EQ(ausgeben(eaaDrucken), 0);
    ASSERT_TRUE(gesehen);
    for (const auto &r : meldungen.requests())
        ADD_FAILURE() << r.text.toStdString();
    ASSERT_TRUE(QFileInfo::exists(datei));
    const QString text = programm(QStringLiteral("pdftotext"), {datei, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("RE-40002"))) << text.toStdString();
    EXPECT_EQ(historie(etvhAusgabeDruck), 1);
}

TEST_F(ExportAusgabe, FaxAsksOnlyWhenItMustAndGivesThePrinterBack)
{
    // With a number in the label, a direct fax needs no question.
    fax->setCaption(QStringLiteral("0431 12 34"));
    EXPECT_EQ(ausgeben(eaaDirektfax), 0);
    EXPECT_TRUE(faxFragen.isEmpty());
    ASSERT_EQ(drucker.jobs.size(), 1);
    // One copy, although two are set for invoices: a fax does not take the number of copies for
    // printing.
    EXPECT_EQ(drucker.jobs[0].copies, 1);
    EXPECT_EQ(historie(etvhAusgabeFax), 1);
    // Faxing always asks; not confirmed: nothing printed.
    EXPECT_EQ(ausgeben(eaaFaxen), 255);
    EXPECT_EQ(faxFragen, QStringList{QStringLiteral("040 1|040 2")});
    // An empty label asks also for a direct fax; confirmed: the number and driver chosen.
    fax->setCaption(QStringLiteral("  "));
    faxBestaetigt = true;
    EXPECT_EQ(ausgeben(eaaDirektfax), 0);
    // The chosen number is written into the label, so it also appears on the page that is sent.
    EXPECT_EQ(fax->caption(), QStringLiteral("0431 99 88"));
    ASSERT_EQ(drucker.jobs.size(), 2);
    // The fax driver applies to this one job. The report's printer name is put back afterwards,
    // and the direct print below shows that the next job goes to the usual printer.
    EXPECT_EQ(drucker.jobs[1].printerName, QStringLiteral("FaxTreiber"));
    EXPECT_EQ(bericht.printerName(), QStringLiteral("Buero"));
    EXPECT_EQ(ausgeben(eaaDirektdruck), 0);
    EXPECT_EQ(drucker.jobs.last().printerName, QStringLiteral("Buero"));
    // A report without fax label cannot be faxed, and the user is told why (the shipped
    // templates have none).
    delete bericht.band(Band::Title)->components().take(fax);
    const int gedruckt = int(drucker.jobs.size());
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    EXPECT_EQ(ausgeben(eaaFaxen), 255);
    EXPECT_EQ(ausgeben(eaaDirektfax), 255);
    EXPECT_EQ(int(drucker.jobs.size()), gedruckt);
    // One message for each of the two attempts, so neither fails silently.
    ASSERT_EQ(antworten.requests().size(), 2);
    EXPECT_TRUE(antworten.last().text.startsWith(QStringLiteral("Die Druckvorlage enthält kein Feld für die Faxnummer")))
        << antworten.last().text.toStdString();
}

// The mail program opens the message and says nothing of whether the user sends it: the user is
// asked, and only an e-mail the user says went out is an output in the history and the archive.
TEST_F(ExportAusgabe, AnInvoicesEmailIsRecordedOnlyOnceTheUserSaysItWentOut)
{
    // The answer to the question, the result expected for it and the number of history entries it
    // adds.
    const struct
    {
        int antwort;
        std::uint8_t ergebnis;
        int eintraege;
    } faelle[] = {{ferolt::ui::ButtonNo, 253, 0}, {ferolt::ui::ButtonYes, 0, 1}};
    // Running total of entries over both cases: 0 after "No", 1 after "Yes". The archive must hold
    // the same number of files, since entry and copy are made together or not at all.
    int geschrieben = 0;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.antwort);
        firma.dialoge.clear();
        // The question is asked inside ausgeben(), so its answer has to be queued before the call.
        firma.dialoge.queue(f.antwort);
        EXPECT_EQ(ausgeben(eaaEmail_Voreinstellung), f.ergebnis);
        // The question is the only dialog: an e-mail does not bring the message about a missing
        // PDF program.
        ASSERT_EQ(firma.dialoge.requests().size(), 1);
        EXPECT_TRUE(firma.dialoge.last().text.endsWith(QStringLiteral("Wurde die E-Mail versendet?"))) << firma.dialoge.last().text.toStdString();
        geschrieben += f.eintraege;
        EXPECT_EQ(historie(etvhAusgabeEmail), geschrieben);
        EXPECT_EQ(int(dateien(archiv.path()).size()), geschrieben);
    }
    // The message went to the mail program both times.
    EXPECT_EQ(mails.size(), 2);
    // A quote writes no history and asks nothing.
    firma.dialoge.clear();
    EXPECT_EQ(ausgeben(eaaEmail_Voreinstellung, 0, 1), 0);
    EXPECT_TRUE(firma.dialoge.requests().isEmpty());
}

TEST_F(ExportAusgabe, EmailRecipientsAttachmentsAndFailures)
{
    // Every e-mail went out, says the user.
    for (int i = 0; i < 3; ++i)
        firma.dialoge.queue(ferolt::ui::ButtonYes);
    const QString pdf = exportDatei(QStringLiteral("PDF/"), Name, QStringLiteral(".pdf"));
    // No address at the document: no recipient, but the attachment.
    sql(QStringLiteral("update MOV_INVOICES set ADDRESSID = 0 where ID = 2"));
    ASSERT_EQ(ausgeben(eaaEmail_RB_PDF), 0);
    ASSERT_EQ(mails.size(), 1);
    EXPECT_TRUE(mails[0].enEmpfaenger.isEmpty());
    EXPECT_EQ(mails[0].enAnhaenge, QStringList{pdf});
    EXPECT_EQ(historie(etvhAusgabeEmail), 1);
    EXPECT_TRUE(dateien(archiv.path()).size() == 1);

    sql(QStringLiteral("insert into BAS_CONTACT_PERSONS (ID, CONTACTID, NAME1, EMAIL1) values (900, 5, 'Lind', 'buchhaltung@nordlicht.example')"));
    // With a contact person set at the invoice, the e-mail goes to that person's address, even
    // though the invoice still has no address of its own.
    sql(QStringLiteral("update MOV_INVOICES set PERSONID = 900 where ID = 2"));
    // The further files follow the PDF in the order given. They apply to one e-mail only, which
    // the next output checks.
    ausgabe.eavAusgewaehlteDokumente = {QStringLiteral("/tmp/a.pdf"), QStringLiteral("/tmp/b.odt")};
    ASSERT_EQ(ausgeben(eaaEmail_Voreinstellung), 0);
    EXPECT_EQ(mails[1].enEmpfaenger, QStringList{QStringLiteral("buchhaltung@nordlicht.example")});
    EXPECT_EQ(mails[1].enAnhaenge, (QStringList{pdf, QStringLiteral("/tmp/a.pdf"), QStringLiteral("/tmp/b.odt")}));
    // The next e-mail carries none of the old further files.
    ASSERT_EQ(ausgeben(eaaEmail_Gnostice_PDF), 0);
    EXPECT_EQ(mails[2].enAnhaenge, QStringList{pdf});

    // Without a document: the contact's address.
    ASSERT_EQ(ausgabe.ExportAusgabeDurchfuehren(eaaEmail_RB_PDF, QStringLiteral("Datenblatt"), nullptr, 255, -10000, 5), 0);
    EXPECT_EQ(mails[3].enEmpfaenger.size(), 1);
    EXPECT_EQ(mails[3].enEmpfaenger, QStringList{ferolt::contacts::HoleEmailAdresseZuKontaktID(nullptr, 5)});

    // The number of entries before the three failures; none of them may add one.
    const int eintraege = historie();
    mailErgebnis = 1;
    // The mail service reported that nothing was sent, which is a different result from the error
    // below.
    EXPECT_EQ(ausgeben(eaaEmail_RB_PDF), 253);
    mailErgebnis = 0;
    mailWirft = true;
    firma.dialoge.clear();
    // An exception from the mail service must not leave the output. It becomes the result 252 and
    // a message that holds the file and the reason.
    EXPECT_EQ(ausgeben(eaaEmail_RB_PDF), 252);
    ASSERT_FALSE(firma.dialoge.requests().isEmpty());
    EXPECT_TRUE(firma.dialoge.last().text.startsWith(
        QStringLiteral("Beim Versenden der Datei \"%1\" per E-Mail ist ein Fehler aufgetreten!").arg(pdf)));
    EXPECT_TRUE(firma.dialoge.last().text.contains(QStringLiteral("Verbindung abgelehnt")));
    // An empty function means no mail program is set up. That is reported as an error like the
    // others instead of being called.
    exportAusgabeDienste().EmailSenden = {};
    EXPECT_EQ(ausgeben(eaaEmail_RB_PDF), 252);
    EXPECT_TRUE(firma.dialoge.last().text.contains(QStringLiteral("Kein E-Mail-Programm eingerichtet.")));
    EXPECT_EQ(historie(), eintraege);
}

// Gives the bytes of a PNG in a single colour. The same size gives the same bytes, which the last
// check of the next test relies on.
QByteArray png(int breite, int hoehe)
{
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    bild.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return bytes;
}

// The preparation of the pictures is a static function that works on finished pages, so this test
// needs neither the fixture nor the company.
TEST(ExportAusgabeBilder, PicturesTakeTheSectionsResolutionAndDepth)
{
    struct Fall
    {
        int breite, hoehe, ppi, tiefe;
        QSize erwartet;
        int erwarteteTiefe;
    };
    // Boxes of 2 x 1 inches.
    const QList<Fall> faelle = {
        {2000, 1000, 96, 8, {192, 96}, 8},
        {2000, 1000, 150, 24, {300, 150}, 32},
        {2000, 1000, 96, 1, {192, 96}, 1},
        {100, 50, 96, 24, {100, 50}, 32}, // never enlarged
    };
    for (const Fall &f : faelle) {
        QList<ReportPage> seiten(1);
        DrawCommand c;
        c.kind = DrawCommand::Picture;
        // 50800 by 25400 thousandths of a millimetre are 2 by 1 inches. At 96 pixels per inch that
        // gives 192 by 96 pixels, at 150 it gives 300 by 150. A picture of 100 by 50 is already
        // smaller than 192 by 96 and keeps its size.
        c.box = QRect(0, 0, 50800, 25400);
        c.bytes = png(f.breite, f.hoehe);
        seiten[0].commands << c;
        TExportAusgabeVorgang::BilderAufbereiten(seiten, f.ppi, f.tiefe);
        const QImage bild = QImage::fromData(seiten[0].commands[0].bytes);
        EXPECT_EQ(bild.size(), f.erwartet) << f.ppi << " " << f.tiefe;
        // A depth of 24 is expected as 32, because Qt loads such a picture into 32-bit pixels.
        // Depths of 8 and 1 are read back as they are.
        EXPECT_EQ(bild.depth(), f.erwarteteTiefe) << f.tiefe;
    }
    QList<ReportPage> seiten(1);
    DrawCommand c;
    c.kind = DrawCommand::Picture;
    c.bytes = png(10, 10);
    seiten[0].commands << c;
    // A resolution of 0 switches the preparation off altogether. The bytes stay the same although
    // a depth of 8 is given.
    TExportAusgabeVorgang::BilderAufbereiten(seiten, 0, 8);
    EXPECT_EQ(seiten[0].commands[0].bytes, png(10, 10)) << "no resolution set: as stored";
}

TEST_F(ExportAusgabe, EachPdfTakesItsOwnSection)
{
    auto *bild = bericht.band(Band::Title)->add<Image>();
    bild->setPicture(png(1200, 600));
    bild->setStretch(true);
    // The picture is 1200 pixels wide in a box of two inches, that is 600 per inch, so every
    // resolution set below would make it smaller.
    bild->setTop(20000);
    bild->setWidth(50800);
    bild->setHeight(25400);
    auto &pdf = *Global()->glKonfiguration->PDFErstellung();
    // Each purpose gets a different value, so the width found shows which section was used: 0
    // keeps the 1200 pixels, 50 per inch gives 100 and 100 per inch gives 200.
    pdf.peAF_PDFExport.PixelPerInch = 0;
    pdf.peAF_EmailVersand.PixelPerInch = 50;
    pdf.peAF_RechnungsArchiv.PixelPerInch = 100;
    auto breite = [](const QString &datei) {
        // pdfimages prints two heading lines before the first picture, and the width is the fourth
        // column, at index 3. Without a picture the result is -1, which matches no expected width.
        const QStringList zeilen = programm(QStringLiteral("pdfimages"), {QStringLiteral("-list"), datei}).split(QLatin1Char('\n'));
        return zeilen.size() > 2 ? zeilen[2].simplified().section(QLatin1Char(' '), 3, 3).toInt() : -1;
    };
    ASSERT_EQ(ausgeben(eaaPDF_RB), 0);
    EXPECT_EQ(breite(exportDatei(QStringLiteral("PDF/"), Name, QStringLiteral(".pdf"))), 1200);
    EXPECT_EQ(breite(archiv.path() + QLatin1Char('/') + Name + QStringLiteral(".pdf")), 200);
    firma.dialoge.queue(ferolt::ui::ButtonYes);
    ASSERT_EQ(ausgeben(eaaEmail_RB_PDF), 0);
    // The e-mail writes its PDF to the same path as the export before it, so the file read here is
    // the one made for the e-mail.
    EXPECT_EQ(breite(exportDatei(QStringLiteral("PDF/"), Name, QStringLiteral(".pdf"))), 100);
}

// A user who never set the resolutions and colour depths (every user a firm makes) gets the
// pictures of his PDFs, the letterhead's logo among them, sharp and in colour.
TEST_F(ExportAusgabe, AUserWhoNeverSetThePdfOptionsKeepsPicturesSharpAndInColour)
{
    auto *bild = bericht.band(Band::Title)->add<Image>();
    bild->setPicture(png(1200, 600));
    bild->setStretch(true);
    bild->setTop(20000);
    bild->setWidth(50800);
    bild->setHeight(25400);
    // Removes the stored settings so that reading them in the next lines has to fall back to the
    // defaults, as for a new user.
    sql(QStringLiteral("delete from SYS_SETTINGS_LOCAL where SETTING_TYPE between 14 and 19"));
    auto &pdf = *Global()->glKonfiguration->PDFErstellung();
    // The configuration in memory is read again after the deletion; until then it would still hold
    // the earlier values.
    pdf.PDFEinstellungenAusDatenbankHolen(nullptr);
    // pdfimages: page, num, type, width, height, color, ...
    auto bildDaten = [](const QString &datei) {
        const QStringList zeilen = programm(QStringLiteral("pdfimages"), {QStringLiteral("-list"), datei}).split(QLatin1Char('\n'));
        return zeilen.size() > 2 ? zeilen[2].simplified().split(QLatin1Char(' ')) : QStringList();
    };
    for (TExportAusgabeArt art : {eaaPDF_RB, eaaEmail_RB_PDF}) {
        // Only the e-mail asks whether it was sent, so only then is an answer queued.
        if (art == eaaEmail_RB_PDF)
            firma.dialoge.queue(ferolt::ui::ButtonYes);
        ASSERT_EQ(ausgeben(art), 0) << int(art);
        for (const QString &datei : {exportDatei(QStringLiteral("PDF/"), Name, QStringLiteral(".pdf")),
                                     archiv.path() + QLatin1Char('/') + Name + QStringLiteral(".pdf")}) {
            const QStringList b = bildDaten(datei);
            ASSERT_GE(b.size(), 6) << datei.toStdString();
            // Two inches with at least 300 pixels mean 150 or more per inch. The exact default is
            // left open, as long as the picture stays sharp.
            EXPECT_GE(b[3].toInt(), 300) << datei.toStdString() << ": the picture is two inches wide";
            EXPECT_EQ(b[5], QStringLiteral("rgb")) << datei.toStdString();
        }
    }
}

TEST_F(ExportAusgabe, ServiceRoutines)
{
    memtable::MemDatabase d;
    memtable::MemTable a{QStringLiteral("A"), d}, b{QStringLiteral("B"), d};
    DataPipeline master(QStringLiteral("m"), QStringLiteral("M"), &a), detail(QStringLiteral("d"), QStringLiteral("D"), &b);
    // An empty field name or a missing pipeline is refused with 255, and the detail must be left
    // unlinked by the attempt.
    EXPECT_EQ(PipelinesMasterDetailVerknuepfen(&master, &detail, QStringLiteral("ID"), QString()), 255);
    EXPECT_EQ(PipelinesMasterDetailVerknuepfen(nullptr, &detail, QStringLiteral("ID"), QStringLiteral("CONTACTID")), 255);
    EXPECT_EQ(detail.master(), nullptr);
    EXPECT_EQ(PipelinesMasterDetailVerknuepfen(&master, &detail, QStringLiteral("ID"), QStringLiteral("CONTACTID")), 0);
    EXPECT_EQ(detail.master(), &master);
    EXPECT_EQ(detail.masterLinks(), (DataPipeline::FieldLinks{{QStringLiteral("ID"), QStringLiteral("CONTACTID")}}));

    // Each kind of master data has its own set of parts shown on its data sheet. Parts that belong
    // to another kind must be off, so both sides are checked.
    const TDatenblattOptionen produkte = StandardDatenblattOptionenErmitteln(adaStammdatenProdukte);
    EXPECT_TRUE(produkte.Produkte_EinkaufsPreiseAnzeigen && produkte.GelieferteProdukteDerLieferantenAnzeigen
                && produkte.GekaufteProdukteDerKundenAnzeigen && produkte.Produkte_BilderAnzeigen
                && produkte.Produkte_VerkaufsPreiseAnzeigen);
    EXPECT_FALSE(produkte.Kontakte_AnschriftenAnzeigen || produkte.Kontakte_PreiseAnzeigen);
    const TDatenblattOptionen kunden = StandardDatenblattOptionenErmitteln(adaStammdatenKunden);
    EXPECT_TRUE(kunden.Kontakte_KontaktKontenAnzeigen && kunden.GekaufteProdukteDerKundenAnzeigen);
    EXPECT_FALSE(kunden.GelieferteProdukteDerLieferantenAnzeigen || kunden.Produkte_BilderAnzeigen);
    const TDatenblattOptionen lieferanten = StandardDatenblattOptionenErmitteln(adaStammdatenLieferanten);
    EXPECT_TRUE(lieferanten.GelieferteProdukteDerLieferantenAnzeigen && lieferanten.Kontakte_PreiseAnzeigen);
    EXPECT_FALSE(lieferanten.Kontakte_KontaktKontenAnzeigen || lieferanten.GekaufteProdukteDerKundenAnzeigen);
    // A kind without a data sheet of its own gets the options as they are when newly created.
    EXPECT_EQ(StandardDatenblattOptionenErmitteln(adaUmsatz), TDatenblattOptionen());

    // The old entry in both lists shows whether the routines replace the contents or merely add to
    // them.
    QStringList ausschluss{QStringLiteral("alt")}, einbetten{QStringLiteral("alt")};
    Global()->glKonfiguration->PDFErstellung()->ListeGewahlteSchriftarten.clear();
    PDFSchriftartenAusschlussSetzen(ausschluss);
    PDFEinzubettendeSchriftartenErmitteln(einbetten);
    // With no fonts chosen, the built-in list of 63 names is excluded and nothing is embedded.
    ASSERT_EQ(ausschluss.size(), 63);
    EXPECT_EQ(ausschluss.first(), QStringLiteral("Arial"));
    EXPECT_EQ(ausschluss.last(), QStringLiteral("WST_Swed"));
    EXPECT_TRUE(einbetten.isEmpty());
    // With a font chosen, that choice replaces the built-in list, and all other installed fonts
    // are to be embedded.
    Global()->glKonfiguration->PDFErstellung()->ListeGewahlteSchriftarten = {QStringLiteral("Arial")};
    PDFSchriftartenAusschlussSetzen(ausschluss);
    PDFEinzubettendeSchriftartenErmitteln(einbetten);
    EXPECT_EQ(ausschluss, QStringList{QStringLiteral("Arial")});
    QStringList installiert;
    // The chosen font is compared without regard to case, so "Arial" and "ARIAL" are the same. The
    // expected list keeps the order of the font database, which the comparison below includes.
    for (const QString &f : QFontDatabase::families())
        if (f.compare(QStringLiteral("ARIAL"), Qt::CaseInsensitive) != 0)
            installiert << f;
    EXPECT_EQ(einbetten, installiert);
}

} // namespace
