// The main data module's hot paths against the same work on the bare Firebird OO API, in one run:
// reading one value with FeldwertLesen on a pooled cursor, and inserting 10,000 rows through a
// live dataset in one transaction.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "platform/db/FbScript.h"

#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <firebird/Interface.h>
#include <cstring>
#include <vector>

using Firebird::ThrowStatusWrapper;

namespace {

// Bounds the row loop of both insert benchmarks and scales their items processed, so the two
// always report rows per second on the same footing.
constexpr int RowsPerTransaction = 10000;

// One database for the whole run, attached by the data module and by the bare API.
struct Fixture
{
    // Declared before dm so that it is destroyed after it: the folder is removed only once the
    // data module has let go of the database file.
    QTemporaryDir folder;
    QString path;
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
    // Shared by both insert benchmarks and never reset, because ID is the primary key and every
    // iteration commits its rows. If the dataset benchmark runs once with its 5 iterations, it
    // uses 1 to 50000 and the bare one goes on at 50001.
    int nextId = 1;

    Fixture()
    {
        path = folder.filePath(QStringLiteral("BENCH.fdb"));
        db::ConnectionParams p;
        p.database = path;
        p.user = QStringLiteral("SYSDBA");
        p.forcedWrites = false;
        // A connection of its own creates the database and the table, and detaches before the data
        // module attaches to the finished file.
        db::FbConnection creator;
        db::createDatabaseFromScripts(creator, p, db::schemaScripts());
        creator.executeImmediate(QStringLiteral(
            "create table BENCH_ROWS (ID integer not null primary key, NAME varchar(60), AMOUNT double precision, CREATED timestamp)"));
        creator.detach();

        dm = std::make_unique<TFO_HauptdatenModulDM>(folder.path());
        db::ConnectionParams main = dm->IB_ConnectionMain.params();
        main.database = path;
        main.user = QStringLiteral("SYSDBA");
        // The file exists already, so this attach carries no forced-writes or page-reservation
        // setting of its own.
        main.forcedWrites.reset();
        main.reservePageSpace.reset();
        dm->IB_ConnectionMain.attach(main);
        // The global entry holds the address of a member of dm and is valid only as long as dm
        // lives. layerRead hands over no connection of its own.
        Global()->glDatenbanken->dbAktiveDatenbank->dbIB_Connection = &dm->IB_ConnectionMain;
    }
};

Fixture &fixture()
{
    // Built on the first call, which comes after main has created the QApplication, and destroyed
    // only after main returns. That is why main resets dm itself.
    static Fixture f;
    return f;
}

// The bare API: an attachment of its own to the same file.
struct Bare
{
    Firebird::IMaster *master = Firebird::fb_get_master_interface();
    Firebird::IStatus *st = master->getStatus();
    // Turns an error status into a thrown exception, so the calls below need no check of their
    // own. It wraps st, which therefore has to be declared first.
    ThrowStatusWrapper status{st};
    Firebird::IProvider *provider = master->getDispatcher();
    Firebird::IUtil *util = master->getUtilInterface();
    Firebird::IAttachment *att = nullptr;

