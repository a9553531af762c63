// The weapon holder template as the player carries it: the model switch by slot and weapon
// number, the firing sound of each slot, and the projectile a launcher sends off.
#include <gtest/gtest.h>

#include "engine/audio/NullAudio.h"
#include "engine/core/Message.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsService.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Prefs.h"
#include "game/combat/Game_Script.h"
#include "game/combat/GunCS.h"
#include "game/combat/WeaponModels.h"
#include "game/data/DataManager.h"
#include "game/data/PrefKeys.h"

namespace {

class WeaponHolder : public ::testing::Test {
protected:
    WeaponHolder() {
        engine::Prefs::DeleteAll();
        world.AddService(engine::MakeBulletPhysics());
        audio = world.AddService(std::make_unique<engine::NullAudio>());
        battle = world.CreateObject("Game")->AddComponent<Game_Script>();
        holder = world.Instantiate(engine::Template::Load("combat/weapons/WeaponHolder"));
        gun = holder->GetComponent<GunCS>();
    }
    ~WeaponHolder() override { engine::Prefs::DeleteAll(); }

    bool Shown(const char* path) const {
        engine::Transform* t = holder->transform().Find(path);
        return t && t->sceneObject().activeInHierarchy();
    }
    int ShownModels() const {
        int n = 0;
        for (int cat = 0; cat < 4; ++cat)
            for (int num = 0; num < 10; ++num)
                if (Shown(("Cat" + std::to_string(cat) + "/W" + std::to_string(num)).c_str())) ++n;
        return n;
    }

    engine::World world;
    engine::NullAudio* audio = nullptr;
    Game_Script* battle = nullptr;
    engine::SceneObject* holder = nullptr;
    GunCS* gun = nullptr;
};

}  // namespace

TEST_F(WeaponHolder, shows_the_equipped_rifle_and_then_exactly_the_model_of_each_change) {
    ASSERT_TRUE(gun);
    // On creation: slot 0 with the first weapon of the save record's first inventory.
    const int equipped = DataManager::Instance()->gameData.WeaponInven_1[0].WeaponNum;
    EXPECT_TRUE(Shown(("Cat0/W" + std::to_string(equipped)).c_str()));
    const struct {
        int slot, number;
        const char* shown;
    } changes[] = {{1, 3, "Cat1/W3"}, {2, 9, "Cat2/W9"}, {0, 8, "Cat0/W8"}};
    for (const auto& c : changes) {
        engine::SendMessage(holder, kSetGun_Setting, std::array<int, 2>{c.slot, c.number});
        EXPECT_TRUE(Shown(c.shown)) << c.shown;
        EXPECT_EQ(ShownModels(), 1) << c.shown;
    }
}

TEST_F(WeaponHolder, each_shot_plays_its_slots_firing_sound_unless_effects_are_off) {
    world.Frame(0.5f);
    battle->State_Weapon = 1;
    battle->GUNNUM_[1] = 6;  // the dart pistol: a quiet bolt
    battle->GTYPE2[1] = kFireQuietProjectile;
    battle->BTYPE[1] = 2;
    battle->DAMAGE[1] = 330;
    battle->ASPEED[1] = 0.1f;
    battle->CLIP_NOW[1] = 5;
    gun->GUNTYPE = kFireQuietProjectile;
    gun->BIMTYPE = 2;
    gun->FireBullet();
    ASSERT_FALSE(audio->Played().empty());
    EXPECT_EQ(audio->Played().back().clip, "gun_crossbow");
    EXPECT_TRUE(audio->Played().back().oneShot);
    ASSERT_TRUE(engine::Find("Bolt"));  // launched at the muzzle

    const std::size_t before = audio->Played().size();
    engine::Prefs::SetInt(pref::kEFFECT_, 1);
    world.Frame(0.2f);
    gun->FireBullet();
    EXPECT_EQ(battle->CLIP_NOW[1], 3);  // it fired, silently
    EXPECT_EQ(audio->Played().size(), before);
}

TEST(PlayerSkinSet, part_0_dresses_the_body_and_parts_1_to_4_show_their_models) {
    engine::Prefs::DeleteAll();
    engine::World world;
    engine::SceneObject* player = world.CreateObject("Player");
    auto* body =
        world.CreateObject("Body", &player->transform())->AddComponent<engine::MeshRenderer>();
    // Five part objects with three models each; part 4 (the shoulders) has two objects.
    std::vector<Skin_Set*> parts;
    for (int p = 0; p < 5; ++p) {
        engine::SceneObject* o =
            world.CreateObject("Part" + std::to_string(p), &player->transform());
        auto* skins = o->AddComponent<Skin_Set>();
        for (int m = 0; m < 3; ++m)
            skins->SkinOb.push_back(world.CreateObject("M" + std::to_string(m), &o->transform()));
        parts.push_back(skins);
    }
    auto shown = [&](int part) {
        for (int m = 0; m < 3; ++m)
            if (parts[part]->SkinOb[m]->activeSelf()) return m;
        return -1;
    };
    // The test model reads "SKIN1".."SKIN5" on its first frame.
    const int skins[5] = {1, 2, 0, 1, 2};
    for (int i = 0; i < 5; ++i) engine::Prefs::SetInt(pref::kSKIN[i], skins[i]);
    auto* set = player->AddComponent<PlayerSkinSet>();
    set->TestMode = true;
    set->Ob_Skinob = {body};
    set->PlayerSkin = {engine::Material(engine::Rgba(1, 0, 0)),
                       engine::Material(engine::Rgba(0, 1, 0))};
    for (Skin_Set* p : parts) set->SkinOb.push_back(&p->sceneObject());
    world.Frame(0.02f);
    EXPECT_EQ(body->material.color, engine::Rgba(0, 1, 0));
    EXPECT_EQ(shown(0), 2);  // part 1
    EXPECT_EQ(shown(1), 0);  // part 2
    EXPECT_EQ(shown(2), 1);  // part 3
    EXPECT_EQ(shown(3), 2);  // part 4, both shoulders
    EXPECT_EQ(shown(4), 2);

    set->SetSkinOb({7, 1});  // no such part: nothing changes
    set->SetSkin(5);         // no such material: the body keeps its own
    EXPECT_EQ(body->material.color, engine::Rgba(0, 1, 0));
    EXPECT_EQ(shown(3), 2);
    engine::Prefs::DeleteAll();
}
