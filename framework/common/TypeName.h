// Readable class names for log lines: namespaces joined by ".", nested classes by "+", as in
// "Kelvo.Event.EventSystem" and "RoleState_Room_Base+RoleState_LineUp".
#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Kelvo::Common {

// The compiler's name does not say which scopes are namespaces and which are classes, so the
// program's naming rule decides: a scope is a namespace when it is anonymous, starts with a
// lower-case letter (engine, app, std, the tests' namespaces) or is one of the library's
// (Kelvo, Kelvo.Common, Kelvo.Event, Kelvo.UI, Kelvo.Common.CommonLibrary); every scope after
// the first class is a class. Template arguments are written with "." throughout.
class TypeName {
public:
    static std::string Of(const std::type_info& type);
    static std::string Of(std::type_index type);

    template <class T>
    static std::string Of() {
        return Of(typeid(T));
    }

private:
    static std::string FromMangled(const char* mangled);
};

}  // namespace Kelvo::Common
