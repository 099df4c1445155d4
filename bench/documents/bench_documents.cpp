/*
 * Times the rounding of ten million amounts to cents with KaufmaennischRunden against plain
 * std::round. Both benchmarks add up the same vector, which is filled once from a fixed seed
 * before the timed loop. The replaced operator new raises a process-wide counter, and the second
 * benchmark reports how far it rose across its loop.
 */
#include "documents/model/uUN_RechenFunktionen.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

// Counts every allocation of the process, so the rounding can show that it makes none.
namespace {
std::atomic<long long> allocations{0};
}
void *operator new(std::size_t size)
{
    ++allocations;
    // malloc(0) may return null, which would look like a failure here, so a size of 0 asks for one
    // byte.
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr std::size_t Count = 10'000'000;

// Amounts as documents compute them: unit prices with up to four places times quantities.
const std::vector<double> &amounts()
{
    static const std::vector<double> values = [] {
        std::vector<double> v(Count);
        std::mt19937_64 random(39);
        // A drawn price of 123456 stands for 12.3456; times a quantity of 3 it gives 37.0368.
        std::uniform_int_distribution<int> price(-5'000'000, 5'000'000);
        std::uniform_int_distribution<int> quantity(1, 40);
        for (double &x : v)
            x = price(random) / 10000.0 * quantity(random);
        return v;
    }();
    return values;
}

void Baseline_StdRound(benchmark::State &state)
{
    const std::vector<double> &v = amounts();
    for (auto _ : state) {
        double sum = 0;
        for (double x : v)
            sum += std::round(x * 100) / 100;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(Count));
}

void KaufmaennischRunden_Cents(benchmark::State &state)
{
    const std::vector<double> &v = amounts();
    // Read after amounts() has returned, so the vector's own allocation is not counted.
    const long long before = allocations.load();
    for (auto _ : state) {
        double sum = 0;
        for (double x : v)
            sum += ferolt::documents::KaufmaennischRunden(-2, x);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["allocations"] = double(allocations.load() - before);
    state.SetItemsProcessed(state.iterations() * std::int64_t(Count));
}

BENCHMARK(Baseline_StdRound)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(KaufmaennischRunden_Cents)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
