/*
 * Passes a call without arguments on as a by-name message, and does nothing while the target is
 * unset.
 */
#include "game/combat/Player_Send_Function.h"

#include "engine/core/Message.h"

void Player_Send_Function::SetTransMove() {
    if (MainSC) engine::SendMessage(MainSC.Get(), engine::Msg{"totrans_teleport"});
}

void Player_Send_Function::Describe(engine::TypeBuilder<Player_Send_Function>& t) {
    t.Field("MainSC", &Player_Send_Function::MainSC);
    t.Message("SetTransMove", &Player_Send_Function::SetTransMove);
}
