/*
 * Checks how a report is walked and searched, against one small document report that each test
 * builds afresh. The fixture nests a region in a region and a sub-report in the report of another
 * sub-report, so a lookup can be asked for components at several depths. Walk results are turned
 * into lists of names and compared in order, so a changed walking order fails just as a missing
 * component does. The fixture refers to pipelines by user name only; the tests that need them add
 * them to the outer report, and the innermost report must find them there.
 */
#include "ReportTestUtil.h"
#include "platform/report/Band.h"
#include "platform/report/DataComponents.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Group.h"
#include "platform/report/Region.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportWalk.h"
#include "platform/report/SubReport.h"
#include "platform/report/TextComponents.h"

using namespace report;

namespace {

// A document report in small: head data in the header, a region in the detail band, a
// sub-report with column captions whose report has a sub-report of its own.
struct DocumentReport
{
    Report report;
    // Both pointers lead into the component tree under report. The struct does not delete them,
    // and they are of use only while that tree stands.
    SubReport *columns = nullptr;
    SubReport *inner = nullptr;

    DocumentReport()
    {
        report.setName(QStringLiteral("ppReportVorgang"));
        // The report's own pipeline comes first in what dataPipelines() returns, ahead of those
        // its components use.
        report.setDataPipeline(QStringLiteral("Vorgangspositionen"));
        Band *header = report.addBand(Band::Header);
        auto *no = header->add<DBText>(QStringLiteral("ppDBTextNummer"));
        no->setDataPipeline(QStringLiteral("Vorgangskopfdaten"));
        no->setDataField(QStringLiteral("INVOICENO"));
        header->add<Label>(QStringLiteral("ppLabelFormatierteFaxnummer"))->setTag(1);
        Band *detail = report.addBand(Band::Detail);
        auto *region = detail->add<Region>(QStringLiteral("ppRegionPosition"));
        auto *text = region->add<DBText>(QStringLiteral("ppDBTextText"));
        text->setDataPipeline(QStringLiteral("Vorgangspositionen"));
        text->setDataField(QStringLiteral("TEXT_L01"));
        // A region within a region: a walk has to descend twice to reach the variable, which still
        // counts as part of the detail band.
        auto *nested = region->add<Region>(QStringLiteral("ppRegionInnen"));
        nested->add<Variable>(QStringLiteral("ppVariableUebertrag"))->setUserName(QStringLiteral("VarUebertragOben"));
        Group *g = report.addGroup(QStringLiteral("POSITION_GROUP"));
        g->footer()->add<DBCalc>(QStringLiteral("ppDBCalcSumme"))->setDataPipeline(QStringLiteral("Vorgangspositionen"));

        // Added after the header and detail bands, yet walked first: the order follows the kind of
        // band, not the order of the addBand() calls.
        columns = report.addBand(Band::Title)->add<SubReport>(QStringLiteral("ppSubReportSpalten"));
        columns->setUserName(QStringLiteral("SpaltenUeberschriften"));
        Band *cd = columns->childReport()->addBand(Band::Detail);
        cd->add<Label>(QStringLiteral("ppLabelPreis"))->setUserName(QStringLiteral("LabelSpalteEinzelpreis"));
        // A group of the child report. It raises the count of allGroups() from 1 to 2 once
        // sub-reports are included.
        columns->childReport()->addGroup(QStringLiteral("TEXT_L01"));
        inner = cd->add<SubReport>(QStringLiteral("ppSubReportBetraege"));
        inner->setUserName(QStringLiteral("PositionsBetraegeNetto"));
        auto *pay = inner->childReport()->addBand(Band::Detail)->add<DBText>(QStringLiteral("ppDBTextZiel"));
        // The pipeline is given by its user name, so no pipeline object has to exist while the
        // fixture is built.
        pay->setDataPipeline(QStringLiteral("Zahlungsbedingung"));
        // Differs from the user name of ppLabelPreis in case alone, which tells a case-sensitive
        // search from an insensitive one.
        pay->setUserName(QStringLiteral("labelspalteeinzelpreis"));
    }
};

QStringList names(const QList<Component *> &list)
{
    QStringList n;
    for (Component *c : list)
        n << c->name();
    return n;
}

} // namespace

