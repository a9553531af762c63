/*
 * Runs the equipment screen as a small state machine: T_State is the tab, S_State the part or
 * weapon category, NUM_State the grid page and NowSelectedNum the slot or skin looked at. A button
 * message changes these fields or the saved record, and the Refresh methods then redraw what
 * depends on them. State has to be set before RefreshGrid, because the cells read the part and
 * selection back through `instance` as their page is shown again. Slot 0 of a weapon category is
 * the equipped weapon, so equipping means reordering the list. Changes to weapons and gold are
 * saved before the screen reports success.
 */
#include "game/meta/equipment/Equipment_Script.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Message.h"
#include "game/combat/WeaponModels.h"
#include "game/data/DataBaseScript.h"
#include "game/data/DataManager.h"
#include "game/data/DataTableManager.h"
#include "game/data/TextIds.h"
#include "game/data/feedback/UiFeedback.h"
#include "game/data/localization/Texts.h"
#include "game/meta/equipment/EquipmentButtons.h"
#include "game/meta/equipment/EquipmentText.h"
#include "game/meta/equipment/Inventory.h"
#include "game/services/ADManager.h"

using namespace equipment;

namespace {

void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const engine::Ref<engine::UILabel>& label, const std::string& text) {
    if (label) label->text = text;
}

// Shows only objects[index]; an index outside the list hides them all.
void ShowOnly(const Equipment_Script::Objects& objects, int index) {
    // Everything is hidden before the chosen object is shown, so that object is enabled afresh
    // even if it was already visible.
    for (const auto& o : objects) SetShown(o, false);
    if (index >= 0 && index < static_cast<int>(objects.size())) SetShown(objects[index], true);
}

// Tints every sprite white and the one at `index` green.
void TintTabs(const Equipment_Script::Sprites& sprites, int index) {
    for (int i = 0; i < static_cast<int>(sprites.size()); ++i)
        if (sprites[i]) sprites[i]->color = i == index ? kGreen : kWhite;
}

GameData& Record() { return DataManager::Instance()->gameData; }

// The selected slot of category `category`, or an empty slot outside the inventory.
WeaponInvenData_ SlotAt(int category, int slot) {
    // Returns a copy, so writing to the result would not change the record; toupgrade_w goes to
    // the list itself for that reason.
    GameData::Slots* slots = inventory::Of(Record(), category);
    if (!slots || slot < 0 || slot >= static_cast<int>(slots->size())) return {};
    return (*slots)[slot];
}

}  // namespace

// The grid cells find the part and selection through this pointer; until it is set they fall back
// to part 0 and selection 0.
void Equipment_Script::Awake() { instance = this; }

void Equipment_Script::OnDestroy() {
    // Clears the pointer only if it still names this object, so a screen that has already taken
    // over keeps its own registration.
    if (instance.Get() == this) instance = nullptr;
}

void Equipment_Script::Start() {
    // The first frame, so the table owner before this object has parsed its tables.
    EnsureRecordLoaded();
    DressWorn();
    WeaponSellState = 0;
    T_State = 0;
    S_State = 0;
    NUM_State = 0;
    NowSelectedNum = 0;
    RefreshSellState();
    RefreshTabs();
    RefreshGrid();
    ShowOnly(UI_INFOR, T_State);
    RefreshPose();
    RefreshHeldWeapon();
    RefreshWeaponPanel();
    RefreshSkinPanel();
    RefreshTitle();
    // ShowTab is called directly, not through SelectTBTN, so opening on another tab makes no
    // ADManager call and plays no sound.
    if (StartTab != 0) ShowTab(StartTab);
    // Has to follow ShowTab, which sets the part back to 0.
    if (StartTab == 1 && StartPart != 0) ShowPart(StartPart);
}

// The page list follows T_State, so a method that changes tab must set it before asking for pages.
// A tab outside 0 to 3 has no list, and callers must test for null.
const Equipment_Script::Objects* Equipment_Script::Pages() const {
    switch (T_State) {
        case 0:
            return &UI_INVEN_1;
        case 1:
            return &UI_INVEN_2;
        case 2:
            return &UI_INVEN_3;
        case 3:
            return &UI_INVEN_4;
        default:
            return nullptr;
    }
}

