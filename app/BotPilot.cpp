#include "app/BotPilot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Camera.h"
#include "game/combat/DemoFppCharaCS.h"
#include "game/combat/DemoFppGameCS.h"
#include "game/combat/Game_Script.h"
#include "game/combat/HitFeedback.h"
#include "game/combat/monsters/Enemy_Control.h"
#include "game/combat/monsters/Enemy_Control_2.h"
#include "game/combat/monsters/Enemy_Control_Boss.h"
#include "game/combat/monsters/MonsterKit.h"

namespace app {
namespace {

constexpr float kDegrees = 57.29578f;
constexpr float kFireCone = 4.0f;    // degrees between the view and the target to shoot
constexpr float kMeleeRange = 3.0f;  // units; weapons shorter than this are melee
constexpr float kKickRange = 2.6f;   // units
constexpr float kBombRange = 9.0f;   // units: a bomb is worth it for three monsters within
constexpr int kBombCrowd = 3;
constexpr float kRollMargin = 1.2f;  // units beyond a monster's reach that still call a roll
// units: another monster must be this much nearer to take over from the target, so two
// monsters at about the same distance do not pull the view to and fro between them
constexpr float kTargetHold = 2.0f;
constexpr float kWanderAfter = 3.0f;  // s of looking round before the human pilot walks

// The distance the bot keeps for the weapon in hand: close in with a melee weapon, well
// inside the range of a gun but out of most blows.
float KeepDistance(int range) {
    if (range <= kMeleeRange + 2) return std::max(1.2f, static_cast<float>(range) * 0.5f);
    return std::clamp(static_cast<float>(range) * 0.3f, 6.0f, 11.0f);
}

// The yaw nearest `current` that looks along `d` (the view's yaw is never wrapped).
float YawTowards(engine::Vec3 d, float current) {
    float yaw = std::atan2(d.x, d.z) * kDegrees;
    yaw += 360.0f * std::round((current - yaw) / 360.0f);
    return yaw;
}

// Slots 0 and 1 spend a round per shot; slot 2 (melee) spends none.
bool RunDry(const Game_Script& battle, int slot) {
    return slot < 2 && battle.CLIP_NOW[slot] <= 0 && battle.CLIP_MAX[slot] <= 0;
}

}  // namespace

void BotPilot::Start() {
    tally = BattleTally();  // hits count from here
    chara_ = DemoFppCharaCS::instance.Get();
    if (pilot == Pilot::Human) hands_.emplace(seed);
    // The touch controls no longer drive the player: the bot does.
    for (DemoFppGameCS* host : world().FindAllOfType<DemoFppGameCS>()) host->enabled = false;
    if (chara_) chara_->touchCtrl = nullptr;
}

bool BotPilot::NearestFoe(Foe& foe, int& closeCount, int& alive, engine::Vec3& nearestAlive) {
    const engine::Vec3 me = chara_->transform().position();
    const engine::Vec3 eye = Eye();
    bool found = false, targetSeen = false;
    float best = 0;  // the distance compared, less the hold for the current target
    float nearest = 0;
    closeCount = alive = 0;
    auto consider = [&](engine::SceneObject& o, bool dead, float reach, bool windingUp) {
        if (dead || o.IsDestroyed()) return;
        const float d = glm::distance(o.transform().position(), me);
        if (alive++ == 0 || d < nearest) {
            nearest = d;
            nearestAlive = o.transform().position();
        }
        // Aim at the middle of the body zone (the first solid collider below the monster).
        engine::Vec3 aimPoint = o.transform().position() + engine::Vec3(0, 1, 0);
        for (engine::Collider* c : o.GetComponentsInChildren<engine::Collider>())
            if (!c->isTrigger && (c->sceneObject().CompareTag("Enemy") ||
                                  c->sceneObject().CompareTag("EnemyHead"))) {
                aimPoint = c->transform().TransformPoint(c->center);
                if (c->sceneObject().CompareTag("Enemy")) break;
            }
        // A person knows of what the screen shows, and of the monster fought for a moment
        // after it leaves the screen.
        const bool isTarget = target_.Get() == &o;
        if (hands_) {
            const bool seen = OnScreen(aimPoint) && InSight(o, aimPoint, eye);
            if (seen && isTarget) targetSeen = true;
            if (!seen && !(isTarget && targetUnseenFor_ < hands_->profile().memory)) return;
        }
        if (d < kBombRange) ++closeCount;
        const float compared = isTarget ? d - kTargetHold : d;
        if (found && compared >= best) return;
        found = true;
        best = compared;
        foe.object = &o;
        foe.distance = d;
        foe.reach = reach;
        foe.windingUp = windingUp && d < reach + kRollMargin;
        foe.aimPoint = aimPoint;
    };
    for (Enemy_Control_2* m : world().FindAllOfType<Enemy_Control_2>())
        consider(m->sceneObject(), m->Death, m->attackdist, m->ATTACKING);
    for (Enemy_Control* m : world().FindAllOfType<Enemy_Control>())
        consider(m->sceneObject(), m->Death, m->attackdist, m->state == kMonsterAttack);
    for (Enemy_Control_Boss* m : world().FindAllOfType<Enemy_Control_Boss>())
        consider(m->sceneObject(), m->state == kMonsterDead, m->attackdist, m->ATTACKING);
    targetUnseenFor_ = targetSeen ? 0 : targetUnseenFor_ + engine::Time::deltaTime;
    if (found && foe.object != target_.Get()) targetUnseenFor_ = 0;  // chosen as it was seen
    target_ = found ? foe.object : nullptr;
    return found;
}

engine::Vec3 BotPilot::Eye() const {
    return chara_->playerViewCam ? chara_->playerViewCam->transform().position()
                                 : chara_->transform().position() + engine::Vec3(0, 1.6f, 0);
}

bool BotPilot::OnScreen(engine::Vec3 point) const {
    if (!chara_->playerViewCam) return true;
    const engine::Vec3 v = chara_->playerViewCam->WorldToViewportPoint(point);
    return v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

bool BotPilot::InSight(const engine::SceneObject& monster, engine::Vec3 point,
                       engine::Vec3 eye) const {
    const engine::Vec3 to = point - eye;
    const float length = glm::length(to);
    if (length < 1e-3f) return true;
    auto hit =
        engine::Physics::Raycast(eye, to / length, length + 0.5f, engine::LayerMask::kShootable);
    if (!hit || !hit->sceneObject) return false;
    return hit->sceneObject->transform().IsChildOf(monster.transform());
}

bool BotPilot::ViewOnMonster(float range) const {
    if (!chara_->playerViewCam) return false;
    const engine::Transform& view = chara_->playerViewCam->transform();
    auto hit = engine::Physics::Raycast(view.position(), glm::normalize(view.forward()), range,
                                        engine::LayerMask::kShootable);
    return hit && hit->sceneObject &&
           (hit->sceneObject->CompareTag("Enemy") || hit->sceneObject->CompareTag("EnemyHead"));
}

void BotPilot::WalkTowards(engine::Vec3 goal, bool away) {
    const engine::Vec3 me = chara_->transform().position();
    engine::Vec3 step = goal - me;
    if (!away) {
        engine::NavPath path = engine::NavMesh::CalculatePath(me, goal);
        for (const engine::Vec3& corner : path.corners)
            if (glm::distance(glm::vec2(corner.x, corner.z), glm::vec2(me.x, me.z)) > 0.3f) {
                step = corner - me;
                break;
            }
    } else {
        step = me - goal;
    }
    step.y = 0;
    if (glm::length(step) < 1e-3f) {
        chara_->SetWalkSpeed(0, 0);
        return;
    }
    step = glm::normalize(step);
    const engine::Transform& t = chara_->transform();
    chara_->SetWalkSpeed(glm::dot(step, t.forward()), glm::dot(step, t.right()));
}

void BotPilot::Update() {
    if (!chara_) chara_ = DemoFppCharaCS::instance.Get();
    Game_Script* battle = Game_Script::Current();
    if (!chara_ || !battle) return;
    tally.Observe();
    if (CurrentBattle().GameState != kStateRunning) {
        chara_->SetTriggerState(false);
        chara_->SetWalkSpeed(0, 0);
        chara_->UpdateChara();
        return;
    }

    // A gun with no rounds left, in the magazine or in reserve, is put away for the next slot
    // that has some, as a player would press its slot button; the melee slot never runs dry.
    if (RunDry(*battle, battle->State_Weapon))
        for (int s = 0; s < kHandSlots; ++s)
            if (battle->GUNNUM_[s] > 0 && !RunDry(*battle, s)) {
                battle->ChangeGun(s);
                break;
            }
    const int slot = battle->State_Weapon;
    const float dt = engine::Time::deltaTime;
    Foe foe;
    int crowd = 0, alive = 0;
    engine::Vec3 nearestAlive{0.0f};
    const bool found = NearestFoe(foe, crowd, alive, nearestAlive);
    searchingFor_ = found || alive == 0 ? 0 : searchingFor_ + dt;
    if (!found) {
        chara_->SetTriggerState(false);
        const engine::Vec3 me = chara_->transform().position();
        if (hands_ && alive > 0) {
            // Monsters about, none in sight: look round for them, standing at first, then
            // walking the field towards them (as footsteps and cries would lead a person).
            hands_->Forget();
            float yaw = chara_->aimHorz, pitch = chara_->aimVert;
            const DamageArc* arc = DamageArc::instance.Get();
            hands_->Search(yaw, pitch, arc ? arc->Strength : std::array<float, 4>{}, dt);
            chara_->Aim(yaw, pitch);
            if (const std::optional<float> hitFrom = hands_->BackingOffFrom())
                WalkTowards(me + engine::Vec3(std::sin(*hitFrom / kDegrees), 0,
                                              std::cos(*hitFrom / kDegrees)),
                            true);
            else if (searchingFor_ > kWanderAfter)
                WalkTowards(nearestAlive, false);
            else
                chara_->SetWalkSpeed(0, 0);
        } else if (glm::length(engine::Vec2(me.x, me.z)) > 3) {
            // Between waves: back to the middle of the field, trigger released.
            WalkTowards({0, me.y, 0}, false);
        } else {
            chara_->SetWalkSpeed(0, 0);
        }
        chara_->UpdateChara();
        return;
    }

    // The view: yaw onto the monster, pitch from the eye's height.
    const engine::Vec3 eye = Eye();
    const engine::Vec3 to = foe.aimPoint - eye;
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    const float yaw = YawTowards(to, chara_->aimHorz);
    const float pitch = -std::atan2(to.y, std::max(flat, 0.01f)) * kDegrees;
    bool noticed = true;
    if (hands_) {
        // A monster not yet noticed leaves the view where it is.
        float viewYaw = chara_->aimHorz, viewPitch = chara_->aimVert;
        noticed = hands_->Notice(foe.object, dt);
        if (noticed) hands_->Turn(viewYaw, viewPitch, yaw, pitch, foe.distance, foe.aimPoint, dt);
        chara_->Aim(viewYaw, viewPitch);
    } else {
        chara_->Aim(yaw, pitch);
    }

    // Movement: keep the weapon's distance, and close in round cover when out of sight.
    const float keep = KeepDistance(battle->AT_RANGE[slot]);
    const bool sight = InSight(*foe.object, foe.aimPoint, eye);
    if (!noticed)
        chara_->SetWalkSpeed(0, 0);
    else if (foe.distance > keep + 1.5f || !sight)
        WalkTowards(foe.object->transform().position(), false);
    else if (foe.distance < keep - 2.5f && (!hands_ || hands_->profile().backsOff))
        WalkTowards(foe.object->transform().position(), true);
    else
        chara_->SetWalkSpeed(0, 0);

    // The trigger: the perfect pilot's only with the monster in sight under the crosshair;
    // the human's with any monster on the view's ray or the one fought near the crosshair.
    float offCrosshair = 180;  // degrees between the view and the monster's middle
    if (chara_->playerViewCam) {
        const engine::Vec3 view = chara_->playerViewCam->transform().forward();
        const float cosine = glm::dot(glm::normalize(view), glm::normalize(to));
        offCrosshair = std::acos(std::clamp(cosine, -1.0f, 1.0f)) * kDegrees;
    }
    const float range = static_cast<float>(battle->AT_RANGE[slot]) + 1.0f;
    const bool inRange = foe.distance <= range;
    if (hands_)
        chara_->SetTriggerState(ViewOnMonster(range) ||
                                (noticed && inRange && offCrosshair < hands_->profile().sprayCone));
    else
        chara_->SetTriggerState(offCrosshair < kFireCone && inRange && sight);

    // Reload, roll, bomb, kick.
    if (battle->CLIP_NOW[slot] <= 0 && battle->CLIP_MAX[slot] > 0 && !chara_->Reloading)
        chara_->toreload();
    if (hands_ ? hands_->AnswersWindUp(noticed && foe.windingUp, dt) : foe.windingUp)
        chara_->Skill1();
    if (crowd >= kBombCrowd && chara_->S2_HAVE > 0 && noticed) chara_->Skill2();
    const bool close = foe.distance < kKickRange;
    if (hands_ ? hands_->Kicks(noticed && close, dt) : close) chara_->Skill3();

    chara_->UpdateChara();
}

}  // namespace app
