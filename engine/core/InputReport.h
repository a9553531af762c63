#pragma once
// One report of the player's hands or of the device, as the window hands it to the engine:
// a key, a mouse button, the wheel, the pointer, a finger, mouse-look, the screen's size or
// the game going to the background. Report() applies it (Input, Touches, Screen, the
// world's pause) and shows it to the listener, if one is set: a replay recorder writes every
// report by frame, and a replay gives the same reports back at the same frames, so the game
// cannot tell the two apart.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"

namespace engine {

class World;

struct InputReport {
    enum class Kind : std::uint8_t {
        KeyDown,     // id: the Key
        KeyUp,       // id: the Key
        ButtonDown,  // id: the MouseButton
        ButtonUp,    // id: the MouseButton
        Wheel,       // x: notches, positive away from the user
        Pointer,     // at: window pixels
        TouchBegin,  // id: the finger (Touches::kMouseId for the mouse), at: window pixels
        TouchMove,   // as TouchBegin
        TouchEnd,    // as TouchBegin
        MouseLook,   // id: 1 held, 0 let go
        LookMotion,  // at: pixels of relative motion
        ScreenSize,  // at: width and height in pixels
        Background,  // id: 1 gone to the background (minimised, focus lost), 0 back
        Count
    };
    Kind kind = Kind::KeyDown;
    std::int64_t id = 0;
    Vec2 at{0, 0};

    bool operator==(const InputReport&) const = default;
};

using InputListener = std::function<void(const InputReport&)>;

// Applies `report` to the engine's input state (and `world`'s pause for Background).
void Report(World& world, const InputReport& report);
// The one listener that sees every report as it is applied; an empty function removes it.
void SetInputListener(InputListener listener);

}  // namespace engine
