#include "uFR_Bestellungen01.h"

#include "documents/model/DocumentKindTraits.h"

namespace ferolt::purchaseorders {

namespace {

ListPageHolder<TFR_BestellungenDM, TFR_Bestellungen01> &seite()
{
    static ListPageHolder<TFR_BestellungenDM, TFR_Bestellungen01> h;
    return h;
}

} // namespace

TFR_BestellungenDM::TFR_BestellungenDM() : documenteditors::DocumentListData(*documents::VorgangsArtTraits(7)) {}

TFR_Bestellungen01::TFR_Bestellungen01(TFR_BestellungenDM &data, QWidget *parent) : documenteditors::DocumentListFrame(data, parent) {}

void BestellungenListeVorbereiten() { seite().prepare(); }

QWidget *BestellungenListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter)
{
    return documenteditors::documentListAnzeigen(seite(), Transaktion, Panel, StatusFilter);
}

void BestellungenListeSchliessen() { seite().close(); }

void BestellungenListeFreigeben() { seite().release(); }

TFR_Bestellungen01 *BestellungenFrame() { return seite().frame(); }

TFR_BestellungenDM *BestellungenDaten() { return seite().data(); }

} // namespace ferolt::purchaseorders
