// Money arithmetic and comparison: the saved values depend on every float step, so results are
// checked bit for bit wherever they are exact.
#include "state/Money.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// The operator runs while the table row is being built, so result is already computed and the test
// body only compares. The exponent must match exactly whatever the tolerance.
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
        // The tolerance scales with the expected mantissa: 3e5 with 1e-5 allows a difference of
        // about 3.
        EXPECT_NEAR(c.result.Mantissa, c.mantissa, std::fabs(c.mantissa) * c.tolerance);
    }
    EXPECT_EQ(c.result.Exponent, c.exponent);
}

// The first row takes 10^3 as the base and adds 100 / 10^3 = 0.1 to 1, giving 1.1x10^3. A mantissa
// is reduced only when strictly above a million: 999999 + 2 = 1000001 becomes 100000.1 with
// exponent 1, while 1000000 stays. Addition divides by ten once at most, so 5e7 ends at 5e6;
// multiplication repeats until the mantissa fits, so 5e7 ends at 500000 with exponent 2. 3e38
// needs 33 divisions, each of which may round, hence its tolerance.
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

// order is the exact value CompareTo must return: -1, 0 or 1.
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
    // Swapping the operands must flip the sign, so each row covers both directions.
    EXPECT_EQ(c.b.CompareTo(c.a), -c.order);
    EXPECT_EQ(c.a > c.b, c.order > 0);
    EXPECT_EQ(c.a < c.b, c.order < 0);
    EXPECT_EQ(c.a >= c.b, c.order >= 0);
    EXPECT_EQ(c.a <= c.b, c.order <= 0);
}

// The order follows the value, not the exponent alone: 499 brought to exponent 3 is 0.499, just
// below 0.5, and 1000 brought to exponent 3 equals 1. Zeros need care because 10^400 is infinite
// as a double, and infinity times zero is not a number.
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

// The arithmetic written the plain way, with std::pow and single-precision divisions: the
// operators' table lookups and reciprocal products must give the same bits for every input.
namespace plain {

// The clamp changes no result, since 10^400 is already infinite and 10^-400 already zero as a
// double. The cast to float narrows the range further: from 10^39 on the result is infinite.
float FloatPow10(int64_t n) {
    return static_cast<float>(
        std::pow(10.0, static_cast<double>(std::clamp<int64_t>(n, -400, 400))));
}

// Exponents wrap modulo 2^32, so one above 2147483647 becomes -2147483648. Going through 64 bits
// and an unsigned type avoids signed overflow, which is undefined.
int32_t Wrap(int64_t e) {
    return static_cast<int32_t>(static_cast<uint32_t>(e));
}

// With equal exponents a is the base. The base never has the smaller exponent, so the power of ten
// is at least 1 and the addend is only ever scaled down.
Money Add(Money a, Money b) {
    const Money base = b.Exponent > a.Exponent ? b : a;
    const Money addend = b.Exponent > a.Exponent ? a : b;
    // The difference is taken in 64 bits because two int32 exponents can lie up to 4294967295
    // apart.
    float m =
        base.Mantissa + addend.Mantissa / FloatPow10(int64_t{base.Exponent} - addend.Exponent);
    int32_t e = base.Exponent;
    // A single if, not a loop, so a sum can stay above a million. Large negative mantissas pass
    // the <= test and are not reduced, and non-finite ones keep their exponent.
    if (!(static_cast<double>(m) <= 1e6) && std::isfinite(m)) {
        m = m / 10.0f;
        e = Wrap(int64_t{e} + 1);
    }
    return Money(m, e);
}

Money Multiply(Money a, Money b) {
    float m = a.Mantissa * b.Mantissa;
    int32_t e = Wrap(int64_t{a.Exponent} + b.Exponent);
    // Without the finite check an infinite product would loop forever, as infinity divided by ten
    // is still infinity.
    while (std::isfinite(m) && m > 1e6f) {
        m = m / 10.0f;
        e = Wrap(int64_t{e} + 1);
    }
    return Money(m, e);
}

// Both values are compared at a's exponent, in double.
int32_t Compare(Money a, Money b) {
    // A zero has no meaningful exponent, so the sign of b alone decides. A b that is not a number
    // falls through to the end.
    if (a.Mantissa == 0.0f && !std::isnan(b.Mantissa))
        return b.Mantissa > 0.0f ? -1 : (b.Mantissa < 0.0f ? 1 : 0);
    const double x = a.Mantissa;
    // A zero b skips the scaling, where an infinite power of ten would turn it into not-a-number.
    const double y = b.Mantissa == 0.0f
                         ? 0.0
                         : std::pow(10.0, static_cast<double>(std::clamp<int64_t>(
                                              int64_t{b.Exponent} - a.Exponent, -400, 400))) *
                               double{b.Mantissa};
    if (x < y) return -1;
    if (x > y) return 1;
    if (x == y) return 0;
    // All three comparisons above fail only when x or y is not a number. Such an a ranks below
    // every number and equal to another not-a-number.
    if (std::isnan(x)) return std::isnan(y) ? 0 : -1;
    return 1;
}

}  // namespace plain

