// Localized labels over the shipped tables and fonts: each picks its text and font in the
// current language on its first frame, and keeps them until its screen starts again.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UILabel.h"
#include "game/data/DataTableManager.h"
#include "game/data/PrefKeys.h"
#include "game/data/TextIds.h"
#include "game/data/localization/FontManager.h"
#include "game/data/localization/Language_Core.h"
#include "game/data/localization/Language_Test.h"
#include "game/data/localization/TipText.h"

namespace {

// Field values for the DataTableManager component, in the form a scene would give them. The weapon
// table is spread over four texts, so its field is a list where the others take a single
// reference.
const engine::Json kTables = engine::Json::parse(R"({
    "csv_Weapon": ["#text:tables/Weapon1.csv", "#text:tables/Weapon2.csv",
                   "#text:tables/Weapon3.csv", "#text:tables/Weapon4.csv"],
    "csv_Skin": "#text:tables/Skin.csv",
    "csv_Language": "#text:tables/Language.csv",
    "csv_InforText": "#text:tables/InforText.csv"
})");

// The shipped Font_UI, by language.
const char* const kFontOf[10] = {"ui", "ui_ko", "ui_jp", "ui_cn", "ui_th",
                                 "ui", "ui",    "ui",    "ui",    "ui"};

// Gives each test a memory-backed settings store and a world that already holds the tables and
// fonts. gtest builds a new fixture per test, so labels and language choices do not carry over.
// The world is a member and is destroyed after TearDown, when the previous store is already back
// in place.
class LocalizedLabelsTest : public testing::Test {
protected:
    void SetUp() override {
        // Use installs the new store and hands back the one it replaces; it is kept here so that
        // TearDown can put it back.
        previousStore_ = engine::Prefs::Use(engine::MakeMemoryPrefs());
        // The screen's order: the table owner and the fonts come before the labels.
        Add(*world_.CreateObject("Tables"), "DataTableManager", kTables);
        engine::Template fonts = engine::Template::Load("localization/FontManager");
        ASSERT_TRUE(fonts);
        world_.Instantiate(fonts);
        // This frame runs before any label exists, so the tables are loaded by the time a label
        // looks up its text.
        world_.Frame(1 / 60.f);
        ASSERT_FALSE(DataTableManager::Instance->refLanguage.empty());
    }
    void TearDown() override { engine::Prefs::Use(std::move(previousStore_)); }

    // Creates a component by its registered type name and fills its fields through reflection, as
    // scene data would. The type must be registered, because the lookup result is dereferenced
    // directly. A field the reader refuses fails the test and names the type.
    static engine::Component* Add(engine::SceneObject& o, const char* type,
                                  const engine::Json& fields) {
        const engine::TypeInfo* info = engine::Registry::Global().Find(type);
        engine::Component* c = o.AddComponent(*info);
        engine::FieldReader reader;
        EXPECT_TRUE(info->ReadObject(c, fields, reader)) << type;
        return c;
    }
    // A label with the localizing component `type`, through its first frame, in `language`.
    engine::UILabel& Label(int language, const char* type, const engine::Json& fields) {
        // The language has to be stored before the frame below, since a label reads it on its
        // first frame and not again.
        engine::Prefs::SetInt(pref::kLanguage, language);
        engine::SceneObject* o = world_.CreateObject(type);
        auto* label = o->AddComponent<engine::UILabel>();
        // Marker values: a test that still finds "typed" or "ui_regular" afterwards knows that the
        // component left the text or the font alone.
        label->text = "typed";
        label->font.name = "ui_regular";
        Add(*o, type, fields);
        world_.Frame(1 / 60.f);
        return *label;
    }
    static std::string UiText(int id, int language) {
        return DataTableManager::Instance->LanguageText(id, language);
    }

    std::unique_ptr<engine::PrefsBackend> previousStore_;
    engine::World world_;
};

}  // namespace

// Only English and Japanese are typed in, so language 2 shows the Japanese text and the other nine
// fall back to English. The font falls into three groups: "ui" for 0, "ui_ko" for 1 to 3 and
// "ui_th" for 4 to 9.
TEST_F(LocalizedLabelsTest, typed_texts_show_the_language_or_english_with_its_three_fonts) {
    const engine::Json fields = {{"ENG", "Play"}, {"JAP", "プレイ"}};
    const char* const fontOf[10] = {"ui",    "ui_ko", "ui_ko", "ui_ko", "ui_th",
                                    "ui_th", "ui_th", "ui_th", "ui_th", "ui_th"};
    for (int language = 0; language < 10; ++language) {
        engine::UILabel& label = Label(language, "Language_Set", fields);
        EXPECT_EQ(label.text, language == 2 ? "プレイ" : "Play") << language;
        EXPECT_EQ(label.font.name, fontOf[language]) << language;
    }
    // Just below the range, just above it and further out: a language outside 0 to 9 changes
    // neither text nor font.
    for (int outside : {-1, 10, 12}) {
        engine::UILabel& label = Label(outside, "Language_Set", fields);
        EXPECT_EQ(label.text, "typed");
        EXPECT_EQ(label.font.name, "ui_regular");
    }
}

