// The battle's data side: the loadout taken into battle (with the attack upgrade), the skill
// cooldowns and the defense upgrade, the raid boss's clear, and the end of battle (handled
// once): the result panel, the pay-out into the save record (with the gold and experience
// upgrades), the best-stage records and the leaderboard reports.
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/ui/UILabel.h"
#include "game/combat/BattleScreenLinks.h"
#include "game/combat/BattleUpgrades.h"
#include "game/combat/Game_Script.h"
#include "game/data/DataBaseScript.h"
#include "game/data/DataManager.h"
#include "game/data/DataTableManager.h"
#include "game/data/PrefKeys.h"
#include "game/data/SafeStorePro2.h"
#include "game/data/TextIds.h"
#include "game/data/localization/Texts.h"
#include "game/data/music/BGM_GAME.h"
#include "game/services/ADManager.h"
#include "game/services/SocialManager.h"

namespace {

constexpr int kRollUpgrade = 13;      // upgrade whose value shortens the roll's cooldown
constexpr int kKickUpgrade = 11;      // upgrade whose value shortens the kick's cooldown
constexpr float kSkillCooldown = 5;   // s, before upgrades
constexpr float kBossClearDelay = 7;  // s of game time between the raid boss's death and the clear

// Leaderboards of a game over: survival sub-stages 0 to 9 and explore sub-stages 0 to 2.
constexpr int kSurvivalBoards[] = {5, 6, 7, 8, 13, 14, 15, 16, 17, 18};
constexpr int kExploreBoards[] = {9, 10, 11};
constexpr int kBossRaidTimeBoard = 12;

void SetText(const engine::Ref<engine::UILabel>& label, std::string text) {
    if (label) label->text = std::move(text);
}

// Points into the owner's live record, so changes through it last only once Save has run. Asking
// for the owner can create it, which matters to the order of steps in UserData_Get.
GameData* Record() {
    DataManager* owner = DataManager::Instance();
    return owner ? &owner->gameData : nullptr;
}

void Save() {
    if (DataManager* owner = DataManager::Instance()) owner->SaveData();
}

// The first entry of a category's list is the one taken into battle. Gives null for an empty list;
// category must be 0 to 3 and is not checked here.
const WeaponInvenData_* Equipped(const GameData& record, int category) {
    const GameData::Slots* lists[] = {&record.WeaponInven_1, &record.WeaponInven_2,
                                      &record.WeaponInven_3, &record.WeaponInven_4};
    const GameData::Slots& list = *lists[category];
    return list.empty() ? nullptr : &list[0];
}

}  // namespace

void Game_Script::UserData_Get() {
    if (TESTMODE) {
        for (int k = 0; k < kWeaponSlots; ++k) {
            GUNNUM_[k] = GTYPE1[k] = GTYPE2[k] = BTYPE[k] = SP[k] = SP_VALUE[k] = 0;
            DAMAGE[k] = 100;
            ASPEED[k] = 0.12f;
            CLIP[k] = 30;
            CLIP_NOW[k] = 30;
            CLIP_MAX[k] = 90;
            AT_RANGE[k] = 40;
        }
        GUNNUM_ = {2, 4, 3, 5};
        GTYPE1[0] = 0, GTYPE1[1] = 1, GTYPE1[2] = 2;
        GTYPE2[0] = 0, GTYPE2[1] = 0, GTYPE2[2] = 2;
        ASPEED[2] = 0.75f;
        AT_RANGE[2] = 5;
        battle.Bomb_Damage = 300;
        battle.Move_Speed = 6;
        battle.Hp = 100;
        battle.Shield = 100;
        return;
    }

    // The scene's table owner parses its tables on its own first frame, after this one:
    // parse them now so the loadout does not read empty tables.
    if (DataTableManager* tables = DataTableManager::Instance;
        tables && tables->refWeapon_1.empty() && tables->refLanguage.empty())
        tables->Initialize();
    // A battle started without the start-up scenes (a developer's --scene) creates the record
    // owner here, before its own first frame would load the record: load it now.
    // On a fresh install there is no record yet: fight with the new player's gear, which the
    // pay-out then saves as the first record.
    const bool ownerKept = static_cast<bool>(DataManager::instance);
    const GameData* record = Record();
    if (!ownerKept && DataManager::instance) {
        DataManager::instance->LoadData();
        if (!SafeStorePro2::HasKey(pref::kgameData))
            SetUpNewRecord(DataManager::instance->gameData);
    }
    const int attack = battle_upgrades::Value(battle_upgrades::kAttack);
    for (int k = 0; k < kWeaponSlots; ++k) {
        const WeaponInvenData_* weapon = record ? Equipped(*record, k) : nullptr;
        GUNNUM_[k] = weapon ? weapon->WeaponNum : 0;
        const int L = weapon ? weapon->Lv : 0;
        const std::array<float, 10> s = DataBaseScript::DataGet_Weapon(k, GUNNUM_[k]);
        GTYPE1[k] = static_cast<int>(s[1]);
        GTYPE2[k] = static_cast<int>(s[2]);
        BTYPE[k] = static_cast<int>(s[3]);
        // Each level adds 10 % of the base damage, in single precision: 55 at level 3 is
        // 55 + trunc(16.5) = 71.
        DAMAGE[k] =
            static_cast<int>(s[4]) + static_cast<int>(static_cast<float>(L) * (s[4] * 0.1f));
        DAMAGE[k] = battle_upgrades::WithPercent(DAMAGE[k], attack);
        ASPEED[k] = s[5];
        CLIP[k] = static_cast<int>(s[6]);
        CLIP_NOW[k] = CLIP[k];
        CLIP_MAX[k] = 3 * CLIP[k];
        AT_RANGE[k] = static_cast<int>(s[7]);
        SP[k] = static_cast<int>(s[8]);
        SP_VALUE[k] = static_cast<int>(s[9]);
    }
    battle.Bomb_Damage = static_cast<float>(DAMAGE[kBombSlot]);
    const std::array<int, 3> a = DataBaseScript::DataGet_SkinAbil();
    battle.Hp = a[0];
    battle.Shield = a[1];
    battle.Move_Speed = static_cast<float>(a[2]) * 0.06f + 6;
}

