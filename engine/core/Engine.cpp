#include "engine/core/Engine.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SequenceRunner.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct StageHook {
    int id;
    FrameStage stage;
    int order;
    std::function<void()> fn;
};

struct PendingDestroy {
    Ref<Object> object;
    double due;
};

struct EngineState {
    bool inFrame = false;
    int nextId = 1;
    std::vector<StageHook> hooks;
    std::vector<std::pair<int, std::function<void(Object*)>>> destroyObservers;
    std::vector<std::pair<int, std::function<void(GameObject*)>>> hierarchyObservers;
    std::vector<Ref<Component>> pendingStarts;
    std::vector<PendingDestroy> pendingDestroys;
    std::vector<std::unique_ptr<Object>> graveyard;
    // Behaviours of the active scene in depth-first order, rebuilt when the scene changes shape,
    // and those of them that have an Update, and a LateUpdate, of their own (or may have).
    std::vector<Behaviour*> updateList;
    std::vector<Behaviour*> updaters;
    std::vector<Behaviour*> lateUpdaters;
    const Scene* listScene = nullptr;
    uint64_t listVersion = 0;
    // A class was found to lack a hook since the lists were made: they are made anew.
    bool learned = false;
};

EngineState& S() {
    static EngineState s;
    return s;
}

// Classes whose objects were found to have no Update, or no LateUpdate, of their own: every
// object of such a class is left out of that loop, also those never called yet (inactive ones).
struct HookLessClasses {
    std::vector<const std::type_info*> noUpdate, noLateUpdate;
    uint64_t count = 0;
};

HookLessClasses& HookLess() {
    static HookLessClasses classes;
    return classes;
}

bool Holds(const std::vector<const std::type_info*>& list, const std::type_info& type) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::type_info* t) { return *t == type; });
}

void Learn(std::vector<const std::type_info*>& list, const std::type_info& type) {
    if (Holds(list, type)) return;
    list.push_back(&type);
    ++HookLess().count;
    S().learned = true;
}

// Objects and components added after the change being put in: not in the lists yet.
struct Unlisted {
    std::vector<const Object*> objects;  // sorted
    bool Holds(const Object* o) const {
        return !objects.empty() && std::binary_search(objects.begin(), objects.end(), o);
    }
};

// The behaviours of the subtree in depth-first order, less those not listed yet.
void CollectBehaviours(GameObject& g, std::vector<Behaviour*>& out, const Unlisted* skip = nullptr) {
    if (!g.IsAlive() || (skip && skip->Holds(&g))) return;
    for (auto& c : g.components())
        if (c->isBehaviour() && c->IsAlive() && !(skip && skip->Holds(c.get())))
            out.push_back(static_cast<Behaviour*>(c.get()));
    const auto& kids = g.children();
    for (size_t i = 0; i < kids.size(); ++i) CollectBehaviours(*kids[i], out, skip);
}

Behaviour* FirstListedIn(GameObject& g, const Unlisted& skip) {
    if (!g.IsAlive() || skip.Holds(&g)) return nullptr;
    for (auto& c : g.components())
        if (c->isBehaviour() && c->IsAlive() && !skip.Holds(c.get()))
            return static_cast<Behaviour*>(c.get());
    for (auto& k : g.children())
        if (Behaviour* b = FirstListedIn(*k, skip)) return b;
    return nullptr;
}

// Where `g` stands among its siblings (the scene's roots for a root); false if it is not there.
bool SiblingIndex(const Scene& scene, const GameObject& g, size_t& at) {
    const auto& list = g.parent() ? g.parent()->children() : scene.Roots();
    for (at = 0; at < list.size(); ++at)
        if (list[at].get() == &g) return true;
    return false;
}

// The first listed behaviour, in depth-first order, after the children of `parent` (the scene's
// roots when null) before `from`: the one new behaviours go in front of; null at the end. False
// when the tree is not as the search expects.
bool FirstListedAfter(const Scene& scene, GameObject* parent, size_t from, const Unlisted& skip,
                      Behaviour*& found) {
    found = nullptr;
    for (;;) {
        const auto& list = parent ? parent->children() : scene.Roots();
        for (size_t i = from; i < list.size(); ++i)
            if ((found = FirstListedIn(*list[i], skip))) return true;
        if (!parent) return true;
        if (!SiblingIndex(scene, *parent, from)) return false;
        ++from;
        parent = parent->parent();
    }
}

