/*
 * Builds the preview's frame (toolbar dock, outline and viewer in a splitter) and turns toolbar,
 * menu and outline clicks into calls on the viewer, which holds the report and its laid-out pages.
 * Toolbar buttons and menu items go through performToolbarAction(), while the page and zoom boxes
 * call the viewer directly; the viewer's signals come back through syncPageControls(). A showing
 * runs setReport(), beforePreview() and printToPreview() in that order, since the menu and the
 * outline depend on the report. print() sends the pages already laid out and does not run the
 * report again.
 */
#include "Preview.h"

#include "PrintDevice.h"
#include "Report.h"
#include "ReportViewer.h"

#include "platform/ui/DialogSeam.h"

#include <QAction>
#include <QBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPrinter>
#include <QSpinBox>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>

namespace report {

namespace {

// The function-local static is created on first use, so a registration made while the program's
// statics are still being set up finds it ready. The reference lets the functions at the end of
// the file replace the stored factory.
PreviewFactory &registeredFactory()
{
    static PreviewFactory factory;
    return factory;
}

} // namespace

// The toolbar stays empty here: a virtual call from a constructor would not reach a derived
// createToolbarItems(), so the items wait for buildToolbar().
Preview::Preview(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Preview"));
    m_dock = new QWidget(this);
    m_dock->setObjectName(QStringLiteral("ToolbarDock"));
    auto *dockLayout = new QVBoxLayout(m_dock);
    dockLayout->setContentsMargins(0, 0, 0, 0);
    m_toolbar = new QToolBar(m_dock);
    m_toolbar->setObjectName(QStringLiteral("Toolbar"));
    dockLayout->addWidget(m_toolbar);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_outline = new QTreeWidget(m_splitter);
    m_outline->setObjectName(QStringLiteral("Outline"));
    m_outline->setHeaderHidden(true);
    m_outline->hide();
    m_viewer = new ReportViewer(m_splitter);
    m_viewer->setObjectName(QStringLiteral("Viewer"));
    // Index 1 is the viewer, the second widget put into the splitter: it takes the extra width
    // while the outline keeps its own.
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setChildrenCollapsible(false);

    m_box = new QBoxLayout(QBoxLayout::TopToBottom, this);
    m_box->setContentsMargins(0, 0, 0, 0);
    m_box->setSpacing(0);
    placeDock();

    // The page number was stored under Qt::UserRole by updateOutline().
    connect(m_outline, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        m_viewer->gotoPage(item->data(0, Qt::UserRole).toInt());
    });
    // These signals can arrive before the toolbar exists, so syncPageControls() checks its boxes
    // for null.
    connect(m_viewer, &ReportViewer::pageChanged, this, &Preview::syncPageControls);
    connect(m_viewer, &ReportViewer::pagesChanged, this, &Preview::syncPageControls);
    connect(m_viewer, &ReportViewer::zoomChanged, this, &Preview::syncPageControls);
}

Preview::~Preview() = default;

void Preview::buildToolbar()
{
    if (m_built)
        return;
    // Set before the items are made, so a second call adds no second set of buttons.
    m_built = true;
    createToolbarItems();
    syncPageControls();
}

QAction *Preview::addButton(const QString &text, const QString &iconName, ToolbarAction action)
{
    QAction *a = m_toolbar->addAction(QIcon::fromTheme(iconName), text);
    a->setToolTip(text);
    // The call goes through the virtual performToolbarAction(), so a derived class can handle or
    // change what a button does.
    connect(a, &QAction::triggered, this, [this, action] { performToolbarAction(action); });
    return a;
}

