/*
 * Runs the order list page through one holder that keeps the data module and the frame. The
 * entries forward to it: prepare, show, close and release. The list base does the work, and this
 * code supplies the kind's types and traits.
 */
#include "uFR_Auftraege01.h"

#include "documents/model/DocumentKindTraits.h"

namespace ferolt::orders {

namespace {

ListPageHolder<TFR_AuftraegeDM, TFR_Auftraege01> &seite()
{
    // One holder for the whole program, made on first use, so all entries below see the same page.
    static ListPageHolder<TFR_AuftraegeDM, TFR_Auftraege01> h;
    return h;
}

} // namespace

TFR_AuftraegeDM::TFR_AuftraegeDM() : documenteditors::DocumentListData(*documents::VorgangsArtTraits(1)) {}

TFR_Auftraege01::TFR_Auftraege01(TFR_AuftraegeDM &data, QWidget *parent) : documenteditors::DocumentListFrame(data, parent) {}

void AuftraegeListeVorbereiten() { seite().prepare(); }

QWidget *AuftraegeListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter)
{
    return documenteditors::documentListAnzeigen(seite(), Transaktion, Panel, StatusFilter);
}

void AuftraegeListeSchliessen() { seite().close(); }

void AuftraegeListeFreigeben() { seite().release(); }

TFR_Auftraege01 *AuftraegeFrame() { return seite().frame(); }

TFR_AuftraegeDM *AuftraegeDaten() { return seite().data(); }

} // namespace ferolt::orders
