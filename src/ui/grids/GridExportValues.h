#pragma once

// How a cell value of a list becomes the text an export writes: names in place of lookup IDs,
// words in place of codes, "ab" prices and numbers with the program's decimal comma.

#include <QString>
#include <QVariant>
#include <functional>

// The lookup lists whose names replace IDs in exports.
enum class ExportNachschlageListe : quint8 {
    Preislisten, Kontaktkategorien, Zahlungskonditionen, Lieferkonditionen, Waehrungen, LieferscheinKategorien,
    LieferscheinStatuus, RechnungsKategorien, AngebotsKategorien, AngebotsStatuus, AuftragsKategorien,
    AuftragsStatuus, ProduktKategorien, ProduktEinheiten, MehrwertSteuerSaetze, GutschriftsKategorien,
    BriefKategorien, BriefStatuus, PreisanfrageKategorien, PreisanfrageStatuus, BestellKategorien
};

// The text of an ID in a list: the entry's name ("(nicht gefunden)" when none has it), the
// currency symbol (empty when none), the German unit name ("(keine Angabe)" up to 0) or, for the
// VAT list, the formatted rate of the code this year in the company's country. The lists live
// above this library; their owner installs the reader at start. Without one every ID is
// "(nicht gefunden)", a currency empty and a unit up to 0 "(keine Angabe)".
using ExportNachschlageLeser = std::function<QString(ExportNachschlageListe liste, qint32 id)>;
void setExportNachschlageLeser(ExportNachschlageLeser leser);
QString ExportNachschlageText(ExportNachschlageListe liste, qint32 id);

// A lookup-ID column: its list, and whether an ID of 0 keeps "(keine Angabe)".
struct ExportNachschlageSpalte
{
    const char *feldName;
    ExportNachschlageListe liste;
    bool nullIstKeineAngabe;
};
// A coded column: its codes and words, ended by an entry with a null word.
struct ExportCodeWort
{
    int code;
    const char *wort;
};
// The entry of a field name; null when the field is no such column.
const ExportNachschlageSpalte *NachschlageSpalteZuFeld(const QString &feldName);
const ExportCodeWort *CodeWoerterZuFeld(const QString &feldName);
// The text of a value of such a column ("(keine Angabe)" when nothing applies).
QString NachschlageIDText(const ExportNachschlageSpalte &spalte, const QVariant &wert);
QString CodeWortText(const ExportCodeWort *woerter, const QVariant &wert);

// Field names are compared trimmed and without regard to case.
bool IstNachschlageIDSpalte(const QString &feldName);
bool IstCodeSpalte(const QString &feldName);
bool IstStandardPreisSpalte(const QString &feldName);
// "(keine Angabe)" unless the table of the field gives a text for the value.
void NachschlageIDAlsText(const QString &feldName, const QVariant &wert, QVariant &text);
void CodeAlsText(const QString &feldName, const QVariant &wert, QVariant &text);

// A floating value written without grouping and symbols with the places of the column's number
// pattern ("#,0.00 €" gives "107,10"); without one rounded commercially to two places without
// trailing zeros (12.5 gives "12,5"). With `abPreis` a negative value gives "ab " and its amount.
QString ExportZahlAlsText(double wert, bool abPreis, const QString &spaltenFormat = {});
// The standard conversion of other values: dates as dd.MM.yyyy (with the time when it is not
// midnight), numbers and texts as they are. Raises std::invalid_argument for values that have
// no text form (binary data such as pictures).
QString ExportWertAlsText(const QVariant &wert);
// The decimals of the last number in a shown cell text ("1.234,50 €": 2); -1 when it shows none
// (the dashes of a user who may not see amounts).
int GezeigteNachkommastellen(const QString &text);
