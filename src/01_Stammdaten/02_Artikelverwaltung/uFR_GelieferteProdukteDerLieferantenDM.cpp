/*
 * Hosts the page of products delivered by suppliers, with one shared holder for its data module
 * and frame. Each call to show it passes transaction, source kind, ID and permissions to the
 * module before the frame is refreshed or created, so the frame works with the new settings.
 */
#include "uFR_GelieferteProdukteDerLieferantenDM.h"

namespace ferolt::products {

namespace {

// Created on first use and then kept, so showing, closing and releasing all reach the same holder.
ListPageHolder<TFR_GelieferteProdukteDerLieferantenDM, TFR_GelieferteProdukteDerLieferanten01> &seiteGelieferteProdukteDerLieferantenDM()
{
    static ListPageHolder<TFR_GelieferteProdukteDerLieferantenDM, TFR_GelieferteProdukteDerLieferanten01> h;
    return h;
}

} // namespace

// The choice of LieferantenSeite() is what sets this module apart; the remaining behaviour comes
// from the base class.
TFR_GelieferteProdukteDerLieferantenDM::TFR_GelieferteProdukteDerLieferantenDM() : TProduktPositionsDM(LieferantenSeite()) {}

TFR_GelieferteProdukteDerLieferanten01::TFR_GelieferteProdukteDerLieferanten01(TFR_GelieferteProdukteDerLieferantenDM &dm, QWidget *parent)
    : TProduktPositionsFrame(dm, QStringLiteral("FR_GelieferteProdukteDerLieferanten01"), parent)
{
}

TFR_GelieferteProdukteDerLieferanten01 *GelieferteProdukteDerLieferantenFrame() { return seiteGelieferteProdukteDerLieferantenDM().frame(); }

QWidget *GelieferteProdukteDerLieferantenAnzeigen(db::FbTransaction *Transaktion, QWidget *Behaelter, TDatenArt AusgangsdatenArt,
                                  std::int32_t ID, bool KontaktBearbeitenErlaubt, bool SchreibschutzAktiv)
{
    TFR_GelieferteProdukteDerLieferantenDM &dm = seiteGelieferteProdukteDerLieferantenDM().prepare();
    dm.Einrichten(Transaktion, AusgangsdatenArt, ID, KontaktBearbeitenErlaubt, SchreibschutzAktiv);
    // If a frame exists, only its rows are refreshed, and only with the needed right; the
    // container passed in has no effect then. The lambda further down runs for a first display.
    if (TFR_GelieferteProdukteDerLieferanten01 *f = seiteGelieferteProdukteDerLieferantenDM().frame()) {
        if (!f->OhneRecht())
            f->FrameAktualisieren(4, 0);
        return f;
    }
    return seiteGelieferteProdukteDerLieferantenDM().show(Behaelter, [](TFR_GelieferteProdukteDerLieferantenDM &d, QWidget *p) { return new TFR_GelieferteProdukteDerLieferanten01(d, p); });
}

void GelieferteProdukteDerLieferantenSchliessen() { seiteGelieferteProdukteDerLieferantenDM().close(); }

void GelieferteProdukteDerLieferantenFreigeben() { seiteGelieferteProdukteDerLieferantenDM().release(); }

} // namespace ferolt::products
