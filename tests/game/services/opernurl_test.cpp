// The cross-promotion panel against loopback file-storage servers: the manifest's entry, the
// picture, a tap, the continuations, and replies that must not hold or harm the start-up.
#include "game/services/opernurl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Screen.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UITexture.h"
#include "game/meta/MetaWorld.h"
#include "game/services/OnlineSettings.h"
#include "game/services/PromoManifest.h"
#include "game/services/StartupServers.h"
#include "support/LoopbackServer.h"

namespace {

// Runs the promotion panel against small local servers and checks which picture it shows, which
// page a tap opens and when the next scene starts. A test registers its replies, Build stores the
// server's address and creates the panel, and frames are then run until a picture or the next
// scene appears. Downloads take real time while the panel's limits are counted in game time, so
// waits for a reply use FrameUntil and time limits add up 1/60 s per frame. Opened pages are
// collected in a list instead of reaching a browser.
std::string Manifest(const std::string& pagePrefix = "https://store.example/") {
    std::string fields;
    for (int k = 1; k <= 6; ++k) {
        if (k > 1) fields += ",";
        // Builds one numbered pair per entry: for k = 3 the id is "img3" and the page is the
        // prefix followed by 3. The shared number lets a test match a shown picture to its page.
        fields += "\"UUID_IMG_" + std::to_string(k) + "\":\"img" + std::to_string(k) + "\",\"URL_" +
                  std::to_string(k) + "\":\"" + pagePrefix + std::to_string(k) + "\"";
    }
    // The second entity is a decoy: entries must come from the first one.
    return "{\"entities\":[{" + fields + "},{\"UUID_IMG_1\":\"no\"}]}";
}

class OpernurlTest : public test::MetaWorld {
protected:
    void SetUp() override {
        MetaWorld::SetUp();
        // Reports success for whatever it is given, so a page missing from the list was never
        // passed on by the panel.
        engine::App::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The opener captures this fixture, so it must be removed before the fixture goes away.
        engine::App::SetUrlOpener({});
        MetaWorld::TearDown();
    }
    opernurl* Build(const std::string& base) {
        // The settings and the fields below are in place before a frame runs, so the panel finds
        // them when it starts. An empty base means that there is no service.
        engine::Prefs::SetString(kPromoBaseUrlKey, base);
        engine::Prefs::SetInt("Language", 0);
        auto* p = world_->CreateObject("Promotion")->AddComponent<opernurl>();
        texture = world_->CreateObject("Picture")->AddComponent<engine::UITexture>();
        p->server_get = "manifest";
        p->server_get_ios = "ios";
        p->uitexture = texture;
        p->NEXTSCENE = "Next";
        return p;
    }
    // Game time until the next scene (frames of 1/60 s), at most `seconds`.
    float UntilNext(float seconds = 20) {
        // If the scene never comes, the result is at least `seconds`, so the upper bounds that
        // callers check fail instead of the loop running forever.
        float t = 0;
        while (Scene() != "Next" && t < seconds) {
            Frame();
            t += 1.0f / 60;
        }
        return t;
    }

    test::LoopbackServer server;
    engine::UITexture* texture = nullptr;
    std::vector<std::string> opened;
};

}  // namespace

TEST(PromoManifest, reads_entry_k_and_nothing_from_anything_else) {
    const std::string good = Manifest();
    for (int k = 1; k <= 6; ++k) {
        auto e = PromoManifestEntry(good, k);
        ASSERT_TRUE(e) << k;
        EXPECT_EQ(e->imageId, "img" + std::to_string(k));
        EXPECT_EQ(e->pageUrl, "https://store.example/" + std::to_string(k));
    }
    // Covers the wrong type at each level, a missing page, text cut off inside an object, a number
    // too large for a double and bytes that are not UTF-8. Each must give no entry, without an
    // exception reaching the caller.
    for (const char* bad :
         {"", "null", "[]", "{}", "{\"entities\":{}}", "{\"entities\":[]}", "{\"entities\":[3]}",
          "{\"entities\":[{\"UUID_IMG_1\":1,\"URL_1\":\"x\"}]}",
          "{\"entities\":[{\"UUID_IMG_1\":\"a\"}]}", "{\"entities\":[{\"UUID_IMG_1\":\"a\",",
          "{\"x\":1e999}", "\xff\xfe{"})
        EXPECT_FALSE(PromoManifestEntry(bad, 1)) << bad;
    // Entries are numbered 1 to 6, so these are the nearest numbers outside the range.
    EXPECT_FALSE(PromoManifestEntry(good, 0));
    EXPECT_FALSE(PromoManifestEntry(good, 7));
    // Balanced but nested 100000 deep: a parser that recurses once per bracket could run out of
    // stack here.
    EXPECT_FALSE(PromoManifestEntry(std::string(100000, '[') + std::string(100000, ']'), 1));
}

