// The game's process-wide publish-and-subscribe bus: text keys, typed listeners, in-order calls.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Kelvo::Event {

// A listener is an owner object plus one of its handlers. Two listeners made separately from the
// same owner and handler are equal, so a widget subscribes in OnEnable and unsubscribes in
// OnDisable with the same expression and keeps nothing:
//
//     EventSystem::AddListener<&UI_UpgradeItem::OnMoneyChanged>("OnMoneyChanged", this);
//     EventSystem::RemoveListener<&UI_UpgradeItem::OnMoneyChanged>("OnMoneyChanged", this);
//
// The handler is a template argument so that its name is known for Log. A free callable needs
// an owner and a handler name, which together make its identity:
//
//     EventSystem::AddListener("OnGemChanged", this, "Refresh", [this] { Refresh(); });
//     EventSystem::RemoveListener("OnGemChanged", this, "Refresh");
//
// Every form refuses a null owner with an error line (such a listener could never be removed),
// and the callable form an empty handler name.
//
// Owners are compared by the address of the whole object, so a listener added through one base
// class pointer is found through another. No listener may outlive its owner: the destruction of
// a component calls RemoveAllListenersOf(component) while the object is still whole.
//
// Argument matching, the same rule for every key: a listener is called when the publication has
// exactly as many arguments as the listener has parameters and each argument reaches its
// parameter. An argument reaches a parameter of its own type (cv and & dropped), and besides:
//   - any number (arithmetic type other than bool) reaches a floating-point parameter, so
//     Dispatch("OnApprovalChanged", 3) reaches a float listener;
//   - an integer reaches an integer parameter of any width or sign (converted as by static_cast);
//   - a text (std::string, std::string_view, a C string or literal) reaches a std::string or
//     std::string_view parameter.
// A floating-point argument never reaches an integer parameter, and bool, enums and other types
// reach only their own type. Handlers take values or const references; text parameters are
// std::string_view (no copy) or std::string.
//
// Publications walk the live list: a listener added during a publication is called in it, one
// removed before it is reached is not, and removing a listener that has already run (the
// running one included) makes no later listener miss the publication. Publishing allocates
// nothing. Main thread only.
class EventSystem {
public:
    static constexpr std::size_t kMaxParams = 5;

    template <auto Handler, class Owner>
    requires std::is_member_function_pointer_v<decltype(Handler)>
    static void AddListener(std::string_view key, Owner* owner) {
        if (owner == nullptr) return ReportMissingOwner(key);
        AddListener(key, MakeMethodListener(owner, Handler, HandlerName<Handler>()));
    }

    template <class Owner, class F>
    static void AddListener(std::string_view key, const Owner* owner, std::string_view handlerName,
                            F&& handler) {
        if (owner == nullptr) return ReportMissingOwner(key);
        if (handlerName.empty()) return ReportMissingHandlerName(key);
        using Fn = std::decay_t<F>;
        AddListener(key, MakeCallableListener<Fn>(IdentityOf(owner), typeid(Owner), handlerName,
                                                  Fn(std::forward<F>(handler)),
                                                  typename CallableTraits<Fn>::Params{}));
    }

    template <auto Handler, class Owner>
    requires std::is_member_function_pointer_v<decltype(Handler)>
    static void RemoveListener(std::string_view key, Owner* owner) {
        RemoveListener(key, MethodIdentity(owner, Handler));
    }

    template <class Owner>
    static void RemoveListener(std::string_view key, const Owner* owner,
                               std::string_view handlerName) {
        Listener id;
        id.owner = IdentityOf(owner);
        id.handlerName = handlerName;
        RemoveListener(key, id);
    }

    // Publishes under key with 0 to 5 arguments.
    template <class... A>
    static void Dispatch(std::string_view key, const A&... args) {
        static_assert(sizeof...(A) <= kMaxParams, "a publication carries at most five arguments");
        const std::array<Arg, sizeof...(A)> packed{MakeArg(args)...};
        Publish(key, packed.data(), packed.size());
    }

    static void RemoveAllListener();

    // Removes every listener of owner under every key, silently. Cheap when owner has none.
    template <class Owner>
    static void RemoveAllListenersOf(const Owner* owner) {
        RemoveAllListenersOfIdentity(IdentityOf(owner));
    }

    // Writes the registry to the log, one information entry per key.
    static void Log();

private:
    enum class Kind : std::uint8_t { Other, Signed, Unsigned, Floating, Text };

    // One per type; its address identifies the type, its kind drives conversions.
    struct TypeTag {
        Kind kind;
    };

    struct Arg {
        const TypeTag* type = nullptr;
        const void* value = nullptr;  // the publisher's object, of exactly `type`
        union {
            long long i;
            unsigned long long u;
            double d;
        } number{};             // numbers only
        std::string_view text;  // texts only
    };

    struct Signature {
        std::size_t count;
        std::array<const TypeTag*, kMaxParams> params;
    };

