// The lobby's cloud save against a loopback service: a save stores the record's stored
// text, a load replaces the record and reloads the lobby, and every failure (no endpoint, an
// unreachable or refusing service, a text that is not a record) answers as a failed load and
// changes nothing. A record that decodes but is not one the game can hold (the five kinds
// below) is refused at both doors it can come by: the cloud load and the store at start.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <mutex>

#include "engine/core/Content.h"
#include "engine/store/Prefs.h"
#include "game/data/DataManager.h"
#include "game/data/PrefKeys.h"
#include "game/data/SafeStorePro2.h"
#include "game/data/TextIds.h"
#include "game/data/tables/TableSet.h"
#include "game/meta/CloudSave.h"
#include "game/meta/Lobby_Script.h"
#include "game/meta/MetaWorld.h"
#include "support/LoopbackServer.h"

namespace {

// Drives the lobby's save and load calls while an HTTP server in this process plays the cloud,
// keeping one text per player id in a map. A test sets the endpoint, prepares the live record or
// the map, calls the lobby, then runs frames until a system message reports the outcome. It then
// compares four things: the message, the live record, the raw text in the preference store and the
// active scene. The server's handlers and the test body share the map, so both go through the
// mutex. The message of one press must have gone before the next is awaited.
class CloudSaveTest : public test::MetaWorld {
protected:
    void SetUp() override {
        test::MetaWorld::SetUp();
        server_.server.Put(R"(/saves/(\w+))",
                           [this](const httplib::Request& req, httplib::Response& res) {
                               // Handlers run on the server's own threads while the test thread
                               // reads and writes the same map.
                               std::lock_guard lock(mutex_);
                               stored_[req.matches[1].str()] = req.body;
                               res.status = 204;
                           });
        server_.server.Get(R"(/saves/(\w+))",
                           [this](const httplib::Request& req, httplib::Response& res) {
                               std::lock_guard lock(mutex_);
                               auto it = stored_.find(req.matches[1].str());
                               // An id that was never stored gives 404, while a stored text, even
                               // an empty one, is served as a normal answer.
                               if (it == stored_.end()) {
                                   res.status = 404;
                                   return;
                               }
                               res.set_content(it->second, "text/plain");
                           });
        // This id becomes the last path segment of the request and has to match the handlers' \w+
        // pattern.
        engine::Prefs::SetString(pref::kUSERID, "123Player");
        engine::Prefs::SetInt(pref::kLanguage, 3);  // the first start's Chinese
        AddEffects();
        lobby_ = Make<Lobby_Script>("Lobby");
        Frame();
    }
    // Each test opts in, since the fresh in-memory store has no endpoint.
    void UseService() { engine::Prefs::SetString(kCloudSaveUrlKey, server_.Url("/saves")); }
    GameData& Record() { return DataManager::Instance()->gameData; }
    // The reply comes over a real socket, so the number of frames it takes is not fixed. A message
    // still showing from an earlier press satisfies this at once, hence the Run(2) between
    // presses.
    bool WaitForMessage() {
        return test::FrameUntil([this] { Frame(); }, [this] { return !LastMessage().empty(); });
    }
    std::string Stored(const std::string& id) {
        std::lock_guard lock(mutex_);
        // Checks count first because operator[] alone would insert an empty entry, and a later GET
        // would then find a save instead of answering 404.
        return stored_.count(id) ? stored_[id] : std::string();
    }
    void Store(const std::string& id, const std::string& text) {
        std::lock_guard lock(mutex_);
        stored_[id] = text;
    }

