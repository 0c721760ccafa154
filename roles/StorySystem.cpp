// StorySystem: the camera operations, the first-run guide, the skill-up guide, the reception
// guide, and the helpers they share.
#include "roles/StorySystem.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "framework/common/MonoExtensions.h"
#include "framework/common/Tools.h"
#include "roles/IReception.h"
#include "roles/RoleEntity.h"
#include "roles/RoleFsmManager.h"
#include "state/GAWrap.h"
#include "state/GameData.h"
#include "ui/UI_Document.h"
#include "ui/UI_UpgradeItem.h"
#include "ui/View_GuideTalkPanel.h"
#include "ui/View_MainUI.h"
#include "ui/View_SettingPopup.h"
#include "ui/View_TopUI.h"
#include "ui/View_UpgradePopup.h"
#include "world/CameraManager.h"
#include "world/CurrentBuildType.h"
#include "world/PerspectiveCameraControl.h"
#include "world/Registered.h"
#include "world/StationButtonHandler.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"

namespace {
// Plays three guides as coroutines: the first run, the skill-up and the reception. Each guide
// alternates between dialogues shown by OpenDialogue and numbered actions started by the Continue
// methods; an action may direct shots, point the finger and wait until saved data or the UI shows
// the player's step. The first two take the camera with TakeCamera before directing it and give it
// back with ReleaseCamera, and the reception guide waits until they are through. Progress is read
// from GameData, so the first-run guide can resume after a restart.
constexpr int kPresidentStation = 0;
constexpr int kSecretaryStation = 1;
constexpr int kFirstOffice = 2;

using Director = CameraManager::Director;

View_MainUI* MainUI() {
    return View_MainUI::IsInitialized() ? View_MainUI::Instance() : nullptr;
}

View_UpgradePopup* UpgradePanel() {
    View_MainUI* ui = MainUI();
    return ui ? ui->View_UpgradePopup.get() : nullptr;
}

bool IsUpgradePanelOpen() {
    View_UpgradePopup* panel = UpgradePanel();
    return panel && panel->gameObject()->activeSelf();
}

UI_Document* DocumentCounter() {
    return View_TopUI::IsInitialized() ? View_TopUI::Instance()->UI_Document.get() : nullptr;
}

// Where the finger touches a widget: the middle of its rectangle, wherever its pivot lies.
engine::Vector3 MiddleOf(engine::Transform* widget) {
    auto* rect = dynamic_cast<engine::RectTransform*>(widget);
    if (!rect) return widget->position();
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Averages two opposite corners: (100, 40) and (300, 100) give (200, 70).
    return (corners[0] + corners[2]) * 0.5f;
}

// The object a station's characters stand at first: the first child of its "EntityNode".
engine::Transform* FirstWorkPlace(StationEntity* station) {
    engine::Transform* points = station ? station->transform()->Find("EntityNode") : nullptr;
    return points && points->childCount() > 0 ? points->GetChild(0) : nullptr;
}
}  // namespace

// Exposes the listed members to the engine under the quoted names. cameraPriority is only a
// starting value, since Direct raises it with each camera it brings up.
void StorySystem::Reflect(engine::Fields<StorySystem>& f) {
    f("cameraBrain", &StorySystem::cameraBrain);
    f("originalCamera", &StorySystem::originalCamera);
    f("story1Cameras", &StorySystem::story1Cameras);
    f("story2Cameras", &StorySystem::story2Cameras);
    f("story2_5Cameras", &StorySystem::story2_5Cameras);
    f("story3Cameras", &StorySystem::story3Cameras);
    f("story4Cameras", &StorySystem::story4Cameras);
    f("cameraPriority", &StorySystem::cameraPriority);
}

// ---- The first-run guide ------------------------------------------------------------------

void StorySystem::Init() {
    // Comes before the coroutine because BlendToVirtualCamera needs the cameraControl found here.
    FindCameras();
    StartCoroutine(PlayFirstRunStart());
}

