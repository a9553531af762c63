#pragma once
// The survival stream's two helpers.
//   SurvivalMode_  hands the director its stream (templates, interval, cap) on the first
//                  frame of a survival battle ("MODE_TYPE" 1); in any other mode it is idle.
//   SurvivalMode   an independent spawner with a ramp of its own: the n-th monster it makes
//                  comes from a window of its template list that moves up as n grows. Its
//                  monsters get no level; monsters of the simpler controller free a place
//                  when they die in survival play (`NowMonsterNumber`).
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

class SurvivalMode_ : public engine::Component {
public:
    std::vector<engine::Template> EnemyObject;
    int interval = 3;  // s between two stream spawns
    int maxmonster = 10;

    void Start() override;

    static void Describe(engine::TypeBuilder<SurvivalMode_>& t);
};

// The template window [first, last) for the `makeNumber`-th monster (from 0).
struct SurvivalWindow {
    int first;
    int last;
};
SurvivalWindow SurvivalTemplateWindow(int makeNumber);

class SurvivalMode : public engine::Component {
public:
    static inline int Survival_State = 0;
    static inline int NowMonsterNumber = 0;  // live monsters of this spawner

    float Interval = 3;  // s between two spawns
    float Interval_Stream = 0;
    int MakeNumber = 0;
    std::vector<engine::Template> MonsterOb;  // at least 20 templates
    std::vector<engine::Handle<engine::SceneObject>> Mon_Pos;
    int MaxMonsterNumber = 10;

    void Start() override;
    void Update() override;
    void Spawn();

    static void Describe(engine::TypeBuilder<SurvivalMode>& t);
};

// A play-time counter that the editor's buttons and events can start and stop: it adds the
// running seconds to the saved total play time (`Infor_PlayTime`) and saves it on stop.
class TimeManger_ : public engine::Component {
public:
    static inline engine::Ref<TimeManger_> instance;

    bool Streaming_Time = false;
    float Streaming_Time_Float = 0;  // s

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void StartTimeCheck();
    void StopTimeCheck();

    static void Describe(engine::TypeBuilder<TimeManger_>& t);
};
