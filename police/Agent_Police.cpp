// Agent_Police: the chase, the arrest sequence, sleep, tips and the retarget on touch.
#include "police/Agent_Police.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/common/Format.h"
#include "framework/common/MonoExtensions.h"
#include "police/Agent_Criminal.h"
#include "police/CriminalSystem.h"
#include "police/NavmeshPathDraw.h"
#include "police/StationSystem.h"
#include "police/TipsClickHandler.h"
#include "state/AudioController.h"
#include "state/GameData.h"
#include "world/StationEntity.h"
#include "world/StationManager.h"
#include "world/WorldManager.h"

using Kelvo::Common::MonoExtensions;

// Runs a police car as a state machine in Update, with the arrest itself in a coroutine beside it.
// AssignCriminal starts a chase; when the car is close enough, Update calls ArrestCrimial, which
// claims the criminal and starts Arresting, then halts the car and goes Idle. When Arresting ends,
// the car sleeps or takes the closest criminal, which starts the round again. Car and criminal
// refer to each other through target and the criminal's police field, so both sides have to be
// kept in step. arresting_ spans the coroutine and holds off a second arrest, a wake-up or a
// retarget on touch.
void Agent_Police::Reflect(engine::Fields<Agent_Police>& f) {
    engine::ReflectBase<Agent_Base>(f);
    f("target", &Agent_Police::target);
    f("appearEffect", &Agent_Police::appearEffect);
    f("pathDraw", &Agent_Police::pathDraw);
    f("stationId", &Agent_Police::stationId);
    f("catchDistance", &Agent_Police::catchDistance);
    f("stopDistance", &Agent_Police::stopDistance);
    f("criminalObstacleSize", &Agent_Police::criminalObstacleSize);
    f("willBlockTheRoad", &Agent_Police::willBlockTheRoad);
    f("dottips", &Agent_Police::dottips);
    f("bubble_talk", &Agent_Police::bubble_talk);
    f("changeTargetDistance", &Agent_Police::changeTargetDistance);
    f("policeModel", &Agent_Police::policeModel);
    f("sleepChance", &Agent_Police::sleepChance);
    f("wakeupHandler", &Agent_Police::wakeupHandler);
    f("tipsAppearChance", &Agent_Police::tipsAppearChance);
    f("tipsMoneyRatio", &Agent_Police::tipsMoneyRatio);
    f("tipsPrefab", &Agent_Police::tipsPrefab);
    f("recalculateTime", &Agent_Police::recalculateTime);
}

::Money Agent_Police::ArrestIncome() {
    return ::Money();
}

// The old criminal is released only if its police field still names this car, since another car
// may have claimed it by then. The new criminal's police field is left to the caller;
// AssignCriminal and OnTriggerEnter set it right after.
void Agent_Police::Target(engine::GameObject* criminal) {
    if (engine::GameObject* old = target.get(); old && old != criminal) {
        Agent_Criminal* c = old->GetComponent<Agent_Criminal>();
        if (c && c->police.get() == gameObject()) c->police = nullptr;
    }
    target = criminal;
    if (pathDraw) pathDraw->destination = criminal;
}

// Null both without a target and when the target has no Agent_Criminal. A non-null result
// therefore also means that target is set, which Update relies on when it reads the target's
// position.
Agent_Criminal* Agent_Police::TargetCriminal() const {
    return target ? target->GetComponent<Agent_Criminal>() : nullptr;
}

void Agent_Police::AssignCriminal(Agent_Criminal* criminal) {
    if (!criminal) return;
    Target(criminal->gameObject());
    criminal->police = gameObject();
    state = VehicleState::Chasing;
    // The last arrest left the agent stopped by Halt; unless that is lifted, a new destination
    // would not move the car.
    Resume();
}

void Agent_Police::WakeUp() {
    if (arresting_) return;
    // Idle comes first so that the car waits when there is no criminal; AssignCriminal overwrites
    // it with Chasing.
    state = VehicleState::Idle;
    if (sleepEffect) sleepEffect->SetActive(false);
    if (Agent_Criminal* c = CriminalSystem::Instance()->GetClosestCriminal(this)) AssignCriminal(c);
}

