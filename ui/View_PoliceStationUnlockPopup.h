// View_PoliceStationUnlockPopup: the unlock bubble of a locked station (Init) or area (InitArea),
// on the HUD canvas over the world; it follows its world target on the screen after every
// frame's updates. Its button pays the unlock price, builds the station (announcing
// "OnStationLevelUp" with level 1) or opens the area, and hides the bubble. A ground tap hides it
// too (View_MainUI). Nothing in the game calls Init or InitArea: the bubble waits for a caller.
// While enabled it listens to "OnMoneyChanged" (live or greyed button).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "state/Money.h"
#include "state/config/ConfigRows.h"

namespace engine {
class Camera;
class GameObject;
class Text;
class Transform;
template <class T>
class Fields;
}  // namespace engine

class StationEntity;

class View_PoliceStationUnlockPopup : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<View_PoliceStationUnlockPopup>& f);

    engine::Ref<engine::GameObject> unlock_obj;  // the unlock button, shown when affordable
    engine::Ref<engine::Text> price_text;
    engine::Ref<engine::GameObject> grey_obj;  // the greyed button
    engine::Ref<engine::Text> price2_text;

    engine::Vector3 offset{0, 10, 0};  // world units above the target where the bubble hangs

    // Each shows the bubble; an unknown or already built station, or an unknown area, logs and
    // leaves the bubble as it was.
    void Init(int stationId, engine::Transform* target);
    void InitArea(int areaId, engine::Transform* target);
    // Pays and unlocks; nothing without the money.
    void OnUnlockBtnClicked();
    void OnMoneyChanged();

    int StationId() const { return stationId; }
    const Money& UnlockCost() const { return unlockCost; }
    engine::Transform* UnlockBtnTrans() const;

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Show(int id, engine::Transform* follow);
    void FollowTarget();
    void RefreshButtons();

    int stationId = 0;  // the station id, or the area id for an area
    engine::Ref<StationEntity> stationEntity;
    const Area_Entity* areaEntity = nullptr;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Camera> mainCamera;
    Money unlockCost;
};
