// UI_Document: counting signed documents, offering the receive button, starting a reception.
#include "ui/UI_Document.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/common/ListExtensions.h"
#include "framework/common/MonoExtensions.h"
#include "framework/common/Tools.h"
#include "roles/IReception.h"
#include "roles/StorySystem.h"
#include "state/AudioController.h"
#include "state/GAWrap.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "ui/View_MainUI.h"
#include "world/AreaManager.h"
#include "world/Registered.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"
#include "world/WorldManager.h"

namespace {
constexpr int kFirstOffice = 2;  // stations 0 (president) and 1 (secretaries) never count
}

void UI_Document::Reflect(engine::Fields<UI_Document>& f) {
    f("slider", &UI_Document::slider);
    f("progress_txt", &UI_Document::progress_txt);
    f("currentSignedFile", &UI_Document::currentSignedFile);
    f("maxSignFiles", &UI_Document::maxSignFiles);
    f("receive", &UI_Document::receive);
    f("receiveShowFx", &UI_Document::receiveShowFx);
    f("documentShowFx", &UI_Document::documentShowFx);
    f("receiveLoopFx", &UI_Document::receiveLoopFx);
}

// The order matters: the target is settled before the count is clamped to it, and the effects are
// initialised before RefreshProgress, which plays them at once when the saved counter is already
// full.
void UI_Document::Init() {
    maxSignFiles = GameData::MaxSignFiles();
    if (maxSignFiles < 1) {
        engine::Log::Warning(fmt::format(
            "UI_Document: the saved target {} is below 1; the counter counts to 1", maxSignFiles));
        maxSignFiles = 1;
    }
    // A saved count of 12 with a target of 10 becomes 10, and a negative one becomes 0.
    currentSignedFile = std::clamp(GameData::SignedFiles(), 0, maxSignFiles);
    for (auto* fx : {receiveShowFx.get(), documentShowFx.get(), receiveLoopFx.get()})
        if (fx) fx->Initialization();
    if (!receive)
        engine::Log::Error("UI_Document: receive is not set; a full counter offers no button");
    // Until this is set OnEnable does not bind the button, so the first binding is the one at the
    // end of Init.
    initialized_ = true;
    RefreshProgress();
    BindReceive();
}

void UI_Document::OnFileSigned(int fileCount) {
    // At 8 of 10, five more documents give 10; the surplus is dropped, not carried into the next
    // round.
    currentSignedFile = std::clamp(currentSignedFile + fileCount, 0, maxSignFiles);
    GameData::SetSignedFiles(currentSignedFile);
    RefreshProgress();
}

void UI_Document::RefreshProgress() {
    // The casts keep the fraction: 3 of 10 gives 0.3, where whole numbers would give 0. The lower
    // bound of 1 guards the division should the target not be set yet.
    if (slider)
        slider->SetValueWithoutNotify(static_cast<float>(currentSignedFile) /
                                      static_cast<float>(std::max(1, maxSignFiles)));
    if (progress_txt) progress_txt->SetText(fmt::format("{}/{}", currentSignedFile, maxSignFiles));
    if (currentSignedFile >= maxSignFiles) ShowReceive();
}

void UI_Document::ShowReceive() {
    if (receive) receive->SetActive(true);
    Play(receiveShowFx);
    // The loop effect follows the appearing effect after kLoopDelay rather than starting along
    // with it.
    Kelvo::Common::MonoExtensions::Delay(this, kLoopDelay, [this] { Play(receiveLoopFx); });
    if (!GameData::IsReceptionGuideCompleted()) StartReceptionGuide();
}

void UI_Document::StartReception() {
    // The button's way in, which insists on a full counter. The debug panel calls
    // StartReceptionEarly directly and so passes this by.
    if (currentSignedFile < maxSignFiles) {
        engine::Log::Warning(
            fmt::format("UI_Document: the counter is at {}/{}; no reception "
                        "starts before it is full",
                        currentSignedFile, maxSignFiles));
        return;
    }
    StartReceptionEarly();
}

