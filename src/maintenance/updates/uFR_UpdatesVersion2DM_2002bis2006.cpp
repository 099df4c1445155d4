// Steps 2.0.0.2 to 2.0.0.6: purchase currencies and report aliases, debitor numbers and text variables,
// the contact-persons view and rounded calculated prices, SEPA data.

#include "uFR_UpdatesVersion2DM.h"

void UpdatesVersion2Ab2002Registrieren() {}
