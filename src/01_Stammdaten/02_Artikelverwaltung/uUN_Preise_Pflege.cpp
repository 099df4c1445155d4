// What keeps derived price data consistent: the price history, the gross prices after a VAT
// change, the default prices on the product row, the currency-in-use test and the calculations
// that depend on foreign currencies.

#include "uUN_Preise.h"

#include "ProductQueries.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "documents/model/uUN_RechenFunktionen.h"
#include "platform/db/FbQuery.h"

#include <QRegularExpression>
#include <algorithm>

namespace ferolt::products {

using detail::hasRow;
using detail::openCursor;

namespace {

// Ends a progress window this routine started, on every path.
struct Fortschritt
{
    Fortschritt(bool zeigen, const QString &thema, int anzahl) : aktiv(zeigen)
    {
        if (aktiv)
            FortschrittsAnzeigeStarten(thema, QStringLiteral("vorbereiten..."), true, anzahl, false);
    }
    ~Fortschritt()
    {
        if (aktiv)
            FortschrittsAnzeigeBeenden();
    }
    void schritt(int nummer, int anzahl) const
    {
        if (aktiv)
            FortschrittsAnzeigeAktualisieren(QStringLiteral("Verarbeiten des Produkts %1 von %2").arg(nummer).arg(anzahl), true, nummer);
    }
    bool aktiv;
};

// Posts with retries; a row that still fails is cancelled (its message shown) and the
// routines go on with the next row. They end with 253 rather than 0 then, so a caller that
// must be whole (the product copy) is not told that everything was written.
bool postenOderVerwerfen(db::DataSet &d, const QString &meldung)
{
    if (DatensatzPostenMitWiederholung(&d, meldung, true) == 0)
        return true;
    d.cancel();
    return false;
}

// A query whose rows can be edited and posted, on the connection and transaction that the company
// context gives for t. The generator supplies the ID of appended rows, so callers that only edit
// leave it out.
std::unique_ptr<db::FbQuery> liveQuery(db::FbTransaction *t, const QString &generator = QString())
{
    const companycontext::CompanyDatabase c = companycontext::require(t);
    auto q = std::make_unique<db::FbQuery>(c.connection, c.transaction);
    q->setLive(true);
    if (!generator.isEmpty())
        q->setGeneratorLinks({QStringLiteral("ID=") + generator});
    return q;
}

// A linear search. An empty list contains nothing here; a caller for whom empty means all must
// test that first.
bool enthalten(const TDatensatzIDs &ids, qint32 id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

} // namespace

// Compares each selected price with its latest history row and then skips it, overwrites that row
// or appends a new one. The history fields set here do not tell whether the discount was taken
// off, so a run with MitRabatt after one without it sees every discounted price as changed.
std::uint8_t PreisHistorieSchreiben(db::FbTransaction *Transaktion, std::int32_t ProduktID, std::int32_t KontaktID, bool MitRabatt)
{
    TempQuery preise = detail::dm().HoleFreieTEMPQuery(Transaktion);
    preise->sql() << QStringLiteral("select ID, EDITDATE, PRICE_GROSS, PRICE_NET, DISCOUNT") << QStringLiteral("from BAS_PRODUCTS_PRICES")
                  << QStringLiteral("where (ID > 0)");
    // An ID of 0 or below adds no condition; with both that low, the history of all prices is
    // written.
    if (ProduktID > 0)
        preise->sql() << QStringLiteral("and (PRODUCTID = :PRODUCTID)");
    if (KontaktID > 0)
        preise->sql() << QStringLiteral("and (CONTACTID = :CONTACTID)");
    // Parameters after the last line: a new line parses the statement afresh.
    if (ProduktID > 0)
        preise->param(QStringLiteral("PRODUCTID")).setInteger(ProduktID);
    if (KontaktID > 0)
        preise->param(QStringLiteral("CONTACTID")).setInteger(KontaktID);
    preise->open();
    if (preise->isEmpty())
        return 254;
    auto historie = liveQuery(Transaktion, QStringLiteral("BAS_PROD_PRI_HISTORY_PRIMARYKEY"));
    historie->sql() << QStringLiteral("select *") << QStringLiteral("from BAS_PRODUCTS_PRICES_HISTORY")
                    << QStringLiteral("where (PRICEID = :PRICEID)") << QStringLiteral("order by CHANGEDATE");
    // Prepared once; in the loop only the parameter changes, which is why the query is closed
    // before each new value and opened again.
    historie->prepare();
    bool allesGepostet = true;
    for (preise->first(); !preise->eof(); preise->next()) {
        const double rabatt = preise->field(QStringLiteral("DISCOUNT")).asDouble();
        // A discount of 10 gives the factor 0.9, so a net price of 50 enters the history as 45.
        // The gross price is reduced by the same factor.
        const double f = MitRabatt ? (100.0 - rabatt) / 100.0 : 1.0;
        const double netto = preise->field(QStringLiteral("PRICE_NET")).asDouble() * f;
        const double brutto = preise->field(QStringLiteral("PRICE_GROSS")).asDouble() * f;
        const QDateTime geaendert = preise->field(QStringLiteral("EDITDATE")).asDateTime();
        const std::int32_t preisID = preise->field(QStringLiteral("ID")).asInteger();
        historie->close();
        historie->param(QStringLiteral("PRICEID")).setInteger(preisID);
        historie->open();
        if (historie->isEmpty()) {
            historie->append();
            companycontext::stampAudit(*historie, true);
        } else {
            // The select is ordered by CHANGEDATE, so the last row holds the state recorded most
            // recently.
            historie->last();
            // Only the net price decides: a row whose gross price alone has changed is skipped as
            // well.
            if (historie->field(QStringLiteral("PRICE_NET")).asDouble() == netto)
                continue;
            const QDateTime letzte = historie->field(QStringLiteral("CHANGEDATE")).asDateTime();
            // Two changes on one day share a row: a price changed at 9:00 and recorded, then
            // changed again at 15:00, leaves only the 15:00 price for that day. If either date is
            // missing, the days cannot be compared and a row is appended.
            if (letzte.isValid() && geaendert.isValid() && letzte.date() == geaendert.date()) {
                historie->edit();
                companycontext::stampAudit(*historie, false);
            } else {
                historie->append();
                companycontext::stampAudit(*historie, true);
            }
        }
        historie->field(QStringLiteral("PRICEID")).setInteger(preisID);
        // An empty QVariant writes null when the price row has no edit date.
        historie->field(QStringLiteral("CHANGEDATE")).setValue(geaendert.isValid() ? QVariant(geaendert) : QVariant());
        historie->field(QStringLiteral("PRICE_GROSS")).setDouble(brutto);
        historie->field(QStringLiteral("PRICE_NET")).setDouble(netto);
        // The &= on a bool does not short-circuit, so the post runs for every row. Written as
        // allesGepostet && postenOderVerwerfen(...), the first failure would keep all later rows
        // from being posted.
        allesGepostet &= postenOderVerwerfen(*historie, MeldungPreiseSpeichern);
    }
    return allesGepostet ? 0 : 253;
}

// Walks the given products, reads the VAT rate of each once and rewrites the gross price of its
// sales rows from the net price, which itself is not touched.
std::uint8_t PreiseNachMwStSatzAenderungBerechnen(db::FbTransaction *Transaktion, const TDatensatzIDs &ProduktIDs,
                                                  bool OhneFortschrittsAnzeige, const QDateTime &Datum)
{
    // An empty list means no products here, whereas StandardPreiseEintragen takes it as all
    // products.
    if (ProduktIDs.empty())
        return 0;
    const int anzahl = int(ProduktIDs.size());
    Fortschritt fortschritt(!OhneFortschrittsAnzeige, QStringLiteral("Preisberechnung (MwSt.-Satz-Änderung)"), anzahl);
    const QString land = detail::companyCountry(Transaktion);
    auto preise = liveQuery(Transaktion);
    // Rows edited at or after Datum keep their gross price. A row without an edit date is not
    // selected either, since a comparison with null is not true in SQL.
    preise->sql() << QStringLiteral("select *") << QStringLiteral("from BAS_PRODUCTS_PRICES")
                  << QStringLiteral("where (ID > 0) and (PRODUCTID = :PRODUCTID) and (EDITDATE < :EDITDATE)");
    preise->prepare();
    int nummer = 0;
    bool allesGepostet = true;
    for (const std::int32_t produktID : ProduktIDs) {
        ++nummer;
        const int code = FeldwertLesenAlsInteger(Transaktion, QStringLiteral("VATCODE"), QStringLiteral("BAS_PRODUCTS"),
                                                 QStringLiteral("(ID = %1)").arg(produktID));
        // Code 0 stands for no VAT and needs no lookup; the gross price then equals the net price.
        const double satz = code == 0 ? 0.0 : detail::vatRate(Transaktion, code, land);
        preise->close();
        preise->param(QStringLiteral("PRODUCTID")).setInteger(produktID);
        preise->param(QStringLiteral("EDITDATE")).setDateTime(Datum);
        preise->open();
        for (preise->first(); !preise->eof(); preise->next()) {
            const double netto = preise->field(QStringLiteral("PRICE_NET")).asDouble();
            // Purchase rows and rows without a net price stay unedited, so they get no new audit
            // stamp.
            if (netto == 0.0 || preise->field(QStringLiteral("PRICETYPE")).asInteger() != pptVerkaufspreise)
                continue;
            preise->edit();
            // At a rate of 19, a net price of 100 becomes 119. The result is not rounded here.
            preise->field(QStringLiteral("PRICE_GROSS")).setDouble(netto * (satz + 100.0) / 100.0);
            companycontext::stampAudit(*preise, false);
            allesGepostet &= postenOderVerwerfen(*preise, QStringLiteral("Fehler beim Speichern der Produktpreise aufgetreten. [%s]"));
        }
        fortschritt.schritt(nummer, anzahl);
    }
    return allesGepostet ? 0 : 253;
}

// Goes through the product table and stores for each wanted product one purchase and one sales
// value, both taken from its price rows by standardPreis.
std::uint8_t StandardPreiseEintragen(db::FbTransaction *Transaktion, const TDatensatzIDs &ProduktIDs, bool OhneFortschrittsAnzeige)
{
    auto produkte = liveQuery(Transaktion);
    produkte->sql() << QStringLiteral("select ID, DEFAULTPURCHASEPRICE, DEFAULTSALEPRICE") << QStringLiteral("from BAS_PRODUCTS")
                    << QStringLiteral("where (ID > 0)");
    // Reads the whole product table even for a short list; the list is applied in the loop. IDs in
    // it that match no product are passed over without an error.
    produkte->open();
    if (produkte->isEmpty())
        return 0;
    const int anzahl = ProduktIDs.empty() ? int(produkte->recordCount()) : int(ProduktIDs.size());
    Fortschritt fortschritt(!OhneFortschrittsAnzeige, QStringLiteral("Standard-Preise eintragen"), anzahl);
    const int stellen = detail::unitPricePlaces();
    // The cheapest row in the base currency, so a list of euro amounts never shows a dollar one.
    auto standardPreis = [&](std::int32_t id, TProduktPreistyp typ) -> QVariant {
        // The count decides between no value, a plain value and a negative one, because the
        // cheapest row alone does not tell how many there were.
        const int n = FeldwertLesenAlsInteger(Transaktion, QStringLiteral("count(ID)"), QStringLiteral("BAS_PRODUCTS_PRICES"),
                                              QStringLiteral("(PRODUCTID = %1) and (PRICETYPE = %2)").arg(id).arg(int(typ)));
        TPreisZeile zeile;
        // The empty QVariant becomes null in the product row, which keeps a product without prices
        // apart from one with a price of 0.
        if (n < 1 || GuenstigstenPreisErmitteln(Transaktion, id, typ, std::uint8_t(stellen), false, zeile) != 0)
            return {};
        // The row found carries its price in its own currency, so it is converted here: 11 at a
        // rate of 1.1 is stored as 10.
        const double wert = documents::KaufmaennischRunden(-stellen, zeile.PreisNetto / detail::rateOf(zeile.Waehrung));
        // The sign is only a marker: a single row of 12.50 is stored as 12.50, three rows with
        // 9.90 as the cheapest as -9.90. Code that calculates with these fields must drop the sign
        // first.
        return n == 1 ? wert : -wert;
    };
    int nummer = 0;
    bool allesGepostet = true;
    for (produkte->first(); !produkte->eof(); produkte->next()) {
        const std::int32_t id = produkte->field(QStringLiteral("ID")).asInteger();
        if (!ProduktIDs.empty() && !enthalten(ProduktIDs, id))
            continue;
        // Counts only the products handled, so that the number fits the total shown, which is the
        // length of the list when one is given.
        ++nummer;
        produkte->edit();
        produkte->field(QStringLiteral("DEFAULTPURCHASEPRICE")).setValue(standardPreis(id, pptEinkaufspreise));
        produkte->field(QStringLiteral("DEFAULTSALEPRICE")).setValue(standardPreis(id, pptVerkaufspreise));
        allesGepostet &= postenOderVerwerfen(*produkte, QStringLiteral("Fehler beim Speichern der Standard-Preise aufgetreten. [%s]"));
        fortschritt.schritt(nummer, anzahl);
    }
    return allesGepostet ? 0 : 253;
}

bool PreiseInWaehrungVorhanden(db::FbTransaction *Transaktion, std::int32_t WaehrungsID)
{
    // Currency 1 is the base currency; it and lower IDs are answered without a query.
    if (WaehrungsID <= 1)
        return false;
    TempCursor c = openCursor(Transaktion, {QStringLiteral("select count(ID) as ANZAHL from BAS_PRODUCTS_PRICES where CURRENCY = :CURRENCY")},
                              {{"CURRENCY", WaehrungsID}});
    return hasRow(*c) && c->field(QStringLiteral("ANZAHL")).asInteger() > 0;
}

// Reads every calculation together with its sales row and follows the price references in PARTS to
// the rows they read. Results are added to the two lists, which are not cleared, so what the
// caller already has in them stays.
std::uint8_t VKPreisKalkulationenInFremdwaehrungErmitteln(db::FbTransaction *Transaktion, std::int32_t /*WaehrungsID*/,
                                                         TDatensatzIDs &PreisIDs, TDatensatzIDs &ProduktIDs)
{
    TempQuery q = detail::dm().HoleFreieTEMPQuery(Transaktion);
    q->sql() << QStringLiteral("select BAS_PRODUCT_PRICE_CALCULATIONS.PRICEID, BAS_PRODUCT_PRICE_CALCULATIONS.PRODUCTID, "
                               "BAS_PRODUCT_PRICE_CALCULATIONS.PARTS, BAS_PRODUCTS_PRICES.CURRENCY")
             << QStringLiteral("from BAS_PRODUCT_PRICE_CALCULATIONS inner join BAS_PRODUCTS_PRICES on "
                               "BAS_PRODUCT_PRICE_CALCULATIONS.PRICEID = BAS_PRODUCTS_PRICES.ID")
             << QStringLiteral("where BAS_PRODUCT_PRICE_CALCULATIONS.ID > 0");
    q->open();
    // The pair \r\n has to come first in the pattern, otherwise a Windows line end would count as
    // two breaks.
    const QRegularExpression zeilenende(QStringLiteral("\r\n|\n|\r"));
    for (; !q->eof(); q->next()) {
        const std::int32_t preisID = q->field(QStringLiteral("PRICEID")).asInteger();
        const std::int32_t produktID = q->field(QStringLiteral("PRODUCTID")).asInteger();
        // A sales row in a foreign currency follows every rate change, whatever it reads.
        const bool eigeneFremd = q->field(QStringLiteral("CURRENCY")).asInteger() > 1;
        bool betroffen = eigeneFremd;
        TDatensatzIDs referenzProdukte;
        const QString parts = q->field(QStringLiteral("PARTS")).asString().trimmed();
        for (const QString &zeile : parts.split(zeilenende)) {
            // PARTS holds one component per line, and only lines containing this mark refer to
            // another price row. An empty PARTS gives a single empty line, which is skipped here.
            if (!zeile.contains(QLatin1String("NPREIS_"), Qt::CaseInsensitive))
                continue;
            const QStringList felder = zeile.split(QLatin1Char('|'));
            // The third field, between the bars, is the ID of the price row read. Too few fields
            // or text that is no number give 0, and the line is passed over.
            const int referenz = felder.size() >= 3 ? detail::intOr(felder.at(2), 0) : 0;
            if (referenz <= 0)
                continue;
            TempCursor r = openCursor(Transaktion, {QStringLiteral("select PRODUCTID, CURRENCY from BAS_PRODUCTS_PRICES where ID = :ID")},
                                      {{"ID", referenz}});
            // A reference to a deleted price row is ignored and does not make the calculation
            // count as affected.
            if (!hasRow(*r))
                continue;
            // For a sales row in a foreign currency, the product of every referenced row is noted,
            // even one in the base currency. Otherwise only references in a foreign currency
            // count.
            if (eigeneFremd || r->field(QStringLiteral("CURRENCY")).asInteger() >= 2) {
                betroffen = true;
                detail::addUnique(referenzProdukte, r->field(QStringLiteral("PRODUCTID")).asInteger());
            }
        }
        if (!betroffen)
            continue;
        // For example, a sales row of product 5 in currency 1 that reads a row of product 7 in
        // currency 2 adds its own price ID once, and products 5 and 7. If that row were in
        // currency 1 as well, nothing would be added.
        detail::addUnique(PreisIDs, preisID);
        detail::addUnique(ProduktIDs, produktID);
        for (const qint32 id : referenzProdukte)
            detail::addUnique(ProduktIDs, id);
    }
    return 0;
}

} // namespace ferolt::products
