#pragma once

// The small-master-data window: six navigation groups of links, one per lookup list, and one grid
// whose view is exchanged for the list shown; above it the properties of the focused row.

#include "platform/ui/FormBase.h"

#include <QHash>
#include <QString>

#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QSplitter;
class QTextBrowser;
class QTextCursor;
class QToolBox;
class TGridActionsBereitstellen;
class PropertiesStore;

namespace grid {
class GridControl;
class GridView;
class DatasetModel;
}

namespace ferolt::lookupwindow {

class TFO_KleinStammdatenAnzeigenDM;
struct TKleinstammdatenListe;

// Name of the window's settings and layout files.
inline const QString KleinStammdatenSpeicherName = QStringLiteral("FO_KleinStammdaten01");

class TFO_KleinStammdatenAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_KleinStammdatenAnzeigen01(TFO_KleinStammdatenAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFO_KleinStammdatenAnzeigen01() override;

    // Shows the list of the view index (0 to 57); the same list again is read anew.
    void AnsichtAktivieren(int ViewIndex);

    int AktuellerViewIndex() const { return m_viewIndex; }
    grid::GridView *AktuellerView() const { return m_view; }
    QString AktuellerExportName() const { return m_exportName; }
    TFO_KleinStammdatenAnzeigenDM &dm() const { return m_dm; }
    // "Neu", "Bearbeiten", "Löschen" of the list shown, each after its right.
    void AktionNeu();
    void AktionBearbeiten();
    void AktionLoeschen();
    // Rebuilds the properties panel for the focused row of the list.
    void EigenschaftenAnzeigen(int ViewIndex);
    // ID of the focused row, 0 without one.
    int FokussierteID() const;

    // The link label of the name ("RzURLLabel..."), or nullptr.
    QLabel *Link(const QString &Name) const;
    // A link as the user clicks it.
    void LinkKlicken(const QString &Name);

    QToolBox *NavBar = nullptr;
    QSplitter *Splitter = nullptr;
    QTextBrowser *Eigenschaften = nullptr;
    QGroupBox *ListBox = nullptr;
    grid::GridControl *cxGridKleinstammDaten = nullptr;
    QMenu *AdvPopupMenuKleinstammdaten = nullptr;
    QAction *ActionNeu = nullptr;
    QAction *ActionBearbeiten = nullptr;
    QAction *ActionLoeschen = nullptr;
    QAction *ActionWechselkurseAktualisieren = nullptr;
    QAction *ActionSchliessen = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Store;
    void FormShow();
    void linkFarbeSetzen(QLabel *link, bool aktuell);
    void aktionenNachDatenAenderung();
    // Reads the list again and stands on the row with the ID.
    void neuLesen(int ID);
    // The delete routine on the row; true when it was deleted.
    bool standardLoeschen(int ID, bool nachfragen, bool meldungen);
    grid::DatasetModel *modell(int view) const;

    TFO_KleinStammdatenAnzeigenDM &m_dm;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<TGridActionsBereitstellen> GridActions;
    QHash<QString, QLabel *> m_links;
    QList<grid::GridView *> m_views;
    QList<grid::DatasetModel *> m_modelle;
    const TKleinstammdatenListe *m_liste = nullptr;
    int m_viewIndex = 0;
    grid::GridView *m_view = nullptr;
    QString m_exportName;
    bool m_angezeigt = false;
};

} // namespace ferolt::lookupwindow
