/*
 * Reads RTF in one pass over its characters and reports text, paragraph ends and line breaks to an
 * RtfEvents receiver. The current group's state is in m_group; an opening brace saves a copy on
 * m_stack and a closing brace brings it back, so a format or destination ends with its group.
 * Plain characters collect in m_text and \'hh bytes in m_bytes. Both are flushed before braces and
 * before control words that may change the state, so each reported piece has one character state.
 * The font and colour tables fill during the same pass, so a receiver can look up entries read so
 * far.
 */
#include "RtfParser.h"

#include "AnsiCodePage.h"

#include <QHash>
#include <QStringDecoder>
#include <memory>

namespace {

// Groups whose content is no text of the document.
bool isSkippedDestination(const QString &word)
{
    // fldinst is listed but fldrslt is not, so a field loses its instruction and keeps its
    // displayed result.
    static const char *words[] = {"stylesheet", "info", "pict", "object", "header", "headerl",
                                  "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "footnote",
                                  "listtable", "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "themedata",
                                  "colorschememapping", "latentstyles", "datastore", "filetbl", "revtbl", "pgdsctbl",
                                  "fldinst", "bkmkstart", "bkmkend", "nonshppict", "shpinst", "userprops", "template"};
    for (const char *w : words)
        if (word == QLatin1String(w))
            return true;
    return false;
}

// The Windows code page of an RTF character set; 0 for the document's own.
int codePageOfCharset(int charset)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return 0;
    }
}

// Decoders are kept per code page, the unusable ones too, so an unknown page is looked up once per
// thread and then read as Latin-1.
QString decodeBytes(const QByteArray &bytes, int codePage)
{
    if (codePage == 1252)
        return AnsiZuText(bytes);
    // Per thread: background tasks may read RTF too.
    thread_local QHash<int, std::shared_ptr<QStringDecoder>> decoders;
    auto &decoder = decoders[codePage];
    if (!decoder) {
        const QByteArray names[] = {codePage == 10000 ? QByteArray("macintosh") : "windows-" + QByteArray::number(codePage),
                                    "cp" + QByteArray::number(codePage)};
        // For code page 1251 this tries "windows-1251" and then "cp1251", stopping at the first
        // name the converter knows.
        for (const QByteArray &name : names) {
            decoder = std::make_shared<QStringDecoder>(name.constData());
            if (decoder->isValid())
                break;
        }
    }
    if (decoder->isValid()) {
        // The assignment to QString runs the conversion, so it must come before the reset. The
        // reset keeps half of a two-byte character at the end of one run from spoiling the next
        // run.
        const QString text = decoder->decode(bytes);
        decoder->resetState();
        return text;
    }
    return QString::fromLatin1(bytes); // a code page unknown here
}

} // namespace

// Null for an index the table lacks. The pointer leads into m_fonts, so use it before the table
// changes again.
const RtfParser::Font *RtfParser::font(int index) const
{
    const auto it = m_fonts.constFind(index);
    return it == m_fonts.cend() ? nullptr : &*it;
}

// Index 0 gives the invalid colour even if the table defines an entry there, since \cf0 means
// automatic.
QColor RtfParser::colour(int index) const
{
    return index > 0 && index < m_colours.size() ? m_colours[index] : QColor();
}

// The group's font comes first, then the \deff font. Where that entry is missing or names no code
// page, the document's \ansicpg applies, 1252 if none was given.
int RtfParser::codePageOfCurrentFont() const
{
    const Font *f = font(m_group.chars.font >= 0 ? m_group.chars.font : m_defaultFont);
    return f && f->codePage ? f->codePage : m_ansiCodePage;
}

RtfParser::Result RtfParser::parse(const QString &rtf, RtfEvents &events)
{
    m_rtf = &rtf;
    m_events = &events;
    int i = 0;
    while (i < rtf.size() && rtf[i].isSpace())
        ++i;
    if (!QStringView(rtf).mid(i, 5).startsWith(QLatin1String("{\\rtf")))
        return Result::NoRtf;
    for (; i < rtf.size(); ++i) {
        const QChar c = rtf[i];
        // Tested before anything else, because binary data may contain braces and backslashes that
        // must not be read as RTF.
        if (m_skipRaw > 0) { // the data of \binN
            --m_skipRaw;
            continue;
        }
        if (c == QLatin1Char('{')) {
            flushText();
            m_stack.append(m_group);
            continue;
        }
        if (c == QLatin1Char('}')) {
            flushText();
            if (m_group.destination == Destination::FontTable)
                endFontName();
            // The stack cannot be empty here: the text starts with a brace, and the parse returns
            // as soon as the matching one empties the stack.
            m_group = m_stack.takeLast();
            if (m_stack.isEmpty())
                return Result::Ok; // what follows the document's group is no part of it
            continue;
        }
        if (c == QLatin1Char('\\')) {
            i = control(i);
            if (i < 0) {
                flushText();
                return Result::Damaged;
            }
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            continue;
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            continue;
        }
        character(c);
    }
    flushText();
    return Result::Damaged; // the outer group never closed
}

