// Cost of the Money operations that run every frame (income, prices, buy checks) and of the
// money text. Goals: +, * and comparison at most 10 ns each, NumToKMB at most 300 ns.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

#include "framework/common/Format.h"
#include "state/Money.h"

namespace {

// A spread of forms the game holds: small and large mantissas, near and far exponents.
const std::array<Money, 16> values = {
    Money(1, 0),     Money(999999, 0), Money(1.5f, 3),   Money(250, 2),
    Money(7.25f, 9), Money(3, 15),     Money(123456, 4), Money(0.5f, 3),
    Money(42, 1),    Money(999.9f, 0), Money(5e5f, 20),  Money(1.01f, 6),
    Money(-5, 3),    Money(88888, 12), Money(2.5f, 33),  Money(640, 0),
};

void BM_MoneyAdd(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const Money a = values[i & 15];
        const Money b = values[(i + 5) & 15];
        benchmark::DoNotOptimize(a + b);
        ++i;
    }
}
BENCHMARK(BM_MoneyAdd);

void BM_MoneyMultiply(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const Money a = values[i & 15];
        const Money b = values[(i + 3) & 15];
        benchmark::DoNotOptimize(a * b);
        ++i;
    }
}
BENCHMARK(BM_MoneyMultiply);

void BM_MoneyMultiplyFloat(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const Money a = values[i & 15];
        benchmark::DoNotOptimize(a * 1.15f);
        ++i;
    }
}
BENCHMARK(BM_MoneyMultiplyFloat);

void BM_MoneyCompare(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const Money a = values[i & 15];
        const Money b = values[(i + 7) & 15];
        benchmark::DoNotOptimize(a >= b);
        ++i;
    }
}
BENCHMARK(BM_MoneyCompare);

// A running balance: each step depends on the last, so this is latency rather than throughput.
void BM_MoneyIncomeChain(benchmark::State& state) {
    Money balance(1, 0);
    const Money income(1.5f, 3);
    for (auto _ : state) {
        balance = balance + income * 1.01f;
        benchmark::DoNotOptimize(balance);
    }
}
BENCHMARK(BM_MoneyIncomeChain);

void BM_NumToKMB(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Kelvo::Common::Format::NumToKMB(values[i & 15]));
        ++i;
    }
}
BENCHMARK(BM_NumToKMB);

}  // namespace