// With JUSTFONT set, the typed English text is ignored and only the font follows the language. An
// unknown language leaves even the font as it was.
TEST_F(LocalizedLabelsTest, a_font_only_label_keeps_its_text) {
    engine::UILabel& thai = Label(4, "Language_Set", {{"JUSTFONT", true}, {"ENG", "Play"}});
    EXPECT_EQ(thai.text, "typed");
    EXPECT_EQ(thai.font.name, "ui_th");
    engine::UILabel& outside = Label(11, "Language_Set", {{"JUSTFONT", true}});
    EXPECT_EQ(outside.font.name, "ui_regular");
}

// The shown text is PRI_STRING, then the table text, then BACK_STRING, so "< ", "Primary" and ":"
// give "< Primary:". Affixes that are not given add nothing.
TEST_F(LocalizedLabelsTest, a_ui_text_label_joins_its_affixes_and_takes_the_font_of_its_language) {
    const int id = ui_text::kWeaponTabPrimary;
    engine::UILabel& english =
        Label(0, "Language_Set_Csv", {{"CSVNUM", id}, {"PRI_STRING", "< "}, {"BACK_STRING", ":"}});
    EXPECT_EQ(english.text, "< Primary:");
    EXPECT_EQ(english.font.name, "ui");

    // Russian: the table label takes Font_UI[6] where a typed label takes Font_UI[4].
    engine::UILabel& russian = Label(6, "Language_Set_Csv", {{"CSVNUM", id}});
    EXPECT_EQ(russian.text, "Основное");
    EXPECT_EQ(russian.font.name, "ui");
    EXPECT_EQ(Label(6, "Language_Set", {{"ENG", "x"}}).font.name, "ui_th");

    for (int language = 0; language < 10; ++language) {
        engine::UILabel& label = Label(language, "Language_Set_Csv", {{"CSVNUM", id}});
        EXPECT_EQ(label.text, UiText(id, language));
        EXPECT_EQ(label.font.name, kFontOf[language]);
    }

    // Unlike a typed label, which keeps its text for an unknown language, a table label still
    // writes its affixes around an empty table text. Its font stays untouched.
    engine::UILabel& outside =
        Label(10, "Language_Set_Csv", {{"CSVNUM", id}, {"PRI_STRING", "["}, {"BACK_STRING", "]"}});
    EXPECT_EQ(outside.text, "[]");  // the table text is empty there
    EXPECT_EQ(outside.font.name, "ui_regular");
}

TEST_F(LocalizedLabelsTest, an_information_text_label_shows_its_text_in_the_language) {
    engine::UILabel& label = Label(3, "Language_Set_Csv_infor", {{"CSVNUM", infor_text::kNoGold}});
    EXPECT_EQ(label.text, "金币不足。");
    EXPECT_EQ(label.font.name, "ui_cn");
}

// The font manager is optional for a label: the text comes from the tables alone. The frame after
// Destroy lets the removal take effect, and the assertion confirms that the shared instance is
// gone before the label is made.
TEST_F(LocalizedLabelsTest, without_fonts_a_label_still_gets_its_text_and_keeps_its_font) {
    world_.Destroy(&FontManager::Instance->sceneObject());
    world_.Frame(1 / 60.f);
    ASSERT_FALSE(FontManager::Instance);
    engine::UILabel& label = Label(0, "Language_Set_Csv", {{"CSVNUM", ui_text::kWeaponTabPrimary}});
    EXPECT_EQ(label.text, "Primary");
    EXPECT_EQ(label.font.name, "ui_regular");
}

TEST_F(LocalizedLabelsTest, labels_keep_their_language_until_their_screen_starts_again) {
    const engine::Json fields = {{"CSVNUM", ui_text::kLabelPlay}};
    engine::UILabel& before = Label(0, "Language_Set_Csv", fields);
    // Copied, because "before" refers to the live label and would follow any later change of its
    // text.
    const std::string english = before.text;
    engine::Prefs::SetInt(pref::kLanguage, 1);  // the lobby's language button
    for (int i = 0; i < 3; ++i) world_.Frame(1 / 60.f);
    EXPECT_EQ(before.text, english);
    EXPECT_EQ(before.font.name, "ui");
    // A second label stands in for the reloaded screen: it has its own first frame and therefore
    // reads the new language.
    engine::UILabel& after = Label(1, "Language_Set_Csv", fields);  // the lobby reloaded
    EXPECT_EQ(after.text, UiText(ui_text::kLabelPlay, 1));
    EXPECT_NE(after.text, english);
}

