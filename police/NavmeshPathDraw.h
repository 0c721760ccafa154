// NavmeshPathDraw: draws the navigation route from its object to `destination` as a line on the
// ground, and redraws it every `recalculationTime` seconds (a police car's route to its target).
// Both ends are put on the ground below them: the height of the ground's surface there plus a
// small lift, so the line never sinks under the street.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {
template <class T>
class Fields;
class GameObject;
class LineRenderer;
}  // namespace engine

class NavmeshPathDraw : public engine::Behaviour {
public:
    static void Reflect(engine::Fields<NavmeshPathDraw>& f);

    static constexpr const char* kMaterial = "material/path_mat";
    static constexpr float kLift = 0.05f;  // above the ground's surface

    engine::Ref<engine::GameObject> destination;
    bool recalculatePath = true;
    float recalculationTime = 0.1f;
    int groundLayers = 1;  // the Default layer: the ground, not the cars' or criminals' volumes
    engine::NavMeshPath path;
    engine::Ref<engine::LineRenderer> lr;
    float time = 0;
    bool stopped = false;

    // Draws the route now; without a destination the line keeps its points.
    void Draw();
    // Stops redrawing and clears the line until the next Draw.
    void Stop();

    // Where a route end at `p` lies: on the ground below it, or at `p` when there is none.
    engine::Vector3 OnGround(engine::Vector3 p) const;

protected:
    void Awake() override;
    void Update() override;
};
