// The equipment screen: tabs, the weapon grid and panel, equipping, upgrading and selling,
// and the skin panel with its preview on the model, buying, upgrading, wearing and the soul
// and material counters.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/store/Prefs.h"
#include "game/combat/WeaponModels.h"
#include "game/data/PrefKeys.h"
#include "game/meta/equipment/EquipmentButtons.h"
#include "game/meta/equipment/Equipment_Script.h"
#include "game/meta/equipment/Inventory.h"
#include "tests/game/meta/equipment/EquipmentWorld.h"

namespace {

// Builds the equipment screen by hand from bare objects, without a scene file, so a test can reach
// its labels and buttons through pointers. A test first puts its weapons or skins into the tables
// and the record, then calls MakeScreen, whose closing frame draws from them. After that it acts
// through OnClick or the script's own methods and reads back the labels, the active flags and the
// record.
class EquipmentScreen : public test::EquipmentWorld {
protected:
    engine::UILabel* Label(const std::string& name) {
        return world_->CreateObject(name)->AddComponent<engine::UILabel>();
    }
    // A null parent makes a root object; it is tested first because taking the transform of a null
    // parent would dereference it.
    engine::SceneObject* Object(const std::string& name, engine::SceneObject* parent = nullptr) {
        return world_->CreateObject(name, parent ? &parent->transform() : nullptr);
    }

    // The model: a weapon holder of four categories of ten models each, and a skin set with
    // a body of three materials and helmet models 0 to 2.
    void MakeModel() {
        engine::SceneObject* holder = Object("Holder");
        holder_ = holder->AddComponent<WeaponOb_Set>();
        holder_->TESTMODE = true;
        for (int c = 0; c < 4; ++c) {
            engine::SceneObject* cat = Object("Cat" + std::to_string(c), holder);
            auto* data = cat->AddComponent<GetWeaponData>();
            // The place in the list is the weapon number, so weapon 4 is entry 4 and weapons 1 to
            // 9 need ten entries. The models share one name, so tests tell them apart by index.
            for (int w = 0; w < 10; ++w) data->WeaponOb.push_back(Object("W", cat));
            holder_->WeaponOb.push_back(cat);
            cats_[c] = data;
        }
        engine::SceneObject* model = Object("Model");
        skins_ = model->AddComponent<PlayerSkinSet>();
        // Part 0, the outfit, has no models to switch: a preview swaps the material of this one
        // renderer.
        body_ = Object("Body", model)->AddComponent<engine::MeshRenderer>();
        skins_->Ob_Skinob.push_back(body_);
        for (int i = 0; i < 3; ++i) {
            engine::Material m;
            // Red is 0, 0.1 and 0.2 for outfits 0, 1 and 2, so a test can tell which material the
            // body has from that channel alone.
            m.color = engine::Color{0.1f * static_cast<float>(i), 0, 0, 1};
            skins_->PlayerSkin.push_back(m);
        }
        // Parts 1 to 5 land at indices 0 to 4 of SkinOb, one below their part number, because part
        // 0 is the body above.
        for (int part = 1; part <= 5; ++part) {
            engine::SceneObject* o = Object("Part" + std::to_string(part), model);
            auto* set = o->AddComponent<Skin_Set>();
            for (int i = 0; i < 3; ++i) set->SkinOb.push_back(Object("M", o));
            skins_->SkinOb.push_back(o);
        }
        // The helmet is part 1 and therefore entry 0.
        helmet_ = skins_->SkinOb[0]->GetComponent<Skin_Set>();
    }

