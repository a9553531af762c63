// The touch controller as the UI draws it: stick bases and knobs, zone icons, under every
// widget, faded by the controller's alpha.
#include "engine/input/TouchController.h"
#include "engine/ui/SpriteGeometry.h"
#include "engine/ui/UIScreen.h"

namespace engine {
namespace {

// Centres a square of `sizePixels` on `centre`, both in window pixels. An empty name or one the
// atlas lacks draws nothing, so a control may go without art.
void DrawFrame(UIDrawList& list, UIAtlas& atlas, const std::string& name, Vec2 centre,
               float sizePixels, float alpha) {
    const AtlasFrame* f = name.empty() ? nullptr : atlas.Find(name);
    if (!f) return;
    const UIRect r{centre.x - sizePixels / 2, centre.y - sizePixels / 2, sizePixels, sizePixels};
    AddSprite(list, atlas.image(*f), *f, r, {1, 1, 1, alpha}, {});
}

}  // namespace

void TouchController::DrawUnderWidgets(UIDrawList& list) {
    if (!enabled || !IsShown() || Alpha() <= 0) return;
    UIAtlas& atlas = UIAtlas::Default();
    const float scale = UIScreen::Scale();
    const Vec2 screen{static_cast<float>(list.windowWidth), static_cast<float>(list.windowHeight)};
    list.SetClip({0, 0, screen.x, screen.y});
    const float a = Alpha();
    for (const TouchZone& z : zones) {
        if (z.hidden || !z.enabled || z.sprite.empty()) continue;
        // Area fractions become window pixels here: the default area {0.5, 0, 0.5, 1} in a 1000 x
        // 800 window centres the icon at (750, 400).
        const Vec2 centre = (Vec2(z.area.x, z.area.y) + Vec2(z.area.z, z.area.w) * 0.5f) * screen;
        // The icon's size ignores the area's size, and holding the zone brightens it.
        DrawFrame(list, atlas, z.sprite, centre, 120 * scale, a * (z.Pressed() ? 0.9f : 0.55f));
    }
    for (const TouchStick& s : sticks) {
        const float r = s.radius * scale;
        // The stored base is used only while pressed; an idle stick, dynamic or not, rests at
        // `center`.
        const Vec2 base = s.Pressed() ? s.BasePixels() : s.center * screen;
        // With radius 90 and scale 1 the base is 234 pixels wide and the knob 99.
        DrawFrame(list, atlas, s.baseSprite, base, r * 2.6f, a * 0.6f);
        DrawFrame(list, atlas, s.knobSprite, s.Pressed() ? s.KnobPixels() : base, r * 1.1f,
                  a * 0.85f);
    }
}

}  // namespace engine
