#pragma once

// The logged-on user's favourites: quick links of the main window, identified by their caption.
// They lie in the user's settings folder as an enciphered INI file of one section per favourite.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <functional>

class QListWidget;

struct TFavoritenItem
{
    QString Name;
    int ImageIndex = -1;
    int Position = 0;
};
using TFavoritenListe = QList<TFavoritenItem>;

// The dividing line among the favourites (any number of them).
const QString &FavoritenTrennlinie();

// What a favourite's action reports to the main window.
enum TFavoritAktionsErgebnis : int {
    fvaErledigt = 0,
    fvaNeustartErforderlich = 1, // a restore met an older database version
    fvaKeinRecht = 254,
    fvaUnbekannt = 255
};

// The action behind an index of 1000 and above; true asks the program to restart. The program
// registers the entries from the existing "new" windows, backup and restore.
using FavoritAktion = std::function<bool()>;
void FavoritAktionRegistrieren(int index, FavoritAktion aktion);
void FavoritAktionenEntfernen();

// The favourites' picture of an index of the editor's table (1 to 53); a null icon for -1 and
// unknown indexes.
QIcon FavoritenBild(int index);

class TFavoriten
{
public:
    TFavoriten() = default;

    // 0 read, 254 when the user has no file (the list is emptied).
    int HoleFavoritenAusDatei();
    // 0 written, -1 when the list was empty (the file then holds one entry with an empty name).
    int SpeichereFavoritenInDatei();
    int FuelleFavoritenIncxListView(QListWidget *liste, TFavoritenAnzeigeOrt ort) const;
    int UebernehmeFavoritenVoncxListView(const QListWidget *liste);

    // 1 to 34 a work area, 1000 and above an action, -1 none (a separator or an unknown caption).
    static int HoleIndexDerAuszufuehrendenAktion(const QString &bezeichnung);
    static QString HoleBezeichnungDerAuszufuehrendenAktion(int bereich);
    // Tests the action's right (the missing-rights message without it) and runs it.
    static int ActionNeuZuIndexAusfuehren(int index);

    // The file of the logged-on user ("Favorites.00003"); empty without user or folders.
    static QString DateiName();

    const TFavoritenListe &Liste() const { return fvListeFavoriten; }
    void setListe(TFavoritenListe liste) { fvListeFavoriten = std::move(liste); }

private:
    bool FavoritBereitsVorhanden(const QString &bezeichnung) const;
    TFavoritenListe fvListeFavoriten;
};

// The one favourites object of the main window.
TFavoriten &FavoritenDesBenutzers();
