#pragma once

// The one shared reporting data module: the designer's data dictionary over RB_TABLE, RB_FIELD
// and RB_JOIN with their pipelines, and the pictures of the output and export kinds. Print and
// template editing runs make sure it exists; the program frees it with the main data module.

#include <QObject>
#include <memory>

namespace db {
class FbQuery;
class FbTransaction;
}
namespace report {
class DataPipeline;
class MemoryDataDictionary;
}
namespace ferolt::ui {
class ImageList;
}

class TFO_ReportingDM : public QObject
{
    Q_OBJECT
public:
    static constexpr int AnzahlAusgabeBilder = 10;

    explicit TFO_ReportingDM(QObject *parent = nullptr);
    ~TFO_ReportingDM() override;

    // The module while it exists, else none.
    static TFO_ReportingDM *instance();

    db::FbTransaction &IB_TransactionReporting() const { return *m_transaktion; }
    db::FbQuery &IBOTableRB_TABLE() const { return *m_rbTable; }
    db::FbQuery &IBOTableRB_FIELD() const { return *m_rbField; }
    db::FbQuery &IBOTableRB_JOIN() const { return *m_rbJoin; }
    report::DataPipeline &DBPipelineRB_TABLE() const { return *m_pipeTable; }
    report::DataPipeline &DBPipelineRB_FIELD() const { return *m_pipeField; }
    report::DataPipeline &DBPipelineRB_JOIN() const { return *m_pipeJoin; }
    // Filled from the three tables each time one of them is opened.
    report::MemoryDataDictionary &ppDataDictionaryMain() const { return *m_dictionary; }
    // Ten 48 x 48 pictures of the output and export kinds.
    ferolt::ui::ImageList &cxImageListAusgabeExport() const { return *m_bilder; }

    db::FbTransaction *ZuVerwendendeTransaktion = nullptr;

    // Opens each of the three tables that is not open yet with ZuVerwendendeTransaktion.
    void TabellenOeffnen();
    void TabellenSchliessen();

private:
    std::unique_ptr<db::FbTransaction> m_transaktion;
    std::unique_ptr<db::FbQuery> m_rbTable;
    std::unique_ptr<db::FbQuery> m_rbField;
    std::unique_ptr<db::FbQuery> m_rbJoin;
    std::unique_ptr<report::DataPipeline> m_pipeTable;
    std::unique_ptr<report::DataPipeline> m_pipeField;
    std::unique_ptr<report::DataPipeline> m_pipeJoin;
    std::unique_ptr<report::MemoryDataDictionary> m_dictionary;
    std::unique_ptr<ferolt::ui::ImageList> m_bilder;
};

// Creates the module when none exists (nothing without a main data module), sets the
// transaction to use (none: the module's own read-only one) and opens the tables not open
// yet; a table already open keeps its transaction. The module, or none.
TFO_ReportingDM *ReportingDatenmodulBereitstellen(db::FbTransaction *Transaktion = nullptr);
// Closes the tables and frees the module; nothing when there is none.
void ReportingDatenmodulFreigeben();
