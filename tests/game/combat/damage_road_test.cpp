// The damage road after the gun: hit zones, explosion and kick volumes, collision bullets and
// monster projectiles, with the real templates where a template carries the behaviour.
#include "engine/core/Template.h"
#include "game/combat/Bim_Script.h"
#include "game/combat/CollisionBullets.h"
#include "game/combat/Explosions.h"
#include "game/data/DataManager.h"
#include "game/data/PrefKeys.h"
#include "tests/game/combat/WeaponsFixture.h"

using engine::Vec3;
using test::DamageLog;
using test::WeaponsTest;

namespace {

// Follows damage from whatever deals it to the lines a DamageLog writes down, and counts the
// effects left in the world. Some tests send the hit messages straight to a zone; others let real
// volumes, bullets and bombs find their targets through physics, which takes frames.
class DamageRoad : public WeaponsTest {
protected:
    // Hit effects are picked by slot number, so the list must reach slot 6 and the slots used here
    // must hold different templates. Each template's name is then enough to tell which slot was
    // chosen.
    DamageRoad() {
        effects->EF_Ingame.resize(7);
        effects->EF_Ingame[0] = engine::Template::Load("combat/effects/BloodSplash");
        effects->EF_Ingame[3] = engine::Template::Load("combat/effects/BulletImpact");
        effects->EF_Ingame[5] = engine::Template::Load("combat/effects/ArmourSpark");
        effects->EF_Ingame[6] = engine::Template::Load("combat/effects/BloodlessSplash");
    }
    // Looks at root objects alone, so an effect parented to something else is not counted. Objects
    // already destroyed but still listed are skipped.
    int Count(const char* name) const {
        int n = 0;
        for (engine::SceneObject* o : world.Roots())
            if (o->name == name && !o->IsDestroyed()) ++n;
        return n;
    }
    DamagePackage Pack(float damage, const char* type) {
        DamagePackage p;
        p.Damage = damage;
        p.type = type;
        p.Normal = {0, 0, -1};
        return p;
    }
    // The index is the child's position under the monster, and it has to exist: the result is
    // dereferenced without a check.
    engine::SceneObject* Zone(DamageLog* monster, int index) {
        return &monster->sceneObject().transform().GetChild(index)->sceneObject();
    }
};

}  // namespace

// The log is compared as a whole list, so it also proves the order and that the scene hit left no
// line. The head bonus turns 100 into 150, with or without knock-back.
TEST_F(DamageRoad, a_hit_zone_raises_head_hits_by_half_and_stops_scene_hits_at_the_effect) {
    DamageLog* monster = Monster("Monster", {0, 0, 10}, {{kTagEnemy, {0, 0, 0}, {1, 1, 1}}});
    engine::SceneObject* zone = Zone(monster, 0);
    engine::SendMessage(zone, kOnHit, Pack(100, kTypeBody));
    engine::SendMessage(zone, kOnHit, Pack(100, kTypeHead));
    engine::SendMessage(zone, kOnHit_Knock, Pack(100, kTypeHead));
    engine::SendMessage(zone, kOnHit, Pack(100, kTypeScene));
    // The two volume messages add no splash of their own: six messages go out, but the count below
    // is 4.
    engine::SendMessage(zone, kOnHit_Bomb, 100);  // volumes: never a head bonus
    engine::SendMessage(zone, kOnHit_Bomb_Knock, DamageKnock{100, 250});
    EXPECT_EQ(monster->lines,
              (std::vector<std::string>{"GETDAMAGE body 100", "GETDAMAGE head 150",
                                        "GETDAMAGE_Knock head 150", "GETDAMAGE_BOMB 100",
                                        "GETDAMAGE_BOMB_KNOCK 100 250"}));
    EXPECT_EQ(Count("BloodSplash"), 4);  // one per package hit, the scene hit included
}

