/*
 * Raises an object over its lifetime, fades its 3D texts towards the end and has it destroyed;
 * TimedDestroy does only the last part.
 */
#include "game/combat/feedback/FloatingText.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"

void FloatingText::Start() {
    // Height and alpha are computed from these start values and the age, so no rounding error
    // builds up over the frames.
    startY_ = transform().localPosition.y;
    if (auto* text = sceneObject().GetComponentInChildren<engine::TextMesh>(true))
        startAlpha_ = text->color.a;
    engine::Destroy(&sceneObject(), seconds);
}

void FloatingText::Update() {
    age_ += engine::Time::deltaTime;
    // A lifetime of 0 or less counts as complete, which avoids dividing by zero.
    const float share = seconds > 0 ? std::min(age_ / seconds, 1.0f) : 1.0f;
    transform().localPosition.y = startY_ + riseUnits * share;
    const float fadeStart = seconds - fadeSeconds;
    // With seconds 1 and fadeSeconds 0.4 the fade begins at 0.6 s, and at 0.8 s half the starting
    // alpha is left.
    if (fadeSeconds > 0 && age_ > fadeStart)
        for (auto* text : sceneObject().GetComponentsInChildren<engine::TextMesh>(true))
            text->color.a = startAlpha_ * std::max(0.0f, 1.0f - (age_ - fadeStart) / fadeSeconds);
}

void FloatingText::Describe(engine::TypeBuilder<FloatingText>& t) {
    t.Field("seconds", &FloatingText::seconds);
    t.Field("riseUnits", &FloatingText::riseUnits);
    t.Field("fadeSeconds", &FloatingText::fadeSeconds);
}

void TimedDestroy::Start() { engine::Destroy(&sceneObject(), seconds); }

void TimedDestroy::Describe(engine::TypeBuilder<TimedDestroy>& t) {
    t.Field("seconds", &TimedDestroy::seconds);
}
