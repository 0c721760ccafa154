// The world start-up on a small scene (a world manager and an empty area root): the steps run
// in their order with the guide and build conditions read as they are reached, each step finds
// the work of the steps before it done, the start-up runs once, and a return to the
// application shows the offline earnings only after the start-up and with both guides done.
// LayerRootManager's run-time parents are checked on the same scene.
#include "world/WorldManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/event/EventSystem.h"
#include "state/GameConfig.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "support/EngineFixture.h"
#include "support/NewGameSave.h"
#include "ui/UI_Document.h"
#include "ui/View_GuideTalkPanel.h"
#include "ui/View_MainUI.h"
#include "ui/View_TopUI.h"
#include "world/AreaEntity.h"
#include "world/AreaManager.h"
#include "world/LayerRootManager.h"
#include "world/StationManager.h"

namespace {

using engine::GameObject;
using Steps = std::vector<std::string>;

const Steps kCommon = {"ExpManager.Init",     "StationManager.Init",
                       "AreaManager.Init",    "ExpManager.ShowNextAreaAndRoom",
                       "UI_Document.Init",    "IsGameStart",
                       "AudioController.Init"};

Steps With(const char* last) {
    Steps s = kCommon;
    if (last) s.push_back(last);
    return s;
}

// Scene: "AreaNodes" holding one area "Area_0" (with its lock looks, art and rooms), and
// "Managers"
// with the world manager. The other managers are made on first use.
class WorldManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(ExcelConfig::LoadAll(engine::Paths::DataDir()));
        engine::SceneManager::CreateEmptyScene("world");
        WorldManager::SetStepObserver([this](std::string_view step) {
            steps_.emplace_back(step);
            if (step == "UI_Document.Init")
                startedAtCounter_ = WorldManager::Instance()->IsGameStart;
            if (step == "AudioController.Init")
                startedAtAudio_ = WorldManager::Instance()->IsGameStart;
            if (step == "ExpManager.ShowNextAreaAndRoom")
                areasAtMarkers_ = static_cast<int>(AreaManager::Instance()->AreaEntityDic.size());
        });
    }
    void TearDown() override {
        WorldManager::SetStepObserver({});
        EngineTest::TearDown();
        GameConfig::SetLaunchBuildType(std::nullopt);
        engine::Log::SetEnabled(true);
    }
    void BuildScene(EBuildType build = EBuildType::APK) {
        GameObject* root = GameObject::Create("AreaNodes");
        GameObject* area = GameObject::Create("Area_0");
        area->transform()->SetParent(root->transform());
        for (const char* name : {"ArtNode", "Rooms", "UiNode"})
            GameObject::Create(name)->transform()->SetParent(area->transform());
        engine::Transform* look = area->transform();
        for (const char* name : {"Area_lock", "LockUi", "LockUi", "Canvas", "LockUi"}) {
            GameObject* next = GameObject::Create(name);
            next->transform()->SetParent(look);
            look = next->transform();
        }
        for (const char* name : {"UnLock", "Locked"})
            GameObject::Create(name)->transform()->SetParent(look);
        area->AddComponent<AreaEntity>();
        GameObject* managers = GameObject::Create("Managers");
        // The build named on the command line (a GameConfig object would switch the log off
        // outside the test build).
        GameConfig::SetLaunchBuildType(build);
        // The station registry finds the (empty) area root; its stations are not under test.
        GameObject* stations = GameObject::Create("StationManager");
        stations->transform()->SetParent(managers->transform());
        stations->AddComponent<StationManager>()->stationRoot = root->transform();
        // The top bar's document counter, which the start-up brings up.
        GameObject* top = GameObject::Create("View_TopUI");
        GameObject* group = GameObject::Create("DocumentGroup");
        group->transform()->SetParent(top->transform());
        GameObject* counter = GameObject::Create("UI_Document");
        counter->transform()->SetParent(group->transform());
        GameObject* receive = GameObject::Create("DocumenReceive");
        receive->transform()->SetParent(group->transform());
        receive->SetActive(false);
        auto* document = counter->AddComponent<UI_Document>();
        document->receive = receive;
        top->AddComponent<View_TopUI>()->UI_Document = document;
        GameObject* go = GameObject::Create("WorldManager");
        go->transform()->SetParent(managers->transform());
        world_ = go->AddComponent<WorldManager>();
    }

    testsupport::NewGameSave save_;
    WorldManager* world_ = nullptr;
    Steps steps_;
    bool startedAtCounter_ = true, startedAtAudio_ = false;
    int areasAtMarkers_ = -1;
};

