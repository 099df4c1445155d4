/*
 * Checks the positions of documents against the stock limits and demand settings of their
 * stock-kept products, shows the noteworthy ones in a dialog and hands back the purchase proposals
 * or orders to generate. The entry function at the end first tries to settle the matter per
 * product with one statement per list of IDs; if something may have to be shown, the data module
 * reads the positions and writes one row per finding into an in-memory table. Both routes judge
 * through befund, so a changed rule applies to both. The dialog works directly on that table, so
 * the check has to run before the dialog is built. On confirmation the rows with an action become
 * entries before the dialog closes, and the entry function copies them to its caller.
 */
#include "uFO_BestandsUndBedarfsOptionen01.h"

#include "ModalFormSeam.h"
#include "uFO_WarenbuchungNeuBearbeitenDM.h"
#include "uUN_Warenbuchungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_SpeicherTabellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "ui/grids/ListTitleBar.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemQuery.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/SaveCancelRow.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/PickList.h"
#include "ui/grids/GridColumnSetup.h"
#include "ui/grids/GridLayoutFiles.h"

#include <QAction>
#include <QBrush>
#include <QColor>
#include <QGroupBox>
#include <QHash>
#include <QSet>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>

namespace ferolt::processing {

namespace {

// The statements in zaehlen and UnauffaelligePositionenEntfernen spell this table name out in
// their text, so a new name here has to be entered there as well.
const QString TabelleBestandsUndBedarfsOptionen = QStringLiteral("BestandsgefuehrteProdukte");

// The column of the purchase queue that refers to a position of the given sales document. Any
// other kind, including the purchase order 7, gives an empty string, which would leave the
// statement in vorgemerkteMengen without a column name; its caller therefore skips purchase
// orders.
QString queueSpalte(documents::TVorgangsArt art)
{
    switch (art) {
    case 1: return QStringLiteral("ORDERPOSID");
    case 2: return QStringLiteral("DELIVERYPOSID");
    case 3: return QStringLiteral("INVOICEPOSID");
    default: return {};
    }
}

// The positions of one document type that a check may concern. The products' settings and the
// queued demand are read once per document (productSettings, queuedDemand), not per position.
void positionsAbfrage(db::FbQuery &q, documents::TVorgangsArt art, const QList<std::int32_t> &nurProdukte = {})
{
    // The result is dereferenced without a test, so art must be a kind that has traits; the
    // callers pass 1, 2, 3 or 7.
    const documents::DocumentKindTraits *t = documents::VorgangsArtTraits(art);
    QStringList beschreibungen;
    // Builds the ten language columns with a two-digit suffix, _L01 to _L10. PositionsSpalten and
    // the copying of the description form the names the same way and rely on all ten being
    // selected.
    for (int i = 1; i <= 10; ++i)
        beschreibungen << QStringLiteral("p.PRODUCT_BRIEF_DESCRIPTION_L%1").arg(i, 2, 10, QLatin1Char('0'));
    q.sql() << QStringLiteral("select p.ID, p.POSID, p.POSNO, p.POSTYPE, p.PRODUCTID, p.PRODUCTNO,")
            << beschreibungen.join(QStringLiteral(", ")) + QStringLiteral(", p.ENTITYCODE, p.INPUTAMOUNT, p.AMOUNT")
            << (art == 7 ? QStringLiteral(", p.DELIVERY_DATE, p.DELIVERY_INPUTAMOUNT, p.DELIVERY_AMOUNT, p.DELIVERY_COMPLETE, p.OPEN_AMOUNT")
                         : QString())
            << QStringLiteral("from %1 p").arg(t->VorgangsPositionsTabelle)
            << QStringLiteral("where (p.%1 = :INSTANCEID) and (p.POSTYPE in (0, 1))").arg(t->VorgangsIDFeldname)
            << (art == 7 ? QStringLiteral("and (p.DELIVERY_COMPLETE = 0)") : QString());
    // An empty list means no restriction, not "no products". A caller whose product list is empty
    // has to skip the query itself, as BestandsgefuehrtePositionenPruefen does.
    if (!nurProdukte.isEmpty()) {
        // The program's own integers, within the engine's limit of a list.
        QStringList liste;
        for (std::int32_t id : nurProdukte)
            liste << QString::number(id);
        q.sql() << QStringLiteral("and (p.PRODUCTID in (%1))").arg(liste.join(QLatin1Char(',')));
    }
    // The rows enter the in-memory table in this order, since the check appends them while it
    // walks through the result.
    q.sql() << QStringLiteral("order by p.POSID");
}

// Runs select with "%1" replaced by a list of the IDs, in chunks that keep each list within the
// engine's limit. The IDs are the program's own integers.
void jeIDListe(db::FbQuery &c, const QList<std::int32_t> &ids, const QString &select, const std::function<void(db::FbQuery &)> &zeile)
{
    // With 2500 IDs this gives three statements with 1000, 1000 and 500 IDs. An empty list runs no
    // statement at all, which also avoids an "in ()" that SQL does not accept.
    constexpr int Stueck = 1000;
    for (qsizetype von = 0; von < ids.size(); von += Stueck) {
        QStringList liste;
        for (qsizetype i = von; i < std::min(ids.size(), von + Stueck); ++i)
            liste << QString::number(ids[i]);
        // The same cursor serves every chunk, so the previous result is closed and its text
        // cleared before the next statement is put together.
        c.close();
        c.sql().clear();
        c.sql() << select.arg(liste.join(QLatin1Char(',')));
        for (c.open(); !c.eof(); c.next())
            zeile(c);
    }
    c.close();
}

// The demand settings of a stock-kept product, as stored (a column may be null).
struct Produkt
{
    // Kept as variants so that a null reaches the in-memory table as a null. In befund a null
    // turns into 0 through toInt, which matches none of the demand kinds 1 to 4 and no document
    // kind.
    QVariant einkaufsprodukt, bedarfsArt, bedarfsVorgang;
};

// Products that keep no stock are missing from the result, so contains() on it doubles as the test
// for "stock-kept". An ID that occurs twice in the list does no harm, because insert replaces the
// entry with the same values.
QHash<std::int32_t, Produkt> bestandsgefuehrteProdukte(db::FbTransaction *t, const QList<std::int32_t> &produkte)
{
    QHash<std::int32_t, Produkt> ergebnis;
    TempCursor c = hauptdatenModul().HoleFreienTEMPCursor(t);
    jeIDListe(*c, produkte,
              QStringLiteral("select ID, IS_PURCHASEPRODUCT, DEMAND_GENERATION_KIND, DEMAND_GENERATION_INSTANCE from BAS_PRODUCTS "
                             "where (KEEP_STOCK_RECORD = -1) and (ID in (%1))"),
              [&](db::FbQuery &q) {
                  ergebnis.insert(q.fieldByIndex(0).asInteger(),
                                  Produkt{q.fieldByIndex(1).value(), q.fieldByIndex(2).value(), q.fieldByIndex(3).value()});
              });
    return ergebnis;
}

// The queued demand per position of a sales document, one pass over the queue.
QHash<std::int32_t, double> vorgemerkteMengen(db::FbTransaction *t, documents::TVorgangsArt art, std::int32_t vorgang)
{
    const documents::DocumentKindTraits *k = documents::VorgangsArtTraits(art);
    QHash<std::int32_t, double> ergebnis;
    TempCursor c = hauptdatenModul().HoleFreienTEMPCursor(t);
    c->close();
    c->sql().clear();
    c->sql() << QStringLiteral("select %1, sum(MISSING_AMOUNT) from MOV_PURCHASE_QUEUES where %1 in (select ID from %2 where %3 = :ID) group by %1")
                    .arg(queueSpalte(art), k->VorgangsPositionsTabelle, k->VorgangsIDFeldname);
    // Positions without a queue row do not appear in the result. The caller reads them with
    // value(), which gives 0, meaning that nothing is queued.
    c->param(QStringLiteral("ID")).setInteger(vorgang);
    for (c->open(); !c->eof(); c->next())
        ergebnis.insert(c->fieldByIndex(0).asInteger(), c->fieldByIndex(1).asDouble());
    c->close();
    return ergebnis;
}

// One column of the in-memory table; laenge is the width of a string column and 0 for the other
// types.
struct Feld
{
    const char *name;
    db::FieldType typ;
    int laenge;
};
// The check fills these columns by name, and the dialog, the counting statements and the takeover
// read them by name. A renamed column therefore has to be followed up in all of these places.
const Feld Felder[] = {
    {"ID", db::FieldType::Integer, 0},
    {"INSTANCETYPE", db::FieldType::SmallInt, 0},
    {"INSTANCENO", db::FieldType::String, 100},
    {"INSTANCELABEL", db::FieldType::String, 100},
    {"POSID", db::FieldType::SmallInt, 0},
    {"POSNO", db::FieldType::String, 20},
    {"POSTYPE", db::FieldType::SmallInt, 0},
    {"PRODUCTID", db::FieldType::Integer, 0},
    {"IS_PURCHASEPRODUCT", db::FieldType::SmallInt, 0},
    {"KEEP_STOCK_RECORD", db::FieldType::SmallInt, 0},
    {"DEMAND_GENERATION_KIND", db::FieldType::SmallInt, 0},
    {"DEMAND_GENERATION_INSTANCE", db::FieldType::SmallInt, 0},
    {"PRODUCTNO", db::FieldType::String, 100},
    {"PRODUCT_BRIEF_DESCRIPTION", db::FieldType::String, 50},
    {"ENTITYCODE", db::FieldType::SmallInt, 0},
    {"INPUTAMOUNT", db::FieldType::Double, 0},
    {"AMOUNT", db::FieldType::Double, 0},
    {"WARN_LEVEL_STATE", db::FieldType::SmallInt, 0},
    {"STOCK_LEVEL_STATE", db::FieldType::SmallInt, 0},
    {"MISSING_AMOUNT", db::FieldType::Double, 0},
    {"ACTION_TO_EXECUTE", db::FieldType::SmallInt, 0},
    {"STORAGE_AREA_ID", db::FieldType::Integer, 0},
    {"NEGATIVE_STOCK_DISALLOWED", db::FieldType::SmallInt, 0},
};

// A product's storage conditions in the main storage area by column; a column without a value
// (or a product without conditions) is missing.
using Lagerbedingungen = QHash<QString, std::optional<double>>;

// bedingungenAus looks up each of these names in the query it is given, so every query passed to
// it has to select all of them. pruefdaten builds its select list from this array, but
// lagerbedingungen writes the names out: a new column has to be added there too.
const char *const BedingungsSpalten[] = {"MIN_STOCK_LEVEL", "MAX_STOCK_LEVEL", "WARN_LEVEL_INCOMING_GOODS", "WARN_LEVEL_OUTGOING_GOODS",
                                         "SALE_INSTANCE_LEVEL_CHECK", "ALLOW_NEGATIVE_STOCK"};

// Stores an entry for each column, with nullopt for a null. A lookup with value() gives nullopt
// for a missing key as well, so befund treats a null column and a product without any conditions
// alike, as "no limit known".
Lagerbedingungen bedingungenAus(db::DataSet &q)
{
    Lagerbedingungen b;
    for (const char *s : BedingungsSpalten) {
        db::Field &f = q.field(QLatin1String(s));
        b.insert(QLatin1String(s), f.isNull() ? std::nullopt : std::optional<double>(f.asDouble()));
    }
    return b;
}

// Reads the conditions for the check by position. Products without a row in the main storage area
// are missing from the result, and the caller's value() then gives an empty set of conditions.
QHash<std::int32_t, Lagerbedingungen> lagerbedingungen(db::FbTransaction *t, const QList<std::int32_t> &produkte)
{
    QHash<std::int32_t, Lagerbedingungen> ergebnis;
    TempCursor c = hauptdatenModul().HoleFreienTEMPCursor(t);
    jeIDListe(*c, produkte,
              QStringLiteral("select PRODUCTID, MIN_STOCK_LEVEL, MAX_STOCK_LEVEL, WARN_LEVEL_INCOMING_GOODS, WARN_LEVEL_OUTGOING_GOODS, "
                             "SALE_INSTANCE_LEVEL_CHECK, ALLOW_NEGATIVE_STOCK from BAS_PRODUCT_STORAGE_CONDITIONS "
                             "where (ID > 0) and (STORAGE_AREA_ID = 1) and (PRODUCTID in (%1)) order by ID"),
              [&](db::FbQuery &q) {
                  const std::int32_t produkt = q.fieldByIndex(0).asInteger();
                  if (!ergebnis.contains(produkt)) // the first row counts, as for a single product
                      ergebnis.insert(produkt, bedingungenAus(q));
              });
    return ergebnis;
}

// What the dialog shows; the rest is removed before it opens (UnauffaelligePositionenEntfernen).
bool auffaellig(int melde, int bestand, int aktion)
{
    // 1 and 2 are the states "unterschritten" and "überschritten", and for the action the proposal
    // and the order. Unknown (3) and not checked (4) alone do not bring a position into the
    // dialog. UnauffaelligePositionenEntfernen repeats this rule in SQL and has to change with it.
    const auto eins = [](int w) { return w == 1 || w == 2; };
    return eins(melde) || eins(bestand) || eins(aktion);
}

// What the check finds for a product in a document of the kind art. Nothing of it depends on
// the position but the missing amount, which the position's own amount raises where mengeZaehlt.
struct Befund
{
    // The start values stand for "nothing found": a check that was not requested leaves its state
    // at OK. negativ uses -1 for true, the value the table column and its queries expect.
    int melde = blsOK, bestand = blsOK, aktion = aaeKeine, negativ = 0;
    double fehl = 0;
    bool mengeZaehlt = false;
    bool direktVerwehrt = false; // a direct order became a proposal for want of the right
};

// Decides everything from the arguments and reads no database, so the quick check and the check by
// position come to the same result for the same figures. A purchase order is measured against
// upper limits with stock plus ordered amount, a sales document against lower limits with the
// available amount.
Befund befund(const Produkt &einstellungen, const TBestandsInformationen &info, const Lagerbedingungen &lager, int art,
              bool meldePruefen, bool minMaxPruefen, bool direktErlaubt)
{
    Befund b;
    const bool einkauf = art == 7;
    const double S = info.GesamtAufLager, A = info.GesamtVerfuegbar, O = info.GesamtBestellt;
    const auto wert = [&](const char *spalte) { return lager.value(QLatin1String(spalte)); };
    const std::optional<double> pruefVorgang = wert("SALE_INSTANCE_LEVEL_CHECK");
    // The conditions name one kind of sales document at which the lower limits are checked. With
    // the value 2 stored, a delivery note is compared while an order or invoice gets "nicht
    // geprüft"; without a value none of them is compared.
    const bool diesePruefung = pruefVorgang && int(*pruefVorgang) == art;
    if (meldePruefen) {
        if (einkauf) {
            // Reaching the level is enough here: with a level of 12, 10 in stock and 2 ordered, 12
            // <= 12 reports "überschritten".
            const auto w = wert("WARN_LEVEL_INCOMING_GOODS");
            b.melde = !w ? blsUnbekannt : *w <= S + O ? blsUeberschritten : blsOK;
        } else {
            // A missing limit is reported as unknown even if this kind of document would not be
            // checked. Equality counts as falling short: a level of 5 with 5 available gives
            // "unterschritten", with 6 available it gives OK.
            const auto w = wert("WARN_LEVEL_OUTGOING_GOODS");
            b.melde = !w ? blsUnbekannt : !diesePruefung ? blsNichtGeprueft : *w >= A ? blsUnterschritten : blsOK;
        }
    }
    if (minMaxPruefen) {
        if (einkauf) {
            // Unlike the warning level, the maximum itself is still allowed: with a maximum of 20,
            // stock plus orders of 20 is OK and 21 is "überschritten".
            const auto w = wert("MAX_STOCK_LEVEL");
            b.bestand = !w ? blsUnbekannt : *w < S + O ? blsUeberschritten : blsOK;
        } else {
            const auto w = wert("MIN_STOCK_LEVEL");
            if (!w) {
                b.bestand = blsUnbekannt;
            } else if (!diesePruefung) {
                b.bestand = blsNichtGeprueft;
            } else {
                // The minimum itself is still enough. With a minimum of 8 and 3 available the
                // state is "unterschritten" and the missing amount 5; with 8 available nothing is
                // missing.
                if (*w > A) {
                    b.bestand = blsUnterschritten;
                    b.fehl = *w - A;
                }
                // A stored 0 forbids a negative stock, whereas a null leaves it allowed. This is
                // reached only if a minimum is stored and the conditions name this kind of
                // document, so without these a negative amount does not block the confirmation.
                const auto erlaubt = wert("ALLOW_NEGATIVE_STOCK");
                if (A < 0 && erlaubt && *erlaubt == 0)
                    b.negativ = -1;
            }
        }
    }
    const int kind = einstellungen.bedarfsArt.toInt();
    // Gives the order, or the proposal if the user may not create orders, and notes the downgrade.
    // It is a function because the note must be set only where a direct order was really due; both
    // uses call it solely for the kinds 2 and 4.
    const auto direkt = [&] {
        if (direktErlaubt)
            return int(aaeBestellung);
        b.direktVerwehrt = true;
        return int(aaeBestellvorschlag);
    };
    // Demand arises from sales documents and only for products that are purchased (-1 is true). A
    // purchase order can thus have noteworthy levels but never an action.
    if (!einkauf && einstellungen.einkaufsprodukt.toInt() == -1) {
        if ((b.bestand == blsUnterschritten || b.bestand == blsUeberschritten) && (kind == 1 || kind == 2)) {
            // Kinds 1 and 2 depend on the stock level. If the minimum check is switched off,
            // bestand stays OK and these kinds give no action, however low the stock is.
            b.aktion = kind == 1 ? aaeBestellvorschlag : direkt();
        } else if (kind == 3 || kind == 4) {
            // Kinds 3 and 4 depend on the document alone: its kind must be the one stored for the
            // product, whatever the stock is. That is why the position's own amount counts as
            // demand here.
            if (einstellungen.bedarfsVorgang.toInt() == art) {
                b.aktion = kind == 3 ? aaeBestellvorschlag : direkt();
                b.mengeZaehlt = true;
            }
        }
    }
    return b;
}

// The stock figures befund compares for a document of the kind art: a purchase order the
// stock in hand and the amount ordered, a sales document what is available.
std::uint8_t befundZahlen(int art) { return art == 7 ? bzAufLager | bzBestellt : bzVerfuegbar; }

// What the check of the touched products compares, in one statement per list of them: the demand
// settings of the stock-kept ones, their storage conditions (the first row of the main area) and
// the figures a kind of the check compares with a limit of those conditions (vergleichtBestand).
struct Pruefdaten
{
    // Holds every stock-kept product, also those without conditions, because demand kinds 3 and 4
    // can ask for an action without any limit.
    QHash<std::int32_t, Produkt> gefuehrt;
    QHash<std::int32_t, Lagerbedingungen> bedingungen;
    QHash<std::int32_t, TBestandsInformationen> zahlen; // of products with conditions; a figure not compared is 0
};

// Whether the check of a document of the kind art compares the figures with a limit of the
// product's conditions C (befund): without one, what it finds does not depend on them.
QString vergleichtBestand(int art, bool meldePruefen, bool minMaxPruefen)
{
    // Mirrors the comparisons in befund: the same columns for purchase and sales. If befund
    // compares a further limit, the condition has to be added here, or the figure would stay 0 in
    // the quick check.
    const bool einkauf = art == 7;
    QStringList grenzen;
    if (meldePruefen)
        grenzen << (einkauf ? QStringLiteral("(C.WARN_LEVEL_INCOMING_GOODS is not null)") : QStringLiteral("(C.WARN_LEVEL_OUTGOING_GOODS is not null)"));
    if (minMaxPruefen)
        grenzen << (einkauf ? QStringLiteral("(C.MAX_STOCK_LEVEL is not null)") : QStringLiteral("(C.MIN_STOCK_LEVEL is not null)"));
    // With both checks off no limit is compared. The condition that is never true keeps the
    // surrounding SQL valid.
    if (grenzen.isEmpty())
        return QStringLiteral("(1 = 0)");
    // For a delivery note (2) with both checks the result is ((C.SALE_INSTANCE_LEVEL_CHECK = 2)
    // and ((C.WARN_LEVEL_OUTGOING_GOODS is not null) or (C.MIN_STOCK_LEVEL is not null))).
    const QString eine = QStringLiteral("(%1)").arg(grenzen.join(QStringLiteral(" or ")));
    // A sales document compares only where the conditions name its kind; art is the program's own.
    return einkauf ? eine : QStringLiteral("((C.SALE_INSTANCE_LEVEL_CHECK = %1) and %2)").arg(art).arg(eine);
}

// Builds one select list from the product's settings, its conditions and the stock figures the
// given kinds need, and runs it through jeIDListe. The columns are read by position, so the order
// of the select list and the indexes in the row function belong together.
Pruefdaten pruefdaten(db::FbTransaction *t, const QList<std::int32_t> &produkte, const QSet<int> &arten, bool meldePruefen,
                      bool minMaxPruefen)
{
    Pruefdaten d;
    QStringList bedingungen;
    for (const char *s : BedingungsSpalten)
        bedingungen << QStringLiteral("C.") + QLatin1String(s);
    // Each figure is read where a kind that compares it finds a limit.
    QStringList figuren;
    std::uint8_t zahlen = 0;
    // Goes through the single figures and collects the conditions of all kinds that use each of
    // them. With a purchase order and an invoice in one call, a figure both use is read if either
    // of the two finds a limit.
    for (const std::uint8_t zahl : {bzAufLager, bzReserviert, bzBestellt, bzVorgemerkt}) {
        QStringList wenn;
        for (int art : arten)
            if (befundZahlen(art) & zahl)
                wenn << vergleichtBestand(art, meldePruefen, minMaxPruefen);
        if (wenn.isEmpty())
            continue;
        // Remembers which figures are in the select list, in the order of this loop;
        // BestandsZahlenLesen gets the same mask to read them back.
        zahlen |= zahl;
        figuren << BestandsZahlenSpalten(QStringLiteral("P.ID"), zahl, wenn.join(QStringLiteral(" or ")));
    }
    // Keeps the select list valid when no figure is needed, since it would otherwise end with a
    // comma.
    if (figuren.isEmpty())
        figuren << QStringLiteral("null");
    // Index of the first figure column: five columns come first (0 to 4, the product's ID, its
    // three settings and CONDITIONID), then the six conditions (5 to 10), so the figures start at
    // 11. A column added before them has to be counted here.
    constexpr int Zahlen = 5 + int(std::size(BedingungsSpalten));
    TempCursor c = hauptdatenModul().HoleFreienTEMPCursor(t);
    jeIDListe(*c, produkte,
              QStringLiteral("select P.ID, P.IS_PURCHASEPRODUCT, P.DEMAND_GENERATION_KIND, P.DEMAND_GENERATION_INSTANCE, C.ID as CONDITIONID, ") +
                  bedingungen.join(QStringLiteral(", ")) + QStringLiteral(", ") + figuren.join(QStringLiteral(", ")) +
                  QStringLiteral(" from BAS_PRODUCTS P left join BAS_PRODUCT_STORAGE_CONDITIONS C on (C.ID = (select first 1 S.ID from "
                                 "BAS_PRODUCT_STORAGE_CONDITIONS S where (S.ID > 0) and (S.STORAGE_AREA_ID = 1) and (S.PRODUCTID = P.ID) "
                                 "order by S.ID)) where (P.KEEP_STOCK_RECORD = -1) and (P.ID in (%1))"),
              [&](db::FbQuery &q) {
                  const std::int32_t produkt = q.fieldByIndex(0).asInteger();
                  d.gefuehrt.insert(produkt, Produkt{q.fieldByIndex(1).value(), q.fieldByIndex(2).value(), q.fieldByIndex(3).value()});
                  // The left join leaves CONDITIONID null for a product without conditions. The
                  // product stays in gefuehrt, but gets neither conditions nor figures; befund
                  // then reports its limits as unknown.
                  if (q.fieldByIndex(4).isNull())
                      return;
                  d.bedingungen.insert(produkt, bedingungenAus(q));
                  d.zahlen.insert(produkt, BestandsZahlenLesen(q, Zahlen, zahlen));
              });
    return d;
}

// The columns a check reads of every position, found once per query rather than by name per row.
struct PositionsSpalten
{
    // kurz holds the indexes of the ten descriptions from zero, so language column L01 is at
    // kurz[0]. The indexes belong to the query passed to the constructor and must not be used with
    // one that selects other columns.
    int id, produkt, menge, kurz[10];
    explicit PositionsSpalten(const db::DataSet &q)
        : id(q.fieldIndex(QStringLiteral("ID"))), produkt(q.fieldIndex(QStringLiteral("PRODUCTID"))), menge(q.fieldIndex(QStringLiteral("AMOUNT")))
    {
        for (int i = 1; i <= 10; ++i)
            kurz[i - 1] = q.fieldIndex(QStringLiteral("PRODUCT_BRIEF_DESCRIPTION_L%1").arg(i, 2, 10, QLatin1Char('0')));
    }
};

// True if the current row has a description that is not blank in at least one language. A position
// without any is left out of the check.
bool beschrieben(db::DataSet &q, const PositionsSpalten &s)
{
    for (int i : s.kurz)
        if (!q.fieldByIndex(i).asString().trimmed().isEmpty())
            return true;
    return false;
}

} // namespace

// The one instance is created at the first call and lives until the program ends, so whatever it
// holds carries over from one showing of the dialog to the next.
BestandsUndBedarfsOptionenFenster &bestandsUndBedarfsOptionenFenster()
{
    static BestandsUndBedarfsOptionenFenster f;
    return f;
}

// ---- data module

TFO_BestandsUndBedarfsOptionenDM::TFO_BestandsUndBedarfsOptionenDM(db::FbTransaction *Transaktion)
    : EditorTransaktion(&hauptdatenModul().IB_ConnectionMain, Transaktion), Speicher(std::make_unique<memtable::MemDatabase>()),
      BestandsgefuehrteProdukte(std::make_unique<memtable::MemTable>(TabelleBestandsUndBedarfsOptionen, *Speicher)),
      SQLMemQueryPruefaktionenBestandsgefuehrteProdukte(std::make_unique<memtable::MemQuery>(*Speicher))
{
    db::FbConnection *c = &hauptdatenModul().IB_ConnectionMain;
    const auto abfrage = [&](documents::TVorgangsArt art) {
        // All four queries share the module's transaction. They are only put together here;
        // BestandsgefuehrtePositionenPruefen sets INSTANCEID and opens the one it needs.
        auto q = std::make_unique<db::FbQuery>(c, EditorTransaktion.get());
        positionsAbfrage(*q, art);
        return q;
    };
    IBOQueryAuftragsPositionen = abfrage(1);
    IBOQueryLieferscheinPositionen = abfrage(2);
    IBOQueryRechnungsPositionen = abfrage(3);
    IBOQueryBestellungsPositionen = abfrage(7);
    // The fields have to be defined before createTable, which builds the table from them.
    for (const Feld &f : Felder)
        BestandsgefuehrteProdukte->addFieldDef(QLatin1String(f.name), f.typ, f.laenge);
    BestandsgefuehrteProdukte->createTable();
    BestandsgefuehrteProdukte->open();
}

// The queries run in the editor transaction, so they are closed before it is rolled back.
TFO_BestandsUndBedarfsOptionenDM::~TFO_BestandsUndBedarfsOptionenDM()
{
    for (db::FbQuery *q : {IBOQueryAuftragsPositionen.get(), IBOQueryLieferscheinPositionen.get(), IBOQueryRechnungsPositionen.get(),
                           IBOQueryBestellungsPositionen.get()})
        q->close();
    EditorTransaktion.rollbackOwn();
}

// The first document stands for the whole list: it decides the caption of the stock level column,
// the explanatory text and which columns the dialog shows. An empty list counts as sales.
bool TFO_BestandsUndBedarfsOptionenDM::ErsterVorgangIstBestellung() const
{
    return !pub_VorgangsListe.isEmpty() && pub_VorgangsListe.first().VorgangsArt == 7;
}

// Fills the in-memory table anew from pub_VorgangsListe; with NurAuffaellige just the rows the
// dialog shows are written. Returns 0 once the positions of at least one document were opened, 255
// if the table could not be emptied or no document had anything to read, and 254 after an error,
// which has then been reported. Each document is walked through several times: to collect its
// products, to select the positions to check and to write the rows.
std::uint8_t TFO_BestandsUndBedarfsOptionenDM::BestandsgefuehrtePositionenPruefen(bool NurAuffaellige)
{
    pub_HinweisZumBenutzerrechtFuerDirektbestellungAnzeigen = false;
    memtable::MemTable &m = *BestandsgefuehrteProdukte;
    if (SpeicherTabelleLeeren(&m) != 0)
        return 255;
    if (!m.isOpen())
        m.open();
    // The dialog's constructor takes this text as a column title, so it has to be set before the
    // dialog is built.
    StockLevelStateCaption = ErsterVorgangIstBestellung() ? QStringLiteral("Höchstbestand") : QStringLiteral("Mindestbestand");
    m.setFiltered(false);
    std::uint8_t ergebnis = 255;
    // Read once for the whole run, as the right does not depend on the document or position.
    const bool direktErlaubt = RechtErteilt("xBestellungen_Neu");
    try {
        for (const documents::TErstellterVorgang &v : pub_VorgangsListe) {
            db::FbQuery *q = v.VorgangsArt == 1   ? IBOQueryAuftragsPositionen.get()
                             : v.VorgangsArt == 2 ? IBOQueryLieferscheinPositionen.get()
                             : v.VorgangsArt == 3 ? IBOQueryRechnungsPositionen.get()
                             : v.VorgangsArt == 7 ? IBOQueryBestellungsPositionen.get()
                                                  : nullptr;
            // Kinds without a positions query are passed over and leave the result code as it is.
            if (!q)
                continue;
            // A stored document's save checks only the positions of the products its changes touch.
            std::unique_ptr<db::FbQuery> nurDiese;
            QSet<std::int32_t> nurProdukte;
            // With the flag set, an empty product list means that nothing relevant was touched. It
            // has to be skipped here, because positionsAbfrage would take the empty list as "all
            // products".
            if (v.NurProdukte) {
                if (v.Produkte.isEmpty())
                    continue;
                nurProdukte = QSet<std::int32_t>(v.Produkte.cbegin(), v.Produkte.cend());
                nurDiese = std::make_unique<db::FbQuery>(q->connection(), q->transaction());
                // Above 1000 products the query is built without the list and reads all positions;
                // the test against nurProdukte in geprueft then does the narrowing. With 1000 or
                // fewer the database already does it.
                positionsAbfrage(*nurDiese, v.VorgangsArt, v.Produkte.size() <= 1000 ? v.Produkte : QList<std::int32_t>{});
                q = nurDiese.get();
            } else {
                // Set only for the module's own queries. nurDiese is destroyed at the end of this
                // pass of the loop, and a pointer to it would be left dangling.
                pub_ZuVerwendendePositionsQuery = q;
            }
            const documents::DocumentKindTraits *t = documents::VorgangsArtTraits(v.VorgangsArt);
            // The number once: joined to every position, the wide head row would be read for each.
            const QString nummer = FeldwertLesen(EditorTransaktion.get(), t->VorgangsNummerFeldname, t->VorgangsKopfTabelle,
                                                 QStringLiteral("ID = %1").arg(v.VorgangsID));
            q->close();
            // The parameter is set while the query is closed, so the same query can serve several
            // documents of one kind in turn.
            q->param(QStringLiteral("INSTANCEID")).setInteger(v.VorgangsID);
            q->open();
            ergebnis = 0;
            const bool einkauf = v.VorgangsArt == 7;
            const int art = v.VorgangsArt;
            // Language 0 (all) has no column of its own: slot 01 then.
            const int slot = v.Sprache >= 1 && v.Sprache <= 10 ? int(v.Sprache) : 1;
            // The products' settings and the queued demand in one statement each, not per position.
            const PositionsSpalten spalten(*q);
            QList<std::int32_t> alleProdukte;
            {
                // Each product is asked for once, however many positions use it, and positions
                // without a product (0) are left out.
                QSet<std::int32_t> gesehen;
                for (q->first(); !q->eof(); q->next())
                    if (const std::int32_t p = q->fieldByIndex(spalten.produkt).asInteger(); p != 0 && !gesehen.contains(p)) {
                        gesehen.insert(p);
                        alleProdukte << p;
                    }
            }
            const QHash<std::int32_t, Produkt> produktDaten = bestandsgefuehrteProdukte(EditorTransaktion.get(), alleProdukte);
            const QHash<std::int32_t, double> vorgemerkt = einkauf ? QHash<std::int32_t, double>() : vorgemerkteMengen(EditorTransaktion.get(), art, v.VorgangsID);
            // Stock-kept products only; a position whose queued demand already covers it is not checked.
            const auto geprueft = [&] {
                // Judges the row the query stands on, so it may be called only while q is on a
                // position. With an amount of 5, a queued demand of 3 still lets the position be
                // checked, a queued 5 does not. A purchase order has no queued demand to compare.
                const std::int32_t produkt = q->fieldByIndex(spalten.produkt).asInteger();
                return (!v.NurProdukte || nurProdukte.contains(produkt)) && produktDaten.contains(produkt) && beschrieben(*q, spalten) &&
                       (einkauf || vorgemerkt.value(q->fieldByIndex(spalten.id).asInteger()) < q->fieldByIndex(spalten.menge).asDouble());
            };
            // The stock figures and storage conditions of all checked products in a few statements,
            // not a handful per position.
            QList<std::int32_t> produkte;
            for (q->first(); !q->eof(); q->next())
                if (geprueft())
                    produkte << q->fieldByIndex(spalten.produkt).asInteger();
            // Only the figures befund compares for this kind are requested. The conditions are
            // then read for the products that came back in infos.
            QHash<std::int32_t, TBestandsInformationen> infos;
            HoleBestandsInformationen(EditorTransaktion.get(), produkte, infos, befundZahlen(art));
            const QHash<std::int32_t, Lagerbedingungen> bedingungen = lagerbedingungen(EditorTransaktion.get(), infos.keys());
            for (q->first(); !q->eof(); q->next()) {
                if (!geprueft())
                    continue;
                const std::int32_t posID = q->fieldByIndex(spalten.id).asInteger();
                const double menge = q->fieldByIndex(spalten.menge).asDouble();
                const std::int32_t produkt = q->fieldByIndex(spalten.produkt).asInteger();
                const Produkt einstellungen = produktDaten.value(produkt);
                const Befund b = befund(einstellungen, infos.value(produkt), bedingungen.value(produkt), art, pub_MeldebestandPruefen,
                                        pub_MinMaxBestandPruefen, direktErlaubt);
                // Collected over all documents; the dialog tells the user once that orders were
                // turned into proposals.
                if (b.direktVerwehrt)
                    pub_HinweisZumBenutzerrechtFuerDirektbestellungAnzeigen = true;
                const int melde = b.melde, bestand = b.bestand, aktion = b.aktion, negativ = b.negativ;
                // Where the document itself triggers the demand, the larger of shortfall and
                // position amount counts. With 5 missing to the minimum, an amount of 12 gives 12
                // and an amount of 2 gives 5. Otherwise the shortfall alone stands, also for each
                // of several positions of one product.
                const double fehl = b.mengeZaehlt ? std::max(b.fehl, menge) : b.fehl;
                // Skipped before append, so no half-filled row has to be discarded.
                if (NurAuffaellige && !auffaellig(melde, bestand, aktion))
                    continue;
                m.append();
                m.field(QStringLiteral("ID")).setInteger(posID);
                m.field(QStringLiteral("INSTANCETYPE")).setInteger(art);
                m.field(QStringLiteral("INSTANCENO")).setString(nummer);
                m.field(QStringLiteral("INSTANCELABEL")).setString(t->Bezeichnung + QStringLiteral(" Nr. ") + nummer);
                // Copied as variants so that null values stay null.
                for (const char *f : {"POSID", "POSNO", "POSTYPE", "PRODUCTID", "PRODUCTNO", "ENTITYCODE", "INPUTAMOUNT", "AMOUNT"})
                    m.field(QLatin1String(f)).setValue(q->field(QLatin1String(f)).value());
                m.field(QStringLiteral("IS_PURCHASEPRODUCT")).setValue(einstellungen.einkaufsprodukt);
                // Fixed to true, since geprueft lets only products through that were read with
                // this setting.
                m.field(QStringLiteral("KEEP_STOCK_RECORD")).setInteger(-1);
                m.field(QStringLiteral("DEMAND_GENERATION_KIND")).setValue(einstellungen.bedarfsArt);
                m.field(QStringLiteral("DEMAND_GENERATION_INSTANCE")).setValue(einstellungen.bedarfsVorgang);
                // Language 3 reads column L03; 0 or 12 fall back to L01. The text is cut to 50
                // characters, the width defined for this column in Felder.
                m.field(QStringLiteral("PRODUCT_BRIEF_DESCRIPTION"))
                    .setString(q->field(QStringLiteral("PRODUCT_BRIEF_DESCRIPTION_L%1").arg(slot, 2, 10, QLatin1Char('0'))).asString().left(50));
                m.field(QStringLiteral("STORAGE_AREA_ID")).setInteger(0);
                m.field(QStringLiteral("WARN_LEVEL_STATE")).setInteger(melde);
                m.field(QStringLiteral("STOCK_LEVEL_STATE")).setInteger(bestand);
                m.field(QStringLiteral("MISSING_AMOUNT")).setDouble(fehl);
                m.field(QStringLiteral("ACTION_TO_EXECUTE")).setInteger(aktion);
                m.field(QStringLiteral("NEGATIVE_STOCK_DISALLOWED")).setInteger(negativ);
                m.post();
            }
            q->close();
            if (!m.isEmpty())
                m.first();
        }
    } catch (const std::exception &e) {
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Beim Einlesen der Vorgangspositionen ist ein Fehler aufgetreten!"),
                                          QString::fromUtf8(e.what()));
        // The error may have struck between append and post. The unfinished row is dropped, while
        // rows already posted stay in the table.
        if (m.isEditing())
            m.cancel();
        return 254;
    }
    return ergebnis;
}

