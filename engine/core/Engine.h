// The frame loop. One call of Frame runs, in order: platform input, UI pointer events and world
// taps, trigger enter/exit, pending Starts, Update, tweens and navigation, sequences, LateUpdate,
// the virtual-camera brain, rendering, and end-of-frame destruction and scene loads.
// Engine modules plug into the stages; the behaviour steps are run here.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Object;
class Behaviour;
class GameObject;

enum class FrameStage {
    Input,        // platform events and input state
    Pointer,      // UI pointer events, then world taps through the physics raycaster
    Triggers,     // trigger enter/exit
    Simulation,   // tweens and navigation agents
    CameraBrain,  // virtual-camera brain
    Render,       // world, canvases, immediate-mode pass
};

class Engine {
public:
    // Runs one frame that took `realSeconds` of real time.
    static void Frame(float realSeconds);
    static bool InFrame();

    // Adds a hook to a stage; hooks of a stage run by ascending order, then by addition.
    static int AddStageHook(FrameStage stage, std::function<void()> hook, int order = 0);
    static void RemoveStageHook(int id);

    static void SendApplicationFocus(bool hasFocus);
    static void SendApplicationQuit();
    // Calls OnGUI of every active and enabled behaviour in scene order (the renderer's
    // immediate-mode pass does this).
    static void CallOnGUI();

    // Observers told of every object or component just before its references go null (the
    // event bus drops the listeners of a destroyed owner this way).
    static int AddDestroyObserver(std::function<void(Object*)> observer);
    static void RemoveDestroyObserver(int id);
    static void NotifyDestroyed(Object* object);

    // Observers told when an object's parent, sibling order, activation or components change,
    // or one of its components is switched on or off (the UI lays out again only the canvases
    // that such a change lies under).
    static int AddHierarchyObserver(std::function<void(GameObject*)> observer);
    static void RemoveHierarchyObserver(int id);
    static void NotifyHierarchyChanged(GameObject* object);

    // A component that became enabled and has not started yet.
    static void QueueStart(class Component* component);

    // Destroyed objects whose memory waits for a safe point.
    static void ScheduleDestroy(Object* object, float delay);
    static void Bury(std::unique_ptr<Object> object);
    // Runs due destructions and frees buried objects (the end of every frame does this).
    static void FlushDestruction();

    // Unloads the scene, stops every sequence, resets time and clears pending work: a fresh
    // world for a test. Stage hooks stay.
    static void ResetWorld();

    // The steps of a frame, for tests that drive a frame piece by piece.
    static void RunPendingStarts();
    static void RunUpdate();
    static void RunLateUpdate();

private:
    static std::vector<Behaviour*>& UpdateList();
    // Puts the scene's logged changes into the lists; false when they must be made anew.
    static bool PatchLists(const class Scene& scene);
    // Leaves a behaviour out of the Update or LateUpdate loop when its class lacks that hook.
    static void Classify(Behaviour& b);
    static void RunStage(FrameStage stage);
};

}  // namespace engine
