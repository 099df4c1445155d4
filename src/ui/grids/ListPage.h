#pragma once

// The list pages of the main window's work areas, built once: the page's data (its read-only
// list transaction, query, grid model and database events), the frame (heading with the record
// count and the filter-row button, the grid with its stored layout, the bottom bar of action
// buttons with "Weitere Funktionen", the grid's popup menu ending in "Ansicht-Optionen", grid
// mode above the threshold, the main window's "Ansicht" menu), the unit's entry routines as one
// holder, and the delete of the selected rows with its progress window.
//
// A page derives its data module from ListPageData and its frame from ListPageFrame, adds its
// views, columns and actions in its constructor and then calls finishSetup().

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "platform/ui/FormBase.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QToolButton;
class QVBoxLayout;
class ListTitleBar;
class TGridActionsBereitstellen;
struct TGridActionsAnsichtsOptionen;
namespace db { class FbConnection; class FbQuery; class FbTransaction; }
namespace grid { class DatasetModel; class GridControl; class GridView; }

// ---- data

class ListPageData
{
public:
    // On the company's connection unless another is given.
    explicit ListPageData(db::FbConnection *connection = nullptr);
    virtual ~ListPageData();
    ListPageData(const ListPageData &) = delete;
    ListPageData &operator=(const ListPageData &) = delete;

    db::FbConnection *connection() const { return m_connection; }
    // The list's own transaction: read-only, read committed.
    db::FbTransaction *ownTransaction() const { return m_transaction.get(); }
    // The transaction the query runs on: a caller's one, else the own one.
    db::FbTransaction *transaction() const;
    db::FbQuery *query() const { return m_query.get(); }
    grid::DatasetModel *model() const { return m_model.get(); }

    // The list's statement (also the base statement grid mode and the filter row build on).
    void setSql(const QString &sql);
    void startOwnTransaction();
    // Puts the query on a caller's transaction (none: the own one); closes it first.
    void useTransaction(db::FbTransaction *Transaktion);
    // The database events that refresh the list while it is shown.
    QStringList EventNamen;
    // Opens the query (starting the own transaction when needed) with its data source disabled,
    // re-enabled also when opening fails, and registers the events.
    void open();
    // Whether the list counts aside (its own transaction on a connected database); sets the
    // model up for it, or not.
    bool countAside();
    // Starts the count that decides grid mode aside, for a page about to be built on these rows
    // (its parameters set): the page's decision then waits only for the rest of it.
    void countAheadAside();
    // Closes the query and removes the events.
    void close();
    void unprepare();

    // The main window's "Ansicht" menu for this page's grid (not for lists inside a dialog).
    bool HauptfensterMenu = true;
    TDatenArt DatenArt = daKeineAngabe;
    TUebersichtsArt UebersichtsArt = uaKeineAngabe;
    void HauptAnsichtsbereichGridActionsAktualisieren(grid::GridControl *AktuellesGrid,
                                                       const QString &ExportDateiName) const;

private:
    db::FbConnection *m_connection = nullptr;
    std::unique_ptr<db::FbTransaction> m_transaction;
    std::unique_ptr<db::FbQuery> m_query;
    std::unique_ptr<grid::DatasetModel> m_model;
    db::FbTransaction *m_external = nullptr;
    bool m_eventsRegistered = false;
};

// ---- frame

class ListPageFrame : public ferolt::ui::FeroltFrame
{
    Q_OBJECT
public:
    // objectName names the stored layout and properties.
    ListPageFrame(ListPageData &data, const QString &objectName, const QString &heading, QWidget *parent = nullptr);
    ~ListPageFrame() override;

    ListPageData &data() const { return m_data; }
    QString heading() const { return m_heading; }
    void setHeading(const QString &heading);

