// Demangling of typeid names for log lines.
#include "framework/common/TypeName.h"

#include "engine/core/Reflect.h"

namespace Kelvo::Common {

std::string TypeName::Of(const std::type_info& type) {
    return FromMangled(type.name());
}

std::string TypeName::Of(std::type_index type) {
    return FromMangled(type.name());
}

std::string TypeName::FromMangled(const char* mangled) {
    const std::string name = engine::DemangledName(mangled);

    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

}  // namespace Kelvo::Common
