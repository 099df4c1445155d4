#pragma once

// Which office suite is installed for the user. On Linux that is LibreOffice: its version from
// "soffice --version", its programs from their desktop files.

#include <QList>
#include <QString>

struct TMSOfficeApplication
{
    QString Name;
    QString InterneBezeichnung;
    QString RegistryKey; // the desktop file tested
    bool Installiert = false;
};

struct TMSOfficeVersion
{
    QString Name;
    float InterneVersionsNummer = 0;
    QString RegistrySubKey; // the program tested
    bool Installiert = false;
    TMSOfficeApplication Access, Excel, Groove, MSProject, OneNote, PowerPoint, Visio, Word;
};

using TMSOfficeVersionen = QList<TMSOfficeVersion>;

class TMSOfficeSystem
{
public:
    // The installed entry with the highest number (the first of equal ones); "nicht gefunden"
    // when none is installed. Read at the first call, not at start.
    TMSOfficeVersion NeuesteVersion();

private:
    void VersionsListeAufbauen();
    bool m_aufgebaut = false;
    TMSOfficeVersionen mosVersionsListe;
};
