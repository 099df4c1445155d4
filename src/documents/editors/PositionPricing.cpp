/*
 * Prices the rows of a document's position grid and writes the results into the position data set
 * and the document's head. The constructor hooks the class into the grid, which then calls back
 * for re-pricing, totals and the check after a product is chosen. One row is priced by the general
 * price determination or from a price the user picked; both ways write the paired _LC and _FC
 * columns, post the row, renew the totals and report a changed document currency, in that order.
 * The batch operations share one walk over the grid rows, which switches the grid's events off and
 * restores them. Both data sets and the document module belong to the grid's document and are
 * fetched from the grid on each call, so the data set's current record decides which row is
 * priced.
 */
#include "PositionPricing.h"
#include "PositionsGrid.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_PreisAuswahlAnzeigenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preise.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_RechenFunktionen.h"
#include "documents/model/uUN_VorgangsGesamtWerte.h"
#include "documents/processing/PositionDocumentModule.h"
#include "documents/processing/PositionDocumentWalk.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"
#include "platform/db/DataSet.h"
#include "platform/ui/grid/GridView.h"

#include <QDate>

namespace ferolt::editors {

using processing::detail::Slot;

namespace {

// Decimals of a unit price from the configuration; 2 while no configuration or no basic settings
// are loaded.
int einzelpreisStellen()
{
    const TKonfiguration *k = Global()->glKonfiguration.get();
    return k && k->GrundEinstellungen() ? k->GrundEinstellungen()->NachkommaStellenEinzelpreis : 2;
}

// The number of decimals is passed negated: two decimals go in as -2.
double runden(double wert) { return documents::KaufmaennischRunden(-einzelpreisStellen(), wert); }

// Exchange rate of a currency as foreign units per unit of the own currency: amounts are divided
// by it to get _LC and multiplied by it to get _FC. The result is above 0 in every case, because
// missing lists and a rate of 0 or less give 1.0, so callers may divide by it.
double kursVon(std::int32_t waehrung)
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    const double k = l ? l->ksdWaehrungen.WechselKursZuWaehrungsID(waehrung) : 1.0;
    return k > 0 ? k : 1.0;
}

// The VAT rate of a code in this year, in the country whose rates the document's totals use
// (code 0: none).
double mwstSatz(PositionsGrid &g, int code)
{
    // The result is a percentage, not a factor: the callers reckon net / 100 * rate + net. The
    // year is today's, whatever the date of the document.
    return documents::MehrwertSteuerSatz(g.modul().ZuVerwendendeTransaktion, g.traits().Einkauf,
                                         g.kopf().field(QStringLiteral("COUNTRY")).asString(), QDate::currentDate().year(), code);
}

// For columns the position table of each document kind must have; optional columns go through
// setzenWennVorhanden.
void setzen(db::DataSet &p, const QString &name, double wert) { p.field(name).setDouble(wert); }

// Purchase and profit columns: the purchase kinds' positions have none, and pricing must not fail on them.
void setzenWennVorhanden(db::DataSet &p, const QString &name, double wert)
{
    if (db::Field *f = p.findField(name))
        f->setDouble(wert);
}

// The discount columns of a line from its totals (all 0 without a discount).
void rabattSchreiben(db::DataSet &p, double rabatt)
{
    // Full total less reduced total, read back from the row, so the TOTAL columns must be written
    // before rabattSchreiben is called. With TOTALNET_LC 200 and TOTALNET_REDUCED_LC 180 the
    // amount is 20. Without a discount it is a plain 0, even if rounding left a small difference
    // between the two.
    const auto d = [&](const char *a, const char *b) {
        return rabatt != 0 ? p.field(QLatin1String(a)).asDouble() - p.field(QLatin1String(b)).asDouble() : 0.0;
    };
    setzen(p, QStringLiteral("DISCOUNT_PERCENTAGE"), rabatt);
    for (const char *spalte : {"DISCOUNT_AMOUNT_NET_LC", "DISCOUNT_AMOUNT_NET_FC", "DISCOUNT_AMOUNT_GROSS_LC", "DISCOUNT_AMOUNT_GROSS_FC"}) {
        // The document kinds differ in their discount columns; one that is missing is passed over.
        db::Field *f = p.findField(QLatin1String(spalte));
        if (!f)
            continue;
        // The source columns are derived from the name of the target: DISCOUNT_AMOUNT_GROSS_FC is
        // filled from TOTALGROSS_FC less TOTALGROSS_REDUCED_FC.
        const QString s = QLatin1String(spalte);
        const bool netto = s.contains(QLatin1String("_NET_"));
        const bool lc = s.endsWith(QLatin1String("_LC"));
        const QString basis = netto ? QStringLiteral("TOTALNET") : QStringLiteral("TOTALGROSS");
        const QString ende = lc ? QStringLiteral("_LC") : QStringLiteral("_FC");
        // The byte arrays behind both pointers are temporaries that live until the end of this
        // statement, so d may read them, but the pointers must not be stored beyond it.
        f->setDouble(d((basis + ende).toLatin1().constData(), (basis + QStringLiteral("_REDUCED") + ende).toLatin1().constData()));
    }
    // The orders keep one discount amount column.
    if (db::Field *f = p.findField(QStringLiteral("DISCOUNT_AMOUNT")))
        f->setDouble(d("TOTALNET_LC", "TOTALNET_REDUCED_LC"));
}

// Total weights are single weight times quantity, so they have to be rewritten whenever a row's
// quantity or price is written.
void gewichteSchreiben(db::DataSet &p, double menge)
{
    setzen(p, QStringLiteral("WEIGHTTOTAL_NET"), p.field(QStringLiteral("WEIGHTSINGLE_NET")).asDouble() * menge);
    setzen(p, QStringLiteral("WEIGHTTOTAL_GROSS"), p.field(QStringLiteral("WEIGHTSINGLE_GROSS")).asDouble() * menge);
}

} // namespace

