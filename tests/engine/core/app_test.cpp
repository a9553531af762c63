/*
 * Exercises the application's static services: the quit and pause flags, opening web addresses,
 * the device language and local time text. These read or change state of the whole process, so two
 * scope guards confine the changes: one restores environment variables, the other swaps the URL
 * opener for a recorder. Address filtering is tested against that recorder, while the launch
 * itself runs with no opener set and finds a scripted xdg-open through PATH. Refusals are told
 * apart by the text they leave in the debug log.
 */
#include "engine/core/App.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "support/TempDir.h"

using engine::App;

namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class EnvOverride {
public:
    void Set(const char* name, const char* value) {  // null unsets
        // Only the first Set of a name saves its value; a later one would save what the test
        // itself had put there. The text is copied because setenv may invalidate the pointer
        // getenv returned.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // Variables that did not exist before are removed again rather than left empty.
    ~EnvOverride() {
        for (const auto& [name, value] : saved_)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

private:
    // Name to original value; nullopt means the variable was unset, which differs from an empty
    // string.
    std::map<std::string, std::optional<std::string>> saved_;
};

// Records the addresses OpenURL would open, for the length of a test.
class RecordedUrls {
public:
    RecordedUrls() {
        // The opener captures this, so the object must stay where it is until its destructor takes
        // the opener away. Returning true lets OpenURL report success.
        App::SetUrlOpener([this](const std::string& url) {
            urls.push_back(url);
            return true;
        });
    }
    // An empty function puts OpenURL back on its xdg-open path, which a later test depends on.
    ~RecordedUrls() { App::SetUrlOpener({}); }
    std::vector<std::string> urls;
};

}  // namespace

TEST(App, quit_and_pause_are_flags_the_window_loop_reads) {
    // The flag is static and may carry over from another test, so it is cleared before the first
    // check.
    App::ResetQuit();
    EXPECT_FALSE(App::QuitRequested());
    App::Quit();
    EXPECT_TRUE(App::QuitRequested());
    App::ResetQuit();
    EXPECT_FALSE(App::QuitRequested());

    App::SetPaused(true);
    EXPECT_TRUE(App::IsPaused());
    App::SetPaused(false);
    EXPECT_FALSE(App::IsPaused());
}

TEST(App, opens_only_http_and_https_addresses_with_a_host) {
    RecordedUrls opened;
    const std::vector<std::string> allowed = {
        "http://example.com",
        "https://example.com/path?q=1&r=2#frag",
        "HTTPS://EXAMPLE.COM",
        "https://play.example.com/store/apps/details?id=com.example.game",
    };
    for (const auto& url : allowed) EXPECT_TRUE(App::OpenURL(url)) << url;
    // Addresses reach the opener in order and unaltered; even the upper-case scheme is matched
    // without being rewritten.
    EXPECT_EQ(opened.urls, allowed);

    const char* refused[] = {
        "",
        "example.com",
        "ftp://example.com",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:someone@example.com",
        "httpx://example.com",
        "http:",
        "https://",
        "https:///path",
        " https://example.com",
        "https://example.com/a b",
        "https://example.com/\n--new-window",
        "-https://example.com",
    };
    for (const char* url : refused) {
        // Cleared for every address, or the message from the previous refusal would satisfy the
        // check below.
        engine::DebugLog::Clear();
        EXPECT_FALSE(App::OpenURL(url)) << url;
        EXPECT_TRUE(engine::DebugLog::Contains("OpenURL refused")) << url;
    }
    // None of the refused addresses got as far as the opener.
    EXPECT_EQ(opened.urls.size(), allowed.size());
}

TEST(App, hands_the_address_to_xdg_open_as_one_argument_without_a_shell) {
    testing_support::TempDir dir;
    const std::string script = dir.Path("xdg-open");
    // A stand-in xdg-open that writes its arguments, one per line, to a file.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                          << dir.Path("args.tmp") << "\"\nmv \"" << dir.Path("args.tmp") << "\" \""
                          << dir.Path("args") << "\"\n";
    // A file made by ofstream has no execute permission, and without it the script could not be
    // started.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    EnvOverride env;
    // The temporary directory comes first so the script wins over an installed xdg-open; the
    // system directories stay because the script calls mv.
    env.Set("PATH", (dir.Path() + ":/usr/bin:/bin").c_str());

    // Everything a shell would act on: command substitution, separators, redirection.
    const std::string url = "https://example.com/?a=$(touch${IFS}pwned)&b=`id`;c|d>e";
    // The address uses ${IFS} where a shell command would need a blank, since a real space is
    // refused before anything is launched.
    ASSERT_TRUE(App::OpenURL(url));
    // The script runs in its own process, so wait up to 500 x 10 ms = 5 s. It renames args.tmp to
    // args as its last step, so once args exists it is complete.
    for (int i = 0; i < 500 && !std::filesystem::exists(dir.Path("args")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream args(dir.Path("args"));
    // One line per argument: a split address would give several lines, an expanded one different
    // text.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(args), {}), url + "\n");
    // A relative path, because a shell running the touch would create the file in the working
    // directory.
    EXPECT_FALSE(std::filesystem::exists("pwned"));

    // Without xdg-open the call says so instead of pretending.
    env.Set("PATH", dir.Path("empty").c_str());
    engine::DebugLog::Clear();
    EXPECT_FALSE(App::OpenURL("https://example.com"));
    EXPECT_TRUE(engine::DebugLog::Contains("OpenURL: cannot start xdg-open"));
}

TEST(App, names_the_device_language_from_the_locale_variables) {
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // LANGUAGE is looked at first, then LC_ALL, LC_MESSAGES and LANG. Encoding and @ suffixes do
    // not matter, and the region counts only for Chinese: CN and SG give Simplified, TW and HK
    // Traditional, a bare zh plain Chinese.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "en_US.UTF-8", "English"},
        {nullptr, nullptr, nullptr, "ko_KR.UTF-8", "Korean"},
        {nullptr, nullptr, nullptr, "ja_JP.eucJP", "Japanese"},
        {nullptr, nullptr, nullptr, "zh_CN.UTF-8", "ChineseSimplified"},
        {nullptr, nullptr, nullptr, "zh_SG", "ChineseSimplified"},
        {nullptr, nullptr, nullptr, "zh_TW.Big5", "ChineseTraditional"},
        {nullptr, nullptr, nullptr, "zh_HK", "ChineseTraditional"},
        {nullptr, nullptr, nullptr, "zh", "Chinese"},
        {nullptr, nullptr, nullptr, "th_TH", "Thai"},
        {nullptr, nullptr, nullptr, "id_ID.UTF-8", "Indonesian"},
        {nullptr, nullptr, nullptr, "ru_RU.KOI8-R", "Russian"},
        {nullptr, nullptr, nullptr, "vi_VN", "Vietnamese"},
        {nullptr, nullptr, nullptr, "pt_BR.UTF-8", "Portuguese"},
        {nullptr, nullptr, nullptr, "de_AT@euro", "German"},
        {nullptr, nullptr, "ja_JP.UTF-8", "en_US.UTF-8", "Japanese"},  // LC_MESSAGES over LANG
        {nullptr, "th_TH", "ja_JP", "en_US", "Thai"},                  // LC_ALL over both
        {"vi:en", "de_DE", nullptr, nullptr, "Vietnamese"},            // LANGUAGE first entry
        {":pt_BR", nullptr, nullptr, nullptr, "Portuguese"},           // empty entries skipped
        {"", "", "", "ko_KR", "Korean"},                               // empty means unset
        {nullptr, nullptr, nullptr, "C.UTF-8", "Unknown"},
        {nullptr, nullptr, nullptr, "POSIX", "Unknown"},
        {nullptr, nullptr, nullptr, "xx_YY", "Unknown"},
        {nullptr, nullptr, nullptr, nullptr, "Unknown"},
    };
    EnvOverride env;
    for (const Case& c : cases) {
        // All four are written for each row, nulls included, so neither the previous row nor the
        // machine's own locale shows through.
        env.Set("LANGUAGE", c.language);
        env.Set("LC_ALL", c.lcAll);
        env.Set("LC_MESSAGES", c.lcMessages);
        env.Set("LANG", c.lang);
        EXPECT_EQ(App::SystemLanguageName(), c.expected) << (c.lang ? c.lang : "(no LANG)");
    }
}

TEST(App, writes_the_local_date_and_time_in_the_time_zone) {
    EnvOverride env;
    const std::time_t when = 1797984095;  // 2026-12-23 00:01:35 UTC
    env.Set("TZ", "UTC0");
    // Makes the C library reread TZ; changing the variable alone need not affect conversions.
    tzset();
    EXPECT_EQ(App::LocalTimeText(when), "2026-12-23 00:01:35");
    // POSIX zone offsets count westwards, so KST-9 lies nine hours ahead of UTC and 00:01:35
    // becomes 09:01:35.
    env.Set("TZ", "KST-9");
    tzset();
    EXPECT_EQ(App::LocalTimeText(when), "2026-12-23 09:01:35");
    // The current time can't be predicted, so only the length is checked: 10 for the date, a
    // space, 8 for the time.
    EXPECT_EQ(App::LocalNowText().size(), 19u);
    env.Set("TZ", nullptr);
    tzset();
}