    // A table view with the list pages' options: key ID, rows multi-selected, no editing, the
    // filter row shown, no group-by box, cell hints, auto column width, case-insensitive data
    // sorted by display text, grouping values assigned. The first view added is current.
    grid::GridView *addView(const QString &name);
    // One column; hidden columns can be offered to the user or not.
    enum ColumnMode { Shown, Offered, NotOffered };
    void addColumn(grid::GridView *view, const QString &fieldName, const QString &caption, ColumnMode mode = Shown);
    void setCurrentView(grid::GridView *view);
    grid::GridControl *grid() const { return m_grid; }
    grid::GridView *view() const { return m_view; }
    ListTitleBar *titleBar() const { return m_title; }
    QVBoxLayout *pageLayout() const { return m_layout; }

    // A button of the bottom bar running the action (the action belongs to the frame).
    QAction *addBottomAction(const QString &caption, const QKeySequence &shortcut = {});
    // The "Weitere Funktionen" button at the end of the bottom bar, dropping down its menu.
    QMenu *furtherFunctionsMenu();
    // "Weitere Funktionen" at the left end of the bottom bar, the other buttons at its right end;
    // set before the menu is first asked for.
    void setFurtherFunctionsFirst(bool first) { m_furtherFirst = first; }
    QAction *furtherFunctionsAction() const { return m_further; }
    // The grid's popup menu; the base appends "Ansicht-Optionen" when it opens.
    QMenu *popupMenu() const { return m_popup; }
    // The panel above the grid that overviews with a period filter embed their period strip
    // into (TabellenfilterZeitraumFrameEinbetten); made on the first call.
    QWidget *periodPanel();
    // Only the text of the missing right instead of the list: the grid and the filter-row button
    // hidden, every action of the frame disabled. The label shown.
    QLabel *rightsSheet();

    // The action a double click on a data row runs (usually "Bearbeiten...").
    QAction *doubleClickAction = nullptr;
    // The options of "Ansicht-Optionen" (all on by default).
    std::unique_ptr<TGridActionsAnsichtsOptionen> viewOptions;

    // Restores the stored layout, binds the views to the model, attaches the events, chooses
    // grid mode by the record count, opens the query and focuses the first row. Called once at
    // the end of the page's constructor.
    void finishSetup();

    // Refresh: 1 after creating (focuses the ID), 2 after editing, 3 after deleting; 4 keeps
    // the focused record.
    virtual void FrameAktualisieren(int Aktualisierungsart, int AktuelleDatensatzID);
    // Before a modal editor opens (false) and afterwards (true).
    virtual void FrameAktivieren(bool Aktiv);
    // Enables the actions by the record count and selection; pages override and call the base.
    virtual void ActionsDeAktivieren();
    void FokusAufDasGridSetzen();
    // Goes to the first record, also when groups stand above it (the selection follows): a document
    // list opens on a document its actions can work on.
    void ErsteZeileFokussieren();
    void TabellenUeberschriftAktualisieren();
    // Heading, expanded groups and the main window's "Ansicht" menu.
    void AnsichtAktualisieren();
    void GridSortierungEinrichten();

    int recordCount() const;
    // The key values of the selected records in selection order (the focused one when none).
    QVector<int> selectedIds() const;
    int focusedId() const;
    // A field of the focused record (null without one).
    QVariant focusedValue(const QString &fieldName) const;
    // A field of every selected record, in selection order.
    QVariantList selectedValues(const QString &fieldName) const;

protected:
    // Pages with a query parameter or a built statement set it here; runs before every open.
    virtual void beforeOpen() {}
    // The table name server sorting qualifies fields with (none by default).
    QString sortTable;

private:
    // Runs the double-click action on a data row; false when there is none to run.
    bool openRow(int row);
    void toggleFilterRow();
    void resetFilter();
    void filterChanged();
    void showPopup();
    void bindView(grid::GridView *view);
    QString storeName() const;
    void followLogons();