// The three hooks capture this object, so it has to live as long as the grid may call them. They
// let the grid trigger pricing without knowing this class.
PositionPricing::PositionPricing(PositionsGrid &grid, QObject *parent) : QObject(parent), m_grid(grid)
{
    m_grid.positionNeuBerechnen = [this](const Neuberechnung &n) { return PositionNeuBerechnen(n); };
    m_grid.gesamtWerteAktualisieren = [this] { GesamtWerteAktualisieren(); };
    m_grid.nachProduktwahl = [this] { PreisVorhandenPruefen(); };
}

// Whether the current row can be priced at all. Its type must be one the document kind offers; a
// product row also needs a product, and a free article needs at least one description. Text rows,
// page breaks and the empty last row come out false.
bool PositionPricing::berechenbar() const
{
    db::DataSet &p = m_grid.positionen();
    const QList<quint8> &typen = m_grid.traits().AngebotenePositionsTypen;
    // A null type becomes -1, so that it is not mistaken for a position type numbered 0.
    const int typ = p.field(QStringLiteral("POSTYPE")).isNull() ? -1 : p.field(QStringLiteral("POSTYPE")).asInteger();
    if (typ < 0 || !typen.contains(quint8(typ)))
        return false;
    if (typ == ptNormal || typ == ptAlternativ)
        return p.field(QStringLiteral("PRODUCTID")).asInteger() > 0;
    // A description in any one of the ten slots is enough. The test is for null, so a stored empty
    // text counts as a description.
    if (typ == ptFreierArtikel || typ == ptAlternativFrei)
        for (int n = 1; n <= 10; ++n)
            if (!p.field(Slot("PRODUCT_DESCRIPTION_L", n)).isNull())
                return true;
    return false;
}

