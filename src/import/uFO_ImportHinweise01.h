#pragma once

// The hints dialog of the import: what to think of before and while importing. Shown at every
// start of the wizard and on "Import-Hinweise...".

#include "platform/ui/FormBase.h"

#include <functional>

class TFO_ImportHinweise01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_ImportHinweise01(QWidget *parent = nullptr);
};

// The dialog, modal; 1.
int ImportHinweiseAnzeigen();
// Shows the dialog unless a test replaces it.
std::function<int()> &importHinweiseAnzeige();
