#pragma once

// The page of the products the suppliers delivered: data module, frame and the three entries through
// which the main window, the contact editor and the product editor host it (at most one of each).

#include "ProductPositionPage.h"

class QWidget;

namespace ferolt::products {

class TFR_GelieferteProdukteDerLieferantenDM : public TProduktPositionsDM
{
public:
    TFR_GelieferteProdukteDerLieferantenDM();
};

class TFR_GelieferteProdukteDerLieferanten01 : public TProduktPositionsFrame
{
    Q_OBJECT
public:
    explicit TFR_GelieferteProdukteDerLieferanten01(TFR_GelieferteProdukteDerLieferantenDM &dm, QWidget *parent = nullptr);
};

// AusgangsdatenArt 2 daLieferanten or 5 daProdukte; an ID above 0 shows that one contact or product.
// The frame (an existing one stays and only the rows change).
QWidget *GelieferteProdukteDerLieferantenAnzeigen(db::FbTransaction *Transaktion, QWidget *Behaelter, TDatenArt AusgangsdatenArt,
                                  std::int32_t ID, bool KontaktBearbeitenErlaubt, bool SchreibschutzAktiv);
void GelieferteProdukteDerLieferantenSchliessen();
void GelieferteProdukteDerLieferantenFreigeben();
TFR_GelieferteProdukteDerLieferanten01 *GelieferteProdukteDerLieferantenFrame();

} // namespace ferolt::products
