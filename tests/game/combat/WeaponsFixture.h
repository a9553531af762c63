#pragma once
// A battle world for the weapon tests: Bullet physics, the battle controller with one weapon
// slot set up, a view camera at the origin looking along +Z, the gun, and targets made of
// real hit zones (HitMark) forwarding to a recording receiver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsService.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "game/combat/DamagePackage.h"
#include "game/combat/Game_Script.h"
#include "game/combat/GunCS.h"
#include "game/combat/HitMark.h"
#include "game/data/feedback/EffectManager_Ingame.h"

namespace test {

// What reached a monster: one line per message, "GETDAMAGE body 100".
class DamageLog : public engine::Component {
public:
    std::vector<std::string> lines;
    std::vector<DamagePackage> packs;
    std::vector<int> ints;

    void GETDAMAGE(DamagePackage p) { Note("GETDAMAGE", p); }
    void GETDAMAGE_Knock(DamagePackage p) { Note("GETDAMAGE_Knock", p); }
    void GETDAMAGE_BOMB(int d) { NoteInt("GETDAMAGE_BOMB " + std::to_string(d), d); }
    void GETDAMAGE_BOMB_KNOCK(DamageKnock d) {
        NoteInt("GETDAMAGE_BOMB_KNOCK " + std::to_string(d[0]) + " " + std::to_string(d[1]), d[0]);
    }
    void Hit(int d) { NoteInt("Hit " + std::to_string(d), d); }
    void damaged(int d) { NoteInt("damaged " + std::to_string(d), d); }

    static void Describe(engine::TypeBuilder<DamageLog>& t) {
        t.Message("GETDAMAGE", &DamageLog::GETDAMAGE);
        t.Message("GETDAMAGE_Knock", &DamageLog::GETDAMAGE_Knock);
        t.Message("GETDAMAGE_BOMB", &DamageLog::GETDAMAGE_BOMB);
        t.Message("GETDAMAGE_BOMB_KNOCK", &DamageLog::GETDAMAGE_BOMB_KNOCK);
        t.Message("Hit", &DamageLog::Hit);
        t.Message("damaged", &DamageLog::damaged);
    }

private:
    void Note(const char* what, const DamagePackage& p) {
        lines.push_back(std::string(what) + " " + p.type + " " +
                        std::to_string(static_cast<int>(p.Damage)));
        packs.push_back(p);
    }
    void NoteInt(std::string line, int d) {
        lines.push_back(std::move(line));
        ints.push_back(d);
    }
};

class WeaponsTest : public ::testing::Test {
public:
    // A hit zone of a test monster: its tag, place on the monster, size and kind.
    struct Zone {
        const char* tag;
        engine::Vec3 offset;
        engine::Vec3 size;
        int kind = kZoneFlesh;
    };

protected:
    WeaponsTest() {
        engine::Prefs::DeleteAll();
        engine::Random::Seed(7);
        world.AddService(engine::MakeBulletPhysics());
        battle = world.CreateObject("Game")->AddComponent<Game_Script>();
        engine::SceneObject* cam = world.CreateObject("ViewCamera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<engine::Camera>();
        engine::SceneObject* g = world.CreateObject("Weapon");
        gun = g->AddComponent<GunCS>();
        gun->CamOb = cam;
        effects = world.CreateObject("EffectManager_Ingame")->AddComponent<EffectManager_Ingame>();
    }
    ~WeaponsTest() override { engine::Prefs::DeleteAll(); }

    // Slot `s` in hand with fire mode `mode`, damage, seconds between shots and a clip.
    void Arm(int s, int mode, int damage, float aspeed = 0.1f, int clipNow = 100, int clipMax = 0,
             int pellets = 0) {
        battle->State_Weapon = s;
        battle->GTYPE2[s] = mode;
        battle->BTYPE[s] = pellets;
        battle->DAMAGE[s] = damage;
        battle->ASPEED[s] = aspeed;
        battle->CLIP[s] = 100;
        battle->CLIP_NOW[s] = clipNow;
        battle->CLIP_MAX[s] = clipMax;
        battle->AT_RANGE[s] = 100;
        gun->GUNTYPE = mode;
        gun->BIMTYPE = pellets;
    }

    // A monster at `at`: a receiver and one box collider with a hit zone per entry.
    DamageLog* Monster(const std::string& name, engine::Vec3 at, const std::vector<Zone>& zones) {
        engine::SceneObject* body = world.CreateObject(name);
        body->transform().SetPosition(at);
        auto* log = body->AddComponent<DamageLog>();
        int i = 0;
        for (const Zone& z : zones) {
            engine::SceneObject* o =
                world.CreateObject(name + "_zone" + std::to_string(i++), &body->transform());
            o->tag = z.tag;
            o->layer = engine::PhysicsLayer::kEnemy;
            o->transform().localPosition = z.offset;
            o->AddComponent<engine::BoxCollider>()->size = z.size;
            o->AddComponent<engine::Rigidbody>()->isKinematic = true;
            auto* mark = o->AddComponent<HitMark>();
            mark->Type_this = z.kind;
            mark->EnemyBodyOb = body;
        }
        return log;
    }
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }

    engine::World world;
    Game_Script* battle = nullptr;
    engine::Camera* camera = nullptr;
    GunCS* gun = nullptr;
    EffectManager_Ingame* effects = nullptr;
};

}  // namespace test
