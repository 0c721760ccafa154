// MeshRenderer: draws its object's MeshFilter mesh with one material per submesh. Scene files
// set a plain colour ("color": [r, g, b]) or materials by path ("material": "Materials/Wall").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

template <class T>
class Fields;
class Material;
class Mesh;
class MeshFilter;
class Transform;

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

    // Per-renderer overrides of the material's values; the block is copied. An empty block
    // (the default) changes nothing.
    void SetPropertyBlock(const MaterialPropertyBlock& properties) { propertyBlock_ = properties; }
    // Copies the renderer's block into `dest`.
    void GetPropertyBlock(MaterialPropertyBlock& dest) const { dest = propertyBlock_; }
    // The block itself, for the draw paths.
    const MaterialPropertyBlock& propertyBlock() const { return propertyBlock_; }
    // What a submesh drawn with `material` (null draws white) shows after the block's
    // overrides: "_Color", and the "_MainTex" offset.
    Color DrawColor(const Material* material) const;
    Vector2 DrawTextureOffset(const Material* material) const;

    // The mesh's bounds in world space (an empty box at the position when there is no mesh).
    Bounds bounds() const;
    const Mesh* mesh() const;
    // The object's local-to-world matrix, as its transform keeps it (worked out again only when
    // a transform on its path to the root has changed, so still objects cost nothing).
    const Matrix4x4& localToWorldMatrix() const;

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
    MaterialPropertyBlock propertyBlock_;

    // The filter found last time, and the matrix last read.
    mutable Ref<MeshFilter> filter_;
    mutable Matrix4x4 world_;
};

}  // namespace engine
