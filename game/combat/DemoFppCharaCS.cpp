// The player's movement and view; the actions and health are in DemoFppCharaActions.cpp.
#include "game/combat/DemoFppCharaCS.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SmoothDamp.h"
#include "engine/core/Time.h"
#include "engine/core/Touches.h"
#include "engine/core/Transform.h"
#include "engine/render/GUI.h"
#include "engine/store/Prefs.h"
#include "game/combat/BattleStatus.h"
#include "game/combat/GunCS.h"
#include "game/data/PrefKeys.h"
#include "game/services/ADManager.h"

namespace {

// Sticks and zones are numbered separately, so the walk stick and the fire zone can both be 0. The
// values match STICK_WALK, ZONE_FIRE and ZONE_AIM in DemoFppGameCS and must change together with
// them.
constexpr int kStickWalk = 0;
constexpr int kZoneFire = 0;
constexpr int kZoneAim = 2;
constexpr float kBackwardFactor = 0.6f;  // walking backwards goes at 60 %

}  // namespace

bool DemoFppCharaCS::Running() const { return CurrentBattle().GameState == kStateRunning; }

// The player that wakes last becomes the shared one, replacing an earlier instance.
void DemoFppCharaCS::Awake() { instance = this; }

void DemoFppCharaCS::OnDestroy() {
    // Clears the shared pointer only if it still points here: a newer player may have registered
    // itself before this one is destroyed, and must stay registered.
    if (instance.Get() == this) instance = nullptr;
    if (PLAYERANI && PlayerAni_Static.Get() == PLAYERANI.Get()) PlayerAni_Static = nullptr;
}

// Despite its name, freq is a period in seconds and must not be zero. The 0.75 shift starts the
// wave at its lowest point: with a period of 0.5, t = 0 gives sin(270°) = -1 and so 0, while t =
// 0.25 gives 1.
float DemoFppCharaCS::SineBobPositive(float t, float freq) {
    return (std::sin(2 * std::numbers::pi_v<float> * (t / freq + 0.75f)) + 1) * 0.5f;
}

// Takes forward first but stores sideways in x and forward in y. Each axis is clamped on its own,
// so a diagonal may be longer than 1.
void DemoFppCharaCS::SetWalkSpeed(float forward, float side) {
    walkTargetDir = {std::clamp(side, -1.0f, 1.0f), std::clamp(forward, -1.0f, 1.0f)};
}

// Sets only the targets; UpdateChara moves the shown angles towards them. Pitch is limited here,
// yaw may grow past a full turn.
void DemoFppCharaCS::Aim(float horzAngle, float vertAngle) {
    aimHorz = horzAngle;
    aimVert = std::clamp(vertAngle, MIN_AIM_ANGLE, MAX_AIM_ANGLE);
}

void DemoFppCharaCS::SetTriggerState(bool on) {
    if (gun) gun->SetTriggerState(on);
}

void DemoFppCharaCS::tozoom() {
    ADManager::Instance().ShowCtrl();
    // Only flips the flag. PositionCamera and DrawGUIBG read it each time they run, so the view
    // angle and the scope picture follow without further calls.
    zoomActive = !zoomActive;
}

