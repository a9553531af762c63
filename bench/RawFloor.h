/*
 * Runs the crowd first and the physics second, joined only by the agents' positions. RawNav bakes
 * a navigation mesh with Recast and steers a Detour crowd over it; RawPhysics copies each agent's
 * position into a kinematic body, casts the rays and steps the Bullet world. RawBattle owns both
 * and must give them the same count, because agent i drives body i + 1, body 0 being the ground.
 * Fixed random seeds give each run the same starting crowd and ray sequence.
 */
#pragma once
// The floor of a battle frame: the work the crowd and the physics cannot avoid, done
// straight on Detour and Bullet with nothing of ours in between. A crowd of agents chasing
// one point on a 40 x 40 floor, built the way the engine builds its meshes, and a Bullet
// world of as many kinematic two-zone bodies (body box and head sphere) that follow the
// agents, with the player's rays cast every physics step. The battle benchmarks set their
// own frame beside it.
#include <btBulletDynamicsCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <memory>
#include <random>
#include <vector>

namespace bench_floor {

constexpr float kFloorFrame = 1.0f / 60;  // s: one frame of the crowd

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
        // Recast takes these in cells: 20 cells of 0.1 are 2 units of headroom, 4 are a climb of
        // 0.4, and the radius of 3 cells of 0.2 is 0.6, the agents' 0.5 rounded up to whole cells.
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
        // The bounds of a flat floor have no height; a top of 3 gives the volume 30 cells upwards.
        // Across, 40 / 0.2 makes a grid of 200 x 200.
        cfg.bmax[1] = 3;
        rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
        rcHeightfield* hf = rcAllocHeightfield();
        rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
        unsigned char areas[2] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
        rcRasterizeTriangles(&ctx, verts, 4, tris, areas, 2, *hf, cfg.walkableClimb);
        rcCompactHeightfield* chf = rcAllocCompactHeightfield();
        rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf);
        // Takes about 0.6 units off each edge, so an agent's centre stays clear of the rim. It has
        // to precede the distance field, which measures from the eroded border and which the
        // region build then reads.
        rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
        rcBuildDistanceField(&ctx, *chf);
        rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
        rcContourSet* cset = rcAllocContourSet();
        rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
        rcPolyMesh* pm = rcAllocPolyMesh();
        rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pm);
        rcPolyMeshDetail* dm = rcAllocPolyMeshDetail();
        rcBuildPolyMeshDetail(&ctx, *pm, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dm);
        // The default query filter accepts only polygons with at least one flag set; left at 0,
        // they would be invisible to the searches and the crowd.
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
        // Detour takes world units where Recast took cells, so the height and climb are the same
        // limits as above: 20 x 0.1 and 4 x 0.1.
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
        // DT_TILE_FREE_DATA hands the buffer to the mesh, which frees it with the tile; freeing it
        // here as well would release it twice.
        mesh->init(data, size, DT_TILE_FREE_DATA);
        query = dtAllocNavMeshQuery();
        query->init(mesh, 2048);
        crowd = dtAllocCrowd();
        crowd->init(agents, 0.5f, mesh);
        // The tile data holds its own copy of the polygons and detail, so the build's
        // intermediates can go.
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pm);
        rcFreePolyMeshDetail(dm);
        std::mt19937 rng(11);
        // Agents start at z = -4 or beyond, at least 12 units from the target RawBattle sets at z
        // = -16, and within 18 of the centre, inside the eroded edge.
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
    // Snaps the target to the mesh within a box reaching 2 units sideways and 4 up and down, then
    // renews each agent's request before the update. Repeating it every frame keeps the cost of
    // following a target in the figure even though RawBattle's stands still.
    void Chase(const float target[3]) {
        const float ext[3] = {2, 4, 2};
        dtPolyRef ref = 0;
        float nearest[3];
        dtQueryFilter filter;
        query->findNearestPoly(target, ext, &filter, &ref, nearest);
        for (int i = 0; i < crowd->getAgentCount(); ++i) crowd->requestMoveTarget(i, ref, nearest);
        crowd->update(kFloorFrame, nullptr);
    }
};

struct RawPhysics {
    btDbvtBroadphase broadphase;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btSequentialImpulseConstraintSolver solver;
    // The world keeps raw pointers to the four objects above, so it is declared after them and
    // destroyed before them.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet boxes take half extents: this slab is 40 x 1 x 40, and its centre at y = -0.5 puts
    // the top at 0.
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
            // All compounds share the one box and the one sphere. The box spans heights 0 to 1.4
            // and the head 1.55 to 2.15, leaving a gap between the zones.
            shape->addChildShape(local, &body);
            local.setOrigin(btVector3(0, 1.85f, 0));
            shape->addChildShape(local, &head);
            // The transform is still the ground's, so the bodies begin in one place until the
            // first Step moves them.
            states.push_back(std::make_unique<btDefaultMotionState>(t));
            auto rb = std::make_unique<btRigidBody>(0, states.back().get(), shape.get());
            rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Bullet reads a kinematic body's pose from its motion state only while the body is
            // awake, so it must not fall asleep.
            rb->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(rb.get());
            shapes.push_back(std::move(shape));
            bodies.push_back(std::move(rb));
        }
    }
    // The bodies are declared after the world and are therefore destroyed before it; removing them
    // first keeps the world from holding dangling pointers.
    ~RawPhysics() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    // Moves the bodies to the agents, casts `pellets` rays from the player and steps once.
    void Step(dtCrowd& crowd, std::mt19937& rng, int pellets = 8) {
        for (int i = 0; i < crowd.getAgentCount(); ++i) {
            const float* p = crowd.getAgent(i)->npos;
            btTransform t;
            t.setIdentity();
            t.setOrigin(btVector3(p[0], p[1], p[2]));
            // The pose goes through the motion state, which the step reads for kinematic bodies.
            bodies[i + 1]->getMotionState()->setWorldTransform(t);
        }
        std::uniform_real_distribution<float> spread(-0.08f, 0.08f);
        for (int pellet = 0; pellet < pellets; ++pellet) {
            const btVector3 from(0, 1.6f, -16);
            // Each axis strays by at most 0.08 per unit forward, about 4.6 degrees, and 60 units
            // reach past the far edge of the floor.
            const btVector3 to = from + btVector3(spread(rng), spread(rng), 1).normalized() * 60;
            btCollisionWorld::ClosestRayResultCallback hit(from, to);
            // The rays meet the bodies where the previous step left them, since the new poses are
            // taken up in stepSimulation below.
            world.rayTest(from, to, hit);
        }
        // Passing the fixed step as the elapsed time gives one step of 0.02 s per call, with
        // nothing left over to add a second one later.
        world.stepSimulation(0.02f, 1, 0.02f);
    }
};

// One frame of the floor: the crowd's update and (at 60 frames and 50 steps a second, about
// one) physics step with the rays.
struct RawBattle {
    RawNav nav;
    RawPhysics physics;
    std::mt19937 rng{3};
    float target[3] = {0, 0, -16};

    explicit RawBattle(int count) : nav(count), physics(count) {
        // 240 frames are 4 s, in which an agent at 2.2 units/s walks about 8.8 units of the 12 or
        // more to the target, so the crowd is still on the move when the caller's frames begin.
        for (int i = 0; i < 240; ++i) Frame(8);  // the crowd closes in
    }
    void Frame(int pellets) {
        // The chase comes first so that the bodies take this frame's agent positions, not the last
        // one's.
        nav.Chase(target);
        physics.Step(*nav.crowd, rng, pellets);
    }
};

}  // namespace bench_floor
