/*
 * Builds the main window in which a report is laid out: canvases in tabs, menus, tool bars, the
 * docked trees and the object inspector, all working on one shared design session. Actions do not
 * edit components themselves; they call the session, and the session's selectionChanged and
 * changed signals come back to updateActions, which enables actions and refreshes the format bar.
 * Actions and menus are found by object name, so a name set in one build step is a key for the
 * later ones. The build steps must keep the constructor's order, menus first, because the tool
 * bars and docks look up what the menus created. The window can run modally in a dialog or sit in
 * a panel.
 */
#include "ReportDesigner.h"

#include "DesignCanvas.h"
#include "DesignCode.h"
#include "DesignRuler.h"
#include "DesignSession.h"
#include "ReportTree.h"
#include "DataTree.h"
#include "DesignDialogs.h"
#include "ObjectInspector.h"
#include "ReportDesigner_p.h"

#include "platform/format/NumberFormat.h"
#include "platform/report/Band.h"
#include "platform/report/ComponentFactory.h"
#include "platform/report/DataComponents.h"
#include "platform/report/GraphicComponents.h"
#include "platform/report/Report.h"
#include "platform/report/ReportWalk.h"
#include "platform/report/SubReport.h"
#include "platform/ui/DialogSeam.h"

#include <QActionGroup>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QScrollArea>
#include <QSplitter>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>

