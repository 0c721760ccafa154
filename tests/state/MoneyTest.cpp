// Money arithmetic and comparison: the saved values depend on every float step, so results are
// checked bit for bit wherever they are exact.
#include "state/Money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

struct ArithmeticCase {
    const char* name;
    Money result;
    float mantissa;
    int32_t exponent;
    // 0: the mantissa must match exactly; otherwise the relative tolerance.
    float tolerance;
};

class MoneyArithmetic : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(MoneyArithmetic, GivesTheExpectedMantissaAndExponent) {
    const ArithmeticCase& c = GetParam();
    if (c.tolerance == 0.0f) {
        EXPECT_EQ(c.result.Mantissa, c.mantissa);
    } else {
        EXPECT_NEAR(c.result.Mantissa, c.mantissa, std::fabs(c.mantissa) * c.tolerance);
    }
    EXPECT_EQ(c.result.Exponent, c.exponent);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyArithmetic,
    ::testing::Values(
        // Addition takes the operand with the larger exponent as the base.
        ArithmeticCase{"AddSmallerExponentFirst", Money(100, 0) + Money(1, 3), 1.1f, 3, 0},
        ArithmeticCase{"AddLargerExponentFirst", Money(1, 3) + Money(100, 0), 1.1f, 3, 0},
        ArithmeticCase{"AddReducesAboveMillion", Money(999999, 0) + Money(2, 0), 100000.1f, 1, 0},
        ArithmeticCase{"AddKeepsExactlyMillion", Money(1000000, 0) + Money(0, 0), 1e6f, 0, 0},
        ArithmeticCase{"AddReducesOnceOnly", Money(5e7f, 0) + Money(0, 0), 5e6f, 1, 0},
        // An addend 10^39 or more below the base scales by a float infinity and adds nothing.
        ArithmeticCase{"AddFarSmallerAddsNothing", Money(5, 0) + Money(1, 50), 1.0f, 50, 0},
        ArithmeticCase{"MulReducesUntilMillion", Money(2000, 0) * Money(2000, 0), 400000, 1, 0},
        ArithmeticCase{"MulByFloatReduces", Money(5e7f, 0) * 1.0f, 500000, 2, 0},
        ArithmeticCase{"MulAddsExponents", Money(1.5f, 3) * Money(2, -1), 3.0f, 2, 0},
        ArithmeticCase{"MulLargestFloatReduces", Money(3e38f, 0) * Money(1, 0), 3e5f, 33, 1e-5f},
        ArithmeticCase{"SubSameExponent", Money(3, 2) - Money(5, 2), -2.0f, 2, 0},
        // The subtrahend's larger exponent scales it up; the result keeps a's exponent.
        ArithmeticCase{"SubLargerSubtrahend", Money(1, 0) - Money(1, 3), -999.0f, 0, 1e-6f},
        ArithmeticCase{"SubSmallerSubtrahend", Money(1, 3) - Money(5, 2), 0.5f, 3, 0},
        // A zero with a far larger exponent would scale to 0 / 0.
        ArithmeticCase{"SubFarZeroTakesNothing", Money(1, 0) - Money(0, 100), 1.0f, 0, 0},
        ArithmeticCase{"DivKeepsSmallMantissa", Money(4, 2) / 8.0f, 0.5f, 2, 0},
        ArithmeticCase{"DefaultIsZero", Money(), 0.0f, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct CompareCase {
    const char* name;
    Money a;
    Money b;
    int32_t order;
};

class MoneyComparison : public ::testing::TestWithParam<CompareCase> {};

TEST_P(MoneyComparison, OperatorsFollowCompareTo) {
    const CompareCase& c = GetParam();
    EXPECT_EQ(c.a.CompareTo(c.b), c.order);
    EXPECT_EQ(c.b.CompareTo(c.a), -c.order);
    EXPECT_EQ(c.a > c.b, c.order > 0);
    EXPECT_EQ(c.a < c.b, c.order < 0);
    EXPECT_EQ(c.a >= c.b, c.order >= 0);
    EXPECT_EQ(c.a <= c.b, c.order <= 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyComparison,
    ::testing::Values(CompareCase{"SameValueOtherForm", Money(1, 3), Money(1000, 0), 0},
                      CompareCase{"ZeroBelowPositivePrice", Money(0, 0), Money(5, 2), -1},
                      CompareCase{"NegativeBelowZero", Money(-1, 5), Money(0, 0), -1},
                      CompareCase{"LargerExponentWins", Money(1, 4), Money(9999, 0), 1},
                      CompareCase{"SmallMantissaHighExponent", Money(0.5f, 3), Money(499, 0), 1},
                      CompareCase{"FarExponentGap", Money(1, 0), Money(1, 400), -1},
                      // 10^400 x 0 and 10^-400 x 5 must not make a zero equal to a price.
                      CompareCase{"ZeroWithFarExponent", Money(0, 400), Money(5, 0), -1},
                      CompareCase{"PriceAgainstFarZero", Money(5, 0), Money(0, 400), 1},
                      CompareCase{"ZerosOfAnyExponent", Money(0, -7), Money(0, 400), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MoneyCompare, NotANumberSortsBelowEveryNumber) {
    EXPECT_EQ(Money(nan, 0).CompareTo(Money(-5, 3)), -1);
    EXPECT_EQ(Money(-5, 3).CompareTo(Money(nan, 0)), 1);
    EXPECT_EQ(Money(nan, 0).CompareTo(Money(nan, 2)), 0);
    EXPECT_EQ(Money(0, 0).CompareTo(Money(nan, 0)), 1);
}

TEST(MoneyPow10, MatchesStdPowAcrossTheRange) {
    for (int n = -400; n <= 400; ++n) {
        EXPECT_EQ(Money::Pow10(n), std::pow(10.0, n)) << "n = " << n;
    }
    EXPECT_EQ(Money::Pow10(int64_t{1} << 40), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Money::Pow10(-(int64_t{1} << 40)), 0.0);
}

TEST(MoneyExponent, DifferencesBeyondInt32DoNotWrap) {
    const Money big(1, std::numeric_limits<int32_t>::max());
    const Money small(1, std::numeric_limits<int32_t>::min());
    EXPECT_GT(big, small);
    const Money sum = big + small;
    EXPECT_EQ(sum.Mantissa, 1.0f);
    EXPECT_EQ(sum.Exponent, std::numeric_limits<int32_t>::max());
}

struct NonFiniteCase {
    const char* name;
    Money (*operation)();
    bool infinite;
};

class MoneyNonFinite : public ::testing::TestWithParam<NonFiniteCase> {};

// An infinite mantissa stays above 10^6 whatever it is divided by; the reduction must stop and
// say so once.
TEST_P(MoneyNonFinite, ReductionStopsAndLogsOneError) {
    engine::LogCapture capture;
    const Money result = GetParam().operation();
    EXPECT_EQ(std::isinf(result.Mantissa), GetParam().infinite);
    EXPECT_EQ(std::isnan(result.Mantissa), !GetParam().infinite);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "not finite"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyNonFinite,
    ::testing::Values(
        NonFiniteCase{"MulOverflow", [] { return Money(1e30f, 0) * Money(1e30f, 0); }, true},
        NonFiniteCase{"MulInfinite", [] { return Money(inf, 2) * 3.0f; }, true},
        NonFiniteCase{"MulNaN", [] { return Money(nan, 0) * Money(1, 0); }, false},
        NonFiniteCase{"AddOverflow", [] { return Money(3e38f, 0) + Money(3e38f, 0); }, true},
        NonFiniteCase{"AddNaN", [] { return Money(nan, 1) + Money(1, 0); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MoneyNonFinite, OverflowKeepsTheExponent) {
    engine::LogCapture capture;
    const Money product = Money(1e30f, 4) * Money(1e30f, 5);
    EXPECT_EQ(product.Exponent, 9);
    const Money sum = Money(3e38f, 7) + Money(3e38f, 7);
    EXPECT_EQ(sum.Exponent, 7);
}

TEST(MoneyFiniteOperations, LogNothing) {
    engine::LogCapture capture;
    Money m(1, 0);
    for (int i = 0; i < 100; ++i) m = m * Money(999999, 0) + Money(1, 3) - Money(1, 2);
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_TRUE(std::isfinite(m.Mantissa));
    EXPECT_LE(m.Mantissa, 1e6f);
}

TEST(MoneyToString, MantissaThenExponent) {
    EXPECT_EQ(Money(1.5f, 3).ToString(), "1.5x10^3");
    EXPECT_EQ(Money(-2, -1).ToString(), "-2x10^-1");
    EXPECT_EQ(Money().ToString(), "0x10^0");
}

}  // namespace
