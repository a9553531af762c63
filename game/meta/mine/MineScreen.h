#pragma once
// The mine screen and the mine's lobby indicator. They show and drive the persistent
// MineManager; nothing here produces gems.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/UILabel.h"

// The mine screen's controller: start, collect, taps on the rock, the labels and the miner.
class Mine_Script : public engine::Component {
public:
    engine::Handle<engine::SceneObject> BTN_START, BTN_GETGEM;
    engine::Ref<engine::UILabel> LABEL_GETGEM, LABEL_REGENGEM, LABEL_MAXGEM;
    engine::Ref<engine::Animator> MinerAni;                   // triggers "Start_Mine", "End_Mine"
    std::vector<engine::Handle<engine::SceneObject>> POS_EF;  // points on the rock
    engine::Template EF_HIT;                                  // hit effect
    // Where the lobby button leads; the lobby of this game is "3_Lobby".
    std::string LobbyScene = "3_Lobby";

    void Start() override;
    void Update() override;

    void tostart();     // start button
    void GetGem();      // collect button
    void touch_mine();  // a tap on the rock
    void tolobby();     // lobby button

    static void Describe(engine::TypeBuilder<Mine_Script>& t);
};

// The mine's upgrade panel: speed (UpgradeLv[0]) and capacity (UpgradeLv[1]) for gray blocks.
class Mine_Shop : public engine::Component {
public:
    int MAXLV_MINE = 10;
    engine::Ref<engine::UILabel> Label_SpeedLv, Label_MaxLv, Label_Price_Speed, Label_Price_Max,
        Label_NowSpeed, Label_NowMax;
    int Price_Speed = 0, Price_Max = 0;  // gray blocks; recomputed every frame
    engine::Handle<engine::SceneObject> UI_UPGRADEBTN_SPEED, UI_UPGRADELABEL_SPEED;
    engine::Handle<engine::SceneObject> UI_UPGRADEBTN_MAX, UI_UPGRADELABEL_MAX;

    void Update() override;
    void upgrade_speed();
    void upgrade_max();

    static void Describe(engine::TypeBuilder<Mine_Shop>& t);

private:
    void Upgrade(int level, int price);
};

// In the lobby: the working indicator and the pending count.
class Mine_Lobby : public engine::Component {
public:
    engine::Handle<engine::SceneObject> BTN_MINE_WORKING;
    engine::Ref<engine::UILabel> Label_Mine_Gem;

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<Mine_Lobby>& t);
};

// On the miner's axe: a spark and a clink each time it strikes the rock.
class Mine_Axe : public engine::Component {
public:
    engine::AudioClip SFX_HIT;
    engine::Template FX_HIT;

    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<Mine_Axe>& t);
};
