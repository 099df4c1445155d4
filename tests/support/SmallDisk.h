#pragma once

#include "TestFiles.h"

#include <QString>

namespace testsupport {

// A small tmpfs in a temporary folder, a disk that runs full; unmounted again at the end.
// Mounting needs root: mounted() tells whether it worked, so a test can skip with the reason.
class SmallDisk
{
public:
    explicit SmallDisk(int megabytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return m_mounted; }
    // The mount point, with "/".
    QString folder() const { return m_folder.path() + QLatin1Char('/'); }
    // Fills the disk with the file "fuellung" until the given number of bytes is left.
    void fill(qint64 freeBytes);
    // Mounts the disk again read-only, as a stick or a CD comes: its files can be read, not written.
    bool readOnly();

private:
    TempFolder m_folder;
    bool m_mounted = false;
};

} // namespace testsupport
