/*
 * Loads and stores the period filter settings of the lists. One table in describe serves both
 * directions and converts stored numbers into the two enum types. Each list has two independent
 * rows, one for the view and one for the period, which fill the same struct.
 */
#include "uUN_TabellenFilterEinstellungen.h"

#include "SettingsRows.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"

namespace ferolt::configuration {

namespace {

// The rows refer to the fields of f, so f must outlive them. For example, rows 66 and 72 together
// make up tfeAngebote. The numbers are not continuous, so a new list cannot simply take the next
// number in a block.
SettingsRows describe(TTabellenFilterEinstellungen &f)
{
    SettingsRows rows(SettingsTable::Local);
    auto ansicht = [&](int number, const char *label, TTabellenFilterEinstellung &e) {
        // The range is tested before narrowing to 16 bits, because 65537 would otherwise wrap to 1
        // and look like a valid option. Such values are converted as 0.
        rows.converted(number, label, e.AnsichtsOption, 0,
                       [](long long v) { return IntZuTabellenfilterZeitraumAnsichtsOption(qint16(v < -32768 || v > 32767 ? 0 : v)); });
    };
    auto datum = [&](int number, const char *label, TTabellenFilterEinstellung &e) {
        // Same test as for the view, but a number out of range is converted as 1.
        rows.converted(number, label, e.DatumsOption, 1,
                       [](long long v) { return IntZuTabellenfilterZeitraumDatumsOption(qint16(v < -32768 || v > 32767 ? 1 : v)); });
    };
    ansicht(66, "Tabellenfilter: Ansicht Angebote", f.tfeAngebote);
    ansicht(67, "Tabellenfilter: Ansicht Aufträge", f.tfeAuftraege);
    ansicht(68, "Tabellenfilter: Ansicht Lieferscheine", f.tfeLieferscheine);
    ansicht(69, "Tabellenfilter: Ansicht Rechnungen", f.tfeRechnungen);
    ansicht(70, "Tabellenfilter: Ansicht Gutschriften", f.tfeGutschriften);
    ansicht(71, "Tabellenfilter: Ansicht Zahlungen", f.tfeZahlungseingaenge);
    datum(72, "Tabellenfilter: Datum Angebote", f.tfeAngebote);
    datum(73, "Tabellenfilter: Datum Aufträge", f.tfeAuftraege);
    datum(74, "Tabellenfilter: Datum Lieferscheine", f.tfeLieferscheine);
    datum(75, "Tabellenfilter: Datum Rechnungen", f.tfeRechnungen);
    datum(76, "Tabellenfilter: Datum Gutschriften", f.tfeGutschriften);
    datum(77, "Tabellenfilter: Datum Zahlungen", f.tfeZahlungseingaenge);
    ansicht(78, "Tabellenfilter: Ansicht Briefe", f.tfeBriefe);
    datum(79, "Tabellenfilter: Datum Briefe", f.tfeBriefe);
    ansicht(81, "Tabellenfilter: Ansicht Mahnungen", f.tfeMahnungen);
    datum(82, "Tabellenfilter: Datum Mahnungen", f.tfeMahnungen);
    ansicht(83, "Tabellenfilter: Ansicht Bestellungen", f.tfeBestellungen);
    datum(84, "Tabellenfilter: Datum Bestellungen", f.tfeBestellungen);
    ansicht(90, "Tabellenfilter: Ansicht Preisanfragen", f.tfePreisanfragen);
    datum(91, "Tabellenfilter: Datum Preisanfragen", f.tfePreisanfragen);
    return rows;
}

} // namespace

std::uint8_t TTabellenFilterEinstellungen::TabellenFilterAusDatenbankHolen(db::FbTransaction *Transaktion)
{
    describe(*this).load(Transaktion);
    // Set on every load, so a change made in memory lasts until the next one. The two differ in
    // the period: inventories start unrestricted, stock bookings with the current year.
    tfeInventuren = {tfzaoAusgeblendet, tfzdoUneingeschraenkt};
    tfeWarenbuchungen = {tfzaoAusgeblendet, tfzdoAktuellesJahr};
    return 0;
}

std::uint8_t TTabellenFilterEinstellungen::TabellenFilterInDatenbankSpeichern(db::FbTransaction *Transaktion,
                                                                             TDatenSchreiber *w)
{
    // Inventories and stock bookings are not in describe and are therefore not written.
    return describe(*this).store(Transaktion, w);
}

} // namespace ferolt::configuration
