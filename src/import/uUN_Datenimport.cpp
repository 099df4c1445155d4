/*
 * Runs an import from a chosen source file into a staging table of the database. The caller sets
 * data kind, format and reader options, the source fields and the mapping table are filled, and
 * EinlesenUndZwischenspeichern then carries the work through. That call turns the mapping into
 * pairs of target caption and source cell, lets the format's reader fill the in-memory target
 * table, converts the cells to the declared column types and runs one insert per row. The target
 * captions are the key that joins these steps, so the target table must be prepared before
 * reading. Database work goes through one transaction, either the caller's or one made here. When
 * the generated IDs turn out to be consecutive, the staged rows are also kept in memory for the
 * processing run.
 */
#include "import/uUN_Datenimport.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TextRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "03_Kleinstammdaten/uUN_Waehrungen.h"
#include "configuration/uUN_IndividuelleFelder.h"
#include "import/ImportScript.h"
#include "import/readers/MdbSourceReader.h"
#include "import/ImportStringGrid.h"
#include "import/uUN_ImportTabellen.h"
#include "import/uUN_Importlog.h"
#include "import/uUN_Quellvorschau.h"
#include "import/Zwischenstand.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/format/CalendarDays.h"
#include "platform/format/NumberFormat.h"
#include "platform/memtable/MemTable.h"
#include "ui/grids/uFO_DateiUndOrdnerAuswahlDialogDM.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

using namespace ferolt::import;

QVariant TImportZielTabelle::data(const QModelIndex &index, int role) const
{
    // Display and edit roles share the same text, so a view shows exactly what the reader
    // delivered for the cell.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return Zelle(index.row(), index.column());
}

QVariant TImportZielTabelle::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return Spalten.value(section);
    // Row headers count from 1, which agrees with the record numbers that the staging questions
    // and log lines use (r + 1).
    return section + 1;
}

// Replaces captions and rows in one model reset, so attached views drop their old indexes. Called
// with captions alone, it empties the rows and keeps the columns.
void TImportZielTabelle::Setzen(const QStringList &ueberschriften, QList<QStringList> zeilen)
{
    beginResetModel();
    Spalten = ueberschriften;
    Zeilen = std::move(zeilen);
    // The held values belong to the previous rows and are matched by row index, so they must go
    // with them. A caller that has new ones assigns them after this call, as quelldatenEinlesen
    // does.
    Werte.clear();
    endResetModel();
}

namespace {

// Serves twice: as the heading of the log section and, in upper case, as the name passed to the
// script run.
const QString Abschnitt_Zwischenspeicherung = QStringLiteral("Zwischenspeicherung");
// Both the caption of the third answer button and the line logged when that button is pressed.
const QString Antwort_Abbrechen = QStringLiteral("Zwischenspeicherung abbrechen");

// A range test over the enumerators: it holds as long as the contact kinds stand together between
// these two in the enum.
bool istKontaktDatenArt(TImportDatenArt art) { return art >= idaKunden && art <= idaAllgemeineKontakte; }

// Position of a data kind in the per-kind lists m_pflicht and m_eingelesen. Kinds outside the
// range give -1, and callers test for that before indexing.
int artIndex(TImportDatenArt art) { return art >= idaKunden && art <= idaWebshopBestellungen ? art - 1 : -1; }

QString endung(TImportDatenFormat format)
{
    // Indexed by the numeric value of the format, so the order must follow the enum; a new format
    // needs its entry at the matching place.
    static const char *endungen[] = {".*", ".xls", ".xlsx", ".ods", ".odt", ".dbf", ".mdb", ".csv", ".xml",
                                     ".xml", ".txt", ".html", ".docx", ".loe"};
    // Formats above idfDatanorm have no entry in the table; the bound keeps the index inside the
    // array and gives them an empty text.
    return format <= idfDatanorm ? QString::fromLatin1(endungen[format]) : QString();
}

QString zeichenText(QChar c)
{
    // A tab would be invisible in the log, so it is spelled out.
    if (c == QLatin1Char('\t'))
        return QStringLiteral("TAB");
    return QString(c);
}

// The progress window of a step, updated at most every 250 ms and at the last row.
struct FortschrittsFenster
{
    // Lives as long as this struct, so destroying the struct also ends the progress run;
    // EinlesenUndZwischenspeichern relies on that when it resets its pointer.
    FortschrittsAnzeigeLauf lauf;
    // Time since the last shown update; it starts with the window, so the first update also waits
    // 250 ms unless it is the last row.
    QElapsedTimer uhr;
    FortschrittsFenster(bool visuell, double maximum) : lauf(visuell, QStringLiteral("Datenimport"), QStringLiteral("vorbereiten..."), maximum)
    {
        uhr.start();
    }
    void zeigen(const QString &text, bool meldungen, double position, bool letzte)
    {
        // The last row passes the time limit so that the display ends on the final count; without
        // a visible window nothing is updated.
        if (!lauf.sichtbar() || (!letzte && uhr.elapsed() < 250))
            return;
        uhr.restart();
        FortschrittsAnzeigeAktualisieren(text, meldungen, position);
    }
};

// Wait cursor bound to a scope. The destructor takes it back on every way out, including the
// exception EinlesenUndZwischenspeichern throws for a file that did not open.
struct Sanduhr
{
    bool an;
    // Override cursors belong to QApplication. In a program running with a plain QCoreApplication
    // the cast gives null and the cursor is left alone.
    explicit Sanduhr(bool visuell) : an(visuell && qobject_cast<QApplication *>(QCoreApplication::instance()))
    {
        if (an)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Sanduhr()
    {
        // Qt keeps override cursors on a stack, so a restore may follow only where the constructor
        // has set one.
        if (an)
            QApplication::restoreOverrideCursor();
    }
};

// The value kinds a staging column converts to.
enum class WertArt { Text, Ganzzahl, Zahl, Datum, Boolesch, Roh };

// What the staging needs to know about one target column, together with the user's decision on its
// wrong values. The decision and the log flag change while rows are processed and hold for the
// whole run.
struct ZielSpalte
{
    QString name, alias, quellName;
    WertArt art = WertArt::Text;
    // 0 means no length limit, as for a text BLOB.
    int groesse = 0;         // characters of a text
    qint64 minimum = 0, maximum = 0; // integers
    // A precision of 0 marks a floating-point column: it skips the range and decimals checks and
    // gets the 15-digit check instead.
    int praezision = 0, skala = 0;   // NUMERIC and DECIMAL
    bool gemappt = false;
    bool vertraulich = false;
    // Kept per column, so "all values" answered for one field does not silence the questions about
    // another.
    TBehandlungFalscherWerte entscheidung = bfwKeineAngabe;
    // Limits the note about a dot read as thousands separator to one log line per column.
    bool tausenderGemeldet = false;
    bool prozent = false; // holds percentage points: 12 for 12 %
};

// Columns that hold percentage points (a discount of 12 is 12 %).
bool haeltProzentpunkte(const QString &name)
{
    static const QStringList spalten{QStringLiteral("DISCOUNT"), QStringLiteral("VALUATION_PERCENTAGE_PURCHASE"),
                                     QStringLiteral("VALUATION_PERCENTAGE_SALE")};
    return spalten.contains(name.toUpper());
}

// Translates a declared column type into conversion rules. The comparisons are literal, so the
// type text must come in exactly this upper-case spelling, without a blank inside the parentheses.
ZielSpalte spalteAusTyp(const QString &name, const QString &typ)
{
    ZielSpalte s;
    s.name = name;
    // For "NUMERIC(15,2)" the captures give precision 15 and scale 2.
    static const QRegularExpression festkomma(QStringLiteral("^(NUMERIC|DECIMAL)\\((\\d+),(\\d+)\\)$"));
    if (typ.startsWith(QLatin1String("VARCHAR")) || typ.startsWith(QLatin1String("CHAR"))) {
        s.art = WertArt::Text;
        // "VARCHAR(30)": the text after the parenthesis is "30)", without its last character "30",
        // so the size is 30.
        s.groesse = typ.mid(typ.indexOf(QLatin1Char('(')) + 1).chopped(1).toInt();
    } else if (typ == QLatin1String("BLOB SUB_TYPE 1")) {
        s.art = WertArt::Text;
    } else if (typ == QLatin1String("SMALLINT")) {
        s.art = WertArt::Ganzzahl;
        s.minimum = -32768;
        s.maximum = 32767;
    } else if (typ == QLatin1String("INTEGER")) {
        s.art = WertArt::Ganzzahl;
        s.minimum = std::numeric_limits<qint32>::min();
        s.maximum = std::numeric_limits<qint32>::max();
    } else if (typ == QLatin1String("BIGINT")) {
        s.art = WertArt::Ganzzahl;
        s.minimum = std::numeric_limits<qint64>::min();
        s.maximum = std::numeric_limits<qint64>::max();
    } else if (const auto m = festkomma.match(typ); m.hasMatch()) {
        s.art = WertArt::Zahl;
        s.praezision = m.captured(2).toInt();
        s.skala = m.captured(3).toInt();
    } else if (typ == QLatin1String("DOUBLE PRECISION") || typ == QLatin1String("FLOAT")) {
        s.art = WertArt::Zahl;
    } else if (typ == QLatin1String("DATE") || typ == QLatin1String("TIMESTAMP")) {
        // A TIMESTAMP column is handled like a DATE: datumLesen yields the day alone.
        s.art = WertArt::Datum;
    } else if (typ == QLatin1String("BOOLEAN")) {
        s.art = WertArt::Boolesch;
    } else {
        // Types not listed above, and a column whose type was not found, are bound as cleaned text
        // without a length limit.
        s.art = WertArt::Roh;
    }
    return s;
}

QString wertArtText(WertArt art)
{
    // The German type name quoted in the question about a value of the wrong type; text and raw
    // columns share the default.
    switch (art) {
    case WertArt::Ganzzahl: return QStringLiteral("Ganzzahl");
    case WertArt::Zahl: return QStringLiteral("Fließkommazahl");
    case WertArt::Datum: return QStringLiteral("Datum / Uhrzeit");
    case WertArt::Boolesch: return QStringLiteral("Boolescher Wert");
    default: return QStringLiteral("Textfeld");
    }
}

// A cleaned number text read in German form. "." groups thousands only in grouping positions;
// any other lone "." is a decimal point (removing every dot would stage "12.5" as 125).
// *tausender: the text was read by the grouping rule alone ("1.234").
bool zahlLesen(const QString &text, double &wert, bool *tausender)
{
    // One to three digits, then groups of exactly three. "1.234.567,8" fits; "1234.567" does not,
    // because four digits stand before the dot, and is read further down as a decimal number.
    static const QRegularExpression gruppiert(QStringLiteral("^[-+]?\\d{1,3}(\\.\\d{3})+(,\\d+)?$"));
    static const QRegularExpression komma(QStringLiteral("^[-+]?(\\d+(,\\d*)?|,\\d+)$"));
    static const QRegularExpression punkt(QStringLiteral("^[-+]?(\\d+\\.\\d*|\\.\\d+)$"));
    *tausender = false;
    QString t;
    // Has to be tried first, since "1.234" also fits the decimal-point pattern. Here it becomes
    // 1234 with *tausender set; "1.234,5" becomes 1234.5 without the flag, because its comma
    // settles the reading.
    if (gruppiert.match(text).hasMatch()) {
        t = text;
        t.remove(QLatin1Char('.'));
        *tausender = !text.contains(QLatin1Char(','));
        // The grouping dots must be gone before the comma turns into a dot, otherwise the decimal
        // point would be removed along with them.
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (komma.match(text).hasMatch()) {
        // A comma with digits on one side is enough: "5," reads as 5 and ",5" as 0.5. Whole
        // numbers without separators come this way too.
        t = text;
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (punkt.match(text).hasMatch()) {
        t = text;
    } else {
        return false;
    }
    bool ok = false;
    wert = t.toDouble(&ok);
    return ok && std::isfinite(wert);
}

// dd.MM.yyyy, d.M.yyyy, dd.MM.yy (the two-digit year as the program's date fields read it),
// yyyy-MM-dd, and the readers' date-times.
bool datumLesen(const QString &text, QDate &datum)
{
    // The patterns check the shape alone, so 31.02.2024 passes them and is refused by the QDate
    // check at the end. A time of day may follow the date; it is accepted and dropped.
    static const QRegularExpression deutsch(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})(\\s+\\d{1,2}:\\d{2}(:\\d{2})?)?$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})([ T]\\d{2}:\\d{2}(:\\d{2})?)?$"));
    int j = 0, m = 0, t = 0;
    if (const auto a = deutsch.match(text); a.hasMatch()) {
        t = a.captured(1).toInt();
        m = a.captured(2).toInt();
        j = a.captured(3).toInt();
        // The number of typed digits decides, not the value: "05" goes through the two-digit rule,
        // "0005" stays the year 5.
        if (a.captured(3).size() == 2)
            j = ferolt::format::yearOfTwoDigits(j);
    } else if (const auto b = iso.match(text); b.hasMatch()) {
        j = b.captured(1).toInt();
        m = b.captured(2).toInt();
        t = b.captured(3).toInt();
    } else {
        return false;
    }
    // On a shape that fits but names no real day, datum is left as an invalid date and the result
    // is false, so callers must look at the result first.
    datum = QDate(j, m, t);
    return datum.isValid();
}

// The first n characters; a character outside the basic plane is never split.
QString zeichenKuerzen(const QString &text, int n)
{
    // Steps by whole characters: for a, a surrogate pair, b with n = 2, pos goes from 0 to 1 to 3,
    // and the pair is kept complete.
    int pos = 0;
    for (int z = 0; z < n && pos < text.size(); ++z)
        pos += text.at(pos).isHighSurrogate() && pos + 1 < text.size() ? 2 : 1;
    return text.left(pos);
}

// Counts characters rather than UTF-16 units by skipping the second half of a surrogate pair. This
// matches the unit in which zeichenKuerzen cuts, so a text cut to n also counts as n.
int zeichenAnzahl(const QString &text)
{
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text.at(i).isLowSurrogate())
            ++n;
    return n;
}

