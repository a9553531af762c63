/*
 * Loads each scene and template, builds its objects in a scratch world and gathers the problems
 * met on the way into one report. CheckContent lists the files and passes them to
 * CheckContentFile, which picks the scene or template route from the path's prefix. Loading and
 * building append to the same problem list, so a file that fails to load still leaves its messages
 * there and the run goes on with the next file.
 */
#include "engine/core/ContentCheck.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Content.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Returns paths relative to the content directory, with forward slashes, which is the form
// CheckContentFile expects. A folder that does not exist gives an empty list.
std::vector<std::string> JsonFilesUnder(const std::string& folder) {
    std::vector<std::string> files;
    const fs::path root = fs::path(ContentDir()) / folder;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(fs::relative(entry.path(), ContentDir()).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

// Builds the objects dormant in a scratch world, reads every field, then drops them.
void Build(World& scratch, const std::vector<const ObjectDesc*>& objects,
           const std::string& file, bool isTemplate, std::vector<std::string>& problems) {
    ObjectBuilder builder(scratch, &problems);
    for (const ObjectDesc* d : objects) {
        if (isTemplate) {
            TemplateDesc t{"", file, *d};
            builder.BuildTemplate(t, nullptr);
            builder.Finish(false);  // `t` lives only here
        } else {
            builder.BuildSceneObject(*d, file);
        }
    }
    // Scene descriptions belong to the caller and outlive the loop, so one Finish after all the
    // objects is enough.
    if (!isTemplate) builder.Finish(false);
    for (SceneObject* root : builder.roots()) scratch.DestroyImmediate(root);
}

}  // namespace

void CheckContentFile(const std::string& relativePath, ContentReport& report) {
    ++report.filesChecked;
    World scratch;
    const bool isTemplate = relativePath.rfind("templates/", 0) == 0;
    if (isTemplate) {
        // Strips the 10 characters of "templates/" and the 5 of ".json": "templates/fx/Spark.json"
        // has 23 characters, which leaves the 8 of "fx/Spark". The path must therefore end in
        // ".json".
        std::string name = relativePath.substr(10, relativePath.size() - 10 - 5);
        Template::ClearCache();
        Template t = Template::Load(name, &report.problems);
        if (t) Build(scratch, {&t.desc()->root}, relativePath, true, report.problems);
        return;
    }
    std::string name = fs::path(relativePath).stem().string();
    auto scene = LoadSceneDesc(name, &report.problems);
    if (!scene) return;
    std::vector<const ObjectDesc*> objects;
    // The pointers refer into `scene`, which has to stay alive and unchanged until Build returns.
    for (const ObjectDesc& d : scene->objects) objects.push_back(&d);
    Build(scratch, objects, relativePath, false, report.problems);
}

ContentReport CheckContent() {
    ContentReport report;
    for (const std::string& f : JsonFilesUnder("scenes")) CheckContentFile(f, report);
    for (const std::string& f : JsonFilesUnder("templates")) CheckContentFile(f, report);
    std::sort(report.problems.begin(), report.problems.end());
    // unique drops only neighbouring duplicates, so the sort must come first. A problem reported
    // in the same words through several files is then listed once.
    report.problems.erase(std::unique(report.problems.begin(), report.problems.end()),
                          report.problems.end());
    return report;
}

}  // namespace engine
