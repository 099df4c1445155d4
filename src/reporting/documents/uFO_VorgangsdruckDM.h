#pragma once

// What the report designer of a document template works with: the ten pipelines a document
// prints from, filled from one sample business document, the report being edited and the
// report shown when no template exists. The template dialogs and the template overview each
// keep their own instance (a name suffix keeps their in-memory tables apart).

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

class TVorgangsdruck;
class VorgangsdruckPipelines;

class TFO_VorgangsdruckDM
{
public:
    // The suffix is appended to the table names ("_Verwaltung", "_Uebersicht").
    explicit TFO_VorgangsdruckDM(const QString &NamensZusatz = QString());
    ~TFO_VorgangsdruckDM();
    TFO_VorgangsdruckDM(const TFO_VorgangsdruckDM &) = delete;
    TFO_VorgangsdruckDM &operator=(const TFO_VorgangsdruckDM &) = delete;

    report::Report &ppReportVorgangsdruck() const;
    report::Report &ppReportFehlendeVorgangsDruckvorlage() const;
    report::Memo &ppMemoHinweisFehlendeDaten() const;
    // Offers the ten pipelines in another report too (the owner's working report).
    void PipelinesRegistrieren(report::Report &Report) const;

    // Without a transaction the module reads through its own one. The data source of the
    // template row feeds "AktuelleDruckvorlage"; without one that pipeline stays hidden. 0.
    std::uint8_t Aktivieren(db::FbTransaction *Transaktion, std::int32_t VorgangsID, std::int32_t VorlagenID,
                            int VorgangsArt, TReportArt ReportArt, db::DataSet *Vorlagenzeile);
    void Aktualisieren(std::int32_t VorgangsID, std::int32_t VorlagenID, int VorgangsArt, TReportArt ReportArt);
    void pub_ZuVerwendendeVorgangsDruckvorlageErmitteln(std::int32_t VorlagenID, TSprache Sprache);
    std::uint8_t VerfuegbarePipelinesAufbereiten_Vorgangsdruck(bool FeldsichtbarkeitSetzen, bool AliasesSetzen);
    void AllePipelinesAusblenden();
    // Shows each pipeline whose dataset is open; one without a dataset stays hidden.
    void PipelinesVerfuegbarkeitAktualisieren();
    static void BildeHinweistextBeiFehlendenVorgangsDruckvorlagen(QString &Hinweistext);
    std::uint8_t VorgangsdatenHolen();

    // Created by the first activation.
    TVorgangsdruck *pub_Vorgangsdruck() const;
    const VorgangsdruckPipelines &Pipelines() const;
    TReportArt ZuVerwendendeReportArt() const;
    TSprache ZuVerwendendeSprache() const;

private:
    void TransaktionErneuern();
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace ferolt::reporting
