/*
 * Writes the appointments of a time range to a spreadsheet, text, HTML or XML file.
 * exportOccurrences takes the occurrences from the storage in order of start, drops those the
 * filter refuses and numbers the rest from 1, so the numbers have no gaps. valuesOf turns each one
 * into the same list of texts for all four formats, and the branches differ only in how they lay
 * out and escape it. The spreadsheet saves itself; the others share one output file and its
 * commit.
 */
#include "SchedulerExport.h"

#include "platform/scheduler/SchedulerStorage.h"
#include "platform/workbook/XLSCells.h"
#include "platform/workbook/XLSWorkbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace scheduler {

namespace {

// Same order as valuesOf; the XML branch has its own names, one fewer, as the number goes into an
// attribute.
const QStringList &headings()
{
    static const QStringList h{"Termin", "Betreff", "Ort", "Beginn", "Ende", "Ganztägig", "Benutzer", "Notiz"};
    return h;
}

QStringList valuesOf(int number, const Occurrence &o)
{
    const SchedulerEvent &e = o.event;
    const QString format = e.allDay ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("dd.MM.yyyy HH:mm");
    return {QStringLiteral("Termin %1").arg(number), e.caption, e.location, e.start.toString(format),
            e.finish.toString(format), e.allDay ? QStringLiteral("Ja") : QStringLiteral("Nein"), QString::number(e.resourceId),
            e.message};
}

// Tabs and line breaks of a value would break the text file's rows.
QString textCell(QString v)
{
    v.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // The pair goes before the lone line feed; the other way round, its carriage return would stay
    // behind next to the space.
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return v;
}

} // namespace

QString exportExtension(ExportKind kind)
{
    switch (kind) {
    case ExportKind::Spreadsheet: return QStringLiteral("xls");
    case ExportKind::Text: return QStringLiteral("txt");
    case ExportKind::Html: return QStringLiteral("html");
    case ExportKind::Xml: return QStringLiteral("xml");
    }
    return {};
}

bool exportOccurrences(const SchedulerStorage &storage, const QDateTime &from, const QDateTime &to, ExportKind kind,
                       const QString &fileName, QString *error, const std::function<bool(const SchedulerEvent &)> &visible)
{
    std::vector<Occurrence> list = storage.occurrences(from, to);
    if (visible)
        std::erase_if(list, [&](const Occurrence &o) { return !visible(o.event); });
    // Leaves before a folder or file is touched and without setting error, so a caller can tell an
    // empty range from a failure.
    if (list.empty())
        return false;
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    if (kind == ExportKind::Spreadsheet) {
        try {
            xls::TXLSFile file;
            if (file.Workbook().Sheets().Count() == 0)
                file.Workbook().Sheets().Add(QStringLiteral("Termine"));
            file.Workbook().Sheets().Item(0)->SetName(QStringLiteral("Termine"));
            // A sheet holds the headings and 65,535 appointments; further ones go on further sheets, as the
            // list export does.
            constexpr int perSheet = 65535;
            xls::TSheet *sheet = nullptr;
            for (int n = 0; n < int(list.size()); ++n) {
                // n = 65534 lands in row 65535 (counted from 0, below the headings), the last of
                // sheet 0; n = 65535 gives index 1 and starts the next sheet with its own
                // headings.
                if (n % perSheet == 0) {
                    const int index = n / perSheet;
                    // The file may bring sheets of its own; those are used before new ones are
                    // added.
                    if (index >= file.Workbook().Sheets().Count())
                        file.Workbook().Sheets().Add(QStringLiteral("Termine %1").arg(index + 1));
                    sheet = file.Workbook().Sheets().Item(index);
                    for (int c = 0; c < headings().size(); ++c)
                        sheet->Cells().GetCell(0, c)->SetValue(headings()[c]);
                }
                const QStringList v = valuesOf(n + 1, list[n]);
                for (int c = 0; c < v.size(); ++c)
                    sheet->Cells().GetCell(n % perSheet + 1, c)->SetValue(v[c]);
            }
            file.SaveAs(fileName);
        } catch (const std::exception &x) {
            if (error)
                *error = QString::fromUtf8(x.what());
            // SaveAs may have left part of a file under the name.
            QFile::remove(fileName);
            return false;
        }
        return true;
    }
    // Written to a temporary file that takes the name at commit(); returning earlier leaves a file
    // already there as it was.
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error)
            *error = out.errorString();
        return false;
    }
    if (kind == ExportKind::Text) {
        QStringList lines{headings().join(QLatin1Char('\t'))};
        int n = 0;
        for (const Occurrence &o : list) {
            QStringList v = valuesOf(++n, o);
            for (QString &s : v)
                s = textCell(s);
            lines << v.join(QLatin1Char('\t'));
        }
        out.write((lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8());
    } else if (kind == ExportKind::Html) {
        QString h = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Termine</title></head><body>\n<table border=\"1\">\n<tr>");
        for (const QString &s : headings())
            h += QStringLiteral("<th>") + s.toHtmlEscaped() + QStringLiteral("</th>");
        h += QStringLiteral("</tr>\n");
        int n = 0;
        for (const Occurrence &o : list) {
            h += QStringLiteral("<tr>");
            // Captions and notes are free text; unescaped, an angle bracket or ampersand in them
            // would be read as markup.
            for (const QString &s : valuesOf(++n, o))
                h += QStringLiteral("<td>") + s.toHtmlEscaped() + QStringLiteral("</td>");
            h += QStringLiteral("</tr>\n");
        }
        h += QStringLiteral("</table>\n</body></html>\n");
        out.write(h.toUtf8());
    } else {
        QXmlStreamWriter x(&out);
        x.setAutoFormatting(true);
        x.writeStartDocument();
        x.writeStartElement(QStringLiteral("Termine"));
        static const QStringList names{"Betreff", "Ort", "Beginn", "Ende", "Ganztaegig", "Benutzer", "Notiz"};
        int n = 0;
        for (const Occurrence &o : list) {
            const QStringList v = valuesOf(++n, o);
            x.writeStartElement(QStringLiteral("Termin"));
            x.writeAttribute(QStringLiteral("Titel"), v[0]);
            // v[0] is already the Titel attribute, so the elements start at 1 and names is read
            // one lower: c = 3 writes Beginn.
            for (int c = 1; c < v.size(); ++c)
                x.writeTextElement(names[c - 1], v[c]);
            x.writeEndElement();
        }
        x.writeEndElement();
        x.writeEndDocument();
    }
    // The results of the writes above aren't tested there; QSaveFile remembers a failed one and
    // commit() then returns false.
    if (!out.commit()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

} // namespace scheduler
