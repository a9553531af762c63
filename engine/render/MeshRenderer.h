#pragma once
// Draws one procedural mesh with its own material at its object's transform. A composite
// model is a template whose child objects each carry a MeshRenderer. Disabling the
// component (or deactivating the object) hides it.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    Material material;

    ~MeshRenderer() override;
    void Awake() override;

    static void Describe(TypeBuilder<MeshRenderer>& t);
};

}  // namespace engine
