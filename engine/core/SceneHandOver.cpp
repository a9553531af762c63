#include "engine/core/SceneHandOver.h"

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"

namespace engine {

void SceneHandOver::Start() {
    if (scene.empty()) return;
    // The switch happens at the end of this frame, after every Start of the frame has run.
    if (!world().scenes().Load(scene)) Log("SceneHandOver: no scene " + scene + " to hand over to");
}

}  // namespace engine
