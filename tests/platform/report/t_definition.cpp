/*
 * Checks that a report definition survives being written and read, by comparing models and raw
 * bytes, and that a failed load changes nothing. Most file tests go through ReportTemplate, where
 * HeaderHandlers puts a fixed-size header in front of the XML body: load start must accept the
 * header and set the offset before the body is read, and save end fills the header in after the
 * body is written. Other tests call writeDefinition and readDefinition directly, without header or
 * events. The rest covers access to properties by name, the names of band kinds and the default
 * heights.
 */
#include "ReportTestUtil.h"
#include "TestFiles.h"
#include "platform/report/Band.h"
#include "platform/report/ComponentFactory.h"
#include "platform/report/DefinitionFormat.h"
#include "platform/report/GraphicComponents.h"
#include "platform/report/Group.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/ReportWalk.h"
#include "platform/report/SubReport.h"
#include "platform/report/TextComponents.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>

using namespace report;
using reporttest::buildFullReport;
using reporttest::expectSameDefinition;

namespace {

// Bytes in front of the body. The template's offset must equal this while such a file is read or
// written.
constexpr qint64 HeaderSize = 2408;
// Stands in the first four bytes of a valid header, in the byte order of the machine, as both
// sides copy it with memcpy.
constexpr quint32 Magic = 59274;

// The pattern runs through all 256 byte values before it repeats, so a header that is shifted or
// partly overwritten shows up in a comparison. Byte 4, for example, is 4 * 13 + 5 = 57. The first
// four bytes are then replaced by the magic number.
QByteArray someHeader()
{
    QByteArray h(HeaderSize, '\0');
    for (int i = 0; i < HeaderSize; ++i)
        h[i] = char((i * 13 + 5) % 256);
    memcpy(h.data(), &Magic, 4);
    return h;
}

// Handlers as the template files use them: load start checks the header in front and moves the
// offset behind it, save end writes the header at 0.
struct HeaderHandlers
{
    // What save end writes. What load start found is kept apart in readHeader, so a test can tell
    // the two.
    QByteArray header = someHeader();
    QByteArray readHeader;
    // Names of the fired events in order. Tests compare the whole list, so an event too many fails
    // as well as one that is absent.
    QStringList events;

    // The handlers capture this object by pointer, so it must stay alive and in place for as long
    // as the template may fire them.
    void bind(ReportTemplate &t)
    {
        t.setOnLoadStart([this](ReportTemplate &tt, QIODevice &s) {
            events << QStringLiteral("loadStart");
            // The header is at the very front whatever the offset says, so the handler positions
            // the stream itself.
            s.seek(0);
            readHeader = s.read(HeaderSize);
            quint32 id = 0;
            // A stream shorter than the header leaves id at 0, which is not the magic number, and
            // is refused like a wrong header.
            if (readHeader.size() == HeaderSize)
                memcpy(&id, readHeader.constData(), 4);
            if (id != Magic) {
                // Reset before the throw, so the refusal leaves offset 0 behind and not the size
                // of a header that was not there.
                tt.setOffset(0);
                throw ReportError(QStringLiteral("Die ausgewählte Vorlage ist ungültig."));
            }
            tt.setOffset(HeaderSize);
        });
        t.setOnLoadEnd([this](ReportTemplate &) { events << QStringLiteral("loadEnd"); });
        t.setOnSaveStart([this](ReportTemplate &tt) {
            events << QStringLiteral("saveStart");
            // A save start handler may still change the report, and here it sets the passes to 2.
            // Setting it again on a second save changes nothing, which the byte comparison after
            // saving twice depends on.
            tt.report().setPassCount(2);
        });
        t.setOnSaveEnd([this](ReportTemplate &, QIODevice &s) {
            events << QStringLiteral("saveEnd");
            // The body already stands behind the offset at this point. Going back to 0 fills the
            // room in front of it without touching the body.
            s.seek(0);
            s.write(header);
        });
        t.setOnNewTemplate([this](ReportTemplate &) { events << QStringLiteral("newTemplate"); });
        // Needed for saving: without it the body would start at 0 and save end would write the
        // header over it.
        t.setOffset(HeaderSize);
    }
};

QByteArray saveToBytes(Report &r)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    // Opened for reading and writing, and a random access device, so that save end can seek back
    // to the front.
    b.open(QIODevice::ReadWrite);
    r.reportTemplate().saveToStream(b);
    return bytes;
}

