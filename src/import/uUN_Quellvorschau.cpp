/*
 * Turns the tables of a source file into tabs of grids and derives the source fields from the
 * chosen grid. QuellStringGridsVorbereiten first reads all tables into plain Blatt records and
 * only then touches the widgets. Choosing a tab changes m_aktuell and the sheet name but not
 * m_felder, so QuellFelderErmitteln or QuellStringGridAktualisieren has to follow. Because the
 * tabs are sorted, m_tabTabelle leads from a tab back to the reader's table.
 */
#include "import/uUN_Quellvorschau.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "import/ImportStringGrid.h"
#include "import/readers/CsvReader.h"
#include "import/readers/DbfReader.h"
#include "import/readers/MdbSourceReader.h"
#include "import/readers/WorkbookReaders.h"
#include "import/readers/XmlReaders.h"
#include "platform/ui/PickList.h"

#include <QColor>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace ferolt::import;

// The caller owns the reader. XmlDokumentTyp matters for XML alone.
std::unique_ptr<SourceReader> ImportLeserAnlegen(TImportDatenFormat Format, int XmlDokumentTyp)
{
    switch (Format) {
    case idfXLS: return std::make_unique<XlsReader>();
    case idfXlsx: return std::make_unique<XlsxReader>();
    case idfODS: return std::make_unique<OdsReader>();
    case idfCSV: return std::make_unique<CsvReader>();
    case idfDBF: return std::make_unique<DbfReader>();
    case idfACCESS: return std::make_unique<MdbSourceReader>();
    case idfXML: return makeXmlReader(XmlDokumentTyp);
    default: return nullptr;
    }
}

namespace {

// One table as read, without any widget, so that it can be dropped when a later table fails.
struct Blatt
{
    QString name;
    // The reader's index, which stays right after the sheets are sorted.
    int tabelle = 0;
    QList<QStringList> zeilen;
    // spalten includes the fixed columns.
    int spalten = 0, festeSpalten = 0;
    QList<int> breiten, hoehen;
    bool versteckt = false, aktiv = false;
};

ImportStringGrid *gridIn(QWidget *seite)
{
    return seite ? seite->findChild<ImportStringGrid *>() : nullptr;
}

} // namespace