    // The screen with two weapon pages of ten slots and one skin page of eight skins.
    void MakeScreen() {
        MakeModel();
        e_ = Make<Equipment_Script>("Equipment");
        e_->PlayerObject = &skins_->sceneObject();
        e_->WeaponObject = &holder_->sceneObject();
        e_->Max_Skin_Upgrade = 5;
        // Index 0 of these lists belongs to the weapons tab and index 1 to the skins tab; the
        // weapon pages and the skin page below hang under the matching grid parent.
        for (int t = 0; t < 2; ++t) {
            e_->UI_INVEN_PARENT.push_back(Object("Grid" + std::to_string(t)));
            e_->UI_SIDE_BTN.push_back(Object("Side" + std::to_string(t)));
            e_->UI_INFOR.push_back(Object("Infor" + std::to_string(t)));
            auto* top = Object("Top")->AddComponent<engine::UISprite>();
            e_->T_BTN_SPRITE.push_back(top);
        }
        for (int page = 0; page < 2; ++page) {
            engine::SceneObject* p = Object("Page", e_->UI_INVEN_PARENT[0].Get());
            e_->UI_INVEN_1.push_back(p);
            for (int i = 0; i < 10; ++i) {
                auto* b = Object("Slot", p)->AddComponent<BTN_Weapon>();
                // The button number is the inventory slot counted through the pages: button 3 of
                // page 1 is slot 13. The twenty buttons reach slots 0 to 19, so a test that needs
                // a later slot calls SelectI_Btn itself.
                b->num = page * 10 + i;
                // A click reaches the screen through this method name and the target object, so
                // the name must match the method of Equipment_Script exactly.
                b->functionName = "SelectI_Btn";
                b->target = &e_->sceneObject();
                b->Label_Plus = Object("Plus", &b->sceneObject())->AddComponent<engine::UILabel>();
                b->Sprite_Item = b->sceneObject().AddComponent<engine::UISprite>();
                b->StarOb = Object("Stars", &b->sceneObject());
                slots_.push_back(b);
            }
        }
        engine::SceneObject* sp = Object("SkinPage", e_->UI_INVEN_PARENT[1].Get());
        e_->UI_INVEN_2.push_back(sp);
        // Eight buttons are more than the skins any part gets in these tests, which leaves some
        // past the end of a part to check.
        for (int i = 0; i < 8; ++i) {
            auto* b = Object("Skin", sp)->AddComponent<BTN_Skin>();
            b->num = i;
            b->functionName = "Select_S_Btn";
            b->target = &e_->sceneObject();
            b->Sprite_Item = b->sceneObject().AddComponent<engine::UISprite>();
            b->LockOb = Object("Lock", &b->sceneObject());
            b->FrameOb = Object("Worn", &b->sceneObject());
            b->Label_Plus = Object("Plus", &b->sceneObject())->AddComponent<engine::UILabel>();
            skinButtons_.push_back(b);
        }
        e_->Label_BotNum = Label("BotNum");
        e_->BTN_LEFT = Object("Left");
        e_->BTN_RIGHT = Object("Right");
        e_->Label_1_W_Lv = Label("Lv");
        e_->Label_1_W_Name = Label("Name");
        e_->Label_1_W_Dps = Label("Dps");
        e_->Label_1_W_Damage = Label("Damage");
        e_->Label_1_W_FireRate = Label("Rate");
        e_->Label_1_W_Clip = Label("Clip");
        e_->Label_1_W_Speacial = Label("Special");
        e_->Label_1_W_Price_Upgrade = Label("PriceUp");
        e_->Label_1_W_Price_Sell = Label("PriceSell");
        e_->BTN_W_EQUIP = Object("Equip");
        e_->BTN_W_EQUIPED = Object("Equipped");
        e_->BTN_W_UPGRADE = Object("Upgrade");
        e_->BTN_W_SELL = Object("Sell");
        e_->UI_W_SELL = Object("SellConfirm");
        e_->UI_W_NOTSELL = Object("NotSell");
        e_->Label_S_Lv = Label("SLv");
        e_->Label_S_Name = Label("SName");
        e_->Label_S_HP = Label("SHp");
        e_->Label_S_SHIELD = Label("SShield");
        e_->Label_S_MOVESPEED = Label("SSpeed");
        e_->Label_S_Price_Buy = Label("SBuy");
        e_->Label_S_Price_Upgrade = Label("SUp");
        e_->Sprite_S_Price_Type = Object("Currency")->AddComponent<engine::UISprite>();
        e_->BTN_S_EQUIP = Object("SEquip");
        e_->BTN_S_EQUIPED = Object("SWorn");
        e_->BTN_S_UPGRADE = Object("SUpgrade");
        e_->BTN_S_BUY = Object("SBuy");
        // The frame lets the components draw themselves with the references set above, so those
        // must be complete by now. Sounds played during it are then dropped, and a test counts
        // only what its own actions play.
        Frame();
        audio_->ClearRecord();
    }

