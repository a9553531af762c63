// The gun: rate limit, rounds, reload requests, hitscan rays and their packages, the melee
// swing and automatic fire, through the trigger, the physics step and real hit zones.
#include <cmath>

#include "engine/core/Message.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "game/combat/DemoFppCharaCS.h"
#include "game/combat/auto_fire.h"
#include "game/data/PrefKeys.h"
#include "tests/game/combat/WeaponsFixture.h"

using engine::Vec3;
using test::DamageLog;
using test::WeaponsTest;

namespace {
const std::vector<WeaponsTest::Zone> kWall = {{kTagEnemy, {0, 0, 0}, {30, 30, 1}}};
}

TEST_F(WeaponsTest, a_held_trigger_fires_at_the_press_then_at_the_first_step_the_interval_allows) {
    Arm(0, kFireSingle, 100, 0.1f);
    Frames(10);  // the battle's first 0.1 s: a gun is ready only one interval after time 0
    std::vector<double> shots;
    gun->SetTriggerState(true);
    EXPECT_EQ(gun->lastShotTime, engine::Time::time);  // the press fired
    shots.push_back(gun->lastShotTime);
    for (int i = 0; i < 50; ++i) {  // one second of physics steps
        const double before = gun->lastShotTime;
        world.Frame(0.02f);
        if (gun->lastShotTime != before) shots.push_back(gun->lastShotTime);
    }
    gun->SetTriggerState(false);
    ASSERT_EQ(shots.size(), 11u);  // at 0, then every fifth step
    for (std::size_t i = 1; i < shots.size(); ++i)
        EXPECT_NEAR(shots[i] - shots[i - 1], 0.1f, 1e-3f);
    EXPECT_EQ(battle->CLIP_NOW[0], 100 - 11);
    world.Frame(0.5f);
    EXPECT_EQ(battle->CLIP_NOW[0], 89);  // released: nothing more
}

// A routine that waits a cooldown's 5 s of game time and notes when it ended.
class CooldownWait : public engine::Component {
public:
    double endedAt = -1;
    engine::Routine Wait() {
        co_await engine::Seconds(5.0f);
        endedAt = engine::Time::fixedTime;
    }
};

TEST_F(WeaponsTest, after_three_hours_of_play_a_gun_keeps_its_interval_and_a_cooldown_its_length) {
    // Three hours at once: frames and fixed steps of a minute, so the clocks stand where three
    // hours of play leave them without running them step by step.
    engine::Time::maximumDeltaTime = 60;
    engine::Time::fixedDeltaTime = 60;
    Frames(3 * 60, 60);
    engine::Time::maximumDeltaTime = 1.0f / 3;
    engine::Time::fixedDeltaTime = 0.02f;
    ASSERT_EQ(engine::Time::time, 3 * 3600);

    Arm(0, kFireSingle, 100, 0.12f);
    std::vector<double> shots;
    gun->SetTriggerState(true);
    shots.push_back(gun->lastShotTime);
    auto* cooldown = world.CreateObject("Cooldown")->AddComponent<CooldownWait>();
    cooldown->StartRoutine(cooldown->Wait());
    const double cooldownStart = engine::Time::time;
    for (int i = 0; i < 300; ++i) {  // 6 s of physics steps
        const double before = gun->lastShotTime;
        world.Frame(0.02f);
        if (gun->lastShotTime != before) shots.push_back(gun->lastShotTime);
    }
    gun->SetTriggerState(false);
    ASSERT_EQ(shots.size(), 51u);  // at the press, then every sixth step
    for (std::size_t i = 1; i < shots.size(); ++i)
        EXPECT_NEAR(shots[i] - shots[i - 1], 0.12, 1e-6) << "shot " << i;
    EXPECT_NEAR(cooldown->endedAt - cooldownStart, 5.0, 1e-6);
}

