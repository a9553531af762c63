// The battle screen's HUD: which panels show in each battle state, the bars and counters,
// the cameras, the slot buttons, the scope button, the crosshair and the info bubble.
#include <string>

#include "engine/core/Message.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UISprite.h"
#include "game/combat/BattleScreenLinks.h"
#include "game/combat/Game_Script.h"
#include "game/data/TextIds.h"
#include "game/data/feedback/EffectManager_Ingame.h"
#include "game/data/localization/Texts.h"

namespace {

void SetText(const engine::Ref<engine::UILabel>& label, std::string text) {
    // The HUD builds its strings anew each frame; the comparison keeps an unchanged label from
    // being written again.
    if (label && label->text != text) label->text = std::move(text);
}

void SetFrame(const engine::Ref<engine::UISprite>& sprite, const char* frame) {
    if (sprite) sprite->spriteName = frame;
}

std::string OutOf(int value, int full) {
    return std::to_string(value) + "/" + std::to_string(full);
}

float Share(int value, int full) {
    if (full == 0) return 0;  // before the first frame: an empty bar, not a NaN
    // The casts keep the fraction: 30 of 120 gives 0.25, where integer division would give 0.
    return static_cast<float>(value) / static_cast<float>(full);
}

}  // namespace

// Called every frame, so HandleGameOver and HandleClear are entered again for as long as the end
// state lasts. Anything there that may happen only once needs its own guard.
void Game_Script::SetUI() {
    switch (battle.GameState) {
        case kStateRunning:
            ShowHud();
            break;
        case kStatePaused:
            ShowPaused();
            break;
        case kStateGameOver:
            HandleGameOver();
            break;
        case kStateCleared:
            HandleClear();
            break;
        default:
            break;
    }
}

void Game_Script::ShowHud() {
    // All six objects are set on each call, so returning from the pause panel needs no extra step
    // in toresume.
    SetActive(UI_GAME, true);
    SetActive(ControllOb, true);
    SetActive(UI_PAUSE, false);
    SetActive(UI_CLEAR, false);
    SetActive(UI_OVER, false);
    SetActive(UI_ITEM, false);

    if (HP_BAR) HP_BAR->value = Share(battle.Hp, battle.max_hp);
    if (Shield_BAR) Shield_BAR->value = Share(battle.Shield, battle.max_Shield);
    SetText(HP_LABEL, OutOf(battle.Hp, battle.max_hp));
    SetText(Shield_LABEL, OutOf(battle.Shield, battle.max_Shield));
    SetText(Label_S2, std::to_string(battle_links::PlayerBombs()));
    SetText(Label_Bullet[0], OutOf(CLIP_NOW[0], CLIP_MAX[0]));
    SetText(Label_Bullet[1], OutOf(CLIP_NOW[1], CLIP_MAX[1]));
    // Slot 2 shows a fixed text in place of its counts, whatever CLIP_NOW[2] and CLIP_MAX[2] hold.
    SetText(Label_Bullet[2], texts::Ui(ui_text::kAmmoUnlimited));
    SetText(GoldLabel, std::to_string(battle.GetGold));

    const battle_links::DirectorCounts director = battle_links::Director();
    // WaveNumber counts from 0 and is shown from 1: with WaveNumber 0 and MaxWave 5, the text gets
    // 1 and 5.
    if (battle.GameMode == kModeMission) {
        SetText(Label_Wave_,
                texts::UiFormat(ui_text::kHudWave, {std::to_string(director.WaveNumber + 1),
                                                    std::to_string(director.MaxWave)}));
        SetText(ClearNumber, OutOf(director.WaveKill, director.WaveGoal));
    } else if (battle.GameMode == kModeSurvival || battle.GameMode == kModeExplore) {
        SetText(Label_Wave_, "");
        SetText(ClearNumber, std::to_string(director.KilledMonster));
    }
    // The boss raid keeps the labels' own texts.
}

void Game_Script::ShowPaused() {
    SetActive(UI_GAME, false);
    SetActive(UI_CLEAR, false);
    SetActive(UI_OVER, false);
    SetActive(ControllOb, false);
    SetActive(UI_ITEM, false);
    SetActive(UI_PAUSE, true);
}

