/*
 * Turns a press of the button into health, and keeps a count for this battle beside the save
 * record's total. Start takes that count from the record once, UsePotion lowers both numbers
 * together, and Update redraws the label and icon from the count, so UsePotion does not touch the
 * widgets. Health is read and written through CurrentBattle(), which the rest of the battle
 * shares.
 */
#include "game/combat/BattlePotion.h"

#include <algorithm>
#include <string>

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/combat/BattleStatus.h"
#include "game/combat/BattleUpgrades.h"
#include "game/data/DataManager.h"
#include "game/data/DataTableManager.h"
#include "game/data/TextIds.h"
#include "game/data/feedback/EffectManager.h"
#include "game/data/feedback/EffectManager_Ingame.h"

namespace {

constexpr int kSoundHeal = 5;     // battle sound of a health pickup
constexpr int kSoundRefused = 2;  // interface sound of a refusal
constexpr int kColourRefused = 2;
const engine::Color kIconFull{1, 1, 1, 1};
const engine::Color kIconEmpty{0.45f, 0.45f, 0.45f, 0.7f};

void Refuse(int inforText) {
    EffectManager* effects = EffectManager::instance.Get();
    if (!effects) return;
    if (DataTableManager* tables = DataTableManager::Instance)
        effects->SystemMessage(tables->GetInfortextData(inforText), kColourRefused);
    effects->AudioPlay(kSoundRefused);
}

}  // namespace

void BattlePotion::Awake() { instance = this; }

void BattlePotion::Start() {
    const DataManager* owner = DataManager::Instance();
    const int owned = owner ? owner->gameData.PotionHave : 0;
    // With 8 owned and a capacity of 5 the battle carries 5, and the other 3 stay in the record. A
    // negative record counts as 0. The clamp needs a capacity of at least 0.
    Carried = std::clamp(owned, 0, battle_upgrades::Value(battle_upgrades::kPotionCapacity));
}

void BattlePotion::Update() {
    const std::string count = std::to_string(Carried);
    if (Label_Count && Label_Count->text != count) Label_Count->text = count;
    if (Sprite_Icon) Sprite_Icon->color = Carried > 0 ? kIconFull : kIconEmpty;
}

void BattlePotion::OnDestroy() {
    // A newer button may have taken over `instance` already; clearing it without this check would
    // drop that one.
    if (instance.Get() == this) instance = nullptr;
}

void BattlePotion::UsePotion() {
    if (!CurrentBattle().Running()) return;
    if (Carried <= 0) return Refuse(infor_text::kNoPotionLeft);
    if (CurrentBattle().Hp >= CurrentBattle().max_hp) return Refuse(infor_text::kHealthFull);
    // Spent after the refusals above, so a refused press costs nothing.
    --Carried;
    CurrentBattle().Hp =
        std::min(CurrentBattle().Hp + battle_upgrades::Value(battle_upgrades::kPotionHealing),
                 CurrentBattle().max_hp);
    if (DataManager* owner = DataManager::Instance()) {
        owner->gameData.PotionHave = std::max(0, owner->gameData.PotionHave - 1);
        owner->SaveData();
    }
    if (EffectManager_Ingame* effects = EffectManager_Ingame::instance.Get())
        effects->AudioPlay(kSoundHeal);
}

void BattlePotion::Describe(engine::TypeBuilder<BattlePotion>& t) {
    t.Field("Label_Count", &BattlePotion::Label_Count);
    t.Field("Sprite_Icon", &BattlePotion::Sprite_Icon);
    t.Message("UsePotion", &BattlePotion::UsePotion);
}
