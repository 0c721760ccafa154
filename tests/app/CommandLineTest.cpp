// The command line: every flag with good and bad values, and the status of a bad one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/save/SaveTestFolder.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Tests app::ParseCommandLine by direct calls and the built program through a shell. In the direct
// tests a good line must set `ok` and the expected options, and a bad one must clear `ok`, in most
// cases with an error text that is checked too. The last two tests start DOS_APP_BINARY with
// popen, read its output to the end, and then judge the exit status and the text, so they need the
// program to be built first.
TEST(CommandLine, GoodValuesAreRead) {
    app::ParseResult r =
        app::ParseCommandLine({"--headless", "--frames", "600", "--seconds", "2.5", "--dt", "0.02",
                               "--seed", "7", "--save-dir", "/tmp/x", "--build-type", "Video",
                               "--screenshot", "a.png", "--scene", "Map1 Area Patrol"});
    // ASSERT ends the test here on a refused line; `seconds` is dereferenced below and could be
    // empty.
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
    EXPECT_EQ(o.scene, "Map1 Area Patrol");
    EXPECT_FALSE(app::ParseCommandLine({}).options.scene.has_value());
    // Parsed on a line of its own because the journal goes with build type Test, while the line
    // above asks for Video. The error cases below show it refused with APK and with no build type.
    app::ParseResult journal =
        app::ParseCommandLine({"--save-journal", "j.jsonl", "--build-type", "Test"});
    ASSERT_TRUE(journal.ok) << journal.error;
    EXPECT_EQ(journal.options.saveJournal, "j.jsonl");
    EXPECT_FALSE(app::ParseCommandLine({}).options.saveJournal.has_value());
    EXPECT_FLOAT_EQ(app::ParseCommandLine({}).options.dt, 1.0f / 60.0f);
}

// `fragment` is only a part of the error text, usually the flag at fault, so the wording around it
// can change without breaking a case.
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

// A flag that needs a value does not take the next flag for it: `--save-dir --headless` is an
// error about --save-dir, not a folder named "--headless". Build types are case-sensitive, so
// "apk" is refused.
INSTANTIATE_TEST_SUITE_P(
    App, CommandLineErrors,
    ::testing::Values(BadCase{{"--bogus"}, "unknown option '--bogus'"},
                      BadCase{{"--frames"}, "--frames"}, BadCase{{"--frames", "-3"}, "not '-3'"},
                      BadCase{{"--frames", "12x"}, "--frames"},
                      BadCase{{"--seconds", "nan"}, "--seconds"}, BadCase{{"--dt", "0"}, "--dt"},
                      BadCase{{"--dt", "2"}, "--dt"}, BadCase{{"--seed", "-1"}, "--seed"},
                      BadCase{{"--build-type", "apk"}, "--build-type"},
                      BadCase{{"--save-dir", "--headless"}, "--save-dir"},
                      BadCase{{"--screenshot", "--frames", "3"}, "--screenshot"},
                      BadCase{{"--scene", "Map2"}, "not 'Map2'"},
                      BadCase{{"--scene", "Loading"}, "--scene"}, BadCase{{"--scene"}, "--scene"},
                      BadCase{{"--save-journal", "j", "--build-type", "APK"}, "--build-type Test"},
                      BadCase{{"--save-journal", "j"}, "--build-type Test"},
                      BadCase{{"--save-journal", "--headless"}, "--save-journal"}));

