/*
 * Queues one modal step that switches to tab 1, focuses the row with the given street and triggers
 * the accept action.
 */
#pragma once

// The address chooser answered in a test: the further address with the given street taken.

#include "01_Stammdaten/01_Kontaktverwaltung/uFO_AnschriftenAuswahlAnzeigen.h"
#include "ModalSteps.h"
#include "platform/ui/grid/GridView.h"

#include <QAction>
#include <QTabWidget>
#include <gtest/gtest.h>

inline void weitereAnschriftWaehlen(testsupport::ModalSteps &Schritte, const QString &Strasse)
{
    // The step runs later from a timer, so the street is captured by value; a reference could be
    // dangling by then.
    Schritte.add([Strasse](QDialog *d) {
        auto *w = qobject_cast<ferolt::contacts::TFO_AnschriftenAuswahlAnzeigen01 *>(d);
        ASSERT_TRUE(w);
        w->tabs()->setCurrentIndex(1);
        auto *v = w->viewWeitere();
        auto *strasse = v->columnByFieldName(QStringLiteral("STREET"));
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, strasse).toString() == Strasse)
                v->setFocusedRowIndex(r);
        w->uebernehmenAction()->trigger();
    });
}
