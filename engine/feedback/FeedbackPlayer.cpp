// Feedback players: step timing and the effects themselves.
#include "engine/feedback/FeedbackPlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/audio/SoundManager.h"
#include "engine/particles/UIParticleSystem.h"

namespace engine {
namespace {

// By default a sound step plays on the effect track, which the player's sound switch mutes.
void PlayOnEffectTrack(const std::string& clip) { SoundManager::Play(AudioClip(clip), SoundTrack::Effect); }

std::function<void(const std::string&)>& SoundHook() {
    // Being function-local, the hook exists from the first call on, whatever order static objects
    // are built in. All players share this one slot.
    static std::function<void(const std::string&)> hook = PlayOnEffectTrack;
    return hook;
}

// A decaying wobble: up, down, up again, settling at 0 when p reaches 1.
float Punch(float p) {
    // Three half waves under a falling line: about 0.83 at p = 1/6, -0.5 at 1/2 and 0.17 at 5/6.
    // An amount of 0.2 thus peaks near +0.17, not at the full 0.2.
    return std::sin(p * Mathf::PI * 3.0f) * (1.0f - p);
}

// A fixed pattern, not the engine's random source: effects must not shift the game's draws.
Vector3 ShakeDirection(float t) {
    // Each axis stays within -1..1, so the amplitude bounds the offset per axis, not its length.
    // The differing frequencies and phases keep the axes from moving in step.
    constexpr float k = 2.0f * Mathf::PI;
    return {std::sin(k * 17.0f * t), std::sin(k * 23.0f * t + 1.3f),
            std::sin(k * 19.0f * t + 2.1f)};
}

}  // namespace

void FeedbackStep::Reflect(Fields<FeedbackStep>& f) {
    f("type", &FeedbackStep::type);
    f("target", &FeedbackStep::target);
    f("targets", &FeedbackStep::targets);
    f("active", &FeedbackStep::active);
    f("amount", &FeedbackStep::amount);
    f("amplitude", &FeedbackStep::amplitude);
    f("duration", &FeedbackStep::duration);
    f("delay", &FeedbackStep::delay);
    f("clip", &FeedbackStep::clip).Names(AssetKind::Sound);
    f("count", &FeedbackStep::count);
}

// Only settings are listed; the runs and the clock are play state, built by Initialization and
// PlayFeedbacks.
void FeedbackPlayer::Reflect(Fields<FeedbackPlayer>& f) {
    f("steps", &FeedbackPlayer::steps);
    f("playOnEnable", &FeedbackPlayer::playOnEnable);
    f("loop", &FeedbackPlayer::loop);
    f("unscaledTime", &FeedbackPlayer::unscaledTime);
}

void FeedbackPlayer::SetSoundHook(std::function<void(const std::string&)> hook) {
    SoundHook() = hook ? std::move(hook) : PlayOnEffectTrack;
}

void FeedbackPlayer::Initialization() {
    // Must come before the runs are replaced: stopping needs their rest values, and TakeRest below
    // would otherwise record a target in mid-effect as its rest.
    if (playing_) StopFeedbacks();
    // runs_[i] belongs to steps[i]; Advance and Fire index both with the same i.
    runs_.assign(steps.size(), Run{});
    for (size_t i = 0; i < steps.size(); ++i) {
        const FeedbackStep& s = steps[i];
        Run& r = runs_[i];
        if (s.type == "ScalePunch")
            r.kind = Kind::ScalePunch;
        else if (s.type == "PositionShake")
            r.kind = Kind::PositionShake;
        else if (s.type == "SetActive")
            r.kind = Kind::SetActive;
        else if (s.type == "PlaySound")
            r.kind = Kind::PlaySound;
        else if (s.type == "ParticleBurst")
            r.kind = Kind::ParticleBurst;
        else
            Log::Warning(fmt::format("FeedbackPlayer '{}': step {} has the unknown type '{}'",
                                     name(), i, s.type));
        GameObject* go = s.target ? s.target.get() : gameObject();
        r.transform = go->transform();
    }
    initialized_ = true;
    TakeRest();
}

void FeedbackPlayer::TakeRest() {
    for (Run& r : runs_) {
        Transform* t = r.transform.get();
        if (!t) continue;
        if (r.kind == Kind::ScalePunch) r.rest = t->localScale();
        if (r.kind == Kind::PositionShake) r.rest = t->localPosition();
    }
}

void FeedbackPlayer::RestoreRunning() {
    for (Run& r : runs_) {
        // Only timed steps under way have moved their target: instant steps set both flags
        // together, and a finished timed step has already written its rest value.
        if (!r.fired || r.done) continue;
        Transform* t = r.transform.get();
        if (!t) continue;
        if (r.kind == Kind::ScalePunch) t->SetLocalScale(r.rest);
        if (r.kind == Kind::PositionShake) t->SetLocalPosition(r.rest);
    }
}

void FeedbackPlayer::PlayFeedbacks() {
    // Catches steps added or removed, but not a type or target edited in place, which takes effect
    // only after another Initialization. Delays, durations and amounts are read live.
    if (!initialized_ || runs_.size() != steps.size()) Initialization();
    // While playing, targets are displaced, so the stored rest values are put back. When idle,
    // they are taken anew, so a scale changed between plays becomes the new rest.
    if (playing_)
        RestoreRunning();
    else
        TakeRest();
    for (Run& r : runs_) r.fired = r.done = false;
    elapsed_ = 0;
    playing_ = true;
    // Steps without a delay fire inside this call, so a play of instant steps only can be over
    // before it returns.
    Advance(0);
}

void FeedbackPlayer::StopFeedbacks() {
    if (!playing_) return;
    RestoreRunning();
    playing_ = false;
}

bool FeedbackPlayer::Fire(size_t i) {
    const FeedbackStep& s = steps[i];
    switch (runs_[i].kind) {
        case Kind::SetActive:
            for (auto& ref : s.targets)
                if (GameObject* go = ref.get()) go->SetActive(s.active);
            break;
        case Kind::PlaySound:
            if (SoundHook()) SoundHook()(s.clip);
            break;
        case Kind::ParticleBurst: {
            GameObject* go = s.target ? s.target.get() : gameObject();
            auto* ps = go ? go->GetComponent<UIParticleSystem>() : nullptr;
            if (ps)
                ps->Emit(s.count);
            else
                Log::Warning(
                    fmt::format("FeedbackPlayer '{}': step {} has no particle system", name(), i));
            break;
        }
        default:
            break;
    }
    // A SetActive step may switch off the player's own object; OnDisable then clears playing_
    // during the loop above.
    return playing_;
}

void FeedbackPlayer::Advance(float deltaTime) {
    elapsed_ += deltaTime;
    bool finished = true;
    for (size_t i = 0; i < runs_.size(); ++i) {
        Run& r = runs_[i];
        const FeedbackStep& s = steps[i];
        if (r.done || r.kind == Kind::Unknown) continue;
        // Seconds since this step's own start: with a delay of 0.5 and 0.4 elapsed, t is -0.1 and
        // the step keeps the play open.
        float t = static_cast<float>(elapsed_) - s.delay;
        if (t < 0) {
            finished = false;
            continue;
        }
        if (r.kind == Kind::SetActive || r.kind == Kind::PlaySound ||
            r.kind == Kind::ParticleBurst) {
            // Marked before firing, because Fire can call back into this player and reset the
            // flags; marking afterwards would overwrite that.
            r.fired = r.done = true;
            if (!Fire(i)) return;
            continue;
        }
        Transform* tr = r.transform.get();
        if (!tr) {
            // A step whose target is gone counts as done, so it cannot hold the play open.
            r.done = true;
            continue;
        }
        r.fired = true;
        // A zero duration gives p = 1 and ends the step at once, without a division.
        float p = s.duration > 0 ? t / s.duration : 1.0f;
        if (p >= 1) {
            r.done = true;
            if (r.kind == Kind::ScalePunch)
                tr->SetLocalScale(r.rest);
            else
                tr->SetLocalPosition(r.rest);
            continue;
        }
        finished = false;
        // Computed from the rest value, not the current one, so offsets don't pile up over frames.
        // Halfway through, an amount of 0.2 gives rest - 0.1.
        if (r.kind == Kind::ScalePunch)
            tr->SetLocalScale(r.rest + s.amount * Punch(p));
        else
            tr->SetLocalPosition(r.rest + ShakeDirection(t) * (s.amplitude * (1.0f - p)));
    }
    if (!finished) return;
    playing_ = false;
    // A looping player starts over on the next frame.
    if (loop) {
        // Unlike PlayFeedbacks, this keeps the old rest values and fires nothing yet; time past
        // the end is dropped, not carried over.
        for (Run& r : runs_) r.fired = r.done = false;
        elapsed_ = 0;
        playing_ = true;
    }
}

void FeedbackPlayer::Update() {
    if (playing_) Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void FeedbackPlayer::OnEnable() {
    if (playOnEnable) PlayFeedbacks();
}

void FeedbackPlayer::OnDisable() {
    StopFeedbacks();
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::FeedbackPlayer, FeedbackPlayer)
