// The big-number type of every balance, price, income and reward: a float mantissa times a power
// of ten. Its arithmetic is fixed bit for bit because saved balances depend on it.
#pragma once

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
    int32_t CompareTo(Money other) const {
        if (Mantissa == 0.0f && !std::isnan(other.Mantissa)) {
            // A zero compares by the other's sign alone, so a far exponent cannot underflow the
            // other side to zero and make a price look free.
            return other.Mantissa > 0.0f ? -1 : (other.Mantissa < 0.0f ? 1 : 0);
        }
        const double x = Mantissa;
        // A zero mantissa is zero whatever its exponent (10^big would otherwise make 0 x inf).
        const double y = other.Mantissa == 0.0f
                             ? 0.0
                             : Pow10(int64_t{other.Exponent} - Exponent) * double{other.Mantissa};
        return Order(x, y);
    }

    std::string ToString() const;

    friend Money operator+(Money a, Money b) {
        const bool bIsBase = b.Exponent > a.Exponent;
        const Money base = bIsBase ? b : a;
        const Money addend = bIsBase ? a : b;
        const float p = static_cast<float>(Pow10(int64_t{base.Exponent} - addend.Exponent));
        float m = base.Mantissa + addend.Mantissa / p;
        int32_t e = base.Exponent;
        if (!(static_cast<double>(m) <= 1e6)) {  // above 10^6, or not a number
            if (!std::isfinite(m)) {
                ReportNonFinite("addition", m, e);
                return Money(m, e);
            }
            m = m / 10.0f;  // once only, whatever is left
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
                m = m / 10.0f;
                e = WrapAdd(e, 1);
            } while (m > 1e6f);
        }
        return Money(m, e);
    }

    friend Money operator*(Money a, float f) { return a * Money(f, 0); }
    friend Money operator/(Money a, float f) { return Money(a.Mantissa / f, a.Exponent); }

    friend bool operator>(Money a, Money b) { return a.CompareTo(b) > 0; }
    friend bool operator<(Money a, Money b) { return a.CompareTo(b) < 0; }
    friend bool operator>=(Money a, Money b) { return a.CompareTo(b) >= 0; }
    friend bool operator<=(Money a, Money b) { return a.CompareTo(b) <= 0; }

private:
    static constexpr int pow10TableReach = 64;
    static const double pow10Table[2 * pow10TableReach + 1];

    static double Pow10Far(int64_t n);
    [[gnu::cold]] static void ReportNonFinite(const char* operation, float mantissa,
                                              int32_t exponent);

    // Exponents wrap like the saved format's 32-bit integers instead of overflowing.
    static constexpr int32_t WrapAdd(int32_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }

    // Not a number sorts below every number and equal to itself, as the platform's doubles do.
    static int32_t Order(double x, double y) {
        if (x < y) return -1;
        if (x > y) return 1;
        if (x == y) return 0;
        if (std::isnan(x)) return std::isnan(y) ? 0 : -1;
        return 1;
    }
};
