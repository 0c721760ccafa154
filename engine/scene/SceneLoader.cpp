/*
 * Builds detached object trees from JSON scene and template files, and keeps the loaded templates
 * in a cache by name. A Loader works through one file in two passes: the first creates or clones
 * objects and fills their component fields, putting references to other objects on a waiting list,
 * and the second resolves that list once the whole tree stands. An entry that names a template
 * goes through Templates::Load, which may start a further Loader for that file, and then patches a
 * clone of the cached tree. Faults in the data are thrown as LoadError and turned into a false or
 * null result with an error text at the top of the load.
 */
#include "engine/scene/SceneLoader.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Instantiate.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {
namespace {

// A load failure with its place in the file; caught at the top of a load.
struct LoadError {
    // Already holds the file and the place, so the catching function passes it on unchanged.
    std::string message;
};

// A reference read from a field, waiting until all objects of the file exist.
struct PendingRef {
    GameObject* holder;
    // The component record and field that the reference lands in.
    const void* record;
    const FieldInfo* field;
    // The path as written in the data; Resolve explains its forms.
    std::string path;
    std::string where;  // "/A/B: Type.field"
    // Stores the found object in the field. It returns an error text, empty when the object was
    // accepted.
    std::function<std::string(GameObject*)> assign;
};

// Holds the state of one file's load. A nested template gets a Loader of its own, so its
// references are resolved within its own tree before it is cloned into this one.
class Loader : public ReadContext {
public:
    Loader(std::string file, bool isTemplate) : file_(std::move(file)), isTemplate_(isTemplate) {}

    // Called while a field is being read. It takes the holder, record and field from the members
    // that ApplyComponent sets just before the read.
    void DeferRef(const std::string& path, std::function<std::string(GameObject*)> assign) override {
        refs_.push_back({currentHolder_, currentRecord_, currentField_, path, currentWhere_,
                         std::move(assign)});
    }

    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw LoadError{file_ + ": " + where + ": " + what};
    }

    std::unique_ptr<GameObject> ParseObject(const Json& j, const std::string& parentPath) {
        if (!j.is_object()) Fail(parentPath.empty() ? "/" : parentPath, "an object entry must be a JSON object");
        std::unique_ptr<GameObject> go;
        // A name that is not a text counts as missing here; Apply rejects it afterwards, when it
        // meets the key.
        std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
        if (j.contains("template")) {
            const Json& t = j["template"];
            std::string where = parentPath + "/" + (name.empty() ? "?" : name);
            if (!t.is_string()) Fail(where, "'template' must be a template name");
            std::string templateError;
            const GameObject* tpl = Templates::Load(t.get<std::string>(), templateError);
            if (!tpl)
                Fail(where,
                     "template '" + t.get<std::string>() + "' cannot be loaded: " + templateError);
            // The cached tree is shared by all placements of the template, so the entry's changes
            // go to a clone.
            go = CloneDetached(tpl);
            MarkPatchable(*go);
        } else {
            go = GameObject::CreateDetached(name.empty() ? "GameObject" : name);
        }
        // The entry's name wins over that of the template's root. Without one, the clone keeps the
        // name it came with, and the path below uses it.
        if (!name.empty()) go->name = name;
        Apply(*go, j, parentPath + "/" + go->name);
        return go;
    }

