#pragma once

// The state one designer shares between its canvases, report tree and tool bars: the report it
// edits, the undo stack, the selection with the owner's hooks, the grid, and the editing
// operations. Every operation that changes the report is one undo step.

#include <QList>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QUndoStack;

namespace report {
class Band;
class Component;
class Group;
class Report;
class ReportObject;
} // namespace report

namespace report::designer {

class DesignSession : public QObject
{
    Q_OBJECT
public:
    explicit DesignSession(Report &report, QObject *parent = nullptr);
    ~DesignSession() override;

    // The main report (sub-reports' reports lie inside it).
    Report &report() const;
    QUndoStack &undoStack() const;

    // Grid (2 mm, shown, snapping by default).
    int gridStep() const;
    void setGridStep(int micrometres);
    bool snapToGrid() const;
    void setSnapToGrid(bool on);
    bool gridVisible() const;
    void setGridVisible(bool on);
    // The length on the grid when snapping is on.
    int snapped(int micrometres) const;

    // Selection. The owner's filter may reduce every new selection.
    const QList<Component *> &selection() const;
    void setSelection(const QList<Component *> &components);
    void clearSelection();
    // Drops components that left the report from the selection.
    void forget(const QList<Component *> &components);
    using SelectionFilter = std::function<QList<Component *>(const QList<Component *> &)>;
    void setSelectionFilter(SelectionFilter filter);
    // May refuse to delete a component (false keeps it).
    using DeleteFilter = std::function<bool(Component *)>;
    void setDeleteFilter(DeleteFilter filter);
    // May refuse a property value the inspector or the edit bar is about to set.
    using Validator = std::function<bool(ReportObject *, const QString &property, const QVariant &value)>;
    void setValidator(Validator validator);
    bool validate(ReportObject *object, const QString &property, const QVariant &value) const;
    // Called with every new component before it is placed (its defaults).
    using CreationHook = std::function<void(Component *)>;
    void setCreationHook(CreationHook hook);

    // The kinds the palette offers (default: every kind of the component factory).
    QStringList paletteKinds() const;
    void setPaletteKinds(const QStringList &kinds);

    // Data components show their pipeline's current values instead of "Pipeline.Alias".
    bool showData() const;
    void setShowData(bool on);
    // What a component without a text of its own shows on the canvas.
    QString designText(const Component &component) const;
    // The value the engine's drawing shows for it (see ReportRun::designDrawing).
    QVariant designValue(const Component &component) const;

    // Places a new component of the kind into a band or region at the rectangle (micrometres in
    // the container; an empty size gives the kind's default size) and selects it.
    Component *placeComponent(const QString &kind, QObject *container, const QRect &rect);
    // A component bound to the field, of the kind its type asks for (DB text for strings,
    // numbers and dates, DB memo for a text BLOB, DB rich text for stored rich text, DB image for
    // a graphic BLOB), placed into the container at the point and selected.
    Component *placeField(const QString &pipeline, const QString &field, QObject *container, const QPoint &at);
    // Binds the one selected data component to the field; false when there is none.
    bool bindSelection(const QString &pipeline, const QString &field);

    // Bands and groups of a report (one undo step each). A removed band takes its components.
    void setBandPresent(Report &report, int type, bool present);
    Group *addGroup(Report &report, const QString &breakName);
    void removeGroup(Report &report, Group *group);
    void moveGroup(Report &report, Group *group, int to);

    // Moves and sizes components, optionally into another container (one entry per component).
    struct Placement
    {
        Component *component = nullptr;
        QRect rect;
        QObject *container = nullptr; // none: stays where it is
    };
    void placeComponents(const QList<Placement> &placements, const QString &text);
    // The selection moved or sized by micrometres.
    void moveSelection(int dx, int dy);
    void resizeSelection(int dw, int dh);
    // Deletes what the delete filter allows; false when nothing was deleted.
    bool deleteSelection();

    enum Alignment { AlignLeft, AlignRight, AlignTop, AlignBottom, AlignHorizontalCentre, AlignVerticalCentre,
                     SpaceHorizontally, SpaceVertically };
    void alignSelection(Alignment how);
    enum Sizing { SameWidth, SameHeight, SmallestWidth, LargestWidth, SmallestHeight, LargestHeight };
    void sizeSelection(Sizing how);
    void bringToFront();
    void sendToBack();

    // Sets the property on each of the objects that has it (one undo step).
    void setProperty(const QList<ReportObject *> &objects, const QString &name, const QVariant &value, const QString &text);
    // Changes the property of each object that has it by the function (one undo step).
    void changeProperty(const QList<ReportObject *> &objects, const QString &name,
                        const std::function<QVariant(const QVariant &)> &change, const QString &text);
    // The band's height, not below its lowest component.
    void setBandHeight(Band *band, int micrometres);
    static int minimumBandHeight(const Band &band);
    // Renames a component and the references of scripts to it; false when the name is empty,
    // no identifier, or taken in the report.
    bool renameComponent(Component *component, const QString &name);
    bool isFreeName(const QString &name, const Component *except = nullptr) const;

    // Clipboard: components as a definition fragment.
    void copySelection();
    void cutSelection();
    // Pastes into the band with fresh names, one grid step further; gives the new components.
    QList<Component *> paste(Band *band);
    bool canPaste() const;

    // Called by the undo steps after each change.
    void notifyChanged();

signals:
    void changed();
    void selectionChanged();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The caption of a band's bar on the canvas and in the report tree ("Detailbereich",
// "Gruppenkopf [Feld]").
QString bandCaption(const Band &band);

// The MIME type of components on the clipboard.
inline constexpr const char *ComponentsMimeType = "application/x-ferolt-report-components";

} // namespace report::designer