// Gives the currency list for cleaning number texts: the program's loaded one if there is one,
// otherwise a list read through the transaction into eigene. In the second case the pointer is
// valid only while the caller keeps eigene alive.
const ferolt::lookups::TWaehrungen *waehrungen(db::FbTransaction &t, std::unique_ptr<ferolt::lookups::TWaehrungen> &eigene)
{
    if (const auto *l = ferolt::lookups::LookupLists::current())
        return &l->ksdWaehrungen;
    if (!eigene) {
        eigene = std::make_unique<ferolt::lookups::TWaehrungen>();
        eigene->WaehrungsListeAktualisieren(&t);
    }
    return eigene.get();
}

} // namespace

// With a null transaction the import makes its own on the main connection; otherwise it works in
// the caller's and does not own it. The log pointer may be null, and a log passed in is emptied by
// the call to Initialisieren.
TImportVorgang::TImportVorgang(db::FbTransaction *transaktion, TImportLog *log)
    : m_transaktion(transaktion), m_log(log), m_vorschau(std::make_unique<TQuellVorschau>()),
      m_script(std::make_unique<ImportScript>())
{
    m_script->Tag = 1;
    if (!m_transaktion) {
        m_eigeneTransaktion = std::make_unique<db::FbTransaction>(&TFO_HauptdatenModulDM::instance()->IB_ConnectionMain);
        m_transaktion = m_eigeneTransaktion.get();
    }
    Initialisieren();
}

TImportVorgang::~TImportVorgang()
{
    // Rolls back what is still open in the import's own transaction. A transaction that came from
    // outside is left as it is, since its owner decides about commit or rollback.
    if (m_eigeneTransaktion && m_eigeneTransaktion->isActive())
        m_eigeneTransaktion->rollback();
}

// Starts the transaction at its first use, also again after it has been ended elsewhere. Database
// access should come through here rather than through m_transaktion directly.
db::FbTransaction &TImportVorgang::transaktion()
{
    if (!m_transaktion->isActive())
        m_transaktion->start();
    return *m_transaktion;
}

// Returns the import to its starting state: no kind, format, file, fields or mapping, and an empty
// script and log. Readers already made and the options set for them are kept.
void TImportVorgang::Initialisieren()
{
    VisuellerImport = true;
    m_art = idaKeineAngabe;
    m_format = idfKeineAngabe;
    ImportVorlagenAktion = ivaKeineAngabe;
    m_datei.clear();
    FeldzuordnungZuruecksetzen();
    m_script->Leeren();
    if (m_log)
        m_log->LogDateiLeeren();
    m_quellFelder.clear();
    m_zielFelder.clear();
    m_zielIntern.clear();
    for (auto &l : m_pflicht)
        l.clear();
    for (auto &l : m_eingelesen)
        l.clear();
}

void TImportVorgang::ImportDatenFormatSetzen(TImportDatenFormat format)
{
    m_format = format;
    // A format's reader is made once and kept.
    if (!m_leser.count(format)) {
        // A format without a reader leaves no entry in the map, and leser() then answers null for
        // it.
        if (auto l = ImportLeserAnlegen(format, m_optionen.xmlDocumentType))
            m_leser[format] = std::move(l);
    }
}

SourceReader *TImportVorgang::leser()
{
    // Looked up with find, because operator[] would insert an empty entry and the count test in
    // ImportDatenFormatSetzen would then take the reader as made.
    const auto it = m_leser.find(m_format);
    return it == m_leser.end() ? nullptr : it->second.get();
}

