// WorldManager: the scene singleton that brings the office world up. When its component starts
// (once per scene load, after every component of the scene exists) GameStart runs the start-up
// in a fixed order:
//   1. ExpManager.Init            5. the document counter's Init   8. the first-run guide, if not
//   2. StationManager.Init        6. IsGameStart = true               completed
//   3. AreaManager.Init           7. AudioController.Init(volume)  9. the skill-up guide's file
//   4. ExpManager.ShowNextAreaAndRoom                                 dialogue (not in the video
//                                                                     build, first guide done)
//                                                                 10. the offline earnings, both
//                                                                     guides done
// Each condition is read when its step is reached. Regaining the application's focus shows the
// offline earnings again, under the same condition and only once the start-up has run.
//
// Static hook: SetStepObserver, which tests use to see the steps in the order they run.
#pragma once

#include <functional>
#include <string_view>

#include "framework/common/SingletonMono.h"
#include "state/AudioData.h"
#include "state/BaseData.h"

class StorySystem;

class WorldManager : public Kelvo::Common::SingletonMono<WorldManager> {
public:
    static void Reflect(engine::Fields<WorldManager>& f);

    ::BaseData BaseData;       // the base numbers of the run (the asset, taken on creation)
    ::AudioData AudioData;     // the clips the game plays
    float volume = 0.5f;       // given to the audio set-up
    bool IsGameStart = false;  // true from step 6 on

    // The start-up; it runs once, from Start.
    void GameStart();

    // The clips of the scene's world manager, or the default record (logged) when there is none.
    static const ::AudioData& Clips();

    // Called with each step's name just before it runs (an empty function: none).
    static void SetStepObserver(std::function<void(std::string_view step)> observer);

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    // Whether the guides are both done, so the offline earnings may be shown.
    static bool GuidesCompleted();
    static bool IsVideoBuild();
    void Run(std::string_view step, const std::function<void()>& action);

    // The steps that call other parts; each logs what is missing and skips itself.
    void InitDocumentCounter();
    void StartFirstRunGuide();        // StorySystem.Init
    void StartSkillUpFileDialogue();  // StorySystem.StartFileDialogue
    // The scene's story system, or null with a warning naming the guide that cannot run.
    static StorySystem* Story(std::string_view guide);
    // The offline-earnings panel's Init (a warning when the scene has no such panel).
    void ShowOfflineEarnings();

    bool started_ = false;
};
