#pragma once
// The frame-rate setting: vertical sync off and 60 frames per second, set on creation and
// again whenever a screen asks (SetFrame, on the first frame of the lobby, stage select,
// shop, upgrade and gem-mine screens).
#include "engine/core/SceneObject.h"

class FrameManager : public engine::Component {
public:
    static inline engine::Ref<FrameManager> instance;

    void Awake() override;
    void OnDestroy() override;

    void SetFrame();
};