void Equipment_Script::RefreshTabs() {
    TintTabs(T_BTN_SPRITE, T_State);
    ShowOnly(UI_SIDE_BTN, T_State);
    const Sprites* side[] = {&S_BTN_SPRITE_1, &S_BTN_SPRITE_2, &S_BTN_SPRITE_3, &S_BTN_SPRITE_4};
    // The range test guards the four-entry array; S_State is the lit button within the current
    // tab's own row.
    if (T_State >= 0 && T_State < 4) TintTabs(*side[T_State], S_State);
}

// On the skin tab the count ends at the last page holding a skin of the current part. With cells 0
// to 8, 9 to 17 and 18 to 26 on three pages and 12 skins, pages one and two hold valid indexes, so
// the result is 2. Other tabs count their whole list.
int Equipment_Script::PagesInUse() const {
    const Objects* pages = Pages();
    const int count = pages ? static_cast<int>(pages->size()) : 0;
    if (T_State != 1) return count;
    // The skin grid pages on only as far as the part has skins: the face guard's one skin
    // needs one page, not the helmets' five.
    int used = 0;
    for (int i = 0; i < count; ++i) {
        const engine::SceneObject* page = (*pages)[i].Get();
        if (!page) continue;
        for (const BTN_Skin* b : page->GetComponentsInChildren<BTN_Skin>(true))
            if (b->num < SkinCount(S_State)) {
                // Overwritten by each later page that qualifies, so an unset page in between does
                // not shorten the count.
                used = i + 1;
                break;
            }
    }
    // At least one page is reported, so the page label never reads "1/0" on this tab.
    return std::max(used, 1);
}

// Looks for the button that carries n instead of dividing by a page size, so pages may hold
// different numbers of cells. Weapon and skin cells are both searched, since the current tab
// decides which kind its pages hold. If no button has n, the first page is returned.
int Equipment_Script::PageOf(int n) const {
    const Objects* pages = Pages();
    if (!pages) return 0;
    for (int i = 0; i < static_cast<int>(pages->size()); ++i) {
        const engine::SceneObject* page = (*pages)[i].Get();
        if (!page) continue;
        for (const BTN_Weapon* b : page->GetComponentsInChildren<BTN_Weapon>(true))
            if (b->num == n) return i;
        for (const BTN_Skin* b : page->GetComponentsInChildren<BTN_Skin>(true))
            if (b->num == n) return i;
    }
    return 0;
}

void Equipment_Script::RefreshGrid() {
    ShowOnly(UI_INVEN_PARENT, T_State);
    const Objects* pages = Pages();
    const int count = PagesInUse();
    if (pages) {
        // Hidden first, so every slot button of the shown page draws itself again.
        for (const auto& page : *pages) SetShown(page, false);
        // A page number outside the pages in use leaves the whole grid hidden.
        if (NUM_State >= 0 && NUM_State < count) SetShown((*pages)[NUM_State], true);
    }
    // Pages count from 0 inside and from 1 on the label: NUM_State 0 of 3 pages reads "1/3".
    SetText(Label_BotNum, std::to_string(NUM_State + 1) + "/" + std::to_string(count));
    // The arrows disappear at either end. toleft and toright change the page without a range check
    // of their own, so this is what keeps NUM_State in bounds.
    SetShown(BTN_LEFT, NUM_State > 0);
    SetShown(BTN_RIGHT, NUM_State < count - 1);
}

void Equipment_Script::RefreshTitle() {
    SetText(Label_TopText, DataBaseScript::DataGet_InvenName_InWeapon(T_State, S_State));
}

void Equipment_Script::RefreshPose() {
    // The weapon panel poses the soldier for its category; the skin panel shows the armor, so
    // the soldier puts the weapon away and stands at rest, arms clear of vest and outfit.
    const bool armed = T_State == 0;
    SetShown(WeaponObject, armed);
    engine::AnimatorControllerRef pose = Ani_Stand;
    if (armed)
        pose = S_State >= 0 && S_State < static_cast<int>(Ani_All.size())
                   ? Ani_All[S_State]
                   : engine::AnimatorControllerRef{};
    // With no pose for the category, or none set for standing, the animator keeps the controller
    // it has.
    if (PlayerAni && pose) PlayerAni->runtimeAnimatorController = pose;
}

void Equipment_Script::RefreshHeldWeapon() {
    // The message carries the category and the weapon number together, because a weapon number is
    // only unique within its category. S_State is read as a weapon category here, which holds on
    // tab 0.
    const std::array<int, 2> gun{S_State, SlotAt(S_State, NowSelectedNum).WeaponNum};
    engine::SendMessage(WeaponObject.Get(), kSetGun_Setting, gun, engine::Delivery::Required);
}

