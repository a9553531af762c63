#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <regex>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/RenderQuality.h"
#include "engine/store/Prefs.h"
#include "game/data/DataManager.h"
#include "game/data/DebugManager.h"
#include "game/data/PrefKeys.h"
#include "game/data/SafeStorePro2.h"

namespace {

// A fresh in-memory store and the fixture scenes "Start" and "Other"; each run of the game
// is a World of its own over the same store.
class DataManagerTest : public testing::Test {
protected:
    void SetUp() override {
        previousStore_ = engine::Prefs::Use(engine::MakeMemoryPrefs());
        savedContent_ = engine::ContentDir();
        engine::SetContentDir(std::string(BULWARK_TEST_FIXTURES) + "/data");
        engine::DebugLog::Clear();
        engine::Random::Seed(7);
        // A machine whose graphics drivers draw on a graphics card (a window test in the same
        // process may have met a software rasteriser).
        previousMachineLevel_ = engine::GraphicsLevel::machineDefault;
        engine::GraphicsLevel::machineDefault = engine::GraphicsLevel::kBalanced;
    }
    void TearDown() override {
        engine::GraphicsLevel::machineDefault = previousMachineLevel_;
        world_.reset();
        engine::SetContentDir(savedContent_);
        engine::Prefs::Use(std::move(previousStore_));
    }

    // Starts a run in `scene` with a DataManager whose ThisScene is "Start", through its first
    // frame.
    DataManager* StartRun(const char* scene) {
        // The reset is not redundant: the assignment below builds the new world before it releases
        // the old one, and without this line two worlds would exist at once.
        world_.reset();
        world_ = std::make_unique<engine::World>();
        EXPECT_TRUE(world_->scenes().LoadNow(scene));
        DataManager* dm = world_->CreateObject("DataManager")->AddComponent<DataManager>();
        // Set before the first frame, which is where the manager compares it with the loaded scene
        // and decides whether to create a record.
        dm->ThisScene = "Start";
        world_->Frame(1 / 60.f);
        return dm;
    }
    static std::optional<GameData> StoredRecord() {
        return SafeStorePro2::GetClass<GameData>(pref::kgameData);
    }
    // The stored text as it stands, not decoded. Comparing it shows whether the stored value
    // changed, and the key is the derived one because the record does not lie under its plain
    // name.
    static std::string StoredText() {
        return engine::Prefs::GetString(SafeStorePro2::DerivedKey(pref::kgameData));
    }
    // Counts every entry of the store, so an exact count also catches a key that nobody expected.
    static std::size_t KeyCount() { return engine::Prefs::Backend()->Entries().size(); }

    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::PrefsBackend> previousStore_;
    std::string savedContent_;
    int previousMachineLevel_ = 0;
};

// Checks the starting values except playerName, which depends on the run: it follows the user id,
// either newly made or already in the store. Callers check it where it matters.
void ExpectNewRecord(const GameData& d) {
    for (const auto* inven :
         {&d.WeaponInven_1, &d.WeaponInven_2, &d.WeaponInven_3, &d.WeaponInven_4}) {
        EXPECT_EQ((*inven)[0], (WeaponInvenData_{1, 0, 0}));
        EXPECT_EQ((*inven)[1], WeaponInvenData_{});
    }
    for (const auto* have :
         {&d.SkinHave_1, &d.SkinHave_2, &d.SkinHave_3, &d.SkinHave_4, &d.SkinHave_5}) {
        EXPECT_TRUE((*have)[0]);
        EXPECT_FALSE((*have)[1]);
    }
    EXPECT_EQ(d.PotionHave, 2);
    // Comparing with a whole vector checks the length as well as the zeros: 6 selected skins here
    // and 100 materials below.
    EXPECT_EQ(d.SelectedSkin, std::vector<int>(6));
    EXPECT_EQ(d.material, std::vector<int>(100));
    EXPECT_EQ(d.gold, 0.0);
}

void ExpectFirstRunSettings() {
    EXPECT_EQ(engine::Prefs::GetFloat(pref::kSensity), 0.5f);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kautofire), 1);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kQUALITY), 1);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kQUALITY2), 1);
    // These three start at 0, which a missing key could be mistaken for. HasKey and the fallback
    // of -1 tell a stored 0 from an absent one.
    for (auto key : {pref::kQUALITY3, pref::kbgmoff, pref::kEFFECT_}) {
        EXPECT_TRUE(engine::Prefs::HasKey(key)) << key;
        EXPECT_EQ(engine::Prefs::GetInt(key, -1), 0) << key;
    }
}

}  // namespace

