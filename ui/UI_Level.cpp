// UI_Level: the first display, the update sequence, the unlock flights and the level-up message.
#include "ui/UI_Level.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "state/GAWrap.h"
#include "state/GameData.h"
#include "ui/View_GuideTalkPanel.h"
#include "ui/View_MainUI.h"
#include "world/AreaEntity.h"
#include "world/AreaManager.h"
#include "world/CameraManager.h"
#include "world/PerspectiveCameraControl.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"

// Shows the level and its progress, and plays the follow-up of a rise as one sequence. Init stores
// the latest values and restarts UpdateExp, which reads them as it goes. `displayLevel` moves only
// after the bar has been animated, so a rise whose sequence was abandoned before that still counts
// as a rise in the next one. Only the latest level is then looked up for unlocks, not the levels
// passed on the way.
void UI_Level::Reflect(engine::Fields<UI_Level>& f) {
    f("slider", &UI_Level::slider);
    f("level_text", &UI_Level::level_text);
    f("progress_txt", &UI_Level::progress_txt);
    f("starFx", &UI_Level::starFx);
}

void UI_Level::Init(int newLevel, float newProgress) {
    level = newLevel;
    progress = newProgress;
    if (displayLevel == -1) {
        displayLevel = level;
        SetLevelText(level);
        SetBar(progress);
        return;
    }
    // The old sequence must end first, or two would write the bar in turn.
    StopAllCoroutines();
    StartCoroutine(UpdateExp());
}

void UI_Level::Awake() {
    Registered<ILevelBar>::Set(this);
    if (progress_txt) progress_txt->gameObject()->SetActive(false);
    if (starFx) starFx->Initialization();
}

void UI_Level::OnDestroy() {
    // Passes itself, matching the Set in Awake, so the bar is not reachable through ILevelBar once
    // destroyed.
    Registered<ILevelBar>::Clear(this);
}

engine::Sequence UI_Level::UpdateExp() {
    co_await engine::WaitForSeconds{kWaitBeforeUpdate};
    if (starFx) starFx->PlayFeedbacks();
    co_await AnimateBar(displayLevel < level);
    // The number changes only after the bar has wrapped, and the bar is then set to the exact
    // progress, without rounding left from the animation.
    SetLevelText(level);
    SetBar(progress);
    // Without a rise the sequence ends here: no event and no flight.
    if (displayLevel >= level) co_return;

    const int areaId = AreaManager::IsInitialized() ? AreaManager::Instance()->CurrentAreaId() : 0;
    const int roomId =
        StationManager::IsInitialized() ? StationManager::Instance()->CurrentRoomId() : 0;
    GAWrap::DesignEvent(fmt::format("game:Area{}:Room{}:Star{}:totalTime", areaId, roomId, level),
                        GameData::TotalPlayTime());
    // From here on the level counts as announced: a new Init that breaks off the flights below
    // does not replay them.
    displayLevel = level;

    if (engine::Transform* station = StationUnlockedAt(level)) {
        FlyCameraTo(station);
        if (level == kLevelUpDialogueLevel) {
            co_await engine::WaitForSeconds{kDialogueDelay};
            ShowLevelUpDialogue();
        }
    }
    engine::Transform* area = AreaUnlockedAt(level);
    if (!area) co_return;
    co_await engine::WaitForSeconds{kAreaFlightDelay};
    FlyCameraTo(area);
}

// A risen level runs the bar on to progress + 1 and shows it wrapped, so the bar fills, empties
// and stops at the new progress, however many levels were gained.
engine::Sequence UI_Level::AnimateBar(bool risen) {
    // Starts from what the bar shows now, so an animation that was broken off goes on without a
    // jump.
    const float start = slider ? slider->value() : 0;
    // From 0.8 to a progress of 0.3 on a new level the target is 1.3: halfway x is 1.05 and shows
    // as 0.05, and the end shows 0.3.
    const float target = risen ? progress + 1 : progress;
    for (float t = 0;;) {
        t += engine::Time::deltaTime();
        // The clamp makes the last frame land on the target even when `t` runs past the duration.
        const float f = std::clamp(t / kFillDuration, 0.0f, 1.0f);
        float x = start + (target - start) * f;
        if (risen && x >= 1) x -= 1;
        SetBar(x);
        if (t >= kFillDuration) co_return;
        co_await engine::NextFrame{};
    }
}

engine::Transform* UI_Level::StationUnlockedAt(int unlockLevel) {
    if (!StationManager::IsInitialized()) return nullptr;
    const StationManager* stations = StationManager::Instance();
    for (int id = 0; id < stations->StationCount(); ++id)
        if (StationEntity* s = stations->GetStation(id); s && s->UnlockLv == unlockLevel)
            return s->transform();
    return nullptr;
}

engine::Transform* UI_Level::AreaUnlockedAt(int unlockLevel) {
    if (!AreaManager::IsInitialized()) return nullptr;
    const AreaManager* areas = AreaManager::Instance();
    // Ids without an entry, or with an empty one, are skipped, so the areas need not be complete.
    for (int id = 0; id < areas->AreaCount(); ++id) {
        auto it = areas->AreaEntityDic.find(id);
        if (it != areas->AreaEntityDic.end() && it->second && it->second->UnlockLv == unlockLevel)
            return it->second->transform();
    }
    return nullptr;
}

void UI_Level::FlyCameraTo(engine::Transform* place) {
    PerspectiveCameraControl* control =
        CameraManager::IsInitialized() ? CameraManager::Instance()->CameraControl.get() : nullptr;
    if (!control) {
        engine::Log::Warning("UI_Level: the camera manager has no camera control; no flight");
        return;
    }
    control->MoveCameraToBuilding(place);
}

void UI_Level::ShowLevelUpDialogue() {
    View_GuideTalkPanel* panel =
        View_MainUI::IsInitialized() ? View_MainUI::Instance()->View_GuideTalkPanel.get() : nullptr;
    if (!panel) {
        engine::Log::Warning("UI_Level: View_MainUI has no guide panel; no level-up message");
        return;
    }
    panel->ShowLevelUpDialogue(kDialogueHeight);
}

void UI_Level::SetBar(float value) const {
    // Set without notifying, so moving the bar does not run the slider's change handlers.
    if (slider) slider->SetValueWithoutNotify(value);
}

void UI_Level::SetLevelText(int shown) const {
    if (level_text) level_text->SetText(fmt::format("{}", shown));
}

ENGINE_REGISTER_COMPONENT(UI_Level)
