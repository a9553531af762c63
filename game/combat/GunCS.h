#pragma once
// The player's gun: fires the weapon of the slot in hand (Game_Script::State_Weapon) in one
// of six fire modes, limits the rate of fire, spends rounds, asks the player to reload when
// the clip runs dry, and shows the muzzle effects. One per battle, on the player's weapon
// object; `instance` is the gun of the current scene.
//
// The trigger: the player calls SetTriggerState(pressed) from the fire zone; auto_fire sends
// the by-name message "FireBullet" instead. A press fires at once; while held, every physics
// step tries again, and the rate limit (ASPEED of the slot, in game time) decides.
//
// Hits travel as OnHit / OnHit_Knock with a DamagePackage to the collider hit (HitMark).
#include <array>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Collision.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/combat/DamagePackage.h"

// Fire modes (GUNTYPE, copied from the slot's GTYPE2).
inline constexpr int kFireSingle = 0;           // one hitscan ray
inline constexpr int kFireProjectile = 1;       // launches Ob_Bim[BIMTYPE] with muzzle effects
inline constexpr int kFireMelee = 2;            // a timed swing with one ray
inline constexpr int kFireMeleeObject = 3;      // spawns Ob_Melee[0]
inline constexpr int kFirePellets = 4;          // BIMTYPE hitscan rays sharing the damage
inline constexpr int kFireQuietProjectile = 5;  // Ob_Bim[BIMTYPE], no muzzle effects

inline constexpr engine::Msg kFireBullet{"FireBullet"};

class GunCS : public engine::Component {
public:
    static inline engine::Ref<GunCS> instance;

    engine::Ref<engine::ParticleSystem> shotParticles;      // main muzzle flash
    engine::Ref<engine::ParticleSystem> shotParticles_Bim;  // second flash, single shot only
    engine::Ref<engine::Light> Light_FX_Fire;               // lit 0.2 s per shot at top quality
    engine::Ref<engine::Animation> Aimani;                  // crosshair; "AIM_ATTACK" on every shot
    bool isFiring = false;                                  // trigger held
    double lastShotTime = 0;                                // game time of the last shot, s
    engine::Handle<engine::SceneObject> projectileOrigin;   // muzzle: launches and shells
    std::vector<engine::Template> Ob_Melee;                 // [0]: object of fire mode 3
    std::vector<engine::Template> Ob_Bim;  // projectiles of modes 1 and 5, by BIMTYPE
    float HalfScreen_x = 0;                // pixels, set on creation
    float HalfScreen_y = 0;
    engine::Ray ray;                            // the last ray cast
    engine::RaycastHit hit_;                    // the last ray hit
    engine::Handle<engine::SceneObject> CamOb;  // holds the view camera
    int GUNTYPE = 0;                            // fire mode of the slot in hand
    int BIMTYPE = 0;               // projectile index or pellet count of the slot in hand
    int Damage = 100;              // of the slot in hand, refreshed at every fire attempt
    float accuracy = 0.02f;        // spread of the aim direction
    bool melee_attacking = false;  // a swing is under way (0.54 s window)
    engine::Ref<engine::TrailRenderer> Trail_Weapon;  // blade trail during a swing

    // Holds or releases the trigger; a press fires at once.
    void SetTriggerState(bool fire);
    // One fire attempt, subject to the rate limit, the battle state, a weapon change or
    // reload under way and the clip.
    void FireBullet();
    // The forward direction deviated sideways by up to accuracy / 5; not normalised again.
    engine::Vec3 RandomAccuracy(engine::Vec3 forward) const;

    engine::Routine WaitAttack_Melee();
    engine::Routine WaitAttack_Melee_Timer();
    engine::Routine WaitGunLight();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<GunCS>& t);

private:
    // One hitscan ray through the screen centre offset by up to `offsetPixels` each way.
    void ShootRay(float offsetPixels, int damage);
    void EjectShell(int objectIndex);
    void MuzzleEffects(bool both);
    void Launch(const engine::Template& object, bool needsMuzzle);
    engine::Ray CameraRay(engine::Vec3 screenPoint) const;

    bool inFixedStep_ = false;  // a held trigger's attempt runs at the step's own time
};
