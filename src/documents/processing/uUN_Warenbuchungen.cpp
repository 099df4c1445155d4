/*
 * Keeps the stock journal MOV_STOCK_RECORDS and the figures derived from it: current stock, stock
 * value, and the delivery state of purchase orders. Stock is never stored as a balance here;
 * ErmittleLagerbestand sums the signed amounts of the stock-relevant rows, and the writing
 * functions use that sum for RESULTING_AMOUNT. Inventories, delivery notes and goods receipts each
 * have their own writer, while WareneingangZuruecksetzen takes receipts back and recalculates the
 * order positions before the order's state. The database work runs in the transaction the caller
 * passes in, and nothing here commits it. A result of 254 means that a row could not be deleted or
 * an order's state not stored, so the caller has to roll back.
 */
#include "uUN_Warenbuchungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Loeschen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"

#include <algorithm>
#include <functional>

namespace ferolt::processing {

// Throws std::logic_error instead of handing out a null reference, so callers need no check of
// their own. The queries and cursors used below are borrowed from this module, which therefore has
// to exist before any function that reads or writes the database.
TFO_HauptdatenModulDM &hauptdatenModul()
{
    TFO_HauptdatenModulDM *d = TFO_HauptdatenModulDM::instance();
    if (!d)
        throw std::logic_error("Das Hauptdatenmodul fehlt");
    return *d;
}

namespace {

TFO_HauptdatenModulDM &dm() { return hauptdatenModul(); }

// Generator that supplies the ID of appended journal rows; the writers below set no ID themselves.
const QString StockRecordsGenerator = QStringLiteral("MOV_STOCK_RECORDS_PRIMARYKEY");

// The live query of one journal row (or of the rows of a condition), prepared once.
void liveStockQuery(db::FbQuery &q, const QString &condition)
{
    // The condition goes into the statement as it stands and may hold named parameters. The query
    // is only prepared here: the caller sets the parameters and opens it, and for another
    // parameter value closes it, sets the value and opens it again.
    q.sql() << QStringLiteral("select * from MOV_STOCK_RECORDS") << QStringLiteral("where ") + condition;
    q.setLive(true);
    q.setReadOnly(false); // the pool lends its queries read-only
    q.addGeneratorLink(QStringLiteral("ID"), StockRecordsGenerator);
}

// Counterpart of liveStockQuery for order positions. The callers locate or select an existing
// position and edit it; none of them appends.
void livePurchaseOrderPositions(db::FbQuery &q, const QString &condition)
{
    q.sql() << QStringLiteral("select * from MOV_PURCHASE_ORDERS_POSITIONS") << QStringLiteral("where ") + condition;
    q.setLive(true);
    q.setReadOnly(false); // edited only: no generator for new rows
}

// The position column of a document kind in the journal; empty for other kinds.
QString positionColumn(documents::TVorgangsArt art)
{
    // The numbers are the same ones the journal holds in INSTANCE_TYPE: rows of delivery notes are
    // written with 2, of inventories with 10. An empty result makes ErmittleLagerbestand drop its
    // position filter altogether, so a new kind that has to leave out its own row needs a case
    // here.
    switch (art) {
    case 2: return QStringLiteral("DELIVERYPOSID");
    case 3: return QStringLiteral("INVOICEPOSID");
    case 7: return QStringLiteral("PURCHASEORDERPOSID");
    case 10: return QStringLiteral("INVENTORYPOSID");
    default: return QString();
    }
}

// A view column per product; untouched when the view has no row for it.
// The order's delivery state and, with mitDatum, the delivery date it implies, in one statement.
bool orderStateWritten(db::FbTransaction *t, std::int32_t bestellung, TLieferStatus status, bool mitDatum = true)
{
    // Only a complete delivery carries a date; with mitDatum, any other state clears it. Without
    // mitDatum the statement leaves DELIVERY_DATE out, so a date already stored survives.
    QString satz = QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE=%1").arg(int(status));
    // The workstation's time, not the database's 'NOW': a server in another zone dated the order wrong.
    if (mitDatum)
        satz += status == tlsVollstaendigGeliefert ? QStringLiteral(", DELIVERY_DATE=") + JetztAlsSqlText() : QStringLiteral(", DELIVERY_DATE=null");
    return DatensaetzeAktualisieren(t, QStringLiteral("MOV_PURCHASE_ORDERS"), satz, QStringLiteral("ID = %1").arg(bestellung));
}

} // namespace

// Assigns a freshly constructed value, so a record that is reused carries over nothing from the
// booking before it.
void InitialisiereWarenbuchung(TWarenbuchung &Warenbuchung) { Warenbuchung = TWarenbuchung(); }

// Sums the journal for one product in one storage area. The optional arguments narrow the sum: a
// position or a single journal row can be left out, so that a row about to be rewritten does not
// count itself, and a valid Zeitgrenze gives the stock as of that time. The limit compares
// EDITDATE, not RECORD_DATE, so a booking counts from when it was last edited.
double ErmittleLagerbestand(db::FbTransaction *Transaktion, std::int32_t ProduktID, std::int32_t LagerortID,
                            std::int32_t AuszulassendePositionsID, documents::TVorgangsArt VorgangsArt,
                            std::int32_t AuszulassendeID, const QDateTime &Zeitgrenze)
{
    TempCursor c = dm().HoleFreienTEMPCursor(Transaktion);
    // The product's index finds the rows; the key's and the area's would walk the whole journal.
    c->sql() << QStringLiteral("select sum(AMOUNT) as GESAMTBESTAND from MOV_STOCK_RECORDS")
             << QStringLiteral("where (ID + 0 > 0) and (PRODUCTID = :PRODUCTID) and (STORAGE_AREA_ID_SOURCE + 0 = :STORAGE_AREA_ID_SOURCE)")
             << QStringLiteral("and (STOCK_RELEVANT = -1)");
    // The tests that add a placeholder to the statement are repeated below where its value is set.
    // Both have to stay alike, or a parameter is set that the statement lacks, or one remains
    // without a value.
    const QString spalte = positionColumn(VorgangsArt);
    // The null branch is essential: in SQL a comparison with null is not true, so without it each
    // row of another kind, whose column is empty, would drop out of the sum along with the
    // position meant.
    if (AuszulassendePositionsID > 0 && !spalte.isEmpty())
        c->sql() << QStringLiteral("and ((%1 <> :POSID) or (%1 is null))").arg(spalte);
    if (AuszulassendeID > 0)
        c->sql() << QStringLiteral("and (ID <> :OWNID)");
    // The limit is a parameter, never date text in the statement.
    if (Zeitgrenze.isValid())
        c->sql() << QStringLiteral("and (EDITDATE <= :EDITDATE)");
    c->param(QStringLiteral("PRODUCTID")).setInteger(ProduktID);
    c->param(QStringLiteral("STORAGE_AREA_ID_SOURCE")).setInteger(LagerortID);
    if (AuszulassendePositionsID > 0 && !spalte.isEmpty())
        c->param(QStringLiteral("POSID")).setInteger(AuszulassendePositionsID);
    if (AuszulassendeID > 0)
        c->param(QStringLiteral("OWNID")).setInteger(AuszulassendeID);
    if (Zeitgrenze.isValid())
        c->param(QStringLiteral("EDITDATE")).setDateTime(Zeitgrenze);
    c->open();
    // The sum over no rows is null, which reads as 0, so a product without bookings has a stock of
    // 0.
    return c->eof() ? 0.0 : c->fieldByIndex(0).asDouble();
}

// Single-product form of the list version below. A product missing from BAS_PRODUCTS still gives a
// result, with its figures at their defaults, because the list version enters each requested ID
// before it reads.
std::int8_t HoleBestandsInformationen(db::FbTransaction *Transaktion, std::int32_t ProduktID,
                                      TBestandsInformationen &Informationen)
{
    QHash<std::int32_t, TBestandsInformationen> alle;
    HoleBestandsInformationen(Transaktion, {ProduktID}, alle);
    Informationen = alle.value(ProduktID);
    return 0;
}

namespace {
// The views of the figures, in the order of their columns.
struct ZahlenSicht
{
    std::uint8_t zahl;
    QLatin1String sicht, spalte;
};
// The position in this table is the contract between the functions below: BestandsZahlenSpalten
// emits columns in this order and BestandsZahlenLesen addresses wert by the same index. Inserting
// or moving a row means changing the indices there too. The reserved figure takes two rows, so the
// flag bzReserviert yields two columns.
const ZahlenSicht ZahlenSichten[] = {
    {bzAufLager, QLatin1String("VIE_PRODUCTS_STOCKINFO_INSTOCK"), QLatin1String("TOTAL_INSTOCK")},
    {bzReserviert, QLatin1String("VIE_PRODUCTS_STOCKINFO_IN_ORDER"), QLatin1String("TOTAL_IN_ORDER")},
    {bzReserviert, QLatin1String("VIE_PRODUCTS_STOCKINFO_DELIVERD"), QLatin1String("TOTAL_DELIVERED")},
    {bzBestellt, QLatin1String("VIE_PRODUCTS_STOCKINFO_ORDERED"), QLatin1String("TOTAL_ORDERED")},
    {bzVorgemerkt, QLatin1String("VIE_PRODUCTS_STOCKINFO_QUEUED"), QLatin1String("TOTAL_QUEUED")},
};
} // namespace

// Builds the select list for the requested figures, one subselect per table row, so that a caller
// can add the figures to a query of its own. ProduktSpalte is the outer query's product column,
// such as P.ID. The result has no leading or trailing comma and is empty if no flag matches.
QString BestandsZahlenSpalten(const QString &ProduktSpalte, std::uint8_t Zahlen, const QString &Wenn)
{
    QStringList spalten;
    for (const ZahlenSicht &z : ZahlenSichten) {
        if (!(Zahlen & z.zahl))
            continue;
        const QString wert = QStringLiteral("(select %1 from %2 where PRODUCTID = %3)").arg(z.spalte, z.sicht, ProduktSpalte);
        // Without an else branch, rows that do not meet the condition deliver null, and the
        // subselect is needed only for those that do.
        spalten << (Wenn.isEmpty() ? wert : QStringLiteral("case when %1 then %2 end").arg(Wenn, wert));
    }
    return spalten.join(QStringLiteral(", "));
}

// Reads back what BestandsZahlenSpalten selected, starting at column Ab. Zahlen has to be the same
// value as there, since nothing in the row tells which figure a column holds.
TBestandsInformationen BestandsZahlenLesen(db::DataSet &Zeile, int Ab, std::uint8_t Zahlen)
{
    double wert[std::size(ZahlenSichten)] = {};
    for (std::size_t i = 0; i < std::size(ZahlenSichten); ++i)
        if (Zahlen & ZahlenSichten[i].zahl)
            wert[i] = Zeile.fieldByIndex(Ab++).asDouble();
    TBestandsInformationen b;
    b.GesamtAufLager = wert[0];
    // Reserved is what is ordered by customers less what was delivered, never below 0. With 10 in
    // order, 4 delivered and 20 in stock, 6 are reserved and 14 available; with 4 in order and 10
    // delivered, nothing is reserved and all 20 are available.
    b.GesamtReserviert = std::max(wert[1] - wert[2], 0.0);
    // Meaningful only if both bzAufLager and bzReserviert were requested, because a figure left
    // out counts as 0 here.
    b.GesamtVerfuegbar = b.GesamtAufLager - b.GesamtReserviert;
    b.GesamtBestellt = wert[3];
    b.GesamtVorgemerkt = wert[4];
    return b;
}

std::int8_t HoleBestandsInformationen(db::FbTransaction *Transaktion, const QList<std::int32_t> &ProduktIDs,
                                      QHash<std::int32_t, TBestandsInformationen> &Informationen, std::uint8_t Zahlen)
{
    // The result is emptied and then gets an entry for each ID before the database is asked.
    // Duplicates in the list fall together as hash keys, and an ID without a product keeps its
    // default figures, so callers find every ID they passed.
    Informationen.clear();
    for (std::int32_t id : ProduktIDs)
        Informationen.insert(id, TBestandsInformationen());
    // Without a requested figure the select list would end in a comma and the statement would be
    // invalid.
    if (Informationen.isEmpty() || !(Zahlen & bzAlle))
        return 0;
    const QList<std::int32_t> ids = Informationen.keys();
    TempCursor c = dm().HoleFreienTEMPCursor(Transaktion);
    // The IDs are the program's own integers; chunks keep each list within the engine's limit.
    constexpr int Stueck = 1000;
    // 2500 different IDs make three statements, with 1000, 1000 and 500 IDs. The cursor is
    // borrowed once and reused, so it is closed and its text cleared before each chunk; otherwise
    // the new lines would be added to the old statement.
    for (qsizetype von = 0; von < ids.size(); von += Stueck) {
        QStringList liste;
        for (qsizetype i = von; i < std::min(ids.size(), von + Stueck); ++i)
            liste << QString::number(ids[i]);
        c->close();
        c->sql().clear();
        c->sql() << QStringLiteral("select P.ID, %1 from BAS_PRODUCTS P").arg(BestandsZahlenSpalten(QStringLiteral("P.ID"), Zahlen))
                 << QStringLiteral("where (P.ID in (%1))").arg(liste.join(QLatin1Char(',')));
        // Column 0 is the product's ID, so the figures begin at column 1.
        for (c->open(); !c->eof(); c->next())
            Informationen[c->fieldByIndex(0).asInteger()] = BestandsZahlenLesen(*c, 1, Zahlen);
    }
    c->close();
    return 0;
}

// Returns the purchase and the sales value of the whole stock. The rounding happens inside the
// stored procedure, which gets the number of decimals of unit prices from the settings, or 2 if no
// settings are active.
std::int8_t ErmittleLagerwert(db::FbTransaction *Transaktion, double &EinkaufsWert, double &VerkaufsWert)
{
    const TGrundEinstellungen *ge = AktiveGrundEinstellungen();
    TempCursor c = dm().HoleFreienTEMPCursor(Transaktion);
    c->sql() << QStringLiteral("select sum(STOCKVALUE_P), sum(STOCKVALUE_S) from SP_PRODUCTS_STOCKINFO_OVERALL(:ROUND_PRECISION) where (ID > 0)");
    c->param(QStringLiteral("ROUND_PRECISION")).setInteger(ge ? ge->NachkommaStellenEinzelpreis : 2);
    c->open(); // a sum has its one row, null (0) without products
    EinkaufsWert = c->fieldByIndex(0).asDouble();
    VerkaufsWert = c->fieldByIndex(1).asDouble();
    return 0;
}

// Books the counted differences of an inventory as journal rows, one for each position whose
// difference is not 0. It only appends and does not look for rows the inventory already has, so it
// is meant to run once per inventory.
std::int8_t InventurdifferenzenBuchen(db::FbTransaction *Transaktion, std::int32_t InventurID)
{
    TempQuery pos = dm().HoleFreieTEMPQuery(Transaktion);
    pos->sql() << QStringLiteral("select * from MOV_INVENTORIES_POSITIONS")
               << QStringLiteral("where (INVENTORYID = :INVENTORYID) and (DIFFERENCE_AMOUNT <> 0)");
    pos->param(QStringLiteral("INVENTORYID")).setInteger(InventurID);
    pos->open();
    if (pos->eof())
        return 0;
    TempQuery s = dm().HoleFreieTEMPQuery(Transaktion);
    liveStockQuery(*s, QStringLiteral("(ID = -1000)")); // no row: only appended to
    s->open();
    for (; !pos->eof(); pos->next()) {
        s->append();
        // EDITDATE is the time of booking, while RECORD_DATE below takes the time the position was
        // counted. As the stock sum limits by EDITDATE, the difference takes effect only from the
        // booking on.
        const QDateTime jetzt = QDateTime::currentDateTime();
        const QVariant erfasser = pos->field(QStringLiteral("RECORDED_BY")).value();
        const QVariant lagerort = pos->field(QStringLiteral("STORAGE_AREA_ID")).value();
        s->field(QStringLiteral("LOCATION")).setInteger(companycontext::installationId());
        s->field(QStringLiteral("INSERTUSER")).setValue(erfasser);
        s->field(QStringLiteral("EDITUSER")).setValue(erfasser);
        s->field(QStringLiteral("INSERTDATE")).setDateTime(jetzt);
        s->field(QStringLiteral("EDITDATE")).setDateTime(jetzt);
        s->field(QStringLiteral("INSTANCE_ID")).setInteger(InventurID);
        s->field(QStringLiteral("INSTANCE_TYPE")).setInteger(10);
        s->field(QStringLiteral("PRODUCTID")).setValue(pos->field(QStringLiteral("PRODUCTID")).value());
        s->field(QStringLiteral("RECORD_DATE")).setValue(pos->field(QStringLiteral("RECORDED_AT")).value());
        s->field(QStringLiteral("RECORD_TYPE")).setInteger(tbaetInventurAenderung);
        s->field(QStringLiteral("STORAGE_AREA_ID_SOURCE")).setValue(lagerort);
        s->field(QStringLiteral("STORAGE_AREA_ID_TARGET")).setValue(lagerort);
        s->field(QStringLiteral("INVENTORYPOSID")).setValue(pos->field(QStringLiteral("ID")).value());
        // The difference is signed and the counted amount is the new stock: for a position with
        // DIFFERENCE_AMOUNT -3 and ACTUAL_AMOUNT 7, the row changes the stock by -3 and records 7
        // as the result. Nothing is summed here, unlike in the other writers.
        s->field(QStringLiteral("AMOUNT")).setValue(pos->field(QStringLiteral("DIFFERENCE_AMOUNT")).value());
        s->field(QStringLiteral("RESULTING_AMOUNT")).setValue(pos->field(QStringLiteral("ACTUAL_AMOUNT")).value());
        s->field(QStringLiteral("NOTES")).setValue(pos->field(QStringLiteral("NOTES")).value());
        s->field(QStringLiteral("STOCK_RELEVANT")).setInteger(-1);
        s->post();
    }
    return 0;
}

// Brings the journal in line with the positions of a delivery note. It can be repeated after each
// change of the note: rows without a matching position are deleted, existing ones are edited and
// missing ones appended, so no position is booked twice.
std::int8_t WarenbuchungenZuLieferscheinSchreiben(db::FbTransaction *Transaktion, std::int32_t LieferscheinID)
{
    // Rows of positions no longer booked (deleted in the editor, product changed to one without
    // stock keeping) would keep changing the stock.
    {
        TempQuery weg = dm().HoleFreieTEMPQuery(Transaktion);
        weg->sql() << QStringLiteral("delete from MOV_STOCK_RECORDS S")
                   << QStringLiteral("where (S.ID > 0) and (S.INSTANCE_TYPE = 2) and (S.INSTANCE_ID = :DELIVERYID)")
                   << QStringLiteral("and not exists (select 1 from MOV_DELIVERIES_POSITIONS P")
                   << QStringLiteral("  inner join BAS_PRODUCTS B on (B.ID = P.PRODUCTID)")
                   << QStringLiteral("  where (P.ID = S.DELIVERYPOSID) and (P.DELIVERYID = :DELIVERYID) and (B.KEEP_STOCK_RECORD = -1))");
        // The deletion comes before the test for positions, so a note that has lost all its
        // bookable positions also loses its journal rows.
        weg->param(QStringLiteral("DELIVERYID")).setInteger(LieferscheinID);
        weg->execute();
    }
    TempQuery pos = dm().HoleFreieTEMPQuery(Transaktion);
    pos->sql() << QStringLiteral("select P.* from MOV_DELIVERIES_POSITIONS P")
               << QStringLiteral("inner join BAS_PRODUCTS B on (B.ID = P.PRODUCTID)")
               << QStringLiteral("where (P.DELIVERYID = :DELIVERYID) and (B.KEEP_STOCK_RECORD = -1)");
    pos->param(QStringLiteral("DELIVERYID")).setInteger(LieferscheinID);
    pos->open();
    if (pos->eof())
        return 0;
    TempQuery s = dm().HoleFreieTEMPQuery(Transaktion);
    liveStockQuery(*s, QStringLiteral("(DELIVERYPOSID = :DELIVERYPOSID)"));
    for (; !pos->eof(); pos->next()) {
        const std::int32_t posID = pos->field(QStringLiteral("ID")).asInteger();
        const double menge = pos->field(QStringLiteral("AMOUNT")).asDouble();
        // One query serves all positions. It has to be closed before the next position's ID is
        // set, so that opening it fetches that position's row.
        s->close();
        s->param(QStringLiteral("DELIVERYPOSID")).setInteger(posID);
        s->open();
        const bool neu = s->eof();
        if (neu)
            s->append();
        else
            s->edit();
        s->field(QStringLiteral("LOCATION")).setInteger(companycontext::installationId());
        // These columns bear the same name in both tables and are copied unchanged, also into an
        // existing row. EDITDATE thus follows the position, and a stock sum with a time limit
        // counts the row from the position's last edit.
        for (const char *spalte : {"INSERTUSER", "INSERTDATE", "EDITUSER", "EDITDATE", "INSTANCECHAIN_ID", "PRODUCTID"})
            s->field(QLatin1String(spalte)).setValue(pos->field(QLatin1String(spalte)).value());
        s->field(QStringLiteral("INSTANCE_ID")).setInteger(LieferscheinID);
        s->field(QStringLiteral("INSTANCE_TYPE")).setInteger(2);
        s->field(QStringLiteral("RECORD_DATE")).setValue(pos->field(QStringLiteral("INSERTDATE")).value());
        s->field(QStringLiteral("RECORD_TYPE")).setInteger(tbaetWarenausgangVerkauf);
        // Deliveries are booked on storage area 1. The sum for RESULTING_AMOUNT below passes the
        // same 1, and the two have to change together.
        s->field(QStringLiteral("STORAGE_AREA_ID_SOURCE")).setInteger(1);
        s->field(QStringLiteral("STORAGE_AREA_ID_TARGET")).setInteger(1);
        s->field(QStringLiteral("DELIVERYPOSID")).setInteger(posID);
        // The old amount has to be read before the next line overwrites it.
        const double alt = neu ? 0.0 : s->field(QStringLiteral("AMOUNT")).asDouble();
        s->field(QStringLiteral("AMOUNT")).setDouble(-menge);
        // An unchanged amount keeps the stock it once resulted in.
        if (alt != -menge)
            s->field(QStringLiteral("RESULTING_AMOUNT"))
                .setDouble(ErmittleLagerbestand(Transaktion, pos->field(QStringLiteral("PRODUCTID")).asInteger(), 1, posID, 2, 0)
                           - menge);
        s->field(QStringLiteral("STOCK_RELEVANT")).setInteger(-1);
        s->post();
    }
    return 0;
}

// Appends the bookings and, if asked, writes the delivery data to the order positions and the
// state to the order. Returns -1 for an empty list, 0 on success and 254 if the order's state
// could not be stored.
int WarenbuchungenSchreiben(db::FbTransaction *Transaktion, const TWarenbuchungen &Warenbuchungen,
                            bool PositionsUndKopfdatenSchreiben, const documents::TPositionsLieferdatenListe &Lieferdaten,
                            TLieferStatus NeuerLieferStatus)
{
    if (Warenbuchungen.isEmpty())
        return -1;
    TempQuery s = dm().HoleFreieTEMPQuery(Transaktion);
    liveStockQuery(*s, QStringLiteral("(ID = -1000)")); // no row: only appended to
    s->open();
    for (const TWarenbuchung &b : Warenbuchungen) {
        s->append();
        companycontext::stampAudit(*s, true);
        s->field(QStringLiteral("PRODUCTID")).setInteger(b.ProduktID);
        // A booking without a valid date leaves RECORD_DATE unset instead of storing an invalid
        // one.
        if (b.BuchungsDatum.isValid())
            s->field(QStringLiteral("RECORD_DATE")).setDateTime(b.BuchungsDatum);
        s->field(QStringLiteral("RECORD_TYPE")).setInteger(b.BuchungsTyp);
        s->field(QStringLiteral("STORAGE_AREA_ID_SOURCE")).setInteger(b.LagerortIDQuelle);
        // The stock sum looks only at the source area. A target that differs from it is recorded
        // in the row but does not add to the target's stock.
        s->field(QStringLiteral("STORAGE_AREA_ID_TARGET")).setInteger(b.LagerortIDZiel);
        // 0 names no position; the key to the purchase-order positions takes none.
        if (b.BestellPosID > 0)
            s->field(QStringLiteral("PURCHASEORDERPOSID")).setInteger(b.BestellPosID);
        s->field(QStringLiteral("INSTANCECHAIN_ID")).setInteger(b.VorgangskettenID);
        s->field(QStringLiteral("INSTANCE_TYPE")).setInteger(b.VorgangsArt);
        s->field(QStringLiteral("INSTANCE_ID")).setInteger(b.VorgangsID);
        s->field(QStringLiteral("AMOUNT")).setDouble(b.Anzahl);
        // Nothing is left out of this sum, since the new row is not posted yet and its amount is
        // added by hand. Each row is posted before the next sum, so with a stock of 10, two
        // bookings of 5 and 3 for the same product and area result in 15 and 18. Bookings that are
        // not stock-relevant get no resulting amount.
        if (b.Bestandsfuehrungsrelevant)
            s->field(QStringLiteral("RESULTING_AMOUNT"))
                .setDouble(ErmittleLagerbestand(Transaktion, b.ProduktID, b.LagerortIDQuelle, 0, documents::KeineVorgangsArt, 0)
                           + b.Anzahl);
        if (!b.Anmerkungen.isEmpty())
            s->field(QStringLiteral("NOTES")).setString(b.Anmerkungen);
        s->field(QStringLiteral("STOCK_RELEVANT")).setInteger(b.Bestandsfuehrungsrelevant ? -1 : 0);
        s->post();
    }
    if (!PositionsUndKopfdatenSchreiben)
        return 0;

    TempQuery p = dm().HoleFreieTEMPQuery(Transaktion);
    livePurchaseOrderPositions(*p, QStringLiteral("(ID = :ID)"));
    // The amounts arrive already calculated and replace the stored ones; nothing is added up here.
    // A position that no longer exists is passed over.
    for (const documents::TPositionsLieferdaten &l : Lieferdaten) {
        p->close();
        p->param(QStringLiteral("ID")).setInteger(l.PositionsID);
        p->open();
        if (p->eof())
            continue;
        p->edit();
        p->field(QStringLiteral("EDITUSER")).setInteger(currentuser::id());
        p->field(QStringLiteral("EDITDATE")).setDateTime(QDateTime::currentDateTime());
        if (l.IstKomplettGeliefert)
            p->field(QStringLiteral("DELIVERY_DATE")).setDateTime(QDateTime::currentDateTime());
        p->field(QStringLiteral("DELIVERY_INPUTAMOUNT")).setDouble(l.Liefermenge_Eingegeben);
        p->field(QStringLiteral("DELIVERY_AMOUNT")).setDouble(l.Liefermenge_Errechnet);
        p->field(QStringLiteral("DELIVERY_COMPLETE")).setInteger(l.IstKomplettGeliefert ? -1 : 0);
        p->field(QStringLiteral("OPEN_AMOUNT")).setDouble(l.NochZuLiefern);
        p->post();
    }
    // A state that could not be stored is a failure the caller rolls back, not a success.
    const std::int32_t bestellung = Warenbuchungen.first().VorgangsID;
    if (!orderStateWritten(Transaktion, bestellung, NeuerLieferStatus))
        return 254;
    return 0;
}

// Takes goods receipts back in one of two ways. An empty list removes all journal rows of a
// purchase order and resets its positions to undelivered; for other document kinds it does
// nothing. A filled list removes just those rows and subtracts their amounts from the positions.
// PositionenZuruecksetzen = false stops after the journal in both cases.
std::uint8_t WareneingangZuruecksetzen(db::FbTransaction *Transaktion, std::int32_t VorgangsID,
                                       documents::TVorgangsArt VorgangsArt, bool PositionenZuruecksetzen,
                                       const TWarenbuchungen &Warenbuchungen)
{
    if (Warenbuchungen.isEmpty()) {
        if (VorgangsArt != 7)
            return 0;
        const TLoeschOptionen o{}; // no question, no message, rows held elsewhere stay
        const std::uint8_t r = DatensaetzeLoeschen(Transaktion, QStringLiteral("MOV_STOCK_RECORDS"),
                                                   QStringLiteral("(INSTANCE_ID = %1) and (INSTANCE_TYPE = 7)").arg(VorgangsID), o);
        // A row another user holds stays; the delivery data then still describes it.
        if (r != 1)
            return 254;
        if (!PositionenZuruecksetzen)
            return 0;
        TempQuery u = dm().HoleFreieTEMPQuery(Transaktion);
        // With all receipts gone, nothing has to be calculated: each position of the order is open
        // again with its full amount, and the order's state is open without a date.
        u->sql() << QStringLiteral("update MOV_PURCHASE_ORDERS_POSITIONS")
                 << QStringLiteral("set DELIVERY_AMOUNT = 0, DELIVERY_INPUTAMOUNT = 0, OPEN_AMOUNT = AMOUNT, DELIVERY_COMPLETE = 0, "
                                   "DELIVERY_DATE = null")
                 << QStringLiteral("where PURCHASE_ORDERID = :PURCHASE_ORDERID");
        u->param(QStringLiteral("PURCHASE_ORDERID")).setInteger(VorgangsID);
        u->execute();
        if (!orderStateWritten(Transaktion, VorgangsID, tlsOffen))
            return 254;
        return 0;
    }

    {
        // A row another user holds keeps every row of the list, as the documented 254 says.
        db::SavepointScope punkt(Transaktion, QStringLiteral("WareneingangZuruecksetzen"));
        TempQuery d = dm().HoleFreieTEMPQuery(Transaktion);
        d->sql() << QStringLiteral("delete from MOV_STOCK_RECORDS where ID = :ID");
        try {
            for (const TWarenbuchung &b : Warenbuchungen) {
                d->param(QStringLiteral("ID")).setInteger(b.ID);
                d->execute();
            }
        } catch (const db::FbError &e) {
            // Only a row held by another user becomes the result 254. Other database errors pass
            // on to the caller, and as keep() was not reached, the savepoint is not kept then
            // either.
            if (!e.isLockConflict() && !e.isDeadlock())
                throw;
            return 254; // the savepoint, not kept, puts the rows deleted so far back
        }
        // Reached only when all rows are deleted. From here on the savepoint no longer protects
        // them: a 254 returned further down leaves the deletions in the transaction until the
        // caller rolls it back.
        punkt.keep();
    }
    if (!PositionenZuruecksetzen)
        return 0;
    TempQuery p = dm().HoleFreieTEMPQuery(Transaktion);
    livePurchaseOrderPositions(*p, QStringLiteral("(PURCHASE_ORDERID = :ID)"));
    p->param(QStringLiteral("ID")).setInteger(VorgangsID);
    p->open();
    // Several bookings may belong to the same position. Each pass locates the position again and
    // starts from the values posted by the pass before, so their amounts add up. Bookings whose
    // position is not in this order are passed over.
    for (const TWarenbuchung &b : Warenbuchungen) {
        if (!p->locate({QStringLiteral("ID")}, {b.BestellPosID}))
            continue;
        p->edit();
        // Never below nothing delivered, as the editor's take-back keeps it.
        const double geliefert = std::max(0.0, p->field(QStringLiteral("DELIVERY_AMOUNT")).asDouble() - b.Anzahl);
        p->field(QStringLiteral("DELIVERY_AMOUNT")).setDouble(geliefert);
        p->field(QStringLiteral("DELIVERY_INPUTAMOUNT"))
            .setDouble(std::max(0.0, p->field(QStringLiteral("DELIVERY_INPUTAMOUNT")).asDouble() - b.Anzahl));
        // The open amount follows what is still delivered: taking back part of an over-delivery
        // may leave the position complete.
        const double offen = std::max(0.0, p->field(QStringLiteral("AMOUNT")).asDouble() - geliefert);
        p->field(QStringLiteral("OPEN_AMOUNT")).setDouble(offen);
        if (offen > 0) {
            p->field(QStringLiteral("DELIVERY_COMPLETE")).setInteger(0);
            p->field(QStringLiteral("DELIVERY_DATE")).clear();
        }
        p->post();
    }
    if (VorgangsArt == 7) {
        // Has to follow the loop, because the state is summed from the open amounts just posted.
        const TLieferStatus status = ErmittleBestellungsLieferstatus(Transaktion, VorgangsID);
        // A complete order keeps the date of its last receipt.
        if (!orderStateWritten(Transaktion, VorgangsID, status, status != tlsVollstaendigGeliefert))
            return 254;
    }
    return 0;
}

// Builds a condition that is true if at least one of the ten description columns holds more than
// blanks. Alias is put directly before the column name and so needs its dot: "P." gives
// P.PRODUCT_DESCRIPTION_L01 to P.PRODUCT_DESCRIPTION_L10, while an empty one gives the bare names.
// The outer parentheses let the result be joined with "and".
QString BeschriebenePositionBedingung(const QString &Alias)
{
    // A description that starts with another character than a blank is one without trimming the
    // blob: trimming makes a temporary blob for every row.
    QStringList teile;
    for (int i = 1; i <= 10; ++i) {
        const QString feld = QStringLiteral("%1PRODUCT_DESCRIPTION_L%2").arg(Alias).arg(i, 2, 10, QLatin1Char('0'));
        teile << QStringLiteral("((octet_length(%1) > 0) and ((%1 not starting with x'20') or (char_length(trim(both x'20' from %1)) > 0)))")
                     .arg(feld);
    }
    return QStringLiteral("(") + teile.join(QStringLiteral(" or ")) + QStringLiteral(")");
}

// Derives the state from the sums over the order's described positions of types 0 and 1. With a
// total of 10, an open amount of 0 means complete, 4 partly delivered and 10 open. It only reads;
// storing the state is left to the caller.
TLieferStatus ErmittleBestellungsLieferstatus(db::FbTransaction *Transaktion, std::int32_t BestellungsID)
{
    TempCursor c = dm().HoleFreienTEMPCursor(Transaktion);
    c->sql() << QStringLiteral("select sum(AMOUNT) as TOTAL_AMOUNT, sum(DELIVERY_AMOUNT) as TOTAL_DELIVERY_AMOUNT,")
             << QStringLiteral("sum(OPEN_AMOUNT) as TOTAL_OPEN_AMOUNT from MOV_PURCHASE_ORDERS_POSITIONS")
             << QStringLiteral("where (PURCHASE_ORDERID = :PURCHASE_ORDERID) and (POSTYPE in (0, 1))")
             << QStringLiteral("and ") + BeschriebenePositionBedingung(QString());
    c->param(QStringLiteral("PURCHASE_ORDERID")).setInteger(BestellungsID);
    c->open();
    if (c->eof())
        return tlsOffen;
    const double gesamt = c->field(QStringLiteral("TOTAL_AMOUNT")).asDouble();
    const double offen = c->field(QStringLiteral("TOTAL_OPEN_AMOUNT")).asDouble();
    // This test has to come before the one for nothing open. Without counted positions both sums
    // are null and read as 0, and the order would otherwise pass as completely delivered.
    if (!(gesamt > 0))
        return tlsOffen;
    if (offen == 0)
        return tlsVollstaendigGeliefert;
    return offen != gesamt ? tlsTeilweiseGeliefert : tlsOffen;
}

// Sets the state alone and leaves DELIVERY_DATE as it is, even when the new state is complete or
// open. Returns 0, or 254 if the state could not be stored.
std::uint8_t BestellungsLieferstatusSetzen(db::FbTransaction *Transaktion, std::int32_t BestellungsID, TLieferStatus Status)
{
    return orderStateWritten(Transaktion, BestellungsID, Status, false) ? 0 : 254;
}

// Counts the journal rows of a document whether or not they are stock-relevant, so a booking that
// does not change the stock also gives true.
bool WarenbuchungenZuVorgangVorhanden(db::FbTransaction *Transaktion, documents::TVorgangsArt VorgangsArt,
                                      std::int32_t VorgangsID)
{
    TempCursor c = dm().HoleFreienTEMPCursor(Transaktion);
    c->sql() << QStringLiteral("select count(ID) from MOV_STOCK_RECORDS")
             << QStringLiteral("where (INSTANCE_ID = :INSTANCE_ID) and (INSTANCE_TYPE = :INSTANCE_TYPE)");
    c->param(QStringLiteral("INSTANCE_ID")).setInteger(VorgangsID);
    c->param(QStringLiteral("INSTANCE_TYPE")).setInteger(VorgangsArt);
    c->open();
    return !c->eof() && c->fieldByIndex(0).asInteger() > 0;
}

} // namespace ferolt::processing
