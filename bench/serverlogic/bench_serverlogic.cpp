// One order of N positions, each passed on from its own offer position through a chain row:
// insert heads, positions and chain rows, then change every order position's amount, then delete
// all positions. BM_MitTriggern runs it with the position and chain-row triggers active,
// BM_OhneTrigger with them inactive, BM_MitTriggernAmEnde with them active and their work put off
// to the end of each of the three saves, as a document's save does; the ratios and the time per
// position at 30 and 300 positions show whether the work grows with the square of the document size.
// BM_AmEndeZuOhne times the put-off save and the bare statements by turns, each on a database of
// its own (no trigger switched between them), and gives the medians and their ratio (BM_SofortZuOhne
// the same for the triggers working at once): one pass of
// the bare statements is short, and a few passes on a busy machine said little.
// The engine runs as the program runs it (SuperClassic, the page cache fitted to the company's
// file), where the garbage a pass leaves is collected by the next pass that reads it, not by a
// thread of the engine between passes; with FIREBIRD naming an engine root it runs as configured there.

#include "FreshDatabase.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbEmbeddedEngine.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "../support/BenchMedian.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const char *const Trigger[] = {"MOV_OFF_POS", "MOV_ORD_POS", "MOV_DEL_POS", "MOV_INV_POS", "MOV_CRED_POS",
                               "MOV_PURCH_ORD_POS", "MOV_PRICE_INQUIR_POS", "MOV_INSTANCECHAIN_POS"};

void triggerSchalten(db::FbConnection &c, bool aktiv)
{
    db::FbTransaction t(&c);
    t.start();
    for (const char *name : Trigger)
        for (const char *ende : {"_AFTER_INS", "_AFTER_UPD", "_AFTER_DEL"})
            c.executeImmediate(QStringLiteral("alter trigger %1%2 %3").arg(QLatin1String(name), QLatin1String(ende),
                                                                          aktiv ? QStringLiteral("active") : QStringLiteral("inactive")),
                               &t);
    t.commit();
}

// A company database attached as the program attaches a local company: with the page cache
// fitted to its file, and no other attachment beside it.
db::FbConnection &alsFirma(testsupport::FreshDatabase &d)
{
    db::ConnectionParams p = d.params();
    p.pageBuffers = db::fittedPageBuffers(d.path());
    d.connection().detach();
    d.connection().attach(p);
    return d.connection();
}

db::FbConnection &datenbank()
{
    static testsupport::FreshDatabase d;
    static db::FbConnection &c = alsFirma(d);
    return c;
}

// The bare side of the interleaved comparison, its triggers inactive for good.
db::FbConnection &ohneTrigger()
{
    static testsupport::FreshDatabase d;
    static db::FbConnection &c = (triggerSchalten(alsFirma(d), false), d.connection());
    return c;
}

// One query per statement, prepared once and run per position.
struct Anweisung
{
    Anweisung(db::FbConnection &c, db::FbTransaction &t, const QString &text) : q(&c, &t)
    {
        q.sql() << text;
        q.prepare();
    }
    void operator()(std::initializer_list<std::pair<const char *, QVariant>> werte)
    {
        for (const auto &[name, wert] : werte)
            q.param(QString::fromLatin1(name)).setValue(wert);
        q.execute();
    }
    db::FbQuery q;
};

