#pragma once

// The undo steps of the designer. Each changes the report in memory and tells the session; a
// step that takes components out of the report keeps them until it is undone or dropped.

#include <QList>
#include <QRect>
#include <QString>
#include <QUndoCommand>
#include <QVariant>

class QObject;

namespace report {
class Band;
class Group;
class Report;
class Component;
class ComponentList;
class ReportObject;
} // namespace report

namespace report::designer {

class DesignSession;

// The components of a band or a region, or none for another object.
ComponentList *componentsOf(QObject *container);

// Puts components into their containers, or takes them out.
class PlaceCommand : public QUndoCommand
{
public:
    struct Entry
    {
        Component *component = nullptr;
        QObject *container = nullptr;
        int index = -1; // -1: at the end
    };
    enum Mode { Insert, Remove };
    // Insert: the components are not in a report yet and the step owns them until redone.
    // Remove: the components are in their containers (index taken from there).
    PlaceCommand(DesignSession &session, QList<Entry> entries, Mode mode, const QString &text);
    ~PlaceCommand() override;
    void redo() override;
    void undo() override;

private:
    void putIn();
    void takeOut();
    DesignSession &m_session;
    QList<Entry> m_entries;
    Mode m_mode;
    bool m_holding;
};

// Moves and sizes components, and moves them into another band or region.
class GeometryCommand : public QUndoCommand
{
public:
    struct Entry
    {
        Component *component = nullptr;
        QRect from;
        QRect to;
        QObject *fromContainer = nullptr;
        QObject *toContainer = nullptr;
        int fromIndex = 0;
    };
    GeometryCommand(DesignSession &session, QList<Entry> entries, const QString &text);
    void redo() override;
    void undo() override;

private:
    DesignSession &m_session;
    QList<Entry> m_entries;
};

// Sets properties of report objects by name.
class PropertyCommand : public QUndoCommand
{
public:
    struct Entry
    {
        ReportObject *object = nullptr;
        QString name;
        QVariant from;
        QVariant to;
    };
    PropertyCommand(DesignSession &session, QList<Entry> entries, const QString &text);
    void redo() override;
    void undo() override;

private:
    DesignSession &m_session;
    QList<Entry> m_entries;
};

// Brings components to the front (end of the drawing order) or sends them to the back.
class OrderCommand : public QUndoCommand
{
public:
    OrderCommand(DesignSession &session, const QList<Component *> &components, bool toFront, const QString &text);
    void redo() override;
    void undo() override;

private:
    struct Entry
    {
        Component *component;
        QObject *container;
        int index;
    };
    DesignSession &m_session;
    QList<Entry> m_entries;
    bool m_toFront;
};


// Adds a band of a report or takes it out (with its components); holds it while out.
class BandCommand : public QUndoCommand
{
public:
    BandCommand(DesignSession &session, Report &report, int type, bool add, const QString &text);
    ~BandCommand() override;
    void redo() override;
    void undo() override;

private:
    void put();
    void take();
    DesignSession &m_session;
    Report &m_report;
    int m_type;
    bool m_add;
    Band *m_held = nullptr;
};

// Adds, removes or moves a group of a report; holds it while out.
class GroupCommand : public QUndoCommand
{
public:
    enum Mode { Add, Remove, Move };
    GroupCommand(DesignSession &session, Report &report, Group *group, Mode mode, int to, const QString &text);
    ~GroupCommand() override;
    void redo() override;
    void undo() override;
    Group *group() const { return m_group; }

private:
    void put(int index);
    void take();
    DesignSession &m_session;
    Report &m_report;
    Group *m_group;
    Mode m_mode;
    int m_from;
    int m_to;
    bool m_holding;
};

} // namespace report::designer
