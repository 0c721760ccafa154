// AreaEntity: one wing of the building, on the area's object under the area root. AreaManager
// registers it (Init), offers it when it is next in line (ShowNextUnlock: the lock look with
// its name and price) and opens it once bought (Unlock: the built look and its rooms, the tap
// target off). While enabled and not yet bought it recolours its price on every money change.
//
// Children it finds by name: "Area_lock" (the lock look, with the buyable look "UnLock" and the
// level-too-low look "Locked" in "Area_lock/LockUi/LockUi/Canvas/LockUi", and the name and
// price texts "RoomNameText (TMP)" and "RoomNameText (TMP)_1" beneath "Area_lock/LockUi"),
// "ArtNode" (the built look), "Rooms" (its stations) and "UiNode".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "state/Money.h"

namespace engine {
class Text;
template <class T>
class Fields;
}  // namespace engine

class AreaEntity : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<AreaEntity>& f);

    int areaId = 0;
    Money unlockCost;                  // set when the area is offered
    std::string areaName;              // set when the area is offered
    std::vector<int> NextUnlockAreas;  // not read
    engine::Ref<engine::Transform> UiNode;
    int UnlockLv = 0;                     // player level needed, from the Area table
    engine::Ref<engine::Text> cost_text;  // the price label

    // Stores the id and reads the level needed from the Area table.
    void Init(int areaId);
    // Shows the area with its lock look; when the level allows, the buyable look with the name
    // and the price (white when the money suffices, else red).
    void ShowNextUnlock(const std::string& areaName, Money unlockMoney);
    // The built look: lock hidden (area 0 keeps the scene's), art and rooms shown, tap target
    // off.
    void Unlock();
    // On every money change: recolours the price, or stops listening once the area is bought.
    void UpdateUnlockUi();

    int AreaId() const { return areaId; }
    Money UnlockCost() const { return unlockCost; }

    static constexpr engine::Color kAffordable{1, 1, 1, 1};
    static constexpr engine::Color kTooDear{1, 0, 0, 1};

protected:
    void OnEnable() override;

private:
    struct Nodes {
        bool resolved = false;
        bool textReported = false;
        engine::Ref<engine::GameObject> areaLock, lockUi, unlockLook, lockedLook, artNode, rooms;
    };
    // Finds the named children once; a missing one is logged and its step skipped.
    const Nodes& Resolve();
    engine::GameObject* Child(const char* path);
    engine::Text* FindText(const char* name);
    void ColourPrice();

    Nodes nodes_;
};
