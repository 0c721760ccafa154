/*
 * Turns objects into JSON and back through lists of named field accessors. A plain record's list
 * is built on first use and kept, while a component's list sits in its registry entry, filled as
 * the type registers. Reading follows the keys of the input; writing and copying follow the list.
 * Asset names are reported to the write context as values are written.
 */
#include "engine/core/Reflect.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_map>

namespace engine {

std::string DemangledName(const std::type_info& type) { return DemangledName(type.name()); }

// The demangler allocates with malloc, so its buffer is copied and then freed; on failure the name
// comes back as given.
std::string DemangledName(const char* mangled) {
    int status = 0;
    char* raw = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string out = (status == 0 && raw) ? raw : mangled;
    std::free(raw);
    return out;
}

namespace detail {
// Returns the list's length, so a caller that accepts two forms can tell which it got.
int ReadNumbers(const Json& j, float* out, int n, int n2) {
    int size = j.is_array() ? static_cast<int>(j.size()) : -1;
    if (size != n && size != n2) {
        std::string want = std::to_string(n) + (n2 > 0 ? " or " + std::to_string(n2) : "");
        throw FieldError("expected a list of " + want + " numbers, got " + JsonExcerpt(j));
    }
    for (int i = 0; i < size; ++i) {
        if (!j[i].is_number()) throw FieldError("expected numbers, got " + JsonExcerpt(j));
        const double d = j[i].get<double>();
        // Tested as a double before narrowing, as 1e39 does not fit a float; the negated
        // comparison also turns away NaN.
        if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
            throw FieldError("the number " + JsonExcerpt(j[i]) + " is out of range");
        out[i] = static_cast<float>(d);
    }
    return size;
}
}  // namespace detail

void FieldCodec<Color>::Read(Color& v, const Json& j, ReadContext&) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        unsigned long bits = 0;
        if (ok) {
            char* end = nullptr;
            bits = std::strtoul(s.c_str() + 1, &end, 16);
            ok = end && *end == '\0';
        }
        if (!ok)
            throw FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " +
                             JsonExcerpt(j));
        // Six digits get an opaque alpha, so both forms unpack alike: #ff8000 becomes 0xff8000ff,
        // then 1, 128/255, 0 and 1.
        if (s.size() == 7) bits = (bits << 8) | 0xff;
        v = {((bits >> 24) & 0xff) / 255.0f, ((bits >> 16) & 0xff) / 255.0f,
             ((bits >> 8) & 0xff) / 255.0f, (bits & 0xff) / 255.0f};
        return;
    }
    float c[4] = {0, 0, 0, 1};
    detail::ReadNumbers(j, c, 3, 4);
    v = {c[0], c[1], c[2], c[3]};
}

void FieldCodec<Quaternion>::Read(Quaternion& v, const Json& j, ReadContext&) {
    float c[4] = {0, 0, 0, 1};
    int n = detail::ReadNumbers(j, c, 3, 4);
    // Only the four-number form is scaled to unit length, since typed parts such as 0, 0.7, 0, 0.7
    // have a length of about 0.99.
    v = n == 3 ? Quaternion::Euler(c[0], c[1], c[2]) : Quaternion{c[0], c[1], c[2], c[3]}.normalized();
}

// A type's list is built on the first request. It lives behind its own pointer, so the reference
// handed out stays good as the map grows.
FieldList& RecordFields(std::type_index type, const std::function<void(FieldList&)>& build) {
    static std::unordered_map<std::type_index, std::unique_ptr<FieldList>> lists;
    auto it = lists.find(type);
    if (it != lists.end()) return *it->second;
    auto list = std::make_unique<FieldList>();
    FieldList& ref = *list;
    lists.emplace(type, std::move(list));
    build(ref);
    return ref;
}

// Fields the JSON does not mention keep their present values, and a key that matches no field is
// an error. Fields read before a failure stay changed.
void ReadRecord(const FieldList& fields, void* record, const Json& j, ReadContext& ctx) {
    if (!j.is_object()) throw FieldError("expected an object of fields, got " + JsonExcerpt(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* f = fields.Find(it.key());
        if (!f) throw FieldError("unknown field '" + Excerpt(it.key()) + "'");
        try {
            f->read(record, it.value(), ctx);
        } catch (const FieldError& e) {
            // Each record level puts its key in front, giving a trail such as stats: speed:
            // expected a number.
            throw FieldError(it.key() + ": " + e.what());
        }
    }
}

namespace {
// Tells `ctx` of the asset (or the list of assets) that a field's written value names.
void NoteFieldAssets(const FieldInfo& f, const Json& value, WriteContext& ctx) {
    if (f.asset == AssetKind::None) return;
    auto note = [&](const Json& name) {
        if (name.is_string() && !name.get_ref<const std::string&>().empty())
            ctx.NoteAsset(f.asset, f.name, name.get<std::string>());
    };
    note(value);
    if (value.is_array())
        for (const Json& item : value) note(item);
}
}  // namespace

Json WriteRecord(const FieldList& fields, const void* record, WriteContext& ctx) {
    Json out = Json::object();
    // The value is stored in out first and the stored one is then searched for names, so a field
    // is written just once.
    for (auto& f : fields.fields) NoteFieldAssets(f, out[f.name] = f.write(record, ctx), ctx);
    return out;
}

void CopyRecord(const FieldList& fields, void* dst, const void* src, CloneContext& ctx) {
    for (auto& f : fields.fields) f.copy(dst, src, ctx);
}

namespace {
struct Registry {
    std::vector<std::unique_ptr<ComponentType>> types;
    std::unordered_map<std::string, ComponentType*> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};
// Built on the first call, because types register from static initialisers in other source files,
// whose order is not fixed.
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

bool ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
    Registry& r = Reg();
    if (r.byName.count(type->name)) {
        Log::Error("Component type registered twice: " + type->name);
        return false;
    }
    ComponentType* t = type.get();
    r.byName[t->name] = t;
    // emplace keeps an existing entry, so a class registered under two names is found by type
    // under the first of them.
    r.byType.emplace(t->type, t);
    r.types.push_back(std::move(type));
    return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    auto& m = Reg().byName;
    auto it = m.find(std::string(name));
    return it == m.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::FindByType(std::type_index type) {
    auto& m = Reg().byType;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
    std::vector<const ComponentType*> out;
    for (auto& t : Reg().types) out.push_back(t.get());
    return out;
}

namespace {
Json WriteComponent(const Component& component, WriteContext& ctx) {
    // typeid gives the object's actual class; one that is not registered itself yields an empty
    // object, even if its base class is.
    const ComponentType* t = ComponentRegistry::FindByType(typeid(component));
    if (!t) return Json::object();
    return WriteRecord(t->fields, t->toFields(const_cast<Component*>(&component)), ctx);
}
}  // namespace

Json Inspect(const Component& component) {
    WriteContext ctx;
    return WriteComponent(component, ctx);
}

void NoteAssets(const Component& component, WriteContext& ctx) {
    const ComponentType* t = ComponentRegistry::FindByType(typeid(component));
    if (!t) return;
    const void* record = t->toFields(const_cast<Component*>(&component));
    // Only fields that can name an asset are written; a nested record notes its own.
    for (const FieldInfo& f : t->fields.fields)
        if (!f.plain || f.asset != AssetKind::None) NoteFieldAssets(f, f.write(record, ctx), ctx);
}

}  // namespace engine

// The type is written with its namespace, which cannot be part of the variable name the macro
// builds, so the name is given apart.
ENGINE_REGISTER_COMPONENT_AS(engine::Transform, Transform)
