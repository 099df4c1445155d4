// The transfer of 100,000 staged products (new, not stock-kept), each with one purchase slot
// (net, two decimals) and one sale slot (gross): the products transfer with its execution and
// the clean-ups, against inserting the same product and price rows through prepared
// parameterised statements in one transaction, in one run on one fresh database. Every
// iteration is rolled back and starts on a copy of the database as the fixture left it, outside
// the measured time: a rolled-back transaction leaves its record versions behind, and the next
// iteration would clean them up (and, after a few, write into a grown and scattered file) on
// the time of whichever reads or deletes those rows first. The kind's staged rows are open as
// the processing run leaves them for its grid, outside the measured time.

#include "BenchDatabase.h"
#include "import/uUN_Datenverarbeitung.h"
#include "import/uUN_Importlog.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

int zeilen()
{
    const int n = qEnvironmentVariableIntValue("BENCH_ROWS");
    return n > 0 ? n : 100000;
}

struct Fixture
{
    QTemporaryDir folder;
    QString path, vorlage;
    int kopie = 0;
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
    int ersteID = 0;

    // The main connection on a fresh copy of the database as the fixture left it. Each copy has
    // a file name of its own: the engine may keep the last one open a while after the detach.
    void neuAufsetzen()
    {
        db::ConnectionParams p = dm->IB_ConnectionMain.params();
        dm->IB_ConnectionMain.detach();
        const QString alt = p.database;
        p.database = folder.filePath(QStringLiteral("BENCH-%1.fdb").arg(++kopie));
        if (!QFile::copy(vorlage, p.database))
            qFatal("cannot copy the bench database");
        dm->IB_ConnectionMain.attach(p);
        if (alt != vorlage)
            QFile::remove(alt);
    }

    Fixture()
    {
        dm = benchDatenbankAnlegen(folder, path);

        // The staged rows as the processing run leaves them, committed once.
        db::FbTransaction t(&dm->IB_ConnectionMain);
        t.start();
        db::FbQuery id(&dm->IB_ConnectionMain, &t);
        id.sql() << QStringLiteral("select gen_id(BAS_PROD_PRIMARYKEY, %1) from RDB$DATABASE").arg(zeilen());
        id.open();
        ersteID = id.fieldByIndex(0).asInteger() - zeilen() + 1;
        id.close();
        dm->IB_ConnectionMain.executeImmediate(
            QStringLiteral("execute block as declare variable I integer = 0; begin while (I < %1) do begin "
                           "insert into SYS_IMPORT_PRODUCTS (ID, IMPORT_MODE, PRODUCTID, PRODUCTNO, BRIEF_DESCRIPTION_L01, "
                           "KEEP_STOCK_RECORD, VATCODE, PURCHPRICE_PRICELISTID_01, PURCHPRICE_CONTACTID_01, PURCHPRICE_NET_01, "
                           "SALEPRICE_PRICELISTID_01, SALEPRICE_CONTACTID_01, SALEPRICE_GROSS_01) values (:I + 1, 1, %2 + :I, "
                           "'B-' || :I, 'Produkt ' || :I, 0, 1, 2, -1, 5.13, 1, -1, 11.90); I = I + 1; end end")
                .arg(zeilen())
                .arg(ersteID),
            &t);
        t.commit();
        vorlage = path;
        neuAufsetzen();
    }
};

Stoppuhr basisZeit;

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_Baseline(benchmark::State &state)
{
    Fixture &f = fixture();
    const int n = zeilen();
    for (auto _ : state) {
        state.PauseTiming();
        f.neuAufsetzen();
        state.ResumeTiming();
        basisZeit.start();
        db::FbTransaction t(&f.dm->IB_ConnectionMain);
        t.start();
        db::FbQuery produkt(&f.dm->IB_ConnectionMain, &t);
        produkt.sql() << QStringLiteral("insert into BAS_PRODUCTS (ID, PRODUCTNO, BRIEF_DESCRIPTION_L01, KEEP_STOCK_RECORD, VATCODE, IMPORTED) "
                                        "values (:ID, :NR, :TEXT, 0, 1, -1)");
        produkt.prepare();
        db::FbQuery preis(&f.dm->IB_ConnectionMain, &t);
        preis.sql() << QStringLiteral("insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICELISTID, CONTACTID, CURRENCY, QUANTITY, "
                                      "PRICE_NET, PRICE_GROSS, IMPORTED) values (gen_id(BAS_PROD_PRI_PRIMARYKEY, 1), :TYP, :PRODUKT, :LISTE, "
                                      "-1, 1, :MENGE, :NETTO, :BRUTTO, -1)");
        preis.prepare();
        for (int i = 0; i < n; ++i) {
            produkt.param(QStringLiteral("ID")).setInteger(f.ersteID + i);
            produkt.param(QStringLiteral("NR")).setString(QStringLiteral("B-%1").arg(i));
            produkt.param(QStringLiteral("TEXT")).setString(QStringLiteral("Produkt %1").arg(i));
            produkt.execute();
            for (const int typ : {1, 2}) {
                preis.param(QStringLiteral("TYP")).setInteger(typ);
                preis.param(QStringLiteral("PRODUKT")).setInteger(f.ersteID + i);
                preis.param(QStringLiteral("LISTE")).setInteger(typ == 1 ? 2 : 1);
                preis.param(QStringLiteral("MENGE")).setDouble(typ == 1 ? 1 : 0);
                preis.param(QStringLiteral("NETTO")).setDouble(typ == 1 ? 5.13 : 10.0);
                preis.param(QStringLiteral("BRUTTO")).setDouble(typ == 1 ? 5.13 : 11.9);
                preis.execute();
            }
        }
        t.rollback();
        basisZeit.stopp();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ProdukteUebertragen(benchmark::State &state)
{
    Fixture &f = fixture();
    Stoppuhr zeit;
    for (auto _ : state) {
        state.PauseTiming();
        f.neuAufsetzen();
        state.ResumeTiming();
        zeit.start();
        db::FbTransaction t(&f.dm->IB_ConnectionMain);
        t.start();
        TImportLog log;
        TVerarbeitungsVorgang v(&t, &log);
        v.vervVisuelleVerarbeitung = false;
        // The processing run leaves the kind's staged rows open for its grid; the transfer finds them so.
        state.PauseTiming();
        const qint64 vorher = zeit.uhr.nsecsElapsed();
        v.DatenmengeZuImportDatenArt(idaProdukte);
        zeit.summe -= zeit.uhr.nsecsElapsed() - vorher;
        state.ResumeTiming();
        if (v.ProdukteUebertragen() != 0 || v.AufraeumaktionenDurchfuehren(idaProdukte) != 0)
            state.SkipWithError(log.ilLogDatei.join('\n').toStdString().c_str());
        t.rollback();
        zeit.stopp();
    }
    state.SetItemsProcessed(state.iterations() * zeilen());
    // Against the baseline run before it (the default order); absent when it did not run.
    if (basisZeit.laeufe > 0)
        state.counters["ratio"] = zeit.mittel() / basisZeit.mittel();
}
BENCHMARK(BM_ProdukteUebertragen)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ferolt::ui::setDialogResponder([](const ferolt::ui::DialogRequest &) { return ferolt::ui::DialogAnswer{ferolt::ui::ButtonCancel}; });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fixture().dm.reset();
    return 0;
}