void Preview::createToolbarItems()
{
    m_print = addButton(QStringLiteral("Drucken"), QStringLiteral("document-print"), PrintAction);
    m_toolbar->addSeparator();
    addButton(QStringLiteral("Ganze Seite"), QStringLiteral("zoom-fit-best"), WholePageAction);
    addButton(QStringLiteral("Seitenbreite"), QStringLiteral("zoom-fit-width"), PageWidthAction);
    addButton(QStringLiteral("100 %"), QStringLiteral("zoom-original"), HundredPercentAction);
    m_zoomBox = new QSpinBox(m_toolbar);
    m_zoomBox->setObjectName(QStringLiteral("ZoomPercentage"));
    m_zoomBox->setRange(ReportViewer::MinimumZoom, ReportViewer::MaximumZoom);
    m_zoomBox->setSuffix(QStringLiteral(" %"));
    // Without keyboard tracking a typed 150 takes effect on Enter or when the box loses focus, not
    // as 1, 15 and 150 in turn.
    m_zoomBox->setKeyboardTracking(false);
    connect(m_zoomBox, &QSpinBox::valueChanged, this, [this](int v) {
        if (v != m_viewer->calculatedZoom())
            m_viewer->setZoomPercentage(v);
    });
    m_toolbar->addWidget(m_zoomBox);
    m_toolbar->addSeparator();
    addButton(QStringLiteral("Erste Seite"), QStringLiteral("go-first"), FirstPageAction);
    addButton(QStringLiteral("Vorherige Seite"), QStringLiteral("go-previous"), PriorPageAction);
    m_pageBox = new QSpinBox(m_toolbar);
    m_pageBox->setObjectName(QStringLiteral("PageNo"));
    m_pageBox->setKeyboardTracking(false);
    // No signal comes back from syncPageControls(), which blocks the box while it writes the
    // current page.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) { m_viewer->gotoPage(v); });
    m_toolbar->addWidget(m_pageBox);
    addButton(QStringLiteral("Nächste Seite"), QStringLiteral("go-next"), NextPageAction);
    addButton(QStringLiteral("Letzte Seite"), QStringLiteral("go-last"), LastPageAction);
    m_toolbar->addSeparator();
    m_outlineButton = addButton(QStringLiteral("Gliederung"), QStringLiteral("view-list-tree"), OutlineAction);
    // A checkable action changes its state before triggered is emitted, so performToolbarAction()
    // reads the new state.
    m_outlineButton->setCheckable(true);
    m_toolbar->addSeparator();
    m_close = addButton(QStringLiteral("Schließen"), QStringLiteral("window-close"), CloseAction);
}

// OutlineAction reads the button's check state and therefore needs the toolbar built; with no
// nodes in the tree the pane stays hidden even when the button is checked.
void Preview::performToolbarAction(ToolbarAction action)
{
    switch (action) {
    case PrintAction: print(); break;
    case WholePageAction: m_viewer->setZoomSetting(ReportViewer::WholePage); break;
    case PageWidthAction: m_viewer->setZoomSetting(ReportViewer::PageWidth); break;
    case HundredPercentAction: m_viewer->setZoomPercentage(100); break;
    case FirstPageAction: m_viewer->firstPage(); break;
    case PriorPageAction: m_viewer->priorPage(); break;
    case NextPageAction: m_viewer->nextPage(); break;
    case LastPageAction: m_viewer->lastPage(); break;
    case OutlineAction: m_outline->setVisible(m_outlineButton->isChecked() && m_outline->topLevelItemCount() > 0); break;
    case CloseAction: emit closeRequested(); break;
    }
}

Report *Preview::report() const
{
    return m_viewer->report();
}

void Preview::setReport(Report *report)
{
    m_viewer->setReport(report);
}

void Preview::setDockAlignment(Qt::ToolBarArea alignment)
{
    // Neither value names one side, so both fall back to the top.
    if (alignment == Qt::NoToolBarArea || alignment == Qt::AllToolBarAreas)
        alignment = Qt::TopToolBarArea;
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    placeDock();
}

