#pragma once

// The country dialog: the country's names per language, dialling prefix, ISO codes and default
// flag, and the grid of its VAT rate sets with new, edit and delete. Its data module, form and
// entries.

#include "LookupDialogMembers.h"

#include <memory>

class QAction;

namespace db {
class FbCursor;
}
namespace grid {
class GridControl;
class GridView;
class UnboundTableModel;
}

namespace ferolt::lookupdialogs {

class TFO_LandNeuBearbeitenDM : public products::LabelRowModule
{
    Q_OBJECT
public:
    explicit TFO_LandNeuBearbeitenDM(db::FbTransaction *Transaktion);
    ~TFO_LandNeuBearbeitenDM() override;

    // The country's VAT rate sets, read in the dialog's transaction.
    struct Satz
    {
        std::int32_t ID = 0;
        int Ab = 0, Bis = 0;
        QVariant Saetze[4];
        int IstSystem = 0;
    };
    const QList<Satz> &MwStSaetze() const { return m_saetze; }
    // Reads the sets of the country's current ID again and marks the data changed.
    void pub_MwStSaetzeHolen();

signals:
    void MwStSaetzeGelesen();

protected:
    QString check() override;

private:
    QList<Satz> m_saetze;
};

class TFO_LandNeuBearbeiten01 : public products::LabelRowDialog
{
    Q_OBJECT
public:
    explicit TFO_LandNeuBearbeiten01(TFO_LandNeuBearbeitenDM &dm, QWidget *parent = nullptr);

    QLineEdit *cxDBTextEditVorwahl = nullptr;
    QLineEdit *cxDBTextEditISO2 = nullptr;
    QLineEdit *cxDBTextEditISO3 = nullptr;
    grid::GridControl *cxGridMwSt = nullptr;
    grid::GridView *cxGridMwStDBTableView1 = nullptr;
    QAction *ActionMwStNeu = nullptr;
    QAction *ActionMwStBearbeiten = nullptr;
    QAction *ActionMwStLoeschen = nullptr;

    void MwStNeu();
    void MwStBearbeiten();
    void MwStLoeschen();

private:
    void rasterFuellen();
    void fokusGeaendert();
    void auswahlGeaendert();
    // The set of a view row: its index in the module's list, -1 for none.
    int satzIndex(int zeile) const;

    TFO_LandNeuBearbeitenDM &m_dm;
    grid::UnboundTableModel *m_modell = nullptr;
};

// ID of the new country; -2 cancelled; -1 without the right.
int LandNeuAnlegen(db::FbTransaction *Transaktion);
// The ID; -2 cancelled; 0 held by another user; -1 without the right.
int LandBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID);

} // namespace ferolt::lookupdialogs
