#pragma once

// The list of business documents beside a frame that shows the one chosen: the in-memory table
// "VorgangsListe" the editors' and the preview window's lists are filled into, and the left pane
// with its caption and grid (read-only rows greyed, the wheel kept from the choice, an edit button
// per row, collapsed for a single document). The documents tab and the print preview build on it.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QSplitter;
namespace memtable {
class MemDatabase;
class MemTable;
}
namespace grid {
class GridControl;
class GridView;
}

// The words that name a document kind in the lists' captions; 9 and mixed lists: "den Vorgang".
struct TVorgangsAuswahlWortlaut
{
    const char *Objekt;   // "die Rechnung"
    const char *Artikel;  // "die"
    const char *Pronomen; // "deren"
    const char *Nummer;   // "Rechnungs-Nr."
};
const TVorgangsAuswahlWortlaut &VorgangsAuswahlWortlaut(TVorgangsArt Art, bool Gemischt);

class TVorgangsAuswahlTabelle
{
public:
    explicit TVorgangsAuswahlTabelle(const QString &Name);
    ~TVorgangsAuswahlTabelle();

    memtable::MemTable &Tabelle() const { return *m_tabelle; }
    // Fills the table from the list (a damaged table is built again); the row of that kind and ID
    // is current afterwards, else the first. Its index, -1 when it is not listed.
    int Fuellen(const TVorschauVorgangsListe &Liste, TVorgangsArt Art, std::int32_t ID);

private:
    void anlegen();
    std::unique_ptr<memtable::MemDatabase> m_speicher;
    std::unique_ptr<memtable::MemTable> m_tabelle;
};

class TVorgangsAuswahlFrame : public QWidget
{
    Q_OBJECT
public:
    // Name: the frame's object name (its stored layout); GridName: the grid's and its view's.
    TVorgangsAuswahlFrame(TVorgangsAuswahlTabelle &Tabelle, const QString &Name, const QString &GridName, QWidget *parent);
    ~TVorgangsAuswahlFrame() override;

    QLabel *RzLabelAuswahlTitel;
    QSplitter *m_splitter;
    QWidget *RzPanelSplitterRechts;
    grid::GridControl *Grid;

    grid::GridView *view() const { return m_view; }
    bool linksEingeklappt() const;
    QString ButtonSpaltenName() const;

    // Refills the list without a change of document; the named one is focused.
    void ListeFuellen(const TVorschauVorgangsListe &Liste, TVorgangsArt Art, std::int32_t ID);
    // Caption, columns and the left pane for the list's state (a letter host has no number).
    void AnsichtSetzen(const QString &Titel, const QString &NummernTitel, bool Gemischt, bool NummerZeigen, bool BearbeitungsSpalte,
                       int AnzahlVorgaenge);
    // A row's value of a column of "VorgangsListe".
    QVariant Wert(int Zeile, const char *Feld) const;
    TVorgangsArt ArtInZeile(int Zeile) const;
    std::int32_t IDInZeile(int Zeile) const;
    // Writes the row's two template columns (the template and letterhead chosen meanwhile).
    void VorlagenSchreiben(int Zeile, std::int32_t VorlagenID, std::int32_t BriefpapierID);

    // Another row chosen by the user (never during a refill or while the last change runs).
    std::function<void(int Zeile)> Gewechselt;
    // The edit button of a row.
    std::function<void(int Zeile)> BearbeitenGeklickt;
    bool VorgangsWechselDurchfuehren = false;

private:
    class Model;
    void fokusGewechselt();
    bool eventFilter(QObject *o, QEvent *e) override;

    TVorgangsAuswahlTabelle &m_tabelle;
    Model *m_model;
    grid::GridView *m_view;
    QString m_buttonSpalte;
    bool m_bearbeitungsSpalte = false;
    bool m_fokusVerbunden = false;
    int m_letzteZeile = -1;
};
