// The player through its public face: touches on the controls, the handlers the buttons
// call, the "damaged" message, and the battle state it shares.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Message.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UISlider.h"
#include "game/combat/BattleKeys.h"
#include "game/combat/Game_Sensity.h"
#include "game/combat/Player_Send_Function.h"
#include "game/data/feedback/EffectManager_Ingame.h"
#include "support/PlayerRig.h"

using test::PlayerRig;

namespace {

// The yaw the view shows, which trails behind the target aimHorz. Tests read aimHorz right after a
// drag and this one once time has passed.
float Yaw(const DemoFppCharaCS& p) { return p.aimHorzDisplay; }

}  // namespace

// Full stick backwards gives a target of -0.6 instead of -1, and the distance covered in one
// second confirms it: 0.6 x 8 = 4.8 units towards negative z.
TEST(DemoFppCharaCS, the_stick_straight_back_walks_at_sixty_percent_and_not_to_the_front) {
    PlayerRig rig;
    rig.StickHold({0, -1});
    rig.Seconds(1.5f);  // the walk smoothing has settled
    EXPECT_NEAR(rig.player->walkTargetDir.y, -0.6f, 1e-4f);
    EXPECT_FALSE(rig.animator->GetBool("Front"));
    EXPECT_TRUE(rig.animator->GetBool("Move"));
    const float z0 = rig.player->transform().position().z;
    rig.Seconds(1);
    const float speed = z0 - rig.player->transform().position().z;
    EXPECT_NEAR(speed, 0.6f * 8, 0.05f);  // -0.6 x walkSpeed, walkSpeed being Move_Speed

    // The target drops to zero as soon as the stick is let go, with no smoothing to wait for.
    rig.StickRelease();
    EXPECT_FALSE(rig.animator->GetBool("Move"));
    EXPECT_EQ(rig.player->walkTargetDir, engine::Vec2(0, 0));
}

// Moving and bobbing have separate conditions: the smoothed walk may shift the player a little
// while walkingCur stays false. The upper body must then still be at its rest height of 1.6.
TEST(DemoFppCharaCS, a_short_tap_on_the_stick_moves_a_little_but_never_starts_the_bob) {
    PlayerRig rig;
    rig.StickHold({0, 0.15f});  // under the smoothing, the walk never passes the dead zone
    rig.Frames(3);
    rig.StickRelease();
    rig.Seconds(1);
    EXPECT_FALSE(rig.player->walkingCur);
    EXPECT_GT(rig.player->transform().position().z, 0);
    EXPECT_EQ(rig.player->walkBobVec, engine::Vec3(0));
    EXPECT_EQ(rig.upper->transform().localPosition, engine::Vec3(0, 1.6f, 0));
}

// The first argument is the time and the second the period, so one period holds a single hump from
// 0 up to 1 and back to 0, and the bob can start and end without a jump.
TEST(DemoFppCharaCS, the_bob_curve_starts_at_rest_and_peaks_at_half_a_period) {
    EXPECT_NEAR(DemoFppCharaCS::SineBobPositive(0, 0.5f), 0, 1e-6f);
    EXPECT_NEAR(DemoFppCharaCS::SineBobPositive(0.25f, 0.5f), 1, 1e-6f);
    EXPECT_NEAR(DemoFppCharaCS::SineBobPositive(0.5f, 0.5f), 0, 1e-6f);
}

// Two pitches are kept: the raw one follows the finger without a limit, and aimVert is the same
// value held at the limit. Up is negative in both.
TEST(DemoFppCharaCS, over_dragging_past_the_upper_limit_holds_the_view_until_the_drag_comes_back) {
    PlayerRig rig;  // 10 degrees of pitch and 20 of yaw per centimetre
    rig.AimDown();
    rig.AimDrag({0, -7});  // 70 degrees up: the view stops at -55
    EXPECT_FLOAT_EQ(rig.player->aimVert, -55);
    EXPECT_FLOAT_EQ(rig.player->aimVertRaw, -70);
    rig.AimDrag({0, 1});  // back to a raw -60: still at the limit
    EXPECT_FLOAT_EQ(rig.player->aimVert, -55);
    rig.AimDrag({0, 1});  // raw -50: moving again
    EXPECT_FLOAT_EQ(rig.player->aimVert, -50);

    rig.AimDrag({0, -3});  // raw -80 again, then a new touch starts from the clamped pitch
    // Lifting the finger discards the overshoot. The new touch starts from -55, so half a
    // centimetre down gives -50; had the raw -80 survived, the result would be -75 and the view
    // would still be stuck at the limit.
    rig.AimUp();
    EXPECT_FALSE(rig.player->isAiming);
    rig.AimDown();
    rig.AimDrag({0, 0.5f});
    EXPECT_FLOAT_EQ(rig.player->aimVert, -50);
    // aimVert jumps with the finger, while aimVertDisplay needs time to get there.
    rig.Seconds(1);
    EXPECT_NEAR(rig.player->aimVertDisplay, -50, 0.01f);  // the view has caught up
}

