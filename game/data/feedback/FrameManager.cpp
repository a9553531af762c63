/*
 * Applies the frame settings at creation and publishes itself through `instance`, so that other
 * code can call SetFrame again.
 */
#include "game/data/feedback/FrameManager.h"

#include "engine/core/FrameRate.h"

namespace {
constexpr int kTargetFramesPerSecond = 60;
}

void FrameManager::Awake() {
    instance = this;
    SetFrame();
}

void FrameManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void FrameManager::SetFrame() {
    engine::FrameRate::vSync = false;
    engine::FrameRate::targetFrameRate = kTargetFramesPerSecond;
}
