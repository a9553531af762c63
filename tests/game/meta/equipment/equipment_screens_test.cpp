// The shipped equipment and draw screens as a player sees them: every label fits its box in
// all ten languages on every panel, the back key leaves each screen for the lobby, and the
// soldier with the weapon in hand stands clear of the tabs and the grid on a 16:9 screen and
// on a phone's 2340 x 1080.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Message.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/DataTableManager.h"
#include "game/data/tables/TableConstants.h"
#include "game/meta/equipment/EquipmentText.h"
#include "game/meta/equipment/Weapon_Draw.h"
#include "tests/game/meta/equipment/EquipmentScreens.h"

namespace {

// Weapons 1 to 9 in every category (slot 0 the longest name of the first tab), every skin
// owned and upgraded to 3, the largest currencies the bar shows.
GameData FullRecord() {
    GameData r;
    SetUpNewRecord(r);
    r.gold = 123456789;
    r.gem = 99999;
    r.scroll[0] = 999;
    r.scroll[1] = 999;
    for (GameData::Slots* inv :
         {&r.WeaponInven_1, &r.WeaponInven_2, &r.WeaponInven_3, &r.WeaponInven_4})
        for (int i = 0; i < 9; ++i) (*inv)[i] = {9 - i, 10 - i, 0};
    for (GameData::Flags* have :
         {&r.SkinHave_1, &r.SkinHave_2, &r.SkinHave_3, &r.SkinHave_4, &r.SkinHave_5})
        std::fill(have->begin(), have->end(), true);
    for (GameData::Ints* lv : {&r.SkinLv_1, &r.SkinLv_2, &r.SkinLv_3, &r.SkinLv_4, &r.SkinLv_5})
        std::fill(lv->begin(), lv->end(), 3);
    for (int& m : r.material) m = 9999;
    for (int& s : r.skin_soul) s = 999;
    return r;
}

class ShippedEquipmentScreens : public test::EquipmentScreens {
protected:
    // Every label with text on the screen fits its box and is not shrunk below 60 % (a line
    // is about 1.4 em); returns how many were checked.
    int CheckLabels(const std::string& where) {
        int checked = 0;
        for (engine::SceneObject* root : world_->Roots())
            for (const engine::UILabel* label : root->GetComponentsInChildren<engine::UILabel>()) {
                if (label->text.empty() || !label->IsVisible()) continue;
                ++checked;
                const engine::Vec2 printed = label->PrintedSize();
                EXPECT_LE(printed.x, label->size.x + 0.5f)
                    << where << ": " << label->sceneObject().name << " \"" << label->text << "\"";
                EXPECT_LE(printed.y, label->size.y + 0.5f)
                    << where << ": " << label->sceneObject().name << " \"" << label->text << "\"";
                EXPECT_GE(printed.y, 0.6f * 1.4f * static_cast<float>(label->fontSize) - 1)
                    << where << ": " << label->sceneObject().name << " \"" << label->text << "\"";
            }
        return checked;
    }
};

TEST_F(ShippedEquipmentScreens, every_label_fits_its_box_in_all_ten_languages_on_every_panel) {
    Store(FullRecord());
    const std::string ui = kUi;
    for (int language = 0; language < 10; ++language) {
        engine::Prefs::SetInt(pref::kLanguage, language);
        const std::string lang = "language " + std::to_string(language);

        Open("5_Weapon");
        for (int c = 0; c < 4; ++c) {
            Tap(ui + "/Side/Weapons/Tab" + std::to_string(c));
            EXPECT_GE(CheckLabels(lang + ", weapon category " + std::to_string(c)), 20);
        }
        Tap(ui + "/Grids/Frame/Weapons/Page0/Slot1");
        Tap(ui + "/Infor/Weapon/Actions/Sell");
        CheckLabels(lang + ", sale confirmation");
        Tap(ui + "/SellConfirm/Window/No");
        Tap(ui + "/Top/Tab1");
        for (int part = 0; part < 5; ++part) {
            Tap(ui + "/Side/Skins/Tab" + std::to_string(part));
            EXPECT_GE(CheckLabels(lang + ", armor part " + std::to_string(part)), 15);
        }
        // An unowned skin shows its price on the buy button.
        GameData& record = DataManager::Instance()->gameData;
        record.SkinHave_1[5] = false;
        Tap(ui + "/Side/Skins/Tab0");
        Tap(ui + "/Grids/Frame/Skins/Page0/Skin5");
        CheckLabels(lang + ", an outfit for sale");

        Open("WeaponDraw");
        CheckLabels(lang + ", draw screen");
        Close();
    }
}

TEST_F(ShippedEquipmentScreens, every_weapon_and_skin_name_fits_the_panels_and_the_reveal_card) {
    Store(FullRecord());
    Open("5_Weapon");
    const std::string ui = kUi;
    for (int c = 0; c < 4; ++c) {
        Tap(ui + "/Side/Weapons/Tab" + std::to_string(c));
        for (int slot = 0; slot < 9; ++slot) {
            Tap(ui + "/Grids/Frame/Weapons/Page0/Slot" + std::to_string(slot));
            CheckLabels("category " + std::to_string(c) + " slot " + std::to_string(slot));
        }
    }
    Tap(ui + "/Top/Tab1");
    const int counts[] = {38, 54, 1, 5, 1};
    for (int part = 0; part < 5; ++part) {
        Tap(ui + "/Side/Skins/Tab" + std::to_string(part));
        for (int s = 0; s < counts[part]; ++s) {
            if (s > 0 && s % 12 == 0) Tap(ui + "/Grids/Pager/Right");
            Tap(ui + "/Grids/Frame/Skins/Page" + std::to_string(s / 12) + "/Skin" +
                std::to_string(s));
            CheckLabels("part " + std::to_string(part) + " skin " + std::to_string(s));
        }
    }

    Open("WeaponDraw");
    engine::Template card = engine::Template::Load("meta/equipment/RevealCard");
    ASSERT_TRUE(card);
    for (int c = 0; c < 4; ++c)
        for (int w = 1; w <= 9; ++w) {
            engine::SceneObject* shown = world_->Instantiate(card);
            engine::SendMessage(shown, kSetUI_Weapon, std::array<int, 2>{c, w},
                                engine::Delivery::Required);
            Frames(1);
            CheckLabels("reveal card " + std::to_string(c) + "_" + std::to_string(w));
            world_->DestroyImmediate(shown);
        }
}

TEST_F(ShippedEquipmentScreens,
       the_skin_grid_pages_as_far_as_the_part_has_skins_and_locks_only_skins) {
    GameData r;
    SetUpNewRecord(r);
    Store(r);
    Open("12_Armor");
    const std::string ui = kUi;
    const struct {
        int part, skins;
        const char* pages;  // twelve buttons a page
    } parts[] = {{0, 38, "1/4"}, {1, 54, "1/5"}, {2, 1, "1/1"}, {3, 5, "1/1"}, {4, 1, "1/1"}};
    for (const auto& p : parts) {
        SCOPED_TRACE("part " + std::to_string(p.part));
        Tap(ui + "/Side/Skins/Tab" + std::to_string(p.part));
        EXPECT_EQ(Text(ui + "/Grids/Pager/Count"), p.pages);
        EXPECT_EQ(At(ui + "/Grids/Pager/Right")->activeSelf(), std::string(p.pages) != "1/1");
        // A new player owns skin 0 only: the others are locked, and past them is no lock.
        for (int n : {1, 11})
            EXPECT_EQ(At(ui + "/Grids/Frame/Skins/Page0/Skin" + std::to_string(n) + "/Lock")
                          ->activeSelf(),
                      n < p.skins)
                << "button " << n;
    }
}

TEST_F(ShippedEquipmentScreens,
       an_outfit_cell_shows_the_lock_and_the_souls_until_owned_and_the_level_after) {
    GameData r;
    SetUpNewRecord(r);
    // Outfit 1 has all its souls (its counter opens it as the cell is first drawn), outfit 2
    // one, outfit 3 was owned without souls, and outfit 4 is worn.
    r.skin_soul[1] = 9999;
    r.skin_soul[2] = 1;
    r.SkinHave_1[3] = true;
    r.SkinLv_1[3] = 4;
    r.SkinHave_1[4] = true;
    r.SelectedSkin[0] = 4;
    Store(r);
    Open("6_Character");
    const std::string page = std::string(kUi) + "/Grids/Frame/Skins/Page0/Skin";
    const struct {
        int outfit;
        bool lock, souls, worn;
        const char* level;  // "" when not shown
    } cells[] = {{0, false, false, false, "+0"}, {1, false, false, false, "+0"},
                 {2, true, true, false, ""},     {3, false, false, false, "+4"},
                 {4, false, false, true, "+0"},  {5, true, true, false, ""}};
    for (const auto& c : cells) {
        SCOPED_TRACE("outfit " + std::to_string(c.outfit));
        const std::string cell = page + std::to_string(c.outfit);
        EXPECT_EQ(At(cell + "/Lock")->activeInHierarchy(), c.lock);
        EXPECT_EQ(At(cell + "/Souls")->activeInHierarchy(), c.souls);
        EXPECT_EQ(At(cell + "/Worn")->activeInHierarchy(), c.worn);
        EXPECT_EQ(At(cell + "/Plus")->activeInHierarchy() ? Text(cell + "/Plus") : "", c.level);
    }
    const RefSkin* second = DataTableManager::Instance->FindSkin(tables::SkinId(0, 2));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Text(page + "2/Souls/Count"), "1/" + std::to_string(second->BUY_PRICE));
    EXPECT_TRUE(Record().SkinHave_1[1]);
    // The outfit the souls opened is worn like one bought.
    Tap(page + "1");
    EXPECT_TRUE(At(std::string(kUi) + "/Infor/Skin/Equip")->activeInHierarchy());
}

