// The stage select: map and stage locks, difficulties, the mode panels, the boss raid for
// keys, the back key and the hand-over values of a start.
#include <gtest/gtest.h>

#include "engine/store/Prefs.h"
#include "game/data/DataManager.h"
#include "game/data/PrefKeys.h"
#include "game/meta/MetaWorld.h"
#include "game/meta/Select_Script.h"
#include "game/meta/StageButtons.h"

namespace {

// Builds the stage select out of bare objects and checks what it unlocks, shows and hands over
// when a mission starts. Tests first put progress into the shared save record or the preferences,
// then call MakeScreen, whose closing frame lets the maps and the selector read them. ShowStages
// and OpenStages then read the locks of one map on one difficulty, while MapLooks reads the
// colours of all five maps. Starts are judged by the scene that gets loaded and by the preferences
// left for it.
class StageSelect : public test::MetaWorld {
protected:
    GameData& Record() { return DataManager::Instance()->gameData; }

    // Five map buttons and, per map, ten stage buttons under the map's list object.
    void MakeScreen() {
        select_ = Make<Select_Script>("Select");
        for (int m = 0; m < 5; ++m) {
            auto* map = Make<BTN_Worldmap>("Map" + std::to_string(m));
            map->num = m;
            map->LockOb = world_->CreateObject("Lock");
            map->UnLockOb = world_->CreateObject("Unlock");
            map->Sprite_Circle = map->sceneObject().AddComponent<engine::UISprite>();
            maps_[m] = map;
            engine::SceneObject* list = world_->CreateObject("List" + std::to_string(m));
            select_->UIOB_MAP.push_back(list);
            for (int s = 0; s < 10; ++s) {
                auto* b = world_->CreateObject("Stage", &list->transform())
                              ->AddComponent<UIButtonMessageStage>();
                // Stage numbers run from 1 to 50 across the maps, while stages_ counts from 0: map
                // 1, s 0 is stage 11, kept at stages_[10].
                b->Stage_Num = m * 10 + s + 1;
                // A click reaches the selector by this method name, so it must match the handler
                // that Select_Script answers to.
                b->functionName = "tostart";
                b->target = &select_->sceneObject();
                stages_[m * 10 + s] = b;
            }
        }
        for (int p = 0; p < 5; ++p)
            select_->UI_ALL.push_back(world_->CreateObject("Panel" + std::to_string(p)));
        // Runs only after every list, lock and panel is wired, because the components look at
        // these fields on their first frame.
        Frame();
    }
    // The open stages 1 to 50 as a string of 0 and 1, of the map lists that are shown.
    std::string OpenStages(int map) {
        std::string s;
        for (int i = 0; i < 10; ++i) s += stages_[map * 10 + i]->ActiveStage ? '1' : '0';
        return s;
    }
    // Map looks: G green (playing), W white (finished), R red (locked).
    std::string MapLooks() {
        std::string s;
        for (BTN_Worldmap* m : maps_) {
            const engine::Color c = m->Sprite_Circle->color;
            // Green has to be tested before white, since both have full green and only the red
            // channel tells them apart. The comparisons are exact, so a slightly tinted colour
            // falls through to another letter.
            s += c.r == 0 && c.g == 1 ? 'G' : c.g == 1 ? 'W' : 'R';
        }
        return s;
    }
    // Shows stage list `map` on difficulty `d`, so its buttons re-check their locks.
    void ShowStages(int map, int d) {
        // The difficulty is set before the list appears, so that the buttons check their locks
        // against the new one.
        select_->SetDifficult(d);
        select_->s_worldmap(map);
        Frame();  // buttons shown for the first time start now
    }

