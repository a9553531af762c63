// The stage director: the goal, waves and their announcement, the clear, the survival
// stream's levels and cap, and the clock that stops while the battle is paused.
#include "engine/core/Registry.h"
#include "engine/ui/UILabel.h"
#include "game/combat/director/InGame_MapManager.h"
#include "game/combat/director/SurvivalMode.h"
#include "game/data/DataTableManager.h"
#include "game/data/feedback/EffectManager.h"
#include "tests/game/combat/BattleWorld.h"

namespace {

// SetUp loads the Walker template once the base has built the world, AddDirector assembles a
// director around it, and the first world_.Frame makes that director choose its stage and start.
// Anything that shapes the start, a preference or a field, has to be set before that frame.
class DirectorTest : public test::BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        probe_ = Load("combat/monsters/Walker");
    }

    // Stores the mode, difficulty and stage as preferences, then gives the director three spawn
    // points at x = 0, 10 and 20 and one wave for each entry of waveSizes. {3, 2} makes a wave of
    // three Walkers followed by a wave of two; an empty list leaves the stage without waves, as
    // the survival tests want.
    InGame_MapManager* AddDirector(int mode, int difficult, std::vector<int> waveSizes) {
        engine::Prefs::SetInt("MODE_TYPE", mode);
        engine::Prefs::SetInt("DIFFICULT", difficult);
        engine::Prefs::SetInt("STAGE", 1);
        engine::SceneObject* o = world_.CreateObject("Director");
        auto* d = o->AddComponent<InGame_MapManager>();
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject* point = world_.CreateObject("Spawn" + std::to_string(i));
            point->transform().localPosition = {10.0f * i, 0, 20};
            d->EnemyPosition.push_back(point);
        }
        // The stage number is used as the index, so stage 1 needs two entries; entry 0 stays
        // without waves.
        d->LevelDesign.resize(2);
        d->LevelDesign[1].EnemyLv = 5;
        for (int size : waveSizes) {
            EnemyWave wave;
            wave.EnemyOb.assign(size, probe_);
            d->LevelDesign[1].EnemyW.push_back(wave);
        }
        return d;
    }

    engine::Template probe_;
};

}  // namespace

// With waves of 3 and 2 the goal is 5, while WaveGoal holds just the first wave's 3. One frame
// spawns that first wave and not the second, which is why three monsters are found.
TEST_F(DirectorTest, waves_spawn_with_the_difficulty_bonus_and_the_goal_counts_wave_entries_only) {
    for (int difficult : {0, 1, 3, 4, 9}) {
        InGame_MapManager* d = AddDirector(kModeMission, difficult, {3, 2});
        world_.Frame(kFrame);
        EXPECT_EQ(d->GoalMonsterNumber, 5);
        EXPECT_EQ(d->MaxWave, 2);
        EXPECT_EQ(d->WaveGoal, 3);
        EXPECT_EQ(d->Difficult_Int, difficult);
        // Each difficulty step up to 4 adds 30 levels to the stage's 5: 0 gives 5, 1 gives 35, 3
        // gives 95 and 4 gives 125. Difficulty 9 is out of range and adds nothing, so the level is
        // 5 again.
        const int level = 5 + (difficult <= 4 ? difficult * 30 : 0);
        int spawned = 0;
        for (Enemy_Control_2* m : world_.FindAllOfType<Enemy_Control_2>()) {
            if (m->IsDestroyed() || m->sceneObject().IsDestroyed()) continue;
            EXPECT_EQ(m->Lv, level) << "difficulty " << difficult;
            engine::Destroy(&m->sceneObject());
            ++spawned;
        }
        EXPECT_EQ(spawned, 3);
        // Both the monsters and the director have to go before the next difficulty, or their wave
        // would be added to the next count of three.
        engine::Destroy(&d->sceneObject());
        world_.Frame(kFrame);
    }
}

