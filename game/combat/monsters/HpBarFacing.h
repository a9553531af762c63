#pragma once
// Turns a monster's health bar about +Y to face the main camera after everything has moved,
// so the bar reads the same from every side (the fill still scales along the bar's own x).
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class HpBarFacing : public engine::Component {
public:
    void LateUpdate() override;

    static void Describe(engine::TypeBuilder<HpBarFacing>&) {}
};