namespace report::designer {

namespace {

// Each entry must stay a number, a space and a percent sign: the zoom box takes the part before
// the first space, so "150 %" becomes 150 and then 1.5. setZoom writes its text in the same form.
const char *const zoomSteps[] = {"25 %", "50 %", "75 %", "100 %", "150 %", "200 %", "300 %", "400 %"};

// The named colours of the colour menus.
const std::pair<const char *, QRgb> colours[] = {
    {"Schwarz", 0x000000}, {"Weiß", 0xffffff}, {"Grau", 0x808080}, {"Silber", 0xc0c0c0}, {"Rot", 0xff0000},
    {"Kastanienbraun", 0x800000}, {"Gelb", 0xffff00}, {"Oliv", 0x808000}, {"Grün", 0x008000}, {"Hellgrün", 0x00ff00},
    {"Blaugrün", 0x008080}, {"Türkis", 0x00ffff}, {"Blau", 0x0000ff}, {"Marineblau", 0x000080}, {"Violett", 0x800080},
    {"Fuchsia", 0xff00ff},
};

// Short captions of the palette's buttons (the tool tip names the kind).
QString paletteText(const QString &kind)
{
    // Built on the first call and shared afterwards; the keys are the kind names as
    // componentKinds() delivers them.
    static const QHash<QString, QString> texts{
        {QStringLiteral("Label"), QStringLiteral("Text")},         {QStringLiteral("RichText"), QStringLiteral("RTF")},
        {QStringLiteral("SystemVariable"), QStringLiteral("Sys")}, {QStringLiteral("Variable"), QStringLiteral("Var")},
        {QStringLiteral("Image"), QStringLiteral("Bild")},         {QStringLiteral("Shape"), QStringLiteral("Form")},
        {QStringLiteral("Line"), QStringLiteral("Linie")},         {QStringLiteral("DBText"), QStringLiteral("DB-Text")},
        {QStringLiteral("DBMemo"), QStringLiteral("DB-Memo")},     {QStringLiteral("DBRichText"), QStringLiteral("DB-RTF")},
        {QStringLiteral("DBCalc"), QStringLiteral("DB-Calc")},     {QStringLiteral("DBImage"), QStringLiteral("DB-Bild")},
        {QStringLiteral("SubReport"), QStringLiteral("Unterbericht")}, {QStringLiteral("PageBreak"), QStringLiteral("Umbruch")},
        {QStringLiteral("TextDrawing"), QStringLiteral("Zeichnung")}, {QStringLiteral("Chart"), QStringLiteral("Diagramm")},
        {QStringLiteral("DBChart"), QStringLiteral("DB-Diagramm")}};
    // A kind without an entry is captioned with its own name, as "Region" is, so a newly
    // registered kind still gets a readable button.
    return texts.value(kind, kind);
}

} // namespace

// Creates the tabs and the main report's page before the menus and bars, since buildToolBars
// connects to the current canvas and the zoom actions work on it. The signals that refresh trees
// and actions are connected after everything they touch exists, and one direct updateActions call
// sets the initial state.
ReportDesigner::ReportDesigner(Report &report, QWidget *parent) : QMainWindow(parent), d(std::make_unique<Private>(report))
{
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowTitle(QStringLiteral("Berichtsdesigner"));
    d->tabs = new QTabWidget;
    d->tabs->setObjectName(QStringLiteral("tabsDesigner"));
    auto *design = new QWidget;
    design->setObjectName(QStringLiteral("tabDesign"));
    d->designTab = design;
    auto *layout = new QVBoxLayout(design);
    layout->setContentsMargins(0, 0, 0, 0);
    d->reportTabs = new QTabWidget;
    d->reportTabs->setObjectName(QStringLiteral("tabsReports"));
    d->reportTabs->setTabPosition(QTabWidget::South);
    layout->addWidget(d->reportTabs);
    d->tabs->addTab(design, QStringLiteral("Design"));
    // Only an empty container with a layout is made here, so preview content can be added to it
    // later without rebuilding the tab.
    d->previewTab = new QWidget;
    d->previewTab->setObjectName(QStringLiteral("tabPreview"));
    new QVBoxLayout(d->previewTab);
    d->previewTab->layout()->setContentsMargins(0, 0, 0, 0);
    d->tabs->addTab(d->previewTab, QStringLiteral("Vorschau"));
    setCentralWidget(d->tabs);

    // The page is entered in the map under its report's address; openSubReport and canvasOf use
    // that key to find an existing page, which keeps it to one page per report.
    auto *page = new ReportPage(d->session, report, d->reportTabs);
    d->pages.insert(&report, page);
    d->reportTabs->addTab(page, QStringLiteral("Hauptbericht"));
    connect(page->canvas, &DesignCanvas::subReportOpened, this, [this](SubReport *s) { openSubReport(s); });
    // contextMenuFor may return null, in which case no menu opens. popup returns at once, unlike
    // exec, so the canvas is not held up while the menu is open.
    connect(page->canvas, &DesignCanvas::contextMenuRequested, this, [this](ReportObject *o, const QPoint &at) {
        if (QMenu *m = contextMenuFor(o))
            m->popup(at);
    });

    // buildMenus has to run first: buildToolBars puts the menus' actions on its bars and adds
    // toggles to the tool bar submenu, and buildDocks inserts its own toggles in front of that
    // submenu.
    buildMenus();
    buildReportMenu();
    buildToolBars();
    buildDocks();
    buildCodeParts();
    // Connected only now because the slot uses the trees and the code page, and adding the first
    // tab above already changed the current tab.
    connect(d->reportTabs, &QTabWidget::currentChanged, this, [this] {
        // The selection belongs to the tab being left, so it is dropped before the tree, the data
        // tree and the code page turn to the report now in front.
        d->session.clearSelection();
        if (DesignCanvas *c = canvas())
            d->tree->setReport(&c->report());
        refreshDataTree();
        d->codePage->setReport(&currentReport());
        if (d->reportSelected)
            d->reportSelected(currentReport());
    });
    // A change can alter what the bars show without altering the selection, for example the font
    // of a selected component, so both signals lead to the same update.
    connect(&d->session, &DesignSession::selectionChanged, this, &ReportDesigner::updateActions);
    connect(&d->session, &DesignSession::changed, this, &ReportDesigner::updateActions);
    updateActions();
    resize(1100, 760);
}

// Works while the child widgets still exist: QWidget deletes them only after this body and the
// private data are done.
ReportDesigner::~ReportDesigner()
{
    // Settings are written here only if they are still marked as pending.
    if (d->settingsPending)
        saveSettings();
    // Undo steps may hold components; they go before the canvases that show the report.
    d->session.undoStack().clear();
}

// The report the designer was created with, whichever tab is in front; the report of the current
// tab comes from the canvas instead.
Report &ReportDesigner::report() const
{
    return d->report;
}

DesignSession &ReportDesigner::session() const
{
    return d->session;
}

// The cast is unchecked, so every tab put into reportTabs must be a ReportPage. Null is returned
// when there is no current tab.
DesignCanvas *ReportDesigner::canvas() const
{
    auto *page = static_cast<ReportPage *>(d->reportTabs->currentWidget());
    return page ? page->canvas : nullptr;
}

// Null for a report whose page has not been opened yet; looking it up does not create one.
DesignCanvas *ReportDesigner::canvasOf(const Report *report) const
{
    ReportPage *page = d->pages.value(report);
    return page ? page->canvas : nullptr;
}

ReportTree *ReportDesigner::reportTree() const
{
    return d->tree;
}

ObjectInspector *ReportDesigner::objectInspector() const
{
    return d->inspector;
}

DataTree *ReportDesigner::dataTree() const
{
    return d->dataTree;
}

void ReportDesigner::refreshDataTree()
{
    d->dataTree->refresh();
}

// Searches all descendants and returns the first match, or null for an unknown name. Names must
// therefore be unique across menus and bars, which is why text alignment uses "TextAlignLeft" and
// component alignment "AlignLeft".
QAction *ReportDesigner::action(const QString &objectName) const
{
    return findChild<QAction *>(objectName);
}

namespace {

// The modal window closes only when the designer may (its changes saved or discarded).
class DesignerWindow : public QDialog
{
public:
    DesignerWindow(ReportDesigner *designer, QWidget *parent) : QDialog(parent), m_designer(designer) {}
    // Escape and the window's close button both arrive here in a QDialog. When canClose refuses,
    // the base method is not called, the dialog stays visible and exec keeps running.
    void reject() override
    {
        if (m_designer->canClose())
            QDialog::reject();
    }

private:
    ReportDesigner *m_designer;
};

} // namespace

// Moves the designer into a temporary dialog, blocks until that closes, and then gives the
// designer back to its former parent. Returns the dialog's result code.
int ReportDesigner::showModal(QWidget *parent)
{
    DesignerWindow dialog(this, parent);
    dialog.setObjectName(QStringLiteral("dlgReportDesigner"));
    dialog.setWindowTitle(windowTitle());
    auto *layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    // Remembered before addWidget, which makes the dialog the new parent; null is a valid value
    // and means the designer was a window of its own.
    QWidget *before = parentWidget();
    layout->addWidget(this);
    dialog.resize(size());
    // Changing the parent hides a widget, so the designer is shown explicitly before the dialog
    // runs.
    show();
    const int result = dialog.exec();
    // Settings are stored while the designer still sits in the dialog, before the reparenting
    // below hides it.
    saveSettings();
    layout->removeWidget(this);
    // The dialog lives on the stack and deletes its children when it goes. Without this step the
    // designer would be destroyed along with it, even though the caller still holds it.
    setParent(before);
    return result;
}

// Places the designer in a panel as an ordinary child widget, using the panel's own layout if it
// has one.
void ReportDesigner::embedIn(QWidget *panel)
{
    setParent(panel);
    // setParent does nothing if the panel already is the parent, and then the window flag that
    // QMainWindow sets on itself would remain and the designer would float as a separate window.
    // Changing flags hides the widget, hence the show() at the end.
    setWindowFlags(Qt::Widget);
    if (!panel->layout()) {
        auto *layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    panel->layout()->addWidget(this);
    show();
}

// Brings the sub report's page to the front and creates it on first use, so opening the same sub
// report twice leads to the same tab. Nested sub reports work too, because each new canvas is
// connected back to this method.
DesignCanvas *ReportDesigner::openSubReport(SubReport *sub)
{
    Report *child = sub->childReport();
    ReportPage *page = d->pages.value(child);
    if (!page) {
        page = new ReportPage(d->session, *child, d->reportTabs);
        d->pages.insert(child, page);
        // The caption is taken once, when the page is created: the user name if there is one,
        // otherwise the component name.
        d->reportTabs->addTab(page, sub->userName().isEmpty() ? sub->name() : sub->userName());
        connect(page->canvas, &DesignCanvas::subReportOpened, this, [this](SubReport *s) { openSubReport(s); });
        connect(page->canvas, &DesignCanvas::contextMenuRequested, this, [this](ReportObject *o, const QPoint &at) {
            if (QMenu *m = contextMenuFor(o))
                m->popup(at);
        });
        // After a component is placed, the arrow is checked again; the palette group is exclusive,
        // so that unchecks the kind's button.
        connect(page->canvas, &DesignCanvas::placed, this, [this] { d->kindActions.value(QString())->setChecked(true); });
        // Must come before the tab switch: canvas() is still the page in front, so the new page
        // opens at the zoom the user is working with.
        page->canvas->setZoom(canvas()->zoom());
    }
    // If this changes the current tab, currentChanged clears the selection and points the trees at
    // the child report before the canvas is returned.
    d->reportTabs->setCurrentWidget(page);
    return page->canvas;
}

// Hides or shows the palette buttons according to the list the session holds after the call, not
// according to the argument directly. The arrow has an empty key and stays visible, so there is a
// way back to selecting whatever the list contains.
void ReportDesigner::setPaletteKinds(const QStringList &kinds)
{
    d->session.setPaletteKinds(kinds);
    for (auto it = d->kindActions.cbegin(); it != d->kindActions.cend(); ++it)
        if (!it.key().isEmpty())
            it.value()->setVisible(d->session.paletteKinds().contains(it.key()));
}

// Applies the zoom to all open pages, so switching tabs does not change the scale.
void ReportDesigner::setZoom(double zoom)
{
    for (ReportPage *p : std::as_const(d->pages))
        p->canvas->setZoom(zoom);
    // The text is built from the canvas's own zoom instead of the argument, so it shows what the
    // canvas reports. A zoom of 1.5 becomes "150 %", which matches an entry of the list.
    const QString text = QStringLiteral("%1 %").arg(qRound(canvas()->zoom() * 100));
    const QSignalBlocker block(d->zoom);
    d->zoom->setCurrentText(text);
}

// Divides the visible width by the page's width in pixels at zoom 1, less two pixels of slack.
// With a viewport of 802 pixels and a page 1000 pixels wide the zoom is 800 / 1000 = 0.8. The
// lower bound of 1 prevents a division by zero.
void ReportDesigner::fitWidth()
{
    auto *page = static_cast<ReportPage *>(d->reportTabs->currentWidget());
    const DesignScale one(1.0);
    setZoom(double(page->scroll->viewport()->width() - 2) / std::max(1, one.toPixels(page->canvas->pageWidth())));
}

void ReportDesigner::fitPage()
{
    auto *page = static_cast<ReportPage *>(d->reportTabs->currentWidget());
    const DesignScale one(1.0);
    const double w = double(page->scroll->viewport()->width() - 2) / std::max(1, one.toPixels(page->canvas->pageWidth()));
    const double h = double(page->scroll->viewport()->height() - 2) / std::max(1, page->canvas->contentHeight());
    // The smaller factor wins so that both directions fit: with 0.8 for the width and 0.5 for the
    // height the zoom becomes 0.5.
    setZoom(std::min(w, h));
}

// Creates the menus and the actions in them. These actions are the shared ones: bars reuse the
// same objects, so enabling or disabling one shows in both places.
void ReportDesigner::buildMenus()
{
    // Adds an action under a fixed object name. The shortcut reacts only while the focus is in the
    // designer, so in an embedded designer Ctrl+C does not reach into the host's other widgets;
    // for that context to work the action must also be added to the designer itself.
    auto named = [this](QMenu *menu, const char *name, const QString &text, const QKeySequence &key = {}) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    QMenu *file = menuBar()->addMenu(QStringLiteral("&Datei"));
    file->setObjectName(QStringLiteral("mnuFile"));
    buildFileMenu(file);

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    // The undo stack creates these two actions and enables or disables them itself, so
    // updateActions leaves them out.
    QAction *undo = d->session.undoStack().createUndoAction(this, QStringLiteral("Rückgängig"));
    undo->setObjectName(QStringLiteral("Undo"));
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction *redo = d->session.undoStack().createRedoAction(this, QStringLiteral("Wiederholen"));
    redo->setObjectName(QStringLiteral("Redo"));
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    for (QAction *a : {undo, redo}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        edit->addAction(a);
        addAction(a);
    }
    // The undo stack's actions name the step; the menu keeps the plain words.
    connect(undo, &QAction::changed, this, [undo] {
        // For a step called "Farbe" the stack sets "Rückgängig Farbe", and this puts the plain
        // word back. setText emits changed again; the comparison ends that second round and so
        // prevents endless recursion.
        if (undo->text() != QStringLiteral("Rückgängig"))
            undo->setText(QStringLiteral("Rückgängig"));
    });
    connect(redo, &QAction::changed, this, [redo] {
        if (redo->text() != QStringLiteral("Wiederholen"))
            redo->setText(QStringLiteral("Wiederholen"));
    });
    edit->addSeparator();
    connect(named(edit, "Cut", QStringLiteral("Ausschneiden"), QKeySequence::Cut), &QAction::triggered, this, [this] { d->session.cutSelection(); });
    connect(named(edit, "Copy", QStringLiteral("Kopieren"), QKeySequence::Copy), &QAction::triggered, this, [this] { d->session.copySelection(); });
    // Pastes into the current band of the tab in front, which may be another report than the one
    // copied from.
    connect(named(edit, "Paste", QStringLiteral("Einfügen"), QKeySequence::Paste), &QAction::triggered, this, [this] {
        if (DesignCanvas *c = canvas())
            d->session.paste(c->currentBand());
    });
    connect(named(edit, "Delete", QStringLiteral("Löschen")), &QAction::triggered, this, [this] { d->session.deleteSelection(); });
    edit->addSeparator();
    // Selects the components of the report in front, with the walk limited to that report.
    connect(named(edit, "SelectAll", QStringLiteral("Alles auswählen"), QKeySequence::SelectAll), &QAction::triggered, this, [this] {
        if (DesignCanvas *c = canvas())
            d->session.setSelection(allComponents(c->report(), Depth::OwnReport));
    });
    edit->addSeparator();
    connect(named(edit, "BringToFront", QStringLiteral("In den Vordergrund")), &QAction::triggered, this, [this] { d->session.bringToFront(); });
    connect(named(edit, "SendToBack", QStringLiteral("In den Hintergrund")), &QAction::triggered, this, [this] { d->session.sendToBack(); });

    QMenu *view = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    view->setObjectName(QStringLiteral("mnuView"));
    QMenu *bars = view->addMenu(QStringLiteral("Symbolleisten"));
    bars->setObjectName(QStringLiteral("mnuViewToolbars"));
    view->addSeparator();
    QAction *grid = named(view, "mniViewGrid", QStringLiteral("Raster anzeigen"));
    grid->setCheckable(true);
    // Checked before the connection is made, so taking over the session's value does not write it
    // back.
    grid->setChecked(d->session.gridVisible());
    connect(grid, &QAction::toggled, this, [this](bool on) { d->session.setGridVisible(on); });
    QAction *snap = named(view, "mniViewSnapToGrid", QStringLiteral("Am Raster ausrichten"));
    snap->setCheckable(true);
    snap->setChecked(d->session.snapToGrid());
    connect(snap, &QAction::toggled, this, [this](bool on) { d->session.setSnapToGrid(on); });
    QAction *showData = named(view, "mniViewShowData", QStringLiteral("Daten anzeigen"));
    showData->setCheckable(true);
    connect(showData, &QAction::toggled, this, [this](bool on) { d->session.setShowData(on); });
    view->addSeparator();
    // Zooming in multiplies by 1.25 and zooming out divides by it, so one step each way returns to
    // the start: 1.0, 1.25, 1.0.
    connect(named(view, "mniViewZoomIn", QStringLiteral("Vergrößern"), QKeySequence::ZoomIn), &QAction::triggered, this,
            [this] { setZoom(canvas()->zoom() * 1.25); });
    connect(named(view, "mniViewZoomOut", QStringLiteral("Verkleinern"), QKeySequence::ZoomOut), &QAction::triggered, this,
            [this] { setZoom(canvas()->zoom() / 1.25); });
    connect(named(view, "mniViewZoom100", QStringLiteral("Originalgröße")), &QAction::triggered, this, [this] { setZoom(1.0); });
    connect(named(view, "mniViewFitPage", QStringLiteral("Ganze Seite")), &QAction::triggered, this, &ReportDesigner::fitPage);
    connect(named(view, "mniViewFitWidth", QStringLiteral("Seitenbreite")), &QAction::triggered, this, &ReportDesigner::fitWidth);

    QMenu *reportMenu = menuBar()->addMenu(QStringLiteral("Be&richt"));
    reportMenu->setObjectName(QStringLiteral("mnuReport"));
    QMenu *help = menuBar()->addMenu(QStringLiteral("&Hilfe"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(named(help, "mniHelpAbout", QStringLiteral("Über den Berichtsdesigner...")), &QAction::triggered, this, [this] {
        ferolt::ui::DialogRequest r;
        r.owner = this;
        r.caption = QStringLiteral("Berichtsdesigner");
        r.text = QStringLiteral("Der Berichtsdesigner gestaltet Druckvorlagen: Komponenten aus den Symbolleisten auf die Bereiche "
                                "setzen, mit der Maus verschieben und in der Größe ändern.");
        r.icon = ferolt::ui::DialogIcon::Information;
        r.buttons = {ferolt::ui::ButtonOk};
        ferolt::ui::showDialog(r);
    });
}

// Fills all bars first and adds them to the window only at the end, where the rows are decided.
// Needs the menus, since it takes actions and the tool bar submenu from them by name.
void ReportDesigner::buildToolBars()
{
    QMenu *bars = findChild<QMenu *>(QStringLiteral("mnuViewToolbars"));
    // Makes a bar and puts its show/hide toggle in the view menu, as "mniView" plus the bar's
    // name. QMainWindow matches bars by object name when it saves and restores its state, so
    // renaming one loses its stored position.
    auto bar = [this, bars](const char *name, const QString &title) {
        QToolBar *t = new QToolBar(title, this);
        t->setObjectName(QString::fromLatin1(name));
        t->setToolButtonStyle(Qt::ToolButtonTextOnly);
        QAction *toggle = t->toggleViewAction();
        toggle->setObjectName(QStringLiteral("mniView") + QString::fromLatin1(name));
        bars->addAction(toggle);
        return t;
    };
    // For actions that exist only on a bar. They get no shortcut; the name is what updateActions
    // uses to enable them.
    auto act = [this](QToolBar *t, const char *name, const QString &text, const QString &tip, auto slot) {
        QAction *a = t->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(tip);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };

    QToolBar *standard = bar("Standard", QStringLiteral("Standard"));
    // These are the menus' own QAction objects, not copies, so they must already exist under these
    // names.
    standard->addAction(action(QStringLiteral("New")));
    standard->addAction(action(QStringLiteral("Open")));
    standard->addAction(action(QStringLiteral("Save")));
    standard->addSeparator();
    for (const char *n : {"Cut", "Copy", "Paste"})
        standard->addAction(action(QString::fromLatin1(n)));
    standard->addSeparator();
    standard->addAction(action(QStringLiteral("Undo")));
    standard->addAction(action(QStringLiteral("Redo")));
    standard->addSeparator();
    d->zoom = new QComboBox;
    d->zoom->setObjectName(QStringLiteral("cbxZoom"));
    for (const char *z : zoomSteps)
        d->zoom->addItem(QString::fromUtf8(z));
    d->zoom->addItem(QStringLiteral("Seitenbreite"));
    d->zoom->addItem(QStringLiteral("Ganze Seite"));
    d->zoom->setCurrentText(QStringLiteral("100 %"));
    // activated comes only from a choice by the user, and also when the current entry is chosen
    // again. So a fit can be repeated after the window was resized, and the text set by setZoom
    // does not lead back here. The two fit entries are recognised by their text, which must match
    // the items added above.
    connect(d->zoom, &QComboBox::activated, this, [this](int i) {
        const QString t = d->zoom->itemText(i);
        if (t == QStringLiteral("Seitenbreite"))
            fitWidth();
        else if (t == QStringLiteral("Ganze Seite"))
            fitPage();
        else
            setZoom(t.section(QLatin1Char(' '), 0, 0).toDouble() / 100.0);
    });
    standard->addWidget(d->zoom);

    // The palette: one checkable action per kind; after placing, the arrow is checked again.
    d->palette = new QActionGroup(this);
    QToolBar *basic = bar("StandardComponents", QStringLiteral("Standardkomponenten"));
    QToolBar *data = bar("DataComponents", QStringLiteral("Datenkomponenten"));
    QToolBar *adv = bar("AdvancedComponents", QStringLiteral("Erweiterte Komponenten"));
    // Adds one palette button. The empty kind stands for the arrow and is named "palSelect"; Label
    // becomes "palLabel".
    auto kind = [this](QToolBar *t, const QString &k, const QString &text) {
        QAction *a = t->addAction(text);
        a->setObjectName(QStringLiteral("pal") + (k.isEmpty() ? QStringLiteral("Select") : k));
        a->setToolTip(k.isEmpty() ? QStringLiteral("Auswählen") : k);
        a->setCheckable(true);
        d->palette->addAction(a);
        d->kindActions.insert(k, a);
        // All open canvases get the kind, so the chosen tool still applies after a switch to
        // another open report tab.
        connect(a, &QAction::triggered, this, [this, k] {
            for (ReportPage *p : std::as_const(d->pages))
                p->canvas->setPlacingKind(k);
        });
    };
    // The arrow is registered first and checked, because setPaletteKinds and the placed handlers
    // look it up under the empty key.
    kind(basic, QString(), QStringLiteral("Auswahl"));
    d->kindActions.value(QString())->setChecked(true);
    const QStringList dataKinds{QStringLiteral("DBText"), QStringLiteral("DBMemo"), QStringLiteral("DBRichText"),
                                QStringLiteral("DBCalc"), QStringLiteral("DBImage"), QStringLiteral("DBChart")};
    const QStringList advancedKinds{QStringLiteral("Region"), QStringLiteral("SubReport"), QStringLiteral("PageBreak"),
                                    QStringLiteral("TextDrawing")};
    // Kinds in neither list fall through to the standard bar, so a newly registered kind appears
    // there without a change here.
    for (const QString &k : componentKinds())
        kind(dataKinds.contains(k) ? data : advancedKinds.contains(k) ? adv : basic, k, paletteText(k));
    // The main canvas is connected here and not in the constructor's connection block, since the
    // arrow action has only just been made; pages opened later do it in openSubReport.
    connect(canvas(), &DesignCanvas::placed, this, [this] { d->kindActions.value(QString())->setChecked(true); });

    QToolBar *editBar = bar("Edit", QStringLiteral("Bearbeiten"));
    buildEditBar(editBar);
    QToolBar *format = bar("Format", QStringLiteral("Format"));
    d->fontName = new QFontComboBox;
    d->fontName->setObjectName(QStringLiteral("cbxFontName"));
    format->addWidget(d->fontName);
    // currentFontChanged also fires when updateActions fills the box. The flag keeps that from
    // being taken for a choice by the user. Only the family is taken over; the rest of the font
    // stays.
    connect(d->fontName, &QFontComboBox::currentFontChanged, this, [this](const QFont &f) {
        if (!d->updating)
            applyFont([&](QFont &font) { font.setFamily(f.family()); }, QStringLiteral("Schriftart"));
    });
    d->fontSize = new QComboBox;
    d->fontSize->setObjectName(QStringLiteral("cbxFontSize"));
    d->fontSize->setEditable(true);
    for (int s : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72})
        d->fontSize->addItem(QString::number(s));
    format->addWidget(d->fontSize);
    // Fires while the user is still typing, so unfinished input arrives too. Text that is no
    // number, zero and negative sizes are ignored; "10,5" sets 10.5 points.
    connect(d->fontSize, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        bool ok = false;
        // A size typed as a German types it ("10,5"): the C reading took it for no number.
        const double size = ferolt::format::parseDecimal(t, &ok);
        if (!d->updating && ok && size > 0)
            applyFont([&](QFont &font) { font.setPointSizeF(size); }, QStringLiteral("Schriftgröße"));
    });
    // The setter is passed as a member pointer, so one helper serves bold, italic and underline.
    // triggered is used instead of toggled because updateActions checks these buttons to mirror
    // the selection, and setChecked must not write that state back.
    auto style = [&](const char *name, const QString &text, void (QFont::*set)(bool)) {
        QAction *a = format->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, set](bool on) { applyFont([&](QFont &f) { (f.*set)(on); }, QStringLiteral("Schriftstil")); });
    };
    style("FontBold", QStringLiteral("F"), &QFont::setBold);
    style("FontItalic", QStringLiteral("K"), &QFont::setItalic);
    style("FontUnderline", QStringLiteral("U"), &QFont::setUnderline);
    format->addSeparator();
    const std::pair<const char *, Component::Alignment> aligns[] = {
        {"TextAlignLeft", Component::AlignLeft}, {"TextAlignCenter", Component::AlignCenter},
        {"TextAlignRight", Component::AlignRight}, {"TextAlignJustify", Component::AlignJustify}};
    const QString alignTexts[] = {QStringLiteral("Links"), QStringLiteral("Zentriert"), QStringLiteral("Rechts"), QStringLiteral("Block")};
    for (int i = 0; i < 4; ++i) {
        // Copied out of the table, since the slot runs long after this method's local arrays are
        // gone.
        const Component::Alignment a = aligns[i].second;
        act(format, aligns[i].first, alignTexts[i], alignTexts[i], [this, a] {
            d->session.setProperty(d->selectedObjects(), QStringLiteral("alignment"), int(a), QStringLiteral("Textausrichtung"));
        });
    }
    // Adds a button with a menu of the named colours that sets the given colour property. With
    // noneItem, as for the fill, there is also an entry for no fill, and the transparent property
    // is switched along with the colour.
    auto colourMenu = [this](QToolBar *t, const char *name, const QString &text, const QString &property, bool noneItem) {
        QAction *a = t->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        auto *m = new QMenu(this);
        m->setObjectName(QStringLiteral("mnu") + QString::fromLatin1(name));
        if (noneItem) {
            QAction *none = m->addAction(QStringLiteral("Keine Füllung"));
            none->setObjectName(QStringLiteral("NoFill"));
            // Sets only the transparent flag and leaves the stored colour as it is.
            connect(none, &QAction::triggered, this, [this] {
                d->session.setProperty(d->selectedObjects(), QStringLiteral("transparent"), true, QStringLiteral("Füllfarbe"));
            });
        }
        for (const auto &[cname, rgb] : colours) {
            // The table's values carry no alpha; fromRgb ignores that part and gives an opaque
            // colour.
            const QColor colour = QColor::fromRgb(rgb);
            QAction *c = m->addAction(QString::fromUtf8(cname));
            QPixmap swatch(12, 12);
            swatch.fill(colour);
            c->setIcon(QIcon(swatch));
            c->setData(colour);
            connect(c, &QAction::triggered, this, [this, property, colour, noneItem] {
                // A fill needs two property changes, the colour and transparent off, since a
                // component set to no fill before would otherwise stay transparent. The macro
                // joins them, so a single undo takes both back.
                auto &undo = d->session.undoStack();
                undo.beginMacro(QStringLiteral("Farbe"));
                d->session.setProperty(d->selectedObjects(), property, colour, QStringLiteral("Farbe"));
                if (noneItem)
                    d->session.setProperty(d->selectedObjects(), QStringLiteral("transparent"), false, QStringLiteral("Farbe"));
                undo.endMacro();
            });
        }
        a->setMenu(m);
        return a;
    };
    colourMenu(format, "FontColor", QStringLiteral("Schriftfarbe"), QStringLiteral("fontColor"), false);

