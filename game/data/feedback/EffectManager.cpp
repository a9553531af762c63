/*
 * Shows popup messages one at a time and forwards interface sounds to PlayEffectSound.
 * SystemMessage copies a template, sends it the text by message, then starts WaitMsgTime, whose
 * MSGING flag makes further calls return early.
 */
#include "game/data/feedback/EffectManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/data/feedback/EffectSound.h"
#include "game/data/feedback/Label_Message.h"

namespace {
constexpr float kMessageLockSeconds = 1.5f;  // game time between two messages
}

void EffectManager::Awake() {
    sceneObject().KeepAcrossScenes();
    instance = this;
}

void EffectManager::OnDestroy() {
    // A newer copy may already have taken over `instance`; this check keeps it reachable.
    if (instance.Get() == this) instance = nullptr;
}

void EffectManager::SystemMessage(std::string S_M_String, int colornum) {
    if (MSGING) return;
    // With three templates, 0 to 2 pass if their slot is filled. A rejected number returns before
    // the lock starts, so the next valid message can still show.
    if (colornum < 0 || colornum >= static_cast<int>(SystemMessageOb.size()) ||
        !SystemMessageOb[static_cast<std::size_t>(colornum)]) {
        engine::Log("EffectManager.SystemMessage: no message template " + std::to_string(colornum) +
                    " for \"" + S_M_String + "\"");
        return;
    }
    engine::SceneObject* popup =
        world().Instantiate(SystemMessageOb[static_cast<std::size_t>(colornum)]);
    if (popup) engine::SendMessage(popup, kSetLabelMessage, S_M_String, engine::Delivery::Required);
    StartRoutine(WaitMsgTime(), "WaitMsgTime");
}

void EffectManager::AudioPlay(int AN) {
    PlayEffectSound(sceneObject(), AudioSound_, AN, "EffectManager");
}

engine::Routine EffectManager::WaitMsgTime() {
    MSGING = true;
    co_await engine::Seconds(kMessageLockSeconds);
    MSGING = false;
}

void EffectManager::Describe(engine::TypeBuilder<EffectManager>& t) {
    t.Field("AudioSound_", &EffectManager::AudioSound_);
    t.Field("SystemMessageOb", &EffectManager::SystemMessageOb);
    t.Field("MSGING", &EffectManager::MSGING);
    t.Routine("WaitMsgTime", &EffectManager::WaitMsgTime);
}
