#pragma once

#include "uUN_EmailVersandTypen.h"

// Any other mail program of the desktop, reached through xdg-email.
class TUnbekannterClient : public TEMailClient
{
public:
    // The handler's name and program (for the rights test), the xdg-email to run and the hand-over
    // folder that receives the text's file.
    TUnbekannterClient(const QString &ClientName, const QString &Programm, const QString &XdgEmail, const QString &VersandOrdner);
    std::uint8_t EmailSenden(const TEmailversandEinstellungen &Einstellungen) override;

private:
    QString m_xdgEmail;
    QString m_versandOrdner;
};