void Agent_Police::Start() {
    if (appearEffect) {
        appearEffect->Initialization();
        appearEffect->PlayFeedbacks();
    }
    // If any step of this lookup fails, sleepEffect stays empty, and its uses test for that.
    if (transform()->childCount() > 0)
        if (engine::Transform* ui = transform()->GetChild(0)->Find("UiNode");
            ui && ui->childCount())
            if (engine::Transform* s = ui->GetChild(0)->Find("Sleep_talk"))
                sleepEffect = s->gameObject();
    if (const engine::GameObject* handler = engine::Templates::Get(wakeupHandler))
        engine::Instantiate(handler, transform());
    if (agent) agent->speed = speed;
    // Only a car that is still waiting starts on its own; one already given a chase keeps it.
    MonoExtensions::Delay(this, kStartDelay, [this] {
        // With no target, the next Update puts the car back to Idle.
        if (state == VehicleState::Idle && !arresting_) state = VehicleState::Chasing;
    });
    if (dottips) dottips->SetActive(true);
    if (bubble_talk) bubble_talk->SetActive(false);
    const ::AudioData& clips = WorldManager::Clips();
    AudioController::PlaySfx(clips.Effect_car_spawn, transform()->position(), transform());
    engine::SoundHandle siren =
        AudioController::PlaySfx(clips.Effect_siren_wail, transform()->position(), transform());
    // The handle is captured by value because the callback runs long after Start has returned.
    MonoExtensions::Delay(this, 5, [siren] { AudioController::StopAudio(siren); });
}

void Agent_Police::Update() {
    if (state == VehicleState::Chasing) {
        Agent_Criminal* criminal = TargetCriminal();
        // A target caught by another car (or gone) is no longer chased.
        if (criminal && !CriminalSystem::Instance()->IsAtLarge(criminal)) {
            Target(nullptr);
            StationSystem::Instance()->AssignCriminalToPolice(this);
            // Read again, since the station system may have given this car a new target in the
            // call above.
            criminal = TargetCriminal();
        }
        if (!criminal) {
            // target can still hold an object that has no Agent_Criminal; it is dropped too.
            if (target) Target(nullptr);
            state = VehicleState::Idle;
            return;
        }
        ShowRoute(true);
        time += engine::Time::deltaTime();
        // The path is renewed at intervals, not every frame. With recalculateTime 0.5 and frames
        // of 0.2 s, time passes the limit at 0.6 in the third frame and starts again from 0.
        if (time > recalculateTime) {
            time = 0;
            if (agent && agent->isOnNavMesh())
                agent->SetDestination(target->transform()->position());
        }
        float d =
            engine::Vector3::Distance(transform()->position(), target->transform()->position());
        if (d < catchDistance) {
            AudioController::PlaySfx(WorldManager::Clips().Effect_car_intercept,
                                     transform()->position());
            // The criminal's component and agent are switched off before the arrest starts, so
            // that its agent does not carry it on while the sequence plays.
            criminal->SetEnabled(false);
            if (criminal->agent) criminal->agent->SetEnabled(false);
            ArrestCrimial();
            Halt();
            // Leaving Chasing keeps this branch from running again next frame while the coroutine
            // goes on.
            state = VehicleState::Idle;
        }
    } else if (state == VehicleState::Intercept) {
        Agent_Criminal* criminal = TargetCriminal();
        // Here arrival is measured to the agent's destination, not to the criminal, who may be
        // somewhere else.
        if (criminal && agent &&
            engine::Vector3::Distance(transform()->position(), agent->destination()) <
                kInterceptArrival) {
            ArrestCrimial();
            Halt();
            state = VehicleState::Idle;
        }
    }
}

void Agent_Police::ArrestCrimial() {
    Agent_Criminal* criminal = TargetCriminal();
    // BeenArrested is asked last, so it is called only for a real criminal and a car that is free
    // to arrest; if it answers false, no sequence starts.
    if (arresting_ || !criminal || !CriminalSystem::Instance()->BeenArrested(criminal)) return;
    arresting_ = true;
    // Other cars after the same criminal are sent elsewhere first. Their retargeting can clear the
    // criminal's police field, so the field is set to this car only after the loop.
    for (const auto& other : StationSystem::Instance()->policeList)
        if (other && other.get() != this && other->Target() == criminal->gameObject())
            StationSystem::Instance()->AssignCriminalToPolice(other.get());
    // The caught criminal is this car's alone.
    criminal->police = gameObject();
    float arrestTime = 0;
    const auto& stations = StationManager::Instance()->Stations();
    if (auto it = stations.find(stationId); it != stations.end() && it->second)
        arrestTime = it->second->Time();
    else
        engine::Log::Warning("Agent_Police '" + name() + "': station " + std::to_string(stationId) +
                             " is not in the station registry; the arrest takes no time");
    StartCoroutine(Arresting(arrestTime));
}

