// Trigger enter/exit: the overlaps of the last step are kept and compared with this step's.
#include "engine/physics/TriggerSystem.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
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

namespace {
uint64_t g_step = 0;
uint64_t g_structure = 0;  // Scene::anyStructureVersion() at the last step
bool g_retestAll = true;   // after a reset, every pair is tested again

bool SameShape(const WorldShape& x, const WorldShape& y) {
    return x.kind == y.kind && x.center == y.center && x.axes[0] == y.axes[0] &&
           x.axes[1] == y.axes[1] && x.axes[2] == y.axes[2] && x.halfExtents == y.halfExtents &&
           x.p0 == y.p0 && x.p1 == y.p1 && x.radius == y.radius;
}
}  // namespace

// The broadphase; the only code that reads the colliders' trigger records.
class TriggerSteps {
public:
    // Records this step's shape of every live collider, marking those that moved, changed shape or
    // kind, or were not live at the step before. With the hierarchy changed every one counts as
    // moved, since objects that make up one body may have changed.
    static void Record(const std::vector<Collider*>& live) {
        const bool restructured = g_retestAll || Scene::anyStructureVersion() != g_structure;
        g_structure = Scene::anyStructureVersion();
        g_retestAll = false;
        for (Collider* c : live) {
            Collider::TriggerRecord& r = c->triggerRecord_;
            const bool wasLive = r.step != 0 && r.step + 1 == g_step;
            const bool sameInputs = SameInputs(c, r);  // recorded even for a new one
            bool sameShape = r.step != 0 && sameInputs;
            if (!sameShape) {
                WorldShape shape = c->worldShape();
                sameShape = r.step != 0 && SameShape(r.shape, shape);
                if (!sameShape) {
                    r.shape = shape;
                    r.box = shape.WorldBounds();
                }
            }
            r.moved = restructured || !wasLive || r.isTrigger != c->isTrigger || !sameShape;
            r.isTrigger = c->isTrigger;
            r.step = g_step;
        }
    }

    // Whether the shape is made from what it was made from last time: the same transform
    // values and the same own values. Records them for the next step either way.
    static bool SameInputs(const Collider* c, Collider::TriggerRecord& r) {
        float inputs[Collider::kShapeInputs];
        const int n = c->ShapeInputs(inputs);
        const uint64_t stamp = c->transform()->worldStamp();
        bool same = n >= 0 && n == r.inputCount && stamp == r.worldStamp;
        for (int i = 0; same && i < n; ++i) same = inputs[i] == r.inputs[i];
        r.inputCount = n;
        r.worldStamp = stamp;
        std::copy(inputs, inputs + std::max(n, 0), r.inputs);
        return same;
    }

    // This step's overlaps. A pair where neither collider moved keeps last step's answer; only
    // pairs with a moved collider are tested.
    static void FindOverlaps(const std::vector<Collider*>& live, std::map<Key, Overlap>& now) {
        for (auto& [key, o] : Overlaps()) {
            Collider* a = o.a.get();
            Collider* b = o.b.get();
            if (!a || !b || a->triggerRecord_.step != g_step || b->triggerRecord_.step != g_step)
                continue;
            if (!a->triggerRecord_.moved && !b->triggerRecord_.moved) now.emplace(key, o);
        }
        for (size_t i = 0; i < live.size(); ++i) {
            const Collider::TriggerRecord& ri = live[i]->triggerRecord_;
            if (!ri.moved) continue;
            for (size_t j = 0; j < live.size(); ++j) {
                const Collider::TriggerRecord& rj = live[j]->triggerRecord_;
                if (i == j || (rj.moved && j < i)) continue;  // a pair of moved ones is tested once
                if (!ri.isTrigger && !rj.isTrigger) continue;
                // The trigger first; of two triggers, the one enabled first.
                size_t x = i, y = j;
                if (!ri.isTrigger || (rj.isTrigger && j < i)) std::swap(x, y);
                const Collider::TriggerRecord& rx = live[x]->triggerRecord_;
                const Collider::TriggerRecord& ry = live[y]->triggerRecord_;
                if (!BoundsTouch(rx.box, ry.box)) continue;
                if (Related(live[x]->gameObject(), live[y]->gameObject())) continue;
                if (!WorldShape::Overlap(rx.shape, ry.shape)) continue;
                now.emplace(KeyOf(live[x], live[y]), Overlap{live[x], live[y]});
            }
        }
    }
};

void TriggerSystem::Step() {
    std::vector<Overlap> ended;
    ended.swap(Pending());
    for (auto& o : ended) Report(o, false);

    ++g_step;
    std::vector<Collider*> live;
    for (Collider* c : Collider::Enabled())
        if (c->IsAlive() && c->isActiveAndEnabled()) live.push_back(c);
    TriggerSteps::Record(live);
    std::map<Key, Overlap> now;
    TriggerSteps::FindOverlaps(live, now);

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
    g_retestAll = true;
}

namespace {
[[maybe_unused]] const int g_triggerHook =
    Engine::AddStageHook(FrameStage::Triggers, [] { TriggerSystem::Step(); });
}  // namespace

}  // namespace engine