TEST(DemoFppCharaCS, yaw_keeps_every_turn_and_the_fire_finger_turns_the_view_too) {
    PlayerRig rig;
    rig.AimDown();
    for (int i = 0; i < 10; ++i) rig.AimDrag({2, 0});  // 20 cm: 400 degrees
    EXPECT_FLOAT_EQ(rig.player->aimHorz, 400);         // never wrapped
    rig.AimUp();
    rig.Seconds(1);
    EXPECT_NEAR(Yaw(*rig.player), 400, 0.01f);

    // A finger on the fire zone drags the view as well.
    engine::Touches::Begin(3, {1100, 600});
    // One frame with the finger down comes before the move, so that the move counts as a drag from
    // a known start.
    rig.Frame();
    engine::Touches::Move(3, {1150, 600});
    rig.Frame();
    // Adds to the 400 degrees already turned: 50 pixels make 10 degrees, which is half a
    // centimetre at 20 degrees each.
    EXPECT_FLOAT_EQ(rig.player->aimHorz, 410);
    engine::Touches::End(3, {1150, 600});
    rig.Frame();
}

// Two settings work in different ways. The in-code sensitivity scales the aim speed between 10 %
// and 100 %, so it cannot stop the view; the slider replaces the speed itself, with 60 degrees of
// yaw and 30 of pitch per centimetre at full, so at 0 it can.
TEST(DemoFppCharaCS, sensitivity_scales_drags_from_a_tenth_to_all_of_the_aim_speed) {
    struct Case {
        float sliderValue;  // < 0: no slider, the in-code sensitivity below applies
        float aimSensitivity;
        float expectedYaw;  // after a 1 cm drag to the right
    };
    const Case cases[] = {
        {-1, 1, 20},    // the defaults: 20 degrees per centimetre
        {-1, 0, 2},     // in-code sensitivity 0 still acts at 10 %
        {0, 1, 0},      // the slider at 0 stops the view altogether
        {0.5f, 1, 30},  // the first-run 0.5 gives 30 degrees of yaw per centimetre
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sliderValue);
        PlayerRig rig;
        rig.player->aimSensitivity = c.aimSensitivity;
        if (c.sliderValue >= 0) {
            // The stored value has to be there before the component is created and gets its first
            // frame, because that is when the bar takes it over.
            engine::Prefs::SetFloat("Sensity", c.sliderValue);
            auto* sensity = rig.ui.world.CreateObject("Sensity")->AddComponent<Game_Sensity>();
            rig.Frame();
            EXPECT_FLOAT_EQ(sensity->BarValue, c.sliderValue);
            EXPECT_FLOAT_EQ(rig.player->vertAimSpeed, c.sliderValue * 30);
        }
        rig.AimDown();
        rig.AimDrag({1, 0});
        EXPECT_NEAR(rig.player->aimHorz, c.expectedYaw, 1e-4f);
    }
    // The key would otherwise stay in the store for whatever test runs next.
    engine::Prefs::DeleteKey("Sensity");
}

// The drag works on the target angle without needing frame time, and the view eases towards the
// target with it. So a time scale of 0 stops the view but not the drag.
TEST(DemoFppCharaCS, a_drag_while_paused_moves_the_target_and_the_view_follows_on_resume) {
    PlayerRig rig;
    CurrentBattle().GameState = kStatePaused;
    engine::Time::timeScale = 0;
    rig.AimDown();
    rig.AimDrag({1, 0});
    rig.Seconds(0.5f);
    EXPECT_FLOAT_EQ(rig.player->aimHorz, 20);
    EXPECT_FLOAT_EQ(Yaw(*rig.player), 0);  // no frame time: the view stands still
    // Both the state and the time scale are shared by the whole program, so the test puts both
    // back before it goes on.
    CurrentBattle().GameState = kStateRunning;
    engine::Time::timeScale = 1;
    rig.Seconds(1);
    EXPECT_NEAR(Yaw(*rig.player), 20, 0.01f);
}

