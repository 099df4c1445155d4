#pragma once

#include <QByteArray>
#include <QString>

// Plain text out of RTF, emptiness tests and small cleaning routines for texts. The routines on
// stored rich-text documents belong to the rich-text layer.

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
