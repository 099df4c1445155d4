#pragma once

#include "uUN_EmailVersandTypen.h"

// Thunderbird's compose window, opened through its command line ("-compose").
class TMozillaThunderbird : public TEMailClient
{
public:
    // The program file; the hand-over folder receives the body file.
    TMozillaThunderbird(const QString &Programm, const QString &VersandOrdner);
    std::uint8_t EmailSenden(const TEmailversandEinstellungen &Einstellungen) override;

    // The one argument after "-compose" (public for the tests of its quoting).
    static QString ComposeArgument(const QStringList &An, const QStringList &CC, const QStringList &BCC,
                                   const QString &Betreff, bool Html, const QString &TextDatei,
                                   const QStringList &Anhaenge);

private:
    QString m_versandOrdner;
};
