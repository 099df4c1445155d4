#pragma once

// The user's own signature for new messages as the mail program keeps it: Thunderbird's default
// profile (profiles.ini), its default account's first identity in prefs.js, with the identity's
// signature text ("htmlSigText", HTML when "htmlSigFormat") or, when it attaches one, the file
// it names ("sig_file"; HTML by its extension .htm or .html).

#include "uUN_EmailVersandTypen.h"

#include <QString>

struct TMailSignatur
{
    QString Text;
    bool Html = false;
    bool Vorhanden() const { return !Text.trimmed().isEmpty(); }
};

// The folder of Thunderbird's default profile below the user's home; empty when there is none.
QString ThunderbirdStandardProfil(const QString &thunderbirdOrdner);
// The new-message signature of the profile's default identity; empty when it has none or a file
// cannot be read.
TMailSignatur ThunderbirdSignatur(const QString &profilOrdner);
// The signature in the format of the body: HTML for HTML and rich text, plain text otherwise.
QString SignaturImFormat(const TMailSignatur &signatur, TEmailformat format);
