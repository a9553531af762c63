// The screen crawler on small screens built in code: what it sees a player can press, and that a
// press which crashes or hangs the game, or does nothing, is caught and reported while the crawl
// goes on. The crawl of the shipped game itself runs as the CTest tests crawl_* (bulwark crawl).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/CrawlCommand.h"
#include "app/CrawlRecord.h"
#include "app/CrawlReport.h"
#include "app/CrawlScreen.h"
#include "app/CrawlTree.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "support/TempDir.h"
#include "support/UiWorld.h"

namespace {

// What the test screen's buttons do when clicked.
class Trouble : public engine::Component {
public:
    engine::Handle<engine::SceneObject> panel;
    void Crash() { std::abort(); }
    void Hang() {
        for (;;) ::pause();  // until the crawler's alarm ends the process
    }
    void Nothing() {}
    void ShowPanel() { panel->SetActive(true); }
    void ShowPanelSlowly() {  // as a loaded machine might run it
        ::usleep(500'000);
        ShowPanel();
    }
    static void Describe(engine::TypeBuilder<Trouble>& t) {
        t.Message("Crash", &Trouble::Crash);
        t.Message("Hang", &Trouble::Hang);
        t.Message("Nothing", &Trouble::Nothing);
        t.Message("ShowPanel", &Trouble::ShowPanel);
        t.Message("ShowPanelSlowly", &Trouble::ShowPanelSlowly);
    }
};

class Crawler : public testing::Test {
protected:
    // A button at (x, y) whose click sends `method` to the Trouble object.
    engine::UIButton* Button(const std::string& name, float x, float y, const char* method) {
        auto* sprite = ui_.Add<engine::UISprite>(name, x, y, 120, 80);
        auto* button = sprite->sceneObject().AddComponent<engine::UIButton>();
        button->onClick.push_back({trouble_, method, {}});
        auto* label = ui_.Add<engine::UILabel>("Label", 0, 0, 120, 80, &sprite->transform());
        label->text = name;
        return button;
    }

    // The crawl of the screen built, with its records.
    app::CrawlRecords Crawl() {
        testing_support::TempDir dir;
        const std::string file = dir.Path("records");
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        EXPECT_GE(fd, 0);
        app::CrawlRun run;
        run.budget = {10, 10, 10,
                      5,  10, 60};  // frames: press, wait, fight, settle, dead end, follow
        run.hangSeconds = 2;
        run.recordsFd = fd;
        std::string why;
        EXPECT_TRUE(app::Crawl(ui_.world, app::CrawlOutcome{}, run, why)) << why;
        ::close(fd);
        std::optional<app::CrawlRecords> records = app::ReadCrawlRecords(file, why);
        EXPECT_TRUE(records) << why;
        return records.value_or(app::CrawlRecords{});
    }

