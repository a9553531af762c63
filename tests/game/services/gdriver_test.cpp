// The remote event sheet screen against loopback servers: the cells it reads, the events it
// stores, the switch-off, the house advertisement, and hostile peers and replies that must
// still let the start-up reach the next scene in time.
#include "game/services/GDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Content.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UITexture.h"
#include "game/meta/MetaWorld.h"
#include "game/services/GoSheets.h"
#include "game/services/OnlineSettings.h"
#include "game/services/SheetCells.h"
#include "game/services/StartupServers.h"
#include "support/LoopbackServer.h"

namespace {

constexpr const char* kSheetPath = "/spreadsheets/u/0/d/DOC/export";

// A sheet of 108 rows: `cells` maps (row, column) to text; every other cell is empty.
std::string Sheet(const std::map<std::pair<int, int>, std::string>& cells) {
    std::string s;
    for (int row = 1; row <= 108; ++row) {
        for (int column = 1; column <= 6; ++column) {
            auto it = cells.find({row, column});
            if (it != cells.end()) s += it->second;
            if (column < 6) s += '\t';
        }
        s += "\r\n";  // the service exports CRLF lines
    }
    return s;
}

// Five promoted apps (the first is this app) with pictures under `base`.
std::map<std::pair<int, int>, std::string> Apps(const std::string& base) {
    std::map<std::pair<int, int>, std::string> c;
    for (int i = 0; i < 5; ++i) {
        const int row = 3 + i;
        c[{row, 2}] = i == 0 ? "bulwark" : "other" + std::to_string(i);
        c[{row, 3}] = base + "/p" + std::to_string(i) + ".png";
        c[{row, 4}] = base + "/l" + std::to_string(i) + ".png";
        c[{row, 5}] = "https://store.example/app" + std::to_string(i);
    }
    return c;
}

class GDriverTest : public test::MetaWorld {
protected:
    void SetUp() override {
        MetaWorld::SetUp();
        engine::App::ResetQuit();
        engine::App::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        engine::App::SetUrlOpener({});
        engine::App::ResetQuit();
        MetaWorld::TearDown();
    }
    void Serve(const std::string& sheet) {
        server.server.Get(kSheetPath, [sheet](const httplib::Request& req, httplib::Response& res) {
            if (req.get_param_value("format") != "tsv" || req.get_param_value("id") != "DOC")
                return void(res.status = 400);
            res.set_content(sheet, "text/tab-separated-values");
        });
        server.server.Get(R"(/[pl]\d\.png)", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(test::PngBytes(), "image/png");
        });
    }
    // The screen as the scene builds it, reading from `base` ("" = offline).
    GDriver* Build(const std::string& base) {
        engine::Prefs::SetString(kSheetBaseUrlKey, base);
        engine::Prefs::SetString(kSheetDocIdKey, "DOC");
        engine::SceneObject* o = world_->CreateObject("GDriver");
        panel = world_->CreateObject("AD_OB");
        panel->KeepAcrossScenes();  // to be looked at after the next scene has come
        texture = panel->AddComponent<engine::UITexture>();
        sheets = o->AddComponent<GoSheets>();
        GDriver* d = o->AddComponent<GDriver>();
        d->APPID = "bulwark";
        d->NextScene = "Next";
        d->sheets = sheets;
        d->AD_OB = panel;
        d->Img_Texture = texture;
        driver = d;
        return d;
    }
    // Frames until the events have been applied (or the next scene started).
    void UntilStored() {
        ASSERT_TRUE(
            test::FrameUntil([this] { Frame(); }, [] { return engine::Prefs::HasKey("NOTICE1"); }));
        EXPECT_EQ(Scene(), "Home");  // read from the sheet, not at the scene's end
    }
    // Frames of 1/60 s (and no more real time than the frames take) until the screen starts
    // loading the next scene, at most `seconds` of game time; then frames until the load is
    // done. The game time until the load started. The screen is gone afterwards, perhaps in
    // the very frame that started the load (a small scene may be parsed before the frame
    // ends); the advertisement panel is kept across the load, so `panelShownAtLoad` is what
    // it showed when the load started.
    float UntilNext(float seconds = 20) {
        float t = 0;
        auto loading = [this] { return !driver || driver->async; };
        while (!loading() && t < seconds) {
            Frame();
            t += 1.0f / 60;
        }
        panelShownAtLoad = panel->activeSelf();
        if (loading()) {
            EXPECT_TRUE(
                test::FrameUntil([this] { Frame(); }, [this] { return Scene() == "Next"; }));
        }
        return t;
    }

    test::LoopbackServer server;
    engine::SceneObject* panel = nullptr;
    bool panelShownAtLoad = false;
    engine::UITexture* texture = nullptr;
    GoSheets* sheets = nullptr;
    engine::Ref<GDriver> driver;  // null once the next scene has replaced the screen
    std::vector<std::string> opened;
};

}  // namespace

