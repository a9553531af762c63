// What the shipped screens show after the player's presses, pressed where they are drawn: the
// chosen tab is the one lit, the level reads the same on the card and in the statistics, the
// lobby's ARMOR and OUTFIT open different pages, a skin looked at comes off the soldier when
// the tab changes, messages lie over everything, the reward log says when it is empty, the
// cloud buttons and the first map wear pictures of what they are, and long skin names fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Template.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIService.h"
#include "engine/ui/UISprite.h"
#include "game/combat/WeaponModels.h"
#include "game/data/TextIds.h"
#include "game/data/localization/Texts.h"
#include "game/meta/Lobby_Script.h"
#include "game/meta/equipment/Equipment_Script.h"
#include "tests/game/meta/equipment/EquipmentScreens.h"

namespace {

class ScreenState : public test::EquipmentScreens {
protected:
    // A mouse click: the pointer comes to the middle of the widget at `path` in the frame its
    // button goes down and up, as a quick click on the desktop arrives.
    void Click(const std::string& path) {
        engine::SceneObject* o = At(path);
        engine::UIWidget* widget = o ? o->GetComponent<engine::UIWidget>() : nullptr;
        ASSERT_TRUE(widget && widget->IsVisible()) << "no button on the screen at " << path;
        const engine::Vec2 p = engine::TapPoint(*widget);
        engine::Touches::SetPointer(p);
        engine::Tap(p, engine::Touches::kMouseId);
        Frames(2);
    }
    // Which of the tabs `prefix` + 0 .. count - 1 are drawn lit (green), as "0100".
    std::string LitTabs(const std::string& prefix, int count) {
        std::string lit;
        for (int i = 0; i < count; ++i) {
            const auto* sprite = At(prefix + std::to_string(i))->GetComponent<engine::UISprite>();
            const engine::Color c = sprite->DrawnColor(1);
            lit += c.g > 0.5f && c.r < 0.5f && c.b < 0.5f ? '1' : '0';
        }
        return lit;
    }
    static std::string Only(int lit, int count) {
        std::string s(static_cast<std::size_t>(count), '0');
        s[static_cast<std::size_t>(lit)] = '1';
        return s;
    }
    // The body colour the soldier wears (the outfit's material).
    engine::Color Outfit() {
        const auto* skins = At("Model")->GetComponent<PlayerSkinSet>();
        return skins->Ob_Skinob.front()->material.color;
    }
    engine::Color OutfitColour(int skin) {
        return At("Model")->GetComponent<PlayerSkinSet>()->PlayerSkin[skin].color;
    }
};

const std::string kEquip = "EquipmentScreen/UI";

// A tab lit by the screen stays lit after the mouse leaves it, and the one before goes dark,
// whether the pointer came with the click or was there before.
TEST_F(ScreenState, the_chosen_tab_is_the_only_one_lit_however_the_mouse_comes_and_goes) {
    const struct {
        const char* scene;
        const char* tabs;
        int count;
    } screens[] = {{"7_Select", "Difficulty/Bar/Dif", 5},
                   {"11_Upgrade", "Ui/Tabs/Tab", 3},
                   {"4_Shop", "Ui/Tabs/Tab", 4}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.scene);
        Open(s.scene);
        const std::string tabs = s.tabs;
        EXPECT_EQ(LitTabs(tabs, s.count), Only(0, s.count));
        for (int tab : {1, 2, 0, 2}) {
            Click(tabs + std::to_string(tab));
            EXPECT_EQ(LitTabs(tabs, s.count), Only(tab, s.count)) << "under the mouse";
        }
        // The mouse rests on another tab, then on nothing.
        engine::Touches::SetPointer(
            engine::TapPoint(*At(tabs + "1")->GetComponent<engine::UIWidget>()));
        Frames(1);
        engine::Touches::SetPointer({1, static_cast<float>(engine::Screen::height() - 1)});
        Frames(1);
        EXPECT_EQ(LitTabs(tabs, s.count), Only(2, s.count)) << "after the mouse left";
    }
}

TEST_F(ScreenState, the_statistics_show_the_level_of_the_experience_as_the_level_card_does) {
    GameData r;
    SetUpNewRecord(r);
    r.playerExp = 300;  // level 2; the record's stored copy still says 0
    r.playerLevel = 0;
    Store(r);
    Open("3_Lobby");
    // Back in the lobby, as from any screen, with the record read at the game's start.
    ASSERT_TRUE(world_->scenes().LoadNow("3_Lobby"));
    Frames(3);
    EXPECT_EQ(Text("Top/Card/Lv"), "2");
    EXPECT_EQ(Text("Normal/InforAll/Row3/Value"), "2");
}

