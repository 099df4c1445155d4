// The start page built into an offscreen panel until every block is filled, on the demo company
// with 100,000 and then 1,000,000 invoices, 20,000 quotes and 2,000 appointments (50 of them
// series), against the bare statements that give the same figures (the day's turnover read through
// the document dates' indexes, the month chart and top ten through the index of the turnover kept
// per month) run into vectors, on the same database in the same run. The ratio of each size is
// printed at the end; FEROLT_BENCH_STATEMENTS=1 prints each bare statement's time. The invoices
// are written by one block, whose triggers leave a row per position in the kept turnover; it is
// merged once after filling (timed and printed), as the page's first opening would.

#include "BenchInvoices.h"
#include "../support/BenchMedian.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "02_Bewegungsdaten/06_Mahnungen/uFO_MahnungNeu01.h"
#include "02_Bewegungsdaten/16_Uebersicht/uFR_FirmenUebersicht01.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "documents/processing/uUN_Warenbuchungen.h"
#include "evaluations/uFO_ListenUndAuswertungenDM.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

using namespace ferolt::startpage;

namespace {

// Times the start page against plain SQL that works out its figures, and prints the ratio for each
// database size. One company, made on the first call of demo(), serves the whole run and only
// grows, so the benchmarks must run in ascending size, with the unfilled demo pass first. Each
// pass is timed by a Messung, which adds its milliseconds to the shared map in zeiten(); after the
// run verhaeltnisseDrucken() takes the medians from there. Jetzt is the fixed "now" of both sides
// in the filled runs, and the quotes are dated back from the same day, so the date ranges hit the
// same rows whenever the benchmark runs.
const QDateTime Jetzt(QDate(2016, 4, 20), QTime(10, 0));

struct Firma
{
    testsupport::DemoCompany demo;
    bool gefuellt = false;
    // Highest invoice number filled so far; a later call of fuellen() continues at the next one.
    int rechnungen = 0;
    Firma()
    {
        // qFatal ends the process, so no benchmark runs without its database.
        if (!demo.created())
            qFatal("Demodatenbank nicht angelegt");
        ferolt::lookups::loadSessionData(*Global());
        // The same user ID the appointments in fuellen() are written with.
        currentuser::setSource([] { return -102; });
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    }
    // The invoices up to Anzahl; the quotes and appointments once.
    void fuellen(int anzahl)
    {
        db::FbConnection &c = demo.dm->IB_ConnectionMain;
        // A size already reached is skipped, and a smaller one does not shrink the database: after
        // 1,000,000 a request for 100,000 would measure the million. Going from 100,000 to
        // 1,000,000 writes numbers 100,001 to 1,000,000.
        if (rechnungen < anzahl) {
            benchfixture::rechnungenFuellen(c, benchfixture::ersterKontakt(c), rechnungen + 1, anzahl);
            rechnungen = anzahl;
            QElapsedTimer uhr;
            uhr.start();
            // The range from 1900 to 2100 is wide enough to take in all the filled months at once.
            UmsatzMonateZusammenfassen(&c, QDateTime(QDate(1900, 1, 1), QTime(0, 0)), QDateTime(QDate(2100, 1, 1), QTime(0, 0)));
            std::fprintf(stderr, "%d invoices: kept turnover merged in %.0f ms\n", anzahl, uhr.nsecsElapsed() / 1e6);
            // The rows the one block left are merged away at once, where a firm's are a few a
            // day: the session's transaction ends, so the engine can collect them before the runs.
            if (demo.dm->IB_TransactionMain.isActive()) {
                std::fprintf(stderr, "session transaction ended\n");
                // An open transaction can hold back Firebird's clean-up of old row versions, so
                // this one must end before the count below starts its own.
                demo.dm->IB_TransactionMain.commit();
            }
            db::FbTransaction t(&c);
            t.start();
            db::FbQuery q(&c, &t);
            // The number is not used. Counting makes Firebird visit the table's rows, and such a
            // visit can clear away dead versions; without it the first timed read could bear that
            // cost.
            q.sql() << QStringLiteral("select count(*) from MOV_REVENUE_MONTHS");
            q.open();
            q.close();
            t.commit();
        }
        // Quotes and appointments have fixed IDs from 100001 on, so a second fill for the larger
        // size would insert the same IDs again.
        if (gefuellt)
            return;
        gefuellt = true;
        // Quote dates spread over the 700 days up to 20.04.2016. Each third quote has LOCKED = 0
        // (6,666 of them), and the odd ones get PROCESS_STATE_ORDERS = 3 (10,000), so both quote
        // counts of the baseline find rows. "update or insert" works whether or not a process row
        // for that ID is already there.
        c.executeImmediate(QStringLiteral(
            "execute block as declare i integer = 1; begin while (i <= 20000) do begin "
            "insert into MOV_OFFERS (ID, OFFERNO, OFFER_DATE, CONTACTID, NAME1, ARCHIV, LOCKED, OFFER_STATE) values "
            "(100000 + :i, 'AN-B' || :i, dateadd(-mod(:i, 700) day to timestamp '20.04.2016'), 3, 'Kunde', 0, iif(mod(:i, 3) = 0, 0, -1), mod(:i, 4)); "
            "update or insert into MOV_PROCESS_INFO_OFFERS (INSTANCE_ID, PROCESS_STATE_OFFERS, PROCESS_STATE_ORDERS, PROCESS_STATE_DELIVERIES, "
            "PROCESS_STATE_INVOICES, PROCESS_STATE_CREDITS, PROCESS_STATE_PURCHASEORDERS, PROCESS_STATE_PRICEINQUIRIES) values "
            "(100000 + :i, 3, iif(mod(:i, 2) = 0, 1, 3), 3, 3, 3, 3, 3) matching (INSTANCE_ID); i = i + 1; end end"));
        // Starts are spread by whole hours over 1,000 days from 01.01.2015 08:00: i = 1 gives 37
        // hours, 02.01.2015 21:00, and i = 649 gives 24,013 mod 24,000 = 13 hours. As 37 and
        // 24,000 share no factor, no two of the 2,000 starts coincide. The first 50 are the weekly
        // series, the last of which starts in March 2015.
        c.executeImmediate(QStringLiteral(
            "execute block as declare i integer = 1; declare s timestamp; begin while (i <= 2000) do begin "
            "s = dateadd(mod(:i * 37, 24000) * 60 minute to timestamp '01.01.2015 08:00'); "
            "insert into MOV_CALENDAR_ENTRIES (ID, USERID, CAPTION, S_START, FINISH, EVENTTYPE, OPTIONS, S_STATE, ITEMKIND, RECURRENCEINFO) "
            "values (100000 + :i, -102, 'Termin ' || :i, :s, dateadd(1 hour to :s), iif(:i <= 50, 1, 0), 0, 2, 0, "
            "iif(:i <= 50, 'FREQ=WEEKLY;BYDAY=MO', null)); i = i + 1; end end"));
    }
};

Firma &demo()
{
    // Filled on the first call and not at static initialisation, so the company is built after
    // main() has its QApplication.
    static std::unique_ptr<Firma> f;
    if (!f)
        f = std::make_unique<Firma>();
    return *f;
}

// Fills up to the size first. Callers do this ahead of their timing loop, so the filling is not
// part of a measured pass.
Firma &firma(int rechnungen)
{
    demo().fuellen(rechnungen);
    return demo();
}

// Median milliseconds of a pass, by benchmark and size, for the ratios printed at the end.
std::map<std::pair<std::string, int>, std::vector<double>> &zeiten()
{
    // Each vector holds the raw time of each pass. Inserting into a std::map leaves references to
    // its other values valid, so a benchmark can keep its vector while further keys are added.
    static std::map<std::pair<std::string, int>, std::vector<double>> z;
    return z;
}

// Times its own scope: the clock starts when it is created and the destructor stores the result.
// Declared first in a loop body it is destroyed last, so the teardown of everything declared after
// it counts too.
struct Messung
{
    std::vector<double> &ziel;
    std::chrono::steady_clock::time_point anfang = std::chrono::steady_clock::now();
    ~Messung() { ziel.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - anfang).count()); }
};

