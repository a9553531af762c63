// The battle screen's pause menu: pause and resume, the ways out of the battle with their
// loading scenes, the settings switches and the weapon slot buttons.
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/input/TouchController.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UISprite.h"
#include "game/combat/BattleScreenLinks.h"
#include "game/combat/Game_Script.h"
#include "game/data/PrefKeys.h"
#include "game/data/feedback/EffectManager.h"
#include "game/data/music/BGM_GAME.h"
#include "game/data/music/BGM_MANAGER.h"
#include "game/services/ADManager.h"
#include "game/services/FullAD_InGame_KTB.h"
#include "game/services/SocialManager.h"

namespace {

// The loading scenes the battle leaves through.
constexpr const char* kToLobby = "9_Loading_tolobby";
// Used by tonext; it names the same scene as a restart in mode 0.
constexpr const char* kToMission = "8_Loading_togame";
constexpr const char* kToInventory = "5_Weapon";
// The loading scene of each mode, for a restart.
constexpr const char* kRestartScenes[] = {"8_Loading_togame", "13_Loading_togame_survival",
                                          "14_Loading_togame_explore",
                                          "15_Loading_togame_bossraid"};

void ButtonSound() {
    if (EffectManager* effects = EffectManager::instance.Get()) effects->AudioPlay(0);
}

void Interstitial() {
    if (FullAD_InGame_KTB* gate = FullAD_InGame_KTB::instance.Get()) gate->ShowAds();
}

void SetSwitch(const engine::Ref<engine::UISprite>& sprite, std::string_view key) {
    // The stored values mean "off": 0 shows the On picture and any other value the Off picture.
    if (sprite)
        sprite->spriteName = engine::Prefs::GetInt(key) != 0 ? "OnOffSwitch_Off" : "OnOffSwitch_On";
}

}  // namespace

void Game_Script::LoadScene(const char* name) const { engine::Scenes::Load(name); }

void Game_Script::FlipSetting(std::string_view key) {
    // Any value other than 0 becomes 0, so the setting holds 0 or 1 after a flip.
    engine::Prefs::SetInt(key, engine::Prefs::GetInt(key) == 0 ? 1 : 0);
}

void Game_Script::topause() {
    ADManager::Instance().ShowPause();
    // Once the director reports GameClear, a pause is refused even though the state may still be
    // running.
    if (battle.GameState != kStateRunning || battle_links::Director().GameClear) return;
    ButtonSound();
    // The time scale is a static and not part of this battle, so resuming and each way out of the
    // battle set it back to 1 first. A new way out has to do the same.
    engine::Time::timeScale = 0;
    battle.GameState = kStatePaused;
}

void Game_Script::toresume() {
    // On an end panel this does nothing, so a finished battle cannot be set running again.
    if (battle.GameState != kStatePaused) return;
    engine::Time::timeScale = 1;
    battle.GameState = kStateRunning;
    ButtonSound();
}

void Game_Script::torestart() {
    engine::Time::timeScale = 1;
    Interstitial();
    GameReward = true;  // the winnings of an unfinished battle are forfeited
    ButtonSound();
    const battle_links::DirectorCounts director = battle_links::Director();
    // The director's mode comes first and the battle status stands in when there is no director.
    // Mode 2, for example, loads "14_Loading_togame_explore"; a mode outside 0 to 3 loads nothing.
    const int mode = director.present ? director.Mode_Int : battle.GameMode;
    if (mode >= 0 && mode < 4) LoadScene(kRestartScenes[mode]);
}

void Game_Script::toinven() {
    engine::Time::timeScale = 1;
    Interstitial();
    ButtonSound();
    // Awake sets this preference back to 1 when the next battle is created.
    engine::Prefs::SetInt(pref::kbgm, 0);
    if (BGM_MANAGER* music = BGM_MANAGER::instance.Get()) music->SetBgm();
    LoadScene(kToInventory);
}

void Game_Script::toexit() {
    engine::Time::timeScale = 1;
    Interstitial();
    ButtonSound();
    GameReward = true;
    LoadScene(kToLobby);
}