TEST(CommandLine, EveryNumericFlagReadsDecimalNumbersOnly) {
    const std::vector<std::string> flags = {"--frames", "--seconds", "--dt", "--seed"};
    // C conversions such as strtol would let several of these through: they skip leading blanks,
    // take a plus sign and stop quietly at the "s" of "5s". The "٣" is a digit outside ASCII.
    const std::vector<std::string> refused = {"0x10", "0X1", "+5", " 5", "5 ", "5\n",
                                              "",     "1_0", "5s", "٣",  "--5"};
    for (const std::string& flag : flags) {
        for (const std::string& text : refused) {
            // All pairs fail on the same source lines, so the trace is what tells which flag and
            // text were at fault.
            SCOPED_TRACE(flag + " '" + text + "'");
            app::ParseResult r = app::ParseCommandLine({flag, text});
            EXPECT_FALSE(r.ok);
            EXPECT_THAT(r.error, HasSubstr(flag));
        }
    }
    // strtod accepts "inf", "nan" and the hexadecimal "0x1p-3", and 1e400 is beyond the largest
    // double, about 1.8e308. The remaining texts are incomplete or malformed numbers.
    const std::vector<std::string> notReal = {"inf", "-inf", "nan", "infinity", "0x1p-3", "1e400",
                                              "1e",  "1e+",  ".",   "-",        "1.2.3",  "e5"};
    for (std::string flag : {"--seconds", "--dt"}) {
        for (const std::string& text : notReal) {
            SCOPED_TRACE(flag + " '" + text + "'");
            EXPECT_FALSE(app::ParseCommandLine({flag, text}).ok);
        }
    }
    // Whole-number flags take digits only: "1e2" is refused here although the real-number flags
    // read exponents, and so is "1.0", whose value is whole.
    for (std::string text : {"1.0", "1e2", "-1", "5.", ".5"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(app::ParseCommandLine({"--frames", text}).ok);
        EXPECT_FALSE(app::ParseCommandLine({"--seed", text}).ok);
    }
}

TEST(CommandLine, DecimalFormsThatAreRead) {
    // The trace below prints args[1] and args[3], so each case has to list the seconds value
    // second and the step value fourth.
    struct Case {
        std::vector<std::string> args;
        double seconds;
        float dt;
    };
    // Covers a capital E and a missing digit on either side of the point. The steps 0.3333333 and
    // 1e-37 lie just inside the two limits: 1/3 above, and the smallest normal float, about
    // 1.18e-38, below.
    const std::vector<Case> cases = {
        {{"--seconds", "2E1", "--dt", "1e-2"}, 20, 0.01f},
        {{"--seconds", ".5", "--dt", "0.25"}, 0.5, 0.25f},
        {{"--seconds", "5.", "--dt", "0.3333333"}, 5, 0.3333333f},
        {{"--seconds", "0", "--dt", "1e-37"}, 0, 1e-37f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[3]);
        app::ParseResult r = app::ParseCommandLine(c.args);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_DOUBLE_EQ(*r.options.seconds, c.seconds);
        EXPECT_FLOAT_EQ(r.options.dt, c.dt);
    }
    // 4294967295 is 2^32 - 1, the largest 32-bit unsigned value, and zero frames is a valid count.
    app::ParseResult r = app::ParseCommandLine({"--frames", "0", "--seed", "4294967295"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.frames, 0);
    EXPECT_EQ(r.options.seed, 4294967295u);
}

TEST(CommandLine, AStepTheEngineWouldCapOrThatIsNotANormalNumberIsRefused) {
    // 0.3333334 is just over 1/3, while 0.3333333 is accepted in the test above. 1e-40 is positive
    // but too small for a normal float, and "-0" counts as zero.
    for (std::string text : {"0.34", "0.3333334", "1", "2", "0", "-0", "-0.1", "1e-40"}) {
        SCOPED_TRACE(text);
        app::ParseResult r = app::ParseCommandLine({"--dt", text});
        EXPECT_FALSE(r.ok);
        EXPECT_THAT(r.error, HasSubstr("at most 1/3"));
        // The message must quote the text as typed, not the number it was converted to.
        EXPECT_THAT(r.error, HasSubstr("'" + text + "'"));
    }
}

TEST(CommandLine, TheProgramExitsWithStatusTwoAndTheUsage) {
    // The first line lacks a value, the second names an unknown scene. Should that scene ever be
    // accepted, --headless and --frames 1 keep the run short.
    for (const char* args : {"--frames", "--headless --scene 'Map1 Area Nowhere' --frames 1"}) {
        SCOPED_TRACE(args);
        // popen reads standard output only, so 2>&1 is needed to catch text sent to the error
        // stream. The quotes keep a program path with spaces in one piece.
        std::string command = std::string("'") + DOS_APP_BINARY + "' " + args + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buf[256];
        while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
        int status = pclose(pipe);
        // WEXITSTATUS has a meaning only after a normal exit; a program ended by a signal fails
        // here.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_THAT(out, HasSubstr("Usage: desk-of-state"));
    }
}

// The scene chosen on the command line opens after the loading scene, in place of the main one.
TEST(CommandLine, TheChosenSceneOpensAfterTheLoadingScene) {
    // Declared outside the loop, so the second run starts on the save folder that the first one
    // used.
    engine::test::SaveTestFolder save;
    for (const char* scene : {"Map1 Area Patrol", "Map1 Area"}) {
        SCOPED_TRACE(scene);
        // The dummy audio driver lets the run work without a sound device, and --seconds 4 makes
        // the program end by itself.
        std::string command = std::string("SDL_AUDIODRIVER=dummy '") + DOS_APP_BINARY +
                              "' --headless --build-type Test --seconds 4 --save-dir '" +
                              save.Path().string() + "' --scene '" + scene + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buf[256];
        while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
        int status = pclose(pipe);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << out;
        // The closing quote matters: "Map1 Area" is also the start of "Map1 Area Patrol", and
        // without it the longer name would satisfy the shorter case.
        EXPECT_THAT(out, HasSubstr(std::string("scene '") + scene + "' baked"));
        // Exit status 0 alone does not pass: an error logged during the run fails the test too.
        EXPECT_THAT(out, Not(HasSubstr("[error]")));
    }
}

}  // namespace
