// Trigger enter/exit: the overlaps of the last step are kept and compared with this step's.
#include "engine/physics/TriggerSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <type_traits>
#include <unordered_map>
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
    // The handlers as they are now (a handler may add or remove components); a few are kept
    // without an allocation.
    struct Target {
        Ref<Component> component;
        ITriggerHandler* handler = nullptr;
    };
    constexpr size_t kKept = 4;
    std::array<Target, kKept> kept;
    std::vector<Target> more;
    size_t count = 0;
    for (auto& c : go->components())
        if (auto* h = dynamic_cast<ITriggerHandler*>(c.get())) {
            Target t{c.get(), h};
            if (count < kKept)
                kept[count] = std::move(t);
            else
                more.push_back(std::move(t));
            ++count;
        }
    for (size_t i = 0; i < count; ++i) {
        const Target& t = i < kKept ? kept[i] : more[i - kKept];
        Component* c = t.component.get();
        if (!c || !c->isActiveAndEnabled() || !other->IsAlive()) continue;
        if (enter)
            t.handler->OnTriggerEnter(other);
        else
            t.handler->OnTriggerExit(other);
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
uint64_t g_search = 0;     // numbers the pair searches, to meet each collider once per search

bool SameShape(const WorldShape& x, const WorldShape& y) {
    return x.kind == y.kind && x.center == y.center && x.axes[0] == y.axes[0] &&
           x.axes[1] == y.axes[1] && x.axes[2] == y.axes[2] && x.halfExtents == y.halfExtents &&
           x.p0 == y.p0 && x.p1 == y.p1 && x.radius == y.radius;
}

// The broadphase: live colliders filed by the ground cells (x and z) their boxes cover, so
// that a moved collider is tested only against those near it. A collider covering many cells
// (or with a box that is not finite) is filed as wide and tested against every moved one.
// Each cell keeps its triggers apart from its solid colliders: a moved solid one only pairs
// with triggers, so it looks at those alone. A cell holds its triggers' boxes, so that those
// out of reach are passed over without reading the triggers themselves, and each collider
// keeps the cells it is filed in. A cell left empty is kept for those that walk back into it,
// unless the grid has grown past kKeptCells.
constexpr float kCellSize = 4.0f;
constexpr int kMaxCells = 64;
constexpr size_t kKeptCells = 4096;

struct FiledTrigger {
    Collider* collider;
    Bounds box;  // the trigger's record's box
};
}  // namespace

struct TriggerCell {
    std::vector<FiledTrigger> triggers;
    std::vector<Collider*> solids;
    bool empty() const { return triggers.empty() && solids.empty(); }
};

namespace {
struct Grid {
    // Elements of an unordered map keep their place, so the colliders may hold on to them.
    std::unordered_map<uint64_t, TriggerCell> cells;
    std::vector<Collider*> wide;
};

Grid& TheGrid() {
    static Grid grid;
    return grid;
}

uint64_t CellKey(int x, int z) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
}

// This step's live colliders, kept to save an allocation a step.
std::vector<Collider*>& Live() {
    static std::vector<Collider*> live;
    return live;
}