// Counts the rows that meet a condition. The condition goes into the statement as it stands, so it
// has to be fixed text from the program, as all callers here pass. The query object is shared with
// UnauffaelligePositionenEntfernen, so it is closed again after use.
int TFO_BestandsUndBedarfsOptionenDM::zaehlen(const QString &bedingung)
{
    memtable::MemQuery &q = *SQLMemQueryPruefaktionenBestandsgefuehrteProdukte;
    q.close();
    q.sql().clear();
    q.sql() << QStringLiteral("select count(ID) from BestandsgefuehrteProdukte where ") + bedingung;
    q.open();
    const int n = q.eof() ? 0 : q.fieldByIndex(0).asInteger();
    q.close();
    return n;
}

// The SQL counterpart of auffaellig with the condition reversed: a row goes if none of its three
// states is 1 or 2. The check sets these columns in each row it writes, so no null slips past the
// "not in". The delete bypasses the table object, which is why it is refreshed afterwards.
void TFO_BestandsUndBedarfsOptionenDM::UnauffaelligePositionenEntfernen()
{
    memtable::MemQuery &q = *SQLMemQueryPruefaktionenBestandsgefuehrteProdukte;
    q.close();
    q.sql().clear();
    q.sql() << QStringLiteral("delete from BestandsgefuehrteProdukte where (WARN_LEVEL_STATE not in (1, 2)) and "
                              "(STOCK_LEVEL_STATE not in (1, 2)) and (ACTION_TO_EXECUTE not in (1, 2))");
    q.execute();
    BestandsgefuehrteProdukte->refresh();
}

