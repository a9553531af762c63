// The skin panel of the equipment screen: armor parts, preview on the model, buying,
// upgrading and wearing skins.
#include <array>
#include <string>

#include "engine/core/Message.h"
#include "game/data/DataBaseScript.h"
#include "game/data/DataManager.h"
#include "game/data/DataTableManager.h"
#include "game/data/TextIds.h"
#include "game/data/feedback/UiFeedback.h"
#include "game/meta/equipment/EquipmentText.h"
#include "game/meta/equipment/Equipment_Script.h"
#include "game/meta/equipment/Inventory.h"

using namespace equipment;

namespace {

void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Scene references may be unset, so every label write in the panel goes through this check and a
// missing label is skipped.
void SetText(const engine::Ref<engine::UILabel>& label, const std::string& text) {
    if (label) label->text = text;
}

GameData& Record() { return DataManager::Instance()->gameData; }

// Can be null, at least while there is no DataTableManager, so RefreshSkinPanel gives each value
// it takes from the row a fallback.
const RefSkin* SkinRow(int part, int index) {
    return DataTableManager::Instance
               ? DataTableManager::Instance->FindSkin(tables::SkinId(part, index))
               : nullptr;
}

// An unknown part or an index outside the array counts as not owned, so the panel can ask about
// whatever is selected without a check of its own.
bool Owned(int part, int index) {
    const GameData::Flags* have = inventory::SkinHaveOf(Record(), part);
    return have && index >= 0 && index < static_cast<int>(have->size()) && (*have)[index];
}

int LevelOf(int part, int index) {
    const GameData::Ints* lv = inventory::SkinLvOf(Record(), part);
    return lv && index >= 0 && index < static_cast<int>(lv->size()) ? (*lv)[index] : 0;
}

// Gives -1 for a part the record has no entry for; that equals no valid skin index, so nothing
// shows as worn there.
int Worn(int part) {
    const GameData::Ints& worn = Record().SelectedSkin;
    return part >= 0 && part < static_cast<int>(worn.size()) ? worn[part] : -1;
}

}  // namespace

// The counts stand in part order, as the prefixes in SkinPrefix do. A new part needs an entry in
// both tables and a higher bound in both tests.
int Equipment_Script::SkinCount(int part) {
    static constexpr int kCounts[] = {38, 54, 1, 5, 1};
    return part >= 0 && part < 5 ? kCounts[part] : 0;
}

const char* Equipment_Script::SkinPrefix(int part) {
    static constexpr const char* kPrefixes[] = {"C_S_", "C_H_", "C_FA_", "C_B_", "C_F_"};
    return part >= 0 && part < 5 ? kPrefixes[part] : "";
}

bool Equipment_Script::Highlighted(int part, int figure) {
    // Outfits feature health and speed, boots shield and speed, the other parts shield.
    switch (figure) {
        case 0:
            return part == 0;
        case 1:
            return part >= 1 && part <= 4;
        case 2:
            return part == 0 || part == 4;
        default:
            return false;
    }
}

// The bonus is a tenth of v per level, cut to a whole number and shown beside v, not added to it.
// With v 50 at level 3, b is 15 and a featured figure reads 50+15 after the colour code. With v 5
// at level 1, 0.5 is cut to 0 and it reads +5. Other figures show +v at every level.
std::string Equipment_Script::SkinFigure(int v, int lv, bool highlighted, bool percent) {
    const int b = static_cast<int>(static_cast<float>(v) * 0.1f * static_cast<float>(lv));
    std::string text;
    if (!highlighted)
        text = "+" + std::to_string(v);
    else if (b == 0)
        text = std::string(kBonusColor) + "+" + std::to_string(v);
    else
        text = std::string(kBonusColor) + std::to_string(v) + "+" + std::to_string(b);
    if (percent) text += "%";
    return text;
}

