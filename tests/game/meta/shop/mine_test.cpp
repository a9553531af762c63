// The gem mine: production on every screen and across a restart, taps, collection, the two
// mine upgrades and the screen's buttons and labels.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/anim/Animator.h"
#include "engine/core/Scenes.h"
#include "engine/store/Prefs.h"
#include "game/data/PrefKeys.h"
#include "game/data/SafeStorePro2.h"
#include "game/meta/mine/MineManager.h"
#include "game/meta/mine/MineScreen.h"
#include "support/TempDir.h"
#include "tests/game/meta/shop/ShopWorld.h"

namespace {

// These tests run the gem mine on simulated time and follow a gem from production to payment.
// Starting the mine on its screen lets the persistent manager count an interval; each full
// interval adds a pending gem, which is mirrored in Prefs, and collecting moves the pending gems
// into the save record and stops the mine. Upgrades are bought with gray blocks and change the
// manager's interval and capacity. Since mine_ is a raw pointer into the current world, it must be
// taken again after a restart.
class Mine : public test::ShopWorld {
protected:
    void SetUp() override {
        ShopWorld::SetUp();
        // The fresh record is in place before the manager exists, so its first frame runs against
        // known upgrade levels.
        SetUpNewRecord(Record());
        StartMine();
    }
    // The persistent manager as the start-up scene makes it, through its first frame.
    void StartMine() {
        mine_ = Make<MineManager>("MineManager");
        Frame();
    }
    // The mine screen with its buttons, labels and miner.
    Mine_Script* MakeScreen() {
        // All members are wired before the frame, as the screen's first update already works with
        // its buttons and labels.
        auto* screen = Make<Mine_Script>("Mine");
        screen->BTN_START = world_->CreateObject("Start");
        screen->BTN_GETGEM = world_->CreateObject("Collect");
        screen->LABEL_GETGEM = Make<engine::UILabel>("Gems");
        screen->LABEL_REGENGEM = Make<engine::UILabel>("Regen");
        screen->LABEL_MAXGEM = Make<engine::UILabel>("Max");
        screen->MinerAni = Make<engine::Animator>("Miner");
        Frame();
        return screen;
    }
    // This hides the base Restart, which is not virtual. It must be called on this class, or mine_
    // would keep pointing into the world that was dropped.
    void Restart() {
        ShopWorld::Restart();
        StartMine();
    }

    MineManager* mine_ = nullptr;
};

TEST_F(Mine, one_gem_a_little_after_a_minute_and_ten_after_ten_minutes_then_none) {
    auto* screen = MakeScreen();
    screen->tostart();
    Run(59.9f);
    EXPECT_EQ(mine_->GetGem, 0);
    Run(0.2f);
    EXPECT_EQ(mine_->GetGem, 1);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kMineGem), 1) << "mirrored at once";
    // Each interval ends on the first frame past 60 s: at a quarter second a frame, 60.25 s.
    Run(545, 0.25f);
    EXPECT_EQ(mine_->GetGem, 10);
    Frame();
    EXPECT_EQ(screen->LABEL_GETGEM->text, "10");
    EXPECT_EQ(screen->LABEL_GETGEM->color.g, 0) << "a full mine shows red";
    EXPECT_EQ(screen->LABEL_MAXGEM->text, "Max 10");
    Run(300, 0.25f);
    EXPECT_EQ(mine_->GetGem, 10);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kMineGem), 10);
    EXPECT_TRUE(mine_->Mine_Active) << "a full mine keeps producing nothing";
}

