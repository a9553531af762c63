// The human pilot's hands: a monster, a wind-up or a hit is noticed only a reaction late; with
// nothing in sight the view sweeps round level, and a hit turns it to the side the damage arc
// lights, looking down; a new player answers only some wind-ups with a roll.
#include <gtest/gtest.h>

#include <cmath>

#include "app/HumanHands.h"

namespace {

constexpr float kFrame = 1.0f / 60;

TEST(HumanHands, notices_a_new_monster_a_reaction_late_and_keeps_it) {
    app::HumanHands hands(1);
    const engine::SceneObject* a = reinterpret_cast<const engine::SceneObject*>(0x10);
    const engine::SceneObject* b = reinterpret_cast<const engine::SceneObject*>(0x20);
    int frames = 0;
    while (!hands.Notice(a, kFrame)) ++frames;
    EXPECT_NEAR(frames * kFrame, hands.profile().reaction, 2 * kFrame);
    EXPECT_TRUE(hands.Notice(a, kFrame));
    EXPECT_FALSE(hands.Notice(b, kFrame));  // another monster is noticed anew
}

TEST(HumanHands, sweeps_level_with_nothing_in_sight_and_turns_to_a_hit_once_noticed) {
    app::HumanHands hands(1);
    float yaw = 0, pitch = -10;
    for (int i = 0; i < 60; ++i) hands.Search(yaw, pitch, {}, kFrame);
    EXPECT_NEAR(yaw, hands.profile().sweepRate, 1.0f);  // a second of sweeping
    EXPECT_NEAR(pitch, 0, 0.5f);

    // A hit from behind lights the bottom arc; the view keeps sweeping until it is noticed.
    yaw = 0;
    hands.Search(yaw, pitch, {0, 0, 1, 0}, kFrame);
    for (float t = kFrame; t < hands.profile().reaction - kFrame; t += kFrame)
        hands.Search(yaw, pitch, {0, 0, 0.9f, 0}, kFrame);
    EXPECT_LT(yaw, 30.0f);
    int frames = 0;
    while (std::abs(yaw - 180) > 6 && frames < 120) {
        hands.Search(yaw, pitch, {0, 0, 0.5f, 0}, kFrame);
        ++frames;
    }
    EXPECT_LT(frames * kFrame, 1.0f);  // half a turn at the mouse's rate, then settling
    EXPECT_GT(pitch, 15.0f);           // looking down for what hides below the screen
}

TEST(HumanHands, answers_a_share_of_noticed_wind_ups_each_drawn_once) {
    for (float chance : {0.0f, 1.0f}) {
        app::HumanProfile profile;
        profile.skillChance = chance;
        app::HumanHands hands(3, profile);
        int answered = 0;
        for (int i = 0; i < 60; ++i) answered += hands.AnswersWindUp(true, kFrame);
        EXPECT_EQ(answered > 0, chance > 0);
        EXPECT_FALSE(hands.AnswersWindUp(false, kFrame));
    }
    app::HumanHands hands(7);
    int windUps = 0, rolls = 0;
    for (int w = 0; w < 400; ++w, hands.AnswersWindUp(false, kFrame)) {
        bool rolled = false;
        for (int i = 0; i < 30; ++i) rolled = hands.AnswersWindUp(true, kFrame) || rolled;
        ++windUps;
        rolls += rolled;
    }
    EXPECT_NEAR(static_cast<float>(rolls) / windUps, hands.profile().skillChance, 0.07f);
}

}  // namespace