// The messages go straight to the zone, so it doesn't matter that the monsters of earlier cases
// still stand in the same place.
TEST_F(DamageRoad, the_blood_switch_and_the_zone_kind_choose_the_hit_effect) {
    struct Case {
        int quality3, kind, editorEffect;
        const char* shown;
    } cases[] = {
        {0, kZoneFlesh, 0, "BloodSplash"},
        {1, kZoneFlesh, 0, "BloodlessSplash"},
        {1, kZoneArmoured, 0, "ArmourSpark"},
        {0, 7, 3, "BulletImpact"},  // another kind keeps the editor's effect
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        engine::Prefs::SetInt(pref::kQUALITY3, c.quality3);
        DamageLog* monster = Monster("M" + std::to_string(i++), {0, 0, 10},
                                     {{kTagEnemy, {0, 0, 0}, {1, 1, 1}, c.kind}});
        engine::SceneObject* zone = Zone(monster, 0);
        // Set before the hit. For the flesh and armoured kinds the zone's own choice wins over
        // this number; for kind 7 the number decides, and slot 3 is the bullet impact.
        zone->GetComponent<HitMark>()->EF_NUM = c.editorEffect;
        // Effects of earlier cases may still be in the world, so the growth is checked and not the
        // total.
        const int before = Count(c.shown);
        engine::SendMessage(zone, kOnHit, Pack(10, kTypeBody));
        EXPECT_EQ(Count(c.shown), before + 1);
    }
}

TEST_F(DamageRoad, a_bomb_volume_hits_each_body_zone_inside_once_and_never_a_head) {
    // The fraction shows how the damage becomes a whole number: 300.7 arrives as 300, cut and not
    // rounded, both as damage and as knock-back.
    CurrentBattle().Bomb_Damage = 300.7f;
    DamageLog* monster = Monster("Monster", {0, 0, 5},
                                 {{kTagEnemy, {-0.6f, 0, 0}, {1, 1, 1}},
                                  {kTagEnemy, {0.6f, 0, 0}, {1, 1, 1}},
                                  {kTagEnemyHead, {0, 1, 0}, {0.6f, 0.6f, 0.6f}}});
    DamageLog* outside = Monster("Far", {20, 0, 5}, {{kTagEnemy, {0, 0, 0}, {1, 1, 1}}});
    Frames(1);
    world.Instantiate(engine::Template::Load("combat/projectiles/Explosion"), {0, 0, 5},
                      engine::kIdentityQuat);
    // The volume overlaps the zones for more than one frame, yet each body zone may report once.
    // Two body zones give two lines, and a third would mean that the head had been hit too.
    Frames(20);
    EXPECT_EQ(monster->lines, (std::vector<std::string>{"GETDAMAGE_BOMB_KNOCK 300 300",
                                                        "GETDAMAGE_BOMB_KNOCK 300 300"}));
    EXPECT_TRUE(outside->lines.empty());
    Frames(100);
    EXPECT_EQ(Count("Explosion"), 0);  // gone after its life
}

TEST_F(DamageRoad, a_kick_adds_its_damage_and_knock_back_upgrades) {
    DataManager* data = DataManager::Instance();
    DamageLog* monster = Monster("Monster", {0, 0, 1}, {{kTagEnemy, {0, 0, 0}, {1, 1, 1}}});
    Frames(1);  // the record is loaded or made on the first frame
    // Written after that frame on purpose: levels set earlier would be replaced when the record
    // arrives.
    data->gameData.UpgradeLv[kUpgradeKickDamage] = 1;  // 10 L + 10 = 20 %
    data->gameData.UpgradeLv[kUpgradeKickKnock] = 2;   // 5 L + 5 = 15 %
    engine::Prefs::SetInt(pref::kQUALITY3, 1);
    Arm(0, kFireSingle, 100);
    world.Instantiate(engine::Template::Load("combat/projectiles/Kick"), {0, 0, 1},
                      engine::kIdentityQuat);
    Frames(5);
    // 100 x 1.20 = 120. The knock-back fits a base of 250: 250 x 1.15 = 287.5, cut to 287.
    EXPECT_EQ(monster->lines, (std::vector<std::string>{"GETDAMAGE_BOMB_KNOCK 120 287"}));
    EXPECT_EQ(Count("BloodlessSplash"), 1);
    EXPECT_EQ(Count("BloodSplash"), 0);
}

// Twelve equal hits rule out a random spread on the gun's damage, which a single bullet could not
// show.
TEST_F(DamageRoad, a_collision_bullet_of_damage_5_always_deals_exactly_5) {
    Arm(0, kFireSingle, 5);
    engine::SceneObject* boss = world.CreateObject("Boss");
    boss->tag = kTagEnemy;
    boss->transform().SetPosition({0, 0, 6});
    // Wide enough to stop all twelve bullets, whose x runs from -6 to 5. They fly one unit apart
    // with a radius of 0.1, so they don't touch each other.
    boss->AddComponent<engine::BoxCollider>()->size = {40, 40, 1};
    boss->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* log = boss->AddComponent<DamageLog>();
    for (int i = 0; i < 12; ++i) {
        engine::SceneObject* b = world.CreateObject("Bullet");
        b->transform().SetPosition({static_cast<float>(i) - 6, 0, 0});
        b->AddComponent<engine::SphereCollider>()->radius = 0.1f;
        auto* body = b->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        body->SetVelocity({0, 0, 30});
        auto* bullet = b->AddComponent<BulletCS>();
        bullet->bulletcollider = b->GetComponent<engine::Collider>();
        bullet->bulletrigidbody = body;
    }
    Frames(20);
    EXPECT_EQ(log->ints, std::vector<int>(12, 5));
    EXPECT_EQ(Count("Bullet"), 12);  // spent bullets linger, inert, until their 5 s are up
    Frames(250);
    EXPECT_EQ(Count("Bullet"), 0);
}

