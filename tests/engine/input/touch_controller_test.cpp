/*
 * Feeds scripted fingers, keys and mouse motion to a touch controller and checks what its sticks
 * and zones report. Input goes in through the static Touches and Input calls, and ui.Frame() lets
 * the controller take it in, so a check on a control follows a frame. Several calls before one
 * frame count as one frame's input. Touches, Input and Screen are static, so a test that changes
 * the keys or the screen size puts them back, and SetUp sets the display density anew.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/input/TouchController.h"
#include "engine/ui/UISprite.h"
#include "support/UiWorld.h"

using engine::Touches;
using engine::Vec2;

namespace {

// A battle-like layout on 1280 x 720: the stick on the left, the fire zone (0) at the bottom
// right, a spare zone (1) and the aim zone (2) over the whole right half.
class TouchControls : public ::testing::Test {
protected:
    void SetUp() override {
        Touches::SetDpi(254);  // 100 pixels to the centimetre
        ctrl = ui.world.CreateObject("Controls")->AddComponent<engine::TouchController>();
        // Areas are x, y, width and height as fractions of the screen: fire covers x 960 to 1280
        // and y 432 to 720, aim x 640 to 1280 at full height. The order of the zones is both the
        // index for GetZone and the priority where they overlap.
        const char* layout = R"({
            "sticks": [{"name": "walk", "area": [0, 0.3, 0.45, 0.7], "center": [0.15, 0.75], "radius": 100}],
            "zones": [{"name": "fire", "area": [0.75, 0.6, 0.25, 0.4]},
                      {"name": "spare", "area": [0, 0, 0.1, 0.1]},
                      {"name": "aim", "area": [0.5, 0, 0.5, 1], "mouseLook": true}]})";
        engine::FieldReader reader;
        ASSERT_TRUE(engine::TypeOf<engine::TouchController>().ReadObject(
            static_cast<engine::Component*>(ctrl), engine::Json::parse(layout), reader));
        ui.Frame();
    }
    engine::TouchZone& fire() { return ctrl->GetZone(0); }
    engine::TouchZone& aim() { return ctrl->GetZone(2); }
    engine::TouchStick& stick() { return ctrl->GetStick(0); }

    test::UiWorld ui;
    engine::TouchController* ctrl = nullptr;
};

void ExpectVec(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

}  // namespace

TEST_F(TouchControls, a_drag_of_known_centimetres_gives_that_delta_and_two_fingers_add_up) {
    Touches::Begin(1, {800, 300});
    ui.Frame();
    EXPECT_TRUE(aim().Pressed());
    EXPECT_TRUE(aim().JustPressed());
    // Landing is not a drag: the delta counts from where the finger came down.
    ExpectVec(aim().DragDelta(), {0, 0});
    Touches::Move(1, {900, 300});
    Touches::Move(1, {950, 250});  // two moves in one frame: 1.5 cm right, 0.5 cm up
    ui.Frame();
    // A drag keeps the screen's y down, so 50 pixels up read as -0.5. A stick's Vec has y the
    // other way round.
    ExpectVec(aim().DragDelta(), {1.5f, -0.5f});
    EXPECT_FALSE(aim().JustPressed());
    Touches::Begin(2, {700, 100});
    ui.Frame();
    Touches::Move(1, {1000, 250});
    Touches::Move(2, {720, 100});
    ui.Frame();
    EXPECT_EQ(aim().FingerCount(), 2);
    // Finger 1 went 50 pixels and finger 2 went 20, which is 0.5 + 0.2 = 0.7 cm.
    ExpectVec(aim().DragDelta(), {0.7f, 0});
    ui.Frame();
    ExpectVec(aim().DragDelta(), {0, 0});  // still fingers, no drag
    // 127 / 2.54 = 50 pixels to the centimetre, so the next 100 pixels read as 2, for a finger
    // that was already down when the density changed.
    Touches::SetDpi(127);  // a coarser display: the same pixels are twice the centimetres
    Touches::Move(1, {1100, 250});
    ui.Frame();
    ExpectVec(aim().DragDelta(), {2, 0});
}

TEST_F(TouchControls, a_press_and_release_within_one_frame_shows_as_both_for_that_frame) {
    Touches::Begin(1, {1100, 600});  // the fire zone, on top of the aim zone
    Touches::End(1, {1100, 600});
    ui.Frame();
    // A tap shorter than a frame must not get lost: both edges show, while Pressed gives the state
    // at the end of the frame and is already false.
    EXPECT_TRUE(fire().JustPressed());
    EXPECT_TRUE(fire().JustReleased());
    EXPECT_FALSE(fire().Pressed());
    EXPECT_FALSE(aim().JustPressed());  // an earlier zone wins where they overlap
    ui.Frame();
    EXPECT_FALSE(fire().JustPressed());
    EXPECT_FALSE(fire().JustReleased());

    Touches::Begin(1, {1100, 600});
    ui.Frame();
    EXPECT_TRUE(fire().Pressed());
    Touches::End(1, {1100, 600});
    ui.Frame();
    EXPECT_FALSE(fire().Pressed());
    EXPECT_TRUE(fire().JustReleased());
}

TEST_F(TouchControls, the_fixed_stick_reads_the_finger_from_its_centre_and_clamps_to_full_length) {
    const Vec2 centre{0.15f * 1280, 0.75f * 720};
    struct Case {
        Vec2 finger;  // pixels from the centre, y down
        Vec2 vec;     // x right, y forward
    };
    // The offset is divided by the radius of 100 and y is flipped, so 50 pixels up give 0.5
    // forward. 300 pixels down would be -3 and are cut to -1. {60, -80} is exactly 100 long and
    // passes unclamped. The dead zone does not rescale what lies outside it, or 50 pixels would
    // give less than 0.5.
    const Case cases[] = {
        {{100, 0}, {1, 0}},        {{0, -50}, {0, 0.5f}}, {{0, 300}, {0, -1}},
        {{60, -80}, {0.6f, 0.8f}}, {{5, 0}, {0, 0}},  // inside the dead zone
    };
    for (const Case& c : cases) {
        Touches::Begin(1, centre);
        // The press lands inside the stick's area and only then moves away. At 300 pixels down the
        // finger is at y = 840, below the screen, and the stick still follows it.
        Touches::Move(1, centre + c.finger);
        ui.Frame();
        // Held and pushed are separate: inside the dead zone the stick is pressed with a zero Vec.
        EXPECT_TRUE(stick().Pressed());
        ExpectVec(stick().Vec(), c.vec);
        Touches::End(1, centre);
        ui.Frame();
        EXPECT_FALSE(stick().Pressed());
        ExpectVec(stick().Vec(), {0, 0});
    }
}

TEST_F(TouchControls, a_dynamic_stick_starts_where_the_finger_lands) {
    stick().SetDynamic(true);
    // Measured from the fixed centre at (192, 540) this point would be a full push; a dynamic
    // stick takes it as its new base and reads zero.
    Touches::Begin(1, {300, 400});
    ui.Frame();
    ExpectVec(stick().Vec(), {0, 0});
    ExpectVec(stick().BasePixels(), {300, 400});
    Touches::Move(1, {300, 350});
    ui.Frame();
    ExpectVec(stick().Vec(), {0, 0.5f});
}

TEST_F(TouchControls, a_touch_on_a_widget_does_not_reach_the_controls) {
    auto* pause = ui.Add<engine::UISprite>("PauseButton", 1180, 20, 80, 80);
    pause->raycastTarget = true;
    Touches::Begin(1, {1200, 50});  // on the button, inside the aim zone
    ui.Frame();
    EXPECT_FALSE(aim().Pressed());
    // The owner of a finger is settled where it lands, so this move into the open aim zone changes
    // nothing.
    Touches::Move(1, {1000, 50});  // dragging off the button does not hand it over
    ui.Frame();
    EXPECT_FALSE(aim().Pressed());
}

TEST_F(TouchControls, hidden_controls_take_nothing_and_let_go_of_what_they_held) {
    Touches::Begin(1, {1100, 600});
    ui.Frame();
    ASSERT_TRUE(fire().Pressed());
    // Finger 1 stays down from here on, so the release below comes from the hiding alone.
    ctrl->HideController();
    ui.Frame();
    EXPECT_FALSE(fire().Pressed());
    Touches::Begin(2, {800, 300});
    ui.Frame();
    EXPECT_FALSE(aim().Pressed());

    ctrl->ShowController(2);  // fades in over two seconds of real time
    EXPECT_FLOAT_EQ(ctrl->Alpha(), 0);
    for (int i = 0; i < 60; ++i) ui.Frame();
    EXPECT_NEAR(ctrl->Alpha(), 0.5f, 0.02f);
    // 60 frames brought the fade halfway; 70 more run past its end, where alpha has to stop at 1.
    for (int i = 0; i < 70; ++i) ui.Frame();
    EXPECT_FLOAT_EQ(ctrl->Alpha(), 1);
    Touches::Begin(3, {800, 300});
    ui.Frame();
    EXPECT_TRUE(aim().Pressed());

    fire().enabled = false;  // a disabled zone passes its fingers to the zones below
    Touches::Begin(4, {1100, 600});
    ui.Frame();
    EXPECT_FALSE(fire().Pressed());
    // These are fingers 3 and 4. Fingers 1 and 2 were never lifted, so the count also shows that a
    // finger dropped by the hiding, or landed during it, is not picked up when the controls come
    // back.
    EXPECT_EQ(aim().FingerCount(), 2);
}

TEST_F(TouchControls, keys_push_the_stick_and_mouse_look_drags_the_aim_zone) {
    engine::Input::PressKey(engine::Key::W);
    engine::Input::PressKey(engine::Key::D);
    ui.Frame();
    EXPECT_TRUE(stick().Pressed());
    // Two keys would add up to (1, 1), longer than a full push; scaled to length 1 each part is 1
    // / sqrt(2).
    ExpectVec(stick().Vec(), {0.70710677f, 0.70710677f});
    engine::Input::ReleaseKey(engine::Key::W);
    engine::Input::ReleaseKey(engine::Key::D);
    ui.Frame();
    EXPECT_FALSE(stick().Pressed());

    Touches::SetMouseLook(true);
    Touches::AddMouseLook({50, 20});
    ui.Frame();
    // No finger is down: mouse look itself holds the zone marked mouseLook, and switching it off
    // below counts as the release.
    EXPECT_TRUE(aim().Pressed());
    EXPECT_TRUE(aim().JustPressed());
    ExpectVec(aim().DragDelta(), {0.5f, 0.2f});
    EXPECT_FALSE(fire().Pressed());
    ctrl->mouseLookScale = 0.25f;  // a battle layout slows the mouse down
    Touches::AddMouseLook({40, 20});
    ui.Frame();
    // 40 pixels * 0.25 / 100 pixels per centimetre = 0.1, and 20 pixels give 0.05.
    ExpectVec(aim().DragDelta(), {0.1f, 0.05f});
    Touches::SetMouseLook(false);
    ui.Frame();
    EXPECT_TRUE(aim().JustReleased());
    engine::Input::Reset();
}

TEST_F(TouchControls, reports_a_layout_change_until_it_is_handled) {
    // A new controller starts with a change to report, and the frame in SetUp did not clear it;
    // LayoutChangeHandled does.
    EXPECT_TRUE(ctrl->LayoutChanged());
    ctrl->LayoutChangeHandled();
    ui.Frame();
    EXPECT_FALSE(ctrl->LayoutChanged());
    engine::Screen::SetSize(1920, 1080);
    ui.Frame();
    EXPECT_TRUE(ctrl->LayoutChanged());
    EXPECT_EQ(ctrl->GetScreenEmuRect(), (engine::Rect{0, 0, 1920, 1080}));
    // The other tests count in pixels of a 1280 x 720 screen.
    engine::Screen::SetSize(1280, 720);
    // An index the layout does not have reads as an idle control.
    EXPECT_FALSE(ctrl->GetZone(7).Pressed());
    EXPECT_FALSE(ctrl->GetStick(-1).Pressed());
}

TEST(TouchesTest, the_primary_touch_is_the_oldest_and_the_pointer_reports_its_motion) {
    test::UiWorld ui;
    EXPECT_EQ(Touches::Primary(), nullptr);
    Touches::Begin(5, {10, 10});
    Touches::Begin(6, {20, 20});
    ui.Frame();
    ASSERT_NE(Touches::Primary(), nullptr);
    EXPECT_EQ(Touches::Primary()->id, 5);
    Touches::End(5, {10, 10});
    // The first frame takes in the end of touch 5; after the second the touch is gone from the
    // list, and the next oldest is primary.
    ui.Frame();
    ui.Frame();
    EXPECT_EQ(Touches::Primary()->id, 6);
    // This frame sets the starting point, so that the delta below measures only the step from
    // (100, 100) to (130, 90).
    Touches::SetPointer({100, 100});
    ui.Frame();
    Touches::SetPointer({130, 90});
    ui.Frame();
    ExpectVec(Touches::PointerDelta(), {30, -10});
    ui.Frame();
    ExpectVec(Touches::PointerDelta(), {0, 0});
}