void loadFromBytes(Report &r, const QByteArray &bytes)
{
    // QBuffer takes a pointer to a byte array it could change, so the const argument is copied
    // first.
    QByteArray copy = bytes;
    QBuffer b(&copy);
    b.open(QIODevice::ReadOnly);
    r.reportTemplate().loadFromStream(b);
}

} // namespace

TEST(ReportDefinition, RoundTripBehindHeaderKeepsEveryPropertyAndGivesTheSameBytes)
{
    Report original;
    buildFullReport(original);
    HeaderHandlers saving;
    saving.bind(original.reportTemplate());
    const QByteArray file = saveToBytes(original);
    EXPECT_EQ(saving.events, (QStringList{"saveStart", "saveEnd"}));
    ASSERT_GT(file.size(), HeaderSize);
    EXPECT_EQ(file.left(HeaderSize), saving.header);
    // The XML starts right at the offset, with no gap behind the header.
    EXPECT_TRUE(file.mid(HeaderSize).startsWith("<?xml"));

    Report loaded;
    HeaderHandlers loading;
    loading.bind(loaded.reportTemplate());
    loading.header = QByteArray(HeaderSize, 'x'); // must not be what ends up in front on a second save
    loaded.reportTemplate().setOffset(0);         // load start finds the header and moves it
    loadFromBytes(loaded, file);
    EXPECT_EQ(loading.events, (QStringList{"loadStart", "loadEnd"}));
    EXPECT_EQ(loading.readHeader, saving.header);
    expectSameDefinition(original, loaded);

    // Saved again into the same file: the header in front stays, the body is the same bytes.
    loaded.reportTemplate().setOnSaveEnd(nullptr);
    QByteArray again = file;
    QBuffer b(&again);
    b.open(QIODevice::ReadWrite);
    loaded.reportTemplate().saveToStream(b);
    EXPECT_EQ(again, file);
}

TEST(ReportDefinition, EveryPropertyOfEveryKindReadsAndWritesByName)
{
    Report r;
    Band *band = r.addBand(Band::Detail);
    int n = 0;
    // Runs over the registered kinds and their published names, so a new kind or property is
    // covered without a change here.
    for (const QString &kind : componentKinds()) {
        Component *c = band->components().add(createComponent(kind).release());
        ASSERT_EQ(c->kind(), kind);
        for (const QString &p : c->propertyNames()) {
            if (p == QLatin1String("name"))
                continue;
            // The number keeps rising across all kinds, so no two calls are made with the same
            // one.
            const QVariant v = reporttest::otherValue(*c, p, ++n);
            c->setValue(p, v);
            EXPECT_TRUE(reporttest::sameValue(c->value(p), v)) << kind.toStdString() << "." << p.toStdString();
        }
    }
    // Enumerations also by their key name.
    auto *shape = band->add<Shape>();
    shape->setValue(QStringLiteral("shapeType"), QStringLiteral("Ellipse"));
    EXPECT_EQ(shape->shapeType(), Shape::Ellipse);

    Report loaded;
    // No handlers are bound, so this round trip has no header.
    loadFromBytes(loaded, saveToBytes(r));
    expectSameDefinition(r, loaded);
}

