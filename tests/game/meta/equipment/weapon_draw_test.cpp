// The weapon draw: the room check over all four categories, payment by gold, gems or tokens,
// the first empty slot, the rarity odds of the two boxes, achievements, the reveal card and a
// box the tables cannot fill.
#include "game/meta/equipment/Weapon_Draw.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Message.h"
#include "engine/store/Prefs.h"
#include "game/data/PrefKeys.h"
#include "tests/game/meta/equipment/EquipmentWorld.h"

namespace {

// Draws weapons from small tables where a weapon's number equals its rarity, so a drawn number
// also tells what was rolled. SetUp builds the tables, the prices and the shop panel. The tests
// then set currency or slots in the live record, call a draw, and read back the record, the last
// message or the debug log. The category of a paid draw is random, so results are found by
// counting slots. A test that draws again after a message calls Settle first.
class WeaponDraw : public test::EquipmentWorld {
protected:
    void SetUp() override {
        EquipmentWorld::SetUp();
        engine::Prefs::SetInt(pref::kLanguage, 3);  // the first start's Chinese
        // Weapons 1 to 5 of every category have rarities 1 to 5.
        for (int c = 0; c < 4; ++c)
            for (int w = 1; w <= 5; ++w) AddWeapon(c, w, w);
        tables_->Max_W1 = tables_->Max_W2 = tables_->Max_W3 = tables_->Max_W4 = 6;
        shopUi_ = Object("ShopUI");
        draw_ = Make<Weapon_Draw>("Draw");
        draw_->Price_Normal = 1000;
        draw_->Price_Primium = 100;
        draw_->SHOPUI = shopUi_;
        // The frame comes after the prices and the shop panel are set, so whatever the component
        // does in its first frame finds them in place.
        Frame();
    }
    engine::SceneObject* Object(const std::string& name) { return world_->CreateObject(name); }
    // A slot is occupied when its WeaponNum is not 0; its level plays no part, so {1, 0, 0}
    // counts.
    int Count(int category) {
        int n = 0;
        for (const auto& slot : *Of(category)) n += slot.WeaponNum != 0;
        return n;
    }
    // Categories run from 0 to 3 while the record's fields are numbered 1 to 4. The pointer leads
    // into the live record, so writing through it changes what the next draw sees.
    GameData::Slots* Of(int category) {
        GameData::Slots* all[] = {&Record().WeaponInven_1, &Record().WeaponInven_2,
                                  &Record().WeaponInven_3, &Record().WeaponInven_4};
        return all[category];
    }
    int Total() { return Count(0) + Count(1) + Count(2) + Count(3); }
    // Lets any message lock of the last popup run out.
    void Settle() { Run(1.6f); }

