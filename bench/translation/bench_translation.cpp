// The products page of the translation dialog: 100,000 products with a 2 KB description each,
// the page's query opened by the data module until its first 100 rows can be read, beside the
// bare select of ID and short description of the first 100 rows into a vector.

#include "FreshDatabase.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/translation/uFO_UebersetzungNeuBearbeitenDM.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int Produkte = 100000;

struct Company
{
    Company()
    {
        dm = std::make_unique<TFO_HauptdatenModulDM>(folder.path());
        dm->IB_ConnectionMain.attach(database.params());
        TDatenbank &a = *Global()->glDatenbanken->dbAktiveDatenbank;
        a.dbIB_Connection = &dm->IB_ConnectionMain;
        a.dbIB_Transaction = &dm->IB_TransactionMain;
        database.connection().executeImmediate(QStringLiteral(
            "execute block as declare p integer = 1; declare d blob sub_type 0; begin\n"
            "  d = lpad('', 2048, 'Beschreibung ');\n"
            "  while (p <= %1) do begin\n"
            "    insert into BAS_PRODUCTS (ID, PRODUCTNO, BRIEF_DESCRIPTION_L01, DESCRIPTION_L01) values (:p, 'P' || :p, 'Produkt ' || :p, :d);\n"
            "    p = p + 1; end\n"
            "end").arg(Produkte));
    }

    testsupport::TempFolder folder;
    testsupport::FreshDatabase database;
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
};

Company &company()
{
    static Company c;
    return c;
}

void BM_BlosseAbfrage(benchmark::State &state)
{
    Company &c = company();
    for (auto _ : state) {
        db::FbTransaction t(&c.dm->IB_ConnectionMain);
        db::FbCursor q(&c.dm->IB_ConnectionMain, &t);
        q.sql() << QStringLiteral("select first 100 ID, BRIEF_DESCRIPTION_L01 from BAS_PRODUCTS where (ID > 0)");
        std::vector<std::pair<int, QString>> zeilen;
        for (q.open(); !q.eof(); q.next())
            zeilen.emplace_back(q.fieldByIndex(0).asInteger(), q.fieldByIndex(1).asString());
        benchmark::DoNotOptimize(zeilen.data());
        q.close();
        t.rollback();
    }
}

// The page opened from no product (range 0) or from the last one (the editor's product: the
// query reads up to it).
void BM_Produktseite(benchmark::State &state)
{
    company();
    for (auto _ : state) {
        ferolt::translation::TFO_UebersetzungNeuBearbeitenDM dm(nullptr);
        dm.pub_UebersetzungsOptionen.ueoUebersetzungsTyp = uetProdukte;
        dm.pub_UebersetzungsOptionen.ueoID_Produkt = qint32(state.range(0));
        dm.pub_HoleDatenFuerUebersetzungstyp();
        db::FbQuery &q = dm.query(0);
        int n = 0;
        for (q.first(); !q.eof() && n < 100; q.next(), ++n)
            benchmark::DoNotOptimize(q.field(QStringLiteral("BRIEF_DESCRIPTION_L01")).asString());
        dm.alleSchliessen();
    }
}

BENCHMARK(BM_BlosseAbfrage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Produktseite)->Arg(0)->Arg(Produkte)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
