// End-to-end tests of the start-up: the data check before the save is touched (exit status 2 with
// file:line:column messages), --check-data, and a broken save set aside with the player told.
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

// Runs the real game binary with `args`; `dataDir` (when given) is its data folder, and
// `moreEnv` ("NAME='value' ...") sets more of its environment.
RunResult RunGame(const std::string& args, const fs::path& scratch, const std::string& dataDir = "",
                  const std::string& moreEnv = "") {
    const fs::path out = scratch / "stdout.txt";
    const fs::path err = scratch / "stderr.txt";
    std::string env = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + moreEnv + " ";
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

// The problems a data check printed, without its closing count.
std::vector<std::string> ProblemLines(const std::string& err) {
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with("desk-of-state: ")) lines.push_back(line);
    return lines;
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

TEST_F(StartupTest, ASaveThatRefusesWritesIsPlayedAndThePlayerIsToldOnce) {
    {
        engine::LogCapture quiet;
        engine::SaveStore::Open(save);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((save / engine::SaveStore::FileName).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON save_values BEGIN "
                           "SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    RunResult r = RunGame(Args("--headless --frames 5"), scratch.Path(), data.string());
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string told = "Your progress cannot be saved";
    ASSERT_THAT(r.out, HasSubstr(told));
    EXPECT_EQ(r.out.find(told), r.out.rfind(told)) << r.out;
    EXPECT_THAT(r.out, HasSubstr("refused"));
}

TEST_F(StartupTest, AScreenshotThatCannotBeWrittenEndsTheRunWithTheReason) {
    const fs::path folder = scratch.Path() / "shots";
    fs::create_directories(folder);
    struct Case {
        const char* name;
        std::string frames;
        fs::path file;
        const char* reason;  // empty: the PNG is written
    };
    const std::vector<Case> cases = {
        {"written", "2", folder / "shot.png", ""},
        {"no frame drawn", "0", folder / "none.png", "no frame was drawn"},
        {"a missing folder", "2", folder / "missing" / "shot.png", "No such file or directory"},
        {"a directory", "2", folder, "Is a directory"},
        {"a full device", "2", "/dev/full", "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult r = RunGame(Args(fmt::format("--headless --frames {} --screenshot '{}'", c.frames,
                                               c.file.string())),
                              scratch.Path());
        if (r.err.find("cannot take the screenshot") != std::string::npos)
            GTEST_SKIP() << "no offscreen window here: " << r.err;
        if (*c.reason == '\0') {
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(SaveTestFolder::ReadBytes(c.file).substr(1, 3), "PNG");
            continue;
        }
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_THAT(r.err, HasSubstr("the screenshot " + c.file.string() + " was not written"));
        EXPECT_THAT(r.err, HasSubstr(c.reason));
        EXPECT_FALSE(fs::exists(c.file) && fs::is_regular_file(c.file)) << "a file was left";
    }
}

TEST_F(StartupTest, TheShippedDataRunsSixHundredHeadlessFrames) {
    RunResult r = RunGame(Args("--headless --frames 600 --build-type Test"), scratch.Path());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_THAT(r.out, HasSubstr("600 frames"));
    EXPECT_TRUE(fs::exists(save / engine::SaveStore::FileName));
}

// The main scene counts the time played: two minutes of game time save the play time and the
// moment of the save, as well as the balance.
TEST_F(StartupTest, AHeadlessRunOfTwoMinutesSavesThePlayTimeAndTheMomentOfLeaving) {
    const double before = static_cast<double>(std::time(nullptr));
    RunResult r = RunGame(Args("--headless --seconds 125"), scratch.Path());
    const double after = static_cast<double>(std::time(nullptr));
    ASSERT_EQ(r.status, 0) << r.out << r.err;

    engine::LogCapture quiet;
    engine::SaveOpenResult reopened = engine::SaveStore::Open(save);
    ASSERT_EQ(reopened.status, engine::SaveOpenStatus::OpenedExisting);
    engine::SaveStore& store = *reopened.store;
    EXPECT_TRUE(store.HasKey(ConstStrings::Money));
    // About 123 s in the main scene after the loading screen: two whole minutes.
    EXPECT_EQ(store.Load<std::int32_t>(ConstStrings::TotalPlayTime, -1), 2);
    const double leftAt = store.Load<double>(ConstStrings::OfflineTimestamp, -1.0);
    EXPECT_GE(leftAt, before - 1.0);
    EXPECT_LE(leftAt, after + 1.0);
}

// The game's data with one thing broken: the data check names the file and exits 2, and the game
// stops before the save with the check's lines, never by a crash (the check also reads the play
// scene the game does not play, so it may name one place more that uses a broken file).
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
        const std::vector<std::string> problems = ProblemLines(game.err);
        EXPECT_FALSE(problems.empty()) << game.err;
        for (const std::string& line : problems)
            EXPECT_THAT(ProblemLines(check.err), ::testing::Contains(line));
        EXPECT_THAT(game.err, HasSubstr("; not starting"));
        EXPECT_FALSE(fs::exists(save)) << "the save folder must not even be made";
    }
}

