#pragma once

// A person's steps on the tabs of an editor window: clicking the tab that shows a document, and
// closing a tab by its button, answering "Nein" when asked whether to save the changes.

#include "documents/editors/DocumentEditorWindow.h"
#include "documents/processing/DocumentEditingModule.h"
#include "platform/ui/DialogSeam.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

// The index of the tab now shown, -1 when no tab shows the document.
inline int reiterDesVorgangsWaehlen(ferolt::documenteditors::DocumentEditorWindow &w, int id)
{
    QTabBar *reiter = w.tabs()->tabBar();
    for (int i = 0; i < reiter->count(); ++i) {
        if (!w.modulVonTab(i) || w.modulVonTab(i)->DatensatzID != id)
            continue;
        QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(i).center());
        return w.tabs()->currentIndex() == i ? i : -1;
    }
    return -1;
}

inline void reiterMitNeinSchliessen(ferolt::documenteditors::DocumentEditorWindow &w, int tab, ferolt::ui::ScriptedResponder &dialoge)
{
    QTabBar *reiter = w.tabs()->tabBar();
    ASSERT_TRUE(reiter->tabsClosable());
    QWidget *schliessen = reiter->tabButton(tab, QTabBar::RightSide);
    ASSERT_NE(schliessen, nullptr);
    dialoge.clear();
    dialoge.queue(ferolt::ui::ButtonNo);
    QTest::mouseClick(schliessen, Qt::LeftButton);
}
