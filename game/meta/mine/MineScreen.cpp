/*
 * Shows and drives the persistent MineManager from the mine screen, its upgrade panel and the
 * lobby. The start button makes the manager active, taps on the rock push it forward, and
 * collecting moves its pending count into the save record before emptying it. An upgrade spends
 * gray blocks in the record, saves it, and then has the manager recompute interval and capacity.
 * The mine screen and the panel redraw their labels and buttons each frame from that state, so
 * their button handlers leave them alone.
 */
#include "game/meta/mine/MineScreen.h"

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "game/data/DataBaseScript.h"
#include "game/data/DataManager.h"
#include "game/data/PrefKeys.h"
#include "game/data/TextIds.h"
#include "game/data/feedback/FrameManager.h"
#include "game/data/feedback/UiFeedback.h"
#include "game/data/localization/Texts.h"
#include "game/meta/equipment/EquipmentText.h"
#include "game/meta/mine/MineManager.h"
#include "game/services/SocialManager.h"

namespace {

// More pending gems than any capacity can hold cannot have been mined: they are cleared
// without credit.
constexpr int kImpossiblePending = 100;
// Passed to SocialManager::AchieveEnd after each stored upgrade, not just the first.
constexpr int kAchievementMineUpgrade = 13;

// An unset handle is skipped here, so callers need no test of their own.
void SetShown(engine::Handle<engine::SceneObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}
void SetText(engine::Ref<engine::UILabel>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

// ---- the mine screen ----

void Mine_Script::Start() {
    if (FrameManager::instance) FrameManager::instance->SetFrame();
    // The mine keeps running across scene loads while this screen starts anew, so a mine already
    // producing has to set the swing trigger again.
    if (MineManager::Instance && MineManager::Instance->Mine_Active && MinerAni)
        MinerAni->SetTrigger("Start_Mine");
}

void Mine_Script::Update() {
    MineManager* mine = MineManager::Instance.Get();
    if (!mine) return;
    // Equality marks a full mine: at capacity level 3 the maximum is 13, and the count turns red
    // at 13.
    if (LABEL_GETGEM)
        LABEL_GETGEM->color = mine->GetGem == mine->MaxGetGem ? equipment::kRed : equipment::kWhite;
    // Both times are cut to whole seconds, so 12.9 s of progress reads 12. The interval loses 2 s
    // per speed level: level 3 reads 54.
    SetText(LABEL_REGENGEM, texts::UiFormat(ui_text::kMineRegen,
                                            {std::to_string(static_cast<int>(mine->StreamInterval)),
                                             std::to_string(static_cast<int>(mine->GetInterval))}));
    SetText(LABEL_MAXGEM, texts::UiFormat(ui_text::kMineMax, {std::to_string(mine->MaxGetGem)}));
    // The two buttons follow opposite values of one flag, so the player is offered either start or
    // collect. While the mine is stopped, this method leaves the count label as it was.
    SetShown(BTN_START, !mine->Mine_Active);
    SetShown(BTN_GETGEM, mine->Mine_Active);
    if (mine->Mine_Active) SetText(LABEL_GETGEM, std::to_string(mine->GetGem));
}

// Only sets the flag and starts the swing; MineManager does the producing, and Update swaps the
// buttons when it next runs.
void Mine_Script::tostart() {
    if (MineManager::Instance) MineManager::Instance->Mine_Active = true;
    if (MinerAni) MinerAni->SetTrigger("Start_Mine");
}

// The order matters: reload the record, add the gems, save, and only then empty the mine in
// memory. After a failed save the manager still holds the gems, and the next try begins with a
// fresh reload, so the addition made here is not counted twice.
void Mine_Script::GetGem() {
    MineManager* mine = MineManager::Instance.Get();
    DataManager* dm = DataManager::Instance();
    if (!mine || !dm || mine->GetGem <= 0) return;
    // The collection is applied to the stored record, and the credited gems and the emptied
    // mine are stored together: a kill or a failed write can never pay the same gems twice.
    dm->LoadData();
    // Held in a local because GetGem is zeroed before the message needs the number.
    const int pending = mine->GetGem;
    // 99 pending gems are credited; 100 or more add nothing, yet the mine is still emptied and no
    // message appears.
    if (pending < kImpossiblePending) dm->gameData.gem += pending;
    std::vector<engine::PrefEntry> alongside = {{std::string(pref::kMineGem), 0}};
    // The first-collection flag travels in the same save and is added only while it is 0, so it is
    // not set apart from a stored collection.
    if (engine::Prefs::GetInt(pref::kFirstMineGet) == 0)
        alongside.push_back({std::string(pref::kFirstMineGet), 1});
    if (!dm->SaveData(alongside)) return;  // the gems stay in the mine; the player was told
    mine->Mine_Active = false;
    mine->GetGem = 0;
    if (pending < kImpossiblePending)
        ShowSystemMessage(texts::UiFormat(ui_text::kMineGemsCollected, {std::to_string(pending)}),
                          1);
    if (MinerAni) {
        // The swing holds as long as its start trigger is set; collecting ends it.
        MinerAni->ResetTrigger("Start_Mine");
        MinerAni->SetTrigger("End_Mine");
    }
    PlayUiSound(1);
}

// Taps count only while the mine is active. Sound and progress come before the effect checks, so a
// layout without hit points or an effect loses just the spark.
void Mine_Script::touch_mine() {
    MineManager* mine = MineManager::Instance.Get();
    if (!mine || !mine->Mine_Active) return;
    PlayUiSound(6);
    mine->TouchMine();
    if (POS_EF.empty() || !EF_HIT) return;
    // The index goes straight into POS_EF, so this relies on Range excluding its upper bound: four
    // points need 0 to 3. The empty test above guarantees at least one point.
    const int i = engine::Random::Range(0, static_cast<int>(POS_EF.size()));
    if (auto& at = POS_EF[static_cast<std::size_t>(i)])
        world().Instantiate(EF_HIT, at->transform().position(),
                            sceneObject().transform().rotation());
}

void Mine_Script::tolobby() {
    PlayUiSound(0);
    engine::Scenes::Load(LobbyScene);
}

void Mine_Script::Describe(engine::TypeBuilder<Mine_Script>& t) {
    t.Field("BTN_START", &Mine_Script::BTN_START);
    t.Field("BTN_GETGEM", &Mine_Script::BTN_GETGEM);
    t.Field("LABEL_GETGEM", &Mine_Script::LABEL_GETGEM);
    t.Field("LABEL_REGENGEM", &Mine_Script::LABEL_REGENGEM);
    t.Field("LABEL_MAXGEM", &Mine_Script::LABEL_MAXGEM);
    t.Field("MinerAni", &Mine_Script::MinerAni);
    t.Field("POS_EF", &Mine_Script::POS_EF);
    t.Field("EF_HIT", &Mine_Script::EF_HIT);
    t.Field("LobbyScene", &Mine_Script::LobbyScene);
    t.Message("tostart", &Mine_Script::tostart);
    t.Message("GetGem", &Mine_Script::GetGem);
    t.Message("touch_mine", &Mine_Script::touch_mine);
    t.Message("tolobby", &Mine_Script::tolobby);
}

// ---- the upgrade panel ----

void Mine_Shop::Update() {
    DataManager* dm = DataManager::Instance();
    if (!dm) return;
    const int speedLv = MineLevel(dm->gameData, 0);
    const int maxLv = MineLevel(dm->gameData, 1);
    // The prices are kept in fields because the button handlers charge them: a press pays the
    // amount last shown.
    Price_Speed = DataBaseScript::DataGet_Upgrade_Price(0);
    Price_Max = DataBaseScript::DataGet_Upgrade_Price(1);
    SetText(Label_SpeedLv, texts::UiFormat(ui_text::kLevelShort, {std::to_string(speedLv)}));
    SetText(Label_MaxLv, texts::UiFormat(ui_text::kLevelShort, {std::to_string(maxLv)}));
    SetText(Label_Price_Speed, std::to_string(Price_Speed));
    SetText(Label_Price_Max, std::to_string(Price_Max));
    if (MineManager* mine = MineManager::Instance.Get()) {
        SetText(Label_NowSpeed, texts::UiFormat(ui_text::kMineSecondsPerGem,
                                                {equipment::Decimal(mine->GetInterval)}));
        SetText(Label_NowMax,
                texts::UiFormat(ui_text::kMineCapacity, {std::to_string(mine->MaxGetGem)}));
    }
    // Button and label tests are exact opposites: with MAXLV_MINE at 10, level 9 shows the button
    // and level 10 the label instead.
    SetShown(UI_UPGRADEBTN_SPEED, speedLv < MAXLV_MINE);
    SetShown(UI_UPGRADELABEL_SPEED, speedLv >= MAXLV_MINE);
    SetShown(UI_UPGRADEBTN_MAX, maxLv < MAXLV_MINE);
    SetShown(UI_UPGRADELABEL_MAX, maxLv >= MAXLV_MINE);
}

// `level` is the index into UpgradeLv (0 speed, 1 capacity), not the level to reach; each call
// raises that entry by one.
void Mine_Shop::Upgrade(int level, int price) {
    DataManager* dm = DataManager::Instance();
    if (!dm) return;
    GameData& record = dm->gameData;
    // The cast turns a negative index into a huge one, so this single test rejects it along with a
    // record that lacks the entry.
    if (static_cast<std::size_t>(level) >= record.UpgradeLv.size()) return;
    // The exact price is enough: 50 blocks at a price of 50 leave 0.
    if (record.block_gray >= price) {
        record.block_gray -= price;
        ++record.UpgradeLv[static_cast<std::size_t>(level)];
        if (!dm->SaveData()) return;  // not stored: the DataManager told the player
        // SetMine derives its values from the levels, so it has to follow the increment: speed 3
        // to 4 takes the interval from 54 s to 52 s.
        if (MineManager::Instance) MineManager::Instance->SetMine();
        PlayUiSound(4);
        ShowSystemMessage(texts::Infor(infor_text::kUpgradeDone), 1);
        SocialManager::AchieveEnd(kAchievementMineUpgrade);
    } else {
        ShowSystemMessage(texts::Infor(infor_text::kNoGrayBlocks), 2);
        PlayUiSound(2);
    }
}

void Mine_Shop::upgrade_speed() { Upgrade(0, Price_Speed); }
void Mine_Shop::upgrade_max() { Upgrade(1, Price_Max); }

void Mine_Shop::Describe(engine::TypeBuilder<Mine_Shop>& t) {
    t.Field("MAXLV_MINE", &Mine_Shop::MAXLV_MINE);
    t.Field("Label_SpeedLv", &Mine_Shop::Label_SpeedLv);
    t.Field("Label_MaxLv", &Mine_Shop::Label_MaxLv);
    t.Field("Label_Price_Speed", &Mine_Shop::Label_Price_Speed);
    t.Field("Label_Price_Max", &Mine_Shop::Label_Price_Max);
    t.Field("Label_NowSpeed", &Mine_Shop::Label_NowSpeed);
    t.Field("Label_NowMax", &Mine_Shop::Label_NowMax);
    t.Field("Price_Speed", &Mine_Shop::Price_Speed);
    t.Field("Price_Max", &Mine_Shop::Price_Max);
    t.Field("UI_UPGRADEBTN_SPEED", &Mine_Shop::UI_UPGRADEBTN_SPEED);
    t.Field("UI_UPGRADELABEL_SPEED", &Mine_Shop::UI_UPGRADELABEL_SPEED);
    t.Field("UI_UPGRADEBTN_MAX", &Mine_Shop::UI_UPGRADEBTN_MAX);
    t.Field("UI_UPGRADELABEL_MAX", &Mine_Shop::UI_UPGRADELABEL_MAX);
    t.Message("upgrade_speed", &Mine_Shop::upgrade_speed);
    t.Message("upgrade_max", &Mine_Shop::upgrade_max);
}

// ---- the lobby indicator ----

void Mine_Lobby::Start() {
    // Decided once when the lobby starts, whereas Update refreshes the gem count every frame.
    SetShown(BTN_MINE_WORKING, MineManager::Instance && MineManager::Instance->Mine_Active);
}

void Mine_Lobby::Update() {
    if (MineManager::Instance)
        SetText(Label_Mine_Gem, "+" + std::to_string(MineManager::Instance->GetGem));
}

void Mine_Lobby::Describe(engine::TypeBuilder<Mine_Lobby>& t) {
    t.Field("BTN_MINE_WORKING", &Mine_Lobby::BTN_MINE_WORKING);
    t.Field("Label_Mine_Gem", &Mine_Lobby::Label_Mine_Gem);
}

// ---- the axe ----

void Mine_Axe::OnTriggerEnter(engine::Collider& /*other*/) {
    // The other collider is not examined, so whatever enters the trigger counts as a strike.
    // Without an AudioSource on this object the strike is silent.
    const engine::Transform& at = sceneObject().transform();
    if (FX_HIT) world().Instantiate(FX_HIT, at.position(), at.rotation());
    if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(SFX_HIT);
}

void Mine_Axe::Describe(engine::TypeBuilder<Mine_Axe>& t) {
    t.Field("SFX_HIT", &Mine_Axe::SFX_HIT);
    t.Field("FX_HIT", &Mine_Axe::FX_HIT);
}
