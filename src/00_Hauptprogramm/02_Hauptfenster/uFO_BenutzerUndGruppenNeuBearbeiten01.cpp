/*
 * Runs the modal window for user groups and their users: groups on the left, the focused group's
 * users on the right, the focused user's details below. BenutzerverwaltungAnzeigen builds the data
 * module, whose transaction carries the window's reads and changes, and commits only after the
 * window was accepted. Focusing a group leads through gruppeGewechselt to benutzerLaden, which
 * reruns the user query and ends in BenutzerAuswaehlen, where selection, actions and details are
 * brought in line. While the lists are refilled, m_laden silences the selection handlers. Actions
 * check rights before changing rows, then set DatenWurdenGeaendert and reload.
 */
#include "uFO_BenutzerUndGruppenNeuBearbeiten01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"

#include "UserAdminSupport.h"
#include "uFO_BenutzerNeuBearbeiten01.h"
#include "uFO_GruppeNeuBearbeiten01.h"
#include "uUN_Benutzer.h"
#include "uUN_Benutzerrechte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/SplitterAnteilSpeicher.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/SaveCancelRow.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/GridServerSorting.h"
#include "ui/grids/GridViewEvents.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Marks a drag of users from the list. The group table accepts this format alone and refuses any
// other content.
const QString BenutzerMime = QStringLiteral("application/x-ferolt-benutzer-ids");
const QString SavepointName = QStringLiteral("BenutzerGruppeNeu");
const QString Einstellungsname = QStringLiteral("FO_BenutzerUndGruppenNeuBearbeiten01");
const QString ExportName = QStringLiteral("Benutzerliste");

// A group is a set of rights: making, changing or deleting one also needs the rights management.
bool gruppenVerwalten(TBenutzerrecht TBenutzerrechte::*recht)
{
    return useradmin::holds(recht) && useradmin::holds(&TBenutzerrechte::xMitarbeiterverwaltung_GruppenUndRechteVerwalten);
}

// Making a user or a group needs the right to make one ("Neu") besides the right to edit: a group
// may be given editing alone.
bool neuAnlegen() { return useradmin::holds(&TBenutzerrechte::xMitarbeiterverwaltung_Neu); }

// A user or group whose editor is open at another workstation is not deleted under it: that
// editor's save would fail on the delete. The lock test names who edits it.
bool nichtAnderswoInBearbeitung(db::FbTransaction *transaktion, const QString &tabelle, int id)
{
    // The scope is local and gone when the function returns, so the answer describes only this
    // moment. Callers therefore ask directly before they change the row.
    db::RecordLockScope sperre;
    return editors::lockForEditor(transaktion, tabelle, id, false, sperre) == editors::EditorLock::Held;
}

// The users of a deleted group move to the unassigned ones: none of them while its editor is open
// elsewhere, so the group stays whole until that editor is closed.
bool keinBenutzerAnderswoInBearbeitung(db::FbTransaction *transaktion, int gruppe)
{
    db::FbQuery q(useradmin::sharedConnection(), transaktion);
    q.sql() << QStringLiteral("select ID from BAS_USERS where (USERGROUPID = :GRUPPE)");
    q.param(QStringLiteral("GRUPPE")).setInteger(gruppe);
    q.open();
    // The IDs are collected and the query closed before the first lock test runs. There is no
    // filter on HIDDEN, so users the list does not show are tested too.
    QList<int> benutzer;
    for (; !q.eof(); q.next())
        benutzer << q.fieldByIndex(0).asInteger();
    q.close();
    for (int id : benutzer)
        if (!nichtAnderswoInBearbeitung(transaktion, QStringLiteral("BAS_USERS"), id))
            return false;
    return true;
}

// Reads the group from the database within the transaction, so moves made in this window already
// count. A user that does not exist gives -1000, the value used throughout this window for "none".
int gruppeDesBenutzers(db::FbTransaction *transaktion, int benutzerID)
{
    db::FbQuery q(useradmin::sharedConnection(), transaktion);
    q.sql() << QStringLiteral("select USERGROUPID from BAS_USERS where (ID = :ID)");
    q.param(QStringLiteral("ID")).setInteger(benutzerID);
    q.open();
    return q.isEmpty() ? -1000 : q.field(QStringLiteral("USERGROUPID")).asInteger();
}

// The group grid takes users dropped on a group row.
class GruppenTabelle : public QTableWidget
{
public:
    GruppenTabelle(TFO_BenutzerUndGruppenNeuBearbeiten01 *fenster, QWidget *parent)
        : QTableWidget(parent), m_fenster(fenster)
    {
        setAcceptDrops(true);
        viewport()->setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DropOnly);
    }

protected:
    // On entering only the format is tested. Whether the row under the pointer may take the users
    // depends on the position and is decided on each move.
    void dragEnterEvent(QDragEnterEvent *e) override
    {
        if (e->mimeData()->hasFormat(BenutzerMime))
            e->acceptProposedAction();
        else
            e->ignore();
    }
    void dragMoveEvent(QDragMoveEvent *e) override
    {
        if (e->mimeData()->hasFormat(BenutzerMime) && m_fenster->GruppenDragOver(e->position().toPoint()))
            e->acceptProposedAction();
        else
            e->ignore();
    }
    void dropEvent(QDropEvent *e) override
    {
        // The target is tested once more with the final position, so GruppenDrop is not reached
        // over empty space or over the group already shown.
        if (!e->mimeData()->hasFormat(BenutzerMime) || !m_fenster->GruppenDragOver(e->position().toPoint())) {
            e->ignore();
            return;
        }
        e->acceptProposedAction();
        m_fenster->GruppenDrop(e->position().toPoint());
    }

private:
    TFO_BenutzerUndGruppenNeuBearbeiten01 *m_fenster;
};

