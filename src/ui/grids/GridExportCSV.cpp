#include "GridExportCSV.h"

#include "GridExportFrame.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"

#include <exception>

namespace {

CSVExportParameterDialog &parameterDialog()
{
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

class CsvZeilen
{
public:
    explicit CsvZeilen(const TExportOptionenCSV &o)
        : m_qualifier(o.Texterkennungszeichen), m_anderes(o.Trennzeichen_Anderes_Inhalt), m_trenner(trennzeichen(o))
    {
    }

    void feld(const QString &text)
    {
        if (m_felder++ > 0)
            m_zeile += m_trenner;
        m_zeile += m_qualifier;
        m_zeile += bereinigt(text);
        m_zeile += m_qualifier;
    }
    void leeresFeld()
    {
        if (m_felder++ > 0)
            m_zeile += m_trenner;
        m_zeile += m_qualifier;
        m_zeile += m_qualifier;
    }
    void zeileAbschliessen(bool umbruecheEntfernen)
    {
        if (!m_zeile.isEmpty()) {
            if (umbruecheEntfernen) {
                m_zeile.replace(QLatin1String("\n\r"), QLatin1String("\t"));
                m_zeile.replace(QLatin1String("\r\n"), QLatin1String("\t"));
                // Texts typed here break lines with a lone line feed; they must not break the row.
                m_zeile.replace(QLatin1Char('\n'), QLatin1Char('\t'));
                m_zeile.replace(QLatin1Char('\r'), QLatin1Char('\t'));
            }
            m_zeile += QLatin1String("\r\n");
            m_bytes += m_zeile.toUtf8();
        }
        m_zeile.clear();
        m_felder = 0;
    }
    bool zeichenEntfernt() const { return m_entfernt; }
    const QByteArray &bytes() const { return m_bytes; }

private:
    // The qualifier and the other separator are found without regard to case and removed where
    // they stand exactly.
    QString bereinigt(QString t)
    {
        if (!m_qualifier.isEmpty() && t.contains(m_qualifier, Qt::CaseInsensitive)) {
            t.remove(m_qualifier, Qt::CaseSensitive);
            m_entfernt = true;
        }
        if (!m_anderes.isEmpty() && t.contains(m_anderes, Qt::CaseInsensitive)) {
            t.remove(m_anderes, Qt::CaseSensitive);
            m_entfernt = true;
        }
        return t;
    }

    QString m_qualifier, m_anderes, m_trenner;
    QString m_zeile;
    QByteArray m_bytes = QByteArray("\xEF\xBB\xBF");
    int m_felder = 0;
    bool m_entfernt = false;
};

} // namespace

void ExportOptionenCSVInitialisieren(TExportOptionenCSV &Optionen)
{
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
    ExportSanduhr sanduhr;
    try {
        GridExportQuelle quelle(grid);
        CsvZeilen zeilen(Optionen);
        for (const auto &s : quelle.spalten())
            zeilen.feld(s.ueberschrift);
        zeilen.zeileAbschliessen(false);

        ExportZellFehler fehler;
        if (!quelle.spalten().isEmpty())
            quelle.durchlaufen([](int, bool) {},
                               [&zeilen](int, const QString *text) {
                                   if (text)
                                       zeilen.feld(*text);
                                   else
                                       zeilen.leeresFeld();
                               },
                               [&] { zeilen.zeileAbschliessen(Optionen.ZeilenumbruecheEntfernen); }, fehler);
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
