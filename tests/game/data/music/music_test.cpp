// The menu music across scene loads and the battle music, under the music switch "bgmoff"
// and the hand-over "bgm", over the fixture scenes Boot (the kept menu music), Lobby (a menu
// scene) and Battle (its own music, one of two clips). What played is read from the null
// audio backend's record.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Content.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "game/data/PrefKeys.h"
#include "game/data/music/BGM_GAME.h"
#include "game/data/music/BGM_MANAGER.h"

namespace {

class MusicTest : public testing::Test {
protected:
    void SetUp() override {
        previousStore_ = engine::Prefs::Use(engine::MakeMemoryPrefs());
        savedContent_ = engine::ContentDir();
        engine::SetContentDir(std::string(BULWARK_TEST_FIXTURES) + "/sound");
        engine::Random::Seed(11);
        world_ = std::make_unique<engine::World>();
        audio_ = world_->AddService(std::make_unique<engine::NullAudio>());
    }
    void TearDown() override {
        world_.reset();
        engine::SetContentDir(savedContent_);
        engine::Prefs::Use(std::move(previousStore_));
    }

    // Loads the scene and runs its first frame.
    void Enter(const char* scene) {
        ASSERT_TRUE(world_->scenes().LoadNow(scene));
        world_->Frame(1 / 60.f);
    }
    engine::AudioSource& MenuMusic() const { return *BGM_MANAGER::instance->thisaudio; }
    int MenuStarts(bool audible = false) const {
        return audio_->CountPlayed("music_menu", audible);
    }
    int BattleStarts(bool audible = false) const {
        return audio_->CountPlayed("music_battle", audible) +
               audio_->CountPlayed("music_boss", audible);
    }

    std::unique_ptr<engine::World> world_;
    engine::NullAudio* audio_ = nullptr;
    std::unique_ptr<engine::PrefsBackend> previousStore_;
    std::string savedContent_;
};

}  // namespace

TEST_F(MusicTest, the_menu_music_survives_scene_loads_restarts_in_menus_and_mutes_in_battle) {
    Enter("Boot");
    ASSERT_TRUE(BGM_MANAGER::instance);
    BGM_MANAGER* manager = BGM_MANAGER::instance.Get();
    EXPECT_EQ(engine::Prefs::GetInt(pref::kbgm), 0);
    EXPECT_EQ(MenuStarts(true), 1);
    EXPECT_TRUE(MenuMusic().isPlaying());

    Enter("Lobby");  // entering a menu scene starts the menu music from its beginning
    EXPECT_EQ(BGM_MANAGER::instance.Get(), manager);
    EXPECT_EQ(MenuStarts(true), 2);
    EXPECT_FALSE(MenuMusic().mute);

    Enter("Battle");
    EXPECT_EQ(engine::Prefs::GetInt(pref::kbgm), 1);
    EXPECT_EQ(MenuStarts(), 3);
    EXPECT_EQ(MenuStarts(true), 2);  // restarted muted
    EXPECT_TRUE(MenuMusic().mute);
    EXPECT_EQ(BattleStarts(true), 1);
    ASSERT_TRUE(BGM_GAME::instance);
    BGM_GAME::instance->OFFBGM();  // the player died or cleared the stage
    EXPECT_TRUE(BGM_GAME::instance->thisaudio->mute);

    Enter("Lobby");
    EXPECT_FALSE(BGM_GAME::instance);  // gone with its battle
    EXPECT_EQ(MenuStarts(true), 3);
    EXPECT_FALSE(MenuMusic().mute);
}

TEST_F(MusicTest, with_music_off_nothing_is_heard_in_the_menus_or_in_battle_and_back) {
    engine::Prefs::SetInt(pref::kbgmoff, 1);
    Enter("Boot");
    EXPECT_TRUE(MenuMusic().mute);
    EXPECT_EQ(MenuStarts(), 0);  // muted, never started
    Enter("Lobby");
    Enter("Battle");
    EXPECT_EQ(BattleStarts(), 1);
    EXPECT_TRUE(BGM_GAME::instance->thisaudio->mute);  // the battle music starts muted
    Enter("Lobby");
    EXPECT_TRUE(MenuMusic().mute);
    EXPECT_EQ(MenuStarts(true) + BattleStarts(true), 0);

    // Switching music on in the lobby: the switch writes "bgmoff" and re-applies.
    engine::Prefs::SetInt(pref::kbgmoff, 0);
    BGM_MANAGER::instance->SetBgm();
    EXPECT_FALSE(MenuMusic().mute);
    EXPECT_EQ(MenuStarts(true), 1);
}

TEST_F(MusicTest, the_menu_music_follows_the_hand_over_and_the_switch_as_a_table) {
    Enter("Boot");
    struct Case {
        int bgm, bgmoff;
        bool muteBefore;
        bool muteAfter, restarted;
    };
    const Case cases[] = {
        {0, 0, true, false, true},                                // a menu scene with music on
        {0, 1, false, true, false},                               // music off: muted where it is
        {0, 5, false, true, false},                               // any value but 0 is off
        {1, 0, false, true, true},                                // a battle: restarted muted
        {1, 1, false, true, true},  {2, 0, false, false, false},  // unknown hand-over: nothing
        {-1, 0, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("bgm " + std::to_string(c.bgm) + ", bgmoff " + std::to_string(c.bgmoff));
        engine::Prefs::SetInt(pref::kbgm, c.bgm);
        engine::Prefs::SetInt(pref::kbgmoff, c.bgmoff);
        MenuMusic().mute = c.muteBefore;
        const int before = MenuStarts();
        BGM_MANAGER::instance->SetBgm();
        EXPECT_EQ(MenuMusic().mute, c.muteAfter);
        EXPECT_EQ(MenuStarts() - before, c.restarted ? 1 : 0);
    }
}

TEST_F(MusicTest, the_battle_music_applies_only_the_switch_values_0_and_1) {
    Enter("Battle");
    BGM_GAME& music = *BGM_GAME::instance;
    const struct {
        int bgmoff;
        bool muteBefore, muteAfter;
    } cases[] = {{0, true, false}, {1, false, true}, {2, true, true}, {2, false, false}};
    for (const auto& c : cases) {
        engine::Prefs::SetInt(pref::kbgmoff, c.bgmoff);
        music.thisaudio->mute = c.muteBefore;
        music.SetBgm_Ingame();
        EXPECT_EQ(music.thisaudio->mute, c.muteAfter) << "bgmoff " << c.bgmoff;
    }
}

TEST_F(MusicTest, each_battle_picks_its_music_at_random) {
    std::set<std::string> picked;
    for (int battle = 0; battle < 20; ++battle) {
        Enter("Battle");
        picked.insert(BGM_GAME::instance->thisaudio->clip.name);
    }
    EXPECT_EQ(picked, (std::set<std::string>{"music_battle", "music_boss"}));
    EXPECT_EQ(BattleStarts(true), 20);
}
