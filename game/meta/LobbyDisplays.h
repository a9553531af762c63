#pragma once
// The lobby's small display components, also used on other screens: the currency bar, the
// player statistics, the equipment figures, the event label and a panel's animation starter.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UILabel.h"

// The currency bar, refreshed every frame; the optional groups show weapon boxes, blocks and
// keys.
class UI_TOPFORM : public engine::Component {
public:
    bool InShop = false, WithBlock = false, WithKey = false;
    engine::Ref<engine::UILabel> LABEL_GOLD, LABEL_GEM, LABEL_T1, LABEL_T2, LABEL_B1, LABEL_B2,
        LABEL_KEY_1;

    void Update() override;

    static void Describe(engine::TypeBuilder<UI_TOPFORM>& t);
};

// Seven statistics on the first frame: play time, kills, weapons obtained, level, experience,
// best mission stage, head shots.
class Lobby_Player_Infor : public engine::Component {
public:
    std::vector<engine::Ref<engine::UILabel>> Label_Information;

    void Start() override;

    static void Describe(engine::TypeBuilder<Lobby_Player_Infor>& t);
};

// The figures of the equipped first-category weapon and the worn skins, on the first frame:
// 0 score, 1 damage with its level bonus, 2 attack speed, 3 clip, 4 health, 5 shield, 6 move
// speed %, 7 and 8 two upgrade values %. In the lobby the score goes to leaderboard 3.
class Lobby_Information : public engine::Component {
public:
    std::vector<engine::Ref<engine::UILabel>> Label_Information;  // nine labels
    bool INLOBBY = false;

    void Start() override;

    // The nine texts, in label order.
    static std::vector<std::string> Texts(int* score = nullptr);

    static void Describe(engine::TypeBuilder<Lobby_Information>& t);
};

// The event label, emptied on the first frame.
class Lobby_Event : public engine::Component {
public:
    engine::Ref<engine::UILabel> Label_Event;
    int EventNum = 0;  // not used

    void Start() override;

    static void Describe(engine::TypeBuilder<Lobby_Event>& t);
};

// Plays the clip Animation_Move of the object's Animation whenever the object is enabled, at
// Animation_Speed (0 means 1), stopping the other clips.
class UI_MOVE : public engine::Component {
public:
    std::string Animation_Move;  // the clip's name on this object's Animation
    std::string Animation_Name;  // taken from the clip
    float Animation_Speed = 0;

    void OnEnable() override;
    void Start() override;

    static void Describe(engine::TypeBuilder<UI_MOVE>& t);

private:
    void Play();
    bool started_ = false;
};
