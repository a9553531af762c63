/*
 * Turns a press on a box button into a stored weapon and a reveal. The five button handlers differ
 * only in the payment kind and the odds they pass to Draw, which first goes through its refusals,
 * then rolls, and only then changes the player's record and saves it. After the save it creates
 * the card, sends it the category and weapon number, and starts the wait that hides the controls.
 * The card looks up the weapon in the data tables by itself, so it needs nothing else from the
 * draw.
 */
#include "game/meta/equipment/Weapon_Draw.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Message.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/data/DataBaseScript.h"
#include "game/data/DataManager.h"
#include "game/data/DataTableManager.h"
#include "game/data/TextIds.h"
#include "game/data/feedback/UiFeedback.h"
#include "game/meta/equipment/EquipmentText.h"
#include "game/meta/equipment/Inventory.h"
#include "game/services/SocialManager.h"

using namespace equipment;

namespace {

GameData& Record() { return DataManager::Instance()->gameData; }

// Equals the default lifeTime of Weapon_Draw_Item. The two run separately, so changing one alone
// makes the controls return before or after the card leaves.
constexpr float kRevealSeconds = 6;

int DrawAt(int rarity, int tp) {
    // Achievements 5 to 8 for a weapon of rarity 2 to 5.
    if (rarity >= 2 && rarity <= 5) SocialManager::AchieveEnd(rarity + 3);
    return DataBaseScript::WeaponDraw(rarity, tp);
}

}  // namespace

void Weapon_Draw::Awake() { instance = this; }

void Weapon_Draw::OnDestroy() {
    // Clears the reference only if it still points here, so another instance that has since
    // registered itself stays reachable.
    if (instance.Get() == this) instance = nullptr;
}

void Weapon_Draw::Start() {
    EnsureRecordLoaded();
    // The labels show the same fields that Draw tests and deducts, so the price shown is the price
    // charged.
    if (Label_Price_Normal) Label_Price_Normal->text = std::to_string(Price_Normal);
    if (Label_Price_Primium) Label_Price_Primium->text = std::to_string(Price_Primium);
}

// Every category needs room because the category is rolled only after this check. Inventories are
// packed, so looking at the last slot is enough: if slot 99 is empty, there is space. An inventory
// with fewer than 100 slots counts as full.
bool Weapon_Draw::CheckAllInven() {
    GameData& record = Record();
    for (int c = 0; c < inventory::kCategories; ++c) {
        const GameData::Slots* slots = inventory::Of(record, c);
        if (slots->size() < inventory::kSlots || (*slots)[inventory::kSlots - 1].WeaponNum != 0)
            return false;
    }
    return true;
}

// Taking the lowest empty slot keeps the inventory packed: with slots 0 to 11 occupied the weapon
// goes into 12. Draw calls this after CheckAllInven, when slot 99 is known to be empty, so a slot
// is found there.
int Weapon_Draw::CheckArray_Weapon(int wtype) {
    const GameData::Slots* slots = inventory::Of(Record(), wtype);
    const int k = slots ? inventory::FirstEmpty(*slots) : -1;
    return k < 0 ? 1 : k;
}

// Two rolls in a row: the box kind decides the rarity, then a weapon of that rarity is drawn
// within category tp.
int Weapon_Draw::DrawNormal(int tp) { return DrawAt(DataBaseScript::NormalPersent(), tp); }

int Weapon_Draw::DrawPremium(int tp) { return DrawAt(DataBaseScript::PremiumPersent(), tp); }

void Weapon_Draw::todraw_n() { Draw(Pay::Gold, false); }
void Weapon_Draw::todraw_p() { Draw(Pay::Gems, true); }
void Weapon_Draw::todraw_n_t() { Draw(Pay::NormalToken, false); }
void Weapon_Draw::todraw_p_t() { Draw(Pay::PremiumToken, true); }
void Weapon_Draw::todraw_n_reelcastads() { Draw(Pay::Free, false); }

