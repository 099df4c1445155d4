#pragma once

// The one RTF parser of the program's RTF readers (plain text and rich text): groups and
// destinations, the font and colour tables, the character and paragraph state of each group,
// \'hh in the code page of the current font and \u with its fallback. What it does not know it
// skips; the readers take its events.

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>

struct RtfCharState
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int font = -1;      // index into the font table; -1: the document's default font
    int halfPoints = 0; // font size in half points; 0: not given
    int colour = 0;     // index into the colour table; 0: automatic
};

struct RtfParagraphState
{
    Qt::Alignment alignment = Qt::AlignLeft;
    bool alignmentGiven = false;
};

class RtfEvents
{
public:
    virtual ~RtfEvents() = default;
    // A piece of text of the document in the given state (a tab is text).
    virtual void text(const QString &text, const RtfCharState &state) = 0;
    // The paragraph ends (\par, \sect, \page, \row); its state is the one at its end.
    virtual void paragraph(const RtfParagraphState &state) = 0;
    // A line break inside the paragraph (\line).
    virtual void lineBreak() = 0;
};

class RtfParser
{
public:
    enum class Result {
        Ok,
        NoRtf,   // the text does not begin with "{\rtf"
        Damaged, // unbalanced groups or a broken escape; the events up to there stand
    };

    struct Font
    {
        QString name;
        int codePage = 0; // 0: the document's code page
    };

    // One document per parser object.
    Result parse(const QString &rtf, RtfEvents &events);

    // After parse: the tables of the document.
    const Font *font(int index) const;
    // Invalid for automatic or unknown entries.
    QColor colour(int index) const;
    int defaultFont() const { return m_defaultFont; }

private:
    enum class Destination { Text, Skip, FontTable, ColourTable };
    struct Group
    {
        Destination destination = Destination::Text;
        int unicodeSkip = 1; // characters after \uN that stand in for readers without Unicode
        RtfCharState chars;
        RtfParagraphState paragraph;
    };

    // Reads the control word or symbol at i (a backslash); returns the index of its last
    // character, or -1 when the escape is broken.
    int control(int i);
    void controlWord(const QString &word, bool hasParam, int param);
    void character(QChar c);
    void byte(quint8 b);
    void flushBytes();
    void flushText();
    void endFontName();
    int codePageOfCurrentFont() const;

    const QString *m_rtf = nullptr;
    RtfEvents *m_events = nullptr;
    Group m_group;
    QList<Group> m_stack;
    int m_pendingSkip = 0;
    int m_skipRaw = 0;
    QString m_text;
    RtfCharState m_textState;
    QByteArray m_bytes;
    int m_bytesCodePage = 0;
    int m_ansiCodePage = 1252;
    int m_defaultFont = 0;
    QHash<int, Font> m_fonts;
    int m_fontEntry = -1;
    QString m_fontName;
    QList<QColor> m_colours;
    int m_red = -1, m_green = -1, m_blue = -1;
};
