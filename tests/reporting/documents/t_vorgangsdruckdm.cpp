// The document print data module on the demo company with the shipped templates: preparing and
// re-targeting, the export name, the checks before an output, the further attachments, the
// letterhead layering with its page rules, and the pro-forma title.

#include "GrosseRechnung.h"
#include "SystemvorlagenFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "01_Stammdaten/01_Kontaktverwaltung/ContactOutputServices.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_AusgabeEinstellungen.h"
#include "platform/report/Band.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/DefinitionFormat.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportRun.h"
#include "platform/report/TextComponents.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbScript.h"
#include "platform/richtext/RichTextFormat.h"
#include "reporting/documents/VorgangsdruckPipelines.h"
#include "reporting/documents/uFR_VorgangsdruckVorgangDM.h"
#include "reporting/documents/uUN_ExportAusgabeVorgang.h"
#include "reporting/uUN_Reportvorlage.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace {

using namespace ferolt::reporting;

// Takes the place of the document picker, so a test can see what the module asks for without
// opening a dialog. It counts its calls and keeps a copy of the last options; both can be read
// after the call. It is registered by pointer and so has to outlive its registration.
class Anhaenge : public ferolt::contacts::ContactOutputServices
{
public:
    TDokumentAuswahlOptionen optionen;
    int aufrufe = 0;
    int DokumentenAuswahlAnzeigen(db::FbTransaction *, const TDokumentAuswahlOptionen &o, QStringList &dateien, QString &archiv) override
    {
        ++aufrufe;
        optionen = o;
        // The answer is fixed and successful: one file, which replaces whatever the list held, and
        // an archive name. The paths are only passed on; nothing is opened here.
        dateien = {QStringLiteral("/tmp/datenblatt.pdf")};
        archiv = QStringLiteral("/tmp/auswahl.zip");
        return 0;
    }
};

// The tests share one data module, created by vorbereiten() and released with
// VorgangsdruckVorgangDatenmodulFreigeben(). The reference from vorbereiten() must not be used
// after that release. The usual course is to change the database or configuration, prepare, run
// the report with seiten() and search the pages; a change made after preparing needs a reload or a
// new preparation before it can be relied on.
class VorgangsdruckDM : public MitSystemvorlagen
{
protected:
    void TearDown() override
    {
        // The module was given the fixture's transaction, so it goes before the base class clears
        // up. The picker is unregistered because it may point to a local object of the test that
        // has ended, and the two pro-forma switches are turned off because they belong to the
        // global configuration.
        VorgangsdruckVorgangDatenmodulFreigeben();
        ferolt::contacts::setContactOutputServices(nullptr);
        Global()->glKonfiguration->ProformaRechnungsdruck()->prdAktiviert = false;
        Global()->glKonfiguration->ProformaGutschriftenDruck()->pgdAktiviert = false;
        MitSystemvorlagen::TearDown();
    }

    // The flag tells whether the document was output before, which decides about pro forma: with
    // the switch on, a document not yet output is printed as pro forma. Calling this again
    // prepares for another document, and the test then works with the newly returned reference.
    TFR_VorgangsdruckVorgangDM &vorbereiten(int art, int id, bool ausgegeben = false)
    {
        TVorgangsdruckAuftrag a;
        a.Transaktion = trans.get();
        a.VorgangsArt = std::uint8_t(art);
        a.VorgangsID = id;
        a.VorgangBereitsAusgegeben = ausgegeben;
        VorgangsdruckVorgangFrameErzeugen(nullptr, a);
        return *VorgangsdruckVorgangDM();
    }
    static QList<report::ReportPage> seiten(TFR_VorgangsdruckVorgangDM &m)
    {
        // Each call runs the report afresh from the module's present definition, so the pages show
        // bands and heights as they are now. Some tests call this only because the run also sets
        // band heights.
        report::ReportRun lauf(m.ppReportVorgang());
        return lauf.run();
    }
    static bool zeigt(const report::ReportPage &s, const QString &text)
    {
        // The text has to lie within one drawn piece; words spread over several pieces are not
        // found. Tests on text as the reader sees it go through the PDF instead.
        for (const QString &t : s.texts())
            if (t.contains(text))
                return true;
        return false;
    }
    // The pages that show the letterhead (its VAT ID line), from 1.
    static QList<int> briefpapierSeiten(const QList<report::ReportPage> &l)
    {
        // The VAT line belongs to the letterhead's first-page file. A following page printed with
        // a file of its own is therefore not counted here.
        QList<int> n;
        for (const report::ReportPage &s : l)
            if (zeigt(s, QStringLiteral("USt-IdNr. DE298765432")))
                n << s.number;
        return n;
    }
    // Option 1 puts the letterhead on all pages, 2 on the first only and 3 on the pages chosen by
    // x and y. The header height is in millimetres, while the report counts in thousandths: 40
    // here becomes 40000 there. The default of -1 leaves the document's own header height in
    // force.
    void briefpapierOption(int option, int x, int y, double kopf = -1)
    {
        sql(QStringLiteral("update BAS_REPORTING_LAYOUTS set USAGEOPTION_PAGE1 = %1, USAGERANGE_FROM_PAGE1 = %2, "
                           "USAGERANGE_TO_PAGE1 = %3, TEMPLATE_HEADER_HEIGHT = %4 where ID = %5")
                .arg(option)
                .arg(x)
                .arg(y)
                .arg(kopf)
                .arg(systemBriefpapierID()));
    }
};

