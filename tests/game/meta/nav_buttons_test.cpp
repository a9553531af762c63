// The buttons that lead from screen to screen, pressed where the shipped scenes draw them:
// each loads the screen it names (a back arrow the scene its screen's back key loads), once.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/data/PrefKeys.h"
#include "tests/game/meta/equipment/EquipmentScreens.h"

namespace {

class NavButtons : public test::EquipmentScreens {};

struct Press {
    const char* scene;
    int shopPage;  // "SHOP": which shop page is open
    const char* button;
    const char* opens;
};

TEST_F(NavButtons, each_screen_button_loads_the_screen_it_names) {
    const Press presses[] = {
        {"3_Lobby", 0, "Normal/Menu/Shop", "4_Shop"},
        {"7_Select", 0, "Panels/World/Back", "3_Lobby"},
        {"11_Upgrade", 0, "Back/Back", "3_Lobby"},
        {"4_Shop", 0, "Back/Back", "3_Lobby"},
        {"4_Shop", 0, "Ui/Log", "16_RewardLog"},
        {"4_Shop", 2, "Ui/Pages/Normal/Card/Open", "WeaponDraw"},
        {"4_Shop", 3, "Ui/Pages/Premium/Card/Open", "WeaponDraw"},
        {"16_RewardLog", 0, "Back/Back", "4_Shop"},
        {"WeaponDraw", 0, "Back/Back", "3_Lobby"},
        {"5_Weapon", 0, "EquipmentScreen/UI/Top/Back", "3_Lobby"},
        {"12_Armor", 0, "EquipmentScreen/UI/Top/Back", "3_Lobby"},
        {"6_Character", 0, "EquipmentScreen/UI/Top/Back", "3_Lobby"},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(std::string(p.scene) + " " + p.button);
        engine::Prefs::SetInt(pref::kSHOP, p.shopPage);
        Open(p.scene);
        engine::DebugLog::Clear();
        ASSERT_TRUE(Tap(p.button));
        EXPECT_EQ(world_->ActiveSceneName(), p.opens);
        EXPECT_FALSE(engine::DebugLog::Contains("SendMessage"));
    }
}

}  // namespace
