/*
 * Declares the form through which a user filters products and prices and applies one set of
 * changes to them together. The three reading methods turn the public controls into the structures
 * the data module takes, and Durchfuehren reports whether the run succeeded. Apart from
 * pub_ErfolgreichDurchgefuehrt, the state about building the form and about a run in progress is
 * private. The form works on a data module it does not own, so that module has to live longer than
 * the form.
 */
#pragma once

#include "uFO_ProduktdatenMassenaenderungDM.h"

#include "platform/ui/FormBase.h"

#include <optional>

class QAction;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace ferolt::ui {
class CheckComboBox;
class CheckListBox;
}

namespace ferolt::products {

class TFO_ProduktdatenMassenaenderung01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    // explicit keeps a data module from being converted silently into a form.
    explicit TFO_ProduktdatenMassenaenderung01(TFO_ProduktdatenMassenaenderungDM &dm, QWidget *parent = nullptr);
    ~TFO_ProduktdatenMassenaenderung01() override;

    // What the controls say.
    TMassenaenderungsFilter FilterLesen() const;
    TAllgemeineAenderungen AenderungenLesen() const;
    TPreisAenderungen PreiseLesen() const;
    // "Durchführen...": true when the run succeeded.
    bool Durchfuehren();

    ferolt::ui::CheckListBox *cxCheckListBoxKategorien = nullptr;
    QComboBox *cxComboBoxProdukttyp = nullptr;
    QComboBox *cxComboBoxEinkaufsprodukt = nullptr;
    QComboBox *cxComboBoxVerkaufsprodukt = nullptr;
    QComboBox *cxComboBoxBestandsgefuehrt = nullptr;
    QComboBox *cxComboBoxAktiv = nullptr;
    ferolt::ui::CheckListBox *cxCheckListBoxEinheiten = nullptr;
    ferolt::ui::CheckListBox *cxCheckListBoxInhalte = nullptr;
    QGroupBox *PanelPreisoptionen = nullptr;
    ferolt::ui::CheckListBox *cxCheckListBoxPreislisten = nullptr;
    ferolt::ui::CheckComboBox *cxCheckComboBoxWaehrungen = nullptr;
    QComboBox *cxComboBoxPreistyp = nullptr;
    QComboBox *cxComboBoxPreisgueltigkeit = nullptr;

    QComboBox *cxComboBoxAendernProdukttyp = nullptr;
    QComboBox *cxComboBoxAendernEinkaufsprodukt = nullptr;
    QComboBox *cxComboBoxAendernVerkaufsprodukt = nullptr;
    QComboBox *cxComboBoxAendernBestandsgefuehrt = nullptr;
    QComboBox *cxComboBoxAendernAktiv = nullptr;
    QComboBox *cxComboBoxAendernKategorie = nullptr;
    QComboBox *cxComboBoxAendernEinheit = nullptr;
    QTableWidget *cxGridInhaltsoptionen = nullptr;
    QComboBox *cxComboBoxPreisoption = nullptr;
    QDoubleSpinBox *cxSpinEditBetrag = nullptr;
    QDoubleSpinBox *cxSpinEditProzent = nullptr;
    QComboBox *cxComboBoxRabattoption = nullptr;
    QDoubleSpinBox *cxSpinEditRabattProzent = nullptr;
    QTableWidget *cxGridWechselkurse = nullptr;

    QProgressBar *ProgressBar = nullptr;
    QLabel *LabelStatus = nullptr;
    QAction *ActionDurchfuehren = nullptr;
    QAction *ActionAbbrechen = nullptr;
    QAction *ActionSchliessen = nullptr;
    bool pub_ErfolgreichDurchgefuehrt = false;

protected:
    // Overridden so that each way of closing the form that ends in done passes through this class,
    // whichever result it carries.
    void done(int result) override;

private:
    void listenFuellen();
    void aenderungsListenFuellen();
    void inhaltsoptionenZeigen();
    void inhaltsoptionenUebernehmen();
    void produkttypGeaendert();
    void aenderungsProdukttypGeaendert();
    void neuerEintragGewaehlt(QComboBox *box, bool kategorie);
    void preislistenPruefen();
    void steuerelementeAktivieren(bool an);

    // Held as a reference, so it can be neither null nor exchanged after construction.
    TFO_ProduktdatenMassenaenderungDM &m_dm;
    QList<QWidget *> m_panels;
    bool priv_FormularWirdErstellt = true;
    bool priv_InhaltsoptionenWerdenGeaendert = false;
    bool priv_LaufFindetStatt = false;
    // Empty means that no result is stored. A plain int could not express this, because 0 is
    // itself a valid dialog result, QDialog::Rejected.
    std::optional<int> priv_ErgebnisNachDemLauf;
};

} // namespace ferolt::products
