// The main monster controller: level scaling, phases, damage and death, drops, the attack
// routine's cooldown, and standing still while the battle is paused.
#include "game/combat/monsters/Enemy_Control_2.h"

#include "engine/render/MeshRenderer.h"
#include "game/combat/DamagePackage.h"
#include "game/combat/director/InGame_MapManager.h"
#include "game/combat/monsters/MonsterKit.h"
#include "tests/game/combat/BattleWorld.h"

namespace {

using MonsterTest = test::BattleWorld;

// Builds a body hit with just the damage and the type set. Damage is a float here, so a test can
// send a fraction and see what becomes of it.
DamagePackage Body(float damage) {
    DamagePackage p;
    p.Damage = damage;
    p.type = kTypeBody;
    return p;
}

}  // namespace

TEST_F(MonsterTest, a_level_adds_7_5_percent_health_and_2_percent_rewards_in_single_precision) {
    struct Case {
        int level, hp, gold, expectHp, expectGold;
    };
    // Health is base x (1 + 0.075 x level) and gold is base x (1 + 0.02 x level), both with the
    // fraction dropped. Level 40 gives 100 x 4 = 400 and 10 x 1.8 = 18; level 90 gives 37 x 7.75 =
    // 286.75, so 286, and 3 x 2.8 = 8.4, so 8.
    for (const Case c :
         {Case{0, 100, 10, 100, 10}, Case{40, 100, 10, 400, 18}, Case{50, 100, 10, 475, 20},
          Case{1, 13, 7, 13, 7}, Case{90, 37, 3, 286, 8}}) {
        // GIVELV scales the values the monster holds at that moment, so each case needs a fresh
        // monster.
        Enemy_Control_2* m = AddMonster();
        m->hp = c.hp;
        m->GetGold = c.gold;
        m->Damage = 9;
        m->MedicPersent = 5;
        m->GIVELV(c.level);
        EXPECT_EQ(m->hp, c.expectHp) << "level " << c.level;
        EXPECT_EQ(m->Max_hp, c.expectHp);
        EXPECT_EQ(m->GetGold, c.expectGold) << "level " << c.level;
        EXPECT_EQ(m->Damage, 9);  // never scaled
        EXPECT_EQ(m->MedicPersent, 5);
        EXPECT_EQ(m->Lv, c.level);
    }
}

TEST_F(MonsterTest, phases_start_on_the_first_hit_taken_at_or_below_their_threshold) {
    struct Case {
        const char* what;
        std::vector<int> hits;  // from 100 health
        int expectPhase;
    };
    // The hit that brings health down to a threshold changes nothing; the one after it does. From
    // 100, a hit of 35 leaves 65, the next point enters phase 1 at 64, 34 more leave 30 and one
    // more point enters phase 2. Phase 2 is reached through phase 1 alone, so a monster that drops
    // from 100 straight to 30 or 20 has missed the band for phase 1 and stays in phase 0.
    const Case cases[] = {
        {"one hit to 65 % does not change it yet", {35}, 0},
        {"the next hit at exactly 65 % enters phase 1", {35, 1}, 1},
        {"at exactly 30 % in phase 1 the next hit enters phase 2", {35, 1, 34, 1}, 2},
        {"a jump from above 65 % to 30 % never changes phase", {70, 1, 1, 1}, 0},
        {"a jump from 100 % to 20 % never changes phase", {80, 5, 5}, 0},
    };
    for (const Case& c : cases) {
        Enemy_Control_2* m = AddMonster();
        m->Type_Monster = 1;
        // Thresholds are shares of Max_hp, which the first frame takes from hp, so health is set
        // before that frame.
        m->hp = 100;
        m->Speed = 2;
        m->Phase_Ability = {PhaseAbilty{.p_speed = 4, .p_at_interval = 0.5f, .p_attackdist = 3},
                            PhaseAbilty{.p_speed = 6, .p_at_interval = 0.25f, .p_attackdist = 4}};
        world_.Frame(kFrame);  // first frame: Max_hp
        for (int damage : c.hits) m->Hit(damage, false);
        EXPECT_EQ(m->phase, c.expectPhase) << c.what;
        // Indexed by phase: the monster's own speed first, then the p_speed of each ability entry.
        const float speeds[] = {2, 4, 6};
        EXPECT_FLOAT_EQ(m->Speed, speeds[c.expectPhase]) << c.what;
        engine::Destroy(&m->sceneObject());
        world_.Frame(kFrame);
    }
}

