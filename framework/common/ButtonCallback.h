// A button click handler with an identity, so that adding the same handler twice keeps one and a
// handler can be removed later by naming it again (there is no equality on std::function).
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Kelvo::Common {

// Identity is the owner's address plus the member function (or a handler name):
//     Tools::AddButtonEvent(startButton, {this, &View_MetaPanel::EnterGame}, ColorTint);
//     Tools::AddButtonEvent(closeButton, {this, "Close", [this] { Hide(); }}, ColorTint);
// The handler calls its owner directly: an owner removes its handlers (RemoveAllButtonEvent when
// it is disabled) before it goes.
class ButtonCallback {
public:
    template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method>
    ButtonCallback(Owner* owner, Method method)
        : owner_(AddressOf(owner)),
          key_(MethodKey(method)),
          fn_([owner, method] { (owner->*method)(); }) {}

    template <class Owner, class F>
    requires std::is_invocable_v<F&>
    ButtonCallback(const Owner* owner, std::string_view handlerName, F&& fn)
        : owner_(AddressOf(owner)),
          key_(std::string("name:").append(handlerName)),
          fn_(std::forward<F>(fn)) {}

    bool SameAs(const ButtonCallback& other) const {
        return owner_ == other.owner_ && key_ == other.key_;
    }
    const std::function<void()>& fn() const { return fn_; }

private:
    // The whole object's address, so one owner seen through different bases compares equal.
    template <class Owner>
    static const void* AddressOf(const Owner* owner) {
        if constexpr (std::is_polymorphic_v<Owner>)
            return dynamic_cast<const void*>(owner);
        else
            return owner;
    }
    template <class Method>
    static std::string MethodKey(Method method) {
        std::string key(typeid(Method).name());
        key.push_back(':');
        char bytes[sizeof(Method)];
        std::memcpy(bytes, &method, sizeof(Method));
        key.append(bytes, sizeof(Method));
        return key;
    }

    const void* owner_;
    std::string key_;
    std::function<void()> fn_;
};

}  // namespace Kelvo::Common
