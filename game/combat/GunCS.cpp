/*
 * Turns the player's trigger into shots. A press, a physics step with the trigger held, or the
 * "FireBullet" message leads to FireBullet, which checks the slot's interval, battle state, weapon
 * change and clip before it spends anything. The fire mode then picks rays cast from the view
 * camera, a spawned object, or a timed swing that runs on as routines after FireBullet returns.
 * What a ray hits is sent on as a DamagePackage chosen by the collider's tag. Per-slot numbers
 * stay in Game_Script and are read at each attempt, while GUNTYPE and BIMTYPE are copies held
 * here.
 */
#include "game/combat/GunCS.h"

#include "engine/anim/Animator.h"
#include "engine/core/Message.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "game/combat/BattleEffects.h"
#include "game/combat/DemoFppCharaCS.h"
#include "game/combat/Game_Script.h"
#include "game/combat/GunSfx_InGame.h"
#include "game/data/PrefKeys.h"

namespace {

// Both spreads are in pixels and do not scale with the resolution, so the same value is a smaller
// angle on a finer screen.
constexpr float kSingleShotSpread = 8.5f;  // pixels each way around the screen centre
constexpr float kPelletSpread = 30.0f;     // pixels each way, per pellet
constexpr float kLightSeconds = 0.2f;
constexpr int kTopQuality = 2;  // "QUALITY" at which shells and the muzzle light appear
constexpr int kRifleShell = 0;  // ObjectInGame templates
constexpr int kShotgunShell = 1;
constexpr float kSwingLead = 0.15f;  // s from the swing's start to its hit
constexpr float kSwingFollow = 0.15f;
constexpr float kSwingRecover = 0.25f;
// Must stay below lead + follow + recover (0.15 + 0.15 + 0.25 = 0.55 s): with a longer window a
// lone swing would still find melee_attacking set at its last check and leave the arm raised.
constexpr float kSwingWindow = 0.54f;  // s a swing keeps the arm raised
constexpr int kKnockBody = 150;
constexpr int kKnockHead = 100;
// Game time is a float: 0.1 s after 0.12 s can read as 0.0999999. A shot that is due within
// this much (far below one physics step) is due.
constexpr float kDueTolerance = 1e-4f;

// Read from the preferences at each call, so a changed setting counts from the next shot.
bool TopQuality() { return engine::Prefs::GetInt(pref::kQUALITY) >= kTopQuality; }

// A shot's damage with its random ±10 %, the fraction dropped.
int Jittered(int damage) {
    // The cast drops the fraction toward zero: 71 gives a spread of 7.1 and a result from 64 to
    // 78, and damage below 10 does not vary at all.
    const float spread = 0.1f * static_cast<float>(damage);
    return damage + static_cast<int>(engine::Random::Range(-spread, spread));
}

DamagePackage Package(const engine::RaycastHit& hit, engine::Vec3 direction, int damage,
                      const char* type, int knock) {
    DamagePackage pack;
    pack.Damage = static_cast<float>(damage);
    pack.Position = hit.point;
    pack.Direction = direction;
    pack.Normal = hit.normal;
    pack.type = type;
    pack.KnockPower_dp = knock;
    return pack;
}

// One package per matching tag; the four tests are independent of each other.
void SendShotHits(const engine::RaycastHit& hit, engine::Vec3 direction, int damage) {
    engine::SceneObject* target = hit.sceneObject.Get();
    if (hit.tag == kTagEnemy)
        engine::SendMessage(target, kOnHit, Package(hit, direction, damage, kTypeBody, 0));
    if (hit.tag == kTagEnemyHead)
        engine::SendMessage(target, kOnHit, Package(hit, direction, damage, kTypeHead, 0));
    if (hit.tag == kTagBuilding)
        engine::SendMessage(target, kOnHit, Package(hit, direction, damage, kTypeScene, 0));
    if (hit.tag == kTagFriend)
        engine::SendMessage(target, kOnHit, Package(hit, direction, damage, kTypeBody, 0));
}

// Enemies get the knock message with a knock power, 150 for the body and 100 for the head;
// buildings and friends get the plain hit with none.
void SendSwingHits(const engine::RaycastHit& hit, engine::Vec3 direction, int damage) {
    engine::SceneObject* target = hit.sceneObject.Get();
    if (hit.tag == kTagEnemy)
        engine::SendMessage(target, kOnHit_Knock,
                            Package(hit, direction, damage, kTypeBody, kKnockBody));
    if (hit.tag == kTagEnemyHead)
        engine::SendMessage(target, kOnHit_Knock,
                            Package(hit, direction, damage, kTypeHead, kKnockHead));
    if (hit.tag == kTagBuilding)
        engine::SendMessage(target, kOnHit, Package(hit, direction, damage, kTypeScene, 0));
    if (hit.tag == kTagFriend)
        engine::SendMessage(target, kOnHit, Package(hit, direction, damage, kTypeBody, 0));
}

engine::Animator* PlayerAnimator() { return DemoFppCharaCS::PlayerAni_Static.Get(); }

}  // namespace

