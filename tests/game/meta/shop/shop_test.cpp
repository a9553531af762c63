// The shop: tabs, the four gold packs, the gem video, the reward log with its screen, and the
// coupon answers.
#include <gtest/gtest.h>

#include "engine/core/Message.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UISprite.h"
#include "game/data/PrefKeys.h"
#include "game/meta/shop/Coupon_Test.h"
#include "game/meta/shop/RewardManager.h"
#include "game/meta/shop/RewardScene.h"
#include "game/meta/shop/Shop_Script.h"
#include "tests/game/meta/shop/ShopWorld.h"

namespace {

// Drives the shop, the reward log and the coupon answers by calling their methods directly on a
// new record. The fixture makes the reward log first, so a purchase finds it when it writes its
// line. A test then sets gems, gold or the language, calls a handler, and reads the outcome from
// the record, the last message, the sounds and the stored log keys. Tests that restart go on with
// the reloaded record, and where they need the log again they make a new one instead of using
// log_.
class Shop : public test::ShopWorld {
protected:
    void SetUp() override {
        ShopWorld::SetUp();
        SetUpNewRecord(Record());
        log_ = Make<RewardManager>("RewardManager");
        Frame();
    }
    // Gives each page index one tab and one page, since Shown walks both lists with the same
    // index. The lists are filled before the frame because the opening page is already chosen when
    // this returns; a test that wants another page sets pref::kSHOP before the call.
    Shop_Script* MakeShop(int pages = 3) {
        auto* shop = Make<Shop_Script>("Shop_Scrpt");
        for (int i = 0; i < pages; ++i) {
            shop->SPRITE_BTN.push_back(Make<engine::UISprite>("Tab"));
            shop->UI_SHOP.push_back(world_->CreateObject("Page"));
        }
        Frame();
        return shop;
    }
    // Writes two characters per page: 1 or 0 for an open or hidden page, then g when its tab has
    // no red, else w. With three pages and the last one open this gives "0w0w1g".
    static std::string Shown(const Shop_Script* shop) {
        std::string s;
        for (std::size_t i = 0; i < shop->UI_SHOP.size(); ++i) {
            s += shop->UI_SHOP[i]->activeSelf() ? '1' : '0';
            s += shop->SPRITE_BTN[i]->color.r == 0 ? 'g' : 'w';
        }
        return s;
    }

