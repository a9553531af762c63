#pragma once
// The touch-controls host of a battle: owns the on-screen controller, hands it to the player
// on the first frame (fading the controls in over two seconds) and drives the player's
// movement and view every frame. In the overlay pass it lets the player draw the scope.
//
// On the desktop it also asks the window to capture the pointer while the battle runs (the
// mouse then looks around and its left button holds the fire zone) and frees it otherwise.
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/input/TouchController.h"

class DemoFppCharaCS;

class DemoFppGameCS : public engine::Component {
public:
    static constexpr int STICK_WALK = 0;  // the move stick
    static constexpr int ZONE_FIRE = 0;   // the fire zone
    static constexpr int ZONE_AIM = 2;    // the aim zone

    std::string guiSkin;  // the debug overlay's style name
    engine::Ref<engine::TouchController> touchCtrl;
    engine::Ref<DemoFppCharaCS> chara;
    bool pauseMenuOn = false;  // stays false: the battle screen owns the pause

    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<DemoFppGameCS>& t);
};
