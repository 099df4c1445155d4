#include "ListPage.h"

#include "GridLayoutFiles.h"
#include "GridRefresh.h"
#include "GridServerSorting.h"
#include "GridViewEvents.h"
#include "ListTitleBar.h"
#include "uUN_GridActionsBereitstellen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Loeschen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_EventRegistrierung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/ActionLink.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"

#include <QAction>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

// ---- data

ListPageData::ListPageData(db::FbConnection *connection)
{
    m_connection = connection ? connection : companycontext::require(nullptr).connection;
    db::TransactionOptions o;
    o.isolation = db::Isolation::ReadCommitted;
    o.readOnly = true;
    m_transaction = std::make_unique<db::FbTransaction>(m_connection, o);
    // A cursor: the grid model reads the rows it shows (all of them, or a buffer in grid mode).
    m_query = std::make_unique<db::FbCursor>(m_connection, m_transaction.get());
    m_model = std::make_unique<grid::DatasetModel>();
    m_model->setKeyFieldName(QStringLiteral("ID"));
    // Counting for the grid-mode decision and the heading runs on a cursor of its own.
    m_model->setDataSet(m_query.get());
    m_model->setCountProvider([this]() -> std::shared_ptr<db::DataSet> {
        startOwnTransaction();
        return std::make_shared<db::FbQuery>(m_connection, transaction());
    });
}

ListPageData::~ListPageData()
{
    close();
    m_model.reset();
    m_query.reset();
    // A destructor lets no exception out: a list's reading transaction that cannot end (its
    // attachment gone) loses nothing.
    try {
        if (m_transaction && m_transaction->isActive())
            m_transaction->commit();
    } catch (const std::exception &) {
    }
}

db::FbTransaction *ListPageData::transaction() const
{
    return m_external ? m_external : m_transaction.get();
}

void ListPageData::useTransaction(db::FbTransaction *Transaktion)
{
    m_query->close();
    m_external = Transaktion;
    m_query->setTransaction(transaction());
}

void ListPageData::setSql(const QString &sql)
{
    m_query->sql().setText(sql);
    m_model->setBaseSql(sql);
}

void ListPageData::startOwnTransaction()
{
    if (!m_external && !m_transaction->isActive())
        m_transaction->start();
}

bool ListPageData::countAside()
{
    // The exact count runs aside in a snapshot of its own; rows of a caller's transaction that
    // is not committed yet are seen only by a count in that transaction.
    if (m_external || !m_connection->isConnected()) {
        m_model->stopDeferredCounting();
        return false;
    }
    m_model->setDeferredCounting(m_connection->params());
    return true;
}

void ListPageData::countAheadAside()
{
    if (countAside())
        m_model->countAheadAside(GridModusSchwelle + 1);
}

void ListPageData::open()
{
    startOwnTransaction();
    countAside();
    m_query->disableControls();
    try {
        m_model->open();
    } catch (...) {
        m_query->enableControls();
        throw;
    }
    m_query->enableControls();
    if (!m_eventsRegistered && Global() && Global()->glEventRegistrierung) {
        for (const QString &name : std::as_const(EventNamen))
            Global()->glEventRegistrierung->EventHinzufuegen(name, m_query.get());
        m_eventsRegistered = true;
    }
}

void ListPageData::close()
{
    if (m_query)
        m_query->close();
    if (m_eventsRegistered && Global() && Global()->glEventRegistrierung)
        for (const QString &name : std::as_const(EventNamen))
            Global()->glEventRegistrierung->EventLoeschen(name, m_query.get());
    m_eventsRegistered = false;
}

void ListPageData::unprepare()
{
    if (m_query && m_query->isPrepared())
        m_query->unprepare();
}

void ListPageData::HauptAnsichtsbereichGridActionsAktualisieren(grid::GridControl *AktuellesGrid,
                                                                 const QString &ExportDateiName) const
{
    if (const auto &f = gridAktionsDienste().ansichtsMenuAktualisieren; f && HauptfensterMenu)
        f(AktuellesGrid, ExportDateiName, DatenArt, UebersichtsArt);
}

