// The shipped templates printed from the demo documents through the print run, its pipelines
// and the output: real template files, real PDFs read back with pdftotext.

#include "SystemvorlagenFixture.h"
#include "GrosseRechnung.h"
#include "TestFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_DruckUndExportOptionen.h"
#include "platform/report/DataComponents.h"
#include "platform/ui/DialogSeam.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportScript.h"
#include "platform/report/ReportWalk.h"
#include "platform/report/ReportPage.h"
#include "platform/report/PageExport.h"
#include "platform/report/Report.h"
#include "platform/report/TextComponents.h"
#include "reporting/documents/VorgangsdruckPipelines.h"
#include "reporting/documents/uUN_Briefpapier.h"
#include "reporting/documents/uUN_ExportAusgabeVorgang.h"
#include "reporting/documents/uUN_VorgangsdruckVorgang.h"
#include "reporting/uUN_Reportvorlagen.h"
#include "reporting/uUN_Systemvorlagen.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

using namespace ferolt::reporting;

// One document prepared for printing as the print data module does it.
struct Druck
{
    // The order of the members matters, as they are destroyed from the bottom up: the template,
    // which was given the report's address, goes before the report, and the report before the
    // pipelines registered with it.
    std::unique_ptr<TVorgangsdruckVorgang> lauf;
    VorgangsdruckPipelines pipelines;
    report::Report bericht;
    std::unique_ptr<TReportvorlage> vorlage;
    // The result of filling the pipelines. 0 is success; 255 is what a kind without templates
    // gives.
    std::uint8_t ergebnis = 0;
};

// Fixture that goes through the print run without any frame: a document is prepared, its report
// printed to a PDF, and the text of that PDF searched.
class Vorgangsdrucklauf : public MitSystemvorlagen
{
protected:
    // Builds one printable document: read the template lists, register the pipelines, fill them,
    // then load the chosen template into the report. With vorlagenID 0 the run makes the choice
    // itself. The result sits on the heap because its parts hold each other's addresses and must
    // not move.
    std::unique_ptr<Druck> vorbereiten(int art, int id, std::int32_t vorlagenID = 0, bool proforma = false)
    {
        auto d = std::make_unique<Druck>();
        d->lauf = std::make_unique<TVorgangsdruckVorgang>(trans.get(), std::uint8_t(art), id, nullptr);
        // Both lists are read before the filling, because the filling picks the current template
        // out of them.
        d->lauf->vdvVorgangsdruck->vdVorgangsDruckvorlagen->VorlagenEinlesen(trans.get(), vkVorgangsDruckvorlagen);
        d->lauf->vdvBriefpapier->bfpBriefpapierVorlagen->VorlagenEinlesen(trans.get(), vkBriefpapierDruckvorlagen);
        // The pipelines are known to the report before the template is loaded, so the data fields
        // in the template can find them by name.
        d->pipelines.Registrieren(d->bericht);
        d->ergebnis = d->pipelines.Fuellen(*d->lauf->vdvVorgangsdruck, true, proforma, vorlagenID, spDeutsch,
                                           d->lauf->vdvBriefpapier.get());
        const TReportvorlage *v = d->lauf->vdvVorgangsdruck->vdVorgangsDruckvorlagen->AktuelleReportvorlage();
        // A template is loaded only if the filling succeeded and a real row was chosen. Otherwise
        // vorlage stays null, which is why the tests assert it before they print.
        if (d->ergebnis == 0 && v && v->ID() > 0) {
            d->vorlage = std::make_unique<TReportvorlage>(VorgangsArtZuReportArt(art));
            // The report has to be assigned first, as loading reads the file's content into it.
            d->vorlage->ReportZuweisen(&d->bericht);
            d->vorlage->VorlageLaden(DruckvorlagenDateinameMitPfadBilden(v->DateiNameSeite1(), v->ReportArt()));
        }
        return d;
    }

