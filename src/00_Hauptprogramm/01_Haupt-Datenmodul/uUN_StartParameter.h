#pragma once

#include "VocabularyRecords.h"

#include <QString>
#include <QStringList>

// The command line of the process as three records, one per option group. Options look like
// "-ap_StartBackup=true": a dash, the group (ap, bp, op), "_", the key, "=" and the value.
class TStartParameter
{
public:
    TStartParameter();

    // Evaluates every argument of the process (not the program path); returns 0. Keys present are
    // set again, the others left as they are.
    int StartParameterEinlesen();
    int StartParameterEinlesen(const QStringList &argumente);
    void StartParameterAuswerten(const QString &argument);
    // 0 application ("ap"), 1 backup ("bp"), 2 online update ("op"), -1 no group.
    static int ParameterGruppeErmitteln(const QString &argument);

    const TAnwendungsParameter &Anwendung() const { return spAnwendungsParameter; }
    const TBackupParameter &Backup() const { return spBackupParameter; }
    const TOnlineUpdateParameter &OnlineUpdate() const { return spOnlineUpdateParameter; }

    // The arguments the process was started with, without the program path.
    static QStringList ProzessArgumente();

private:
    TAnwendungsParameter spAnwendungsParameter;
    TBackupParameter spBackupParameter;
    TOnlineUpdateParameter spOnlineUpdateParameter;
};

// The process-wide instance, created and filled before main runs.
extern TStartParameter *StartParameter;
