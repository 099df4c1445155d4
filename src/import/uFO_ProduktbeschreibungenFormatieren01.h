#pragma once

// "Produktbeschreibungen formatieren": languages, font options and the run over the products of
// its data module.

#include "platform/ui/FormBase.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QProgressBar;
class QSpinBox;
class QWidget;
class TFO_ProduktbeschreibungenFormatierenDM;
struct TBeschreibungsSchrift;

namespace ferolt::ui {
class CheckListBox;
}

class TFO_ProduktbeschreibungenFormatieren01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_ProduktbeschreibungenFormatieren01(TFO_ProduktbeschreibungenFormatierenDM &DM, QWidget *parent = nullptr);
    ~TFO_ProduktbeschreibungenFormatieren01() override;

    ferolt::ui::CheckListBox *cxCheckListBoxSprachen = nullptr;
    QFontComboBox *cxFontNameComboBox = nullptr;
    QSpinBox *cxSpinEditSchriftgroesse = nullptr;
    QComboBox *cxColorComboBox = nullptr;
    QCheckBox *cxCheckBoxFett = nullptr, *cxCheckBoxKursiv = nullptr, *cxCheckBoxUnterstrichen = nullptr;
    QProgressBar *cxProgressBarFortschritt = nullptr;
    QLabel *cxLabelAktuellerVorgang = nullptr;
    QWidget *PanelOptionen = nullptr;
    QAction *ActionFormatierungDurchfuehren = nullptr;
    QAction *ActionSchliessen = nullptr;

    // The chosen font; the colour box's colour or the one set here when it lists none.
    TBeschreibungsSchrift GewaehlteSchrift() const;
    void FarbeSetzen(const QColor &Farbe);
    void ActionFormatierungDurchfuehrenExecute();
    // In import mode the window is left only through the run, Escape included.
    void reject() override;

protected:
    // In import mode a close box the window manager still shows closes without a run: nothing was
    // formatted, the import goes on.
    void closeEvent(QCloseEvent *event) override;

public:

private:
    void sprachenGeaendert();
    TFO_ProduktbeschreibungenFormatierenDM &m_dm;
};