TEST_F(DirectorTest,
       a_stage_pays_its_reward_percent_of_gold_and_experience_and_rolls_its_drop_percent) {
    // The Walker at level 5: 16 gold, 5 experience, gem and gray block 3 %, gold block 1 %,
    // normal box 2 %, key 1 %, soul 33 %; health, damage and speed as at 100 %.
    struct Case {
        int rewardPercent, gold, exp;
        int dropPercent, gem, gray, goldBlock, box, key;
    };
    struct Monster {
        int hp, damage, soul, medic, bullet;
        float speed;
    };
    // Holds the values the percentages must not touch, one entry per case. Later cases are
    // compared with the front entry, so the 100 % case has to run first.
    std::vector<Monster> seen;
    // Scaled values lose their fraction: at 250 % the 5 experience become 12.5 and pay 12, a 3 %
    // gem chance becomes 7.5 and counts as 7, and the 1 % key chance becomes 2. At 0 % they all
    // fall to zero.
    for (const Case c : {Case{100, 16, 5, 100, 3, 3, 1, 2, 1},
                         Case{250, 40, 12, 250, 7, 7, 2, 5, 2}, Case{0, 0, 0, 0, 0, 0, 0, 0, 0}}) {
        InGame_MapManager* d = AddDirector(kModeMission, 0, {1});
        // The percentages are set before the frame because the wave spawns in it, with its rewards
        // already scaled.
        d->LevelDesign[1].RewardPercent = c.rewardPercent;
        d->LevelDesign[1].DropPercent = c.dropPercent;
        world_.Frame(kFrame);
        const std::vector<Enemy_Control_2*> monsters = world_.FindAllOfType<Enemy_Control_2>();
        // Fatal on failure, since the next line reads the first element.
        ASSERT_EQ(monsters.size(), 1u);
        const Enemy_Control_2& m = *monsters[0];
        const std::string at = std::to_string(c.rewardPercent) + " % pay, " +
                               std::to_string(c.dropPercent) + " % drops";
        EXPECT_EQ(m.GetGold, c.gold) << at;
        EXPECT_EQ(m.GetExp, c.exp) << at;
        EXPECT_EQ(m.GemPersent, c.gem) << at;
        EXPECT_EQ(m.Block_GRAY_Persent, c.gray) << at;
        EXPECT_EQ(m.Block_GOLD_Persent, c.goldBlock) << at;
        EXPECT_EQ(m.Box_Normal_Persent, c.box) << at;
        EXPECT_EQ(m.Key_Persent, c.key) << at;
        seen.push_back(
            {m.Max_hp, m.Damage, m.SoulPersent, m.MedicPersent, m.BulletPersent, m.Speed});
        EXPECT_EQ(seen.back().hp, seen.front().hp) << at;
        EXPECT_EQ(seen.back().damage, seen.front().damage) << at;
        EXPECT_EQ(seen.back().soul, 33) << at;
        EXPECT_EQ(seen.back().medic, seen.front().medic) << at;
        EXPECT_EQ(seen.back().bullet, seen.front().bullet) << at;
        EXPECT_EQ(seen.back().speed, seen.front().speed) << at;
        engine::Destroy(&monsters[0]->sceneObject());
        engine::Destroy(&d->sceneObject());
        world_.Frame(kFrame);
    }
}

