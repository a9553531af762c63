#pragma once
// A ribbon left behind a moving object: the weapon trail of a melee swing, tracers.
// While emitting it records its object's position (at most every `minVertexDistance`
// units); each point lives `time` seconds, narrowing and fading from the start values to
// the end values. With a `tip` object the ribbon spans from this object to the tip (a blade
// edge sweeping through the air); without one it is `startWidth` wide and faces the camera.
// Deactivate stops recording; what was drawn fades out on its own.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

class SceneObject;

struct TrailPoint {
    Vec3 base;      // world
    Vec3 tip;       // world; equal to base without a tip object
    float age = 0;  // s
};

class TrailRenderer : public Component {
public:
    float time = 0.25f;       // s each point lives
    float startWidth = 0.1f;  // units; ribbons without a tip
    float endWidth = 0;
    Color startColor{1, 1, 1, 0.8f};
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.02f;  // units between recorded points
    bool emitting = true;
    Handle<SceneObject> tip;
    bool additive = true;

    void Activate() { emitting = true; }
    void Deactivate() { emitting = false; }
    void Clear() {
        points_.clear();
        headIsLive_ = false;  // no live head is left to replace
    }
    // Oldest first; the newest point follows the object while emitting.
    const std::vector<TrailPoint>& points() const { return points_; }

    ~TrailRenderer() override;
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override { Clear(); }

    static void Describe(TypeBuilder<TrailRenderer>& t);

private:
    std::vector<TrailPoint> points_;
    bool headIsLive_ = false;  // the last point is the live head, replaced every frame
};

}  // namespace engine