TEST(ReportDefinition, KindsPublishOnlyTheSharedSettingsThatApplyToThem)
{
    struct Case
    {
        const char *kind;
        QStringList has;
        QStringList hasNot;
    };
    // Each row pins both sides: a DBImage, for example, has a field and can stretch but offers no
    // display format. The names in the third column exist on other kinds, so they test the
    // selection and not the spelling.
    const Case cases[] = {
        {"Label", {"caption", "autoSize", "wordWrap", "hyperlink"}, {"displayFormat", "dataField", "stretch"}},
        {"DBText", {"dataPipeline", "dataField", "displayFormat", "autoSize", "wordWrap", "hyperlink"}, {"stretch", "keepAspect"}},
        {"Image", {"picture", "stretch", "keepAspect"}, {"dataField", "wordWrap"}},
        {"DBImage", {"dataPipeline", "dataField", "graphicType", "stretch", "keepAspect"}, {"displayFormat"}},
        {"Variable", {"calculation", "displayFormat", "userName"}, {"dataField", "dataPipeline"}},
        {"PageBreak", {"left", "top", "visible"}, {"caption", "autoSize"}},
        {"Chart", {"chartType", "title", "showLegend", "categoryAxisTitle", "valueAxisTitle", "displayFormat", "categories", "series"},
         {"dataPipeline", "valueFields"}},
        {"DBChart", {"chartType", "dataPipeline", "categoryField", "valueFields", "seriesColors", "displayFormat"},
         {"categories", "series", "dataField"}},
    };
    for (const Case &c : cases) {
        const auto comp = createComponent(QString::fromLatin1(c.kind));
        for (const QString &p : c.has)
            EXPECT_TRUE(comp->hasProperty(p)) << c.kind << " " << p.toStdString();
        for (const QString &p : c.hasNot)
            EXPECT_FALSE(comp->hasProperty(p)) << c.kind << " " << p.toStdString();
    }
    // Being data-aware is a matter of reading a pipeline, not of calculating: a Variable has a
    // calculation and is still not data-aware.
    EXPECT_TRUE(createComponent(QStringLiteral("DBCalc"))->isDataAware());
    EXPECT_FALSE(createComponent(QStringLiteral("Variable"))->isDataAware());
}

TEST(ReportDefinition, UnknownPropertyNameOrUnfitValueIsAnErrorNamingIt)
{
    Report r;
    auto *label = r.addBand(Band::Detail)->add<Label>(QStringLiteral("ppLabel1"));
    try {
        label->value(QStringLiteral("Farbe"));
        // Reached only if nothing was thrown; FAIL() leaves the test at once.
        FAIL();
    } catch (const ReportError &e) {
        EXPECT_TRUE(e.message().contains("\"Farbe\"")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("ppLabel1"));
    }
    // The property exists for other kinds, such as DBText, but a Label does not publish it.
    EXPECT_THROW(label->setValue(QStringLiteral("dataField"), QStringLiteral("X")), ReportError);
    EXPECT_THROW(label->setValue(QStringLiteral("alignment"), QStringLiteral("Diagonal")), ReportError);
    EXPECT_THROW(label->setValue(QStringLiteral("left"), QStringLiteral("links")), ReportError);
    // objectName is a property that QObject itself brings along. It must be neither settable by
    // name nor listed, as the last check here confirms.
    EXPECT_THROW(r.setValue(QStringLiteral("objectName"), QStringLiteral("x")), ReportError);
    // Text that converts to a number is accepted, and it counts in micrometres: "1500" gives 1500,
    // not 1500 mm. Millimetres are used only in the file.
    label->setValue(QStringLiteral("left"), QStringLiteral("1500"));
    EXPECT_EQ(label->left(), 1500);
    EXPECT_FALSE(r.propertyNames().contains("objectName"));
}

TEST(ReportDefinition, LengthsAreMillimetresInTheFileAndExactMicrometresInside)
{
    Report r;
    auto *label = r.addBand(Band::Detail)->add<Label>(QStringLiteral("ppLabel1"));
    label->setLeft(12345);
    // Less than a millimetre and negative: -7 / 1000 has the whole part 0, so a writer that splits
    // the number could lose the sign. The file must say -0.007.
    label->setTop(-7);
    label->setWidth(210000);
    const QByteArray body = writeDefinition(r);
    EXPECT_TRUE(body.contains("<property name=\"left\" type=\"length\">12.345</property>"));
    EXPECT_TRUE(body.contains("<property name=\"top\" type=\"length\">-0.007</property>"));
    // A whole number of millimetres is written without decimals: 210000 becomes 210, not 210.000.
    EXPECT_TRUE(body.contains("<property name=\"width\" type=\"length\">210</property>"));
    Report back;
    readDefinition(body, back);
    auto *l = qobject_cast<Label *>(findComponent(back, QStringLiteral("ppLabel1")));
    // The cast gives null if the name was not found or belongs to another kind, so the test stops
    // before using it.
    ASSERT_TRUE(l);
    EXPECT_EQ(l->left(), 12345);
    EXPECT_EQ(l->top(), -7);
    EXPECT_EQ(l->width(), 210000);
}