// How many of `sub` (a subsequence of `list`) come before list[at].
size_t CountBefore(const std::vector<Behaviour*>& list, size_t at,
                   const std::vector<Behaviour*>& sub) {
    size_t j = 0;
    for (size_t i = 0; i < at && j < sub.size(); ++i)
        if (sub[j] == list[i]) ++j;
    return j;
}

}  // namespace

void Engine::Classify(Behaviour& b) {
    const HookLessClasses& hookLess = HookLess();
    if ((!b.noUpdate_ || !b.noLateUpdate_) && b.classesSeen_ != hookLess.count) {
        b.classesSeen_ = hookLess.count;
        const std::type_info& type = typeid(b);
        b.noUpdate_ = b.noUpdate_ || Holds(hookLess.noUpdate, type);
        b.noLateUpdate_ = b.noLateUpdate_ || Holds(hookLess.noLateUpdate, type);
    }
}

bool Engine::PatchLists(const Scene& scene) {
    EngineState& s = S();
    const Scene::ChangeLog& log = scene.changeLog();
    if (log.removed.size() > 0) {
        std::vector<const Object*> gone(log.removed);
        std::sort(gone.begin(), gone.end());
        auto isGone = [&](const Behaviour* b) {
            return std::binary_search(gone.begin(), gone.end(), static_cast<const Object*>(b));
        };
        std::erase_if(s.updateList, isGone);
        std::erase_if(s.updaters, isGone);
        std::erase_if(s.lateUpdaters, isGone);
    }
    // In the order they were added; those added later are left out of each step's search.
    Unlisted later;
    for (const Ref<Object>& r : log.added)
        if (Object* o = r.get()) later.objects.push_back(o);
    std::sort(later.objects.begin(), later.objects.end());
    std::vector<Behaviour*> added;
    for (const Ref<Object>& r : log.added) {
        Object* o = r.get();
        if (!o) continue;  // destroyed since: none of it was listed
        later.objects.erase(std::lower_bound(later.objects.begin(), later.objects.end(), o));
        auto* c = dynamic_cast<Component*>(o);
        GameObject* g = c ? c->gameObject() : static_cast<GameObject*>(o);
        // Under a destroyed object (or out of this scene) it is in no list.
        bool listed = g->scene() == &scene;
        for (GameObject* a = g; a && listed; a = a->parent()) listed = a->IsAlive();
        if (!listed) continue;
        added.clear();
        Behaviour* before = nullptr;
        if (c) {
            if (!c->isBehaviour()) continue;
            added.push_back(static_cast<Behaviour*>(c));
            if (!FirstListedAfter(scene, g, 0, later, before)) return false;
        } else {
            CollectBehaviours(*g, added, &later);
            if (added.empty()) continue;
            size_t at = 0;
            if (!SiblingIndex(scene, *g, at) ||
                !FirstListedAfter(scene, g->parent(), at + 1, later, before))
                return false;
        }
        size_t at = s.updateList.size();
        if (before) {
            auto it = std::find(s.updateList.begin(), s.updateList.end(), before);
            if (it == s.updateList.end()) return false;
            at = static_cast<size_t>(it - s.updateList.begin());
        }
        const size_t u = CountBefore(s.updateList, at, s.updaters);
        const size_t l = CountBefore(s.updateList, at, s.lateUpdaters);
        s.updateList.insert(s.updateList.begin() + static_cast<std::ptrdiff_t>(at), added.begin(),
                            added.end());
        std::vector<Behaviour*> upd, late;
        for (Behaviour* b : added) {
            Classify(*b);
            if (!b->noUpdate_) upd.push_back(b);
            if (!b->noLateUpdate_) late.push_back(b);
        }
        s.updaters.insert(s.updaters.begin() + static_cast<std::ptrdiff_t>(u), upd.begin(), upd.end());
        s.lateUpdaters.insert(s.lateUpdaters.begin() + static_cast<std::ptrdiff_t>(l), late.begin(),
                              late.end());
    }
    return true;
}