void GunCS::Awake() {
    instance = this;
    melee_attacking = false;
    HalfScreen_x = static_cast<float>(engine::Screen::width() / 2);
    HalfScreen_y = static_cast<float>(engine::Screen::height() / 2);
    GUNTYPE = 0;
    // On and at once off: the trail starts empty, whatever its template said.
    if (auto* trail = Trail_Weapon.Get()) {
        trail->Activate();
        trail->Deactivate();
    }
}

void GunCS::Start() {
    isFiring = false;
    if (auto* battle = Game_Script::Current()) {
        // The battle opens with slot 0. FireBullet refreshes Damage but not these two, so whatever
        // changes State_Weapon has to set GUNTYPE and BIMTYPE as well, or the new slot fires in
        // the old mode.
        GUNTYPE = battle->GTYPE2[0];
        BIMTYPE = battle->BTYPE[0];
    }
}

void GunCS::OnDestroy() {
    // Another gun may already have registered itself in its Awake; its reference must survive this
    // one's end.
    if (instance.Get() == this) instance = nullptr;
}

void GunCS::FixedUpdate() {
    if (!isFiring) return;
    // Tells FireBullet which clock to use. It is set just around this call, so a press or a
    // by-name message is timed by the frame instead.
    inFixedStep_ = true;
    FireBullet();
    inFixedStep_ = false;
}

void GunCS::SetTriggerState(bool fire) {
    // Acts on changes alone: repeating the held state does not fire again. A release ends the
    // attempts from physics steps but leaves a swing already started to finish.
    if (isFiring == fire) return;
    isFiring = fire;
    if (fire) FireBullet();
}

void GunCS::FireBullet() {
    auto* battle = Game_Script::Current();
    if (!battle) return;
    const int s = battle->State_Weapon;
    if (s < 0 || s >= kWeaponSlots) return;
    Damage = battle->DAMAGE[s];

    // Inside a physics step the step's own time counts, as the shot belongs to that step.
    const double now = inFixedStep_ ? engine::Time::fixedTime : engine::Time::time;
    const DemoFppCharaCS* player = DemoFppCharaCS::instance.Get();
    // With ASPEED 0.12 and a shot at 1.00 s, an attempt at 1.10 is refused and one at 1.12 fires.
    // The clip test holds for every slot, including those that spend no rounds.
    const bool allowed = now - lastShotTime + kDueTolerance >= battle->ASPEED[s] &&
                         CurrentBattle().GameState == kStateRunning &&
                         !(player && player->IsChange) && battle->CLIP_NOW[s] >= 1;
    if (!allowed) {
        // Looks at the clip whatever caused the refusal, so after the last round the reload is
        // asked for without waiting out the interval. A held trigger repeats the request on each
        // refused step while the clip is empty, so toreload must bear repeated calls.
        if (battle->CLIP_MAX[s] >= 1 && battle->CLIP_NOW[s] <= 0)
            if (auto* p = DemoFppCharaCS::instance.Get()) p->toreload();
        return;
    }

    lastShotTime = now;
    if (auto* sfx = GunSfx_InGame::instance.Get()) sfx->AudioPlay_Gunfire(s, battle->GUNNUM_[s]);
    // Slots 2 and 3 keep their count here; their clip just has to hold at least 1 for them to
    // fire.
    if (s == 0 || s == 1) battle->CLIP_NOW[s] -= 1;
    if (auto* aim = Aimani.Get()) aim->Play("AIM_ATTACK");
    if (auto* ani = PlayerAnimator()) ani->SetTrigger("Attack");

    switch (GUNTYPE) {
        case kFireSingle:
            if (TopQuality()) EjectShell(kRifleShell);
            MuzzleEffects(true);
            ShootRay(kSingleShotSpread, Jittered(Damage));
            break;
        case kFireProjectile:
            MuzzleEffects(false);
            if (BIMTYPE >= 0 && BIMTYPE < static_cast<int>(Ob_Bim.size()))
                Launch(Ob_Bim[BIMTYPE], true);
            break;
        case kFireMelee:
            // The window starts first: when it closes in the same frame as the swing ends
            // (0.54 s against 0.15 + 0.15 + 0.25 s, both at 33 frames at 60 a second), it
            // closes before the swing looks at it and the arm comes down.
            StartRoutine("WaitAttack_Melee_Timer");
            StartRoutine("WaitAttack_Melee");
            break;
        case kFireMeleeObject:
            if (!Ob_Melee.empty()) Launch(Ob_Melee[0], false);
            break;
        case kFirePellets:
            if (TopQuality()) EjectShell(kShotgunShell);
            MuzzleEffects(false);
            // The test also guards the division. The damage is split in whole numbers and the
            // remainder is lost: 100 over 8 pellets is 12 each, 96 if all hit.
            if (BIMTYPE > 0)
                for (int i = 0; i < BIMTYPE; ++i) ShootRay(kPelletSpread, Damage / BIMTYPE);
            break;
        case kFireQuietProjectile:
            if (BIMTYPE >= 0 && BIMTYPE < static_cast<int>(Ob_Bim.size()))
                Launch(Ob_Bim[BIMTYPE], true);
            break;
        default:
            break;  // an unknown mode fires nothing; the round, sound and animations are spent
    }
}

