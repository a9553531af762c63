// Loading screens, the fade panel, the navigation buttons and the start-up reset.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "game/data/PrefKeys.h"
#include "game/meta/MetaWorld.h"
#include "game/meta/NavButtons.h"
#include "game/meta/NextScene_Alpha.h"
#include "game/meta/StartupOnce.h"
#include "game/meta/loading.h"

namespace {

using SceneFlow = test::MetaWorld;

// Stages are grouped in tens: 1 to 10 take the first scene, 11 to 20 the second, up to 41 to 50
// for the fifth. Stage 0 also takes the first. The rows sit on the edges of the groups, where an
// index that is off by one would show.
TEST_F(SceneFlow, mission_loading_picks_the_battle_scene_of_the_stage_group) {
    const struct {
        int stage;
        const char* scene;
    } cases[] = {{0, "Mission1"},  {1, "Mission1"},  {10, "Mission1"},
                 {11, "Mission2"}, {20, "Mission2"}, {21, "Mission3"},
                 {40, "Mission4"}, {41, "Mission5"}, {50, "Mission5"}};
    for (const auto& c : cases) {
        // A load leaves "Home", so each row starts in a new world.
        NewWorld();
        engine::Prefs::SetInt(pref::kSTAGE, c.stage);
        auto* l = Make<loading_togame>();
        l->Time_Next = 0;  // loads on its first frame
        l->NextScene = {"Mission1", "Mission2", "Mission3", "Mission4", "Mission5"};
        Frame();
        EXPECT_EQ(Scene(), c.scene) << "stage " << c.stage;
    }
}

TEST_F(SceneFlow, mode_loading_picks_its_entry_and_keeps_the_scene_for_an_unknown_one) {
    // Here the stored number is the list index itself: 1 picks "Entry1", with no grouping as for
    // stages.
    engine::Prefs::SetInt(pref::kSTAGE_ETC, 1);
    auto* l = Make<loading_togame_etc>();
    l->Time_Next = 0;
    l->NextScene = {"Entry0", "Entry1"};
    Frame();
    EXPECT_EQ(Scene(), "Entry1");

    NewWorld();
    engine::Prefs::SetInt(pref::kSTAGE_ETC, 5);
    // Index 5 lies outside a list of one. Time_Next keeps its default here, and the log line below
    // shows that the 4 s run was long enough for the attempt.
    Make<loading_togame_etc>()->NextScene = {"Entry0"};
    Run(4);
    EXPECT_EQ(Scene(), "Home");
    EXPECT_TRUE(engine::DebugLog::Contains("no battle scene for entry 5"));
}

TEST_F(SceneFlow, loading_screen_fills_its_bar_and_loads_once_at_Time_Next) {
    // Starts at 1 so that the 0 expected below must have been written by the loading screen.
    engine::Prefs::SetInt(pref::kbgm, 1);
    auto* bar = Make<engine::UISlider>("Bar");
    auto* l = Make<loading>();
    l->Time_Next = 3;
    l->NextScene = "Next";
    l->persent_bar = bar;
    Run(1);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kbgm), 0);
    EXPECT_NEAR(bar->value, 1.0f / 3, 0.01f);
    // Together with the first second this ends two frames of 1/60 s short of the 3 s limit; the
    // next run covers just those two.
    Run(2 - 2.0f / 60);
    EXPECT_EQ(Scene(), "Home") << "not before 3 s";
    Run(2.0f / 60);
    EXPECT_EQ(Scene(), "Next");
}

