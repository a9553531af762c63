// Buttons that cannot do their work here say why, pressed where the shipped screens draw them
// after a start at the boot: the leaderboard, achievement and video buttons on a desktop
// without those services, locked maps and stages, and weapon draws the player cannot pay. With
// simulated videos each video button pays where it is placed, once per watch; the start-up
// interstitial is never asked for on the very first start.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/SimulatedAdsHost.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Host.h"
#include "game/combat/BattleStatus.h"
#include "game/data/feedback/MessagePopup.h"
#include "game/services/FullAD.h"
#include "game/services/ReelcastAds.h"
#include "tests/game/meta/equipment/EquipmentScreens.h"

namespace {

constexpr int kEnglish = 0, kChinese = 3;  // a new install starts in Chinese

class TellingButtons : public test::EquipmentScreens {
protected:
    void TearDown() override {
        CurrentBattle() = {};
        EquipmentScreens::TearDown();
    }

    // Starts the game at the boot, as a player does (the start-up services come from there),
    // and goes on to `scene` with the texts of `language`.
    void Start(const std::string& scene, int language = kChinese) {
        Open("0_Boot");
        engine::Prefs::SetInt(pref::kLanguage, language);
        ASSERT_TRUE(world_->scenes().LoadNow(scene)) << scene;
        Frames(3);
    }
    // The newest system message on the screen, or "".
    std::string Message() const {
        const std::vector<std::string> shown = ShownSystemMessages(*world_);
        return shown.empty() ? "" : shown.back();
    }
    // The last clip the game asked to play, or "".
    std::string LastSound() {
        auto* audio = world_->GetService<engine::NullAudio>();
        return audio && !audio->Played().empty() ? audio->Played().back().clip : "";
    }
    // The message's popup goes and its lock runs out, so the next message can show.
    void LetMessageGo() { Frames(120); }

