/*
 * Sets up one battle, drives it frame by frame and registers its fields and handlers by name.
 * Awake resets the shared battle status, takes the mode and stage from the preferences and
 * assembles the loadout; Start then begins the battle from those values. Each Update lets SetUI
 * act on the current state before the back key may change it. The GameState in the shared status
 * ties these steps together: pausing and resuming change it, and the screen follows it.
 */
#include "game/combat/Game_Script.h"

#include "engine/anim/Animator.h"
#include "engine/core/Input.h"
#include "engine/input/TouchController.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "game/combat/BattleScreenLinks.h"
#include "game/data/PrefKeys.h"

void Game_Script::Awake() {
    instance = this;
    // A battle loaded after a lost or won one must not start with its final state.
    battle.GameState = kStateRunning;
    battle.GetGold = 0;
    State_Weapon = 0;
    // Has to be read before SetRestartBtn below, which decides by the mode.
    battle.GameMode = engine::Prefs::GetInt(pref::kMODE_TYPE);
    NowStage = engine::Prefs::GetInt(pref::kSTAGE);
    NowStage_Etc = engine::Prefs::GetInt(pref::kSTAGE_ETC);
    UserData_Get();
    // Builds the picture names from GUNNUM_, so it follows the loadout.
    SetSprite_Weapon();
    engine::Prefs::SetInt(pref::kbgm, 1);
    GameReward = false;
    SetRestartBtn();
}

void Game_Script::Start() {
    View = 0;
    // With View at 0 this enables Cam3rd and disables Cam1rd, whatever the scene had set.
    ChangeView();
    battle.GameState = kStateRunning;
    battle.GetGold = 0;
    // The full values are copied from the current ones, so the bars begin full: an Hp of 120 shows
    // as 120/120. The health and shield must be final by now, or the bars would be measured
    // against the wrong full value.
    battle.max_hp = battle.Hp;
    battle.max_Shield = battle.Shield;
    GameOver = false;
    SetUI_InvenWeapon();
    SetPauseUI();
    SetJoyStick();
    // Slot 0 is used here and below because Awake put State_Weapon at 0.
    SETBTN_ETC(SP[0]);
    battle_links::SetPlayerZoomFovMin(static_cast<float>(SP_VALUE[0]));
    SETUI_SPRITE_AIM(0);
    UserData_Get_Start();
}

void Game_Script::Update() {
    // Runs before the key is read, so the pause panel appears one frame after the press that
    // pauses.
    SetUI();
    if (engine::Input::GetKeyDown(engine::Key::Escape)) {
        // The else keeps one press to one change; with two separate tests, a resume would set the
        // running state and the second test would pause again at once.
        if (battle.GameState == kStatePaused)
            toresume();
        else if (battle.GameState == kStateRunning)
            topause();
    }
}

void Game_Script::OnApplicationPause(bool paused) {
    if (paused && battle.GameState == kStateRunning) topause();
}

void Game_Script::OnDestroy() {
    // Clears the pointer only if it still names this controller. If the next battle's Awake has
    // already run, instance belongs to that one and must stay.
    if (instance.Get() == this) instance = nullptr;
}

void Game_Script::FillAmmunition() {
    // Covers all four slots, the bombs too: a CLIP of 30 gives 30 rounds in the magazine and 90 in
    // reserve. CLIP must be filled first.
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
        CLIP_NOW[slot] = CLIP[slot];
        CLIP_MAX[slot] = CLIP[slot] * 3;
    }
}

void Game_Script::SetActive(const ObjectRef& object, bool active) const {
    // The HUD asks for the same panels every frame, so the object is touched only when its state
    // really differs. An empty handle is skipped.
    if (object && object->activeSelf() != active) object->SetActive(active);
}

