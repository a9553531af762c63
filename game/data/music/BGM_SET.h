#pragma once
// Says, on its scene's first frame, whether the scene uses the menu music, and has the menu
// music applied: STATE_BGM_ 0 writes "bgm" = 1 (the scene has its own music), 1 writes
// "bgm" = 0 (the menu music plays); any other value does nothing.
#include <cstdint>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

class BGM_SET : public engine::Component {
public:
    std::int32_t STATE_BGM_ = 0;  // 0 own music, 1 the menu music

    void Start() override;

    static void Describe(engine::TypeBuilder<BGM_SET>& t);
};