// ---- frame

namespace {

// Return on the list's focused row opens it as a double click does; keys typed into the filter
// row stay there.
class ReturnOpensRow : public QObject
{
public:
    ReturnOpensRow(grid::GridBody *body, std::function<bool()> open) : QObject(body), m_body(body), m_open(std::move(open))
    {
        body->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_body || event->type() != QEvent::KeyPress || !m_body->hasFocus() || m_body->editingCell())
            return false;
        const auto *k = static_cast<QKeyEvent *>(event);
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || (k->modifiers() & ~Qt::KeypadModifier))
            return false;
        return m_open();
    }

private:
    grid::GridBody *m_body;
    std::function<bool()> m_open;
};

} // namespace

ListPageFrame::ListPageFrame(ListPageData &data, const QString &objectName, const QString &heading, QWidget *parent)
    : FeroltFrame(parent), viewOptions(std::make_unique<TGridActionsAnsichtsOptionen>()), m_data(data), m_heading(heading)
{
    setObjectName(objectName);
    AnsichtsOptionenAlleAktivieren(*viewOptions);
    viewOptions->Gruppierung = true;
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(4, 4, 4, 4);
    m_title = new ListTitleBar(heading, this);
    m_layout->addWidget(m_title);
    m_grid = new grid::GridControl(this);
    m_grid->setObjectName(objectName + QStringLiteral("Grid"));
    m_layout->addWidget(m_grid, 1);
    m_bottom = new QHBoxLayout;
    m_bottom->addStretch(1);
    m_layout->addLayout(m_bottom);

    m_gridActions = std::make_unique<TGridActionsBereitstellen>(m_grid);
    m_gridActions->gabButtonAnpassungsEvent_Filterzeile = [this](TGridActionsBereitstellen *) {
        if (m_view)
            m_title->showFilterRowState(m_view->filterRowVisible());
    };
    m_gridActions->gabMenuItemClickEvent = [this](TGridActionsBereitstellen *) {
        m_data.HauptAnsichtsbereichGridActionsAktualisieren(m_grid, m_heading);
        if (m_view)
            m_title->showFilterRowState(m_view->filterRowVisible());
    };
    m_popup = new QMenu(this);
    m_grid->setPopupMenu(m_popup);
    connect(m_popup, &QMenu::aboutToShow, this, &ListPageFrame::showPopup);
    connect(m_popup, &QMenu::aboutToHide, this, [this] {
        // The submenu is rebuilt on every opening. It hides before the clicked entry runs, and
        // that entry's modal questions run event loops that would delete it under the menu's
        // own hands: it goes at the next opening.
        for (QAction *a : m_popup->actions())
            if (a->property("ansichtOptionen").toBool()) {
                m_popup->removeAction(a);
                if (QMenu *m = a->menu())
                    m_closedViewOptions << QPointer<QObject>(m);
                else
                    m_closedViewOptions << QPointer<QObject>(a);
            }
    });
    connect(m_grid, &grid::GridControl::rowDoubleClicked, this, [this](int row) { openRow(row); });
    new ReturnOpensRow(m_grid->body(), [this] {
        const int row = m_view ? m_view->focusedRowIndex() : -1;
        if (row < 0)
            return false;
        // A group row opens or closes as its double click does.
        if (m_view->rowKind(row) == grid::RowKind::Group) {
            m_view->rowExpanded(row) ? m_view->collapseRow(row) : m_view->expandRow(row);
            return true;
        }
        return openRow(row);
    });
    connect(m_title->showAction(), &QAction::triggered, this, &ListPageFrame::toggleFilterRow);
    connect(m_title->resetAction(), &QAction::triggered, this, &ListPageFrame::resetFilter);
}

