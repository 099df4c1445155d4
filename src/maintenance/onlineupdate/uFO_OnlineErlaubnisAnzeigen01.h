#pragma once

// The user's decision about online services (the update check and the day's exchange rates):
// asked once after the first logon while none is stored, and again from the settings menu. It is
// kept as "OnlineDiensteAktivieren" in [System Configuration] of Ferolt.ini and takes effect at once.

#include "platform/ui/FormBase.h"

#include <cstdint>

class QAction;
class QRadioButton;

namespace ferolt::onlineupdate {

class TFO_OnlineErlaubnisAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_OnlineErlaubnisAnzeigen01(QWidget *parent = nullptr);

    QRadioButton *cxRadioButtonOnline = nullptr;
    QRadioButton *cxRadioButtonOffline = nullptr;
    QAction *ActionUebernehmen = nullptr;
    QAction *ActionAbbrechen = nullptr;
    // A choice was clicked since the dialog showed.
    bool DatenWurdenGeaendert = false;

protected:
    void done(int result) override;

private:
    void speichern();
};

// 0 the decision stands (stored already when asked only then, or taken over in the dialog); 254
// the dialog was left without taking one over.
std::uint8_t OnlineErlaubnisAbfragen(bool nurWennNichtGesetzt);

} // namespace ferolt::onlineupdate
