/*
 * Turns the active view of a grid into delimited text, built completely in memory before a file is
 * written. The row source hands over captions and cell texts, and a line builder joins them into
 * one growing string, closing each row with its own call. Cell errors, exceptions and a failed
 * write each end the export early, so the closing question about the folder comes only after a
 * written file. The busy state is ended before any message appears. The options dialog is a
 * replaceable function kept in one static shared by its setter and its caller.
 */
#include "GridExportCSV.h"

#include "GridExportFrame.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"

#include <exception>

namespace {

CSVExportParameterDialog &parameterDialog()
{
    // Created on first use, so a dialog can be installed even while other static objects are still
    // being set up.
    static CSVExportParameterDialog d;
    return d;
}

QString trennzeichen(const TExportOptionenCSV &o)
{
    if (o.Trennzeichen_Tabstopp)
        return QStringLiteral("\t");
    if (o.Trennzeichen_Semikolon)
        return QStringLiteral(";");
    if (o.Trennzeichen_Komma)
        return QStringLiteral(",");
    if (o.Trennzeichen_Leerzeichen)
        return QStringLiteral(" ");
    if (o.Trennzeichen_Anderes)
        return o.Trennzeichen_Anderes_Inhalt;
    return {};
}

// Collects the rows in one string. Fields go to the open row, and zeileAbschliessen must follow
// the last one: bytes() stops at m_zeilenAnfang and leaves an unclosed row out.
class CsvZeilen
{
public:
    explicit CsvZeilen(const TExportOptionenCSV &o)
        : m_qualifier(o.Texterkennungszeichen), m_anderes(o.Trennzeichen_Anderes_Inhalt), m_trenner(trennzeichen(o)),
          m_qualifierOhneFall(ohneFall(m_qualifier)), m_anderesOhneFall(ohneFall(m_anderes))
    {
        m_text.reserve(1 << 16);
    }

    void feld(const QString &text)
    {
        // A counter, not the row's length, decides on the separator: with an empty qualifier an
        // empty first field adds no characters, yet the second still needs its separator.
        if (m_felder++ > 0)
            m_text += m_trenner;
        m_text += m_qualifier;
        // Tested first, so that a text with nothing to remove is appended without a working copy.
        // Qualifiers are dropped, not doubled: with a double quote as qualifier, 5" pipe is
        // written as "5 pipe".
        if (braeuchteBereinigung(text))
            m_text += bereinigt(text);
        else
            m_text += text;
        m_text += m_qualifier;
        for (const QChar c : text)
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
                m_umbruch = true;
                break;
            }
    }
    void leeresFeld()
    {
        if (m_felder++ > 0)
            m_text += m_trenner;
        m_text += m_qualifier;
        m_text += m_qualifier;
    }
    void zeileAbschliessen(bool umbruecheEntfernen)
    {
        // A row that added no characters gets no line end either, so it leaves no blank line.
        if (m_text.size() > m_zeilenAnfang) {
            // Only a row whose values break lines is searched for the breaks.
            if (umbruecheEntfernen && (m_umbruch || umbruchIm(m_trenner) || umbruchIm(m_qualifier))) {
                QString zeile = m_text.mid(m_zeilenAnfang);
                // The pairs go before the single characters, so that a CR LF between two words
                // becomes one tab and not two.
                zeile.replace(QLatin1String("\n\r"), QLatin1String("\t"));
                zeile.replace(QLatin1String("\r\n"), QLatin1String("\t"));
                // Texts typed here break lines with a lone line feed; they must not break the row.
                zeile.replace(QLatin1Char('\n'), QLatin1Char('\t'));
                zeile.replace(QLatin1Char('\r'), QLatin1Char('\t'));
                m_text.truncate(m_zeilenAnfang);
                m_text += zeile;
            }
            // Added after the replacement, which would otherwise turn the row's own line end into
            // a tab.
            m_text += QLatin1String("\r\n");
        }
        m_zeilenAnfang = m_text.size();
        m_felder = 0;
        m_umbruch = false;
    }
    bool zeichenEntfernt() const { return m_entfernt; }
    // The file's bytes: UTF-8 with its byte order mark, converted once at the end.
    QByteArray bytes() const { return QByteArray("\xEF\xBB\xBF") + m_text.left(m_zeilenAnfang).toUtf8(); }

private:
    // A text whose letters have no other case: found with regard to case as without.
    static bool ohneFall(const QString &t) { return t.toLower() == t && t.toUpper() == t; }
    static bool umbruchIm(const QString &t) { return t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r')); }
    bool enthaelt(const QString &text, const QString &teil, bool teilOhneFall) const
    {
        // Every text contains the empty string, so without the first test an empty qualifier or
        // separator would count as found in each value.
        return !teil.isEmpty() && text.contains(teil, teilOhneFall ? Qt::CaseSensitive : Qt::CaseInsensitive);
    }
    bool braeuchteBereinigung(const QString &t) const
    {
        return enthaelt(t, m_qualifier, m_qualifierOhneFall) || enthaelt(t, m_anderes, m_anderesOhneFall);
    }
    // The qualifier and the other separator are found without regard to case and removed where
    // they stand exactly.
    QString bereinigt(QString t)
    {
        if (enthaelt(t, m_qualifier, m_qualifierOhneFall)) {
            t.remove(m_qualifier, Qt::CaseSensitive);
            m_entfernt = true;
        }
        // Looks at what the first removal left: with a double quote as qualifier and | as the
        // other separator, a"|b becomes a|b and then ab.
        if (enthaelt(t, m_anderes, m_anderesOhneFall)) {
            t.remove(m_anderes, Qt::CaseSensitive);
            m_entfernt = true;
        }
        return t;
    }

    // Members are initialised in the order of their declaration, and the two flags below are
    // computed from m_qualifier and m_anderes, so these strings must stay declared before them.
    QString m_qualifier, m_anderes, m_trenner;
    bool m_qualifierOhneFall, m_anderesOhneFall;
    QString m_text;            // every row so far, the open one after m_zeilenAnfang
    qsizetype m_zeilenAnfang = 0;
    int m_felder = 0;
    bool m_umbruch = false;   // a value of the open row breaks lines
    bool m_entfernt = false;
};

} // namespace