TEST_F(OpernurlTest, shows_a_picture_from_the_manifest_and_a_tap_opens_its_page_and_stays) {
    server.server.Get("/manifest", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(Manifest(), "application/json");
    });
    server.server.Get(R"(/img(\d)/data)", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(test::PngBytes(8, 4), "image/png");
    });
    opernurl* p = Build(server.Url() + "/");
    ASSERT_TRUE(
        test::FrameUntil([this] { Frame(); }, [this] { return texture->image() != nullptr; }));
    EXPECT_EQ(texture->image()->width(), 8);
    EXPECT_EQ(p->severin, server.Url() + "/manifest");
    // Guards the index below: an id such as "img4" has its digit at position 3.
    ASSERT_EQ(p->uuid_img.size(), 4u);
    // The test does not assume which entry is picked. It takes the digit from the id and expects
    // the same one at the end of the page address, so "img4" must go with page 4.
    const char k = p->uuid_img[3];
    EXPECT_EQ(p->url_game, std::string("https://store.example/") + k);
    EXPECT_EQ(engine::Prefs::GetInt("Language"), 0);  // the language chosen before is kept
    p->intoad();
    EXPECT_EQ(opened, std::vector<std::string>{p->url_game});
    EXPECT_EQ(Scene(), "Home");
    // 15 s after the start at the latest it moves on by itself.
    EXPECT_LT(UntilNext(), 15.1f);
    EXPECT_EQ(Scene(), "Next");
}

TEST_F(OpernurlTest, the_picture_keeps_its_shape_on_a_phone_and_after_a_resize) {
    server.server.Get("/manifest", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(Manifest(), "application/json");
    });
    server.server.Get(R"(/img(\d)/data)", [](const httplib::Request&, httplib::Response& res) {
        // 16 x 9 pixels has the same shape as the expected 1280 x 720 units, so any stretching
        // shows up as a wrong width or height.
        res.set_content(test::PngBytes(16, 9), "image/png");
    });
    struct Case {
        int width, height;     // the window, pixels
        engine::Vec2 picture;  // the picture's expected size, reference units
    };
    // 2340 x 1080 is 1560 x 720 units: the 16:9 picture fills the height, with bars beside
    // it; a 4:3 window (1280 x 960 units) puts the bars above and below.
    const Case cases[] = {
        {2340, 1080, {1280, 720}}, {1024, 768, {1280, 720}}, {1280, 720, {1280, 720}}};
    engine::Screen::SetSize(cases[0].width, cases[0].height);
    Build(server.Url() + "/");
    ASSERT_TRUE(
        test::FrameUntil([this] { Frame(); }, [this] { return texture->image() != nullptr; }));
    // The same texture is kept while the window changes, so its size has to follow the window
    // without a new download. The expected centre moves too: (780, 360) on the phone, (640, 480)
    // in the 4:3 window.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        Frame();
        const engine::UIRect shown = texture->ScreenRect();
        const engine::Vec2 screen = engine::UIScreen::SizeInUnits();
        EXPECT_NEAR(shown.width, c.picture.x, 0.5f);
        EXPECT_NEAR(shown.height, c.picture.y, 0.5f);
        EXPECT_NEAR(shown.center().x, screen.x / 2, 0.5f);
        EXPECT_NEAR(shown.center().y, screen.y / 2, 0.5f);
    }
    // The window size is shared by the whole process, so later tests need the default back.
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

TEST_F(OpernurlTest, without_an_address_or_a_manifest_it_continues_at_once) {
    Build("");
    // About six frames: with no address there is no reply to wait for.
    EXPECT_LT(UntilNext(), 0.1f);
    // The first half ended in "Next", which would satisfy the wait below at once, so the second
    // half needs a fresh world.
    NewWorld();
    Build(server.Url());  // 404
    ASSERT_TRUE(test::FrameUntil([this] { Frame(); }, [this] { return Scene() == "Next"; }));
}

