#pragma once

// The lists of the small-master-data window and the grid views that show them, as data: one
// record per list (its navigation group, link, view and entry index, table and filter, caption
// and export name) and one record per view (the table's columns).

#include <QString>
#include <QVector>

#include <functional>

namespace ferolt::lookupwindow {

// Entry 48 (purchase-price templates) has no list here: it keeps its own window.
constexpr int AnzahlListen = 57;
constexpr int AnzahlGruppen = 6;

struct TKleinstammdatenListe
{
    int Gruppe;              // index into the navigation groups
    const char *LinkText;    // caption of the link
    const char *Link;        // link name without "RzURLLabel"
    int ViewIndex;
    int EintragsIndex;
    const char *Tabelle;
    const char *FilterFeld;  // parameter of the list query, or nullptr
    int FilterWert;
    const char *Titel;       // caption of the list box
    const char *ExportName;
    bool Versteckt;
    int View;                // index into the views
};

struct TNavigationsGruppe
{
    const char *Name;   // component name of the group
    const char *Titel;
};

enum class SpaltenArt { Text, Standard, Kontrollkaestchen, Benutzer, Datum, Preistyp, Ordnernummer, Mahnstufe, Zahl };

struct TViewSpalte
{
    const char *Feld;
    const char *Titel;
    SpaltenArt Art = SpaltenArt::Text;
    bool Sichtbar = true;
    bool Waehlbar = true;
};

struct TKleinstammdatenView
{
    QString Name;      // "cxGridKleinstammDatenDBTableView" + table (+ 1/2 for the text templates)
    QString Tabelle;
    QVector<TViewSpalte> Spalten;
};

const TKleinstammdatenListe (&KleinstammdatenListen())[AnzahlListen];
const TNavigationsGruppe (&NavigationsGruppen())[AnzahlGruppen];
const QVector<TKleinstammdatenView> &KleinstammdatenViews();

// The list with this view index (0 to 57), or nullptr.
const TKleinstammdatenListe *ListeZuViewIndex(int ViewIndex);
const TKleinstammdatenListe *ListeZuEintragsIndex(int EintragsIndex);

// Which document kinds a term is the default for: the abbreviations of the flags at -1, in order,
// joined by ", ". Payment terms also know the credit notes ("GU"); the dunning flag takes no part.
QString StandardFuerText(bool Zahlungsbedingung, const std::function<int(const char *feld)> &Flag);

} // namespace ferolt::lookupwindow