// Takes effect once the CSV reader exists, so the format has to be set first; before that the call
// changes nothing.
void TImportVorgang::CSVOptionenSetzen(const QString &trenn, const QString &text)
{
    if (!m_leser.count(idfCSV))
        return;
    // One character is taken literally, the words TAB and SPACE stand for their characters, and
    // everything else, an empty text included, falls back to the semicolon.
    if (trenn.size() == 1)
        m_optionen.separator = trenn.at(0);
    else if (trenn.compare(QLatin1String("TAB"), Qt::CaseInsensitive) == 0)
        m_optionen.separator = QLatin1Char('\t');
    else if (trenn.compare(QLatin1String("SPACE"), Qt::CaseInsensitive) == 0)
        m_optionen.separator = QLatin1Char(' ');
    else
        m_optionen.separator = QLatin1Char(';');
    // A text that is not exactly one character long gives the double quote.
    m_optionen.qualifier = text.size() == 1 ? text.at(0) : QLatin1Char('"');
}

void TImportVorgang::XMLOptionenSetzen(int typ)
{
    // 1 is kept as it is, other numbers count as 0.
    const int neu = typ == 1 ? 1 : 0;
    // The document type is fixed when a reader is made, so an existing reader is replaced after a
    // change. Without one, ImportDatenFormatSetzen passes the stored option later.
    if (neu != m_optionen.xmlDocumentType && m_leser.count(idfXML))
        m_leser[idfXML] = ImportLeserAnlegen(idfXML, neu);
    m_optionen.xmlDocumentType = neu;
}

void TImportVorgang::AccessOptionenSetzen(const QString &DBKennwort)
{
    // The reader is made here when the format comes later: the password is never kept elsewhere.
    auto &leser = m_leser[idfACCESS];
    if (!leser)
        leser = ImportLeserAnlegen(idfACCESS);
    // The cast is unchecked: it relies on ImportLeserAnlegen giving an MdbSourceReader for
    // idfACCESS.
    static_cast<ferolt::import::MdbSourceReader *>(leser.get())->setPassword(DBKennwort);
}

// The leading :: reaches the free function of the same name; without it, name lookup would stop at
// this method. The tables are emptied within the import's transaction.
void TImportVorgang::ImportTabellenLeeren() { ::ImportTabellenLeeren(transaktion()); }

int TImportVorgang::ImportdateiAuswaehlen(QWidget *owner)
{
    TOeffnenDialogEingabeParameter p;
    OeffnenDialogParameterFuerDateiauswahl(p, QStringLiteral("Quelldatei auswählen..."),
                                           QStringLiteral("Bitte wählen Sie die Datei aus, die importiert werden soll."),
                                           daasDatenimport, QString());
    // The format must be set before the dialog opens, because it determines the file filter.
    ImportDatenFormatZuDateiMaske(m_format, p.DateiFilterString);
    TDateiSystemEintraege eintraege;
    QString erster, filter;
    // Cancelling and an empty selection both give -1 and leave the file chosen before in place.
    if (DateiUndOrdnerAuswahlDialogAnzeigen(p, eintraege, erster, filter, owner) != 0 || eintraege.empty())
        return -1;
    for (const TDateiSystemEintrag &e : eintraege) {
        const QString pfad = e.KomplettPfad.isEmpty() ? e.Pfad : e.KomplettPfad;
        // Folders in the selection are passed over. With several files the last one wins, since
        // each assignment replaces the one before.
        if (QFileInfo(pfad).isFile())
            m_datei = pfad;
    }
    return 0;
}

void TImportVorgang::QuellStringGridsVorbereiten(QTabWidget *tabs)
{
    SourceReader *l = leser();
    if (!l)
        return;
    // Works on a copy, so the character set applies to this opening and is not stored in the
    // options. EinlesenUndZwischenspeichern builds its options the same way, which lets preview
    // and import decode the file alike.
    SourceOptions o = m_optionen;
    if (m_format == idfCSV || m_format == idfDBF)
        o.encoding = CSVZeichensatz;
    m_vorschau->QuellStringGridsVorbereiten(tabs, m_format, *l, m_datei, o, VisuellerImport);
    QuellStringGridAktualisieren(m_vorschau->ErsteZeileEnthaeltUeberschriften());
}

// Whether the first row holds captions changes the names of the source fields, so the fields are
// taken from the preview again after its refresh.
void TImportVorgang::QuellStringGridAktualisieren(bool ueberschriften)
{
    m_vorschau->QuellStringGridAktualisieren(ueberschriften);
    QuellFelderSetzen(m_vorschau->QuellFelder(), ueberschriften, m_vorschau->AktuelleTabelle());
}

// Besides the fields, it stores the caption flag and the table number that quelldatenEinlesen
// hands to the reader. The three belong together and should come from the same view of the file.
void TImportVorgang::QuellFelderSetzen(const TImportFelderGrid &felder, bool ueberschriften, int tabelle)
{
    m_quellFelder = felder;
    m_ueberschriften = ueberschriften;
    m_tabelle = tabelle;
}

void TImportVorgang::FuelleComboboxFuerQuellFeldAuswahl(ferolt::ui::PickItemList &liste) const
{
    liste.clear();
    // The item's value is the field index as text, the same form QuellFeldZuordnen writes into
    // SOURCEFIELD.
    for (const TImportFeld &f : m_quellFelder)
        liste.add(f.ifFeldName, QString::number(f.ifFeldIndex));
}

// Builds a new, empty mapping table with one row to come per target field. The previous table
// object is destroyed, so references to it or its fields must not be kept across this call.
int TImportVorgang::FeldzuordnungZuruecksetzen()
{
    m_spaltenZuordnung.clear();
    m_feldZuordnung = std::make_unique<memtable::MemTable>(QStringLiteral("Feldzuordnung"));
    memtable::MemTable &m = *m_feldZuordnung;
    m.addFieldDef(QStringLiteral("FIELDNAME"), db::FieldType::String, 31);
    m.addFieldDef(QStringLiteral("FIELDALIAS"), db::FieldType::String, 150);
    m.addFieldDef(QStringLiteral("FIELDADDRESS"), db::FieldType::String, 3);
    m.addFieldDef(QStringLiteral("NOTES"), db::FieldType::Memo);
    m.addFieldDef(QStringLiteral("DATATYPE"), db::FieldType::String, 50);
    m.addFieldDef(QStringLiteral("FIELDINDEX"), db::FieldType::Integer);
    // Holds the index of the mapped source field as text; empty means not mapped.
    m.addFieldDef(QStringLiteral("SOURCEFIELD"), db::FieldType::String, 150);
    m.createTable();
    m.open();
    m.setFieldDisplay(QStringLiteral("FIELDNAME"), QStringLiteral("FIELDNAME"), QString());
    m.setFieldDisplay(QStringLiteral("FIELDALIAS"), QStringLiteral("Ziel-Feld"), QString());
    m.setFieldDisplay(QStringLiteral("FIELDADDRESS"), QStringLiteral("Feldadresse"), QString());
    m.setFieldDisplay(QStringLiteral("NOTES"), QStringLiteral("Anmerkung"), QString());
    m.setFieldDisplay(QStringLiteral("DATATYPE"), QStringLiteral("Datentyp"), QString());
    m.setFieldDisplay(QStringLiteral("FIELDINDEX"), QStringLiteral("Feldindex"), QString());
    m.setFieldDisplay(QStringLiteral("SOURCEFIELD"), QStringLiteral("Quell-Feld"), QString());
    return 0;
}

