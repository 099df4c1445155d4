/*
 * Binds the folder onto itself and then makes that bind read-only; the destructor undoes it only
 * if both steps worked.
 */
#include "ReadOnlyBind.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace testsupport {

ReadOnlyBind::ReadOnlyBind(const QString &folder) : m_folder(folder)
{
    const QByteArray f = QFile::encodeName(folder);
    if (::mount(f.constData(), f.constData(), nullptr, MS_BIND, nullptr) != 0) {
        m_problem = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    // Linux ignores MS_RDONLY on the call that creates a bind, so it takes this second remount.
    if (::mount(nullptr, f.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        m_problem = QString::fromLocal8Bit(std::strerror(errno));
        ::umount(f.constData());
        return;
    }
    m_active = true;
}

ReadOnlyBind::~ReadOnlyBind()
{
    // MNT_DETACH unhooks the folder even while files in it are still open.
    if (m_active)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

} // namespace testsupport
