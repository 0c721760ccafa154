// LineRenderer: a ribbon through world-space points, turned to face the camera, drawn unlit in
// its colour times its material's texture (a material path such as "Materials/Line").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class Fields;
class Material;

enum class LineTextureMode { Stretch = 0, Tile = 1 };

class LineRenderer : public Component {
public:
    static void Reflect(Fields<LineRenderer>& f);

    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    // Points in world space, or in the object's space when false.
    bool useWorldSpace = true;
    bool loop = false;
    // Stretch: the texture spans the whole line once; Tile: it repeats every `width` units.
    LineTextureMode textureMode = LineTextureMode::Stretch;
    std::shared_ptr<Material> sharedMaterial;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with copies of the last point (or the origin), or drops points from the end.
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { positions_ = points; }
    const std::vector<Vector3>& positions() const { return positions_; }
    // The points in world space.
    std::vector<Vector3> WorldPositions() const;

    float width() const { return startWidth; }
    void SetWidth(float w) { startWidth = endWidth = w; }
    Color color() const { return startColor; }
    void SetColor(Color c) { startColor = endColor = c; }

    std::string materialPath() const;
    void SetMaterialPath(std::string path);

    // Enabled line renderers on active objects.
    static const std::vector<LineRenderer*>& Active();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
