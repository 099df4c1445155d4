/*
 * Writes the active grid view as an XML document. The element names are fixed once per column,
 * then the walk over the rows drives a stream writer through three callbacks that open a record,
 * add a field and close the record. The document grows in memory and reaches the target only after
 * the walk and the writer have both succeeded. The helpers before it keep names and texts within
 * what XML accepts.
 */
#include "GridExportXML.h"

#include "GridExportFrame.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TextRoutinen.h"

#include <QBuffer>
#include <QStringList>
#include <QXmlStreamWriter>
#include <exception>

namespace {

// Names are kept to the letters every XML reader takes (the older name rules of XML 1.0), so
// no reader refuses a file for a symbol in a caption.
bool istNamensAnfang(char32_t c)
{
    // The colon is refused as well, so a caption such as "a:b" becomes "a_b" and is not taken for
    // a namespace prefix.
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    return c <= 0xFFFF && c != 0xD7 && c != 0xF7 && QChar::isLetter(c);
}

bool istNamensZeichen(char32_t c)
{
    if (c < 0x80)
        return istNamensAnfang(c) || c == '-' || c == '.' || (c >= '0' && c <= '9');
    // Digits, combining marks and the middle dot (0xB7) may follow but not begin a name; code
    // points above 0xFFFF are refused.
    return c == 0xB7 || (c <= 0xFFFF && c != 0xD7 && c != 0xF7 && QChar::isLetterOrNumber(c));
}

bool istTextZeichen(char32_t c)
{
    // The marker 0xFFFFFFFF for a lone surrogate lies above the last range, so it drops out here
    // too.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// Visits the code points of a text; a lone surrogate comes as 0xFFFFFFFF.
template <class F>
void codePunkte(const QString &text, F &&f)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            f(char32_t(QChar::surrogateToUcs4(c, text[i + 1])), text.mid(i, 2));
            // Skips the low half, which was already handed over with the high one.
            ++i;
        } else if (c.isSurrogate()) {
            f(char32_t(0xFFFFFFFF), QString());
        } else {
            f(char32_t(c.unicode()), QString(c));
        }
    }
}

} // namespace

// "Preis €" gives "Preis__", "2. Rate" gives "_2._Rate" and "XmlDatei" gives "_XmlDatei".
// Different captions can meet in one name: "A/B" and "A B" both become "A_B".
QString XmlElementName(const QString &name)
{
    QString r;
    r.reserve(name.size() + 1);
    codePunkte(name, [&r](char32_t c, const QString &zeichen) {
        r += istNamensZeichen(c) ? zeichen : QStringLiteral("_");
    });
    if (r.isEmpty())
        return QStringLiteral("_");
    const char32_t erstes = r[0].isHighSurrogate() && r.size() > 1 ? QChar::surrogateToUcs4(r[0], r[1]) : r[0].unicode();
    if (!istNamensAnfang(erstes) || r.startsWith(QLatin1String("xml"), Qt::CaseInsensitive))
        r.prepend(QLatin1Char('_'));
    return r;
}

QString XmlText(const QString &text)
{
    // Most texts need no change, so a quick look comes first. Any surrogate, even in a valid pair,
    // leads to the slow path, which keeps the pair.
    bool sauber = true;
    for (QChar c : text)
        if (c.unicode() < 0x20 ? (c != u'\t' && c != u'\n' && c != u'\r') : (c.isSurrogate() || c.unicode() >= 0xFFFE)) {
            sauber = false;
            break;
        }
    if (sauber)
        return text;
    QString r;
    r.reserve(text.size());
    codePunkte(text, [&r](char32_t c, const QString &zeichen) {
        if (istTextZeichen(c))
            r += zeichen;
    });
    return r;
}

void GridNachXMLExportieren(grid::GridControl *grid, const QString &zielDatei)
{
    // Stands outside the try block so that the handler can still switch the hourglass off before
    // its message.
    ExportSanduhr sanduhr;
    try {
        GridExportQuelle quelle(grid);
        QStringList namen;
        // The order must stay that of the columns, because the walk passes a column index that
        // selects the name.
        for (const auto &s : quelle.spalten())
            namen << XmlElementName(quelle.gebunden() ? s.feldName : UmlauteUndLeerzeichenErsetzen(s.ueberschrift));

        QByteArray inhalt;
        QBuffer puffer(&inhalt);
        puffer.open(QIODevice::WriteOnly);
        QXmlStreamWriter xml(&puffer);
        xml.setAutoFormatting(true);
        xml.writeStartDocument(QStringLiteral("1.0"));
        xml.writeStartElement(QStringLiteral("GRID_EXPORT"));
        ExportZellFehler fehler;
        // A group row gets no field calls, so its record stays empty. A null value becomes an
        // empty element and keeps its column visible in the record.
        quelle.durchlaufen([&xml](int zeile, bool) { xml.writeStartElement(QStringLiteral("RECORD_%1").arg(zeile)); },
                           [&](int spalte, const QString *text) {
                               if (text)
                                   xml.writeTextElement(namen[spalte], XmlText(*text));
                               else
                                   xml.writeEmptyElement(namen[spalte]);
                           },
                           [&xml] { xml.writeEndElement(); }, fehler);
        xml.writeEndElement();
        xml.writeEndDocument();
        // Checked before anything is written, so a cell that cannot be converted leaves an
        // existing target file untouched.
        if (fehler.aufgetreten) {
            sanduhr.aus();
            fehler.melden();
            return;
        }
        if (xml.hasError()) {
            sanduhr.aus();
            ExportFehlerMelden(QStringLiteral("Das XML-Dokument konnte nicht erstellt werden."));
            return;
        }
        QString datei;
        // On false the user has already seen the reason, so no second message follows.
        const bool geschrieben = ExportDateiSchreiben(zielDatei, inhalt, &datei);
        sanduhr.aus();
        if (geschrieben)
            ExportOrdnerOeffnenFragen(datei);
    } catch (const std::exception &e) {
        // Reading the rows failed (the database went away, for instance): said, not swallowed.
        sanduhr.aus();
        ExportFehlerMelden(QString::fromUtf8(e.what()));
    }
}
