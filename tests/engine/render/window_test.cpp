// The window and the GL renderer in this process. They need a display: the suite's own run
// skips them, and CTest runs them again under Xvfb (tests/CMakeLists.txt, "windowed").
#include "engine/render/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdlib>

#include "app/Services.h"
#include "engine/core/App.h"
#include "engine/core/Input.h"
#include "engine/core/Scenes.h"
#include "engine/core/Touches.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GUI.h"

namespace {

// An unset DISPLAY and an empty one both count as no display. The tests ask this before opening a
// window, so a failed open on a machine with a display is a failure and not a skip.
bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// What the player's camera does while zoomed, and a debug window.
class ScopeAndLog : public engine::Component {
public:
    void OnGUI() override {
        engine::GUI::DrawTexture({0, 0, static_cast<float>(engine::Screen::width()),
                                  static_cast<float>(engine::Screen::height())},
                                 {"scope"}, engine::ScaleMode::ScaleAndCrop);
        // Position and size must be set before Begin to apply to this window. They put it at x 40
        // to 260 with its top at y 200, so the test's probe at (230, 209) falls in the title bar,
        // 9 pixels below the top edge.
        ImGui::SetNextWindowPos(ImVec2(40, 200));
        ImGui::SetNextWindowSize(ImVec2(220, 120));
        ImGui::Begin("Debug log");
        ImGui::Text("headshots 12");
        ImGui::End();
    }
    static void Describe(engine::TypeBuilder<ScopeAndLog>&) {}
};

// Keeps each pause call in order, so a repeated or missing notification shows up as well as a
// wrong final state.
class PauseProbe : public engine::Component {
public:
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
    static void Describe(engine::TypeBuilder<PauseProbe>&) {}
};

// Only queues the event: nothing reacts until the next PumpEvents. The windowEvent and key
// arguments are ignored unless the type uses them.
void Push(Uint32 type, Uint8 windowEvent = 0, SDL_Keycode key = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_WINDOWEVENT) e.window.event = windowEvent;
    if (type == SDL_KEYDOWN || type == SDL_KEYUP) e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

TEST(WindowedRenderer, draws_the_scope_picture_and_the_overlay_between_the_scene_and_the_ui) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    auto window = engine::Window::Open({});
    ASSERT_TRUE(window);
    engine::World world;
    app::InstallServices(world, {true, window.get()});
    ASSERT_TRUE(world.scenes().LoadNow("Showcase"));
    world.CreateObject("Zoom")->AddComponent<ScopeAndLog>();
    for (int i = 0; i < 3; ++i) {
        window->PumpEvents(world);
        world.Frame(1 / 60.f);
        // The last frame is not swapped, because the back buffer's contents are undefined after a
        // swap and ReadPixels comes next.
        if (i < 2) window->SwapBuffers();
    }
    const engine::Image img = window->ReadPixels();
    ASSERT_EQ(img.width, 1280);
    auto at = [&](int x, int y) { return img.At(x, y); };
    EXPECT_LT(at(20, 400)[0] + at(20, 400)[1] + at(20, 400)[2], 20);  // black beside the lens
    EXPECT_GT(at(450, 560)[1], 60);                                   // the scene inside it
    const std::uint8_t* title = at(230, 209);  // the overlay window's title bar
    EXPECT_GT(title[2], title[0] + 20) << "no ImGui window";
    // The scope picture spans the whole screen, so orange here means the button was drawn after
    // it.
    const std::uint8_t* fire = at(1090, 662);  // the UI, on top
    EXPECT_GT(fire[0], 200);
    EXPECT_LT(fire[2], 100);
}

TEST(WindowedRenderer, turns_window_events_into_keys_pause_and_quit) {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    auto window = engine::Window::Open({});
    ASSERT_TRUE(window);
    engine::World world;
    app::InstallServices(world, {true, window.get()});
    auto* probe = world.CreateObject("Probe")->AddComponent<PauseProbe>();
    // Quit and input state is static and outlives a World, so it is cleared before the checks.
    engine::App::ResetQuit();
    engine::Input::Reset();

    // Press and release arrive in one pump, and the press must still be seen in the frame that
    // follows.
    Push(SDL_KEYDOWN, 0, SDLK_ESCAPE);
    Push(SDL_KEYUP, 0, SDLK_ESCAPE);
    window->PumpEvents(world);
    world.Frame(1 / 60.f);
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::Key::Escape));  // the back key

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.preciseY = 1.5f;  // a smooth-scrolling pad
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&wheel);
    // SDL copies an event when it is pushed, so the struct can be reused. The flipped amount
    // counts negated: 1.5 - 0.5 = 1.0. Using the whole-number y would give 1 - 1 = 0, and ignoring
    // the direction would give 2.0.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling, towards the user
    wheel.wheel.preciseY = 0.5f;
    SDL_PushEvent(&wheel);
    window->PumpEvents(world);
    world.Frame(1 / 60.f);
    EXPECT_FLOAT_EQ(engine::Input::MouseWheel(), 1.0f);

    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    // No world frame runs from here on: the pump itself must change the pause state and call the
    // components.
    window->PumpEvents(world);
    EXPECT_TRUE(engine::App::IsPaused());
    Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    window->PumpEvents(world);
    EXPECT_FALSE(engine::App::IsPaused());
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));

    Push(SDL_QUIT);
    window->PumpEvents(world);
    EXPECT_TRUE(engine::App::QuitRequested());
    // Clears the static quit request so that it does not carry over into a later test in this
    // process.
    engine::App::ResetQuit();
}

}  // namespace