TEST_F(DataManagerTest, a_first_run_in_the_first_scene_creates_saves_and_sets_everything_up) {
    DataManager* dm = StartRun("Start");
    const std::optional<GameData> stored = StoredRecord();
    ASSERT_TRUE(stored);
    ExpectNewRecord(*stored);
    EXPECT_EQ(*stored, dm->gameData);
    // One id must appear in three places: its own key, the record's playerName and the manager's
    // UserID.
    const std::string id = engine::Prefs::GetString(pref::kUSERID);
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9]{1,6}Player"))) << id;
    EXPECT_EQ(stored->playerName, id);
    EXPECT_EQ(dm->UserID, id);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kLanguage), 3);
    ExpectFirstRunSettings();
    EXPECT_EQ(KeyCount(), 10u);  // record, USERID, Language and the seven settings

    const auto lines = engine::DebugLog::Lines();
    const auto notFound = std::find(lines.begin(), lines.end(), "NotFound : gameData Key");
    ASSERT_NE(notFound, lines.end());
    // The creation line must directly follow the not-found line, so the iterator after it is
    // checked against the end before it is read.
    ASSERT_NE(notFound + 1, lines.end());
    EXPECT_EQ(*(notFound + 1), "Data Create : 데이터 생성");
}

TEST_F(DataManagerTest, a_second_run_loads_the_record_and_rewrites_no_setting) {
    StartRun("Start");
    const std::string id = engine::Prefs::GetString(pref::kUSERID);
    GameData changed = *StoredRecord();
    changed.gold = 1234;
    SafeStorePro2::SetClass(pref::kgameData, changed);
    engine::Prefs::SetInt(pref::kQUALITY, 2);
    engine::Prefs::SetInt(pref::kLanguage, 7);
    engine::DebugLog::Clear();

    DataManager* dm = StartRun("Start");
    EXPECT_EQ(dm->gameData, changed);
    EXPECT_TRUE(engine::DebugLog::Contains("Data Load : 기존데이터"));
    EXPECT_FALSE(engine::DebugLog::Contains("Data Create"));
    EXPECT_EQ(engine::Prefs::GetString(pref::kUSERID), id);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kQUALITY), 2);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kLanguage), 7);
    EXPECT_EQ(KeyCount(), 10u);
}

TEST_F(DataManagerTest, a_first_run_starts_on_the_machines_graphics_level_and_keeps_the_choice) {
    // A window drawn by a software rasteriser says the fast level is this machine's.
    engine::GraphicsLevel::machineDefault = engine::GraphicsLevel::kFast;
    StartRun("Start");
    EXPECT_EQ(engine::Prefs::GetInt(pref::kQUALITY, -1), 0);
    engine::Prefs::SetInt(pref::kQUALITY, 2);  // the pause menu's best button
    StartRun("Start");
    EXPECT_EQ(engine::Prefs::GetInt(pref::kQUALITY), 2);
}

// In another scene the first frame writes nothing at all, neither the user id nor the settings,
// and the record in memory keeps its initial values.
TEST_F(DataManagerTest, a_record_is_created_only_in_the_scene_named_this_scene) {
    DataManager* dm = StartRun("Other");
    EXPECT_FALSE(SafeStorePro2::HasKey(pref::kgameData));
    EXPECT_EQ(KeyCount(), 0u);
    EXPECT_EQ(dm->gameData, GameData{});
    // The record in memory is saved the first time a screen saves.
    dm->gameData.gem = 3;
    dm->SaveData();
    EXPECT_EQ(StoredRecord()->gem, 3.0);
}

TEST_F(DataManagerTest, an_instance_asked_for_before_any_exists_is_made_kept_and_saves_nothing) {
    world_ = std::make_unique<engine::World>();
    ASSERT_TRUE(world_->scenes().LoadNow("Start"));
    DataManager* dm = DataManager::Instance();
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm->sceneObject().name, "_DataManager");
    EXPECT_TRUE(dm->sceneObject().IsKeptAcrossScenes());
    EXPECT_EQ(DataManager::Instance(), dm);
    world_->Frame(1 / 60.f);
    EXPECT_FALSE(SafeStorePro2::HasKey(pref::kgameData));  // ThisScene is unset

    // It survives a scene load; the instance goes with its world.
    ASSERT_TRUE(world_->scenes().LoadNow("Other"));
    EXPECT_EQ(DataManager::Instance(), dm);
    world_.reset();
    EXPECT_FALSE(DataManager::instance);
}