// Fills the mapping table with the target fields of the current data kind and notes the required
// ones. It appends, so it expects a fresh table from FeldzuordnungZuruecksetzen: istZugeordnet
// treats a name that occurs twice as not mapped.
void TImportVorgang::feldzuordnungsTabelleFuellen()
{
    const int k = artIndex(m_art);
    if (k >= 0)
        m_pflicht[k].clear();
    // If the target fields cannot be determined, the mapping table gets no rows and the list of
    // required fields stays empty.
    if (ZielFelderErmitteln(&transaktion(), m_art, m_zielFelder, nullptr, false, m_zielIntern) != 0)
        return;
    memtable::MemTable &m = *m_feldZuordnung;
    static const QRegularExpression individuell(QStringLiteral("INDIVIDUAL(\\d+)"));
    for (const TImportFeld &f : m_zielFelder) {
        m.append();
        m.field(QStringLiteral("FIELDNAME")).setString(f.ifFeldName);
        m.field(QStringLiteral("FIELDALIAS")).setString(f.ifFeldAlias);
        m.field(QStringLiteral("FIELDADDRESS")).setString(f.ifFeldAdresse);
        QString notiz = f.ifFeldInfo;
        if (const auto treffer = individuell.match(f.ifFeldName); treffer.hasMatch()) {
            const int n = treffer.captured(1).toInt();
            // The three kinds with individual fields share one table of labels in separate ID
            // ranges. INDIVIDUAL3 is looked up as ID 3 for customers, 23 for suppliers and 83 for
            // products; other kinds ask with ID 0.
            const int id = m_art == idaKunden ? n : m_art == idaLieferanten ? 20 + n : m_art == idaProdukte ? 80 + n : 0;
            // The condition holds program integers only.
            const QString label = FeldwertLesen(&transaktion(), QStringLiteral("LABEL"), QStringLiteral("SYS_INDIVIDUAL_FIELDS"),
                                                QStringLiteral("(ISACTIVE = -1) and (ID = %1)").arg(id));
            // The default caption depends on the field's own number, not on the shifted ID. A
            // label equal to it apart from case tells the user nothing new and is not added to the
            // note.
            const QString standard = ferolt::configuration::TIndividuelleFelder::StandardBeschriftung(n);
            if (!label.isEmpty() && label.compare(standard, Qt::CaseInsensitive) != 0)
                notiz += (notiz.isEmpty() ? QString() : QStringLiteral("; ")) + label;
        }
        m.field(QStringLiteral("NOTES")).setString(notiz);
        QString typ;
        FeldTypZuText(f.ifDatenTyp, typ);
        m.field(QStringLiteral("DATATYPE")).setString(typ);
        m.field(QStringLiteral("FIELDINDEX")).setInteger(f.ifFeldIndex);
        m.field(QStringLiteral("SOURCEFIELD")).setString(QString());
        m.post();
    }
    static const QHash<int, QStringList> pflicht = {
        {idaKunden, {"NAME1", "MAIN_PERSON_NAME1"}},
        {idaLieferanten, {"NAME1", "MAIN_PERSON_NAME1"}},
        {idaInteressenten, {"NAME1", "MAIN_PERSON_NAME1"}},
        {idaAllgemeineKontakte, {"NAME1", "MAIN_PERSON_NAME1"}},
        {idaAnsprechpartner, {"NAME1"}},
        {idaAnschriften, {"COUNTRY", "ZIPCODE", "CITY"}},
        {idaProdukte, {"BRIEF_DESCRIPTION_L01"}},
        {idaEKPreise, {"PRODUCTID", "PRODUCTNO", "CONTACT_PRODUCTNO", "PRICE_NET", "PRICE_GROSS"}},
        {idaVKPreise, {"PRODUCTID", "PRODUCTNO", "CONTACT_PRODUCTNO", "PRICE_NET", "PRICE_GROSS"}},
    };
    // Kinds missing from the table get an empty list, and names the target does not have are
    // passed over. feldzuordnungUebernehmen does not read these lists; it has its own checks.
    if (k >= 0)
        for (const QString &name : pflicht.value(m_art))
            for (const TImportFeld &f : m_zielFelder)
                if (f.ifFeldName == name)
                    m_pflicht[k] << f;
    // The filling leaves the cursor on the last row; views and later code start from the first.
    m.first();
}

// Fills the mapping and sets the target columns in the order of the target fields. The captions
// written here are looked up again when reading and staging, so they have to match the FIELDALIAS
// values.
void TImportVorgang::ZielStringGridVorbereiten()
{
    feldzuordnungsTabelleFuellen();
    QStringList ueberschriften;
    for (const TImportFeld &f : m_zielFelder)
        ueberschriften << f.ifFeldAlias;
    m_ziel.Setzen(ueberschriften);
}

void TImportVorgang::StringGridsLeeren()
{
    // Drops the target columns as well as the rows. ZielStringGridVorbereiten must run again
    // before the next reading, which otherwise finds none of its captions.
    m_ziel.Setzen({});
    if (ImportStringGrid *g = m_vorschau->AktuellesQuellStringGrid())
        g->setCells({QStringList{QString()}, QStringList{QString()}}, 1);
}

// Maps a source field to a target field or, with a negative index, removes the mapping. The result
// is false when the target field does not exist; whether the index belongs to a source field is
// not checked here.
bool TImportVorgang::QuellFeldZuordnen(const QString &feldName, int index)
{
    memtable::MemTable &m = *m_feldZuordnung;
    if (!m.locate(QStringLiteral("FIELDNAME"), feldName))
        return false;
    m.edit();
    m.field(QStringLiteral("SOURCEFIELD")).setString(index < 0 ? QString() : QString::number(index));
    m.post();
    return true;
}

// Tells whether a target field has a source field. It walks the mapping table and leaves its
// cursor at the end, so it must not be called from inside a loop over that table.
bool TImportVorgang::istZugeordnet(const QString &feldName)
{
    // Without source fields, an index still standing in the mapping refers to nothing and does not
    // count.
    if (m_quellFelder.isEmpty())
        return false;
    memtable::MemTable &m = *m_feldZuordnung;
    int anzahl = 0;
    bool zugeordnet = false;
    for (m.first(); !m.eof(); m.next())
        if (m.field(QStringLiteral("FIELDNAME")).asString() == feldName) {
            ++anzahl;
            zugeordnet = !m.field(QStringLiteral("SOURCEFIELD")).asString().trimmed().isEmpty();
        }
    return anzahl == 1 && zugeordnet;
}

// Checks the mapping and turns it into m_spaltenZuordnung, the pairs of target caption and source
// cell. Returns 0, or -2 when a field the data kind depends on is not mapped; the pairs collected
// up to then must not be used in that case.
int TImportVorgang::feldzuordnungUebernehmen()
{
    memtable::MemTable &m = *m_feldZuordnung;
    // An entry the user is still editing would be missing from the walk below, so it is posted
    // first.
    if (m.state() == db::DataSetState::Edit || m.state() == db::DataSetState::Insert)
        m.post();
    m_spaltenZuordnung.clear();
    const int k = artIndex(m_art);
    if (k >= 0)
        m_eingelesen[k].clear();
    const bool personOderAnschrift = m_art == idaAnsprechpartner || m_art == idaAnschriften;
    const bool preise = m_art == idaEKPreise || m_art == idaVKPreise;
    // Common way out for a failed check: the message appears in a visual import, while a silent
    // one gets the return code alone.
    const auto fehler = [&](const QString &text) {
        if (VisuellerImport)
            MeldungFehler(text);
        m.first();
        return -2;
    };
    // Read up front: the checks walk the table themselves.
    struct Zeile
    {
        QString name, alias, quelle;
    };
    QList<Zeile> zeilen;
    for (m.first(); !m.eof(); m.next())
        zeilen << Zeile{m.field(QStringLiteral("FIELDNAME")).asString(), m.field(QStringLiteral("FIELDALIAS")).asString(),
                        m.field(QStringLiteral("SOURCEFIELD")).asString().trimmed()};
    QStringList protokoll;
    for (const Zeile &z : zeilen) {
        if (!z.quelle.isEmpty()) {
            const int index = z.quelle.toInt();
            const TImportFeld *quelle = nullptr;
            // The source field serves the log line. If the index matches none, the pair is still
            // added and the line ends without a name.
            for (const TImportFeld &f : m_quellFelder)
                if (f.ifFeldIndex == index)
                    quelle = &f;
            QString zeile = QStringLiteral("Zielfeld \"%1\" <-> Quellfeld ").arg(z.alias);
            if (quelle) {
                zeile += QLatin1Char('"') + quelle->ifFeldAlias + QLatin1Char('"');
                if (!quelle->ifFeldAdresse.isEmpty())
                    zeile += QStringLiteral(" (Spalte %1)").arg(quelle->ifFeldAdresse);
            }
            protokoll << zeile;
            // The workbook preview shows row numbers in its first column.
            m_spaltenZuordnung << qMakePair(z.alias, index - (m_format == idfXlsx ? 1 : 0));
            if (k >= 0)
                for (const TImportFeld &f : m_zielFelder)
                    if (f.ifFeldName == z.name)
                        m_eingelesen[k] << f;
            // The checks below are about fields without a source, so a mapped one is finished
            // here.
            continue;
        }
        if (personOderAnschrift) {
            const QString wer = m_art == idaAnsprechpartner ? QStringLiteral("Ansprechpartner") : QStringLiteral("Anschriften");
            // Either the contact ID or the contact number is enough. Whichever of the two is
            // unmapped asks whether the other one is mapped, and both being empty ends in the
            // error.
            if ((z.name == QLatin1String("CONTACTNO") && !istZugeordnet(QStringLiteral("CONTACTID"))) ||
                (z.name == QLatin1String("CONTACTID") && !istZugeordnet(QStringLiteral("CONTACTNO"))))
                return fehler(QStringLiteral("Für %1 gelten Felder für die Kontaktzuordnung (Kontakt-ID oder Kontaktnummer + "
                                             "Kontakttyp) als Pflichtfelder, denen eines der Quell-Felder mit den "
                                             "entsprechenden Werten zugeordnet sein muss.")
                                  .arg(wer));
            // A contact number needs the contact type beside it, while a contact ID does not: with
            // CONTACTID alone mapped, an empty CONTACTTYPE is accepted.
            if (z.name == QLatin1String("CONTACTTYPE") && istZugeordnet(QStringLiteral("CONTACTNO")))
                return fehler(QStringLiteral("Bei den aktuell gemachten Angaben ist das Feld \"%1\" ein Pflichtfeld, dem eines "
                                             "der Quell-Felder mit den entsprechenden Werten zugeordnet sein muss.")
                                  .arg(z.alias));
        } else if (preise) {
            const QStringList produkt{QStringLiteral("PRODUCTID"), QStringLiteral("PRODUCTNO"), QStringLiteral("CONTACT_PRODUCTNO")};
            // One of the three product keys suffices. If PRODUCTNO is mapped, the empty PRODUCTID
            // and CONTACT_PRODUCTNO both find it and pass.
            if (produkt.contains(z.name)) {
                bool andere = false;
                for (const QString &p : produkt)
                    if (p != z.name && istZugeordnet(p))
                        andere = true;
                if (!andere)
                    return fehler(QStringLiteral("Für Preise gelten Felder für die Produktzuordnung (Produkt-ID, Produktnummer "
                                                 "oder Produktnummer des Lieferanten) als Pflichtfelder, denen eines der "
                                                 "Quell-Felder mit den entsprechenden Werten zugeordnet sein muss."));
            }
        }
    }
    if (m_log) {
        m_log->SchreibeLogAbschnitt(QStringLiteral("Feldzuordnung"));
        m_log->SchreibeLogEintrag(0, protokoll.join(QLatin1Char('\n')), QString());
    }
    m.first();
    return 0;
}

