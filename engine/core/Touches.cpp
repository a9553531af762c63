/*
 * Turns touch, pointer and mouse-look input into a state that changes once per frame. Reports and
 * pointer or look setters write to pending fields; BeginFrame applies them, touches in order of
 * arrival, and the getters read the applied side, so input shows only after the next BeginFrame.
 * The dpi alone takes effect at once. Everything sits in one static State without a lock, so calls
 * must not overlap between threads.
 */
#include "engine/core/Touches.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

enum class ReportKind { Begin, Move, End };
struct Report {
    ReportKind kind;
    std::int64_t id;
    Vec2 pixels;
};

struct State {
    std::vector<Report> pending;
    std::vector<Touch> touches;  // this frame's
    Vec2 pendingPointer{0, 0};
    bool pendingPointerKnown = false;
    Vec2 pointer{0, 0};
    Vec2 pointerDelta{0, 0};
    bool pointerKnown = false;
    bool pendingLook = false;
    bool look = false;
    Vec2 pendingLookDelta{0, 0};
    Vec2 lookDelta{0, 0};
    float dpi = Touches::kDefaultDpi;
};

State& S() {
    static State s;
    return s;
}

// Skips ended touches, so once an id is reused its reports reach the new touch. Touches::Find does
// return ended ones.
Touch* FindIn(std::vector<Touch>& touches, std::int64_t id) {
    for (Touch& t : touches)
        if (t.id == id && !t.ended) return &t;
    return nullptr;
}

}  // namespace

void Touches::Begin(std::int64_t id, Vec2 pixels) {
    S().pending.push_back({ReportKind::Begin, id, pixels});
}
void Touches::Move(std::int64_t id, Vec2 pixels) {
    S().pending.push_back({ReportKind::Move, id, pixels});
}
void Touches::End(std::int64_t id, Vec2 pixels) {
    S().pending.push_back({ReportKind::End, id, pixels});
}

void Touches::SetPointer(Vec2 pixels) {
    S().pendingPointer = pixels;
    S().pendingPointerKnown = true;
}
void Touches::SetMouseLook(bool held) { S().pendingLook = held; }
void Touches::AddMouseLook(Vec2 deltaPixels) { S().pendingLookDelta += deltaPixels; }

// The span, like the pointers from Find and Primary, looks into the live vector; BeginFrame erases
// and appends there, so none may be kept across frames.
std::span<Touch> Touches::All() { return S().touches; }
Touch* Touches::Find(std::int64_t id) {
    for (Touch& t : S().touches)
        if (t.id == id) return &t;
    return nullptr;
}
const Touch* Touches::Primary() { return S().touches.empty() ? nullptr : &S().touches.front(); }
bool Touches::PointerKnown() { return S().pointerKnown; }
Vec2 Touches::PointerDelta() { return S().pointerDelta; }
Vec2 Touches::Pointer() { return S().pointer; }
bool Touches::MouseLook() { return S().look; }
Vec2 Touches::MouseLookDelta() { return S().lookDelta; }

void Touches::SetDpi(float dotsPerInch) { S().dpi = dotsPerInch > 0 ? dotsPerInch : kDefaultDpi; }
float Touches::Dpi() { return S().dpi; }

void Touches::BeginFrame() {
    State& s = S();
    // Touches that ended last frame are gone; the rest start the frame still.
    std::erase_if(s.touches, [](const Touch& t) { return t.ended; });
    for (Touch& t : s.touches) {
        t.delta = {0, 0};
        t.began = false;
    }
    for (const Report& r : s.pending) {
        Touch* t = FindIn(s.touches, r.id);
        switch (r.kind) {
            case ReportKind::Begin:
                // Marked before the push_back, which may reallocate and leave t dangling.
                if (t) t->ended = true;  // a restarted id: the old touch ends here
                s.touches.push_back({r.id, r.pixels, r.pixels, {0, 0}, true, false, false});
                break;
            case ReportKind::Move:
                if (t) {
                    // Steps add up, and position must be updated after delta: reports at x 14 and
                    // 20 for a touch at 10 give 4 + 6 = 10.
                    t->delta += r.pixels - t->position;
                    t->position = r.pixels;
                }
                break;
            case ReportKind::End:
                if (t) {
                    t->delta += r.pixels - t->position;
                    t->position = r.pixels;
                    // Removed only by the next BeginFrame, so a tap that begins and ends between
                    // two frames is still visible for one.
                    t->ended = true;
                }
                break;
        }
    }
    s.pending.clear();
    // Worked out before pointer is overwritten. The first known position gives zero rather than a
    // jump from the origin, and without a new SetPointer the two positions are equal, so the delta
    // is zero again.
    s.pointerDelta =
        s.pointerKnown && s.pendingPointerKnown ? s.pendingPointer - s.pointer : Vec2(0, 0);
    if (s.pendingPointerKnown) {
        s.pointer = s.pendingPointer;
        s.pointerKnown = true;
    }
    s.look = s.pendingLook;
    s.lookDelta = s.pendingLookDelta;
    // Look movement is a sum per frame and starts over: (3, 0) and (2, 1) read as (5, 1) once. The
    // held flag instead stays until it is set again.
    s.pendingLookDelta = {0, 0};
}

void Touches::Reset() {
    // The dpi describes the screen, not the input, so it outlives the reset.
    const float dpi = S().dpi;
    S() = State{};
    S().dpi = dpi;
}

}  // namespace engine
