// AnimatorController: an animation state machine described in data (data/animators/<name>.json):
// its parameters, its states with their clips, the pose each state gives named child nodes, and
// the transitions between states. Controllers are loaded once and shared by their animators.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Trigger;
    float defaultFloat = 0;
    bool defaultBool = false;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds at speed 1
};

// A local offset a state gives one node under the animator's object (path "A/B").
struct AnimatorPoseOffset {
    std::string path;
    Vector3 position;        // added to the node's rest position
    Quaternion rotation;     // applied after the rest rotation
    Vector3 scale{1, 1, 1};  // multiplies the rest scale
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
    bool loop = true;
    std::vector<AnimatorPoseOffset> pose;
};

enum class AnimatorConditionMode { Trigger, If, IfNot, Greater, Less };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::Trigger;
    int parameter = -1;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the source state
    // A transition from any state does not re-enter the state it leads to unless this is set.
    bool canTransitionToSelf = false;
};

class AnimatorController {
public:
    // The controller data/animators/<name>.json, loaded on first use; null (logged) when missing
    // or malformed.
    static std::shared_ptr<const AnimatorController> Get(const std::string& name);
    // Registers a controller under a name (tests, generated controllers); false when malformed.
    static bool Put(const std::string& name, const Json& json);
    static void ClearCache();
    // Null with `error` set when the description has a fault.
    static std::shared_ptr<AnimatorController> FromJson(const std::string& name, const Json& json,
                                                        std::string& error);

    int FindState(std::string_view stateName) const;
    int FindParameter(std::string_view parameterName) const;

    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    // Every clip once, in the order the states first name them.
    std::vector<AnimationClip> animationClips;
    int defaultState = 0;
};

}  // namespace engine
