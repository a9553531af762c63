// The lobby: its states and panels, the back key, the review rule, the options, the level and
// rank display, the equipment figures and the play animation.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UISlider.h"
#include "game/data/DataManager.h"
#include "game/data/PrefKeys.h"
#include "game/meta/LobbyDisplays.h"
#include "game/meta/Lobby_Script.h"
#include "game/meta/MetaWorld.h"
#include "game/meta/PlayerInfor.h"

namespace {

// Runs the lobby controller and its displays on bare objects, without the shipped scene. MakeLobby
// wires the panels and runs the first frame, in which the opening state is chosen; the tests then
// call button handlers or set Lobby_State, and compare the visible panels as a string of nine
// digits. NewWorld stands for a restart: the objects go, stored settings stay, and lobby_ must be
// set again by MakeLobby before it is used.
class Lobby : public test::MetaWorld {
protected:
    // A lobby controller with its nine panels, the information box forms, the switch sprites
    // and the forum button, through its first frame.
    Lobby_Script* MakeLobby(int kills = 0) {
        // The kill count has to be in the record before the first frame, because that frame
        // decides between the normal lobby and the review prompt.
        DataManager::Instance()->gameData.Infor_KillMonster = kills;
        lobby_ = Make<Lobby_Script>("Lobby");
        const char* names[9] = {"Normal",  "Option", "Gpc",  "Review", "Exit",
                                "Loading", "Save",   "Load", "Infor"};
        // The order must match both the names above and the list in Shown, since the tests
        // identify a panel by its position alone.
        engine::Handle<engine::SceneObject>* fields[9] = {
            &lobby_->UI_NORMAL, &lobby_->UI_OPTION, &lobby_->UI_GPC,
            &lobby_->UI_REVIEW, &lobby_->UI_EXIT,   &lobby_->UI_Loading,
            &lobby_->UI_R_SAVE, &lobby_->UI_R_LOAD, &lobby_->UI_INFOR};
        for (int i = 0; i < 9; ++i) *fields[i] = world_->CreateObject(names[i]);
        lobby_->UI_INFOR_ALL = world_->CreateObject("InforAll");
        lobby_->UI_INFOR_NONE = world_->CreateObject("InforNone");
        lobby_->BTN_NAVER = world_->CreateObject("Naver");
        lobby_->SPRITE_BGM = Make<engine::UISprite>("Bgm");
        lobby_->SPRITE_EFFECT = Make<engine::UISprite>("Effect");
        Frame();
        return lobby_;
    }
    // The panels shown, in table order, as a string of 0 and 1.
    std::string Shown() const {
        // The first digit is the normal panel and the last the information panel, so "000010000"
        // means that only the exit panel, fifth in the table, is shown.
        std::string s;
        for (const auto* f : {&lobby_->UI_NORMAL, &lobby_->UI_OPTION, &lobby_->UI_GPC,
                              &lobby_->UI_REVIEW, &lobby_->UI_EXIT, &lobby_->UI_Loading,
                              &lobby_->UI_R_SAVE, &lobby_->UI_R_LOAD, &lobby_->UI_INFOR})
            s += (*f)->activeSelf() ? '1' : '0';
        return s;
    }

