// ReceptionSystem: start, approach, exchanges, end and the reward of a reception.
#include "roles/ReceptionSystem.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/common/ListExtensions.h"
#include "framework/common/Tools.h"
#include "roles/RoleEntity.h"
#include "state/AudioController.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "ui/UI_Document.h"
#include "ui/UI_DoubleSpeedButton.h"
#include "ui/View_MainUI.h"
#include "ui/View_ReceptionPopup.h"
#include "ui/View_ReceptionSummaryPopup.h"
#include "ui/View_TopUI.h"
#include "world/CameraManager.h"
#include "world/ExpManager.h"
#include "world/LayerRootManager.h"
#include "world/Registered.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"
#include "world/WorldManager.h"

namespace {
// Runs a reception as a series of phases carried on by coroutines. InitMainGroup checks the config
// and the room, stores the reward as pending and starts Approach, which waits for the camera,
// brings the characters in and offers the first choices. An accepted choice goes through
// PlayEventText to ContinueDialogue, which plays the exchange and then offers the next one or
// calls EndReception. The reward is paid when the summary is closed, or by Start if an earlier
// reception left it pending. phase_ decides whether a choice or the closing of the summary is
// accepted.
constexpr int kReceptionStation = 1;  // the secretary station carries the reception points
constexpr int kPresidentStation = 0;

// Null while the main UI does not exist, so callers test the result and the reception goes on
// without the panel.
View_ReceptionPopup* ChoicePanel() {
    return View_MainUI::IsInitialized() ? View_MainUI::Instance()->View_ReceptionPopup.get()
                                        : nullptr;
}

UI_DoubleSpeedButton* DoubleSpeedButton() {
    if (!View_MainUI::IsInitialized() || !View_MainUI::Instance()->buttonGem_obj) return nullptr;
    return View_MainUI::Instance()->buttonGem_obj->GetComponent<UI_DoubleSpeedButton>();
}

StationEntity* StationById(int id) {
    return StationManager::IsInitialized() ? StationManager::Instance()->GetStation(id) : nullptr;
}
}  // namespace

void ReceptionSystem::Reflect(engine::Fields<ReceptionSystem>& f) {
    f("receptionRoom", &ReceptionSystem::receptionRoom);
    f("spawnPoint_other", &ReceptionSystem::spawnPoint_other);
    f("spawnPoint_Darvesk", &ReceptionSystem::spawnPoint_Darvesk);
    f("seatPoint_other", &ReceptionSystem::seatPoint_other);
    // The member ends in an underscore because the plain name is the accessor of IReceptionSeats;
    // the bound name stays without it.
    f("seatPoint_Darvesk", &ReceptionSystem::seatPoint_Darvesk_);
    f("darveskAnimTime", &ReceptionSystem::darveskAnimTime);
    f("otherAnimTime", &ReceptionSystem::otherAnimTime);
}

// Every refusal comes before the first change to the group, the exchange list, the pending reward
// or the phase, so a false return leaves them as they were.
bool ReceptionSystem::InitMainGroup(int groupId) {
    if (IsReceptionRunning()) {
        engine::Log::Warning(fmt::format(
            "ReceptionSystem: main group {} asked for while main group {} runs; ignored", groupId,
            mainGroupId));
        return false;
    }
    const ExcelConfig* config = ExcelConfig::Instance();
    const Event_MainGroup_Entity* row =
        config ? Kelvo::Common::ListExtensions::Get(config->Event_MainGroup.Data, groupId)
               : nullptr;
    if (!row) {
        engine::Log::Error(fmt::format(
            "ReceptionSystem: Event_MainGroup has no row {}; no reception starts", groupId));
        return false;
    }
    // The search by name runs only when one of these three references is unset; unset president's
    // points alone do not trigger it.
    if ((!receptionRoom || !spawnPoint_other || !seatPoint_other) && !FindRoom()) return false;
    mainGroupId = groupId;
    currentSubGroup = 0;
    subGroups = ParseIds(row->subGroup, fmt::format("Event_MainGroup {} subGroup", groupId));
    // Stored before anything plays, so a reception that is cut short still leaves its reward for
    // the next Start to pay. The order, gems then experience, is the one PayPendingReward reads.
    GameData::SetPendingReceptionReward({kRewardGem, kRewardExp});
    phase_ = Phase::Approaching;
    StartCoroutine(Approach());
    return true;
}

