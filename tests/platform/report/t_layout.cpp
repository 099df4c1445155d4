#include "RecordingDevice.h"
#include "TestFiles.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/Band.h"
#include "platform/report/DataComponents.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/GraphicComponents.h"
#include "platform/report/Group.h"
#include "platform/report/PrintDevice.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportWalk.h"
#include "platform/report/SubReport.h"
#include "platform/report/TextComponents.h"
#include "platform/report/TextMetrics.h"
#include "platform/richtext/RichTextFormat.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace report;

namespace {

QString run(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(120000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool havePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// An invoice-like report over positions (POSNO, GRP, TEXT, AMOUNT) with "Seite n von N" in the
// header, the positions in the detail band, a sum per group and in the summary.
struct Invoice
{
    memtable::MemDatabase database;
    memtable::MemTable positions{QStringLiteral("Positionen"), database};
    DataPipeline pipeline{QStringLiteral("ppDBPipelineVorgangspositionen"), QStringLiteral("Vorgangspositionen"), &positions};
    Report report;
    double total = 0;

    explicit Invoice(int count, int perGroup = 0)
    {
        positions.addFieldDef(QStringLiteral("POSNO"), db::FieldType::Integer);
        positions.addFieldDef(QStringLiteral("GRP"), db::FieldType::Integer);
        positions.addFieldDef(QStringLiteral("TEXT"), db::FieldType::String, 60);
        positions.addFieldDef(QStringLiteral("AMOUNT"), db::FieldType::Double);
        positions.open();
        for (int i = 1; i <= count; ++i) {
            positions.append();
            positions.field("POSNO") = 100000 + i;
            positions.field("GRP") = perGroup ? (i - 1) / perGroup : 0;
            positions.field("TEXT") = QStringLiteral("Artikel %1").arg(i);
            const double amount = (i % 97) * 1.25 + 0.5;
            positions.field("AMOUNT") = amount;
            total += amount;
            positions.post();
        }
        report.setName(QStringLiteral("ppReportVorgang"));
        report.setDataPipeline(pipeline.userName());
        report.addPipeline(&pipeline);

        Band *header = report.addBand(Band::Header);
        header->setHeight(15000);
        auto *page = header->add<SystemVariable>(QStringLiteral("ppSystemVariableSeite"));
        page->setVariableType(SystemVariable::PageNoOfCount);
        page->setLeft(150000);
        page->setWidth(40000);
        auto *title = header->add<Label>(QStringLiteral("ppLabelTitel"));
        title->setCaption(QStringLiteral("Rechnung"));
        title->setWidth(60000);

        Band *detail = report.addBand(Band::Detail);
        detail->setHeight(5000);
        auto field = [&](const char *name, const char *f, int left, const QString &format) {
            auto *t = detail->add<DBText>(QString::fromLatin1(name));
            t->setDataPipeline(pipeline.userName());
            t->setDataField(QString::fromLatin1(f));
            t->setLeft(left);
            t->setWidth(40000);
            t->setDisplayFormat(format);
        };
        field("ppDBTextPosNr", "POSNO", 0, QString());
        field("ppDBTextText", "TEXT", 30000, QString());
        field("ppDBTextBetrag", "AMOUNT", 120000, QStringLiteral("#,0.00"));

        Band *footer = report.addBand(Band::Footer);
        footer->setHeight(10000);
        footer->add<Label>(QStringLiteral("ppLabelFuss"))->setCaption(QStringLiteral("Fußzeile"));

        Band *summary = report.addBand(Band::Summary);
        summary->setHeight(8000);
        auto *sum = summary->add<DBCalc>(QStringLiteral("ppDBCalcSumme"));
        sum->setDataPipeline(pipeline.userName());
        sum->setDataField(QStringLiteral("AMOUNT"));
        sum->setDisplayFormat(QStringLiteral("\"Summe \"#,0.00"));
        sum->setLeft(100000);
        sum->setWidth(60000);

        Band *style = report.addBand(Band::PageStyle);
        style->setHeight(report.paperHeight());
        auto *mark = style->add<Label>(QStringLiteral("ppLabelEntwurf"));
        mark->setCaption(QStringLiteral("ENTWURF"));
        mark->setTop(140000);
        mark->setLeft(80000);
        mark->setWidth(60000);
        positions.first();
    }

    void addGroupSum()
    {
        Group *g = report.addGroup(QStringLiteral("GRP"));
        g->footer()->setHeight(6000);
        auto *sum = g->footer()->add<DBCalc>(QStringLiteral("ppDBCalcGruppe"));
        sum->setDataPipeline(pipeline.userName());
        sum->setDataField(QStringLiteral("AMOUNT"));
        sum->setResetGroup(QStringLiteral("GRP"));
        sum->setDisplayFormat(QStringLiteral("\"Gruppe \"0.00"));
        sum->setWidth(60000);
    }
};

// A stretching memo of numbered lines ("<prefix> 1" ...) in the band.
Memo *addNumberedMemo(Band *band, const QString &name, const QString &prefix, int lines)
{
    auto *memo = band->add<Memo>(name);
    QStringList text;
    for (int i = 1; i <= lines; ++i)
        text << QStringLiteral("%1 %2").arg(prefix).arg(i);
    memo->setText(text.join('\n'));
    memo->setStretch(true);
    return memo;
}

// The pages on which a text occurs.
QList<int> pagesWith(const QList<ReportPage> &pages, const QString &text)
{
    QList<int> list;
    for (const ReportPage &p : pages)
        if (p.texts().contains(text))
            list << p.number;
    return list;
}

} // namespace

TEST(ReportLayout, ThousandPositionsToPdfWithPageCountsAndSum)
{
    Invoice inv(1000);
    ReportRun runner(inv.report);
    const QList<ReportPage> pages = runner.run();
    const int n = int(pages.size());
    ASSERT_GT(n, 10);
    testsupport::TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("Rechnung.pdf"));
    writePdf(pages, pdf, {QStringLiteral("Rechnung 4711"), QStringLiteral("Ferolt")});
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils missing";
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(n)))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Rechnung 4711")))) << info.toStdString();
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (int i = 1; i <= 1000; ++i)
        ASSERT_TRUE(text.contains(QString::number(100000 + i))) << i;
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 1 von %1").arg(n)));
    EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von %1").arg(n)));
    EXPECT_FALSE(text.contains(QStringLiteral("von 0")));
    const QString sum = QStringLiteral("Summe ") + QLocale(QLocale::German).toString(inv.total, 'f', 2);
    EXPECT_TRUE(text.contains(sum)) << sum.toStdString();
    int code = -1;
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("10"), QStringLiteral("-png"), pdf, folder.file(QStringLiteral("s"))}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("s-*.png")}).size(), n);
}