// Prices the current row from the wishes in n and returns 0, or -1 if the row cannot be priced.
// After -1 nothing has been posted and the row may still be in editing; the batch walks rely on
// that and post it themselves. After 0 the row is posted and the totals are renewed.
std::int8_t PositionPricing::PositionNeuBerechnen(const Neuberechnung &n)
{
    if (!berechenbar())
        return -1;
    processing::PositionDocumentModule &m = m_grid.modul();
    db::DataSet &p = m_grid.positionen();
    db::DataSet &k = m_grid.kopf();
    // A row without a currency of its own is priced at the document's rate; a free row has no
    // stored rate at all, and its typed price would be divided by nothing.
    if (n.PositionsWaehrungBeibehalten && p.field(QStringLiteral("CURRENCY")).asInteger() <= 0) {
        const double kopfKurs = k.field(QStringLiteral("EXCHANGERATE")).asDouble();
        if (!p.isEditing())
            p.edit();
        p.field(QStringLiteral("CURRENCY")).setInteger(0);
        setzen(p, QStringLiteral("EXCHANGERATE"), kopfKurs > 0 ? kopfKurs : 1.0);
    }
    documents::TPositionsPreisErgebnis e;
    // Remembered because the price determination is handed the head and can switch its currency;
    // waehrungNachziehen compares against this value at the end.
    const std::int32_t waehrungVorher = k.field(QStringLiteral("CURRENCY")).asInteger();
    // The code is taken as a variant before pricing, so that a row without a code stays
    // distinguishable from one with code 0.
    const QVariant mwst = p.field(QStringLiteral("VATCODE")).value();
    if (processing::PositionsPreisErmitteln(m.ZuVerwendendeTransaktion, &k, &p, m.pub_WaehrungsbehandlungVorgaenge, mwst,
                                            m_grid.nettoModus(), n.PositionsWaehrungBeibehalten, n.MwStCodeVorgegeben,
                                            n.PreisIstNull, n.RabattZuruecksetzen, n.Rabatt, n.Preis, e, m.PreisTyp(),
                                            nullptr, nullptr)
        != 0)
        return -1;
    const double menge = p.field(QStringLiteral("AMOUNT")).asDouble();
    if (!p.isEditing())
        p.edit();
    // An exempted document puts its rows on code 0, unless the caller fixed the code. For a row
    // that already had a code, the code the price determination returned is written after this and
    // has the last word.
    if (k.field(QStringLiteral("VATEXEMPTIONID")).asInteger() > 0 && !n.MwStCodeVorgegeben)
        p.field(QStringLiteral("VATCODE")).setInteger(0);
    // The row keeps the code its prices were reckoned with (a purchase takes the supplier's
    // condition or the country's standard): its shown rate, the totals and the print read it.
    if (!mwst.isNull() && p.field(QStringLiteral("VATCODE")).asInteger() != e.MehrwertSteuerCode)
        p.field(QStringLiteral("VATCODE")).setInteger(e.MehrwertSteuerCode);
    // Currency 0 stands for the own currency and goes with a rate of 1.0.
    p.field(QStringLiteral("CURRENCY")).setInteger(e.Waehrung > 0 ? e.Waehrung : 0);
    setzen(p, QStringLiteral("EXCHANGERATE"), e.Waehrung > 0 ? e.Wechselkurs : 1.0);
    const auto paar = [&](const QString &spalte, const TPreis &wert) {
        setzen(p, spalte + QStringLiteral("_LC"), wert.Eigenwaehrung);
        setzen(p, spalte + QStringLiteral("_FC"), wert.Fremdwaehrung);
    };
    paar(QStringLiteral("PRICENET"), e.EinzelPreisNetto);
    paar(QStringLiteral("PRICENET_REDUCED"), e.EinzelPreisRabattiertNetto);
    paar(QStringLiteral("PRICEGROSS"), e.EinzelPreisBrutto);
    paar(QStringLiteral("PRICEGROSS_REDUCED"), e.EinzelPreisRabattiertBrutto);
    for (const auto &[spalte, wert] : {std::pair{QStringLiteral("PURCHASEPRICE"), e.EinkaufsPreis},
                                       std::pair{QStringLiteral("TOTALGROSS_PROFIT"), e.Rohertrag}}) {
        setzenWennVorhanden(p, spalte + QStringLiteral("_LC"), wert.Eigenwaehrung);
        setzenWennVorhanden(p, spalte + QStringLiteral("_FC"), wert.Fremdwaehrung);
    }
    paar(QStringLiteral("TOTALNET"), e.GesamtPreisNetto);
    paar(QStringLiteral("TOTALNET_REDUCED"), e.GesamtPreisRabattiertNetto);
    paar(QStringLiteral("TOTALGROSS"), e.GesamtPreisBrutto);
    paar(QStringLiteral("TOTALGROSS_REDUCED"), e.GesamtPreisRabattiertBrutto);
    setzen(p, QStringLiteral("AMOUNT"), menge);
    // Has to follow the TOTAL columns above, since it works out the discount amounts from them.
    rabattSchreiben(p, e.RabattProzentual);
    if (p.field(QStringLiteral("VATCODE")).isNull() && !mwst.isNull())
        p.field(QStringLiteral("VATCODE")).setValue(mwst);
    gewichteSchreiben(p, menge);
    // Posted before the totals: they are read from the stored rows.
    processing::detail::Posten(p);
    GesamtWerteAktualisieren();
    // Comes last, when this row is already posted and the totals are renewed, so the handler finds
    // the current row in its final state.
    waehrungNachziehen(waehrungVorher);
    return 0;
}

// Calls the handler only if the head's currency differs from the one remembered before pricing.
// The handler is optional.
void PositionPricing::waehrungNachziehen(std::int32_t vorher)
{
    // The question promises the prices entered so far in the new currency: without it the rows
    // before kept their old currency's amounts under the new one's name.
    if (m_grid.kopf().field(QStringLiteral("CURRENCY")).asInteger() != vorher && vorgangsWaehrungGewechselt)
        vorgangsWaehrungGewechselt();
}

