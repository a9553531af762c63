#pragma once
// The first-person soldier: one per battle, on the player object. It turns the touch
// controls into walking, strafing, turning and looking (critically damped), bobs the upper
// body, places the view camera and the zoom (scope) view; and it carries the player's
// actions: the jump, the three skills on cooldowns (roll, bomb, kick), the weapon change,
// the reload, damage through the shield, the red flash, healing and death.
//
// Health and shield live in the battle's status (CurrentBattle()), the weapon slots on the
// battle controller (Game_Script); this component reads and changes them there. Everything
// acts only while the battle runs, except the view, which keeps following drags and
// smoothing.
//
// The touch-controls host (DemoFppGameCS) hands over the touch controller and calls
// UpdateChara() once a frame; the battle screen's buttons call the handlers below, each of
// which first tells the ad bridge (ADManager::ShowCtrl).
#include <array>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/input/TouchController.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/UISprite.h"

class GunCS;

class DemoFppCharaCS : public engine::Component {
public:
    static constexpr float WALK_DEADZONE = 0.1f;  // smoothed stick length that counts as walking
    static constexpr float MIN_AIM_ANGLE = -55;   // degrees; lowest pitch (looking up)
    static constexpr float MAX_AIM_ANGLE = 20;    // degrees; highest pitch (looking down)

    static inline engine::Ref<DemoFppCharaCS> instance;  // the battle's player, set on creation
    static inline engine::Ref<engine::Animator> PlayerAni_Static;  // published on the first frame

    // --- Movement and view ---
    engine::Ref<engine::Animator> PLAYERANI;  // "Move", "Front", "InSky" and the action params
    std::vector<engine::AnimatorControllerRef> Ani_Player;  // one per weapon animation set
    engine::Ref<engine::AudioSource> FootStep;              // looping; enabled while walking
    engine::Ref<engine::Camera> playerViewCam;
    engine::Ref<engine::CharacterController> charaCtrl;  // else the player object's own
    int scopeSize = 0;              // degrees; zoom views narrower than this show the scope
    engine::Texture scopeTex;       // full-screen scope picture
    engine::Texture scopeTex_null;  // drawn while zoomed when the view is not narrow enough
    engine::Ref<GunCS> gun;         // receives the trigger state
    engine::Handle<engine::SceneObject> headBone;       // if set, the camera copies its rotation
    engine::Handle<engine::SceneObject> upperBodyBone;  // pitched by the aim, moved by the bob
    float normalFov = 40;                               // degrees, not zoomed
    float zoomFovMin = 20;  // degrees; the weapon's zoom value (SP_VALUE)
    float zoomFovMax = 10;  // degrees; other end of the zoom range
    bool zoomActive = false;
    float zoomFactor = 0;            // 0..1 between zoomFovMin and zoomFovMax
    float walkSpeed = 8;             // units/s; replaced on the first frame by Move_Speed
    float strafeSpeed = 5;           // units/s
    float aimSensitivity = 1;        // 0..1: drags act at 10 % .. 100 %
    float horzAimSpeed = 20;         // degrees of yaw per centimetre of drag
    float vertAimSpeed = 10;         // degrees of pitch per centimetre of drag
    float aimHorz = 0, aimVert = 0;  // degrees; target yaw and pitch
    float aimHorzDisplay = 0, aimVertDisplay = 0;  // degrees; shown yaw and pitch
    float aimSmoothingTime = 0.1f;                 // s
    float aimHorzDampVel = 0, aimVertDampVel = 0;  // degrees/s; smoothing state
    bool isAiming = false;                         // a drag is in progress
    float aimVertRaw = 0, aimHorzRaw = 0;          // degrees; unclamped, accumulated by a drag
    engine::Vec2 walkTargetDir{0, 0};              // stick: x sideways, y forward, each -1..1
    engine::Vec2 walkCurDir{0, 0};                 // smoothed walk direction
    bool walkingCur = false, walkingPrev = false;
    float walkElapsed = 0;                           // s since the walk began (drives the bob)
    float walkVertBobScale = 0.1f;                   // units
    float walkVertBobFreq = 0.5f;                    // s; the bob's period
    float walkSmoothingTime = 0.2f;                  // s
    engine::Vec3 walkDirDampVel{0, 0, 0};            // smoothing velocity (x, y used)
    engine::Vec3 walkBobVec{0, 0, 0};                // units; current bob offset
    engine::Vec3 upperBodyInitialPos{0, 0, 0};       // rest position of the upper-body bone
    engine::Ref<engine::TouchController> touchCtrl;  // given by DemoFppGameCS
    float gravity = 10;                              // units/s of fall; base of the jump speed

