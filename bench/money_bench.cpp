// Cost of the Money operations that run every frame (income, prices, buy checks), each against
// the same operation on a double in the same run, and of the money text. Goals: +, * and
// comparison at most 3x their double peers, NumToKMB at most 300 ns.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>

#include "bench/support/PeerRatio.h"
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

// The same amounts as doubles: the peers do the same work on the plain type.
const std::array<double, 16> doubles = [] {
    std::array<double, 16> out{};
    for (std::size_t i = 0; i < values.size(); ++i)
        out[i] = double{values[i].Mantissa} * std::pow(10.0, values[i].Exponent);
    return out;
}();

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

void BM_DoubleAdd(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const double a = doubles[i & 15];
        const double b = doubles[(i + 5) & 15];
        benchmark::DoNotOptimize(a + b);
        ++i;
    }
}
BENCHMARK(BM_DoubleAdd);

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

void BM_DoubleMultiply(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const double a = doubles[i & 15];
        const double b = doubles[(i + 3) & 15];
        benchmark::DoNotOptimize(a * b);
        ++i;
    }
}
BENCHMARK(BM_DoubleMultiply);

void BM_MoneyMultiplyFloat(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const Money a = values[i & 15];
        benchmark::DoNotOptimize(a * 1.15f);
        ++i;
    }
}
BENCHMARK(BM_MoneyMultiplyFloat);

void BM_DoubleMultiplyFloat(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const double a = doubles[i & 15];
        benchmark::DoNotOptimize(a * 1.15f);
        ++i;
    }
}
BENCHMARK(BM_DoubleMultiplyFloat);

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

void BM_DoubleCompare(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const double a = doubles[i & 15];
        const double b = doubles[(i + 7) & 15];
        benchmark::DoNotOptimize(a >= b);
        ++i;
    }
}
BENCHMARK(BM_DoubleCompare);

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

void BM_DoubleIncomeChain(benchmark::State& state) {
    double balance = 1;
    const double income = 1500;
    for (auto _ : state) {
        balance = balance + income * 1.01f;
        benchmark::DoNotOptimize(balance);
    }
}
BENCHMARK(BM_DoubleIncomeChain);

void BM_NumToKMB(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Kelvo::Common::Format::NumToKMB(values[i & 15]));
        ++i;
    }
}
BENCHMARK(BM_NumToKMB);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunWithPeers(
        argc, argv,
        {
            {"Money + Money against double + double", "BM_MoneyAdd", "BM_DoubleAdd", 3},
            {"Money * Money against double * double", "BM_MoneyMultiply", "BM_DoubleMultiply", 3},
            {"Money * float against double * float", "BM_MoneyMultiplyFloat",
             "BM_DoubleMultiplyFloat", 3},
            {"Money >= Money against double >= double", "BM_MoneyCompare", "BM_DoubleCompare", 3},
            {"balance += income * 1.01, Money against double", "BM_MoneyIncomeChain",
             "BM_DoubleIncomeChain", 0},
        });
}
