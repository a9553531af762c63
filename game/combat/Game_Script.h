#pragma once
// The battle controller: the weapon slots and winnings of one battle, its loadout and end,
// and the battle screen around it.
//
// What the battle publishes to its other components (whether it runs, the mode, the player's
// health, shield, move speed and bomb damage, and the gold won) is the program's
// BattleStatus, which this controller sets anew on creation and on its first frame. Per
// battle (instance fields, reached through `Game_Script::Current()`): the four weapon slots,
// the slot in hand and the other winnings.
//
// Weapon slots: one per weapon category, 0 to 3. Slots 0 to 2 are held in the hand;
// slot 3 holds the bombs (its CLIP is the number of bombs) and is never in hand.
//
// The screen side (Game_Script_Hud.cpp, Game_Script_Menu.cpp): on creation the loadout is
// assembled and the weapon pictures set; on the first frame the battle starts; every frame
// the HUD (or the pause panel, or an end panel) is shown, and the back key pauses or
// resumes; on an end panel it does nothing, so a stray press cannot skip the results. The data
// side (Game_Script_Results.cpp): the loadout from the save record, the skill cooldowns from
// the upgrades, and the end of battle, handled once, which pays the winnings into the save
// record, raises the best-stage record on a clear and reports the leaderboards. Every widget
// reference is optional: a missing one is skipped.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/combat/BattleStatus.h"

namespace engine {
class Animator;
class Camera;
class TouchController;
class UILabel;
class UIProgressBar;
class UISprite;
}  // namespace engine

inline constexpr int kWeaponSlots = 4;
inline constexpr int kBombSlot = 3;  // the slot whose CLIP counts bombs
inline constexpr int kSkinSoulKinds = 100;
inline constexpr int kHandSlots = 3;    // slots 0 to 2 can be in hand
inline constexpr int kResultItems = 8;  // gold, gems, gray and gold blocks, boxes, exp, keys

class Game_Script : public engine::Component {
public:
    template <class T>
    using Slots = std::array<T, kWeaponSlots>;
    using ObjectRef = engine::Handle<engine::SceneObject>;

    static inline engine::Ref<Game_Script> instance;  // the current scene's controller
    BattleStatus& battle = CurrentBattle();           // what this battle publishes

    // Weapon slots, one entry per category.
    Slots<int> GUNNUM_{};   // weapon number within its category
    Slots<int> GTYPE1{};    // animation set
    Slots<int> GTYPE2{};    // fire mode; also picks the crosshair
    Slots<int> BTYPE{};     // projectile template index, or number of pellets
    Slots<int> DAMAGE{};    // damage per hit, with the weapon's level and the attack upgrade
    Slots<float> ASPEED{};  // s between two shots
    Slots<int> CLIP{};      // magazine size; for slot 3 the number of bombs
    Slots<int> CLIP_NOW{};  // rounds in the magazine
    Slots<int> CLIP_MAX{};  // reserve rounds outside the magazine
    Slots<int> AT_RANGE{};  // units; reach of the hitscan and melee rays
    Slots<int> SP{};        // 1: the weapon has a scope (zoom button)
    Slots<int> SP_VALUE{};  // degrees; the scope's field of view
    int State_Weapon = 0;   // the slot in hand, 0 to 2

    // Winnings of this battle (gold is the status's GetGold).
    int getgem = 0;
    int getexp = 0;
    int getkey = 0;
    std::array<int, 2> getmat{};                   // [0] gray blocks, [1] gold blocks
    std::array<int, 2> getbox{};                   // [0] normal boxes, [1] premium boxes
    std::array<int, kSkinSoulKinds> getskinmat{};  // skin souls, by skin index
    int headshot = 0;

    // --- The battle's own data ---
    bool TESTMODE = true;     // the fixed test loadout instead of the save record's weapons
    int NowStage = 0;         // "STAGE"
    int NowStage_Etc = 0;     // "STAGE_ETC": the sub-stage of survival, explore and the raid
    bool GameOver = false;    // the end of the battle has been handled
    bool GameReward = false;  // the winnings were paid, or forfeited by a restart or exit