TEST_F(Mine, ten_taps_bring_the_gem_three_seconds_earlier_and_only_while_producing) {
    auto* screen = MakeScreen();
    ClearSounds();
    screen->touch_mine();
    EXPECT_FLOAT_EQ(mine_->StreamInterval, 0) << "a stopped mine ignores taps";
    EXPECT_EQ(Sounds("ui_mine_tap"), 0);
    screen->tostart();
    // Each tap is worth 0.3 s, so ten add 3 s. The run of 56.9 s then stands at 59.9 s, and 0.2 s
    // more passes 60 s.
    for (int i = 0; i < 10; ++i) screen->touch_mine();
    EXPECT_EQ(Sounds("ui_mine_tap"), 10) << "UI sound 6";
    Run(56.9f);
    EXPECT_EQ(mine_->GetGem, 0);
    Run(0.2f);
    EXPECT_EQ(mine_->GetGem, 1);
    EXPECT_LT(mine_->StreamInterval, 1) << "the excess is dropped, not paid again";
}

TEST_F(Mine, collecting_seven_gems_pays_them_once_and_stops_the_mine) {
    auto* screen = MakeScreen();
    screen->tostart();
    // The 5 gems already owned show that collecting adds to the balance instead of replacing it: 5
    // + 7 = 12.
    Record().gem = 5;
    DataManager::Instance()->SaveData();
    // At 0.1 s a frame an interval ends just past 60 s, so seven times 60.1 s yields seven gems
    // and is far too short for an eighth.
    Run(7 * 60.1f, 0.1f);
    ASSERT_EQ(mine_->GetGem, 7);
    Frame();
    EXPECT_FALSE(screen->BTN_START->activeSelf());
    EXPECT_TRUE(screen->BTN_GETGEM->activeSelf());
    ClearSounds();
    screen->GetGem();
    Frame();
    EXPECT_DOUBLE_EQ(Record().gem, 12);
    EXPECT_EQ(LastMessage(), "+7 Gems");
    EXPECT_EQ(Sounds("ui_success"), 1);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kMineGem), 0);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kFirstMineGet), 1);
    EXPECT_FALSE(mine_->Mine_Active);
    EXPECT_TRUE(screen->BTN_START->activeSelf());
    EXPECT_FALSE(screen->BTN_GETGEM->activeSelf());
    EXPECT_EQ(screen->MinerAni->TriggerCount("End_Mine"), 1);
    // A second press pays nothing; the stored record holds the credit.
    screen->GetGem();
    Run(120);
    EXPECT_DOUBLE_EQ(Record().gem, 12);
    EXPECT_EQ(mine_->GetGem, 0);
    // The record is read back from the store here. The test does not save after collecting, so the
    // 12 must have been written by GetGem itself.
    Restart();
    EXPECT_DOUBLE_EQ(Record().gem, 12);
}

TEST_F(Mine, produces_while_other_screens_show_and_resumes_pending_gems_after_a_restart) {
    MakeScreen()->tostart();
    Run(61);
    world_->scenes().Load("3_Lobby");
    Frame();
    ASSERT_EQ(Scene(), "3_Lobby");
    ASSERT_TRUE(MineManager::Instance);
    Run(61);
    world_->scenes().Load("4_Shop");
    Frame();
    Run(61);
    // Three runs of 61 s pass the 60 s mark three times and leave about 3 s of the fourth
    // interval, to which the next 30 s are added. The manager is read through Instance, which
    // outlives the scene loads.
    EXPECT_EQ(MineManager::Instance->GetGem, 3);
    // Closing loses the interval in progress; the three pending gems come back, producing.
    Run(30);
    Restart();
    // The pending count decides what happens at start-up: with gems waiting the mine resumes,
    // while the next test restarts a running mine with none and finds it stopped.
    EXPECT_TRUE(mine_->Mine_Active);
    EXPECT_EQ(mine_->GetGem, 3);
    EXPECT_LT(mine_->StreamInterval, 0.1f) << "the 30 s in progress were lost";
    Run(60.1f);
    EXPECT_EQ(mine_->GetGem, 4);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kMineGem), 4);
    auto* lobby = Make<Mine_Lobby>("Lobby");
    lobby->BTN_MINE_WORKING = world_->CreateObject("Working");
    lobby->Label_Mine_Gem = Make<engine::UILabel>("Pending");
    Frame();
    EXPECT_TRUE(lobby->BTN_MINE_WORKING->activeSelf());
    EXPECT_EQ(lobby->Label_Mine_Gem->text, "+4");
}

