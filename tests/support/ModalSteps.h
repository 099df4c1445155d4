#pragma once

// Drives modal dialogs without blocking a test: each step runs on the next modal dialog that
// appears, in order; a step may open the next dialog itself (its step then runs inside). A
// dialog no step closes is closed with result 3 ("Abbrechen") after about three seconds and
// counted as a failure, so no test hangs in a modal loop.

#include <QDialog>
#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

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

} // namespace testsupport
