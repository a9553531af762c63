#pragma once
// Mutes a scene-local effect sound source (a gun, footsteps, a monster) when it is created
// while the player has effect sounds off ("EFFECT_" not 0). Read only at creation.
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"

class EFFECT_GAME : public engine::Component {
public:
    engine::Ref<engine::AudioSource> thisaudio;  // this object's source, taken on creation

    void Awake() override;
};
