// Door: a door of the building that swings open by itself, away from the character who comes
// near, and closes once nobody is near. Its two DoorTrigger volumes (inner and outer side) count
// the characters inside and call RefreshStatus. While it stands open a navigation obstacle in
// the leaf (switched on 0.7 s of game time after the opening) sends walkers round the leaf;
// closed, the doorway is free to walk through. `Auto` doors play their feedback player on every
// opening and closing. The whole door is on the "IgnoreRaycast" layer: it never takes a tap.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/Sequence.h"

namespace engine {
class Animator;
class FeedbackPlayer;
class NavMeshObstacle;
}  // namespace engine
class DoorTrigger;

class Door : public engine::Behaviour {
public:
    enum class EDoorType : int { Push = 0, Pull = 1 };
    enum class EDoorStatus : int { Close = 0, OutOpen = 1, InnerOpen = 2 };
    enum class EDoorSoundType : int { Manual = 0, Auto = 1 };

    static void Reflect(engine::Fields<Door>& f);

    EDoorType _doorType = EDoorType::Push;
    EDoorSoundType _doorSoundType = EDoorSoundType::Manual;
    engine::Ref<DoorTrigger> _innerTrigger;  // volume on the inner side
    engine::Ref<DoorTrigger> _outTrigger;    // volume on the outer side
    int outOpenCount = 0;                    // forced openings from the outer side still in force
    int innerOpenCount = 0;                  // forced openings from the inner side still in force
    engine::Ref<engine::FeedbackPlayer> autoDoorPlayer;  // `Auto` doors only; may be none
    std::string lastAniName;                             // the last animation trigger fired

    // Opens as if a character came from the outer side (true) or the inner side (false); the
    // opening holds until a character is seen in a volume.
    void ForceOpenDoor(bool isOutToIn);
    // Re-evaluates the status from the two counts and the forced openings. An open door never
    // swings over to the other side: it closes first.
    void RefreshStatus();
    // Fires an animation trigger unless it is the last one fired.
    void PlayAni(std::string_view aniName);

    EDoorStatus DoorStatus() const { return _doorStatus; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void RefreshAni(EDoorStatus tempState);
    void SetObstacle(bool on);

    engine::Ref<engine::Animator> _ani;  // the first among the door's children
    EDoorStatus _doorStatus = EDoorStatus::Close;
    engine::Ref<engine::NavMeshObstacle> _navObstacle;  // the first among the children; may be none
    engine::Coroutine _delaySequence;  // the pending step that switches the obstacle on
};
