#pragma once
// Named layers 0..31. Scene files may give a layer by name or number; subsystems define the
// names they use (physics its collision layers) in one place each.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    static void Define(std::string_view name, int layer);  // "Default"=0 and "UI"=5 exist
    static std::optional<int> NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);  // empty if unnamed
    static constexpr unsigned Mask(int layer) { return 1u << layer; }
};

}  // namespace engine