void ReceptionSystem::PlayEventText(int textId) {
    // A choice counts only while one is awaited and only if it belongs to the current exchange, so
    // a late tap on an old choice changes nothing.
    if (phase_ != Phase::Choosing ||
        std::find(textIds.begin(), textIds.end(), textId) == textIds.end()) {
        engine::Log::Warning(
            fmt::format("ReceptionSystem: choice {} is not offered now; ignored", textId));
        return;
    }
    // Leaving Choosing before the coroutine starts makes a double tap fail the test above, so one
    // exchange never runs two ContinueDialogue coroutines.
    phase_ = Phase::Replying;
    StartCoroutine(ContinueDialogue(textId));
}

void ReceptionSystem::InitSubGroup() {
    // Emptied first, so a missing row leaves no choices from the previous exchange behind; both
    // callers take an empty list as a sign to skip this exchange.
    textIds.clear();
    const ExcelConfig* config = ExcelConfig::Instance();
    // at() throws when the index is past the end, so callers check currentSubGroup against the
    // list's size first.
    const int id = subGroups.at(currentSubGroup);
    const Event_SubGroup_Entity* row =
        config ? Kelvo::Common::ListExtensions::Get(config->Event_SubGroup.Data, id) : nullptr;
    if (!row) {
        engine::Log::Error(fmt::format("ReceptionSystem: Event_SubGroup has no row {}", id));
        return;
    }
    textIds = ParseIds(row->event_text, fmt::format("Event_SubGroup {} event_text", id));
}

void ReceptionSystem::CloseSummary() {
    // Only the first close after EndReception gets through; the phase is Idle again by the time
    // the reward is paid.
    if (phase_ != Phase::Ended) return;
    phase_ = Phase::Idle;
    PayPendingReward();
}

// Reads comma-separated ids and drops bad pieces instead of failing the whole list. For "12, 7,x,"
// it returns 12 and 7: the space is trimmed, "x" is logged and skipped, and the last comma adds
// nothing because the remaining list is then empty.
std::vector<int> ReceptionSystem::ParseIds(std::string_view list, std::string_view what) {
    std::vector<int> ids;
    while (!list.empty()) {
        size_t comma = list.find(',');
        std::string_view piece = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
        int id = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        // The end test refuses pieces such as "12a", where from_chars reads 12 and stops without
        // an error. An empty piece, as in "3,,4", or a number too large for int sets ec instead.
        if (ec != std::errc{} || end != piece.data() + piece.size()) {
            engine::Log::Warning(
                fmt::format("ReceptionSystem: {} has '{}', not an id; skipped", what, piece));
            continue;
        }
        ids.push_back(id);
    }
    return ids;
}

// Shared by Start and CloseSummary. An empty list means nothing is owed, so a second call pays
// nothing.
void ReceptionSystem::PayPendingReward() {
    // Held by value, because the stored list is emptied before the amounts are read.
    const std::vector<std::int32_t> reward = GameData::PendingReceptionReward();
    if (reward.empty()) return;
    // Cleared before paying: a failure while paying must not leave a reward to pay again.
    GameData::SetPendingReceptionReward({});
    // Exactly two entries are needed for the indexing below; a list of any other length has
    // already been cleared and is not tried again.
    if (reward.size() != 2) {
        engine::Log::Warning("ReceptionSystem: the saved pending reward is malformed; dropped");
        return;
    }
    GameData::GemIncrease(reward[0]);
    // With no experience manager the amount goes straight to the game data, so it is not lost.
    if (ExpManager::IsInitialized())
        ExpManager::Instance()->AddExp(reward[1]);
    else
        GameData::AddExp(reward[1]);
}

void ReceptionSystem::Awake() {
    SingletonMono<ReceptionSystem>::Awake();
    Registered<IReception>::Set(this);
    Registered<IReceptionSeats>::Set(this);
}

