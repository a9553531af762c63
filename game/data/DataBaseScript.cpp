/*
 * Works out prices, upgrade effects, weapon stats, armor bonuses and random draws from the save
 * record and the data tables. The small helpers at the top find the two sources anew on each call
 * and return null when a manager is not running; the public methods then fall back to level 0,
 * zeros or an empty text. Price and upgrade formulas do their arithmetic in unsigned 32-bit
 * numbers and convert back at the end. None of the formulas reads a member of the component, so
 * they do not depend on Start having run.
 */
#include "game/data/DataBaseScript.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/DataManager.h"
#include "game/data/DataTableManager.h"
#include "game/data/TextIds.h"

namespace {

// The game's integers wrap on overflow; unsigned arithmetic does the same without undefined
// behaviour, and the cast back to int gives the same bits.
using U32 = std::uint32_t;
int Int(U32 v) { return static_cast<int>(v); }

// Entry `index` of one of the record's level arrays; 0 (with a debug-log line) when the record
// has no such entry.
int LevelAt(const std::vector<int>& levels, int index, const char* what) {
    if (index >= 0 && static_cast<std::size_t>(index) < levels.size())
        return levels[static_cast<std::size_t>(index)];
    engine::Log(std::string("DataBaseScript: the record has no ") + what + " " +
                std::to_string(index));
    // A missing entry counts as level 0, so callers still get their base result, such as a price
    // of 10 from DataGet_Upgrade_Price.
    return 0;
}

// The pointer leads into the running DataManager, so fetch it for each calculation instead of
// storing it.
const GameData* Record() {
    DataManager* dm = DataManager::Instance();
    return dm ? &dm->gameData : nullptr;
}

int UpgradeLevel(int n) {
    const GameData* record = Record();
    return record ? LevelAt(record->UpgradeLv, n, "upgrade level") : 0;
}

const DataTableManager* Tables() {
    if (!DataTableManager::Instance) engine::Log("DataBaseScript: no DataTableManager is running");
    return DataTableManager::Instance;
}

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

void DataBaseScript::Start() {
    instance = this;
    sceneObject().KeepAcrossScenes();
}

void DataBaseScript::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

// Grade 3 at level 4 costs 50 x 9 x 5 + 50 = 2300.
int DataBaseScript::DataGet_Price_Upgrade_Weapon(int weapongrade_, int weaponlv_) {
    const U32 g = static_cast<U32>(weapongrade_);
    return Int(50u * g * g * (static_cast<U32>(weaponlv_) + 1u) + 50u);
}

// Equals the price of the first upgrade from level 0: grade 3 pays 50 x 9 + 50 = 500, whatever was
// spent on later levels.
int DataBaseScript::DataGet_Price_Sell_Weapon(int weapongrade_, int /*weaponlv_*/) {
    const U32 g = static_cast<U32>(weapongrade_);
    return Int(50u * g * g + 50u);
}

// A base price of 200 at level 2 gives 200 x 3 + 50 = 650.
int DataBaseScript::DataGet_Price_Upgrade_Skin_New(int skinupprice_, int skinlv_) {
    return Int(static_cast<U32>(skinupprice_) * (static_cast<U32>(skinlv_) + 1u) + 50u);
}

// Level 0 costs 10 and level 3 costs 40 x 9 + 10 = 370. Without a record the level reads as 0.
int DataBaseScript::DataGet_Upgrade_Price(int UpgradeNumber) {
    const U32 level = static_cast<U32>(UpgradeLevel(UpgradeNumber));
    return Int(40u * level * level + 10u);
}

int DataBaseScript::DataGet_Upgrade_Data(int UpgradeNum) {
    // Checked before the level is read, so a number without an effect formula does not write a
    // missing-entry line to the log.
    if (UpgradeNum < 2 || UpgradeNum > 13) return 0;
    const U32 L = static_cast<U32>(UpgradeLevel(UpgradeNum));
    switch (UpgradeNum) {
        case 2:
            return Int(L + 2u);  // potion capacity
        case 3:
            return Int(30u * L + 100u);  // potion strength
        case 4:
        case 5:
        case 6:
            return Int(5u * L);  // percent bonuses
        case 7:
            return Int(3u * L);
        // Upgrades 10 to 13 already have an effect at level 0 (10 or 5), while 4 to 7 start from
        // 0.
        case 10:
            return Int(10u * L + 10u);  // melee damage bonus, %
        case 11:                        // skill 3 cooldown reduction, %
        case 12:                        // melee knock-back bonus, %
        case 13:
            return Int(5u * L + 5u);  // skill 1 cooldown reduction, %
        default:
            return 0;  // 8 and 9
    }
}

std::array<float, 10> DataBaseScript::DataGet_Weapon(int weapontype_, int weaponnum_) {
    const DataTableManager* tables = Tables();
    if (!tables || weapontype_ < 0 || weapontype_ > 3) return {};
    const RefWeapon* w = tables->FindWeapon(weapontype_, weaponnum_);
    // The empty braces give ten zeros, so callers can index the result without a separate check.
    if (!w) return {};
    return {static_cast<float>(w->ITEM_RARITY), static_cast<float>(w->ITEM_GTYPE1),
            static_cast<float>(w->ITEM_GTYPE2), static_cast<float>(w->ITEM_BTYPE1),
            static_cast<float>(w->ITEM_DAMAGE), w->ITEM_ATSPEED,
            static_cast<float>(w->ITEM_CLIP),   static_cast<float>(w->ITEM_DPS),
            static_cast<float>(w->ITEM_SP_NUM), static_cast<float>(w->ITEM_SP_VALUE)};
}

std::array<int, 3> DataBaseScript::DataGet_SkinAbil() {
    std::array<int, 3> total{};
    const GameData* record = Record();
    const DataTableManager* tables = Tables();
    if (!record || !tables) return total;
    // Listed in armor part order: position p here, entry p of SelectedSkin and the part given to
    // SkinId must all mean the same part.
    const std::vector<int>* levels[] = {&record->SkinLv_1, &record->SkinLv_2, &record->SkinLv_3,
                                        &record->SkinLv_4, &record->SkinLv_5};
    for (int p = 0; p < 5; ++p) {
        const int s = LevelAt(record->SelectedSkin, p, "worn skin of armor part");
        const int lv = LevelAt(*levels[p], s, "skin level");
        const RefSkin* row = tables->FindSkin(tables::SkinId(p, s));
        // A part whose skin has no table row adds nothing; the other parts still count.
        if (!row) continue;
        const int values[] = {row->ITEM_HP, row->ITEM_SHIELD, row->ITEM_MOVESPEED};
        for (int i = 0; i < 3; ++i) {
            // Single precision, in this order: v × 0.1, × lv, + v; truncated per part.
            const float v = static_cast<float>(values[i]);
            // A base value of 25 at level 3 gives 2.5, then 7.5, then 32.5, which is cut to 32.
            // Two such parts add up to 64, not 65, because the cut comes before the sum.
            float bonus = v * 0.1f;
            bonus = bonus * static_cast<float>(lv);
            const float withLevel = v + bonus;
            total[static_cast<std::size_t>(i)] += static_cast<int>(withLevel);
        }
    }
    return total;
}

int DataBaseScript::NormalPersent() {
    const int r = engine::Random::Range(0, 100);
    // The upper bound of Range is not drawn, so r is 0 to 99: 60 values give 1, the 35 values 60
    // to 94 give 2, and 95 to 99 give 3.
    return r < 60 ? 1 : r <= 94 ? 2 : 3;
}

int DataBaseScript::PremiumPersent() {
    const int r = engine::Random::Range(0, 100);
    // Here 60 to 96 are 37 values and 97 to 99 are the last three.
    return r < 60 ? 3 : r <= 96 ? 4 : 5;
}

int DataBaseScript::WeaponDraw(int WeaponRare, int WeaponType_) {
    const DataTableManager* tables = Tables();
    const TableSet::WeaponTable* table = tables ? tables->WeaponTableOf(WeaponType_) : nullptr;
    if (table) {
        const int bounds[] = {tables->Max_W1, tables->Max_W2, tables->Max_W3, tables->Max_W4};
        // The index relies on WeaponTableOf having returned a table only for categories 0 to 3.
        const int maxW = bounds[WeaponType_];
        // Draws numbers until one exists and has the wanted rarity, so every matching weapon in
        // range is equally likely and gaps in the numbering only cost an attempt. The limit ends
        // the search when nothing matches.
        for (int attempt = 0; attempt < 10001; ++attempt) {
            const int id = engine::Random::Range(1, maxW);
            const auto row = table->find(id);
            if (row != table->end() && row->second.ITEM_RARITY == WeaponRare) return id;
        }
    }
    // Also reached without a single attempt when there is no table for the category.
    engine::Log("ERROR:DRAW 10000");
    return 0;
}

std::string DataBaseScript::SecondToTime(int getsec) {
    if (getsec <= 0) return "0:00";
    // Evaluated from left to right: 7384 s gives h = 2, then 184 / 60 = 3 minutes and 4 seconds,
    // shown as "02:03:04".
    const int h = getsec / 3600, m = getsec % 3600 / 60, s = getsec % 60;
    return (getsec < 36000 ? "0" : "") + std::to_string(h) + ":" + TwoDigits(m) + ":" +
           TwoDigits(s);
}

std::string DataBaseScript::DataGet_InvenName_InWeapon(int t_num_, int s_num_) {
    static constexpr int kWeaponTabs[] = {ui_text::kWeaponTabPrimary, ui_text::kWeaponTabSecondary,
                                          ui_text::kWeaponTabMelee, ui_text::kWeaponTabGrenades};
    static constexpr int kSkinTabs[] = {ui_text::kSkinTabOutfit, ui_text::kSkinTabHelmet,
                                        ui_text::kSkinTabFaceGuard, ui_text::kSkinTabVest,
                                        ui_text::kSkinTabBoots};
    // Stays 0 for an unknown pair; the tables are then not asked for and no log line is written.
    int id = 0;
    if (t_num_ == 0 && s_num_ >= 0 && s_num_ < 4) id = kWeaponTabs[s_num_];
    if (t_num_ == 1 && s_num_ >= 0 && s_num_ < 5) id = kSkinTabs[s_num_];
    const DataTableManager* tables = id ? Tables() : nullptr;
    return tables ? tables->GetLanguageData(id) : std::string();
}