// Takes a random vector, removes its part along the aim and scales the rest to length 1, which
// leaves a random sideways direction. With accuracy 0.02 the shift is at most 0.004 per unit of
// distance, or 0.16 units at a range of 40.
engine::Vec3 GunCS::RandomAccuracy(engine::Vec3 forward) const {
    const engine::Vec3 f = glm::normalize(forward);
    engine::Vec3 side = engine::Random::OnUnitSphere();
    side -= glm::dot(side, f) * f;
    // A draw along the forward axis leaves nothing sideways: no deviation then.
    const float length = glm::length(side);
    if (length < 1e-6f) return f;
    side /= length;
    return f + side * engine::Random::Range(-accuracy / 5, accuracy / 5);
}

// Tries the camera on CamOb, then the main camera; with neither, the ray leaves this object along
// its forward axis and the screen point is ignored.
engine::Ray GunCS::CameraRay(engine::Vec3 screenPoint) const {
    engine::SceneObject* holder = CamOb.Get();
    const engine::Camera* camera = holder ? holder->GetComponent<engine::Camera>() : nullptr;
    if (!camera) camera = engine::Camera::main();
    if (!camera) return engine::Ray{transform().position(), transform().forward()};
    return camera->ScreenPointToRay(screenPoint);
}

// Relies on FireBullet having checked the battle and the slot index, as it tests neither. Two
// deviations add up: the pixel offset, then RandomAccuracy. The cast follows the deviated
// direction, but the package carries the camera ray's own. On a miss hit_ keeps the previous hit.
void GunCS::ShootRay(float offsetPixels, int damage) {
    auto* battle = Game_Script::Current();
    const float ox = engine::Random::Range(-offsetPixels, offsetPixels);
    const float oy = engine::Random::Range(-offsetPixels, offsetPixels);
    ray = CameraRay(engine::Vec3(HalfScreen_x + ox, HalfScreen_y + oy, 0));
    const engine::Vec3 direction = RandomAccuracy(ray.direction);
    const float range = static_cast<float>(battle->AT_RANGE[battle->State_Weapon]);
    auto hit = engine::Physics::Raycast(ray.origin, direction, range);
    if (!hit || !hit->transform()) return;
    hit_ = *hit;
    SendShotHits(hit_, ray.direction, damage);
}

void GunCS::EjectShell(int objectIndex) {
    if (engine::SceneObject* muzzle = projectileOrigin.Get())
        SpawnBattleObject(objectIndex, muzzle->transform().position(),
                          muzzle->transform().rotation());
}

// The main flash is the switch for the rest: without it the second flash and the light are skipped
// too.
void GunCS::MuzzleEffects(bool both) {
    auto* flash = shotParticles.Get();
    if (!flash) return;
    flash->Play();
    if (both)
        if (auto* second = shotParticles_Bim.Get()) second->Play();
    if (TopQuality()) StartRoutine("WaitGunLight");
}

