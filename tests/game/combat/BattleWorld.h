/*
 * A test derives from this fixture, adds monsters with AddMonster, moves time on with Run and then
 * looks for objects by name with Count and First. SetUp fills the effect lists beforehand, where
 * each template has a fixed position. Settings held outside the world, such as the time scale and
 * the preference store, are set in SetUp and put back in TearDown.
 */
#pragma once
// A headless battle for monster, director and pickup tests: the battle controller, the
// in-battle effect registry with the shipped damage-number, banner, burst and drop
// templates, a "PlayerTarget", the in-memory store and null audio. No physics or
// navigation: monsters without an agent stand where they are put.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/store/Prefs.h"
#include "game/combat/Game_Script.h"
#include "game/combat/monsters/Enemy_Control_2.h"
#include "game/data/feedback/EffectManager_Ingame.h"

namespace test {

class BattleWorld : public testing::Test {
protected:
    static constexpr float kFrame = 0.02f;  // s

    void SetUp() override {
        // Use hands back the store that was active, which is kept so that TearDown can reinstate
        // it.
        previousPrefs_ = engine::Prefs::Use(engine::MakeMemoryPrefs());
        engine::Random::Seed(1);
        engine::DebugLog::Clear();
        engine::Time::timeScale = 1;
        world_.AddService(std::make_unique<engine::NullAudio>());
        battle_ = world_.CreateObject("Game")->AddComponent<Game_Script>();
        CurrentBattle().GameMode = kModeMission;
        auto* effects =
            world_.CreateObject("EffectManager_Ingame")->AddComponent<EffectManager_Ingame>();
        // Position matters in these lists. Slot 0 is left empty, so the damage number is entry 1
        // and, in Object_Item, Gem is 1 and Key is 8; a new entry in the middle would shift the
        // rest.
        effects->EffectText = {{},
                               Load("combat/effects/DamageNumber"),
                               Load("combat/effects/HeadShotBanner"),
                               Load("combat/effects/DamageNumberBloodless")};
        // Eight slots make index 7 valid; those not set here stay empty templates.
        effects->EF_Ingame.resize(8);
        effects->EF_Ingame[1] = Load("combat/effects/DeathBurst");
        effects->EF_Ingame[7] = Load("combat/effects/DeathBurstBloodless");
        effects->Object_Item = {{},
                                Load("combat/pickups/Gem"),
                                Load("combat/pickups/BlockGray"),
                                Load("combat/pickups/BlockGold"),
                                Load("combat/pickups/BoxNormal"),
                                Load("combat/pickups/BoxMagic"),
                                Load("combat/pickups/Ammo"),
                                Load("combat/pickups/Medic"),
                                Load("combat/pickups/Key")};
        player_ = world_.CreateObject("PlayerTarget");
    }
    void TearDown() override {
        CurrentBattle().GameState = kStateRunning;
        CurrentBattle().GameMode = kModeMission;
        engine::Time::timeScale = 1;
        engine::Prefs::Use(std::move(previousPrefs_));
    }

    static engine::Template Load(std::string_view name) {
        engine::Template t = engine::Template::Load(name);
        // A failed load is reported with its name and the test goes on with the empty template;
        // ASSERT_TRUE cannot be used in a function that returns a value.
        EXPECT_TRUE(t) << name;
        return t;
    }

    // A monster at `position` with one flashing renderer ("Skin", #336699); its first frame
    // runs with the next Frame.
    Enemy_Control_2* AddMonster(engine::Vec3 position = {0, 0, 0}) {
        engine::SceneObject* o = world_.CreateObject("Monster");
        o->transform().localPosition = position;
        // The skin hangs below the monster, so Count and First, which search only the roots, do
        // not see it.
        engine::SceneObject* skin = world_.CreateObject("Skin", &o->transform());
        skin->AddComponent<engine::MeshRenderer>()->material.color = kSkin;
        auto* m = o->AddComponent<Enemy_Control_2>();
        m->rgbob = {skin};
        m->state = kMonsterChase;
        return m;
    }

    void Run(float seconds) {
        // Adding a half before the cut rounds to the nearest frame: 0.1 s is 5 frames even if the
        // division gives 4.999, and less than half a frame runs none.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) world_.Frame(kFrame);
    }

    int Count(std::string_view name) const {
        int n = 0;
        for (engine::SceneObject* o : world_.Roots())
            if (o->name == name && !o->IsDestroyed()) ++n;
        return n;
    }
    engine::SceneObject* First(std::string_view name) const {
        for (engine::SceneObject* o : world_.Roots())
            if (o->name == name && !o->IsDestroyed()) return o;
        return nullptr;
    }

    static inline const engine::Color kSkin{0.2f, 0.4f, 0.6f, 1.0f};

    std::unique_ptr<engine::PrefsBackend> previousPrefs_;
    // Declared after the saved store and so destroyed before it. The two pointers below refer to
    // objects in this world and must not be used once it is gone.
    engine::World world_;
    Game_Script* battle_ = nullptr;
    engine::SceneObject* player_ = nullptr;
};

}  // namespace test
