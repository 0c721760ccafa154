// The data check of scenes, templates and what they name: each broken file or missing asset is
// one problem that starts with the file at fault (and the object and field that name the asset),
// reported once however often it is named; the *.nodes.json listings are no scenes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Reflect.h"
#include "engine/save/SaveTestFolder.h"
#include "engine/scene/AssetCheck.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Sprite.h"
#include "support/EngineFixture.h"

using namespace engine;
using engine::test::SaveTestFolder;

namespace {

// Names a scene, as a loading screen does.
class SceneNamer : public Behaviour {
public:
    std::string next;
    static void Reflect(Fields<SceneNamer>& f) {
        f("next", &SceneNamer::next).Names(AssetKind::Scene);
    }
};

}  // namespace

ENGINE_REGISTER_COMPONENT(SceneNamer)

namespace {

namespace fs = std::filesystem;

class AssetCheckTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedDataDir_ = Paths::DataDir();
        data_ = folder_.Path().string();
        for (const char* sub : {"scenes", "templates", "sprites", "audio"})
            fs::create_directories(folder_.Path() / sub);
        const fs::path shipped = DOS_DEFAULT_DATA_DIR;
        fs::copy_file(shipped / "sprites/arrow.png", folder_.Path() / "sprites/arrow.png");
        fs::copy_file(shipped / "audio/UI_button.wav", folder_.Path() / "audio/UI_button.wav");
        Paths::SetDataDir(data_);
        Sprite::ClearCache();
    }
    void TearDown() override {
        Templates::Clear();
        Sprite::ClearCache();
        Paths::SetDataDir(savedDataDir_);
        EngineTest::TearDown();
    }
    void Write(const std::string& file, const std::string& text) {
        SaveTestFolder::WriteBytes(folder_.Path() / file, text);
    }
    std::string At(const std::string& file) const { return data_ + "/" + file; }

    SaveTestFolder folder_;
    std::string data_;
    std::string savedDataDir_;
};

TEST_F(AssetCheckTest, EachProblemIsReportedOnceWithTheFileThatHasIt) {
    const std::string font = At("bad.ttf");
    Write("bad.ttf", "not a font");
    Write("audio/silent.wav", "RIFF....WAVE");
    Write("sprites/garbled.png", "\x89PNG not really");
    Write("scenes/Office.json", R"({ "objects": [
      { "name": "Root", "components": { "SceneNamer": { "next": "Street" } }, "children": [
        { "name": "Pic", "components": { "Image": { "sprite": "arrow" } } },
        { "name": "Gone", "components": { "Image": { "sprite": "gone" } } },
        { "name": "GoneAgain", "components": { "Image": { "sprite": "gone" } } },
        { "name": "Fizz", "components": { "UIParticleSystem": { "spriteName": "garbled" } } },
        { "name": "Label", "components": { "Text": { "font": ")" +
                                    font + R"(" } } },
        { "name": "Fx", "components": { "FeedbackPlayer": { "steps": [
            { "type": "PlaySound", "clip": "UI_button" },
            { "type": "PlaySound", "clip": "silent" },
            { "type": "PlaySound", "clip": "nothing" } ] } } },
        { "name": "Lamp", "template": "lamp" } ] } ] })");
    Write("scenes/Hall.json", R"({ "objects": [ { "name": "Chair", "template": "chair" } ] })");
    Write("scenes/Office.nodes.json", "[ listing, not a scene");
    Write("scenes/Street.json", R"({ "objects": [ { "name": "Road",
      "components": { "SceneNamer": { "next": "Nowhere" } } } ] })");
    Write("scenes/Truncated.json", R"({ "objects": [ { "name": )");
    Write("scenes/Empty.json", "");
    Write("templates/lamp.json", R"({ "name": "lamp", "children": [
      { "name": "Shade", "components": { "Image": { "sprite": "shade" } } } ] })");
    Write("templates/chair.json", R"({ "name": "chair", "children": [ )");
    Write("templates/HUD.nodes.json", "not a template");

    AssetCheck check;
    check.CheckAsset(AssetKind::Sprite, "icon_table", "config/Things.csv:3:4: column 'icon'");
    check.CheckAsset(AssetKind::Sprite, "arrow", "config/Things.csv:4:4: column 'icon'");
    check.CheckScenesAndTemplates({"Office", "Start"});

    const std::string office = At("scenes/Office.json") + ": /Root/";
    struct Expected {
        std::string start;
        std::string holds;  // the file that does not load, or why
    };
    const std::vector<Expected> expected = {
        {"config/Things.csv:3:4: column 'icon': sprite 'icon_table' cannot be loaded: ",
         At("sprites/icon_table.png")},
        {At("scenes/Start.json") + ": the scene 'Start' does not exist", ""},
        {At("scenes/Empty.json") + ":", "JSON"},
        {At("scenes/Truncated.json") + ":", "JSON"},
        {At("scenes/Hall.json") + ": /Chair: template 'chair' cannot be loaded: ",
         At("templates/chair.json")},
        {At("templates/chair.json") + ":", "JSON"},
        {office + "Gone: Image.sprite: sprite 'gone' cannot be loaded: ", At("sprites/gone.png")},
        {office + "Fizz: UIParticleSystem.spriteName: sprite 'garbled' cannot be loaded: ",
         At("sprites/garbled.png")},
        {office + "Label: Text.font: font '" + font + "' cannot be loaded: ", font},
        {office + "Fx: FeedbackPlayer.clip: sound 'silent' cannot be loaded: ",
         At("audio/silent.wav")},
        {office + "Fx: FeedbackPlayer.clip: sound 'nothing' cannot be loaded: ",
         At("audio/nothing.wav")},
        {office + "Lamp/Shade: Image.sprite: sprite 'shade' cannot be loaded: ",
         At("sprites/shade.png")},
        {At("scenes/Street.json") + ": /Road: SceneNamer.next: scene 'Nowhere' cannot be loaded: ",
         At("scenes/Nowhere.json")},
    };
    const std::vector<std::string>& problems = check.Problems();
    for (const Expected& e : expected) {
        int found = 0;
        for (const std::string& p : problems)
            if (p.starts_with(e.start) && p.find(e.holds) != std::string::npos) ++found;
        EXPECT_EQ(found, 1) << e.start << " ... " << e.holds;
    }
    // Nothing else: not the sprite, sound and scene that load, not the listings, and each
    // missing asset once.
    EXPECT_EQ(problems.size(), expected.size()) << ::testing::PrintToString(problems);
}