ListPageFrame::~ListPageFrame()
{
    const QString file = storeName();
    if (!file.isEmpty() && !m_creating) {
        try {
            GridLayoutSpeichern(m_grid, file);
        } catch (const std::exception &) {
            // A layout that cannot be written is not worth an error while the page closes.
        }
    }
    // The subclass is gone by now: the views' signals while they let go of the model must not
    // reach its slots, which would work on its destroyed members.
    for (grid::GridView *v : std::as_const(m_views)) {
        QObject::disconnect(v, nullptr, this, nullptr);
        if (v->selectionModel())
            QObject::disconnect(v->selectionModel(), nullptr, this, nullptr);
        v->setDataModel(nullptr);
    }
}

bool ListPageFrame::openRow(int row)
{
    if (!m_view || m_view->rowKind(row) != grid::RowKind::Data || !doubleClickAction || !doubleClickAction->isEnabled())
        return false;
    doubleClickAction->trigger();
    return true;
}

void ListPageFrame::setHeading(const QString &heading)
{
    m_heading = heading;
    TabellenUeberschriftAktualisieren();
}

QString ListPageFrame::storeName() const { return listLayoutFile(this); }

grid::GridView *ListPageFrame::addView(const QString &name)
{
    grid::GridView *v = m_grid->addView(grid::ViewKind::DBTable, name);
    v->setKeyFieldName(QStringLiteral("ID"));
    v->setFilterRowVisible(true);
    v->setGroupByBox(false);
    v->setFilterBoxVisible(false);
    v->setColumnAutoWidth(true);
    v->caseInsensitive = true;
    v->sortByDisplayText = true;
    v->editing = false;
    m_views << v;
    if (!m_view)
        setCurrentView(v);
    return v;
}

void ListPageFrame::addColumn(grid::GridView *view, const QString &fieldName, const QString &caption, ColumnMode mode)
{
    grid::GridColumn *c = view->addColumn(view->name() + fieldName, fieldName, caption);
    // An empty caption stays empty: the header shows no field name.
    if (caption.isEmpty())
        c->setCaption(QString());
    c->setVisible(mode == Shown);
    c->setVisibleForCustomization(mode != NotOffered);
}

void ListPageFrame::setCurrentView(grid::GridView *view)
{
    m_view = view;
    m_grid->setActiveView(view);
}

QAction *ListPageFrame::addBottomAction(const QString &caption, const QKeySequence &shortcut)
{
    auto *a = new QAction(caption, this);
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    addAction(a);
    QPushButton *b = ferolt::ui::actionButton(this, a);
    // Before "Weitere Funktionen" when that ends the bar, else at the end.
    m_bottom->insertWidget(m_further && !m_furtherFirst ? m_bottom->count() - 1 : m_bottom->count(), b);
    return a;
}

QMenu *ListPageFrame::furtherFunctionsMenu()
{
    if (m_furtherMenu)
        return m_furtherMenu;
    m_furtherMenu = new QMenu(this);
    m_further = new QAction(QStringLiteral("Weitere Funktionen"), this);
    auto *b = new QToolButton(this);
    b->setText(m_further->text());
    b->setPopupMode(QToolButton::InstantPopup);
    b->setMenu(m_furtherMenu);
    connect(m_further, &QAction::changed, b, [this, b] {
        b->setEnabled(m_further->isEnabled());
        b->setToolTip(m_further->toolTip());
    });
    connect(m_further, &QAction::triggered, b, &QToolButton::showMenu);
    if (m_furtherFirst)
        m_bottom->insertWidget(0, b);
    else
        m_bottom->addWidget(b);
    return m_furtherMenu;
}

QLabel *ListPageFrame::rightsSheet()
{
    m_grid->hide();
    m_title->filterButton()->hide();
    auto *hinweis = new QLabel(QStringLiteral("Sie verfügen nicht über die nötigen Rechte,%1%2um diese Aktion auszuführen.")
                                   .arg(QStringLiteral("\n"), QStringLiteral("\n")),
                               this);
    hinweis->setAlignment(Qt::AlignCenter);
    m_layout->insertWidget(1, hinweis, 1);
    for (QAction *a : actions())
        a->setEnabled(false);
    return hinweis;
}

