// The player's actions and health: the battle start, cooldowns, jump, roll, bomb, kick,
// reload, weapon change, damage, healing and the teleport effect.
#include <algorithm>

#include "engine/core/Message.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/combat/BattleUpgrades.h"
#include "game/combat/DemoFppCharaCS.h"
#include "game/combat/Game_Script.h"
#include "game/combat/GunCS.h"
#include "game/combat/HitFeedback.h"
#include "game/combat/WeaponModels.h"
#include "game/data/feedback/EffectManager_Ingame.h"
#include "game/services/ADManager.h"

namespace {

constexpr int kHealAmount = 30;
constexpr float kRollSeconds = 0.7f;      // untouchable and three times as fast
constexpr float kRollReloadBlock = 1.0f;  // s after a roll (or the battle start) without reload
// The clip is refilled after this time. The reload circle fills by reload_maxtime, a separate
// field, so the two need to agree for the circle to close on time.
constexpr float kReloadSeconds = 1.5f;
constexpr float kChangeSeconds = 0.55f;  // the weapon is away
constexpr float kChangeSettleSeconds = 0.4f;
constexpr int kSoundKick = 1;
constexpr int kSoundReload = 2;
constexpr int kSoundChange = 3;
constexpr int kEffectTeleport = 2;

void PlayBattleSound(int index) {
    if (EffectManager_Ingame::instance) EffectManager_Ingame::instance->AudioPlay(index);
}

// Switches the sprite's whole object, not just its drawing.
void SetCircle(const engine::Ref<engine::UISprite>& sprite, bool on) {
    if (sprite) sprite->sceneObject().SetActive(on);
}

// {slot, weapon number} for the weapon holder (WeaponOb_Set).
using GunSetting = std::array<int, 2>;

}  // namespace

void DemoFppCharaCS::Start() {
    // Read once, so the battle status must hold its move speed before this runs.
    walkSpeed = CurrentBattle().Move_Speed;
    // Has to be set before the ChangeAni call at the end, which does nothing without it.
    PlayerAni_Static = PLAYERANI;
    if (!charaCtrl) charaCtrl = GetComponent<engine::CharacterController>();
    if (upperBodyBone) upperBodyInitialPos = upperBodyBone->transform().localPosition;

    if (Game_Script* battle = Game_Script::Current()) {
        // The bombs are counted in S2_HAVE from here on; Skill2 lowers that number and leaves CLIP
        // alone.
        S2_HAVE = battle->CLIP[kBombSlot];
        for (int k = 0; k < 4; ++k) SelectedWeapon[k] = battle->GUNNUM_[k];
        for (int k = 0; k < 3; ++k) SelectedWeaponAni[k] = battle->GTYPE1[k];
    }
    if (Weapon_Ob)
        engine::SendMessage(Weapon_Ob.Get(), kSetGun_Setting, GunSetting{0, SelectedWeapon[0]});

    // Cleared before the circle routines start, because WaitRoll_Circle raises IsRolling itself
    // and a later reset would wipe it.
    IsSkill = IsJump = IsChange = Reloading = IsRolling = false;
    // Starting from 0 means the battle opens with the skills cooling down: with a 5 s cooldown the
    // first roll is possible after 5 s of running battle.
    Skill1_ColdDown_Stream = Skill2_ColdDown_Stream = Skill3_ColdDown_Stream = 0;
    StartRoutine(WaitRoll_Circle(), "WaitRoll_Circle");
    StartRoutine(WaitBomb_Circle(), "WaitBomb_Circle");
    StartRoutine(WaitKick_Circle(), "WaitKick_Circle");
    ChangeAni(SelectedWeaponAni[0]);
}

