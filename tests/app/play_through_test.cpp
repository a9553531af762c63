// A whole first session, headless, on the real content: a fresh install boots, reaches the
// lobby through the logo, goes to the stage select, starts stage 1, the balance bot's
// scripted player clears it, the result pays out, "next" leads through stage 2's loading
// screen into its battle, and leaving it returns through "9_Loading_tolobby" to the lobby,
// whose currency bar shows the new gold. Every scene change is checked by name.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BotPilot.h"
#include "app/Services.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "game/combat/Game_Script.h"
#include "game/data/DataManager.h"
#include "game/data/PrefKeys.h"
#include "game/meta/LobbyDisplays.h"
#include "game/meta/Lobby_Script.h"
#include "game/meta/Select_Script.h"

namespace {

constexpr float kStep = 1.0f / 60;

class PlayThrough : public testing::Test {
protected:
    void SetUp() override {
        previousStore_ = engine::Prefs::Use(engine::MakeMemoryPrefs());
        previousHost_ = engine::Host::Use(std::make_unique<engine::RecordingHost>());
        engine::Random::Seed(1);
        engine::DebugLog::Clear();
    }
    void TearDown() override {
        engine::Host::Use(std::move(previousHost_));
        engine::Prefs::Use(std::move(previousStore_));
    }

    // Frames until `done` holds, at most `seconds` of game time; false if it never did.
    bool RunUntil(engine::World& world, const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            if (done()) return true;
            world.Frame(kStep);
        }
        return done();
    }
    bool ReachScene(engine::World& world, const std::string& name, float seconds) {
        return RunUntil(
            world, [&] { return world.ActiveSceneName() == name; }, seconds);
    }
    // The scene changes of the log so far, in order.
    static std::vector<std::string> SceneChanges() {
        std::vector<std::string> names;
        for (const std::string& line : engine::DebugLog::Lines())
            if (line.rfind("Scene: ", 0) == 0) names.push_back(line.substr(7));
        return names;
    }

    std::unique_ptr<engine::PrefsBackend> previousStore_;
    std::unique_ptr<engine::Host> previousHost_;
};

TEST_F(PlayThrough, a_fresh_install_clears_stage_1_and_comes_back_to_the_lobby_with_its_gold) {
    engine::World world;
    app::InstallServices(world, app::ServiceOptions{true, nullptr});
    ASSERT_TRUE(world.scenes().LoadNow("0_Boot"));
    // The logo's 2.5 s, the sheet screen's 8 s without a sheet address and half a second for
    // the scene changes: background loads finish in the frame that starts them, however
    // busy the machine.
    ASSERT_TRUE(ReachScene(world, "3_Lobby", 11)) << world.ActiveSceneName();

    // The start-up chain: boot and logo first, whatever screens follow, then the lobby.
    const std::vector<std::string> startUp = SceneChanges();
    ASSERT_GE(startUp.size(), 3u);
    EXPECT_EQ(startUp[0], "0_Boot");
    EXPECT_EQ(startUp[1], "1_Logo");
    EXPECT_EQ(startUp.back(), "3_Lobby");

    world.FindOfType<Lobby_Script>()->toplay();
    ASSERT_TRUE(ReachScene(world, "7_Select", 2));
    world.FindOfType<Select_Script>()->tostart(1);
    ASSERT_TRUE(ReachScene(world, "Mission_1", 5)) << world.ActiveSceneName();
    EXPECT_EQ(engine::Prefs::GetInt(pref::kSTAGE), 1);

    const double goldBefore = DataManager::Instance()->gameData.gold;
    world.CreateObject("BalanceBot")->AddComponent<app::BotPilot>();
    ASSERT_TRUE(RunUntil(
        world, [] { return CurrentBattle().GameState == kStateCleared; }, 240))
        << "the scripted player did not clear stage 1 (state " << CurrentBattle().GameState << ")";
    Game_Script* battle = Game_Script::Current();
    ASSERT_NE(battle, nullptr);
    RunUntil(
        world, [] { return false; }, 1);  // the clear panel pays out
    const double goldAfter = DataManager::Instance()->gameData.gold;
    EXPECT_GT(goldAfter, goldBefore);
    EXPECT_GE(DataManager::Instance()->gameData.Maxstageclear, 1);

    battle->tonext();
    ASSERT_TRUE(ReachScene(world, "8_Loading_togame", 1));
    EXPECT_EQ(engine::Prefs::GetInt(pref::kSTAGE), 2);
    ASSERT_TRUE(ReachScene(world, "Mission_1", 5)) << "stage 2 is on the first map";
    Game_Script::Current()->toexit();
    ASSERT_TRUE(ReachScene(world, "9_Loading_tolobby", 1));
    ASSERT_TRUE(ReachScene(world, "3_Lobby", 5));
    world.Frame(kStep);

    UI_TOPFORM* bar = world.FindOfType<UI_TOPFORM>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->LABEL_GOLD) << bar->sceneObject().name;
    EXPECT_EQ(bar->LABEL_GOLD->text,
              std::to_string(static_cast<long long>(DataManager::Instance()->gameData.gold)));
    const std::vector<std::string> all = SceneChanges();
    const std::vector<std::string> after(all.begin() + static_cast<long>(startUp.size()),
                                         all.end());
    EXPECT_EQ(after, (std::vector<std::string>{"7_Select", "8_Loading_togame", "Mission_1",
                                               "8_Loading_togame", "Mission_1", "9_Loading_tolobby",
                                               "3_Lobby"}));
}

