// A player's way through the equipment screens between battles, on the real content: battles
// fought by the balance bot (app::FightBattle), the shipped scenes loaded headless at a phone's
// 2340 x 1080 and driven by taps on the buttons where they are drawn, so a button that is
// hidden or covered fails the journey as it would fail a player.
//
// - Gold won in a battle buys a weapon on the draw screen; the weapon screen equips and
//   upgrades it; the next battle holds it with the level bonus the panel showed.
// - A designer's round: a new player's record loses a stage; the same record after the boxes,
//   the best primary's levels, a vest and a helmet bought with the gold a player has by
//   then, exported as `save export` writes it, clears the stage with `bot --loadout`.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "app/BotBattle.h"
#include "app/BotCommand.h"
#include "app/SaveCommand.h"
#include "game/data/RecordJson.h"
#include "game/meta/equipment/Equipment_Script.h"
#include "tests/game/meta/equipment/EquipmentScreens.h"

namespace {

class EquipmentJourney : public test::EquipmentScreens {
protected:
    EquipmentJourney() {
        width_ = 2340;
        height_ = 1080;
    }
};

TEST_F(EquipmentJourney, gold_won_in_a_battle_buys_a_weapon_that_the_next_battle_holds_upgraded) {
    // A new player who has saved up 1450 gold: with a battle's pay, enough for a normal box
    // and the first level of any weapon it gives.
    GameData saved;
    SetUpNewRecord(saved);
    saved.gold = 1450;
    app::BotBattle first = app::MissionBattle(1, 0);
    first.record = saved;
    const app::BotResult won = app::FightBattle(first);
    ASSERT_EQ(won.result, "clear") << won.problem;
    ASSERT_TRUE(won.record);
    ASSERT_GT(won.gold, 0);
    EXPECT_EQ(won.record->gold, saved.gold + won.gold) << "the clear pays into the record";
    Store(*won.record);

    Open("WeaponDraw");
    EXPECT_EQ(Text(std::string(kDraw) + "/Gold/Value"),
              std::to_string(static_cast<int>(won.record->gold)));
    ASSERT_TRUE(Tap(std::string(kDraw) + "/Normal/Buy"));
    const Drawn drawn = NewWeapon(*won.record, Record());
    ASSERT_GT(drawn.weapon, 0) << "the box gave nothing";
    EXPECT_EQ(Record().gold, won.record->gold - 1000);
    EXPECT_EQ(Record().Infor_GetWeapons, won.record->Infor_GetWeapons + 1);
    EXPECT_FALSE(At(kDraw)->activeInHierarchy()) << "the controls hide during the reveal";
    Close();

    Open("5_Weapon");
    SelectSlot(drawn.category, drawn.slot);
    EXPECT_EQ(Equipment_Script::instance->NowSelectedNum, drawn.slot);
    const std::string name = WeaponPanel("Name");
    ASSERT_TRUE(Tap(std::string(kUi) + "/Infor/Weapon/Actions/Equip"));
    const GameData::Slots& equipped = Inventory(Record(), drawn.category);
    EXPECT_EQ(equipped[0].WeaponNum, drawn.weapon) << "equipping moves it to the front";
    EXPECT_EQ(equipped[1].WeaponNum, 1) << "the starting weapon moves up one place";
    const double goldBefore = Record().gold;
    const int price = std::stoi(WeaponPanel("Actions/Upgrade/Price/Value"));
    ASSERT_TRUE(Tap(std::string(kUi) + "/Infor/Weapon/Actions/Upgrade"));
    EXPECT_EQ(Inventory(Record(), drawn.category)[0].Lv, 1);
    EXPECT_EQ(Record().gold, goldBefore - price);
    EXPECT_EQ(WeaponPanel("Name"), name);
    EXPECT_EQ(WeaponPanel("Lv"), "+1");
    // "base+[99FF66]bonus": the damage of a hit and the level's bonus in green.
    const std::string damage = WeaponPanel("Rows/Row1/Value");
    const std::size_t plus = damage.find("+[99FF66]");
    ASSERT_NE(plus, std::string::npos) << damage;
    const int base = std::stoi(damage.substr(0, plus));
    const int bonus = std::stoi(damage.substr(plus + 9));
    EXPECT_EQ(bonus, static_cast<int>(static_cast<float>(base) * 0.1f)) << damage;
    const GameData upgraded = Close();

    // The next battle: only its loadout matters, so one second of it.
    app::BotBattle next = app::MissionBattle(2, 0);
    next.record = upgraded;
    next.maxSeconds = 1;
    const app::BotResult second = app::FightBattle(next);
    ASSERT_TRUE(second.fought()) << second.problem;
    EXPECT_EQ(second.loadout.weapons[drawn.category], drawn.weapon);
    EXPECT_EQ(second.loadout.damage[drawn.category], base + bonus)
        << "the battle hits as hard as the weapon panel said (" << damage << ")";
}

// The designer's round. Mission stage 39 kills the starting gear in a new player's hands (the
// human pilot, seed 1); a player who reaches it with that gear has been paid 18369 gold for
// one clear of each of stages 1 to 38 (`scripts/gen_level_design.py --check` and the bot agree:
// a stage pays its monsters' gold whoever clears it) and no box token (the bot walks over few
// drops). The round buys what a designer would, in
// the order the battle feels it: four normal boxes for gold, the best primary weapon as far up
// as the gold goes, a plate carrier and a helmet.
constexpr int kStage = 39;
constexpr int kDifficulty = 0;
constexpr double kGoldByThen = 18369;
constexpr int kBoxesBought = 4;
constexpr int kBoxPrice = 1000;
constexpr int kArmorGold = 4000;  // kept for the vest and the helmet
struct Armor {
    int part, skin;
};
constexpr Armor kPlateCarrier{3, 2};  // 3000 gold, +70 shield
constexpr Armor kMarshHelmet{1, 7};   // 1000 gold, +37 shield

TEST_F(EquipmentJourney, a_designers_round_on_the_screens_clears_a_stage_the_starting_gear_loses) {
    std::string why;
    const std::optional<std::string> starterText =
        app::ReadRecordFile(std::string(BULWARK_TEST_FIXTURES) + "/balance/starter.json", why);
    ASSERT_TRUE(starterText) << why;
    const app::RecordText starter = app::CheckRecordText(*starterText, false);
    ASSERT_TRUE(starter.record) << starter.problem;

    app::BotBattle stage = app::MissionBattle(kStage, kDifficulty);
    stage.record = *starter.record;
    stage.pilot = app::Pilot::Human;
    const app::BotResult lost = app::FightBattle(stage);
    ASSERT_TRUE(lost.fought()) << lost.problem;
    ASSERT_EQ(lost.result, "dead")
        << "the starting gear no longer loses stage " << kStage << " on difficulty " << kDifficulty
        << ": pick a stage it loses (bulwark bot --all)";

    GameData round = *starter.record;
    round.gold = kGoldByThen;
    Store(round);

    Open("WeaponDraw");
    for (int i = 0; i < kBoxesBought; ++i) {
        ASSERT_TRUE(Tap(std::string(kDraw) + "/Normal/Buy"));
        Frames(6 * 60 + 10);  // the reveal, then the controls are back
    }
    EXPECT_EQ(Record().gold, kGoldByThen - kBoxesBought * kBoxPrice);
    EXPECT_EQ(Record().Infor_GetWeapons, kBoxesBought);
    round = Close();

    // The primary weapon of the highest damage per second, equipped and levelled.
    Open("5_Weapon");
    int best = 0, bestDps = -1;
    for (int slot = 0; slot < 12 && Inventory(Record(), 0)[slot].WeaponNum != 0; ++slot) {
        SelectSlot(0, slot);
        const int dps = std::stoi(WeaponPanel("Rows/Row0/Value"));
        if (dps > bestDps) best = slot, bestDps = dps;
    }
    SelectSlot(0, best);
    if (best != 0) {
        ASSERT_TRUE(Tap(std::string(kUi) + "/Infor/Weapon/Actions/Equip"));
    }
    const std::string upgrade = std::string(kUi) + "/Infor/Weapon/Actions/Upgrade";
    while (At(upgrade)->activeInHierarchy() &&
           Record().gold - std::stoi(WeaponPanel("Actions/Upgrade/Price/Value")) >= kArmorGold)
        ASSERT_TRUE(Tap(upgrade));
    EXPECT_GE(Inventory(Record(), 0)[0].Lv, 5) << WeaponPanel("Name");
    round = Close();

    Open("12_Armor");
    for (const Armor armor : {kPlateCarrier, kMarshHelmet}) {
        Tap(std::string(kUi) + "/Side/Skins/Tab" + std::to_string(armor.part));
        Tap(std::string(kUi) + "/Grids/Frame/Skins/Page0/Skin" + std::to_string(armor.skin));
        ASSERT_TRUE(Tap(std::string(kUi) + "/Infor/Skin/Buy"));
        ASSERT_TRUE(Tap(std::string(kUi) + "/Infor/Skin/Equip"));
        EXPECT_EQ(Record().SelectedSkin[armor.part], armor.skin);
    }
    EXPECT_GE(Record().gold, 0);
    round = Close();

    // The record as `save export` prints it, fought with `bot --loadout`.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("bulwark-designers-round-" + std::to_string(::getpid()) + ".json");
    {
        std::ofstream out(file);
        out << record_json::ToJsonLines(round);
    }
    std::ostringstream line, err;
    const int code = app::RunBotCommand(
        {"--stage", std::to_string(kStage), "--difficulty", std::to_string(kDifficulty), "--pilot",
         "human", "--loadout", file.string()},
        line, err);
    std::filesystem::remove(file);
    ASSERT_EQ(code, 0) << err.str();
    const nlohmann::json result = nlohmann::json::parse(line.str(), nullptr, false);
    ASSERT_TRUE(result.is_object()) << line.str();
    EXPECT_EQ(result.value("result", ""), "clear") << line.str();
}

}  // namespace