    Bare()
    {
        Firebird::IXpbBuilder *dpb = util->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
        // Text crosses this attachment as UTF-8, which is what BareRead::read decodes and the bare
        // insert encodes.
        dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
        // Calling fixture() creates the database if no benchmark has done so yet. The byte array
        // is kept in a variable because attachDatabase gets a pointer into it.
        const QByteArray file = fixture().path.toUtf8();
        att = provider->attachDatabase(&status, file.constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
        dpb->dispose();
    }
    ~Bare()
    {
        // The status goes last, since detach still reports through the wrapper around it.
        att->detach(&status);
        provider->release();
        st->dispose();
    }
    // The caller owns the returned transaction and has to end it before this object detaches. With
    // rec_version a read takes the last committed version of a row, and with nowait a lock
    // conflict raises an error at once instead of blocking the measurement.
    Firebird::ITransaction *readCommitted(bool readOnly)
    {
        Firebird::IXpbBuilder *tpb = util->getXpbBuilder(&status, Firebird::IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(&status, isc_tpb_read_committed);
        tpb->insertTag(&status, isc_tpb_rec_version);
        tpb->insertTag(&status, isc_tpb_nowait);
        tpb->insertTag(&status, readOnly ? isc_tpb_read : isc_tpb_write);
        Firebird::ITransaction *t = att->startTransaction(&status, tpb->getBufferLength(&status), tpb->getBuffer(&status));
        tpb->dispose();
        return t;
    }
};

// These three parts give the same query as the text prepared in BareRead. Change both together, or
// the ratio compares different reads.
const QString readColumn = QStringLiteral("SETTING_LABEL");
const QString readTable = QStringLiteral("SYS_SETTINGS_GLOBAL");
const QString readCondition = QStringLiteral("ID = -10");

QString layerRead() { return FeldwertLesen(nullptr, readColumn, readTable, readCondition); }

// The same value read on the bare API: prepared once, as the layer's statement cache does; each
// read opens, fetches and closes.
struct BareRead
{
    // Members are initialised in the order they are declared, and each one here needs those before
    // it: attachment, transaction, statement, metadata, then buffer and offsets.
    Bare bare;
    Firebird::ITransaction *t = bare.readCommitted(true);
    // Length 0 means that the text ends at its null character, and 3 is the SQL dialect. The
    // prefetch flag brings the column metadata along with the prepare.
    Firebird::IStatement *stmt = bare.att->prepare(&bare.status, t, 0, "select SETTING_LABEL\nfrom SYS_SETTINGS_GLOBAL\nwhere ID = -10",
                                                   3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    Firebird::IMessageMetadata *meta = stmt->getOutputMetadata(&bare.status);
    std::vector<unsigned char> row = std::vector<unsigned char>(meta->getMessageLength(&bare.status));
    const unsigned offset = meta->getOffset(&bare.status, 0);
    const unsigned nullOffset = meta->getNullOffset(&bare.status, 0);

    // This body runs before the member bare is destroyed, so metadata, statement and transaction
    // are gone before the attachment closes.
    ~BareRead()
    {
        meta->release();
        stmt->free(&bare.status);
        t->commit(&bare.status);
    }
    QString read()
    {
        Firebird::IResultSet *rs = stmt->openCursor(&bare.status, t, nullptr, nullptr, meta, 0);
        QString v;
        // The buffer is looked at only after a row has arrived, and a null indicator of 0 means
        // that the value is not NULL. No row and a NULL value both give a null QString.
        if (rs->fetchNext(&bare.status, row.data()) == Firebird::IStatus::RESULT_OK
            && *reinterpret_cast<const short *>(&row[nullOffset]) == 0) {
            // A varchar lies in the message as a two-byte length followed by its bytes. With a
            // length of 5 the text takes the bytes offset + 2 to offset + 6, with no terminator.
            const unsigned short length = *reinterpret_cast<const unsigned short *>(&row[offset]);
            v = QString::fromUtf8(reinterpret_cast<const char *>(&row[offset + 2]), length);
        }
        // Only the cursor ends here; transaction and statement stay open for the next read.
        rs->close(&bare.status);
        return v;
    }
};

void BM_FeldwertLesen_Layer(benchmark::State &state)
{
    // Called ahead of the loop so that creating the database is not timed.
    fixture();
    for (auto _ : state) {
        QString v = layerRead();
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_FeldwertLesen_Layer);

void BM_FeldwertLesen_BareApi(benchmark::State &state)
{
    // Attaching and preparing happen here, outside the timed loop.
    BareRead bare;
    for (auto _ : state) {
        QString v = bare.read();
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_FeldwertLesen_BareApi);

// Both reads in turns of 100 within one iteration, the order swapped every iteration, so that
// both sides meet the same load: "ratio" is the layer's time over the bare read's. Judge it by
// its median over repetitions.
void BM_FeldwertLesen_Ratio(benchmark::State &state)
{
    // The clock is read twice per turn, so its own cost is spread over 100 reads.
    constexpr int Turn = 100;
    fixture();
    BareRead bare;
    using Clock = std::chrono::steady_clock;
    Clock::duration layer{}, bareTime{};
    const auto layerTurn = [&] {
        const auto start = Clock::now();
        for (int i = 0; i < Turn; ++i) {
            QString v = layerRead();
            benchmark::DoNotOptimize(v);
        }
        layer += Clock::now() - start;
    };
    const auto bareTurn = [&] {
        const auto start = Clock::now();
        for (int i = 0; i < Turn; ++i) {
            QString v = bare.read();
            benchmark::DoNotOptimize(v);
        }
        bareTime += Clock::now() - start;
    };
    bool layerFirst = true;
    for (auto _ : state) {
        if (layerFirst) {
            layerTurn();
            bareTurn();
        } else {
            bareTurn();
            layerTurn();
        }
        layerFirst = !layerFirst;
    }
    // Reads per side, not both together: 50 iterations make 5000. If the layer took 30 ms and the
    // bare read 20 ms, the counters show 6000 ns, 4000 ns and a ratio of 1.5. The time the library
    // reports per iteration covers 200 reads.
    const double reads = double(state.iterations()) * Turn;
    state.counters["layer_ns"] = double(std::chrono::duration_cast<std::chrono::nanoseconds>(layer).count()) / reads;
    state.counters["bare_ns"] = double(std::chrono::duration_cast<std::chrono::nanoseconds>(bareTime).count()) / reads;
    state.counters["ratio"] = double(layer.count()) / double(bareTime.count());
}
BENCHMARK(BM_FeldwertLesen_Ratio)->Unit(benchmark::kMicrosecond);

void BM_Insert10000_LiveDataSet(benchmark::State &state)
{
    Fixture &f = fixture();
    const QDateTime created(QDate(2026, 12, 15), QTime(12, 0));
    for (auto _ : state) {
        db::TransactionOptions options;
        options.wait = false;
        db::FbTransaction t(&f.dm->IB_ConnectionMain, options);
        t.start();
        db::FbQuery q(&f.dm->IB_ConnectionMain, &t);
        q.setLive(true);
        // IDs start at 1 and only rise, so no row matches and the dataset opens empty, just to
        // take the appended rows.
        q.sql() << QStringLiteral("select ID, NAME, AMOUNT, CREATED") << QStringLiteral("from BENCH_ROWS")
                << QStringLiteral("where (ID = -10000)");
        q.open();
        // The fields are looked up by name once and then reused for each row, which keeps the
        // lookup out of the row loop.
        db::Field &id = q.field(QStringLiteral("ID"));
        db::Field &name = q.field(QStringLiteral("NAME"));
        db::Field &amount = q.field(QStringLiteral("AMOUNT"));
        db::Field &when = q.field(QStringLiteral("CREATED"));
        for (int i = 0; i < RowsPerTransaction; ++i) {
            q.append();
            id.setInteger(f.nextId++);
            name.setString(QStringLiteral("Position %1").arg(i));
            // The same amounts as in the bare insert, for example 3.75 for i = 3.
            amount.setDouble(i * 1.25);
            when.setDateTime(created);
            q.post();
        }
        q.close();
        t.commit();
    }
    state.SetItemsProcessed(state.iterations() * RowsPerTransaction);
}
// A fixed count keeps the growth of BENCH_ROWS the same in each run: 50,000 rows per benchmark,
// not as many as the time allows.
BENCHMARK(BM_Insert10000_LiveDataSet)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Insert10000_BareApi(benchmark::State &state)
{
    Fixture &f = fixture();
    Bare bare;
    for (auto _ : state) {
        Firebird::ITransaction *t = bare.readCommitted(false);
        // Prepared anew in each iteration and therefore timed, as the dataset benchmark also
        // builds its query inside the loop.
        Firebird::IStatement *stmt = bare.att->prepare(&bare.status, t, 0,
                                                       "insert into BENCH_ROWS (ID, NAME, AMOUNT, CREATED) values (?, ?, ?, ?)", 3, 0);
        Firebird::IMessageMetadata *meta = stmt->getInputMetadata(&bare.status);
        std::vector<unsigned char> in(meta->getMessageLength(&bare.status), 0);
        unsigned offset[4];
        // The null indicators are set to 0, "not NULL", once; the row loop never touches them
        // again.
        for (unsigned c = 0; c < 4; ++c) {
            offset[c] = meta->getOffset(&bare.status, c);
            *reinterpret_cast<short *>(&in[meta->getNullOffset(&bare.status, c)]) = 0;
        }
        ISC_TIMESTAMP created;
        created.timestamp_date = bare.util->encodeDate(2026, 12, 15);
        created.timestamp_time = bare.util->encodeTime(12, 0, 0, 0);
        // CREATED is the same for all rows, so it is written once, outside the row loop.
        std::memcpy(&in[offset[3]], &created, sizeof created);
        for (int i = 0; i < RowsPerTransaction; ++i) {
            const ISC_LONG id = f.nextId++;
            std::memcpy(&in[offset[0]], &id, sizeof id);
            const QByteArray text = QStringLiteral("Position %1").arg(i).toUtf8();
            // Length first, then the bytes two further on, as read() expects them. The longest
            // text, "Position 9999", has 13 bytes and fits the 60 characters of NAME.
            const unsigned short length = static_cast<unsigned short>(text.size());
            std::memcpy(&in[offset[1]], &length, sizeof length);
            std::memcpy(&in[offset[1] + 2], text.constData(), length);
            const double amount = i * 1.25;
            std::memcpy(&in[offset[2]], &amount, sizeof amount);
            // One call per row, with no output message; the buffer is filled again for the next
            // row.
            stmt->execute(&bare.status, t, meta, in.data(), nullptr, nullptr);
        }
        meta->release();
        stmt->free(&bare.status);
        t->commit(&bare.status);
    }
    state.SetItemsProcessed(state.iterations() * RowsPerTransaction);
}
BENCHMARK(BM_Insert10000_BareApi)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    // Has to happen before the QApplication is created, which picks the platform then. A value
    // already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The fixture outlives main, so the data module is destroyed here, while the QApplication
    // still exists.
    fixture().dm.reset();
    return 0;
}
