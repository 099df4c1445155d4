/*
 * Turns stored and typed texts into plain text, cleans them up and converts old text fields into
 * the program's rich-text form. RTF runs through the parser, whose events PlainTextEvents
 * collects; the cleaning functions build on TextTrimmen, so they share one idea of what a blank
 * is. The three field conversions share one routine that decodes the source, fills a QTextDocument
 * and writes its bytes to the target field. Reading functions answer unreadable content with an
 * empty text, and conversions answer it with 255.
 */
#include "uUN_TextRoutinen.h"

#include "AnsiCodePage.h"
#include "RtfDocumentReader.h"
#include "RtfParser.h"
#include "uUN_Konfiguration.h"

#include "platform/db/DataSet.h"
#include "platform/richtext/RichTextFormat.h"

#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Plain text out of the parser's events: paragraphs and lines separated by CR LF, none in front
// of the first text and none after the last.
class PlainTextEvents : public RtfEvents
{
public:
    // Both references belong to the caller and have to outlive this object.
    PlainTextEvents(QString &text, bool &first) : m_text(text), m_first(first) {}

    void text(const QString &text, const RtfCharState &) override
    {
        // Breaks are only counted when they occur and written once more text follows. "A", two
        // paragraph ends and "B" give A, two CR LF and B, while breaks after B are never written.
        if (!m_first)
            for (int n = 0; n < m_pendingBreaks; ++n)
                m_text += QLatin1String("\r\n");
        m_pendingBreaks = 0;
        m_first = false;
        m_text += text;
    }
    void paragraph(const RtfParagraphState &) override { lineBreak(); }
    void lineBreak() override
    {
        if (!m_first)
            ++m_pendingBreaks;
    }

private:
    QString &m_text;
    bool &m_first;
    int m_pendingBreaks = 0;
};

// Covers the space and all control characters below it, but not the no-break space (160).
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
    // Cleared at the start so that a converter can be used again without text from the previous
    // run.
    FRTFText.clear();
    FFirstLine = true;
    RtfParser parser;
    PlainTextEvents events(FRTFText, FFirstLine);
    // The events may have delivered part of the text before the parser failed; that part is
    // dropped, so the result is the whole text or nothing.
    if (parser.parse(RTFTextKomplett, events) != RtfParser::Result::Ok)
        FRTFText.clear();
    return FRTFText;
}

QString RtfZuText(const QString &rtfText)
{
    if (rtfText.isEmpty())
        return QString();
    TRTFKonverter konverter;
    return konverter.ExtractTextFromRTF(rtfText);
}

// RTF that cannot be parsed counts as empty too, because its plain text is empty.
bool IstRtfTextLeer(const QString &rtfText) { return TextTrimmen(RtfZuText(rtfText)).isEmpty(); }

QString StreamAlsText(const QByteArray *stream)
{
    if (!stream)
        return QString();
    // The bytes are taken as UTF-16 units of two bytes. The length is passed along, so no
    // terminating zero is needed, and an odd last byte is left out.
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
        // Line feed and carriage return pass unchanged; other control characters become their
        // number, so a tab turns into "#9".
        if (u < 32 && u != 10 && u != 13)
            out += QLatin1Char('#') + QString::number(u);
        else
            out += c;
    }
    return out;
}

// Capitals get a small second letter whatever follows: "Größe" becomes "Groesse", but "ÄRGER"
// becomes "AeRGER". Control characters are masked afterwards.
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
    // Trimmed first, so outer blanks do not end up as underscores: " Müller Söhne " gives
    // "Mueller_Soehne".
    return UmlauteErsetzen(TextTrimmen(text)).replace(QLatin1Char(' '), QLatin1Char('_'));
}

QString MehrfacheLeerzeichenEntfernen(const QString &text)
{
    QString t = text;
    // No-break spaces become ordinary ones first, as neither the loop nor the trimming would catch
    // them.
    t.replace(QChar(0x00A0), QLatin1Char(' '));
    // One pass only halves a run: four spaces become two, then one. Hence the loop until no pair
    // is left.
    while (t.contains(QLatin1String("  ")))
        t.replace(QLatin1String("  "), QLatin1String(" "));
    return TextTrimmen(t);
}

QString ZeilenumbruecheDurchLeerzeichenErsetzen(const QString &text)
{
    if (text.isEmpty())
        return text;
    // Breaks at either end are trimmed away before the replacement. Only CR LF pairs are replaced;
    // a single LF inside the text stays.
    return TextTrimmen(text).replace(QLatin1String("\r\n"), QLatin1String(" "));
}

