/*
 * Passes each input report first to an optional listener and then, by its kind, to the part of the
 * engine that holds that state: Input, Touches, Screen, or App together with the world. The
 * listener is one process-wide function, replaced by each call that sets it.
 */
#include "engine/core/InputReport.h"

#include "engine/core/App.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Touches.h"
#include "engine/core/World.h"

namespace engine {
namespace {

InputListener& Listener() {
    static InputListener listener;
    return listener;
}

}  // namespace

void SetInputListener(InputListener listener) { Listener() = std::move(listener); }

void Report(World& world, const InputReport& r) {
    // The listener runs before the report takes effect, so it still sees the engine's state from
    // before it.
    if (Listener()) Listener()(r);
    using K = InputReport::Kind;
    // Both casts are made for every report, but each result is used only by the kinds whose id is
    // a key or a button.
    const auto key = static_cast<Key>(r.id);
    const auto button = static_cast<MouseButton>(r.id);
    switch (r.kind) {
        case K::KeyDown:
            Input::PressKey(key);
            break;
        case K::KeyUp:
            Input::ReleaseKey(key);
            break;
        case K::ButtonDown:
            Input::PressMouseButton(button);
            break;
        case K::ButtonUp:
            Input::ReleaseMouseButton(button);
            break;
        case K::Wheel:
            Input::ScrollWheel(r.at.x);
            break;
        case K::Pointer:
            Touches::SetPointer(r.at);
            break;
        case K::TouchBegin:
            Touches::Begin(r.id, r.at);
            break;
        case K::TouchMove:
            Touches::Move(r.id, r.at);
            break;
        case K::TouchEnd:
            Touches::End(r.id, r.at);
            break;
        case K::MouseLook:
            Touches::SetMouseLook(r.id != 0);
            break;
        case K::LookMotion:
            Touches::AddMouseLook(r.at);
            break;
        case K::ScreenSize:
            // Fractions are cut off, not rounded: a width of 1279.9 becomes 1279.
            Screen::SetSize(static_cast<int>(r.at.x), static_cast<int>(r.at.y));
            break;
        case K::Background:
            // The App flag changes first, so App::IsPaused() already gives the new state when the
            // world is told.
            App::SetPaused(r.id != 0);
            world.SetApplicationPaused(r.id != 0);
            break;
        case K::Count:
            break;
    }
}

}  // namespace engine
