// StationButtonHandler: the tap on a station (a press and a release at most 5 pixels apart).
// A built station opens its upgrade panel (the reception hall's is reached only with the
// panel's arrows); an unbuilt one is bought when the player level and the money allow. The station switches it off while it is locked and not yet unlockable.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvents.h"

class StationEntity;

class StationButtonHandler : public engine::Behaviour,
                             public engine::IPointerDownHandler,
                             public engine::IPointerClickHandler {
public:
    static constexpr float kTapSlop = 5.0f;  // pixels between press and release

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnClick();
    // Buys the station when the level and the money allow; otherwise nothing happens.
    void Unlock();

private:
    engine::Ref<StationEntity> entity;
    engine::Vector2 position;  // screen point of the last press
};
