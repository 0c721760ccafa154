// StorySystem: the scene singleton that runs the game's three guides, each a chain of timed
// sequences (stories) joined by the chief of staff's dialogues: a story ends by opening dialogue
// n, and the end of that dialogue (IGuideStory, called by the dialogue panel) starts story n of
// the same guide. Every wait is in game time, so a story stands still while a dialogue is open.
//  - The first-run guide (Init, from the world start-up while "IsGuideCompleted" is false):
//    camera shots, then the player builds the president's office, builds the first office
//    (station 2) and upgrades it once; it saves the flag and starts the skill-up guide. Its only
//    saved progress is the flag: a restart resumes at the step the saved station levels imply.
//  - The skill-up guide (StartFileDialogue; never in the video build): a folder on the first
//    office's pile, the secretary bringing it to the president, the president signing one.
//  - The reception guide (StartReceptionGuide, from the document counter's offer): the finger
//    on the receive button, then a word while the guest walks in. It starts once per offer and
//    waits while an earlier guide has not completed.
//
// The guides direct the main camera through the virtual-camera brain, which the receptions use
// too: before a camera move a guide takes the camera from the camera manager (waiting while a
// reception holds it) and hands it back when it switches the brain off.
//
// Registers as IGuideStory while it exists.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "framework/common/SingletonMono.h"
#include "roles/IGuideStory.h"
#include "roles/StroyCamera.h"

namespace engine {
class CameraBrain;
class GameObject;
class Transform;
class VirtualCamera;
template <class T>
class Fields;
}  // namespace engine
class PerspectiveCameraControl;
class RoleEntity;
class StationEntity;

class StorySystem : public Kelvo::Common::SingletonMono<StorySystem>, public IGuideStory {
public:
    static void Reflect(engine::Fields<StorySystem>& f);

    // --- Design data ------------------------------------------------------------------------
    engine::Ref<engine::CameraBrain> cameraBrain;       // on the main camera
    engine::Ref<engine::VirtualCamera> originalCamera;  // the overview that holds the player's view
    std::vector<StroyCamera> story1Cameras;             // shots of story 0
    std::vector<StroyCamera> story2Cameras;    // shots opening story 2; the first opens story 3
    std::vector<StroyCamera> story2_5Cameras;  // shots in story 2; the first opens the skill-up
    std::vector<StroyCamera> story3Cameras;    // shots of skill-up story 1
    std::vector<StroyCamera> story4Cameras;    // shots of skill-up story 2
    int cameraPriority = 10;  // raised at every camera change: the newest camera outranks the rest

    // --- Found when a guide starts ------------------------------------------------------------
    std::vector<engine::Ref<engine::VirtualCamera>> virtualCameras;  // under the brain's parent
    engine::Ref<PerspectiveCameraControl> cameraControl;             // on the main camera

    static constexpr float kDialogueHeight = 300;  // where every guide dialogue stands
    static constexpr float kFirstFolderDelay = 8;  // game seconds from the upgrade to the folder

    // --- The first-run guide ------------------------------------------------------------------

    // Prepares the cameras and starts the first-run guide, or resumes it from the saved levels:
    // station 0 unbuilt: from the start; station 2 unbuilt: dialogue 2 and story 2; station 2
    // at level 1: the rest of story 2 and story 3; station 2 upgraded: the guide is completed
    // at once and the skill-up guide starts.
    void Init();
    // The end of first-run dialogue n: closes the open panels and starts story n (1 to 5).
    void ContinueStory(int storyIndex) override;
    // Closes the upgrade and settings panels where open.
    void HideAllUIs();
    // Hands the view from the player's camera control to the default camera without a jump.
    void BlendToVirtualCamera();
    // A shot's target from the station registry; null (logged) when it is not there.
    engine::Transform* GetCameraTarget(CameraTarget target) const;

    // --- The skill-up guide -------------------------------------------------------------------

    // Starts the skill-up guide's opening, except in the video build.
    void StartFileDialogue();
    void StartSkillUpGuide();
    // The end of skill-up dialogue n: closes the open panels and starts skill-up story n (1-3).
    void ContinueSkillUpStory(int storyIndex) override;
    // The default camera on the fixed view of station 0, and the player's pivot there.
    void ResetToOriginalCamera();