// Sends all six entries, not just a changed one, so the whole of SkinInven reaches the model
// whatever was sent before.
void Equipment_Script::DressModel() {
    for (int i = 0; i < 6; ++i) {
        const std::array<int, 2> skin{i, SkinInven[i]};
        engine::SendMessage(PlayerObject.Get(), kSetSkinOb, skin, engine::Delivery::Required);
    }
}

// Undoes a preview by overwriting SkinInven from the record, which is only read. Parts beyond the
// end of SelectedSkin fall back to skin 0.
void Equipment_Script::DressWorn() {
    const GameData& record = Record();
    for (int i = 0; i < 6; ++i)
        SkinInven[i] =
            i < static_cast<int>(record.SelectedSkin.size()) ? record.SelectedSkin[i] : 0;
    DressModel();
}

// Besides filling the labels, this stores the price type and prices that buy_s and toupgrade_s
// charge. A change of part, skin or level has to pass through here before the next press, or the
// price of the earlier state would be taken.
void Equipment_Script::RefreshSkinPanel() {
    const int p = S_State;
    const int s = NowSelectedNum;
    const RefSkin* row = SkinRow(p, s);
    const int lv = LevelOf(p, s);
    // Without a row the type becomes 2, which hides the buy button and makes buy_s return, so the
    // fallback price of 0 cannot be used for a purchase.
    Price_S_Buy_Type = row ? row->PRICE_TYPE : 2;
    price_s_buy = row ? row->BUY_PRICE : 0;
    price_s_ins_upgrade = row ? row->UPGRADE_PRICE : 0;
    price_s_upgrade = DataBaseScript::DataGet_Price_Upgrade_Skin_New(price_s_ins_upgrade, lv);

    SetText(Label_S_Lv, "+" + std::to_string(lv));
    SetText(Label_S_Name, row ? row->ITEM_NAME : std::string());
    SetText(Label_S_HP, SkinFigure(row ? row->ITEM_HP : 0, lv, Highlighted(p, 0), false));
    SetText(Label_S_SHIELD, SkinFigure(row ? row->ITEM_SHIELD : 0, lv, Highlighted(p, 1), false));
    SetText(Label_S_MOVESPEED,
            SkinFigure(row ? row->ITEM_MOVESPEED : 0, lv, Highlighted(p, 2), true));
    SetText(Label_S_CSPEACIAL, UiText(ui_text::kSpecialNone));

    // Equip and equipped exclude each other and both need ownership; skin 0 is never offered an
    // upgrade. With Max_Skin_Upgrade 10, skin 3 owned at level 10 but not worn shows the equip
    // button alone.
    const bool owned = Owned(p, s);
    const bool worn = owned && s == Worn(p);
    SetShown(BTN_S_EQUIP, owned && !worn);
    SetShown(BTN_S_EQUIPED, worn);
    SetShown(BTN_S_UPGRADE, owned && lv < Max_Skin_Upgrade && s != 0);
    SetShown(BTN_S_BUY, !owned && Price_S_Buy_Type != 2);

    SetText(Label_S_Price_Buy, std::to_string(price_s_buy));
    SetText(Label_S_Price_Upgrade, std::to_string(price_s_upgrade));
    if (Price_S_Buy_Type == 1) {
        if (Sprite_S_Price_Type) Sprite_S_Price_Type->spriteName = "Gem_01";
        if (Label_S_Price_Buy) Label_S_Price_Buy->color = kCyan;
    } else if (Price_S_Buy_Type == 0) {
        if (Sprite_S_Price_Type) Sprite_S_Price_Type->spriteName = "Gold_01";
        if (Label_S_Price_Buy) Label_S_Price_Buy->color = kYellow;
    }
}

// Pressing the part already open keeps its previewed skin, which ShowPart would take off.
void Equipment_Script::SelectSBTN_C(int t) {
    if (t == S_State) return;
    ShowPart(t);
    PlayUiSound(0);
}