// A column the data set lacks reads as empty text, just like a blank value, so callers need a
// single test to leave a line out.
QString textOf(db::DataSet &q, const char *spalte)
{
    db::Field *f = q.findField(QLatin1String(spalte));
    return f ? f->asString().trimmed() : QString();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Data module

TFO_BenutzerUndGruppenNeuBearbeitenDM::TFO_BenutzerUndGruppenNeuBearbeitenDM(db::FbTransaction *transaktion)
    : EditorTransaktion(useradmin::sharedConnection(), transaktion)
{
    db::FbConnection *c = useradmin::sharedConnection();
    // From here on the parameter means the editor's transaction, whether it was passed in or
    // opened by EditorTransaktion. Both queries must share it to see each other's changes.
    transaktion = EditorTransaktion.get();
    IBOQuerySUP_USER_GROUPS = std::make_unique<db::FbQuery>(c, transaktion);
    // Besides ordinary groups only -2 and -3 are listed. Group -3 receives deleted users and the
    // users of deleted groups.
    IBOQuerySUP_USER_GROUPS->sql() << QStringLiteral("select *") << QStringLiteral("from SUP_USER_GROUPS")
                                   << QStringLiteral("where (ID  > 0) or ((ID = -2) or (ID = -3));");
    IBOQuerySUP_USER_GROUPS->setReadOnly(true);
    // The group is a parameter that benutzerLaden sets before each opening. Users deleted in this
    // window carry HIDDEN = -1 and therefore vanish from every group's list, even from group -3
    // where they now belong.
    IBOQueryBAS_USERS = std::make_unique<db::FbQuery>(c, transaktion);
    // The program's internal users (SYSTEM, SUPERUSER) are nobody to administer: of the built-in
    // users only the Administrator is listed.
    IBOQueryBAS_USERS->sql() << QStringLiteral("select *") << QStringLiteral("from BAS_USERS")
                             << QStringLiteral("where ((USERGROUPID = :USERGROUPID) and (HIDDEN <> -1)) or ((USERGROUPID = :USERGROUPID) and (ID = -102));");
    IBOQueryBAS_USERS->setReadOnly(true);
}

// The queries are closed in the destructor body because the members, and with them the
// transaction, are destroyed only afterwards.
TFO_BenutzerUndGruppenNeuBearbeitenDM::~TFO_BenutzerUndGruppenNeuBearbeitenDM()
{
    IBOQuerySUP_USER_GROUPS->close();
    IBOQueryBAS_USERS->close();
}

// The window has no input fields of its own to check, so the result is always empty. Only stale
// error entries are cleared.
void TFO_BenutzerUndGruppenNeuBearbeitenDM::DatensatzPruefung(QString &ergebnis)
{
    ergebnis.clear();
    SteuerElementZuordnung.FehlerEintraegeLoeschen();
}

// ---------------------------------------------------------------------------------------------
// Window

TFO_BenutzerUndGruppenNeuBearbeiten01::TFO_BenutzerUndGruppenNeuBearbeiten01(TFO_BenutzerUndGruppenNeuBearbeitenDM &dm,
                                                                             QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(Einstellungsname);
    setWindowTitle(QStringLiteral("Gruppenverwaltung"));
    buildUi();
    // Return on a group pressed "Gruppe hinzufügen", the window's first button.
    ferolt::ui::EnterAsTab::install(this);
    resize(900, 600);
    // The user's splitter position and user grid as he left them.
    cxPropertiesStoreBenutzerUndGruppen = std::make_unique<TSplitterAnteilSpeicher>(
        [this] { return RzSplitterRechteSeite; }, QStringLiteral("RzSplitterRechteSeite"));
    FormEinstellungenWiederherstellen(cxPropertiesStoreBenutzerUndGruppen.get(), Einstellungsname);
    FormGridLayoutLaden(this, cxGridBenutzerListe);
    GridServerSortierungEinrichten(cxGridBenutzerListe, QString());
    cxGridBenutzerListeDBTableView->onKeyDown = [](grid::GridView *v, int key, Qt::KeyboardModifiers m) {
        glGridViewEreignisse().cxGridViewKeyDownGrouping(v, key, m);
    };
    // Counted after the stored layout was loaded. Otherwise a grouping restored from the last
    // session would look like a change made by the user.
    m_gruppierteSpalten = int(cxGridBenutzerListeDBTableView->groupedColumns().size());
    // The filling comes last, when the grid has its layout and the handlers are connected. The
    // value -1000 asks for no particular group, so the first one gets the focus.
    gruppenLaden(-1000);
}

// The settings are saved here because the child widgets still exist in the destructor body; the
// base class deletes them later. This happens however the window was closed, so a cancelled edit
// keeps its layout too.
TFO_BenutzerUndGruppenNeuBearbeiten01::~TFO_BenutzerUndGruppenNeuBearbeiten01()
{
    GridActions.reset();
    FormEinstellungenSpeichern(cxPropertiesStoreBenutzerUndGruppen.get(), Einstellungsname);
    FormGridLayoutSpeichern(this, cxGridBenutzerListe);
}

void TFO_BenutzerUndGruppenNeuBearbeiten01::buildUi()
{
    auto *haupt = new QVBoxLayout(this);
    auto *oben = new QSplitter(Qt::Horizontal, this);

    auto *links = new QGroupBox(QStringLiteral("Benutzergruppen"), oben);
    auto *vl = new QVBoxLayout(links);
    cxGridBenutzerGruppen = new GruppenTabelle(this, links);
    cxGridBenutzerGruppen->setColumnCount(3);
    cxGridBenutzerGruppen->horizontalHeader()->hide();
    cxGridBenutzerGruppen->verticalHeader()->hide();
    cxGridBenutzerGruppen->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    cxGridBenutzerGruppen->horizontalHeader()->setSectionResizeMode(SpalteBearbeiten, QHeaderView::ResizeToContents);
    cxGridBenutzerGruppen->horizontalHeader()->setSectionResizeMode(SpalteLoeschen, QHeaderView::ResizeToContents);
    cxGridBenutzerGruppen->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridBenutzerGruppen->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGridBenutzerGruppen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LinkGruppeHinzufuegen1 = new QPushButton(QStringLiteral("Gruppe hinzufügen"), links);
    LinkGruppeHinzufuegen2 = new QPushButton(QStringLiteral("Gruppe hinzufügen"), links);
    vl->addWidget(LinkGruppeHinzufuegen1);
    vl->addWidget(cxGridBenutzerGruppen);
    vl->addWidget(LinkGruppeHinzufuegen2);

    RzSplitterRechteSeite = new QSplitter(Qt::Vertical, oben);
    RzSplitterRechteSeite->setObjectName(QStringLiteral("RzSplitterRechteSeite"));
    QSplitter *rechts = RzSplitterRechteSeite;
    cxGroupBoxBenuterListe = new QGroupBox(QStringLiteral("Benutzerliste"), rechts);
    auto *vb = new QVBoxLayout(cxGroupBoxBenuterListe);
    cxGridBenutzerListe = new grid::GridControl(cxGroupBoxBenuterListe);
    cxGridBenutzerListe->setObjectName(QStringLiteral("cxGridBenutzerListe"));
    m_benutzerModell = new grid::DatasetModel(this);
    m_benutzerModell->setKeyFieldName(QStringLiteral("ID"));
    // The model is tied to the query once. Switching groups only reopens the query with another
    // parameter and never replaces the model.
    m_benutzerModell->setDataSet(m_dm.IBOQueryBAS_USERS.get());
    grid::GridView *v = cxGridBenutzerListe->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridBenutzerListeDBTableView1"));
    cxGridBenutzerListeDBTableView = v;
    v->setKeyFieldName(QStringLiteral("ID"));
    // The column is hidden from the user but must stay: benutzerIDInZeile reads the user's ID from
    // it.
    grid::GridColumn *id = v->addColumn(v->name() + QStringLiteral("ID"), QStringLiteral("ID"), QStringLiteral("ID"));
    id->setVisible(false);
    id->setVisibleForCustomization(false);
    struct Spalte
    {
        const char *feld, *titel;
        int breite;
    };
    // Together as wide as the list at the window's opening size.
    for (const Spalte &s : {Spalte{"TITLE", "Titel", 80}, Spalte{"NAME2", "Vorname", 140}, Spalte{"NAME1", "Nachname", 150}})
        v->addColumn(v->name() + QLatin1String(s.feld), QLatin1String(s.feld), QString::fromUtf8(s.titel))->setWidth(s.breite);
    v->editing = false;
    v->setGroupByBox(false);
    v->setFilterRowVisible(false);
    v->setFilterBoxVisible(false);
    v->caseInsensitive = true;
    // Sorted by last name until the user sorts otherwise (his stored layout wins).
    v->sortBy(v->columnByFieldName(QStringLiteral("NAME1")), grid::soAscending);
    v->setDataModel(m_benutzerModell);
    cxGridBenutzerListe->setActiveView(v);
    // A drag of the selected users starts on the rows.
    cxGridBenutzerListe->body()->viewport()->installEventFilter(this);
    PopupMenuBenutzerListe = new QMenu(ExportName, this);
    PopupMenuBenutzerListe->setTitle(ExportName);
    cxGridBenutzerListe->setPopupMenu(PopupMenuBenutzerListe);
    GridActions = std::make_unique<TGridActionsBereitstellen>(cxGridBenutzerListe);
    connect(PopupMenuBenutzerListe, &QMenu::aboutToShow, this, &TFO_BenutzerUndGruppenNeuBearbeiten01::PopupMenuAufbauen);
    vb->addWidget(cxGridBenutzerListe);
    auto *knoepfeBenutzer = new QHBoxLayout;
    ButtonNeu = new QPushButton(QStringLiteral("Neu"), cxGroupBoxBenuterListe);
    ButtonBearbeiten = new QPushButton(QStringLiteral("Bearbeiten"), cxGroupBoxBenuterListe);
    ButtonLoeschen = new QPushButton(QStringLiteral("Löschen"), cxGroupBoxBenuterListe);
    knoepfeBenutzer->addStretch();
    for (QPushButton *b : {ButtonNeu, ButtonBearbeiten, ButtonLoeschen}) {
        // In a dialog such buttons would otherwise become the default button on focus and answer
        // Return.
        b->setAutoDefault(false);
        knoepfeBenutzer->addWidget(b);
    }
    vb->addLayout(knoepfeBenutzer);
    auto *details = new QGroupBox(QStringLiteral("Benutzerdetails"), rechts);
    auto *vd = new QVBoxLayout(details);
    cxRichEditVorschau = new QTextEdit(details);
    cxRichEditVorschau->setReadOnly(true);
    cxRichEditVorschau->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    vd->addWidget(cxRichEditVorschau);
    haupt->addWidget(oben, 1);

    const ferolt::ui::SaveCancelRow knoepfe = ferolt::ui::addSaveCancelRow(this, haupt, editors::ResultAbort);
    ButtonAbbrechen = knoepfe.cancelButton;
    ButtonSpeichern = knoepfe.saveButton;
    ActionAbbrechen = knoepfe.cancelAction;
    ActionSpeichern = knoepfe.saveAction;
    JvBalloonHintInfo = new ferolt::ui::BalloonHint(this);
    // Its refusals name a user or a group, not a field: error icon and sound, no field header.
    JvBalloonHintInfo->setIcon(ferolt::ui::BalloonHint::Icon::Error);
    JvBalloonHintInfo->setPlaySound(true);
    ferolt::ui::hideBalloonsOnAnyKey(this);

    auto aktion = [this](const QString &text, QKeySequence taste) {
        auto *a = new QAction(text, this);
        if (!taste.isEmpty())
            a->setShortcut(taste);
        // A shortcut works only once its action belongs to a widget. Without this call F2, F3 and
        // F4 would do nothing.
        addAction(a);
        return a;
    };
    ActionBenutzerNeu = aktion(QStringLiteral("Neu"), Qt::Key_F2);
    ActionBenutzerBearbeiten = aktion(QStringLiteral("Bearbeiten"), Qt::Key_F3);
    ActionBenutzerLoeschen = aktion(QStringLiteral("Löschen"), Qt::Key_F4);
    ActionGruppeHinzufuegen = aktion(QStringLiteral("Gruppe Hinzufügen"), QKeySequence());
    ActionGruppeBearbeiten = aktion(QStringLiteral("Gruppe bearbeiten"), QKeySequence());
    ActionBenutzerBearbeiten->setEnabled(false);
    ActionBenutzerLoeschen->setEnabled(false);

    connect(ActionBenutzerNeu, &QAction::triggered, this, &TFO_BenutzerUndGruppenNeuBearbeiten01::BenutzerNeu);
    connect(ActionBenutzerBearbeiten, &QAction::triggered, this, &TFO_BenutzerUndGruppenNeuBearbeiten01::BenutzerBearbeiten);
    connect(ActionBenutzerLoeschen, &QAction::triggered, this, &TFO_BenutzerUndGruppenNeuBearbeiten01::BenutzerLoeschen);
    connect(ActionGruppeHinzufuegen, &QAction::triggered, this, &TFO_BenutzerUndGruppenNeuBearbeiten01::GruppeHinzufuegen);
    connect(ActionGruppeBearbeiten, &QAction::triggered, this,
            [this] { GruppeBearbeiten(cxGridBenutzerGruppen->currentRow()); });
    // The buttons go through the actions, so a disabled action also stops a click, and key and
    // button share one path.
    connect(ButtonNeu, &QPushButton::clicked, ActionBenutzerNeu, &QAction::trigger);
    connect(ButtonBearbeiten, &QPushButton::clicked, ActionBenutzerBearbeiten, &QAction::trigger);
    connect(ButtonLoeschen, &QPushButton::clicked, ActionBenutzerLoeschen, &QAction::trigger);
    // A push button does not follow an action's enabled state by itself, so the change signal
    // carries it over.
    connect(ActionBenutzerBearbeiten, &QAction::changed, this, [this] { ButtonBearbeiten->setEnabled(ActionBenutzerBearbeiten->isEnabled()); });
    connect(ActionBenutzerLoeschen, &QAction::changed, this, [this] { ButtonLoeschen->setEnabled(ActionBenutzerLoeschen->isEnabled()); });
    // The actions were disabled before these connections existed, so the buttons missed that
    // change and are set by hand.
    ButtonBearbeiten->setEnabled(false);
    ButtonLoeschen->setEnabled(false);
    connect(LinkGruppeHinzufuegen1, &QPushButton::clicked, ActionGruppeHinzufuegen, &QAction::trigger);
    connect(LinkGruppeHinzufuegen2, &QPushButton::clicked, ActionGruppeHinzufuegen, &QAction::trigger);

    // Moving between columns of the same row also reports a new current cell. Comparing the rows
    // avoids running the user query again for the same group.
    connect(cxGridBenutzerGruppen, &QTableWidget::currentCellChanged, this, [this](int zeile, int, int vorher, int) {
        if (!m_laden && zeile != vorher)
            gruppeGewechselt();
    });
    connect(cxGridBenutzerGruppen, &QTableWidget::cellClicked, this, [this](int zeile, int spalte) {
        if (spalte == SpalteBearbeiten)
            GruppeBearbeiten(zeile);
        else if (spalte == SpalteLoeschen)
            GruppeLoeschen(zeile);
    });
    // Limited to the name column because the other two already act on a single click; a double
    // click there would start their action again.
    connect(cxGridBenutzerGruppen, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int spalte) {
        if (spalte == 0)
            GruppeBearbeiten(zeile);
    });
    // A program-made selection is skipped here, since BenutzerAuswaehlen updates actions and
    // details itself once it has finished.
    connect(v->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_laden)
            return;
        AktionenAktualisieren();
        DetailsAnzeigen();
    });
    connect(v, &grid::GridView::focusChanged, this, [this] {
        if (!m_laden)
            DetailsAnzeigen();
    });
    // A new grouping shows all its groups open, once the grid has built its group rows.
    const auto gruppierungGeaendert = [this, v] {
        // The signals also come for sorting, width or data changes. Only a different number of
        // grouped columns opens the groups: going from 0 to 1 does, a new sort order does not, so
        // groups the user closed stay closed.
        const int gruppiert = int(v->groupedColumns().size());
        if (gruppiert != m_gruppierteSpalten) {
            m_gruppierteSpalten = gruppiert;
            QMetaObject::invokeMethod(this, &TFO_BenutzerUndGruppenNeuBearbeiten01::gruppenAufklappen, Qt::QueuedConnection);
        }
    };
    connect(v, &grid::GridView::rowsChanged, this, gruppierungGeaendert);
    connect(v, &grid::GridView::layoutChanged, this, gruppierungGeaendert);
    connect(v, &grid::GridView::filterChanged, this, &TFO_BenutzerUndGruppenNeuBearbeiten01::gruppenAufklappen);
    // Double clicks on group rows are ignored, as no user stands behind them.
    connect(cxGridBenutzerListe, &grid::GridControl::rowDoubleClicked, this, [this](int zeile) {
        if (cxGridBenutzerListeDBTableView->rowKind(zeile) == grid::RowKind::Data)
            BenutzerBearbeiten();
    });
}

