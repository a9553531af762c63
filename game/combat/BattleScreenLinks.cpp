/*
 * Forwards requests to the player controller and the stage director, looking each up anew on every
 * call and storing nothing here. Queries copy values out, while setters write straight into the
 * player's fields. A value set while no player exists is dropped, not kept for later, so setters
 * have to be called once the player is in the scene.
 */
#include "game/combat/BattleScreenLinks.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/combat/DemoFppCharaCS.h"
#include "game/combat/director/InGame_MapManager.h"

namespace battle_links {

DirectorCounts Director() {
    DirectorCounts counts;
    // A static counter, so it is filled in even when no director exists and `present` stays false.
    counts.KilledMonster = InGame_MapManager::KilledMonster;
    const InGame_MapManager* director = InGame_MapManager::instance.Get();
    if (!director) return counts;
    counts.present = true;
    counts.WaveNumber = director->WaveNumber;
    counts.MaxWave = director->MaxWave;
    counts.WaveKill = director->WaveKill;
    counts.WaveGoal = director->WaveGoal;
    counts.NowStage = director->NowStage;
    counts.Difficult_Int = director->Difficult_Int;
    counts.Mode_Int = director->Mode_Int;
    counts.StreamTime = director->StreamTime;
    counts.GameClear = director->GameClear;
    return counts;
}

bool PlayerBusy() {
    const DemoFppCharaCS* player = DemoFppCharaCS::instance.Get();
    // A reload sets both flags in ReloadWait, a weapon change just IsChange.
    return player && (player->IsChange || player->Reloading);
}

int PlayerBombs() {
    const DemoFppCharaCS* player = DemoFppCharaCS::instance.Get();
    return player ? player->S2_HAVE : 0;
}

void SetPlayerZoomFovMin(float degrees) {
    if (DemoFppCharaCS* player = DemoFppCharaCS::instance.Get()) player->zoomFovMin = degrees;
}

void SetPlayerSkillCooldowns(float rollSeconds, float kickSeconds) {
    if (DemoFppCharaCS* player = DemoFppCharaCS::instance.Get()) {
        // Skill1 is the roll and Skill3 the kick; the bomb's cooldown is left as it is.
        player->Skill1_ColdDown = rollSeconds;
        player->Skill3_ColdDown = kickSeconds;
    }
}

void SetPlayerDefense(int percent) {
    if (DemoFppCharaCS* player = DemoFppCharaCS::instance.Get()) player->Defense_Percent = percent;
}

void FirePlayerChangeTrigger() {
    const DemoFppCharaCS* player = DemoFppCharaCS::instance.Get();
    if (player && player->PLAYERANI) player->PLAYERANI->SetTrigger("Change");
}

void StartPlayerWeaponChange(int slot) {
    // SetChangeGun ignores the request while a change or reload is under way.
    if (DemoFppCharaCS* player = DemoFppCharaCS::instance.Get()) player->SetChangeGun(slot);
}

void StopPlayerForEnd(bool stopWalking) {
    const DemoFppCharaCS* player = DemoFppCharaCS::instance.Get();
    if (!player) return;
    if (player->FootStep) player->FootStep->mute = true;
    // DemoFppCharaCS::Start fills this static animator.
    if (stopWalking && DemoFppCharaCS::PlayerAni_Static)
        DemoFppCharaCS::PlayerAni_Static->SetBool("Move", false);
}

}  // namespace battle_links
