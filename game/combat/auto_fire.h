#pragma once
// Automatic fire: while the preference "autofire" is 1, pulls the trigger whenever a monster
// (a collider tagged "Enemy" or "EnemyHead") is under the crosshair, one frame after it got
// there, and hides the manual fire zone from the fingers (a desktop mouse's left button still
// fires). The gun's rate limit still decides each shot.
// One per battle scene; its button calls Btn_Auto().
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/TouchController.h"
#include "engine/render/Camera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

inline constexpr int kFireZone = 0;  // the touch controller's zone that holds the trigger

class auto_fire : public engine::Component {
public:
    float ATDISTANCE = 0;                          // set to 100 on the first frame; unused
    engine::Handle<engine::SceneObject> playerob;  // receives "FireBullet": the weapon object
    bool attacking = false;                        // a monster was under the crosshair
    engine::Ref<engine::UISprite> AIM_IMG;         // the crosshair
    float posvec2_x = 0, posvec2_y = 0;            // screen centre, pixels
    engine::Ref<engine::Camera> maincam;
    engine::Ref<engine::UILabel> AUTOLABEL;          // the auto-fire button's label
    engine::Ref<engine::UISprite> Sprite_AUTOFIRE;   // the auto-fire button's picture
    engine::Ref<engine::TouchController> touchCtrl;  // zone 0 is the fire zone

    void Btn_Auto();  // the button: flips "autofire"
    void SetUI();     // applies the setting to the button and the fire zone
    engine::Routine AutoBugFix();

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<auto_fire>& t);

private:
    void SetCrosshair(engine::Color color);
};