TEST(ReportLayout, GroupFootersBandsThatDoNotFitAndMemosThatStretchOverAPageBreak)
{
    Invoice inv(24, 8);
    inv.addGroupSum();
    // Three groups, each too high for the rest of its page after the first: one page each.
    inv.report.band(Band::Detail)->setHeight(25000);
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    ASSERT_GE(pages.size(), 3);
    int footers = 0;
    for (const ReportPage &p : pages)
        for (const DrawCommand &c : p.commands) {
            EXPECT_LE(c.box.bottom(), p.height - inv.report.marginBottom()) << c.component.toStdString();
            footers += c.component == QLatin1String("ppDBCalcGruppe");
        }
    EXPECT_EQ(footers, 3);
    double first = 0;
    for (int i = 1; i <= 8; ++i)
        first += (i % 97) * 1.25 + 0.5;
    EXPECT_FALSE(pagesWith(pages, QStringLiteral("Gruppe ") + QString::number(first, 'f', 2).replace('.', ',')).isEmpty());
    // Detail bands never straddle a page: each position's three texts lie on one page.
    for (int i = 1; i <= 24; ++i)
        EXPECT_EQ(pagesWith(pages, QString::number(100000 + i)), pagesWith(pages, QStringLiteral("Artikel %1").arg(i)));

    // A memo of 40 lines at the end of a nearly full page goes on on the next page.
    Invoice memoReport(30);
    Memo *memo = addNumberedMemo(memoReport.report.band(Band::Summary), QStringLiteral("ppMemoText"), QStringLiteral("Zeile"), 40);
    memo->setTop(9000);
    memo->setWidth(80000);
    const QList<ReportPage> memoPages = ReportRun(memoReport.report).run();
    const QList<int> startPage = pagesWith(memoPages, QStringLiteral("Zeile 1"));
    const QList<int> endPage = pagesWith(memoPages, QStringLiteral("Zeile 40"));
    ASSERT_EQ(startPage.size(), 1);
    ASSERT_EQ(endPage.size(), 1);
    EXPECT_EQ(endPage[0], startPage[0] + 1);
    for (int i = 1; i <= 40; ++i)
        EXPECT_EQ(pagesWith(memoPages, QStringLiteral("Zeile %1").arg(i)).size(), 1) << i;
}

TEST(ReportLayout, PageHandlersChangeTheirPageAndThePageStyleLiesUnderneath)
{
    Invoice inv(300);
    Component *title = findComponent(inv.report, QStringLiteral("ppLabelTitel"));
    Band *header = inv.report.band(Band::Header);
    ReportRun runner(inv.report);
    QList<int> headerHeights;
    runner.setOnStartPage([&](ReportRun &r) {
        title->setVisible(r.pageNo() != 1);
        header->setHeight(r.pageNo() == 1 ? 15000 : 30000);
        headerHeights << header->height();
    });
    runner.setOnEndPage([&](ReportRun &r) {
        DrawCommand c;
        c.text = QStringLiteral("Proformarechnung");
        c.box = QRect(60000, 5000, 90000, 8000);
        c.font = QFont(QStringLiteral("Arial"), 18);
        c.color = Qt::blue;
        r.currentPage().commands << c;
    });
    const QList<ReportPage> pages = runner.run();
    ASSERT_GT(pages.size(), 2);
    EXPECT_EQ(pagesWith(pages, QStringLiteral("Rechnung")).first(), 2);
    EXPECT_EQ(pagesWith(pages, QStringLiteral("Rechnung")).size(), pages.size() - 1);
    for (const ReportPage &p : pages) {
        EXPECT_EQ(p.commands.first().text, "ENTWURF") << p.number;
        EXPECT_EQ(p.commands.last().text, "Proformarechnung") << p.number;
        int firstDetail = INT_MAX;
        for (const DrawCommand &c : p.commands)
            if (c.component == QLatin1String("ppDBTextPosNr"))
                firstDetail = std::min(firstDetail, c.box.top());
        if (firstDetail != INT_MAX) {
            EXPECT_EQ(firstDetail, inv.report.marginTop() + (p.number == 1 ? 15000 : 30000)) << p.number;
        }
    }
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils missing";
    testsupport::TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("p.pdf"));
    writePdf(pages, pdf, {});
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_EQ(text.count(QStringLiteral("Proformarechnung")), pages.size());
}

