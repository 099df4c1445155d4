#pragma once

// The data a template is designed and previewed with: the designer data of documents and of
// letterheads and lists; the working report offers the one of the template's kind, filled from a
// sample document (the chosen one, else the kind's first), the firm's own data or the list's
// evaluation.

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
class TFO_BriefpapierDM;
class TFO_ListendruckDM;
class TFO_VorgangsdruckDM;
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

    // Activates the module of the kind for the template (its row feeds "AktuelleDruckvorlage" or
    // "Briefpapierdaten") and the document given, else the kind's first, in the language the
    // working template has now; the other module's pipelines are hidden. The sample document's
    // ID, 0 for none.
    std::int32_t Aktualisieren(db::FbTransaction *Transaktion, TReportArt Art, std::int32_t VorlagenID, TSprache Sprache,
                               std::int32_t VorgangsID = 0);
    ferolt::reporting::TFO_VorgangsdruckDM &Vorgangsdruck() const;
    ferolt::reporting::TFO_BriefpapierDM &Briefpapier() const;
    ferolt::reporting::TFO_ListendruckDM &Listendruck() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace ferolt::workshop