    // Writes the weapons into the slots from 0 on and leaves later slots as they were. Fill(0, {1,
    // 2, 3}) gives weapon 2 level 2 in slot 1.
    void Fill(int category, std::initializer_list<int> weapons) {
        auto& slots = *inventory(category);
        int i = 0;
        for (int w : weapons) {
            slots[i] = {w, i + 1, 0};  // levels 1, 2, 3, ... tell the weapons apart
            ++i;
        }
    }
    // Points into the live record, so writing through it changes what the screen reads next. The
    // category runs from 0 to 3, one below the number in the field name.
    GameData::Slots* inventory(int category) {
        GameData::Slots* all[] = {&Record().WeaponInven_1, &Record().WeaponInven_2,
                                  &Record().WeaponInven_3, &Record().WeaponInven_4};
        return all[category];
    }
    // The weapon numbers of the first n slots, where 0 is an empty slot. Asking for more slots
    // than are filled also checks that nothing is left behind the last weapon.
    std::vector<int> Weapons(int category, int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back((*inventory(category))[i].WeaponNum);
        return out;
    }
    // Reads the object's own flag and not its parents', so a button can count as shown while the
    // panel around it is hidden.
    bool Shown(const engine::Handle<engine::SceneObject>& o) { return o->activeSelf(); }
    // The weapon model shown in the holder: {category, number}, or {-1, -1}.
    std::pair<int, int> HeldModel() {
        for (int c = 0; c < 4; ++c) {
            // A model keeps its own active flag when its category is switched off, so a hidden
            // category has to be skipped before its models are looked at.
            if (!cats_[c]->sceneObject().activeSelf()) continue;
            for (int w = 0; w < 10; ++w)
                if (cats_[c]->WeaponOb[w]->activeSelf()) return {c, w};
        }
        return {-1, -1};
    }
    // The first helmet model that is switched on, or -1 when none is.
    int ShownHelmet() {
        for (int i = 0; i < 3; ++i)
            if (helmet_->SkinOb[i]->activeSelf()) return i;
        return -1;
    }

