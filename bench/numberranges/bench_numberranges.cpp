// The next number of a never-restarting customer range whose numbers table holds 100,000 rows of
// the rule, asked with a kept number 1,000 below the top (so 1,000 taken values are stepped over)
// and without one (the top's successor), against a bare select max(PART1_VALUE) of the same rule
// on the same connection, in one run. Prints the medians of turns taken by turns and the ratios.

#include "CompanyInstallation.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "documents/model/uUN_NummernKreis.h"
#include "platform/db/FbQuery.h"
#include "platform/os/LocalTimeZone.h"

#include "../support/BenchMedian.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace ferolt::documents;

namespace {

constexpr int Rows = 100'000;
constexpr int RuleId = 900;

struct Fixture
{
    testsupport::CompanyInstallation inst{{{0, QStringLiteral("Bench")}}};

    Fixture()
    {
        if (!inst.global().glDatenbanken->Anmelden(0))
            qFatal("logon failed");
        inst.ownerExecute(0, QStringLiteral(
            "insert into SUP_NUMERATION_TEMPLATES (ID, ASSIGNED_TO, PART5_ACTIVE, PART5_LABEL, PART5_DEFAULT_INDEX, "
            "PART5_POSITION) values (%1, 0, -1, '<NUMMER>', 4, 1)").arg(RuleId));
        inst.ownerExecute(0, QStringLiteral(
            "insert into SUP_NUMERATION_RULES (ID, RULE_LABEL, RULE_TYPE, TEMPLATEID, ASSIGNED_TO, CONTACTID, USERID, "
            "DEFAULT_RULE, PART1) values (%1, 'Bench', 1, %1, 0, 0, 0, 0, 1)").arg(RuleId));
        inst.ownerExecute(0, QStringLiteral(
            "execute block as declare i integer = 1; begin while (i <= %1) do begin "
            "insert into BAS_CONTACTS (ID, CONTACTTYPE, NAME1) values (:i, 0, 'Bench'); "
            "insert into BAS_CONTACTS_NUMERATIONS (ID, CONTACTID, CONTACTTYPE, NUMERATION_RULEID, PART1_VALUE, USED_AT) "
            "values (:i, :i, 0, %2, :i, '2020-01-01'); i = i + 1; end end").arg(Rows).arg(RuleId));
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

qint64 selectMax()
{
    const auto d = companycontext::active(nullptr);
    db::FbQuery q(d.connection, d.transaction);
    q.sql() << QStringLiteral("select max(PART1_VALUE) from BAS_CONTACTS_NUMERATIONS where NUMERATION_RULEID = :R");
    q.param(QStringLiteral("R")).setInteger(RuleId);
    q.open();
    return q.fieldByIndex(0).asInt64();
}

QString nextNumber(const QString &kept)
{
    TNummernKreis nk;
    return nk.ErmittleNaechsteNummer(nullptr, RuleId, nkaKunden, 0, QDateTime::currentDateTime(), kept);
}

void Baseline_SelectMax(benchmark::State &state)
{
    fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(selectMax());
}

void ErmittleNaechsteNummer_KeptBelowTop(benchmark::State &state)
{
    fixture();
    const QString kept = QString::number(Rows - 1000);
    for (auto _ : state) {
        const QString next = nextNumber(kept);
        if (next != QString::number(Rows + 1))
            state.SkipWithError("wrong next number");
        benchmark::DoNotOptimize(next);
    }
}

void ErmittleNaechsteNummer_Top(benchmark::State &state)
{
    fixture();
    for (auto _ : state) {
        const QString next = nextNumber({});
        if (next != QString::number(Rows + 1))
            state.SkipWithError("wrong next number");
        benchmark::DoNotOptimize(next);
    }
}

// The nanoseconds of one call, from a turn of n calls.
double turn(int n, const std::function<void()> &call)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i)
        call();
    return double(t.nsecsElapsed()) / n;
}

BENCHMARK(Baseline_SelectMax)->Unit(benchmark::kMillisecond);
BENCHMARK(ErmittleNaechsteNummer_KeptBelowTop)->Unit(benchmark::kMillisecond);
BENCHMARK(ErmittleNaechsteNummer_Top)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program does at start.
    ferolt::os::readLocalTimeZoneOnce();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Turns of each in alternation, so that all meet the same load.
    fixture();
    const QString kept = QString::number(Rows - 1000);
    std::vector<double> base, keptTimes, top;
    for (int i = 0; i < 21; ++i) {
        base.push_back(turn(2000, [] { benchmark::DoNotOptimize(selectMax()); }));
        keptTimes.push_back(turn(40, [&] { benchmark::DoNotOptimize(nextNumber(kept)); }));
        top.push_back(turn(2000, [] { benchmark::DoNotOptimize(nextNumber({})); }));
    }
    const double b = ferolt::bench::median(base), k = ferolt::bench::median(keptTimes), t = ferolt::bench::median(top);
    std::printf("select max %.1f us\nkept 1,000 below the top %.1f us, ratio %.2f\ntop %.1f us, ratio %.2f\n", b / 1e3, k / 1e3,
                b > 0 ? k / b : 0.0, t / 1e3, b > 0 ? t / b : 0.0);
    return 0;
}
