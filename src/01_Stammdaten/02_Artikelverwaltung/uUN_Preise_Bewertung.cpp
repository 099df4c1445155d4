// The valuation prices of stock-kept products for an inventory. Each source (the valuation
// options, the stock procedure, the master-data prices, the purchase-order and the invoice
// positions) is read once, on first use, and every product is answered from memory.

#include "uUN_Preise.h"

#include "ProductQueries.h"

#include "documents/model/uUN_RechenFunktionen.h"
#include "platform/db/FbQuery.h"

#include <QHash>
#include <QLoggingCategory>
#include <optional>

namespace ferolt::products {

namespace {
using detail::integer;
using detail::num;

Q_LOGGING_CATEGORY(lcValuation, "ferolt.products.valuation")

// Each is filled whole where it is read from its row.
struct Optionen
{
    int artEK, artVK;
    double anteilEK, anteilVK;
};
struct StammPreis
{
    int typ;
    int waehrung;
    double netto;
    double rabatt;
};

// Every row of the select, put into a hash by fill; read once, on first use.
template <typename Wert, typename Fill>
QHash<std::int32_t, Wert> lesen(db::FbTransaction *t, const QStringList &select, Fill fill)
{
    // An ID without a row is simply absent from the result, which the callers answer with a price
    // of 0. How a repeated ID is treated is decided by fill: insert keeps the last row, append
    // collects them all.
    QHash<std::int32_t, Wert> h;
    TempQuery q = detail::dm().HoleFreieTEMPQuery(t);
    for (const QString &zeile : select)
        q->sql() << zeile;
    q->open();
    for (; !q->eof(); q->next())
        fill(h, *q);
    return h;
}
} // namespace

// The sources read so far. An unset optional means not read yet, a set one with an empty hash
// means read and nothing found, so an empty table is not queried again for each product. Nothing
// is ever refreshed: to see prices changed after the first read, a new object is needed.
struct TBestandsBewertungsPreise::Daten
{
    std::optional<QHash<std::int32_t, Optionen>> optionen;
    // The purchase price is first, the sales price second.
    std::optional<QHash<std::int32_t, std::pair<double, double>>> prozedur;
    std::optional<QHash<std::int32_t, QList<StammPreis>>> stamm;
    std::optional<QHash<std::int32_t, QList<double>>> einkauf, verkauf; // net prices in the order of the positions
};

TBestandsBewertungsPreise::TBestandsBewertungsPreise(db::FbTransaction *Transaktion)
    : bbpZuVerwendendeTransaktion(Transaktion), d(std::make_unique<Daten>())
{
}

// Defined here because the unique_ptr needs the complete Daten to delete it, and the header only
// declares that type.
TBestandsBewertungsPreise::~TBestandsBewertungsPreise() = default;

std::int8_t TBestandsBewertungsPreise::ErmittleEKBewertungspreis(std::int32_t ProduktID, bool StoredProcedureNutzen)
{
    return ermitteln(ProduktID, StoredProcedureNutzen, true, bbpEKBewertungspreis);
}

std::int8_t TBestandsBewertungsPreise::ErmittleVKBewertungspreis(std::int32_t ProduktID, bool StoredProcedureNutzen)
{
    return ermitteln(ProduktID, StoredProcedureNutzen, false, bbpVKBewertungspreis);
}

// Preis is the member that the public getter returns. It is set to 0 first, so every early return,
// -1 included, leaves 0 and not the price of the product asked before. Each source is loaded only
// when a product's kind needs it, so the transaction must stay valid for as long as prices are
// asked for, not just during construction.
std::int8_t TBestandsBewertungsPreise::ermitteln(std::int32_t ProduktID, bool StoredProcedureNutzen, bool Einkauf, double &Preis)
{
    db::FbTransaction *t = bbpZuVerwendendeTransaktion;
    Preis = 0.0;
    if (StoredProcedureNutzen) {
        if (!d->prozedur)
            d->prozedur = lesen<std::pair<double, double>>(
                t,
                {QStringLiteral("select ID, VALUATION_PRICE_PURCHASE, VALUATION_PRICE_SALE from SP_PRODUCTS_STOCKINFO_OVERALL(%1)")
                     .arg(detail::unitPricePlaces())},
                [](auto &h, db::DataSet &r) {
                    h.insert(integer(r, "ID"), {num(r, "VALUATION_PRICE_PURCHASE"), num(r, "VALUATION_PRICE_SALE")});
                });
        // A product the procedure does not return is worth 0 and still counts as done. This path
        // ends before the kind and percentage are set.
        const auto it = d->prozedur->constFind(ProduktID);
        if (it != d->prozedur->constEnd())
            Preis = Einkauf ? it->first : it->second;
        return 0;
    }

    if (!d->optionen)
        d->optionen = lesen<Optionen>(
            t,
            {QStringLiteral("select ID, VALUATION_KIND_PURCHASE, VALUATION_PERCENTAGE_PURCHASE, VALUATION_PRICE_PURCHASE, "
                            "VALUATION_KIND_SALE, VALUATION_PERCENTAGE_SALE, VALUATION_PRICE_SALE"),
             QStringLiteral("from BAS_PRODUCTS where (ID > 0) and (KEEP_STOCK_RECORD = -1)")},
            [](auto &h, db::DataSet &r) {
                h.insert(integer(r, "ID"), {integer(r, "VALUATION_KIND_PURCHASE"), integer(r, "VALUATION_KIND_SALE"),
                                            num(r, "VALUATION_PERCENTAGE_PURCHASE"), num(r, "VALUATION_PERCENTAGE_SALE")});
            });
    // The select holds stock-kept products only, so any other product ends here with price 0 and
    // result 0.
    const auto opt = d->optionen->constFind(ProduktID);
    if (opt == d->optionen->constEnd())
        return 0;
    int art = Einkauf ? opt->artEK : opt->artVK;
    const int hoechste = Einkauf ? int(bekbaDurchschnittsEinstandspreis) : int(bvkbaIndividuellerVKPreis);
    // One comparison covers both ends of the range: as unsigned, -1 becomes 4294967295 and lies
    // above every valid kind.
    if (unsigned(art) > unsigned(hoechste)) { // a negative kind too
        // A kind this program does not know values nothing rather than stopping the inventory.
        qCWarning(lcValuation) << "Produkt" << ProduktID << "hat die unbekannte Bewertungsart" << art << "; es gilt 0.";
        art = 0;
    }
    const double anteil = Einkauf ? opt->anteilEK : opt->anteilVK;
    // The kind is stored before the returns below, so after a -1 the caller can still read which
    // kind could not be computed.
    if (Einkauf) {
        bbpBestandsEKBewertungsArt = TBestandsEKBewertungsArt(art);
        bbpEKBewertungspreisAnteil = anteil;
    } else {
        bbpBestandsVKBewertungsArt = TBestandsVKBewertungsArt(art);
        bbpVKBewertungspreisAnteil = anteil;
    }
    if (art == 0)
        return 0;
    if (art >= 4)
        return -1;

    double preis = 0.0;
    // Kind 1 averages the master-data prices, 2 averages the document positions and 3 takes the
    // last position.
    if (art == 1) {
        if (!d->stamm)
            d->stamm = lesen<QList<StammPreis>>(
                t,
                {QStringLiteral("select BAS_PRODUCTS_PRICES.ID, PRODUCTID, PRICETYPE, PRICELISTID, CURRENCY, PRICE_NET, QUANTITY, DISCOUNT"),
                 QStringLiteral("from BAS_PRODUCTS_PRICES inner join BAS_PRODUCTS on BAS_PRODUCTS_PRICES.PRODUCTID = BAS_PRODUCTS.ID"),
                 QStringLiteral("where (BAS_PRODUCTS.KEEP_STOCK_RECORD = -1) and (BAS_PRODUCTS.ID > 0) and "
                                "(BAS_PRODUCTS_PRICES.PRICE_NET > 0)")},
                [](auto &h, db::DataSet &r) {
                    h[integer(r, "PRODUCTID")].append(
                        {integer(r, "PRICETYPE"), integer(r, "CURRENCY"), num(r, "PRICE_NET"), num(r, "DISCOUNT")});
                });
        const int typ = Einkauf ? pptEinkaufspreise : pptVerkaufspreise;
        double summe = 0.0;
        int anzahl = 0;
        for (const StammPreis &p : d->stamm->value(ProduktID)) {
            // One hash serves purchase and sale, so the type is filtered here and not in the
            // select.
            if (p.typ != typ)
                continue;
            const double kurs = detail::rateOf(p.waehrung);
            // Currency first, then discount: 120 net at a rate of 1.2 is 100 in the base currency,
            // and a 10 percent discount leaves 90. Every row weighs the same in the average,
            // whatever its quantity tier.
            double wert = kurs != 1.0 ? p.netto / kurs : p.netto;
            if (p.rabatt > 0.0)
                wert = wert * (100.0 - p.rabatt) / 100.0;
            summe += wert;
            ++anzahl;
        }
        // Products with rows of the other price type only get here with a count of 0, which must
        // not reach the division.
        if (anzahl == 0)
            return 0;
        preis = documents::KaufmaennischRunden(-2, summe / anzahl);
    } else {
        // A reference, so that the read below fills the member. A copy would load the whole table
        // again for every product.
        auto &positionen = Einkauf ? d->einkauf : d->verkauf;
        if (!positionen) {
            const QString tabelle = Einkauf ? QStringLiteral("MOV_PURCHASE_ORDERS_POSITIONS") : QStringLiteral("MOV_INVOICES_POSITIONS");
            // The order by ID makes the last entry of each list the one with the highest ID, which
            // kind 3 relies on.
            positionen = lesen<QList<double>>(
                t,
                {QStringLiteral("select PRODUCTID, PRICENET_REDUCED_LC"),
                 QStringLiteral("from %1 where ID > 0 order by PRODUCTID, ID").arg(tabelle)},
                [](auto &h, db::DataSet &r) { h[integer(r, "PRODUCTID")].append(num(r, "PRICENET_REDUCED_LC")); });
        }
        const QList<double> liste = positionen->value(ProduktID);
        if (liste.isEmpty())
            return 0;
        if (art == 2) {
            double summe = 0.0;
            for (const double p : liste)
                summe += p;
            preis = documents::KaufmaennischRunden(-2, summe / liste.size());
        } else {
            preis = liste.last(); // the latest position
        }
    }
    // The percentage applies to the price already rounded above: an average of 105 at 80 percent
    // gives 84.
    if (anteil != 100.0)
        preis = documents::KaufmaennischRunden(-2, anteil * preis / 100.0);
    Preis = preis;
    return 0;
}

} // namespace ferolt::products