// Without a muzzle, projectiles are not launched, while the melee object appears at the gun's own
// position.
void GunCS::Launch(const engine::Template& object, bool needsMuzzle) {
    engine::SceneObject* muzzle = projectileOrigin.Get();
    if (!muzzle) {
        if (needsMuzzle) return;
        muzzle = &sceneObject();
    }
    SpawnTemplate(object, muzzle->transform().position(), muzzle->transform().rotation());
}

engine::Routine GunCS::WaitGunLight() {
    if (auto* light = Light_FX_Fire.Get()) light->enabled = true;
    co_await engine::Seconds(kLightSeconds);
    // Fetched again because the light may have gone during the wait.
    if (auto* light = Light_FX_Fire.Get()) light->enabled = false;
}

engine::Routine GunCS::WaitAttack_Melee_Timer() {
    melee_attacking = true;
    co_await engine::Seconds(kSwingWindow);
    melee_attacking = false;
}

// The ray is cast 0.15 s into the swing through the exact screen centre, with Damage and the
// slot's range as they stand at that moment. "Attacking" is set again at each stage, so it comes
// back up if something cleared it in between.
engine::Routine GunCS::WaitAttack_Melee() {
    if (auto* trail = Trail_Weapon.Get()) trail->Activate();
    if (auto* ani = PlayerAnimator()) ani->SetBool("Attacking", true);
    co_await engine::Seconds(kSwingLead);

    if (auto* ani = PlayerAnimator()) ani->SetBool("Attacking", true);
    if (auto* battle = Game_Script::Current()) {
        const int damage = Jittered(Damage);
        ray = CameraRay(engine::Vec3(HalfScreen_x, HalfScreen_y, 0));
        const engine::Vec3 direction = RandomAccuracy(ray.direction);
        const int s = battle->State_Weapon;  // read now: a change since the press keeps the hit
        const float range =
            (s >= 0 && s < kWeaponSlots) ? static_cast<float>(battle->AT_RANGE[s]) : 0;
        if (auto hit = engine::Physics::Raycast(ray.origin, direction, range);
            hit && hit->transform()) {
            hit_ = *hit;
            SendSwingHits(hit_, ray.direction, damage);
        }
    }
    co_await engine::Seconds(kSwingFollow);

    if (auto* ani = PlayerAnimator()) ani->SetBool("Attacking", true);
    if (auto* trail = Trail_Weapon.Get()) trail->Deactivate();
    co_await engine::Seconds(kSwingRecover);

    // A swing started within the window keeps the arm raised.
    if (!melee_attacking)
        if (auto* ani = PlayerAnimator()) ani->SetBool("Attacking", false);
}

// StartRoutine and by-name messages use these strings, so renaming a routine or message means
// changing its callers too.
void GunCS::Describe(engine::TypeBuilder<GunCS>& t) {
    t.Field("shotParticles", &GunCS::shotParticles);
    t.Field("shotParticles_Bim", &GunCS::shotParticles_Bim);
    t.Field("Light_FX_Fire", &GunCS::Light_FX_Fire);
    t.Field("Aimani", &GunCS::Aimani);
    t.Field("isFiring", &GunCS::isFiring);
    t.Field("lastShotTime", &GunCS::lastShotTime);
    t.Field("projectileOrigin", &GunCS::projectileOrigin);
    t.Field("Ob_Melee", &GunCS::Ob_Melee);
    t.Field("Ob_Bim", &GunCS::Ob_Bim);
    t.Field("CamOb", &GunCS::CamOb);
    t.Field("GUNTYPE", &GunCS::GUNTYPE);
    t.Field("BIMTYPE", &GunCS::BIMTYPE);
    t.Field("Damage", &GunCS::Damage);
    t.Field("accuracy", &GunCS::accuracy);
    t.Field("Trail_Weapon", &GunCS::Trail_Weapon);
    t.Message("FireBullet", &GunCS::FireBullet);
    t.Message("SetTriggerState", &GunCS::SetTriggerState);
    t.Routine("WaitAttack_Melee", &GunCS::WaitAttack_Melee);
    t.Routine("WaitAttack_Melee_Timer", &GunCS::WaitAttack_Melee_Timer);
    t.Routine("WaitGunLight", &GunCS::WaitGunLight);
}