void ReceptionSystem::Start() {
    // Settles a reward left by a reception whose summary was never closed.
    PayPendingReward();
    // The guest's template is read now, so that the first reception does not wait for its file.
    if (StationManager::IsInitialized())
        engine::Templates::TryGet(StationManager::Instance()->presidentTemplate);
}

void ReceptionSystem::OnDestroy() {
    // Both registrations are dropped before the base class's own teardown, the reverse of the
    // order in Awake.
    Registered<IReception>::Clear(this);
    Registered<IReceptionSeats>::Clear(this);
    SingletonMono<ReceptionSystem>::OnDestroy();
}

// Finds the room's points by name under the secretary station. In both groups child 0 is the
// guest's and child 1 the president's, so the order of the children in the scene matters.
bool ReceptionSystem::FindRoom() {
    StationEntity* room = StationById(kReceptionStation);
    engine::Transform* spawn = room ? room->transform()->Find("SpawnPoint") : nullptr;
    engine::Transform* seat = room ? room->transform()->Find("SeatPoint") : nullptr;
    if (!spawn || !seat || spawn->childCount() < 2 || seat->childCount() < 2) {
        engine::Log::Error(
            "ReceptionSystem: station 1 has no \"SpawnPoint\" and \"SeatPoint\" with two "
            "children each; no reception starts");
        return false;
    }
    // Assigned only after every check has passed, so a failed search never leaves the references
    // half replaced.
    receptionRoom = room->gameObject();
    spawnPoint_other = spawn->GetChild(0);
    spawnPoint_Darvesk = spawn->GetChild(1);
    seatPoint_other = seat->GetChild(0);
    seatPoint_Darvesk_ = seat->GetChild(1);
    return true;
}

// The guest's body model named `model`, or with none of that name (logged) model 0.
void ReceptionSystem::ShowGuest(const std::string& model) {
    // The guest is made once and then reused: EndReception only hides it, and later receptions
    // switch it on again here.
    if (!president_other) {
        const engine::GameObject* tmpl =
            engine::Templates::Get(StationManager::Instance()->presidentTemplate);
        engine::Transform* parent = LayerRootManager::IsInitialized()
                                        ? LayerRootManager::Instance()->TempLayer.get()
                                        : nullptr;
        if (!tmpl) return;
        // Made at the spawn point, so that its agent starts on the navigation mesh.
        president_other = engine::Instantiate(tmpl, spawnPoint_other->position(),
                                              spawnPoint_other->rotation(), parent);
        role_other = president_other->GetComponent<RoleEntity>();
        if (role_other && role_other->WorkCircle_img &&
            role_other->WorkCircle_img->transform()->parent())
            role_other->WorkCircle_img->transform()->parent()->gameObject()->SetActive(false);
    } else {
        president_other->SetActive(true);
    }
    engine::Transform* models = president_other->transform()->childCount() > 0
                                    ? president_other->transform()->GetChild(0)
                                    : nullptr;
    if (!models || models->childCount() == 0) {
        engine::Log::Error("ReceptionSystem: the guest has no body models");
        return;
    }
    // The index of the matching child, with -1 for no match. For children A, B and C and the model
    // "B" it becomes 1; if two children share the name, the later one is taken.
    int shown = -1;
    for (int i = 0; i < models->childCount(); ++i)
        if (models->GetChild(i)->gameObject()->name == model) shown = i;
    if (shown < 0) {
        engine::Log::Warning(fmt::format(
            "ReceptionSystem: the guest has no body model '{}'; model 0 is shown", model));
        shown = 0;
    }
    // Sets every model, not just the chosen one, so the body shown at an earlier reception is
    // switched off.
    for (int i = 0; i < models->childCount(); ++i)
        models->GetChild(i)->gameObject()->SetActive(i == shown);
    // The role must follow the visible body's animator, since ContinueDialogue plays the guest's
    // replies through it.
    if (role_other)
        role_other->Animator =
            models->GetChild(shown)->gameObject()->GetComponent<engine::Animator>();
}

