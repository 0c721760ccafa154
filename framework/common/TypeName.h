// Readable class names for log lines: the demangled C++ name with "::" written as ".".
#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Kelvo::Common {

// C++ cannot tell a namespace from an enclosing class, so both come out joined by ".":
// Kelvo::Event::EventSystem gives "Kelvo.Event.EventSystem", Outer::Inner gives "Outer.Inner".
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
