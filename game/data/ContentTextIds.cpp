/*
 * Gathers the text ids that labels in scene and template files ask for, each with a readable
 * location. TextIdsOfContent loads the scenes first and then the templates, and hands their root
 * objects to Walk. Walk goes down the object tree, building the path as it goes, and passes
 * component fields to Use, which appends an entry for the two label types.
 */
#include "game/data/ContentTextIds.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Content.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Template.h"

namespace {

// Other component types are passed over. A label without CSVNUM, or with one that is not an
// integer, such as "12" in quotes, adds no entry.
void Use(const std::string& type, const nlohmann::json& fields, const std::string& where,
         std::vector<ContentTextUse>& out) {
    const bool ui = type == "Language_Set_Csv", infor = type == "Language_Set_Csv_infor";
    if (!(ui || infor) || !fields.is_object()) return;
    const auto it = fields.find("CSVNUM");
    if (it != fields.end() && it->is_number_integer())
        out.push_back({it->get<int>(), infor, where});
}

// `path` names the object from its file's root: "Title/Bar/Label".
void Walk(const engine::ObjectDesc& d, const std::string& file, const std::string& parent,
          std::vector<ContentTextUse>& out) {
    // A template copy without a name of its own goes by the name of its template's root.
    const std::string& name = d.hasName || !d.base ? d.name : d.base->root.name;
    const std::string path = parent.empty() ? name : parent + "/" + name;
    for (const engine::ComponentDesc& c : d.components)
        Use(c.typeName, c.fields, file + ": " + path + ":" + c.typeName, out);
    // Overrides in a copy are keyed by object path and type: under "Title", the key
    // "Bar/Label:Language_Set_Csv" is split at its last colon and reported as
    // "Title/Bar/Label:Language_Set_Csv".
    if (d.set.is_object())
        for (const auto& [key, fields] : d.set.items()) {
            const std::size_t colon = key.rfind(':');
            if (colon != std::string::npos)
                Use(key.substr(colon + 1), fields, file + ": " + path + "/" + key, out);
        }
    for (const engine::ObjectDesc& child : d.children) Walk(child, file, path, out);
}

}  // namespace

std::vector<ContentTextUse> TextIdsOfContent() {
    namespace fs = std::filesystem;
    std::vector<ContentTextUse> out;
    std::vector<std::string> ignored;  // the content checker reports what does not parse
    for (const std::string& name : engine::SceneNames()) {
        const auto scene = engine::LoadSceneDesc(name, &ignored);
        if (!scene) continue;
        for (const engine::ObjectDesc& d : scene->objects)
            Walk(d, engine::SceneFilePath(name), "", out);
    }
    const fs::path root = engine::ContentPath("templates");
    std::vector<std::string> names;
    std::error_code ec;
    if (fs::is_directory(root, ec))
        for (const auto& entry : fs::recursive_directory_iterator(root, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json")
                names.push_back(
                    fs::relative(entry.path(), root).replace_extension().generic_string());
    // Directory iteration has no fixed order; sorting keeps the result the same from run to run.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const engine::Template t = engine::Template::Load(name, &ignored);
        if (t) Walk(t.desc()->root, t.desc()->file, "", out);
    }
    return out;
}
