/*
 * Loads and stores the default contact IDs and adds the printable address to each on loading.
 * describe ties the setting numbers to the ID fields for both directions, while the addresses come
 * from a function installed through setAnschriftQuelle. That function must be installed before
 * loading, because later installation does not fill addresses already loaded.
 */
#include "uUN_StandardKontakte.h"

#include "SettingsRows.h"

namespace ferolt::configuration {

namespace {

// One source shared by all instances. Being local to the function, it is constructed on first use
// and so exists whenever a caller installs one.
TStandardKontakte::AnschriftQuelle &quelle()
{
    static TStandardKontakte::AnschriftQuelle q;
    return q;
}

SettingsRows describe(TStandardKontakte &k)
{
    SettingsRows rows(SettingsTable::Global, QStringLiteral("StandardKontakte"));
    rows.integer(1000, "Standardkunde für Angebote", k.skAngebote.ID, 0);
    rows.integer(1001, "Standardkunde für Aufträge", k.skAuftraege.ID, 0);
    rows.integer(1002, "Standardkunde für Lieferscheine", k.skLieferscheine.ID, 0);
    rows.integer(1003, "Standardkunde für Rechnungen", k.skRechnungen.ID, 0);
    rows.integer(1004, "Standardkunde für Gutschriften", k.skGutschriften.ID, 0);
    rows.integer(1006, "Standardkunde für Briefe", k.skBriefe.ID, 0);
    rows.integer(1007, "Standardlieferant für Preisanfragen", k.skPreisanfragen.ID, 0);
    rows.integer(1008, "Standardlieferant für Bestellungen", k.skBestellungen.ID, 0);
    return rows;
}

} // namespace

void TStandardKontakte::setAnschriftQuelle(AnschriftQuelle q) { quelle() = std::move(q); }

std::uint8_t TStandardKontakte::StandardKontakteAusDatenbankHolen(db::FbTransaction *Transaktion)
{
    describe(*this).load(Transaktion);
    for (TStandardKontakt *k : {&skAngebote, &skAuftraege, &skLieferscheine, &skRechnungen, &skGutschriften, &skBriefe,
                                &skPreisanfragen, &skBestellungen}) {
        // Cleared first, so a contact that was removed does not keep its former address after a
        // reload.
        k->AnschriftKomplett.clear();
        if (k->ID > 0 && quelle())
            k->AnschriftKomplett = quelle()(Transaktion, k->ID);
    }
    return 0;
}

std::uint8_t TStandardKontakte::StandardKontakteInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *w)
{
    return describe(*this).store(Transaktion, w);
}

} // namespace ferolt::configuration
