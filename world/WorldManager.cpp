// WorldManager: the start-up order and the return to the application.
#include "world/WorldManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "roles/StorySystem.h"
#include "state/AudioController.h"
#include "state/GameConfig.h"
#include "state/GameData.h"
#include "ui/UI_Document.h"
#include "ui/View_OfflineEarningsPopup.h"
#include "ui/View_TopUI.h"
#include "world/AreaManager.h"
#include "world/ExpManager.h"
#include "world/StationManager.h"

namespace {
// Start-up is a chain of named steps that GameStart passes one by one through Run, which tells the
// observer the name and then performs the action. The observer is a function-local static, so it
// is shared by all instances and outlasts a scene's manager. Scene objects a step needs are looked
// up when it runs, and a missing one is logged without stopping the chain. Regaining focus later
// reuses the last step alone.
std::function<void(std::string_view)>& StepObserver() {
    static std::function<void(std::string_view)> observer;
    return observer;
}
}  // namespace

void WorldManager::Reflect(engine::Fields<WorldManager>& f) {
    f("AudioData", &WorldManager::AudioData);
    f("volume", &WorldManager::volume);
}

void WorldManager::GameStart() {
    if (started_) return;
    // Set before the first step, so a step that calls GameStart again cannot restart the chain.
    started_ = true;
    Run("ExpManager.Init", [] { ExpManager::Instance()->Init(); });
    Run("StationManager.Init", [] { StationManager::Instance()->Init(); });
    Run("AreaManager.Init", [] { AreaManager::Instance()->Init(); });
    Run("ExpManager.ShowNextAreaAndRoom", [] { ExpManager::Instance()->ShowNextAreaAndRoom(); });
    Run("UI_Document.Init", [this] { InitDocumentCounter(); });
    // From here on OnApplicationFocus may act, even though the audio and guide steps are still to
    // come.
    Run("IsGameStart", [this] { IsGameStart = true; });
    Run("AudioController.Init", [this] { AudioController::Init(volume, AudioData); });
    if (!GameData::IsGuideCompleted()) Run("StorySystem.Init", [this] { StartFirstRunGuide(); });
    // With the first guide done and the second open, this step runs and the earnings step is
    // passed over, unless the dialogue completes its guide before returning.
    if (!IsVideoBuild() && GameData::IsGuideCompleted() && !GameData::IsSkillUpGuideCompleted())
        Run("StorySystem.StartFileDialogue", [this] { StartSkillUpFileDialogue(); });
    if (GuidesCompleted()) Run("View_OfflineEarningsPopup.Init", [this] { ShowOfflineEarnings(); });
}

// The reference points into the live manager when there is one, so it must not be kept beyond that
// component's life; the default record lasts for the whole program.
const ::AudioData& WorldManager::Clips() {
    static const ::AudioData defaults;
    if (WorldManager* live = engine::FindObjectOfType<WorldManager>(true)) return live->AudioData;
    engine::Log::Warning("WorldManager: none in the scene; the default clips play");
    return defaults;
}

void WorldManager::SetStepObserver(std::function<void(std::string_view)> observer) {
    StepObserver() = std::move(observer);
}

void WorldManager::Awake() {
    SingletonMono<WorldManager>::Awake();
    // Filled in Awake so that the steps run from Start find the numbers in place. The leading ::
    // is needed because the member hides the type of the same name.
    BaseData = ::BaseData::Asset();
}

void WorldManager::Start() {
    GameStart();
}

// Losing focus does nothing. The guide flags are read on each gain, so guides finished in
// mid-session count from the next return to the application.
void WorldManager::OnApplicationFocus(bool hasFocus) {
    // Before the start-up has run the world is not there to have earned anything.
    if (!hasFocus || !IsGameStart || !GuidesCompleted()) return;
    Run("View_OfflineEarningsPopup.Init", [this] { ShowOfflineEarnings(); });
}

bool WorldManager::GuidesCompleted() {
    return GameData::IsGuideCompleted() && GameData::IsSkillUpGuideCompleted();
}

// A GameConfig in the scene decides; the launch build type counts only when there is none.
bool WorldManager::IsVideoBuild() {
    // Looked up, not made: a GameConfig created here would switch the log off.
    if (GameConfig* config = engine::FindObjectOfType<GameConfig>(true))
        return config->BuildType == EBuildType::Video;
    return GameConfig::LaunchBuildType() == EBuildType::Video;
}

// The name goes out first, so if an action throws, the last name observed is that of the failing
// step.
void WorldManager::Run(std::string_view step, const std::function<void()>& action) {
    if (StepObserver()) StepObserver()(step);
    action();
}

void WorldManager::InitDocumentCounter() {
    ::UI_Document* counter =
        View_TopUI::IsInitialized() ? View_TopUI::Instance()->UI_Document.get() : nullptr;
    // Returning here gives up the counter alone; GameStart still goes on to set IsGameStart.
    if (!counter) {
        engine::Log::Error(
            "WorldManager: the top bar has no document counter; no document is "
            "counted toward a reception");
        return;
    }
    counter->Init();
}

// Without a story system the guide is skipped but not marked completed here, so the conditions of
// the later steps are unaffected.
void WorldManager::StartFirstRunGuide() {
    if (StorySystem* story = Story("the first-run guide")) story->Init();
}

void WorldManager::StartSkillUpFileDialogue() {
    if (StorySystem* story = Story("the skill-up guide")) story->StartFileDialogue();
}

StorySystem* WorldManager::Story(std::string_view guide) {
    // Looked up, not made: a story system made here would have no cameras.
    if (auto* story = engine::FindObjectOfType<StorySystem>(true)) return story;
    engine::Log::Warning(
        fmt::format("WorldManager: the scene has no StorySystem; {} does not run", guide));
    return nullptr;
}

void WorldManager::ShowOfflineEarnings() {
    // Found when needed (twice a run at most): the panel starts switched off.
    if (auto* panel = engine::FindObjectOfType<View_OfflineEarningsPopup>(true))
        panel->Init();
    else
        engine::Log::Warning(
            "WorldManager: the scene has no View_OfflineEarningsPopup; the time "
            "away is not offered");
}

ENGINE_REGISTER_COMPONENT(WorldManager)
