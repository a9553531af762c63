/*
 * Draws the cells, counters and star rows of the equipment screen from the saved record and the
 * controller's current part and selection. Grid cells read the record again on each Refresh, so a
 * change in it shows only once a cell is redrawn; the controller brings that about by hiding a
 * page and showing it again. Start makes the first draw and raises a flag, and OnEnable draws only
 * when that flag is up. A skin cell runs its soul counter before it reads ownership, because the
 * counter can grant the outfit and save the record.
 */
#include "game/meta/equipment/EquipmentButtons.h"

#include <string>

#include "engine/core/Message.h"
#include "game/data/DataManager.h"
#include "game/data/DataTableManager.h"
#include "game/meta/equipment/EquipmentText.h"
#include "game/meta/equipment/Equipment_Script.h"
#include "game/meta/equipment/Inventory.h"

using namespace equipment;

namespace {

void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

GameData& Record() { return DataManager::Instance()->gameData; }

// Without a controller the cells draw as part 0 with selection 0, so cell 0 gets the green frame.
int ControllerPart() {
    return Equipment_Script::instance ? Equipment_Script::instance->S_State : 0;
}
int ControllerSelection() {
    return Equipment_Script::instance ? Equipment_Script::instance->NowSelectedNum : 0;
}

}  // namespace

void BTN_Weapon::Start() {
    ButtonMessage::Start();
    FirstRun = true;
    Refresh();
}

void BTN_Weapon::OnEnable() {
    ButtonMessage::OnEnable();
    // Enabled before Start has run, the cell draws nothing here; Start sets FirstRun and makes the
    // first draw itself.
    if (FirstRun) Refresh();
}

void BTN_Weapon::Refresh() {
    const int category = ControllerPart();
    const GameData::Slots* slots = inventory::Of(Record(), category);
    // An unknown category or a num outside the list reads as an empty slot: with 20 slots, num 19
    // is the last one read and num 20 draws empty.
    const WeaponInvenData_ slot = slots && num >= 0 && num < static_cast<int>(slots->size())
                                      ? (*slots)[num]
                                      : WeaponInvenData_{};
    const int w = slot.WeaponNum;
    if (Sprite_Item) Sprite_Item->spriteName = WeaponFrame(category, w);
    // Weapon number 0 marks an empty slot. ACTIVE_BUTTON follows it, and ClickAllowed returns that
    // flag, so an empty slot can't be selected by a tap.
    if (w != 0) {
        if (Label_Plus) Label_Plus->text = "+" + std::to_string(slot.Lv);
        ACTIVE_BUTTON = true;
        SetShown(StarOb, true);
        // A weapon without a table row still counts as occupied and shows zero full stars.
        const RefWeapon* row = DataTableManager::Instance
                                   ? DataTableManager::Instance->FindWeapon(category, w)
                                   : nullptr;
        // Told directly, not by message: when the page is shown again this runs before the
        // star row below it is active, and an inactive object receives no message.
        if (SetGradeStar* stars = StarOb ? StarOb->GetComponent<SetGradeStar>() : nullptr)
            stars->SetStar(row ? static_cast<int>(row->ITEM_RARITY) : 0);
    } else {
        if (Label_Plus) Label_Plus->text.clear();
        ACTIVE_BUTTON = false;
        SetShown(StarOb, false);
    }
    // The frame compares slot numbers, not weapons, so two slots holding the same weapon are never
    // both green.
    if (Sprite_Color) Sprite_Color->color = num == ControllerSelection() ? kGreen : kWhite;
}

void BTN_Weapon::Describe(engine::TypeBuilder<BTN_Weapon>& t) {
    t.Inherit<ButtonMessage>();
    t.Field("num", &BTN_Weapon::num);
    t.Field("StarOb", &BTN_Weapon::StarOb);
    t.Field("FrameOb", &BTN_Weapon::FrameOb);
    t.Field("Sprite_Item", &BTN_Weapon::Sprite_Item);
    t.Field("Sprite_Color", &BTN_Weapon::Sprite_Color);
    t.Field("Label_Plus", &BTN_Weapon::Label_Plus);
    t.Field("ACTIVE_BUTTON", &BTN_Weapon::ACTIVE_BUTTON);
    t.Field("FirstRun", &BTN_Weapon::FirstRun);
}

