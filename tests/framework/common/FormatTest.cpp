// Float amount texts, duration texts and the wall-clock readings of Kelvo::Common::Format.
#include "framework/common/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/save/SaveTestFolder.h"

namespace {

using Kelvo::Common::Format;

// Pins the exact texts that Format produces for amounts, durations and clock readings. Amounts and
// durations are tables run through parameterized tests, with separate tests for input that cannot
// be shown normally and must be logged. Locale and clock tests change process-wide state such as
// environment variables, the decimal mark and the time source, so their fixtures put it back in
// TearDown. Clock tests replace the time source with a fixed value, apart from one that reads the
// real clock.
struct FloatCase {
    float value;
    const char* text;
};

// The table's cases run under the suite name Cases/FloatText, so the plain TEST(FloatText, ...)
// tests below form a suite of their own and may do without this fixture.
class FloatText : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatText, MatchesTheTable) {
    EXPECT_EQ(Format::NumToKMB(GetParam().value), GetParam().text);
}

// The unit is chosen before rounding: 999999 / 1000 = 999.999 stays in k and prints as 1000.00.
// Above ae there is no further unit, so 2.5e30 / 1e27 prints as 2500.00. Values below 1000,
// negative ones included, get no unit and end in a space.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloatText,
    ::testing::Values(FloatCase{0.0f, " 0 "}, FloatCase{999.9f, " 999 "},  // truncated below 1000
                      FloatCase{-1e7f, " -10000000 "}, FloatCase{1000.0f, " 1.00 k"},
                      FloatCase{1500.0f, " 1.50 k"}, FloatCase{999999.0f, " 1000.00 k"},
                      FloatCase{1e6f, " 1.00 m"}, FloatCase{2.346e9f, " 2.35 b"},
                      FloatCase{7e12f, " 7.00 t"}, FloatCase{3e15f, " 3.00 aa"},
                      FloatCase{4e18f, " 4.00 ab"}, FloatCase{5e21f, " 5.00 ac"},
                      FloatCase{6e24f, " 6.00 ad"}, FloatCase{4.56e28f, " 45.60 ae"},
                      FloatCase{2.5e30f, " 2500.00 ae"}));

// -3e20 does not fit a 32-bit integer, so the text shows the smallest one instead of a wrapped
// number.
TEST(FloatText, HugeNegativeSaturatesTheWholePart) {
    EXPECT_EQ(Format::NumToKMB(-3e20f), " -2147483648 ");
}

// Each of the three values must log one error besides returning its text, hence the count of 3.
TEST(FloatText, NonFiniteShowsPlainTextAndLogs) {
    engine::LogCapture capture;
    EXPECT_EQ(Format::NumToKMB(std::numeric_limits<float>::quiet_NaN()), " NaN ");
    EXPECT_EQ(Format::NumToKMB(std::numeric_limits<float>::infinity()), " Infinity ");
    EXPECT_EQ(Format::NumToKMB(-std::numeric_limits<float>::infinity()), " -Infinity ");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 3);
}

// Number texts take the decimal mark of the user's locale. The test program runs in the C locale;
// this fixture builds a locale whose mark is a comma (and which groups by thousands, which the
// texts must ignore), makes it the user's for one test, and puts the C locale back.
class UserLocaleTest : public ::testing::Test {
protected:
    // Compiles a small locale into the test folder and points the environment at it. The order
    // matters: nothing in the environment changes until the locale is known to exist, and the old
    // values are remembered before being overwritten.
    void SetUp() override {
        const std::filesystem::path source = folder_.File("comma.src");
        // U+002C is the comma and U+002E the full stop. With grouping by three, a grouped 2500
        // would read 2.500, which makes any grouping in the texts easy to see.
        engine::test::SaveTestFolder::WriteBytes(source,
                                                 "LC_NUMERIC\n"
                                                 "decimal_point \"<U002C>\"\n"
                                                 "thousands_sep \"<U002E>\"\n"
                                                 "grouping 3;3\n"
                                                 "END LC_NUMERIC\n");
        // The -c switch makes localedef write its output in spite of warnings. The quotes keep a
        // folder path with spaces in one piece.
        const std::string command = "localedef -c -i '" + source.string() + "' -f UTF-8 '" +
                                    (folder_.Path() / kName).string() + "' >/dev/null 2>&1";
        // Without the other categories localedef warns and exits 1 but writes the locale.
        (void)std::system(command.c_str());
        // The compiled file is the test of success, as the exit status is not. Skipping here still
        // runs TearDown, which then finds no saved variables and just resets the mark.
        if (!std::filesystem::exists(folder_.Path() / kName / "LC_NUMERIC")) {
            GTEST_SKIP() << "localedef could not build a test locale";
        }
        Remember("LOCPATH");
        Remember("LC_ALL");
        // LOCPATH tells the C library where to look for compiled locales, and LC_ALL takes
        // precedence over LANG and LC_NUMERIC, whatever the machine has set.
        setenv("LOCPATH", folder_.Path().c_str(), 1);
        setenv("LC_ALL", kName, 1);
    }
    // Variables that did not exist before are removed, not set to empty text, because the two can
    // mean different things to the C library.
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        // Restoring the environment does not undo the mark that Format already took over, so it is
        // reset explicitly.
        Format::UseLocale("C");
    }

    // Serves both as the folder name under LOCPATH and as the value of LC_ALL; the locale is found
    // because the two match.
    static constexpr const char* kName = "xx_COMMA.UTF-8";

