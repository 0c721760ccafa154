// End-to-end tests of the start-up: the data check before the save is touched (exit status 2 with
// file:line:column messages), --check-data, and a broken save set aside with the player told.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/save/SaveStore.h"
#include "engine/save/SaveTestFolder.h"
#include "state/ConstStrings.h"
#include "state/Money.h"
#include "state/MoneySaveCodec.h"

namespace startuptest {

namespace fs = std::filesystem;
using engine::test::SaveTestFolder;
using ::testing::HasSubstr;
using ::testing::Not;

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the real game binary with `args`; `dataDir` (when given) is its data folder.
RunResult RunGame(const std::string& args, const fs::path& scratch,
                  const std::string& dataDir = "") {
    const fs::path out = scratch / "stdout.txt";
    const fs::path err = scratch / "stderr.txt";
    std::string env = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ";
    if (!dataDir.empty()) env += fmt::format("DESK_OF_STATE_DATA='{}' ", dataDir);
    const std::string command = fmt::format("{}'{}' {} >'{}' 2>'{}'", env, DOS_APP_BINARY, args,
                                            out.string(), err.string());
    RunResult r;
    int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = SaveTestFolder::ReadBytes(out);
    r.err = SaveTestFolder::ReadBytes(err);
    return r;
}

// A data folder made from the game's scenes plus the given tables.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(DOS_APP_BINARY)) << "build desk-of-state first";
        data = scratch.Path() / "data";
        save = scratch.Path() / "save";
        fs::create_directories(data);
        fs::copy(fs::path(DOS_DEFAULT_DATA_DIR) / "scenes", data / "scenes",
                 fs::copy_options::recursive);
        fs::copy_file(fs::path(DOS_DEFAULT_DATA_DIR) / "BaseData.json", data / "BaseData.json");
    }
    void ShipSmallTables() {
        fs::copy(fs::path(DOS_TEST_FIXTURES) / "config" / "small", data / "config",
                 fs::copy_options::recursive);
    }
    std::string Args(const std::string& extra) const {
        return fmt::format("--save-dir '{}' {}", save.string(), extra);
    }

    SaveTestFolder scratch;
    fs::path data;
    fs::path save;
};

TEST_F(StartupTest, AMalformedTableStopsTheGameBeforeTheSaveIsTouched) {
    ShipSmallTables();
    SaveTestFolder::WriteBytes(data / "config" / "Area.csv",
                               "id,name,unlockLv,unlock,unlock_ten\n0,Lobby,one,0,0\n");
    for (const char* extra : {"--headless --frames 5", "--check-data"}) {
        SCOPED_TRACE(extra);
        RunResult r = RunGame(Args(extra), scratch.Path(), data.string());
        EXPECT_EQ(r.status, 2) << r.out << r.err;
        const std::regex located(R"(config/Area\.csv:2:[0-9]+: column 'unlockLv')");
        EXPECT_TRUE(std::regex_search(r.err, located)) << r.err;
        EXPECT_THAT(r.out, Not(HasSubstr("data ok")));
        EXPECT_FALSE(fs::exists(save)) << "the save folder must not even be made";
    }
}

TEST_F(StartupTest, AMalformedBaseNumbersAssetStopsTheGame) {
    SaveTestFolder::WriteBytes(data / "BaseData.json", "{\"money_base\": }");
    RunResult r = RunGame(Args("--headless --frames 5"), scratch.Path(), data.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr("BaseData.json:1:16: not valid JSON"));
    EXPECT_FALSE(fs::exists(save));
}

TEST_F(StartupTest, CheckDataReportsSoundTablesAndRunsWithoutTablesWhileNoneAreShipped) {
    RunResult none = RunGame(Args("--check-data"), scratch.Path(), data.string());
    EXPECT_EQ(none.status, 0) << none.err;
    EXPECT_THAT(none.out, HasSubstr("data ok"));
    EXPECT_THAT(none.err, HasSubstr("No configuration tables shipped yet"));

    ShipSmallTables();
    RunResult sound = RunGame(Args("--check-data"), scratch.Path(), data.string());
    EXPECT_EQ(sound.status, 0) << sound.err;
    EXPECT_THAT(sound.out, HasSubstr("data ok"));
    EXPECT_THAT(sound.err, Not(HasSubstr("No configuration tables")));
    EXPECT_FALSE(fs::exists(save)) << "a data check never opens the save";

    // A table that loads but breaks a rule of the game is caught by the validation.
    std::ofstream(data / "config" / "Event_MainGroup.csv", std::ios::trunc) << "id,subGroup,role\n";
    RunResult invalid = RunGame(Args("--check-data"), scratch.Path(), data.string());
    EXPECT_EQ(invalid.status, 2);
    EXPECT_THAT(invalid.err, HasSubstr("Event_MainGroup"));
}