    struct Listener;
    using Invoker = void (*)(const Listener&, const Arg*);

    static constexpr std::size_t kMethodSize = 2 * sizeof(void*);

    struct Listener {
        const void* owner = nullptr;  // identity: address of the whole owner object
        void* target = nullptr;       // the object the handler runs on
        Invoker invoke = nullptr;
        const Signature* signature = nullptr;
        const std::type_info* handlerClass = nullptr;
        std::string handlerName;
        const TypeTag* methodType = nullptr;  // null for a callable
        unsigned char method[kMethodSize] = {};
        std::shared_ptr<void> callable;
        bool alive = true;
    };

    struct Registry;
    static Registry& Instance();

    template <class... P>
    struct TypeList {};

    template <class M>
    struct MethodTraits;
    template <class R, class C, class... P>
    struct MethodTraits<R (C::*)(P...)> {
        using Class = C;
        using Params = TypeList<P...>;
    };
    template <class R, class C, class... P>
    struct MethodTraits<R (C::*)(P...) const> : MethodTraits<R (C::*)(P...)> {};
    template <class R, class C, class... P>
    struct MethodTraits<R (C::*)(P...) noexcept> : MethodTraits<R (C::*)(P...)> {};
    template <class R, class C, class... P>
    struct MethodTraits<R (C::*)(P...) const noexcept> : MethodTraits<R (C::*)(P...)> {};

    template <class F>
    struct CallableTraits {
        static_assert(
            requires { &F::operator(); },
            "a callable listener needs one non-template call operator");
        using Params = typename MethodTraits<decltype(&F::operator())>::Params;
    };
    template <class R, class... P>
    struct CallableTraits<R (*)(P...)> {
        using Params = TypeList<P...>;
    };
    template <class R, class... P>
    struct CallableTraits<R (*)(P...) noexcept> {
        using Params = TypeList<P...>;
    };