void StorySystem::ContinueStory(int storyIndex) {
    // Runs before the index is checked, so the panels close even when storyIndex starts nothing.
    HideAllUIs();
    StartStory({&StorySystem::PlayStory1Action, &StorySystem::PlayStory2Action,
                &StorySystem::PlayStory3Action, &StorySystem::PlayStory4Action,
                &StorySystem::PlayStory5Action},
               storyIndex);
}

void StorySystem::HideAllUIs() {
    View_MainUI* ui = MainUI();
    if (!ui) return;
    ui->CloseUpgradePanel();
    if (ui->View_SettingPopup && ui->View_SettingPopup->gameObject()->activeSelf())
        ui->View_SettingPopup->gameObject()->SetActive(false);
}

// Lets the virtual cameras take over the view without a jump: the default camera is first placed
// where the player's camera is, then made the highest, and only then is the brain enabled. When a
// part is missing the brain is left as it was and the calling coroutine goes on.
void StorySystem::BlendToVirtualCamera() {
    if (!originalCamera || !cameraBrain || !cameraControl || !cameraControl->target) {
        engine::Log::Error(
            "StorySystem: the brain, the default camera or the camera control's pivot is "
            "missing; the guide does not take the view");
        return;
    }
    // The default camera stands where the player's camera stands, seen from the same pivot.
    engine::Transform* pivot = cameraControl->target.get();
    originalCamera->follow = pivot;
    originalCamera->lookAt = pivot;
    // A camera at (0, 10, -8) with its pivot at (0, 0, 2) gives the offset (0, 10, -10).
    originalCamera->followOffset = cameraControl->transform()->position() - pivot->position();
    Direct(originalCamera.get());
    cameraBrain->SetEnabled(true);
}

// Characters resolve to the first staff member of their station and rooms to the station itself.
// The lookup is repeated for each shot because characters appear during the guide; on null,
// ShowShot leaves the camera's follow and lookAt untouched.
engine::Transform* StorySystem::GetCameraTarget(CameraTarget target) const {
    engine::Transform* found = nullptr;
    switch (target) {
        case CameraTarget::Prisident:
        case CameraTarget::Secretary:
        case CameraTarget::Employee: {
            const int station = target == CameraTarget::Prisident   ? kPresidentStation
                                : target == CameraTarget::Secretary ? kSecretaryStation
                                                                    : kFirstOffice;
            if (RoleEntity* role = FirstCharacter(station)) found = role->transform();
            break;
        }
        case CameraTarget::PrisidentOffice:
        case CameraTarget::Office1: {
            StationEntity* station =
                Station(target == CameraTarget::PrisidentOffice ? kPresidentStation : kFirstOffice);
            if (station) found = station->transform();
            break;
        }
    }
    if (!found)
        engine::Log::Error(fmt::format(
            "StorySystem: camera target {} is not in the building; the shot keeps its aim",
            static_cast<int>(target)));
    return found;
}

engine::Sequence StorySystem::PlayFirstRunStart() {
    co_await TakeCamera();
    BlendToVirtualCamera();
    // A built president's office means the opening was already played. An office level of 0
    // reopens dialogue 2, level 1 plays the rest of story 2, and level 2 or more only closes the
    // guide.
    if (SavedLevel(kPresidentStation) > 0) {
        // A guide quit before its end goes on where the saved levels say it stood.
        const int office = SavedLevel(kFirstOffice);
        if (office < 1)
            OpenDialogue(GuideStage::FirstRun, 2);
        else if (office == 1)
            StartCoroutine(PlayStory2Rest());
        else
            FinishFirstRunGuide();
        co_return;
    }
    SendStage("open", 0);
    // The station cannot be tapped during the opening; PlayStory1Action turns the handler on when
    // the finger points at it.
    SetTapHandler(kPresidentStation, false);
    StationEntity* office = Station(kPresidentStation);
    StationEntity* secretariat = Station(kSecretaryStation);
    if (!office || !secretariat || !presidentPos_ || !secretaryPos_) {
        engine::Log::Error(
            "StorySystem: stations 0 and 1 or the guide spots \"PresidentPos\" and "
            "\"SecretaryPos\" are missing; the first-run guide stops");
        co_return;
    }
    engine::Ref<RoleEntity> president = office->SpawnRoleEntity(presidentPos_.get());
    engine::Ref<RoleEntity> secretary = secretariat->SpawnRoleEntity(secretaryPos_.get());
    secretariat->SetPreviousPositionCount(1);  // its one secretary exists now
    // Must follow the spawning and precede the poses below, so that the role states do not move
    // the two again. PlayStory1Action walks them itself and then turns the manager back on.
    SetRolesRunning(false);
    // Their first states began a walk to work: they stay and wave at the guide spots.
    for (auto [role, spot] :
         {std::pair{president, presidentPos_}, std::pair{secretary, secretaryPos_}}) {
        if (!role) continue;
        role->TargetTrans = spot;
        role->StopMove("idle");
        Kelvo::Common::Tools::PlayTriggerAni(role->Animator.get(), "wave");
    }
    co_await PlayStory0Action();
}

