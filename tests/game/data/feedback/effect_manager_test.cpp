// System messages through the shipped EffectManager template: a popup of the caller's colour
// with the text, one message per 1.5 s of game time (later calls in that time are dropped),
// and popups that remove themselves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UILabel.h"
#include "game/data/PrefKeys.h"
#include "game/data/feedback/EffectManager.h"

namespace {

// Step of the simulated clock. The 1.5 s lock is 15 such frames at normal speed.
constexpr float kFrame = 0.1f;  // s

// Creates the manager from its shipped template and reads results from the world itself: popups
// are found among the root objects by name, sounds in the record of the null audio service.
class EffectManagerTest : public testing::Test {
protected:
    void SetUp() override {
        previousStore_ = engine::Prefs::Use(engine::MakeMemoryPrefs());
        engine::DebugLog::Clear();
        // The world takes ownership and audio_ stays as a plain pointer for reading the record.
        // The service is added before the template, so it is there when the template's components
        // are created.
        audio_ = world_.AddService(std::make_unique<engine::NullAudio>());
        engine::Template t = engine::Template::Load("feedback/EffectManager");
        ASSERT_TRUE(t);
        world_.Instantiate(t);
        ASSERT_TRUE(EffectManager::instance);
        effects_ = EffectManager::instance.Get();
    }
    void TearDown() override {
        // The time scale is static and outlives the world. Resetting it here keeps a stopped clock
        // out of the next test, even if a test ends early.
        engine::Time::timeScale = 1;
        engine::Prefs::Use(std::move(previousStore_));
    }

    // Advances by whole frames of unscaled time. Adding 0.5 rounds to the nearest count: if 1.4 /
    // 0.1 came out just below 14, plain truncation would run 13 frames and shift the lock checks.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) world_.Frame(kFrame);
    }
    // The popups on screen, oldest first, as "name: text".
    std::vector<std::string> Popups() const {
        std::vector<std::string> shown;
        // Only root objects are searched, so a popup placed under a parent would not be counted.
        for (engine::SceneObject* o : world_.Roots())
            if (o->name.starts_with("SystemMessage"))
                shown.push_back(o->name + ": " +
                                o->GetComponentInChildren<engine::UILabel>()->text);
        return shown;
    }

    std::unique_ptr<engine::PrefsBackend> previousStore_;
    engine::World world_;
    engine::NullAudio* audio_ = nullptr;
    EffectManager* effects_ = nullptr;
};

}  // namespace

TEST_F(EffectManagerTest, a_message_shows_in_its_colour_and_locks_out_others_for_1_5_s) {
    EXPECT_TRUE(effects_->sceneObject().IsKeptAcrossScenes());
    effects_->SystemMessage("Purchase complete.", 1);
    EXPECT_TRUE(effects_->MSGING);
    EXPECT_EQ(Popups(), (std::vector<std::string>{"SystemMessage_1: Purchase complete."}));

    // 14 frames, one short of the end of the lock.
    Run(1.4f);
    effects_->SystemMessage("Not enough gold.", 2);  // within 1.5 s: dropped
    EXPECT_EQ(Popups(), (std::vector<std::string>{"SystemMessage_1: Purchase complete."}));

    Run(0.1f);  // 1.5 s since the first
    EXPECT_FALSE(effects_->MSGING);
    effects_->SystemMessage("Not enough gold.", 2);
    // Only the newest popup is compared, as the first one may still be on screen.
    EXPECT_EQ(Popups().back(), "SystemMessage_2: Not enough gold.");
    EXPECT_FALSE(engine::DebugLog::Contains("has no receiver"));
}

TEST_F(EffectManagerTest, the_lock_runs_on_game_time_and_stands_still_while_it_is_stopped) {
    effects_->SystemMessage("Wave 3", 5);
    engine::Time::timeScale = 0.5f;
    // 20 frames of 0.1 s at half speed use up 1.0 s of the 1.5 s lock.
    Run(2.0f);  // 1 s of game time
    EXPECT_TRUE(effects_->MSGING);
    engine::Time::timeScale = 0;
    // 30 frames at scale 0 add nothing, so 0.5 s of the lock remains.
    Run(3.0f);
    EXPECT_TRUE(effects_->MSGING);
    engine::Time::timeScale = 1;
    // Five frames at full speed bring the sum to 1.0 + 0 + 0.5 = 1.5 s and open the lock.
    Run(0.5f);
    EXPECT_FALSE(effects_->MSGING);
}

TEST_F(EffectManagerTest, popups_remove_themselves_and_an_empty_text_shows_empty) {
    effects_->SystemMessage("", 0);
    EXPECT_EQ(Popups(), (std::vector<std::string>{"SystemMessage_0: "}));
    Run(1.6f);  // the popup holds, rises while fading, and goes
    EXPECT_TRUE(Popups().empty());
}

TEST_F(EffectManagerTest, a_colour_without_a_popup_shows_nothing_says_so_and_locks_nothing) {
    // One number lies between used colours and the other beyond them; both must be refused without
    // setting MSGING.
    effects_->SystemMessage("lost", 3);  // no caller uses 3 or 4
    effects_->SystemMessage("lost", 9);
    EXPECT_TRUE(Popups().empty());
    EXPECT_FALSE(effects_->MSGING);
    EXPECT_TRUE(engine::DebugLog::Contains(
        "EffectManager.SystemMessage: no message template 3 for \"lost\""));
    // Follows without any frame, so it can only show if the refused calls left the lock open.
    effects_->SystemMessage("shown", 1);
    EXPECT_EQ(Popups().size(), 1u);
}

TEST_F(EffectManagerTest, the_shipped_sounds_sit_at_the_indices_the_screens_use) {
    // The position in this list is the index the callers pass. The null entry keeps index 5 silent
    // and ui_mine_tap at 6; closing the gap would shift the last sound.
    const char* expected[] = {"ui_click",        "ui_success", "ui_refusal", "ui_equip",
                              "ui_mine_upgrade", nullptr,      "ui_mine_tap"};
    for (int index = 0; index < 7; ++index) {
        // Cleared for each index, so the count of one below belongs to this call alone.
        audio_->ClearRecord();
        effects_->AudioPlay(index);
        if (!expected[index]) {
            EXPECT_TRUE(audio_->Played().empty()) << index;
            continue;
        }
        ASSERT_EQ(audio_->Played().size(), 1u) << index;
        EXPECT_EQ(audio_->Played()[0].clip, expected[index]);
    }
}
