// The engine's two passes and PDF output of a 1,000-position invoice, and as baseline the same
// pages, texts, fonts and positions drawn by plain QPainter/QPdfWriter code.

#include "platform/format/NumberFormat.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/Band.h"
#include "platform/report/DataComponents.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/GraphicComponents.h"
#include "platform/report/Group.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportRun.h"
#include "platform/report/TextComponents.h"
#include "platform/report/TextMetrics.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace report;

namespace {

// Times the report engine on a generated invoice held in memory tables and compares it with a
// hand-written painter loop over the same rows. One shared fixture holds the tables, the pipelines
// on them and the finished report layout. The engine benchmarks run that report, once with and
// once without writing the PDF, while the plain one walks the tables itself and does its own page
// breaks, group sums, headers and footers. Sizes are in thousandths of a millimetre, and the plain
// loop repeats the layout's numbers, so a change to a band has to be made in both places.
constexpr int Positions = 1000;
// Used by the detail band and by the plain loop alike, so that both break pages after the same
// number of rows.
constexpr int DetailHeight = 5000;
constexpr int HeadFields = 15;
// Counts POSNO and GRP as well, so the value columns are V2 to V7.
constexpr int DetailFields = 8;

QByteArray logo()
{
    // The 300 by 120 picture has the same 2.5 to 1 ratio as its 40,000 by 16,000 frame, so it
    // fills the frame with its aspect kept.
    QImage image(300, 120, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "PNG");
    return bytes;
}

// Members are built in this order and destroyed in reverse: the tables need the database, the
// pipelines point to the tables, and the report refers to the pipelines. The picture is ready
// before the constructor body hands it to the image component.
struct Fixture
{
    memtable::MemDatabase database;
    memtable::MemTable heads{QStringLiteral("Kopf"), database};
    memtable::MemTable positions{QStringLiteral("Positionen"), database};
    DataPipeline head{QStringLiteral("ppDBPipelineVorgangHauptdaten"), QStringLiteral("Vorgangskopfdaten"), &heads};
    DataPipeline pos{QStringLiteral("ppDBPipelineVorgangspositionen"), QStringLiteral("Vorgangspositionen"), &positions};
    Report report;
    QByteArray picture = logo();

