// TipsClickHandler: the tip's payment.
#include "police/TipsClickHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "framework/common/Format.h"
#include "police/StationSystem.h"
#include "state/GameData.h"

// Pays the tip at most once: the flag is set before anything else, so a second tap that arrives
// before the object is gone returns at once.
void TipsClickHandler::Collect() {
    if (taken_) return;
    taken_ = true;
    if (auto* box = gameObject()->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    // The floor is written back to the field, so the popup shows the same amount that was paid.
    if (money < ::Money(1, 0)) money = ::Money(1, 0);
    GameData::MoneyIncrease(money);
    StationSystem::Instance()->ShowMoneyPopup(transform()->position(),
                                              Kelvo::Common::Format::NumToKMB(money));
    engine::Object::Destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(TipsClickHandler)
