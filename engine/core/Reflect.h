// One description of a component type's fields (its static Reflect function) drives loading from
// scene and template files, cloning (Instantiate) and inspection. Components register their
// type name and factory once with ENGINE_REGISTER_COMPONENT.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

// A value that does not fit its field; the loader adds the file, object path and field name.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reading: references are written as paths and resolved once the whole file is built.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // `assign` gets the object the path names (null for an empty path) and returns an error
    // text, or an empty text when the reference fits.
    virtual void DeferRef(const std::string& path,
                          std::function<std::string(GameObject*)> assign) = 0;
};

// What a field's text names outside its own file; the data check loads each one it meets.
enum class AssetKind {
    None,
    Sprite,  // a picture, data/sprites/<name>.png
    Sound,   // a clip, data/audio/<name>.wav
    Font,    // a TrueType file by its path
    Scene,   // a scene, data/scenes/<name>.json
};

class WriteContext {
public:
    virtual ~WriteContext() = default;
    virtual std::string PathOf(const GameObject* go) const { return go ? go->Path() : ""; }
    // Told of each name written by a field that names an asset (empty names, meaning none, are
    // left out).
    virtual void NoteAsset(AssetKind, const std::string& /*field*/, const std::string& /*name*/) {}
};

// Cloning: references into the cloned subtree are moved to the copies.
class CloneContext {
public:
    virtual ~CloneContext() = default;
    virtual Object* Remap(Object* original) const = 0;
};

std::string DemangledName(const std::type_info& type);
std::string DemangledName(const char* mangledName);

template <class T, class Enable = void>
struct FieldCodec;

template <class T>
struct ValueCopy {
    static void Copy(T& dst, const T& src, CloneContext&) { dst = src; }
};

