// Monster figures. A survival frame (logic and physics, no rendering) with 25, 100 and 400
// walkers chasing and striking the player while the player fires an 8-pellet weapon at every
// physics step; beside it its floor: a raw DetourCrowd update of as many agents plus a raw
// Bullet step of as many two-zone kinematic bodies and the same 8 rays a step. And the
// director's spawn of a 40-monster wave: the longest frame among the spawn and the next ten.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "app/Registration.h"
#include "app/Services.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Scenes.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "game/combat/Game_Script.h"
#include "game/combat/GunCS.h"
#include "game/combat/director/InGame_MapManager.h"
#include "game/combat/monsters/Enemy_Control_2.h"

namespace {

constexpr float kFrame = 1.0f / 60;

void RegisterOnce() {
    static const bool done = (app::RegisterAllComponents(), true);
    (void)done;
}

// Takes the monsters' blows.
class DamageSink : public engine::Component {
public:
    int taken = 0;
    void damaged(int d) { taken += d; }
    static void Describe(engine::TypeBuilder<DamageSink>& t) {
        t.Message("damaged", &DamageSink::damaged);
    }
};

// The test arena with a player (a kinematic capsule with its target points and a shotgun at
// eye height looking north) and the battle's controller and effect lists.
struct Survival {
    engine::World world;
    GunCS* gun = nullptr;
    engine::SceneObject* player = nullptr;

    Survival() {
        RegisterOnce();
        static const bool sink = (engine::Registry::Global().Add<DamageSink>("DamageSink"), true);
        (void)sink;
        engine::Prefs::DeleteAll();
        engine::Prefs::SetInt("QUALITY2", 1);  // the first-run setting: no damage numbers
        engine::Random::Seed(7);
        app::InstallServices(world, app::ServiceOptions{true, nullptr});
        world.scenes().LoadNow("TestArena");
        Game_Script* battle = world.CreateObject("Game")->AddComponent<Game_Script>();
        world.Instantiate(engine::Template::Load("combat/BattleEffects"));
        player = world.CreateObject("Player");
        player->tag = "Player";
        player->layer = engine::PhysicsLayer::kPlayer;
        player->transform().SetPosition({0, 0, -16});
        auto* capsule = player->AddComponent<engine::CapsuleCollider>();
        capsule->center = {0, 0.9f, 0};
        capsule->height = 1.8f;
        capsule->radius = 0.4f;
        player->AddComponent<engine::Rigidbody>()->isKinematic = true;
        player->AddComponent<DamageSink>();
        world.CreateObject("PlayerTarget", &player->transform())->transform().localPosition = {
            0, 0.9f, 0};
        world.CreateObject("HITPOS", &player->transform())->transform().localPosition = {0, 1.3f,
                                                                                         0};
        engine::SceneObject* eye = world.CreateObject("ViewCamera", &player->transform());
        eye->tag = "MainCamera";
        eye->transform().localPosition = {0, 1.6f, 0};
        eye->AddComponent<engine::Camera>();
        gun = world.CreateObject("Weapon")->AddComponent<GunCS>();
        gun->CamOb = eye;
        battle->GTYPE2[0] = kFirePellets;
        battle->BTYPE[0] = 8;
        battle->DAMAGE[0] = 50;
        battle->ASPEED[0] = 0.0f;
        battle->CLIP_NOW[0] = 1 << 30;
        battle->AT_RANGE[0] = 60;
        gun->GUNTYPE = kFirePellets;
        gun->BIMTYPE = 8;
    }

    // `count` walkers across the north of the arena that never die.
    void AddWalkers(int count) {
        const engine::Template walker = engine::Template::Load("combat/monsters/Walker");
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> x(-18, 18), z(-4, 18);
        for (int i = 0; i < count; ++i) {
            engine::SceneObject* m =
                world.Instantiate(walker, {x(rng), 0, z(rng)}, engine::kIdentityQuat);
            m->GetComponent<Enemy_Control_2>()->hp = 1 << 30;
        }
    }
};

void BM_SurvivalFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Survival s;
    s.AddWalkers(count);
    s.gun->SetTriggerState(true);
    for (int i = 0; i < 240; ++i) s.world.Frame(kFrame);  // the crowd closes in and strikes
    for (auto _ : state) s.world.Frame(kFrame);
    state.counters["monsters"] = count;
    state.counters["objects"] = static_cast<double>(s.world.ObjectCount());
    state.counters["blows"] = s.player->GetComponent<DamageSink>()->taken;
}
BENCHMARK(BM_SurvivalFrame)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

