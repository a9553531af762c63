/*
 * Turns scene JSON into SceneDesc and ObjectDesc trees, which are plain descriptions and not live
 * objects. LoadSceneDesc checks the name, reads the text and hands it to ParseSceneText, which
 * parses each entry of "objects"; ParseObjectAt then recurses through "children". One FieldReader
 * travels down the calls, and its Scope objects extend the path that errors and the `where`
 * members refer to. Many errors do not end the parse, so one run can report several. Component
 * types must already be in Registry::Global(), or their names count as unknown.
 */
#include "engine/core/SceneFile.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Content.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/JsonText.h"
#include "engine/core/Layers.h"
#include "engine/core/Registry.h"
#include "engine/core/Template.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Object trees deeper than this are refused: building one recurses once per level, and no
// scene a person makes comes near it.
constexpr int kMaxObjectDepth = 48;

bool ParseObjectAt(const Json& j, ObjectDesc& out, FieldReader& r, int depth);

// An absent key is a success and leaves `out` and `has` alone. `has` is set before decoding, so it
// means the key was present, not that its value was valid. ReadVec keeps the same rule.
bool ReadString(const Json& j, const char* key, std::string& out, bool& has, FieldReader& r) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    FieldReader::Scope s(r, std::string(".") + key);
    has = true;
    return FieldCodec<std::string>::Read(*it, out, r);
}

bool ReadLayer(const Json& j, ObjectDesc& out, FieldReader& r) {
    auto it = j.find("layer");
    if (it == j.end()) return true;
    FieldReader::Scope s(r, ".layer");
    out.hasLayer = true;
    // A layer may be given by name or by number; a name goes through NameToLayer, and only the
    // numeric form needs the range check below.
    if (it->is_string()) {
        auto layer = Layers::NameToLayer(it->get<std::string>());
        if (!layer) return r.Error("unknown layer \"" + it->get<std::string>() + "\""), false;
        out.layer = *layer;
        return true;
    }
    if (!FieldCodec<int>::Read(*it, out.layer, r)) return false;
    // Both ends are checked here: -1 and kCount fail, while 0 and kCount - 1 pass.
    if (out.layer < 0 || out.layer >= Layers::kCount) return r.Error("layer must be 0..31"), false;
    return true;
}

bool ReadVec(const Json& j, const char* key, Vec3& out, bool& has, FieldReader& r) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    FieldReader::Scope s(r, std::string(".") + key);
    has = true;
    return FieldCodec<Vec3>::Read(*it, out, r);
}

// Bad entries are reported and left out while the loop goes on, so out.components can be shorter
// than the array and its indices need not match. With a bad entry 1 of three, entry 2 lands at
// index 1, but its `where` keeps the original number.
bool ReadComponents(const Json& j, ObjectDesc& out, FieldReader& r) {
    auto it = j.find("components");
    if (it == j.end()) return true;
    if (!it->is_array()) return r.Error("\"components\" must be an array"), false;
    bool ok = true;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& c = (*it)[i];
        FieldReader::Scope s(r, ".components[" + std::to_string(i) + "]");
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            r.Error("a component needs a \"type\" name");
            ok = false;
            continue;
        }
        ComponentDesc d;
        d.typeName = c["type"].get<std::string>();
        d.type = Registry::Global().Find(d.typeName);
        d.where = r.path;
        // Registered plain records have no create function, so IsComponent refuses them here as
        // well as names that Find does not know.
        if (!d.type || !d.type->IsComponent()) {
            r.Error("unknown component type \"" + d.typeName + "\"");
            ok = false;
            continue;
        }
        d.fields = c;
        // "type" selects the component and is not one of its fields; TypeInfo::ReadObject by
        // default treats members it does not know as errors.
        d.fields.erase("type");
        out.components.push_back(std::move(d));
    }
    return ok;
}

}  // namespace

// On a syntax error the reader gets the message and the result is empty, so callers must test it
// before use.
std::optional<Json> ParseJsonWithComments(std::string_view text, FieldReader& r) {
    JsonParse parsed = ParseJsonText(text, /*comments=*/true);
    if (!parsed.value) r.Error("not valid JSON: " + parsed.error);
    return std::move(parsed.value);
}

bool ParseObjectDesc(const Json& j, ObjectDesc& out, FieldReader& r) {
    return ParseObjectAt(j, out, r, 0);
}

