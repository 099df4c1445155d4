// The chain build of the version-3 update (500 or 2,000 chains offer -> order -> delivery note ->
// invoice of 4 positions each, 16 positions per chain) beside the same position updates and
// chain-row inserts as bare prepared statements from a list computed beforehand. The database is
// brought by the step itself to the point where the chains are built, with the chain triggers
// active; every run is rolled back. The time per position shows a square growth; the end prints the
// ratio of the chain build to the bare writes for each count.

#include "FreshDatabase.h"
#include "maintenance/AlteVersionen.h"
#include "TestFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "maintenance/updates/uFR_UpdatesVersion3DM.h"
#include "maintenance/updates/uUN_VorgangskettenVersion3.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbScript.h"
#include "platform/db/FbTransaction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

namespace {

// The order is that of the chain. The index into this array is also the index into
// Ketten::positionen, for reading the links and for writing them back.
const char *const PositionsTabellen[] = {"MOV_OFFERS_POSITIONS", "MOV_ORDERS_POSITIONS", "MOV_DELIVERIES_POSITIONS",
                                         "MOV_INVOICES_POSITIONS"};

// The program's data module once; the active company is the fixture in use.
TFO_HauptdatenModulDM &hauptmodul()
{
    // The folder is declared before the module that works in it, so it is destroyed after it.
    static testsupport::TempFolder ordner;
    static TFO_HauptdatenModulDM dm(ordner.path());
    return dm;
}

// One database per chain count, held just before the chain build, together with the values that
// build writes. The constructor takes the schema back, inserts documents with the old links, runs
// the update step up to the chains and then records one build.
struct Ketten
{
    // Position j of chain k has the ID (k - 1) * 4 + j in all four tables: chain 2 owns the
    // positions 5 to 8, and order position 5 names offer position 5, delivery position 5 names
    // order position 5, and so on. 500 chains give 2,000 positions per table.
    explicit Ketten(int anzahl)
    {
        // Comes first so that the global active company already points to this database when the
        // update step runs.
        aktivieren();
        db::FbConnection &c = database.connection();
        // The schema taken back to 2.0.2.8: each step's vorher.sql from the newest down, as the tests
        // take it, so a step added later is undone before the ones it depends on.
        for (const QString &schritt : altversion::SchritteRueckwaerts()) {
            const QString skript = altversion::vorherSkript(schritt);
            // An empty script ends the setup with an error, as skipping one would leave the schema
            // in a state between two versions.
            if (skript.isEmpty())
                throw std::runtime_error(schritt.toStdString() + "/vorher.sql fehlt");
            db::FbScript::run(c, {schritt + QStringLiteral("/vorher.sql"), skript});
            if (schritt == QLatin1String("3.0.0.1"))
                break;
        }
        // The old links: each position names the one it came from.
        c.executeImmediate(QStringLiteral(
            "execute block as declare k integer = 1; declare j integer; declare p integer; begin\n"
            "  insert into BAS_PRODUCTS (ID, PRODUCTNO) values (1, 'P1');\n"
            "  while (k <= %1) do begin\n"
            "    insert into MOV_OFFERS (ID, OFFERNO) values (:k, 'AN-' || :k);\n"
            "    insert into MOV_ORDERS (ID, ORDERNO) values (:k, 'AU-' || :k);\n"
            "    insert into MOV_DELIVERIES (ID, DELIVERYNO) values (:k, 'LI-' || :k);\n"
            "    insert into MOV_INVOICES (ID, INVOICENO) values (:k, 'RE-' || :k);\n"
            "    j = 1;\n"
            "    while (j <= 4) do begin\n"
            "      p = (k - 1) * 4 + j;\n"
            "      insert into MOV_OFFERS_POSITIONS (ID, OFFERID, OFFERNO, POSTYPE, PRODUCTID, PRODUCTNO, INPUTAMOUNT, AMOUNT)\n"
            "        values (:p, :k, 'AN-' || :k, 0, 1, 'P1', 4, 4);\n"
            "      insert into MOV_ORDERS_POSITIONS (ID, ORDERID, ORDERNO, POSTYPE, PRODUCTID, PRODUCTNO, INPUTAMOUNT, AMOUNT,\n"
            "        OFFERPOSID, OFFERNO) values (:p, :k, 'AU-' || :k, 0, 1, 'P1', 4, 4, :p, 'AN-' || :k);\n"
            "      insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, DELIVERYNO, POSTYPE, PRODUCTID, PRODUCTNO, INPUTAMOUNT,\n"
            "        AMOUNT, ORDERPOSID, ORDERNO) values (:p, :k, 'LI-' || :k, 0, 1, 'P1', 4, 4, :p, 'AU-' || :k);\n"
            "      insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, INVOICENO, POSTYPE, PRODUCTID, PRODUCTNO, INPUTAMOUNT,\n"
            "        AMOUNT, DELIVERYPOSID, DELIVERYNO) values (:p, :k, 'RE-' || :k, 0, 1, 'P1', 4, 4, :p, 'LI-' || :k);\n"
            "      j = j + 1; end\n"
            "    k = k + 1; end\n"
            "end")
                               .arg(anzahl));
        // The step up to the chain build, whose stand-in stops it there: what came before is committed.
        Version3Registrieren();
        const auto nichts = [](db::FbTransaction &) { return std::uint8_t(0); };
        // The first three conversions and the last do nothing and report 0; the fourth reports
        // 254, which serves here as the mark for the halt. The list is global and stays replaced;
        // the benchmarks are not affected, as they call VorgangskettenErzeugen directly.
        version3Konvertierungen() = {nichts, nichts, nichts, [](db::FbTransaction &) { return std::uint8_t(254); }, nichts};
        {
            db::FbTransaction t(&c);
            TFR_UpdatesVersion3DM m;
            m.Vorbereiten(&t);
            // Only 254 proves that the step came as far as the replaced fourth conversion. Even 0
            // is an error here, because the step would then have run past the point where the
            // chains belong.
            if (const int r = m.UpdatesDurchfuehren(); r != 254)
                throw std::runtime_error("Der Update-Schritt hielt nicht vor den Vorgangsketten: " + std::to_string(r));
            // The step handles the transaction itself, so it may already be closed at this point.
            if (t.isActive())
                t.rollback();
        }
        // Needs the schema the step has just produced, and must leave the database without chains
        // for the measured runs.
        listeBerechnen();
    }

