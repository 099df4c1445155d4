/*
 * Hands the contact editor and the product editor callbacks that build a page of supplied or
 * bought products on demand, and withdraws them again. Each callback passes on the editor's own
 * transaction, parent and ID, and adds the data kind that says whether the ID means a supplier, a
 * customer or a product. Installing and freeing are counterparts.
 */
#include "ProductPositionPages.h"

#include "uFO_ProduktNeuBearbeiten01.h"
#include "uFR_GekaufteProdukteDerKundenDM.h"
#include "uFR_GelieferteProdukteDerLieferantenDM.h"

#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeiten01.h"

namespace ferolt::products {

void ProduktPositionsSeitenAnbieterInstallieren()
{
    // A contact's editor shows its own rows; it never offers to edit that contact from them.
    contacts::setKontaktSeitenAnbieter(contacts::KontaktSeite::GelieferteGekaufteProdukte,
                                       [](QWidget *parent, db::FbTransaction *t, int typ, int id, bool schreibschutz) -> QWidget * {
                                           if (typ == ktLieferanten)
                                               return GelieferteProdukteDerLieferantenAnzeigen(t, parent, daLieferanten, id, false, schreibschutz);
                                           if (typ == ktKunden)
                                               return GekaufteProdukteDerKundenAnzeigen(t, parent, daKunden, id, false, schreibschutz);
                                           // Other contact types have no such page, so the host
                                           // gets a null widget.
                                           return nullptr;
                                       });
    // Here the ID is a product's, hence daProdukte. The two flags arrive as write protection, then
    // contact editing, but are passed on in reverse order; swapping two bools would compile
    // unnoticed.
    setProduktSeitenAnbieter(ProduktSeite::GeliefertVon, [](QWidget *parent, db::FbTransaction *t, int id, bool schreibschutz,
                                                            bool kontaktBearbeiten) -> QWidget * {
        return GelieferteProdukteDerLieferantenAnzeigen(t, parent, daProdukte, id, kontaktBearbeiten, schreibschutz);
    });
    setProduktSeitenAnbieter(ProduktSeite::GekauftVon, [](QWidget *parent, db::FbTransaction *t, int id, bool schreibschutz,
                                                          bool kontaktBearbeiten) -> QWidget * {
        return GekaufteProdukteDerKundenAnzeigen(t, parent, daProdukte, id, kontaktBearbeiten, schreibschutz);
    });
}

void ProduktPositionsSeitenFreigeben()
{
    // Empty providers go in first, so no editor can request a page while both are being freed.
    contacts::setKontaktSeitenAnbieter(contacts::KontaktSeite::GelieferteGekaufteProdukte, {});
    setProduktSeitenAnbieter(ProduktSeite::GeliefertVon, {});
    setProduktSeitenAnbieter(ProduktSeite::GekauftVon, {});
    GelieferteProdukteDerLieferantenFreigeben();
    GekaufteProdukteDerKundenFreigeben();
}

} // namespace ferolt::products
