// Ties a view class to its mediator class. Kept for the pattern; nothing reads it.
#pragma once

#include <typeindex>

namespace Kelvo::UI {

class UIMediatorAttribute {
public:
    explicit UIMediatorAttribute(std::type_index type) : mediator(type) {}
    std::type_index mediator;
};

}  // namespace Kelvo::UI
