/*
 * Passes progress to an optional sink and turns byte counts into short text. Without a sink, as in
 * the object CreateAutoBackup returns, the helpers do nothing visible.
 */
#include "uUN_BackupEintraege.h"

#include "BackupFortschritt.h"

TBackupEintraege::TBackupEintraege(BackupFortschritt *Fortschritt) : beFortschritt(Fortschritt) {}

TBackupEintraege TBackupEintraege::CreateAutoBackup()
{
    TBackupEintraege e;
    e.AutomatischeSicherung = true;
    return e;
}

void TBackupEintraege::status(const QString &zeile) const
{
    if (beFortschritt)
        beFortschritt->StatusZeile(zeile);
}

void TBackupEintraege::vorgang(const QString &text) const
{
    if (beFortschritt)
        beFortschritt->Vorgang(text);
}

void TBackupEintraege::nachrichten() const
{
    if (beFortschritt)
        beFortschritt->NachrichtenVerarbeiten();
}

// Basis moves only when Balken is exactly 100, sink or not, so the finished entry's total becomes
// the new base.
void TBackupEintraege::balkenSetzen(qint64 Balken, double Gesamt, double &Basis) const
{
    if (beFortschritt) {
        beFortschritt->Balken(int(Balken));
        beFortschritt->BalkenGesamt(int(Gesamt));
    }
    if (Balken == 100)
        Basis = Gesamt;
    nachrichten();
}

QString TBackupEintraege::DateiGroessenUmrechnung(qint64 GroesseInKB)
{
    static const char *const einheiten[] = {"Byte", "KB", "MB", "GB", "TB"};
    qint64 groesse = GroesseInKB;
    int stufe = 0;
    // Integer division drops the rest: 20000000 becomes 19531, then 19, giving "19 MB"; 10001
    // gives "9 KB".
    while (groesse > 10000) {
        groesse /= 1024;
        ++stufe;
    }
    return QString::number(groesse) + QLatin1Char(' ') + (stufe < 5 ? QLatin1String(einheiten[stufe]) : QLatin1String(""));
}
