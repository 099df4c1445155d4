/*
 * Turns a report into XML and back, mostly through the Qt meta-object: each report, group, band
 * and component becomes an element with a few head attributes, its properties and then its
 * children. The writing functions call one another down the tree, and Reader follows the same
 * shape, with the factory building components from their kind names. A property unknown to this
 * program is kept as XML text on its object and written out again, so a round trip does not lose
 * it. Unknown elements elsewhere are skipped, while an unknown component kind or a value that does
 * not fit ends the reading with a DefinitionFormatError.
 */
#include "DefinitionFormat.h"

#include "Band.h"
#include "ComponentFactory.h"
#include "Group.h"
#include "Region.h"
#include "Report.h"
#include "ReportError.h"
#include "SubReport.h"

#include <QDate>
#include <QDateTime>
#include <QMetaProperty>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>

namespace report {

namespace {

// Shared by writer and reader, so both agree on the element's name.
const QString Property = QStringLiteral("property");

// Micrometres as millimetres with up to three decimals: exact both ways.
QString lengthText(qint64 um)
{
    // The sign is taken separately because the division drops it for small values: -500 / 1000 is
    // 0, yet the result has to be "-0.5".
    const QString sign = um < 0 ? QStringLiteral("-") : QString();
    const qint64 a = std::abs(um);
    QString text = sign + QString::number(a / 1000);
    if (a % 1000) {
        // Padding to three digits keeps the place value: 12050 gives "12" and "050", which is cut
        // to "05" and makes "12.05".
        QString frac = QStringLiteral("%1").arg(a % 1000, 3, 10, QLatin1Char('0'));
        while (frac.endsWith(QLatin1Char('0')))
            frac.chop(1);
        text += QLatin1Char('.') + frac;
    }
    return text;
}

// Texts XML cannot carry as they are (control characters, a carriage return that readers would
// turn into a line feed, broken surrogates) go as base64 of their UTF-8.
bool needsBase64(const QString &s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c.unicode() < 0x20 && c != QLatin1Char('\n') && c != QLatin1Char('\t'))
            return true;
        // These two code units are not characters that XML 1.0 allows.
        if (c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
            return true;
        if (c.isHighSurrogate()) {
            // A high surrogate needs its low half right behind it; a pair is passed over in one
            // go, so a low half met on its own is a broken one.
            if (i + 1 >= s.size() || !s.at(i + 1).isLowSurrogate())
                return true;
            ++i;
        } else if (c.isLowSurrogate()) {
            return true;
        }
    }
    return false;
}

void writeText(QXmlStreamWriter &w, const QString &text)
{
    if (needsBase64(text)) {
        // The attribute must come before any text, since writing characters closes the start tag.
        // readText() looks for it to decode the content.
        w.writeAttribute(QStringLiteral("encoding"), QStringLiteral("base64"));
        w.writeCharacters(QString::fromLatin1(text.toUtf8().toBase64()));
    } else {
        w.writeCharacters(text);
    }
}

void writeMapValue(QXmlStreamWriter &w, const QString &name, const QVariant &v)
{
    w.writeStartElement(QStringLiteral("value"));
    w.writeAttribute(QStringLiteral("name"), name);
    // The type has to be stored with each value, because a map does not declare what its entries
    // are; readMapValue() relies on it.
    switch (v.typeId()) {
    case QMetaType::Bool:
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("bool"));
        w.writeCharacters(v.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
        // The integer types share one name and come back as 64-bit integers, whatever their width
        // was.
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("int"));
        w.writeCharacters(QString::number(v.toLongLong()));
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("double"));
        // Seventeen significant digits are enough to read back exactly the same double.
        w.writeCharacters(QString::number(v.toDouble(), 'g', 17));
        break;
    case QMetaType::QDate:
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("date"));
        w.writeCharacters(v.toDate().toString(Qt::ISODate));
        break;
    case QMetaType::QDateTime:
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("datetime"));
        w.writeCharacters(v.toDateTime().toString(Qt::ISODateWithMs));
        break;
    case QMetaType::QByteArray:
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("bytes"));
        w.writeCharacters(QString::fromLatin1(v.toByteArray().toBase64()));
        break;
    // A null value is marked by its type alone. Any type without a case of its own is stored as
    // its text and comes back as a string.
    default:
        if (v.isNull()) {
            w.writeAttribute(QStringLiteral("type"), QStringLiteral("null"));
        } else {
            w.writeAttribute(QStringLiteral("type"), QStringLiteral("string"));
            writeText(w, v.toString());
        }
    }
    w.writeEndElement();
}

