#pragma once

// The contact persons' list page: the persons of all customers and suppliers under their
// contact, refreshed by the event "BAS_CONTACT_PERSONS". Persons are edited in the contact
// editor, which the page opens for the focused person's contact.

#include "ui/grids/ListPage.h"

class QWidget;

namespace ferolt::contacts {

class TFR_Ansprechpartner01;

class TFR_AnsprechpartnerDM : public ListPageData
{
public:
    TFR_AnsprechpartnerDM();
};

void AnsprechpartnerListeVorbereiten();
QWidget *AnsprechpartnerListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel);
void AnsprechpartnerListeSchliessen();
void AnsprechpartnerListeFreigeben();
TFR_Ansprechpartner01 *AnsprechpartnerFrame();

} // namespace ferolt::contacts