// An overlap found this step: its key and the pair, the trigger first.
struct Found {
    Key key;
    Collider* a;
    Collider* b;
};
// This step's overlaps found, kept to save allocations; read only before any handler runs.
std::vector<Found>& FoundThisStep() {
    static std::vector<Found> found;
    return found;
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
        for (size_t i = 0; i < live.size(); ++i) {
            Collider* c = live[i];
            Collider::TriggerRecord& r = c->triggerRecord_;
            const bool wasLive = r.step != 0 && r.step + 1 == g_step;
            const bool sameInputs = SameInputs(c, r);  // recorded even for a new one
            bool sameShape = r.step != 0 && sameInputs;
            bool reshaped = false;
            if (!sameShape) {
                WorldShape shape = c->worldShape();
                sameShape = r.step != 0 && SameShape(r.shape, shape);
                if (!sameShape) {
                    r.shape = shape;
                    r.box = shape.WorldBounds();
                    reshaped = true;
                }
            }
            r.moved = restructured || !wasLive || r.isTrigger != c->isTrigger || !sameShape;
            r.isTrigger = c->isTrigger;
            r.step = g_step;
            r.liveIndex = static_cast<int>(i);
            if (reshaped || !r.filed || r.filedTrigger != r.isTrigger) File(c);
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

    // Files a collider in the cells of its current box, moving it from those it was in.
    static void File(Collider* c) {
        Collider::TriggerRecord& r = c->triggerRecord_;
        const Vector3 lo = r.box.min(), hi = r.box.max();
        int cells[4] = {};
        bool wide = !(std::isfinite(lo.x) && std::isfinite(lo.z) && std::isfinite(hi.x) &&
                      std::isfinite(hi.z));
        if (!wide) {
            const float x0 = std::floor(lo.x / kCellSize), z0 = std::floor(lo.z / kCellSize);
            const float x1 = std::floor(hi.x / kCellSize), z1 = std::floor(hi.z / kCellSize);
            wide = (x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCells || std::fabs(x0) > 1e6f ||
                   std::fabs(z0) > 1e6f || std::fabs(x1) > 1e6f || std::fabs(z1) > 1e6f;
            if (!wide) {
                cells[0] = static_cast<int>(x0);
                cells[1] = static_cast<int>(z0);
                cells[2] = static_cast<int>(x1);
                cells[3] = static_cast<int>(z1);
            }
        }
        if (r.filed && r.wide == wide && r.filedTrigger == r.isTrigger &&
            (wide || std::equal(cells, cells + 4, r.cells))) {
            if (r.filedTrigger)
                for (TriggerCell* cell : r.cellRefs)
                    for (FiledTrigger& f : cell->triggers)
                        if (f.collider == c) f.box = r.box;
            return;
        }
        Unfile(c);
        Grid& grid = TheGrid();
        r.filed = true;
        r.wide = wide;
        r.filedTrigger = r.isTrigger;
        std::copy(cells, cells + 4, r.cells);
        if (wide) {
            grid.wide.push_back(c);
            return;
        }
        for (int x = cells[0]; x <= cells[2]; ++x)
            for (int z = cells[1]; z <= cells[3]; ++z) {
                TriggerCell& cell = grid.cells[CellKey(x, z)];
                if (r.filedTrigger)
                    cell.triggers.push_back({c, r.box});
                else
                    cell.solids.push_back(c);
                r.cellRefs.push_back(&cell);
            }
    }

    static void Unfile(Collider* c) {
        Collider::TriggerRecord& r = c->triggerRecord_;
        if (!r.filed) return;
        r.filed = false;
        r.cellRefs.clear();
        Grid& grid = TheGrid();
        auto drop = [c](auto& list) {
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& e) {
                if constexpr (std::is_same_v<std::decay_t<decltype(e)>, FiledTrigger>)
                    return e.collider == c;
                else
                    return e == c;
            });
            if (it == list.end()) return;
            *it = list.back();
            list.pop_back();
        };
        if (r.wide) {
            drop(grid.wide);
            return;
        }
        for (int x = r.cells[0]; x <= r.cells[2]; ++x)
            for (int z = r.cells[1]; z <= r.cells[3]; ++z) {
                auto it = grid.cells.find(CellKey(x, z));
                if (it == grid.cells.end()) continue;
                if (r.filedTrigger)
                    drop(it->second.triggers);
                else
                    drop(it->second.solids);
                if (it->second.empty() && grid.cells.size() > kKeptCells) grid.cells.erase(it);
            }
    }

    static void Forget(Collider* c) { Unfile(c); }

    // The pairs with a moved collider that overlap this step, each found once.
    static void FindOverlaps(const std::vector<Collider*>& live, std::vector<Found>& found) {
        Grid& grid = TheGrid();
        for (size_t i = 0; i < live.size(); ++i) {
            const Collider::TriggerRecord& ri = live[i]->triggerRecord_;
            if (!ri.moved) continue;
            const uint64_t search = ++g_search;
            auto meet = [&](Collider* other) {
                Collider::TriggerRecord& rj = other->triggerRecord_;
                if (rj.seen == search || rj.step != g_step) return;
                rj.seen = search;
                Test(live, i, static_cast<size_t>(rj.liveIndex), found);
            };
            if (ri.wide) {
                for (Collider* c : live) meet(c);
                continue;
            }
            for (const TriggerCell* cell : ri.cellRefs) {
                for (const FiledTrigger& f : cell->triggers)
                    if (BoundsTouch(ri.box, f.box)) meet(f.collider);
                if (ri.isTrigger)
                    for (Collider* c : cell->solids) meet(c);
            }
            for (Collider* c : grid.wide) meet(c);
        }
    }

    // Tests the pair of live colliders i (moved) and j.
    static void Test(const std::vector<Collider*>& live, size_t i, size_t j,
                     std::vector<Found>& found) {
        const Collider::TriggerRecord& ri = live[i]->triggerRecord_;
        const Collider::TriggerRecord& rj = live[j]->triggerRecord_;
        if (i == j || (rj.moved && j < i)) return;  // a pair of moved ones is tested once
        if (!ri.isTrigger && !rj.isTrigger) return;
        // The trigger first; of two triggers, the one enabled first.
        size_t x = i, y = j;
        if (!ri.isTrigger || (rj.isTrigger && j < i)) std::swap(x, y);
        const Collider::TriggerRecord& rx = live[x]->triggerRecord_;
        const Collider::TriggerRecord& ry = live[y]->triggerRecord_;
        if (!BoundsTouch(rx.box, ry.box)) return;
        if (Related(live[x]->gameObject(), live[y]->gameObject())) return;
        if (!WorldShape::Overlap(rx.shape, ry.shape)) return;
        found.push_back({KeyOf(live[x], live[y]), live[x], live[y]});
    }

    // Whether a tracked overlap still stands untested: both live and neither moved.
    static bool Standing(const Overlap& o) {
        const Collider* a = o.a.get();
        const Collider* b = o.b.get();
        return a && b && a->triggerRecord_.step == g_step && b->triggerRecord_.step == g_step &&
               !a->triggerRecord_.moved && !b->triggerRecord_.moved;
    }
};

