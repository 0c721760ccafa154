// Loading and validation of animator controller descriptions.
#include "engine/anim/AnimatorController.h"

#include <filesystem>
#include <map>

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {
namespace {

// Controllers hold no object references; paths in them are plain names.
class NoRefs : public ReadContext {
public:
    // Ignoring the request is enough, since only the float, Vector3 and Quaternion codecs are
    // given this context.
    void DeferRef(const std::string&, std::function<std::string(GameObject*)>) override {}
};

// Shared ownership means that clearing or replacing an entry leaves the controller alive for
// animators still holding it; const keeps one user from changing it for the others.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    return cache;
}

// Names that failed to load, so a missing file is reported once, not every frame.
std::map<std::string, bool, std::less<>>& Failed() {
    // Only the presence of a name counts; the bool is not read.
    static std::map<std::string, bool, std::less<>> failed;
    return failed;
}

// A missing key gives the fallback, but a value the codec refuses throws instead of falling back.
float NumberOr(const Json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    float value = 0;
    NoRefs ctx;
    // The codec does not know which key it reads, so the key is added to the message here.
    try {
        FieldCodec<float>::Read(value, *it, ctx);
    } catch (const FieldError& e) {
        throw FieldError(std::string(key) + ": " + e.what());
    }
    return value;
}

// Takes only JSON booleans: 0, 1 or a quoted "true" throws instead of being converted.
bool BoolOr(const Json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_boolean()) throw FieldError(std::string(key) + ": expected true or false");
    return it->get<bool>();
}

// For required keys: a missing one fails just like one that is not a text. An empty text passes.
std::string TextOf(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) throw FieldError(std::string(key) + ": expected a text");
    return it->get<std::string>();
}

// The match is exact and case-sensitive, so "bool" is an error.
AnimatorControllerParameterType ParameterType(const std::string& text) {
    if (text == "Trigger") return AnimatorControllerParameterType::Trigger;
    if (text == "Bool") return AnimatorControllerParameterType::Bool;
    if (text == "Float") return AnimatorControllerParameterType::Float;
    throw FieldError("type: expected Trigger, Bool or Float, got '" + Excerpt(text) + "'");
}

// A part left out keeps its default from AnimatorPoseOffset, such as scale 1, 1, 1. Whether a path
// names a real node cannot be checked here, as no object is involved yet; AnimatorPose warns about
// it at run time.
void ReadPose(AnimatorState& state, const Json& pose) {
    if (!pose.is_object()) throw FieldError("pose: expected an object of node paths");
    NoRefs ctx;
    for (auto it = pose.begin(); it != pose.end(); ++it) {
        AnimatorPoseOffset offset;
        offset.path = it.key();
        const Json& v = it.value();
        try {
            if (auto p = v.find("position"); p != v.end())
                FieldCodec<Vector3>::Read(offset.position, *p, ctx);
            if (auto r = v.find("rotation"); r != v.end())
                FieldCodec<Quaternion>::Read(offset.rotation, *r, ctx);
            if (auto s = v.find("scale"); s != v.end())
                FieldCodec<Vector3>::Read(offset.scale, *s, ctx);
        } catch (const FieldError& e) {
            throw FieldError("pose '" + Excerpt(offset.path) + "': " + e.what());
        }
        state.pose.push_back(offset);
    }
}

// Stores the parameter as an index, so the parameters must already be in `c`. Checking the mode
// against the type here lets ConditionsHold compare plain floats without looking at types.
AnimatorCondition ReadCondition(const AnimatorController& c, const Json& j) {
    AnimatorCondition cond;
    std::string param = TextOf(j, "parameter");
    cond.parameter = c.FindParameter(param);
    if (cond.parameter < 0) throw FieldError("unknown parameter '" + Excerpt(param) + "'");
    auto type = c.parameters[cond.parameter].type;
    std::string mode = j.contains("mode") ? TextOf(j, "mode") : "";
    // A missing or empty mode is allowed for triggers alone; for a Bool or Float it would not be
    // clear what to test.
    if (mode.empty()) {
        if (type != AnimatorControllerParameterType::Trigger)
            throw FieldError("parameter '" + Excerpt(param) + "' needs a mode");
        cond.mode = AnimatorConditionMode::Trigger;
    } else if (mode == "If") {
        // Step clears only parameters tested in Trigger mode. With mode If, a trigger would stay
        // set and could fire again.
        cond.mode = type == AnimatorControllerParameterType::Trigger
                        ? AnimatorConditionMode::Trigger
                        : AnimatorConditionMode::If;
    } else if (mode == "IfNot") {
        // Accepted for every type at this point; the check at the end turns triggers away.
        cond.mode = AnimatorConditionMode::IfNot;
    } else if (mode == "Greater" || mode == "Less") {
        if (type != AnimatorControllerParameterType::Float)
            throw FieldError("mode " + mode + " needs a Float parameter");
        cond.mode =
            mode == "Greater" ? AnimatorConditionMode::Greater : AnimatorConditionMode::Less;
        // Without a threshold the comparison is against 0.
        cond.threshold = NumberOr(j, "threshold", 0);
    } else {
        throw FieldError("mode: expected If, IfNot, Greater or Less, got '" + Excerpt(mode) + "'");
    }
    // For a trigger only IfNot can fail here: If was mapped to Trigger above, and Greater and Less
    // already demanded a Float.
    if (type == AnimatorControllerParameterType::Trigger &&
        cond.mode != AnimatorConditionMode::Trigger)
        throw FieldError("trigger '" + Excerpt(param) + "' takes no mode but If");
    return cond;
}