// Equipping or selling a weapon on a later page turns the grid to slot 0, where the panel
// now is, and every cell drawn again shows its own weapon's picture, level and stars.
TEST_F(ShippedEquipmentScreens, equip_and_sale_turn_the_grid_to_slot_zero_with_each_cell_redrawn) {
    GameData r;
    SetUpNewRecord(r);
    for (int k = 0; k < 14; ++k) r.WeaponInven_1[k] = {k % 9 + 1, k % 11, 0};
    Store(r);
    Open("5_Weapon");
    const std::string ui = kUi;
    const auto checkGrid = [&](const std::string& after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(Text(ui + "/Grids/Pager/Count"), "1/9");
        const GameData::Slots& inv = Record().WeaponInven_1;
        for (int k = 0; k < 12; ++k) {
            const std::string cell = ui + "/Grids/Frame/Weapons/Page0/Slot" + std::to_string(k);
            const RefWeapon* row = DataTableManager::Instance->FindWeapon(0, inv[k].WeaponNum);
            ASSERT_NE(row, nullptr) << cell;
            int stars = 0;
            for (int i = 0; i < 5; ++i)
                stars += At(cell + "/Stars/S" + std::to_string(i))
                             ->GetComponent<engine::UISprite>()
                             ->spriteName == "star_full";
            EXPECT_EQ(stars, row->ITEM_RARITY) << cell;
            EXPECT_EQ(Text(cell + "/Plus"), "+" + std::to_string(inv[k].Lv)) << cell;
            EXPECT_EQ(At(cell)->GetComponent<engine::UISprite>()->color == equipment::kGreen,
                      k == 0)
                << cell;
        }
    };
    SelectSlot(0, 13);
    const WeaponInvenData_ chosen = Record().WeaponInven_1[13];
    ASSERT_TRUE(Tap(ui + "/Infor/Weapon/Actions/Equip"));
    EXPECT_EQ(Record().WeaponInven_1[0].WeaponNum, chosen.WeaponNum);
    checkGrid("the equip");
    SelectSlot(0, 12);
    ASSERT_TRUE(Tap(ui + "/Infor/Weapon/Actions/Sell"));
    ASSERT_TRUE(Tap(ui + "/SellConfirm/Window/Yes"));
    EXPECT_EQ(Record().WeaponInven_1[13].WeaponNum, 0);
    checkGrid("the sale");
}

