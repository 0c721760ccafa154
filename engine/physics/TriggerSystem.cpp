// Trigger enter/exit: the overlaps of the last step are kept and compared with this step's.
#include "engine/physics/TriggerSystem.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ITriggerHandler.h"

namespace engine {
namespace {

struct Overlap {
    Ref<Collider> a;  // a trigger
    Ref<Collider> b;
};
using Key = std::pair<int, int>;

std::map<Key, Overlap>& Overlaps() {
    static std::map<Key, Overlap> overlaps;
    return overlaps;
}
// Overlaps ended by a collider switching off, reported at the next step.
std::vector<Overlap>& Pending() {
    static std::vector<Overlap> pending;
    return pending;
}

Key KeyOf(const Collider* a, const Collider* b) {
    int x = a->GetInstanceID(), y = b->GetInstanceID();
    return x < y ? Key{x, y} : Key{y, x};
}

bool Related(const GameObject* x, const GameObject* y) {
    for (const GameObject* g = x; g; g = g->parent())
        if (g == y) return true;
    for (const GameObject* g = y; g; g = g->parent())
        if (g == x) return true;
    return false;
}

bool BoundsTouch(const Bounds& p, const Bounds& q) {
    Vector3 lo1 = p.min(), hi1 = p.max(), lo2 = q.min(), hi2 = q.max();
    return lo1.x <= hi2.x && lo2.x <= hi1.x && lo1.y <= hi2.y && lo2.y <= hi1.y && lo1.z <= hi2.z &&
           lo2.z <= hi1.z;
}

// Calls the handlers on `self`'s object, telling them of `other`.
void Tell(Collider* self, Collider* other, bool enter) {
    if (!self || !other || !self->IsAlive()) return;
    GameObject* go = self->gameObject();
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components())
        if (dynamic_cast<ITriggerHandler*>(c.get())) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled() || !other->IsAlive()) continue;
        auto* h = dynamic_cast<ITriggerHandler*>(c);
        if (enter)
            h->OnTriggerEnter(other);
        else
            h->OnTriggerExit(other);
    }
}

void Report(const Overlap& o, bool enter) {
    Collider* a = o.a.get();
    Collider* b = o.b.get();
    if (!a || !b) return;
    Ref<Collider> keepB = b;
    Tell(a, b, enter);
    Tell(keepB.get(), o.a.get(), enter);
}

}  // namespace

void TriggerSystem::Step() {
    std::vector<Overlap> ended;
    ended.swap(Pending());
    for (auto& o : ended) Report(o, false);

    std::vector<Collider*> live;
    for (Collider* c : Collider::Enabled())
        if (c->IsAlive() && c->isActiveAndEnabled()) live.push_back(c);

    std::vector<WorldShape> shapes;
    std::vector<Bounds> boxes;
    shapes.reserve(live.size());
    for (Collider* c : live) {
        shapes.push_back(c->worldShape());
        boxes.push_back(shapes.back().WorldBounds());
    }

    std::map<Key, Overlap> now;
    for (size_t i = 0; i < live.size(); ++i) {
        if (!live[i]->isTrigger) continue;
        for (size_t j = 0; j < live.size(); ++j) {
            if (i == j || (live[j]->isTrigger && j < i)) continue;  // trigger pairs once
            if (Related(live[i]->gameObject(), live[j]->gameObject())) continue;
            if (!BoundsTouch(boxes[i], boxes[j])) continue;
            if (!WorldShape::Overlap(shapes[i], shapes[j])) continue;
            now.emplace(KeyOf(live[i], live[j]), Overlap{live[i], live[j]});
        }
    }

    // Handlers may switch colliders off, which edits the tracked set; work from copies.
    std::vector<Overlap> exits, enters;
    for (auto& [key, o] : Overlaps())
        if (!now.count(key)) exits.push_back(o);
    for (auto& [key, o] : now)
        if (!Overlaps().count(key)) enters.push_back(o);
    for (auto& [key, o] : now) Overlaps().insert_or_assign(key, o);
    std::erase_if(Overlaps(), [&](const auto& kv) { return !now.count(kv.first); });

    for (auto& o : exits) Report(o, false);
    for (auto& o : enters) {
        Collider* a = o.a.get();
        Collider* b = o.b.get();
        // An earlier handler this step may have ended the overlap already.
        if (!a || !b || !Overlaps().count(KeyOf(a, b))) continue;
        Report(o, true);
    }
}

void TriggerSystem::OnColliderDisabled(Collider* collider) {
    for (auto it = Overlaps().begin(); it != Overlaps().end();) {
        if (it->second.a.get() == collider || it->second.b.get() == collider) {
            Pending().push_back(it->second);
            it = Overlaps().erase(it);
        } else {
            ++it;
        }
    }
}

void TriggerSystem::OnColliderDestroyed(Collider* collider) {
    std::vector<Overlap> ended;
    std::erase_if(Pending(), [&](const Overlap& o) {
        if (o.a.get() != collider && o.b.get() != collider) return false;
        ended.push_back(o);
        return true;
    });
    // Outside a frame (a scene being unloaded, a world reset) nobody is told.
    if (!Engine::InFrame()) return;
    // Told now: the collider is still readable during its destruction, not at the next step.
    for (auto& o : ended) Report(o, false);
}

int TriggerSystem::overlapCount() {
    return static_cast<int>(Overlaps().size());
}

void TriggerSystem::Reset() {
    Overlaps().clear();
    Pending().clear();
}

namespace {
[[maybe_unused]] const int g_triggerHook =
    Engine::AddStageHook(FrameStage::Triggers, [] { TriggerSystem::Step(); });
}  // namespace

}  // namespace engine