// Shows a tip on 1100 screens and counts the texts. The fixed seed makes the counts repeatable.
// With eleven tips the mean is 1100 / 11 = 100 and the standard deviation about 9.5, so the bounds
// of 60 and 140 lie more than four deviations away.
TEST_F(LocalizedLabelsTest, a_loading_tip_is_any_of_the_eleven_tips_picked_uniformly) {
    engine::Random::Seed(5);
    engine::Prefs::SetInt(pref::kLanguage, 7);
    std::map<std::string, int> shown;
    constexpr int kScreens = 1100;
    for (int screen = 0; screen < kScreens; ++screen) {
        engine::SceneObject* o = world_.CreateObject("Tip");
        auto* tip = o->AddComponent<TipText>();
        // The label must be attached before the frame, because the tip writes its text into it
        // there.
        tip->Label_TipText = o->AddComponent<engine::UILabel>();
        world_.Frame(1 / 60.f);
        ++shown[tip->Label_TipText->text];
        world_.Destroy(o);
    }
    std::set<std::string> tips;
    for (int id = infor_text::kTipFirst; id <= infor_text::kTipLast; ++id)
        tips.insert(DataTableManager::Instance->InforText(id, 7));
    // Eleven distinct texts are a precondition for the counts: two tips with the same wording
    // would share one entry and double its count.
    ASSERT_EQ(tips.size(), 11u);
    ASSERT_EQ(shown.size(), 11u);
    for (const auto& [text, count] : shown) {
        EXPECT_TRUE(tips.contains(text)) << text;
        EXPECT_GT(count, 60) << text;  // 100 each on average
        EXPECT_LT(count, 140) << text;
    }
}

// The component acts at creation, so its fields must be in place by then. There is no fixture
// here, so the test swaps the settings store in and out by itself.
TEST(Language_Test, writes_its_language_on_creation_only_in_test_mode) {
    auto previous = engine::Prefs::Use(engine::MakeMemoryPrefs());
    engine::World world;
    engine::Prefs::SetInt(pref::kLanguage, 3);
    world.CreateObject("Off")->AddComponent<Language_Test>()->Language_ =
        TestMode_Language::Korean;  // set after creation: nothing
    EXPECT_EQ(engine::Prefs::GetInt(pref::kLanguage), 3);

    engine::SceneObject* o = world.CreateObject("On");
    o->SetActive(false);  // as a scene file builds it: fields first, then creation
    auto* test = o->AddComponent<Language_Test>();
    engine::FieldReader reader;
    // The enumerator is read by name, so the text has to match the spelling in the code, "Janpan".
    // Its value 2 then replaces the stored 3.
    ASSERT_TRUE(engine::Registry::Global()
                    .Find("Language_Test")
                    ->ReadObject(test, {{"TestMode", true}, {"Language_", "Janpan"}}, reader));
    o->SetActive(true);
    EXPECT_EQ(engine::Prefs::GetInt(pref::kLanguage), 2);
    engine::Prefs::Use(std::move(previous));
}

// OutText reads the stored language on every call, so one component serves all the languages in
// turn, unlike the labels, which keep their first choice. Languages without texts of their own,
// here 4 and -5, get the English ones.
TEST(Language_Core, gives_the_two_test_codes_in_four_languages_and_an_error_otherwise) {
    auto previous = engine::Prefs::Use(engine::MakeMemoryPrefs());
    engine::World world;
    auto* core = world.CreateObject("Core")->AddComponent<Language_Core>();
    EXPECT_EQ(Language_Core::instance.Get(), core);
    const std::map<int, std::pair<std::string, std::string>> expected = {
        {0, {"TEST001", "TEST002"}},     {1, {"테스트001", "테스트002"}},
        {2, {"テスト001", "テスト002"}}, {3, {"测试001", "测试002"}},
        {4, {"TEST001", "TEST002"}},     {-5, {"TEST001", "TEST002"}}};
    for (const auto& [language, texts] : expected) {
        engine::Prefs::SetInt(pref::kLanguage, language);
        EXPECT_EQ(core->OutText("T001"), texts.first) << language;
        EXPECT_EQ(core->OutText("T002"), texts.second) << language;
        // Codes must match exactly: an empty code, an unknown one, a lowercase one and one with an
        // extra digit all give the error text.
        for (const char* other : {"", "T003", "t001", "T0010"})
            EXPECT_EQ(core->OutText(other), "Error _001");
    }
    engine::Prefs::Use(std::move(previous));
}