    static engine::RecordingHost& Recording() {
        return dynamic_cast<engine::RecordingHost&>(engine::Host::Current());
    }
    int Weapons() {
        int n = 0;
        for (int c = 0; c < 4; ++c)
            for (const WeaponInvenData_& slot : Inventory(Record(), c)) n += slot.WeaponNum != 0;
        return n;
    }
};

TEST_F(TellingButtons, a_service_this_desktop_lacks_is_named_in_both_languages) {
    Recording().playsVideos = false;  // --ads none: no video plays
    struct Case {
        const char* scene;
        int shopPage;
        std::vector<const char*> taps;  // the last is the button that says it
        const char* english;
        const char* chinese;
    };
    const Case cases[] = {
        {"3_Lobby",
         0,
         {"Normal/Small/Rank", "Gpc/Window/Leader"},
         "Rankings are not available on this device.",
         "此设备无法使用排行榜"},
        {"3_Lobby",
         0,
         {"Normal/Small/Rank", "Gpc/Window/Achieve"},
         "Achievements are not available on this device.",
         "此设备无法使用成就"},
        {"4_Shop",
         1,
         {"Ui/Pages/Gems/Card/Watch"},
         "No video to watch right now.",
         "暂时没有可观看的视频"},
        {"WeaponDraw",
         0,
         {"REELCASTADS/FreeDraw"},
         "No video to watch right now.",
         "暂时没有可观看的视频"},
        {"WeaponDraw",
         0,
         {"REELCASTADS/FreeGold"},
         "No video to watch right now.",
         "暂时没有可观看的视频"},
    };
    for (const Case& c : cases) {
        for (const int language : {kEnglish, kChinese}) {
            SCOPED_TRACE(std::string(c.scene) + " " + c.taps.back() + " in language " +
                         std::to_string(language));
            engine::Prefs::SetInt(pref::kSHOP, c.shopPage);
            Start(c.scene, language);
            const double gold = Record().gold, gems = Record().gem;
            for (const char* button : c.taps) ASSERT_TRUE(Tap(button));
            EXPECT_EQ(Message(), language == kEnglish ? c.english : c.chinese);
            EXPECT_EQ(LastSound(), "ui_refusal");
            EXPECT_EQ(Record().gold, gold);
            EXPECT_EQ(Record().gem, gems);
        }
    }
}

TEST_F(TellingButtons, the_score_button_of_every_battles_game_over_names_the_missing_rankings) {
    struct Battle {
        std::string scene;
        int mode, stage, entry;  // "MODE_TYPE", "STAGE", "STAGE_ETC" as the stage select writes
    };
    std::vector<Battle> battles;
    for (int map = 0; map < 5; ++map)
        battles.push_back({"Mission_" + std::to_string(map + 1), kModeMission, map * 10 + 1, 0});
    for (int entry = 0; entry < 10; ++entry)
        battles.push_back({"Survival_" + std::to_string(entry), kModeSurvival, 1, entry});
    for (int entry = 0; entry < 3; ++entry)
        battles.push_back({"Explore_" + std::to_string(entry), kModeExplore, 1, entry});
    battles.push_back({"BossRaid", kModeBossRaid, 1, 0});
    for (const Battle& b : battles) {
        SCOPED_TRACE(b.scene);
        engine::Prefs::SetInt(pref::kMODE_TYPE, b.mode);
        engine::Prefs::SetInt(pref::kSTAGE, b.stage);
        engine::Prefs::SetInt(pref::kSTAGE_ETC, b.entry);
        Start(b.scene, kEnglish);
        // Leaving through the pause menu ends the battle in a game over.
        ASSERT_TRUE(Tap("Game/HUD/Safe/Pause"));
        ASSERT_TRUE(Tap("Game/Pause/Window/Exit"));
        Frames(60);
        ASSERT_EQ(CurrentBattle().GameState, kStateGameOver);
        // Upper case like EXIT, RESTART and WEAPONS beside it; the lobby's figure stays "Score".
        EXPECT_EQ(Text("Game/Over/Buttons/Rank/Label"), "SCORES");
        ASSERT_TRUE(Tap("Game/Over/Buttons/Rank"));
        EXPECT_EQ(Message(), "Rankings are not available on this device.");
        EXPECT_EQ(LastSound(), "ui_refusal");
        EXPECT_EQ(world_->ActiveSceneName(), b.scene);
    }
}

TEST_F(TellingButtons, a_locked_map_or_stage_names_the_stage_and_difficulty_that_open_it) {
    // A new install: only the first map and its first stage are open.
    Start("7_Select");
    ASSERT_TRUE(Tap("Panels/World/Board/Map1"));
    EXPECT_EQ(Message(), "通关简单难度第10关后开启");
    EXPECT_EQ(LastSound(), "ui_refusal");
    LetMessageGo();
    ASSERT_TRUE(Tap("Panels/World/Board/Map0"));
    ASSERT_TRUE(Tap("Panels/Stages/Lists/Map0/Stage2"));
    EXPECT_EQ(Message(), "通关简单难度第1关后开启");
    EXPECT_EQ(world_->ActiveSceneName(), "7_Select");

    // Stage 14 cleared on EASY and stage 3 on HARD.
    GameData record;
    record.Maxstageclear = 14;
    record.Maxstageclear_hard = 3;
    Store(record);
    Start("7_Select", kEnglish);
    ASSERT_TRUE(Tap("Panels/World/Board/Map2"));
    EXPECT_EQ(Message(), "Clear stage 20 on EASY to open.");
    LetMessageGo();
    ASSERT_TRUE(Tap("Difficulty/Bar/Dif2"));
    ASSERT_TRUE(Tap("Panels/World/Board/Map0"));
    ASSERT_TRUE(Tap("Panels/Stages/Lists/Map0/Stage5"));
    EXPECT_EQ(Message(), "Clear stage 4 on HARD to open.");
    EXPECT_EQ(world_->ActiveSceneName(), "7_Select");
    ASSERT_TRUE(Tap("Panels/Stages/Lists/Map0/Stage4"));  // open: the stage loads
    EXPECT_EQ(world_->ActiveSceneName(), "8_Loading_togame");
}

TEST_F(TellingButtons, a_weapon_draw_the_player_cannot_pay_says_what_is_missing_and_takes_nothing) {
    GameData record;
    record.gold = 999;  // a normal box costs 1000 gold
    record.gem = 99;    // a premium box 100 gems
    Store(record);
    struct Case {
        const char* button;
        int language;
        const char* refusal;
    };
    const Case cases[] = {
        {"Normal/Buy", kChinese, "金币不够"},   {"Normal/Buy", kEnglish, "Not enough gold."},
        {"Premium/Buy", kChinese, "钻石不够"},  {"Premium/Buy", kEnglish, "Not enough gems."},
        {"Normal/Token", kChinese, "宝箱不够"}, {"Premium/Token", kEnglish, "Not enough boxes."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " in language " + std::to_string(c.language));
        Start("WeaponDraw", c.language);
        const int weapons = Weapons();
        ASSERT_TRUE(Tap(std::string(kDraw) + "/" + c.button));
        EXPECT_EQ(Message(), c.refusal);
        EXPECT_EQ(Record().gold, 999);
        EXPECT_EQ(Record().gem, 99);
        EXPECT_EQ(Weapons(), weapons);
    }
}

class SimulatedVideos : public TellingButtons {
protected:
    void SetUp() override {
        TellingButtons::SetUp();
        recording_ = engine::Host::Use(std::make_unique<app::SimulatedAdsHost>());
    }
    void TearDown() override {
        engine::Host::Use(std::move(recording_));
        TellingButtons::TearDown();
    }
    // The host's turn after a frame, as the window loop gives it: a video that was playing
    // has been watched and its reward message arrives.
    void VideoEnds() {
        engine::Host::Current().Update();
        Frames(2);
    }

