#pragma once

// The product pick window: the active products of the calling kind in a grid with the filter
// row, "Übernehmen" (F10, Enter, double click) and "Abbrechen" (F11). Modal as a dialog, or
// docked as the drop-down of the product-number cell of a position grid, where the modal
// result (1 chosen, 3 not) tells the host what happened.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "platform/ui/FormBase.h"

#include <QSize>
#include <memory>

class QMenu;
class QVBoxLayout;
class TFormStatusFerolt;

class ListTitleBar;
namespace grid {
class DatasetModel;
class GridControl;
class GridView;
class PopupWindow;
}
namespace ferolt::contacts {
struct TakeCancelRow;
}

namespace ferolt::products {

class TFO_ProdukteAuswahlAnzeigenDM;

class TFO_ProdukteAuswahlAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    TFO_ProdukteAuswahlAnzeigen01(TFO_ProdukteAuswahlAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFO_ProdukteAuswahlAnzeigen01() override;

    TFO_ProdukteAuswahlAnzeigenDM *ZeigerAufDatenmodul() const { return &m_dm; }
    grid::GridControl *grid() const { return m_grid; }
    grid::GridView *AktuellerView() const { return m_view; }
    ListTitleBar *titleBar() const { return m_titel; }
    QAction *uebernehmenAction() const;
    QAction *abbrechenAction() const;
    QMenu *popupMenu() const { return m_popup; }

    // "FO_ProdukteAuswahlAnzeigen01", docked with "_" and the calling kind's code.
    QString settingsName() const;
    // The drop-down state in docked mode (1 chosen, 3 not yet, 2 after the host read it).
    int modalResult() const { return result(); }
    void setModalResult(int r) { setResult(r); }

    void GridEinstellungenSpeichern();
    void ActionsDeAktivieren();
    void titelAktualisieren();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Store;
    void ersteAnzeige();
    void filterZeileFokussieren();
    void dropDownGroesseSetzen();
    void sprachSpaltenPlatzieren();
    void sprachSpaltenZuruecknehmen();
    void auswahlListenFuellen();
    void filterGeaendert();
    void filterZeileUmschalten();
    void filterZuruecksetzen();
    void filterZeileKnopfAktualisieren();
    void uebernehmen();
    void abbrechen();
    grid::PopupWindow *dropDownFenster() const;
    bool filterZeileHatFokus() const;
    bool docked() const;

    TFO_ProdukteAuswahlAnzeigenDM &m_dm;
    QVBoxLayout *m_layout = nullptr;
    ListTitleBar *m_titel = nullptr;
    grid::GridControl *m_grid = nullptr;
    grid::GridView *m_view = nullptr;
    grid::DatasetModel *m_model = nullptr;
    contacts::TakeCancelRow *m_buttons = nullptr;
    QMenu *m_popup = nullptr;
    std::unique_ptr<Store> cxPropertiesStoreKontakte;
    std::unique_ptr<TFormStatusFerolt> m_formStatus;
    // The drop-down's size when it last closed (the window hands the form back unparented).
    QSize m_dropDownGroesse;
    TDatenArt priv_AufrufDatenart = daKeineAngabe;
    bool priv_FormularWirdAngezeigt = false;
    bool priv_OnShowBereitsAusgefuehrt = false;
};

} // namespace ferolt::products
