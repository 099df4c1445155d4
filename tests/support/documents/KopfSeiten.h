#pragma once

// The head pages of a document's editing frame shown as a person shows them: the tab clicked.
// The user fields, texts and remarks pages are made only then.

#include "documents/editors/DocumentEditingFrameBase.h"
#include "documents/editors/FrameParts.h"

#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

// The tab whose caption starts with Titel ("Anmerkungen" also finds "Anmerkungen (1)").
inline int kopfSeitenTab(ferolt::documenteditors::DocumentEditingFrameBase &f, const QString &Titel)
{
    for (int i = 0; i < f.AdvOfficePager1()->count(); ++i)
        if (f.AdvOfficePager1()->tabText(i).startsWith(Titel))
            return i;
    ADD_FAILURE() << "no head tab " << Titel.toStdString();
    return -1;
}

inline void kopfSeiteZeigen(ferolt::documenteditors::DocumentEditingFrameBase &f, const QString &Titel)
{
    QTabBar *reiter = f.AdvOfficePager1()->tabBar();
    if (const int i = kopfSeitenTab(f, Titel); i >= 0)
        QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(i).center());
}
