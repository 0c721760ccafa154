// AnimatorPose: gives the nodes under an object the pose of its animator's current state (the
// offsets the controller data lists per state), so a character's look follows its animation
// state without clip playback. Nodes return to their rest values when a state leaves them out.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class Fields;
class Animator;
struct AnimatorState;

class AnimatorPose : public Behaviour {
public:
    static void Reflect(Fields<AnimatorPose>& f);

    // The animator to follow; the one on this object when empty.
    Ref<Animator> animator;

    // Applies the current state's pose now (LateUpdate does this whenever the state changes).
    void Apply();

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Node {
        std::string path;
        Ref<Transform> transform;
        Vector3 restPosition;
        Quaternion restRotation;
        Vector3 restScale;
    };
    Node* NodeFor(const std::string& path);
    void RestoreAll();

    std::vector<Node> nodes_;
    uint64_t appliedSerial_ = 0;
    bool applied_ = false;
};

}  // namespace engine
