#pragma once
// The stage director of a battle scene. It reads the mode, stage and difficulty the loading
// screen handed over, puts the player at the start, spawns the monsters (wave by wave in
// the mission mode, an endless stream in the survival mode), gives each its level, counts
// the kills, announces each new wave and declares a mission stage cleared. Its clock
// (`StreamTime`, running battle seconds) feeds the results. In the explore and boss-raid
// modes it only keeps the clock.
//
// Mission levels: the stage's `EnemyLv` plus 30 per difficulty step (0, 30, 60, 90, 120).
// Stream levels: kills so far / 3. The stage clears 9 s after the kills reach the goal,
// which counts only the entries of the stage's waves (monsters placed in the scene still
// add kills).
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

struct EnemyWave {
    std::string WAVENAME = "w";
    std::vector<engine::Template> EnemyOb;  // one monster per entry

    static void Describe(engine::TypeBuilder<EnemyWave>& t);
};

struct EnemyManager {
    std::string STAGENAME;
    int EnemyLv = 0;  // base level of the stage's monsters
    // Percent of their gold and experience its monsters pay (after their level's share): what
    // a stage pays is set apart from how hard it fights.
    int RewardPercent = 100;
    // Percent of their chances of dropping gems, blocks, boxes and keys its monsters roll with
    // (after their level's share); souls, ammunition and medical kits keep theirs.
    int DropPercent = 100;
    std::vector<EnemyWave> EnemyW;

    static void Describe(engine::TypeBuilder<EnemyManager>& t);
};

inline constexpr int kWaveAnnouncementColour = 5;
inline constexpr float kNextWaveSeconds = 2.0f;
inline constexpr float kClearSeconds = 9.0f;

// The level bonus of a difficulty (0 outside 0 to 4).
int DifficultyLevelBonus(int difficult);

class InGame_MapManager : public engine::Component {
public:
    static inline engine::Ref<InGame_MapManager> instance;
    static inline int KilledMonster = 0;  // kills in the current battle, every mode

    engine::Handle<engine::SceneObject> StartPos;
    engine::Handle<engine::SceneObject> PlayerOb;
    std::vector<engine::Handle<engine::SceneObject>> EnemyPosition;
    int GoalMonsterNumber = 0;
    std::vector<EnemyManager> LevelDesign;  // by stage number
    int NowStage = 0;
    bool GameClear = false;
    int MaxWave = 0;
    int WaveNumber = 0;
    int WaveGoal = 0;
    int WaveKill = 0;
    std::vector<engine::Template> Survival_Monster;
    int Difficult_Int = 0;
    int Mode_Int = 0;
    float StreamTime = 0;       // s of running battle
    float Interval_Stream = 0;  // s since the last stream spawn
    float Interval = 3;         // s between two stream spawns
    int NowMonsterNumber = 0;   // stream monsters alive
    int MaxMonsterNumber = 10;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void KillMon();
    void GenerateEnemy(int stage_, int wavenum_);
    void GenerateStage() { GenerateEnemy(NowStage, 0); }
    void CalGoalMonsterNum();
    void CheckWaveClear();
    void CheckGameClear();
    void GenerateEnemy_UnlimitMode();
    // A mission battle scene started with a stage it holds no waves for (named on the command
    // line, say) plays the first stage it does hold, instead of an empty battle that clears
    // itself.
    void PlayOwnStageIfHandedAnother();

    engine::Routine WaitGenerate();
    engine::Routine Game_Clear();

    static void Describe(engine::TypeBuilder<InGame_MapManager>& t);

private:
    engine::SceneObject* SpawnAt(const engine::Template& t, int spawnPoint, int level);
};
