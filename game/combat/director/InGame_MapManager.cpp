/*
 * Runs a battle's monster supply and decides when a mission is won. Awake reads mode and
 * difficulty, Start settles the stage and spawns the first wave, and Update then drives the
 * clocks, the survival stream and the mission's clear test. Each death has to arrive through
 * KillMon, whose counters open the next wave, free a place in the stream and raise its level. Two
 * separate counts matter in a mission: WaveKill against WaveGoal for the next wave, KilledMonster
 * against GoalMonsterNumber for the end.
 */
#include "game/combat/director/InGame_MapManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "game/combat/Game_Script.h"
#include "game/combat/monsters/Enemy_Control_2.h"
#include "game/data/TextIds.h"
#include "game/data/feedback/EffectManager.h"
#include "game/data/localization/Texts.h"

void EnemyWave::Describe(engine::TypeBuilder<EnemyWave>& t) {
    t.Field("WAVENAME", &EnemyWave::WAVENAME);
    t.Field("EnemyOb", &EnemyWave::EnemyOb);
}

void EnemyManager::Describe(engine::TypeBuilder<EnemyManager>& t) {
    t.Field("STAGENAME", &EnemyManager::STAGENAME);
    t.Field("EnemyLv", &EnemyManager::EnemyLv);
    t.Field("RewardPercent", &EnemyManager::RewardPercent);
    t.Field("DropPercent", &EnemyManager::DropPercent);
    t.Field("EnemyW", &EnemyManager::EnemyW);
}

int DifficultyLevelBonus(int difficult) {
    return difficult >= 0 && difficult <= 4 ? difficult * 30 : 0;
}

void InGame_MapManager::Awake() {
    instance = this;
    Difficult_Int = engine::Prefs::GetInt("DIFFICULT");
    Mode_Int = engine::Prefs::GetInt("MODE_TYPE");
}

void InGame_MapManager::OnDestroy() {
    // Another director may have taken over `instance` in its own Awake by now; clearing it
    // regardless would drop that one.
    if (instance.Get() == this) instance = nullptr;
}

void InGame_MapManager::Start() {
    if (PlayerOb && StartPos) PlayerOb->transform().SetPosition(StartPos->transform().position());
    NowStage = engine::Prefs::GetInt("STAGE");
    // Has to come before the goal is counted and the first wave is spawned, since both use
    // NowStage.
    if (Mode_Int == kModeMission) PlayOwnStageIfHandedAnother();
    WaveNumber = 0;
    // Static, so it would otherwise carry the last battle's kills into this one. Survival_Monster,
    // Interval and MaxMonsterNumber are left alone here, so SurvivalMode_ may set them before or
    // after this Start.
    KilledMonster = 0;
    StreamTime = 0;
    Interval_Stream = 0;
    NowMonsterNumber = 0;
    GameClear = false;
    if (Mode_Int == kModeMission) {
        CalGoalMonsterNum();
        GenerateEnemy(NowStage, 0);
        engine::Log("STAGE " + std::to_string(NowStage) + " START! - MISSION MODE");
    } else if (Mode_Int == kModeBossRaid) {
        engine::Log("STAGE " + std::to_string(NowStage) + " START! - BOSS MODE");
    } else if (Mode_Int == kModeSurvival || Mode_Int == kModeExplore) {
        engine::Log("STAGE " + std::to_string(NowStage) + " START! - SURVIVAL MODE");
    }
}

void InGame_MapManager::Update() {
    // Both clocks stand still while the battle is not running, so pauses count neither in the
    // clear time nor towards the next spawn.
    if (CurrentBattle().GameState == kStateRunning) {
        StreamTime += engine::Time::deltaTime;
        Interval_Stream += engine::Time::deltaTime;
    }
    if (Mode_Int == kModeMission) {
        CheckGameClear();
    } else if (Mode_Int == kModeSurvival) {
        // While the cap is reached the clock keeps running, so a freed place fills at once.
        if (Interval_Stream >= Interval && NowMonsterNumber < MaxMonsterNumber) {
            GenerateEnemy_UnlimitMode();
            Interval_Stream = 0;
        }
    }
}

