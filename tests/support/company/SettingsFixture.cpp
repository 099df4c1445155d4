/*
 * Sets up an installation with one company in slot 0, sends the settings paths and the key file to
 * temporary folders and logs in. User source and key file are process-wide, so the destructor
 * resets them for the next test. The helpers write through the owner's separate connection and
 * read through the main one.
 */
#include "SettingsFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CipherKeyFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "OwnTransactionRead.h"
#include "platform/db/FbQuery.h"

#include <gtest/gtest.h>

namespace testsupport {

SettingsFixture::SettingsFixture(bool emptySettings) : inst({{0, QStringLiteral("Demodaten")}})
{
    // Emptied before the login below, so the program finds no stored settings from the start.
    if (emptySettings) {
        inst.ownerExecute(0, QStringLiteral("delete from SYS_SETTINGS_GLOBAL"));
        inst.ownerExecute(0, QStringLiteral("delete from SYS_SETTINGS_LOCAL"));
    }
    inst.global().glPfade->pfSettings = settings.path() + QLatin1Char('/');
    inst.global().glPfade->pfFrontend = inst.folder();
    inst.global().glPfade->pfINIDatei = inst.folder();
    currentuser::setSource([] { return User; });
    cipherkeys::setKeyFile(settings.file(QStringLiteral("ferolt.key")));
    // A failed login is recorded but doesn't stop the constructor; gtest's ASSERT macros can't be
    // used in one.
    EXPECT_TRUE(inst.global().glDatenbanken->Anmelden(0));
}

SettingsFixture::~SettingsFixture()
{
    currentuser::setSource({});
    // Drops the keys now: kept until the program's exit they would be freed after the cipher
    // library's memory pool.
    cipherkeys::setKeyFile(QString());
}

QString SettingsFixture::text(const QString &sql)
{
    const auto v = firstRowValue(&inst.mainConnection(), nullptr, sql);
    return v ? db::Field::toString(*v) : QStringLiteral("<none>");
}

int SettingsFixture::scalar(const QString &sql) { return text(sql).toInt(); }

// The row's ID comes from the table's generator, whereas global() takes it from the caller. The
// value is placed between the quotes as it stands.
void SettingsFixture::local(int user, int type, const QString &value)
{
    inst.ownerExecute(0, QStringLiteral("insert into SYS_SETTINGS_LOCAL (ID, USERID, SETTING_TYPE, SETTING_VALUE) "
                                        "values (gen_id(SYS_SETTINGS_LOCAL_PRIMARYKEY, 1), %1, %2, '%3')")
                             .arg(user).arg(type).arg(value));
}

void SettingsFixture::global(int id, const QString &value)
{
    inst.ownerExecute(0, QStringLiteral("insert into SYS_SETTINGS_GLOBAL (ID, SETTING_VALUE) values (%1, '%2')").arg(id).arg(value));
}

} // namespace testsupport