TEST(DemoFppCharaCS, the_zoom_narrows_the_view_and_picks_the_scope_picture) {
    PlayerRig rig;
    auto* cam =
        rig.ui.world.CreateObject("Cam", &rig.upper->transform())->AddComponent<engine::Camera>();
    rig.player->playerViewCam = cam;
    rig.player->zoomFovMin = 18;
    rig.player->zoomFactor = 0.5f;
    rig.Frame();
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40);
    rig.player->tozoom();
    rig.Frame();
    EXPECT_FLOAT_EQ(cam->fieldOfView, 14);  // halfway from 18 to 10
    EXPECT_EQ(rig.recorder->methods.back(), "ShowCtrl");
}

// --- Actions and health ---

TEST(DemoFppCharaCS, the_shield_takes_hits_before_health_and_death_ends_the_battle_without_a_hit) {
    PlayerRig rig;
    // The first blow of 25 breaks the shield of 10, and the 15 left over do not reach health. The
    // second finds no shield and takes 20 down to 0, not to -5.
    CurrentBattle().Shield = 10;
    CurrentBattle().Hp = 20;
    engine::SendMessage(&rig.player->sceneObject(), engine::Msg{"damaged"}, 25);
    EXPECT_EQ(CurrentBattle().Shield, 0);  // the excess is lost
    EXPECT_EQ(CurrentBattle().Hp, 20);
    EXPECT_EQ(rig.animator->TriggerCount("Hit"), 1);

    engine::SendMessage(&rig.player->sceneObject(), engine::Msg{"damaged"}, 25);
    EXPECT_EQ(CurrentBattle().Hp, 0);
    EXPECT_EQ(CurrentBattle().GameState, kStateGameOver);
    EXPECT_EQ(rig.animator->TriggerCount("Hit"), 1);  // no hit on the killing blow
    EXPECT_GE(rig.animator->TriggerCount("Death"), 1);
    EXPECT_FALSE(rig.animator->GetBool("Move"));
    // The battle state outlives this rig, so the game over must not be left behind.
    CurrentBattle().GameState = kStateRunning;
}

// A hit during the roll is ignored completely, and one just after it counts in full. The walk
// speed goes from 8 to 24 and has to come back to 8.
TEST(DemoFppCharaCS, a_roll_is_untouchable_for_its_whole_length_and_triples_the_walk) {
    PlayerRig rig;
    auto* red = rig.ui.world.CreateObject("Red");
    red->SetActive(false);
    rig.player->UI_RED = red;
    rig.Seconds(2.1f);  // past the roll's cooldown
    rig.player->Skill1();
    EXPECT_TRUE(rig.player->IsSkill);
    EXPECT_FLOAT_EQ(rig.player->walkSpeed, 24);
    rig.Seconds(0.5f);
    rig.player->damaged(50);
    // The same wait as after the second hit below, where the flash does appear. That makes the
    // missing flash here meaningful: it is not just being looked for too early.
    rig.Seconds(0.15f);
    EXPECT_EQ(CurrentBattle().Hp, 100);
    EXPECT_FALSE(red->activeSelf());  // no flash either
    rig.Seconds(0.1f);
    EXPECT_FALSE(rig.player->IsSkill);
    EXPECT_FLOAT_EQ(rig.player->walkSpeed, 8);
    rig.player->damaged(50);
    EXPECT_EQ(CurrentBattle().Hp, 50);
    rig.Seconds(0.15f);
    EXPECT_TRUE(red->activeSelf());
}

// The rounds still in the clip are pooled with the reserve and the clip is filled from the sum: 10
// + 5 fills it to 15 and leaves 0, while 10 + 90 fills it to 30 and leaves 70. No round is lost by
// reloading early.
TEST(DemoFppCharaCS, a_reload_returns_the_rounds_in_the_clip_to_the_reserve) {
    struct Case {
        int clip, now, reserve, expectedNow, expectedReserve;
    };
    const Case cases[] = {{30, 10, 5, 15, 0}, {30, 10, 90, 30, 70}};
    for (const Case& c : cases) {
        PlayerRig rig;
        rig.Seconds(1.1f);  // the battle start's reload block is over
        rig.battle->CLIP[0] = c.clip;
        rig.battle->CLIP_NOW[0] = c.now;
        rig.battle->CLIP_MAX[0] = c.reserve;
        rig.player->toreload();
        EXPECT_TRUE(rig.player->Reloading);
        // A reload also raises the flag that a weapon change uses, and both flags have to drop
        // together at the end.
        EXPECT_TRUE(rig.player->IsChange);
        rig.Seconds(1.4f);
        EXPECT_EQ(rig.battle->CLIP_NOW[0], c.now);  // not before the 1.5 s are up
        rig.Seconds(0.15f);
        EXPECT_EQ(rig.battle->CLIP_NOW[0], c.expectedNow);
        EXPECT_EQ(rig.battle->CLIP_MAX[0], c.expectedReserve);
        EXPECT_FALSE(rig.player->Reloading);
        EXPECT_FALSE(rig.player->IsChange);
        EXPECT_EQ(rig.animator->TriggerCount("Reload"), 1);
    }
}