void InGame_MapManager::PlayOwnStageIfHandedAnother() {
    // A stage counts as held when its number is inside LevelDesign and it lists at least one wave.
    // When no stage qualifies, NowStage stays as it was handed over.
    auto hasWaves = [&](int stage) {
        return stage >= 0 && stage < static_cast<int>(LevelDesign.size()) &&
               !LevelDesign[stage].EnemyW.empty();
    };
    if (hasWaves(NowStage)) return;
    for (int stage = 0; stage < static_cast<int>(LevelDesign.size()); ++stage) {
        if (!hasWaves(stage)) continue;
        engine::Log("InGame_MapManager: this map has no waves for stage " +
                    std::to_string(NowStage) + "; it plays its first stage, " +
                    std::to_string(stage));
        NowStage = stage;
        // The preference and the battle script are changed along with NowStage, so that they name
        // the stage really played.
        engine::Prefs::SetInt("STAGE", stage);
        if (Game_Script* battle = Game_Script::Current()) battle->NowStage = stage;
        return;
    }
}

// Sums the entries of every wave up front: waves of 4, 6 and 8 monsters give a goal of 18. A stage
// outside the table gives 0.
void InGame_MapManager::CalGoalMonsterNum() {
    GoalMonsterNumber = 0;
    if (NowStage >= 0 && NowStage < static_cast<int>(LevelDesign.size()))
        for (const EnemyWave& wave : LevelDesign[NowStage].EnemyW)
            GoalMonsterNumber += static_cast<int>(wave.EnemyOb.size());
    engine::Log("GOAL = " + std::to_string(GoalMonsterNumber));
}

// Places one monster up to 1 unit from the spawn point on x and z and sends it its level. Returns
// nullptr for an index outside EnemyPosition, an unset point or an unset template, so callers must
// check the result.
engine::SceneObject* InGame_MapManager::SpawnAt(const engine::Template& t, int spawnPoint,
                                                int level) {
    // Both offsets are drawn before the checks, so a refused spawn uses up as many random numbers
    // as a successful one.
    const float x = engine::Random::Range(-1.0f, 1.0f);
    const float z = engine::Random::Range(-1.0f, 1.0f);
    if (spawnPoint < 0 || spawnPoint >= static_cast<int>(EnemyPosition.size()) ||
        !EnemyPosition[spawnPoint] || !t)
        return nullptr;
    const engine::Vec3 at =
        EnemyPosition[spawnPoint]->transform().position() + engine::Vec3(x, 0, z);
    engine::SceneObject* monster = world().Instantiate(t, at, transform().rotation());
    if (monster) monster->SendMessage(kGIVELV, level);
    return monster;
}

void InGame_MapManager::GenerateEnemy(int stage_, int wavenum_) {
    if (stage_ < 0 || stage_ >= static_cast<int>(LevelDesign.size())) {
        engine::Log("InGame_MapManager: no wave design for stage " + std::to_string(stage_));
        return;
    }
    const EnemyManager& stage = LevelDesign[stage_];
    MaxWave = static_cast<int>(stage.EnemyW.size());
    WaveNumber = wavenum_;
    // Kills beyond the last wave's goal are not carried over into the new wave.
    WaveKill = 0;
    // An index outside the stage's waves spawns nothing and leaves a goal of 0.
    if (wavenum_ < 0 || wavenum_ >= MaxWave) {
        WaveGoal = 0;
        return;
    }
    const EnemyWave& wave = stage.EnemyW[wavenum_];
    WaveGoal = static_cast<int>(wave.EnemyOb.size());
    // A stage with EnemyLv 12 on difficulty 2 gives 12 + 60 = level 72 to its whole wave.
    const int level = stage.EnemyLv + DifficultyLevelBonus(Difficult_Int);
    for (const engine::Template& t : wave.EnemyOb) {
        const int point = engine::Random::Range(0, static_cast<int>(EnemyPosition.size()));
        engine::SceneObject* monster = SpawnAt(t, point, level);
        if (auto* controller = monster ? monster->GetComponent<Enemy_Control_2>() : nullptr) {
            // SpawnAt has already sent the level; the stage's percentages come on top of it.
            // Monsters without this controller keep their own pay and drops.
            controller->ScalePay(stage.RewardPercent);
            controller->ScaleDrops(stage.DropPercent);
        }
    }
}