void writeProperty(QXmlStreamWriter &w, const ReportObject &object, const QMetaProperty &p)
{
    const QString name = QString::fromLatin1(p.name());
    const QVariant v = p.read(&object);
    w.writeStartElement(Property);
    w.writeAttribute(QStringLiteral("name"), name);
    auto type = [&](const char *t) { w.writeAttribute(QStringLiteral("type"), QString::fromLatin1(t)); };
    // Lengths are tested first: a length is held as a whole number and would otherwise be written
    // as a plain int in micrometres, which the reader would take for millimetres.
    if (object.isLength(name)) {
        type("length");
        w.writeCharacters(lengthText(v.toLongLong()));
    } else if (QMetaEnum e; ReportObject::enumOf(p, &e)) {
        type("enum");
        // The enum's storage is read directly as an int, so an enum used as a property must have
        // the size of an int.
        w.writeCharacters(QString::fromLatin1(e.valueToKey(*static_cast<const int *>(v.constData()))));
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            type("bool");
            w.writeCharacters(v.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
            break;
        case QMetaType::Int:
            type("int");
            w.writeCharacters(QString::number(v.toInt()));
            break;
        case QMetaType::Double:
            type("double");
            w.writeCharacters(QString::number(v.toDouble(), 'g', 17));
            break;
        case QMetaType::QByteArray:
            type("bytes");
            w.writeCharacters(QString::fromLatin1(v.toByteArray().toBase64()));
            break;
        case QMetaType::QColor: {
            type("color");
            const QColor c = v.value<QColor>();
            // The form with alpha keeps transparency. An invalid colour is written as empty text,
            // which reads back as an invalid colour and not as black.
            w.writeCharacters(c.isValid() ? c.name(QColor::HexArgb) : QString());
            break;
        }
        case QMetaType::QFont: {
            type("font");
            const QFont f = v.value<QFont>();
            w.writeAttribute(QStringLiteral("family"), f.family());
            // A font sized in pixels reports -1 here; the reader accepts that and leaves its new
            // font at the default size.
            w.writeAttribute(QStringLiteral("size"), QString::number(f.pointSizeF(), 'g', 10));
            w.writeAttribute(QStringLiteral("bold"), f.bold() ? QStringLiteral("true") : QStringLiteral("false"));
            w.writeAttribute(QStringLiteral("italic"), f.italic() ? QStringLiteral("true") : QStringLiteral("false"));
            w.writeAttribute(QStringLiteral("underline"), f.underline() ? QStringLiteral("true") : QStringLiteral("false"));
            w.writeAttribute(QStringLiteral("strikeOut"), f.strikeOut() ? QStringLiteral("true") : QStringLiteral("false"));
            break;
        }
        case QMetaType::QVariantMap: {
            type("map");
            const QVariantMap map = v.toMap();
            // The map is sorted by key, so the same content gives the same text each time.
            for (auto it = map.cbegin(); it != map.cend(); ++it)
                writeMapValue(w, it.key(), it.value());
            break;
        }
        case QMetaType::QStringList:
            type("strings");
            // Each string gets its own element, so strings may contain separators or line breaks,
            // and each is encoded on its own if needed.
            for (const QString &s : v.toStringList()) {
                w.writeStartElement(QStringLiteral("item"));
                writeText(w, s);
                w.writeEndElement();
            }
            break;
        default:
            type("string");
            writeText(w, v.toString());
        }
    }
    w.writeEndElement();
}

void writeKept(QXmlStreamWriter &w, const KeptProperty &kept)
{
    QXmlStreamReader r(kept.xml);
    while (!r.atEnd()) {
        r.readNext();
        // The fragment is parsed as a document of its own; its start and end must not be copied
        // into the middle of the outer one.
        if (r.isStartDocument() || r.isEndDocument() || r.hasError())
            continue;
        w.writeCurrentToken(r);
    }
}

