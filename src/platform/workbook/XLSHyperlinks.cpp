#include "XLSHyperlinks.h"
#include "XLSBytes.h"

#include "XLSError.h"
#include "XLSText.h"

#include <QtEndian>

namespace xls {

namespace {
const QByteArray kStdLink = QByteArray::fromHex("D0C9EA79F9BACE118C8200AA004BA90B");
const QByteArray kUrlMoniker = QByteArray::fromHex("E0C9EA79F9BACE118C8200AA004BA90B");
const QByteArray kFileMoniker = QByteArray::fromHex("0303000000000000C000000000000046");

[[noreturn]] void invalidHyperlink() { throw EXLSError::Create(EXLS_INVALIDHLINK); }

struct HyperlinkReader
{
    const QByteArray &b;
    qsizetype at;
    QByteArray take(qsizetype n)
    {
        if (n < 0 || at + n > b.size())
            invalidHyperlink();
        const QByteArray v = b.mid(at, n);
        at += n;
        return v;
    }
    quint32 dword() { return qFromLittleEndian<quint32>(take(4).constData()); }
};

QString cutAtZero(const QString &s)
{
    const qsizetype zero = s.indexOf(QChar(0));
    return zero < 0 ? s : s.left(zero);
}
} // namespace

TCellHyperlinkType ResolveHyperlinkType(const QString &text, TCellHyperlinkType type)
{
    if (type != hltAuto)
        return type;
    const QString lower = LowerCaseBytes(text);
    if (lower.contains(QLatin1Char('!')))
        return hltCurrentWorkbook;
    if (lower.startsWith(QLatin1String("\\\\")))
        return hltUNC;
    if (lower.startsWith(QLatin1String("http")) || lower.contains(QLatin1Char('@')) ||
        (!lower.contains(QLatin1Char(':')) && !lower.contains(QLatin1Char('\\'))))
        return hltURL;
    return hltFile;
}

QByteArray BuildHLinkBody(const QString &text, TCellHyperlinkType type)
{
    type = ResolveHyperlinkType(text, type);
    const QByteArray wide = WideToBytes(text);
    quint32 flags = 0;
    switch (type) {
    case hltURL: flags = 0x03; break;
    case hltFile: flags = text.contains(QLatin1Char(':')) ? 0x03 : 0x01; break;
    case hltUNC: flags = 0x103; break;
    default: flags = 0x08; break;
    }
    QByteArray b = kStdLink + le32(2) + le32(flags);
    switch (type) {
    case hltURL:
        b += kUrlMoniker + le32(quint32(wide.size() + 2)) + wide + le16(0);
        break;
    case hltFile:
        b += kFileMoniker + le16(0) + le32(1) + QByteArray(1, '\0') + QByteArray::fromHex("FFFFADDE") +
             QByteArray(20, '\0') + le32(quint32(wide.size() + 6)) + le32(quint32(wide.size())) + le16(3) + wide;
        break;
    default:
        b += le32(quint32(text.size() + 1)) + wide + le16(0);
        break;
    }
    return b;
}

THLinkData ParseHLinkBody(const QByteArray &body)
{
    if (body.size() < 32)
        invalidHyperlink();
    THLinkData d;
    d.RowFirst = qFromLittleEndian<quint16>(body.constData());
    d.RowLast = qFromLittleEndian<quint16>(body.constData() + 2);
    d.ColumnFirst = qFromLittleEndian<quint16>(body.constData() + 4);
    d.ColumnLast = qFromLittleEndian<quint16>(body.constData() + 6);
    const quint32 flags = qFromLittleEndian<quint32>(body.constData() + 28);
    d.Type = (flags & 0x100) ? hltUNC : ((flags & 0x01) ? hltURL : hltCurrentWorkbook);
    HyperlinkReader r{body, 32};
    if ((flags & 0x10) && (flags & 0x04))
        r.take(qsizetype(r.dword()) * 2);
    if (flags & 0x80)
        r.take(qsizetype(r.dword()) * 2);
    if (d.Type == hltURL) {
        const QByteArray moniker = r.take(16);
        if (moniker == kUrlMoniker) {
            d.Text = cutAtZero(BytesToWide(r.take(r.dword())));
        } else if (moniker == kFileMoniker) {
            d.Type = hltFile;
            r.take(2);
            QByteArray narrow = r.take(r.dword());
            const qsizetype zero = narrow.indexOf('\0');
            if (zero >= 0)
                narrow.truncate(zero);
            const QString eight = AnsiToWide(narrow);
            r.take(24);
            QString unicode;
            if (r.dword() != 0) {
                const quint32 bytes = r.dword();
                r.take(2);
                unicode = BytesToWide(r.take(bytes));
            }
            d.Text = unicode.size() < eight.size() ? eight : unicode;
        } else {
            invalidHyperlink();
        }
    } else if (d.Type == hltUNC || (flags & 0x08)) {
        d.Text = cutAtZero(BytesToWide(r.take(qsizetype(r.dword()) * 2)));
    }
    return d;
}

} // namespace xls
