// Names the view a mediator class loads; a mediator lists its own after its base's.
#pragma once

#include <string>
#include <utility>

namespace Kelvo::UI {

class UIViewNameAttribute {
public:
    explicit UIViewNameAttribute(std::string name) : viewName(std::move(name)) {}
    std::string viewName;
};

}  // namespace Kelvo::UI