    // These stay null and the lists empty until MakeScreen has run. The index in slots_ is the
    // inventory slot, and the index in skinButtons_ is the skin number.
    Equipment_Script* e_ = nullptr;
    WeaponOb_Set* holder_ = nullptr;
    GetWeaponData* cats_[4] = {};
    PlayerSkinSet* skins_ = nullptr;
    Skin_Set* helmet_ = nullptr;
    engine::MeshRenderer* body_ = nullptr;
    std::vector<BTN_Weapon*> slots_;
    std::vector<BTN_Skin*> skinButtons_;
};

TEST_F(EquipmentScreen, the_weapon_panel_shows_damage_per_second_with_the_level_bonus_and_prices) {
    // Category 0, weapon 1, grade 3, damage 40, 0.5 seconds a shot and a clip of 30.
    AddWeapon(0, 1, 3, 40, 0.5f, 30);
    Record().WeaponInven_1[0] = {1, 2, 0};
    MakeScreen();
    EXPECT_EQ(e_->Label_1_W_Dps->text, "96");  // trunc((40 + 2 × 4) ÷ 0.5)
    // A level adds a tenth of the base damage: 40 × 0.1 × 2 = 8, shown apart from the base and
    // after the highlight colour.
    EXPECT_EQ(e_->Label_1_W_Damage->text, "40+[99FF66]8");
    EXPECT_EQ(e_->Label_1_W_FireRate->text, "0.5");
    EXPECT_EQ(e_->Label_1_W_Clip->text, "30");
    EXPECT_EQ(e_->Label_1_W_Lv->text, "+2");
    EXPECT_EQ(e_->Label_1_W_Name->text, "W0_1");
    // The upgrade price is 50 × grade² × (level + 1) + 50, here 50 × 9 × 3 + 50 = 1400. The sale
    // price leaves the level out: 50 × 9 + 50 = 500.
    EXPECT_EQ(e_->Price_W_Upgrade, 50 * 9 * 3 + 50);
    EXPECT_EQ(e_->Label_1_W_Price_Sell->text, std::to_string(50 * 9 + 50));
    // Slot 0 is the equipped weapon: the marker, no equip or sell button.
    EXPECT_TRUE(Shown(e_->BTN_W_EQUIPED));
    EXPECT_FALSE(Shown(e_->BTN_W_EQUIP));
    EXPECT_FALSE(Shown(e_->BTN_W_SELL));
    EXPECT_EQ(HeldModel(), std::make_pair(0, 1));
    EXPECT_EQ(slots_[0]->Sprite_Item->spriteName, "G_0_1");
    EXPECT_EQ(slots_[0]->Label_Plus->text, "+2");
    // An empty slot shows the category's picture, without a weapon number, and its button is
    // inactive.
    EXPECT_EQ(slots_[1]->Sprite_Item->spriteName, "G_0");
    EXPECT_FALSE(slots_[1]->ACTIVE_BUTTON);
    EXPECT_EQ(e_->Label_BotNum->text, "1/2");
    EXPECT_FALSE(Shown(e_->BTN_LEFT));
    EXPECT_TRUE(Shown(e_->BTN_RIGHT));
}

TEST_F(EquipmentScreen, the_special_line_names_the_scope_of_a_scoped_weapon_and_none_otherwise) {
    AddWeapon(0, 1, 1);
    AddWeapon(0, 2, 3);
    // The scope goes into the row of weapon 2 after AddWeapon has made it; weapon 1 keeps a row
    // without one for the comparison.
    tables_->refWeapon_1[2].ITEM_SP_NUM = 1;
    tables_->refWeapon_1[2].ITEM_SP_VALUE = 28;
    Fill(0, {1, 2});
    // Set before the screen is made, so the first drawing is already in this language.
    engine::Prefs::SetInt(pref::kLanguage, 2);
    MakeScreen();
    EXPECT_EQ(e_->Label_1_W_Speacial->text, "なし");
    slots_[1]->OnClick();
    EXPECT_EQ(e_->Label_1_W_Speacial->text, "スコープ（28°）");
    // A changed language shows when the panel is next drawn, so the test goes to slot 0 and back
    // to have the text of slot 1 written again.
    engine::Prefs::SetInt(pref::kLanguage, 0);
    slots_[0]->OnClick();
    slots_[1]->OnClick();
    EXPECT_EQ(e_->Label_1_W_Speacial->text, "Scope (28°)");
}

TEST_F(EquipmentScreen, the_upgrade_button_shows_up_to_level_9_and_level_9_costs_the_tenth_level) {
    AddWeapon(0, 1, 2);
    Record().WeaponInven_1[0] = {1, 9, 0};
    MakeScreen();
    EXPECT_TRUE(Shown(e_->BTN_W_UPGRADE));
    // Grade 2 at level 9 costs 50 × 4 × (9 + 1) + 50 = 2050, the price of reaching level 10. From
    // there the button is gone.
    EXPECT_EQ(e_->Price_W_Upgrade, 50 * 4 * 10 + 50);
    Record().gold = 5000;
    e_->toupgrade_w();
    EXPECT_EQ(Record().WeaponInven_1[0].Lv, 10);
    EXPECT_EQ(Record().gold, 5000 - 2050);
    EXPECT_FALSE(Shown(e_->BTN_W_UPGRADE));
    EXPECT_EQ(Sounds("ui_success"), 1);
    EXPECT_EQ(DataManager::Instance()->gameData.WeaponInven_1[0].Lv, 10);
}

TEST_F(EquipmentScreen, an_upgrade_without_the_gold_is_refused_and_changes_nothing) {
    AddWeapon(0, 1, 5);
    Record().WeaponInven_1[0] = {1, 0, 0};
    // Grade 5 at level 0 costs 50 × 25 × 1 + 50 = 1300, far more than this. Both the level and the
    // gold must stay as they were, and the refusal sound is the only sign.
    Record().gold = 100;
    MakeScreen();
    e_->toupgrade_w();
    EXPECT_EQ(Record().WeaponInven_1[0].Lv, 0);
    EXPECT_EQ(Record().gold, 100);
    EXPECT_EQ(Sounds("ui_refusal"), 1);
}

TEST_F(EquipmentScreen, equipping_slot_3_moves_it_to_the_front_and_keeps_the_others_in_order) {
    for (int w = 1; w <= 5; ++w) AddWeapon(1, w, 1);
    Fill(1, {1, 2, 3, 4, 5});  // A B C D E
    MakeScreen();
    // A slot button acts on the category shown, so the category has to be chosen before the click.
    e_->SelectSBTN(1);
    slots_[3]->OnClick();
    EXPECT_EQ(e_->NowSelectedNum, 3);
    EXPECT_EQ(HeldModel(), std::make_pair(1, 4));
    EXPECT_TRUE(Shown(e_->BTN_W_EQUIP));
    e_->toselect_weapon();
    // Slots 0 to 2 move back by one to fill the gap at slot 3, and slot 4 stays. The sixth number
    // shows that no copy was left at the end.
    EXPECT_EQ(Weapons(1, 6), (std::vector<int>{4, 1, 2, 3, 5, 0}));  // D A B C E
    EXPECT_EQ((*inventory(1))[0].Lv, 4);  // the level moves with its weapon
    EXPECT_EQ(e_->NowSelectedNum, 0);
    EXPECT_TRUE(Shown(e_->BTN_W_EQUIPED));
    EXPECT_EQ(Sounds("ui_equip"), 1);
    // The buttons have to be drawn again after the move, since slot 0 now holds another weapon.
    EXPECT_EQ(slots_[0]->Sprite_Item->spriteName, "G_1_4");
}

TEST_F(EquipmentScreen, selling_keeps_the_inventory_packed_and_pays_by_grade_only) {
    for (int w = 1; w <= 3; ++w) AddWeapon(0, w, 2);
    Fill(0, {1, 2, 3});
    Record().gold = 0;
    MakeScreen();
    slots_[1]->OnClick();
    // Asks for confirmation only; the weapon goes and the gold comes with tosell_w.
    e_->tosell_inven();
    EXPECT_TRUE(Shown(e_->UI_W_SELL));
    EXPECT_FALSE(Shown(e_->UI_W_NOTSELL));
    e_->tosell_w();
    EXPECT_EQ(Weapons(0, 4), (std::vector<int>{1, 3, 0, 0}));
    // Weapon 2 has grade 2, which pays 250. If the level counted as it does for an upgrade, the
    // sum would be 50 × 4 × 3 + 50 = 650.
    EXPECT_EQ(Record().gold, 50 * 4 + 50);  // level 2 of the sold weapon does not count
    // The sold slot now holds weapon 3, so the selection goes back to slot 0, the equipped weapon,
    // rather than staying on a different one.
    EXPECT_EQ(e_->NowSelectedNum, 0);
    EXPECT_EQ(e_->WeaponSellState, 0);
    EXPECT_FALSE(Shown(e_->UI_W_SELL));
    EXPECT_TRUE(Shown(e_->UI_W_NOTSELL));
    EXPECT_FALSE(slots_[2]->ACTIVE_BUTTON);  // the grid drew the packed inventory
}

TEST_F(EquipmentScreen, selling_the_weapon_in_slot_99_empties_slot_99) {
    AddWeapon(2, 1, 1);
    // With every slot filled, a weapon behind slot 99 would be pulled forward into it by the
    // packing. The 0 expected there means that the sale emptied the slot and found nothing to move
    // in.
    for (auto& slot : *inventory(2)) slot = {1, 0, 0};
    MakeScreen();
    e_->SelectSBTN(2);
    e_->SelectI_Btn(99);
    e_->tosell_w();
    EXPECT_EQ((*inventory(2))[99].WeaponNum, 0);
    EXPECT_EQ((*inventory(2))[98].WeaponNum, 1);
}

TEST_F(EquipmentScreen,
       choosing_the_category_already_shown_asks_for_no_placement_and_plays_nothing) {
    MakeScreen();
    // Placement requests made while the screen was built are forgotten, so the list holds only
    // what the calls below ask for.
    host_->methods.clear();
    e_->SelectSBTN(0);
    e_->SelectTBTN(0);
    EXPECT_TRUE(host_->methods.empty());
    EXPECT_EQ(Sounds("ui_click"), 0);
    // The counterpart: a category not yet shown asks for one placement and plays one click, which
    // proves that the zeros above are not due to a deaf recorder.
    e_->SelectSBTN(3);
    EXPECT_EQ(host_->methods.size(), 1u);
    EXPECT_EQ(Sounds("ui_click"), 1);
    EXPECT_EQ(e_->S_State, 3);
}

TEST_F(EquipmentScreen, paging_shows_one_page_and_the_arrows_that_lead_somewhere) {
    MakeScreen();
    e_->toright();
    EXPECT_FALSE(Shown(e_->UI_INVEN_1[0]));
    EXPECT_TRUE(Shown(e_->UI_INVEN_1[1]));
    EXPECT_EQ(e_->Label_BotNum->text, "2/2");
    EXPECT_TRUE(Shown(e_->BTN_LEFT));
    EXPECT_FALSE(Shown(e_->BTN_RIGHT));
}

// Skin panel.

class SkinPanel : public EquipmentScreen {
protected:
    // The skins and the record must be in place before MakeScreen draws them, and the skins tab is
    // opened after it because the screen starts on the weapons.
    void SetUp() override {
        EquipmentScreen::SetUp();
        // After the part and the skin number come health, shield, speed, currency and price; the
        // 120 of outfit 1 is the base of its upgrade price.
        AddSkin(0, 0, 100, 0, 5, 0, 0);
        AddSkin(0, 1, 100, 20, 10, 0, 500, 120);
        AddSkin(1, 0, 30, 40, 0, 0, 0);
        AddSkin(1, 1, 30, 40, 0, 1, 80);  // gems
        AddSkin(1, 2, 30, 40, 0, 2, 0);   // not for sale
        Record().SelectedSkin = {0, 0, 0, 0, 0, 0};
        // Skin 0 of parts 0 to 4 is owned, so whatever the record wears at the start is also in
        // its possession.
        for (int part = 0; part < 5; ++part) (*inventory::SkinHaveOf(Record(), part))[0] = true;
        MakeScreen();
        e_->SelectTBTN(1);
        Frame();  // the skin buttons, shown for the first time, draw themselves
        audio_->ClearRecord();
    }
};

TEST_F(SkinPanel, skin_0_is_worn_shows_the_marker_and_never_offers_an_upgrade) {
    for (int lv : {0, 3}) {
        Record().SkinLv_1[0] = lv;
        // The level was written straight into the record, which the panel does not notice by
        // itself.
        e_->RefreshSkinPanel();
        EXPECT_TRUE(Shown(e_->BTN_S_EQUIPED)) << lv;
        EXPECT_FALSE(Shown(e_->BTN_S_EQUIP)) << lv;
        EXPECT_FALSE(Shown(e_->BTN_S_UPGRADE)) << lv;
        EXPECT_FALSE(Shown(e_->BTN_S_BUY)) << lv;
    }
}

TEST_F(SkinPanel, featured_figures_carry_the_highlight_and_the_level_bonus) {
    e_->Select_S_Btn(1);
    // Health and speed are the featured figures of an outfit and carry the highlight; its shield
    // stays plain.
    EXPECT_EQ(e_->Label_S_HP->text, "[99FF66]+100");
    EXPECT_EQ(e_->Label_S_SHIELD->text, "+20");
    EXPECT_EQ(e_->Label_S_MOVESPEED->text, "[99FF66]+10%");
    Record().SkinLv_1[1] = 3;
    e_->RefreshSkinPanel();
    // A level adds a tenth of a featured figure: 100 gains 3 × 10 = 30 and a speed of 10 gains 3.
    // With a bonus the plus sign moves from the front to between base and bonus.
    EXPECT_EQ(e_->Label_S_HP->text, "[99FF66]100+30");
    EXPECT_EQ(e_->Label_S_MOVESPEED->text, "[99FF66]10+3%");
    // The upgrade price is the skin's base × (level + 1) + 50, here 120 × 4 + 50 = 530.
    EXPECT_EQ(e_->price_s_upgrade, 120 * 4 + 50);
    // A helmet features only its shield: health stays plain at any level.
    e_->SelectSBTN_C(1);
    // SkinLv_2 belongs to part 1, as the fields count from 1 and the parts from 0. The shield of
    // 40 gains 3 × 4 = 12.
    Record().SkinLv_2[0] = 3;
    e_->RefreshSkinPanel();
    EXPECT_EQ(e_->Label_S_HP->text, "+30");
    EXPECT_EQ(e_->Label_S_SHIELD->text, "[99FF66]40+12");
}

TEST_F(SkinPanel, an_unowned_skin_is_previewed_on_the_model_and_offered_for_sale) {
    e_->SelectSBTN_C(1);
    skinButtons_[1]->OnClick();
    EXPECT_EQ(ShownHelmet(), 1);
    // The previewed skin is kept in the screen's own SkinInven, apart from SelectedSkin in the
    // record, which changes only when the skin is worn.
    EXPECT_EQ(e_->SkinInven[1], 1);
    EXPECT_TRUE(Shown(e_->BTN_S_BUY));
    EXPECT_FALSE(Shown(e_->BTN_S_EQUIP));
    EXPECT_FALSE(Shown(e_->BTN_S_UPGRADE));
    EXPECT_EQ(e_->Sprite_S_Price_Type->spriteName, "Gem_01");
    EXPECT_TRUE(Shown(skinButtons_[1]->LockOb));
    EXPECT_EQ(Record().SelectedSkin[1], 0);  // a preview wears nothing
    // Not for sale: no buy button.
    e_->Select_S_Btn(2);
    EXPECT_FALSE(Shown(e_->BTN_S_BUY));
    // Buttons beyond the part's skins show "None" and send nothing.
    e_->SelectSBTN_C(2);
    EXPECT_EQ(skinButtons_[3]->Sprite_Item->spriteName, "None");
    skinButtons_[3]->OnClick();
    // The click left the selection at 0, where choosing the part had put it.
    EXPECT_EQ(e_->NowSelectedNum, 0);
}

TEST_F(SkinPanel, buying_pays_in_the_skins_currency_and_wearing_saves_the_choice) {
    e_->SelectSBTN_C(1);
    e_->Select_S_Btn(1);
    // One gem short of the price of 80; the exact amount below is enough and leaves 0.
    Record().gem = 79;
    e_->buy_s();
    EXPECT_FALSE(Record().SkinHave_2[1]);
    EXPECT_EQ(Sounds("ui_refusal"), 1);
    Record().gem = 80;
    e_->buy_s();
    EXPECT_TRUE(Record().SkinHave_2[1]);
    EXPECT_EQ(Record().gem, 0);
    // Buying does not put the skin on: it offers the equip button, and toselect_Skin does the
    // rest.
    EXPECT_TRUE(Shown(e_->BTN_S_EQUIP));
    EXPECT_TRUE(Shown(e_->BTN_S_UPGRADE));
    e_->toselect_Skin();
    EXPECT_EQ(Record().SelectedSkin[1], 1);
    EXPECT_TRUE(Shown(e_->BTN_S_EQUIPED));
    EXPECT_TRUE(Shown(skinButtons_[1]->FrameOb));
    EXPECT_EQ(Sounds("ui_equip"), 1);
}

TEST_F(SkinPanel, an_outfit_preview_changes_the_bodys_material) {
    e_->Select_S_Btn(2);
    // The body takes the material whose index is the outfit number, and the second click shows
    // that a preview replaces the one before it.
    EXPECT_EQ(body_->material.color.r, skins_->PlayerSkin[2].color.r);
    e_->Select_S_Btn(1);
    EXPECT_EQ(body_->material.color.r, skins_->PlayerSkin[1].color.r);
}

TEST_F(SkinPanel, enough_souls_unlock_an_outfit_once_without_spending_them) {
    auto* soul = Make<BTN_SkinSoul>("Soul");
    soul->thisnum = 1;
    soul->Label_Num = Label("SoulNum");
    soul->UI_LOCK = Object("Locked");
    soul->UI_UNLOCK = Object("Unlocked");
    // The outfit's price of 500 is also the number of souls it needs, so this is one too few.
    Record().skin_soul[1] = 499;
    Frame();
    EXPECT_EQ(soul->Label_Num->text, "499/500");
    EXPECT_FALSE(Record().SkinHave_1[1]);
    EXPECT_TRUE(Shown(soul->UI_LOCK));
    // The counter checks the souls when it is switched on, so it is hidden while the number
    // changes and then shown again; no frame is needed in between.
    soul->sceneObject().SetActive(false);
    Record().skin_soul[1] = 500;
    soul->sceneObject().SetActive(true);
    EXPECT_TRUE(Record().SkinHave_1[1]);
    EXPECT_EQ(Record().skin_soul[1], 500);
    EXPECT_TRUE(Shown(soul->UI_UNLOCK));
    // A second showing finds it owned and changes nothing more.
    Record().SkinHave_1[1] = true;
    soul->sceneObject().SetActive(false);
    soul->sceneObject().SetActive(true);
    EXPECT_TRUE(Record().SkinHave_1[1]);
    EXPECT_EQ(Record().skin_soul[1], 500);
}

}  // namespace

