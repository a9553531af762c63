/*
 * Keeps one process-wide table of layer names, indexed by layer number, whose mutex every lookup
 * and definition takes.
 */
#include "engine/core/Layers.h"

#include <array>
#include <mutex>

namespace engine {
namespace {

struct Names {
    std::mutex mutex;
    std::array<std::string, Layers::kCount> names;
    Names() {
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
    }
};

Names& TheNames() {
    static Names n;
    return n;
}

}  // namespace

void Layers::Define(std::string_view name, int layer) {
    if (layer < 0 || layer >= kCount) return;
    Names& n = TheNames();
    std::lock_guard lock(n.mutex);
    // A second definition of the same layer replaces the first name.
    n.names[static_cast<std::size_t>(layer)] = std::string(name);
}

std::optional<int> Layers::NameToLayer(std::string_view name) {
    Names& n = TheNames();
    std::lock_guard lock(n.mutex);
    // Unnamed slots hold empty strings, so without the empty check an empty name would match the
    // first of them. If two layers share a name, the lower number wins.
    for (int i = 0; i < kCount; ++i)
        if (!name.empty() && n.names[static_cast<std::size_t>(i)] == name) return i;
    return std::nullopt;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    Names& n = TheNames();
    std::lock_guard lock(n.mutex);
    return n.names[static_cast<std::size_t>(layer)];
}

}  // namespace engine