TEST_F(MonsterTest, the_killing_hit_shows_its_number_flashes_and_pays_once) {
    engine::SceneObject* directorObject = world_.CreateObject("Director");
    auto* director = directorObject->AddComponent<InGame_MapManager>();
    Enemy_Control_2* m = AddMonster();
    m->hp = 10;
    m->GetGold = 7;
    m->GetExp = 3;
    world_.Frame(kFrame);
    // The kill counter is static and belongs to no single director, so the test compares it with
    // its earlier value.
    const int killsBefore = InGame_MapManager::KilledMonster;

    m->sceneObject().SendMessage(kGETDAMAGE, Body(25.9f));  // the fraction is dropped
    ASSERT_EQ(Count("DamageNumber"), 1);
    EXPECT_EQ(First("DamageNumber")->GetComponent<engine::TextMesh>()->text, "25");
    // Health is not held at zero: 10 - 25 leaves -15. That makes it easy to see below that later
    // hits subtract nothing.
    EXPECT_EQ(m->hp, -15);
    EXPECT_TRUE(m->Death);
    EXPECT_EQ(m->state, kMonsterDead);
    EXPECT_EQ(Count("DeathBurst"), 1);
    auto* skin = m->rgbob[0]->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(skin->material.color, monster::kFlashRed);

    // A corpse takes no more damage, is never counted again and shows nothing.
    m->sceneObject().SendMessage(kGETDAMAGE, Body(5));
    // The three messages carry different payloads, a DamagePackage, a plain int and a DamageKnock,
    // and each route has to ignore a dead monster.
    m->sceneObject().SendMessage(kGETDAMAGE_BOMB, 5);
    m->sceneObject().SendMessage(kGETDAMAGE_BOMB_KNOCK, DamageKnock{5, 100});
    EXPECT_EQ(m->hp, -15);
    EXPECT_EQ(Count("DamageNumber"), 1);
    EXPECT_EQ(InGame_MapManager::KilledMonster, killsBefore + 1);
    // Gold, experience and the kill are credited once, although four damage messages arrived in
    // all.
    EXPECT_EQ(CurrentBattle().GetGold, 7);
    EXPECT_EQ(battle_->getexp, 3);
    EXPECT_EQ(battle_->headshot, 0);
    EXPECT_EQ(Count("HeadShotBanner"), 0);

    Run(0.22f);
    EXPECT_EQ(skin->material.color, kSkin);  // back to the saved colour
    Run(6.0f);
    EXPECT_EQ(Count("Monster"), 0);  // gone six seconds after death
    (void)director;
}

TEST_F(MonsterTest, a_head_shot_kill_shows_the_banner_and_counts_the_head_shot) {
    Enemy_Control_2* m = AddMonster();
    m->hp = 10;
    world_.Frame(kFrame);
    DamagePackage head = Body(30);
    // The type is what separates this kill from the body kill, which leaves the head shot count at
    // 0 and shows no banner.
    head.type = kTypeHead;
    m->sceneObject().SendMessage(kGETDAMAGE, head);
    EXPECT_EQ(battle_->headshot, 1);
    EXPECT_EQ(Count("HeadShotBanner"), 1);
}

TEST_F(MonsterTest, damage_numbers_and_flashes_follow_the_graphics_settings) {
    // QUALITY3 at 1 selects the bloodless variants: another number object, a gray flash instead of
    // red and another death burst.
    engine::Prefs::SetInt("QUALITY3", 1);
    Enemy_Control_2* m = AddMonster();
    m->hp = 10;
    world_.Frame(kFrame);
    m->Hit(3, false);
    EXPECT_EQ(Count("DamageNumberBloodless"), 1);
    EXPECT_EQ(m->rgbob[0]->GetComponent<engine::MeshRenderer>()->material.color,
              monster::kFlashGray);
    // Changed while the monster is alive and obeyed by its next hit. QUALITY2 hides the numbers
    // only, so the killing hit leaves the number count at 1 but still shows its burst.
    engine::Prefs::SetInt("QUALITY2", 1);
    m->Hit(30, false);
    EXPECT_EQ(Count("DamageNumberBloodless"), 1);  // numbers hidden
    EXPECT_EQ(Count("DeathBurstBloodless"), 1);
}