TEST(ReportDefinition, RefusingLoadStartLeavesTheModelAsItWas)
{
    Report r;
    buildFullReport(r);
    // The written definition serves as a snapshot: equal bytes afterwards mean the model did not
    // change.
    const QByteArray before = writeDefinition(r);
    HeaderHandlers h;
    h.bind(r.reportTemplate());
    Report other;
    // Holds a differently named label, so a load that went ahead in spite of the refusal would
    // change the snapshot.
    other.addBand(Band::Title)->add<Label>(QStringLiteral("ppLabelAnders"));
    QByteArray noHeader = writeDefinition(other); // no header in front: load start refuses
    try {
        loadFromBytes(r, noHeader);
        FAIL();
    } catch (const ReportError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Die ausgewählte Vorlage ist ungültig."));
    }
    // Load end does not fire after a refused start.
    EXPECT_EQ(h.events, QStringList{"loadStart"});
    EXPECT_EQ(r.reportTemplate().offset(), 0);
    EXPECT_EQ(writeDefinition(r), before);
}

TEST(ReportDefinition, BodiesThatAreNotThisFormatRaiseTheFormatErrorAndLoadNothing)
{
    Report source;
    buildFullReport(source);
    const QByteArray good = writeDefinition(source);
    QByteArray random(5000, '\0');
    // A fixed seed, so each run tests the same 5000 bytes and a failure can be repeated.
    QRandomGenerator gen(36);
    for (char &c : random)
        c = char(gen.bounded(256));
    QByteArray duplicate = good;
    // Gives one component the name another one already has. Should the fixture no longer contain
    // the text, replace() does nothing, which the ASSERT_NE lines below catch.
    duplicate.replace("name=\"ppLabelEinzelpreis\"", "name=\"ppRegionSumme\"");
    QByteArray unknownKind = good;
    unknownKind.replace("kind=\"PageBreak\"", "kind=\"Hologram\"");
    QByteArray badEnum = good;
    // The search text is 12 characters long, so the insertion lands right before the first enum
    // key and turns it into one that starts with "Wolke".
    badEnum.insert(badEnum.indexOf("type=\"enum\">") + 12, "Wolke");
    // The report's summary band as another kind: none, a second detail band, a group's band.
    const auto summaryAs = [&](const char *kind) {
        QByteArray b = good;
        const QByteArray summary = "kind=\"SummaryBand\"";
        const qsizetype at = b.indexOf(summary);
        // Without a summary band the body comes back unchanged, and the ASSERT_NE on summaryAs
        // below reports that the cases built with it would test nothing.
        return at < 0 ? b : b.replace(at, summary.size(), QByteArray("kind=\"") + kind + '"');
    };
    const struct
    {
        const char *what;
        QByteArray body;
    } cases[] = {
        {"truncated", good.left(good.size() / 2)},
        {"cut before the last end tag", good.left(good.lastIndexOf("</FeroltReport>"))},
        {"other root", "<?xml version=\"1.0\"?><Vorlage><report/></Vorlage>"},
        {"our root, other format", "<FeroltReport format=\"anders\" version=\"1\"><report/></FeroltReport>"},
        {"no report", "<FeroltReport format=\"Ferolt-Berichtsdefinition\" version=\"1\"/>"},
        {"random bytes", random},
        {"empty", QByteArray()},
        {"duplicate component name", duplicate},
        {"unknown kind", unknownKind},
        {"unknown enum key", badEnum},
        {"band kind without Band", summaryAs("Summary")},
        {"unknown band kind", summaryAs("SchlussBand")},
        {"second band of a kind", summaryAs("DetailBand")},
        {"group band outside a group", summaryAs("GroupFooterBand")},
    };
    ASSERT_NE(duplicate, good);
    ASSERT_NE(unknownKind, good);
    ASSERT_NE(badEnum, good);
    ASSERT_NE(summaryAs("Summary"), good);
    for (const auto &c : cases) {
        Report r;
        // Gives the target some content of its own, so that both emptying it and loading half a
        // body into it would be noticed.
        r.addBand(Band::Detail)->add<Label>(QStringLiteral("ppLabelVorher"));
        r.setCaption(QStringLiteral("vorher"));
        const QByteArray before = writeDefinition(r);
        HeaderHandlers h;
        h.bind(r.reportTemplate());
        // The header is valid in every case, so load start passes and the error has to come from
        // the body.
        QByteArray file = h.header + c.body;
        EXPECT_THROW(loadFromBytes(r, file), DefinitionFormatError) << c.what;
        EXPECT_EQ(writeDefinition(r), before) << c.what;
        // Load end belongs to a successful load only.
        EXPECT_EQ(h.events, QStringList{"loadStart"}) << c.what;
    }
}