void DemoFppCharaCS::Update() {
    // Also covers a game over declared outside damaged(), which sets the trigger itself.
    if (CurrentBattle().GameState == kStateGameOver) {
        if (PLAYERANI) PLAYERANI->SetTrigger("Death");
        return;
    }
    if (!Running()) return;  // cooldowns stand still while paused or over
    const float dt = engine::Time::deltaTime;
    Skill1_ColdDown_Stream += dt;
    Skill2_ColdDown_Stream += dt;
    Skill3_ColdDown_Stream += dt;
    // A zero cooldown reads as a full circle rather than a division by zero.
    auto fill = [](float stream, float cooldown) {
        // At 3 s of a 12 s cooldown this is 0.25. The streams keep counting once the skill is
        // ready, so the result can exceed 1.
        return cooldown > 0 ? stream / cooldown : 1.0f;
    };
    if (Sprite_Circle_Roll)
        Sprite_Circle_Roll->fillAmount = fill(Skill1_ColdDown_Stream, Skill1_ColdDown);
    if (Sprite_Circle_Bomb)
        Sprite_Circle_Bomb->fillAmount = fill(Skill2_ColdDown_Stream, Skill2_ColdDown);
    if (Sprite_Circle_Kick)
        Sprite_Circle_Kick->fillAmount = fill(Skill3_ColdDown_Stream, Skill3_ColdDown);
    if (Reloading) {
        if (reload_nowtime < reload_maxtime) reload_nowtime += dt;
        if (Sprite_Circle_Reload)
            Sprite_Circle_Reload->fillAmount = fill(reload_nowtime, reload_maxtime);
    }
    if (PLAYERANI && charaCtrl) PLAYERANI->SetBool("InSky", !charaCtrl->isGrounded());
}

// --- Jump ---

void DemoFppCharaCS::Jump() {
    // Called before the checks, so a refused press counts here too; the skills and the reload do
    // the same.
    ADManager::Instance().ShowCtrl();
    // Without a character controller the player counts as standing on the ground.
    const bool grounded = !charaCtrl || charaCtrl->isGrounded();
    if (IsJump || !grounded || !Running()) return;
    StartRoutine(Jumping(), "Jumping");
}

engine::Routine DemoFppCharaCS::Jumping() {
    if (PLAYERANI) PLAYERANI->SetTrigger("Jump");
    IsJump = true;
    if (PLAYERANI) PLAYERANI->SetBool("Jumping", true);
    // IsJump lasts for jumptime; the animator's "Jumping" flag stays on half a second longer.
    co_await engine::Seconds(jumptime);
    IsJump = false;
    co_await engine::Seconds(0.5f);
    // A new jump may have begun during that half second. Its IsJump then keeps this older routine
    // from ending the pose under it.
    if (!IsJump && PLAYERANI) PLAYERANI->SetBool("Jumping", false);
}

// --- Skill 1: the roll ---

void DemoFppCharaCS::Skill1() {
    ADManager::Instance().ShowCtrl();
    // IsSkill matters when the cooldown is shorter than the 0.7 s roll: a second GoSkill would
    // remember the tripled speed as the normal one and leave the player fast.
    if (Skill1_ColdDown_Stream < Skill1_ColdDown || IsSkill || !Running()) return;
    if (PLAYERANI) PLAYERANI->SetTrigger("Skill1");
    StartRoutine(GoSkill(), "GoSkill");
    // The old routine can still be waiting, for instance if the cooldown was shortened meanwhile.
    // Left running, it would hide the new circle too early. The bomb and the kick restart theirs
    // the same way.
    StopRoutine("WaitRoll_Circle");
    StartRoutine(WaitRoll_Circle(), "WaitRoll_Circle");
    Skill1_ColdDown_Stream = 0;
}

engine::Routine DemoFppCharaCS::GoSkill() {
    // While this is set, damaged() ignores hits.
    IsSkill = true;
    if (PLAYERANI) PLAYERANI->SetBool("Skilling", true);
    // A speed of 5 becomes 15 and returns to 5. Anything else written to walkSpeed during the roll
    // is overwritten when it ends.
    const float remembered = walkSpeed;
    walkSpeed = remembered * 3;
    co_await engine::Seconds(kRollSeconds);
    if (PLAYERANI) PLAYERANI->SetBool("Skilling", false);
    walkSpeed = remembered;
    IsSkill = false;
}

