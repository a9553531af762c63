#pragma once
// The loading screens. Each stays `Time_Next` seconds, filling its bar with the time spent
// (streamtime / Time_Next, not clamped: the bar keeps filling until the scene is replaced),
// and then issues exactly one load (the `boolscene` latch). On the first frame it sets the
// time scale to 1 (a paused battle may have left it at 0) and writes "bgm" = 0 (menu music).
//
// `loading` loads `NextScene`; `loading_togame` picks one of five mission battle scenes by
// the group of ten of "STAGE"; `loading_togame_etc` picks its entry by "STAGE_ETC".
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISlider.h"

// The battle scene a mission loading screen loads for "STAGE": its five NextScene names, one
// per group of ten stages (up to 10, also 0 or less, the first; 11 to 20 the second; ... 41 to
// 50 the fifth). Empty when the array lacks the group. The balance bot picks its scene here too.
std::string BattleSceneOfStage(const std::vector<std::string>& nextScene, int stage);
// The battle scene a mode loading screen loads for "STAGE_ETC": NextScene[entry], or empty
// when the array lacks it.
std::string BattleSceneOfEntry(const std::vector<std::string>& nextScene, int entry);

// The shared timing of the three loading screens.
class LoadingScreen : public engine::Component {
public:
    float streamtime = 0;                       // s since the screen started
    int Time_Next = 3;                          // s the screen stays
    bool boolscene = true;                      // true until the load has been issued
    engine::Ref<engine::UISlider> persent_bar;  // the progress bar

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<LoadingScreen>& t);

protected:
    virtual void LoadNext() = 0;
};

class loading : public LoadingScreen {
public:
    std::string NextScene;  // the scene to load

    static void Describe(engine::TypeBuilder<loading>& t);

protected:
    void LoadNext() override;
};

class loading_togame : public LoadingScreen {
public:
    std::vector<std::string> NextScene;  // five battle scenes, one per group of ten stages

    // Loads the battle scene of "STAGE": up to 10 (also 0 or less) the first, 11 to 20 the
    // second, ... 41 to 50 the fifth.
    void SetSceneName();
    // The index into NextScene for a stage number.
    static int GroupOfStage(int stage);

    static void Describe(engine::TypeBuilder<loading_togame>& t);

protected:
    void LoadNext() override { SetSceneName(); }
};

class loading_togame_etc : public LoadingScreen {
public:
    std::vector<std::string> NextScene;  // one battle scene per entry of the mode

    // Loads NextScene["STAGE_ETC"]; an index the array lacks is logged and nothing loads.
    void SetSceneName();

    static void Describe(engine::TypeBuilder<loading_togame_etc>& t);

protected:
    void LoadNext() override { SetSceneName(); }
};