// Fills `c` in order of dependency: conditions refer to parameters, and transitions and the
// default state refer to states, all as indexes into lists that must be complete first. A fault
// throws and leaves `c` half filled, so the caller must drop it. Each level puts its place in
// front of the message: a length of 0 in the third state reads "state 2: length: must be above 0".
void Build(AnimatorController& c, const Json& json) {
    if (!json.is_object()) throw FieldError("expected an object");
    if (auto ps = json.find("parameters"); ps != json.end()) {
        if (!ps->is_array()) throw FieldError("parameters: expected a list");
        for (size_t i = 0; i < ps->size(); ++i) {
            const Json& p = (*ps)[i];
            try {
                AnimatorControllerParameter param;
                param.name = TextOf(p, "name");
                param.type = ParameterType(TextOf(p, "type"));
                // FindParameter returns the first match, so a second parameter of this name could
                // not be reached by name.
                if (c.FindParameter(param.name) >= 0) throw FieldError("duplicate name");
                // A default given for a trigger is not read; triggers start unset.
                if (param.type == AnimatorControllerParameterType::Bool)
                    param.defaultBool = BoolOr(p, "default", false);
                if (param.type == AnimatorControllerParameterType::Float)
                    param.defaultFloat = NumberOr(p, "default", 0);
                c.parameters.push_back(param);
            } catch (const FieldError& e) {
                throw FieldError("parameter " + std::to_string(i) + ": " + e.what());
            }
        }
    }
    auto ss = json.find("states");
    // One state is the minimum because defaultState is 0 unless named, and Animator indexes the
    // states without a range check.
    if (ss == json.end() || !ss->is_array() || ss->empty())
        throw FieldError("states: expected a list of at least one state");
    for (size_t i = 0; i < ss->size(); ++i) {
        const Json& s = (*ss)[i];
        try {
            AnimatorState state;
            state.name = TextOf(s, "name");
            if (c.FindState(state.name) >= 0) throw FieldError("duplicate name");
            state.clip.name = s.contains("clip") ? TextOf(s, "clip") : state.name;
            state.clip.length = NumberOr(s, "length", 1);
            // Animator::Step divides by this length.
            if (state.clip.length <= 0) throw FieldError("length: must be above 0");
            state.speed = NumberOr(s, "speed", 1);
            state.loop = BoolOr(s, "loop", true);
            if (auto pose = s.find("pose"); pose != s.end()) ReadPose(state, *pose);
            c.states.push_back(state);
        } catch (const FieldError& e) {
            throw FieldError("state " + std::to_string(i) + ": " + e.what());
        }
    }
    // Gathers the clips by name, and the first of a name stays. Two states using clip "Run" with
    // lengths 1 and 2 give one entry of length 1, while each state keeps its own length.
    for (auto& s : c.states) {
        bool known = false;
        for (auto& clip : c.animationClips) known = known || clip.name == s.clip.name;
        if (!known) c.animationClips.push_back(s.clip);
    }
    // Looked up after all states are read, so it may name any of them; when left out, the first
    // state is the default.
    if (json.contains("defaultState")) {
        std::string d = TextOf(json, "defaultState");
        c.defaultState = c.FindState(d);
        if (c.defaultState < 0)
            throw FieldError("defaultState: unknown state '" + Excerpt(d) + "'");
    }
    if (auto ts = json.find("transitions"); ts != json.end()) {
        if (!ts->is_array()) throw FieldError("transitions: expected a list");
        for (size_t i = 0; i < ts->size(); ++i) {
            const Json& t = (*ts)[i];
            try {
                AnimatorTransition tr;
                // A missing `from` and the text "Any" both keep -1. "Any" is read this way even if
                // a state bears that name.
                std::string from = t.contains("from") ? TextOf(t, "from") : "Any";
                if (from != "Any") {
                    tr.from = c.FindState(from);
                    if (tr.from < 0)
                        throw FieldError("from: unknown state '" + Excerpt(from) + "'");
                }
                std::string to = TextOf(t, "to");
                tr.to = c.FindState(to);
                if (tr.to < 0) throw FieldError("to: unknown state '" + Excerpt(to) + "'");
                // Short form: a trigger "Hit" becomes a condition on Hit without a mode, which
                // ReadCondition accepts only for trigger parameters. A `conditions` list adds to
                // it, and then all must hold.
                if (t.contains("trigger")) {
                    Json cond = {{"parameter", TextOf(t, "trigger")}};
                    tr.conditions.push_back(ReadCondition(c, cond));
                }
                if (auto cs = t.find("conditions"); cs != t.end()) {
                    if (!cs->is_array()) throw FieldError("conditions: expected a list");
                    for (auto& cj : *cs) tr.conditions.push_back(ReadCondition(c, cj));
                }
                // The key's presence switches the exit time on; 0.5 lets the transition hold from
                // halfway through the source state's clip.
                if (t.contains("exitTime")) {
                    tr.hasExitTime = true;
                    tr.exitTime = NumberOr(t, "exitTime", 1);
                }
                // Step looks at this only for transitions from any state; one with a named source
                // may lead back to it regardless.
                tr.canTransitionToSelf = BoolOr(t, "canTransitionToSelf", false);
                // Without a condition or an exit time it would fire on every step.
                if (tr.conditions.empty() && !tr.hasExitTime)
                    throw FieldError("needs a trigger, a condition or an exit time");
                // Only an exit time can be left at this point, and alone it would pull every other
                // state to the target once its clip had run that far.
                if (tr.from < 0 && tr.conditions.empty())
                    throw FieldError("a transition from any state needs a condition");
                c.transitions.push_back(tr);
            } catch (const FieldError& e) {
                throw FieldError("transition " + std::to_string(i) + ": " + e.what());
            }
        }
    }
}

}  // namespace

