#pragma once

// The firm's own data a letterhead prints: the company row and the default own bank account in
// one-row in-memory tables, the letterhead templates, and the aliases and hidden fields of the
// three letterhead pipelines.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QString>
#include <cstdint>
#include <memory>

class TReportvorlagen;
namespace db {
class FbTransaction;
}
namespace memtable {
class MemTable;
}
namespace report {
class DataDictionary;
class DataPipeline;
class Report;
}

namespace ferolt::reporting {

// The user names templates bind the letterhead pipelines by.
QString UnternehmensdatenPipelineName();       // "Unternehmensdaten"
QString EigeneBankverbindungPipelineName();    // "Eigene_Standard_Bankverbindung"
QString BriefpapierdatenPipelineName();        // "Briefpapierdaten"

class TBriefpapier
{
public:
    // Without a transaction the main one is read; without a dictionary no alias is set.
    TBriefpapier(db::FbTransaction *Transaktion, const report::DataDictionary *DataDictionary);
    ~TBriefpapier();
    TBriefpapier(const TBriefpapier &) = delete;
    TBriefpapier &operator=(const TBriefpapier &) = delete;

    // 0 filled (one row, empty without a company row), 254 the table could not be reset.
    std::uint8_t UnternehmensDatenHolen(memtable::MemTable *Tabelle);
    // The configured default own account; one empty row without one or for a deleted one.
    std::uint8_t EigeneBankverbindungsDatenHolen(memtable::MemTable *Tabelle);
    void AliasesInPipelineSetzen(report::DataPipeline *Pipeline) const;
    void SichtbarkeitDerPipelineFelderSetzen(report::DataPipeline *Pipeline, TReportDatenArt DatenArt) const;

    std::unique_ptr<TReportvorlagen> bfpBriefpapierVorlagen;
    const report::DataDictionary *bfpDataDictionary = nullptr;
    db::FbTransaction *bfpTransaktion = nullptr;
};

} // namespace ferolt::reporting
