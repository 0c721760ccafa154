// UiCast: a dynamic_cast for the UI's per-frame walks, remembered per concrete type. The layout
// and draw passes ask every component of every element which roles it plays each frame, and a
// plain dynamic_cast there cost more than the layout itself.
#pragma once

#include <cstddef>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

template <class T>
T* UiCast(Component* c) {
    if (!c) return nullptr;
    constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    static thread_local std::vector<std::pair<const std::type_info*, std::ptrdiff_t>> known;
    const std::type_info* type = &typeid(*c);
    for (const auto& k : known)
        if (k.first == type) {
            if (k.second == kNone) return nullptr;
            return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + k.second);
        }
    T* t = dynamic_cast<T*>(c);
    known.emplace_back(type, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNone);
    return t;
}

}  // namespace engine
