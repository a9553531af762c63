// The window grants the game's pointer capture: while captured, mouse motion is mouse-look
// and the buttons are buttons only (no finger at a hidden pointer); given back, the left
// button is a finger again. Needs a display, like the other windowed tests.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/App.h"
#include "engine/core/Input.h"
#include "engine/core/Touches.h"
#include "engine/core/World.h"
#include "engine/render/Window.h"

namespace {

void PushMouse(Uint32 type, int xrel = 0, int yrel = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = 640;
        e.motion.y = 360;
        e.motion.xrel = xrel;
        e.motion.yrel = yrel;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 640;
        e.button.y = 360;
    }
    SDL_PushEvent(&e);
}

}  // namespace

TEST(WindowedRenderer, a_captured_pointer_looks_with_motion_and_its_buttons_are_no_fingers) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    auto window = engine::Window::Open({});
    ASSERT_TRUE(window);
    engine::World world;
    engine::Input::Reset();
    engine::Touches::Reset();
    auto frame = [&] {
        window->PumpEvents(world);
        world.Frame(1 / 60.f);
        engine::Touches::BeginFrame();  // no UI service here: apply the touch reports
    };

    engine::App::SetPointerCapture(true);
    frame();  // granted at the end of this pump
    PushMouse(SDL_MOUSEMOTION, 12, -5);
    PushMouse(SDL_MOUSEBUTTONDOWN);
    frame();
    EXPECT_TRUE(engine::Touches::MouseLook());
    EXPECT_EQ(engine::Touches::MouseLookDelta(), engine::Vec2(12, -5));
    EXPECT_TRUE(engine::Input::GetMouseButton(engine::MouseButton::Left));
    EXPECT_EQ(engine::Touches::Find(engine::Touches::kMouseId), nullptr);
    PushMouse(SDL_MOUSEBUTTONUP);
    frame();

    engine::App::SetPointerCapture(false);
    frame();
    PushMouse(SDL_MOUSEBUTTONDOWN);
    frame();
    EXPECT_FALSE(engine::Touches::MouseLook());
    EXPECT_NE(engine::Touches::Find(engine::Touches::kMouseId), nullptr);  // a finger again
    PushMouse(SDL_MOUSEBUTTONUP);
    frame();
    engine::Input::Reset();
    engine::Touches::Reset();
}