engine::Sequence StorySystem::PlayStory0Action() {
    co_await PlayShots(story1Cameras);
    SendStage("open", 1);
    OpenDialogue(GuideStage::FirstRun, 1);
}

// Build the president's office.
engine::Sequence StorySystem::PlayStory1Action() {
    Direct(originalCamera.get());
    co_await engine::WaitForSeconds{1};
    // The finger's screen position is computed once from the world position, so the view has to
    // stand still first; during a blend the finger would end up beside the station.
    co_await SettleView();
    if (StationEntity* office = Station(kPresidentStation))
        ShowFingerOver(office->transform()->position());
    SetTapHandler(kPresidentStation, true);
    // The purchase is seen by polling the saved level, not through a callback, so it counts
    // however the station was bought.
    co_await engine::WaitUntil{[] { return SavedLevel(kPresidentStation) > 0; }};

    SendStage("open", 2);
    // The purchase offered station 2; it waits for its own turn.
    SetTapHandler(kFirstOffice, false);
    SetTapHandler(kPresidentStation, false);
    HideFinger();
    engine::Ref<RoleEntity> president = FirstCharacter(kPresidentStation);
    engine::Ref<RoleEntity> secretary = FirstCharacter(kSecretaryStation);
    // The state manager is still off, so these walks are started, watched and ended by this
    // coroutine.
    if (president) president->MoveToDestination(FirstWorkPlace(Station(kPresidentStation)), false);
    if (secretary) secretary->MoveToDestination(FirstWorkPlace(Station(kSecretaryStation)), false);
    // Only the president's arrival ends the loop. A secretary who arrives first is stopped here,
    // and the IsMoving test keeps that from repeating every frame; one still on the way is left to
    // its states once the manager runs again. Without a president the loop is skipped.
    while (president && !president->IsArrived()) {
        if (secretary && secretary->IsMoving() && secretary->IsArrived())
            secretary->StopMove("idle");
        co_await engine::NextFrame{};
    }
    if (president) president->StopMove("idle");
    SetRolesRunning(true);
    SetTapHandler(kPresidentStation, true);
    SendStage("open", 3);
    OpenDialogue(GuideStage::FirstRun, 2);
}

// Build the first office.
engine::Sequence StorySystem::PlayStory2Action() {
    co_await PlayShots(story2Cameras);
    co_await SettleView();
    if (StationEntity* office = Station(kFirstOffice))
        ShowFingerOver(office->transform()->position());
    // Undoes the block that PlayStory1Action put on this station when the president's office was
    // bought.
    SetTapHandler(kFirstOffice, true);
    co_await engine::WaitUntil{[] { return SavedLevel(kFirstOffice) >= 1; }};
    co_await PlayStory2Rest();
}

