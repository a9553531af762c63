#pragma once
// The simpler monster controller: no level, no phases, no drops, no experience. It chases
// and attacks like Enemy_Control_2 (without the ATTACKING guard and without a recovery),
// keeps thinking whatever the battle's state (only a knock-back stops it), and on death
// credits its gold directly and, in survival play, frees a place of the survival spawner.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/combat/DamagePackage.h"
#include "game/combat/monsters/BlowReach.h"

namespace engine {
class Animator;
class Collider;
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

class Enemy_Control : public engine::Component {
public:
    int hp = 100;
    int Max_hp = 0;
    float Speed = 3.5f;              // units/s
    float At_DelayAnimation = 0.5f;  // s of wind-up
    float at_interval = 1.0f;        // s between two attack starts, at least
    int GetGold = 0;                 // credited straight to the battle on death
    float at_interval_pre = 0;
    float activedist = 15;  // units
    float attackdist = 2;   // units
    bool Immune_Knock = false;
    bool Tower = false;
    bool Knockbacking = false;
    engine::Ref<engine::Rigidbody> ThisRigid;
    engine::Handle<engine::SceneObject> HpBar_Par;
    engine::Handle<engine::SceneObject> HpBar;
    engine::Ref<engine::Animator> playerani;
    engine::Template bim;
    engine::Handle<engine::SceneObject> bim_pos;
    engine::Handle<engine::SceneObject> Text_Pos;
    int state = 3;
    engine::Handle<engine::SceneObject> target;
    float dist = 0;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    std::vector<engine::Ref<engine::Collider>> col;
    std::vector<engine::Handle<engine::SceneObject>> rgbob;
    engine::AudioClip sfx_die;
    bool Death = false;

    void Start() override;
    void Update() override;

    void GETDAMAGE(DamagePackage pack);
    void GETDAMAGE_Knock(DamagePackage pack);
    void GETDAMAGE_BOMB(int damage);
    void GETDAMAGE_BOMB_KNOCK(DamageKnock damage);

    void Hit(int damage, bool head_);
    void Hit_Knock(int damage, bool head_, int knockpower_);
    void SetHpBar();

    engine::Routine attack();
    engine::Routine Knockback(int getknockpower_);
    engine::Routine Damaged_RGB();

    void search();
    void death();
    void idle();

    static void Describe(engine::TypeBuilder<Enemy_Control>& t);

private:
    void Face();
    void Wake();
    void Die(bool head_, bool knocked);
    bool InReach();  // a chasing monster stops and attacks

    monster::BlowReach reach_;
};