// Turns the stick and zones into targets (walkTargetDir, aimHorz, aimVert) and the trigger state.
// It moves nothing itself; UpdateChara calls it first and then smooths towards these targets.
void DemoFppCharaCS::ControlByTouch() {
    if (!touchCtrl) return;
    engine::TouchStick& stick = touchCtrl->GetStick(kStickWalk);
    engine::TouchZone& aimZone = touchCtrl->GetZone(kZoneAim);
    engine::TouchZone& fireZone = touchCtrl->GetZone(kZoneFire);

    // Outside a running battle the stick counts as released, so the smoothed walk fades out
    // instead of keeping its last direction.
    if (!stick.Pressed() || !Running()) {
        walkTargetDir = {0, 0};
        if (PLAYERANI) PLAYERANI->SetBool("Move", false);
        if (FootStep) FootStep->enabled = false;
    } else {
        engine::Vec2 v = stick.Vec();
        if (v.y >= 0) {
            if (PLAYERANI) PLAYERANI->SetBool("Front", true);
        } else {
            if (PLAYERANI) PLAYERANI->SetBool("Front", false);
            // Slows both axes, so strafing while backing off is slower too: a stick at (0.5, -1)
            // becomes (0.3, -0.6).
            v *= kBackwardFactor;
        }
        SetWalkSpeed(v.y, v.x);
        if (PLAYERANI) PLAYERANI->SetBool("Move", true);
        // The step sound is on only while the stored kEFFECT_ setting is 0.
        if (FootStep) FootStep->enabled = engine::Prefs::GetInt(pref::kEFFECT_) == 0;
    }

    // A tap within one frame still pulls the trigger for that frame.
    SetTriggerState(fireZone.Pressed() || fireZone.JustPressed() || fireZone.JustReleased());

    // The fire zone steers as well, so the player can aim with the finger that is shooting.
    if (aimZone.Pressed() || fireZone.Pressed()) {
        // A new drag starts from the clamped target, which drops any pitch the previous drag had
        // collected beyond the limits. Without this the first movement back could have no visible
        // effect.
        if (!isAiming) {
            isAiming = true;
            aimVertRaw = aimVert;
            aimHorzRaw = aimHorz;
        }
        // Maps the sensitivity to 0.1..1 so that 0 still turns the view: 0.5 gives 0.55.
        const float scale = 0.1f + 0.9f * std::clamp(aimSensitivity, 0.0f, 1.0f);
        const engine::Vec2 delta = (aimZone.DragDelta() + fireZone.DragDelta()) * scale;
        // A finger's drag keeps accumulating its pitch past the limits; only the target is
        // clamped. A captured mouse is one drag for the whole battle, so its pitch stops at the
        // limits: else, after looking down hard, the view would stay down until the mouse had
        // come back as far.
        aimVertRaw += delta.y * vertAimSpeed;
        if (engine::Touches::MouseLook())
            aimVertRaw = std::clamp(aimVertRaw, MIN_AIM_ANGLE, MAX_AIM_ANGLE);
        aimHorzRaw += delta.x * horzAimSpeed;
        Aim(aimHorzRaw, aimVertRaw);
    } else {
        isAiming = false;
    }
}

