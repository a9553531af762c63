#pragma once
// Component types by name, for scene files, templates and the content checker.
// Each subsystem lists its types in one function (`RegisterCombatComponents(Registry&)`),
// called from the program and the test main: explicit lists, no static-initialisation tricks.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

class Registry {
public:
    static Registry& Global();

    template <class T>
    Registry& Add(std::string_view name) {
        return Add(name, const_cast<TypeInfo&>(TypeOf<T>()));
    }
    const TypeInfo* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    Registry& Add(std::string_view name, TypeInfo& info);
    std::unordered_map<std::string, TypeInfo*> types_;
};

// The engine's own component types (called by the subsystems' lists' caller).
void RegisterEngineComponents(Registry& registry);

}  // namespace engine
