/*
 * Carries the aim sensitivity between the stored preference, the slider and the player's aim
 * speeds.
 */
#include "game/combat/Game_Sensity.h"

#include "engine/store/Prefs.h"
#include "game/combat/DemoFppCharaCS.h"
#include "game/data/PrefKeys.h"

void Game_Sensity::Start() {
    BarValue = engine::Prefs::GetFloat(pref::kSensity);
    // Must precede ApplySensity, which reads the slider back and stores it; otherwise the slider's
    // initial value would overwrite the saved setting.
    if (SensityBar) SensityBar->value = BarValue;
    ApplySensity();
}

void Game_Sensity::ApplySensity() {
    const float v = SensityBar ? SensityBar->value : BarValue;
    BarValue = v;
    if (DemoFppCharaCS* player = DemoFppCharaCS::instance.Get()) {
        player->horzAimSpeed = v * 30 * 2;
        player->vertAimSpeed = v * 30;
    }
    engine::Prefs::SetFloat(pref::kSensity, v);
}

void Game_Sensity::Describe(engine::TypeBuilder<Game_Sensity>& t) {
    t.Field("SensityBar", &Game_Sensity::SensityBar);
    t.Field("BarValue", &Game_Sensity::BarValue);
    t.Message("ApplySensity", &Game_Sensity::ApplySensity);
}