void UIButtonMessageInt::Describe(engine::TypeBuilder<UIButtonMessageInt>& t) {
    t.Inherit<ButtonMessage>();
    t.Field("num", &UIButtonMessageInt::num);
}

void BTN_Skin::Start() {
    ButtonMessage::Start();
    FirstRun = true;
    Refresh();
}

void BTN_Skin::OnEnable() {
    ButtonMessage::OnEnable();
    if (FirstRun) Refresh();
}

void BTN_Skin::Refresh() {
    const int p = ControllerPart();
    // An outfit whose souls are all in is owned before its cell is drawn: drawn first, the
    // cell would keep the lock of the outfit its counter opens right after.
    if (p == 0 && SoulOb)
        if (BTN_SkinSoul* souls = SoulOb->GetComponent<BTN_SkinSoul>()) souls->Refresh();
    // Read only after the soul counter has run, so an outfit it has just granted already counts as
    // owned below.
    GameData& record = Record();
    const GameData::Flags* have = inventory::SkinHaveOf(record, p);
    const GameData::Ints* levels = inventory::SkinLvOf(record, p);
    const bool inRange = num >= 0 && num < 100;
    // The size test comes before the element is read, so a part without a list, or an index past
    // its end, counts as not owned.
    Haveit = have && inRange && num < static_cast<int>(have->size()) && (*have)[num];
    const int lv = levels && inRange && num < static_cast<int>(levels->size()) ? (*levels)[num] : 0;
    // Worn and selected are separate marks: FrameOb follows the record's SelectedSkin for this
    // part, while the green tint follows the skin being looked at. Both can sit on the same cell.
    const bool worn =
        p >= 0 && p < static_cast<int>(record.SelectedSkin.size()) && record.SelectedSkin[p] == num;
    SetShown(FrameOb, worn);
    if (Sprite_Color) Sprite_Color->color = num == ControllerSelection() ? kGreen : kWhite;
    const int count = Equipment_Script::SkinCount(p);
    if (Sprite_Item)
        Sprite_Item->spriteName =
            num < count ? std::string(Equipment_Script::SkinPrefix(p)) + std::to_string(num)
                        : std::string("None");
    // Indexes start at 0, so a part with 12 skins has live cells 0 to 11; cell 12 shows "None" and
    // refuses its click.
    ACTIVE_BUTTON = num < count;
    if (Label_Plus) {
        Label_Plus->sceneObject().SetActive(Haveit);
        Label_Plus->text = "+" + std::to_string(lv);
    }
    // A button past the part's skins shows the empty frame only: there is nothing to unlock.
    SetShown(LockOb, !Haveit && ACTIVE_BUTTON);
    // Outfits other than the starter one open with souls: the cell counts them until the
    // outfit is owned, and then the souls no longer say anything about it.
    SetShown(SoulOb, p == 0 && num > 0 && num < count && !Haveit);
}

void BTN_Skin::Describe(engine::TypeBuilder<BTN_Skin>& t) {
    t.Inherit<ButtonMessage>();
    t.Field("num", &BTN_Skin::num);
    t.Field("StarOb", &BTN_Skin::StarOb);
    t.Field("FrameOb", &BTN_Skin::FrameOb);
    t.Field("LockOb", &BTN_Skin::LockOb);
    t.Field("SoulOb", &BTN_Skin::SoulOb);
    t.Field("Sprite_Item", &BTN_Skin::Sprite_Item);
    t.Field("Sprite_Color", &BTN_Skin::Sprite_Color);
    t.Field("Label_Plus", &BTN_Skin::Label_Plus);
    t.Field("ACTIVE_BUTTON", &BTN_Skin::ACTIVE_BUTTON);
    t.Field("FirstRun", &BTN_Skin::FirstRun);
    t.Field("Haveit", &BTN_Skin::Haveit);
}

void BTN_SkinSoul::Start() {
    started_ = true;
    Refresh();
}

