/*
 * Mounts a tmpfs over a temporary folder through the system's mount command and keeps the outcome
 * in one flag, which remounting and unmounting check. The destructor unmounts before the member
 * folder is removed.
 */
#include "SmallDisk.h"

#include <QFile>
#include <QProcess>
#include <QStorageInfo>

#include <unistd.h>

namespace testsupport {

SmallDisk::SmallDisk(int megabytes)
{
    if (::geteuid() != 0)
        return;
    m_mounted = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                           QStringLiteral("size=%1m").arg(megabytes), QStringLiteral("tmpfs"),
                                                           m_folder.path()})
                == 0;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        QProcess::execute(QStringLiteral("umount"), {m_folder.path()});
}

bool SmallDisk::readOnly()
{
    return m_mounted
           && QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), m_folder.path()}) == 0;
}

// Check mounted() first, since this writes to whatever disk holds the folder.
void SmallDisk::fill(qint64 freeBytes)
{
    QFile f(folder() + QStringLiteral("fuellung"));
    if (!f.open(QIODevice::WriteOnly))
        return;
    const QByteArray block(64 * 1024, 'x');
    // With 1048576 bytes available and 100000 to be left, 948576 are written: 14 full blocks and
    // one of 31072.
    qint64 rest = QStorageInfo(m_folder.path()).bytesAvailable() - freeBytes;
    while (rest > 0) {
        const qint64 n = f.write(block.constData(), qMin<qint64>(rest, block.size()));
        // Flushing each block makes a full disk show here and end the loop.
        if (n <= 0 || !f.flush())
            break;
        rest -= n;
    }
}

} // namespace testsupport
