#pragma once

// A person's typing into a number box: the box focused, its text selected with Ctrl+A, the text
// typed and the box left with Tab, so that the box reads what was typed.

#include <QAbstractSpinBox>
#include <QTest>

#include <gtest/gtest.h>

inline void zahlTippen(QAbstractSpinBox *feld, const QString &text)
{
    ASSERT_NE(feld, nullptr);
    ASSERT_TRUE(feld->isEnabled()) << feld->objectName().toStdString();
    feld->setFocus();
    QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(feld, text);
    QTest::keyClick(feld, Qt::Key_Tab);
}