// Turns the faults Build throws into null and a message, and the half-built controller is
// released. It neither caches nor logs; Get and Put do that. `error` is left alone on success.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const std::string& name,
                                                                 const Json& json,
                                                                 std::string& error) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    try {
        Build(*c, json);
    } catch (const FieldError& e) {
        error = e.what();
        return nullptr;
    } catch (const Json::exception& e) {
        // The JSON library throws its own type for faults that the checks in Build do not catch
        // first.
        error = e.what();
        return nullptr;
    }
    return c;
}

// Looks in the cache, then among the failed names, then on disk. A controller registered with Put
// therefore wins over a file of the same name, and a failed name gives null without another look
// at the disk until Put or ClearCache removes the mark.
std::shared_ptr<const AnimatorController> AnimatorController::Get(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    if (Failed().count(name)) return nullptr;
    std::string path = Paths::Data("animators/" + name + ".json");
    std::error_code ec;
    // With an error_code, exists returns false on a file system error instead of throwing, so that
    // case is also reported as not found.
    if (!std::filesystem::exists(path, ec)) {
        Log::Error(fmt::format("Animator controller '{}' not found ({})", Excerpt(name),
                               Excerpt(path, kPathExcerptBytes)));
        Failed()[name] = true;
        return nullptr;
    }
    Json json;
    std::string error;
    std::shared_ptr<AnimatorController> c;
    // FromJson runs only after a successful read. Either failure logs its own message and leaves
    // `c` null for the shared handling below.
    if (!JsonFile::Read(path, json, error)) {
        Log::Error(error);
    } else if (!(c = FromJson(name, json, error))) {
        Log::Error(fmt::format("{}: {}", path, error));
    }
    if (!c) {
        Failed()[name] = true;
        return nullptr;
    }
    cache[name] = c;
    return c;
}

// Replaces an entry of the same name, but animators that have already resolved it hold the earlier
// controller and keep running on it. A malformed description leaves an existing entry in place.
bool AnimatorController::Put(const std::string& name, const Json& json) {
    std::string error;
    auto c = FromJson(name, json, error);
    if (!c) {
        Log::Error(fmt::format("Animator controller '{}': {}", name, error));
        return false;
    }
    Cache()[name] = c;
    // Keeps a name from standing in both maps at once.
    Failed().erase(name);
    return true;
}

// Clearing both maps makes the next Get go to disk again, also for names that failed. Controllers
// registered with Put are lost until put again.
void AnimatorController::ClearCache() {
    Cache().clear();
    Failed().clear();
}

// Returns the first exact match or -1. Transitions and animators store this index, so the order of
// `states` must not change once a controller is in use.
int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// The same index addresses an animator's value array.
int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