// Reached from PlayStory2Action after the purchase, or straight from PlayFirstRunStart when the
// saved level is 1. Stage 4 can therefore be reported again after a restart, and nothing here may
// rely on story 2 having run in this session.
engine::Sequence StorySystem::PlayStory2Rest() {
    SendStage("open", 4);
    HideFinger();
    co_await PlayShots(story2_5Cameras);
    SendStage("open", 5);
    OpenDialogue(GuideStage::FirstRun, 3);
}

// Upgrade the first office.
engine::Sequence StorySystem::PlayStory3Action() {
    if (!story2Cameras.empty()) ShowShot(story2Cameras.front());
    // BlendTime is read after ShowShot because ShowShot copies the shot's own blend time into the
    // brain; read earlier, it would be the time of the previous shot.
    co_await engine::WaitForSeconds{BlendTime()};
    co_await SettleView();
    if (StationEntity* office = Station(kFirstOffice))
        ShowFingerOver(office->transform()->position());
    // The staff stand still while the player is led through the upgrade; they are set going again
    // after the loop below.
    SetRolesRunning(false);
    co_await engine::WaitUntil{[] { return IsUpgradePanelOpen(); }};
    // Gives the opened panel one frame before its row and button are looked up.
    co_await engine::NextFrame{};
    UI_UpgradeItem* row = UpgradePanel() ? UpgradePanel()->UpgradeItem() : nullptr;
    engine::Ref<engine::Transform> button = row ? row->UpgradeButton() : nullptr;
    if (button) ShowFingerAt(MiddleOf(button.get()));
    // The finger stays on the button while the panel settles into its place.
    while (SavedLevel(kFirstOffice) <= 1 && IsUpgradePanelOpen()) {
        // The loop ends at level 2 or as soon as the panel closes, so closing it at level 1 also
        // moves the guide on.
        if (button) MoveFinger(MiddleOf(button.get()));
        co_await engine::NextFrame{};
    }

    SendStage("open", 6);
    // One whole document, which the office's staff turns into the first folder.
    Kelvo::Common::MonoExtensions::Delay(this, kFirstFolderDelay, [] {
        // The station is looked up when the delay ends, not captured now, so no pointer is held
        // over the wait. The folder made from this document is what PlaySkillUpOpening waits for.
        if (StationEntity* office = Station(kFirstOffice)) office->GuideGenerateOneFile();
    });
    // Needed for the delayed document too: with the manager off no worker would carry it to the
    // pile.
    SetRolesRunning(true);
    HideFinger();
    co_await engine::NextFrame{};
    Direct(originalCamera.get());
    co_await engine::WaitForSeconds{BlendTime()};
    co_await SettleView();
    FinishFirstRunGuide();
}

// Only waits a frame and opens no dialogue, but keeps 4 a valid number for ContinueStory.
engine::Sequence StorySystem::PlayStory4Action() {
    co_await engine::NextFrame{};
}

engine::Sequence StorySystem::PlayStory5Action() {
    co_await engine::NextFrame{};
}

// The common end of a played and a resumed guide. Releasing the camera clears holdsCamera_ and
// lets the player move the view while the skill-up guide waits for its first folder.
void StorySystem::FinishFirstRunGuide() {
    ReleaseCamera();
    GameData::CompleteGuide();
    StartFileDialogue();
}

// ---- The skill-up guide -------------------------------------------------------------------

void StorySystem::StartFileDialogue() {
    // The video build has no skill-up guide; EarlierGuideRunning makes the same exception, and the
    // two must agree or the reception guide would wait forever.
    if (CurrentBuildType() == EBuildType::Video) return;
    StartSkillUpGuide();
}

void StorySystem::StartSkillUpGuide() {
    StartCoroutine(PlaySkillUpOpening());
}

void StorySystem::ContinueSkillUpStory(int storyIndex) {
    HideAllUIs();
    StartStory({&StorySystem::PlaySkillUpStory1Action, &StorySystem::PlaySkillUpStory2Action,
                &StorySystem::PlaySkillUpStory3Action},
               storyIndex);
}

