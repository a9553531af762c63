// The training stage is deterministic: one seed and one scripted input (walk, mouse-look,
// fire, switch weapons, throw a bomb, roll, kick, reload) give the same shots, hits and
// damage, frame for frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/Host.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/core/Touches.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsService.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UIService.h"
#include "game/combat/DemoFppCharaCS.h"
#include "game/combat/Game_Script.h"
#include "game/combat/GunCS.h"
#include "game/combat/TrainingTarget.h"

namespace {

using engine::Input;
using engine::Key;
using engine::MouseButton;

// What one frame of the battle shows: the slot in hand and its rounds, the fire mode, the
// bombs, the health, where the player stands and looks, and every dummy's damage and hits.
struct FrameRecord {
    int slot, clipNow, clipMax, fireMode, bombs, hp, shield;
    float x, z, yaw;
    std::vector<int> damage, hits;
    bool operator==(const FrameRecord&) const = default;
};

// One scripted input, by frame: the near dummy stands straight ahead of the start.
void Script(int frame) {
    auto at = [frame](int f) { return frame == f; };
    if (at(1)) engine::Touches::SetMouseLook(true);  // the pointer is captured
    if (at(2)) Input::PressKey(Key::W);
    if (at(30)) Input::ReleaseKey(Key::W);
    if (at(70)) Input::PressMouseButton(MouseButton::Left);
    if (at(130)) Input::ReleaseMouseButton(MouseButton::Left);
    if (at(135)) Input::TapKey(Key::C);  // the next weapon of slot 1: the pump shotgun
    if (frame >= 136 && frame < 144) engine::Touches::AddMouseLook({4, 0});  // onto the next dummy
    if (at(180)) Input::PressMouseButton(MouseButton::Left);
    if (at(260)) Input::ReleaseMouseButton(MouseButton::Left);
    if (at(265)) Input::TapKey(Key::R);
    if (at(330)) Input::TapKey(Key::Q);     // the roll, once its 5 s cooldown is over
    if (at(345)) Input::TapKey(Key::F);     // the kick
    if (at(380)) Input::TapKey(Key::E);     // a bomb towards the dummies, after its 6 s
    if (at(420)) Input::TapKey(Key::Num3);  // the knife
    if (at(470)) Input::PressMouseButton(MouseButton::Left);
    if (at(510)) Input::ReleaseMouseButton(MouseButton::Left);
}

constexpr int kFrames = 560;

std::vector<FrameRecord> Replay(std::uint64_t seed) {
    auto previousPrefs = engine::Prefs::Use(engine::MakeMemoryPrefs());
    auto previousHost = engine::Host::Use(std::make_unique<engine::RecordingHost>());
    Input::Reset();
    engine::Touches::Reset();
    engine::Random::Seed(seed);
    std::vector<FrameRecord> records;
    {
        engine::World world;
        world.AddService(std::make_unique<engine::UIService>(world));
        world.AddService(engine::MakeBulletPhysics());
        EXPECT_TRUE(world.scenes().LoadNow("Training"));
        for (int frame = 0; frame < kFrames; ++frame) {
            Script(frame);
            world.Frame(1.0f / 60);
            const Game_Script* battle = Game_Script::Current();
            const DemoFppCharaCS* player = DemoFppCharaCS::instance.Get();
            if (!battle || !player || !GunCS::instance) {
                ADD_FAILURE() << "the training stage lacks its battle, player or gun";
                break;
            }
            const int s = battle->State_Weapon;
            FrameRecord r{s,
                          battle->CLIP_NOW[s],
                          battle->CLIP_MAX[s],
                          GunCS::instance->GUNTYPE,
                          player->S2_HAVE,
                          CurrentBattle().Hp,
                          CurrentBattle().Shield,
                          player->transform().position().x,
                          player->transform().position().z,
                          player->aimHorzDisplay,
                          {},
                          {}};
            for (const TrainingTarget* target : world.FindAllOfType<TrainingTarget>()) {
                r.damage.push_back(target->totalDamage);
                r.hits.push_back(target->hits);
            }
            records.push_back(std::move(r));
        }
    }
    Input::Reset();
    engine::Touches::Reset();
    engine::Host::Use(std::move(previousHost));
    engine::Prefs::Use(std::move(previousPrefs));
    return records;
}

int TotalHits(const FrameRecord& r) {
    int n = 0;
    for (int h : r.hits) n += h;
    return n;
}

// The most hits the dummies showed at once in frames [from, to) (a dummy clears its count
// after a few quiet seconds).
int MostHits(const std::vector<FrameRecord>& records, int from, int to) {
    int most = 0;
    for (int f = from; f < to; ++f) most = std::max(most, TotalHits(records[f]));
    return most;
}

std::vector<std::vector<int>> DamageByFrame(const std::vector<FrameRecord>& records) {
    std::vector<std::vector<int>> damage;
    for (const FrameRecord& r : records) damage.push_back(r.damage);
    return damage;
}

}  // namespace

TEST(TrainingReplay, the_same_seed_and_input_give_the_same_battle_frame_for_frame) {
    const std::vector<FrameRecord> first = Replay(7);
    const std::vector<FrameRecord> second = Replay(7);
    ASSERT_EQ(first.size(), static_cast<std::size_t>(kFrames));
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t f = 0; f < first.size(); ++f)
        ASSERT_EQ(first[f], second[f]) << "the replays part at frame " << f;

    // The script did what it says, so the comparison is not an empty one.
    const FrameRecord& end = first.back();
    EXPECT_LT(first[129].clipNow, 30);              // the carbine fired
    EXPECT_GT(MostHits(first, 70, 135), 0);         // and hit the near dummy
    EXPECT_EQ(first[170].fireMode, 4);              // the shotgun's pellets
    EXPECT_GT(MostHits(first, 180, 300), 0);        // hit the next one
    EXPECT_EQ(end.bombs, first.front().bombs - 1);  // a bomb went
    EXPECT_EQ(end.slot, 2);                         // the knife in hand
    EXPECT_GT(end.z, first.front().z + 1);          // walked forward

    // Another seed spreads the shots and their damage differently.
    EXPECT_NE(DamageByFrame(Replay(8)), DamageByFrame(first));
}
