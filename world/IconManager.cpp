// IconManager: the dictionaries and the location icon of each character state.
#include "world/IconManager.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Sprite.h"
#include "roles/RoleState_Reporting.h"
#include "roles/RoleState_Room_Gym.h"
#include "roles/RoleState_Room_Lounge.h"
#include "roles/RoleState_Room_MeetingRoom.h"
#include "roles/RoleState_Room_President.h"
#include "roles/RoleState_Room_Toilet.h"

// Turns lists of picture names into name-to-sprite maps once, at start, and later answers lookups
// by character state. A lookup takes two steps: a fixed table gives the state's picture name, then
// the location map gives the sprite. Until the start hook has run the maps are empty, so lookups
// give null.
void IconManager::Reflect(engine::Fields<IconManager>& f) {
    f("roleStateIcon", &IconManager::roleStateIcon);
    f("propertyIcon1", &IconManager::propertyIcon1);
    f("propertyIcon2", &IconManager::propertyIcon2);
}

void IconManager::InitDic(IconDic& dic, const std::vector<std::string>& sprites) {
    for (const std::string& name : sprites) {
        if (dic.count(name)) {
            engine::Log::Error(fmt::format(
                "IconManager: the image name '{}' is given twice; the first image is kept", name));
            continue;
        }
        // Only loaded sprites are stored, so a name whose load failed is tried again if the list
        // repeats it, not reported as a duplicate.
        if (std::shared_ptr<engine::Sprite> sprite = engine::Sprite::Get(name))
            dic.emplace(name, std::move(sprite));
    }
}

const char* IconManager::LocationIconName(std::type_index type) {
    static const std::pair<std::type_index, const char*> kTable[] = {
        {typeid(RoleState_Room_President), "icon_SpecialDocuments"},
        {typeid(RoleState_Reporting), "icon_SpecialDocuments"},
        {typeid(RoleState_Room_Toilet), "icon_Toilet"},
        {typeid(RoleState_Room_Lounge), "icon_lounge"},
        {typeid(RoleState_Room_MeetingRoom), "icon_MeetingRoom"},
        {typeid(RoleState_Room_Gym), "icon_gym"},
    };
    // The match is on the exact class: a class derived from a listed state finds nothing.
    for (const auto& [state, name] : kTable)
        if (state == type) return name;
    return nullptr;
}

std::shared_ptr<engine::Sprite> IconManager::GetRoleLocationIcon(std::type_index type) const {
    const char* name = LocationIconName(type);
    if (!name) return nullptr;
    // The table's name must also stand in roleStateIcon, spelled with the same case, or the result
    // is null.
    auto it = RoleStateIconDic.find(name);
    return it == RoleStateIconDic.end() ? nullptr : it->second;
}

void IconManager::Start() {
    InitDic(RoleStateIconDic, roleStateIcon);
    InitDic(PropertyIcon1Dic, propertyIcon1);
    InitDic(PropertyIcon2Dic, propertyIcon2);
}

ENGINE_REGISTER_COMPONENT(IconManager)
