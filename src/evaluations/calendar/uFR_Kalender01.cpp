/*
 * Shows the calendar page with its scheduler, appointment list, date navigator and user list, and
 * runs what the user does there: new, edit, delete, export, import and preview. The data module
 * holds one query on the entries and a storage built on it; both views read from that storage.
 * Edits go through the storage and the calendar transaction, most deletions through a second
 * transaction, after which the query is refreshed. The page keeps its calendar view in m_ansicht,
 * while the list lies over it as a separate page. The functions at the end hold the one data
 * module and page and register the dialogs that editing needs.
 */
#include "uFR_Kalender01.h"

#include "uFO_KalenderEintragNeuBearbeiten01.h"
#include "uFO_KalenderSerieNeuBearbeiten01.h"
#include "uUN_KalenderTexte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStorageFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Loeschen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_EventRegistrierung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_KalenderErinnerungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_KalenderEinstellungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/scheduler/SchedulerEditors.h"
#include "platform/scheduler/SchedulerReminders.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "platform/scheduler/output/SchedulerExport.h"
#include "platform/scheduler/output/SchedulerICalendar.h"
#include "platform/scheduler/output/SchedulerPrint.h"
#include "platform/scheduler/views/SchedulerDateNavigator.h"
#include "platform/scheduler/views/SchedulerView.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/UnboundTableModel.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/GridServerSorting.h"
#include "ui/grids/GridViewEvents.h"
#include "ui/grids/ListPage.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QPointer>
#include <QActionGroup>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QSaveFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QItemSelectionModel>
#include <QUrl>
#include <QVBoxLayout>

