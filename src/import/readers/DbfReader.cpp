/*
 * Reads a dBASE or FoxPro table held in memory, with its memo and code page data taken from
 * neighbouring files or handed in beforehand. Loading checks the header, lays out the fields and
 * works out how many whole records the file holds, then picks the codec and fetches the memo
 * bytes. Reading rows walks those records and converts each field to German text by its type,
 * following block numbers into the memo data where needed. The conversions read at fixed offsets
 * and rely on the bounds established while loading, so that must have succeeded first.
 */
#include "import/readers/DbfReader.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QtEndian>

namespace ferolt::import {

namespace {

SourceError damaged(const QString &why) { return SourceError::make(SourceErrorKind::Damaged, why); }

QString notDbf() { return QStringLiteral("Die Datei ist keine gültige dBASE-Datei."); }

// The code page of a language driver byte; none or an unknown one means Windows-1252.
QByteArray codePageOfDriver(quint8 driver)
{
    switch (driver) {
    case 0x01: return "IBM437";
    case 0x02: return "IBM850";
    case 0x64: return "IBM852";
    case 0x65: return "IBM866";
    case 0xC8: return "windows-1250";
    case 0xC9: return "windows-1251";
    case 0xCA: return "windows-1254";
    default: return "windows-1252";
    }
}

// The text of a .cpg file ("1251", "UTF-8", "ANSI 1252", "cp850") as a codec name.
QByteArray codePageOfCpg(const QByteArray &text)
{
    const QString t = QString::fromLatin1(text).trimmed().toUpper();
    // An empty result, here or for a text that isn't recognised, sends load on to the language
    // driver byte.
    if (t.isEmpty())
        return QByteArray();
    if (t.startsWith(QLatin1String("UTF-8")) || t == QLatin1String("UTF8") || t == QLatin1String("65001"))
        return "UTF-8";
    static const QRegularExpression zahl(QStringLiteral("(\\d{3,4})$"));
    const QRegularExpressionMatch m = zahl.match(t);
    if (!m.hasMatch())
        return QByteArray();
    const int n = m.captured(1).toInt();
    if (n >= 1250 && n <= 1258)
        return "windows-" + QByteArray::number(n);
    if (n == 437 || n == 850 || n == 852 || n == 866)
        return "IBM" + QByteArray::number(n);
    if (n >= 28591 && n <= 28605)
        return "ISO-8859-" + QByteArray::number(n - 28590);
    return QByteArray();
}

QString codePageName(const QByteArray &codec)
{
    if (codec.startsWith("windows-"))
        return QStringLiteral("Windows-") + QString::fromLatin1(codec.mid(8));
    return QString::fromLatin1(codec);
}

// A file beside the table with the suffix, its name's case ignored.
QString companion(const QString &path, const QString &suffix)
{
    const QFileInfo info(path);
    // Only the last suffix is replaced, so "a.b.dbf" looks for "a.b.cpg". The directory is listed
    // and compared because a file system may tell upper from lower case.
    const QString wanted = info.completeBaseName() + QLatin1Char('.') + suffix;
    const QStringList names = info.dir().entryList(QDir::Files);
    for (const QString &n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0)
            return info.dir().filePath(n);
    return QString();
}

QByteArray readSmall(const QString &path)
{
    QFile f(path);
    // A file that can't be opened looks the same to the caller as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.read(SourceLimits::maxFileBytes);
}

} // namespace

// Must be called before load, which then leaves the disk alone. The suffix is put in lower case
// because memo compares it with "fpt" to choose the block layout.
void DbfReader::setCompanions(const QByteArray &memo, const QString &memoSuffix, const QByteArray &cpg)
{
    m_memo = memo;
    m_memoSuffix = memoSuffix.toLower();
    m_cpg = cpg;
    m_companionsGiven = true;
}

QString DbfReader::decode(const QByteArray &bytes) const
{
    QStringDecoder d(m_codec.constData());
    // Which codecs exist depends on the Qt build; a name it can't serve falls back to
    // Windows-1252.
    if (!d.isValid())
        return decodeSingleByte(bytes, TextEncoding::Windows1252);
    return d(bytes);
}

SourceError DbfReader::load(const QByteArray &data)
{
    m_data = data;
    m_fields.clear();
    // A header has 32 fixed bytes and at least one more for the terminator of the field list.
    if (data.size() < 33)
        return damaged(notDbf());
    const auto *h = reinterpret_cast<const uchar *>(data.constData());
    m_version = h[0];
    const quint32 declared = qFromLittleEndian<quint32>(h + 4);
    m_headerLength = qFromLittleEndian<quint16>(h + 8);
    m_recordLength = qFromLittleEndian<quint16>(h + 10);
    const quint8 driver = h[29];
    // The header must lie inside the file, as the descriptor loop reads up to its length. A record
    // needs at least its deletion mark, and the length is a divisor below, so 0 must not pass.
    if (m_headerLength < 33 || m_headerLength > data.size() || m_recordLength < 1)
        return damaged(notDbf());

    // Field descriptors up to the terminator, inside the header.
    int sum = 1;
    // The sum starts at 1 because the first byte of a record is its deletion mark. The loop also
    // ends where no complete descriptor of 32 bytes fits in the header.
    for (int at = 32; at + 32 <= m_headerLength && h[at] != 0x0D; at += 32) {
        Field f;
        const QByteArray name(reinterpret_cast<const char *>(h + at), 11);
        // The name takes up 11 bytes and ends at the first zero byte, if there is one.
        f.name = QString::fromLatin1(name.left(name.indexOf('\0') < 0 ? 11 : name.indexOf('\0'))).trimmed();
        f.type = char(QChar::fromLatin1(char(h[at + 11])).toUpper().toLatin1());
        f.length = h[at + 16];
        f.decimals = h[at + 17];
        // Character fields of FoxPro and Clipper carry their length in two bytes.
        if (f.type == 'C' && h[at + 17] != 0 && m_version != 0x03 && m_version != 0x83 && m_version != 0x8B)
            f.length = h[at + 16] | (h[at + 17] << 8), f.decimals = 0;
        // Fields lie end to end: with a first field of 10 bytes, the offsets are 1 and 11.
        f.offset = sum;
        sum += f.length;
        // No field may reach past the record. value depends on this, since it reads the full field
        // length without a check of its own.
        if (f.length == 0 || sum > m_recordLength || m_fields.size() >= SourceLimits::maxColumns)
            return damaged(notDbf());
        m_fields.append(f);
    }
    if (m_fields.isEmpty())
        return damaged(notDbf());

    // The header's count never sizes anything: what the file holds is counted.
    const qint64 fit = (data.size() - m_headerLength) / m_recordLength;
    // With a header of 65 bytes, records of 20 and a file of 172, five records fit. If the header
    // declares 8, five are read; the 7 bytes left over are reported as the incomplete record 6.
    m_records = qMin<qint64>(declared, fit);
    if (m_records < declared) {
        // A lone end mark after the last record is no missing record.
        if (m_records == 0 && declared > 0)
            return damaged(QStringLiteral("Die Datei ist kürzer, als ihr Kopf angibt; %1 Datensätze wurden gelesen.").arg(0));
        m_warnings << QStringLiteral("Die Datei ist kürzer, als ihr Kopf angibt; %1 Datensätze wurden gelesen.").arg(m_records);
        // Bytes of a record cut short (a lone end mark is none) are named, not dropped quietly.
        const qint64 rest = (data.size() - m_headerLength) % m_recordLength;
        if (rest > 1 || (rest == 1 && data.at(data.size() - 1) != '\x1A'))
            m_warnings << QStringLiteral("Der Datensatz %1 ist unvollständig (%2 von %3 Bytes) und wurde nicht gelesen.")
                              .arg(m_records + 1)
                              .arg(rest)
                              .arg(m_recordLength);
    }

    // Clearing first keeps companions of an earlier load from being applied to this table. Data
    // without a path has no neighbours to search, so the memo and the .cpg text stay empty.
    if (!m_companionsGiven) {
        m_memo.clear();
        m_memoSuffix.clear();
        m_cpg.clear();
        if (!m_path.isEmpty()) {
            const QString cpg = companion(m_path, QStringLiteral("cpg"));
            if (!cpg.isEmpty())
                m_cpg = readSmall(cpg).left(64);
        }
    }
    // A usable .cpg text takes precedence over the driver byte in the header.
    m_codec = codePageOfCpg(m_cpg);
    if (m_codec.isEmpty())
        m_codec = codePageOfDriver(driver);
    m_encodingName = codePageName(m_codec);
    // Code pages without a value of their own in the enumeration are reported as Automatic.
    // Decoding goes by m_codec and is not affected.
    m_encoding = m_codec == "windows-1252" ? TextEncoding::Windows1252
                 : m_codec == "IBM850"     ? TextEncoding::Ibm850
                 : m_codec == "UTF-8"      ? TextEncoding::Utf8
                                           : TextEncoding::Automatic;

    bool memos = false;
    // The length tells two uses of type B apart: 10 bytes hold a memo block number as digits, 8
    // bytes a double.
    for (const Field &f : m_fields)
        memos = memos || f.type == 'M' || (f.type == 'B' && f.length == 10) || f.type == 'G';
    if (memos && !m_companionsGiven) {
        // An .fpt file is preferred to a .dbt file. The suffix has to be set along with the bytes
        // because it selects the layout they are read with.
        QString file = m_path.isEmpty() ? QString() : companion(m_path, QStringLiteral("fpt"));
        if (!file.isEmpty())
            m_memoSuffix = QStringLiteral("fpt");
        else if (!m_path.isEmpty() && !(file = companion(m_path, QStringLiteral("dbt"))).isEmpty())
            m_memoSuffix = QStringLiteral("dbt");
        if (!file.isEmpty())
            m_memo = readSmall(file);
    }
    // A missing memo file is a warning and no error; the other columns are still read.
    if (memos && m_memo.isEmpty())
        m_warnings << QStringLiteral("Die Memodatei zu der Tabelle fehlt; die Memofelder bleiben leer.");

    SourceTable t;
    t.name = QStringLiteral("Blatt 1");
    for (const Field &f : m_fields)
        t.captions << f.name;
    t.columnCount = int(m_fields.size());
    m_tables = {t};
    return {};
}

// Finds the text of a memo by its block number. A block outside the file, or a stored length that
// doesn't fit, gives an empty text and leaves the rest of the record intact.
QString DbfReader::memo(qint64 block) const
{
    // Block 0 means no memo, and a blank field converts to 0 too. The minimum size covers the
    // header fields read below.
    if (block <= 0 || m_memo.size() < 512)
        return QString();
    const auto *m = reinterpret_cast<const uchar *>(m_memo.constData());
    const qint64 size = m_memo.size();
    if (m_memoSuffix == QLatin1String("fpt")) {
        // The block size is big-endian, with 64 standing in for 0. With blocks of 64, block 8
        // begins at byte 512, its length is at 516 and its text at 520.
        const qint64 blockSize = qFromBigEndian<quint16>(m + 6);
        const qint64 at = block * (blockSize ? blockSize : 64);
        if (at + 8 > size)
            return QString();
        const qint64 length = qFromBigEndian<quint32>(m + at + 4);
        if (length > SourceLimits::maxCellBytes || at + 8 + length > size)
            return QString();
        return decode(m_memo.mid(at + 8, length));
    }
    // dBASE IV blocks begin FF FF 08 00 and their length; dBASE III runs to an end mark.
    const qint64 blockSize = m_version == 0x83 ? 512 : qMax<qint64>(qFromLittleEndian<quint16>(m + 20), 512);
    // With blocks of 512 bytes, block 3 begins at byte 1536.
    const qint64 at = block * blockSize;
    if (at >= size)
        return QString();
    if (at + 8 <= size && m[at] == 0xFF && m[at + 1] == 0xFF && m[at + 2] == 0x08 && m[at + 3] == 0x00) {
        const qint64 length = qFromLittleEndian<quint32>(m + at + 4);
        // The stored length includes the 8 bytes in front of the text: 28 means 20 bytes of text,
        // and less than 8 can't be right.
        if (length < 8 || length - 8 > SourceLimits::maxCellBytes || at + length > size)
            return QString();
        return decode(m_memo.mid(at + 8, length - 8));
    }
    // This layout stores no length. Without an end mark the text runs to the end of the file, and
    // one over the cell limit is cut here, whereas the layouts with a length return nothing.
    qint64 end = m_memo.indexOf('\x1A', at);
    if (end < 0)
        end = size;
    return decode(m_memo.mid(at, qMin<qint64>(end - at, SourceLimits::maxCellBytes)));
}

// Converts one field to text, with p at the field's first byte inside the record. Content that
// can't be read as its type becomes an empty cell, so a bad value doesn't stop the import.
QString DbfReader::value(const Field &f, const char *p) const
{
    const QByteArray raw(p, f.length);
    switch (f.type) {
    case 'C':
        return decode(raw);
    case 'N':
    case 'F': {
        // The file's own digits, with a German comma.
        const QString t = QString::fromLatin1(raw).trimmed();
        static const QRegularExpression zahl(QStringLiteral("^[-+]?[0-9]*(\\.[0-9]*)?$"));
        // Blank fields and fillers such as "****" don't pass as numbers and become empty.
        if (t.isEmpty() || !zahl.match(t).hasMatch() || t == QLatin1String(".") || t == QLatin1String("-"))
            return QString();
        QString n = t.startsWith(QLatin1Char('+')) ? t.mid(1) : t;
        // A missing leading zero is supplied: ".5" becomes "0,5" and "-.5" becomes "-0,5".
        if (n.startsWith(QLatin1Char('.')))
            n.prepend(QLatin1Char('0'));
        else if (n.startsWith(QLatin1String("-.")))
            n.insert(1, QLatin1Char('0'));
        return n.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case 'D': {
        const QDate d = QDate::fromString(QString::fromLatin1(raw).trimmed(), QStringLiteral("yyyyMMdd"));
        // A blank date is invalid to QDate and so gives an empty cell.
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }
    case 'L': {
        const char c = raw.isEmpty() ? ' ' : raw.at(0);
        if (c == 'T' || c == 't' || c == 'Y' || c == 'y')
            return QStringLiteral("-1");
        if (c == 'F' || c == 'f' || c == 'N' || c == 'n')
            return QStringLiteral("0");
        // A blank or "?" means not filled in and is kept apart from false.
        return QString();
    }
    case 'I':
        return f.length == 4 ? QString::number(qFromLittleEndian<qint32>(p)) : QString();
    case 'B':
    case 'O':
        if (f.length == 8) {
            const double v = qFromLittleEndian<double>(p);
            // 17 significant digits are enough to identify a double exactly.
            return germanNumber(QString::number(v, 'g', 17));
        }
        if (f.type == 'B')
            return memo(QString::fromLatin1(raw).trimmed().toLongLong());
        return QString();
    case 'T': {
        if (f.length != 8)
            return QString();
        // The value is a Julian day followed by the milliseconds since midnight. Day 2451545 with
        // 43200000 gives "01.01.2000 12:00:00". Milliseconds outside a day are clamped, since
        // QTime would be invalid with them.
        const qint32 day = qFromLittleEndian<qint32>(p);
        const qint32 ms = qFromLittleEndian<qint32>(p + 4);
        if (day <= 0)
            return QString();
        const QDate d = QDate::fromJulianDay(day);
        const QTime t = QTime::fromMSecsSinceStartOfDay(qBound(0, ms, 86399999));
        return d.isValid() ? QDateTime(d, t).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : QString();
    }
    case 'Y': {
        if (f.length != 8)
            return QString();
        const qint64 v = qFromLittleEndian<qint64>(p);
        // The amount is stored times 10000. Division truncates towards zero, so -12345 splits into
        // -1 and -2345 and gives "-1.2345". For -2500 the whole part is 0 and loses the sign,
        // which is why it is put in front separately.
        const qint64 whole = v / 10000, rest = v % 10000;
        QString t = (v < 0 && whole == 0 ? QStringLiteral("-") : QString()) + QString::number(whole) + QLatin1Char('.') +
                    QStringLiteral("%1").arg(qAbs(rest), 4, 10, QLatin1Char('0'));
        return germanNumber(t);
    }
    case 'M':
        // Four bytes hold the block number in binary; other lengths hold it as digits.
        if (f.length == 4)
            return memo(qFromLittleEndian<qint32>(p));
        return memo(QString::fromLatin1(raw).trimmed().toLongLong());
    default:
        // General and picture fields hold OLE objects.
        return QString();
    }
}

SourceError DbfReader::rows(int, const RawSink &each)
{
    const char *base = m_data.constData() + m_headerLength;
    for (qint64 r = 0; r < m_records; ++r) {
        const char *rec = base + r * m_recordLength;
        // An end mark in place of the deletion mark ends the table, even if the header counts more
        // records.
        if (*rec == 0x1A)
            break;
        QStringList cells;
        cells.reserve(m_fields.size());
        for (const Field &f : m_fields)
            cells << value(f, rec + f.offset);
        // Records are numbered from 1. A deleted one, marked "*", is not skipped but handed on
        // with the flag set, so the sink decides about it.
        if (!each(int(qMin<qint64>(r + 1, INT_MAX)), cells, *rec == '*'))
            break;
    }
    return {};
}

} // namespace ferolt::import
