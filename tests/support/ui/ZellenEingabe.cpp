#include "ZellenEingabe.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace testsupport {

void tabellenZelleTippen(QAbstractItemView *view, const QModelIndex &index, const QString &text)
{
    const QRect zelle = view->visualRect(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, zelle.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, zelle.center());
    QLineEdit *editor = nullptr;
    for (QLineEdit *e : view->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr) << "no editor in row " << index.row() << ", column " << index.column();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

} // namespace testsupport