    // Every data-aware component names a pipeline and a field the fills make; the script compiles.
    static void felderUndSkriptPruefen(report::Report &bericht)
    {
        for (report::Component *c : report::allComponents(bericht)) {
            if (!c->isDataAware())
                continue;
            // The lookup goes by the name written in the template. A name without a pipeline stops
            // this helper, since the field check after it needs the pipeline; a missing field is
            // only noted, so one run lists them all.
            report::DataPipeline *p = bericht.pipelineByUserName(c->dataPipeline());
            ASSERT_TRUE(p) << c->name().toStdString() << " " << c->dataPipeline().toStdString();
            EXPECT_TRUE(p->findField(c->dataField())) << c->name().toStdString() << " " << c->dataField().toStdString();
        }
        EXPECT_TRUE(report::checkScriptSyntax(bericht).isEmpty());
    }

    // The shipped letterhead alone, printed with the firm's data and its default account; its text.
    QString briefpapierText()
    {
        // The letterhead is printed without a document, so the two tables it needs, firm and bank
        // account, are filled here by hand.
        TBriefpapier papier(trans.get(), nullptr);
        VorgangsdruckPipelines p;
        EXPECT_EQ(papier.UnternehmensDatenHolen(p.Tabelle(VorgangsdruckPipelines::Unternehmen)), 0);
        EXPECT_EQ(papier.EigeneBankverbindungsDatenHolen(p.Tabelle(VorgangsdruckPipelines::Bankverbindung)), 0);
        // Both pipelines are made visible by hand, because Fuellen() does not run here.
        p.Pipeline(VorgangsdruckPipelines::Unternehmen)->setVisible(true);
        p.Pipeline(VorgangsdruckPipelines::Bankverbindung)->setVisible(true);
        report::Report r;
        p.Registrieren(r);
        TReportvorlage v(repaBriefpapierDruckvorlagen);
        v.ReportZuweisen(&r);
        // Finds the shipped letterhead's file by the row marked as system. The database keeps true
        // as -1, which is why the query compares with that value.
        const QString datei = vorlagen.path() + QStringLiteral("/00/")
                              + wert(QStringLiteral("select FILENAME_PAGE1 from BAS_REPORTING_LAYOUTS where IS_SYSTEM = -1")).toString();
        EXPECT_TRUE(QFileInfo::exists(datei)) << datei.toStdString();
        v.VorlageLaden(datei);
        // The loaded file must itself say that it is a system template and a finished one; this
        // does not come from the database row.
        EXPECT_TRUE(v.VorlagenInfo().Systemvorlage);
        EXPECT_TRUE(v.VorlagenInfo().Abgeschlossen);
        return alsText(r);
    }

    // Runs the report, writes a PDF and reads its text back, so a test sees what is really on the
    // paper. The file has the same name on every call and is overwritten; the text is returned, so
    // an earlier result stays valid.
    QString alsText(report::Report &r)
    {
        const QString pdf = ausgabeOrdner.path() + QStringLiteral("/seiten.pdf");
        report::ReportRun lauf(r);
        report::writePdf(lauf.run(), pdf, {});
        return pdfText(pdf);
    }


};

// Every data field of each template names a field its pipeline has for the demo documents.
TEST_F(Vorgangsdrucklauf, EveryFieldOfTheShippedTemplatesIsFilledForTheDemoDocuments)
{
    // Checked first, because a template file that could not be provided would make the failures
    // below misleading.
    ASSERT_TRUE(bereitgestellt.FehlgeschlageneDateien.isEmpty());
    // The demo documents by kind: 0 offer, 1 order, 2 delivery note, 3 invoice. The number is the
    // text that must appear in the print.
    const struct
    {
        int art, id;
        const char *nummer;
    } faelle[] = {{0, 1, "AN-10001"}, {1, 1, "AU-10001"}, {2, 1, "LS-20001"}, {3, 2, "RE-40002"}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.nummer);
        auto d = vorbereiten(f.art, f.id);
        ASSERT_EQ(d->ergebnis, 0);
        ASSERT_TRUE(d->vorlage);
        // With no template asked for, the shipped one of the kind has to be chosen.
        EXPECT_EQ(d->lauf->vdvVorgangsdruck->vdVorgangsDruckvorlagen->AktuelleReportvorlage()->ID(), systemID(f.art));
        felderUndSkriptPruefen(d->bericht);
        const QString text = alsText(d->bericht);
        EXPECT_TRUE(text.contains(QString::fromLatin1(f.nummer))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Seite 1 von 1"))) << text.toStdString();
    }
}