TEST_F(DirectorTest,
       each_cleared_wave_brings_the_next_one_announced_and_the_clear_comes_9_s_after_the_goal) {
    engine::SceneObject* tables = world_.CreateObject("Tables");
    auto* owner = tables->AddComponent<DataTableManager>();
    engine::FieldReader reader;
    // Fills the table manager through its registered fields, the way scene data would be read, so
    // the language table is in place before the director's first frame announces anything.
    ASSERT_TRUE(engine::Registry::Global()
                    .Find("DataTableManager")
                    ->ReadObject(owner, engine::Json::parse(R"({
        "csv_Weapon": ["#text:tables/Weapon1.csv", "#text:tables/Weapon2.csv",
                       "#text:tables/Weapon3.csv", "#text:tables/Weapon4.csv"],
        "csv_Skin": "#text:tables/Skin.csv", "csv_Language": "#text:tables/Language.csv",
        "csv_InforText": "#text:tables/InforText.csv"})"),
                                 reader));
    world_.Instantiate(Load("feedback/EffectManager"));

    InGame_MapManager* d = AddDirector(kModeMission, 0, {2, 1});
    world_.Frame(kFrame);
    EXPECT_TRUE(engine::DebugLog::Contains("GOAL = 3"));
    EXPECT_TRUE(engine::DebugLog::Contains("STAGE 1 START! - MISSION MODE"));
    // KillMon reports a kill without removing a monster, so the two Walkers stay in the world. The
    // count of 2 right after shows that the second wave waits; 2.1 s later its single Walker makes
    // 3.
    d->KillMon();
    d->KillMon();
    EXPECT_EQ(Count("Walker"), 2);
    Run(2.1f);
    // WaveNumber counts from 0, so 1 is the second wave, which the label announces as "WAVE 2".
    EXPECT_EQ(d->WaveNumber, 1);
    EXPECT_EQ(Count("Walker"), 3);
    std::string announced;
    for (engine::SceneObject* o : world_.Roots()) {
        if (o->name == "SystemMessage_5")
            announced = o->GetComponentInChildren<engine::UILabel>()->text;
    }
    EXPECT_EQ(announced, "WAVE 2");

    // The third kill meets the goal of 2 + 1. GameClear is set by the next frame, but the battle
    // state changes later: the checks at about 8.9 s and 9.1 s enclose the 9 s delay.
    d->KillMon();
    EXPECT_TRUE(engine::DebugLog::Contains("CLEAR"));
    world_.Frame(kFrame);
    EXPECT_TRUE(d->GameClear);
    Run(8.9f);
    EXPECT_EQ(CurrentBattle().GameState, kStateRunning);
    Run(0.2f);
    EXPECT_EQ(CurrentBattle().GameState, kStateCleared);
}

TEST_F(DirectorTest, a_stage_the_map_holds_no_waves_for_plays_the_maps_first_stage) {
    // Stage 0 names an entry that exists but has no waves, and 7 lies past the end of the
    // two-entry list. Both must lead to stage 1, and the corrected number is written back to the
    // preference.
    for (int handed : {0, 7}) {
        InGame_MapManager* d = AddDirector(kModeMission, 0, {2, 1});
        // Replaces the 1 that AddDirector stored; this works because the director reads the stage
        // in its first frame.
        engine::Prefs::SetInt("STAGE", handed);
        world_.Frame(kFrame);
        EXPECT_EQ(d->NowStage, 1) << "handed stage " << handed;
        EXPECT_EQ(engine::Prefs::GetInt("STAGE"), 1);
        EXPECT_EQ(d->GoalMonsterNumber, 3);
        EXPECT_EQ(Count("Walker"), 2);
        for (Enemy_Control_2* m : world_.FindAllOfType<Enemy_Control_2>())
            engine::Destroy(&m->sceneObject());
        engine::Destroy(&d->sceneObject());
        world_.Frame(kFrame);
    }
}

TEST_F(DirectorTest, kills_of_scene_monsters_reach_the_goal_before_the_last_wave) {
    // The goal is 1 + 5 = 6. All six kills arrive between two frames, so the stage clears while
    // WaveNumber is still 0 and the second wave never has to appear.
    InGame_MapManager* d = AddDirector(kModeMission, 0, {1, 5});
    world_.Frame(kFrame);
    for (int i = 0; i < 6; ++i) d->KillMon();  // one wave kill and five placed monsters
    world_.Frame(kFrame);
    EXPECT_TRUE(d->GameClear);
    EXPECT_EQ(d->WaveNumber, 0);
    d->KillMon();  // later kills change nothing
    EXPECT_TRUE(d->GameClear);
}

