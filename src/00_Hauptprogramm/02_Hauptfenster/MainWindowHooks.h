#pragma once

// What the main window calls of subsystems that are not part of this library. Each subsystem
// (or the program's start routine) installs its entry; an empty entry means the service is not
// there yet, and the main window does what the comment says instead.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class QListWidget;
class QWidget;

// A work area's page: show it in the content panel, close it again.
struct ArbeitsbereichSeite
{
    // panel, status filter, calendar values 1 and 2; returns the page widget (owned by the panel).
    std::function<QWidget *(QWidget *panel, int statusFilter, int kalender1, int kalender2)> anzeigen;
    std::function<void()> schliessen;
};

struct MainWindowHooks
{
    // After every logon: create and install the configuration, load all settings sections and
    // copy the user's folders into the folder set. Empty: no configuration.
    std::function<void()> KonfigurationLaden;
    // The area to show after a logon. Empty: the stored last area (see WorkAreaStore).
    std::function<int()> HoleAktuellenAnsichtsBereichIndex;
    // Store the last shown area; whether the configuration stores it automatically.
    std::function<void(int)> ZuletztAngezeigtenBereichSpeichern;
    std::function<bool()> StartBereichAutomatischSpeichern;
    // The company the configuration logs on to by default. Empty: the first slot.
    std::function<int()> StandardMandantenNummer;
    // Whether the calendar reminders are on in the configuration. Empty: on.
    std::function<bool()> KalenderErinnerungAktiv;

    // The network set-up test: 0 set up (the folders are determined again), 253 cancelled (the
    // program ends), anything else: nothing to set up. Empty: the network set-up of this library.
    std::function<int()> NetzwerkEinrichtungsDialogAnzeigen;
    // The database update of an older database: below 128 success. Empty: 255 (no update).
    std::function<std::uint8_t()> DatenbankUpdateDurchfuehren;
    // Upgrade of databases of an older major version: 1 when one was done. Empty: none.
    std::function<int()> DatenbankUpgradeAnbieten;
    // The permission to use online services (askOnlyWhenUnset).
    std::function<void(bool)> OnlineErlaubnisAbfragen;
    // Starts the update process for the logged-on company and user and, waiting, waits for it;
    // neuStarten reports that it ended asking for the restart. Status: 254 not started, 0 started
    // without waiting, 255 ended. Empty: the update is not there (the entry says so).
    std::function<std::uint8_t(bool warten, bool nurPruefen, bool &neuStarten)> OnlineupdateMitAdminRechtenStarten;
    // The automatic check when it is due: asks the update source in the background and calls
    // back on the main thread with a newer version. Empty: no automatic check.
    std::function<void(std::function<void(const QString &version)> gefunden)> PruefeObUpdatesVorhanden;
    // The sample-data refresh of the demo company.
    std::function<void()> DemodatenAktualisieren;
    // The first-run set-up dialog: 0 saved.
    std::function<int()> EinrichtungsDialogAnzeigen;

    // Menu commands. Results as the windows return them (1 saved for the management windows).
    // Empty: the company management of this library. The flag reports that the slot of the
    // logged-on company was deactivated.
    std::function<int(bool &aktiverMandantDeaktiviert)> MandantenverwaltungAnzeigen;
    std::function<int()> BenutzerverwaltungAnzeigen;
    std::function<void(int benutzerID)> EigenesKennwortAendern;
    std::function<void()> ProgramminformationenAnzeigen;
    std::function<int(int, int)> KonfigurationsDialogAnzeigen;
    std::function<void(int gruppe)> KleinStammdatenFensterAnzeigen;
    // Whether a lookup group's window exists; the entries of the others are shown disabled.
    std::function<bool(int gruppe)> KleinStammdatenGruppeVorhanden;
    std::function<void()> UebersetzungenNeuBearbeiten;
    std::function<void()> DatensicherungsTaskNeuBearbeiten;
    // Backup (1) or restore (2); true when an older database version was restored.
    std::function<bool(int aufrufArt)> DatensicherungAufrufen;
    // Whether the wizard of backup (1) or restore (2) exists.
    std::function<bool(int aufrufArt)> DatensicherungVorhanden;
    std::function<void()> DatenbankReorganisationAnzeigen;
    std::function<void()> DatenimportNeuBearbeiten;
    // The favourites editor for the user's favourites: above 0 saved (the list is refilled).
    std::function<int()> FavoritenNeuBearbeiten;
    // Reads the user's favourites and fills the list of the group "Favoriten".
    std::function<void(QListWidget *)> FavoritenAnzeigen;
    // A favourite's caption: 1 to 34 its work area, 1000 and above an action, negative none.
    std::function<int(const QString &)> FavoritAktionsIndex;
    // Runs an action of 1000 and above; 1 when an older database was restored (restart).
    std::function<int(int)> FavoritAktionAusfuehren;
    // The caption of a work area's favourite (empty when none).
    std::function<QString(int)> FavoritZuBereich;
    // A manual stock booking ("Warenbuchungen" menu); the entry tests its right itself.
    std::function<void()> WarenbuchungErfassen;
    std::function<void()> InventurErfassen;

    // The pages of the 34 work areas (index = area). An area without a page shows an empty
    // page with its caption.
    std::array<ArbeitsbereichSeite, 35> Seiten;
};

// The one set of hooks of the process.
MainWindowHooks &mainWindowHooks();