// The blood switch is off here, so the splash on the player has to be the bloodless one.
TEST_F(DamageRoad, a_close_strike_passes_walls_and_always_bleeds_on_the_player) {
    engine::Prefs::SetInt(pref::kQUALITY3, 1);
    engine::SceneObject* wall = world.CreateObject("Wall");
    wall->tag = kTagBuilding;
    wall->transform().SetPosition({0, 0, 0});
    wall->AddComponent<engine::BoxCollider>()->size = {4, 4, 4};
    engine::SceneObject* player = world.CreateObject("Player");
    player->tag = kTagPlayer;
    player->transform().SetPosition({20, 0, 0});
    player->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
    auto* hurt = player->AddComponent<DamageLog>();

    // Makes a strike by hand: a trigger on a kinematic body, which notices what it overlaps but
    // neither falls nor gets pushed. The damage is handed over before the first frame can report a
    // contact.
    auto strike = [&](const char* name, bool close, Vec3 at) {
        engine::SceneObject* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        o->AddComponent<engine::SphereCollider>()->isTrigger = true;
        o->AddComponent<engine::Rigidbody>()->isKinematic = true;
        auto* bim = o->AddComponent<Bim_Script>();
        bim->Close = close;
        bim->GetDamageInt(40);
        return bim;
    };
    // Ref turns empty when its object is destroyed, which is what the checks below read; a raw
    // pointer would dangle.
    engine::Ref<Bim_Script> closeOnWall = strike("CloseOnWall", true, {0, 0, 0});
    engine::Ref<Bim_Script> rangedOnWall = strike("RangedOnWall", false, {0, 0, 0});
    Frames(3);
    EXPECT_TRUE(closeOnWall);
    EXPECT_FALSE(rangedOnWall);

    strike("CloseOnPlayer", true, {20, 0, 0});
    Frames(3);
    EXPECT_EQ(hurt->lines, (std::vector<std::string>{"damaged 40"}));
    // The total also covers the two strikes on the wall, so neither of them left a bloodless
    // splash. The close strike that passed the wall is used up by the player.
    EXPECT_EQ(Count("BloodlessSplash"), 1);
    EXPECT_EQ(Count("CloseOnPlayer"), 0);
}

TEST_F(DamageRoad, a_thrown_bomb_flies_lands_and_its_explosion_hurts_what_is_near) {
    CurrentBattle().Bomb_Damage = 300;
    engine::SceneObject* floor = world.CreateObject("Floor");
    floor->tag = kTagBuilding;
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {100, 1, 100};
    // The zone spans z 5 to 15 and is ten units wide, so the test does not depend on the exact
    // landing spot. Being a single zone, it can log just one line.
    DamageLog* near = Monster("Near", {0, 1, 10}, {{kTagEnemy, {0, 0, 0}, {10, 2, 10}}});
    DamageLog* behind = Monster("Behind", {0, 1, -20}, {{kTagEnemy, {0, 0, 0}, {1, 2, 1}}});
    Frames(1);
    engine::SceneObject* bomb = world.Instantiate(
        engine::Template::Load("combat/projectiles/Bomb_1"), {0, 1.5f, 0}, engine::kIdentityQuat);
    ASSERT_TRUE(bomb);
    Frames(30);
    EXPECT_GT(bomb->transform().position().z, 2.0f);  // on its way forward
    // Also shows that the bomb does no damage by flying: the hurt comes from the explosion it
    // leaves behind.
    EXPECT_TRUE(near->lines.empty());                 // the fuse is still burning
    Frames(100);
    EXPECT_EQ(near->lines, (std::vector<std::string>{"GETDAMAGE_BOMB_KNOCK 300 300"}));
    EXPECT_TRUE(behind->lines.empty());
    EXPECT_EQ(Count("Bomb_1"), 0);
}
