// A 300-position invoice of the demo company through the document print run: the fills of the
// thirteen pipelines, the shipped invoice template loaded, both layout passes and writePdf. The
// baseline draws the same strings, lines and page breaks with plain QPainter on QPdfWriter from
// memory; the honest baseline adds the bare fill and layout of the same data to it. Prints the
// medians of ten runs, the split fill / layout / write and both ratios.

#include "DemoCompany.h"
#include "GrosseRechnung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "configuration/Konfiguration.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ScriptWorkerProcess.h"
#include "platform/report/TextMetrics.h"
#include "platform/richtext/RichTextFormat.h"
#include "reporting/documents/VorgangsdruckPipelines.h"
#include "reporting/documents/uUN_Briefpapier.h"
#include "reporting/documents/uUN_Vorgangsdruck.h"
#include "reporting/documents/uUN_VorgangsdruckVorgang.h"
#include "reporting/uUN_Reportvorlagen.h"
#include "reporting/uUN_Systemvorlagen.h"
#include "../support/BenchMedian.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace ferolt::reporting;

namespace {

// Prints one large invoice over and over through the document print run and sets its time against
// two hand-written baselines. A single environment, built on first use, holds the database, the
// open transaction and the pages of the last print. Each print replaces those pages and the plain
// drawing replays them, so a print must come before the first baseline. The bare fill and layout
// needs only the database rows. The registered benchmarks run first; then main repeats the three
// measurements in turn, prints medians and ratios, and rolls the transaction back.
constexpr int RechnungsID = 950;

// State shared by the benchmarks and by main. Members are destroyed in reverse order, so the
// transaction goes before the company whose connection it was opened on.
struct Umgebung
{
    testsupport::DemoCompany firma;
    testsupport::TempFolder vorlagen;
    QTemporaryDir ausgabe;
    std::unique_ptr<db::FbTransaction> trans;
    QList<report::ReportPage> seiten; // what the engine laid out, for the baseline

