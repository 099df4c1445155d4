#include "uUN_TextRoutinen.h"

#include "AnsiCodePage.h"

#include <QList>

namespace {

QChar fromCodePage(int codePage, quint8 byte)
{
    // Other code pages than the program's own are read as Latin-1.
    return codePage == 1252 || byte < 0x80 || byte > 0x9F ? AnsiZeichenZuUnicode(byte) : QChar(byte);
}

// Groups whose content is no text of the document.
bool isSkippedDestination(const QString &word)
{
    static const char *words[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "header", "headerl",
                                  "headerr", "headerf", "footer", "footerl", "footerr", "footerf", "footnote",
                                  "listtable", "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "themedata",
                                  "colorschememapping", "latentstyles", "datastore", "filetbl", "revtbl", "pgdsctbl",
                                  "fldinst", "bkmkstart", "bkmkend", "nonshppict", "shpinst", "userprops", "template"};
    for (const char *w : words)
        if (word == QLatin1String(w))
            return true;
    return false;
}

struct GroupState
{
    bool skip = false;
    int unicodeSkip = 1; // characters after \uN that stand in for readers without Unicode
};

class RtfReader
{
public:
    explicit RtfReader(const QString &rtf) : m_rtf(rtf) {}

    // False when the text is no RTF or its groups do not close.
    bool read(QString &out)
    {
        int i = 0;
        while (i < m_rtf.size() && m_rtf[i].isSpace())
            ++i;
        if (!m_rtf.mid(i, 5).startsWith(QLatin1String("{\\rtf")))
            return false;
        QList<GroupState> stack;
        GroupState state;
        int pendingSkip = 0;
        bool started = false;
        for (; i < m_rtf.size(); ++i) {
            const QChar c = m_rtf[i];
            if (c == QLatin1Char('{')) {
                stack.append(state);
                started = true;
                continue;
            }
            if (c == QLatin1Char('}')) {
                if (stack.isEmpty())
                    return false;
                state = stack.takeLast();
                if (stack.isEmpty()) {
                    out = m_text; // what follows the document's group is no part of it
                    return true;
                }
                continue;
            }
            if (!started)
                return false;
            if (c == QLatin1Char('\\')) {
                i = control(i, state, pendingSkip);
                if (i < 0)
                    return false;
                continue;
            }
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                continue;
            if (pendingSkip > 0) {
                --pendingSkip;
                continue;
            }
            if (!state.skip)
                text(c);
        }
        return false; // the outer group never closed
    }

private:
    void text(QChar c)
    {
        if (!m_first)
            for (int n = 0; n < m_pendingBreaks; ++n)
                m_text += QLatin1String("\r\n");
        m_pendingBreaks = 0;
        m_first = false;
        m_text += c;
    }

    void lineBreak()
    {
        if (!m_first)
            ++m_pendingBreaks;
    }

    // Reads the control word or symbol at i (a backslash); returns the index of its last character.
    int control(int i, GroupState &state, int &pendingSkip)
    {
        if (i + 1 >= m_rtf.size())
            return -1;
        const QChar n = m_rtf[i + 1];
        if (!n.isLetter()) {
            ++i;
            if (n == QLatin1Char('\'')) {
                if (i + 2 >= m_rtf.size())
                    return -1;
                bool ok = false;
                const int byte = m_rtf.mid(i + 1, 2).toInt(&ok, 16);
                i += 2;
                if (!ok)
                    return -1;
                if (pendingSkip > 0)
                    --pendingSkip;
                else if (!state.skip)
                    text(fromCodePage(m_codePage, quint8(byte)));
                return i;
            }
            if (n == QLatin1Char('*')) {
                state.skip = true; // an optional destination this reader does not know
                return i;
            }
            if (state.skip)
                return i;
            if (n == QLatin1Char('\\') || n == QLatin1Char('{') || n == QLatin1Char('}'))
                text(n);
            else if (n == QLatin1Char('~'))
                text(QChar(0x00A0));
            else if (n == QLatin1Char('_'))
                text(QLatin1Char('-'));
            else if (n == QLatin1Char('\r') || n == QLatin1Char('\n'))
                lineBreak();
            return i;
        }
        int j = i + 1;
        while (j < m_rtf.size() && m_rtf[j].isLetter())
            ++j;
        const QString word = m_rtf.mid(i + 1, j - i - 1);
        int k = j;
        if (k < m_rtf.size() && (m_rtf[k] == QLatin1Char('-') || m_rtf[k].isDigit())) {
            ++k;
            while (k < m_rtf.size() && m_rtf[k].isDigit())
                ++k;
        }
        const bool hasParam = k > j;
        const int param = hasParam ? m_rtf.mid(j, k - j).toInt() : 0;
        int last = k - 1;
        if (k < m_rtf.size() && m_rtf[k] == QLatin1Char(' '))
            last = k; // the blank ends the word and is no text

        if (word == QLatin1String("ansicpg")) {
            m_codePage = param;
            return last;
        }
        if (word == QLatin1String("uc")) {
            state.unicodeSkip = param;
            return last;
        }
        if (isSkippedDestination(word)) {
            state.skip = true;
            return last;
        }
        if (state.skip)
            return last;
        if (word == QLatin1String("u") && hasParam) {
            text(QChar(char16_t(param < 0 ? param + 65536 : param)));
            pendingSkip = state.unicodeSkip;
        } else if (word == QLatin1String("par") || word == QLatin1String("line") || word == QLatin1String("sect")
                   || word == QLatin1String("page") || word == QLatin1String("row")) {
            lineBreak();
        } else if (word == QLatin1String("tab") || word == QLatin1String("cell")) {
            text(QLatin1Char('\t'));
        } else if (word == QLatin1String("emdash")) {
            text(QChar(0x2014));
        } else if (word == QLatin1String("endash")) {
            text(QChar(0x2013));
        } else if (word == QLatin1String("bullet")) {
            text(QChar(0x2022));
        } else if (word == QLatin1String("lquote")) {
            text(QChar(0x2018));
        } else if (word == QLatin1String("rquote")) {
            text(QChar(0x2019));
        } else if (word == QLatin1String("ldblquote")) {
            text(QChar(0x201C));
        } else if (word == QLatin1String("rdblquote")) {
            text(QChar(0x201D));
        }
        return last;
    }