// The play scene a run does not play is read by --check-data and by the runs that play it; a run
// of the main scene starts without it (it only has to exist).
TEST_F(StartupTest, AnotherPlaySceneIsCheckedByTheDataCheckAndByTheRunsThatPlayIt) {
    const std::string patrol = "scenes/Map1 Area Patrol.json";
    fs::remove_all(data);
    fs::copy(DOS_DEFAULT_DATA_DIR, data, fs::copy_options::recursive);
    SaveTestFolder::WriteBytes(data / patrol, "{ \"name\": \"Map1 Area Patrol\", \"roots\": [");

    RunResult check = RunGame(Args("--check-data"), scratch.Path(), data.string());
    EXPECT_EQ(check.status, 2) << check.out << check.err;
    EXPECT_THAT(check.err, HasSubstr((data / patrol).string()));
    RunResult patrolRun = RunGame(Args("--headless --frames 5 --scene 'Map1 Area Patrol'"),
                                  scratch.Path(), data.string());
    EXPECT_EQ(patrolRun.status, 2) << patrolRun.out << patrolRun.err;
    EXPECT_EQ(patrolRun.err, check.err);
    EXPECT_FALSE(fs::exists(save)) << "the save folder must not even be made";

    RunResult mainRun = RunGame(Args("--headless --frames 5"), scratch.Path(), data.string());
    EXPECT_EQ(mainRun.status, 0) << mainRun.out << mainRun.err;
    EXPECT_THAT(mainRun.out + mainRun.err, Not(HasSubstr(patrol)));
}

// The main scene's navigation bake is kept in the cache folder and taken by the next start; a
// kept bake that was garbled is named, baked over and kept anew, and no run logs an error.
TEST_F(StartupTest, TheNavigationBakeIsKeptBetweenStartsAndAGarbledOneIsBakedOver) {
    const fs::path cache = scratch.Path() / "cache";
    const fs::path kept = cache / "desk-of-state" / "navmesh" / "Map1 Area.navmesh";
    auto start = [&] {
        RunResult r = RunGame(Args("--headless --build-type Test --frames 45"), scratch.Path(), "",
                              fmt::format("XDG_CACHE_HOME='{}'", cache.string()));
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_THAT(r.out + r.err, Not(HasSubstr("[error]")));
        EXPECT_THAT(r.out + r.err, HasSubstr("scene 'Map1 Area' baked"));
        return r.out + r.err;
    };
    const std::string fromKept = "(kept from an earlier run)";
    EXPECT_THAT(start(), Not(HasSubstr(fromKept)));
    ASSERT_TRUE(fs::exists(kept));
    EXPECT_THAT(start(), HasSubstr(fromKept));

    std::string bytes = SaveTestFolder::ReadBytes(kept);
    bytes[bytes.size() / 2] ^= 0x40;
    SaveTestFolder::WriteBytes(kept, bytes);
    const std::string garbled = start();
    EXPECT_THAT(garbled, HasSubstr(kept.string() + " is garbled"));
    EXPECT_THAT(garbled, Not(HasSubstr(fromKept)));
    EXPECT_THAT(start(), HasSubstr(fromKept));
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
        // The test build keeps the log on; the player's build turns it off once the game starts.
        return RunGame(
            Args(fmt::format("{} --build-type Test --script '{}'", flags, file.string())),
            scratch.Path());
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

// --save-journal: the Test build witnesses each commit of the save, and a frame's saves are one
// commit, so a purchase is never paid for without being made.
TEST_F(ScriptOptionTest, TheJournalWitnessesEveryCommitAndAPurchaseIsOneCommit) {
    const fs::path journal = scratch.Path() / "journal.jsonl";
    // A new game opens with the first-run guide: its three opening lines are tapped away, then
    // the guide points at station 0.
    RunResult r = Play("6.5 tap View_GuideTalkPanel/bg\n7.0 tap View_GuideTalkPanel/bg\n"
                       "7.5 tap View_GuideTalkPanel/bg\n9.5 tap /AreaNodes/Area_0/Rooms/Station_0\n",
                       "--headless --seconds 11 --save-journal '" + journal.string() + "'");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ASSERT_THAT(r.out, HasSubstr("4 action(s) played, 0 skipped"));

    // The committed changes, replayed in order, are the save; the purchase of station 0 wrote
    // the balance and the level in the same commit.
    std::map<std::string, std::string> replayed;
    std::map<std::string, nlohmann::json> intents;  // by number, until their outcome is read
    int purchases = 0, paidInTheSameCommit = 0;
    std::istringstream lines(SaveTestFolder::ReadBytes(journal));
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json record = nlohmann::json::parse(line);
        const std::string seq = record["seq"].dump();
        if (record.contains("writes")) {
            intents[seq] = record["writes"];
            continue;
        }
        ASSERT_TRUE(record["committed"].get<bool>()) << line;
        std::map<std::string, std::string> commit;
        for (const nlohmann::json& w : intents.at(seq)) commit[w["key"]] = w["value"];
        intents.erase(seq);
        const auto levels = commit.find(ConstStrings::StationIdLvDic);
        if (levels != commit.end() && levels->second.rfind("[[0,1]", 0) == 0 &&
            replayed[ConstStrings::StationIdLvDic].rfind("[[0,0]", 0) == 0) {
            ++purchases;
            paidInTheSameCommit += commit.count(ConstStrings::Money) > 0;
        }
        for (const auto& [key, value] : commit) replayed[key] = value;
    }
    EXPECT_TRUE(intents.empty()) << "a commit without its outcome in a run that ended normally";
    EXPECT_EQ(purchases, 1);
    EXPECT_EQ(paidInTheSameCommit, 1);

    std::map<std::string, std::string> saved;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((save / engine::SaveStore::FileName).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM save_values", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        saved[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_EQ(replayed, saved);
}

TEST_F(StartupTest, AJournalThatCannotBeWrittenStopsTheStartWithTheReason) {
    const fs::path journal = scratch.Path() / "missing" / "journal.jsonl";
    RunResult r = RunGame(
        Args("--headless --frames 5 --build-type Test --save-journal '" + journal.string() + "'"),
        scratch.Path());
    EXPECT_EQ(r.status, 2) << r.out << r.err;
    EXPECT_THAT(r.err, HasSubstr("cannot write the save journal " + journal.string() +
                                 ": No such file or directory"));
}

}  // namespace startuptest