    // The order matters: session data and the template path are set before the templates are
    // provided, and the transaction is started before the templates and the invoice, which are
    // both handed it.
    Umgebung()
    {
        ferolt::lookups::loadSessionData(*Global());
        Global()->glKonfiguration->PfadEinstellungen()->pePfadDruckvorlagenMitMandant = vorlagen.path() + QLatin1Char('/');
        trans = std::make_unique<db::FbTransaction>(&firma.dm->IB_ConnectionMain);
        trans->start();
        SystemvorlagenBereitstellen(trans.get());
        testsupport::grosseRechnungAnlegen(firma.dm->IB_ConnectionMain, trans.get(), RechnungsID, 300);
    }
};

// Built at the first call, which comes after main has created the QApplication. Callers fetch it
// before their timed loop, so the set-up is not measured.
Umgebung &umgebung()
{
    static Umgebung u;
    return u;
}

struct Zeiten
{
    qint64 fuellen = 0, layout = 0, schreiben = 0;
};

// One print: fills, template, both passes, the PDF.
Zeiten drucken(Umgebung &u)
{
    Zeiten z;
    QElapsedTimer t;
    t.start();
    // The clock already runs here, so the fill time also covers building the print job, reading
    // the template list and registering the pipelines.
    TVorgangsdruckVorgang lauf(u.trans.get(), 3, RechnungsID, nullptr);
    lauf.vdvVorgangsdruck->vdVorgangsDruckvorlagen->VorlagenEinlesen(u.trans.get(), vkVorgangsDruckvorlagen);
    VorgangsdruckPipelines p;
    report::Report bericht;
    p.Registrieren(bericht);
    p.Fuellen(*lauf.vdvVorgangsdruck, true, false, 0, spDeutsch, lauf.vdvBriefpapier.get());
    z.fuellen = t.nsecsElapsed();
    t.restart();
    // The layout time starts with choosing and loading the template, so it is more than the two
    // passes alone.
    const TReportvorlage *v = lauf.vdvVorgangsdruck->vdVorgangsDruckvorlagen->AktuelleReportvorlage();
    TReportvorlage vorlage(repaDruckvorlagenRechnungen);
    // The report is assigned before loading, because VorlageLaden is passed nothing but the file
    // path.
    vorlage.ReportZuweisen(&bericht);
    vorlage.VorlageLaden(DruckvorlagenDateinameMitPfadBilden(v->DateiNameSeite1(), v->ReportArt()));
    report::ReportRun run(bericht);
    // Kept beyond this call: basislinie draws these pages, and the page counts printed later come
    // from them.
    u.seiten = run.run();
    z.layout = t.nsecsElapsed();
    t.restart();
    report::writePdf(u.seiten, u.ausgabe.filePath(QStringLiteral("lauf.pdf")), {QStringLiteral("Rechnung"), QStringLiteral("Ferolt")});
    z.schreiben = t.nsecsElapsed();
    return z;
}

// The same pages drawn by hand from memory: each text at its box in its font, each line.
qint64 basislinie(Umgebung &u)
{
    QElapsedTimer t;
    t.start();
    QPdfWriter writer(u.ausgabe.filePath(QStringLiteral("basis.pdf")));
    writer.setTitle(QStringLiteral("Rechnung"));
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&writer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Boxes are in thousandths of a millimetre, 25,400 to the inch. The A4 width of 210,000
    // becomes 210,000 * 1200 / 25,400, about 9,921 dots.
    const double s = 1200 / 25400.0;
    bool erste = true;
    for (const report::ReportPage &seite : std::as_const(u.seiten)) {
        // The writer starts with a page already open, so a new one is needed only between pages.
        if (!erste)
            writer.newPage();
        erste = false;
        for (const report::DrawCommand &c : seite.commands) {
            const QRectF box(c.box.left() * s, c.box.top() * s, c.box.width() * s, c.box.height() * s);
            if (c.kind == report::DrawCommand::Line) {
                // At least one dot wide: a pen width of 10 scales to 0.47 and is raised to 1.
                p.setPen(QPen(c.color, std::max(1.0, c.penWidth * s)));
                // The line runs along the box's diagonal, so a box of height 0 gives a horizontal
                // line and one of width 0 a vertical line.
                p.drawLine(box.topLeft(), box.bottomRight());
                continue;
            }
            // Rich text is flattened and drawn in the command's one font, so the baseline does not
            // pay for mixed formats.
            const QString text = c.kind == report::DrawCommand::RichText ? ferolt::richtext::toPlainText(c.bytes) : c.text;
            if (text.isEmpty())
                continue;
            p.setFont(report::substitutedFont(c.font));
            p.setPen(c.color);
            const int ausrichtung = c.alignment == 1 ? Qt::AlignRight : c.alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
            // Text wraps at the box width but may run out below the box, as clipping is off.
            p.drawText(box, ausrichtung | Qt::AlignTop | Qt::TextDontClip | Qt::TextWordWrap, text);
        }
    }
    // Ending the painter completes the PDF, so this has to happen before the time is taken.
    p.end();
    return t.nsecsElapsed();
}

// The bare fill and layout of the same data: the head and its positions read whole on the bare
// query, each position's texts measured in its column (the description wrapped) and stacked on
// pages of the template's body height. Writing is the baseline's above; together they are the
// honest baseline of the whole print run.
qint64 bareFuellenUndLayout(Umgebung &u)
{
    QElapsedTimer t;
    t.start();
    db::FbConnection &c = u.firma.dm->IB_ConnectionMain;
    QList<QVariantList> kopf, positionen;
    // Both queries share one loop; each pair carries the statement and the list its rows go to.
    for (const auto &[sql, ziel] : {std::pair{QStringLiteral("select * from MOV_INVOICES where ID = %1"), &kopf},
                                    std::pair{QStringLiteral("select * from MOV_INVOICES_POSITIONS where INVOICEID = %1 order by POSNO"),
                                              &positionen}}) {
        db::FbCursor q(&c, u.trans.get());
        q.sql() << sql.arg(RechnungsID);
        q.open();
        for (; !q.eof(); q.next()) {
            QVariantList zeile;
            for (int i = 0; i < q.fieldCount(); ++i)
                zeile << q.fieldByIndex(i).value();
            ziel->append(zeile);
        }
    }
    const QFont schrift = report::substitutedFont(QFont(QStringLiteral("Arial"), 9));
    const QFontMetricsF m(schrift);
    // 80 mm come to about 226.8 points and 180 mm to about 510.2.
    const double breite = 80 / 25.4 * 72, hoehe = 180 / 25.4 * 72; // description column, page body in points
    int seiten = 1;
    double y = 0;
    QList<QRectF> kaesten;
    for (const QVariantList &p : std::as_const(positionen)) {
        double zeile = 0;
        // The tallest field sets the height of the row; empty fields add nothing.
        for (const QVariant &v : p) {
            const QString text = v.typeId() == QMetaType::QByteArray ? ferolt::richtext::toPlainText(v.toByteArray()) : v.toString();
            // The rectangle is practically unlimited in height, so only the width forces line
            // breaks and the full wrapped height comes back.
            if (!text.isEmpty())
                zeile = std::max(zeile, m.boundingRect(QRectF(0, 0, breite, 1e6), Qt::TextWordWrap, text).height());
        }
        // A row is not split. With y at 480 and a row of 40, 520 exceeds 510.2, so the row starts
        // at the top of the next page.
        if (y + zeile > hoehe) {
            ++seiten;
            y = 0;
        }
        kaesten << QRectF(0, y, breite, zeile);
        y += zeile;
    }
    // Handing the results to the benchmark library keeps the compiler from dropping the work as
    // unused.
    benchmark::DoNotOptimize(seiten);
    benchmark::DoNotOptimize(kopf.size());
    return t.nsecsElapsed();
}

void BM_DruckLauf(benchmark::State &state)
{
    Umgebung &u = umgebung();
    for (auto _ : state)
        benchmark::DoNotOptimize(drucken(u).schreiben);
    // Read after the loop, so it is the page count of the last print.
    state.counters["Seiten"] = double(u.seiten.size());
}

void BM_Basislinie(benchmark::State &state)
{
    Umgebung &u = umgebung();
    // The plain drawing needs laid-out pages. This benchmark is registered first, so it usually
    // makes the first print itself, outside the timed loop.
    if (u.seiten.isEmpty())
        drucken(u);
    for (auto _ : state)
        benchmark::DoNotOptimize(basislinie(u));
}

// The timings are kept in nanoseconds; the printout is in milliseconds.
double median(std::vector<qint64> v)
{
    return ferolt::bench::median(std::move(v)) / 1e6;
}

} // namespace