void ExportOptionenCSVInitialisieren(TExportOptionenCSV &Optionen)
{
    // Starts from a fresh object because a tab flag left over from earlier would take precedence
    // over the semicolon.
    Optionen = TExportOptionenCSV();
    Optionen.Trennzeichen_Semikolon = true;
    Optionen.Texterkennungszeichen = QStringLiteral("\"");
    Optionen.ZeilenumbruecheEntfernen = true;
}

void setCSVExportParameterDialog(CSVExportParameterDialog dialog)
{
    parameterDialog() = std::move(dialog);
}

int CSVExportParameterAnzeigen(TExportOptionenCSV &Optionen)
{
    return parameterDialog() ? parameterDialog()(Optionen) : 0;
}

void GridNachCSVExportieren(grid::GridControl *grid, const TExportOptionenCSV &Optionen, const QString &zielDatei)
{
    // Declared outside the try block so that the handler can still end it before reporting.
    ExportSanduhr sanduhr;
    try {
        GridExportQuelle quelle(grid);
        CsvZeilen zeilen(Optionen);
        for (const auto &s : quelle.spalten())
            zeilen.feld(s.ueberschrift);
        // Captions keep their line breaks whatever the option says. They pass through feld like
        // values, so characters taken out of a caption also lead to the hint below.
        zeilen.zeileAbschliessen(false);

        ExportZellFehler fehler;
        // Without columns no row is read, and the text consists of the byte order mark alone.
        if (!quelle.spalten().isEmpty())
            quelle.durchlaufen([](int, bool) {},
                               [&zeilen](int, const QString *text) {
                                   if (text)
                                       zeilen.feld(*text);
                                   else
                                       zeilen.leeresFeld();
                               },
                               [&] { zeilen.zeileAbschliessen(Optionen.ZeilenumbruecheEntfernen); }, fehler);
        // Checked before writing, so a cell error leaves the target untouched by this export.
        if (fehler.aufgetreten) {
            sanduhr.aus();
            fehler.melden();
            return;
        }
        QString datei;
        const bool geschrieben = ExportDateiSchreiben(zielDatei, zeilen.bytes(), &datei);
        sanduhr.aus();
        if (!geschrieben)
            return;
        if (zeilen.zeichenEntfernt())
            MeldungHinweis(QStringLiteral("Einige Werte enthielten Zeichen, die dem Texterkennungszeichen bzw. dem "
                                          "Trennzeichen entsprachen.\r\nDiese Zeichen wurden herausgefiltert, damit "
                                          "der Export korrekt durchgeführt werden kann."));
        ExportOrdnerOeffnenFragen(datei);
    } catch (const std::exception &e) {
        // Reading the rows failed (the database went away, for instance): said, not swallowed.
        sanduhr.aus();
        ExportFehlerMelden(QString::fromUtf8(e.what()));
    }
}