    // --- The reception guide ------------------------------------------------------------------

    // The counter offers its receive button: opens reception dialogue 1, once per offer, after
    // the first-run and skill-up guides have completed. Nothing once the guide is completed.
    void StartReceptionGuide();
    // The end of reception dialogue n: starts reception story n (1 or 2).
    void ContinueReceptionStory(int storyIndex) override;

    // True from an accepted StartReceptionGuide until the guide completes or its offer lapses.
    bool IsReceptionGuideUnderWay() const { return receptionGuide_ != ReceptionGuide::Idle; }
    // True while this guide holds the camera (from its first camera move to its release).
    bool HoldsCamera() const { return holdsCamera_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    enum class ReceptionGuide { Idle, Waiting, Running };
    using Story = engine::Sequence (StorySystem::*)();

    // Starts story n (1 for the first) of the list; another number starts nothing.
    void StartStory(std::initializer_list<Story> stories, int storyIndex);

    engine::Sequence PlayFirstRunStart();
    engine::Sequence PlayStory0Action();
    engine::Sequence PlayStory1Action();
    engine::Sequence PlayStory2Action();
    engine::Sequence PlayStory2Rest();  // story 2 from the purchase of station 2 on
    engine::Sequence PlayStory3Action();
    engine::Sequence PlayStory4Action();
    engine::Sequence PlayStory5Action();
    engine::Sequence PlaySkillUpOpening();
    engine::Sequence PlaySkillUpStory1Action();
    engine::Sequence PlaySkillUpStory2Action();
    engine::Sequence PlaySkillUpStory3Action();
    engine::Sequence PlayReceptionGuideStart();
    engine::Sequence PlayReceptionStory1();
    engine::Sequence PlayReceptionStory2();

    // --- Camera -------------------------------------------------------------------------------
    // Waits until the camera manager hands the camera to the guides, then holds it.
    engine::Sequence TakeCamera();
    // The brain off and the camera handed back to the player.
    void ReleaseCamera();
    // The shots in order: each aimed, made live with its blend time, held for its duration.
    engine::Sequence PlayShots(const std::vector<StroyCamera>& shots);
    // Waits while the brain still blends, so what the finger points at stands still.
    engine::Sequence SettleView();
    // The shot's camera aimed at its target and made the live camera.
    void ShowShot(const StroyCamera& shot);
    // Makes `camera` live: above every live camera's priority, switched on.
    void Direct(engine::VirtualCamera* camera);
    // The brain's parent's active virtual cameras, switched off, and the camera control.
    void FindCameras();
    float BlendTime() const;

    // --- World and display --------------------------------------------------------------------
    void OpenDialogue(GuideStage stage, int dialogueIndex);
    void ShowFingerOver(engine::Vector3 worldPos);  // over a point of the world
    void ShowFingerAt(engine::Vector3 canvasPos);   // at a point of a screen canvas
    void MoveFinger(engine::Vector3 canvasPos);     // the same, shown or not
    void HideFinger();
    engine::GameObject* Finger() const;
    void SetTapHandler(int stationId, bool enabled);
    void SetRolesRunning(bool running);
    void SetTapRaycaster(bool enabled);
    void FinishFirstRunGuide();
    // True while the first-run guide, or outside the video build the skill-up guide, has not
    // completed, or while the last of them still holds the camera: the reception guide waits.
    bool EarlierGuideRunning() const;
    static bool IsReceiveOffered();
    static StationEntity* Station(int stationId);
    static RoleEntity* FirstCharacter(int stationId);
    static int SavedLevel(int stationId);
    static int SavedFolders(int stationId);
    static void SendStage(const char* guide, int step);

    engine::Ref<engine::Transform> presidentPos_, secretaryPos_;  // "PresidentPos", "SecretaryPos"
    bool holdsCamera_ = false;
    ReceptionGuide receptionGuide_ = ReceptionGuide::Idle;
};