// Finds a group's row by the ID kept in the name item's user data, since labels need not be
// unique. Returns -1 when the group is not listed.
int TFO_BenutzerUndGruppenNeuBearbeiten01::gruppenZeile(int gruppenID) const
{
    for (int i = 0; i < cxGridBenutzerGruppen->rowCount(); ++i)
        if (cxGridBenutzerGruppen->item(i, 0)->data(Qt::UserRole).toInt() == gruppenID)
            return i;
    return -1;
}

// Returns -1000 when no row is current. Zero or a plain negative value would not do, because
// built-in groups have negative IDs.
int TFO_BenutzerUndGruppenNeuBearbeiten01::fokussierteGruppenID() const
{
    const int z = cxGridBenutzerGruppen->currentRow();
    return z < 0 ? -1000 : cxGridBenutzerGruppen->item(z, 0)->data(Qt::UserRole).toInt();
}

// Group header rows and a missing focus (a negative row) give -1000, so callers can pass any row
// number.
int TFO_BenutzerUndGruppenNeuBearbeiten01::benutzerIDInZeile(int zeile) const
{
    grid::GridView *v = cxGridBenutzerListeDBTableView;
    if (zeile < 0 || v->rowKind(zeile) != grid::RowKind::Data)
        return -1000;
    return v->value(zeile, v->columnByFieldName(QStringLiteral("ID"))).toInt();
}

