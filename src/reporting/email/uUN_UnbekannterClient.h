#pragma once

#include "uUN_EmailVersandTypen.h"

// Any other mail program of the desktop, reached through xdg-email.
class TUnbekannterClient : public TEMailClient
{
public:
    // The handler's name and program (for the rights test) and the xdg-email to run.
    TUnbekannterClient(const QString &ClientName, const QString &Programm, const QString &XdgEmail);
    std::uint8_t EmailSenden(const TEmailversandEinstellungen &Einstellungen) override;

private:
    QString m_xdgEmail;
};