QWidget *ListPageFrame::periodPanel()
{
    if (!m_periodPanel) {
        m_periodPanel = new QWidget(this);
        m_periodPanel->setObjectName(objectName() + QStringLiteral("Zeitraum"));
        auto *l = new QVBoxLayout(m_periodPanel);
        l->setContentsMargins(0, 0, 0, 0);
        m_layout->insertWidget(1, m_periodPanel);
    }
    return m_periodPanel;
}

void ListPageFrame::bindView(grid::GridView *v)
{
    v->setDataModel(m_data.model());
    v->onFilterChanged = [this](grid::GridView *) { filterChanged(); };
    v->onKeyDown = [](grid::GridView *view, int key, Qt::KeyboardModifiers m) {
        glGridViewEreignisse().cxGridViewKeyDownGrouping(view, key, m);
    };
    connect(v, &grid::GridView::rowsChanged, this, [this, v] {
        if (v == m_view && !m_creating)
            ActionsDeAktivieren();
    });
    // A grouping change sets up the sorting and the heading again; only once the groups are
    // built (the rows change before that too), so that they are the ones opened.
    connect(v, &grid::GridView::layoutChanged, this, [this, v] {
        if (v != m_view || m_creating)
            return;
        const int groups = int(v->groupedColumns().size());
        if (groups == m_groupCount)
            return;
        m_groupCount = groups;
        GridSortierungEinrichten();
        AnsichtAktualisieren();
        ActionsDeAktivieren();
    });
    connect(v, &grid::GridView::focusChanged, this, [this, v] {
        if (v == m_view && !m_creating)
            ActionsDeAktivieren();
    });
    if (v->selectionModel())
        connect(v->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, v] {
            if (v == m_view && !m_creating)
                ActionsDeAktivieren();
        });
}

void ListPageFrame::finishSetup()
{
    m_creating = true;
    for (grid::GridView *v : std::as_const(m_views))
        v->beginUpdate();
    const QString file = storeName();
    if (!file.isEmpty())
        GridLayoutLaden(m_grid, file);
    GridSpeicherOptionenRegistrieren(m_grid);
    for (grid::GridView *v : std::as_const(m_views))
        bindView(v);
    connect(m_data.model(), &grid::DatasetModel::countArrived, this, [this] {
        if (!m_creating)
            TabellenUeberschriftAktualisieren();
    });
    // An event refresh opens the list anew with the other workstation's rows: the count follows.
    connect(m_data.model(), &grid::DatasetModel::opened, this, [this] {
        if (!m_creating)
            TabellenUeberschriftAktualisieren();
    });
    // The decision's count arrived after the first rows showed: mode, rows and heading follow it.
    connect(m_data.model(), &grid::DatasetModel::openRowsCounted, this, [this] {
        if (m_creating || !m_modeUndecided || !m_data.model()->isOpen())
            return;
        // A filter typed before the page's count arrived keeps grid mode: the decision is the
        // page's, and outside grid mode the filter row filters only the rows read, so clearing
        // it would not bring the others back.
        if (m_data.model()->serverQuery().filtered) {
            m_modeUndecided = false;
            return;
        }
        m_modeUndecided = GridModusNachGeoeffnetenZeilenSetzen(m_grid);
        if (m_modeUndecided)
            return;
        GridSortierungEinrichten();
        AnsichtAktualisieren();
        ActionsDeAktivieren();
    });
    beforeOpen();
    // Where the first screen is the same in either mode, the list opens in grid mode while the
    // decision's count runs aside, shows its first rows without waiting for it, and reads on
    // should the count say it is small.
    const bool vorab = GridModusVorDerEntscheidungOeffenbar(m_grid) && m_data.countAside();
    if (vorab) {
        grid::DatasetModel *model = m_data.model();
        m_data.countAheadAside();
        model->setAutoFetchAll(false);
        model->setGridMode(true);
        model->setBufferCount(GridModusPufferAnzahl);
    } else {
        GridModusNachDatensatzanzahlSetzen(m_grid, true);
        if (m_view && m_view->gridMode() && !m_view->grouped())
            GridSortierungAufDatasetUebertragen(m_data.model(), m_view, QString());
    }
    try {
        m_data.open();
        if (vorab)
            m_modeUndecided = GridModusNachGeoeffnetenZeilenSetzen(m_grid);
    } catch (...) {
        for (grid::GridView *v : std::as_const(m_views))
            v->endUpdate();
        m_creating = false;
        throw;
    }
    GridSortierungEinrichten();
    for (grid::GridView *v : std::as_const(m_views))
        v->endUpdate();
    m_title->showFilterRowState(m_view && m_view->filterRowVisible());
    m_title->resetAction()->setEnabled(m_view && !m_view->filterText().isEmpty());
    m_groupCount = m_view ? int(m_view->groupedColumns().size()) : 0;
    m_creating = false;
    AnsichtAktualisieren();
    if (m_view && m_view->rowCount() > 0)
        m_view->setFocusedRowIndex(0);
    ActionsDeAktivieren();
    followLogons();
}

