#pragma once

// How the period filter above each document, payment, inventory and stock-booking list is shown
// and which period it starts with, per user.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <cstdint>

namespace db { class FbTransaction; }
class TDatenSchreiber;

namespace ferolt::configuration {

struct TTabellenFilterEinstellung
{
    TTabellenfilterZeitraumAnsichtsOption AnsichtsOption = tfzaoAusgeblendet;
    TTabellenfilterZeitraumDatumsOption DatumsOption = tfzdoAktuellesJahr;
};

class TTabellenFilterEinstellungen
{
public:
    TTabellenFilterEinstellung tfeAngebote;
    TTabellenFilterEinstellung tfeAuftraege;
    TTabellenFilterEinstellung tfeLieferscheine;
    TTabellenFilterEinstellung tfeRechnungen;
    TTabellenFilterEinstellung tfeGutschriften;
    TTabellenFilterEinstellung tfeMahnungen;
    TTabellenFilterEinstellung tfeBriefe;
    TTabellenFilterEinstellung tfePreisanfragen;
    TTabellenFilterEinstellung tfeBestellungen;
    TTabellenFilterEinstellung tfeZahlungseingaenge;
    TTabellenFilterEinstellung tfeInventuren;
    TTabellenFilterEinstellung tfeWarenbuchungen;

    // 0; inventories and stock bookings get their fixed values, they have no rows.
    std::uint8_t TabellenFilterAusDatenbankHolen(db::FbTransaction *Transaktion);
    std::uint8_t TabellenFilterInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *DatenSchreiber);
};

} // namespace ferolt::configuration