// The clip is made part empty first, so that the refusals can come only from the time block and
// not from a full clip.
TEST(DemoFppCharaCS, reload_is_refused_in_the_second_after_the_battle_start_or_a_roll) {
    PlayerRig rig;
    rig.battle->CLIP_NOW[0] = 5;
    rig.player->toreload();  // the battle has just started
    EXPECT_FALSE(rig.player->Reloading);
    rig.Seconds(2.1f);
    // The roll reports to the bridge as well: with the three reload presses it makes the four
    // calls counted at the end.
    rig.player->Skill1();
    rig.Seconds(0.9f);
    rig.player->toreload();  // 0.9 s after the roll
    EXPECT_FALSE(rig.player->Reloading);
    rig.Seconds(0.15f);
    rig.player->toreload();
    EXPECT_TRUE(rig.player->Reloading);
    // Every press told the ad bridge first, refused or not.
    EXPECT_EQ(std::count(rig.recorder->methods.begin(), rig.recorder->methods.end(), "ShowCtrl"),
              4);
}

TEST(DemoFppCharaCS, a_full_clip_or_an_empty_reserve_refuses_the_reload) {
    PlayerRig rig;
    // Waits out the block at the battle's start, which would refuse the reload for another reason
    // and hide what is tested here.
    rig.Seconds(1.1f);
    rig.player->toreload();  // full
    EXPECT_FALSE(rig.player->Reloading);
    rig.battle->CLIP_NOW[0] = 3;
    rig.battle->CLIP_MAX[0] = 0;
    rig.player->toreload();  // nothing in reserve
    EXPECT_FALSE(rig.player->Reloading);
}

// The new weapon's zoom limit is taken over at the start of the change, while the weapon itself
// stays hidden until the change is over, somewhere between 0.5 and 0.6 s. An active zoom does not
// survive the change.
TEST(DemoFppCharaCS, a_weapon_change_puts_the_weapon_away_for_its_time_and_sets_the_zoom) {
    PlayerRig rig;
    auto* holder = rig.ui.world.CreateObject("WeaponHolder");
    rig.player->Weapon_Ob = holder;
    rig.battle->SP_VALUE[1] = 25;
    rig.player->zoomActive = true;
    rig.player->SetChangeGun(1);
    EXPECT_TRUE(rig.player->IsChange);
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_FLOAT_EQ(rig.player->zoomFovMin, 25);
    rig.player->SetChangeGun(2);  // refused during the change
    rig.Seconds(0.5f);
    EXPECT_TRUE(rig.player->IsChange);
    rig.Seconds(0.1f);
    EXPECT_FALSE(rig.player->IsChange);
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_FALSE(rig.player->zoomActive);
    rig.player->SetChangeGun(2);
    EXPECT_TRUE(rig.player->IsChange);  // free again at once; the 0.4 s settle blocks nothing
}

// The rise is jumppower x gravity = 15 units a second and the fall is gravity = 10 units a second.
// Each is measured over a single frame, so any acceleration would show up as a difference.
TEST(DemoFppCharaCS, a_jump_rises_and_falls_at_constant_speeds_and_cannot_restart_in_the_air) {
    PlayerRig rig;
    rig.player->gravity = 10;
    rig.player->jumppower = 1.5f;
    rig.player->jumptime = 0.5f;
    const float y0 = rig.player->transform().position().y;
    rig.player->Jump();
    rig.Frame();
    const float y1 = rig.player->transform().position().y;
    rig.Frame();
    const float y2 = rig.player->transform().position().y;
    EXPECT_NEAR(y2 - y1, 15 * PlayerRig::kDt, 1e-4f);  // 1.5 x gravity, no acceleration
    EXPECT_GT(y1, y0);
    rig.player->Jump();  // refused while the rise is under way
    EXPECT_EQ(rig.animator->TriggerCount("Jump"), 1);
    // Longer than the jump time of 0.5 s but short enough that the player is still high up, some 6
    // units, so the next frame measures the fall and not the ground.
    rig.Seconds(0.6f);
    EXPECT_FALSE(rig.player->IsJump);
    const float y3 = rig.player->transform().position().y;
    rig.Frame();
    EXPECT_NEAR(rig.player->transform().position().y - y3, -10 * PlayerRig::kDt, 1e-4f);
}

