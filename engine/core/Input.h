#pragma once
// Keys as the frame sees them. The window (or a test) reports presses and releases as they
// happen; World::Frame turns them into held, went-down-this-frame and went-up-this-frame
// states at the start of each frame, so a press and release between two frames still
// counts as one press. The fingers are in Touches.h beside it; the touch controller lives
// in engine/input.
#include <cstdint>

namespace engine {

enum class Key : std::uint8_t {
    Escape,  // the back key
    Return, Space, Tab, Backspace,
    Up, Down, Left, Right,
    W, A, S, D, Q, E, R, F, G, Z, X, C, V,
    Num1, Num2, Num3, Num4,
    LeftShift, LeftControl,
    F1, F11, F12,
    Count
};

// The mouse's buttons, reported by the window like keys (held, down and up this frame).
enum class MouseButton : std::uint8_t { Left, Right, Middle, Count };

class Input {
public:
    static bool GetKey(Key k);      // held now
    static bool GetKeyDown(Key k);  // went down since the previous frame
    static bool GetKeyUp(Key k);    // went up since the previous frame

    // Reports from the window or a test, applied at the next frame's start.
    static void PressKey(Key k);
    static void ReleaseKey(Key k);
    static void TapKey(Key k) { PressKey(k); ReleaseKey(k); }

    static bool GetMouseButton(MouseButton b);      // held now
    static bool GetMouseButtonDown(MouseButton b);  // went down since the previous frame
    static bool GetMouseButtonUp(MouseButton b);    // went up since the previous frame
    static void PressMouseButton(MouseButton b);
    static void ReleaseMouseButton(MouseButton b);

    // The mouse wheel as an axis (a zoom): notches scrolled since the previous frame,
    // positive away from the user; fractions come from smooth-scrolling pads. ScrollWheel
    // reports a scroll (the window, a test); like keys, it counts from the next frame.
    static float MouseWheel();
    static void ScrollWheel(float notches);

    static void BeginFrame();  // World::Frame calls this first
    static void Reset();
};

}  // namespace engine
