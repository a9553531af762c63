/*
 * Logs each pause change, with true meaning the app left the foreground.
 */
#include "game/data/feedback/BackGroundManager.h"

#include "engine/core/Log.h"

void BackGroundManager::OnApplicationPause(bool paused) {
    engine::Log(paused ? "go to Background" : "go to Foreground");
}
