// Every label of every shipped screen, panel and message fits its box in all ten languages on
// a 1280 x 720 and a 2340 x 1080 screen: each screen is loaded once per size, then each of its
// table labels (hidden panels too) takes its text and font in each language as its first frame
// would give them, and the system messages and the texts the code builds from format rows
// are tried in the labels that show them. A label may shrink its font to fit, never below
// three quarters of its size nor below 14 reference units (UILabel::Misfit: 14 px at
// 1280 x 720, 21 px at 2340 x 1080, about 2 mm on a phone).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UILabel.h"
#include "game/combat/Game_Script.h"
#include "game/data/PrefKeys.h"
#include "game/data/TextIds.h"
#include "game/data/localization/FontManager.h"
#include "game/data/localization/Language_Set_Csv.h"
#include "game/data/localization/Language_Set_Csv_infor.h"
#include "game/data/localization/Texts.h"
#include "game/data/localization/TipText.h"
#include "game/meta/LobbyDisplays.h"
#include "game/meta/PlayerInfor.h"
#include "game/meta/Select_Script.h"
#include "game/meta/equipment/Equipment_Script.h"
#include "tests/game/meta/shop/ShopWorld.h"

namespace {

// Every scene a player reaches; the developer's scenes (Showcase, Training, ...) are left out.
const char* const kScenes[] = {"1_Logo",
                               "2_Sheet",
                               "2_Promotion",
                               "3_Lobby",
                               "4_Shop",
                               "5_Weapon",
                               "6_Character",
                               "7_Select",
                               "8_Loading_togame",
                               "9_Loading_tolobby",
                               "10_Mine",
                               "11_Upgrade",
                               "12_Armor",
                               "13_Loading_togame_survival",
                               "14_Loading_togame_explore",
                               "15_Loading_togame_bossraid",
                               "16_RewardLog",
                               "WeaponDraw"};

// Templates a scene spawns or shares, shown over the screens above.
const char* const kTemplates[] = {"combat/hud/BattleScreen", "combat/effects/HeadShotBanner",
                                  "feedback/SystemMessage"};

struct ScreenSize {
    int width, height;
};
// The two sizes differ in shape as well as scale: 16:9 against about 19.5:9. A label anchored to
// the screen's width can therefore pass on one and fail on the other.
constexpr ScreenSize kSizes[] = {{1280, 720}, {2340, 1080}};

// Loads real content into the shop test world and measures labels there. Misfits are collected as
// lines of text and not asserted one by one, so a single run reports all labels that are too
// small.
class TextFit : public test::ShopWorld {
protected:
    // The screen size and the content folder are set through calls that belong to no test object,
    // so they would stay in force for the next test in the same process. Both go back to the
    // values the other meta tests expect.
    void TearDown() override {
        engine::Screen::SetSize(1280, 720);
        engine::SetContentDir(std::string(BULWARK_TEST_FIXTURES) + "/meta");
        ShopWorld::TearDown();
    }

    // Every label under `root`, hidden ones too; every label of the world without one.
    std::vector<engine::UILabel*> Labels(engine::SceneObject* root = nullptr) {
        std::vector<engine::UILabel*> all;
        // Both branches of the choice give a vector by value, which lives until the loop ends, so
        // walking it here leaves no dangling reference.
        for (engine::SceneObject* r :
             root ? std::vector<engine::SceneObject*>{root} : world_->Roots())
            for (engine::UILabel* l : r->GetComponentsInChildren<engine::UILabel>(true))
                all.push_back(l);
        return all;
    }

    // Puts the text into the label and leaves it there. Misfit judges the label as it stands, so
    // the caller must have applied the language's font first. Nothing is added to `problems` when
    // the text fits.
    void Check(engine::UILabel& label, const std::string& text, const std::string& where,
               std::vector<std::string>& problems) {
        label.text = text;
        // An empty string means the text fits; otherwise it is the reason, which goes at the end
        // of the reported line.
        const std::string why = label.Misfit();
        if (!why.empty())
            problems.push_back(where + " " + label.sceneObject().name + ": \"" + text + "\" " +
                               why);
    }