TEST_F(VorgangsdruckDM, PreparedForAnInvoice)
{
    TFR_VorgangsdruckVorgangDM &m = vorbereiten(3, 2);
    VorgangsdruckPipelines &p = m.Pipelines();
    for (auto i : {VorgangsdruckPipelines::Kopf, VorgangsdruckPipelines::Positionen, VorgangsdruckPipelines::Kontakt,
                   VorgangsdruckPipelines::Anschrift, VorgangsdruckPipelines::Unternehmen, VorgangsdruckPipelines::Druckvorlage})
        EXPECT_TRUE(p.Pipeline(i)->isVisible()) << p.Pipeline(i)->name().toStdString();
    // The letterhead's pipeline stays hidden although a letterhead was found; it is not among the
    // data a document template works with.
    EXPECT_FALSE(p.Pipeline(VorgangsdruckPipelines::Briefpapier)->isVisible());
    EXPECT_TRUE(m.VorgangsDruckvorlagenGefunden);
    EXPECT_TRUE(m.BriefpapierDruckvorlagenGefunden);
    EXPECT_FALSE(m.pub_FehlerBeimLaden);
    EXPECT_EQ(m.pub_VorgangsDruckvorlage->ID(), systemID(3));
    // 20000 is a header of 20 mm. The value is kept from the loading and serves as the height to
    // return to when a letterhead reserves another.
    EXPECT_EQ(m.pub_HoeheDesKopfbereichesNachDemLaden, 20000);
    // The letterhead lies under the page; the document prints on it.
    const QList<report::ReportPage> l = seiten(m);
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(zeigt(l[0], QStringLiteral("Lichtwerk Elektrotechnik GmbH")));
    EXPECT_TRUE(zeigt(l[0], QStringLiteral("Rechnung Nr. RE-40002")));
    EXPECT_FALSE(zeigt(l[0], QStringLiteral("Proformarechnung")));

    // The name is put together from kind, number, customer name and customer number. It is built
    // anew at each call, so changing the language is enough and no reload is needed.
    EXPECT_EQ(m.pub_DateinamenFuerDenExportZusammensetzen(), QStringLiteral("Rechnung Nr. RE-40002, Nordlicht Medien KG (K-10005)"));
    m.ZuVerwendendeSprache = spEnglisch;
    EXPECT_EQ(m.pub_DateinamenFuerDenExportZusammensetzen(), QStringLiteral("Invoice No. RE-40002, Nordlicht Medien KG (K-10005)"));
    // With all languages selected there is no single one to name the file by, and the German form
    // is used.
    m.ZuVerwendendeSprache = spAlle;
    EXPECT_EQ(m.pub_DateinamenFuerDenExportZusammensetzen(), QStringLiteral("Rechnung Nr. RE-40002, Nordlicht Medien KG (K-10005)"));
    EXPECT_EQ(VorgangsArtNameFuerExport(4, spFranzoesisch), QStringLiteral("L'avis de crédit"));
}

// The report language follows the print language: the page count of the shipped footer reads in
// the document's language, in the PDF the customer receives.
TEST_F(VorgangsdruckDM, TheReportLanguageFollowsThePrintLanguage)
{
    TFR_VorgangsdruckVorgangDM &m = vorbereiten(3, 2);
    // Each case also names the page line of another language that must not appear. This catches a
    // footer that stays in the language of the round before.
    const struct
    {
        TSprache sprache;
        const char *bericht, *seite, *nicht;
    } faelle[] = {{spDeutsch, "German", "Seite 1 von 1", "Page 1 of 1"},
                  {spEnglisch, "English", "Page 1 of 1", "Seite 1 von 1"},
                  {spFranzoesisch, "French", "Page 1 sur 1", "Seite 1 von 1"},
                  {spItalienisch, "Italian", "Pagina 1 di 1", "Seite 1 von 1"}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.bericht);
        m.ZuVerwendendeSprache = f.sprache;
        // The report is loaded again after the language is set, and its own language is checked
        // only then.
        ASSERT_EQ(m.pub_VorgangsReportNeuLaden(), 0);
        EXPECT_EQ(m.ppReportVorgang().language(), QLatin1String(f.bericht));
        const QString pdf = ausgabeOrdner.path() + QStringLiteral("/sprache.pdf");
        report::writePdf(seiten(m), pdf, {});
        // simplified() turns line breaks and runs of blanks from the PDF into single blanks, so
        // the expected phrases match wherever the text was broken.
        const QString text = pdfText(pdf).simplified();
        EXPECT_TRUE(text.contains(QLatin1String(f.seite))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String(f.nicht))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("RE-40002"))) << text.toStdString();
    }
}

TEST_F(VorgangsdruckDM, ALetterIsNamedByItsDate)
{
    // The letter is stored without a number, so its date takes the number's place in the export
    // name. Only the beginning is compared; the rest is left open.
    sql(QStringLiteral("insert into MOV_LETTERS (ID, LETTER_DATE, CONTACTID, NAME1) values (900, '2026-12-01', 5, 'Nordlicht Medien KG')"));
    TFR_VorgangsdruckVorgangDM &m = vorbereiten(6, 900);
    EXPECT_TRUE(m.pub_DateinamenFuerDenExportZusammensetzen().startsWith(QStringLiteral("Brief vom 01.12.2026")))
        << m.pub_DateinamenFuerDenExportZusammensetzen().toStdString();
}

TEST_F(VorgangsdruckDM, MissingAndDamagedTemplateFiles)
{
    // A template without its file is not offered at all; one whose file goes later fails to load.
    QFile::rename(vorlagenDatei(3), vorlagenDatei(3) + QStringLiteral(".weg"));
    // The file is already gone when the module is prepared: no template is found, and that is not
    // counted as a loading error.
    TFR_VorgangsdruckVorgangDM &m = vorbereiten(3, 2);
    EXPECT_FALSE(m.VorgangsDruckvorlagenGefunden);
    EXPECT_FALSE(m.pub_FehlerBeimLaden);
    QFile::rename(vorlagenDatei(3) + QStringLiteral(".weg"), vorlagenDatei(3));
    TFR_VorgangsdruckVorgangDM &o = vorbereiten(3, 2);
    EXPECT_TRUE(o.VorgangsDruckvorlagenGefunden);
    // This time the file disappears after the preparation. The module still knows the template, so
    // the reload tries to open it and returns -1.
    QFile::rename(vorlagenDatei(3), vorlagenDatei(3) + QStringLiteral(".weg"));
    EXPECT_EQ(o.pub_VorgangsReportNeuLaden(), -1);
    QFile::rename(vorlagenDatei(3) + QStringLiteral(".weg"), vorlagenDatei(3));
    vorlageBeschaedigen(3);
    // Earlier messages are dropped, so the one found at the end must come from the damaged file.
    firma->dialoge.clear();
    TFR_VorgangsdruckVorgangDM &n = vorbereiten(3, 2);
    // A damaged file is found as a template but cannot be read: the preparation sets the error
    // flag, and a reload returns -2 instead of the -1 for a missing file.
    EXPECT_TRUE(n.pub_FehlerBeimLaden);
    EXPECT_EQ(n.pub_VorgangsReportNeuLaden(), -2);
    ASSERT_FALSE(firma->dialoge.requests().isEmpty());
}

