// 10,000 stored texts of about 2 KB (runs in several formats, a list, a small table): their plain
// text through the rich-text layer, and a bare QXmlStreamReader pass over the same bytes that
// only collects the run texts (the floor any reader of the format pays).

#include "platform/richtext/RichTextFormat.h"

#include <QGuiApplication>
#include <QHash>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

namespace rt = ferolt::richtext;

namespace {

// Builds sample texts with QTextDocument, stores them through the rich-text layer and times
// reading them back. The many small texts go through toPlainText and, as a lower bound, through a
// bare XML reader. The large ones are read into a laid-out document and compared with Qt's HTML
// reader on the same content. Samples are generated on first use and cached in statics, so each
// benchmark fetches its data before its loop and only the reading is timed.
QByteArray storedText(int n)
{
    QTextDocument d;
    QTextCursor c(&d);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontFamilies({QStringLiteral("Arial")});
    bold.setFontPointSize(11);
    QTextCharFormat variable;
    // A run with the layer's own properties, so the samples also hold a protected variable and not
    // just plain formats.
    variable.setProperty(rt::TextVariableCode, QStringLiteral("KUNDE_NAME"));
    variable.setProperty(rt::ProtectedRun, true);
    c.insertText(QStringLiteral("Sehr geehrte Damen und Herren, "), bold);
    c.insertText(QStringLiteral("{KUNDE_NAME}"), variable);
    c.insertText(QStringLiteral(", vielen Dank für Ihre Anfrage Nr. %1 vom heutigen Tage. ").arg(n));
    for (int i = 0; i < 3; ++i) {
        c.insertBlock();
        c.insertText(QStringLiteral("Wir bieten Ihnen die folgenden Positionen zu unseren allgemeinen "), bold);
        c.insertText(QStringLiteral("Geschäftsbedingungen an; Lieferung frei Haus, Zahlung binnen 14 Tagen. "));
    }
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    c.insertBlock();
    c.createList(bullets);
    // createList has already turned the current block into the first item, so a new block is
    // inserted only from the second item on.
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            c.insertBlock();
        c.insertText(QStringLiteral("Punkt %1 der Aufzählung mit etwas Text").arg(i + 1));
    }
    // A block with a fresh format leaves the list, so the table does not become part of the last
    // item.
    c.insertBlock(QTextBlockFormat());
    QTextTable *t = c.insertTable(3, 3);
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col)
            t->cellAt(r, col).firstCursorPosition().insertText(QStringLiteral("Zelle %1/%2").arg(r).arg(col));
    // Moves the cursor out of the last cell to the block behind the table; otherwise the closing
    // line would land inside the table.
    c.setPosition(t->lastPosition() + 1);
    c.insertText(QStringLiteral("Mit freundlichen Grüßen"));
    return rt::toBytes(d);
}

const std::vector<QByteArray> &texts()
{
    // Generated once and kept for the whole process, so both benchmarks read the same bytes.
    static const std::vector<QByteArray> all = [] {
        std::vector<QByteArray> v;
        v.reserve(10000);
        for (int i = 0; i < 10000; ++i)
            v.push_back(storedText(i));
        return v;
    }();
    return all;
}

void BM_BareRunTexts(benchmark::State &state)
{
    const auto &all = texts();
    for (auto _ : state) {
        qsizetype total = 0;
        for (const QByteArray &bytes : all) {
            QXmlStreamReader r(bytes);
            QString text;
            bool inRun = false;
            while (!r.atEnd()) {
                const auto token = r.readNext();
                // Text counts only directly inside a run element: any other start tag and any end
                // tag clears the flag, which skips white space between elements.
                if (token == QXmlStreamReader::StartElement)
                    inRun = r.name() == QLatin1String("run");
                else if (token == QXmlStreamReader::EndElement)
                    inRun = false;
                else if (token == QXmlStreamReader::Characters && inRun)
                    text.append(r.text());
            }
            total += text.size();
        }
        benchmark::DoNotOptimize(total);
    }
    // The size of the first text, taken as a sample for all of them.
    state.counters["bytes/text"] = double(all.front().size());
}

