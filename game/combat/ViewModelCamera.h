#pragma once
// The camera that draws the first-person arms and weapon (the ViewModel layer) over the
// world camera's picture, with a near plane of its own, so they are never cut by the near
// plane nor hidden in a wall the player stands against. It sits at the view camera's eye and
// keeps the player's unzoomed field of view and the view camera's rectangle, so a projectile
// leaving the muzzle starts where the model shows it. It is off while the player looks
// through the zoom, whose picture takes the place of the arms, and while the view camera is
// off (the battle's end camera shows).
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

class DemoFppCharaCS;

class ViewModelCamera : public engine::Component {
public:
    engine::Ref<DemoFppCharaCS> player;  // else the battle's player
    engine::Ref<engine::Camera> viewCamera;

    void LateUpdate() override;

    static void Describe(engine::TypeBuilder<ViewModelCamera>& t);
};
