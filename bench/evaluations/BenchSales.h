#pragma once

// A company database with 100,000 invoices (FEROLT_BENCH_RECHNUNGEN) of 2014-2016 (50 customers,
// 200 products, three positions each in a chain of its own, so that each has its process
// information) and 20,000 orders of one position, half of them with an expected date in the
// coming year. The evaluations' module runs on it; every run fetches to the end into a vector, so
// the procedure and its bare statement do the same reading.

#include "FreshDatabase.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "evaluations/uFO_ListenUndAuswertungenDM.h"
#include "evaluations/uUN_StatistikFilterKriterien.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QDateTime>
#include <QVariant>
#include <memory>
#include <vector>

namespace benchfixture {

inline int anzahl(const char *name, int vorgabe)
{
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? vorgabe : v.toInt();
}

struct Auswertungsfirma
{
    testsupport::TempFolder folder;
    testsupport::FreshDatabase database;
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
    std::unique_ptr<db::FbTransaction> lesen;

    explicit Auswertungsfirma(int Rechnungen = anzahl("FEROLT_BENCH_RECHNUNGEN", 100000))
    {
        dm = std::make_unique<TFO_HauptdatenModulDM>(folder.path());
        dm->IB_ConnectionMain.attach(database.params());
        TDatenbank &a = *Global()->glDatenbanken->dbAktiveDatenbank;
        a.dbIB_Connection = &dm->IB_ConnectionMain;
        a.dbIB_Transaction = &dm->IB_TransactionMain;
        db::FbConnection &c = database.connection();
        c.executeImmediate(QStringLiteral(
            "execute block as declare i integer = 1; begin "
            "while (i <= 50) do begin insert into BAS_CONTACTS (ID, CONTACTTYPE, IS_ACTIVE, CONTACTNO, CONTACT_CATEGORY, NAME1) "
            "values (:i, 1, -1, 'K-' || :i, mod(:i, 4), 'Kunde ' || :i); i = i + 1; end "
            "i = 1; while (i <= 200) do begin insert into BAS_PRODUCTS (ID, PRODUCTNO, IS_SALEPRODUCT, PRODUCTTYPE, PRODUCTCATEGORY, "
            "BRIEF_DESCRIPTION_L01) values (:i, 'P-' || :i, -1, 0, mod(:i, 5), 'Artikel ' || :i); i = i + 1; end end"));
        // Invoice i: day mod(i, 1095) after 1.1.2014, customer mod(i, 50) + 1, products
        // mod(i*3+k, 200) + 1; each position starts its chain.
        c.executeImmediate(QStringLiteral(
            "execute block as declare i integer = 1; declare k integer; declare p integer; declare pid integer = 1; "
            "declare d timestamp; declare kd integer; begin "
            "while (i <= %1) do begin "
            "d = dateadd(mod(:i, 1095) day to timestamp '2014-01-01 10:00'); kd = mod(:i, 50) + 1; "
            "insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, INVOICE_STATE, INVOICE_CATEGORY, COUNTRY, CONTACTID, NAME1, "
            "PAYMENT_STATE, TOTALGROSS_REDUCED_LC, CANCELLED, LOCKED) values (:i, 'RE-' || :i, :d, 0, 1 + mod(:i, 3), "
            "iif(mod(:i, 7) = 0, 'AT', 'DE'), :kd, 'Kunde ' || :kd, iif(mod(:i, 20) = 0, 10, 30), 119, 0, -1); "
            "k = 1; while (k <= 3) do begin p = mod(:i * 3 + :k, 200) + 1; "
            "insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) "
            "values (:pid, :pid, :i, 3); "
            "insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSID, POSTYPE, PRODUCTID, PRODUCTNO, PRODUCTTYPE, AMOUNT, INPUTAMOUNT, "
            "PRICENET_REDUCED_LC, TOTALNET_REDUCED_LC, PURCHASEPRICE_LC, TOTALGROSS_PROFIT_LC, INSTANCECHAIN_ID, "
            "PRODUCT_BRIEF_DESCRIPTION_L01, CANCELLED) values (:pid, :i, :k, 0, :p, 'P-' || :p, 0, :k, :k, 10.005, 10.005 * :k, 6, "
            "4.005 * :k, :pid, 'Artikel ' || :p, 0); "
            "pid = pid + 1; k = k + 1; end "
            "i = i + 1; end end").arg(Rechnungen));
        const int Auftraege = Rechnungen / 5;
        c.executeImmediate(QStringLiteral(
            "execute block as declare i integer = 1; declare p integer; declare pid integer; declare kd integer; begin "
            "pid = %2; while (i <= %1) do begin p = mod(:i, 200) + 1; kd = mod(:i, 50) + 1; "
            "insert into MOV_ORDERS (ID, ORDERNO, ORDER_DATE, ORDER_STATE, ORDER_CATEGORY, COUNTRY, CONTACTID, NAME1) values "
            "(:i, 'AU-' || :i, dateadd(mod(:i, 1095) day to timestamp '2014-01-01 10:00'), 0, 1, 'DE', :kd, 'Kunde ' || :kd); "
            "insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) "
            "values (:pid, :pid, :i, 1); "
            "insert into MOV_ORDERS_POSITIONS (ID, ORDERID, POSID, POSTYPE, PRODUCTID, PRODUCTNO, PRODUCTTYPE, AMOUNT, INPUTAMOUNT, "
            "PRICENET_REDUCED_LC, TOTALNET_REDUCED_LC, TOTALGROSS_PROFIT_LC, INSTANCECHAIN_ID, PRODUCT_BRIEF_DESCRIPTION_L01, "
            "ESTIMATED_DELIVERY_DATE) values (:pid, :i, 1, 0, :p, 'P-' || :p, 0, 2, 2, 25, 50, 10, :pid, 'Artikel ' || :p, "
            "iif(mod(:i, 2) = 0, dateadd(mod(:i, 360) day to current_date), null)); "
            "pid = pid + 1; i = i + 1; end end").arg(Auftraege).arg(Rechnungen * 3 + 1));
        ListenUndAuswertungenInstallieren();
        // The rows the triggers added while the documents were written, merged as the first
        // evaluation merges them, and their old versions read away once.
        UmsatzFigurenZusammenfassen(&dm->IB_ConnectionMain);
        lesen = std::make_unique<db::FbTransaction>(&dm->IB_ConnectionMain);
        lesen->start();
        std::vector<QVariant> weg;
        roh(QStringLiteral("select (select count(*) from MOV_REVENUE_CONTACTS), (select count(*) from MOV_REVENUE_PRODUCTS) from RDB$DATABASE"), weg);
    }

    // Fetches the open cursor to its end: every column of every row into a vector.
    static std::size_t holen(db::FbQuery &c, std::vector<QVariant> &ziel)
    {
        ziel.clear();
        for (; !c.eof(); c.next())
            for (int i = 0; i < c.fieldCount(); ++i)
                ziel.push_back(c.fieldByIndex(i).value());
        return ziel.size();
    }

    std::size_t roh(const QString &sql, std::vector<QVariant> &ziel)
    {
        db::FbQuery q(&dm->IB_ConnectionMain, lesen.get());
        q.sql() << sql;
        q.open();
        return holen(q, ziel);
    }

    // The criteria of one key made current, without restrictions.
    static void kriterien(int key, TAuswertungsDatenArt d, TAuswertungsArt a)
    {
        ListenUndAuswertungen()->HoleAktuelleStatistikFilterKriterienZuIndex(key, d, a);
    }
};

} // namespace benchfixture