    QToolBar *align = bar("Align", QStringLiteral("Ausrichten"));
    using S = DesignSession;
    const std::tuple<const char *, QString, S::Alignment> alignOps[] = {
        {"AlignLeft", QStringLiteral("Links"), S::AlignLeft},
        {"AlignHCenter", QStringLiteral("H-Mitte"), S::AlignHorizontalCentre},
        {"AlignRight", QStringLiteral("Rechts"), S::AlignRight},
        {"AlignTop", QStringLiteral("Oben"), S::AlignTop},
        {"AlignVCenter", QStringLiteral("V-Mitte"), S::AlignVerticalCentre},
        {"AlignBottom", QStringLiteral("Unten"), S::AlignBottom},
        {"SpaceHorizontally", QStringLiteral("H-Abstand"), S::SpaceHorizontally},
        {"SpaceVertically", QStringLiteral("V-Abstand"), S::SpaceVertically}};
    // The init capture copies the value into the slot. Structured bindings cannot be captured by
    // plain name before C++20, and these refer to a local table that ends with the method.
    for (const auto &[name, text, how] : alignOps)
        act(align, name, text, text, [this, how = how] { d->session.alignSelection(how); });
    QToolBar *size = bar("Size", QStringLiteral("Größe"));
    const std::tuple<const char *, QString, S::Sizing> sizeOps[] = {
        {"SameWidth", QStringLiteral("Gleiche Breite"), S::SameWidth},
        {"SameHeight", QStringLiteral("Gleiche Höhe"), S::SameHeight},
        {"SmallestWidth", QStringLiteral("Schmalste"), S::SmallestWidth},
        {"LargestWidth", QStringLiteral("Breiteste"), S::LargestWidth},
        {"SmallestHeight", QStringLiteral("Niedrigste"), S::SmallestHeight},
        {"LargestHeight", QStringLiteral("Höchste"), S::LargestHeight}};
    for (const auto &[name, text, how] : sizeOps)
        act(size, name, text, text, [this, how = how] { d->session.sizeSelection(how); });
    QToolBar *nudge = bar("Nudge", QStringLiteral("Verschieben"));
    const std::tuple<const char *, QString, int, int> nudgeOps[] = {
        {"NudgeUp", QStringLiteral("Hoch"), 0, -1}, {"NudgeDown", QStringLiteral("Runter"), 0, 1},
        {"NudgeLeft", QStringLiteral("Nach links"), -1, 0}, {"NudgeRight", QStringLiteral("Nach rechts"), 1, 0}};
    // The table holds directions only, as x and y factors of -1, 0 or 1, with y growing downwards.
    for (const auto &[name, text, dx, dy] : nudgeOps)
        act(nudge, name, text, text, [this, dx = dx, dy = dy] {
            // Read at each click, because the length of one screen pixel depends on the zoom at
            // that moment. If the step were 200, "Hoch" would move the selection by 0 and -200.
            const int step = canvas()->scale().pixelStep();
            d->session.moveSelection(dx * step, dy * step);
        });
    QToolBar *draw = bar("Draw", QStringLiteral("Zeichnen"));
    colourMenu(draw, "FillColor", QStringLiteral("Füllfarbe"), QStringLiteral("color"), true);
    colourMenu(draw, "LineColor", QStringLiteral("Linienfarbe"), QStringLiteral("penColor"), false);
    QAction *width = draw->addAction(QStringLiteral("Linienstärke"));
    width->setObjectName(QStringLiteral("LineWidth"));
    auto *widths = new QMenu(this);
    widths->setObjectName(QStringLiteral("mnuLineWidth"));
    // Widths are in micrometres and only the caption is converted: 1500 reads "1,50 mm" in German
    // notation, while penWidth receives the unrounded 1500.
    for (int um : {100, 265, 500, 750, 1000, 1500}) {
        QAction *w = widths->addAction(QStringLiteral("%1 mm").arg(QLocale(QLocale::German).toString(um / 1000.0, 'f', 2)));
        w->setData(um);
        connect(w, &QAction::triggered, this, [this, um] {
            d->session.setProperty(d->selectedObjects(), QStringLiteral("penWidth"), um, QStringLiteral("Linienstärke"));
        });
    }
    width->setMenu(widths);
    QAction *lineStyle = draw->addAction(QStringLiteral("Linienart"));
    lineStyle->setObjectName(QStringLiteral("LineStyle"));
    auto *styles = new QMenu(this);
    styles->setObjectName(QStringLiteral("mnuLineStyle"));
    const std::pair<QString, Line::Style> lineStyles[] = {{QStringLiteral("Durchgezogen"), Line::Solid},
                                                          {QStringLiteral("Gestrichelt"), Line::Dash},
                                                          {QStringLiteral("Gepunktet"), Line::Dot},
                                                          {QStringLiteral("Doppelt"), Line::DoubleLine}};
    for (const auto &[text, s] : lineStyles) {
        QAction *a = styles->addAction(text);
        a->setData(int(s));
        // The enumeration goes into the property as an int, as the text alignment does above.
        connect(a, &QAction::triggered, this, [this, s = s] {
            d->session.setProperty(d->selectedObjects(), QStringLiteral("style"), int(s), QStringLiteral("Linienart"));
        });
    }
    lineStyle->setMenu(styles);