void TQuellVorschau::QuellStringGridsVorbereiten(QTabWidget *ParentPageControl, TImportDatenFormat Format, SourceReader &Leser,
                                                 const QString &Datei, const SourceOptions &Optionen, bool Visuell)
{
    // Without a tab control or format only the fields are cleared; the tabs and the chosen grid
    // stay.
    if (!ParentPageControl || Format == idfKeineAngabe) {
        m_felder.clear();
        return;
    }
    m_datenGefunden = false;
    // Everything is read before a tab changes, so that a fault leaves them as they were.
    QList<Blatt> blaetter;
    {
        // Lives to the end of this block, so the progress ends before the tabs are filled, and
        // also on a throw or an early return.
        const FortschrittsAnzeigeLauf fortschritt(Visuell, QStringLiteral("Datenimport"), QStringLiteral("Quelldatei prüfen..."));
        // Readers report faults; the preview leaves them to the wizard by kind.
        if (const SourceError e = Leser.open(Datei, Optionen); e.failed())
            throw TImportDateiFehler(e.kind, e.message);
        if (Format == idfACCESS && Visuell)
            FortschrittsAnzeigeAktualisieren(QStringLiteral("Datenbank-Tabellen ermitteln"), true, 0);
        // These formats show one table at most; a reader without tables gives 0 and ends below
        // with no fields.
        const bool nurErstes = Format == idfCSV || Format == idfDBF || Format == idfXML;
        const int anzahl = nurErstes ? qMin<int>(1, int(Leser.tables().size())) : int(Leser.tables().size());
        for (int t = 0; t < anzahl; ++t) {
            const SourceTable &tabelle = Leser.tables().at(t);
            if (Format == idfACCESS && Visuell)
                FortschrittsAnzeigeAktualisieren(QStringLiteral("Einlesen der Tabelle %1 von %2").arg(t + 1).arg(anzahl), true, t);
            // An Access table without fields leaves the tabs and offers no source field.
            if (Format == idfACCESS && tabelle.columnCount == 0) {
                m_felder.clear();
                return;
            }
            QList<PreviewRow> zeilen;
            const SourceError e = Leser.preview(t, VorschauZeilen, zeilen);
            if (e.failed())
                throw TImportDateiFehler(e.kind, e.message);
            Blatt b;
            b.name = tabelle.name;
            b.tabelle = t;
            b.versteckt = tabelle.hidden;
            b.aktiv = tabelle.active;
            // Xlsx sheets get a leading column of row numbers. With three source columns spalten
            // is 4, and the caption row starts with an empty cell.
            const bool nummern = Format == idfXlsx;
            b.festeSpalten = nummern ? 1 : 0;
            b.spalten = tabelle.columnCount + b.festeSpalten;
            b.zeilen << ((nummern ? QStringList{QString()} : QStringList()) + tabelle.captions);
            // The size before appending is the row number: the caption row is already in the list,
            // so the first row of the file gets 1.
            for (const PreviewRow &z : zeilen)
                b.zeilen << ((nummern ? QStringList{QString::number(b.zeilen.size())} : QStringList()) + z.cells);
            if (nummern) {
                // The width of the number column, which the reader does not know; it keeps the
                // later widths in step with their grid columns.
                b.breiten << 30;
                for (int c = 0; c < tabelle.columnCount; ++c)
                    b.breiten << tabelle.columnWidths.value(c);
            }
            // One table with rows is enough, whichever it is.
            m_datenGefunden = m_datenGefunden || !zeilen.isEmpty();
            blaetter << b;
        }
    }
    if (blaetter.isEmpty()) {
        m_felder.clear();
        return;
    }
    // The sheet the file was saved on comes first when it is shown, hidden sheets last: a hidden
    // first sheet is seldom the one meant.
    std::stable_sort(blaetter.begin(), blaetter.end(), [](const Blatt &a, const Blatt &b) {
        // A hidden sheet ranks last even if it is the active one. The stable sort keeps the file's
        // order within a rank: A hidden, B shown, C active become C, B, A, and m_tabTabelle then
        // holds 2, 1, 0.
        const auto rang = [](const Blatt &x) { return x.versteckt ? 2 : x.aktiv ? 0 : 1; };
        return rang(a) < rang(b);
    });

    m_tabs = ParentPageControl;
    m_tabTabelle.clear();
    // Further tabs of an earlier file go; the wizard's first tab stays.
    while (m_tabs->count() > 1) {
        QWidget *seite = m_tabs->widget(m_tabs->count() - 1);
        // removeTab does not delete the page, hence the deleteLater.
        m_tabs->removeTab(m_tabs->count() - 1);
        seite->deleteLater();
    }
    if (m_tabs->count() == 0) {
        auto *seite = new QWidget;
        auto *l = new QVBoxLayout(seite);
        m_erstesGrid = m_erstesGrid ? m_erstesGrid : new ImportStringGrid;
        l->addWidget(m_erstesGrid);
        m_tabs->addTab(seite, QStringLiteral("Blatt 1"));
    }
    for (int i = 0; i < blaetter.size(); ++i) {
        const Blatt &b = blaetter.at(i);
        ImportStringGrid *grid = nullptr;
        if (i == 0) {
            // The grid given by the wizard comes first; otherwise the one found in the first page
            // is used.
            grid = m_erstesGrid ? m_erstesGrid : gridIn(m_tabs->widget(0));
            // CSV, DBF and XML keep the first tab's caption.
            if (Format != idfCSV && Format != idfDBF && Format != idfXML)
                m_tabs->setTabText(0, b.name);
        } else {
            auto *seite = new QWidget;
            auto *l = new QVBoxLayout(seite);
            const bool breit = Format == idfODS || Format == idfXlsx;
            l->setContentsMargins(breit ? 6 : 5, 3, breit ? 6 : 5, 3);
            grid = new ImportStringGrid(seite);
            l->addWidget(grid);
            m_tabs->addTab(seite, b.name);
        }
        if (!grid)
            continue;
        const int reiter = i == 0 ? 0 : m_tabs->count() - 1;
        // The first tab is reused, so colour and tooltip are set for shown sheets too; an invalid
        // QColor brings back the default and clears the gray of an earlier file.
        m_tabs->tabBar()->setTabTextColor(reiter, b.versteckt ? QColor(Qt::gray) : QColor());
        m_tabs->setTabToolTip(reiter, b.versteckt ? QStringLiteral("Ausgeblendetes Tabellenblatt") : QString());
        grid->setCells(b.zeilen, b.spalten);
        // Only the caption row is fixed, so a new file starts as one without headings until
        // QuellStringGridAktualisieren says otherwise.
        grid->setFixedRows(1);
        grid->setFixedCols(b.festeSpalten);
        grid->setOwnColumnWidths(b.breiten);
        grid->fitToContents();
        m_tabTabelle << b.tabelle;
    }
    m_tabs->tabBar()->setVisible(m_tabs->count() > 1);
    m_tabs->setCurrentIndex(0);
    // Called directly, because the tab control sends no change signal when the index was already
    // 0.
    AktuellesTabellenblattSetzen(0);
    QuellFelderErmitteln();
}