void Game_Script::ChangeView() {
    // Another value leaves both cameras as they are; without this test it would switch both off.
    if (View != 0 && View != 1) return;
    if (Cam3rd) Cam3rd->enabled = View == 0;
    if (Cam1rd) Cam1rd->enabled = View == 1;
}

void Game_Script::ViewChange() {
    // Any value other than 0 goes back to 0, so the two cameras alternate even after an odd View.
    View = View == 0 ? 1 : 0;
    ChangeView();
}

void Game_Script::SetUI_InvenWeapon() {
    for (std::size_t i = 0; i < Sprite_UWB.size(); ++i)
        SetFrame(Sprite_UWB[i],
                 static_cast<int>(i) == State_Weapon ? "ButtonPressed_Green" : "ButtonDefault");
}

void Game_Script::SetSprite_Weapon() {
    // Slot 1 with weapon number 4 gets the picture "G_1_4". The bomb slot has no picture here.
    for (int slot = 0; slot < kHandSlots; ++slot)
        if (Sprite_Weapon[slot])
            Sprite_Weapon[slot]->spriteName =
                "G_" + std::to_string(slot) + "_" + std::to_string(GUNNUM_[slot]);
}

void Game_Script::SetRestartBtn() {
    // This only hides: in the other modes the buttons stay as they were.
    if (battle.GameMode != kModeBossRaid) return;
    for (const ObjectRef& button : UI_BTN_RESTART) SetActive(button, false);
    SetActive(Btn_Next, false);
}

void Game_Script::SETBTN_ETC(int i_) {
    // A number other than 0 or 1 leaves the button unchanged.
    if (i_ == 0) SetActive(BTN_SCOPE, false);
    if (i_ == 1) SetActive(BTN_SCOPE, true);
}

void Game_Script::SETUI_SPRITE_AIM(int wnum_) {
    if (wnum_ < 0 || wnum_ >= kWeaponSlots) return;
    static constexpr const char* kCrosshairs[] = {"CH16", "CH9", "CH7", "CH15", "CH17", "CH9"};
    const int mode = GTYPE2[wnum_];
    // The limit of 6 is the length of the table and must grow with it. Modes 1 and 5 share "CH9";
    // a mode outside the table keeps the crosshair already shown.
    if (mode >= 0 && mode < 6) SetFrame(Sprite_Aim, kCrosshairs[mode]);
}

void Game_Script::Make_BubbleBox(std::string TextString, engine::Vec3 POS_VEC3) {
    EffectManager_Ingame* effects = EffectManager_Ingame::instance.Get();
    const engine::Camera* view = engine::Camera::main();
    // Everything needed later is checked before the copy is made, so no bubble is left behind
    // without a place on the screen.
    if (!effects || effects->EffectText.empty() || !view || !POS_TEXT_BUBBLE || !POS_EFCAM) return;
    engine::SceneObject* bubble = world().Instantiate(effects->EffectText[0]);
    if (!bubble) return;
    // Viewport (0..1, y up) to the UI's reference units (y down).
    const engine::Vec3 viewport = view->WorldToViewportPoint(POS_VEC3);
    // On a screen of 1280 by 720 units, a viewport point of (0.5, 0.75) lands at (640, 180): the
    // height is flipped because the UI counts downwards.
    const engine::Vec2 screen = engine::UIScreen::SizeInUnits();
    POS_TEXT_BUBBLE->transform().localPosition = {viewport.x * screen.x,
                                                  (1 - viewport.y) * screen.y, 0};
    engine::SendMessage(bubble, "SetInforText", TextString);
    engine::Transform& t = bubble->transform();
    // The bubble is first put exactly on the anchor, then moved under POS_EFCAM with its place
    // kept. The anchor is shared, so a bubble left under it would move along when the next one is
    // placed.
    t.SetParent(&POS_TEXT_BUBBLE->transform(), false);
    t.localPosition = {0, 0, 0};
    t.localScale = {1, 1, 1};
    t.SetParent(&POS_EFCAM->transform(), true);
}