// Unlike BlendToVirtualCamera, which starts from the player's current view, this frames the
// president's office at a fixed offset. The player's pivot is moved to the same place, so the view
// handed back is centred on the office too. With the camera or the office missing, nothing
// changes.
void StorySystem::ResetToOriginalCamera() {
    engine::Transform* office = GetCameraTarget(CameraTarget::PrisidentOffice);
    if (!originalCamera || !office) return;
    originalCamera->followOffset = CameraManager::kStationZeroOffset;
    originalCamera->follow = office;
    originalCamera->lookAt = office;
    Direct(originalCamera.get());
    if (cameraControl && cameraControl->target)
        cameraControl->target->SetPosition(office->position());
}

engine::Sequence StorySystem::PlaySkillUpOpening() {
    co_await engine::NextFrame{};
    // The first office's folder on its pile.
    co_await engine::WaitUntil{[] { return SavedFolders(kFirstOffice) != 0; }};
    // Taken only once the folder is there, so the player keeps the view during the wait, however
    // long it lasts.
    co_await TakeCamera();
    SendStage("file", 0);
    HideAllUIs();
    // A restart after the first-run guide: its start did not find the cameras.
    if (!cameraControl) FindCameras();
    BlendToVirtualCamera();
    co_await engine::NextFrame{};
    // Taps on the world stay off through the opening dialogue; PlaySkillUpStory1Action turns them
    // on again after its shots.
    SetTapRaycaster(false);
    if (!story2_5Cameras.empty()) ShowShot(story2_5Cameras.front());
    co_await engine::WaitForSeconds{BlendTime()};
    OpenDialogue(GuideStage::SkillUp, 1);
}

// The secretary brings the folder to the president.
engine::Sequence StorySystem::PlaySkillUpStory1Action() {
    SendStage("file", 1);
    co_await PlayShots(story3Cameras);
    ResetToOriginalCamera();
    co_await engine::WaitForSeconds{1};
    co_await SettleView();
    // The player gets the camera and the taps back while the secretary carries the folder; the
    // guide takes the view again when the president's station has one.
    ReleaseCamera();
    SetTapRaycaster(true);
    co_await engine::WaitUntil{[] { return SavedFolders(kPresidentStation) != 0; }};

    co_await TakeCamera();
    HideAllUIs();
    SetTapRaycaster(false);
    BlendToVirtualCamera();
    co_await engine::NextFrame{};
    if (!story3Cameras.empty()) ShowShot(story3Cameras.front());
    co_await engine::WaitForSeconds{BlendTime()};
    SetTapRaycaster(true);
    SendStage("file", 2);
    OpenDialogue(GuideStage::SkillUp, 2);
}

// The president signs a folder.
engine::Sequence StorySystem::PlaySkillUpStory2Action() {
    co_await PlayShots(story4Cameras);
    ResetToOriginalCamera();
    co_await engine::WaitForSeconds{1};
    co_await SettleView();
    ReleaseCamera();
    // New deliveries only raise the mark; a count below it is a signing.
    int highest = SavedFolders(kPresidentStation);
    // From 2 folders, a delivery makes it 3 and raises the mark to 3; a signing then gives 2,
    // which is below 3 and ends the wait. Comparing with the starting count of 2 would miss it.
    // The captured reference stays valid because highest lives in this suspended coroutine.
    co_await engine::WaitUntil{[&highest] {
        const int count = SavedFolders(kPresidentStation);
        highest = std::max(highest, count);
        return count < highest;
    }};

    co_await TakeCamera();
    SendStage("file", 3);
    BlendToVirtualCamera();
    if (!story4Cameras.empty()) ShowShot(story4Cameras.front());
    co_await engine::WaitForSeconds{BlendTime()};
    OpenDialogue(GuideStage::SkillUp, 3);
}

engine::Sequence StorySystem::PlaySkillUpStory3Action() {
    // Saved before the closing camera move, so quitting during it does not leave the guide
    // unfinished. The reception guide is still held back by holdsCamera_ until ReleaseCamera.
    GameData::CompleteSkillUpGuide();
    ResetToOriginalCamera();
    co_await engine::WaitForSeconds{BlendTime()};
    co_await SettleView();
    ReleaseCamera();
}