TEST_F(DataManagerTest, an_owner_placed_in_a_scene_file_is_found_and_creates_the_record_there) {
    world_ = std::make_unique<engine::World>();
    ASSERT_TRUE(world_->scenes().LoadNow("WithOwner"));
    DataManager* dm = DataManager::Instance();
    ASSERT_NE(dm, nullptr);
    // The name tells the two cases apart: an owner made on demand is called "_DataManager", the
    // one placed in the scene has no underscore.
    EXPECT_EQ(dm->sceneObject().name, "DataManager");
    world_->Frame(1 / 60.f);
    ASSERT_TRUE(StoredRecord());
    ExpectNewRecord(*StoredRecord());
}

TEST_F(DataManagerTest,
       the_cloud_text_replaces_and_saves_the_record_and_an_empty_one_does_nothing) {
    DataManager* dm = StartRun("Start");
    // Taken before the two bad inputs, so an attempt to save after either of them would show as
    // changed text.
    const std::string before = StoredText();
    dm->LoadData_Cloud("");
    dm->LoadData_Cloud("not a record");
    EXPECT_EQ(StoredText(), before);
    ExpectNewRecord(dm->gameData);

    GameData remote;
    remote.playerName = "remote";
    remote.gold = 99;
    // GetStringData encodes a record into the text form that LoadData_Cloud accepts, without
    // storing it; the store still holds the first run's record until the load saves the remote
    // one.
    dm->LoadData_Cloud(SafeStorePro2::GetStringData(pref::kgameData, remote));
    EXPECT_EQ(dm->gameData, remote);
    EXPECT_EQ(*StoredRecord(), remote);
}

TEST_F(DataManagerTest, load_data_without_a_record_logs_and_keeps_the_record_in_memory) {
    DataManager* dm = StartRun("Other");
    dm->gameData.gold = 5;
    engine::DebugLog::Clear();
    dm->LoadData();
    EXPECT_TRUE(engine::DebugLog::Contains("NotFound : gameData Key"));
    EXPECT_EQ(dm->gameData.gold, 5.0);
}

TEST_F(DataManagerTest, the_delete_button_removes_the_settings_and_the_next_start_creates_anew) {
    DataManager* dm = StartRun("Start");
    DebugManager* log = world_->CreateObject("Log")->AddComponent<DebugManager>();
    // The log needs a frame to become the instance; only then do the manager's messages reach it.
    world_->Frame(1 / 60.f);
    dm->gameData.gold = 50;
    dm->TestSaveButton();
    EXPECT_EQ(StoredRecord()->gold, 50.0);
    EXPECT_TRUE(log->DebugText[0].ends_with(") Data Save"));
    dm->TestDeleteButton();
    // Everything goes, the user id and language included, which is why the next start behaves like
    // a first run.
    EXPECT_EQ(KeyCount(), 0u);
    EXPECT_EQ(dm->gameData.gold, 50.0);  // the record in memory stays
    EXPECT_TRUE(log->DebugText[0].ends_with(") Data Delete"));
    EXPECT_TRUE(log->DebugText[1].ends_with(") Data Save"));

    DataManager* next = StartRun("Start");
    ExpectNewRecord(next->gameData);
    ExpectFirstRunSettings();
}

// A stored record that does not decode must not crash the game, and the next save must not
// destroy it: it is copied aside untouched before anything overwrites it.
TEST_F(DataManagerTest, an_unreadable_record_is_kept_aside_and_the_game_goes_on_as_on_a_first_run) {
    const std::string damaged = "bm90IGEgcmVjb3Jk";  // Base64, but not a ciphertext
    engine::Prefs::SetString(SafeStorePro2::DerivedKey(pref::kgameData), damaged);
    // An id and one setting already exist, so the run has to reuse them while it makes a new
    // record.
    engine::Prefs::SetString(pref::kUSERID, "55Player");
    engine::Prefs::SetInt(pref::kQUALITY, 2);

    DataManager* dm = StartRun("Start");
    EXPECT_EQ(engine::Prefs::GetString(pref::kgameDataUnreadable), damaged);
    EXPECT_TRUE(engine::DebugLog::Contains(
        "Data Load : the saved record cannot be read (it does not decipher"));
    EXPECT_TRUE(engine::DebugLog::Contains("kept untouched under \"gameData.unreadable\""));
    ExpectNewRecord(dm->gameData);
    EXPECT_EQ(dm->gameData.playerName, "55Player");
    EXPECT_EQ(*StoredRecord(), dm->gameData);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kQUALITY), 2);   // the player's settings stay
    EXPECT_EQ(engine::Prefs::GetInt(pref::kautofire), 1);  // missing ones are written

    // A later, different unreadable record goes beside the first; the same one is not copied
    // twice.
    dm->SaveData();
    // SaveData has just put a good record under the main key, so a different damaged text is
    // planted there. It does not match the first copy and therefore goes to the next free name,
    // ending in ".2".
    engine::Prefs::SetString(SafeStorePro2::DerivedKey(pref::kgameData), damaged + "AAAA");
    dm->LoadData();
    EXPECT_EQ(dm->gameData.playerName, "55Player");  // the record in memory stays
    EXPECT_EQ(engine::Prefs::GetString("gameData.unreadable.2"), damaged + "AAAA");
    // The failed load left the damaged text under the main key, so this load meets it again, finds
    // it equal to the copy in ".2" and makes no third one.
    dm->LoadData();
    EXPECT_FALSE(engine::Prefs::HasKey("gameData.unreadable.3"));
    EXPECT_EQ(engine::Prefs::GetString(pref::kgameDataUnreadable), damaged);
}

