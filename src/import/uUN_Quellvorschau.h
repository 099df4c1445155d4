#pragma once

// The preview of an import source file: the tables of the reader in tabs of string grids with a
// caption row and the first ten rows, and the source fields of the chosen tab. The import run
// owns one and gives it the tab control of its wizard.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenimport.h"
#include "import/readers/SourceReader.h"
#include "platform/core/FeroltException.h"

#include <memory>

class QTabWidget;
class ImportStringGrid;
namespace ferolt::ui {
class PickItemList;
}

// A source file that cannot be read, with the reader's kind, so that the wizard asks for a
// password by kind and not by words of the message.
class TImportDateiFehler : public FeroltException
{
public:
    TImportDateiFehler(ferolt::import::SourceErrorKind art, const QString &meldung) : FeroltException(meldung), Art(art) {}
    ferolt::import::SourceErrorKind Art;
};

// The reader of a file format; null for formats the import cannot read.
std::unique_ptr<ferolt::import::SourceReader> ImportLeserAnlegen(TImportDatenFormat Format, int XmlDokumentTyp = 0);

class TQuellVorschau
{
public:
    static constexpr int VorschauZeilen = 10;

    // The wizard's first tab and its grid, reused for the first table.
    void ErstesTabellenblattSetzen(ImportStringGrid *Grid) { m_erstesGrid = Grid; }

    // Opens the file with the format's reader and fills the tabs. A reader fault leaves the tabs
    // as they were and raises TImportDateiFehler; the progress window is closed on every path.
    void QuellStringGridsVorbereiten(QTabWidget *ParentPageControl, TImportDatenFormat Format,
                                     ferolt::import::SourceReader &Leser, const QString &Datei,
                                     const ferolt::import::SourceOptions &Optionen, bool Visuell = true);
    void QuellStringGridAktualisieren(bool ErsteZeileEnthaeltUeberschriften);
    bool IstQuellStringGridGefuellt() const;
    // Whether the file's tables hold any row at all (headings count as a row).
    bool EnthaeltDaten() const { return m_datenGefunden; }
    bool ErsteZeileEnthaeltUeberschriften() const;
    void QuellStringGridSpalteAuswaehlen(int SpaltenIndex);
    void QuellStringGridAuswahlZuruecksetzen();
    void FuelleComboboxFuerQuellFeldAuswahl(ferolt::ui::PickItemList &QuellFelder) const;
    void QuellFelderErmitteln();

    // The chosen tab; the wizard sets it when the user switches tabs.
    void AktuellesTabellenblattSetzen(int Index);
    ImportStringGrid *AktuellesQuellStringGrid() const { return m_aktuell; }
    const QString &AktuellerQuellArbeitsblattName() const { return m_blattName; }
    // The reader's table of the chosen tab.
    int AktuelleTabelle() const;
    const TImportFelderGrid &QuellFelder() const { return m_felder; }

private:
    ImportStringGrid *m_erstesGrid = nullptr;
    QTabWidget *m_tabs = nullptr;
    ImportStringGrid *m_aktuell = nullptr;
    QString m_blattName;
    QList<int> m_tabTabelle; // reader table per tab
    TImportFelderGrid m_felder;
    bool m_datenGefunden = false;
};