    template <class T>
    static constexpr Kind KindOf() {
        if constexpr (std::is_same_v<T, bool>)
            return Kind::Other;
        else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
            return Kind::Signed;
        else if constexpr (std::is_integral_v<T>)
            return Kind::Unsigned;
        else if constexpr (std::is_floating_point_v<T>)
            return Kind::Floating;
        else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>)
            return Kind::Text;
        else
            return Kind::Other;
    }

    template <class T>
    static constexpr TypeTag typeTag{KindOf<T>()};

    template <class P>
    static constexpr bool ValidParam() {
        using D = std::remove_cvref_t<P>;
        constexpr bool constRefOrValue = std::is_lvalue_reference_v<P>
                                             ? std::is_const_v<std::remove_reference_t<P>>
                                             : !std::is_rvalue_reference_v<P>;
        constexpr bool cString = std::is_same_v<D, const char*> || std::is_same_v<D, char*>;
        return constRefOrValue && !cString;
    }

    template <class... P>
    static constexpr Signature signatureOf{sizeof...(P), {&typeTag<std::remove_cvref_t<P>>...}};

    template <class... P>
    static constexpr void CheckParams() {
        static_assert(sizeof...(P) <= kMaxParams, "a listener takes at most five parameters");
        static_assert((ValidParam<P>() && ...),
                      "listener parameters are values or const references; texts are "
                      "std::string_view or std::string");
    }

    template <class T>
    static const void* IdentityOf(const T* p) {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const void*>(p);
        else
            return static_cast<const void*>(p);
    }

    // The handler's name, cut from the compiler's text "[with auto Handler = &Ns::Cls::Name]".
    template <auto Handler>
    static constexpr std::string_view HandlerName() {
        constexpr std::string_view text = __PRETTY_FUNCTION__;
        constexpr std::string_view marker = "Handler = ";
        std::size_t start = text.find(marker);
        if (start == std::string_view::npos) return {};
        start += marker.size();
        const std::size_t end = text.find_first_of(";]", start);
        std::string_view name = text.substr(start, end - start);
        const std::size_t scope = name.rfind("::");
        return scope == std::string_view::npos ? name : name.substr(scope + 2);
    }

    template <class Owner, class Method>
    static Listener MethodIdentity(Owner* owner, Method handler) {
        using C = typename MethodTraits<Method>::Class;
        static_assert(std::is_base_of_v<C, Owner>, "the handler must belong to the owner's class");
        static_assert(!std::is_const_v<Owner>, "the owner is called through a non-const pointer");
        static_assert(sizeof(Method) <= kMethodSize);
        Listener l;
        l.owner = IdentityOf(owner);
        l.target = static_cast<C*>(owner);
        l.methodType = &typeTag<Method>;
        std::memcpy(l.method, &handler, sizeof(Method));
        return l;
    }

    template <class Owner, class Method>
    static Listener MakeMethodListener(Owner* owner, Method handler, std::string_view name) {
        using C = typename MethodTraits<Method>::Class;
        Listener l = MethodIdentity(owner, handler);
        l.handlerClass = &typeid(C);
        l.handlerName = name;
        BindMethod<C, Method>(l, typename MethodTraits<Method>::Params{});
        return l;
    }

    template <class C, class Method, class... P>
    static void BindMethod(Listener& l, TypeList<P...>) {
        CheckParams<P...>();
        l.signature = &signatureOf<P...>;
        l.invoke = &InvokeMethod<C, Method, P...>;
    }

    template <class Fn, class... P>
    static Listener MakeCallableListener(const void* owner, const std::type_info& ownerClass,
                                         std::string_view name, Fn&& fn, TypeList<P...>) {
        CheckParams<P...>();
        Listener l;
        l.owner = owner;
        l.handlerClass = &ownerClass;
        l.handlerName = name;
        l.signature = &signatureOf<P...>;
        l.invoke = &InvokeCallable<Fn, P...>;
        l.callable = std::make_shared<Fn>(std::move(fn));
        return l;
    }

    // Reads everything it needs from the entry before the call: the handler may add listeners
    // and so move the entry.
    template <class C, class Method, class... P>
    static void InvokeMethod(const Listener& l, const Arg* args) {
        Method method;
        std::memcpy(&method, l.method, sizeof(Method));
        C* target = static_cast<C*>(l.target);
        CallMethod<P...>(target, method, args, std::index_sequence_for<P...>{});
    }

    template <class... P, class C, class Method, std::size_t... I>
    static void CallMethod(C* target, Method method, [[maybe_unused]] const Arg* args,
                           std::index_sequence<I...>) {
        (target->*method)(ArgAs<P>(args[I])...);
    }

    template <class Fn, class... P>
    static void InvokeCallable(const Listener& l, const Arg* args) {
        Fn* fn = static_cast<Fn*>(l.callable.get());
        CallCallable<P...>(*fn, args, std::index_sequence_for<P...>{});
    }

    template <class... P, class Fn, std::size_t... I>
    static void CallCallable(Fn& fn, [[maybe_unused]] const Arg* args, std::index_sequence<I...>) {
        fn(ArgAs<P>(args[I])...);
    }

    template <class P>
    static decltype(auto) ArgAs(const Arg& a) {
        using D = std::remove_cvref_t<P>;
        constexpr Kind kind = KindOf<D>();
        if constexpr (kind == Kind::Text) {
            if constexpr (std::is_same_v<D, std::string_view>)
                return a.text;
            else
                return std::string(a.text);
        } else if constexpr (kind == Kind::Other) {
            return *static_cast<const D*>(a.value);
        } else {
            return NumberAs<D>(a);
        }
    }

    template <class D>
    static D NumberAs(const Arg& a) {
        if (a.type == &typeTag<D>) return *static_cast<const D*>(a.value);
        switch (a.type->kind) {
            case Kind::Signed:
                return static_cast<D>(a.number.i);
            case Kind::Unsigned:
                return static_cast<D>(a.number.u);
            default:
                break;
        }
        if constexpr (std::is_floating_point_v<D>)
            return static_cast<D>(a.number.d);
        else
            return D{};  // unreachable: matching lets no floating value reach an integer
    }

    template <class A>
    static Arg MakeArg(const A& value) {
        using D = std::decay_t<A>;
        Arg arg;
        if constexpr (std::is_array_v<A>) {
            static_assert(std::is_same_v<D, const char*> || std::is_same_v<D, char*>,
                          "only character arrays can be published");
            arg.type = &typeTag<std::string_view>;
            arg.text = std::string_view(value);
        } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
            arg.type = &typeTag<std::string_view>;
            arg.text = value == nullptr ? std::string_view{} : std::string_view(value);
        } else if constexpr (std::is_same_v<D, std::string> ||
                             std::is_same_v<D, std::string_view>) {
            arg.type = &typeTag<std::string_view>;
            arg.text = value;
        } else {
            arg.type = &typeTag<D>;
            arg.value = std::addressof(value);
            if constexpr (KindOf<D>() == Kind::Signed)
                arg.number.i = value;
            else if constexpr (KindOf<D>() == Kind::Unsigned)
                arg.number.u = value;
            else if constexpr (KindOf<D>() == Kind::Floating)
                arg.number.d = static_cast<double>(value);
        }
        return arg;
    }

    static bool Accepts(const Signature& signature, const Arg* args, std::size_t count);
    static void ReportMissingOwner(std::string_view key);
    static void ReportMissingHandlerName(std::string_view key);

    // The shared steps behind every member of AddListener and RemoveListener.
    static void AddListener(std::string_view key, Listener&& listener);
    static void RemoveListener(std::string_view key, const Listener& listener);

    static void Publish(std::string_view key, const Arg* args, std::size_t count);
    static void RemoveAllListenersOfIdentity(const void* owner);
};

}  // namespace Kelvo::Event
