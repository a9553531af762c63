#pragma once
// Scene files and templates as parsed descriptions (JSON with comments).
//
// An object:  { "name": "Player", "tag": "Player", "layer": 8, "active": true,
//               "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//               "components": [ { "type": "GunCS", "clip": 30, "muzzle": "@Gun/Muzzle" } ],
//               "children": [ ... ] }
// A copy of a template, with overrides: { "template": "$player", "name": "Player",
//               "position": [...], "set": { "Gun:GunCS": { "clip": 12 } },
//               "components": [...], "children": [...] }
// A scene file: { "settings": { ... }, "objects": [ ... ] }; a template file is one object.
// References: "@Path/To/Object" (in a scene from its root objects, in a template from the
// template's root object, "@." being the root itself), "@Path:Type" (a component on it),
// "$name" (templates/name.json), "#kind:name" (an asset).
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class TypeInfo;
class FieldReader;
struct TemplateDesc;

struct ComponentDesc {
    std::string typeName;
    const TypeInfo* type = nullptr;  // null: unknown type (reported while parsing)
    nlohmann::json fields;           // every member but "type"
    std::string where;               // "Player/Gun:GunCS"
};

struct ObjectDesc {
    std::string name = "Object";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0.0f};
    Vec3 rotation{0.0f};  // Euler degrees
    Vec3 scale{1.0f};
    // Which of the above the file gave (a template copy keeps the template's otherwise).
    bool hasName = false, hasTag = false, hasLayer = false, hasActive = false;
    bool hasPosition = false, hasRotation = false, hasScale = false;

    std::shared_ptr<const TemplateDesc> base;  // "template": a copy of it
    std::string baseName;
    nlohmann::json set;  // "set": { "Child/Path:Type": { field: value } }

    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
    std::string where;  // path in the file, for errors
};

struct TemplateDesc {
    std::string name;  // "monsters/runner"
    std::string file;  // "templates/monsters/runner.json"
    ObjectDesc root;
};

struct SceneDesc {
    std::string name;
    std::string file;
    nlohmann::json settings = nlohmann::json::object();
    std::vector<ObjectDesc> objects;
};

// JSON with // and /* */ comments; nullopt and an error (file and reason) if it does not parse.
std::optional<nlohmann::json> ParseJsonWithComments(std::string_view text, FieldReader& r);
// Reads one object description; problems go to `r` (unknown types, wrong kinds).
bool ParseObjectDesc(const nlohmann::json& j, ObjectDesc& out, FieldReader& r);
// scenes/NAME.json, parsed. Problems go to `errors` if given, else the debug log. Returns
// what could be parsed (the parts with problems left out) whenever the file is JSON; `clean`
// says whether there were no problems at all.
std::optional<SceneDesc> LoadSceneDesc(std::string_view name, std::vector<std::string>* errors,
                                       bool* clean = nullptr);
// The same for the text of scenes/NAME.json given by the caller.
std::optional<SceneDesc> ParseSceneText(std::string_view name, std::string_view text,
                                        std::vector<std::string>* errors, bool* clean = nullptr);
bool SceneFileExists(std::string_view name);
// The names of every scene file under scenes/ in the content directory, sorted.
std::vector<std::string> SceneNames();
std::string SceneFilePath(std::string_view name);  // relative to the content directory

}  // namespace engine