TEST_F(VorgangsdruckDM, LetterheadPageRules)
{
    // The argument 75 makes an invoice of five pages, enough to tell a first, a last and the
    // middle pages apart.
    testsupport::grosseRechnungAnlegen(firma->dm->IB_ConnectionMain, trans.get(), 901, 75);
    // The cases hold option, x, y and the expected pages. With option 3, x is the first page. y is
    // no plain last page number: of five pages, 2 and 1 give pages 2 to 4, 2 and 4 give pages 2 to
    // 5, and 0 and 0 give all of them.
    const struct
    {
        int option, x, y;
        QList<int> seiten;
    } faelle[] = {{3, 2, 1, {2, 3, 4}}, {3, 2, 4, {2, 3, 4, 5}}, {3, 0, 0, {1, 2, 3, 4, 5}}, {1, 0, 0, {1, 2, 3, 4, 5}}, {2, 0, 0, {1}}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.option << " " << f.x << " " << f.y);
        briefpapierOption(f.option, f.x, f.y);
        TFR_VorgangsdruckVorgangDM &m = vorbereiten(3, 901);
        const QList<report::ReportPage> l = seiten(m);
        ASSERT_EQ(l.size(), 5);
        EXPECT_EQ(briefpapierSeiten(l), f.seiten);
        // The module is released in each round, so the next preparation starts with the changed
        // letterhead record.
        VorgangsdruckVorgangDatenmodulFreigeben();
    }
    // Page 1 only, with a header the letterhead reserves: the other pages get the loaded one.
    // The first row of positions starts below the header; on a following page it may be the
    // rest of a description divided at the page's end.
    auto erstePosition = [](const report::ReportPage &s) {
        // The commands are searched in their stored order and the first hit gives the position. -1
        // means that the page has no position row.
        for (const report::DrawCommand &c : s.commands)
            if (c.component == QLatin1String("PosNr") || c.component == QLatin1String("PosBeschreibung"))
                return c.box.top();
        return -1;
    };
    briefpapierOption(2, 0, 0);
    // The first run gives the positions to compare with: the same invoice and page rule, but no
    // header height from the letterhead.
    const QList<report::ReportPage> ohne = seiten(vorbereiten(3, 901));
    VorgangsdruckVorgangDatenmodulFreigeben();
    briefpapierOption(2, 0, 0, 40);
    TFR_VorgangsdruckVorgangDM &m = vorbereiten(3, 901);
    const QList<report::ReportPage> l = seiten(m);
    ASSERT_GE(l.size(), 2);
    // The letterhead's 40 mm replace the template's 20 mm and are not added to them, so the first
    // row moves down by 20 mm. Page 2 has no letterhead and starts where it did before.
    EXPECT_EQ(erstePosition(l[0]), erstePosition(ohne[0]) + 40000 - 20000);
    EXPECT_EQ(erstePosition(l[1]), erstePosition(ohne[1]));
    // After the run the band has its loaded height again; the 40 mm applied to page 1 only.
    EXPECT_EQ(m.ppReportVorgang().band(report::Band::Header)->height(), 20000);
    // The letterhead lives in the page style band. Removing it takes the whole band away, and the
    // document still prints without it.
    m.BriefpapierEntfernen();
    EXPECT_FALSE(m.ppReportVorgang().band(report::Band::PageStyle));
    EXPECT_TRUE(briefpapierSeiten(seiten(m)).isEmpty());
}

// A letterhead an earlier build stored with 0 mm heights nobody typed: after the update the
// documents on it keep their own head and foot; a height typed since is kept.
TEST_F(VorgangsdruckDM, AnOlderLetterheadsUntypedZeroHeightsLeaveTheDocumentsHeadAlone)
{
    // Counts the height columns that have a default, read from Firebird's system tables. The count
    // is 0 for a new company, 5 after the old state is set up and 0 again after the migration.
    const QString vorgaben = QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'BAS_REPORTING_LAYOUTS' "
                                            "and RDB$FIELD_NAME starting with 'TEMPLATE_' and RDB$DEFAULT_SOURCE is not null");
    // A new company's columns take no 0 mm unasked.
    EXPECT_EQ(wert(vorgaben).toInt(), 0);
    // An older company's columns had the default 0.
    for (const char *c : {"TITLE", "HEADER", "FOOTER", "GROUPHEADER", "GROUPFOOTER"})
        sql(QStringLiteral("alter table BAS_REPORTING_LAYOUTS alter column TEMPLATE_%1_HEIGHT set default 0").arg(QLatin1String(c)));
    // Firebird carries out a change of a table at the commit. The retaining form keeps the
    // transaction usable for the statements that follow.
    trans->commitRetaining();
    ASSERT_EQ(wert(vorgaben).toInt(), 5);
    const int papier = systemBriefpapierID();
    // All five heights are set to 0 and the letterhead goes on all pages, so each of these heights
    // could affect the invoice printed later.
    sql(QStringLiteral("update BAS_REPORTING_LAYOUTS set TEMPLATE_TITLE_HEIGHT = 0, TEMPLATE_HEADER_HEIGHT = 0, TEMPLATE_FOOTER_HEIGHT = 0, "
                       "TEMPLATE_GROUPHEADER_HEIGHT = 0, TEMPLATE_GROUPFOOTER_HEIGHT = 0, USAGEOPTION_PAGE1 = 1 where ID = %1")
            .arg(papier));
    // The script is read from the source tree, so this test runs the migration as it lies there
    // and not a copy of its statements.
    QFile f(testsupport::sourceDir() + QStringLiteral("/db/migrations/3.0.2.1/Briefpapierhoehen.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    db::FbScript::runOn(*trans, {QStringLiteral("Briefpapierhoehen.sql"), QString::fromUtf8(f.readAll())}, true);
    EXPECT_EQ(wert(vorgaben).toInt(), 0);
    // The heights have to be null and not merely different from 0: null means that no height was
    // given, while 0 is a height of its own.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BAS_REPORTING_LAYOUTS where ID = %1 and TEMPLATE_TITLE_HEIGHT is null and "
                                  "TEMPLATE_HEADER_HEIGHT is null and TEMPLATE_FOOTER_HEIGHT is null and TEMPLATE_GROUPHEADER_HEIGHT is null "
                                  "and TEMPLATE_GROUPFOOTER_HEIGHT is null")
                       .arg(papier))
                  .toInt(),
              1);
    TFR_VorgangsdruckVorgangDM &m = vorbereiten(3, 2);
    const QList<report::ReportPage> l = seiten(m);
    ASSERT_EQ(briefpapierSeiten(l), QList<int>{1});
    // With no heights from the letterhead, header and footer keep the values noted when the
    // template was loaded.
    EXPECT_EQ(m.ppReportVorgang().band(report::Band::Header)->height(), m.pub_HoeheDesKopfbereichesNachDemLaden);
    EXPECT_EQ(m.ppReportVorgang().band(report::Band::Footer)->height(), m.pub_HoeheDesFussbereichesNachDemLaden);
    // Were the loaded header itself 0, the comparison above would also hold for a header that had
    // been flattened.
    EXPECT_GT(m.pub_HoeheDesKopfbereichesNachDemLaden, 0);
    VorgangsdruckVorgangDatenmodulFreigeben();
    // Run again after a firm typed 12 mm: that height stays; a row inserted without heights has none.
    sql(QStringLiteral("update BAS_REPORTING_LAYOUTS set TEMPLATE_HEADER_HEIGHT = 12 where ID = %1").arg(papier));
    // The first run read the file to its end; without going back readAll() would return nothing
    // and the second run would do nothing.
    f.seek(0);
    db::FbScript::runOn(*trans, {QStringLiteral("Briefpapierhoehen.sql"), QString::fromUtf8(f.readAll())}, true);
    // The second run finds no defaults left and must leave the 12 alone. The cast gives a whole
    // number to compare.
    EXPECT_EQ(wert(QStringLiteral("select cast(TEMPLATE_HEADER_HEIGHT as integer) from BAS_REPORTING_LAYOUTS where ID = %1").arg(papier)).toInt(), 12);
    TFR_VorgangsdruckVorgangDM &n = vorbereiten(3, 2);
    // The pages are not looked at. The run is made so that the letterhead's height reaches the
    // band: 12 mm become 12000.
    seiten(n);
    EXPECT_EQ(n.ppReportVorgang().band(report::Band::Header)->height(), 12000);
    VorgangsdruckVorgangDatenmodulFreigeben();
    // 0 mm typed in today's dialog is a head of no height, as asked.
    sql(QStringLiteral("update BAS_REPORTING_LAYOUTS set TEMPLATE_HEADER_HEIGHT = 0 where ID = %1").arg(papier));
    // A 0 entered after the migration is followed to the letter. This is the difference from null,
    // which left the header at its loaded height.
    TFR_VorgangsdruckVorgangDM &o = vorbereiten(3, 2);
    seiten(o);
    EXPECT_EQ(o.ppReportVorgang().band(report::Band::Header)->height(), 0);
}