// Asks for the camera and takes it in the same call, so Approach can poll it until it succeeds.
// Without a camera manager it answers true, which keeps that wait from lasting forever.
bool ReceptionSystem::TakeCamera() {
    return !CameraManager::IsInitialized() ||
           CameraManager::Instance()->TakeCamera(CameraManager::Director::Reception);
}

// Called once the camera is held. EndReception reverses these steps, so a change added here needs
// its counterpart there.
void ReceptionSystem::SetTheStage() {
    AudioController::PlayBgm(WorldManager::Clips().Reception_bgm, 1);
    if (View_ReceptionPopup* panel = ChoicePanel()) panel->Active();
    if (CameraManager::IsInitialized()) CameraManager::Instance()->SwitchToReceptionCamera();
    SetWorldHidden(true);
    if (UI_DoubleSpeedButton* boost = DoubleSpeedButton()) boost->Hide();
}

// Brings both characters to their seats and then opens the first exchange that has choices. A
// missing guest or president does not stop it: each step that needs one is skipped.
engine::Sequence ReceptionSystem::Approach() {
    // Under a guide's shot the reception waits for the guide to hand the camera back.
    co_await engine::WaitUntil{[] { return TakeCamera(); }};
    SetTheStage();
    const Event_MainGroup_Entity* row = Kelvo::Common::ListExtensions::Get(
        ExcelConfig::Instance()->Event_MainGroup.Data, mainGroupId);
    co_await engine::NextFrame{};
    // Without a row the name is empty, which normally matches no model and so leads to model 0.
    ShowGuest(row ? row->role : std::string{});
    // The president is the first staff member of station 0. Once found he is kept for later
    // receptions; if the desk has no staff yet, the next reception looks again.
    if (!role_Darvesk) {
        StationEntity* desk = StationById(kPresidentStation);
        if (desk && !desk->Staffs().empty() && desk->Staffs()[0]) {
            role_Darvesk = desk->Staffs()[0];
            president_Darvesk = role_Darvesk->gameObject();
        }
    }
    if (role_other) {
        // A reused guest still stands where the last reception left it, so its agent is put back
        // at the spawn point before it walks to the seat.
        if (role_other->Agent) role_other->Agent->Warp(spawnPoint_other->position());
        role_other->MoveToDestination(seatPoint_other.get(), false);
    }
    if (role_Darvesk) role_Darvesk->RoleTargetRoom = RoomType::ReceptionRooom;
    // A missing role counts as arrived, so neither wait can hang on it. The guest is waited for
    // first, stands idle until the president arrives, and only then sits.
    co_await engine::WaitUntil{[this] { return !role_other || role_other->IsArrived(); }};
    if (role_other) role_other->StopMove("idle");
    co_await engine::WaitUntil{[this] { return !role_Darvesk || role_Darvesk->IsArrived(); }};
    if (role_other) role_other->StopMove("sit");
    co_await engine::WaitForSeconds{0.5f};
    // Exchanges without choices are passed over: nothing could move them on.
    while (currentSubGroup < static_cast<int>(subGroups.size())) {
        InitSubGroup();
        if (!textIds.empty()) break;
        engine::Log::Warning(fmt::format("ReceptionSystem: exchange {} offers no choice; skipped",
                                         subGroups[currentSubGroup]));
        ++currentSubGroup;
    }
    // Reached when the group lists no exchanges or none of them has choices: the reception goes
    // straight to its summary, with the reward unchanged.
    if (currentSubGroup >= static_cast<int>(subGroups.size())) {
        EndReception();
        co_return;
    }
    // Set before the panel gets the choices, because PlayEventText refuses them in any other
    // phase.
    phase_ = Phase::Choosing;
    if (View_ReceptionPopup* panel = ChoicePanel()) panel->Init(textIds);
}