// Whether there is a reason to show the dialog: one row with a breached warning level, a breached
// stock limit or an action is enough. The counting stops at the first hit.
bool TFO_BestandsUndBedarfsOptionenDM::PruefaktionenVorhanden()
{
    return zaehlen(QStringLiteral("WARN_LEVEL_STATE in (1, 2)")) > 0 || zaehlen(QStringLiteral("STOCK_LEVEL_STATE in (1, 2)")) > 0 ||
           zaehlen(QStringLiteral("ACTION_TO_EXECUTE in (1, 2)")) > 0;
}

// True as long as no row carries the mark -1. It decides whether the dialog can be confirmed and,
// after a cancel, which code the caller gets. A closed table counts as free of such rows.
bool TFO_BestandsUndBedarfsOptionenDM::KeinVerbotenerNegativbestand()
{
    if (!BestandsgefuehrteProdukte->isOpen())
        return true;
    return zaehlen(QStringLiteral("NEGATIVE_STOCK_DISALLOWED = -1")) == 0;
}

// Turns the rows with an action into entries for generating demand. The list is emptied first, so
// a second call does not double the entries.
void TFO_BestandsUndBedarfsOptionenDM::pub_BestandsUndBedarfsOptionenUebernehmen()
{
    pub_BedarfsgenerierungsEintraege.clear();
    memtable::MemTable &m = *BestandsgefuehrteProdukte;
    // A choice just made in the grid may still be in the edit buffer. Moving to the first row
    // should not have to deal with it, so it is posted before the loop.
    if (m.isEditing())
        m.post();
    for (m.first(); !m.eof(); m.next()) {
        const int aktion = m.field(QStringLiteral("ACTION_TO_EXECUTE")).asInteger();
        // Rows with "(keine)" or "(Aktion wählen)" create no entry, nor do rows that are listed
        // merely because of a breached level.
        if (aktion != aaeBestellvorschlag && aktion != aaeBestellung)
            continue;
        TBedarfsgenerierungsEintrag e;
        e.Initialisieren();
        e.ProduktID = m.field(QStringLiteral("PRODUCTID")).asInteger();
        e.ProduktNummer = m.field(QStringLiteral("PRODUCTNO")).asString();
        e.Kurzbeschreibung = m.field(QStringLiteral("PRODUCT_BRIEF_DESCRIPTION")).asString();
        e.Fehlbestand = m.field(QStringLiteral("MISSING_AMOUNT")).asDouble();
        e.PositionsID = m.field(QStringLiteral("ID")).asInteger();
        e.Positionsnummer = m.field(QStringLiteral("POSNO")).asString();
        e.VorgangsArt = TVorgangsArt(m.field(QStringLiteral("INSTANCETYPE")).asInteger());
        e.Vorgangsnummer = m.field(QStringLiteral("INSTANCENO")).asString();
        e.AuszufuehrendeAktion = qint8(aktion);
        pub_BedarfsgenerierungsEintraege << e;
    }
}

