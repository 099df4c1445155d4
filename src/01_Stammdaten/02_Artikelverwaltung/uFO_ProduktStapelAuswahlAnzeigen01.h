#pragma once

// The batch pick window: the products of the calling kind with a tick and a quantity per row,
// "alle auswählen", "alle abwählen", "Auswahl umkehren", the filter row, "Übernehmen" (F10, double
// click) and "Abbrechen" (F11). In inventory mode the stock-kept rows per storage area, ticks only.

#include "platform/ui/FormBase.h"

#include <memory>

class QAction;
class QMenu;
class TFormStatusFerolt;
class TGridActionsBereitstellen;

namespace grid {
class GridControl;
class GridView;
}
class ListTitleBar;
namespace ferolt::contacts {
struct TakeCancelRow;
}

namespace ferolt::products {

class TFO_ProduktStapelAuswahlAnzeigenDM;

class TFO_ProduktStapelAuswahlAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_ProduktStapelAuswahlAnzeigen01(TFO_ProduktStapelAuswahlAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFO_ProduktStapelAuswahlAnzeigen01() override;

    grid::GridControl *grid() const { return cxGridProduktStapel; }
    grid::GridView *AktuellerView() const { return m_view; }
    ListTitleBar *titleBar() const { return m_titel; }
    QAction *uebernehmenAction() const;
    QAction *abbrechenAction() const;
    QAction *ActionAlleAuswaehlen = nullptr;
    QAction *ActionAlleAbwaehlen = nullptr;
    QAction *ActionAuswahlUmkehren = nullptr;
    QAction *ActionExportMSExcel = nullptr;
    QMenu *popupMenu() const { return m_popup; }

    // The tick and the quantity of a view row (quantities of document mode only).
    void setAusgewaehlt(int row, bool an);
    bool ausgewaehlt(int row) const;
    void setMenge(int row, const QVariant &menge);

    void TitelAktualisieren();
    void ActionsDeAktivieren();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    class Model;
    struct Store;
    enum class Auswahl { Alle, Keine, Umkehren };
    void ersteAnzeige();
    void auswahlAendern(Auswahl art);
    void filterGeaendert();
    void filterZeileUmschalten();
    void filterZuruecksetzen();
    void filterZeileKnopfAktualisieren();
    void AusgewaehlteProdukteUebernehmen();
    void uebernehmen();
    bool inventur() const;

    TFO_ProduktStapelAuswahlAnzeigenDM &m_dm;
    ListTitleBar *m_titel = nullptr;
    grid::GridControl *cxGridProduktStapel = nullptr;
    grid::GridView *m_view = nullptr;
    grid::GridView *cxGridDBBandedTableViewProduktStapel = nullptr;
    grid::GridView *cxGridDBBandedTableViewInventurProdukte = nullptr;
    Model *m_model = nullptr;
    std::unique_ptr<contacts::TakeCancelRow> m_buttons;
    QMenu *m_popup = nullptr;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<TFormStatusFerolt> m_formStatus;
    std::unique_ptr<TGridActionsBereitstellen> GridActions;
    bool m_angezeigt = false;
};

} // namespace ferolt::products
