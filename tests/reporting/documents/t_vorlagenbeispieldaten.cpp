// The data a template is designed with on the demo company: the document and letterhead designer
// modules filled from a sample document and the firm's data, with the template's field
// visibility and aliases, the rules of the template-row pipeline, and instances that keep their
// own rows.

#include "SystemvorlagenFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "platform/db/FbQuery.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/Band.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/TextComponents.h"
#include "reporting/documents/VorgangsdruckPipelines.h"
#include "reporting/documents/uFO_BriefpapierDM.h"
#include "reporting/documents/uFO_VorgangsdruckDM.h"
#include "reporting/lists/uFO_ListendruckDM.h"
#include "reporting/uFO_ReportingDM.h"
#include "reporting/uUN_Reportvorlagen.h"
#include "reporting/workshop/uFO_VorlagenBeispieldaten.h"

namespace {

using ferolt::reporting::TFO_BriefpapierDM;
using ferolt::reporting::TFO_VorgangsdruckDM;
using ferolt::reporting::VorgangsdruckPipelines;
using ferolt::workshop::TVorlagenBeispieldaten;

// Order matters here: sichtbar() collects names in the order Alle() yields them, and QStringList
// compares element by element. The invoice test appends AktuelleDruckvorlage and expects exactly
// these nine names, so a renamed, extra or reordered pipeline fails it.
const QStringList Dokumentdaten = {QStringLiteral("Vorgangskopfdaten"), QStringLiteral("Vorgangspositionen"),
                                   QStringLiteral("Sachbearbeiter"),    QStringLiteral("Kontaktdaten"),
                                   QStringLiteral("Ansprechpartner"),   QStringLiteral("Anschrift"),
                                   QStringLiteral("Lieferbedingung"),   QStringLiteral("Zahlungsbedingung")};

class VorlagenBeispieldaten : public MitSystemvorlagen
{
protected:
    // Releases the reporting data module before the base fixture takes its own set-up down, and
    // after each test, so that no test finds a module left over from the one before.
    void TearDown() override
    {
        ReportingDatenmodulFreigeben();
        MitSystemvorlagen::TearDown();
    }
    // Works on isVisible() alone, so a pipeline that exists but is hidden does not show up.
    // Comparing the result with a full list therefore checks the hidden ones too.
    static QStringList sichtbar(const VorgangsdruckPipelines &p)
    {
        QStringList l;
        for (const report::DataPipeline *x : p.Alle())
            if (x->isVisible())
                l << x->userName();
        return l;
    }
    // The three texts go into the statement as they stand, so callers pass fixed literals. toInt()
    // turns a missing value into 0, which is why the invoice test asserts a result above 0 before
    // it goes on.
    int idVon(const char *tabelle, const char *spalte, const char *nummer)
    {
        return wert(QStringLiteral("select ID from %1 where %2 = '%3'")
                        .arg(QLatin1String(tabelle), QLatin1String(spalte), QLatin1String(nummer)))
            .toInt();
    }
    // The template row as the dialogs hand it over: a query on the row, open.
    std::unique_ptr<db::FbQuery> vorlagenzeile(int id)
    {
        // The caller owns the query. The module under test keeps a plain pointer to it as the data
        // source of a pipeline, so the query has to be declared before the module and thereby
        // destroyed after it.
        auto q = std::make_unique<db::FbQuery>(companycontext::require(trans.get()).connection, trans.get());
        q->sql() << QStringLiteral("select * from BAS_REPORTING_PRINTTEMPLATES where ID = :ID");
        // An ID without a row is a valid call: -1 gives an open query with no records, which the
        // data source test uses as its middle case.
        q->param(QStringLiteral("ID")).setInteger(id);
        q->open();
        return q;
    }
    static report::DataPipeline &p(const TFO_VorgangsdruckDM &m, VorgangsdruckPipelines::Index i)
    {
        return *m.Pipelines().Pipeline(i);
    }
};

TEST_F(VorlagenBeispieldaten, TheDocumentModuleOffersTheInvoiceWithItsNamesAndRefillsForAQuote)
{
    const int re = idVon("MOV_INVOICES", "INVOICENO", "RE-40002");
    ASSERT_GT(re, 0);
    auto zeile = vorlagenzeile(systemID(3));
    TFO_VorgangsdruckDM dm(QStringLiteral("_Verwaltung"));
    EXPECT_EQ(dm.Aktivieren(trans.get(), re, systemID(3), 3, repaDruckvorlagenRechnungen, zeile.get()), 0);
    // Payments do not apply to the invoice (255): only that pipeline is hidden.
    EXPECT_EQ(sichtbar(dm.Pipelines()), QStringList(Dokumentdaten) << QStringLiteral("AktuelleDruckvorlage"));
    // The alias is the name shown in a template; the field in the memory table keeps its database
    // name. So INVOICENO is looked up under that name in both places, and Rechnungsnummer is the
    // pipeline's alias for it.
    const auto nr = p(dm, VorgangsdruckPipelines::Kopf).findField(QStringLiteral("INVOICENO"));
    ASSERT_TRUE(nr);
    EXPECT_EQ(nr->alias, QStringLiteral("Rechnungsnummer"));
    EXPECT_EQ(feld(*dm.Pipelines().Tabelle(VorgangsdruckPipelines::Kopf), QStringLiteral("INVOICENO")).toString(),
              QStringLiteral("RE-40002"));
    // The pipeline reads the caller's query itself and no copy of the row, hence the lifetime rule
    // in vorlagenzeile().
    EXPECT_EQ(p(dm, VorgangsdruckPipelines::Druckvorlage).dataSet(), zeile.get());
    // The language fields of the German template: slot 1 offered, another slot hidden.
    bool einSlotVerborgen = false;
    // allFields() includes the hidden fields, so the loop can find one; a single hidden field
    // among the positions is enough.
    for (const report::PipelineField &f : p(dm, VorgangsdruckPipelines::Positionen).allFields())
        einSlotVerborgen |= !f.visible;
    EXPECT_TRUE(einSlotVerborgen);
    EXPECT_LT(p(dm, VorgangsdruckPipelines::Kopf).fields().size(), p(dm, VorgangsdruckPipelines::Kopf).allFields().size());

    // A second instance keeps its own rows while the first moves to a quote.
    TFO_VorgangsdruckDM uebersicht(QStringLiteral("_Uebersicht"));
    uebersicht.Aktivieren(trans.get(), re, systemID(3), 3, repaDruckvorlagenRechnungen, nullptr);
    const int an = idVon("MOV_OFFERS", "OFFERNO", "AN-10001");
    // Runs on the instance Aktivieren() has prepared, which is where the transaction came from;
    // the call itself passes none. Template ID and the number after it change together, from
    // systemID(3) with 3 to systemID(0) with 0.
    dm.Aktualisieren(an, systemID(0), 0, repaDruckvorlagenAngebote);
    memtable::MemTable &kopf = *dm.Pipelines().Tabelle(VorgangsdruckPipelines::Kopf);
    EXPECT_EQ(feld(kopf, QStringLiteral("OFFERNO")).toString(), QStringLiteral("AN-10001"));
    // The expected count comes from the database, so positions of the invoice left over in the
    // table would be noticed whenever they change the total.
    EXPECT_EQ(dm.Pipelines().Tabelle(VorgangsdruckPipelines::Positionen)->recordCount(),
              wert(QStringLiteral("select count(*) from MOV_OFFERS_POSITIONS where OFFERID = %1").arg(an)).toInt());
    EXPECT_EQ(dm.pub_Vorgangsdruck()->vdVorgangsDruckvorlagen->AktuelleReportvorlage()->ID(), systemID(0));
    EXPECT_EQ(feld(*uebersicht.Pipelines().Tabelle(VorgangsdruckPipelines::Kopf), QStringLiteral("INVOICENO")).toString(),
              QStringLiteral("RE-40002"));
    EXPECT_NE(kopf.tableName(), uebersicht.Pipelines().Tabelle(VorgangsdruckPipelines::Kopf)->tableName());

    QString hinweis;
    TFO_VorgangsdruckDM::BildeHinweistextBeiFehlendenVorgangsDruckvorlagen(hinweis);
    EXPECT_EQ(hinweis, QStringLiteral("Für diesen Vorgang konnten keine Druckvorlagen gefunden werden!"));
}

// A firm without any invoice yet (no sample document: ID 0) designs its invoice template against
// the head fields all the same.
TEST_F(VorlagenBeispieldaten, WithoutASampleDocumentTheHeadFieldsAreOfferedWithTheirNames)
{
    TFO_VorgangsdruckDM dm(QStringLiteral("_Verwaltung"));
    EXPECT_EQ(dm.Aktivieren(trans.get(), 0, systemID(3), 3, repaDruckvorlagenRechnungen, nullptr), 0);
    EXPECT_TRUE(sichtbar(dm.Pipelines()).contains(QStringLiteral("Vorgangskopfdaten")));
    const auto nr = p(dm, VorgangsdruckPipelines::Kopf).findField(QStringLiteral("INVOICENO"));
    ASSERT_TRUE(nr);
    EXPECT_TRUE(nr->visible);
    EXPECT_EQ(nr->alias, QStringLiteral("Rechnungsnummer"));
    EXPECT_TRUE(p(dm, VorgangsdruckPipelines::Kopf).findField(QStringLiteral("TOTALGROSS_FC")));
}

// Visibility of the template row is decided twice with different rules. Aktivieren() wants a row:
// an open, empty query leaves the pipeline hidden. PipelinesVerfuegbarkeitAktualisieren() is
// content with an open data source, so the same empty query then shows. Without a data source it
// stays hidden both times, with a row it is visible both times.
TEST_F(VorlagenBeispieldaten, TheTemplateRowPipelineFollowsItsDataSource)
{
    const int re = idVon("MOV_INVOICES", "INVOICENO", "RE-40002");
    struct Fall
    {
        const char *name;
        int zeilenID; // 0: no data source; -1: an open, empty one
        bool nachAktivierung, nachAktualisierung;
    };
    for (const Fall &f : {Fall{"ohne", 0, false, false}, Fall{"leer", -1, false, true}, Fall{"Zeile", 1, true, true}}) {
        SCOPED_TRACE(f.name);
        // Maps the case to its data source: 0 gives a null pointer, -1 a query that matches no
        // row, and 1 the row of systemID(3). The 1 itself is not used as an ID.
        auto zeile = f.zeilenID ? vorlagenzeile(f.zeilenID < 0 ? -1 : systemID(3)) : nullptr;
        // A new module for each case, so visibility set by one case does not carry over to the
        // next; it is declared after zeile and so destroyed before it.
        TFO_VorgangsdruckDM dm;
        dm.Aktivieren(trans.get(), re, systemID(3), 3, repaDruckvorlagenRechnungen, zeile.get());
        report::DataPipeline &vorlage = p(dm, VorgangsdruckPipelines::Druckvorlage);
        EXPECT_EQ(vorlage.isVisible(), f.nachAktivierung);
        EXPECT_EQ(vorlage.dataSet(), zeile.get());
        dm.PipelinesVerfuegbarkeitAktualisieren();
        EXPECT_EQ(vorlage.isVisible(), f.nachAktualisierung);
        // The payments table was closed by its failed fill, so it stays hidden.
        EXPECT_FALSE(p(dm, VorgangsdruckPipelines::Zahlungen).isVisible());
        EXPECT_TRUE(p(dm, VorgangsdruckPipelines::Kopf).isVisible());
        dm.AllePipelinesAusblenden();
        EXPECT_TRUE(sichtbar(dm.Pipelines()).isEmpty());
    }
}

TEST_F(VorlagenBeispieldaten, TheMissingTemplateReportsCarryTheCentredHint)
{
    TFO_VorgangsdruckDM vorgang;
    TFO_BriefpapierDM papier;
    for (report::Report *r : {&vorgang.ppReportFehlendeVorgangsDruckvorlage(), &papier.ppReportFehlendeBriefpapierDruckvorlage()}) {
        SCOPED_TRACE(r->name().toStdString());
        EXPECT_EQ(r->units(), report::Report::Millimetres);
        report::Band *kopf = r->band(report::Band::Header);
        ASSERT_TRUE(kopf);
        // Exactly one component, so first() is defined and is the hint. qobject_cast yields null
        // for another component type, which the assertion stops before memo is used.
        ASSERT_EQ(kopf->componentList().size(), 1);
        auto *memo = qobject_cast<report::Memo *>(kopf->componentList().first());
        ASSERT_TRUE(memo);
        EXPECT_EQ(memo->name(), QStringLiteral("ppMemoHinweisFehlendeDaten"));
        EXPECT_EQ(memo->text(), QStringLiteral("(keine Daten vorhanden)"));
        EXPECT_EQ(memo->font().family(), QStringLiteral("Arial"));
        EXPECT_EQ(memo->font().pointSize(), 14);
        EXPECT_TRUE(memo->isTransparent());
        EXPECT_EQ(memo->alignment(), report::Component::AlignCenter);
    }
    EXPECT_EQ(vorgang.ppReportFehlendeVorgangsDruckvorlage().name(), QStringLiteral("ppReportFehlendeVorgangsDruckvorlage"));
    // The edited report starts with header, detail and footer.
    for (const auto b : {report::Band::Header, report::Band::Detail, report::Band::Footer})
        EXPECT_TRUE(vorgang.ppReportVorgangsdruck().band(b));
}

TEST_F(VorlagenBeispieldaten, TheLetterheadModuleOffersTheFirmAndItsAccountAlsoWithoutOne)
{
    TFO_BriefpapierDM dm(QStringLiteral("_Verwaltung"));
    // The last argument selects designer use: with true, technical fields such as ID are hidden,
    // with false the end of this test finds every field visible. No template row is passed, and
    // the Briefpapier pipeline is hidden below.
    EXPECT_EQ(dm.Aktivieren(trans.get(), repaBriefpapierDruckvorlagen, systemBriefpapierID(), nullptr, true), 0);
    const VorgangsdruckPipelines &pp = dm.Pipelines();
    EXPECT_EQ(sichtbar(pp), (QStringList{QStringLiteral("Eigene_Standard_Bankverbindung"), QStringLiteral("Unternehmensdaten")}));
    EXPECT_EQ(feld(*pp.Tabelle(VorgangsdruckPipelines::Unternehmen), QStringLiteral("NAME1")).toString(),
              QStringLiteral("Lichtwerk Elektrotechnik GmbH"));
    auto id = pp.Pipeline(VorgangsdruckPipelines::Unternehmen)->findField(QStringLiteral("ID"));
    ASSERT_TRUE(id);
    EXPECT_FALSE(id->visible);
    EXPECT_EQ(feld(*pp.Tabelle(VorgangsdruckPipelines::Bankverbindung), QStringLiteral("BANKING_IBAN")).toString(),
              QStringLiteral("DE89370400440532013000"));
    EXPECT_FALSE(pp.Pipeline(VorgangsdruckPipelines::Briefpapier)->isVisible());
    QString hinweis;
    TFO_BriefpapierDM::BildeHinweistextBeiFehlendenVorgangsDruckvorlagen(hinweis);
    EXPECT_EQ(hinweis, QStringLiteral("Für diesen Datensatz konnte keine Druckvorlage gefunden werden!"));

    // Without the account: one empty row, and the pipeline is still offered.
    sql(QStringLiteral("update BAS_BANKINGACCOUNTS set DELETED = -1"));
    TFO_BriefpapierDM ohne(QStringLiteral("_Uebersicht"));
    ohne.Aktivieren(trans.get(), repaBriefpapierDruckvorlagen, systemBriefpapierID(), nullptr, true);
    memtable::MemTable &bank = *ohne.Pipelines().Tabelle(VorgangsdruckPipelines::Bankverbindung);
    // One record and not zero: the IBAN reads as empty text, and re-evaluating the visibility
    // still leaves the pipeline on offer.
    EXPECT_EQ(bank.recordCount(), 1);
    EXPECT_TRUE(feld(bank, QStringLiteral("BANKING_IBAN")).toString().isEmpty());
    ohne.PipelinesVerfuegbarkeitAktualisieren();
    EXPECT_TRUE(ohne.Pipelines().Pipeline(VorgangsdruckPipelines::Bankverbindung)->isVisible());

    // Without designer use the tables are filled, but every field stays offered under its name.
    TFO_BriefpapierDM roh;
    roh.Aktivieren(trans.get(), repaBriefpapierDruckvorlagen, systemBriefpapierID(), nullptr, false);
    const report::DataPipeline &firma = *roh.Pipelines().Pipeline(VorgangsdruckPipelines::Unternehmen);
    EXPECT_TRUE(firma.isVisible());
    // Without this the loop below would pass on an empty field list.
    ASSERT_FALSE(firma.allFields().isEmpty());
    for (const report::PipelineField &f : firma.allFields()) {
        EXPECT_TRUE(f.visible) << f.fieldName.toStdString();
        EXPECT_EQ(f.alias, f.fieldName);
    }
}

TEST_F(VorlagenBeispieldaten, TheSampleDataPicksTheKindsModuleAndDocument)
{
    // The report is declared before the sample data that is built on it, so it is destroyed last.
    report::Report r;
    TVorlagenBeispieldaten b(r, QStringLiteral("_Verwaltung"));
    // Without a document ID the sample is the invoice with the lowest ID. The test needs two
    // different invoices, otherwise the default and the explicitly requested one further down
    // could not be told apart.
    const int erste = wert(QStringLiteral("select min(ID) from MOV_INVOICES")).toInt();
    const int letzte = wert(QStringLiteral("select max(ID) from MOV_INVOICES")).toInt();
    ASSERT_GT(letzte, erste);
    EXPECT_EQ(b.Aktualisieren(trans.get(), repaDruckvorlagenRechnungen, systemID(3), spDeutsch), erste);
    // This reference is used to the end of the test, across several calls of Aktualisieren(): the
    // module is refilled and not replaced, and its head table changes from invoice to quote
    // fields.
    const VorgangsdruckPipelines &vp = b.Vorgangsdruck().Pipelines();
    EXPECT_EQ(feld(*vp.Tabelle(VorgangsdruckPipelines::Kopf), QStringLiteral("ID")).toInt(), erste);
    // The template row reaches "AktuelleDruckvorlage" with its related-document flags.
    EXPECT_TRUE(vp.Pipeline(VorgangsdruckPipelines::Druckvorlage)->isVisible());
    EXPECT_TRUE(vp.Pipeline(VorgangsdruckPipelines::Druckvorlage)->findField(QStringLiteral("SHOW_RELATED_OFFERS")));
    EXPECT_TRUE(r.pipelineByUserName(QStringLiteral("Vorgangskopfdaten")));
    // A document template is offered the document pipelines only.
    EXPECT_FALSE(r.pipelineByUserName(QStringLiteral("Unternehmensdaten")));

    EXPECT_EQ(b.Aktualisieren(trans.get(), repaDruckvorlagenRechnungen, systemID(3), spDeutsch, letzte), letzte);
    EXPECT_EQ(feld(*vp.Tabelle(VorgangsdruckPipelines::Kopf), QStringLiteral("ID")).toInt(), letzte);

    // A letterhead: no document, the letterhead module's pipelines only.
    EXPECT_EQ(b.Aktualisieren(trans.get(), repaBriefpapierDruckvorlagen, systemBriefpapierID(), spDeutsch), 0);
    QStringList offen;
    // The report may still know pipelines of other modules, so the visible ones are what counts.
    for (const report::DataPipeline *x : r.pipelines())
        if (x->isVisible())
            offen << x->userName();
    EXPECT_EQ(offen, (QStringList{QStringLiteral("Eigene_Standard_Bankverbindung"), QStringLiteral("Unternehmensdaten")}));
    // Back to a template: the letterhead's pipelines are hidden again.
    b.Aktualisieren(trans.get(), repaDruckvorlagenAngebote, systemID(0), spDeutsch);
    // Switching kinds has to hide what the previous kind showed; otherwise firm data would still
    // be on offer in a quote template.
    EXPECT_FALSE(b.Briefpapier().Pipelines().Pipeline(VorgangsdruckPipelines::Unternehmen)->isVisible());
    EXPECT_TRUE(hatFeld(*vp.Tabelle(VorgangsdruckPipelines::Kopf), QStringLiteral("OFFERNO")));

    // A list template (the customer data sheet): the list module, its evaluation taken from the row.
    b.Aktualisieren(trans.get(), repaStammdatenlisten, 28, spDeutsch);
    EXPECT_FALSE(r.pipelineByUserName(QStringLiteral("Vorgangskopfdaten")));
    ASSERT_TRUE(r.pipelineByUserName(QStringLiteral("Anschriften")));
    EXPECT_TRUE(r.pipelineByUserName(QStringLiteral("Anschriften"))->isVisible());
    EXPECT_TRUE(r.pipelineByUserName(QStringLiteral("Daten_der_Druckvorlage"))->isVisible());
    EXPECT_EQ(b.Listendruck().pub_Listendruck()->ldAktuelleAuswertungsDatenArt, adaStammdatenKunden);
}

} // namespace