// ---- the grid's rows: the stock-level cell of a forbidden negative stock in red

namespace {
const QString NegativbestandGrund = QStringLiteral(
    "Der Bestand eines rot markierten Produkts würde negativ, obwohl das Produkt keinen negativen Bestand zulässt. "
    "\"Bestätigen\" ist deshalb nicht möglich: Brechen Sie ab und ändern Sie im Vorgang die Menge oder den Lagerort dieser "
    "Position.");
} // namespace

// Changes only colours and tooltip, and only in the stock level column of rows marked -1. All
// other roles go to the base class, so the state's text and editing stay the same.
class TFO_BestandsUndBedarfsOptionen01::Model : public grid::DatasetModel
{
public:
    using grid::DatasetModel::DatasetModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole || role == Qt::ToolTipRole) &&
            index.column() == fieldIndex(QStringLiteral("STOCK_LEVEL_STATE")) &&
            value(index.row(), fieldIndex(QStringLiteral("NEGATIVE_STOCK_DISALLOWED"))).toInt() == -1) {
            if (role == Qt::ToolTipRole)
                return NegativbestandGrund;
            return role == Qt::BackgroundRole ? QBrush(QColor(0xE0, 0x30, 0x30)) : QBrush(Qt::white);
        }
        return grid::DatasetModel::data(index, role);
    }
};