void Game_Script::UserData_Get_Start() {
    const int u13 = DataBaseScript::DataGet_Upgrade_Data(kRollUpgrade);
    const int u11 = DataBaseScript::DataGet_Upgrade_Data(kKickUpgrade);
    battle_links::SetPlayerSkillCooldowns(
        kSkillCooldown - static_cast<float>(u13) * kSkillCooldown / 100,
        kSkillCooldown - static_cast<float>(u11) * kSkillCooldown / 100);
    battle_links::SetPlayerDefense(battle_upgrades::Value(battle_upgrades::kDefense));
}

// The routine is started by name, so the string must change along with any renaming of it.
void Game_Script::BossClear_Wait() { StartRoutine("BossClear"); }

engine::Routine Game_Script::BossClear() {
    engine::Log("clear boss");
    co_await engine::Seconds(kBossClearDelay);
    battle.End(kStateCleared);
    engine::Log("clear boss end");
}

// Switches cameras only; both callers stop the music themselves through OFFBGM. View is set to 1
// before ChangeView, which enables Cam1rd and disables Cam3rd.
void Game_Script::EndCameraAndSound() {
    if (CamDie) CamDie->enabled = true;
    View = 1;
    ChangeView();
}

void Game_Script::HandleGameOver() {
    SetActive(UI_GAME, false);
    SetActive(UI_PAUSE, false);
    SetActive(UI_CLEAR, false);
    SetActive(ControllOb, false);
    SetActive(UI_OVER, true);
    SetActive(UI_ITEM, true);
    if (GameOver) return;

    ADManager::Instance().ShowDie();
    battle_links::StopPlayerForEnd(false);
    if (BGM_GAME* music = BGM_GAME::instance.Get()) music->OFFBGM();
    EndCameraAndSound();
    if (!GameReward) {
        SetResultItem();
        saverankend();
        GameReward = true;
    }
    Save();

    const battle_links::DirectorCounts director = battle_links::Director();
    if (battle.GameMode == kModeMission) {
        SetText(Label_Result_Text, texts::Ui(ui_text::kResultMissionFailed));
        SetText(Stage_END_Label,
                texts::UiFormat(ui_text::kResultStage, {std::to_string(director.NowStage)}));
        SetActive(OB_Result_Killmon, false);
    } else if (battle.GameMode == kModeBossRaid) {
        SetText(Label_Result_Text, texts::Ui(ui_text::kResultRaidFailed));
        if (Stage_END_Label) SetActive(&Stage_END_Label->sceneObject(), false);
        SetActive(OB_Result_Killmon, false);
    } else if (battle.GameMode == kModeSurvival || battle.GameMode == kModeExplore) {
        const std::string kills = std::to_string(director.KilledMonster);
        engine::Log((battle.GameMode == kModeSurvival ? "SURVIVAL END = " : "EXPLORE END = ") +
                    kills);
        SetText(Label_Result_Text, texts::Ui(ui_text::kResultGameOver));
        if (Stage_END_Label) SetActive(&Stage_END_Label->sceneObject(), false);
        SetActive(OB_Result_Killmon, true);
        SetText(Label_Result_Killmon, kills);
    }
    GameOver = true;
}