TEST_F(WeaponsTest, only_slots_0_and_1_spend_rounds_and_an_empty_slot_never_fires) {
    struct Case {
        int slot, mode, clipNow, clipMax, attempts, firedShots, clipAfter;
    } cases[] = {
        {0, kFireSingle, 1, 0, 5, 1, 0},  // one shot, then nothing
        {1, kFireSingle, 3, 0, 5, 3, 0},
        {2, kFireMelee, 1, 0, 5, 5, 1},   // the blade never spends its one round
        {2, kFireSingle, 0, 0, 3, 0, 0},  // but cannot fire with none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " clip " << c.clipNow);
        Arm(c.slot, c.mode, 100, 0.1f, c.clipNow, c.clipMax);
        int fired = 0;
        for (int i = 0; i < c.attempts; ++i) {
            const double before = gun->lastShotTime;
            Frames(10);  // 0.2 s: the interval has passed
            gun->FireBullet();
            if (gun->lastShotTime != before) ++fired;
        }
        EXPECT_EQ(fired, c.firedShots);
        EXPECT_EQ(battle->CLIP_NOW[c.slot], c.clipAfter);
    }
}

TEST_F(WeaponsTest, an_empty_clip_with_reserve_asks_the_player_to_reload_instead_of_firing) {
    engine::SceneObject* p = world.CreateObject("Player");
    auto* player = p->AddComponent<DemoFppCharaCS>();
    Frames(60);  // past the reload lock of the battle's first second
    player->IsRolling = false;
    Arm(1, kFireSingle, 100, 0.1f, 0, 30);
    const double before = gun->lastShotTime;
    gun->FireBullet();
    EXPECT_EQ(gun->lastShotTime, before);  // no shot
    EXPECT_TRUE(player->Reloading);

    // Without reserve nothing is asked for.
    player->Reloading = false;
    player->IsChange = false;
    player->StopAllRoutines();
    Arm(0, kFireSingle, 100, 0.1f, 0, 0);
    gun->FireBullet();
    EXPECT_FALSE(player->Reloading);
}

TEST_F(WeaponsTest, a_pellet_shot_sends_one_package_per_pellet_sharing_the_damage) {
    DamageLog* wall = Monster("Wall", {0, 0, 10}, kWall);
    Arm(0, kFirePellets, 100, 0.1f, 10, 0, 6);
    Frames(10);
    gun->FireBullet();
    EXPECT_EQ(wall->lines, std::vector<std::string>(6, "GETDAMAGE body 16"));
    for (const DamagePackage& p : wall->packs) {
        EXPECT_EQ(p.KnockPower_dp, 0);
        EXPECT_NEAR(p.Position.z, 9.5f, 1e-3f);              // the wall's near face
        EXPECT_NEAR(glm::length(p.Direction), 1.0f, 1e-4f);  // the camera ray, not deviated
    }
}

TEST_F(WeaponsTest, a_shot_on_a_head_zone_sends_one_head_package_that_the_zone_raises) {
    DamageLog* monster = Monster("Monster", {0, 0, 10}, {{kTagEnemyHead, {0, 0, 0}, {4, 4, 1}}});
    Arm(0, kFireSingle, 100);
    Frames(10);
    gun->FireBullet();
    ASSERT_EQ(monster->packs.size(), 1u);
    EXPECT_EQ(monster->packs[0].type, "head");
    // The shot varies by up to 10 %; the zone adds its half on top of what was sent.
    const float sent = monster->packs[0].Damage / 1.5f;
    EXPECT_EQ(sent, std::trunc(sent));
    EXPECT_GE(sent, 90);
    EXPECT_LE(sent, 110);
}

TEST_F(WeaponsTest, untagged_scenery_takes_nothing_and_scenery_tagged_building_gets_a_scene_hit) {
    engine::SceneObject* wall = world.CreateObject("Wall");
    wall->transform().SetPosition({0, 0, 10});
    wall->AddComponent<engine::BoxCollider>()->size = {30, 30, 1};
    auto* mark = wall->AddComponent<HitMark>();
    auto* log = wall->AddComponent<DamageLog>();
    mark->EnemyBodyOb = wall;
    Arm(0, kFireSingle, 100);
    Frames(10);
    gun->FireBullet();
    EXPECT_EQ(gun->hit_.sceneObject.Get(), wall);  // hit, but with none of the four tags
    EXPECT_TRUE(log->lines.empty());
    wall->tag = kTagBuilding;
    Frames(10);
    gun->FireBullet();
    EXPECT_TRUE(log->lines.empty());  // "scene" shows the effect and stops
    ASSERT_TRUE(gun->hit_.sceneObject);
    EXPECT_EQ(gun->hit_.sceneObject.Get(), wall);
}

