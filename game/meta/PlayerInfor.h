#pragma once
// The player's level and experience, shown when the component is enabled: "(cur/max)" of the
// level, or "(MAX LV)" (in the player's language) and an empty bar at the level cap of 30.
// PlayerInfor1 adds the player name and, in the lobby, the rank badge.
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISprite.h"

// The level texts and bar both components show, from the save record's experience.
struct LevelDisplay {
    int lv = 0;
    std::string expText;  // "(cur/max)" or UI text kMaxLevel
    float bar = 0;        // cur / max; 0 at the cap
};
LevelDisplay LevelDisplayOf(double playerExp);

class PlayerInfor : public engine::Component {
public:
    bool SaveLv = false;  // also save the record with the new level
    engine::Ref<engine::UILabel> PlayerLv, PlayerExp;
    engine::Ref<engine::UISlider> ExpBar;

    void OnEnable() override;
    void Start() override;
    void SetUI_INFOR();

    static void Describe(engine::TypeBuilder<PlayerInfor>& t);

private:
    bool started_ = false;  // references are resolved once the scene is built
};

class PlayerInfor1 : public engine::Component {
public:
    bool INLOBBY = false;         // show the rank badge
    bool SaveLv = false;          // reload the record, store the level, save
    std::string UserName_String;  // shown when the save record has no user name
    engine::Ref<engine::UILabel> PlayerLv, PlayerExp, PlayerName;
    engine::Ref<engine::UISlider> ExpBar;
    int int_lv = 0;  // the level computed last
    engine::Ref<engine::UISprite> Sprite_Rank;

    void OnEnable() override;
    void Start() override;
    void SetUI_INFOR();
    void SetRankSprite();

    // The badge frame of a level. Levels 13 and 14 have no badge of their own: they keep the
    // badge of 11 and 12 ("rank_07"), so a badge never runs ahead of the levels that earn it.
    static const char* RankFrameOf(int level);

    static void Describe(engine::TypeBuilder<PlayerInfor1>& t);

private:
    bool started_ = false;
};
