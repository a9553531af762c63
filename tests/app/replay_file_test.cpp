// Replay files: what is written reads back the same, a damaged or cut-short file is refused
// with the line that is wrong, and one from another version or other content is refused by
// name of what differs.
#include <gtest/gtest.h>

#include "app/ContentIdentity.h"
#include "app/Options.h"
#include "app/ReplayFile.h"
#include "app/ReplayRun.h"

namespace {

using Kind = engine::InputReport::Kind;

// Builds a header whose values strain the text format. The seed is the largest unsigned 64-bit
// number, which a reader going through a double would round, and the first preference's value
// starts with a zero byte. Version and content come from the running program, so ReplayMismatch
// has nothing to report until a test changes one of them.
app::ReplayHeader Header() {
    app::ReplayHeader h;
    h.version = app::kVersion;
    h.content = app::ContentIdentity();
    h.seed = 18446744073709551615u;
    h.scene = "3_Lobby";
    h.screenWidth = 2340;
    h.screenHeight = 1080;
    h.dpi = 401.5f;
    h.prefs = {{std::string("game\xEF\xBF\xBD\x01\xFF", 7), std::string("\x00\xFE", 2)},
               {"Sensity", 0.1f},
               {"Language", -3}};
    return h;
}

std::string File(const app::ReplayHeader& h, const std::vector<app::ReplayFrame>& frames) {
    std::string text = app::ReplayHeaderLine(h) + "\n";
    for (const app::ReplayFrame& f : frames) text += app::ReplayFrameLine(f) + "\n";
    return text + app::ReplayEndLine(static_cast<long>(frames.size())) + "\n";
}

TEST(ReplayFile, what_is_written_reads_back_the_same_to_the_last_bit) {
    // Numbers such as 1/60 and 1e-7 have no short decimal form, so the exact comparisons below
    // hold only if enough digits are written. The second frame has no reports at all, which must
    // come back as an empty list.
    const std::vector<app::ReplayFrame> frames = {
        {1.0f / 60, {{Kind::KeyDown, 0}, {Kind::TouchBegin, -1, {0.1f, 1e-7f}}}},
        {0.0333333f, {}},
        {1e-4f, {{Kind::LookMotion, 0, {-12.25f, 3.0e7f}}, {Kind::Background, 1}}}};
    std::string error;
    const auto back = app::ParseReplay(File(Header(), frames), error);
    ASSERT_TRUE(back) << error;
    const app::ReplayHeader& h = back->header;
    EXPECT_EQ(h.seed, Header().seed);
    EXPECT_EQ(h.dpi, 401.5f);
    ASSERT_EQ(h.prefs.size(), 3u);
    EXPECT_EQ(h.prefs[0].key, Header().prefs[0].key);
    EXPECT_EQ(h.prefs[0].value, Header().prefs[0].value);
    EXPECT_EQ(h.prefs[1].value, engine::PrefValue(0.1f));
    EXPECT_EQ(h.prefs[2].value, engine::PrefValue(-3));
    ASSERT_EQ(back->frames.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(back->frames[i].deltaSeconds, frames[i].deltaSeconds);
        EXPECT_EQ(back->frames[i].reports, frames[i].reports);
    }
    EXPECT_EQ(app::ReplayMismatch(h), "");
}

TEST(ReplayFile, a_damaged_or_cut_short_file_is_refused_with_the_line_that_is_wrong) {
    const std::string header = app::ReplayHeaderLine(Header());
    const struct {
        std::string text, error;
    } cases[] = {
        {"", "the file is empty"},
        {header + "\n[0.016]\n",
         "the file ends after 1 frames without its closing line: it was cut short"},
        {"\n" + header + "\n{\"end\": 0}\n", "line 1: it is not JSON"},
        {"{\"replay\": 2}\n{\"end\": 0}\n", "line 1: it is a replay of another format"},
        {header + "\n[0.016, [[99, 0, 0, 0]]]\n{\"end\": 1}\n",
         "line 2: report 1 is not [kind, id, x, y]"},
        {header + "\n[-1]\n{\"end\": 1}\n", "line 2: it is not a frame"},
        {header + "\n[0.016]\n{\"end\": 3}\n",
         "line 3: the closing line counts 3 frames and the file holds 1"},
        {header + "\n{\"end\": 0}\n[0.016]\n", "line 3: there is more after the closing line"},
        {header + "\n[0.016, [[0, 0, 0,\n", "line 2: it is not JSON"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(app::ParseReplay(c.text, error)) << c.text;
        // Finding the text at position 0 makes this a prefix test: the message may go on with
        // further detail.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(ReplayFile, a_replay_of_another_version_or_other_content_says_what_differs) {
    app::ReplayHeader older = Header();
    older.version = "bulwark 0.0.9";
    EXPECT_NE(app::ReplayMismatch(older).find("recorded by bulwark 0.0.9"), std::string::npos);
    // Only one field is changed in each header, so the message found can only come from that
    // field.
    app::ReplayHeader other = Header();
    other.content = "0123";
    EXPECT_NE(app::ReplayMismatch(other).find("recorded on other content"), std::string::npos);
}

}  // namespace
