#include "uUN_DokumentenVerwaltung.h"

#include "SettingsRows.h"

namespace ferolt::configuration {

namespace {

SettingsRows describe(TDokumentenVerwaltung &d)
{
    SettingsRows rows(SettingsTable::Global, QStringLiteral("Dokumentenverwaltung"));
    rows.enumeration(1500, "Dokumentenverwaltung: Importoption", d.StandardImportOption, dioKeineAngabe, dioKeineAngabe,
                     dioVerknuepfen);
    rows.flag(1501, "Dokumentenverwaltung: Kunden aktiv", d.KundenAktiv);
    rows.flag(1502, "Dokumentenverwaltung: Lieferanten aktiv", d.LieferantenAktiv);
    rows.flag(1503, "Dokumentenverwaltung: Interessenten aktiv", d.InteressentenAktiv);
    rows.flag(1504, "Dokumentenverwaltung: Allgemeine Kontakte aktiv", d.AllgemeineKontakteAktiv);
    rows.flag(1505, "Dokumentenverwaltung: Produkte aktiv", d.ProdukteAktiv);
    rows.flag(1506, "Dokumentenverwaltung: Angebote aktiv", d.AngeboteAktiv);
    rows.flag(1507, "Dokumentenverwaltung: Aufträge aktiv", d.AuftraegeAktiv);
    rows.flag(1508, "Dokumentenverwaltung: Lieferscheine aktiv", d.LieferscheineAktiv);
    rows.flag(1509, "Dokumentenverwaltung: Rechnungen aktiv", d.RechnungenAktiv);
    rows.flag(1510, "Dokumentenverwaltung: Mahnungen aktiv", d.MahnungenAktiv);
    rows.flag(1511, "Dokumentenverwaltung: Gutschriften aktiv", d.GutschriftenAktiv);
    rows.flag(1512, "Dokumentenverwaltung: Briefe aktiv", d.BriefeAktiv);
    rows.enumeration(1513, "Dokumentenverwaltung: Tabansicht", d.TabAnsicht, taEinzeilig, taEinzeilig, taMehrzeilig);
    rows.flag(1514, "Dokumentenverwaltung: Betriebsintern aktiv", d.BetriebsinternAktiv);
    rows.enumeration(1515, "Dokumentenverwaltung: Dokumentauswahl-Anzeigeoption", d.DokumentAuswahlAnzeigeOption,
                     daaoDirektAnzeigen, daaoDirektAnzeigen, daaoNichtAnzeigen);
    rows.flag(1516, "Dokumentenverwaltung: Preisanfragen aktiv", d.PreisanfragenAktiv);
    rows.flag(1517, "Dokumentenverwaltung: Bestellungen aktiv", d.BestellungenAktiv);
    return rows;
}

} // namespace

std::uint8_t TDokumentenVerwaltung::DokumentenVerwaltungsEinstellungenAusDatenbankHolen(db::FbTransaction *Transaktion)
{
    return describe(*this).load(Transaktion);
}

std::uint8_t TDokumentenVerwaltung::DokumentenVerwaltungsEinstellungenInDatenbankSpeichern(db::FbTransaction *Transaktion,
                                                                                           TDatenSchreiber *DatenSchreiber)
{
    return describe(*this).store(Transaktion, DatenSchreiber);
}

} // namespace ferolt::configuration
