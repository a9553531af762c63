#pragma once
// A monster's health bar, placed after everything has moved: turned about +Y to face the main
// camera, so it reads the same from every side (the fill still scales along the bar's own
// x), and lowered towards the monster while it would stand in the top band of the screen,
// where the battle screen shows the wave, the kills and the player's health, so the bar of a
// tall monster close by never covers them.
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class HpBarFacing : public engine::Component {
public:
    float topBand = 0.82f;  // of the view's height from the bottom: above it lie the HUD's labels

    void LateUpdate() override;

    static void Describe(engine::TypeBuilder<HpBarFacing>& t) {
        t.Field("topBand", &HpBarFacing::topBand);
    }

private:
    std::optional<engine::Vec3> restPosition_;  // its own place over the monster (local)
};
