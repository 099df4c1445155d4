#pragma once

// The folder the online update downloads into when no folder for it is configured: the
// user-data folder + "Feroltupdate/".

#include <QString>

inline QString OnlineupdateDownloadOrdner(const QString &BenutzerDaten)
{
    return BenutzerDaten + QStringLiteral("Feroltupdate/");
}
