/*
 * Simulates sprite particles on the CPU: Play, or the rate in Simulate, asks Emit for particles,
 * Emit calls Spawn up to the cap, and Simulate moves and ages them until their lifetime ends.
 * LateUpdate drives it with the frame time. `playing_` governs emission alone, so live particles
 * carry on after a stop. Positions and velocities are in world or object space according to
 * `worldSpace`, which Spawn and Simulate must read alike.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderInstances.h"

namespace engine {
namespace {

// Each system draws from its own generator, so effects never disturb the game's seeded
// random numbers.
std::uint32_t NextSeed() {
    static std::uint32_t seed = 12345;
    // Systems get different seeds in the order they wake, the first 20264, so the same order gives
    // the same effects in every run.
    return seed += 7919;
}

}  // namespace

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("looping", &ParticleSystem::looping);
    t.Field("duration", &ParticleSystem::duration);
    t.Field("rateOverTime", &ParticleSystem::rateOverTime);
    t.Field("burstCount", &ParticleSystem::burstCount);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("endSize", &ParticleSystem::endSize);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("endColor", &ParticleSystem::endColor);
    t.Field("gravity", &ParticleSystem::gravity);
    t.Field("drag", &ParticleSystem::drag);
    t.Field("shape", &ParticleSystem::shape,
            {{"Sphere", ParticleShape::Sphere}, {"Cone", ParticleShape::Cone}});
    t.Field("shapeAngle", &ParticleSystem::shapeAngle);
    t.Field("shapeRadius", &ParticleSystem::shapeRadius);
    t.Field("worldSpace", &ParticleSystem::worldSpace);
    t.Field("texture", &ParticleSystem::texture);
    t.Field("additive", &ParticleSystem::additive);
}

ParticleSystem::~ParticleSystem() { RenderInstances<ParticleSystem>::Leave(this); }

void ParticleSystem::Awake() {
    RenderInstances<ParticleSystem>::Join(this);
    rng_.seed(NextSeed());
}

// Playing on awake waits for the first frame, so code that adds a system can still set it
// up; later activations play at once.
void ParticleSystem::Start() {
    started_ = true;
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    // The first activation is left to Start, or its burst would come twice.
    if (started_ && playOnAwake) Play();
}

void ParticleSystem::LateUpdate() { Simulate(Time::deltaTime); }

void ParticleSystem::Play() {
    playing_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    // Particles beyond the cap are dropped, not owed for later; a count of zero or less emits
    // nothing.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) Spawn();
}

float ParticleSystem::Range(Vec2 minMax) {
    std::uniform_real_distribution<float> d(0.0f, 1.0f);
    return minMax.x + (minMax.y - minMax.x) * d(rng_);
}

void ParticleSystem::Spawn() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // A direction: anywhere on the sphere, or within the cone about +Z.
    const float cosMax = shape == ParticleShape::Cone
                             ? std::cos(glm::radians(std::clamp(shapeAngle, 0.0f, 180.0f)))
                             : -1.0f;
    // Equal steps in z cover equal areas of a sphere, so directions spread evenly instead of
    // crowding the axis. A 25 degree cone draws z between about 0.906 and 1, the sphere between -1
    // and 1.
    const float z = 1 - unit(rng_) * (1 - cosMax);
    const float a = unit(rng_) * glm::two_pi<float>();
    // Rounding could take 1 - z * z just below zero, and the root would be NaN.
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    Vec3 dir(r * std::cos(a), r * std::sin(a), z);

    Particle p;
    p.position = dir * (shapeRadius * unit(rng_));
    p.velocity = dir * Range(startSpeed);
    if (worldSpace) {
        const Transform& t = transform();
        p.position = t.TransformPoint(p.position);
        // Velocity takes the rotation alone, so the object's position and scale do not change the
        // speed.
        p.velocity = t.rotation() * p.velocity;
    }
    p.lifetime = std::max(0.001f, Range(startLifetime));
    p.size = Range(startSize);
    p.spin = unit(rng_) * glm::two_pi<float>();
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Local particles need world down expressed in the object's frame: for an object upside down,
    // the pull is along its own +Y.
    const Vec3 pull = (worldSpace ? Vec3(0, -gravity, 0)
                                  : glm::inverse(transform().rotation()) * Vec3(0, -gravity, 0));
    // Drag 2 over 0.1 s keeps 0.8 of the velocity. Without the floor, a long step would make the
    // share negative and throw particles backwards.
    const float keep = std::max(0.0f, 1 - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity * keep + pull * dt;
        p.position += p.velocity * dt;
    }
    // Removing the dead before emitting frees their room under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    cycleTime_ += dt;
    const float cycle = std::max(0.001f, duration);
    // The rate emits over the part of this step that lies inside the cycle.
    const float inside = std::min(dt, std::max(0.0f, dt - (cycleTime_ - cycle)));
    emitCarry_ += rateOverTime * inside;
    // Whole particles are emitted and the fraction kept: 10 a second at 0.016 s adds 0.16 a step,
    // so the seventh step reaches 1.12, emits one and carries 0.12.
    const int due = static_cast<int>(emitCarry_);
    emitCarry_ -= due;
    Emit(due);
    if (cycleTime_ >= cycle) {
        if (looping) {
            // The overshoot is kept, 1.05 of a 1 s cycle becoming 0.05, so cycles do not drift
            // with the frame rate.
            cycleTime_ = std::fmod(cycleTime_, cycle);
            Emit(burstCount);
        } else {
            playing_ = false;
        }
    }
}

}  // namespace engine
