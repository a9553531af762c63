#pragma once
// The battle's keyboard and mouse on the desktop, on the touch-controls host: the keys press
// the same handlers as the battle screen's buttons. (W/A/S/D walk and the mouse looks and
// fires through the touch controller itself.)
//
//   Space jump    R reload    Q roll    E bomb    F kick    1 / 2 / 3 weapon slot    4 potion
//   right mouse button or Z: zoom on and off;   wheel away: zoom on, towards you: zoom off
//   (the zoom, like the scope button, only for a weapon with a scope)
//
// The weapon slot goes through the battle controller's "ChangeGun", as the slot buttons do.
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class DemoFppCharaCS;

class BattleKeys : public engine::Component {
public:
    engine::Ref<DemoFppCharaCS> chara;  // the battle's player if unset

    void Update() override;

    static void Describe(engine::TypeBuilder<BattleKeys>& t);
};
