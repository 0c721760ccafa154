// Money texts: the blanks, the number part, the suffixes, and amounts that float steps would
// otherwise show one lower.
#include "framework/common/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "state/Money.h"

namespace {

using Kelvo::Common::Format;

struct TextCase {
    const char* name;
    Money value;
    const char* text;
};

class MoneyText : public ::testing::TestWithParam<TextCase> {};

TEST_P(MoneyText, ReadsAsTheAmount) {
    engine::LogCapture capture;
    EXPECT_EQ(Format::NumToKMB(GetParam().value), GetParam().text);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyText,
    ::testing::Values(
        TextCase{"Zero", Money(0, 0), " 0 "},
        TextCase{"WholePartBelowThousand", Money(12.7f, 0), " 12 "},
        TextCase{"JustUnderThousand", Money(999.9f, 0), " 999 "},
        TextCase{"OneAndAHalfThousand", Money(1500, 0), " 1.5 k"},
        TextCase{"SameInOtherForm", Money(15, 2), " 1.5 k"},
        TextCase{"ExactThousands", Money(25000, 0), " 25 k"},
        // The suffix is chosen before the number rounds up to the next step.
        TextCase{"JustUnderMillion", Money(999999, 0), " 1000 k"},
        TextCase{"TwoDecimals", Money(1234567, 0), " 1.23 m"},
        TextCase{"OneMillion", Money(1e6f, 0), " 1 m"},
        TextCase{"Billions", Money(7.25f, 9), " 7.25 b"},
        TextCase{"Trillions", Money(5, 12), " 5 t"},
        TextCase{"FirstLetterPair", Money(3, 15), " 3 aa"},
        TextCase{"SecondLetterPair", Money(2, 18), " 2 ab"},
        TextCase{"TensOfAe", Money(4.56f, 28), " 45.6 ae"},
        TextCase{"LastOfFirstRow", Money(1, 90), " 1 az"},
        TextCase{"SecondRow", Money(1, 93), " 1 ba"},
        TextCase{"NegativeNotScaled", Money(-5, 3), " -5 k"},
        TextCase{"NegativeWholeAmount", Money(-1500, 0), " -1500 "},
        TextCase{"NegativeLarge", Money(-2000, 0), " -2000 "},
        // 1.005 is 1.00499999 in float; the float's own digits read 1.005 and round up.
        TextCase{"HalfHundredthRoundsUp", Money(1005, 0), " 1.01 k"},
        // A mantissa below one is not moved into the digits: the exponent alone picks the suffix.
        TextCase{"MantissaBelowOne", Money(0.5f, 3), " 0.5 k"},
        TextCase{"MantissaBelowOneMillions", Money(0.25f, 6), " 0.25 m"},
        TextCase{"ZeroWithExponent", Money(0, 9), " 0 b"},
        TextCase{"NegativeExponentForm", Money(1050, -1), " 105 "},
        // Far more than float noise below the next whole number: the digit does not move.
        TextCase{"JustUnderHundred", Money(99.99991f, 0), " 99 "},
        TextCase{"JustUnderThousandNoSuffix", Money(999.9995f, 0), " 999 "},
        TextCase{"JustUnderHalfAHundredth", Money(1004.999f, 0), " 1 k"}),
    [](const auto& info) { return std::string(info.param.name); });

// Float steps make 105 into 1.0499999 x 100 = 104.99999; every whole amount from 100 to 999
// must read as itself, however it is held or was reached.
TEST(MoneyText, WholeHundredsReadAsThemselves) {
    for (int i = 100; i <= 999; ++i) {
        const std::string expected = " " + std::to_string(i) + " ";
        const float f = static_cast<float>(i);
        EXPECT_EQ(Format::NumToKMB(Money(f, 0)), expected);
        EXPECT_EQ(Format::NumToKMB(Money(f / 100.0f, 2)), expected);
        EXPECT_EQ(Format::NumToKMB(Money(f / 10.0f, 1)), expected);
        EXPECT_EQ(Format::NumToKMB(Money(1, 2) + Money(f - 100.0f, 0)), expected);
        EXPECT_EQ(Format::NumToKMB(Money(f * 10.0f, -1)), expected);
    }
}

TEST(MoneyText, WholeThousandsReadAsThemselves) {
    for (int i = 100; i <= 999; ++i) {
        const std::string expected = " " + std::to_string(i) + " k";
        EXPECT_EQ(Format::NumToKMB(Money(static_cast<float>(i) / 100.0f, 5)), expected);
        EXPECT_EQ(Format::NumToKMB(Money(static_cast<float>(i) * 1000.0f, 0)), expected);
    }
}

// A balance whose text is the price's text can pay that price, and one that cannot pay reads
// lower: the text never promises what a purchase refuses.
TEST(MoneyText, ReadsAsThePriceOnlyWhenItCanPayIt) {
    const Money price(100, 0);
    struct Row {
        const char* name;
        Money balance;
        bool canPay;
    };
    const Row rows[] = {
        {"exact", Money(100, 0), true},
        {"other form", Money(1, 2), true},
        {"tens", Money(10, 1), true},
        {"after a purchase", Money(150, 0) - Money(50, 0), true},
        {"a dozen float steps short", Money(99.99991f, 0), false},
        {"a thousandth short", Money(99.999f, 0), false},
        {"a cent short", Money(0.9999f, 2), false},
    };
    for (const Row& row : rows) {
        const bool reads = Format::NumToKMB(row.balance) == Format::NumToKMB(price);
        EXPECT_EQ(row.balance >= price, row.canPay) << row.name;
        EXPECT_EQ(reads, row.canPay) << row.name << ": " << Format::NumToKMB(row.balance);
    }
}

class MoneyTextFault : public ::testing::TestWithParam<TextCase> {};

// Values the game should not form still give a plain number and one error line.
TEST_P(MoneyTextFault, ShowsAPlainNumberAndLogs) {
    engine::LogCapture capture;
    EXPECT_EQ(Format::NumToKMB(GetParam().value), GetParam().text);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MoneyTextFault,
    ::testing::Values(
        TextCase{"NaN", Money(std::numeric_limits<float>::quiet_NaN(), 3), " NaN "},
        TextCase{"Infinite", Money(std::numeric_limits<float>::infinity(), 0), " Infinity "},
        TextCase{"MinusInfinite", Money(-std::numeric_limits<float>::infinity(), 6), " -Infinity "},
        TextCase{"ZeroWithNegativeExponent", Money(0, -5), " 0 "},
        TextCase{"Thousandths", Money(5, -4), " 0 "},
        TextCase{"NegativeMantissaNegativePower", Money(-5e9f, -6), " -5000 "},
        TextCase{"LowestExponent", Money(7, std::numeric_limits<int32_t>::min()), " 0 "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MoneyText, HighestExponentStaysInRange) {
    engine::LogCapture capture;
    // 10^(2^31 - 1): the power is taken in 64 bits, so it cannot wrap below zero.
    const std::string text = Format::NumToKMB(Money(5, std::numeric_limits<int32_t>::max()));
    EXPECT_EQ(text.rfind(" 50 ", 0), 0u) << text;
    EXPECT_GT(text.size(), 4u);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
}

}  // namespace