// ---- dialog

TFO_BestandsUndBedarfsOptionen01::TFO_BestandsUndBedarfsOptionen01(TFO_BestandsUndBedarfsOptionenDM &dm, QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::WindowContextHelpButtonHint), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_BestandsUndBedarfsOptionen01"));
    setWindowTitle(QStringLiteral("Bestands- und Bedarfsoptionen"));
    setModal(true);
    auto *haupt = new QVBoxLayout(this);
    // "bestandsgeführten" with its umlaut, as every other caption writes it.
    auto *gruppe = new QGroupBox(QStringLiteral("Positionen mit bestandsgeführten Produkten"), this);
    auto *l = new QVBoxLayout(gruppe);
    LabelHinweis = new QLabel(gruppe);
    LabelHinweis->setWordWrap(true);
    l->addWidget(LabelHinweis);
    cxGridBestandsgefuehrteProdukte = new grid::GridControl(gruppe);
    cxGridBestandsgefuehrteProdukte->setObjectName(QStringLiteral("cxGridBestandsgefuehrteProdukte"));
    l->addWidget(cxGridBestandsgefuehrteProdukte, 1);
    haupt->addWidget(gruppe, 1);
    GroupBoxDetails = new QGroupBox(QStringLiteral("Details zu der ausgewählten Position"), this);
    GroupBoxDetails->hide();
    haupt->addWidget(GroupBoxDetails);
    LabelGrund = new QLabel(this);
    LabelGrund->setObjectName(QStringLiteral("LabelGrund"));
    LabelGrund->setWordWrap(true);
    LabelGrund->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    LabelGrund->hide();
    haupt->addWidget(LabelGrund);
    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    haupt->addLayout(unten);
    const ui::SaveCancelRow leiste = ui::addSaveCancelRow(this, unten, QDialog::Rejected, QStringLiteral("Bestätigen"));
    ButtonBestaetigen = leiste.saveButton;
    ButtonAbbrechen = leiste.cancelButton;
    leiste.cancelAction->setShortcut(QKeySequence(Qt::Key_F12));
    // With a single button there is nothing to choose. The cancel action is disabled as well as
    // hidden, because its F12 shortcut should not work without a visible button. "Schließen" is
    // still the accepting button, so done takes the actions over here too.
    if (dm.pub_NurOKButtonAnzeigen) {
        ButtonBestaetigen->setText(QStringLiteral("Schließen"));
        leiste.cancelAction->setEnabled(false);
        leiste.cancelAction->setVisible(false);
        ButtonAbbrechen->hide();
    }

    grid::GridView *v = cxGridBestandsgefuehrteProdukte->addView(grid::ViewKind::DBTable,
                                                                  QStringLiteral("cxGridBestandsgefuehrteProdukteDBTableView"));
    cxGridBestandsgefuehrteProdukteDBTableView = v;
    // The position ID identifies a row, for the view as well as for the model set up below.
    v->setKeyFieldName(QStringLiteral("ID"));
    v->setGroupByBox(false);
    const auto spalte = [v](const char *feld, const QString &titel, bool sichtbar = true) {
        grid::GridColumn *c = v->addColumn(v->name() + QLatin1String(feld), QLatin1String(feld), titel);
        c->setVisible(sichtbar);
        return c;
    };
    // The list positions follow the states the check stores: 0 and 1 for OK and "unterschritten",
    // up to 4 for "nicht geprüft". A new state needs an entry here to be shown with a text.
    const auto stufen = [](grid::GridColumn *c) {
        c->setEditorKind(grid::EditorKind::ImageComboBox);
        c->editor().imageItems << grid::ImageComboItem{0, -1, QStringLiteral("OK")} << grid::ImageComboItem{1, -1, QStringLiteral("unterschritten")}
                               << grid::ImageComboItem{2, -1, QStringLiteral("überschritten")}
                               << grid::ImageComboItem{3, -1, QStringLiteral("unbekannt")}
                               << grid::ImageComboItem{4, -1, QStringLiteral("nicht geprüft")};
    };
    spalte("INSTANCELABEL", QStringLiteral("Vorgang"), false);
    spalte("POSNO", QStringLiteral("Pos."));
    spalte("PRODUCTNO", QStringLiteral("Produkt-Nr."));
    spalte("PRODUCT_BRIEF_DESCRIPTION", QStringLiteral("Kurzbezeichnung"));
    spalte("IS_PURCHASEPRODUCT", QStringLiteral("Einkaufsprodukt"))->setEditorKind(grid::EditorKind::CheckBox);
    grid::GridColumn *art = spalte("DEMAND_GENERATION_KIND", QStringLiteral("Art der Bedarfsgenerierung"));
    ui::PickItemList arten;
    BedarfsgenerierungsArtenFuellen(arten);
    BildListeSetzen(art, arten);
    spalte("DEMAND_GENERATION_INSTANCE", QStringLiteral("Auslösevorgang"), false);
    stufen(spalte("WARN_LEVEL_STATE", QStringLiteral("Meldebestand")));
    // The title is "Höchstbestand" or "Mindestbestand", set by the preceding check.
    stufen(spalte("STOCK_LEVEL_STATE", dm.StockLevelStateCaption));
    spalte("MISSING_AMOUNT", QStringLiteral("Fehlbestand"), false);
    grid::GridColumn *aktion = spalte("ACTION_TO_EXECUTE", QStringLiteral("Auszuführende Aktion"));
    aktion->setEditorKind(grid::EditorKind::ImageComboBox);
    aktion->editor().imageItems << grid::ImageComboItem{-1, -1, QStringLiteral("(Aktion wählen)")}
                                << grid::ImageComboItem{0, -1, QStringLiteral("(keine)")}
                                << grid::ImageComboItem{1, -1, QStringLiteral("Bestellvorschlag erzeugen")}
                                << grid::ImageComboItem{2, -1, QStringLiteral("Bestellung erzeugen")};
    // These fields serve the code and not the user: they are hidden and are not offered for
    // display either.
    for (const char *f : {"ID", "INSTANCETYPE", "INSTANCENO", "POSID", "POSTYPE", "PRODUCTID", "KEEP_STOCK_RECORD", "ENTITYCODE",
                          "INPUTAMOUNT", "AMOUNT", "STORAGE_AREA_ID", "NEGATIVE_STOCK_DISALLOWED"})
        spalte(f, QLatin1String(f), false)->setVisibleForCustomization(false);

    const QString datei = listLayoutFile(this);
    // The layout refers to columns, so it is loaded after all of them exist. Vorbereiten runs
    // later and sets the visibility of four columns again, so the stored layout does not decide
    // about those.
    if (!datei.isEmpty())
        GridLayoutLaden(cxGridBestandsgefuehrteProdukte, datei);
    GridSpeicherOptionenRegistrieren(cxGridBestandsgefuehrteProdukte);
    m_model = new Model(this);
    m_model->setKeyFieldName(QStringLiteral("ID"));
    resize(1008, 701);
}

