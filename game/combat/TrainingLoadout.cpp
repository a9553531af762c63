/*
 * Copies weapon table rows into the battle controller's per-slot arrays and seeds the current
 * battle's health, shield, speed and bomb damage. `Awake` fills each slot once; later a key or
 * message reaches `CycleWeapon`, which refills the slot in hand through the same `FillSlot` and
 * then has the player change guns. A slot's index doubles as its weapon category throughout.
 */
#include "game/combat/TrainingLoadout.h"

#include <algorithm>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "game/combat/DemoFppCharaCS.h"
#include "game/combat/Game_Script.h"
#include "game/data/DataBaseScript.h"
#include "game/data/DataTableManager.h"

namespace {

// The weapon numbers of a category, in order.
std::vector<int> WeaponNumbers(int category) {
    // Sorting makes stepping follow the weapon numbers whatever order the table yields them in. A
    // missing table gives an empty list, on which `CycleWeapon` does nothing.
    std::vector<int> numbers;
    if (!DataTableManager::Instance) return numbers;
    if (const TableSet::WeaponTable* table = DataTableManager::Instance->WeaponTableOf(category))
        for (const auto& [id, row] : *table) numbers.push_back(id);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

}  // namespace

void TrainingLoadout::Awake() {
    // The table owner parses on its first frame; the slots are needed before that.
    DataTableManager* tables = DataTableManager::Instance;
    // An empty first table is taken to mean nothing is parsed yet; filled tables are not parsed a
    // second time.
    if (tables && tables->refWeapon_1.empty()) tables->Initialize();
    Game_Script* battle = Game_Script::Current();
    if (!battle) {
        engine::Log("TrainingLoadout: no battle controller in the scene");
        return;
    }
    for (int slot = 0; slot < kWeaponSlots; ++slot) FillSlot(slot, Weapons[slot]);
    battle->State_Weapon = 0;
    CurrentBattle().Hp = CurrentBattle().max_hp = Hp;
    CurrentBattle().Shield = CurrentBattle().max_Shield = Shield;
    CurrentBattle().Move_Speed = Move_Speed;
    // Must follow the slot loop, which writes the bomb slot's `DAMAGE` from its table row.
    CurrentBattle().Bomb_Damage = static_cast<float>(battle->DAMAGE[kBombSlot]);
}

bool TrainingLoadout::FillSlot(int slot, int number) {
    Game_Script* battle = Game_Script::Current();
    if (!battle || slot < 0 || slot >= kWeaponSlots) return false;
    // The row is looked up before anything is written, so an unknown number returns false and
    // leaves the slot as it was.
    if (!DataTableManager::Instance || !DataTableManager::Instance->FindWeapon(slot, number))
        return false;
    // Values arrive as floats, and the casts drop fractions; `s[0]` is not used here. `ASPEED`
    // alone stays fractional.
    const std::array<float, 10> s = DataBaseScript::DataGet_Weapon(slot, number);
    battle->GUNNUM_[slot] = number;
    battle->GTYPE1[slot] = static_cast<int>(s[1]);
    battle->GTYPE2[slot] = static_cast<int>(s[2]);
    battle->BTYPE[slot] = static_cast<int>(s[3]);
    battle->DAMAGE[slot] = static_cast<int>(s[4]);
    battle->ASPEED[slot] = s[5];
    battle->CLIP[slot] = static_cast<int>(s[6]);
    battle->CLIP_NOW[slot] = battle->CLIP[slot];
    // The reserve is sized from the magazine: a `CLIP` of 30 gives 90.
    battle->CLIP_MAX[slot] = 3 * battle->CLIP[slot];
    battle->AT_RANGE[slot] = static_cast<int>(s[7]);
    battle->SP[slot] = static_cast<int>(s[8]);
    battle->SP_VALUE[slot] = static_cast<int>(s[9]);
    return true;
}

std::string TrainingLoadout::WeaponName(int slot) const {
    const Game_Script* battle = Game_Script::Current();
    if (!battle || !DataTableManager::Instance || slot < 0 || slot >= kWeaponSlots) return {};
    const RefWeapon* row = DataTableManager::Instance->FindWeapon(slot, battle->GUNNUM_[slot]);
    return row ? row->ITEM_NAME : std::string();
}

void TrainingLoadout::CycleWeapon(int step) {
    Game_Script* battle = Game_Script::Current();
    DemoFppCharaCS* player = DemoFppCharaCS::instance.Get();
    // A step during a change is dropped, not queued. Without a player the step still goes on and
    // refills the slot.
    if (!battle || (player && player->IsChange)) return;
    const int slot = battle->State_Weapon;
    const std::vector<int> numbers = WeaponNumbers(slot);
    if (numbers.empty()) return;
    const auto at = std::find(numbers.begin(), numbers.end(), battle->GUNNUM_[slot]);
    // A held number that is not in the table counts as the first entry, so a step of 1 then picks
    // the second.
    const int index = at == numbers.end() ? 0 : static_cast<int>(at - numbers.begin());
    const int count = static_cast<int>(numbers.size());
    // C++ remainders can be negative, hence the added `count`. With 4 weapons, index 0 and step -1
    // give (-1 + 4) % 4 = 3, the last one; index 3 and step 1 give 0.
    const int next = numbers[((index + step) % count + count) % count];
    if (!FillSlot(slot, next) || !player) return;
    // The player's own selection is updated before `SetChangeGun` starts the change, so both hold
    // the new weapon by then.
    player->SelectedWeapon[slot] = next;
    if (slot < static_cast<int>(player->SelectedWeaponAni.size()))
        player->SelectedWeaponAni[slot] = battle->GTYPE1[slot];
    // The change shows the new model and hands the gun its fire mode.
    player->SetChangeGun(slot);
}

void TrainingLoadout::Update() {
    if (engine::Input::GetKeyDown(engine::Key::C)) NextWeapon();
    if (engine::Input::GetKeyDown(engine::Key::X)) PrevWeapon();
}

void TrainingLoadout::Describe(engine::TypeBuilder<TrainingLoadout>& t) {
    t.Field("Weapons", &TrainingLoadout::Weapons);
    t.Field("Hp", &TrainingLoadout::Hp);
    t.Field("Shield", &TrainingLoadout::Shield);
    t.Field("Move_Speed", &TrainingLoadout::Move_Speed);
    t.Message("NextWeapon", &TrainingLoadout::NextWeapon);
    t.Message("PrevWeapon", &TrainingLoadout::PrevWeapon);
}
