// The ad bridge hands every placement to the host by name, at once, and rewarded videos with
// the object and message that will receive the reward.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "game/services/ADManager.h"

namespace {

// Swaps the process-wide host for a recording one, so that the tests can compare what the ad
// bridge asked for with the exact list of names expected. The earlier host is kept during the test
// and put back afterwards, and the log is emptied first so that a match can only come from the
// current test.
class ADManagerTest : public testing::Test {
protected:
    void SetUp() override {
        auto host = std::make_unique<engine::RecordingHost>();
        // Taken before the move below, which leaves the local pointer empty. It does not own the
        // host.
        recorder = host.get();
        previous = engine::Host::Use(std::move(host));
        engine::DebugLog::Clear();
    }
    void TearDown() override { engine::Host::Use(std::move(previous)); }

    engine::RecordingHost* recorder = nullptr;
    std::unique_ptr<engine::Host> previous;
};

}  // namespace

TEST_F(ADManagerTest, each_placement_asks_the_host_for_the_method_of_its_name_and_logs_it) {
    ADManager& ads = ADManager::Instance();
    EXPECT_EQ(&ads, &ADManager::Instance());  // one bridge
    ads.ShowYS();
    ads.TestShowYS();
    ads.TestShowCP();
    ads.ShowCtrl();
    ads.ShowPause();
    ads.ShowStartGame();
    ads.ShowDie();
    ads.ExitGame();
    // The order of the calls counts as well. ExitGame is the one call here whose placement name,
    // "Exit", differs from the method's name.
    EXPECT_EQ(recorder->methods,
              (std::vector<std::string>{"ShowYS", "TestShowYS", "TestShowCP", "ShowCtrl",
                                        "ShowPause", "ShowStartGame", "ShowDie", "Exit"}));
    EXPECT_TRUE(recorder->rewarded.empty());
    EXPECT_TRUE(engine::DebugLog::Contains("ADManager: ShowPause"));
}

TEST_F(ADManagerTest, a_rewarded_video_names_the_object_and_message_that_receive_the_reward) {
    ADManager::Instance().ShowVideo("Gem", "Shop_Scrpt", "AdsGem");
    ADManager::Instance().ShowVideo("FreeGold", "REELCASTADS", "AdsGold");
    // A rewarded video is recorded in both lists, so its name appears among the plain methods too.
    EXPECT_EQ(recorder->methods, (std::vector<std::string>{"Gem", "FreeGold"}));
    using R = engine::RecordingHost::Rewarded;
    EXPECT_EQ(recorder->rewarded, (std::vector<R>{{"Gem", "Shop_Scrpt", "AdsGem"},
                                                  {"FreeGold", "REELCASTADS", "AdsGold"}}));
}

TEST_F(ADManagerTest, a_host_without_videos_takes_a_rewarded_placement_as_a_plain_one) {
    // The recording host returned here is destroyed at once, so recorder must not be used from now
    // on and the result is read from the log.
    engine::Host::Use(nullptr);  // the desktop's logging host
    ADManager::Instance().ShowVideo("Weapon", "REELCASTADS", "ADSWeapon");
    EXPECT_TRUE(engine::DebugLog::Contains("Host: Weapon"));
}