void BTN_SkinSoul::OnEnable() {
    if (started_) Refresh();
}

// BTN_Skin also calls this directly, so it can run before this component's own Start; it therefore
// relies on nothing that Start sets up.
void BTN_SkinSoul::Refresh() {
    // The unlock saves the record: never over one that is not loaded yet.
    EnsureRecordLoaded();
    GameData& record = Record();
    const RefSkin* row = DataTableManager::Instance
                             ? DataTableManager::Instance->FindSkin(tables::SkinId(0, thisnum))
                             : nullptr;
    // Without a table row or a soul entry the label and both lock objects stay as they were.
    if (!row || thisnum < 0 || thisnum >= static_cast<int>(record.skin_soul.size())) return;
    // For an outfit the table's BUY_PRICE is a number of souls. With a need of 50, 49 souls give a
    // red "49/50" and 50 give a green "50/50" and the unlock.
    const int need = row->BUY_PRICE;
    const int have = record.skin_soul[thisnum];
    if (Label_Num) Label_Num->text = std::to_string(have) + "/" + std::to_string(need);
    const bool enough = have >= need;
    if (Label_Num) Label_Num->color = enough ? kGreen : kRed;
    SetShown(UI_LOCK, !enough);
    SetShown(UI_UNLOCK, enough);
    // The ownership flag limits the save to the refresh that first grants the outfit; later
    // refreshes with enough souls write nothing.
    if (enough && !record.SkinHave_1[thisnum]) {
        record.SkinHave_1[thisnum] = true;
        DataManager::Instance()->SaveData();
    }
}

void BTN_SkinSoul::Describe(engine::TypeBuilder<BTN_SkinSoul>& t) {
    t.Field("thisnum", &BTN_SkinSoul::thisnum);
    t.Field("Label_Num", &BTN_SkinSoul::Label_Num);
    t.Field("UI_LOCK", &BTN_SkinSoul::UI_LOCK);
    t.Field("UI_UNLOCK", &BTN_SkinSoul::UI_UNLOCK);
}

void BTN_Material::Start() {
    started_ = true;
    // started_ must be set first, or OnEnable would return without writing the count.
    OnEnable();
}

void BTN_Material::OnEnable() {
    if (!started_) return;
    // Its first frame may come before the screen's, which loads the record.
    EnsureRecordLoaded();
    const GameData& record = Record();
    if (Label_Num && thisnum >= 0 && thisnum < static_cast<int>(record.material.size()))
        Label_Num->text = std::to_string(record.material[thisnum]);
}

void BTN_Material::Describe(engine::TypeBuilder<BTN_Material>& t) {
    t.Field("thisnum", &BTN_Material::thisnum);
    t.Field("Label_Num", &BTN_Material::Label_Num);
}

void SetGradeStar::SetStar(int starnum) {
    // SetStar(3) on five sprites gives three full and two empty. Zero or less empties the whole
    // row, and a number above the row's length fills it.
    for (int i = 0; i < static_cast<int>(Sprite_Star.size()); ++i)
        if (Sprite_Star[i]) Sprite_Star[i]->spriteName = i < starnum ? "star_full" : "star_empty";
}

void SetGradeStar::Describe(engine::TypeBuilder<SetGradeStar>& t) {
    t.Field("Sprite_Star", &SetGradeStar::Sprite_Star);
    t.Message("SetStar", &SetGradeStar::SetStar);
}

void GetWeaponData::SetGun(int getgun) {
    // Hiding all the models first means that an index outside the list, or an unset entry, leaves
    // no weapon showing.
    for (const auto& o : WeaponOb)
        if (o) o->SetActive(false);
    if (getgun >= 0 && getgun < static_cast<int>(WeaponOb.size()) && WeaponOb[getgun])
        WeaponOb[getgun]->SetActive(true);
}

void GetWeaponData::Describe(engine::TypeBuilder<GetWeaponData>& t) {
    t.Field("WeaponOb", &GetWeaponData::WeaponOb);
    t.Message("SetGun", &GetWeaponData::SetGun);
}
