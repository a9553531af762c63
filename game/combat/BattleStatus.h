#pragma once
// What a battle publishes to everything that takes part in it: whether it runs, its mode, the
// player's health, shield, move speed and bomb damage, and the gold won so far.
//
// There is one status for the program (`CurrentBattle()`), kept across scene loads: each
// battle scene's controller (Game_Script) sets it anew on creation and on its first frame,
// the player, the monsters, the pickups and the director read and change it during the
// battle, and the bot and the replay summary read it at the end. A test starts from
// `CurrentBattle() = {}`.

// The battle's GameState values. 9 and 10 are final for the scene; the player's actions, the
// monsters and the director run only at 0.
inline constexpr int kStateRunning = 0;
inline constexpr int kStatePaused = 1;  // time scale 0
inline constexpr int kStateGameOver = 9;
inline constexpr int kStateCleared = 10;

// The battle's GameMode values, from the hand-over key "MODE_TYPE".
inline constexpr int kModeMission = 0;
inline constexpr int kModeSurvival = 1;
inline constexpr int kModeExplore = 2;
inline constexpr int kModeBossRaid = 3;

struct BattleStatus {
    int GameState = kStateRunning;
    int GameMode = kModeMission;
    int Hp = 0;
    int max_hp = 0;
    int Shield = 0;
    int max_Shield = 0;
    float Move_Speed = 0;   // units/s
    float Bomb_Damage = 0;  // from weapon slot 3
    int GetGold = 0;        // gold won in this battle

    bool Running() const { return GameState == kStateRunning; }
    bool Ended() const { return GameState == kStateGameOver || GameState == kStateCleared; }
    // Ends the battle in `finalState` (kStateGameOver or kStateCleared) unless it has ended
    // already: both are final, so a clear counted down past a death changes nothing, and
    // neither does a death after the clear. False when the battle had already ended.
    bool End(int finalState) {
        if (Ended()) return false;
        GameState = finalState;
        return true;
    }
};

// The program's one battle status.
inline BattleStatus& CurrentBattle() {
    static BattleStatus status;
    return status;
}
