#pragma once

// Where a backup or restore run shows how far it is: the entry bar, the total bar, the moving
// bar while a tool works, the status lines and the message pump. The wizards show it in their
// windows; tests and the unattended run take what they need. Every call is on the main thread.

#include <QString>

class BackupFortschritt
{
public:
    virtual ~BackupFortschritt() = default;
    virtual void Balken(int Prozent) { (void)Prozent; }
    virtual void BalkenGesamt(int Prozent) { (void)Prozent; }
    virtual void Laufschrift(bool An) { (void)An; }
    virtual void StatusZeile(const QString &Zeile) { (void)Zeile; }
    // The stage a restore is in (files or databases), shown above the entry bar.
    virtual void Vorgang(const QString &Text) { (void)Text; }
    virtual void NachrichtenVerarbeiten() {}
};