TEST(SheetCells, a_cell_is_the_text_between_its_tabs) {
    const std::string sheet = "first\tAB\t\tx\tlast\r\nrow2\n\t\n";
    struct Case {
        int column, row;
        std::optional<std::string> cell;
    } cases[] = {
        {1, 1, "first"},  // the first cell starts at the line's start
        {2, 1, "AB"},     // two letters read whole
        {3, 1, ""},       // an empty cell
        {4, 1, "x"},      // one character
        {5, 1, "last"},   // to the line's end, without its carriage return
        {6, 1, std::nullopt}, {1, 2, "row2"},       {2, 2, std::nullopt}, {1, 3, ""},
        {2, 3, ""},           {1, 4, ""},  // the text after the last line feed is a line of its own
        {1, 5, std::nullopt}, {0, 1, std::nullopt}, {1, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SheetCell(sheet, c.column, c.row), c.cell) << c.column << "," << c.row;
}

TEST(SheetCells, an_event_value_drops_its_prefix_and_reads_0_when_not_a_number_in_bounds) {
    const std::pair<const char*, int> cases[] = {
        {"E3", 3},       {"a0", 0},           {"x12", 12}, {"E-4", 0}, {"E1000000", 1000000},
        {"E1000001", 0}, {"E+7", 7},          {"E", 0},    {"", 0},    {"E1x", 0},
        {"E 1", 0},      {"E99999999999", 0}, {"NULL", 0}, {"12", 2},
    };
    for (auto [text, number] : cases) EXPECT_EQ(SheetEventNumber(text), number) << text;
}

TEST_F(GDriverTest, this_apps_last_row_stores_its_events_and_notice) {
    auto cells = Apps(server.Url());
    cells[{9, 2}] = "bulwark";  // an earlier row of this app loses
    cells[{9, 3}] = "E7";
    cells[{9, 4}] = "E7";
    cells[{9, 5}] = "E7";
    cells[{9, 6}] = "TRUE";
    cells[{40, 2}] = "someone";
    cells[{40, 3}] = "E5";
    cells[{108, 2}] = "bulwark";  // the lowest row wins
    cells[{108, 3}] = "E3";
    cells[{108, 4}] = "a0";
    cells[{108, 5}] = "x12";
    cells[{108, 6}] = "false";  // not exactly "FALSE": the game goes on
    Serve(Sheet(cells));
    Build(server.Url());
    UntilStored();
    EXPECT_EQ(engine::Prefs::GetInt("EVENT1"), 3);
    EXPECT_EQ(engine::Prefs::GetInt("EVENT2"), 0);
    EXPECT_EQ(engine::Prefs::GetInt("EVENT3"), 12);
    EXPECT_EQ(engine::Prefs::GetString("NOTICE1"), "false");
    EXPECT_FALSE(engine::App::QuitRequested());
    EXPECT_EQ(sheets->cachedURL, server.Url() + kSheetPath + "?format=tsv&id=DOC&gid=0");
}

TEST_F(GDriverTest, FALSE_on_this_apps_row_closes_the_application) {
    auto cells = Apps(server.Url());
    cells[{50, 2}] = "bulwark";
    cells[{50, 3}] = "E1";
    cells[{50, 4}] = "E2";
    cells[{50, 5}] = "E3";
    cells[{50, 6}] = "FALSE";
    Serve(Sheet(cells));
    Build(server.Url());
    UntilStored();
    EXPECT_TRUE(engine::App::QuitRequested());
    EXPECT_EQ(engine::Prefs::GetString("NOTICE1"), "FALSE");
    EXPECT_EQ(engine::Prefs::GetInt("EVENT2"), 2);
}

TEST_F(GDriverTest, shows_another_apps_picture_and_a_tap_opens_only_its_store_page) {
    auto cells = Apps(server.Url());
    cells[{7, 5}] = "file:///etc/passwd";  // never opened
    Serve(Sheet(cells));
    GDriver* d = Build(server.Url());
    ASSERT_TRUE(test::FrameUntil([this] { Frame(); },
                                 [] { return engine::DebugLog::Contains("SHOW ADS_IMG"); }));
    EXPECT_NE(d->APP_ID[d->randnum], "bulwark");
    ASSERT_TRUE(texture->image());
    EXPECT_EQ(texture->image()->width(), 4);
    EXPECT_TRUE(panel->activeSelf());
    d->OpenURL();
    if (d->randnum == 4)
        EXPECT_TRUE(opened.empty());
    else
        EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/app" +
                                                   std::to_string(d->randnum)});
    d->randnum = 4;
    d->OpenURL();
    EXPECT_LE(opened.size(), 1u);
    EXPECT_EQ(Scene(), "Home");  // a tap stays
}

TEST_F(GDriverTest, a_sheet_of_only_this_app_gives_up_after_20_picks_and_continues_early) {
    auto cells = Apps(server.Url());
    for (int row = 3; row <= 7; ++row) cells[{row, 2}] = "bulwark";
    Serve(Sheet(cells));
    GDriver* d = Build(server.Url());
    UntilStored();
    EXPECT_TRUE(engine::DebugLog::Contains("ERROR NOT HAVE ADS"));
    EXPECT_EQ(d->MoveNumber, 0);
    // 2.5 s and the 1 s wait, well before the 7 s timer.
    EXPECT_LT(UntilNext(), 4.5f);
    EXPECT_EQ(Scene(), "Next");
}

