#pragma once

// What a person sees who types into the positions of a document locked by its output: no cell
// opens, and the grid says why, as its tooltip and at once on a typed key or F2.

#include "documents/editors/PositionsBereich.h"
#include "documents/editors/PositionsGrid.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridWidgets.h"

#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

inline void erwarteGesperrtePositionen(ferolt::editors::PositionsBereich &bereich, const QString &grund)
{
    EXPECT_TRUE(bereich.grid().readOnly());
    QWidget *body = bereich.grid().gridControl()->body();
    EXPECT_EQ(body->toolTip().toStdString(), grund.toStdString());
    for (const Qt::Key taste : {Qt::Key_5, Qt::Key_F2}) {
        SCOPED_TRACE(taste == Qt::Key_F2 ? "F2" : "5");
        QToolTip::hideText();
        body->setFocus();
        QTest::keyClick(body, taste);
        EXPECT_EQ(QToolTip::text().toStdString(), grund.toStdString());
        EXPECT_EQ(bereich.grid().gridControl()->findChild<QLineEdit *>(), nullptr) << "no cell editor";
    }
    QToolTip::hideText();
}
