#include "engine/core/Input.h"

#include <bitset>

namespace engine {
namespace {

constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

struct KeyState {
    std::bitset<kKeys> held, down, up;                 // as the current frame sees them
    std::bitset<kKeys> pendingDown, pendingUp, reported;  // since the last frame began
};

KeyState& State() {
    static KeyState s;
    return s;
}

std::size_t Index(Key k) { return static_cast<std::size_t>(k); }

}  // namespace

bool Input::GetKey(Key k) { return State().held[Index(k)]; }
bool Input::GetKeyDown(Key k) { return State().down[Index(k)]; }
bool Input::GetKeyUp(Key k) { return State().up[Index(k)]; }

void Input::PressKey(Key k) {
    KeyState& s = State();
    s.pendingDown[Index(k)] = true;
    s.reported[Index(k)] = true;
}

void Input::ReleaseKey(Key k) {
    KeyState& s = State();
    s.pendingUp[Index(k)] = true;
    s.reported[Index(k)] = false;
}

void Input::BeginFrame() {
    KeyState& s = State();
    s.down = s.pendingDown & ~s.held;
    s.up = s.pendingUp & (s.held | s.pendingDown);
    s.held = s.reported;
    s.pendingDown.reset();
    s.pendingUp.reset();
}

void Input::Reset() { State() = KeyState{}; }

}  // namespace engine