TEST_F(OpernurlTest, the_close_button_continues_and_later_continuations_do_nothing) {
    opernurl* p = Build("");
    // Both calls come before a frame, and the empty address makes the panel continue by itself as
    // well. Together they must still load the scene just once.
    p->exitbtn();
    p->exitbtn();
    Frame();
    EXPECT_EQ(Scene(), "Next");
    const auto lines = engine::DebugLog::Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Scene: Next"), 1);
}

TEST_F(OpernurlTest, hostile_manifests_and_pictures_never_open_or_hold_anything) {
    // This peer accepts and never answers, so only a time limit gets the panel past it.
    test::RawPeer silent(test::RawPeer::Mode::Silent);
    test::RawPeer reset(test::RawPeer::Mode::Reset);
    test::LoopbackServer garbage, redirect, traversal, bomb, huge;
    garbage.server.Get("/manifest", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(test::Garbage(50000), "application/json");
    });
    redirect.server.Get("/manifest", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/passwd");
    });
    // Picture ids that would leave the service, and pages that are not web pages.
    traversal.server.Get("/manifest", [](const httplib::Request&, httplib::Response& res) {
        std::string m = Manifest("file:///etc/");
        // The quotes are part of the search text, so the whole value is replaced and the manifest
        // stays valid JSON. The ids have to be rejected for what they contain, not because parsing
        // fails.
        for (int k = 1; k <= 6; ++k) {
            const std::string id = "\"img" + std::to_string(k) + "\"";
            m.replace(m.find(id), id.size(), "\"../../x\"");
        }
        res.set_content(m, "application/json");
    });
    // A small file that claims a picture of 20000 x 10000 pixels (800 MB unpacked).
    bomb.server.Get("/manifest", [](const httplib::Request&, httplib::Response& res) {
        // The manifest itself is well formed, so the panel goes on to request the picture, while
        // its pages still must not open.
        res.set_content(Manifest("file:///"), "application/json");
    });
    bomb.server.Get(R"(/img\d/data)", [](const httplib::Request&, httplib::Response& res) {
        std::string png = test::PngBytes(1, 1);
        // The width starts at byte 16, after the 8-byte signature and the chunk's length and type
        // of 4 bytes each; the height follows at 20. 20000 is 0x4E20, so its last two bytes become
        // 4E and 20.
        for (auto [at, n] : {std::pair{16, 20000}, std::pair{20, 10000}}) {  // IHDR, big-endian
            png[at] = 0, png[at + 1] = 0, png[at + 2] = static_cast<char>(n >> 8),
            png[at + 3] = static_cast<char>(n & 0xFF);
        }
        res.set_content(png, "image/png");
    });
    huge.server.Get("/manifest", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider(
            "application/json", [](std::size_t, httplib::DataSink& sink) {
                // Opening brackets make the reply deeply nested as well as long, so it would
                // strain a parser if it were read whole.
                static const std::string block(1 << 16, '[');
                // A failed write means that the client has hung up; returning false then ends the
                // reply early.
                for (int i = 0; i < 1600; ++i)  // 100 MB, as long as the client reads
                    if (!sink.write(block.data(), block.size())) return false;
                sink.done();
                return true;
            });
    });
    for (const std::string& base : {silent.Url(), reset.Url(), garbage.Url(), redirect.Url(),
                                    traversal.Url(), bomb.Url(), huge.Url()}) {
        SCOPED_TRACE(base);
        NewWorld();
        opernurl* p = Build(base);
        // Frames with the real time a reply needs; taps on whatever is shown.
        float t = 0;
        int frame = 0;
        EXPECT_TRUE(test::FrameUntil(
            [&] {
                // Taps every half second of game time, so some can fall before a reply has arrived
                // and others after it.
                if (++frame % 30 == 0) p->intoad();
                Frame();
                t += 1.0f / 60;
            },
            [&] { return Scene() == "Next"; }, 20));
        EXPECT_LT(t, 15.1f);
        EXPECT_EQ(Scene(), "Next");
        EXPECT_TRUE(opened.empty());
    }
    // Shows that the oversized picture was fetched and turned down for its size, not lost on an
    // earlier error. That peer's address has no trailing slash, so the panel must also join such
    // an address to the path correctly.
    EXPECT_TRUE(engine::DebugLog::Contains("larger than 4096 pixels"));
}
