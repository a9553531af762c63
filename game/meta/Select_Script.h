#pragma once
// The stage select: a world map of five maps of ten mission stages, the stage list of one
// map with its locks, five difficulties, and three panels for the other modes (survival and
// explore entries, and the boss raid). Starting a battle writes "STAGE", "STAGE_ETC",
// "MODE_TYPE" and "DIFFICULT" and loads the matching loading screen.
//
// MAP_STATE: 0 world map, 1 stage list of map MAPNUM, 2 first mode list, 3 second mode list,
// 4 boss raid.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

struct GameData;

class Select_Script : public engine::Component {
public:
    using Objects = std::vector<engine::Handle<engine::SceneObject>>;

    engine::Ref<engine::UILabel> Label_MapName;
    engine::Ref<engine::UILabel> Label_Difficult;  // not used
    engine::Ref<engine::UISprite> Sprite_MM_Img;   // frame "MBG_" + map number from 1
    Objects UI_ALL;                                // one panel per MAP_STATE
    Objects UIOB_MAP;                              // one stage list per map
    int MAP_STATE = 0;
    int MAPNUM = 0;
    static inline int Difficult_Int = 0;  // shared with the stage buttons
    std::vector<engine::Ref<engine::UISprite>> Sprite_Dif;
    engine::Ref<engine::UILabel> Label_Dif;
    std::vector<engine::Ref<engine::UILabel>> Label_Upside_Etc;  // headers of panels 2, 3, 4
    Objects UI_INVEN_SURVIVAL, UI_INVEN_MIS, UI_INVEN_BOSS;      // entries of panels 2, 3, 4
    int MAP_ETC_STATE = 0;
    Objects BTN_RIGHT_ETC, BTN_LEFT_ETC;  // arrows of panels 2, 3, 4

    void Start() override;
    void Update() override;

    void s_worldmap(int mapnum);
    void s_survival();
    void s_mystery();
    void s_boss();
    void SetDifficult(int s_diff);
    void tostart(int stagenum);
    void play_mis(int misnum);
    void play_survival(int surnum);
    void play_boss_1(int diffi);
    void play_boss(int bossnum);
    void toright_etc();
    void toleft_etc();
    void tox();
    void toleader();

    void RefreshPanels();
    void RefreshDifficulty();
    void RefreshModePanel();

    // The key cost of a boss raid difficulty: 1, 3, 10; any other difficulty costs nothing.
    static int BossRaidCost(int diffi);
    // The best stage cleared on difficulty `difficult` (0 outside 0 to 4).
    static int ProgressOf(const GameData& data, int difficult);
    // The UI text row and colour of a difficulty's name.
    static int DifficultyTextRow(int difficult);
    static engine::Color DifficultyColor(int difficult);

    static void Describe(engine::TypeBuilder<Select_Script>& t);

private:
    const Objects* ModeList() const;  // the entries of the shown mode panel, or null
};
