#pragma once

#include <QApplication>

// The application object of the program: an exception that escapes an event handler is written to
// the exception log and the event loop goes on, instead of unwinding through Qt.
class GuardedApplication : public QApplication
{
    Q_OBJECT
public:
    GuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
