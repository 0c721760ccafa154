// Amount and duration texts: the shared decimal rounding, the suffix rules, the duration parts
// and the clock readings.
#include "framework/common/Format.h"

#include <fmt/format.h>
#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iterator>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Kelvo::Common {
namespace {

// Amounts come from float arithmetic, which leaves them a few units in the last place off the
// decimal they stand for (105 held as 104.99999). A value this close (relative) to the next digit
// step is read as that step, so float noise never moves a digit. A float carries 24 significant
// bits, so 2^-22 is two to four units in its last place: 99.99991 (a dozen units below 100) still
// reads 99, as a balance that cannot buy a price of 100 must.
constexpr double floatTolerance = 1.0 / (1 << 22);

// The decimal mark of the locale `name` ("" for the user's), or none when it is not installed.
std::optional<std::string> LocaleDecimalMark(const std::string& name) {
    locale_t numeric = newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(nullptr));
    if (numeric == static_cast<locale_t>(nullptr)) return std::nullopt;
    const char* mark = nl_langinfo_l(RADIXCHAR, numeric);
    std::string out = mark != nullptr && *mark != '\0' ? mark : ".";
    freelocale(numeric);
    return out;
}

std::string& CurrentDecimalMark() {
    static std::string mark = LocaleDecimalMark("").value_or(".");
    return mark;
}

// Exact powers of ten, 10^0 to 10^22.
constexpr double exactPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int64_t exactPow10Max = 22;

double Pow10(int64_t n) {
    if (n >= 0 && n <= exactPow10Max) return exactPow10[n];
    return std::pow(10.0, static_cast<double>(std::clamp<int64_t>(n, -400, 400)));
}

// value x 10^k, dividing for negative k (one rounding where the power is exact) and splitting a
// far power in two so a large mantissa is not lost to an overflowing 10^-k.
double Scale(double value, int64_t k) {
    if (k >= 0) return value * Pow10(k);
    const int64_t down = -k;
    if (down <= exactPow10Max) return value / exactPow10[down];
    const int64_t half = down / 2;
    return value / Pow10(half) / Pow10(down - half);
}

enum class Cut {
    Truncate,     // the whole part, toward zero
    TwoDecimals,  // rounded half away from zero, trailing zeros dropped ("0.##")
    FixedTwo,     // rounded half away from zero, always two decimals ("0.00")
};

// Appends the finite value cut as asked, never as "-0".
void AppendNumber(std::string& out, double value, Cut cut) {
    const double magnitude = std::fabs(value);
    const double tolerance = magnitude * floatTolerance;
    const bool decimals = cut != Cut::Truncate;
    const double scaled = decimals ? std::floor(magnitude * 100.0 + 0.5 + tolerance * 100.0)
                                   : std::floor(magnitude + tolerance);
    constexpr double exactIntegers = 9007199254740992.0;  // 2^53
    const std::string& mark = CurrentDecimalMark();
    if (scaled >= exactIntegers) {
        // No fraction is left in a double this large, and nothing to round.
        fmt::format_to(std::back_inserter(out), "{}{:.0f}", value < 0 ? "-" : "", magnitude);
        if (cut == Cut::FixedTwo) fmt::format_to(std::back_inserter(out), "{}00", mark);
        return;
    }
    const auto units = static_cast<int64_t>(scaled);
    if (units != 0 && value < 0) out += '-';
    if (!decimals) {
        fmt::format_to(std::back_inserter(out), "{}", units);
        return;
    }
    const int64_t whole = units / 100;
    const int64_t hundredths = units % 100;
    if (cut == Cut::FixedTwo) {
        fmt::format_to(std::back_inserter(out), "{}{}{:02}", whole, mark, hundredths);
    } else if (hundredths == 0) {
        fmt::format_to(std::back_inserter(out), "{}", whole);
    } else if (hundredths % 10 == 0) {
        fmt::format_to(std::back_inserter(out), "{}{}{}", whole, mark, hundredths / 10);
    } else {
        fmt::format_to(std::back_inserter(out), "{}{}{:02}", whole, mark, hundredths);
    }
}

const char* NonFiniteText(double v) {
    if (std::isnan(v)) return "NaN";
    return v > 0 ? "Infinity" : "-Infinity";
}

// Truncation toward zero that saturates at the ends of the range and reads NaN as 0, as the
// target devices convert.
int32_t SaturateToInt32(double v) {
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    return static_cast<int32_t>(v);
}

