// The rewarded offers, the interstitial gates and the offerwall receivers: what a watched
// video pays and how often, and when an interstitial is asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "app/SimulatedAdsHost.h"
#include "engine/core/Message.h"
#include "game/data/PrefKeys.h"
#include "game/services/ADManager.h"
#include "game/services/FullAD.h"
#include "game/services/FullAD_InGame_KTB.h"
#include "game/services/OfferA.h"
#include "game/services/ReelcastAds.h"
#include "tests/game/meta/shop/ShopWorld.h"

namespace {

class RewardedOffers : public test::ShopWorld {
protected:
    // The free-gold screen as a scene carries it: the receiver "REELCASTADS" and its buttons.
    ReelcastAds_Marlowbay2* FreeGoldScreen() {
        engine::SceneObject* o = world_->CreateObject("REELCASTADS");
        auto* ads = o->AddComponent<ReelcastAds_Marlowbay2>();
        ads->GiveGold = 500;
        ads->FREEGOLDOB = world_->CreateObject("FreeGold");
        ads->FREEGOLDOB_GRAY = world_->CreateObject("FreeGoldGray");
        Frame();
        Frame();  // LoadADS waits one frame
        return ads;
    }
    int Requests(const std::string& method) const {
        return static_cast<int>(std::count(host_->methods.begin(), host_->methods.end(), method));
    }
};

}  // namespace

TEST_F(RewardedOffers, free_gold_pays_once_per_run_and_is_offered_again_after_a_restart) {
    engine::Prefs::SetInt(kReelcastAdsKey, 0);  // the start-up reset
    ReelcastAds_Marlowbay2* ads = FreeGoldScreen();
    EXPECT_TRUE(ads->FREEGOLDOB->activeSelf());
    EXPECT_FALSE(ads->FREEGOLDOB_GRAY->activeSelf());
    ads->ViewViedeo();
    ASSERT_EQ(host_->rewarded.size(), 1u);
    EXPECT_EQ(host_->rewarded[0],
              (engine::RecordingHost::Rewarded{"FreeGold", "REELCASTADS", "AdsGold"}));
    const double before = Record().gold;
    // The host answers twice (a replayed message): one payout.
    for (int i = 0; i < 2; ++i)
        engine::SendMessage(engine::Find("REELCASTADS").Get(), kAdsGold,
                            engine::Delivery::Required);
    EXPECT_EQ(Record().gold, before + 500);
    EXPECT_EQ(LastMessage(), "You got 500 gold!");
    EXPECT_EQ(engine::Prefs::GetInt(kReelcastAdsKey), 1);
    EXPECT_FALSE(ads->FREEGOLDOB->activeSelf());

    // Another screen of the same run keeps the offer hidden.
    NewWorld();
    StartServices();
    EXPECT_FALSE(FreeGoldScreen()->FREEGOLDOB->activeSelf());
    // A new run: the start-up clears the flag and the offer is back.
    engine::Prefs::SetInt(kReelcastAdsKey, 0);
    NewWorld();
    StartServices();
    EXPECT_TRUE(FreeGoldScreen()->FREEGOLDOB->activeSelf());
}

TEST_F(RewardedOffers, the_simulating_host_answers_the_three_videos_with_their_rewards) {
    FreeGoldScreen();
    auto simulated = std::make_unique<app::SimulatedAdsHost>();
    app::SimulatedAdsHost* sim = simulated.get();
    auto recording = engine::Host::Use(std::move(simulated));
    const double gold = Record().gold;
    ADManager::Instance().ShowVideo("FreeGold", "REELCASTADS", "AdsGold");
    ADManager::Instance().ShowVideo("Interstitial", "REELCASTADS", "AdsGold");  // no video
    EXPECT_EQ(Record().gold, gold);  // not before the video has been watched
    sim->Update();
    EXPECT_EQ(Record().gold, gold + 500);
    sim->Update();
    EXPECT_EQ(Record().gold, gold + 500);
    engine::Host::Use(std::move(recording));
}

TEST_F(RewardedOffers, single_and_chance_offers_pay_at_the_button) {
    engine::Prefs::SetInt(kReelcastAdsKey, 0);
    auto* single = Make<ReelcastAds_Marlowbay>("Single");
    single->GiveGold = 300;
    single->FREEGOLDOB = world_->CreateObject("SingleButton");
    Frame();
    EXPECT_TRUE(single->FREEGOLDOB->activeSelf());
    const double before = Record().gold;
    single->ViewViedeo();
    single->ViewViedeo();
    EXPECT_EQ(Record().gold, before + 300);
    EXPECT_EQ(LastMessage(), "You got 300 gold!");
    EXPECT_TRUE(engine::DebugLog::Contains("Tracking 9"));

    // Persent 100 shows the chance offer on every roll; 0 only on a roll of 0.
    for (int seed = 0; seed < 40; ++seed) {
        engine::Random::Seed(seed);
        auto* chance = Make<ReelcastAds_Marlowbay_game>("Chance");
        chance->Persent = 100;
        chance->FREEGOLDOB = world_->CreateObject("ChanceButton");
        Frame();
        EXPECT_TRUE(chance->FREEGOLDOB->activeSelf()) << chance->randnum;
        chance->Persent = 0;
        chance->Start();
        EXPECT_EQ(chance->FREEGOLDOB->activeSelf(), chance->randnum == 0);
    }
}

