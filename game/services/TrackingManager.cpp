/*
 * Logs the number of an event and keeps a shared reference, which a component clears at its end
 * only while it still holds it.
 */
#include "game/services/TrackingManager.h"

#include <string>

#include "engine/core/Log.h"

void TrackingManager::Awake() { instance = this; }

void TrackingManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void TrackingManager::Tracking(int TrackingNum) {
    engine::Log("Tracking " + std::to_string(TrackingNum));
}

void TrackingManager::Describe(engine::TypeBuilder<TrackingManager>& t) {
    t.Field("TestMode", &TrackingManager::TestMode);
}
