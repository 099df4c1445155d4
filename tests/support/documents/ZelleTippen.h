#pragma once

// A person's typing into a cell of a document's positions grid: into the cell's own editor, then
// the key that leaves it.

#include "documents/editors/PositionsGrid.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

inline void zelleTippen(ferolt::editors::PositionsGrid &g, int zeile, const char *spalte, const QString &text, Qt::Key taste = Qt::Key_Tab)
{
    grid::GridColumn *c = g.view()->columnByName(QLatin1String(spalte));
    ASSERT_NE(c, nullptr) << spalte;
    ASSERT_TRUE(g.gridControl()->editCell(zeile, c)) << spalte << " row " << zeile;
    QWidget *editor = g.gridControl()->cellEditor();
    ASSERT_NE(editor, nullptr);
    QLineEdit *e = qobject_cast<QLineEdit *>(editor);
    if (!e)
        e = editor->findChild<QLineEdit *>();
    ASSERT_NE(e, nullptr) << spalte;
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, taste);
    QCoreApplication::processEvents();
}