// ---- The reception guide ------------------------------------------------------------------

void StorySystem::StartReceptionGuide() {
    // Repeated offers are harmless: any state but Idle returns here, so a second coroutine is not
    // started while one waits or runs.
    if (GameData::IsReceptionGuideCompleted() || receptionGuide_ != ReceptionGuide::Idle) return;
    // Set before the coroutine starts, because the coroutine writes this field itself and a later
    // assignment could overwrite its result.
    receptionGuide_ = ReceptionGuide::Waiting;
    StartCoroutine(PlayReceptionGuideStart());
}

void StorySystem::ContinueReceptionStory(int storyIndex) {
    StartStory({&StorySystem::PlayReceptionStory1, &StorySystem::PlayReceptionStory2}, storyIndex);
}

engine::Sequence StorySystem::PlayReceptionGuideStart() {
    co_await engine::WaitWhile{[this] { return EarlierGuideRunning(); }};
    if (!IsReceiveOffered()) {  // taken meanwhile: the next offer brings the guide
        receptionGuide_ = ReceptionGuide::Idle;
        co_return;
    }
    receptionGuide_ = ReceptionGuide::Running;
    SendStage("meeting", 0);
    OpenDialogue(GuideStage::Reception, 1);
}

// Tap the receive button.
engine::Sequence StorySystem::PlayReceptionStory1() {
    UI_Document* counter = DocumentCounter();
    engine::GameObject* finger = Finger();
    if (finger && View_TopUI::IsInitialized()) {
        // Drawn above the top bar, where the button is.
        finger->transform()->SetParent(View_TopUI::Instance()->transform());
        if (counter && counter->receive) ShowFingerAt(MiddleOf(counter->receive->transform()));
    }
    // The reception hides the counter's group when it takes the stage.
    co_await engine::WaitWhile{[] {
        // The counter is looked up on each check. A missing counter or group counts as hidden and
        // ends the wait instead of blocking the guide.
        UI_Document* live = DocumentCounter();
        engine::Transform* group = live ? live->transform()->parent() : nullptr;
        return group && group->gameObject()->activeSelf();
    }};
    SendStage("meeting", 1);
    HideFinger();
    OpenDialogue(GuideStage::Reception, 2);
}

engine::Sequence StorySystem::PlayReceptionStory2() {
    SendStage("meeting", 2);
    co_await engine::NextFrame{};
    // The completed flag is set before the state returns to Idle, so StartReceptionGuide is
    // stopped by one of its two tests at every moment.
    GameData::CompleteReceptionGuide();
    receptionGuide_ = ReceptionGuide::Idle;
}

// Numbers start at 1: with five stories, 3 picks entry 2 of the list, while 0 and 6 start nothing
// and log nothing. The list is only read during this call, so the temporary one that callers pass
// is enough.
void StorySystem::StartStory(std::initializer_list<Story> stories, int storyIndex) {
    if (storyIndex < 1 || storyIndex > static_cast<int>(stories.size())) return;
    StartCoroutine((this->*stories.begin()[storyIndex - 1])());
}

// ---- Camera -------------------------------------------------------------------------------

engine::Sequence StorySystem::TakeCamera() {
    // The request is repeated until the camera manager grants it, and holdsCamera_ records the
    // latest answer. Without a manager there is nobody to ask and the camera counts as taken.
    co_await engine::WaitUntil{[this] {
        holdsCamera_ = !CameraManager::IsInitialized() ||
                       CameraManager::Instance()->TakeCamera(Director::Guide);
        return holdsCamera_;
    }};
}

void StorySystem::ReleaseCamera() {
    // The brain goes off before the camera is handed back, so it does not drive the view together
    // with the next director.
    if (cameraBrain) cameraBrain->SetEnabled(false);
    if (CameraManager::IsInitialized()) CameraManager::Instance()->HandBackCamera(Director::Guide);
    holdsCamera_ = false;
}

