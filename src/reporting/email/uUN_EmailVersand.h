#pragma once

// The one entry for sending an e-mail: the message is handed to the desktop's mail program.

#include "uUN_EmailVersandTypen.h"

#include <cstdint>
#include <memory>

class TEmailVersand
{
public:
    TEmailVersand();
    ~TEmailVersand();
    TEmailVersand(const TEmailVersand &) = delete;
    TEmailVersand &operator=(const TEmailVersand &) = delete;

    // 0 handed over; 248 rights differ; 249 no usable mail program; 251 the mail program failed.
    std::uint8_t Senden();

    // The adapter chosen by the last Senden (null before).
    TEMailClient *AktuellerEMailClient() const { return evAktuellerEMailClient.get(); }

    TEmailNachricht Nachricht;
    TEmailversandEinstellungen Einstellungen;

private:
    bool EmailClientAuswaehlen(const QString &VersandOrdner);
    std::unique_ptr<TEMailClient> evAktuellerEMailClient;
};
