#pragma once
// Moves on to another scene once this one has had its first frame: a start-up scene sets up
// the services that outlive it (they run their Start in that frame) and hands over.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class SceneHandOver : public Component {
public:
    std::string scene;  // the scene to load; empty: stay

    void Start() override;

    static void Describe(TypeBuilder<SceneHandOver>& t) { t.Field("scene", &SceneHandOver::scene); }
};

}  // namespace engine
