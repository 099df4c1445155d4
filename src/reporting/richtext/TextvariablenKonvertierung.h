#pragma once

// Text variables inside a rich text: a variable is a run of consecutive fragments with the same
// TextVariableCode and TextVariableInstance. For editing a run shows as one field "{label}"
// (black on silver); for output it holds the value, or, without a value, its label hidden.
// The conversion keeps the values, the language and the variables met without a value until
// they are set again.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QTextCharFormat>
#include <optional>

class QTextDocument;
class QTextEdit;

namespace ferolt::reporting {

enum TTextvariablenAnzeigeModus : quint8 { tvamFelder, tvamWerte };

// Background of a field: silver.
inline const QColor TextvariablenFeldHintergrund{192, 192, 192};

class TTextvariablenKonvertierung
{
public:
    // An editor shows its variables as values; nothing for a read-only editor. Errors of the
    // conversion are logged and swallowed; 0.
    int TextvariablenKonvertieren(QTextEdit *Editor, const TTextvariablenWerte &Werte, TSprache Sprache);
    // The same for a document that is not shown; errors reach the caller.
    void TextvariablenKonvertieren_RichView(QTextDocument &Dokument, const TTextvariablenWerte &Werte, TSprache Sprache);
    // Shows every variable of the document as its field.
    void TextvariablenFelderEinblenden(QTextDocument &Dokument);

    // Stored bytes with their variables turned into values; none when the bytes cannot be read
    // or hold no variable (the caller then leaves them untouched).
    std::optional<QByteArray> WerteEinsetzen(const QByteArray &RichText, const TTextvariablenWerte &Werte, TSprache Sprache);

    static bool RichViewEnthaeltTextvariablen(const QTextDocument &Dokument);

    void HinweistextZuruecksetzen();
    // Shows the variables met without a value as a warning, naming the document when
    // VorgangsArt is not -1 and the number is not empty.
    void HinweisZuVariablenOhneWerteAnzeigen(int VorgangsArt, const QString &Nummer) const;
    const QString &VariablenOhneWerte() const { return rvcVariablenOhneWerte; }

    TTextvariablenAnzeigeModus AnzeigeModus() const { return rvcTextvariablenAnzeigeModus; }

    // A variable's run: its code, number and characters [anfang, ende).
    struct Lauf
    {
        QString code;
        int instanz = 0;
        int anfang = 0, ende = 0;
    };
    static QList<Lauf> Laeufe(const QTextDocument &Dokument);
    // The run the character at the position belongs to.
    static std::optional<Lauf> LaufAn(const QTextDocument &Dokument, int Position);
    // The format without the marks of a variable (code, number, protection, hidden, field colours).
    static QTextCharFormat OhneVariable(const QTextCharFormat &Format);
    // Every fragment the range touches loses its variable marks and keeps its text (the first
    // one not when the range starts at its end, the last not when it ends before its text).
    static void MarkenEntfernen(QTextDocument &Dokument, int Von, int Bis);

    // The format of a field derived from the format at its place.
    static QTextCharFormat FeldFormat(const QTextCharFormat &Basis, const QString &Code, int Instanz);
    // A number for a new field that no variable of the document carries yet.
    static int NeueInstanz(const QTextDocument &Dokument);

private:
    void konvertieren(QTextDocument &d);

    TTextvariablenAnzeigeModus rvcTextvariablenAnzeigeModus = tvamFelder;
    TTextvariablenWerte rvcTextvariablenWerte;
    TSprache rvcSprache = spDeutsch;
    QString rvcVariablenOhneWerte;
    // Codes reported as not supported since the last reset.
    QSet<QString> m_gemeldeteCodes;
    QSet<QString> m_gemeldeteOhneWert;
};

} // namespace ferolt::reporting
