#pragma once
// A world with the UI service on a 1280 x 720 screen (one reference unit per pixel), with
// helpers to build widgets and to touch the screen.
#include <string>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Touches.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/UIService.h"
#include "engine/ui/UITap.h"
#include "engine/ui/UIWidget.h"

namespace test {

class UiWorld {
public:
    UiWorld() {
        engine::Screen::SetSize(1280, 720);
        engine::Touches::Reset();
        engine::Touches::SetDpi(engine::Touches::kDefaultDpi);
        ui = world.AddService(std::make_unique<engine::UIService>(world));
    }
    ~UiWorld() { engine::Touches::Reset(); }

    // A widget of type W with its top-left corner at (x, y) on the screen.
    template <class W>
    W* Add(const std::string& name, float x, float y, float w, float h,
           engine::Transform* parent = nullptr) {
        W* widget = world.CreateObject(name, parent)->AddComponent<W>();
        widget->anchor = {0, 0};
        widget->pivot = {0, 0};
        widget->size = {w, h};
        widget->sceneObject().transform().localPosition = {x, y, 0};
        return widget;
    }

    void Frame() { world.Frame(1.0f / 60); }
    // A finger that goes down and comes up at a point between two frames.
    void Tap(engine::Vec2 p, std::int64_t id = 1) {
        engine::Tap(p, id);
        Frame();
    }

    engine::World world;
    engine::UIService* ui = nullptr;
};

}  // namespace test