TEST(ReportDefinition, UnknownPropertiesOfANewerVersionSurviveLoadAndSave)
{
    Report r;
    auto *label = r.addBand(Band::Detail)->add<Label>(QStringLiteral("ppLabel1"));
    label->setCaption(QStringLiteral("Hallo"));
    QByteArray body = writeDefinition(r);
    // Contains what a simple reader would lose: an attribute besides name and type, nested
    // elements, a text of a single blank and an escaped ampersand.
    const QByteArray future =
        "<property name=\"shadow\" type=\"shadow\" depth=\"2\"><part x=\"1\"> </part><part>a &amp; b</part></property>";
    // The search begins at the Label's kind, so the property lands in the label and not in an
    // element written before it.
    const int at = body.indexOf("<property name=\"caption\"", body.indexOf("kind=\"Label\""));
    ASSERT_GT(at, 0);
    body.insert(at, future);
    // In front of the first band, and so a property of the report itself.
    body.insert(body.indexOf("<band"), "<property name=\"watermark\" type=\"string\">ENTWURF</property>");

    Report loaded;
    readDefinition(body, loaded);
    auto *l = qobject_cast<Label *>(findComponent(loaded, QStringLiteral("ppLabel1")));
    ASSERT_TRUE(l);
    EXPECT_EQ(l->caption(), "Hallo");
    ASSERT_EQ(l->keptProperties().size(), 1);
    EXPECT_EQ(l->keptProperties()[0].name, "shadow");
    ASSERT_EQ(loaded.keptProperties().size(), 1);

    const QByteArray saved = writeDefinition(loaded);
    EXPECT_TRUE(saved.contains("ENTWURF"));
    Report again;
    readDefinition(saved, again);
    expectSameDefinition(loaded, again);
    // Loading and saving once more gives the same bytes, so kept properties neither move nor pile
    // up with each save.
    EXPECT_EQ(writeDefinition(again), saved);
    EXPECT_TRUE(saved.contains("<part x=\"1\"> </part>"));
    EXPECT_TRUE(saved.contains("<part>a &amp; b</part>"));
}

TEST(ReportDefinition, FilesKeepTheirHeaderAndSubReportsLoadFromAStreamAtRunTime)
{
    testsupport::TempFolder folder;
    const QString path = folder.path() + QStringLiteral("/Rechnung_1_1_1_1.fkrf");
    Report main;
    main.addBand(Band::Detail)->add<SubReport>(QStringLiteral("ppSubReportBriefpapier"));
    HeaderHandlers h;
    h.bind(main.reportTemplate());
    main.reportTemplate().saveToFile(path);
    // A second save without save-end handler keeps the header the file has.
    main.reportTemplate().setOnSaveEnd(nullptr);
    // The new caption shows later that the second save did replace the body, and did not merely
    // leave the file as it was.
    main.setCaption(QStringLiteral("zweite Fassung"));
    main.reportTemplate().saveToFile(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(HeaderSize), h.header);
    f.close();

    Report letterhead;
    letterhead.setName(QStringLiteral("ppReportBriefpapier"));
    letterhead.addBand(Band::Summary)->add<Label>(QStringLiteral("ppLabelFirma"))->setCaption(QStringLiteral("Firma"));
    QByteArray bytes = h.header;
    // The array already holds the header. With the offset set and no handlers bound, the save adds
    // the body behind it and leaves the front as it is.
    QBuffer b(&bytes);
    b.open(QIODevice::ReadWrite);
    letterhead.reportTemplate().setOffset(HeaderSize);
    letterhead.reportTemplate().saveToStream(b);

    Report loaded;
    // This report has no load start handler that could move the offset, so it is set by hand.
    loaded.reportTemplate().setOffset(HeaderSize);
    loaded.reportTemplate().loadFromFile(path);
    EXPECT_EQ(loaded.caption(), "zweite Fassung");
    auto *sub = qobject_cast<SubReport *>(findComponent(loaded, QStringLiteral("ppSubReportBriefpapier")));
    ASSERT_TRUE(sub);
    // A subreport's child report has its own template with its own offset; the one set on the main
    // report does not reach it.
    sub->childReport()->reportTemplate().setOffset(HeaderSize);
    // Saving has left the buffer's position behind the front, so it is put back before loading.
    b.seek(0);
    sub->loadFromStream(b);
    // The search starts at the main report and must reach into the child report, to which the
    // label belongs.
    auto *firm = qobject_cast<Label *>(findComponent(loaded, QStringLiteral("ppLabelFirma")));
    ASSERT_TRUE(firm);
    EXPECT_EQ(firm->caption(), "Firma");
    EXPECT_EQ(firm->report(), sub->childReport());
    EXPECT_EQ(sub->childReport()->mainReport(), &loaded);
    EXPECT_THROW(loaded.reportTemplate().loadFromFile(folder.path() + QStringLiteral("/fehlt.fkrf")), ReportError);
}