std::vector<Behaviour*>& Engine::UpdateList() {
    EngineState& s = S();
    Scene* scene = SceneManager::GetActiveScene();
    if (scene == s.listScene && scene->structureVersion() == s.listVersion) return s.updateList;
    // Objects added as last children or roots and objects taken out are put into the lists
    // as they stand; any other change makes them anew from the whole tree.
    const Scene::ChangeLog& log = scene->changeLog();
    const bool patched = scene == s.listScene && !s.learned && !log.whole &&
                         log.since == s.listVersion && PatchLists(*scene);
    if (!patched) {
        s.updateList.clear();
        for (GameObject* root : scene->GetRootGameObjects()) CollectBehaviours(*root, s.updateList);
        s.updaters.clear();
        s.lateUpdaters.clear();
        for (Behaviour* b : s.updateList) {
            Classify(*b);
            if (!b->noUpdate_) s.updaters.push_back(b);
            if (!b->noLateUpdate_) s.lateUpdaters.push_back(b);
        }
    }
    s.listScene = scene;
    s.listVersion = scene->structureVersion();
    s.learned = false;
    scene->RestartChangeLog();
    return s.updateList;
}

bool Engine::InFrame() { return S().inFrame; }

int Engine::AddStageHook(FrameStage stage, std::function<void()> hook, int order) {
    EngineState& s = S();
    int id = s.nextId++;
    s.hooks.push_back({id, stage, order, std::move(hook)});
    std::stable_sort(s.hooks.begin(), s.hooks.end(), [](const StageHook& a, const StageHook& b) {
        return a.stage != b.stage ? a.stage < b.stage : a.order < b.order;
    });
    return id;
}

void Engine::RemoveStageHook(int id) {
    std::erase_if(S().hooks, [id](const StageHook& h) { return h.id == id; });
}

void Engine::RunStage(FrameStage stage) {
    // A hook may add or remove hooks; run the ones present when the stage began.
    EngineState& s = S();
    std::vector<int> ids;
    for (auto& h : s.hooks)
        if (h.stage == stage) ids.push_back(h.id);
    for (int id : ids) {
        auto it = std::find_if(s.hooks.begin(), s.hooks.end(), [id](auto& h) { return h.id == id; });
        if (it == s.hooks.end()) continue;
        auto fn = it->fn;
        fn();
    }
}

void Engine::QueueStart(Component* component) { S().pendingStarts.emplace_back(component); }

void Engine::RunPendingStarts() {
    EngineState& s = S();
    // A Start may enable further components; they start in the same step.
    for (int round = 0; round < 64 && !s.pendingStarts.empty(); ++round) {
        std::vector<Ref<Component>> batch;
        batch.swap(s.pendingStarts);
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            static_cast<Behaviour*>(c)->Start();
        }
    }
}

void Engine::RunUpdate() {
    UpdateList();
    auto& list = S().updaters;
    bool dropped = false;
    for (size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (!b->IsAlive() || !b->started_ || !b->isActiveAndEnabled()) continue;
        b->Update();
        if (!b->noUpdate_) continue;
        dropped = true;
        Learn(HookLess().noUpdate, typeid(*b));
    }
    // Memory of behaviours destroyed in the loop is freed only at the end of the frame.
    if (dropped) std::erase_if(list, [](const Behaviour* b) { return b->noUpdate_; });
}

void Engine::RunLateUpdate() {
    UpdateList();
    auto& list = S().lateUpdaters;
    bool dropped = false;
    for (size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (!b->IsAlive() || !b->started_ || !b->isActiveAndEnabled()) continue;
        b->LateUpdate();
        if (!b->noLateUpdate_) continue;
        dropped = true;
        Learn(HookLess().noLateUpdate, typeid(*b));
    }
    if (dropped) std::erase_if(list, [](const Behaviour* b) { return b->noLateUpdate_; });
}

