// LineRenderer points, fields and the list of lines to draw.
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/Resources.h"

namespace engine {
namespace {
// Holds a line's points and keeps one list, shared by the whole program, of the lines to draw.
// OnEnable adds a component to that list and OnDisable and OnDestroy take it out, so Active hands
// out plain pointers that the list does not own. Points are kept as given, and WorldPositions
// applies the object's transform on each call when they are in its own space.
std::vector<LineRenderer*>& List() {
    static std::vector<LineRenderer*> list;
    return list;
}
}  // namespace

// "width" and "color" are shorthands over the start and end fields: reading gives the start value,
// writing sets both ends.
void LineRenderer::Reflect(Fields<LineRenderer>& f) {
    f("startWidth", &LineRenderer::startWidth);
    f("endWidth", &LineRenderer::endWidth);
    f.Property("width", &LineRenderer::width, &LineRenderer::SetWidth);
    f("startColor", &LineRenderer::startColor);
    f("endColor", &LineRenderer::endColor);
    f.Property("color", &LineRenderer::color, &LineRenderer::SetColor);
    f("useWorldSpace", &LineRenderer::useWorldSpace);
    f("loop", &LineRenderer::loop);
    f("textureMode", &LineRenderer::textureMode);
    f.Property("material", &LineRenderer::materialPath, &LineRenderer::SetMaterialPath);
    f("positions", &LineRenderer::positions_);
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count cast to size_t would become a huge size, so it is clamped to an empty line
    // first.
    count = std::max(0, count);
    Vector3 fill = positions_.empty() ? Vector3::zero() : positions_.back();
    positions_.resize(static_cast<size_t>(count), fill);
}

// Never grows the line: SetPositionCount has to make room first, or the point is logged and
// dropped.
void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= positionCount()) {
        Log::Error(fmt::format("LineRenderer on '{}': position {} out of range (count {})", name(),
                               index, positionCount()));
        return;
    }
    positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return positions_[static_cast<size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    // Both paths return a new vector; a closed loop does not get its first point repeated here.
    if (useWorldSpace) return positions_;
    Matrix4x4 m = transform()->localToWorldMatrix();
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    for (const Vector3& p : positions_) out.push_back(m.MultiplyPoint3x4(p));
    return out;
}

std::string LineRenderer::materialPath() const {
    return sharedMaterial ? sharedMaterial->name : "";
}

void LineRenderer::SetMaterialPath(std::string path) {
    if (path.empty()) {
        sharedMaterial.reset();
        return;
    }
    // A null result keeps the current material.
    if (auto m = Resources::LoadMaterial(path)) sharedMaterial = std::move(m);
}

const std::vector<LineRenderer*>& LineRenderer::Active() {
    return List();
}

void LineRenderer::OnEnable() {
    // The search keeps a second enable from listing the line twice.
    if (std::find(List().begin(), List().end(), this) == List().end()) List().push_back(this);
}
void LineRenderer::OnDisable() {
    std::erase(List(), this);
}
void LineRenderer::OnDestroy() {
    std::erase(List(), this);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::LineRenderer, LineRenderer)