void TImportVorgang::optionenProtokollieren()
{
    if (!m_log)
        return;
    if (m_format == idfCSV) {
        m_log->ilLogDatei << QStringLiteral("Trennzeichen: ") + zeichenText(m_optionen.separator)
                          << QStringLiteral("Texterkennungszeichen: ") + QString(m_optionen.qualifier);
    } else if (m_format == idfXML) {
        m_log->ilLogDatei << (m_optionen.xmlDocumentType == 1 ? QStringLiteral("Dokumententyp: MS Access")
                                                               : QStringLiteral("Dokumententyp: DataPackage"));
    }
    if (m_format == idfCSV || m_format == idfDBF) {
        // Prefers the name the reader reports, which is the encoding it works with after opening;
        // the chosen setting stands in when there is no reader.
        const SourceReader *l = leser();
        m_log->ilLogDatei << QStringLiteral("Zeichensatz: ") + (l ? l->encodingName() : textEncodingName(CSVZeichensatz));
    }
}

// Reads the opened source into m_ziel by the pairs in m_spaltenZuordnung. It relies on the reader
// having been opened by EinlesenUndZwischenspeichern. Every failure gives -3, and m_ziel receives
// its new rows only after the whole source has been read.
int TImportVorgang::quelldatenEinlesen()
{
    if (m_spaltenZuordnung.isEmpty()) {
        if (VisuellerImport)
            MeldungFehler(QStringLiteral("Es wurde keine Feldzuordnung vorgenommen. Die Daten können nicht eingelesen werden."));
        return -3;
    }
    if (m_log)
        m_log->SchreibeLogAbschnitt(QStringLiteral("Einlesevorgang"));
    SourceReader *l = leser();
    if (!l)
        return -3;
    const auto protokoll = [&](const QString &zeile) {
        if (m_log)
            m_log->ilLogDatei << zeile;
    };
    const auto leserFehler = [&](const SourceError &e) {
        // An error that has no row number is logged under row 1.
        if (m_log)
            m_log->SchreibeLogEintrag(qMax(e.row, 1), QString(), e.message);
        return -3;
    };
    qint64 gesamt = 0;
    if (const SourceError e = l->dataRowCount(m_tabelle, m_ueberschriften, gesamt); e.failed())
        return leserFehler(e);
    FortschrittsFenster fortschritt(VisuellerImport, double(gesamt));
    if (m_ueberschriften)
        protokoll(QStringLiteral("Erste Zeile enthält Überschriften"));
    if (gesamt > 0)
        protokoll(QStringLiteral("Anzahl Datensätze: %1").arg(gesamt));
    TZeitmessung zeit;
    zeit.AnfangszeitErmitteln();

    // Target column of every mapped entry; a caption the target table lacks ends the reading.
    QList<QPair<int, int>> kopie; // target column, source cell
    for (const auto &[alias, quelle] : m_spaltenZuordnung) {
        // An exact, case-sensitive search, unlike the comparisons while staging.
        const int ziel = int(m_ziel.Spalten.indexOf(alias));
        // A negative source cell arises when index 0 of an .xlsx file, the column of row numbers,
        // was mapped: 0 - 1 = -1.
        if (ziel < 0 || quelle < 0)
            return -3;
        kopie << qMakePair(ziel, quelle);
    }
    const int breite = int(m_ziel.Spalten.size());
    // Two lists in step: entry n of werte belongs to row n of zeilen. Rows without held values get
    // an empty list, so the index still fits.
    QList<QStringList> zeilen, werte;
    zeilen.reserve(gesamt);
    bool mitWerten = false;
    int nummer = 0;
    const SourceError e = l->readWithValues(m_tabelle, m_ueberschriften, [&](int, const QStringList &zellen, const QStringList &gehalten) {
        QStringList zeile(breite), wert;
        for (const auto &[ziel, quelle] : kopie) {
            // value() gives an empty text when a row has fewer cells than the mapping expects, so
            // short rows are read with empty fields.
            zeile[ziel] = zellen.value(quelle);
            if (!gehalten.value(quelle).isEmpty()) {
                // The list is brought to full width at the first held value of a row; files that
                // hold none do not pay for a second set of cells.
                wert.resize(breite);
                wert[ziel] = gehalten.value(quelle);
                mitWerten = true;
            }
        }
        zeilen << std::move(zeile);
        werte << std::move(wert);
        ++nummer;
        // A count below 1 means the total is not available, and the text then names the current
        // row alone.
        fortschritt.zeigen(gesamt < 1 ? QStringLiteral("Importieren der Zeile %1").arg(nummer)
                                      : QStringLiteral("Importieren der Zeile %1 von %2").arg(nummer).arg(gesamt),
                           true, nummer, nummer == gesamt);
        return true;
    });
    if (e.failed())
        return leserFehler(e);
    // What the reader found wrong with a file it read all the same (a file cut short) is logged.
    for (const QString &warnung : l->warnings())
        protokoll(warnung);
    // The values are assigned after the rows because Setzen clears them.
    m_ziel.Setzen(m_ziel.Spalten, std::move(zeilen));
    if (mitWerten)
        m_ziel.Werte = std::move(werte);
    zeit.EndzeitErmitteln();
    protokoll(QStringLiteral("Start: %1").arg(zeit.zmAnfangszeitString));
    protokoll(QStringLiteral("Ende: %1").arg(zeit.zmEndzeitString));
    protokoll(QStringLiteral("Eingelesene Datensätze: %1").arg(m_ziel.Zeilen.size()));
    return 0;
}