void TQuellVorschau::AktuellesTabellenblattSetzen(int Index)
{
    // An index outside the tabs, such as -1 for no tab, keeps the earlier choice.
    if (!m_tabs || Index < 0 || Index >= m_tabs->count())
        return;
    m_aktuell = Index == 0 && m_erstesGrid ? m_erstesGrid : gridIn(m_tabs->widget(Index));
    m_blattName = m_tabs->tabText(Index);
}

int TQuellVorschau::AktuelleTabelle() const
{
    const int i = m_tabs ? m_tabs->currentIndex() : -1;
    // Without tabs or an entry for the tab this gives table 0.
    return m_tabTabelle.value(i, 0);
}

void TQuellVorschau::QuellStringGridAktualisieren(bool Ueberschriften)
{
    if (!m_aktuell)
        return;
    // The number of fixed rows is the only place where the heading choice is kept: 2 means caption
    // row and heading row. It must be set before the fields are built, as they read it back.
    m_aktuell->setFixedRows(Ueberschriften ? 2 : 1);
    m_aktuell->fitToContents();
    QuellFelderErmitteln();
}

// One row of the file beside the caption row is enough: a file of headings alone must be told so,
// or its headings are staged as a record.
bool TQuellVorschau::IstQuellStringGridGefuellt() const { return m_aktuell && m_aktuell->rowCount() > 1; }

bool TQuellVorschau::ErsteZeileEnthaeltUeberschriften() const { return m_aktuell && m_aktuell->fixedRows() == 2; }

void TQuellVorschau::QuellStringGridSpalteAuswaehlen(int SpaltenIndex)
{
    if (m_aktuell)
        m_aktuell->selectColumnCentered(SpaltenIndex);
}

void TQuellVorschau::QuellStringGridAuswahlZuruecksetzen()
{
    if (m_aktuell)
        m_aktuell->clearColumnSelection();
}

void TQuellVorschau::QuellFelderErmitteln()
{
    m_felder.clear();
    if (!m_aktuell)
        return;
    const bool ueberschriften = ErsteZeileEnthaeltUeberschriften();
    // Starting behind the fixed columns keeps the row numbers of an Xlsx sheet out of the fields.
    for (int c = m_aktuell->fixedCols(); c < m_aktuell->columnCount(); ++c) {
        // Row 0 holds the captions and row 1 the first row of the file, so headings come from row
        // 1.
        const QString name = ueberschriften ? m_aktuell->cell(1, c).trimmed() : m_aktuell->cell(0, c);
        // With headings, a column without one is no source field.
        if (ueberschriften && name.isEmpty())
            continue;
        TImportFeld f;
        f.ifFeldName = f.ifFeldAlias = name;
        f.ifFeldAdresse = m_aktuell->cell(0, c);
        // The index counts grid columns: the first source column has 1 for Xlsx and 0 for the
        // other formats. Skipped columns leave gaps, so it is not the position in m_felder.
        f.ifFeldIndex = c;
        f.ifDatenTyp = ftString;
        f.ifFeldGroesse = 0;
        m_felder << f;
    }
}

void TQuellVorschau::FuelleComboboxFuerQuellFeldAuswahl(ferolt::ui::PickItemList &QuellFelder) const
{
    QuellFelder.clear();
    // The index goes along as the value, which tells columns with the same heading apart.
    for (const TImportFeld &f : m_felder)
        QuellFelder.add(f.ifFeldName, QString::number(f.ifFeldIndex));
}
