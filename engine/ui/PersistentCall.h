// PersistentCall: a listener written in a scene file, {"target": "/path", "method": "SetActive",
// "arg": false}, run when its UI event fires. Methods are looked up by name in a table that other
// modules may extend; GameObject.SetActive(bool) is built in.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
template <class T>
class Fields;

// The argument of a persistent call as written in the file (bool, number, text or null).
struct PersistentArg {
    nlohmann::ordered_json value;
};

struct PersistentCall {
    static void Reflect(Fields<PersistentCall>& f);

    Ref<GameObject> target;
    std::string method;
    PersistentArg arg;

    using Method = std::function<void(GameObject& target, const nlohmann::ordered_json& arg)>;
    // Adds a method scene files may call ("SetActive" and "GameObject.SetActive" are built in).
    static void RegisterMethod(const std::string& name, Method method);
    static bool HasMethod(const std::string& name);

    // Runs the call; a destroyed target or an unknown method is logged and skipped.
    void Invoke() const;
};

}  // namespace engine
