// The dunning wizard's offer lists on 100,000 invoices (95,000 paid, 5,000 open and overdue, 500
// of them with a level-1 letter): both lists filled into the wizard's models, against the bare
// statements of the same rows and columns (the wizard's own statement texts), with the same joins
// and conditions, fetched into a vector, on the same database in the same run.

#include "BenchInvoices.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "02_Bewegungsdaten/06_Mahnungen/uFO_MahnungNeu01.h"
#include "02_Bewegungsdaten/06_Mahnungen/uUN_MahnungsVorgang.h"
#include "02_Bewegungsdaten/06_Mahnungen/uUN_Mahnungen.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "configuration/Konfiguration.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace ferolt::dunning;

namespace {

struct Firma
{
    testsupport::DemoCompany demo;
    int hoechste = 0;

    Firma()
    {
        benchfixture::demoMitRechnungen(demo);
        ferolt::lookups::loadSessionData(*Global());
        MahnwesenRegistrieren();
        // Pins the clock the dunning code uses, so which invoices are overdue does not depend on
        // the day of the run. The destructor hands over an empty function again.
        setzeMahnungsUhr([] { return QDateTime(QDate(2016, 4, 20), QTime(10, 0)); });
        // Read once here and bound as HIGHEST_LEVEL in the bare statement.
        hoechste = Global()->glKonfiguration->GrundEinstellungen()->HoechsteAktiveMahnstufe();
    }
    ~Firma()
    {
        setzeMahnungsUhr({});
        MahnwesenEntfernen();
    }
};

// The slot is separate from firma() so that main can empty it; a plain static object would live on
// until after main.
std::unique_ptr<Firma> &firmaSlot()
{
    static std::unique_ptr<Firma> f;
    return f;
}

Firma &firma()
{
    if (!firmaSlot())
        firmaSlot() = std::make_unique<Firma>();
    return *firmaSlot();
}

struct Zeile
{
    std::vector<QVariant> werte;
};

// Appends to zeilen without clearing it, so callers pass an empty vector. Each field is copied out
// as a QVariant, because the cursor moves on.
void lesen(db::FbQuery &q, std::vector<Zeile> &zeilen)
{
    q.open();
    for (; !q.eof(); q.next()) {
        Zeile z;
        z.werte.reserve(std::size_t(q.fieldCount()));
        for (int f = 0; f < q.fieldCount(); ++f)
            z.werte.push_back(q.fieldByIndex(f).value());
        zeilen.push_back(std::move(z));
    }
    q.close();
}

void Baseline_BareSelects(benchmark::State &state)
{
    Firma &f = firma();
    db::FbConnection &c = f.demo.dm->IB_ConnectionMain;
    std::size_t rechnungen = 0, mahnungen = 0;
    for (auto _ : state) {
        db::TransactionOptions o;
        // Both selects see the same state of the database, even if something is committed between
        // them.
        o.isolation = db::Isolation::Snapshot;
        db::FbTransaction t(&c, o);
        t.start();
        std::vector<Zeile> r, m;
        db::FbQuery qr(&c, &t);
        qr.sql() << TFO_MahnungNeuDM::RechnungenSql();
        lesen(qr, r);
        db::FbQuery qm(&c, &t);
        qm.sql() << TFO_MahnungNeuDM::MahnungenSql();
        qm.param(QStringLiteral("HIGHEST_LEVEL")).setValue(f.hoechste);
        lesen(qm, m);
        // The transaction has only read, so there is nothing to commit.
        t.rollback();
        // Kept for the counters: "invoices" and "letters" should match those of
        // BM_MemTableFuellen, or the two sides did not handle the same rows.
        rechnungen = r.size();
        mahnungen = m.size();
    }
    state.counters["invoices"] = double(rechnungen);
    state.counters["letters"] = double(mahnungen);
}

void BM_MemTableFuellen(benchmark::State &state)
{
    // Sets up the company before the timing starts.
    firma();
    std::size_t rechnungen = 0, mahnungen = 0;
    for (auto _ : state) {
        // A new data module per iteration means each fill starts from empty models; creating and
        // destroying it is part of the time.
        TFO_MahnungNeuDM dm;
        dm.MemTableFuellen({});
        rechnungen = std::size_t(dm.OffeneRechnungen.size());
        mahnungen = std::size_t(dm.Mahnungen.size());
    }
    state.counters["invoices"] = double(rechnungen);
    state.counters["letters"] = double(mahnungen);
}

} // namespace

BENCHMARK(Baseline_BareSelects)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MemTableFuellen)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs the destructor of Firma, with its unregistering, while the QApplication still exists.
    firmaSlot().reset();
    return 0;
}
