#pragma once

#include <QByteArray>
#include <QString>
#include <QTextFormat>

namespace db { class Field; }
class QTextEdit;

// Plain text out of RTF and out of stored rich texts, conversion of older RTF and plain-text
// columns into the stored rich-text form, emptiness tests and small cleaning routines for texts.
// The stored form itself belongs to the rich-text layer (platform/richtext).

// Collects the plain text of an RTF document.
class TRTFKonverter
{
public:
    // The text of the document, paragraphs and lines separated by CR LF; empty when the text is
    // no well-formed RTF.
    QString ExtractTextFromRTF(const QString &RTFTextKomplett);

private:
    bool FFirstLine = true;
    QString FRTFText;
};

QString RtfZuText(const QString &rtfText);
bool IstRtfTextLeer(const QString &rtfText);
// The bytes read as UTF-16 text, trimmed; empty without a stream.
QString StreamAlsText(const QByteArray *stream);
bool IstTextLeer(const QString &text);

// The style of converted texts: the character format of their text and the block format of
// their paragraphs. What it leaves unset comes from the text-module font and size of the basic
// settings.
struct TRvfStilVorlage
{
    QTextCharFormat Textstil;
    QTextBlockFormat Absatzstil;
};

// Stored rich texts in BLOB columns (text or binary). The plain text, trimmed: text runs only,
// pictures left out, horizontal rules as 80 "-", table cells separated by tabs; empty for no
// field, a field that is no BLOB or bytes that do not load.
QString RvfFeldAlsText(const db::Field *Feld);
// The same for the document of an editor; empty without an editor.
QString RichViewEditAlsText(const QTextEdit *Editor);
// True for no block, or one block without text and without a picture, rule or table; false for
// no field, a field that is no BLOB or bytes that do not load.
bool IstRvfFeldLeer(const db::Field *Feld);
// Read the source as RTF, as ANSI text (the program's code page) or as UTF-16 text (one paragraph
// per line) and write it in the stored form into the target, whose dataset is in edit or insert
// state. 0, or 255 when a field is missing or no BLOB, the source is no RTF or the target cannot
// be written; the target is then left as it was.
quint8 RtfFeldInRvfFeldUmwandeln(const db::Field *QuellFeld, db::Field *ZielFeld, const TRvfStilVorlage *StilVorlage = nullptr);
quint8 AnsiTextFeldInRvfFeldUmwandeln(const db::Field *QuellFeld, db::Field *ZielFeld,
                                      const TRvfStilVorlage *StilVorlage = nullptr);
quint8 UnicodeTextFeldInRvfFeldUmwandeln(const db::Field *QuellFeld, db::Field *ZielFeld,
                                         const TRvfStilVorlage *StilVorlage = nullptr);

// Control characters (codes 0..31 except line feed and carriage return) as "#" and their code.
QString SteuerzeichenMaskieren(const QString &text);
QString UmlauteErsetzen(const QString &text);
// For file and folder names: trimmed, transliterated, blanks as "_".
QString UmlauteUndLeerzeichenErsetzen(const QString &text);
QString MehrfacheLeerzeichenEntfernen(const QString &text);
QString ZeilenumbruecheDurchLeerzeichenErsetzen(const QString &text);
// "DE89370400440532013000" in groups of 4: "DE89 3704 0044 0532 0130 00".
QString TextInGruppenAufteilen(const QString &text, quint8 gruppenLaenge);
// The program path of a registered command line, without quotes.
QString ProgrammPfadAusBefehlszeile(const QString &befehlszeile);

// Trims the characters up to the blank at both ends, as texts from files and the database need.
QString TextTrimmen(const QString &text);
