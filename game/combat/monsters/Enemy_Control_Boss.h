#pragma once
// A large stage boss. It waits (state 3) until the player is within `activedist`, which
// becomes 100 units five seconds after the stage starts; then it chases, attacks and
// recovers through idle, thinking whatever the battle's state and never knocked back. It
// speeds up in two phases (animator speed 1.5 at 60 %, 2.2 at 30 % of its health; a jump
// past 30 % never speeds it up). It takes damage only through `Hit` (rockets, collision
// bullets); on death it scatters `goldnum` gold pickups and ten blood effects, may drop
// `Item_ob`, and sends itself `Die_Shader` to dissolve. It reports no kill.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/combat/monsters/MonsterBrain.h"
#include "game/combat/monsters/PhaseAbilty.h"

namespace engine {
class Collider;
}  // namespace engine

inline constexpr int kBossBloodCount = 10;
inline constexpr float kBossWakeSeconds = 5.0f;
inline constexpr float kBossWakeDistance = 100.0f;  // units

class Enemy_Control_Boss : public MonsterBrain {
public:
    float speed = 3.5f;  // units/s
    int max_hp = 0;
    float at_waittime = 0.8f;
    float at_aftertime = 0.8f;
    int goldnum = 0;
    engine::Template goldob;
    engine::Template bloodob;
    int phase = 0;
    std::vector<PhaseAbilty> Phase_Ability;
    engine::Ref<engine::Collider> col;
    engine::Handle<engine::SceneObject> rgbob;
    engine::AudioClip sfx_die;
    engine::Template Item_ob;
    int Item_Persent = 0;
    bool ATTACKING = false;
    engine::Handle<engine::SceneObject> HPBAR_IN;

    Enemy_Control_Boss();
    void Start() override;

    void Hit(int damage);
    void SETHPBAR();
    void Check_Phase();
    void SetAbilityChange();

    engine::Routine STARTBOSS();
    engine::Routine attack() override;
    engine::Routine Damaged_RGB() override;
    engine::Routine ENDBOSSMODE();

    void death() override;  // the death pose; the agent stays on, held where the boss fell
    void idle() override;   // wakes inside activedist whatever the battle's state

    static void Describe(engine::TypeBuilder<Enemy_Control_Boss>& t);
};
