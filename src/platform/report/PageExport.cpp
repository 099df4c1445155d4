/*
 * Writes finished report pages as plain text, RTF or HTML. The texts are taken from the draw
 * commands as boxed runs, which are then ordered into lines. Text and RTF keep only that reading
 * order, while HTML also uses the boxes to place each run. All three writers build the whole
 * output in memory and end in save, which throws ReportError when the file cannot be written. Draw
 * commands other than text and rich text add nothing to the output.
 */
#include "PageExport.h"

#include "ReportError.h"

#include "platform/richtext/RichTextFormat.h"

#include <QSaveFile>
#include <algorithm>

namespace report {

namespace {

// The command pointer leads into the page's own command list, so a run must not outlive its page.
struct Run
{
    QRect box;
    QString text;
    const DrawCommand *command = nullptr;
};

// The texts of the page with their boxes; a rich text gives one run per line of it, stacked in
// its box.
QList<Run> runsOf(const ReportPage &page)
{
    QList<Run> runs;
    for (const DrawCommand &c : page.commands) {
        if (c.kind == DrawCommand::Text && !c.text.isEmpty()) {
            runs.append({c.box, c.text, &c});
        } else if (c.kind == DrawCommand::RichText) {
            const QStringList lines = ferolt::richtext::toPlainText(c.bytes).split(QLatin1Char('\n'));
            // Integer division shares out the box: a height of 10000 with 3 lines gives 3333 each,
            // with tops at 0, 3333 and 6666 below the box top. Blank lines give no run but keep
            // their slot, because i still counts them.
            const int height = lines.isEmpty() ? 0 : c.box.height() / int(lines.size());
            for (int i = 0; i < lines.size(); ++i)
                if (!lines[i].trimmed().isEmpty())
                    runs.append({QRect(c.box.left(), c.box.top() + i * height, c.box.width(), std::max(height, 1)), lines[i], &c});
        }
    }
    return runs;
}

// Runs grouped into lines: a run whose middle lies within the current line's height joins it.
QList<QList<Run>> linesOf(const ReportPage &page)
{
    QList<Run> runs = runsOf(page);
    // The loop below compares a run with the last line only, so runs must arrive from top to
    // bottom. The stable sort keeps runs with equal tops in command order.
    std::stable_sort(runs.begin(), runs.end(), [](const Run &a, const Run &b) { return a.box.top() < b.box.top(); });
    QList<QList<Run>> lines;
    int bottom = 0;
    for (const Run &r : runs) {
        const int middle = r.box.top() + r.box.height() / 2;
        // QRect::bottom() is top + height - 1, so a first run at 0 with height 4000 sets bottom to
        // 3999. A run of that height at 1000 has its middle at 3000, joins and moves bottom to
        // 4999; one at 4000 has its middle at 6000 and opens a new line.
        if (lines.isEmpty() || middle > bottom) {
            lines.append({r});
            bottom = r.box.bottom();
        } else {
            lines.last().append(r);
            bottom = std::max(bottom, r.box.bottom());
        }
    }
    // Left edges can be sorted only now that the lines are complete; this order becomes the column
    // order of the text and RTF output.
    for (QList<Run> &line : lines)
        std::stable_sort(line.begin(), line.end(), [](const Run &a, const Run &b) { return a.box.left() < b.box.left(); });
    return lines;
}

void save(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an existing file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw ReportError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, f.errorString()));
}

// The result is pure ASCII, with backslash and braces escaped because they are RTF syntax. U+20AC
// becomes code 8364, while U+F0B7 (61623) exceeds the signed range and becomes -3913. A character
// outside the 16-bit range is two QChars and gives two codes.
QByteArray rtfText(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}')
            out += '\\' + QByteArray(1, char(u));
        else if (u == '\t')
            out += "\\tab ";
        else if (u < 0x80)
            out += char(u);
        else
            // Signed 16-bit code, with "?" for readers without Unicode.
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
    }
    return out;
}

// 210000 gives "210.00mm". QString::number writes a decimal point in any locale, as CSS requires.
QString mm(int micrometres) { return QString::number(micrometres / 1000.0, 'f', 2) + QStringLiteral("mm"); }

} // namespace

// Drops boxes and fonts, leaving one string list per line with its texts from left to right.
QList<QStringList> pageLines(const ReportPage &page)
{
    QList<QStringList> result;
    for (const QList<Run> &line : linesOf(page)) {
        QStringList texts;
        for (const Run &r : line)
            texts << r.text;
        result << texts;
    }
    return result;
}

void writeText(const QList<ReportPage> &pages, const QString &path)
{
    QStringList out;
    for (int i = 0; i < pages.size(); ++i) {
        // Form feeds stand between pages only, and the join below puts each on a line of its own.
        if (i > 0)
            out << QStringLiteral("\f");
        for (const QStringList &line : pageLines(pages[i]))
            out << line.join(QLatin1Char('\t'));
    }
    save(path, (out.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

void writeRtf(const QList<ReportPage> &pages, const QString &path)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\uc1\\f0\\fs20\n";
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            out += "\\page\n";
        for (const QStringList &line : pageLines(pages[i])) {
            QByteArray paragraph;
            for (int j = 0; j < line.size(); ++j)
                paragraph += (j > 0 ? "\\tab " : "") + rtfText(line[j]);
            out += paragraph + "\\par\n";
        }
    }
    save(path, out + "}\n");
}

void writeHtml(const QList<ReportPage> &pages, const QString &path, const QString &title)
{
    QString out = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n</head>\n<body>\n")
                      .arg(title.toHtmlEscaped());
    for (const ReportPage &page : pages) {
        out += QStringLiteral("<div class=\"page\" style=\"position:relative;width:%1;height:%2;margin-bottom:5mm;"
                              "border:1px solid #ccc;\">\n")
                   .arg(mm(page.width), mm(page.height));
        // The boxes alone decide where a run appears; the line order only sets the sequence of the
        // elements in the document.
        for (const QList<Run> &line : linesOf(page))
            for (const Run &r : line) {
                const QFont &f = r.command->font;
                // The run's text goes in with the last arg call, which fills its markers in a
                // single pass, so a "%1" inside the text stays as it is. The size falls back to 10
                // because pointSizeF() is -1 for a font sized in pixels.
                out += QStringLiteral("<div style=\"position:absolute;left:%1;top:%2;width:%3;font-family:'%4';"
                                      "font-size:%5pt;color:%6;%7%8white-space:nowrap;\">%9</div>\n")
                           .arg(mm(r.box.left()), mm(r.box.top()), mm(r.box.width()), f.family().toHtmlEscaped())
                           .arg(f.pointSizeF() > 0 ? f.pointSizeF() : 10.0)
                           .arg(r.command->color.name(), f.bold() ? QStringLiteral("font-weight:bold;") : QString(),
                                f.italic() ? QStringLiteral("font-style:italic;") : QString(), r.text.toHtmlEscaped());
            }
        out += QStringLiteral("</div>\n");
    }
    save(path, (out + QStringLiteral("</body>\n</html>\n")).toUtf8());
}

} // namespace report