void writeHead(QXmlStreamWriter &w, const QString &element, const ReportObject &object)
{
    // Leaves the element open: the caller adds the children and then has to write the end element.
    w.writeStartElement(element);
    w.writeAttribute(QStringLiteral("kind"), object.kind());
    w.writeAttribute(QStringLiteral("name"), object.name());
    w.writeAttribute(QStringLiteral("userName"), object.userName());
    w.writeAttribute(QStringLiteral("tag"), QString::number(object.tag()));
    const QMetaObject *mo = object.metaObject();
    // Properties of ReportObject and its base are passed over; name, user name and tag have
    // already gone out as attributes.
    const int first = ReportObject::staticMetaObject.propertyCount();
    for (int i = first; i < mo->propertyCount(); ++i)
        writeProperty(w, object, mo->property(i));
    // Kept properties follow the known ones and come before child elements, so they return to the
    // same object on the next reading.
    for (const KeptProperty &k : object.keptProperties())
        writeKept(w, k);
}

// Needed ahead of writeComponent(), because a subreport contains a whole report and the two
// functions call each other.
void writeReport(QXmlStreamWriter &w, const Report &report);

void writeComponent(QXmlStreamWriter &w, const Component &c)
{
    writeHead(w, QStringLiteral("component"), c);
    // Only a region nests components, and only a subreport nests a report; the reader refuses
    // either inside another component.
    if (auto *region = qobject_cast<const Region *>(&c))
        for (Component *inner : region->componentList())
            writeComponent(w, *inner);
    if (auto *sub = qobject_cast<const SubReport *>(&c))
        writeReport(w, *sub->childReport());
    w.writeEndElement();
}

void writeBand(QXmlStreamWriter &w, const Band &band)
{
    writeHead(w, QStringLiteral("band"), band);
    for (Component *c : band.componentList())
        writeComponent(w, *c);
    w.writeEndElement();
}

void writeReport(QXmlStreamWriter &w, const Report &report)
{
    writeHead(w, QStringLiteral("report"), report);
    for (Band *b : report.bands())
        if (!b->group())
            writeBand(w, *b);
    for (Group *g : report.groups()) {
        writeHead(w, QStringLiteral("group"), *g);
        writeBand(w, *g->header());
        writeBand(w, *g->footer());
        w.writeEndElement();
    }
    w.writeEndElement();
}

// ---- reading

class Reader
{
public:
    // The body is read once, from front to back. Each method for an element is entered on its
    // start tag and leaves the parser on the matching end tag; the loops over children depend on
    // that.
    explicit Reader(const QByteArray &body) : x(body) {}

    void read(Report &into)
    {
        if (!x.readNextStartElement())
            fail(QStringLiteral("kein Element gefunden"));
        // A wrong root or format name means the data is something else altogether, so it gets its
        // own message without a line number.
        if (x.name() != QLatin1String(DefinitionRootElement)
            || x.attributes().value(QStringLiteral("format")) != QLatin1String(DefinitionFormatName))
            throw DefinitionFormatError(QStringLiteral("Die Daten sind keine Ferolt-Berichtsdefinition."));
        bool ok = false;
        const int version = x.attributes().value(QStringLiteral("version")).toInt(&ok);
        // Every whole number from 1 up is accepted; newer content is handled by keeping unknown
        // properties and skipping unknown elements.
        if (!ok || version < 1)
            fail(QStringLiteral("die Version fehlt"));
        if (!x.readNextStartElement() || x.name() != QLatin1String("report"))
            fail(QStringLiteral("der Bericht fehlt"));
        readReport(into);
        // Further elements after the report are passed over.
        while (x.readNextStartElement())
            x.skipCurrentElement();
        // Reading on to the real end brings out damage behind the root element too, which the next
        // check then reports.
        while (!x.atEnd())
            x.readNext();
        if (x.hasError())
            fail(x.errorString());
    }

private:
    [[noreturn]] void fail(const QString &what)
    {
        // A parser error goes before the given reason: broken XML also makes elements seem to be
        // missing, and the parser knows the true cause.
        if (x.hasError())
            throw DefinitionFormatError(QStringLiteral("Die Berichtsdefinition ist beschädigt (Zeile %1): %2")
                                            .arg(x.lineNumber())
                                            .arg(x.errorString()));
        throw DefinitionFormatError(QStringLiteral("Die Berichtsdefinition ist ungültig (Zeile %1): %2").arg(x.lineNumber()).arg(what));
    }