private:
    // Copies the text, since the pointer from getenv may stop being valid once setenv changes the
    // variable. An empty optional stands for a variable that was not set.
    void Remember(const char* name) {
        const char* value = std::getenv(name);
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    engine::test::SaveTestFolder folder_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(UserLocaleTest, NumbersTakeItsDecimalMarkAndAreNeverGrouped) {
    // An assertion that stops the test, because the texts below depend on the comma being in
    // place.
    ASSERT_TRUE(Format::UseLocale(""));
    EXPECT_EQ(Format::DecimalMark(), ",");
    EXPECT_EQ(Format::ScientificToKMB(1.5f, 3), " 1,5 k");
    // ScientificToKMB takes a mantissa and an exponent and shows at most two decimals without
    // trailing zeros: 1.2345 gives 1,23 and 1.5 gives 1,5, where NumToKMB pads to 1,50.
    EXPECT_EQ(Format::ScientificToKMB(1.2345f, 6), " 1,23 m");
    EXPECT_EQ(Format::ScientificToKMB(-1500, 0), " -1500 ");
    EXPECT_EQ(Format::ScientificToKMB(999999, 0), " 1000 k");
    EXPECT_EQ(Format::NumToKMB(1500.0f), " 1,50 k");
    EXPECT_EQ(Format::NumToKMB(2.5e30f), " 2500,00 ae");
    EXPECT_EQ(Format::NumToKMB(-1e7f), " -10000000 ");
    Format::UseLocale("C");
    EXPECT_EQ(Format::ScientificToKMB(1.5f, 3), " 1.5 k");
}

TEST(NumberLocale, ALocaleThatIsNotInstalledKeepsTheMarkAndWarns) {
    engine::LogCapture capture;
    // A failed switch returns false and keeps the mark in use; the warning must contain the
    // requested name.
    EXPECT_FALSE(Format::UseLocale("zz_NOWHERE.UTF-8"));
    EXPECT_EQ(Format::DecimalMark(), ".");
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "zz_NOWHERE.UTF-8"), 1);
}

// One input and its text in each of the four forms. The full form shows hours within the day and
// drops whole days, while the short forms show the two largest units.
struct DurationCase {
    double seconds;
    const char* full;
    const char* shortColon;
    const char* shortLetters;
    const char* unpadded;
};

class DurationText : public ::testing::TestWithParam<DurationCase> {};

TEST_P(DurationText, EveryForm) {
    const DurationCase& c = GetParam();
    EXPECT_EQ(Format::SecondsToTimeFormat(c.seconds), c.full);
    EXPECT_EQ(Format::SecondsToTimeFormatShort(c.seconds, true), c.shortColon);
    EXPECT_EQ(Format::SecondsToTimeFormatShort(c.seconds, false), c.shortLetters);
    EXPECT_EQ(Format::SecondsToTimeFormatShort2(c.seconds), c.unpadded);
}

// 200000 s is 2 days (172800) plus 27200 s, or 7h 33m 20s. Input is rounded to milliseconds before
// it is split, so 59.4994 stays at 59 s and 59.9996 becomes a minute. Short forms switch units at
// one hour and one day. The unpadded form leaves out zero parts, except that zero itself reads 0s.
INSTANTIATE_TEST_SUITE_P(
    Cases, DurationText,
    ::testing::Values(DurationCase{0, "00h00m00s", "00:00", "00m00s", "0s"},
                      DurationCase{5, "00h00m05s", "00:05", "00m05s", "5s"},
                      DurationCase{60, "00h01m00s", "01:00", "01m00s", "1m"},
                      DurationCase{425, "00h07m05s", "07:05", "07m05s", "7m5s"},
                      DurationCase{59.4994, "00h00m59s", "00:59", "00m59s", "59s"},
                      DurationCase{59.9996, "00h01m00s", "01:00", "01m00s",
                                   "1m"},  // rounds to 60.000
                      DurationCase{3599.9996, "01h00m00s", "01h00m", "01h00m", "1h"},
                      DurationCase{3600, "01h00m00s", "01h00m", "01h00m", "1h"},
                      DurationCase{3725, "01h02m05s", "01h02m", "01h02m", "1h2m"},
                      DurationCase{7200, "02h00m00s", "02h00m", "02h00m", "2h"},
                      DurationCase{86400, "00h00m00s", "01day00h", "01day00h", "1day"},
                      DurationCase{90000, "01h00m00s", "01day01h", "01day01h", "1day1h"},
                      DurationCase{200000, "07h33m20s", "02days07h", "02days07h", "2days7h"},
                      DurationCase{-5, "00h00m-05s", "00:-05", "00m-05s", "-5s"},
                      DurationCase{-65, "00h-01m-05s", "-01:-05", "-01m-05s", "-5s"},
                      DurationCase{-0.0004, "00h00m00s", "00:00", "00m00s", "0s"}));

