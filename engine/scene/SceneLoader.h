// Reads scene and template files (JSON) into object trees.
//
// A file holds objects: { "name", "tag", "layer" (number or name), "active", "position",
// "rotation" (Euler degrees), "scale", "components", "children" }, or an instance of a template:
// { "template": "<name under data/templates>", ...the same keys as overrides }. In an instance,
// a child entry whose name matches a child of the template patches that child; other entries
// add children. "components" is an object { "TypeName": { field: value } } (or a list of
// { "type": "TypeName", field: value } when one object carries two of a kind); a component that
// the object (or its template) has already is patched.
//
// References are object paths: "/A/B" from the scene's roots (in a template file, from the
// template's root, "/" being the root itself); a path without the leading "/" is relative to
// the object holding the field ("." itself, ".." its parent). Errors name the file, the object
// path and the field.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {

struct LoadedScene {
    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
};

class SceneLoader {
public:
    // False with `error` set when the file cannot be read or has a fault.
    static bool LoadSceneFile(const std::string& path, LoadedScene& out, std::string& error);
    static bool LoadSceneJson(const Json& json, const std::string& fileLabel, LoadedScene& out,
                              std::string& error);
    static std::unique_ptr<GameObject> LoadTemplateFile(const std::string& path, std::string& error);
    static std::unique_ptr<GameObject> LoadTemplateJson(const Json& json, const std::string& fileLabel,
                                                        std::string& error);
};

// Template trees by name (data/templates/<name>.json), loaded once and kept detached.
class Templates {
public:
    // Null (and an error in the log) when the template is missing or malformed.
    static const GameObject* Get(const std::string& name);
    // The same, with the reason (which starts with the template's file) in `error` instead of
    // the log.
    static const GameObject* Load(const std::string& name, std::string& error);
    // The same, but a template that does not exist is null without a word in the log (for
    // callers that report the absence in their own terms). A file that exists and fails to
    // load is still an error in the log.
    static const GameObject* TryGet(const std::string& name);
    // Registers a tree under a name (tests, generated templates).
    static void Put(const std::string& name, std::unique_ptr<GameObject> root);
    static void Clear();
};

}  // namespace engine
