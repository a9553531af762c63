#pragma once
// The gem mine's production, alive on every screen: while started it adds one gem per
// interval up to its capacity, mirroring the pending count in "MineGem" so it survives a
// restart (the interval in progress does not). Intervals and capacity come from the two mine
// levels of the save record (UpgradeLv[0] speed, UpgradeLv[1] capacity). Created once in the
// start-up scene and kept across scene loads.
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

struct GameData;

// Mine level `i` (0 speed, 1 capacity) of the record; 0 for a record without it.
int MineLevel(const GameData& record, int i);

class MineManager : public engine::Component {
public:
    static inline engine::Ref<MineManager> Instance;  // set on the first frame

    bool TestMode = false;     // editor: debug overlay
    bool Mine_Active = false;  // producing
    float GetInterval = 60;    // s per gem: 60 - 2 x speed level
    int GetGem = 0;            // produced, not yet collected
    float StreamInterval = 0;  // s accumulated toward the next gem
    int MaxGetGem = 10;        // capacity: capacity level + 10

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnGUI() override;

    // Reloads the pending gems from "MineGem" (pending gems restart the mine) and recomputes
    // interval and capacity from the record.
    void SetMine();
    // A tap on the rock: 0.3 s nearer the next gem.
    void TouchMine();

    static void Describe(engine::TypeBuilder<MineManager>& t);
};
