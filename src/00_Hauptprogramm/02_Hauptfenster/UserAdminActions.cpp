/*
 * Opens the user administration and the window for the own password, each behind a test of the
 * logged-on user; a failed test returns 0 before a window opens.
 */
#include "UserAdminActions.h"

#include "UserAdminSupport.h"
#include "uFO_BenutzerUndGruppenNeuBearbeiten01.h"
#include "uFO_KennwortNeuBearbeiten01.h"
#include "uUN_Benutzer.h"
#include "uUN_Benutzerrechte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"

std::uint8_t BenutzerverwaltungOeffnen()
{
    if (!useradmin::holds(&TBenutzerrechte::xMitarbeiterverwaltung_Anzeigen)) {
        MeldungFehlendeRechte();
        return 0;
    }
    // Only the result 1 has the rights in memory read again, by the user's group ID.
    const std::uint8_t ergebnis = BenutzerverwaltungAnzeigen(nullptr);
    // The window reloaded the user list already.
    if (ergebnis == 1)
        if (TBenutzer *b = useradmin::loggedOnUser())
            b->bnRechte->HoleRechte(b->bnGruppenID);
    return ergebnis;
}

int KennwortAendernOeffnen()
{
    const TBenutzer *b = useradmin::loggedOnUser();
    if (!b || b->bnID == BenutzerIDSystem)
        return 0;
    return EigenesKennwortAendern(nullptr, b->bnID);
}