TEST(ReportWalk, WalksGoIntoRegionsAndSubReportsInPrintOrder)
{
    DocumentReport d;
    // Without a depth, allComponents() enters sub-reports. A container stands before its contents:
    // ppSubReportSpalten is followed at once by the components of its child report, and only then
    // comes the header.
    EXPECT_EQ(names(allComponents(d.report)),
              (QStringList{"ppSubReportSpalten", "ppLabelPreis", "ppSubReportBetraege", "ppDBTextZiel", "ppDBTextNummer",
                           "ppLabelFormatierteFaxnummer", "ppRegionPosition", "ppDBTextText", "ppRegionInnen",
                           "ppVariableUebertrag", "ppDBCalcSumme"}));
    // Regions are still entered at this depth. The sub-report component itself stays in the list
    // and the three components below it drop out, so 11 names become 8.
    EXPECT_EQ(names(allComponents(d.report, Depth::OwnReport)),
              (QStringList{"ppSubReportSpalten", "ppDBTextNummer", "ppLabelFormatierteFaxnummer", "ppRegionPosition",
                           "ppDBTextText", "ppRegionInnen", "ppVariableUebertrag", "ppDBCalcSumme"}));

    Component *deep = findComponent(d.report, QStringLiteral("ppDBTextZiel"));
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->report(), d.inner->childReport());
    EXPECT_EQ(findComponent(d.report, QStringLiteral("ppDBTextZiel"), Depth::OwnReport), nullptr);
    Component *inRegion = findComponent(d.report, QStringLiteral("ppVariableUebertrag"));
    ASSERT_TRUE(inRegion);
    EXPECT_EQ(inRegion->band(), d.report.band(Band::Detail));
    EXPECT_EQ(inRegion->report(), &d.report);

    QStringList bandsSeen;
    // The callback gets the band as well. For the variable it is the band around both regions, for
    // ppDBTextZiel the band of the innermost report.
    forEachComponent(d.report, [&](Component *c, Band *b) {
        if (c->name() == QLatin1String("ppVariableUebertrag") || c->name() == QLatin1String("ppDBTextZiel"))
            bandsSeen << b->kind();
    });
    EXPECT_EQ(bandsSeen, (QStringList{"DetailBand", "DetailBand"}));

    // The default depth here is the own report, unlike in allComponents(); the second sub-report
    // sits inside the first one's report.
    EXPECT_EQ(subReports(d.report).size(), 1);
    EXPECT_EQ(subReports(d.report, Depth::IntoSubReports).size(), 2);
    EXPECT_EQ(allGroups(d.report).size(), 1);
    EXPECT_EQ(allGroups(d.report, Depth::IntoSubReports).size(), 2);
}

TEST(ReportWalk, LookUpsByUserNameFindComponentsAtAnyDepth)
{
    DocumentReport d;
    EXPECT_EQ(names(findByUserName(d.report, QStringLiteral("VarUebertragOben"))), QStringList{"ppVariableUebertrag"});
    EXPECT_EQ(names(findByUserName(d.report, QStringLiteral("LabelSpalteEinzelpreis"))), QStringList{"ppLabelPreis"});
    EXPECT_EQ(names(findByUserName(d.report, QStringLiteral("LabelSpalteEinzelpreis"), Qt::CaseInsensitive)),
              (QStringList{"ppLabelPreis", "ppDBTextZiel"}));
    EXPECT_TRUE(findByUserName(d.report, QStringLiteral("varuebertragoben")).isEmpty());
    EXPECT_EQ(names(findByUserName(d.report, QStringLiteral("SpaltenUeberschriften"))), QStringList{"ppSubReportSpalten"});
}

TEST(ReportWalk, ComponentNamesAreUniqueInTheirReportAndKeptApartFromUserNames)
{
    DocumentReport d;
    Band *footer = d.report.addBand(Band::Footer);
    EXPECT_THROW(footer->add<Label>(QStringLiteral("ppVariableUebertrag")), ReportError); // taken inside a region
    // A refused name must leave no half-added component in the band.
    EXPECT_TRUE(footer->componentList().isEmpty());
    auto *a = footer->add<Label>();
    auto *b = footer->add<Label>();
    // A component added without a name gets its kind and a number; the refused label above has
    // used up no number.
    EXPECT_EQ(a->name(), "Label1");
    EXPECT_EQ(b->name(), "Label2");
    EXPECT_THROW(b->setName(QStringLiteral("ppDBTextNummer")), ReportError);
    EXPECT_EQ(b->name(), "Label2");
    // A user name may repeat; a sub-report's report has names of its own.
    a->setUserName(QStringLiteral("VarUebertragOben"));
    b->setUserName(QStringLiteral("VarUebertragOben"));
    d.columns->childReport()->band(Band::Detail)->add<Label>(QStringLiteral("ppDBTextNummer"));
    // Three hits: the variable in the inner region and the two labels just renamed.
    EXPECT_EQ(findByUserName(d.report, QStringLiteral("VarUebertragOben")).size(), 3);
}

