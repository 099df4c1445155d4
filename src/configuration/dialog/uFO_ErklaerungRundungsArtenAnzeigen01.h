#pragma once

// The window "Rundungsarten der Positionen": what the three rounding kinds of the documents do.

#include "platform/ui/FormBase.h"

class QAction;
class QLabel;

namespace ferolt::configurationdialog {

class TFO_ErklaerungRundungsArtenAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_ErklaerungRundungsArtenAnzeigen01(QWidget *parent = nullptr);

    QLabel *lblUeberschrift = nullptr;
    QAction *ActionSchliessen = nullptr;
};

// Shows the window; 1 when it was closed with its button, otherwise 2.
int RundungsArtenErklaerungAnzeigen();

} // namespace ferolt::configurationdialog
