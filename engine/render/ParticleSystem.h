#pragma once
// Bursts and loops of camera-facing sprites (muzzle flashes, sparks, smoke, blood, dust).
// While playing, a system emits `rateOverTime` particles a second and `burstCount` at the
// start of each cycle of `duration` seconds; a looping system starts a new cycle when one
// ends, another stops emitting. Particles live on after Stop until their lifetime ends.
// The simulation runs in LateUpdate on scaled time, headless too, so tests can count.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/render/Texture.h"

namespace engine {

enum class ParticleShape : std::uint8_t { Sphere, Cone };

struct Particle {
    Vec3 position;       // world units (or local to the object when not in world space)
    Vec3 velocity;       // units/s
    float age = 0;       // s
    float lifetime = 1;  // s
    float size = 1;      // units across at birth
    float spin = 0;      // radians; the sprite's turn on screen
};

class ParticleSystem : public Component {
public:
    bool playOnAwake = true;  // starts on its first frame and when its object is reactivated
    bool looping = true;
    float duration = 1;       // s per cycle
    float rateOverTime = 10;  // particles/s while playing
    int burstCount = 0;       // particles at the start of every cycle
    int maxParticles = 300;
    Vec2 startLifetime{1, 1};    // s, lowest and highest
    Vec2 startSpeed{1, 2};       // units/s, lowest and highest
    Vec2 startSize{0.2f, 0.3f};  // units, lowest and highest
    float endSize = 1;           // the size at the end of life, as a share of the start size
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    float gravity = 0;                            // units/s^2 pulling down; negative lifts (smoke)
    float drag = 0;                               // share of the speed lost per second
    ParticleShape shape = ParticleShape::Sphere;  // Cone emits along the object's +Z
    float shapeAngle = 25;                        // degrees; the cone's half angle
    float shapeRadius = 0;   // units; particles start anywhere within this of the object
    bool worldSpace = true;  // particles stay where they were emitted as the object moves
    Texture texture{"particle"};
    bool additive = true;  // glowing (added) or blended by alpha

    void Play();                    // (re)starts the cycle; emits the burst at once
    void Stop(bool clear = false);  // stops emitting; `clear` also removes the live particles
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances by `dt` seconds (LateUpdate calls it with the frame time).
    void Simulate(float dt);

    ~ParticleSystem() override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder<ParticleSystem>& t);

private:
    void Spawn();
    float Range(Vec2 minMax);

    std::vector<Particle> particles_;
    std::minstd_rand rng_;
    bool playing_ = false;
    bool started_ = false;
    float cycleTime_ = 0;  // s into the current cycle
    float emitCarry_ = 0;  // fraction of a particle owed by the rate
};

}  // namespace engine