void Engine::CallOnGUI() {
    auto& list = UpdateList();
    for (size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (b->IsAlive() && b->isActiveAndEnabled()) b->OnGUI();
    }
}

void Engine::SendApplicationFocus(bool hasFocus) {
    std::vector<Ref<Behaviour>> targets(UpdateList().begin(), UpdateList().end());
    for (auto& ref : targets)
        if (Behaviour* b = ref.get(); b && b->isActiveAndEnabled()) b->OnApplicationFocus(hasFocus);
}

void Engine::SendApplicationQuit() {
    std::vector<Ref<Behaviour>> targets(UpdateList().begin(), UpdateList().end());
    for (auto& ref : targets)
        if (Behaviour* b = ref.get(); b && b->isActiveAndEnabled()) b->OnApplicationQuit();
}

void Engine::Frame(float realSeconds) {
    EngineState& s = S();
    s.inFrame = true;
    Time::BeginFrame(realSeconds);
    RunStage(FrameStage::Input);
    RunStage(FrameStage::Pointer);
    RunStage(FrameStage::Triggers);
    RunPendingStarts();
    RunUpdate();
    RunStage(FrameStage::Simulation);
    SequenceRunner::Step();
    RunLateUpdate();
    RunStage(FrameStage::CameraBrain);
    RunStage(FrameStage::Render);
    FlushDestruction();
    s.inFrame = false;
    if (SceneManager::HasPendingLoad()) {
        SceneManager::ProcessPendingLoad();
        FlushDestruction();
    }
}

int Engine::AddDestroyObserver(std::function<void(Object*)> observer) {
    EngineState& s = S();
    int id = s.nextId++;
    s.destroyObservers.emplace_back(id, std::move(observer));
    return id;
}

void Engine::RemoveDestroyObserver(int id) {
    std::erase_if(S().destroyObservers, [id](auto& p) { return p.first == id; });
}

void Engine::NotifyDestroyed(Object* object) {
    for (auto& [id, fn] : S().destroyObservers) fn(object);
}

int Engine::AddHierarchyObserver(std::function<void(GameObject*)> observer) {
    EngineState& s = S();
    int id = s.nextId++;
    s.hierarchyObservers.emplace_back(id, std::move(observer));
    return id;
}

void Engine::RemoveHierarchyObserver(int id) {
    std::erase_if(S().hierarchyObservers, [id](auto& p) { return p.first == id; });
}

void Engine::NotifyHierarchyChanged(GameObject* object) {
    if (!object) return;
    for (auto& [id, fn] : S().hierarchyObservers) fn(object);
}

void Engine::ScheduleDestroy(Object* object, float delay) {
    double due = delay > 0 ? Time::timeAsDouble() + delay : -std::numeric_limits<double>::infinity();
    S().pendingDestroys.push_back({Ref<Object>(object), due});
}

void Engine::Bury(std::unique_ptr<Object> object) { S().graveyard.push_back(std::move(object)); }

void Engine::FlushDestruction() {
    EngineState& s = S();
    if (!s.pendingDestroys.empty()) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : s.pendingDestroys)
            (p.due <= Time::timeAsDouble() ? due : later).push_back(p);
        s.pendingDestroys = std::move(later);
        for (auto& p : due) Object::DestroyImmediate(p.object.get());
    }
    // Freeing may destroy sequences whose frames hold more objects; loop until quiet.
    while (!s.graveyard.empty()) {
        std::vector<std::unique_ptr<Object>> dead;
        dead.swap(s.graveyard);
        dead.clear();
    }
}

void Engine::ResetWorld() {
    EngineState& s = S();
    SequenceRunner::Clear();
    SceneManager::Reset();
    s.pendingStarts.clear();
    s.pendingDestroys.clear();
    FlushDestruction();
    s.updateList.clear();
    s.updaters.clear();
    s.lateUpdaters.clear();
    s.listScene = nullptr;
    s.listVersion = 0;
    s.learned = false;
    Time::Reset();
}

}  // namespace engine
