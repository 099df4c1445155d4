// The main data module's hot paths against the same work on the bare Firebird OO API, in one run:
// reading one value with FeldwertLesen on a pooled cursor, and inserting 10,000 rows through a
// live dataset in one transaction.

#include "uFO_HauptdatenModulDM.h"
#include "uUN_DatenbankRoutinen.h"
#include "uUN_Datenbanken.h"
#include "uUN_Global.h"

#include "platform/db/FbScript.h"

#include <QApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <firebird/Interface.h>
#include <firebird/Message.h>

using Firebird::ThrowStatusWrapper;

namespace {

constexpr int RowsPerTransaction = 10000;

// One database for the whole run, attached by the data module and by the bare API.
struct Fixture
{
    QTemporaryDir folder;
    QString path;
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
    int nextId = 1;

    Fixture()
    {
        path = folder.filePath(QStringLiteral("BENCH.fdb"));
        db::ConnectionParams p;
        p.database = path;
        p.user = QStringLiteral("SYSDBA");
        p.forcedWrites = false;
        db::FbConnection creator;
        db::createDatabaseFromScripts(creator, p, db::schemaScripts());
        creator.executeImmediate(QStringLiteral(
            "create table BENCH_ROWS (ID integer not null primary key, NAME varchar(60), AMOUNT double precision, CREATED timestamp)"));
        creator.detach();

        dm = std::make_unique<TFO_HauptdatenModulDM>(folder.path());
        db::ConnectionParams main = dm->IB_ConnectionMain.params();
        main.database = path;
        main.user = QStringLiteral("SYSDBA");
        main.forcedWrites.reset();
        main.reservePageSpace.reset();
        dm->IB_ConnectionMain.attach(main);
        Global()->glDatenbanken->dbAktiveDatenbank->dbIB_Connection = &dm->IB_ConnectionMain;
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

// The bare API: an attachment of its own to the same file.
struct Bare
{
    Firebird::IMaster *master = Firebird::fb_get_master_interface();
    Firebird::IStatus *st = master->getStatus();
    ThrowStatusWrapper status{st};
    Firebird::IProvider *provider = master->getDispatcher();
    Firebird::IUtil *util = master->getUtilInterface();
    Firebird::IAttachment *att = nullptr;

    Bare()
    {
        Firebird::IXpbBuilder *dpb = util->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&status, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&status, isc_dpb_lc_ctype, "UTF8");
        const QByteArray file = fixture().path.toUtf8();
        att = provider->attachDatabase(&status, file.constData(), dpb->getBufferLength(&status), dpb->getBuffer(&status));
        dpb->dispose();
    }
    ~Bare()
    {
        att->detach(&status);
        provider->release();
        st->dispose();
    }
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

const QString readColumn = QStringLiteral("SETTING_LABEL");
const QString readTable = QStringLiteral("SYS_SETTINGS_GLOBAL");
const QString readCondition = QStringLiteral("ID = -10");

void BM_FeldwertLesen_Layer(benchmark::State &state)
{
    fixture();
    for (auto _ : state) {
        QString v = FeldwertLesen(nullptr, readColumn, readTable, readCondition);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_FeldwertLesen_Layer);

void BM_FeldwertLesen_BareApi(benchmark::State &state)
{
    Bare bare;
    Firebird::ITransaction *t = bare.readCommitted(true);
    // Prepared once, as the layer's statement cache does; each read opens, fetches and closes.
    Firebird::IStatement *stmt = bare.att->prepare(&bare.status, t, 0, "select SETTING_LABEL\nfrom SYS_SETTINGS_GLOBAL\nwhere ID = -10",
                                                   3, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    FB_MESSAGE(Out, ThrowStatusWrapper, (FB_VARCHAR(400), label)) out(&bare.status, bare.master);
    for (auto _ : state) {
        Firebird::IResultSet *rs = stmt->openCursor(&bare.status, t, nullptr, nullptr, out.getMetadata(), 0);
        QString v;
        if (rs->fetchNext(&bare.status, out.getData()) == Firebird::IStatus::RESULT_OK && !out->labelNull)
            v = QString::fromUtf8(out->label.str, out->label.length);
        rs->close(&bare.status);
        benchmark::DoNotOptimize(v);
    }
    stmt->free(&bare.status);
    t->commit(&bare.status);
}
BENCHMARK(BM_FeldwertLesen_BareApi);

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
        q.sql() << QStringLiteral("select ID, NAME, AMOUNT, CREATED") << QStringLiteral("from BENCH_ROWS")
                << QStringLiteral("where (ID = -10000)");
        q.open();
        db::Field &id = q.field(QStringLiteral("ID"));
        db::Field &name = q.field(QStringLiteral("NAME"));
        db::Field &amount = q.field(QStringLiteral("AMOUNT"));
        db::Field &when = q.field(QStringLiteral("CREATED"));
        for (int i = 0; i < RowsPerTransaction; ++i) {
            q.append();
            id.setInteger(f.nextId++);
            name.setString(QStringLiteral("Position %1").arg(i));
            amount.setDouble(i * 1.25);
            when.setDateTime(created);
            q.post();
        }
        q.close();
        t.commit();
    }
    state.SetItemsProcessed(state.iterations() * RowsPerTransaction);
}
BENCHMARK(BM_Insert10000_LiveDataSet)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Insert10000_BareApi(benchmark::State &state)
{
    Fixture &f = fixture();
    Bare bare;
    FB_MESSAGE(In, ThrowStatusWrapper, (FB_INTEGER, id)(FB_VARCHAR(240), name)(FB_DOUBLE, amount)(FB_TIMESTAMP, created))
    in(&bare.status, bare.master);
    for (auto _ : state) {
        Firebird::ITransaction *t = bare.readCommitted(false);
        Firebird::IStatement *stmt = bare.att->prepare(&bare.status, t, 0,
                                                       "insert into BENCH_ROWS (ID, NAME, AMOUNT, CREATED) values (?, ?, ?, ?)", 3, 0);
        in->idNull = in->nameNull = in->amountNull = in->createdNull = 0;
        in->created.date.value = bare.util->encodeDate(2026, 12, 15);
        in->created.time.value = bare.util->encodeTime(12, 0, 0, 0);
        for (int i = 0; i < RowsPerTransaction; ++i) {
            in->id = f.nextId++;
            const QByteArray text = QStringLiteral("Position %1").arg(i).toUtf8();
            in->name.set(text.constData());
            in->amount = i * 1.25;
            stmt->execute(&bare.status, t, in.getMetadata(), in.getData(), nullptr, nullptr);
        }
        stmt->free(&bare.status);
        t->commit(&bare.status);
    }
    state.SetItemsProcessed(state.iterations() * RowsPerTransaction);
}
BENCHMARK(BM_Insert10000_BareApi)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture().dm.reset();
    return 0;
}
