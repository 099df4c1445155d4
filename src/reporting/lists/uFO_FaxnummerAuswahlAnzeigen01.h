#pragma once

// The fax number choice before a fax output: the contact person's, the address's or a typed
// number, the fax printer driver and the marks the driver needs around the number.

#include "platform/ui/FormBase.h"

#include <cstdint>

class QAction;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace ferolt::ui {
class BalloonHint;
}

class TFO_FaxnummerAuswahlAnzeigenDM
{
public:
    QString pub_FaxnummerAnsprechpartner;
    QString pub_FaxnummerAnschrift;
    QString pub_ZuVerwendendeFaxnummer;
    QString pub_ZuVerwendenderFaxDruckertreiber;
};

class TFO_FaxnummerAuswahlAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_FaxnummerAuswahlAnzeigen01(TFO_FaxnummerAuswahlAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFO_FaxnummerAuswahlAnzeigen01() override;

    QRadioButton *cxRadioButtonFax_Ansprechpartner;
    QRadioButton *cxRadioButtonFax_Anschrift;
    QRadioButton *cxRadioButtonFax_Abweichend;
    QLineEdit *cxTextEditFax_Abweichend;
    QComboBox *cxComboBoxFaxDruckerTreiber;
    QLineEdit *cxTextEditFaxErkennungVorne;
    QLineEdit *cxTextEditFaxErkennungHinten;
    QAction *ActionAbbrechen;
    QAction *ActionUebernehmen;
    ferolt::ui::BalloonHint *BalloonHint;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void EingabeFeldFreischalten();
    bool EingabenPruefen();

    TFO_FaxnummerAuswahlAnzeigenDM &m_dm;
};

// 0 confirmed, with the number (between the marks) and the driver's name; 255 otherwise, the
// outputs unchanged.
std::uint8_t FaxnummerAuswahlAnzeigen(const QString &FaxnummerAnsprechpartner, const QString &FaxnummerAnschrift,
                                      QString &ZuVerwendendeFaxnummer, QString &ZuVerwendenderFaxDruckertreiber);