// Runs one statement and copies all its rows into zeilen, so fetching and converting the values is
// part of the time, as it would be for a caller that uses them. Rows are appended to what earlier
// statements left there.
void lesen(db::FbConnection &c, db::FbTransaction &t, const QString &sql, const QVariantMap &p, std::vector<QVariantList> &zeilen)
{
    QElapsedTimer uhr;
    uhr.start();
    db::FbQuery q(&c, &t);
    q.sql() << sql;
    for (auto it = p.begin(); it != p.end(); ++it)
        q.param(it.key()).setValue(it.value());
    q.open();
    for (; !q.eof(); q.next()) {
        QVariantList z;
        for (int f = 0; f < q.fieldCount(); ++f)
            z << q.fieldByIndex(f).value();
        zeilen.push_back(z);
    }
    q.close();
    // Being set is enough, whatever the value. The printing happens inside the pass that Messung
    // times, so it adds to the baseline.
    if (qEnvironmentVariableIsSet("FEROLT_BENCH_STATEMENTS"))
        std::fprintf(stderr, "%8.2f ms  %s\n", uhr.nsecsElapsed() / 1e6, qPrintable(sql.left(100)));
}

void Baseline_BareStatements(benchmark::State &state)
{
    Firma &f = firma(int(state.range(0)));
    db::FbConnection &c = f.demo.dm->IB_ConnectionMain;
    const QDate heute = Jetzt.date();
    // The ranges are half open: DATE_TO is the first moment after the period, here 21.04.2016
    // 00:00, so times late in the day still count and no row falls into two periods.
    const QVariantMap tag{{"DATE_FROM", QDateTime(heute, QTime(0, 0))}, {"DATE_TO", QDateTime(heute.addDays(1), QTime(0, 0))}};
    const QVariantMap jahr{{"DATE_FROM", QDateTime(QDate(heute.year(), 1, 1), QTime(0, 0))},
                           {"DATE_TO", QDateTime(QDate(heute.year() + 1, 1, 1), QTime(0, 0))}};
    const QVariantMap zweiJahre{{"DATE_FROM", QDateTime(QDate(heute.year() - 1, 1, 1), QTime(0, 0))},
                                {"DATE_TO", QDateTime(QDate(heute.year() + 1, 1, 1), QTime(0, 0))}};
    // Invoices due for a first dunning that have none yet. A missing PAYDAYS or DAYS_DUNNING1
    // counts as 0 days. An invoice of 01.04.2016 00:00 with 14 and 5 days falls due on 20.04.2016
    // 00:00 and is counted at Jetzt; with 14 and 6 days it is not.
    const QString inv = "select count(ID) from MOV_INVOICES inner join MOV_PROCESS_INFO_INVOICES on MOV_INVOICES.ID = MOV_PROCESS_INFO_INVOICES.INSTANCE_ID where (ID > 0) and ((PAYMENT_STATE = 10) or (PAYMENT_STATE = 20)) and ((INVOICE_STATE = 0) or (INVOICE_STATE is null)) and (MOV_PROCESS_INFO_INVOICES.PROCESS_STATE_CREDITS in (3,4)) and (DUNNING_INACTIVE <> -1) and (case when ((PAYDAYS is null) or (PAYDAYS = 0)) then 0 else PAYDAYS end + INVOICE_DATE + coalesce(DAYS_DUNNING1, 0) <= :DUNNING_DATE) and (ID not in (select INVOICEID from MOV_DUNNINGS where (ID > 0)))";
    QString mahn = ferolt::dunning::TFO_MahnungNeuDM::MahnungenSql();
    // Counts the rows of the program's own dunning statement. Cutting at the last "order by" drops
    // the final sort, which a count does not need, and leaves an earlier one in a subselect alone.
    // The HIGHEST_LEVEL parameter stays in the text and is bound in the loop.
    mahn = "select count(*) from (" + mahn.left(mahn.lastIndexOf("order by")) + ")";
    // None of these takes a parameter. "ID + 0" turns the column into an expression, which keeps
    // Firebird from using the index on ID for that condition and leaves the choice to the more
    // selective ones.
    const QStringList zaehler = {
        "select count(MOV_OFFERS.ID) from MOV_OFFERS inner join MOV_PROCESS_INFO_OFFERS on MOV_OFFERS.ID = MOV_PROCESS_INFO_OFFERS.INSTANCE_ID where (MOV_OFFERS.ARCHIV <> -1) and (MOV_OFFERS.ID > 0) and (PROCESS_STATE_ORDERS = 3) and (PROCESS_STATE_DELIVERIES = 3) and (PROCESS_STATE_INVOICES = 3) and (PROCESS_STATE_PRICEINQUIRIES = 3) and (PROCESS_STATE_PURCHASEORDERS = 3)",
        "select count(MOV_ORDERS.ID) from MOV_ORDERS inner join MOV_PROCESS_INFO_ORDERS on MOV_ORDERS.ID = MOV_PROCESS_INFO_ORDERS.INSTANCE_ID where (MOV_ORDERS.ARCHIV <> -1) and (MOV_ORDERS.ID > 0) and (PROCESS_STATE_OFFERS = 3) and (PROCESS_STATE_DELIVERIES = 3) and (PROCESS_STATE_INVOICES = 3) and (PROCESS_STATE_PRICEINQUIRIES = 3) and (PROCESS_STATE_PURCHASEORDERS = 3)",
        "select count(MOV_DELIVERIES.ID) from MOV_DELIVERIES inner join MOV_PROCESS_INFO_DELIVERIES on MOV_DELIVERIES.ID = MOV_PROCESS_INFO_DELIVERIES.INSTANCE_ID where (MOV_DELIVERIES.ARCHIV <> -1) and (MOV_DELIVERIES.ID > 0) and (PROCESS_STATE_OFFERS = 3) and (PROCESS_STATE_ORDERS = 3) and (PROCESS_STATE_INVOICES = 3) and (PROCESS_STATE_PRICEINQUIRIES = 3) and (PROCESS_STATE_PURCHASEORDERS = 3)",
        "select count(MOV_PRICE_INQUIRIES.ID) from MOV_PRICE_INQUIRIES inner join MOV_PROCESS_INFO_PRINQUIR on MOV_PRICE_INQUIRIES.ID = MOV_PROCESS_INFO_PRINQUIR.INSTANCE_ID where (MOV_PRICE_INQUIRIES.ARCHIV <> -1) and (MOV_PRICE_INQUIRIES.ID > 0) and (PROCESS_STATE_OFFERS = 3) and (PROCESS_STATE_ORDERS = 3) and (PROCESS_STATE_DELIVERIES = 3) and (PROCESS_STATE_INVOICES = 3) and (PROCESS_STATE_PURCHASEORDERS = 3)",
        "select count(ID) from MOV_INVOICES where ((PAYMENT_STATE>=10) and (PAYMENT_STATE<=20)) and (ARCHIV <> -1) and (CANCELLED <> -1) and (ID + 0 > 0)",
        "select count(ID) from MOV_PURCHASE_ORDERS where ((PURCHASE_ORDER_DELIVERYSTATE >= 10) and (PURCHASE_ORDER_DELIVERYSTATE <= 20)) and (ARCHIV <> -1) and (CANCELLED <> -1) and (ID > 0)",
        "select count(ID) from MOV_PURCHASE_QUEUES where (QUEUE_STATE = 0) and (ID > 0)",
        "select count(ID) from MOV_OFFERS where (LOCKED = 0) and (ARCHIV <> -1) and (ID + 0 > 0)",
        "select count(ID) from MOV_ORDERS where (LOCKED = 0) and (ARCHIV <> -1) and (ID + 0 > 0)",
        "select count(ID) from MOV_DELIVERIES where (LOCKED = 0) and (ARCHIV <> -1) and (ID + 0 > 0)",
        "select count(ID) from MOV_PRICE_INQUIRIES where (LOCKED = 0) and (ARCHIV <> -1) and (ID + 0 > 0)",
        "select count(ID) from MOV_INVOICES where (LOCKED = 0) and (ARCHIV <> -1) and (CANCELLED <> -1) and (ID + 0 > 0)",
        "select count(ID) from MOV_PURCHASE_ORDERS where (LOCKED = 0) and (ARCHIV <> -1) and (CANCELLED <> -1) and (ID + 0 > 0)",
    };
    // Column and table pairs for one group-by statement; names cannot be bound as parameters, so
    // they are put into the text.
    const char *status[][2] = {{"OFFER_STATE", "MOV_OFFERS"}, {"ORDER_STATE", "MOV_ORDERS"}, {"DELIVERY_STATE", "MOV_DELIVERIES"},
                               {"LETTER_STATE", "MOV_LETTERS"}, {"PRICEINQUIRY_STATE", "MOV_PRICE_INQUIRIES"}};
    // The turnover and gross profit as the evaluations count them (credit notes lower the turnover
    // of their own date), read through the document dates' indexes: the figures the page must show.
    // Written out here, not taken from the page: each position rounded to the cent half up.
    static const char *BareTagesumsatz =
        "select sum(R) from (select iif(round(abs(IP.TOTALNET_REDUCED_LC) * 100 - trunc(abs(IP.TOTALNET_REDUCED_LC) * 100), 2) >= 0.5, "
        "sign(IP.TOTALNET_REDUCED_LC) * (trunc(abs(IP.TOTALNET_REDUCED_LC) * 100) + 1) / 100, "
        "sign(IP.TOTALNET_REDUCED_LC) * trunc(abs(IP.TOTALNET_REDUCED_LC) * 100) / 100) as R "
        "from MOV_INVOICES I join MOV_INVOICES_POSITIONS IP on (IP.INVOICEID = I.ID + 0) "
        "where (I.INVOICE_DATE >= :DATE_FROM) and (I.INVOICE_DATE < :DATE_TO) and (I.ID + 0 > 0) and (I.INVOICE_STATE <> 1) "
        "union all select iif(round(abs(GP.TOTALNET_REDUCED_LC) * 100 - trunc(abs(GP.TOTALNET_REDUCED_LC) * 100), 2) >= 0.5, "
        "-sign(GP.TOTALNET_REDUCED_LC) * (trunc(abs(GP.TOTALNET_REDUCED_LC) * 100) + 1) / 100, "
        "-sign(GP.TOTALNET_REDUCED_LC) * trunc(abs(GP.TOTALNET_REDUCED_LC) * 100) / 100) "
        "from MOV_CREDITS G join MOV_CREDITS_POSITIONS GP on (GP.CREDITID = G.ID + 0) "
        "where (G.CREDIT_DATE >= :DATE_FROM) and (G.CREDIT_DATE < :DATE_TO) and (G.ID + 0 > 0))";
    // Adds up the profit of positions whose amount is above 0, leaving out product type 2; a
    // position without a type counts as type 0 and stays in.
    static const char *BarerTagesrohertrag =
        "select sum(PI.PROCESSABLE_PROFIT_CREDITS) from MOV_INVOICES I "
        "join MOV_PROCESS_INFO_INVOICES_POS PI on (PI.INSTANCE_ID = I.ID + 0) "
        "where (I.INVOICE_DATE >= :DATE_FROM) and (I.INVOICE_DATE < :DATE_TO) and (I.ID + 0 > 0) and (I.INVOICE_STATE <> 1) "
        "and (PI.PROCESSABLE_AMOUNT_CREDITS > 0) and (coalesce(PI.POSITION_PRODUCTTYPE, 0) <> 2)";
    // Level 3 stands in when no settings are active. Read ahead of the loop, so it is not timed.
    const int hoechste = AktiveGrundEinstellungen() ? AktiveGrundEinstellungen()->HoechsteAktiveMahnstufe() : 3;
    auto &z0 = zeiten()[{"Baseline", int(state.range(0))}];
    for (auto _ : state) {
        // Ahead of the transaction, so its start and commit are part of the pass.
        Messung m{z0};
        db::FbTransaction t(&c);
        t.start();
        std::vector<QVariantList> z;
        lesen(c, t, BareTagesumsatz, tag, z);
        lesen(c, t, BarerTagesrohertrag, tag, z);
        double ek = 0, vk = 0;
        // The stock value comes from the program's own routine, run in the pass's transaction; its
        // results are not read here.
        ferolt::processing::ErmittleLagerwert(&t, ek, vk);
        for (const QString &s : zaehler)
            lesen(c, t, s, {}, z);
        lesen(c, t, inv, {{"DUNNING_DATE", Jetzt}}, z);
        lesen(c, t, mahn, {{"HIGHEST_LEVEL", hoechste}}, z);
        // The table has several rows per month, one product each or more, hence the sum. Two years
        // give at most 24 rows.
        lesen(c, t, "select extract(year from MONTH_START), extract(month from MONTH_START), sum(REVENUE) from MOV_REVENUE_MONTHS "
                    "where (MONTH_START >= :DATE_FROM) and (MONTH_START < :DATE_TO) group by 1, 2", zweiJahre, z);
        // Equal turnovers are ordered by product ID, so the list is the same in each pass. The
        // left join keeps a product that has no row in BAS_PRODUCTS.
        lesen(c, t, "select first 10 R.PRODUCTID, P.BRIEF_DESCRIPTION_L01, sum(R.REVENUE) from MOV_REVENUE_MONTHS R "
                    "left join BAS_PRODUCTS P on (P.ID = R.PRODUCTID) where (R.MONTH_START >= :DATE_FROM) and (R.MONTH_START < :DATE_TO) "
                    "and (R.PRODUCTID > 0) group by 1, 2 order by 3 desc, 1", jahr, z);
        for (const auto &s : status)
            lesen(c, t, QStringLiteral("select count(ID), %1 from %2 where (ID > 0) and (%1 > 0) group by %1").arg(QLatin1String(s[0]), QLatin1String(s[1])), {}, z);
        // The three days and both calendars' months with a week before and after them, in one read.
        const QDate erster(heute.year(), heute.month(), 1);
        // For Jetzt the window runs from 25.03.2016 to before 08.06.2016. A series is read however
        // long ago it started, since its repeats may fall inside; a single appointment must end or
        // start at or after VON.
        lesen(c, t, "select * from MOV_CALENDAR_ENTRIES where ((ITEMKIND=0) OR (EVENTTYPE=1)) and (ID > 0) and (S_START < :BIS) and ((EVENTTYPE = 1) or (FINISH >= :VON) or (S_START >= :VON)) order by S_START",
              {{"VON", QDateTime(erster.addDays(-7), QTime(0, 0))}, {"BIS", QDateTime(erster.addMonths(2).addDays(7), QTime(0, 0))}}, z);
        t.commit();
        // Keeps the compiler from treating the rows read as unused.
        benchmark::DoNotOptimize(z.data());
    }
}

