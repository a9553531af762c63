#pragma once
// The training stage's loadout: fills the battle controller's four weapon slots from the
// weapon tables (as a battle does for weapons at level 0) when the scene is created, sets a
// full health and shield, and lets the player step the weapon of the slot in hand through
// its category's table, so every fire mode can be tried. Keys: C next weapon, X previous;
// the training screen's button sends "NextWeapon".
//
// It must come after the table owner and the battle controller in the scene, and before
// the player, whose first frame reads the slots.
#include <array>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class TrainingLoadout : public engine::Component {
public:
    std::array<int, 4> Weapons{1, 1, 1, 1};  // starting weapon number of each slot
    int Hp = 100;
    int Shield = 100;
    float Move_Speed = 6;  // units/s

    void Awake() override;
    void Update() override;

    // The next (or, with a negative step, an earlier) weapon of the slot in hand, changed
    // to as a weapon change; refused while a change or reload is under way.
    void CycleWeapon(int step);
    void NextWeapon() { CycleWeapon(1); }
    void PrevWeapon() { CycleWeapon(-1); }
    // Slot `slot` filled with weapon `number` of its category, magazine full, three in reserve.
    bool FillSlot(int slot, int number);
    // The name of the weapon in slot `slot` ("" when the table lacks it).
    std::string WeaponName(int slot) const;

    static void Describe(engine::TypeBuilder<TrainingLoadout>& t);
};
