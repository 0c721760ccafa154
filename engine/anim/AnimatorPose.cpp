// Per-state poses of named child nodes.
#include "engine/anim/AnimatorPose.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace engine {

// Moves child nodes to the offsets of the current animation state. LateUpdate compares the
// animator's state serial with the last one applied and calls Apply on a change, which puts known
// nodes back to rest and then sets the new offsets. Rest values are captured once per path, on
// first use.
void AnimatorPose::Reflect(Fields<AnimatorPose>& f) {
    f("animator", &AnimatorPose::animator);
}

// The result points into nodes_ and holds only until the next call, which may grow the vector.
// Missing nodes are stored too, so the warning comes once.
AnimatorPose::Node* AnimatorPose::NodeFor(const std::string& path) {
    for (auto& n : nodes_)
        if (n.path == path) return n.transform ? &n : nullptr;
    Transform* t = transform()->Find(path);
    if (!t) {
        Log::Warning(fmt::format("AnimatorPose on '{}': no node '{}'", name(), path));
        nodes_.push_back(Node{path, nullptr, {}, {}, {}});
        return nullptr;
    }
    nodes_.push_back(Node{path, t, t->localPosition(), t->localRotation(), t->localScale()});
    return &nodes_.back();
}

void AnimatorPose::RestoreAll() {
    for (auto& n : nodes_)
        if (Transform* t = n.transform.get()) {
            t->SetLocalPosition(n.restPosition);
            t->SetLocalRotation(n.restRotation);
            t->SetLocalScale(n.restScale);
        }
}

void AnimatorPose::Apply() {
    Animator* a = animator ? animator.get() : GetComponent<Animator>();
    if (!a) return;
    const AnimatorController* c = a->runtimeAnimatorController();
    if (!c) return;
    const AnimatorState& state = c->states[c->FindState(a->currentStateName())];
    // Nodes the new state leaves out would otherwise keep the previous pose.
    RestoreAll();
    for (const AnimatorPoseOffset& off : state.pose) {
        Node* n = NodeFor(off.path);
        if (!n) continue;
        Transform* t = n->transform.get();
        t->SetLocalPosition(n->restPosition + off.position);
        t->SetLocalRotation(n->restRotation * off.rotation);
        t->SetLocalScale(Vector3::Scale(n->restScale, off.scale));
    }
    appliedSerial_ = a->stateSerial();
    applied_ = true;
}

void AnimatorPose::LateUpdate() {
    Animator* a = animator ? animator.get() : GetComponent<Animator>();
    if (a && (!applied_ || a->stateSerial() != appliedSerial_)) Apply();
}

void AnimatorPose::OnDisable() {
    RestoreAll();
    // Forces a fresh Apply after re-enabling, even if the serial has not moved.
    applied_ = false;
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::AnimatorPose, AnimatorPose)