void Equipment_Script::ShowPart(int t) {
    S_State = t;
    // The part opens on its worn skin, on its page, and a skin looked at on another part
    // comes off.
    DressWorn();
    // Read after DressWorn, so it is the worn skin and not an earlier preview. The page is derived
    // from this number, so it follows.
    NowSelectedNum = t >= 0 && t < static_cast<int>(SkinInven.size()) ? SkinInven[t] : 0;
    NUM_State = PageOf(NowSelectedNum);
    RefreshTabs();
    RefreshGrid();
    RefreshSkinPanel();
    RefreshTitle();
}

// Only a preview: SkinInven changes but the record does not, so a skin not yet owned can be tried
// on.
void Equipment_Script::Select_S_Btn(int s) {
    if (s == NowSelectedNum) return;
    NowSelectedNum = s;
    if (S_State >= 0 && S_State < static_cast<int>(SkinInven.size())) SkinInven[S_State] = s;
    DressModel();
    RefreshTabs();
    RefreshGrid();
    RefreshSkinPanel();
    PlayUiSound(0);
}

void Equipment_Script::toselect_Skin() {
    GameData& record = Record();
    if (S_State < 0 || S_State >= inventory::kParts) return;
    // SkinInven already took this skin when it was selected, so the model is not dressed again.
    record.SelectedSkin[S_State] = NowSelectedNum;
    if (!DataManager::Instance()->SaveData()) return;  // the player was told
    RefreshGrid();
    RefreshSkinPanel();
    PlayUiSound(3);
}

void Equipment_Script::toupgrade_s() {
    GameData& record = Record();
    GameData::Ints* levels = inventory::SkinLvOf(record, S_State);
    if (!levels || NowSelectedNum < 0 || NowSelectedNum >= static_cast<int>(levels->size())) return;
    // Gold equal to the price is enough: 500 gold pays a price of 500 and leaves 0.
    if (record.gold < price_s_upgrade) {
        PlayUiSound(2);
        ShowSystemMessage(InforText(infor_text::kNoGold), 2);
        return;
    }
    record.gold -= price_s_upgrade;
    (*levels)[NowSelectedNum] += 1;
    if (!DataManager::Instance()->SaveData()) return;  // the player was told
    RefreshTabs();
    RefreshGrid();
    // Also works out the price from the new level, which the next press will charge.
    RefreshSkinPanel();
    PlayUiSound(1);
    ShowSystemMessage(InforText(infor_text::kUpgradeDone), 1);
}

void Equipment_Script::buy_s() {
    GameData& record = Record();
    GameData::Flags* have = inventory::SkinHaveOf(record, S_State);
    if (!have || NowSelectedNum < 0 || NowSelectedNum >= static_cast<int>(have->size())) return;
    // Each currency is tested before anything is deducted, so a refusal leaves the record
    // unchanged. The deduction and the owned flag then go into one save.
    if (Price_S_Buy_Type == 1) {
        if (record.gem < price_s_buy) {
            PlayUiSound(2);
            ShowSystemMessage(InforText(infor_text::kNoGems), 2);
            return;
        }
        record.gem -= price_s_buy;
    } else if (Price_S_Buy_Type == 0) {
        if (record.gold < price_s_buy) {
            PlayUiSound(2);
            ShowSystemMessage(InforText(infor_text::kNoGold), 2);
            return;
        }
        record.gold -= price_s_buy;
    } else {
        return;  // not for sale
    }
    (*have)[NowSelectedNum] = true;
    if (!DataManager::Instance()->SaveData()) return;  // the player was told
    PlayUiSound(1);
    ShowSystemMessage(InforText(infor_text::kPurchaseDone), 1);
    DressModel();
    RefreshTabs();
    RefreshGrid();
    // Buying does not put the skin on in the record: SelectedSkin stays as it was, and wearing it
    // takes a separate press handled by toselect_Skin.
    RefreshSkinPanel();
}