    test::UiWorld ui_;
    engine::Handle<engine::SceneObject> trouble_ = ui_.world.CreateObject("Trouble");
};

TEST_F(Crawler, sees_the_buttons_a_player_can_press_and_the_labels_that_do_not_fit) {
    Button("Open", 100, 100, "Nothing");
    Button("Covered", 400, 100, "Nothing");
    ui_.Add<engine::UISprite>("Cover", 380, 90, 200, 120)->raycastTarget = true;
    Button("Away", 1400, 100, "Nothing");
    Button("Off", 700, 100, "Nothing")->isEnabled = false;
    auto* tight = ui_.Add<engine::UILabel>("Tight", 100, 400, 60, 30);
    tight->text = "a text far too long for sixty units";
    tight->overflow = engine::TextOverflow::Clamp;
    ui_.Add<engine::UILabel>("Roomy", 100, 500, 400, 60)->text = "fits";
    ui_.world.CreateObject("Panel")->AddComponent<engine::UIPanel>();
    ui_.Frame();

    const app::CrawlView view = app::LookAtScreen(ui_.world);
    std::map<std::string, std::string> blocked;
    for (const app::CrawlButton& b : view.buttons) blocked[b.path] = b.blocked;
    EXPECT_EQ(blocked, (std::map<std::string, std::string>{{"Open", ""},
                                                           {"Covered", "covered by Cover"},
                                                           {"Away", "off the screen"},
                                                           {"Off", "disabled"}}));
    EXPECT_EQ(view.buttons[0].label, "Away");  // sorted by path, labelled by their text
    ASSERT_EQ(view.overflows.size(), 1u);
    EXPECT_TRUE(view.overflows[0].starts_with("Tight \"a text far too long")) << view.overflows[0];
    EXPECT_EQ(view.panels, std::vector<std::string>{"Panel"});
}

TEST_F(Crawler, reports_a_crash_a_hang_a_silent_button_and_a_deaf_back_key_and_crawls_on) {
    engine::SceneObject* panel = ui_.world.CreateObject("Dialog");
    panel->AddComponent<engine::UIPanel>();
    ui_.Add<engine::UISprite>("Close", 600, 300, 120, 80, &panel->transform());
    panel->SetActive(false);
    trouble_->AddComponent<Trouble>()->panel = panel;
    Button("Crash", 100, 100, "Crash");
    Button("Hang", 300, 100, "Hang");
    Button("Nothing", 500, 100, "Nothing");
    Button("Show", 700, 100, "ShowPanel");
    // A button of the panel: seen only once the panel is shown.
    auto* close = panel->transform().Find("Close")->sceneObject().AddComponent<engine::UIButton>();
    close->onClick.push_back({trouble_, "Nothing", {}});
    ui_.Frame();

    const app::CrawlRecords records = Crawl();
    const app::CrawlReport report = app::MakeCrawlReport(records, {});
    std::map<std::string, std::string> faults;  // by object
    for (const app::CrawlProblem& p : report.problems)
        if (!p.object.empty()) faults[p.object] = p.fault + ": " + p.what;
    EXPECT_TRUE(faults["Crash"].starts_with("crash: ")) << faults["Crash"];
    EXPECT_NE(faults["Crash"].find("SIGABRT"), std::string::npos) << faults["Crash"];
    EXPECT_TRUE(faults["Hang"].starts_with("hang: ")) << faults["Hang"];
    EXPECT_TRUE(faults["Nothing"].starts_with("silent: ")) << faults["Nothing"];
    EXPECT_FALSE(faults.count("Show"));
    // Nothing on the test screen answers the back key.
    EXPECT_TRUE(
        std::any_of(report.problems.begin(), report.problems.end(), [](const app::CrawlProblem& p) {
            return p.fault == "back key ignored" && p.object.empty();
        }));
    // The panel the Show button opens is a screen of its own, and its button was pressed too.
    ASSERT_EQ(records.screens.size(), 2u);
    EXPECT_EQ(records.screens[1].view.panels, std::vector<std::string>{"Dialog"});
    EXPECT_EQ(records.screens[1].via, "tap Show");
    EXPECT_TRUE(faults["Dialog/Close"].starts_with("silent: ")) << faults["Dialog/Close"];
}

// Which process happens to finish first must not choose the press a screen is crawled from, or
// the same crawl would find other things on another run.
TEST_F(Crawler, crawls_a_screen_two_presses_reach_from_the_first_of_them_however_slow) {
    engine::SceneObject* panel = ui_.world.CreateObject("Dialog");
    panel->AddComponent<engine::UIPanel>();
    panel->SetActive(false);
    trouble_->AddComponent<Trouble>()->panel = panel;
    Button("A", 100, 100, "ShowPanelSlowly");
    Button("B", 300, 100, "ShowPanel");
    ui_.Frame();

    const app::CrawlRecords records = Crawl();
    ASSERT_EQ(records.screens.size(), 2u);
    EXPECT_EQ(records.screens[1].view.panels, std::vector<std::string>{"Dialog"});
    EXPECT_EQ(records.screens[1].via, "tap A");
    // The records are read in the crawl's order: the screen's own wait first.
    ASSERT_FALSE(records.actions.empty());
    EXPECT_EQ(records.actions[1].action.Name(), "wait");
    EXPECT_EQ(records.actions[1].screen, records.screens[0].view.Key());
}

TEST(CrawlCommand, refuses_a_bad_command_line_or_record_file_before_crawling) {
    const std::vector<std::vector<std::string>> bad = {{"--window", "12x9"},
                                                       {"--language", "XX"},
                                                       {"--language", "10"},
                                                       {"--jobs", "0"},
                                                       {"--allow-missing"},
                                                       {"--seed"},
                                                       {"--loadout", "/nonexistent/record.json"},
                                                       {"--what"}};
    for (const auto& words : bad) {
        std::ostringstream out, err;
        EXPECT_EQ(app::RunCrawlCommand(words, out, err), 2) << words[0];
        EXPECT_FALSE(err.str().empty()) << words[0];
        EXPECT_TRUE(out.str().empty()) << words[0];
    }
}

}  // namespace
