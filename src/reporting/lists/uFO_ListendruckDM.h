#pragma once

// What a list template is previewed and designed with: the list report, the report shown when no
// template exists, the evaluation pipeline "Auswertungsdaten", the template row and the sub-lists
// linked to the evaluation by "ID". Master-data lists are built for a placeholder ID (every
// column, no rows), evaluations from the evaluation's query. Each owner keeps its own instance.

#include "uUN_Listendruck.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace db {
class DataSet;
class FbCursor;
class FbTransaction;
}
namespace memtable {
class MemTable;
}
namespace report {
class DataPipeline;
class Memo;
class Report;
}

namespace ferolt::reporting {

// The evaluation query of the evaluations part: opens the cursor on the rows of that evaluation
// with the user's current filter and names the records a forecast appends. 0 when open.
using TAuswertungsAbfrage =
    std::function<std::uint8_t(TAuswertungsDatenArt DatenArt, TAuswertungsArt Art, db::FbCursor &Cursor,
                               TDataSetRecords &AnzuhaengendeDatensaetze)>;
// Registers (none: removes) the query; returns the previous one.
TAuswertungsAbfrage setAuswertungsAbfrage(TAuswertungsAbfrage Abfrage);

// The ID no contact or product carries: the detail tables get their columns and no rows.
inline constexpr int PlatzhalterIDFuerDesigner = -12111;

class TFO_ListendruckDM
{
public:
    // The suffix ("_Uebersicht", "_Verwaltung") is appended to every table name but those of
    // the two conditions.
    explicit TFO_ListendruckDM(const QString &NamensZusatz = QString());
    ~TFO_ListendruckDM();
    TFO_ListendruckDM(const TFO_ListendruckDM &) = delete;
    TFO_ListendruckDM &operator=(const TFO_ListendruckDM &) = delete;

    report::Report &ppReportListendruck() const;
    report::Report &ppReportFehlendeListendruckvorlage() const;
    report::Memo &ppMemoHinweisFehlendeDaten() const;
    // The pipeline of that user name ("Auswertungsdaten", "Anschriften", ...), or none.
    report::DataPipeline *Pipeline(const QString &Benutzername) const;
    memtable::MemTable *Tabelle(const QString &Benutzername) const;
    // Offers the fourteen pipelines in another report too (the owner's working report).
    void PipelinesRegistrieren(report::Report &Report) const;

    // 0, after the fill (whose result ListendruckDatenFuerDesignerHolen gives).
    std::uint8_t Aktivieren(db::FbTransaction *Transaktion, std::int32_t ListenvorlagenID, TAuswertungsDatenArt DatenArt,
                            TAuswertungsArt Art, TReportArt ReportArt, db::DataSet *Vorlagenzeile, bool DesignerAufrufMoeglich);
    std::uint8_t Aktualisieren(TAuswertungsDatenArt DatenArt, TAuswertungsArt Art, TReportArt ReportArt);
    void AllePipelinesAusblenden();
    void PipelinesVerfuegbarkeitAktualisieren();
    static void BildeHinweistextBeiFehlendenListendruckvorlagen(QString &Hinweistext);
    void pub_ZuVerwendendeListendruckvorlageErmitteln(std::int32_t ListenvorlagenID);
    // 0 when the evaluation and the template row both hold data, else 255.
    std::uint8_t ListendruckDatenFuerDesignerHolen();

    TListendruck *pub_Listendruck() const;
    TReportArt ZuVerwendendeReportArt() const;
    bool DesignerAufrufMoeglich() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace ferolt::reporting
