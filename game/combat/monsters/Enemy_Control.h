#pragma once
// The simpler monster controller: no level, no phases, no drops, no experience. It chases
// and attacks like Enemy_Control_2 (without the ATTACKING guard and without a recovery),
// keeps thinking whatever the battle's state (only a knock-back stops it), and on death
// credits its gold directly and, in survival play, frees a place of the survival spawner.
#include "game/combat/monsters/HitZoneMonster.h"

class Enemy_Control : public HitZoneMonster {
public:
    void Hit(int damage, bool head_) override;
    void Hit_Knock(int damage, bool head_, int knockpower_) override;

    engine::Routine attack() override;
    engine::Routine Damaged_RGB() override;
    void death() override;

    static void Describe(engine::TypeBuilder<Enemy_Control>& t);

protected:
    void Chase() override;  // faces the player and walks, without the running pose

private:
    void Die(bool head_, bool knocked);
};
