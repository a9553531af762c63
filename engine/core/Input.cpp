/*
 * Turns key, mouse button and wheel reports into states that stay fixed for a whole frame. Reports
 * collect in the pending fields of one shared KeyState, and the getters read a separate set that
 * BeginFrame computes from them. A report is therefore invisible until the next BeginFrame, and
 * calling that twice in a frame would wipe the down and up states before they are read.
 */
#include "engine/core/Input.h"

#include <bitset>
#include <cmath>

namespace engine {
namespace {

// Mouse buttons follow the keys in the same state sets.
constexpr std::size_t kKeys =
    static_cast<std::size_t>(Key::Count) + static_cast<std::size_t>(MouseButton::Count);

struct KeyState {
    std::bitset<kKeys> held, down, up;                    // as the current frame sees them
    std::bitset<kKeys> pendingDown, pendingUp, reported;  // since the last frame began
    float wheel = 0, pendingWheel = 0;                    // notches
};

KeyState& State() {
    static KeyState s;
    return s;
}

std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
std::size_t Index(MouseButton b) {
    // Buttons take the indices after the last key, so the two kinds never share a bit.
    return static_cast<std::size_t>(Key::Count) + static_cast<std::size_t>(b);
}

void Press(std::size_t i) {
    KeyState& s = State();
    s.pendingDown[i] = true;
    s.reported[i] = true;
}

void Release(std::size_t i) {
    KeyState& s = State();
    s.pendingUp[i] = true;
    s.reported[i] = false;
}

}  // namespace

bool Input::GetKey(Key k) { return State().held[Index(k)]; }
bool Input::GetKeyDown(Key k) { return State().down[Index(k)]; }
bool Input::GetKeyUp(Key k) { return State().up[Index(k)]; }

void Input::PressKey(Key k) { Press(Index(k)); }
void Input::ReleaseKey(Key k) { Release(Index(k)); }

bool Input::GetMouseButton(MouseButton b) { return State().held[Index(b)]; }
bool Input::GetMouseButtonDown(MouseButton b) { return State().down[Index(b)]; }
bool Input::GetMouseButtonUp(MouseButton b) { return State().up[Index(b)]; }
void Input::PressMouseButton(MouseButton b) { Press(Index(b)); }
void Input::ReleaseMouseButton(MouseButton b) { Release(Index(b)); }

float Input::MouseWheel() { return State().wheel; }

void Input::ScrollWheel(float notches) {
    // A single NaN or infinity would spoil the running sum for all other scrolls of the frame.
    if (std::isfinite(notches)) State().pendingWheel += notches;
}

void Input::BeginFrame() {
    KeyState& s = State();
    s.wheel = s.pendingWheel;
    s.pendingWheel = 0;
    // Must run before `held` is overwritten below, because it compares against the previous frame.
    // A repeated press of a key already held gives no new down.
    s.down = s.pendingDown & ~s.held;
    // The pending press counts too, so a tap between two frames shows both down and up while
    // `held` stays false. A release of a key that was neither held nor pressed is ignored.
    s.up = s.pendingUp & (s.held | s.pendingDown);
    // `reported` keeps the latest report and is not cleared, so a key stays held over frames
    // without news.
    s.held = s.reported;
    s.pendingDown.reset();
    s.pendingUp.reset();
}

void Input::Reset() { State() = KeyState{}; }

}  // namespace engine
