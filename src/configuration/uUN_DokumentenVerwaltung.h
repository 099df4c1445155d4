#pragma once

// Company-wide settings of the document store.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <cstdint>

namespace db { class FbTransaction; }
class TDatenSchreiber;

namespace ferolt::configuration {

class TDokumentenVerwaltung
{
public:
    bool KundenAktiv = false;
    bool LieferantenAktiv = false;
    bool InteressentenAktiv = false;
    bool AllgemeineKontakteAktiv = false;
    bool ProdukteAktiv = false;
    bool AngeboteAktiv = false;
    bool AuftraegeAktiv = false;
    bool LieferscheineAktiv = false;
    bool RechnungenAktiv = false;
    bool MahnungenAktiv = false;
    bool GutschriftenAktiv = false;
    bool BriefeAktiv = false;
    bool PreisanfragenAktiv = false;
    bool BestellungenAktiv = false;
    bool BetriebsinternAktiv = false;
    TDokumentImportOption StandardImportOption = dioKeineAngabe;
    TTabAnsicht TabAnsicht = taEinzeilig;
    TDokumentAuswahlAnzeigeOption DokumentAuswahlAnzeigeOption = daaoDirektAnzeigen;

    // Always 0; missing, unreadable or out-of-range rows give false and the first member.
    std::uint8_t DokumentenVerwaltungsEinstellungenAusDatenbankHolen(db::FbTransaction *Transaktion);
    // 0 written, 255 without a settings writer (as unsigned byte).
    std::uint8_t DokumentenVerwaltungsEinstellungenInDatenbankSpeichern(db::FbTransaction *Transaktion,
                                                                         TDatenSchreiber *DatenSchreiber);
};

} // namespace ferolt::configuration
