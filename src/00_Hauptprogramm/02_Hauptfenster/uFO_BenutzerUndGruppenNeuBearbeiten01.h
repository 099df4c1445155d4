#pragma once

// The users-and-groups window: the groups on the left, the users of the focused group on the
// right with the details of the focused user. Everything done in one showing, in the editors it
// opens as well, stays in one transaction that "Speichern" commits and "Abbrechen" rolls back.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "platform/db/EditorScopes.h"
#include "platform/ui/FormBase.h"

#include <QList>
#include <QObject>
#include <cstdint>
#include <memory>

class QAction;
class QGroupBox;
class QMenu;
class QMimeData;
class QPushButton;
class QSplitter;
class QTableWidget;
class QTextEdit;
class TGridActionsBereitstellen;
class TSplitterAnteilSpeicher;
namespace db {
class FbQuery;
class FbTransaction;
}
namespace grid {
class DatasetModel;
class GridControl;
class GridView;
}
namespace ferolt::ui {
class BalloonHint;
}

class TFO_BenutzerUndGruppenNeuBearbeitenDM : public QObject
{
    Q_OBJECT
public:
    // With a transaction everything runs in it; without, in a snapshot transaction of its own.
    explicit TFO_BenutzerUndGruppenNeuBearbeitenDM(db::FbTransaction *transaktion);
    ~TFO_BenutzerUndGruppenNeuBearbeitenDM() override;

    db::FbTransaction *transaktion() const { return EditorTransaktion.get(); }
    void DatensatzPruefung(QString &ergebnis);

    // The caller's transaction or a snapshot of the editor's own.
    db::EditorTransaction EditorTransaktion;
    std::unique_ptr<db::FbQuery> IBOQuerySUP_USER_GROUPS;
    std::unique_ptr<db::FbQuery> IBOQueryBAS_USERS;
    // Set by every change this window or its editors wrote.
    bool DatenWurdenGeaendert = false;
    TSteuerElementFeldNamenZuOrdnung SteuerElementZuordnung;

};

class TFO_BenutzerUndGruppenNeuBearbeiten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_BenutzerUndGruppenNeuBearbeiten01(TFO_BenutzerUndGruppenNeuBearbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_BenutzerUndGruppenNeuBearbeiten01() override;
    void done(int result) override;

    // Groups and users as listed.
    int gruppenZeile(int gruppenID) const;
    int fokussierteGruppenID() const;
    int fokussierteBenutzerID() const;
    QList<int> ausgewaehlteBenutzerIDs() const;
    void GruppeFokussieren(int gruppenID);
    // Selects the users with these IDs (the first one focused).
    void BenutzerAuswaehlen(const QList<int> &ids);

    // The actions.
    void BenutzerNeu();
    void BenutzerBearbeiten();
    void BenutzerLoeschen();
    void GruppeHinzufuegen();
    void GruppeBearbeiten(int zeile);
    void GruppeLoeschen(int zeile);

    // Drag and drop of users onto a group row: whether a drop at the position of the group
    // grid's viewport is accepted, and the drop itself.
    bool GruppenDragOver(const QPoint &position) const;
    void GruppenDrop(const QPoint &position);
    // What a drag of the selected users carries (their IDs); the caller owns it.
    QMimeData *BenutzerZiehDaten() const;
    // The user grid's pop-up, built as it opens.
    void PopupMenuAufbauen();

    QTableWidget *cxGridBenutzerGruppen;
    QPushButton *LinkGruppeHinzufuegen1;
    QPushButton *LinkGruppeHinzufuegen2;
    QSplitter *RzSplitterRechteSeite;
    QGroupBox *cxGroupBoxBenuterListe;
    grid::GridControl *cxGridBenutzerListe;
    grid::GridView *cxGridBenutzerListeDBTableView;
    QMenu *PopupMenuBenutzerListe;
    QTextEdit *cxRichEditVorschau;
    QPushButton *ButtonNeu;
    QPushButton *ButtonBearbeiten;
    QPushButton *ButtonLoeschen;
    QPushButton *ButtonAbbrechen;
    QPushButton *ButtonSpeichern;
    QAction *ActionAbbrechen;
    QAction *ActionSpeichern;
    QAction *ActionBenutzerNeu;
    QAction *ActionBenutzerBearbeiten;
    QAction *ActionBenutzerLoeschen;
    QAction *ActionGruppeHinzufuegen;
    QAction *ActionGruppeBearbeiten;
    ferolt::ui::BalloonHint *JvBalloonHintInfo;
    std::unique_ptr<TGridActionsBereitstellen> GridActions;

    static constexpr int SpalteBearbeiten = 1;
    static constexpr int SpalteLoeschen = 2;

private:
    void buildUi();
    void gruppenLaden(int fokusID);
    void benutzerLaden(int gruppenID, int fokusID);
    void gruppeGewechselt();
    void AktionenAktualisieren();
    void DetailsAnzeigen();
    void nachBenutzerAktion();
    void systemHinweis(QWidget *ort, const QString &text);
    void systemgruppenHinweis(int zeile, const QString &text);
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The ID of a view row of the user grid; -1000 for a group row or none.
    int benutzerIDInZeile(int zeile) const;
    void gruppenAufklappen();

    TFO_BenutzerUndGruppenNeuBearbeitenDM &m_dm;
    grid::DatasetModel *m_benutzerModell = nullptr;
    std::unique_ptr<TSplitterAnteilSpeicher> cxPropertiesStoreBenutzerUndGruppen;
    QPoint m_ziehStart;
    int m_gruppierteSpalten = 0;
    int m_gruppe = -1000;
    int m_detailsFuer = -1000;
    bool m_laden = false;
};

// Shows the window: 1 when it was closed with "Speichern", 254 otherwise.
std::uint8_t BenutzerverwaltungAnzeigen(db::FbTransaction *transaktion = nullptr);
// The number of BAS_USERS rows of a group.
int AnzahlBenutzerDerGruppe(db::FbTransaction *transaktion, int gruppenID);