// Same bits, except that any not-a-number stands for every other.
::testing::AssertionResult SameMoney(Money got, Money want) {
    // Comparing bits also tells 0.0 from -0.0, which == would treat as equal.
    const bool sameMantissa = std::isnan(got.Mantissa) ? std::isnan(want.Mantissa)
                                                       : std::bit_cast<uint32_t>(got.Mantissa) ==
                                                             std::bit_cast<uint32_t>(want.Mantissa);
    if (sameMantissa && got.Exponent == want.Exponent) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << got.ToString() << " where the plain arithmetic gives " << want.ToString();
}

// The four operators are checked against the plain order, not only against CompareTo, so an
// operator with a path of its own is covered too. This holds for not-a-number as well, which
// unlike a float does sort here.
void ExpectSameAsPlain(Money a, Money b) {
    const std::string operands = a.ToString() + " and " + b.ToString();
    EXPECT_TRUE(SameMoney(a + b, plain::Add(a, b))) << operands;
    EXPECT_TRUE(SameMoney(a * b, plain::Multiply(a, b))) << operands;
    const int32_t order = plain::Compare(a, b);
    EXPECT_EQ(a.CompareTo(b), order) << operands;
    EXPECT_EQ(a > b, order > 0) << operands;
    EXPECT_EQ(a < b, order < 0) << operands;
    EXPECT_EQ(a >= b, order >= 0) << operands;
    EXPECT_EQ(a <= b, order <= 0) << operands;
}

// Each of the 28 mantissas is combined with each of the 21 exponents, and each of the 588 values
// is paired with every other and itself, about 346,000 pairs.
TEST(MoneyFastPaths, EdgeValuesGiveThePlainResults) {
    constexpr float fmax = std::numeric_limits<float>::max();
    constexpr float fmin = std::numeric_limits<float>::min();  // the smallest normal float
    constexpr float tiniest = std::numeric_limits<float>::denorm_min();
    const float mantissas[] = {
        // 650000 of the tiniest float over 10^5 lies halfway between two floats, where a
        // product with 10^-5 rounds the other way.
        0.0f,
        -0.0f,
        tiniest,
        650000 * tiniest,
        fmin / 3,
        fmin,
        0x1p-125f,
        std::nextafter(0x1p-125f, 0.0f),
        1e-7f,
        0.1f,
        1.0f,
        -1.0f,
        1.5f,
        9.999999f,
        10.0f,
        999999.0f,
        1e6f,
        std::nextafter(1e6f, 2e6f),
        -std::nextafter(1e6f, 2e6f),
        5e7f,
        123456.7f,
        -5.0f,
        3e38f,
        fmax,
        -fmax,
        inf,
        -inf,
        nan};
    // The values sit around limits: 10^10 is the last power of ten a float holds exactly, 10^38
    // the last one in its range, and 400 is the clamp. The int32 extremes make exponent
    // differences exceed 32 bits and exponent sums wrap.
    const int32_t exponents[] = {0,
                                 1,
                                 -1,
                                 6,
                                 7,
                                 10,
                                 11,
                                 23,
                                 37,
                                 38,
                                 39,
                                 40,
                                 64,
                                 65,
                                 -38,
                                 -39,
                                 -65,
                                 400,
                                 -400,
                                 std::numeric_limits<int32_t>::max(),
                                 std::numeric_limits<int32_t>::min()};
    std::vector<Money> values;
    for (float m : mantissas)
        for (int32_t e : exponents) values.emplace_back(m, e);
    engine::LogCapture capture;  // the non-finite results say so in the log
    for (Money a : values) {
        for (Money b : values) ExpectSameAsPlain(a, b);
        // Emptied after every left operand so that the captured entries do not pile up over the
        // whole run.
        capture.Clear();
        if (HasFailure()) return;  // one broken case is enough to read
    }
}