// The layout is saved while the view still has its columns. The model is a child of the dialog and
// is destroyed after this body, so the view is detached from it first.
TFO_BestandsUndBedarfsOptionen01::~TFO_BestandsUndBedarfsOptionen01()
{
    const QString datei = listLayoutFile(this);
    if (!datei.isEmpty())
        GridLayoutSpeichern(cxGridBestandsgefuehrteProdukte, datei);
    cxGridBestandsgefuehrteProdukteDBTableView->setDataModel(nullptr);
}

// A dialog can be shown more than once; m_vorbereitet makes the repeated call harmless.
void TFO_BestandsUndBedarfsOptionen01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    Vorbereiten();
}

// Links the filled table with the grid and adapts texts, columns and buttons to the result of the
// check. It runs at the first showing and not in the constructor, because it may open a message
// box.
void TFO_BestandsUndBedarfsOptionen01::Vorbereiten()
{
    if (m_vorbereitet)
        return;
    m_vorbereitet = true;
    const bool einkauf = m_dm.ErsterVorgangIstBestellung();
    LabelHinweis->setText(einkauf ? QStringLiteral("Durch die Verwendung der bestandsgeführten Produkte in diesem Vorgang ergibt sich nach der "
                                                   "Überprüfung des Melde- bzw. des Höchstbestands folgende Konstellation:")
                                  : QStringLiteral("Durch die Verwendung der bestandsgeführten Produkte in diesem Vorgang ergibt sich nach der "
                                                   "Überprüfung des Melde- bzw. des Mindestbestands sowie nach der Auswertung der "
                                                   "Einstellungen zur Bedarfsgenerierung folgende Konstellation:"));
    grid::GridView *v = cxGridBestandsgefuehrteProdukteDBTableView;
    // A purchase order never gets an action, so the two columns about generating demand would say
    // nothing there.
    v->columnByFieldName(QStringLiteral("DEMAND_GENERATION_KIND"))->setVisible(!einkauf);
    v->columnByFieldName(QStringLiteral("ACTION_TO_EXECUTE"))->setVisible(!einkauf);
    v->columnByFieldName(QStringLiteral("WARN_LEVEL_STATE"))->setVisible(m_dm.pub_MeldebestandPruefen);
    v->columnByFieldName(QStringLiteral("STOCK_LEVEL_STATE"))->setVisible(m_dm.pub_MinMaxBestandPruefen);
    memtable::MemTable &m = *m_dm.BestandsgefuehrteProdukte;
    // The table is put on its first row before the model takes it over, so the dialog starts at
    // the top.
    m.first();
    m_model->setDataSet(&m);
    v->setDataModel(m_model);
    // With a single document the group row would merely repeat what the user is working on. With
    // two or more it shows which document a position belongs to.
    if (m_dm.pub_VorgangsListe.size() >= 2) {
        v->groupBy(v->columnByFieldName(QStringLiteral("INSTANCELABEL")));
        v->expandAll();
    }
    // A stock the product forbids to become negative is not confirmed: only "Abbrechen" is left.
    // The dialog says why, so the user does not meet a dead button.
    if (!m_dm.pub_NurOKButtonAnzeigen && !m_dm.KeinVerbotenerNegativbestand()) {
        // The disabled button is also the mark that done looks at, so button and rule cannot drift
        // apart.
        ButtonBestaetigen->setEnabled(false);
        ButtonBestaetigen->setToolTip(NegativbestandGrund);
        LabelGrund->setText(NegativbestandGrund);
        LabelGrund->show();
    }
    cxGridBestandsgefuehrteProdukte->setFocus();
    GroupBoxDetails->hide();
    if (m_dm.pub_HinweisZumBenutzerrechtFuerDirektbestellungAnzeigen)
        MeldungHinweis(QStringLiteral("Da Sie über das Benutzerrecht zum Erstellen von Bestellungen nicht verfügen, wurden einige Aktionen "
                                      "von \"Bestellung erzeugen\" auf \"Bestellvorschlag erzeugen\" geändert."));
    ButtonBestaetigen->setFocus();
    // Set last, so that preparing the grid does not count as a change by the user.
    m_dm.DatenWurdenGeaendert = false;
}

