/*
 * Pulls the weapon's trigger for the player while the ray through the screen centre meets a
 * monster within the current weapon's range. Start stores the centre and applies the saved
 * setting; after that Update does the work, with `attacking` carrying one frame's answer into the
 * next. The preference alone holds the on/off state: Btn_Auto flips it and SetUI passes it on to
 * the button and the fire zone.
 */
#include "game/combat/auto_fire.h"

#include "engine/core/Message.h"
#include "engine/physics/Physics.h"
#include "engine/store/Prefs.h"
#include "game/combat/DamagePackage.h"
#include "game/combat/Game_Script.h"
#include "game/combat/GunCS.h"
#include "game/data/PrefKeys.h"
#include "game/services/ADManager.h"

namespace {
const engine::Color kGreen = engine::Rgba(0, 1, 0);
const engine::Color kWhite = engine::Rgba(1, 1, 1);
const engine::Color kRed = engine::Rgba(1, 0, 0);
constexpr float kBugFixWait = 0.01f;  // s; lets the touch controller lay itself out first
}  // namespace

void auto_fire::Start() {
    attacking = false;
    posvec2_x = static_cast<float>(engine::Screen::width() / 2);
    posvec2_y = static_cast<float>(engine::Screen::height() / 2);
    SetUI();
    StartRoutine("AutoBugFix");
    ATDISTANCE = 100;
}

void auto_fire::SetUI() {
    const bool on = engine::Prefs::GetInt(pref::kautofire) != 0;
    const engine::Color look = on ? kGreen : kWhite;
    if (auto* label = AUTOLABEL.Get()) label->color = look;
    if (auto* sprite = Sprite_AUTOFIRE.Get()) sprite->color = look;
    // GetZone is reached only when the controller has laid out the fire zone.
    if (auto* touch = touchCtrl.Get(); touch && touch->ZoneCount() > kFireZone) {
        engine::TouchZone& zone = touch->GetZone(kFireZone);
        // Fingers leave the trigger to the auto-fire; a desktop mouse's button still fires.
        zone.hidden = on;
        zone.takesFingers = !on;
    }
}

void auto_fire::Btn_Auto() {
    ADManager::Instance().ShowYS();
    engine::Prefs::SetInt(pref::kautofire, engine::Prefs::GetInt(pref::kautofire) == 0 ? 1 : 0);
    SetUI();
}

// The two presses cancel out (a saved 1 goes to 0 and back to 1), but SetUI has then run again
// after the wait, when the fire zone can take the setting.
engine::Routine auto_fire::AutoBugFix() {
    co_await engine::Seconds(kBugFixWait);
    Btn_Auto();
    co_await engine::Seconds(kBugFixWait);
    Btn_Auto();
}

void auto_fire::SetCrosshair(engine::Color color) {
    if (auto* aim = AIM_IMG.Get()) aim->color = color;
}

void auto_fire::Update() {
    if (CurrentBattle().GameState != kStateRunning || engine::Prefs::GetInt(pref::kautofire) != 1) {
        // Takes back only the red of a target, so a crosshair of another colour stays as it is.
        if (auto* aim = AIM_IMG.Get(); aim && aim->color == kRed) aim->color = kWhite;
        attacking = false;
        return;
    }
    // Acts on the previous frame's ray: a monster first hit in frame 10 draws the first shot in
    // frame 11.
    if (attacking) engine::SendMessage(playerob.Get(), kFireBullet);

    auto* battle = Game_Script::Current();
    const engine::Camera* camera = maincam.Get();
    bool onTarget = false;
    if (battle && camera) {
        const int s = battle->State_Weapon;
        // A slot outside the table gives range 0 instead of an index past AT_RANGE.
        const float range =
            (s >= 0 && s < kWeaponSlots) ? static_cast<float>(battle->AT_RANGE[s]) : 0;
        const engine::Ray ray = camera->ScreenPointToRay(engine::Vec3(posvec2_x, posvec2_y, 0));
        if (auto hit = engine::Physics::Raycast(ray, range))
            onTarget = hit->tag == kTagEnemy || hit->tag == kTagEnemyHead;
    }
    SetCrosshair(onTarget ? kRed : kWhite);
    attacking = onTarget;
}

void auto_fire::Describe(engine::TypeBuilder<auto_fire>& t) {
    t.Field("ATDISTANCE", &auto_fire::ATDISTANCE);
    t.Field("playerob", &auto_fire::playerob);
    t.Field("AIM_IMG", &auto_fire::AIM_IMG);
    t.Field("maincam", &auto_fire::maincam);
    t.Field("AUTOLABEL", &auto_fire::AUTOLABEL);
    t.Field("Sprite_AUTOFIRE", &auto_fire::Sprite_AUTOFIRE);
    t.Field("touchCtrl", &auto_fire::touchCtrl);
    t.Message("Btn_Auto", &auto_fire::Btn_Auto);
    t.Message("SetUI", &auto_fire::SetUI);
    t.Routine("AutoBugFix", &auto_fire::AutoBugFix);
}