// Fills the panel for the selected slot and stores the two prices that toupgrade_w and tosell_w
// later use. It must therefore run after every change of category, selection or level, or those
// actions would work with the price of another weapon or level.
void Equipment_Script::RefreshWeaponPanel() {
    const int c = S_State;
    const WeaponInvenData_ slot = SlotAt(c, NowSelectedNum);
    const int w = slot.WeaponNum;
    const int lv = slot.Lv;
    const RefWeapon* row =
        DataTableManager::Instance ? DataTableManager::Instance->FindWeapon(c, w) : nullptr;
    // A weapon without a table row is treated as grade 0, which also goes into both price lookups.
    const int g = row ? row->ITEM_RARITY : 0;
    // Of these values, 4 is used as the base damage, 5 as the time between shots and 6 as the clip
    // size.
    const std::array<float, 10> s = DataBaseScript::DataGet_Weapon(c, w);
    // Each level adds a tenth of the base damage. Damage 40 at level 3 gives a bonus of 12; with
    // 0.5 between shots the panel shows (40 + 12) / 0.5 = 104 damage per second.
    const float bonus = static_cast<float>(lv) * (s[4] * 0.1f);

    SetText(Label_1_W_Lv, "+" + std::to_string(lv));
    SetText(Label_1_W_Name, row ? row->ITEM_NAME : std::string());
    engine::SendMessage(Ob_Star_W.Get(), kSetStar, g);
    // No shot interval (no weapon in the slot) shows no damage per second.
    const int dps = s[5] > 0 ? static_cast<int>((s[4] + bonus) / s[5]) : 0;
    SetText(Label_1_W_Dps, std::to_string(dps));
    // Both parts are cut to whole numbers for display only: damage 15 at level 1 has a bonus of
    // 1.5 and shows 1, while the damage per second above uses the full 1.5.
    SetText(Label_1_W_Damage, std::to_string(static_cast<int>(s[4])) + "+" + kBonusColor +
                                  std::to_string(static_cast<int>(bonus)));
    SetText(Label_1_W_FireRate, Decimal(s[5]));
    SetText(Label_1_W_Clip, std::to_string(static_cast<int>(s[6])));
    // A scoped weapon's special is its scope, with the field of view it zooms to.
    SetText(Label_1_W_Speacial,
            row && row->ITEM_SP_NUM == 1
                ? texts::UiFormat(ui_text::kSpecialScope, {std::to_string(row->ITEM_SP_VALUE)})
                : UiText(ui_text::kSpecialNone));

    // The equipped weapon sits in slot 0. It offers neither equip nor sell, which keeps the player
    // from selling the weapon in use through this panel.
    const bool equipped = NowSelectedNum == 0;
    SetShown(BTN_W_EQUIPED, equipped);
    SetShown(BTN_W_EQUIP, !equipped);
    SetShown(BTN_W_SELL, !equipped);
    // The button is still there at level 9, so the last upgrade leads to level 10, where it
    // disappears.
    SetShown(BTN_W_UPGRADE, lv <= 9);

    Price_W_Upgrade = DataBaseScript::DataGet_Price_Upgrade_Weapon(g, lv);
    Price_W_Sell = DataBaseScript::DataGet_Price_Sell_Weapon(g, lv);
    SetText(Label_1_W_Price_Upgrade, std::to_string(Price_W_Upgrade));
    SetText(Label_1_W_Price_Sell, std::to_string(Price_W_Sell));
}

// State 1 is the sale confirmation; any other value shows the normal panel with its other buttons.
void Equipment_Script::RefreshSellState() {
    SetShown(UI_W_SELL, WeaponSellState == 1);
    SetShown(UI_W_NOTSELL, WeaponSellState != 1);
    SetShown(UI_W_SELL_ETCBTN, WeaponSellState != 1);
}

void Equipment_Script::SelectTBTN(int t) {
    // A tap on the open tab does nothing, so the page and selection there are kept.
    if (t == T_State) return;
    ADManager::Instance().ShowYS();
    ShowTab(t);
    PlayUiSound(0);
}