void ListPageFrame::ErsteZeileFokussieren()
{
    if (!m_view || m_view->rowCount() == 0)
        return;
    // A grouped list opens on its first record, not on the group row above it.
    int zeile = 0;
    while (zeile < m_view->rowCount() && m_view->rowKind(zeile) != grid::RowKind::Data)
        ++zeile;
    m_view->setFocusedRowIndex(zeile < m_view->rowCount() ? zeile : 0);
}

void ListPageFrame::followLogons()
{
    // A log-off (the database taken for an import or a maintenance step) closes the cursor and
    // ends the transaction: when the same connection logs on again, the list reads its rows anew.
    connect(m_data.query(), &db::DataSet::beforeClose, this, [this] { m_focusBeforeLogoff = focusedId(); });
    connect(m_data.connection(), &db::FbConnection::disconnected, this, [this] {
        m_reopenAtLogon = m_data.transaction() == m_data.ownTransaction();
    });
    connect(m_data.connection(), &db::FbConnection::connected, this, [this] {
        if (!m_reopenAtLogon)
            return;
        m_reopenAtLogon = false;
        try {
            // The log-off emptied the event list: the page's events are added anew.
            m_data.close();
            m_data.open();
            if (Global() && Global()->glEventRegistrierung)
                Global()->glEventRegistrierung->NachAnmeldungWiederAktivieren();
            // On the record it stood on (none: the first).
            FrameAktualisieren(1, m_focusBeforeLogoff);
        } catch (const std::exception &) {
            // The logon stands; the list stays empty until it is shown again.
        }
    });
}

void ListPageFrame::FrameAktualisieren(int Aktualisierungsart, int AktuelleDatensatzID)
{
    beforeOpen();
    GridDatenAktualisieren(Aktualisierungsart, nullptr, m_data.model(), m_grid, AktuelleDatensatzID, false, false);
    GridModusNachDatensatzanzahlSetzen(m_grid, false);
    GridSortierungEinrichten();
    AnsichtAktualisieren();
    ActionsDeAktivieren();
    FokusAufDasGridSetzen();
}

void ListPageFrame::FrameAktivieren(bool Aktiv)
{
    FokusAufDasGridSetzen();
    const bool records = Aktiv && recordCount() > 0;
    for (QAction *a : actions())
        a->setEnabled(Aktiv);
    if (m_further)
        m_further->setEnabled(records);
    if (Aktiv)
        ActionsDeAktivieren();
}

void ListPageFrame::ActionsDeAktivieren()
{
    if (m_further)
        m_further->setEnabled(recordCount() > 0);
}

void ListPageFrame::FokusAufDasGridSetzen()
{
    if (m_grid->isEnabled() && m_grid->isVisible())
        m_grid->setFocus();
}

void ListPageFrame::TabellenUeberschriftAktualisieren()
{
    m_title->title()->setText(gridCountHeading(m_heading, m_view));
}