    Select_Script* select_ = nullptr;
    BTN_Worldmap* maps_[5] = {};
    // Indexed by stage number minus one; MakeScreen refills it, so pointers taken from an earlier
    // screen should not be kept.
    UIButtonMessageStage* stages_[50] = {};
};

TEST_F(StageSelect, a_new_player_has_map_0_and_stage_1_open_on_every_difficulty) {
    MakeScreen();
    EXPECT_EQ(MapLooks(), "GRRRR");
    EXPECT_TRUE(maps_[0]->ACTIVE_BUTTON);
    EXPECT_FALSE(maps_[1]->ACTIVE_BUTTON);
    EXPECT_TRUE(maps_[1]->LockOb->activeSelf());
    for (int d = 0; d < 5; ++d) {
        ShowStages(0, d);
        EXPECT_EQ(OpenStages(0), "1000000000") << "difficulty " << d;
    }
}

TEST_F(StageSelect, ten_stages_cleared_open_map_1_and_stage_11_on_that_difficulty_only) {
    // Ten clears finish map 0 (stages 1 to 10), which turns white, and make map 1 the green one in
    // play.
    Record().Maxstageclear = 10;
    MakeScreen();
    EXPECT_EQ(MapLooks(), "WGRRR");
    ShowStages(1, 0);
    EXPECT_EQ(OpenStages(1), "1000000000");
    ShowStages(0, 0);
    EXPECT_EQ(OpenStages(0), "1111111111");
    ShowStages(1, 1);  // Maxstageclear_normal is 0
    EXPECT_EQ(OpenStages(1), "0000000000");
    ShowStages(0, 1);
    EXPECT_EQ(OpenStages(0), "1000000000");
}

TEST_F(StageSelect, fifty_cleared_shows_every_map_finished) {
    // Five maps of ten stages: with all 50 cleared no map is left in play, hence no G.
    Record().Maxstageclear = 50;
    MakeScreen();
    EXPECT_EQ(MapLooks(), "WWWWW");
}

TEST_F(StageSelect, a_locked_stage_sends_nothing_and_an_open_one_starts_the_mission) {
    // Difficulty 2 reads this counter: four clears open stages 1 to 5, so stage 5 is the last open
    // one and stage 6 the first locked.
    Record().Maxstageclear_hard = 4;
    engine::Prefs::SetInt(pref::kDIFFICULT, 2);
    MakeScreen();
    EXPECT_EQ(Select_Script::Difficult_Int, 2) << "read from the last start";
    ShowStages(0, 2);
    stages_[5]->OnClick();  // stage 6: stage 5 is not cleared
    Frame();
    // "Home" is the scene the test starts in, so still being there shows that the click started
    // nothing.
    EXPECT_EQ(Scene(), "Home");
    stages_[4]->OnClick();  // stage 5
    Frame();
    EXPECT_EQ(Scene(), "8_Loading_togame");
    EXPECT_EQ(engine::Prefs::GetInt(pref::kSTAGE), 5);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kDIFFICULT), 2);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kMODE_TYPE), 0);
}

TEST_F(StageSelect, boss_raid_costs_keys_by_difficulty) {
    AddEffects();
    engine::Prefs::SetInt(pref::kLanguage, 3);  // the first start's Chinese
    MakeScreen();
    // One key short of the price of 3 on difficulty 1: the raid is refused and no key is taken.
    Record().key = 2;
    select_->play_boss_1(1);
    Frame();
    EXPECT_EQ(Scene(), "Home");
    EXPECT_EQ(Record().key, 2);
    EXPECT_EQ(LastMessage(), "钥匙不够");

    Record().key = 3;
    // A leftover entry from another mode; the raid must overwrite it with 0, which the check below
    // could not show if it were 0 already.
    engine::Prefs::SetInt(pref::kSTAGE_ETC, 4);
    select_->play_boss_1(1);
    Frame();
    EXPECT_EQ(Scene(), "15_Loading_togame_bossraid");
    EXPECT_EQ(Record().key, 0);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kDIFFICULT), 1);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kMODE_TYPE), 3);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kSTAGE_ETC), 0);

    // Difficulties run from 0 to 4, so 5 and -1 probe both sides of the range and cost 0.
    for (const auto& [diffi, cost] :
         std::vector<std::pair<int, int>>{{0, 1}, {2, 10}, {5, 0}, {-1, 0}})
        EXPECT_EQ(Select_Script::BossRaidCost(diffi), cost) << diffi;
}