// Switches tab without sound and resets part, page, selection and sale confirmation, since those
// numbers mean something else on each tab. Start uses it as well as SelectTBTN.
void Equipment_Script::ShowTab(int t) {
    T_State = t;
    S_State = 0;
    NUM_State = 0;
    NowSelectedNum = 0;
    WeaponSellState = 0;
    RefreshSellState();
    // A skin looked at on the other tab comes off: the model shows what is worn.
    DressWorn();
    // The skin panel opens on the worn skin of part 0, on its page.
    if (t == 1) {
        NowSelectedNum = SkinInven[0];
        // PageOf searches the current tab's pages, so T_State must already be 1 here. If the worn
        // skin's cell is on the third page, NUM_State becomes 2 and the grid opens there.
        NUM_State = PageOf(NowSelectedNum);
    }
    RefreshTabs();
    RefreshGrid();
    ShowOnly(UI_INFOR, T_State);
    // Comes before RefreshHeldWeapon because it shows WeaponObject again on tab 0, and an inactive
    // object receives no message.
    RefreshPose();
    if (t == 0) {
        RefreshHeldWeapon();
        RefreshWeaponPanel();
    }
    if (t == 1) RefreshSkinPanel();
    RefreshTitle();
}

void Equipment_Script::SelectSBTN(int t) {
    if (t == S_State) return;
    ADManager::Instance().ShowYS();
    S_State = t;
    // The new category opens on its first page with slot 0 selected, which is its equipped weapon.
    NUM_State = 0;
    NowSelectedNum = 0;
    RefreshTabs();
    RefreshGrid();
    RefreshHeldWeapon();
    RefreshPose();
    RefreshWeaponPanel();
    RefreshTitle();
    PlayUiSound(0);
}

// Selects a slot but leaves the page alone, so a caller that jumps to a slot on another page must
// set NUM_State first.
void Equipment_Script::SelectI_Btn(int t) {
    if (t == NowSelectedNum) return;
    NowSelectedNum = t;
    RefreshTabs();
    // Showing the page again is what moves the green frame: each cell compares its num with
    // NowSelectedNum as it is enabled.
    RefreshGrid();
    RefreshHeldWeapon();
    RefreshWeaponPanel();
    PlayUiSound(0);
}

void Equipment_Script::toright() {
    ++NUM_State;
    RefreshGrid();
    PlayUiSound(0);
}

void Equipment_Script::toleft() {
    --NUM_State;
    RefreshGrid();
    PlayUiSound(0);
}

// Equips by moving the selected slot to the front of its category's list; no separate record of
// the equipped weapon is changed here.
void Equipment_Script::toselect_weapon() {
    GameData::Slots* slots = inventory::Of(Record(), S_State);
    if (!slots) return;
    inventory::MoveToFront(*slots, NowSelectedNum);
    if (!DataManager::Instance()->SaveData()) return;  // the player was told
    NUM_State = PageOf(0);  // the panel turns to slot 0: so does the grid, framing it
    // The equip button is hidden while slot 0 is selected, so the selection really changes here
    // and SelectI_Btn goes on to redraw the grid, held weapon and panel.
    SelectI_Btn(0);
    PlayUiSound(3);
}

void Equipment_Script::toupgrade_w() {
    GameData& record = Record();
    GameData::Slots* slots = inventory::Of(record, S_State);
    if (!slots || NowSelectedNum < 0 || NowSelectedNum >= static_cast<int>(slots->size())) return;
    // Gold equal to the price is enough: 500 gold against a price of 500 passes and leaves 0. A
    // refusal changes nothing in the record.
    if (record.gold < Price_W_Upgrade) {
        PlayUiSound(2);
        ShowSystemMessage(InforText(infor_text::kNoGold), 2);
        return;
    }
    // Price_W_Upgrade was worked out for the level before this step; the RefreshWeaponPanel call
    // below replaces it with the price of the next level.
    record.gold -= Price_W_Upgrade;
    (*slots)[NowSelectedNum].Lv += 1;
    if (!DataManager::Instance()->SaveData()) return;  // the player was told
    RefreshTabs();
    RefreshGrid();
    RefreshHeldWeapon();
    RefreshWeaponPanel();
    PlayUiSound(1);
    ShowSystemMessage(InforText(infor_text::kUpgradeDone), 1);
}

// Only opens the confirmation. The sale itself happens in tosell_w, and tox_weaponsell goes back
// without touching the record.
void Equipment_Script::tosell_inven() {
    WeaponSellState = 1;
    RefreshSellState();
}

