#pragma once

// "Favoriten bearbeiten": the favourites of a business area on each page, the shown favourites in
// display order; favourites move across by buttons or by dragging, the shown ones are reordered
// by dragging.

#include "platform/ui/FormBase.h"

#include <QListWidget>
#include <functional>

class QAction;
class QTabBar;
class TFO_FavoritenNeuBearbeitenDM;

namespace ferolt::favourites {

// The shown list: takes drops from the available list (assigned after the item dropped on) and
// from itself (moved before the item dropped on).
class AngezeigteFavoritenListe : public QListWidget
{
    Q_OBJECT
public:
    explicit AngezeigteFavoritenListe(QWidget *parent = nullptr);
    QListWidget *Verfuegbar = nullptr;
    // Assigns the selected available favourites after item k (-1: at the end).
    std::function<void(int k)> onZuordnen;
    // Moves item von before item vor; returns whether it moved.
    bool Verschieben(int von, int vor);
    std::function<void()> onVerschoben;
    // A drop at pos (in the viewport) coming from that list; what dropEvent does.
    void Ablegen(const QObject *quelle, const QPoint &pos);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

} // namespace ferolt::favourites

class TFO_FavoritenNeuBearbeiten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    // The pages in order, and the favourites each offers with their picture index.
    static QStringList Seiten();
    struct Angebot
    {
        const char *Bezeichnung;
        int Bild;
    };
    static QList<Angebot> FavoritenDerSeite(int seite);

    explicit TFO_FavoritenNeuBearbeiten01(TFO_FavoritenNeuBearbeitenDM *dm, QWidget *parent = nullptr);

    void FormShow();
    void RzPageControlFavoritenChange(int seite);
    void ActionFavoritenZuordnenExecute(int nachZeile = -1);
    void ActionFavoritenAufhebenExecute();
    void AktionenAktualisieren();

    QTabBar *RzPageControlFavoriten = nullptr;
    QWidget *RzPanelZuordnung = nullptr;
    QListWidget *cxListViewVerfuegbareFavoriten = nullptr;
    ferolt::favourites::AngezeigteFavoritenListe *cxListViewAngezeigteFavoriten = nullptr;
    QAction *ActionFavoritenZuordnen = nullptr;
    QAction *ActionFavoritenAufheben = nullptr;
    QAction *ActionSpeichern = nullptr;
    QAction *ActionAbbrechen = nullptr;

    void done(int result) override;
    void reject() override;

private:
    void VerfuegbareFuellen();
    void Speichern();
    TFO_FavoritenNeuBearbeitenDM *m_dm;
};
