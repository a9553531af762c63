// A battle recorded in a real window, with the hands of a scripted player pushed as the
// window's own events (walk, look, fire, switch, bomb, roll, kick, reload, pause and resume)
// beside the balance bot's pilot (--autoplay), who aims, so that monsters are hit and die,
// plays back to the same summary line headless, twice, and in the window again; another
// seed or one changed input gives another line. Needs a display (the windowed_replay entry).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/BattleTally.h"
#include "app/PlayScript.h"
#include "app/ReplayRecorder.h"
#include "app/ReplayRun.h"
#include "app/Services.h"
#include "app/SimulatedAdsHost.h"
#include "engine/core/App.h"
#include "engine/core/Host.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/Touches.h"
#include "engine/core/World.h"
#include "engine/render/Window.h"
#include "engine/store/Prefs.h"
#include "game/data/DataManager.h"
#include "game/data/GameData.h"
#include "game/data/PrefKeys.h"
#include "support/TempDir.h"

namespace {

void PushKey(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void PushButton(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = 200;
    e.button.y = 120;
    SDL_PushEvent(&e);
}

void PushLook(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 200;
    e.motion.y = 120;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    SDL_PushEvent(&e);
}

// The scripted player's hands between two moments of the run, counted in 60ths of a second
// of its unscaled time (so the script keeps its timing whatever the window's frame rate,
// and goes on while the game is paused). A key's presses and releases lie at least
// kMaxTicksPerFrame apart.
constexpr long kMaxTicksPerFrame = 4;
void Hands(long from, long to) {
    auto at = [&](long tick) { return tick > from && tick <= to; };
    struct Key {
        long down, up;
        SDL_Keycode key;
    };
    static const Key keys[] = {
        {20, 200, SDLK_w},       {220, 320, SDLK_a},   {340, 420, SDLK_d},
        {700, 705, SDLK_2},      {900, 905, SDLK_1},   {1000, 1004, SDLK_e},
        {1100, 1104, SDLK_q},    {1200, 1204, SDLK_f}, {1300, 1304, SDLK_r},
        {1500, 1504, SDLK_3},    {1700, 1704, SDLK_1}, {150, 154, SDLK_ESCAPE},
        {250, 254, SDLK_ESCAPE}, {2200, 2600, SDLK_s},
    };
    for (const Key& k : keys) {
        if (at(k.down)) PushKey(k.key, true);
        if (at(k.up)) PushKey(k.key, false);
    }
    PushLook((to / 120) % 2 ? 3 : -3, (to / 300) % 2 ? 1 : -1);  // sweeping
    for (auto [down, up] : {std::pair{300L, 650L}, {800L, 880L}, {1400L, 1900L}, {2300L, 3200L}}) {
        if (at(down)) PushButton(SDL_BUTTON_LEFT, true);
        if (at(up)) PushButton(SDL_BUTTON_LEFT, false);
    }
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WindowedReplay, a_recorded_battle_replays_to_one_line_headless_twice_and_in_a_window) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    testing_support::TempDir dir;
    auto previousStore = engine::Prefs::Use(engine::MakeMemoryPrefs());
    auto previousHost = engine::Host::Use(app::DesktopHost("log"));
    {
        // A new player's record and the hand-over of stage 1, as the stage select leaves them.
        engine::World setUp;
        DataManager* data = DataManager::Instance();
        SetUpNewRecord(data->gameData);
        data->SaveData();
        engine::Prefs::SetInt(pref::kSTAGE, 1);
        engine::Prefs::SetInt(pref::kMODE_TYPE, 0);
        engine::Prefs::SetInt(pref::kDIFFICULT, 0);
    }
    engine::WindowOptions small;
    small.width = 400;
    small.height = 240;
    auto window = engine::Window::Open(small);
    ASSERT_TRUE(window);
    window->SetVSync(false);
    engine::Input::Reset();
    engine::Touches::Reset();
    engine::App::ResetQuit();
    engine::Random::Seed(5);

    const std::string file = dir.Path("battle.replay");
    std::string live;
    {
        std::string why;
        auto recorder = app::ReplayRecorder::Start(
            file, app::CurrentRunHeader(5, "Mission_1", /*autoplay=*/true, "log"), why);
        ASSERT_TRUE(recorder) << why;
        engine::World world;
        world.SetPacing(engine::WorldPacing::Repeatable);
        app::InstallServices(world, app::ServiceOptions{false, window.get()});
        ASSERT_TRUE(world.scenes().LoadNow("Mission_1"));
        app::BattleTally tally;
        app::PlayScript pilot(/*autoplay=*/true, {});
        auto last = std::chrono::steady_clock::now();
        // 60 s at the window's own pace.
        long tick = -1;
        for (long f = 0; engine::Time::unscaledTime < 60; ++f) {
            // A slow frame (the first ones on a busy machine) moves the script on by at most
            // kMaxTicksPerFrame, so two presses of one key never fall into one frame.
            const long now60 = std::min(static_cast<long>(engine::Time::unscaledTime * 60),
                                        tick + kMaxTicksPerFrame);
            Hands(tick, now60);
            tick = now60;
            window->PumpEvents(world);
            pilot.BeforeFrame(world, f);
            const auto now = std::chrono::steady_clock::now();
            const float dt = std::max(std::chrono::duration<float>(now - last).count(), 1e-4f);
            last = now;
            recorder->BeforeFrame(dt);
            world.Frame(dt);
            engine::Host::Current().Update();
            tally.Observe();
            window->SwapBuffers();
        }
        live = app::RunSummaryLine(world, tally);
        ASSERT_TRUE(recorder->Finish(why)) << why;
    }
    std::string why;
    const std::optional<app::Replay> replay = app::ParseReplay(ReadAll(file), why);
    ASSERT_TRUE(replay) << why;
    EXPECT_EQ(app::ReplayMismatch(replay->header), "");
    EXPECT_GT(replay->frames.size(), 100u);

    const std::string headless = app::PlayReplay(*replay, nullptr);
    EXPECT_EQ(headless, live);
    EXPECT_NE(headless.find("\"shots\": "), std::string::npos) << headless;
    EXPECT_EQ(headless.find("\"kills\": 0,"), std::string::npos) << "the battle was fought";
    EXPECT_EQ(app::PlayReplay(*replay, nullptr), headless);
    EXPECT_EQ(app::PlayReplay(*replay, window.get()), headless);

    app::Replay otherSeed = *replay;
    ++otherSeed.header.seed;
    EXPECT_NE(app::PlayReplay(otherSeed, nullptr), headless);
    // The press of the back key that pauses early in the battle becomes a press of R: the
    // next one pauses instead of resuming, and the battle stands still from there.
    app::Replay otherHands = *replay;
    bool changed = false;
    const auto escape = static_cast<std::int64_t>(engine::Key::Escape);
    for (app::ReplayFrame& frame : otherHands.frames)
        for (engine::InputReport& r : frame.reports)
            if (!changed && r.kind == engine::InputReport::Kind::KeyDown && r.id == escape) {
                r.id = static_cast<std::int64_t>(engine::Key::R);
                changed = true;
            }
    ASSERT_TRUE(changed);
    EXPECT_NE(app::PlayReplay(otherHands, nullptr), headless);

    engine::Host::Use(std::move(previousHost));
    engine::Prefs::Use(std::move(previousStore));
}

}  // namespace
