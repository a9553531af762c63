/*
 * Keeps one process-wide map from type name to TypeInfo, which must be filled through Add before
 * scene parsing asks Find, since a name not yet added gives null.
 */
#include "engine/core/Registry.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

Registry& Registry::Global() {
    static Registry registry;
    return registry;
}

Registry& Registry::Add(std::string_view name, TypeInfo& info) {
    info.name = std::string(name);  // the registered name is the one scene files use
    // emplace keeps an existing entry, so when two types claim one name the first stays in the
    // map; adding the same type again logs nothing.
    auto [it, added] = types_.emplace(std::string(name), &info);
    if (!added && it->second != &info) Log("Registry: type name " + std::string(name) + " used twice");
    return *this;
}

const TypeInfo* Registry::Find(std::string_view name) const {
    auto it = types_.find(std::string(name));
    return it == types_.end() ? nullptr : it->second;
}

std::vector<std::string> Registry::Names() const {
    std::vector<std::string> names;
    for (const auto& [n, _] : types_) names.push_back(n);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