// Loads no scene: it ends the battle in the game-over state, and SetUI then passes to
// HandleGameOver while that state lasts.
void Game_Script::toexit_inpause() {
    engine::Time::timeScale = 1;
    ButtonSound();
    battle.End(kStateGameOver);
}

void Game_Script::tonext() {
    engine::Time::timeScale = 1;
    Interstitial();
    ButtonSound();
    // The next battle's Awake reads this value as NowStage: a stored 4 becomes 5. No upper limit
    // is tested here; that rests on the button being offered only below the last stage.
    engine::Prefs::SetInt(pref::kSTAGE, engine::Prefs::GetInt(pref::kSTAGE) + 1);
    LoadScene(kToMission);
}

void Game_Script::torank() {
    // A mission is ranked by its difficulty, the other modes by their sub-stage.
    const int number =
        battle.GameMode == kModeMission ? engine::Prefs::GetInt(pref::kDIFFICULT) : NowStage_Etc;
    SocialManager::ViewRank(battle.GameMode, number);
}

void Game_Script::tographic(int gint_) {
    // Stored as given; a number outside 0 to 2 would leave all three quality buttons gray.
    engine::Prefs::SetInt(pref::kQUALITY, gint_);
    SetPauseUI();
}

void Game_Script::todamagetext() {
    FlipSetting(pref::kQUALITY2);
    SetPauseUI();
}

void Game_Script::tobgm() {
    FlipSetting(pref::kbgmoff);
    // Called after the flip, so the music is told once the new setting is stored.
    if (BGM_GAME* music = BGM_GAME::instance.Get()) music->SetBgm_Ingame();
    SetPauseUI();
}

void Game_Script::toeffect() {
    FlipSetting(pref::kEFFECT_);
    SetPauseUI();
}

void Game_Script::toblood() {
    FlipSetting(pref::kQUALITY3);
    SetPauseUI();
}

void Game_Script::tojoystick() {
    FlipSetting(pref::kJOYSTICK);
    // The stick and the switch picture both read the preference, so the flip has to come first.
    SetJoyStick();
    SetPauseUI();
}

// Draws everything from the preferences and takes no arguments, so a caller must store its change
// before calling this.
void Game_Script::SetPauseUI() {
    const int quality = engine::Prefs::GetInt(pref::kQUALITY);
    for (int i = 0; i < 3; ++i)
        if (Sprite_Pause_Graphic[i])
            Sprite_Pause_Graphic[i]->spriteName =
                i == quality ? "BB_UI_Button_Green2" : "BB_UI_Button_Gray";
    SetSwitch(Sprite_Pause_DamageText, pref::kQUALITY2);
    SetSwitch(Sprite_Pause_BGM, pref::kbgmoff);
    SetSwitch(Sprite_Pause_EFFECTSOUND, pref::kEFFECT_);
    SetSwitch(Sprite_Pause_Blood, pref::kQUALITY3);
    SetSwitch(Sprite_Pause_Joystick, pref::kJOYSTICK);
}

void Game_Script::SetJoyStick() {
    // A stored 0 makes the stick dynamic; any other value makes it fixed.
    if (TC_Script) TC_Script->GetStick(0).SetDynamic(engine::Prefs::GetInt(pref::kJOYSTICK) == 0);
}

void Game_Script::ChangeGun(int GunNum_) {
    // A refused change leaves State_Weapon alone, so the highlight stays and the switch hint does
    // not count it. The number itself is not tested: callers must pass a hand slot, 0 to 2.
    if (GunNum_ == State_Weapon || battle_links::PlayerBusy()) return;
    battle_links::FirePlayerChangeTrigger();
    // Set before the buttons are redrawn, because SetUI_InvenWeapon highlights the slot named by
    // State_Weapon.
    State_Weapon = GunNum_;
    SetUI_InvenWeapon();
    battle_links::StartPlayerWeaponChange(GunNum_);
}