// A letterhead with a second page: that file stands on the pages after the first, under the same
// page rule; the first page's file on page 1 only. A second-page file that cannot be read leaves
// the first page's on every page, with the message.
TEST_F(VorgangsdruckDM, TheLetterheadsSecondPageStandsOnTheFollowingPages)
{
    testsupport::grosseRechnungAnlegen(firma->dm->IB_ConnectionMain, trans.get(), 903, 75);
    // The second page's letterhead is built in code with a single label, whose caption appears
    // nowhere else and so marks the pages that use this file.
    report::Report b;
    report::Band *summe = b.addBand(report::Band::Summary);
    summe->setHeight(20000);
    auto *kopf = summe->add<report::Label>(QStringLiteral("Folgekopf"));
    kopf->setCaption(QStringLiteral("Folgeseite des Briefpapiers"));
    kopf->setHeight(5000);
    kopf->setWidth(80000);
    // A template file begins with a block of information about the template, followed by the
    // report definition. The template class fills that block for a letterhead; without it the file
    // would not be complete.
    TReportvorlage v(repaBriefpapierDruckvorlagen);
    TVorlagenInfo info;
    v.VorlagenInfoInitialisieren(info);
    // Overwrites the same file each time, so the record can go on naming it while its content
    // changes.
    const auto schreiben = [&](const QByteArray &inhalt) {
        QFile f(vorlagen.path() + QStringLiteral("/00/folge.fkrf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
    };
    schreiben(info.alsBytes() + report::writeDefinition(b));
    // Only the file for the following pages is entered; the first page keeps the shipped
    // letterhead.
    sql(QStringLiteral("update BAS_REPORTING_LAYOUTS set FILENAME_PAGE2 = 'folge.fkrf' where ID = %1").arg(systemBriefpapierID()));
    const auto folgeSeiten = [](const QList<report::ReportPage> &l) {
        QList<int> n;
        for (const report::ReportPage &s : l)
            if (zeigt(s, QStringLiteral("Folgeseite des Briefpapiers")))
                n << s.number;
        return n;
    };
    // The page rule first decides which pages have a letterhead, then the page number decides
    // which file is used. With the range 2 to 4 page 1 is outside, so the first file appears
    // nowhere; with option 2 there are no following pages for the second.
    const struct
    {
        int option, x, y;
        QList<int> erste, folge;
    } faelle[] = {{1, 0, 0, {1}, {2, 3, 4, 5}}, {3, 2, 1, {}, {2, 3, 4}}, {2, 0, 0, {1}, {}}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.option << " " << f.x << " " << f.y);
        briefpapierOption(f.option, f.x, f.y);
        TFR_VorgangsdruckVorgangDM &m = vorbereiten(3, 903);
        const QList<report::ReportPage> l = seiten(m);
        ASSERT_EQ(l.size(), 5);
        EXPECT_EQ(briefpapierSeiten(l), f.erste);
        EXPECT_EQ(folgeSeiten(l), f.folge);
        VorgangsdruckVorgangDatenmodulFreigeben();
    }
    briefpapierOption(1, 0, 0);
    // The bytes are neither an information block nor a definition, so reading the second page's
    // file fails.
    schreiben(QByteArrayLiteral("keine Vorlage"));
    firma->dialoge.clear();
    TFR_VorgangsdruckVorgangDM &m = vorbereiten(3, 903);
    const QList<report::ReportPage> l = seiten(m);
    ASSERT_EQ(l.size(), 5);
    // The shipped letterhead takes over the following pages too, so the document is printed in
    // full and the reader is told by a message.
    EXPECT_EQ(briefpapierSeiten(l), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(folgeSeiten(l).isEmpty());
    EXPECT_FALSE(firma->dialoge.requests().isEmpty());
}

// The demo company's letterhead "Demo-Briefpapier" has files of its own, written at the start as
// the shipped ones; chosen for invoices it prints its first page on page 1 and its following page
// on the rest, read back from the PDF.
TEST_F(VorgangsdruckDM, TheDemoLetterheadPrintsItsFirstAndItsFollowingPages)
{
    // The record is found by its name and must not be a system one. A missing record gives 0,
    // which the next check catches.
    const int demo = wert(QStringLiteral("select ID from BAS_REPORTING_LAYOUTS where LAYOUT_NAME = 'Demo-Briefpapier' and IS_SYSTEM = 0")).toInt();
    ASSERT_GT(demo, 0);
    EXPECT_NE(demo, systemBriefpapierID());
    const QString seite1 = wert(QStringLiteral("select FILENAME_PAGE1 from BAS_REPORTING_LAYOUTS where ID = %1").arg(demo)).toString();
    const QString seite2 = wert(QStringLiteral("select FILENAME_PAGE2 from BAS_REPORTING_LAYOUTS where ID = %1").arg(demo)).toString();
    const QString shipped = wert(QStringLiteral("select FILENAME_PAGE1 from BAS_REPORTING_LAYOUTS where ID = %1").arg(systemBriefpapierID())).toString();
    // Its own files, none shared with the shipped letterhead.
    for (const QString &datei : {seite1, seite2}) {
        EXPECT_NE(datei, shipped);
        EXPECT_TRUE(QFileInfo::exists(vorlagen.path() + QStringLiteral("/00/") + datei)) << datei.toStdString();
        // The list of files written while the templates were set up holds full paths, so the bare
        // name from the record is completed first.
        EXPECT_TRUE(bereitgestellt.GeschriebeneDateien.contains(DruckvorlagenDateinameMitPfadBilden(datei, repaBriefpapierDruckvorlagen)));
    }
    // Makes the demo letterhead the default for German invoices (kind 3). This has to happen
    // before the preparation, which picks the letterhead.
    Global()->glKonfiguration->DruckUndExportOptionen()->SetzeStandardBriefpapierIDInDatenbank(trans.get(), spDeutsch, 3, demo);
    testsupport::grosseRechnungAnlegen(firma->dm->IB_ConnectionMain, trans.get(), 904, 75);
    TFR_VorgangsdruckVorgangDM &m = vorbereiten(3, 904);
    ASSERT_TRUE(m.BriefpapierDruckvorlagenGefunden);
    const QList<report::ReportPage> l = seiten(m);
    ASSERT_EQ(l.size(), 5);
    const QString pdf = ausgabeOrdner.path() + QStringLiteral("/demobriefpapier.pdf");
    for (int i = 0; i < l.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // Each page goes into a PDF of its own, because the text of a whole document would not
        // show which page a line came from. The file is overwritten in each round.
        report::writePdf({l[i]}, pdf, {});
        const QString text = pdfText(pdf).simplified();
        EXPECT_TRUE(text.contains(QStringLiteral("Lichtwerk Elektrotechnik GmbH"))) << text.toStdString();
        // The two marks exclude each other: page 1 has the VAT line without the mark of the
        // following pages, and the later pages have it the other way round.
        EXPECT_EQ(text.contains(QStringLiteral("Demo-Briefpapier, Folgeseite")), i > 0) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("USt-IdNr. DE298765432")), i == 0) << text.toStdString();
    }
}