TEST(ReportDefinition, NewTemplateEmptiesTheDefinitionAndFiresItsEvent)
{
    Report r;
    buildFullReport(r);
    HeaderHandlers h;
    h.bind(r.reportTemplate());
    r.reportTemplate().newTemplate();
    EXPECT_EQ(h.events, QStringList{"newTemplate"});
    EXPECT_TRUE(r.bands().isEmpty());
    EXPECT_TRUE(r.groups().isEmpty());
    EXPECT_EQ(r.name(), "ppReportVorgang");
    // The save start handler would set 2 as well, but the event list above shows it has not run,
    // so the value does not come from there.
    EXPECT_EQ(r.passCount(), 2);
    EXPECT_EQ(r.columns(), 1);
    EXPECT_EQ(r.units(), Report::Millimetres);
    EXPECT_TRUE(r.code().isEmpty());
}

TEST(ReportDefinition, EachBandTypeHasItsKindNameAndNothingElseNamesABand)
{
    struct Fall
    {
        Band::Type type;
        const char *kind;
    };
    for (const Fall &f : {Fall{Band::Title, "TitleBand"}, Fall{Band::Header, "HeaderBand"}, Fall{Band::Detail, "DetailBand"},
                          Fall{Band::Footer, "FooterBand"}, Fall{Band::Summary, "SummaryBand"},
                          Fall{Band::PageSummary, "PageSummaryBand"}, Fall{Band::GroupHeader, "GroupHeaderBand"},
                          Fall{Band::GroupFooter, "GroupFooterBand"}, Fall{Band::PageStyle, "PageStyleBand"}}) {
        EXPECT_EQ(Band::kindOf(f.type), QLatin1String(f.kind));
        // Starts from a type other than the expected one, so a call that returns true without
        // setting the type cannot pass.
        Band::Type type = f.type == Band::Title ? Band::Footer : Band::Title;
        EXPECT_TRUE(Band::typeOfKind(QString::fromLatin1(f.kind), &type)) << f.kind;
        EXPECT_EQ(type, f.type) << f.kind;
    }
    // Near misses: the suffix left out, alone or doubled, a small first letter, an unknown band,
    // and a component kind that is no band.
    for (const char *other : {"Summary", "Band", "", "SchlussBand", "summaryBand", "SummaryBandBand", "Label"}) {
        Band::Type type = Band::Footer;
        EXPECT_FALSE(Band::typeOfKind(QString::fromLatin1(other), &type)) << other;
        // On a refusal the caller's variable must keep its value.
        EXPECT_EQ(type, Band::Footer) << other;
    }
}

TEST(ReportDefinition, ANewBandIsFiftyDesignerPixelsHighAndThePageStyleHasNoHeightOfItsOwn)
{
    // 50 pixels at 96 dpi: 50 / 96 inch = 13229 micrometres.
    Report r;
    // Walks the enumeration by number, so it depends on Title and PageStyle enclosing the types to
    // be tested.
    for (int type = Band::Title; type <= Band::PageStyle; ++type) {
        // Group bands are left out because a group brings its own header and footer; they are
        // checked through addGroup() below.
        if (type == Band::GroupHeader || type == Band::GroupFooter)
            continue;
        EXPECT_EQ(r.addBand(Band::Type(type))->height(), type == Band::PageStyle ? 0 : 13229) << Band::kindOf(Band::Type(type)).toStdString();
    }
    Group *g = r.addGroup(QStringLiteral("GRP"));
    EXPECT_EQ(g->header()->height(), 13229);
    EXPECT_EQ(g->footer()->height(), 13229);
}
