/*
 * Declares the window for editing one calculation template, with its name, price kind, formula,
 * default flag and component grids. The window works on a data module handed in by reference:
 * KalkulationsvorlageNeu and KalkulationsvorlageBearbeiten prepare that module's kind and
 * components first and then build the window over it. The widgets are public members, so code
 * outside the class can reach them directly.
 */
#pragma once

#include "LookupRowEditor.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolBar;

namespace ferolt::ui {
class TSprachauswahlToolBar;
}

namespace ferolt::products {

class CalculationPartsGrids;
class TFO_KalkulationsvorlagenNeuBearbeitenDM;

// Texts both calculation editors show at the formula.
QString formelHinweis();
QString formelErklaerung();
// A wrapped explanation of the calculation editors that keeps the lines it needs at its width.
QLabel *erklaerung(const QString &text, QWidget *parent);

class TFO_KalkulationsvorlagenNeuBearbeiten01 : public LookupRowWindow
{
    Q_OBJECT
public:
    explicit TFO_KalkulationsvorlagenNeuBearbeiten01(TFO_KalkulationsvorlagenNeuBearbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_KalkulationsvorlagenNeuBearbeiten01() override;
    QSize sizeHint() const override;

    QToolBar *ToolBarSprachAuswahl = nullptr;
    ferolt::ui::TSprachauswahlToolBar *SprachauswahlToolBar = nullptr;
    QLineEdit *cxDBTextEditKalkulationsvorlageBezeichnung = nullptr;
    QGroupBox *PanelPreisart = nullptr;
    QLabel *LabelPreisartFrage = nullptr;
    QRadioButton *RadioBrutto = nullptr;
    QRadioButton *RadioNetto = nullptr;
    QPlainTextEdit *cxDBMemoFormel = nullptr;
    QCheckBox *cxDBCheckBoxStandard = nullptr;
    QAction *ActionPlausibilitaetPruefen = nullptr;
    CalculationPartsGrids *Bestandteile = nullptr;

protected:
    void beforeShowingErrors() override;

private:
    void spracheGewechselt(int sprache);
    void standardVorlagePruefen();
    bool bestandteilGeklickt(int id, bool an);

    // Held by reference and not owned: the module must outlive the window, so both entry functions
    // create it as a local before the window is built.
    TFO_KalkulationsvorlagenNeuBearbeitenDM &m_dm;
    QButtonGroup *m_preisart = nullptr;
};

} // namespace ferolt::products
