#pragma once
// A monster hit through its hit zones (HitMark): the GETDAMAGE family, a knock-back that
// pushes it 0.3 s along its back and stops its thinking meanwhile (unless `Immune_Knock`),
// a health bar over its head and the parts it flashes when hit. Enemy_Control and
// Enemy_Control_2 are such monsters; they differ in what a hit and a death bring.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/combat/DamagePackage.h"
#include "game/combat/monsters/MonsterBrain.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

class HitZoneMonster : public MonsterBrain {
public:
    int Max_hp = 0;
    float Speed = 3.5f;              // units/s
    float At_DelayAnimation = 0.5f;  // s of wind-up
    int GetGold = 0;
    bool Immune_Knock = false;
    bool Knockbacking = false;
    engine::Ref<engine::Rigidbody> ThisRigid;
    engine::Handle<engine::SceneObject> HpBar_Par;
    engine::Handle<engine::SceneObject> HpBar;
    engine::Handle<engine::SceneObject> Text_Pos;    // where damage numbers rise (else 2 up)
    std::vector<engine::Ref<engine::Collider>> col;  // destroyed on death
    std::vector<engine::Handle<engine::SceneObject>> rgbob;  // flashed when hit
    engine::AudioClip sfx_die;
    bool Death = false;

    void Start() override;

    void GETDAMAGE(DamagePackage pack);
    void GETDAMAGE_Knock(DamagePackage pack);
    void GETDAMAGE_BOMB(int damage);
    void GETDAMAGE_BOMB_KNOCK(DamageKnock damage);

    virtual void Hit(int damage, bool head_) = 0;
    virtual void Hit_Knock(int damage, bool head_, int knockpower_) = 0;
    void SetHpBar();

    engine::Routine Knockback(int getknockpower_);

    static void Describe(engine::TypeBuilder<HitZoneMonster>& t);

protected:
    bool Thinking() const override { return !Knockbacking; }
    void Wake();  // a hit wakes a waiting monster: it chases
};
