// The smaller JSON files of the data folder (animator controllers, materials, sprite
// descriptions): a malformed one is refused with one short log line that names its file.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/Resources.h"
#include "engine/save/SaveTestFolder.h"
#include "engine/ui/Sprite.h"

using namespace engine;
using engine::test::SaveTestFolder;

namespace {

// Writes malformed JSON and image files into a temporary data folder, loads them through the
// engine's own loaders, and checks both the result and the one log line. The loaders keep what
// they have read in process-wide caches, so these are cleared before a file is rewritten and again
// at the end. Very long input must show up in the log only as a short cut piece. The assertions in
// this helper return from the helper alone, not from the SetUp that calls it.
void WritePng(const std::string& file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(IMG_SavePNG(s, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

class JsonDataFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedDataDir_ = Paths::DataDir();
        Paths::SetDataDir(folder_.Path().string());
        for (const char* sub : {"animators", "materials", "sprites"})
            std::filesystem::create_directories(folder_.File(sub));
        // A valid image is always in place, so a sprite case can fail only because of its
        // description file.
        WritePng(folder_.File("sprites/Panel.png").string());
    }
    void TearDown() override {
        // Cleared before the folder setting goes back, so that nothing loaded from the temporary
        // folder reaches a later test.
        ClearCaches();
        Paths::SetDataDir(savedDataDir_);
    }
    static void ClearCaches() {
        AnimatorController::ClearCache();
        Resources::Clear();
        Sprite::ClearCache();
    }
    SaveTestFolder folder_;
    std::string savedDataDir_;
};

TEST_F(JsonDataFilesTest, MalformedFilesAreRefusedNamingTheFile) {
    struct Case {
        const char* what;
        std::string file;  // under the data folder
        std::string text;
        std::function<bool()> load;  // true when the load was refused
        std::string message;         // in the one error line, after the file's path
    };
    // Far beyond the limit of 256 levels; a reader that recursed once per level without a limit
    // could run out of stack here.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string longName(1'000'000, 'n');
    auto animator = [] { return AnimatorController::Get("Guest") == nullptr; };
    auto material = [] { return Resources::LoadMaterial("Materials/Floor") == nullptr; };
    // A bad description does not cost the sprite its image: the sprite still loads, and the
    // refusal shows as a border of zeros. Animators and materials give null instead.
    auto sprite = [] {
        auto s = Sprite::Get("Panel");
        return s && s->border() == Vector4{};
    };
    // Two sizes of number fail at different stages. 1e400 does not fit a double, so the parser
    // refuses it and gives line and column: 1:40 is where the number starts. 1e39 fits a double
    // but not a float, whose limit is about 3.4e38, so it parses and is refused later under the
    // name of its field.
    const Case cases[] = {
        {"animator: number too large", "animators/Guest.json",
         R"({"states": [{"name": "Idle", "length": 1e400}]})", animator,
         ":1:40: not valid JSON: number overflow parsing '1e400'"},
        {"animator: too deep", "animators/Guest.json", R"({"states": )" + deep + "}", animator,
         ": not valid JSON: nested deeper than 256 levels"},
        {"animator: length beyond a float", "animators/Guest.json",
         R"({"states": [{"name": "Idle", "length": 1e39}]})", animator,
         ": state 0: length: the number 1e+39 is out of range"},
        {"animator: long unknown state", "animators/Guest.json",
         R"({"states": [{"name": "Idle"}], "defaultState": ")" + longName + "\"}", animator,
         ": defaultState: unknown state '" + std::string(60, 'n') + "…'"},
        {"material: number too large", "materials/Floor.json", R"({"scale": [1, 1e400]})", material,
         ":1:15: not valid JSON: number overflow"},
        {"material: too deep", "materials/Floor.json", R"({"color": )" + deep + "}", material,
         ": not valid JSON: nested deeper than 256 levels"},
        {"material: deep value in a field", "materials/Floor.json",
         R"({"scale": [)" + std::string(200, '[') + std::string(200, ']') + "]}", material,
         "): field 'scale': expected a list of 2 numbers, got " + std::string(60, '[') + "…"},
        {"sprite: number too large", "sprites/Panel.json", R"({"border": [1e400, 0, 0, 0]})",
         sprite, ":1:13: not valid JSON: number overflow"},
        {"sprite: too deep", "sprites/Panel.json", deep, sprite,
         ": not valid JSON: nested deeper than 256 levels"},
        {"sprite: border beyond a float", "sprites/Panel.json", R"({"border": [1e39, 0, 0, 0]})",
         sprite, ": border: the number 1e+39 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Several cases reuse one file name, so without this a loader could answer from the case
        // before.
        ClearCaches();
        const std::string path = folder_.File(c.file).string();
        SaveTestFolder::WriteBytes(path, c.text);
        LogCapture log;
        EXPECT_TRUE(c.load());
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        const std::string& line = log.Entries().back().text;
        const std::size_t at = line.find(path);
        ASSERT_NE(at, std::string::npos) << line.substr(0, 300);
        // Only the text right after the path is compared, and only for the expected length, so an
        // entry may give just the start of a message. The material field case begins with ")"
        // because its path stands in parentheses.
        EXPECT_EQ(line.compare(at + path.size(), c.message.size(), c.message), 0)
            << line.substr(0, 300);
        // The inputs reach a million characters, so this fails as soon as any of them is copied
        // whole into the line.
        EXPECT_LT(line.size(), path.size() + 200);
    }
}

// A name read from a data file can be of any length; the line saying it is missing is not.
TEST_F(JsonDataFilesTest, LongNamesAreCutInTheirNotFoundLine) {
    const std::string name(1'000'000, 'n');
    const std::function<void()> lookups[] = {
        [&] { EXPECT_EQ(AnimatorController::Get(name), nullptr); },
        [&] { EXPECT_EQ(Resources::LoadMaterial(name), nullptr); },
        [&] { EXPECT_EQ(Resources::LoadTexture(name), nullptr); },
        [&] { EXPECT_EQ(Sprite::Get(name), nullptr); },
    };
    for (const auto& lookup : lookups) {
        // A fresh capture for each lookup, so each loader has to write exactly one error of its
        // own.
        LogCapture log;
        lookup();
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        const std::string& line = log.Entries()[0].text;
        EXPECT_NE(line.find(" not found ("), std::string::npos) << line.substr(0, 200);
        EXPECT_NE(line.find("'" + std::string(60, 'n') + "…'"), std::string::npos);
        // Covers the whole line, including the part in parentheses, so the full name cannot slip
        // in there either.
        EXPECT_LT(line.size(), 400u);
    }
}

// The image loader says why a sprite's image is refused; the sprite adds no "not found".
TEST_F(JsonDataFilesTest, ASpriteWhoseImageIsRefusedIsReportedOnce) {
    const std::string file = folder_.File("sprites/Panel.png").string();
    // Replaces the valid image from SetUp while keeping its name, so the file is found but cannot
    // be decoded.
    SaveTestFolder::WriteBytes(file, "not a png at all");
    LogCapture log;
    EXPECT_EQ(Sprite::Get("Panel"), nullptr);
    // Asking again still gives null and must not add a second error.
    EXPECT_EQ(Sprite::Get("Panel"), nullptr);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Entries()[0].text, "Cannot load image '" + file + "': not a PNG file");
}

}  // namespace