// Puts a price row the user picked onto the current position. Throughout, netP and bruP are in the
// currency that kurs belongs to, so that dividing by kurs gives the own-currency amount; each
// branch below has to leave the two matching. Returns -1, with nothing changed, for a row that
// cannot be priced.
std::int8_t PositionPricing::AusgewaehltenPreisUebernehmen(const products::TPreisZeile &z)
{
    if (!berechenbar())
        return -1;
    processing::PositionDocumentModule &m = m_grid.modul();
    db::DataSet &p = m_grid.positionen();
    db::DataSet &k = m_grid.kopf();
    const bool netto = m_grid.nettoModus();
    const double preis = netto ? z.PreisNetto : z.PreisBrutto;
    double kurs = 1;
    const bool befreit = k.field(QStringLiteral("VATEXEMPTIONID")).asInteger() > 0;
    const int code = befreit ? 0 : p.field(QStringLiteral("VATCODE")).asInteger();
    const double mwst = mwstSatz(m_grid, code);
    // In gross mode the net price is taken out of the gross one: 119 at 19 % gives 119 / 119 * 100
    // = 100. In net mode the gross price is added on instead.
    double netP = netto ? preis : preis / (100 + mwst) * 100;
    double bruP = netto ? netP / 100 * mwst + netP : preis;
    double rohertrag = z.Rohertrag;
    const auto brutto = [&] { bruP = netP / 100 * mwst + netP; };

    const std::int32_t W = z.Waehrung;
    const std::int32_t waehrungVorher = k.field(QStringLiteral("CURRENCY")).asInteger();
    // A price row without a currency skips the whole conversion: the rate stays 1 and _LC and _FC
    // differ only by rounding.
    if (W >= 1) {
        const std::int32_t K = k.field(QStringLiteral("CURRENCY")).asInteger();
        const TKonfiguration *konf = Global()->glKonfiguration.get();
        const std::int32_t E = konf && konf->GrundEinstellungen() ? konf->GrundEinstellungen()->WaehrungsID : 0;
        // Asks the user only while the module holds no answer yet. The answer stays in the module,
        // so later prices in this document are treated the same way without another question.
        const auto fragen = [&](std::int32_t preisWaehrung, std::int32_t vorgangsWaehrung) {
            if (m.pub_WaehrungsbehandlungVorgaenge == documents::wbvgKeineAngabe)
                m.pub_WaehrungsbehandlungVorgaenge = documents::ErfrageWaehrungsbehandlungVorgang(preisWaehrung, vorgangsWaehrung);
            return m.pub_WaehrungsbehandlungVorgaenge;
        };
        // The document switches its currency; its rate follows (an own-currency head keeps no foreign rate).
        const auto kopfWaehrung = [&](std::int32_t waehrung) {
            if (!k.isEditing())
                k.edit();
            k.field(QStringLiteral("CURRENCY")).setInteger(waehrung);
            setzen(k, QStringLiteral("EXCHANGERATE"), waehrung > 0 ? kursVon(waehrung) : 1.0);
        };
        // The document is in the own currency. A foreign price keeps its figure and gets its own
        // rate, whatever the answer; the answer decides only whether the head changes over. A
        // price of 110 at a rate of 1.1 gives 110 in _FC and 100 in _LC.
        if (K == 0) {
            if (W == E) {
                kurs = 1;
            } else {
                if (fragen(W, E) == documents::wbvgVorgangswaehrungUmstellen)
                    kopfWaehrung(W);
                kurs = kursVon(W);
            }
        } else if (K == W) {
            kurs = kursVon(W);
        } else if (W == E) {
            // An own-currency price in a foreign-currency document: either the head goes back to
            // the own currency, or the price is raised to the document's currency. When kept, 100
            // at a document rate of 1.1 becomes 110 in _FC and stays 100 in _LC.
            if (fragen(W, K) == documents::wbvgVorgangswaehrungUmstellen) {
                kopfWaehrung(0);
                kurs = kursVon(W);
            } else {
                kurs = kursVon(K);
                netP *= kurs;
                brutto();
            }
        } else {
            // Two different foreign currencies are converted by way of the own one. A price of 110
            // at 1.1 is 100 in own currency; in a document kept at a rate of 0.9 it becomes 90. If
            // the head changes over, the same rate is multiplied back and the price stays 110.
            kurs = kursVon(W);
            netP /= kurs;
            brutto();
            rohertrag /= kurs;
            if (fragen(W, K) == documents::wbvgVorgangswaehrungUmstellen) {
                kopfWaehrung(W);
                kurs = kursVon(W);
            } else {
                kurs = kursVon(K);
            }
            netP *= kurs;
            brutto();
            rohertrag *= kurs;
        }
        // The document currency is switched once only.
        if (m.pub_WaehrungsbehandlungVorgaenge == documents::wbvgVorgangswaehrungUmstellen)
            m.pub_WaehrungsbehandlungVorgaenge = documents::wbvgVorgangswaehrungBeibehalten;
    }

    const double menge = p.field(QStringLiteral("AMOUNT")).asDouble();
    const double kopfRabatt = k.field(QStringLiteral("TOTALDISCOUNT_PERCENTAGE")).asDouble();
    // A discount on the price row goes before the head's total discount, and the two are not added
    // up. A head discount of 0 or less counts as none.
    const double rabatt = z.Rabatt != 0 ? z.Rabatt : (kopfRabatt > 0 ? kopfRabatt : 0);
    const double f = (100 - rabatt) / 100;

    // Own-currency amounts come from the unrounded price; only the _FC amounts are rounded below.
    const double netLC = netP / kurs, netRedLC = f * netP / kurs;
    const double bruLC = bruP / kurs, bruRedLC = f * bruP / kurs;
    double netFC = netP, netRedFC = f * netP, bruFC = bruP, bruRedFC = f * bruP;
    // The side the document is kept in is rounded first and the other side is reckoned from the
    // rounded figure, so that the two shown prices agree. With two decimals and 19 %, a net price
    // of 10.004 becomes 10.00 and the gross price 11.90.
    if (netto) {
        netFC = runden(netFC);
        netRedFC = runden(netRedFC);
        bruFC = netFC / 100 * mwst + netFC;
        bruRedFC = netRedFC / 100 * mwst + netRedFC;
    } else {
        bruFC = runden(bruFC);
        bruRedFC = runden(bruRedFC);
        netFC = bruFC / (mwst + 100) * 100;
        netRedFC = bruRedFC / (mwst + 100) * 100;
    }
    // The margin is taken off the undiscounted net price: 100 with a margin of 30, at a rate of 1,
    // gives a purchase price of 70. A margin of 0 means that none is given.
    double einkaufLC = rohertrag != 0 ? netLC - rohertrag / kurs : 0;
    // As the price determination: without a margin on the row the product's purchase price counts.
    if (einkaufLC == 0 && m.PreisTyp() == pptVerkaufspreise)
        einkaufLC = products::EinkaufsPreisZuProduktErmitteln(m.ZuVerwendendeTransaktion,
                                                              p.field(QStringLiteral("PRODUCTID")).asInteger(), -1, menge);
    const double einkaufFC = einkaufLC * kurs;
    // The profit uses the discounted net price, so a discount lowers it.
    const double gewinnLC = documents::PositionsRohertrag(netRedLC, einkaufLC, menge);
    const double gewinnFC = gewinnLC * kurs;

    if (!p.isEditing())
        p.edit();
    if (befreit)
        p.field(QStringLiteral("VATCODE")).setInteger(0);
    // The row records the currency of the price, which may differ from the head's if the user kept
    // the document currency.
    p.field(QStringLiteral("CURRENCY")).setInteger(W >= 1 ? W : 0);
    // The rate of the price's own currency: the re-pricing converts the row's own-currency price
    // by it, and a euro price kept in a dollar document at the dollar rate would be raised twice.
    setzen(p, QStringLiteral("EXCHANGERATE"), W >= 1 ? kursVon(W) : 1.0);
    const auto einzeln = [&](const QString &spalte, double lc, double fc) {
        setzen(p, spalte + QStringLiteral("_LC"), lc);
        setzen(p, spalte + QStringLiteral("_FC"), fc);
        // The name of the total is derived from the price column: PRICENET_REDUCED becomes
        // TOTALNET_REDUCED. Totals are the unit price times the quantity without further rounding,
        // so a rounded 9.99 times 3 gives 29.97.
        const QString gesamt = QString(spalte).replace(QLatin1String("PRICE"), QLatin1String("TOTAL"));
        setzen(p, gesamt + QStringLiteral("_LC"), lc * menge);
        setzen(p, gesamt + QStringLiteral("_FC"), fc * menge);
    };
    einzeln(QStringLiteral("PRICENET"), netLC, netFC);
    einzeln(QStringLiteral("PRICENET_REDUCED"), netRedLC, netRedFC);
    einzeln(QStringLiteral("PRICEGROSS"), bruLC, bruFC);
    einzeln(QStringLiteral("PRICEGROSS_REDUCED"), bruRedLC, bruRedFC);
    setzenWennVorhanden(p, QStringLiteral("PURCHASEPRICE_LC"), einkaufLC);
    setzenWennVorhanden(p, QStringLiteral("PURCHASEPRICE_FC"), einkaufFC);
    setzenWennVorhanden(p, QStringLiteral("TOTALGROSS_PROFIT_LC"), gewinnLC);
    setzenWennVorhanden(p, QStringLiteral("TOTALGROSS_PROFIT_FC"), gewinnFC);
    setzen(p, QStringLiteral("AMOUNT"), menge);
    rabattSchreiben(p, rabatt);
    gewichteSchreiben(p, menge);
    processing::detail::Posten(p);
    GesamtWerteAktualisieren();
    waehrungNachziehen(waehrungVorher);
    return 0;
}

