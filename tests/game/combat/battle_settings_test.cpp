// The battle's own settings on the shipped training stage, pressed where the screen draws
// them: the auto-fire button and the pause menu's aim-sensitivity slider.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Host.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Touches.h"
#include "engine/core/World.h"
#include "engine/input/TouchController.h"
#include "engine/physics/PhysicsService.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UIService.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"
#include "game/combat/DemoFppCharaCS.h"
#include "game/combat/Game_Script.h"
#include "game/combat/Game_Sensity.h"
#include "game/combat/GunCS.h"
#include "game/combat/TrainingTarget.h"
#include "game/combat/auto_fire.h"
#include "game/data/PrefKeys.h"

namespace {

class BattleSettings : public testing::Test {
protected:
    void SetUp() override {
        previousPrefs_ = engine::Prefs::Use(engine::MakeMemoryPrefs());
        previousHost_ = engine::Host::Use(std::make_unique<engine::RecordingHost>());
        engine::Input::Reset();
        engine::Touches::Reset();
        engine::Screen::SetSize(1280, 720);
        engine::Random::Seed(3);
    }
    void TearDown() override {
        world_.reset();
        engine::Time::timeScale = 1;
        engine::Input::Reset();
        engine::Touches::Reset();
        engine::Host::Use(std::move(previousHost_));
        engine::Prefs::Use(std::move(previousPrefs_));
    }

    // A new run of the game in the training stage, over the same store.
    void Start() {
        world_.reset();
        world_ = std::make_unique<engine::World>();
        world_->AddService(std::make_unique<engine::UIService>(*world_));
        world_->AddService(engine::MakeBulletPhysics());
        ASSERT_TRUE(world_->scenes().LoadNow("Training"));
        Frames(3);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_->Frame(1.0f / 60);
    }
    template <class T>
    T* On(const std::string& path) {
        engine::Handle<engine::SceneObject> o = world_->Find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // A finger's tap at a fraction of the way across the widget at `path` (0.5: its middle).
    void Tap(const std::string& path, float across = 0.5f) {
        auto* widget = On<engine::UIWidget>(path);
        ASSERT_TRUE(widget && widget->IsVisible()) << "nothing on the screen at " << path;
        const engine::UIRect r = widget->ScreenRect();
        const engine::Vec2 p =
            engine::UIScreen::UnitsToPixels(engine::Vec2(r.x + r.width * across, r.center().y));
        engine::Touches::Begin(1, p);
        engine::Touches::End(1, p);
        Frames(2);
    }
    int Hits() {
        int n = 0;
        for (const TrainingTarget* t : world_->FindAllOfType<TrainingTarget>()) n += t->hits;
        return n;
    }
    engine::TouchZone& FireZone() {
        return On<engine::TouchController>("TouchControls")->GetZone(kFireZone);
    }

    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::PrefsBackend> previousPrefs_;
    std::unique_ptr<engine::Host> previousHost_;
};

// The near dummy stands straight ahead of the start, under the crosshair.
TEST_F(BattleSettings, auto_fire_shoots_a_monster_under_the_crosshair_only_while_it_is_on) {
    for (const int on : {1, 0}) {
        SCOPED_TRACE("autofire " + std::to_string(on));
        engine::Prefs::SetInt(pref::kautofire, on);
        Start();
        Frames(120);
        EXPECT_EQ(Hits() > 0, on == 1);
        EXPECT_EQ(FireZone().hidden, on == 1);  // the trigger is the auto-fire's while it is on
        EXPECT_EQ(FireZone().takesFingers, on == 0);
        const auto* aim = On<engine::UISprite>("Game/HUD/Aim");
        EXPECT_EQ(aim->color == engine::Rgba(1, 0, 0), on == 1);
    }
}

TEST_F(BattleSettings, the_auto_fire_button_switches_the_setting_and_its_look) {
    engine::Prefs::SetInt(pref::kautofire, 1);
    Start();
    const auto* label = On<engine::UILabel>("Game/HUD/Actions/Auto/Label");
    EXPECT_EQ(label->color, engine::Rgba(0, 1, 0));
    Tap("Game/HUD/Actions/Auto");
    EXPECT_EQ(engine::Prefs::GetInt(pref::kautofire), 0);
    EXPECT_EQ(label->color, engine::Rgba(1, 1, 1));
    EXPECT_TRUE(FireZone().takesFingers);
    Tap("Game/HUD/Actions/Auto");
    EXPECT_EQ(engine::Prefs::GetInt(pref::kautofire), 1);
    EXPECT_FALSE(FireZone().takesFingers);
}

TEST_F(BattleSettings, the_pause_menus_slider_sets_the_turn_rate_and_outlives_a_restart) {
    engine::Prefs::SetFloat(pref::kSensity, 0.5f);  // as the first run writes it
    Start();
    const DemoFppCharaCS* player = DemoFppCharaCS::instance.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->horzAimSpeed, 30);  // applied from the battle's start
    EXPECT_FLOAT_EQ(player->vertAimSpeed, 15);

