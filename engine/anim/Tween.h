#pragma once
// Tweens: components that move one value of their object from `from` to `to` over
// `duration` seconds after `delay`, by unscaled time unless told otherwise (so they run in a
// paused game's menus). An enabled tween plays; a "Once" tween that has arrived disables
// itself, calls onFinished and sends `callWhenFinished` to `eventReceiver` (a by-name
// message, optional receiver). PlayForward and PlayReverse (re)start it either way from
// where it is; ResetToBeginning puts it back at the start of its direction.
//
// TweenAlpha acts on the first component of its object that implements AlphaTarget;
// TweenPosition on the local (or world) position; TweenScale on the local scale.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

class Tween : public Component {
public:
    enum class Style { Once, Loop, PingPong };
    enum class Method { Linear, EaseIn, EaseOut, EaseInOut };

    Style style = Style::Once;
    Method method = Method::Linear;
    float duration = 1;  // seconds
    float delay = 0;     // seconds before it starts moving
    bool ignoreTimeScale = true;
    Handle<SceneObject> eventReceiver;
    std::string callWhenFinished;
    std::vector<std::function<void()>> onFinished;  // from code

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    void ResetToBeginning();
    void Toggle() { Play(direction_ < 0); }
    float tweenFactor() const { return factor_; }  // 0..1 through the tween
    bool isForward() const { return direction_ > 0; }

    void Update() override;

    static void Describe(TypeBuilder<Tween>& t);

protected:
    // Shows the tween at `eased` (0 = from, 1 = to, after the easing method).
    virtual void Apply(float eased) = 0;

private:
    void Advance(float dt);
    void Finish();
    float Eased() const;

    float factor_ = 0;
    float direction_ = 1;  // +1 forward, -1 reverse
    float waited_ = 0;     // of `delay`
};

class TweenAlpha : public Tween {
public:
    float from = 1, to = 1;
    static void Describe(TypeBuilder<TweenAlpha>& t);

protected:
    void Apply(float eased) override;
};

class TweenPosition : public Tween {
public:
    Vec3 from{0.0f}, to{0.0f};
    bool worldSpace = false;
    static void Describe(TypeBuilder<TweenPosition>& t);

protected:
    void Apply(float eased) override;
};

class TweenScale : public Tween {
public:
    Vec3 from{1.0f}, to{1.0f};
    static void Describe(TypeBuilder<TweenScale>& t);

protected:
    void Apply(float eased) override;
};

}  // namespace engine
