/*
 * Turns touches, keys and the mouse into stick vectors and zone presses, once per frame. A poll
 * clears the one-frame zone values, lets sticks claim new touches and then offers the rest to
 * zones; a separate update step advances the fade-in. Both steps remember the frame they last ran
 * in, so whichever caller comes first does the work and later calls in that frame return at once.
 * Hiding or disabling the controller lets go of everything held.
 */
#include "engine/input/TouchController.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Touches.h"
#include "engine/ui/UIScreen.h"

namespace engine {
namespace {

Vec2 ScreenPixels() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// The area is x, y, width and height as fractions of the screen. The far edges are excluded, so
// neighbouring areas do not share a pixel: with x 0 and width 0.5 on a 1000-pixel screen, 499 is
// inside and 500 is not.
bool InArea(const Vec4& area, Vec2 pixels) {
    const Vec2 f = pixels / ScreenPixels();
    return f.x >= area.x && f.x < area.x + area.z && f.y >= area.y && f.y < area.y + area.w;
}

Vec2 CmOf(Vec2 pixels) {
    return {Touches::PixelsToCentimetres(pixels.x), Touches::PixelsToCentimetres(pixels.y)};
}

// Opposite keys cancel to 0, and holding both keys of one direction still counts as 1.
float Axis(Key plus, Key plusAlt, Key minus, Key minusAlt) {
    const bool p = Input::GetKey(plus) || Input::GetKey(plusAlt);
    const bool m = Input::GetKey(minus) || Input::GetKey(minusAlt);
    return (p ? 1.0f : 0.0f) - (m ? 1.0f : 0.0f);
}

}  // namespace

// Only settings are registered; running state such as held_, finger_ and base_ is left out.
void TouchStick::Describe(TypeBuilder<TouchStick>& t) {
    t.Field("name", &TouchStick::name);
    t.Field("area", &TouchStick::area);
    t.Field("center", &TouchStick::center);
    t.Field("radius", &TouchStick::radius);
    t.Field("deadZone", &TouchStick::deadZone);
    t.Field("dynamic", &TouchStick::dynamic);
    t.Field("baseSprite", &TouchStick::baseSprite);
    t.Field("knobSprite", &TouchStick::knobSprite);
}

void TouchZone::Describe(TypeBuilder<TouchZone>& t) {
    t.Field("name", &TouchZone::name);
    t.Field("area", &TouchZone::area);
    t.Field("mouseLook", &TouchZone::mouseLook);
    t.Field("mouseButton", &TouchZone::mouseButton);
    t.Field("enabled", &TouchZone::enabled);
    t.Field("hidden", &TouchZone::hidden);
    t.Field("takesFingers", &TouchZone::takesFingers);
    t.Field("sprite", &TouchZone::sprite);
}

void TouchController::Describe(TypeBuilder<TouchController>& t) {
    t.Field("sticks", &TouchController::sticks);
    t.Field("zones", &TouchController::zones);
    t.Field("keyboardStick", &TouchController::keyboardStick);
    t.Field("mouseLookScale", &TouchController::mouseLookScale);
}

// An index out of range yields a spare stick, reset on each such call, so callers can read or
// write without a check. Writes to it reach no real stick and are gone at the next bad index.
TouchStick& TouchController::GetStick(int i) {
    if (i >= 0 && i < StickCount()) return sticks[i];
    spareStick_ = TouchStick{};
    return spareStick_;
}

TouchZone& TouchController::GetZone(int i) {
    if (i >= 0 && i < ZoneCount()) return zones[i];
    spareZone_ = TouchZone{};
    return spareZone_;
}

void TouchController::PollController() {
    // A second pass in the same frame would erase justPressed_ and justReleased_ before other
    // readers saw them.
    if (polledFrame_ == Time::frameCount) return;
    polledFrame_ = Time::frameCount;

    const int w = Screen::width(), h = Screen::height();
    if (w != layoutWidth_ || h != layoutHeight_) {
        layoutChanged_ = true;
        layoutWidth_ = w;
        layoutHeight_ = h;
    }
    // Cleared before the hidden check, so a hidden controller keeps no old drag. ReleaseAll may
    // still raise justReleased_ afterwards.
    for (TouchZone& z : zones) {
        z.justPressed_ = false;
        z.justReleased_ = false;
        z.dragDelta_ = {0, 0};
    }
    if (!shown_ || !isActiveAndEnabled()) {
        ReleaseAll();
        return;
    }
    // Sticks go first: where a stick and a zone overlap, the stick claims the touch and the zone
    // skips it.
    PollSticks();
    PollZones();
}

void TouchController::PollSticks() {
    const float radiusScale = UIScreen::Scale();
    const Vec2 screen = ScreenPixels();
    for (Touch& t : Touches::All()) {
        // Only a touch that has just begun can take a stick, so a finger sliding in from elsewhere
        // does not. A stick already held is passed over, leaving a second finger to a later stick
        // or a zone.
        if (!t.began || t.claimed) continue;
        for (TouchStick& s : sticks) {
            if (s.held_ || !InArea(s.area, t.startPosition)) continue;
            s.held_ = true;
            s.finger_ = t.id;
            // A dynamic stick centres itself under the finger and starts near zero; a fixed one
            // deflects at once if touched off centre.
            s.base_ = s.dynamic ? t.startPosition : s.center * screen;
            t.claimed = true;  // a finger drives one control only
            break;
        }
    }
    for (std::size_t i = 0; i < sticks.size(); ++i) {
        TouchStick& s = sticks[i];
        Vec2 offset{0, 0};  // pixels, y down
        bool pressed = false;
        if (s.held_) {
            const Touch* t = Touches::Find(s.finger_);
            if (t && !t->ended) {
                offset = t->position - s.base_;
                pressed = true;
            } else {
                // Letting go here makes the block below run in this same poll, so the base returns
                // to its centre and the keyboard can take over without a gap.
                s.held_ = false;
            }
        }
        // The floor of one pixel keeps the division below from dividing by zero.
        const float radius = std::max(1.0f, s.radius * radiusScale);
        if (!s.held_) {
            s.base_ = s.center * screen;
            if (i == 0 && keyboardStick) {
                // The vertical axis is negated because offset has y pointing down. A diagonal is
                // shortened from length 1.41 to 1, so it is no faster than a straight direction.
                Vec2 keys{Axis(Key::D, Key::Right, Key::A, Key::Left),
                          -Axis(Key::W, Key::Up, Key::S, Key::Down)};
                if (glm::length(keys) > 1) keys = glm::normalize(keys);
                offset = keys * radius;
                pressed = keys != Vec2(0, 0);
            }
        }
        Vec2 v = offset / radius;
        if (glm::length(v) > 1) v = glm::normalize(v);
        // The knob is placed before the dead zone applies, so it still follows small movements
        // that report no direction. With radius 100, offset (30, -40) gives v (0.3, -0.4), length
        // 0.5; if that is not below the dead zone, vec_ is (0.3, 0.4), y up.
        s.knob_ = s.base_ + v * radius;
        if (glm::length(v) < s.deadZone) v = {0, 0};
        s.pressed_ = pressed;
        s.vec_ = pressed ? Vec2(v.x, -v.y) : Vec2(0, 0);
    }
}

void TouchController::PollZones() {
    for (TouchZone& z : zones) {
        const bool wasPressed = z.pressed_;
        bool began = false;
        if (z.enabled && z.takesFingers) {
            for (Touch& t : Touches::All()) {
                if (!t.began || t.claimed || !InArea(z.area, t.startPosition)) continue;
                // There is no break here: one zone may collect several fingers, and their
                // movements add up.
                z.fingers_.push_back(t.id);
                t.claimed = true;
                began = true;
            }
        } else {
            // Dropping the fingers makes a zone that was pressed by them report its release in
            // this same poll, unless the mouse still holds it.
            z.fingers_.clear();
        }
        // The predicate also sums the drag. It adds the movement before testing ended, so a
        // finger's last movement counts; a finger no longer listed is dropped without adding any.
        std::erase_if(z.fingers_, [&z](std::int64_t id) {
            const Touch* t = Touches::Find(id);
            if (!t) return true;
            z.dragDelta_ += CmOf(t->delta);
            return t->ended;
        });
        const bool look = z.enabled && z.mouseLook && Touches::MouseLook();
        if (look) z.dragDelta_ += CmOf(Touches::MouseLookDelta() * mouseLookScale);
        // A negative mouseButton means no button. The range is checked before the cast to the
        // enum.
        const bool button = z.enabled && Touches::MouseLook() && z.mouseButton >= 0 &&
                            z.mouseButton < static_cast<int>(MouseButton::Count) &&
                            Input::GetMouseButton(static_cast<MouseButton>(z.mouseButton));
        const bool byMouse = look || button;
        // The mouse counts as a new press only on the poll where it starts holding the zone.
        began = began || (byMouse && !z.byMouseLook_);
        z.byMouseLook_ = byMouse;
        z.pressed_ = !z.fingers_.empty() || byMouse;
        z.justPressed_ = began && !wasPressed;
        // A finger that lands and lifts within one poll leaves pressed_ false but raises both
        // justPressed_ and justReleased_, so a quick tap is not lost. If one finger lifts while
        // another holds, neither is raised.
        z.justReleased_ = (wasPressed || z.justPressed_) && !z.pressed_;
    }
}

void TouchController::ReleaseAll() {
    for (TouchStick& s : sticks) {
        s.held_ = false;
        s.pressed_ = false;
        s.vec_ = {0, 0};
    }
    for (TouchZone& z : zones) {
        // Must come before pressed_ is cleared. A release already reported is kept, and repeated
        // calls add no new one.
        z.justReleased_ = z.justReleased_ || z.pressed_;
        z.pressed_ = false;
        z.byMouseLook_ = false;
        z.fingers_.clear();
    }
}

void TouchController::UpdateController() {
    if (updatedFrame_ == Time::frameCount) return;
    updatedFrame_ = Time::frameCount;
    // Unscaled time lets the fade run while game time is slowed or stopped. A fade of 0.25 s gives
    // speed 4, so a 0.05 s frame adds 0.2.
    if (shown_ && alpha_ < 1)
        alpha_ = std::min(1.0f, alpha_ + fadeSpeed_ * Time::unscaledDeltaTime);
}

void TouchController::ShowController(float fadeSeconds) {
    if (fadeSeconds > 0) {
        // A controller already on show keeps its current alpha and only changes speed, so a
        // repeated call does not make it flash.
        if (!shown_) alpha_ = 0;
        fadeSpeed_ = 1.0f / fadeSeconds;
    } else {
        alpha_ = 1;
    }
    shown_ = true;
}

void TouchController::HideController() {
    shown_ = false;
    alpha_ = 0;
    // Lets go at once, not at the next poll, so code reading the controls later this frame finds
    // them released.
    ReleaseAll();
}

Rect TouchController::GetScreenEmuRect() const {
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void TouchController::Update() {
    PollController();
    UpdateController();
}

void TouchController::OnDisable() { ReleaseAll(); }

}  // namespace engine