// Takes one decoded character to where the group's destination wants it. Waiting \'hh bytes go
// first, otherwise they would end up behind a character that follows them.
void RtfParser::character(QChar c)
{
    flushBytes();
    switch (m_group.destination) {
    case Destination::Skip: return;
    case Destination::FontTable:
        if (c == QLatin1Char(';'))
            endFontName();
        else
            m_fontName += c;
        return;
    case Destination::ColourTable:
        if (c == QLatin1Char(';')) {
            // An entry without any component is the automatic colour, a missing single component
            // counts as 0. In "{\colortbl;\red255;}" entry 0 is invalid and entry 1 is pure red.
            m_colours.append(m_red < 0 && m_green < 0 && m_blue < 0
                                 ? QColor()
                                 : QColor(qBound(0, m_red, 255), qBound(0, m_green, 255), qBound(0, m_blue, 255)));
            m_red = m_green = m_blue = -1;
        }
        return;
    case Destination::Text: break;
    }
    m_text += c;
    m_textState = m_group.chars;
}

// Runs at the semicolon and again at the closing brace of a font table group. The first name that
// is not empty stays, so the second run changes nothing, while a name without a semicolon is still
// kept.
void RtfParser::endFontName()
{
    const QString name = m_fontName.trimmed();
    m_fontName.clear();
    if (m_fontEntry >= 0 && !name.isEmpty() && m_fonts.value(m_fontEntry).name.isEmpty())
        m_fonts[m_fontEntry].name = name;
}

// Bytes are only collected here, with the code page they belong to; a change of code page decodes
// the earlier ones first.
void RtfParser::byte(quint8 b)
{
    if (m_group.destination == Destination::Skip || m_group.destination == Destination::ColourTable)
        return;
    const int codePage = codePageOfCurrentFont();
    if (!m_bytes.isEmpty() && codePage != m_bytesCodePage)
        flushBytes();
    m_bytesCodePage = codePage;
    m_bytes.append(char(b));
}

// Consecutive \'hh bytes are decoded together, so two-byte code pages read right.
void RtfParser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QString decoded = decodeBytes(m_bytes, m_bytesCodePage);
    m_bytes.clear();
    if (m_group.destination == Destination::FontTable) {
        m_fontName += decoded;
        return;
    }
    m_text += decoded;
    // The state is taken at the time of decoding, so a flush has to come before the group's
    // character state changes.
    m_textState = m_group.chars;
}

// Decodes waiting bytes before the emptiness test, since they may be the only text there is.
void RtfParser::flushText()
{
    flushBytes();
    if (m_text.isEmpty())
        return;
    m_events->text(m_text, m_textState);
    m_text.clear();
}

int RtfParser::control(int i)
{
    const QString &rtf = *m_rtf;
    if (i + 1 >= rtf.size())
        return -1;
    const QChar n = rtf[i + 1];
    if (!n.isLetter()) {
        ++i;
        if (n == QLatin1Char('\'')) {
            if (i + 2 >= rtf.size())
                return -1;
            bool ok = false;
            const int b = QStringView(rtf).mid(i + 1, 2).toInt(&ok, 16);
            // Moves i onto the second hex digit; parse then goes on with the character after it.
            i += 2;
            if (!ok)
                return -1;
            if (m_pendingSkip > 0)
                --m_pendingSkip;
            else
                byte(quint8(b));
            return i;
        }
        if (n == QLatin1Char('*')) {
            // The whole group is skipped, nested groups too, since they start as copies of it. No
            // later control word in the group leaves this state.
            m_group.destination = Destination::Skip; // an optional destination this parser does not know
            return i;
        }
        if (n == QLatin1Char('\\') || n == QLatin1Char('{') || n == QLatin1Char('}'))
            character(n);
        else if (n == QLatin1Char('~'))
            character(QChar(0x00A0));
        else if (n == QLatin1Char('_'))
            character(QLatin1Char('-'));
        else if ((n == QLatin1Char('\r') || n == QLatin1Char('\n')) && m_group.destination == Destination::Text) {
            flushText();
            m_events->paragraph(m_group.paragraph);
        }
        // Other symbols, such as the optional hyphen \-, end here without any output.
        return i;
    }
    int j = i + 1;
    while (j < rtf.size() && rtf[j].isLetter())
        ++j;
    const QString word = rtf.mid(i + 1, j - i - 1);
    int k = j;
    if (k < rtf.size() && (rtf[k] == QLatin1Char('-') || rtf[k].isDigit())) {
        ++k;
        while (k < rtf.size() && rtf[k].isDigit())
            ++k;
    }
    const bool hasParam = k > j;
    // A number too large for int reads as 0. For "\fs24 Text" the word is "fs", the parameter 24,
    // and the returned index is that of the blank.
    const int param = hasParam ? QStringView(rtf).mid(j, k - j).toInt() : 0;
    int last = k - 1;
    if (k < rtf.size() && rtf[k] == QLatin1Char(' '))
        last = k; // the blank ends the word and is no text
    // Handled ahead of the destinations, so binary data inside a skipped group is stepped over as
    // well.
    if (word == QLatin1String("bin") && param > 0) {
        m_skipRaw = param;
        return last;
    }
    controlWord(word, hasParam, param);
    return last;
}