    std::unique_ptr<engine::Host> recording_;
};

TEST_F(SimulatedVideos, each_video_button_pays_where_it_is_placed_once_per_watch) {
    engine::Prefs::SetInt(pref::kSHOP, 1);  // the gem page
    Start("4_Shop");
    const double gems = Record().gem;
    // The second tap comes while the first video plays: it starts none.
    ASSERT_TRUE(Tap("Ui/Pages/Gems/Card/Watch"));
    ASSERT_TRUE(Tap("Ui/Pages/Gems/Card/Watch"));
    EXPECT_EQ(Record().gem, gems);  // not before the video has been watched
    VideoEnds();
    VideoEnds();
    EXPECT_EQ(Record().gem, gems + 200);
    // Another watch pays again.
    ASSERT_TRUE(Tap("Ui/Pages/Gems/Card/Watch"));
    VideoEnds();
    EXPECT_EQ(Record().gem, gems + 400);

    Start("WeaponDraw");
    const int weapons = Weapons();
    ASSERT_TRUE(Tap("REELCASTADS/FreeDraw"));
    ASSERT_TRUE(Tap("REELCASTADS/FreeDraw"));
    VideoEnds();
    VideoEnds();
    EXPECT_EQ(Weapons(), weapons + 1);
    Frames(6 * 60);  // the reveal card gives the screen back
    ASSERT_TRUE(Tap("REELCASTADS/FreeDraw"));
    VideoEnds();
    EXPECT_EQ(Weapons(), weapons + 2);

    // Free gold pays once per run of the game: its button goes once it has paid.
    Frames(6 * 60);
    const double gold = Record().gold;
    ASSERT_TRUE(Tap("REELCASTADS/FreeGold"));
    ASSERT_TRUE(Tap("REELCASTADS/FreeGold"));
    VideoEnds();
    VideoEnds();
    EXPECT_EQ(Record().gold, gold + 500);
    EXPECT_EQ(engine::Prefs::GetInt(kReelcastAdsKey), 1);
    EXPECT_FALSE(At("REELCASTADS/FreeGold")->activeInHierarchy());
}

TEST_F(TellingButtons,
       the_start_up_interstitial_waits_for_the_second_start_and_then_comes_by_chance) {
    auto requests = [] {
        int n = 0;
        for (const std::string& m : Recording().methods) n += m == "ReceiveAD";
        return n;
    };
    // The very first start of a new install: the boot hands over to the logo screen.
    Open("0_Boot");
    Frames(30);
    ASSERT_EQ(world_->ActiveSceneName(), "1_Logo");
    ASSERT_NE(world_->FindOfType<FullAD>(), nullptr);
    EXPECT_FALSE(world_->FindOfType<FullAD>()->ActiveAds);
    EXPECT_EQ(requests(), 0);
    EXPECT_EQ(engine::Prefs::GetInt(kFirstVelmoKey), 1);

    // Every later start rolls: the logo screen asks for one in about 31 starts of 100 (a roll
    // of 0 to 99 at most 30).
    const int starts = 100;
    for (int i = 0; i < starts; ++i) Open("1_Logo");
    EXPECT_GE(requests(), 20);
    EXPECT_LE(requests(), 42);
}

}  // namespace
