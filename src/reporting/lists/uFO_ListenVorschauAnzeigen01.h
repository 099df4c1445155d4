#pragma once

// The modal window that previews and outputs a detail list outside the evaluation pages: the
// data sheets of customers, suppliers and products and the lists of payments and inventory
// positions. Its content is the list print frame.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/FormBase.h"

#include <memory>

class QAction;

namespace db {
class DataSet;
class FbTransaction;
}
namespace memtable {
class MemTable;
}

namespace ferolt::reporting {

class TFO_ListenVorschauAnzeigenDM
{
public:
    TFO_ListenVorschauAnzeigenDM();
    ~TFO_ListenVorschauAnzeigenDM();

    db::FbTransaction *pub_ZuVerwendendeTransaktion = nullptr;
    TAuswertungsDatenArt pub_AuswertungsDatenArt = adaKeineAngabe;
    TAuswertungsArt pub_AuswertungsArt = aaKeineAngabe;
    QString pub_Tabellenname;
    QString pub_ExportDateiName;
    report::ReportViewer::ZoomSetting pub_ZoomSettingType = report::ReportViewer::WholePage;
    db::DataSet *pub_CursorAuswertungsdaten = nullptr;
    db::DataSet *pub_QueryAuswertungsdaten = nullptr;
    memtable::MemTable *pub_MemTableAuswertungsdaten = nullptr;
    TReferenzIDs pub_ReferenzIDs;

    db::FbTransaction *eigeneTransaktion();

private:
    std::unique_ptr<db::FbTransaction> m_transaktion;
};

class TFO_ListenVorschauAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_ListenVorschauAnzeigen01(TFO_ListenVorschauAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFO_ListenVorschauAnzeigen01() override;

    QWidget *Inhalt;
    QAction *ActionSchliessen;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TFO_ListenVorschauAnzeigenDM &m_dm;
    bool m_gezeigt = false;
};

// The table and export names of a data kind ("BAS_CONTACTS", "Kundendetails", ...).
void ListenVorschauNamen(TAuswertungsDatenArt DatenArt, QString &Tabellenname, QString &ExportDateiName);

// 1 closed with "Schließen", else 2. Transaction, cursor, query and table may be absent.
std::uint8_t ListenVorschauAnzeigen(db::FbTransaction *Transaktion, db::DataSet *Cursor, db::DataSet *Query,
                                    memtable::MemTable *MemTable, TAuswertungsDatenArt AuswertungsDatenArt,
                                    TAuswertungsArt AuswertungsArt, const TReferenzIDs &ReferenzIDs);

} // namespace ferolt::reporting
