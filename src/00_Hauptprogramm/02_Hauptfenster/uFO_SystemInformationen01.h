#pragma once

// The program-information window: program and database version, the folders of the
// installation, and the way into the service functions for users who may use them.

#include "platform/ui/FormBase.h"

class QLabel;
class QPushButton;

class TFO_SystemInformationen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_SystemInformationen01(QWidget *parent = nullptr);
    ~TFO_SystemInformationen01() override;

    QLabel *RzLabelProgrammversion = nullptr;
    QLabel *RzLabelDatenbankversion = nullptr;
    QLabel *RzURLLabelProgrammVerzeichnis = nullptr;
    QLabel *RzURLLabelDatenVerzeichnis = nullptr;
    QLabel *RzLabel7 = nullptr;
    QLabel *RzURLLabelNetzwerkDatenverzeichnis = nullptr;
    QLabel *RzURLLabelService = nullptr;
    QPushButton *ButtonSysteminformationen = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ordnerZeigen(QLabel *label, const QString &ordner);
};

// Shows the window modally; 1.
int ProgramminformationenAnzeigen();
// Whether the logged-on user may use the service functions.
bool ServicefunktionenErlaubt();