TEST_F(GDriverTest, offline_the_next_scene_starts_loading_at_once_and_events_are_cleared) {
    engine::Prefs::SetInt("EVENT1", 9);
    Build("");
    EXPECT_LT(UntilNext(), 0.02f);  // on the first frame: there is nothing to wait for
    EXPECT_EQ(Scene(), "Next");
    EXPECT_EQ(engine::Prefs::GetInt("EVENT1"), 0);
    EXPECT_TRUE(engine::Prefs::HasKey("NOTICE1"));
    EXPECT_FALSE(panelShownAtLoad);  // no advertisement without the sheet
}

TEST_F(GDriverTest, the_close_button_the_back_key_and_the_timer_load_the_next_scene_once) {
    test::RawPeer silent(test::RawPeer::Mode::Silent);  // the sheet never comes
    GDriver* d = Build(silent.Url());
    Frame();
    d->ToX();
    PressBack();
    d->ToX();
    EXPECT_NEAR(UntilNext(), 1.0f, 0.05f);
    EXPECT_EQ(Scene(), "Next");
    const auto lines = engine::DebugLog::Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Scene: Next"), 1);
    EXPECT_FALSE(engine::DebugLog::Contains("a load is already running"));
}

// The shipped screen as a player meets it: waiting for a sheet that does not answer, its bar
// fills with the 8 s until the next scene; with no address it moves on at once.
TEST_F(GDriverTest, the_shipped_screen_fills_its_bar_while_it_waits_and_offline_moves_on_at_once) {
    test::RawPeer silent(test::RawPeer::Mode::Silent);
    engine::SetContentDir(BULWARK_CONTENT_DIR);
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "waiting for the sheet" : "no address");
        world_ = std::make_unique<engine::World>();
        engine::Prefs::SetString(kSheetBaseUrlKey, online ? silent.Url() : "");
        engine::Prefs::SetString(kSheetDocIdKey, "DOC");
        ASSERT_TRUE(world_->scenes().LoadNow("2_Sheet"));
        driver = world_->FindOfType<GDriver>();
        ASSERT_TRUE(driver);
        engine::UIProgressBar* bar = driver->waitBar.Get();
        ASSERT_NE(bar, nullptr);
        Frame();
        if (!online) {
            EXPECT_NE(Scene(), "2_Sheet") << "the next scene loads from the first frame";
            continue;
        }
        EXPECT_TRUE(bar->sceneObject().activeInHierarchy());
        Run(4.0f);
        EXPECT_NEAR(bar->value, 0.5f, 0.02f);
        EXPECT_FALSE(driver->async);
        Run(3.9f);
        EXPECT_GT(bar->value, 0.97f);
        EXPECT_FALSE(driver->async);
        Run(0.2f);  // the 8 s are over: the next scene loads
        EXPECT_TRUE(test::FrameUntil([this] { Frame(); }, [this] { return Scene() != "2_Sheet"; }));
    }
}

// Whatever the peer does, the start-up moves on within the screen's 8 s and nothing
// downloaded is kept beyond the caps.
TEST_F(GDriverTest, hostile_peers_never_hold_the_start_up) {
    test::RawPeer silent(test::RawPeer::Mode::Silent);
    test::RawPeer reset(test::RawPeer::Mode::Reset);
    server.server.Get(kSheetPath, [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
            static const std::string block(1 << 16, '\t');
            for (int i = 0; i < 1600; ++i)  // 100 MB, as long as the client reads
                if (!sink.write(block.data(), block.size())) return false;
            sink.done();
            return true;
        });
    });
    test::LoopbackServer garbage, redirect;
    garbage.server.Get(kSheetPath, [](const httplib::Request&, httplib::Response& res) {
        res.set_content(test::Garbage(300000), "text/plain");
    });
    redirect.server.Get(kSheetPath, [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/passwd");
    });
    for (const std::string& base :
         {silent.Url(), reset.Url(), server.Url(), garbage.Url(), redirect.Url()}) {
        SCOPED_TRACE(base);
        NewWorld();
        engine::DebugLog::Clear();
        Build(base);
        EXPECT_LT(UntilNext(), 8.3f);
        EXPECT_EQ(Scene(), "Next");
        EXPECT_TRUE(opened.empty());
        EXPECT_FALSE(engine::App::QuitRequested());
    }
}

TEST_F(GDriverTest, a_huge_sheet_is_cut_off_at_the_cap_and_counts_as_no_network) {
    server.server.Get(kSheetPath, [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(kSheetMaxBytes + 1, 'x'), "text/plain");
    });
    Build(server.Url());
    ASSERT_TRUE(test::FrameUntil([this] { Frame(); }, [this] { return sheets->ERROR_BOOL; }));
    EXPECT_TRUE(sheets->cachedSheet.empty());
    EXPECT_TRUE(engine::DebugLog::Contains("NO INTERNET"));
}