// A box layout shows its widgets in the order they were added, so both are taken out and added
// again. For the right side the direction is LeftToRight with the splitter first and the dock
// second; for the left side the dock comes first.
void Preview::placeDock()
{
    m_box->removeWidget(m_dock);
    m_box->removeWidget(m_splitter);
    const bool sideways = m_alignment == Qt::LeftToolBarArea || m_alignment == Qt::RightToolBarArea;
    m_box->setDirection(sideways ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_toolbar->setOrientation(sideways ? Qt::Vertical : Qt::Horizontal);
    const bool dockFirst = m_alignment == Qt::TopToolBarArea || m_alignment == Qt::LeftToolBarArea;
    if (dockFirst)
        m_box->addWidget(m_dock);
    // The stretch of 1 gives the spare room to the splitter, so the dock stays as narrow as its
    // toolbar.
    m_box->addWidget(m_splitter, 1);
    if (!dockFirst)
        m_box->addWidget(m_dock);
}

bool Preview::isToolbarShown() const
{
    // isHidden() tells whether the dock itself was hidden. isVisible() would also be false as long
    // as the window around it is not shown.
    return !m_dock->isHidden();
}

void Preview::setToolbarShown(bool shown)
{
    m_dock->setVisible(shown);
}

bool Preview::isOutlineShown() const
{
    return !m_outline->isHidden();
}

// Makes a new menu on each call, with items that run the same actions as the buttons. The outline
// button is enabled by the current report, so setReport() has to come first.
void Preview::beforePreview()
{
    auto *menu = new QMenu;
    menu->setObjectName(QStringLiteral("ViewerMenu"));
    auto item = [&](const QString &text, ToolbarAction action) {
        connect(menu->addAction(text), &QAction::triggered, this, [this, action] { performToolbarAction(action); });
    };
    item(QStringLiteral("Ganze Seite"), WholePageAction);
    item(QStringLiteral("Seitenbreite"), PageWidthAction);
    item(QStringLiteral("100 %"), HundredPercentAction);
    menu->addSeparator();
    item(QStringLiteral("Drucken"), PrintAction);
    m_viewer->setContextMenu(menu);
    // Null as long as the base toolbar items have not been created.
    if (m_outlineButton)
        m_outlineButton->setEnabled(report() && report()->outlineEnabled());
}

// The old outline goes before the layout starts: when generate() throws, no nodes are left that
// point to pages of the earlier run.
void Preview::printToPreview()
{
    m_outline->clear();
    m_outline->hide();
    m_viewer->generate();
    updateOutline();
}

void Preview::updateOutline()
{
    m_outline->clear();
    const Report *r = report();
    // The outline needs a report that both enables and shows it, and at least one page; otherwise
    // the tree stays empty and hidden.
    const bool wanted = r && r->outlineEnabled() && r->outlineVisible() && m_viewer->pageCount() > 0;
    if (wanted)
        for (const ReportPage &page : m_viewer->pages()) {
            auto *node = new QTreeWidgetItem(m_outline, {QStringLiteral("Seite %1").arg(page.number)});
            node->setData(0, Qt::UserRole, page.number);
        }
    m_outline->setVisible(wanted);
}

void Preview::setPrintDevice(PrintDevice *device)
{
    // Held by a QPointer: when the device is deleted elsewhere it turns null and print() goes back
    // to the system's printers.
    m_device = device;
}

// The report's job fills the dialog, the person's choice is written back into the job, and the
// pages go to the set device or to a local PrinterDevice. Without pages it returns false before a
// dialog opens.
bool Preview::print()
{
    if (m_viewer->pageCount() == 0)
        return false;
    const Report *r = report();
    // Without a report the default job is used: one copy and no printer or document name.
    PrintJob job = r ? printJobOf(*r) : PrintJob();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(job.documentName);
    if (!job.printerName.isEmpty())
        printer.setPrinterName(job.printerName);
    printer.setCopyCount(job.copies);
    ferolt::ui::DialogRequest request;
    request.kind = ferolt::ui::DialogKind::Print;
    request.owner = window();
    request.caption = QStringLiteral("Drucken");
    request.instruction = job.documentName;
    const ferolt::ui::PrinterChoice choice = ferolt::ui::choosePrinter(printer, request);
    if (choice == ferolt::ui::PrinterChoice::Cancelled)
        return false;
    // With no device set, this answer counts as success although nothing is printed; with a device
    // set, printing goes on.
    if (choice == ferolt::ui::PrinterChoice::AnsweredWithoutFile && !m_device)
        return true;
    // For a PDF the printer name is emptied, as the output goes to the file name passed on below.
    job.printerName = printer.outputFormat() == QPrinter::PdfFormat ? QString() : printer.printerName();
    job.copies = std::max(1, printer.copyCount());
    PrinterDevice printers;
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printers.setOutputFileName(printer.outputFileName());
    PrintDevice &device = m_device ? *m_device : printers;
    bool done = false;
    // The result relies on finished being emitted before print() returns. The lambda refers to a
    // local variable, so the connection is cut before the function ends.
    const auto connection = connect(&device, &PrintDevice::finished, this, [&done] { done = true; });
    device.print(m_viewer->pages(), job);
    disconnect(connection);
    return done;
}

// Signals are blocked while the boxes are written, otherwise setRange() and setValue() would call
// back into the viewer as if the person had typed. With page 3 of 12 the box reads "3 / 12";
// without pages its range is 0 to 0.
void Preview::syncPageControls()
{
    if (m_pageBox) {
        const QSignalBlocker block(m_pageBox);
        m_pageBox->setRange(m_viewer->pageCount() > 0 ? 1 : 0, m_viewer->pageCount());
        m_pageBox->setValue(m_viewer->currentPage());
        m_pageBox->setSuffix(QStringLiteral(" / %1").arg(m_viewer->pageCount()));
    }
    if (m_zoomBox) {
        const QSignalBlocker block(m_zoomBox);
        m_zoomBox->setValue(m_viewer->calculatedZoom());
    }
}

void registerPreviewPlugin(PreviewFactory factory)
{
    // Replaces an earlier factory; previews that already exist stay as they are.
    registeredFactory() = std::move(factory);
}

void unregisterPreviewPlugin()
{
    // An empty function makes hasPreviewPlugin() false and lets createPreview() fall back to
    // Preview itself.
    registeredFactory() = nullptr;
}

bool hasPreviewPlugin()
{
    return bool(registeredFactory());
}

Preview *createPreview(QWidget *parent)
{
    Preview *preview = registeredFactory() ? registeredFactory()(parent) : new Preview(parent);
    // Called once the object is fully constructed, so the registered class's own
    // createToolbarItems() runs. The factory must not return null.
    preview->buildToolbar();
    return preview;
}

} // namespace report
