// The shipped lobby pressed where it is drawn: the back key closes the cloud save and load
// panels as their NO button does, back to the main menu.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "game/meta/Lobby_Script.h"
#include "tests/game/meta/equipment/EquipmentScreens.h"

namespace {

class LobbyScreen : public test::EquipmentScreens {};

TEST_F(LobbyScreen, the_back_key_closes_the_cloud_save_and_load_panels) {
    Open("3_Lobby");
    auto* lobby = world_->FindOfType<Lobby_Script>();
    ASSERT_NE(lobby, nullptr);
    const struct {
        const char* button;
        engine::Handle<engine::SceneObject> panel;
    } panels[] = {{"Normal/Small/Save", lobby->UI_R_SAVE}, {"Normal/Small/Load", lobby->UI_R_LOAD}};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.button);
        ASSERT_TRUE(Tap(p.button));
        ASSERT_TRUE(p.panel->activeSelf());
        engine::Input::TapKey(engine::Key::Escape);
        Frames(2);
        EXPECT_FALSE(p.panel->activeSelf());
        EXPECT_TRUE(lobby->UI_NORMAL->activeSelf());
        EXPECT_EQ(world_->ActiveSceneName(), "3_Lobby");
    }
}

}  // namespace
