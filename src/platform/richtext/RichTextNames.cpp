/*
 * Spells text formats as XML attributes and reads them back, so both directions agree on names and
 * units. Frame, cell and image formats run through tables that writeProperties and readProperties
 * walk; character and block formats are handled attribute by attribute in matching pairs of
 * functions. A property that is not set gets no attribute, and a missing attribute leaves it
 * unset, so what was inherited stays inherited. The functions keep no state, and the writing ones
 * expect a tag that is still open for attributes. A size check for tables and the plain text of a
 * run complete the helpers.
 */
#include "RichTextNames.h"

#include "RichTextFormat.h"

#include <QBrush>
#include <QColor>
#include <QTextLength>
#include <QXmlStreamAttributes>
#include <QXmlStreamWriter>

namespace ferolt::richtext::detail {

namespace {

// How a property is spelt in an attribute.
enum class Kind { Double, Int, Bool, Color, Length, LengthList, Text };

// One row of a format table: both directions use the same row, so a property added to a table is
// written and read without further code.
struct Property
{
    // The name in the stored XML. Stored texts are looked up by it, so after a renaming the
    // property would be ignored in older ones. It must end in a null character, as QLatin1String
    // measures it that way.
    const char *attribute;
    // The property number within QTextFormat. The lookup goes by this number and not by the class
    // of the format.
    int id;
    Kind kind;
};

// A length as "v" (variable), "f<points>" (fixed) or "p<percent>".
QString lengthText(const QTextLength &l)
{
    switch (l.type()) {
    // A fixed length of 120.5 becomes "f120.5", half the available width "p50".
    case QTextLength::FixedLength: return QLatin1Char('f') + number(l.rawValue());
    case QTextLength::PercentageLength: return QLatin1Char('p') + number(l.rawValue());
    case QTextLength::VariableLength: break;
    }
    return QStringLiteral("v");
}

// The reverse of lengthText. A text that starts with neither letter gives a variable length; an
// unreadable number after the letter gives 0.
QTextLength lengthFrom(QStringView t)
{
    if (t.startsWith(u'f'))
        return QTextLength(QTextLength::FixedLength, t.mid(1).toDouble());
    if (t.startsWith(u'p'))
        return QTextLength(QTextLength::PercentageLength, t.mid(1).toDouble());
    return QTextLength();
}

void writeProperties(QXmlStreamWriter &w, const QTextFormat &f, std::initializer_list<Property> table)
{
    for (const Property &p : table) {
        // Writing the default of an unset property would turn it into a set one when read back.
        if (!f.hasProperty(p.id))
            continue;
        QString v;
        switch (p.kind) {
        case Kind::Double: v = number(f.doubleProperty(p.id)); break;
        case Kind::Int: v = QString::number(f.intProperty(p.id)); break;
        case Kind::Bool: v = f.boolProperty(p.id) ? QStringLiteral("1") : QStringLiteral("0"); break;
        // Alpha comes first in this spelling: opaque red is "#ffff0000". Of the brush only its
        // colour is kept, not a pattern or gradient.
        case Kind::Color: v = f.brushProperty(p.id).color().name(QColor::HexArgb); break;
        case Kind::Length: v = lengthText(f.lengthProperty(p.id)); break;
        case Kind::Text: v = f.stringProperty(p.id); break;
        // Three columns of fixed, percentage and variable width become "f100;p50;v", in column
        // order.
        case Kind::LengthList: {
            QStringList parts;
            for (const QTextLength &l : f.lengthVectorProperty(p.id))
                parts << lengthText(l);
            v = parts.join(QLatin1Char(';'));
            break;
        }
        }
        w.writeAttribute(QLatin1String(p.attribute), v);
    }
}

// Sets exactly the properties the attributes name, so the same format is written again.
void readProperties(const QXmlStreamAttributes &a, QTextFormat &f, std::initializer_list<Property> table)
{
    for (const Property &p : table) {
        const QStringView v = a.value(QLatin1String(p.attribute));
        // A null view means that the attribute is not there.
        if (v.isNull())
            continue;
        // The values go in by property number and not through setters.
        // QTextFrameFormat::setMargin, for example, would set the four side margins along with the
        // common one, and these would then be written as if they had been chosen.
        switch (p.kind) {
        case Kind::Double: f.setProperty(p.id, v.toDouble()); break;
        case Kind::Int: f.setProperty(p.id, v.toInt()); break;
        case Kind::Bool: f.setProperty(p.id, v == u"1"); break;
        // QColor reads the eight hex digits with alpha first, as they were written, so
        // transparency survives.
        case Kind::Color: f.setProperty(p.id, QBrush(QColor(v))); break;
        case Kind::Length: f.setProperty(p.id, lengthFrom(v)); break;
        case Kind::Text: f.setProperty(p.id, v.toString()); break;
        case Kind::LengthList: {
            QList<QTextLength> lengths;
            for (const QStringView part : v.split(u';', Qt::SkipEmptyParts))
                lengths << lengthFrom(part);
            f.setProperty(p.id, lengths);
            break;
        }
        }
    }
}

// Serves frames and tables alike: the entries for column widths, cell spacing, header rows and
// collapsed borders are found on a table format and simply not set on a plain frame. On a table
// tag these names stand beside "rows" and "columns", so a new entry must use neither.
const std::initializer_list<Property> FrameProperties = {
    {"border", QTextFormat::FrameBorder, Kind::Double},
    {"bordercolor", QTextFormat::FrameBorderBrush, Kind::Color},
    {"borderstyle", QTextFormat::FrameBorderStyle, Kind::Int},
    {"margin", QTextFormat::FrameMargin, Kind::Double},
    {"margintop", QTextFormat::FrameTopMargin, Kind::Double},
    {"marginbottom", QTextFormat::FrameBottomMargin, Kind::Double},
    {"marginleft", QTextFormat::FrameLeftMargin, Kind::Double},
    {"marginright", QTextFormat::FrameRightMargin, Kind::Double},
    {"padding", QTextFormat::FramePadding, Kind::Double},
    {"width", QTextFormat::FrameWidth, Kind::Length},
    {"height", QTextFormat::FrameHeight, Kind::Length},
    {"position", QTextFormat::CssFloat, Kind::Int},
    {"background", QTextFormat::BackgroundBrush, Kind::Color},
    {"widths", QTextFormat::TableColumnWidthConstraints, Kind::LengthList},
    {"spacing", QTextFormat::TableCellSpacing, Kind::Double},
    {"cellpadding", QTextFormat::TableCellPadding, Kind::Double},
    {"headerrows", QTextFormat::TableHeaderRowCount, Kind::Int},
    {"align", QTextFormat::BlockAlignment, Kind::Int},
    {"collapse", QTextFormat::TableBorderCollapse, Kind::Bool},
};

// A cell tag also carries the attributes of writeCharFormat, among them "background". An entry
// here with one of those names would appear twice in the tag and make the stored text invalid XML.
const std::initializer_list<Property> CellProperties = {
    {"paddingtop", QTextFormat::TableCellTopPadding, Kind::Double},
    {"paddingbottom", QTextFormat::TableCellBottomPadding, Kind::Double},
    {"paddingleft", QTextFormat::TableCellLeftPadding, Kind::Double},
    {"paddingright", QTextFormat::TableCellRightPadding, Kind::Double},
    {"bordertop", QTextFormat::TableCellTopBorder, Kind::Double},
    {"borderbottom", QTextFormat::TableCellBottomBorder, Kind::Double},
    {"borderleft", QTextFormat::TableCellLeftBorder, Kind::Double},
    {"borderright", QTextFormat::TableCellRightBorder, Kind::Double},
    {"bordertopstyle", QTextFormat::TableCellTopBorderStyle, Kind::Int},
    {"borderbottomstyle", QTextFormat::TableCellBottomBorderStyle, Kind::Int},
    {"borderleftstyle", QTextFormat::TableCellLeftBorderStyle, Kind::Int},
    {"borderrightstyle", QTextFormat::TableCellRightBorderStyle, Kind::Int},
    {"bordertopcolor", QTextFormat::TableCellTopBorderBrush, Kind::Color},
    {"borderbottomcolor", QTextFormat::TableCellBottomBorderBrush, Kind::Color},
    {"borderleftcolor", QTextFormat::TableCellLeftBorderBrush, Kind::Color},
    {"borderrightcolor", QTextFormat::TableCellRightBorderBrush, Kind::Color},
};

// The name links a picture in a block to its stored bytes; DocumentReader inserts the picture only
// if it has read bytes under the same name. Width and height are the shown size and may be
// missing.
const std::initializer_list<Property> ImageProperties = {
    {"name", QTextFormat::ImageName, Kind::Text},
    {"width", QTextFormat::ImageWidth, Kind::Double},
    {"height", QTextFormat::ImageHeight, Kind::Double},
};

} // namespace

// Twelve significant digits hide the noise of binary fractions: 0.1 + 0.2 is written as "0.3" and
// 12.0 as "12". QString::number does not depend on the locale, so the decimal point is the same on
// each system.
QString number(double v) { return QString::number(v, 'g', 12); }

// Adds the character attributes to the open tag; runs, pictures, cells and the character format of
// a block share it. A new property here needs its counterpart in readCharFormat and an entry in
// hasStoredCharProperties.
void writeCharFormat(QXmlStreamWriter &w, const QTextCharFormat &f)
{
    // The list of families goes before the single family name. Of the list just the first is
    // stored, so the fallback families are not kept.
    if (f.hasProperty(QTextFormat::FontFamilies)) {
        const QStringList families = f.fontFamilies().toStringList();
        if (!families.isEmpty())
            w.writeAttribute(QStringLiteral("family"), families.first());
    } else if (f.hasProperty(QTextFormat::FontFamily)) {
        w.writeAttribute(QStringLiteral("family"), f.stringProperty(QTextFormat::FontFamily));
    }
    if (f.hasProperty(QTextFormat::FontPointSize))
        w.writeAttribute(QStringLiteral("size"), number(f.fontPointSize()));
    if (f.hasProperty(QTextFormat::FontWeight))
        w.writeAttribute(QStringLiteral("weight"), QString::number(f.fontWeight()));
    if (f.hasProperty(QTextFormat::FontItalic))
        w.writeAttribute(QStringLiteral("italic"), f.fontItalic() ? QStringLiteral("1") : QStringLiteral("0"));
    // The style goes first because it says more than yes or no. The plain flag uses the same
    // attribute: its "1" equals SingleUnderline and its "0" NoUnderline, so the reader needs one
    // rule for both.
    if (f.hasProperty(QTextFormat::TextUnderlineStyle))
        w.writeAttribute(QStringLiteral("underline"), QString::number(int(f.underlineStyle())));
    else if (f.hasProperty(QTextFormat::FontUnderline))
        w.writeAttribute(QStringLiteral("underline"), f.fontUnderline() ? QStringLiteral("1") : QStringLiteral("0"));
    if (f.hasProperty(QTextFormat::FontStrikeOut))
        w.writeAttribute(QStringLiteral("strike"), f.fontStrikeOut() ? QStringLiteral("1") : QStringLiteral("0"));
    if (f.hasProperty(QTextFormat::TextVerticalAlignment))
        w.writeAttribute(QStringLiteral("valign"), QString::number(int(f.verticalAlignment())));
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        w.writeAttribute(QStringLiteral("color"), f.foreground().color().name(QColor::HexArgb));
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        w.writeAttribute(QStringLiteral("background"), f.background().color().name(QColor::HexArgb));
    // A target on a run that is not marked as an anchor is not a link and is left out.
    if (f.isAnchor() && f.hasProperty(QTextFormat::AnchorHref))
        w.writeAttribute(QStringLiteral("href"), f.anchorHref());
    if (f.hasProperty(TextVariableCode))
        w.writeAttribute(QStringLiteral("variable"), f.stringProperty(TextVariableCode));
    if (f.hasProperty(TextVariableInstance))
        w.writeAttribute(QStringLiteral("occurrence"), QString::number(f.intProperty(TextVariableInstance)));
    // This flag and the next are written only when true; set to false and not set come back as the
    // same thing.
    if (f.boolProperty(ProtectedRun))
        w.writeAttribute(QStringLiteral("protected"), QStringLiteral("1"));
    if (f.boolProperty(HiddenRun))
        w.writeAttribute(QStringLiteral("hidden"), QStringLiteral("1"));
}

// Tells writeBlock whether the character format of a block is worth an element of its own, so
// plain blocks stay short.
bool hasStoredCharProperties(const QTextCharFormat &f)
{
    // Has to follow the properties of writeCharFormat. If one were missing here, a block whose
    // format has only that property would lose it on saving.
    static const int ids[] = {QTextFormat::FontFamilies, QTextFormat::FontFamily, QTextFormat::FontPointSize,
                              QTextFormat::FontWeight, QTextFormat::FontItalic, QTextFormat::TextUnderlineStyle,
                              QTextFormat::FontUnderline, QTextFormat::FontStrikeOut, QTextFormat::TextVerticalAlignment,
                              QTextFormat::ForegroundBrush, QTextFormat::BackgroundBrush, QTextFormat::AnchorHref,
                              TextVariableCode, TextVariableInstance};
    for (const int id : ids)
        if (f.hasProperty(id))
            return true;
    // Tested by value, as in writeCharFormat, where a false flag gives no attribute.
    return f.boolProperty(ProtectedRun) || f.boolProperty(HiddenRun);
}

// The reverse of writeCharFormat. An attribute that is not there leaves its property unset, so the
// run takes that value from the document's default font and not from a fixed one.
QTextCharFormat readCharFormat(const QXmlStreamAttributes &a)
{
    QTextCharFormat f;
    // Becomes a list with one family, also when the text was written from the single family
    // property; the next save then takes the first branch of writeCharFormat and gives the same
    // attribute.
    if (a.hasAttribute(QStringLiteral("family")))
        f.setFontFamilies({a.value(QStringLiteral("family")).toString()});
    if (a.hasAttribute(QStringLiteral("size")))
        f.setFontPointSize(a.value(QStringLiteral("size")).toDouble());
    if (a.hasAttribute(QStringLiteral("weight")))
        f.setFontWeight(a.value(QStringLiteral("weight")).toInt());
    if (a.hasAttribute(QStringLiteral("italic")))
        f.setFontItalic(a.value(QStringLiteral("italic")) == QLatin1String("1"));
    // The number is the underline style itself, which also fits the "1" and "0" of a plain flag.
    if (a.hasAttribute(QStringLiteral("underline")))
        f.setUnderlineStyle(QTextCharFormat::UnderlineStyle(a.value(QStringLiteral("underline")).toInt()));
    if (a.hasAttribute(QStringLiteral("strike")))
        f.setFontStrikeOut(a.value(QStringLiteral("strike")) == QLatin1String("1"));
    if (a.hasAttribute(QStringLiteral("valign")))
        f.setVerticalAlignment(QTextCharFormat::VerticalAlignment(a.value(QStringLiteral("valign")).toInt()));
    if (a.hasAttribute(QStringLiteral("color")))
        f.setForeground(QColor(a.value(QStringLiteral("color")).toString()));
    if (a.hasAttribute(QStringLiteral("background")))
        f.setBackground(QColor(a.value(QStringLiteral("background")).toString()));
    if (a.hasAttribute(QStringLiteral("href"))) {
        // Both are needed: the target alone does not make the run a link, and writeCharFormat
        // stores the target only for an anchor.
        f.setAnchor(true);
        f.setAnchorHref(a.value(QStringLiteral("href")).toString());
    }
    if (a.hasAttribute(QStringLiteral("variable")))
        f.setProperty(TextVariableCode, a.value(QStringLiteral("variable")).toString());
    if (a.hasAttribute(QStringLiteral("occurrence")))
        f.setProperty(TextVariableInstance, a.value(QStringLiteral("occurrence")).toInt());
    if (a.value(QStringLiteral("protected")) == QLatin1String("1"))
        f.setProperty(ProtectedRun, true);
    if (a.value(QStringLiteral("hidden")) == QLatin1String("1"))
        f.setProperty(HiddenRun, true);
    return f;
}

// Adds the paragraph attributes to the open block tag, where writeBlock puts the list number as
// well. The list membership inside the format is not written here.
void writeBlockFormat(QXmlStreamWriter &w, const QTextBlockFormat &f)
{
    if (f.hasProperty(QTextFormat::BlockAlignment))
        w.writeAttribute(QStringLiteral("align"), QString::number(int(f.alignment())));
    if (f.hasProperty(QTextFormat::BlockIndent))
        w.writeAttribute(QStringLiteral("indent"), QString::number(f.indent()));
    if (f.hasProperty(QTextFormat::TextIndent))
        w.writeAttribute(QStringLiteral("first"), number(f.textIndent()));
    if (f.hasProperty(QTextFormat::BlockLeftMargin))
        w.writeAttribute(QStringLiteral("left"), number(f.leftMargin()));
    if (f.hasProperty(QTextFormat::BlockRightMargin))
        w.writeAttribute(QStringLiteral("right"), number(f.rightMargin()));
    if (f.hasProperty(QTextFormat::BlockTopMargin))
        w.writeAttribute(QStringLiteral("top"), number(f.topMargin()));
    if (f.hasProperty(QTextFormat::BlockBottomMargin))
        w.writeAttribute(QStringLiteral("bottom"), number(f.bottomMargin()));
    // Height and type belong together: 150 with ProportionalHeight is one and a half lines, with
    // FixedHeight it is 150 pixels.
    if (f.hasProperty(QTextFormat::LineHeight)) {
        w.writeAttribute(QStringLiteral("lineheight"), number(f.lineHeight()));
        w.writeAttribute(QStringLiteral("lineheighttype"), QString::number(f.lineHeightType()));
    }
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        w.writeAttribute(QStringLiteral("background"), f.background().color().name(QColor::HexArgb));
    // The horizontal rule is a length, so it goes through the table code and shares the "f", "p"
    // and "v" spelling.
    writeProperties(w, f, {{RuleAttribute.data(), QTextFormat::BlockTrailingHorizontalRulerWidth, Kind::Length}});
}

// The reverse of writeBlockFormat. DocumentReader sets the result as the whole format of the
// block, so an attribute missing here means the default and not the value of the block before.
QTextBlockFormat readBlockFormat(const QXmlStreamAttributes &a)
{
    QTextBlockFormat f;
    // The number holds the Qt::Alignment flags as written, so combined flags come back unchanged.
    if (a.hasAttribute(QStringLiteral("align")))
        f.setAlignment(Qt::Alignment(a.value(QStringLiteral("align")).toInt()));
    if (a.hasAttribute(QStringLiteral("indent")))
        f.setIndent(a.value(QStringLiteral("indent")).toInt());
    if (a.hasAttribute(QStringLiteral("first")))
        f.setTextIndent(a.value(QStringLiteral("first")).toDouble());
    if (a.hasAttribute(QStringLiteral("left")))
        f.setLeftMargin(a.value(QStringLiteral("left")).toDouble());
    if (a.hasAttribute(QStringLiteral("right")))
        f.setRightMargin(a.value(QStringLiteral("right")).toDouble());
    if (a.hasAttribute(QStringLiteral("top")))
        f.setTopMargin(a.value(QStringLiteral("top")).toDouble());
    if (a.hasAttribute(QStringLiteral("bottom")))
        f.setBottomMargin(a.value(QStringLiteral("bottom")).toDouble());
    // Without a type attribute the type reads as 0, which is SingleHeight, and the height then has
    // no effect.
    if (a.hasAttribute(QStringLiteral("lineheight")))
        f.setLineHeight(a.value(QStringLiteral("lineheight")).toDouble(),
                        a.value(QStringLiteral("lineheighttype")).toInt());
    if (a.hasAttribute(QStringLiteral("background")))
        f.setBackground(QColor(a.value(QStringLiteral("background")).toString()));
    readProperties(a, f, {{RuleAttribute.data(), QTextFormat::BlockTrailingHorizontalRulerWidth, Kind::Length}});
    return f;
}

void writeFrameFormat(QXmlStreamWriter &w, const QTextFrameFormat &f) { writeProperties(w, f, FrameProperties); }
// The reading functions of this group fill the format they are given and do not return a new one.
// startTable can so pass its QTextTableFormat, which keeps its mark as a table format.
void readFrameFormat(const QXmlStreamAttributes &a, QTextFrameFormat &f) { readProperties(a, f, FrameProperties); }
void writeCellFormat(QXmlStreamWriter &w, const QTextTableCellFormat &f) { writeProperties(w, f, CellProperties); }
// Called after the character attributes were merged into the same format; it adds paddings and
// borders and leaves the others as they are.
void readCellFormat(const QXmlStreamAttributes &a, QTextTableCellFormat &f) { readProperties(a, f, CellProperties); }
void writeImageFormat(QXmlStreamWriter &w, const QTextImageFormat &f) { writeProperties(w, f, ImageProperties); }
void readImageFormat(const QXmlStreamAttributes &a, QTextImageFormat &f) { readProperties(a, f, ImageProperties); }

// The bound on a table before it is created. Missing or unreadable sizes arrive as 0 and are
// refused like negative ones.
bool tableSizeAccepted(int rows, int columns)
{
    // The total has its own limit, as a grid can stay within both side limits and still have too
    // many cells. The product is taken in 64 bits: 50000 times 50000 would not fit into an int.
    return rows >= 1 && columns >= 1 && rows <= MaxTableRows && columns <= MaxTableColumns
           && qint64(rows) * columns <= MaxTableCells;
}

// Appends the text of a run to out in its plain form and leaves what out already holds, so a text
// can be put together run by run.
void appendPlainRunText(QString &out, QStringView text)
{
    // The start of the stretch not yet copied. Ordinary characters are appended in whole
    // stretches, not one at a time.
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u != QChar::LineSeparator && u != QChar::ParagraphSeparator && u != QChar::Nbsp
            && u != QChar::ObjectReplacementCharacter)
            continue;
        // With "a", a no-break space, "b", an object character and "c", the first stop appends "a"
        // and a blank, the second appends "b" and drops the object character, and the end appends
        // "c": "a bc".
        out.append(text.mid(start, i - start));
        if (u == QChar::Nbsp)
            out.append(QLatin1Char(' '));
        else if (u != QChar::ObjectReplacementCharacter)
            out.append(QLatin1Char('\n'));
        start = i + 1;
    }
    // The rest after the last special character, or the whole text when there was none.
    out.append(text.mid(start));
}

} // namespace ferolt::richtext::detail