namespace {

// The shipped screens, loaded from their scene files over a saved record.
class EquipmentScenes : public test::MetaWorld {
protected:
    // Saves a small record, empties the one in memory and loads the scene from the shipped
    // content, so what the screen shows must have come through the store. ASSERT macros need a
    // function that returns void, so the screen is handed on in screen_.
    void LoadShipped(const char* scene) {
        GameData& record = DataManager::Instance()->gameData;
        record.WeaponInven_1[0] = {7, 2, 0};
        record.WeaponInven_1[1] = {2, 0, 0};
        // Outfit 6, helmet 12 and vest 3, indexed by part. They are far enough from 0 that a
        // screen falling back to the default skin would fail the tests.
        record.SelectedSkin = {6, 12, 0, 3, 0, 0};
        DataManager::Instance()->SaveData();
        record = GameData{};  // the screen reads the stored record, not this one
        engine::SetContentDir(BULWARK_CONTENT_DIR);
        ASSERT_TRUE(world_->scenes().LoadNow(scene));
        Frame();
        Frame();
        screen_ = Equipment_Script::instance.Get();
        ASSERT_NE(screen_, nullptr);
    }
    Equipment_Script* screen_ = nullptr;
};

TEST_F(EquipmentScenes, the_weapon_screen_draws_the_saved_inventory_and_the_held_weapon) {
    LoadShipped("5_Weapon");
    EXPECT_EQ(screen_->T_State, 0);
    EXPECT_FALSE(screen_->Label_1_W_Name->text.empty());
    EXPECT_EQ(screen_->Label_1_W_Lv->text, "+2");
    auto* slot0 = world_->Find("Slot0")->GetComponent<BTN_Weapon>();
    // Category 0 and weapon 7, the saved slot 0; the same weapon must be the model in the
    // soldier's hand below.
    EXPECT_EQ(slot0->Sprite_Item->spriteName, "G_0_7");
    EXPECT_TRUE(world_->Find("Cat0")->activeSelf());
    EXPECT_TRUE(
        world_->Find("Model")->transform().Find("Weapons/Cat0/W7")->sceneObject().activeSelf());
}

// The outfit screen opens on the worn outfit, the armor screen on the worn helmet; both dress
// the soldier in everything worn.
TEST_F(EquipmentScenes,
       the_armor_screens_open_on_the_worn_skin_of_their_part_and_dress_the_soldier) {
    const struct {
        const char* scene;
        int part, worn;
    } screens[] = {{"6_Character", 0, 6}, {"12_Armor", 1, 12}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.scene);
        // A new run, which reads the stored record.
        engine::SetContentDir(std::string(BULWARK_TEST_FIXTURES) + "/meta");
        // LoadShipped pointed the content at the shipped files in the round before, so the fixture
        // directory is put back before the new world is made.
        NewWorld();
        LoadShipped(s.scene);
        EXPECT_EQ(screen_->T_State, 1);
        EXPECT_EQ(screen_->S_State, s.part);
        EXPECT_EQ(screen_->NowSelectedNum, s.worn);
        EXPECT_FALSE(screen_->Label_S_Name->text.empty());
        engine::Transform& model = world_->Find("Model")->transform();
        // The helmet is checked on the outfit screen as well, where it is not the part being
        // chosen. H0 must be off, or two helmets would sit on one head.
        EXPECT_TRUE(model.Find("Helmet/H12")->sceneObject().activeSelf());
        EXPECT_FALSE(model.Find("Helmet/H0")->sceneObject().activeSelf());
        EXPECT_TRUE(model.Find("Vest/V3")->sceneObject().activeSelf());
    }
}

}  // namespace