TEST_F(MonsterTest, a_drop_happens_when_its_chance_times_100_reaches_the_roll) {
    struct Case {
        int chance, expectDrops;  // out of the 10,000 rolls
    };
    // A drop happens when chance x 100 >= roll, with rolls from 0 to 9,999. Chance 0 still wins on
    // roll 0, chance 1 wins on 0 to 100, which is 101 rolls, and 100 or more wins on all of them.
    for (const Case c : {Case{0, 1}, Case{1, 101}, Case{50, 5001}, Case{99, 9901}, Case{100, 10000},
                         Case{150, 10000}}) {
        int drops = 0;
        // The result adds as 0 or 1, and going through all the rolls makes the count exact rather
        // than statistical.
        for (int roll = 0; roll < 10000; ++roll) drops += monster::DropHappens(c.chance, roll);
        EXPECT_EQ(drops, c.expectDrops) << "chance " << c.chance;
    }
}

TEST_F(MonsterTest, a_kill_rolls_each_drop_once_around_the_monster) {
    // Seeded: chance 0 drops about once in 10,000 kills, so ten kills drop nothing.
    for (int i = 0; i < 10; ++i) {
        Enemy_Control_2* m = AddMonster({5, 0, 5});
        // One point of health, so a single hit of 1 kills and triggers the rolls.
        m->hp = 1;
        m->GemPersent = 100;
        m->Key_Persent = 100;
        world_.Frame(kFrame);
        m->Hit(1, false);
    }
    EXPECT_EQ(Count("Gem"), 10);
    EXPECT_EQ(Count("Key"), 10);
    for (const char* none : {"BlockGray", "BlockGold", "BoxNormal", "BoxMagic", "Ammo", "Medic"})
        EXPECT_EQ(Count(none), 0) << none;
    for (engine::SceneObject* o : world_.Roots()) {
        if (o->name != "Gem") continue;
        const engine::Vec3 p = o->transform().position();
        // Gems scatter up to 1.5 to either side of the monster on x and z, but only upwards on y,
        // so none starts below the ground it stood on.
        EXPECT_LE(std::abs(p.x - 5), 1.5f);
        EXPECT_LE(std::abs(p.z - 5), 1.5f);
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, 1.5f);
    }
}

TEST_F(MonsterTest, out_of_reach_during_the_cooldown_it_runs_in_place_and_attacks_from_there) {
    // One unit away with a reach of 2, so the monster enters its attack state at once and begins
    // to wait out the cooldown.
    player_->transform().localPosition = {0, 0, 1};
    Enemy_Control_2* m = AddMonster();
    m->attackdist = 2;
    m->at_interval = 1.0f;
    m->At_DelayAnimation = 0.2f;
    m->at_aftertime = 0.2f;
    m->bim = Load("combat/effects/Blood");  // any object shows the release
    Run(0.1f);
    EXPECT_EQ(m->state, kMonsterAttack);

    player_->transform().localPosition = {0, 0, 10};  // steps away while it cools down
    // About 0.6 s have passed of the 1 s cooldown. The target is out of reach, yet the state must
    // hold and nothing may be released.
    Run(0.5f);
    EXPECT_EQ(m->state, kMonsterAttack);
    EXPECT_EQ(Count("Blood"), 0);
    Run(0.55f);  // the cooldown ends: it winds up where it stands
    EXPECT_TRUE(m->ATTACKING);
    // The wind-up of At_DelayAnimation, 0.2 s, ends in this stretch and releases bim. The
    // unchanged position afterwards proves that the monster did not follow the player.
    Run(0.22f);
    EXPECT_EQ(Count("Blood"), 1);
    EXPECT_EQ(m->state, kMonsterRecover);
    EXPECT_EQ(m->transform().position(), engine::Vec3(0, 0, 0));
    // Covers the 0.2 s of at_aftertime; until it is over the monster may not chase.
    Run(0.22f);
    EXPECT_FALSE(m->ATTACKING);
    EXPECT_EQ(m->state, kMonsterChase);  // only now it chases again
}

