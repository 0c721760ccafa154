// End-to-end tests of the start-up: the data check before the save is touched (exit status 2 with
// file:line:column messages), --check-data, and a broken save set aside with the player told.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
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

// A data folder made from the game's data without its tables, plus the given tables.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(DOS_APP_BINARY)) << "build desk-of-state first";
        data = scratch.Path() / "data";
        save = scratch.Path() / "save";
        fs::create_directories(data);
        for (const fs::directory_entry& e : fs::directory_iterator(DOS_DEFAULT_DATA_DIR))
            if (e.path().filename() != "config")
                fs::copy(e.path(), data / e.path().filename(), fs::copy_options::recursive);
    }
    void ShipTables(const fs::path& from) {
        fs::copy(from, data / "config", fs::copy_options::recursive);
    }
    void ShipSmallTables() { ShipTables(fs::path(DOS_TEST_FIXTURES) / "config" / "small"); }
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

// The game's data with one thing broken: the data check names the file and exits 2, and the game
// stops before the save with the same lines, never by a crash.
TEST_F(StartupTest, EachBrokenFileIsNamedByTheCheckAndStopsTheGame) {
    const std::string scene = "scenes/Map1 Area.json";
    const std::string sceneText = SaveTestFolder::ReadBytes(fs::path(DOS_DEFAULT_DATA_DIR) / scene);
    auto write = [](std::string text) {
        return [text](const fs::path& d, const std::string& file) {
            SaveTestFolder::WriteBytes(d / file, text);
        };
    };
    auto remove = [](const fs::path& d, const std::string& file) { fs::remove(d / file); };
    struct Case {
        const char* what;
        std::string file;  // broken, under the data folder, and named by every message
        std::function<void(const fs::path&, const std::string&)> breakIt;
        std::string also;  // a further text each run must print
    };
    const std::vector<Case> cases = {
        {"a garbled table", "config/Area.csv", write("id,name\n\"0,Lobby\n"), ""},
        {"an empty scene", scene, write(""), ""},
        {"a truncated scene", scene, write(sceneText.substr(0, sceneText.size() / 2)), ""},
        {"a garbled scene", scene, write(std::string("\x89PNG\r\n\0\xff{[", 10)), ""},
        {"a deleted scene", scene, remove, "scenes/Loading.json"},
        {"a garbled template", "templates/plant.json", write("{ \"name\": \"plant\", "),
         scene + ": /"},
        {"a garbled sprite of a template", "sprites/star_filled.png", write("not a picture"), ""},
        {"a deleted sprite of a template", "sprites/btn_blue.png", remove, ""},
        {"a garbled sprite of a table", "sprites/icon_capacity.png", write("\x89PNG"),
         "config/Station.csv:3:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data);
        fs::copy(DOS_DEFAULT_DATA_DIR, data, fs::copy_options::recursive);
        c.breakIt(data, c.file);
        RunResult check = RunGame(Args("--check-data"), scratch.Path(), data.string());
        EXPECT_EQ(check.status, 2) << check.out << check.err;
        EXPECT_THAT(check.err, HasSubstr((data / c.file).string()));
        EXPECT_THAT(check.err, HasSubstr(c.also));
        EXPECT_THAT(check.out, Not(HasSubstr("data ok")));

        RunResult game = RunGame(Args("--headless --frames 5"), scratch.Path(), data.string());
        EXPECT_EQ(game.status, 2) << game.out << game.err;
        EXPECT_EQ(game.err, check.err);
        EXPECT_FALSE(fs::exists(save)) << "the save folder must not even be made";
    }
}

TEST_F(StartupTest, ADataFolderThatIsNotAFolderIsNamed) {
    SaveTestFolder::WriteBytes(scratch.Path() / "file", "x");
    struct Case {
        fs::path folder;
        const char* reason;
    };
    for (const Case& c : {Case{scratch.Path() / "nowhere", "does not exist"},
                          Case{scratch.Path() / "file", "is not a folder"}}) {
        SCOPED_TRACE(c.folder.string());
        for (const char* extra : {"--check-data", "--headless --frames 5"}) {
            SCOPED_TRACE(extra);
            RunResult r = RunGame(Args(extra), scratch.Path(), c.folder.string());
            EXPECT_EQ(r.status, 2) << r.out << r.err;
            EXPECT_THAT(r.err, HasSubstr(c.folder.string() + ": the data folder " + c.reason));
            EXPECT_THAT(r.out, Not(HasSubstr("data ok")));
            EXPECT_FALSE(fs::exists(save));
        }
    }
}

TEST(CommandLine, CheckDataIsAFlag) {
    EXPECT_FALSE(app::ParseCommandLine({}).options.checkData);
    app::ParseResult r = app::ParseCommandLine({"--check-data", "--headless"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.options.checkData);
    EXPECT_TRUE(r.options.headless);
    EXPECT_THAT(app::UsageText(), HasSubstr("--check-data"));
}

}  // namespace startuptest