int TFO_BenutzerUndGruppenNeuBearbeiten01::fokussierteBenutzerID() const
{
    return benutzerIDInZeile(cxGridBenutzerListeDBTableView->focusedRowIndex());
}

// Walks the selected rows and leaves out group headers, so the size of the list is the number of
// users and not of rows.
QList<int> TFO_BenutzerUndGruppenNeuBearbeiten01::ausgewaehlteBenutzerIDs() const
{
    QList<int> ids;
    for (int zeile : cxGridBenutzerListeDBTableView->selectedRowIndexes())
        if (const int id = benutzerIDInZeile(zeile); id != -1000)
            ids << id;
    return ids;
}

// Moving the current cell fires the change handler, which loads that group's users. An unknown ID
// leaves the focus where it is.
void TFO_BenutzerUndGruppenNeuBearbeiten01::GruppeFokussieren(int gruppenID)
{
    const int z = gruppenZeile(gruppenID);
    if (z >= 0)
        cxGridBenutzerGruppen->setCurrentCell(z, 0);
}

// Selects the listed users that are visible in the grid and focuses the first of them. IDs not
// found are passed over, and an empty list leaves nothing selected. The handlers are silenced so
// actions and details are refreshed once at the end, not for each row.
void TFO_BenutzerUndGruppenNeuBearbeiten01::BenutzerAuswaehlen(const QList<int> &ids)
{
    m_laden = true;
    grid::GridView *v = cxGridBenutzerListeDBTableView;
    v->clearSelection();
    bool erster = true;
    for (int i = 0; i < v->rowCount(); ++i) {
        if (!ids.contains(benutzerIDInZeile(i)))
            continue;
        if (erster)
            v->setFocusedRowIndex(i);
        // The first hit passes false and later ones true, so the selection starts with the first
        // row and the others are added to it.
        v->selectRow(i, !erster);
        erster = false;
    }
    m_laden = false;
    AktionenAktualisieren();
    DetailsAnzeigen();
}