void Game_Script::HandleClear() {
    SetActive(UI_GAME, false);
    SetActive(UI_PAUSE, false);
    SetActive(UI_OVER, false);
    SetActive(ControllOb, false);
    SetActive(UI_CLEAR, true);
    SetActive(UI_ITEM, true);
    if (GameOver) return;

    if (BGM_GAME* music = BGM_GAME::instance.Get()) music->OFFBGM();
    CheckNextBtn();
    battle_links::StopPlayerForEnd(true);
    EndCameraAndSound();
    if (!GameReward) {
        if (battle.GameMode == kModeMission) RecordMissionClear();
        SetResultItem();
        saverankclear();
        GameReward = true;
    }
    GameOver = true;
}

void Game_Script::RecordMissionClear() {
    SetText(Stage_END_Label, texts::UiFormat(ui_text::kResultStage, {std::to_string(NowStage)}));
    SetActive(OB_Result_Killmon, false);
    GameData* record = Record();
    if (!record) return;
    int* best = nullptr;
    int board = -1;  // difficulties 3 and 4 have no leaderboard
    switch (battle_links::Director().Difficult_Int) {
        case 0:
            best = &record->Maxstageclear, board = 0;
            break;
        case 1:
            best = &record->Maxstageclear_normal, board = 1;
            break;
        case 2:
            best = &record->Maxstageclear_hard, board = 2;
            break;
        case 3:
            best = &record->Maxstageclear_hell;
            break;
        case 4:
            best = &record->Maxstageclear_firehell;
            break;
        default:
            return;
    }
    if (*best < NowStage) {
        *best = NowStage;
        SetActive(NewScore_Ob, true);
    }
    if (board >= 0) SocialManager::RankEnd(board, NowStage);
}

void Game_Script::SetResultItem() {
    // The gold and experience bonuses act on what the battle pays, so the result shows them.
    const int gold = battle_upgrades::WithPercent(battle.GetGold,
                                                  battle_upgrades::Value(battle_upgrades::kGold));
    const int exp =
        battle_upgrades::WithPercent(getexp, battle_upgrades::Value(battle_upgrades::kExperience));
    const int shown[kResultItems] = {gold,      getgem,    getmat[0], getmat[1],
                                     getbox[0], getbox[1], exp,       getkey};
    for (int i = 0; i < kResultItems; ++i)
        SetText(Label_ResultItem[i], "+" + std::to_string(shown[i]));

    GameData* record = Record();
    if (!record) return;
    const battle_links::DirectorCounts director = battle_links::Director();
    record->gold += gold;
    record->gem += getgem;
    record->block_gray += getmat[0];
    record->block_gold += getmat[1];
    if (record->scroll.size() < 2) record->scroll.resize(2);
    record->scroll[0] += getbox[0];
    record->scroll[1] += getbox[1];
    record->playerExp += exp;
    record->key += getkey;
    record->Infor_KillMonster += director.KilledMonster;
    record->Infro_HeadShot += headshot;
    record->Infor_PlayTime += static_cast<int>(director.StreamTime);
    for (std::size_t i = 0; i < record->skin_soul.size() && i < getskinmat.size(); ++i)
        record->skin_soul[i] += getskinmat[i];
    Save();
}

void Game_Script::saverankclear() {
    if (battle.GameMode == kModeBossRaid && NowStage_Etc == 0)
        SocialManager::RankEnd(kBossRaidTimeBoard,
                               static_cast<int>(battle_links::Director().StreamTime));
}

void Game_Script::saverankend() {
    const int kills = battle_links::Director().KilledMonster;
    if (battle.GameMode == kModeSurvival && NowStage_Etc >= 0 && NowStage_Etc < 10)
        SocialManager::RankEnd(kSurvivalBoards[NowStage_Etc], kills);
    if (battle.GameMode == kModeExplore && NowStage_Etc >= 0 && NowStage_Etc < 3)
        SocialManager::RankEnd(kExploreBoards[NowStage_Etc], kills);
}

void Game_Script::CheckNextBtn() {
    const int last = DataTableManager::Instance ? DataTableManager::Instance->Max_MissionStage : 50;
    // The raid's clear offers no next stage either: "next" would start a mission stage.
    SetActive(Btn_Next, battle.GameMode != kModeBossRaid && NowStage < last);
}
