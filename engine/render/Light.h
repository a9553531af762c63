#pragma once
// A light. A directional light (the sun) shines along its object's forward axis over the
// whole scene; a point light lights what is within `range` of its object, fading to nothing
// at the edge. Enable and disable it to switch it (the muzzle light flashes this way).
// The renderer uses the first enabled directional light and up to 8 point lights. Scene
// files give the type as "lightType" ("type" names the component there).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

enum class LightType : std::uint8_t { Directional, Point };

class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1;  // multiplies the colour; 0 is dark
    float range = 10;     // units; point lights only

    ~Light() override;
    void Awake() override;

    static void Describe(TypeBuilder<Light>& t);
};

}  // namespace engine