TEST_F(Mine, a_restart_with_nothing_pending_stays_stopped) {
    MakeScreen()->tostart();
    Run(30);
    Restart();
    EXPECT_FALSE(mine_->Mine_Active);
    Run(120, 0.25f);
    EXPECT_EQ(mine_->GetGem, 0);
    auto* lobby = Make<Mine_Lobby>("Lobby");
    lobby->BTN_MINE_WORKING = world_->CreateObject("Working");
    Frame();
    EXPECT_FALSE(lobby->BTN_MINE_WORKING->activeSelf());
}

TEST_F(Mine, a_second_manager_produces_nothing) {
    MakeScreen()->tostart();
    auto* copy = Make<MineManager>("MineManager");
    Frame();
    EXPECT_EQ(MineManager::Instance.Get(), mine_);
    // One interval passes with two managers alive, and the shared key must show the first one's
    // single gem.
    Run(60.1f);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kMineGem), 1);
    (void)copy;
}

TEST_F(Mine, speed_and_capacity_upgrades_set_interval_capacity_and_caps) {
    auto* shop = Make<Mine_Shop>("MineShop");
    shop->UI_UPGRADEBTN_SPEED = world_->CreateObject("SpeedBtn");
    shop->UI_UPGRADELABEL_SPEED = world_->CreateObject("SpeedMax");
    shop->UI_UPGRADEBTN_MAX = world_->CreateObject("MaxBtn");
    shop->UI_UPGRADELABEL_MAX = world_->CreateObject("MaxMax");
    shop->Label_NowSpeed = Make<engine::UILabel>("NowSpeed");
    shop->Label_NowMax = Make<engine::UILabel>("NowMax");
    shop->Label_Price_Speed = Make<engine::UILabel>("PriceSpeed");
    Record().UpgradeLv[0] = 9;
    Frame();
    EXPECT_EQ(shop->Label_Price_Speed->text, std::to_string(9 * 9 * 40 + 10));
    EXPECT_EQ(shop->Label_NowSpeed->text, "60 sec per gem") << "until SetMine reads the record";
    Record().block_gray = shop->Price_Speed;
    ClearSounds();
    shop->upgrade_speed();
    Frame();
    EXPECT_EQ(Record().UpgradeLv[0], 10);
    EXPECT_DOUBLE_EQ(Record().block_gray, 0);
    EXPECT_FLOAT_EQ(mine_->GetInterval, 40);
    EXPECT_EQ(shop->Label_NowSpeed->text, "40 sec per gem");
    EXPECT_FALSE(shop->UI_UPGRADEBTN_SPEED->activeSelf());
    EXPECT_TRUE(shop->UI_UPGRADELABEL_SPEED->activeSelf());
    EXPECT_TRUE(shop->UI_UPGRADEBTN_MAX->activeSelf());
    EXPECT_EQ(Sounds("ui_mine_upgrade"), 1);
    EXPECT_EQ(LastMessage(), "Upgrade complete!");
    LetMessageGo();
    shop->upgrade_max();  // no gray blocks left
    EXPECT_EQ(Record().UpgradeLv[1], 0);
    EXPECT_EQ(LastMessage(), "Not enough gray blocks.");
    EXPECT_EQ(Sounds("ui_refusal"), 1);
    Record().block_gray = 10;
    LetMessageGo();
    shop->upgrade_max();
    EXPECT_EQ(mine_->MaxGetGem, 11);
    Frame();
    EXPECT_EQ(shop->Label_NowMax->text, "Capacity: 11");
}

}  // namespace

namespace {

// What the killed child last reported: gem `n` produced, or the collection of gem `n` done.
struct MineReport {
    bool collected = false;
    int n = 0;
};

}  // namespace