void InGame_MapManager::GenerateEnemy_UnlimitMode() {
    NowMonsterNumber += 1;
    // Integer division: kills 0 to 2 give level 0, and the seventh kill gives level 2.
    const int level = KilledMonster / 3;
    const int point = engine::Random::Range(0, static_cast<int>(EnemyPosition.size()));
    const int kind = engine::Random::Range(0, static_cast<int>(Survival_Monster.size()));
    if (Survival_Monster.empty()) {
        // Nothing to spawn: the offsets are still drawn so the sequence stays the same.
        engine::Random::Range(-1.0f, 1.0f);
        engine::Random::Range(-1.0f, 1.0f);
        return;
    }
    SpawnAt(Survival_Monster[kind], point, level);
}

// The total goes up first and in every mode, because the survival level and the mission's clear
// test both read it. No monster is told apart here, so one placed in the scene also counts towards
// the current wave.
void InGame_MapManager::KillMon() {
    KilledMonster += 1;
    if (Mode_Int == kModeSurvival) NowMonsterNumber -= 1;
    if (Mode_Int == kModeMission) {
        WaveKill += 1;
        CheckWaveClear();
    }
}

// After the last wave this only logs; the battle's end comes from CheckGameClear, which Update
// calls.
void InGame_MapManager::CheckWaveClear() {
    if (WaveKill < WaveGoal) return;
    if (WaveNumber + 1 < MaxWave) {
        StartRoutine("WaitGenerate");
    } else {
        engine::Log("CLEAR");
        engine::Log("Clear Time : " + std::to_string(StreamTime));
    }
}

// Moves on to the next wave after the pause. Wave indices start at 0 and the announcement at 1, so
// index 1 is announced as 2. The first wave comes from Start and is not announced here.
engine::Routine InGame_MapManager::WaitGenerate() {
    co_await engine::Seconds(kNextWaveSeconds);
    WaveNumber += 1;
    GenerateEnemy(NowStage, WaveNumber);
    if (EffectManager* messages = EffectManager::instance.Get())
        messages->SystemMessage(
            texts::UiFormat(ui_text::kWaveAnnouncement, {std::to_string(WaveNumber + 1)}),
            kWaveAnnouncementColour);
}

void InGame_MapManager::CheckGameClear() {
    // GameClear works as a latch: the condition stays true once met, and without the flag each
    // further frame would start another Game_Clear routine.
    if (KilledMonster >= GoalMonsterNumber && !GameClear) {
        StartRoutine("Game_Clear");
        GameClear = true;
    }
}

engine::Routine InGame_MapManager::Game_Clear() {
    co_await engine::Seconds(kClearSeconds);
    CurrentBattle().End(kStateCleared);
}

void InGame_MapManager::Describe(engine::TypeBuilder<InGame_MapManager>& t) {
    using M = InGame_MapManager;
    t.Field("StartPos", &M::StartPos);
    t.Field("PlayerOb", &M::PlayerOb);
    t.Field("EnemyPosition", &M::EnemyPosition);
    t.Field("LevelDesign", &M::LevelDesign);
    t.Field("Survival_Monster", &M::Survival_Monster);
    t.Field("Interval", &M::Interval);
    t.Field("MaxMonsterNumber", &M::MaxMonsterNumber);
    // The routine names are the strings passed to StartRoutine above, so the two must change
    // together.
    t.Routine("WaitGenerate", &M::WaitGenerate);
    t.Routine("Game_Clear", &M::Game_Clear);
}
