// Door: status from the two volumes and the forced openings, animation and obstacle.
#include "world/Door.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/nav/NavMeshObstacle.h"
#include "framework/common/MonoExtensions.h"
#include "framework/common/Tools.h"
#include "world/DoorTrigger.h"

namespace {
// Turns trigger counts and forced openings into one door status, then into an animation and an
// obstacle state. RefreshStatus decides and RefreshAni applies; ForceOpenDoor and the two triggers
// call the first. The animator and obstacle are found in Awake, for OnEnable to put the door in
// its closed state; OnEnable also binds the triggers, which clears their counts.
constexpr float kObstacleDelay = 0.7f;  // game seconds from an opening to the obstacle
}

void Door::Reflect(engine::Fields<Door>& f) {
    f("_doorType", &Door::_doorType);
    f("_doorSoundType", &Door::_doorSoundType);
    f("_innerTrigger", &Door::_innerTrigger);
    f("_outTrigger", &Door::_outTrigger);
}

void Door::ForceOpenDoor(bool isOutToIn) {
    if (isOutToIn) {
        outOpenCount += 1;
    } else {
        innerOpenCount += 1;
    }
    RefreshStatus();
}

void Door::RefreshStatus() {
    const int inner = _innerTrigger ? _innerTrigger->TriggerCount() : 0;
    const int outer = _outTrigger ? _outTrigger->TriggerCount() : 0;
    const bool push = _doorType == EDoorType::Push;
    // Someone on the inner side: a push door opens outward, a pull door inward.
    const EDoorStatus fromInner = push ? EDoorStatus::OutOpen : EDoorStatus::InnerOpen;
    const EDoorStatus fromOuter = push ? EDoorStatus::InnerOpen : EDoorStatus::OutOpen;
    EDoorStatus wanted = EDoorStatus::Close;
    if (inner + outer + outOpenCount + innerOpenCount == 0) {
        wanted = EDoorStatus::Close;
    } else if (inner >= 1 || outer >= 1) {
        // The inner side wins when both are occupied: a push door with one character on each side
        // wants OutOpen.
        wanted = inner >= 1 ? fromInner : fromOuter;
        outOpenCount = innerOpenCount = 0;  // a character seen ends the forced openings
    } else if (innerOpenCount >= 1) {
        wanted = fromInner;
    } else if (outOpenCount >= 1) {
        wanted = fromOuter;
    }
    if (wanted == _doorStatus) return;
    // A change between OutOpen and InnerOpen is ignored: _doorStatus keeps the old side until a
    // later call wants Close.
    if (wanted == EDoorStatus::Close || _doorStatus == EDoorStatus::Close) RefreshAni(wanted);
}

void Door::PlayAni(std::string_view aniName) {
    // Without an animator the name is not recorded, so lastAniName holds only triggers that were
    // sent.
    if (!_ani || aniName == lastAniName) return;
    Kelvo::Common::Tools::PlayTriggerAni(_ani.get(), aniName);
    lastAniName = aniName;
}

void Door::Awake() {
    _ani = GetComponentInChildren<engine::Animator>(true);
    _navObstacle = GetComponentInChildren<engine::NavMeshObstacle>(true);
    SetObstacle(false);
    if (_doorSoundType == EDoorSoundType::Auto) {
        autoDoorPlayer = GetComponentInChildren<engine::FeedbackPlayer>(true);
        if (autoDoorPlayer) autoDoorPlayer->Initialization();
    }
}

void Door::OnEnable() {
    if (_innerTrigger) _innerTrigger->Init(this);
    if (_outTrigger) _outTrigger->Init(this);
    _doorStatus = EDoorStatus::Close;
    PlayAni("IdleClose");
    SetObstacle(false);
}

void Door::RefreshAni(EDoorStatus tempState) {
    // Kept because the closing animation depends on the side the door was open to, which the next
    // line overwrites.
    const EDoorStatus previous = _doorStatus;
    _doorStatus = tempState;
    // A door that closes within 0.7 s would otherwise get its obstacle switched on afterwards,
    // blocking the closed doorway for walkers.
    if (_delaySequence) {
        StopCoroutine(_delaySequence);
        _delaySequence = {};
    }
    if (tempState == EDoorStatus::Close) {
        PlayAni(previous == EDoorStatus::InnerOpen ? "InnerClose"
                : previous == EDoorStatus::OutOpen ? "OutClose"
                                                   : "IdleClose");
        SetObstacle(false);
    } else {
        PlayAni(tempState == EDoorStatus::InnerOpen ? "InnerOpen" : "OutOpen");
        _delaySequence = Kelvo::Common::MonoExtensions::Delay(this, kObstacleDelay, [this] {
            SetObstacle(true);
            // Forgets the finished step, so the next RefreshAni does not try to stop a coroutine
            // that has already run.
            _delaySequence = {};
        });
    }
    if (_doorSoundType == EDoorSoundType::Auto && autoDoorPlayer) autoDoorPlayer->PlayFeedbacks();
}

void Door::SetObstacle(bool on) {
    if (_navObstacle) _navObstacle->SetEnabled(on);
}

ENGINE_REGISTER_COMPONENT(Door)
