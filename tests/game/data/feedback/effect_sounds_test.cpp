// The effect-sound switch "EFFECT_": interface and battle sounds play their clip by index
// unless the switch is set at the moment of the sound; scene-local effect sources start muted
// when created while it is set. What played is read from the null audio backend's record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "game/data/PrefKeys.h"
#include "game/data/feedback/EFFECT_GAME.h"
#include "game/data/feedback/EffectManager.h"
#include "game/data/feedback/EffectManager_Ingame.h"

namespace {

std::vector<engine::AudioClip> Clips(std::initializer_list<const char*> names) {
    std::vector<engine::AudioClip> clips;
    for (const char* n : names) clips.emplace_back(n);
    return clips;
}

class EffectSoundsTest : public testing::Test {
protected:
    void SetUp() override {
        previousStore_ = engine::Prefs::Use(engine::MakeMemoryPrefs());
        engine::DebugLog::Clear();
        audio_ = world_.AddService(std::make_unique<engine::NullAudio>());
    }
    void TearDown() override { engine::Prefs::Use(std::move(previousStore_)); }

    // A component of type T on an object with an audio source, given its sounds.
    template <class T>
    T* WithSounds(std::vector<engine::AudioClip> clips) {
        engine::SceneObject* o = world_.CreateObject(engine::TypeNameOf<T>());
        o->AddComponent<engine::AudioSource>();
        T* t = o->AddComponent<T>();
        t->AudioSound_ = std::move(clips);
        return t;
    }
    std::vector<std::string> PlayedClips() const {
        std::vector<std::string> names;
        for (const engine::PlayedSound& p : audio_->Played())
            names.push_back(p.clip + (p.oneShot ? "" : " (not a one-shot)"));
        return names;
    }

    std::unique_ptr<engine::PrefsBackend> previousStore_;
    engine::World world_;
    engine::NullAudio* audio_ = nullptr;
};

}  // namespace

TEST_F(EffectSoundsTest, interface_and_battle_sounds_play_by_index_unless_switched_off_right_then) {
    auto* ui = WithSounds<EffectManager>(Clips({"ui_click", "ui_success", "ui_refusal"}));
    auto* battle = WithSounds<EffectManager_Ingame>(Clips({"", "kick", "reload"}));
    ui->AudioPlay(2);
    ui->AudioPlay(2);  // overlapping sounds are allowed
    battle->AudioPlay(1);
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"ui_refusal", "ui_refusal", "kick"}));
    EXPECT_EQ(audio_->Played()[0].object, "EffectManager");  // on its own object's source

    for (int off : {1, -1, 2}) {
        engine::Prefs::SetInt(pref::kEFFECT_, off);
        ui->AudioPlay(0);
        battle->AudioPlay(2);
    }
    EXPECT_EQ(audio_->Played().size(), 3u);

    engine::Prefs::SetInt(pref::kEFFECT_, 0);  // back on: the next sound plays
    battle->AudioPlay(2);
    EXPECT_EQ(PlayedClips().back(), "reload");
}

TEST_F(EffectSoundsTest, an_index_without_a_clip_plays_nothing_and_says_so) {
    auto* ui = WithSounds<EffectManager>(Clips({"ui_click"}));
    ui->AudioPlay(1);
    ui->AudioPlay(-1);
    EXPECT_TRUE(audio_->Played().empty());
    EXPECT_TRUE(engine::DebugLog::Contains("EffectManager.AudioPlay: no sound 1 (1 set)"));

    auto* battle = WithSounds<EffectManager_Ingame>(Clips({"", "kick"}));
    battle->AudioPlay(0);  // an unused index left empty
    EXPECT_TRUE(audio_->Played().empty());
}

TEST_F(EffectSoundsTest, a_scene_local_source_starts_muted_only_when_created_with_effects_off) {
    auto makeSource = [this] {
        engine::SceneObject* o = world_.CreateObject("Gun");
        auto* source = o->AddComponent<engine::AudioSource>();
        o->AddComponent<EFFECT_GAME>();
        return source;
    };
    engine::AudioSource* before = makeSource();
    engine::Prefs::SetInt(pref::kEFFECT_, 1);
    engine::AudioSource* after = makeSource();
    EXPECT_FALSE(before->mute);  // the switch is read at creation only
    EXPECT_TRUE(after->mute);
    EXPECT_EQ(after->sceneObject().GetComponent<EFFECT_GAME>()->thisaudio.Get(), after);

    after->PlayOneShot(engine::AudioClip("gun_rifle"));
    EXPECT_EQ(audio_->CountPlayed("gun_rifle"), 1);
    EXPECT_EQ(audio_->CountPlayed("gun_rifle", /*audible=*/true), 0);
}
