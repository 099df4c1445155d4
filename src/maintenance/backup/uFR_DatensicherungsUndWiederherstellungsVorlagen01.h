#pragma once

// The work area "Datensicherungsvorlagen": the backup and restore templates grouped by their
// type, with new, edit and delete (the program's own templates 1 to 22 are never deleted).

#include "ui/grids/ListPage.h"

class QAction;

class TFR_DatensicherungsUndWiederherstellungsVorlagenDM : public ListPageData
{
public:
    TFR_DatensicherungsUndWiederherstellungsVorlagenDM();
};

class TFR_DatensicherungsUndWiederherstellungsVorlagen01 : public ListPageFrame
{
    Q_OBJECT
public:
    explicit TFR_DatensicherungsUndWiederherstellungsVorlagen01(TFR_DatensicherungsUndWiederherstellungsVorlagenDM &dm,
                                                               QWidget *parent = nullptr);

    void ActionsDeAktivieren() override;
    void FrameAktivieren(bool Aktiv) override;

    void ActionNeuExecute();
    void ActionBearbeitenExecute();
    void ActionLoeschenExecute();

    QAction *ActionNeu = nullptr;
    QAction *ActionBearbeiten = nullptr;
    QAction *ActionLoeschen = nullptr;
};

// Shows the page in the main window's panel (with a transaction: the list reads in it).
void DatensicherungsVorlagenAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel);
void DatensicherungsVorlagenFrameFreigeben();
void DatensicherungsVorlagenSchliessen();
TFR_DatensicherungsUndWiederherstellungsVorlagen01 *DatensicherungsVorlagenFrame();