namespace {

bool ParseObjectAt(const Json& j, ObjectDesc& out, FieldReader& r, int depth) {
    if (!j.is_object()) return r.Error("an object must be a JSON object"), false;
    // The top object has depth 0, so 48 levels of children below it are accepted and the 49th is
    // refused before its members are read.
    if (depth > kMaxObjectDepth)
        return r.Error("\"children\" nest deeper than " + std::to_string(kMaxObjectDepth) +
                       " levels"),
               false;
    // Every member read below must also be listed here, or scene files that use it are reported as
    // having an unknown member.
    static const char* const kMembers[] = {"name",     "tag",        "layer",   "active",
                                           "position", "rotation",   "scale",   "template",
                                           "set",      "components", "children"};
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* m : kMembers) known = known || it.key() == m;
        if (!known) {
            r.Error("unknown member \"" + it.key() + "\"");
            ok = false;
        }
    }
    out.where = r.path;
    // The read stands to the left of && so that it runs even when ok is already false; swapped
    // round, a bad name would hide errors in the tag, the layer and the rest.
    ok = ReadString(j, "name", out.name, out.hasName, r) && ok;
    ok = ReadString(j, "tag", out.tag, out.hasTag, r) && ok;
    ok = ReadLayer(j, out, r) && ok;
    if (auto it = j.find("active"); it != j.end()) {
        FieldReader::Scope s(r, ".active");
        out.hasActive = true;
        ok = FieldCodec<bool>::Read(*it, out.active, r) && ok;
    }
    ok = ReadVec(j, "position", out.position, out.hasPosition, r) && ok;
    ok = ReadVec(j, "rotation", out.rotation, out.hasRotation, r) && ok;
    ok = ReadVec(j, "scale", out.scale, out.hasScale, r) && ok;
    if (auto it = j.find("template"); it != j.end()) {
        FieldReader::Scope s(r, ".template");
        Template t;
        // A template reference that decodes but is empty fails as well, since the lines below need
        // its description.
        if (FieldCodec<Template>::Read(*it, t, r) && t) {
            out.base = t.shared();
            out.baseName = t.name();
            // The template's root name is only a default: hasName stays false, so later code can
            // still tell that the object gave no name itself.
            if (!out.hasName) out.name = t.desc()->root.name;
        } else {
            ok = false;
        }
    }
    if (auto it = j.find("set"); it != j.end()) {
        // This has to come after the template step, which sets out.base. If the template failed to
        // load, "set" is reported too, even when it is well formed. Its contents are stored as
        // they are and not checked against the template here.
        if (!it->is_object() || !out.base) {
            r.Error("\"set\" needs a \"template\" and maps \"Path:Type\" to fields");
            ok = false;
        } else {
            out.set = *it;
        }
    }
    ok = ReadComponents(j, out, r) && ok;
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) {
            r.Error("\"children\" must be an array");
            return false;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            FieldReader::Scope s(r, ".children[" + std::to_string(i) + "]");
            ObjectDesc child;
            ok = ParseObjectAt((*it)[i], child, r, depth + 1) && ok;
            // The child is added even if it failed to parse, which keeps positions in step with
            // the array; the false result is what tells the caller that the tree is incomplete.
            out.children.push_back(std::move(child));
        }
    }
    return ok;
}

}  // namespace

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error_code overload a missing scenes directory gives an empty range instead of an
    // exception, so the list is then empty. Directory order is unspecified, hence the sort.
    for (const auto& entry : std::filesystem::directory_iterator(ContentPath("scenes"), ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string SceneFilePath(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }

bool SceneFileExists(std::string_view name) {
    // The name becomes part of a path, so empty names and those with a slash or two dots in a row
    // are refused before any file access; "a..b" is refused too.
    if (name.empty() || name.find('/') != std::string_view::npos ||
        name.find("..") != std::string_view::npos)
        return false;
    return ReadContentFile(SceneFilePath(name)).has_value();
}

std::optional<SceneDesc> LoadSceneDesc(std::string_view name, std::vector<std::string>* errors,
                                       bool* clean) {
    // Set to false first, so every early return leaves it false without further work.
    if (clean) *clean = false;
    FieldReader r;
    r.file = SceneFilePath(name);
    r.errors = errors;
    if (!SceneFileExists(name)) {
        r.Error("no such scene");
        return std::nullopt;
    }
    auto text = ReadContentFile(r.file);
    // The existence check has already read the file once, but this second read can still fail if
    // the file changed in between.
    if (!text) return r.Error("cannot read the file"), std::nullopt;
    return ParseSceneText(name, *text, errors, clean);
}

// There are two degrees of failure. Invalid JSON or a wrong top-level shape returns nullopt, while
// an unknown member or a faulty object still returns the scene with `clean` set to false. A caller
// that needs a fully valid scene must therefore check `clean` and not just the optional.
std::optional<SceneDesc> ParseSceneText(std::string_view name, std::string_view text,
                                        std::vector<std::string>* errors, bool* clean) {
    if (clean) *clean = false;
    FieldReader r;
    r.file = SceneFilePath(name);
    r.errors = errors;
    auto json = ParseJsonWithComments(text, r);
    if (!json) return std::nullopt;
    if (!json->is_object()) return r.Error("a scene file is a JSON object"), std::nullopt;
    SceneDesc scene;
    scene.name = std::string(name);
    scene.file = r.file;
    bool ok = true;
    for (auto it = json->begin(); it != json->end(); ++it)
        if (it.key() != "settings" && it.key() != "objects") {
            r.Error("unknown member \"" + it.key() + "\"");
            ok = false;
        }
    if (auto it = json->find("settings"); it != json->end()) {
        if (!it->is_object()) return r.Error("\"settings\" must be an object"), std::nullopt;
        scene.settings = *it;
    }
    if (auto it = json->find("objects"); it != json->end()) {
        if (!it->is_array()) return r.Error("\"objects\" must be an array"), std::nullopt;
        for (std::size_t i = 0; i < it->size(); ++i) {
            FieldReader::Scope s(r, "objects[" + std::to_string(i) + "]");
            ObjectDesc d;
            ok = ParseObjectDesc((*it)[i], d, r) && ok;
            scene.objects.push_back(std::move(d));
        }
    }
    if (clean) *clean = ok;
    return scene;
}

}  // namespace engine
