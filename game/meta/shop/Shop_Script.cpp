/*
 * Runs the shop's tabs, sells gold for gems and pays the gems of a reward video. The page to open
 * comes from the "SHOP" preference; later tab changes live only in Shop_State. Purchases and video
 * rewards change the record in memory, save it, and report success only once the save has gone
 * through.
 */
#include "game/meta/shop/Shop_Script.h"

#include <array>
#include <string>

#include "engine/store/Prefs.h"
#include "game/data/DataManager.h"
#include "game/data/DebugManager.h"
#include "game/data/PrefKeys.h"
#include "game/data/TextIds.h"
#include "game/data/feedback/FrameManager.h"
#include "game/data/feedback/UiFeedback.h"
#include "game/data/localization/Texts.h"
#include "game/meta/equipment/EquipmentText.h"
#include "game/meta/shop/RewardManager.h"
#include "game/services/ADManager.h"

namespace {

// The message (colour 1, infor_text::kGotGold) and the reward-log line (ui_text::kLogGoldPack)
// of a pack are the format texts with its gold.
struct GoldPack {
    int gold;
    int gems;
};
// GetGold's argument is the index here. Each pack gives 25 gold per gem, for example 2500 / 100,
// so the larger ones carry no bonus.
constexpr std::array<GoldPack, 4> kPacks{{{500, 20}, {2500, 100}, {25000, 1000}, {125000, 5000}}};
constexpr int kVideoGems = 200;

}  // namespace

void Shop_Script::Start() {
    if (FrameManager::instance) FrameManager::instance->SetFrame();
    Shop_State = engine::Prefs::GetInt(pref::kSHOP);
    ShowPage();
}

// Resets all tabs and pages first, so whichever page was open before needs no tracking.
void Shop_Script::ShowPage() {
    for (auto& tab : SPRITE_BTN)
        if (tab) tab->color = equipment::kWhite;
    for (auto& page : UI_SHOP)
        if (page) page->SetActive(false);
    // "SHOP" can name a page this layout lacks (the lobby writes 5 for its draw button): then
    // no page shows rather than reading past the lists.
    if (Shop_State < 0) return;
    // Tabs and pages are bounds-checked separately, since the two lists may differ in length.
    const auto i = static_cast<std::size_t>(Shop_State);
    if (i < SPRITE_BTN.size() && SPRITE_BTN[i]) SPRITE_BTN[i]->color = equipment::kGreen;
    if (i < UI_SHOP.size() && UI_SHOP[i]) UI_SHOP[i]->SetActive(true);
}

void Shop_Script::SelectBtn(int i) {
    // A tap on the open tab ends here, before the ad call and the sound.
    if (i == Shop_State) return;
    ADManager::Instance().ShowYS();
    Shop_State = i;
    ShowPage();
    PlayUiSound(0);
}

void Shop_Script::GetGold(int gold_num) {
    // The limit has to match the four entries of kPacks.
    if (gold_num < 0 || gold_num > 3) return;
    DataManager* dm = DataManager::Instance();
    if (!dm) return;
    const GoldPack& pack = kPacks[static_cast<std::size_t>(gold_num)];
    GameData& record = dm->gameData;
    if (record.gem >= pack.gems) {
        // Price and gold change together ahead of one save: 120 gems and pack 1 leave 20 gems and
        // add 2500 gold.
        record.gem -= pack.gems;
        record.gold += pack.gold;
        if (!dm->SaveData()) return;  // not stored: the DataManager told the player
        const std::string gold = std::to_string(pack.gold);
        const std::string logText = texts::UiFormat(ui_text::kLogGoldPack, {gold});
        if (RewardManager::instance) RewardManager::instance->GetData(logText);
        if (DebugManager::instance) DebugManager::instance->GetData(logText);
        PlayUiSound(1);
        ShowSystemMessage(texts::InforFormat(infor_text::kGotGold, {gold}), 1);
    } else {
        PlayUiSound(2);
        ShowSystemMessage(texts::Infor(infor_text::kNoGems), 2);
    }
}

void Shop_Script::ShowGemVideo() { ADManager::Instance().ShowVideo("Gem", "Shop_Scrpt", "AdsGem"); }

// Pays 200 gems on every call without checking for a video, so it must run once per earned reward.
void Shop_Script::AdsGem() {
    DataManager* dm = DataManager::Instance();
    if (!dm) return;
    dm->gameData.gem += kVideoGems;
    if (!dm->SaveData()) return;  // not stored: the DataManager told the player
    ShowSystemMessage(texts::InforFormat(infor_text::kGotGems, {std::to_string(kVideoGems)}), 1);
}

void Shop_Script::Describe(engine::TypeBuilder<Shop_Script>& t) {
    t.Field("SPRITE_BTN", &Shop_Script::SPRITE_BTN);
    t.Field("UI_SHOP", &Shop_Script::UI_SHOP);
    t.Field("Shop_State", &Shop_Script::Shop_State);
    t.Message("SelectBtn", &Shop_Script::SelectBtn);
    t.Message("GetGold", &Shop_Script::GetGold);
    t.Message("ShowGemVideo", &Shop_Script::ShowGemVideo);
    t.Message(kAdsGem.name, &Shop_Script::AdsGem);
}