    // Sets on the object what the entry gives and leaves the rest as it was, which is how one
    // function serves new objects and patches of template children alike. An unknown key fails the
    // load, so a misspelling is not passed over.
    void Apply(GameObject& go, const Json& j, const std::string& path) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const Json& v = it.value();
            try {
                // ParseObject or ApplyChildren has already used these two; only their type is left
                // to check.
                if (key == "name" || key == "template") {
                    if (!v.is_string()) Fail(path, "'" + key + "' must be a text");
                } else if (key == "tag") {
                    if (!v.is_string()) Fail(path, "'tag' must be a text");
                    go.tag = v.get<std::string>();
                } else if (key == "layer") {
                    go.layer = ParseLayer(v, path);
                } else if (key == "active") {
                    if (!v.is_boolean()) Fail(path, "'active' must be true or false");
                    go.SetActive(v.get<bool>());
                } else if (key == "position") {
                    Vector3 p;
                    FieldCodec<Vector3>::Read(p, v, *this);
                    go.transform()->SetLocalPosition(p);
                } else if (key == "rotation") {
                    Quaternion q;
                    FieldCodec<Quaternion>::Read(q, v, *this);
                    go.transform()->SetLocalRotation(q);
                } else if (key == "scale") {
                    Vector3 s;
                    FieldCodec<Vector3>::Read(s, v, *this);
                    go.transform()->SetLocalScale(s);
                } else if (key == "components") {
                    ApplyComponents(go, v, path);
                } else if (key == "children") {
                    ApplyChildren(go, v, path);
                } else {
                    Fail(path, "unknown key '" + key + "'");
                }
            } catch (const FieldError& e) {
                // A FieldError does not know its place, so it is rethrown with path and key. A
                // LoadError from deeper down passes this catch untouched and keeps its more exact
                // path.
                Fail(path, key + ": " + e.what());
            }
        }
    }

    int ParseLayer(const Json& v, const std::string& path) {
        if (v.is_number_integer()) {
            // Unsigned values are compared before the conversion, because one may be too large for
            // long long. 40 becomes 32 and is refused, 31 stays 31, and -1 is read as signed and
            // refused as well.
            long long n = v.is_number_unsigned() && v.get<unsigned long long>() > 31 ? 32
                                                                                     : v.get<long long>();
            if (n < 0 || n > 31) Fail(path, "layer must be 0 to 31");
            return static_cast<int>(n);
        }
        if (v.is_string()) {
            int n = LayerMask::NameToLayer(v.get<std::string>());
            if (n < 0) Fail(path, "unknown layer '" + v.get<std::string>() + "'");
            return n;
        }
        Fail(path, "'layer' must be a number or a layer name");
    }

    void ApplyComponents(GameObject& go, const Json& v, const std::string& path) {
        if (v.is_object()) {
            // The object form names each type once and patches a component of that type if the
            // object has one, such as one that came with the template.
            for (auto it = v.begin(); it != v.end(); ++it) ApplyComponent(go, it.key(), it.value(), path);
        } else if (v.is_array()) {
            // A list allows two components of one type; each entry adds a component.
            for (const Json& e : v) {
                if (!e.is_object() || !e.contains("type") || !e["type"].is_string())
                    Fail(path, "each entry of a component list needs a \"type\"");
                // Works on a copy without "type", which ApplyComponent would otherwise refuse as
                // an unknown field.
                Json fields = e;
                fields.erase("type");
                ApplyComponent(go, e["type"].get<std::string>(), fields, path, true);
            }
        } else {
            Fail(path, "'components' must be an object or a list");
        }
    }

    // Finds or adds the component, then reads its fields. `alwaysAdd` does not affect transforms,
    // as an object has just one.
    void ApplyComponent(GameObject& go, const std::string& typeName, const Json& fields,
                        const std::string& path, bool alwaysAdd = false) {
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (!type) Fail(path, "unknown component type '" + typeName + "'");
        if (!fields.is_object()) Fail(path, typeName + ": fields must be a JSON object");
        Component* target = nullptr;
        if (type->isTransform) {
            target = go.transform();
            // "Transform" patches whatever transform the object has (a RectTransform keeps its
            // layout); a subclass replaces a plain one.
            if (std::type_index(typeid(*target)) != type->type &&
                type->type != std::type_index(typeid(Transform)))
                target = go.ReplaceTransform(
                    std::unique_ptr<Transform>(static_cast<Transform*>(type->create().release())));
        } else {
            // The loop runs to the end, so with several components of the type the last one is
            // patched.
            if (!alwaysAdd)
                for (auto& c : go.components())
                    if (std::type_index(typeid(*c)) == type->type) target = c.get();
            if (!target) target = go.AttachComponent(type->create());
        }
        void* record = type->toFields(target);
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            // Handled ahead of the field lookup, so "enabled" works for every component type
            // without being among its fields.
            if (it.key() == "enabled") {
                if (!it.value().is_boolean()) Fail(path, typeName + ".enabled: expected true or false");
                target->SetEnabled(it.value().get<bool>());
                continue;
            }
            const FieldInfo* f = type->fields.Find(it.key());
            if (!f) Fail(path, typeName + ": unknown field '" + it.key() + "'");
            // DeferRef copies these four into each reference that the read below puts off, so they
            // have to be set first.
            currentHolder_ = &go;
            currentRecord_ = record;
            currentField_ = f;
            currentWhere_ = path + ": " + typeName + "." + it.key();
            // A field read again (a child patched twice) replaces its value; references waiting
            // on the old value would land in freed storage.
            std::erase_if(refs_, [&](const PendingRef& r) {
                return r.record == record && r.field == f;
            });
            // The erase must stay ahead of this read, which may add new references under the same
            // record and field; erasing afterwards would drop those too.
            try {
                f->read(record, it.value(), *this);
            } catch (const FieldError& e) {
                Fail(path, typeName + "." + it.key() + ": " + e.what());
            }
        }
    }

    // Patches a child or adds one. Only an entry without "template" whose name matches a child
    // that came from a template is a patch. Two entries "Chair" under a plain object thus make two
    // chairs, while under a template instance that has a "Chair" both change that one.
    void ApplyChildren(GameObject& go, const Json& v, const std::string& path) {
        if (!v.is_array()) Fail(path, "'children' must be a list");
        for (const Json& c : v) {
            if (c.is_object() && !c.contains("template") && c.contains("name") && c["name"].is_string()) {
                if (Transform* existing = go.transform()->Find(c["name"].get<std::string>());
                    existing && patchable_.count(existing->gameObject())) {
                    Apply(*existing->gameObject(), c, path + "/" + existing->gameObject()->name);
                    continue;
                }
            }
            // An entry with "template" lands here even if a child of that name exists, and adds
            // another.
            go.AddChild(ParseObject(c, path));
        }
    }

    // Objects that came from a template may be patched by name.
    void MarkPatchable(GameObject& go) {
        // The root itself is not entered, since the entry that placed it already applies to it;
        // its descendants are, at every depth.
        for (auto& c : go.children()) {
            patchable_.insert(c.get());
            MarkPatchable(*c);
        }
    }

    // Follows a reference's path, or returns null when a step finds nothing. Without a leading
    // slash it starts at the holder: "../Door" goes to the parent and then to its child "Door".
    // With one it starts at the top of the file.
    GameObject* Resolve(const PendingRef& r, const std::vector<GameObject*>& roots) {
        const std::string& p = r.path;
        if (p.empty()) return nullptr;
        GameObject* cur = nullptr;
        size_t start = 0;
        if (p[0] == '/') {
            start = 1;
            if (isTemplate_) {
                // A template has a single root, which the path leaves out: "/A/B" is child A of
                // the root, then B.
                cur = roots.empty() ? nullptr : roots[0];
            } else {
                // In a scene the first part names a root. For "/Desk/Lamp" the slash is at 5, the
                // root name is "Desk" and the walk goes on from 6. Among roots of the same name
                // the first is taken.
                size_t slash = p.find('/', 1);
                std::string rootName = p.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
                for (GameObject* g : roots)
                    if (g->name == rootName) {
                        cur = g;
                        break;
                    }
                if (!cur) return nullptr;
                if (slash == std::string::npos) return cur;
                start = slash + 1;
            }
        } else {
            cur = r.holder;
        }
        // A null `cur`, from a child that was not found or a step above the top, ends the walk.
        while (cur && start < p.size()) {
            size_t slash = p.find('/', start);
            std::string part = p.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            // Empty parts and "." stay where they are, so "A//B" and "A/./B" mean the same as
            // "A/B".
            if (part == "." || part.empty()) {
            } else if (part == "..") {
                cur = cur->parent();
            } else {
                Transform* t = cur->transform()->Find(part);
                cur = t ? t->gameObject() : nullptr;
            }
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return cur;
    }

    // Must run after the last object is parsed: a reference may point to an object further down
    // the file, or to a child that a later entry adds. The first failure ends the load.
    void ResolveAll(const std::vector<GameObject*>& roots) {
        for (auto& r : refs_) {
            GameObject* target = Resolve(r, roots);
            if (!target) throw LoadError{file_ + ": " + r.where + ": no object at path '" + r.path + "'"};
            std::string err = r.assign(target);
            if (!err.empty()) throw LoadError{file_ + ": " + r.where + ": '" + r.path + "': " + err};
        }
        refs_.clear();
    }

    std::unordered_set<const GameObject*> patchable_;

private:
    std::string file_;
    bool isTemplate_;
    std::vector<PendingRef> refs_;
    GameObject* currentHolder_ = nullptr;
    const void* currentRecord_ = nullptr;
    const FieldInfo* currentField_ = nullptr;
    std::string currentWhere_;
};