// Takes the product data over afresh in each row and re-prices the row with the price it then
// holds.
void PositionPricing::ProduktdatenInAllePositionenUebernehmen()
{
    processing::PositionDocumentModule &m = m_grid.modul();
    db::DataSet &p = m_grid.positionen();
    const QString preisSpalte = m_grid.nettoModus() ? QStringLiteral("PRICENET_LC") : QStringLiteral("PRICEGROSS_LC");
    UeberAlleZeilen([&] {
        if (!p.isEditing())
            p.edit();
        // If the product cannot be taken over, the edit is dropped and the row stays as it was
        // stored.
        if (m.ProduktInZeileUebernehmen() != 0) {
            p.cancel();
            return;
        }
        // A changed VAT code changes the row's gross amounts: without this they kept the old rate.
        Neuberechnung n;
        // The _LC price times the row's rate gives the price in the row's own currency: 100 at a
        // rate of 1.1 goes in as 110.
        n.Preis = p.field(preisSpalte).asDouble() * m_grid.zeilenKurs();
        n.MwStCodeVorgegeben = true;
        // The price is in the row's own currency: read as the order's, a dollar row was raised by its rate.
        n.PositionsWaehrungBeibehalten = true;
        // Posts the row and the totals; a row it cannot price is posted by the walk as taken.
        PositionNeuBerechnen(n);
    });
}

