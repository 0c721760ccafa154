/*
 * Cuts a demangled type name after its last "::", so "A::B::C" becomes "C".
 */
#include "framework/common/SingletonMono.h"

namespace Kelvo::Common {

std::string ShortClassName(const std::type_info& type) {
    std::string full = engine::DemangledName(type);
    size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace Kelvo::Common
