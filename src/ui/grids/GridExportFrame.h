#pragma once

// What the file exports of a list share: which view, columns and rows are written, the text of
// each cell, and how an export ends (the file, the messages, the open-folder question).

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

namespace grid {
class DatasetModel;
class GridColumn;
class GridControl;
class GridView;
} // namespace grid

struct ExportNachschlageSpalte;
struct ExportCodeWort;
struct ExportZellFehler;

// The active view of a grid as an export reads it. A view in grid mode gets every row of its
// query before the export and keeps its grid mode; the focused and top rows are set back when
// the source goes.
class GridExportQuelle
{
public:
    // Data-bound views give lookup-ID, coded, price and rich-view columns their own texts;
    // unbound table views only the editor rules; card, chart and layout views give no values.
    enum class Art { KeineWerte, Gebunden, Gebaendert, Ungebunden };
    enum class Regel { Wert, NachschlageID, Code, Anzeigetext, RichEdit, RichView, Bild };

    struct Spalte
    {
        grid::GridColumn *spalte = nullptr;
        QString feldName;
        QString ueberschrift;
        Regel regel = Regel::Wert;
        const ExportNachschlageSpalte *nachschlage = nullptr;
        const ExportCodeWort *codes = nullptr;
        bool abPreis = false;
        // The number pattern the column's numbers follow (the field's, else the column's).
        QString zahlFormat;
        // A date column writes the date of a timestamp without its time of day.
        bool nurDatum = false;
    };

    explicit GridExportQuelle(grid::GridControl *grid);
    ~GridExportQuelle();
    GridExportQuelle(const GridExportQuelle &) = delete;
    GridExportQuelle &operator=(const GridExportQuelle &) = delete;

    Art art() const { return m_art; }
    bool gebunden() const { return m_art == Art::Gebunden || m_art == Art::Gebaendert; }
    grid::GridView *view() const { return m_view; }
    // The visible columns in the order shown; empty for views without values.
    const QVector<Spalte> &spalten() const { return m_spalten; }
    // The view rows: group rows and the data rows of expanded groups.
    int zeilenAnzahl() const;
    bool istGruppenZeile(int zeile) const;
    QVariant wert(int zeile, const Spalte &s) const;
    // The record of a view row (-1 for a group row), and a value of it: taken from the fetched
    // fields of a bound view, so a row's record is looked up once for all its cells.
    int datensatz(int zeile) const;
    QVariant datensatzWert(int datensatz, const Spalte &s) const;
    // The text of a non-null value by the export rules. Raises std::exception for a value that
    // cannot be written.
    QString text(int zeile, const Spalte &s, const QVariant &wert);

    // Walks the view rows in order: `zeile` opens each row (true for a group row); for data rows
    // `feld` gets every exported column's text (null for a null value); `ende` closes the row.
    // A value that cannot be written ends the walk and is noted in `fehler`.
    void durchlaufen(const std::function<void(int zeile, bool gruppe)> &zeile,
                     const std::function<void(int spalte, const QString *text)> &feld, const std::function<void()> &ende,
                     ExportZellFehler &fehler);

private:
    QString richViewText(int zeile, const Spalte &s);

    grid::GridView *m_view = nullptr;
    grid::DatasetModel *m_daten = nullptr;
    Art m_art = Art::KeineWerte;
    QVector<Spalte> m_spalten;
    grid::GridColumn *m_idSpalte = nullptr;
    int m_fokusZeile = -1;
    int m_obersteZeile = -1;
    bool m_alleGeholt = false;
    struct Cache;
    std::unique_ptr<Cache> m_cache;
};

// Keeps the hourglass while an export runs; off() before each message and at the end.
class ExportSanduhr
{
public:
    ExportSanduhr();
    ~ExportSanduhr() { aus(); }
    ExportSanduhr(const ExportSanduhr &) = delete;
    ExportSanduhr &operator=(const ExportSanduhr &) = delete;
    void aus();

private:
    bool m_an = false;
};

// The first cell that could not be converted, reported once per export.
struct ExportZellFehler
{
    bool aufgetreten = false;
    QString spalte;
    QString text;
    void merken(const QString &spaltenUeberschrift, const QString &fehlerText);
    // The invalid-contents message with the column and the reason.
    void melden() const;
};

// The general message of a failed export with its reason.
void ExportFehlerMelden(const QString &grund);

// The target as written: the folder kept, the name without \ / : * " ? > < | and cut to 80
// characters with its extension kept.
QString ExportZielDatei(const QString &zielDatei);

// Writes the bytes to the cleaned target through a temporary file that replaces the target
// only when complete, making the folder when it is missing. A failure shows the general
// message with its reason (a target another program holds open the file-in-use message) and
// gives false; the written path goes to `geschrieben`.
bool ExportDateiSchreiben(const QString &zielDatei, const QByteArray &inhalt, QString *geschrieben = nullptr);

// Asks whether the folder of the written file should be opened and opens it on Yes.
void ExportOrdnerOeffnenFragen(const QString &datei);
// Opens a folder with the desktop; tests install their own.
using ExportOrdnerOeffner = std::function<void(const QString &ordner)>;
ExportOrdnerOeffner setExportOrdnerOeffner(ExportOrdnerOeffner oeffner);
