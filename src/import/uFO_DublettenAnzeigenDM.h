#pragma once

// "Gefundene Duplikate": the duplicate groups of a search, or records to pick one from.

#include "uUN_Dublettenbehandlung.h"

#include "platform/ui/FormBase.h"

#include <memory>

class QAction;
class QMenu;
class TGridActionsBereitstellen;
class TGridFensterAnsichtsAktionen;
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
    // DatenArt: the kind whose print and export rights the grid's actions test.
    TFO_DublettenAnzeigen01(db::DataSet &Daten, TDublettenAnzeigeModus Modus, const QStringList &VerglicheneFelder,
                            TDatenArt DatenArt = daKeineAngabe, QWidget *parent = nullptr);
    ~TFO_DublettenAnzeigen01() override;

    grid::GridControl *cxGrid = nullptr;
    grid::GridView *AktuellerView = nullptr;
    QLabel *LabelErklaerung = nullptr;
    QAction *ActionUebernehmen = nullptr;
    QAction *ActionAbbrechen = nullptr;
    QAction *ActionSchliessen = nullptr;
    QAction *ActionExcelExport = nullptr;
    QMenu *AdvPopupMenuGridActions = nullptr;
    std::unique_ptr<TGridActionsBereitstellen> GridActions;

    // The ID of the focused data row; 0 on a group row or without rows.
    qint32 AusgewaehlteID() const;
    // Writes "Gefundene Duplikate.xls" into the front-end folder; its path, empty when none.
    QString ExcelExportieren();

private:
    // Fills the context menu anew each time it opens.
    void PopupMenuAufbauen();

    struct Store;
    grid::DatasetModel *m_model = nullptr;
    std::unique_ptr<Store> m_store;
    TDublettenAnzeigeModus m_modus;
    TDatenArt m_datenArt;
    TGridFensterAnsichtsAktionen *m_ansichtsAktionen = nullptr;
};

// The entry the search calls (registered as the default of dublettenAnzeigenEinstieg).
qint32 DublettenAnzeigenFenster(db::FbTransaction *Transaktion, TDatenArt DatenArt, TDublettenAnzeigeModus Modus,
                                const QStringList &VerglicheneFelder, db::DataSet *Daten);
