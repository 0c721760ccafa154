// PersistentCall: the method table behind scene-file listeners.
#include "engine/ui/PersistentCall.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace engine {

// Turns a listener stored as data into a call on a live object. The codec keeps the argument as
// raw JSON, and Invoke resolves the target, finds the method by its exact name in one shared table
// and passes the argument on. Checking the argument's type is therefore left to each method.
template <>
struct FieldCodec<PersistentArg> : ValueCopy<PersistentArg> {
    static void Read(PersistentArg& v, const Json& j, ReadContext&) {
        if (!j.is_primitive()) throw FieldError("expected a true/false, number or text argument");
        v.value = j;
    }
    static Json Write(const PersistentArg& v, WriteContext&) { return v.value; }
};

namespace {
// The table is built on first use, so RegisterMethod also works from another module's static
// initialisers.
std::map<std::string, PersistentCall::Method>& Methods() {
    static std::map<std::string, PersistentCall::Method> methods = [] {
        std::map<std::string, PersistentCall::Method> m;
        auto setActive = [](GameObject& go, const nlohmann::ordered_json& arg) {
            // Checked first because get<bool>() throws on any other JSON type.
            if (!arg.is_boolean()) {
                Log::Error(fmt::format("SetActive on {} needs true or false, got {}", go.Path(),
                                       JsonExcerpt(arg)));
                return;
            }
            go.SetActive(arg.get<bool>());
        };
        m["SetActive"] = setActive;
        m["GameObject.SetActive"] = setActive;
        return m;
    }();
    return methods;
}
}  // namespace

void PersistentCall::Reflect(Fields<PersistentCall>& f) {
    f("target", &PersistentCall::target);
    f("method", &PersistentCall::method);
    f("arg", &PersistentCall::arg);
}

// Registering a name again replaces its entry, built-in ones included.
void PersistentCall::RegisterMethod(const std::string& name, Method method) {
    Methods()[name] = std::move(method);
}

bool PersistentCall::HasMethod(const std::string& name) {
    return Methods().count(name) > 0;
}

void PersistentCall::Invoke() const {
    GameObject* go = target.get();
    if (!go) {
        // Without an object there is no path to print, so the method name has to identify the
        // listener.
        Log::Error(fmt::format("UI listener '{}': the target object is gone", method));
        return;
    }
    auto it = Methods().find(method);
    if (it == Methods().end()) {
        Log::Error(fmt::format("UI listener on {}: unknown method '{}'", go->Path(), method));
        return;
    }
    it->second(*go, arg.value);
}

}  // namespace engine
