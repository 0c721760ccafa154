// NavmeshPathDraw: the route's corners on the ground, redrawn on a timer.
#include "police/NavmeshPathDraw.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Resources.h"

void NavmeshPathDraw::Reflect(engine::Fields<NavmeshPathDraw>& f) {
    f("destination", &NavmeshPathDraw::destination);
    f("recalculatePath", &NavmeshPathDraw::recalculatePath);
    f("recalculationTime", &NavmeshPathDraw::recalculationTime);
    f("groundLayers", &NavmeshPathDraw::groundLayers);
}

void NavmeshPathDraw::Awake() {
    lr = gameObject()->GetComponent<engine::LineRenderer>();
    path = engine::NavMeshPath{};
    if (lr && !lr->sharedMaterial) lr->sharedMaterial = engine::Resources::LoadMaterial(kMaterial);
    Draw();
}

engine::Vector3 NavmeshPathDraw::OnGround(engine::Vector3 p) const {
    // The ray starts a little above the point, so a point standing on the surface finds it.
    engine::RaycastHit hit;
    engine::Ray down(p + engine::Vector3::up() * 1.0f, engine::Vector3::down());
    if (!engine::Physics::Raycast(down, hit, engine::Physics::Infinity, groundLayers)) return p;
    return engine::Vector3(p.x, hit.point.y + kLift, p.z);
}

void NavmeshPathDraw::Draw() {
    if (!destination) return;
    stopped = false;
    engine::Vector3 end = OnGround(destination->transform()->position());
    engine::Vector3 start = OnGround(transform()->position());
    engine::NavMesh::CalculatePath(start, end, engine::NavMesh::AllAreas, path);
    if (!lr) return;
    // The corners are on the mesh; each is lifted onto the ground like the ends.
    std::vector<engine::Vector3> points;
    points.reserve(path.corners.size());
    for (const engine::Vector3& c : path.corners) points.push_back(OnGround(c));
    lr->SetPositions(points);
}

void NavmeshPathDraw::Stop() {
    stopped = true;
    if (lr) lr->SetPositionCount(0);
}

void NavmeshPathDraw::Update() {
    if (!recalculatePath || stopped) return;
    time += engine::Time::deltaTime();
    if (time >= recalculationTime) {
        time = 0;
        Draw();
    }
}

ENGINE_REGISTER_COMPONENT(NavmeshPathDraw)
