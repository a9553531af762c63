// The stage boss (phases, health bar, death scatter and dissolve) and the hit feedback
// components (damage numbers, dissolve levels).
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/feedback/DamageText_Script.h"
#include "game/combat/feedback/Dissolve.h"
#include "game/combat/monsters/Enemy_Control_Boss.h"
#include "tests/game/combat/BattleWorld.h"

namespace {

// Builds a boss from separate parts and keeps the bar and body that the latest AddBoss made, so a
// test can read the shown health and the dissolve material directly. Hits are called straight on
// the component and their results are read at once; time is run only where a delay or the burning
// away is under test.
class BossTest : public test::BattleWorld {
protected:
    // Sets every field before it runs the one frame, so that frame already sees the complete boss.
    // A second call in the same test leaves the first boss in the world but repoints bar_ and
    // body_, and BarScale then reads the newer one.
    Enemy_Control_Boss* AddBoss(int hp) {
        engine::SceneObject* o = world_.CreateObject("Boss");
        bar_ = world_.CreateObject("Bar", &o->transform());
        body_ = world_.CreateObject("Body", &o->transform());
        body_->AddComponent<engine::MeshRenderer>()->material.color = kSkin;
        auto* boss = o->AddComponent<Enemy_Control_Boss>();
        o->AddComponent<engine::Animator>();
        auto* dissolve = o->AddComponent<DissolveOnClick>();
        // The renderer sits on the child object, so the dissolve has to be told where to find it.
        dissolve->renob = body_;
        boss->hp = hp;
        boss->HPBAR_IN = bar_;
        boss->rgbob = body_;
        boss->goldob = Load("combat/pickups/Gold");
        boss->bloodob = Load("combat/effects/Blood");
        boss->Item_ob = Load("combat/pickups/BoxMagic");
        // The two speeds differ so that a test can tell which entry was applied: entering phase 1
        // gives the first one, 5.
        boss->Phase_Ability = {PhaseAbilty{.p_speed = 5}, PhaseAbilty{.p_speed = 7}};
        world_.Frame(kFrame);
        return boss;
    }
    float BarScale() const { return bar_->transform().localScale.x; }

    engine::SceneObject* bar_ = nullptr;
    engine::SceneObject* body_ = nullptr;
};

using FeedbackTest = test::BattleWorld;

}  // namespace

// The share of health left is cut down to a whole percent, not rounded: 999 and 995 of 1000 both
// show 0.99, and 989 shows 0.98.
TEST_F(BossTest, the_health_bar_moves_in_whole_percent_steps) {
    Enemy_Control_Boss* boss = AddBoss(1000);
    EXPECT_FLOAT_EQ(BarScale(), 1.0f);
    boss->Hit(1);
    EXPECT_FLOAT_EQ(BarScale(), 0.99f);
    boss->Hit(4);
    EXPECT_FLOAT_EQ(BarScale(), 0.99f);
    boss->Hit(6);  // 989
    EXPECT_FLOAT_EQ(BarScale(), 0.98f);
}

// Both thresholds count as reached when health lands exactly on them. The hit to 40 % lies between
// the two and leaves the animator as it was.
TEST_F(BossTest, phases_speed_the_animator_at_60_and_30_percent_but_never_after_a_jump) {
    Enemy_Control_Boss* boss = AddBoss(100);
    auto* animator = boss->GetComponent<engine::Animator>();
    boss->Hit(40);  // exactly 60 % after the hit
    EXPECT_EQ(boss->phase, 1);
    EXPECT_FLOAT_EQ(animator->speed, 1.5f);
    EXPECT_FLOAT_EQ(boss->speed, 5);
    boss->Hit(20);
    EXPECT_FLOAT_EQ(animator->speed, 1.5f);
    boss->Hit(10);  // 30 %
    EXPECT_EQ(boss->phase, 2);
    EXPECT_FLOAT_EQ(animator->speed, 2.2f);

    Enemy_Control_Boss* jumped = AddBoss(100);
    auto* jumpedAnimator = jumped->GetComponent<engine::Animator>();
    // From 100 to 25 in one blow passes both thresholds at once, and the next hit, to 20, does not
    // catch up on the phases skipped.
    jumped->Hit(75);  // straight to 25 %
    jumped->Hit(5);
    EXPECT_EQ(jumped->phase, 0);
    EXPECT_FLOAT_EQ(jumpedAnimator->speed, 1.0f);
}

TEST_F(BossTest, death_scatters_gold_and_ten_bloods_and_starts_the_dissolve) {
    Enemy_Control_Boss* boss = AddBoss(50);
    boss->goldnum = 4;
    boss->Item_Persent = 100;
    // Ten more than the health left, so an overkill has to take the same death path as an exact
    // kill.
    boss->Hit(60);
    EXPECT_EQ(boss->state, kMonsterDead);
    EXPECT_EQ(Count("Gold"), 4);
    EXPECT_EQ(Count("Blood"), kBossBloodCount);
    EXPECT_EQ(Count("BoxMagic"), 1);
    auto* dissolve = boss->GetComponent<DissolveOnClick>();
    EXPECT_TRUE(dissolve->dissolve);
    auto* renderer = body_->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->material.shader.name, "Dissolve");
    EXPECT_FLOAT_EQ(renderer->material.GetFloat(kDissolveEmissionThickness), -0.05f);

    boss->Hit(10);  // a second blow to the corpse scatters nothing more
    EXPECT_EQ(Count("Gold"), 4);
    EXPECT_EQ(Count("Blood"), kBossBloodCount);

    // The quotient is about 8.3 s, so 9 s leaves a small margin.
    Run(9.0f);  // 0.65 / (0.1 x 0.7833269) s to burn away
    EXPECT_FALSE(dissolve->dissolve);
    EXPECT_LT(renderer->material.GetFloat(kDissolvePower), 0.001f);
    EXPECT_EQ(Count("Boss"), 1);  // the boss stays, fully dissolved
}

