/*
 * Finds, compares and saves the price rows of products in BAS_PRODUCTS_PRICES. For a contact and
 * quantity, PreislisteZuKontaktErmitteln() chooses the price list,
 * HolePreisZuProduktIDUndKontaktID() picks the best fitting row in it, and
 * EinkaufsPreisZuProduktErmitteln() builds on that with a fallback to the product itself. Other
 * functions read a row by its ID or list, or work out the cheapest or average price, dividing by
 * the currency's rate to make amounts comparable. TProduktPreise first collects the ticked rows of
 * a dataset in ppPreisZeilenListe, then merges them into the list ppPreislistenID of one or
 * several products.
 */
#include "uUN_Preise.h"

#include "ProductQueries.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "documents/model/uUN_RechenFunktionen.h"
#include "platform/db/FbQuery.h"

#include <cmath>

namespace ferolt::products {

using detail::hasRow;
using detail::integer;
using detail::num;
using detail::openCursor;

namespace {

const QString PriceColumns = QStringLiteral("select ID, QUANTITY, DISCOUNT, PRICE_GROSS, PRICE_NET, PRICELISTID, CONTACTID, CURRENCY, PROFIT");

using detail::rateOf;

// The select of net and gross prices, with the discount taken off when asked.
QString amountColumns(bool mitRabatt)
{
    // Both forms deliver the same column names, so callers read the row alike. DISCOUNT is a
    // percentage: 10 keeps 90 of 100. The case is needed because a null DISCOUNT would make the
    // whole amount null.
    if (!mitRabatt)
        return QStringLiteral("PRICE_NET, PRICE_GROSS");
    return QStringLiteral(
        "case when ((DISCOUNT is null) or (DISCOUNT = 0)) then PRICE_NET else (PRICE_NET * ((100 - DISCOUNT) / 100)) end as PRICE_NET, "
        "case when ((DISCOUNT is null) or (DISCOUNT = 0)) then PRICE_GROSS else (PRICE_GROSS * ((100 - DISCOUNT) / 100)) end as PRICE_GROSS");
}

} // namespace

void PreisZeileInitialisieren(TPreisZeile &PreisZeile) { PreisZeile = TPreisZeile{}; }

// Tries three sources in turn: the contact's own list, the default list for purchase or sales
// prices, the system list of the price type. The own list counts only if it holds a row for this
// product, valid for the contact or for all (-1), whose tier the quantity reaches.
std::int32_t PreislisteZuKontaktErmitteln(db::FbTransaction *Transaktion, std::uint8_t Preistyp, std::int32_t KontaktID,
                                          std::int32_t ProduktID, double Menge)
{
    const int eigene = detail::intOr(
        FeldwertLesen(Transaktion, QStringLiteral("PRICELISTID"), QStringLiteral("BAS_CONTACTS"), QStringLiteral("(ID = %1)").arg(KontaktID)),
        0);
    if (eigene > 0) {
        TempCursor c = openCursor(
            Transaktion,
            {QStringLiteral("select first 1 ID"), QStringLiteral("from BAS_PRODUCTS_PRICES"),
             QStringLiteral("where (PRICETYPE = :PRICETYPE) and (PRODUCTID = :PRODUCTID) and ((CONTACTID = :CONTACTID) or (CONTACTID = -1)) "
                            "and (QUANTITY <= :QUANTITY) and (PRICELISTID = :PRICELISTID)")},
            {{"PRICETYPE", int(Preistyp)}, {"PRODUCTID", ProduktID}, {"CONTACTID", KontaktID}, {"QUANTITY", Menge},
             {"PRICELISTID", eigene}});
        // If the own list 7 prices the product from 10 pieces on, a quantity of 5 finds no row and
        // goes on to the default list.
        if (hasRow(*c))
            return eigene;
    }
    // Without loaded lookup lists the answer is 0, a list that HolePreisZuProduktIDUndKontaktID()
    // searches anyway.
    const lookups::LookupLists *l = lookups::LookupLists::current();
    if (!l)
        return 0;
    const lookups::TPreislisten &listen = l->ksdPreislisten;
    // Price types other than these two have no default list and go straight to the system list.
    const int standard = Preistyp == pptEinkaufspreise    ? listen.StandardPreisListeEinkauf().prlID
                         : Preistyp == pptVerkaufspreise ? listen.StandardPreisListeVerkauf().prlID
                                                          : 0;
    if (standard > 0)
        return standard;
    return listen.SystemPreislistenIDZuPreistyp(TProduktPreistyp(Preistyp));
}

// The sort order of the query decides: a row of the chosen list beats one of list 0, then the
// contact's own row beats the general one (-1), then the highest tier reached wins. With tiers
// from 1, 10 and 50 a quantity of 20 takes the one from 10. Since the list comes first, a general
// price in the chosen list beats the contact's own price in list 0. Waehrung only breaks ties; the
// row found may be in another currency, so callers must look at PreisZeile.Waehrung.
void HolePreisZuProduktIDUndKontaktID(db::FbTransaction *Transaktion, std::uint8_t Preistyp, std::int32_t ProduktID,
                                      std::int32_t KontaktID, double Menge, bool OhneMehrwertSteuer,
                                      TPreisZeile &PreisZeile, std::int32_t Waehrung)
{
    PreisZeileInitialisieren(PreisZeile);
    const std::int32_t liste = PreislisteZuKontaktErmitteln(Transaktion, Preistyp, KontaktID, ProduktID, Menge);
    int zeilenKontakt; // the contact of the row found
    {
        // Rows equal in list, contact and tier (two currencies): the one in the wanted currency, so a
        // document in that currency takes its own price instead of a converted one; ID last gives
        // the same row every time.
        TempCursor c = openCursor(
            Transaktion,
            {QStringLiteral("select first 1 ID, QUANTITY, DISCOUNT, PRICE_GROSS, PRICE_NET, PRICELISTID, CONTACTID, CURRENCY, PROFIT"),
             QStringLiteral("from BAS_PRODUCTS_PRICES"),
             QStringLiteral("where ((PRICETYPE = :PRICETYPE) and (PRODUCTID = :PRODUCTID) and ((CONTACTID = :CONTACTID) OR (CONTACTID = -1)) "
                            "and ((PRICELISTID = :PRICELISTID) OR (PRICELISTID = 0)) and (QUANTITY <= :QUANTITY))"),
             QStringLiteral("order by PRICELISTID DESC, CONTACTID DESC, QUANTITY DESC, "
                            "case when CURRENCY = :CURRENCY then 0 else 1 end, ID")},
            {{"PRICETYPE", int(Preistyp)}, {"PRODUCTID", ProduktID}, {"CONTACTID", KontaktID}, {"PRICELISTID", liste},
             {"QUANTITY", Menge}, {"CURRENCY", Waehrung}});
        // PreisZeile stays at its initial values, and its PreisID tells the caller that there is
        // no price.
        if (!hasRow(*c))
            return;
        PreisZeile.PreisID = integer(*c, "ID");
        PreisZeile.ProduktID = ProduktID;
        // Contact and list are those asked for, not those of the row, which may be the general
        // contact -1 or list 0.
        PreisZeile.PreisGueltigFuerKontaktID = KontaktID;
        PreisZeile.Waehrung = integer(*c, "CURRENCY");
        PreisZeile.PreisGehoertZuPreisListenID = liste;
        PreisZeile.PreisGueltigAbMenge = num(*c, "QUANTITY");
        PreisZeile.PreisNetto = num(*c, "PRICE_NET");
        // Without VAT the gross field repeats the net price, and the VAT code and rate keep their
        // initial values.
        PreisZeile.PreisBrutto = OhneMehrwertSteuer ? PreisZeile.PreisNetto : num(*c, "PRICE_GROSS");
        PreisZeile.Rabatt = num(*c, "DISCOUNT");
        PreisZeile.Rohertrag = num(*c, "PROFIT");
        zeilenKontakt = integer(*c, "CONTACTID");
    } // the cursor goes back before the VAT lookup takes one
    if (OhneMehrwertSteuer)
        return;
    // Uses the contact of the row found: if contact 42 got the general price, the VAT code is
    // looked up for -1.
    const detail::VatCode v = detail::vatCodeOfPrice(Transaktion, Preistyp, ProduktID, zeilenKontakt);
    PreisZeile.MehrwertSteuerCode = std::uint8_t(v.code);
    PreisZeile.MehrwertSteuerSatz = float(detail::vatRate(Transaktion, v.code, v.country));
}

// The net purchase price per unit, divided by the rate of the row's currency; the row's discount
// is not taken off. Without a supplier (0 or less) the general prices for -1 are searched.
double EinkaufsPreisZuProduktErmitteln(db::FbTransaction *Transaktion, std::int32_t ProduktID,
                                       std::int32_t LieferantID, double Menge)
{
    if (ProduktID <= 0)
        return 0.0;
    TPreisZeile z;
    HolePreisZuProduktIDUndKontaktID(Transaktion, pptEinkaufspreise, ProduktID, LieferantID > 0 ? LieferantID : -1, Menge,
                                     true, z);
    // A row that was found counts even if its price is 0; the product's default price is used only
    // when there is no row.
    if (z.PreisID != -1)
        return z.PreisNetto / rateOf(z.Waehrung);
    TempCursor c = openCursor(Transaktion, {QStringLiteral("select DEFAULTPURCHASEPRICE from BAS_PRODUCTS where ID = :ID")},
                              {{"ID", ProduktID}});
    // The default price is returned without its sign and without a conversion, since no currency
    // is read with it.
    return hasRow(*c) ? std::fabs(num(*c, "DEFAULTPURCHASEPRICE")) : 0.0;
}

// The rate is in percent, and speichern() adds it to 100. The VAT code and its country are found
// first, because the rate depends on both.
double MehrwertSteuerSatzZuPreisErmitteln(db::FbTransaction *Transaktion, std::uint8_t Preistyp, std::int32_t ProduktID,
                                          std::int32_t KontaktID)
{
    const detail::VatCode v = detail::vatCodeOfPrice(Transaktion, Preistyp, ProduktID, KontaktID);
    return detail::vatRate(Transaktion, v.code, v.country);
}

std::uint8_t PreisZeileZuPreisIDHolen(db::FbTransaction *Transaktion, std::int32_t PreisID, TPreisZeile &PreisZeile)
{
    // Both failures return 255, but here PreisZeile is left as it was, while an ID without a row
    // leaves it reset.
    if (PreisID <= 0)
        return 255;
    PreisZeileInitialisieren(PreisZeile);
    TempCursor c = openCursor(Transaktion, {QStringLiteral("select * from BAS_PRODUCTS_PRICES where ID = :ID")}, {{"ID", PreisID}});
    if (!hasRow(*c))
        return 255;
    PreisZeile.PreisID = integer(*c, "ID");
    PreisZeile.ProduktID = integer(*c, "PRODUCTID");
    PreisZeile.PreisGueltigFuerKontaktID = integer(*c, "CONTACTID");
    PreisZeile.Waehrung = integer(*c, "CURRENCY");
    PreisZeile.PreisGehoertZuPreisListenID = integer(*c, "PRICELISTID");
    PreisZeile.PreisGueltigAbMenge = num(*c, "QUANTITY");
    PreisZeile.PreisNetto = num(*c, "PRICE_NET");
    PreisZeile.PreisBrutto = num(*c, "PRICE_GROSS");
    PreisZeile.Rabatt = num(*c, "DISCOUNT");
    PreisZeile.Rohertrag = num(*c, "PROFIT");
    return 0;
}

// Returns the number of matching rows, and fills PreisZeile only when it is exactly 1. Several
// rows, for example two tiers in one list, are not decided here, so the caller must test for 1 and
// not for "greater than 0". PreisZeile is not reset first: fields not set below, such as the
// contact, keep the caller's values.
int PreisZuPreislisteHolen(db::FbTransaction *Transaktion, std::uint8_t Preistyp, std::int32_t ProduktID,
                           std::int32_t PreislistenID, TPreisZeile &PreisZeile)
{
    TempQuery q = detail::dm().HoleFreieTEMPQuery(Transaktion);
    q->sql() << PriceColumns << QStringLiteral("from BAS_PRODUCTS_PRICES")
             << QStringLiteral("where ((PRICETYPE =:PRICETYPE) and (PRODUCTID =:PRODUCTID) and (PRICELISTID =:PRICELISTID))");
    q->param(QStringLiteral("PRICETYPE")).setInteger(Preistyp);
    q->param(QStringLiteral("PRODUCTID")).setInteger(ProduktID);
    q->param(QStringLiteral("PRICELISTID")).setInteger(PreislistenID);
    q->open();
    const int anzahl = int(q->recordCount());
    if (anzahl != 1)
        return anzahl;
    PreisZeile.PreisID = integer(*q, "ID");
    PreisZeile.ProduktID = ProduktID;
    PreisZeile.Waehrung = integer(*q, "CURRENCY");
    PreisZeile.PreisGehoertZuPreisListenID = PreislistenID;
    PreisZeile.PreisGueltigAbMenge = num(*q, "QUANTITY");
    PreisZeile.PreisNetto = num(*q, "PRICE_NET");
    PreisZeile.PreisBrutto = num(*q, "PRICE_GROSS");
    PreisZeile.Rabatt = num(*q, "DISCOUNT");
    PreisZeile.Rohertrag = num(*q, "PROFIT");
    return anzahl;
}

// Searches all rows of the type, whatever their contact, list or tier, so a price that applies
// from 100 pieces on can win. Returns 1 for an unusable product or type and 254 without rows, both
// with PreisZeile untouched.
std::uint8_t GuenstigstenPreisErmitteln(db::FbTransaction *Transaktion, std::int32_t ProduktID, std::uint8_t Preistyp,
                                        std::uint8_t Nachkommastellen, bool MitRabatt, TPreisZeile &PreisZeile)
{
    if (ProduktID <= 0 || Preistyp == pptKeineAngabe)
        return 1;
    TempCursor c = openCursor(Transaktion,
                              {QStringLiteral("select ID, DISCOUNT, PROFIT, CURRENCY, ") + amountColumns(MitRabatt),
                               QStringLiteral("from BAS_PRODUCTS_PRICES"),
                               QStringLiteral("where (PRODUCTID = :PRODUCTID) and (PRICETYPE = :PRICETYPE)"),
                               QStringLiteral("order by ID")},
                              {{"PRODUCTID", ProduktID}, {"PRICETYPE", int(Preistyp)}});
    if (!hasRow(*c))
        return 254;
    // The rounding takes a power of ten: 2 places become -2, steps of 0.01.
    const int exponent = -int(Nachkommastellen);
    auto runden = [exponent](double v) { return documents::KaufmaennischRunden(exponent, v); };
    // A row is taken while the best value is still 0 or when it is cheaper; ties keep the earlier
    // row, and a row worth 0 stays chosen only when no row follows it.
    double bester = 0.0;
    for (; !c->eof(); c->next()) {
        const int waehrung = integer(*c, "CURRENCY");
        const double wert = runden(num(*c, "PRICE_NET") / rateOf(waehrung));
        // Rows worth 0, 5, 3 and 3 in this order: the 0 is taken, 5 replaces it, the first 3 is
        // cheaper, the second 3 is passed over.
        if (bester != 0.0 && !(wert < bester))
            continue;
        bester = wert;
        PreisZeile.PreisID = integer(*c, "ID");
        PreisZeile.ProduktID = ProduktID;
        // The comparison used converted values, but the result stays in the row's own currency, so
        // Waehrung belongs to these amounts.
        PreisZeile.PreisNetto = runden(num(*c, "PRICE_NET"));
        PreisZeile.PreisBrutto = runden(num(*c, "PRICE_GROSS"));
        PreisZeile.Rabatt = num(*c, "DISCOUNT");
        PreisZeile.Rohertrag = runden(num(*c, "PROFIT"));
        PreisZeile.Waehrung = waehrung;
    }
    return 0;
}

// A plain mean over the rows of price type 1: each row counts once, whatever its tier, list or
// contact. Only the net and gross price of PreisZeile are written, and they are converted amounts,
// so a currency already in PreisZeile does not describe them.
std::uint8_t DurchschnittlichenEinkaufspreisErmitteln(db::FbTransaction *Transaktion, std::int32_t ProduktID,
                                                      TPreisZeile &PreisZeile, bool MitRabatt)
{
    TempCursor c = openCursor(Transaktion,
                              {QStringLiteral("select ID, CURRENCY, ") + amountColumns(MitRabatt),
                               QStringLiteral("from BAS_PRODUCTS_PRICES"),
                               QStringLiteral("where (PRODUCTID = :PRODUCTID) and (PRICETYPE = 1)")},
                              {{"PRODUCTID", ProduktID}});
    if (!hasRow(*c))
        return 254;
    // To the firm's places of unit prices, as its purchase prices stand: at two places the average
    // of 0,111 and 0,113 was 0,11.
    const int stellen = detail::unitPricePlaces();
    double netto = 0.0, brutto = 0.0;
    int anzahl = 0;
    for (; !c->eof(); c->next()) {
        const double kurs = rateOf(integer(*c, "CURRENCY"));
        // Converted before it is added, as the rows may differ in currency. The sum is rounded at
        // each step: at three places 0.111 and 0.113 give 0.224, and the mean is 0.112.
        netto = documents::KaufmaennischRunden(-stellen, netto + num(*c, "PRICE_NET") / kurs);
        brutto = documents::KaufmaennischRunden(-stellen, brutto + num(*c, "PRICE_GROSS") / kurs);
        ++anzahl;
    }
    // The check for a first row above makes anzahl at least 1 here.
    PreisZeile.PreisNetto = documents::KaufmaennischRunden(-stellen, netto / anzahl);
    PreisZeile.PreisBrutto = documents::KaufmaennischRunden(-stellen, brutto / anzahl);
    return 0;
}

// Replaces the earlier selection by the rows ticked in SELECTED. The list is emptied before the
// check for null, so a 254 leaves no old rows to be saved by mistake. The dataset stands at its
// end afterwards. Nothing ticked still returns 0, with an empty list.
int TProduktPreise::PreisAuswahlAusDatasetUebernehmen(db::DataSet *AktuelleMemTable)
{
    ppPreisZeilenListe.clear();
    if (!AktuelleMemTable)
        return 254;
    db::DataSet &t = *AktuelleMemTable;
    for (t.first(); !t.eof(); t.next()) {
        if (!t.field(QStringLiteral("SELECTED")).asBool())
            continue;
        TPreisZeile z;
        z.PreisID = integer(t, "ID");
        z.ProduktID = integer(t, "PRODUCTID");
        z.PreisGueltigFuerKontaktID = integer(t, "CONTACTID");
        z.Waehrung = integer(t, "CURRENCY");
        z.PreisGehoertZuPreisListenID = integer(t, "PRICELISTID");
        z.PreisGueltigAbMenge = num(t, "QUANTITY");
        z.PreisNetto = num(t, "PRICE_NET");
        z.PreisBrutto = num(t, "PRICE_GROSS");
        z.Rabatt = num(t, "DISCOUNT");
        z.Rohertrag = num(t, "PROFIT");
        z.IstAusgewaehlt = true;
        ppPreisZeilenListe.append(z);
    }
    return 0;
}

// Comparing with the first row is enough, as one deviation proves two lists. An empty selection
// never enters the loop, so first() is not called on an empty list.
bool TProduktPreise::SindPreiseAusUnterschiedlichenPreisListenAusgewaehlt() const
{
    for (const TPreisZeile &z : ppPreisZeilenListe)
        if (z.PreisGehoertZuPreisListenID != ppPreisZeilenListe.first().PreisGehoertZuPreisListenID)
            return true;
    return false;
}

// The gross price is worked out anew from the net price with MehrwertSteuerSatz; a negative rate
// means that it is looked up for each row by its contact.
int TProduktPreise::PreisAuswahlFuerProduktSpeichern(db::FbTransaction *Transaktion, TProduktPreistyp Preistyp,
                                                             std::int32_t ProduktID, double MehrwertSteuerSatz)
{
    return speichern(Transaktion, Preistyp, ProduktID, true, MehrwertSteuerSatz);
}

// Gross price, discount and profit are copied as selected, without regard to the VAT of the target
// product. The first failure ends the loop; products before it are already posted in the
// transaction, so the caller has to roll back on any result other than 0.
int TProduktPreise::PreisAuswahlFuerProdukteSpeichern(db::FbTransaction *Transaktion, TProduktPreistyp Preistyp,
                                                              const QList<std::int32_t> &ProduktIDListe)
{
    for (const std::int32_t id : ProduktIDListe)
        if (const int r = speichern(Transaktion, Preistyp, id, false, 0.0); r != 0)
            return r;
    return 0;
}

// Merges the selection into the product's rows. A row with the same list, contact, currency and
// tier is overwritten, otherwise one is added; rows that match nothing in the selection stay as
// they are. ppPreislistenID must be set beforehand: it replaces the list the selected rows came
// from, so rows from two lists with equal contact, currency and tier share one key here.
int TProduktPreise::speichern(db::FbTransaction *Transaktion, TProduktPreistyp Preistyp, std::int32_t ProduktID,
                                      bool einProdukt, double MehrwertSteuerSatz)
{
    const companycontext::CompanyDatabase c = companycontext::require(Transaktion);
    db::FbQuery q(c.connection, c.transaction);
    q.sql() << QStringLiteral("select *") << QStringLiteral("from BAS_PRODUCTS_PRICES")
            << QStringLiteral("where (PRICETYPE = :PRICETYPE) and (PRODUCTID = :PRODUCTID)");
    q.setLive(true);
    // New rows get their ID from this generator, which is why none is set after append().
    q.setGeneratorLinks({QStringLiteral("ID=BAS_PROD_PRI_PRIMARYKEY")});
    q.param(QStringLiteral("PRICETYPE")).setInteger(Preistyp);
    q.param(QStringLiteral("PRODUCTID")).setInteger(ProduktID);
    q.open();
    for (const TPreisZeile &z : std::as_const(ppPreisZeilenListe)) {
        double faktor = 1.0;
        if (einProdukt) {
            const double satz = MehrwertSteuerSatz < 0.0
                                    ? MehrwertSteuerSatzZuPreisErmitteln(Transaktion, Preistyp, ProduktID, z.PreisGueltigFuerKontaktID)
                                    : MehrwertSteuerSatz;
            // A rate of 19 gives 1.19, so 100 net is saved as 119 gross.
            faktor = (satz + 100.0) / 100.0;
        }
        const bool vorhanden = q.locate({QStringLiteral("PRICELISTID"), QStringLiteral("CONTACTID"), QStringLiteral("CURRENCY"),
                                         QStringLiteral("QUANTITY")},
                                        {ppPreislistenID, z.PreisGueltigFuerKontaktID, z.Waehrung, z.PreisGueltigAbMenge});
        if (vorhanden) {
            q.edit();
        } else {
            q.append();
            // Type, product and the key fields are set for a new row alone; in a row that locate()
            // found they already have these values.
            q.field(QStringLiteral("PRICETYPE")).setInteger(Preistyp);
            q.field(QStringLiteral("PRODUCTID")).setInteger(ProduktID);
            q.field(QStringLiteral("PRICELISTID")).setInteger(ppPreislistenID);
            q.field(QStringLiteral("CONTACTID")).setInteger(z.PreisGueltigFuerKontaktID);
            q.field(QStringLiteral("CURRENCY")).setInteger(z.Waehrung); // IMPORTED: its column's default 0
        }
        companycontext::stampAudit(q, !vorhanden);
        q.field(QStringLiteral("QUANTITY")).setDouble(z.PreisGueltigAbMenge);
        q.field(QStringLiteral("PRICE_NET")).setDouble(z.PreisNetto);
        if (einProdukt) {
            q.field(QStringLiteral("PRICE_GROSS")).setDouble(z.PreisNetto * faktor);
            // Zero or less is stored as null, which amountColumns() treats like a discount of 0.
            q.field(QStringLiteral("DISCOUNT")).setValue(z.Rabatt > 0.0 ? QVariant(z.Rabatt) : QVariant());
            q.field(QStringLiteral("PROFIT")).setValue(z.Rohertrag > 0.0 ? QVariant(z.Rohertrag) : QVariant());
        } else {
            q.field(QStringLiteral("PRICE_GROSS")).setDouble(z.PreisBrutto);
            q.field(QStringLiteral("DISCOUNT")).setDouble(z.Rabatt);
            q.field(QStringLiteral("PROFIT")).setDouble(z.Rohertrag);
        }
        // A row that still fails ends the saving, so the caller rolls back instead of keeping a
        // half-merged selection; q goes with the row it could not post.
        if (DatensatzPostenMitWiederholung(&q, MeldungPreiseSpeichern, true) != 0)
            return 253;
    }
    // Reached with an empty selection too, which changes nothing and counts as success.
    return 0;
}

} // namespace ferolt::products