    // --- Screen references (set in the scene) ---
    engine::Ref<engine::Camera> Cam3rd, Cam1rd;  // exactly one is enabled
    engine::Ref<engine::Animator> CamDie;        // the end-of-battle camera, enabled at the end
    int View = 0;                                // 0: Cam3rd on, 1: Cam1rd on
    ObjectRef ControllOb;                        // the on-screen touch controls
    ObjectRef UI_GAME, UI_PAUSE, UI_CLEAR, UI_OVER, UI_ITEM;
    std::vector<ObjectRef> UI_BTN_RESTART;  // hidden in the boss raid
    engine::Ref<engine::UIProgressBar> HP_BAR, Shield_BAR;
    engine::Ref<engine::UILabel> HP_LABEL, Shield_LABEL;  // "value/full"
    engine::Ref<engine::UILabel> Label_S2;                // bombs held
    engine::Ref<engine::UILabel> GoldLabel;
    engine::Ref<engine::UILabel> ClearNumber, Label_Wave_;  // kills and wave, by mode
    ObjectRef Btn_Next;
    engine::Ref<engine::TouchController> TC_Script;  // its first stick is the move stick
    std::array<engine::Ref<engine::UISprite>, 3> Sprite_Pause_Graphic;  // quality 0, 1, 2
    engine::Ref<engine::UISprite> Sprite_Pause_DamageText, Sprite_Pause_BGM,
        Sprite_Pause_EFFECTSOUND, Sprite_Pause_Blood, Sprite_Pause_Joystick;
    std::vector<engine::Ref<engine::UISprite>> Sprite_UWB;  // one per weapon slot button
    std::array<engine::Ref<engine::UISprite>, kHandSlots> Sprite_Weapon;
    std::array<engine::Ref<engine::UILabel>, kHandSlots> Label_Bullet;
    ObjectRef POS_TEXT_BUBBLE, POS_EFCAM;  // anchors of the info bubble
    ObjectRef BTN_SCOPE;
    engine::Ref<engine::UISprite> Sprite_Aim;  // the crosshair
    // Result panel widgets.
    std::array<engine::Ref<engine::UILabel>, kResultItems> Label_ResultItem;
    engine::Ref<engine::UILabel> Label_Result_Text, Stage_END_Label;
    ObjectRef OB_Result_Killmon;
    engine::Ref<engine::UILabel> Label_Result_Killmon;
    ObjectRef NewScore_Ob;

    // Becomes the scene's controller, reads the hand-over values and assembles the loadout.
    void Awake() override;
    // The battle's first frame: running, full health and shield, the slot-0 weapon shown.
    void Start() override;
    // The screen update, then the back key.
    void Update() override;
    // Going to the background pauses a running battle.
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // A full magazine and three magazines in reserve for every slot, from CLIP.
    void FillAmmunition();
    // The controller of the current scene, or nullptr outside a battle.
    static Game_Script* Current() { return instance.Get(); }

    // --- Screen (Game_Script_Hud.cpp) ---
    void SetUI();                      // the panels and HUD for the current GameState
    void ChangeView();                 // applies View to the two cameras
    void ViewChange();                 // flips View
    void SetUI_InvenWeapon();          // the slot buttons: the one in hand highlighted
    void SetSprite_Weapon();           // the weapon pictures of slots 0 to 2
    void SetRestartBtn();              // hides the restart and next buttons in the boss raid
    void SETBTN_ETC(int i_);           // 0 hides the scope button, 1 shows it
    void SETUI_SPRITE_AIM(int wnum_);  // the crosshair of slot wnum_'s fire mode
    // A copy of the text bubble over the world point POS_VEC3, saying TextString.
    void Make_BubbleBox(std::string TextString, engine::Vec3 POS_VEC3);

    // --- Pause menu and leaving (Game_Script_Menu.cpp) ---
    void topause();
    void toresume();
    void torestart();
    void toinven();
    void toexit();
    void toexit_inpause();  // gives up: the battle ends as lost and pays out
    void tonext();
    void torank();
    void tographic(int gint_);
    void todamagetext();
    void tobgm();
    void toeffect();
    void toblood();
    void tojoystick();
    void SetPauseUI();   // the switch pictures from the settings
    void SetJoyStick();  // the move stick follows the touch unless "JOYSTICK" is set
    void ChangeGun(int GunNum_);

    // --- Loadout and results (Game_Script_Results.cpp) ---
    void UserData_Get();        // the weapons, health, shield, speed and bomb damage
    void UserData_Get_Start();  // the skill cooldowns and the defense from the upgrades
    void BossClear_Wait();      // the raid boss died: the clear follows 7 s later
    engine::Routine BossClear();
    void SetResultItem();  // pays the winnings into the save record and saves
    void saverankclear();
    void saverankend();
    void CheckNextBtn();  // "next" only below the last mission stage

    static void Describe(engine::TypeBuilder<Game_Script>& t);

private:
    void ShowHud();
    void ShowPaused();
    void HandleGameOver();
    void HandleClear();
    void RecordMissionClear();
    void EndCameraAndSound();
    void SetActive(const ObjectRef& object, bool active) const;
    void LoadScene(const char* name) const;
    static void FlipSetting(std::string_view key);
};
