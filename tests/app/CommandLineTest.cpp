// The command line: every flag with good and bad values, and the status of a bad one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using ::testing::HasSubstr;

TEST(CommandLine, GoodValuesAreRead) {
    app::ParseResult r = app::ParseCommandLine({"--headless", "--frames", "600", "--seconds", "2.5",
                                                "--dt", "0.02", "--seed", "7", "--save-dir", "/tmp/x",
                                                "--build-type", "Video", "--screenshot", "a.png"});
    ASSERT_TRUE(r.ok) << r.error;
    const app::Options& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.saveDir, "/tmp/x");
    EXPECT_EQ(o.buildType, "Video");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_FLOAT_EQ(app::ParseCommandLine({}).options.dt, 1.0f / 60.0f);
}

struct BadCase {
    std::vector<std::string> args;
    const char* fragment;
};

class CommandLineErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineErrors, AreRefusedWithAReason) {
    app::ParseResult r = app::ParseCommandLine(GetParam().args);
    EXPECT_FALSE(r.ok);
    EXPECT_THAT(r.error, HasSubstr(GetParam().fragment));
}

INSTANTIATE_TEST_SUITE_P(
    App, CommandLineErrors,
    ::testing::Values(BadCase{{"--bogus"}, "unknown option '--bogus'"},
                      BadCase{{"--frames"}, "--frames"}, BadCase{{"--frames", "-3"}, "--frames"},
                      BadCase{{"--frames", "12x"}, "--frames"}, BadCase{{"--seconds", "nan"}, "--seconds"},
                      BadCase{{"--dt", "0"}, "--dt"}, BadCase{{"--dt", "2"}, "--dt"},
                      BadCase{{"--seed", "-1"}, "--seed"}, BadCase{{"--build-type", "apk"}, "--build-type"},
                      BadCase{{"--save-dir", "--headless"}, "--save-dir"},
                      BadCase{{"--screenshot", "--frames", "3"}, "--screenshot"}));

TEST(CommandLine, TheProgramExitsWithStatusTwoAndTheUsage) {
    std::string command = std::string("'") + DOS_APP_BINARY + "' --frames 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[256];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_THAT(out, HasSubstr("Usage: desk-of-state"));
}

}  // namespace