// Makes each grid row in turn the current record and calls Besuch for it. Does nothing in a
// read-only document. Besuch may leave the row in editing, but must not add or delete rows, since
// the row count is taken once before the loop.
void PositionPricing::UeberAlleZeilen(const std::function<void()> &Besuch)
{
    if (m_grid.readOnly() || m_grid.modul().SchreibschutzAktiv)
        return;
    const int fokus = m_grid.fokusZeile();
    // The former state is remembered rather than assumed to be on, so that a caller who had
    // already switched the events off finds them off afterwards.
    const bool aktiv = m_grid.ereignisseAktiv();
    m_grid.GridViewEreignisseWechseln(false);
    m_grid.view()->beginUpdate();
    const int zeilen = m_grid.view()->rowCount();
    try {
        for (int i = 0; i < zeilen; ++i)
            if (m_grid.zeileAnsteuern(i))
                Besuch();
        // Moving on posts each row but the last; a row left in editing keeps the grid from re-reading.
        if (m_grid.positionen().isEditing())
            processing::detail::Posten(m_grid.positionen());
    } catch (...) {
        // An exception from a visit must not leave the view frozen or the events off; the grid is
        // re-read because rows visited earlier may already be posted.
        m_grid.view()->endUpdate();
        m_grid.GridViewEreignisseWechseln(aktiv);
        m_grid.neuLesen();
        throw;
    }
    m_grid.view()->endUpdate();
    m_grid.neuLesen();
    // The re-read can move the focus, so it is set back afterwards, and before the events come on
    // again.
    m_grid.fokusSetzen(fokus);
    m_grid.GridViewEreignisseWechseln(aktiv);
}

// With beibehalten the rows keep their prices, which are only reckoned again, at today's rate in a
// foreign-currency document. Without it the price determination looks up new prices, which
// concerns product rows alone.
void PositionPricing::AllePositionsPreiseAktualisieren(bool beibehalten)
{
    db::DataSet &p = m_grid.positionen();
    db::DataSet &k = m_grid.kopf();
    const bool netto = m_grid.nettoModus();
    UeberAlleZeilen([&] {
        const int typ = p.field(QStringLiteral("POSTYPE")).asInteger();
        // The comparison depends on the numbering of the position types: types above
        // ptAlternativFrei are left alone. Free articles are included here, because their entered
        // price can be kept.
        if (beibehalten && typ <= ptAlternativFrei && typ != ptFreierText) {
            const int waehrung = k.field(QStringLiteral("CURRENCY")).asInteger();
            const QString basis = netto ? QStringLiteral("PRICENET") : QStringLiteral("PRICEGROSS");
            // In a foreign-currency document the _FC price is what must stay fixed while the rate
            // moves. A price of 110 at today's rate of 1.25 becomes 88 in own currency, which the
            // row's rate then brings into the row's currency.
            double preis = p.field(basis + (waehrung == 0 ? QStringLiteral("_LC") : QStringLiteral("_FC"))).asDouble();
            if (waehrung != 0) {
                const double heute = kursVon(waehrung);
                if (!k.isEditing())
                    k.edit();
                // The head gets today's rate before the row is priced, as the price determination
                // is handed the head.
                setzen(k, QStringLiteral("EXCHANGERATE"), heute);
                preis /= heute;
            }
            preis *= m_grid.zeilenKurs();
            Neuberechnung n;
            n.PreisIstNull = preis == 0;
            n.Preis = preis;
            n.PositionsWaehrungBeibehalten = true;
            PositionNeuBerechnen(n);
        } else if (!beibehalten && (typ == ptNormal || typ == ptAlternativ)) {
            PositionNeuBerechnen({});
        }
    });
}

// Gives each row except texts and page breaks the same discount, replacing the one it had.
void PositionPricing::RabattAufPositionenUebertragen(double Rabatt)
{
    db::DataSet &p = m_grid.positionen();
    const QString preisSpalte = m_grid.nettoModus() ? QStringLiteral("PRICENET_LC") : QStringLiteral("PRICEGROSS_LC");
    UeberAlleZeilen([&] {
        const int typ = p.field(QStringLiteral("POSTYPE")).asInteger();
        if (typ == ptFreierText || typ == ptSeitenumbruch)
            return;
        if (!p.isEditing())
            p.edit();
        setzen(p, QStringLiteral("DISCOUNT_PERCENTAGE"), Rabatt);
        // Each line is priced anew with the discount, so its amounts and the head's totals follow.
        Neuberechnung n;
        // A discount of 0 has to be requested as a reset, so that it removes the existing
        // discount.
        n.RabattZuruecksetzen = Rabatt == 0;
        // Starts from the undiscounted price, so discounts do not pile up: a row at 100 that had
        // 10 % and now gets 20 % ends at 80, not at 72.
        n.Preis = p.field(preisSpalte).asDouble() * m_grid.zeilenKurs();
        n.Rabatt = Rabatt;
        n.PositionsWaehrungBeibehalten = true;
        PositionNeuBerechnen(n); // a row it cannot price keeps its new value; the walk posts it
    });
}

void PositionPricing::LieferterminAufPositionenUebertragen(const QVariant &Datum)
{
    db::DataSet &p = m_grid.positionen();
    // Sales rows carry the estimated date, purchase rows the desired one.
    const QString feld = p.findField(QStringLiteral("ESTIMATED_DELIVERY_DATE")) ? QStringLiteral("ESTIMATED_DELIVERY_DATE")
                                                                                 : QStringLiteral("DESIRED_DELIVERY_DATE");
    // A table with neither of the two date columns has nothing to take the date.
    if (!p.findField(feld))
        return;
    UeberAlleZeilen([&] {
        if (!p.isEditing())
            p.edit();
        db::Field &f = p.field(feld);
        // A null or invalid date clears the column, which is how a delivery date is removed from
        // the rows.
        if (Datum.isNull() || !Datum.isValid())
            f.clear();
        else
            f.setValue(Datum);
    });
}

