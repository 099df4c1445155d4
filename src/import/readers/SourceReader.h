#pragma once

// The one contract of every import source reader: a file opened once, its tables in file order,
// a preview of the first rows, the count of data rows and the reading of all rows into a sink.
// Every reader delivers trimmed cells (empty means null), numbers of typed sources in German form
// without grouping, dates "dd.MM.yyyy", date-times "dd.MM.yyyy HH:mm:ss", booleans "-1"/"0", and
// never a row whose cells are all empty. Faults come back as SourceError, never as an exception.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ferolt::import {

enum class SourceErrorKind { None, NotFound, Damaged, PasswordRequired, Encrypted, Encoding, TooLarge };

struct SourceError
{
    SourceErrorKind kind = SourceErrorKind::None;
    int row = 0; // source row the fault was found in; 0 when none
    QString message;

    bool failed() const { return kind != SourceErrorKind::None; }
    static SourceError make(SourceErrorKind kind, const QString &message, int row = 0) { return {kind, row, message}; }
};

enum class TextEncoding { Automatic, Utf8, Utf16LE, Utf16BE, Windows1252, Iso8859_15, Ibm850 };
QString textEncodingName(TextEncoding encoding);

struct SourceOptions
{
    QChar separator = QLatin1Char(';');
    QChar qualifier = QLatin1Char('"');
    TextEncoding encoding = TextEncoding::Automatic;
    int xmlDocumentType = 0; // 0 "DataPackage", 1 "MS Access"
};

struct SourceTable
{
    QString name;
    QStringList captions; // texts of the caption row
    int columnCount = 0;
    // Sizes the file gives for the preview, in pixels (workbooks only): a width per column
    // (0 the default), a height per source row number.
    QList<int> columnWidths{};
    QHash<int, int> rowHeights{};
    // Workbooks: a sheet the file hides, and the one it was saved on.
    bool hidden = false;
    bool active = false;
};

struct PreviewRow
{
    QStringList cells;
    bool deleted = false;
};

// rowNo: the row's number in the source, from 1. Returning false stops the reading.
using RowSink = std::function<bool(int rowNo, const QStringList &cells)>;
// The same with the values the cells hold apart from their display texts (workbook number and date
// cells): numbers with a decimal point ("14.988"), a percentage cell's fraction with a closing "%"
// ("0.12%" for "12 %"), dates "yyyy-MM-dd", date-times "yyyy-MM-ddTHH:mm:ss"; empty where the cell
// holds a text or the format keeps no values.
using ValueRowSink = std::function<bool(int rowNo, const QStringList &cells, const QStringList &values)>;

struct SourceLimits
{
    static constexpr int maxRows = 1048576;
    static constexpr int maxColumns = 16384;
    static constexpr int maxCellBytes = 1 << 20;
    static constexpr qint64 maxFileBytes = qint64(256) << 20;
};

class SourceReader
{
public:
    virtual ~SourceReader();

    SourceError open(const QString &path, const SourceOptions &options);
    // The same from bytes held in memory (fuzzing, tests).
    SourceError openData(const QByteArray &data, const SourceOptions &options);

    const QList<SourceTable> &tables() const { return m_tables; }
    // The encoding the reader used ("UTF-8", "Windows-1252", ...).
    TextEncoding encoding() const { return m_encoding; }
    // Its name for the log; a reader with code pages of its own names them here.
    QString encodingName() const { return m_encodingName.isEmpty() ? textEncodingName(m_encoding) : m_encodingName; }
    // Notes of a file that was read all the same (a missing memo file, a short file).
    const QStringList &warnings() const { return m_warnings; }

    // The preview shows rows marked deleted with their flag; counting and reading leave them out.
    SourceError preview(int table, int maxRows, QList<PreviewRow> &rows);
    SourceError dataRowCount(int table, bool skipFirst, qint64 &count);
    SourceError read(int table, bool skipFirst, const RowSink &sink);
    SourceError readWithValues(int table, bool skipFirst, const ValueRowSink &sink);

protected:
    using RawSink = std::function<bool(int rowNo, QStringList &cells, bool deleted)>;
    virtual SourceError load(const QByteArray &data) = 0;
    // Every row of the table in file order, not yet trimmed or filtered.
    virtual SourceError rows(int table, const RawSink &each) = 0;
    // Readers that keep values apart from the texts set them here for the row they hand to each.
    QStringList m_rowValues;

    SourceOptions m_options;
    QList<SourceTable> m_tables;
    TextEncoding m_encoding = TextEncoding::Utf8;
    QString m_encodingName;
    QStringList m_warnings;
    // The file opened by open(); empty for data given in memory.
    QString m_path;

private:
    SourceError loadData(const QByteArray &data, const SourceOptions &options);
    // Trims, pads to the table's width, drops empty rows, skips the first when asked.
    SourceError delivered(int table, bool skipFirst, const std::function<bool(int, QStringList &, bool)> &each);
    QStringList m_deliveredValues; // m_rowValues of the row delivered, padded like its cells
};

// Text decoding: strict UTF-8 (false on invalid bytes, *badLine the line of the first), the three
// 8-bit code pages, UTF-16 with mark.
bool decodeUtf8Strict(const QByteArray &bytes, QString &text, int *badLine = nullptr);
QString decodeSingleByte(const QByteArray &bytes, TextEncoding encoding);

// Typed values in the contract's forms.
QString germanNumber(const QString &cNumber, bool *ok = nullptr); // "12.50" -> "12,5"
QString tooLargeMessage(const QString &what);

} // namespace ferolt::import