// Converts the rows of m_ziel and adds one insert statement per row to the script; nothing is
// written to the staging table yet. Returns -2 without rows and -3 when the user ends the staging
// at a question. The statements added before that stay in the script, but the caller does not run
// them and the next call clears them.
int TImportVorgang::zwischenspeicherScriptErstellen()
{
    m_script->Leeren();
    if (m_ziel.Zeilen.isEmpty())
        return -2;
    const TImportTabellenNamen &namen = ImportTabellenNamen(m_art);

    // Every column of the staging table by its declared type.
    QHash<QString, QString> typen;
    for (const auto &[name, typ] : DeklarierteSpaltenTypen(&transaktion(), namen.ImportTabelle))
        typen.insert(name, typ);

    // Internal columns get program constants; the text names every column, one for all rows.
    QStringList spaltenNamen, werte;
    for (const TImportFeld &f : m_zielIntern) {
        spaltenNamen << f.ifFeldName;
        const QString &n = f.ifFeldName;
        // The generator call is part of the statement text, so the database draws a new number for
        // each inserted row. EinlesenUndZwischenspeichern works out the IDs from this.
        if (n == QLatin1String("ID"))
            werte << QStringLiteral("gen_id(%1, 1)").arg(namen.ImportGenerator);
        else if (n == QLatin1String("IMPORT_STATE") || n == QLatin1String("IMPORT_MODE"))
            werte << QStringLiteral("0");
        else if (n == QLatin1String("CONTACTTYPE"))
            werte << (istKontaktDatenArt(m_art) ? QString::number(int(m_art)) : QStringLiteral("null"));
        else if (n == QLatin1String("PRICETYPE"))
            werte << (m_art == idaEKPreise ? QStringLiteral("1") : m_art == idaVKPreise ? QStringLiteral("2") : QStringLiteral("null"));
        else
            werte << (typen.value(n) == QLatin1String("BOOLEAN") ? QStringLiteral("0") : QStringLiteral("null"));
    }
    // The target table's columns in order, with the source field's name for the messages.
    QHash<int, QString> quellNamen;
    {
        memtable::MemTable &m = *m_feldZuordnung;
        // Leads from a target caption to the name of its source field, which the questions quote.
        // Captions are keyed in upper case, like the other caption lookups of this method.
        QHash<QString, QString> quelleZuAlias;
        for (m.first(); !m.eof(); m.next()) {
            const QString q = m.field(QStringLiteral("SOURCEFIELD")).asString().trimmed();
            if (q.isEmpty())
                continue;
            for (const TImportFeld &f : m_quellFelder)
                if (f.ifFeldIndex == q.toInt())
                    quelleZuAlias.insert(m.field(QStringLiteral("FIELDALIAS")).asString().toUpper(), f.ifFeldName);
        }
        m.first();
        for (int c = 0; c < m_ziel.Spalten.size(); ++c)
            quellNamen.insert(c, quelleZuAlias.value(m_ziel.Spalten.at(c).toUpper()));
    }
    QList<ZielSpalte> spalten;
    QSet<QString> gemappt;
    for (const auto &[alias, quelle] : m_spaltenZuordnung)
        gemappt.insert(alias.toUpper());
    QSet<QString> vertraulich;
    QList<int> parameterSpalten;
    for (int c = 0; c < m_ziel.Spalten.size(); ++c) {
        const QString &alias = m_ziel.Spalten.at(c);
        const TImportFeld *feld = nullptr;
        for (const TImportFeld &f : m_zielFelder)
            if (f.ifFeldAlias.compare(alias, Qt::CaseInsensitive) == 0)
                feld = &f;
        // A caption without a target field gets no place in the insert. From here on, positions in
        // spalten can differ from positions in m_ziel.Spalten.
        if (!feld)
            continue;
        ZielSpalte s = spalteAusTyp(feld->ifFeldName, typen.value(feld->ifFeldName));
        s.alias = alias;
        s.prozent = haeltProzentpunkte(s.name);
        s.quellName = quellNamen.value(c);
        s.gemappt = gemappt.contains(alias.toUpper());
        s.vertraulich = s.name.contains(QLatin1String("IBAN")) || s.name.contains(QLatin1String("ACCOUNTNO"));
        spaltenNamen << s.name;
        if (s.gemappt) {
            // The parameter carries the position in the target table: column 7 binds to :P7 even
            // if columns before it were left out.
            const QString p = QStringLiteral("P%1").arg(c);
            werte << QLatin1Char(':') + p;
            if (s.vertraulich)
                vertraulich.insert(p);
            parameterSpalten << c;
        } else {
            // Unmapped columns are written as null in the text, so the column list is the same
            // whatever has been mapped.
            werte << QStringLiteral("null");
        }
        spalten << s;
    }
    m_eingefuegt.clear();
    // Keeps column, value text and type of the insert; zwischenstandAufnehmen later tells
    // constants and parameters apart from it. Both lists were extended together above, so the
    // index fits both.
    for (int i = 0; i < spaltenNamen.size(); ++i)
        m_eingefuegt << EingefuegteSpalte{spaltenNamen[i], werte[i], typen.value(spaltenNamen[i])};
    // With two columns the text looks like "insert into T (ID,NAME1) values (gen_id(G, 1),:P0)".
    // Values from the file travel as parameters.
    const QString text = QStringLiteral("insert into ") + namen.ImportTabelle + QStringLiteral(" (") +
                         spaltenNamen.join(QLatin1Char(',')) + QStringLiteral(") values (") + werte.join(QLatin1Char(',')) +
                         QLatin1Char(')');
    // Translates a position in m_ziel.Spalten into one in spalten.
    QHash<int, int> spalteZuListe;
    for (int i = 0; i < spalten.size(); ++i)
        for (int c = 0; c < m_ziel.Spalten.size(); ++c)
            if (m_ziel.Spalten.at(c).compare(spalten.at(i).alias, Qt::CaseInsensitive) == 0)
                spalteZuListe.insert(c, i);

    if (m_log)
        m_log->SchreibeLogAbschnitt(Abschnitt_Zwischenspeicherung);
    // The order is fixed: fragen reads the first button as this value, the second as all values
    // and the third as ending the staging. Both lists must keep it.
    const QStringList falscheAntworten{QStringLiteral("Aktuellen Wert ignorieren"), QStringLiteral("Alle Werte ignorieren"),
                                       Antwort_Abbrechen};
    const QStringList langeAntworten{QStringLiteral("Aktuellen Wert anpassen"), QStringLiteral("Alle Werte anpassen"),
                                     Antwort_Abbrechen};
    const QString frage = QStringLiteral("\n\nWie möchten Sie mit den nicht passenden Werten dieses Feldes verfahren?");
    const auto protokoll = [&](const QString &zeile) {
        if (m_log)
            m_log->SchreibeLogEintrag(0, zeile, QString());
    };
    // The question of one value; false: the user ended the staging.
    const auto fragen = [&](ZielSpalte &s, const QString &meldung, const QStringList &antworten, bool lang) {
        // The answer for a single value is stored too, but it counts as a reason to ask again at
        // the next wrong value of the column.
        const TBehandlungFalscherWerte erneut = lang ? bfwAktuellenWertAnpassen : bfwAktuellenWertIgnorieren;
        if (s.entscheidung == bfwKeineAngabe || s.entscheidung == erneut) {
            if (VisuellerImport)
                FortschrittsAnzeigeVerbergen();
            const int antwort = AuswahlMitEigenenSchaltflaechen(meldung + frage, antworten);
            if (VisuellerImport)
                FortschrittsAnzeigeEinblenden();
            if (antwort == ferolt::ui::FirstCustomButton)
                s.entscheidung = erneut;
            else if (antwort == ferolt::ui::FirstCustomButton + 1)
                s.entscheidung = lang ? bfwAlleWerteAnpassen : bfwAlleWerteIgnorieren;
            else if (antwort == ferolt::ui::FirstCustomButton + 2) {
                // The caller must return at once on false; the message and the choice are already
                // in the log.
                s.entscheidung = bfwEinleseVorgangAbbrechen;
                protokoll(meldung);
                protokoll(Antwort_Abbrechen);
                return false;
            }
        }
        // Logged after an answer and also when an earlier answer for all values made the question
        // unnecessary, so each value left out or shortened can be found later.
        protokoll(meldung);
        return true;
    };

    // Declared outside the row loop because wl may point into it.
    std::unique_ptr<ferolt::lookups::TWaehrungen> eigeneWaehrungen;
    const ferolt::lookups::TWaehrungen *wl = waehrungen(transaktion(), eigeneWaehrungen);
    TZeitmessung zeit;
    zeit.AnfangszeitErmitteln();
    FortschrittsFenster fortschritt(VisuellerImport, double(m_ziel.Zeilen.size()));
    for (int r = 0; r < m_ziel.Zeilen.size(); ++r) {
        const QStringList &zeile = m_ziel.Zeilen.at(r);
        // Gives an empty list when the source held no values; each cell then converts from its
        // shown text.
        const QStringList gehalten = m_ziel.Werte.value(r);
        const QString nr = QString::number(r + 1);
        QList<QPair<QString, QVariant>> parameter;
        parameter.reserve(parameterSpalten.size());
        for (const int c : parameterSpalten) {
            ZielSpalte &s = spalten[spalteZuListe.value(c)];
            QString zelle = zeile.value(c);
            // A number or date cell converts from the value it holds; its shown text may be rounded
            // or in another country's form. Texts keep the shown text.
            const QString haelt = gehalten.value(c);
            QVariant wert;
            // Asks about a value of the wrong type or, with bereich, outside the column's range.
            // True means the value is skipped and the row goes on, false that the staging ends.
            const auto falsch = [&](const QString &gelesen, bool bereich) {
                const QString meldung =
                    bereich ? QStringLiteral("Der Datensatz Nr. %1 hat in dem Feld \"%2\" den Wert \"%3\", der außerhalb des "
                                             "Wertebereichs des Feldes \"%4\" liegt.")
                                  .arg(nr, s.quellName, gelesen, s.alias)
                            : QStringLiteral("Der Datensatz Nr. %1 hat in dem Feld \"%2\" den Wert \"%3\", der in das Feld "
                                             "\"%4\" nicht übernommen werden kann, weil es nicht vom Typ \"%5\" ist.")
                                  .arg(nr, s.quellName, gelesen, s.alias, wertArtText(s.art));
                return fragen(s, meldung, falscheAntworten, false);
            };
            // An empty cell becomes null whatever the column type and raises no question.
            if (zelle.isEmpty()) {
                parameter << qMakePair(QStringLiteral("P%1").arg(c), QVariant());
                continue;
            }
            switch (s.art) {
            case WertArt::Text:
            case WertArt::Roh: {
                // Non-breaking spaces are made ordinary ones first, so that the next step can join
                // and trim them.
                zelle.replace(QChar(0x00A0), QLatin1Char(' '));
                zelle = MehrfacheLeerzeichenEntfernen(zelle).trimmed();
                // Measured after the blanks have been cleaned, so surplus blanks alone do not
                // trigger the question.
                if (s.groesse > 0 && zeichenAnzahl(zelle) > s.groesse) {
                    const QString meldung =
                        QStringLiteral("Der Datensatz Nr. %1 hat in dem Feld \"%2\" einen Wert, der für das Feld \"%3\" zu "
                                       "lang ist und deswegen bei Fortsetzung auf %4 Zeichen gekürzt wird.")
                            .arg(nr, s.quellName, s.alias)
                            .arg(s.groesse);
                    if (!fragen(s, meldung, langeAntworten, true))
                        return -3;
                    zelle = zeichenKuerzen(zelle, s.groesse);
                }
                // A cell made up of blanks is stored as null, like an empty one.
                wert = zelle.isEmpty() ? QVariant() : QVariant(zelle);
                break;
            }
            case WertArt::Ganzzahl:
            case WertArt::Zahl: {
                // The cleaning works on a copy, because the questions quote the cell as it was
                // read. Blanks go last, which also joins "1 234" and "- 5".
                QString t = zelle;
                t.replace(QChar(0x00A0), QLatin1Char(' '));
                t = t.trimmed().remove(QLatin1Char('%')).trimmed();
                t = wl ? wl->WaehrungAusTextEntfernen(t) : t;
                t.remove(QLatin1Char(' '));
                double zahl = 0;
                bool tausender = false;
                bool gelesen = false;
                if (!haelt.isEmpty()) {
                    // A percentage cell holds its fraction (0.12 for "12 %"); a column of percentage
                    // points takes the 12 its cell shows, any other column the fraction.
                    const bool anteil = haelt.endsWith(QLatin1Char('%'));
                    // For "0.12%" the sign is cut off and 0.12 is read; the held form uses the
                    // point as decimal separator.
                    zahl = (anteil ? haelt.chopped(1) : haelt).toDouble(&gelesen);
                    gelesen = gelesen && std::isfinite(zahl);
                    // 0.07 * 100 gives 7.000000000000001 as a double. Rounding to nine decimals
                    // makes it 7 again, which would otherwise show up as surplus digits.
                    if (gelesen && anteil && s.prozent)
                        zahl = std::round(zahl * 100.0 * 1e9) / 1e9;
                }
                // The shown text is read when nothing is held or the held value is no usable
                // number.
                if (!gelesen)
                    gelesen = zahlLesen(t, zahl, &tausender);
                // The questions quote the cell as read, not the number cleaned for reading.
                if (!gelesen || (s.art == WertArt::Ganzzahl && zahl != std::floor(zahl))) {
                    if (!falsch(zelle, false))
                        return -3;
                    // Leaves the switch with wert still null: the row is staged, with this field
                    // empty. The other refusals below do the same.
                    break;
                }
                // NUMERIC(5,2) keeps five digits, so the scaled number must stay below 100000:
                // 999.99 gives 99999 and fits, 1000 gives 100000 and is refused. Rounding comes
                // first, so 999.996 is refused as well.
                if (s.art == WertArt::Ganzzahl ? (zahl < double(s.minimum) || zahl > double(s.maximum))
                                           : (s.praezision > 0 && std::fabs(std::round(zahl * std::pow(10.0, s.skala))) >=
                                                                      std::pow(10.0, s.praezision))) {
                    if (!falsch(zelle, true))
                        return -3;
                    break;
                }
                // A double holds 15 significant digits; a longer number typed in the file would come back
                // moved (by a cent or more) without a word.
                // A value a workbook cell holds is a double already.
                if (s.art == WertArt::Zahl && s.praezision == 0 && haelt.isEmpty()) {
                    // Leading zeros do not count, before or after the separator: "0,00123" has
                    // three digits. A number of 16 digits leads to the question.
                    int stellen = 0;
                    bool fuehrend = true;
                    for (const QChar c : t) {
                        if (!c.isDigit())
                            continue;
                        fuehrend = fuehrend && c == QLatin1Char('0');
                        stellen += fuehrend ? 0 : 1;
                    }
                    if (stellen > 15) {
                        const QString meldung = QStringLiteral("Der Datensatz Nr. %1 hat in dem Feld \"%2\" den Wert \"%3\", der mehr als 15 "
                                                               "gültige Stellen hat und im Feld \"%4\" nicht genau gespeichert werden kann.")
                                                    .arg(nr, s.quellName, zelle, s.alias);
                        if (!fragen(s, meldung, falscheAntworten, false))
                            return -3;
                        break;
                    }
                }
                // More decimals than the column keeps would be rounded away by the database without a word
                // ("0,001" into two decimals becomes 0): refused and named like any wrong value.
                if (s.art == WertArt::Zahl && s.praezision > 0) {
                    const double skaliert = zahl * std::pow(10.0, s.skala);
                    // The tolerance grows with the number and absorbs the inexact binary form of
                    // decimals. For two decimals, 12.345 gives 1234.5, which is 0.5 from the
                    // nearest whole number against an allowed 0.0012, and is refused; 12.34
                    // passes.
                    if (std::fabs(skaliert - std::round(skaliert)) > 1e-6 * std::max(1.0, std::fabs(skaliert))) {
                        const QString meldung = QStringLiteral("Der Datensatz Nr. %1 hat in dem Feld \"%2\" den Wert \"%3\", der mehr "
                                                               "Nachkommastellen hat, als das Feld \"%4\" aufnehmen kann (%5).")
                                                    .arg(nr, s.quellName, zelle, s.alias)
                                                    .arg(s.skala);
                        if (!fragen(s, meldung, falscheAntworten, false))
                            return -3;
                        break;
                    }
                }
                // "1.234" could also be meant as a decimal number, so the first such reading of a
                // column is written to the log for checking.
                if (tausender && !s.tausenderGemeldet) {
                    s.tausenderGemeldet = true;
                    protokoll(QStringLiteral("Im Feld \"%1\" wurde der Wert \"%2\" als %3 gelesen.")
                                  .arg(s.quellName, t, ferolt::format::formatFloat(QString(), zahl)));
                }
                wert = s.art == WertArt::Ganzzahl ? QVariant(qint64(zahl)) : QVariant(zahl);
                break;
            }
            case WertArt::Datum: {
                QDate d;
                // The held date comes first; the shown text is tried when there is none or it
                // cannot be read. The question appears when both fail.
                const bool ausWert = !haelt.isEmpty() && datumLesen(haelt, d);
                if (!ausWert && !datumLesen(zelle.trimmed(), d)) {
                    if (!falsch(zelle, false))
                        return -3;
                    break;
                }
                wert = d;
                break;
            }
            case WertArt::Boolesch: {
                // Compared in lower case, so "Ja" and "WAHR" count too. True is stored as -1 and
                // false as 0; other texts lead to the question.
                const QString t = zelle.trimmed().toLower();
                static const QStringList ja{"-1", "1", "ja", "wahr", "true", "x"};
                static const QStringList nein{"0", "nein", "falsch", "false"};
                if (ja.contains(t))
                    wert = -1;
                else if (nein.contains(t))
                    wert = 0;
                else if (!falsch(zelle, false))
                    return -3;
                break;
            }
            }
            // Added for refused values too, as null, so the parameters stand in the same order in
            // each statement. zwischenstandAufnehmen uses that order to find them quickly.
            parameter << qMakePair(QStringLiteral("P%1").arg(c), wert);
        }
        m_script->Hinzufuegen(text, parameter, vertraulich);
        fortschritt.zeigen(QStringLiteral("vorbereiten..."), false, r + 1, r + 1 == m_ziel.Zeilen.size());
    }
    return 0;
}