// Syntax errors are caught here so that they read as bad JSON; a wrong type inside valid JSON
// shows up later, in the callers' own handlers.
bool ReadJsonFile(const std::string& path, Json& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot open the file";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        out = Json::parse(ss.str());
    } catch (const Json::parse_error& e) {
        error = path + ": not valid JSON: " + e.what();
        return false;
    }
    return true;
}

}  // namespace

// Either the whole scene loads with every reference resolved, or `out.roots` is left empty. Roots
// are appended, so `out` should come in without any.
bool SceneLoader::LoadSceneJson(const Json& json, const std::string& file, LoadedScene& out,
                                std::string& error) {
    Loader loader(file, false);
    try {
        if (!json.is_object()) loader.Fail("/", "a scene file must be a JSON object");
        for (auto it = json.begin(); it != json.end(); ++it)
            if (it.key() != "name" && it.key() != "objects")
                loader.Fail("/", "unknown key '" + it.key() + "'");
        out.name = json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>() : "";
        // Plain pointers for ResolveAll. They stay good while `out.roots` grows, because only the
        // owning pointers move, not the objects.
        std::vector<GameObject*> roots;
        if (json.contains("objects")) {
            if (!json["objects"].is_array()) loader.Fail("/", "'objects' must be a list");
            for (const Json& o : json["objects"]) {
                out.roots.push_back(loader.ParseObject(o, ""));
                roots.push_back(out.roots.back().get());
            }
        }
        loader.ResolveAll(roots);
    } catch (const LoadError& e) {
        error = e.message;
        out.roots.clear();
        return false;
    } catch (const Json::exception& e) {
        // Exceptions from the JSON library carry no object path, so only the file can be named.
        error = file + ": " + e.what();
        out.roots.clear();
        return false;
    }
    return true;
}