QString TextInGruppenAufteilen(const QString &text, quint8 gruppenLaenge)
{
    // A group length of 0 has to be caught here, since the loop below would never advance.
    if (TextTrimmen(text).isEmpty() || gruppenLaenge == 0)
        return QString();
    QString out;
    // With length 4, "DE1234567" becomes "DE12 3456 7". Blanks already in the text count as
    // characters of a group.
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
        // The end is sought at a quote followed by a blank, so blanks inside the quoted path do
        // not cut it: "/opt/my app/x" in quotes followed by -a gives /opt/my app/x.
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

namespace {

// Also false for a null pointer, so callers need no check of their own.
bool istBlobFeld(const db::Field *feld)
{
    return feld && (feld->type() == db::FieldType::Blob || feld->type() == db::FieldType::Memo);
}

// The text-module font of the basic settings under the passed style.
TRvfStilVorlage wirksameStilVorlage(const TRvfStilVorlage *stilVorlage)
{
    const TGrundEinstellungen *grund = AktiveGrundEinstellungen();
    QString schriftArt = grund ? grund->SchriftArtTextbausteine() : QString();
    int schriftGroesse = grund ? grund->SchriftGroesseTextbausteine() : 0;
    if (schriftArt.isEmpty())
        schriftArt = QStringLiteral("Arial"); // the settings' own defaults
    if (schriftGroesse <= 0)
        schriftGroesse = 10;
    TRvfStilVorlage s;
    s.Textstil.setFontFamilies({schriftArt});
    s.Textstil.setFontPointSize(schriftGroesse);
    if (stilVorlage) {
        // Merging lets the properties set in the passed style win, while font and size stay from
        // the settings where it sets none. The paragraph format is taken over as a whole.
        s.Textstil.merge(stilVorlage->Textstil);
        s.Absatzstil = stilVorlage->Absatzstil;
    }
    return s;
}

// One paragraph per line of the text.
void textAlsAbsaetze(const QString &text, QTextDocument &dokument, const TRvfStilVorlage &stil)
{
    QString t = text;
    // The pairs have to go first; replacing single CRs before them would make two line ends out of
    // each CR LF.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextCursor c(&dokument);
    // A new document already has one empty paragraph. It is formatted here, and the loop inserts a
    // paragraph only from the second line on, otherwise the text would begin with an empty one.
    c.setBlockFormat(stil.Absatzstil);
    c.setBlockCharFormat(stil.Textstil);
    const QStringList zeilen = t.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        if (i > 0)
            c.insertBlock(stil.Absatzstil, stil.Textstil);
        if (!zeilen[i].isEmpty())
            c.insertText(zeilen[i], stil.Textstil);
    }
}

enum class QuellArt { Rtf, Ansi, Unicode };

// Returns 0 on success and 255 on any failure. The target is written last, after decoding and
// conversion, so a source that cannot be read leaves it untouched.
quint8 feldInRvfFeldUmwandeln(const db::Field *quelle, db::Field *ziel, const TRvfStilVorlage *stilVorlage, QuellArt art)
{
    if (!istBlobFeld(quelle) || !istBlobFeld(ziel))
        return 255;
    try {
        const TRvfStilVorlage stil = wirksameStilVorlage(stilVorlage);
        // A text column holds characters already; a binary one the bytes of the old format.
        const bool textSpalte = quelle->type() == db::FieldType::Memo;
        const QByteArray bytes = textSpalte ? QByteArray() : quelle->asBytes();
        QTextDocument dokument;
        switch (art) {
        case QuellArt::Rtf:
            if (!readRtfIntoDocument(textSpalte ? quelle->asString() : AnsiZuText(bytes), dokument, stil.Textstil,
                                     stil.Absatzstil))
                return 255;
            break;
        case QuellArt::Ansi: textAlsAbsaetze(textSpalte ? quelle->asString() : AnsiZuText(bytes), dokument, stil); break;
        case QuellArt::Unicode: {
            QString text = textSpalte ? quelle->asString()
                                      : QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
            // A leading byte order mark would otherwise become an invisible first character of the
            // text.
            if (text.startsWith(QChar(QChar::ByteOrderMark)))
                text.remove(0, 1);
            textAlsAbsaetze(text, dokument, stil);
            break;
        }
        }
        const QByteArray gespeichert = ferolt::richtext::toBytes(dokument);
        // Without any bytes to store the field is cleared instead of being given an empty value.
        if (gespeichert.isEmpty())
            ziel->clear();
        else
            ziel->setBytes(gespeichert);
        return 0;
    } catch (const std::exception &) {
        return 255; // a target outside edit state, a source that cannot be read
    }
}

} // namespace

QString RvfFeldAlsText(const db::Field *Feld)
{
    if (!istBlobFeld(Feld))
        return QString();
    QString text;
    // Unreadable content gives the same empty text as an empty field, so the result alone does not
    // tell them apart.
    if (!ferolt::richtext::readPlainText(Feld->asBytes(), text))
        return QString();
    return TextTrimmen(text);
}

QString RichViewEditAlsText(const QTextEdit *Editor)
{
    if (!Editor)
        return QString();
    // Through the stored form, so the editor's text follows the same rules as a stored one.
    return TextTrimmen(ferolt::richtext::toPlainText(ferolt::richtext::toBytes(*Editor->document())));
}

// False for a null pointer or a field of another type, so "not empty" does not prove that there is
// text; RvfFeldAlsText returns an empty text for such a field.
bool IstRvfFeldLeer(const db::Field *Feld)
{
    return istBlobFeld(Feld) && ferolt::richtext::isEmptyText(Feld->asBytes());
}

quint8 RtfFeldInRvfFeldUmwandeln(const db::Field *QuellFeld, db::Field *ZielFeld, const TRvfStilVorlage *StilVorlage)
{
    return feldInRvfFeldUmwandeln(QuellFeld, ZielFeld, StilVorlage, QuellArt::Rtf);
}

quint8 AnsiTextFeldInRvfFeldUmwandeln(const db::Field *QuellFeld, db::Field *ZielFeld, const TRvfStilVorlage *StilVorlage)
{
    return feldInRvfFeldUmwandeln(QuellFeld, ZielFeld, StilVorlage, QuellArt::Ansi);
}

// For a text column this differs from the ANSI variant only in dropping a leading byte order mark,
// as the characters are already decoded there.
quint8 UnicodeTextFeldInRvfFeldUmwandeln(const db::Field *QuellFeld, db::Field *ZielFeld, const TRvfStilVorlage *StilVorlage)
{
    return feldInRvfFeldUmwandeln(QuellFeld, ZielFeld, StilVorlage, QuellArt::Unicode);
}