    void readHeadAttributes(ReportObject &o)
    {
        // Must run while the parser still stands on the start tag, as the attributes are gone
        // after the next step. A missing name gives an empty one and a missing or unreadable tag
        // gives 0.
        const QXmlStreamAttributes a = x.attributes();
        o.setName(a.value(QStringLiteral("name")).toString());
        o.setUserName(a.value(QStringLiteral("userName")).toString());
        o.setTag(a.value(QStringLiteral("tag")).toInt());
    }

    // Reads the children of the current element: properties onto the object, others through
    // the callback (which must consume its element); unknown elements are skipped.
    template<class F>
    void readChildren(ReportObject &o, F &&other)
    {
        while (x.readNextStartElement()) {
            if (x.name() == Property)
                readProperty(o);
            else if (!other())
                x.skipCurrentElement();
        }
        // The loop ends in the same way at the parent's end tag and on a parse error; only this
        // check tells them apart.
        if (x.hasError())
            fail(x.errorString());
    }

    void readReport(Report &r)
    {
        readHeadAttributes(r);
        readChildren(r, [&] {
            if (x.name() == QLatin1String("band")) {
                Band::Type type;
                const QString kind = x.attributes().value(QStringLiteral("kind")).toString();
                // Each band type may come once per report, and group bands are allowed only inside
                // a group. The type is filled in by the first test, so that test has to stay in
                // front of the others.
                if (!Band::typeOfKind(kind, &type) || type == Band::GroupHeader || type == Band::GroupFooter || r.band(type))
                    fail(QStringLiteral("unzulässiger Bereich \"%1\"").arg(kind));
                readBand(*r.addBand(type));
                return true;
            }
            if (x.name() == QLatin1String("group")) {
                // The new group comes with its header and footer, and the elements below are read
                // into those two bands.
                Group *g = r.addGroup();
                readHeadAttributes(*g);
                // Bit 1 marks the header as read and bit 2 the footer. They may come in either
                // order, but a second header finds bit 1 set, matches neither branch and fails.
                int bands = 0;
                readChildren(*g, [&] {
                    if (x.name() != QLatin1String("band"))
                        return false;
                    const QString kind = x.attributes().value(QStringLiteral("kind")).toString();
                    if (kind == Band::kindOf(Band::GroupHeader) && !(bands & 1))
                        readBand(*g->header()), bands |= 1;
                    else if (kind == Band::kindOf(Band::GroupFooter) && !(bands & 2))
                        readBand(*g->footer()), bands |= 2;
                    else
                        fail(QStringLiteral("unzulässiger Bereich \"%1\" einer Gruppe").arg(kind));
                    return true;
                });
                return true;
            }
            return false;
        });
    }

    void readBand(Band &band)
    {
        readHeadAttributes(band);
        readChildren(band, [&] {
            if (x.name() != QLatin1String("component"))
                return false;
            // The band's list is handed down, not the band, because a region passes its own list
            // to the same method.
            readComponent(band.components());
            return true;
        });
    }

    void readComponent(ComponentList &list)
    {
        const QString kind = x.attributes().value(QStringLiteral("kind")).toString();
        std::unique_ptr<Component> made = createComponent(kind);
        // Unlike an unknown property, an unknown kind ends the reading: there is no object that
        // could hold it.
        if (!made)
            fail(QStringLiteral("unbekannte Objektart \"%1\"").arg(kind));
        readHeadAttributes(*made);
        // The list takes over the component before its children are read, so an error deeper down
        // does not leave it without an owner.
        Component *c = list.add(made.release());
        readChildren(*c, [&] {
            if (x.name() == QLatin1String("component")) {
                if (auto *region = qobject_cast<Region *>(c)) {
                    readComponent(region->components());
                    return true;
                }
                // Nested content in the wrong place is refused and not skipped, as skipping it
                // would silently lose parts of the report.
                fail(QStringLiteral("\"%1\" kann keine Objekte enthalten").arg(c->name()));
            }
            if (x.name() == QLatin1String("report")) {
                if (auto *sub = qobject_cast<SubReport *>(c)) {
                    readReport(*sub->childReport());
                    return true;
                }
                fail(QStringLiteral("\"%1\" ist kein Unterbericht").arg(c->name()));
            }
            return false;
        });
    }

    QString readText()
    {
        // Looked up before the text is read, because reading moves the parser to the end tag,
        // which has no attributes.
        const bool base64 = x.attributes().value(QStringLiteral("encoding")) == QLatin1String("base64");
        // A child element inside the text counts as an error of the parser and is reported by the
        // check below.
        const QString text = x.readElementText();
        if (x.hasError())
            fail(x.errorString());
        return base64 ? QString::fromUtf8(QByteArray::fromBase64(text.toLatin1())) : text;
    }