// The scenes the program loads are read first, in its order, so an asset they share with another
// scene is reported where a run meets it; a check for a run that loads only some of them reads no
// other scene file, though every required scene must still exist.
TEST_F(AssetCheckTest, TheScenesARunLoadsComeFirstAndAloneWhenNamed) {
    Write("scenes/Annex.json", R"({ "objects": [
      { "name": "Sign", "components": { "Image": { "sprite": "gone" } } } ] })");
    Write("scenes/Office.json", R"({ "objects": [
      { "name": "Desk", "components": { "Image": { "sprite": "gone" } } } ] })");
    Write("scenes/Attic.json", "{ [");
    const std::string gone = ": /Desk: Image.sprite: sprite 'gone' cannot be loaded: ";
    struct Case {
        std::vector<std::string> onlyScenes;
        std::vector<std::string> starts;  // of each problem, in order
    };
    const std::vector<Case> cases = {
        {{},
         {At("scenes/Cellar.json") + ": the scene 'Cellar' does not exist",
          At("scenes/Office.json") + gone, At("scenes/Attic.json") + ":"}},
        {{"Office"},
         {At("scenes/Cellar.json") + ": the scene 'Cellar' does not exist",
          At("scenes/Office.json") + gone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.onlyScenes));
        Sprite::ClearCache();
        AssetCheck check;
        check.CheckScenesAndTemplates({"Office", "Annex", "Cellar"}, c.onlyScenes);
        const std::vector<std::string>& problems = check.Problems();
        ASSERT_EQ(problems.size(), c.starts.size()) << ::testing::PrintToString(problems);
        for (size_t i = 0; i < problems.size(); ++i)
            EXPECT_TRUE(problems[i].starts_with(c.starts[i])) << problems[i];
    }
}

// The scene the run plays is built once: the check hands it over, sound, and its load takes it
// (so it needs no file), once; a scene with a problem is not handed over.
TEST_F(AssetCheckTest, TheSceneToKeepIsHandedOverAsCheckedWhenSound) {
    Write("scenes/Office.json", R"({ "objects": [
      { "name": "Desk", "components": { "Image": { "sprite": "arrow" } } } ] })");
    Write("scenes/Broken.json", R"({ "objects": [
      { "name": "Desk", "components": { "Image": { "sprite": "gone" } } } ] })");
    AssetCheck check;
    check.KeepScene("Office");
    check.CheckScenesAndTemplates({});
    fs::remove(folder_.Path() / "scenes/Office.json");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Office"));
    EXPECT_NE(SceneManager::GetActiveScene()->FindRoot("Desk"), nullptr);
    LogCapture capture;
    EXPECT_FALSE(SceneManager::LoadSceneNow("Office")) << "taken once, then read from the file";

    AssetCheck broken;
    broken.KeepScene("Broken");
    broken.CheckScenesAndTemplates({});
    EXPECT_FALSE(broken.Problems().empty());
    fs::remove(folder_.Path() / "scenes/Broken.json");
    EXPECT_FALSE(SceneManager::LoadSceneNow("Broken"));
}

}  // namespace
