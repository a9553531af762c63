#pragma once
// An ejected shell: on its first frame its body is pushed up and to the right with one
// random force (45 to 79) along each axis.
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"

class Bullet_Clip : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> Rig;  // the shell's body

    void Start() override;
    static void Describe(engine::TypeBuilder<Bullet_Clip>& t);
};
