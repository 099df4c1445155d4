#pragma once

// Which grid-view, band and column properties the grid-layout storage keeps per user.

#include "platform/ui/grid/GridStoredPropertySwitches.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace db { class FbTransaction; }
namespace grid { class GridView; }
class TDatenSchreiber;

namespace ferolt::configuration {

class TGridEinstellungen
{
public:
    // The switches per kind of view, with the property names they govern; the grid-layout
    // storage of the grids chooses the stored properties from them.
    GridStoredPropertySwitches geSchalter;

    // An index outside the array reads as false and is ignored on writing.
    bool geHoleDBTableViewEinstellungen(int Index) const;
    bool geHoleDBBandedTableViewEinstellungen(int Index) const;
    bool geHoleDBCardViewEinstellungen(int Index) const;
    void geSetzeDBTableViewEinstellungen(int Index, bool Aktiv);
    void geSetzeDBBandedTableViewEinstellungen(int Index, bool Aktiv);
    void geSetzeDBCardViewEinstellungen(int Index, bool Aktiv);
    bool DBTableViewEinstellungen(int Index) const { return geHoleDBTableViewEinstellungen(Index); }
    bool DBBandedTableViewEinstellungen(int Index) const { return geHoleDBBandedTableViewEinstellungen(Index); }
    bool DBCardViewEinstellungen(int Index) const { return geHoleDBCardViewEinstellungen(Index); }

    // The properties to store for a level (0 view, 1 band, 2 column) of a view; 254 without a
    // view or a list (the list then stays unchanged), else 0.
    std::uint8_t SpeicherOptionenDerGridsHolen(const grid::GridView *AktuellerView, std::uint8_t OptionsTyp,
                                               QStringList *OptionsListe) const;

    std::uint8_t GridEinstellungenAusDatenbankHolen(db::FbTransaction *Transaktion);
    std::uint8_t GridEinstellungenInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *DatenSchreiber);
};

} // namespace ferolt::configuration
