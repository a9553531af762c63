// Format texts: placeholders filled in each language's own order and form, and a broken row
// that shows where it is broken.
#include "game/data/localization/Texts.h"

#include <gtest/gtest.h>

#include "engine/store/Prefs.h"
#include "game/data/PrefKeys.h"
#include "game/data/TextIds.h"
#include "tests/game/meta/MetaWorld.h"

namespace {

class Texts : public test::MetaWorld {};

// The array holds patterns with the texts expected when argument 0 is "2" and argument 1 is "3".
// "{2}" points past those two and has to come out unchanged, braces included.
TEST_F(Texts, placeholders_take_their_arguments_and_anything_else_stays_as_typed) {
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"WAVE {0}/{1}", "WAVE 2/3"},
        {"{1} before {0}", "3 before 2"},
        {"{0}{0}", "22"},
        {"{2} has no value", "{2} has no value"},
        {"{x} {} { 0} {", "{x} {} { 0} {"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(texts::Format(c.pattern, {"2", "3"}), c.expected) << c.pattern;
    // An index may have more than one digit: "{10}" picks the eleventh argument, "k".
    EXPECT_EQ(texts::Format("{10}", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}), "k");
}

TEST_F(Texts, a_number_goes_where_each_language_puts_it) {
    AddEffects();  // the shipped texts
    const struct {
        int language, id;
        // The braces initialise the array directly, so the argument lists live as long as `cases`
        // and can still be read in the loop below.
        std::initializer_list<std::string_view> args;
        const char* expected;
    } cases[] = {
        {0, ui_text::kWaveAnnouncement, {"2"}, "WAVE 2"},
        {3, ui_text::kWaveAnnouncement, {"2"}, "第2波"},
        {4, ui_text::kWaveAnnouncement, {"2"}, "เวฟที่ 2"},
        {1, ui_text::kHudWave, {"2", "3"}, "웨이브 2/3"},
        {1, ui_text::kMineSecondsPerGem, {"60"}, "60초마다 보석 1개"},  // no blank before a unit
        {2, ui_text::kPotionsOwned, {"4"}, "ポーション：4"},
        {9, ui_text::kPercentMore, {"Trittschaden", "10"}, "Trittschaden +10 %"},
        {3, ui_text::kResultStage, {"12"}, "第12关"},
    };
    for (const auto& c : cases) {
        // UiFormat takes no language argument, so the stored preference has to be set before each
        // call. With language 3 and "12", the stage result becomes "第12关".
        engine::Prefs::SetInt(pref::kLanguage, c.language);
        EXPECT_EQ(texts::UiFormat(c.id, c.args), c.expected) << c.language << " " << c.id;
    }
}

}  // namespace
