// AreaClickHandler: the tap on a locked area, on the area's object beside its box collider. A
// press and a release at most 5 pixels apart buy the area when the player level and the money
// allow: the unlock sound, the price spent, the area opened, the camera sent to its first room.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"

class AreaEntity;

namespace engine {
template <class T>
class Fields;
class Transform;
}  // namespace engine

class AreaClickHandler : public engine::Behaviour,
                         public engine::IPointerDownHandler,
                         public engine::IPointerClickHandler {
public:
    static void Reflect(engine::Fields<AreaClickHandler>& f);

    static constexpr float kTapSlop = 5;  // pixels a tap may move between press and release

    engine::Ref<AreaEntity> entity;
    engine::Vector2 position;  // screen point of the last press

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    // Buys the area if the level and the money allow; otherwise does nothing.
    void Unlock();

private:
    // Flies the main camera to the bought area's first room.
    static void MoveCameraTo(engine::Transform* firstRoom);
};