TEST_F(MonsterTest, a_paused_battle_freezes_thinking_and_the_cooldown) {
    player_->transform().localPosition = {0, 0, 1};
    Enemy_Control_2* m = AddMonster();
    m->at_interval = 0.5f;
    m->bim = Load("combat/effects/Blood");
    Run(0.1f);
    // The running cooldown value, taken after 0.1 s of a 0.5 s interval so that an attack is still
    // pending when the pause begins.
    const float cooldown = m->at_interval_pre;
    CurrentBattle().GameState = kStatePaused;
    // Four times the attack interval, enough for several attacks if the pause did not hold.
    Run(2.0f);
    EXPECT_FLOAT_EQ(m->at_interval_pre, cooldown);
    EXPECT_FALSE(m->ATTACKING);
    EXPECT_EQ(Count("Blood"), 0);
    CurrentBattle().GameState = kStateRunning;
    Run(1.0f);
    // At least one, because a second may hold more than one attack.
    EXPECT_GE(Count("Blood"), 1);
}

TEST_F(MonsterTest, a_knock_back_stops_thinking_for_0_3_s) {
    player_->transform().localPosition = {0, 0, 10};
    Enemy_Control_2* m = AddMonster();
    m->hp = 100;
    Run(0.1f);
    // The cooldown advances only while the monster thinks, so an unchanged value shows that
    // thinking has stopped.
    const float before = m->at_interval_pre;
    m->sceneObject().SendMessage(kGETDAMAGE_BOMB_KNOCK, DamageKnock{10, 300});
    EXPECT_TRUE(m->Knockbacking);
    // Checks at 0.2 s and 0.32 s enclose the 0.3 s of the knock back.
    Run(0.2f);
    EXPECT_FLOAT_EQ(m->at_interval_pre, before);
    Run(0.12f);
    EXPECT_FALSE(m->Knockbacking);
    EXPECT_EQ(m->hp, 90);

    // Immunity is tested by calling the hit directly, after the first knock back has ended, so a
    // true flag could only come from this hit.
    m->Immune_Knock = true;
    m->Hit_Knock(10, false, 300);
    EXPECT_FALSE(m->Knockbacking);
}

TEST_F(MonsterTest,
       the_raid_boss_takes_its_level_and_rewards_from_the_difficulty_and_its_death_clears) {
    CurrentBattle().GameMode = kModeBossRaid;
    engine::Prefs::SetInt("DIFFICULT", 1);
    Enemy_Control_2* m = AddMonster();
    // The boss flag, health and gold are set before the first frame, which applies the raid level.
    // Difficulty 1 means level 25: health grows by 1000 x 25 x 0.075 = 1875, and the gold of 1 is
    // replaced by the preset before scaling.
    m->InBossMode = true;
    m->hp = 1000;
    m->GetGold = 1;
    world_.Frame(kFrame);
    EXPECT_EQ(m->Lv, 25);
    EXPECT_EQ(m->hp, 1000 + 1875);
    EXPECT_EQ(m->GetGold, 75);           // preset 50, then +2 % a level
    EXPECT_EQ(m->Box_Magic_Persent, 7);  // 5 + trunc(125 x 0.02)

    m->Hit(100000, false);  // its death clears the raid 7 s later
    Run(6.9f);
    EXPECT_EQ(CurrentBattle().GameState, kStateRunning);
    Run(0.2f);
    EXPECT_EQ(CurrentBattle().GameState, kStateCleared);
    // The first boss ended the raid, so the state is put back to running for the second one.
    CurrentBattle().GameState = kStateRunning;

    engine::Prefs::SetInt("DIFFICULT", 7);  // outside the presets: the editor level
    Enemy_Control_2* other = AddMonster();
    other->InBossMode = true;
    other->Lv = 4;
    other->hp = 100;
    other->GetGold = 10;
    world_.Frame(kFrame);
    // Level 4 comes from the monster itself: 100 x 1.3 = 130 health, and 10 x 1.08 = 10.8 gold,
    // cut to 10, with no preset in its place.
    EXPECT_EQ(other->hp, 130);
    EXPECT_EQ(other->GetGold, 10);
}
