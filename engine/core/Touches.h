#pragma once
// The fingers on the screen, as the frame sees them. The window (or a test) reports touches
// as they happen; at the start of each frame the UI service (engine/ui/UIService.h) applies
// the reports, so a touch that goes down and up between two frames still shows for one frame
// as began-and-ended. The UI then claims the touches that began on a widget; the touch
// controller (engine/input/TouchController.h) takes only the unclaimed ones.
//
// Positions are window pixels with the origin at the top-left and y DOWN (as SDL reports
// them). The mouse is one more touch, id kMouseId, while its left button is held. On the
// desktop, holding the right button turns on mouse-look: relative mouse motion then drives
// the aim zone of the touch controller.
//
//   Window side (SDL):  Touches::Begin(fingerId, {x, y});  Touches::Move(...);  Touches::End(...)
//                       Touches::SetPointer({x, y});  Touches::SetMouseLook(true);
//                       Touches::AddMouseLook({dx, dy});  Touches::SetDpi(dpi);
#include <cstdint>
#include <span>

#include "engine/core/Math.h"

namespace engine {

struct Touch {
    std::int64_t id = 0;
    Vec2 position{0, 0};       // window pixels, where the finger is now
    Vec2 startPosition{0, 0};  // where it went down
    Vec2 delta{0, 0};          // pixels moved since the previous frame
    bool began = false;        // went down since the previous frame
    bool ended = false;        // came up since the previous frame (gone next frame)
    bool claimed = false;      // taken by the UI: the touch controller ignores it
};

class Touches {
public:
    static constexpr std::int64_t kMouseId = -1;
    static constexpr float kDefaultDpi = 96;  // when the display does not say (headless)

    // Reports from the window or a test, applied at the next frame's start. An unknown id
    // for Move or End is ignored; Begin of a live id restarts that touch.
    static void Begin(std::int64_t id, Vec2 pixels);
    static void Move(std::int64_t id, Vec2 pixels);
    static void End(std::int64_t id, Vec2 pixels);
    static void SetPointer(Vec2 pixels);  // the mouse position, with or without a button
    static void SetMouseLook(bool held);  // the right mouse button
    static void AddMouseLook(Vec2 deltaPixels);

    // This frame's touches, oldest first (ended ones included, for this frame only).
    static std::span<Touch> All();
    static Touch* Find(std::int64_t id);
    // The oldest touch of this frame (the first finger down, or the held mouse), or nullptr:
    // what "the pointer" means to screens that follow one finger (a model spun by dragging).
    static const Touch* Primary();
    static bool PointerKnown();
    static Vec2 Pointer();         // window pixels
    static Vec2 PointerDelta();    // pixels the mouse pointer moved this frame
    static bool MouseLook();       // right button held this frame
    static Vec2 MouseLookDelta();  // pixels of relative motion this frame

    static void SetDpi(float dotsPerInch);  // <= 0 restores the default
    static float Dpi();
    static float PixelsToCentimetres(float pixels) { return pixels / Dpi() * 2.54f; }

    static void BeginFrame();  // applies the reports (the UI service calls it first)
    static void Reset();       // forgets every touch and report (a new world, a test)
};

}  // namespace engine
