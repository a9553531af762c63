#pragma once
// The analytics hook. This game sends no analytics: each event is only written to the debug
// log ("Tracking 9"). Class-wide, so callers need no TrackingManager in their scene.
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class TrackingManager : public engine::Component {
public:
    static inline engine::Ref<TrackingManager> instance;

    bool TestMode = false;

    void Awake() override;
    void OnDestroy() override;

    static void Tracking(int TrackingNum);

    static void Describe(engine::TypeBuilder<TrackingManager>& t);
};
