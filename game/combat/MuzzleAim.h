#pragma once
// Turns the muzzle it sits on towards what the crosshair shows: the first solid thing or
// monster on the view camera's centre ray, or a point `range` units out when there is none.
// Launched projectiles leave along the muzzle's rotation, so with this they fly where the
// player aims even while the arms bob and sway.
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class MuzzleAim : public engine::Component {
public:
    float range = 100;  // units; how far the aim point lies when the ray hits nothing
    float nearest = 2;  // units; closer hits aim here instead, so the muzzle never folds back

    void LateUpdate() override;

    static void Describe(engine::TypeBuilder<MuzzleAim>& t);
};
