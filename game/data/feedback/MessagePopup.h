#pragma once
// The motion and lifetime of a system-message popup: it holds still for `holdSeconds`, then
// over `fadeSeconds` rises by `riseUnits` and fades out (the alpha of its own widget, which
// fades everything under it), and then removes itself. Real time, so a popup shown while the
// game is paused goes away as well.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace engine {
class World;
}

class MessagePopup : public engine::Component {
public:
    float holdSeconds = 0.8f;  // s fully shown
    float fadeSeconds = 0.6f;  // s rising and fading
    float riseUnits = 40;      // reference units moved up while fading

    void Start() override;
    void Update() override;

    static void Describe(engine::TypeBuilder<MessagePopup>& t);

private:
    float age_ = 0;     // s of real time since the first frame
    float startY_ = 0;  // reference units, y down
    float startAlpha_ = 1;
};

// The texts of the system messages on screen (the popups EffectManager::SystemMessage makes,
// root objects named "SystemMessage..."), oldest first.
std::vector<std::string> ShownSystemMessages(const engine::World& world);
