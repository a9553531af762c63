/*
 * Keeps the accepted crawl findings with their reasons and looks findings up among them.
 * FindAllowance goes through the list from the top, compares the fault exactly and the scene and
 * object as patterns, and returns the first entry that fits, so entries may overlap and their
 * order decides which reason is given. The list is built on the first call and lives until the
 * program ends, which keeps the returned pointers valid.
 */
#include "app/CrawlAllowList.h"

namespace app {
namespace {

// "*" matches anything; a pattern ending in "*" matches what starts with the rest.
bool Matches(const std::string& pattern, const std::string& text) {
    // For "EquipmentScreen/UI/Grids/Frame/Skins/Page*" the star is cut off and the rest accepts a
    // path that goes on with "1/Slot3". A lone "*" leaves an empty prefix, which any text starts
    // with, the empty one too. A star elsewhere in a pattern is compared as a plain character.
    if (pattern.ends_with("*")) return text.starts_with(pattern.substr(0, pattern.size() - 1));
    return pattern == text;
}

}  // namespace

const std::vector<CrawlAllowance>& CrawlAllowList() {
    // A narrow entry has to stand above a wide one that also covers it. On 5_Weapon,
    // Weapons/Page0/Slot0 fits both its own entry and Weapons/Page*; placed lower, it would be
    // reported as an empty slot instead of the equipped weapon.
    static const std::vector<CrawlAllowance> list = {
        // ---- Buttons that rightly show nothing. ----
        {"silent", "7_Select", "Difficulty/Bar/Dif0",
         "the difficulty chosen already (a new install's): choosing it again changes nothing"},
        {"silent", "11_Upgrade", "Ui/Tabs/Tab0", "the page shown already"},
        {"silent", "4_Shop", "Ui/Tabs/Tab0",
         "the page shown already (the gold page a shop opens on)"},
        {"silent", "5_Weapon", "EquipmentScreen/UI/Top/Tab0", "the page shown already"},
        {"silent", "5_Weapon", "EquipmentScreen/UI/Side/Weapons/Tab0",
         "the category shown already"},
        {"silent", "6_Character", "EquipmentScreen/UI/Top/Tab1", "the page shown already"},
        {"silent", "12_Armor", "EquipmentScreen/UI/Top/Tab1", "the page shown already"},
        {"silent", "*", "EquipmentScreen/UI/Side/Skins/Tab0", "the armor part shown already"},
        {"silent", "12_Armor", "EquipmentScreen/UI/Side/Skins/Tab1",
         "the armor part shown already (the armor screen opens on the helmets)"},
        {"silent", "*", "EquipmentScreen/UI/Grids/Frame/Skins/Page*",
         "the skin a page opens on (shown already), or a slot past the part's skins"},
        {"silent", "5_Weapon", "EquipmentScreen/UI/Grids/Frame/Weapons/Page0/Slot0",
         "the weapon shown already (the one equipped)"},
        {"silent", "*", "EquipmentScreen/UI/Grids/Frame/Weapons/Page*",
         "an empty inventory slot holds nothing to show"},
        {"silent", "10_Mine", "Ui/RockTap", "the rock answers taps only while the mine runs"},
        {"silent", "10_Mine", "Ui/Produce/Collect",
         "collecting with nothing mined yet does nothing: the pending count already reads 0"},
        {"silent", "*", "Game/HUD/Slots/Slot0", "the weapon in hand already"},
        {"silent", "*", "Game/HUD/Actions/Reload", "a full magazine needs no reload"},
        {"silent", "*", "Game/HUD/Actions/Roll",
         "a roll without a direction on the stick leaves the first-person view where it is"},
        {"silent", "*", "Game/Pause/Window/Graphics/Q1",
         "the graphics quality chosen already (a new install's)"},

        // ---- Panels on which the back key rightly does nothing. ----
        {"back key ignored", "3_Lobby", "Save",
         "a cloud save may be under way: the panel closes by its own buttons"},
        {"back key ignored", "3_Lobby", "Load",
         "a cloud load may be under way: the panel closes by its own buttons"},
        {"back key ignored", "*", "Game/Over",
         "the end panel waits for a button, so a stray press cannot skip the results"},
        {"back key ignored", "*", "Game/Clear",
         "the end panel waits for a button, so a stray press cannot skip the results"},
    };
    return list;
}

const CrawlAllowance* FindAllowance(const std::string& fault, const std::string& scene,
                                    const std::string& object) {
    // A fault given as "*" would match only that literal text.
    for (const CrawlAllowance& a : CrawlAllowList())
        if (a.fault == fault && Matches(a.scene, scene) && Matches(a.object, object)) return &a;
    return nullptr;
}

}  // namespace app
