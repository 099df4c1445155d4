#include "RichTextFormat.h"

#include <QBrush>
#include <QColor>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace ferolt::richtext {

namespace {

const QString RootElement = QStringLiteral("ferolt-richtext");
const QString ListElement = QStringLiteral("list");
const QString BlockElement = QStringLiteral("block");
const QString BlockCharElement = QStringLiteral("char");
const QString RunElement = QStringLiteral("run");
constexpr int FormatVersion = 1;

QString number(double v) { return QString::number(v, 'g', 12); }

// XML 1.0 cannot carry most control characters; a text keeps tabs and its line separators.
QString xmlSafe(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 && u != u'\t' && u != u'\n')
            continue;
        if (u == 0xFFFE || u == 0xFFFF)
            continue;
        out.append(c);
    }
    return out;
}

void writeCharFormat(QXmlStreamWriter &w, const QTextCharFormat &f)
{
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
    if (f.isAnchor() && f.hasProperty(QTextFormat::AnchorHref))
        w.writeAttribute(QStringLiteral("href"), f.anchorHref());
    if (f.hasProperty(TextVariableCode))
        w.writeAttribute(QStringLiteral("variable"), f.stringProperty(TextVariableCode));
    if (f.boolProperty(ProtectedRun))
        w.writeAttribute(QStringLiteral("protected"), QStringLiteral("1"));
    if (f.boolProperty(HiddenRun))
        w.writeAttribute(QStringLiteral("hidden"), QStringLiteral("1"));
}

QTextCharFormat readCharFormat(const QXmlStreamAttributes &a)
{
    QTextCharFormat f;
    if (a.hasAttribute(QStringLiteral("family")))
        f.setFontFamilies({a.value(QStringLiteral("family")).toString()});
    if (a.hasAttribute(QStringLiteral("size")))
        f.setFontPointSize(a.value(QStringLiteral("size")).toDouble());
    if (a.hasAttribute(QStringLiteral("weight")))
        f.setFontWeight(a.value(QStringLiteral("weight")).toInt());
    if (a.hasAttribute(QStringLiteral("italic")))
        f.setFontItalic(a.value(QStringLiteral("italic")) == QLatin1String("1"));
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
        f.setAnchor(true);
        f.setAnchorHref(a.value(QStringLiteral("href")).toString());
    }
    if (a.hasAttribute(QStringLiteral("variable")))
        f.setProperty(TextVariableCode, a.value(QStringLiteral("variable")).toString());
    if (a.value(QStringLiteral("protected")) == QLatin1String("1"))
        f.setProperty(ProtectedRun, true);
    if (a.value(QStringLiteral("hidden")) == QLatin1String("1"))
        f.setProperty(HiddenRun, true);
    return f;
}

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
    if (f.hasProperty(QTextFormat::LineHeight)) {
        w.writeAttribute(QStringLiteral("lineheight"), number(f.lineHeight()));
        w.writeAttribute(QStringLiteral("lineheighttype"), QString::number(f.lineHeightType()));
    }
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        w.writeAttribute(QStringLiteral("background"), f.background().color().name(QColor::HexArgb));
}

QTextBlockFormat readBlockFormat(const QXmlStreamAttributes &a)
{
    QTextBlockFormat f;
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
    if (a.hasAttribute(QStringLiteral("lineheight")))
        f.setLineHeight(a.value(QStringLiteral("lineheight")).toDouble(),
                        a.value(QStringLiteral("lineheighttype")).toInt());
    if (a.hasAttribute(QStringLiteral("background")))
        f.setBackground(QColor(a.value(QStringLiteral("background")).toString()));
    return f;
}

bool hasAnyProperty(const QTextFormat &f) { return !f.properties().isEmpty(); }

} // namespace

bool isRichTextBytes(const QByteArray &bytes)
{
    const QByteArray head = bytes.left(128);
    return head.contains("<" + RootElement.toUtf8());
}

