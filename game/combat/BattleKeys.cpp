/*
 * Polls the keyboard and mouse each update and turns presses into calls on the player, the potion
 * or the battle controller. Without a player nothing is handled, not even the slot and potion
 * keys. Zoom comes last because its weapon check leaves the method early.
 */
#include "game/combat/BattleKeys.h"

#include "engine/core/Input.h"
#include "engine/core/Message.h"
#include "game/combat/BattlePotion.h"
#include "game/combat/DemoFppCharaCS.h"
#include "game/combat/Game_Script.h"

namespace {

constexpr engine::Msg kChangeGun{"ChangeGun"};

void ChangeSlot(int slot) {
    if (Game_Script* battle = Game_Script::Current())
        engine::SendMessage(&battle->sceneObject(), kChangeGun, slot);
}

}  // namespace

void BattleKeys::Update() {
    using engine::Input;
    using engine::Key;
    DemoFppCharaCS* player = chara ? chara.Get() : DemoFppCharaCS::instance.Get();
    if (!player) return;
    if (Input::GetKeyDown(Key::Space)) player->Jump();
    if (Input::GetKeyDown(Key::R)) player->toreload();
    if (Input::GetKeyDown(Key::Q)) player->Skill1();
    if (Input::GetKeyDown(Key::E)) player->Skill2();
    if (Input::GetKeyDown(Key::F)) player->Skill3();
    if (Input::GetKeyDown(Key::Num1)) ChangeSlot(0);
    if (Input::GetKeyDown(Key::Num2)) ChangeSlot(1);
    if (Input::GetKeyDown(Key::Num3)) ChangeSlot(2);
    if (Input::GetKeyDown(Key::Num4))
        if (BattlePotion* potion = BattlePotion::instance.Get()) potion->UsePotion();
    // Zoom as the scope button does: only for a weapon with a scope.
    const Game_Script* battle = Game_Script::Current();
    // The range check must precede the SP lookup, since State_Weapon is used directly as the
    // index.
    const bool scoped = battle && battle->State_Weapon >= 0 &&
                        battle->State_Weapon < kWeaponSlots &&
                        battle->SP[battle->State_Weapon] == 1;
    if (!scoped) return;
    const float wheel = Input::MouseWheel();
    // Z and the right button call tozoom in either state, while the wheel calls it only when
    // zoomActive disagrees with its direction: wheel 1 while already zoomed does nothing.
    if (Input::GetKeyDown(Key::Z) || Input::GetMouseButtonDown(engine::MouseButton::Right) ||
        (wheel > 0 && !player->zoomActive) || (wheel < 0 && player->zoomActive))
        player->tozoom();
}

void BattleKeys::Describe(engine::TypeBuilder<BattleKeys>& t) {
    t.Field("chara", &BattleKeys::chara);
}