engine::Routine DemoFppCharaCS::WaitRoll_Circle() {
    SetCircle(Sprite_Circle_Roll, true);
    // toreload() refuses while this is set. It outlasts IsSkill by 0.3 s, so a reload has to wait
    // a moment after the roll.
    IsRolling = true;
    co_await engine::Seconds(kRollReloadBlock);
    IsRolling = false;
    // A 5 s cooldown leaves 4 s to wait here. A 0.5 s cooldown leaves none, and the circle then
    // shows for the full 1 s of the reload block.
    co_await engine::Seconds(std::max(0.0f, Skill1_ColdDown - kRollReloadBlock));
    SetCircle(Sprite_Circle_Roll, false);
}

// --- Skill 2: the bomb ---

void DemoFppCharaCS::Skill2() {
    ADManager::Instance().ShowCtrl();
    if (Skill2_ColdDown_Stream < Skill2_ColdDown || S2_HAVE <= 0 || !Running()) return;
    // Spent at the press, half a second before WaitBomb creates the bomb.
    S2_HAVE -= 1;
    if (PLAYERANI) PLAYERANI->SetTrigger("Skill2");
    StartRoutine(WaitBomb(), "WaitBomb");
    StopRoutine("WaitBomb_Circle");
    StartRoutine(WaitBomb_Circle(), "WaitBomb_Circle");
    Skill2_ColdDown_Stream = 0;
}

engine::Routine DemoFppCharaCS::WaitBomb() {
    co_await engine::Seconds(0.5f);  // the throw
    const int kind = Game_Script::Current() ? Game_Script::Current()->GUNNUM_[kBombSlot] : 0;
    if (Bim_Pos && kind >= 0 && kind < static_cast<int>(Skill2Ob.size()) && Skill2Ob[kind]) {
        // Read after the wait, so the bomb leaves from where the throwing point is now, not where
        // it was at the press.
        const engine::Transform& at = Bim_Pos->transform();
        world().Instantiate(Skill2Ob[kind], at.position(), at.rotation());
    }
}

engine::Routine DemoFppCharaCS::WaitBomb_Circle() {
    SetCircle(Sprite_Circle_Bomb, true);
    co_await engine::Seconds(Skill2_ColdDown);
    SetCircle(Sprite_Circle_Bomb, false);
}

// --- Skill 3: the kick ---

void DemoFppCharaCS::Skill3() {
    ADManager::Instance().ShowCtrl();
    if (Skill3_ColdDown_Stream < Skill3_ColdDown || !Running()) return;
    if (PLAYERANI) PLAYERANI->SetTrigger("Skill3");
    StartRoutine(WaitKick(), "WaitKick");
    StopRoutine("WaitKick_Circle");
    StartRoutine(WaitKick_Circle(), "WaitKick_Circle");
    Skill3_ColdDown_Stream = 0;
    PlayBattleSound(kSoundKick);
}

engine::Routine DemoFppCharaCS::WaitKick() {
    if (PLAYERANI) PLAYERANI->SetBool("Kicking", true);
    co_await engine::Seconds(0.2f);
    // The kick volume appears at the throwing point but takes the player's own rotation. It comes
    // 0.2 s into the 0.5 s kick pose.
    if (Bim_Pos && !Skill3Ob.empty() && Skill3Ob[0])
        world().Instantiate(Skill3Ob[0], Bim_Pos->transform().position(), transform().rotation());
    co_await engine::Seconds(0.3f);
    if (PLAYERANI) PLAYERANI->SetBool("Kicking", false);
}

engine::Routine DemoFppCharaCS::WaitKick_Circle() {
    SetCircle(Sprite_Circle_Kick, true);
    co_await engine::Seconds(Skill3_ColdDown);
    SetCircle(Sprite_Circle_Kick, false);
}

// --- Reload ---

