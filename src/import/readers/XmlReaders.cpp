/*
 * Turns two XML document types into rows of text cells, parsing each document twice. load()
 * settles the encoding, keeps the bytes in m_utf8 and runs pass() without a row sink, which checks
 * the limits and gathers field names and the single table. rows() then parses the same bytes again
 * and hands converted cells to the sink. The second pass relies on the field lists that the first
 * one left in the reader, so rows() needs a successful load() before it. Dates and numbers leave
 * here in German notation.
 */
#include "XmlReaders.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace ferolt::import {

namespace {

const QString xsdNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema");

SourceError damaged(const QString &text, int row = 0) { return SourceError::make(SourceErrorKind::Damaged, text, row); }

SourceError tooLarge(const QString &what, int row = 0)
{
    return SourceError::make(SourceErrorKind::TooLarge, tooLargeMessage(what), row);
}

// The encoding named in the XML declaration, lower case; empty when none is named.
QString declaredEncoding(const QByteArray &data)
{
    // Data that opens with a byte order mark does not start with "<?xml" and gives an empty name
    // here. load() then goes by the UTF-16 mark or falls back to UTF-8.
    if (!data.startsWith("<?xml"))
        return QString();
    const qsizetype end = data.indexOf("?>");
    if (end < 0 || end > 512)
        return QString();
    static const QRegularExpression re(QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(data.left(end)));
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

QString dataPackageDate(const QString &v)
{
    // "20241231" becomes "31.12.2024". A value whose first eight characters are no real date, such
    // as "20241340", is passed on unchanged rather than dropped.
    const QDate d = QDate::fromString(v.left(8), QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : v;
}

QString dataPackageDateTime(const QString &v)
{
    // "20241231T12:30:00000": date, "T", time with milliseconds run on.
    const QDate d = QDate::fromString(v.left(8), QStringLiteral("yyyyMMdd"));
    // Position 9 is the first digit after the "T", and eight characters cover "12:30:00", so the
    // run-on milliseconds are ignored. An unreadable time counts as midnight, while an unreadable
    // date returns the whole value unchanged.
    const QTime t = QTime::fromString(v.mid(9, 8), QStringLiteral("HH:mm:ss"));
    if (!d.isValid())
        return v;
    return QDateTime(d, t.isValid() ? t : QTime(0, 0)).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

QString dataPackageValue(const QString &type, const QString &v)
{
    const QString t = type.toLower();
    if (v.isEmpty())
        return v;
    if (t == QLatin1String("date"))
        return dataPackageDate(v);
    if (t == QLatin1String("datetime"))
        return dataPackageDateTime(v);
    // TRUE becomes "-1" and FALSE "0" in any letter case; other text in a boolean field passes
    // through as it is.
    if (t == QLatin1String("boolean")) {
        if (v.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("-1");
        if (v.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("0");
        return v;
    }
    static const QStringList numeric = {"r8", "r4", "fixed", "fixedfmt", "i1", "i2", "i4", "i8", "ui1", "ui2", "ui4", "ui8"};
    if (numeric.contains(t))
        return germanNumber(v);
    return v;
}

QString accessValue(const QString &v)
{
    // Access values carry no type here, so the form of the text decides. "2024-12-31T00:00:00"
    // becomes "31.12.2024", and with 08:15:00 the time is kept behind the date. Fractions of a
    // second are dropped. The number pattern demands a decimal point, so "12.50" is converted
    // while "12" or an article number like "00123" stays untouched.
    static const QRegularExpression dateTime(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})T(\\d{2}:\\d{2}:\\d{2})(\\.\\d+)?$"));
    static const QRegularExpression number(QStringLiteral("^-?\\d+\\.\\d+$"));
    const QRegularExpressionMatch m = dateTime.match(v);
    if (m.hasMatch()) {
        const QDate d = QDate::fromString(m.captured(1), Qt::ISODate);
        const QTime t = QTime::fromString(m.captured(2), QStringLiteral("HH:mm:ss"));
        if (d.isValid() && t.isValid())
            return t == QTime(0, 0) ? d.toString(QStringLiteral("dd.MM.yyyy"))
                                    : QDateTime(d, t).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    if (number.match(v).hasMatch())
        return germanNumber(v);
    return v;
}

} // namespace

std::unique_ptr<SourceReader> makeXmlReader(int documentType)
{
    if (documentType == 1)
        return std::make_unique<AccessXmlReader>();
    return std::make_unique<DataPackageReader>();
}

SourceError XmlSourceReader::fault(const QXmlStreamReader &xml) const
{
    if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return damaged(QStringLiteral("Die XML-Datei ist unvollständig (Zeile %1).").arg(xml.lineNumber()), int(xml.lineNumber()));
    return damaged(QStringLiteral("Die XML-Datei ist beschädigt (Zeile %1, Spalte %2).").arg(xml.lineNumber()).arg(xml.columnNumber()),
                   int(xml.lineNumber()));
}

SourceError XmlSourceReader::load(const QByteArray &data)
{
    // Emptied first, so that the early return for an unsupported encoding leaves no earlier
    // document for rows() to deliver.
    m_utf8.clear();
    const QString declared = declaredEncoding(data);
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
        m_encoding = data.startsWith("\xFF\xFE") ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
        m_utf8 = data; // Qt reads the mark itself
    } else if (declared.isEmpty() || declared == QLatin1String("utf-8") || declared == QLatin1String("utf8")) {
        m_encoding = TextEncoding::Utf8;
        m_utf8 = data;
    } else {
        TextEncoding e = TextEncoding::Automatic;
        // ISO 8859-1 is decoded as Windows-1252, which differs only in 0x80 to 0x9F: byte 0x80
        // gives the euro sign instead of a control code.
        if (declared == QLatin1String("windows-1252") || declared == QLatin1String("cp1252") ||
            declared == QLatin1String("iso-8859-1") || declared == QLatin1String("latin1"))
            e = TextEncoding::Windows1252;
        else if (declared == QLatin1String("iso-8859-15"))
            e = TextEncoding::Iso8859_15;
        else if (declared == QLatin1String("ibm850") || declared == QLatin1String("cp850"))
            e = TextEncoding::Ibm850;
        if (e == TextEncoding::Automatic)
            return SourceError::make(SourceErrorKind::Encoding,
                                     QStringLiteral("Der Zeichensatz \"%1\" der Datei wird nicht unterstützt.").arg(declared));
        m_encoding = e;
        // Decoded here; the declaration then names what the bytes are.
        QString text = decodeSingleByte(data, e);
        const qsizetype end = text.indexOf(QLatin1String("?>"));
        // The XML parser goes by the encoding named in the declaration, so after the conversion
        // that name must change too: encoding="windows-1252" becomes encoding="UTF-8". The
        // replacement stops at "?>", which leaves an attribute called encoding further down in the
        // data alone. A "?>" is sure to exist, because declaredEncoding() found a name in front of
        // it.
        text.replace(0, end, text.left(end).replace(QRegularExpression(QStringLiteral("encoding\\s*=\\s*[\"'][^\"']*[\"']")),
                                                      QStringLiteral("encoding=\"UTF-8\"")));
        m_utf8 = text.toUtf8();
    }
    // The dry pass runs through the whole document, so damage and exceeded limits come out at load
    // time, before a row reaches a sink.
    QXmlStreamReader xml(m_utf8);
    SourceError e = pass(xml, nullptr);
    if (e.failed())
        m_utf8.clear();
    return e;
}

SourceError XmlSourceReader::rows(int, const RawSink &each)
{
    // A stream reader cannot go back, so each call starts a new one on the kept bytes. The table
    // number is ignored because both document types yield one table.
    QXmlStreamReader xml(m_utf8);
    return pass(xml, &each);
}

// Every reader moves through the document token by token; a DTD ends it at once, before any of
// its entities could be expanded.
#define FEROLT_XML_NEXT(xml)                                                                                          \
    (xml).readNext();                                                                                                 \
    if ((xml).tokenType() == QXmlStreamReader::DTD)                                                                   \
        return damaged(QStringLiteral("Die XML-Datei enthält eine Dokumenttypdefinition (DTD) und wird aus "          \
                                      "Sicherheitsgründen nicht gelesen."),                                           \
                       int((xml).lineNumber()));                                                                      \
    if ((xml).hasError())                                                                                             \
        return fault(xml);

SourceError DataPackageReader::pass(QXmlStreamReader &xml, const RawSink *each)
{
    // Only the structure pass may clear the lists: the row pass looks its columns up in what that
    // pass stored.
    if (!each) {
        m_names.clear();
        m_types.clear();
    }
    QStringList path;
    int rowNo = 0;
    bool root = false;
    while (!xml.atEnd()) {
        // atEnd() is also true after a parse error. The error check directly behind readNext() is
        // what keeps a broken file from looking like one that simply ended early.
        FEROLT_XML_NEXT(xml)
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            if (!root) {
                if (name != QLatin1String("DATAPACKET"))
                    return damaged(QStringLiteral("Die Datei ist kein XML-Datenpaket (das Element DATAPACKET fehlt)."));
                root = true;
            }
            // path holds the names of the open elements, root first. A field therefore sits at
            // depth 4 (DATAPACKET, METADATA, FIELDS, FIELD) and a row at depth 3, and equal names
            // elsewhere in the document are not mistaken for them.
            path << name;
            const QXmlStreamAttributes a = xml.attributes();
            if (!each && path.size() == 4 && path[1] == QLatin1String("METADATA") && path[2] == QLatin1String("FIELDS") &&
                name == QLatin1String("FIELD")) {
                QString field = a.value(QLatin1String("attrname")).toString();
                if (field.isEmpty())
                    field = a.value(QLatin1String("FieldName")).toString();
                if (m_names.size() >= SourceLimits::maxColumns)
                    return tooLarge(QStringLiteral("mehr als %1 Felder.").arg(SourceLimits::maxColumns));
                m_names << field;
                m_types << a.value(QLatin1String("fieldtype")).toString();
            } else if (path.size() == 3 && path[1] == QLatin1String("ROWDATA") && name == QLatin1String("ROW")) {
                if (++rowNo > SourceLimits::maxRows)
                    return tooLarge(QStringLiteral("mehr als %1 Zeilen.").arg(SourceLimits::maxRows), rowNo);
                QStringList cells;
                for (int c = 0; c < m_names.size(); ++c) {
                    // Cells follow the order of m_names, not that of the attributes. A row without
                    // the attribute gets an empty cell, so the later columns do not shift. The
                    // size check runs in both passes, the conversion only when there is a sink.
                    const QString v = a.value(m_names[c]).toString();
                    if (v.size() > SourceLimits::maxCellBytes)
                        return tooLarge(QStringLiteral("Zeile %1 hat ein Feld mit mehr als 1 MB Text.").arg(rowNo), rowNo);
                    cells << (each ? dataPackageValue(m_types[c], v) : QString());
                }
                // A sink that returns false has enough rows; stopping early is a success, not an
                // error.
                if (each && !(*each)(rowNo, cells, false))
                    return {};
            }
        } else if (xml.isEndElement()) {
            path.removeLast();
        }
    }
    if (!root)
        return damaged(QStringLiteral("Die Datei ist kein XML-Datenpaket (das Element DATAPACKET fehlt)."));
    if (!each)
        m_tables = {{QStringLiteral("Blatt 1"), m_names, int(m_names.size())}};
    return {};
}

SourceError AccessXmlReader::pass(QXmlStreamReader &xml, const RawSink *each)
{
    QString table;
    QHash<QString, QStringList> schemaTables;
    if (!each)
        m_fields.clear();
    int depth = 0;
    int rowNo = 0;
    bool root = false;
    while (!xml.atEnd()) {
        FEROLT_XML_NEXT(xml)
        if (xml.isEndElement()) {
            --depth;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        ++depth;
        if (!root) {
            if (xml.name() != QLatin1String("dataroot"))
                return damaged(QStringLiteral("Die Datei ist keine Access-XML-Datei (das Element dataroot fehlt)."));
            root = true;
            continue;
        }
        // dataroot is depth 1, so its direct children are the schema or the rows. Fields at depth
        // 3 are consumed by the inner loop below.
        if (depth != 2)
            continue;
        if (xml.namespaceUri() == xsdNamespace && xml.name() == QLatin1String("schema")) {
            // The inline schema names each table's fields in their order.
            int schemaDepth = 1;
            QString current;
            while (schemaDepth > 0 && !xml.atEnd()) {
                FEROLT_XML_NEXT(xml)
                if (xml.isStartElement()) {
                    ++schemaDepth;
                    const QString name = xml.attributes().value(QLatin1String("name")).toString();
                    if (xml.namespaceUri() == xsdNamespace && xml.name() == QLatin1String("element") && !name.isEmpty()) {
                        // schemaDepth counts the schema element itself as 1. A named element at 2
                        // is a table, and named elements below it are that table's fields.
                        if (schemaDepth == 2)
                            current = name;
                        else if (!current.isEmpty() && schemaTables[current].size() < SourceLimits::maxColumns)
                            schemaTables[current] << name;
                    }
                } else if (xml.isEndElement()) {
                    --schemaDepth;
                }
            }
            // The inner loop has consumed the schema's end tag, so the outer loop will not see it
            // and the depth is lowered here.
            --depth;
            continue;
        }
        const QString name = xml.name().toString();
        if (table.isEmpty()) {
            table = name;
            // The first row element decides the table. Its schema fields come first and in schema
            // order; without a schema the list starts empty and grows from the rows.
            if (!each)
                m_fields = schemaTables.value(table);
        }
        // Rows of further tables are skipped whole. The skip consumes their end tag too, hence the
        // correction of depth.
        if (name != table) {
            xml.skipCurrentElement();
            --depth;
            if (xml.hasError())
                return fault(xml);
            continue;
        }
        if (++rowNo > SourceLimits::maxRows)
            return tooLarge(QStringLiteral("mehr als %1 Zeilen.").arg(SourceLimits::maxRows), rowNo);
        QStringList cells(each ? m_fields.size() : 0);
        while (!xml.atEnd()) {
            FEROLT_XML_NEXT(xml)
            if (xml.isEndElement())
                break;
            if (!xml.isStartElement())
                continue;
            const QString field = xml.name().toString();
            // Reading the text also consumes the field's end tag, so the next end tag this loop
            // meets is the row's own.
            const QString value = xml.readElementText(QXmlStreamReader::SkipChildElements);
            if (xml.hasError())
                return fault(xml);
            if (value.size() > SourceLimits::maxCellBytes)
                return tooLarge(QStringLiteral("Zeile %1 hat ein Feld mit mehr als 1 MB Text.").arg(rowNo), rowNo);
            qsizetype c = m_fields.indexOf(field);
            // A field the schema does not name is appended when it first appears: with ID and Name
            // known, Ort becomes column 2. The row pass reads the same document and finds it
            // there.
            if (c < 0 && !each) {
                if (m_fields.size() >= SourceLimits::maxColumns)
                    return tooLarge(QStringLiteral("mehr als %1 Felder.").arg(SourceLimits::maxColumns));
                m_fields << field;
            }
            // Trimmed before the conversion, because the patterns in accessValue() are anchored at
            // both ends.
            if (each && c >= 0)
                cells[c] = accessValue(value.trimmed());
        }
        --depth;
        if (each && !(*each)(rowNo, cells, false))
            return {};
    }
    if (!root)
        return damaged(QStringLiteral("Die Datei ist keine Access-XML-Datei (das Element dataroot fehlt)."));
    if (!each)
        m_tables = {{table.isEmpty() ? QStringLiteral("Blatt 1") : table, m_fields, int(m_fields.size())}};
    return {};
}

} // namespace ferolt::import
