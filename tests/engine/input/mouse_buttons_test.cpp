// Mouse buttons as the frame sees them, and the touch zone a mouse button holds while the
// pointer looks around (a captured pointer in a first-person view).
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/input/TouchController.h"
#include "support/UiWorld.h"

using engine::Input;
using engine::MouseButton;

TEST(MouseButtons, a_click_between_frames_shows_as_down_and_up_for_one_frame) {
    test::UiWorld ui;
    Input::PressMouseButton(MouseButton::Left);
    Input::ReleaseMouseButton(MouseButton::Left);
    Input::PressMouseButton(MouseButton::Right);
    ui.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Left));
    EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Left));
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
    EXPECT_TRUE(Input::GetMouseButton(MouseButton::Right));
    EXPECT_FALSE(Input::GetKey(engine::Key::Escape));  // buttons and keys keep apart
    ui.Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(MouseButton::Left));
    EXPECT_FALSE(Input::GetMouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(Input::GetMouseButton(MouseButton::Right));
    Input::ReleaseMouseButton(MouseButton::Right);
    ui.Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Right));
    Input::Reset();
}

TEST(MouseButtons, the_left_button_holds_the_fire_zone_only_while_the_mouse_looks) {
    test::UiWorld ui;
    auto* ctrl = ui.world.CreateObject("Controls")->AddComponent<engine::TouchController>();
    ctrl->zones.resize(2);
    ctrl->zones[0].area = {0.75f, 0.6f, 0.25f, 0.4f};
    ctrl->zones[0].mouseButton = static_cast<int>(MouseButton::Left);
    ctrl->zones[1].area = {0.5f, 0, 0.5f, 1};
    ctrl->zones[1].mouseLook = true;

    // An uncaptured pointer's click is a finger where it is, not a trigger pull.
    Input::PressMouseButton(MouseButton::Left);
    ui.Frame();
    EXPECT_FALSE(ctrl->GetZone(0).Pressed());

    engine::Touches::SetMouseLook(true);
    engine::Touches::AddMouseLook({40, 0});
    ui.Frame();
    EXPECT_TRUE(ctrl->GetZone(0).Pressed());
    EXPECT_TRUE(ctrl->GetZone(0).JustPressed());
    EXPECT_EQ(ctrl->GetZone(0).DragDelta(), engine::Vec2(0, 0));  // the look drags the aim zone
    EXPECT_GT(ctrl->GetZone(1).DragDelta().x, 0);
    Input::ReleaseMouseButton(MouseButton::Left);
    ui.Frame();
    EXPECT_FALSE(ctrl->GetZone(0).Pressed());
    EXPECT_TRUE(ctrl->GetZone(0).JustReleased());
    EXPECT_TRUE(ctrl->GetZone(1).Pressed());
    engine::Touches::SetMouseLook(false);
    Input::Reset();
}
