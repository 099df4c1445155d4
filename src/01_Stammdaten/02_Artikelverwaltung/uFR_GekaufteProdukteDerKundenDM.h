#pragma once

// The page of the products the customers bought: data module, frame and the three entries through
// which the main window, the contact editor and the product editor host it (at most one of each).

#include "ProductPositionPage.h"

class QWidget;

namespace ferolt::products {

class TFR_GekaufteProdukteDerKundenDM : public TProduktPositionsDM
{
public:
    TFR_GekaufteProdukteDerKundenDM();
};

class TFR_GekaufteProdukteDerKunden01 : public TProduktPositionsFrame
{
    Q_OBJECT
public:
    explicit TFR_GekaufteProdukteDerKunden01(TFR_GekaufteProdukteDerKundenDM &dm, QWidget *parent = nullptr);
};

// AusgangsdatenArt 1 daKunden or 5 daProdukte; an ID above 0 shows that one contact or product.
// The frame (an existing one stays and only the rows change).
QWidget *GekaufteProdukteDerKundenAnzeigen(db::FbTransaction *Transaktion, QWidget *Behaelter, TDatenArt AusgangsdatenArt,
                                  std::int32_t ID, bool KontaktBearbeitenErlaubt, bool SchreibschutzAktiv);
void GekaufteProdukteDerKundenSchliessen();
void GekaufteProdukteDerKundenFreigeben();
TFR_GekaufteProdukteDerKunden01 *GekaufteProdukteDerKundenFrame();

} // namespace ferolt::products
