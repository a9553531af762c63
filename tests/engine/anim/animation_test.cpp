/*
 * Steps a World in frames of 1/60 s and reads back transforms and widget alpha to check keyframed
 * clips and tweens. The fixture gives one Animation three clips, two on layer 0 and one on layer
 * 1, so that stopping within a layer can be told from stopping across layers. The tween tests
 * share the world but build their own objects. Time::timeScale outlives a test's world, so the
 * test that sets it to 0 must put it back to 1 before it ends.
 */
#include "engine/anim/Animation.h"

#include <gtest/gtest.h>

#include "engine/anim/Tween.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

using engine::Animation;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Vec3;

namespace {

// Builds a curve from time and value pairs, with times in seconds. The path is looked up from the
// object that holds the Animation: an empty path is that object itself, "Panel" its child. Keys
// are Vec3 for every property, so an alpha key is also written as a Vec3 made from one number.
AnimationCurve Curve(const char* path, AnimationCurve::Property property,
                     std::vector<std::pair<float, Vec3>> keys) {
    AnimationCurve c;
    c.path = path;
    c.property = property;
    for (auto [t, v] : keys) c.keys.push_back({t, {v}});
    return c;
}

class AnimationTest : public ::testing::Test {
protected:
    // The panel is made a child of the crosshair because the slide clip reaches it by the path
    // "Panel". The fader sits on the crosshair itself, where the empty path of the alpha curve
    // finds it.
    void SetUp() override {
        crosshair = world.CreateObject("Crosshair");
        fader = crosshair->AddComponent<engine::UISprite>();
        panel = world.CreateObject("Panel", &crosshair->transform());
        anim = crosshair->AddComponent<Animation>();
        // Scale and alpha both run over 0.2 s, which is 12 frames. The clip shares layer 0 with
        // the idle loop, so playing one stops the other.
        AnimationClip recoil{"AIM_ATTACK", 0, AnimationClip::WrapMode::Once, 1, {}};
        recoil.curves = {
            Curve("", AnimationCurve::Property::Scale, {{0, Vec3(1.5f)}, {0.2f, Vec3(1)}}),
            Curve("", AnimationCurve::Property::Alpha, {{0, Vec3(0.5f)}, {0.2f, Vec3(1)}})};
        // Turns 90 degrees in one second, or 1.5 degrees a frame, then starts over.
        AnimationClip idle{"AIM_IDLE", 0, AnimationClip::WrapMode::Loop, 1, {}};
        idle.curves = {
            Curve("", AnimationCurve::Property::Rotation, {{0, Vec3(0)}, {1, Vec3(0, 0, 90)}})};
        // On layer 1, and so untouched by a plain Play of the two clips above. It ends after 0.5
        // s, or 30 frames.
        AnimationClip slide{"PANEL_IN", 1, AnimationClip::WrapMode::ClampForever, 1, {}};
        slide.curves = {Curve("Panel", AnimationCurve::Property::Position,
                              {{0, {0, -100, 0}}, {0.5f, {0, 0, 0}}})};
        anim->clips = {recoil, idle, slide};
    }
    // A fixed step keeps the sampled times the same on any machine: n frames are n/60 s of game
    // time, whatever the real time spent.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1 / 60.f);
    }
    engine::World world;
    engine::SceneObject* crosshair = nullptr;
    engine::SceneObject* panel = nullptr;
    engine::UISprite* fader = nullptr;
    Animation* anim = nullptr;
};

}  // namespace

