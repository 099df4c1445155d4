/*
 * Ties one report's canvas, scroll area and two rulers into a page, and keeps the state behind the
 * designer's frame. Within a page, control flows by signals: scrolling moves the rulers' offsets,
 * while zooming and session changes repaint them. The state struct holds the report by reference
 * and builds the session on it. Its widget pointers start out null.
 */
#pragma once

// The designer's private state, shared by its source files.

#include "DesignCanvas.h"
#include "DesignRuler.h"
#include "DesignSession.h"
#include "ReportDesigner.h"

#include "platform/report/Component.h"

#include <QGridLayout>
#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

class QActionGroup;
class QComboBox;
class QLabel;
class QFontComboBox;
class QLineEdit;
class QTabWidget;

namespace report::designer {

class DataTree;
class ObjectInspector;

// A report's design page: rulers around the scrolled canvas.
class ReportPage : public QWidget
{
public:
    // The grid reparents the rulers, the corner and the scroll area to this page, and the scroll
    // area takes the canvas, so Qt's parent chain deletes them all and the four pointers below own
    // nothing.
    ReportPage(DesignSession &session, Report &report, QWidget *parent) : QWidget(parent)
    {
        auto *grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(0);
        canvas = new DesignCanvas(session, report);
        scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("sbDesign"));
        // The canvas keeps its own size here, as the scroll area is not told to resize it; the
        // scroll bars cover what exceeds the viewport.
        scroll->setWidget(canvas);
        scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        scroll->setBackgroundRole(QPalette::Dark);
        top = new DesignRuler(Qt::Horizontal);
        left = new DesignRuler(Qt::Vertical);
        top->setCanvas(canvas);
        left->setCanvas(canvas);
        // Fills the cell where the rulers meet, as thick as they are, so that the top ruler starts
        // above the canvas and not above the left ruler.
        auto *corner = new QWidget;
        corner->setFixedSize(DesignRuler::Thickness, DesignRuler::Thickness);
        grid->addWidget(corner, 0, 0);
        grid->addWidget(top, 0, 1);
        grid->addWidget(left, 1, 0);
        grid->addWidget(scroll, 1, 1);
        // The offset is the scroll bar's value: scrolled 120 pixels to the right, the top ruler
        // gets 120.
        connect(scroll->horizontalScrollBar(), &QScrollBar::valueChanged, top, &DesignRuler::setOffset);
        connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, left, &DesignRuler::setOffset);
        // QWidget::update has several overloads, so the one without arguments must be picked by
        // name.
        connect(&session, &DesignSession::changed, left, qOverload<>(&QWidget::update));
        connect(canvas, &DesignCanvas::zoomChanged, this, [this] {
            top->update();
            left->update();
        });
    }
    DesignCanvas *canvas;
    QScrollArea *scroll;
    DesignRuler *top;
    DesignRuler *left;
};


struct ReportDesigner::Private
{
    Report &report;
    DesignSession session;
    QTabWidget *tabs = nullptr;       // "tabsDesigner"
    QTabWidget *reportTabs = nullptr; // main report and sub-reports
    // Looked up by address, so an entry holds only as long as its report lives.
    QHash<const Report *, ReportPage *> pages;
    ReportTree *tree = nullptr;
    ObjectInspector *inspector = nullptr;
    DataTree *dataTree = nullptr;
    // The edit bar's fields and the actions that show them.
    QLineEdit *editText = nullptr;
    QComboBox *editPipeline = nullptr;
    QComboBox *editField = nullptr;
    QComboBox *editDataType = nullptr;
    QComboBox *editVariableKind = nullptr;
    QHash<QWidget *, QAction *> editActions;
    QActionGroup *palette = nullptr;
    QHash<QString, QAction *> kindActions;
    QComboBox *zoom = nullptr;
    QFontComboBox *fontName = nullptr;
    QComboBox *fontSize = nullptr;
    QHash<const ReportObject *, QSet<QString>> removedItems; // "*": the whole menu
    ContextMenuHook menuHook;
    // Turns null by itself when the menu is deleted.
    QPointer<QMenu> menu;
    bool updating = false;

    // Tabs, code and preview.
    QWidget *designTab = nullptr;
    QWidget *previewTab = nullptr;
    class CodePage *codePage = nullptr;
    Preview *preview = nullptr;
    QLabel *previewError = nullptr;
    QWidget *lastTab = nullptr;
    bool codeByDialog = false;
    // File and settings.
    QString fileName;
    QStringList recent;
    // An unset hook is an empty std::function, which throws when called: test it first. The same
    // goes for the other hooks here.
    ReportDesigner::SaveHook saveHook;
    QString settingsFile;
    bool settingsExisted = false;
    bool settingsPending = false; // read, not yet written back
    QString defaultFont = QStringLiteral("Arial");
    // Owner hooks.
    ReportDesigner::TabHook beforeTab;
    ReportDesigner::TabHook afterTab;
    ReportDesigner::ReportHook reportSelected;
    ReportDesigner::Hook shown;
    DesignSession::CreationHook creation;
    ReportDesigner::DockHook dataTreeDock;
    ReportDesigner::ToggleHook dataTreeMenu;

    // The report is not owned and must outlive this struct.
    explicit Private(Report &r) : report(r), session(r) {}

    // A list of Component pointers does not convert to one of ReportObject pointers, so it is
    // copied one by one, in selection order. No selection gives an empty list.
    QList<ReportObject *> selectedObjects() const
    {
        QList<ReportObject *> list;
        for (Component *c : session.selection())
            list << c;
        return list;
    }
};


} // namespace report::designer
