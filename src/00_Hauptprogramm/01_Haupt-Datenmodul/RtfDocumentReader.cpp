/*
 * Builds a QTextDocument from RTF by handing the parser an event receiver that writes each event
 * at a text cursor. Formats start from the caller's base formats, and only what the RTF sets
 * replaces them. A new block is opened late, when text, a line break or a further paragraph end
 * follows a finished paragraph. The document is cleared before the parse, so it stays empty when
 * the text turns out to be no RTF.
 */
#include "RtfDocumentReader.h"

#include "RtfParser.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

class DocumentEvents : public RtfEvents
{
public:
    DocumentEvents(QTextDocument &document, const RtfParser &parser, const QTextCharFormat &baseChar,
                   const QTextBlockFormat &baseBlock)
        : m_cursor(&document), m_parser(parser), m_baseChar(baseChar), m_baseBlock(baseBlock)
    {
        // A cleared document already has one block, which no insertBlock call formats, so it gets
        // the base formats here.
        m_cursor.setBlockFormat(baseBlock);
        m_cursor.setBlockCharFormat(baseChar);
    }

    void text(const QString &text, const RtfCharState &state) override
    {
        startPendingParagraph();
        m_cursor.insertText(text, format(state));
    }

    // Every \par ends a paragraph; the next one begins with the next text, so the closing \par
    // of an RTF gives no empty paragraph at the end.
    void paragraph(const RtfParagraphState &state) override
    {
        // With two \par in a row the second finds the mark still set and opens the block that
        // stands for the empty paragraph.
        if (m_paragraphEnded)
            m_cursor.insertBlock(m_baseBlock, m_baseChar);
        QTextBlockFormat f = m_baseBlock;
        if (state.alignmentGiven)
            f.setAlignment(state.alignment);
        m_cursor.setBlockFormat(f);
        m_paragraphEnded = true;
    }

    void lineBreak() override
    {
        startPendingParagraph();
        m_cursor.insertText(QString(QChar::LineSeparator), m_lastFormat);
    }

private:
    void startPendingParagraph()
    {
        if (!m_paragraphEnded)
            return;
        m_cursor.insertBlock(m_baseBlock, m_baseChar);
        m_paragraphEnded = false;
    }

    QTextCharFormat format(const RtfCharState &state)
    {
        QTextCharFormat f = m_baseChar;
        if (state.bold)
            f.setFontWeight(QFont::Bold);
        if (state.italic)
            f.setFontItalic(true);
        if (state.underline)
            f.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        // A run without \f takes the \deff font; an index missing from the table gives null and
        // leaves the base family.
        const RtfParser::Font *font = m_parser.font(state.font >= 0 ? state.font : m_parser.defaultFont());
        if (font && !font->name.isEmpty())
            f.setFontFamilies({font->name});
        // \fs23 gives 11.5 points.
        if (state.halfPoints > 0)
            f.setFontPointSize(state.halfPoints / 2.0);
        if (const QColor c = m_parser.colour(state.colour); c.isValid())
            f.setForeground(c);
        m_lastFormat = f;
        return f;
    }

    QTextCursor m_cursor;
    const RtfParser &m_parser;
    const QTextCharFormat &m_baseChar;
    const QTextBlockFormat &m_baseBlock;
    // Must stay declared after m_baseChar, whose value it copies at construction; a line break
    // before any text uses it.
    QTextCharFormat m_lastFormat = m_baseChar;
    bool m_paragraphEnded = false;
};

} // namespace

bool readRtfIntoDocument(const QString &rtf, QTextDocument &document, const QTextCharFormat &baseChar,
                         const QTextBlockFormat &baseBlock)
{
    document.clear();
    RtfParser parser;
    DocumentEvents events(document, parser, baseChar, baseBlock);
    return parser.parse(rtf, events) != RtfParser::Result::NoRtf;
}
