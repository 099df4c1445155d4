#include "uUN_DokumentenVerwaltung.h"

#include "GlobalSettingsRows.h"

#include <vector>

namespace ferolt::configuration {

namespace {

struct FlagRow
{
    int id;
    const char *label;
    bool TDokumentenVerwaltung::*field;
};

const std::vector<FlagRow> &flagRows()
{
    using T = TDokumentenVerwaltung;
    static const std::vector<FlagRow> rows = {
        {1501, "Dokumentenverwaltung: Kunden aktiv", &T::KundenAktiv},
        {1502, "Dokumentenverwaltung: Lieferanten aktiv", &T::LieferantenAktiv},
        {1503, "Dokumentenverwaltung: Interessenten aktiv", &T::InteressentenAktiv},
        {1504, "Dokumentenverwaltung: Allgemeine Kontakte aktiv", &T::AllgemeineKontakteAktiv},
        {1505, "Dokumentenverwaltung: Produkte aktiv", &T::ProdukteAktiv},
        {1506, "Dokumentenverwaltung: Angebote aktiv", &T::AngeboteAktiv},
        {1507, "Dokumentenverwaltung: Aufträge aktiv", &T::AuftraegeAktiv},
        {1508, "Dokumentenverwaltung: Lieferscheine aktiv", &T::LieferscheineAktiv},
        {1509, "Dokumentenverwaltung: Rechnungen aktiv", &T::RechnungenAktiv},
        {1510, "Dokumentenverwaltung: Mahnungen aktiv", &T::MahnungenAktiv},
        {1511, "Dokumentenverwaltung: Gutschriften aktiv", &T::GutschriftenAktiv},
        {1512, "Dokumentenverwaltung: Briefe aktiv", &T::BriefeAktiv},
        {1514, "Dokumentenverwaltung: Betriebsintern aktiv", &T::BetriebsinternAktiv},
        {1516, "Dokumentenverwaltung: Preisanfragen aktiv", &T::PreisanfragenAktiv},
        {1517, "Dokumentenverwaltung: Bestellungen aktiv", &T::BestellungenAktiv},
    };
    return rows;
}

const QString kategorie = QStringLiteral("Dokumentenverwaltung");
const QString labelImport = QStringLiteral("Dokumentenverwaltung: Importoption");
const QString labelTab = QStringLiteral("Dokumentenverwaltung: Tabansicht");
const QString labelAuswahl = QStringLiteral("Dokumentenverwaltung: Dokumentauswahl-Anzeigeoption");

} // namespace

std::int8_t TDokumentenVerwaltung::DokumentenVerwaltungsEinstellungenAusDatenbankHolen(db::FbTransaction *t)
{
    const int import = globalInteger(t, 1500, 0);
    if (import >= 0 && import <= 3)
        StandardImportOption = TDokumentImportOption(import);
    for (const FlagRow &r : flagRows())
        this->*r.field = globalInteger(t, r.id, 0) == -1;
    const int tab = globalInteger(t, 1513, 0);
    if (tab >= 0 && tab <= 1)
        TabAnsicht = TTabAnsicht(tab);
    const int auswahl = globalInteger(t, 1515, 0);
    if (auswahl >= 0 && auswahl <= 2)
        DokumentAuswahlAnzeigeOption = TDokumentAuswahlAnzeigeOption(auswahl);
    return 0;
}

std::uint8_t TDokumentenVerwaltung::DokumentenVerwaltungsEinstellungenInDatenbankSpeichern(db::FbTransaction *,
                                                                                           TDatenSchreiber *w)
{
    if (!w)
        return 255;
    writeGlobalRow(*w, 1500, labelImport, QString::number(int(StandardImportOption)), kategorie);
    for (const FlagRow &r : flagRows()) {
        if (r.id == 1514)
            writeGlobalRow(*w, 1513, labelTab, QString::number(int(TabAnsicht)), kategorie);
        if (r.id == 1516)
            writeGlobalRow(*w, 1515, labelAuswahl, QString::number(int(DokumentAuswahlAnzeigeOption)), kategorie);
        writeGlobalRow(*w, r.id, QString::fromUtf8(r.label), flagText(this->*r.field), kategorie);
    }
    return 0;
}

} // namespace ferolt::configuration