    ListPageData &m_data;
    QString m_heading;
    QVBoxLayout *m_layout = nullptr;
    ListTitleBar *m_title = nullptr;
    grid::GridControl *m_grid = nullptr;
    grid::GridView *m_view = nullptr;
    QList<grid::GridView *> m_views;
    QHBoxLayout *m_bottom = nullptr;
    QMenu *m_popup = nullptr;
    // The last opening's "Ansicht-Optionen" entries, taken out of the pop-up; gone at the next opening.
    QList<QPointer<QObject>> m_closedViewOptions;
    QMenu *m_furtherMenu = nullptr;
    QAction *m_further = nullptr;
    bool m_furtherFirst = false;
    QWidget *m_periodPanel = nullptr;
    std::unique_ptr<TGridActionsBereitstellen> m_gridActions;
    bool m_creating = true;
    // Opened in grid mode while the count that decides the mode still runs aside.
    bool m_modeUndecided = false;
    int m_groupCount = 0;
    bool m_reopenAtLogon = false;
    int m_focusBeforeLogoff = 0;
};

// ---- the unit's entry routines: the data module and the frame exist at most once

template <class Data, class Frame>
class ListPageHolder
{
public:
    Data *data() const { return m_data.get(); }
    // The frame while it exists (also after its panel freed it: then none).
    Frame *frame() const { return m_frame.data(); }
    // Creates the data module unless it exists.
    Data &prepare()
    {
        if (!m_data)
            m_data = std::make_unique<Data>();
        return *m_data;
    }
    // Creates the frame into the panel unless it exists (make: data, panel → new frame).
    template <class Make>
    Frame *show(QWidget *panel, Make &&make)
    {
        Data &d = prepare();
        if (!m_frame) {
            m_frame = make(d, panel);
            placeIntoPanel(m_frame, panel);
        }
        return m_frame.data();
    }
    // Closes the query, removes the events and frees the frame.
    void close()
    {
        if (m_data)
            m_data->close();
        Frame *f = m_frame.data();
        m_frame = nullptr;
        delete f;
    }
    void release()
    {
        close();
        if (m_data)
            m_data->unprepare();
        m_data.reset();
    }

private:
    static void placeIntoPanel(QWidget *frame, QWidget *panel);
    std::unique_ptr<Data> m_data;
    QPointer<Frame> m_frame;
};

void listPagePlaceIntoPanel(QWidget *frame, QWidget *panel);
template <class Data, class Frame>
void ListPageHolder<Data, Frame>::placeIntoPanel(QWidget *frame, QWidget *panel)
{
    listPagePlaceIntoPanel(frame, panel);
}

// ---- deleting the selected rows

struct ListDeleteRequest
{
    // The transaction the rows are deleted in (snapshot), committed or rolled back per row.
    db::FbTransaction *transaction = nullptr;
    QString table;
    QVector<int> ids;
    // "Kunden" → progress title "Kunden löschen"; "Kunde" → "Kunde 1 von 3 wird gelöscht...".
    QString pluralName;
    QString singularName;
    // The document-store step after a row was deleted (result of
    // DokumenteBeimLoeschenDesDatensatzesBehandeln); none: nothing to handle.
    std::function<std::uint8_t(int id)> afterDelete;
    // A check before a row is deleted: false counts the row as not deleted and leaves it.
    std::function<bool(int id)> mayDelete;
    // A row the page keeps on purpose and has told the user about: neither deleted nor a failure.
    std::function<bool(int id)> keep;
    // A row that stayed whose reason the page reports itself: not counted for the message at the end.
    std::function<bool(int id)> reportedByPage;
};

struct ListDeleteResult
{
    int deleted = 0;
    bool notAll = false;     // at least one row failed: the message was shown
    bool cancelled = false;  // the progress window or the document step cancelled
};

// Deletes the rows one by one with the lock test: a row another user holds, a failing delete
// or a failing document step rolls that row back and is reported at the end with "Mindestens
// einer der ausgewählten Datensätze konnte nicht gelöscht werden!"; 250, 252 and 253 of the
// document step roll back and end the run. Several rows show the progress window with cancel.
ListDeleteResult ListeDatensaetzeLoeschen(const ListDeleteRequest &Anfrage);

// The snapshot transaction a page deletes in, on the company connection.
std::unique_ptr<db::FbTransaction> listDeleteTransaction(db::FbConnection *connection);