// The strings are independent of the C++ names: renaming a member leaves its registered name as it
// was. View, the stage numbers, the end flags and the winnings are not registered.
void Game_Script::Describe(engine::TypeBuilder<Game_Script>& t) {
    t.Field("GUNNUM_", &Game_Script::GUNNUM_);
    t.Field("GTYPE1", &Game_Script::GTYPE1);
    t.Field("GTYPE2", &Game_Script::GTYPE2);
    t.Field("BTYPE", &Game_Script::BTYPE);
    t.Field("DAMAGE", &Game_Script::DAMAGE);
    t.Field("ASPEED", &Game_Script::ASPEED);
    t.Field("CLIP", &Game_Script::CLIP);
    t.Field("CLIP_NOW", &Game_Script::CLIP_NOW);
    t.Field("CLIP_MAX", &Game_Script::CLIP_MAX);
    t.Field("AT_RANGE", &Game_Script::AT_RANGE);
    t.Field("SP", &Game_Script::SP);
    t.Field("SP_VALUE", &Game_Script::SP_VALUE);
    t.Field("State_Weapon", &Game_Script::State_Weapon);

    t.Field("TESTMODE", &Game_Script::TESTMODE);
    t.Field("Cam3rd", &Game_Script::Cam3rd);
    t.Field("Cam1rd", &Game_Script::Cam1rd);
    t.Field("CamDie", &Game_Script::CamDie);
    t.Field("ControllOb", &Game_Script::ControllOb);
    t.Field("UI_GAME", &Game_Script::UI_GAME);
    t.Field("UI_PAUSE", &Game_Script::UI_PAUSE);
    t.Field("UI_CLEAR", &Game_Script::UI_CLEAR);
    t.Field("UI_OVER", &Game_Script::UI_OVER);
    t.Field("UI_ITEM", &Game_Script::UI_ITEM);
    t.Field("UI_BTN_RESTART", &Game_Script::UI_BTN_RESTART);
    t.Field("HP_BAR", &Game_Script::HP_BAR);
    t.Field("Shield_BAR", &Game_Script::Shield_BAR);
    t.Field("HP_LABEL", &Game_Script::HP_LABEL);
    t.Field("Shield_LABEL", &Game_Script::Shield_LABEL);
    t.Field("Label_S2", &Game_Script::Label_S2);
    t.Field("GoldLabel", &Game_Script::GoldLabel);
    t.Field("ClearNumber", &Game_Script::ClearNumber);
    t.Field("Label_Wave_", &Game_Script::Label_Wave_);
    t.Field("Btn_Next", &Game_Script::Btn_Next);
    t.Field("TC_Script", &Game_Script::TC_Script);
    t.Field("Sprite_Pause_Graphic", &Game_Script::Sprite_Pause_Graphic);
    t.Field("Sprite_Pause_DamageText", &Game_Script::Sprite_Pause_DamageText);
    t.Field("Sprite_Pause_BGM", &Game_Script::Sprite_Pause_BGM);
    t.Field("Sprite_Pause_EFFECTSOUND", &Game_Script::Sprite_Pause_EFFECTSOUND);
    t.Field("Sprite_Pause_Blood", &Game_Script::Sprite_Pause_Blood);
    t.Field("Sprite_Pause_Joystick", &Game_Script::Sprite_Pause_Joystick);
    t.Field("Sprite_UWB", &Game_Script::Sprite_UWB);
    t.Field("Sprite_Weapon", &Game_Script::Sprite_Weapon);
    t.Field("Label_Bullet", &Game_Script::Label_Bullet);
    t.Field("POS_TEXT_BUBBLE", &Game_Script::POS_TEXT_BUBBLE);
    t.Field("POS_EFCAM", &Game_Script::POS_EFCAM);
    t.Field("BTN_SCOPE", &Game_Script::BTN_SCOPE);
    t.Field("Sprite_Aim", &Game_Script::Sprite_Aim);
    t.Field("Label_ResultItem", &Game_Script::Label_ResultItem);
    t.Field("Label_Result_Text", &Game_Script::Label_Result_Text);
    t.Field("Stage_END_Label", &Game_Script::Stage_END_Label);
    t.Field("OB_Result_Killmon", &Game_Script::OB_Result_Killmon);
    t.Field("Label_Result_Killmon", &Game_Script::Label_Result_Killmon);
    t.Field("NewScore_Ob", &Game_Script::NewScore_Ob);

    // The handlers take either nothing or one int, as tographic and ChangeGun do.
    t.Message("topause", &Game_Script::topause);
    t.Message("toresume", &Game_Script::toresume);
    t.Message("torestart", &Game_Script::torestart);
    t.Message("toinven", &Game_Script::toinven);
    t.Message("toexit", &Game_Script::toexit);
    t.Message("toexit_inpause", &Game_Script::toexit_inpause);
    t.Message("tonext", &Game_Script::tonext);
    t.Message("torank", &Game_Script::torank);
    t.Message("tographic", &Game_Script::tographic);
    t.Message("todamagetext", &Game_Script::todamagetext);
    t.Message("tobgm", &Game_Script::tobgm);
    t.Message("toeffect", &Game_Script::toeffect);
    t.Message("toblood", &Game_Script::toblood);
    t.Message("tojoystick", &Game_Script::tojoystick);
    t.Message("ViewChange", &Game_Script::ViewChange);
    t.Message("ChangeGun", &Game_Script::ChangeGun);
    t.Message("SETBTN_ETC", &Game_Script::SETBTN_ETC);
    t.Message("SETUI_SPRITE_AIM", &Game_Script::SETUI_SPRITE_AIM);
    t.Message("BossClear_Wait", &Game_Script::BossClear_Wait);
    // BossClear returns a Routine and so is registered apart from the plain messages.
    t.Routine("BossClear", &Game_Script::BossClear);
}
