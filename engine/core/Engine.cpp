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
}

void CollectBehaviours(GameObject& g, std::vector<Behaviour*>& out) {
    if (!g.IsAlive()) return;
    for (auto& c : g.components())
        if (c->isBehaviour() && c->IsAlive()) out.push_back(static_cast<Behaviour*>(c.get()));
    const auto& kids = g.children();
    for (size_t i = 0; i < kids.size(); ++i) CollectBehaviours(*kids[i], out);
}

}  // namespace

std::vector<Behaviour*>& Engine::UpdateList() {
    EngineState& s = S();
    Scene* scene = SceneManager::GetActiveScene();
    if (scene != s.listScene || scene->structureVersion() != s.listVersion) {
        s.updateList.clear();
        for (GameObject* root : scene->GetRootGameObjects()) CollectBehaviours(*root, s.updateList);
        s.listScene = scene;
        s.listVersion = scene->structureVersion();
        s.updaters.clear();
        s.lateUpdaters.clear();
        HookLessClasses& hookLess = HookLess();
        for (Behaviour* b : s.updateList) {
            if ((!b->noUpdate_ || !b->noLateUpdate_) && b->classesSeen_ != hookLess.count) {
                b->classesSeen_ = hookLess.count;
                const std::type_info& type = typeid(*b);
                b->noUpdate_ = b->noUpdate_ || Holds(hookLess.noUpdate, type);
                b->noLateUpdate_ = b->noLateUpdate_ || Holds(hookLess.noLateUpdate, type);
            }
            if (!b->noUpdate_) s.updaters.push_back(b);
            if (!b->noLateUpdate_) s.lateUpdaters.push_back(b);
        }
    }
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
    Time::Reset();
}

}  // namespace engine
