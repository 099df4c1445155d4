#pragma once

// One print run of a business document: its print data, the letterhead data and, while the
// document is shown, a preview object; the choice of the document template and the letterhead,
// and the hint texts a print frame shows instead of a missing preview.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QString>
#include <cstdint>
#include <memory>

class TVorschauvorgang;
namespace db {
class FbTransaction;
}
namespace report {
class DataDictionary;
}

namespace ferolt::reporting {

class TBriefpapier;
class TVorgangsdruck;

class TVorgangsdruckVorgang
{
public:
    TVorgangsdruckVorgang(db::FbTransaction *Transaktion, std::uint8_t VorgangsArt, std::int32_t VorgangsID,
                          const report::DataDictionary *DataDictionary);
    ~TVorgangsdruckVorgang();
    TVorgangsdruckVorgang(const TVorgangsdruckVorgang &) = delete;
    TVorgangsdruckVorgang &operator=(const TVorgangsdruckVorgang &) = delete;

    void VorschauVorbereiten(TDruckvorschauArt VorschauArt);
    void VorschauFreigeben();

    // A letterhead ID of exactly 0 takes the document's last used one; any other, -1 too, is
    // passed on to the choice for the kind the run was made for.
    void ZuVerwendendeBriefpapierDruckvorlageErmitteln(std::int32_t IDDerZuVerwendendenBriefpapierDruckvorlage,
                                                      TSprache Sprache);

    static QString BildeHinweistextBeiFehlendenVorgangsDruckvorlagen();
    static QString BildeHinweistextBeiFehlendenBenutzerrechten();
    QString BildeHinweistextBeiFehlendenVorgangsKopfdaten() const;
    static QString BildeHinweistextBeiUngueltigerDruckvorlage();

    std::uint8_t vdvAktuelleVorgangsArt = 0;
    std::int32_t vdvAktuelleVorgangsID = 0;
    std::unique_ptr<TBriefpapier> vdvBriefpapier;
    std::unique_ptr<TVorgangsdruck> vdvVorgangsdruck;
    std::unique_ptr<TVorschauvorgang> vdvVorschau;
};

} // namespace ferolt::reporting
