/*
 * Creates the ten database entries and, apart from them, the object for the active database, and
 * hands entries out by number.
 */
#include "uUN_Datenbanken.h"

#include "platform/db/FbConnection.h"

TDatenbank::TDatenbank() : dbServer(std::make_unique<TDatenbankServer>()) {}
TDatenbank::~TDatenbank() = default;

bool TDatenbank::IstVerbunden() const { return dbIB_Connection && dbIB_Connection->isConnected(); }

TDatenbanken::TDatenbanken() : dbAktiveDatenbank(std::make_unique<TDatenbank>())
{
    // Numbers the entries 0 to 9; the active object keeps -1 from its declaration.
    for (int i = 0; i < int(dbListeDatenbanken.size()); ++i) {
        dbListeDatenbanken[size_t(i)] = std::make_unique<TDatenbank>();
        dbListeDatenbanken[size_t(i)]->dbDatenbankNummer = i;
    }
}

TDatenbanken::~TDatenbanken() = default;

TDatenbank *TDatenbanken::dbHoleDatenbank(int Nummer) const
{
    return Nummer >= 0 && Nummer < int(dbListeDatenbanken.size()) ? dbListeDatenbanken[size_t(Nummer)].get() : nullptr;
}