TEST_F(StartupTest, AGarbageSaveIsSetAsideAndANewGameStartsWithTheDefaults) {
    fs::create_directories(save);
    const std::string garbage(3000, 'x');
    SaveTestFolder::WriteBytes(save / engine::SaveStore::FileName, garbage);

    RunResult r = RunGame(Args("--headless --frames 5"), scratch.Path(), data.string());
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_THAT(r.out, HasSubstr("Your saved game could not be read"));

    std::vector<fs::path> setAside;
    for (const fs::directory_entry& e : fs::directory_iterator(save))
        if (e.path().filename().string().starts_with("save.db.broken-"))
            setAside.push_back(e.path());
    ASSERT_EQ(setAside.size(), 1u);
    EXPECT_EQ(SaveTestFolder::ReadBytes(setAside[0]), garbage) << "the old file is kept as it was";
    EXPECT_THAT(r.out, HasSubstr(setAside[0].filename().string()));

    engine::LogCapture quiet;
    engine::SaveOpenResult reopened = engine::SaveStore::Open(save);
    ASSERT_EQ(reopened.status, engine::SaveOpenStatus::OpenedExisting);
    Money money = reopened.store->Load<Money>(ConstStrings::Money, Money(-1, 0));
    EXPECT_EQ(money.Mantissa, 100.0f) << "the new game's starting balance was saved";
    EXPECT_EQ(money.Exponent, 0);
}

TEST_F(StartupTest, TheShippedDataRunsSixHundredHeadlessFrames) {
    RunResult r = RunGame(Args("--headless --frames 600 --build-type Test"), scratch.Path());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_THAT(r.out, HasSubstr("600 frames"));
    EXPECT_TRUE(fs::exists(save / engine::SaveStore::FileName));
}

TEST(CommandLine, CheckDataIsAFlag) {
    EXPECT_FALSE(app::ParseCommandLine({}).options.checkData);
    app::ParseResult r = app::ParseCommandLine({"--check-data", "--headless"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.options.checkData);
    EXPECT_TRUE(r.options.headless);
    EXPECT_THAT(app::UsageText(), HasSubstr("--check-data"));
}

// --script: a malformed line stops the start like a malformed table; a good script plays from
// the main scene's start, headless and in a window, and a target that is not there warns once.
class ScriptOptionTest : public StartupTest {
protected:
    fs::path WriteScript(const std::string& text) {
        fs::path file = scratch.Path() / "taps.txt";
        SaveTestFolder::WriteBytes(file, text);
        return file;
    }
    RunResult Play(const std::string& text, const std::string& flags) {
        fs::path file = WriteScript(text);
        return RunGame(Args(fmt::format("{} --script '{}'", flags, file.string())), scratch.Path());
    }
    static int LinesWith(const std::string& text, const std::string& fragment) {
        int n = 0;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) n += line.find(fragment) != line.npos;
        return n;
    }
};

TEST_F(ScriptOptionTest, AMalformedLineStopsTheStartAtItsFileAndLine) {
    RunResult r = Play("# replay\n1.0 tap 640,360\n2.0 tap\n", "--headless --frames 5");
    EXPECT_EQ(r.status, 2) << r.out << r.err;
    EXPECT_THAT(r.err, HasSubstr("taps.txt:3: tap needs one target"));
    EXPECT_FALSE(fs::exists(save)) << "the save must not be touched";

    r = RunGame(
        Args("--headless --frames 5 --script '" + (scratch.Path() / "none.txt").string() + "'"),
        scratch.Path());
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr("none.txt: cannot be read"));
    EXPECT_THAT(app::ParseCommandLine({"--script"}).error, HasSubstr("--script needs"));
}

TEST_F(ScriptOptionTest, AMissingPathWarnsOnceAndTheScriptGoesOn) {
    RunResult r = Play("0.5 tap /UIRoot/HUD/Nope\n1.0 tap 640,360\n1.2 key Escape\n",
                       "--headless --seconds 5");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(LinesWith(r.err, "taps.txt"), 1) << r.err;
    EXPECT_THAT(r.err, HasSubstr("[warning] " + (scratch.Path() / "taps.txt").string() +
                                 ":1: '/UIRoot/HUD/Nope' is missing; the tap is skipped"));
    EXPECT_THAT(r.out, HasSubstr("2 action(s) played, 1 skipped"));
    EXPECT_EQ(LinesWith(r.err, "[error]"), 0) << r.err;
}

TEST_F(ScriptOptionTest, TimesCountFromTheMainSceneInAWindowToo) {
    // The loading screen lasts at least a tenth of a second: an action at 4.95 s of the main
    // scene comes after 5 s of the game.
    RunResult early = Play("4.95 tap 640,360\n", "--headless --seconds 5");
    ASSERT_EQ(early.status, 0) << early.err;
    EXPECT_THAT(early.out, Not(HasSubstr("action(s) played")));

    RunResult window = Play("0.5 tap 640,360\n0.6 wheel 2\n", "--seconds 3.5");
    ASSERT_EQ(window.status, 0) << window.err;
    EXPECT_THAT(window.out, HasSubstr("2 action(s) played, 0 skipped"));
}

}  // namespace startuptest
