/*
 * Feeds the survival mode its monsters and keeps the saved play time. SurvivalMode_ only copies
 * its settings into the stage director, which then does the spawning, while SurvivalMode spawns by
 * itself and picks stronger or weaker list positions by how many it has made. TimeManger_ is
 * independent of both: it loads the saved total, adds to it frame by frame and writes it back when
 * stopped.
 */
#include "game/combat/director/SurvivalMode.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/Prefs.h"
#include "game/combat/BattleStatus.h"
#include "game/combat/director/InGame_MapManager.h"
#include "game/data/DataManager.h"

// --- SurvivalMode_ ---

void SurvivalMode_::Start() {
    if (engine::Prefs::GetInt("MODE_TYPE") != kModeSurvival) return;
    InGame_MapManager* director = InGame_MapManager::instance.Get();
    // The director registers itself in Awake, so it can be found from a Start; a scene without one
    // is left untouched.
    if (!director) return;
    // Replaces whatever stream the director was set up with in the scene.
    director->Survival_Monster = EnemyObject;
    director->Interval = static_cast<float>(interval);
    director->MaxMonsterNumber = maxmonster;
}

void SurvivalMode_::Describe(engine::TypeBuilder<SurvivalMode_>& t) {
    t.Field("EnemyObject", &SurvivalMode_::EnemyObject);
    t.Field("interval", &SurvivalMode_::interval);
    t.Field("maxmonster", &SurvivalMode_::maxmonster);
}

// --- SurvivalMode ---

SurvivalWindow SurvivalTemplateWindow(int makeNumber) {
    struct Step {
        int fromMakeNumber;
        SurvivalWindow window;
    };
    // Sorted from the highest threshold down, because the first match wins. For makeNumber 25 the
    // steps 55 to 30 fail and 22 matches, giving {6, 9}: templates 6, 7 or 8.
    static constexpr Step kSteps[] = {{55, {16, 19}}, {45, {14, 16}}, {36, {11, 14}}, {30, {9, 11}},
                                      {22, {6, 9}},   {15, {4, 6}},   {8, {2, 4}},    {0, {0, 2}}};
    for (const Step& s : kSteps)
        if (makeNumber >= s.fromMakeNumber) return s.window;
    // Reached only by a negative number, since the last step starts at 0.
    return {0, 2};
}

void SurvivalMode::Start() {
    Survival_State = 0;
    Interval_Stream = 0;
    MakeNumber = 0;
    // Static, so a count left from an earlier battle would take up places in this one.
    NowMonsterNumber = 0;
}

void SurvivalMode::Update() {
    if (CurrentBattle().GameState == kStateRunning) Interval_Stream += engine::Time::deltaTime;
    // With the cap reached the clock is not reset, so a place freed after a long wait is filled on
    // the next check.
    if (Interval_Stream >= Interval && NowMonsterNumber < MaxMonsterNumber) {
        Spawn();
        Interval_Stream = 0;
    }
}

void SurvivalMode::Spawn() {
    const int point = engine::Random::Range(0, static_cast<int>(Mon_Pos.size()));
    const SurvivalWindow w = SurvivalTemplateWindow(MakeNumber);
    const int kind = engine::Random::Range(w.first, w.last);
    // Both indices are checked because the position list may be empty and the template list
    // shorter than the window.
    if (point < static_cast<int>(Mon_Pos.size()) && Mon_Pos[point] &&
        kind < static_cast<int>(MonsterOb.size()) && MonsterOb[kind])
        world().Instantiate(MonsterOb[kind], Mon_Pos[point]->transform().position(),
                            transform().rotation());
    // Raised after the window is chosen, so the first monster is number 0 and the first eight come
    // from templates 0 and 1.
    MakeNumber += 1;
    NowMonsterNumber += 1;
}

void SurvivalMode::Describe(engine::TypeBuilder<SurvivalMode>& t) {
    t.Field("Interval", &SurvivalMode::Interval);
    t.Field("MonsterOb", &SurvivalMode::MonsterOb);
    t.Field("Mon_Pos", &SurvivalMode::Mon_Pos);
    t.Field("MaxMonsterNumber", &SurvivalMode::MaxMonsterNumber);
}

// --- TimeManger_ ---

void TimeManger_::Awake() {
    instance = this;
    Streaming_Time = false;
    Streaming_Time_Float = 0;
}

void TimeManger_::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void TimeManger_::StartTimeCheck() {
    // Starting from the saved total lets StopTimeCheck store the sum as it stands instead of
    // adding to it.
    if (DataManager* dm = DataManager::Instance())
        Streaming_Time_Float = static_cast<float>(dm->gameData.Infor_PlayTime);
    Streaming_Time = true;
}

void TimeManger_::Update() {
    if (Streaming_Time) Streaming_Time_Float += engine::Time::deltaTime;
}

void TimeManger_::StopTimeCheck() {
    // Stopping a count that never started must not wipe the saved total.
    if (!Streaming_Time) return;
    if (DataManager* dm = DataManager::Instance()) {
        // The cast drops the fraction: 125.9 s is saved as 125.
        dm->gameData.Infor_PlayTime = static_cast<int>(Streaming_Time_Float);
        dm->SaveData();
    }
    Streaming_Time = false;
    Streaming_Time_Float = 0;
}

void TimeManger_::Describe(engine::TypeBuilder<TimeManger_>& t) {
    t.Message("StartTimeCheck", &TimeManger_::StartTimeCheck);
    t.Message("StopTimeCheck", &TimeManger_::StopTimeCheck);
}