void Weapon_Draw::Draw(Pay pay, bool premium) {
    if (!CheckAllInven()) {
        ShowSystemMessage(InforText(infor_text::kInventoryFull), 2);
        return;
    }
    GameData& record = Record();
    // This switch only tests. Nothing is taken yet, because the roll below may still find no
    // weapon.
    switch (pay) {
        case Pay::Gold:
            if (record.gold < Price_Normal)
                return ShowSystemMessage(InforText(infor_text::kDrawNoGold), 2);
            break;
        case Pay::Gems:
            if (record.gem < Price_Primium)
                return ShowSystemMessage(InforText(infor_text::kDrawNoGems), 2);
            break;
        case Pay::NormalToken:
            if (record.scroll[0] < 1)
                return ShowSystemMessage(InforText(infor_text::kDrawNoBoxes), 2);
            break;
        case Pay::PremiumToken:
            if (record.scroll[1] < 1)
                return ShowSystemMessage(InforText(infor_text::kDrawNoBoxes), 2);
            break;
        case Pay::Free:
            break;
    }
    // The category comes first, since both the slot and the weapon depend on it.
    const int c = engine::Random::Range(0, inventory::kCategories);
    const int k = CheckArray_Weapon(c);
    const int w = premium ? DrawPremium(c) : DrawNormal(c);
    if (w == 0) {
        // The tables lack a weapon of the drawn rarity in this category: a box that gives
        // nothing costs nothing.
        engine::Log("Weapon draw: no weapon of the drawn rarity in category " + std::to_string(c) +
                    (premium ? " (premium box)" : " (normal box)") + "; nothing was paid");
        ShowSystemMessage(InforText(infor_text::kDrawUnavailable), 2);
        return;
    }

    // Mirrors the tests above case by case; a new payment kind needs an entry in both switches, or
    // it would be accepted without being charged.
    switch (pay) {
        case Pay::Gold:
            record.gold -= Price_Normal;
            break;
        case Pay::Gems:
            record.gem -= Price_Primium;
            break;
        case Pay::NormalToken:
            record.scroll[0] -= 1;
            break;
        case Pay::PremiumToken:
            record.scroll[1] -= 1;
            break;
        case Pay::Free:
            break;
    }
    (*inventory::Of(record, c))[k].WeaponNum = w;
    record.Infor_GetWeapons += 1;
    // The payment and the weapon are one write of the record: both are stored or neither, and
    // the weapon is shown only once it is the player's.
    if (!DataManager::Instance()->SaveData()) return;  // the player was told

    // Without a card template the draw still counts, and the controls are still hidden for the
    // usual time.
    if (WeaponDrawOb) {
        engine::SceneObject* card = world().Instantiate(WeaponDrawOb);
        engine::SendMessage(card, kSetUI_Weapon, std::array<int, 2>{c, w});
    }
    StartRoutine(Drawing(), "Drawing");
}

engine::Routine Weapon_Draw::Drawing() {
    if (SHOPUI) SHOPUI->SetActive(false);
    co_await engine::Seconds(kRevealSeconds);
    if (SHOPUI) SHOPUI->SetActive(true);
}

void Weapon_Draw::Describe(engine::TypeBuilder<Weapon_Draw>& t) {
    t.Field("Price_Normal", &Weapon_Draw::Price_Normal);
    t.Field("Price_Primium", &Weapon_Draw::Price_Primium);
    t.Field("Label_Price_Normal", &Weapon_Draw::Label_Price_Normal);
    t.Field("Label_Price_Primium", &Weapon_Draw::Label_Price_Primium);
    t.Field("WeaponDrawOb", &Weapon_Draw::WeaponDrawOb);
    t.Field("SHOPUI", &Weapon_Draw::SHOPUI);
    t.Message("todraw_n", &Weapon_Draw::todraw_n);
    t.Message("todraw_p", &Weapon_Draw::todraw_p);
    t.Message("todraw_n_t", &Weapon_Draw::todraw_n_t);
    t.Message("todraw_p_t", &Weapon_Draw::todraw_p_t);
    t.Message("todraw_n_reelcastads", &Weapon_Draw::todraw_n_reelcastads);
}

void Weapon_Draw_Item::Start() {
    // The card leaves once the reveal is over.
    engine::Destroy(&sceneObject(), lifeTime);
}

// A weapon without a table row gives rarity 0: all stars empty, no name, and the glow keeps its
// colour. Rarity 3 fills stars 0 to 2 and takes kGlow[2], green.
void Weapon_Draw_Item::SetUI_Weapon(std::array<int, 2> getdata) {
    const int c = getdata[0];
    const int w = getdata[1];
    if (c < 0 || c > 3) return;
    const RefWeapon* row =
        DataTableManager::Instance ? DataTableManager::Instance->FindWeapon(c, w) : nullptr;
    const int g = row ? row->ITEM_RARITY : 0;
    for (int i = 0; i < static_cast<int>(Sprite_Star.size()); ++i)
        if (Sprite_Star[i]) Sprite_Star[i]->spriteName = i < g ? "star_full" : "star_empty";
    if (Label_Weapon) Label_Weapon->text = row ? row->ITEM_NAME : std::string();
    if (Sprite_Weapon) Sprite_Weapon->spriteName = WeaponFrame(c, w);
    static const engine::Color kGlow[] = {kWhite, kBlue, kGreen, kYellow, kRed};
    if (Sprite_Glow && g >= 1 && g <= 5) Sprite_Glow->color = kGlow[g - 1];
}

void Weapon_Draw_Item::Describe(engine::TypeBuilder<Weapon_Draw_Item>& t) {
    t.Field("Sprite_Weapon", &Weapon_Draw_Item::Sprite_Weapon);
    t.Field("Label_Weapon", &Weapon_Draw_Item::Label_Weapon);
    t.Field("Sprite_Glow", &Weapon_Draw_Item::Sprite_Glow);
    t.Field("Sprite_Star", &Weapon_Draw_Item::Sprite_Star);
    t.Field("lifeTime", &Weapon_Draw_Item::lifeTime);
    // This name has to match kSetUI_Weapon, the message Draw sends to the card.
    t.Message("SetUI_Weapon", &Weapon_Draw_Item::SetUI_Weapon);
}