namespace ferolt::calendar {

using scheduler::EventType;
using scheduler::Occurrence;
using scheduler::SchedulerEvent;

namespace {

// Serves as table name for deleting and sorting, and as the key for change events and record
// locks, so these must agree.
const QString Tabelle = QStringLiteral("MOV_CALENDAR_ENTRIES");
// Names both the page and the section under which its settings are stored; a change would lose
// touch with settings already saved.
const QString Formular = QStringLiteral("FR_Kalender01");
const QString SerienFrage = QStringLiteral(
    "Der ausgewählte Termin gehört zu einer Terminserie. Möchten Sie nur diesen Termin oder die ganze Serie löschen?");

// The action runs only with the right; without it the standard message.
bool RechtPruefen(const QString &recht)
{
    if (RechtErteilt(recht))
        return true;
    MeldungFehlendeRechte();
    return false;
}

// Null when there is no global object or no configuration in it; the callers test for that and
// fall back to defaults.
TKonfiguration *konfiguration()
{
    TGlobal *g = Global();
    return g ? g->glKonfiguration.get() : nullptr;
}

// The properties store "FR_Kalender01": the pressed state of the view buttons. Saving it makes the
// user's file the view settings are kept in.
class KnopfZustaende : public PropertiesStore
{
public:
    explicit KnopfZustaende(QList<QPair<QString, QAction *>> knoepfe) : m_knoepfe(std::move(knoepfe)) {}
    void storeTo(SettingsText &text) const override
    {
        // "-1" stands for pressed and "0" for not pressed, the same texts that "ListeAktiv" uses.
        for (const auto &k : m_knoepfe)
            text.setValue(QStringLiteral("FR_Kalender01"), k.first, k.second->isChecked() ? QStringLiteral("-1") : QStringLiteral("0"));
    }
    void restoreFrom(const SettingsText &) override {} // the view comes from "Ansichtstyp"

private:
    QList<QPair<QString, QAction *>> m_knoepfe;
};

// The list's fields and captions; the captions below it hides keep the row's technical data.
struct ListenFeld
{
    // The field name is also the column name in the list's model.
    const char *feld;
    const char *titel;
};
// ListeFuellen fills its rows by position, so a field added or moved here needs the same change
// there. The empty caption of LABELCOLOR is what hides that column.
const ListenFeld ListenFelder[] = {{"ID", "ID"},
                                   {"CAPTION", "Betreff"},
                                   {"S_START", "Beginn"},
                                   {"FINISH", "Ende"},
                                   {"S_LOCATION", "Ort"},
                                   {"ALLDAY", "Ganztägig"},
                                   {"USERID", "Benutzer"},
                                   {"SERIE", "Serienmuster"},
                                   {"EVENTTYPE", "Typ"},
                                   {"PARENTID", "ParentID"},
                                   {"RECURRENCEINDEX", "Wiederholender Index"},
                                   {"OUTLOOKENTRYID", "Quelle"},
                                   {"TASKINDEXFIELD", "Task Index"},
                                   {"LABELCOLOR", ""}};

// Decides by the caption and not by the field, ignoring case and outer blanks. A renamed caption
// in ListenFelder therefore has to be changed here too, or its column appears.
bool ListenSpalteVerborgen(const QString &titel)
{
    static const QStringList verborgen{QStringLiteral("ID"),       QStringLiteral("Quelle"), QStringLiteral("ParentID"),
                                       QStringLiteral("Task Index"), QStringLiteral("Typ"),  QStringLiteral("Wiederholender Index")};
    return titel.trimmed().isEmpty() || verborgen.contains(titel.trimmed(), Qt::CaseInsensitive);
}

const QString ListenExportName = QStringLiteral("Termine");

// Bound to a block, so the cursor comes back on an early return and on an exception too. Qt stacks
// override cursors, so each object must undo exactly its own.
struct Sanduhr
{
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// ---- data

TFR_KalenderDM::TFR_KalenderDM(db::FbConnection *verbindung, TEventRegistrierung *ereignisse)
    : Verbindung(verbindung ? verbindung : companycontext::require(nullptr).connection), m_ereignisse(ereignisse)
{
    // Stays null when there is no global object either; the uses below test for it, and the
    // calendar then works without change events.
    if (!m_ereignisse && Global())
        m_ereignisse = Global()->glEventRegistrierung.get();
    db::TransactionOptions o;
    o.isolation = db::Isolation::ReadCommitted;
    // Every insert, edit and drag is committed at once: other workstations and the reminders see
    // it, and a crash loses nothing.
    o.autoCommit = true;
    IB_TransactionKalender = std::make_unique<db::FbTransaction>(Verbindung, o);
    // Deletions get a transaction of their own, which Loeschen commits or rolls back row by row; a
    // failed one thus leaves the calendar transaction alone.
    db::TransactionOptions l;
    l.isolation = db::Isolation::ReadCommitted;
    IB_TransactionTermineLoeschen = std::make_unique<db::FbTransaction>(Verbindung, l);
    IBOQueryKalender = std::make_unique<db::FbQuery>(Verbindung, IB_TransactionKalender.get());
    IBOQueryKalender->sql() << QStringLiteral("select * ") << QStringLiteral("from MOV_CALENDAR_ENTRIES")
                            << QStringLiteral("where  (S_START >= :START OR S_START <= :ENDE) AND ((ITEMKIND=0) OR (EVENTTYPE=1)) and (ID > 0);");
    IBOQueryKalender->setLive(true);
    Speicher = std::make_unique<scheduler::SchedulerStorage>(IBOQueryKalender.get());
}

// An exception leaving a destructor would end the program, so a failing close or commit is
// swallowed here.
TFR_KalenderDM::~TFR_KalenderDM()
{
    try {
        Schliessen();
    } catch (...) {
    }
}

// Reads the users who may appear as calendars. The row -102 comes along whatever its HIDDEN says;
// the others need a positive ID and must not be hidden.
QList<TFR_KalenderDM::Benutzer> TFR_KalenderDM::BenutzerLesen() const
{
    QList<Benutzer> liste;
    db::FbQuery q(Verbindung, IB_TransactionKalender.get());
    q.sql() << QStringLiteral("select ID, SALUTATION, NAME1, NAME2") << QStringLiteral("from BAS_USERS")
            << QStringLiteral("where (ID = -102) or ((ID > 0) and (HIDDEN = 0));");
    q.open();
    for (; !q.eof(); q.next()) {
        QStringList teile;
        for (const char *f : {"SALUTATION", "NAME1", "NAME2"}) {
            const QString t = q.field(QLatin1String(f)).asString().trimmed();
            // Empty parts are left out before joining, so a user without NAME1 gets one blank
            // between salutation and NAME2 and not two.
            if (!t.isEmpty())
                teile << t;
        }
        liste.push_back({q.field("ID").asInteger(), teile.join(QLatin1Char(' '))});
    }
    return liste;
}

// The first call sets the period and opens the query. Later calls refresh it with the parameters
// as they stand, including a START that the navigator has moved back; after Schliessen the period
// is set anew.
void TFR_KalenderDM::Oeffnen(const QDate &heute)
{
    if (IBOQueryKalender->isOpen()) {
        IBOQueryKalender->refresh();
    } else {
        // Both limits are midnight. With 15 April as heute, START is 16 March and ENDE is 14 July.
        IBOQueryKalender->param(QStringLiteral("START")).setValue(QDateTime(heute.addDays(-30), QTime(0, 0)));
        IBOQueryKalender->param(QStringLiteral("ENDE")).setValue(QDateTime(heute.addDays(90), QTime(0, 0)));
        IBOQueryKalender->open();
    }
    // The flag keeps a repeated opening from registering the query twice and tells Schliessen
    // whether there is something to take back.
    if (m_ereignisse && !m_registriert) {
        m_ereignisse->EventHinzufuegen(Tabelle, IBOQueryKalender.get());
        m_registriert = true;
    }
}

// Passes the grid on to the main window's view menu, when such a service is installed. A null grid
// means that no list is showing.
void TFR_KalenderDM::HauptAnsichtsbereichGridActionsAktualisieren(grid::GridControl *grid, const QString &exportDateiName) const
{
    if (const auto &f = gridAktionsDienste().ansichtsMenuAktualisieren; f)
        f(grid, exportDateiName, daKalender, uaKalender);
}

// Can be called more than once, since every step tests its own state; the page's closing and the
// destructor both come here. The query is taken out of the event registration before it is closed,
// so that no event refreshes a closed query.
void TFR_KalenderDM::Schliessen()
{
    if (m_ereignisse && m_registriert)
        m_ereignisse->EventLoeschen(Tabelle, IBOQueryKalender.get());
    m_registriert = false;
    if (IBOQueryKalender->isOpen())
        IBOQueryKalender->close();
    if (IB_TransactionKalender->isActive())
        IB_TransactionKalender->commit();
}

// ---- frame

// The page's scheduler as the list's menu needs it.
class KalenderPlanerDerSeite : public TKalenderPlaner
{
public:
    // Keeps references to page and storage and owns neither. The page holds this object, so it
    // must not be handed to anything that outlives the page.
    explicit KalenderPlanerDerSeite(TFR_Kalender01 &seite, scheduler::SchedulerStorage &speicher) : m_seite(seite), m_speicher(speicher) {}
    // Goes through the page's Neu, so the right is checked there as for the button.
    void NeuesEreignis(bool ganztaegig, bool wiederkehrend) override { m_seite.Neu(ganztaegig, wiederkehrend); }
    // A list row stands for the whole series: its editor opens once, not once per occurrence.
    QList<int> SichtbareVorkommen(int ereignisID) const override
    {
        // An ID that is no longer in the storage gives an empty list, so there is no editor to
        // open for it.
        return m_speicher.event(ereignisID) ? QList<int>{ereignisID} : QList<int>{};
    }
    // The ID is not used: Bearbeiten takes the row selected in the list.
    void EreignisEditorZeigen(int) override { m_seite.Bearbeiten(); }

private:
    TFR_Kalender01 &m_seite;
    scheduler::SchedulerStorage &m_speicher;
};

// Builds the page in a fixed order: actions, widgets, data, connections, stored view. heute
// replaces the clock for the page and its scheduler; without it the system date counts.
TFR_Kalender01::TFR_Kalender01(TFR_KalenderDM &dm, const QDate &geheZu, QWidget *parent, std::function<QDate()> heute)
    : QWidget(parent), m_dm(dm), m_heute(heute ? std::move(heute) : [] { return QDate::currentDate(); })
{
    setObjectName(Formular);
    // The three callables can be replaced from outside: how a dialog is run, how an exported file
    // is opened and where exports go. An empty folder from ExportOrdner makes TermineExportieren
    // return without exporting.
    DialogAusfuehren = [](QDialog &d) { return d.exec(); };
    DateiOeffnen = [](const QString &datei) { QDesktopServices::openUrl(QUrl::fromLocalFile(datei)); };
    ExportOrdner = [] {
        TKonfiguration *k = konfiguration();
        return k && k->PfadEinstellungen() ? k->PfadEinstellungen()->DateiExportMitMandant() : QString();
    };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *titel = new ListTitleBar(QStringLiteral("Kalender"), this);
    titel->filterButton()->hide(); // no filter row here
    layout->addWidget(titel);

    // The tool bar, the button row and the context menu use these actions, so they must exist
    // first.
    buildActions();
    buildToolBar(layout);
    // Side panel: navigator, arrangement and users; the scheduler or the list beside it.
    auto *teiler = new QSplitter(Qt::Horizontal, this);
    auto *seite = buildSidePanel(teiler);
    buildPages(teiler);
    teiler->addWidget(seite);
    teiler->addWidget(Seiten);
    // Index 1 is the page stack: it takes the extra width when the window grows.
    teiler->setStretchFactor(1, 1);
    layout->addWidget(teiler, 1);
    buildButtonRow(layout);
    setUpPlanner();

    // The query is opened before the scheduler gets the storage, so the scheduler starts with
    // loaded entries.
    m_dm.Oeffnen(m_heute());
    Planer->setStorage(m_dm.Speicher.get());
    RessourcenAufbauen();

    // Connected after the user list is built and before the stored view is shown: filling does not
    // run the handlers, but the first range set by showStoredView already reaches the navigator.
    connectActions();
    connectViews();
    showStoredView(geheZu);
    ErinnerungenEinschalten();
}

void TFR_Kalender01::ErinnerungenEinschalten()
{
    // The main window stops the reminders before it shows the page; the page has them on again
    // (when the configuration does), so that none is missed while the calendar shows, and has them
    // read again what is changed here.
    TGlobal *g = Global();
    // Without a global object or a reminder service the page simply does without.
    TKalenderErinnerungen *k = g ? g->glKalenderErinnerungen.get() : nullptr;
    if (!k)
        return;
    k->Aktivieren();
    // With the page as context the connection ends when the page does. The reminder object is
    // captured as a plain pointer and must outlive the page. It rereads only while it is active,
    // so a change made here does not wake reminders that were switched off.
    connect(m_dm.Speicher.get(), &scheduler::SchedulerStorage::changed, this, [k] {
        if (k->Aktiv())
            k->Aktualisieren();
    });
}

void TFR_Kalender01::buildActions()
{
    // The shortcut works while the focus is in the page or one of its children, which requires
    // that the action is added to the page itself. F2 in another part of the program is thus left
    // alone.
    auto act = [this](const QString &text, const QKeySequence &key = {}) {
        auto *a = new QAction(text, this);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        addAction(a);
        return a;
    };
    ActionNeu = act(QStringLiteral("Neu..."), Qt::Key_F2);
    ActionBearbeiten = act(QStringLiteral("Bearbeiten..."), Qt::Key_F3);
    ActionLoeschen = act(QStringLiteral("Löschen"), Qt::Key_F4);
    ActionSeitenvorschau = act(QStringLiteral("Seitenvorschau"));
    ActionHeute = act(QStringLiteral("Heute"));
    ActionTagesAnsicht = act(QStringLiteral("Tagesansicht"));
    ActionArbeitswochenAnsicht = act(QStringLiteral("Arbeitswoche"));
    ActionWochenAnsicht = act(QStringLiteral("Wochenansicht"));
    ActionMonatsAnsicht = act(QStringLiteral("Monatsansicht"));
    ActionJahresAnsicht = act(QStringLiteral("Jahresansicht"));
    ActionListenansicht = act(QStringLiteral("Listenansicht"));
    ActionGeheZuDatum = act(QStringLiteral("Gehe zu Datum..."));
    ActionICalImport = act(QStringLiteral("... aus iCalendar-Datei importieren"));
    ActionICalExport = act(QStringLiteral("... in iCalendar-Datei exportieren"));
    ActionExportExcel = act(QStringLiteral("...nach MS-Excel exportieren"));
    ActionExportText = act(QStringLiteral("...in eine Textdatei exportieren"));
    ActionExportHTML = act(QStringLiteral("...nach HTML exportieren"));
    ActionExportXML = act(QStringLiteral("...nach XML exportieren"));
    ActionNeuesEreignis = act(QStringLiteral("Neues Ereignis"));
    ActionNeuesGanztaegigesEreignis = act(QStringLiteral("Neues ganztägiges Ereignis"));
    ActionNeuesWiederkehrendesEreignis = act(QStringLiteral("Neues wiederkehrendes Ereignis"));
    // The group is exclusive: checking one view's action unchecks the other five, so the code that
    // changes the view checks the new one and leaves the rest.
    auto *ansichten = new QActionGroup(this);
    const QList<QAction *> ansichtsActions{ActionTagesAnsicht, ActionArbeitswochenAnsicht, ActionWochenAnsicht,
                                           ActionMonatsAnsicht, ActionJahresAnsicht, ActionListenansicht};
    for (QAction *a : ansichtsActions) {
        a->setCheckable(true);
        ansichten->addAction(a);
    }
}

void TFR_Kalender01::buildToolBar(QVBoxLayout *layout)
{
    auto *leiste = new QToolBar(this);
    leiste->setToolButtonStyle(Qt::ToolButtonTextOnly);
    leiste->addAction(ActionHeute);
    leiste->addSeparator();
    for (QAction *a : {ActionTagesAnsicht, ActionArbeitswochenAnsicht, ActionWochenAnsicht, ActionMonatsAnsicht, ActionJahresAnsicht,
                       ActionListenansicht})
        leiste->addAction(a);
    leiste->addSeparator();
    auto *termine = new QToolButton(leiste);
    termine->setText(QStringLiteral("Termine..."));
    termine->setObjectName(QStringLiteral("ButtonTermine"));
    // The button has no action of its own; a click opens the menu at once.
    termine->setPopupMode(QToolButton::InstantPopup);
    auto *termineMenu = new QMenu(termine);
    termineMenu->addAction(ActionICalImport);
    termineMenu->addAction(ActionICalExport);
    termineMenu->addSeparator();
    for (QAction *a : {ActionExportExcel, ActionExportText, ActionExportHTML, ActionExportXML})
        termineMenu->addAction(a);
    termine->setMenu(termineMenu);
    leiste->addWidget(termine);
    layout->addWidget(leiste);
}

// The navigator, the arrangement of the users and the users shown.
QWidget *TFR_Kalender01::buildSidePanel(QSplitter *teiler)
{
    auto *seite = new QWidget(teiler);
    auto *seitenLayout = new QVBoxLayout(seite);
    Navigator = new scheduler::SchedulerDateNavigator(seite);
    Navigator->setMonthCount(2);
    // The storage exists since the data module was built, though the query behind it is opened
    // later in the constructor.
    Navigator->setStorage(m_dm.Speicher.get());
    seitenLayout->addWidget(Navigator);
    auto *anordnung = new QGroupBox(QStringLiteral("Ansichtsoptionen"), seite);
    auto *anordnungLayout = new QVBoxLayout(anordnung);
    Kombiniert = new QRadioButton(QStringLiteral("Kombiniert"), anordnung);
    Nebeneinander = new QRadioButton(QStringLiteral("Nebeneinander"), anordnung);
    Untereinander = new QRadioButton(QStringLiteral("Untereinander"), anordnung);
    for (QRadioButton *r : {Kombiniert, Nebeneinander, Untereinander})
        anordnungLayout->addWidget(r);
    // Checked before connectViews connects the buttons, so no handler runs; the matching grouping
    // is therefore set there explicitly.
    Nebeneinander->setChecked(true);
    seitenLayout->addWidget(anordnung);
    auto *benutzer = new QGroupBox(QStringLiteral("Benutzer"), seite);
    auto *benutzerLayout = new QVBoxLayout(benutzer);
    BenutzerListe = new QListWidget(benutzer);
    BenutzerListe->setObjectName(QStringLiteral("cxCheckListBoxBenutzer"));
    benutzerLayout->addWidget(BenutzerListe);
    seitenLayout->addWidget(benutzer, 1);
    return seite;
}

// The scheduler and the list, one page each.
void TFR_Kalender01::buildPages(QSplitter *teiler)
{
    Seiten = new QStackedWidget(teiler);
    Planer = new scheduler::SchedulerView(Seiten);
    // Both use the same clock, so the day marked as today in the scheduler and the target of
    // "Heute" agree.
    Planer->today = m_heute;
    Liste = new grid::GridControl(Seiten);
    Liste->setObjectName(QStringLiteral("GridTermine"));
    // The model's columns come from the same table as the view's, so every column finds its field.
    QStringList felder;
    for (const ListenFeld &f : ListenFelder)
        felder << QLatin1String(f.feld);
    m_listenModell = new grid::UnboundTableModel(felder, this);
    // A data view: the view options and exports of the menu serve data views.
    ListenAnsicht = Liste->addView(grid::ViewKind::DBTable, QStringLiteral("GridTermineDBTableView1"));
    ListenAnsicht->setKeyFieldName(QStringLiteral("ID"));
    for (const ListenFeld &f : ListenFelder) {
        grid::GridColumn *c = ListenAnsicht->addColumn(ListenAnsicht->name() + QLatin1String(f.feld), QLatin1String(f.feld),
                                                       QString::fromUtf8(f.titel));
        // Set explicitly to empty, because ListenSpalteVerborgen recognises this column by its
        // missing caption.
        if (!*f.titel)
            c->setCaption(QString());
        // Changes the text shown and not the value, which stays a date and time; ListeZeigen
        // relies on that for sorting.
        if (qstrcmp(f.feld, "S_START") == 0 || qstrcmp(f.feld, "FINISH") == 0)
            c->editor().onGetDisplayText = [](const QVariant &v) { return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")); };
        if (qstrcmp(f.feld, "ALLDAY") == 0)
            c->setEditorKind(grid::EditorKind::CheckBox);
    }
    ListenAnsicht->setGroupByBox(false);
    ListenAnsicht->setFilterBoxVisible(false);
    ListenAnsicht->setColumnAutoWidth(true);
    ListenAnsicht->caseInsensitive = true;
    // The list itself does not write. A double click or "Bearbeiten..." opens the dialog, with its
    // right and lock tests.
    ListenAnsicht->editing = false;
    ListenAnsicht->setDataModel(m_listenModell);
    Liste->setActiveView(ListenAnsicht);
    m_listenMenu = new QMenu(this);
    Liste->setPopupMenu(m_listenMenu);
    m_kalenderPlaner = std::make_unique<KalenderPlanerDerSeite>(*this, *m_dm.Speicher);
    m_gridActions = std::make_unique<TGridActionsBereitstellen>(Liste);
    // A click on one of the menu's entries hands the grid to the main window again.
    m_gridActions->gabMenuItemClickEvent = [this](TGridActionsBereitstellen *) { HauptfensterGridAktualisieren(); };
    // The menu is prepared when it opens, so its entries match the list as it is at that moment.
    connect(m_listenMenu, &QMenu::aboutToShow, this, &TFR_Kalender01::ListenMenuVorbereiten);
    Seiten->addWidget(Planer);
    Seiten->addWidget(Liste);
}

void TFR_Kalender01::buildButtonRow(QVBoxLayout *layout)
{
    auto *unten = new QHBoxLayout;
    unten->setContentsMargins(6, 6, 6, 6);
    for (QAction *a : {ActionNeu, ActionBearbeiten, ActionLoeschen, ActionSeitenvorschau}) {
        auto *k = new QPushButton(a->text(), this);
        // The object name comes from the text without its dots: "Neu..." gives "ButtonNeu". A
        // changed action text changes the name too.
        k->setObjectName(QStringLiteral("Button") + a->text().remove(QLatin1Char('.')));
        // A click triggers the action and the button copies the action's enabled state, so button,
        // shortcut and menu cannot disagree.
        connect(k, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::changed, k, [k, a] { k->setEnabled(a->isEnabled()); });
        unten->addWidget(k);
    }
    unten->addStretch();
    layout->addLayout(unten);
}

void TFR_Kalender01::setUpPlanner()
{
    // Working days and the first hour shown.
    int tage = 0x1f;
    // Without a configuration the mask stays 0x1f, Monday to Friday. Otherwise it is built anew,
    // with Monday as bit 0: Monday to Thursday gives 0x0f.
    if (TKonfiguration *k = konfiguration(); k && k->KalenderArbeitswoche()) {
        const auto &w = *k->KalenderArbeitswoche();
        tage = 0;
        // The order must stay Monday to Sunday: position i becomes bit i, and AktuellerTagAnzeigen
        // and Seitenvorschau test the same bits.
        const bool an[] = {w.kawMontag, w.kawDienstag, w.kawMittwoch, w.kawDonnerstag, w.kawFreitag, w.kawSamstag, w.kawSonntag};
        for (int i = 0; i < 7; ++i)
            if (an[i])
                tage |= 1 << i;
    }
    Planer->setWorkWeekDays(tage);
    Planer->setFirstVisibleTime(QTime(8, 0));
    Planer->toolTipText = [this](const Occurrence &o) {
        const SchedulerEvent &e = o.event;
        QString t = e.caption;
        if (!e.location.isEmpty())
            t += QStringLiteral("\n") + e.location;
        t += QStringLiteral("\n") + e.start.toString(QStringLiteral("dd.MM.yyyy HH:mm")) + QStringLiteral(" - ") +
             e.finish.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        // The description is a registered function and may be missing; the tooltip then ends after
        // the times.
        const auto &beschreibung = scheduler::editorClasses().recurrenceDescription;
        // An occurrence is described by its series when the storage still has it, else by the
        // event itself. An empty description adds no line.
        if (const QString serie = beschreibung ? beschreibung(o.patternId && m_dm.Speicher->event(o.patternId) ? *m_dm.Speicher->event(o.patternId) : e, false) : QString(); !serie.isEmpty())
            t += QStringLiteral("\n") + serie;
        return t;
    };
    // A drag is an edit: it needs the right, and another user's entry the right for those.
    Planer->moveRequest = [this](const Occurrence &o, const QDateTime &, const QDateTime &, int) {
        if (!RechtPruefen(QStringLiteral("xKalender_Bearbeiten")))
            return false;
        // The ownership test comes first, so for one's own entry the second right is not asked and
        // its message cannot appear.
        if (FremderTermin(o.event.resourceId) && !RechtPruefen(QStringLiteral("xKalender_FremdeTermineBearbeiten")))
            return false;
        return true;
    };
}

void TFR_Kalender01::connectActions()
{
    // The lambdas drop the checked flag that triggered carries and pass Neu's own arguments; the
    // first is all-day, the second recurring.
    connect(ActionNeu, &QAction::triggered, this, [this] { Neu(); });
    connect(ActionNeuesEreignis, &QAction::triggered, this, [this] { Neu(); });
    connect(ActionNeuesGanztaegigesEreignis, &QAction::triggered, this, [this] { Neu(true); });
    connect(ActionNeuesWiederkehrendesEreignis, &QAction::triggered, this, [this] { Neu(false, true); });
    connect(ActionBearbeiten, &QAction::triggered, this, &TFR_Kalender01::Bearbeiten);
    connect(ActionLoeschen, &QAction::triggered, this, &TFR_Kalender01::Loeschen);
    connect(ActionSeitenvorschau, &QAction::triggered, this, &TFR_Kalender01::Seitenvorschau);
    connect(ActionHeute, &QAction::triggered, this, &TFR_Kalender01::AktuellerTagAnzeigen);
    connect(ActionGeheZuDatum, &QAction::triggered, this, &TFR_Kalender01::GeheZuDatum);
    const QList<QAction *> viewActs{ActionTagesAnsicht, ActionArbeitswochenAnsicht, ActionWochenAnsicht, ActionMonatsAnsicht,
                                    ActionJahresAnsicht};
    // The position in viewActs is the view number that AnsichtWechseln takes: 0 day, 1 working
    // week, 2 week, 3 month, 4 year. ansichtsAction keeps the same order.
    for (int i = 0; i < viewActs.size(); ++i)
        connect(viewActs[i], &QAction::triggered, this, [this, i] { AnsichtWechseln(i); });
    connect(ActionListenansicht, &QAction::triggered, this, &TFR_Kalender01::ListeZeigen);
    // The numbers select the export kind and the subfolder in TermineExportieren.
    connect(ActionExportExcel, &QAction::triggered, this, [this] { TermineExportieren(0); });
    connect(ActionExportText, &QAction::triggered, this, [this] { TermineExportieren(1); });
    connect(ActionExportHTML, &QAction::triggered, this, [this] { TermineExportieren(2); });
    connect(ActionExportXML, &QAction::triggered, this, [this] { TermineExportieren(3); });
    connect(ActionICalExport, &QAction::triggered, this, &TFR_Kalender01::ICalendarExportieren);
    connect(ActionICalImport, &QAction::triggered, this, &TFR_Kalender01::ICalendarImportieren);
}

void TFR_Kalender01::connectViews()
{
    // The right is asked here because EreignisOeffnen tests the rights for other users' entries
    // and the lock, but not the general right to edit.
    connect(Planer, &scheduler::SchedulerView::editRequested, this, [this](const Occurrence &o) {
        if (RechtPruefen(QStringLiteral("xKalender_Bearbeiten")))
            EreignisOeffnen(o);
    });
    // Times and user of the signal are not passed on: Neu reads them from the scheduler's
    // selection.
    connect(Planer, &scheduler::SchedulerView::newRequested, this, [this](const QDateTime &, const QDateTime &, int, bool ganz) { Neu(ganz); });
    connect(Planer, &scheduler::SchedulerView::deleteRequested, this, &TFR_Kalender01::Loeschen);
    connect(Planer, &scheduler::SchedulerView::contextMenuRequested, this, &TFR_Kalender01::KontextMenu);
    connect(Planer, &scheduler::SchedulerView::selectionChanged, this, &TFR_Kalender01::ActionsDeAktivieren);
    connect(Planer, &scheduler::SchedulerView::rangeChanged, this, [this] {
        // The end of the range is exclusive. One second less gives the last day shown: an end at
        // midnight on the 8th becomes the 7th.
        const QDateTime a = Planer->rangeStart(), b = Planer->rangeEnd().addSecs(-1);
        Navigator->setSelection(a.date(), b.date());
        // The navigator follows the view's range.
        if (a.date() < Navigator->firstShown() || a.date() > Navigator->lastShown())
            Navigator->showMonth(a.date().year(), a.date().month());
    });
    connect(Navigator, &scheduler::SchedulerDateNavigator::daysSelected, this, &TFR_Kalender01::NavigatorAuswahl);
    connect(Navigator, &scheduler::SchedulerDateNavigator::rangeShown, this, [this](const QDate &erster, const QDate &) {
        // An earlier period than loaded: START goes back to the Sunday before its first week.
        const QDate start = erster.addDays(-erster.dayOfWeek());
        db::FbQuery &q = *m_dm.IBOQueryKalender;
        // START moves back and not forward here, so what was loaded stays loaded. If the first day
        // shown is a Wednesday (3), the new START is three days earlier, a Sunday. The query is
        // closed first because a new parameter takes effect on opening.
        if (start < q.param(QStringLiteral("START")).value().toDateTime().date()) {
            q.close();
            q.param(QStringLiteral("START")).setValue(QDateTime(start, QTime(0, 0)));
            q.open();
        }
    });
    connect(BenutzerListe, &QListWidget::itemChanged, this, &TFR_Kalender01::BenutzerSichtbarkeitUebernehmen);
    // Every change reports the button going off as well; ignoring it sets the grouping once, after
    // the new choice stands.
    for (QRadioButton *r : {Kombiniert, Nebeneinander, Untereinander})
        connect(r, &QRadioButton::toggled, this, [this](bool an) {
            if (!an)
                return;
            Planer->setGrouping(Kombiniert->isChecked()       ? scheduler::Grouping::None
                                : Nebeneinander->isChecked() ? scheduler::Grouping::ByResource
                                                             : scheduler::Grouping::ByDate);
        });
    // Matches the button checked in buildSidePanel, whose toggle came before the connection.
    Planer->setGrouping(scheduler::Grouping::ByResource);
    // While the scheduler shows, the list is not filled; ListeZeigen does so when it comes up.
    connect(m_dm.Speicher.get(), &scheduler::SchedulerStorage::changed, this, [this] {
        if (ListeAktiv())
            ListeFuellen();
    });
    // A double click on a group row opens nothing, since it stands for no entry.
    connect(Liste, &grid::GridControl::rowDoubleClicked, this, [this](int zeile) {
        if (ListenAnsicht->rowKind(zeile) == grid::RowKind::Data)
            Bearbeiten();
    });
    if (ListenAnsicht->selectionModel())
        connect(ListenAnsicht->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TFR_Kalender01::ActionsDeAktivieren);
}

// Restores the view saved by the destructor. A valid geheZu takes precedence over today as the day
// to show.
void TFR_Kalender01::showStoredView(const QDate &geheZu)
{
    // The stored view.
    const QString listeAktiv = FormEinstellungWertLesen(Formular, QStringLiteral("Ansichtstyp"), QStringLiteral("ListeAktiv"));
    bool ok = false;
    int code = FormEinstellungWertLesen(Formular, QStringLiteral("Ansichtstyp"), QStringLiteral("Kalender")).toInt(&ok);
    // A missing, unreadable or out-of-range value falls back to the day view: an empty text fails
    // toInt, and 7 is beyond the five views.
    if (!ok || code < 0 || code > 4)
        code = 0;
    const QDate start = geheZu.isValid() ? geheZu : m_heute();
    Planer->setDate(start);
    // The day is selected before the view is set, because AnsichtWechseln takes its day from the
    // selection.
    Planer->selectTime(QDateTime(start, QTime(0, 0)), QDateTime(start.addDays(1), QTime(0, 0)), currentuser::id());
    AnsichtWechseln(code);
    // The calendar view is set first even when the list comes up, so that leaving the list returns
    // to it.
    if (listeAktiv == QLatin1String("-1"))
        ListeZeigen();
    HauptfensterGridAktualisieren();
    ActionsDeAktivieren();
}

// Saves the view for the next time. A failure to write is swallowed, since nothing may be thrown
// from here; the model is still detached afterwards.
TFR_Kalender01::~TFR_Kalender01()
{
    try {
        KnopfZustaende zustaende({{QStringLiteral("Arbeitswoche"), ActionArbeitswochenAnsicht},
                                  {QStringLiteral("Jahresansicht"), ActionJahresAnsicht},
                                  {QStringLiteral("Monat"), ActionMonatsAnsicht},
                                  {QStringLiteral("Tag"), ActionTagesAnsicht},
                                  {QStringLiteral("Woche"), ActionWochenAnsicht}});
        // Comes before the single values, which are then written to the user's file.
        FormEinstellungenSpeichern(&zustaende, Formular);
        // If the scheduler is showing, ListeVerlassen has already saved the list's layout on the
        // way back to it.
        if (ListeAktiv())
            if (const QString datei = listLayoutFile(this); !datei.isEmpty())
                GridLayoutSpeichern(Liste, datei);
        FormEinstellungWertSchreiben(Formular, QStringLiteral("Ansichtstyp"), QStringLiteral("Kalender"),
                                     QString::number(AktuelleAnsichtsArt()));
        FormEinstellungWertSchreiben(Formular, QStringLiteral("Ansichtstyp"), QStringLiteral("ListeAktiv"),
                                     ListeAktiv() ? QStringLiteral("-1") : QStringLiteral("0"));
    } catch (...) {
    }
    // Detached while both still exist: view and model are children of the page, and Qt deletes
    // them one after the other once this body is done.
    ListenAnsicht->setDataModel(nullptr);
}

// An entry of the logged-on user or of -1000 needs no extra right. The tests for viewing, editing,
// deleting and dragging rest on this one answer.
bool TFR_Kalender01::FremderTermin(int benutzer) const { return benutzer != currentuser::id() && benutzer != -1000; }

// Gives the exports their filter. An empty function means no restriction; otherwise the filter
// refers to the page and has to be used while the page exists.
std::function<bool(const SchedulerEvent &)> TFR_Kalender01::DarfSehen() const
{
    // Asked when the export runs: the right may have changed since the page was built.
    if (RechtErteilt(QStringLiteral("xKalender_FremdeTermineAnzeigen")))
        return {};
    return [this](const SchedulerEvent &e) { return !FremderTermin(e.resourceId); };
}

// Sets up the same users in the scheduler and in the check list. Without the right to see others'
// entries they are left out altogether; with it they are listed but start unchecked, so the
// calendar opens on one's own entries.
void TFR_Kalender01::RessourcenAufbauen()
{
    const bool alle = RechtErteilt(QStringLiteral("xKalender_FremdeTermineAnzeigen"));
    const int ich = currentuser::id();
    QList<scheduler::SchedulerResource> ressourcen;
    for (const TFR_KalenderDM::Benutzer &b : m_dm.BenutzerLesen())
        if (b.id == ich || b.id == -1000 || alle)
            ressourcen.push_back({b.id, b.name, b.id == ich || b.id == -1000});
    // Setting a check state would emit itemChanged and run BenutzerSichtbarkeitUebernehmen on a
    // half-filled list.
    QSignalBlocker sperre(BenutzerListe);
    BenutzerListe->clear();
    for (const scheduler::SchedulerResource &r : ressourcen) {
        auto *item = new QListWidgetItem(r.name, BenutzerListe);
        // The ID travels with the item, because names need not be unique.
        item->setData(Qt::UserRole, r.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(r.visible ? Qt::Checked : Qt::Unchecked);
    }
    Planer->setResources(ressourcen);
}

// Takes over every row and not just the changed one, so scheduler and check list agree afterwards.
// The list has to be refilled by hand, since it filters by the scheduler's visible users.
void TFR_Kalender01::BenutzerSichtbarkeitUebernehmen()
{
    for (int i = 0; i < BenutzerListe->count(); ++i) {
        const QListWidgetItem *item = BenutzerListe->item(i);
        Planer->setResourceVisible(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
    }
    if (ListeAktiv())
        ListeFuellen();
}

QAction *TFR_Kalender01::ansichtsAction(int ansicht) const
{
    const QAction *const a[] = {ActionTagesAnsicht, ActionArbeitswochenAnsicht, ActionWochenAnsicht, ActionMonatsAnsicht,
                                ActionJahresAnsicht};
    // The bounds keep the index inside the array: a negative number gives the day view's action,
    // one above 4 the year view's.
    return const_cast<QAction *>(a[std::clamp(ansicht, 0, 4)]);
}

// Switches to one of the five calendar views and leaves the list if it is showing. The selected
// day is kept, so going from month to day shows the day that was marked.
void TFR_Kalender01::AnsichtWechseln(int ansicht)
{
    // Changing the range also changes the navigator's selection. The flag makes NavigatorAuswahl
    // ignore that, which would otherwise choose a view of its own in the middle of the switch.
    m_datumsAuswahlUebernehmen = false;
    ListeVerlassen();
    // Must be read before the mode changes. Without a selection the scheduler's current date
    // counts.
    const QDate tag = Planer->selectionStart().isValid() ? Planer->selectionStart().date() : Planer->date();
    m_ansicht = std::clamp(ansicht, 0, 4);
    static const scheduler::ViewMode modi[] = {scheduler::ViewMode::Day, scheduler::ViewMode::WorkWeek, scheduler::ViewMode::Week,
                                               scheduler::ViewMode::Month, scheduler::ViewMode::Year};
    // The navigator can leave several days in the day view; this action goes back to a single one.
    if (m_ansicht == Tag)
        Planer->setDayCount(1);
    Planer->setViewMode(modi[m_ansicht]);
    Planer->setDate(tag);
    ansichtsAction(m_ansicht)->setChecked(true);
    // The arrangement of the users cannot be changed in the year view, so its buttons are switched
    // off there.
    for (QRadioButton *r : {Kombiniert, Nebeneinander, Untereinander})
        r->setEnabled(m_ansicht != Jahr);
    // The whole day is selected, from midnight to midnight, which Neu later recognises as "no time
    // chosen".
    Planer->selectTime(QDateTime(tag, QTime(0, 0)), QDateTime(tag.addDays(1), QTime(0, 0)), Planer->resourceUnderMouse());
    Planer->reload();
    m_datumsAuswahlUebernehmen = true;
    ActionsDeAktivieren();
}

// Gives the number to be stored. A day view with several days, say three picked in the navigator,
// is stored as 1, the working week, since the number carries no list of days.
int TFR_Kalender01::AktuelleAnsichtsArt() const
{
    if (m_ansicht == Tag)
        return Planer->visibleDays().size() <= 1 ? 0 : 1;
    return m_ansicht == Arbeitswoche ? 1 : m_ansicht;
}

// The list is no value of m_ansicht; that keeps the calendar view lying under the list.
bool TFR_Kalender01::ListeAktiv() const { return Seiten->currentWidget() == Liste; }

void TFR_Kalender01::ListeZeigen()
{
    // Layout and settings are applied on the way in and not when the list already shows; loading
    // the stored layout again would undo what the user has changed since.
    if (!ListeAktiv()) {
        ListenAnsicht->beginUpdate();
        // The stored layout goes in first and the fixed settings follow, so that these win. The
        // update bracket lets the grid redraw once at the end.
        if (const QString datei = listLayoutFile(this); !datei.isEmpty())
            GridLayoutLaden(Liste, datei);
        GridSpeicherOptionenRegistrieren(Liste);
        GridServerSortierungEinrichten(Liste, Tabelle);
        GridStandardEinstellungenSetzen(Liste, nullptr);
        // Sorted by the values: dates sort as dates, not as their texts.
        ListenAnsicht->sortByDisplayText = false;
        ListenSpaltenVerbergen();
        ListenAnsicht->endUpdate();
    }
    // Filled before it is shown, so no outdated rows appear.
    ListeFuellen();
    Seiten->setCurrentWidget(Liste);
    ActionListenansicht->setChecked(true);
    HauptfensterGridAktualisieren();
    ActionsDeAktivieren();
}

void TFR_Kalender01::ListenSpaltenVerbergen()
{
    // Also from the column customisation: a stored layout does not bring them back.
    for (grid::GridColumn *c : ListenAnsicht->columns())
        if (ListenSpalteVerborgen(c->caption())) {
            c->setVisible(false);
            c->setVisibleForCustomization(false);
        }
}

void TFR_Kalender01::ListeVerlassen()
{
    // Every view switch comes through here, so with the scheduler already showing there must be
    // nothing to do or save.
    if (!ListeAktiv())
        return;
    try {
        if (const QString datei = listLayoutFile(this); !datei.isEmpty())
            GridLayoutSpeichern(Liste, datei);
    } catch (...) {
        // A layout that cannot be written is not worth an error while the view changes.
    }
    Seiten->setCurrentWidget(Planer);
    HauptfensterGridAktualisieren();
}

// Has to be called after each change between list and scheduler; a null grid tells the main window
// that its grid functions have no list to work on.
void TFR_Kalender01::HauptfensterGridAktualisieren()
{
    m_dm.HauptAnsichtsbereichGridActionsAktualisieren(ListeAktiv() ? Liste : nullptr, ListenExportName);
}

void TFR_Kalender01::ListenMenuVorbereiten()
{
    // Hands over the current grid and the delete transaction each time the menu opens, then has
    // the entries added below.
    m_gridActions->AktualisiereGridZeigerKalender(m_dm.IB_TransactionTermineLoeschen.get(), Liste, ListenExportName,
                                                  m_kalenderPlaner.get());
    m_gridActions->gabDruckOptionen.TabellenName = ListenExportName;
    m_gridActions->gabDruckOptionen.FooterAnzeigen = ListenAnsicht->footer();
    m_gridActions->gabDruckOptionen.GruppenFooterAnzeigen = ListenAnsicht->groupFooters() != grid::GroupFooters::Invisible;
    TGridActionsAnsichtsOptionen o;
    AnsichtsOptionenAlleAktivieren(o);
    m_gridActions->ErgaenzeMenuEintraegeKalender(o);
    // Opening and deleting run the page's own: the lock test, the series question and the
    // rights for other users' entries apply here too.
    const std::pair<const char *, void (TFR_Kalender01::*)()> eigene[] = {{"EreignisOeffnen", &TFR_Kalender01::Bearbeiten},
                                                                          {"EreignisLoeschen", &TFR_Kalender01::Loeschen}};
    for (const auto &[name, methode] : eigene)
        for (QAction *a : m_listenMenu->actions())
            if (a->objectName() == QLatin1String(name)) {
                // All receivers of the entry are cut off first, so the menu's standard action does
                // not run beside the page's own. It also keeps a second opening from connecting
                // the same entry twice.
                QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
                connect(a, &QAction::triggered, this, methode);
            }
}

// Rebuilds the whole list from the storage. Users come from the scheduler's resources, so entries
// of hidden users, and of users left out for lack of the right, do not appear.
void TFR_Kalender01::ListeFuellen()
{
    QSet<int> sichtbar;
    QHash<int, QString> namen;
    for (const scheduler::SchedulerResource &r : Planer->resources()) {
        if (r.visible)
            sichtbar.insert(r.id);
        namen.insert(r.id, r.name);
    }
    std::vector<SchedulerEvent> termine;
    // Single entries and series get a row; changed or deleted occurrences do not, so a series
    // takes one row.
    for (const SchedulerEvent &e : m_dm.Speicher->events())
        if ((e.type == EventType::Single || e.type == EventType::Pattern) && sichtbar.contains(e.resourceId))
            termine.push_back(e);
    // Entries with the same start keep the order they have in the storage.
    std::stable_sort(termine.begin(), termine.end(), [](const SchedulerEvent &a, const SchedulerEvent &b) { return a.start < b.start; });
    const auto &beschreibung = scheduler::editorClasses().recurrenceDescription;
    QVector<QVector<QVariant>> zeilen;
    // The values follow ListenFelder position by position. USERID carries the user's name, not the
    // number, and SERIE stays empty when no description function is registered.
    for (const SchedulerEvent &e : termine)
        zeilen.push_back({e.id, e.caption, e.start, e.finish, e.location, e.allDay, namen.value(e.resourceId),
                          beschreibung ? beschreibung(e, false) : QString(), int(e.type), e.parentId, e.recurrenceIndex,
                          e.custom.value(QStringLiteral("OUTLOOKENTRYID")), e.custom.value(QStringLiteral("TASKINDEXFIELD")),
                          e.labelColor});
    m_listenModell->setRows(std::move(zeilen));
}

// Gives the selection of either view in one form, so that Bearbeiten, Loeschen and the enabling of
// the actions need no case of their own for the list.
std::vector<Occurrence> TFR_Kalender01::AusgewaehlteTermine() const
{
    if (!ListeAktiv())
        return Planer->selectedOccurrences();
    std::vector<Occurrence> out;
    grid::GridColumn *schluessel = ListenAnsicht->columnByFieldName(QStringLiteral("ID"));
    // Group rows are skipped, and so are rows whose ID the storage no longer has.
    for (int zeile : ListenAnsicht->selectedRowIndexes())
        if (const SchedulerEvent *e = ListenAnsicht->rowKind(zeile) == grid::RowKind::Data
                                          ? m_dm.Speicher->event(ListenAnsicht->value(zeile, schluessel).toInt())
                                          : nullptr) {
            // patternId is not set, so Loeschen treats a series row as the whole series and does
            // not ask about a single occurrence.
            Occurrence o;
            o.event = *e;
            o.rowId = e->id;
            out.push_back(o); // a series row stands for the series
        }
    return out;
}

void TFR_Kalender01::ActionsDeAktivieren()
{
    const size_t n = AusgewaehlteTermine().size();
    // The list edits exactly one row. In the scheduler several may be selected, because Bearbeiten
    // takes the first stored one.
    ActionBearbeiten->setEnabled(ListeAktiv() ? n == 1 : n >= 1);
    ActionLoeschen->setEnabled(n >= 1);
}

// Switched off while a dialog is open, so that F2 to F4 cannot start a second action on the page.
void TFR_Kalender01::FrameAktivieren(bool aktiv)
{
    for (QAction *a : {ActionNeu, ActionBearbeiten, ActionLoeschen})
        a->setEnabled(aktiv);
    // The loop has enabled all three; edit and delete are now narrowed again to what the selection
    // allows, for the dialog may have changed it.
    if (aktiv) {
        ActionsDeAktivieren();
        Planer->setFocus();
    }
}

// Picks the view that suits the days marked in the navigator: up to 5 the day view with exactly
// those days, 6 the week, more than that the month.
void TFR_Kalender01::NavigatorAuswahl(const QDate &von, const QDate &bis, int tage)
{
    // Ignored while the page itself moves the navigator, and in the year view, which a click in
    // the navigator does not leave.
    if (!m_datumsAuswahlUebernehmen || m_ansicht == Jahr)
        return;
    m_datumsAuswahlUebernehmen = false;
    ListeVerlassen();
    if (tage <= 5) {
        m_ansicht = Tag;
        QList<QDate> d;
        for (QDate t = von; t <= bis; t = t.addDays(1))
            d << t;
        Planer->setViewMode(scheduler::ViewMode::Day);
        // setDays has to follow the mode: the day view shows the list of days given here, not the
        // single day AnsichtWechseln would set.
        Planer->setDays(d);
        ActionTagesAnsicht->setChecked(true);
    } else if (tage == 6) {
        m_ansicht = Woche;
        Planer->setViewMode(scheduler::ViewMode::Week);
        Planer->setDate(von);
        ActionWochenAnsicht->setChecked(true);
    } else {
        m_ansicht = Monat;
        Planer->setViewMode(scheduler::ViewMode::Month);
        // The day halfway decides the month: with tage 30 and von on the 20th it lies 15 days
        // later and so in the next month, which holds more of the selection.
        Planer->setDate(von.addDays(tage / 2));
        ActionMonatsAnsicht->setChecked(true);
    }
    // As after a view switch the chosen first day is selected whole: "Neu..." goes on it, not on the day left.
    Planer->selectTime(QDateTime(von, QTime(0, 0)), QDateTime(von.addDays(1), QTime(0, 0)), Planer->selectionResource());
    m_datumsAuswahlUebernehmen = true;
    ActionsDeAktivieren();
}

void TFR_Kalender01::AktuellerTagAnzeigen()
{
    const QDate heute = m_heute();
    // From the list, "Heute" leads to the day view, whatever view lay under it.
    if (ListeAktiv())
        m_ansicht = Tag;
    // The bit of today's weekday is tested: a Saturday is 1 << 5, which 0x1f does not contain.
    // After the hint the page goes to the day all the same.
    if (m_ansicht == Arbeitswoche && !(Planer->workWeekDays() & (1 << (heute.dayOfWeek() - 1))))
        MeldungHinweis(QStringLiteral("Der aktuelle Tag kann nicht angezeigt werden, weil er nicht in der Arbeitswoche enthalten ist."));
    Planer->setDate(heute);
    // The selection must be set before AnsichtWechseln, which takes its day from there and not
    // from setDate.
    Planer->selectTime(QDateTime(heute, QTime(0, 0)), QDateTime(heute.addDays(1), QTime(0, 0)), Planer->selectionResource());
    AnsichtWechseln(m_ansicht);
}

// Asks for a day and shows it in the current view; from the list it leads back to the calendar. On
// cancel nothing moves.
void TFR_Kalender01::GeheZuDatum()
{
    QDialog d(this);
    d.setWindowTitle(QStringLiteral("Gehe zu Datum"));
    auto *l = new QVBoxLayout(&d);
    auto *kalender = new QCalendarWidget(&d);
    kalender->setSelectedDate(m_heute());
    l->addWidget(kalender);
    auto *knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    connect(knoepfe, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    l->addWidget(knoepfe);
    if (DialogAusfuehren(d) != QDialog::Accepted)
        return;
    const QDate tag = kalender->selectedDate();
    Planer->setDate(tag);
    Planer->selectTime(QDateTime(tag, QTime(0, 0)), QDateTime(tag.addDays(1), QTime(0, 0)), Planer->selectionResource());
    AnsichtWechseln(m_ansicht);
}

// The menu lives for this call; its actions belong to the page and are shared with the tool bar
// and shortcuts.
void TFR_Kalender01::KontextMenu(const QPoint &global)
{
    QMenu m(this);
    m.addAction(ActionNeuesEreignis);
    m.addAction(ActionNeuesGanztaegigesEreignis);
    m.addAction(ActionNeuesWiederkehrendesEreignis);
    m.addSeparator();
    m.addAction(ActionHeute);
    m.addAction(ActionGeheZuDatum);
    m.exec(global);
}

// Opens the entry dialog on a prepared event that has no ID yet. Start and end come from the
// scheduler's selection, corrected by the cases below; saving is the dialog's part.
void TFR_Kalender01::Neu(bool ganztaegig, bool wiederkehrend)
{
    if (!RechtPruefen(QStringLiteral("xKalender_Neu")))
        return;
    SchedulerEvent e;
    QDateTime start = Planer->selectionStart(), ende = Planer->selectionFinish();
    // The list has no time selection, so the next full hour of today is proposed: at 14:20 it is
    // 15:00 to 15:30, at 23:20 midnight of the next day.
    if (!start.isValid() || ListeAktiv()) {
        start = QDateTime(m_heute(), QTime(QTime::currentTime().hour(), 0)).addSecs(3600);
        ende = start.addSecs(1800);
    }
    // A whole day selected in a day-like view: a half hour from the first working hour.
    if (!ganztaegig && start.time() == QTime(0, 0) && start.secsTo(ende) >= 86400) {
        start = QDateTime(start.date(), QTime(8, 0));
        ende = start.addSecs(1800);
    }
    e.start = start;
    e.finish = ende;
    // An all-day entry runs from midnight to the next midnight. A selection of several days gives
    // one day, the first.
    if (ganztaegig) {
        e.allDay = true;
        e.start = QDateTime(start.date(), QTime(0, 0));
        e.finish = e.start.addDays(1);
    }
    // 0 means that no user is selected; the entry then goes to the logged-on user, as it does from
    // the list.
    const int ressource = Planer->selectionResource();
    e.resourceId = ressource && !ListeAktiv() ? ressource : currentuser::id();
    // The query loads rows with ITEMKIND 0, so the new entry belongs to its set. READONLY 0 opens
    // the dialog for editing.
    e.custom.insert(QStringLiteral("ITEMKIND"), 0);
    e.custom.insert(QStringLiteral("READONLY"), 0);
    const std::unique_ptr<QDialog> d = EditorErzeugen(e);
    if (!d)
        return;
    // The click is queued and so runs once the entry dialog's event loop does; the series dialog
    // then opens over the visible entry dialog. With another editor registered the wish is
    // dropped.
    if (auto *eintrag = qobject_cast<TFO_KalenderEintragNeuBearbeiten01 *>(d.get()); eintrag && wiederkehrend)
        QMetaObject::invokeMethod(eintrag->Serie, &QPushButton::click, Qt::QueuedConnection);
    FrameAktivieren(false);
    DialogAusfuehren(*d);
    FrameAktivieren(true);
    if (ListeAktiv())
        ListeFuellen();
}

// Null when no editor is registered; both callers test for it. KalenderEditorKlassenRegistrieren
// has to run before entries can be opened.
std::unique_ptr<QDialog> TFR_Kalender01::EditorErzeugen(const SchedulerEvent &e)
{
    const auto &editor = scheduler::editorClasses().eventEditor;
    return editor ? editor(*m_dm.Speicher, e, this) : nullptr;
}

// Opens one dialog, for the first selected entry that has a stored row; the rest of the selection
// is passed over.
void TFR_Kalender01::Bearbeiten()
{
    if (!RechtPruefen(QStringLiteral("xKalender_Bearbeiten")))
        return;
    const std::vector<Occurrence> auswahl = AusgewaehlteTermine();
    if (ListeAktiv() && auswahl.size() != 1)
        return;
    for (const Occurrence &o : auswahl)
        if (o.rowId > 0) {
            EreignisOeffnen(o);
            return;
        }
}

void TFR_Kalender01::EreignisOeffnen(const Occurrence &o)
{
    // An occurrence that was not changed opens its series; a changed one its own row.
    const int id = o.rowId;
    // The storage may have dropped the row since it was selected; there is then nothing to open.
    const SchedulerEvent *gespeichert = m_dm.Speicher->event(id);
    if (!gespeichert)
        return;
    // A copy, because READONLY is added for the dialog and the stored event must not carry it. It
    // also stays valid if the storage reloads while the dialog is open.
    SchedulerEvent e = *gespeichert;
    int schreibschutz = 0;
    bool gesperrt = false;
    TFO_HauptdatenModulDM *haupt = TFO_HauptdatenModulDM::instance();
    // Without the right to another user's entry it opens read-only, and the lock test is left out,
    // since nothing can be written.
    if (FremderTermin(e.resourceId) && !RechtErteilt(QStringLiteral("xKalender_FremdeTermineBearbeiten"))) {
        schreibschutz = -1;
    } else if (haupt) {
        // The same lock test on both paths (the list view opened entries without it).
        switch (haupt->DatenSatzInBearbeitung(m_dm.IB_TransactionKalender.get(), Tabelle, id, true, true)) {
        // With 0 the record is locked for this dialog and has to be released below; with 1 it
        // opens read-only; any other answer opens nothing. Without a main data module there is no
        // lock test.
        case 0:
            gesperrt = true;
            break;
        case 1:
            schreibschutz = -1;
            break;
        default:
            return;
        }
    }
    e.custom.insert(QStringLiteral("READONLY"), schreibschutz);
    if (const std::unique_ptr<QDialog> d = EditorErzeugen(e)) {
        FrameAktivieren(false);
        DialogAusfuehren(*d);
        FrameAktivieren(true);
    }
    // Released even if no dialog could be built. A read-only opening holds no lock here and must
    // not remove another user's.
    if (gesperrt && haupt)
        haupt->LoescheSperrDatensatz(Tabelle, id);
    if (ListeAktiv())
        ListeFuellen();
}

// Deletes the selected entries one after the other. Single entries and whole series go through the
// delete transaction; a single occurrence of a series is changed through the storage instead,
// because the series itself stays.
void TFR_Kalender01::Loeschen()
{
    const std::vector<Occurrence> auswahl = AusgewaehlteTermine();
    if (auswahl.empty())
        return;
    if (!RechtPruefen(QStringLiteral("xKalender_Loeschen")))
        return;
    if (FrageJaNein(auswahl.size() == 1 ? QStringLiteral("Soll der ausgewählte Termin wirklich gelöscht werden?")
                                        : QStringLiteral("Sollen die ausgewählten Termine wirklich gelöscht werden?")) !=
        ferolt::ui::ButtonYes)
        return;
    // Finishes what is open in the calendar transaction: an uncommitted change to a row would
    // stand in the way of deleting it from the other one.
    if (m_dm.IB_TransactionKalender->isActive())
        m_dm.IB_TransactionKalender->commit();
    db::FbTransaction &t = *m_dm.IB_TransactionTermineLoeschen;
    TLoeschOptionen optionen;
    LoeschOptionenSetzen(optionen, true, false, false, false, false);
    bool fremdGemeldet = false;
    for (const Occurrence &o : auswahl) {
        if (o.rowId <= 0)
            continue;
        // Another user's entry is skipped and the remaining ones go on; the message appears once,
        // however many are skipped.
        if (FremderTermin(o.event.resourceId) && !RechtErteilt(QStringLiteral("xKalender_FremdeTermineLoeschen"))) {
            if (!fremdGemeldet)
                MeldungFehlendeRechte();
            fremdGemeldet = true;
            continue;
        }
        int id = o.rowId;
        if (o.patternId) {
            // An occurrence of a series: this one alone, or the whole series (the pattern takes
            // its exceptions with it).
            const int wahl = AuswahlMitEigenenSchaltflaechen(
                SerienFrage, {QStringLiteral("Nur diesen Termin"), QStringLiteral("Ganze Serie"), QStringLiteral("Abbrechen")});
            // 100 is the first button and 101 the second. Cancelling ends the whole run; what has
            // been deleted before stays deleted.
            if (wahl == 100) {
                // An occurrence changed earlier has a row of its own. The row is turned into a
                // deleted exception and not removed, or the series would show the occurrence at
                // its regular time again.
                if (o.rowId != o.patternId) {
                    SchedulerEvent x = o.event;
                    x.id = o.rowId;
                    x.type = EventType::Deleted;
                    // Otherwise the hidden row would keep its reminder.
                    x.reminder = false;
                    m_dm.Speicher->updateEvent(x);
                } else {
                    // An unchanged occurrence has no row; the storage is told which index of the
                    // series to leave out.
                    m_dm.Speicher->deleteOccurrence(o.patternId, o.index);
                }
                continue;
            }
            if (wahl != 101)
                break;
            id = o.patternId;
        }
        // The condition is built from the row's integer key only.
        const std::uint8_t r = DatensaetzeLoeschen(&t, Tabelle, QStringLiteral("(ID = %1)").arg(id), optionen);
        // Each row is committed by itself, so a later failure does not undo the earlier deletions.
        if (r == 1) {
            if (t.isActive())
                t.commit();
        } else {
            if (t.isActive())
                t.rollback();
            // After a rollback a result up to 251 ends the run; a higher one passes over this row
            // and goes on with the next.
            if (r <= 251)
                break;
        }
    }
    // The event refreshes the other workstations; this one at once.
    m_dm.IBOQueryKalender->refresh();
    // The scheduler and the list are rebuilt from the refreshed query, so this must come after the
    // refresh.
    Planer->reload();
    if (ListeAktiv())
        ListeFuellen();
    ActionsDeAktivieren();
}

// Writes the occurrences of the current year to a file and opens it, whatever period the view
// shows. Returns the path, or an empty text when there is nothing to export, no folder is known or
// the export fails.
QString TFR_Kalender01::TermineExportieren(int art)
{
    if (m_dm.Speicher->events().empty())
        return {};
    const QString basis = ExportOrdner ? ExportOrdner() : QString();
    if (basis.isEmpty())
        return {};
    // The order matches the numbers given in connectActions. The folder is appended without a
    // separator, so the base path has to end with one.
    static const char *const ordner[] = {"XLS/", "TXT/", "HTML/", "XML/"};
    const auto kind = scheduler::ExportKind(std::clamp(art, 0, 3));
    const QString name = GueltigenDateinamenErzeugen(QStringLiteral("Terminexport-%1.%2")
                                                         .arg(m_heute().toString(QStringLiteral("dd.MM.yyyy")),
                                                              scheduler::exportExtension(kind)));
    const QString datei = basis + QLatin1String(ordner[int(kind)]) + name;
    const int jahr = m_heute().year();
    QString fehler;
    {
        // The block ends the wait cursor before the file is opened in its own program.
        Sanduhr s;
        if (!scheduler::exportOccurrences(*m_dm.Speicher, QDateTime(QDate(jahr, 1, 1), QTime(0, 0)),
                                          QDateTime(QDate(jahr + 1, 1, 1), QTime(0, 0)), kind, datei, &fehler, DarfSehen())) {
            // A failure without a text ends quietly; one with a text is shown with its details.
            if (!fehler.isEmpty())
                MeldungAnwendungsfehlerMitDetails(QStringLiteral("Es ist ein Fehler aufgetreten. Der Export konnte nicht durchgeführt werden."),
                                                  fehler);
            return {};
        }
    }
    if (QFile::exists(datei) && DateiOeffnen)
        DateiOeffnen(datei);
    return datei;
}

// Sets up the print from what the page shows: the visible days, the visible users and the style
// nearest to the view.
void TFR_Kalender01::Seitenvorschau()
{
    if (!RechtPruefen(QStringLiteral("xKalender_Seitenvorschau")))
        return;
    scheduler::PrintOptions o;
    o.title = QStringLiteral("Kalender");
    // An empty list of days falls back to the scheduler's current date for both ends.
    const QList<QDate> tage = Planer->visibleDays();
    o.from = tage.isEmpty() ? Planer->date() : tage.front();
    o.to = tage.isEmpty() ? Planer->date() : tage.back();
    for (const scheduler::SchedulerResource &r : Planer->resources())
        if (r.visible)
            o.resources << r.id;
    // The style follows the view.
    switch (m_ansicht) {
    case Jahr: o.style = scheduler::PrintStyle::Yearly; break;
    case Woche: o.style = scheduler::PrintStyle::WeeklyTopToBottom; break;
    // The month is given by one date in it instead of by the first and last visible day.
    case Monat:
        o.style = scheduler::PrintStyle::Monthly;
        o.from = o.to = Planer->date();
        break;
    case Arbeitswoche:
        o.style = scheduler::PrintStyle::WeeklyLeftToRight;
        // True when the working week contains Saturday (0x20) or Sunday (0x40): Monday to Friday,
        // 0x1f, prints without weekends, 0x3f with them.
        o.weekends = Planer->workWeekDays() & (0x20 | 0x40);
        break;
    default: o.style = scheduler::PrintStyle::Daily;
    }
    scheduler::showSchedulePreview(*m_dm.Speicher, o, this);
}

// Writes all entries the user may see to one iCalendar file, without regard to the period or the
// users ticked.
void TFR_Kalender01::ICalendarExportieren()
{
    if (!RechtPruefen(QStringLiteral("xKalender_Neu")))
        return;
    if (FrageJaNein(QStringLiteral("Möchten Sie wirklich alle Termine aus Ihrem Kalender in die Datei exportieren?")) !=
        ferolt::ui::ButtonYes)
        return;
    ferolt::ui::DialogRequest r;
    r.kind = ferolt::ui::DialogKind::SaveFile;
    r.owner = this;
    r.caption = QStringLiteral("Termine in iCalendar-Datei exportieren");
    r.fileName = QStringLiteral("Termine.ics");
    r.filter = QStringLiteral("iCalendar-Dateien (*.ics)|*.ics");
    const ferolt::ui::DialogAnswer a = ferolt::ui::showDialog(r);
    if (a.files.isEmpty())
        return;
    try {
        Sanduhr s;
        // The filter leaves other users' entries out of the file unless the right to see them is
        // there.
        const QByteArray daten = scheduler::exportICalendar(*m_dm.Speicher, DarfSehen());
        // QSaveFile writes beside the target and replaces it on commit, so a failed export leaves
        // an existing file intact.
        QSaveFile datei(a.files.first());
        // A short write counts as a failure too. The exception leads all three cases to the one
        // message below.
        if (!datei.open(QIODevice::WriteOnly) || datei.write(daten) != daten.size() || !datei.commit())
            throw std::runtime_error(datei.errorString().toStdString());
    } catch (const std::exception &x) {
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Es ist ein Fehler aufgetreten. Der Export konnte nicht durchgeführt werden."),
                                          QString::fromUtf8(x.what()));
    }
}

// Reads an iCalendar file into the calendar. The file is checked as a whole first; then the
// callbacks set here decide what a new entry gets, which existing ones may change and how refusals
// and progress are reported.
void TFR_Kalender01::ICalendarImportieren()
{
    if (!RechtPruefen(QStringLiteral("xKalender_OutlookSynchronisation")) || !RechtPruefen(QStringLiteral("xKalender_Neu")))
        return;
    if (FrageJaNein(QStringLiteral("Möchten Sie wirklich alle Termine aus der Datei in Ihren Kalender importieren?")) !=
        ferolt::ui::ButtonYes)
        return;
    ferolt::ui::DialogRequest r;
    r.kind = ferolt::ui::DialogKind::OpenFile;
    r.owner = this;
    r.caption = QStringLiteral("Termine aus iCalendar-Datei importieren");
    r.filter = QStringLiteral("iCalendar-Dateien (*.ics)|*.ics");
    const ferolt::ui::DialogAnswer a = ferolt::ui::showDialog(r);
    if (a.files.isEmpty())
        return;
    const QString pfad = a.files.first();
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Es ist ein Fehler aufgetreten. Der Import konnte nicht durchgeführt werden."),
                                          datei.errorString());
        return;
    }
    const QByteArray daten = datei.readAll();
    QString fehler;
    // Tested before the import, so a file that is no calendar changes nothing and gets a message
    // with its name.
    if (!scheduler::parseICalendar(daten, &fehler)) {
        MeldungFehler(QStringLiteral("Die Datei '%1' ist keine gültige iCalendar-Datei.").arg(pfad));
        return;
    }
    scheduler::ICalImport o;
    // New entries belong to the logged-on user, link nothing and carry the audit of now.
    o.prepareNew = [](SchedulerEvent &e) {
        const QDateTime jetzt = QDateTime::currentDateTime();
        // The zeros mean "no link"; ITEMKIND 0 also keeps the entry in the set that the page's
        // query loads.
        for (const char *f : {"CONTACTID", "CONTACTTYPE", "CREDITID", "DELIVERYID", "DUNNINGID", "INVOICEID", "LETTERID", "OFFERID",
                              "ORDERID", "ITEMKIND"})
            e.custom.insert(QLatin1String(f), 0);
        e.custom.insert(QStringLiteral("EDITUSER"), currentuser::id());
        e.custom.insert(QStringLiteral("INSERTUSER"), currentuser::id());
        e.custom.insert(QStringLiteral("EDITDATE"), jetzt);
        e.custom.insert(QStringLiteral("INSERTDATE"), jetzt);
        if (TGlobal *g = Global(); g && g->glInstallation)
            e.custom.insert(QStringLiteral("LOCATION"), g->glInstallation->isID);
        e.resourceId = currentuser::id();
    };
    // The rights as they stand now: entries of the file the user may not change stay as they are.
    const bool bearbeiten = RechtErteilt(QStringLiteral("xKalender_Bearbeiten"));
    const bool fremdeBearbeiten = RechtErteilt(QStringLiteral("xKalender_FremdeTermineBearbeiten"));
    // Changing another user's entry takes both rights, one's own the first alone. The callbacks
    // refer to local variables and are valid because the import finishes within this method.
    o.mayChange = [&](const SchedulerEvent &e) { return bearbeiten && (!FremderTermin(e.resourceId) || fremdeBearbeiten); };
    QStringList abgelehnt;
    // Another user's entry is named by its text only to whom may see it.
    const bool fremdeSehen = RechtErteilt(QStringLiteral("xKalender_FremdeTermineAnzeigen"));
    int fremdeVerborgen = 0;
    // Refused entries the user may not see are counted and not named, so the message does not give
    // away their text.
    o.refused = [&](const SchedulerEvent &e) {
        if (FremderTermin(e.resourceId) && !fremdeSehen)
            ++fremdeVerborgen;
        else
            abgelehnt << e.caption;
    };
    bool gestartet = false;
    o.progress = [&gestartet](int erledigt, int gesamt) {
        // The window opens with the first progress report, when the total is known. An import that
        // fails before that shows none, and the flag then prevents closing one below.
        if (!gestartet) {
            FortschrittsAnzeigeStarten(QStringLiteral("Termine synchronisieren"), QStringLiteral("Kalenderdatei auslesen..."), false,
                                       gesamt, true);
            gestartet = true;
        }
        FortschrittsAnzeigeAktualisieren(QStringLiteral("Kalenderdatei auslesen..."), true, erledigt);
        // False tells the import that the user has cancelled.
        return !FortschrittAbgebrochen;
    };
    const int ergebnis = scheduler::importICalendar(*m_dm.Speicher, daten, o, &fehler);
    if (gestartet)
        FortschrittsAnzeigeBeenden();
    // A negative result without a text shows nothing; refusals are reported when the result is not
    // negative.
    if (ergebnis < 0 && !fehler.isEmpty())
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Es ist ein Fehler aufgetreten. Der Import konnte nicht durchgeführt werden."),
                                          fehler);
    else if (ergebnis >= 0 && (!abgelehnt.isEmpty() || fremdeVerborgen > 0)) {
        // The hidden entries follow the named ones as one line, in the singular or with their
        // number: three give "(3 Termine anderer Benutzer)".
        if (fremdeVerborgen == 1)
            abgelehnt << QStringLiteral("(ein Termin eines anderen Benutzers)");
        else if (fremdeVerborgen > 1)
            abgelehnt << QStringLiteral("(%1 Termine anderer Benutzer)").arg(fremdeVerborgen);
        MeldungHinweis(QStringLiteral("Diese Termine der Datei wurden nicht übernommen, weil Sie sie nicht bearbeiten dürfen:\n\n%1")
                           .arg(abgelehnt.join(QLatin1Char('\n'))));
    }
    // Runs after a failed or cancelled import as well, since some entries may have been taken over
    // by then.
    Planer->reload();
    if (ListeAktiv())
        ListeFuellen();
}

// ---- entry routines

namespace {
// The one data module of the program, empty until the calendar is first shown.
std::unique_ptr<TFR_KalenderDM> &datenModul()
{
    static std::unique_ptr<TFR_KalenderDM> dm;
    return dm;
}
// The pointer turns null by itself when the panel deletes the page as its child, so
// KalenderAnzeigen then builds a new one instead of using a dead one.
QPointer<TFR_Kalender01> &rahmen()
{
    static QPointer<TFR_Kalender01> f;
    return f;
}
} // namespace

// Shows the calendar in the panel and builds data module and page when they are missing. geheZu
// takes effect with a new page; one that already exists keeps its day and view.
QWidget *KalenderAnzeigen(QWidget *panel, const QDate &geheZu)
{
    Sanduhr s;
    if (!datenModul())
        datenModul() = std::make_unique<TFR_KalenderDM>();
    if (!rahmen()) {
        rahmen() = new TFR_Kalender01(*datenModul(), geheZu, panel);
        listPagePlaceIntoPanel(rahmen(), panel);
    }
    rahmen()->show();
    rahmen()->Planer->setFocus();
    // Needed for an existing page too: in the meantime the main window may have been working with
    // another page's grid.
    rahmen()->HauptfensterGridAktualisieren();
    return rahmen();
}

// The page goes first, since it uses the data module up to its destructor. The module is closed
// but kept, and the next page opens it again.
void KalenderFrameSchliessen()
{
    delete rahmen().data();
    if (datenModul())
        datenModul()->Schliessen();
}

// Same order, but the data module goes too. Deleting is harmless when there is no page, as delete
// accepts null.
void KalenderFreigeben()
{
    delete rahmen().data();
    datenModul().reset();
}

TFR_Kalender01 *KalenderFrame() { return rahmen(); }

// Hands the scheduler the calendar's dialogs and texts. Without this call EditorErzeugen returns
// null and neither "Neu..." nor "Bearbeiten..." opens anything, so it has to run before the page
// is used.
void KalenderEditorKlassenRegistrieren()
{
    scheduler::EditorClasses &k = scheduler::editorClasses();
    k.eventEditor = [](scheduler::SchedulerStorage &speicher, const SchedulerEvent &e, QWidget *eltern) -> std::unique_ptr<QDialog> {
        return std::make_unique<TFO_KalenderEintragNeuBearbeiten01>(speicher, e, eltern);
    };
    k.recurrenceEditor = &SerienDialogAusfuehren;
    k.dueText = &ErinnerungsZeitText;
    k.recurrenceDescription = &SerienBeschreibung;
}

} // namespace ferolt::calendar