// The list is taken by reference and read across waits, so it must outlive the coroutine; the
// callers pass member vectors. An empty list ends at once, and a shot without a virtual camera
// still takes its duration.
engine::Sequence StorySystem::PlayShots(const std::vector<StroyCamera>& shots) {
    for (const StroyCamera& shot : shots) {
        ShowShot(shot);
        co_await engine::WaitForSeconds{shot.duration};
    }
}

engine::Sequence StorySystem::SettleView() {
    co_await engine::WaitWhile{[this] { return cameraBrain && cameraBrain->IsBlending(); }};
}

void StorySystem::ShowShot(const StroyCamera& shot) {
    if (!shot.virtualCamera) {
        engine::Log::Error("StorySystem: a shot has no virtual camera; it is passed over");
        return;
    }
    // Set before Direct raises the camera, so the blend towards this shot uses this shot's time.
    if (cameraBrain) cameraBrain->defaultBlendTime = shot.blendTime;
    if (engine::Transform* target = GetCameraTarget(shot.cameraTarget)) {
        shot.virtualCamera->follow = target;
        shot.virtualCamera->lookAt = target;
    }
    Direct(shot.virtualCamera.get());
}

// Brings a camera up by giving it a priority above both the last one used here and the highest
// live one. With cameraPriority 10 and a live camera at 14 it gets 15, and the next call gives at
// least 16. It is also activated, since FindCameras switches the rig's cameras off.
void StorySystem::Direct(engine::VirtualCamera* camera) {
    if (!camera) return;
    int top = cameraPriority;
    if (engine::VirtualCamera* live = engine::VirtualCamera::Highest())
        top = std::max(top, live->priority);
    cameraPriority = top + 1;
    camera->priority = cameraPriority;
    camera->gameObject()->SetActive(true);
}

void StorySystem::FindCameras() {
    // Cleared first because PlaySkillUpOpening may run this a second time, which would otherwise
    // list cameras twice.
    virtualCameras.clear();
    engine::Transform* rig = cameraBrain ? cameraBrain->transform()->parent() : nullptr;
    if (rig)
        for (engine::VirtualCamera* camera :
             rig->gameObject()->GetComponentsInChildren<engine::VirtualCamera>(false)) {
            virtualCameras.emplace_back(camera);
            camera->gameObject()->SetActive(false);
        }
    cameraControl = PerspectiveCameraControl::OfMainCamera("StorySystem");
}

float StorySystem::BlendTime() const {
    // Without a brain there is no blend to wait for, so the waits built on this last 0 seconds.
    return cameraBrain ? cameraBrain->defaultBlendTime : 0;
}

// ---- World and display --------------------------------------------------------------------

void StorySystem::OpenDialogue(GuideStage stage, int dialogueIndex) {
    View_MainUI* ui = MainUI();
    if (!ui || !ui->View_GuideTalkPanel) {
        engine::Log::Error(
            fmt::format("StorySystem: there is no guide dialogue panel; dialogue {} is not shown",
                        dialogueIndex));
        return;
    }
    ui->View_GuideTalkPanel->Init(stage, dialogueIndex, kDialogueHeight);
}

void StorySystem::ShowFingerOver(engine::Vector3 worldPos) {
    ShowFingerAt(Kelvo::Common::Tools::WorldPosConvertToScreenPos(worldPos));
}

void StorySystem::ShowFingerAt(engine::Vector3 canvasPos) {
    engine::GameObject* finger = Finger();
    if (!finger) return;
    MoveFinger(canvasPos);
    finger->transform()->SetAsLastSibling();  // over any panel opened since
    // The video build never shows the hand.
    finger->SetActive(CurrentBuildType() != EBuildType::Video);
}

void StorySystem::MoveFinger(engine::Vector3 canvasPos) {
    // Moves the finger without showing it or changing its order, which suits the per-frame calls
    // of PlayStory3Action.
    if (engine::GameObject* finger = Finger()) finger->transform()->SetPosition(canvasPos);
}

