#pragma once

// The separator, text qualifier and line-break choice asked before a grid is written as CSV;
// the choice is kept per user when the user confirms.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "platform/ui/FormBase.h"
#include "ui/grids/GridExportCSV.h"

#include <memory>

class QAction;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class TDialogZustandSpeicher;

namespace ferolt::ui {
class BalloonHint;
}

class TFO_CSVExportParameterDM
{
public:
    TExportOptionenCSV pub_ExportOptionenCSV;
    TSteuerElementFeldNamenZuOrdnung SteuerElementZuordnung;
};

class TFO_CSVExportParameter01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_CSVExportParameter01(TFO_CSVExportParameterDM &dm, QWidget *parent = nullptr);
    ~TFO_CSVExportParameter01() override;

    QRadioButton *cxRadioButtonTabstopp;
    QRadioButton *cxRadioButtonSemikolon;
    QRadioButton *cxRadioButtonKomma;
    QRadioButton *cxRadioButtonLeerzeichen;
    QRadioButton *cxRadioButtonAnderes;
    QLineEdit *cxTextEditAnderesTrennzeichen;
    QLineEdit *cxTextEditTexterkennungszeichen;
    QCheckBox *cxCheckBoxZeilenumbruecheEntfernen;
    QAction *ActionAbbrechen;
    QAction *ActionUebernehmen;
    ferolt::ui::BalloonHint *BalloonHint;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool EingabenPruefen();

    TFO_CSVExportParameterDM &m_dm;
    std::unique_ptr<TDialogZustandSpeicher> cxPropertiesStoreCSVExportParameter;
};

// 0 confirmed (the options hold the dialog's values), 255 otherwise (unchanged).
int CSVExportParameterDialogAnzeigen(TExportOptionenCSV &Optionen);
