#pragma once

// The data a template is designed and previewed with: the print pipelines registered with the
// working report and filled from a sample document of the kind (the kind's first document, or
// none) and the firm's own data, so the designer offers the fields and the preview shows them.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <cstdint>
#include <memory>

namespace db {
class FbTransaction;
}
namespace report {
class Report;
}
namespace ferolt::reporting {
class VorgangsdruckPipelines;
}

namespace ferolt::workshop {

// The document kind (0–8) whose templates are of the report kind; -1 for none.
int VorgangsArtDerReportArt(TReportArt Art);

class TVorlagenBeispieldaten
{
public:
    // The suffix keeps the in-memory tables of two instances apart ("_Verwaltung").
    TVorlagenBeispieldaten(report::Report &Report, const QString &NamensZusatz);
    ~TVorlagenBeispieldaten();
    TVorlagenBeispieldaten(const TVorlagenBeispieldaten &) = delete;
    TVorlagenBeispieldaten &operator=(const TVorlagenBeispieldaten &) = delete;

    // Fills the pipelines for a template of the kind (its row for "AktuelleDruckvorlage") from
    // the document given, else the kind's first; a failing fill hides only its own pipeline.
    // The sample document's ID, 0 for none.
    std::int32_t Aktualisieren(db::FbTransaction *Transaktion, TReportArt Art, std::int32_t VorlagenID, TSprache Sprache,
                               std::int32_t VorgangsID = 0);
    const ferolt::reporting::VorgangsdruckPipelines &Pipelines() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace ferolt::workshop