void belegSchreiben(db::FbConnection &c, int n, bool amEnde)
{
    db::FbTransaction t(&c);
    t.start();
    c.executeImmediate(QStringLiteral("insert into MOV_OFFERS (ID, OFFERNO) values (1, 'A-1')"), &t);
    c.executeImmediate(QStringLiteral("insert into MOV_ORDERS (ID, ORDERNO) values (1, 'B-1')"), &t);
    // As a document's save does (ProzessInfoAmEnde): the triggers note what changed, the work
    // follows once at its end, both by statements prepared as the save's own.
    std::unique_ptr<Anweisung> beginn, ende;
    if (amEnde) {
        beginn = std::make_unique<Anweisung>(c, t, QStringLiteral("select RDB$SET_CONTEXT('USER_TRANSACTION', 'PROCESS_INFO_LATER', '1') "
                                                                  "from RDB$DATABASE"));
        ende = std::make_unique<Anweisung>(c, t, QStringLiteral("execute procedure SP_PROCESS_INFO_LATER_RUN"));
    }
    const auto speichernBeginnt = [&] {
        if (beginn) {
            beginn->q.open();
            beginn->q.close();
        }
    };
    const auto speichernEndet = [&] {
        if (ende)
            (*ende)({});
    };
    speichernBeginnt();
    Anweisung kette(c, t, QStringLiteral("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, "
                                         "STARTING_INSTANCE_TYPE) values (:ID, :ID, 1, 0)"));
    Anweisung angebot(c, t, QStringLiteral("insert into MOV_OFFERS_POSITIONS (ID, OFFERID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, "
                                           "INPUTAMOUNT, PRICENET_REDUCED_LC) values (:ID, 1, :ID, 0, 10, 10, 5)"));
    Anweisung auftrag(c, t, QStringLiteral("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, "
                                           "INPUTAMOUNT, PRICENET_REDUCED_LC) values (:ID, 1, :ID, 0, 4, 4, 5)"));
    Anweisung zeile(c, t, QStringLiteral("insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, "
                                         "SOURCE_INSTANCE_ID, SOURCE_INSTANCE_POSID, TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID, "
                                         "TARGET_INSTANCE_POSID, PROCESSED_INPUTAMOUNT, PROCESSED_AMOUNT) values (:ID, :ID, 0, 1, :ID, 1, "
                                         "1, :ID, 4, 4)"));
    Anweisung menge(c, t, QStringLiteral("update MOV_ORDERS_POSITIONS set AMOUNT = 6, INPUTAMOUNT = 6 where ID = :ID"));
    Anweisung loescheAuftrag(c, t, QStringLiteral("delete from MOV_ORDERS_POSITIONS where ID = :ID"));
    Anweisung loescheAngebot(c, t, QStringLiteral("delete from MOV_OFFERS_POSITIONS where ID = :ID"));
    for (int i = 1; i <= n; ++i) {
        kette({{"ID", i}});
        angebot({{"ID", i}});
        auftrag({{"ID", i}});
        zeile({{"ID", i}});
    }
    speichernEndet();
    speichernBeginnt();
    for (int i = 1; i <= n; ++i)
        menge({{"ID", i}});
    speichernEndet();
    speichernBeginnt();
    for (int i = 1; i <= n; ++i)
        loescheAuftrag({{"ID", i}});
    for (int i = 1; i <= n; ++i)
        loescheAngebot({{"ID", i}});
    speichernEndet();
    // What the triggers leave behind goes too, so every run starts empty.
    for (const char *rest : {"MOV_INSTANCECHAINS_POSITIONS where ID > 0", "MOV_INSTANCECHAINS where ID > 0", "MOV_ORDERS",
                             "MOV_OFFERS", "MOV_PROCESS_INFO_OFFERS_POS", "MOV_PROCESS_INFO_ORDERS_POS", "MOV_PROCESS_INFO_OFFERS",
                             "MOV_PROCESS_INFO_ORDERS"})
        c.executeImmediate(QStringLiteral("delete from %1").arg(QLatin1String(rest)), &t);
    t.commit();
}

void laufen(benchmark::State &state, bool aktiv, bool amEnde = false)
{
    db::FbConnection &c = datenbank();
    triggerSchalten(c, aktiv);
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state)
        belegSchreiben(c, n, amEnde);
    state.counters["je_Position_us"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    triggerSchalten(c, true);
}

using ferolt::bench::median;

// Each iteration one pass of each side, their order changing from one iteration to the next so
// that neither always runs first after the other; the first pass of each side is not counted.
// amEnde: the triggers' work put off to the end of each save; else done by each statement at once.
void gegenOhne(benchmark::State &state, bool amEnde)
{
    db::FbConnection &mit = datenbank();
    db::FbConnection &ohne = ohneTrigger();
    triggerSchalten(mit, true);
    const int n = static_cast<int>(state.range(0));
    belegSchreiben(mit, n, amEnde);
    belegSchreiben(ohne, n, false);
    std::vector<double> mitTriggern, bare;
    QElapsedTimer uhr;
    const auto messen = [&](db::FbConnection &c, bool aufgeschoben, std::vector<double> &zeiten) {
        uhr.start();
        belegSchreiben(c, n, aufgeschoben);
        zeiten.push_back(static_cast<double>(uhr.nsecsElapsed()) / 1e6);
    };
    for (auto _ : state) {
        if (mitTriggern.size() % 2) {
            messen(ohne, false, bare);
            messen(mit, amEnde, mitTriggern);
        } else {
            messen(mit, amEnde, mitTriggern);
            messen(ohne, false, bare);
        }
        state.SetIterationTime(mitTriggern.back() / 1e3);
    }
    state.counters[amEnde ? "amEnde_ms" : "sofort_ms"] = median(mitTriggern);
    state.counters["ohne_ms"] = median(bare);
    state.counters["Verhaeltnis"] = median(mitTriggern) / median(bare);
}

