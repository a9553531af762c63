/*
 * Computes levels and the progress inside them with pure formulas that touch no instance state.
 */
#include "game/data/LV_Manager.h"

#include <cmath>
#include <cstdint>

void LV_Manager::Awake() { instance = this; }

void LV_Manager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

int LV_Manager::lv_Cal(double exp) {
    const float scaled = (static_cast<float>(exp) + 100.0f) * 0.01f;
    if (!(scaled >= 0.0f)) return 0;  // below -100 experience (or NaN): no level
    // Capping before the cast keeps huge or infinite experience within int range.
    return static_cast<int>(std::fmin(30.0f, std::sqrt(scaled)));
}

double LV_Manager::now_max_exp_cal(int lv) {
    return static_cast<int>(200u * static_cast<std::uint32_t>(lv) + 100u);
}

double LV_Manager::now_exp_cal(double exp, int lv) {
    const auto l = static_cast<std::uint32_t>(lv);
    // With 500 experience at level 2, 500 − 300 leaves 200.
    return exp - static_cast<int>(100u * l * l - 100u);
}
