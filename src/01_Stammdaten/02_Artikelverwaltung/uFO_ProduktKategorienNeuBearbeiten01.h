/*
 * Declares the window for one product category, with one name field shared by all languages. The
 * data module is held by reference and must outlive the window.
 */
#pragma once

#include "LookupRowEditor.h"

class QCheckBox;
class QLineEdit;
class QToolBar;

namespace ferolt::ui {
class TSprachauswahlToolBar;
}

namespace ferolt::products {

class TFO_ProduktKategorienNeuBearbeitenDM;

class TFO_ProduktKategorienNeuBearbeiten01 : public LookupRowWindow
{
    Q_OBJECT
public:
    explicit TFO_ProduktKategorienNeuBearbeiten01(TFO_ProduktKategorienNeuBearbeitenDM &dm, QWidget *parent = nullptr);

    QLineEdit *cxDBTextEditKategorieName = nullptr;
    QCheckBox *cxDBCheckBoxStandard = nullptr;
    QToolBar *ToolBarSprachAuswahl = nullptr;
    ferolt::ui::TSprachauswahlToolBar *SprachauswahlToolBar = nullptr;

protected:
    // Brings the German name back, so that the marked field shows the text that failed.
    void beforeShowingErrors() override;

private:
    void spracheGewechselt(int sprache);
    void standardGeaendert();

    TFO_ProduktKategorienNeuBearbeitenDM &m_dm;
};

} // namespace ferolt::products