void DemoFppCharaCS::toreload() {
    ADManager::Instance().ShowCtrl();
    Game_Script* battle = Game_Script::Current();
    if (!battle) return;
    const int s = battle->State_Weapon;
    if (s < 0 || s >= kWeaponSlots) return;
    // A full clip or an empty reserve makes a reload pointless, so neither the animation nor the
    // wait starts.
    if (battle->CLIP_NOW[s] >= battle->CLIP[s] || battle->CLIP_MAX[s] <= 0) return;
    if (IsChange || Reloading || IsRolling) return;
    if (PLAYERANI) PLAYERANI->SetTrigger("Reload");
    StartRoutine(ReloadWait(), "ReloadWait");
}

engine::Routine DemoFppCharaCS::ReloadWait() {
    PlayBattleSound(kSoundReload);
    if (Sprite_Circle_Reload) {
        Sprite_Circle_Reload->sceneObject().SetActive(true);
        Sprite_Circle_Reload->enabled = true;
    }
    reload_nowtime = 0;
    // Raised along with Reloading so that SetChangeGun refuses a weapon change until the refill is
    // done.
    IsChange = true;
    Reloading = true;
    if (Sprite_Aim) Sprite_Aim->enabled = false;
    co_await engine::Seconds(kReloadSeconds);

    if (Sprite_Aim) Sprite_Aim->enabled = true;
    if (Game_Script* battle = Game_Script::Current()) {
        // Read again after the wait, since State_Weapon belongs to the battle screen and may
        // differ from the slot toreload() checked.
        const int s = battle->State_Weapon;  // the slot in hand now
        if (s >= 0 && s < kWeaponSlots) {
            // With a clip of 30, 10 rounds in it and 100 in reserve, the clip becomes 30 and the
            // reserve 100 + 10 - 30 = 80. The total stays 110.
            const int c = battle->CLIP[s], n = battle->CLIP_NOW[s], m = battle->CLIP_MAX[s];
            // Rounds left in the clip go back to the reserve before it is refilled.
            int newNow = c, newMax = m + n - c;
            // The reserve cannot fill the clip. With 10 in the clip and 5 in reserve the sum is 5
            // + 10 - 30 = -15, so the clip takes all 15 rounds and the reserve ends at 0.
            if (newMax < 0) {
                newNow = n + m;
                newMax = 0;
            }
            battle->CLIP_NOW[s] = newNow;
            battle->CLIP_MAX[s] = newMax;
        }
    }
    IsChange = false;
    Reloading = false;
    SetCircle(Sprite_Circle_Reload, false);
}

// --- Weapon change ---

void DemoFppCharaCS::SetChangeGun(int guninvennum_) {
    // A request during a change or reload is dropped, not queued.
    if (IsChange) return;
    // ChangeWait uses this slot as an index without checking it again.
    if (guninvennum_ < 0 || guninvennum_ >= static_cast<int>(SelectedWeaponAni.size())) return;
    StartRoutine(ChangeWait(guninvennum_), "ChangeWait");
}

void DemoFppCharaCS::ChangeAni(int aninum_) {
    // A number out of range or an empty entry leaves the present animator controller in place.
    if (!PlayerAni_Static || aninum_ < 0 || aninum_ >= static_cast<int>(Ani_Player.size())) return;
    if (Ani_Player[aninum_]) PlayerAni_Static->runtimeAnimatorController = Ani_Player[aninum_];
}

