// Texts for amounts and durations and readings of the wall clock. Numbers use the decimal mark of
// the user's locale, "-" for minus, and no digit grouping.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>

namespace Kelvo::Common {

// A big number held as a float mantissa times a power of ten, as the game's Money is.
template <class T>
concept MantissaAndExponent = requires(const T& t) {
    { t.Mantissa } -> std::convertible_to<float>;
    { t.Exponent } -> std::convertible_to<int32_t>;
};

class Format {
public:
    Format() = delete;

    // The money text of a value mantissa x 10^exponent: " <number> <suffix>", suffixes "", k, m,
    // b, t, then aa, ab, ... per power of a thousand.
    static std::string ScientificToKMB(float mantissa, int32_t exponent);

    // The Money form, Format::NumToKMB(money): the framework cannot name Money, so it takes
    // anything with a mantissa and an exponent.
    template <MantissaAndExponent Amount>
    static std::string NumToKMB(const Amount& num) {
        return ScientificToKMB(num.Mantissa, num.Exponent);
    }

    // The float form: " <number> <suffix>" with two fixed decimals from 1000 on, suffixes up to ae.
    static std::string NumToKMB(float num);

    // The decimal mark of the number texts: the user's locale's (LC_ALL, LC_NUMERIC or LANG, as
    // the C library reads them), found at the first text; "." when that locale is not installed.
    // The program's own C locale is left alone, so data files are read the same everywhere.
    static const std::string& DecimalMark();
    // Takes the decimal mark from the named locale from now on ("" is the user's; the tests pin
    // "C"). False, with a warning, when the locale is not installed; the mark is then unchanged.
    static bool UseLocale(const std::string& name);

    // Durations: "01h02m05s", the short forms "07:05" / "07m05s" / "01h02m" / "02days07h" and the
    // unpadded "7m5s" / "2h" / "1day". A duration that is not a number or too long for a 64-bit
    // count of 100-ns ticks gives "" and an error line.
    static std::string SecondsToTimeFormat(double seconds);
    static std::string SecondsToTimeFormatShort(double seconds, bool useColon);
    static std::string SecondsToTimeFormatShort2(double seconds);

    // The integer with a "0" in front when it is 9 or less (07, 12).
    static std::string ConvertTime(int32_t time);

    // The local date and time now as yyyyMMddHHmm, from engine::WallClock.
    static std::string GetTime_YMDHM();
    // Whole seconds since 1970-01-01 UTC from engine::WallClock, truncated.
    static double GetCurrentTimestampInSeconds();
    static int32_t GetTimeStamp();
};

}  // namespace Kelvo::Common