TEST_F(AnimationTest, a_clip_plays_its_keys_and_a_once_clip_ends_on_its_last_keys) {
    ASSERT_TRUE(anim->Play("AIM_ATTACK"));
    EXPECT_NEAR(crosshair->transform().localScale.x, 1.5f, 1e-5f);  // the first keys at once
    EXPECT_NEAR(fader->GetAlpha(), 0.5f, 1e-5f);
    Frames(6);  // 0.1 s: halfway
    // Half of the 0.2 s has passed: the scale is 1.5 + (1 - 1.5) * 0.5 = 1.25 and the alpha 0.5 +
    // 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(crosshair->transform().localScale.x, 1.25f, 0.01f);
    EXPECT_NEAR(fader->GetAlpha(), 0.75f, 0.01f);
    // 16 frames in all, about 0.27 s, which is past the last keys at 0.2 s. The values must then
    // equal those keys, not a sample taken shortly before them.
    Frames(10);
    EXPECT_FALSE(anim->IsPlaying("AIM_ATTACK"));
    EXPECT_FLOAT_EQ(crosshair->transform().localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(fader->GetAlpha(), 1.0f);
}

TEST_F(AnimationTest, play_stops_the_other_clips_of_its_layer_only) {
    anim->Play("AIM_IDLE");
    anim->Play("PANEL_IN");  // layer 1
    EXPECT_TRUE(anim->IsPlaying("AIM_IDLE"));
    anim->Play("AIM_ATTACK");  // layer 0: the idle loop stops
    EXPECT_FALSE(anim->IsPlaying("AIM_IDLE"));
    EXPECT_TRUE(anim->IsPlaying("PANEL_IN"));
    // One second is twice the slide's length, so a clip that ended by itself would have stopped by
    // now.
    Frames(60);
    EXPECT_TRUE(anim->IsPlaying("PANEL_IN"));  // clamped forever at its end
    EXPECT_NEAR(panel->transform().localPosition.y, 0.0f, 1e-4f);
    // StopAll reaches across layers: the same clip played without it left the slide on layer 1
    // running.
    anim->Play("AIM_IDLE", Animation::PlayMode::StopAll);
    EXPECT_FALSE(anim->IsPlaying("PANEL_IN"));
    EXPECT_FALSE(anim->Play("NO_SUCH_CLIP"));
}

TEST_F(AnimationTest, a_loop_wraps_round) {
    anim->Play("AIM_IDLE");
    Frames(90);  // 1.5 s of a 1 s loop
    // 1.5 s wraps to 0.5 s of the loop, and half of 90 degrees is 45. Without the wrap the clip
    // would stand at its last key, 90.
    EXPECT_NEAR(crosshair->transform().localEulerAngles().z, 45.0f, 1.0f);
    EXPECT_TRUE(anim->isPlaying());
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, tweens_run_on_unscaled_time_and_finish_once) {
    engine::SceneObject* label = world.CreateObject("Label");
    auto* alpha = label->AddComponent<engine::UILabel>();
    auto* fade = label->AddComponent<engine::TweenAlpha>();
    fade->from = 0;
    fade->to = 1;
    fade->duration = 0.5f;
    // The callback holds this counter by reference, so it has to stay in scope while frames run.
    int finished = 0;
    fade->onFinished.push_back([&] { ++finished; });
    auto* move = label->AddComponent<engine::TweenPosition>();
    move->from = {0, 0, 0};
    move->to = {10, 0, 0};
    move->duration = 1;
    // The delay comes before the duration: the move starts at 0.5 s, frame 30, and ends at 1.5 s,
    // frame 90.
    move->delay = 0.5f;
    move->method = engine::Tween::Method::EaseInOut;
    auto* pulse = label->AddComponent<engine::TweenScale>();
    pulse->from = Vec3(1);
    pulse->to = Vec3(2);
    pulse->duration = 0.25f;
    // Each way takes 0.25 s, so the scale is 2 at frame 15 and back to 1 at frame 30.
    pulse->style = engine::Tween::Style::PingPong;

    engine::Time::timeScale = 0;  // a paused game's menu
    Frames(15);                   // 0.25 s
    EXPECT_NEAR(alpha->GetAlpha(), 0.5f, 0.02f);
    EXPECT_NEAR(label->transform().localPosition.x, 0.0f, 1e-5f);  // still in its delay
    EXPECT_NEAR(label->transform().localScale.x, 2.0f, 0.05f);
    Frames(15);  // 0.5 s
    EXPECT_FLOAT_EQ(alpha->GetAlpha(), 1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(fade->enabled);
    EXPECT_NEAR(label->transform().localScale.x, 1.0f, 0.05f);  // back again
    // 60 frames are 1 s, less the delay of 0.5 s. An ease-in-out curve is symmetric and passes
    // through its middle at half time, so x is 5 as it would be on a straight line.
    Frames(30);  // 0.5 s into the move: halfway, by ease in-out
    EXPECT_NEAR(label->transform().localPosition.x, 5.0f, 0.2f);
    // 120 frames in all, or 2 s, past the end of the move. The fade stays finished through these
    // frames, so the counter must not rise again.
    Frames(60);
    EXPECT_FLOAT_EQ(label->transform().localPosition.x, 10.0f);
    EXPECT_EQ(finished, 1);
    // The fade switched itself off when it finished, so this call has to start it again. It runs
    // from 1 back to 0 and reports its end a second time.
    fade->PlayReverse();
    Frames(60);
    EXPECT_FLOAT_EQ(alpha->GetAlpha(), 0.0f);
    EXPECT_EQ(finished, 2);
    // The checks above are EXPECT, which carry on after a failure, so this line is reached even
    // when one of them fails. Left at 0, the scale would freeze scaled time for later tests in the
    // same process.
    engine::Time::timeScale = 1;
}

TEST_F(AnimationTest, a_tween_fades_every_kind_of_widget_and_what_lies_under_it) {
    struct Case {
        const char* what;
        // A lambda without captures converts to this plain function pointer. The lambdas name
        // their return type so that each gives the common base pointer instead of its own widget
        // type.
        engine::UIWidget* (*add)(engine::SceneObject&);
    };
    const Case cases[] = {
        {"sprite",
         [](engine::SceneObject& o) -> engine::UIWidget* {
             return o.AddComponent<engine::UISprite>();
         }},
        {"label",
         [](engine::SceneObject& o) -> engine::UIWidget* {
             return o.AddComponent<engine::UILabel>();
         }},
        {"panel",
         [](engine::SceneObject& o) -> engine::UIWidget* {
             return o.AddComponent<engine::UIPanel>();
         }},
        {"texture",
         [](engine::SceneObject& o) -> engine::UIWidget* {
             return o.AddComponent<engine::UITexture>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject* faded = world.CreateObject(c.what);
        engine::UIWidget* widget = c.add(*faded);
        engine::SceneObject* inside = world.CreateObject("Inside", &faded->transform());
        auto* child = inside->AddComponent<engine::UISprite>();
        // An alpha of its own below 1 separates the two readings: the final alpha is the parent's
        // times the child's, 0.5 * 0.8 = 0.4 halfway and 1 * 0.8 = 0.8 at the end, while GetAlpha
        // keeps returning 0.8.
        child->SetAlpha(0.8f);
        auto* fade = faded->AddComponent<engine::TweenAlpha>();
        fade->from = 0;
        fade->to = 1;
        fade->duration = 0.5f;
        Frames(15);  // 0.25 s
        EXPECT_NEAR(widget->GetAlpha(), 0.5f, 0.02f);
        EXPECT_NEAR(widget->color.a, 0.5f, 0.02f);  // the colour the widget draws with
        EXPECT_NEAR(child->FinalAlpha(), 0.4f, 0.02f);
        EXPECT_FLOAT_EQ(child->GetAlpha(), 0.8f);  // its own stays
        Frames(30);
        EXPECT_FLOAT_EQ(widget->GetAlpha(), 1.0f);
        EXPECT_NEAR(child->FinalAlpha(), 0.8f, 1e-5f);
    }
}