// Builds, shows and tears down a fresh page in each pass, so no pass finds the data module or
// widgets of the one before. With heute the page runs on the real clock, otherwise on Jetzt.
void ersterBildschirm(benchmark::State &state, Firma &f, bool heute, std::vector<double> &ziel)
{
    for (auto _ : state) {
        Messung m{ziel};
        TFR_FirmenUebersichtDM dm(&f.demo.dm->IB_ConnectionMain);
        // Set before the page is made, so the page does not see the module without this clock.
        dm.Uhr = [heute] { return heute ? QDateTime::currentDateTime() : Jetzt; };
        QWidget panel;
        panel.resize(1280, 760);
        // The page is a child of panel but lives on the stack. Declared after panel it is
        // destroyed first and leaves the parent's list; the other way round, panel would delete it
        // as its child. It also goes before dm, which it refers to.
        TFR_FirmenUebersicht01 seite(dm, &panel);
        seite.resize(1280, 760);
        panel.show();
        // Handles the pending show and paint events within the timed pass; the check below then
        // looks at the blocks without waiting any longer.
        QApplication::processEvents();
        // A page that came up empty would look fast, so it is reported as an error. Ten top
        // products are demanded only on the fixed date, where the filled invoices lie.
        if (seite.GridKennzahlen->topLevelItemCount() == 0 || (!heute && seite.GridTopProdukte->topLevelItemCount() != 10))
            state.SkipWithError("a block stayed empty");
    }
}

