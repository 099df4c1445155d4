#include "uFR_Gutschriften01.h"

#include "documents/model/DocumentKindTraits.h"

namespace ferolt::creditnotes {

namespace {

ListPageHolder<TFR_GutschriftenDM, TFR_Gutschriften01> &seite()
{
    static ListPageHolder<TFR_GutschriftenDM, TFR_Gutschriften01> h;
    return h;
}

} // namespace

TFR_GutschriftenDM::TFR_GutschriftenDM() : documenteditors::DocumentListData(*documents::VorgangsArtTraits(4)) {}

TFR_Gutschriften01::TFR_Gutschriften01(TFR_GutschriftenDM &data, QWidget *parent) : documenteditors::DocumentListFrame(data, parent) {}

void GutschriftenListeVorbereiten() { seite().prepare(); }

QWidget *GutschriftenListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter)
{
    return documenteditors::documentListAnzeigen(seite(), Transaktion, Panel, StatusFilter);
}

void GutschriftenListeSchliessen() { seite().close(); }

void GutschriftenListeFreigeben() { seite().release(); }

TFR_Gutschriften01 *GutschriftenFrame() { return seite().frame(); }

TFR_GutschriftenDM *GutschriftenDaten() { return seite().data(); }

} // namespace ferolt::creditnotes