// Each opens on the worn skin of its part, on the grid page that holds it.
TEST_F(ScreenState, armor_opens_the_armor_pieces_and_outfit_the_outfits) {
    GameData r;
    SetUpNewRecord(r);
    r.SkinHave_1[14] = r.SkinHave_2[30] = true;
    r.SelectedSkin[0] = 14;
    r.SelectedSkin[1] = 30;
    Store(r);
    const struct {
        const char* button;
        const char* scene;
        int part, title, worn;
        const char* page;  // twelve skins a page
    } presses[] = {{"Normal/Menu/Armor", "12_Armor", 1, ui_text::kSkinTabHelmet, 30, "3/5"},
                   {"Normal/Menu/Character", "6_Character", 0, ui_text::kSkinTabOutfit, 14, "2/4"}};
    for (const auto& p : presses) {
        SCOPED_TRACE(p.button);
        Open("3_Lobby");
        ASSERT_TRUE(Tap(p.button));
        Frames(3);
        ASSERT_EQ(world_->ActiveSceneName(), p.scene);
        EXPECT_EQ(Equipment_Script::instance->T_State, 1);
        EXPECT_EQ(Equipment_Script::instance->S_State, p.part);
        EXPECT_EQ(Equipment_Script::instance->NowSelectedNum, p.worn);
        EXPECT_EQ(Text(kEquip + "/Grids/Title"), texts::Ui(p.title));
        EXPECT_EQ(Text(kEquip + "/Grids/Pager/Count"), p.page);
        EXPECT_TRUE(At(kEquip + "/Grids/Frame/Skins/Page" + std::to_string(p.worn / 12) + "/Skin" +
                       std::to_string(p.worn))
                        ->activeInHierarchy());
        EXPECT_EQ(LitTabs(kEquip + "/Side/Skins/Tab", 5), Only(p.part, 5));
    }
}

TEST_F(ScreenState, a_skin_looked_at_comes_off_the_soldier_when_the_tab_changes) {
    const char* const away[] = {"/Side/Skins/Tab1", "/Top/Tab0"};  // another part, the weapons
    for (const char* tab : away) {
        SCOPED_TRACE(tab);
        Open("6_Character");
        const engine::Color worn = Outfit();
        EXPECT_EQ(worn, OutfitColour(0));
        Tap(kEquip + "/Grids/Frame/Skins/Page0/Skin2");  // an outfit not owned, tried on
        EXPECT_EQ(Outfit(), OutfitColour(2));
        Tap(kEquip + tab);
        EXPECT_EQ(Outfit(), worn);
        EXPECT_EQ(Equipment_Script::instance->SkinInven[0], Record().SelectedSkin[0]);
    }
}

TEST_F(ScreenState, a_message_lies_over_every_widget_on_a_bar_nothing_shows_through) {
    Open("12_Armor");  // a new player: no gold for a helmet
    engine::Template effects = engine::Template::Load("feedback/EffectManager");
    ASSERT_TRUE(effects);
    world_->Instantiate(effects);
    Tap(kEquip + "/Grids/Frame/Skins/Page0/Skin1");
    Tap(kEquip + "/Infor/Skin/Buy");
    const auto& placed = world_->GetService<engine::UIService>()->Layout();
    std::size_t first = placed.size();
    const engine::UIWidget* bar = nullptr;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const engine::SceneObject* o = &placed[i].widget->sceneObject();
        const bool isBar = o->name == "Bar";
        while (o->transform().parent()) o = &o->transform().parent()->sceneObject();
        if (o->name.starts_with("SystemMessage")) {
            first = std::min(first, i);
            if (isBar) bar = placed[i].widget;
        } else {
            EXPECT_EQ(first, placed.size())
                << placed[i].widget->sceneObject().Path() << " is drawn over the message";
        }
    }
    ASSERT_TRUE(bar) << "no message on the screen";
    EXPECT_GE(bar->color.a, 0.95f) << "the bar lets the screen through";
}