TEST_F(SceneFlow, loading_screen_issues_one_load_even_when_the_scene_stays) {
    // At scale 0 the scaled clock stands still, so the screen has to set the scale back to 1, as
    // checked at the end.
    engine::Time::timeScale = 0;  // a paused battle left it so
    auto* l = Make<loading>();
    l->Time_Next = 3;
    l->NextScene = "Nowhere";  // the engine keeps the current scene, so the screen lives on
    // Twice Time_Next, which leaves 3 s in which a repeated load would show up.
    Run(6);
    int tries = 0;
    // A failed load logs a line with the scene's name in quotes, so counting those lines counts
    // the attempts.
    for (const std::string& line : engine::DebugLog::Lines())
        tries += line.find("'Nowhere'") != std::string::npos;
    EXPECT_EQ(tries, 1);
    EXPECT_FALSE(l->boolscene);
    EXPECT_EQ(engine::Time::timeScale, 1);
}

// loadsAt is the expected total time: 0.5 + 2.0 = 2.5 s for the fade-out, but only the 0.5 s fade
// for the fade-in, although its waitTime is 2.0 as well.
struct FadeCase {
    NextScene_Alpha::TYPE type;
    float transTime, waitTime;
    float loadsAt;  // s
};

TEST_F(SceneFlow, fade_panels_load_once_after_their_fade_and_wait) {
    const FadeCase cases[] = {
        {NextScene_Alpha::TYPE::FadeOut, 0.5f, 2.0f, 2.5f},
        {NextScene_Alpha::TYPE::FadeIn, 0.5f, 2.0f, 0.5f},  // a fade-in never waits
    };
    for (const FadeCase& c : cases) {
        NewWorld();
        engine::SceneObject* panel = world_->CreateObject("Fade");
        auto* sprite = panel->AddComponent<engine::UISprite>();
        sprite->color = {0.2f, 0.3f, 0.4f, 0.7f};
        // The fade gets no sprite assigned; it works on the one on its own object, so both
        // components go on the same panel.
        auto* fade = panel->AddComponent<NextScene_Alpha>();
        fade->ThisType = c.type;
        fade->TransTime = c.transTime;
        fade->WaitTime = c.waitTime;
        fade->NextScne = "Next";
        const float dt = 0.05f;
        float t = 0;
        // The 5 s limit ends the loop when no load ever comes, and the checks below then fail.
        while (Scene() == "Home" && t < 5) {
            Frame(dt);
            t += dt;
        }
        // Time advances in steps of 0.05 s, so the load may be seen one step off; the extra 0.001
        // covers rounding of the sum.
        EXPECT_NEAR(t, c.loadsAt, dt + 1e-3f) << static_cast<int>(c.type);
        EXPECT_EQ(Scene(), "Next");
    }
}

TEST_F(SceneFlow, fade_keeps_the_sprite_colour_and_replaces_only_its_alpha) {
    auto* sprite = Make<engine::UISprite>("Fade");
    sprite->color = {0.2f, 0.3f, 0.4f, 0.7f};
    auto* fade = sprite->sceneObject().AddComponent<NextScene_Alpha>();
    fade->ThisType = NextScene_Alpha::TYPE::FadeOut;
    fade->TransTime = 1;
    fade->NextScne = "Next";
    // Halfway through a fade of 1 s the alpha should be 0.5, within about one step of 0.05. A fade
    // that started from the sprite's own 0.7 would be at 0.35 or 0.85 and fail.
    Run(0.5f, 0.05f);
    EXPECT_NEAR(sprite->color.a, 0.5f, 0.06f);
    EXPECT_FLOAT_EQ(sprite->color.r, 0.2f);
    EXPECT_FLOAT_EQ(sprite->color.b, 0.4f);
}