    // What the build writes, read from one build that is rolled back.
    void listeBerechnen()
    {
        db::FbConnection &c = database.connection();
        db::FbTransaction t(&c);
        // The build and the reads below share one transaction, since its rows are never committed
        // and no other transaction would see them.
        if (VorgangskettenErzeugen(t) != 0)
            throw std::runtime_error("Vorgangsketten nicht erzeugt");
        // Copies the first spalten columns of each row into ziel, in the order of the select list.
        // That order is a contract with BM_VorberechneteAnweisungen, where value i is bound to
        // :Pi.
        const auto lesen = [&](const QString &sql, int spalten, std::vector<std::vector<QVariant>> &ziel) {
            db::FbQuery q(&c, &t);
            q.sql() << sql;
            for (q.open(); !q.eof(); q.next()) {
                std::vector<QVariant> z;
                for (int i = 0; i < spalten; ++i)
                    z.push_back(q.fieldByIndex(i).value());
                ziel.push_back(std::move(z));
            }
        };
        lesen(QStringLiteral("select ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE from "
                             "MOV_INSTANCECHAINS where ID > 0 order by ID"),
              4, kettenKoepfe);
        // Each pair holds the position's ID first and its chain second, the reverse of what the
        // later update binds.
        for (int i = 0; i < 4; ++i)
            lesen(QStringLiteral("select ID, INSTANCECHAIN_ID from %1 where ID > 0 order by ID").arg(QLatin1String(PositionsTabellen[i])), 2,
                  positionen[i]);
        lesen(QStringLiteral("select ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, SOURCE_INSTANCE_POSID, "
                             "TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID, TARGET_INSTANCE_POSID, PROCESSED_INPUTAMOUNT, "
                             "PROCESSED_AMOUNT from MOV_INSTANCECHAINS_POSITIONS where ID > 0 order by ID"),
              10, kettenZeilen);
        // Takes the chains out of the database again; the lists in memory keep the values,
        // including the IDs the build assigned.
        t.rollback();
    }

    // Points the global active company at this object's connection and transaction. They are plain
    // pointers into the object, so it has to outlive their use, and the call must be repeated
    // whenever another Ketten object comes into use.
    void aktivieren()
    {
        // Makes sure the data module exists before its global state is accessed.
        hauptmodul();
        TDatenbank &a = *Global()->glDatenbanken->dbAktiveDatenbank;
        a.dbIB_Connection = &database.connection();
        a.dbIB_Transaction = &firma;
    }