TEST_F(StageSelect, mode_panels_show_one_entry_with_arrows_and_a_header) {
    AddEffects();
    MakeScreen();
    for (int i = 0; i < 3; ++i) select_->UI_INVEN_SURVIVAL.push_back(world_->CreateObject("Sur"));
    select_->UI_INVEN_BOSS.push_back(world_->CreateObject("Boss"));
    // Arrows and headers are held per mode, and the checks below use slot 0 for survival and slot
    // 2 for the boss raid.
    for (int k = 0; k < 3; ++k) {
        select_->BTN_RIGHT_ETC.push_back(world_->CreateObject("Right"));
        select_->BTN_LEFT_ETC.push_back(world_->CreateObject("Left"));
        select_->Label_Upside_Etc.push_back(Make<engine::UILabel>("Header"));
    }
    select_->s_survival();
    EXPECT_TRUE(select_->UI_ALL[2]->activeSelf());
    EXPECT_TRUE(select_->BTN_RIGHT_ETC[0]->activeSelf());
    EXPECT_FALSE(select_->BTN_LEFT_ETC[0]->activeSelf());
    EXPECT_EQ(select_->Label_Upside_Etc[0]->text, "SURVIVAL 1/3");
    // Two steps go from entry 0 to entry 2, the last of three, where the right arrow disappears
    // and the left one stays.
    select_->toright_etc();
    select_->toright_etc();
    EXPECT_TRUE(select_->UI_INVEN_SURVIVAL[2]->activeSelf());
    EXPECT_FALSE(select_->UI_INVEN_SURVIVAL[0]->activeSelf());
    EXPECT_FALSE(select_->BTN_RIGHT_ETC[0]->activeSelf());
    EXPECT_TRUE(select_->BTN_LEFT_ETC[0]->activeSelf());

    // Leaving by the back key and opening another panel starts at its first entry.
    PressBack();
    EXPECT_EQ(select_->MAP_STATE, 0);
    EXPECT_EQ(Scene(), "Home");
    select_->s_boss();
    // Survival was left at entry 2, an index that the boss list of one entry does not have, so the
    // position must restart at 0.
    EXPECT_EQ(select_->MAP_ETC_STATE, 0);
    EXPECT_EQ(select_->Label_Upside_Etc[2]->text, "BOSS RAID 1/1");
    EXPECT_FALSE(select_->BTN_RIGHT_ETC[2]->activeSelf()) << "a list of one has no arrows";
    EXPECT_FALSE(select_->BTN_LEFT_ETC[2]->activeSelf());
}

TEST_F(StageSelect, back_key_on_the_world_map_returns_to_the_lobby) {
    MakeScreen();
    select_->s_worldmap(0);
    PressBack();
    // The first press only closes the stage list; it takes a second one, from the map itself, to
    // leave for the lobby.
    EXPECT_EQ(select_->MAP_STATE, 0);
    PressBack();
    Frame();
    EXPECT_EQ(Scene(), "3_Lobby");
}

TEST_F(StageSelect, other_modes_hand_over_their_entry_and_keep_the_difficulty) {
    MakeScreen();
    // Stored after the screen has started, so the 4 found later shows that this start did not
    // write a difficulty of its own.
    engine::Prefs::SetInt(pref::kDIFFICULT, 4);
    // Go by the scene, not the method name: play_mis leads to the survival loading scene with mode
    // 1, and play_survival to the explore one with mode 2.
    select_->play_mis(2);
    Frame();
    EXPECT_EQ(Scene(), "13_Loading_togame_survival");
    EXPECT_EQ(engine::Prefs::GetInt(pref::kMODE_TYPE), 1);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kSTAGE_ETC), 2);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kDIFFICULT), 4);
    // The first start has left the screen's scene, so a second screen is built and select_ now
    // points to the new selector.
    MakeScreen();
    select_->play_survival(1);
    Frame();
    EXPECT_EQ(Scene(), "14_Loading_togame_explore");
    EXPECT_EQ(engine::Prefs::GetInt(pref::kMODE_TYPE), 2);
}

}  // namespace