TEST(ReportWalk, PipelinesAreFoundByUserNameAndByComponentNameThroughSubReports)
{
    DocumentReport d;
    // Declared after d, so the pipelines on the stack are destroyed while the report that lists
    // them still exists.
    DataPipeline head(QStringLiteral("ppDBPipelineVorgangHauptdaten"), QStringLiteral("Vorgangskopfdaten"), nullptr);
    DataPipeline positions(QStringLiteral("ppDBPipelineVorgangspositionen"), QStringLiteral("Vorgangspositionen"), nullptr);
    DataPipeline payment(QStringLiteral("ppDBPipelineZahlungsbedingung"), QStringLiteral("Zahlungsbedingung"), nullptr);
    auto *unused = new DataPipeline(QStringLiteral("ppDBPipelineKontaktDaten"), QStringLiteral("Kontaktdaten"), nullptr);
    for (DataPipeline *p : {&head, &positions, &payment, unused})
        d.report.addPipeline(p);
    Report *deepest = d.inner->childReport();
    EXPECT_EQ(deepest->pipelineByUserName(QStringLiteral("Zahlungsbedingung")), &payment);
    EXPECT_EQ(deepest->pipelineByName(QStringLiteral("ppDBPipelineVorgangHauptdaten")), &head);
    // This is the user name of head, and the lookup by component name does not accept it.
    EXPECT_EQ(d.report.pipelineByName(QStringLiteral("Vorgangskopfdaten")), nullptr);

    const QList<DataPipeline *> used = dataPipelines(d.report);
    // Positions comes from the report itself, payment from the sub-report in the title, head from
    // the header band. The detail band uses positions again without adding a second entry, and the
    // pipeline no component names is left out.
    EXPECT_EQ(used, (QList<DataPipeline *>{&positions, &payment, &head}));
    // Deleting a pipeline also takes it off the report's list, which goes from 4 to 3.
    delete unused;
    EXPECT_EQ(d.report.pipelines().size(), 3);
}

TEST(ReportWalk, AUserNameFindsItsPipelineIgnoringCaseAndUnderscoresWhenNoneMatchesExactly)
{
    DocumentReport d;
    DataPipeline bank(QStringLiteral("ppDBPipelineBank"), QStringLiteral("Eigene_Standard_Bankverbindung"), nullptr);
    DataPipeline firm(QStringLiteral("ppDBPipelineFirma"), QStringLiteral("Unternehmensdaten"), nullptr);
    // Added to the report only after the loop, so that "UnternehmensDaten" has just the loose
    // match firm to find there.
    DataPipeline firmExact(QStringLiteral("ppDBPipelineFirmaExakt"), QStringLiteral("UnternehmensDaten"), nullptr);
    for (DataPipeline *p : {&bank, &firm})
        d.report.addPipeline(p);
    Report *deepest = d.inner->childReport();
    // Case and underscores are ignored, a space is not, and a part of a name is no match. "___"
    // has nothing left without its underscores and must find nothing, like the empty name.
    const struct
    {
        const char *name;
        DataPipeline *expected;
    } cases[] = {
        {"Eigene_Standard_Bankverbindung", &bank},
        {"EigeneStandardBankverbindung", &bank},
        {"eigene_standard_BANKVERBINDUNG", &bank},
        {"UnternehmensDaten", &firm},
        {"Unternehmens Daten", nullptr},
        {"Bankverbindung", nullptr},
        {"", nullptr},
        {"___", nullptr},
    };
    for (const auto &c : cases)
        EXPECT_EQ(deepest->pipelineByUserName(QString::fromUtf8(c.name)), c.expected) << c.name;
    // An exact match wins over an earlier pipeline that matches only loosely.
    d.report.addPipeline(&firmExact);
    EXPECT_EQ(d.report.pipelineByUserName(QStringLiteral("UnternehmensDaten")), &firmExact);
    // Neither spelling matches exactly and both match loosely, so the pipeline added first wins.
    EXPECT_EQ(d.report.pipelineByUserName(QStringLiteral("unternehmensdaten")), &firm);
    // Component names stay exact.
    EXPECT_EQ(d.report.pipelineByName(QStringLiteral("ppdbpipelinebank")), nullptr);
}
