/*
 * The editing window for one sales price calculation: its slots react to the template box, the
 * component rows and the calculate action, while the data itself stays in the data module handed
 * to the constructor. The checks before and after saving hook into the base class LookupRowWindow.
 */
#pragma once

#include "LookupRowEditor.h"

// Forward declarations are enough because the class holds these types only as pointers; code that
// calls their members needs the full headers.
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QTimer;
class QToolButton;

namespace ferolt::ui {
class ImageComboBox;
}

namespace ferolt::products {

class CalculationPartsGrids;
class TFO_VerkaufspreisKalkulationNeuBearbeitenDM;

class TFO_VerkaufspreisKalkulationNeuBearbeiten01 : public LookupRowWindow
{
    Q_OBJECT
public:
    explicit TFO_VerkaufspreisKalkulationNeuBearbeiten01(TFO_VerkaufspreisKalkulationNeuBearbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_VerkaufspreisKalkulationNeuBearbeiten01() override;

    // The user chose another entry of the template box.
    void VorlageGewaehlt();
    // Evaluates and shows price and gross profit; 0 or the failure code.
    int KalkulationDurchfuehrenUndAnzeigen(bool Bestaetigung, bool Vergleichen);
    // The magnifier of the chosen row.
    void BestandteilVervollstaendigen(int row);
    void BearbeitungDurchVorlageSperren();
    void VorlagenFuellen();

    ferolt::ui::ImageComboBox *cxDBImageComboBoxKalkulationsvorlagen = nullptr;
    QGroupBox *cxDBRadioGroupPreisart = nullptr;
    QRadioButton *RadioBrutto = nullptr;
    QRadioButton *RadioNetto = nullptr;
    QPlainTextEdit *cxDBMemoFormel = nullptr;
    QLabel *LabelVKPreis = nullptr;
    QLabel *LabelVKPreisWert = nullptr;
    QLabel *LabelRohertrag = nullptr;
    QLabel *LabelRohertragWert = nullptr;
    QToolButton *ButtonLupe = nullptr;
    QAction *ActionKalkulationDurchfuehren = nullptr;
    QTimer *Timer = nullptr;
    CalculationPartsGrids *Bestandteile = nullptr;

protected:
    bool beforeCheck() override;
    bool afterCheck() override;

private:
    bool bestandteilGeklickt(int id, bool an);
    void vorlageZuruecksetzen();
    void rohertragFarbe(bool rot);

    // Held by reference and not owned, so the module must outlive the window. Both entry functions
    // in the data module's source keep it as a local variable around the whole run.
    TFO_VerkaufspreisKalkulationNeuBearbeitenDM &m_dm;
    QButtonGroup *m_preisart = nullptr;
    bool m_gesperrt = false;
};

} // namespace ferolt::products
