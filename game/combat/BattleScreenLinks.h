#pragma once
// What the battle screen (Game_Script) reads from and asks of the player controller and the
// stage director, in one place. Each answers with a neutral value while its component is not
// in the scene (a HUD scene without a player, a scene without a director), so the screen
// never needs to ask first.
namespace battle_links {

// The director's counters the screen shows and the results pay out.
struct DirectorCounts {
    bool present = false;  // a director runs in this scene
    int WaveNumber = 0;    // current wave, from 0
    int MaxWave = 0;
    int WaveKill = 0;  // kills in the current wave
    int WaveGoal = 0;  // monsters in the current wave
    int NowStage = 0;
    int Difficult_Int = 0;
    int Mode_Int = 0;
    float StreamTime = 0;    // s of running battle
    bool GameClear = false;  // the clear has been declared
    int KilledMonster = 0;   // kills in this battle, all modes
};
DirectorCounts Director();

// The player controller is changing weapons or reloading.
bool PlayerBusy();
int PlayerBombs();  // S2_HAVE; 0 without a player
void SetPlayerZoomFovMin(float degrees);
void SetPlayerSkillCooldowns(float rollSeconds, float kickSeconds);
void SetPlayerDefense(int percent);  // of every hit the player takes, taken off
// "Change" on the player's animator, then the player carries out the change to `slot`.
void FirePlayerChangeTrigger();
void StartPlayerWeaponChange(int slot);
// The end of a battle: footsteps silenced; with `stopWalking` the "Move" pose ends too.
void StopPlayerForEnd(bool stopWalking);

}  // namespace battle_links
