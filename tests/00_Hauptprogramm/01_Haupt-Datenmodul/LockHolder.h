#pragma once

#include <QProcess>
#include <QString>

// Another process that holds a file under an exclusive POSIX record lock (lockf) until destroyed.
class LockHolder
{
public:
    explicit LockHolder(const QString &path);
    ~LockHolder();
    bool holding() const { return m_holding; }

private:
    QProcess m_process;
    bool m_holding = false;
};
