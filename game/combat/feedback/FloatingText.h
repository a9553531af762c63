#pragma once
// The motion and lifetime of a floating battle text (a damage number, the head-shot
// banner): it rises `riseUnits` over `seconds` of game time, fades its 3D text out over the
// last `fadeSeconds`, and then removes its object. `TimedDestroy` only removes its object
// after `seconds` (death bursts, blood).
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class FloatingText : public engine::Component {
public:
    float seconds = 0.9f;      // s from appearing to going
    float riseUnits = 0.8f;    // units moved up over the whole time
    float fadeSeconds = 0.4f;  // s of fading at the end

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<FloatingText>& t);

private:
    float age_ = 0;
    float startY_ = 0;
    float startAlpha_ = 1;
};

class TimedDestroy : public engine::Component {
public:
    float seconds = 2;  // s of game time

    void Start() override;

    static void Describe(engine::TypeBuilder<TimedDestroy>& t);
};
