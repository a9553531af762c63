#pragma once
// The game's balance formulas: weapon and skin prices, upgrade prices and effects, weapon
// stats, worn-skin abilities, the weapon draw and the time text. Computed on demand from the
// save record (DataManager) and the tables (DataTableManager); nothing is cached.
//
// The formulas are class-wide and need no instance; the component exists so scenes can hold
// it, and keeps its object across scenes. Integer formulas wrap like 32-bit integers.
#include <array>
#include <string>

#include "engine/core/SceneObject.h"

class DataBaseScript : public engine::Component {
public:
    static inline engine::Ref<DataBaseScript> instance;  // set on the first frame

    void Start() override;
    void OnDestroy() override;

    // Weapon of grade g (ITEM_RARITY 1 to 5) at level lv: next level 50 g² (lv + 1) + 50 gold.
    static int DataGet_Price_Upgrade_Weapon(int weapongrade_, int weaponlv_);
    // Selling pays 50 g² + 50 gold at any level.
    static int DataGet_Price_Sell_Weapon(int weapongrade_, int weaponlv_);
    // Next skin level: UPGRADE_PRICE × (lv + 1) + 50.
    static int DataGet_Price_Upgrade_Skin_New(int skinupprice_, int skinlv_);
    // Grey blocks for the next level L of upgrade n: 40 L² + 10.
    static int DataGet_Upgrade_Price(int UpgradeNumber);
    // The effect value of upgrade n at its current level (0 for upgrades without one).
    static int DataGet_Upgrade_Data(int UpgradeNum);
    // Category 0 to 3, weapon number: [0] rarity, [1] GTYPE1, [2] GTYPE2, [3] BTYPE1,
    // [4] damage, [5] seconds between shots, [6] clip, [7] range, [8] scope, [9] scope FOV.
    // Zeros for another category or a weapon the table lacks.
    static std::array<float, 10> DataGet_Weapon(int weapontype_, int weaponnum_);
    // [health, shield, move speed %] of the five worn skins, each level adding 10 % of the
    // skin's base values.
    static std::array<int, 3> DataGet_SkinAbil();
    // Rarity drawn for a normal box: 1 (60 %), 2 (35 %), 3 (5 %).
    static int NormalPersent();
    // Rarity drawn for a premium box: 3 (60 %), 4 (37 %), 5 (3 %).
    static int PremiumPersent();
    // A weapon number of category 0 to 3 with rarity `WeaponRare`, drawn from 1 to Max_Wn - 1;
    // 0 (and "ERROR:DRAW 10000" in the debug log) after 10001 misses.
    static int WeaponDraw(int WeaponRare, int WeaponType_);
    // "0:00" for 0 s or less, else hours:minutes:seconds, the hours with a leading "0" below
    // ten hours: 3725 gives "01:02:05", 40000 gives "11:06:40".
    static std::string SecondToTime(int getsec);
    // The UI text naming a weapon tab (t_num_ 0, tabs 0 to 3) or skin tab (t_num_ 1, tabs 0 to
    // 4); the empty text for any other pair.
    static std::string DataGet_InvenName_InWeapon(int t_num_, int s_num_);
};
