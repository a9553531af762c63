#pragma once
// The player level from total experience, and the experience inside a level, for the profile
// screens. Class-wide formulas; `instance` is set on creation.
#include "engine/core/SceneObject.h"

class LV_Manager : public engine::Component {
public:
    static inline engine::Ref<LV_Manager> instance;

    void Awake() override;
    void OnDestroy() override;

    // min(30, trunc(√((exp + 100) × 0.01))) in single precision: level L is reached at
    // 100 L² − 100 experience (1 at 0, 2 at 300, 3 at 800, ... 30 at 89900).
    static int lv_Cal(double exp);
    // Experience needed inside level lv: 200 lv + 100.
    static double now_max_exp_cal(int lv);
    // Experience gained inside level lv: exp − (100 lv² − 100).
    static double now_exp_cal(double exp, int lv);
};