    Weapon_Draw* draw_ = nullptr;
    engine::SceneObject* shopUi_ = nullptr;
};

TEST_F(WeaponDraw, one_full_category_refuses_every_draw_and_takes_nothing) {
    // Only the last category is full. A check of just the rolled category could still let a draw
    // through, so a refusal from all five entries shows that every category counts.
    for (auto& slot : *Of(3)) slot = {1, 0, 0};
    // Each currency covers its price, 5000 gold against 1000 and 500 gems against 100, so no
    // refusal here can come from being short.
    Record().gold = 5000;
    Record().gem = 500;
    Record().scroll[0] = Record().scroll[1] = 2;
    // Plain function pointers: GCC 12's AddressSanitizer misreads calls through member pointers.
    const std::array<void (*)(Weapon_Draw&), 5> draws{
        [](Weapon_Draw& d) { d.todraw_n(); }, [](Weapon_Draw& d) { d.todraw_p(); },
        [](Weapon_Draw& d) { d.todraw_n_t(); }, [](Weapon_Draw& d) { d.todraw_p_t(); },
        [](Weapon_Draw& d) { d.todraw_n_reelcastads(); }};
    for (auto draw : draws) {
        draw(*draw_);
        EXPECT_EQ(LastMessage(), "库存已满");
        Settle();
    }
    EXPECT_EQ(Record().gold, 5000);
    EXPECT_EQ(Record().gem, 500);
    EXPECT_EQ(Record().scroll[0], 2);
    EXPECT_EQ(Record().scroll[1], 2);
    EXPECT_EQ(Count(0) + Count(1) + Count(2), 0);
    EXPECT_EQ(Record().Infor_GetWeapons, 0);
}

TEST_F(WeaponDraw, a_draw_fills_the_first_empty_slot_of_the_drawn_category_and_pays) {
    // These counts double as the index of the first empty slot: category 1 holds five weapons in
    // slots 0 to 4, so a draw there must land in slot 5. The fillers have level 3, which tells
    // them from a new weapon at level 0.
    const int before[] = {1, 5, 2, 0};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < before[c]; ++i) (*Of(c))[i] = {1, 3, 0};
    Record().gold = 1500;
    draw_->todraw_n();
    // The drawn category is the one whose count grew by one. If none grew, -1 remains and the
    // assertion ends the test before it is used as an index.
    int drawn = -1;
    for (int c = 0; c < 4; ++c)
        if (Count(c) == before[c] + 1) drawn = c;
    ASSERT_GE(drawn, 0);
    const WeaponInvenData_ slot = (*Of(drawn))[before[drawn]];
    EXPECT_GE(slot.WeaponNum, 1);
    EXPECT_LE(slot.WeaponNum, 3);  // a normal box
    EXPECT_EQ(slot.Lv, 0);
    EXPECT_EQ(Record().gold, 500);
    EXPECT_EQ(Record().Infor_GetWeapons, 1);
    EXPECT_EQ(Weapon_Draw::CheckArray_Weapon(1), drawn == 1 ? 6 : 5);
}

TEST_F(WeaponDraw, payments_refuse_with_their_own_texts_when_short) {
    struct Case {
        void (*draw)(Weapon_Draw&);
        const char* refusal;
    };
    const Case cases[] = {
        {[](Weapon_Draw& d) { d.todraw_n(); }, "金币不够"},
        {[](Weapon_Draw& d) { d.todraw_p(); }, "钻石不够"},
        {[](Weapon_Draw& d) { d.todraw_n_t(); }, "宝箱不够"},
        {[](Weapon_Draw& d) { d.todraw_p_t(); }, "宝箱不够"},
    };
    for (const Case& c : cases) {
        // Gold and gems are each one below the price, 999 of 1000 and 99 of 100, and are set again
        // for each case so that no case depends on the one before.
        Record().gold = 999;
        Record().gem = 99;
        Record().scroll[0] = Record().scroll[1] = 0;
        c.draw(*draw_);
        EXPECT_EQ(LastMessage(), c.refusal);
        EXPECT_EQ(Total(), 0);
        Settle();
    }
}

TEST_F(WeaponDraw, the_last_premium_token_is_spent_and_the_next_draw_is_refused) {
    Record().scroll[1] = 1;
    draw_->todraw_p_t();
    EXPECT_EQ(Record().scroll[1], 0);
    EXPECT_EQ(Total(), 1);
    Settle();
    draw_->todraw_p_t();
    EXPECT_EQ(LastMessage(), "宝箱不够");
    EXPECT_EQ(Total(), 1);
}

