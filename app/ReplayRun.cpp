/*
 * Plays a parsed replay in a fresh World and sums up a finished run as one JSON line. PlayReplay
 * swaps the global store, host and network switch for the replay's own through a guard object,
 * seeds the random numbers, sets up the world, and then feeds each frame its reports and time
 * step. It does not ask ReplayMismatch itself; that is left to its caller.
 */
#include "app/ReplayRun.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/BattleTally.h"
#include "app/ContentIdentity.h"
#include "app/Options.h"
#include "app/PlayScript.h"
#include "app/Services.h"
#include "app/SimulatedAdsHost.h"
#include "engine/core/App.h"
#include "engine/core/Host.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Touches.h"
#include "engine/core/World.h"
#include "engine/crypto/Crypto.h"
#include "engine/net/Http.h"
#include "engine/render/Window.h"
#include "engine/store/Prefs.h"
#include "game/data/DataManager.h"
#include "game/data/RecordJson.h"

namespace app {
namespace {

// The store, host and offline switch of the run before, put back however the replay ends.
class ReplayEnvironment {
public:
    explicit ReplayEnvironment(const ReplayHeader& h)
        : store_(engine::Prefs::Use(engine::MakeMemoryPrefs())),
          host_(engine::Host::Use(DesktopHost(h.ads))),
          offline_(engine::Http::IsOffline()) {
        // The memory store is installed by now, so the recorded entries land there; set any
        // earlier, they would go to the store of the run before.
        for (const engine::PrefEntry& e : h.prefs) engine::Prefs::Backend()->Set(e.key, e.value);
        engine::Http::SetOffline(true);
        // Input, touches, quit and pause are global, so what an earlier run in this process left
        // behind would otherwise carry into the first frames.
        engine::Input::Reset();
        engine::Touches::Reset();
        engine::App::ResetQuit();
        engine::App::SetPaused(false);
    }
    ~ReplayEnvironment() {
        engine::Http::SetOffline(offline_);
        engine::Host::Use(std::move(host_));
        engine::Prefs::Use(std::move(store_));
    }

private:
    std::unique_ptr<engine::PrefsBackend> store_;
    std::unique_ptr<engine::Host> host_;
    bool offline_;
};

}  // namespace

std::string ReplayMismatch(const ReplayHeader& h) {
    if (h.version != kVersion)
        return "the replay was recorded by " + h.version + ", and this is " + kVersion +
               ": play it with the version that recorded it";
    const std::string here = ContentIdentity();
    if (h.content != here)
        return "the replay was recorded on other content (tables/, scenes/ and templates/ " +
               h.content + ", here " + here + "): play it on the content it was recorded on";
    return "";
}

std::string PlayReplay(const Replay& replay, engine::Window* window) {
    const ReplayHeader& h = replay.header;
    // Declared before `world` and so destroyed after it: a world being torn down still meets the
    // replay's store and host.
    ReplayEnvironment environment(h);
    engine::Random::Seed(h.seed);
    engine::World world;  // repeatable, in a window too: loads finish at the frames they did
    InstallServices(world, ServiceOptions{window == nullptr, window});
    engine::Screen::SetSize(h.screenWidth, h.screenHeight);
    engine::Touches::SetDpi(h.dpi);
    BattleTally tally;
    // An empty text tells the caller that the first scene could not be loaded and no frame was
    // run.
    if (!world.scenes().LoadNow(h.scene)) return "";
    PlayScript script(h.autoplay, {});
    for (std::size_t frame = 0; frame < replay.frames.size(); ++frame) {
        const ReplayFrame& f = replay.frames[frame];
        // The window's events are still pumped, but without reporting input, since the reports
        // have to come from the file alone. They go in before the frame they were recorded with,
        // in their order.
        if (window) window->PumpEvents(world, /*reportInput=*/false);
        for (const engine::InputReport& r : f.reports) engine::Report(world, r);
        script.BeforeFrame(world, static_cast<long>(frame));
        world.Frame(f.deltaSeconds);
        engine::Host::Current().Update();
        tally.Observe();
        if (window) window->SwapBuffers();
    }
    return RunSummaryLine(world, tally);
}

std::string RunSummaryLine(const engine::World& world, const BattleTally& tally) {
    std::string record = "none";
    double gold = 0;
    // A run that made no DataManager is summed up with record "none" and gold 0.
    if (const DataManager* data = DataManager::instance.Get()) {  // made by the run, if at all
        record = engine::crypto::Md5Hex(record_json::ToJsonLines(data->gameData));
        gold = data->gameData.gold;
    }
    char seconds[32], battleSeconds[32], goldText[32];
    // Fixed decimals give the numbers one form: a time of 60 is written 60.00, and 1250 gold is
    // written 1250.
    std::snprintf(seconds, sizeof seconds, "%.2f", engine::Time::time);
    std::snprintf(battleSeconds, sizeof battleSeconds, "%.2f", tally.battleSeconds);
    std::snprintf(goldText, sizeof goldText, "%.0f", gold);
    return "{\"scene\": " +
           nlohmann::json(world.ActiveSceneName())
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
           ", \"result\": \"" + tally.lastResult +
           "\", \"frames\": " + std::to_string(engine::Time::frameCount) +
           ", \"seconds\": " + seconds + ", \"kills\": " + std::to_string(tally.kills) +
           ", \"shots\": " + std::to_string(tally.shots) +
           ", \"hits\": " + std::to_string(tally.hits) +
           ", \"damageTaken\": " + std::to_string(tally.damageTaken) +
           ", \"battleSeconds\": " + battleSeconds +
           ", \"healthLeft\": " + std::to_string(tally.healthLeft) + ", \"gold\": " + goldText +
           ", \"record\": \"" + record + "\"}";
}

}  // namespace app