    Lobby_Script* lobby_ = nullptr;
};

TEST_F(Lobby, opens_on_the_review_prompt_from_20_kills_until_it_is_answered) {
    EXPECT_EQ(MakeLobby(19)->Lobby_State, 0);
    EXPECT_EQ(Shown(), "100000000");
    NewWorld();
    EXPECT_EQ(MakeLobby(20)->Lobby_State, 3);
    EXPECT_EQ(Shown(), "000100110") << "the review prompt keeps the save and load panels";
    // The answer is kept in the stored settings, not in the lobby object. That is why 500 kills in
    // a new world no longer bring up the prompt.
    lobby_->tox_review();
    EXPECT_EQ(engine::Prefs::GetInt(pref::kREVIEW), 1);
    NewWorld();
    EXPECT_EQ(MakeLobby(500)->Lobby_State, 0);
}

TEST_F(Lobby, back_key_by_state) {
    const struct {
        int from, to;
    } cases[] = {{0, 4}, {4, 0}, {1, 0}, {2, 0}, {3, 0}, {8, 0}, {5, 5}, {6, 6}, {7, 7}, {99, 99}};
    MakeLobby();
    for (const auto& c : cases) {
        // The state is set directly, without a button, so each case tests the key alone. From 0
        // the key opens the exit confirmation, state 4; states 5, 6, 7 and 99 ignore it, and the
        // other listed states return to 0.
        lobby_->Lobby_State = c.from;
        PressBack();
        EXPECT_EQ(lobby_->Lobby_State, c.to) << "from " << c.from;
    }
    // The exit confirmation opens on one back key and closes on the next.
    lobby_->Lobby_State = 0;
    PressBack();
    EXPECT_EQ(Shown(), "000010000");
    PressBack();
    EXPECT_EQ(Shown(), "100000000");
}

TEST_F(Lobby, a_state_outside_the_table_leaves_the_panels_alone) {
    MakeLobby();
    lobby_->Btn_Lobby(1);
    Frame();
    EXPECT_EQ(Shown(), "010000000");
    // The options panel was opened first so that there is something to preserve: an unknown state
    // must neither hide it nor fall back to the normal panel.
    lobby_->Lobby_State = 42;
    Frame();
    EXPECT_EQ(Shown(), "010000000");
    // The whole list is compared, so the frame in state 42 may not add a host call either.
    EXPECT_EQ(host_->methods, std::vector<std::string>{"ShowYS"});
}

TEST_F(Lobby, play_hides_everything_and_goes_to_the_stage_select_after_a_second) {
    MakeLobby();
    // The panels are checked with no frame in between, so toplay has to hide them itself rather
    // than leave it to the next update.
    lobby_->toplay();
    EXPECT_EQ(Shown(), "000000000");
    EXPECT_EQ(host_->methods, std::vector<std::string>{"ShowStartGame"});
    // The scene is unchanged at 0.9 seconds, and the further 0.2 carries the wait past one second.
    // The back key pressed in between must not cancel the departure or open the exit panel.
    Run(0.9f);
    EXPECT_EQ(Scene(), "Home");
    PressBack();
    EXPECT_EQ(lobby_->Lobby_State, 99) << "the back key waits while leaving";
    Run(0.2f);
    EXPECT_EQ(Scene(), "7_Select");
}

TEST_F(Lobby, options_switch_music_and_effects_and_show_their_state) {
    MakeLobby();
    EXPECT_EQ(lobby_->SPRITE_BGM->spriteName, "BTN_ON");
    lobby_->BTN_BGM();
    // The stored value is an off switch: 1 means silent, and 0 means on. The effects setting reads
    // the same way, so two presses bring it back to 0 and BTN_ON.
    EXPECT_EQ(engine::Prefs::GetInt(pref::kbgmoff), 1);
    EXPECT_EQ(lobby_->SPRITE_BGM->spriteName, "BTN_OFF");
    lobby_->BTN_EFFECT();
    lobby_->BTN_EFFECT();
    EXPECT_EQ(engine::Prefs::GetInt(pref::kEFFECT_), 0);
    EXPECT_EQ(lobby_->SPRITE_EFFECT->spriteName, "BTN_ON");
    // A new lobby reads the stored switches.
    NewWorld();
    MakeLobby();
    EXPECT_EQ(lobby_->SPRITE_BGM->spriteName, "BTN_OFF");
}

TEST_F(Lobby, choosing_language_1_reloads_the_lobby_with_the_forum_button) {
    MakeLobby();
    EXPECT_FALSE(lobby_->BTN_NAVER->activeSelf());
    lobby_->BTN_LANGUAGE(1);
    // The scene change takes effect in the frame, not inside the language call. The lobby is then
    // built anew, and its button follows the stored language.
    Frame();
    EXPECT_EQ(Scene(), "3_Lobby");
    EXPECT_EQ(engine::Prefs::GetInt(pref::kLanguage), 1);
    MakeLobby();
    EXPECT_TRUE(lobby_->BTN_NAVER->activeSelf());

    std::vector<std::string> opened;
    // The opener holds a reference to the local list, so it has to be replaced before the test
    // ends; otherwise a later call would write to a destroyed vector.
    engine::App::SetUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    lobby_->URL_NAVER = "https://forum.example/ko";
    lobby_->URL_COMMU = "https://forum.example/en";
    lobby_->tocommu();
    // The language changes without a reload, which shows that tocommu reads it at each press: 1
    // opens the first address and 0 the second.
    engine::Prefs::SetInt(pref::kLanguage, 0);
    lobby_->tocommu();
    engine::App::SetUrlOpener({});
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://forum.example/ko", "https://forum.example/en"}));
}

TEST_F(Lobby, information_box_remembers_its_form) {
    MakeLobby();
    EXPECT_TRUE(lobby_->UI_INFOR_ALL->activeSelf());
    lobby_->btn_infor_off();
    EXPECT_FALSE(lobby_->UI_INFOR_ALL->activeSelf());
    EXPECT_TRUE(lobby_->UI_INFOR_NONE->activeSelf());
    // The new world has new objects, so a hidden full form here can only come from a choice kept
    // outside them.
    NewWorld();
    MakeLobby();
    EXPECT_FALSE(lobby_->UI_INFOR_ALL->activeSelf());
}

TEST_F(Lobby, screens_of_the_lobby_load_by_name) {
    MakeLobby();
    lobby_->toupgrade();
    Frame();
    EXPECT_EQ(Scene(), "11_Upgrade");
    // This is the only entry, so building the lobby and running its first frame make no host call
    // of their own.
    EXPECT_EQ(host_->methods, std::vector<std::string>{"TestShowYS"});
}

TEST_F(Lobby, level_display_counts_inside_the_level_and_stops_at_30) {
    AddEffects();  // the shipped texts
    const struct {
        double exp;
        const char* lv;
        const char* text;
        float bar;
    } cases[] = {{0, "1", "(0/300)", 0},  // level 1 starts at 0 experience
                 {150, "1", "(150/300)", 0.5f},
                 {300, "2", "(0/500)", 0},
                 {89899, "29", "(5899/5900)", 5899.0f / 5900},
                 {89900, "30", "(MAX LV)", 0},
                 {1e9, "30", "(MAX LV)", 0}};
    for (const auto& c : cases) {
        // The record holds total experience, while the label shows the part earned inside the
        // level. The needs of 300, 500 and 5900 fit a rise of 200 per level, and 29 such levels
        // add up to 89900, where level 30 begins. One point less therefore shows 5899 of 5900.
        DataManager::Instance()->gameData.playerExp = c.exp;
        auto* info = Make<PlayerInfor>();
        info->PlayerLv = Make<engine::UILabel>("Lv");
        info->PlayerExp = Make<engine::UILabel>("Exp");
        info->ExpBar = Make<engine::UISlider>("Bar");
        Frame();
        EXPECT_EQ(info->PlayerLv->text, c.lv) << c.exp;
        EXPECT_EQ(info->PlayerExp->text, c.text) << c.exp;
        EXPECT_NEAR(info->ExpBar->value, c.bar, 1e-4) << c.exp;
        // The display also writes the level it worked out back into the record, so other readers
        // of playerLevel depend on it having run.
        EXPECT_EQ(std::to_string(DataManager::Instance()->gameData.playerLevel), c.lv);
    }
}

TEST_F(Lobby, rank_badges_by_level) {
    const struct {
        int level;
        const char* frame;
    } cases[] = {{0, "rank_01"},  {1, "rank_01"},   {2, "rank_02"},   {3, "rank_03"},
                 {10, "rank_06"}, {12, "rank_07"},  {13, "rank_07"},  {14, "rank_07"},
                 {15, "rank_08"}, {20, "rank_010"}, {28, "rank_014"}, {29, "rank_015"},
                 {30, "rank_015"}};
    // The badges do not follow one even step: level 3 has a badge to itself, while 12, 13 and 14
    // share one. From ten on, the frame names keep the leading zero, as in rank_010.
    for (const auto& c : cases)
        EXPECT_STREQ(PlayerInfor1::RankFrameOf(c.level), c.frame) << c.level;

    // In the lobby the badge follows the experience; the record's name replaces the default.
    DataManager::Instance()->gameData.playerExp = 89900;
    // The experience alone is set, to the start of level 30, so rank_015 shows that the card does
    // not need playerLevel to be filled in beforehand.
    DataManager::Instance()->gameData.UserName = "Ace";
    auto* card = Make<PlayerInfor1>();
    card->INLOBBY = true;
    card->UserName_String = "Soldier";
    card->Sprite_Rank = Make<engine::UISprite>("Rank");
    card->PlayerName = Make<engine::UILabel>("Name");
    Frame();
    EXPECT_EQ(card->Sprite_Rank->spriteName, "rank_015");
    EXPECT_EQ(card->PlayerName->text, "Ace");
}

TEST_F(Lobby, equipment_figures_report_the_score_to_board_3) {
    auto* info = Make<Lobby_Information>();
    info->INLOBBY = true;
    // The figures are found by position in this list, so the order of the labels matters: index 0
    // is a plain number and index 6 a percentage.
    for (int i = 0; i < 9; ++i)
        info->Label_Information.push_back(Make<engine::UILabel>("L" + std::to_string(i)));
    Frame();
    // Without the weapon tables the figures are zero, and the score is 0 rather than a
    // division by a zero attack speed.
    EXPECT_EQ(info->Label_Information[0]->text, "0");
    EXPECT_EQ(info->Label_Information[6]->text, "0%");
    // The report is read from the debug log, where the board number comes first and the score
    // second.
    EXPECT_TRUE(engine::DebugLog::Contains("RankEnd 3 : 0"));
}

TEST_F(Lobby, currency_bar_follows_the_record_every_frame) {
    auto* bar = Make<UI_TOPFORM>();
    // The key label is filled with this switch on, while the gold label needs none.
    bar->WithKey = true;
    bar->LABEL_GOLD = Make<engine::UILabel>("Gold");
    bar->LABEL_KEY_1 = Make<engine::UILabel>("Key");
    bar->LABEL_B1 = Make<engine::UILabel>("B1");
    DataManager::Instance()->gameData.gold = 1250;
    DataManager::Instance()->gameData.key = 3;
    Frame();
    EXPECT_EQ(bar->LABEL_GOLD->text, "1250");
    EXPECT_EQ(bar->LABEL_KEY_1->text, "3");
    EXPECT_EQ(bar->LABEL_B1->text, "") << "blocks are an optional group";
    // Only the record changes, with no call to the bar, so the new text must come from its own
    // update. The half shows that fractions are displayed and not rounded away.
    DataManager::Instance()->gameData.gold = 1300.5;
    Frame();
    EXPECT_EQ(bar->LABEL_GOLD->text, "1300.5");
}

}  // namespace
