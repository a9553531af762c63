#pragma once
// The meta game's component types: scene flow, lobby and stage select; it also installs the
// services' MetaRewards hooks.
namespace engine {
class Registry;
}

void RegisterMetaComponents(engine::Registry& registry);