    QVariant readMapValue()
    {
        const QString type = x.attributes().value(QStringLiteral("type")).toString();
        if (type == QLatin1String("null")) {
            // Null has no text, but the element still has to be consumed for the caller's loop.
            x.skipCurrentElement();
            return QVariant();
        }
        const QString text = readText();
        // Only numbers and dates can fail. An empty date is accepted, since an invalid date is
        // written as empty text, and an unknown type name falls through to a plain string.
        bool ok = true;
        QVariant v;
        if (type == QLatin1String("bool"))
            v = text == QLatin1String("true");
        else if (type == QLatin1String("int"))
            v = text.toLongLong(&ok);
        else if (type == QLatin1String("double"))
            v = text.toDouble(&ok);
        else if (type == QLatin1String("date"))
            v = QDate::fromString(text, Qt::ISODate), ok = v.toDate().isValid() || text.isEmpty();
        else if (type == QLatin1String("datetime"))
            v = QDateTime::fromString(text, Qt::ISODateWithMs), ok = v.toDateTime().isValid() || text.isEmpty();
        else if (type == QLatin1String("bytes"))
            v = QByteArray::fromBase64(text.toLatin1());
        else
            v = text;
        if (!ok)
            fail(QStringLiteral("Wert \"%1\" ist kein %2").arg(text, type));
        return v;
    }

    // Copies the element the parser stands on, with all it contains, to XML text and stops on its
    // end tag. Whitespace is first set aside: indentation before another tag is dropped, so it
    // does not pile up over repeated saves, whereas an element holding two spaces and nothing else
    // keeps them.
    QString capture()
    {
        QString out;
        QXmlStreamWriter w(&out);
        int depth = 0;
        bool afterStart = false;
        QString pending;
        bool hasPending = false;
        for (;;) {
            const auto token = x.tokenType();
            if (token == QXmlStreamReader::Characters && x.isWhitespace()) {
                pending = x.text().toString();
                hasPending = true;
            } else {
                // Whitespace is kept only as the whole content of an element.
                if (hasPending && token == QXmlStreamReader::EndElement && afterStart)
                    w.writeCharacters(pending);
                hasPending = false;
                w.writeCurrentToken(x);
                afterStart = token == QXmlStreamReader::StartElement;
            }
            // The property's own start tag brings the depth to 1, so the loop ends at its own end
            // tag and not at that of a nested element.
            if (token == QXmlStreamReader::StartElement)
                ++depth;
            else if (token == QXmlStreamReader::EndElement && --depth == 0)
                break;
            x.readNext();
            // The data may not end before the depth is back at 0; an open property is refused, not
            // kept in part.
            if (x.atEnd() || x.hasError())
                fail(QStringLiteral("unvollständige Eigenschaft"));
        }
        return out;
    }