// Reads the groups again, sorts them by label in the user's locale and restores the focus. A given
// ID is focused; -1000 keeps the group focused before. If that group is gone, for example after it
// was deleted, the first row takes its place.
void TFO_BenutzerUndGruppenNeuBearbeiten01::gruppenLaden(int fokusID)
{
    m_laden = true;
    // Must be read before the table is emptied, because emptying it loses the current row.
    const int vorher = fokusID != -1000 ? fokusID : fokussierteGruppenID();
    db::FbQuery &q = *m_dm.IBOQuerySUP_USER_GROUPS;
    q.close();
    q.open();
    QList<QPair<QString, int>> gruppen;
    for (q.first(); !q.eof(); q.next())
        gruppen.append({q.field(QStringLiteral("LABEL")).asString(), q.field(QStringLiteral("ID")).asInteger()});
    std::sort(gruppen.begin(), gruppen.end(),
              [](const auto &a, const auto &b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    cxGridBenutzerGruppen->setRowCount(0);
    cxGridBenutzerGruppen->setRowCount(int(gruppen.size()));
    for (int i = 0; i < gruppen.size(); ++i) {
        auto *label = new QTableWidgetItem(gruppen[i].first);
        label->setData(Qt::UserRole, gruppen[i].second);
        cxGridBenutzerGruppen->setItem(i, 0, label);
        cxGridBenutzerGruppen->setItem(i, SpalteBearbeiten, new QTableWidgetItem(QStringLiteral("Bearbeiten")));
        cxGridBenutzerGruppen->setItem(i, SpalteLoeschen, new QTableWidgetItem(QStringLiteral("Löschen")));
    }
    // Forgetting the remembered group marks the user list as outdated. Setting the current cell
    // then normally triggers gruppeGewechselt, which stores the new ID.
    m_gruppe = -1000;
    m_laden = false;
    int z = gruppenZeile(vorher);
    if (z < 0 && cxGridBenutzerGruppen->rowCount() > 0)
        z = 0;
    if (z >= 0)
        cxGridBenutzerGruppen->setCurrentCell(z, 0);
    // Covers the case where setting the cell raised no change. After a normal change both IDs
    // already agree and the users are not loaded twice.
    if (fokussierteGruppenID() != m_gruppe)
        gruppeGewechselt();
}

// Reopens the user query for a group and puts the focus on the given user, or on the first data
// row when the ID is -1000. With grouping on, row 0 may be a group header, so the search runs on
// to the first row that yields a user.
void TFO_BenutzerUndGruppenNeuBearbeiten01::benutzerLaden(int gruppenID, int fokusID)
{
    m_laden = true;
    db::FbQuery &q = *m_dm.IBOQueryBAS_USERS;
    q.close();
    q.param(QStringLiteral("USERGROUPID")).setInteger(gruppenID);
    cxGridBenutzerListeDBTableView->clearSelection();
    q.open();
    // The grid's model has read the rows as the query opened.
    gruppenAufklappen();
    m_laden = false;
    // A group without users shows no details: those of the last group's user stayed.
    cxRichEditVorschau->clear();
    // Without this reset DetailsAnzeigen would take an edited user with the same ID as already
    // shown and leave the cleared preview empty.
    m_detailsFuer = -1000;
    QList<int> fokus;
    if (fokusID != -1000)
        fokus << fokusID;
    else
        for (int i = 0; i < cxGridBenutzerListeDBTableView->rowCount() && fokus.isEmpty(); ++i)
            if (const int id = benutzerIDInZeile(i); id != -1000)
                fokus << id;
    BenutzerAuswaehlen(fokus);
}

// Records the group before loading, so gruppenLaden can tell that the switch has been handled. The
// list's title then takes the group's name.
void TFO_BenutzerUndGruppenNeuBearbeiten01::gruppeGewechselt()
{
    m_gruppe = fokussierteGruppenID();
    benutzerLaden(m_gruppe, -1000);
    const int z = cxGridBenutzerGruppen->currentRow();
    cxGroupBoxBenuterListe->setTitle(QStringLiteral("%1 - %2").arg(
        QStringLiteral("Benutzerliste"), z < 0 ? QString() : cxGridBenutzerGruppen->item(z, 0)->text()));
    AktionenAktualisieren();
}

// Deleting needs a focused user with a positive ID who is not the one logged on. User -102 can
// therefore be edited but not deleted. Both actions also need a selection, although they work on
// the focused user.
void TFO_BenutzerUndGruppenNeuBearbeiten01::AktionenAktualisieren()
{
    const int ausgewaehlt = int(ausgewaehlteBenutzerIDs().size());
    const int id = fokussierteBenutzerID();
    ActionBenutzerLoeschen->setEnabled(id > 0 && id != useradmin::loggedOnUserId() && ausgewaehlt > 0);
    ActionBenutzerBearbeiten->setEnabled(ausgewaehlt > 0);
}

void TFO_BenutzerUndGruppenNeuBearbeiten01::DetailsAnzeigen()
{
    const int id = fokussierteBenutzerID();
    // Selection and focus signals often arrive together for one click. The text is built only when
    // the user differs from the one shown.
    if (id == m_detailsFuer)
        return;
    m_detailsFuer = id;
    cxRichEditVorschau->clear();
    db::FbQuery &q = *m_dm.IBOQueryBAS_USERS;
    // The details come from the open list query: locate moves its cursor to the user, so no
    // further query is needed. Without a focused or found user the preview stays empty.
    if (id == -1000 || !q.locate(QStringLiteral("ID"), id))
        return;
    QTextCursor c(cxRichEditVorschau->document());
    QTextCharFormat fett;
    fett.setFontWeight(QFont::Bold);
    const QTextCharFormat normal;
    auto zeile = [&](const QString &text, const QTextCharFormat &f) {
        c.insertText(text, f);
        // The new paragraph starts in plain format, so bold type does not run on into the next
        // line.
        c.insertBlock(QTextBlockFormat(), normal);
    };
    // An empty title would leave two blanks in a row; simplified reduces them to one and trims the
    // ends.
    zeile(QStringList{textOf(q, "SALUTATION"), textOf(q, "TITLE"), textOf(q, "NAME2"), textOf(q, "NAME1")}.join(QLatin1Char(' ')).simplified(), fett);
    for (const char *s : {"FIRM_POSITION", "DEPARTMENT"})
        if (!textOf(q, s).isEmpty())
            zeile(textOf(q, s), normal);
    zeile(QString(), normal);
    bool kontakt = false;
    const std::pair<const char *, const char *> kontakte[] = {
        {"PHONE", "Telefon:"}, {"MOBILE", "Mobil:"}, {"FAX", "Fax:"}, {"EMAIL", "EMail:"}};
    for (const auto &[spalte, label] : kontakte)
        if (!textOf(q, spalte).isEmpty()) {
            zeile(QString::fromUtf8(label) + QLatin1Char('\t') + textOf(q, spalte), normal);
            kontakt = true;
        }
    // The blank line after the contact data appears only when at least one contact line was
    // written, so no double gap arises.
    if (kontakt)
        zeile(QString(), normal);
    zeile(QStringLiteral("Zeichen:\t\t") + textOf(q, "USERCODE"), normal);
    zeile(QStringLiteral("Schlüssel:\t") + textOf(q, "USERKEY"), normal);
    zeile(QString(), normal);
    zeile(QStringLiteral("Benutzername:\t") + textOf(q, "USERNAME"), normal);
    const int z = cxGridBenutzerGruppen->currentRow();
    zeile(QStringLiteral("Ist Mitglied von:\t") + (z < 0 ? QString() : cxGridBenutzerGruppen->item(z, 0)->text().trimmed()), normal);
    zeile(QString(), normal);
    if (!textOf(q, "NOTES").isEmpty()) {
        zeile(QStringLiteral("Anmerkungen:"), fett);
        c.insertText(textOf(q, "NOTES"), normal);
    }
    cxRichEditVorschau->moveCursor(QTextCursor::Start);
}

void TFO_BenutzerUndGruppenNeuBearbeiten01::systemHinweis(QWidget *ort, const QString &text)
{
    // The last argument grows with the text: 100 characters give 5000.
    JvBalloonHintInfo->showAt(ort, text, 50 * int(text.size()));
}

void TFO_BenutzerUndGruppenNeuBearbeiten01::systemgruppenHinweis(int zeile, const QString &text)
{
    // The balloon must be shown before it is moved, because showAt places it at the whole table
    // first.
    systemHinweis(cxGridBenutzerGruppen, text);
    // At the cell clicked (the group's "Bearbeiten" or "Löschen"), not below the whole list,
    // where it named no group.
    const QRect zelle = cxGridBenutzerGruppen->visualRect(
        cxGridBenutzerGruppen->model()->index(zeile, std::max(0, cxGridBenutzerGruppen->currentColumn())));
    if (zelle.isValid())
        JvBalloonHintInfo->move(cxGridBenutzerGruppen->viewport()->mapToGlobal(zelle.center()));
}

void TFO_BenutzerUndGruppenNeuBearbeiten01::nachBenutzerAktion()
{
    if (cxGridBenutzerListe->isEnabled())
        cxGridBenutzerListe->setFocus();
    AktionenAktualisieren();
}

// Needs the right to edit and the right to create. The group is passed by reference, and the
// editor hands back the one the user was really saved in, which may differ from the focused group.
void TFO_BenutzerUndGruppenNeuBearbeiten01::BenutzerNeu()
{
    JvBalloonHintInfo->hideBalloon();
    if (!useradmin::holds(&TBenutzerrechte::xMitarbeiterverwaltung_Bearbeiten) || !neuAnlegen()) {
        MeldungFehlendeRechte();
        return;
    }
    int gruppe = fokussierteGruppenID();
    const int id = BenutzerNeuAnlegen(m_dm.transaktion(), gruppe);
    if (id > 0) {
        m_dm.DatenWurdenGeaendert = true;
        // If the user was created in another group, that group is focused first. The load below
        // then runs again with the new ID, because the focus change alone would select the first
        // user.
        if (gruppe != fokussierteGruppenID())
            GruppeFokussieren(gruppe);
        benutzerLaden(gruppe, id);
    }
    nachBenutzerAktion();
}

// Edits the focused user even when several are selected. One's own account is always allowed with
// the edit right; for others the rights of their group decide as well.
void TFO_BenutzerUndGruppenNeuBearbeiten01::BenutzerBearbeiten()
{
    JvBalloonHintInfo->hideBalloon();
    if (!useradmin::holds(&TBenutzerrechte::xMitarbeiterverwaltung_Bearbeiten)) {
        MeldungFehlendeRechte();
        return;
    }
    const int benutzer = fokussierteBenutzerID();
    if (benutzer == -1000)
        return;
    // The password of a user of the rights management would hand out that user's rights.
    if (benutzer != useradmin::loggedOnUserId()
        && !useradmin::mayChangeUsersOf(m_dm.transaktion(), gruppeDesBenutzers(m_dm.transaktion(), benutzer))) {
        MeldungFehlendeRechte();
        return;
    }
    if (BenutzerAendern(m_dm.transaktion(), benutzer) > 0) {
        m_dm.DatenWurdenGeaendert = true;
        // The reload shows the saved values and returns to the same user. If the editor moved that
        // user to another group, nothing in this list is selected.
        benutzerLaden(fokussierteGruppenID(), benutzer);
    }
    nachBenutzerAktion();
}

// Works on the focused user alone, not on the whole selection. The lock test runs after the
// question, so it is as recent as possible when the row is changed.
void TFO_BenutzerUndGruppenNeuBearbeiten01::BenutzerLoeschen()
{
    JvBalloonHintInfo->hideBalloon();
    if (!useradmin::holds(&TBenutzerrechte::xMitarbeiterverwaltung_Loeschen)) {
        MeldungFehlendeRechte();
        return;
    }
    const int benutzer = fokussierteBenutzerID();
    // Built-in users have IDs below 1 and are refused before any rights of their group are looked
    // up.
    if (benutzer < 1) {
        systemHinweis(cxGridBenutzerListe, QStringLiteral("Bei diesem Benutzer handelt es sich um einen Systembenutzer.\r\n"
                                                          "Aus diesem Grund kann der Benutzer nicht gelöscht werden."));
        return;
    }
    if (!useradmin::mayChangeUsersOf(m_dm.transaktion(), gruppeDesBenutzers(m_dm.transaktion(), benutzer))) {
        MeldungFehlendeRechte();
        return;
    }
    if (FrageJaNein(QStringLiteral("Möchten Sie den ausgewählten Benutzer wirklich löschen?")) != ferolt::ui::ButtonYes
        || !nichtAnderswoInBearbeitung(m_dm.transaktion(), QStringLiteral("BAS_USERS"), benutzer))
        return;
    // A user is never removed: it is hidden and joins the group of unassigned users.
    if (DatensaetzeAktualisieren(m_dm.transaktion(), QStringLiteral("BAS_USERS"), QStringLiteral("HIDDEN=-1, USERGROUPID=-3"),
                                 QStringLiteral("ID = %1").arg(benutzer))) {
        m_dm.DatenWurdenGeaendert = true;
        // The deleted user is no longer in the list, so the first remaining one is focused.
        benutzerLaden(fokussierteGruppenID(), -1000);
    }
    nachBenutzerAktion();
}

void TFO_BenutzerUndGruppenNeuBearbeiten01::GruppeHinzufuegen()
{
    JvBalloonHintInfo->hideBalloon();
    if (!gruppenVerwalten(&TBenutzerrechte::xMitarbeiterverwaltung_Bearbeiten) || !neuAnlegen()) {
        MeldungFehlendeRechte();
        return;
    }
    const int id = GruppeNeuAnlegen(m_dm.transaktion());
    if (id >= 1) {
        m_dm.DatenWurdenGeaendert = true;
        // The focus stays on the group chosen before; the new group is only added at its sorted
        // place.
        gruppenLaden(-1000);
    }
}

void TFO_BenutzerUndGruppenNeuBearbeiten01::GruppeBearbeiten(int zeile)
{
    JvBalloonHintInfo->hideBalloon();
    // The action passes the current row, which is -1 when the table is empty.
    if (zeile < 0 || zeile >= cxGridBenutzerGruppen->rowCount())
        return;
    if (!gruppenVerwalten(&TBenutzerrechte::xMitarbeiterverwaltung_Bearbeiten)) {
        MeldungFehlendeRechte();
        return;
    }
    const int gruppe = cxGridBenutzerGruppen->item(zeile, 0)->data(Qt::UserRole).toInt();
    // Built-in groups such as -2 and -3 are listed so their users can be seen, but they are not
    // opened for editing.
    if (gruppe < 0) {
        systemgruppenHinweis(zeile, QStringLiteral("Bei dieser Gruppe handelt es sich um eine Systemgruppe.\r\n"
                                                   "Aus diesem Grund kann die Gruppe nicht bearbeitet werden."));
        return;
    }
    if (GruppeAendern(m_dm.transaktion(), gruppe) > 0) {
        m_dm.DatenWurdenGeaendert = true;
        gruppenLaden(-1000);
    }
}

// Runs through its refusals before it asks: a built-in group, missing rights, then the check of
// the remaining user administration rights. After a yes, the group and each of its users must be
// free of editors elsewhere.
void TFO_BenutzerUndGruppenNeuBearbeiten01::GruppeLoeschen(int zeile)
{
    JvBalloonHintInfo->hideBalloon();
    if (zeile < 0 || zeile >= cxGridBenutzerGruppen->rowCount())
        return;
    const int gruppe = cxGridBenutzerGruppen->item(zeile, 0)->data(Qt::UserRole).toInt();
    if (gruppe < 1) {
        systemgruppenHinweis(zeile, QStringLiteral("Bei dieser Gruppe handelt es sich um eine Systemgruppe.\r\n"
                                                   "Aus diesem Grund kann die Gruppe nicht gelöscht werden."));
        return;
    }
    if (!gruppenVerwalten(&TBenutzerrechte::xMitarbeiterverwaltung_Loeschen)) {
        MeldungFehlendeRechte();
        return;
    }
    QString meldung;
    // A refusal comes with its reason in meldung, and the group stays as it is.
    if (!BenutzerverwaltungsRechteErhalten(m_dm.transaktion(), gruppe, {}, meldung)) {
        MeldungFehler(meldung);
        return;
    }
    // The number includes hidden users and can therefore be higher than the number of rows in the
    // list. With 0 only the question is asked, with 1 the singular text precedes it, and with 5
    // the text names the 5 users.
    const int anzahl = AnzahlBenutzerDerGruppe(m_dm.transaktion(), gruppe);
    const QString frage = QStringLiteral("Wollen Sie die ausgewählte Gruppe wirklich löschen?");
    const QString absatz = QStringLiteral("\r\n\r\n");
    QString text;
    if (anzahl == 0)
        text = frage;
    else if (anzahl == 1)
        text = QStringLiteral("Dieser Gruppe ist noch ein Benutzer zugeordnet.Der Benutzer wird in die Gruppe '- nicht zugeordnete Benutzer-' verschoben.")
            + absatz + frage;
    else
        text = QStringLiteral("Dieser Gruppe sind noch %1 Benutzer zugeordnet.Der Benutzer werden in die Gruppe '- nicht zugeordnete Benutzer-' verschoben.")
                   .arg(anzahl)
            + absatz + frage;
    if (FrageJaNein(text) != ferolt::ui::ButtonYes
        || !nichtAnderswoInBearbeitung(m_dm.transaktion(), QStringLiteral("SUP_USER_GROUPS"), gruppe)
        || !keinBenutzerAnderswoInBearbeitung(m_dm.transaktion(), gruppe))
        return;
    // The users are moved before the group is deleted, so no user is left pointing to a group that
    // no longer exists.
    DatensaetzeAktualisieren(m_dm.transaktion(), QStringLiteral("BAS_USERS"), QStringLiteral("USERGROUPID = -3"),
                             QStringLiteral("USERGROUPID = %1").arg(gruppe));
    if (useradmin::deleteRowsWhere(m_dm.transaktion(), QStringLiteral("SUP_USER_GROUPS"), QStringLiteral("ID"), gruppe))
        m_dm.DatenWurdenGeaendert = true;
    gruppenLaden(-1000);
}

// Accepts any listed group except the focused one, since the dragged users already belong to that.
// The position is in viewport coordinates, as indexAt expects.
bool TFO_BenutzerUndGruppenNeuBearbeiten01::GruppenDragOver(const QPoint &position) const
{
    const QModelIndex i = cxGridBenutzerGruppen->indexAt(position);
    if (!i.isValid())
        return false;
    return cxGridBenutzerGruppen->item(i.row(), 0)->data(Qt::UserRole).toInt() != fokussierteGruppenID();
}

// Moves the selected users to the group under the pointer. Users are handled one by one: a refusal
// or an editor open elsewhere skips that user and the rest still move. Refusals for missing rights
// are gathered into a single message.
void TFO_BenutzerUndGruppenNeuBearbeiten01::GruppenDrop(const QPoint &position)
{
    const QModelIndex i = cxGridBenutzerGruppen->indexAt(position);
    if (!i.isValid())
        return;
    const int ziel = cxGridBenutzerGruppen->item(i.row(), 0)->data(Qt::UserRole).toInt();
    // Moving users changes their rights: it needs the edit right like the other changes here, and
    // the rights management where a group on either side grants it.
    if (!useradmin::holds(&TBenutzerrechte::xMitarbeiterverwaltung_Bearbeiten)) {
        MeldungFehlendeRechte();
        return;
    }
    db::FbTransaction *t = m_dm.transaktion();
    bool verschoben = false;
    bool verweigert = false;
    // System users stay where they are.
    for (int id : ausgewaehlteBenutzerIDs()) {
        if (id <= 0)
            continue;
        if (!useradmin::mayPutIntoGroup(t, id, gruppeDesBenutzers(t, id), ziel)) {
            verweigert = true;
            continue;
        }
        if (!nichtAnderswoInBearbeitung(t, QStringLiteral("BAS_USERS"), id))
            continue;
        // The update must stand to the left of the "or". With verschoben first, the expression
        // would stop as soon as one user was moved, and the remaining ones would never be updated.
        verschoben = DatensaetzeAktualisieren(t, QStringLiteral("BAS_USERS"), QStringLiteral("USERGROUPID = %1").arg(ziel),
                                              QStringLiteral("ID = %1").arg(id))
            || verschoben;
    }
    if (verweigert)
        MeldungFehlendeRechte();
    if (verschoben)
        m_dm.DatenWurdenGeaendert = true;
    // The window follows the users to their new group. The extra load makes sure the list is fresh
    // even if the focus did not change.
    GruppeFokussieren(ziel);
    benutzerLaden(ziel, -1000);
}

void TFO_BenutzerUndGruppenNeuBearbeiten01::gruppenAufklappen()
{
    if (cxGridBenutzerListeDBTableView->grouped())
        cxGridBenutzerListeDBTableView->expandAll();
}

// Packs the selected IDs as text, for example "5,9,12". The caller takes over the object; QDrag
// then owns it.
QMimeData *TFO_BenutzerUndGruppenNeuBearbeiten01::BenutzerZiehDaten() const
{
    QStringList ids;
    for (int id : ausgewaehlteBenutzerIDs())
        ids << QString::number(id);
    auto *m = new QMimeData;
    m->setData(BenutzerMime, ids.join(QLatin1Char(',')).toUtf8());
    return m;
}

// Turns a press and move on the user rows into a drag. Apart from the move that starts the drag,
// events pass on to the base class, so clicking and selecting keep working.
bool TFO_BenutzerUndGruppenNeuBearbeiten01::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cxGridBenutzerListe->body()->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *e = static_cast<QMouseEvent *>(event);
            // The point (-1, -1) means that no drag can start. A press with another button sets it
            // as well.
            m_ziehStart = e->button() == Qt::LeftButton ? e->position().toPoint() : QPoint(-1, -1);
        } else if (event->type() == QEvent::MouseMove) {
            const auto *e = static_cast<QMouseEvent *>(event);
            // The pointer must travel the platform's drag distance first, so a slightly unsteady
            // click does not start a drag. An empty selection starts none.
            if ((e->buttons() & Qt::LeftButton) && m_ziehStart != QPoint(-1, -1)
                && (e->position().toPoint() - m_ziehStart).manhattanLength() >= QApplication::startDragDistance()
                && !ausgewaehlteBenutzerIDs().isEmpty()) {
                // Cleared before exec, which runs its own event loop until the drop. The same
                // press cannot start a second drag.
                m_ziehStart = QPoint(-1, -1);
                QDrag drag(cxGridBenutzerListe->body()->viewport());
                drag.setMimeData(BenutzerZiehDaten());
                drag.exec(Qt::MoveAction);
                return true;
            }
        }
    }
    return FeroltForm::eventFilter(watched, event);
}