void ListPageFrame::AnsichtAktualisieren()
{
    TabellenUeberschriftAktualisieren();
    if (m_view && m_view->grouped())
        m_view->expandAll();
    m_data.HauptAnsichtsbereichGridActionsAktualisieren(m_grid, m_heading);
}

void ListPageFrame::GridSortierungEinrichten()
{
    GridServerSortierungEinrichten(m_grid, sortTable);
    GridStandardEinstellungenSetzen(m_grid, nullptr);
}

int ListPageFrame::recordCount() const { return m_view ? GridDatensatzAnzahlErmitteln(m_view) : 0; }

QVector<int> ListPageFrame::selectedIds() const
{
    QVector<int> ids;
    for (const QVariant &v : selectedValues(m_view ? m_view->keyFieldName() : QStringLiteral("ID")))
        ids << v.toInt();
    return ids;
}

int ListPageFrame::focusedId() const
{
    return focusedValue(m_view ? m_view->keyFieldName() : QStringLiteral("ID")).toInt();
}

QVariant ListPageFrame::focusedValue(const QString &fieldName) const
{
    if (!m_view)
        return {};
    const int record = m_view->focusedRecordIndex();
    const int column = m_data.model()->fieldIndex(fieldName);
    return record >= 0 && column >= 0 ? m_data.model()->value(record, column) : QVariant();
}

QVariantList ListPageFrame::selectedValues(const QString &fieldName) const
{
    QVariantList values;
    if (!m_view)
        return values;
    const int column = m_data.model()->fieldIndex(fieldName);
    if (column < 0)
        return values;
    QVector<int> records = m_view->selectedRecordIndexes();
    if (records.isEmpty() && m_view->focusedRecordIndex() >= 0)
        records << m_view->focusedRecordIndex();
    for (int r : std::as_const(records))
        values << m_data.model()->value(r, column);
    return values;
}

void ListPageFrame::toggleFilterRow()
{
    if (!m_view)
        return;
    m_view->setFilterRowVisible(!m_view->filterRowVisible());
    m_title->showFilterRowState(m_view->filterRowVisible());
    m_data.HauptAnsichtsbereichGridActionsAktualisieren(m_grid, m_heading);
}

void ListPageFrame::resetFilter()
{
    if (!m_view)
        return;
    {
        HourglassCursor sanduhr;
        m_view->clearFilter();
    }
    m_title->resetAction()->setEnabled(false);
    if (m_view->rowCount() > 0)
        m_view->setFocusedRowIndex(0);
    AnsichtAktualisieren();
}

void ListPageFrame::filterChanged()
{
    if (!m_view)
        return;
    m_title->resetAction()->setEnabled(!m_view->filterText().isEmpty());
    m_view->setFilterRowApplyChanges(grid::FilterApplyMode::OnCellExit);
    // The rows a filter leaves have a current one, as a list has when it opens, so the row
    // actions need no click first; a focused row the filter kept stays.
    if (!m_creating && m_view->focusedRowIndex() < 0)
        ErsteZeileFokussieren();
    if (!m_creating)
        AnsichtAktualisieren();
}

void ListPageFrame::showPopup()
{
    for (const QPointer<QObject> &alt : std::exchange(m_closedViewOptions, {}))
        delete alt.data();
    m_gridActions->AktualisiereGridZeiger(m_grid, m_heading, m_data.DatenArt);
    ListenGridDruckOptionenSetzen(m_gridActions->gabDruckOptionen);
    if (!m_popup->isEmpty())
        m_popup->addSeparator()->setProperty("ansichtOptionen", true);
    // The provider adds its "Ansicht-Optionen" submenu to the pop-up itself (a submenu of our
    // own would hold a second one inside).
    m_gridActions->gabPopupMenu = m_popup;
    m_gridActions->ErgaenzeMenuEintraege(*viewOptions);
    for (QAction *a : m_popup->actions())
        if (a->menu() && a->menu()->objectName() == QLatin1String("Ansichtsoptionen"))
            a->setProperty("ansichtOptionen", true);
}

