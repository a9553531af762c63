#pragma once
// Builds parsed object trees dormant in a scratch world and drops them, as the content checker
// does: every field is read and every reference resolved, no component runs.
#include <string>
#include <vector>

#include "engine/core/ObjectBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace fuzz {

inline void BuildAndDrop(const std::vector<const engine::ObjectDesc*>& scene,
                         const engine::TemplateDesc* asTemplate, std::vector<std::string>& errors) {
    engine::World scratch;
    engine::ObjectBuilder builder(scratch, &errors);
    if (asTemplate) builder.BuildTemplate(*asTemplate, nullptr);
    for (const engine::ObjectDesc* d : scene) builder.BuildSceneObject(*d, "scenes/Fuzz.json");
    builder.Finish(false);
    for (engine::SceneObject* root : builder.roots()) scratch.DestroyImmediate(root);
}

}  // namespace fuzz