    // Rows as the program places them for a user without stored settings.
    for (QToolBar *t : {standard, basic, data, adv})
        addToolBar(Qt::TopToolBarArea, t);
    // A break closes the current row: first the standard and palette bars, then editing and
    // format, then aligning, sizing, nudging and drawing.
    addToolBarBreak();
    for (QToolBar *t : {editBar, format})
        addToolBar(Qt::TopToolBarArea, t);
    addToolBarBreak();
    for (QToolBar *t : {align, size, nudge, draw})
        addToolBar(Qt::TopToolBarArea, t);
}

// Creates the report tree with the inspector below it and the data tree, as two docks sharing one
// place on the left.
void ReportDesigner::buildDocks()
{
    QMenu *view = findChild<QMenu *>(QStringLiteral("mnuView"));
    auto *treeDock = new QDockWidget(QStringLiteral("Berichtsbaum"), this);
    treeDock->setObjectName(QStringLiteral("ReportTreeWindow"));
    auto *split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("splReportTree"));
    d->tree = new ReportTree(d->session);
    d->inspector = new ObjectInspector(d->session);
    split->addWidget(d->tree);
    split->addWidget(d->inspector);
    treeDock->setWidget(split);
    connect(d->tree, &ReportTree::objectInspectorRequested, this, [this] { d->inspector->setVisible(!d->inspector->isVisible()); });
    addDockWidget(Qt::LeftDockWidgetArea, treeDock);
    // Selects the component first, because the session deletes its selection. If the session did
    // not take it into the selection, nothing is deleted, so other selected components are not
    // removed in its place. Objects that are no component are ignored.
    connect(d->tree, &ReportTree::deleteRequested, this, [this](ReportObject *o) {
        if (auto *c = qobject_cast<Component *>(o)) {
            d->session.setSelection({c});
            if (d->session.selection().contains(c))
                d->session.deleteSelection();
        }
    });
    // Asks for a new name; objects that are no component are passed over.
    connect(d->tree, &ReportTree::renameRequested, this, [this](ReportObject *o) {
        auto *c = qobject_cast<Component *>(o);
        if (!c)
            return;
        QDialog dialog(this);
        dialog.setObjectName(QStringLiteral("dlgRename"));
        dialog.setWindowTitle(QStringLiteral("Umbenennen"));
        auto *form = new QFormLayout(&dialog);
        auto *edit = new QLineEdit(c->name());
        edit->setObjectName(QStringLiteral("edtName"));
        form->addRow(QStringLiteral("Name:"), edit);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        form->addRow(buttons);
        connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        // Surrounding blanks are cut, so " Kopf " becomes "Kopf". The session decides whether the
        // name is acceptable, and the warning appears only after OK with a refused name; Cancel
        // changes nothing.
        if (dialog.exec() == QDialog::Accepted && !d->session.renameComponent(c, edit->text().trimmed()))
            designerWarning(this, QStringLiteral("Umbenennen"), QStringLiteral("Der Name ist ungültig oder bereits vergeben."));
    });
    // Adds a label to the band the request belongs to: the band itself if one was clicked, or the
    // band of the clicked component. For anything else, or a component without a band, nothing
    // happens.
    connect(d->tree, &ReportTree::newRequested, this, [this](ReportObject *o) {
        auto *band = qobject_cast<Band *>(o);
        if (!band)
            if (auto *c = qobject_cast<Component *>(o))
                band = c->band();
        if (band)
            d->session.placeComponent(QStringLiteral("Label"), band, QRect());
    });

    auto *dataDock = new QDockWidget(QStringLiteral("Datenbaum"), this);
    dataDock->setObjectName(QStringLiteral("DataTreeWindow"));
    d->dataTree = new DataTree(d->session);
    dataDock->setWidget(d->dataTree);
    // Also emitted when the dock's tab comes to the front, so the data tree is brought up to date
    // whenever it becomes visible.
    connect(dataDock, &QDockWidget::visibilityChanged, this, [this](bool shown) {
        if (shown)
            refreshDataTree();
    });
    addDockWidget(Qt::LeftDockWidgetArea, dataDock);
    tabifyDockWidget(treeDock, dataDock);
    // Once tabbed, only one dock is visible; raising this one makes the report tree the first to
    // be seen.
    treeDock->raise();

    QAction *reportTree = treeDock->toggleViewAction();
    reportTree->setObjectName(QStringLiteral("mniViewReportTree"));
    reportTree->setText(QStringLiteral("Berichtsbaum"));
    QAction *dataTree = dataDock->toggleViewAction();
    dataTree->setObjectName(QStringLiteral("mniViewDataTree"));
    dataTree->setText(QStringLiteral("Datenbaum"));
    QMenu *bars = findChild<QMenu *>(QStringLiteral("mnuViewToolbars"));
    // Inserted in front of the tool bar submenu, so the two trees stand at the top of the view
    // menu.
    view->insertActions(bars->menuAction(), {reportTree, dataTree});
}