void RtfParser::controlWord(const QString &word, bool hasParam, int param)
{
    if (word == QLatin1String("u") && hasParam) {
        if (m_group.destination == Destination::Skip)
            return;
        flushBytes();
        // RTF writes the parameter as a signed 16-bit number, so -3913 stands for 61623.
        character(QChar(char16_t(param < 0 ? param + 65536 : param)));
        m_pendingSkip = m_group.unicodeSkip;
        return;
    }
    flushText();
    RtfCharState &chars = m_group.chars;
    if (word == QLatin1String("ansicpg")) {
        m_ansiCodePage = param;
    } else if (word == QLatin1String("deff")) {
        m_defaultFont = param;
    } else if (word == QLatin1String("uc")) {
        m_group.unicodeSkip = qMax(0, param);
    } else if (m_group.destination == Destination::Skip) {
        return;
    } else if (word == QLatin1String("fonttbl")) {
        m_group.destination = Destination::FontTable;
    } else if (word == QLatin1String("colortbl")) {
        m_group.destination = Destination::ColourTable;
    } else if (isSkippedDestination(word)) {
        m_group.destination = Destination::Skip;
    } else if (m_group.destination == Destination::FontTable) {
        if (word == QLatin1String("f")) {
            m_fontEntry = param;
            m_fontName.clear();
            m_fonts.insert(param, Font());
        } else if (m_fontEntry >= 0 && word == QLatin1String("fcharset")) {
            // \cpg wins over \fcharset in either order: it overwrites the value, while the
            // character set fills it only when it is still 0.
            if (!m_fonts[m_fontEntry].codePage)
                m_fonts[m_fontEntry].codePage = codePageOfCharset(param);
        } else if (m_fontEntry >= 0 && word == QLatin1String("cpg")) {
            m_fonts[m_fontEntry].codePage = param;
        }
    } else if (m_group.destination == Destination::ColourTable) {
        if (word == QLatin1String("red"))
            m_red = param;
        else if (word == QLatin1String("green"))
            m_green = param;
        else if (word == QLatin1String("blue"))
            m_blue = param;
    } else if (word == QLatin1String("par") || word == QLatin1String("sect") || word == QLatin1String("page")
               || word == QLatin1String("row")) {
        // The text before it has been flushed above, so the receiver gets a paragraph's text
        // before its end. With \cell as a tab and \row as a paragraph end, a table row becomes one
        // line of tabbed cells.
        m_events->paragraph(m_group.paragraph);
    } else if (word == QLatin1String("line")) {
        m_events->lineBreak();
    } else if (word == QLatin1String("tab") || word == QLatin1String("cell")) {
        character(QLatin1Char('\t'));
    } else if (word == QLatin1String("b")) {
        // A bare \b switches on, \b0 switches off; italic and underline follow the same rule.
        chars.bold = !hasParam || param != 0;
    } else if (word == QLatin1String("i")) {
        chars.italic = !hasParam || param != 0;
    } else if (word == QLatin1String("ul")) {
        chars.underline = !hasParam || param != 0;
    } else if (word == QLatin1String("ulnone")) {
        chars.underline = false;
    } else if (word == QLatin1String("f")) {
        chars.font = param;
    } else if (word == QLatin1String("fs")) {
        chars.halfPoints = qBound(0, param, 3276);
    } else if (word == QLatin1String("cf")) {
        chars.colour = param;
    } else if (word == QLatin1String("plain")) {
        chars = RtfCharState();
    } else if (word == QLatin1String("pard")) {
        m_group.paragraph = RtfParagraphState();
    } else if (word == QLatin1String("ql") || word == QLatin1String("qr") || word == QLatin1String("qc")
               || word == QLatin1String("qj")) {
        // The second letter tells the four words apart: "qc" gives 'c' and so centred. The
        // alignment holds for later paragraphs until \pard or the end of the group.
        const char a = word.at(1).toLatin1();
        m_group.paragraph.alignment = a == 'r' ? Qt::AlignRight : a == 'c' ? Qt::AlignHCenter : a == 'j' ? Qt::AlignJustify : Qt::AlignLeft;
        m_group.paragraph.alignmentGiven = true;
    } else if (word == QLatin1String("emdash")) {
        character(QChar(0x2014));
    } else if (word == QLatin1String("endash")) {
        character(QChar(0x2013));
    } else if (word == QLatin1String("bullet")) {
        character(QChar(0x2022));
    } else if (word == QLatin1String("lquote")) {
        character(QChar(0x2018));
    } else if (word == QLatin1String("rquote")) {
        character(QChar(0x2019));
    } else if (word == QLatin1String("ldblquote")) {
        character(QChar(0x201C));
    } else if (word == QLatin1String("rdblquote")) {
        character(QChar(0x201D));
    }
}