template <>
struct FieldCodec<bool> : ValueCopy<bool> {
    static void Read(bool& v, const Json& j, ReadContext&) {
        if (!j.is_boolean()) throw FieldError("expected true or false, got " + JsonExcerpt(j));
        v = j.get<bool>();
    }
    static Json Write(const bool& v, WriteContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
    : ValueCopy<T> {
    static void Read(T& v, const Json& j, ReadContext&) {
        if (!j.is_number_integer())
            throw FieldError("expected a whole number, got " + JsonExcerpt(j));
        // Out of range is a bad value, not a silently cut one.
        bool fits = j.is_number_unsigned()
                        ? j.get<unsigned long long>() <=
                              static_cast<unsigned long long>(std::numeric_limits<T>::max())
                        : std::is_signed_v<T>
                              ? j.get<long long>() >= static_cast<long long>(std::numeric_limits<T>::min()) &&
                                    j.get<long long>() <= static_cast<long long>(std::numeric_limits<T>::max())
                              : j.get<long long>() >= 0;
        if (!fits) throw FieldError("the whole number " + JsonExcerpt(j) + " is out of range");
        v = j.get<T>();
    }
    static Json Write(const T& v, WriteContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> : ValueCopy<T> {
    static void Read(T& v, const Json& j, ReadContext&) {
        if (!j.is_number_integer())
            throw FieldError("expected an enumeration number, got " + JsonExcerpt(j));
        v = static_cast<T>(j.get<long long>());
    }
    static Json Write(const T& v, WriteContext&) { return static_cast<long long>(v); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> : ValueCopy<T> {
    static void Read(T& v, const Json& j, ReadContext&) {
        if (!j.is_number()) throw FieldError("expected a number, got " + JsonExcerpt(j));
        const double d = j.get<double>();
        if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max())))
            throw FieldError("the number " + JsonExcerpt(j) + " is out of range");
        v = static_cast<T>(d);
    }
    static Json Write(const T& v, WriteContext&) { return v; }
};

template <>
struct FieldCodec<std::string> : ValueCopy<std::string> {
    static void Read(std::string& v, const Json& j, ReadContext&) {
        if (!j.is_string()) throw FieldError("expected a text, got " + JsonExcerpt(j));
        v = j.get<std::string>();
    }
    static Json Write(const std::string& v, WriteContext&) { return v; }
};

namespace detail {
// Reads an array of exactly `n` numbers (or `n2` when given) into out.
int ReadNumbers(const Json& j, float* out, int n, int n2 = -1);
}  // namespace detail

template <>
struct FieldCodec<Vector2> : ValueCopy<Vector2> {
    static void Read(Vector2& v, const Json& j, ReadContext&) { detail::ReadNumbers(j, &v.x, 2); }
    static Json Write(const Vector2& v, WriteContext&) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vector3> : ValueCopy<Vector3> {
    static void Read(Vector3& v, const Json& j, ReadContext&) { detail::ReadNumbers(j, &v.x, 3); }
    static Json Write(const Vector3& v, WriteContext&) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Vector4> : ValueCopy<Vector4> {
    static void Read(Vector4& v, const Json& j, ReadContext&) { detail::ReadNumbers(j, &v.x, 4); }
    static Json Write(const Vector4& v, WriteContext&) { return Json::array({v.x, v.y, v.z, v.w}); }
};

template <>
struct FieldCodec<Rect> : ValueCopy<Rect> {
    static void Read(Rect& v, const Json& j, ReadContext&) { detail::ReadNumbers(j, &v.x, 4); }
    static Json Write(const Rect& v, WriteContext&) {
        return Json::array({v.x, v.y, v.width, v.height});
    }
};

// Colours: [r, g, b], [r, g, b, a] or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> : ValueCopy<Color> {
    static void Read(Color& v, const Json& j, ReadContext&);
    static Json Write(const Color& v, WriteContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
};

// Rotations: Euler angles [x, y, z] in degrees, or a quaternion [x, y, z, w].
template <>
struct FieldCodec<Quaternion> : ValueCopy<Quaternion> {
    static void Read(Quaternion& v, const Json& j, ReadContext&);
    static Json Write(const Quaternion& v, WriteContext&) {
        Vector3 e = v.eulerAngles();
        return Json::array({e.x, e.y, e.z});
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& v, const Json& j, ReadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) throw FieldError("expected an object path, got " + JsonExcerpt(j));
        Ref<T>* slot = &v;
        ctx.DeferRef(j.get<std::string>(), [slot](GameObject* go) -> std::string {
            if (!go) {
                *slot = nullptr;
                return {};
            }
            if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
                *slot = go;
            } else {
                T* c = go->GetComponent<T>();
                if (!c) return "the object has no " + DemangledName(typeid(T));
                *slot = c;
            }
            return {};
        });
    }
    static Json Write(const Ref<T>& v, WriteContext& ctx) {
        T* t = v.get();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return ctx.PathOf(t);
        } else if constexpr (std::is_same_v<T, Object>) {
            if (auto* go = dynamic_cast<GameObject*>(t)) return ctx.PathOf(go);
            if (auto* c = dynamic_cast<Component*>(t)) return ctx.PathOf(c->gameObject());
            return nullptr;
        } else {
            return ctx.PathOf(t->gameObject());
        }
    }
    static void Copy(Ref<T>& dst, const Ref<T>& src, CloneContext& ctx) {
        T* t = src.get();
        if (!t) {
            dst = nullptr;
            return;
        }
        dst = static_cast<T*>(ctx.Remap(t));
    }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static void Read(std::vector<E>& v, const Json& j, ReadContext& ctx) {
        if (!j.is_array()) throw FieldError("expected a list, got " + JsonExcerpt(j));
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldCodec<E>::Read(v[i], j[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("item " + std::to_string(i) + ": " + e.what());
            }
        }
    }
    static Json Write(const std::vector<E>& v, WriteContext& ctx) {
        Json out = Json::array();
        for (const E& e : v) out.push_back(FieldCodec<E>::Write(e, ctx));
        return out;
    }
    static void Copy(std::vector<E>& dst, const std::vector<E>& src, CloneContext& ctx) {
        dst.clear();
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldCodec<E>::Copy(dst[i], src[i], ctx);
    }
};

// The asset a value of type T names; a type that names one specialises this (AudioClip does).
// A list names what its items name.
template <class T>
struct AssetOfType {
    static constexpr AssetKind value = AssetKind::None;
};
template <class E>
struct AssetOfType<std::vector<E>> : AssetOfType<E> {};

// A value that can name no asset however it is marked, so the asset check passes it by: a
// number, an enum, a vector, a colour, a reference, or a list of them. Texts (they may be
// marked as names) and records (their fields may be) are not plain.
template <class T>
struct PlainValue {
    static constexpr bool value =
        std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, Vector2> ||
        std::is_same_v<T, Vector3> || std::is_same_v<T, Vector4> || std::is_same_v<T, Rect> ||
        std::is_same_v<T, Color> || std::is_same_v<T, Quaternion>;
};
template <class T>
struct PlainValue<Ref<T>> : std::true_type {};
template <class E>
struct PlainValue<std::vector<E>> : PlainValue<E> {};

// ---- field lists ----

struct FieldInfo {
    std::string name;
    std::function<void(void*, const Json&, ReadContext&)> read;
    std::function<Json(const void*, WriteContext&)> write;
    std::function<void(void*, const void*, CloneContext&)> copy;
    AssetKind asset = AssetKind::None;  // what the field's text (or list of texts) names
    bool plain = false;                 // its type can name no asset (see PlainValue)
};

struct FieldList {
    std::vector<FieldInfo> fields;
    const FieldInfo* Find(std::string_view name) const {
        for (auto& f : fields)
            if (f.name == name) return &f;
        return nullptr;
    }
};

template <class T>
class Fields {
public:
    using Cast = std::function<T*(void*)>;
    explicit Fields(FieldList& list, Cast cast = [](void* p) { return static_cast<T*>(p); })
        : list_(&list), cast_(std::move(cast)) {}

    // A data member of T (or of a base of T).
    template <class C, class M>
    Fields& operator()(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the reflected class");
        Cast cast = cast_;
        list_->fields.push_back(FieldInfo{
            name,
            [cast, member](void* o, const Json& j, ReadContext& ctx) {
                FieldCodec<M>::Read(static_cast<C*>(cast(o))->*member, j, ctx);
            },
            [cast, member](const void* o, WriteContext& ctx) {
                return FieldCodec<M>::Write(static_cast<C*>(cast(const_cast<void*>(o)))->*member, ctx);
            },
            [cast, member](void* d, const void* s, CloneContext& ctx) {
                FieldCodec<M>::Copy(static_cast<C*>(cast(d))->*member,
                                    static_cast<C*>(cast(const_cast<void*>(s)))->*member, ctx);
            },
            AssetOfType<M>::value, PlainValue<M>::value});
        return *this;
    }

    // A value reached through a getter and a setter.
    template <class C, class V, class S>
    Fields& Property(const char* name, V (C::*get)() const, void (C::*set)(S)) {
        using M = std::decay_t<V>;
        Cast cast = cast_;
        list_->fields.push_back(FieldInfo{
            name,
            [cast, set](void* o, const Json& j, ReadContext& ctx) {
                M value{};
                FieldCodec<M>::Read(value, j, ctx);
                (static_cast<C*>(cast(o))->*set)(value);
            },
            [cast, get](const void* o, WriteContext& ctx) {
                return FieldCodec<M>::Write((static_cast<C*>(cast(const_cast<void*>(o)))->*get)(), ctx);
            },
            [cast, get, set](void* d, const void* s, CloneContext&) {
                (static_cast<C*>(cast(d))->*set)((static_cast<C*>(cast(const_cast<void*>(s)))->*get)());
            },
            AssetOfType<M>::value, PlainValue<M>::value});
        return *this;
    }

    // Marks the field just listed as naming an asset of this kind (a text that is a sprite's
    // name, a font's path ...).
    Fields& Names(AssetKind kind) {
        list_->fields.back().asset = kind;
        return *this;
    }

    // The fields of a base class, for a Reflect that extends its base's Reflect.
    template <class B>
    Fields<B> Base() {
        static_assert(std::is_base_of_v<B, T>);
        Cast cast = cast_;
        return Fields<B>(*list_, [cast](void* p) { return static_cast<B*>(cast(p)); });
    }

private:
    FieldList* list_;
    Cast cast_;
};

// Calls B::Reflect for the base part of a class being reflected.
template <class B, class T>
void ReflectBase(Fields<T>& f) {
    Fields<B> base = f.template Base<B>();
    B::Reflect(base);
}

template <class T>
concept Reflectable = requires(Fields<T>& f) { T::Reflect(f); };

// Plain records (not components) with a Reflect read and write as JSON objects by field name.
FieldList& RecordFields(std::type_index type, const std::function<void(FieldList&)>& build);
void ReadRecord(const FieldList& fields, void* record, const Json& j, ReadContext& ctx);
Json WriteRecord(const FieldList& fields, const void* record, WriteContext& ctx);
void CopyRecord(const FieldList& fields, void* dst, const void* src, CloneContext& ctx);

template <class T>
const FieldList& RecordFieldsOf() {
    return RecordFields(typeid(T), [](FieldList& list) {
        Fields<T> f(list);
        T::Reflect(f);
    });
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_class_v<T> && Reflectable<T> &&
                                      !std::is_base_of_v<Component, T>>> {
    static void Read(T& v, const Json& j, ReadContext& ctx) { ReadRecord(RecordFieldsOf<T>(), &v, j, ctx); }
    static Json Write(const T& v, WriteContext& ctx) { return WriteRecord(RecordFieldsOf<T>(), &v, ctx); }
    static void Copy(T& dst, const T& src, CloneContext& ctx) {
        CopyRecord(RecordFieldsOf<T>(), &dst, &src, ctx);
    }
};

// ---- component registry ----

struct ComponentType {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Component>()> create;
    std::function<void*(Component*)> toFields;  // the pointer the field accessors take
    FieldList fields;
    bool isTransform = false;
};

class ComponentRegistry {
public:
    template <class T>
    static bool Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>);
        auto type = std::make_unique<ComponentType>(ComponentType{
            std::move(name), std::type_index(typeid(T)),
            [] { return std::unique_ptr<Component>(new T()); },
            [](Component* c) -> void* { return static_cast<T*>(c); }, FieldList{},
            std::is_base_of_v<Transform, T>});
        if constexpr (Reflectable<T>) {
            Fields<T> f(type->fields);
            T::Reflect(f);
        }
        return Add(std::move(type));
    }
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* FindByType(std::type_index type);
    static std::vector<const ComponentType*> All();

private:
    static bool Add(std::unique_ptr<ComponentType> type);
};

// The fields of a component as JSON, by its registered description.
Json Inspect(const Component& component);
// Tells `ctx` of every asset the component's fields name (in nested records and lists too).
void NoteAssets(const Component& component, WriteContext& ctx);

}  // namespace engine

#define ENGINE_REGISTER_COMPONENT_AS(Type, Name)                                           \
    namespace {                                                                           \
    [[maybe_unused]] const bool dosRegistered_##Name =                                      \
        ::engine::ComponentRegistry::Register<Type>(#Name);                                 \
    }

// Registers a component type under its own (unqualified) name.
#define ENGINE_REGISTER_COMPONENT(Type) ENGINE_REGISTER_COMPONENT_AS(Type, Type)
