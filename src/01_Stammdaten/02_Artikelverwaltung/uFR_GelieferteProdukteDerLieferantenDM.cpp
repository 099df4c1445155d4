#include "uFR_GelieferteProdukteDerLieferantenDM.h"

namespace ferolt::products {

namespace {

ListPageHolder<TFR_GelieferteProdukteDerLieferantenDM, TFR_GelieferteProdukteDerLieferanten01> &seite()
{
    static ListPageHolder<TFR_GelieferteProdukteDerLieferantenDM, TFR_GelieferteProdukteDerLieferanten01> h;
    return h;
}

} // namespace

TFR_GelieferteProdukteDerLieferantenDM::TFR_GelieferteProdukteDerLieferantenDM() : TProduktPositionsDM(LieferantenSeite()) {}

TFR_GelieferteProdukteDerLieferanten01::TFR_GelieferteProdukteDerLieferanten01(TFR_GelieferteProdukteDerLieferantenDM &dm, QWidget *parent)
    : TProduktPositionsFrame(dm, QStringLiteral("FR_GelieferteProdukteDerLieferanten01"), parent)
{
}

TFR_GelieferteProdukteDerLieferanten01 *GelieferteProdukteDerLieferantenFrame() { return seite().frame(); }

QWidget *GelieferteProdukteDerLieferantenAnzeigen(db::FbTransaction *Transaktion, QWidget *Behaelter, TDatenArt AusgangsdatenArt,
                                  std::int32_t ID, bool KontaktBearbeitenErlaubt, bool SchreibschutzAktiv)
{
    TFR_GelieferteProdukteDerLieferantenDM &dm = seite().prepare();
    dm.Einrichten(Transaktion, AusgangsdatenArt, ID, KontaktBearbeitenErlaubt, SchreibschutzAktiv);
    if (TFR_GelieferteProdukteDerLieferanten01 *f = seite().frame()) {
        if (!f->OhneRecht())
            f->FrameAktualisieren(4, 0);
        return f;
    }
    return seite().show(Behaelter, [](TFR_GelieferteProdukteDerLieferantenDM &d, QWidget *p) { return new TFR_GelieferteProdukteDerLieferanten01(d, p); });
}

void GelieferteProdukteDerLieferantenSchliessen() { seite().close(); }

void GelieferteProdukteDerLieferantenFreigeben() { seite().release(); }

} // namespace ferolt::products