TEST_F(VorgangsdruckDM, ProFormaTitleOnEveryPageOfAProFormaInvoiceOnly)
{
    testsupport::grosseRechnungAnlegen(firma->dm->IB_ConnectionMain, trans.get(), 902, 40);
    // The switch has to be on before the preparation, which works out the pro-forma state.
    Global()->glKonfiguration->ProformaRechnungsdruck()->prdAktiviert = true;
    TFR_VorgangsdruckVorgangDM &m = vorbereiten(3, 902);
    EXPECT_TRUE(m.pub_ProformaDruck);
    // The output object carries a flag of its own, which has to agree with the module's, or a
    // preview and an export of the same document would differ.
    EXPECT_TRUE(m.pub_ExportAusgabeVorgang->eavProformaAusgabe);
    QList<report::ReportPage> l = seiten(m);
    ASSERT_GE(l.size(), 2);
    for (const report::ReportPage &s : l)
        EXPECT_TRUE(zeigt(s, QStringLiteral("- Proformarechnung -"))) << s.number;
    EXPECT_TRUE(zeigt(l[0], QStringLiteral("-----"))); // the number of a pro-forma invoice

    // Re-targeted at an invoice that was output: no pro forma, and the output object follows.
    TVorgangsdruckAuftrag a;
    // This job has no transaction set, unlike the one in vorbereiten(). Re-targeting keeps the
    // module, so the reference m stays valid.
    a.VorgangsArt = 3;
    a.VorgangsID = 2;
    a.VorgangBereitsAusgegeben = true;
    VorgangsdruckVorgangFrameNeuAusrichten(a);
    EXPECT_FALSE(m.pub_ProformaDruck);
    EXPECT_FALSE(m.pub_ExportAusgabeVorgang->eavProformaAusgabe);
    // The flags change with the re-targeting; the report is loaded again before the title is
    // looked for.
    ASSERT_EQ(m.pub_VorgangsReportNeuLaden(), 0);
    for (const report::ReportPage &s : seiten(m))
        EXPECT_FALSE(zeigt(s, QStringLiteral("Proformarechnung")));

    // A quote is never printed pro forma.
    VorgangsdruckVorgangDatenmodulFreigeben();
    TFR_VorgangsdruckVorgangDM &q = vorbereiten(0, 1);
    // The flag is forced on by hand, and still no title appears: the document's kind decides as
    // well, not the flag alone.
    q.pub_ProformaDruck = true;
    for (const report::ReportPage &s : seiten(q))
        EXPECT_FALSE(zeigt(s, QStringLiteral("Proforma")));
}

// A pro-forma credit note that continues an invoice's chain is titled as the correction of that
// invoice; one of its own is a pro-forma credit note.
TEST_F(VorgangsdruckDM, AProFormaCreditNoteOfAnInvoiceIsACorrectionInvoice)
{
    // Credit notes have a pro-forma switch of their own, apart from the one for invoices.
    Global()->glKonfiguration->ProformaGutschriftenDruck()->pgdAktiviert = true;
    // The order of the cases matters: the second cuts the credit note from its chain, and nothing
    // in this test joins it again.
    const struct
    {
        bool kette;
        const char *titel, *nicht;
    } faelle[] = {{true, "- Proforma-Korrekturrechnung -", "Proformagutschrift"},
                  {false, "- Proformagutschrift -", "Korrekturrechnung"}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.titel);
        // Without a chain the credit note has no way back to an invoice, so both the title and the
        // reference line must change.
        if (!f.kette)
            sql(QStringLiteral("update MOV_CREDITS_POSITIONS set INSTANCECHAIN_ID = null where CREDITID = 1"));
        VorgangsdruckVorgangDatenmodulFreigeben();
        TFR_VorgangsdruckVorgangDM &m = vorbereiten(4, 1);
        ASSERT_TRUE(m.pub_ProformaDruck);
        const QList<report::ReportPage> l = seiten(m);
        ASSERT_FALSE(l.isEmpty());
        EXPECT_TRUE(zeigt(l[0], QString::fromUtf8(f.titel)));
        EXPECT_FALSE(zeigt(l[0], QString::fromUtf8(f.nicht)));
        // The invoice it corrects stands under the heading.
        EXPECT_EQ(zeigt(l[0], QStringLiteral("zur Rechnung Nr. RE-40002")), f.kette);
        // What the customer receives: the PDF's text, with the customer, the position and the totals
        // (a pro-forma print carries no number).
        const QString pdf = ausgabeOrdner.path() + QStringLiteral("/korrektur.pdf");
        report::writePdf(l, pdf, {});
        const QString text = pdfText(pdf).simplified();
        EXPECT_EQ(text.contains(QString::fromUtf8(f.titel)), true) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("zur Rechnung Nr. RE-40002")), f.kette) << text.toStdString();
        // The figures belong together: 52,00 an hour gives 78,00 for one and a half hours, 19 % of
        // that is 14,82, and the sum is 92,82. They are the same in both cases, as the chain
        // changes only the wording.
        for (const char *t : {"Gutschrift-Nr. -----", "Nordlicht Medien KG", "Montagestunde Elektroinstallation 52,00 78,00",
                              "Summe netto 78,00", "19,00 % USt. auf 78,00 14,82", "Gesamtbetrag 92,82"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    }
}