void BM_PlainText(benchmark::State &state)
{
    const auto &all = texts();
    for (auto _ : state) {
        qsizetype total = 0;
        for (const QByteArray &bytes : all)
            total += rt::toPlainText(bytes).size();
        benchmark::DoNotOptimize(total);
    }
}

// One stored text of about the given size in MB: short lines (a block each), every tenth with a
// bold run, as a long pasted list or a log reads.
QByteArray largeText(int megabytes)
{
    QTextDocument d;
    QTextCursor c(&d);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QByteArray bytes;
    // Size is checked only after a whole batch, because measuring means serialising the entire
    // document. The result is therefore at least the requested size and may exceed it by up to one
    // batch.
    for (int i = 0; bytes.isEmpty() || bytes.size() < qsizetype(megabytes) << 20; ++i) {
        // Batches of lines, measured as they grow.
        for (int k = 0; k < 2000; ++k, ++i) {
            if (i > 0)
                c.insertBlock();
            if (i % 10 == 0)
                c.insertText(QStringLiteral("Posten %1: ").arg(i), bold);
            c.insertText(QStringLiteral("Schraube M%1 verzinkt, 100 Stück").arg(i % 12 + 3));
        }
        bytes = rt::toBytes(d);
    }
    return bytes;
}

const QByteArray &large(int megabytes)
{
    // One text per size. The returned reference is good only until another size is inserted, as
    // the hash may then move its entries.
    static QHash<int, QByteArray> cache;
    auto it = cache.find(megabytes);
    if (it == cache.end())
        it = cache.insert(megabytes, largeText(megabytes));
    return *it;
}

const QString &largeHtml(int megabytes)
{
    static QHash<int, QString> cache;
    auto it = cache.find(megabytes);
    if (it == cache.end())
        it = cache.insert(megabytes, rt::toHtml(large(megabytes)));
    // Made from the same stored text, so both readers get the same content.
    return *it;
}

void perMegabyte(benchmark::State &state, qsizetype bytes)
{
    state.counters["MB"] = double(bytes) / (1 << 20);
    // The library turns the megabytes per iteration into a rate and inverts it: 4 MB read in 2 s
    // give 0.5 s/MB. Similar values at 1 and 4 MB mean the time grows in step with the size.
    state.counters["s/MB"] = benchmark::Counter(double(bytes) / (1 << 20),
                                                benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Reading a large stored text into a document that is laid out, as the document of a window
// that shows it is.
void BM_ReadLarge(benchmark::State &state)
{
    const QByteArray &bytes = large(int(state.range(0)));
    for (auto _ : state) {
        QTextDocument d;
        // Asking for the layout creates it, so filling the document also pays for layout work.
        d.documentLayout();
        benchmark::DoNotOptimize(rt::fromBytes(bytes, d));
    }
    perMegabyte(state, bytes.size());
}

// The baseline: Qt's own HTML reader on the same text as HTML.
void BM_SetHtmlLarge(benchmark::State &state)
{
    const QString &html = largeHtml(int(state.range(0)));
    // Takes the size of the stored form, not of the HTML, so both benchmarks divide by the same
    // megabytes.
    const qsizetype bytes = large(int(state.range(0))).size();
    for (auto _ : state) {
        QTextDocument d;
        d.documentLayout();
        d.setHtml(html);
        benchmark::DoNotOptimize(d.blockCount());
    }
    perMegabyte(state, bytes);
}

} // namespace

// One pass per size, as a single read is long enough to time; the two benchmarks below leave the
// iteration count to the library.
BENCHMARK(BM_ReadLarge)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SetHtmlLarge)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BareRunTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainText)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Documents need the font system, which a QGuiApplication provides; no widgets are used here.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
