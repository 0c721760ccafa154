// AreaEntity: registration, the offered look, the built look and the price colour.
#include "world/AreaEntity.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "framework/common/Format.h"
#include "framework/common/ListExtensions.h"
#include "framework/common/Tools.h"
#include "framework/event/EventName.h"
#include "framework/event/EventSystem.h"
#include "state/GameData.h"
#include "state/config/ExcelConfig.h"
#include "world/AreaClickHandler.h"
#include "world/ExpManager.h"

namespace {
// Switches an area between its looks by turning named child objects on and off. Resolve caches
// those children, Show skips the missing ones, and FindText looks the labels up beneath the cached
// lock UI. Init comes before ShowNextUnlock, whose level test uses UnlockLv, and the price stored
// by the offer is what later money events colour against. Those events arrive through the listener
// added in OnEnable and dropped in UpdateUnlockUi.
constexpr const char* kLookRoot = "Area_lock/LockUi/LockUi/Canvas/LockUi";

bool IsUnlocked(int areaId) {
    const auto& areas = GameData::UnlockedAreas();
    return std::find(areas.begin(), areas.end(), areaId) != areas.end();
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void AreaEntity::Reflect(engine::Fields<AreaEntity>& f) {
    f("areaId", &AreaEntity::areaId);
    f("cost_text", &AreaEntity::cost_text);
}

void AreaEntity::Init(int id) {
    areaId = id;
    Resolve();
    if (engine::Transform* ui = transform()->Find("UiNode")) UiNode = ui;
    const ExcelConfig* config = ExcelConfig::Instance();
    const Area_Entity* row =
        config ? Kelvo::Common::ListExtensions::Get(config->Area.Data, id) : nullptr;
    // Without a row UnlockLv keeps its value, 0 by default, so the level test in ShowNextUnlock
    // passes at level 0 or above.
    if (!row) {
        engine::Log::Error(fmt::format("Area '{}': the Area table has no row {}; it needs no level",
                                       gameObject()->name, id));
        return;
    }
    UnlockLv = row->unlockLv;
}

void AreaEntity::ShowNextUnlock(const std::string& name, Money unlockMoney) {
    const Nodes& n = Resolve();
    areaName = name;
    // Stored ahead of the level test, so a later money change colours the price against this offer
    // even when the buyable look was not set.
    unlockCost = unlockMoney;
    gameObject()->SetActive(true);
    Show(n.areaLock, true);
    Show(n.artNode, false);
    Show(n.rooms, false);
    // With UnlockLv 5 and level 4 the call ends here: the lock object is on, but the name, the
    // price text and both looks stay as they were.
    if (ExpManager::Instance()->Level() < UnlockLv) return;  // the level-needed look is set there
    Show(n.unlockLook, true);
    Show(n.lockedLook, false);
    if (engine::Text* label = FindText("RoomNameText (TMP)")) label->SetText(areaName);
    cost_text = FindText("RoomNameText (TMP)_1");
    if (cost_text) cost_text->SetText(Kelvo::Common::Format::NumToKMB(unlockCost));
    ColourPrice();
}

void AreaEntity::Unlock() {
    const Nodes& n = Resolve();
    if (areaId != 0) Show(n.areaLock, false);
    Show(n.artNode, true);
    Show(n.rooms, true);
    // The box colliders on the area's own object go off; those on child objects are not touched.
    for (engine::BoxCollider* box : gameObject()->GetComponents<engine::BoxCollider>())
        box->SetEnabled(false);
    if (auto* click = gameObject()->GetComponent<AreaClickHandler>()) click->SetEnabled(false);
}

void AreaEntity::UpdateUnlockUi() {
    // A bought area drops its listener here, on the first money change that finds its id in the
    // unlocked list, not in Unlock itself.
    if (IsUnlocked(areaId)) {
        Kelvo::Event::EventSystem::RemoveListener<&AreaEntity::UpdateUnlockUi>(
            Kelvo::Event::EventName::OnMoneyChanged, this);
        return;
    }
    // Still unset when the level was too low at the offer.
    if (!cost_text) cost_text = FindText("RoomNameText (TMP)_1");
    ColourPrice();
}

void AreaEntity::OnEnable() {
    Kelvo::Event::EventSystem::AddListener<&AreaEntity::UpdateUnlockUi>(
        Kelvo::Event::EventName::OnMoneyChanged, this);
}

const AreaEntity::Nodes& AreaEntity::Resolve() {
    if (nodes_.resolved) return nodes_;
    // Set before the lookups, so a missing child stays null and is neither searched for nor logged
    // again.
    nodes_.resolved = true;
    nodes_.areaLock = Child("Area_lock");
    nodes_.lockUi = Child("Area_lock/LockUi");
    nodes_.unlockLook = Child(fmt::format("{}/UnLock", kLookRoot).c_str());
    nodes_.lockedLook = Child(fmt::format("{}/Locked", kLookRoot).c_str());
    nodes_.artNode = Child("ArtNode");
    nodes_.rooms = Child("Rooms");
    return nodes_;
}

engine::GameObject* AreaEntity::Child(const char* path) {
    engine::Transform* t = transform()->Find(path);
    if (!t) {
        engine::Log::Error(
            fmt::format("Area '{}': no child \"{}\"; the steps that show it are "
                        "skipped",
                        gameObject()->name, path));
        return nullptr;
    }
    return t->gameObject();
}

engine::Text* AreaEntity::FindText(const char* name) {
    engine::GameObject* root = Resolve().lockUi.get();
    engine::GameObject* go =
        root ? Kelvo::Common::Tools::FindChildRecursively(root, name) : nullptr;
    engine::Text* text = go ? go->GetComponent<engine::Text>() : nullptr;
    // One flag serves both texts: if the name and the price are both missing, only the first one
    // looked for is logged.
    if (!text && !nodes_.textReported) {
        nodes_.textReported = true;  // money changes look again; say it once
        engine::Log::Error(fmt::format("Area '{}': no text \"{}\" beneath \"Area_lock/LockUi\"",
                                       gameObject()->name, name));
    }
    return text;
}

void AreaEntity::ColourPrice() {
    if (cost_text) cost_text->color = GameData::IsMoneyEnough(unlockCost) ? kAffordable : kTooDear;
}

ENGINE_REGISTER_COMPONENT(AreaEntity)