    Tap("Game/HUD/Safe/Pause");
    const std::string slider = "Game/Pause/Window/Sensitivity/Slider";
    Tap(slider, 0.75f);
    EXPECT_NEAR(On<engine::UISlider>(slider)->value, 0.75f, 0.02f);
    EXPECT_NEAR(engine::Prefs::GetFloat(pref::kSensity), 0.75f, 0.02f);
    EXPECT_NEAR(player->horzAimSpeed, 45, 1.5f);
    Tap(slider, 0.0f);
    EXPECT_NEAR(engine::Prefs::GetFloat(pref::kSensity), 0, 0.02f);

    // A restart keeps the setting, and the mouse-look turns in step with it.
    float turned[2] = {};
    for (int i = 0; i < 2; ++i) {
        engine::Prefs::SetFloat(pref::kSensity, i == 0 ? 0.25f : 0.75f);
        Start();
        // The pause menu is closed: its slider already shows the stored value.
        EXPECT_NEAR(On<Game_Sensity>("Game")->SensityBar->value, i == 0 ? 0.25f : 0.75f, 1e-4f);
        const float before = DemoFppCharaCS::instance->aimHorzDisplay;
        engine::Touches::SetMouseLook(true);
        for (int f = 0; f < 10; ++f) {
            engine::Touches::AddMouseLook({3, 0});
            Frames(1);
        }
        engine::Touches::SetMouseLook(false);
        Frames(30);
        turned[i] = DemoFppCharaCS::instance->aimHorzDisplay - before;
    }
    EXPECT_GT(turned[0], 0);
    EXPECT_NEAR(turned[1] / turned[0], 3, 0.3f);
}

// The captured pointer is one drag for the whole battle: looking down past the lowest view
// and then up turns the view up at once, not after the mouse has come back as far.
TEST_F(BattleSettings, a_mouse_that_looked_down_past_the_limit_looks_up_at_once) {
    engine::Prefs::SetFloat(pref::kSensity, 0.5f);
    Start();
    DemoFppCharaCS* player = DemoFppCharaCS::instance.Get();
    ASSERT_NE(player, nullptr);
    engine::Touches::SetMouseLook(true);
    for (int f = 0; f < 60; ++f) {
        engine::Touches::AddMouseLook({0, 40});  // far past the lowest view
        Frames(1);
    }
    EXPECT_FLOAT_EQ(player->aimVert, DemoFppCharaCS::MAX_AIM_ANGLE);
    for (int f = 0; f < 5; ++f) {
        engine::Touches::AddMouseLook({0, -20});
        Frames(1);
    }
    EXPECT_LT(player->aimVert, DemoFppCharaCS::MAX_AIM_ANGLE - 2);
    engine::Touches::SetMouseLook(false);
}

// On the desktop the left mouse button fires whether auto-fire is on or not; a finger where
// the fire zone lies fires only while auto-fire is off (the trigger is auto-fire's then).
TEST_F(BattleSettings, the_left_mouse_button_fires_with_auto_fire_on_or_off_and_a_finger_only_off) {
    for (const int on : {1, 0}) {
        SCOPED_TRACE("autofire " + std::to_string(on));
        engine::Prefs::SetInt(pref::kautofire, on);
        engine::Prefs::SetFloat(pref::kSensity, 0.5f);  // as the first run writes it
        Start();
        // The battle's captured pointer looks around; it turns the soldier away from the
        // dummies, so auto-fire has nothing to shoot.
        engine::Touches::SetMouseLook(true);
        const float start = DemoFppCharaCS::instance->aimHorz;
        for (int f = 0; f < 300 && DemoFppCharaCS::instance->aimHorz - start < 150; ++f) {
            engine::Touches::AddMouseLook({40, 0});
            Frames(1);
        }
        Frames(60);
        ASSERT_NE(On<engine::UISprite>("Game/HUD/Aim")->color, engine::Rgba(1, 0, 0));
        auto fired = [&](auto press, auto release) {
            const double before = GunCS::instance->lastShotTime;
            press();
            Frames(10);
            release();
            Frames(2);
            return GunCS::instance->lastShotTime != before;
        };
        const engine::Vec2 zone(1280 * 0.93f, 720 * 0.7f);  // inside the fire zone's place
        EXPECT_EQ(
            fired([&] { engine::Touches::Begin(2, zone); }, [&] { engine::Touches::End(2, zone); }),
            on == 0)
            << "a finger";
        EXPECT_TRUE(fired([] { engine::Input::PressMouseButton(engine::MouseButton::Left); },
                          [] { engine::Input::ReleaseMouseButton(engine::MouseButton::Left); }))
            << "the left button";
        engine::Touches::SetMouseLook(false);
    }
}

}  // namespace