// One step in a fixed order: read the controls, smooth angles and walk direction, work out the
// bob, move, then write the rotations. Smoothing goes on when the battle is not running; only the
// movement is held back.
void DemoFppCharaCS::UpdateChara() {
    const float dt = engine::Time::deltaTime;
    if (touchCtrl) ControlByTouch();

    // Yaw is never wrapped, so a plain (not angular) follow keeps the turns it was given.
    aimHorzDisplay = engine::SmoothDamp(aimHorzDisplay, aimHorz, aimHorzDampVel, aimSmoothingTime,
                                        engine::kNoSpeedLimit, dt);
    aimVertDisplay = engine::SmoothDamp(aimVertDisplay, aimVert, aimVertDampVel, aimSmoothingTime,
                                        engine::kNoSpeedLimit, dt);
    // The direction is smoothed as a vector with z at 0, so starting, stopping and turning ease in
    // alike. walkDirDampVel carries the speed from frame to frame and must not be reset in
    // between.
    const engine::Vec3 walk =
        engine::SmoothDamp(engine::Vec3(walkCurDir, 0), engine::Vec3(walkTargetDir, 0),
                           walkDirDampVel, walkSmoothingTime, engine::kNoSpeedLimit, dt);
    walkCurDir = {walk.x, walk.y};

    walkingPrev = walkingCur;
    const float walkLength = glm::length(walkCurDir);
    // Decides only about the bob. The movement below uses walkCurDir even under the dead zone, so
    // the player glides to a halt.
    walkingCur = walkLength > WALK_DEADZONE;
    // The clock restarts on the first walking frame, where the bob wave is at 0, so the body does
    // not jump when a walk begins.
    if (walkingCur) walkElapsed = walkingPrev ? walkElapsed + dt : 0;

    // At full stick with the default scale the body rises by up to 0.1 units. The height shrinks
    // with the walk length, so at the dead zone at most about 0.01 is left to drop when the bob
    // ends.
    walkBobVec = walkingCur
                     ? engine::Vec3(0,
                                    SineBobPositive(walkElapsed, walkVertBobFreq) *
                                        walkVertBobScale * std::clamp(walkLength, 0.0f, 1.0f),
                                    0)
                     : engine::Vec3(0);

    engine::Transform& self = transform();
    if (!Running()) {
        if (PLAYERANI) PLAYERANI->SetBool("Move", false);
    } else {
        // Units per second in the player's own axes, x sideways and z forward. Full backward stick
        // at walkSpeed 8 gives 8 * -0.6 = -4.8.
        engine::Vec3 move(walkCurDir.x * strafeSpeed, 0, walkCurDir.y * walkSpeed);
        // Scales the horizontal part only; the vertical part is set afterwards with its own dt.
        // With the defaults a jump rises at 1.5 * 10 = 15 units/s, about 5.25 units in 0.35 s.
        move *= dt;
        // Walk where the finger points, even while the view is still catching up.
        move = engine::EulerToQuat({0, aimHorz, 0}) * move;
        // Constant speeds both ways: a rise at jumppower x gravity, else a sink at gravity.
        move.y = IsJump ? jumppower * gravity * dt : -gravity * dt;
        // The controller receives the whole step, sink included. Without one the step is added
        // straight to the position, with no collision test.
        if (charaCtrl)
            charaCtrl->Move(move);
        else
            self.localPosition += move;
    }

    // The body takes only the yaw and the upper-body bone only the pitch, so looking up or down
    // does not tilt the whole player.
    self.localRotation = engine::EulerToQuat({0, aimHorzDisplay, 0});
    if (upperBodyBone) {
        engine::Transform& bone = upperBodyBone->transform();
        bone.localRotation = engine::EulerToQuat({aimVertDisplay, 0, 0});
        // Built from the rest position every frame, so bob offsets do not add up.
        bone.localPosition = upperBodyInitialPos + walkBobVec;
    }
}

// UpdateChara runs in the host's Update, so placing the camera here lets it use the angles written
// in the same frame.
void DemoFppCharaCS::LateUpdate() { PositionCamera(); }

// Sets rotation and field of view, not position. A head bone takes precedence, so its animation
// also moves the view; otherwise the smoothed aim angles are used.
void DemoFppCharaCS::PositionCamera() {
    if (!playerViewCam) return;
    engine::Transform& cam = playerViewCam->transform();
    if (headBone)
        cam.SetRotation(headBone->transform().rotation());
    else
        cam.SetRotation(engine::EulerToQuat({aimVertDisplay, aimHorzDisplay, 0}));
    // zoomFovMin is the view at factor 0 even when it is the larger number: 20 and 10 with a
    // factor of 0.5 give 15 degrees.
    playerViewCam->fieldOfView =
        zoomActive ? zoomFovMin + (zoomFovMax - zoomFovMin) * std::clamp(zoomFactor, 0.0f, 1.0f)
                   : normalFov;
}

void DemoFppCharaCS::DrawGUIBG() {
    if (!zoomActive || !scopeTex) return;
    engine::GUI::color = {1, 1, 1, 1};
    const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())};
    // Compares zoomFovMin, not the current view, so zoomFactor does not change the picture. With
    // scopeSize 25 a value of 20 shows the scope, a value of 30 scopeTex_null.
    const engine::Texture& picture =
        zoomFovMin < static_cast<float>(scopeSize) ? scopeTex : scopeTex_null;
    engine::GUI::DrawTexture(screen, picture, engine::ScaleMode::ScaleAndCrop);
}

