#pragma once
// What --autoplay and --back-at do to a running game, once before every frame: the back key
// pressed at the frames asked for, and the balance bot's pilot put into each battle scene
// that starts (a restart or the next stage gets a fresh one), so a battle can be watched or
// its pause and end panels captured in a real window without hands on the keys.
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {
class World;
}

namespace app {

class PlayScript {
public:
    PlayScript(bool autoplay, std::vector<long> backAt);

    // Before frame `frame` (counted from 0) of `world`.
    void BeforeFrame(engine::World& world, long frame);

private:
    bool autoplay_ = false;
    std::vector<long> backAt_;
    engine::Handle<engine::SceneObject> pilot_;  // gone with the battle scene it played
};

}  // namespace app
