#pragma once

#include <QApplication>

#include <functional>

// The application object of the program: an exception that escapes an event handler is written to
// the exception log and the event loop goes on, instead of unwinding through Qt.
class GuardedApplication : public QApplication
{
    Q_OBJECT
public:
    GuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
    // Delivers an event to its receiver; what escapes is written to the log, naming the
    // receiver's window as the place that handled it.
    static bool deliverGuarded(QObject *receiver, const std::function<bool()> &deliver);
    // A lost connection to the company's database is said once until the next logon.
    static void connectionBackAfterLogon();
};