    testsupport::FreshDatabase database;
    // Initialised from database, so it must stay declared after it; it is also destroyed before
    // the connection goes.
    db::FbTransaction firma{&database.connection()};
    std::vector<std::vector<QVariant>> kettenKoepfe, kettenZeilen;
    std::vector<std::vector<QVariant>> positionen[4];
};

Ketten &ketten(int anzahl)
{
    static std::map<int, std::unique_ptr<Ketten>> k;
    auto &p = k[anzahl];
    if (!p)
        p = std::make_unique<Ketten>(anzahl);
    // Building a fixture makes it the active one. After the 2,000 chains were set up, a request
    // for the 500 gets an existing object, and without this call the global state would still
    // point to the larger database.
    p->aktivieren();
    return *p;
}

// Milliseconds of one run per chain count: the build's and the bare writes'.
std::map<int, double> &gemessen(bool aufbau)
{
    // One value per chain count; a later iteration overwrites the earlier one. main() compares the
    // two maps.
    static std::map<int, double> ketten, anweisungen;
    return aufbau ? ketten : anweisungen;
}

void zaehler(benchmark::State &state)
{
    // 16 is 4 documents with 4 positions each. 500 chains are 8,000 positions, so 80 ms give 0.08
    // / 0.008 = 10 microseconds per position.
    state.counters["us_je_position"] = benchmark::Counter(double(state.range(0)) * 16 * 1e-6,
                                                          benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The records this attachment read per table so far, read one after another and through an index:
// where a build's time goes.
std::map<QString, std::pair<qint64, qint64>> zugriffe(db::FbConnection &c)
{
    std::map<QString, std::pair<qint64, qint64>> z;
    // Firebird keeps its monitoring tables stable within a transaction. Each call therefore opens
    // a new one; a shared transaction would return the old numbers again.
    db::FbTransaction t(&c);
    db::FbQuery q(&c, &t);
    // The counters grow for as long as the attachment lasts, so a single reading says little and
    // callers take the difference of two. trim() removes the padding of the table name, which
    // serves as the map key.
    q.sql() << QStringLiteral("select trim(T.MON$TABLE_NAME), R.MON$RECORD_SEQ_READS, R.MON$RECORD_IDX_READS from MON$ATTACHMENTS A "
                              "join MON$TABLE_STATS T on (T.MON$STAT_ID = A.MON$STAT_ID) join MON$RECORD_STATS R on "
                              "(R.MON$STAT_ID = T.MON$RECORD_STAT_ID) where A.MON$ATTACHMENT_ID = current_connection");
    for (q.open(); !q.eof(); q.next())
        z[q.fieldByIndex(0).asString()] = {q.fieldByIndex(1).value().toLongLong(), q.fieldByIndex(2).value().toLongLong()};
    q.close();
    t.commit();
    return z;
}

// Per chain count the tables the build read most records of one after another, with their reads.
std::map<int, QStringList> &gelesen()
{
    static std::map<int, QStringList> g;
    return g;
}

void BM_VorgangskettenErzeugen(benchmark::State &state)
{
    // Fetched ahead of the loop, so a first-time setup is not measured.
    db::FbConnection &c = ketten(int(state.range(0))).database.connection();
    for (auto _ : state) {
        // Both readings of the counters lie outside the span of uhr. The ratio printed at the end
        // is therefore free of them, while the time the benchmark library reports includes them.
        const auto vorher = zugriffe(c);
        QElapsedTimer uhr;
        uhr.start();
        db::FbTransaction t(&c);
        if (VorgangskettenErzeugen(t) != 0)
            state.SkipWithError("Vorgangsketten nicht erzeugt");
        t.rollback();
        // Read after the rollback, as in BM_VorberechneteAnweisungen, so that both sides of the
        // ratio contain the same kind of work.
        gemessen(true)[int(state.range(0))] = double(uhr.nsecsElapsed()) / 1e6;
        std::vector<std::pair<qint64, QString>> folge;
        for (const auto &[tabelle, n] : zugriffe(c)) {
            // A table first read during the build has no earlier entry and counts from 0. With 100
            // sequential reads before and 850 after, 750 belong to the build and its rollback.
            const auto alt = vorher.count(tabelle) ? vorher.at(tabelle) : std::pair<qint64, qint64>{0, 0};
            folge.push_back({n.first - alt.first, QStringLiteral("%1 %2 seq / %3 idx").arg(tabelle).arg(n.first - alt.first).arg(n.second - alt.second)});
        }
        // Largest number of sequential reads first; indexed reads are shown but do not affect the
        // order.
        std::sort(folge.begin(), folge.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        QStringList &g = gelesen()[int(state.range(0))];
        // Keeps only the latest iteration's tables, at most five and fewer if fewer were read.
        g.clear();
        for (std::size_t i = 0; i < folge.size() && i < 5; ++i)
            g << folge[i].second;
    }
    zaehler(state);
}

void BM_VorberechneteAnweisungen(benchmark::State &state)
{
    Ketten &k = ketten(int(state.range(0)));
    db::FbConnection &c = k.database.connection();
    // Value i goes to the parameter :Pi, so a row must have exactly as many values as the
    // statement has parameters, in the same order.
    const auto ausfuehren = [](db::FbQuery &q, const std::vector<QVariant> &werte) {
        for (int i = 0; i < int(werte.size()); ++i)
            q.param(QStringLiteral("P%1").arg(i)).setValue(werte[i]);
        q.execute();
    };
    for (auto _ : state) {
        QElapsedTimer uhr;
        uhr.start();
        db::FbTransaction t(&c);
        {
            // The inner block ends the life of the statements before their transaction is rolled
            // back. Chain heads are written first, so the chain IDs named by the positions and the
            // chain rows already exist.
            db::FbQuery kopf(&c, &t);
            kopf.sql() << QStringLiteral("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, "
                                         "STARTING_INSTANCE_TYPE) values (:P0, :P1, :P2, :P3)");
            kopf.prepare();
            for (const auto &z : k.kettenKoepfe)
                ausfuehren(kopf, z);
            // A table name cannot be a parameter, so each of the four tables needs its own
            // prepared update.
            for (int i = 0; i < 4; ++i) {
                db::FbQuery u(&c, &t);
                u.sql() << QStringLiteral("update %1 set INSTANCECHAIN_ID = :P0 where ID = :P1").arg(QLatin1String(PositionsTabellen[i]));
                u.prepare();
                // The stored pair is (ID, chain) but the statement expects the chain as :P0 and
                // the ID as :P1, hence the swapped values.
                for (const auto &z : k.positionen[i])
                    ausfuehren(u, {z[1], z[0]});
            }
            db::FbQuery zeile(&c, &t);
            zeile.sql() << QStringLiteral("insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, "
                                          "SOURCE_INSTANCE_ID, SOURCE_INSTANCE_POSID, TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID, "
                                          "TARGET_INSTANCE_POSID, PROCESSED_INPUTAMOUNT, PROCESSED_AMOUNT) values (:P0, :P1, :P2, :P3, "
                                          ":P4, :P5, :P6, :P7, :P8, :P9)");
            zeile.prepare();
            for (const auto &z : k.kettenZeilen)
                ausfuehren(zeile, z);
        }
        // Removes the written chains; otherwise the build measured later on this same database
        // would not start from the state before the chains.
        t.rollback();
        gemessen(false)[int(state.range(0))] = double(uhr.nsecsElapsed()) / 1e6;
    }
    zaehler(state);
}

// A single iteration per count, so each measured time is that of one run. Registered first, this
// benchmark normally also pays for building both fixtures, outside its loop.
BENCHMARK(BM_VorberechneteAnweisungen)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_VorgangskettenErzeugen)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is created, so that the run needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // A benchmark filter can leave out one of the two sides. A ratio is printed only for counts
    // measured on both, and the check for a time above 0 guards the division.
    for (const auto &[anzahl, aufbau] : gemessen(true))
        if (const auto bare = gemessen(false).find(anzahl); bare != gemessen(false).end() && bare->second > 0)
            std::printf("  %5d chains: chain build %8.1f ms, bare writes %8.1f ms, ratio %6.2fx\n", anzahl, aufbau, bare->second,
                        aufbau / bare->second);
    // Filled by the chain build only, so this prints nothing if that benchmark did not run.
    for (const auto &[anzahl, tabellen] : gelesen())
        std::printf("  %5d chains, read most one after another: %s\n", anzahl, qPrintable(tabellen.join(QStringLiteral("; "))));
    benchmark::Shutdown();
    return 0;
}