TEST_F(Vorgangsdrucklauf, TheDunningLetterPrintsTheInvoiceFeeAndWhatIsDue)
{
    // The dunning letter is looked up by its number, so the test does not depend on the ID the
    // demo data gave it.
    const int id = wert(QStringLiteral("select ID from MOV_DUNNINGS where DUNNINGNO = 'MA-60001'")).toInt();
    auto d = vorbereiten(5, id);
    ASSERT_EQ(d->ergebnis, 0);
    ASSERT_TRUE(d->vorlage);
    EXPECT_EQ(d->lauf->vdvVorgangsdruck->vdVorgangsDruckvorlagen->AktuelleReportvorlage()->ID(), systemID(5));
    felderUndSkriptPruefen(d->bericht);
    const QString text = alsText(d->bericht);
    // Searched are the heading, the customer, the dunned invoice with its 400,00 and the fee of
    // 5,00. Each piece is looked for on its own, since the spacing between the columns in the PDF
    // text is not fixed.
    for (const char *s : {"Zahlungserinnerung Nr. MA-60001", "Alpenblick Hotel GmbH", "RE-40004", "Rechnungsbetrag", "400,00",
                          "Mahngebühr", "5,00", "Noch zu zahlen", "Seite 1 von 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
}

TEST_F(Vorgangsdrucklauf, TheLetterPrintsItsRecipientSubjectAndBody)
{
    auto d = vorbereiten(6, 1);
    ASSERT_EQ(d->ergebnis, 0);
    ASSERT_TRUE(d->vorlage);
    EXPECT_EQ(d->lauf->vdvVorgangsdruck->vdVorgangsDruckvorlagen->AktuelleReportvorlage()->ID(), systemID(6));
    felderUndSkriptPruefen(d->bericht);
    const QString text = alsText(d->bericht);
    // The body is checked by short pieces from different places. A longer passage could be cut by
    // a line break in the PDF text and would then not be found.
    for (const char *s : {"Müller Haustechnik GmbH", "Ihre Anfrage", "Sehr geehrte Damen und Herren,", "Festpreis", "Unser Techniker meldet sich", "Seite 1 von 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
}

TEST_F(Vorgangsdrucklauf, LetterheadAloneShowsTheFirmAndItsBank)
{
    const QString text = briefpapierText();
    for (const char *s : {"Lichtwerk Elektrotechnik GmbH", "Werkstraße 12", "50667 Köln", "DE89 3704 0044 0532 0130 00",
                          "COBADEFFXXX", "USt-IdNr. DE298765432"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
}

// The firm's legal form stands with its name in the letterhead, the sender line and the footer, once.
TEST_F(Vorgangsdrucklauf, TheLetterheadNamesTheFirmWithItsLegalForm)
{
    // Three cases: the form is added to the name, the name already ends with it, and there is no
    // form. gedruckt is the full name expected on paper.
    struct Fall
    {
        const char *name;
        const char *form;
        const char *gedruckt;
    };
    const Fall faelle[] = {
        {"Weber Holzbau", "GmbH", "Weber Holzbau GmbH"},
        {"Lichtwerk Elektrotechnik GmbH", "GmbH", "Lichtwerk Elektrotechnik GmbH"},
        {"Weber Holzbau", "", "Weber Holzbau"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.gedruckt);
        // Changing the row is enough, as briefpapierText() builds a new letterhead object and
        // reads the firm again on each call.
        sql(QStringLiteral("update BAS_COMPANY set NAME1 = '%1', LEGAL_FORM = '%2'").arg(QString::fromUtf8(f.name), QString::fromUtf8(f.form)));
        const QString text = briefpapierText();
        const QString gedruckt = QString::fromUtf8(f.gedruckt);
        // Letterhead, sender line and footer.
        EXPECT_EQ(int(text.count(gedruckt)), 3) << text.toStdString();
        EXPECT_TRUE(text.contains(gedruckt + QStringLiteral(" · Werkstraße 12 · 50667 Köln"))) << text.toStdString();
        // The count alone would miss a doubled form: "Lichtwerk Elektrotechnik GmbH GmbH" still
        // contains the expected name once at each of the three places.
        EXPECT_FALSE(text.contains(QStringLiteral("GmbH GmbH"))) << text.toStdString();
    }
}

TEST_F(Vorgangsdrucklauf, InvoiceThroughTheOutputIsARealPdf)
{
    auto d = vorbereiten(3, 2);
    ASSERT_TRUE(d->vorlage);
    // This test takes the way of a real export and not alsText(), so the output object itself
    // names and writes the file.
    TExportAusgabeVorgang ausgabe(&d->bericht);
    const QString name = QStringLiteral("Rechnung Nr. RE-40002");
    ASSERT_EQ(ausgabe.ExportAusgabeDurchfuehren(eaaPDF_RB, name, trans.get(), 3, 2, -10000), 0);
    const QString pdf = TExportAusgabeVorgang::ExportDateiname(QStringLiteral("PDF/"), name, QStringLiteral(".pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
    const QString text = pdfText(pdf);
    for (const char *s : {"Rechnung Nr. RE-40002", "Nordlicht Medien KG", "Installationskabel NYM-J 3x1,5 mm²",
                          "Montagestunde Elektroinstallation", "324,50", "Seite 1 von 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    // 19 % of 324,50 is 61,655, which is printed rounded up as 61,66; together they make the
    // 386,16 checked next. The gap between text and amount may be any white space, as the two
    // stand in separate columns.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("zzgl\\. 19,00 % USt\\. auf 324,50\\s+61,66"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("386,16"))) << text.toStdString();
    // A carry-over belongs to a page break, and this invoice fits on one page.
    EXPECT_FALSE(text.contains(QStringLiteral("Übertrag")));
}

// A template's script that crashes the script engine, exhausts its memory or overruns its budget
// in a loop of the engine's own ends only its own report: the output shows the script error, this
// process lives on, and the next report prints.
TEST_F(Vorgangsdrucklauf, AScriptThatWouldBreakTheEngineEndsOnlyItsReportAndTheNextPrints)
{
    // Each expression asks the script engine for a huge string, array or loop within a single call
    // of the engine's own.
    const char *const skripte[] = {
        "JSON.parse('[' + '1,'.repeat(1e6) + '1]')",
        "Object.assign([], 'x'.repeat(1e7))",
        "'x'.repeat(2e8).split('')",
        "Object.keys('x'.repeat(1e8))",
        "JSON.stringify(new Array(1e8))",
        "new Array(1e9).fill(1)",
    };
    QStringList meldungen;
    // Collects the text of each message and answers OK, so no dialog waits for a user. The former
    // responder is handed back by the call and set again at the end.
    const ferolt::ui::DialogResponder alt = ferolt::ui::setDialogResponder([&](const ferolt::ui::DialogRequest &r) {
        meldungen << r.text;
        return ferolt::ui::DialogAnswer{ferolt::ui::ButtonOk};
    });
    const QString name = QStringLiteral("Rechnung Nr. RE-40002");
    const QString pdf = TExportAusgabeVorgang::ExportDateiname(QStringLiteral("PDF/"), name, QStringLiteral(".pdf"));
    for (const char *skript : skripte) {
        SCOPED_TRACE(skript);
        meldungen.clear();
        // The file of the previous round is removed, so the text read at the end of this round can
        // only come from the print made in it.
        QFile::remove(pdf);
        {
            // The block destroys the failed report and its output object before the next one is
            // prepared, which shows that nothing of it is needed or left in the way.
            auto d = vorbereiten(3, 2);
            ASSERT_TRUE(d->vorlage);
            // The function is added behind the template's own code. If the template already had
            // one of this name, the later declaration would win in JavaScript. The expression is
            // returned, so its result is really asked for.
            d->bericht.setCode(d->bericht.code() + QStringLiteral("\nfunction ReportBeforePrint() { return %1; }\n").arg(QLatin1String(skript)));
            TExportAusgabeVorgang ausgabe(&d->bericht);
            // 254 is the result of an export that failed while the file was being made. The user
            // gets exactly one message, and it names the script function.
            EXPECT_EQ(ausgabe.ExportAusgabeDurchfuehren(eaaPDF_RB, name, trans.get(), 3, 2, -10000), 254);
        }
        ASSERT_EQ(meldungen.size(), 1);
        EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Beim Erstellen der Exportdatei"))) << meldungen[0].toStdString();
        EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Skript \"ReportBeforePrint\""))) << meldungen[0].toStdString();
        // The next report prints.
        meldungen.clear();
        // Prepared from the template file again, so the added function is gone and the report has
        // its normal code. It runs in the same process as the failed one.
        auto d = vorbereiten(3, 2);
        TExportAusgabeVorgang ausgabe(&d->bericht);
        ASSERT_EQ(ausgabe.ExportAusgabeDurchfuehren(eaaPDF_RB, name, trans.get(), 3, 2, -10000), 0);
        // (at most the hint that this machine has no PDF viewer)
        for (const QString &m : std::as_const(meldungen))
            EXPECT_FALSE(m.contains(QStringLiteral("Fehler"))) << m.toStdString();
        EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Rechnung Nr. RE-40002")));
    }
    ferolt::ui::setDialogResponder(alt);
}

TEST_F(Vorgangsdrucklauf, DeliveryNoteShowsNoAmountAndTheSwitchesTakeEffect)
{
    auto d = vorbereiten(2, 1);
    ASSERT_TRUE(d->vorlage);
    QString text = alsText(d->bericht);
    EXPECT_TRUE(text.contains(QStringLiteral("Lieferschein Nr. LS-20001"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Akkuschrauber 18 V")));
    EXPECT_TRUE(text.contains(QStringLiteral("Datum, Unterschrift")));
    // The amounts are checked by absence: neither the price 129,00 nor a total line may show on a
    // delivery note, while the article and the signature line do.
    EXPECT_FALSE(text.contains(QStringLiteral("129,00"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Gesamt")));

    // Product numbers go with the template row's switch; the note's one position prints once.
    EXPECT_EQ(text.count(QStringLiteral("P-30003")), 1) << text.toStdString();
    // Switches the column off for all templates of this kind, so it does not matter which of them
    // is chosen.
    sql(QStringLiteral("update BAS_REPORTING_PRINTTEMPLATES set SHOW_COLUMN_PRODUCTNO = 0 where KIND = %1")
            .arg(int(repaDruckvorlagenLieferscheine)));
    // The document is prepared anew because the template row is read during the filling; the
    // report printed before still holds the old switch. The column's heading must go together with
    // the numbers.
    auto ohne = vorbereiten(2, 1);
    text = alsText(ohne->bericht);
    EXPECT_FALSE(text.contains(QStringLiteral("P-30003"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Artikel-Nr.")));
    EXPECT_TRUE(text.contains(QStringLiteral("Akkuschrauber 18 V")));
}


TEST_F(Vorgangsdrucklauf, ManyPositionsCarryTheRunningTotalOverEveryPageBreak)
{
    // Creates an invoice under ID 900 that is long enough for several pages.
    testsupport::grosseRechnungAnlegen(firma->dm->IB_ConnectionMain, trans.get(), 900, 300);
    auto d = vorbereiten(3, 900);
    ASSERT_TRUE(d->vorlage);
    report::ReportRun lauf(d->bericht);
    // The pages are examined directly and not by way of a PDF, because the test needs to know
    // which line stands first and last on each page.
    const QList<report::ReportPage> seiten = lauf.run();
    // With four pages there are at least two inner ones, which have a carry-over both at the head
    // and at the foot.
    ASSERT_GE(seiten.size(), 4);
    int summen = 0;
    for (int i = 0; i < seiten.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const QList<QStringList> zeilen = report::pageLines(seiten[i]);
        ASSERT_FALSE(zeilen.isEmpty());
        const bool letzte = i + 1 == seiten.size();
        // The page number closes the page, the carry-over stands above it on all but the last.
        EXPECT_EQ(zeilen.last().last(), QStringLiteral("Seite %1 von %2").arg(i + 1).arg(seiten.size()));
        // The foot is the line just above the page number, hence the second from the end. The size
        // is tested first, since a page with a single line has no such entry.
        const bool fuss = zeilen.size() > 1 && zeilen[zeilen.size() - 2].contains(QStringLiteral("Übertrag"));
        // With four pages the foot stands on pages 1 to 3 and the head on pages 2 to 4, so each
        // break has one of both.
        EXPECT_EQ(fuss, !letzte);
        const bool kopf = zeilen.first().contains(QStringLiteral("Übertrag"));
        EXPECT_EQ(kopf, i > 0);
        for (const QStringList &z : zeilen)
            summen += z.contains(QStringLiteral("Gesamtbetrag")) ? 1 : 0;
        if (i > 0 && kopf) {
            // What the head carries over is the foot of the page before.
            const QList<QStringList> vorher = report::pageLines(seiten[i - 1]);
            // The last cell of a line is its amount. The amount at the head of this page must
            // equal the one at the foot of the page before, otherwise a position would be lost or
            // counted twice at the break.
            EXPECT_EQ(zeilen.first().last(), vorher[vorher.size() - 2].last());
        }
    }
    // Counted over all pages: the grand total may be printed only once, whatever the number of
    // breaks.
    EXPECT_EQ(summen, 1);
    EXPECT_TRUE(seiten.last().texts().contains(QStringLiteral("900,00")));
}

TEST_F(Vorgangsdrucklauf, TemplateAndLetterheadChoices)
{
    const int rechnung = systemID(3);
    const int briefpapier = wert(QStringLiteral("select ID from BAS_REPORTING_LAYOUTS where IS_SYSTEM = -1")).toInt();
    // A second invoice template and a second letterhead, the first noted as last used.
    sql(QStringLiteral("insert into BAS_REPORTING_PRINTTEMPLATES (ID, KIND, FINALIZED, FILENAME, LANGUAGE, TEMPLATE_NAME, "
                       "TEMPLATE_VERSION, TEMPLATE_GROUPID) select 901, KIND, -1, FILENAME, 1, 'Zweite', 1, 901 "
                       "from BAS_REPORTING_PRINTTEMPLATES where ID = %1").arg(rechnung));
    // Like the second template, the second letterhead reuses the file of the shipped one. Only the
    // row is new, so the choice is tested and the file still loads.
    sql(QStringLiteral("insert into BAS_REPORTING_LAYOUTS (ID, KIND, FINALIZED, FILENAME_PAGE1, LANGUAGE, LAYOUT_NAME, "
                       "LAYOUT_VERSION, LAYOUT_GROUPID) select 902, KIND, -1, FILENAME_PAGE1, 1, 'Zweites', 1, 902 "
                       "from BAS_REPORTING_LAYOUTS where ID = %1").arg(briefpapier));
    sql(QStringLiteral("update MOV_INVOICES set LASTPRINTTEMPLATEID = 901, LASTPRINTLAYOUTID = 902 where ID = 2"));
    auto aktuelle = [](const Druck &d) { return d.lauf->vdvVorgangsdruck->vdVorgangsDruckvorlagen->AktuelleReportvorlage()->ID(); };
    // Gives 0 if no letterhead is chosen, so a missing choice shows up as a wrong ID and not as a
    // crash.
    auto papier = [](const Druck &d) {
        const TReportvorlage *v = d.lauf->vdvBriefpapier->bfpBriefpapierVorlagen->AktuelleReportvorlage();
        return v ? v->ID() : 0;
    };
    // For the document's template both -1 and 0 mean that nothing was asked for, so the last used
    // one, 901, is taken. An ID given outright goes before it.
    for (int id : {-1, 0})
        EXPECT_EQ(aktuelle(*vorbereiten(3, 2, id)), 901) << id;
    EXPECT_EQ(aktuelle(*vorbereiten(3, 2, rechnung)), rechnung);
    sql(QStringLiteral("update MOV_INVOICES set LASTPRINTTEMPLATEID = 0 where ID = 2"));
    EXPECT_EQ(aktuelle(*vorbereiten(3, 2, 0)), rechnung); // the default

    auto d = vorbereiten(3, 2);
    // Only the note about the template was cleared above; the letterhead's note still holds 902.
    // That is why 0 leads to 902 here.
    d->lauf->ZuVerwendendeBriefpapierDruckvorlageErmitteln(0, spDeutsch);
    EXPECT_EQ(papier(*d), 902); // the last used
    d->lauf->ZuVerwendendeBriefpapierDruckvorlageErmitteln(-1, spDeutsch);
    EXPECT_EQ(papier(*d), briefpapier); // -1 is passed on: no such letterhead, the default
    d->lauf->ZuVerwendendeBriefpapierDruckvorlageErmitteln(briefpapier, spDeutsch);
    EXPECT_EQ(papier(*d), briefpapier);
    // The template row of the choice, with the related-document flags from its digit strings.
    sql(QStringLiteral("update BAS_REPORTING_PRINTTEMPLATES set SHOW_RELATED_INSTANCES_COMPLETE = '1010000', "
                       "SHOW_RELATED_INSTANCES_POSITION = '01x' where ID = %1").arg(rechnung));
    // Reads the row into the pipeline's table and turns each digit string into single flags by
    // position. '1010000' sets the first and the third, offers and deliveries, to -1.
    ASSERT_EQ(d->pipelines.DruckvorlageLesen(trans.get(), rechnung), 0);
    memtable::MemTable &zeile = *d->pipelines.Tabelle(VorgangsdruckPipelines::Druckvorlage);
    const int erwartet[] = {-1, 0, -1, 0, 0, 0, 0};
    const char *flags[] = {"OFFERS", "ORDERS", "DELIVERIES", "INVOICES", "CREDITS", "PRICEINQUIRIES", "PURCH_ORDERS"};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(feld(zeile, QStringLiteral("SHOW_RELATED_") + QLatin1String(flags[k])).toInt(), erwartet[k]) << flags[k];
        // Each flag must also name the template table as its origin, although the column it came
        // from is the digit string.
        EXPECT_EQ(origin(zeile, QStringLiteral("SHOW_RELATED_") + QLatin1String(flags[k])),
                  QStringLiteral("BAS_REPORTING_PRINTTEMPLATES.SHOW_RELATED_") + QLatin1String(flags[k]));
    }
    // From '01x' the second place gives orders -1. The third place, deliveries, holds a character
    // that is not 1 and counts as 0, without an error.
    EXPECT_EQ(feld(zeile, QStringLiteral("SHOW_RELATED_ORDERS_POS")).toInt(), -1);
    EXPECT_EQ(feld(zeile, QStringLiteral("SHOW_RELATED_DELIVERIES_POS")).toInt(), 0);
    EXPECT_TRUE(d->pipelines.Pipeline(VorgangsdruckPipelines::Druckvorlage)->isVisible());
    // An unknown ID returns 255 and hides the pipeline, so the row read before is not printed by
    // mistake.
    EXPECT_EQ(d->pipelines.DruckvorlageLesen(trans.get(), 999), 255);
    EXPECT_FALSE(d->pipelines.Pipeline(VorgangsdruckPipelines::Druckvorlage)->isVisible());
}

TEST_F(Vorgangsdrucklauf, OneRunRetargetedKindByKindPrintsEachWithItsOwnTemplate)
{
    // A single run object serves several documents in turn. It starts on kind 0, and the loop then
    // moves it on by setting kind and ID.
    TVorgangsdruckVorgang lauf(trans.get(), 0, 1, nullptr);
    TVorgangsdruck &druck = *lauf.vdvVorgangsdruck;
    // The template list is read once for all kinds; each filling picks the one that fits the
    // current kind.
    ASSERT_EQ(druck.vdVorgangsDruckvorlagen->VorlagenEinlesen(trans.get(), vkVorgangsDruckvorlagen), 0);
    VorgangsdruckPipelines p;
    const struct
    {
        int art, id;
        const char *titel;
    } faelle[] = {{0, 1, "Angebot Nr. AN-10001"}, {1, 1, "Auftragsbestätigung Nr. AU-10001"}, {2, 1, "Lieferschein Nr. LS-20001"}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.titel);
        druck.vdAktuelleVorgangsArt = ferolt::documents::TVorgangsArt(f.art);
        druck.vdAktuelleVorgangsID = f.id;
        // Kind and ID must both be set before this call, which reads them from the run. The same
        // pipelines are refilled in each round, so nothing of the document before may remain.
        ASSERT_EQ(p.Fuellen(druck, true), 0);
        const TReportvorlage *v = druck.vdVorgangsDruckvorlagen->AktuelleReportvorlage();
        ASSERT_TRUE(v);
        EXPECT_EQ(v->ID(), systemID(f.art));
        // Each round gets its own report. It is declared after the pipelines and before the
        // template object, so it goes before the pipelines it uses and after the template that
        // points to it.
        report::Report r;
        p.Registrieren(r);
        TReportvorlage t(v->ReportArt());
        t.ReportZuweisen(&r);
        t.VorlageLaden(DruckvorlagenDateinameMitPfadBilden(v->DateiNameSeite1(), v->ReportArt()));
        EXPECT_TRUE(alsText(r).contains(QString::fromUtf8(f.titel)));
    }
}

TEST_F(Vorgangsdrucklauf, HintsForWhatIsMissing)
{
    EXPECT_EQ(TVorgangsdruckVorgang::BildeHinweistextBeiFehlendenVorgangsDruckvorlagen(),
              QStringLiteral("Für diesen Vorgang konnten keine Druckvorlagen gefunden werden!"));
    EXPECT_EQ(TVorgangsdruckVorgang::BildeHinweistextBeiFehlendenBenutzerrechten(),
              QStringLiteral("Sie verfügen nicht über das benötigte Benutzerrecht, um die Vorschau der Vorgänge der aktuellen "
                             "Vorgangsart anzusehen!"));
    EXPECT_EQ(TVorgangsdruckVorgang::BildeHinweistextBeiUngueltigerDruckvorlage(),
              QStringLiteral("Beim Laden der Vorlage ist ein Fehler aufgetreten!\r\n\r\nDie ausgewählte Vorlage ist ungültig."));

    // A credit note whose kind has no template left (the shipped one removed).
    sql(QStringLiteral("insert into MOV_CREDITS (ID, CREDITNO, CONTACTID, NAME1, CURRENCY) values (900, 'GU-9', 5, 'Nordlicht Medien KG', 1)"));
    // The document exists and only its template is gone, so the result 255 below is due to the
    // template.
    sql(QStringLiteral("delete from BAS_REPORTING_PRINTTEMPLATES where KIND = %1").arg(int(repaDruckvorlagenGutschriften)));
    auto gutschrift = vorbereiten(4, 900);
    EXPECT_EQ(gutschrift->ergebnis, 255);
    EXPECT_FALSE(gutschrift->lauf->vdvVorgangsdruck->vdVorgangsDruckvorlagen->ExistierenVorgangsDruckvorlagenZuVorgangsArt(4));

    // An ID without a document: the head fails, no pipeline shows.
    auto fehlt = vorbereiten(3, 999);
    EXPECT_NE(fehlt->ergebnis, 0);
    EXPECT_EQ(fehlt->lauf->BildeHinweistextBeiFehlendenVorgangsKopfdaten(),
              QStringLiteral("Für diesen Vorgang (ID: 999) konnten keine Daten gefunden werden!"));
    // After a failed head every pipeline must be hidden, so a report would print no half-filled
    // data.
    for (report::DataPipeline *p : fehlt->pipelines.Alle())
        EXPECT_FALSE(p->isVisible()) << p->name().toStdString();

    // A damaged template file is refused with the invalid-template message.
    const QString datei = DruckvorlagenDateinameMitPfadBilden(
        wert(QStringLiteral("select FILENAME from BAS_REPORTING_PRINTTEMPLATES where ID = %1").arg(systemID(3))).toString(),
        repaDruckvorlagenRechnungen);
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The damage starts 10 bytes behind the header and the file is cut 200 bytes behind it.
        // The header stays whole, so the template has to be refused for its content, not for its
        // header.
        f.seek(TVorlagenInfo::Groesse + 10);
        f.write("kaputt");
        f.resize(TVorlagenInfo::Groesse + 200);
    }
    report::Report r;
    TReportvorlage t(repaDruckvorlagenRechnungen);
    t.ReportZuweisen(&r);
    EXPECT_THROW(t.VorlageLaden(datei), std::exception);
}

} // namespace
