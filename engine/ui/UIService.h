#pragma once
// The UI's part of the frame. At the start of each frame it applies the touch reports
// (Touches::BeginFrame), claims the touches that land on widgets and sends the widget events
// (UIEvents.h), before any component's Update, so the touch controller sees only the other
// touches. When the renderer draws, it asks for the frame's draw list (UIDrawList.h): every
// visible widget and the on-screen touch controls, in window pixels, in drawing order.
// Headless, nothing asks and nothing is built.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UIService : public WorldService {
public:
    explicit UIService(World& world) : world_(world) {}
    ~UIService() override;

    void PollInput() override;

    // The frame's draw list for a window of the cameras' screen size; valid until the next
    // call. The renderer calls it once per frame, after the 3D scene.
    const UIDrawList& BuildDrawList();

    // The topmost visible widget with `raycastTarget` at a window pixel point, or nullptr,
    // as the widgets were laid out by the last Layout (this frame's touch handling or draw).
    UIWidget* HitTest(Vec2 pixels);

    // A widget as laid out this frame.
    struct Placed {
        UIWidget* widget;
        UIRect rect;  // reference units
        UIRect clip;  // reference units; what the enclosing clipping panels leave
        float alpha;  // final alpha
        int panel;    // index into panelPaths_: the depths of the enclosing panels
        int order;    // tree order
    };
    // Every visible widget in drawing order (back to front).
    const std::vector<Placed>& Layout();

private:
    void Collect(SceneObject& object, const UIRect& parentRect, const UIRect& clip, float alpha,
                 int panel);
    void HandleTouches();
    void HandleHover();

    struct Press {
        Handle<SceneObject> object;
    };
    World& world_;
    std::vector<Placed> placed_;
    // Per panel met in the walk, the depths of it and every panel around it, outermost
    // first: a panel inside the pause panel draws with the pause panel, whatever its own depth.
    std::vector<std::vector<int>> panelPaths_;
    UIDrawList list_;
    std::map<std::int64_t, Press> presses_;  // by touch id
    Handle<SceneObject> hovered_;
    Handle<SceneObject> lastClicked_;
    double lastClickTime_ = -100;  // unscaled seconds
};

}  // namespace engine