QByteArray toBytes(const QTextDocument &document)
{
    if (document.isEmpty())
        return {};
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(false);
    w.writeStartDocument();
    w.writeStartElement(RootElement);
    w.writeAttribute(QStringLiteral("version"), QString::number(FormatVersion));

    // Lists first, each with the number its blocks refer to.
    QHash<const QTextList *, int> listNumbers;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        const QTextList *list = b.textList();
        if (!list || listNumbers.contains(list))
            continue;
        const int n = int(listNumbers.size()) + 1;
        listNumbers.insert(list, n);
        const QTextListFormat lf = list->format();
        w.writeEmptyElement(ListElement);
        w.writeAttribute(QStringLiteral("id"), QString::number(n));
        w.writeAttribute(QStringLiteral("style"), QString::number(int(lf.style())));
        w.writeAttribute(QStringLiteral("indent"), QString::number(lf.indent()));
        if (!lf.numberPrefix().isEmpty())
            w.writeAttribute(QStringLiteral("prefix"), lf.numberPrefix());
        if (lf.hasProperty(QTextFormat::ListNumberSuffix))
            w.writeAttribute(QStringLiteral("suffix"), lf.numberSuffix());
    }

    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        w.writeStartElement(BlockElement);
        writeBlockFormat(w, b.blockFormat());
        if (const QTextList *list = b.textList())
            w.writeAttribute(QStringLiteral("list"), QString::number(listNumbers.value(list)));
        if (hasAnyProperty(b.charFormat())) {
            w.writeEmptyElement(BlockCharElement);
            writeCharFormat(w, b.charFormat());
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            w.writeStartElement(RunElement);
            writeCharFormat(w, fragment.charFormat());
            w.writeCharacters(xmlSafe(fragment.text()));
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

bool fromBytes(const QByteArray &bytes, QTextDocument &document)
{
    document.clear();
    if (bytes.isEmpty())
        return true;
    if (!isRichTextBytes(bytes)) {
        document.setPlainText(QString::fromUtf8(bytes));
        return true;
    }

    QXmlStreamReader r(bytes);
    QTextCursor cursor(&document);
    QHash<int, QTextListFormat> listFormats;
    QHash<int, QTextList *> lists;
    bool firstBlock = true;
    bool inRun = false;
    QTextCharFormat runFormat;

    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const auto name = r.name();
            const QXmlStreamAttributes a = r.attributes();
            if (name == ListElement) {
                QTextListFormat lf;
                lf.setStyle(QTextListFormat::Style(a.value(QStringLiteral("style")).toInt()));
                lf.setIndent(a.value(QStringLiteral("indent")).toInt());
                if (a.hasAttribute(QStringLiteral("prefix")))
                    lf.setNumberPrefix(a.value(QStringLiteral("prefix")).toString());
                if (a.hasAttribute(QStringLiteral("suffix")))
                    lf.setNumberSuffix(a.value(QStringLiteral("suffix")).toString());
                listFormats.insert(a.value(QStringLiteral("id")).toInt(), lf);
            } else if (name == BlockElement) {
                const QTextBlockFormat bf = readBlockFormat(a);
                if (firstBlock) {
                    cursor.setBlockFormat(bf);
                    firstBlock = false;
                } else {
                    cursor.insertBlock(bf, QTextCharFormat());
                }
                if (a.hasAttribute(QStringLiteral("list"))) {
                    const int n = a.value(QStringLiteral("list")).toInt();
                    if (QTextList *list = lists.value(n))
                        list->add(cursor.block());
                    else if (listFormats.contains(n))
                        lists.insert(n, cursor.createList(listFormats.value(n)));
                }
            } else if (name == BlockCharElement) {
                cursor.setBlockCharFormat(readCharFormat(a));
            } else if (name == RunElement) {
                runFormat = readCharFormat(a);
                inRun = true;
            }
        } else if (token == QXmlStreamReader::Characters) {
            if (inRun)
                cursor.insertText(r.text().toString(), runFormat);
        } else if (token == QXmlStreamReader::EndElement) {
            if (r.name() == RunElement)
                inRun = false;
        }
    }
    return !r.hasError();
}

QByteArray fromPlainText(const QString &text)
{
    QTextDocument d;
    d.setPlainText(text);
    return toBytes(d);
}

QString toPlainText(const QByteArray &bytes)
{
    QTextDocument d;
    fromBytes(bytes, d);
    return d.toPlainText();
}

QString toHtml(const QByteArray &bytes)
{
    QTextDocument d;
    fromBytes(bytes, d);
    return d.toHtml();
}

} // namespace ferolt::richtext
