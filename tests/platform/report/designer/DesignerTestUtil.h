#pragma once

// A designer shown offscreen over a report, with the pixel arithmetic the tests click by
// (96 pixels per inch at 100 % zoom, counted here, not taken from the canvas).

#include "platform/report/Report.h"
#include "platform/report/designer/DesignCanvas.h"
#include "platform/report/designer/DesignSession.h"
#include "platform/report/designer/ReportDesigner.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

#include <ostream>

// Readable strings in test failures.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace designertest {

struct Shown
{
    explicit Shown(report::Report &report) : designer(std::make_unique<report::designer::ReportDesigner>(report))
    {
        designer->show();
        (void)QTest::qWaitForWindowExposed(designer.get());
    }
    report::designer::DesignCanvas *canvas() const { return designer->canvas(); }
    report::designer::DesignSession &session() const { return designer->session(); }
    // The canvas pixel of a point given in millimetres from the band's top left corner.
    QPoint at(const report::Band *band, double xMm, double yMm) const
    {
        const double ppm = canvas()->zoom() * 96.0 / 25.4;
        return canvas()->bandRect(band).topLeft() + QPoint(int(std::lround(xMm * ppm)), int(std::lround(yMm * ppm)));
    }
    void drag(const QPoint &from, const QPoint &to, Qt::KeyboardModifiers mods = {}) const
    {
        QTest::mousePress(canvas(), Qt::LeftButton, mods, from);
        QTest::mouseMove(canvas(), (from + to) / 2);
        QTest::mouseMove(canvas(), to);
        QTest::mouseRelease(canvas(), Qt::LeftButton, mods, to);
    }
    void click(const QPoint &at, Qt::KeyboardModifiers mods = {}) const { QTest::mouseClick(canvas(), Qt::LeftButton, mods, at); }
    void trigger(const char *action) const { designer->action(QString::fromLatin1(action))->trigger(); }
    std::unique_ptr<report::designer::ReportDesigner> designer;
};

// Runs the step on the modal dialog that opens next, from inside its loop; a dialog the step
// leaves open is rejected and counted as a failure, so no test hangs.
inline void onNextDialog(std::function<void(QDialog *)> step)
{
    QTimer::singleShot(0, [step] {
        QPointer<QDialog> dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no dialog opened";
            return;
        }
        step(dialog);
        if (dialog && dialog->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog->reject();
        }
    });
}

// A report as the definition format gives it back.
std::unique_ptr<report::Report> reread(const report::Report &report);

} // namespace designertest
