/*
 * Pins the numbers behind prices, upgrades, weapon and skin stats, draws, time texts and player
 * levels, so that a change to a formula shows up as a changed value. The DataBaseScript functions
 * are called statically and take the rest of their input from the player record and the loaded
 * tables. The fixture therefore creates both, and a test writes the levels or rows it needs before
 * it calls a formula. Draws use a seeded generator and can be replayed. The time and player-level
 * tests depend on none of this and run without the fixture.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "game/data/DataBaseScript.h"
#include "game/data/DataManager.h"
#include "game/data/DataTableManager.h"
#include "game/data/LV_Manager.h"
#include "game/data/PrefKeys.h"

using DB = DataBaseScript;

namespace {

// A world with a record owner and a table owner whose dictionaries the test fills itself (no
// frame runs, so the owner never loads its files over them).
class Formulas : public testing::Test {
protected:
    void SetUp() override {
        // The memory store goes in first, so nothing created below can reach the real preferences.
        previous_ = engine::Prefs::Use(engine::MakeMemoryPrefs());
        engine::Random::Seed(12345);
        // Creating the component is enough to make it the current table owner, through which the
        // formulas find the rows added by the tests.
        tables_ = world_.CreateObject("Tables")->AddComponent<DataTableManager>();
        record_ = &DataManager::Instance()->gameData;
    }
    void TearDown() override { engine::Prefs::Use(std::move(previous_)); }

    // Only the rarity is filled in, as that is what a draw selects by. Adding an id again replaces
    // its row.
    void AddWeapon(TableSet::WeaponTable& table, int id, int rarity) {
        RefWeapon w;
        w.ITEM_RARITY = static_cast<std::uint8_t>(rarity);
        table[id] = w;
    }
    // SkinId joins the body part and the index within that part into the one key of refSkin, so
    // index 0 can exist once for each part.
    void AddSkin(int part, int index, int hp, int shield, int speed) {
        RefSkin s;
        s.ITEM_HP = hp;
        s.ITEM_SHIELD = shield;
        s.ITEM_MOVESPEED = speed;
        tables_->refSkin[tables::SkinId(part, index)] = s;
    }

    std::unique_ptr<engine::PrefsBackend> previous_;
    engine::World world_;
    DataTableManager* tables_ = nullptr;
    GameData* record_ = nullptr;
};

}  // namespace

TEST_F(Formulas, weapon_prices_follow_the_grade_and_level_table) {
    const int sale[] = {100, 250, 500, 850, 1300};
    // Rows are grades 1 to 5, columns levels 0 to 4. The values follow 50 × grade² × (level + 1) +
    // 50: grade 3 at level 2 gives 450 × 3 + 50 = 1400.
    const int upgrade[5][5] = {{100, 150, 200, 250, 300},
                               {250, 450, 650, 850, 1050},
                               {500, 950, 1400, 1850, 2300},
                               {850, 1650, 2450, 3250, 4050},
                               {1300, 2550, 3800, 5050, 6300}};
    for (int g = 1; g <= 5; ++g) {
        for (int lv = 0; lv < 5; ++lv) {
            EXPECT_EQ(DB::DataGet_Price_Upgrade_Weapon(g, lv), upgrade[g - 1][lv]) << g << lv;
            EXPECT_EQ(DB::DataGet_Price_Sell_Weapon(g, lv), sale[g - 1]) << g << lv;
        }
    }
    // The selling price depends on the grade alone, so a level beyond the table changes nothing.
    EXPECT_EQ(DB::DataGet_Price_Sell_Weapon(3, 7), 500);
    // Skins cost base × (level + 1) + 50: 120 + 50 = 170 at level 0 and 120 × 5 + 50 = 650 at
    // level 4.
    EXPECT_EQ(DB::DataGet_Price_Upgrade_Skin_New(120, 0), 170);
    EXPECT_EQ(DB::DataGet_Price_Upgrade_Skin_New(120, 4), 650);
    // 32-bit integers wrap, as the game's do: 50 × 5² × 2000000 + 50 = 2500000050 − 2³².
    EXPECT_EQ(DB::DataGet_Price_Upgrade_Weapon(5, 1999999), -1794967246);
}

TEST_F(Formulas, upgrade_prices_and_effects_follow_the_level_of_each_upgrade) {
    // These are 40 × L² + 10: level 3 gives 360 + 10 = 370.
    const int prices[] = {10, 50, 170, 370, 650, 1010, 1450, 1970, 2570, 3250};
    for (int L = 0; L < 10; ++L) {
        record_->UpgradeLv[0] = L;
        EXPECT_EQ(DB::DataGet_Upgrade_Price(0), prices[L]) << L;
    }
    // Effect value by upgrade number at levels 0 and 4.
    const std::map<int, std::pair<int, int>> effects = {
        {0, {0, 0}},   {1, {0, 0}},   {2, {2, 6}},  {3, {100, 220}}, {4, {0, 20}},   {5, {0, 20}},
        {6, {0, 20}},  {7, {0, 12}},  {8, {0, 0}},  {9, {0, 0}},     {10, {10, 50}}, {11, {5, 25}},
        {12, {5, 25}}, {13, {5, 25}}, {14, {0, 0}}, {99, {0, 0}}};
    for (const auto& [n, values] : effects) {
        // Resets the level raised in the previous round and makes the list long enough for number
        // 99, the highest one written below.
        record_->UpgradeLv.assign(100, 0);
        EXPECT_EQ(DB::DataGet_Upgrade_Data(n), values.first) << n;
        record_->UpgradeLv[static_cast<std::size_t>(n)] = 4;
        EXPECT_EQ(DB::DataGet_Upgrade_Data(n), values.second) << n;
    }
    // An upgrade number the record has no level for counts as level 0.
    engine::DebugLog::Clear();
    // The loop left 100 levels, numbered 0 to 99, so 100 is the first number past the end. Level 0
    // then gives the base price of 10.
    EXPECT_EQ(DB::DataGet_Upgrade_Price(100), 10);
    EXPECT_EQ(DB::DataGet_Upgrade_Price(-1), 10);
    EXPECT_TRUE(engine::DebugLog::Contains("the record has no upgrade level 100"));
}

TEST_F(Formulas, weapon_stats_come_from_the_row_of_the_category_as_floats) {
    RefWeapon w{"Rifle", 3, 1, 2, 4, 27, 0.12f, 30, 80, 1, 20, "etc"};
    // Category 1 is refWeapon_2: categories count from 0, the tables from 1.
    tables_->refWeapon_2[5] = w;
    // The ten numbers come back in the order of the row's fields, without its first and last
    // texts. They can be compared exactly because they are only converted, not calculated.
    const std::array<float, 10> stats = DB::DataGet_Weapon(1, 5);
    EXPECT_EQ(stats, (std::array<float, 10>{3, 1, 2, 4, 27, 0.12f, 30, 80, 1, 20}));
    // A missing row and a category outside 0 to 3 both give ten zeros, so a caller cannot tell
    // them from a row of zeros.
    EXPECT_EQ(DB::DataGet_Weapon(0, 5), (std::array<float, 10>{}));  // not in category 0
    EXPECT_EQ(DB::DataGet_Weapon(4, 5), (std::array<float, 10>{}));
}

TEST_F(Formulas, worn_skins_add_their_base_values_and_ten_percent_per_level) {
    AddSkin(0, 0, 35, 10, 5);
    AddSkin(1, 2, 20, 7, 3);
    AddSkin(2, 0, 151971, 0, 0);
    AddSkin(3, 0, 1, 1, 1);
    AddSkin(4, 1, 9, 0, 0);
    // Entry n is the index worn on part n, matching the rows added above: index 2 on part 1 and
    // index 1 on part 4. The sixth entry has no row here and adds nothing.
    record_->SelectedSkin = {0, 2, 0, 0, 1, 0};
    EXPECT_EQ(DB::DataGet_SkinAbil(), (std::array<int, 3>{35 + 20 + 151971 + 1 + 9, 18, 9}));

    // The levels sit in one list per part, indexed by skin. The expected sums drop the fraction of
    // each part before adding.
    record_->SkinLv_1[0] = 3;  // 35 + 3.5 × 3 = 45.5 → 45; 10 + 1 × 3 = 13; 5 + 0.5 × 3 = 6.5 → 6
    record_->SkinLv_2[2] = 1;   // 22, 7.7 → 7, 3.3 → 3
    // 151971 + 15197.1 × 59 sits just under a whole number. Doing this sum in double precision
    // would cut it to 1048599 and fail the test, so the float arithmetic has to stay.
    record_->SkinLv_3[0] = 59;  // single precision gives 1048600 (exactly 1048599.9)
    record_->SkinLv_5[1] = 10;  // 18
    EXPECT_EQ(DB::DataGet_SkinAbil(),
              (std::array<int, 3>{45 + 22 + 1048600 + 1 + 18, 13 + 7 + 1, 6 + 3 + 1}));
}

TEST_F(Formulas, draw_rarities_map_every_roll_and_keep_their_odds) {
    constexpr int kRolls = 100000;
    for (const auto& [draw, expected] : std::vector<std::pair<int (*)(), std::map<int, double>>>{
             {&DB::NormalPersent, {{1, 0.60}, {2, 0.35}, {3, 0.05}}},
             {&DB::PremiumPersent, {{3, 0.60}, {4, 0.37}, {5, 0.03}}}}) {
        // The same seed gives the same rolls: each draw is its roll mapped by the thresholds.
        engine::Random::Seed(99);
        // The rolls are recorded first and the generator is then reseeded, so each draw meets the
        // roll stored at its place. This works only while a draw takes exactly one number from the
        // generator.
        std::vector<int> rolls(kRolls);
        for (int& r : rolls) r = engine::Random::Range(0, 100);
        engine::Random::Seed(99);
        std::map<int, int> counts;
        const bool normal = draw == &DB::NormalPersent;
        for (int r : rolls) {
            const int rarity = draw();
            // With rolls 0 to 99, the normal draw gives 60 rolls to rarity 1, 60 to 94 (35 rolls)
            // to rarity 2 and 95 to 99 (5 rolls) to rarity 3. The premium draw splits at 96
            // instead, giving 60, 37 and 3.
            const int want = normal ? (r < 60    ? 1
                                       : r <= 94 ? 2
                                                 : 3)
                                    : (r < 60    ? 3
                                       : r <= 96 ? 4
                                                 : 5);
            ASSERT_EQ(rarity, want) << "roll " << r;
            ++counts[rarity];
        }
        // Shows that both ends of the range occur, so each threshold was really exercised.
        EXPECT_EQ(std::set<int>(rolls.begin(), rolls.end()).size(), 100u);  // all rolls seen
        // With 100000 rolls the standard deviation of a share is below 0.002, so 0.01 leaves ample
        // room for chance.
        for (const auto& [rarity, odds] : expected)
            EXPECT_NEAR(counts[rarity] / double(kRolls), odds, 0.01) << rarity;
    }
}

TEST_F(Formulas, the_weapon_draw_picks_below_the_bound_with_the_rarity_asked) {
    // Rarity is id % 3 + 1, so rarity 2 falls on ids 1, 4, 7 and 10.
    for (int id = 1; id <= 12; ++id) AddWeapon(tables_->refWeapon_1, id, id % 3 + 1);
    // The bound is exclusive: the highest id that can be drawn is 9, although rows up to 12 exist.
    tables_->Max_W1 = 10;
    std::set<int> drawn;
    for (int i = 0; i < 2000; ++i) {
        const int id = DB::WeaponDraw(2, 0);
        ASSERT_GE(id, 1);
        ASSERT_LE(id, 9);
        ASSERT_EQ(tables_->refWeapon_1[id].ITEM_RARITY, 2);
        drawn.insert(id);
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 4, 7}));  // 10 has rarity 2 but is never drawn

    engine::DebugLog::Clear();
    // 0 is the answer for no weapon, so callers must not use it as an id.
    EXPECT_EQ(DB::WeaponDraw(5, 0), 0);  // no weapon of rarity 5
    EXPECT_TRUE(engine::DebugLog::Contains("ERROR:DRAW 10000"));
    EXPECT_EQ(DB::WeaponDraw(1, 3), 0);  // an empty category
}

TEST(SecondToTime, writes_hours_minutes_and_seconds) {
    // Zero and negative times use the short form 0:00; the others have at least two digits in each
    // place. 3725 is 1 × 3600 + 2 × 60 + 5, hence 01:02:05. Hours do not roll over into days and
    // may grow to three digits.
    const std::pair<int, const char*> cases[] = {
        {0, "0:00"},         {-5, "0:00"},        {59, "00:00:59"},
        {60, "00:01:00"},    {3725, "01:02:05"},  {35999, "09:59:59"},
        {36000, "10:00:00"}, {40000, "11:06:40"}, {360000, "100:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(DB::SecondToTime(seconds), text) << seconds;
}

TEST_F(Formulas, tab_names_are_ui_texts_in_the_current_language) {
    // Pairs of tab group and tab, with the text id expected for each. The ids are not one run: the
    // first tab of group 1 uses text 2, not 148, so they cannot be computed from the position.
    const std::pair<std::pair<int, int>, int> tabs[] = {
        {{0, 0}, 144}, {{0, 1}, 145}, {{0, 2}, 146}, {{0, 3}, 147}, {{1, 0}, 2},
        {{1, 1}, 149}, {{1, 2}, 150}, {{1, 3}, 151}, {{1, 4}, 152}};
    for (const auto& [tab, id] : tabs) {
        RefLanguage text;
        // Each language gets a different text, so reading the wrong column cannot pass by
        // accident.
        text.EN = "en" + std::to_string(id);
        text.CN = "cn" + std::to_string(id);
        tables_->refLanguage[id] = text;
    }
    engine::Prefs::SetInt(pref::kLanguage, 3);
    for (const auto& [tab, id] : tabs)
        EXPECT_EQ(DB::DataGet_InvenName_InWeapon(tab.first, tab.second), "cn" + std::to_string(id));
    engine::Prefs::SetInt(pref::kLanguage, 0);
    EXPECT_EQ(DB::DataGet_InvenName_InWeapon(1, 4), "en152");
    // The groups differ in size: tab 4 exists in group 1 but is already past the end in group 0.
    for (const auto& [t, s] : {std::pair{0, 4}, {1, 5}, {2, 0}, {0, -1}})
        EXPECT_EQ(DB::DataGet_InvenName_InWeapon(t, s), "") << t << "," << s;
}

TEST(LV_Manager, levels_start_at_one_hundred_l_squared_minus_one_hundred_and_stop_at_30) {
    for (int L = 1; L <= 30; ++L) {
        // Experience at which level L begins: 0 for level 1, 300 for level 2, 800 for level 3 and
        // 89900 for level 30.
        const double reached = 100.0 * L * L - 100;
        EXPECT_EQ(LV_Manager::lv_Cal(reached), L) << reached;
        // Level 1 starts at 0, and going below that means negative experience, which is checked
        // separately.
        if (L == 1) continue;
        EXPECT_EQ(LV_Manager::lv_Cal(reached - 1), L - 1) << reached - 1;
        // A fraction short of the threshold must not be rounded up into the next level.
        EXPECT_EQ(LV_Manager::lv_Cal(reached - 0.01), L - 1) << reached - 0.01;
    }
    EXPECT_EQ(LV_Manager::lv_Cal(299), 1);
    EXPECT_EQ(LV_Manager::lv_Cal(300), 2);
    // The cap must also hold for values far too large for an integer, such as 1e300.
    for (double exp : {89900.0, 96000.0, 1e9, 1e300}) EXPECT_EQ(LV_Manager::lv_Cal(exp), 30) << exp;
    // Negative experience gives level 0, one below the normal first level.
    EXPECT_EQ(LV_Manager::lv_Cal(-1000), 0);

    EXPECT_EQ(LV_Manager::now_max_exp_cal(1), 300.0);
    // The length of a level, not its end: level 4 starts at 1500 and level 3 at 800, which leaves
    // 700.
    EXPECT_EQ(LV_Manager::now_max_exp_cal(3), 700.0);
    // Progress inside the level: 850 less the 800 at which level 3 starts.
    EXPECT_EQ(LV_Manager::now_exp_cal(850, 3), 50.0);
    EXPECT_EQ(LV_Manager::now_exp_cal(0.5, 1), 0.5);
}
