#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& t) {
    t.Field("time", &TrailRenderer::time);
    t.Field("startWidth", &TrailRenderer::startWidth);
    t.Field("endWidth", &TrailRenderer::endWidth);
    t.Field("startColor", &TrailRenderer::startColor);
    t.Field("endColor", &TrailRenderer::endColor);
    t.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
    t.Field("emitting", &TrailRenderer::emitting);
    t.Field("tip", &TrailRenderer::tip);
    t.Field("additive", &TrailRenderer::additive);
    t.Message("Activate", &TrailRenderer::Activate);
    t.Message("Deactivate", &TrailRenderer::Deactivate);
}

void TrailRenderer::LateUpdate() {
    const float dt = Time::deltaTime;
    for (TrailPoint& p : points_) p.age += dt;
    std::erase_if(points_, [this](const TrailPoint& p) { return p.age >= time; });
    if (points_.empty()) headIsLive_ = false;
    if (!emitting) {
        headIsLive_ = false;
        return;
    }
    const Vec3 base = transform().position();
    const Vec3 tipAt = tip ? tip->transform().position() : base;
    // The live head follows the object; once it is far enough from the point before it,
    // it stays there and a new head starts.
    if (headIsLive_) {
        TrailPoint& head = points_.back();
        head = {base, tipAt, 0};
        const bool far = points_.size() < 2 ||
                         glm::distance(points_[points_.size() - 2].base, base) >= minVertexDistance ||
                         glm::distance(points_[points_.size() - 2].tip, tipAt) >= minVertexDistance;
        if (!far) return;
    }
    points_.push_back({base, tipAt, 0});
    headIsLive_ = true;
}

}  // namespace engine
