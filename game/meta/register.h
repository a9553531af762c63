#pragma once
// The meta game's component types: scene flow, lobby and stage select.
namespace engine {
class Registry;
}

void RegisterMetaComponents(engine::Registry& registry);