TEST(ReportLayout, AStartPageHandlerThatDependsOnThePageCountPrintsTheRealCount)
{
    // A letterhead shown by page range: from page X = 2 up to the last Y = 1 pages excluded. Its
    // header reserves more room, so showing it changes the page count.
    Invoice inv(1);
    Band *detail = inv.report.band(Band::Detail);
    detail->setHeight(200000); // about one page per row
    Invoice five(5);
    five.report.band(Band::Detail)->setHeight(200000);
    Band *header = five.report.band(Band::Header);
    auto *letterhead = five.report.band(Band::PageStyle)->add<SubReport>(QStringLiteral("ppSubReportBriefpapier"));
    letterhead->setTag(1);
    letterhead->childReport()->addBand(Band::Detail)->add<Label>(QStringLiteral("ppLabelBriefkopf"))->setCaption(QStringLiteral("Briefkopf"));
    ReportRun runner(five.report);
    runner.setOnStartPage([&](ReportRun &r) {
        const int page = r.pageNo(), x = 2, y = 1, n = r.pageCount();
        const int rest = n - y - x;
        const bool visible = page >= x && (rest <= 0 || page <= rest + x);
        letterhead->setVisible(visible);
        header->setHeight(visible ? 40000 : 15000);
    });
    const QList<ReportPage> pages = runner.run();
    const int n = int(pages.size());
    EXPECT_EQ(n, 5);
    EXPECT_EQ(pagesWith(pages, QStringLiteral("Briefkopf")), (QList<int>{2, 3, 4}));
    for (const ReportPage &p : pages)
        EXPECT_TRUE(p.texts().contains(QStringLiteral("Seite %1 von %2").arg(p.number).arg(n))) << p.number;
    EXPECT_LE(runner.passNo(), 4);
}

TEST(ReportLayout, ImageAndPdfShowTheSamePagesAtTheSamePositions)
{
    Invoice inv(60);
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    const QImage image = renderImage(pages.first(), 96);
    EXPECT_EQ(image.width(), qRound(210.0 / 25.4 * 96));
    // Something was drawn where the first position number lies.
    const DrawCommand *posNo = nullptr;
    for (const DrawCommand &c : pages.first().commands)
        if (c.text == QLatin1String("100001"))
            posNo = &c;
    ASSERT_TRUE(posNo);
    bool ink = false;
    const double s = 96 / 25400.0;
    for (int x = int(posNo->box.left() * s); x < int((posNo->box.left() + 10000) * s); ++x)
        for (int y = int(posNo->box.top() * s); y < int(posNo->box.bottom() * s); ++y)
            ink |= image.pixelColor(x, y) != Qt::white;
    EXPECT_TRUE(ink);
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils missing";
    testsupport::TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("b.pdf"));
    writePdf(pages, pdf, {});
    const QString bbox = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                           QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>100001</word>"));
    const QRegularExpressionMatch m = word.match(bbox);
    ASSERT_TRUE(m.hasMatch()) << bbox.left(2000).toStdString();
    const double xMm = m.captured(1).toDouble() * 25.4 / 72;
    EXPECT_NEAR(xMm, posNo->box.left() / 1000.0, 0.1);
    const int pdfPages = int(run(QStringLiteral("pdfinfo"), {pdf}).section(QStringLiteral("Pages:"), 1).trimmed().section('\n', 0, 0).toInt());
    EXPECT_EQ(pdfPages, pages.size());
}

namespace {

// A parts list under each invoice position: a child report over its own table, linked by POSNO.
struct PartsSubReport
{
    memtable::MemTable details;
    std::unique_ptr<DataPipeline> parts;
    SubReport *sub = nullptr;
    DBText *part = nullptr;

    PartsSubReport(Invoice &inv, std::initializer_list<std::pair<int, const char *>> rows)
        : details(QStringLiteral("Stueckliste"), inv.database)
    {
        details.addFieldDef(QStringLiteral("POSNO"), db::FieldType::Integer);
        details.addFieldDef(QStringLiteral("PART"), db::FieldType::String, 40);
        details.open();
        for (const auto &[pos, name] : rows) {
            details.append();
            details.field("POSNO") = pos;
            details.field("PART") = QString::fromUtf8(name);
            details.post();
        }
        parts = std::make_unique<DataPipeline>(QStringLiteral("ppDBPipelineStueckliste"), QStringLiteral("Stueckliste"), &details);
        parts->setMaster(&inv.pipeline, {{QStringLiteral("POSNO"), QStringLiteral("POSNO")}});
        inv.report.addPipeline(parts.get());
        sub = inv.report.band(Band::Detail)->add<SubReport>(QStringLiteral("ppSubReportTeile"));
        sub->setTop(5000);
        sub->setHeight(0);
        sub->childReport()->setDataPipeline(QStringLiteral("Stueckliste"));
        Band *childDetail = sub->childReport()->addBand(Band::Detail);
        childDetail->setHeight(4000);
        part = childDetail->add<DBText>(QStringLiteral("ppDBTextTeil"));
        part->setDataPipeline(QStringLiteral("Stueckliste"));
        part->setDataField(QStringLiteral("PART"));
        part->setLeft(30000);
    }
};

} // namespace

TEST(ReportLayout, AMasterDetailSubReportPrintsEachMastersRowsUnderIt)
{
    Invoice inv(3);
    PartsSubReport teile(inv, {{100003, "Schraube"}, {100001, "Bein"}, {100001, "Platte"}, {100003, "Mutter"}});
    DBText *part = teile.part;

    const QList<ReportPage> pages = ReportRun(inv.report).run();
    ASSERT_EQ(pages.size(), 1);
    QStringList order;
    QList<int> tops;
    for (const DrawCommand &c : pages.first().commands)
        if (c.component == QLatin1String("ppDBTextPosNr") || c.component == QLatin1String("ppDBTextTeil")) {
            order << c.text;
            tops << c.box.top();
        }
    EXPECT_EQ(order, (QStringList{"100001", "Bein", "Platte", "100002", "100003", "Schraube", "Mutter"}));
    EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end()));

    part->setDataField(QStringLiteral("FEHLT"));
    try {
        ReportRun(inv.report).run();
        FAIL();
    } catch (const ReportError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("ppDBTextTeil"))) << e.message().toStdString();
    }
}


