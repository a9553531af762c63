#pragma once
// A relay for editor-bound events (an animation event, a button): SetTransMove asks the
// player object `MainSC` to show its teleport effect.
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class Player_Send_Function : public engine::Component {
public:
    engine::Handle<engine::SceneObject> MainSC;  // the player's object

    void SetTransMove();

    static void Describe(engine::TypeBuilder<Player_Send_Function>& t);
};