// Sets or lifts the document's VAT exemption; a value below 1 means no exemption.
void PositionPricing::UmsatzsteuerBefreiungUebernehmen(std::int32_t Befreiung)
{
    // The walk makes the same test, but the head is changed before the walk starts.
    if (m_grid.readOnly() || m_grid.modul().SchreibschutzAktiv)
        return;
    db::DataSet &k = m_grid.kopf();
    if (!k.isEditing())
        k.edit();
    // Must be set before the walk, because re-pricing a row reads the exemption from the head.
    k.field(QStringLiteral("VATEXEMPTIONID")).setInteger(Befreiung);
    db::DataSet &p = m_grid.positionen();
    const QString preisSpalte = m_grid.nettoModus() ? QStringLiteral("PRICENET_LC") : QStringLiteral("PRICEGROSS_LC");
    UeberAlleZeilen([&] {
        if (p.field(QStringLiteral("POSTYPE")).asInteger() == ptFreierText)
            return;
        if (!p.isEditing())
            p.edit();
        // Written before pricing, which takes the code from the row. When the exemption is lifted,
        // rows go to the module's own code, not to the one they had before.
        p.field(QStringLiteral("VATCODE")).setInteger(Befreiung >= 1 ? 0 : m_grid.modul().EigenerMwStCode());
        Neuberechnung n;
        n.Preis = p.field(preisSpalte).asDouble() * m_grid.zeilenKurs();
        n.PositionsWaehrungBeibehalten = true;
        PositionNeuBerechnen(n); // a row it cannot price keeps its new value; the walk posts it
    });
    // Needed even after the walk: rows that could not be priced are posted without the totals
    // being renewed.
    GesamtWerteAktualisieren();
}

// Refills the _FC columns from the _LC columns at the head's rate, without looking up prices or
// asking about currencies; the _LC columns stay untouched. It walks the data set directly, not the
// grid rows.
void PositionPricing::PositionsPreiseInFremdwaehrungUmrechnen()
{
    if (m_grid.modul().SchreibschutzAktiv)
        return;
    db::DataSet &p = m_grid.positionen();
    db::DataSet &k = m_grid.kopf();
    const double kurs = k.field(QStringLiteral("EXCHANGERATE")).asDouble();
    const bool netto = m_grid.nettoModus();
    const bool befreit = k.field(QStringLiteral("VATEXEMPTIONID")).asInteger() > 0;
    // The rates are fetched once instead of once per row; the index is the VAT code, with 0 for no
    // tax.
    const double mwst[] = {0, mwstSatz(m_grid, 1), mwstSatz(m_grid, 2), mwstSatz(m_grid, 3), mwstSatz(m_grid, 4)};
    // A pending edit is posted first, since the walk moves the record.
    if (p.isEditing())
        processing::detail::Posten(p);
    const bool aktiv = m_grid.ereignisseAktiv();
    m_grid.GridViewEreignisseWechseln(false);
    const auto lc = [&](const char *spalte) { return p.field(QLatin1String(spalte) + QStringLiteral("_LC")).asDouble(); };
    const auto fc = [&](const char *spalte) -> db::Field & { return p.field(QLatin1String(spalte) + QStringLiteral("_FC")); };
    try {
        processing::detail::UeberAlleZeilen(p, [&] {
            for (p.first(); !p.eof(); p.next()) {
                if (m_grid.modul().IstAktuellerDatensatzLeer())
                    continue;
                const double menge = p.field(QStringLiteral("AMOUNT")).asDouble();
                const int code = p.field(QStringLiteral("VATCODE")).asInteger();
                // Codes outside 1 to 4 count as 0 %, which also keeps the index within the array.
                const double satz = befreit || code < 1 || code > 4 ? 0 : mwst[code];
                double net = lc("PRICENET") * kurs, netRed = lc("PRICENET_REDUCED") * kurs;
                double bru = lc("PRICEGROSS") * kurs, bruRed = lc("PRICEGROSS_REDUCED") * kurs;
                // At a rate of exactly 1 the reduced prices stay as they are.
                if (netto) {
                    // As with a picked price, the side the document is kept in is rounded and the
                    // other is derived from it.
                    net = runden(net);
                    if (kurs != 1)
                        netRed = runden(netRed);
                    bru = net + net / 100 * satz;
                    bruRed = netRed + netRed / 100 * satz;
                } else {
                    bru = runden(bru);
                    if (kurs != 1)
                        bruRed = runden(bruRed);
                    net = bru / (satz + 100) * 100;
                    netRed = bruRed / (satz + 100) * 100;
                }
                p.edit();
                fc("PRICENET").setDouble(net);
                fc("PRICENET_REDUCED").setDouble(netRed);
                fc("PRICEGROSS").setDouble(bru);
                fc("PRICEGROSS_REDUCED").setDouble(bruRed);
                fc("TOTALNET").setDouble(net * menge);
                fc("TOTALNET_REDUCED").setDouble(netRed * menge);
                fc("TOTALGROSS").setDouble(bru * menge);
                fc("TOTALGROSS_REDUCED").setDouble(bruRed * menge);
                for (const char *spalte : {"TOTALGROSS_PROFIT", "PURCHASEPRICE"})
                    if (const db::Field *f = p.findField(QLatin1String(spalte) + QStringLiteral("_LC")))
                        setzenWennVorhanden(p, QLatin1String(spalte) + QStringLiteral("_FC"), f->asDouble() * kurs);
                // The totals were just written from the same figures, so the discount amounts
                // match them exactly.
                if (db::Field *f = p.findField(QStringLiteral("DISCOUNT_AMOUNT_NET_FC")))
                    f->setDouble(net * menge - netRed * menge);
                if (db::Field *f = p.findField(QStringLiteral("DISCOUNT_AMOUNT_GROSS_FC")))
                    f->setDouble(bru * menge - bruRed * menge);
                processing::detail::Posten(p);
            }
        });
    } catch (...) {
        m_grid.GridViewEreignisseWechseln(aktiv);
        m_grid.neuLesen();
        throw;
    }
    m_grid.GridViewEreignisseWechseln(aktiv);
    m_grid.neuLesen();
    GesamtWerteAktualisieren();
}

