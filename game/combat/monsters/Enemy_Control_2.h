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

#include "engine/core/Template.h"
#include "game/combat/monsters/HitZoneMonster.h"
#include "game/combat/monsters/PhaseAbilty.h"

inline constexpr engine::Msg kGIVELV{"GIVELV"};  // int level

class Enemy_Control_2 : public HitZoneMonster {
public:
    int Type_Monster = 0;  // 1: the monster has phases
    bool InBossMode = false;
    bool Range_View = false;
    bool WithBomb = false;
    int Lv = 0;
    int Damage = 10;            // per attack object
    float at_aftertime = 0.5f;  // s of recovery
    int GetExp = 0;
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
    engine::Color Color_Normal{1, 1, 1, 1};
    engine::Template BombOb;
    int phase = 0;
    std::vector<PhaseAbilty> Phase_Ability;
    bool ATTACKING = false;
    engine::Handle<engine::SceneObject> bim_ranage;

    void Start() override;

    void GIVELV(int getlv_);
    // Gold and experience become `percent` % of what they are (truncated); nothing else changes.
    void ScalePay(int percent);
    // The chances of a gem, a gray or gold block, a normal or premium box and a key become
    // `percent` % of what they are (truncated); souls, ammunition and medical kits keep theirs.
    void ScaleDrops(int percent);
    void Hit(int damage, bool head_) override;
    void Hit_Knock(int damage, bool head_, int knockpower_) override;
    void Check_Phase();
    void SetAbilityChange();
    void GetItems();

    engine::Routine attack() override;
    engine::Routine Damaged_RGB() override;

    static void Describe(engine::TypeBuilder<Enemy_Control_2>& t);

protected:
    bool Thinking() const override;  // only while the battle runs and no knock-back

private:
    void Die(bool head_, bool knocked);
    void ShowDamageNumber(int damage);
    void ApplyRaidPreset(int difficulty);
};
