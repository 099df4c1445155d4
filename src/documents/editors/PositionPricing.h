#pragma once

// The pricing of a positions grid: a line recalculated net or gross, in own and foreign
// currency with the row's own rate, from the price determination or from a price picked in the
// price dialog; all lines re-priced at once; and the head totals refreshed from the stored rows
// after every change (the summary bar follows through its hook).

#include <QObject>
#include <cstdint>
#include <functional>

namespace ferolt::products { struct TPreisZeile; }

namespace ferolt::editors {

class PositionsGrid;
struct Neuberechnung;

class PositionPricing : public QObject
{
    Q_OBJECT
public:
    // Fills the grid's recalculation and totals hooks.
    explicit PositionPricing(PositionsGrid &grid, QObject *parent = nullptr);

    // The query's current row recalculated, posted and totalled: 0; -1 not eligible or the
    // price determination failed (the row is untouched then).
    std::int8_t PositionNeuBerechnen(const Neuberechnung &n);
    // A price row chosen in the price dialog applied to the current row: 0; -1 not eligible.
    std::int8_t AusgewaehltenPreisUebernehmen(const products::TPreisZeile &Zeile);
    // Every row priced anew (from the price lists), or with its own price at today's rate.
    void AllePositionsPreiseAktualisieren(bool PositionspreiseBeibehalten);
    // The new partner's product data into every row with a product, each re-priced at its own
    // price with the VAT code the data brought, and the totals with it.
    void ProduktdatenInAllePositionenUebernehmen();
    // The document discount into every position that is not a text or page break, each line
    // priced anew with it (0 resets the lines' discounts); then the totals.
    void RabattAufPositionenUebertragen(double Rabatt);
    // The exemption into the head and every non-text position: VAT code 0 with one, the row's
    // own code without (0); each line re-priced; then the totals.
    void UmsatzsteuerBefreiungUebernehmen(std::int32_t Befreiung);
    // Every position, text rows too, takes the head's estimated delivery date (Null clears it).
    void LieferterminAufPositionenUebertragen(const QVariant &Datum);
    // Every filled row's document-currency prices from its own-currency prices at the head's
    // rate (own-currency prices, discount and VAT code stay); then the totals.
    void PositionsPreiseInFremdwaehrungUmrechnen();
    // The totals of the stored rows into the head; then the summary bar.
    void GesamtWerteAktualisieren();
    // Whether the price pick applies to the focused row (catalogue rows with a product).
    bool PreisAuswahlMoeglich() const;
    // The no-price message after a product pick when the lists have no price for it.
    void PreisVorhandenPruefen();
    // The price dialog for the focused row and the chosen price applied.
    void PreisAuswahlAnzeigen();

    // Called after the head's totals changed (the summary bar lays itself out).
    std::function<void()> summenGeaendert;
    // Called once a price's currency question switched the document's currency.
    std::function<void()> vorgangsWaehrungGewechselt;

private:
    bool berechenbar() const;
    // The frame follows a document currency the line's pricing switched.
    void waehrungNachziehen(std::int32_t vorher);
    // Visits every row of an editable document with the grid's events off; focus kept.
    void UeberAlleZeilen(const std::function<void()> &Besuch);
    PositionsGrid &m_grid;
};

} // namespace ferolt::editors