TEST_F(WeaponsTest, a_swing_hits_once_with_knock_back_and_a_weapon_change_does_not_cancel_it) {
    DamageLog* monster = Monster("Monster", {0, 0, 2}, {{kTagEnemy, {0, 0, 0}, {2, 2, 1}}});
    Frames(30);  // after the gun's first frame, which takes slot 0's mode
    Arm(2, kFireMelee, 300, 0.5f, 1, 0);
    battle->AT_RANGE[0] = 100;
    gun->FireBullet();
    EXPECT_TRUE(gun->melee_attacking);
    EXPECT_TRUE(monster->lines.empty());  // the blade lands 0.15 s into the swing
    battle->State_Weapon = 0;             // the player changes weapons meanwhile
    Frames(10);
    ASSERT_EQ(monster->packs.size(), 1u);
    EXPECT_EQ(monster->lines[0].rfind("GETDAMAGE_Knock body", 0), 0u);
    EXPECT_EQ(monster->packs[0].KnockPower_dp, 150);
    EXPECT_GE(monster->packs[0].Damage, 270);
    EXPECT_LE(monster->packs[0].Damage, 330);
    Frames(25);
    EXPECT_FALSE(gun->melee_attacking);  // the 0.54 s window is over
    EXPECT_EQ(battle->CLIP_NOW[2], 1);
}

TEST_F(WeaponsTest, nothing_fires_while_the_battle_is_paused_or_a_weapon_change_is_under_way) {
    DamageLog* wall = Monster("Wall", {0, 0, 10}, kWall);
    Arm(0, kFireSingle, 100);
    Frames(10);
    CurrentBattle().GameState = kStatePaused;
    gun->FireBullet();
    CurrentBattle().GameState = kStateRunning;
    auto* player = world.CreateObject("Player")->AddComponent<DemoFppCharaCS>();
    player->IsChange = true;
    gun->FireBullet();
    EXPECT_TRUE(wall->lines.empty());
    EXPECT_EQ(battle->CLIP_NOW[0], 100);
}

TEST_F(WeaponsTest, auto_fire_shoots_one_frame_after_a_monster_comes_under_the_crosshair) {
    engine::Prefs::SetInt(pref::kautofire, 1);
    auto* autoFire = world.CreateObject("AutoFire")->AddComponent<auto_fire>();
    autoFire->playerob = &gun->sceneObject();
    autoFire->maincam = camera;
    Arm(0, kFireSingle, 100, 0.1f);
    Frames(3);
    EXPECT_EQ(battle->CLIP_NOW[0], 100);  // nothing under the crosshair
    DamageLog* monster = Monster("Monster", {0, 0, 10}, {{kTagEnemy, {0, 0, 0}, {2, 2, 1}}});
    world.Frame(0.02f);
    EXPECT_TRUE(autoFire->attacking);
    EXPECT_TRUE(monster->lines.empty());  // seen this frame, fired on the next
    world.Frame(0.02f);
    EXPECT_EQ(monster->lines.size(), 1u);
    Frames(50);  // every frame asks; the gun's interval decides
    EXPECT_NEAR(static_cast<int>(monster->lines.size()), 11, 1);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kautofire), 1);  // the start-up flips undo each other
}

TEST_F(WeaponsTest, the_aim_deviation_stays_within_a_fifth_of_the_accuracy) {
    const Vec3 forward(0, 0, 3);
    float widest = 0;
    for (int i = 0; i < 500; ++i) {
        const Vec3 d = gun->RandomAccuracy(forward);
        EXPECT_NEAR(d.z, 1.0f, 1e-6f);  // sideways only, added to the unit forward
        widest = std::max(widest, glm::length(Vec3(d.x, d.y, 0)));
    }
    EXPECT_LE(widest, 0.004f + 1e-6f);
    EXPECT_GT(widest, 0.003f);
}