// Any way of closing the dialog with a result passes through here. An acceptance is refused while
// the button is disabled, for example one that does not come from the button, and the dialog stays
// open. The entries are taken over before the base class ends the dialog, because the caller reads
// them right afterwards.
void TFO_BestandsUndBedarfsOptionen01::done(int result)
{
    if (result == QDialog::Accepted) {
        if (!ButtonBestaetigen->isEnabled())
            return;
        m_dm.pub_BestandsUndBedarfsOptionenUebernehmen();
    }
    FeroltForm::done(result);
}

// Returns 0 if the caller may go on and 255 if the user cancelled while a forbidden negative stock
// remained. BedarfsgenerierungsEintraege is replaced only on confirmation; after a cancel, or if
// nothing had to be shown, it keeps its content.
std::uint8_t BestandsUndBedarfsPruefungDurchfuehren(db::FbTransaction *Transaktion, const documents::TErstellteVorgangsListe &VorgangsListe,
                                                    bool MeldebestandPruefen, bool MinMaxBestandPruefen,
                                                    TBedarfsgenerierungsEintraege &BedarfsgenerierungsEintraege, bool NurOKButtonAnzeigen)
{
    // A document whose changes touch no stock-kept product has nothing to check: only their
    // positions are ever checked. What the check finds is the product's, the same for each of
    // its positions: with nothing to show for any touched product, no position is read.
    if (Transaktion && std::all_of(VorgangsListe.cbegin(), VorgangsListe.cend(), [](const documents::TErstellterVorgang &v) { return v.NurProdukte; })) {
        QList<std::int32_t> produkte;
        QSet<int> arten;
        for (const documents::TErstellterVorgang &v : VorgangsListe) {
            produkte << v.Produkte;
            arten.insert(v.VorgangsArt);
        }
        // Also reached with an empty document list, for which all_of is true.
        if (produkte.isEmpty())
            return 0;
        bool zuZeigen = false;
        try {
            // The products, conditions and figures in one statement with the save's transaction.
            const Pruefdaten d = pruefdaten(Transaktion, produkte, arten, MeldebestandPruefen, MinMaxBestandPruefen);
            // None of the touched products keeps stock, so no position could be checked.
            if (d.gefuehrt.isEmpty())
                return 0;
            for (const documents::TErstellterVorgang &v : VorgangsListe)
                for (std::int32_t p : v.Produkte)
                    if (d.gefuehrt.contains(p)) {
                        // Missing conditions or figures arrive here as empty values, which befund
                        // reads as unknown limits. The right to order is passed as given, since
                        // proposal and order are both shown and the outcome is the same either
                        // way.
                        const Befund b = befund(d.gefuehrt.value(p), d.zahlen.value(p), d.bedingungen.value(p), v.VorgangsArt,
                                                MeldebestandPruefen, MinMaxBestandPruefen, true);
                        zuZeigen = zuZeigen || auffaellig(b.melde, b.bestand, b.aktion);
                    }
        } catch (const std::exception &) {
            zuZeigen = true; // the whole check below reports the failure
        }
        // The quick check may say yes too often, as it knows neither queued demand nor
        // descriptions. The check by position then sorts these out, and an empty table ends the
        // matter without a dialog.
        if (!zuZeigen)
            return 0;
    }
    if (VorgangsListe.isEmpty())
        return 0;
    HourglassCursor sanduhr;
    TFO_BestandsUndBedarfsOptionenDM dm(Transaktion);
    dm.DatenWurdenGeaendert = false;
    dm.pub_VorgangsListe = VorgangsListe;
    dm.pub_MeldebestandPruefen = MeldebestandPruefen;
    dm.pub_MinMaxBestandPruefen = MinMaxBestandPruefen;
    dm.pub_NurOKButtonAnzeigen = NurOKButtonAnzeigen;
    // With true, rows without a finding are not written at all, so they need not be removed before
    // the dialog opens.
    dm.BestandsgefuehrtePositionenPruefen(true);
    if (dm.BestandsgefuehrteProdukte->isEmpty() || !dm.PruefaktionenVorhanden())
        return 0;
    const int modal = FormularModalZeigen<TFO_BestandsUndBedarfsOptionen01>(dm, bestandsUndBedarfsOptionenFenster(), sanduhr);
    if (modal == QDialog::Accepted) {
        BedarfsgenerierungsEintraege = dm.pub_BedarfsgenerierungsEintraege;
        return 0;
    }
    // Cancelling is allowed when only levels were breached, and the caller goes on without
    // entries. If a row is marked -1, 255 tells the caller that the document would bring a
    // forbidden negative stock.
    return dm.KeinVerbotenerNegativbestand() ? 0 : 255;
}

} // namespace ferolt::processing
