/*
 * Moves a factor between 0 and 1 and shows it through the subclass's Apply. Each Update passes one
 * frame's time to Advance, which uses up the delay, steps the factor, wraps or ends it by style,
 * and applies the eased value. Play and ResetToBeginning also apply at once, so the object shows
 * the right value before the next Update.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AlphaTarget.h"
#include "engine/core/Message.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

void Tween::Describe(TypeBuilder<Tween>& t) {
    t.Field("style", &Tween::style,
            {{"Once", Style::Once}, {"Loop", Style::Loop}, {"PingPong", Style::PingPong}});
    t.Field("method", &Tween::method,
            {{"Linear", Method::Linear},
             {"EaseIn", Method::EaseIn},
             {"EaseOut", Method::EaseOut},
             {"EaseInOut", Method::EaseInOut}});
    t.Field("duration", &Tween::duration);
    t.Field("delay", &Tween::delay);
    t.Field("ignoreTimeScale", &Tween::ignoreTimeScale);
    t.Field("eventReceiver", &Tween::eventReceiver);
    t.Field("callWhenFinished", &Tween::callWhenFinished);
}

// Keeps factor_ and waited_, so a tween turned round halfway runs back from there instead of
// jumping to an end.
void Tween::Play(bool forward) {
    direction_ = forward ? 1.0f : -1.0f;
    enabled = true;
    Apply(Eased());  // moves from the next Update on
}

// Depends on the current direction: 0 when forward, 1 when in reverse. The delay is waited out
// again, and `enabled` is left as it is.
void Tween::ResetToBeginning() {
    waited_ = 0;
    factor_ = direction_ > 0 ? 0.0f : 1.0f;
    Apply(Eased());
}

void Tween::Update() { Advance(ignoreTimeScale ? Time::unscaledDeltaTime : Time::deltaTime); }

// EaseInOut is a cubic with zero slope at both ends: f = 0.25 gives 0.0625 * 2.5, about 0.156.
float Tween::Eased() const {
    const float f = std::clamp(factor_, 0.0f, 1.0f);
    switch (method) {
        case Method::Linear:
            return f;
        case Method::EaseIn:
            return 1 - std::cos(f * glm::half_pi<float>());
        case Method::EaseOut:
            return std::sin(f * glm::half_pi<float>());
        case Method::EaseInOut:
            return f * f * (3 - 2 * f);
    }
    return f;
}

void Tween::Advance(float dt) {
    if (waited_ < delay) {
        waited_ += dt;
        if (waited_ < delay) return;
        // With a delay of 0.5, waited_ at 0.48 and a frame of 0.05, waited_ becomes 0.53 and the
        // tween moves by 0.03, so the start doesn't depend on frame boundaries.
        dt = waited_ - delay;  // the part of this frame after the delay
    }
    // A duration of zero or less takes the whole range in one step, avoiding a division by zero.
    const float step = duration > 0 ? dt / duration : 1.0f;
    factor_ += step * direction_;
    bool finished = false;
    switch (style) {
        case Style::Once:
            if (factor_ >= 1 || factor_ <= 0) {
                factor_ = std::clamp(factor_, 0.0f, 1.0f);
                // Only the end being headed for counts. A forward tween still at 0 after a frame
                // of zero length enters this branch but is not finished.
                finished = direction_ > 0 ? factor_ >= 1 : factor_ <= 0;
            }
            break;
        case Style::Loop:
            // Keeps the overshoot so the loop's pace stays even: 1.25 becomes 0.25, and in reverse
            // -0.25 becomes 0.75.
            if (factor_ > 1) factor_ -= std::floor(factor_);
            if (factor_ < 0) factor_ -= std::floor(factor_);
            break;
        case Style::PingPong:
            if (factor_ > 1) {
                // Reflects the overshoot: 1.1 becomes 0.9, now heading down.
                factor_ = 2 - factor_;
                direction_ = -1;
            } else if (factor_ < 0) {
                factor_ = -factor_;
                direction_ = 1;
            }
            break;
    }
    Apply(Eased());
    // Comes after Apply, so handlers see the object at its final value.
    if (finished) Finish();
}

// The state is settled before any handler runs, so a handler that calls Play leaves the tween
// enabled. Clearing waited_ makes the next run wait out the delay again.
void Tween::Finish() {
    enabled = false;
    waited_ = 0;
    // Handlers may destroy this object or restart the tween: copy what they need first.
    const auto handlers = onFinished;
    for (const auto& h : handlers)
        if (h) h();
    if (SceneObject* receiver = eventReceiver.Get(); receiver && !callWhenFinished.empty())
        receiver->SendMessage(Msg{callWhenFinished}, Delivery::Optional);
}

void TweenAlpha::Describe(TypeBuilder<TweenAlpha>& t) {
    t.Inherit<Tween>();
    t.Field("from", &TweenAlpha::from);
    t.Field("to", &TweenAlpha::to);
}

// Searches at each call, so no pointer to the target is kept; without an AlphaTarget on the
// object, nothing happens.
void TweenAlpha::Apply(float eased) {
    for (const auto& c : sceneObject().components())
        if (auto* target = dynamic_cast<AlphaTarget*>(c.get())) {
            target->SetAlpha(from + (to - from) * eased);
            return;
        }
}

void TweenPosition::Describe(TypeBuilder<TweenPosition>& t) {
    t.Inherit<Tween>();
    t.Field("from", &TweenPosition::from);
    t.Field("to", &TweenPosition::to);
    t.Field("worldSpace", &TweenPosition::worldSpace);
}

void TweenPosition::Apply(float eased) {
    const Vec3 p = glm::mix(from, to, eased);
    if (worldSpace)
        transform().SetPosition(p);
    else
        transform().localPosition = p;
}

void TweenScale::Describe(TypeBuilder<TweenScale>& t) {
    t.Inherit<Tween>();
    t.Field("from", &TweenScale::from);
    t.Field("to", &TweenScale::to);
}

void TweenScale::Apply(float eased) { transform().localScale = glm::mix(from, to, eased); }

}  // namespace engine
