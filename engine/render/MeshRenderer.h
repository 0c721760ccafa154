// MeshRenderer: draws its object's MeshFilter mesh with one material per submesh. Scene files
// set a plain colour ("color": [r, g, b]) or materials by path ("material": "Materials/Wall").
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
class Mesh;

class MeshRenderer : public Component {
public:
    static void Reflect(Fields<MeshRenderer>& f);

    // Shared materials, one per submesh (the last one serves the rest); none draws white.
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    bool castShadows = true;  // kept for data; there are no shadows

    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own material: the shared one is copied on first use, so changing it
    // leaves other renderers alone.
    std::shared_ptr<Material> material();

    // The first material's colour (white when there is none); setting it changes this
    // renderer's own material.
    Color color() const;
    void SetColor(Color c);

    // The mesh's bounds in world space (an empty box at the position when there is no mesh).
    Bounds bounds() const;
    const Mesh* mesh() const;

    // Enabled renderers on active objects, for the renderer's frame walk.
    static const std::vector<MeshRenderer*>& Active();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::string materialPath() const;
    void SetMaterialPath(std::string path);
    std::vector<std::string> materialPaths() const;
    void SetMaterialPaths(std::vector<std::string> paths);

    bool ownsMaterial_ = false;
};

}  // namespace engine
