#pragma once

// Drives modal dialogs without blocking a test: each step runs on the next modal dialog that
// appears, in order; a step may open the next dialog itself (its step then runs inside). A
// dialog no step closes is closed with result 3 ("Abbrechen") after about three seconds and
// counted as a failure, so no test hangs in a modal loop.

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

namespace testsupport {

class ModalSteps : public QObject
{
public:
    using Step = std::function<void(QDialog *)>;
    ModalSteps();
    ~ModalSteps() override;
    void add(Step step) { m_steps.append(std::move(step)); }
    int pending() const { return int(m_steps.size()); }

private:
    void poll();
    QList<Step> m_steps;
    QTimer m_timer;
    int m_idle = 0;
};

// Runs the step once a modal window of kind W is the active one: a window that shows progress
// before it opens (several documents at once) lets events through earlier than its own loop.
// Gives up after about ten seconds with a failure, so no test waits for ever.
template <typename W>
void whenModal(std::function<void()> step)
{
    auto *timer = new QTimer;
    auto *runden = new int(0);
    QObject::connect(timer, &QTimer::timeout, [timer, runden, step = std::move(step)] {
        const bool da = qobject_cast<W *>(QApplication::activeModalWidget()) != nullptr;
        if (!da && ++*runden < 2000)
            return;
        timer->stop();
        timer->deleteLater();
        delete runden;
        if (!da)
            ADD_FAILURE() << "no modal window of the kind waited for";
        else
            step();
    });
    timer->start(5);
}

} // namespace testsupport
