#pragma once

// The favourites editor's state: the favourites object being edited (the caller's) and whether
// the shown list was changed. The favourites are not kept in the database, so it holds no query.

#include <QObject>

class TFavoriten;
namespace db {
class FbTransaction;
}

class TFO_FavoritenNeuBearbeitenDM : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    TFavoriten *ZeigerAufFavoritenListe = nullptr;
    bool DatenWurdenGeaendert = false;
};

// Opens the editor on the user's favourites; 1 when it was left by saving, else -2. The editor
// shows every favourite whatever the caller's display place.
int FavoritenBearbeiten(db::FbTransaction *transaktion, int anzeigeOrt, TFavoriten *favoriten);