// The soldier holds the selected weapon on the weapon pages and nothing on the armor pages,
// where a weapon across the chest would hide the vest and the outfit.
TEST_F(ShippedEquipmentScreens, the_soldier_holds_the_weapon_on_the_weapon_pages_only) {
    Store(FullRecord());
    const std::string ui = kUi;
    const auto armDown = [&] {
        return At("EquipmentScreen/Model/ShoulderR")->transform().up().y > 0.95f;
    };
    for (const char* scene : {"6_Character", "12_Armor"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        Frames(30);  // the pose blends in
        engine::SceneObject* held = At("EquipmentScreen/Model/Weapons");
        EXPECT_FALSE(held->activeInHierarchy());
        EXPECT_TRUE(armDown());
        Tap(ui + "/Top/Tab0");
        Frames(30);
        EXPECT_TRUE(held->activeInHierarchy());
        EXPECT_FALSE(armDown()) << "the right hand is on the grip";
        Tap(ui + "/Top/Tab1");
        Frames(30);
        EXPECT_FALSE(held->activeInHierarchy());
        EXPECT_TRUE(armDown());
    }
    Open("5_Weapon");
    Frames(30);
    EXPECT_TRUE(At("EquipmentScreen/Model/Weapons")->activeInHierarchy());
    EXPECT_FALSE(armDown());
}

TEST_F(ShippedEquipmentScreens, the_back_key_leaves_each_screen_for_the_lobby) {
    Store(FullRecord());
    for (const char* scene : {"5_Weapon", "6_Character", "12_Armor", "WeaponDraw"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        if (std::string(scene) == "WeaponDraw") Tap(std::string(kDraw) + "/Normal/Buy");
        engine::Input::TapKey(engine::Key::Escape);
        Frames(2);
        EXPECT_EQ(world_->ActiveSceneName(), "3_Lobby");
    }
}

// Where the soldier shows on the screen, in reference units (y down): the corners of every
// mesh of the model that is shown, and apart those of the weapon in hand.
struct Outline {
    std::vector<engine::Vec2> body, weapon;
};

engine::UIRect Bounds(const std::vector<engine::Vec2>& points) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (engine::Vec2 p : points) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return points.empty() ? engine::UIRect{} : engine::UIRect{x0, y0, x1 - x0, y1 - y0};
}

// Points on the outside of a primitive mesh of unit size: the corners of a box; rings of eight
// around a round mesh (its waist and the ends of its straight part) and the tips of its ends.
std::vector<engine::Vec3> Surface(engine::PrimitiveMesh mesh) {
    if (mesh != engine::PrimitiveMesh::Sphere && mesh != engine::PrimitiveMesh::Capsule &&
        mesh != engine::PrimitiveMesh::Cylinder) {
        std::vector<engine::Vec3> corners;
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) corners.push_back({x, y, z});
        return corners;
    }
    const float straight = mesh == engine::PrimitiveMesh::Sphere    ? 0.0f
                           : mesh == engine::PrimitiveMesh::Capsule ? 0.5f
                                                                    : 1.0f;
    const float tip = mesh == engine::PrimitiveMesh::Cylinder ? 1.0f : straight + 0.5f;
    std::vector<engine::Vec3> points{{0, -tip, 0}, {0, tip, 0}};
    for (float y : {-straight, straight})
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * 0.785398f;
            points.push_back({0.5f * std::cos(a), y, 0.5f * std::sin(a)});
        }
    return points;
}