// One UTF-16 code unit as UTF-8; the letter arithmetic of far suffixes wraps at 16 bits.
void AppendCodeUnit(std::string& out, int64_t unit) {
    const auto u = static_cast<uint32_t>(static_cast<uint64_t>(unit) & 0xFFFFu);
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u >= 0xD800 && u <= 0xDFFF) {
        out += "\xEF\xBF\xBD";  // a lone surrogate has no UTF-8 form
    } else {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// Powers of a thousand: "", k, m, b, t, then two letters aa, ab, ..., az, ba, ...
void AppendSuffix(std::string& out, int64_t step) {
    static constexpr const char* named[] = {"", "k", "m", "b", "t"};
    if (step < 5) {
        out += named[step];
        return;
    }
    AppendCodeUnit(out, 'a' + (step - 5) / 26);
    out += static_cast<char>('a' + (step - 5) % 26);
}

std::string PlainText(const char* number) {
    return fmt::format(" {} ", number);
}

// A duration rounded to whole milliseconds (halves away from zero), as a count of 100-ns ticks
// would hold it.
bool ToMilliseconds(double seconds, const char* operation, int64_t& ms) {
    if (std::isnan(seconds)) {
        engine::Log::Error(fmt::format("{}: the duration is not a number", operation));
        return false;
    }
    const double millis = seconds * 1000.0 + (seconds >= 0.0 ? 0.5 : -0.5);
    constexpr int64_t ticksPerMillisecond = 10000;
    constexpr int64_t maxMs = std::numeric_limits<int64_t>::max() / ticksPerMillisecond;
    constexpr int64_t minMs = std::numeric_limits<int64_t>::min() / ticksPerMillisecond;
    if (millis > static_cast<double>(maxMs) || millis < static_cast<double>(minMs)) {
        engine::Log::Error(fmt::format("{}: the duration {} s is too long", operation, seconds));
        return false;
    }
    ms = static_cast<int64_t>(millis);
    return true;
}

// Whole parts of a duration; for a negative one every part is zero or negative.
struct Parts {
    int64_t totalMs;
    int64_t days;
    int64_t hours;
    int64_t minutes;
    int64_t seconds;
};

Parts Split(int64_t ms) {
    return {ms, ms / 86'400'000, (ms / 3'600'000) % 24, (ms / 60'000) % 60, (ms / 1000) % 60};
}

constexpr int64_t hourMs = 3'600'000;
constexpr int64_t dayMs = 86'400'000;

// At least two digits with leading zeros; a minus sign stays in front ("-05").
void AppendD2(std::string& out, int64_t n) {
    if (n < 0) {
        fmt::format_to(std::back_inserter(out), "-{:02}", -n);
    } else {
        fmt::format_to(std::back_inserter(out), "{:02}", n);
    }
}

const char* DayWord(int64_t days) {
    return days == 1 ? "day" : "days";
}

}  // namespace

std::string Format::ScientificToKMB(float mantissa, int32_t exponent) {
    if (!std::isfinite(mantissa)) {
        engine::Log::Error(
            fmt::format("NumToKMB: mantissa {} (x10^{}) is not finite", mantissa, exponent));
        return PlainText(NonFiniteText(mantissa));
    }
    // The suffix comes from the digits counted in float steps, before any rounding, so 999,999
    // stays "1000 k".
    float working = mantissa;
    int64_t divisions = 0;
    while (working >= 10.0f) {
        working = working / 10.0f;
        ++divisions;
    }
    int64_t power = divisions + exponent;
    const int64_t rest = power % 3;
    power -= rest;

    std::string out = " ";  // short texts stay in the string's own buffer
    if (power < 0) {
        engine::Log::Error(
            fmt::format("NumToKMB: {}x10^{} is below the smallest suffix; shown as a plain number",
                        mantissa, exponent));
        AppendNumber(out, Scale(mantissa, exponent), Cut::Truncate);
        out += ' ';
        return out;
    }
    // The digits come from the value itself, not from the float steps above.
    AppendNumber(out, Scale(mantissa, rest - divisions),
                 power > 2 ? Cut::TwoDecimals : Cut::Truncate);
    out += ' ';
    AppendSuffix(out, power / 3);
    return out;
}

std::string Format::NumToKMB(float num) {
    if (!std::isfinite(num)) {
        engine::Log::Error(fmt::format("NumToKMB: {} is not finite", num));
        return PlainText(NonFiniteText(num));
    }
    const double value = num;
    if (value < 1e3) return fmt::format(" {} ", SaturateToInt32(value));

    struct Row {
        double below;
        double divisor;
        const char* suffix;
    };
    static constexpr Row rows[] = {
        {1e6, 1e3, "k"},    {1e9, 1e6, "m"},    {1e12, 1e9, "b"},   {1e15, 1e12, "t"},
        {1e18, 1e15, "aa"}, {1e21, 1e18, "ab"}, {1e24, 1e21, "ac"}, {1e27, 1e24, "ad"},
    };
    double divisor = 1e27;
    const char* suffix = "ae";
    for (const Row& row : rows) {
        if (value < row.below) {
            divisor = row.divisor;
            suffix = row.suffix;
            break;
        }
    }
    std::string out = " ";
    AppendNumber(out, value / divisor, Cut::FixedTwo);
    out += ' ';
    out += suffix;
    return out;
}

const std::string& Format::DecimalMark() {
    return CurrentDecimalMark();
}

bool Format::UseLocale(const std::string& name) {
    std::optional<std::string> mark = LocaleDecimalMark(name);
    if (!mark) {
        engine::Log::Warning(fmt::format(
            "Format: the locale '{}' is not installed; number texts keep the decimal mark '{}'",
            name, CurrentDecimalMark()));
        return false;
    }
    CurrentDecimalMark() = std::move(*mark);
    return true;
}

std::string Format::SecondsToTimeFormat(double seconds) {
    int64_t ms = 0;
    if (!ToMilliseconds(seconds, "SecondsToTimeFormat", ms)) return {};
    const Parts t = Split(ms);
    std::string out;
    AppendD2(out, t.hours);
    out += 'h';
    AppendD2(out, t.minutes);
    out += 'm';
    AppendD2(out, t.seconds);
    out += 's';
    return out;
}

std::string Format::SecondsToTimeFormatShort(double seconds, bool useColon) {
    int64_t ms = 0;
    if (!ToMilliseconds(seconds, "SecondsToTimeFormatShort", ms)) return {};
    const Parts t = Split(ms);
    std::string out;
    if (t.totalMs < hourMs) {
        AppendD2(out, t.minutes);
        out += useColon ? ":" : "m";
        AppendD2(out, t.seconds);
        if (!useColon) out += 's';
    } else if (t.totalMs < dayMs) {
        AppendD2(out, t.hours);
        out += 'h';
        AppendD2(out, t.minutes);
        out += 'm';
    } else {
        AppendD2(out, t.days);
        out += DayWord(t.days);
        AppendD2(out, t.hours);
        out += 'h';
    }
    return out;
}

std::string Format::SecondsToTimeFormatShort2(double seconds) {
    int64_t ms = 0;
    if (!ToMilliseconds(seconds, "SecondsToTimeFormatShort2", ms)) return {};
    const Parts t = Split(ms);
    if (t.totalMs < hourMs) {
        if (t.minutes >= 1 && t.seconds >= 1) return fmt::format("{}m{}s", t.minutes, t.seconds);
        if (t.minutes >= 1) return fmt::format("{}m", t.minutes);
        return fmt::format("{}s", t.seconds);
    }
    if (t.totalMs < dayMs) {
        if (t.minutes >= 1) return fmt::format("{}h{}m", t.hours, t.minutes);
        return fmt::format("{}h", t.hours);
    }
    if (t.hours >= 1) return fmt::format("{}{}{}h", t.days, DayWord(t.days), t.hours);
    return fmt::format("{}{}", t.days, DayWord(t.days));
}

std::string Format::ConvertTime(int32_t time) {
    return time <= 9 ? fmt::format("0{}", time) : fmt::format("{}", time);
}

std::string Format::GetTime_YMDHM() {
    const double now = engine::WallClock::Now();
    if (!std::isfinite(now)) {
        engine::Log::Error(fmt::format("GetTime_YMDHM: the wall clock reads {}", now));
        return {};
    }
    const auto seconds = static_cast<std::time_t>(std::floor(now));
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        engine::Log::Error(fmt::format("GetTime_YMDHM: no local time for {}", now));
        return {};
    }
    return fmt::format("{}{:02}{:02}{:02}{:02}", local.tm_year + 1900, local.tm_mon + 1,
                       local.tm_mday, local.tm_hour, local.tm_min);
}

double Format::GetCurrentTimestampInSeconds() {
    return std::trunc(engine::WallClock::Now());
}

int32_t Format::GetTimeStamp() {
    return SaturateToInt32(GetCurrentTimestampInSeconds());
}

}  // namespace Kelvo::Common