void Agent_Police::MakeOfficer() {
    const engine::GameObject* tmpl = engine::Templates::Get(policeModel);
    // Without a template policeInstance stays empty; the arrest then runs without an officer, and
    // the next one tries again.
    if (!tmpl) return;
    // The officer is a child of the car and is made once: Arresting hides it at the end and shows
    // it again next time.
    policeInstance = engine::Instantiate(tmpl, transform());
    engine::Transform* figure = policeInstance->transform();
    if (engine::Transform* s = figure->Find("UiNode/Canvas/Slider_Cirle")) {
        slider_circle = s->gameObject();
        if (s->childCount() > 1)
            circle = s->GetChild(1)->gameObject()->GetComponent<engine::Image>();
    }
    auto player = [figure](const char* n) -> engine::FeedbackPlayer* {
        engine::Transform* t = figure->Find(std::string("MMFPlay/") + n);
        return t ? t->gameObject()->GetComponent<engine::FeedbackPlayer>() : nullptr;
    };
    appera = player("MMFPlay_Police_Appear");
    loop = player("MMFPlay_Police_Loop");
    disappear = player("MMFPlay_Police_Disappear");
    // A player that was not found is null and is skipped here, as it is at each later use.
    for (engine::FeedbackPlayer* p : {appera.get(), loop.get(), disappear.get()})
        if (p) p->Initialization();
}

engine::Sequence Agent_Police::Arresting(float arrestTime) {
    // The coroutine keeps its own reference, because target may change and the criminal may be
    // gone after any wait; that is why it is tested again further down.
    engine::Ref<Agent_Criminal> criminal = TargetCriminal();
    if (dottips) dottips->SetActive(false);
    if (criminal) {
        engine::FeedbackPlayer* arrested = nullptr;
        if (criminal->transform()->childCount() > 0)
            if (engine::Transform* t =
                    criminal->transform()->GetChild(0)->Find("MMFPlay_ThiefArrested"))
                arrested = t->gameObject()->GetComponent<engine::FeedbackPlayer>();
        if (arrested) arrested->Initialization();
        criminal->ChangeToArrestIcon();
        if (arrested) arrested->PlayFeedbacks();
    }
    co_await engine::WaitForSeconds{0.5f};

    if (!policeInstance) MakeOfficer();
    engine::Vector3 criminalAt =
        criminal ? criminal->transform()->position() : transform()->position();
    if (policeInstance) {
        if (slider_circle) slider_circle->SetActive(true);
        policeInstance->SetActive(true);
        engine::Transform* figure = policeInstance->transform();
        // The officer steps out at local x +3 when the car's forward has a positive part along
        // world right, otherwise at -3, also when the two are exactly perpendicular.
        float side = engine::Vector3::Dot(transform()->forward(), engine::Vector3::right()) > 0
                         ? 1.0f
                         : -1.0f;
        figure->SetLocalPosition({3 * side, 0, 0});
        figure->SetLocalRotation(engine::Quaternion::identity());
        // The officer moves by the offset from car to criminal, so it ends beside the criminal,
        // not on it. With the car at (0,0,0), the criminal at (4,0,0) and the officer at (0,0,-3),
        // end is (4,0,-3) and look is (0,0,3).
        engine::Vector3 end = figure->position() + (criminalAt - transform()->position());
        engine::Vector3 look = criminalAt - end;
        engine::Vector3 heading = engine::Quaternion::LookRotation(
                                      look.sqrMagnitude() > 1e-8f ? look : transform()->forward())
                                      .eulerAngles();
        // Negative angles are brought into the positive range: -90 becomes 270.
        for (float* a : {&heading.x, &heading.y, &heading.z})
            if (*a < 0) *a += 360;
        engine::Tween::Move(figure, end, 1).OnComplete([figure, heading] {
            engine::Tween::Rotate(figure, heading, 0.5f);
        });
    }
    if (appera) appera->PlayFeedbacks();
    // The callback clears its own handle, so a handle still set later means the switch is pending.
    // With an arrest time of 0 the officer leaves after about 0.5 s, before this 1 s delay has run
    // out, and the switch must be cancelled.
    appearLoop_ = MonoExtensions::Delay(this, 1, [this] {
        appearLoop_ = {};
        if (appera) appera->StopFeedbacks();
        if (loop) loop->PlayFeedbacks();
    });

    if (circle) circle->fillAmount = 0;
    // The ring fills by frame time: for an arrest time of 2 and frames of 0.5 s it shows 0.25,
    // 0.5, 0.75 and 1. An arrest time of 0 skips the loop.
    for (float t = 0; t < arrestTime;) {
        t += engine::Time::deltaTime();
        if (circle) circle->fillAmount = arrestTime > 0 ? t / arrestTime : 1;
        co_await engine::NextFrame{};
    }
    // The last frame usually overshoots, as 2.02 / 2 = 1.01, and a skipped loop leaves the ring at
    // 0; both end at exactly full.
    if (circle) circle->fillAmount = 1;
    if (criminal) criminal->PlayArrestedEffect();
    co_await engine::WaitForSeconds{0.5f};

    if (dottips) dottips->SetActive(true);
    if (slider_circle) slider_circle->SetActive(false);
    const ::Money income = ArrestIncome();
    if (criminal) {
        // The position is read before the criminal is destroyed below, as the popup needs it.
        criminalAt = criminal->transform()->position();
        StationSystem::Instance()->ShowMoneyPopup(criminalAt,
                                                  Kelvo::Common::Format::NumToKMB(income));
    }
    AudioController::PlaySfx(WorldManager::Clips().Effect_cash_fly, transform()->position());
    if (criminal) {
        criminal->police = nullptr;
        engine::Object::Destroy(criminal->gameObject());
    }
    if (criminal && target.get() == criminal->gameObject()) Target(nullptr);

    bool canSleep = false;
    // The draw comes first, so the station levels are fetched only when it succeeds. A missing
    // entry for key 1, or a level of 0, means no sleep.
    if (engine::Random::value() < sleepChance) {
        auto levels = GameData::StationIdLvDic();
        auto it = levels.find(1);
        if (it != levels.end() && it->second > 0)
            canSleep = StationSystem::Instance()->IsAbleSleep();
    }
    // WakeUp does nothing until arresting_ is cleared, so it cannot undo this state during the
    // wait that follows.
    if (canSleep) state = VehicleState::Sleeping;

    // The appear-to-loop switch belongs to the appear; the officer now leaves.
    if (appearLoop_) StopCoroutine(appearLoop_);
    appearLoop_ = {};
    if (loop) loop->StopFeedbacks();
    if (disappear) disappear->PlayFeedbacks();
    ShowRoute(false);
    co_await engine::WaitForSeconds{0.5f};

    if (policeInstance) policeInstance->SetActive(false);
    if (engine::Random::value() < tipsAppearChance) {
        if (const engine::GameObject* tmpl = engine::Templates::Get(tipsPrefab)) {
            // Subtracting the forward vector puts the tip behind the car.
            engine::Vector3 at = transform()->position() - transform()->forward() * kTipDistance;
            engine::GameObject* tip = engine::Instantiate(tmpl, at, engine::Quaternion::identity());
            if (auto* handler = tip->GetComponent<TipsClickHandler>())
                handler->Init(income * kTipRatio);
        }
    }
    // Cleared after the last wait, so the rest of the coroutine runs without a pause and no frame
    // sees the car free but undecided.
    arresting_ = false;
    if (canSleep) {
        if (sleepEffect) sleepEffect->SetActive(true);
    } else if (Agent_Criminal* next = CriminalSystem::Instance()->GetClosestCriminal(this)) {
        // A car that falls asleep takes no new criminal here; WakeUp makes the same choice later.
        AssignCriminal(next);
    }
}

