/*
 * Turns the recorded experience into a level, a progress text and a bar fraction, and writes them
 * to whichever widgets are assigned. Both components share LevelDisplayOf, and both draw in Start
 * and again on later enables. PlayerInfor puts the level into the record in memory and saves it
 * when SaveLv is set; PlayerInfor1 changes the record only with SaveLv, after reloading it.
 */
#include "game/meta/PlayerInfor.h"

#include "game/data/DataManager.h"
#include "game/data/LV_Manager.h"
#include "game/data/TextIds.h"
#include "game/data/localization/Texts.h"
#include "game/meta/PlainNumber.h"

// The level is worked out from the experience each time, not read from the record. With 50 of 200
// points gained in a level, the text is "(50/200)" and the bar 0.25.
LevelDisplay LevelDisplayOf(double playerExp) {
    LevelDisplay d;
    d.lv = LV_Manager::lv_Cal(playerExp);
    if (d.lv < 30) {
        const double cur = LV_Manager::now_exp_cal(playerExp, d.lv);
        const double max = LV_Manager::now_max_exp_cal(d.lv);
        d.expText = "(" + PlainNumber(cur) + "/" + PlainNumber(max) + ")";
        d.bar = max > 0 ? static_cast<float>(cur / max) : 0.0f;
    } else {
        d.expText = texts::Ui(ui_text::kMaxLevel);
        d.bar = 0;
    }
    return d;
}

void PlayerInfor::OnEnable() {
    // An enable that comes before Start draws nothing; Start makes the first drawing itself.
    if (started_) SetUI_INFOR();
}

void PlayerInfor::Start() {
    started_ = true;
    SetUI_INFOR();
}

void PlayerInfor::SetUI_INFOR() {
    DataManager* dm = DataManager::Instance();
    if (!dm) return;
    const LevelDisplay d = LevelDisplayOf(dm->gameData.playerExp);
    if (PlayerExp) PlayerExp->text = d.expText;
    if (ExpBar) ExpBar->value = d.bar;
    if (PlayerLv) PlayerLv->text = std::to_string(d.lv);
    // Set even without SaveLv, so a later save of this record in memory carries the level too.
    dm->gameData.playerLevel = d.lv;
    if (SaveLv) dm->SaveData();
}

void PlayerInfor::Describe(engine::TypeBuilder<PlayerInfor>& t) {
    t.Field("SaveLv", &PlayerInfor::SaveLv);
    t.Field("PlayerLv", &PlayerInfor::PlayerLv);
    t.Field("PlayerExp", &PlayerInfor::PlayerExp);
    t.Field("ExpBar", &PlayerInfor::ExpBar);
    t.Message("SetUI_INFOR", &PlayerInfor::SetUI_INFOR);
}

void PlayerInfor1::OnEnable() {
    if (started_) SetUI_INFOR();
}

void PlayerInfor1::Start() {
    started_ = true;
    SetUI_INFOR();
}

void PlayerInfor1::SetUI_INFOR() {
    DataManager* dm = DataManager::Instance();
    if (!dm) return;
    const LevelDisplay d = LevelDisplayOf(dm->gameData.playerExp);
    // Set before SetRankSprite, which picks the badge from this field.
    int_lv = d.lv;
    if (PlayerExp) PlayerExp->text = d.expText;
    if (ExpBar) ExpBar->value = d.bar;
    if (PlayerLv) PlayerLv->text = std::to_string(int_lv);
    if (SaveLv) {
        // Reload first, then store the level: written earlier, it would be replaced by the loaded
        // one.
        dm->LoadData();
        dm->gameData.playerLevel = int_lv;
        dm->SaveData();
    }
    if (!dm->gameData.UserName.empty()) UserName_String = dm->gameData.UserName;
    // Until a sign-in or the record names the player, the card says "Soldier" in the player's
    // language.
    if (PlayerName)
        PlayerName->text =
            UserName_String.empty() ? texts::Ui(ui_text::kDefaultPlayerName) : UserName_String;
    if (INLOBBY) SetRankSprite();
}

// The tests run upwards, so each bound relies on those before it: 12 fails "<= 10" and stops at
// "<= 14". Level 0 or below gets the first badge, 29 and above the last. From the tenth on, the
// names keep the extra zero ("rank_010").
const char* PlayerInfor1::RankFrameOf(int level) {
    if (level <= 1) return "rank_01";
    if (level == 2) return "rank_02";
    if (level <= 4) return "rank_03";
    if (level <= 6) return "rank_04";
    if (level <= 8) return "rank_05";
    if (level <= 10) return "rank_06";
    if (level <= 14) return "rank_07";  // 13 and 14 keep the badge of 11 and 12
    if (level <= 16) return "rank_08";
    if (level <= 18) return "rank_09";
    if (level <= 20) return "rank_010";
    if (level <= 22) return "rank_011";
    if (level <= 24) return "rank_012";
    if (level <= 26) return "rank_013";
    if (level <= 28) return "rank_014";
    return "rank_015";
}

void PlayerInfor1::SetRankSprite() {
    if (Sprite_Rank) Sprite_Rank->spriteName = RankFrameOf(int_lv);
}

void PlayerInfor1::Describe(engine::TypeBuilder<PlayerInfor1>& t) {
    t.Field("INLOBBY", &PlayerInfor1::INLOBBY);
    t.Field("SaveLv", &PlayerInfor1::SaveLv);
    t.Field("UserName_String", &PlayerInfor1::UserName_String);
    t.Field("PlayerLv", &PlayerInfor1::PlayerLv);
    t.Field("PlayerExp", &PlayerInfor1::PlayerExp);
    t.Field("PlayerName", &PlayerInfor1::PlayerName);
    t.Field("ExpBar", &PlayerInfor1::ExpBar);
    t.Field("int_lv", &PlayerInfor1::int_lv);
    t.Field("Sprite_Rank", &PlayerInfor1::Sprite_Rank);
    t.Message("SetUI_INFOR", &PlayerInfor1::SetUI_INFOR);
    t.Message("SetRankSprite", &PlayerInfor1::SetRankSprite);
}