TEST_F(RewardedOffers, no_start_up_interstitial_on_the_first_start_and_then_by_chance) {
    engine::Prefs::DeleteKey(kFirstVelmoKey);
    auto* first = Make<FullAD>("FullAD");
    first->PersentAds = 99;
    Frame();
    EXPECT_FALSE(first->ActiveAds);
    EXPECT_EQ(Requests("ReceiveAD"), 0);
    EXPECT_EQ(engine::Prefs::GetInt(kFirstVelmoKey), 1);

    struct Case {
        int persent, minimum, maximum;  // requests in 1000 starts
    } cases[] = {{99, 1000, 1000}, {0, 1, 30}};
    for (const Case& c : cases) {
        host_->methods.clear();
        for (int i = 0; i < 1000; ++i) {
            auto* gate = Make<FullAD>("FullAD");
            gate->PersentAds = c.persent;
            Frame();
            engine::Destroy(&gate->sceneObject());
        }
        EXPECT_GE(Requests("ReceiveAD"), c.minimum) << c.persent;
        EXPECT_LE(Requests("ReceiveAD"), c.maximum) << c.persent;
    }
    // The battle's gate rolls the same way each time it is asked.
    auto* battle = Make<FullAD_InGame_KTB>("Battle");
    battle->PersentAds = 99;
    Frame();
    host_->methods.clear();
    for (int i = 0; i < 50; ++i) battle->ShowAds();
    Frame();
    EXPECT_EQ(Requests("ReceiveAD"), 50);
}

TEST_F(RewardedOffers, an_offerwall_reward_key_pays_once_and_cannot_touch_other_keys) {
    auto* receiver = Make<OfferA_Script>("GemReceiver");
    auto* listener = Make<OfferA_Listener>("Listener");
    listener->SENDGETGOLDOB = &receiver->sceneObject();
    Frame();
    const double gems = Record().gem;
    listener->mOnGetRewardInfo("c", "campaign", "40", "", "reward-1");
    listener->mOnGetRewardInfo("c", "campaign", "40", "", "reward-1");
    EXPECT_EQ(Record().gem, gems + 40);
    EXPECT_EQ(listener->GetGoldTest, 80);  // the overlay counts every delivery
    EXPECT_TRUE(engine::DebugLog::Contains("Tracking 11"));
    LetMessageGo();
    // A key named like a setting pays once and leaves that setting alone.
    engine::Prefs::SetString("Language", "3");
    listener->mOnGetRewardInfo("c", "campaign", "5", "", "Language");
    EXPECT_EQ(Record().gem, gems + 45);
    EXPECT_EQ(engine::Prefs::GetString("Language"), "3");
    // Only whole numbers from 1 to 10,000 gems are paid.
    for (const char* quantity : {"", "x", "-5", "0", "+5", " 5", "5.0", "10001", "99999999999"})
        listener->mOnGetRewardInfo("c", "campaign", quantity, "", std::string("k") + quantity);
    EXPECT_EQ(Record().gem, gems + 45);
    listener->mOnGetRewardInfo("c", "campaign", "10000", "", "k-top");
    EXPECT_EQ(Record().gem, gems + 10045);

    auto* b = Make<OfferB_Script>("OfferB");
    for (int points : {0, -50, 10001, INT_MIN}) b->GetGold(points);
    EXPECT_EQ(Record().gem, gems + 10045) << "offerwall B neither takes gems nor pays too many";
    EXPECT_TRUE(engine::DebugLog::Contains("OfferB: -50 is not an amount from 1 to 10000"));
    b->GetGold(7);
    EXPECT_EQ(Record().gem, gems + 10052);
}

TEST_F(RewardedOffers, the_free_draw_video_is_refused_with_a_full_inventory) {
    ReelcastAds_Marlowbay2* ads = FreeGoldScreen();
    ads->ViewViedeo_WeaponDraw();
    EXPECT_EQ(host_->rewarded.back(),
              (engine::RecordingHost::Rewarded{"Weapon", "REELCASTADS", "ADSWeapon"}));
    Record().WeaponInven_2[99].WeaponNum = 1;   // the last slot of one category is taken
    engine::Prefs::SetInt(pref::kLanguage, 3);  // the first start's Chinese
    engine::SendMessage(engine::Find("REELCASTADS").Get(), kADSWeapon, engine::Delivery::Required);
    EXPECT_EQ(LastMessage(), "库存已满");
}