void Agent_Police::Resume() {
    if (agent && agent->isActiveAndEnabled()) agent->isStopped = false;
}

void Agent_Police::Halt() {
    if (agent && agent->isActiveAndEnabled()) {
        agent->isStopped = true;
        // The path is dropped as well, so after Resume the car has no old route to follow; Update
        // asks for a new one once time passes recalculateTime.
        agent->ResetPath();
    }
}

void Agent_Police::ShowRoute(bool on) {
    // The object is switched only when its state differs, since Update asks for the route in every
    // frame of a chase.
    if (pathDraw && pathDraw->gameObject()->activeSelf() != on)
        pathDraw->gameObject()->SetActive(on);
}

void Agent_Police::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Criminal") || !target || arresting_) return;
    Agent_Criminal* touched = other->gameObject()->GetComponentInParent<Agent_Criminal>(true);
    if (!touched || touched->gameObject() == target.get()) return;
    if (!CriminalSystem::Instance()->IsAtLarge(touched)) return;
    float d = engine::Vector3::Distance(transform()->position(), target->transform()->position());
    // A near target is kept. With changeTargetDistance 10, a target 8 away stays, while one 25
    // away is given up for the criminal just touched.
    if (d <= changeTargetDistance) return;
    Target(touched->gameObject());
    touched->police = gameObject();
}

void Agent_Police::OnDestroy() {
    // The criminal is released only if it still names this car, so another car's claim survives.
    if (Agent_Criminal* c = TargetCriminal(); c && c->police.get() == gameObject())
        c->police = nullptr;
}

ENGINE_REGISTER_COMPONENT(Agent_Police)