// A signed 64-bit count of 100-ns ticks ends near 9.22e11 seconds, so 1e12 is too long, and so is
// negative infinity; NaN has its own message. The last value, 9.2e11, is 10648148 days and 12800
// s, which shows as 3h.
TEST(DurationText, NotANumberOrTooLongGivesEmptyTextAndLogs) {
    engine::LogCapture capture;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Format::SecondsToTimeFormat(nan), "");
    EXPECT_EQ(Format::SecondsToTimeFormatShort(1e12, true), "");
    EXPECT_EQ(Format::SecondsToTimeFormatShort2(-std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "not a number"), 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "too long"), 2);
    // Just inside what 100-ns ticks hold.
    EXPECT_EQ(Format::SecondsToTimeFormatShort2(9.2e11), "10648148days3h");
}

TEST(ConvertTime, PadsNineAndBelow) {
    EXPECT_EQ(Format::ConvertTime(7), "07");
    EXPECT_EQ(Format::ConvertTime(9), "09");
    EXPECT_EQ(Format::ConvertTime(10), "10");
    EXPECT_EQ(Format::ConvertTime(0), "00");
    // The zero goes in front of the whole text, sign included.
    EXPECT_EQ(Format::ConvertTime(-3), "0-3");
}

class WallClockTest : public ::testing::Test {
protected:
    // The lambda copies the value, so the source stays usable after this call returns.
    void SetClock(double seconds) {
        engine::WallClock::SetSource([seconds] { return seconds; });
    }
    // Saves the old zone on the first call alone; a second call in the same test would otherwise
    // save the test's own zone. The C library rereads TZ on tzset.
    void SetZone(const char* zone) {
        if (!savedZone_) {
            const char* old = std::getenv("TZ");
            savedZone_ = old ? std::optional<std::string>(old) : std::optional<std::string>("");
            // Tells a variable that was unset from one set to empty text, so TearDown can choose
            // between unsetenv and setenv.
            hadZone_ = old != nullptr;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    // The zone is touched only if a test changed it, and tzset runs again so later tests see the
    // restored zone.
    void TearDown() override {
        engine::WallClock::ResetSource();
        if (savedZone_) {
            if (hadZone_) {
                setenv("TZ", savedZone_->c_str(), 1);
            } else {
                unsetenv("TZ");
            }
            tzset();
        }
    }

private:
    std::optional<std::string> savedZone_;
    bool hadZone_ = false;
};

TEST_F(WallClockTest, TimestampDropsTheFraction) {
    // A fraction of .999 tells cutting from rounding, which would give 1704460021.
    SetClock(1704460020.999);
    EXPECT_EQ(Format::GetCurrentTimestampInSeconds(), 1704460020.0);
    EXPECT_EQ(Format::GetTimeStamp(), 1704460020);
}

TEST_F(WallClockTest, SameSecondReadsTheSame) {
    engine::WallClock::ResetSource();
    const double first = Format::GetCurrentTimestampInSeconds();
    const double second = Format::GetCurrentTimestampInSeconds();
    EXPECT_EQ(first, std::trunc(first));
    // The two readings may fall on either side of a second boundary, so a difference of one second
    // is allowed.
    EXPECT_LE(second - first, 1.0);
    EXPECT_GE(second, first);
}

TEST_F(WallClockTest, LocalDateAndMinuteWithoutSeparators) {
    SetClock(1704460020.5);  // 2024-01-05 13:07:00.5 UTC
    SetZone("UTC0");
    EXPECT_EQ(Format::GetTime_YMDHM(), "202401051307");
    // In a POSIX zone text the sign is reversed: -9 means nine hours ahead of UTC, so 13:07
    // becomes 22:07.
    SetZone("JST-9");  // UTC+9 crosses into the next day
    EXPECT_EQ(Format::GetTime_YMDHM(), "202401052207");
    // 23:00 plus nine hours is 08:00 on the 6th, which also checks the leading zero of the hour.
    SetClock(1704495600);  // 2024-01-05 23:00 UTC
    EXPECT_EQ(Format::GetTime_YMDHM(), "202401060800");
}

}  // namespace