TEST_F(DirectorTest, the_survival_stream_levels_its_monsters_by_kills_and_keeps_to_its_cap) {
    InGame_MapManager* d = AddDirector(kModeSurvival, 0, {});
    // The director was given no waves and no monsters of its own; the SurvivalMode_ component
    // passes it the template, the interval and the cap. That happens even in a paused frame, as
    // the cap of 3 shows.
    engine::SceneObject* hand = world_.CreateObject("Hand");
    auto* handOver = hand->AddComponent<SurvivalMode_>();
    handOver->EnemyObject = {probe_};
    handOver->interval = 1;
    handOver->maxmonster = 3;
    CurrentBattle().GameState = kStatePaused;  // the monsters stay where they are
    world_.Frame(kFrame);
    EXPECT_EQ(d->MaxMonsterNumber, 3);
    // Filling the stream timer up to its interval makes the next running frame spawn at once, so
    // the test controls the exact moment and the kill count at each spawn.
    d->Interval_Stream = d->Interval;
    CurrentBattle().GameState = kStateRunning;
    world_.Frame(kFrame);
    std::vector<Enemy_Control_2*> first = world_.FindAllOfType<Enemy_Control_2>();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->Lv, 0);
    // Six seconds at one spawn a second would bring six more monsters; the stream stops at three.
    Run(6.0f);
    EXPECT_EQ(d->NowMonsterNumber, 3);  // capped
    EXPECT_EQ(world_.FindAllOfType<Enemy_Control_2>().size(), 3u);

    // Kills also make room under the cap, which lets the next frame spawn although three monsters
    // were alive. The level is the kill count divided by 3 without its remainder, so 29 kills give
    // 9 and the 30th gives 10.
    for (int i = 0; i < 29; ++i) d->KillMon();
    d->Interval_Stream = d->Interval;
    world_.Frame(kFrame);
    EXPECT_EQ(world_.FindAllOfType<Enemy_Control_2>().back()->Lv, 9);  // 29 / 3
    d->KillMon();                                                      // the 30th kill
    d->Interval_Stream = d->Interval;
    world_.Frame(kFrame);
    EXPECT_EQ(InGame_MapManager::KilledMonster, 30);
    EXPECT_EQ(world_.FindAllOfType<Enemy_Control_2>().back()->Lv, 10);
}

TEST_F(DirectorTest, the_clock_and_the_stream_stand_still_while_the_battle_is_paused) {
    InGame_MapManager* d = AddDirector(kModeSurvival, 0, {});
    // The stream spawns whatever template it holds, so a plain effect object is enough to count.
    d->Survival_Monster = {Load("combat/effects/Blood")};
    d->Interval = 0.5f;
    Run(1.0f);
    const float clock = d->StreamTime;
    const int alive = d->NowMonsterNumber;
    CurrentBattle().GameState = kStatePaused;
    // Three seconds at an interval of 0.5 s would mean several more spawns and a clock 3 s ahead
    // if the pause were ignored.
    Run(3.0f);
    EXPECT_FLOAT_EQ(d->StreamTime, clock);
    EXPECT_EQ(d->NowMonsterNumber, alive);
    CurrentBattle().GameState = kStateRunning;
    Run(1.0f);
    // The clock advances in whole frames, hence the small tolerance.
    EXPECT_NEAR(d->StreamTime, clock + 1.0f, 0.03f);
}

TEST_F(DirectorTest, the_independent_spawner_moves_its_window_up_the_template_list) {
    struct Case {
        int makeNumber, first, last;
    };
    // The cases sit on both sides of several steps: 7 still gives the window 0 to 2 and 8 gives 2
    // to 4, 21 gives 4 to 6 and 22 gives 6 to 9. Neighbouring windows share an end, and from 55 on
    // the window stays at 16 to 19, even for 500.
    for (const Case c : {Case{0, 0, 2}, Case{7, 0, 2}, Case{8, 2, 4}, Case{21, 4, 6},
                         Case{22, 6, 9}, Case{35, 9, 11}, Case{44, 11, 14}, Case{54, 14, 16},
                         Case{55, 16, 19}, Case{500, 16, 19}}) {
        const SurvivalWindow w = SurvivalTemplateWindow(c.makeNumber);
        EXPECT_EQ(w.first, c.first) << c.makeNumber;
        EXPECT_EQ(w.last, c.last) << c.makeNumber;
    }
}
