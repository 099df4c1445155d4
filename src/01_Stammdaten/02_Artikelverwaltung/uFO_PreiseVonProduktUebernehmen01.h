#pragma once

// Taking over prices of other products: the candidate rows of the products the user marks (one
// row per distinct price), ticked at most once per contact and quantity, handed to the caller's
// selection. The dialog writes nothing; its own transaction is always rolled back.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "platform/ui/FormBase.h"

#include <QVector>
#include <cstdint>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class TFormStatusFerolt;
class TGridActionsBereitstellen;
namespace db {
class FbTransaction;
}
namespace grid {
class GridControl;
class GridView;
class UnboundTableModel;
}
namespace ferolt::ui {
class CheckComboBox;
}

namespace ferolt::products {

class TProduktPreise;

struct TUebernahmePreis
{
    int ID = 0, ProduktID = 0, Preistyp = 0, PreislistenID = 0, KontaktID = 0, Waehrung = 0;
    double Menge = 0, Brutto = 0, Netto = 0;
    QVariant Rabatt, Rohertrag;
    bool Ausgewaehlt = false;
    QString Preisliste, Produkt;
};

class TFO_PreiseVonProduktUebernehmen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    TFO_PreiseVonProduktUebernehmen01(QVector<TUebernahmePreis> &Preise, const QList<QPair<int, QString>> &Produkte,
                                      const QMap<int, QString> &Kontakte, TProduktPreistyp Preistyp, QWidget *parent = nullptr);
    ~TFO_PreiseVonProduktUebernehmen01() override;

    // Marks or unmarks a product of the list (as its check box does).
    void ProduktMarkieren(int ProduktID, bool an);
    // The data rows shown, in grid order (indexes into the prices).
    QVector<int> sichtbareZeilen() const;
    // Ticks the n-th shown data row as its check box does.
    void Ankreuzen(int Zeile, bool an);
    // The view row of the n-th shown data row (groups come between them).
    int ansichtsZeile(int Zeile) const;
    void AuswahlAktivieren();
    void AuswahlDeaktivieren();
    int AnzahlAktiv() const;

    ferolt::ui::CheckComboBox *cxPopupEditProduktAuswahl = nullptr;
    grid::GridControl *cxGridPreise = nullptr;
    grid::GridView *cxGridPreiseDBTableView = nullptr;
    QMenu *PopupMenuPreise = nullptr;
    QLabel *LabelAktivieren = nullptr, *LabelDeaktivieren = nullptr;
    QAction *ActionAuswahlAktivieren = nullptr, *ActionAuswahlDeaktivieren = nullptr, *ActionUebernehmen = nullptr,
            *ActionAbbrechen = nullptr;
    QPushButton *ButtonUebernehmen = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void filtern();
    void anzeigen();
    void aktionenAktualisieren();
    // The prices of the rows the grid has selected, in grid order.
    QVector<int> ausgewaehltePreise() const;

    QVector<TUebernahmePreis> &m_preise;
    grid::UnboundTableModel *m_model = nullptr;
    std::unique_ptr<TGridActionsBereitstellen> GridActions;
    std::unique_ptr<TFormStatusFerolt> m_formStatus;
    bool m_fuellt = false;
    bool m_angezeigt = false;
};

// 1 the ticked rows were taken into Preise; -1 they come from several lists and the user
// declined; -2 cancelled.
int PreiseVonProduktUebernehmen(db::FbTransaction *Transaktion, std::int32_t ProduktID, TProduktPreistyp Preistyp,
                                TProduktPreise &Preise);

} // namespace ferolt::products
