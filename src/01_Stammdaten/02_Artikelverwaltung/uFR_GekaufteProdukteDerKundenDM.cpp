/*
 * Hosts the page of products bought by customers and keeps one shared holder for its data module
 * and frame. Showing it sets up the module first, then either refreshes the existing frame or
 * builds a new one in the given container.
 */
#include "uFR_GekaufteProdukteDerKundenDM.h"

namespace ferolt::products {

namespace {

// The static is created on first use and shared by the functions below, so they all act on the
// same page.
ListPageHolder<TFR_GekaufteProdukteDerKundenDM, TFR_GekaufteProdukteDerKunden01> &gekaufteSeite()
{
    static ListPageHolder<TFR_GekaufteProdukteDerKundenDM, TFR_GekaufteProdukteDerKunden01> h;
    return h;
}

} // namespace

TFR_GekaufteProdukteDerKundenDM::TFR_GekaufteProdukteDerKundenDM() : TProduktPositionsDM(KundenSeite()) {}

TFR_GekaufteProdukteDerKunden01::TFR_GekaufteProdukteDerKunden01(TFR_GekaufteProdukteDerKundenDM &dm, QWidget *parent)
    : TProduktPositionsFrame(dm, QStringLiteral("FR_GekaufteProdukteDerKunden01"), parent)
{
}

TFR_GekaufteProdukteDerKunden01 *GekaufteProdukteDerKundenFrame() { return gekaufteSeite().frame(); }

QWidget *GekaufteProdukteDerKundenAnzeigen(db::FbTransaction *Transaktion, QWidget *Behaelter, TDatenArt AusgangsdatenArt,
                                  std::int32_t ID, bool KontaktBearbeitenErlaubt, bool SchreibschutzAktiv)
{
    TFR_GekaufteProdukteDerKundenDM &dm = gekaufteSeite().prepare();
    dm.Einrichten(Transaktion, AusgangsdatenArt, ID, KontaktBearbeitenErlaubt, SchreibschutzAktiv);
    // An existing frame is reused where it is: Behaelter is not used on this path. Without the
    // right to see the data the refresh is skipped, but the frame is still returned.
    if (TFR_GekaufteProdukteDerKunden01 *f = gekaufteSeite().frame()) {
        if (!f->OhneRecht())
            f->FrameAktualisieren(4, 0);
        return f;
    }
    return gekaufteSeite().show(Behaelter, [](TFR_GekaufteProdukteDerKundenDM &d, QWidget *p) { return new TFR_GekaufteProdukteDerKunden01(d, p); });
}

void GekaufteProdukteDerKundenSchliessen() { gekaufteSeite().close(); }

void GekaufteProdukteDerKundenFreigeben() { gekaufteSeite().release(); }

} // namespace ferolt::products
