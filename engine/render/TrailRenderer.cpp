#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderInstances.h"

namespace engine {

TrailRenderer::~TrailRenderer() { RenderInstances<TrailRenderer>::Leave(this); }

void TrailRenderer::Awake() { RenderInstances<TrailRenderer>::Join(this); }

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
    // The live head is made afresh below; what it left behind is the fixed points only.
    if (headIsLive_) points_.pop_back();
    headIsLive_ = false;
    const float dt = Time::deltaTime;
    for (TrailPoint& p : points_) p.age += dt;
    std::erase_if(points_, [this](const TrailPoint& p) { return p.age >= time; });
    if (!emitting) return;
    const Vec3 base = transform().position();
    const Vec3 tipAt = tip ? tip->transform().position() : base;
    // Points stay where they were recorded, at least minVertexDistance apart; between them
    // a live head follows the object so the ribbon reaches it.
    const bool far = points_.empty() ||
                     glm::distance(points_.back().base, base) >= minVertexDistance ||
                     glm::distance(points_.back().tip, tipAt) >= minVertexDistance;
    if (far || points_.back().base != base || points_.back().tip != tipAt) {
        points_.push_back({base, tipAt, 0});
        headIsLive_ = !far;
    }
}

}  // namespace engine
