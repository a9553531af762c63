#pragma once
// The menu music, kept across scene loads. The hand-over key "bgm" says whose music a scene
// plays: 0 a menu scene (the menu music, unless the player switched music off with
// "bgmoff"), 1 a battle scene (its own music; the menu music is muted). A second copy (its
// scene loaded again) replaces `instance` and both live on.
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class BGM_MANAGER : public engine::Component {
public:
    static inline engine::Ref<BGM_MANAGER> instance;  // set on the first frame

    engine::Ref<engine::AudioSource> thisaudio;  // the menu music source (looping)

    void Start() override;  // keeps its object, takes `instance`, writes "bgm" = 0, SetBgm
    void OnDestroy() override;

    // Applies the music state. "bgm" 0: muted (still running) while "bgmoff" is not 0, else
    // restarted from the beginning and audible. "bgm" 1: restarted and muted. Else nothing.
    void SetBgm();

    static void Describe(engine::TypeBuilder<BGM_MANAGER>& t);
};