void FirstPaint(benchmark::State &state)
{
    ersterBildschirm(state, firma(int(state.range(0))), false, zeiten()[{"FirstPaint", int(state.range(0))}]);
}

// The demo company as it comes, before the rows above are added, on today's date (its documents
// lie days back from today): its page must be filled within 2 s.
void FirstPaint_Demo(benchmark::State &state) { ersterBildschirm(state, demo(), true, zeiten()[{"FirstPaint_Demo", 0}]); }

// Each size's baseline right before its page, so both see the same database.
BENCHMARK(FirstPaint_Demo)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(Baseline_BareStatements)->Arg(benchfixture::Rechnungen)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(FirstPaint)->Arg(benchfixture::Rechnungen)->Unit(benchmark::kMillisecond)->Iterations(10);
// Registration order is run order, so the million comes last. With 5 passes the median is the
// third time; with the 10 above it is the mean of the fifth and sixth.
BENCHMARK(Baseline_BareStatements)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(FirstPaint)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

void verhaeltnisseDrucken()
{
    const auto &z = zeiten();
    for (int n : {benchfixture::Rechnungen, 1000000}) {
        const auto b = z.find({"Baseline", n}), p = z.find({"FirstPaint", n});
        // A size that a benchmark filter left out has no times, so no ratio is printed for it.
        if (b == z.end() || p == z.end())
            continue;
        const double basis = ferolt::bench::median(b->second), seite = ferolt::bench::median(p->second);
        // A page of 300 ms against statements of 240 ms prints 1.25x. The goals are only printed:
        // missing them does not change the exit code.
        std::printf("%7d invoices: page %8.1f ms, bare statements %8.1f ms, ratio %5.2fx (goal <= 1.5x, page <= 2000 ms)\n", n,
                    seite, basis, seite / basis);
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin when it is constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Creates the company up front, so a failure shows before the first benchmark starts.
    demo();
    benchmark::RunSpecifiedBenchmarks();
    verhaeltnisseDrucken();
    benchmark::Shutdown();
    return 0;
}
