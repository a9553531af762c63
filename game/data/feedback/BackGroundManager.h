#pragma once
// Notes in the debug log when the app goes to the background and comes back.
#include "engine/core/SceneObject.h"

class BackGroundManager : public engine::Component {
public:
    void OnApplicationPause(bool paused) override;
};
