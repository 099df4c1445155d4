#pragma once

// The small window in which the user picks a folder on a network drive (a mounted network
// share) for the shared data folder.

#include "platform/ui/FormBase.h"

#include <QList>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TAdvGlassButtonFerolt;

class TFO_NetzwerkLaufwerkAuswahlDM
{
public:
    QString AusgewaehterPfad; // with a closing "/"
};

// One drive of the computer: its shown text ("label (mount point)"), its root folder and
// whether it is a network drive.
struct TLaufwerk
{
    QString Text;
    QString Pfad;
    bool Netzlaufwerk = false;
};

class TFO_NetzwerkLaufwerkAuswahl01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    TFO_NetzwerkLaufwerkAuswahl01(TFO_NetzwerkLaufwerkAuswahlDM &dm, QWidget *parent = nullptr);

    void FormShow();
    void FormActivate();
    void ActionUebernehmenExecute();
    // The focused node changed: a drive that is no network drive leaves the tree.
    void FokusGeaendert(QTreeWidgetItem *item);

    QTreeWidget *VirtualExplorerTreeviewNetzlaufwerke;
    QLineEdit *VirtualExplorerCombobox1;
    QLabel *LabelKeineLaufwerke;
    QAction *ActionUebernehmen;
    QAction *ActionSchliessen;
    TAdvGlassButtonFerolt *ButtonAuswaehlen;
    TAdvGlassButtonFerolt *ButtonAbbrechen;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void unterordnerFuellen(QTreeWidgetItem *item);

    TFO_NetzwerkLaufwerkAuswahlDM &m_dm;
    bool m_gezeigt = false;
};

// 1 when a folder was chosen (set, with a closing "/"), 2 when cancelled.
int NetzwerkLaufwerkAuswahlAnzeigen(QString &Ordner, QWidget *parent = nullptr);

// The drives of the computer (the mounted volumes); replaceable (tests), an empty source
// restores it.
using LaufwerksQuelle = std::function<QList<TLaufwerk>()>;
void setLaufwerksQuelle(LaufwerksQuelle quelle);
QList<TLaufwerk> LaufwerkeErmitteln();
