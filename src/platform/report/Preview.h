#pragma once

// The engine's preview: the viewer with a toolbar in a dock, an outline with one node per page
// and a context menu. Every preview of the program (the preview window and the previews embedded
// in windows) is made by createPreview(), which uses the preview class the program registered,
// so the program adds its own toolbar items to all of them.

#include <QPointer>
#include <QWidget>
#include <functional>

class QAction;
class QBoxLayout;
class QSpinBox;
class QSplitter;
class QToolBar;
class QTreeWidget;

namespace report {

class PrintDevice;
class Report;
class ReportViewer;

class Preview : public QWidget
{
    Q_OBJECT
public:
    enum ToolbarAction {
        PrintAction,
        WholePageAction,
        PageWidthAction,
        HundredPercentAction,
        FirstPageAction,
        PriorPageAction,
        NextPageAction,
        LastPageAction,
        OutlineAction,
        CloseAction
    };
    Q_ENUM(ToolbarAction)

    explicit Preview(QWidget *parent = nullptr);
    ~Preview() override;

    // Builds the toolbar (through the overridable createToolbarItems); createPreview() calls it.
    void buildToolbar();

    ReportViewer *viewer() const { return m_viewer; }
    Report *report() const;
    void setReport(Report *report);

    QToolBar *toolbar() const { return m_toolbar; }
    // The panel the toolbar lies in, at a side of the preview.
    QWidget *toolbarDock() const { return m_dock; }
    Qt::ToolBarArea dockAlignment() const { return m_alignment; }
    void setDockAlignment(Qt::ToolBarArea alignment);
    bool isToolbarShown() const;
    void setToolbarShown(bool shown);

    QAction *printButton() const { return m_print; }
    QAction *closeButton() const { return m_close; }
    QAction *outlineButton() const { return m_outlineButton; }
    QTreeWidget *outline() const { return m_outline; }
    bool isOutlineShown() const;

    // Before a run is shown: the viewer's context menu and the outline's state.
    virtual void beforePreview();
    // Lays the report out into the viewer, then builds the outline. Raises the run's error;
    // the viewer is then empty.
    void printToPreview();
    // Shows the outline pane (with its page nodes) when the report asks for an outline.
    void updateOutline();

    // The buttons of the toolbar call this.
    virtual void performToolbarAction(ToolbarAction action);

    // The device the print button prints on (none: the system's printers after the print
    // dialog). Not owned.
    void setPrintDevice(PrintDevice *device);
    // Prints the shown pages; false when the dialog was cancelled or printing failed.
    bool print();

signals:
    void closeRequested();

protected:
    // The base items in toolbar order; a plug-in calls this first, then adds its own.
    virtual void createToolbarItems();
    QAction *addButton(const QString &text, const QString &iconName, ToolbarAction action);

private:
    void placeDock();
    void syncPageControls();

    ReportViewer *m_viewer = nullptr;
    QWidget *m_dock = nullptr;
    QToolBar *m_toolbar = nullptr;
    QTreeWidget *m_outline = nullptr;
    QSplitter *m_splitter = nullptr;
    QBoxLayout *m_box = nullptr;
    QSpinBox *m_zoomBox = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QAction *m_print = nullptr;
    QAction *m_close = nullptr;
    QAction *m_outlineButton = nullptr;
    Qt::ToolBarArea m_alignment = Qt::TopToolBarArea;
    QPointer<PrintDevice> m_device;
    bool m_built = false;
};

// The preview class of the program: a factory making the preview inside a parent. Without one
// the engine's own Preview is made.
using PreviewFactory = std::function<Preview *(QWidget *parent)>;
void registerPreviewPlugin(PreviewFactory factory);
void unregisterPreviewPlugin();
bool hasPreviewPlugin();
// A preview of the registered class with its toolbar built.
Preview *createPreview(QWidget *parent);

} // namespace report