// Runs each time the menu is about to open, so its entries and print options are set again for the
// grid's current state.
void TFO_BenutzerUndGruppenNeuBearbeiten01::PopupMenuAufbauen()
{
    JvBalloonHintInfo->hideBalloon();
    GridActions->AktualisiereGridZeiger(cxGridBenutzerListe, ExportName, daKeineAngabe);
    GridActions->gabPopupMenu = PopupMenuBenutzerListe;
    TGridActionsAnsichtsOptionen o;
    AnsichtsOptionenAlleDeaktivieren(o);
    AnsichtsOptionenAlleAktivieren(o);
    TGridDruckOptionen &d = GridActions->gabDruckOptionen;
    d.SeitenVorschauAnzeigen = true;
    d.DruckOptionenAnzeigen = false;
    d.PDFOptionsDialogAnzeigen = true;
    d.FilterLeisteAnzeigen = true;
    d.AufSeiteEinpassen = true;
    d.SeitenAusrichtung = poLandscape;
    d.PDFNachErzeugungAnzeigen = true;
    GridActions->ErgaenzeMenuEintraege(o);
}

// Every way of closing the dialog passes through here. The decision depends on the wanted result
// and on whether data changed; the function passed along checks the data and shows any errors. A
// negative decision keeps the window open.
void TFO_BenutzerUndGruppenNeuBearbeiten01::done(int result)
{
    JvBalloonHintInfo->hideBalloon();
    const int entscheidung = editors::closingDecision(result, m_dm.DatenWurdenGeaendert, [this] {
        QString ergebnis;
        m_dm.DatensatzPruefung(ergebnis);
        if (!ergebnis.isEmpty()) {
            showValidationErrors(m_dm.SteuerElementZuordnung, *JvBalloonHintInfo, ergebnis);
            return false;
        }
        return true;
    });
    if (entscheidung < 0)
        return;
    FeroltForm::done(entscheidung);
}