void DemoFppCharaCS::Describe(engine::TypeBuilder<DemoFppCharaCS>& t) {
    using C = DemoFppCharaCS;
    // Registers members under text names. Running state such as the smoothed walk direction is
    // left out.
    t.Field("PLAYERANI", &C::PLAYERANI);
    t.Field("Ani_Player", &C::Ani_Player);
    t.Field("FootStep", &C::FootStep);
    t.Field("playerViewCam", &C::playerViewCam);
    t.Field("charaCtrl", &C::charaCtrl);
    t.Field("scopeSize", &C::scopeSize);
    t.Field("scopeTex", &C::scopeTex);
    t.Field("scopeTex_null", &C::scopeTex_null);
    t.Field("gun", &C::gun);
    t.Field("headBone", &C::headBone);
    t.Field("upperBodyBone", &C::upperBodyBone);
    t.Field("normalFov", &C::normalFov);
    t.Field("zoomFovMin", &C::zoomFovMin);
    t.Field("zoomFovMax", &C::zoomFovMax);
    t.Field("zoomActive", &C::zoomActive);
    t.Field("zoomFactor", &C::zoomFactor);
    t.Field("walkSpeed", &C::walkSpeed);
    t.Field("strafeSpeed", &C::strafeSpeed);
    t.Field("aimSensitivity", &C::aimSensitivity);
    t.Field("horzAimSpeed", &C::horzAimSpeed);
    t.Field("vertAimSpeed", &C::vertAimSpeed);
    t.Field("aimSmoothingTime", &C::aimSmoothingTime);
    t.Field("walkVertBobScale", &C::walkVertBobScale);
    t.Field("walkVertBobFreq", &C::walkVertBobFreq);
    t.Field("walkSmoothingTime", &C::walkSmoothingTime);
    t.Field("touchCtrl", &C::touchCtrl);
    t.Field("gravity", &C::gravity);

    t.Field("UI_RED", &C::UI_RED);
    t.Field("Bim_Pos", &C::Bim_Pos);
    t.Field("Skill2Ob", &C::Skill2Ob);
    t.Field("Skill3Ob", &C::Skill3Ob);
    t.Field("Skill1_ColdDown", &C::Skill1_ColdDown);
    t.Field("Skill2_ColdDown", &C::Skill2_ColdDown);
    t.Field("Skill3_ColdDown", &C::Skill3_ColdDown);
    t.Field("Sprite_Circle_Reload", &C::Sprite_Circle_Reload);
    t.Field("Sprite_Circle_Kick", &C::Sprite_Circle_Kick);
    t.Field("Sprite_Circle_Roll", &C::Sprite_Circle_Roll);
    t.Field("Sprite_Circle_Bomb", &C::Sprite_Circle_Bomb);
    t.Field("reload_maxtime", &C::reload_maxtime);
    t.Field("Sprite_Aim", &C::Sprite_Aim);
    t.Field("jumptime", &C::jumptime);
    t.Field("jumppower", &C::jumppower);
    t.Field("Weapon_Ob", &C::Weapon_Ob);

    t.Message("Jump", &C::Jump);
    t.Message("Skill1", &C::Skill1);
    t.Message("Skill2", &C::Skill2);
    t.Message("Skill3", &C::Skill3);
    t.Message("toreload", &C::toreload);
    t.Message("tozoom", &C::tozoom);
    t.Message("SetChangeGun", &C::SetChangeGun);
    t.Message("ChangeAni", &C::ChangeAni);
    t.Message("damaged", &C::damaged);
    t.Message("Heal_Player", &C::Heal_Player);
    t.Message("totrans_teleport", &C::totrans_teleport);

    // Routines are started by these strings, so a name changed here must change at its
    // StartRoutine call too.
    t.Routine("Jumping", &C::Jumping);
    t.Routine("GoSkill", &C::GoSkill);
    t.Routine("WaitRoll_Circle", &C::WaitRoll_Circle);
    t.Routine("WaitBomb", &C::WaitBomb);
    t.Routine("WaitBomb_Circle", &C::WaitBomb_Circle);
    t.Routine("WaitKick", &C::WaitKick);
    t.Routine("WaitKick_Circle", &C::WaitKick_Circle);
    t.Routine("ReloadWait", &C::ReloadWait);
    t.Routine("ChangeWait", &C::ChangeWait);
    t.Routine("RedImg", &C::RedImg);
}