// Plays one exchange: the president's line, a pause, the guest's answer in a bubble, another
// pause, then the next exchange. If the text row is missing, the animations are skipped and the
// bubble is empty, but the reception still moves on.
engine::Sequence ReceptionSystem::ContinueDialogue(int textId) {
    const Event_Text_Entity* row =
        Kelvo::Common::ListExtensions::Get(ExcelConfig::Instance()->Event_Text.Data, textId);
    if (role_Darvesk && row)
        Kelvo::Common::Tools::PlayTriggerAni(role_Darvesk->Animator.get(), row->anim_pres);
    co_await engine::WaitForSeconds{darveskAnimTime};
    if (role_other && row)
        Kelvo::Common::Tools::PlayTriggerAni(role_other->Animator.get(), row->anim_role);
    const auto& speak = WorldManager::Clips().speak;
    // The test keeps the random index from being used on an empty clip list.
    if (!speak.empty())
        AudioController::PlayUI(speak[engine::Random::Range(0, static_cast<int>(speak.size()))]);
    engine::Transform* bubble = role_other && role_other->Canvas
                                    ? role_other->Canvas->transform()->Find("Bubble_talk")
                                    : nullptr;
    if (bubble) {
        bubble->gameObject()->SetActive(true);
        if (auto* text = bubble->gameObject()->GetComponentInChildren<engine::Text>(true))
            text->SetText(row ? row->reply : std::string{});
    }
    co_await engine::WaitForSeconds{otherAnimTime};
    if (bubble) bubble->gameObject()->SetActive(false);
    // Moves past the answered exchange, then past any without choices. With exchanges 4, 5 and 6,
    // where 5 has none, answering 4 raises the index to 1, the loop raises it to 2 and offers 6;
    // answering 6 makes it 3, the list's size, and the reception ends.
    ++currentSubGroup;
    while (currentSubGroup < static_cast<int>(subGroups.size())) {
        InitSubGroup();
        if (!textIds.empty()) {
            phase_ = Phase::Choosing;
            if (View_ReceptionPopup* panel = ChoicePanel()) panel->Init(textIds);
            co_return;
        }
        engine::Log::Warning(fmt::format("ReceptionSystem: exchange {} offers no choice; skipped",
                                         subGroups[currentSubGroup]));
        ++currentSubGroup;
    }
    EndReception();
}

void ReceptionSystem::EndReception() {
    // Set before the summary opens, since CloseSummary acts only in this phase. Nothing is paid
    // here; the popup only shows the amounts.
    phase_ = Phase::Ended;
    if (View_MainUI::IsInitialized()) {
        View_MainUI* ui = View_MainUI::Instance();
        if (ui->View_ReceptionSummaryPopup)
            ui->View_ReceptionSummaryPopup->Init(kRewardGem, kRewardExp);
        if (ui->View_ReceptionPopup) ui->View_ReceptionPopup->gameObject()->SetActive(false);
    }
    if (president_other) president_other->SetActive(false);
    // Resets the target room that Approach set, so the president belongs to his own office again.
    if (role_Darvesk) role_Darvesk->RoleTargetRoom = RoomType::President;
    AudioController::PlayBgm(WorldManager::Clips().bgm, 1);
    if (CameraManager::IsInitialized()) CameraManager::Instance()->ResetDefaultCamera();
    SetWorldHidden(false);
    // The double-speed button comes back only where station 3, which brings it, is built.
    const auto& levels = GameData::StationIdLvDic();
    // A station that is absent from the map is treated like one at level 0, and the button stays
    // hidden.
    auto station3 = levels.find(3);
    if (station3 != levels.end() && station3->second > 0)
        if (UI_DoubleSpeedButton* boost = DoubleSpeedButton()) boost->Show();
}

// The president's desk folders and the document counter leave the view during a reception.
void ReceptionSystem::SetWorldHidden(bool hidden) {
    if (StationEntity* desk = StationById(kPresidentStation))
        if (engine::Transform* folders = desk->transform()->Find("FoldersObjRoot"))
            folders->gameObject()->SetActive(!hidden);
    ::UI_Document* counter =
        View_TopUI::IsInitialized() ? View_TopUI::Instance()->UI_Document.get() : nullptr;
    if (!counter) return;
    // Hiding switches off the counter's parent, while the return goes through the counter's own
    // Show instead of a plain reactivation.
    if (hidden) {
        if (engine::Transform* parent = counter->transform()->parent())
            parent->gameObject()->SetActive(false);
    } else {
        counter->Show();
    }
}

ENGINE_REGISTER_COMPONENT(ReceptionSystem)