    const QString &m_rtf;
    QString m_text;
    bool m_first = true;
    int m_pendingBreaks = 0;
    int m_codePage = 1252;
};

bool isTrimmed(QChar c) { return c.unicode() <= 32; }

} // namespace

QString TextTrimmen(const QString &text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && isTrimmed(text[start]))
        ++start;
    while (end > start && isTrimmed(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

QString TRTFKonverter::ExtractTextFromRTF(const QString &RTFTextKomplett)
{
    FRTFText.clear();
    FFirstLine = true;
    RtfReader reader(RTFTextKomplett);
    QString text;
    if (!reader.read(text))
        return QString();
    FRTFText = text;
    FFirstLine = FRTFText.isEmpty();
    return FRTFText;
}

QString RtfZuText(const QString &rtfText)
{
    if (rtfText.isEmpty())
        return QString();
    TRTFKonverter konverter;
    return konverter.ExtractTextFromRTF(rtfText);
}

bool IstRtfTextLeer(const QString &rtfText) { return TextTrimmen(RtfZuText(rtfText)).isEmpty(); }

QString StreamAlsText(const QByteArray *stream)
{
    if (!stream)
        return QString();
    const auto *units = reinterpret_cast<const char16_t *>(stream->constData());
    return TextTrimmen(QString::fromUtf16(units, stream->size() / 2));
}

bool IstTextLeer(const QString &text) { return TextTrimmen(text).isEmpty(); }

QString SteuerzeichenMaskieren(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u < 32 && u != 10 && u != 13)
            out += QLatin1Char('#') + QString::number(u);
        else
            out += c;
    }
    return out;
}

QString UmlauteErsetzen(const QString &text)
{
    QString t = text;
    const std::pair<char16_t, const char *> table[] = {{u'Ä', "Ae"}, {u'ä', "ae"}, {u'Ü', "Ue"}, {u'ü', "ue"},
                                                       {u'Ö', "Oe"}, {u'ö', "oe"}, {u'ß', "ss"}};
    for (const auto &[from, to] : table)
        t.replace(QChar(from), QLatin1String(to));
    return SteuerzeichenMaskieren(t);
}

QString UmlauteUndLeerzeichenErsetzen(const QString &text)
{
    return UmlauteErsetzen(TextTrimmen(text)).replace(QLatin1Char(' '), QLatin1Char('_'));
}

QString MehrfacheLeerzeichenEntfernen(const QString &text)
{
    QString t = text;
    t.replace(QChar(0x00A0), QLatin1Char(' '));
    while (t.contains(QLatin1String("  ")))
        t.replace(QLatin1String("  "), QLatin1String(" "));
    return TextTrimmen(t);
}

QString ZeilenumbruecheDurchLeerzeichenErsetzen(const QString &text)
{
    if (text.isEmpty())
        return text;
    return TextTrimmen(text).replace(QLatin1String("\r\n"), QLatin1String(" "));
}

QString TextInGruppenAufteilen(const QString &text, quint8 gruppenLaenge)
{
    if (TextTrimmen(text).isEmpty() || gruppenLaenge == 0)
        return QString();
    QString out;
    for (qsizetype i = 0; i < text.size(); i += gruppenLaenge)
        out += text.mid(i, gruppenLaenge) + QLatin1Char(' ');
    return TextTrimmen(out);
}

QString ProgrammPfadAusBefehlszeile(const QString &befehlszeile)
{
    if (befehlszeile.isEmpty())
        return QString();
    qsizetype end = -1;
    if (befehlszeile.contains(QLatin1Char('"'))) {
        const qsizetype p = befehlszeile.indexOf(QLatin1String("\" "));
        end = p < 0 ? -1 : p + 1;
    } else {
        end = befehlszeile.indexOf(QLatin1Char(' '));
    }
    // Without arguments behind it the whole command is the program path.
    QString path = end < 0 ? befehlszeile : befehlszeile.left(end + 1);
    path.remove(QLatin1Char('"'));
    return TextTrimmen(path);
}
