/*
 * Declares the window for one price list; its public controls are bound to the row of the data
 * module. It owns no data.
 */
#pragma once

#include "LookupRowEditor.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace ferolt::products {

class TFO_PreislistenNeuBearbeitenDM;

class TFO_PreislistenNeuBearbeiten01 : public LookupRowWindow
{
    Q_OBJECT
public:
    explicit TFO_PreislistenNeuBearbeiten01(TFO_PreislistenNeuBearbeitenDM &dm, QWidget *parent = nullptr);

    QGroupBox *cxDBRadioGroupPreistyp = nullptr;
    QRadioButton *Einkaufspreisliste = nullptr;
    QRadioButton *Verkaufspreisliste = nullptr;
    QLineEdit *cxDBTextEditPreislisteName = nullptr;
    QCheckBox *cxDBCheckBoxStandard = nullptr;

private:
    void standardGeaendert();

    // The module is created by the caller and must outlive the window, whose slots read its row
    // and transaction.
    TFO_PreislistenNeuBearbeitenDM &m_dm;
    QButtonGroup *m_typen = nullptr;
};

} // namespace ferolt::products
