/*
 * Runs a Python child that locks the file and then waits on its standard input.
 */
#include "LockHolder.h"

LockHolder::LockHolder(const QString &path)
{
    const QString script = QStringLiteral(
        "import fcntl, sys\n"
        "f = open(sys.argv[1], 'a+b')\n"
        "fcntl.lockf(f, fcntl.LOCK_EX)\n"
        "print('locked', flush=True)\n"
        "sys.stdin.read()\n");
    m_process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
    // The child prints this word only once it has the lock.
    if (m_process.waitForStarted(5000) && m_process.waitForReadyRead(10000))
        m_holding = m_process.readLine().trimmed() == "locked";
}

LockHolder::~LockHolder()
{
    // End of input lets the script finish, which releases the lock.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}