// The module reckons the totals from the posted rows, so a row still in editing is not yet counted
// as shown. The listener is optional and is told afterwards, when the new sums are in place.
void PositionPricing::GesamtWerteAktualisieren()
{
    m_grid.modul().GesamtWerteEintragen();
    if (summenGeaendert)
        summenGeaendert();
}

// Whether the focused row can have a price picked for it. It reads the grid's values rather than
// the data set, so the current record is not moved by asking.
bool PositionPricing::PreisAuswahlMoeglich() const
{
    const int zeile = m_grid.fokusZeile();
    if (zeile < 0)
        return false;
    grid::GridView *v = m_grid.view();
    const int typ = v->value(zeile, v->columnByName(QStringLiteral("POSTYPE"))).toInt();
    const bool katalog = typ == ptNormal || (typ == ptAlternativ && m_grid.traits().AngebotenePositionsTypen.contains(quint8(ptAlternativ)));
    // A product number of 0 or an empty one means that no product has been chosen yet.
    return katalog && v->value(zeile, v->columnByName(QStringLiteral("PRODUCTNO"))).toInt() != 0;
}

// Looks up a price for the chosen product only to tell the user if there is none; the row is not
// changed.
void PositionPricing::PreisVorhandenPruefen()
{
    db::DataSet &p = m_grid.positionen();
    db::DataSet &k = m_grid.kopf();
    const std::int32_t produkt = p.field(QStringLiteral("PRODUCTID")).asInteger();
    if (produkt < 1)
        return;
    products::TPreisZeile z;
    products::HolePreisZuProduktIDUndKontaktID(m_grid.modul().ZuVerwendendeTransaktion, m_grid.modul().PreisTyp(), produkt,
                                               k.field(QStringLiteral("CONTACTID")).asInteger(),
                                               p.field(QStringLiteral("AMOUNT")).asDouble(),
                                               k.field(QStringLiteral("VATEXEMPTIONID")).asInteger() > 0, z);
    // A PreisID of -1 marks that no price was found.
    if (z.PreisID == -1)
        MeldungHinweis(QStringLiteral("Zu diesem Produkt konnte kein Preis ermittelt werden. Über den Button \"Preise "
                                      "auswählen\" können Sie nach einem Preis suchen."));
}

// Lets the user pick a price for the focused row and takes it over.
void PositionPricing::PreisAuswahlAnzeigen()
{
    if (m_grid.readOnly() || m_grid.modul().SchreibschutzAktiv || !PreisAuswahlMoeglich())
        return;
    const int zeile = m_grid.fokusZeile();
    // AusgewaehltenPreisUebernehmen works on the current record, so the data set has to stand on
    // the focused row first.
    if (!m_grid.zeileAnsteuern(zeile))
        return;
    processing::PositionDocumentModule &m = m_grid.modul();
    products::TPreisZeile z;
    const std::int32_t produkt = m_grid.positionen().field(QStringLiteral("PRODUCTID")).asInteger();
    const std::int32_t liste = StandardPreislisteHolen(m.ZuVerwendendeTransaktion, m.PreisTyp());
    // A result below 1 means that no price was picked, and the row stays as it is.
    if (products::PreisAuswaehlen(m.ZuVerwendendeTransaktion, m.PreisTyp(), produkt, liste, z) < 1)
        return;
    const bool aktiv = m_grid.ereignisseAktiv();
    m_grid.GridViewEreignisseWechseln(false);
    AusgewaehltenPreisUebernehmen(z);
    m_grid.GridViewEreignisseWechseln(aktiv);
    // With the events off the grid did not follow the changes, so it is re-read and the focus put
    // back on the same row.
    m_grid.neuLesen();
    m_grid.fokusSetzen(zeile);
}

} // namespace ferolt::editors
