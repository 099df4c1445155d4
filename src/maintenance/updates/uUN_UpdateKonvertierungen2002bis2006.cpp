// The data conversions of steps 2.0.0.2 to 2.0.0.6.

#include "uFR_UpdatesVersion2DM.h"

#include "platform/db/FbTransaction.h"

void EinkaufsWaehrungenVorbelegen(db::FbTransaction &) {}
void ReferenzBezeichnungenNachtragen(db::FbTransaction &) {}
void AbweichendeKonditionenKennzeichnen(db::FbTransaction &) {}
void DebitorenUndKreditorenNummernNachtragen(db::FbTransaction &) {}
void KalkulationsPreiseRunden(db::FbTransaction &) {}
void BankverbindungenUmstellen(db::FbTransaction &) {}