void UI_Document::StartReceptionEarly() {
    // Each check that can refuse the start comes before the first change, so a refusal leaves the
    // count, the target and the reception number as they were.
    IReception* reception = Registered<IReception>::Get();
    if (!reception) {
        engine::Log::Warning("UI_Document: the scene has no reception; the counter stays full");
        return;
    }
    if (reception->IsReceptionRunning()) {
        engine::Log::Warning("UI_Document: a reception is running; no second one starts");
        return;
    }
    const ExcelConfig* config = ExcelConfig::Instance();
    const Event_MainGroup_Entity* group =
        config ? config->MainGroupForReception(GameData::ReceptionId()) : nullptr;
    if (!group) {
        engine::Log::Error("UI_Document: Event_MainGroup has no rows; no reception starts");
        return;
    }
    // The last chance to refuse: the reception itself may turn the group down, and then the
    // counter and the button stay for another try.
    if (!reception->InitMainGroup(group->id)) return;
    AudioController::PlayUI(WorldManager::Clips().UI_button);
    ClearProgress();
    HideReceive();
    AreaManager* areas = AreaManager::IsInitialized() ? AreaManager::Instance() : nullptr;
    StationManager* stations =
        StationManager::IsInitialized() ? StationManager::Instance() : nullptr;
    // Sent before the reception number moves on and before the new target is set. Area and room
    // are reported as 0 when their manager is absent.
    GAWrap::DesignEvent(fmt::format("meeting:Area{}:Room{}:mainGroup_{}:totalTime",
                                    areas ? areas->CurrentAreaId() : 0,
                                    stations ? stations->CurrentRoomId() : 0, group->id),
                        GameData::TotalPlayTime());
    if (View_MainUI::IsInitialized()) View_MainUI::Instance()->CloseUpgradePanel();
    // Advanced only after the group was chosen: number 4 picks this reception's group, and 5 picks
    // the next one.
    GameData::SetReceptionId(GameData::ReceptionId() + 1);
    maxSignFiles = NextTarget();
    GameData::SetMaxSignFiles(maxSignFiles);
    // Comes last, with the count at 0 and the new target at least 1, so it redraws the bar as
    // empty and cannot offer the button again.
    RefreshProgress();
}

void UI_Document::ClearProgress() {
    // Both the field and the saved value are cleared, or a restart would bring the full counter
    // back.
    currentSignedFile = 0;
    GameData::SetSignedFiles(0);
}

// The button leaves with the new-document effect; the next full counter brings it back.
void UI_Document::HideReceive() {
    if (receiveLoopFx) receiveLoopFx->StopFeedbacks();
    Play(documentShowFx);
    if (receive) receive->SetActive(false);
}

void UI_Document::Show() {
    // Switches on the parent object, not this one; without a parent only the effect plays.
    if (engine::Transform* parent = transform()->parent()) parent->gameObject()->SetActive(true);
    Play(documentShowFx);
}

// Adds up the file value of each open office at its present file level, so the target grows as
// offices are upgraded. Without the config or the station manager the sum stays 0 and the target
// is 1.
int UI_Document::NextTarget() {
    const ExcelConfig* config = ExcelConfig::Instance();
    StationManager* stations =
        StationManager::IsInitialized() ? StationManager::Instance() : nullptr;
    float sum = 0;
    if (config && stations) {
        for (int s = kFirstOffice; s < stations->StationCount(); ++s) {
            // Station numbers may have gaps or empty entries, which are passed over.
            auto it = stations->Stations().find(s);
            if (it == stations->Stations().end() || !it->second) continue;
            const StationEntity& station = *it->second;
            // Counts only stations without a room type that have reached level 1.
            if (station.GetRoomType() != RoomType::None || station.Level() < 1) continue;
            const ::Office_Level* table = config->OfficeLevelOf(s);
            // A station without a table, or a file level without a row, adds nothing.
            const Office_Level_Entity* row =
                table ? Kelvo::Common::ListExtensions::Get(table->Data, station.FileLevel())
                      : nullptr;
            if (row) sum += row->file;
        }
    }
    // The sum is rounded down before it is multiplied, so 3.75 counts as 3 times kTargetPerFile.
    // The minimum of 1 matters because a target of 0 would be full at a count of 0.
    return std::max(1, static_cast<int>(std::floor(sum)) * kTargetPerFile);
}

void UI_Document::Awake() {
    // Registered from Awake to OnDestroy, so documents can still be signed while the object is
    // disabled; only the button's handler follows OnEnable and OnDisable.
    Registered<IDocumentCounter>::Set(this);
}

void UI_Document::OnEnable() {
    // Restores the handler that OnDisable removed. Before Init there is nothing to restore.
    if (initialized_) BindReceive();
}

void UI_Document::OnDisable() {
    if (receive) Kelvo::Common::Tools::RemoveAllButtonEvent(receive.get());
}

void UI_Document::OnDestroy() {
    Registered<IDocumentCounter>::Clear(this);
}

void UI_Document::BindReceive() {
    if (!receive) return;
    Kelvo::Common::Tools::AddButtonEvent(receive.get(),
                                         {this, "StartReception", [this] { StartReception(); }},
                                         engine::Button::Transition::ColorTint);
}

void UI_Document::StartReceptionGuide() {
    // Without a StorySystem the guide is skipped silently and the button still works.
    if (StorySystem::IsInitialized()) StorySystem::Instance()->StartReceptionGuide();
}

void UI_Document::Play(const engine::Ref<engine::FeedbackPlayer>& player) {
    // Accepts an unset player, so callers need not check each effect before playing it.
    if (player) player->PlayFeedbacks();
}

ENGINE_REGISTER_COMPONENT(UI_Document)
