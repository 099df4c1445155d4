#pragma once

// The work area "Kalender": the appointments of the users one may see, in the scheduler's views or
// as a list, with the entry and series dialogs as editors, deleting, the print preview, the
// exports of this year's entries and the iCalendar exchange. Every write is committed at once, so
// other workstations and the reminders see it; their changes come back through the database event.

#include "platform/scheduler/SchedulerEvent.h"

#include <QDate>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QDialog;
class QListWidget;
class QMenu;
class QRadioButton;
class QSplitter;
class QStackedWidget;
class QVBoxLayout;
class TEventRegistrierung;
class TGridActionsBereitstellen;
class TKalenderPlaner;

namespace db {
class FbConnection;
class FbQuery;
class FbTransaction;
}
namespace grid {
class GridControl;
class GridView;
class UnboundTableModel;
}
namespace scheduler {
class SchedulerDateNavigator;
class SchedulerStorage;
class SchedulerView;
}

namespace ferolt::calendar {

class TFR_KalenderDM
{
public:
    // None: the company's connection and the program's event registration.
    explicit TFR_KalenderDM(db::FbConnection *verbindung = nullptr, TEventRegistrierung *ereignisse = nullptr);
    ~TFR_KalenderDM();

    struct Benutzer
    {
        int id = 0;
        QString name; // USERNAME: salutation, first and last name
    };
    QList<Benutzer> BenutzerLesen() const;
    // Opens the calendar query (START today - 30 days, ENDE today + 90 days) and registers the
    // database event that refreshes it.
    void Oeffnen(const QDate &heute);
    void Schliessen();
    // The main window's "Ansicht" menu for the list grid ("Termine"), or none while the
    // scheduler shows.
    void HauptAnsichtsbereichGridActionsAktualisieren(grid::GridControl *grid, const QString &exportDateiName) const;

    db::FbConnection *Verbindung = nullptr;
    std::unique_ptr<db::FbTransaction> IB_TransactionKalender;
    std::unique_ptr<db::FbTransaction> IB_TransactionTermineLoeschen;
    std::unique_ptr<db::FbQuery> IBOQueryKalender;
    std::unique_ptr<scheduler::SchedulerStorage> Speicher;

private:
    TEventRegistrierung *m_ereignisse = nullptr;
    bool m_registriert = false;
};

class TFR_Kalender01 : public QWidget
{
    Q_OBJECT
public:
    // Views as stored in "Ansichtstyp"/"Kalender".
    enum Ansicht { Tag = 0, Arbeitswoche = 1, Woche = 2, Monat = 3, Jahr = 4 };

    // geheZu: the day to show (invalid: today).
    TFR_Kalender01(TFR_KalenderDM &dm, const QDate &geheZu = {}, QWidget *parent = nullptr,
                   std::function<QDate()> heute = {});
    ~TFR_Kalender01() override;

    void AnsichtWechseln(int ansicht);
    int AktuelleAnsichtsArt() const;
    bool ListeAktiv() const;
    void ListeZeigen();
    void AktuellerTagAnzeigen();
    void NavigatorAuswahl(const QDate &von, const QDate &bis, int tage);
    void BenutzerSichtbarkeitUebernehmen();
    void Neu(bool ganztaegig = false, bool wiederkehrend = false);
    void Bearbeiten();
    void Loeschen();
    void Seitenvorschau();
    // Kind 0 spreadsheet, 1 text, 2 HTML, 3 XML: this year's entries; the written file, empty when none.
    QString TermineExportieren(int art);
    void ICalendarExportieren();
    void ICalendarImportieren();
    void FrameAktivieren(bool aktiv);
    void ActionsDeAktivieren();

    // The entries the actions act on: the scheduler's selection, or the list's selected rows.
    std::vector<scheduler::Occurrence> AusgewaehlteTermine() const;

    // Seams: running a modal editor (tests answer it), opening a written file.
    std::function<int(QDialog &)> DialogAusfuehren;
    std::function<void(const QString &datei)> DateiOeffnen;
    // The company's export folder (ending with "/"); by default the configured one.
    std::function<QString()> ExportOrdner;

    scheduler::SchedulerView *Planer = nullptr;
    scheduler::SchedulerDateNavigator *Navigator = nullptr;
    QListWidget *BenutzerListe = nullptr;
    QRadioButton *Kombiniert = nullptr;
    QRadioButton *Nebeneinander = nullptr;
    QRadioButton *Untereinander = nullptr;
    // The list view: the program's grid over the entries and series of the visible users.
    grid::GridControl *Liste = nullptr;
    grid::GridView *ListenAnsicht = nullptr;
    QStackedWidget *Seiten = nullptr;

    QAction *ActionNeu, *ActionBearbeiten, *ActionLoeschen, *ActionSeitenvorschau, *ActionHeute;
    QAction *ActionTagesAnsicht, *ActionArbeitswochenAnsicht, *ActionWochenAnsicht, *ActionMonatsAnsicht,
        *ActionJahresAnsicht, *ActionListenansicht, *ActionGeheZuDatum;
    QAction *ActionICalImport, *ActionICalExport, *ActionExportExcel, *ActionExportText, *ActionExportHTML,
        *ActionExportXML;
    QAction *ActionNeuesEreignis, *ActionNeuesGanztaegigesEreignis, *ActionNeuesWiederkehrendesEreignis;

    // Hands the list grid to the main window while the list shows, else none.
    void HauptfensterGridAktualisieren();
    // The list's popup menu as it opens.
    void ListenMenuVorbereiten();

private:
    // The page's parts, built in the order they stand.
    void buildActions();
    void buildToolBar(QVBoxLayout *layout);
    QWidget *buildSidePanel(QSplitter *teiler);
    void buildPages(QSplitter *teiler);
    void buildButtonRow(QVBoxLayout *layout);
    void setUpPlanner();
    void connectActions();
    void connectViews();
    void showStoredView(const QDate &geheZu);
    void ErinnerungenEinschalten();
    void RessourcenAufbauen();
    void ListeFuellen();
    void ListeVerlassen();
    void ListenSpaltenVerbergen();
    std::unique_ptr<QDialog> EditorErzeugen(const scheduler::SchedulerEvent &e);
    void EreignisOeffnen(const scheduler::Occurrence &o);
    bool FremderTermin(int benutzer) const;
    // What the exports may hold: every entry with the right to see others', else the user's own.
    std::function<bool(const scheduler::SchedulerEvent &)> DarfSehen() const;
    void KontextMenu(const QPoint &global);
    void GeheZuDatum();
    QAction *ansichtsAction(int ansicht) const;

    TFR_KalenderDM &m_dm;
    std::function<QDate()> m_heute;
    int m_ansicht = Tag;
    bool m_datumsAuswahlUebernehmen = true;
    grid::UnboundTableModel *m_listenModell = nullptr;
    QMenu *m_listenMenu = nullptr;
    std::unique_ptr<TKalenderPlaner> m_kalenderPlaner;
    std::unique_ptr<TGridActionsBereitstellen> m_gridActions;
};

// The page's entry routines: the data module lives from the first display until
// KalenderFreigeben, the frame from each display to its close.
QWidget *KalenderAnzeigen(QWidget *panel, const QDate &geheZu = {});
void KalenderFrameSchliessen();
void KalenderFreigeben();
TFR_Kalender01 *KalenderFrame();

// The calendar's editors and texts for the whole program: the entry and series dialogs as the
// scheduler's event and recurrence editors, the due text and the series description.
void KalenderEditorKlassenRegistrieren();

} // namespace ferolt::calendar
