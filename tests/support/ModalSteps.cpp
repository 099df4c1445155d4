#include "ModalSteps.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace testsupport {

ModalSteps::ModalSteps()
{
    connect(&m_timer, &QTimer::timeout, this, &ModalSteps::poll);
    m_timer.start(5);
}

ModalSteps::~ModalSteps() { m_timer.stop(); }

void ModalSteps::poll()
{
    auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!d || !d->isVisible()) {
        m_idle = 0;
        return;
    }
    if (d->property("ferolt_test_step").toBool() || m_steps.isEmpty()) {
        // A window no step closes would hang the test: it is closed as with "Abbrechen".
        if (++m_idle > 600) {
            ADD_FAILURE() << "window left open: " << d->metaObject()->className();
            m_idle = 0;
            d->done(3);
        }
        return;
    }
    m_idle = 0;
    d->setProperty("ferolt_test_step", true);
    // Run outside this timer's slot: a step that opens the next window waits in its event
    // loop, where this timer must go on firing.
    QTimer::singleShot(0, d, [d, step = m_steps.takeFirst()] { step(d); });
}

} // namespace testsupport