TEST_F(WorldManagerTest, TheStartUpRunsItsStepsInOrderWithTheGuideStepsTheSaveAsksFor) {
    struct Case {
        const char* name;
        bool guide, skillUpGuide;
        EBuildType build;
        Steps expected;
    };
    const Case cases[] = {
        {"a new game starts the first-run guide", false, false, EBuildType::APK,
         With("StorySystem.Init")},
        {"after the first guide, the skill-up file dialogue", true, false, EBuildType::APK,
         With("StorySystem.StartFileDialogue")},
        {"the video build skips the skill-up guide", true, false, EBuildType::Video, With(nullptr)},
        {"both guides done: the offline earnings", true, true, EBuildType::APK,
         With("View_OfflineEarningsPopup.Init")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::ResetWorld();
        engine::SceneManager::CreateEmptyScene("world");
        steps_.clear();
        if (c.guide && !GameData::IsGuideCompleted()) GameData::CompleteGuide();
        if (c.skillUpGuide && !GameData::IsSkillUpGuideCompleted())
            GameData::CompleteSkillUpGuide();
        BuildScene(c.build);
        engine::LogCapture log;
        Step();
        EXPECT_EQ(steps_, c.expected);
        EXPECT_TRUE(world_->IsGameStart);
        EXPECT_FALSE(startedAtCounter_) << "the start flag is set after the document counter";
        EXPECT_TRUE(startedAtAudio_) << "and before the audio";
        EXPECT_EQ(areasAtMarkers_, 1) << "the level markers come after the areas exist";
        // The registry reports that this small scene has none of the table's stations; nothing
        // else in the start-up errs.
        std::string errors;
        for (const auto& t : log.Texts(engine::LogLevel::Error))
            if (t.find("场景中有隐藏的区域") == std::string::npos) errors += t + "\n";
        EXPECT_EQ(errors, "");
        // The start-up runs once.
        world_->GameStart();
        Step();
        EXPECT_EQ(steps_.size(), c.expected.size());
    }
}

TEST_F(WorldManagerTest,
       ReturningToTheGameShowsTheOfflineEarningsOnlyAfterTheStartUpWithBothGuides) {
    const Steps offline = {"View_OfflineEarningsPopup.Init"};
    BuildScene();
    // Focus before the start-up has run: nothing.
    engine::Engine::SendApplicationFocus(true);
    EXPECT_TRUE(steps_.empty());
    Step();
    EXPECT_EQ(steps_, With("StorySystem.Init"));
    // A new game: the guides are not done.
    steps_.clear();
    engine::Engine::SendApplicationFocus(true);
    EXPECT_TRUE(steps_.empty());
    GameData::CompleteGuide();
    engine::Engine::SendApplicationFocus(true);
    EXPECT_TRUE(steps_.empty()) << "one guide is not enough";
    GameData::CompleteSkillUpGuide();
    engine::Engine::SendApplicationFocus(false);
    EXPECT_TRUE(steps_.empty()) << "losing the focus does nothing";
    engine::Engine::SendApplicationFocus(true);
    EXPECT_EQ(steps_, offline);
    engine::Engine::SendApplicationFocus(true);
    EXPECT_EQ(steps_.size(), 2u) << "at every return";
}

// The world's sounds are the clips of the scene's world manager; with none in the scene the
// default clips play and the log says so.
TEST_F(WorldManagerTest, SoundsComeFromTheScenesWorldManagerElseTheDefaultsWithAWarning) {
    BuildScene();
    world_->AudioData.UI_button = engine::AudioClip{"UI_star"};
    EXPECT_EQ(&WorldManager::Clips(), &world_->AudioData);
    EXPECT_EQ(WorldManager::Clips().UI_button.name, "UI_star");
    engine::SceneManager::CreateEmptyScene("no world");
    engine::LogCapture log;
    EXPECT_EQ(WorldManager::Clips().UI_button.name, "UI_button");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(WorldManagerTest, LayerRootsAreMadeUnderTheTempLayer) {
    auto* layers = GameObject::Create("LayerRootManager")->AddComponent<LayerRootManager>();
    ASSERT_NE(layers->TempLayer.get(), nullptr);
    EXPECT_EQ(layers->TempLayer->parent(), nullptr);
    EXPECT_EQ(layers->TempLayer->gameObject()->name, "TempLayer");
    EXPECT_EQ(layers->RoleParentTrans->parent(), layers->TempLayer.get());
    EXPECT_EQ(layers->RoleParentTrans->gameObject()->name, "RoleParentTrans");
    EXPECT_EQ(layers->ObjectPoolParentTrans->parent(), layers->TempLayer.get());
    EXPECT_EQ(LayerRootManager::Instance(), layers);
}

}  // namespace

namespace {

// The real main scene with a new game's save: the start-up runs its steps once, the first-run
// guide's opening shots lead to its first dialogue, and the run-time parents exist.
TEST_F(WorldManagerTest, ANewGameOnTheMainSceneStartsWithTheFirstRunGuide) {
    engine::LogCapture log;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Map1 Area"));
    StepSeconds(10);
    EXPECT_EQ(steps_, With("StorySystem.Init"));
    ASSERT_NE(View_MainUI::Instance()->View_GuideTalkPanel.get(), nullptr);
    EXPECT_TRUE(View_MainUI::Instance()->View_GuideTalkPanel->IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    ASSERT_NE(WorldManager::Instance(), nullptr);
    EXPECT_TRUE(WorldManager::Instance()->IsGameStart);
    EXPECT_EQ(WorldManager::Instance()->volume, 0.5f);
    LayerRootManager* layers = LayerRootManager::Instance();
    ASSERT_NE(layers->RoleParentTrans.get(), nullptr);
    EXPECT_EQ(layers->RoleParentTrans->parent(), layers->TempLayer.get());
    EXPECT_EQ(AreaManager::Instance()->nextAreaId, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
