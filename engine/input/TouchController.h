#pragma once
// The battle's on-screen controls: move sticks and touch zones laid out over the screen.
// A finger that goes down inside a stick's area (and is not claimed by the UI) holds that
// stick until it comes up; one inside a zone's area holds that zone. Sticks are tried first,
// then zones, each list in order, so an earlier zone wins where areas overlap.
//
//   stick: Pressed(); Vec() = direction and length 0..1, x right, y forward (up the screen).
//          Fixed sticks sit at `center`; dynamic ones put their base where the finger lands.
//   zone:  Pressed() (held at the end of this frame), JustPressed(), JustReleased() (a tap
//          within one frame is both, and not Pressed), DragDelta() = centimetres of screen
//          moved since the previous frame by the fingers holding it (x right, y DOWN; two
//          fingers add up), from the display's dots per inch (Touches::Dpi()).
//
// Desktop: W/A/S/D or the arrow keys push the first stick (while no finger holds it), and
// with mouse-look (right button held, or the pointer captured by a first-person view) the
// mouse motion drags every zone marked `mouseLook`, which counts as pressed meanwhile, and a
// zone's `mouseButton` holds it (the left button fires), even one that takes no fingers.
// Otherwise the left button is a finger.
//
// The host polls and updates the controller each frame (PollController, UpdateController);
// if it does not, the controller does so itself in its Update. Hidden controls take no
// input and release what they held; ShowController(fade) fades them in over `fade` seconds
// of real time. The layout (areas, sizes, looks) is scene data:
//   "TouchController": {"sticks": [{"name": "walk", "area": [0, 0.3, 0.45, 0.7], ...}],
//                       "zones": [{"name": "fire", "area": [0.75, 0.55, 0.25, 0.45]}, ...]}
// Areas are fractions of the screen: [x, y, width, height] from the top-left corner.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Screen.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIUnderlay.h"

namespace engine {

struct TouchStick {
    std::string name;
    Vec4 area{0, 0.35f, 0.45f, 0.65f};     // screen fractions: x, y, width, height (y down)
    Vec2 center{0.15f, 0.75f};             // screen fractions: where a fixed stick sits
    float radius = 90;                     // reference units the knob travels at full length
    float deadZone = 0.1f;                 // lengths below this read as 0
    bool dynamic = false;                  // the base jumps to where the finger lands
    SpriteName baseSprite = "Stick_Base";  // atlas frames of the drawn stick
    SpriteName knobSprite = "Stick_Knob";

    bool Pressed() const { return pressed_; }
    Vec2 Vec() const { return vec_; }
    void SetDynamic(bool on) { dynamic = on; }
    Vec2 BasePixels() const { return base_; }  // window pixels, where the base is drawn
    Vec2 KnobPixels() const { return knob_; }

    static void Describe(TypeBuilder<TouchStick>& t);

private:
    friend class TouchController;
    bool pressed_ = false;
    Vec2 vec_{0, 0};
    Vec2 base_{0, 0};
    Vec2 knob_{0, 0};
    std::int64_t finger_ = 0;
    bool held_ = false;  // by a finger (keys only act while no finger holds the stick)
};

struct TouchZone {
    std::string name;
    Vec4 area{0.5f, 0, 0.5f, 1};  // screen fractions: x, y, width, height (y down)
    bool mouseLook = false;       // mouse-look drags this zone
    int mouseButton = -1;         // during mouse-look this MouseButton (0 left) holds it; -1 none
    bool enabled = true;          // a disabled zone takes no fingers and releases its own
    bool takesFingers = true;     // false: only its mouseButton holds it (auto-fire takes the
                                  // fire zone from the fingers, not from a desktop mouse)
    bool hidden = false;          // not drawn (it still works unless disabled)
    SpriteName sprite;            // atlas frame drawn in the zone's centre ("" = none)

    bool Pressed() const { return pressed_; }
    bool JustPressed() const { return justPressed_; }
    bool JustReleased() const { return justReleased_; }
    Vec2 DragDelta() const { return dragDelta_; }  // centimetres, x right, y down
    int FingerCount() const { return static_cast<int>(fingers_.size()); }

    static void Describe(TypeBuilder<TouchZone>& t);

private:
    friend class TouchController;
    bool pressed_ = false;
    bool justPressed_ = false;
    bool justReleased_ = false;
    Vec2 dragDelta_{0, 0};
    std::vector<std::int64_t> fingers_;
    bool byMouseLook_ = false;
};

class TouchController : public UIUnderlay {
public:
    std::vector<TouchStick> sticks;
    std::vector<TouchZone> zones;
    bool keyboardStick = true;  // W/A/S/D and arrows push sticks[0]
    // A mouse-look pixel drags as this many pixels of finger would: a mouse is moved much
    // farther per turn than a thumb, so a battle layout sets it well below 1.
    float mouseLookScale = 1;

    TouchStick& GetStick(int i);  // an index out of range gives a spare, never-pressed stick
    TouchZone& GetZone(int i);
    int StickCount() const { return static_cast<int>(sticks.size()); }
    int ZoneCount() const { return static_cast<int>(zones.size()); }

    // Reads this frame's touches into the sticks and zones; once per frame (later calls in
    // the same frame change nothing).
    void PollController();
    // Advances the fade.
    void UpdateController();

    void ShowController(float fadeSeconds = 0);
    void HideController();
    bool IsShown() const { return shown_; }
    float Alpha() const { return alpha_; }  // 0..1, for drawing

    // The screen size changed since the last acknowledgement (true on the first poll).
    bool LayoutChanged() const { return layoutChanged_; }
    void LayoutChangeHandled() { layoutChanged_ = false; }
    // The screen rectangle the controls are laid out in, in pixels as cameras take them
    // (origin bottom-left): the whole screen.
    Rect GetScreenEmuRect() const;

    void Update() override;
    void OnDisable() override;  // releases everything held
    // Stick bases and knobs and zone icons, under every widget (TouchControlsDraw.cpp).
    void DrawUnderWidgets(UIDrawList& list) override;
    static void Describe(TypeBuilder<TouchController>& t);

private:
    void ReleaseAll();
    void PollSticks();
    void PollZones();
    std::uint64_t polledFrame_ = ~0ull;
    std::uint64_t updatedFrame_ = ~0ull;
    bool shown_ = true;
    float alpha_ = 1;
    float fadeSpeed_ = 0;  // alpha per second while fading in
    bool layoutChanged_ = true;
    int layoutWidth_ = 0;
    int layoutHeight_ = 0;
    TouchStick spareStick_;
    TouchZone spareZone_;
};

}  // namespace engine