// A port on 127.0.0.1 that takes connections and never answers: the kernel completes the
// handshake for the listening socket, and nobody ever reads or writes.
class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof at;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&at), size) != 0 ||
            ::listen(fd_, 16) != 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &size))
            return;
        url_ = "http://127.0.0.1:" + std::to_string(ntohs(at.sin_port));
    }
    ~SilentServer() {
        if (fd_ >= 0) ::close(fd_);
    }
    const std::string& url() const { return url_; }

private:
    int fd_ = -1;
    std::string url_;
};

TEST_F(PlayThrough,
       against_services_that_never_answer_the_start_takes_the_world_time_a_window_takes) {
    SilentServer silent;
    ASSERT_FALSE(silent.url().empty());
    for (const char* key : {"GSheetBaseURL", "PromoBaseURL"})
        engine::Prefs::SetString(key, silent.url());
    engine::Prefs::SetString("GSheetDocID", "sheet");
    engine::Prefs::SetString("PromoManifestID", "manifest");
    engine::World world;
    app::InstallServices(world, app::ServiceOptions{true, nullptr});
    ASSERT_TRUE(world.scenes().LoadNow("0_Boot"));
    std::vector<std::pair<std::string, double>> arrivals;  // scene and world time it came
    for (int frame = 0; frame < 60 * 30 && world.ActiveSceneName() != "3_Lobby"; ++frame) {
        world.Frame(kStep);
        if (arrivals.empty() || arrivals.back().first != world.ActiveSceneName())
            arrivals.emplace_back(world.ActiveSceneName(), engine::Time::time);
    }
    auto at = [&](const std::string& scene) {
        for (const auto& [name, time] : arrivals)
            if (name == scene) return time;
        return -1.0;
    };
    // The logo's 2.5 s; the sheet screen's 8 s, within which its download gives up after 6 s
    // of the wall clock; the promotion's manifest download gives up after 6 s and it moves on.
    EXPECT_NEAR(at("2_Sheet"), 2.5, 0.2);
    EXPECT_NEAR(at("2_Promotion"), 2.5 + 8, 0.3);
    EXPECT_NEAR(at("3_Lobby"), 2.5 + 8 + 6, 0.5);
}

}  // namespace
