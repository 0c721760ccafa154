// Texts for amounts and durations and readings of the wall clock. Numbers use the C culture: a dot
// for decimals, "-" for minus, no digit grouping.
#pragma once

#include <cstdint>
#include <string>

namespace Kelvo::Common {

class Format {
public:
    Format() = delete;

    // The money text of a value mantissa x 10^exponent: " <number> <suffix>", suffixes "", k, m,
    // b, t, then aa, ab, ... per power of a thousand. The Money form, NumToKMB(Money), is in
    // state/MoneyFormat.h and comes here.
    static std::string ScientificToKMB(float mantissa, int32_t exponent);

    // The float form: " <number> <suffix>" with two fixed decimals from 1000 on, suffixes up to ae.
    static std::string NumToKMB(float num);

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