void listPagePlaceIntoPanel(QWidget *frame, QWidget *panel)
{
    if (!frame || !panel)
        return;
    if (frame->parentWidget() != panel)
        frame->setParent(panel);
    if (panel->layout())
        panel->layout()->addWidget(frame);
    frame->show();
    if (auto *f = qobject_cast<ListPageFrame *>(frame))
        f->FokusAufDasGridSetzen();
}

// ---- deleting

std::unique_ptr<db::FbTransaction> listDeleteTransaction(db::FbConnection *connection)
{
    db::TransactionOptions o;
    o.isolation = db::Isolation::Snapshot;
    return std::make_unique<db::FbTransaction>(connection, o);
}

namespace {

// One row: 1 deleted and committed, 0 failed (rolled back), -1 cancelled (rolled back, stop).
int deleteOne(const ListDeleteRequest &r, int id)
{
    if (r.keep && r.keep(id))
        return 2;
    db::FbTransaction *t = r.transaction;
    if (!t->isActive())
        t->start();
    if (r.mayDelete && !r.mayDelete(id)) {
        t->rollback();
        return 0;
    }
    TLoeschOptionen o;
    LoeschOptionenSetzen(o, false, false, false, false, false);
    const std::uint8_t result = DatensaetzeLoeschen(t, r.table, QStringLiteral("ID=%1").arg(id), o);
    if (result != 1) {
        t->rollback();
        return 0;
    }
    const std::uint8_t step = r.afterDelete ? r.afterDelete(id) : 0;
    if (step == 250 || step == 252 || step == 253) {
        t->rollback();
        return -1;
    }
    if (step >= 254) {
        t->rollback();
        return 0;
    }
    t->commit();
    return 1;
}

} // namespace

ListDeleteResult ListeDatensaetzeLoeschen(const ListDeleteRequest &Anfrage)
{
    ListDeleteResult result;
    const int n = int(Anfrage.ids.size());
    if (n == 0 || !Anfrage.transaction)
        return result;
    HourglassCursor sanduhr;
    const bool progress = n > 1;
    // The progress counts the rows this run deletes: rows left out before it would keep it short.
    if (progress)
        FortschrittsAnzeigeStarten(QStringLiteral("%1 löschen").arg(Anfrage.pluralName),
                                   QStringLiteral("%1 %2 von %3 wird gelöscht...").arg(Anfrage.singularName).arg(1).arg(n),
                                   false, n, true);
    struct ProgressEnd
    {
        bool on;
        ~ProgressEnd()
        {
            if (on)
                FortschrittsAnzeigeBeenden();
        }
    } progressEnd{progress};
    for (int i = 0; i < n; ++i) {
        if (progress && FortschrittAbgebrochen) {
            if (Anfrage.transaction->isActive())
                Anfrage.transaction->rollback();
            result.cancelled = true;
            break;
        }
        int one = 0;
        try {
            one = deleteOne(Anfrage, Anfrage.ids[i]);
        } catch (const std::exception &) {
            if (Anfrage.transaction->isActive())
                Anfrage.transaction->rollback();
            one = 0;
        }
        if (one < 0) {
            result.cancelled = true;
            break;
        }
        if (one == 0 && !(Anfrage.reportedByPage && Anfrage.reportedByPage(Anfrage.ids[i])))
            result.notAll = true;
        else if (one == 1)
            ++result.deleted;
        if (progress)
            FortschrittsAnzeigeAktualisieren(
                QStringLiteral("%1 %2 von %3 wird gelöscht...").arg(Anfrage.singularName).arg(std::min(i + 2, n)).arg(n), true, i + 1);
    }
    // A row that stays is told: a run that keeps a row without a word reads as done.
    if (result.notAll)
        MeldungFehler(QStringLiteral("Mindestens einer der ausgewählten Datensätze konnte nicht gelöscht werden!"));
    return result;
}
