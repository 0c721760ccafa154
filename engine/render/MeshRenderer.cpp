// MeshRenderer: materials, world bounds and the list of renderers to draw.
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Resources.h"

namespace engine {
namespace {
// Chooses what a renderer draws with and keeps the list of enabled renderers that Active returns.
// Materials are shared until material() is called, which puts a private clone in the first slot
// and marks it as owned; setting a material or path drops that mark. The draw getters look in the
// property block first, then the material, then a default. The mesh comes from a MeshFilter on the
// same object.
std::vector<MeshRenderer*>& List() {
    static std::vector<MeshRenderer*> list;
    return list;
}
}  // namespace

void MeshRenderer::Reflect(Fields<MeshRenderer>& f) {
    f.Property("material", &MeshRenderer::materialPath, &MeshRenderer::SetMaterialPath);
    f.Property("materials", &MeshRenderer::materialPaths, &MeshRenderer::SetMaterialPaths);
    f.Property("color", &MeshRenderer::color, &MeshRenderer::SetColor);
    f("castShadows", &MeshRenderer::castShadows);
}

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(m));
    else
        sharedMaterials.front() = std::move(m);
    ownsMaterial_ = false;
}

// The first call clones and later ones return the same clone, so changes made through it do not
// reach other renderers. With no material it starts from a default one.
std::shared_ptr<Material> MeshRenderer::material() {
    if (!ownsMaterial_) {
        auto own = sharedMaterial() ? sharedMaterial()->Clone() : std::make_shared<Material>();
        if (sharedMaterials.empty())
            sharedMaterials.push_back(own);
        else
            sharedMaterials.front() = own;
        ownsMaterial_ = true;
    }
    return sharedMaterials.front();
}

Color MeshRenderer::color() const {
    auto m = sharedMaterial();
    return m ? m->color : Color::white();
}

void MeshRenderer::SetColor(Color c) {
    // Goes through material(), so tinting one renderer gives it its own material; a later
    // SetMaterialPath that loads replaces the clone and its colour.
    material()->color = c;
}

Color MeshRenderer::DrawColor(const Material* m) const {
    // The block's colour replaces the material's; they are not multiplied.
    if (auto c = propertyBlock_.GetColor(MaterialPropertyBlock::colorProperty)) return *c;
    return m ? m->color : Color::white();
}

Vector2 MeshRenderer::DrawTextureOffset(const Material* m) const {
    if (auto o = propertyBlock_.GetTextureOffset(MaterialPropertyBlock::mainTextureProperty))
        return *o;
    return m ? m->mainTextureOffset : Vector2{};
}

std::string MeshRenderer::materialPath() const {
    auto m = sharedMaterial();
    // A clone keeps the original's name, so its path is given as empty rather than passing it off
    // as the unchanged shared material.
    return m && !ownsMaterial_ ? m->name : std::string();
}

void MeshRenderer::SetMaterialPath(std::string path) {
    if (path.empty()) {
        sharedMaterials.clear();
        ownsMaterial_ = false;
        return;
    }
    // When nothing loads, the current materials stay.
    if (auto m = Resources::LoadMaterial(path)) SetSharedMaterial(std::move(m));
}

std::vector<std::string> MeshRenderer::materialPaths() const {
    std::vector<std::string> out;
    for (auto& m : sharedMaterials) out.push_back(m ? m->name : std::string());
    return out;
}

void MeshRenderer::SetMaterialPaths(std::vector<std::string> paths) {
    sharedMaterials.clear();
    ownsMaterial_ = false;
    // Empty paths keep a null slot, so later materials hold their index.
    for (auto& p : paths)
        sharedMaterials.push_back(p.empty() ? nullptr : Resources::LoadMaterial(p));
}

const Mesh* MeshRenderer::mesh() const {
    // The first live filter stays the first while it lives: later ones are added after it.
    MeshFilter* filter = filter_.get();
    // Looks the filter up again if it has died or belongs to another object; otherwise the
    // remembered one saves a search per call.
    if (!filter || !filter->IsAlive() || filter->gameObject() != gameObject()) {
        filter = GetComponent<MeshFilter>();
        filter_ = filter;
    }
    return filter ? filter->sharedMesh.get() : nullptr;
}

const Matrix4x4& MeshRenderer::localToWorldMatrix() const {
    // The transform keeps its world matrix until something above it changes.
    world_ = transform()->localToWorldMatrix();
    return world_;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    const Matrix4x4& world = localToWorldMatrix();
    // Without a mesh the bounds are a point at the object's position.
    if (!m) return Bounds(world.MultiplyPoint3x4(Vector3::zero()), Vector3::zero());
    return Bounds::Transformed(m->bounds(), world);
}

const std::vector<MeshRenderer*>& MeshRenderer::Active() {
    return List();
}

void MeshRenderer::OnEnable() {
    // Listed once however often it is enabled. Adding or removing entries invalidates iterators,
    // so do not enable or disable renderers while looping over Active.
    if (std::find(List().begin(), List().end(), this) == List().end()) List().push_back(this);
}
void MeshRenderer::OnDisable() {
    std::erase(List(), this);
}
// Erasing again is harmless if OnDisable already did it, and leaves no pointer to a dead
// component.
void MeshRenderer::OnDestroy() {
    std::erase(List(), this);
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT_AS(engine::MeshRenderer, MeshRenderer)
