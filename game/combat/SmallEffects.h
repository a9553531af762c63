#pragma once
// Small self-running effects: timed removal (hit, Des_Sec, DestroyObject), a growing slash
// (Slash), a yaw-only billboard (Billboard) and a test helper that puts a particle template
// where the pointer clicks (FireParticles4).
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

// Removes its object once `particle_time` seconds of game time have passed.
class hit : public engine::Component {
public:
    float time_ExpTime = 0;   // s elapsed
    float particle_time = 1;  // s of life

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder<hit>& t);
};

// Grows its local scale in x and y every frame; y never goes below 0.
class Slash : public engine::Component {
public:
    engine::Vec3 speed{1, 1, 1};  // scale per second (x, y used)

    void Update() override;
    static void Describe(engine::TypeBuilder<Slash>& t);
};

// Turns every frame to the main camera's heading (yaw only).
class Billboard : public engine::Component {
public:
    void Update() override;
    static void Describe(engine::TypeBuilder<Billboard>&) {}
};

class Des_Sec : public engine::Component {
public:
    float TimeDes = 1.5f;  // s after the first frame

    void Start() override;
    static void Describe(engine::TypeBuilder<Des_Sec>& t);
};

class DestroyObject : public engine::Component {
public:
    float duration = 1.5f;  // s after the first frame

    void Start() override;
    static void Describe(engine::TypeBuilder<DestroyObject>& t);
};

// On a press of the primary pointer button, spawns ParticleA where the pointer's ray meets
// something within 200 units; each copy goes 12 s later.
class FireParticles4 : public engine::Component {
public:
    engine::Template ParticleA;

    void Update() override;
    static void Describe(engine::TypeBuilder<FireParticles4>& t);
};
