// The shipped stage select names its maps in the player's language: the world map's buttons
// and the stage panel a map button opens, pressed where the screen draws them.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/meta/equipment/EquipmentScreens.h"

namespace {

class StageSelectNames : public test::EquipmentScreens {
protected:
    // Starts at the boot, as a player does, and goes on to the stage select in `language`.
    void Start(int language) {
        Open("0_Boot");
        engine::Prefs::SetInt(pref::kLanguage, language);
        ASSERT_TRUE(world_->scenes().LoadNow("7_Select"));
        Frames(3);
    }
};

TEST_F(StageSelectNames, the_world_map_and_the_stage_panel_name_the_map_in_the_players_language) {
    GameData record;
    record.Maxstageclear = 14;  // the first map finished, the second being played
    Store(record);
    struct Case {
        int language;
        const char* first;
        const char* second;
    };
    const Case cases[] = {{3, "森林哨站", "沙漠遗迹"}, {6, "Лесной аванпост", "Руины в пустыне"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("language " + std::to_string(c.language));
        Start(c.language);
        EXPECT_EQ(Text("Panels/World/Board/Map0/Name"), c.first);
        EXPECT_EQ(Text("Panels/World/Board/Map1/Name"), c.second);
        ASSERT_TRUE(Tap("Panels/World/Board/Map1"));
        EXPECT_EQ(Text("Panels/Stages/Picture/MapName"), c.second);
        ASSERT_TRUE(Tap("Panels/Stages/Back"));
        ASSERT_TRUE(Tap("Panels/World/Board/Map0"));
        EXPECT_EQ(Text("Panels/Stages/Picture/MapName"), c.first);
    }
}

}  // namespace