// Builds the in-memory copy of the staged rows from the script's parameters and the constants in
// m_eingefuegt. A column whose value would not surely match a reading from the table is left out.
// The caller adds table, generator and ID range.
std::shared_ptr<TZwischenstand> TImportVorgang::zwischenstandAufnehmen() const
{
    // Each column as a reading gives it back, where that is sure: constants and the values bound
    // to texts and whole numbers; the others are not held.
    enum class Art { Text, Zahl, GrosseZahl, Keine };
    const auto artVon = [](const QString &typ) {
        // CHAR is not accepted as text here: the database pads it with blanks, so it would come
        // back different from what was bound.
        if (typ.startsWith(QLatin1String("VARCHAR")))
            return Art::Text;
        if (typ == QLatin1String("SMALLINT") || typ == QLatin1String("INTEGER"))
            return Art::Zahl;
        return typ == QLatin1String("BIGINT") ? Art::GrosseZahl : Art::Keine;
    };
    // Gives a value in the form a reading would have, or clears gehalten if that is not certain.
    // Null passes for any column type. The flag is only ever lowered here, so one doubtful value
    // marks the column for good.
    const auto alsGelesen = [](Art art, const QVariant &v, bool &gehalten) -> QVariant {
        if (v.isNull())
            return QVariant();
        const int typ = v.typeId();
        if (art == Art::Text && typ == QMetaType::QString) {
            // A lone surrogate does not come back as it went in.
            const QString &text = *static_cast<const QString *>(v.constData());
            // The costly round trip through UTF-8 is limited to texts that contain surrogates;
            // complete pairs survive it, a single half does not.
            if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSurrogate(); }))
                gehalten = gehalten && QString::fromUtf8(text.toUtf8()) == text;
            return v;
        }
        if ((art == Art::Zahl || art == Art::GrosseZahl) && (typ == QMetaType::LongLong || typ == QMetaType::Int)) {
            const qint64 n = v.toLongLong();
            // The integer width follows the column: int for SMALLINT and INTEGER, 64 bits for
            // BIGINT.
            return art == Art::Zahl ? QVariant(int(n)) : QVariant(qlonglong(n));
        }
        gehalten = false;
        return QVariant();
    };
    auto stand = std::make_shared<TZwischenstand>();
    // A column bound through a parameter while its values are collected. stelle remembers where
    // the parameter stood in the last statement, -1 meaning not found yet.
    struct Gebunden
    {
        QString spalte, parameter;
        Art art;
        qsizetype stelle = -1;
        bool gehalten = true;
        QList<QVariant> werte;
    };
    std::vector<Gebunden> gebunden;
    const int anzahl = m_script->Anzahl();
    for (const EingefuegteSpalte &s : m_eingefuegt) {
        // The ID differs from row to row and follows from the first ID and the row's position, so
        // it is not stored as a value.
        if (s.name == QLatin1String("ID"))
            continue;
        // The leading colon marks a parameter; without it the text is a constant that holds for
        // all rows.
        if (s.wert.startsWith(QLatin1Char(':'))) {
            gebunden.push_back(Gebunden{s.name, s.wert.mid(1), artVon(s.typ)});
            gebunden.back().werte.reserve(anzahl);
            continue;
        }
        bool gehalten = true;
        // "null" becomes an empty value and "0" the number 0 in the column's width. A constant
        // that is no whole number clears gehalten and is not recorded.
        const QVariant v = s.wert == QLatin1String("null") ? QVariant() : alsGelesen(artVon(s.typ), QVariant(s.wert.toLongLong(&gehalten)), gehalten);
        if (gehalten)
            stand->Fest.insert(s.name, v);
    }
    for (int i = 0; i < anzahl; ++i) {
        const QList<QPair<QString, QVariant>> &parameter = m_script->AnweisungAn(i).Parameter;
        for (Gebunden &g : gebunden) {
            if (!g.gehalten)
                continue;
            // Statements share one parameter order, so the remembered place normally fits at once.
            // The name is compared all the same, and a search follows if it differs.
            if (g.stelle < 0 || g.stelle >= parameter.size() || parameter[g.stelle].first != g.parameter) {
                g.stelle = -1;
                for (qsizetype k = 0; k < parameter.size() && g.stelle < 0; ++k)
                    if (parameter[k].first == g.parameter)
                        g.stelle = k;
            }
            // A parameter missing from a statement is recorded as null, which keeps the list at
            // one entry per row.
            g.werte << alsGelesen(g.art, g.stelle < 0 ? QVariant() : parameter[g.stelle].second, g.gehalten);
        }
    }
    // A column that failed in a single row is dropped as a whole, so a list found in ProZeile
    // covers all rows.
    for (Gebunden &g : gebunden)
        if (g.gehalten)
            stand->ProZeile.insert(g.spalte, std::move(g.werte));
    return stand;
}

