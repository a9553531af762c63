// The test overlay over the shipped tables: its buttons, pressed as by-name messages, log the
// weapon name (which refWeapon never has) and the EN, KO, RU and JP texts of a UI text.
#include "game/data/debug/Test.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Message.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/render/DebugOverlay.h"
#include "engine/store/Prefs.h"
#include "game/data/DataTableManager.h"

namespace {

// Builds a table owner and an overlay object in one world, then drives the overlay only through
// its button messages. The log is the sole output the tests look at, so it is cleared after set-up
// and before each press.
class TestOverlayTest : public testing::Test {
protected:
    void SetUp() override {
        previousStore_ = engine::Prefs::Use(engine::MakeMemoryPrefs());
        const engine::Json tables = engine::Json::parse(R"({
            "csv_Weapon": ["#text:tables/Weapon1.csv", "#text:tables/Weapon2.csv",
                           "#text:tables/Weapon3.csv", "#text:tables/Weapon4.csv"],
            "csv_Skin": "#text:tables/Skin.csv",
            "csv_Language": "#text:tables/Language.csv",
            "csv_InforText": "#text:tables/InforText.csv"})");
        // The owner is added through its registry entry, and the same entry then reads the fields
        // into it.
        const engine::TypeInfo* info = engine::Registry::Global().Find("DataTableManager");
        engine::Component* owner = world_.CreateObject("Tables")->AddComponent(*info);
        engine::FieldReader reader;
        ASSERT_TRUE(info->ReadObject(owner, tables, reader));
        overlay_ = world_.CreateObject("Overlay");
        test_ = overlay_->AddComponent<::Test>();
        // This frame loads the tables. Without it refLanguage would have no row 97 and the at()
        // call in the language test would fail.
        world_.Frame(1 / 60.f);
        ASSERT_TRUE(DataTableManager::Instance);
        // Drops what the load logged, so the drawing test sees only lines written by drawing.
        engine::DebugLog::Clear();
    }
    void TearDown() override { engine::Prefs::Use(std::move(previousStore_)); }

    // Returns just the lines this one press caused. A button name that no component on the overlay
    // answers fails the test here, so an empty result means the button was handled and logged
    // nothing.
    std::vector<std::string> Press(engine::Msg button) {
        engine::DebugLog::Clear();
        EXPECT_TRUE(engine::SendMessage(overlay_, button, engine::Delivery::Required))
            << button.name;
        return engine::DebugLog::Lines();
    }

    engine::World world_;
    // Plain pointers into world_, usable only while it lives.
    engine::SceneObject* overlay_ = nullptr;
    ::Test* test_ = nullptr;  // the component, not gtest's base class
    std::unique_ptr<engine::PrefsBackend> previousStore_;
};

TEST_F(TestOverlayTest, language_logs_the_en_ko_ru_and_jp_texts_in_that_order) {
    test_->idid = 97;
    // The expected texts come from the loaded row, so rewording the table does not break the test.
    // Only the choice and order of the languages is fixed.
    const RefLanguage& easy = DataTableManager::Instance->refLanguage.at(97);
    EXPECT_EQ(Press(kLanguageButton),
              (std::vector<std::string>{easy.EN, easy.KO, easy.RU, easy.JP}));
    test_->idid = 1;  // no such UI text: one line says so, nothing breaks
    const std::vector<std::string> missing = Press(kLanguageButton);
    // Exactly one line: the missing row ends the press before any of the four texts is logged.
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("no UI text 1"), std::string::npos) << missing[0];
}

TEST_F(TestOverlayTest, item_name_finds_nothing_in_the_unfilled_refWeapon_and_result_does_nothing) {
    test_->idid = 2;
    const std::vector<std::string> item = Press(kItemNameButton);
    ASSERT_EQ(item.size(), 1u);
    // Weapon ids are looked up in refWeapon, not in the four category tables, so a loaded weapon
    // is not found either.
    EXPECT_NE(item[0].find("refWeapon has no weapon 2"), std::string::npos) << item[0];
    EXPECT_TRUE(Press(kResultButton).empty());
}

// The buttons where the overlay draws them: a left click inside each, pressed in one overlay
// frame and let go in the next, logs what its message logs; the empty corner and frames
// without a click log nothing.
TEST_F(TestOverlayTest, the_overlay_draws_its_three_buttons_and_a_click_presses_the_one_under_it) {
    engine::DebugOverlay overlay;
    const auto click = [&](float x, float y) {
        engine::DebugLog::Clear();
        for (bool down : {true, false}) {
            ImGuiContext* previous = ImGui::GetCurrentContext();
            ImGui::SetCurrentContext(overlay.context());
            ImGui::GetIO().MousePos = ImVec2(x, y);
            ImGui::GetIO().MouseDown[0] = down;
            ImGui::SetCurrentContext(previous);
            overlay.Run(world_, 1 / 60.f, 1280, 720);
        }
        return engine::DebugLog::Lines();
    };
    for (int frame = 0; frame < 3; ++frame) overlay.Run(world_, 1 / 60.f, 1280, 720);
    EXPECT_FALSE(engine::DebugLog::Contains("Test :"));  // drawing presses nothing

    test_->idid = 97;
    const RefLanguage& easy = DataTableManager::Instance->refLanguage.at(97);
    EXPECT_EQ(click(150, 150), (std::vector<std::string>{easy.EN, easy.KO, easy.RU, easy.JP}))
        << "Language, bottom right";
    const std::vector<std::string> item = click(50, 50);  // ITEM NAME, top left
    ASSERT_EQ(item.size(), 1u);
    EXPECT_NE(item[0].find("refWeapon has no weapon 97"), std::string::npos) << item[0];
    EXPECT_TRUE(click(150, 50).empty());  // result, top right: it does nothing
    EXPECT_TRUE(click(50, 150).empty());  // no button in the bottom left
    EXPECT_TRUE(click(250, 50).empty());  // beside the overlay
}

}  // namespace
