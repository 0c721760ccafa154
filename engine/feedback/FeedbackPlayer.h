// FeedbackPlayer: plays a short list of visual and sound effects (FeedbackStep) on demand, such
// as a punch of a model's scale, a shake, objects switched on or off, a sound and a particle
// burst. Game code finds players by object name and calls Initialization, then PlayFeedbacks.
// Switching the player's object off stops it (targets return to rest); with `playOnEnable` it
// replays whenever its object is switched on again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/feedback/FeedbackStep.h"

namespace engine {

class FeedbackPlayer : public Behaviour {
public:
    static void Reflect(Fields<FeedbackPlayer>& f);

    std::vector<FeedbackStep> steps;
    bool playOnEnable = false;
    bool loop = false;          // starts over once every step has finished
    bool unscaledTime = false;  // true: effects run on real time

    // Resolves the targets and takes their rest values.
    void Initialization();
    // Starts every step afresh (a running play restarts from the targets' rest values).
    void PlayFeedbacks();
    // Stops; targets of running effects return to their rest values.
    void StopFeedbacks();
    bool IsPlaying() const { return playing_; }

    // Where PlaySound steps go; by default (and after an empty hook) the sound manager's effect
    // track.
    static void SetSoundHook(std::function<void(const std::string& clip)> hook);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class Kind { Unknown, ScalePunch, PositionShake, SetActive, PlaySound, ParticleBurst };
    struct Run {
        Kind kind = Kind::Unknown;
        Ref<Transform> transform;
        Vector3 rest;
        bool fired = false;  // instant steps: done; timed steps: started
        bool done = false;
    };
    void TakeRest();
    void RestoreRunning();
    void Advance(float deltaTime);
    // False when the step stopped the player (it switched the player's own object off).
    bool Fire(size_t index);

    std::vector<Run> runs_;
    bool initialized_ = false;
    bool playing_ = false;
    double elapsed_ = 0;
};

}  // namespace engine
