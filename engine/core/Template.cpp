/*
 * Loads templates by name into one process-wide cache and reads "$name" fields through it. Load
 * tries the cache, then reads and parses the file with the lock held, and stores only a successful
 * parse, so a name that failed is tried again on the next call. Handles share ownership of the
 * parsed description.
 */
#include "engine/core/Template.h"

#include <map>
#include <mutex>
#include <set>

#include "engine/core/Content.h"

namespace engine {
namespace {

struct Cache {
    std::recursive_mutex mutex;  // a template's parse loads the templates it copies
    std::map<std::string, std::shared_ptr<const TemplateDesc>, std::less<>> loaded;
    std::set<std::string, std::less<>> loading;  // to refuse a template that contains itself
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// "monsters/runner" passes; an empty name, "/x", "../x" and even "a..b" are refused.
bool ValidName(std::string_view name) {
    return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos;
}

}  // namespace

Template Template::Load(std::string_view name, std::vector<std::string>* errors) {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    Template t;
    t.name_ = std::string(name);
    if (auto it = cache.loaded.find(name); it != cache.loaded.end()) {
        t.desc_ = it->second;
        return t;
    }
    FieldReader r;
    r.file = "templates/" + std::string(name) + ".json";
    r.errors = errors;
    if (!ValidName(name)) return r.Error("not a template name"), Template{};
    // While "a" is being parsed it is not yet in loaded, so a nested Load("a") gets this far and
    // stops here instead of recursing without end.
    if (cache.loading.count(name)) return r.Error("the template contains itself"), Template{};
    auto text = ReadContentFile(r.file);
    if (!text) return r.Error("no such template"), Template{};
    auto json = ParseJsonWithComments(*text, r);
    if (!json) return Template{};
    auto desc = std::make_shared<TemplateDesc>();
    desc->name = t.name_;
    desc->file = r.file;
    cache.loading.insert(t.name_);
    const bool ok = ParseObjectDesc(*json, desc->root, r);
    // Erased before the result is checked, or a failed parse would make every later attempt look
    // like a template containing itself.
    cache.loading.erase(t.name_);
    if (!ok) return Template{};
    cache.loaded.emplace(t.name_, desc);
    t.desc_ = std::move(desc);
    return t;
}

void Template::ClearCache() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    // Template values already handed out keep their descriptions; only later loads read the files
    // again.
    cache.loaded.clear();
}

bool FieldCodec<Template>::Read(const Json& v, Template& out, FieldReader& r) {
    // Null is a valid value and gives an empty Template, matching what Write produces for one. On
    // failure below, out keeps its old value.
    if (v.is_null()) return out = {}, true;
    if (!v.is_string() || v.get<std::string>().size() < 2 || v.get<std::string>()[0] != '$')
        return r.Error("expected a template \"$name\""), false;
    std::vector<std::string> problems;
    Template t = Template::Load(v.get<std::string>().substr(1), &problems);
    for (const auto& p : problems) r.Error(p);
    if (!t) {
        if (problems.empty()) r.Error("broken template " + v.get<std::string>());
        return false;
    }
    out = std::move(t);
    return true;
}

}  // namespace engine
