// The table owner as a component: set up from scene-file fields, filled on its first frame,
// texts in the language of the preference store, and a clean Instance across scenes.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "game/data/DataTableManager.h"
#include "game/data/TextIds.h"

namespace {

// The fields a scene file gives the owner of the shipped tables.
const engine::Json kSceneFields = engine::Json::parse(R"({
    "Max_W1": 10,
    "csv_Weapon": ["#text:tables/Weapon1.csv", "#text:tables/Weapon2.csv",
                   "#text:tables/Weapon3.csv", "#text:tables/Weapon4.csv"],
    "csv_Skin": "#text:tables/Skin.csv",
    "csv_Language": "#text:tables/Language.csv",
    "csv_InforText": "#text:tables/InforText.csv"
})");

// Each test runs on an empty in-memory preference store, so a language set in one test cannot
// reach the next. TearDown puts the earlier store back while the world still exists, since the
// members are destroyed only after it returns.
class DataTableManagerTest : public testing::Test {
protected:
    void SetUp() override {
        previousPrefs = engine::Prefs::Use(engine::MakeMemoryPrefs());
        engine::DebugLog::Clear();
    }
    void TearDown() override { engine::Prefs::Use(std::move(previousPrefs)); }

    // Adds the component first and then reads the fields into it through its registry entry. Call
    // this before the first world.Frame, because that frame is when the tables are filled from
    // these fields.
    DataTableManager* AddOwner(const engine::Json& fields) {
        auto* owner = world.CreateObject("Tables")->AddComponent<DataTableManager>();
        engine::FieldReader reader;
        std::vector<std::string> errors;
        reader.errors = &errors;
        // On failure the message shows only the first reader error, or nothing if the reader
        // recorded none.
        EXPECT_TRUE(
            engine::Registry::Global().Find("DataTableManager")->ReadObject(owner, fields, reader))
            << (errors.empty() ? "" : errors.front());
        return owner;
    }

    std::unique_ptr<engine::PrefsBackend> previousPrefs;
    engine::World world;
};

}  // namespace

TEST_F(DataTableManagerTest,
       fills_the_tables_on_its_first_frame_and_answers_in_the_current_language) {
    DataTableManager* owner = AddOwner(kSceneFields);
    EXPECT_EQ(DataTableManager::Instance, owner);  // set on creation
    EXPECT_TRUE(owner->refWeapon_1.empty());       // not before the first frame
    world.Frame(1 / 60.f);
    EXPECT_EQ(owner->refWeapon_1.size(), 9u);
    EXPECT_EQ(owner->refSkin.size(), 99u);
    EXPECT_TRUE(owner->refWeapon.empty());
    EXPECT_EQ(owner->Max_MissionStage, 50);
    EXPECT_TRUE(engine::DebugLog::Contains("csv...LOAD done"));

    // The language is looked up at each call, so changing the preference switches the texts of the
    // same owner without another load.
    engine::Prefs::SetInt("Language", 3);
    EXPECT_EQ(owner->GetLanguageData(ui_text::kSkinTabOutfit), "服装");
    EXPECT_EQ(owner->GetInfortextData(infor_text::kNoGold), "金币不足。");
    engine::Prefs::SetInt("Language", 0);
    // The {0} placeholder comes back as it stands in the table; filling it in is left to the
    // caller.
    EXPECT_EQ(owner->GetLanguageData(ui_text::kMineGemsCollected), "+{0} Gems");
    // A language number without a text gives an empty string, not a text from another language.
    engine::Prefs::SetInt("Language", 12);
    EXPECT_EQ(owner->GetLanguageData(ui_text::kSkinTabOutfit), "");
}

TEST_F(DataTableManagerTest, an_id_the_table_lacks_gives_the_empty_text_and_a_log_line) {
    DataTableManager* owner = AddOwner(kSceneFields);
    world.Frame(1 / 60.f);
    EXPECT_EQ(owner->GetLanguageData(9999), "");
    EXPECT_TRUE(engine::DebugLog::Contains("Table Language has no text 9999"));
    // The first argument counts tables from zero, so 2 is the one logged as Weapon3.
    EXPECT_EQ(owner->FindWeapon(2, 10), nullptr);
    EXPECT_TRUE(engine::DebugLog::Contains("Table Weapon3 has no weapon 10"));
}

// The weapon tables load before Language, so they stay filled. Skin comes after it in the load
// order and stays empty, although its own asset is set.
TEST_F(DataTableManagerTest, an_unset_table_asset_stops_the_load_there_with_a_log_line) {
    engine::Json fields = kSceneFields;
    fields.erase("csv_Language");
    DataTableManager* owner = AddOwner(fields);
    world.Frame(1 / 60.f);
    EXPECT_EQ(owner->refWeapon_4.size(), 9u);
    EXPECT_TRUE(owner->refLanguage.empty() && owner->refInforText.empty() &&
                owner->refSkin.empty());
    EXPECT_TRUE(engine::DebugLog::Contains(
        "DataTableManager: the Language table is not set; the tables from it on stay empty"));
}

TEST_F(DataTableManagerTest, its_instance_is_cleared_when_it_is_destroyed) {
    DataTableManager* owner = AddOwner(kSceneFields);
    EXPECT_EQ(DataTableManager::Instance, owner);
    world.Destroy(&owner->sceneObject());
    // Instance is checked only after a further frame, so the test does not tell whether Destroy
    // alone already clears it.
    world.Frame(1 / 60.f);
    EXPECT_EQ(DataTableManager::Instance, nullptr);
}