// --- The floor: the same work done straight on Detour and Bullet ---

struct RawNav {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;

    // A 40 x 40 floor, built the way the engine builds its meshes (0.2 cells).
    RawNav(int agents) {
        rcContext ctx(false);
        rcConfig cfg{};
        cfg.cs = 0.2f;
        cfg.ch = 0.1f;
        cfg.walkableSlopeAngle = 45;
        cfg.walkableHeight = 20;
        cfg.walkableClimb = 4;
        cfg.walkableRadius = 3;
        cfg.maxEdgeLen = 60;
        cfg.maxSimplificationError = 1.3f;
        cfg.minRegionArea = 64;
        cfg.mergeRegionArea = 400;
        cfg.maxVertsPerPoly = 6;
        cfg.detailSampleDist = 1.2f;
        cfg.detailSampleMaxError = 0.1f;
        const float verts[] = {-20, 0, -20, 20, 0, -20, 20, 0, 20, -20, 0, 20};
        const int tris[] = {0, 2, 1, 0, 3, 2};
        rcCalcBounds(verts, 4, cfg.bmin, cfg.bmax);
        cfg.bmax[1] = 3;
        rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
        rcHeightfield* hf = rcAllocHeightfield();
        rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
        unsigned char areas[2] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
        rcRasterizeTriangles(&ctx, verts, 4, tris, areas, 2, *hf, cfg.walkableClimb);
        rcCompactHeightfield* chf = rcAllocCompactHeightfield();
        rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf);
        rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
        rcBuildDistanceField(&ctx, *chf);
        rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
        rcContourSet* cset = rcAllocContourSet();
        rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
        rcPolyMesh* pm = rcAllocPolyMesh();
        rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pm);
        rcPolyMeshDetail* dm = rcAllocPolyMeshDetail();
        rcBuildPolyMeshDetail(&ctx, *pm, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dm);
        for (int i = 0; i < pm->npolys; ++i) pm->flags[i] = 1;
        dtNavMeshCreateParams p{};
        p.verts = pm->verts;
        p.vertCount = pm->nverts;
        p.polys = pm->polys;
        p.polyAreas = pm->areas;
        p.polyFlags = pm->flags;
        p.polyCount = pm->npolys;
        p.nvp = pm->nvp;
        p.detailMeshes = dm->meshes;
        p.detailVerts = dm->verts;
        p.detailVertsCount = dm->nverts;
        p.detailTris = dm->tris;
        p.detailTriCount = dm->ntris;
        p.walkableHeight = 2;
        p.walkableRadius = 0.5f;
        p.walkableClimb = 0.4f;
        rcVcopy(p.bmin, pm->bmin);
        rcVcopy(p.bmax, pm->bmax);
        p.cs = cfg.cs;
        p.ch = cfg.ch;
        p.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        dtCreateNavMeshData(&p, &data, &size);
        mesh = dtAllocNavMesh();
        mesh->init(data, size, DT_TILE_FREE_DATA);
        query = dtAllocNavMeshQuery();
        query->init(mesh, 2048);
        crowd = dtAllocCrowd();
        crowd->init(agents, 0.5f, mesh);
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pm);
        rcFreePolyMeshDetail(dm);
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> x(-18, 18), z(-4, 18);
        dtCrowdAgentParams ap{};
        ap.radius = 0.5f;
        ap.height = 2;
        ap.maxAcceleration = 20;
        ap.maxSpeed = 2.2f;
        ap.collisionQueryRange = 3;
        ap.pathOptimizationRange = 15;
        ap.separationWeight = 2;
        ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_SEPARATION |
                         DT_CROWD_OBSTACLE_AVOIDANCE;
        ap.obstacleAvoidanceType = 1;
        for (int i = 0; i < agents; ++i) {
            const float at[3] = {x(rng), 0, z(rng)};
            crowd->addAgent(at, &ap);
        }
    }
    ~RawNav() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
    void Chase(const float target[3]) {
        const float ext[3] = {2, 4, 2};
        dtPolyRef ref = 0;
        float nearest[3];
        dtQueryFilter filter;
        query->findNearestPoly(target, ext, &filter, &ref, nearest);
        for (int i = 0; i < crowd->getAgentCount(); ++i) crowd->requestMoveTarget(i, ref, nearest);
        crowd->update(kFrame, nullptr);
    }
};

