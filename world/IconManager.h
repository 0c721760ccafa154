// IconManager: the scene singleton that finds the game's small pictures by name: the location
// icons of the characters' bubbles (keyed by the character state that shows them) and the
// property icons of the upgrade rows. The image names are design data set on the scene object;
// its start fills the three dictionaries, in array order.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/common/SingletonMono.h"

namespace engine {
class Sprite;
}

class IconManager : public Kelvo::Common::SingletonMono<IconManager> {
public:
    static void Reflect(engine::Fields<IconManager>& f);

    using IconDic = std::map<std::string, std::shared_ptr<engine::Sprite>>;

    // --- Design data: sprite names ---------------------------------------------------------
    std::vector<std::string> roleStateIcon;  // location icons
    std::vector<std::string> propertyIcon1;  // upgrade rows, by the Station rows' icon texts
    std::vector<std::string> propertyIcon2;  // the upgrade rows' second icons

    IconDic RoleStateIconDic;
    IconDic PropertyIcon1Dic;
    IconDic PropertyIcon2Dic;

    // Adds each named picture under its own name. A name already present is logged and the
    // first picture kept; a picture that cannot be loaded is logged and left out.
    static void InitDic(IconDic& dic, const std::vector<std::string>& sprites);
    // The location icon of a character state class (typeid of the state), or null for a class
    // that shows none or a picture that is missing.
    std::shared_ptr<engine::Sprite> GetRoleLocationIcon(std::type_index type) const;
    // The image name the state class shows, or null.
    static const char* LocationIconName(std::type_index type);

protected:
    void Start() override;
};
