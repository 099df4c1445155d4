/*
 * Runs the quote list page through one holder that keeps the data module and the frame. The
 * entries forward to it: prepare, show, close and release. The list base does the work, and this
 * code supplies the kind's types and traits.
 */
#include "uFR_Angebote01.h"

#include "documents/model/DocumentKindTraits.h"

namespace ferolt::offers {

namespace {

ListPageHolder<TFR_AngeboteDM, TFR_Angebote01> &seite()
{
    // One holder for the whole program, made on first use, so all entries below see the same page.
    static ListPageHolder<TFR_AngeboteDM, TFR_Angebote01> h;
    return h;
}

} // namespace

TFR_AngeboteDM::TFR_AngeboteDM() : documenteditors::DocumentListData(*documents::VorgangsArtTraits(0)) {}

TFR_Angebote01::TFR_Angebote01(TFR_AngeboteDM &data, QWidget *parent) : documenteditors::DocumentListFrame(data, parent) {}

void AngeboteListeVorbereiten() { seite().prepare(); }

QWidget *AngeboteListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter)
{
    return documenteditors::documentListAnzeigen(seite(), Transaktion, Panel, StatusFilter);
}

void AngeboteListeSchliessen() { seite().close(); }

void AngeboteListeFreigeben() { seite().release(); }

TFR_Angebote01 *AngeboteFrame() { return seite().frame(); }

TFR_AngeboteDM *AngeboteDaten() { return seite().data(); }

} // namespace ferolt::offers