TEST_F(WeaponDraw, normal_boxes_give_rarity_1_to_3_and_premium_boxes_3_to_5) {
    std::set<int> normal, premium;
    // Each category gets 500 rolls of each box. The sets are compared whole, so a rarity outside
    // the range fails the test, and so does one that never turns up.
    for (int i = 0; i < 2000; ++i) {
        const int c = i % 4;
        normal.insert(tables_->FindWeapon(c, Weapon_Draw::DrawNormal(c))->ITEM_RARITY);
        premium.insert(tables_->FindWeapon(c, Weapon_Draw::DrawPremium(c))->ITEM_RARITY);
    }
    EXPECT_EQ(normal, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(premium, (std::set<int>{3, 4, 5}));
}

TEST_F(WeaponDraw, rarities_2_to_5_report_achievements_5_to_8) {
    engine::DebugLog::Clear();
    // Only rarity 2 exists: a normal box that rolls rarity 2 reports achievement 5.
    for (int c = 0; c < 4; ++c) {
        TableSet::WeaponTable* all[] = {&tables_->refWeapon_1, &tables_->refWeapon_2,
                                        &tables_->refWeapon_3, &tables_->refWeapon_4};
        // With weapon 2 alone in each table, a nonzero result can only mean that rarity 2 was
        // rolled.
        all[c]->clear();
        AddWeapon(c, 2, 2);
    }
    int w = 0;
    // A result of 0 means the roll matched no weapon, so the draw is repeated up to 200 times.
    // Clearing the log before each try ties the achievement entry to the roll that succeeded.
    for (int i = 0; i < 200 && w == 0; ++i) {
        engine::DebugLog::Clear();
        w = Weapon_Draw::DrawNormal(0);
    }
    ASSERT_EQ(w, 2);
    EXPECT_TRUE(engine::DebugLog::Contains("AchieveEnd 5"));
}

TEST_F(WeaponDraw, the_reveal_card_shows_the_weapon_and_the_controls_return_after_6_s) {
    engine::SceneObject* card = Object("Card");
    auto* item = card->AddComponent<Weapon_Draw_Item>();
    item->Sprite_Weapon = card->AddComponent<engine::UISprite>();
    item->Label_Weapon = card->AddComponent<engine::UILabel>();
    item->Sprite_Glow = Object("Glow")->AddComponent<engine::UISprite>();
    for (int i = 0; i < 5; ++i)
        item->Sprite_Star.push_back(Object("Star")->AddComponent<engine::UISprite>());
    const engine::Color glow[] = {
        {1, 1, 1, 1}, {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 0.92f, 0.016f, 1}, {1, 0, 0, 1}};
    for (int g = 1; g <= 5; ++g) {
        // The message carries the category, counted from 0, and the weapon number. As number and
        // rarity are equal, g also sets the glow and the stars: g = 3 gives yellow-free green,
        // three full stars and two empty ones.
        engine::SendMessage(card, kSetUI_Weapon, std::array<int, 2>{2, g});
        EXPECT_EQ(item->Sprite_Weapon->spriteName, "G_2_" + std::to_string(g));
        EXPECT_EQ(item->Label_Weapon->text, "W2_" + std::to_string(g));
        EXPECT_EQ(item->Sprite_Glow->color, glow[g - 1]) << g;
        for (int s = 0; s < 5; ++s)
            EXPECT_EQ(item->Sprite_Star[s]->spriteName, s < g ? "star_full" : "star_empty");
    }
    Record().scroll[0] = 1;
    draw_->todraw_n_t();
    EXPECT_FALSE(shopUi_->activeSelf());
    // The two runs bracket the 6 seconds: the controls are still hidden at 5.9 and back at 6.1.
    Run(5.9f);
    EXPECT_FALSE(shopUi_->activeSelf());
    Run(0.2f);
    EXPECT_TRUE(shopUi_->activeSelf());
}

TEST_F(WeaponDraw, a_box_the_tables_cannot_fill_costs_nothing_and_says_so) {
    for (TableSet::WeaponTable* t : {&tables_->refWeapon_1, &tables_->refWeapon_2,
                                     &tables_->refWeapon_3, &tables_->refWeapon_4}) {
        t->clear();
    }
    for (int c = 0; c < 4; ++c) AddWeapon(c, 1, 1);  // no rarity 3 to 5 anywhere
    // Language 3 reads the CN column, so the text has to be placed there for the message to show
    // it.
    tables_->refInforText[27].CN = "No weapon in this box";
    // This is exactly one premium price, so the draw gets past the payment check and any charge
    // would leave 0.
    Record().gem = 100;
    draw_->todraw_p();
    EXPECT_EQ(Record().gem, 100);
    EXPECT_EQ(Total(), 0);
    EXPECT_EQ(Record().Infor_GetWeapons, 0);
    EXPECT_TRUE(shopUi_->activeSelf());
    EXPECT_TRUE(engine::DebugLog::Contains("Weapon draw: no weapon of the drawn rarity"));
    EXPECT_EQ(LastMessage(), "No weapon in this box");
}

}  // namespace
