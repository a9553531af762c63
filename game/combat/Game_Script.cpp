#include "game/combat/Game_Script.h"

void Game_Script::Awake() {
    instance = this;
    // A battle loaded after a lost or won one must not start with its final state.
    GameState = kStateRunning;
    GetGold = 0;
}

void Game_Script::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void Game_Script::FillAmmunition() {
    for (int slot = 0; slot < kWeaponSlots; ++slot) {
        CLIP_NOW[slot] = CLIP[slot];
        CLIP_MAX[slot] = CLIP[slot] * 3;
    }
}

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
}