    test::LoopbackServer server_;
    std::mutex mutex_;
    std::map<std::string, std::string> stored_;
    Lobby_Script* lobby_ = nullptr;
};

TEST_F(CloudSaveTest, without_an_endpoint_both_buttons_fail_at_once) {
    // Plain function pointers: GCC 12's AddressSanitizer misreads calls through member pointers.
    const std::array<void (*)(Lobby_Script&), 2> presses{[](Lobby_Script& l) { l.tosave(); },
                                                         [](Lobby_Script& l) { l.toload(); }};
    for (auto press : presses) {
        // Starts from a nonzero state, so that the 0 below shows the press itself reset it. No
        // frame runs in between: the failure must be answered inside the call.
        lobby_->Lobby_State = 6;
        press(*lobby_);
        EXPECT_EQ(lobby_->Lobby_State, 0);
        EXPECT_EQ(LastMessage(), "有可用的数据吗");
        Run(2);  // the message goes away
    }
}

TEST_F(CloudSaveTest, a_save_stores_the_record_and_a_load_brings_it_back) {
    UseService();
    Record().gold = 4321;
    lobby_->Lobby_State = 6;
    lobby_->tosave();
    ASSERT_TRUE(WaitForMessage());
    EXPECT_EQ(LastMessage(), "数据保存（完成）");
    EXPECT_EQ(lobby_->Lobby_State, 0);
    const std::string text = Stored("123Player");
    ASSERT_FALSE(text.empty());
    // Decodes the uploaded text with the game's own reader, proving that the service holds a
    // usable record and not just some text.
    EXPECT_EQ(SafeStorePro2::GetClass_String<GameData>("gameData", text)->gold, 4321);

    Run(2);
    // Differs from the uploaded 4321, so the check below passes only if the load replaces the live
    // record.
    Record().gold = 5;
    lobby_->Lobby_State = 7;
    lobby_->toload();
    ASSERT_TRUE(WaitForMessage());
    EXPECT_EQ(LastMessage(), "数据加载（完成）");
    EXPECT_EQ(Record().gold, 4321);
    // Reads the store, not the live record: the loaded data must already be written before the
    // scene changes.
    EXPECT_EQ(SafeStorePro2::GetClass<GameData>(pref::kgameData)->gold, 4321) << "saved at once";
    Run(1.6f);
    EXPECT_EQ(Scene(), "3_Lobby") << "the lobby restarts with the loaded record";
}

TEST_F(CloudSaveTest, a_text_that_is_not_a_record_changes_nothing) {
    UseService();
    Record().gold = 77;
    DataManager::Instance()->SaveData();
    // The raw stored text is compared, under the derived key the store really uses, so a failed
    // load that rewrites the record differently shows up.
    const std::string before = engine::Prefs::GetString(SafeStorePro2::DerivedKey(pref::kgameData));
    GameData other;
    other.gold = 1;
    const std::string valid = SafeStorePro2::GetStringData("gameData", other);
    // The half record starts exactly like a valid one, so only its missing end can give it away.
    for (const std::string& bad :
         {std::string("not base64 at all!"), std::string(""), valid.substr(0, valid.size() / 2),
          std::string("AAAAAAAAAAAA")}) {
        Store("123Player", bad);
        lobby_->Lobby_State = 7;
        lobby_->toload();
        ASSERT_TRUE(WaitForMessage());
        EXPECT_EQ(LastMessage(), "有可用的数据吗");
        EXPECT_EQ(lobby_->Lobby_State, 0);
        EXPECT_EQ(Record().gold, 77);
        EXPECT_EQ(engine::Prefs::GetString(SafeStorePro2::DerivedKey(pref::kgameData)), before);
        // Longer than the 1.6 seconds within which a successful load changes scene in the test
        // above, so a late reload would be seen. It also clears the message for the next text.
        Run(2);
        EXPECT_EQ(Scene(), "Home") << "no reload after a failed load";
    }
}

// Records that decode but that no screen can produce; each would index past an array, make
// the mine pay every frame or show a currency nobody earned.
struct Unsound {
    const char* kind;
    // Applied to a copy of a sound record, so what it changes is the only thing wrong. Lambdas
    // without captures convert to this plain pointer.
    void (*spoil)(GameData&);
    const char* logged;
};
// Each expected text names the first field at fault. Six skins of 5000 keep the array's length
// right, so the value is reported; with two arrays emptied, the report looked for is the one about
// scroll.
const Unsound kUnsound[] = {
    {"gold of -1e300", [](GameData& r) { r.gold = -1e300; }, "gold is -1e+300"},
    {"worn skins 5000", [](GameData& r) { r.SelectedSkin.assign(6, 5000); },
     "SelectedSkin[0] is 5000"},
    {"a negative weapon", [](GameData& r) { r.WeaponInven_2[0].WeaponNum = -4; },
     "WeaponInven_2[0].WeaponNum is -4"},
    {"empty arrays", [](GameData& r) { r.scroll.clear(), r.SelectedSkin.clear(); },
     "scroll has 0 elements; the record has 6"},
    {"mine speed level 29", [](GameData& r) { r.UpgradeLv[0] = 29; },
     "UpgradeLv[0] is 29; it must be 0 to 10"},
};

std::string InforText(int id) {
    static TableSet tables;
    // The tables are read on the first call and kept for later ones, from an explicit directory,
    // so the current content directory does not matter. The language is looked up on every call.
    if (tables.refInforText.empty()) tables.LoadFromDirectory(BULWARK_CONTENT_DIR);
    return tables.InforText(id, engine::Prefs::GetInt(pref::kLanguage));
}

TEST_F(CloudSaveTest, a_cloud_record_the_game_cannot_hold_changes_nothing_and_says_why) {
    engine::SetContentDir(BULWARK_CONTENT_DIR);  // the shipped tables check the record
    UseService();
    Record().gold = 77;
    ASSERT_TRUE(DataManager::Instance()->SaveData());
    const std::string before = engine::Prefs::GetString(SafeStorePro2::DerivedKey(pref::kgameData));
    for (int language : {0, 6}) {
        engine::Prefs::SetInt(pref::kLanguage, language);
        for (const Unsound& u : kUnsound) {
            SCOPED_TRACE(u.kind);
            GameData remote = Record();
            u.spoil(remote);
            Store("123Player", SafeStorePro2::GetStringData("gameData", remote));
            // Without this, a line logged in an earlier pass could satisfy the Contains check
            // below.
            engine::DebugLog::Clear();
            lobby_->Lobby_State = 7;
            lobby_->toload();
            ASSERT_TRUE(WaitForMessage());
            EXPECT_EQ(LastMessage(), InforText(infor_text::kCloudRecordRefused));
            EXPECT_TRUE(engine::DebugLog::Contains(u.logged));
            EXPECT_EQ(lobby_->Lobby_State, 0);
            EXPECT_EQ(Record().gold, 77);
            EXPECT_EQ(engine::Prefs::GetString(SafeStorePro2::DerivedKey(pref::kgameData)), before);
            Run(2);
            EXPECT_EQ(Scene(), "Home") << "no reload after a refused load";
        }
    }
    // The language is still 6 from the last pass. The loop compares the message with a table
    // lookup, so this literal pins what the lookup itself returns.
    EXPECT_EQ(InforText(infor_text::kCloudRecordRefused),
              "Облачное сохранение повреждено: ничего не изменено.");
}

TEST_F(CloudSaveTest, a_stored_record_the_game_cannot_hold_is_kept_aside_and_the_player_told) {
    engine::Prefs::SetInt(pref::kLanguage, 0);  // kept: the player chose it
    for (const Unsound& u : kUnsound) {
        SCOPED_TRACE(u.kind);
        // The first pass copies the record made in SetUp; later passes copy the new player's
        // record that replaced the previous spoiled one, so each starts sound.
        GameData stored = Record();
        u.spoil(stored);
        // Written with the game's own writer, so the text decodes and only the content check can
        // refuse it.
        ASSERT_TRUE(SafeStorePro2::SetClass(pref::kgameData, stored));
        const std::string text =
            engine::Prefs::GetString(SafeStorePro2::DerivedKey(pref::kgameData));
        engine::DebugLog::Clear();
        NewWorld();  // the next start of the game
        AddEffects();
        // Has to follow AddEffects, which leaves the content directory on the fixtures when it
        // ends.
        engine::SetContentDir(BULWARK_CONTENT_DIR);  // the shipped tables check the record
        DataManager* dm = DataManager::Instance();
        // Names the loaded scene as the current one; the message is expected only after a
        // different scene has replaced it.
        dm->ThisScene = "Home";
        Run(0.1f);
        EXPECT_TRUE(engine::DebugLog::Contains(u.logged));
        EXPECT_EQ(engine::Prefs::GetString(pref::kgameDataUnreadable), text);
        EXPECT_EQ(dm->gameData.WeaponInven_1[0].WeaponNum, 1) << "a new player's record";
        EXPECT_EQ(dm->gameData.gold, 0);
        EXPECT_EQ(LastMessage(), "") << "the start-up scene hands on at once: not yet";
        // "Next" is a fixture scene, so the directory goes back for the load and returns to the
        // shipped content before frames run again.
        engine::SetContentDir(std::string(BULWARK_TEST_FIXTURES) + "/meta");
        ASSERT_TRUE(world_->scenes().LoadNow("Next"));  // the screen after the start-up one
        engine::SetContentDir(BULWARK_CONTENT_DIR);
        Run(0.1f);
        EXPECT_EQ(LastMessage(), InforText(infor_text::kSavedRecordUnreadable));
        // Removes the copy kept aside, so the next pass must produce its own and starts without an
        // old one.
        engine::Prefs::DeleteKey(pref::kgameDataUnreadable);
        engine::SetContentDir(std::string(BULWARK_TEST_FIXTURES) + "/meta");
    }
}

TEST_F(CloudSaveTest, no_saved_copy_or_a_dead_service_answers_as_a_failed_load) {
    UseService();
    lobby_->toload();  // nothing stored for this player: 404
    ASSERT_TRUE(WaitForMessage());
    EXPECT_EQ(LastMessage(), "有可用的数据吗");
    Run(2);

    // The inner block ends the second server's life and keeps only its address, giving a
    // well-formed URL that nobody answers any more.
    std::string dead;
    {
        test::LoopbackServer gone;
        dead = gone.Url("/saves");
    }
    engine::Prefs::SetString(kCloudSaveUrlKey, dead);
    // A save this time: it fails with the same message as a load that finds nothing.
    lobby_->tosave();
    ASSERT_TRUE(WaitForMessage());
    EXPECT_EQ(LastMessage(), "有可用的数据吗");
}

TEST_F(CloudSaveTest, the_player_id_and_endpoint_are_checked_before_anything_is_sent) {
    // Only the address is built here, with no request made. A scheme other than HTTP yields an
    // empty address.
    engine::Prefs::SetString(kCloudSaveUrlKey, "file:///tmp/saves");
    EXPECT_EQ(CloudSave::PlayerAddress(), "");
    UseService();
    EXPECT_EQ(CloudSave::PlayerAddress(), server_.Url("/saves/123Player"));
    // Put into the URL as it stands, this id would climb out of /saves; the result is empty, not a
    // cleaned-up id.
    engine::Prefs::SetString(pref::kUSERID, "../../admin");
    EXPECT_EQ(CloudSave::PlayerAddress(), "");
}

}  // namespace