// A collection credits the gems to the stored record and empties the mine in one store
// transaction: a game killed at any instant holds either the gems in the mine or the gems in
// the record, never both, so no restart can collect them again.
TEST_F(Mine, a_game_killed_at_any_moment_of_a_collection_never_pays_the_gems_twice) {
    testing_support::TempDir dir;
    const std::string path = dir.Path("prefs.sqlite");
    {
        auto store = engine::OpenSqlitePrefs(path);
        ASSERT_TRUE(store);
        engine::Prefs::Use(std::move(store));
        ASSERT_TRUE(DataManager::Instance()->SaveData());  // a new player's record, 0 gems
        engine::Prefs::Use(engine::MakeMemoryPrefs());     // closed: the child opens its own
    }
    constexpr int kKills = 300;
    std::mt19937 rng(20270102);
    std::uniform_int_distribution<int> lifeUs(0, 10000);  // a few collections
    MineReport last;
    int collections = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // A run of the game on the file store: the mine produces a gem, the player collects
            // it, again and again; each step is reported once it has returned.
            close(fds[0]);
            auto store = engine::OpenSqlitePrefs(path);
            if (!store) _exit(3);
            engine::Prefs::Use(std::move(store));
            Restart();
            auto* screen = MakeScreen();
            const char ready = 0;
            if (write(fds[1], &ready, 1) != 1) _exit(5);
            for (;;) {
                MineReport r;
                if (mine_->GetGem == 0) {  // else gems from before the kill wait for collection
                    screen->tostart();
                    mine_->StreamInterval = mine_->GetInterval;  // a minute has gone by
                    Frame();                                     // one gem, mirrored in "MineGem"
                    r = {false, static_cast<int>(Record().gem) + mine_->GetGem};
                    if (write(fds[1], &r, sizeof r) != sizeof r) _exit(5);
                }
                screen->GetGem();
                r.n = static_cast<int>(Record().gem);
                if (mine_->GetGem != 0) _exit(4);  // the collection was not stored
                r.collected = true;
                if (write(fds[1], &r, sizeof r) != sizeof r) _exit(5);
            }
        }
        close(fds[1]);
        char ready = 1;
        ASSERT_EQ(read(fds[0], &ready, 1), 1) << "the child did not start";
        MineReport r;
        ASSERT_EQ(read(fds[0], &r, sizeof r), static_cast<ssize_t>(sizeof r)) << "no first step";
        collections += r.collected;
        last = r;
        std::this_thread::sleep_for(std::chrono::microseconds(lifeUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself with status " << status;
        while (read(fds[0], &r, sizeof r) == sizeof r) {
            collections += r.collected;
            last = r;
        }
        close(fds[0]);

        auto store = engine::OpenSqlitePrefs(path);
        ASSERT_TRUE(store);
        engine::Prefs::Use(std::move(store));
        const int gem = static_cast<int>(SafeStorePro2::GetClass<GameData>(pref::kgameData)->gem);
        const int pending = engine::Prefs::GetInt(pref::kMineGem);
        // After "gem n produced": the collection of n did not land (n - 1 and 1 pending) or did
        // (n and none). After "gem n collected": nothing more (n, none) or gem n + 1 produced
        // (n, 1 pending). Gem n both in the record and in the mine is a double payment.
        if (last.collected)
            EXPECT_TRUE(gem == last.n && (pending == 0 || pending == 1))
                << gem << " gems, " << pending << " pending after collection " << last.n;
        else
            EXPECT_TRUE((gem == last.n - 1 && pending == 1) || (gem == last.n && pending == 0))
                << gem << " gems, " << pending << " pending after production " << last.n;
        last = {pending == 0, gem + pending};
        engine::Prefs::Use(engine::MakeMemoryPrefs());
        if (HasFailure()) break;
    }
    EXPECT_GT(collections, kKills / 2) << "the children rarely collected: the kills tested little";
}
