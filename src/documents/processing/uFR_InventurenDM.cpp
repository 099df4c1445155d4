/*
 * Supplies the inventories page with two queries, one for the heads of a period and one for the
 * positions of a single inventory. AbfrageAufbauen writes the heads' statement, a handler on
 * beforeOpen fills in the period, and PositionenOeffnen follows with the ID of an inventory.
 * Reading uses the page's transaction, while deleting has one of its own, so undoing a failed
 * delete leaves the open lists alone.
 */
#include "uFR_InventurenDM.h"
#include "uFR_WarenbuchungenDM.h"
#include "uUN_Warenbuchungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Loeschen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/DatasetModel.h"
#include "ui/grids/uUN_Tabellenfilter.h"

namespace ferolt::processing {

TFR_InventurenDM::TFR_InventurenDM() : m_grenzen(std::make_unique<TZeitraumGrenzen>())
{
    EventNamen << QStringLiteral("MOV_INVENTORIES");
    DatenArt = daInventuren;
    UebersichtsArt = uaInventuren;
    db::TransactionOptions loeschen;
    loeschen.isolation = db::Isolation::Snapshot;
    // An inventory another workstation writes is a conflict at once, not a wait.
    loeschen.wait = false;
    IB_TransactionLoeschen = std::make_unique<db::FbTransaction>(connection(), loeschen);
    IBOQueryInventurpositionen = std::make_unique<db::FbQuery>(connection(), transaction());
    IBOQueryInventurpositionen->setReadOnly(true);
    IBOQueryInventurpositionen->sql()
        << QStringLiteral("select * from MOV_INVENTORIES_POSITIONS where (ID > 0) and (INVENTORYID = :INVENTORYID) order by PRODUCTID");
    PositionenModell = std::make_unique<grid::DatasetModel>();
    // The model points to the query without owning it. The class declares the model after the
    // query, so it is destroyed first; keep that order.
    PositionenModell->setDataSet(IBOQueryInventurpositionen.get());
    // The handler reads m_grenzen at the moment of opening, so a reopen uses the bounds last
    // passed to AbfrageAufbauen.
    QObject::connect(query(), &db::DataSet::beforeOpen, query(), [this] { PeriodenParameterSetzen(*query(), *m_grenzen); });
}

TFR_InventurenDM::~TFR_InventurenDM()
{
    IBOQueryInventurpositionen->close();
}

void TFR_InventurenDM::AbfrageAufbauen(const TZeitraumGrenzen &Grenzen)
{
    *m_grenzen = Grenzen;
    QStringList sql{QStringLiteral("select * from MOV_INVENTORIES"), QStringLiteral("where (ID > 0)")};
    // Both bounds are inclusive. Without a restriction the two parameters do not occur in the
    // statement at all.
    if (Grenzen.eingeschraenkt)
        sql << QStringLiteral("and (STARTED_AT >= :DATE_FROM) and (STARTED_AT <= :DATE_TO)");
    sql << QStringLiteral("order by STARTED_AT");
    setSql(sql.join(QLatin1Char('\n')));
    model()->serverQuery().sortKeyField = QStringLiteral("ID");
    // Set with the statement: the count taken before the open must see the period too.
    PeriodenParameterSetzen(*query(), Grenzen);
}

int TFR_InventurenDM::pub_FilterungStarten(const TZeitraumGrenzen &Grenzen)
{
    query()->close();
    AbfrageAufbauen(Grenzen);
    open();
    // Positions of the first head in query order; 0 stands for "no inventory" when the period is
    // empty.
    PositionenOeffnen(query()->isEmpty() ? 0 : query()->field(QStringLiteral("ID")).asInteger());
    return 0;
}

void TFR_InventurenDM::PositionenOeffnen(std::int32_t InventurID)
{
    db::FbQuery &p = *IBOQueryInventurpositionen;
    // The query must be closed before its transaction and parameter change. The transaction is set
    // anew each time because the page may have been given another one since the constructor ran.
    p.close();
    p.setTransaction(transaction());
    startOwnTransaction();
    p.param(QStringLiteral("INVENTORYID")).setInteger(InventurID);
    PositionenModell->open();
    // Noted after the open has succeeded. If the open throws, the old ID remains, but the query is
    // closed, so the page tries again at the next focus change.
    m_positionenVon = InventurID;
}

std::uint8_t TFR_InventurenDM::InventurLoeschen(std::int32_t InventurID)
{
    db::FbTransaction &t = *IB_TransactionLoeschen;
    if (!t.isActive())
        t.start();
    TLoeschOptionen optionen;
    LoeschOptionenSetzen(optionen, false, false, false, false, false);
    // Starts as failure, so just a result the delete routine really returned can lead to a commit.
    std::uint8_t ergebnis = 252;
    try {
        ergebnis = DatensaetzeLoeschen(&t, QStringLiteral("MOV_INVENTORIES"), QStringLiteral("ID=%1").arg(InventurID), optionen);
        if (ergebnis == 1)
            t.commit();
        else
            t.rollback();
    } catch (const FeroltException &) {
        // The exception can come from commit or rollback as well, so the transaction may already
        // have ended.
        if (t.isActive())
            t.rollback();
        ergebnis = 252;
    }
    return ergebnis;
}

// Sets the state without looking at the present one. The page enables the counting list for
// tisGestartet and tisZaehlungGestartet alone, which keeps a further advanced inventory from being
// set back; other callers have to ensure the same.
bool TFR_InventurenDM::ZaehllisteGedruckt(std::int32_t InventurID)
{
    // The main transaction commits each statement itself.
    return DatensaetzeAktualisieren(nullptr, QStringLiteral("MOV_INVENTORIES"), QStringLiteral("INVENTORY_STATE = 2"),
                                    QStringLiteral("ID = %1").arg(InventurID));
}

std::uint8_t HoleJahresBereichInventuren(std::int16_t &MinJahr, std::int16_t &MaxJahr, QDateTime &ErstesDatum,
                                         QDateTime &LetztesDatum, const QString &ZusatzBedingung, bool GanzeTage)
{
    TempCursor c = hauptdatenModul().HoleFreienTEMPCursor(nullptr);
    c->sql() << QStringLiteral("select min(extract (year from STARTED_AT)) as MIN_JAHR, max(extract (year from STARTED_AT)) as MAX_JAHR, "
                               "min(STARTED_AT) as MIN_DATE, max(STARTED_AT) as MAX_DATE ")
             << QStringLiteral("from MOV_INVENTORIES ") << QStringLiteral("where (ID > 0)");
    // The brackets keep an "or" inside the condition from bypassing ID > 0. The text becomes part
    // of the statement as it is.
    if (!ZusatzBedingung.trimmed().isEmpty())
        c->sql() << QStringLiteral("and (") + ZusatzBedingung + QLatin1Char(')');
    c->open();
    // An aggregate without grouping yields one row even for an empty table, with null values. An
    // empty table therefore passes this test and returns 0 with invalid dates, so callers should
    // look at the dates too.
    if (c->eof())
        return 254;
    MinJahr = std::int16_t(c->field(QStringLiteral("MIN_JAHR")).asInteger());
    MaxJahr = std::int16_t(c->field(QStringLiteral("MAX_JAHR")).asInteger());
    const db::Field &von = c->field(QStringLiteral("MIN_DATE"));
    const db::Field &bis = c->field(QStringLiteral("MAX_DATE"));
    if (GanzeTage) {
        ErstesDatum = von.isNull() ? QDateTime() : von.asDate().startOfDay();
        LetztesDatum = bis.isNull() ? QDateTime() : QDateTime(bis.asDate(), QTime(23, 59, 59, 999));
    } else {
        ErstesDatum = von.isNull() ? QDateTime() : von.asDateTime();
        LetztesDatum = bis.isNull() ? QDateTime() : bis.asDateTime();
    }
    return 0;
}

} // namespace ferolt::processing