TEST(MoneyFastPaths, RandomValuesGiveThePlainResults) {
    // The fixed seed makes a failing run repeatable.
    std::mt19937 random(20241230);
    std::uniform_int_distribution<uint32_t> bits;
    std::uniform_int_distribution<int32_t> exponent(-45, 45);
    std::uniform_int_distribution<int> binade(-10, 20);
    // About half the draws are arbitrary bit patterns. The rest have 23 random fraction bits,
    // giving 1 up to just under 2, scaled by 2^-10 to 2^20. Their sizes run from about 0.001 to
    // just under 2097152, so they fall on both sides of the one million limit.
    auto next = [&] {
        float m;
        if (bits(random) & 1) {
            // Any finite float: normal, subnormal, zero, either sign.
            do m = std::bit_cast<float>(bits(random));
            while (!std::isfinite(m));
        } else {
            // The range a game holds, where the fast paths are taken.
            m = std::ldexp(1.0f + static_cast<float>(bits(random) & 0x7fffff) * 0x1p-23f,
                           binade(random));
            if (bits(random) & 1) m = -m;
        }
        // Two exponents can differ by up to 90, well past the 39 at which the power of ten becomes
        // infinite as a float.
        return Money(m, exponent(random));
    };
    engine::LogCapture capture;
    for (int i = 0; i < 200000 && !HasFailure(); ++i) ExpectSameAsPlain(next(), next());
}

// The last line has a zero on the left, which must not take the shortcut that looks only at the
// sign of the other operand.
TEST(MoneyCompare, NotANumberSortsBelowEveryNumber) {
    EXPECT_EQ(Money(nan, 0).CompareTo(Money(-5, 3)), -1);
    EXPECT_EQ(Money(-5, 3).CompareTo(Money(nan, 0)), 1);
    EXPECT_EQ(Money(nan, 0).CompareTo(Money(nan, 2)), 0);
    EXPECT_EQ(Money(0, 0).CompareTo(Money(nan, 0)), 1);
}

// The comparison is exact, and the range runs past both ends of double, so the infinite and zero
// results are covered too.
TEST(MoneyPow10, MatchesStdPowAcrossTheRange) {
    for (int n = -400; n <= 400; ++n) {
        EXPECT_EQ(Money::Pow10(n), std::pow(10.0, n)) << "n = " << n;
    }
    // 2^40 does not fit in 32 bits. Cut down to an int32 it would be 0 and the result 1, so this
    // shows that the argument keeps its full width.
    EXPECT_EQ(Money::Pow10(int64_t{1} << 40), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Money::Pow10(-(int64_t{1} << 40)), 0.0);
}

// The exponents differ by 4294967295, which would wrap to -1 in 32 bits and reverse the order. In
// the sum the small value is divided by infinity and adds nothing, so big comes back unchanged.
TEST(MoneyExponent, DifferencesBeyondInt32DoNotWrap) {
    const Money big(1, std::numeric_limits<int32_t>::max());
    const Money small(1, std::numeric_limits<int32_t>::min());
    EXPECT_GT(big, small);
    const Money sum = big + small;
    EXPECT_EQ(sum.Mantissa, 1.0f);
    EXPECT_EQ(sum.Exponent, std::numeric_limits<int32_t>::max());
}

// The operation is a function pointer so that it runs inside the test, after the log capture has
// begun. A ready-made result, as in ArithmeticCase, would have logged its error too early.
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
    // The two counts together require exactly one error, and that it is the "not finite" one.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "not finite"), 1);
}

// 1e30 x 1e30 and 3e38 + 3e38 both exceed the largest float, about 3.4e38, and become infinite
// from finite operands. The other rows start from a non-finite mantissa.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyNonFinite,
    ::testing::Values(
        NonFiniteCase{"MulOverflow", [] { return Money(1e30f, 0) * Money(1e30f, 0); }, true},
        NonFiniteCase{"MulInfinite", [] { return Money(inf, 2) * 3.0f; }, true},
        NonFiniteCase{"MulNaN", [] { return Money(nan, 0) * Money(1, 0); }, false},
        NonFiniteCase{"AddOverflow", [] { return Money(3e38f, 0) + Money(3e38f, 0); }, true},
        NonFiniteCase{"AddNaN", [] { return Money(nan, 1) + Money(1, 0); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// No reduction step may have raised the exponent before the operator gave up: the product keeps 4
// + 5 = 9 and the sum keeps 7.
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
    // Each round multiplies the value by about a million, so it soon passes the float range. Only
    // the exponent may grow: the first round gives 999999, then about 1001x10^3 after the
    // addition.
    for (int i = 0; i < 100; ++i) m = m * Money(999999, 0) + Money(1, 3) - Money(1, 2);
    EXPECT_TRUE(capture.Entries().empty());
    EXPECT_TRUE(std::isfinite(m.Mantissa));
    EXPECT_LE(m.Mantissa, 1e6f);
}

// Whole mantissas print without a decimal point, and the exponent is written even when it is zero.
TEST(MoneyToString, MantissaThenExponent) {
    EXPECT_EQ(Money(1.5f, 3).ToString(), "1.5x10^3");
    EXPECT_EQ(Money(-2, -1).ToString(), "-2x10^-1");
    EXPECT_EQ(Money().ToString(), "0x10^0");
}

}  // namespace
