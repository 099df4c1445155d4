#pragma once

#include <QString>
#include <memory>

class QProcess;

namespace testsupport {

// A Firebird server of its own for tests of the multi-user case: started on a free port from the
// installed package, stopped by its process id when the object goes. The SYSDBA password is the
// package installation's.
class TestServer
{
public:
    TestServer();
    ~TestServer();

    // False when no server program is installed; the test then skips.
    static bool available();
    bool isRunning() const { return m_running; }
    int port() const { return m_port; }
    static QString sysdbaPassword();

private:
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
    bool m_running = false;
};

} // namespace testsupport