void TriggerSystem::Step() {
    std::vector<Overlap> ended;
    ended.swap(Pending());
    for (auto& o : ended) Report(o, false);

    ++g_step;
    std::vector<Collider*>& live = Live();
    live.clear();
    for (Collider* c : Collider::Enabled())
        if (c->IsAlive() && c->isActiveAndEnabled()) live.push_back(c);
    TriggerSteps::Record(live);
    std::vector<Found>& found = FoundThisStep();
    found.clear();
    TriggerSteps::FindOverlaps(live, found);
    std::sort(found.begin(), found.end(),
              [](const Found& p, const Found& q) { return p.key < q.key; });
    auto wasFound = [&](const Key& key) {
        auto it = std::lower_bound(found.begin(), found.end(), key,
                                   [](const Found& p, const Key& k) { return p.key < k; });
        return it != found.end() && it->key == key;
    };

    // Handlers may switch colliders off, which edits the tracked set; work from copies.
    std::vector<Overlap> exits, enters;
    auto& tracked = Overlaps();
    for (auto it = tracked.begin(); it != tracked.end();) {
        if (TriggerSteps::Standing(it->second) || wasFound(it->first)) {
            ++it;
            continue;
        }
        exits.push_back(std::move(it->second));
        it = tracked.erase(it);
    }
    for (const Found& f : found) {
        auto [it, added] = tracked.try_emplace(f.key);
        if (added) {
            it->second = Overlap{f.a, f.b};
            enters.push_back(it->second);
        } else if (it->second.a.get() != f.a) {
            it->second = Overlap{f.a, f.b};  // the same pair, the other one first now
        }
    }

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
    TriggerSteps::Forget(collider);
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
    TriggerSteps::Forget(collider);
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

void TriggerSystem::OnColliderGone(Collider* collider) {
    TriggerSteps::Forget(collider);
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