    RewardManager* log_ = nullptr;
};

TEST_F(Shop, pack_0_refuses_19_gems_and_sells_500_gold_for_20) {
    auto* shop = MakeShop();
    Record().gem = 19;
    ClearSounds();
    shop->GetGold(0);
    EXPECT_DOUBLE_EQ(Record().gem, 19);
    EXPECT_DOUBLE_EQ(Record().gold, 0);
    EXPECT_EQ(LastMessage(), "Not enough gems.");
    EXPECT_EQ(Sounds("ui_refusal"), 1);
    // A refused purchase leaves the log empty as well as the balances.
    EXPECT_EQ(engine::Prefs::GetString(pref::kRM[0]), "");
    // The refusal has to leave the screen first, or the success message below could not take its
    // place.
    LetMessageGo();
    Record().gem = 20;
    shop->GetGold(0);
    EXPECT_DOUBLE_EQ(Record().gem, 0);
    EXPECT_DOUBLE_EQ(Record().gold, 500);
    EXPECT_EQ(LastMessage(), "You got 500 gold!");
    EXPECT_EQ(Sounds("ui_success"), 1);
    // Only the end is compared, because a log entry opens with a time in brackets that changes
    // from run to run.
    EXPECT_TRUE(engine::Prefs::GetString(pref::kRM[0]).ends_with(") BUY GOLD : +500"));
    // Valid packs are 0 to 3, so these two indexes lie just outside each end.
    shop->GetGold(4);
    shop->GetGold(-1);
    EXPECT_DOUBLE_EQ(Record().gold, 500) << "no such pack";
    Restart();
    EXPECT_DOUBLE_EQ(Record().gold, 500) << "saved at once";
}

TEST_F(Shop, every_pack_pays_its_gold_for_its_gems_and_says_so_in_the_players_language) {
    const struct {
        int pack, gold, gems, language;
        const char* message;
        const char* logLine;  // written in the language of the moment
    } packs[] = {{1, 2500, 100, 3, "获得2500金币", "购买金币：+2500"},
                 {2, 25000, 1000, 0, "You got 25000 gold!", "BUY GOLD : +25000"},
                 {3, 125000, 5000, 9, "125000 Gold erhalten!", "Gold gekauft: +125000"}};
    auto* shop = MakeShop();
    for (const auto& p : packs) {
        engine::Prefs::SetInt(pref::kLanguage, p.language);
        // The player holds exactly the price and no gold, so the zero gems and the gold left
        // afterwards are the pack's own figures.
        Record().gem = p.gems;
        Record().gold = 0;
        shop->GetGold(p.pack);
        EXPECT_DOUBLE_EQ(Record().gem, 0) << p.pack;
        EXPECT_DOUBLE_EQ(Record().gold, p.gold) << p.pack;
        EXPECT_EQ(LastMessage(), p.message);
        EXPECT_TRUE(log_->DebugText[0].ends_with(p.logLine)) << log_->DebugText[0];
        LetMessageGo();
    }
}

TEST_F(Shop, shop_2_opens_the_third_page_and_its_own_tab_does_nothing) {
    engine::Prefs::SetInt(pref::kSHOP, 2);
    auto* shop = MakeShop();
    EXPECT_EQ(Shown(shop), "0w0w1g");
    // Calls recorded while the shop opened are dropped, so the list below holds only what the tab
    // presses cause.
    host_->methods.clear();
    ClearSounds();
    shop->SelectBtn(2);
    EXPECT_TRUE(host_->methods.empty());
    EXPECT_EQ(Sounds("ui_click"), 0);
    shop->SelectBtn(0);
    EXPECT_EQ(Shown(shop), "1g0w0w");
    EXPECT_EQ(host_->methods, std::vector<std::string>{"ShowYS"});
    EXPECT_EQ(Sounds("ui_click"), 1);
}

TEST_F(Shop, the_gem_video_pays_200_gems_through_the_hosts_answer) {
    auto* shop = MakeShop();
    shop->ShowGemVideo();
    ASSERT_EQ(host_->rewarded.size(), 1u);
    // The request carries an object name and a message name, and the reward comes back by that
    // route. The name must therefore match the one MakeShop gives its object.
    EXPECT_EQ(host_->rewarded[0].method, "Gem");
    EXPECT_EQ(host_->rewarded[0].rewardObject, "Shop_Scrpt");
    EXPECT_EQ(host_->rewarded[0].rewardMessage, "AdsGem");
    EXPECT_DOUBLE_EQ(Record().gem, 0) << "nothing before the video is watched";
    // The test plays the host here and sends the reward message to the named object, as after a
    // watched video.
    engine::SendMessage(world_->Find("Shop_Scrpt").Get(), kAdsGem, engine::Delivery::Required);
    EXPECT_DOUBLE_EQ(Record().gem, 200);
    EXPECT_EQ(LastMessage(), "You got 200 gems!");
    EXPECT_EQ(log_->DebugText[0], "") << "the video adds no log entry";
}

TEST_F(Shop, eleven_purchases_leave_the_last_ten_newest_first_across_a_restart) {
    // Eleven entries go into ten slots: entry 11 ends in slot 0, entry 2 in slot 9, and entry 1
    // drops out.
    for (int i = 1; i <= 11; ++i) log_->GetData("entry " + std::to_string(i));
    EXPECT_TRUE(log_->DebugText[0].ends_with(") entry 11"));
    EXPECT_TRUE(log_->DebugText[0].starts_with("("));
    EXPECT_TRUE(engine::Prefs::GetString(pref::kRM[9]).ends_with(") entry 2"));
    // Through the packs: the eleventh purchase pushes the first one out.
    auto* shop = MakeShop();
    // Eleven packs at 20 gems need 220 gems and pay 11 * 500 = 5500 gold. They also push all the
    // numbered entries out, so every key must hold a purchase line.
    Record().gem = 20 * 11;
    for (int i = 0; i < 11; ++i) shop->GetGold(0);
    EXPECT_DOUBLE_EQ(Record().gold, 5500);
    for (const auto& key : pref::kRM)
        EXPECT_TRUE(engine::Prefs::GetString(key).ends_with(") BUY GOLD : +500")) << key;
    Restart();
    auto* again = Make<RewardManager>("RewardManager");
    auto* screen = Make<RewardScene>("Log");
    // One label for each of the ten log slots, added before the frame that fills them from the
    // log.
    for (int i = 0; i < 10; ++i) screen->Label_Reard.push_back(Make<engine::UILabel>("Line"));
    screen->BackScene = "3_Lobby";
    Frame();
    EXPECT_TRUE(again->DebugText[9].ends_with(") BUY GOLD : +500"));
    EXPECT_EQ(screen->Label_Reard[9]->text, again->DebugText[9]);
    // Set by hand so that the flag cleared by Toback can be seen.
    again->ShowText = true;
    screen->Toback();
    EXPECT_FALSE(again->ShowText);
    PressBack();
    Frame();
    EXPECT_EQ(Scene(), "3_Lobby");
}

TEST_F(Shop, a_coupon_for_50_gems_credits_them_and_a_failure_or_an_unbounded_grant_pays_nothing) {
    auto* coupon = Make<Coupon_Test>("Coupon");
    Record().gem = 3;
    coupon->mOnSendCouponSucceed("ok", "gem50", "Gems", 50);
    EXPECT_DOUBLE_EQ(Record().gem, 53);
    EXPECT_EQ(LastMessage(), "+50 Gems");
    LetMessageGo();
    // A negative quantity marks a failure, and the first argument is then shown as its reason.
    coupon->mOnSendCouponSucceed("used", "gem50", "Gems", -50);
    for (std::int64_t quantity :
         {std::int64_t{0}, std::int64_t{10001}, std::int64_t{9000000000000000000}})
        coupon->mOnSendCouponSucceed("too much", "gem", "Gems", quantity);
    EXPECT_DOUBLE_EQ(Record().gem, 53) << "a negative grant takes nothing, nor a huge one pays";
    // The three refused grants came while this message was still up, so its text stays.
    EXPECT_EQ(LastMessage(), "Failed: used");
    LetMessageGo();
    coupon->SendCoupon("ABC");  // no service address is set
    engine::Prefs::SetInt(pref::kLanguage, 3);
    LetMessageGo();
    coupon->SendCoupon("ABC");
    EXPECT_EQ(LastMessage(), "失败 : coupon service unavailable") << "Chinese keeps its text";
    Restart();
    EXPECT_DOUBLE_EQ(Record().gem, 53);
}

}  // namespace
