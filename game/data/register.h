#pragma once
// The component types of the game-data subsystem (save record, tables, texts, messages,
// sound), registered by the names scene files use.
namespace engine {
class Registry;
}

void RegisterDataComponents(engine::Registry& registry);