// The blood count proves that the boss did die, so the two zeros come from the settings and not
// from a death that failed to happen.
TEST_F(BossTest, a_chance_of_0_never_drops_the_item_and_no_gold_scatters_none) {
    Enemy_Control_Boss* boss = AddBoss(10);
    boss->goldnum = 0;
    boss->Item_Persent = 0;
    boss->Hit(10);
    EXPECT_EQ(Count("Gold"), 0);
    EXPECT_EQ(Count("BoxMagic"), 0);
    EXPECT_EQ(Count("Blood"), kBossBloodCount);
}

TEST_F(BossTest, a_waiting_boss_wakes_within_100_units_after_five_seconds) {
    // 60 units lies outside the activedist of 20 set below but inside the wake distance, so the
    // chase can start only once the boss has widened its own range.
    player_->transform().localPosition = {0, 0, 60};
    Enemy_Control_Boss* boss = AddBoss(100);
    boss->activedist = 20;
    Run(4.9f);
    EXPECT_EQ(boss->state, kMonsterIdle);
    Run(0.2f);
    EXPECT_FLOAT_EQ(boss->activedist, kBossWakeDistance);
    EXPECT_EQ(boss->state, kMonsterChase);
}

TEST_F(FeedbackTest, damage_numbers_write_the_value_in_decimal) {
    for (int value : {0, 7, -12, 123456}) {
        engine::SceneObject* number = world_.Instantiate(Load("combat/effects/DamageNumber"));
        // The text is read with no frame in between, so the message must write it immediately,
        // even on a number that has just been created.
        number->SendMessage(kSetDamageText, value, engine::Delivery::Required);
        EXPECT_EQ(number->GetComponent<engine::TextMesh>()->text, std::to_string(value));
        number->SendMessage("SetUI", value + 1, engine::Delivery::Required);
        EXPECT_EQ(number->GetComponent<engine::TextMesh>()->text, std::to_string(value + 1));
    }
    // No frame ran inside the loop, so all four numbers have the same age and one wait covers
    // them.
    Run(1.2f);
    EXPECT_EQ(Count("DamageNumber"), 0);  // each goes after 1.1 s
}

// No renob is set here: the component finds the renderer on its own object.
TEST_F(FeedbackTest, a_boss_with_StartDis_dissolves_1_5_s_after_it_appears_and_speed_0_never_ends) {
    engine::SceneObject* o = world_.CreateObject("Statue");
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    auto* dissolve = o->AddComponent<DissolveOnClick>();
    dissolve->StartDis = true;
    Run(1.4f);
    EXPECT_FALSE(dissolve->dissolve);
    Run(0.2f);
    EXPECT_TRUE(dissolve->dissolve);
    EXPECT_EQ(renderer->material.shader.name, "Dissolve");
    const engine::Vec2 offset = renderer->material.GetTextureOffset(kDissolveTex);
    EXPECT_GE(offset.x, 1.0f);
    EXPECT_LE(offset.y, 10.0f);
    Run(1.0f);
    EXPECT_NEAR(renderer->material.GetFloat(kDissolvePower), DissolvePowerOf(dissolve->sliceAmount),
                1e-6f);
    EXPECT_LT(renderer->material.GetFloat(kDissolvePower), 0.65f);

    // The power must stay where it was when the speed dropped to 0. The 30 s are far more than the
    // 8.3 s or so in which the boss burns away, so a dissolve that still crept on would show.
    dissolve->dissolveSpeed = 0;
    const float held = renderer->material.GetFloat(kDissolvePower);
    Run(30.0f);
    EXPECT_TRUE(dissolve->dissolve);
    EXPECT_FLOAT_EQ(renderer->material.GetFloat(kDissolvePower), held);
}

// This component starts by itself and burns on below zero, whereas the boss's dissolve is finished
// at about 0. The test sets the shader name itself before adding it.
TEST_F(FeedbackTest, a_scene_load_dissolve_runs_until_the_power_is_below_minus_0_5) {
    engine::SceneObject* o = world_.CreateObject("Wall");
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    renderer->material.shader.name = "Dissolve";
    auto* dissolve = o->AddComponent<DissolveOnSceneLoad>();
    dissolve->dissolveSpeed = 1;
    // At speed 1 the power is about 0.65 - 0.78 = -0.13 after one second, still above the end
    // point.
    Run(1.0f);
    EXPECT_TRUE(dissolve->dissolve);
    Run(0.6f);  // 1.45 slice: 0.65 - 1.45 x 0.78 < -0.5
    EXPECT_FALSE(dissolve->dissolve);
    EXPECT_LT(renderer->material.GetFloat(kDissolvePower), -0.5f);
}
