#pragma once

// The two grids of the calculation editors: the offered components with their check box in the
// first column (ticking adds, unticking removes; a failed addition leaves the box unticked) and
// the chosen parameters, whose double-click puts the name into the formula at the caret.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <functional>

class QPlainTextEdit;
class QWidget;

namespace grid {
class GridControl;
class GridView;
}

namespace ferolt::products {

class CalculationPartTables;

class CalculationPartsGrids : public QObject
{
    Q_OBJECT
public:
    // chosenColumns: the field names and captions the chosen grid shows.
    CalculationPartsGrids(CalculationPartTables &tables, QWidget *parent, const QList<QPair<QString, QString>> &chosenColumns);
    ~CalculationPartsGrids() override;

    grid::GridControl *offeredGrid() const { return m_offeredGrid; }
    grid::GridControl *chosenGrid() const { return m_chosenGrid; }
    grid::GridView *offeredView() const { return m_offeredView; }
    grid::GridView *chosenView() const { return m_chosenView; }

    // The path of the check box: ticks or unticks the component through the handler and shows
    // the tables again. False when the handler refused (the box keeps its state).
    bool tick(int id, bool ticked);
    void setTickable(bool on) { m_tickable = on; }
    bool tickable() const { return m_tickable; }
    // Both tables shown again (after the module changed them).
    void reread();
    // Component ID and name of a chosen view row; -1 and empty without one.
    int chosenId(int row) const;
    QString chosenLabel(int row) const;

    // ticked: true to add. Returns whether it was done.
    std::function<bool(int id, bool ticked)> onTick;
    std::function<void(int row)> onChosenDoubleClick;

private:
    class OfferedModel;
    CalculationPartTables &m_tables;
    grid::GridControl *m_offeredGrid;
    grid::GridControl *m_chosenGrid;
    grid::GridView *m_offeredView;
    grid::GridView *m_chosenView;
    OfferedModel *m_offeredModel;
    class ChosenModel;
    ChosenModel *m_chosenModel;
    bool m_tickable = true;
};

// Inserts the name and one blank at the caret of the memo, the caret after them.
void insertIntoFormula(QPlainTextEdit *memo, const QString &name);

} // namespace ferolt::products
