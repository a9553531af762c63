#pragma once
// Turns its object at a steady rate: pickups on display, a blade swinging in the showcase,
// fans and radar dishes. Runs on scaled time, so it stops while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

class Spinner : public Component {
public:
    Vec3 degreesPerSecond{0, 90, 0};  // about the object's own X, Y and Z axes

    void Update() override;
    static void Describe(TypeBuilder<Spinner>& t);
};

}  // namespace engine