    Fixture()
    {
        // Fields are defined before the table is opened; then a single head row is appended and
        // posted.
        for (int i = 0; i < HeadFields; ++i)
            heads.addFieldDef(QStringLiteral("H%1").arg(i), db::FieldType::String, 40);
        heads.open();
        heads.append();
        for (int i = 0; i < HeadFields; ++i)
            heads.fieldByIndex(i).setString(QStringLiteral("Kopfangabe %1").arg(i));
        heads.post();
        positions.addFieldDef(QStringLiteral("POSNO"), db::FieldType::Integer);
        positions.addFieldDef(QStringLiteral("GRP"), db::FieldType::Integer);
        for (int i = 2; i < DetailFields; ++i)
            positions.addFieldDef(QStringLiteral("V%1").arg(i), db::FieldType::Double);
        positions.open();
        for (int r = 1; r <= Positions; ++r) {
            positions.append();
            positions.field("POSNO") = r;
            // Integer division makes eleven groups of unequal size: positions 1 to 99 are group 0,
            // 100 to 199 group 1, and position 1000 alone is group 10.
            positions.field("GRP") = r / 100;
            for (int i = 2; i < DetailFields; ++i)
                positions.fieldByIndex(i).setDouble(r * 1.25 + i);
            positions.post();
        }
        report.addPipeline(&head);
        report.addPipeline(&pos);
        // The positions drive the report; the head's fields are bound to their own pipeline by
        // name.
        report.setDataPipeline(pos.userName());

        Band *title = report.addBand(Band::Title);
        title->setHeight(HeadFields * 5000);
        for (int i = 0; i < HeadFields; ++i) {
            auto *t = title->add<DBText>();
            t->setDataPipeline(head.userName());
            t->setDataField(QStringLiteral("H%1").arg(i));
            t->setTop(i * 5000);
            t->setWidth(80000);
        }
        Band *header = report.addBand(Band::Header);
        header->setHeight(10000);
        auto *page = header->add<SystemVariable>();
        // Shows the page number with the total, which is settled only once the whole report has
        // been laid out.
        page->setVariableType(SystemVariable::PageNoOfCount);
        page->setLeft(150000);
        page->setWidth(40000);
        Band *detail = report.addBand(Band::Detail);
        detail->setHeight(DetailHeight);
        for (int i = 0; i < DetailFields; ++i) {
            auto *t = detail->add<DBText>();
            t->setDataPipeline(pos.userName());
            t->setDataField(i == 0 ? QStringLiteral("POSNO") : i == 1 ? QStringLiteral("GRP") : QStringLiteral("V%1").arg(i));
            // A 24,000 step with 23,000 wide columns leaves a gap of 1 mm; the last column starts
            // at 168,000 and ends at 191,000.
            t->setLeft(i * 24000);
            t->setWidth(23000);
            t->setDisplayFormat(i < 2 ? QStringLiteral("0") : QStringLiteral("#,0.00"));
            t->setAlignment(Component::AlignRight);
        }
        Group *g = report.addGroup(QStringLiteral("GRP"));
        // With no height the group header takes no room, so a group change shows only through its
        // footer.
        g->header()->setHeight(0);
        g->footer()->setHeight(6000);
        auto *sum = g->footer()->add<DBCalc>();
        sum->setDataPipeline(pos.userName());
        sum->setDataField(QStringLiteral("V2"));
        // Restarts the calculation with each GRP group, as groupSum does in the plain loop.
        sum->setResetGroup(QStringLiteral("GRP"));
        sum->setDisplayFormat(QStringLiteral("#,0.00"));
        // 48,000 is two column steps, which puts the result under the V2 column.
        sum->setLeft(48000);
        sum->setWidth(23000);
        Band *footer = report.addBand(Band::Footer);
        footer->setHeight(10000);
        auto *pageBottom = footer->add<SystemVariable>();
        pageBottom->setVariableType(SystemVariable::PageNoOfCount);
        Band *style = report.addBand(Band::PageStyle);
        auto *image = style->add<Image>();
        image->setPicture(picture);
        // Measured from the page edge: the plain loop draws the picture at the same 150,000 and
        // 2,000 without adding its 6,350 margin.
        image->setLeft(150000);
        image->setTop(2000);
        image->setWidth(40000);
        image->setHeight(16000);
        image->setStretch(true);
        image->setKeepAspect(true);
    }
};

Fixture &fixture()
{
    // Built at the first call, after the QApplication exists, and then shared by all three
    // benchmarks outside their timed loops.
    static Fixture f;
    return f;
}

void BM_EngineToPdf(benchmark::State &state)
{
    Fixture &f = fixture();
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        // A new run for each iteration over the same report, so layout is done afresh every time;
        // the PDF file is overwritten.
        ReportRun run(f.report);
        const QList<ReportPage> list = run.run();
        writePdf(list, dir.filePath(QStringLiteral("engine.pdf")), {QStringLiteral("Rechnung"), QStringLiteral("Ferolt")});
        pages = int(list.size());
    }
    state.counters["pages"] = pages;
    // The pages of all iterations divided by the measured time. The pages of one run are
    // multiplied by the iteration count, as each run gives the same invoice.
    state.counters["pages/s"] = benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The two layout passes alone (where the engine's share beyond the drawing lies).
void BM_EngineLayoutOnly(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        ReportRun run(f.report);
        benchmark::DoNotOptimize(run.run().size());
    }
}

// The same pages by hand: positions computed in a plain loop, values formatted, texts drawn.
void BM_PlainPainterToPdf(benchmark::State &state)
{
    Fixture &f = fixture();
    QTemporaryDir dir;
    // The picture is decoded and the font chosen once, before the timed loop.
    const QImage picture = QImage::fromData(f.picture);
    const QFont font = substitutedFont(QFont(QStringLiteral("Arial"), 10));
    // Lives across iterations: a single drawing pass does not know its total yet, so the page
    // texts show the count of the iteration before, and 0 in the first.
    int pages = 0;
    for (auto _ : state) {
        QPdfWriter writer(dir.filePath(QStringLiteral("plain.pdf")));
        writer.setTitle(QStringLiteral("Rechnung"));
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&writer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const double s = 1200 / 25400.0;
        auto text = [&](int x, int y, int w, const QString &t, int flags) {
            p.drawText(QRectF(x * s, y * s, w * s, 4233 * s), flags | Qt::AlignTop | Qt::TextDontClip, t);
        };
        int page = 0;
        int y = 0;
        // The lowest usable edge, 280,650: page height less the margin and the 10,000 footer. Page
        // breaks are tested against it and the page footer starts there.
        const int bottom = 297000 - 6350 - 10000;
        auto newPage = [&] {
            // Closes the finished page with its footer before opening the next; for the first page
            // there is nothing to close.
            if (page > 0) {
                text(6350, bottom, 40000, QStringLiteral("Seite %1 von %2").arg(page).arg(pages), Qt::AlignLeft);
                writer.newPage();
            }
            ++page;
            p.drawImage(QRectF(150000 * s, 2000 * s, 40000 * s, 16000 * s), picture);
            p.setFont(font);
            p.setPen(Qt::black);
            // The 150,000 of the header component plus the 6,350 margin.
            text(156350, 6350, 40000, QStringLiteral("Seite %1 von %2").arg(page).arg(pages), Qt::AlignLeft);
            y = 6350 + 10000;
        };
        newPage();
        f.heads.first();
        for (int i = 0; i < HeadFields; ++i)
            text(6350, y + i * 5000, 80000, f.heads.fieldByIndex(i).asString(), Qt::AlignLeft);
        // Leaves y at 16,350 + 75,000 = 91,350, so 37 rows fit on the first page; a later page
        // without group footers takes 52.
        y += HeadFields * 5000;
        double groupSum = 0;
        int group = -1;
        for (f.positions.first(); !f.positions.eof(); f.positions.next()) {
            const int g = f.positions.field("GRP").asInteger();
            // The first row of a new group closes the one before it; -1 stands for no group yet.
            // At position 100 group 0 ends with a V2 sum of 6,385.5.
            if (group >= 0 && g != group) {
                if (y + 6000 > bottom)
                    newPage();
                text(6350 + 48000, y, 23000, ferolt::format::formatFloat(QStringLiteral("#,0.00"), groupSum), Qt::AlignRight);
                y += 6000;
                groupSum = 0;
            }
            group = g;
            // Tested again after a group footer, since that may have used up the room for this
            // row.
            if (y + DetailHeight > bottom)
                newPage();
            for (int i = 0; i < DetailFields; ++i) {
                const db::Field &fld = f.positions.fieldByIndex(i);
                const QString v = ferolt::format::formatFloat(i < 2 ? QStringLiteral("0") : QStringLiteral("#,0.00"), fld.asDouble());
                text(6350 + i * 24000, y, 23000, v, Qt::AlignRight);
            }
            // Added after the group check, so the row counts towards its own group.
            groupSum += f.positions.field("V2").asDouble();
            y += DetailHeight;
        }
        // No later row closes the last group, so its footer is drawn here; it holds position 1000
        // alone, with a sum of 1,252.
        text(6350 + 48000, y, 23000, ferolt::format::formatFloat(QStringLiteral("#,0.00"), groupSum), Qt::AlignRight);
        // newPage draws a footer only when another page follows, so the last page gets its own
        // here.
        text(6350, bottom, 40000, QStringLiteral("Seite %1 von %2").arg(page).arg(pages), Qt::AlignLeft);
        p.end();
        pages = page;
    }
    state.counters["pages"] = pages;
    state.counters["pages/s"] = benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_PlainPainterToPdf)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EngineToPdf)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_EngineLayoutOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    // Lets the benchmark run without a display, while a platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