// A credit note for two invoices names both under its heading, as several invoices: "zu den
// Rechnungen Nr. A vom ..., Nr. B vom ..."; for one invoice it stays "zur Rechnung".
TEST_F(VorgangsdruckDM, ACreditNoteOfTwoInvoicesNamesThemInThePlural)
{
    // A chain ID below 1 means no chain. The check that follows makes sure that there is one to
    // add the second invoice to.
    const int kette = wert(QStringLiteral("select first 1 INSTANCECHAIN_ID from MOV_CREDITS_POSITIONS where CREDITID = 1 and "
                                          "INSTANCECHAIN_ID >= 1")).toInt();
    ASSERT_GE(kette, 1);
    // Any other real invoice will do; it is chosen by the lowest ID, so the test takes the same
    // one each time.
    const int zweite = wert(QStringLiteral("select first 1 ID from MOV_INVOICES where ID > 0 and INVOICENO <> 'RE-40002' order by ID")).toInt();
    const QString nummer = wert(QStringLiteral("select INVOICENO from MOV_INVOICES where ID = %1").arg(zweite)).toString();
    ASSERT_FALSE(nummer.isEmpty());
    // The module is released before each print, so the second print cannot reuse references read
    // for the first.
    const auto druckText = [&](const QString &datei) {
        VorgangsdruckVorgangDatenmodulFreigeben();
        const QString pdf = ausgabeOrdner.path() + QLatin1Char('/') + datei;
        report::writePdf(seiten(vorbereiten(4, 1)), pdf, {});
        return pdfText(pdf).simplified();
    };
    const QString eine = druckText(QStringLiteral("eine.pdf"));
    EXPECT_TRUE(eine.contains(QStringLiteral("zur Rechnung Nr. RE-40002 vom "))) << eine.toStdString();

    // A link from the second invoice (type 3) to credit note 1 (type 4) in the same chain is
    // enough to make it a second source. The credit note's own record stays as it was.
    sql(QStringLiteral("insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, "
                       "TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID) values (990001, %1, 3, %2, 4, 1)")
            .arg(kette)
            .arg(zweite));
    const QString zwei = druckText(QStringLiteral("zwei.pdf"));
    EXPECT_TRUE(zwei.contains(QStringLiteral("Gutschrift Nr. GU-70001 zu den Rechnungen Nr. "))) << zwei.toStdString();
    // The two numbers are looked for one by one, so the test does not fix which invoice is named
    // first; the separator is checked on its own.
    EXPECT_TRUE(zwei.contains(QStringLiteral("Nr. RE-40002 vom "))) << zwei.toStdString();
    EXPECT_TRUE(zwei.contains(QStringLiteral("Nr. ") + nummer + QStringLiteral(" vom "))) << zwei.toStdString();
    EXPECT_TRUE(zwei.contains(QStringLiteral(", Nr. "))) << zwei.toStdString();
    EXPECT_FALSE(zwei.contains(QStringLiteral("zur Rechnung"))) << zwei.toStdString();
}

