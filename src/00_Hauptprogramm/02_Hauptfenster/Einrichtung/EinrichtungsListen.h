#pragma once

// The lookup lists of the set-up dialog, read through its transaction (so a country, currency or
// number range made in the dialog is listed before anything is committed).

#include "uFO_EinrichtungsDialogAnzeigen01.h"

#include "03_Kleinstammdaten/uUN_Laender.h"
#include "03_Kleinstammdaten/uUN_NummernKreise.h"
#include "03_Kleinstammdaten/uUN_Waehrungen.h"

namespace ferolt::ui { class PickItemList; }
class QVariant;

// The "new entry" item of a filled list is offered only when the dialog that makes one is there.
void neuEintragEntfernen(ferolt::ui::PickItemList &items, const QVariant &wert, bool angeboten);

struct TFO_EinrichtungsDialogAnzeigen01::Listen
{
    ferolt::lookups::TLaender Laender;
    ferolt::lookups::TWaehrungen Waehrungen;
    ferolt::lookups::TNummernKreise NummernKreise;
    bool LaenderGeladen = false;
    bool WaehrungenGeladen = false;
};
