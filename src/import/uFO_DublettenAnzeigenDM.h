#pragma once

// "Gefundene Duplikate": the duplicate groups of a search, or records to pick one from.

#include "uUN_Dublettenbehandlung.h"

#include "platform/ui/FormBase.h"

class QAction;
class QLabel;
namespace grid {
class DatasetModel;
class GridControl;
class GridView;
}

class TFO_DublettenAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    TFO_DublettenAnzeigen01(db::DataSet &Daten, TDublettenAnzeigeModus Modus, const QStringList &VerglicheneFelder,
                            QWidget *parent = nullptr);
    ~TFO_DublettenAnzeigen01() override;

    grid::GridControl *cxGrid = nullptr;
    grid::GridView *AktuellerView = nullptr;
    QLabel *LabelErklaerung = nullptr;
    QAction *ActionUebernehmen = nullptr;
    QAction *ActionAbbrechen = nullptr;
    QAction *ActionSchliessen = nullptr;
    QAction *ActionExcelExport = nullptr;

    // The ID of the focused data row; 0 on a group row or without rows.
    qint32 AusgewaehlteID() const;
    // Writes "Gefundene Duplikate.xls" into the front-end folder; its path, empty when none.
    QString ExcelExportieren();

private:
    grid::DatasetModel *m_model = nullptr;
    TDublettenAnzeigeModus m_modus;
};

// The entry the search calls (registered as the default of dublettenAnzeigenEinstieg).
qint32 DublettenAnzeigenFenster(db::FbTransaction *Transaktion, TDatenArt DatenArt, TDublettenAnzeigeModus Modus,
                                const QStringList &VerglicheneFelder, db::DataSet *Daten);
