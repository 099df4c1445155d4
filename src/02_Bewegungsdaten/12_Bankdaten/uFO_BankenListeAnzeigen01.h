#pragma once

// The list "BLZ-Suche": the German bank offices, narrowed by city, bank name, bank code and BIC
// (each "starts with", without regard to case, "?" for one character); the chosen row is taken
// over with "Übernehmen" (F10, double click) or the list left with "Abbrechen" (F11).

#include "platform/ui/FormBase.h"

#include <QString>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class TGridActionsBereitstellen;
namespace db {
class FbTransaction;
}
namespace grid {
class DatasetModel;
class GridControl;
class GridView;
}
namespace ferolt::contacts {
struct TakeCancelRow;
}

namespace ferolt::bankdata {

class TFO_BankenListeAnzeigenDM;

class TFO_BankenListeAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_BankenListeAnzeigen01(TFO_BankenListeAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFO_BankenListeAnzeigen01() override;

    QLineEdit *Stadt() const { return cxTextEditStadt; }
    QLineEdit *Bankname() const { return cxTextEditBankname; }
    QLineEdit *BLZ() const { return cxTextEditBLZ; }
    QLineEdit *BIC() const { return cxTextEditSWIFT_BIC; }
    grid::GridControl *grid() const { return cxGridBanken; }
    grid::GridView *Ansicht() const { return m_view; }
    QAction *Uebernehmen() const;
    QAction *Abbrechen() const;
    QAction *Zuruecksetzen() const { return ActionZuruecksetzen; }
    QLabel *ZuruecksetzenLink() const { return m_link; }
    QMenu *popupMenu() const { return m_popup; }
    TGridActionsBereitstellen *gridActions() const { return GridActions.get(); }

    // Rebuilds the grid's filter from the search fields.
    void FilterAnwenden();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ersteAnzeige();
    void AllesZuruecksetzen();
    void uebernehmen();
    void einstellungenSpeichern();

    TFO_BankenListeAnzeigenDM &m_dm;
    QLineEdit *cxTextEditStadt = nullptr;
    QLineEdit *cxTextEditBankname = nullptr;
    QLineEdit *cxTextEditBLZ = nullptr;
    QLineEdit *cxTextEditSWIFT_BIC = nullptr;
    QLabel *m_link = nullptr;
    QAction *ActionZuruecksetzen = nullptr;
    grid::GridControl *cxGridBanken = nullptr;
    grid::GridView *m_view = nullptr;
    grid::DatasetModel *m_model = nullptr;
    std::unique_ptr<contacts::TakeCancelRow> m_buttons;
    QMenu *m_popup = nullptr;
    std::unique_ptr<TGridActionsBereitstellen> GridActions;
    bool m_angezeigt = false;
    bool m_gespeichert = false;
    bool m_reaktionenAus = false;
};

// Shows the list with the three values as search terms (a bank code of 0 or less sets none).
// 0: the user took a row, written back (bank name, bank code, BIC); -1: cancelled, bank name
// and BIC empty and the bank code 0. The transaction is not read: the list has its own.
int BankenListeAnzeigen(db::FbTransaction *Transaktion, QString &BankName, int &BLZ, QString &SWIFT_BIC);

} // namespace ferolt::bankdata