    // The table labels of what is loaded now, in every language.
    void CheckTableLabels(const std::string& where, std::vector<std::string>& problems,
                          int& checked, engine::SceneObject* root = nullptr) {
        for (int language = 0; language < 10; ++language) {
            // The table lookups below get only a row number, so the language reaches them through
            // this preference and must be stored before any text is read. ApplyFont takes it as an
            // argument. After the loop 9 stays stored, so the next scene loads in that language;
            // this does no harm, as each table label gets its font and text again before it is
            // measured.
            engine::Prefs::SetInt(pref::kLanguage, language);
            for (engine::UILabel* label : Labels(root)) {
                std::string text;
                // A label that carries both components is treated as this kind, because the second
                // test is reached only when this one fails.
                if (auto* csv = label->GetComponent<Language_Set_Csv>()) {
                    FontManager::ApplyFont(*label, language);
                    // The fixed text before and after the table row takes up room in the box too,
                    // so the three parts are measured as one string.
                    text = csv->PRI_STRING + texts::Ui(csv->CSVNUM) + csv->BACK_STRING;
                } else if (auto* infor = label->GetComponent<Language_Set_Csv_infor>()) {
                    FontManager::ApplyFont(*label, language);
                    text = texts::Infor(infor->CSVNUM);
                } else {
                    // A label with neither component has no table row to try. It is skipped before
                    // the count, so `checked` stands for texts really measured.
                    continue;
                }
                ++checked;
                Check(*label, text, where + " [" + std::to_string(language) + "]", problems);
            }
        }
    }

