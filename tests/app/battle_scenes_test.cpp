// Every battle scene loads and is fought to its end headless by the balance bot, entered as
// the stage select enters it: the mission stages that open and close each map are cleared
// on difficulty 0 with the gear a player owns by then, every survival and explore entry ends
// by the player's death or the time limit after monsters came and fell, and the raid boss
// falls. A broken scene fails by its stage or entry's name. A campaign of the first map
// gathers the souls of its first souls-only outfit.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/BotBattle.h"
#include "app/SaveCommand.h"

namespace {

constexpr double kStreamSeconds = 60;  // s of battle for the modes that never clear

const std::string kGearDir = std::string(BULWARK_TEST_FIXTURES) + "/balance/";

// The record in a balance gear file; a file that is missing or not a good record fails the
// test (nullopt).
std::optional<GameData> Gear(const std::string& name) {
    const std::string path = kGearDir + name;
    std::string why;
    const std::optional<std::string> text = app::ReadRecordFile(path, why);
    if (!text) {
        ADD_FAILURE() << why;
        return std::nullopt;
    }
    app::RecordText checked = app::CheckRecordText(*text, /*allowMissing=*/false);
    if (!checked.record) ADD_FAILURE() << path << " " << checked.problem;
    return std::move(checked.record);
}

struct MissionCase {
    int stage;
    const char* gear;  // the gear file in tests/fixtures/balance
};

void PrintTo(const MissionCase& c, std::ostream* os) {
    *os << "stage " << c.stage << " with " << c.gear;
}

class MissionStage : public testing::TestWithParam<MissionCase> {};

TEST_P(MissionStage, is_cleared_on_difficulty_0) {
    const MissionCase c = GetParam();
    app::BotBattle battle = app::MissionBattle(c.stage, 0);
    battle.record = Gear(c.gear);
    ASSERT_TRUE(battle.record);
    const app::BotResult r = app::FightBattle(battle);
    ASSERT_TRUE(r.fought()) << r.problem;
    EXPECT_EQ(r.result, "clear") << app::BotResultLine(r);
    EXPECT_EQ(r.stage, c.stage);
    ASSERT_TRUE(r.record);
    EXPECT_GE(r.record->Maxstageclear, c.stage) << "the clear was not recorded";
}

// The first and last stage of the first map, the first of the second, the middle and the
// last stages of the game; each with the gear owned on reaching it.
INSTANTIATE_TEST_SUITE_P(BattleScenes, MissionStage,
                         testing::Values(MissionCase{1, "starter.json"},
                                         MissionCase{10, "map1.json"}, MissionCase{11, "map1.json"},
                                         MissionCase{25, "map2.json"}, MissionCase{40, "map4.json"},
                                         MissionCase{50, "map5.json"}),
                         [](const testing::TestParamInfo<MissionCase>& info) {
                             return "stage_" + std::to_string(info.param.stage);
                         });

struct StreamCase {
    int mode;  // 1 survival, 2 explore
    int entry;
};

void PrintTo(const StreamCase& c, std::ostream* os) {
    *os << (c.mode == 1 ? "survival entry " : "explore entry ") << c.entry;
}

class StreamEntry : public testing::TestWithParam<StreamCase> {};

TEST_P(StreamEntry, ends_by_death_or_the_time_limit_after_a_fight) {
    const StreamCase c = GetParam();
    app::BotBattle battle =
        c.mode == 1 ? app::SurvivalBattle(c.entry) : app::ExploreBattle(c.entry);
    battle.maxSeconds = kStreamSeconds;
    const app::BotResult r = app::FightBattle(battle);
    ASSERT_TRUE(r.fought()) << r.problem;
    EXPECT_TRUE(r.result == "dead" || r.result == "timeout") << app::BotResultLine(r);
    EXPECT_GT(r.kills, 0) << "no monster came or fell: " << app::BotResultLine(r);
    EXPECT_EQ(r.mode, c.mode);
    EXPECT_EQ(r.entry, c.entry);
}

std::vector<StreamCase> StreamCases() {
    std::vector<StreamCase> cases;
    for (int e = 0; e < 10; ++e) cases.push_back({1, e});
    for (int e = 0; e < 3; ++e) cases.push_back({2, e});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(BattleScenes, StreamEntry, testing::ValuesIn(StreamCases()),
                         [](const testing::TestParamInfo<StreamCase>& info) {
                             return std::string(info.param.mode == 1 ? "survival_" : "explore_") +
                                    std::to_string(info.param.entry);
                         });

TEST(BattleScenes, the_raid_boss_falls_on_difficulty_0) {
    app::BotBattle battle = app::RaidBattle(0);
    battle.record = Gear("starter.json");
    ASSERT_TRUE(battle.record);
    battle.record->key = 1;  // the raid for keys costs one on difficulty 0
    const app::BotResult r = app::FightBattle(battle);
    ASSERT_TRUE(r.fought()) << r.problem;
    EXPECT_EQ(r.result, "clear") << app::BotResultLine(r);
    ASSERT_TRUE(r.record);
    EXPECT_EQ(r.record->key, r.drops.keys) << "the raid's key was not spent";
}

// The first map fought over and over with the gear it pays for, the record carried from
// battle to battle, gathers the souls of the first souls-only outfit (Jungle Fatigues, skin
// index 5, 38 souls) within a map and a half.
TEST(BattleScenes, a_campaign_of_the_first_map_gathers_a_souls_only_outfit) {
    std::optional<GameData> record = Gear("starter.json");
    if (!record) return;
    constexpr int kOutfit = 5, kNeed = 38;
    int battles = 0;
    for (int stage = 1; battles < 15 && record->skin_soul[kOutfit] < kNeed; ++battles) {
        app::BotBattle battle = app::MissionBattle(stage, 0);
        battle.record = record;
        battle.seed = static_cast<std::uint64_t>(battles + 1);
        const app::BotResult r = app::FightBattle(battle);
        ASSERT_TRUE(r.fought() && r.record) << r.problem;
        record = r.record;
        if (r.result == "clear") stage = stage % 10 + 1;
    }
    EXPECT_GE(record->skin_soul[kOutfit], kNeed) << "after " << battles << " battles";
}

}  // namespace