TEST(ReportLayout, APrintDeviceReceivesTheJobOfTheReport)
{
    Invoice inv(80);
    inv.report.setPrinterName(QStringLiteral("Fax-Drucker"));
    inv.report.setCopies(3);
    inv.report.setDocumentName(QStringLiteral("Rechnung 4711"));
    RecordingDevice device;
    int finished = 0;
    QObject::connect(&device, &PrintDevice::finished, [&] { ++finished; });
    printReport(inv.report, device);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(device.job.printerName, "Fax-Drucker");
    EXPECT_EQ(device.job.copies, 3);
    EXPECT_EQ(device.job.documentName, "Rechnung 4711");
    EXPECT_EQ(device.job.paperWidth, 210000);
    ASSERT_FALSE(device.printed.isEmpty());
    EXPECT_TRUE(device.printed.last().texts().contains(
        QStringLiteral("Seite %1 von %1").arg(device.printed.size())));

    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils missing";
    testsupport::TempFolder folder;
    PrinterDevice printer;
    printer.setOutputFileName(folder.file(QStringLiteral("druck.pdf")));
    int done = 0;
    QObject::connect(&printer, &PrintDevice::finished, [&] { ++done; });
    printReport(inv.report, printer);
    EXPECT_EQ(done, 1);
    const QString info = run(QStringLiteral("pdfinfo"), {folder.file(QStringLiteral("druck.pdf"))});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(device.printed.size())))) << info.toStdString();
}

TEST(ReportLayout, SectionSubReportsPrintOnPagesOfTheirOwnAndCountAcrossThem)
{
    // The section in the title band comes before the positions, in the summary band after them.
    for (const Band::Type holder : {Band::Title, Band::Summary}) {
        SCOPED_TRACE(holder == Band::Title ? "title" : "summary");
        Invoice inv(3);
        Band *band = inv.report.band(holder) ? inv.report.band(holder) : inv.report.addBand(holder);
        band->setHeight(std::max(band->height(), 8000));
        band->add<Label>(QStringLiteral("ppLabelVorSektion"))->setCaption(QStringLiteral("Vor der Sektion"));
        auto *sub = band->add<SubReport>(QStringLiteral("ppSubReportAGB"));
        sub->setPrintBehavior(SubReport::Section);
        sub->setTop(4000);
        Report &agb = *sub->childReport();
        agb.setOrientation(Report::Landscape);
        Band *head = agb.addBand(Band::Header);
        head->setHeight(12000);
        head->add<Label>(QStringLiteral("ppLabelAGBKopf"))->setCaption(QStringLiteral("Allgemeine Geschäftsbedingungen"));
        auto *no = head->add<SystemVariable>(QStringLiteral("ppSystemVariableAGBSeite"));
        no->setVariableType(SystemVariable::PageNoOfCount);
        no->setLeft(200000);
        no->setWidth(50000);
        agb.addBand(Band::Footer)->setHeight(8000);
        agb.band(Band::Footer)->add<Label>(QStringLiteral("ppLabelAGBFuss"))->setCaption(QStringLiteral("AGB-Fuß"));
        addNumberedMemo(agb.addBand(Band::Detail), QStringLiteral("ppMemoAGB"), QStringLiteral("Paragraf"), 60)->setWidth(200000);

        ReportRun runner(inv.report);
        QList<int> handledAsSection; // pages whose start-page handler saw the section's report
        runner.setOnStartPage([&](ReportRun &r) {
            if (&r.pageReport() == &agb && r.passNo() == 2)
                handledAsSection << r.pageNo();
        });
        const QList<ReportPage> pages = runner.run();
        const int n = int(pages.size());
        const QList<int> agbPages = pagesWith(pages, QStringLiteral("Allgemeine Geschäftsbedingungen"));
        ASSERT_GE(agbPages.size(), 2); // 60 lines do not fit one landscape page
        EXPECT_EQ(handledAsSection, agbPages);
        const QList<int> mainPages = pagesWith(pages, QStringLiteral("Rechnung"));
        EXPECT_EQ(int(agbPages.size() + mainPages.size()), n);
        const QList<int> positions = pagesWith(pages, QStringLiteral("100001"));
        ASSERT_EQ(positions.size(), 1);
        if (holder == Band::Title) {
            // Cover page, the section's pages, then the positions on a new page of the invoice.
            EXPECT_EQ(pagesWith(pages, QStringLiteral("Vor der Sektion")), QList<int>{1});
            EXPECT_EQ(agbPages.first(), 2);
            EXPECT_EQ(positions.first(), agbPages.last() + 1);
            EXPECT_EQ(mainPages, (QList<int>{1, n}));
        } else {
            // The section in the last band leaves no empty invoice page behind it.
            EXPECT_EQ(mainPages, QList<int>{1});
            EXPECT_EQ(agbPages.last(), n);
        }
        for (const ReportPage &p : pages) {
            SCOPED_TRACE(p.number);
            // Page numbers and "n von N" run on across the section's pages, in either header.
            EXPECT_TRUE(p.texts().contains(QStringLiteral("Seite %1 von %2").arg(p.number).arg(n)));
            const bool section = agbPages.contains(p.number);
            // The section's own page setup, header, footer and page style (it has none).
            EXPECT_EQ(p.width > p.height, section);
            EXPECT_EQ(p.texts().contains(QStringLiteral("AGB-Fuß")), section);
            EXPECT_EQ(p.texts().contains(QStringLiteral("Fußzeile")), !section);
            EXPECT_EQ(p.texts().contains(QStringLiteral("ENTWURF")), !section);
        }
        for (int i = 1; i <= 60; ++i)
            EXPECT_EQ(pagesWith(pages, QStringLiteral("Paragraf %1").arg(i)).size(), 1) << i;
        if (holder == Band::Summary) {
            const QString sum = QStringLiteral("Summe ") + QLocale(QLocale::German).toString(inv.total, 'f', 2);
            EXPECT_EQ(pagesWith(pages, sum), QList<int>{1});
        }
        if (holder != Band::Title || !havePoppler())
            continue;
        // The PDF device and the printer give each page its own size.
        testsupport::TempFolder folder;
        const QString pdf = folder.file(QStringLiteral("agb.pdf")), printed = folder.file(QStringLiteral("druck.pdf"));
        writePdf(pages, pdf, {});
        PrinterDevice printer;
        printer.setOutputFileName(printed);
        printer.print(pages, printJobOf(inv.report));
        for (const QString &file : {pdf, printed}) {
            SCOPED_TRACE(file.toStdString());
            const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                                 QString::number(n), file});
            for (int i = 1; i <= n; ++i) {
                const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page\\s+%1 size:\\s+([0-9.]+) x ([0-9.]+)").arg(i)).match(info);
                ASSERT_TRUE(m.hasMatch()) << info.toStdString();
                EXPECT_EQ(m.captured(1).toDouble() > m.captured(2).toDouble(), agbPages.contains(i)) << i;
            }
            const QString text = run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
            EXPECT_TRUE(text.contains(QStringLiteral("Seite 2 von %1").arg(n)));
            EXPECT_TRUE(text.contains(QStringLiteral("Paragraf 60")));
        }
    }
}

