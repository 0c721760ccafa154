/*
 * Copies a GameObject tree in two passes: CloneStructure builds detached objects with newly
 * created components and records each original beside its copy, then CloneTree copies the field
 * values with the help of that record. One MapContext lives for one copy and carries the
 * original-to-copy map between the passes. The tree stays detached until an Instantiate overload
 * moves it into the parent's object or the active scene; CloneDetached gives it to the caller
 * instead.
 */
#include "engine/core/Instantiate.h"

#include <unordered_map>

#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

class MapContext : public CloneContext {
public:
    std::unordered_map<const Object*, Object*> map;
    // An object outside the copied tree is not in the map and comes back unchanged, so the copy
    // shares it with the original; null passes through the same way.
    Object* Remap(Object* original) const override {
        auto it = map.find(original);
        return it == map.end() ? original : it->second;
    }
};

std::unique_ptr<GameObject> CloneStructure(const GameObject& src, MapContext& ctx,
                                           std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto dst = GameObject::CreateDetached(src.name);
    dst->tag = src.tag;
    dst->layer = src.layer;
    dst->SetActive(src.activeSelf());
    ctx.map[&src] = dst.get();
    for (auto& c : src.components()) {
        if (!c->IsAlive()) continue;
        const ComponentType* type = ComponentRegistry::FindByType(typeid(*c));
        // The new object already has a transform, so the source's is matched to it instead of
        // being attached as a second one. A registered type other than Transform replaces it
        // first, and the map must then hold the pointer ReplaceTransform returns.
        if (c.get() == src.transform()) {
            Transform* t = dst->transform();
            if (type && type->type != std::type_index(typeid(Transform)))
                t = dst->ReplaceTransform(std::unique_ptr<Transform>(
                    static_cast<Transform*>(type->create().release())));
            ctx.map[c.get()] = t;
            pairs.emplace_back(c.get(), t);
            continue;
        }
        if (!type) {
            Log::Error(fmt::format("Instantiate: component {} on '{}' is not registered; not copied",
                                   DemangledName(typeid(*c)), src.Path()));
            continue;
        }
        auto copy = type->create();
        copy->SetEnabled(c->enabled());
        Component* added = dst->AttachComponent(std::move(copy));
        ctx.map[c.get()] = added;
        pairs.emplace_back(c.get(), added);
    }
    for (auto& child : src.children())
        if (child->IsAlive()) dst->AddChild(CloneStructure(*child, ctx, pairs));
    return dst;
}

std::unique_ptr<GameObject> CloneTree(const GameObject* original, MapContext& ctx) {
    std::vector<std::pair<const Component*, Component*>> pairs;
    auto root = CloneStructure(*original, ctx, pairs);
    // Fields wait until the whole tree is mapped. A component on the root may refer to a
    // grandchild, and before that grandchild is cloned Remap would answer with the original.
    for (auto& [src, dst] : pairs) {
        const ComponentType* type = ComponentRegistry::FindByType(typeid(*src));
        // Only a transform of an unregistered type gets here without a type; other unregistered
        // components were never paired.
        if (!type) continue;
        CopyRecord(type->fields, type->toFields(dst), type->toFields(const_cast<Component*>(src)), ctx);
    }
    return root;
}

}  // namespace

std::unique_ptr<GameObject> CloneDetached(const GameObject* original) {
    if (!original || !original->IsAlive()) return nullptr;
    MapContext ctx;
    return CloneTree(original, ctx);
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original || !original->IsAlive()) {
        Log::Error("Instantiate: the object to copy is null or destroyed");
        return nullptr;
    }
    MapContext ctx;
    auto copy = CloneTree(original, ctx);
    if (parent) return parent->gameObject()->AddChild(std::move(copy));
    return SceneManager::GetActiveScene()->AddRoot(std::move(copy));
}

GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    if (!original || !original->IsAlive()) {
        Log::Error("Instantiate: the object to copy is null or destroyed");
        return nullptr;
    }
    MapContext ctx;
    auto copy = CloneTree(original, ctx);
    // Place before going live so that creation hooks see the final pose.
    GameObject* go = copy.get();
    // The given pose is in world space and is converted to the parent's. With an unrotated,
    // unscaled parent at (10, 0, 0), position (12, 0, 0) becomes local (2, 0, 0). The local scale
    // is not adjusted.
    Matrix4x4 toLocal = parent ? parent->worldToLocalMatrix() : Matrix4x4::identity();
    go->transform()->SetLocalPosition(toLocal.MultiplyPoint3x4(position));
    go->transform()->SetLocalRotation(parent ? Quaternion::Inverse(parent->rotation()) * rotation
                                             : rotation);
    if (parent) return parent->gameObject()->AddChild(std::move(copy));
    return SceneManager::GetActiveScene()->AddRoot(std::move(copy));
}

Component* InstantiateComponent(const Component* original, Transform* parent) {
    if (!original || !original->IsAlive() || !original->gameObject()) {
        Log::Error("Instantiate: the component to copy is null or destroyed");
        return nullptr;
    }
    MapContext ctx;
    auto copy = CloneTree(original->gameObject(), ctx);
    // Unregistered components are left out of the copy, so positions in the list differ.
    auto it = ctx.map.find(original);
    // Held as a Ref because the hooks run by going live below may destroy the copy, which a raw
    // pointer could not show.
    Ref<Component> made(it == ctx.map.end() ? nullptr : static_cast<Component*>(it->second));
    if (parent) {
        parent->gameObject()->AddChild(std::move(copy));
    } else {
        SceneManager::GetActiveScene()->AddRoot(std::move(copy));
    }
    return made.get();
}

}  // namespace engine
