#pragma once

// The default print template and letterhead per language and document kind (global rows
// 2000-2079 and 2500-2579; template IDs, 0 for none).

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <array>
#include <cstdint>

namespace db { class FbTransaction; }
class TDatenSchreiber;

namespace ferolt::configuration {

struct TStandardVorlagenIDs
{
    std::int32_t IDAngebote = 0;
    std::int32_t IDAuftraege = 0;
    std::int32_t IDLieferscheine = 0;
    std::int32_t IDRechnungen = 0;
    std::int32_t IDGutschriften = 0;
    std::int32_t IDMahnungen = 0;
    std::int32_t IDMahnungenKundenKonto = 0;
    std::int32_t IDBriefe = 0;
    std::int32_t IDPreisanfragen = 0;
    std::int32_t IDBestellungen = 0;

    // The field of a row position 0-9 (8 purchase orders, 9 price requests).
    std::int32_t &anPosition(int p);
};

struct TStandardVorlagen
{
    TStandardVorlagenIDs Deutsch, Englisch, Franzoesisch, Russisch, Tuerkisch, Chinesisch, Spanisch, Italienisch;
    // By language number 1-8.
    TStandardVorlagenIDs &sprache(int n);
    const TStandardVorlagenIDs &sprache(int n) const { return const_cast<TStandardVorlagen *>(this)->sprache(n); }
};

class TDruckUndExportOptionen
{
public:
    TStandardVorlagen deoStandardDruckVorlagen;
    TStandardVorlagen deoStandardBriefpapiere;

    TStandardVorlagenIDs deoHoleStandardDruckvorlagenZuSprache(TSprache Sprache) const;
    TStandardVorlagenIDs deoHoleStandardBriefpapierZuSprache(TSprache Sprache) const;
    // 0 for a kind outside 0-8.
    std::int32_t deoHoleStandardDruckvorlagenIDZuSpracheUndVorgangsArt(TSprache Sprache, std::uint8_t VorgangsArt) const;
    std::int32_t deoHoleStandardBriefpapierIDZuSpracheUndVorgangsArt(TSprache Sprache, std::uint8_t VorgangsArt) const;
    TStandardVorlagenIDs StandardDruckVorlagen(TSprache s) const { return deoHoleStandardDruckvorlagenZuSprache(s); }
    TStandardVorlagenIDs StandardBriefpapiere(TSprache s) const { return deoHoleStandardBriefpapierZuSprache(s); }
    std::int32_t StandardDruckVorlagenID(TSprache s, std::uint8_t a) const { return deoHoleStandardDruckvorlagenIDZuSpracheUndVorgangsArt(s, a); }
    std::int32_t StandardBriefpapierID(TSprache s, std::uint8_t a) const { return deoHoleStandardBriefpapierIDZuSpracheUndVorgangsArt(s, a); }

    void SetzeStandardDruckvorlagenID(TSprache Sprache, std::uint8_t VorgangsArt, std::int32_t Wert);
    void SetzeStandardBriefpapierID(TSprache Sprache, std::uint8_t VorgangsArt, std::int32_t Wert);
    // Updates the existing row (nothing is inserted), then memory when the write succeeded; a
    // value below 0 or a kind outside 0-8 does nothing.
    void SetzeStandardDruckvorlagenIDInDatenBank(db::FbTransaction *Transaktion, TSprache Sprache, std::uint8_t VorgangsArt,
                                                std::int32_t Wert);
    void SetzeStandardBriefpapierIDInDatenbank(db::FbTransaction *Transaktion, TSprache Sprache, std::uint8_t VorgangsArt,
                                               std::int32_t Wert);

    std::uint8_t DruckUndExportOptionenAusDatenbankHolen(db::FbTransaction *Transaktion);
    // All 160 rows; 255 without a settings writer.
    std::uint8_t DruckUndExportOptionenInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *DatenSchreiber);

    // The settings row of a language and kind; 0 for a kind outside 0-8.
    static int ErmittleEinstellungsID(bool IstDruckvorlage, TSprache Sprache, std::uint8_t VorgangsArt);
};

} // namespace ferolt::configuration
