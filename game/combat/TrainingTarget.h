#pragma once
// A training dummy's receiver: takes what its hit zones forward (the GETDAMAGE family), keeps
// the last hit and the sum, and shows them on its 3D text. A few quiet seconds reset it.
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TextMesh.h"
#include "game/combat/DamagePackage.h"

class TrainingTarget : public engine::Component {
public:
    engine::Ref<engine::TextMesh> label;  // shows "last / total"
    float resetAfter = 3;                 // s without a hit before the count clears
    int lastDamage = 0;                   // the fraction dropped, as monsters do
    int totalDamage = 0;
    int hits = 0;
    std::string lastType;  // "body", "head", "bomb"
    float quietTime = 0;   // s since the last hit

    void GETDAMAGE(DamagePackage pack);
    void GETDAMAGE_Knock(DamagePackage pack);
    void GETDAMAGE_BOMB(int damage);
    void GETDAMAGE_BOMB_KNOCK(DamageKnock damage);
    void Hit(int damage);
    void ResetCount();

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<TrainingTarget>& t);

private:
    void Take(int damage, std::string type);
    void Show();
};