    // --- Actions and health ---
    bool IsSkill = false;     // the roll is under way: damage is ignored
    int Defense_Percent = 0;  // % of every hit taken off (the defense upgrade; battle start)
    bool IsJump = false;      // the rise of a jump is under way
    engine::Handle<engine::SceneObject> UI_RED;  // full-screen red overlay when hit
    bool IsChange = false;   // a weapon change or a reload: the gun does not fire
    bool IsRolling = false;  // the first second after a roll or the battle start: no reload
    engine::Handle<engine::SceneObject> Bim_Pos;  // throw point of bombs and kicks
    std::vector<engine::Template> Skill2Ob;       // bombs, by the weapon number of slot 3
    std::vector<engine::Template> Skill3Ob;       // [0] the kick volume
    float Skill1_ColdDown = 5, Skill2_ColdDown = 5, Skill3_ColdDown = 5;                       // s
    float Skill1_ColdDown_Stream = 0, Skill2_ColdDown_Stream = 0, Skill3_ColdDown_Stream = 0;  // s
    engine::Ref<engine::UISprite> Sprite_Circle_Reload;
    engine::Ref<engine::UISprite> Sprite_Circle_Kick;
    engine::Ref<engine::UISprite> Sprite_Circle_Roll;
    engine::Ref<engine::UISprite> Sprite_Circle_Bomb;
    float reload_maxtime = 1.5f;  // s; length of the reload fill
    float reload_nowtime = 0;     // s
    bool Reloading = false;
    engine::Ref<engine::UISprite> Sprite_Aim;       // the crosshair, hidden during a reload
    int S2_HAVE = 0;                                // bombs left (from CLIP of slot 3)
    float jumptime = 0.35f;                         // s of rise
    float jumppower = 1.5f;                         // rise speed as a multiple of gravity
    engine::Handle<engine::SceneObject> Weapon_Ob;  // weapon holder; hidden during a change
    std::array<int, 4> SelectedWeapon{};            // weapon number of each slot
    std::array<int, 3> SelectedWeaponAni{};         // animation set of each switchable slot

    // --- Operations ---
    void UpdateChara();     // the per-frame movement and view step (DemoFppGameCS)
    void ControlByTouch();  // reads the stick and zones
    void SetWalkSpeed(float forward, float side);
    void Aim(float horzAngle, float vertAngle);
    void SetTriggerState(bool on);  // to the gun
    void PositionCamera();
    void DrawGUIBG();  // the scope picture, from the host's overlay pass
    void tozoom();
    static float SineBobPositive(float t, float freq);

    void Jump();
    void Skill1();  // roll
    void Skill2();  // bomb
    void Skill3();  // kick
    void toreload();
    void SetChangeGun(int guninvennum_);
    void ChangeAni(int aninum_);
    void damaged(int Damage_hitted);
    void Heal_Player();
    void totrans_teleport();

    // Routines, started by name.
    engine::Routine Jumping();
    engine::Routine GoSkill();
    engine::Routine WaitRoll_Circle();
    engine::Routine WaitBomb();
    engine::Routine WaitBomb_Circle();
    engine::Routine WaitKick();
    engine::Routine WaitKick_Circle();
    engine::Routine ReloadWait();
    engine::Routine ChangeWait(int n);
    engine::Routine RedImg();

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<DemoFppCharaCS>& t);

private:
    bool Running() const;
};