void BM_BasislinieMitFuellenUndLayout(benchmark::State &state)
{
    Umgebung &u = umgebung();
    if (u.seiten.isEmpty())
        drucken(u);
    // Two separately timed steps, added up; the iteration time covers both.
    for (auto _ : state)
        benchmark::DoNotOptimize(bareFuellenUndLayout(u) + basislinie(u));
}

BENCHMARK(BM_Basislinie)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BasislinieMitFuellenUndLayout)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DruckLauf)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    // Runs without a display unless the caller has chosen a platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Medians of ten runs each, the baseline in the same run.
    Umgebung &u = umgebung();
    std::vector<qint64> fuellen, layout, schreiben, gesamt, basis, bare, ehrlich;
    // These counters are running totals that already include the benchmarks above, so only the
    // difference over the ten runs counts.
    const quint64 anfragenVorher = report::ScriptWorkerProcess::requestsSent();
    const quint64 fragenVorher = report::ScriptWorkerProcess::questionsAnswered();
    const qint64 gewartetVorher = report::ScriptWorkerProcess::nanosWaited();
    for (int i = 0; i < 10; ++i) {
        // The print comes first in each round, so the baseline draws the pages of that same round.
        const Zeiten z = drucken(u);
        fuellen.push_back(z.fuellen);
        layout.push_back(z.layout);
        schreiben.push_back(z.schreiben);
        gesamt.push_back(z.fuellen + z.layout + z.schreiben);
        basis.push_back(basislinie(u));
        bare.push_back(bareFuellenUndLayout(u));
        // Pairs the two parts of the same round before any median is taken.
        ehrlich.push_back(bare.back() + basis.back());
    }
    // Integer division drops the remainder: 2,505 requests over ten runs show as 250.
    const quint64 anfragen = (report::ScriptWorkerProcess::requestsSent() - anfragenVorher) / 10;
    const quint64 fragen = (report::ScriptWorkerProcess::questionsAnswered() - fragenVorher) / 10;
    const double gewartet = double(report::ScriptWorkerProcess::nanosWaited() - gewartetVorher) / 10 / 1e6;
    // The total is the median of the sums, so the three printed parts need not add up to it
    // exactly.
    const double g = median(gesamt), b = median(basis), e = median(ehrlich);
    std::printf("Seiten %d\nDrucklauf %.1f ms (Fuellen %.1f, Layout %.1f, Schreiben %.1f)\nBasislinie %.1f ms\nVerhaeltnis %.2f\n"
                "Basislinie mit Fuellen und Layout %.1f ms (Fuellen und Layout %.1f)\nVerhaeltnis zur ehrlichen Basislinie %.2f\n",
                int(u.seiten.size()), g, median(fuellen), median(layout), median(schreiben), b, b > 0 ? g / b : 0.0, e,
                median(bare), e > 0 ? g / e : 0.0);
    std::printf("Anfragen an den Skripthelfer, auf deren Antwort der Lauf wartet: %llu je Lauf\n", (unsigned long long)anfragen);
    std::printf("Fragen des Skripthelfers, auf deren Antwort er wartet: %llu je Lauf\n", (unsigned long long)fragen);
    std::printf("Gewartet auf den Skripthelfer: %.1f ms je Lauf (Mittel)\n", gewartet);
    // Ends the shared transaction without committing it, once the last measurement has used it.
    u.trans->rollback();
    return 0;
}