struct RawPhysics {
    btDbvtBroadphase broadphase;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape floorShape{btVector3(20, 0.5f, 20)};
    btBoxShape body{btVector3(0.42f, 0.7f, 0.42f)};
    btSphereShape head{0.3f};
    std::vector<std::unique_ptr<btCompoundShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    btRigidBody* floor = nullptr;

    explicit RawPhysics(int count) {
        world.setGravity(btVector3(0, -9.81f, 0));
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(0, -0.5f, 0));
        states.push_back(std::make_unique<btDefaultMotionState>(t));
        bodies.push_back(std::make_unique<btRigidBody>(0, states.back().get(), &floorShape));
        world.addRigidBody(bodies.back().get());
        for (int i = 0; i < count; ++i) {
            auto shape = std::make_unique<btCompoundShape>();
            btTransform local;
            local.setIdentity();
            local.setOrigin(btVector3(0, 0.7f, 0));
            shape->addChildShape(local, &body);
            local.setOrigin(btVector3(0, 1.85f, 0));
            shape->addChildShape(local, &head);
            states.push_back(std::make_unique<btDefaultMotionState>(t));
            auto rb = std::make_unique<btRigidBody>(0, states.back().get(), shape.get());
            rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            rb->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(rb.get());
            shapes.push_back(std::move(shape));
            bodies.push_back(std::move(rb));
        }
    }
    ~RawPhysics() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    // Moves the bodies to the agents, casts the 8 pellets and steps once.
    void Step(dtCrowd& crowd, std::mt19937& rng) {
        for (int i = 0; i < crowd.getAgentCount(); ++i) {
            const float* p = crowd.getAgent(i)->npos;
            btTransform t;
            t.setIdentity();
            t.setOrigin(btVector3(p[0], p[1], p[2]));
            bodies[i + 1]->getMotionState()->setWorldTransform(t);
        }
        std::uniform_real_distribution<float> spread(-0.08f, 0.08f);
        for (int pellet = 0; pellet < 8; ++pellet) {
            const btVector3 from(0, 1.6f, -16);
            const btVector3 to = from + btVector3(spread(rng), spread(rng), 1).normalized() * 60;
            btCollisionWorld::ClosestRayResultCallback hit(from, to);
            world.rayTest(from, to, hit);
        }
        world.stepSimulation(0.02f, 1, 0.02f);
    }
};

// One frame of the floor: the crowd's update and (at 60 frames and 50 steps a second, about
// one) physics step with the pellets.
void BM_SurvivalFloor(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    RawNav nav(count);
    RawPhysics physics(count);
    std::mt19937 rng(3);
    const float target[3] = {0, 0, -16};
    for (int i = 0; i < 240; ++i) {
        nav.Chase(target);
        physics.Step(*nav.crowd, rng);
    }
    for (auto _ : state) {
        nav.Chase(target);
        physics.Step(*nav.crowd, rng);
    }
    state.counters["monsters"] = count;
}
BENCHMARK(BM_SurvivalFloor)->Arg(25)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

// The director spawns a 40-monster wave in one frame: the figure is the longest frame among
// that one and the ten after it (the monsters' first frames).
void BM_DirectorWave40(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Survival>();
        engine::SceneObject* o = s->world.CreateObject("Director");
        auto* director = o->AddComponent<InGame_MapManager>();
        for (const char* name : {"Spawn1", "Spawn2", "Spawn3", "Spawn4"})
            director->EnemyPosition.push_back(s->world.Find(std::string("EnemySpawns/") + name));
        EnemyManager stage;
        EnemyWave wave;
        const char* kinds[] = {"Walker", "Imp",    "Toad", "Mantis",
                               "Hound",  "Rotter", "Ogre", "Wasp"};
        for (int i = 0; i < 40; ++i)
            wave.EnemyOb.push_back(
                engine::Template::Load(std::string("combat/monsters/") + kinds[i % 8]));
        stage.EnemyW = {wave};
        director->LevelDesign = {stage};
        director->Mode_Int = kModeExplore;  // nothing spawns on its own first frame
        for (int i = 0; i < 30; ++i) s->world.Frame(kFrame);
        state.ResumeTiming();
        double longest = 0;
        for (int i = 0; i < 11; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            if (i == 0) director->GenerateEnemy(0, 0);
            s->world.Frame(kFrame);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                    .count();
            longest = std::max(longest, ms);
        }
        state.PauseTiming();
        state.counters["longestFrameMs"] = longest;
        s.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DirectorWave40)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