// Per table the rows this attachment read (natural, indexed), inserted, updated and deleted so far.
QMap<QString, QList<qint64>> zeilenJeTabelle(db::FbConnection &c)
{
    QMap<QString, QList<qint64>> m;
    db::TransactionOptions o;
    o.readOnly = true;
    db::FbTransaction t(&c, o);
    t.start();
    db::FbQuery q(&c, &t);
    q.sql() << QStringLiteral("select trim(s.MON$TABLE_NAME), r.MON$RECORD_SEQ_READS, r.MON$RECORD_IDX_READS, r.MON$RECORD_INSERTS, "
                              "r.MON$RECORD_UPDATES, r.MON$RECORD_DELETES from MON$TABLE_STATS s join MON$RECORD_STATS r on "
                              "r.MON$STAT_ID = s.MON$RECORD_STAT_ID join MON$ATTACHMENTS a on a.MON$STAT_ID = s.MON$STAT_ID "
                              "where s.MON$STAT_GROUP = 1 and a.MON$ATTACHMENT_ID = current_connection");
    for (q.open(); !q.eof(); q.next())
        m.insert(q.fieldByIndex(0).asString(), {q.fieldByIndex(1).asInt64(), q.fieldByIndex(2).asInt64(), q.fieldByIndex(3).asInt64(),
                                                q.fieldByIndex(4).asInt64(), q.fieldByIndex(5).asInt64()});
    q.close();
    t.rollback();
    return m;
}

// FEROLT_BENCH_TABLES=1: the rows one pass of n positions touches per table, with the triggers
// at once, put off to the end, and without: where the triggers' work goes.
void zeilenZeigen(int n)
{
    db::FbConnection &mit = datenbank();
    db::FbConnection &ohne = ohneTrigger();
    triggerSchalten(mit, true);
    const auto zeigen = [n](const char *name, db::FbConnection &c, bool amEnde) {
        belegSchreiben(c, n, amEnde);
        const auto vorher = zeilenJeTabelle(c);
        belegSchreiben(c, n, amEnde);
        const auto nachher = zeilenJeTabelle(c);
        std::printf("%s, %d positions: rows per table (natural reads, indexed reads, inserts, updates, deletes)\n", name, n);
        for (auto i = nachher.cbegin(); i != nachher.cend(); ++i) {
            if (i.key().startsWith(QLatin1String("MON$")))
                continue;
            const QList<qint64> a = vorher.value(i.key(), {0, 0, 0, 0, 0});
            QList<qint64> d;
            bool etwas = false;
            for (int k = 0; k < 5; ++k) {
                d << i.value().at(k) - a.at(k);
                etwas = etwas || d.last() != 0;
            }
            if (etwas)
                std::printf("  %-34s %7lld %7lld %7lld %7lld %7lld\n", qPrintable(i.key()), static_cast<long long>(d[0]),
                            static_cast<long long>(d[1]), static_cast<long long>(d[2]), static_cast<long long>(d[3]),
                            static_cast<long long>(d[4]));
        }
    };
    zeigen("triggers at once", mit, false);
    zeigen("triggers put off to the end", mit, true);
    zeigen("without triggers", ohne, false);
}

void BM_AmEndeZuOhne(benchmark::State &state) { gegenOhne(state, true); }
// The immediate triggers, as a statement outside a document's save meets them.
void BM_SofortZuOhne(benchmark::State &state) { gegenOhne(state, false); }

void BM_OhneTrigger(benchmark::State &state) { laufen(state, false); }
void BM_MitTriggern(benchmark::State &state) { laufen(state, true); }
void BM_MitTriggernAmEnde(benchmark::State &state) { laufen(state, true, true); }

BENCHMARK(BM_OhneTrigger)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MitTriggern)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MitTriggernAmEnde)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AmEndeZuOhne)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(41);
BENCHMARK(BM_SofortZuOhne)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The engine in the program's mode: one page cache per attachment.
    QTemporaryDir engine;
    if (db::useSharedEmbeddedEngine(engine.path()).isEmpty())
        std::fprintf(stderr, "the engine runs as installed, not in the program's mode\n");
    QApplication app(argc, argv);
    if (qEnvironmentVariableIntValue("FEROLT_BENCH_TABLES")) {
        zeilenZeigen(30);
        zeilenZeigen(300);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
