/*
 * Turns the object by rate times frame time: 90 degrees per second over 0.02 s adds 1.8.
 */
#include "engine/render/Spinner.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

void Spinner::Update() { transform().Rotate(degreesPerSecond * Time::deltaTime, Space::Self); }

void Spinner::Describe(TypeBuilder<Spinner>& t) {
    t.Field("degreesPerSecond", &Spinner::degreesPerSecond);
}

}  // namespace engine
