#include "app/PlayScript.h"

#include <algorithm>

#include "app/BotPilot.h"
#include "engine/core/Input.h"
#include "engine/core/InputReport.h"
#include "engine/core/World.h"
#include "game/combat/Game_Script.h"

namespace app {

PlayScript::PlayScript(bool autoplay, std::vector<long> backAt)
    : autoplay_(autoplay), backAt_(std::move(backAt)) {}

void PlayScript::BeforeFrame(engine::World& world, long frame) {
    if (std::find(backAt_.begin(), backAt_.end(), frame) != backAt_.end()) {
        // Reported as the window reports a key, so a recording holds the press.
        const auto escape = static_cast<std::int64_t>(engine::Key::Escape);
        engine::Report(world, {engine::InputReport::Kind::KeyDown, escape});
        engine::Report(world, {engine::InputReport::Kind::KeyUp, escape});
    }
    // A battle's controller exists from the frame its scene is built; the pilot object is
    // not kept across scene loads, so every new battle gets its own.
    if (autoplay_ && !pilot_ && Game_Script::Current()) {
        pilot_ = world.CreateObject("AutoPilot");
        pilot_->AddComponent<BotPilot>();
    }
}

}  // namespace app