bool SceneLoader::LoadSceneFile(const std::string& path, LoadedScene& out, std::string& error) {
    Json j;
    if (!ReadJsonFile(path, j, error)) return false;
    return LoadSceneJson(j, path, out, error);
}

std::unique_ptr<GameObject> SceneLoader::LoadTemplateJson(const Json& json, const std::string& file,
                                                          std::string& error) {
    Loader loader(file, true);
    try {
        // A template file is itself one object entry, so it may build on another template through
        // its own "template" key.
        auto root = loader.ParseObject(json, "");
        loader.ResolveAll({root.get()});
        return root;
    } catch (const LoadError& e) {
        error = e.message;
    } catch (const Json::exception& e) {
        error = file + ": " + e.what();
    }
    return nullptr;
}

std::unique_ptr<GameObject> SceneLoader::LoadTemplateFile(const std::string& path, std::string& error) {
    Json j;
    if (!ReadJsonFile(path, j, error)) return nullptr;
    return LoadTemplateJson(j, path, error);
}

namespace {
// Owns every cached template. Being a function's static, it is created at first use, whatever the
// order in which other statics start.
std::unordered_map<std::string, std::unique_ptr<GameObject>>& TemplateCache() {
    static std::unordered_map<std::string, std::unique_ptr<GameObject>> cache;
    return cache;
}

std::string TemplatePath(const std::string& name) {
    return Paths::Data("templates/" + name + ".json");
}
}  // namespace

// The returned tree belongs to the cache; the pointer holds until Put replaces that name or Clear
// empties the cache.
const GameObject* Templates::Load(const std::string& name, std::string& error) {
    auto& cache = TemplateCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second.get();
    const std::string path = TemplatePath(name);
    // A template that places itself, directly or through others, would load for ever.
    static std::unordered_set<std::string> loading;
    // If A places B and B places A, the set holds A and B when A is asked for again; the insert
    // fails, and the error travels back through both loads.
    if (!loading.insert(name).second) {
        error = path + ": template '" + name + "' contains itself";
        return nullptr;
    }
    auto root = SceneLoader::LoadTemplateFile(path, error);
    // Removed on failure too, or the next try would wrongly be told that the template contains
    // itself. Failures are not cached, so that try reads the file again.
    loading.erase(name);
    if (!root) return nullptr;
    const GameObject* r = root.get();
    cache[name] = std::move(root);
    return r;
}

// For callers that take no error text: the reason for a null result goes to the log.
const GameObject* Templates::Get(const std::string& name) {
    std::string error;
    const GameObject* loaded = Load(name, error);
    if (!loaded) Log::Error(error);
    return loaded;
}

const GameObject* Templates::TryGet(const std::string& name) {
    std::error_code ec;
    // Returns null without logging only when the name is neither cached nor a file. A file that
    // exists but does not load is still logged, by Get.
    if (!TemplateCache().count(name) && !std::filesystem::is_regular_file(TemplatePath(name), ec))
        return nullptr;
    return Get(name);
}

// Makes a tree available under a name without a file. It replaces a cached tree of that name and
// destroys it, so pointers to the old one must be gone by then.
void Templates::Put(const std::string& name, std::unique_ptr<GameObject> root) {
    TemplateCache()[name] = std::move(root);
}

// Destroys all cached trees, ending the life of every pointer that Load, Get or TryGet gave out.
// Clones placed in scenes are separate objects.
void Templates::Clear() { TemplateCache().clear(); }

}  // namespace engine
