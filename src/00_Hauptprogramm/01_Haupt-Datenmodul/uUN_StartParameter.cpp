/*
 * Reads the options of the command line into three records while the program loads. A static owner
 * creates the one instance, publishes it through StartParameter and has it read the process
 * arguments. Each argument is split into group, key and value, and the value is converted to the
 * type of its field. Arguments with an unknown group or key are passed over without a message, and
 * they are applied in order, so a repeated key is evaluated again over the earlier one.
 */
#include "uUN_StartParameter.h"

#include <QCoreApplication>
#include <QFile>
#include <memory>
#include <optional>

namespace {

// Accepts true and false in any case, or a whole number, where everything except 0 is true. So
// "TRUE" and "-5" give true, "0" gives false, and "yes" or an empty value gives no result.
std::optional<bool> toBoolean(const QString &v)
{
    if (v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (v.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (ok)
        return n != 0;
    return std::nullopt;
}

// toInt also reports failure for an empty text and for numbers beyond 32 bits, so neither turns
// into a 0 here.
std::optional<qint32> toWholeNumber(const QString &v)
{
    bool ok = false;
    const qint32 n = v.toInt(&ok);
    if (ok)
        return n;
    return std::nullopt;
}

void setBoolean(bool &field, const QString &value)
{
    // A value of neither form leaves the option unset.
    if (const auto b = toBoolean(value))
        field = *b;
}

} // namespace

// The negative start values stay in place when an option is not given, which keeps that case apart
// from an option given as 0.
TStartParameter::TStartParameter()
{
    for (int i = 0; i < 10; ++i)
        spBackupParameter.Template(i) = -100;
    spOnlineUpdateParameter.NummerDatenbank = -1000;
    spOnlineUpdateParameter.BenutzerID = -1000;
}

QStringList TStartParameter::ProzessArgumente()
{
    // The static instance at the end of the file is built before main, when no application object
    // exists yet, so its first reading takes the second way.
    if (QCoreApplication::instance()) {
        QStringList args = QCoreApplication::arguments();
        if (!args.isEmpty())
            args.removeFirst();
        return args;
    }
    // Before the application object exists the kernel's copy of the command line serves.
    QFile cmdline(QStringLiteral("/proc/self/cmdline"));
    QStringList args;
    if (cmdline.open(QIODevice::ReadOnly)) {
        // Each argument ends with a zero byte, so splitting "prog\0-x\0" gives "prog", "-x" and an
        // empty last part. The loop skips the program and that last part, but keeps an empty
        // argument in the middle.
        const QList<QByteArray> parts = cmdline.readAll().split('\0');
        for (qsizetype i = 1; i < parts.size(); ++i)
            if (!(i == parts.size() - 1 && parts[i].isEmpty()))
                args << QString::fromLocal8Bit(parts[i]);
    }
    return args;
}

int TStartParameter::StartParameterEinlesen() { return StartParameterEinlesen(ProzessArgumente()); }

int TStartParameter::StartParameterEinlesen(const QStringList &argumente)
{
    for (const QString &a : argumente)
        StartParameterAuswerten(a);
    return 0;
}

int TStartParameter::ParameterGruppeErmitteln(const QString &argument)
{
    QString a = argument;
    // One dash at most is removed, and it may be missing: "ap_X" belongs to group 0, while
    // "--ap_X" leaves "-a" and has no group.
    if (a.startsWith(QLatin1Char('-')))
        a.remove(0, 1);
    const QString group = a.left(2);
    const char *groups[] = {"ap", "bp", "op"};
    for (int i = 0; i < 3; ++i)
        if (group.compare(QLatin1String(groups[i]), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TStartParameter::StartParameterAuswerten(const QString &argument)
{
    if (argument.trimmed().isEmpty())
        return;
    const int group = ParameterGruppeErmitteln(argument);
    if (group < 0)
        return;
    // The key is the text between the first "_" and the first "=", so a value that names another
    // key never sets that key too.
    const int eq = argument.indexOf(QLatin1Char('='));
    // In "-ap_SettingsPath=/a_b=c" the head is "-ap_SettingsPath", so the key is SETTINGSPATH and
    // the value "/a_b=c" keeps its own "_" and "=".
    const QString head = eq < 0 ? argument : argument.left(eq);
    const int underscore = head.indexOf(QLatin1Char('_'));
    if (underscore < 0)
        return;
    const QString key = head.mid(underscore + 1).toUpper();
    // An option without "=" has an empty value. This empties a path field but leaves a yes/no
    // field as it was.
    const QString value = eq < 0 ? QString() : argument.mid(eq + 1);

    switch (group) {
    case 0:
        if (key == QLatin1String("SETTINGSPATH"))
            spAnwendungsParameter.EinstellungsPfad = value;
        else if (key == QLatin1String("STARTBACKUP"))
            setBoolean(spAnwendungsParameter.SollBackupAusgefuehrtWerden, value);
        break;
    case 1:
        if (key == QLatin1String("CALLINGTYPE")) {
            const QString v = value.toUpper();
            // An unknown calling type sets braaKeineAngabe, so it also undoes a valid one given
            // earlier.
            spBackupParameter.AufrufArt = v == QLatin1String("BACKUP")      ? braaBackup
                                          : v == QLatin1String("RESTORE")   ? braaRestore
                                          : v == QLatin1String("AUTOMATIC") ? braaAutomatisch
                                                                            : braaKeineAngabe;
        } else if (key == QLatin1String("AUTOCOMPLETE")) {
            setBoolean(spBackupParameter.KomplettAutomatischeSicherung, value);
        } else if (key.size() == 9 && key.startsWith(QLatin1String("TEMPLATE")) && key[8].isDigit()) {
            // The length of exactly 9 limits the index to one digit, 0 to 9, matching the ten
            // templates: TEMPLATE3 sets entry 3, and TEMPLATE10 is ignored. An unreadable number
            // leaves the entry alone.
            if (const auto n = toWholeNumber(value))
                spBackupParameter.Template(key[8].digitValue()) = *n;
        } else if (key == QLatin1String("BACKUPPATH")) {
            spBackupParameter.BackupPfad = value;
        } else if (key == QLatin1String("LOGPATH")) {
            spBackupParameter.ProtokollPfad = value;
        } else if (key == QLatin1String("KEEPBACKUPS")) {
            // A negative count is dropped and the former value kept; 0 is accepted.
            if (const auto n = toWholeNumber(value); n && *n >= 0)
                spBackupParameter.AnzahlSicherungenBehalten = *n;
        } else if (key == QLatin1String("RESTOREFILE")) {
            spBackupParameter.RestoreDatei = value;
        }
        break;
    case 2:
        // DATABASENO and USERID are written even when their value is no number, as 0 and -100, so
        // the -1000 of the constructor remains when the option is absent.
        if (key == QLatin1String("AUTOCHECK"))
            setBoolean(spOnlineUpdateParameter.AutoCheck, value);
        else if (key == QLatin1String("EXECUTE"))
            setBoolean(spOnlineUpdateParameter.UpdateDurchfuehren, value);
        else if (key == QLatin1String("DONTCHECKMUTEX"))
            setBoolean(spOnlineUpdateParameter.MutexNichtUeberpruefen, value);
        else if (key == QLatin1String("DATABASENO"))
            spOnlineUpdateParameter.NummerDatenbank = toWholeNumber(value).value_or(0);
        else if (key == QLatin1String("USERID"))
            spOnlineUpdateParameter.BenutzerID = toWholeNumber(value).value_or(-100);
        else if (key == QLatin1String("HANDOFF"))
            spOnlineUpdateParameter.Uebergabe = value;
        break;
    default:
        break;
    }
}

namespace {
// Created and filled when the program loads, freed when it ends.
struct StartParameterOwner
{
    std::unique_ptr<TStartParameter> instance;
    StartParameterOwner() : instance(std::make_unique<TStartParameter>())
    {
        StartParameter = instance.get();
        instance->StartParameterEinlesen();
    }
    // The body runs before the member is destroyed, so the global pointer is already null when the
    // instance goes away.
    ~StartParameterOwner() { StartParameter = nullptr; }
};
} // namespace

// A null pointer constant is set before any constructor of a static object runs, so it cannot
// overwrite what the owner below stores. Static objects in other source files may still find null
// here, as the order between files is not fixed.
TStartParameter *StartParameter = nullptr;
static StartParameterOwner startParameterOwner;
