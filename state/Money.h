// The big-number type of every balance, price, income and reward: a float mantissa times a power
// of ten. Its arithmetic is fixed bit for bit because saved balances depend on it.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

struct Money {
    float Mantissa;
    int32_t Exponent;

    constexpr Money() : Mantissa(0.0f), Exponent(0) {}
    constexpr Money(float matissa, int exponent) : Mantissa(matissa), Exponent(exponent) {}

    // 10^n in double precision, the same value as std::pow(10.0, n); a table for the usual range.
    static double Pow10(int64_t n) {
        if (n >= -pow10TableReach && n <= pow10TableReach) return pow10Table[n + pow10TableReach];
        return Pow10Far(n);
    }

    // Three-way comparison by value: -1, 0 or +1.
    int32_t CompareTo(Money other) const { return Order(Mantissa, InUnitsOf(other)); }

    std::string ToString() const;

    friend Money operator+(Money a, Money b) {
        const bool bIsBase = b.Exponent > a.Exponent;
        const float baseMantissa = bIsBase ? b.Mantissa : a.Mantissa;
        const float addendMantissa = bIsBase ? a.Mantissa : b.Mantissa;
        int32_t e = bIsBase ? b.Exponent : a.Exponent;
        const int64_t gap = int64_t{e} - (bIsBase ? a.Exponent : b.Exponent);
        float m = baseMantissa + DividedByFloatPow10(addendMantissa, gap);
        if (!(static_cast<double>(m) <= 1e6)) {  // above 10^6, or not a number
            if (!std::isfinite(m)) {
                ReportNonFinite("addition", m, e);
                return Money(m, e);
            }
            m = TenthOf(m);  // once only, whatever is left
            e = WrapAdd(e, 1);
        }
        return Money(m, e);
    }

    friend Money operator-(Money a, Money b) {
        const float p = static_cast<float>(Pow10(int64_t{a.Exponent} - b.Exponent));
        // A zero subtrahend with a far larger exponent scales to 0 / 0; it still takes nothing.
        const float q = (p == 0.0f && b.Mantissa == 0.0f) ? 0.0f : b.Mantissa / p;
        return Money(a.Mantissa - q, a.Exponent);
    }

    friend Money operator*(Money a, Money b) {
        float m = a.Mantissa * b.Mantissa;
        int32_t e = WrapAdd(a.Exponent, b.Exponent);
        if (!(m <= 1e6f)) {  // above 10^6, or not a number
            if (!std::isfinite(m)) {
                // An infinite mantissa stays above 10^6 after any division: stop here.
                ReportNonFinite("multiplication", m, e);
                return Money(m, e);
            }
            do {
                m = TenthOf(m);
                e = WrapAdd(e, 1);
            } while (m > 1e6f);
        }
        return Money(m, e);
    }

    friend Money operator*(Money a, float f) { return a * Money(f, 0); }
    friend Money operator/(Money a, float f) { return Money(a.Mantissa / f, a.Exponent); }

    // The same answers as CompareTo against 0, without the three-way result in between.
    friend bool operator>(Money a, Money b) {
        const double x = a.Mantissa, y = a.InUnitsOf(b);
        return x > y || (std::isnan(y) && !std::isnan(x));
    }
    friend bool operator<(Money a, Money b) {
        const double x = a.Mantissa, y = a.InUnitsOf(b);
        return x < y || (std::isnan(x) && !std::isnan(y));
    }
    friend bool operator>=(Money a, Money b) {
        const double x = a.Mantissa, y = a.InUnitsOf(b);
        return x >= y || std::isnan(y);
    }
    friend bool operator<=(Money a, Money b) {
        const double x = a.Mantissa, y = a.InUnitsOf(b);
        return x <= y || std::isnan(x);
    }

private:
    static constexpr int pow10TableReach = 64;
    static const double pow10Table[2 * pow10TableReach + 1];
    // 1 / float(10^n) in double precision for the n whose float power is finite.
    static constexpr int floatPow10Reach = 38;
    static const std::array<double, floatPow10Reach + 1> floatPow10Reciprocals;

    // x / float(10^gap) in single precision, for gap >= 0, as the division itself would give it.
    // A product with the reciprocal in double precision is within 2^-52 of the quotient, and the
    // quotient of two normal floats is never nearer than about 2^-49 to a halfway point between
    // floats (nor ever on one), so both round to the same float. Below the normal floats that
    // margin is gone; a tiny, far or non-number mantissa takes the division.
    static float DividedByFloatPow10(float x, int64_t gap) {
        if (static_cast<uint64_t>(gap) <= floatPow10Reach) [[likely]] {
            const double q = double{x} * floatPow10Reciprocals[gap];
            if (std::fabs(q) >= 0x1p-125) [[likely]]
                return static_cast<float>(q);
        }
        return x / static_cast<float>(Pow10(gap));
    }

    // m / 10 in single precision for a finite m above 10^6, by the same reasoning.
    static float TenthOf(float m) { return static_cast<float>(double{m} * 0.1); }

    static double Pow10Far(int64_t n);
    [[gnu::cold]] static void ReportNonFinite(const char* operation, float mantissa,
                                              int32_t exponent);

    // Exponents wrap like the saved format's 32-bit integers instead of overflowing.
    static constexpr int32_t WrapAdd(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }

    // `other` in units of 10^Exponent, in double precision. Against a zero on either side only
    // the sign counts, so it is not scaled: a far exponent can neither underflow the other side
    // to zero (and make a price look free) nor make 0 x inf of a zero.
    double InUnitsOf(Money other) const {
        const bool zero =
            static_cast<int>(IsZero(Mantissa)) | static_cast<int>(IsZero(other.Mantissa));
        const int64_t gap = zero ? 0 : int64_t{other.Exponent} - Exponent;
        return Pow10(gap) * double{other.Mantissa};
    }

    // Zero of either sign, read from the bits so that the test needs no branch.
    static bool IsZero(float f) { return (std::bit_cast<uint32_t>(f) << 1) == 0; }

    // Not a number sorts below every number and equal to itself, as the platform's doubles do.
    static int32_t Order(double x, double y) {
        if (x < y) return -1;
        if (x > y) return 1;
        if (x == y) return 0;
        if (std::isnan(x)) return std::isnan(y) ? 0 : -1;
        return 1;
    }
};