engine::Routine DemoFppCharaCS::ChangeWait(int n) {
    Game_Script* battle = Game_Script::Current();
    if (battle) {
        // The battle screen shows the zoom button only for a scope, and the new crosshair.
        battle->SETBTN_ETC(battle->SP[n]);
        battle->SETUI_SPRITE_AIM(n);
        zoomFovMin = static_cast<float>(battle->SP_VALUE[n]);
    }
    PlayBattleSound(kSoundChange);
    // Blocks further changes and reloads while the weapon is away. It is cleared after the first
    // wait, not at the end of the routine.
    IsChange = true;
    if (Weapon_Ob) Weapon_Ob->SetActive(false);
    if (gun && battle) {
        // The gun gets its new types at once, while the model and animations follow after the
        // wait.
        gun->GUNTYPE = battle->GTYPE2[n];
        gun->BIMTYPE = battle->BTYPE[n];
    }
    co_await engine::Seconds(kChangeSeconds);

    ChangeAni(SelectedWeaponAni[n]);
    IsChange = false;
    if (Weapon_Ob) {
        // The holder is shown again before it is told which slot and weapon number to set up.
        Weapon_Ob->SetActive(true);
        engine::SendMessage(Weapon_Ob.Get(), kSetGun_Setting, GunSetting{n, SelectedWeapon[n]});
    }
    // A zoom held on the old weapon does not carry over to the new one.
    zoomActive = false;
    co_await engine::Seconds(kChangeSettleSeconds);
}

// --- Damage and healing ---

void DemoFppCharaCS::damaged(int Damage_hitted) {
    // Taken even when the roll then cancels the hit, so its source is not left over for a later
    // one.
    const std::optional<engine::Vec3> from = DamageArc::TakeSource();
    if (IsSkill) return;  // untouchable while rolling
    // The reduction is truncated, so small hits may lose nothing: 15 at 10 % defense becomes 14,
    // while 7 stays 7.
    Damage_hitted = battle_upgrades::WithPercent(Damage_hitted, -Defense_Percent);
    DamageArc::Show(transform(), from);
    // With a shield of 5, a hit of 20 leaves the shield at 0 and health unchanged.
    if (CurrentBattle().Shield >= 1) {
        // The shield takes the whole hit; what it cannot hold is lost, not passed to health.
        CurrentBattle().Shield -= Damage_hitted;
        StopRoutine("RedImg");
        StartRoutine(RedImg(), "RedImg");
        if (CurrentBattle().Shield < 0) CurrentBattle().Shield = 0;
        if (PLAYERANI) PLAYERANI->SetTrigger("Hit");
        return;
    }
    CurrentBattle().Hp -= Damage_hitted;
    // Restarted on each hit; an older run would otherwise switch the red image off in the middle
    // of the new flash.
    StopRoutine("RedImg");
    StartRoutine(RedImg(), "RedImg");
    if (CurrentBattle().Hp <= 0) {
        CurrentBattle().Hp = 0;
        // Health stops at 0 in any state, but the battle is lost only from the running state, so a
        // death after the clear does not overwrite it.
        if (Running()) {
            if (PLAYERANI) {
                PLAYERANI->SetBool("Move", false);
                PLAYERANI->SetTrigger("Death");
            }
            CurrentBattle().GameState = kStateGameOver;
        }
    } else if (PLAYERANI) {
        PLAYERANI->SetTrigger("Hit");
    }
}

engine::Routine DemoFppCharaCS::RedImg() {
    // Going dark for 0.1 s first makes a second hit show as a new flash even if the image was
    // still on.
    if (UI_RED) UI_RED->SetActive(false);
    co_await engine::Seconds(0.1f);
    if (UI_RED) UI_RED->SetActive(true);
    co_await engine::Seconds(1.0f);
    if (UI_RED) UI_RED->SetActive(false);
}

void DemoFppCharaCS::Heal_Player() {
    // Capped at the maximum: 90 of 100 becomes 100, not 120.
    CurrentBattle().Hp = std::min(CurrentBattle().Hp + kHealAmount, CurrentBattle().max_hp);
}

void DemoFppCharaCS::totrans_teleport() {
    EffectManager_Ingame* effects = EffectManager_Ingame::instance.Get();
    // The effect list has to reach index 2; with a shorter one no effect is shown.
    if (!effects || kEffectTeleport >= static_cast<int>(effects->EF_Ingame.size())) return;
    const engine::Template& flash = effects->EF_Ingame[kEffectTeleport];
    // Appears where the player stands at the call, so calling it before or after a move decides
    // which end is marked.
    if (flash) world().Instantiate(flash, transform().position(), transform().rotation());
}
