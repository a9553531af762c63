#pragma once
// The ears of the scene, usually on the view camera: spatial audio sources sound quieter with
// distance from it and to its left or right. Without a listener, spatial sources play as
// plain ones.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<AudioListener>& /*t*/) {}
};

}  // namespace engine