// Pausing by state alone is enough: the time scale stays at 1 here and the cooldown still stops.
TEST(DemoFppCharaCS, cooldowns_stand_still_while_paused_and_a_bomb_needs_stock) {
    PlayerRig rig;
    rig.player->S2_HAVE = 0;
    rig.Seconds(2.1f);
    rig.player->Skill2();
    EXPECT_EQ(rig.animator->TriggerCount("Skill2"), 0);
    // The refused throw did not restart the cooldown, so the stream is still past the 2 s. A
    // successful one takes a bomb and sets the stream back to 0.
    const float stream = rig.player->Skill2_ColdDown_Stream;
    EXPECT_GT(stream, 2);

    CurrentBattle().GameState = kStatePaused;
    rig.Seconds(1);
    EXPECT_FLOAT_EQ(rig.player->Skill2_ColdDown_Stream, stream);
    CurrentBattle().GameState = kStateRunning;

    rig.player->S2_HAVE = 1;
    rig.player->Skill2();
    EXPECT_EQ(rig.player->S2_HAVE, 0);
    EXPECT_FLOAT_EQ(rig.player->Skill2_ColdDown_Stream, 0);
    EXPECT_EQ(rig.animator->TriggerCount("Skill2"), 1);
}

TEST(DemoFppCharaCS, the_teleport_relay_spawns_the_flash_at_the_player) {
    PlayerRig rig;
    auto* effects = rig.ui.world.CreateObject("Effects")->AddComponent<EffectManager_Ingame>();
    effects->EF_Ingame.resize(3);
    effects->EF_Ingame[2] = engine::Template::Load("combat/effects/MeleeHit");
    // With an empty slot nothing could appear, so the test stops here instead of failing on the
    // count below.
    ASSERT_TRUE(effects->EF_Ingame[2]);
    rig.player->transform().SetPosition({2, 0, 5});
    auto* relay = rig.ui.world.CreateObject("Relay")->AddComponent<Player_Send_Function>();
    relay->MainSC = &rig.player->sceneObject();
    // Counted after the relay and the effects object exist, so the growth can come only from the
    // message.
    const std::size_t before = rig.ui.world.ObjectCount();
    engine::SendMessage(&relay->sceneObject(), engine::Msg{"SetTransMove"});
    EXPECT_GT(rig.ui.world.ObjectCount(), before);
}

// The second heal would reach 120 and is held at 100.
TEST(DemoFppCharaCS, healing_adds_thirty_up_to_full_health) {
    PlayerRig rig;
    CurrentBattle().Hp = 60;
    rig.player->Heal_Player();
    EXPECT_EQ(CurrentBattle().Hp, 90);
    rig.player->Heal_Player();
    EXPECT_EQ(CurrentBattle().Hp, 100);
}

TEST(BattleKeys, keys_press_the_players_handlers_and_zoom_only_a_scoped_weapon) {
    PlayerRig rig;
    rig.ui.world.CreateObject("Keys")->AddComponent<BattleKeys>();
    rig.Seconds(1.1f);
    // A full clip would refuse the reload, so R would seem to do nothing.
    rig.battle->CLIP_NOW[0] = 10;
    engine::Input::TapKey(engine::Key::R);
    rig.Frame();
    EXPECT_TRUE(rig.player->Reloading);
    // Lets the reload finish, so that it cannot be the reason why the zoom key is ignored next.
    rig.Seconds(1.6f);

    engine::Input::TapKey(engine::Key::Z);  // slot 0 has no scope
    rig.Frame();
    EXPECT_FALSE(rig.player->zoomActive);
    // Marks the weapon in slot 0 as scoped. From here on the same player reacts to the wheel,
    // which sets the zoom by direction, and to the right button, which turns it on again.
    rig.battle->SP[0] = 1;
    engine::Input::ScrollWheel(1);
    rig.Frame();
    EXPECT_TRUE(rig.player->zoomActive);
    engine::Input::ScrollWheel(1);  // further away keeps it on
    rig.Frame();
    EXPECT_TRUE(rig.player->zoomActive);
    engine::Input::ScrollWheel(-1);
    rig.Frame();
    EXPECT_FALSE(rig.player->zoomActive);
    engine::Input::PressMouseButton(engine::MouseButton::Right);
    rig.Frame();
    EXPECT_TRUE(rig.player->zoomActive);
    // The right button is still held down, and the input state is shared with the tests that
    // follow.
    engine::Input::Reset();
}
