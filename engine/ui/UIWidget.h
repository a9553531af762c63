#pragma once
// The base of every on-screen widget: a rectangle laid out in the UI's reference space, with
// a draw depth, a colour (its alpha also fades every widget below it in the object tree, so
// fading a panel fades the panel's contents) and a switch for taking touches.
//
// Reference space: 1280 x 720 reference units fitted into the window (UIScreen.h), origin
// at the top-left of the screen, x to the right, y DOWN. A widget's rectangle is found
// from its parent rectangle (the nearest ancestor object with a UIWidget, else the whole
// screen):
//   anchor point = parent.topLeft + anchor * parent.size
//   top-left     = anchor point + (localPosition.x, localPosition.y) - pivot * size * scale
// where localPosition and scale are the object's Transform (x, y of the local position in
// reference units, y down; x, y of the local scale), so transform tweens move and scale
// widgets. anchor (0, 0) is the parent's top-left corner, (1, 1) its bottom-right.
// With `stretch`, the widget fills its parent instead, inset by `insets`.
//
// Drawing order: by panel, then the widget's own depth, then tree order (parents before
// children, earlier siblings first). Panels order by their depth among their siblings in
// the panel tree: a panel inside another draws with it, above the outer panel's own widgets,
// whatever its own depth. Widgets outside every panel count as a panel of depth 0. Hit
// testing runs the other way.
// A widget is drawn when its object is active in the hierarchy, the component is enabled
// and its final alpha (own alpha times every ancestor widget's alpha) is above zero.
#include <string>

#include "engine/anim/AlphaTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

struct UIDrawContext;
class UIPanel;

// A rectangle in reference units (or pixels where said): top-left corner and size, y down.
struct UIRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float right() const { return x + width; }
    float bottom() const { return y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    UIRect Intersect(const UIRect& o) const;
    bool operator==(const UIRect&) const = default;
};

// Every widget is an AlphaTarget: a TweenAlpha or an Animation alpha curve on its object
// fades it through its colour's alpha, and with it everything under it.
class UIWidget : public AlphaTarget {
public:
    Vec2 anchor{0.5f, 0.5f};     // point of the parent rectangle, 0..1 each way
    Vec2 pivot{0.5f, 0.5f};      // point of this rectangle that sits on the anchor, 0..1
    Vec2 size{100, 100};         // reference units: width, height
    bool stretch = false;        // fill the parent rectangle (inset by `insets`)
    Vec4 insets{0, 0, 0, 0};     // reference units: left, top, right, bottom; with `stretch`
    int depth = 0;               // higher draws later (on top) within its panel
    Color color{1, 1, 1, 1};     // tint; alpha multiplies into every widget under this object
    bool raycastTarget = false;  // takes touches (buttons and sliders switch it on)
    // Multiplies `color` when drawn. A control's look (a button held or under the mouse) sets
    // it, so the look never stands in for a colour the game sets in the meantime.
    Vec3 lookTint{1, 1, 1};

    // The colour to draw with: `color` under the look's tint, with alpha `alpha`.
    Color DrawnColor(float alpha) const { return Color(Vec3(color) * lookTint, alpha); }

    float width() const { return size.x; }
    float height() const { return size.y; }
    float alpha() const { return color.a; }
    float GetAlpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }

    // Laid out now, in reference units (y down).
    UIRect ScreenRect() const;
    // Laid out in a given parent rectangle (reference units).
    UIRect RectIn(const UIRect& parent) const;
    // Own alpha times every ancestor widget's alpha.
    float FinalAlpha() const;
    // Drawn this frame: active object, enabled component, final alpha above zero.
    bool IsVisible() const;
    // The nearest UIPanel on this object or above it, or nullptr.
    UIPanel* Panel() const;

    // Appends this widget's triangles (in window pixels) to the frame's draw list.
    virtual void Draw(UIDrawContext& /*context*/) {}

    static void Describe(TypeBuilder<UIWidget>& t);
};

}  // namespace engine