// Carries out mapping check, reading, conversion and insert in that order and returns 0 on
// success. The negative codes name the step that ended it: -2 mapping, -3 reading, -4 conversion,
// -5 insert. A file that cannot be opened raises TImportDateiFehler instead. No commit takes place
// here; the rows stay in the current transaction.
int TImportVorgang::EinlesenUndZwischenspeichern()
{
    // Dropped before anything can fail, so that a run that ends early does not leave the rows of
    // an earlier one behind.
    m_zwischenstand.reset();
    Sanduhr sanduhr(VisuellerImport);
    // The reader is opened first, so that the options name the text encoding it found.
    SourceError geoeffnet;
    if (SourceReader *l = leser()) {
        SourceOptions o = m_optionen;
        if (m_format == idfCSV || m_format == idfDBF)
            o.encoding = CSVZeichensatz;
        geoeffnet = l->open(m_datei, o);
    }
    // The import's key data stand at the head of the log, so they are written only while it is
    // empty.
    if (m_log && m_log->LogDateiIstLeer()) {
        QString art;
        ImportDatenArtZuText(m_art, art);
        m_log->SchreibeImportEckdaten(art, endung(m_format), m_datei, m_vorschau->AktuellerQuellArbeitsblattName());
        optionenProtokollieren();
    }
    // Empties the rows but keeps the captions that the reading needs to find its target columns.
    m_ziel.Setzen(m_ziel.Spalten);
    if (feldzuordnungUebernehmen() != 0)
        return -2;
    // The failed opening is reported after the mapping check. With no mapping at all the exception
    // is skipped, and quelldatenEinlesen reports the missing mapping instead.
    if (geoeffnet.failed() && !m_spaltenZuordnung.isEmpty()) {
        if (m_log) {
            m_log->SchreibeLogAbschnitt(QStringLiteral("Einlesevorgang"));
            m_log->SchreibeLogEintrag(qMax(geoeffnet.row, 1), QString(), geoeffnet.message);
        }
        throw TImportDateiFehler(geoeffnet.kind, geoeffnet.message);
    }
    if (quelldatenEinlesen() != 0)
        return -3;
    if (zwischenspeicherScriptErstellen() != 0)
        return -4;

    TZeitmessung zeit;
    zeit.AnfangszeitErmitteln();
    std::unique_ptr<FortschrittsFenster> fortschritt;
    const int gesamt = m_script->Anzahl();
    QElapsedTimer uhr;
    // The callbacks capture local variables by reference. The window is made here, before the
    // first statement, because the next callback uses the pointer without testing it.
    m_script->VorAusfuehrung = [&] { fortschritt = std::make_unique<FortschrittsFenster>(VisuellerImport, double(gesamt)); };
    m_script->VorAnweisung = [&](int n) {
        fortschritt->zeigen(QStringLiteral("Zwischenspeichern der Zeile %1 von %2").arg(n).arg(gesamt), false, n, n == gesamt);
    };
    m_script->NachAusfuehrung = [&] { fortschritt.reset(); };
    // The staged rows are handed to the processing run as written: the IDs the generator gave,
    // when it gave no other one meanwhile. Whether the table holds other rows the run asks when
    // it takes them (TZwischenstand::Gilt).
    const TImportTabellenNamen &namen = ImportTabellenNamen(m_art);
    qint64 ersteID = 0;
    {
        db::FbCursor q(transaktion().connection(), &transaktion());
        // A step of 0 reads the generator without moving it. If it stands at 100, the first staged
        // row should get ID 101.
        q.sql() << QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(namen.ImportGenerator);
        q.open();
        ersteID = q.fieldByIndex(0).asInt64() + 1;
    }
    // Behind a savepoint a failing row takes every row of this call with it (a second press would
    // otherwise stage the rows before it twice).
    const bool ok = m_script->Ausfuehren(transaktion(), Abschnitt_Zwischenspeicherung.toUpper());
    // The script outlives this method while the captured variables do not, so the callbacks are
    // removed on success and on failure alike.
    m_script->VorAusfuehrung = nullptr;
    m_script->VorAnweisung = nullptr;
    m_script->NachAusfuehrung = nullptr;
    if (!ok) {
        if (VisuellerImport)
            MeldungAnwendungsfehlerMitDetails(QStringLiteral("Beim Zwischenspeichern der Daten ist ein Fehler aufgetreten!"),
                                              m_script->FehlerText());
        if (m_log) {
            const QString anweisung = m_script->FehlerAnweisung();
            // Leaves out the long column list: "insert into T (A,B) values (1,2)" is logged as
            // "insert into T values (1,2)". The 7 is the length of "values ".
            const qsizetype werte = anweisung.indexOf(QLatin1String("values "));
            const QString kurz = anweisung.left(anweisung.indexOf(QLatin1Char('('))).trimmed() + QStringLiteral(" values ") +
                                 (werte >= 0 ? anweisung.mid(werte + 7) : QString());
            m_log->SchreibeLogEintrag(m_script->FehlerZaehler(), kurz, m_script->FehlerText());
        }
        return -5;
    }
    // With a first ID of 101 and three rows the generator must stand at 103. A higher number means
    // someone else drew IDs meanwhile and the rows may not be consecutive; m_zwischenstand then
    // stays empty.
    if (const std::optional<TZwischenstandSchluessel> schluessel = ZwischenstandSchluessel(&transaktion(), namen.ImportGenerator);
        schluessel && schluessel->Generator == ersteID + gesamt - 1) {
        m_zwischenstand = zwischenstandAufnehmen();
        m_zwischenstand->Tabelle = namen.ImportTabelle;
        m_zwischenstand->Generator = namen.ImportGenerator;
        m_zwischenstand->ErsteID = ersteID;
        m_zwischenstand->Anzahl = gesamt;
        m_zwischenstand->Schluessel = *schluessel;
    }
    zeit.EndzeitErmitteln();
    if (m_log)
        m_log->ilLogDatei << QStringLiteral("Start: %1").arg(zeit.zmAnfangszeitString)
                          << QStringLiteral("Ende: %1").arg(zeit.zmEndzeitString)
                          << QStringLiteral("Zwischengespeicherte Datensätze: %1").arg(gesamt);
    return 0;
}
