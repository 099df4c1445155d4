#pragma once

// The price pick window: the price rows of the product in a grid with the filter row, the
// price-list choice, "Übernehmen" (F10, double click) and "Abbrechen" (F11).

#include "platform/ui/FormBase.h"

#include <memory>

class QMenu;
class TGridActionsBereitstellen;

class ListTitleBar;
namespace grid {
class DatasetModel;
class GridControl;
class GridView;
}
namespace ferolt::contacts {
struct TakeCancelRow;
}
namespace ferolt::ui {
class ImageComboBox;
}

namespace ferolt::products {

class TFO_PreisAuswahlAnzeigenDM;

class TFO_PreisAuswahlAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    TFO_PreisAuswahlAnzeigen01(TFO_PreisAuswahlAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFO_PreisAuswahlAnzeigen01() override;

    grid::GridControl *grid() const { return m_grid; }
    grid::GridView *AktuellerView() const { return m_view; }
    ListTitleBar *titleBar() const { return m_titel; }
    ferolt::ui::ImageComboBox *cxImageComboBoxPreislisten() const { return m_listen; }
    QAction *uebernehmenAction() const;
    QAction *abbrechenAction() const;
    QAction *ActionExcelExport = nullptr;

    // Writes the grid to "Liste Preise zu Produkt <short description>.xls" in the front-end
    // folder (the name made safe, the file replaced at once); the path written, empty on failure.
    QString excelExportieren();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void anzeigen();
    void listeGewechselt();
    void uebernehmenAktualisieren();
    void titelSetzen();
    void uebernehmen();

    TFO_PreisAuswahlAnzeigenDM &m_dm;
    ListTitleBar *m_titel = nullptr;
    ferolt::ui::ImageComboBox *m_listen = nullptr;
    grid::GridControl *m_grid = nullptr;
    grid::GridView *m_view = nullptr;
    grid::DatasetModel *m_model = nullptr;
    contacts::TakeCancelRow *m_buttons = nullptr;
    QMenu *m_popup = nullptr;
    std::unique_ptr<TGridActionsBereitstellen> m_gridActions;
    bool m_angezeigt = false;
};

} // namespace ferolt::products
