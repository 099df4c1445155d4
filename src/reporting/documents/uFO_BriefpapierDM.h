#pragma once

// What the report designer of a letterhead works with: the firm's data, its own default bank
// account and the letterhead row, the report being edited and the report shown when no
// letterhead exists. Owners keep their own instance (a name suffix keeps the tables apart).

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace db {
class DataSet;
class FbTransaction;
}
namespace report {
class Memo;
class Report;
}

namespace ferolt::reporting {

class TBriefpapier;
class VorgangsdruckPipelines;

class TFO_BriefpapierDM
{
public:
    explicit TFO_BriefpapierDM(const QString &NamensZusatz = QString());
    ~TFO_BriefpapierDM();
    TFO_BriefpapierDM(const TFO_BriefpapierDM &) = delete;
    TFO_BriefpapierDM &operator=(const TFO_BriefpapierDM &) = delete;

    report::Report &ppReportBriefpapier() const;
    report::Report &ppReportFehlendeBriefpapierDruckvorlage() const;
    report::Memo &ppMemoHinweisFehlendeDaten() const;
    void PipelinesRegistrieren(report::Report &Report) const;

    // The data source of the letterhead row feeds "Briefpapierdaten". Without designer use the
    // tables are filled but neither field visibility nor aliases are set. 0.
    std::uint8_t Aktivieren(db::FbTransaction *Transaktion, TReportArt ReportArt, std::int32_t BriefpapierID,
                            db::DataSet *Briefpapierzeile, bool DesignerNutzungErlaubt);
    void pub_ZuVerwendendeBriefpapierDruckvorlageErmitteln(std::int32_t BriefpapierID, TSprache Sprache);
    std::uint8_t VerfuegbarePipelinesAufbereiten_Briefpapier(bool FeldsichtbarkeitSetzen, bool AliasesSetzen,
                                                             bool NurBriefpapierdaten);
    void AllePipelinesAusblenden();
    // The firm and bank pipelines are shown when their tables hold rows; "Briefpapierdaten" as it is.
    void PipelinesVerfuegbarkeitAktualisieren();
    static void BildeHinweistextBeiFehlendenVorgangsDruckvorlagen(QString &Hinweistext);
    // Fills the firm and bank tables; "Briefpapierdaten" stays hidden. 0.
    std::uint8_t BriefpapierdatenHolen();

    TBriefpapier *pub_Briefpapier() const;
    const VorgangsdruckPipelines &Pipelines() const;
    TSprache ZuVerwendendeSprache() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace ferolt::reporting