TEST(DebugManager, keeps_the_five_newest_lines_newest_first_with_a_time_stamp) {
    engine::World world;
    DebugManager* log = world.CreateObject("Log")->AddComponent<DebugManager>();
    world.Frame(1 / 60.f);
    EXPECT_EQ(DebugManager::instance.Get(), log);
    EXPECT_TRUE(log->sceneObject().IsKeptAcrossScenes());
    for (int i = 1; i <= 6; ++i) log->GetData("line " + std::to_string(i));
    EXPECT_TRUE(std::regex_match(log->DebugText[0],
                                 std::regex(R"(\(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\) line 6)")))
        << log->DebugText[0];
    EXPECT_TRUE(log->DebugText[4].ends_with(") line 2"));
}

namespace {

// A left click at a pixel point of the overlay: pressed in one overlay frame, let go in the next.
void Click(engine::DebugOverlay& overlay, engine::World& world, float x, float y) {
    // An ImGui button reports its click when the mouse is released over it, so a press alone would
    // do nothing.
    for (bool down : {true, false}) {
        ImGuiContext* previous = ImGui::GetCurrentContext();
        // Mouse state belongs to a context, and the overlay has its own. It is made current just
        // for these writes, and the previous one is restored before the overlay runs.
        ImGui::SetCurrentContext(overlay.context());
        ImGui::GetIO().MousePos = ImVec2(x, y);
        ImGui::GetIO().MouseDown[0] = down;
        ImGui::SetCurrentContext(previous);
        overlay.Run(world, 1 / 60.f, 1280, 720);
    }
}

}  // namespace

TEST_F(DataManagerTest, the_test_overlay_saves_and_deletes_and_the_test_log_shows_over_it) {
    DataManager* dm = StartRun("Start");
    auto* log = world_->CreateObject("DebugManager")->AddComponent<DebugManager>();
    world_->Frame(1 / 60.f);  // the log becomes the instance
    engine::DebugOverlay overlay;
    Click(overlay, *world_, 50, 50);  // where "save" would be: hidden without TestMode
    EXPECT_EQ(log->DebugText[0], "");

    dm->TestMode = true;
    log->TestMode = true;  // its lines lie over the buttons but take no clicks
    // ImGui finds the window under the mouse from the frame before, so the newly shown buttons
    // need one frame on screen before a click can hit them.
    overlay.Run(*world_, 1 / 60.f, 1280, 720);
    // Removes the record that StartRun saved, so the one found below can come only from the click
    // on "save".
    engine::Prefs::DeleteAll();
    Click(overlay, *world_, 50, 50);  // "save", at the top-left corner
    EXPECT_NE(log->DebugText[0].find(") Data Save"), std::string::npos) << log->DebugText[0];
    EXPECT_TRUE(StoredRecord());
    Click(overlay, *world_, 640 + 50, 50);  // "Delete", from half the screen's width
    EXPECT_NE(log->DebugText[0].find(") Data Delete"), std::string::npos);
    EXPECT_NE(log->DebugText[1].find(") Data Save"), std::string::npos);
    EXPECT_EQ(KeyCount(), 0u);
    // The store is empty after the delete, so a "save" button reaching as far as x 400 would show
    // as a new key.
    Click(overlay, *world_, 400, 50);  // between the buttons: nothing
    EXPECT_EQ(KeyCount(), 0u);
    EXPECT_NE(log->DebugText[0].find(") Data Delete"), std::string::npos);
}