TEST(ReportLayout, TemplateFontsMapToInstalledMetricCompatibleFonts)
{
    const struct
    {
        const char *family;
        const char *expected;
    } cases[] = {
        {"Arial", "Liberation Sans"},       {"arial", "Liberation Sans"},
        {"Arial CE", "Liberation Sans"},    {"MS Sans Serif", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"}, {"Times New Roman TUR", "Liberation Serif"},
        {"Courier New", "Liberation Mono"}, {"Courier", "Liberation Mono"},
        {"Calibri", "Carlito"},             {"Tahoma", "DejaVu Sans"},
        {"Georgia", "DejaVu Serif"},        {"Lucida Console", "DejaVu Sans Mono"},
        {"WST_Germ", "DejaVu Sans"},        {"Liberation Sans", "Liberation Sans"},
    };
    for (const auto &c : cases) {
        const QString family = QString::fromLatin1(c.family);
        EXPECT_EQ(substituteFamily(family), QString::fromLatin1(c.expected)) << c.family;
        // The font drawn is the one the table names, not a stand-in fontconfig picked.
        EXPECT_EQ(QFontInfo(substitutedFont(QFont(family, 10))).family(), QString::fromLatin1(c.expected)) << c.family;
    }
    // A missing metric-compatible font falls back to the DejaVu face of its kind.
    const QString cambria = substituteFamily(QStringLiteral("Cambria"));
    EXPECT_TRUE(cambria == QLatin1String("Caladea") ? QFontDatabase::hasFamily(cambria) : cambria == QLatin1String("DejaVu Serif"))
        << cambria.toStdString();
    // Every font name templates use lands on an installed family.
    const QStringList templateFonts = QStringLiteral(
        "Arial|Arial Baltic|Arial Black|Arial CE|Arial CYR|Arial Greek|Arial TUR|Comic Sans MS|Courier|Courier New|"
        "Courier New Baltic|Courier New CE|Courier New CYR|Courier New Greek|Courier New TUR|Estrangelo Edessa|Fixedsys|"
        "Franklin Gothic Medium|Gautami|Georgia|Impact|Kartika|Latha|Lucida Console|Lucida Sans|Lucida Sans Unicode|"
        "Mangal|Marlett|Microsoft Sans Serif|Modern|MS Sans Serif|MS Serif|MV Boli|Palatino Linotype|Raavi|Roman|Script|"
        "Shruti|Small Fonts|Sylfaen|Symbol|System|Tahoma|Terminal|Times New Roman|Times New Roman Baltic|"
        "Times New Roman CE|Times New Roman CYR|Times New Roman Greek|Times New Roman TUR|Trebuchet MS|Tunga|Verdana|"
        "Vrinda|Webdings|Wingdings|WST_Czec|WST_Engl|WST_Fren|WST_Germ|WST_Ital|WST_Span|WST_Swed").split('|');
    ASSERT_EQ(templateFonts.size(), 63);
    for (const QString &f : templateFonts) {
        const QString to = substituteFamily(f);
        EXPECT_NE(to, f) << f.toStdString();
        EXPECT_TRUE(QFontDatabase::hasFamily(to)) << f.toStdString() << " -> " << to.toStdString();
    }
}

TEST(ReportLayout, RememberedMeasurementsBelongToTheirFontWidthAndWrap)
{
    // The same text asked again in another font, width or wrap gets its own measurement.
    const QString text = QStringLiteral("Ein langer Positionstext, der auf schmalen Spalten umbricht");
    QFont klein(QStringLiteral("Arial"), 8), gross(QStringLiteral("Arial"), 16), fett(QStringLiteral("Arial"), 8);
    fett.setBold(true);
    for (int round = 0; round < 2; ++round) {
        EXPECT_LT(textWidth(text, klein), textWidth(text, gross)) << round;
        EXPECT_LT(textWidth(text, klein), textWidth(text, fett)) << round;
        EXPECT_LT(lineHeight(klein), lineHeight(gross)) << round;
        EXPECT_LT(wrapText(text, klein, 40000, true).size(), wrapText(text, gross, 40000, true).size()) << round;
        EXPECT_LT(wrapText(text, klein, 80000, true).size(), wrapText(text, klein, 30000, true).size()) << round;
        EXPECT_EQ(wrapText(text, klein, 30000, false), QStringList{text}) << round;
    }
}

TEST(ReportLayout, TheSameNumberInTwoFormatsKeepsEachFormatInBothPasses)
{
    Invoice inv(30);
    Band *detail = inv.report.band(Band::Detail);
    auto *zweiStellen = detail->add<DBText>(QStringLiteral("ppDBTextBetragGanz"));
    zweiStellen->setDataPipeline(inv.pipeline.userName());
    zweiStellen->setDataField(QStringLiteral("AMOUNT"));
    zweiStellen->setLeft(160000);
    zweiStellen->setWidth(30000);
    zweiStellen->setDisplayFormat(QStringLiteral("\"EUR \"0"));
    ReportRun runner(inv.report);
    const QList<ReportPage> pages = runner.run();
    QStringList texts;
    for (const ReportPage &p : pages)
        texts << p.texts();
    // Position 1: 1.25 + 0.5; the page count makes the layout pass twice.
    EXPECT_TRUE(texts.contains(QStringLiteral("1,75"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("EUR 2"))) << texts.join('|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("EUR 1,75")));
}

TEST(ReportLayout, ABandThatExactlyFillsTheRoomLeftStaysOnItsPageAndAGroupPageBreakSkipsTheFirstRow)
{
    // Room for exactly ten detail bands: margins 10000, header 15000, ten x 5000, footer 10000.
    Invoice exact(20);
    exact.report.setMarginTop(10000);
    exact.report.setMarginBottom(10000);
    exact.report.setPaperHeight(10000 + 15000 + 10 * 5000 + 10000 + 10000);
    const QList<ReportPage> pages = ReportRun(exact.report).run();
    struct Fall
    {
        int position, page;
    };
    for (const Fall &f : {Fall{1, 1}, Fall{10, 1}, Fall{11, 2}, Fall{20, 2}})
        EXPECT_EQ(pagesWith(pages, QString::number(100000 + f.position)), QList<int>{f.page}) << f.position;
    // The summary no longer fits behind the twentieth position.
    EXPECT_EQ(pages.size(), 3);
    // Without a summary, a last band that exactly fills its page leaves no empty page behind.
    exact.report.band(Band::Summary)->setVisible(false);
    EXPECT_EQ(ReportRun(exact.report).run().size(), 2);

    // A group that starts a new page does so between groups, never before the report's first row.
    Invoice grouped(24, 8);
    grouped.addGroupSum();
    grouped.report.groups().first()->setNewPage(true);
    Band *groupHeader = grouped.report.groups().first()->header();
    groupHeader->setHeight(5000);
    groupHeader->add<Label>(QStringLiteral("ppLabelGruppenkopf"))->setCaption(QStringLiteral("Gruppenkopf"));
    const QList<ReportPage> groupPages = ReportRun(grouped.report).run();
    for (const Fall &f : {Fall{1, 1}, Fall{8, 1}, Fall{9, 2}, Fall{16, 2}, Fall{17, 3}, Fall{24, 3}})
        EXPECT_EQ(pagesWith(groupPages, QString::number(100000 + f.position)), QList<int>{f.page}) << f.position;
    EXPECT_EQ(groupPages.size(), 3);
    // Each group, the first one too, opens with its header.
    EXPECT_EQ(pagesWith(groupPages, QStringLiteral("Gruppenkopf")), (QList<int>{1, 2, 3}));
}

TEST(ReportLayout, ABandTallerThanAPageBeginsUnderTheFirstHeaderAndIsCutBetweenItsComponents)
{
    // Room of 50000 per page; the only position's detail band holds six parts of 25000 one under the other.
    Invoice inv(1);
    inv.report.setMarginTop(10000);
    inv.report.setMarginBottom(10000);
    inv.report.setPaperHeight(10000 + 15000 + 50000 + 10000 + 10000);
    Band *detail = inv.report.band(Band::Detail);
    detail->setHeight(6 * 25000);
    for (int i = 0; i < 6; ++i) {
        // Shapes keep their designed height; texts are drawn line by line.
        auto *part = detail->add<Shape>(QStringLiteral("ppShapeTeil%1").arg(i + 1));
        part->setTop(i * 25000 + (i == 0 ? 6000 : 0));
        part->setHeight(i == 0 ? 19000 : 25000);
        part->setWidth(40000);
    }
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    // Each part that ends exactly at the page's end stays on it, at the place the band gives it.
    struct Fall
    {
        int part, page, top;
    };
    for (const Fall &f : {Fall{1, 1, 31000}, Fall{2, 1, 50000}, Fall{3, 2, 25000}, Fall{4, 2, 50000}, Fall{5, 3, 25000},
                          Fall{6, 3, 50000}}) {
        SCOPED_TRACE(f.part);
        const QString name = QStringLiteral("ppShapeTeil%1").arg(f.part);
        QList<std::pair<int, QPoint>> placed;
        for (const ReportPage &p : pages)
            for (const DrawCommand &c : p.commands)
                if (c.component == name)
                    placed.append({p.number, c.box.topLeft()});
        EXPECT_EQ(placed, (QList<std::pair<int, QPoint>>{{f.page, QPoint(inv.report.marginLeft(), f.top)}}));
    }
    EXPECT_EQ(pagesWith(pages, QStringLiteral("100001")), QList<int>{1});
}

namespace {

// Every text a component printed, over all pages, in order.
QStringList allTextsOf(const QList<ReportPage> &pages, const QString &component)
{
    QStringList list;
    for (const ReportPage &p : pages)
        for (const DrawCommand &c : p.commands)
            if (c.component == component && c.kind == DrawCommand::Text)
                list << c.text;
    return list;
}

DBCalc *addCalc(Invoice &inv, const QString &name, DBCalc::CalcType type, const QString &field, int top)
{
    auto *calc = inv.report.band(Band::Summary)->add<DBCalc>(name);
    calc->setDataPipeline(inv.pipeline.userName());
    calc->setDataField(field);
    calc->setCalcType(type);
    calc->setDisplayFormat(QStringLiteral("0.000"));
    calc->setTop(top);
    calc->setWidth(40000);
    return calc;
}

} // namespace

TEST(ReportLayout, CalculationsOfEveryKindOverTheRowsAndOverNone)
{
    struct Fall
    {
        const char *name;
        DBCalc::CalcType type;
        const char *field;
        const char *overFour, *overNone;
    };
    // The amounts of the four positions: 1.75, 3.00, 4.25 and 5.50; a last row without an amount
    // counts as a row only.
    const Fall faelle[] = {
        {"ppDBCalcSum", DBCalc::Sum, "AMOUNT", "14,500", "0,000"},
        {"ppDBCalcCount", DBCalc::Count, "AMOUNT", "4", "0"},
        {"ppDBCalcRows", DBCalc::Count, "", "5", "1"},
        {"ppDBCalcMin", DBCalc::Minimum, "AMOUNT", "1,750", "0,000"},
        {"ppDBCalcMax", DBCalc::Maximum, "AMOUNT", "5,500", "0,000"},
        {"ppDBCalcAverage", DBCalc::Average, "AMOUNT", "3,625", "0,000"},
    };
    for (const int rows : {4, 0}) {
        Invoice inv(rows);
        inv.positions.append();
        inv.positions.field("POSNO") = 199999;
        inv.positions.post();
        inv.positions.first();
        inv.report.band(Band::Summary)->setHeight(40000);
        int top = 0;
        for (const Fall &f : faelle)
            addCalc(inv, QString::fromLatin1(f.name), f.type, QString::fromLatin1(f.field), top += 5000);
        const QList<ReportPage> pages = ReportRun(inv.report).run();
        for (const Fall &f : faelle)
            EXPECT_EQ(allTextsOf(pages, QString::fromLatin1(f.name)), QStringList{QString::fromLatin1(rows ? f.overFour : f.overNone)})
                << f.name << " over " << rows;
    }
}

TEST(ReportLayout, RowNumbersCountFromOneAndBlankWhenZeroHidesOnlyZeros)
{
    Invoice inv(4, 2); // groups 0, 0, 1, 1
    Band *detail = inv.report.band(Band::Detail);
    detail->add<SystemVariable>(QStringLiteral("ppSystemVariableZeile"))->setVariableType(SystemVariable::DataRowNo);
    for (const auto &[name, blank] : {std::pair{"ppDBTextGruppeLeer", true}, std::pair{"ppDBTextGruppe", false}}) {
        auto *t = detail->add<DBText>(QString::fromLatin1(name));
        t->setDataPipeline(inv.pipeline.userName());
        t->setDataField(QStringLiteral("GRP"));
        t->setBlankWhenZero(blank);
        t->setLeft(blank ? 170000 : 180000);
        t->setWidth(10000);
    }
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    EXPECT_EQ(allTextsOf(pages, QStringLiteral("ppSystemVariableZeile")), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(allTextsOf(pages, QStringLiteral("ppDBTextGruppe")), (QStringList{"0", "0", "1", "1"}));
    QStringList shown = allTextsOf(pages, QStringLiteral("ppDBTextGruppeLeer"));
    shown.removeAll(QString());
    EXPECT_EQ(shown, (QStringList{"1", "1"}));
}

TEST(ReportLayout, AMailMergeRichTextPrintsTheFieldsOfEachRow)
{
    Invoice inv(2);
    // A field is found by its alias and by its name.
    inv.pipeline.setFieldAlias(QStringLiteral("POSNO"), QStringLiteral("Positionsnummer"));
    Band *detail = inv.report.band(Band::Detail);
    const QByteArray text = ferolt::richtext::fromPlainText(QStringLiteral(
        "Pos. <<Vorgangspositionen.Positionsnummer>>/<<Vorgangspositionen.POSNO>>: <<Vorgangspositionen.TEXT>> <<Vorgangspositionen.FEHLT>> <<Fremd.POSNO>>"));
    for (const auto &[name, merge] : {std::pair{"ppRichTextSerie", true}, std::pair{"ppRichTextFest", false}}) {
        auto *r = detail->add<RichText>(QString::fromLatin1(name));
        r->setRichText(text);
        r->setMailMerge(merge);
        r->setLeft(merge ? 60000 : 90000);
        r->setWidth(30000);
    }
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    QStringList merged, fixed;
    for (const ReportPage &p : pages)
        for (const DrawCommand &c : p.commands)
            if (c.kind == DrawCommand::RichText)
                (c.component == QLatin1String("ppRichTextSerie") ? merged : fixed) << ferolt::richtext::toPlainText(c.bytes);
    // Unknown fields and pipelines keep their token.
    EXPECT_EQ(merged, (QStringList{QStringLiteral("Pos. 100001/100001: Artikel 1 <<Vorgangspositionen.FEHLT>> <<Fremd.POSNO>>"),
                                   QStringLiteral("Pos. 100002/100002: Artikel 2 <<Vorgangspositionen.FEHLT>> <<Fremd.POSNO>>")}));
    EXPECT_EQ(fixed, (QStringList(2, ferolt::richtext::toPlainText(text))));
}

TEST(ReportLayout, AMemoStretchesOnlyWhenItStretchesOrSizesItselfAndIsCutOtherwise)
{
    struct Fall
    {
        bool stretch, autoSize;
        int lines;
    };
    // A box one line high: a memo that neither stretches nor sizes itself shows its first line.
    for (const Fall &f : {Fall{false, false, 1}, Fall{true, false, 5}, Fall{false, true, 5}, Fall{true, true, 5}}) {
        Invoice inv(0);
        Memo *memo = addNumberedMemo(inv.report.band(Band::Summary), QStringLiteral("ppMemoText"), QStringLiteral("Zeile"), 5);
        memo->setStretch(f.stretch);
        memo->setAutoSize(f.autoSize);
        memo->setHeight(1);
        memo->setWidth(100000);
        QStringList erwartet;
        for (int i = 1; i <= f.lines; ++i)
            erwartet << QStringLiteral("Zeile %1").arg(i);
        EXPECT_EQ(allTextsOf(ReportRun(inv.report).run(), QStringLiteral("ppMemoText")), erwartet)
            << "stretch " << f.stretch << " autoSize " << f.autoSize;
    }
}

TEST(ReportLayout, WhatFollowsABandCutOverPagesStartsWhereItsLastPartEnds)
{
    // As above with five parts: the last page holds the fifth part from 25000 to 50000.
    Invoice inv(1);
    inv.report.setMarginTop(10000);
    inv.report.setMarginBottom(10000);
    inv.report.setPaperHeight(10000 + 15000 + 50000 + 10000 + 10000);
    Band *detail = inv.report.band(Band::Detail);
    detail->setHeight(5 * 25000);
    for (int i = 0; i < 5; ++i) {
        auto *part = detail->add<Shape>(QStringLiteral("ppShapeTeil%1").arg(i + 1));
        part->setTop(i * 25000);
        part->setHeight(25000);
        part->setWidth(40000);
    }
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    ASSERT_EQ(pages.size(), 3);
    QList<std::pair<int, int>> summe;
    for (const ReportPage &p : pages)
        for (const DrawCommand &c : p.commands)
            if (c.component == QLatin1String("ppDBCalcSumme"))
                summe.append({p.number, c.box.top()});
    EXPECT_EQ(summe, (QList<std::pair<int, int>>{{3, 50000}}));
}

TEST(ReportLayout, APageBreakEndsThePageAfterItsBand)
{
    Invoice inv(3);
    inv.report.band(Band::Detail)->add<PageBreak>(QStringLiteral("ppPageBreak1"));
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(pagesWith(pages, QString::number(100000 + i)), QList<int>{i}) << i;
    EXPECT_EQ(pagesWith(pages, QStringLiteral("Summe 9,00")), QList<int>{4});
    EXPECT_EQ(pages.size(), 4);
    // Nothing after the last break: no empty page behind it.
    inv.report.band(Band::Summary)->setVisible(false);
    const QList<ReportPage> ohne = ReportRun(inv.report).run();
    EXPECT_EQ(ohne.size(), 3);
    EXPECT_EQ(pagesWith(ohne, QStringLiteral("Seite 3 von 3")), QList<int>{3});
}

TEST(ReportLayout, ABandGrowsByItsChildReportsRowsBelowTheSubReportsTop)
{
    Invoice inv(3);
    PartsSubReport teile(inv, {{100001, "Bein"}, {100001, "Platte"}, {100003, "Schraube"}});
    SubReport *sub = teile.sub;
    teile.part->setHeight(3000);
    // The child's summary and footer follow its rows, 2000 each.
    for (const auto &[type, text] : {std::pair{Band::Summary, "Teile Ende"}, std::pair{Band::Footer, "Teile Fuss"}}) {
        Band *b = sub->childReport()->addBand(type);
        b->setHeight(2000);
        auto *l = b->add<Label>(QStringLiteral("ppLabel%1").arg(int(type)));
        l->setCaption(QString::fromLatin1(text));
        l->setHeight(1000);
        l->setLeft(60000);
    }

    const QList<ReportPage> pages = ReportRun(inv.report).run();
    ASSERT_EQ(pages.size(), 1);
    QMultiHash<QString, int> tops;
    for (const DrawCommand &c : pages.first().commands)
        if (c.kind == DrawCommand::Text)
            tops.insert(c.text, c.box.top());
    const auto top = [&](const char *text) { return tops.value(QString::fromLatin1(text)); };
    // The detail band of 5000 holds the sub-report at 5000: two parts make it 5000 + 2 x 4000 + 2 x 2000.
    EXPECT_EQ(top("100002") - top("100001"), 17000);
    EXPECT_EQ(top("100003") - top("100002"), 9000);
    EXPECT_EQ(top("Bein") - top("100001"), 5000);
    EXPECT_EQ(top("Platte") - top("100001"), 9000);
    EXPECT_EQ(top("Schraube") - top("100003"), 5000);
    EXPECT_EQ(tops.count(QStringLiteral("Teile Ende")), 3);
    EXPECT_EQ(tops.count(QStringLiteral("Teile Fuss")), 3);
    QList<int> ende = tops.values(QStringLiteral("Teile Ende")), fuss = tops.values(QStringLiteral("Teile Fuss"));
    std::sort(ende.begin(), ende.end());
    std::sort(fuss.begin(), fuss.end());
    EXPECT_EQ(ende, (QList<int>{top("100001") + 13000, top("100002") + 5000, top("100003") + 9000}));
    EXPECT_EQ(fuss, (QList<int>{top("100001") + 15000, top("100002") + 7000, top("100003") + 11000}));
}