TEST_F(VorgangsdruckDM, ASummaryBandHigherThanThePage)
{
    // A letterhead whose summary band is taller than the document leaves room for.
    report::Report b;
    // The label's lower edge is at 287 mm in a band of 290 mm, so it needs nearly the whole band
    // and would be lost if the band were cut short.
    report::Band *summe = b.addBand(report::Band::Summary);
    summe->setHeight(290000);
    auto *unten = summe->add<report::Label>(QStringLiteral("GanzUnten"));
    unten->setCaption(QStringLiteral("Fusszeile ganz unten"));
    unten->setTop(282000);
    unten->setHeight(5000);
    TReportvorlage v(repaBriefpapierDruckvorlagen);
    TVorlagenInfo info;
    v.VorlagenInfoInitialisieren(info);
    {
        // The inner block closes the file, so all its bytes are written out before the module
        // reads it.
        QFile f(vorlagen.path() + QStringLiteral("/00/hoch.fkrf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(info.alsBytes() + report::writeDefinition(b));
    }
    sql(QStringLiteral("update BAS_REPORTING_LAYOUTS set FILENAME_PAGE1 = 'hoch.fkrf' where ID = %1").arg(systemBriefpapierID()));

    // The answer is queued before the question is asked. With No the call returns -5 and no page
    // style band is left behind.
    firma->dialoge.queue(ferolt::ui::ButtonNo);
    TFR_VorgangsdruckVorgangDM &m = vorbereiten(3, 2);
    EXPECT_EQ(m.BriefpapierHinzuschaltenUndLaden(), -5);
    EXPECT_TRUE(firma->dialoge.last().text.contains(QStringLiteral("Das Briefpapier kann nicht geladen werden!")));
    EXPECT_FALSE(m.ppReportVorgang().band(report::Band::PageStyle));

    // With Yes the same letterhead is loaded after all. The question names the component that
    // reaches too far, so the user can find it in the template.
    firma->dialoge.queue(ferolt::ui::ButtonYes);
    EXPECT_EQ(m.BriefpapierHinzuschaltenUndLaden(), 0);
    EXPECT_TRUE(firma->dialoge.last().text.contains(QStringLiteral("GanzUnten"))) << firma->dialoge.last().text.toStdString();
    const QList<report::ReportPage> l = seiten(m);
    ASSERT_EQ(l.size(), 1);
    // The label at the lower end is printed and the document still has one page, so the tall band
    // causes no page break.
    EXPECT_TRUE(zeigt(l[0], QStringLiteral("Fusszeile ganz unten")));
}

TEST_F(VorgangsdruckDM, ChecksBeforeAnOutput)
{
    TFR_VorgangsdruckVorgangDM &m = vorbereiten(3, 2);
    EXPECT_TRUE(m.pub_AusgabeBenutzerrechtErteilt());
    // Names the right that the fixture denies from now on. A refused output must tell the user so,
    // with exactly one message.
    verweigert = QStringLiteral("xRechnungen_Ausgabe");
    firma->dialoge.clear();
    EXPECT_FALSE(m.pub_AusgabeBenutzerrechtErteilt());
    EXPECT_EQ(firma->dialoge.requests().size(), 1);
    verweigert = QStringLiteral("xRechnungen_VorschauAnzeigen");
    firma->dialoge.clear();
    // Called with false, the preview check refuses without a message, so a caller can ask quietly.
    EXPECT_FALSE(m.pub_VorschauBenutzerrechtErteilt(false));
    EXPECT_TRUE(firma->dialoge.requests().isEmpty());

    // The limit alone asks nothing: with the hint switched off the check passes in silence
    // although a limit is set.
    m.pub_RechnungsLimitBetrag = 1000;
    m.pub_RechnungslimitHinweisAnzeigen = false;
    EXPECT_TRUE(m.pub_RechnungslimitAuswertungInOrdnung());
    EXPECT_TRUE(firma->dialoge.requests().isEmpty());
    m.pub_RechnungslimitHinweisAnzeigen = true;
    // With the hint on the user is asked, and No stops the output. The message has to show the
    // limit as a German amount of money.
    firma->dialoge.queue(ferolt::ui::ButtonNo);
    EXPECT_FALSE(m.pub_RechnungslimitAuswertungInOrdnung());
    EXPECT_TRUE(firma->dialoge.last().text.contains(QStringLiteral("1.000,00 €"))) << firma->dialoge.last().text.toStdString();
    // A limit of 0 means no limit, so even with the hint on there is no question.
    m.pub_RechnungsLimitBetrag = 0;
    firma->dialoge.clear();
    EXPECT_TRUE(m.pub_RechnungslimitAuswertungInOrdnung());
    EXPECT_TRUE(firma->dialoge.requests().isEmpty());

    EXPECT_TRUE(m.pub_AusgabeImZusammenhangMitLeerenVorgaengenMoeglich());
    // This flag alone blocks the output, and the user is told the reason.
    m.pub_AusgabeWegenLeererVorgaengeNichtMoeglich = true;
    EXPECT_FALSE(m.pub_AusgabeImZusammenhangMitLeerenVorgaengenMoeglich());
    EXPECT_TRUE(firma->dialoge.last().text.startsWith(QStringLiteral("Nach der Ausgabe muss eine automatische Speicherung")));

    // Further attachments: the invoice's products and its contact go to the picker.
    Anhaenge anhaenge;
    // The picker is global and has to be registered before the selection is made; TearDown()
    // removes it again.
    ferolt::contacts::setContactOutputServices(&anhaenge);
    QString archiv;
    EXPECT_EQ(m.pub_DokumentenAuswahlVornehmen(archiv), 0);
    EXPECT_EQ(anhaenge.aufrufe, 1);
    EXPECT_EQ(anhaenge.optionen.KontaktID, 5);
    EXPECT_TRUE(anhaenge.optionen.KontaktDokumenteAnzeigen);
    // The product IDs come from the positions of invoice 2 and stand in the order of those
    // positions.
    EXPECT_EQ(anhaenge.optionen.ProduktIDs, (std::vector<qint32>{5, 6}));
    EXPECT_TRUE(anhaenge.optionen.ProduktDokumenteAnzeigen);
    EXPECT_EQ(anhaenge.optionen.DokumentAuswahlAufrufStelle, daasVorgang);
    EXPECT_EQ(archiv, QStringLiteral("/tmp/auswahl.zip"));
    // The result goes two ways: the archive's name comes back through the parameter, and the
    // chosen files are stored in the output object for the export.
    EXPECT_EQ(m.pub_ExportAusgabeVorgang->eavAusgewaehlteDokumente, QStringList{QStringLiteral("/tmp/datenblatt.pdf")});
}

TEST_F(VorgangsdruckDM, AKindWithoutTemplatesHidesEveryPipeline)
{
    sql(QStringLiteral("insert into MOV_CREDITS (ID, CREDITNO, CONTACTID, NAME1, CURRENCY) values (900, 'GU-9', 5, 'Nordlicht Medien KG', 1)"));
    // Every kind has a shipped template: the credit notes' goes.
    sql(QStringLiteral("delete from BAS_REPORTING_PRINTTEMPLATES where KIND = %1").arg(int(repaDruckvorlagenGutschriften)));
    // The module starts with an invoice, whose pipelines are visible, so the test shows that
    // re-targeting hides them again.
    TFR_VorgangsdruckVorgangDM &m = vorbereiten(3, 2);
    TVorgangsdruckAuftrag a;
    a.VorgangsArt = 4;
    a.VorgangsID = 900;
    // The handler checks which document is announced, and the counter shows that one re-targeting
    // announces it exactly once.
    int ereignisse = 0;
    m.VorgangsdruckAktualisierungsEvent = [&](QObject *, std::uint8_t art, std::int32_t id, TSprache) {
        ++ereignisse;
        EXPECT_EQ(art, 4);
        EXPECT_EQ(id, 900);
    };
    VorgangsdruckVorgangFrameNeuAusrichten(a);
    EXPECT_EQ(ereignisse, 1);
    EXPECT_FALSE(m.VorgangsDruckvorlagenGefunden);
    // Without a template there is nothing to print, so not even the head's pipeline may stay
    // visible.
    for (report::DataPipeline *p : m.Pipelines().Alle())
        EXPECT_FALSE(p->isVisible()) << p->name().toStdString();
}

// The sender line above the address names the firm's country only on a letter to another
// country: a German firm writing to Austria, an Austrian firm writing to Germany.
TEST_F(VorgangsdruckDM, TheSenderLineNamesTheFirmsCountryOnALetterAbroad)
{
    // The cases hold the firm's country, the customer's country and the expected line. The country
    // is added when the two differ, and it is always the firm's: a firm in Austria writing to
    // Germany shows Österreich.
    const struct
    {
        const char *firma, *kunde, *absender;
    } faelle[] = {{"DE", "DE", "Lichtwerk Elektrotechnik GmbH · Werkstraße 12 · 50667 Köln"},
                  {"DE", "AT", "Lichtwerk Elektrotechnik GmbH · Werkstraße 12 · 50667 Köln · Deutschland"},
                  {"AT", "DE", "Lichtwerk Elektrotechnik GmbH · Werkstraße 12 · 50667 Köln · Österreich"}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.absender);
        sql(QStringLiteral("update BAS_COMPANY set COUNTRY = '%1'").arg(QLatin1String(f.firma)));
        // The customer's country is changed in the invoice and not in the contact, as the document
        // carries its own address.
        sql(QStringLiteral("update MOV_INVOICES set COUNTRY = '%1' where ID = 2").arg(QLatin1String(f.kunde)));
        TFR_VorgangsdruckVorgangDM &m = vorbereiten(3, 2);
        const QList<report::ReportPage> l = seiten(m);
        ASSERT_FALSE(l.isEmpty());
        QString zeile;
        // The line is found by its beginning, including the separator, because the firm's name
        // also stands elsewhere on the letterhead. If nothing matches, the line stays empty and
        // the comparison fails.
        for (const QString &t : l[0].texts())
            if (t.startsWith(QStringLiteral("Lichtwerk Elektrotechnik GmbH · ")))
                zeile = t;
        EXPECT_EQ(zeile, QString::fromUtf8(f.absender));
        VorgangsdruckVorgangDatenmodulFreigeben();
    }
}

// A letter whose body runs over three pages, printed with the shipped letter template and
// letterhead; the text of each page of its PDF.
QStringList langerBriefSeiten(TFR_VorgangsdruckVorgangDM &m, const QString &ordner)
{
    // The report is run once and its pages are written one by one. Entry i of the result is
    // therefore page i + 1, and the page numbers in the text still count the whole letter.
    report::ReportRun lauf(m.ppReportVorgang());
    const QList<report::ReportPage> l = lauf.run();
    QStringList texte;
    for (int i = 0; i < l.size(); ++i) {
        const QString pdf = ordner + QStringLiteral("/seite%1.pdf").arg(i + 1);
        report::writePdf({l[i]}, pdf, {});
        texte << pdfText(pdf);
    }
    return texte;
}

// Builds a body with an opening line and a list of 90 items in the given style, long enough to
// need more than one page. The items are numbered in their own text, so an item can be told from
// the number the list puts before it.
QByteArray langerBriefText(QTextListFormat::Style stil)
{
    QTextDocument d;
    QTextCursor c(&d);
    c.insertText(QStringLiteral("Sehr geehrte Damen und Herren, folgende Punkte:"));
    c.insertBlock();
    QTextListFormat liste;
    liste.setStyle(stil);
    // createList() makes the current, still empty paragraph the first item. This is why item 1
    // needs no new block; the later blocks inherit the list from the one before.
    c.createList(liste);
    for (int i = 1; i <= 90; ++i) {
        if (i > 1)
            c.insertBlock();
        c.insertText(QStringLiteral("Punkt %1 der Liste").arg(i));
    }
    return ferolt::richtext::toBytes(d);
}

// The sender line stands above the address window, which only the first page has: on the
// following pages of a long letter it would stand in the text.
TEST_F(VorgangsdruckDM, ALongLettersFollowingPagesPrintTheLetterheadWithoutTheSenderLine)
{
    sql(QStringLiteral("insert into MOV_LETTERS (ID, LETTER_DATE, CONTACTID, NAME1) values (910, '2026-12-01', 5, 'Nordlicht Medien KG')"));
    // The body is rich text held as bytes and goes in as a parameter, since it cannot be written
    // into the statement as plain text.
    db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
    q.sql() << QStringLiteral("update MOV_LETTERS set BODY_TEXT_L01 = :B where ID = 910");
    q.param(QStringLiteral("B")).setBytes(langerBriefText(QTextListFormat::ListDecimal));
    q.execute();
    const QStringList seiten = langerBriefSeiten(vorbereiten(6, 910), ausgabeOrdner.path());
    // With a single page the test would say nothing about following pages.
    ASSERT_GE(seiten.size(), 2);
    // The sender line's tail; read back where it lies over the text, its words stand between
    // those of the body's lines ("Punkt Lichtwerk 35 der Elektrotechnik Liste GmbH · ...").
    const QString absender = QStringLiteral("GmbH · Werkstraße 12 · 50667 Köln");
    for (int i = 0; i < seiten.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const QString text = seiten[i].simplified();
        EXPECT_EQ(text.contains(absender), i == 0) << text.toStdString();
        // The rest of the letterhead stands on every page.
        EXPECT_TRUE(text.contains(QStringLiteral("USt-IdNr. DE298765432"))) << text.toStdString();
        // The page count runs through the whole letter although each page was written to a file of
        // its own.
        EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von %2").arg(i + 1).arg(seiten.size()))) << text.toStdString();
    }
}

// A numbered list that runs over a page break counts on on the next page, each number beside its
// item; a bulleted one (its bullets are drawn, not text) gets no number.
TEST_F(VorgangsdruckDM, AListOverAPageBreakGoesOnCountingOnTheNextPage)
{
    const struct
    {
        QTextListFormat::Style stil;
        bool nummeriert;
    } faelle[] = {{QTextListFormat::ListDecimal, true}, {QTextListFormat::ListDisc, false}};
    int id = 920;
    for (const auto &f : faelle) {
        SCOPED_TRACE(int(f.stil));
        // Each case gets a letter of its own, 921 and 922, so the second insert does not meet the
        // first one's ID.
        ++id;
        sql(QStringLiteral("insert into MOV_LETTERS (ID, LETTER_DATE, CONTACTID, NAME1) values (%1, '2026-12-01', 5, 'Nordlicht Medien KG')").arg(id));
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("update MOV_LETTERS set BODY_TEXT_L01 = :B where ID = :ID");
        q.param(QStringLiteral("B")).setBytes(langerBriefText(f.stil));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.execute();
        const QStringList seiten = langerBriefSeiten(vorbereiten(6, id), ausgabeOrdner.path());
        VorgangsdruckVorgangDatenmodulFreigeben();
        ASSERT_GE(seiten.size(), 2);
        QList<int> gefunden;
        // The lines are not joined here as in the other tests, because a number has to stand on
        // the same line as its item.
        for (int s = 0; s < seiten.size(); ++s)
            for (const QString &zeile : seiten[s].split(QLatin1Char('\n'))) {
                const QString z = zeile.simplified();
                if (z.isEmpty())
                    continue;
                // The first group is what stands before the item and may be missing; the second is
                // the item's own number. The anchors refuse a line that holds anything more, such
                // as two items run together.
                static const QRegularExpression punkt(QStringLiteral("^(?:(\\S+) )?Punkt (\\d+) der Liste$"));
                const QRegularExpressionMatch m = punkt.match(z);
                // No number stands alone at a page's end.
                EXPECT_NE(z, QStringLiteral("%1.").arg(gefunden.size() + 1)) << "page " << s + 1;
                if (!m.hasMatch())
                    continue;
                const int n = m.captured(2).toInt();
                // In the numbered list item 46 has to read "46. Punkt 46 der Liste"; a count that
                // began again after the page break would give another number. For the bulleted
                // list the first group stays empty.
                EXPECT_EQ(m.captured(1), f.nummeriert ? QStringLiteral("%1.").arg(n) : QString()) << "page " << s + 1 << ": " << z.toStdString();
                gefunden << n;
            }
        QList<int> alle;
        for (int n = 1; n <= 90; ++n)
            alle << n;
        // The whole sequence from 1 to 90 is compared, so an item lost at a page break, printed
        // twice or out of order is noticed as well.
        EXPECT_EQ(gefunden, alle);
    }
}

} // namespace
