#pragma once

// A company database (slot 0), by default with empty settings tables, logged on as user 7, and
// the installation's settings folder pointed at a temporary folder.

#include "CompanyInstallation.h"

#include <QString>

namespace testsupport {

class SettingsFixture
{
public:
    static constexpr int User = 7;

    explicit SettingsFixture(bool emptySettings = true);
    ~SettingsFixture();

    int scalar(const QString &sql);
    QString text(const QString &sql);
    // A row of another table written as the owner (outside the program).
    void local(int user, int type, const QString &value);
    void global(int id, const QString &value);

    CompanyInstallation inst;
    TempFolder settings;
};

} // namespace testsupport