void StorySystem::HideFinger() {
    if (engine::GameObject* finger = Finger()) finger->SetActive(false);
}

engine::GameObject* StorySystem::Finger() const {
    View_MainUI* ui = MainUI();
    return ui ? ui->guideFinger.get() : nullptr;
}

void StorySystem::SetTapHandler(int stationId, bool enabled) {
    if (StationEntity* station = Station(stationId))
        if (auto* handler = station->GetComponent<StationButtonHandler>())
            handler->SetEnabled(enabled);
}

void StorySystem::SetRolesRunning(bool running) {
    if (RoleFsmManager::IsInitialized()) RoleFsmManager::Instance()->SetEnabled(running);
}

void StorySystem::SetTapRaycaster(bool enabled) {
    engine::Camera* main = engine::Camera::main();
    // The camera control's object is preferred and the main camera is the fallback, so this also
    // works before FindCameras has succeeded. With neither, or no raycaster on it, nothing
    // happens.
    engine::GameObject* host = cameraControl ? cameraControl->gameObject()
                               : main        ? main->gameObject()
                                             : nullptr;
    if (auto* raycaster = host ? host->GetComponent<engine::PhysicsRaycaster>() : nullptr)
        raycaster->SetEnabled(enabled);
}

// holdsCamera_ covers the stretch in which a guide is already marked complete but still directs
// the view, as at the end of the skill-up guide.
bool StorySystem::EarlierGuideRunning() const {
    if (!GameData::IsGuideCompleted() || holdsCamera_) return true;
    return !GameData::IsSkillUpGuideCompleted() && CurrentBuildType() != EBuildType::Video;
}

bool StorySystem::IsReceiveOffered() {
    UI_Document* counter = DocumentCounter();
    IReception* reception = Registered<IReception>::Get();
    // The button must be visible on screen, not merely active itself, and a reception that is not
    // registered counts as not running.
    return counter && counter->receive && counter->receive->activeInHierarchy() &&
           !(reception && reception->IsReceptionRunning());
}

StationEntity* StorySystem::Station(int stationId) {
    return StationManager::IsInitialized() ? StationManager::Instance()->GetStation(stationId)
                                           : nullptr;
}

// Null for a missing station and for one without staff, so callers need only one test.
RoleEntity* StorySystem::FirstCharacter(int stationId) {
    StationEntity* station = Station(stationId);
    return station && !station->Staffs().empty() ? station->Staffs().front().get() : nullptr;
}

// A station without a saved entry reads as level 0, the same as one not built yet.
int StorySystem::SavedLevel(int stationId) {
    const auto& levels = GameData::StationIdLvDic();
    auto it = levels.find(stationId);
    return it == levels.end() ? 0 : it->second;
}

int StorySystem::SavedFolders(int stationId) {
    const auto& folders = GameData::StationFolderDic();
    auto it = folders.find(stationId);
    return it == folders.end() ? 0 : it->second;
}

void StorySystem::SendStage(const char* guide, int step) {
    // SendStage("open", 3) reports "guide:stage:open:guide_3:totalTime" with the total play time
    // as its value.
    GAWrap::DesignEvent(fmt::format("guide:stage:{}:guide_{}:totalTime", guide, step),
                        GameData::TotalPlayTime());
}

void StorySystem::Awake() {
    SingletonMono<StorySystem>::Awake();
    // Makes the guides reachable through the IGuideStory interface; OnDestroy withdraws the entry
    // before the singleton is torn down.
    Registered<IGuideStory>::Set(this);
    // Either spot may be missing; PlayFirstRunStart tests both before it spawns anyone.
    presidentPos_ = transform()->Find("PresidentPos");
    secretaryPos_ = transform()->Find("SecretaryPos");
}

void StorySystem::OnDestroy() {
    Registered<IGuideStory>::Clear(this);
    SingletonMono<StorySystem>::OnDestroy();
}

ENGINE_REGISTER_COMPONENT(StorySystem)
