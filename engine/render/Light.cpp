/*
 * Joins a light to RenderInstances when it wakes and takes it out on destruction, and ties the
 * scene-file field names to the light's members.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderInstances.h"

namespace engine {

Light::~Light() { RenderInstances<Light>::Leave(this); }

void Light::Awake() { RenderInstances<Light>::Join(this); }

void Light::Describe(TypeBuilder<Light>& t) {
    t.Field("lightType", &Light::type,
            {{"Directional", LightType::Directional}, {"Point", LightType::Point}});
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("range", &Light::range);
}

}  // namespace engine
