/*
 * Keeps a process-wide table from asset kind to a check that tells whether a name exists, and uses
 * it to validate "#kind:name" references as they are read. A subsystem must register its kind
 * before references to it are read, or they fail as unknown; "text" is there from the start.
 */
#include "engine/core/Assets.h"

#include <filesystem>
#include <map>
#include <mutex>

#include "engine/core/Content.h"

namespace engine {
namespace {

struct Kinds {
    std::mutex mutex;  // background scene loads read these
    std::map<std::string, Assets::Exists, std::less<>> exists;
    Kinds() {
        exists["text"] = [](std::string_view path) {
            return !path.empty() && ReadContentFile(path).has_value();
        };
    }
};

Kinds& TheKinds() {
    static Kinds kinds;
    return kinds;
}

}  // namespace

std::optional<std::string> TextAsset::Text() const {
    if (path.empty()) return std::nullopt;
    return ReadContentFile(path);
}

void Assets::RegisterKind(std::string kind, Exists exists) {
    Kinds& k = TheKinds();
    std::lock_guard lock(k.mutex);
    // Registering a kind again replaces its earlier check.
    k.exists[std::move(kind)] = std::move(exists);
}

bool Assets::KnownKind(std::string_view kind) {
    Kinds& k = TheKinds();
    std::lock_guard lock(k.mutex);
    return k.exists.find(kind) != k.exists.end();
}

bool Assets::Has(std::string_view kind, std::string_view name) {
    Exists exists;
    {
        Kinds& k = TheKinds();
        std::lock_guard lock(k.mutex);
        auto it = k.exists.find(kind);
        if (it == k.exists.end()) return false;
        // The check is copied under the lock but called after it is released, so a slow file read
        // blocks nobody and a check may itself call Assets.
        exists = it->second;
    }
    return exists(name);
}

bool ReadAssetRef(const Json& v, AssetRef& out, std::string_view expectedKind, FieldReader& r) {
    if (v.is_null()) return out = {}, true;
    const std::string* s = v.is_string() ? &v.get_ref<const std::string&>() : nullptr;
    const std::size_t colon = s ? s->find(':') : std::string::npos;
    if (!s || s->empty() || (*s)[0] != '#' || colon == std::string::npos) {
        r.Error("expected an asset \"#kind:name\"");
        return false;
    }
    // The first colon splits: "#atlas:CH16" has it at 6, giving "atlas" and "CH16". `out` stays
    // untouched unless all the checks below pass.
    AssetRef a{s->substr(1, colon - 1), s->substr(colon + 1)};
    if (!expectedKind.empty() && a.kind != expectedKind)
        return r.Error("expected a #" + std::string(expectedKind) + " asset"), false;
    if (!Assets::KnownKind(a.kind)) return r.Error("unknown asset kind #" + a.kind), false;
    if (!Assets::Has(a.kind, a.name)) return r.Error("missing asset " + *s), false;
    out = std::move(a);
    return true;
}

}  // namespace engine