    // Searches the whole world, including the scene beneath a spawned template. If several objects
    // share the name, the first in root order is returned; null if there is none.
    engine::UILabel* LabelNamed(const std::string& name) {
        for (engine::UILabel* l : Labels())
            if (l->sceneObject().name == name) return l;
        return nullptr;
    }
};

TEST_F(TextFit, every_label_of_every_screen_fits_in_all_ten_languages_at_both_sizes) {
    // Must come before the first load, since the scenes and templates named above are to be read
    // from the shipped content and not from the test fixtures.
    engine::SetContentDir(BULWARK_CONTENT_DIR);
    std::vector<std::string> problems;
    int checked = 0;
    for (const ScreenSize size : kSizes) {
        // The size is set before the loads, so each screen is built at the size it is measured at.
        engine::Screen::SetSize(size.width, size.height);
        const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
        for (const char* scene : kScenes) {
            // A failed load ends the test at once, because going on would measure whatever was
            // loaded before and report it under this scene's name.
            ASSERT_TRUE(world_->scenes().LoadNow(scene)) << scene;
            // Lets the scene's own start-up code run first. No frame runs while the languages are
            // tried, so nothing can replace a text between setting and measuring it.
            Frame();
            CheckTableLabels(std::string(scene) + " " + at, problems, checked);
        }
        for (const char* name : kTemplates) {
            // The lobby is loaded afresh for each template, so that copies of earlier templates do
            // not pile up in the world.
            ASSERT_TRUE(world_->scenes().LoadNow("3_Lobby"));
            const engine::Template t = engine::Template::Load(name);
            ASSERT_TRUE(t) << name;
            engine::SceneObject* copy = world_->Instantiate(t);
            Frame();
            ASSERT_NE(copy, nullptr) << name;
            // Passing the copy as root limits the check to the template's own labels; the lobby's
            // labels were already measured in the scene loop.
            CheckTableLabels(std::string(name) + " " + at, problems, checked, copy);
        }
    }
    // Guards against a pass that measured next to nothing. A label is tried 20 times, in 10
    // languages at 2 sizes, so more than 4000 checks means over 200 table labels across the 18
    // scenes and 3 templates.
    EXPECT_GT(checked, 4000);
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " labels do not fit:\n" << all;
}

// The texts the code builds from format rows and the system messages, in the labels that show
// them, with the longest values they take.
TEST_F(TextFit, built_texts_and_messages_fit_in_all_ten_languages_at_both_sizes) {
    engine::SetContentDir(BULWARK_CONTENT_DIR);
    std::vector<std::string> problems;
    // One label and the texts to try in it. Both are functions because neither can be known when
    // the table is built: the label exists only once its screen is loaded, and the texts depend on
    // the language stored at the time of the call.
    struct Built {
        const char* where;  // a scene, or a template shown over the lobby
        bool isTemplate;
        std::function<engine::UILabel*()> label;
        std::function<std::vector<std::string>()> texts;
    };
    // The arguments are views, valid only until the calling expression ends. The callers below
    // copy the result into a std::string within that same expression.
    const auto ui = [](int id, std::initializer_list<std::string_view> args) {
        return texts::UiFormat(id, args);
    };
    // A finder returns null when its script or label is missing, and the loop at the end turns
    // that into a failure naming the screen.
    std::vector<Built> built = {
        {"combat/hud/BattleScreen", true,
         [] {
             return Game_Script::Current() ? Game_Script::Current()->Label_Wave_.Get() : nullptr;
         },
         [&] {
             return std::vector<std::string>{ui(ui_text::kHudWave, {"10", "10"})};
         }},
        {"combat/hud/BattleScreen", true,
         [] {
             return Game_Script::Current() ? Game_Script::Current()->Stage_END_Label.Get()
                                           : nullptr;
         },
         [&] { return std::vector<std::string>{ui(ui_text::kResultStage, {"50"})}; }},
        {"7_Select", false,
         [this] {
             auto* s = world_->FindOfType<Select_Script>();
             return s && !s->Label_Upside_Etc.empty() ? s->Label_Upside_Etc[0].Get() : nullptr;
         },
         [&] {
             std::vector<std::string> v;
             // The mode's name is itself a translated text, so it is looked up on each call and
             // put into the header in the same language.
             for (int name : {ui_text::kModePanelSurvival, ui_text::kModePanelExplore,
                              ui_text::kModePanelBossRaid})
                 v.push_back(ui(ui_text::kModePanelHeader, {texts::Ui(name), "10", "10"}));
             return v;
         }},
        {"7_Select", false,
         [this] {
             auto* s = world_->FindOfType<Select_Script>();
             return s ? s->Label_MapName.Get() : nullptr;
         },
         [&] {
             std::vector<std::string> v;
             // The map names are consecutive rows: map 0 is row kMapNameFirst and the last is
             // kMapNameFirst + kMapCount - 1.
             for (int map = 0; map < ui_text::kMapCount; ++map)
                 v.push_back(texts::Ui(ui_text::kMapNameFirst + map));
             return v;
         }},
        {"5_Weapon", false,
         [this] {
             auto* s = world_->FindOfType<Equipment_Script>();
             return s ? s->Label_1_W_Speacial.Get() : nullptr;
         },
         [&] {
             return std::vector<std::string>{ui(ui_text::kSpecialScope, {"15"}),
                                             texts::Ui(ui_text::kSpecialNone)};
         }},
        {"3_Lobby", false,
         [this] {
             auto* s = world_->FindOfType<PlayerInfor1>();
             return s ? s->PlayerName.Get() : nullptr;
         },
         [&] { return std::vector<std::string>{texts::Ui(ui_text::kDefaultPlayerName)}; }},
        {"3_Lobby", false,
         [this] {
             auto* s = world_->FindOfType<PlayerInfor1>();
             return s ? s->PlayerExp.Get() : nullptr;
         },
         [&] {
             // The digits are the same in all languages but the font is set per language, so they
             // are still measured ten times.
             return std::vector<std::string>{texts::Ui(ui_text::kMaxLevel), "(123456/123456)"};
         }},
        {"8_Loading_togame", false,
         [this] {
             auto* s = world_->FindOfType<TipText>();
             return s ? s->Label_TipText.Get() : nullptr;
         },
         [&] {
             std::vector<std::string> v;
             // Both ends are tip rows, hence the inclusive comparison.
             for (int tip = infor_text::kTipFirst; tip <= infor_text::kTipLast; ++tip)
                 v.push_back(texts::Infor(tip));
             return v;
         }},
        {"feedback/SystemMessage", true, [this] { return LabelNamed("Text"); },
         [&] {
             std::vector<std::string> v;
             // Every message row gets the same two arguments, a six-digit amount and an item name,
             // so a new row in the list is covered without an entry here.
             for (const text_ids::TextUse& use : text_ids::kInforTextsOfCode)
                 v.push_back(texts::InforFormat(use.id, {"125000", "Premium Box"}));
             v.push_back(ui(ui_text::kMineGemsCollected, {"9999"}));
             v.push_back(ui(ui_text::kWaveAnnouncement, {"10"}));
             return v;
         }},
    };
    // A rich player's currencies in the currency bars that show them: seven digits of gold,
    // six of gems and blocks, three of keys.
    struct Currency {
        // A pointer to a member of the bar, not to a label: it can be chosen before any scene is
        // loaded and is applied to the bar found later.
        engine::Ref<engine::UILabel> UI_TOPFORM::*label;
        const char* most;
    };
    const Currency gold{&UI_TOPFORM::LABEL_GOLD, "9999999"}, gem{&UI_TOPFORM::LABEL_GEM, "999999"},
        goldBlocks{&UI_TOPFORM::LABEL_B1, "999999"}, grayBlocks{&UI_TOPFORM::LABEL_B2, "999999"},
        keys{&UI_TOPFORM::LABEL_KEY_1, "999"};
    const std::pair<const char*, std::vector<Currency>> bars[] = {
        {"3_Lobby", {gold, gem, goldBlocks, grayBlocks, keys}},
        {"4_Shop", {gold, gem}},
        {"10_Mine", {gem, grayBlocks}},
        {"11_Upgrade", {gold, gem, grayBlocks}}};
    // Adds 5 + 2 + 2 + 3 = 12 entries. Their functions run after this loop has ended, so they
    // capture `c` by copy.
    for (const auto& [scene, shown] : bars)
        for (const Currency c : shown)
            built.push_back({scene, false,
                             [this, c] {
                                 auto* bar = world_->FindOfType<UI_TOPFORM>();
                                 return bar ? (bar->*c.label).Get() : nullptr;
                             },
                             [c] { return std::vector<std::string>{c.most}; }});
    int checked = 0;
    for (const ScreenSize size : kSizes) {
        engine::Screen::SetSize(size.width, size.height);
        const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
        for (const Built& b : built) {
            const std::string where = std::string(b.where) + " " + at;
            if (b.isTemplate) {
                ASSERT_TRUE(world_->scenes().LoadNow("3_Lobby"));
                const engine::Template t = engine::Template::Load(b.where);
                ASSERT_TRUE(t) << b.where;
                // The returned copy is not needed, as the entry's finder looks its label up in the
                // world.
                world_->Instantiate(t);
            } else {
                ASSERT_TRUE(world_->scenes().LoadNow(b.where));
            }
            Frame();
            // Looked up again for each entry and size, because the load above replaced the screen
            // that an earlier pointer belonged to.
            engine::UILabel* label = b.label();
            ASSERT_NE(label, nullptr) << where;
            for (int language = 0; language < 10; ++language) {
                engine::Prefs::SetInt(pref::kLanguage, language);
                FontManager::ApplyFont(*label, language);
                // The texts are built inside the language loop, after the preference is stored;
                // built any earlier, they would all be in one language.
                for (const std::string& text : b.texts()) {
                    ++checked;
                    Check(*label, text, where + " [" + std::to_string(language) + "]", problems);
                }
            }
        }
    }
    // Each text counts 20 times. The entries with a fixed number of texts give 24, or 480 checks,
    // so passing 500 also needs rows from the map names, tips or coded messages.
    EXPECT_GT(checked, 500);
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " texts do not fit:\n" << all;
}

}  // namespace