// Edits a copy of the font the session hands in and returns the copy, so a click on bold keeps
// that font's family and size. The function holds the change by reference and may only be called
// while this call is running.
void ReportDesigner::applyFont(const std::function<void(QFont &)> &change, const QString &text)
{
    d->session.changeProperty(d->selectedObjects(), QStringLiteral("font"), [&](const QVariant &v) {
        QFont f = v.value<QFont>();
        change(f);
        return QVariant(f);
    }, text);
}

// Brings the enabled states and the format bar in line with the selection. Runs on each selection
// change and each change of the session, so it must not itself edit anything.
void ReportDesigner::updateActions()
{
    const QList<Component *> &sel = d->session.selection();
    const int n = int(sel.size());
    for (const char *name : {"Cut", "Copy", "Delete", "BringToFront", "SendToBack", "NudgeUp", "NudgeDown", "NudgeLeft",
                             "NudgeRight", "FontBold", "FontItalic", "FontUnderline", "TextAlignLeft", "TextAlignCenter",
                             "TextAlignRight", "TextAlignJustify", "FontColor", "FillColor", "LineColor", "LineWidth", "LineStyle"})
        if (QAction *a = action(QString::fromLatin1(name)))
            a->setEnabled(n > 0);
    // Aligning and matching sizes compare components with each other, so they need at least two.
    for (const char *name : {"AlignLeft", "AlignHCenter", "AlignRight", "AlignTop", "AlignVCenter", "AlignBottom", "SameWidth",
                             "SameHeight", "SmallestWidth", "LargestWidth", "SmallestHeight", "LargestHeight"})
        if (QAction *a = action(QString::fromLatin1(name)))
            a->setEnabled(n > 1);
    // Even spacing needs at least three components: two have only one gap between them, and there
    // is nothing to even it out against.
    for (const char *name : {"SpaceHorizontally", "SpaceVertically"})
        if (QAction *a = action(QString::fromLatin1(name)))
            a->setEnabled(n > 2);
    updateEditBar();
    // The format bar shows the first selected component's font.
    d->updating = true;
    // With nothing selected the bar keeps the values it showed last.
    if (n > 0) {
        const QFont f = sel.first()->font();
        d->fontName->setCurrentFont(f);
        d->fontSize->setCurrentText(ferolt::format::formatFloat(QString(), f.pointSizeF()));
        action(QStringLiteral("FontBold"))->setChecked(f.bold());
        action(QStringLiteral("FontItalic"))->setChecked(f.italic());
        action(QStringLiteral("FontUnderline"))->setChecked(f.underline());
    }
    // Cleared only after the boxes are filled: they emit their signals during the calls above, and
    // without the flag the first component's font would be written to the whole selection.
    d->updating = false;
}

// Marks the whole menu with "*" in the same set that holds single item keys, so no item may use
// "*" as its own key. The object serves only as a lookup address here.
void ReportDesigner::removeContextMenu(const ReportObject *object)
{
    d->removedItems[object].insert(QStringLiteral("*"));
}

// Adds to the keys already stored for the object; naming the same key twice has no further effect.
void ReportDesigner::removeContextMenuItem(const ReportObject *object, const QString &key)
{
    d->removedItems[object].insert(key);
}

// Replaces any earlier hook; an empty function takes it away again.
void ReportDesigner::setContextMenuHook(ContextMenuHook hook)
{
    d->menuHook = std::move(hook);
}

} // namespace report::designer