    void readProperty(ReportObject &o)
    {
        const QString name = x.attributes().value(QStringLiteral("name")).toString();
        const QMetaObject *mo = o.metaObject();
        const int index = mo->indexOfProperty(name.toLatin1().constData());
        // An unknown name gives -1, and properties of the base below ReportObject also lie under
        // this offset. Both are kept as text and not set.
        if (index < ReportObject::staticMetaObject.propertyOffset()) {
            KeptProperty kept{name, capture()};
            o.keptProperties().append(kept);
            return;
        }
        const QMetaProperty p = mo->property(index);
        QVariant v;
        bool ok = true;
        if (o.isLength(name)) {
            const QString text = readText();
            const double mm = text.toDouble(&ok);
            // Rounding is needed because the product can fall just short: 1.005 * 1000 gives
            // slightly less than 1005 as a double, and cutting it off would lose a micrometre.
            v = int(std::llround(mm * 1000.0));
        } else if (QMetaEnum e; ReportObject::enumOf(p, &e)) {
            const QString text = readText();
            const int value = e.keyToValue(text.toLatin1().constData(), &ok);
            if (!ok)
                fail(QStringLiteral("unbekannter Wert \"%1\" der Eigenschaft \"%2\"").arg(text, name));
            // The variant is made with the property's own enum type from the int's storage,
            // matching the way the writer reads it.
            v = QVariant(p.metaType(), &value);
        } else {
            // The declared type of the property decides, not the type attribute in the XML, so a
            // stored text is always checked against what the program expects now.
            switch (p.metaType().id()) {
            case QMetaType::Bool: {
                const QString text = readText();
                // Only the two written forms are accepted; other text is refused below instead of
                // counting as false.
                ok = text == QLatin1String("true") || text == QLatin1String("false");
                v = text == QLatin1String("true");
                break;
            }
            case QMetaType::Int:
                v = readText().toInt(&ok);
                break;
            case QMetaType::Double:
                v = readText().toDouble(&ok);
                break;
            case QMetaType::QByteArray:
                v = QByteArray::fromBase64(readText().toLatin1());
                break;
            case QMetaType::QColor: {
                const QString text = readText();
                const QColor c = text.isEmpty() ? QColor() : QColor::fromString(text);
                // Empty text stands for an invalid colour and is fine; any other text has to be a
                // colour.
                ok = text.isEmpty() || c.isValid();
                v = c;
                break;
            }
            case QMetaType::QFont: {
                const QXmlStreamAttributes a = x.attributes();
                QFont f;
                f.setFamily(a.value(QStringLiteral("family")).toString());
                // A missing or unreadable size makes the whole property fail, while a size of zero
                // or less is read without being applied.
                const double size = a.value(QStringLiteral("size")).toDouble(&ok);
                if (ok && size > 0)
                    f.setPointSizeF(size);
                f.setBold(a.value(QStringLiteral("bold")) == QLatin1String("true"));
                f.setItalic(a.value(QStringLiteral("italic")) == QLatin1String("true"));
                f.setUnderline(a.value(QStringLiteral("underline")) == QLatin1String("true"));
                f.setStrikeOut(a.value(QStringLiteral("strikeOut")) == QLatin1String("true"));
                // The content of a font lies in its attributes, so the element is passed over to
                // reach its end tag.
                x.skipCurrentElement();
                v = f;
                break;
            }
            case QMetaType::QVariantMap: {
                QVariantMap map;
                while (x.readNextStartElement()) {
                    if (x.name() != QLatin1String("value")) {
                        x.skipCurrentElement();
                        continue;
                    }
                    const QString key = x.attributes().value(QStringLiteral("name")).toString();
                    // If a name comes twice, the later value replaces the earlier one.
                    map.insert(key, readMapValue());
                }
                v = map;
                break;
            }
            case QMetaType::QStringList: {
                QStringList list;
                // Items keep the order of the file; elements of other names between them are
                // ignored.
                while (x.readNextStartElement()) {
                    if (x.name() == QLatin1String("item"))
                        list << readText();
                    else
                        x.skipCurrentElement();
                }
                v = list;
                break;
            }
            default:
                v = readText();
            }
        }
        // The loops above also end on a parse error, so this check must come before the write, or
        // a half-read map or list would be set.
        if (x.hasError())
            fail(x.errorString());
        // Writing fails as well if the property has no setter or cannot take the value.
        if (!ok || !p.write(&o, v))
            fail(QStringLiteral("unzulässiger Wert der Eigenschaft \"%1\"").arg(name));
    }

    QXmlStreamReader x;
};

} // namespace

QByteArray writeDefinition(const Report &report)
{
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    // The indentation lies only between elements, where the reader ignores it; text content is not
    // changed by it.
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(QString::fromLatin1(DefinitionRootElement));
    w.writeAttribute(QStringLiteral("format"), QString::fromLatin1(DefinitionFormatName));
    w.writeAttribute(QStringLiteral("version"), QString::number(DefinitionFormatVersion));
    writeReport(w, report);
    w.writeEndElement();
    w.writeEndDocument();
    return bytes;
}

// Reads straight into the given report with no way back: after an exception it holds what was read
// up to then. Pass a report without bands, since a band it already has counts as a duplicate when
// the body names it too.
void readDefinition(const QByteArray &body, Report &into)
{
    if (body.isEmpty())
        throw DefinitionFormatError(QStringLiteral("Die Berichtsdefinition ist leer."));
    try {
        Reader(body).read(into);
    } catch (const DefinitionFormatError &) {
        throw;
    } catch (const ReportError &e) {
        throw DefinitionFormatError(QStringLiteral("Die Berichtsdefinition ist ungültig: %1").arg(e.message()));
    }
}

} // namespace report
