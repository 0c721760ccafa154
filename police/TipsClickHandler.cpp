// TipsClickHandler and PoliceCarWakeupHandler: the two taps of the police mode.
#include "police/TipsClickHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "framework/common/Format.h"
#include "police/Agent_Police.h"
#include "police/StationSystem.h"
#include "state/GameData.h"

void TipsClickHandler::Collect() {
    if (taken_) return;
    taken_ = true;
    if (auto* box = gameObject()->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    if (money < ::Money(1, 0)) money = ::Money(1, 0);
    GameData::MoneyIncrease(money);
    StationSystem::Instance()->ShowMoneyPopup(transform()->position(),
                                              Kelvo::Common::Format::NumToKMB(money));
    engine::Object::Destroy(gameObject());
}

void PoliceCarWakeupHandler::OnPointerClick(engine::PointerEventData&) {
    if (Agent_Police* car = gameObject()->GetComponentInParent<Agent_Police>(true)) car->WakeUp();
}

ENGINE_REGISTER_COMPONENT(TipsClickHandler)
ENGINE_REGISTER_COMPONENT(PoliceCarWakeupHandler)