TEST_F(ScreenState, the_reward_log_says_so_while_it_is_empty_and_lists_rewards_once_there_are) {
    for (const bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded ? "a reward" : "no reward yet");
        if (rewarded) engine::Prefs::SetString("RM_01", "BUY GOLD : +3000");
        Open("4_Shop");
        ASSERT_TRUE(Tap("Ui/Log"));
        Frames(2);
        ASSERT_EQ(world_->ActiveSceneName(), "16_RewardLog");
        engine::SceneObject* empty = At("Ui/List/Empty");
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->activeInHierarchy(), !rewarded);
        if (!rewarded) {
            EXPECT_EQ(Text("Ui/List/Empty/Title"), texts::Ui(360));
        }
        EXPECT_EQ(Text("Ui/List/Line0"), rewarded ? "BUY GOLD : +3000" : "");
    }
}

TEST_F(ScreenState, the_cloud_buttons_wear_clouds_and_open_their_panels) {
    const struct {
        const char* button;
        const char* icon;
        int state;
    } buttons[] = {{"Normal/Small/Save", "Icon_CloudSave", 6},
                   {"Normal/Small/Load", "Icon_CloudLoad", 7}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.button);
        Open("3_Lobby");
        const auto* icon = At(std::string(b.button) + "/Icon")->GetComponent<engine::UISprite>();
        EXPECT_EQ(icon->spriteName, b.icon);
        EXPECT_TRUE(engine::UIAtlas::Default().Has(b.icon));
        ASSERT_TRUE(Tap(b.button));
        EXPECT_EQ(world_->FindOfType<Lobby_Script>()->Lobby_State, b.state);
    }
}

// The mean colour of an atlas frame.
engine::Vec3 MeanColour(const std::string& frame) {
    engine::UIAtlas& atlas = engine::UIAtlas::Default();
    const engine::AtlasFrame* f = atlas.Find(frame);
    const engine::UIImage& image = *atlas.image(*f);
    engine::Vec3 sum(0);
    for (int y = f->y; y < f->y + f->height; ++y)
        for (int x = f->x; x < f->x + f->width; ++x) {
            const std::uint8_t* px =
                &image.pixels()[(static_cast<std::size_t>(y) * image.width() + x) * 4];
            sum += engine::Vec3(px[0], px[1], px[2]) / 255.0f;
        }
    return sum / static_cast<float>(f->width * f->height);
}

// Each map's picture is of the place its battle scene builds: the first map is a grassy forest
// outpost (green), the fourth a lava foundry (red), the fifth a city at night (dark).
TEST_F(ScreenState, the_map_pictures_show_the_places_of_their_battles) {
    Open("7_Select");
    ASSERT_TRUE(Tap("Panels/World/Board/Map0"));
    EXPECT_EQ(At("Panels/Stages/Picture")->GetComponent<engine::UISprite>()->spriteName, "MBG_1");
    const engine::Vec3 forest = MeanColour("MBG_1");
    EXPECT_GT(forest.g, forest.r);
    EXPECT_GT(forest.g, forest.b * 0.9f);
    const engine::Vec3 lava = MeanColour("MBG_4");
    EXPECT_GT(lava.r, 1.5f * lava.g);
    EXPECT_GT(lava.r, 1.5f * lava.b);
    const engine::Vec3 night = MeanColour("MBG_5");
    EXPECT_LT(night.r + night.g + night.b, 0.6f);
    EXPECT_GT(night.b, night.r);
}

// Every skin name fits the armor panel's name box at a readable size, the long ones
// ("Woodland Fatigues", "Marksman Combat Helmet") included, on a 16:9 screen and on a phone.
TEST_F(ScreenState, every_skin_name_fits_the_armor_panels_name_box) {
    GameData r;
    SetUpNewRecord(r);
    Store(r);
    const int counts[] = {38, 54, 1, 5, 1};
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{2340, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Screen::SetSize(w, h);
        Open("12_Armor");
        for (int part = 0; part < 5; ++part) {
            Tap(kEquip + "/Side/Skins/Tab" + std::to_string(part));
            for (int s = 0; s < counts[part]; ++s) {
                if (s > 0 && s % 12 == 0) Tap(kEquip + "/Grids/Pager/Right");
                Tap(kEquip + "/Grids/Frame/Skins/Page" + std::to_string(s / 12) + "/Skin" +
                    std::to_string(s));
                const auto* name = At(kEquip + "/Infor/Skin/Name")->GetComponent<engine::UILabel>();
                EXPECT_EQ(name->Misfit(), "")
                    << "part " << part << " skin " << s << " \"" << name->text << "\"";
            }
        }
    }
}

}  // namespace
