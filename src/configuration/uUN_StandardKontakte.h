#pragma once

// The company's default contact per document kind (global rows 1000-1004, 1006-1008).

#include <QString>
#include <cstdint>
#include <functional>

namespace db { class FbTransaction; }
class TDatenSchreiber;

namespace ferolt::configuration {

struct TStandardKontakt
{
    std::int32_t ID = 0; // 0: none
    QString AnschriftKomplett;
};

class TStandardKontakte
{
public:
    // The contact's main address block as printed on documents; the contacts subsystem puts
    // its composer in (without one the blocks stay empty).
    using AnschriftQuelle = std::function<QString(db::FbTransaction *, std::int32_t KontaktID)>;
    static void setAnschriftQuelle(AnschriftQuelle quelle);

    TStandardKontakt skAngebote;
    TStandardKontakt skAuftraege;
    TStandardKontakt skLieferscheine;
    TStandardKontakt skRechnungen;
    TStandardKontakt skGutschriften;
    TStandardKontakt skBriefe;
    TStandardKontakt skPreisanfragen;
    TStandardKontakt skBestellungen;

    std::uint8_t StandardKontakteAusDatenbankHolen(db::FbTransaction *Transaktion);
    // Writes the IDs only; 255 without a settings writer.
    std::uint8_t StandardKontakteInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *DatenSchreiber);
};

} // namespace ferolt::configuration
