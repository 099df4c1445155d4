// The dunning wizard's offer lists on 100,000 invoices (95,000 paid, 5,000 open and overdue, 500
// of them with a level-1 letter): both lists filled into the wizard's models, against the bare
// statements of the same rows and columns, with the same joins and conditions, fetched into a
// vector, on the same database in the same run.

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

const QString kRechnungen = QStringLiteral(
    "select I.ID, I.INVOICENO, I.INVOICE_DATE, I.CONTACTID, I.NAME1, I.CITY, I.TOTALGROSS_REDUCED_LC,\n"
    "  dateadd(day, coalesce(I.PAYDAYS, 0) + coalesce(I.DAYS_DUNNING1, 0), I.INVOICE_DATE) as FIRST_DUNNING_DATE\n"
    "from MOV_INVOICES I left join MOV_PROCESS_INFO_INVOICES P on (P.INSTANCE_ID = I.ID)\n"
    "where (I.ID > 0) and (I.PAYMENT_STATE in (10, 20)) and (coalesce(I.INVOICE_STATE, 0) = 0)\n"
    "  and (coalesce(P.PROCESS_STATE_CREDITS, 3) in (3, 4)) and (coalesce(I.DUNNING_INACTIVE, 0) <> -1)\n"
    "  and not exists (select 1 from MOV_DUNNINGS D where (D.INVOICEID = I.ID) and (D.ID > 0))\n"
    "order by 8, I.ID");

const QString kMahnungen = QStringLiteral(
    "select D.ID, D.DUNNINGNO, D.DUNNING_DATE, D.DUNNING_LEVEL, D.INVOICEID, D.NAME1, D.CITY, D.TOTALGROSS_LC,\n"
    "  D.PAYMENT_CONDITIONID\n"
    "from MOV_DUNNINGS D join MOV_INVOICES I on (I.ID = D.INVOICEID)\n"
    "where (D.ID > 0) and (I.PAYMENT_STATE in (10, 20)) and (coalesce(I.INVOICE_STATE, 0) = 0)\n"
    "  and (coalesce(I.DUNNING_INACTIVE, 0) <> -1) and (D.DUNNING_LEVEL < :HIGHEST_LEVEL)\n"
    "  and (D.ID = (select first 1 X.ID from MOV_DUNNINGS X where (X.INVOICEID = D.INVOICEID) and (X.ID > 0)\n"
    "               and (X.DUNNING_LEVEL <= :HIGHEST_LEVEL) order by X.DUNNING_LEVEL desc, X.ID))\n"
    "order by D.DUNNING_DATE, D.ID");

struct Firma
{
    testsupport::DemoCompany demo;
    int hoechste = 0;

    Firma()
    {
        benchfixture::demoMitRechnungen(demo);
        ferolt::lookups::loadSessionData(*Global());
        MahnwesenRegistrieren();
        setzeMahnungsUhr([] { return QDateTime(QDate(2016, 4, 20), QTime(10, 0)); });
        hoechste = Global()->glKonfiguration->GrundEinstellungen()->HoechsteAktiveMahnstufe();
    }
    ~Firma()
    {
        setzeMahnungsUhr({});
        MahnwesenEntfernen();
    }
};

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
    QVariant werte[9];
};

void lesen(db::FbQuery &q, std::vector<Zeile> &zeilen)
{
    q.open();
    for (; !q.eof(); q.next()) {
        Zeile z;
        for (int f = 0; f < q.fieldCount(); ++f)
            z.werte[f] = q.fieldByIndex(f).value();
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
        o.isolation = db::Isolation::Snapshot;
        db::FbTransaction t(&c, o);
        t.start();
        std::vector<Zeile> r, m;
        db::FbQuery qr(&c, &t);
        qr.sql() << kRechnungen;
        lesen(qr, r);
        db::FbQuery qm(&c, &t);
        qm.sql() << kMahnungen;
        qm.param(QStringLiteral("HIGHEST_LEVEL")).setValue(f.hoechste);
        lesen(qm, m);
        t.rollback();
        rechnungen = r.size();
        mahnungen = m.size();
    }
    state.counters["invoices"] = double(rechnungen);
    state.counters["letters"] = double(mahnungen);
}

void BM_MemTableFuellen(benchmark::State &state)
{
    firma();
    std::size_t rechnungen = 0, mahnungen = 0;
    for (auto _ : state) {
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
    firmaSlot().reset();
    return 0;
}
