#pragma once
// The pause menu's aim-sensitivity slider: on its first frame it shows the stored setting
// ("Sensity", 0..1) and applies it; ApplySensity (the slider's on-change handler) sets the
// player's aim speeds from the slider, 60 degrees of yaw and 30 of pitch per centimetre of
// drag at full sensitivity, and stores the value.
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISlider.h"

class Game_Sensity : public engine::Component {
public:
    engine::Ref<engine::UISlider> SensityBar;
    float BarValue = 0;  // the last value applied, 0..1

    void Start() override;
    void ApplySensity();

    static void Describe(engine::TypeBuilder<Game_Sensity>& t);
};