// ---------------------------------------------------------------------------------------------
// Entry routines

std::uint8_t BenutzerverwaltungAnzeigen(db::FbTransaction *transaktion)
{
    HourglassCursor sanduhr;
    TFO_BenutzerUndGruppenNeuBearbeitenDM dm(transaktion);
    db::SavepointScope savepoint(dm.EditorTransaktion.borrowed(), SavepointName);
    // The result outlives the inner block, while the window does not. It is destroyed before the
    // commit, and before the data module it refers to.
    int modal;
    {
        dm.DatenWurdenGeaendert = false;
        TFO_BenutzerUndGruppenNeuBearbeiten01 fenster(dm);
        sanduhr.ende();
        modal = fenster.exec();
    }
    // Without acceptance the function leaves before commitOwn and keep, so neither confirms the
    // changes. The caller gets 254 instead of 1.
    if (modal != QDialog::Accepted)
        return 254;
    dm.EditorTransaktion.commitOwn();
    savepoint.keep();
    // Reloaded only after the commit, since a reader outside the transaction would not see the
    // changes earlier.
    useradmin::reloadUserList(nullptr);
    return 1;
}

// Counts all users of the group, hidden ones included, within the given transaction. Changes not
// yet committed there are part of the count.
int AnzahlBenutzerDerGruppe(db::FbTransaction *transaktion, int gruppenID)
{
    db::FbQuery q(useradmin::sharedConnection(), transaktion);
    q.sql() << QStringLiteral("select count(ID) as ANZAHL") << QStringLiteral("from BAS_USERS")
            << QStringLiteral("where (USERGROUPID = :USERGROUPID)");
    q.param(QStringLiteral("USERGROUPID")).setInteger(gruppenID);
    q.open();
    return q.isEmpty() ? 0 : q.field(QStringLiteral("ANZAHL")).asInteger();
}