TEST_F(SceneFlow, shop_buttons_write_the_page_and_ask_for_a_placement_only_for_0_to_3) {
    const struct {
        int state;
        int shopAfter;  // "SHOP" starts at 9
        // State 4 is the odd row: it writes page 5 and asks for no placement. States 7 and -1
        // leave the stored 9, which no valid state writes, but the shop still loads.
        bool placement;
    } cases[] = {{0, 0, true}, {3, 3, true}, {4, 5, false}, {7, 9, false}, {-1, 9, false}};
    for (const auto& c : cases) {
        NewWorld();
        // The whole list is compared below, so calls from earlier rows must be gone.
        host_->methods.clear();
        engine::Prefs::SetInt(pref::kSHOP, 9);
        auto* b = Make<Button_ToShop>();
        b->STATE_IGAWDA = c.state;
        b->OnClick();
        Frame();
        EXPECT_EQ(Scene(), "4_Shop");
        EXPECT_EQ(engine::Prefs::GetInt(pref::kSHOP), c.shopAfter) << c.state;
        EXPECT_EQ(host_->methods == std::vector<std::string>{"ShowYS"}, c.placement) << c.state;
    }
}

TEST_F(SceneFlow, upgrade_and_scene_buttons_and_the_back_key) {
    engine::Prefs::SetInt(pref::kUPGRADE, 2);
    auto* up = Make<Button_ToUpgrade>();
    // 4 is out of range for the upgrade page, so the stored 2 stays, yet the scene change still
    // happens.
    up->STATE_IGAWDA = 4;
    up->OnClick();
    Frame();
    EXPECT_EQ(Scene(), "11_Upgrade");
    EXPECT_EQ(engine::Prefs::GetInt(pref::kUPGRADE), 2) << "4 is no page";
    EXPECT_TRUE(host_->methods.empty());

    auto* to = Make<Button_ToScene>();
    to->NEXTSCENE = "7_Select";
    to->OnClick();
    Frame();
    EXPECT_EQ(Scene(), "7_Select");
    // The upgrade button left the list empty, so this single call comes from the scene button.
    EXPECT_EQ(host_->methods, std::vector<std::string>{"ShowYS"});

    Make<ToBackBtn>()->BackScene = "3_Lobby";
    // Half a second without a key press shows that the component does not leave by itself.
    Run(0.5f);
    EXPECT_EQ(Scene(), "7_Select") << "only the back key leaves";
    PressBack();
    Frame();
    EXPECT_EQ(Scene(), "3_Lobby");
}

TEST_F(SceneFlow, an_unknown_scene_keeps_the_current_one_and_says_so) {
    Make<Button_ToScene>()->NEXTSCENE = "6_Character";
    world_->FindOfType<Button_ToScene>()->OnClick();
    // The click only requests the scene; the failed load and its log line come with the next
    // frame.
    Frame();
    EXPECT_EQ(Scene(), "Home");
    EXPECT_TRUE(engine::DebugLog::Contains("Scene '6_Character' couldn't be loaded"));
}

TEST_F(SceneFlow, every_start_resets_the_video_flag_and_keeps_the_chosen_language) {
    engine::Prefs::SetInt(pref::kREELCASTADS, 1);
    // GetInt gives 0 for a missing key too, so a stored 0 is the hard case: the reset must ask
    // whether the key exists, not whether its value is 0.
    engine::Prefs::SetInt(pref::kLanguage, 0);
    engine::Prefs::SetInt(pref::kFIRSTCAM, 5);
    NewWorld();  // the application starts again
    Make<Main_DataReset>();
    Frame();
    EXPECT_EQ(engine::Prefs::GetInt(pref::kREELCASTADS), 0);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kLanguage), 0);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kFIRSTCAM), 0);

    engine::Prefs::DeleteKey(pref::kLanguage);  // a store that never had a language
    NewWorld();
    Make<Main_DataReset>();
    Frame();
    // With the key deleted, the start falls back to language 3.
    EXPECT_EQ(engine::Prefs::GetInt(pref::kLanguage), 3);
}

TEST_F(SceneFlow, the_start_up_object_outlives_scene_loads) {
    Make<Main_DontDes>("Keeper");
    // The component needs a frame to mark its object as permanent before the load clears the
    // scene.
    Frame();
    ASSERT_TRUE(world_->scenes().LoadNow("Next"));
    EXPECT_TRUE(world_->Find("Keeper"));
}

}  // namespace
