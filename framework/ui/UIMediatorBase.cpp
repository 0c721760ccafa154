// One view per mediator class at a time.
#include "framework/ui/UIMediatorBase.h"

#include <utility>

namespace Kelvo::UI {

// Stores the data, then claims this class's entry in the shared map; only a successful claim goes
// on to pick the view name and load. The key is the most derived type, so different mediator
// classes do not block each other.
void UIMediatorBase::init(std::any viewData) {
    _viewData = std::move(viewData);
    if (checkHasView(typeid(*this))) checkViewObj();
}

bool UIMediatorBase::checkHasView(std::type_index type) {
    if (dic.count(type)) return false;
    dic[type] = 1;
    return true;
}

void UIMediatorBase::checkViewObj() {
    auto attributes = viewNameAttributes();
    _viewName = attributes.empty() ? "" : attributes.back().viewName;
    loadRes([this] { createViewObj(); });
}

void UIMediatorBase::loadRes(std::function<void()> afterLoadFunc) {
    afterLoadFunc();
}

void UIMediatorBase::dispose() {
    if (engine::GameObject* go = viewObj.get()) engine::Object::Destroy(go);
    dic.erase(typeid(*this));
}

}  // namespace Kelvo::UI