void Equipment_Script::tox_weaponsell() {
    WeaponSellState = 0;
    RefreshSellState();
}

void Equipment_Script::tosell_w() {
    GameData& record = Record();
    GameData::Slots* slots = inventory::Of(record, S_State);
    if (!slots) return;
    // The price must be taken before SelectI_Btn below, which refreshes the panel and overwrites
    // Price_W_Sell with the value of the weapon now in slot 0.
    record.gold += Price_W_Sell;
    inventory::RemoveAt(*slots, NowSelectedNum);
    if (!DataManager::Instance()->SaveData()) return;  // the player was told
    NUM_State = PageOf(0);  // the panel turns to slot 0: so does the grid, framing it
    SelectI_Btn(0);
    // The confirmation is closed only after a successful save, once the panel already shows slot
    // 0.
    WeaponSellState = 0;
    RefreshSellState();
    PlayUiSound(1);
    ShowSystemMessage(InforText(infor_text::kWeaponSold), 1);
}

// Scene data and button messages refer to these members by the quoted names, so renaming a string
// here breaks whatever still uses the old one, even though the code compiles.
void Equipment_Script::Describe(engine::TypeBuilder<Equipment_Script>& t) {
    t.Field("Max_Skin_Upgrade", &Equipment_Script::Max_Skin_Upgrade);
    t.Field("StartTab", &Equipment_Script::StartTab);
    t.Field("StartPart", &Equipment_Script::StartPart);
    t.Field("PlayerObject", &Equipment_Script::PlayerObject);
    t.Field("WeaponObject", &Equipment_Script::WeaponObject);
    t.Field("PlayerAni", &Equipment_Script::PlayerAni);
    t.Field("Ani_All", &Equipment_Script::Ani_All);
    t.Field("Ani_Stand", &Equipment_Script::Ani_Stand);
    t.Field("T_State", &Equipment_Script::T_State);
    t.Field("S_State", &Equipment_Script::S_State);
    t.Field("NUM_State", &Equipment_Script::NUM_State);
    t.Field("NowSelectedNum", &Equipment_Script::NowSelectedNum);
    t.Field("WeaponSellState", &Equipment_Script::WeaponSellState);
    t.Field("UI_W_NOTSELL", &Equipment_Script::UI_W_NOTSELL);
    t.Field("UI_W_SELL", &Equipment_Script::UI_W_SELL);
    t.Field("UI_W_SELL_ETCBTN", &Equipment_Script::UI_W_SELL_ETCBTN);
    t.Field("T_BTN_SPRITE", &Equipment_Script::T_BTN_SPRITE);
    t.Field("S_BTN_SPRITE_1", &Equipment_Script::S_BTN_SPRITE_1);
    t.Field("S_BTN_SPRITE_2", &Equipment_Script::S_BTN_SPRITE_2);
    t.Field("S_BTN_SPRITE_3", &Equipment_Script::S_BTN_SPRITE_3);
    t.Field("S_BTN_SPRITE_4", &Equipment_Script::S_BTN_SPRITE_4);
    t.Field("UI_SIDE_BTN", &Equipment_Script::UI_SIDE_BTN);
    t.Field("Label_TopText", &Equipment_Script::Label_TopText);
    t.Field("Label_BotNum", &Equipment_Script::Label_BotNum);
    t.Field("BTN_RIGHT", &Equipment_Script::BTN_RIGHT);
    t.Field("BTN_LEFT", &Equipment_Script::BTN_LEFT);
    t.Field("UI_INVEN_PARENT", &Equipment_Script::UI_INVEN_PARENT);
    t.Field("UI_INVEN_1", &Equipment_Script::UI_INVEN_1);
    t.Field("UI_INVEN_2", &Equipment_Script::UI_INVEN_2);
    t.Field("UI_INVEN_3", &Equipment_Script::UI_INVEN_3);
    t.Field("UI_INVEN_4", &Equipment_Script::UI_INVEN_4);
    t.Field("UI_INFOR", &Equipment_Script::UI_INFOR);
    t.Field("SkinInven", &Equipment_Script::SkinInven);
    t.Field("Label_1_W_Lv", &Equipment_Script::Label_1_W_Lv);
    t.Field("Label_1_W_Name", &Equipment_Script::Label_1_W_Name);
    t.Field("Ob_Star_W", &Equipment_Script::Ob_Star_W);
    t.Field("Label_1_W_Dps", &Equipment_Script::Label_1_W_Dps);
    t.Field("Label_1_W_Damage", &Equipment_Script::Label_1_W_Damage);
    t.Field("Label_1_W_FireRate", &Equipment_Script::Label_1_W_FireRate);
    t.Field("Label_1_W_Clip", &Equipment_Script::Label_1_W_Clip);
    t.Field("Label_1_W_Speacial", &Equipment_Script::Label_1_W_Speacial);
    t.Field("Label_1_W_Price_Upgrade", &Equipment_Script::Label_1_W_Price_Upgrade);
    t.Field("Label_1_W_Price_Sell", &Equipment_Script::Label_1_W_Price_Sell);
    t.Field("BTN_W_EQUIP", &Equipment_Script::BTN_W_EQUIP);
    t.Field("BTN_W_EQUIPED", &Equipment_Script::BTN_W_EQUIPED);
    t.Field("BTN_W_UPGRADE", &Equipment_Script::BTN_W_UPGRADE);
    t.Field("BTN_W_SELL", &Equipment_Script::BTN_W_SELL);
    t.Field("Price_W_Upgrade", &Equipment_Script::Price_W_Upgrade);
    t.Field("Price_W_Sell", &Equipment_Script::Price_W_Sell);
    t.Field("Label_S_Lv", &Equipment_Script::Label_S_Lv);
    t.Field("Label_S_Name", &Equipment_Script::Label_S_Name);
    t.Field("Label_S_HP", &Equipment_Script::Label_S_HP);
    t.Field("Label_S_SHIELD", &Equipment_Script::Label_S_SHIELD);
    t.Field("Label_S_MOVESPEED", &Equipment_Script::Label_S_MOVESPEED);
    t.Field("Label_S_CSPEACIAL", &Equipment_Script::Label_S_CSPEACIAL);
    t.Field("Label_S_Price_Upgrade", &Equipment_Script::Label_S_Price_Upgrade);
    t.Field("Label_S_Price_Buy", &Equipment_Script::Label_S_Price_Buy);
    t.Field("Sprite_S_Price_Type", &Equipment_Script::Sprite_S_Price_Type);
    t.Field("BTN_S_EQUIP", &Equipment_Script::BTN_S_EQUIP);
    t.Field("BTN_S_EQUIPED", &Equipment_Script::BTN_S_EQUIPED);
    t.Field("BTN_S_UPGRADE", &Equipment_Script::BTN_S_UPGRADE);
    t.Field("BTN_S_BUY", &Equipment_Script::BTN_S_BUY);
    t.Field("Price_S_Buy_Type", &Equipment_Script::Price_S_Buy_Type);
    t.Field("price_s_buy", &Equipment_Script::price_s_buy);
    t.Field("price_s_upgrade", &Equipment_Script::price_s_upgrade);
    t.Field("price_s_ins_upgrade", &Equipment_Script::price_s_ins_upgrade);
    // Handlers with an int parameter take the number their button sends: a tab for SelectTBTN, a
    // part for SelectSBTN, a slot for SelectI_Btn. The action handlers take none and work on the
    // current selection.
    t.Message("SelectTBTN", &Equipment_Script::SelectTBTN);
    t.Message("SelectSBTN", &Equipment_Script::SelectSBTN);
    t.Message("SelectI_Btn", &Equipment_Script::SelectI_Btn);
    t.Message("toselect_weapon", &Equipment_Script::toselect_weapon);
    t.Message("toupgrade_w", &Equipment_Script::toupgrade_w);
    t.Message("tosell_inven", &Equipment_Script::tosell_inven);
    t.Message("tox_weaponsell", &Equipment_Script::tox_weaponsell);
    t.Message("tosell_w", &Equipment_Script::tosell_w);
    t.Message("toright", &Equipment_Script::toright);
    t.Message("toleft", &Equipment_Script::toleft);
    t.Message("SelectSBTN_C", &Equipment_Script::SelectSBTN_C);
    t.Message("Select_S_Btn", &Equipment_Script::Select_S_Btn);
    t.Message("toselect_Skin", &Equipment_Script::toselect_Skin);
    t.Message("toupgrade_s", &Equipment_Script::toupgrade_s);
    t.Message("buy_s", &Equipment_Script::buy_s);
}
