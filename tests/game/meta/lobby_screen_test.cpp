// The shipped lobby pressed where it is drawn: the back key leaves the cloud save and load
// panels open (a transfer may be under way), and their NO button closes them.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "game/meta/Lobby_Script.h"
#include "tests/game/meta/equipment/EquipmentScreens.h"

namespace {

class LobbyScreen : public test::EquipmentScreens {};

TEST_F(LobbyScreen, the_back_key_leaves_the_cloud_panels_open_and_no_closes_them) {
    Open("3_Lobby");
    auto* lobby = world_->FindOfType<Lobby_Script>();
    ASSERT_NE(lobby, nullptr);
    const struct {
        const char* button;
        const char* no;
        engine::Handle<engine::SceneObject> panel;
    } panels[] = {{"Normal/Small/Save", "Save/Window/No", lobby->UI_R_SAVE},
                  {"Normal/Small/Load", "Load/Window/No", lobby->UI_R_LOAD}};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.button);
        ASSERT_TRUE(Tap(p.button));
        ASSERT_TRUE(p.panel->activeSelf());
        engine::Input::TapKey(engine::Key::Escape);
        Frames(2);
        EXPECT_TRUE(p.panel->activeSelf());
        ASSERT_TRUE(Tap(p.no));
        EXPECT_FALSE(p.panel->activeSelf());
        EXPECT_TRUE(lobby->UI_NORMAL->activeSelf());
        EXPECT_EQ(world_->ActiveSceneName(), "3_Lobby");
    }
}

}  // namespace
