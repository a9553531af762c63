#pragma once
// The main monster controller. It waits (state 3) or chases the "PlayerTarget" over the
// navigation mesh (0), winds up and releases its attack object (1), recovers (4) and dies
// (2). Damage arrives as the GETDAMAGE family from its hit zones (HitMark); a knocking hit
// pushes it back for 0.3 s, during which it does not think. With `Type_Monster` 1 it takes on
// the abilities of `Phase_Ability` at 65 % and 30 % of its health. On death it credits its
// gold and experience, reports the kill to the stage director and rolls nine drops.
//
// Its level (`GIVELV`, from the director, or the raid preset for the boss of the boss raid)
// scales its health by 7.5 % and its rewards and drop chances by 2 % of their base per level.
// It thinks only while the battle runs (GameState 0).
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "game/combat/DamagePackage.h"
#include "game/combat/monsters/BlowReach.h"
#include "game/combat/monsters/PhaseAbilty.h"

namespace engine {
class Animator;
class Collider;
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

inline constexpr engine::Msg kGIVELV{"GIVELV"};  // int level

// Monster states.
inline constexpr int kMonsterChase = 0;
inline constexpr int kMonsterAttack = 1;
inline constexpr int kMonsterDead = 2;
inline constexpr int kMonsterIdle = 3;
inline constexpr int kMonsterRecover = 4;

class Enemy_Control_2 : public engine::Component {
public:
    int Type_Monster = 0;  // 1: the monster has phases
    bool InBossMode = false;
    bool Range_View = false;
    bool WithBomb = false;
    int Lv = 0;
    int hp = 100;  // the level-0 base in the editor; must be positive
    int Max_hp = 0;
    int Damage = 10;                 // per attack object
    float Speed = 3.5f;              // units/s
    float At_DelayAnimation = 0.5f;  // s of wind-up
    float at_interval = 1.0f;        // s between two attack starts, at least
    float at_aftertime = 0.5f;       // s of recovery
    int GetExp = 0;
    int GetGold = 0;
    int GemPersent = 0;
    int MedicPersent = 0;
    int BulletPersent = 0;
    int Block_GRAY_Persent = 0;
    int Block_GOLD_Persent = 0;
    int Box_Normal_Persent = 0;
    int Box_Magic_Persent = 0;
    int Key_Persent = 0;
    int SoulPersent = 0;
    engine::Template SoulObject;
    float at_interval_pre = 0;  // s since the last attack start
    float activedist = 15;      // units: an idle monster wakes inside it
    float attackdist = 2;       // units: a chasing monster attacks inside it
    bool Immune_Knock = false;
    bool Tower = false;  // stationary: never walks, never turns
    bool Knockbacking = false;
    engine::Ref<engine::Rigidbody> ThisRigid;
    engine::Color Color_Normal{1, 1, 1, 1};
    engine::Template BombOb;
    int phase = 0;
    std::vector<PhaseAbilty> Phase_Ability;
    bool ATTACKING = false;
    engine::Handle<engine::SceneObject> HpBar_Par;
    engine::Handle<engine::SceneObject> HpBar;
    engine::Ref<engine::Animator> playerani;
    engine::Template bim;
    engine::Handle<engine::SceneObject> bim_pos;
    engine::Handle<engine::SceneObject> bim_ranage;
    engine::Handle<engine::SceneObject> Text_Pos;
    int state = kMonsterIdle;
    engine::Handle<engine::SceneObject> target;
    float dist = 0;
    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    std::vector<engine::Ref<engine::Collider>> col;
    std::vector<engine::Handle<engine::SceneObject>> rgbob;
    engine::AudioClip sfx_die;
    bool Death = false;

    void Start() override;
    void Update() override;

    void GIVELV(int getlv_);
    void GETDAMAGE(DamagePackage pack);
    void GETDAMAGE_Knock(DamagePackage pack);
    void GETDAMAGE_BOMB(int damage);
    void GETDAMAGE_BOMB_KNOCK(DamageKnock damage);

    void Hit(int damage, bool head_);
    void Hit_Knock(int damage, bool head_, int knockpower_);
    void SetHpBar();
    void Check_Phase();
    void SetAbilityChange();
    void GetItems();

    engine::Routine attack();
    engine::Routine Knockback(int getknockpower_);
    engine::Routine Damaged_RGB();

    void search();
    void death();
    void idle();

    static void Describe(engine::TypeBuilder<Enemy_Control_2>& t);

private:
    void Face();
    void StopHere();
    bool InReach();  // a chasing monster stops and attacks
    void Die(bool head_, bool knocked);
    void ShowDamageNumber(int damage);
    void ApplyRaidPreset(int difficulty);

    monster::BlowReach reach_;
};
