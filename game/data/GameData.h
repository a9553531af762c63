#pragma once
// The one save record of the player's lasting progress, owned by `DataManager` and stored
// encrypted by `SafeStorePro2` under "gameData".
//
// A record is a plain value: copying it copies every array, and every inventory slot is an
// object of its own (an empty slot has `WeaponNum` 0). `VisitFields` lists the fields once,
// in declaration order, for the JSON form (RecordJson.h); the order is the member order of
// the stored text. The initial values here are those of a record built before the first-run
// changes that `DataManager` makes.
#include <string>
#include <vector>

// One weapon inventory slot.
struct WeaponInvenData_ {
    int WeaponNum = 0;  // row id in the weapon table of the inventory's category; 0 = empty
    int Lv = 0;         // upgrade level
    int Grade = 0;      // moves with the weapon when slots shift; nothing reads it

    // Calls visit(name, field) for every field in order; Self is WeaponInvenData_, const or not.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("WeaponNum", self.WeaponNum);
        visit("Lv", self.Lv);
        visit("Grade", self.Grade);
    }

    bool operator==(const WeaponInvenData_&) const = default;
};

struct GameData {
    using Slots = std::vector<WeaponInvenData_>;
    using Ints = std::vector<int>;
    using Flags = std::vector<bool>;

    std::string UserName;    // display name in the player card when not empty
    std::string playerName;  // the user id ("USERID") on a new record
    int playerLevel = 0;     // a stored copy of LV_Manager::lv_Cal(playerExp), which every
                             // screen shows; written by the profile screens
    double playerExp = 0;    // total experience
    int Infor_PlayTime = 0;  // total play time, seconds
    int Infor_KillMonster = 0;
    int Infor_GetWeapons = 0;  // weapons obtained from the weapon draw
    int Infro_HeadShot = 0;
    double gold = 0;
    double gem = 0;
    double key = 0;  // boss raids cost keys
    double gold_key = 0;
    double block_gray = 0;  // first material: the currency of upgrades and the mine shop
    double block_gold = 0;  // second material
    double break_block1 = 0;
    double break_block2 = 0;
    Ints scroll = Ints(6);             // weapon boxes: [0] normal, [1] premium
    Ints material = Ints(100);         // by material number
    Ints skin_soul = Ints(100);        // by skin number
    int PotionHave = 0;                // potions owned; 2 on a new record
    Ints SelectedSkin = Ints(6);       // worn skin of armor parts 0 to 4
    Slots WeaponInven_1 = Slots(100);  // slot 0 is the equipped weapon of category 1
    Slots WeaponInven_2 = Slots(100);
    Slots WeaponInven_3 = Slots(100);
    Slots WeaponInven_4 = Slots(100);
    Flags Weapon1_Index = Flags(200);
    Flags Weapon2_Index = Flags(200);
    Flags Weapon3_Index = Flags(200);
    Flags Weapon4_Index = Flags(200);
    Flags SkinHave_1 = Flags(100);  // skins of armor part 1 owned, by skin number
    Ints SkinLv_1 = Ints(100);      // upgrade level of each skin of part 1
    Flags SkinHave_2 = Flags(100);
    Ints SkinLv_2 = Ints(100);
    Flags SkinHave_3 = Flags(100);
    Ints SkinLv_3 = Ints(100);
    Flags SkinHave_4 = Flags(100);
    Ints SkinLv_4 = Ints(100);
    Flags SkinHave_5 = Flags(100);
    Ints SkinLv_5 = Ints(100);
    Ints UpgradeLv = Ints(100);  // by upgrade number
    Ints RelicsHave = Ints(100);
    Ints RelicsLv = Ints(100);
    Ints ArmorLv = Ints(10);
    Ints SkillEquip = Ints(3);
    Ints RelicsEquip = Ints(3);
    int WeaponEquip = 0;
    int Maxstageclear = 0;           // highest mission stage cleared on difficulty 0
    int Maxstageclear_normal = 0;    // difficulty 1
    int Maxstageclear_hard = 0;      // difficulty 2
    int Maxstageclear_hell = 0;      // difficulty 3
    int Maxstageclear_firehell = 0;  // difficulty 4
    Ints stageClear = Ints(1000);

    // Calls visit(name, field) for every field in declaration order; Self is GameData, const
    // or not. The one list of the record's fields.
    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor&& visit) {
        visit("UserName", self.UserName);
        visit("playerName", self.playerName);
        visit("playerLevel", self.playerLevel);
        visit("playerExp", self.playerExp);
        visit("Infor_PlayTime", self.Infor_PlayTime);
        visit("Infor_KillMonster", self.Infor_KillMonster);
        visit("Infor_GetWeapons", self.Infor_GetWeapons);
        visit("Infro_HeadShot", self.Infro_HeadShot);
        visit("gold", self.gold);
        visit("gem", self.gem);
        visit("key", self.key);
        visit("gold_key", self.gold_key);
        visit("block_gray", self.block_gray);
        visit("block_gold", self.block_gold);
        visit("break_block1", self.break_block1);
        visit("break_block2", self.break_block2);
        visit("scroll", self.scroll);
        visit("material", self.material);
        visit("skin_soul", self.skin_soul);
        visit("PotionHave", self.PotionHave);
        visit("SelectedSkin", self.SelectedSkin);
        visit("WeaponInven_1", self.WeaponInven_1);
        visit("WeaponInven_2", self.WeaponInven_2);
        visit("WeaponInven_3", self.WeaponInven_3);
        visit("WeaponInven_4", self.WeaponInven_4);
        visit("Weapon1_Index", self.Weapon1_Index);
        visit("Weapon2_Index", self.Weapon2_Index);
        visit("Weapon3_Index", self.Weapon3_Index);
        visit("Weapon4_Index", self.Weapon4_Index);
        visit("SkinHave_1", self.SkinHave_1);
        visit("SkinLv_1", self.SkinLv_1);
        visit("SkinHave_2", self.SkinHave_2);
        visit("SkinLv_2", self.SkinLv_2);
        visit("SkinHave_3", self.SkinHave_3);
        visit("SkinLv_3", self.SkinLv_3);
        visit("SkinHave_4", self.SkinHave_4);
        visit("SkinLv_4", self.SkinLv_4);
        visit("SkinHave_5", self.SkinHave_5);
        visit("SkinLv_5", self.SkinLv_5);
        visit("UpgradeLv", self.UpgradeLv);
        visit("RelicsHave", self.RelicsHave);
        visit("RelicsLv", self.RelicsLv);
        visit("ArmorLv", self.ArmorLv);
        visit("SkillEquip", self.SkillEquip);
        visit("RelicsEquip", self.RelicsEquip);
        visit("WeaponEquip", self.WeaponEquip);
        visit("Maxstageclear", self.Maxstageclear);
        visit("Maxstageclear_normal", self.Maxstageclear_normal);
        visit("Maxstageclear_hard", self.Maxstageclear_hard);
        visit("Maxstageclear_hell", self.Maxstageclear_hell);
        visit("Maxstageclear_firehell", self.Maxstageclear_firehell);
        visit("stageClear", self.stageClear);
    }

    // Field by field; doubles compare as numbers.
    bool operator==(const GameData&) const = default;
};

// The first-run changes that turn a record into a new player's record: the starter weapon
// (number 1) in slot 0 of each inventory, skin 0 of each armor part owned, two potions, and
// fresh all-zero `SelectedSkin` and `material` arrays. The other fields are left as they are;
// `playerName` is set by the caller.
void SetUpNewRecord(GameData& record);