class SoldierOnScreen : public ShippedEquipmentScreens,
                        public testing::WithParamInterface<std::array<int, 2>> {
protected:
    SoldierOnScreen() {
        width_ = GetParam()[0];
        height_ = GetParam()[1];
    }
    Outline Soldier() {
        const engine::Camera* camera = engine::Camera::main();
        const engine::Vec2 units = engine::UIScreen::SizeInUnits();
        Outline o;
        engine::SceneObject* model = At("EquipmentScreen/Model");
        engine::SceneObject* held = At("EquipmentScreen/Model/Weapons");
        for (engine::MeshRenderer* m : model->GetComponentsInChildren<engine::MeshRenderer>()) {
            const engine::Mat4 toWorld = m->transform().localToWorldMatrix();
            bool inHand = false;
            for (const engine::Transform* t = &m->transform(); t; t = t->parent())
                inHand |= &t->sceneObject() == held;
            for (engine::Vec3 local : Surface(m->mesh)) {
                const engine::Vec3 v =
                    camera->WorldToViewportPoint(engine::Vec3(toWorld * engine::Vec4(local, 1)));
                const engine::Vec2 p{v.x * units.x, (1 - v.y) * units.y};
                o.body.push_back(p);
                if (inHand) o.weapon.push_back(p);
            }
        }
        return o;
    }
    engine::UIRect RectOf(const std::string& path) {
        return At(path)->GetComponent<engine::UIWidget>()->ScreenRect();
    }
};

TEST_P(SoldierOnScreen, stands_clear_of_the_tabs_and_the_grid_with_each_weapon_in_a_readable_size) {
    Store(FullRecord());
    Open("5_Weapon");
    const std::string ui = kUi;
    const struct {
        const char* name;
        engine::UIRect rect;
    } widgets[] = {{"the side tabs", RectOf(ui + "/Side/Weapons")},
                   {"the slot grid", RectOf(ui + "/Grids/Frame")},
                   {"the weapons tab", RectOf(ui + "/Top/Tab0")},
                   {"the armor tab", RectOf(ui + "/Top/Tab1")}};
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE("category " + std::to_string(c));
        Tap(ui + "/Side/Weapons/Tab" + std::to_string(c));
        Frames(30);  // the pose blends in
        const Outline o = Soldier();
        for (const auto& w : widgets) {
            int covered = 0;
            for (engine::Vec2 p : o.body) covered += w.rect.Contains(p);
            EXPECT_EQ(covered, 0) << "corners of the soldier behind " << w.name;
        }
        const engine::UIRect body = Bounds(o.body), weapon = Bounds(o.weapon);
        EXPECT_LE(body.bottom(), engine::UIScreen::SizeInUnits().y);
        // The weapon in hand reads at a glance: a long gun nearly half the soldier's height,
        // the small arms a tenth of it.
        EXPECT_GE(std::max(weapon.width, weapon.height), body.height * (c == 0 ? 0.45f : 0.1f));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, SoldierOnScreen,
                         testing::Values(std::array<int, 2>{1280, 720},
                                         std::array<int, 2>{2340, 1080}));

}  // namespace
