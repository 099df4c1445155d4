#pragma once

// The list of places and postcodes: a modal dialog that shows the places matching the search
// values handed in, lets the user narrow the list by country, postcode, city and region (the
// first change loads the whole table, which is then filtered in the grid), and hands the chosen
// row back.

#include "platform/ui/FormBase.h"

#include <QObject>
#include <QString>
#include <memory>

namespace db {
class FbQuery;
class FbTransaction;
}
namespace grid {
class DatasetModel;
class GridControl;
class GridView;
}
namespace ferolt::ui {
class ImageComboBox;
}
class FormGeometryStore;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class TGridActionsBereitstellen;

namespace ferolt::contacts {

struct TakeCancelRow;

class TFO_OrteUndPLZListeAnzeigenDM : public QObject
{
    Q_OBJECT
public:
    // Transaktion: the caller's, or none for a read-only snapshot of the module's own.
    explicit TFO_OrteUndPLZListeAnzeigenDM(db::FbTransaction *Transaktion, QObject *parent = nullptr);
    ~TFO_OrteUndPLZListeAnzeigenDM() override;

    // Opens the places matching the search values (ordered by country and city).
    void Oeffnen();
    // Whether the firm holds any place at all.
    bool OrteVorhanden();
    // From now on the query holds every place; false when it did already.
    bool EinschraenkungAufheben();
    bool IstEingeschraenkt() const { return m_eingeschraenkt; }

    db::FbQuery &IBOQueryOrte() const { return *m_query; }
    db::FbTransaction *ZuVerwendendeTransaktion = nullptr;
    QString SuchBegriffLand, SuchBegriffPLZ, SuchBegriffOrt;
    std::int32_t SuchWertRegionCode = 0;
    bool LandSuchBegriffVorhanden = false, PLZSuchBegriffVorhanden = false, OrtSuchBegriffVorhanden = false,
         RegionSuchWertVorhanden = false;

private:
    std::unique_ptr<db::FbTransaction> m_eigene;
    std::unique_ptr<db::FbQuery> m_query;
    bool m_eingeschraenkt = false;
};

class TFO_OrteUndPLZListeAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_OrteUndPLZListeAnzeigen01(TFO_OrteUndPLZListeAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFO_OrteUndPLZListeAnzeigen01() override;

    ferolt::ui::ImageComboBox *Land() const { return m_land; }
    ferolt::ui::ImageComboBox *Region() const { return m_region; }
    QLineEdit *PLZ() const { return m_plz; }
    QLineEdit *Ort() const { return m_ort; }
    grid::GridView *Ansicht() const { return m_view; }
    QAction *Uebernehmen() const;
    QAction *Zuruecksetzen() const { return m_zuruecksetzen; }
    bool DatenVorhanden = false;

    // The reactions of the search controls (the window calls them on the user's changes).
    void SuchfilterAnwenden();
    void LandGeaendert();
    void RegionGeaendert();
    void AllesZuruecksetzen();
    // The grid's context menu as it opens: view options, print and the exports of the list.
    void GridMenuAufbauen();
    QMenu *GridMenu() const { return m_popup; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void RegionenFuellen();
    void sucheingabenFreigeben(bool nurMitDaten);
    void uebernehmen();

    TFO_OrteUndPLZListeAnzeigenDM &m_dm;
    ferolt::ui::ImageComboBox *m_land = nullptr;
    ferolt::ui::ImageComboBox *m_region = nullptr;
    QLineEdit *m_plz = nullptr;
    QLineEdit *m_ort = nullptr;
    QLabel *m_link = nullptr;
    QAction *m_zuruecksetzen = nullptr;
    grid::GridControl *m_grid = nullptr;
    grid::GridView *m_view = nullptr;
    grid::DatasetModel *m_model = nullptr;
    TakeCancelRow *m_buttons = nullptr;
    QMenu *m_popup = nullptr;
    std::unique_ptr<TGridActionsBereitstellen> m_gridActions;
    std::unique_ptr<FormGeometryStore> m_store;
    bool m_angezeigt = false;
    bool m_reaktionenAus = false;
};

// 0 when the user took a row over (the in-out values then hold its COUNTRY, ZIPCODE, CITY and
// REGION), -1 when the dialog was cancelled (nothing changed).
int OrtUndPLZSuchen(db::FbTransaction *Transaktion, QString &Land, QString &PLZ, QString &Ort, std::int32_t &RegionCode,
                    std::int32_t RegionID);
// The code of a region of the regions list by its ID; 0 for none.
int regionCodeZuID(db::FbTransaction *Transaktion, std::int32_t RegionID);

} // namespace ferolt::contacts
