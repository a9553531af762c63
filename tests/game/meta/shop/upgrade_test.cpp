// The upgrade screen: its pages, prices, caps by hidden buttons, messages and sounds, and the
// way a skill upgrade reaches the battle's roll and kick.
#include <gtest/gtest.h>

#include "engine/store/Prefs.h"
#include "engine/ui/UISprite.h"
#include "game/combat/DemoFppCharaCS.h"
#include "game/combat/Game_Script.h"
#include "game/data/PrefKeys.h"
#include "game/meta/upgrade/UpgradePages.h"
#include "game/meta/upgrade/Upgrade_Script.h"
#include "tests/game/meta/shop/ShopWorld.h"

namespace {

// Checks the upgrade pages by building them in code and calling the handlers their buttons would
// call. A test sets block_gray and UpgradeLv, makes the page, buys, and reads the labels, the
// visible buttons, the record and the last message. Levels that the page must show at once are set
// before it is made, because its first frame fills the texts and hides buttons at their cap. The
// last test follows bought levels through a restart into the battle's cooldowns.
class Upgrades : public test::ShopWorld {
protected:
    void SetUp() override {
        ShopWorld::SetUp();
        SetUpNewRecord(Record());
    }
    // A page's labels and buttons, built in code.
    template <class Page>
    Page* MakePage(int n) {
        // The labels and buttons are added between making the page and the first frame, since that
        // frame writes into them. Index k stands for the same upgrade in all four lists.
        auto* page = Make<Page>("Page");
        for (int k = 0; k < n; ++k) {
            page->Label_LV_TEXT.push_back(Make<engine::UILabel>("Lv"));
            page->Label_INFOR_TEXT.push_back(Make<engine::UILabel>("Infor"));
            page->Label_Price_Upgrade.push_back(Make<engine::UILabel>("Price"));
            page->BTN_UPGRADE.push_back(world_->CreateObject("Button"));
        }
        Frame();
        return page;
    }
    template <class Page>
    static std::string Buttons(const Page* page) {
        // One character per button in list order, so "1011" means that only the second button is
        // hidden.
        std::string s;
        for (const auto& b : page->BTN_UPGRADE) s += b->activeSelf() ? '1' : '0';
        return s;
    }
};

TEST_F(Upgrades, a_new_record_hides_the_potion_button_until_the_capacity_grows) {
    auto* page = MakePage<Upgrade_Potion>(3);
    EXPECT_EQ(page->Label_INFOR_TEXT[1]->text, "Potion capacity: 2");
    EXPECT_EQ(page->Label_LV_TEXT[0]->text, "Potions: 2");
    // The new record holds 2 potions with a capacity of 2, so there is no room to buy and the
    // first button is hidden.
    EXPECT_EQ(Buttons(page), "011");
    Record().block_gray = 10;
    page->Upgrade_PU_2();
    EXPECT_EQ(Record().UpgradeLv[2], 1);
    // No frame runs after the purchase, so the handler itself must refresh the labels and bring
    // the potion button back.
    EXPECT_EQ(page->Label_INFOR_TEXT[1]->text, "Potion capacity: 3");
    EXPECT_EQ(Buttons(page), "111");
    EXPECT_EQ(LastMessage(), "Upgrade complete!");
}

TEST_F(Upgrades, the_potion_is_bought_at_the_editor_price_until_the_capacity) {
    // Level 1 raises the capacity to 3, which leaves room for one potion beside the two of a new
    // record.
    Record().UpgradeLv[2] = 1;
    // Made without MakePage so that the price is set before the first frame. The page gets no
    // labels, so it must also cope with empty label lists.
    auto* page = Make<Upgrade_Potion>("Potions");
    page->Price_Potion = 30;
    page->BTN_UPGRADE = {world_->CreateObject("P"), world_->CreateObject("2"),
                         world_->CreateObject("3")};
    Frame();
    // 45 blocks less the price of 30 leave 15.
    Record().block_gray = 45;
    page->Upgrade_PU_1();
    EXPECT_EQ(Record().PotionHave, 3);
    EXPECT_DOUBLE_EQ(Record().block_gray, 15);
    EXPECT_EQ(LastMessage(), "Purchase complete!");
    EXPECT_EQ(Buttons(page), "011") << "three potions fill a capacity of 3";
}

TEST_F(Upgrades, kick_damage_costs_10_then_50_and_shows_10_then_20_percent) {
    auto* page = MakePage<Upgrade_Skill_1>(4);
    // At level 0 this page already shows one step, and each level adds another: +10% here, +20% at
    // level 1.
    EXPECT_EQ(page->Label_INFOR_TEXT[0]->text, "Kick damage +10%");
    EXPECT_EQ(page->Label_INFOR_TEXT[3]->text, "Roll cooldown -5%");
    EXPECT_EQ(page->Label_Price_Upgrade[0]->text, "10");
    Record().block_gray = 10;  // exactly the price
    ClearSounds();
    page->Upgrade_SU2_1();
    EXPECT_DOUBLE_EQ(Record().block_gray, 0);
    EXPECT_EQ(Record().UpgradeLv[10], 1);
    EXPECT_EQ(page->Label_LV_TEXT[0]->text, "LV.1");
    EXPECT_EQ(page->Label_INFOR_TEXT[0]->text, "Kick damage +20%");
    EXPECT_EQ(page->Label_Price_Upgrade[0]->text, "50");
    EXPECT_EQ(Sounds("ui_mine_upgrade"), 1) << "UI sound 4";
    // The purchase was saved: a restart reads it back.
    Restart();
    EXPECT_EQ(Record().UpgradeLv[10], 1);
    EXPECT_DOUBLE_EQ(Record().block_gray, 0);
}

TEST_F(Upgrades, too_few_gray_blocks_change_nothing_and_are_refused) {
    auto* page = MakePage<Upgrade_Speacial>(4);
    // One block short of the first price of 10.
    Record().block_gray = 9;
    ClearSounds();
    page->Upgrade_SU_3();
    EXPECT_EQ(Record().UpgradeLv[6], 0);
    EXPECT_DOUBLE_EQ(Record().block_gray, 9);
    EXPECT_EQ(LastMessage(), "Not enough gray blocks.");
    EXPECT_EQ(Sounds("ui_refusal"), 1);
}

TEST_F(Upgrades, level_10_hides_only_that_button) {
    // Both levels are set before the page is made, so its first frame shows them. On this page
    // button 1 belongs to UpgradeLv[5] and button 2 to UpgradeLv[6].
    Record().UpgradeLv[5] = 9;
    Record().UpgradeLv[6] = 3;
    auto* page = MakePage<Upgrade_Speacial>(4);
    EXPECT_EQ(page->Label_INFOR_TEXT[1]->text, "Gold bonus +45%");
    // The price is level * level * 40 + 10: 3250 at level 9, and on the same rule 10 at level 0
    // and 50 at level 1.
    EXPECT_EQ(page->Label_Price_Upgrade[1]->text, std::to_string(9 * 9 * 40 + 10));
    Record().block_gray = 100000;
    page->Upgrade_SU_2();
    EXPECT_EQ(Record().UpgradeLv[5], 10);
    EXPECT_EQ(Buttons(page), "1011");
    EXPECT_EQ(Record().UpgradeLv[6], 3);
    EXPECT_EQ(page->Label_LV_TEXT[2]->text, "LV.3");
}

TEST_F(Upgrades, upgrade_2_opens_the_third_page_with_its_tab_green) {
    engine::Prefs::SetInt(pref::kUPGRADE, 2);
    auto* screen = Make<Upgrade_Script>("Upgrade");
    for (int i = 0; i < 3; ++i) {
        screen->UI_UPGRADE.push_back(world_->CreateObject("Page"));
        screen->Sprite_Upside.push_back(Make<engine::UISprite>("Tab"));
    }
    Frame();
    // Here g needs full green and no red; any other tab colour counts as w.
    const auto shown = [&] {
        std::string s;
        for (int i = 0; i < 3; ++i) {
            s += screen->UI_UPGRADE[i]->activeSelf() ? '1' : '0';
            s += screen->Sprite_Upside[i]->color.g == 1 && screen->Sprite_Upside[i]->color.r == 0
                     ? 'g'
                     : 'w';
        }
        return s;
    };
    EXPECT_EQ(shown(), "0w0w1g");
    // Opening the screen may already have made host calls, so the test compares the count before
    // and after the press.
    const int placements = static_cast<int>(host_->methods.size());
    screen->SelectUpgrade(0);
    EXPECT_EQ(shown(), "1g0w0w");
    EXPECT_EQ(static_cast<int>(host_->methods.size()), placements + 1);
    EXPECT_EQ(host_->methods.back(), "ShowYS");
}

TEST_F(Upgrades, bought_roll_and_kick_cooldown_levels_shorten_the_battle_cooldowns) {
    auto* page = MakePage<Upgrade_Skill_1>(4);
    // Exactly enough for the three purchases: roll costs 10 and then 50, and the first kick level
    // costs 10.
    Record().block_gray = 10 + 50 + 10;
    page->Upgrade_SU2_4();  // roll: level 1
    LetMessageGo();
    page->Upgrade_SU2_4();  // roll: level 2, 15 %
    LetMessageGo();
    page->Upgrade_SU2_2();  // kick: level 1, 10 %
    ASSERT_EQ(Record().UpgradeLv[13], 2);
    ASSERT_EQ(Record().UpgradeLv[11], 1);
    // The battle reads the record as it starts.
    Restart();
    auto* player = world_->CreateObject("Player")->AddComponent<DemoFppCharaCS>();
    // The battle is handed no pointer to the player, so the shared instance is set before it reads
    // the record.
    DemoFppCharaCS::instance = player;
    auto* battle = world_->CreateObject("Game")->AddComponent<Game_Script>();
    battle->UserData_Get_Start();
    // Roll at level 2 takes 15 % off 5, which gives 4.25; kick at level 1 takes 10 % off, which
    // gives 4.5.
    EXPECT_FLOAT_EQ(player->Skill1_ColdDown, 5 - 15 * 5.0f / 100);
    EXPECT_FLOAT_EQ(player->Skill3_ColdDown, 5 - 10 * 5.0f / 100);
}

}  // namespace
