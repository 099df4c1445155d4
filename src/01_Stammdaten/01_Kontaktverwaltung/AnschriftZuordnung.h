#pragma once

// The rules of the addresses tab without any widget: which standard-address columns an
// assignment sets, which dragged address an area group takes, and what the assign button of a
// card says.

#include <QString>

namespace ferolt::contacts {

// The area groups: 0 none open, 1 deliveries, 2 invoices, 3 marketing.
enum AnschriftGruppe : int { agKeine = 0, agLieferung = 1, agRechnung = 2, agMarketing = 3 };

struct ZuordnungsZiele
{
    bool Lieferung = false, Rechnung = false, Marketing = false;
    bool irgendeins() const { return Lieferung || Rechnung || Marketing; }
};

// Modus 1 explicit (button, menu, drop), 0 after creating or re-kinding an address, 2 after
// editing it. Art is the address kind (2 delivery, 3 invoice, 4 marketing; 1 the open group's
// area); the IDs are the contact's DEL_, INV_ and MARKETING_ADDRESSID.
ZuordnungsZiele AnschriftZuordnungsZiele(int Modus, int AnschriftID, int Art, AnschriftGruppe Offen, int LieferID, int RechnungsID,
                                         int MarketingID);
// Whether an open group takes a dragged address of that kind.
bool AblageErlaubt(int Art, AnschriftGruppe Offen);
// The balloon of a refused drop.
QString AblageFehlerText(int Art);
// The caption of a card's assign button and whether it drops down the three areas.
struct ZuordnenKnopf
{
    QString Beschriftung;
    bool MitMenue = false;
};
ZuordnenKnopf ZuordnenKnopfFuer(int Art, AnschriftGruppe Offen);
// The list filter of the open group (always without the main address, added by the caller).
QString GruppenFilter(AnschriftGruppe Offen);
// The kind a new address starts with while a group is open.
int VorbelegteArt(AnschriftGruppe Offen);

} // namespace ferolt::contacts
